/*
 * Turns the level's dressing data into objects under one "Surface" object: props first, then
 * fences, then the path. Every position in the data is flat, so each one passes through OnGround,
 * which probes the terrain for its height. The probe reads the ground as it is at the time of the
 * call; nothing here moves a prop when the ground changes later.
 */
#include "game/scenes/SurfaceLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/PropKit.h"
#include "engine/terrain/Terrain.h"

#include <cmath>

namespace game {

namespace {

constexpr float PROBE_TOP = 3.0f;   // metres above the surface where the search for it starts
constexpr float PROBE_STEP = 0.02f; // metres
// 400 steps of 0.02 m reach 8 m down, from y = 3 to y = -5. Ground outside that span is not found.
constexpr int PROBE_STEPS = 400;

// The ground's height under (x, z): the first solid point going down.
float GroundAt(const engine::terrain::Terrain* ground, engine::Vec2 at) {
    if (ground == nullptr) {
        return 0.0f;
    }
    engine::Vec3 p{at.x, PROBE_TOP, at.y};
    // A positive field value is air. The result lies at most one step, 2 cm, below the true
    // surface; if no solid is met it is about -5, and if the start is already solid it is 3.
    for (int i = 0; i < PROBE_STEPS && ground->FieldValue(p) > 0.0f; ++i) {
        p.y -= PROBE_STEP;
    }
    return p.y;
}

// The second component of the flat position is the world's z.
engine::Vec3 OnGround(const engine::terrain::Terrain* ground, engine::Vec2 at) {
    return {at.x, GroundAt(ground, at), at.y};
}

void AddPath(engine::GameObject& root, const engine::PropKit& kit, const LevelDressing& d,
             const engine::terrain::Terrain* ground) {
    engine::GameObject& path = root.scene().CreateObject("Path", &root.transform());
    int stone = 0;
    // Written as i + 1 < size so that an empty path does not wrap round the unsigned size; fewer
    // than two points lay no stones.
    for (std::size_t i = 0; i + 1 < d.path.size(); ++i) {
        const engine::Vec2 a = d.path[i];
        const engine::Vec2 b = d.path[i + 1];
        const engine::Vec2 along = b - a;
        const float length = glm::length(along);
        // A unit vector across the segment. The lower bound on the length keeps two equal points
        // from dividing by zero; they get a single stone.
        const engine::Vec2 side = engine::Vec2(-along.y, along.x) / std::max(length, 1e-3f);
        // A 5 m segment with 0.8 m spacing gets 6 stones, about 0.83 m apart. The far end is left
        // out, since the next segment starts with a stone there.
        const int count = std::max(1, static_cast<int>(length / d.pathStoneSpacing));
        // The stone number runs on across segments, so the wobble, size and turn do not start over
        // at each corner. They depend on that number alone, with no randomness, so the path looks
        // the same in every run.
        for (int k = 0; k < count; ++k, ++stone) {
            // Laid by hand: each stone a little off the line and turned its own way.
            const float wobble = 0.18f * std::sin(2.3f * static_cast<float>(stone));
            const engine::Vec2 at =
                a + along * (static_cast<float>(k) / static_cast<float>(count)) + side * wobble;
            // Between 0.7 and 1.0 times the set size.
            const float size = d.pathStoneSize * (0.85f + 0.15f * std::cos(1.7f * stone));
            engine::AddFlagstone(root.scene(), kit, OnGround(ground, at), size,
                                 47.0f * static_cast<float>(stone), &path.transform());
        }
    }
}

} // namespace

const engine::PropKit& LevelPropKit() {
    static const engine::PropKit kit = engine::PropKit::Make();
    return kit;
}

void AddSurfaceLooks(engine::GameObject& parent, const LevelDressing& dressing,
                     const engine::terrain::Terrain* ground) {
    engine::Scene& scene = parent.scene();
    engine::GameObject& root = scene.CreateObject("Surface", &parent.transform());
    const engine::PropKit& kit = LevelPropKit();
    for (const PropPlacement& p : dressing.props) {
        const engine::Vec3 base = OnGround(ground, p.at);
        switch (p.kind) {
        case PropKind::TREE:
            engine::AddTree(scene, kit, base, p.size, p.turn, &root.transform());
            break;
        case PropKind::ROCK:
            // Sunk by 0.15 of its size, 0.3 m for size 2, so that the rock sits in the ground and
            // not on top of it.
            engine::AddRock(scene, kit, base - engine::Vec3(0.0f, 0.15f * p.size, 0.0f),
                            engine::Vec3(1.3f, 0.8f, 1.1f) * p.size, p.turn, &root.transform());
            break;
        case PropKind::BUSH:
            engine::AddBush(scene, kit, base, p.size, p.turn, &root.transform());
            break;
        }
    }
    for (const FenceLine& f : dressing.fences) {
        // Each end is probed by itself, so the two ends may differ in height on a slope.
        engine::AddFence(scene, kit, OnGround(ground, f.from), OnGround(ground, f.to), 2.4f,
                         &root.transform());
    }
    AddPath(root, kit, dressing, ground);
}

} // namespace game
