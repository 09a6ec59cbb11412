// The settings popup and the language popup drawn by the GL drawer into an offscreen
// framebuffer, each language name checked for ink on its row, and saved as the screenshots
// of docs/screenshots (OREVEIN_SCREENSHOT_DIR=docs/screenshots) or into the build folder.
#include "SettingsScene.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/uibackend/UiGlDrawer.h"
#include "game/settings/ItemLanguage.h"
#include "game/settings/LanguageSetup.h"
#include "game/ui/ButtonEffectLogic.h"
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

namespace settingstest {
namespace {

// The same size as the screen set in SettingsScene, so a label's screen corners serve directly as
// pixel positions in Ink. Change the two together.
constexpr int W = 720;
constexpr int H = 1280;
const engine::Color BACKGROUND{0.36f, 0.52f, 0.40f, 1.0f}; // the meadow behind the HUD

// Pixels inside the screen rectangle clearly unlike `base` (y from the bottom, as GL reads).
int Ink(const std::vector<std::uint8_t>& p, const std::array<engine::Vec2, 4>& corners,
        engine::Color base) {
    // Corner 0 is taken as the bottom left and corner 2 as the top right of an upright rectangle.
    // Nothing is clamped, so the rectangle must lie inside the W x H frame.
    int count = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
            // Four bytes a pixel, rows packed without padding: x = 10, y = 2 gives (2 * 720 + 10)
            // * 4 = 5800.
            const std::size_t i = static_cast<std::size_t>((y * W + x) * 4);
            const int d = std::abs(p[i] - static_cast<int>(base.r * 255)) +
                          std::abs(p[i + 1] - static_cast<int>(base.g * 255)) +
                          std::abs(p[i + 2] - static_cast<int>(base.b * 255));
            // The differences of red, green and blue are summed and alpha is ignored. A pixel 40
            // off in each channel sums to 120 and is not counted; 41 in each gives 123 and is.
            count += d > 120 ? 1 : 0;
        }
    }
    return count;
}

struct Shot {
    const char* file;
    int stored;    // the player's language
    int deviceRow; // the row ticked (a first launch on that device), -1: the stored one
    bool languageList;
};

class SettingsScreenshotTest : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override {
        std::string why;
        if (!gl.Open(false, why)) {
            // The skip leaves SetUp at once and the test body does not run, so a machine without a
            // GL context reports a skip, not a failure.
            GTEST_SKIP() << "no GL 3.3 context here (" << why << "); run under xvfb-run";
        }
        engine::ui::UiGlDrawerResult r = engine::ui::UiGlDrawer::Create(false);
        ASSERT_NE(r.drawer, nullptr) << r.error;
        drawer = std::move(r.drawer);
    }
    std::vector<std::uint8_t> Render(SettingsScene& scene) {
        glClearColor(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The list is built from the scene as it stands now, so the popup must be opened and
        // stepped before this call.
        scene.ui.BuildDrawList(list);
        drawer->Draw(list, W, H);
        return gl.Read();
    }
    static void Save(const std::vector<std::uint8_t>& pixels, const std::string& file) {
        const char* bin = std::getenv("OREVEIN_BIN_DIR");
        const char* docs = std::getenv("OREVEIN_SCREENSHOT_DIR");
        // The docs folder wins when both variables are set; otherwise build/bin as OREVEIN_BIN_DIR
        // writes into build. The folder is not created here, so a missing one fails the write
        // below.
        const std::filesystem::path dir = docs != nullptr ? std::filesystem::path(docs)
                                          : bin != nullptr
                                              ? std::filesystem::path(bin).parent_path()
                                              : std::filesystem::temp_directory_path();
        const std::filesystem::path out = dir / file;
        // GL hands back the bottom row first while a PNG starts at the top. Without the flip the
        // pictures would be upside down.
        stbi_flip_vertically_on_write(1);
        ASSERT_NE(stbi_write_png(out.string().c_str(), W, H, 4, pixels.data(), W * 4), 0) << out;
        std::cout << "screenshot: " << out.string() << "\n";
    }

    // Declared before the drawer so that it is destroyed after it: the drawer's GL objects need
    // the context while they are released.
    testsupport::OffscreenGl gl{W, H};
    std::unique_ptr<engine::ui::UiGlDrawer> drawer;
    engine::ui::DrawList list;
};

TEST_P(SettingsScreenshotTest, DrawsEveryTextAndIsSaved) {
    const Shot& shot = GetParam();
    SettingsScene scene(shot.stored);
    ASSERT_NE(scene.ui.fonts(), nullptr) << scene.ui.fontError();
    ASSERT_TRUE(scene.tuningError.empty()) << scene.tuningError;
    if (shot.deviceRow >= 0) {
        // Set after the scene has applied the stored language and before the popup opens. In
        // language.png the stored language is 0 while row 12 carries the tick.
        game::DataController::languageIndex = shot.deviceRow;
    }
    if (shot.languageList) {
        scene.language->Show();
    } else {
        game::PrefData::SetSettingMusic(false); // its off mark in the picture
        scene.setting->RefreshSoundMarks();
        scene.setting->Show();
    }
    scene.Run(1.7); // opened, the close button grown in
    const std::vector<std::uint8_t> pixels = Render(scene);

    std::vector<engine::ui::Text*> labels;
    SettingsScene::Labels(
        shot.languageList ? scene.language->transform() : scene.setting->transform(), labels);
    int drawn = 0;
    for (engine::ui::Text* label : labels) {
        if (!label->gameObject().activeInHierarchy()) {
            continue;
        }
        SCOPED_TRACE(label->text);
        EXPECT_EQ(label->EnsureLayout().missingGlyphs, 0);
        // Ink against whatever the label stands on.
        const auto* back =
            label->transform().parent()->gameObject().GetComponent<engine::ui::Image>();
        // The base has to be the colour really behind the text, or the background itself would
        // count as ink and an empty label would pass. A parent without an Image falls back to the
        // panel colour.
        const engine::Color base = back != nullptr ? back->color : engine::ui::palette::PANEL;
        const int ink = Ink(pixels, label->rectTransform()->ScreenCorners(), base);
        // EXPECT lets the loop go on after a blank label, so the others are still checked and the
        // picture is still saved for a look.
        EXPECT_GT(ink, 60) << label->gameObject().name << " drew " << ink << " pixels";
        ++drawn;
    }
    if (shot.languageList) {
        // The loop skips inactive labels, so a row that never appeared would pass unnoticed
        // without this count.
        EXPECT_EQ(drawn,
                  game::LanguageSetup::COUNT + 3); // the names, the title, confirm, the close X
        const int ticked = shot.deviceRow >= 0 ? shot.deviceRow : shot.stored;
        EXPECT_TRUE(scene.language->itemLanguages[static_cast<std::size_t>(ticked)]->isTicked());
        EXPECT_EQ(scene.language->txtLanguage->text, scene.localization.Translate("LANGUAGE"));
    } else {
        EXPECT_TRUE(scene.setting->offMusic->activeInHierarchy());
        // Only music was switched off, so a mark on the sound effects would mean that the two
        // settings are mixed up.
        EXPECT_FALSE(scene.setting->offSfx->activeInHierarchy());
    }
    Save(pixels, shot.file);
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsScreenshotTest,
                         ::testing::Values(Shot{"settings.png", 0, -1, false},
                                           Shot{"settings-thai.png", 8, -1, false},
                                           Shot{"settings-hindi.png", 10, -1, false},
                                           Shot{"language.png", 0, 12, true},
                                           Shot{"language-thai.png", 8, -1, true},
                                           Shot{"language-hindi.png", 10, -1, true}),
                         [](const ::testing::TestParamInfo<Shot>& param) {
                             // Test names may not hold dots or hyphens: "settings-thai.png"
                             // becomes "settingsthai". Names must stay unique, so two files that
                             // differ only by a hyphen or by extension would clash.
                             std::string name = param.param.file;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace settingstest
