#pragma once
// The audio device and its voices. With a sound device the voices are SDL_mixer channels
// (one per playing sound); without one (CI, a headless run, or `silent` asked for) a silent
// backend keeps the same voices and timing, so everything that plays sounds runs and can be
// tested unchanged. Sources (AudioSource) play through the current system.
//
// Global pause (AudioListener::SetPause) holds every voice where it is; the application
// being paused holds them too; either way sounds started meanwhile wait paused.
//
// Deferred clips (AudioClip.h) that are not made yet: with a device the system makes them on a
// worker of its own (Prepare; sources asked to play one wait and start when it is ready). A
// silent system makes none, since nobody hears them, unless `makeClipsWhenSilent` says so:
// there a source asked to play a clip not made yet skips it, and nothing is synthesised.
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace jobs {
class JobPool;
}

class AudioClip;
class AudioBackend;
class AudioSource;

struct AudioSettings {
    bool silent = false;     // use the silent backend even when a device exists
    int frequency = 48000;   // Hz asked of the device
    int voices = 32;         // sounds that can play at once
    int bufferFrames = 1024; // device buffer; smaller is quicker to react, larger safer
    bool makeClipsWhenSilent =
        false;           // make deferred clips (and wait for them) without a device too
    int clipWorkers = 2; // threads that make deferred clips, started when first needed
};

// A playing sound; stale (reads as stopped) once it ends or its voice is reused.
struct VoiceHandle {
    int index = -1;
    std::uint32_t generation = 0;
    [[nodiscard]] bool valid() const { return index >= 0; }
};

struct VoiceInfo {
    std::string clip;
    float gain = 0.0f;
    bool loop = false;
    double position = 0.0; // seconds into the clip (silent backend; -1 when the mixer does not say)
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The most recently created system still alive, or null (then sources stay quiet).
    [[nodiscard]] static AudioSystem* Current();

    [[nodiscard]] bool isSilent() const { return _silent; }
    // "SDL_mixer: pulseaudio, 48000 Hz, 2 channels" or "silent: <why>".
    [[nodiscard]] const std::string& description() const { return _description; }

    void SetPaused(bool paused);
    [[nodiscard]] bool paused() const { return _listenerPaused; }
    void SetMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return _masterVolume; }

    // Whether Prepare makes clips: with a device, or when asked to while silent.
    [[nodiscard]] bool makesClips() const { return _makesClips; }
    // Makes a deferred clip on a worker, if this system makes clips and the clip is neither
    // made nor already on its way; `urgent` ones are made first.
    void Prepare(const std::shared_ptr<const AudioClip>& clip, bool urgent = false);

    // Voices. Play returns an invalid handle when every voice is busy. A deferred clip not
    // made yet is made first, on this thread (sources never ask for that: they wait).
    [[nodiscard]] VoiceHandle Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                   float gain);
    void Stop(VoiceHandle voice);
    void SetGain(VoiceHandle voice, float gain);
    [[nodiscard]] bool IsPlaying(VoiceHandle voice) const;
    [[nodiscard]] int playingVoiceCount() const;
    void ListVoices(std::vector<VoiceInfo>& out) const;

    void OnUpdate(float deltaSeconds, float unscaledDeltaSeconds) override;
    void OnApplicationPause(bool paused) override;

    // Sources call these when enabled and disabled (to follow the master volume).
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    void ApplyPause();

    std::unique_ptr<AudioBackend> _backend;
    bool _silent = true;
    std::string _description;
    bool _listenerPaused = false;
    bool _applicationPaused = false;
    float _masterVolume = 1.0f;
    std::vector<AudioSource*> _sources;
    AudioSystem* _previous = nullptr;
    bool _makesClips = false;
    int _clipWorkers = 2;
    std::vector<std::shared_ptr<const AudioClip>> _preparing; // handed to the workers, until made
    std::unique_ptr<jobs::JobPool> _jobs;                     // made at the first Prepare
};

// Listener-wide settings, as the game reads them.
class AudioListener {
public:
    static void SetPause(bool paused);
    [[nodiscard]] static bool pause();
    static void SetVolume(float volume);
    [[nodiscard]] static float volume();
};

} // namespace engine
