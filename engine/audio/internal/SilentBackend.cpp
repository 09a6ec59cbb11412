// Voices without a device: each keeps its place in its clip on the real clock, so a
// one-shot ends after its length and a loop runs until stopped, exactly as heard ones do.
#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/AudioBackend.h"

#include <algorithm>

namespace engine {

namespace {

// A voice is free exactly when its clip is null. Play takes the first free one, Update moves the
// positions on and frees finished one-shots, and Stop frees at once. Time passes only through
// Update, so without those calls a one-shot never ends.
class SilentBackend final : public AudioBackend {
public:
    explicit SilentBackend(int voices) : _voices(static_cast<std::size_t>(std::max(1, voices))) {}

    VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override {
        for (std::size_t i = 0; i < _voices.size(); ++i) {
            Voice& v = _voices[i];
            if (v.clip == nullptr) {
                v.clip = clip;
                v.loop = loop;
                v.gain = gain;
                v.position = 0.0;
                // Outdates handles to the voice's earlier sounds, which IndexOf tells apart by
                // this number.
                ++v.generation;
                return {static_cast<int>(i), v.generation};
            }
        }
        // All voices are taken: the sound is dropped and the handle is empty.
        return {};
    }

    void Stop(VoiceHandle h) override {
        if (Voice* v = Find(h)) {
            v->clip = nullptr;
        }
    }

    void SetGain(VoiceHandle h, float gain) override {
        if (Voice* v = Find(h)) {
            v->gain = gain;
        }
    }

    bool IsPlaying(VoiceHandle h) const override { return IndexOf(h) >= 0; }

    void SetPaused(bool paused) override { _paused = paused; }

    void Update(double seconds) override {
        // A pause freezes every position, so sounds go on from the same place afterwards.
        if (_paused || seconds <= 0.0) {
            return;
        }
        for (Voice& v : _voices) {
            if (v.clip == nullptr) {
                continue;
            }
            v.position += seconds;
            const double length = v.clip->length();
            if (v.loop) {
                // A loop of zero length is left out, since subtracting zero would never end the
                // loop below.
                if (length > 0.0) {
                    // Keeps the overshoot, so the loop stays in time: with a length of 2.0, a
                    // position of 1.9 and a step of 0.5 give 2.4 and then 0.4. A step longer than
                    // the clip wraps several times.
                    while (v.position >= length) {
                        v.position -= length;
                    }
                }
            } else if (v.position >= length) {
                v.clip = nullptr;
            }
        }
    }

    int PlayingCount() const override {
        return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                              [](const Voice& v) { return v.clip != nullptr; }));
    }

    void ListVoices(std::vector<VoiceInfo>& out) const override {
        out.clear();
        for (const Voice& v : _voices) {
            if (v.clip != nullptr) {
                out.push_back({v.clip->name(), v.gain, v.loop, v.position});
            }
        }
    }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float gain = 0.0f;
        double position = 0.0;
        std::uint32_t generation = 0;
    };

    // Gives -1 for an index out of range, a free voice or a handle from an earlier use of the
    // voice.
    [[nodiscard]] int IndexOf(VoiceHandle h) const {
        if (h.index < 0 || static_cast<std::size_t>(h.index) >= _voices.size()) {
            return -1;
        }
        const Voice& v = _voices[static_cast<std::size_t>(h.index)];
        return v.clip != nullptr && v.generation == h.generation ? h.index : -1;
    }
    Voice* Find(VoiceHandle h) {
        const int i = IndexOf(h);
        return i < 0 ? nullptr : &_voices[static_cast<std::size_t>(i)];
    }

    std::vector<Voice> _voices;
    bool _paused = false;
};

} // namespace

std::unique_ptr<AudioBackend> CreateSilentBackend(int voices) {
    return std::make_unique<SilentBackend>(voices);
}

} // namespace engine
