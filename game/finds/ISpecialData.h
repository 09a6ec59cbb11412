#pragma once
// Every placed rare find carries its record, set when it is placed and read when it is
// collected (the index of its flag).
#include "game/finds/RareData.h"

namespace game {

class ISpecialData {
public:
    virtual ~ISpecialData() = default;
    [[nodiscard]] virtual const RareData& SpecialRareData() const = 0;
    virtual void SetSpecialRareData(const RareData& data) = 0;

protected:
    ISpecialData() = default;
    ISpecialData(const ISpecialData&) = default;
    ISpecialData& operator=(const ISpecialData&) = default;
};

} // namespace game
