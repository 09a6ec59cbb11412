#pragma once
// Where the opening of a cave chest is dug at every start: a marker on the chest's object.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class DigPos : public engine::Component {
public:
    engine::Transform* m_digPos = nullptr; // the opening's centre; null: the chest itself

    [[nodiscard]] engine::Transform& Point() const;
};

} // namespace game
