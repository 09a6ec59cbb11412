// Item notices: shown at full opacity, rising while they linger, then fading out and hiding;
// with no fade duration they stay.
#include "game/ui/ItemNotify.h"

#include "ShellFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace gameuitest {
namespace {

class ItemNotifyTest : public ShellFixture {
protected:
    ItemNotifyTest() {
        engine::ui::Image& bg =
            engine::ui::CreateImage(root(), "Notice",
                                    engine::ui::RectSettings::At(engine::ui::Anchor::CENTER,
                                                                 {0.0f, 100.0f}, {300.0f, 80.0f}));
        engine::GameObject& go = bg.gameObject();
        notice = &go.AddComponent<game::ItemNotify>();
        notice->m_bg = &bg;
        notice->m_canvasGroup = &go.AddComponent<engine::ui::CanvasGroup>();
        notice->txtName = &engine::ui::CreateText(go.transform(), "Name",
                                                  engine::ui::RectSettings::Stretch(), {});
        notice->m_fadeDuration = 0.5f;
        notice->m_yOffsetMove = 60.0f;
        rect = go.GetComponent<engine::ui::RectTransform>();
        go.SetActive(false);
    }
    [[nodiscard]] float Alpha() const { return notice->m_canvasGroup->alpha; }
    [[nodiscard]] bool Active() const { return notice->gameObject().activeSelf(); }

    game::ItemNotify* notice = nullptr;
    engine::ui::RectTransform* rect = nullptr;
};

TEST_F(ItemNotifyTest, RisesThenFadesOutAndHides) {
    notice->SetItemInfo("+1 Gold");
    notice->SetItemColor({1.0f, 0.8f, 0.1f, 1.0f});
    notice->m_canvasGroup->alpha = 0.3f; // left over from an earlier showing
    notice->Show();
    EXPECT_TRUE(Active());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(notice->txtName->text, "+1 Gold");
    EXPECT_EQ(notice->m_bg->color, engine::Color(1.0f, 0.8f, 0.1f, 1.0f));

    Run(0.25);
    EXPECT_GT(rect->anchoredPosition.y, 130.0f); // cubic-out: well past half way
    EXPECT_LT(rect->anchoredPosition.y, 160.0f);
    Run(0.3); // 0.55 s: risen, and the fade has only just begun
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 160.0f);
    EXPECT_GT(Alpha(), 0.7f);
    Run(0.2); // 0.75 s
    EXPECT_LT(Alpha(), 0.5f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_TRUE(Active());
    Run(0.3); // 1.05 s
    EXPECT_FALSE(Active());
}

TEST_F(ItemNotifyTest, WithNoFadeDurationItStaysAtFullOpacity) {
    notice->m_fadeDuration = 0.0f;
    notice->Show();
    Run(5.0);
    EXPECT_TRUE(Active());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(rect->anchoredPosition.y, 100.0f);
    notice->Hide();
    EXPECT_FALSE(Active());
    notice->Hide(); // already hidden: nothing to do
    EXPECT_FALSE(Active());
}

TEST_F(ItemNotifyTest, ShowingAgainRestoresOpacityAndRestartsTheFade) {
    notice->Show();
    Run(0.8);
    ASSERT_LT(Alpha(), 0.9f);
    notice->Show();
    EXPECT_EQ(Alpha(), 1.0f);
    Run(0.3); // past where the first fade would have hidden it
    EXPECT_TRUE(Active());
    EXPECT_EQ(Alpha(), 1.0f);
    Run(0.8);
    EXPECT_FALSE(Active());
}

} // namespace
} // namespace gameuitest
