/*
 * Looks up the RectTransform on the graphic's own object, keeps the reference for later calls, and
 * hits anywhere inside its rect by default.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    if (!_rect) {
        _rect = gameObject().GetComponent<RectTransform>();
    }
    return _rect.Get();
}

bool Graphic::HitTest(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->rect().Contains(local);
}

} // namespace engine::ui
