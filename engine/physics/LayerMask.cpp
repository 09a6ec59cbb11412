/*
 * Translates between layer names and bits through the active layer table, with GetMask looking up
 * each name by NameToLayer and ORing the results together.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsLayers.h"

#include <cstdio>
#include <set>
#include <string>

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    return PhysicsLayers::Active().Find(name);
}

std::string_view LayerMask::LayerToName(int layer) {
    return PhysicsLayers::Active().Name(layer);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            mask = mask | Of(layer);
            continue;
        }
        // Lives for the whole process, so a mask rebuilt every frame with the same bad name prints
        // one line.
        static std::set<std::string, std::less<>> reported;
        if (reported.find(name) == reported.end()) {
            reported.emplace(name);
            std::fprintf(stderr, "physics: LayerMask::GetMask: no layer is named \"%.*s\"\n",
                         static_cast<int>(name.size()), name.data());
        }
    }
    return mask;
}

} // namespace engine
