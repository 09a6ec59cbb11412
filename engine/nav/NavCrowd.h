#pragma once
// Agents that walk the navigation mesh towards a destination at a set speed, steering round
// each other: Detour's crowd, whose agents keep their corridors valid as tiles are rebuilt
// under them (an agent whose polygon vanished is put back on the nearest mesh and replans).
// Every buffer is sized at creation, so Update allocates nothing.
//
// Main thread only. Destroy the crowd before its mesh.

#include "engine/nav/NavTypes.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine::nav {

class NavMesh;

struct NavCrowdSettings {
    int m_maxAgents = 32;
    float m_maxAgentRadius = 0.6f;      // metres; no agent may be wider
    NavAreaMask m_areaMask = ALL_AREAS; // areas the agents walk on
    // Box a destination (and a new agent's position) is looked for in, metres.
    glm::vec3 m_searchHalfExtents{2.0f, 4.0f, 2.0f};
};

struct NavAgentSettings {
    float m_radius = 0.4f;        // metres
    float m_height = 1.0f;        // metres
    float m_speed = 3.5f;         // metres per second, top walking speed
    float m_acceleration = 20.0f; // metres per second squared
    bool m_avoidOthers = true;    // steer round the crowd's other agents
};

// A stale id (its agent removed) is refused by every call, even if its slot was reused.
struct NavAgentId {
    std::uint32_t m_slot = 0xffffffffu;
    std::uint32_t m_generation = 0;
    [[nodiscard]] bool Valid() const { return m_slot != 0xffffffffu; }
};

class NavCrowd;

struct NavCrowdCreateResult {
    std::unique_ptr<NavCrowd> m_crowd; // null when refused
    std::string m_error;
};

class NavCrowd {
public:
    [[nodiscard]] static NavCrowdCreateResult Create(NavMesh& mesh,
                                                     const NavCrowdSettings& settings);
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;
    ~NavCrowd();

    // Puts an agent on the mesh point nearest `position`. An invalid id when the crowd is full
    // or there is no mesh near.
    [[nodiscard]] NavAgentId AddAgent(glm::vec3 position, const NavAgentSettings& settings);
    bool RemoveAgent(NavAgentId agent);
    [[nodiscard]] bool IsAlive(NavAgentId agent) const;

    // Walks to the mesh point nearest `target`. False when there is no mesh near it.
    bool SetDestination(NavAgentId agent, glm::vec3 target);
    // Stops where it stands.
    bool Stop(NavAgentId agent);
    bool SetSpeed(NavAgentId agent, float metresPerSecond);
    [[nodiscard]] float Speed(NavAgentId agent) const; // the set top speed, 0 for a stale id
    // Current position on the mesh and velocity (zero for a stale id).
    [[nodiscard]] glm::vec3 Position(NavAgentId agent) const;
    [[nodiscard]] glm::vec3 Velocity(NavAgentId agent) const;
    // Distance left to the destination along the straight line, metres (0 when idle).
    [[nodiscard]] float DistanceToDestination(NavAgentId agent) const;
    // Once per frame (or fixed step): steers and moves every agent.
    void Update(float deltaSeconds);

    [[nodiscard]] int agentCount() const;

    struct Impl;

private:
    explicit NavCrowd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::nav
