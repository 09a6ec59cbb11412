/*
 * Falls back to the chest's own transform without a marker.
 */
#include "game/caves/DigPos.h"

#include "engine/core/Transform.h"

namespace game {

engine::Transform& DigPos::Point() const {
    return m_digPos != nullptr ? *m_digPos : transform();
}

} // namespace game
