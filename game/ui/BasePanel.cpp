/*
 * Keeps isShow and the object's active state in step, switching both at once.
 */
#include "game/ui/BasePanel.h"

#include "engine/core/GameObject.h"

namespace game {

void BasePanel::Show() {
    isShow = true;
    gameObject().SetActive(true);
}

void BasePanel::Hide() {
    isShow = false;
    gameObject().SetActive(false);
}

} // namespace game
