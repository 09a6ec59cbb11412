/*
 * Builds the HUD's white images on the CPU by asking, for points inside each pixel, whether a
 * shape covers them, and writing the answer into alpha alone. For an icon, control runs from
 * HudIconTexture through HudIconCovers to one shape function, which combines the small point tests
 * at the top. The ring and vignette makers fill their pixels themselves. All three keep only weak
 * references in function-local statics, so a texture lives as long as a caller holds it and is
 * rebuilt when asked for after that.
 */
#include "game/ui/HudIcons.h"

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace game {

namespace {

using engine::Vec2;

// Shapes as point tests on the unit square; icons are unions and differences of them.
bool InCircle(Vec2 p, Vec2 c, float r) {
    // Squared lengths are compared, which spares a square root. A point exactly on the rim counts
    // as inside.
    return glm::dot(p - c, p - c) <= r * r;
}

// The outer rim belongs to the ring and the inner rim does not, because InCircle includes its own
// edge.
bool InRing(Vec2 p, Vec2 c, float outer, float inner) {
    return InCircle(p, c, outer) && !InCircle(p, c, inner);
}

// Within r of the segment a-b: a stroke with round ends.
bool InCapsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 ab = b - a;
    // t is how far along a-b the nearest point lies, clamped so that beyond an end the distance is
    // taken from that end. For the shovel's handle, from y 0.46 to 0.84, a point at y 0.9 gives
    // 0.44 / 0.38, clamped to 1, so it is 0.06 from the end and outside the 0.045 radius. The ends
    // must differ, since the division is by the squared length.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    const Vec2 d = p - (a + ab * t);
    return glm::dot(d, d) <= r * r;
}

bool InBox(Vec2 p, Vec2 min, Vec2 max) {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

bool InRoundBox(Vec2 p, Vec2 min, Vec2 max, float r) {
    const Vec2 c = (min + max) * 0.5f;
    // The box is shrunk by r on every side, and a point is inside when it lies within r of that
    // smaller box, which rounds the corners. The hand's palm, 0.44 by 0.38 with r 0.12, leaves
    // half extents of 0.10 and 0.07. Keep r to at most half of the shorter side so these do not go
    // negative.
    const Vec2 half = (max - min) * 0.5f - Vec2(r);
    const Vec2 q = glm::max(glm::abs(p - c) - half, Vec2(0.0f));
    return glm::dot(q, q) <= r * r;
}

// Even-odd rule, so concave outlines work.
bool InPolygon(Vec2 p, std::initializer_list<Vec2> points) {
    bool inside = false;
    const Vec2* v = points.begin();
    const std::size_t n = points.size();
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        // Counts the edges crossed by a ray going right from p. Having > on both ends skips
        // horizontal edges, so the division never sees a zero height, and a corner shared by two
        // edges is not counted twice. In the jump arrow's head, (0.5, 0.7) lies right of the left
        // edge (x 0.30) and left of the right one (x 0.70): one crossing, so inside.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

// `p` turned by -degrees about `c`: tests against a shape turned by +degrees.
Vec2 Unturn(Vec2 p, Vec2 c, float degrees) {
    // Moving the point instead of the shape lets the shapes keep upright coordinates. With 90
    // degrees, a point 0.3 above c is tested 0.3 to its right, so what was drawn on the right
    // shows up on top.
    const float a = glm::radians(-degrees);
    const Vec2 d = p - c;
    return c + Vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

// Degrees in -180..180, counterclockwise from the +x direction with y up. Callers that compare or
// wrap angles must allow for the negative half.
float AngleOf(Vec2 p, Vec2 c) {
    return glm::degrees(std::atan2(p.y - c.y, p.x - c.x));
}

bool Shovel(Vec2 p) {
    // Drawn upright, then leaned 40 degrees to the right.
    const Vec2 q = Unturn(p, {0.5f, 0.5f}, -40.0f);
    const bool blade =
        InPolygon(q, {{0.5f, 0.05f}, {0.68f, 0.2f}, {0.7f, 0.42f}, {0.3f, 0.42f}, {0.32f, 0.2f}});
    // The neck overlaps both the blade (0.40 to 0.42) and the handle (0.46 to 0.48), so no gap
    // opens between the parts.
    const bool neck = InBox(q, {0.46f, 0.4f}, {0.54f, 0.48f});
    const bool handle = InCapsule(q, {0.5f, 0.46f}, {0.5f, 0.84f}, 0.045f);
    const bool grip = InCapsule(q, {0.39f, 0.88f}, {0.61f, 0.88f}, 0.05f);
    const bool gripSides = InCapsule(q, {0.39f, 0.88f}, {0.46f, 0.8f}, 0.04f) ||
                           InCapsule(q, {0.61f, 0.88f}, {0.54f, 0.8f}, 0.04f);
    return blade || neck || handle || grip || gripSides;
}

bool Hand(Vec2 p) {
    const bool palm = InRoundBox(p, {0.3f, 0.12f}, {0.74f, 0.5f}, 0.12f);
    // The fingers start below the palm's top edge at 0.5, which buries their lower round ends in
    // it.
    const bool fingers = InCapsule(p, {0.36f, 0.45f}, {0.36f, 0.72f}, 0.055f) ||
                         InCapsule(p, {0.47f, 0.45f}, {0.47f, 0.85f}, 0.055f) ||
                         InCapsule(p, {0.58f, 0.45f}, {0.58f, 0.8f}, 0.055f) ||
                         InCapsule(p, {0.68f, 0.42f}, {0.68f, 0.68f}, 0.05f);
    const bool thumb = InCapsule(p, {0.34f, 0.3f}, {0.18f, 0.48f}, 0.06f);
    return palm || fingers || thumb;
}

bool Jump(Vec2 p) {
    const bool head = InPolygon(p, {{0.5f, 0.92f}, {0.82f, 0.56f}, {0.18f, 0.56f}});
    const bool stem = InBox(p, {0.39f, 0.3f}, {0.61f, 0.58f});
    const bool ground = InCapsule(p, {0.2f, 0.13f}, {0.8f, 0.13f}, 0.05f);
    return head || stem || ground;
}

// A round bottom drawn up to a point: one tongue of fire.
bool InDrop(Vec2 p, Vec2 c, float r, Vec2 tip) {
    // The tip must differ from c, or there is no direction to normalize.
    const Vec2 toTip = glm::normalize(tip - c);
    const Vec2 side{-toTip.y, toTip.x};
    // The triangle's base corners sit 0.97r sideways and 0.25r towards the tip, about 1.002r from
    // c. That is practically on the circle, so the straight sides leave it without a visible step.
    return InCircle(p, c, r) || InPolygon(p, {c + side * r * 0.97f + toTip * r * 0.25f, tip,
                                              c - side * r * 0.97f + toTip * r * 0.25f});
}

bool Flame(Vec2 p) {
    const bool outer = InDrop(p, {0.5f, 0.33f}, 0.26f, {0.52f, 0.97f}) ||
                       InDrop(p, {0.31f, 0.36f}, 0.14f, {0.16f, 0.74f}) ||
                       InDrop(p, {0.69f, 0.36f}, 0.14f, {0.84f, 0.7f});
    const bool inner = InDrop(p, {0.5f, 0.26f}, 0.12f, {0.46f, 0.62f});
    // The inner drop is cut after the three tongues are joined, so no tongue can fill the hole
    // again.
    return outer && !inner;
}

bool Auto(Vec2 p) {
    const Vec2 c{0.5f, 0.5f};
    // Two arcs of a ring, each ending in an arrow head that chases the other arc.
    const float a = AngleOf(p, c);
    // The two gaps are half a turn apart. The second is written with negative angles because
    // AngleOf never returns 240..280.
    const bool arc =
        InRing(p, c, 0.36f, 0.24f) && !((a > 60.0f && a < 100.0f) || (a > -120.0f && a < -80.0f));
    const bool headTop = InPolygon(p, {{0.62f, 0.98f}, {0.62f, 0.66f}, {0.84f, 0.82f}});
    // This is headTop turned half a turn about the centre (each coordinate becomes 1 minus
    // itself), so a change to one belongs in both.
    const bool headBottom = InPolygon(p, {{0.38f, 0.02f}, {0.38f, 0.34f}, {0.16f, 0.18f}});
    return arc || headTop || headBottom;
}

bool Lamp(Vec2 p) {
    const bool bulb = InCircle(p, {0.5f, 0.6f}, 0.27f) ||
                      InPolygon(p, {{0.3f, 0.45f}, {0.7f, 0.45f}, {0.62f, 0.32f}, {0.38f, 0.32f}});
    const bool glint = InCapsule(p, {0.4f, 0.66f}, {0.44f, 0.74f}, 0.035f);
    const bool base = InRoundBox(p, {0.38f, 0.2f}, {0.62f, 0.29f}, 0.03f) ||
                      InRoundBox(p, {0.41f, 0.08f}, {0.59f, 0.17f}, 0.04f);
    // The glint is cut from the bulb before the base is added, so it cannot cut into the base.
    return (bulb && !glint) || base;
}

bool Dynamite(Vec2 p) {
    const Vec2 q = Unturn(p, {0.45f, 0.42f}, 30.0f);
    const bool stick = InRoundBox(q, {0.33f, 0.1f}, {0.57f, 0.74f}, 0.06f);
    const bool band =
        InBox(q, {0.3f, 0.52f}, {0.6f, 0.58f}) || InBox(q, {0.3f, 0.24f}, {0.6f, 0.3f});
    // The fuse and spark are tested with p, not q, so they are already in final position. The
    // middle of the stick's top, (0.45, 0.74), turns to about (0.29, 0.70), where the fuse begins;
    // a different angle for the stick means moving both.
    const bool fuse = InCapsule(p, {0.29f, 0.72f}, {0.22f, 0.84f}, 0.025f);
    const Vec2 spark{0.22f, 0.87f};
    const float a = AngleOf(p, spark);
    const float r = glm::length(p - spark);
    // |cos 4a| peaks every 45 degrees, giving eight rays. The radius is 0.11 at 45 degrees and
    // falls to 0.05 at 22.5, and the cube narrows the rays.
    const bool star =
        r < 0.05f + 0.06f * std::pow(std::abs(std::cos(glm::radians(a) * 4.0f)), 3.0f);
    return (stick && !band) || fuse || star;
}

bool Coin(Vec2 p) {
    const Vec2 c{0.5f, 0.5f};
    const bool rim = InRing(p, c, 0.46f, 0.38f);
    const bool face = InCircle(p, c, 0.33f);
    // A cut-out "S" with a bar through it: two half rings and the bar, taken out of the face.
    const bool upper =
        InRing(p, {0.5f, 0.58f}, 0.12f, 0.05f) && !(p.x > 0.5f && p.y < 0.62f && p.y > 0.5f);
    // The lower half is the upper one turned half a turn about (0.5, 0.5), including the quarter
    // left out of it, so edit the two together.
    const bool lower =
        InRing(p, {0.5f, 0.42f}, 0.12f, 0.05f) && !(p.x < 0.5f && p.y > 0.38f && p.y < 0.5f);
    const bool bar = InBox(p, {0.475f, 0.24f}, {0.525f, 0.76f});
    return rim || (face && !(upper || lower || bar));
}

bool Bag(Vec2 p) {
    const bool body =
        InCircle(p, {0.5f, 0.37f}, 0.31f) ||
        InPolygon(p, {{0.38f, 0.64f}, {0.62f, 0.64f}, {0.74f, 0.45f}, {0.26f, 0.45f}});
    const bool neck = InBox(p, {0.41f, 0.62f}, {0.59f, 0.74f});
    const bool top = InPolygon(p, {{0.28f, 0.92f},
                                   {0.42f, 0.74f},
                                   {0.58f, 0.74f},
                                   {0.72f, 0.92f},
                                   {0.61f, 0.86f},
                                   {0.5f, 0.94f},
                                   {0.39f, 0.86f}});
    const bool tie = InBox(p, {0.34f, 0.66f}, {0.66f, 0.71f});
    // The tie is subtracted last and from all parts, which leaves a clear stripe across the neck.
    return (body || neck || top) && !tie;
}

bool Heart(Vec2 p) {
    // The polygon's side corners lie about 0.2 from the centres of the two circles, on their rims,
    // so the outline runs from lobe to point without a step.
    return InCircle(p, {0.34f, 0.64f}, 0.2f) || InCircle(p, {0.66f, 0.64f}, 0.2f) ||
           InPolygon(p, {{0.15f, 0.57f}, {0.5f, 0.1f}, {0.85f, 0.57f}, {0.5f, 0.66f}});
}

bool Bolt(Vec2 p) {
    return InPolygon(p, {{0.6f, 0.96f},
                         {0.22f, 0.46f},
                         {0.46f, 0.46f},
                         {0.36f, 0.04f},
                         {0.8f, 0.58f},
                         {0.54f, 0.58f}});
}

bool Gear(Vec2 p) {
    const Vec2 c{0.5f, 0.5f};
    const float r = glm::length(p - c);
    if (r < 0.14f) {
        return false;
    }
    if (r <= 0.3f) {
        return true;
    }
    // Eight teeth: within a tooth's angular width out to the tip radius.
    const float a = AngleOf(p, c) + 360.0f;
    // fmod keeps the sign of its first argument, hence the full turn added above. For -30 degrees,
    // 330 mod 45 is 15, which gives -7.5; without the turn it would be -52.5, outside the expected
    // range.
    const float local = std::fmod(a, 45.0f) - 22.5f; // -22.5..22.5 from the tooth's centre line
    // Angle in radians times r is the arc length from the centre line, so a tooth is about 0.14
    // wide at any radius instead of widening outwards.
    return r <= 0.44f && std::abs(local) * glm::radians(1.0f) * r <= 0.07f;
}

bool Save(Vec2 p) {
    const bool body = InPolygon(
        p, {{0.12f, 0.12f}, {0.88f, 0.12f}, {0.88f, 0.74f}, {0.74f, 0.88f}, {0.12f, 0.88f}});
    const bool shutter =
        InBox(p, {0.28f, 0.62f}, {0.66f, 0.88f}) && !InBox(p, {0.52f, 0.66f}, {0.6f, 0.84f});
    // The label and shutter are holes in the body, while the slot left out of the shutter stays
    // white.
    const bool label = InRoundBox(p, {0.24f, 0.2f}, {0.76f, 0.5f}, 0.04f);
    return body && !shutter && !label;
}

// Alpha of one pixel from a 4 by 4 grid of points at 1/8, 3/8, 5/8 and 7/8 of its width and
// height. The integer division rounds down: 8 of 16 covered gives 127, and only all 16 give 255.
unsigned char Coverage(HudIcon icon, int px, int py, int size) {
    constexpr int SAMPLES = 4; // per axis
    int inside = 0;
    for (int sy = 0; sy < SAMPLES; ++sy) {
        for (int sx = 0; sx < SAMPLES; ++sx) {
            const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / SAMPLES) /
                            static_cast<float>(size);
            const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / SAMPLES) /
                            static_cast<float>(size);
            inside += HudIconCovers(icon, x, y) ? 1 : 0;
        }
    }
    return static_cast<unsigned char>(inside * 255 / (SAMPLES * SAMPLES));
}

} // namespace

bool HudIconCovers(HudIcon icon, float x, float y) {
    const Vec2 p{x, y};
    switch (icon) {
    case HudIcon::SHOVEL:
        return Shovel(p);
    case HudIcon::HAND:
        return Hand(p);
    case HudIcon::JUMP:
        return Jump(p);
    case HudIcon::FLAME:
        return Flame(p);
    case HudIcon::AUTO:
        return Auto(p);
    case HudIcon::LAMP:
        return Lamp(p);
    case HudIcon::DYNAMITE:
        return Dynamite(p);
    case HudIcon::COIN:
        return Coin(p);
    case HudIcon::BAG:
        return Bag(p);
    case HudIcon::HEART:
        return Heart(p);
    case HudIcon::BOLT:
        return Bolt(p);
    case HudIcon::GEAR:
        return Gear(p);
    case HudIcon::SAVE:
        return Save(p);
    }
    // A value outside the enum covers nothing.
    return false;
}

std::shared_ptr<engine::ui::Texture> HudIconTexture(HudIcon icon) {
    static std::array<std::weak_ptr<engine::ui::Texture>, HUD_ICON_COUNT> cache;
    // The enum value is the index, so HUD_ICON_COUNT must grow with the enum or a new icon would
    // index past the array.
    auto& slot = cache[static_cast<std::size_t>(icon)];
    if (auto texture = slot.lock()) {
        return texture;
    }
    constexpr int SIZE = HUD_ICON_PIXELS;
    // Shapes are tested at the pixel corners first; only pixels whose corners and centre
    // disagree (the edges) are supersampled. The icons' finest strokes are several pixels
    // wide, so no shape slips between the corners.
    std::vector<char> corner(static_cast<std::size_t>((SIZE + 1) * (SIZE + 1)));
    // One more corner than pixels in each direction, shared between neighbours. That makes 16641
    // corner tests plus 16384 centre tests, against 262144 if every pixel took 16 samples.
    for (int y = 0; y <= SIZE; ++y) {
        for (int x = 0; x <= SIZE; ++x) {
            corner[static_cast<std::size_t>(y * (SIZE + 1) + x)] =
                HudIconCovers(icon, static_cast<float>(x) / SIZE, static_cast<float>(y) / SIZE) ? 1
                                                                                                : 0;
        }
    }
    // Everything starts at 255 and only each fourth byte is rewritten, so clear pixels are white
    // too and edges take a tint without darkening.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SIZE * SIZE * 4), 255);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const auto at = [&](int cx, int cy) {
                return corner[static_cast<std::size_t>(cy * (SIZE + 1) + cx)];
            };
            const int sum = at(x, y) + at(x + 1, y) + at(x, y + 1) + at(x + 1, y + 1) +
                            (HudIconCovers(icon, (static_cast<float>(x) + 0.5f) / SIZE,
                                           (static_cast<float>(y) + 0.5f) / SIZE)
                                 ? 1
                                 : 0);
            unsigned char alpha = sum == 5 ? 255 : 0;
            // A sum of 1 to 4 means an edge passes through the pixel. 0 and 5 are settled as fully
            // clear and fully covered.
            if (sum != 0 && sum != 5) {
                alpha = Coverage(icon, x, y, SIZE);
            }
            pixels[static_cast<std::size_t>((y * SIZE + x) * 4 + 3)] = alpha;
        }
    }
    auto texture = engine::ui::Texture::Create(SIZE, SIZE, engine::ui::TextureFormat::RGBA8,
                                               std::move(pixels));
    slot = texture;
    return texture;
}

std::shared_ptr<engine::ui::Texture> RingTexture(float band) {
    static std::vector<std::pair<float, std::weak_ptr<engine::ui::Texture>>> cache;
    for (auto& [b, weak] : cache) {
        // The width is compared exactly, so two nearly equal widths get a texture each. An expired
        // match is passed over and a new ring is made.
        if (b == band) {
            if (auto texture = weak.lock()) {
                return texture;
            }
        }
    }
    constexpr int SIZE = 256;
    constexpr int SAMPLES = 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SIZE * SIZE * 4), 255);
    const float outer = 0.5f;
    // The band is measured in texture widths: 0.1 gives an inner radius of 0.4 and a band of 25.6
    // pixels. 0 leaves both radii equal and the image fully transparent.
    const float inner = outer - std::clamp(band, 0.0f, 0.5f);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            int inside = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const Vec2 p{
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / SAMPLES) / SIZE,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SAMPLES) / SIZE};
                    // All 16 samples are taken for every pixel, since a caller may ask for a band
                    // thin enough to slip between corner tests.
                    inside += InRing(p, {0.5f, 0.5f}, outer, inner) ? 1 : 0;
                }
            }
            pixels[static_cast<std::size_t>((y * SIZE + x) * 4 + 3)] =
                static_cast<std::uint8_t>(inside * 255 / (SAMPLES * SAMPLES));
        }
    }
    auto texture = engine::ui::Texture::Create(SIZE, SIZE, engine::ui::TextureFormat::RGBA8,
                                               std::move(pixels));
    // Dropping dead entries before adding keeps the list from growing as widths come and go, and
    // removes an expired entry for this same width.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache.emplace_back(band, texture);
    return texture;
}

std::shared_ptr<engine::ui::Texture> VignetteTexture() {
    static std::weak_ptr<engine::ui::Texture> cache;
    if (auto texture = cache.lock()) {
        return texture;
    }
    // Stretched over the screen, so the falloff follows the screen's shape.
    constexpr int SIZE = 128;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(SIZE * SIZE * 4), 255);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const Vec2 d = (Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) /
                               static_cast<float>(SIZE) * 2.0f -
                           1.0f;
            const float r = glm::length(d) / std::sqrt(2.0f); // 0 centre, 1 corner
            // Clear up to r 0.35 and opaque from 0.90. Halfway along a side r is about 0.70, t
            // about 0.64 and alpha roughly 180.
            const float t = std::clamp((r - 0.35f) / 0.55f, 0.0f, 1.0f);
            // The cubic is flat at both ends, so neither the start nor the end of the falloff
            // shows as a line.
            pixels[static_cast<std::size_t>((y * SIZE + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(255.0f * t * t * (3.0f - 2.0f * t)));
        }
    }
    auto texture = engine::ui::Texture::Create(SIZE, SIZE, engine::ui::TextureFormat::RGBA8,
                                               std::move(pixels));
    cache = texture;
    return texture;
}

} // namespace game
