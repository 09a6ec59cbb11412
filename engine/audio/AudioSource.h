#pragma once
// A sound emitter on a game object: one clip of its own (Play, looping or not) and any
// number of one-shots laid over it (PlayOneShot). Volume and mute apply at once to
// everything it is playing; a muted source keeps playing silently, so unmuting picks the
// sound up where it is. Disabling the component (or its object) stops it.
//
// A clip not made yet (a deferred AudioClip) is asked of the audio system and played when it
// is ready: counted as playing meanwhile, stopped by Stop like any sound, its one-shots kept
// up to MAX_WAITING_SHOTS (the oldest give way). A system that makes no clips (silent) skips
// such plays instead.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

struct AudioSourceSettings {
    std::shared_ptr<AudioClip> clip{};
    float volume = 1.0f; // 0..1
    bool loop = false;   // for Play(); applies from the next Play
    bool mute = false;
    bool playOnAwake = false; // Play() whenever the source becomes active
};

class AudioSource final : public Component {
public:
    static constexpr std::size_t MAX_WAITING_SHOTS = 4;

    explicit AudioSource(const AudioSourceSettings& settings = {});
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    [[nodiscard]] float volume() const { return _volume; }
    void SetVolume(float volume);
    [[nodiscard]] bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    [[nodiscard]] bool mute() const { return _mute; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (stopping a previous Play, not the one-shots).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `clip` once over whatever plays, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // The clip (or a one-shot) is still sounding, paused or muted included.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPlayingClip() const;

    // The master volume changed (the audio system calls this).
    void RefreshGains();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceHandle voice;
        float scale = 1.0f;
    };
    struct WaitingShot {
        std::shared_ptr<AudioClip> clip;
        float scale = 1.0f;
    };
    [[nodiscard]] float Gain(float scale) const;
    void Prune();
    void StartMain(AudioSystem& system);
    void StartShot(AudioSystem& system, const std::shared_ptr<AudioClip>& clip, float scale);
    // Starts the waiting plays whose clips are ready (the audio system calls this).
    void StartWaiting();

    std::shared_ptr<AudioClip> _clip;
    float _volume;
    bool _loop;
    bool _mute;
    bool _playOnAwake;
    VoiceHandle _main;
    std::vector<OneShot> _oneShots;
    bool _mainWaiting = false; // Play() asked for a clip not made yet
    std::vector<WaitingShot> _waitingShots;
    AudioSystem* _system = nullptr; // where it registered
};

} // namespace engine
