#pragma once
// The 32 physics layers of the project: their names and which pairs of layers collide.
// A game object's `layer` picks its row. Collisions and trigger notices only happen between
// layers that collide; queries (ray casts, overlaps) ignore this table and use their own
// layer mask. The table is process-wide, like a project setting: the scene builder loads it
// from the level data once (data/level/physics_layers.json) and makes it active.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
public:
    static constexpr int COUNT = 32;

    // Layer 0 is "Default"; the others are unnamed; every pair collides.
    PhysicsLayers();

    // Parses the JSON layer file (format in data/level/physics_layers.json). On failure returns
    // nothing and fills `error` with a message that names `sourceName` and the bad field.
    [[nodiscard]] static std::optional<PhysicsLayers>
    Parse(std::string_view json, std::string_view sourceName, std::string& error);
    [[nodiscard]] static std::optional<PhysicsLayers> LoadFile(const std::string& path,
                                                               std::string& error);

    // The table every physics world and LayerMask helper reads.
    [[nodiscard]] static const PhysicsLayers& Active();
    // Replaces the active table; a running physics world re-filters its objects at once.
    static void SetActive(const PhysicsLayers& layers);

    // Empty for an unnamed layer or an index outside 0..31.
    [[nodiscard]] const std::string& Name(int layer) const;
    // -1 when no layer has this name.
    [[nodiscard]] int Find(std::string_view name) const;
    void SetName(int layer, std::string name);

    [[nodiscard]] bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);
    // Bit i is set when `layer` collides with layer i.
    [[nodiscard]] uint32_t CollisionMask(int layer) const;

private:
    std::array<std::string, COUNT> _names;
    std::array<uint32_t, COUNT> _collides;
};

} // namespace engine
