/*
 * Reads the level's layout from JSON and hands it on only when its pieces fit together. Read takes
 * the fixed places first and the play area with its contents after them, then comes back to test
 * the places, since only then are the bounds known. Within the contents the play area likewise
 * goes first, because the teleport volume, the pockets, the boss room and the end chest are
 * measured against it. Failures gather in the shared DataReader, whose state at the end decides
 * between a layout and an error text.
 */
#include "game/scenes/LevelLayout.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

#include <array>
#include <fmt/format.h>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::EnumName;
using engine::data::Json;
using engine::data::Text;

constexpr std::array<EnumName<HazardKind>, 2> HAZARDS{
    {{"lava", HazardKind::LAVA}, {"gas", HazardKind::GAS}}};

// The bounds themselves count as inside, so a point lying exactly on a wall's plane passes.
bool Inside(const engine::Vec3& p, const engine::Vec3& min, const engine::Vec3& max) {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
}

// {"center": [x, y, z], "size": [x, y, z]} with every edge longer than zero.
bool ReadBox(DataObject& o, LevelBox& box) {
    if (!o.Vec3("center", box.center) || !o.Vec3("size", box.size)) {
        return false;
    }
    // LevelBox steps half a size either way from its center, so a negative edge would swap min()
    // and max() and a zero edge would leave the box flat.
    if (box.size.x <= 0.0f || box.size.y <= 0.0f || box.size.z <= 0.0f) {
        return o.Fail("size", fmt::format("expected edges longer than 0 m on every axis, got "
                                          "[{}, {}, {}]",
                                          box.size.x, box.size.y, box.size.z));
    }
    return true;
}

// The box keeps the name it was declared with, such as "BossRoom"; a name is read from the
// document only for caves and pockets.
bool ReadNamedBox(DataObject& parent, const char* field, LevelBox& box) {
    DataObject o = parent.Child(field);
    return o.ok() && ReadBox(o, box);
}

// Checks the pocket on its own; whether it lies in the play area is left to the caller, which
// knows the bounds.
bool ReadDeadly(DataObject& o, DeadlyVolume& out) {
    return o.String("name", out.name, Text::NON_EMPTY) &&
           o.Enum<HazardKind>("kind", HAZARDS, out.kind) && o.Vec3("center", out.center) &&
           o.Float("radius", out.radius,
                   {LevelLayout::MIN_DEADLY_RADIUS, LevelLayout::MAX_DEADLY_RADIUS});
}

// The walls, the teleport volume and the pockets and spaces in the mine, checked against
// each other: a level whose pieces cannot work together is refused at the start.
bool ReadLevelContent(DataObject& root, LevelLayout& layout) {
    if (!root.Vec3("play_area_min", layout.playAreaMin) ||
        !root.Vec3("play_area_max", layout.playAreaMax) ||
        !root.Float("wall_thickness", layout.wallThickness,
                    {LevelLayout::MIN_WALL_THICKNESS, 50.0f})) {
        return false;
    }
    const engine::Vec3 min = layout.playAreaMin;
    const engine::Vec3 max = layout.playAreaMax;
    if (min.x >= max.x || min.y >= max.y || min.z >= max.z) {
        return root.Fail("play_area_max", "expected a corner above play_area_min on every axis");
    }

    if (!ReadNamedBox(root, "teleport_volume", layout.teleportVolume)) {
        return false;
    }
    const LevelBox& tp = layout.teleportVolume;
    // With the default layout the volume is 130 m wide around 20, so it spans -45 to 85 and covers
    // the play area's -39.5 to 79.5. A gap on one side would let a falling player miss it.
    if (tp.min().x > min.x || tp.min().z > min.z || tp.max().x < max.x || tp.max().z < max.z) {
        return root.Fail("teleport_volume",
                         fmt::format("expected a box that covers the play area in x and z (from "
                                     "{} to {} and {} to {})",
                                     min.x, max.x, min.z, max.z));
    }
    // The limit for the volume's top is the play area's middle height. By default that is -212 +
    // 0.5 * 244 = -90, and the top lies at -226 + 10 = -216, well below it.
    if (tp.max().y > min.y + 0.5f * (max.y - min.y)) {
        return root.Fail("teleport_volume", "expected a box that lies low, under the world");
    }

    layout.deadlyVolumes.clear();
    const bool deadly = root.Objects("deadly_volumes", [&](DataObject& item, std::size_t) {
        DeadlyVolume v;
        if (!ReadDeadly(item, v)) {
            return false;
        }
        // Only the center has to be inside; the radius is not counted, so a pocket may reach past
        // the bounds.
        if (!Inside(v.center, min, max)) {
            return item.Fail("center", "expected a point inside the play area");
        }
        layout.deadlyVolumes.push_back(std::move(v));
        return true;
    });
    if (!deadly) {
        return false;
    }
    layout.caves.clear();
    const bool caves = root.Objects("caves", [&](DataObject& item, std::size_t) {
        LevelBox box;
        if (!item.String("name", box.name, Text::NON_EMPTY) || !ReadBox(item, box)) {
            return false;
        }
        layout.caves.push_back(std::move(box));
        return true;
    });
    if (!caves || !ReadNamedBox(root, "boss_room", layout.bossRoom) ||
        !ReadNamedBox(root, "end_chest", layout.endChest)) {
        return false;
    }
    // Pairing each box with its field name lets one check serve both and still report the exact
    // place, such as "boss_room.center".
    for (const auto& [field, box] :
         {std::pair{"boss_room", &layout.bossRoom}, std::pair{"end_chest", &layout.endChest}}) {
        if (!Inside(box->center, min, max)) {
            return root.Fail(fmt::format("{}.center", field),
                             fmt::format("expected a point inside the play area (the {} lies "
                                         "outside it)",
                                         box->name));
        }
    }
    return true;
}

// Fields this reader does not know are let through, as they always were (the shipped file
// carries a "comment").
std::optional<LevelLayout> Read(DataReader& r, const Json& doc, std::string& error) {
    LevelLayout layout;
    DataObject root(r, doc);
    // The chain stops at the first field that fails, so ReadLevelContent runs only once the fields
    // before it have been read.
    const bool ok =
        root.Vec3("initial_dig_position", layout.initialDigPosition) &&
        root.Vec3("first_dig_marker", layout.firstDigMarker) &&
        root.Vec3("respawn_point", layout.respawnPoint) &&
        root.Vec3("player_start", layout.playerStart) &&
        root.Float("player_start_yaw_degrees", layout.playerStartYawDegrees, {-360.0f, 360.0f},
                   engine::data::Need::OPTIONAL) &&
        root.Vec3("sell_table", layout.sellTable) && root.Vec3("tool_table", layout.toolTable) &&
        root.Vec3("upgrade_table", layout.upgradeTable) &&
        root.Float("table_yaw_degrees", layout.tableYawDegrees, {-360.0f, 360.0f}) &&
        root.Vec3("shop_zone_size", layout.shopZoneSize) && ReadLevelContent(root, layout);
    // Every fixed place stands where the player can reach it, and the shop zones have room.
    const std::pair<const char*, const engine::Vec3*> places[] = {
        {"initial_dig_position", &layout.initialDigPosition},
        {"first_dig_marker", &layout.firstDigMarker},
        {"respawn_point", &layout.respawnPoint},
        {"player_start", &layout.playerStart},
        {"sell_table", &layout.sellTable},
        {"tool_table", &layout.toolTable},
        {"upgrade_table", &layout.upgradeTable},
    };
    // The guard on ok keeps the places from being measured against default or half-read bounds.
    // What Fail returns is not used here, because the reader remembers the failure and the test of
    // r.ok() below acts on it.
    for (const auto& [field, point] : places) {
        if (ok && !Inside(*point, layout.playAreaMin, layout.playAreaMax)) {
            root.Fail(field, "expected a point inside the play area");
        }
    }
    const engine::Vec3 zone = layout.shopZoneSize;
    // Asking for greater than zero and negating the whole also refuses an edge that is not a
    // number, which a plain "<= 0" test would let through.
    if (ok && !(zone.x > 0.0f && zone.y > 0.0f && zone.z > 0.0f)) {
        root.Fail("shop_zone_size", fmt::format("expected edges longer than 0 m on every axis, "
                                                "got [{}, {}, {}]",
                                                zone.x, zone.y, zone.z));
    }
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return layout;
}

} // namespace

std::optional<LevelLayout> LevelLayout::Parse(std::string_view text, const std::string& source,
                                              std::string& error) {
    // Read already has the callback's shape, so it is passed as it is, here and in Load, and both
    // apply the same checks.
    return engine::data::ParseOptional<LevelLayout>(text, source, error, Read);
}

std::optional<LevelLayout> LevelLayout::Load(const std::filesystem::path& dataDir,
                                             std::string& error) {
    return engine::data::LoadOptional<LevelLayout>(dataDir / FILE, error, Read);
}

} // namespace game
