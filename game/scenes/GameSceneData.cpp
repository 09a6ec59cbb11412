/*
 * Fills one GameSceneData from the data folder in a fixed chain of steps, the first failure ending
 * the whole load. Later steps lean on earlier ones: the ore tuning, the moles and the layer checks
 * need the physics layers, and the rare finds need the powerup names out of the digging tuning.
 * Loaders report faults in two ways, through the shared error string or inside their own result,
 * and the second kind is copied into the string before returning.
 */
#include "game/scenes/GameSceneData.h"

#include "engine/data/DataReader.h"
#include "game/ores/OreAssetPaths.h"
#include "game/ui/HudTuning.h"

#include <string_view>
#include <utility>
#include <vector>

namespace game {

namespace {

// The layer names a tuning file gives its rays and blasts must be layers of the level's
// table: an unknown one would leave a mask that hits nothing (a tool that never digs).
bool LayerNamesExist(
    const std::filesystem::path& file,
    std::initializer_list<std::pair<std::string_view, const std::vector<std::string>*>> lists,
    const engine::PhysicsLayers& layers, std::string& error) {
    // Used here only to word the fault, with the file's path given for the message.
    engine::data::DataReader reader(file.string());
    for (const auto& [path, names] : lists) {
        for (std::size_t i = 0; i < names->size(); ++i) {
            const std::string& name = (*names)[i];
            // Find answers below zero for a name the table lacks. If the second name under
            // layers.ground were unknown, i would be 1 and the message would point at entry 1 of
            // that list. An empty list passes, as there is nothing to look up.
            if (layers.Find(name) < 0) {
                reader.Expected(engine::data::Json(name), engine::data::DataReader::Path(path, i),
                                "the name of a layer of level/physics_layers.json");
                error = reader.error();
                return false;
            }
        }
    }
    return true;
}

} // namespace

// On failure the partly filled data is dropped and the caller gets nullopt, so a half-loaded scene
// never gets out.
std::optional<GameSceneData> GameSceneData::Load(const std::filesystem::path& dataDir,
                                                 std::string& error) {
    GameSceneData data;
    auto layers = engine::PhysicsLayers::LoadFile((dataDir / PHYSICS_LAYERS_FILE).string(), error);
    if (!layers) {
        return std::nullopt;
    }
    // Must be stored before the ore tuning, the layer checks and the moles, which read
    // data.physicsLayers and not the local result.
    data.physicsLayers = *layers;
    auto layout = LevelLayout::Load(dataDir, error);
    if (!layout) {
        return std::nullopt;
    }
    data.layout = *layout;
    // Nothing stands where the ground can be dug away from under it.
    const engine::Vec2 digMin{data.terrain.m_digMin.x, data.terrain.m_digMin.z};
    // The second component of these flat corners holds the ground's z, not its y. No step of Load
    // fills data.terrain from a file, so the bounds are the defaults of TerrainSettings.
    const engine::Vec2 digMax{data.terrain.m_digMax.x, data.terrain.m_digMax.z};
    auto dressing = LevelDressing::Load(dataDir, digMin, digMax, error);
    if (!dressing) {
        return std::nullopt;
    }
    data.dressing = std::move(*dressing);
    auto state = StateTuning::Load(dataDir, error);
    if (!state) {
        return std::nullopt;
    }
    data.state = *state;
    auto services = ServicesTuning::Load(dataDir, error);
    if (!services) {
        return std::nullopt;
    }
    data.services = *services;

    OreAssetPaths orePaths;
    orePaths.m_items = dataDir / "assets/ore_items.json";
    orePaths.m_preset = dataDir / "assets/ore_spawn_preset.json";
    orePaths.m_settings = dataDir / "assets/ore_generator.json";
    orePaths.m_map = dataDir / "generated/ore_map.json";
    auto ores = OreGameData::Load(orePaths);
    if (!ores) {
        error = ores.error();
        return std::nullopt;
    }
    // Copies of GameSceneData share this one object, so a change made to the ore data through one
    // copy shows in the others.
    data.ores = std::make_shared<OreGameData>(std::move(ores.value()));
    auto oreTuning = OreTuning::Load(dataDir / ORE_TUNING_FILE, data.physicsLayers);
    if (!oreTuning) {
        error = oreTuning.error();
        return std::nullopt;
    }
    data.oreTuning = oreTuning.value();

    auto sound = LoadSoundTuning(dataDir / SOUND_TUNING_FILE);
    if (!sound.tuning) {
        error = sound.error;
        return std::nullopt;
    }
    data.soundTuning = *sound.tuning;
    // Built from the stored tuning, so it has to follow the assignment above; sounds that can't be
    // made stop the load just as a bad file does.
    auto sounds = MakeGameSounds(data.soundTuning);
    if (!sounds.ok()) {
        error = sounds.error;
        return std::nullopt;
    }
    data.sounds = std::make_shared<const GameSounds>(std::move(sounds.sounds));

    auto settings = LoadPopupSettingTuning(dataDir / SETTINGS_TUNING_FILE);
    if (!settings.tuning) {
        error = settings.error;
        return std::nullopt;
    }
    data.settingsTuning = *settings.tuning;
    auto hud = LoadHudTuning(dataDir / HUD_TUNING_FILE);
    if (!hud.settings) {
        error = hud.error;
        return std::nullopt;
    }
    data.hud = *hud.settings;

    auto player = LoadPlayerTuning(dataDir / PLAYER_TUNING_FILE);
    if (!player.tuning) {
        error = player.error;
        return std::nullopt;
    }
    data.player = *player.tuning;
    auto digging = LoadDiggingTuning(dataDir / DIGGING_TUNING_FILE);
    if (!digging.tuning) {
        error = digging.error;
        return std::nullopt;
    }
    data.digging = *digging.tuning;
    const DigLayerNames& digLayers = data.digging.layers;
    // The lists hold pointers into data.digging, so the tuning must already be stored and stay in
    // place while the check runs. The quoted paths serve the message alone; no field is looked up
    // by them.
    if (!LayerNamesExist(dataDir / DIGGING_TUNING_FILE,
                         {{"layers.pickable", &digLayers.pickable},
                          {"layers.ground", &digLayers.ground},
                          {"layers.item", &digLayers.item},
                          {"layers.blocking", &digLayers.blocking}},
                         data.physicsLayers, error)) {
        return std::nullopt;
    }
    auto tables = LoadUpgradeTables(dataDir / UPGRADE_LEVELS_FILE);
    if (!tables.ok()) {
        error = tables.error;
        return std::nullopt;
    }
    data.economy.tables = std::move(tables.value);
    auto economy = LoadEconomyTuning(dataDir / ECONOMY_FILE);
    if (!economy.ok()) {
        error = economy.error;
        return std::nullopt;
    }
    data.economy.tuning = std::move(economy.value);
    // Runs once the tuning sits in data, since the pointers refer to that copy and not to the
    // moved-from result.
    if (!LayerNamesExist(dataDir / ECONOMY_FILE,
                         {{"dynamite.explodeLayers", &data.economy.tuning.dynamite.explodeLayers},
                          {"lamp.placeLayers", &data.economy.tuning.lamp.placeLayers}},
                         data.physicsLayers, error)) {
        return std::nullopt;
    }
    auto moles = MoleTuning::Load(dataDir, data.physicsLayers, error);
    if (!moles) {
        return std::nullopt;
    }
    data.moles = std::move(*moles);
    std::vector<std::string> powerups;
    // The finds loader takes the powerup names as a plain list in the digging tuning's order, so
    // the digging step has to come first.
    for (const PowerupTuning& p : data.digging.powerups) {
        powerups.push_back(p.name);
    }
    auto finds = RareFindsData::Load(dataDir, powerups, error);
    if (!finds) {
        return std::nullopt;
    }
    data.finds = std::make_shared<const RareFindsData>(std::move(*finds));
    auto caves = CaveData::Load(dataDir, error);
    if (!caves) {
        return std::nullopt;
    }
    data.caves = std::move(*caves);
    return data;
}

} // namespace game
