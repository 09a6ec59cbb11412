#pragma once
// A sound: PCM samples (floats in -1..1, interleaved when stereo) at a sample rate. Made in
// code (see Synth.h) since the game ships no sound files. Shared by the sources that play
// it; the mixer keeps its own converted copy alongside, made on first play.
//
// A deferred clip holds the recipe instead of the samples, and makes them once, when they are
// first needed: its samples or length are read, Make() is called (the audio system does so
// on a worker, AudioSystem::Prepare), or it is played. Synthesising every sound costs most of
// a start that plays none of them (a headless run, a test), so nothing is made before it is
// asked for. Sources wait for a clip that is not ready (AudioSource).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

struct AudioClipResult {
    std::shared_ptr<AudioClip> clip;
    std::string error; // set when `clip` is null
};

class AudioClip {
public:
    // Refuses (with the reason) a rate outside 8000..192000 Hz, channels other than 1 or 2,
    // a sample count that is not a whole number of frames, and samples that are not finite.
    [[nodiscard]] static AudioClipResult Create(std::string name, std::vector<float> samples,
                                                int sampleRate, int channels = 1);
    // Samples made by `make` when first needed. The rate and channels are checked now; the
    // samples when made (refused ones leave the clip empty, with error() saying why).
    // `make` runs once, on whichever thread first needs the samples.
    [[nodiscard]] static AudioClipResult CreateDeferred(std::string name,
                                                        std::function<std::vector<float>()> make,
                                                        int sampleRate, int channels = 1);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] int sampleRate() const { return _sampleRate; }
    [[nodiscard]] int channels() const { return _channels; }
    // These three make a deferred clip's samples first (blocking until they are).
    [[nodiscard]] std::size_t frameCount() const {
        return samples().size() / static_cast<std::size_t>(_channels);
    }
    [[nodiscard]] double length() const {
        return static_cast<double>(frameCount()) / _sampleRate;
    } // seconds
    [[nodiscard]] const std::vector<float>& samples() const {
        if (!ready()) {
            Make();
        }
        return _samples;
    }
    [[nodiscard]] std::uint64_t id() const { return _id; }

    // The samples are there (always, but for a deferred clip not made yet). Any thread.
    [[nodiscard]] bool ready() const { return _ready.load(std::memory_order_acquire); }
    // Makes a deferred clip's samples on this thread, or waits while another thread does;
    // nothing once they are made. Any thread.
    void Make() const;
    // Why a deferred clip's samples were refused ("" when they were not, or not made yet).
    [[nodiscard]] std::string error() const;

    // The mixer's converted copy (opaque here; internal/ knows its type).
    struct BackendData {
        virtual ~BackendData() = default;
    };
    [[nodiscard]] BackendData* backendData() const { return _backend.get(); }
    void SetBackendData(std::unique_ptr<BackendData> data) const { _backend = std::move(data); }

private:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    std::string _name;
    int _sampleRate;
    int _channels;
    std::uint64_t _id;
    mutable std::unique_ptr<BackendData> _backend;
    // A deferred clip's making: `_make` and `_error` under `_making`; `_samples` written once
    // under it before `_ready` turns true, and only read after.
    mutable std::mutex _making;
    mutable std::function<std::vector<float>()> _make;
    mutable std::string _error;
    mutable std::vector<float> _samples;
    mutable std::atomic<bool> _ready{true};
};

} // namespace engine
