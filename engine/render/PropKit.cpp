/*
 * Assembles outdoor props as small object trees. PropKit::Make builds the shared meshes and
 * materials once; an Add function then makes an empty root through Root, which carries position
 * and yaw, and hangs renderers below it through Part, with offsets and sizes in the root's own
 * frame. The kit's pointers are handed on as they are, so props made from one kit share the same
 * mesh and material objects, which is what lets the renderer batch them.
 */
#include "engine/render/PropKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::shared_ptr<Material> Lit(const Color& color, float specular, float gloss) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->specular = specular;
    m->glossiness = gloss;
    return m;
}

// Parenting comes first, then the world position and yaw; the parts added later inherit both.
GameObject& Root(Scene& scene, const char* name, const Vec3& base, float turn, Transform* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetPosition(base);
    o.transform().SetEulerAngles(Vec3(0.0f, turn, 0.0f));
    return o;
}

// Takes its layer from the root at creation, so changing the root's layer afterwards does not move
// its parts to that layer.
GameObject& Part(GameObject& root, const char* name, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material, const Vec3& at,
                 const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
    GameObject& o = root.scene().CreateObject(name, &root.transform());
    o.layer = root.layer;
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(mesh, material);
    return o;
}

} // namespace

// The box, cylinder and balls span one unit, so the scale given to Part is their size in metres;
// the slab is 0.1 thick, so a y scale of 1 leaves it a thin stone.
PropKit PropKit::Make() {
    PropKit kit;
    kit.box = ProceduralMesh::Box(Vec3(1.0f));
    kit.cylinder = ProceduralMesh::Cylinder(0.5f, 1.0f, 12);
    kit.rock = ProceduralMesh::Sphere(0.5f, 7, 5);
    kit.crown = ProceduralMesh::Sphere(0.5f, 9, 7);
    kit.slab = ProceduralMesh::Cylinder(0.5f, 0.1f, 9);

    kit.wood = Lit(Srgb(0xffffff), 0.05f, 0.3f);
    kit.wood->texture = ProceduralTexture::Noise(128, Srgb(0x7a5232), Srgb(0xa87a4c), 6.0f, 4, 5);
    kit.stone = Lit(Srgb(0xe8e4dc), 0.03f, 0.2f);
    kit.stone->texture = ProceduralTexture::Noise(128, Srgb(0x6e6a64), Srgb(0xb0aba2), 8.0f, 5, 9);
    kit.stone->triplanar = true;
    kit.stone->textureScale = Vec2(0.8f);
    kit.bark = Lit(Srgb(0xffffff), 0.02f, 0.2f);
    kit.bark->texture = ProceduralTexture::Noise(64, Srgb(0x4a3424), Srgb(0x6e5038), 8.0f, 3, 11);
    kit.leaves = Lit(Srgb(0xffffff), 0.04f, 0.3f);
    kit.leaves->texture = ProceduralTexture::Noise(64, Srgb(0x2f5a22), Srgb(0x4f7d30), 6.0f, 4, 13);
    kit.leaves->triplanar = true;
    kit.leaves->textureScale = Vec2(0.7f);
    kit.shrub = Lit(Srgb(0xffffff), 0.04f, 0.3f);
    kit.shrub->texture = ProceduralTexture::Noise(64, Srgb(0x27461c), Srgb(0x4a6a26), 7.0f, 4, 17);
    kit.shrub->triplanar = true;
    kit.shrub->textureScale = Vec2(0.9f);
    kit.gravel = Lit(Srgb(0xffffff), 0.02f, 0.15f);
    kit.gravel->texture =
        ProceduralTexture::Noise(64, Srgb(0x8a7a62), Srgb(0xb8a888), 10.0f, 4, 19);
    kit.gravel->triplanar = true;
    kit.gravel->textureScale = Vec2(1.2f);
    return kit;
}

GameObject& AddTree(Scene& scene, const PropKit& kit, const Vec3& base, float size, float turn,
                    Transform* parent) {
    GameObject& tree = Root(scene, "Tree", base, turn, parent);
    const float k = size;
    // At size 1 the trunk runs from 0 to 2.4 m, the lower crown from 1.8 to 4.4 and the upper one
    // from 3.15 to 4.85, so the pieces overlap and leave no gap.
    Part(tree, "Trunk", kit.cylinder, kit.bark, Vec3(0.0f, 1.2f * k, 0.0f), Vec3(0.0f),
         Vec3(0.32f, 2.4f, 0.32f) * k);
    Part(tree, "Crown", kit.crown, kit.leaves, Vec3(0.0f, 3.1f * k, 0.0f), Vec3(0.0f),
         Vec3(3.0f, 2.6f, 3.0f) * k);
    Part(tree, "Crown", kit.crown, kit.leaves, Vec3(0.5f, 4.0f, -0.3f) * k, Vec3(0.0f, 29.0f, 0.0f),
         Vec3(1.9f, 1.7f, 1.9f) * k);
    return tree;
}

GameObject& AddRock(Scene& scene, const PropKit& kit, const Vec3& base, const Vec3& scale,
                    float turn, Transform* parent) {
    GameObject& rock = Root(scene, "Rock", base, turn, parent);
    // Tipped a little so no two boulders show the same face to the sky.
    const float tip = std::fmod(std::abs(turn) * 0.37f, 16.0f) - 8.0f;
    // tip lies from -8 up to just under 8 degrees: a turn of 40 gives 14.8 - 8 = 6.8 about x and
    // -4.08 about z. Before tipping, the ball reaches from 0.2 of its height below the base to 0.8
    // above.
    Part(rock, "Boulder", kit.rock, kit.stone, Vec3(0.0f, 0.3f * scale.y, 0.0f),
         Vec3(tip, 0.0f, -0.6f * tip), scale);
    return rock;
}

GameObject& AddBush(Scene& scene, const PropKit& kit, const Vec3& base, float size, float turn,
                    Transform* parent) {
    GameObject& bush = Root(scene, "Bush", base, turn, parent);
    const struct {
        Vec3 at;
        float scale;
    } balls[] = {
        {{0.0f, 0.35f, 0.0f}, 0.8f}, {{0.35f, 0.25f, 0.15f}, 0.6f}, {{-0.3f, 0.22f, -0.2f}, 0.55f}};
    // At size 1 the first ball is 0.64 m high around 0.35 m, so its underside sits 0.03 m above
    // the base; the other two come down about as far.
    for (const auto& b : balls) {
        Part(bush, "Leaves", kit.crown, kit.shrub, b.at * size, Vec3(0.0f),
             Vec3(b.scale, 0.8f * b.scale, b.scale) * size);
    }
    return bush;
}

GameObject& AddFence(Scene& scene, const PropKit& kit, const Vec3& from, const Vec3& to,
                     float spacing, Transform* parent) {
    const Vec3 along = to - from;
    const float length = glm::length(Vec2(along.x, along.z));
    // atan2 of x over z gives the yaw that turns the root's +z along the fence, so posts and rails
    // need just a z offset: a run towards +x gives 90 degrees. The y difference between the ends
    // is not used; the fence stays level at from.y.
    const float turn = glm::degrees(std::atan2(along.x, along.z));
    GameObject& fence = Root(scene, "Fence", from, turn, parent);
    // 10 m at a spacing of 2.4 gives ceil(4.17) = 5 spans of 2 m and six posts. The lower limits
    // keep a zero spacing or a zero length from dividing by zero.
    const int spans = std::max(1, static_cast<int>(std::ceil(length / std::max(spacing, 0.5f))));
    const float step = length / static_cast<float>(spans);
    for (int i = 0; i <= spans; ++i) {
        Part(fence, "Post", kit.cylinder, kit.wood, Vec3(0.0f, 0.55f, step * static_cast<float>(i)),
             Vec3(0.0f), Vec3(0.14f, 1.1f, 0.14f));
    }
    for (const float y : {0.45f, 0.9f}) {
        Part(fence, "Rail", kit.box, kit.wood, Vec3(0.0f, y, 0.5f * length), Vec3(0.0f),
             Vec3(0.07f, 0.1f, length));
    }
    return fence;
}

GameObject& AddSignPost(Scene& scene, const PropKit& kit, const Vec3& base, float turn,
                        Transform* parent) {
    GameObject& sign = Root(scene, "SignPost", base, turn, parent);
    Part(sign, "Post", kit.cylinder, kit.wood, Vec3(0.0f, 0.9f, 0.0f), Vec3(0.0f),
         Vec3(0.16f, 1.8f, 0.16f));
    // Has to stay the last part made, since callers find the board as the last child. Its back, at
    // z -0.06, overlaps the post, whose radius is 0.08.
    Part(sign, "Board", kit.box, kit.wood, Vec3(0.0f, 1.75f, -0.1f), Vec3(0.0f),
         Vec3(1.2f, 0.8f, 0.08f));
    return sign;
}

GameObject& AddFlagstone(Scene& scene, const PropKit& kit, const Vec3& base, float size, float turn,
                         Transform* parent) {
    GameObject& flag = Root(scene, "Flagstone", base, turn, parent);
    // The 0.1 m slab is centred 0.02 m up, so 0.07 m shows above the base and 0.03 m lies under
    // it.
    Part(flag, "Slab", kit.slab, kit.gravel, Vec3(0.0f, 0.02f, 0.0f), Vec3(0.0f),
         Vec3(size, 1.0f, size * 0.8f))
        .GetComponent<MeshRenderer>()
        ->castShadows = false; // flush with the ground
    return flag;
}

} // namespace engine
