// The development dig key: F digs where the eye looks, free, or bags an ore dug free.
#include "game/digging/DigControlScript.h"

#include "DigFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/InputSystem.h"
#include "game/model/PrefData.h"
#include "game/ores/Inventory.h"
#include "game/ores/OreBase.h"
#include "game/ores/OrePooler.h"
#include "game/player/EnergyScript.h"

namespace diggingtest {
namespace {

using engine::Vec3;

// Places an eye 3 units above flat ground, looking straight down, and works the dig key through
// simulated input or by calling DevDig directly. What lies under the eye decides the result: bare
// ground or a covered ore is dug at, while an ore in the open goes to the bag. Digging is checked
// through the terrain's field, negative in solid ground and positive once dug, and terrain work
// must be finished with ProcessUntilIdle before the field is read.
class DigControlScriptTest : public DigFixture {
protected:
    DigControlScriptTest() {
        runtime.AddSystem(input);
        engine::GameObject& battery = scene->CreateObject("Battery");
        energy = &battery.AddComponent<game::EnergyScript>();
        // A known charge to compare with after a dig, which must cost nothing.
        energy->m_currentValue = 40.0f;
        engine::GameObject& bagObject = scene->CreateObject("Bag");
        bag = &bagObject.AddComponent<game::Inventory>();
        bag->m_typeToSODict[game::OreType::GOLD] = &gold;
        eye = &Eye("DevKey", {0.0f, 3.0f, 0.0f});
        key = &eye->AddComponent<game::DigControlScript>();
        key->size = 1.0f;
        key->m_terrain = terrain.get();
        key->m_layers = engine::LayerMask::Of(GROUND);
        key->m_itemLayer = engine::LayerMask::Of(ORE);
        Steps(1);
    }
    // The input system belongs to this class and is destroyed before the inherited runtime, so it
    // must be unregistered here.
    ~DigControlScriptTest() override { runtime.RemoveSystem(input); }

    // The press and the release each get a step of their own, so the key is seen going down once
    // and is up again before the next press.
    void PressF() {
        fake.KeyDown(engine::KeyCode::F);
        Steps(1);
        fake.KeyUp(engine::KeyCode::F);
        Steps(1);
    }

    engine::GameObject& Ore(const Vec3& at) {
        engine::GameObject& o = scene->CreateObject("Gold");
        o.layer = ORE;
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>(0.15f);
        auto& ore = o.AddComponent<game::OreBase>();
        ore.m_data.m_type = &gold;
        ore.m_itemLayer = ORE; // where it goes back to whenever it wakes
        ore.m_pickupLayer = COLLECTABLE;
        // Set a second time because the ore takes its layer from m_itemLayer when it wakes, which
        // may happen while the component is being added, before that field is filled in.
        o.layer = ORE;
        return o;
    }

    game::ItemDataSO gold{game::OreType::GOLD, "Gold", 50};
    engine::InputSystem input;
    engine::HeadlessInput fake{input};
    game::EnergyScript* energy = nullptr;
    game::Inventory* bag = nullptr;
    engine::GameObject* eye = nullptr;
    game::DigControlScript* key = nullptr;
};

TEST_F(DigControlScriptTest, FDigsWhereTheEyeLooksForFree) {
    ASSERT_LT(Field({0.0f, -0.6f, 0.0f}), 0.0f);
    PressF();
    ASSERT_TRUE(terrain->ProcessUntilIdle());
    EXPECT_GT(Field({0.0f, -0.6f, 0.0f}), 0.0f);
    EXPECT_FLOAT_EQ(energy->m_currentValue, 40.0f);
    EXPECT_EQ(bag->CountOf(game::OreType::GOLD), 0);
    Steps(5);
    ASSERT_TRUE(terrain->ProcessUntilIdle());
    // Sampled deeper than the first dig's check point, so a repeated dig with the key up would
    // show as a change here.
    const float after = Field({0.0f, -1.6f, 0.0f});
    Steps(5); // holding nothing: no more digs
    ASSERT_TRUE(terrain->ProcessUntilIdle());
    EXPECT_FLOAT_EQ(Field({0.0f, -1.6f, 0.0f}), after);
}

TEST_F(DigControlScriptTest, AnOreClearOfTheGroundGoesIntoTheBagAndABuriedOneIsDugAt) {
    engine::GameObject& free = Ore({0.0f, 1.0f, 0.0f}); // in the air, in the line of sight
    // The Ref turns false once its object is destroyed, which a plain reference could not tell.
    engine::Ref<engine::GameObject> freeRef(&free);
    Steps(1);
    PressF();
    EXPECT_FALSE(freeRef) << "the ore was not taken";
    EXPECT_EQ(bag->CountOf(game::OreType::GOLD), 1);

    // Half in the ground: covered, so the key digs at it instead.
    engine::GameObject& buried = Ore({0.0f, 0.05f, 0.0f});
    engine::Ref<engine::GameObject> buriedRef(&buried);
    Steps(1);
    PressF();
    EXPECT_TRUE(buriedRef);
    EXPECT_EQ(bag->CountOf(game::OreType::GOLD), 1);
    ASSERT_TRUE(terrain->ProcessUntilIdle());
    EXPECT_GT(Field({0.0f, -0.6f, 0.0f}), 0.0f);
}

TEST_F(DigControlScriptTest, AFullBagRefusesTheOreWhichStaysToBeCollected) {
    bag->m_maxAmount = 1;
    // The bag counts as full by the saved total, not by its gold, so the ore is refused although
    // CountOf gives 0.
    game::PrefData::SetUserAmountOre(1); // full
    engine::GameObject& free = Ore({0.0f, 1.0f, 0.0f});
    engine::Ref<engine::GameObject> freeRef(&free);
    Steps(1);
    // DevDig is called directly for its result: false when the ore is refused, true when it goes
    // into the bag.
    EXPECT_FALSE(key->DevDig());
    Steps(1);
    EXPECT_TRUE(freeRef) << "the ore was destroyed";
    EXPECT_TRUE(free.activeSelf());
    EXPECT_EQ(bag->CountOf(game::OreType::GOLD), 0);
    EXPECT_EQ(game::PrefData::UserAmountOre(), 1);

    // Room again: the same ore goes in.
    game::PrefData::SetUserAmountOre(0);
    EXPECT_TRUE(key->DevDig());
    Steps(1);
    EXPECT_FALSE(freeRef);
    EXPECT_EQ(bag->CountOf(game::OreType::GOLD), 1);
}

TEST_F(DigControlScriptTest, APooledOreGoesBackToItsPoolInsteadOfBeingDestroyed) {
    auto& pooler = scene->CreateObject("Pooler").AddComponent<game::OrePooler>();
    pooler.m_ores = game::Pool({"PooledGold",
                                [this](engine::GameObject& o) {
                                    o.layer = ORE;
                                    o.AddComponent<engine::SphereCollider>(0.15f);
                                    auto& ore = o.AddComponent<game::OreBase>();
                                    ore.m_data.m_type = &gold;
                                    ore.m_itemLayer = ORE;
                                    ore.m_pickupLayer = COLLECTABLE;
                                }},
                               0);
    Steps(1);
    // The test places and activates the clone itself, so that it hangs in the eye's line of sight
    // like the loose ores above.
    engine::GameObject& clone = pooler.Get(pooler.m_ores);
    clone.transform().SetPosition({0.0f, 1.0f, 0.0f});
    clone.SetActive(true);
    engine::Ref<engine::GameObject> ref(&clone);
    Steps(1);

    ASSERT_TRUE(key->DevDig());
    Steps(1);
    EXPECT_EQ(bag->CountOf(game::OreType::GOLD), 1);
    ASSERT_TRUE(ref) << "the pooled ore was destroyed";
    EXPECT_FALSE(clone.activeSelf());
    // A returned ore must be in the idle list and gone from the active one; if it stayed in both,
    // the pool could hand out an object it still counts as in use.
    ASSERT_EQ(pooler.m_ores.deactives.size(), 1u);
    EXPECT_EQ(pooler.m_ores.deactives.front(), &clone);
    for (engine::GameObject* active : pooler.m_ores.actives) {
        EXPECT_NE(active, &clone) << "still listed as in use";
    }
    // The next ore the pool hands out is that same object.
    EXPECT_EQ(&pooler.Get(pooler.m_ores), &clone);
}

} // namespace
} // namespace diggingtest
