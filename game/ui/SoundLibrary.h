#pragma once
// The game's sounds, made in code with the engine's synthesiser (the game ships no sound
// files): every clip of SoundClips, the calm music track and the boss track. Every recipe
// lives in SoundLibrary.cpp; the designer's values (sample rate, tempos, the level of each
// clip) come from SoundTuning. Loops (drill, footsteps, jetpack, the two tracks) join up
// without a click when repeated.
#include "game/ui/SoundClips.h"
#include "game/ui/SoundTuning.h"

#include <string>

namespace game {

struct GameSounds {
    SoundClips clips;
    ClipPtr music; // the calm track, for the music source
};

struct [[nodiscard]] GameSoundsResult {
    GameSounds sounds;
    std::string error; // set (naming the clip) when the engine refused a clip
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Every clip with its recipe, none rendered yet (engine::AudioClip::CreateDeferred): each is
// rendered when first needed, by the audio system's workers (PrepareGameSounds) or when its
// samples are read. All of them are some 60 s of sound, about 0.6 s of work on one desktop
// core (half of it the calm track), which a start that plays no sound need not pay.
[[nodiscard]] GameSoundsResult MakeGameSounds(const SoundTuning& tuning);

// Hands every clip not rendered yet to the current audio system's workers, the music first
// (it plays from the start); nothing when the system makes no clips (silent runs).
void PrepareGameSounds(const GameSounds& sounds);

// Length in seconds of a track of `bars` bars of four beats at `tempo` beats per minute.
[[nodiscard]] double TrackSeconds(float tempo, int bars);

inline constexpr int MUSIC_BARS = 8;
inline constexpr int BOSS_BARS = 8;

} // namespace game
