// Every label of the two popups, in every language: each glyph found in a font, and each
// text within its rectangle (best fit may shrink it, never overflow it).
#include "SettingsScene.h"
#include "engine/ui/FontLibrary.h"
#include "game/settings/LanguageSetup.h"

#include <gtest/gtest.h>

namespace settingstest {
namespace {

TEST(SettingsText, EveryLabelDrawsAndFitsInEveryLanguage) {
    SettingsScene scene(0);
    ASSERT_TRUE(scene.loadErrors.empty());
    ASSERT_NE(scene.ui.fonts(), nullptr) << scene.ui.fontError();
    scene.setting->Show();
    scene.language->Show();
    scene.Run(1.6); // open, the close buttons grown in, every label started
    for (int i = 0; i < game::LanguageSetup::COUNT; ++i) {
        const auto& language = game::LanguageSetup::At(i);
        SCOPED_TRACE(std::string(language.name));
        scene.setting->OnChangeLanguage(i, true);
        scene.Run(SettingsScene::STEP);
        std::vector<engine::ui::Text*> labels;
        SettingsScene::Labels(scene.setting->transform(), labels);
        SettingsScene::Labels(scene.language->transform(), labels);
        ASSERT_GT(labels.size(), 20u);
        for (engine::ui::Text* label : labels) {
            if (!label->gameObject().activeInHierarchy()) {
                continue; // the consent button where consent does not apply
            }
            const engine::ui::TextLayoutResult& layout = label->EnsureLayout();
            EXPECT_EQ(layout.missingGlyphs, 0)
                << label->gameObject().transform().parent()->gameObject().name << "/"
                << label->gameObject().name << ": " << label->text;
            EXPECT_TRUE(layout.fits) << label->gameObject().transform().parent()->gameObject().name
                                     << "/" << label->gameObject().name << ": " << label->text;
        }
        EXPECT_EQ(scene.setting->txtLanguage->text, language.displayName);
        // Han characters of the texts come from the face of the language being read.
        EXPECT_EQ(scene.ui.fonts()->defaultLanguage(), language.tag);
    }
}

} // namespace
} // namespace settingstest
