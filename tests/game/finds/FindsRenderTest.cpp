// The rare finds drawn in the real game: the coil and the radar lit by a buried coin bag
// ahead, the power-up offer of a shovel find, and the wheel in the tool shop. With
// OREVEIN_SCREENSHOT_DIR set the frames are kept for the documentation.
#include "app/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/image/Image.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Text.h"
#include "game/digging/DigToolManager.h"
#include "game/digging/ToolSpinner.h"
#include "game/economy/PopupToolShop.h"
#include "game/finds/CoinBagCollectable.h"
#include "game/finds/ItemPowerup.h"
#include "game/finds/PopupPowerup.h"
#include "game/finds/RadarScript.h"
#include "game/finds/RareGenerator.h"
#include "game/finds/RareObjectDetector.h"
#include "game/finds/ShovelCollectable.h"
#include "game/model/Belongings.h"
#include "game/scenes/GameScene.h"
#include "game/state/GameManager.h"
#include "game/ui/UIManager.h"
#include "support/GameWindowRender.h"

#include <gtest/gtest.h>
#include <string>

namespace {

bool IsRadarGreen(engine::Vec4 c) {
    return c.g > 0.75f && c.r < 0.6f && c.b < 0.65f;
}

class FindsRender : public testsupport::GameWindowRender {
protected:
    FindsRender() : GameWindowRender("finds-render") {}
    void GameUp() override { ASSERT_NE(game::RareGenerator::Instance, nullptr); }
    void Tunnel(const engine::Vec3& a, const engine::Vec3& b, float size) {
        const int steps = static_cast<int>(glm::length(b - a) / (0.3f * size)) + 1;
        for (int i = 0; i <= steps; ++i) {
            engine::terrain::DigRequest dig;
            dig.m_position = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps));
            dig.m_opacity = 100.0f;
            dig.m_size = size;
            ASSERT_TRUE(ground->Dig(std::move(dig)));
        }
        ASSERT_TRUE(ground->ProcessUntilIdle());
        Frames(2);
    }
    // The first placed find of the template `T` lying at least 8 m inside the block's sides.
    template <class T> engine::GameObject* InnerFind() const {
        for (engine::GameObject* o : game::RareGenerator::Instance->placed()) {
            const engine::Vec3 p = o->transform().position();
            if (o->GetComponent<T>() != nullptr && p.x > 6.0f && p.x < 29.0f && p.z > 9.0f &&
                p.z < 29.0f && p.y < -6.0f) {
                return o;
            }
        }
        return nullptr;
    }
};

} // namespace

// A tunnel dug up to a buried coin bag: facing it, the coil shows all four bars, the radar
// dish is up and the HUD's readout glows green.
TEST_F(FindsRender, TheCoilAndTheRadarLightUpFacingABuriedCoinBag) {
    engine::GameObject* bag = InnerFind<game::CoinBagCollectable>();
    ASSERT_NE(bag, nullptr);
    const engine::Vec3 at = bag->transform().position();
    Tunnel(at + engine::Vec3{0.0f, 0.0f, -6.0f}, at + engine::Vec3{0.0f, 0.0f, -1.2f}, 2.6f);
    Pose(at + engine::Vec3{0.0f, -1.2f, -5.0f}, 0.0f, 4.0f);
    Frames(30);
    const game::GameSceneObjects& made = game->gameObjects();
    auto* detector = made.camera->gameObject().GetComponentInChildren<game::RareObjectDetector>();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->m_detectorLevel, 4);
    ASSERT_NE(detector->m_radar, nullptr);
    EXPECT_TRUE(detector->m_radar->m_radar->activeInHierarchy());
    const engine::Image image = Shot("finds-coil-radar.png");
    // The readout sits under the save and settings buttons, top right.
    int green = 0;
    for (int y = 90; y < 170; ++y) {
        for (int x = image.width / 2; x < image.width; ++x) {
            green += IsRadarGreen(image.At(x, y)) ? 1 : 0;
        }
    }
    RecordProperty("readout_green_pixels", std::to_string(green));
    EXPECT_GT(green, 150);
}

// A shovel find's offer over the game: its name, the stats it raises and the advert label.
TEST_F(FindsRender, AFoundShovelOffersItsPowerup) {
    engine::GameObject* shovel = InnerFind<game::ShovelCollectable>();
    ASSERT_NE(shovel, nullptr);
    shovel->GetComponent<game::ShovelCollectable>()->Collect();
    Frames(40);
    auto* popup = dynamic_cast<game::PopupPowerup*>(game::DigToolManager::Instance->m_powerupPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShow);
    EXPECT_TRUE(popup->m_takeAds->gameObject().activeInHierarchy());
    int rows = 0;
    for (const auto* row : popup->m_itemPowerups) {
        rows += row->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_GE(rows, 1);
    const engine::Image image = Shot("finds-powerup.png");
    const engine::Vec4 centre = image.Mean(image.width / 2 - 100, image.height / 2 - 100,
                                           image.width / 2 + 100, image.height / 2 + 100);
    EXPECT_LT(centre.r + centre.g + centre.b, 1.5f) << "the offer's dark panel is not up";
}

// The tool shop with its wheel of seven cards and the spin button with its price; a paid
// spin ends on a card and opens that power-up's offer.
TEST_F(FindsRender, TheToolShopShowsTheWheelWhoseSpinOpensTheOffer) {
    game::Belongings::SetupMoney(500 - game::Belongings::Money());
    auto* shop = dynamic_cast<game::PopupToolShop*>(game->gameObjects().uiManager->popupBuyShovel);
    ASSERT_NE(shop, nullptr);
    shop->Show();
    Frames(40);
    auto* wheel = dynamic_cast<game::ToolSpinner*>(shop->m_spinner);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->m_spinList.size(), 7u);
    wheel->m_currentAngl = 20.0f; // a quarter-card off the front, as a spin slows down
    wheel->UpdateSpinGraphic();
    Frames(1);
    const engine::Image image = Shot("finds-wheel.png");
    const engine::Vec4 mean = image.Mean(0, 0, image.width, image.height);
    EXPECT_GT(mean.r + mean.g + mean.b, 0.05f);
    wheel->m_currentAngl = 0.0f;
    wheel->Spin();
    EXPECT_TRUE(wheel->m_isSpinning);
    for (int i = 0; i < 60 * 20 && wheel->m_isSpinning; ++i) {
        Frames(1);
    }
    EXPECT_FALSE(wheel->m_isSpinning);
    auto* popup = dynamic_cast<game::PopupPowerup*>(game::DigToolManager::Instance->m_powerupPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShow);
    EXPECT_EQ(game::Belongings::Money(), 500 - wheel->m_spinPrice);
}

// A coin bag and a shovel find lifted out onto the meadow in daylight, to see their looks:
// the leather sack with its coin and the glowing blade on its haft.
TEST_F(FindsRender, ACoinBagAndAShovelFindLookLikeWhatTheyAre) {
    engine::GameObject* bag = InnerFind<game::CoinBagCollectable>();
    engine::GameObject* shovel = InnerFind<game::ShovelCollectable>();
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(shovel, nullptr);
    Pose({12.0f, 0.2f, 14.0f}, 0.0f, 16.0f);
    Frames(5);
    bag->transform().SetPosition({12.05f, 0.3f, 17.6f});
    bag->transform().SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    shovel->transform().SetPosition({12.75f, 0.2f, 17.4f});
    shovel->transform().SetEulerAngles({0.0f, -35.0f, 0.0f});
    Frames(2);
    const engine::Image image = Shot("finds-looks.png");
    const auto colourAt = [&](const engine::Vec3& world) {
        const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
        EXPECT_GT(p.z, 0.0f);
        const int x = static_cast<int>(p.x);
        const int y = image.height - 1 - static_cast<int>(p.y);
        return image.Mean(x - 3, y - 3, x + 4, y + 4);
    };
    const engine::Vec4 sack = colourAt(bag->transform().position());
    // The blade runs forward from the find's origin (its collar).
    const engine::Vec4 blade =
        colourAt(shovel->transform().position() + shovel->transform().forward() * 0.16f);
    RecordProperty("sack_rgb", std::to_string(sack.r) + " " + std::to_string(sack.g) + " " +
                                   std::to_string(sack.b));
    RecordProperty("blade_rgb", std::to_string(blade.r) + " " + std::to_string(blade.g) + " " +
                                    std::to_string(blade.b));
    EXPECT_GT(sack.r, sack.b * 1.3f) << "the sack is not leather brown";
    EXPECT_GT(sack.r, sack.g) << "the sack is not leather brown";
    // Steel with a cold glow against the green meadow: bright, and no greener than blue.
    EXPECT_GT(blade.r + blade.g + blade.b, 1.5f);
    EXPECT_GE(blade.b, blade.g * 0.95f) << "the blade looks like the grass";
}
