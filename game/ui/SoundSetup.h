#pragma once
// Makes the scene's sound manager with its sources: a looping music source playing the calm
// track, the one-shot pool and the loop pool sized by the tuning. The music source starts
// muted when the music setting is off, so not even its first frame is heard. The clips not
// rendered yet are handed to the audio system's workers first (PrepareGameSounds), the music
// ahead of the rest; the music starts once it is rendered.
#include "game/ui/SoundLibrary.h"
#include "game/ui/SoundTuning.h"

namespace engine {
class Scene;
}

namespace game {

class SoundManager;

SoundManager& CreateSoundManager(engine::Scene& scene, const SoundTuning& tuning,
                                 const GameSounds& sounds);

} // namespace game
