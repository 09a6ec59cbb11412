/*
 * Turns the sound tuning document into a SoundTuning, or into an error with no tuning at all.
 * Parsing from text and loading from a path both go through Read, so they share the same checks.
 * The set of level names is derived from the clips themselves and serves both the validation and
 * the defaults.
 */
#include "game/ui/SoundTuning.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"
#include "game/ui/SoundClips.h"

#include <set>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;

constexpr float DEFAULT_LEVEL = 0.8f;

// Taken from ForEachSoundClip, so a clip added there at once needs a level in the data file and
// gets one in Defaults. The music is added by hand because its clip lies outside SoundClips.
std::set<std::string, std::less<>> LevelNames() {
    std::set<std::string, std::less<>> names;
    SoundClips clips;
    ForEachSoundClip(clips, [&](const char* name, const ClipPtr&) { names.insert(name); });
    names.insert("music");
    return names;
}

bool IsNote(const std::string& key) {
    return !key.empty() && key.front() == '_';
}

SoundTuningResult Read(DataReader& r, const Json& doc) {
    using engine::data::FloatRange;
    using engine::data::IntRange;
    SoundTuning t;
    DataObject root(r, doc);
    // Unknown names first: a misspelt field would otherwise be reported as a missing one.
    root.Only({"sampleRate", "oneShotSources", "loopSources", "musicVolume", "musicTempo",
               "bossTempo", "countdownSeconds", "levels"}) &&
        root.Int("sampleRate", t.sampleRate, IntRange{8000, 192000}) &&
        root.Int("oneShotSources", t.oneShotSources, IntRange{1, 64}) &&
        root.Int("loopSources", t.loopSources, IntRange{1, 64}) &&
        root.Float("musicVolume", t.musicVolume, FloatRange{0.0f, 1.0f}) &&
        root.Float("musicTempo", t.musicTempo, FloatRange{30.0f, 240.0f}) &&
        root.Float("bossTempo", t.bossTempo, FloatRange{30.0f, 240.0f}) &&
        root.Float("countdownSeconds", t.countdownSeconds, FloatRange{0.5f, 10.0f});
    DataObject levels = root.Child("levels");
    if (!levels.ok()) {
        return {std::nullopt, r.error()};
    }
    const auto names = LevelNames();
    // Unknown keys are looked for before the levels are read, for the same reason as above: "clik"
    // is reported as unknown instead of "click" as missing.
    for (const auto& [key, value] : doc["levels"].items()) {
        if (IsNote(key)) {
            continue;
        }
        if (!names.contains(key)) {
            levels.Fail(key, "expected the name of one of the game's clips, got an unknown field");
            return {std::nullopt, r.error()};
        }
    }
    for (const std::string& name : names) {
        float level = 0.0f;
        if (!levels.Float(name, level, FloatRange{0.0f, 1.0f})) {
            return {std::nullopt, r.error()};
        }
        // The range above starts at 0, so a level of exactly 0 needs its own refusal.
        if (!(level > 0.0f)) {
            levels.Fail(name,
                        "expected a level above 0 and at most 1, got 0: the clip would be silent");
            return {std::nullopt, r.error()};
        }
        t.levels[name] = level;
    }
    return {std::move(t), {}};
}

} // namespace

// The map's std::less<> lets find take the string_view directly, without building a string for
// each lookup.
float SoundTuning::Level(std::string_view clip) const {
    const auto it = levels.find(clip);
    return it != levels.end() ? it->second : DEFAULT_LEVEL;
}

// The other fields keep the initialisers of the struct; only the level table has to be filled.
SoundTuning SoundTuning::Defaults() {
    SoundTuning t;
    for (const std::string& name : LevelNames()) {
        t.levels[name] = DEFAULT_LEVEL;
    }
    return t;
}

SoundTuningResult ParseSoundTuning(std::string_view text, std::string_view source) {
    return engine::data::ParseDocument<SoundTuningResult>(text, source, Read);
}

SoundTuningResult LoadSoundTuning(const std::filesystem::path& path) {
    return engine::data::LoadDocument<SoundTuningResult>(path, Read);
}

} // namespace game
