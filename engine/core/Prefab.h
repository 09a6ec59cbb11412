#pragma once
// A template for objects made at run time (pooled ores, lamps, bombs). There is no asset
// pipeline: a prefab is a named function that adds the components to a fresh object.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
};

} // namespace engine
