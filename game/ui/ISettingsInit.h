#pragma once
// The settings popup's first-frame set-up (reading the saved switches into its toggles),
// which the UI manager runs on its own first frame whatever order the objects start in.
namespace game {

class ISettingsInit {
public:
    virtual ~ISettingsInit() = default;
    virtual void Init() = 0;
};

} // namespace game
