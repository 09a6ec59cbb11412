#pragma once
// The bag's capacity in ores, for the HUD's "{load}/{capacity}" and its clamp.

namespace game {

class IBagCapacity {
public:
    static inline IBagCapacity* Instance = nullptr;

    virtual ~IBagCapacity() = default;

    [[nodiscard]] virtual int BagCapacity() const = 0;
};

} // namespace game
