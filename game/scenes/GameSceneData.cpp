#include "game/scenes/GameSceneData.h"

namespace game {

std::optional<GameSceneData> GameSceneData::Load(const std::filesystem::path& dataDir,
                                                 std::string& error) {
    GameSceneData data;
    auto layers = engine::PhysicsLayers::LoadFile((dataDir / PHYSICS_LAYERS_FILE).string(), error);
    if (!layers) {
        return std::nullopt;
    }
    data.physicsLayers = *layers;
    auto layout = LevelLayout::Load(dataDir, error);
    if (!layout) {
        return std::nullopt;
    }
    data.layout = *layout;
    auto state = StateTuning::Load(dataDir, error);
    if (!state) {
        return std::nullopt;
    }
    data.state = *state;
    return data;
}

} // namespace game
