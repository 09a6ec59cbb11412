#pragma once
// A buried chest: dug free like an ore; the pick-up ray then stops it sensing, lets it fall
// and makes its chest the game manager's interaction target (the interact button shows).
// Opening it is the chest's own behaviour (m_interactable), which marks "spchest".
#include "game/finds/ISpecialData.h"
#include "game/ores/PhysicsCollectable.h"

namespace game {

class IInteractable;

class ChestCollectable : public PhysicsCollectable, public ISpecialData {
public:
    RareData m_data;
    IInteractable* m_interactable = nullptr; // the chest object's opening; not owned

    void Collect() override;

    [[nodiscard]] const RareData& SpecialRareData() const override { return m_data; }
    void SetSpecialRareData(const RareData& data) override { m_data = data; }
};

} // namespace game
