/*
 * Turns the designer file's JSON into a RareFindsDesign. Parse and Load differ only in where the
 * text comes from: both hand the document to the same Read, which checks values as it reads them
 * and passes the three band lists to ReadBands. Names inside the bands only have to be non-empty
 * here; whether they resolve is for RareMapBuilder::Check to decide. FindCoin and FindChest also
 * serve the reading itself, to refuse duplicate ids.
 */
#include "game/finds/RareFindsDesign.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

#include <fmt/format.h>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::FloatRange;
using engine::data::IntRange;
using engine::data::Json;
using engine::data::Need;
using engine::data::Text;

// `out` must start empty: the depth check takes out.back() for the preceding band of this same
// list.
bool ReadBands(DataObject& root, const char* key, std::vector<RareBand>& out) {
    return root.Objects(
        key,
        [&out](DataObject& b, std::size_t i) {
            RareBand band;
            if (!b.Int("depth", band.depth, IntRange{-100000, 0})) {
                return false;
            }
            // Depths are zero or negative, so deeper means smaller: after a band at -12, one at
            // -24 passes while -12 or -5 is refused. The test i > 0 keeps back() off an empty
            // vector for the first band.
            if (i > 0 && band.depth >= out.back().depth) {
                return b.Fail("depth", "expected a band deeper than the one before it");
            }
            const bool ok = b.Objects(
                "rareRatio",
                [&band](DataObject& e, std::size_t) {
                    RareBandEntry entry;
                    if (!e.String("type", entry.type, Text::NON_EMPTY) ||
                        !e.Int("ratio", entry.ratio, IntRange{1, 1000})) {
                        return false;
                    }
                    band.rareRatio.push_back(std::move(entry));
                    return e.Finish();
                },
                1);
            if (!ok) {
                return false;
            }
            out.push_back(std::move(band));
            return b.Finish();
        },
        1);
}

std::optional<RareFindsDesign> Read(DataReader& reader, const Json& doc, std::string& error) {
    RareFindsDesign d;
    DataObject root(reader, doc);
    // Evaluated left to right, so the first failure leaves the remaining fields unread, and the
    // half-filled design is discarded below.
    const bool ok =
        root.UInt64("seed", d.seed) &&
        root.Float("startingHeight", d.floors.startingHeight, FloatRange{0.0f, 1000.0f}) &&
        root.Float("floorHeight", d.floors.floorHeight, FloatRange{0.5f, 1000.0f}) &&
        root.Int("floorAmount", d.floors.floorAmount, IntRange{1, 1000}) &&
        root.Float("currentHeight", d.floors.currentHeight, FloatRange{-1000.0f, 0.0f}) &&
        root.Int("shovelAmount", d.shovelAmount, IntRange{0, 1000}) &&
        root.Int("coinAmount", d.coinAmount, IntRange{0, 1000}) &&
        root.Int("chestAmount", d.chestAmount, IntRange{0, 1000}) &&
        root.Objects(
            "coins",
            [&d](DataObject& c, std::size_t) {
                RareCoinKind kind;
                if (!c.String("id", kind.id, Text::NON_EMPTY) ||
                    !c.Int("value", kind.value, IntRange{1, 1000000})) {
                    return false;
                }
                // Searched before the push, or the kind would find itself. It sees just the kinds
                // read so far, which is enough: of two equal ids the second is refused.
                if (d.FindCoin(kind.id) != nullptr) {
                    return c.Fail("id", "expected an id no other coin bag has");
                }
                d.coins.push_back(std::move(kind));
                return c.Finish();
            },
            1) &&
        root.Objects(
            "chests",
            [&d](DataObject& c, std::size_t) {
                RareChestKind kind;
                if (!c.String("id", kind.id, Text::NON_EMPTY) ||
                    !c.Int("money", kind.money, IntRange{0, 1000000}) ||
                    !c.Int("lamps", kind.lamps, IntRange{0, 100}) ||
                    !c.Int("dynamite", kind.dynamite, IntRange{0, 100})) {
                    return false;
                }
                // Chest ids are compared with other chests only, so a chest may share its id with
                // a coin bag.
                if (d.FindChest(kind.id) != nullptr) {
                    return c.Fail("id", "expected an id no other chest has");
                }
                d.chests.push_back(std::move(kind));
                return c.Finish();
            },
            1) &&
        ReadBands(root, "shovelBands", d.shovelBands) &&
        ReadBands(root, "coinBands", d.coinBands) && ReadBands(root, "chestBands", d.chestBands) &&
        root.Finish();
    if (!ok) {
        error = reader.error();
        return std::nullopt;
    }
    return d;
}

} // namespace

// The result points into `coins`, so it must not be kept across a change to that vector or beyond
// the design's life. Null means no such id.
const RareCoinKind* RareFindsDesign::FindCoin(std::string_view id) const {
    for (const RareCoinKind& c : coins) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

const RareChestKind* RareFindsDesign::FindChest(std::string_view id) const {
    for (const RareChestKind& c : chests) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

std::optional<RareFindsDesign> RareFindsDesign::Parse(std::string_view text,
                                                      std::string_view source, std::string& error) {
    return engine::data::ParseOptional<RareFindsDesign>(text, source, error, Read);
}

std::optional<RareFindsDesign> RareFindsDesign::Load(const std::filesystem::path& path,
                                                     std::string& error) {
    return engine::data::LoadOptional<RareFindsDesign>(path, error, Read);
}

} // namespace game
