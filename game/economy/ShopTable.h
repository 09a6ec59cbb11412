#pragma once
// Base of the three shop tables: pressing interact at a table opens its popup.
#include "engine/core/Component.h"
#include "game/model/IInteractable.h"

namespace game {

class BasePopup;

class ShopTable : public engine::Component, public IInteractable {
public:
    BasePopup* m_popup = nullptr; // null: the UI manager's popup for this table

    void ClickInteract() override;

protected:
    ShopTable() = default;
    [[nodiscard]] virtual BasePopup* ManagerPopup() const = 0;
};

} // namespace game
