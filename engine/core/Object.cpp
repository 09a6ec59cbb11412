/*
 * Numbers objects from one shared atomic counter and clears the token on destruction, which
 * empties the remaining Refs.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object()
    : _instanceId(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      _token(std::make_shared<LifeToken>(LifeToken{this})) {}

Object::~Object() {
    _token->target = nullptr;
}

} // namespace engine
