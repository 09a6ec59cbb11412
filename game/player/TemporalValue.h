#pragma once
// A value notice that fades in, then fades out over the notice's fade duration and hides.
#include "engine/tween/Tween.h"
#include "game/ui/ItemNotify.h"

namespace game {

class TemporalValue : public ItemNotify {
public:
    float m_fadeInDuration = 0.25f; // seconds

    void Show() override;

protected:
    void OnDestroy() override;

private:
    engine::Tween _fadeIn;
    engine::Tween _fadeOut;
};

} // namespace game
