/*
 * Turns Play and PlayOneShot requests into voices of the current AudioSystem, keeping handles to
 * them: one main voice and a list of one-shots. A clip that is ready starts at once; one that is
 * not is noted as waiting and handed to Prepare, and the system's update later calls StartWaiting
 * to start it. Volume, mute and master volume meet in Gain, which RefreshGains pushes again to the
 * live voices. Enabling registers the source with the system, and disabling stops its sounds and
 * unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(const AudioSourceSettings& s)
    : _clip(s.clip), _volume(std::clamp(s.volume, 0.0f, 1.0f)), _loop(s.loop), _mute(s.mute),
      _playOnAwake(s.playOnAwake) {
    _oneShots.reserve(8);
    _waitingShots.reserve(MAX_WAITING_SHOTS);
}

// After OnDisable `_system` is already null, so this does nothing then.
AudioSource::~AudioSource() {
    if (_system != nullptr && AudioSystem::Current() == _system) {
        Stop();
        _system->Unregister(*this);
    }
}

// The product is clamped before the master volume is applied, so a large scale cannot cancel the
// master: volume 0.5, scale 3 and master 0.5 give 1.0 x 0.5 = 0.5.
float AudioSource::Gain(float scale) const {
    const AudioSystem* system = AudioSystem::Current();
    const float master = system != nullptr ? system->masterVolume() : 1.0f;
    return _mute ? 0.0f : std::clamp(_volume * scale, 0.0f, 1.0f) * master;
}

void AudioSource::SetVolume(float volume) {
    // Tested for finiteness first because clamp would let a NaN through.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    RefreshGains();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    RefreshGains();
}

void AudioSource::RefreshGains() {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        return;
    }
    system->SetGain(_main, Gain(1.0f));
    for (const OneShot& o : _oneShots) {
        system->SetGain(o.voice, Gain(o.scale));
    }
}

// Forgets one-shots whose voice has ended. StartShot runs this before adding one, which keeps
// finished handles from piling up.
void AudioSource::Prune() {
    const AudioSystem* system = AudioSystem::Current();
    std::erase_if(_oneShots, [&](const OneShot& o) {
        return system == nullptr || !system->IsPlaying(o.voice);
    });
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr || _clip == nullptr || !isActiveAndEnabled()) {
        return;
    }
    // The old voice and any earlier wait are cancelled before the clip is looked at, so a play
    // that is then skipped leaves no main sound behind.
    system->Stop(_main);
    _main = {};
    _mainWaiting = false;
    if (_clip->ready()) {
        StartMain(*system);
    } else if (system->makesClips()) {
        _mainWaiting = true;
        system->Prepare(_clip, true);
    }
}

void AudioSource::StartMain(AudioSystem& system) {
    _main = system.Play(_clip, _loop, Gain(1.0f));
}

void AudioSource::StartShot(AudioSystem& system, const std::shared_ptr<AudioClip>& clip,
                            float scale) {
    Prune();
    const VoiceHandle voice = system.Play(clip, false, Gain(scale));
    // An invalid handle means no voice was free; the shot is dropped, not retried.
    if (voice.valid()) {
        _oneShots.push_back({voice, scale});
    }
}

void AudioSource::StartWaiting() {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        return;
    }
    // A clip cleared while it was awaited just ends the wait.
    if (_mainWaiting && (_clip == nullptr || _clip->ready())) {
        _mainWaiting = false;
        if (_clip != nullptr) {
            StartMain(*system);
        }
    }
    for (std::size_t i = 0; i < _waitingShots.size();) {
        if (_waitingShots[i].clip->ready()) {
            // Copied out because the erase destroys the element. The next one then slides into
            // index i, so i does not advance.
            const WaitingShot shot = _waitingShots[i];
            _waitingShots.erase(_waitingShots.begin() + static_cast<std::ptrdiff_t>(i));
            StartShot(*system, shot.clip, shot.scale);
        } else {
            ++i;
        }
    }
}

void AudioSource::Stop() {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        return;
    }
    system->Stop(_main);
    _main = {};
    _mainWaiting = false;
    for (const OneShot& o : _oneShots) {
        system->Stop(o.voice);
    }
    _oneShots.clear();
    _waitingShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr || clip == nullptr || !isActiveAndEnabled()) {
        return;
    }
    // No upper limit here: a scale of 2 on a source at volume 0.5 reaches full level, and Gain
    // clamps the product.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    if (clip->ready()) {
        StartShot(*system, clip, scale);
        return;
    }
    if (!system->makesClips()) {
        return;
    }
    if (_waitingShots.size() == MAX_WAITING_SHOTS) {
        // Drops the oldest waiting play; its clip is still made, since Prepare already has it.
        _waitingShots.erase(_waitingShots.begin());
    }
    _waitingShots.push_back({clip, scale});
    system->Prepare(clip, true);
}

bool AudioSource::isPlayingClip() const {
    const AudioSystem* system = AudioSystem::Current();
    return system != nullptr && (_mainWaiting || system->IsPlaying(_main));
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) {
        return false;
    }
    return _mainWaiting || !_waitingShots.empty() || system->IsPlaying(_main) ||
           std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const OneShot& o) { return system->IsPlaying(o.voice); });
}

void AudioSource::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) {
        _system = system;
        // Registered before Play, because StartWaiting reaches a source through the system's list.
        system->Register(*this);
    }
    // Each time the source comes alive, as a scene's ambient loop expects.
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (_system != nullptr && AudioSystem::Current() == _system) {
        _system->Unregister(*this);
    }
    _system = nullptr;
}

} // namespace engine
