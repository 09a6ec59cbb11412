// One designer-data reader fed whatever the fuzzer makes. The reader is chosen when the
// target is built (OREVEIN_FUZZ_READER names a row of the table below), so each reader has
// its own target, corpus and findings. An input is either read or refused with one short
// line naming the file; nothing else (a crash, an exception, a sanitizer report) is allowed.
#include "FuzzCheck.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/caves/CaveData.h"
#include "game/digging/DiggingTuning.h"
#include "game/economy/EconomyTuning.h"
#include "game/economy/LevelTables.h"
#include "game/finds/RareFindsDesign.h"
#include "game/finds/RareMapFile.h"
#include "game/mole/MoleTuning.h"
#include "game/ores/OreAssetLoader.h"
#include "game/ores/OreMapFile.h"
#include "game/ores/OreTuning.h"
#include "game/player/PlayerTuning.h"
#include "game/scenes/AdNetworkData.h"
#include "game/scenes/LevelDressing.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/ServicesTuning.h"
#include "game/scenes/StateTuning.h"
#include "game/settings/PopupSettingTuning.h"
#include "game/ui/HudTuning.h"
#include "game/ui/SoundTuning.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using fuzz::CheckMessage;

// The data folder comes from the build. Every use sits inside a function that runs on the first
// inputs or later, so this path is already constructed by the time it is read.
const std::filesystem::path DATA = OREVEIN_FUZZ_DATA_DIR;

// The reader's result: empty when the input was taken, else its message.
using Reader = std::string (*)(std::string_view text);

// The lambda runs on the first call only, and later inputs share the same object. A shipped file
// that will not load aborts at once, because otherwise good inputs could be refused for the wrong
// reason.
const engine::PhysicsLayers& ShippedLayers() {
    static const engine::PhysicsLayers layers = [] {
        std::string error;
        auto l = engine::PhysicsLayers::LoadFile((DATA / "level/physics_layers.json").string(),
                                                 error);
        fuzz::Require(l.has_value(), "the shipped layers load", error);
        return *l;
    }();
    return layers;
}

// The load result itself is the static, so what it holds stays in place for the whole process.
const game::OreItemSet& ShippedItems() {
    static auto items = [] {
        auto r = game::OreAssetLoader::LoadOreItems(DATA / "assets/ore_items.json");
        fuzz::Require(r.ok(), "the shipped ore items load", r.error());
        return r;
    }();
    return items.value();
}

// Unlike the ore items, the settings are copied out of the load result, so the result can end with
// the lambda.
const game::OreGeneratorSettings& ShippedGenerator() {
    static const game::OreGeneratorSettings settings = [] {
        auto r = game::OreAssetLoader::LoadOreGeneratorSettings(DATA / "assets/ore_generator.json");
        fuzz::Require(r.ok(), "the shipped generator settings load", r.error());
        return r.value();
    }();
    return settings;
}

// A shipped file's text, for the readers that take two documents.
const std::string& ShippedText(const char* file) {
    // One cached text for each of the two documents. Any name other than CAVES_FILE picks the
    // chests slot, so callers may pass only CAVES_FILE or CHESTS_FILE; a third name would get
    // whichever text filled that slot first.
    static std::string caves;
    static std::string chests;
    std::string& text = std::string_view(file) == game::CaveData::CAVES_FILE ? caves : chests;
    // An empty string means not read yet. A file that is absent or empty leaves the text empty as
    // well, and the Require below then aborts with the file's name, so the caller gets real text.
    if (text.empty()) {
        std::ifstream in(DATA / file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
        fuzz::Require(!text.empty(), "the shipped file reads", file);
    }
    return text;
}

// One reader that can be chosen at build time. An empty source makes the prefix test in
// CheckMessage pass for every message, so a row uses it when no fixed name fits, and does any
// naming check inside its own reader.
struct Row {
    std::string_view name;
    std::string_view source; // what every message must start with
    // A plain function pointer, so the lambdas in the table cannot capture. What a reader needs
    // besides the input comes from the Shipped functions or from a static of its own.
    Reader read;
};

// In rows with a source, that text must equal the name handed to the parser, since the message is
// expected to begin with it. For example, a refusal in the hud row has to start with
// "tuning/hud.json".
const Row ROWS[] = {
    {"layout", "level/layout.json",
     [](std::string_view t) {
         std::string error;
         // Only whether a value came back is kept; the parsed layout is dropped. The error text is
         // returned solely for a refusal, because a non-empty return means refused to the caller.
         const bool ok = game::LevelLayout::Parse(t, "level/layout.json", error).has_value();
         return ok ? std::string() : error;
     }},
    {"state", "tuning/game_state.json",
     [](std::string_view t) {
         std::string error;
         const bool ok = game::StateTuning::Parse(t, "tuning/game_state.json", error).has_value();
         return ok ? std::string() : error;
     }},
    {"services", "tuning/services.json",
     [](std::string_view t) {
         std::string error;
         const bool ok = game::ServicesTuning::Parse(t, "tuning/services.json", error).has_value();
         return ok ? std::string() : error;
     }},
    {"ad_network", "ads/network.json",
     [](std::string_view t) {
         std::string error;
         const bool ok = game::AdNetworkData::Parse(t, "ads/network.json", error).has_value();
         return ok ? std::string() : error;
     }},
    {"physics_layers", "level/physics_layers.json",
     [](std::string_view t) {
         std::string error;
         const bool ok =
             engine::PhysicsLayers::Parse(t, "level/physics_layers.json", error).has_value();
         return ok ? std::string() : error;
     }},
    {"ore_tuning", "tuning/ores.json",
     [](std::string_view t) {
         // The layers are fixed to the shipped ones, so a refusal depends on the fuzzed tuning
         // text alone.
         auto r = game::OreTuning::Parse(t, "tuning/ores.json", ShippedLayers());
         return r.ok() ? std::string() : r.error();
     }},
    {"ore_items", "assets/ore_items.json",
     [](std::string_view t) {
         auto r = game::OreAssetLoader::ParseOreItems(t, "assets/ore_items.json");
         return r.ok() ? std::string() : r.error();
     }},
    {"ore_preset", "assets/ore_spawn_preset.json",
     [](std::string_view t) {
         // The preset is parsed against the shipped items, so the input can match real items or
         // miss them.
         auto r = game::OreAssetLoader::ParseOreSpawnPreset(t, "assets/ore_spawn_preset.json",
                                                            ShippedItems());
         return r.ok() ? std::string() : r.error();
     }},
    {"ore_generator", "assets/ore_generator.json",
     [](std::string_view t) {
         auto r = game::OreAssetLoader::ParseOreGeneratorSettings(t, "assets/ore_generator.json");
         return r.ok() ? std::string() : r.error();
     }},
    {"ore_map", "generated/ore_map.json",
     [](std::string_view t) {
         // The map needs both the items and the generator settings. Both are loaded during the
         // first input, and every later input reuses them.
         auto r = game::OreMapFile::Parse(t, "generated/ore_map.json", ShippedItems(),
                                          ShippedGenerator());
         return r.ok() ? std::string() : r.error();
     }},
    {"digging", "tuning/digging.json",
     [](std::string_view t) {
         auto r = game::ParseDiggingTuning(t, "tuning/digging.json");
         // This result type has no ok() call here: a set tuning member means the text was taken,
         // and otherwise the error member holds the message.
         return r.tuning ? std::string() : r.error;
     }},
    {"player", "tuning/player.json",
     [](std::string_view t) {
         auto r = game::ParsePlayerTuning(t, "tuning/player.json");
         return r.tuning ? std::string() : r.error;
     }},
    {"hud", "tuning/hud.json",
     [](std::string_view t) {
         auto r = game::ParseHudTuning(t, "tuning/hud.json");
         return r.settings ? std::string() : r.error;
     }},
    {"sound", "tuning/sound.json",
     [](std::string_view t) {
         auto r = game::ParseSoundTuning(t, "tuning/sound.json");
         return r.tuning ? std::string() : r.error;
     }},
    {"settings", "tuning/settings.json",
     [](std::string_view t) {
         auto r = game::ParsePopupSettingTuning(t, "tuning/settings.json");
         return r.tuning ? std::string() : r.error;
     }},
    {"dressing", "level/dressing.json",
     [](std::string_view t) {
         std::string error;
         // The diggable box of the shipped layout, where no prop may stand.
         const bool ok = game::LevelDressing::Parse(t, "level/dressing.json", {0.0f, 0.0f},
                                                    {35.0f, 35.0f}, error)
                             .has_value();
         return ok ? std::string() : error;
     }},
    {"moles", "level/moles.json",
     [](std::string_view t) {
         std::string error;
         const bool ok =
             game::MoleTuning::Parse(t, "level/moles.json", ShippedLayers(), error).has_value();
         return ok ? std::string() : error;
     }},
    {"caves", "level/caves.json",
     [](std::string_view t) {
         std::string error;
         const bool ok =
             game::CaveData::Parse(t, ShippedText(game::CaveData::CHESTS_FILE), error).has_value();
         return ok ? std::string() : error;
     }},
    // A chest list may break the caves' references to it: then the caves' file is named.
    {"chests", "",
     [](std::string_view t) {
         std::string error;
         if (game::CaveData::Parse(ShippedText(game::CaveData::CAVES_FILE), t, error)) {
             return std::string();
         }
         // The row's source is empty because either file may be the one at fault, so the prefix is
         // checked here against both names.
         fuzz::Require(error.starts_with(game::CaveData::CHESTS_FILE) ||
                           error.starts_with(game::CaveData::CAVES_FILE),
                       "names one of the two files", error);
         return error;
     }},
    {"rare_finds", "assets/rare_finds.json",
     [](std::string_view t) {
         std::string error;
         const bool ok =
             game::RareFindsDesign::Parse(t, "assets/rare_finds.json", error).has_value();
         return ok ? std::string() : error;
     }},
    {"rare_map", "generated/rare_map.json",
     [](std::string_view t) {
         std::string error;
         const bool ok = game::RareMapFile::Parse(t, "generated/rare_map.json", error).has_value();
         return ok ? std::string() : error;
     }},
    // These two read files only: the input is written to one first.
    {"economy", "",
     [](std::string_view t) {
         // The file is overwritten for each input. Its path contains the process id and is known
         // only at run time, so the row cannot carry it as a source and the next check compares
         // against the path itself.
         const auto file = fuzz::WriteInput("economy.json", t);
         auto r = game::LoadEconomyTuning(file);
         fuzz::Require(r.ok() || r.error.starts_with(file.string()), "names the file", r.error);
         return r.ok() ? std::string() : r.error;
     }},
    {"upgrade_tables", "",
     [](std::string_view t) {
         // Same route as the economy row, under another file name.
         const auto file = fuzz::WriteInput("upgrade_levels.json", t);
         auto r = game::LoadUpgradeTables(file);
         fuzz::Require(r.ok() || r.error.starts_with(file.string()), "names the file", r.error);
         return r.ok() ? std::string() : r.error;
     }},
    // Clips and controllers are read from the game's own code; their messages name the field.
    {"anim", "",
     [](std::string_view t) {
         // The same text as a clip and as a controller whose states all find one clip.
         static const std::shared_ptr<const engine::AnimationClip> swing = [] {
             // Built once and shared by every input. The text is constant, so a failure here means
             // the clip reader itself no longer takes a minimal clip with no tracks.
             std::string error;
             auto clip = engine::LoadAnimationClipJson(
                 R"({"name": "Swing", "length": 0.8, "tracks": []})", error);
             fuzz::Require(clip != nullptr, "the fixed clip loads", error);
             return std::shared_ptr<const engine::AnimationClip>(clip);
         }();
         std::string controllerError;
         // The name is ignored, so no controller is refused for a clip that cannot be found. The
         // lambda needs no capture because swing is static.
         const auto lookup = [](const std::string&) { return swing; };
         // Both readers run on every input. A controller refusal is checked on the spot and does
         // not end the row, since the same text may still be a good clip.
         if (engine::LoadAnimatorControllerJson(t, lookup, controllerError) == nullptr) {
             fuzz::Require(!controllerError.empty(), "a refused controller has a message");
             fuzz::CheckMessage("", controllerError);
         }
         std::string error;
         // Only the clip's outcome decides what the row returns.
         if (engine::LoadAnimationClipJson(t, error) == nullptr) {
             return error.empty() ? std::string("(no message)") : error;
         }
         return std::string();
     }},
};

// The name is looked up once and the row's address kept, which stays valid because the table is
// static. A name that matches no row aborts on the first input; Require is not marked as
// non-returning, so the lambda still ends with a return.
const Row& Chosen() {
    static const Row* row = [] {
        for (const Row& r : ROWS) {
            if (r.name == OREVEIN_FUZZ_READER) {
                return &r;
            }
        }
        fuzz::Require(false, "the target names a reader", OREVEIN_FUZZ_READER);
        return &ROWS[0];
    }();
    return *row;
}

} // namespace

// libFuzzer calls this many times in one process, which is why the shipped data is cached. The
// text is a view of the fuzzer's own buffer and not a copy, so it is valid only during the call.
// An empty result means the input was taken, and there is then no message to check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Row& row = Chosen();
    const std::string error = row.read(fuzz::Text(data, size));
    if (!error.empty()) {
        CheckMessage(row.source, error);
    }
    return 0;
}
