#pragma once
// The designer's values of the moles and the boss room (data/level/moles.json): how a mole
// moves, sees and bites, where each one lives, and how the boss room and its entrance are
// made inside the layout's reserved space.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PhysicsLayers;
}

namespace game {

struct MoleSettings {
    float m_defaultSpeed = 1.2f;      // metres per second while wandering
    float m_chaseSpeed = 3.0f;        // metres per second while chasing
    float m_randomRadius = 2.5f;      // metres; applied squared (wander reaches its square)
    float m_randomDesInterval = 4.0f; // seconds of game time between wander destinations
    float m_multiplier = 0.6f;        // walk-cycle speed per metre per second of agent speed
    float m_acceleration = 10.0f;     // metres per second squared
    float m_detectionRadius = 6.0f;   // metres: the volume a body must enter to be seen
    float m_damageRadius = 0.7f;      // metres: the deadly touch volume
    float m_sightHeight = 0.35f;      // metres above the floor the sight ray starts
    float m_agentRadius = 0.35f;      // metres
    float m_agentHeight = 0.8f;       // metres
    float m_wakeInterval = 1.0f;      // seconds between a buried mole's looks for floor
    engine::Vec3 m_wakeReach{2.0f, 3.0f, 2.0f}; // metres: half box a buried mole finds floor in
    std::vector<std::string> m_blockingLayers{"Ground", "Blocking"}; // what hides a body
    engine::LayerMask m_blockingLayer = engine::LayerMask::None();   // the same, as read
};

struct MolePlacement {
    std::string name;
    engine::Vec3 position{0.0f}; // metres: where it lies buried until a tunnel reaches it
    unsigned seed = 1;           // of its wander
};

struct BossRoomSettings {
    // The entrance volume, from the room's centre (metres) and its full size.
    engine::Vec3 m_entranceOffset{7.0f, -2.0f, 0.0f};
    engine::Vec3 m_entranceSize{3.0f, 3.0f, 4.0f};
    int m_textureIndex = 6;                             // of the chamber's walls
    engine::Color m_lightColor{1.0f, 0.3f, 0.2f, 1.0f}; // linear
    float m_lightIntensity = 3.0f;
    float m_lightRange = 12.0f;                           // metres
    engine::Color m_crystalColor{0.6f, 0.2f, 1.0f, 1.0f}; // linear emission of its crystals
};

struct MoleTuning {
    MoleSettings mole;
    std::vector<MolePlacement> moles;
    BossRoomSettings bossRoom;

    static constexpr const char* FILE = "level/moles.json"; // under the data folder

    // Layer names are looked up in `layers`. `source` names the document in messages.
    [[nodiscard]] static std::optional<MoleTuning> Parse(std::string_view text,
                                                         const std::string& source,
                                                         const engine::PhysicsLayers& layers,
                                                         std::string& error);
    [[nodiscard]] static std::optional<MoleTuning> Load(const std::filesystem::path& dataDir,
                                                        const engine::PhysicsLayers& layers,
                                                        std::string& error);
};

} // namespace game
