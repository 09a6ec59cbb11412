/*
 * Walks agents over a NavMesh with Detour's crowd, handing callers ids made of a slot and a
 * generation instead of bare indices. Calls that take an id resolve it through Index first, so a
 * stale one yields false or zeros and never reaches Detour. Start positions and destinations are
 * snapped to the mesh by Nearest, with the same filter the agents walk by. A destination is
 * recorded at once but acted on in Update, which plans, steers and moves.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/NavMeshImpl.h"

#include <DetourCrowd.h>
#include <glm/geometric.hpp>
#include <vector>

namespace engine::nav {

struct NavCrowd::Impl {
    NavMesh::Impl* m_mesh = nullptr;
    NavCrowdSettings m_settings;
    dtCrowd* m_crowd = nullptr;
    std::vector<std::uint32_t> m_generations; // per slot; bumped when an agent leaves
    int m_count = 0;

    ~Impl() { dtFreeCrowd(m_crowd); }

    // Returns the slot as Detour's index, or -1. An id taken from slot 3 at generation 1 stops
    // matching once RemoveAgent raises that slot to 2, even when another agent moves into slot 3.
    [[nodiscard]] int Index(NavAgentId agent) const {
        if (!agent.Valid() || agent.m_slot >= m_generations.size() ||
            m_generations[agent.m_slot] != agent.m_generation) {
            return -1;
        }
        const int index = static_cast<int>(agent.m_slot);
        return m_crowd->getAgent(index)->active ? index : -1;
    }

    // The mesh point nearest `at` inside the crowd's search box, on the crowd's areas.
    bool Nearest(glm::vec3 at, dtPolyRef& ref, float* point) const {
        const dtQueryFilter* filter = m_crowd->getFilter(0);
        ref = 0;
        const dtStatus status = m_mesh->m_query->findNearestPoly(
            &at.x, &m_settings.m_searchHalfExtents.x, filter, &ref, point);
        // Detour reports success with a zero ref when nothing lies in the box, so the status alone
        // does not prove a hit.
        return dtStatusSucceed(status) && ref != 0;
    }

    static dtCrowdAgentParams Params(const NavAgentSettings& s) {
        dtCrowdAgentParams p{};
        p.radius = s.m_radius;
        p.height = s.m_height;
        p.maxAcceleration = s.m_acceleration;
        p.maxSpeed = s.m_speed;
        // Ranges grow with the agent: at a radius of 0.4 m it looks for neighbours and walls
        // within 4.8 m and shortens its path over up to 12 m.
        p.collisionQueryRange = s.m_radius * 12.0f;
        p.pathOptimizationRange = s.m_radius * 30.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (s.m_avoidOthers) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        }
        p.separationWeight = 2.0f;
        p.obstacleAvoidanceType = 0;
        // Filter 0 is the one Create fills from m_areaMask and Nearest searches with; another
        // index would let agents walk by a different mask.
        p.queryFilterType = 0;
        return p;
    }
};

NavCrowdCreateResult NavCrowd::Create(NavMesh& mesh, const NavCrowdSettings& settings) {
    NavCrowdCreateResult result;
    // The negated comparison also refuses a NaN radius.
    if (settings.m_maxAgents <= 0 || !(settings.m_maxAgentRadius > 0.0f)) {
        result.m_error = "m_maxAgents and m_maxAgentRadius must be positive";
        return result;
    }
    auto impl = std::make_unique<Impl>();
    impl->m_mesh = mesh._impl.get();
    impl->m_settings = settings;
    impl->m_crowd = dtAllocCrowd();
    if (impl->m_crowd == nullptr ||
        !impl->m_crowd->init(settings.m_maxAgents, settings.m_maxAgentRadius,
                             impl->m_mesh->m_mesh)) {
        result.m_error = "Detour refused the crowd";
        return result;
    }
    dtQueryFilter* filter = impl->m_crowd->getEditableFilter(0);
    filter->setIncludeFlags(settings.m_areaMask);
    filter->setExcludeFlags(0);
    // Generations start at 1, so an id still holding the default generation 0 matches no slot.
    impl->m_generations.assign(static_cast<std::size_t>(settings.m_maxAgents), 1u);
    result.m_crowd.reset(new NavCrowd(std::move(impl)));
    return result;
}

NavCrowd::NavCrowd(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::AddAgent(glm::vec3 position, const NavAgentSettings& settings) {
    dtPolyRef ref = 0;
    float point[3];
    if (settings.m_radius > _impl->m_settings.m_maxAgentRadius ||
        !_impl->Nearest(position, ref, point)) {
        return {};
    }
    const dtCrowdAgentParams params = Impl::Params(settings);
    const int index = _impl->m_crowd->addAgent(point, &params);
    if (index < 0) {
        return {};
    }
    ++_impl->m_count;
    const auto slot = static_cast<std::uint32_t>(index);
    return NavAgentId{slot, _impl->m_generations[slot]};
}

bool NavCrowd::RemoveAgent(NavAgentId agent) {
    const int index = _impl->Index(agent);
    // A second removal with the same id stops here, so the generation and the count change once
    // per agent.
    if (index < 0) {
        return false;
    }
    _impl->m_crowd->removeAgent(index);
    ++_impl->m_generations[agent.m_slot];
    --_impl->m_count;
    return true;
}

bool NavCrowd::IsAlive(NavAgentId agent) const {
    return _impl->Index(agent) >= 0;
}

bool NavCrowd::SetDestination(NavAgentId agent, glm::vec3 target) {
    const int index = _impl->Index(agent);
    dtPolyRef ref = 0;
    float point[3];
    if (index < 0 || !_impl->Nearest(target, ref, point)) {
        return false;
    }
    // This records a request; the path is planned in later Update calls, so true does not promise
    // that the target can be reached.
    return _impl->m_crowd->requestMoveTarget(index, ref, point);
}

bool NavCrowd::Stop(NavAgentId agent) {
    const int index = _impl->Index(agent);
    return index >= 0 && _impl->m_crowd->resetMoveTarget(index);
}

bool NavCrowd::SetSpeed(NavAgentId agent, float metresPerSecond) {
    const int index = _impl->Index(agent);
    // Zero is accepted and halts the agent with its destination kept; negative speeds and NaN are
    // refused.
    if (index < 0 || !(metresPerSecond >= 0.0f)) {
        return false;
    }
    dtCrowdAgentParams params = _impl->m_crowd->getAgent(index)->params;
    params.maxSpeed = metresPerSecond;
    _impl->m_crowd->updateAgentParameters(index, &params);
    return true;
}

float NavCrowd::Speed(NavAgentId agent) const {
    const int index = _impl->Index(agent);
    return index < 0 ? 0.0f : _impl->m_crowd->getAgent(index)->params.maxSpeed;
}

glm::vec3 NavCrowd::Position(NavAgentId agent) const {
    const int index = _impl->Index(agent);
    if (index < 0) {
        return glm::vec3(0.0f);
    }
    const float* p = _impl->m_crowd->getAgent(index)->npos;
    return glm::vec3(p[0], p[1], p[2]);
}

glm::vec3 NavCrowd::Velocity(NavAgentId agent) const {
    const int index = _impl->Index(agent);
    if (index < 0) {
        return glm::vec3(0.0f);
    }
    const float* v = _impl->m_crowd->getAgent(index)->vel;
    return glm::vec3(v[0], v[1], v[2]);
}

float NavCrowd::DistanceToDestination(NavAgentId agent) const {
    const int index = _impl->Index(agent);
    if (index < 0) {
        return 0.0f;
    }
    const dtCrowdAgent* a = _impl->m_crowd->getAgent(index);
    // With no target, or after planning failed, there is no distance to give, so a result of 0
    // does not prove arrival.
    if (a->targetState == DT_CROWDAGENT_TARGET_NONE ||
        a->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        return 0.0f;
    }
    return glm::distance(glm::vec3(a->npos[0], a->npos[1], a->npos[2]),
                         glm::vec3(a->targetPos[0], a->targetPos[1], a->targetPos[2]));
}

void NavCrowd::Update(float deltaSeconds) {
    // A zero, negative or NaN step is skipped, and new destinations stay waiting.
    if (deltaSeconds > 0.0f) {
        _impl->m_crowd->update(deltaSeconds, nullptr);
    }
}

int NavCrowd::agentCount() const {
    return _impl->m_count;
}

} // namespace engine::nav
