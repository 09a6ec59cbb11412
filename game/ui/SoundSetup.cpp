/*
 * Builds the sound objects of a scene: a root object, one child object per audio source, and last
 * the manager on the root, which receives the finished source lists. Only the music source gets
 * its clip here; the pool sources stay without one until the manager plays something on them.
 */
#include "game/ui/SoundSetup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/model/PrefData.h"
#include "game/ui/SoundManager.h"

#include <string>

namespace game {

SoundManager& CreateSoundManager(engine::Scene& scene, const SoundTuning& tuning,
                                 const GameSounds& sounds) {
    PrepareGameSounds(sounds); // rendered on the audio system's workers while the game starts
    engine::GameObject& root = scene.CreateObject("SoundManager");
    auto source = [&](const std::string& name, const engine::AudioSourceSettings& settings) {
        return &scene.CreateObject(name, &root.transform())
                    .AddComponent<engine::AudioSource>(settings);
    };
    // One-shot and loop sources are made without a mute setting; the manager's Start applies the
    // stored sound-effects setting to them.
    SoundSources sources;
    sources.music = source("Music", {.clip = sounds.music,
                                     .volume = tuning.musicVolume,
                                     .loop = true,
                                     .mute = !PrefData::SettingMusic(),
                                     .playOnAwake = true});
    for (int i = 0; i < tuning.oneShotSources; ++i) {
        sources.sounds.push_back(source("Shot " + std::to_string(i + 1), {}));
    }
    for (int i = 0; i < tuning.loopSources; ++i) {
        sources.loops.push_back(source("Loop " + std::to_string(i + 1), {.loop = true}));
    }
    // Added last because the manager's constructor copies the source lists, so a source pushed
    // afterwards would not reach it.
    return root.AddComponent<SoundManager>(sources, sounds.clips);
}

} // namespace game
