#pragma once
// Owns the power-up assets the tuning describes, for the life of the game scene, and the
// wheel's entries over them (asset and card count, in tuning order).
#include "engine/core/Component.h"
#include "game/digging/ShovelIncreaseStatSO.h"

#include <memory>
#include <vector>

namespace game {

struct DiggingTuning;

class PowerupLibrary : public engine::Component {
public:
    // Makes one asset per tuned power-up; its mesh is the shovel blade it describes.
    explicit PowerupLibrary(const DiggingTuning& tuning);

    std::vector<std::unique_ptr<ShovelIncreaseStatSO>> m_assets;
    std::vector<ShovelRatio> m_ratios;
};

} // namespace game
