/*
 * Reads the moles' and boss room's tuning from JSON into one structure, given as text or as a file
 * in the data directory. Both entry points pass through the same reading function, which takes the
 * mole settings, the boss room and then the list of placed moles. The reader remembers a failure,
 * and each later section is skipped once it has one. The caller receives either a complete tuning
 * or an error text, not a half-filled result.
 */
#include "game/mole/MoleTuning.h"

#include "engine/data/DataDocument.h"
#include "engine/data/DataObject.h"
#include "engine/physics/PhysicsLayers.h"

namespace game {

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::IntRange;
using engine::data::Json;
using engine::data::Text;

// The checks are chained, so reading stops at the first bad value and leaves the settings partly
// filled; Read then discards them. The two intervals have lower bounds above zero, which keeps the
// wander routine and the wake search from running without a pause.
bool ReadMole(DataObject& g, const engine::PhysicsLayers& layers, MoleSettings& s) {
    if (!(g.Float("defaultSpeed", s.m_defaultSpeed, {0.0f, 20.0f}) &&
          g.Float("chaseSpeed", s.m_chaseSpeed, {0.0f, 20.0f}) &&
          g.Float("randomRadius", s.m_randomRadius, {0.0f, 10.0f}) &&
          g.Float("randomDesInterval", s.m_randomDesInterval, {0.05f, 600.0f}) &&
          g.Float("multiplier", s.m_multiplier, {0.0f, 10.0f}) &&
          g.Float("acceleration", s.m_acceleration, {0.1f, 100.0f}) &&
          g.Float("detectionRadius", s.m_detectionRadius, {0.1f, 50.0f}) &&
          g.Float("damageRadius", s.m_damageRadius, {0.05f, 5.0f}) &&
          g.Float("sightHeight", s.m_sightHeight, {0.0f, 2.0f}) &&
          g.Float("agentRadius", s.m_agentRadius, {0.05f, 0.6f}) &&
          g.Float("agentHeight", s.m_agentHeight, {0.1f, 3.0f}) &&
          g.Float("wakeInterval", s.m_wakeInterval, {0.05f, 60.0f}) &&
          g.Vec3("wakeReach", s.m_wakeReach, {0.1f, 20.0f}) &&
          g.Strings("blockingLayers", s.m_blockingLayers))) {
        return false;
    }
    // Rebuilt from the names, so a mask set earlier does not linger. An empty list leaves it at
    // none, and then nothing blocks a mole's sight.
    s.m_blockingLayer = engine::LayerMask::None();
    for (const std::string& name : s.m_blockingLayers) {
        const int layer = layers.Find(name);
        // A misspelt name fails the load here; skipping it would let moles see through that layer
        // unnoticed.
        if (layer < 0) {
            return g.Fail("blockingLayers",
                          "expected names of physics layers (" + name + " is none)");
        }
        s.m_blockingLayer = s.m_blockingLayer | engine::LayerMask::Of(layer);
    }
    return g.Finish();
}

bool ReadBoss(DataObject& g, BossRoomSettings& s) {
    // The offset may be negative because it is measured from a point, while the size must be at
    // least 0.5 along each axis.
    return g.Vec3("entranceOffset", s.m_entranceOffset, {-50.0f, 50.0f}) &&
           g.Vec3("entranceSize", s.m_entranceSize, {0.5f, 20.0f}) &&
           g.Int("textureIndex", s.m_textureIndex, IntRange{0, 7}) &&
           g.HexColor("lightColor", s.m_lightColor) &&
           g.Float("lightIntensity", s.m_lightIntensity, {0.0f, 20.0f}) &&
           g.Float("lightRange", s.m_lightRange, {0.5f, 60.0f}) &&
           g.HexColor("crystalColor", s.m_crystalColor) && g.Finish();
}

std::optional<MoleTuning> Read(DataReader& r, const Json& doc, const engine::PhysicsLayers& layers,
                               std::string& error) {
    MoleTuning tuning;
    DataObject root(r, doc);
    if (DataObject mole = root.Child("mole"); mole.ok()) {
        // The answer can be dropped, as the reader itself holds the failure and is asked before
        // the next section.
        ReadMole(mole, layers, tuning.mole);
    }
    if (r.ok()) {
        if (DataObject boss = root.Child("bossRoom"); boss.ok()) {
            ReadBoss(boss, tuning.bossRoom);
        }
    }
    if (r.ok()) {
        root.Objects("moles", [&](DataObject& item, std::size_t index) {
            MolePlacement placement;
            // The seed preset for a mole is its place in the list counted from 1, so the third
            // mole has 3 and neighbours do not wander in step. The upper limit, 1073741824, fits
            // an int, and with no negatives allowed the cast below keeps the value.
            int seed = static_cast<int>(index) + 1;
            if (!item.String("name", placement.name, Text::NON_EMPTY) ||
                !item.Vec3("position", placement.position) ||
                !item.Int("seed", seed, IntRange{0, 1 << 30}) || !item.Finish()) {
                return false;
            }
            placement.seed = static_cast<unsigned>(seed);
            tuning.moles.push_back(std::move(placement));
            return true;
        });
    }
    if (r.ok()) {
        root.Finish();
    }
    // Covers the failures of all sections above in one place.
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return tuning;
}

} // namespace

std::optional<MoleTuning> MoleTuning::Parse(std::string_view text, const std::string& source,
                                            const engine::PhysicsLayers& layers,
                                            std::string& error) {
    // The layers are captured by reference, which is enough because the callback finishes before
    // this call returns its result.
    return engine::data::ParseOptional<MoleTuning>(
        text, source, error, [&layers](DataReader& r, const Json& doc, std::string& e) {
            return Read(r, doc, layers, e);
        });
}

std::optional<MoleTuning> MoleTuning::Load(const std::filesystem::path& dataDir,
                                           const engine::PhysicsLayers& layers,
                                           std::string& error) {
    return engine::data::LoadOptional<MoleTuning>(
        dataDir / FILE, error, [&layers](DataReader& r, const Json& doc, std::string& e) {
            return Read(r, doc, layers, e);
        });
}

} // namespace game
