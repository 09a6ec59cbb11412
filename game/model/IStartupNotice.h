#pragma once
// The start-up object's own notice (it outlives scene loads), which the rewarded offers use
// to say that an advertisement failed.
#include <string_view>

namespace game {

class IStartupNotice {
public:
    static inline IStartupNotice* Instance = nullptr;

    virtual ~IStartupNotice() = default;

    // Shows the translation of the localisation term `s`.
    virtual void Notify(std::string_view s) = 0;
};

} // namespace game
