/*
 * Turns the tree of active canvases into one flat, back-to-front list of graphics, and uses that
 * list both to draw and to find what a finger touches. A frame starts with the input pump, a
 * layout pass and the finger events, then hands typed text and keys to the focused field;
 * BuildDrawList later lays out again and lets the graphics fill the draw list. Finger slots carry
 * press, drag and hover state between frames, while submitted pointers, text and keys last for one
 * ProcessInput. RaycastAt reads the list of the last layout, so UpdateLayout has to come first.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

namespace engine::ui {

namespace {

UiSystem* g_current = nullptr;

// Pivot placement, then the object's own turn about z and scale, as one matrix.
glm::mat3 LocalMatrix(Vec2 pivotPosition, const Transform& t) {
    // The turn is read off where the rotated x axis points in the screen plane, so only its x and
    // y count.
    const Vec3 x = t.localRotation() * math::RIGHT;
    const float angle = std::atan2(x.y, x.x);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vec3 scale = t.localScale();
    // glm takes columns: the turned and scaled x axis, the same for y, then the position. A
    // quarter turn with scale (2, 3) gives the columns (0, 2) and (-3, 0), up to rounding.
    return glm::mat3(c * scale.x, s * scale.x, 0.0f, -s * scale.y, c * scale.y, 0.0f,
                     pivotPosition.x, pivotPosition.y, 1.0f);
}

// Calls `call` for every active component of `go` that implements Handler, and tells whether there
// was one. The active check is made just before each call, so a component disabled by an earlier
// handler is passed over.
template <typename Handler, typename F> bool Deliver(GameObject* go, F&& call) {
    if (go == nullptr) {
        return false;
    }
    bool any = false;
    const auto& components = go->components();
    // By index: a handler may add components to the object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (auto* h = dynamic_cast<Handler*>(c)) {
            call(*h);
            any = true;
        }
    }
    return any;
}

// Applies the same active check as Deliver, so an object found through it has a handler ready to
// receive the event.
template <typename Handler> bool Has(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// One of the three is enough: an object that only handles clicks must still be recorded as
// pressed, since ReleaseFinger sends the click to the pressed object.
bool HandlesPress(const GameObject& go) {
    return Has<PointerDownHandler>(go) || Has<PointerUpHandler>(go) || Has<PointerClickHandler>(go);
}

// The search starts at `go` itself and climbs, so the nearest match wins: a touch on a button's
// label finds the button. A null `go` gives null.
template <typename Pred> GameObject* FindUp(GameObject* go, Pred&& pred) {
    for (Transform* t = go != nullptr ? &go->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (pred(t->gameObject())) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// An object counts as within itself; a null `go` is within nothing.
bool IsWithin(const GameObject* go, const GameObject* ancestor) {
    for (const Transform* t = go != nullptr ? &go->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (&t->gameObject() == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

// `_previous` takes the old current system in the initializer list, before the body overwrites
// `g_current`.
UiSystem::UiSystem(const UiSystemSettings& settings)
    : _settings(settings), _screen(settings.screenSize), _previous(g_current) {
    g_current = this;
    if (settings.loadFonts) {
        FontLibraryResult r = FontLibrary::Create(settings.fonts);
        if (r.library) {
            _fonts = std::move(r.library);
        } else {
            // A font failure is not fatal: `_fonts` stays null, and layout and input work as
            // usual.
            _fontError = r.error;
            spdlog::error("ui: {}; text will not be drawn", r.error);
        }
    }
    // Room is set aside up front so that ordinary frames need not allocate while tracking hover,
    // pointers and typing.
    for (Finger& f : _fingers) {
        f.hovered.reserve(16);
    }
    _chain.reserve(32);
    _pointers.reserve(MAX_POINTERS);
    _typing.reserve(16);
}

UiSystem::~UiSystem() {
    if (g_current == this) {
        g_current = _previous;
    }
}

UiSystem* UiSystem::Current() {
    return g_current;
}

void UiSystem::SetScreenSize(Vec2 pixels) {
    // At least one pixel each way, so a window reported as 0 x 0 cannot bring a zero size into the
    // canvas scale, which the layout divides by.
    _screen = glm::max(pixels, Vec2(1.0f));
}

void UiSystem::Register(Canvas& canvas) {
    // Registering twice changes nothing. A canvas that was unregistered and comes back gets a new,
    // higher number, so it draws above the others of equal sortOrder.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        canvas._registration = ++_registrations;
        _canvases.push_back(&canvas);
        _sorted.reserve(_canvases.capacity()); // the layout copies into it every frame
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

// ---------------------------------------------------------------------------------------
// Layout

void UiSystem::UpdateLayout() {
    _elements.clear();
    // The canvases hardly ever change order: an insertion sort over the registration order
    // does next to nothing and, unlike std::stable_sort, allocates no scratch buffer. Each
    // (sortOrder, registration) pair is unique, so the order is the stable one.
    const auto drawsAfter = [](const Canvas& a, const Canvas& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder > b.sortOrder
                                          : a._registration > b._registration;
    };
    _sorted.assign(_canvases.begin(), _canvases.end());
    // With (sortOrder, registration) pairs (0, 1), (5, 2), (0, 3), the third moves past the
    // second, stops at the first because 1 is below 3, and the result is (0, 1), (0, 3), (5, 2).
    for (std::size_t i = 1; i < _sorted.size(); ++i) {
        Canvas* c = _sorted[i];
        std::size_t j = i;
        for (; j > 0 && drawsAfter(*_sorted[j - 1], *c); --j) {
            _sorted[j] = _sorted[j - 1];
        }
        _sorted[j] = c;
    }
    for (Canvas* canvas : _sorted) {
        if (!canvas->isActiveAndEnabled()) {
            continue;
        }
        // A canvas inside another canvas is laid out as part of the outer one.
        bool nested = false;
        // The walk goes all the way up, as plain objects may lie between the two canvases. Without
        // this check the inner canvas's graphics would enter the list twice, once from each root.
        for (Transform* p = canvas->transform().parent(); p != nullptr && !nested;
             p = p->parent()) {
            nested = p->gameObject().GetComponent<Canvas>() != nullptr;
        }
        if (nested) {
            continue;
        }
        const float scale = CanvasScaleFactor(_screen, *canvas);
        canvas->_scale = scale;
        canvas->_size = _screen / scale;
        GameObject& root = canvas->gameObject();
        Frame frame{};
        frame.canvas = canvas;
        frame.bounds = {-canvas->_size * 0.5f, canvas->_size};
        // Canvas units have their origin in the middle of the screen. On 720 x 1280 pixels at
        // scale 2 the canvas is 360 x 640 units, its origin lands on pixel (360, 640) and its
        // minimum corner (-180, -320) on (0, 0).
        frame.toScreen = glm::mat3(scale, 0.0f, 0.0f, 0.0f, scale, 0.0f, _screen.x * 0.5f,
                                   _screen.y * 0.5f, 1.0f);
        frame.alpha = 1.0f;
        frame.interactable = true;
        frame.blocksRaycasts = true;
        // The root does not go through Visit, so its group, rect and graphics are handled here.
        if (auto* g = root.GetComponent<CanvasGroup>(); g != nullptr && g->enabled()) {
            frame.alpha = std::clamp(g->alpha, 0.0f, 1.0f);
            frame.interactable = g->interactable;
            frame.blocksRaycasts = g->blocksRaycasts;
        }
        // The root's rect is set to the whole canvas; its own anchors, size and position are not
        // consulted.
        if (auto* rt = root.GetComponent<RectTransform>()) {
            rt->_rect = frame.bounds;
            rt->SetLayout(glm::mat3(1.0f), frame.toScreen);
            rt->_canvas = canvas;
            rt->_alpha = frame.alpha;
            rt->_interactable = frame.interactable;
            rt->_blocksRaycasts = frame.blocksRaycasts;
            rt->_laidOut = true;
            frame.rect = rt;
        }
        // The root's graphics go in ahead of its children and so are drawn behind them. They need
        // a rect to draw in, so a root without a RectTransform adds none.
        for (const auto& c : root.components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get());
                g != nullptr && g->isActiveAndEnabled() && frame.rect) {
                _elements.push_back({g, frame.rect, frame.alpha, scale, frame.blocksRaycasts});
            }
        }
        for (Transform* child : root.transform().children()) {
            Visit(*child, frame);
        }
    }
}

void UiSystem::LookUpParts(RectTransform& rect) {
    const GameObject& go = rect.gameObject();
    // The scan with its casts runs only when the object's component version has moved on; on other
    // frames the cached pointers are used as they are.
    if (rect._partsVersion == go.componentsVersion()) {
        return;
    }
    rect._partsVersion = go.componentsVersion();
    rect._group = go.GetComponent<CanvasGroup>();
    rect._graphic = nullptr;
    rect._moreGraphics = false;
    for (const auto& c : go.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            if (rect._graphic == nullptr) {
                rect._graphic = g;
            } else {
                // The cache holds one graphic. A second one only raises this flag, which sends
                // Visit back to scanning the components.
                rect._moreGraphics = true;
            }
        }
    }
}

void UiSystem::Visit(Transform& node, const Frame& parent) {
    GameObject& go = node.gameObject();
    // The object's own flag is enough: an inactive parent has already returned before its children
    // are reached.
    if (!go.activeSelf()) {
        return;
    }
    // A node without a RectTransform passes this copy on with the bounds and matrix unchanged, so
    // its children are laid out against the nearest rect above.
    Frame frame = parent;
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (rt != nullptr) {
        LookUpParts(*rt);
        const Rect& pr = parent.bounds;
        // The anchors are fractions of the parent's rect, and sizeDelta is added to the span
        // between them. In a 360 x 640 parent starting at (-180, -320), anchors (0, 0) and (1, 1)
        // with sizeDelta (-40, -40) give 320 x 600. With both anchors at (1, 0) the span is zero,
        // so sizeDelta is the whole size and the reference point is (180, -320).
        const Vec2 aMin = pr.min + rt->anchorMin * pr.size;
        const Vec2 aMax = pr.min + rt->anchorMax * pr.size;
        const Vec2 size = (aMax - aMin) + rt->sizeDelta;
        const Vec2 reference = aMin + (aMax - aMin) * rt->pivot;
        // The rect is kept relative to the pivot, which is the local origin, so turning and
        // scaling happen about the pivot. A pivot of (0.5, 0.5) and size (100, 50) give a minimum
        // of (-50, -25).
        rt->_rect = {-rt->pivot * size, size};
        rt->SetLayout(parent.toScreen, LocalMatrix(reference + rt->anchoredPosition, node));
        frame.rect = rt;
        frame.bounds = rt->_rect;
        frame.toScreen = rt->_toScreen;
    }
    CanvasGroup* group = rt != nullptr ? rt->_group : go.GetComponent<CanvasGroup>();
    if (group != nullptr && group->enabled()) {
        // Alpha multiplies down the tree, so 0.5 inside 0.5 shows at 0.25. The two flags can only
        // be switched off on the way down: a child group cannot undo what a parent group blocks.
        frame.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        frame.interactable = frame.interactable && group->interactable;
        frame.blocksRaycasts = frame.blocksRaycasts && group->blocksRaycasts;
    }
    // Stored after the group is applied, so the rect carries the effect of a group on its own
    // object too.
    if (rt != nullptr) {
        rt->_canvas = frame.canvas;
        rt->_alpha = frame.alpha;
        rt->_interactable = frame.interactable;
        rt->_blocksRaycasts = frame.blocksRaycasts;
        rt->_laidOut = true;
    }
    // A graphic on an object without a RectTransform uses the nearest rect above it; with none
    // above, it is left out.
    if (frame.rect != nullptr) {
        const auto add = [&](Graphic* g) {
            if (g->isActiveAndEnabled()) {
                _elements.push_back(
                    {g, frame.rect, frame.alpha, frame.canvas->_scale, frame.blocksRaycasts});
            }
        };
        if (rt != nullptr && !rt->_moreGraphics) {
            if (rt->_graphic != nullptr) {
                add(rt->_graphic);
            }
        } else {
            for (const auto& c : go.components()) {
                if (auto* g = dynamic_cast<Graphic*>(c.get())) {
                    add(g);
                }
            }
        }
    }
    // Children come after their parent and later siblings after earlier ones, which makes the list
    // back to front.
    for (Transform* child : node.children()) {
        Visit(*child, frame);
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

void UiSystem::BuildDrawList(DrawList& out) {
    out.Clear();
    UpdateLayout();
    for (const Element& e : _elements) {
        // Only drawing skips a fully faded element. It stays in the list, so RaycastAt can still
        // hit it unless its group stops blocking raycasts.
        if (e.alpha <= 0.0f) {
            continue;
        }
        DrawContext ctx{out, *e.rect, _fonts.get(), e.alpha, e.canvasScale};
        e.graphic->Populate(ctx);
    }
}

// ---------------------------------------------------------------------------------------
// Event system

GameObject* UiSystem::RaycastAt(Vec2 screen) const {
    // Walking from the back of the list meets the topmost graphic first, so the first hit is the
    // answer.
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        const Element& e = *it;
        // The active state is checked again because a handler may have disabled the graphic since
        // the layout that listed it.
        if (!e.blocksRaycasts || !e.graphic->IsRaycastTarget() ||
            !e.graphic->isActiveAndEnabled()) {
            continue;
        }
        if (e.graphic->HitTest(e.rect->ScreenToLocal(screen))) {
            return &e.graphic->gameObject();
        }
    }
    return nullptr;
}

bool UiSystem::IsPointerOverUi(int fingerId) const {
    for (const Finger& f : _fingers) {
        // A finger lifted this frame is still active until the next ProcessInput, so the answer
        // for it is where it lifted. An unknown finger gives false.
        if (f.active && f.id == fingerId) {
            return f.overUi;
        }
    }
    return false;
}

bool UiSystem::IsPointerOverUi() const {
    return std::any_of(_fingers.begin(), _fingers.end(),
                       [](const Finger& f) { return f.active && f.overUi; });
}

void UiSystem::SubmitPointers(std::span<const PointerInput> pointers) {
    // Each call replaces the list, so one call must carry all the fingers; text and keys, by
    // contrast, add up.
    _pointers.assign(pointers.begin(), pointers.end());
}

void UiSystem::SubmitText(std::string_view utf8) {
    if (utf8.empty()) {
        return;
    }
    // Entries hold offsets, not views, because `_text` may move as it grows. Typing "ab", a key,
    // then "c" gives (0, 2), the key, (2, 1). The key in a text entry is a filler that is not
    // read.
    _typing.push_back({true, UiKey::ENTER, static_cast<std::uint32_t>(_text.size()),
                       static_cast<std::uint32_t>(utf8.size())});
    _text.append(utf8);
}

void UiSystem::SubmitKey(UiKey key) {
    _typing.push_back({false, key, 0, 0});
}

void UiSystem::SetFocus(InputField* field) {
    InputField* old = _focused.Get();
    if (old == field) {
        return;
    }
    // The focus moves before either flag changes, so whatever asks for the focused field from then
    // on gets the new one. The old field is told first.
    _focused = field;
    if (old != nullptr) {
        old->SetFocusedFlag(false);
    }
    if (field != nullptr) {
        field->SetFocusedFlag(true);
    }
}

UiSystem::Finger* UiSystem::FindFinger(int id) {
    for (Finger& f : _fingers) {
        if (f.active && f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

// Takes the first free slot and wipes what its last finger left, or returns null when all are
// taken. The position is not reset; the BEGAN event that must follow sets it.
UiSystem::Finger* UiSystem::NewFinger(int id) {
    for (Finger& f : _fingers) {
        if (!f.active) {
            f.active = true;
            f.released = false;
            f.id = id;
            f.dragging = false;
            f.overUi = false;
            f.pressed = nullptr;
            f.drag = nullptr;
            f.hovered.clear();
            return &f;
        }
    }
    return nullptr;
}

void UiSystem::OnFrameStart() {
    if (_pump) {
        _pump(*this);
    }
    ProcessInput();
}

void UiSystem::ProcessInput() {
    UpdateLayout();
    // Fingers lifted last frame free their slots only now, which kept IsPointerOverUi answering
    // for them and let repeated reports be recognised.
    for (Finger& f : _fingers) {
        if (f.released) {
            f.active = false;
            f.released = false;
        }
        f.seen = false;
    }
    for (const PointerInput& in : _pointers) {
        Finger* f = FindFinger(in.fingerId);
        if (f != nullptr && f->released) {
            continue; // a duplicate report of a finger that already lifted this frame
        }
        if (f == nullptr) {
            // An unknown finger that is already lifting has pressed nothing, so there is nothing
            // to release.
            if (in.phase == PointerPhase::ENDED || in.phase == PointerPhase::CANCELED) {
                continue;
            }
            f = NewFinger(in.fingerId);
            // With every slot taken the finger is ignored for this frame. If it is still reported
            // once a slot is free, it begins there.
            if (f == nullptr) {
                continue;
            }
            // A finger first seen moving (it landed before the UI existed) starts here.
            PointerInput began = in;
            began.phase = PointerPhase::BEGAN;
            f->seen = true;
            ProcessFinger(*f, began);
            continue;
        }
        f->seen = true;
        ProcessFinger(*f, in);
    }
    // A finger missing from the report is cancelled at its last known position: the pressed object
    // gets its up event but no click. A frame without any SubmitPointers call cancels them all.
    for (Finger& f : _fingers) {
        if (f.active && !f.released && !f.seen) {
            ProcessFinger(f, {f.id, f.position, PointerPhase::CANCELED});
        }
    }
    _pointers.clear();

    // A field that was disabled gives up the focus before the typing is handed out.
    if (InputField* field = _focused.Get(); field != nullptr && !field->isActiveAndEnabled()) {
        SetFocus(nullptr);
    }
    // Typing comes after the fingers, so a field focused by a touch in this pass receives this
    // frame's text.
    for (const TypingEntry& entry : _typing) {
        // Enter and Escape end the editing: what follows them goes nowhere.
        InputField* field = _focused.Get();
        if (field == nullptr) {
            break;
        }
        if (entry.isText) {
            field->InsertText(std::string_view(_text).substr(entry.start, entry.length));
        } else {
            field->HandleKey(entry.key);
        }
    }
    // Cleared even when no field took it, so old typing cannot turn up in a field focused later.
    _text.clear();
    _typing.clear();
}

// Compares the objects under the finger, from the hit up to the root, with those of the last call.
// Moving from an icon in a button to the panel around it sends exits to the icon and then the
// button, while the panel and its parents hear nothing. A null hit makes the chain empty, so
// everything hovered gets an exit.
void UiSystem::UpdateHover(Finger& f, GameObject* hit, const PointerEventData& e) {
    _chain.clear();
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        _chain.push_back(&t->gameObject());
    }
    auto inChain = [&](const GameObject* go) {
        return std::find(_chain.begin(), _chain.end(), go) != _chain.end();
    };
    // Exits first (leaf upward), then enters (leaf upward).
    for (const Ref<GameObject>& old : f.hovered) {
        GameObject* go = old.Get();
        if (go != nullptr && !inChain(go)) {
            Deliver<PointerExitHandler>(go, [&](PointerExitHandler& h) { h.OnPointerExit(e); });
        }
    }
    for (GameObject* go : _chain) {
        const bool was = std::any_of(f.hovered.begin(), f.hovered.end(),
                                     [&](const Ref<GameObject>& r) { return r.Get() == go; });
        if (!was) {
            Deliver<PointerEnterHandler>(go, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
        }
    }
    // The old list is needed until the enters are done, so it is replaced last.
    f.hovered.clear();
    for (GameObject* go : _chain) {
        f.hovered.emplace_back(go);
    }
}

void UiSystem::ReleaseFinger(Finger& f, GameObject* hit, const PointerEventData& e, bool canceled) {
    GameObject* pressed = f.pressed.Get();
    GameObject* drag = f.drag.Get();
    if (pressed != nullptr) {
        // The up event goes out on a cancel too, so a pressed object can always end its pressed
        // state.
        Deliver<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
        // The hit climbs by the same rule as at the press, so pressing a button's edge and lifting
        // on its label still counts as one click.
        const GameObject* pressTargetNow =
            FindUp(hit, [](const GameObject& go) { return HandlesPress(go); });
        // A drag by another object takes the click away: dragging a list by one of its buttons
        // does not click the button. An object that handles both the press and the drag keeps its
        // click.
        const bool dragTookIt = f.dragging && drag != nullptr && drag != pressed;
        if (!canceled && pressTargetNow == pressed && !dragTookIt) {
            Deliver<PointerClickHandler>(pressed,
                                         [&](PointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    if (f.dragging && drag != nullptr) {
        Deliver<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(e); });
    }
    // A lifted finger is over nothing any more.
    UpdateHover(f, nullptr, e);
    f.pressed = nullptr;
    f.drag = nullptr;
    f.dragging = false;
    // The slot is only marked here and stays active for the rest of the frame.
    f.released = true;
}

void UiSystem::ProcessFinger(Finger& f, const PointerInput& in) {
    // The hit is tested against the layout made at the start of ProcessInput, not a new one for
    // each finger.
    GameObject* hit = RaycastAt(in.position);
    f.overUi = hit != nullptr;
    PointerEventData e;
    e.fingerId = f.id;
    e.position = in.position;
    // Taken before the stored position is overwritten. A new finger gets zero, since the slot may
    // still hold the position of its last user.
    e.delta = in.phase == PointerPhase::BEGAN ? Vec2(0.0f) : in.position - f.position;
    f.position = in.position;

    switch (in.phase) {
    case PointerPhase::BEGAN: {
        f.pressPosition = in.position;
        e.pressPosition = in.position;
        UpdateHover(f, hit, e);
        // A touch elsewhere ends the editing of the focused field.
        if (InputField* field = _focused.Get();
            field != nullptr && !IsWithin(hit, &field->gameObject())) {
            SetFocus(nullptr);
        }
        GameObject* press = FindUp(hit, [](const GameObject& go) { return HandlesPress(go); });
        f.pressed = press;
        if (press != nullptr) {
            Deliver<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
        }
        // The drag target is searched apart from the press target, so a button can take the press
        // while a list around it takes the drag.
        GameObject* drag = FindUp(hit, [](const GameObject& go) { return Has<DragHandler>(go); });
        f.drag = drag;
        f.dragging = false;
        if (drag != nullptr) {
            bool immediate = false;
            // One handler that does without the threshold is enough to begin the drag at once for
            // all drag handlers on the object. OnDrag still waits for a move.
            Deliver<DragHandler>(
                drag, [&](DragHandler& h) { immediate = immediate || !h.UsesDragThreshold(); });
            if (immediate) {
                f.dragging = true;
                e.dragging = true;
                Deliver<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(e); });
            }
        }
        break;
    }
    case PointerPhase::MOVED:
    case PointerPhase::STATIONARY: {
        e.pressPosition = f.pressPosition;
        UpdateHover(f, hit, e);
        GameObject* drag = f.drag.Get();
        if (drag != nullptr && in.phase == PointerPhase::MOVED) {
            // The distance is measured from the press, not from the last frame, so slow movement
            // adds up. With the default 10 pixels, going from (100, 100) to (106, 108) is exactly
            // 10 and begins the drag. OnDrag follows in the same pass, with a delta that covers
            // only the latest move.
            if (!f.dragging &&
                glm::length(in.position - f.pressPosition) >= _settings.dragThreshold) {
                f.dragging = true;
                e.dragging = true;
                Deliver<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(e); });
            }
            if (f.dragging) {
                e.dragging = true;
                Deliver<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(e); });
            }
        }
        break;
    }
    case PointerPhase::ENDED:
    case PointerPhase::CANCELED: {
        e.pressPosition = f.pressPosition;
        e.dragging = f.dragging;
        // Hover first moves to where the finger lifted, then ReleaseFinger empties it, so an
        // object reached only in this last step gets both an enter and an exit.
        UpdateHover(f, hit, e);
        ReleaseFinger(f, hit, e, in.phase == PointerPhase::CANCELED);
        break;
    }
    }
}

} // namespace engine::ui
