/*
 * Reads the level layout from its data file and refuses it at the first problem, with a message in
 * `error` and an empty result. Load opens the file and hands it to Read, which takes the single
 * positions first and then calls ReadLevelContent for the play area, boxes and pockets. The play
 * area has to be read and checked early, since the later checks measure against it. A layout is
 * filled in place while reading, so a failed one is half filled and is dropped, never returned.
 */
#include "game/scenes/LevelLayout.h"

#include "game/scenes/DataFile.h"

#include <fmt/format.h>

namespace game {

namespace {

// Points on the border count as inside.
bool Inside(const engine::Vec3& p, const engine::Vec3& min, const engine::Vec3& max) {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
}

// {"center": [x, y, z], "size": [x, y, z]} with every edge longer than zero.
bool ReadBox(const DataFile& file, LevelBox& box, std::string& error) {
    // The || stops at the first failed read, so `error` keeps the message of the field that caused
    // it. The box's name is not read here: it is whatever the caller has put there.
    if (!file.ReadVec3("center", box.center, error) || !file.ReadVec3("size", box.size, error)) {
        return false;
    }
    if (box.size.x <= 0.0f || box.size.y <= 0.0f || box.size.z <= 0.0f) {
        error = fmt::format("{}: field \"size\" must be longer than 0 m along every axis, not "
                            "[{}, {}, {}]",
                            file.sourceName(), box.size.x, box.size.y, box.size.z);
        return false;
    }
    return true;
}

// For boxes that are single fields of the layout. The box keeps the name it has by default in
// LevelLayout, such as "BossRoom", and BuildLevel later uses that as the object's name.
bool ReadNamedBox(const DataFile& parent, const char* field, LevelBox& box, std::string& error) {
    const auto file = parent.ReadObject(field, error);
    return file && ReadBox(*file, box, error);
}

bool ReadDeadly(const DataFile& file, DeadlyVolume& out, std::string& error) {
    std::string kind;
    if (!file.ReadString("name", out.name, error) || !file.ReadString("kind", kind, error) ||
        !file.ReadVec3("center", out.center, error) ||
        !file.ReadFloat("radius", LevelLayout::MIN_DEADLY_RADIUS, LevelLayout::MAX_DEADLY_RADIUS,
                        out.radius, error)) {
        return false;
    }
    // The match is exact, so "Lava" is refused like any unknown word. A new kind needs a branch
    // here, its name in the message and a look in AddHazardLook.
    if (kind == "lava") {
        out.kind = HazardKind::LAVA;
    } else if (kind == "gas") {
        out.kind = HazardKind::GAS;
    } else {
        error = fmt::format("{}: field \"kind\" must be \"lava\" or \"gas\", not \"{}\"",
                            file.sourceName(), kind);
        return false;
    }
    return true;
}

// The walls, the teleport volume and the pockets and spaces in the mine, checked against
// each other: a level whose pieces cannot work together is refused at the start.
bool ReadLevelContent(const DataFile& file, LevelLayout& layout, std::string& error) {
    if (!file.ReadVec3("play_area_min", layout.playAreaMin, error) ||
        !file.ReadVec3("play_area_max", layout.playAreaMax, error) ||
        !file.ReadFloat("wall_thickness", LevelLayout::MIN_WALL_THICKNESS, 50.0f,
                        layout.wallThickness, error)) {
        return false;
    }
    const engine::Vec3 min = layout.playAreaMin;
    const engine::Vec3 max = layout.playAreaMax;
    // Equal corners are refused too, as the walls built from them would have no length along that
    // axis. The checks below rely on min lying under max.
    if (min.x >= max.x || min.y >= max.y || min.z >= max.z) {
        error = fmt::format("{}: field \"play_area_max\" must lie above \"play_area_min\" on "
                            "every axis",
                            file.sourceName());
        return false;
    }

    if (!ReadNamedBox(file, "teleport_volume", layout.teleportVolume, error)) {
        return false;
    }
    const LevelBox& tp = layout.teleportVolume;
    // Touching edges are enough. By default the volume spans x from 20 - 65 = -45 to 85, which
    // covers the play area's -39.5 to 79.5, so a body falling anywhere inside the walls lands in
    // it.
    if (tp.min().x > min.x || tp.min().z > min.z || tp.max().x < max.x || tp.max().z < max.z) {
        error = fmt::format("{}: field \"teleport_volume\" must cover the play area in x and z "
                            "(from {} to {} and {} to {})",
                            file.sourceName(), min.x, max.x, min.z, max.z);
        return false;
    }
    // The volume's top may reach no higher than the middle of the play area's height. For the
    // default heights of -212 to 32 that limit is -212 + 0.5 * 244 = -90, and the default volume's
    // top, at -216, is well below it.
    if (tp.max().y > min.y + 0.5f * (max.y - min.y)) {
        error = fmt::format("{}: field \"teleport_volume\" must lie low, under the world",
                            file.sourceName());
        return false;
    }

    std::vector<DataFile> items;
    if (!file.ReadObjectList("deadly_volumes", items, error)) {
        return false;
    }
    // One default entry per item is made first, so that each can be filled in place and keeps the
    // file's order, which LevelParts::deadlyVolumes follows.
    layout.deadlyVolumes.assign(items.size(), DeadlyVolume{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!ReadDeadly(items[i], layout.deadlyVolumes[i], error)) {
            return false;
        }
        // Only the centre is tested, so a pocket near the border may reach past it by up to its
        // radius.
        if (!Inside(layout.deadlyVolumes[i].center, min, max)) {
            error = fmt::format("{}: field \"center\" lies outside the play area",
                                items[i].sourceName());
            return false;
        }
    }

    if (!file.ReadObjectList("caves", items, error)) {
        return false;
    }
    layout.caves.assign(items.size(), LevelBox{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].ReadString("name", layout.caves[i].name, error) ||
            !ReadBox(items[i], layout.caves[i], error)) {
            return false;
        }
    }
    if (!ReadNamedBox(file, "boss_room", layout.bossRoom, error) ||
        !ReadNamedBox(file, "end_chest", layout.endChest, error)) {
        return false;
    }
    // Both names are the defaults from LevelLayout, so the message reads, for example, "the
    // BossRoom lies outside the play area".
    for (const LevelBox* box : {&layout.bossRoom, &layout.endChest}) {
        if (!Inside(box->center, min, max)) {
            error =
                fmt::format("{}: the {} lies outside the play area", file.sourceName(), box->name);
            return false;
        }
    }
    return true;
}

} // namespace

// ReadLevelContent comes last in the chain and runs only if every single field before it was read.
std::optional<LevelLayout> LevelLayout::Read(const DataFile& file, std::string& error) {
    LevelLayout layout;
    if (!file.ReadVec3("initial_dig_position", layout.initialDigPosition, error) ||
        !file.ReadVec3("first_dig_marker", layout.firstDigMarker, error) ||
        !file.ReadVec3("respawn_point", layout.respawnPoint, error) ||
        !file.ReadVec3("player_start", layout.playerStart, error) ||
        !file.ReadVec3("sell_table", layout.sellTable, error) ||
        !file.ReadVec3("tool_table", layout.toolTable, error) ||
        !file.ReadVec3("upgrade_table", layout.upgradeTable, error) ||
        !file.ReadFloat("table_yaw_degrees", -360.0f, 360.0f, layout.tableYawDegrees, error) ||
        !file.ReadVec3("shop_zone_size", layout.shopZoneSize, error) ||
        !ReadLevelContent(file, layout, error)) {
        return std::nullopt;
    }
    // This has to wait until ReadLevelContent has filled the play area; before that it would test
    // against the default bounds.
    if (!Inside(layout.respawnPoint, layout.playAreaMin, layout.playAreaMax)) {
        error = fmt::format("{}: field \"respawn_point\" lies outside the play area",
                            file.sourceName());
        return std::nullopt;
    }
    return layout;
}

std::optional<LevelLayout> LevelLayout::Load(const std::filesystem::path& dataDir,
                                             std::string& error) {
    // If the file cannot be opened, Read is not called and `error` stays as Open left it.
    const auto file = DataFile::Open(dataDir / FILE, error);
    return file ? Read(*file, error) : std::nullopt;
}

} // namespace game
