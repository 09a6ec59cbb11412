#pragma once
// A timed shovel power-up as the designer makes it: the stat bonuses it grants, how long it
// lasts, the shovel mesh shown while it runs and how its offer looks. Read-only during play;
// the tuning file (data/tuning/digging.json) makes them and owns them. Also the asset of a
// shovel find buried in the ground: placing one shows the power-up's blade.
#include "engine/core/Math.h"
#include "engine/ui/Texture.h"
#include "game/digging/SpecialStatsSO.h"
#include "game/digging/StatEnum.h"

#include <memory>
#include <string>

namespace engine {
class Mesh;
}

namespace game {

struct ShovelIncreaseStatSO : SpecialStatsSO {
    std::string m_name;                   // localisation term of the offer's title
    StatDict m_statIncreaseDict;          // only the stats it changes
    float m_duration = 30.0f;             // seconds
    std::shared_ptr<engine::Mesh> m_mesh; // the shovel's look while it runs; null keeps the mesh
    std::shared_ptr<engine::ui::Texture> m_displaySprite; // the offer's icon; may be null
    engine::Color m_color{1.0f};                          // the offer's colour (linear)

    [[nodiscard]] const std::shared_ptr<engine::ui::Texture>& DisplaySprite() const {
        return m_displaySprite;
    }
    [[nodiscard]] const std::string& DisplayName() const { return m_name; }
    [[nodiscard]] const engine::Color& DisplayColor() const { return m_color; }

    // The placed object's first mesh renderer (its own or a child's) shows m_mesh; an asset
    // without a mesh leaves the object's look alone.
    void SetData(engine::GameObject& placed) const override;
};

// One entry of the power-up wheel: an asset and how many cards it gets.
struct ShovelRatio {
    const ShovelIncreaseStatSO* type = nullptr;
    int ratio = 1;
};

} // namespace game
