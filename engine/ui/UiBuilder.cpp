/*
 * Builds UI objects in code: the functions create game objects, add their components, connect the
 * parts and return references to them. Nearly all of them go through CreateElement, which gives a
 * new child its RectTransform before anything else is added; composite controls then hang images
 * and texts below that root. The slider, toggle, input field and joystick carry an image on the
 * root to receive touches, while their child images have raycastTarget off, so that a touch
 * reaches the object holding the control. References between parts are set before the control is
 * asked to refresh its look.
 */
#include "engine/ui/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

namespace {

GameObject& NewObject(Transform& parent, std::string name) {
    return CreateGameObject(std::move(name), &parent);
}

// A tint for the top of a shape: 0.06 gives 1.06 for red, green and blue, and 0 gives plain white.
// Alpha stays 1, so the tint does not ask for any change in opacity.
Color Lighter(float amount) {
    return Color(1.0f + amount, 1.0f + amount, 1.0f + amount, 1.0f);
}

} // namespace

// With a scene the canvas object is created in that scene; with null it goes through the free
// CreateGameObject without a parent. The name is moved in just one of the two branches.
Canvas& CreateCanvas(std::string name, const CanvasSettings& settings, Scene* scene) {
    GameObject& go =
        scene != nullptr ? scene->CreateObject(std::move(name)) : CreateGameObject(std::move(name));
    // The rect goes on before the Canvas, the same order CreateElement gives to all other
    // elements.
    go.AddComponent<RectTransform>(RectSettings::Stretch());
    return go.AddComponent<Canvas>(settings);
}

// Returns the object with nothing but its rect, so the caller can add whichever components it
// needs. `parent` has to outlive the call only as far as the object tree itself demands.
GameObject& CreateElement(Transform& parent, std::string name, const RectSettings& rect) {
    GameObject& go = NewObject(parent, std::move(name));
    go.AddComponent<RectTransform>(rect);
    return go;
}

// Returns the component rather than the object; callers that need the object or its rect go
// through gameObject(), as CreatePanel and CreateSlider do.
Image& CreateImage(Transform& parent, std::string name, const RectSettings& rect,
                   const ImageSettings& image) {
    return CreateElement(parent, std::move(name), rect).AddComponent<Image>(image);
}

Text& CreateText(Transform& parent, std::string name, const RectSettings& rect,
                 const TextSettings& text) {
    return CreateElement(parent, std::move(name), rect).AddComponent<Text>(text);
}

// The panel is a single image with no children; content is added below the returned image by the
// caller.
PanelParts CreatePanel(Transform& parent, std::string name, const RectSettings& rect,
                       const PanelSettings& s) {
    ImageSettings look;
    look.color = s.color;
    look.shape = ImageShape::ROUNDED_RECT;
    look.cornerRadius = s.cornerRadius;
    look.shadowColor = s.shadowColor;
    look.shadowSoftness = s.shadowSoftness;
    look.shadowOffset = s.shadowOffset;
    look.topTint = Lighter(0.06f);
    Image& image = CreateImage(parent, std::move(name), rect, look);
    // The group pointer in the result is null unless `withGroup` was set, so callers must test it
    // before use.
    CanvasGroup* group = s.withGroup ? &image.gameObject().AddComponent<CanvasGroup>() : nullptr;
    return {image, group};
}

namespace internal {

// Builds just the look of a button, an image on the root and a text below it, and hands both back
// through `image` and `label`. It adds no component that reacts to clicks and connects none, which
// is left to the caller.
GameObject& MakeButtonObject(Transform& parent, std::string name, const RectSettings& rect,
                             const ButtonSettings& s, Image*& image, Text*& label) {
    GameObject& go = CreateElement(parent, std::move(name), rect);
    ImageSettings look;
    look.color = s.color;
    look.shape = s.shape;
    look.cornerRadius = s.cornerRadius;
    look.topTint = Lighter(s.highlight);
    look.shadowColor = s.shadowColor;
    look.shadowOffset = s.shadowOffset;
    look.shadowSoftness = s.shadowSoftness;
    look.outlineWidth = s.outlineWidth;
    look.outlineColor = s.outlineColor;
    look.texture = s.texture;
    image = &go.AddComponent<Image>(look);
    TextSettings text;
    text.text = s.label;
    text.color = s.labelColor;
    text.fontSize = s.fontSize;
    text.weight = s.weight;
    text.language = s.language;
    // A label stays on one line and shrinks when it is too wide, instead of wrapping inside the
    // button.
    text.wrap = false;
    text.bestFit = true;
    // The lower limit must not exceed the size asked for: a font size of 40 may shrink to 16,
    // while one of 12 stays at 12.
    text.minFontSize = std::min(16.0f, s.fontSize);
    text.shadowColor = Color(0.0f, 0.0f, 0.0f, 0.25f);
    text.shadowOffset = Vec2(0.0f, -2.0f);
    const float pad = s.labelPadding;
    // The second and fourth insets get half the padding, so a label padding of 20 takes 20 at one
    // pair of sides and 10 at the other.
    label = &CreateText(go.transform(), "Label",
                        RectSettings::Stretch(pad, pad * 0.5f, pad, pad * 0.5f), text);
    return go;
}

} // namespace internal

// The fill is a child of the track and so moves and resizes with it. Both images ignore touches,
// so a bar does not block what lies beneath it. The caller gets both parts and can change the fill
// later.
BarParts CreateBar(Transform& parent, std::string name, const RectSettings& rect,
                   const BarSettings& s) {
    ImageSettings trackLook;
    trackLook.color = s.trackColor;
    trackLook.shape = ImageShape::ROUNDED_RECT;
    trackLook.cornerRadius = s.cornerRadius;
    trackLook.raycastTarget = false;
    Image& track = CreateImage(parent, std::move(name), rect, trackLook);
    ImageSettings fillLook;
    fillLook.color = s.fillColor;
    fillLook.shape = ImageShape::ROUNDED_RECT;
    // Taking the padding off the radius keeps the inner curve parallel to the outer one: radius 12
    // with padding 4 gives 8. Padding larger than the radius gives square corners instead of a
    // negative radius.
    fillLook.cornerRadius = std::max(0.0f, s.cornerRadius - s.padding);
    fillLook.fillMethod = s.fillMethod;
    fillLook.fillOrigin = s.fillOrigin;
    fillLook.fillAmount = s.fillAmount;
    fillLook.topTint = Lighter(s.highlight);
    fillLook.raycastTarget = false;
    const float p = s.padding;
    Image& fill =
        CreateImage(track.transform(), "Fill", RectSettings::Stretch(p, p, p, p), fillLook);
    return {track, fill};
}

// The object tree is root, then track and handle as siblings, with the fill below the track. The
// handle is thus placed against the full slider rect, whose height may differ from the track's.
SliderParts CreateSlider(Transform& parent, std::string name, const RectSettings& rect,
                         const SliderStyle& s) {
    GameObject& go = CreateElement(parent, std::move(name), rect);
    // An invisible image over the whole slider takes the touches.
    go.AddComponent<Image>(ImageSettings{.color = Color(0.0f)});
    Slider& slider = go.AddComponent<Slider>(s.value);
    slider.tintTarget = false;
    // The anchors span the parent's whole width at half its height. The width of 0 therefore means
    // as wide as the slider, while the height is exactly `trackHeight`.
    const RectSettings trackRect{
        {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, s.trackHeight}};
    Image& track = CreateImage(go.transform(), "Track", trackRect,
                               {.color = s.trackColor,
                                .raycastTarget = false,
                                .shape = ImageShape::ROUNDED_RECT,
                                .cornerRadius = s.trackHeight * 0.5f});
    // The same radius as the track, half its height, gives both the same round ends. The fill
    // starts out covering the whole track.
    Image& fill = CreateImage(track.transform(), "Fill", RectSettings::Stretch(),
                              {.color = s.fillColor,
                               .raycastTarget = false,
                               .shape = ImageShape::ROUNDED_RECT,
                               .cornerRadius = s.trackHeight * 0.5f});
    Image& handle = CreateImage(go.transform(), "Handle",
                                RectSettings::At(Anchor::CENTER, {}, Vec2(s.handleSize)),
                                {.color = s.handleColor,
                                 .raycastTarget = false,
                                 .shape = ImageShape::CIRCLE,
                                 .shadowColor = palette::SHADOW,
                                 .shadowOffset = {0.0f, -3.0f},
                                 .shadowSoftness = 6.0f});
    slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
    slider.handleRect = handle.gameObject().GetComponent<RectTransform>();
    slider.targetGraphic = &handle;
    // Must come after both rects are assigned, so that the fill and the handle can be brought in
    // line with the starting value.
    slider.UpdateVisuals();
    return {slider, fill, handle};
}

// Builds two complete pictures of the switch, one for each state, and lets the Toggle choose
// between them. Nothing slides: the knob sits on the right in one picture and on the left in the
// other.
ToggleParts CreateToggle(Transform& parent, std::string name, const RectSettings& rect,
                         const ToggleStyle& s) {
    GameObject& go = CreateElement(parent, std::move(name), rect);
    go.AddComponent<Image>(ImageSettings{.color = Color(0.0f)});
    Toggle& toggle = go.AddComponent<Toggle>(s.isOn);
    toggle.tintTarget = false;
    // Makes one picture: a pill over the whole toggle with a knob as its only child. The loop
    // below depends on that, as it fetches the knob as child 0.
    auto makeLook = [&](const char* lookName, Color color, Anchor knobSide) -> GameObject& {
        Image& pill = CreateImage(go.transform(), lookName, RectSettings::Stretch(),
                                  {.color = color,
                                   .raycastTarget = false,
                                   .shape = ImageShape::CIRCLE,
                                   .topTint = Lighter(0.12f)});
        const float inset = 6.0f;
        const Vec2 p = AnchorPoint(knobSide);
        // The offset has to point inwards from either edge: -6 for a knob on the right, +6 for one
        // on the left.
        const float sign = p.x > 0.5f ? -1.0f : 1.0f;
        // A first rect with no width, stretched to the pill's height less 12. Its horizontal
        // anchor and offset stay; the loop below replaces the vertical anchors and the size.
        CreateImage(
            pill.transform(), "Knob",
            {{p.x, 0.0f}, {p.x, 1.0f}, {p.x, 0.5f}, {sign * inset, 0.0f}, {0.0f, -2.0f * inset}},
            {.color = s.knobColor,
             .raycastTarget = false,
             .shape = ImageShape::CIRCLE,
             .shadowColor = Color(0.0f, 0.0f, 0.0f, 0.25f),
             .shadowOffset = {0.0f, -2.0f},
             .shadowSoftness = 4.0f});
        return pill.gameObject();
    };
    GameObject& on = makeLook("On", s.onColor, Anchor::RIGHT);
    GameObject& off = makeLook("Off", s.offColor, Anchor::LEFT);
    // Knobs are square: as wide as the pill is tall.
    for (GameObject* look : {&on, &off}) {
        auto* knob = look->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
        // With both vertical anchors at the middle, sizeDelta is the knob's real height and no
        // longer a difference from the pill's height.
        knob->anchorMin.y = 0.5f;
        knob->anchorMax.y = 0.5f;
        // The 12 is twice the inset in makeLook, and the two must change together. A toggle 60
        // high gets a knob of 48 with 6 free on each side. This reads the height from `rect`, so
        // `rect.size.y` must hold the actual height and not an offset from a stretched parent.
        knob->sizeDelta = Vec2(rect.size.y - 12.0f);
        // The pivot lies on the same side as the anchor, so the inset is measured from the knob's
        // outer edge.
        knob->pivot = {knob->anchorMin.x, 0.5f};
    }
    toggle.onObject = &on;
    toggle.offObject = &off;
    // Both pictures exist side by side up to here; this call makes the look match the starting
    // state.
    toggle.RefreshLook();
    return {toggle, on, off};
}

// The text and the placeholder are two texts in the same place, and the caret is a thin image
// below the text. The field receives pointers to all three and is responsible for them from then
// on.
InputField& CreateInputField(Transform& parent, std::string name, const RectSettings& rect,
                             const InputFieldStyle& s) {
    GameObject& go = CreateElement(parent, std::move(name), rect);
    Image& background =
        go.AddComponent<Image>(ImageSettings{.color = s.backgroundColor,
                                             .shape = ImageShape::ROUNDED_RECT,
                                             .cornerRadius = s.cornerRadius,
                                             .outlineWidth = 3.0f,
                                             .outlineColor = Color(0.75f, 0.78f, 0.85f, 1.0f)});
    InputField& field = go.AddComponent<InputField>(s.field);
    field.targetGraphic = &background;
    const float pad = s.padding;
    TextSettings textLook;
    textLook.color = s.textColor;
    textLook.fontSize = s.fontSize;
    textLook.horizontalAlign = HorizontalAlign::LEFT;
    // One line at a fixed size: without wrapping or best fit, a long entry keeps its letter size
    // and runs past the rect.
    textLook.wrap = false;
    Text& text =
        CreateText(go.transform(), "Text", RectSettings::Stretch(pad, 0.0f, pad, 0.0f), textLook);
    // The settings are reused, so the placeholder has the same size, alignment and padding as the
    // typed text and lines up with it. Only the string and the colour differ.
    textLook.text = s.placeholder;
    textLook.color = s.placeholderColor;
    Text& placeholder = CreateText(go.transform(), "Placeholder",
                                   RectSettings::Stretch(pad, 0.0f, pad, 0.0f), textLook);
    // As a child of the text anchored at its bottom left, the caret shares its origin with the
    // caret stops of the text layout, which are measured from the same corner.
    Image& caret = CreateImage(text.transform(), "Caret",
                               RectSettings::At(Anchor::BOTTOM_LEFT, {}, {3.0f, s.fontSize}),
                               {.color = s.caretColor, .raycastTarget = false});
    // The caret starts hidden, as a new field is not being edited.
    caret.gameObject().SetActive(false);
    field.textComponent = &text;
    field.placeholder = &placeholder;
    field.caret = &caret;
    return field;
}

// `area` is the region that takes touches, which can be much larger than the ring drawn inside it.
Joystick& CreateJoystick(Transform& parent, std::string name, const RectSettings& area,
                         const JoystickStyle& s) {
    GameObject& go = CreateElement(parent, std::move(name), area);
    go.AddComponent<Image>(ImageSettings{.color = Color(0.0f)});
    Joystick& stick = go.AddComponent<Joystick>(s.settings);
    Image& ring = CreateImage(go.transform(), "Ring",
                              RectSettings::At(Anchor::BOTTOM_LEFT, {}, Vec2(s.ringSize)),
                              {.color = s.ringColor,
                               .raycastTarget = false,
                               .shape = ImageShape::CIRCLE,
                               .outlineWidth = 4.0f,
                               .outlineColor = Color(1.0f, 1.0f, 1.0f, 0.5f)});
    auto* ringRect = ring.gameObject().GetComponent<RectTransform>();
    // With the pivot in the middle, `restPosition` is where the ring's centre lies, counted from
    // the area's bottom-left corner, whatever the ring's size.
    ringRect->pivot = Vec2(0.5f);
    ringRect->anchoredPosition = s.restPosition;
    // The knob is a child of the ring, so it follows when the ring is moved, and a position of
    // zero means the ring's centre.
    Image& knob = CreateImage(ring.transform(), "Knob",
                              RectSettings::At(Anchor::CENTER, {}, Vec2(s.knobSize)),
                              {.color = s.knobColor,
                               .raycastTarget = false,
                               .shape = ImageShape::CIRCLE,
                               .topTint = Lighter(0.1f),
                               .shadowColor = Color(0.0f, 0.0f, 0.0f, 0.3f),
                               .shadowOffset = {0.0f, -4.0f},
                               .shadowSoftness = 10.0f});
    stick.background = ringRect;
    stick.handle = knob.gameObject().GetComponent<RectTransform>();
    return stick;
}

// Draws the arrow in memory on first use and shares it afterwards. The cache holds a weak pointer,
// so the texture is freed with its last user and drawn again on the next call.
std::shared_ptr<Texture> ArrowTexture() {
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) {
        return t;
    }
    // A triangle pointing up, anti-aliased by 4x4 supersampling.
    constexpr int SIZE = 64;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SIZE * SIZE * 4), 0);
    // Corners in a unit square with y upwards. Rows are stored bottom first, so the corner at 0.94
    // ends up at the top of the image.
    const Vec2 a(0.5f, 0.94f);
    const Vec2 b(0.08f, 0.12f);
    const Vec2 c(0.92f, 0.12f);
    // Twice the signed area of the triangle p, q, r: positive when r lies to the left of the line
    // from p to q. The corners b, c, a run counterclockwise, so a point is inside when all three
    // results are at least 0. Swapping two corners would leave the image empty.
    auto edge = [](Vec2 p, Vec2 q, Vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in both directions, evenly
                    // spread around its centre.
                    const Vec2 p(
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / SIZE,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / SIZE);
                    inside +=
                        edge(b, c, p) >= 0.0f && edge(c, a, p) >= 0.0f && edge(a, b, p) >= 0.0f ? 1
                                                                                                : 0;
                }
            }
            const auto i = static_cast<std::size_t>((y * SIZE + x) * 4);
            // The colour is white even where alpha is 0, so filtering between pixels brings no
            // dark rim, and the image's own colour can tint the arrow.
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
            // Alpha is the share of the 16 samples inside the triangle: 16 give 255, 8 give 127
            // and none gives 0.
            pixels[i + 3] = static_cast<std::uint8_t>(inside * 255 / 16);
        }
    }
    auto t = Texture::Create(SIZE, SIZE, TextureFormat::RGBA8, std::move(pixels));
    cached = t;
    return t;
}

// The badge and the arrow are siblings below a root without an image, so the arrow can turn while
// the badge stays upright.
OffscreenMarker& CreateOffscreenMarker(Transform& parent, std::string name, const MarkerStyle& s) {
    GameObject& go =
        CreateElement(parent, std::move(name), RectSettings::At(Anchor::CENTER, {}, Vec2(s.size)));
    OffscreenMarker& marker = go.AddComponent<OffscreenMarker>(s.settings);
    CreateImage(go.transform(), "Badge", RectSettings::Stretch(),
                {.color = s.color,
                 .raycastTarget = false,
                 .shape = ImageShape::CIRCLE,
                 .topTint = Lighter(0.15f),
                 .outlineWidth = 5.0f,
                 .outlineColor = palette::WHITE,
                 .shadowColor = palette::SHADOW,
                 .shadowOffset = {0.0f, -3.0f},
                 .shadowSoftness = 8.0f});
    // The arrow circles the badge: its pivot sits at the badge's centre, its art beyond the rim.
    const float arrowSize = s.size * 0.55f;
    // The pivot is in units of the arrow's own size. For a marker of 100 the arrow is 55 wide and
    // the pivot's y is -(50 + 4) / 55, about -0.98. That puts the arrow's lower edge 54 from the
    // centre, 4 beyond the badge's radius, and turning the arrow keeps that distance.
    Image& arrow =
        CreateImage(go.transform(), "Arrow",
                    {{0.5f, 0.5f},
                     {0.5f, 0.5f},
                     {0.5f, -(s.size * 0.5f + 4.0f) / arrowSize},
                     {0.0f, 0.0f},
                     Vec2(arrowSize)},
                    {.color = s.arrowColor, .raycastTarget = false, .texture = ArrowTexture()});
    marker.arrow = arrow.gameObject().GetComponent<RectTransform>();
    return marker;
}

} // namespace engine::ui
