/*
 * Gives each kind of notice its text colour through a switch with one case per enumerator.
 */
#include "game/ui/TypeNoti.h"

namespace game {

std::optional<engine::Color> TypeNotiColor(TypeNoti kind) {
    switch (kind) {
    case TypeNoti::REWARD:
        return engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    case TypeNoti::NORMAL:
        return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    case TypeNoti::WARNING:
        return engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    case TypeNoti::ERROR:
        return engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    case TypeNoti::BLUE:
        return engine::Color{0.0f, 1.0f, 1.0f, 1.0f};
    }
    // With no default case, a value cast from another int, such as 7, ends up here.
    return std::nullopt;
}

} // namespace game
