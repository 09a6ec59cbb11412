/*
 * Wires the update button to opening the store page and answers an update request by showing the
 * popup; the details in the request are not used.
 */
#include "game/ui/PopupUpdate.h"

#include "engine/core/Ref.h"
#include "game/ui/ButtonEffectLogic.h"

namespace game {

PopupUpdate::PopupUpdate(const PopupUpdateParts& parts)
    : BasePopup(parts.popup), btnUpdate(parts.btnUpdate), storeUrl(parts.storeUrl) {}

void PopupUpdate::Awake() {
    BasePopup::Awake();
    if (btnUpdate != nullptr) {
        btnUpdate->onClick.Subscribe([self = engine::Ref<PopupUpdate>(this)] {
            if (self) {
                static_cast<void>(self->OpenStore());
            }
        });
    }
}

void PopupUpdate::PresentImmediateUpdate(const engine::AppUpdateInfo& /*info*/) {
    Show();
}

engine::OpenResult PopupUpdate::OpenStore() {
    // Calling an empty std::function throws, so the opener is tested first and the device takes
    // over without one.
    return openUrl ? openUrl(storeUrl) : engine::Device::OpenURL(storeUrl);
}

} // namespace game
