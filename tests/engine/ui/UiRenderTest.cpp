// The UI drawn by the GL drawer into an offscreen framebuffer: procedural shapes, fills and
// every script, checked pixel by pixel, and saved as the screenshot of the test canvas.
#include "engine/core/Runtime.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextCheck.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/uibackend/UiGlDrawer.h"
#include "support/OffscreenGl.h"

#include <array>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>

namespace uitest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;

// The framebuffer, the UI's screen size, the drawer's viewport arguments and the row stride in At
// and the PNG writer all use these two, so they have to change together.
constexpr int W = 720;
constexpr int H = 1280;
// The red channel comes to 76 of 255, which leaves the shadow test room to see it fall below 40.
const Color BACKGROUND{0.30f, 0.42f, 0.55f, 1.0f};

struct Rgba {
    int r, g, b, a;
};

// SetUp opens the GL context, creates the drawer and registers the UI with a runtime; a test then
// builds its widgets and calls Render, which returns the pixels to check. Render does not step the
// runtime, so a test that needs Start calls or per-frame updates has to step it first.
class UiRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // The context has to be open before the drawer is created, since the drawer compiles its
        // shaders in it. Skipping returns from SetUp and keeps the test body from running.
        if (!gl.Open(false, why)) {
            GTEST_SKIP() << "no GL 3.3 context here (" << why << "); run under xvfb-run";
        }
        UiGlDrawerResult r = UiGlDrawer::Create(false);
        ASSERT_NE(r.drawer, nullptr) << r.error;
        drawer = std::move(r.drawer);
        runtime.AddSystem(ui);
        runtime.scenes().LoadScene({"render", {}});
        ui.SetScreenSize({W, H});
        canvas = &CreateCanvas("Canvas", {.matchWidthOrHeight = ScreenFitMatch({W, H})});
    }
    // Runs after a skipped SetUp too, when the system was never added.
    void TearDown() override { runtime.RemoveSystem(ui); }

    std::vector<std::uint8_t> Render() {
        glClearColor(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.BuildDrawList(list);
        // Keeps the counts of the latest draw, so `stats` is only meaningful after Render.
        stats = drawer->Draw(list, W, H);
        return gl.Read();
    }
    // y from the bottom, as GL reads.
    static Rgba At(const std::vector<std::uint8_t>& p, int x, int y) {
        // Four bytes per pixel, rows from the bottom. Pixel (200, 200) starts at byte (200 * 720 +
        // 200) * 4 = 576800.
        const std::size_t i = static_cast<std::size_t>((y * W + x) * 4);
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    // Compares red, green and blue and ignores alpha. A channel of 0.9 becomes 229, so the default
    // tolerance accepts 217 to 241.
    static bool Near(Rgba a, Color c, int tolerance = 12) {
        return std::abs(a.r - static_cast<int>(c.r * 255)) <= tolerance &&
               std::abs(a.g - static_cast<int>(c.g * 255)) <= tolerance &&
               std::abs(a.b - static_cast<int>(c.b * 255)) <= tolerance;
    }
    // Pixels inside the screen rectangle that differ clearly from `base`.
    static int Ink(const std::vector<std::uint8_t>& p, std::array<Vec2, 4> corners, Color base) {
        // Corner 0 is the lower left and corner 2 the upper right. With the wide tolerance of 40,
        // antialiased pixels close to the base colour do not count as ink.
        int count = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
                count += Near(At(p, x, y), base, 40) ? 0 : 1;
            }
        }
        return count;
    }

    // Declared first so that it is destroyed last: the drawer gives up its GL objects while the
    // context still exists. In the same way `ui` stands before `runtime` and outlives it.
    testsupport::OffscreenGl gl{W, H};
    UiSystem ui;
    engine::Runtime runtime;
    std::unique_ptr<UiGlDrawer> drawer;
    Canvas* canvas = nullptr;
    DrawList list;
    UiDrawStats stats;
};

TEST_F(UiRenderTest, RoundedShapesFillsAndShadowsComeOutOfTheShader) {
    const Color red{0.9f, 0.1f, 0.1f, 1.0f};
    const Color green{0.1f, 0.8f, 0.2f, 1.0f};
    // A rounded square of radius 40 at (100..300, 100..300).
    CreateImage(canvas->transform(), "Rounded",
                RectSettings::At(Anchor::BOTTOM_LEFT, {100, 100}, {200, 200}),
                {.color = red, .shape = ImageShape::ROUNDED_RECT, .cornerRadius = 40});
    // A dial a quarter full, clockwise from the top, at centre (500, 200), radius 100.
    CreateImage(canvas->transform(), "Dial",
                RectSettings::At(Anchor::BOTTOM_LEFT, {400, 100}, {200, 200}),
                {.color = green,
                 .shape = ImageShape::CIRCLE,
                 .fillMethod = FillMethod::RADIAL,
                 .fillOrigin = FillOrigin::TOP,
                 .fillAmount = 0.25f});
    // A bar 60 % full at (100..500, 500..540).
    CreateImage(canvas->transform(), "Bar",
                RectSettings::At(Anchor::BOTTOM_LEFT, {100, 500}, {400, 40}),
                {.color = green,
                 .shape = ImageShape::ROUNDED_RECT,
                 .cornerRadius = 20,
                 .fillMethod = FillMethod::HORIZONTAL,
                 .fillAmount = 0.6f});
    // A shadowed card, whose shadow shows below it.
    CreateImage(canvas->transform(), "Card",
                RectSettings::At(Anchor::BOTTOM_LEFT, {100, 800}, {200, 100}),
                {.color = red,
                 .shadowColor = {0, 0, 0, 0.8f},
                 .shadowOffset = {0, -30},
                 .shadowSoftness = 6});
    const auto p = Render();
    EXPECT_TRUE(Near(At(p, 200, 200), red)) << "centre of the rounded square";
    // The corner's arc is centred at (140, 140). This pixel is 37 away on both axes, about 52 in
    // all, which is beyond the radius of 40. The pixel at (200, 103) is just as near the bottom
    // edge, but away from the arcs.
    EXPECT_TRUE(Near(At(p, 103, 103), BACKGROUND)) << "its corner is cut away";
    EXPECT_TRUE(Near(At(p, 200, 103), red)) << "its straight edge is not";
    // The dial's centre is (500, 200). The three samples lie 50 to the side and 50 up or down,
    // about 71 from the centre, so they are well inside the radius of 100 and in the middle of
    // their quarters.
    EXPECT_TRUE(Near(At(p, 550, 250), green)) << "dial: the quarter after twelve o'clock";
    EXPECT_TRUE(Near(At(p, 450, 250), BACKGROUND)) << "dial: the quarter before it is empty";
    EXPECT_TRUE(Near(At(p, 550, 150), BACKGROUND)) << "dial: so is the half below";
    // The fill ends at 100 + 0.6 * 400 = 340, so the samples at 300 and 360 lie 40 before and 20
    // after the end.
    EXPECT_TRUE(Near(At(p, 300, 520), green)) << "bar at 50 %";
    EXPECT_TRUE(Near(At(p, 360, 520), BACKGROUND)) << "bar at 65 %";
    // The card covers y 800 to 900 and its shadow, moved down by 30, covers 770 to 870, so at 785
    // only the shadow shows. Black at 0.8 leaves a fifth of the background's red, about 15.
    const Rgba shadow = At(p, 200, 785);
    EXPECT_LT(shadow.r, 40) << "the shadow darkens below the card";
    EXPECT_TRUE(Near(At(p, 200, 850), red));
    EXPECT_EQ(stats.drawCalls, 1) << "untextured shapes draw in one call";
}

TEST_F(UiRenderTest, DrawerPutsBackTheStateItChanges) {
    CreateImage(canvas->transform(), "Box", RectSettings::At(Anchor::CENTER, {}, {100, 100}));
    // Depth testing is off by default in GL. Turning it on means that a drawer which merely reset
    // the defaults, instead of restoring what it found, would fail.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    GLuint program = glCreateProgram();
    glUseProgram(0);
    Render();
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    // Starts at a value no program has, so the 0 expected below can only come from the query.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteProgram(program);
    glDisable(GL_DEPTH_TEST);
}

// The test canvas of the screenshot: a title, a button, a filled bar, a slider, a switch,
// an input field and the fourteen language names.
void BuildShowcase(Transform& root) {
    // The inset of 28 on each side leaves a panel 664 wide on the 720 canvas. The offsets below
    // are measured from the panel's edges, not the screen's.
    auto& panel = CreatePanel(root, "Panel", RectSettings::Stretch(28, 28, 28, 28)).image;
    Transform& p = panel.transform();
    CreateText(p, "Title", RectSettings::TopBand(90, 24),
               {.text = "Orevein UI",
                .fontSize = 56,
                .weight = FontWeight::BOLD,
                .shadowColor = {0, 0, 0, 0.35f},
                .shadowOffset = {0, -3}});
    // Offsets count from the anchor with y upwards, so items hung from the top have a negative y,
    // and those hung from the right a negative x.
    auto dig = CreateButton(p, "Dig", RectSettings::At(Anchor::TOP_LEFT, {32, -130}, {290, 110}),
                            {.label = "DIG"});
    (void)dig;
    CreateButton(p, "Sell", RectSettings::At(Anchor::TOP_RIGHT, {-32, -130}, {290, 110}),
                 {.label = "Sell ores", .color = palette::ORANGE});
    CreateText(p, "BatteryLabel", RectSettings::At(Anchor::TOP_LEFT, {36, -262}, {300, 40}),
               {.text = "Battery 60 %", .fontSize = 30, .horizontalAlign = HorizontalAlign::LEFT});
    CreateBar(p, "Battery", RectSettings::At(Anchor::TOP_LEFT, {32, -306}, {600, 44}),
              {.fillAmount = 0.6f});
    auto slider =
        CreateSlider(p, "Sensitivity", RectSettings::At(Anchor::TOP_LEFT, {32, -372}, {430, 60}));
    slider.slider.SetValue(0.35f);
    CreateToggle(p, "Music", RectSettings::At(Anchor::TOP_RIGHT, {-40, -372}, {120, 60}),
                 {.isOn = true});
    InputFieldStyle coin;
    coin.field.contentType = InputContentType::INTEGER_NUMBER;
    coin.placeholder = "Coins";
    InputField& field = CreateInputField(
        p, "Coin", RectSettings::At(Anchor::TOP_LEFT, {32, -458}, {300, 76}), coin);
    field.SetText("-1500");
    // Focus is given after the text is set; the showcase test expects the caret just behind the
    // last digit.
    field.Focus();
    CreateImage(p, "Dial", RectSettings::At(Anchor::TOP_RIGHT, {-40, -452}, {88, 88}),
                {.color = palette::BLUE,
                 .shape = ImageShape::CIRCLE,
                 .fillMethod = FillMethod::RADIAL,
                 .fillOrigin = FillOrigin::TOP,
                 .fillAmount = 0.7f,
                 .outlineWidth = 6,
                 .outlineColor = {1, 1, 1, 0.85f}});

    const auto languages = ShippedLanguages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // Two columns, filled row by row. A step is the button plus a gap: 290 + 20 across and 74
        // + 12 down. Index 12, the green one, lands in column 0, row 6, at (32, -1082), and index
        // 13 beside it at x 342.
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        const Vec2 pos{32.0f + static_cast<float>(column) * 310.0f,
                       -566.0f - static_cast<float>(row) * 86.0f};
        // The object is named after the language and the label shows its own name for itself. The
        // showcase test finds each button by the object name.
        auto item = CreateButton(
            p, std::string(languages[i].name), RectSettings::At(Anchor::TOP_LEFT, pos, {290, 74}),
            {.label = std::string(languages[i].displayName),
             .color = i == 12 ? palette::GREEN : Color{0.26f, 0.29f, 0.36f, 1.0f},
             .cornerRadius = 20,
             .fontSize = 34,
             .weight = FontWeight::REGULAR,
             .language = std::string(languages[i].tag)});
        (void)item;
    }
}

TEST_F(UiRenderTest, ShowcaseDrawsEveryScriptAndIsSaved) {
    // Fonts are needed here, unlike in the shape tests, so a failed load stops the test with its
    // reason before anything is built.
    ASSERT_NE(ui.fonts(), nullptr) << ui.fontError();
    BuildShowcase(canvas->transform());
    runtime.Step(1.0 / 60.0); // Start calls (slider and switch looks), the caret placed
    const auto p = Render();

    // The focused field's caret stands just after its text.
    GameObject* coin = engine::SceneManager::Instance().activeScene().Find("Coin");
    ASSERT_NE(coin, nullptr);
    const auto* field = coin->GetComponent<InputField>();
    ASSERT_TRUE(field->caret->gameObject().activeSelf());
    const TextLayoutResult& layout = field->textComponent->EnsureLayout();
    // The line's left and width are in canvas units, the corner in screen pixels. They can be
    // added because the screen has the canvas's reference size, which makes one unit one pixel.
    const float textRight = field->textComponent->rectTransform()->ScreenCorners()[0].x +
                            layout.lines[0].left + layout.lines[0].width;
    const float caretLeft = field->caret->rectTransform()->ScreenCorners()[0].x;
    EXPECT_NEAR(caretLeft, textRight, 3.0f);
    EXPECT_LE(stats.drawCalls, 3) << "shapes and text share batches";

    // Every language name put ink on its button (the label's rectangle is not just the
    // button colour).
    GameObject* panel = engine::SceneManager::Instance().activeScene().Find("Panel");
    ASSERT_NE(panel, nullptr);
    for (const ShippedLanguage& lang : ShippedLanguages()) {
        Transform* button = panel->transform().Find(std::string(lang.name));
        ASSERT_NE(button, nullptr) << lang.name;
        auto* label = button->Find("Label")->gameObject().GetComponent<Text>();
        EXPECT_EQ(label->EnsureLayout().missingGlyphs, 0) << lang.name;
        const auto* image = button->gameObject().GetComponent<Image>();
        // The base is the button's own colour, since one button is green and the others are grey.
        // What remains as ink is the lettering.
        const int ink = Ink(p, label->rectTransform()->ScreenCorners(), image->color);
        EXPECT_GT(ink, 150) << lang.name << " drew " << ink << " pixels of text";
    }

    // Into the build folder (beside bin/), or the temporary folder when run by hand.
    const char* bin = std::getenv("OREVEIN_BIN_DIR");
    // The parent of the bin folder: build/bin gives build/ui_showcase.png. The variable has to
    // come without a trailing slash, as parent_path would then only strip the slash.
    const std::filesystem::path out = (bin != nullptr ? std::filesystem::path(bin).parent_path()
                                                      : std::filesystem::temp_directory_path()) /
                                      "ui_showcase.png";
    // GL reads rows from the bottom and PNG stores them from the top. The setting is global to the
    // writer, so it also covers the second image below.
    stbi_flip_vertically_on_write(1);
    ASSERT_NE(stbi_write_png(out.string().c_str(), W, H, 4, p.data(), W * 4), 0) << out;
    std::cout << "screenshot: " << out.string() << "\n";
    // The extra copy is written only when the variable is set. The folder has to exist already,
    // because the writer creates only the file.
    if (const char* copy = std::getenv("OREVEIN_SCREENSHOT_DIR")) {
        const std::filesystem::path docs = std::filesystem::path(copy) / "ui-canvas.png";
        ASSERT_NE(stbi_write_png(docs.string().c_str(), W, H, 4, p.data(), W * 4), 0) << docs;
    }
}

TEST(UiGlesTest, ShadersAlsoCompileWithTheGles3Prefix) {
    // Opens its own context instead of using the fixture, whose SetUp asks for desktop GL. It is
    // declared before the drawer's result, so the drawer is destroyed while the context is still
    // open.
    testsupport::OffscreenGl gl{W, H};
    std::string why;
    if (!gl.Open(true, why)) {
        GTEST_SKIP() << "no GLES 3.0 context here (" << why << ")";
    }
    UiGlDrawerResult r = UiGlDrawer::Create(true);
    EXPECT_NE(r.drawer, nullptr) << r.error;
}

} // namespace
} // namespace uitest
