/*
 * Owns the voice backend and the worker pool that makes deferred clips, and keeps the list of
 * enabled sources. Voice calls from sources pass through to the backend, which is the mixer or,
 * when that is unwanted or cannot be created, the silent one. Prepare queues a clip on the pool;
 * OnUpdate then collects finished jobs, lets the sources start what they were waiting for and
 * advances the backend. The AudioListener functions act on the current system and fall back to
 * defaults when there is none.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioBackend.h"
#include "engine/jobs/JobPool.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
// Systems can nest: a new one takes this over and remembers the former in `_previous`, which its
// destructor puts back.
AudioSystem* g_current = nullptr;

// Makes one clip on a worker. Apply has nothing to do because Make publishes the samples through
// the clip's own ready flag; the shared pointer keeps the clip alive until the job is gone.
class MakeClipJob final : public jobs::Job {
public:
    explicit MakeClipJob(std::shared_ptr<const AudioClip> clip) : _clip(std::move(clip)) {}
    void Run() override { _clip->Make(); }
    void Apply() override {}

private:
    std::shared_ptr<const AudioClip> _clip;
};
} // namespace

AudioSystem::AudioSystem(const AudioSettings& settings) : _previous(g_current) {
    g_current = this;
    if (!settings.silent) {
        _backend = CreateMixerBackend(settings, _description);
    } else {
        _description = "silent: asked for";
    }
    // A null backend, whether silence was asked for or the mixer could not be made, selects the
    // silent one, so `_backend` is set from here on.
    _silent = _backend == nullptr;
    if (_silent) {
        _backend = CreateSilentBackend(settings.voices);
    }
    _makesClips = !_silent || settings.makeClipsWhenSilent;
    _clipWorkers = std::max(1, settings.clipWorkers);
    spdlog::info("audio: {}", _description);
}

AudioSystem::~AudioSystem() {
    // Sources outliving the system forget it.
    for (AudioSource* s : _sources) {
        // Done before `_backend` is reset, since stopping a source can call back into it.
        s->Stop();
        s->_system = nullptr;
    }
    _sources.clear();
    _jobs.reset(); // waits for a clip being made; drops the queued ones
    _backend.reset();
    if (g_current == this) {
        g_current = _previous;
    }
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

// The two pauses are kept apart so that ending one does not undo the other: if the listener is
// paused and the application resumes, the voices stay held.
void AudioSystem::ApplyPause() {
    _backend->SetPaused(_listenerPaused || _applicationPaused);
}

void AudioSystem::SetPaused(bool paused) {
    _listenerPaused = paused;
    ApplyPause();
}

void AudioSystem::OnApplicationPause(bool paused) {
    _applicationPaused = paused;
    ApplyPause();
}

void AudioSystem::SetMasterVolume(float volume) {
    // Stored before the loop, because the sources read the master volume back while refreshing
    // their gains.
    _masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    for (AudioSource* s : _sources) {
        s->RefreshGains();
    }
}

VoiceHandle AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
    if (clip == nullptr) {
        return {};
    }
    return _backend->Play(clip, loop, gain);
}

// Default handles (index -1) are filtered here and in SetGain and IsPlaying, so sources pass
// `_main` without checking it.
void AudioSystem::Stop(VoiceHandle voice) {
    if (voice.valid()) {
        _backend->Stop(voice);
    }
}

void AudioSystem::SetGain(VoiceHandle voice, float gain) {
    if (voice.valid()) {
        _backend->SetGain(voice, gain);
    }
}

bool AudioSystem::IsPlaying(VoiceHandle voice) const {
    return voice.valid() && _backend->IsPlaying(voice);
}
int AudioSystem::playingVoiceCount() const {
    return _backend->PlayingCount();
}
void AudioSystem::ListVoices(std::vector<VoiceInfo>& out) const {
    _backend->ListVoices(out);
}

// `_preparing` stops a clip being queued twice: ten sources asking for one clip submit one job. A
// repeated request returns early, so it does not change the priority of the job already queued.
void AudioSystem::Prepare(const std::shared_ptr<const AudioClip>& clip, bool urgent) {
    if (!_makesClips || clip == nullptr || clip->ready() ||
        std::find(_preparing.begin(), _preparing.end(), clip) != _preparing.end()) {
        return;
    }
    if (!_jobs) {
        _jobs =
            std::make_unique<jobs::JobPool>(jobs::JobPoolSettings{.m_workerCount = _clipWorkers});
    }
    _preparing.push_back(clip);
    _jobs->Submit(std::make_unique<MakeClipJob>(clip), urgent ? 1 : 0);
}

void AudioSystem::OnUpdate(float, float unscaledDeltaSeconds) {
    // `_jobs` needs no null check inside: Prepare creates the pool before it adds anything to this
    // list.
    if (!_preparing.empty()) {
        _jobs->ApplyFinished(); // frees the finished jobs
        // Dropped before the sources look: a clip made in between is started now and
        // dropped next time, never dropped unstarted.
        std::erase_if(_preparing,
                      [](const std::shared_ptr<const AudioClip>& c) { return c->ready(); });
        for (AudioSource* s : _sources) {
            s->StartWaiting();
        }
    }
    // Unscaled time, so slowing the game's clock does not slow the voices' timing.
    _backend->Update(unscaledDeltaSeconds);
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) {
        _sources.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(_sources, &source);
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* s = AudioSystem::Current()) {
        s->SetPaused(paused);
    }
}

// Reports the listener's own pause, not one caused by the application.
bool AudioListener::pause() {
    const AudioSystem* s = AudioSystem::Current();
    return s != nullptr && s->paused();
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* s = AudioSystem::Current()) {
        s->SetMasterVolume(volume);
    }
}

float AudioListener::volume() {
    const AudioSystem* s = AudioSystem::Current();
    return s != nullptr ? s->masterVolume() : 1.0f;
}

} // namespace engine
