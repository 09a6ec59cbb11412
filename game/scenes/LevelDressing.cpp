/*
 * Turns the surface dressing's JSON into a LevelDressing, or into an error text and no value.
 * Parse and Load differ in where the text comes from; both wrap the keep-out corners in an Area
 * and end in the same Read. Read takes the sections in a fixed order and skips the rest once one
 * fails, so a half-filled result is never returned.
 */
#include "game/scenes/LevelDressing.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

#include <array>
#include <fmt/format.h>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;
using engine::data::Need;

struct Area {
    engine::Vec2 min;
    engine::Vec2 max;
    // Vec2's y is world z here. The comparisons are strict, so a prop exactly on the box's edge
    // counts as outside and is accepted.
    [[nodiscard]] bool Holds(engine::Vec2 p) const {
        return p.x > min.x && p.y > min.y && p.x < max.x && p.y < max.y;
    }
};

bool ReadProps(DataObject& root, const char* field, PropKind kind, const Area& keepOut,
               LevelDressing& out) {
    return root.Objects(field, [&](DataObject& o, std::size_t) {
        PropPlacement p;
        p.kind = kind;
        if (!o.Vec2("at", p.at, {-1000.0f, 1000.0f}) || !o.Float("size", p.size, {0.1f, 5.0f}) ||
            !o.Float("turn", p.turn, {-360.0f, 360.0f}, Need::OPTIONAL) || !o.Finish()) {
            return false;
        }
        // Tests the standing point alone, whatever the prop's size.
        if (keepOut.Holds(p.at)) {
            return o.Fail("at", fmt::format("expected a place outside the diggable box, got "
                                            "[{}, {}]",
                                            p.at.x, p.at.y));
        }
        out.props.push_back(p);
        return true;
    });
}

std::optional<LevelDressing> Read(DataReader& r, const Json& doc, const Area& keepOut,
                                  std::string& error) {
    LevelDressing d;
    DataObject root(r, doc);
    // The three lists append to one vector, so trees come first, then rocks, then bushes.
    bool ok = ReadProps(root, "trees", PropKind::TREE, keepOut, d) &&
              ReadProps(root, "rocks", PropKind::ROCK, keepOut, d) &&
              ReadProps(root, "bushes", PropKind::BUSH, keepOut, d) &&
              root.Objects("fences", [&](DataObject& o, std::size_t) {
                  FenceLine f;
                  if (!o.Vec2("from", f.from) || !o.Vec2("to", f.to) || !o.Finish()) {
                      return false;
                  }
                  // A fence from [2, 3] to [2.3, 3] is 0.3 m long and refused; equal ends would
                  // leave it no direction to run in.
                  if (glm::length(f.to - f.from) < 0.5f) {
                      return o.Fail("to", "expected an end at least 0.5 m from the start");
                  }
                  d.fences.push_back(f);
                  return true;
              });
    if (ok) {
        DataObject path = root.Child("path");
        ok = path.ok() && path.Float("stone_spacing", d.pathStoneSpacing, {0.3f, 10.0f}) &&
             path.Float("stone_size", d.pathStoneSize, {0.1f, 3.0f});
        // Null means that an earlier path field failed or the array itself was refused; both count
        // as failure below.
        const Json* corners = ok ? path.Array("corners", 2) : nullptr;
        if (corners != nullptr) {
            for (std::size_t i = 0; i < corners->size() && ok; ++i) {
                engine::Vec2 c{0.0f};
                // Corners are bare arrays, not objects, so the reader takes them directly, with
                // the index added to the path so that a message can name the corner.
                ok = r.Vec2((*corners)[i], fmt::format("{}[{}]", path.Path("corners"), i), c,
                            {-1000.0f, 1000.0f});
                // A corner that failed is pushed too, but the loop then ends and d is dropped.
                d.path.push_back(c);
            }
        }
        ok = ok && corners != nullptr && path.Finish();
    }
    if (ok) {
        DataObject glow = root.Child("player_glow");
        ok = glow.ok() && glow.Color("color", d.playerGlow.color, {0.0f, 4.0f}, true) &&
             glow.Float("intensity", d.playerGlow.intensity, {0.0f, 10.0f}) &&
             glow.Float("range", d.playerGlow.range, {0.5f, 30.0f}) &&
             glow.Float("lift", d.playerGlow.lift, {-2.0f, 2.0f}) &&
             glow.Float("full_depth", d.playerGlow.fullDepth, {0.1f, 200.0f}) && glow.Finish();
    }
    ok = ok && root.Finish();
    if (!ok || !r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return d;
}

} // namespace

std::optional<LevelDressing> LevelDressing::Parse(std::string_view text, const std::string& source,
                                                  engine::Vec2 keepOutMin, engine::Vec2 keepOutMax,
                                                  std::string& error) {
    const Area keepOut{keepOutMin, keepOutMax};
    // The callback's parameters have no place for the keep-out box, so the lambda carries it in.
    return engine::data::ParseOptional<LevelDressing>(
        text, source, error,
        [&](DataReader& r, const Json& doc, std::string& e) { return Read(r, doc, keepOut, e); });
}

std::optional<LevelDressing> LevelDressing::Load(const std::filesystem::path& dataDir,
                                                 engine::Vec2 keepOutMin, engine::Vec2 keepOutMax,
                                                 std::string& error) {
    const Area keepOut{keepOutMin, keepOutMax};
    return engine::data::LoadOptional<LevelDressing>(
        dataDir / FILE, error,
        [&](DataReader& r, const Json& doc, std::string& e) { return Read(r, doc, keepOut, e); });
}

} // namespace game
