/*
 * Steps a runtime by hand and checks the order and number of life-cycle calls its components
 * receive. Recorder components write each call into the fixture's journal, which the tests compare
 * whole or filtered by call name. Where Frames stands matters: waking, enabling and disabling show
 * in the journal at once, while Start and the updates need a frame and destruction takes effect at
 * the end of one. Frames last 1/60 s against a fixed step of 0.02 s, so the two kinds of update
 * run at different rates.
 */
#include "CoreFixture.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

#include <algorithm>

using namespace coretest;
using engine::GameObject;

namespace {
// Keeps the entries for one call, in journal order. The colon belongs to the match: without it
// "Update" would also pick up FixedUpdate and LateUpdate.
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& call) {
    std::vector<std::string> out;
    for (const auto& e : journal) {
        if (e.ends_with(":" + call)) {
            out.push_back(e);
        }
    }
    return out;
}
} // namespace

TEST_F(CoreFixture, ObjectsOfALoadingSceneWakeInCreationOrderOnActivation) {
    engine::SceneDefinition def{
        "game", {[&](engine::Scene& s) {
            s.CreateObject("first").AddComponent<Recorder>(journal, "first");
            s.CreateObject("second").AddComponent<Recorder>(journal, "second");
        }}};
    // The scene is active when this returns, so the journal is read without stepping a frame. Each
    // object is woken and enabled before the next one wakes.
    runtime.scenes().LoadScene(std::move(def));
    const std::vector<std::string> expected{"first:Awake", "first:OnEnable", "second:Awake",
                                            "second:OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(CoreFixture, StartRunsBeforeTheFirstUpdateAndFixedUpdate) {
    scene->CreateObject("a").AddComponent<Recorder>(journal, "a");
    Frames(1);
    // 1/60 s is under one 50 Hz step, so the first frame has no fixed update.
    const std::vector<std::string> expected{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                            "a:LateUpdate"};
    EXPECT_EQ(journal, expected);
    // Two frames make 0.0333 s: one step of 0.02 s is taken and 0.0133 s is carried over.
    Frames(1);
    EXPECT_EQ(Only(journal, "Start").size(), 1u);
    EXPECT_EQ(Only(journal, "FixedUpdate").size(), 1u)
        << "two frames of 1/60 s cover one 0.02 s step";
}

TEST_F(CoreFixture, FixedUpdateRunsFiftyTimesPerGameSecond) {
    scene->CreateObject("a").AddComponent<Recorder>(journal, "a");
    // 60 frames of 1/60 s are one second, which holds 50 steps of 0.02 s. The time left over in
    // each frame has to be carried on for the count to come out.
    Frames(60);
    EXPECT_EQ(Only(journal, "FixedUpdate").size(), 50u);
    EXPECT_EQ(Only(journal, "Update").size(), 60u);
}

TEST_F(CoreFixture, InactiveObjectWakesOnlyWhenActivated) {
    GameObject& go = scene->CreateObject("a");
    // Comes before AddComponent, because a component added to an active object of an active scene
    // wakes at once.
    go.SetActive(false);
    go.AddComponent<Recorder>(journal, "a");
    Frames(2);
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal.at(0), "a:Awake");
    EXPECT_EQ(journal.at(1), "a:OnEnable");
    EXPECT_EQ(journal.at(2), "a:Start");
}

TEST_F(CoreFixture, DeactivatingAParentDisablesChildrenAndReactivationEnablesWithoutNewStart) {
    GameObject& parent = scene->CreateObject("p");
    GameObject& child = scene->CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>(journal, "c");
    Frames(1);
    parent.SetActive(false);
    // The parent's state shows only in activeInHierarchy. The child's own flag stays set, which is
    // why activating the parent alone brings it back.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(journal.back(), "c:OnDisable");
    const auto updatesBefore = Only(journal, "Update").size();
    Frames(2);
    EXPECT_EQ(Only(journal, "Update").size(), updatesBefore);
    parent.SetActive(true);
    // Enabling happens inside SetActive, before any frame. The frame after it gives a second Start
    // the chance to show up, and there must be none.
    EXPECT_EQ(journal.back(), "c:OnEnable");
    Frames(1);
    EXPECT_EQ(Only(journal, "Start").size(), 1u);
    EXPECT_EQ(Only(journal, "Awake").size(), 1u);
}

TEST_F(CoreFixture, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    GameObject& go = scene->CreateObject("a");
    auto& rec = go.AddComponent<Recorder>(journal, "a");
    engine::Ref<GameObject> ref(&go);
    engine::Ref<Recorder> compRef(&rec);
    Frames(1);
    // Only marks the object: references to it stay usable until the end of the next frame, when
    // both the object's Ref and its component's turn empty.
    engine::Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(Only(journal, "OnDestroy").size(), 1u);
    const auto it = std::find(journal.begin(), journal.end(), "a:OnDisable");
    ASSERT_NE(it, journal.end());
    // The two calls have to be neighbours in the journal, disabling first, with no update between
    // them.
    EXPECT_EQ(*(it + 1), "a:OnDestroy");
    EXPECT_EQ(scene->objectCount(), 0u);
}

TEST_F(CoreFixture, DestroyingAParentDestroysItsChildren) {
    GameObject& parent = scene->CreateObject("p");
    GameObject& child = scene->CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>(journal, "c");
    engine::Ref<GameObject> childRef(&child);
    Frames(1);
    // Only the parent is named here; the child has to go with it and get its single OnDestroy.
    engine::Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Only(journal, "OnDestroy").size(), 1u);
}

TEST_F(CoreFixture, InstantiatedPrefabWakesAtOnceUnderItsParent) {
    GameObject& container = scene->CreateObject("container");
    engine::Prefab prefab{"ore",
                          [&](GameObject& go) { go.AddComponent<Recorder>(journal, "ore"); }};
    GameObject& clone = scene->Instantiate(prefab, &container.transform());
    EXPECT_EQ(clone.transform().parent(), &container.transform());
    // No frame has been stepped, so the clone woke inside Instantiate.
    EXPECT_EQ(journal.at(0), "ore:Awake");
    EXPECT_NE(clone.GetInstanceID(), container.GetInstanceID());
}

TEST_F(CoreFixture, ObjectsSurviveASceneLoadOnlyWhenMarked) {
    GameObject& keeper = scene->CreateObject("keeper");
    scene->CreateObject("dropped");
    engine::Ref<GameObject> keeperRef(&keeper);
    engine::DontDestroyOnLoad(keeper);
    // The old scene's objects are gone when this returns, with no frame in between. Comparing
    // addresses below shows that the kept object itself was moved and not copied.
    runtime.scenes().LoadScene({"next", {}});
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(runtime.scenes().activeScene().Find("dropped"), nullptr);
    EXPECT_EQ(runtime.scenes().persistent().Find("keeper"), &keeper);
}

// Objects whose components all leave the per-frame hooks empty are skipped, but that must
// never silence a component that has them: one beside quiet ones, one added later to an
// object already found quiet, and one enabled after the object turned quiet.
TEST_F(CoreFixture, QuietObjectsAreSkippedWithoutSilencingComponentsThatUpdate) {
    GameObject& still = scene->CreateObject("still");
    // A plain Behaviour overrides none of the hooks, so an object with nothing else on it counts
    // as quiet.
    still.AddComponent<engine::Behaviour>();
    GameObject& mixed = scene->CreateObject("mixed");
    mixed.AddComponent<engine::Behaviour>();
    mixed.AddComponent<Recorder>(journal, "beside");
    GameObject& late = scene->CreateObject("late");
    late.AddComponent<engine::Behaviour>();
    Recorder& sleeper = late.AddComponent<Recorder>(journal, "sleeper");
    sleeper.SetEnabled(false);
    // Gives the runtime time to find "still" and "late" quiet before each gets a component to
    // update; changing them earlier would not test the way back.
    Frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "beside:Update"), 3);

    still.AddComponent<Recorder>(journal, "added");
    sleeper.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "added:Update"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sleeper:Update"), 2);
    // Three updates from the first run of frames and two from this one: changes to other objects
    // neither skip nor repeat a call.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "beside:Update"), 5);
    EXPECT_GT(std::count(journal.begin(), journal.end(), "added:LateUpdate"), 0);
}

// The per-hook lists drop quiet objects and take them back when they wake; the order of the
// calls stays the order of creation however often that happens.
TEST_F(CoreFixture, UpdatesKeepCreationOrderAsObjectsGoQuietAndWakeAgain) {
    std::vector<engine::Component*> recorders;
    for (const char* name : {"a", "b", "c", "d"}) {
        recorders.push_back(&scene->CreateObject(name).AddComponent<Recorder>(journal, name));
    }
    Frames(1);
    // Two ways of going quiet: b has its component disabled, c its whole object deactivated.
    recorders[1]->SetEnabled(false);
    recorders[2]->gameObject().SetActive(false);
    Frames(2); // b and c drop off the lists
    // Woken in the opposite order, c before b. A list that simply appended what wakes would now
    // run a, d, c, b.
    recorders[2]->gameObject().SetActive(true);
    recorders[1]->SetEnabled(true);
    journal.clear();
    Frames(1);
    const std::vector<std::string> updates{"a:Update", "b:Update", "c:Update", "d:Update"};
    EXPECT_EQ(Only(journal, "Update"), updates);
    const std::vector<std::string> lates{"a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
                                         "d:LateUpdate"};
    EXPECT_EQ(Only(journal, "LateUpdate"), lates);

    // Destroyed mid-list: the others go on in order.
    engine::Destroy(recorders[1]->gameObject());
    // The destruction takes effect at the end of this frame, so its entries are cleared and the
    // next frame is the one checked.
    Frames(1);
    journal.clear();
    Frames(1);
    const std::vector<std::string> after{"a:Update", "c:Update", "d:Update"};
    EXPECT_EQ(Only(journal, "Update"), after);
}

namespace {
// Marks its object's root to survive scene loads as it wakes, as the game's start-up does.
class Keeper : public engine::Behaviour {
public:
    // Runs while the scene is going through its objects to wake them, so the root and its child
    // leave that scene in the middle of the pass.
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};
} // namespace

// Objects moved to survive scene loads wake in the persistent scene, whether they leave a
// scene still being built or one that is waking (whose pass over its objects must neither
// miss them nor the object after them).
TEST_F(CoreFixture, ObjectsMovedToSurviveLoadsWakeWhereTheyLand) {
    struct Case {
        const char* name;
        bool moveWhileBuilding;
    };
    for (const Case& c : {Case{"building", true}, Case{"waking", false}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The builder reads c by reference, which holds because the load is finished within the
        // same turn of the loop.
        engine::SceneDefinition def{"next", {[&](engine::Scene& s) {
                                        GameObject& root = s.CreateObject("root");
                                        if (c.moveWhileBuilding) {
                                            root.AddComponent<Recorder>(journal, "root");
                                        } else {
                                            root.AddComponent<Keeper>();
                                        }
                                        GameObject& child = s.CreateObject("child");
                                        // Parented before the root is moved, so the child has to
                                        // travel with it. "after" stays behind as the object a
                                        // disturbed waking pass could skip.
                                        child.transform().SetParent(&root.transform());
                                        child.AddComponent<Recorder>(journal, "child");
                                        if (c.moveWhileBuilding) {
                                            engine::DontDestroyOnLoad(root);
                                        }
                                        s.CreateObject("after").AddComponent<Recorder>(journal,
                                                                                       "after");
                                    }}};
        auto op = runtime.scenes().LoadSceneAsync(std::move(def));
        // Set before the first frame is stepped, so the scene can be built during the next three
        // frames but not activated. Whatever wakes in that time did so outside the held scene.
        op->allowSceneActivation = false;
        Frames(3);
        // Moved while building: awake at once where they went, though the scene they left
        // is still held back.
        EXPECT_EQ(Only(journal, "Awake"),
                  c.moveWhileBuilding ? (std::vector<std::string>{"root:Awake", "child:Awake"})
                                      : std::vector<std::string>{});
        op->allowSceneActivation = true;
        // Leaves room for the activation and then for Start and Update, which need a frame of
        // their own.
        Frames(2);
        ASSERT_TRUE(op->isDone());
        // The root is left out, as it carries a Recorder in only one of the two cases.
        for (const char* who : {"child", "after"}) {
            for (const char* call : {"Awake", "OnEnable", "Start", "Update"}) {
                EXPECT_NE(std::find(journal.begin(), journal.end(), std::string(who) + ":" + call),
                          journal.end())
                    << who << ":" << call;
            }
        }
        EXPECT_NE(runtime.scenes().persistent().Find("child"), nullptr);
        EXPECT_EQ(runtime.scenes().activeScene().Find("child"), nullptr);
        // Cleared for the next case.
        engine::Destroy(*runtime.scenes().persistent().Find("root"));
        // Destroy waits for the end of a frame. Without this one, the old root and child would
        // still be in the persistent scene and the next case could find them instead of its own.
        Frames(1);
    }
}
