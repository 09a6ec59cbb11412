#pragma once
// The UI's part of the frame loop: lays out every canvas, delivers pointer events (the
// event system), keeps the focused input field and builds the draw list.
//
// Each frame (OnFrameStart, before game code) the input pump runs, then the fingers given
// through SubmitPointers are processed against a fresh layout; IsPointerOverUi answers
// from that pass for the rest of the frame. The renderer calls BuildDrawList (and a
// drawer) after its 3D pass; the list is laid out again there so it shows this frame's
// changes.
//
// One UiSystem is current at a time (the most recent one alive); canvases register with it
// when they are enabled, so create it before the scenes.
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OffscreenMarker.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/mat3x3.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Canvas;
class DrawList;
class Graphic;
class RectTransform;

struct UiSystemSettings {
    FontSettings fonts;
    bool loadFonts = true;            // false: no text is drawn (layout-only tests)
    float dragThreshold = 10.0f;      // screen pixels a finger moves before a drag begins
    Vec2 screenSize{720.0f, 1280.0f}; // pixels, until SetScreenSize says otherwise
};

class UiSystem final : public EngineSystem {
public:
    static constexpr int MAX_POINTERS = 10;
    using InputPump = std::function<void(UiSystem&)>;

    explicit UiSystem(const UiSystemSettings& settings = {});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    [[nodiscard]] static UiSystem* Current();

    // Null when no font could be opened (then text draws nothing; see fontError()).
    [[nodiscard]] FontLibrary* fonts() { return _fonts.get(); }
    [[nodiscard]] const std::string& fontError() const { return _fontError; }

    void SetScreenSize(Vec2 pixels);
    [[nodiscard]] Vec2 screenSize() const { return _screen; }

    // Input. The pump runs at the start of every frame, before the pointers are processed:
    // it is where the platform's touches, typed text and keys are handed over.
    void SetInputPump(InputPump pump) { _pump = std::move(pump); }
    // This frame's fingers (all of them, as the platform reports them); a finger that was
    // down and is missing from the list is treated as cancelled.
    void SubmitPointers(std::span<const PointerInput> pointers);
    void SubmitText(std::string_view utf8);
    void SubmitKey(UiKey key);
    // Delivers the submitted input (OnFrameStart calls it).
    void ProcessInput();

    // The event system's answers, from the last ProcessInput.
    [[nodiscard]] bool IsPointerOverUi(int fingerId) const;
    [[nodiscard]] bool IsPointerOverUi() const; // any finger
    // The topmost raycast target at a screen point, against the last layout.
    [[nodiscard]] GameObject* RaycastAt(Vec2 screen) const;

    // Text entry: the platform turns its text input on while a field is focused, and picks
    // the keypad from the content type.
    [[nodiscard]] bool textInputWanted() const { return _focused.Get() != nullptr; }
    [[nodiscard]] InputField* focusedField() const { return _focused.Get(); }
    void SetFocus(InputField* field);

    // The projection markers use when they have none of their own.
    void SetWorldToViewport(WorldToViewport projection) {
        _worldToViewport = std::move(projection);
    }
    [[nodiscard]] const WorldToViewport& worldToViewport() const { return _worldToViewport; }

    // Layout and drawing.
    void UpdateLayout();
    // Clears `out` and fills it with every active canvas, back to front (lays out first).
    void BuildDrawList(DrawList& out);
    [[nodiscard]] std::size_t canvasCount() const { return _canvases.size(); }

    void OnFrameStart() override;

    // Canvases call these when enabled and disabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    struct Element {
        Graphic* graphic;
        RectTransform* rect;
        float alpha;
        float canvasScale;
        bool blocksRaycasts;
    };
    struct Frame {
        RectTransform* rect; // null above the first rect (the canvas root's frame)
        Rect bounds;
        glm::mat3 toScreen;
        Canvas* canvas;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
    };
    struct Finger {
        bool active = false;
        bool released = false; // lifted this frame; the slot frees next frame
        bool seen = false;
        bool overUi = false;
        int id = -1;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        bool dragging = false;
        Ref<GameObject> pressed;
        Ref<GameObject> drag;
        std::vector<Ref<GameObject>> hovered; // leaf first
    };

    void Visit(Transform& node, const Frame& parent);
    // Fills `rect`'s cache of its object's group and graphics when the components changed.
    static void LookUpParts(RectTransform& rect);
    void ProcessFinger(Finger& f, const PointerInput& in);
    void UpdateHover(Finger& f, GameObject* hit, const PointerEventData& e);
    void ReleaseFinger(Finger& f, GameObject* hit, const PointerEventData& e, bool canceled);
    Finger* FindFinger(int id);
    Finger* NewFinger(int id);

    UiSystemSettings _settings;
    std::unique_ptr<FontLibrary> _fonts;
    std::string _fontError;
    Vec2 _screen;
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _sorted;
    int _registrations = 0;
    std::vector<Element> _elements;
    std::array<Finger, MAX_POINTERS> _fingers;
    std::vector<PointerInput> _pointers;
    // Typed text and editing keys in the order they came: a key, or a stretch of `_text`.
    struct TypingEntry {
        bool isText;
        UiKey key;
        std::uint32_t start;
        std::uint32_t length;
    };
    std::string _text;
    std::vector<TypingEntry> _typing;
    std::vector<GameObject*> _chain;
    Ref<InputField> _focused;
    InputPump _pump;
    WorldToViewport _worldToViewport;
    UiSystem* _previous = nullptr;
};

} // namespace engine::ui
