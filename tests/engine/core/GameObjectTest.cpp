/*
 * Checks when component callbacks run as objects are activated, moved in the tree, destroyed or
 * built from a template, and what references and version stamps report meanwhile. Probe components
 * write their callbacks to a shared log. Effects that belong inside a call, such as enabling and
 * disabling, are checked right after it with no frame in between; destruction is checked only
 * after stepping a frame, because it is carried out at the end of one. Creation and enabling go
 * from parent to child, disabling and destroying from child to parent.
 */
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using testing_support::ProbeComponent;
using Log = std::vector<std::string>;

class GameObjectTest : public ::testing::Test {
 protected:
  Log log;  // outlives the engine, whose shutdown still reports to it
  testing_support::SimulatedEngine sim;
};

TEST_F(GameObjectTest, AddingToAnActiveObjectCreatesAndEnablesAtOnceAndStartsBeforeTheFirstUpdate) {
  GameObject* object = GameObject::Create("object");
  object->AddComponent<ProbeComponent>("a", log);
  EXPECT_EQ(log, (Log{"a.OnCreate", "a.OnEnable"}));
  // The default frame of 1/60 s is shorter than the fixed step of 0.02 s, so this first frame has
  // no OnFixedUpdate.
  sim.StepFrames(1);
  EXPECT_EQ(log, (Log{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnLateUpdate"}));
}

TEST_F(GameObjectTest, AnObjectAuthoredInactiveIsCreatedOnFirstActivation) {
  GameObject* object = GameObject::Create("object");
  // Must come before AddComponent: on an active object the component would be created and enabled
  // at once.
  object->SetActive(false);
  object->AddComponent<ProbeComponent>("a", log);
  sim.StepFrames(2);
  EXPECT_TRUE(log.empty());

  object->SetActive(true);
  EXPECT_EQ(log, (Log{"a.OnCreate", "a.OnEnable"}));
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(log, (Log{"a.OnCreate", "a.OnEnable", "a.OnDisable", "a.OnEnable"})) << "OnCreate runs only once";
}

TEST_F(GameObjectTest, ActivationCascadesParentFirstAndDeactivationChildrenFirst) {
  GameObject* root = GameObject::Create("root");
  root->SetActive(false);
  root->AddComponent<ProbeComponent>("root", log);
  GameObject* child = GameObject::Create("child", root);
  child->AddComponent<ProbeComponent>("child", log);
  GameObject* grandchild = GameObject::Create("grandchild", child);
  grandchild->AddComponent<ProbeComponent>("grandchild", log);
  // Its own flag is off, so activating the root must pass it by: its probe is not even created.
  GameObject* off = GameObject::Create("off", root);
  off->SetActive(false);
  off->AddComponent<ProbeComponent>("off", log);

  root->SetActive(true);
  EXPECT_EQ(log, (Log{"root.OnCreate", "root.OnEnable", "child.OnCreate", "child.OnEnable", "grandchild.OnCreate",
                      "grandchild.OnEnable"}));
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
  EXPECT_FALSE(off->ActiveInHierarchy());

  log.clear();
  root->SetActive(false);
  EXPECT_EQ(log, (Log{"grandchild.OnDisable", "child.OnDisable", "root.OnDisable"}));
  // Deactivating the root leaves the child's own flag on; only the combined state changes. That
  // flag is what lets a later activation of the root bring the child back.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(GameObjectTest, ReparentingUnderOrOutOfAnInactiveParentRunsEnableAndDisableInsideTheCall) {
  GameObject* inactiveParent = GameObject::Create("inactive");
  inactiveParent->SetActive(false);
  GameObject* object = GameObject::Create("object");
  object->AddComponent<ProbeComponent>("a", log);
  log.clear();

  // The object's own flag is untouched here. Only the new parent's state makes it inactive, and
  // leaving that parent makes it active again.
  object->SetParent(inactiveParent);
  EXPECT_EQ(log, (Log{"a.OnDisable"}));
  object->SetParent(nullptr);
  EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(GameObjectTest, ReparentingUnderItsOwnChildIsRefused) {
  // Has to exist before the refused call in order to catch its error message.
  testing_support::LogRecorder recorder;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->SetParent(child);
  EXPECT_EQ(parent->Parent(), nullptr);
  EXPECT_EQ(child->Parent(), parent);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "lies inside it"));
}

TEST_F(GameObjectTest, TheComponentFlagIsSeparateFromTheObjectFlag) {
  GameObject* object = GameObject::Create("object");
  auto* probe = object->AddComponent<ProbeComponent>("a", log);
  probe->SetEnabled(false);
  object->SetActive(false);
  object->SetActive(true);
  // The one OnDisable comes from SetEnabled(false). Switching the object off and on afterwards
  // adds nothing, because the component is off by its own flag.
  EXPECT_EQ(log, (Log{"a.OnCreate", "a.OnEnable", "a.OnDisable"})) << "a disabled component stays quiet";
  probe->SetEnabled(true);
  EXPECT_EQ(log.back(), "a.OnEnable");
  sim.StepFrames(1);
  // Entries 0 to 3 are OnCreate, OnEnable, OnDisable and the second OnEnable. OnStart is still
  // owed, since no frame has run before this one, and so it becomes entry 4.
  EXPECT_EQ(log[4], "a.OnStart");
}

TEST_F(GameObjectTest, DeactivatingFromInsideTheCascadeLeavesAConsistentState) {
  GameObject* root = GameObject::Create("root");
  root->SetActive(false);
  auto* first = root->AddComponent<ProbeComponent>("first", log);
  root->AddComponent<ProbeComponent>("second", log);
  GameObject::Create("child", root)->AddComponent<ProbeComponent>("child", log);
  // Switches the root off again while its activation is still under way. The cascade has to look
  // at the state again after a callback: first gets its OnDisable, while second and the child must
  // not be created at all, as the root is inactive by the time their turn would come.
  first->onEnable = [root] { root->SetActive(false); };

  root->SetActive(true);

  EXPECT_EQ(log, (Log{"first.OnCreate", "first.OnEnable", "first.OnDisable"}));
  EXPECT_FALSE(root->ActiveInHierarchy());
  EXPECT_FALSE(root->Children()[0]->ActiveInHierarchy());
}

TEST_F(GameObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndRunsDisableThenDestroyChildrenFirst) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<ProbeComponent>("root", log);
  GameObject* child = GameObject::Create("child", root);
  child->AddComponent<ProbeComponent>("child", log);
  // Gets OnStart out of the way, so that the log after the clear holds only the frame in which the
  // objects are destroyed.
  sim.StepFrames(1);
  Ref<GameObject> rootRef(root);
  Ref<GameObject> childRef(child);
  log.clear();

  Object::Destroy(root);
  EXPECT_TRUE(rootRef) << "still there until the end of the frame";
  // A doomed object can be told apart at once: the reference still finds it, but IsLive is already
  // false.
  EXPECT_FALSE(rootRef.IsLive());
  EXPECT_TRUE(log.empty());

  sim.StepFrames(1);
  // The doomed objects live through one more full frame. The fixed step appears because two frames
  // of 1/60 s add up to 0.033 s, more than the 0.02 s step. Both objects are disabled before the
  // first OnDestroy.
  EXPECT_EQ(log, (Log{"root.OnFixedUpdate", "child.OnFixedUpdate", "root.OnUpdate", "child.OnUpdate",
                      "root.OnLateUpdate", "child.OnLateUpdate",
                      "child.OnDisable", "root.OnDisable", "child.OnDestroy", "root.OnDestroy"}));
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(sim.engine.GetScene().RootObjects().empty());
}

TEST_F(GameObjectTest, AComponentCanBeDestroyedAlone) {
  GameObject* object = GameObject::Create("object");
  auto* probe = object->AddComponent<ProbeComponent>("a", log);
  Ref<ProbeComponent> ref(probe);
  Object::Destroy(probe);
  sim.StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(object->GetComponent<ProbeComponent>(), nullptr);
  // The component was destroyed before its first frame, yet it still gets OnStart and its updates
  // before it is taken down. The object that held it stays.
  EXPECT_EQ(log, (Log{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnLateUpdate", "a.OnDisable",
                      "a.OnDestroy"}));
}

TEST_F(GameObjectTest, AComponentThatNeverWokeIsNotToldItIsDestroyed) {
  GameObject* object = GameObject::Create("object");
  object->SetActive(false);
  object->AddComponent<ProbeComponent>("a", log);
  Object::Destroy(object);
  sim.StepFrames(1);
  // OnCreate never ran, because the object was inactive from the start, so neither OnDisable nor
  // OnDestroy is owed.
  EXPECT_TRUE(log.empty());
}

TEST_F(GameObjectTest, ARefReadsAbsentAfterDestroyEvenWhenItsSlotIsReused) {
  GameObject* first = GameObject::Create("first");
  Ref<GameObject> stale(first);
  // Copied now, because first must not be dereferenced once the step below has destroyed it.
  const int firstId = first->GetInstanceId();
  Object::Destroy(first);
  sim.StepFrames(1);
  // The checks below make sense only if the first object is really gone, so the test stops here
  // otherwise.
  ASSERT_FALSE(stale);

  GameObject* second = GameObject::Create("second");
  // A handle is an index and a generation. Both objects share the index here, so only the
  // generation can keep the old reference from finding the new object.
  EXPECT_EQ(second->GetHandle().index, stale.GetHandle().index) << "the freed slot is reused";
  EXPECT_FALSE(stale) << "the old generation never finds the new object";
  EXPECT_NE(second->GetInstanceId(), firstId);
  EXPECT_EQ(Ref<GameObject>(second).Get(), second);
  EXPECT_FALSE(Ref<GameObject>());
}

TEST_F(GameObjectTest, OnDestroyCanStillReachItsNeighbours) {
  GameObject* root = GameObject::Create("root");
  auto* rootProbe = root->AddComponent<ProbeComponent>("root", log);
  GameObject* child = GameObject::Create("child", root);
  child->AddComponent<ProbeComponent>("child", log);
  std::string seen;
  // The child's OnDestroy has already run by now, since children go first. Reading its name here
  // shows that the tree stays linked and alive until the callbacks of the whole tree are done.
  rootProbe->onDestroy = [&] { seen = rootProbe->GetGameObject().Children().at(0)->Name(); };
  Object::Destroy(root);
  sim.StepFrames(1);
  EXPECT_EQ(seen, "child");
}

TEST_F(GameObjectTest, AnObjectMovedUnderADoomedParentGoesWithIt) {
  GameObject* doomed = GameObject::Create("doomed");
  Object::Destroy(doomed);
  GameObject* late = GameObject::Create("late");
  Ref<GameObject> lateRef(late);
  // The move comes after the Destroy call but before the end of the frame, so what goes with the
  // parent isn't settled by the tree as it was at the time of the call.
  late->SetParent(doomed);
  sim.StepFrames(1);
  EXPECT_FALSE(lateRef);
}

TEST_F(GameObjectTest, SceneUnloadSparesObjectsKeptAcrossLoads) {
  GameObject* kept = GameObject::Create("kept");
  kept->KeepAcrossSceneLoads();
  GameObject* level = GameObject::Create("level");
  Ref<GameObject> keptRef(kept);
  Ref<GameObject> levelRef(level);
  sim.engine.GetScene().Unload();
  sim.StepFrames(1);
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(levelRef);
}

TEST_F(GameObjectTest, ATemplateBuildsTheWholeTreeBeforeAnythingIsCreated) {
  std::vector<bool> childSeenAtCreate;
  engine::Template shooter("Shooter", [&](GameObject& root) {
    auto* probe = root.AddComponent<ProbeComponent>("root", log);
    // The probe pointer is copied, as the builder's local variable is gone when OnCreate runs.
    // Setting the callback after AddComponent works only because a template holds OnCreate back;
    // on an ordinary active object it would have run already.
    probe->onCreate = [&childSeenAtCreate, probe] {
      childSeenAtCreate.push_back(probe->GetGameObject().FindChild("Body") != nullptr);
    };
    GameObject::Create("Body", &root)->AddComponent<ProbeComponent>("body", log);
  });
  shooter.WithPose(engine::Vector3(1, 2, 3), engine::Quaternion(1, 0, 0, 0));

  GameObject* instance = shooter.Instantiate();

  // A single true means that OnCreate ran once and already found Body, although the builder
  // creates Body after the probe.
  EXPECT_EQ(childSeenAtCreate, std::vector<bool>{true});
  EXPECT_EQ(log, (Log{"root.OnCreate", "root.OnEnable", "body.OnCreate", "body.OnEnable"}));
  EXPECT_EQ(instance->Name(), "Shooter");
  EXPECT_EQ(instance->GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
}

TEST_F(GameObjectTest, ATemplateAuthoredInactiveStaysAsleep) {
  engine::Template hidden("Hidden", [&](GameObject& root) {
    // The builder's choice must stick: instantiating doesn't switch the root on, so nothing is
    // created until SetActive(true).
    root.SetActive(false);
    root.AddComponent<ProbeComponent>("hidden", log);
  });
  GameObject* instance = hidden.Instantiate();
  EXPECT_TRUE(log.empty());
  instance->SetActive(true);
  EXPECT_EQ(log, (Log{"hidden.OnCreate", "hidden.OnEnable"}));
}

TEST_F(GameObjectTest, FindFirstActiveSkipsInactiveObjects) {
  GameObject* asleep = GameObject::Create("asleep");
  asleep->AddComponent<ProbeComponent>("asleep", log);
  // Deactivated after the component was created and enabled, so the search has to go by the
  // present state, not by whether the component ever woke.
  asleep->SetActive(false);
  EXPECT_EQ(sim.engine.GetScene().FindFirstActive<ProbeComponent>(), nullptr);
  GameObject* awake = GameObject::Create("awake");
  auto* probe = awake->AddComponent<ProbeComponent>("awake", log);
  EXPECT_EQ(sim.engine.GetScene().FindFirstActive<ProbeComponent>(), probe);
}

// Code that read a subtree can tell whether it changed since: each change stamps the object it happened at and
// everything above it, and nothing beside or below.
TEST_F(GameObjectTest, AChangeStampsItsObjectAndWhatIsAboveButNotItsNeighbours) {
  GameObject* root = GameObject::Create("root");
  GameObject* branch = GameObject::Create("branch", root);
  GameObject* leaf = GameObject::Create("leaf", branch);
  GameObject* aside = GameObject::Create("aside", root);
  struct Case {
    const char* change;
    std::function<void()> apply;
    // The object whose stamps are checked, which need not be the one that changed: a child created
    // below leaf changes leaf's subtree but not leaf itself, hence false in the next field for
    // that case.
    GameObject* at;  // where it happened
    bool toTheObject;  // or below it
  };
  // The cases share one tree and must run in this order: the second disables the component that
  // the first added, and the last moves the branch that holds leaf. Setting the sibling index
  // stamps leaf even though it is the only child of branch and so at index 0 already.
  const Case cases[] = {
      {"a component added", [&] { leaf->AddComponent<ProbeComponent>("leaf", log); }, leaf, true},
      {"a component disabled", [&] { leaf->GetComponent<ProbeComponent>()->SetEnabled(false); }, leaf, true},
      {"an object deactivated", [&] { leaf->SetActive(false); }, leaf, true},
      {"an object reactivated", [&] { leaf->SetActive(true); }, leaf, true},
      {"a child created", [&] { GameObject::Create("new", leaf); }, leaf, false},
      {"a sibling order changed", [&] { leaf->SetSiblingIndex(0); }, leaf, true},
      {"an object moved under another", [&] { branch->SetParent(aside); }, branch, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Versions come from one growing count for all objects, so a stamp greater than this value was
    // made by the change under test.
    const uint64_t before = GameObject::HierarchyVersion();
    const uint64_t rootBefore = root->SubtreeVersion();
    const uint64_t asideBefore = aside->OwnVersion();
    const uint64_t branchOwnBefore = branch->OwnVersion();
    c.apply();
    EXPECT_GT(GameObject::HierarchyVersion(), before);
    EXPECT_EQ(c.at->OwnVersion() > before, c.toTheObject);
    EXPECT_GT(c.at->SubtreeVersion(), before);
    EXPECT_GT(root->SubtreeVersion(), rootBefore) << "the top of the tree sees it";
    // Left out when branch itself is what moves, since its own stamp is then expected to change.
    if (c.at != branch) {
      EXPECT_EQ(branch->OwnVersion(), branchOwnBefore) << "an object above only sees it below";
    }
    // In the last case aside becomes the new parent, so it is no longer a mere neighbour.
    if (c.at == leaf) {
      EXPECT_EQ(aside->OwnVersion(), asideBefore) << "a neighbour is left alone";
    }
  }
  const uint64_t leafBefore = leaf->SubtreeVersion();
  // After the last case leaf hangs below aside, by way of branch. Stamps travel upwards only, so a
  // component added to aside doesn't reach leaf.
  aside->AddComponent<ProbeComponent>("aside", log);
  EXPECT_EQ(leaf->SubtreeVersion(), leafBefore) << "a change beside a subtree leaves it as it was";
}

TEST_F(GameObjectTest, WorldPoseIsKeptOnReparentWhenAsked) {
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform().SetPosition(engine::Vector3(10, 0, 0));
  parent->GetTransform().SetEulerAngles(engine::Vector3(0, 90, 0));
  GameObject* object = GameObject::Create("object");
  object->GetTransform().SetPosition(engine::Vector3(10, 0, 5));

  // Keeping the world pose means working out a new local one. The object lies 5 units from the
  // parent along world z, which a parent turned by 90 degrees about y sees as 5 units along its
  // own x axis. The rounding in that turn is why the checks allow a tolerance.
  object->SetParent(parent, true);
  engine::Vector3 world = object->GetTransform().Position();
  EXPECT_NEAR(world.x, 10.0f, 1e-5f);
  EXPECT_NEAR(world.z, 5.0f, 1e-5f);

  // Without keeping the world pose the local values stay as they are, and at the top level they
  // become the world values.
  object->SetParent(nullptr, false);
  EXPECT_NEAR(object->GetTransform().Position().x, object->GetTransform().LocalPosition().x, 1e-6f);
}

}  // namespace
