/*
 * Routes one-shot and looping sounds to sources picked by index arithmetic, so playing does no
 * searching through the pools. Awake must run before any playing: it claims Instance, strips null
 * sources and builds the ring of free loop sources. PlayLoop then moves a source from that ring
 * into the list of bindings and StopLoop moves it back, so together the two hold each loop source
 * once. The settings take a separate path, from PrefData to the mute flag of the sources.
 */
#include "game/ui/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/model/PrefData.h"

#include <algorithm>
#include <cstdio>

namespace game {

SoundManager::SoundManager(const SoundSources& sources, const SoundClips& clips)
    : SoundClips(clips), musicSource(sources.music), soundSources(sources.sounds),
      loopSources(sources.loops), otherSources(sources.others) {}

void SoundManager::Awake() {
    // A second manager stops here with its pools unprepared, which is why the play and stop
    // methods test _inert before touching them.
    if (Instance != nullptr && Instance != this) {
        _inert = true;
        return;
    }
    Instance = this;
    // PlayShot and PlayLoop use the sources without a null check, so the nulls have to go before
    // the rings are sized.
    std::erase(soundSources, nullptr);
    std::erase(loopSources, nullptr);
    std::erase(otherSources, nullptr);
    if (soundSources.empty()) {
        std::fprintf(
            stderr,
            "orevein: the sound manager has no one-shot source; one-shot sounds stay silent\n");
    }
    _nextShot = 0;
    _freeLoops = loopSources;
    _freeLoopHead = 0;
    _freeLoopCount = static_cast<int>(loopSources.size());
    _loops.clear();
    _loops.reserve(loopSources.size());
}

void SoundManager::Start() {
    if (!_inert) {
        ApplySettingMusic();
        ApplySettingSfx();
    }
}

void SoundManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SoundManager::PlayShot(const ClipPtr& clip, float volume) {
    if (!clip || soundSources.empty() || _inert) {
        return;
    }
    engine::AudioSource* source = soundSources[_nextShot];
    // With 6 sources the index runs 0 to 5 and then back to 0. It is kept between calls, so
    // soundSources must not shrink after Awake.
    _nextShot = (_nextShot + 1) % soundSources.size();
    source->SetVolume(volume);
    source->PlayOneShot(clip);
}

engine::AudioSource* SoundManager::nextShotSource() const {
    return soundSources.empty() || _inert ? nullptr : soundSources[_nextShot];
}

engine::AudioSource* SoundManager::LoopSourceOf(const ClipPtr& clip) const {
    for (const LoopBinding& binding : _loops) {
        if (binding.clip == clip.get()) {
            return binding.source;
        }
    }
    return nullptr;
}

void SoundManager::PlayLoop(const ClipPtr& clip, float volume) {
    // The count test also guards the modulo below, since with no loop sources the ring has size 0.
    if (!clip || _inert || LoopSourceOf(clip) != nullptr || _freeLoopCount == 0) {
        return;
    }
    engine::AudioSource* source = _freeLoops[_freeLoopHead];
    _freeLoopHead = (_freeLoopHead + 1) % _freeLoops.size();
    --_freeLoopCount;
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
    _loops.push_back({clip.get(), source}); // within the reserved capacity
}

void SoundManager::StopLoop(const ClipPtr& clip) {
    if (!clip || _inert) {
        return;
    }
    const auto it = std::find_if(_loops.begin(), _loops.end(),
                                 [&](const LoopBinding& b) { return b.clip == clip.get(); });
    if (it == _loops.end()) {
        return;
    }
    // The free slots start at the head and run for _freeLoopCount, so the slot after them is
    // vacant. With 4 sources and two loops started, head is 2 and count 2; a stop writes to slot
    // (2 + 2) % 4 = 0 and count becomes 3.
    it->source->Stop();
    // Back at the tail of the free ring.
    _freeLoops[(_freeLoopHead + static_cast<std::size_t>(_freeLoopCount)) % _freeLoops.size()] =
        it->source;
    ++_freeLoopCount;
    _loops.erase(it);
}

void SoundManager::ApplySettingMusic() {
    if (musicSource != nullptr) {
        musicSource->SetMute(!PrefData::SettingMusic());
    }
}

void SoundManager::ApplySettingSfx() {
    const bool mute = !PrefData::SettingSfx();
    // ApplySettingSfx is public and nulls stay in the lists until Awake strips them, hence the
    // check on each source.
    for (const auto* list : {&loopSources, &soundSources, &otherSources}) {
        for (engine::AudioSource* source : *list) {
            if (source != nullptr) {
                source->SetMute(mute);
            }
        }
    }
}

void SoundManager::ChangeSettingMusic() {
    PrefData::SetSettingMusic(!PrefData::SettingMusic());
    ApplySettingMusic();
}

void SoundManager::ChangeSettingSfx() {
    PrefData::SetSettingSfx(!PrefData::SettingSfx());
    ApplySettingSfx();
}

} // namespace game
