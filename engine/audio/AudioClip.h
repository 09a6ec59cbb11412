#pragma once
// A sound: PCM samples (floats in -1..1, interleaved when stereo) at a sample rate. Made in
// code (see Synth.h) since the game ships no sound files. Shared by the sources that play
// it; the mixer keeps its own converted copy alongside, made on first play.
#include <cstdint>
#include <memory>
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

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] int sampleRate() const { return _sampleRate; }
    [[nodiscard]] int channels() const { return _channels; }
    [[nodiscard]] std::size_t frameCount() const {
        return _samples.size() / static_cast<std::size_t>(_channels);
    }
    [[nodiscard]] double length() const {
        return static_cast<double>(frameCount()) / _sampleRate;
    } // seconds
    [[nodiscard]] const std::vector<float>& samples() const { return _samples; }
    [[nodiscard]] std::uint64_t id() const { return _id; }

    // The mixer's converted copy (opaque here; internal/ knows its type).
    struct BackendData {
        virtual ~BackendData() = default;
    };
    [[nodiscard]] BackendData* backendData() const { return _backend.get(); }
    void SetBackendData(std::unique_ptr<BackendData> data) const { _backend = std::move(data); }

private:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
    int _channels;
    std::uint64_t _id;
    mutable std::unique_ptr<BackendData> _backend;
};

} // namespace engine
