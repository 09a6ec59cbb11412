#pragma once
// The development dig key (F), for keyboard builds: digs where the camera looks, with no
// battery cost and no ore release, or, when it looks at an ore that ground no longer
// covers, puts that ore straight into the bag. Lets a tester carve the level quickly.
#include "engine/core/Behaviour.h"
#include "engine/physics/LayerMask.h"
#include "engine/terrain/DigRequest.h"

#include <vector>

namespace engine {
class Collider;
}
namespace engine::terrain {
class Terrain;
}

namespace game {

class OreGenerator;

// The key's designer values.
struct DevDigKey {
    float range = 8.0f;        // metres
    float offset = 0.5f;       // metres beyond the hit point
    float checkRadius = 0.35f; // metres: ground this close to an ore keeps it buried
    float size = 4.0f;         // brush radius, metres
    float opacity = 50.0f;     // 0..100
};

class DigControlScript : public engine::Behaviour {
public:
    explicit DigControlScript(const DevDigKey& settings = {}) : m_settings(settings) {}

    DevDigKey m_settings; // read at every press; the names below read the same fields
    float& size = m_settings.size;
    float& opacity = m_settings.opacity;
    float& m_digRange = m_settings.range;
    float& m_digOffset = m_settings.offset;
    float& m_checkRadius = m_settings.checkRadius; // around an ore that must be free of m_layers
    // The shovel's brush and paint.
    engine::terrain::Brush brush = engine::terrain::Brush::ROUNDED_CUBE;
    engine::terrain::DigAction action = engine::terrain::DigAction::DIG;
    int textureIndex = 4;
    engine::LayerMask m_layers;          // what counts as covering an ore (the ground)
    engine::LayerMask m_itemLayer;       // the ores
    OreGenerator* m_generator = nullptr; // null: the scene's generator
    engine::terrain::Terrain* m_terrain =
        nullptr; // null: the game manager's, looked up on the first frame

    // What the key does: true when it took an ore or sent a dig request.
    bool DevDig();

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Collider*> _buffer; // the cover query's, 3 entries
};

} // namespace game
