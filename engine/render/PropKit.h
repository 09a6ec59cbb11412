#pragma once
// Outdoor props built from procedural meshes: trees, boulders, bushes, fences, sign posts and
// flagstones. One kit holds the meshes and materials every prop of a kind shares, so all the
// trees of a scene are a couple of instanced draws however many there are: make one kit per
// scene and pass it to every call.
//
//   const PropKit kit = PropKit::Make();
//   AddTree(scene, kit, {4.0f, 0.0f, 12.0f}, 1.1f, 40.0f);
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class GameObject;
struct Material;
class Mesh;
class Scene;
class Transform;

struct PropKit {
    std::shared_ptr<Mesh> box;      // unit cube
    std::shared_ptr<Mesh> cylinder; // radius 0.5, height 1
    std::shared_ptr<Mesh> rock;     // a low-poly ball of diameter 1
    std::shared_ptr<Mesh> crown;    // a rounder ball of diameter 1 (tree crowns, bushes)
    std::shared_ptr<Mesh> slab;     // a flat round stone, 1 across, 0.1 thick
    std::shared_ptr<Material> wood;
    std::shared_ptr<Material> stone;
    std::shared_ptr<Material> bark;
    std::shared_ptr<Material> leaves;
    std::shared_ptr<Material> shrub;  // darker leaves, for bushes
    std::shared_ptr<Material> gravel; // the trodden path

    [[nodiscard]] static PropKit Make();
};

// Every builder makes a root object at `base` (its foot, world metres) under `parent` (or at
// the scene's top) and returns it; `turn` is a yaw in degrees.

// A trunk and two crowns; `size` 1 is about 5 m tall.
GameObject& AddTree(Scene& scene, const PropKit& kit, const Vec3& base, float size, float turn,
                    Transform* parent = nullptr);
// A boulder `scale` metres across each way, half sunk into the ground.
GameObject& AddRock(Scene& scene, const PropKit& kit, const Vec3& base, const Vec3& scale,
                    float turn, Transform* parent = nullptr);
// A clump of three leafy balls about `size` metres across.
GameObject& AddBush(Scene& scene, const PropKit& kit, const Vec3& base, float size, float turn,
                    Transform* parent = nullptr);
// A split-rail fence from `from` to `to` (feet on the ground): a post every `spacing` metres
// or less and two rails between each pair.
GameObject& AddFence(Scene& scene, const PropKit& kit, const Vec3& from, const Vec3& to,
                     float spacing = 2.4f, Transform* parent = nullptr);
// A post with a board on top, the board's face toward -z turned by `turn` (read by someone
// looking along +z); the board (1.2 x 0.8 m, centred 1.75 m up, its face 0.14 m before the
// post) is the root's last child, where the caller can hang a picture.
GameObject& AddSignPost(Scene& scene, const PropKit& kit, const Vec3& base, float turn,
                        Transform* parent = nullptr);
// A flat stepping stone `size` metres across.
GameObject& AddFlagstone(Scene& scene, const PropKit& kit, const Vec3& base, float size, float turn,
                         Transform* parent = nullptr);

} // namespace engine
