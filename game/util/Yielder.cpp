/*
 * Keeps one wait object per duration, each in its own heap allocation, so references handed out
 * earlier stay valid while the map grows.
 */
#include "game/util/Yielder.h"

namespace game {

std::map<float, std::unique_ptr<engine::Wait::Seconds>>& Yielder::timeInterval() {
    static std::map<float, std::unique_ptr<engine::Wait::Seconds>> cache;
    return cache;
}

const engine::Wait::Seconds& Yielder::Get(float time) {
    auto& cache = timeInterval();
    auto it = cache.find(time);
    if (it == cache.end()) {
        it = cache.emplace(time, std::make_unique<engine::Wait::Seconds>(time)).first;
    }
    return *it->second;
}

} // namespace game
