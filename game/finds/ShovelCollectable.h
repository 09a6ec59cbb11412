#pragma once
// A shovel power-up lying in the ground: the pick-up ray reaches it as soon as no ground
// stands in front of it (it is never thrown up). Taking it offers its power-up (with the
// advertisement option), marks its flag in "spshovel" and returns it to the shovel pool.
#include "engine/core/Behaviour.h"
#include "game/finds/ISpecialData.h"
#include "game/ores/ICollectable.h"

namespace game {

class ShovelCollectable : public engine::Behaviour, public ISpecialData, public ICollectable {
public:
    RareData m_data;

    void Collect() override;

    [[nodiscard]] const RareData& SpecialRareData() const override { return m_data; }
    void SetSpecialRareData(const RareData& data) override { m_data = data; }
};

} // namespace game
