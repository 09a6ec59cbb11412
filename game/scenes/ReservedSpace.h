#pragma once
// A box of the level kept free of pockets, named for what it is kept for (a cave, the boss
// room, the end chest): the object stands at the box's centre and says how large the box is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ReservedSpace : public engine::Component {
public:
    explicit ReservedSpace(const engine::Vec3& size) : m_size(size) {}

    engine::Vec3 m_size; // full edge lengths, metres, axis-aligned
};

} // namespace game
