#pragma once
// The designer's sound values, read from data/tuning/sound.json:
//   {"sampleRate": 44100, "oneShotSources": 6, "loopSources": 4, "musicVolume": 0.6,
//    "musicTempo": 80, "bossTempo": 140, "countdownSeconds": 2.0,
//    "levels": {"click": 0.45, ..., "music": 0.7}}
// Every field is required and unknown fields are refused; keys starting with "_" are notes.
// "levels" holds the peak level (0..1] of each clip by its SoundClips name, plus "music",
// which is how the designer balances the sounds against each other.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct SoundTuning {
    int sampleRate = 44100;                           // Hz of every clip made
    int oneShotSources = 6;                           // sources of the one-shot pool
    int loopSources = 4;                              // loops that can sound at once
    float musicVolume = 0.6f;                         // 0..1, the music source's volume
    float musicTempo = 80.0f;                         // beats per minute of the calm track
    float bossTempo = 140.0f;                         // beats per minute of the boss track
    float countdownSeconds = 2.0f;                    // length of the dynamite countdown clip
    std::map<std::string, float, std::less<>> levels; // clip name -> peak level 0..1

    // The clip's level; 0.8 for a name the table lacks (the defaults fill every name).
    [[nodiscard]] float Level(std::string_view clip) const;
    // Every level at a middle value, for tests and for running without the data file.
    [[nodiscard]] static SoundTuning Defaults();
};

struct [[nodiscard]] SoundTuningResult {
    std::optional<SoundTuning> tuning;
    std::string error; // names the file and the field when `tuning` is empty
};

[[nodiscard]] SoundTuningResult ParseSoundTuning(std::string_view text, std::string_view source);
[[nodiscard]] SoundTuningResult LoadSoundTuning(const std::filesystem::path& path);

} // namespace game
