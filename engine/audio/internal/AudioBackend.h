#pragma once
// What AudioSystem needs of a sound output: voices that play clips once or looping at a
// gain, and a pause of them all.
#include "engine/audio/AudioSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    [[nodiscard]] virtual VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                           float gain) = 0;
    virtual void Stop(VoiceHandle voice) = 0;
    virtual void SetGain(VoiceHandle voice, float gain) = 0;
    [[nodiscard]] virtual bool IsPlaying(VoiceHandle voice) const = 0;
    virtual void SetPaused(bool paused) = 0;
    // Real seconds since the last call (the silent backend's clock; the mixer tidies up).
    virtual void Update(double realSeconds) = 0;
    [[nodiscard]] virtual int PlayingCount() const = 0;
    virtual void ListVoices(std::vector<VoiceInfo>& out) const = 0;
};

[[nodiscard]] std::unique_ptr<AudioBackend> CreateSilentBackend(int voices);
// Null (with the reason) when no device opens.
[[nodiscard]] std::unique_ptr<AudioBackend> CreateMixerBackend(const AudioSettings& settings,
                                                               std::string& description);

} // namespace engine
