#pragma once
// A dynamite stick. Each time it becomes active its fuse starts over: a frame later the
// countdown sound plays; after m_duration game seconds the ore chunks around it unlock; half
// a second later it stops moving and blasts. The blast asks the terrain for a hole; once the
// terrain has carved it, everything within size + 0.15 m on m_explodeLayer is hit: buried
// collectables are forced loose and health holders (the player too) lose m_explosionDamage.
// Then the stick goes back to its pool.
//
// A blast the terrain refuses writes "Interrupted" (and why) to the log and sends the stick
// straight back to its pool, so refused sticks never pile up in the world.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/terrain/DigRequest.h"
#include "game/economy/EconomyTuning.h"

#include <vector>

namespace engine {
class Collider;
}
namespace engine::terrain {
class Terrain;
}

namespace game {

class ObjectPool;

class BombScript : public engine::Behaviour {
public:
    static constexpr float RANGE_MARGIN = 0.15f;       // metres beyond `size` the blast reaches
    static constexpr float UNLOCK_LEAD_SECONDS = 0.5f; // chunks unlock this long before the blast

    explicit BombScript(const DynamiteTuning& settings = {}) : m_settings(settings) {}

    // The designer's values, read at each blast; the names below read the same fields.
    DynamiteTuning m_settings;
    float& m_explosionDamage = m_settings.damage; // health taken from each health holder in range
    float& m_duration = m_settings.fuseSeconds;   // fuse, game seconds
    int& m_resultCount = m_settings.resultCount;  // the most colliders one blast affects
    int& textureIndex = m_settings.textureIndex;
    float& size = m_settings.size; // hole size (metres) and the base of the blast radius
    float& opacity = m_settings.opacity;
    // m_settings.explodeLayers, looked up by name when the stick is made.
    engine::LayerMask m_explodeLayer = engine::LayerMask::All();
    std::vector<engine::Collider*> m_results; // overlap results, sized on the first frame
    engine::terrain::Brush brush = engine::terrain::Brush::ROUNDED_CUBE;
    engine::terrain::DigAction action = engine::terrain::DigAction::DIG;
    float m_shakeRange = 18.0f; // metres: the camera shakes when the player is nearer

    // Where the hole is asked for and where the stick goes back; null: the game manager's
    // terrain and the scene pooler.
    engine::terrain::Terrain* m_terrain = nullptr;
    ObjectPool* m_pooler = nullptr;

    // The blast (the fuse runs it).
    void Explode();

    [[nodiscard]] float blastRadius() const { return size + RANGE_MARGIN; }
    [[nodiscard]] int blastsCompleted() const { return _blasts; }
    [[nodiscard]] int blastsRefused() const { return _refused; }
    [[nodiscard]] int lastHitCount() const { return _lastHits; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine Fuse();
    void OnBlastDone(engine::Vec3 centre);
    void BackToPool();
    void ShakeNearbyCamera(const engine::Vec3& centre) const;

    int _blasts = 0;
    int _refused = 0;
    int _lastHits = 0;
};

} // namespace game
