#pragma once
// The app-open advertisement as the start-up wait sees it: whether one is loaded and ready.
// The app-open manager implements it; none reads as never ready.
namespace game {

class IAppOpenSource {
public:
    virtual ~IAppOpenSource() = default;
    [[nodiscard]] virtual bool IsAdAvailable() const = 0;
};

} // namespace game
