/*
 * Keeps the enabled veins in one shared list, in the order they were enabled: OnEnable appends a
 * vein, OnDisable takes it out.
 */
#include "engine/render/TerrainVein.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<TerrainVein*>& Veins() {
    static std::vector<TerrainVein*> list;
    return list;
}
} // namespace

void TerrainVein::OnEnable() {
    Veins().push_back(this);
}

void TerrainVein::OnDisable() {
    std::erase(Veins(), this);
}

const std::vector<TerrainVein*>& TerrainVein::all() {
    return Veins();
}

} // namespace engine
