/*
 * Turns two JSON texts into one CaveData, or into nothing and a message. Load reads both files and
 * hands their text to Parse, which fills a single CaveData through ReadCaves and then ReadChests,
 * and last lets Check tie each cave to a chest by name. A failure at any stage drops the
 * half-filled data, so the caller gets a complete result or none. The error string is written only
 * on failure.
 */
#include "game/caves/CaveData.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"

#include <array>
#include <fstream>
#include <sstream>

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::EnumName;
using engine::data::IntRange;
using engine::data::Json;
using engine::data::Text;

// The size is written out by hand: a row added without raising it does not compile, while raising
// it without a row leaves a default entry in the table.
constexpr std::array<EnumName<TypeReward>, 4> REWARD_TYPES{{
    {"NONE", TypeReward::None},
    {"MONEY", TypeReward::Money},
    {"LAMP", TypeReward::Lamp},
    {"DYNAMITE", TypeReward::Dynamite},
}};

constexpr std::array<EnumName<engine::terrain::Brush>, 3> BRUSHES{{
    {"SPHERE", engine::terrain::Brush::SPHERE},
    {"HALF_SPHERE", engine::terrain::Brush::HALF_SPHERE},
    {"ROUNDED_CUBE", engine::terrain::Brush::ROUNDED_CUBE},
}};

// Reads the note and drops its text. The read is still needed, because Finish would otherwise meet
// "_why" as an unknown field.
bool Why(DataObject& g) {
    std::string note;
    return g.String("_why", note);
}

bool ReadCaves(DataReader& r, const Json& doc, CaveData& d) {
    DataObject root(r, doc);
    DataObject det = root.Child("detector");
    // The chain stops at the first field that fails, so Finish comes last and runs only once the
    // known fields have been read.
    const bool detector =
        det.ok() && Why(det) && det.Float("radius", d.detector.radius, {1.0f, 500.0f}) &&
        det.Float("stateRanges", d.detector.stateRanges, {0.1f, 100.0f}) &&
        det.Float("tierRanges", d.detector.tierRanges, {0.1f, 500.0f}) && det.Finish();
    if (!detector) {
        return false;
    }
    DataObject op = root.Child("opening");
    const bool opening = op.ok() && Why(op) &&
                         op.Float("stepSeconds", d.opening.stepSeconds, {0.0f, 10.0f}) &&
                         op.Enum<engine::terrain::Brush>("brush", BRUSHES, d.opening.brush) &&
                         op.Int("textureIndex", d.opening.textureIndex, IntRange{0, 7}) &&
                         op.Float("opacity", d.opening.opacity, {0.0f, 100.0f}) &&
                         op.Float("size", d.opening.size, {0.1f, 20.0f}) && op.Finish();
    if (!opening) {
        return false;
    }
    std::string note;
    return root.String("caves_why", note) &&
           root.Objects(
               "caves",
               [&](DataObject& c, std::size_t) {
                   CaveSpot spot;
                   if (!c.String("box", spot.box, Text::NON_EMPTY) ||
                       !c.Vec2("chestOffset", spot.chestOffset, {-50.0f, 50.0f}) ||
                       !c.Float("chestYawDegrees", spot.chestYawDegrees, {-360.0f, 360.0f}) ||
                       !c.String("rewards", spot.rewards, Text::NON_EMPTY) || !c.Finish()) {
                       return false;
                   }
                   // Reached only when the spot's own fields passed. Its reward name is not yet
                   // matched to a chest, since the chests are read later; Check does that.
                   d.caves.push_back(std::move(spot));
                   return true;
               },
               1) &&
           root.Finish();
}

bool ReadChests(DataReader& r, const Json& doc, CaveData& d) {
    DataObject root(r, doc);
    std::string note;
    return root.String("_why", note) &&
           root.Objects(
               "chests",
               [&](DataObject& c, std::size_t) {
                   ChestDataSO chest;
                   if (!c.String("name", chest.m_name, Text::NON_EMPTY)) {
                       return false;
                   }
                   const bool lines = c.Objects(
                       "rewards",
                       [&](DataObject& line, std::size_t) {
                           s_ItemReward reward;
                           if (!line.Enum<TypeReward>("type", REWARD_TYPES, reward.typeReward) ||
                               !line.Int("amount", reward.amount, IntRange{0, 1000000}) ||
                               !line.Finish()) {
                               return false;
                           }
                           chest.m_rewards.push_back(reward);
                           return true;
                       },
                       1);
                   if (!lines) {
                       return false;
                   }
                   // Tested once the whole list is read: 3 lines pass, 4 fail the document with a
                   // message on "rewards".
                   if (chest.m_rewards.size() > CaveData::MAX_REWARD_LINES) {
                       return c.Fail("rewards", "expected at most 3 lines, one per row of the "
                                                "reward popup");
                   }
                   // The chest is moved away here, so nothing below may read it. One that Finish
                   // then refuses is already in d, but the failed parse drops d whole.
                   d.chests.push_back(std::move(chest));
                   return c.Finish();
               },
               1) &&
           root.Finish();
}

// Runs after both documents are read, as it compares one with the other. A third cave naming an
// absent chest "x" gives: level/caves.json: caves[2].rewards: expected a chest name of
// assets/chests.json, got "x".
std::optional<CaveData> Check(CaveData d, std::string& error) {
    for (std::size_t i = 0; i < d.caves.size(); ++i) {
        if (d.FindChest(d.caves[i].rewards) == nullptr) {
            error = std::string(CaveData::CAVES_FILE) + ": caves[" + std::to_string(i) +
                    "].rewards: expected a chest name of " + CaveData::CHESTS_FILE + ", got \"" +
                    d.caves[i].rewards + "\"";
            return std::nullopt;
        }
    }
    return d;
}

template <typename ReadFn>
bool ParseInto(std::string_view text, std::string_view source, ReadFn read, std::string& error) {
    DataReader reader{std::string(source)};
    Json doc;
    // The last test catches an error the reader recorded although the read function returned true.
    if (!reader.Parse(text, doc) || !read(reader, doc) || !reader.ok()) {
        error = reader.error();
        return false;
    }
    return true;
}

bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": expected a readable file";
        return false;
    }
    std::ostringstream s;
    // An empty file inserts nothing and leaves the text empty; that still counts as read, and the
    // parser has to judge it.
    s << in.rdbuf();
    text = s.str();
    return true;
}

} // namespace

// Linear search in file order, so of two chests with the same name the first is found. The pointer
// leads into the chests vector and dies when that vector reallocates or is destroyed.
const ChestDataSO* CaveData::FindChest(std::string_view name) const {
    for (const ChestDataSO& c : chests) {
        if (c.m_name == name) {
            return &c;
        }
    }
    return nullptr;
}

std::optional<CaveData> CaveData::Parse(std::string_view cavesText, std::string_view chestsText,
                                        std::string& error) {
    CaveData d;
    // Both lambdas fill the same d. The chests text is not parsed if the caves text fails, so one
    // message is reported at a time.
    if (!ParseInto(
            cavesText, CAVES_FILE,
            [&](DataReader& r, const Json& doc) { return ReadCaves(r, doc, d); }, error) ||
        !ParseInto(
            chestsText, CHESTS_FILE,
            [&](DataReader& r, const Json& doc) { return ReadChests(r, doc, d); }, error)) {
        return std::nullopt;
    }
    return Check(std::move(d), error);
}

std::optional<CaveData> CaveData::Load(const std::filesystem::path& dataDir, std::string& error) {
    std::string caves;
    std::string chests;
    if (!ReadFile(dataDir / CAVES_FILE, caves, error) ||
        !ReadFile(dataDir / CHESTS_FILE, chests, error)) {
        return std::nullopt;
    }
    return Parse(caves, chests, error);
}

} // namespace game
