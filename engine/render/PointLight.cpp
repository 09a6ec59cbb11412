/*
 * Keeps one process-wide list of the enabled point lights: OnEnable appends, OnDisable erases, and
 * all() returns that same live list by reference.
 */
#include "engine/render/PointLight.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<PointLight*>& Lights() {
    static std::vector<PointLight*> list;
    return list;
}
} // namespace

void PointLight::OnEnable() {
    Lights().push_back(this);
}

void PointLight::OnDisable() {
    std::erase(Lights(), this);
}

const std::vector<PointLight*>& PointLight::all() {
    return Lights();
}

} // namespace engine
