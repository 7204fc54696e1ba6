/*
 * Exercises a pool that hands out instances of a template, parks returned ones under an inactive
 * container and hands them out again. The calls are static and reach one manager object living in
 * the fixture's engine; the tests compare pointers, counts and parents to see which instance went
 * where. Probes on the ball template write their lifecycle hooks to a shared log. Destruction
 * takes effect at the end of a frame, so tests look for the request at once and step a frame
 * before expecting a Ref to be empty. The startup fixture repeats one test for each of three
 * modes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Template;
using engine::Vector3;
using Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;
using Qelvane::Plugins::QelObjectPool::StartupPool;
using Qelvane::Plugins::QelObjectPool::StartupPoolModes;
using testing_support::ProbeComponent;
using Log = std::vector<std::string>;
using Objects = std::vector<GameObject*>;
using Pool = QelObjectPoolManager;

class QelObjectPoolManagerTest : public ::testing::Test {
 protected:
  engine::Scene& GetScene() { return sim.engine.GetScene(); }

  // Declared before the engine: the pool's templates and what the probes' hooks touch outlive its shutdown.
  Log log;
  // Counts the runs of a hook that recycles its own object, and stops it from doing so twice.
  int nestedRecycles = 0;
  Template ball{"Ball", [this](GameObject& root) { root.AddComponent<ProbeComponent>("ball", log); }};
  Template marker{"Marker", nullptr};
  Template hat{"Hat", nullptr};
  testing_support::SimulatedEngine sim;
};

TEST_F(QelObjectPoolManagerTest, InstanceMakesOneKeptManagerAndAnInactiveUnkeptContainer) {
  QelObjectPoolManager& manager = Pool::Instance();
  EXPECT_EQ(&Pool::Instance(), &manager);
  GameObject& object = manager.GetGameObject();
  EXPECT_EQ(object.Name(), "QelObjectPoolManager");
  EXPECT_EQ(object.Parent(), nullptr);
  EXPECT_TRUE(object.IsKeptAcrossSceneLoads());
  EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3(0.0f));
  EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(1.0f));

  // Being inactive, the container puts whatever is parked under it to sleep without changing the
  // instance's own flag.
  GameObject* container = GetScene().FindRoot("PooledObjects");
  ASSERT_NE(container, nullptr);
  EXPECT_FALSE(container->ActiveSelf());
  EXPECT_FALSE(container->IsKeptAcrossSceneLoads());
  Pool::CreatePool(marker, 1);
  EXPECT_EQ(Pool::GetPooled(marker).front()->Parent(), container);
}

TEST_F(QelObjectPoolManagerTest, TheFirstSpawnMakesAPoolOfOneAndHandsThatInstanceOut) {
  GameObject* obj = Pool::Spawn(ball);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->Parent(), nullptr);
  EXPECT_TRUE(obj->ActiveInHierarchy());
  EXPECT_TRUE(Pool::IsSpawned(obj));
  EXPECT_EQ(Pool::CountPooled(ball), 0);
  EXPECT_EQ(Pool::CountSpawned(ball), 1);
  EXPECT_EQ(log, (Log{"ball.OnCreate", "ball.OnEnable"})) << "an idle instance stays asleep until it is spawned";
}

TEST_F(QelObjectPoolManagerTest, RecycleParksTheInstanceAndSpawnHandsTheSameOneOutAgain) {
  GameObject* obj = Pool::Spawn(ball);
  log.clear();

  Pool::Recycle(obj);
  EXPECT_EQ(log, (Log{"ball.OnDisable"}));
  EXPECT_EQ(obj->Parent(), GetScene().FindRoot("PooledObjects"));
  EXPECT_TRUE(obj->ActiveSelf()) << "the pool never touches the object's own flag";
  EXPECT_FALSE(obj->ActiveInHierarchy());
  EXPECT_FALSE(Pool::IsSpawned(obj));
  EXPECT_EQ(Pool::CountPooled(ball), 1);
  EXPECT_EQ(Pool::CountSpawned(ball), 0);

  // A destroy requested by Recycle would take effect in this frame, so the reuse below also proves
  // there was none.
  sim.StepFrames(1);
  EXPECT_EQ(Pool::Spawn(ball), obj);
  // No second OnCreate: the instance is woken, not rebuilt.
  EXPECT_EQ(log, (Log{"ball.OnDisable", "ball.OnEnable"}));
  EXPECT_FALSE(obj->IsDestroyRequested());
}

TEST_F(QelObjectPoolManagerTest, IdleInstancesComeBackOldestFirst) {
  GameObject* first = Pool::Spawn(ball);
  GameObject* second = Pool::Spawn(ball);
  GameObject* third = Pool::Spawn(ball);
  EXPECT_NE(first, second);
  // Returned in an order unlike the one they were spawned in, so neither spawn order nor last in,
  // first out could pass.
  Pool::Recycle(second);
  Pool::Recycle(third);
  Pool::Recycle(first);
  EXPECT_EQ(Pool::Spawn(ball), second);
  EXPECT_EQ(Pool::Spawn(ball), third);
  EXPECT_EQ(Pool::Spawn(ball), first);
}

TEST_F(QelObjectPoolManagerTest, ASpawnedInstanceSitsAtTheTemplatesLocalPoseWhateverItHadWhenRecycled) {
  const Vector3 position(1.0f, 2.0f, 3.0f);
  const engine::Quaternion rotation = engine::Transform::Euler(Vector3(0.0f, 90.0f, 0.0f));
  const Vector3 scale(2.0f);
  hat.WithPose(position, rotation, scale);
  GameObject* head = GameObject::Create("head");
  // Neither parent has an identity transform, so a spawn that kept the world pose would end up
  // with other local values.
  head->GetTransform().SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
  head->GetTransform().SetLocalScale(Vector3(3.0f));
  GameObject* shelf = GameObject::Create("shelf");
  shelf->GetTransform().SetLocalRotation(engine::Transform::Euler(Vector3(45.0f, 0.0f, 0.0f)));

  GameObject* obj = Pool::Spawn(hat, head);
  EXPECT_EQ(obj->Parent(), head);
  engine::Transform& transform = obj->GetTransform();
  EXPECT_EQ(transform.LocalPosition(), position) << "the world pose is not kept";
  EXPECT_EQ(transform.LocalScale(), scale);

  const Vector3 moved(-4.0f, 5.0f, 6.0f);
  transform.SetLocalPosition(moved);
  transform.SetLocalScale(Vector3(0.5f));
  transform.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  Pool::Recycle(obj);
  EXPECT_EQ(transform.LocalPosition(), moved) << "parking keeps the local pose";

  // Reused under another parent after its pose was changed, so the values below must have been
  // written anew by this spawn.
  EXPECT_EQ(Pool::Spawn(hat, shelf), obj);
  EXPECT_EQ(obj->Parent(), shelf);
  EXPECT_EQ(transform.LocalPosition(), position);
  EXPECT_EQ(transform.LocalRotation(), rotation);
  EXPECT_EQ(transform.LocalScale(), scale);
}

TEST_F(QelObjectPoolManagerTest, TheGenericFormsWorkOnTheInstancesComponents) {
  GameObject* parent = GameObject::Create("parent");
  ProbeComponent* probe = Pool::Spawn<ProbeComponent>(ball, parent);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->GetGameObject().Parent(), parent);
  std::vector<ProbeComponent*> spawned;
  // The list overloads return the list they were given, filled with the component of each
  // instance.
  EXPECT_EQ(Pool::GetSpawned(ball, spawned), (std::vector<ProbeComponent*>{probe}));

  Pool::Recycle(probe);
  EXPECT_FALSE(Pool::IsSpawned(&probe->GetGameObject()));
  std::vector<ProbeComponent*> pooled;
  EXPECT_EQ(Pool::GetPooled(ball, pooled), (std::vector<ProbeComponent*>{probe}));
  EXPECT_TRUE(Pool::GetSpawned(ball, spawned).empty());
  engine::Transform* transform = Pool::Spawn<engine::Transform>(marker);
  EXPECT_EQ(transform, &Pool::GetSpawned(marker).front()->GetTransform());
}

TEST_F(QelObjectPoolManagerTest, GetPooledAndGetSpawnedClearTheListUnlessAskedToAppend) {
  Pool::CreatePool(ball, 3);
  const Objects idle = Pool::GetPooled(ball);
  ASSERT_EQ(idle.size(), 3u);
  GameObject* first = Pool::Spawn(ball);
  GameObject* second = Pool::Spawn(ball);
  EXPECT_EQ(first, idle[0]);
  EXPECT_EQ(second, idle[1]);
  GameObject* stranger = GameObject::Create("stranger");

  Objects list = {stranger};
  EXPECT_EQ(&Pool::GetPooled(ball, list, false), &list);
  EXPECT_EQ(list, (Objects{idle[2]}));
  list = {stranger};
  Pool::GetPooled(ball, list, true);
  EXPECT_EQ(list, (Objects{stranger, idle[2]}));

  list = {stranger};
  Pool::GetSpawned(ball, list, false);
  EXPECT_EQ(list, (Objects{first, second}));
  Pool::GetSpawned(ball, list, true);
  // Appending does not look for duplicates: the two already listed are added again.
  EXPECT_EQ(list, (Objects{first, second, first, second}));
  EXPECT_TRUE(Pool::GetPooled(marker).empty()) << "a template without a pool has nothing idle";
  EXPECT_EQ(Pool::CountPooled(marker), 0);
}

TEST_F(QelObjectPoolManagerTest, CountAllPooledAddsUpEveryPool) {
  Pool::CreatePool(ball, 2);
  Pool::CreatePool(marker, 3);
  Pool::CreatePool(ball, 5);
  EXPECT_EQ(Pool::CountPooled(ball), 2) << "a second CreatePool of a template changes nothing";
  // 2 + 3; the later size of 5 for ball is ignored rather than added.
  EXPECT_EQ(Pool::CountAllPooled(), 5);
  Pool::Spawn(marker);
  EXPECT_EQ(Pool::CountAllPooled(), 4);
}

TEST_F(QelObjectPoolManagerTest, ASecondRecycleOfAnIdleInstanceDestroysItAndSpawnDropsItsEntry) {
  // Alone in its pool: the next spawn drops the dead entry and makes a new instance.
  Ref<GameObject> lone = Pool::Spawn(ball);
  Pool::Recycle(lone.Get());
  Pool::Recycle(lone.Get());
  EXPECT_TRUE(lone->IsDestroyRequested());
  // The entry stays until a spawn reaches it, but counts pass over instances that are about to be
  // destroyed.
  EXPECT_EQ(Pool::CountPooled(ball), 0);
  GameObject* fresh = Pool::Spawn(ball);
  EXPECT_NE(fresh, lone.Get());
  sim.StepFrames(1);
  EXPECT_FALSE(lone);

  // With a live instance behind it: the next spawn drops the dead entry and takes that one.
  Ref<GameObject> other = Pool::Spawn(ball);
  Pool::Recycle(fresh);
  Pool::Recycle(fresh);
  // The idle list is now the dead fresh followed by other, so the spawn has to skip one entry to
  // reach a usable one.
  Pool::Recycle(other.Get());
  EXPECT_EQ(Pool::Spawn(ball), other.Get());
  EXPECT_EQ(Pool::CountPooled(ball), 0);
  EXPECT_EQ(Pool::CountSpawned(ball), 1);
}

TEST_F(QelObjectPoolManagerTest, RecyclingAnObjectThePoolNeverHandedOutDestroysItAtTheEndOfTheFrame) {
  Ref<GameObject> stray = GameObject::Create("stray");
  Pool::Recycle(stray.Get());
  // The request leaves the object in place until the frame ends, so the pointer can still be read
  // here.
  ASSERT_TRUE(stray);
  EXPECT_TRUE(stray->IsDestroyRequested());
  EXPECT_EQ(stray->Parent(), nullptr);
  Pool::Recycle(nullptr);
  sim.StepFrames(1);
  EXPECT_FALSE(stray);
  EXPECT_EQ(Pool::CountAllPooled(), 0);
}

TEST_F(QelObjectPoolManagerTest, ARecycleFromTheObjectsOwnOnDisableParksItOnce) {
  Ref<GameObject> obj = Pool::Spawn(ball);
  obj->GetComponent<ProbeComponent>()->onDisable = [this, obj] {
    // Parking disables the object, which runs this hook in the middle of the outer Recycle. The
    // nested call must find the instance already on its way in: treated as a stray it would be
    // destroyed, and treated as still out it would be parked twice.
    if (nestedRecycles++ == 0) Pool::Recycle(obj.Get());
  };

  Pool::Recycle(obj.Get());
  EXPECT_EQ(nestedRecycles, 1);
  EXPECT_FALSE(obj->IsDestroyRequested());
  EXPECT_EQ(Pool::CountPooled(ball), 1);
  EXPECT_EQ(Pool::CountSpawned(ball), 0);
  // Lets a wrongly requested destroy take effect before the reference is checked.
  sim.StepFrames(1);
  ASSERT_TRUE(obj);
  EXPECT_EQ(Pool::Spawn(ball), obj.Get());
  EXPECT_EQ(Pool::CountPooled(ball), 0) << "it was parked once, not twice";
}

TEST_F(QelObjectPoolManagerTest, RecycleAllTakesEverythingBackEvenWhenACallbackRecyclesAnotherInstanceFirst) {
  Ref<GameObject> first = Pool::Spawn(ball);
  Ref<GameObject> second = Pool::Spawn(ball);
  Ref<GameObject> hat = Pool::Spawn(marker);
  // Parking first sends second back too, so by the time RecycleAll gets to second it is already
  // idle. A plain Recycle would then destroy it, as a repeated one does.
  first->GetComponent<ProbeComponent>()->onDisable = [&] { Pool::Recycle(second.Get()); };

  Pool::RecycleAll(ball);
  EXPECT_EQ(Pool::CountPooled(ball), 2);
  EXPECT_FALSE(second->IsDestroyRequested());
  EXPECT_TRUE(Pool::IsSpawned(hat.Get())) << "another template's instances stay out";

  // The hook refers to this test's locals, so it must be gone before the body returns and a later
  // disable could run it.
  first->GetComponent<ProbeComponent>()->onDisable = nullptr;
  Pool::Spawn(ball);
  Pool::RecycleAll();
  EXPECT_EQ(Pool::CountAllPooled(), 3);
  EXPECT_EQ(Pool::CountSpawned(ball) + Pool::CountSpawned(marker), 0);
  sim.StepFrames(1);
  EXPECT_TRUE(first && second && hat);
}

TEST_F(QelObjectPoolManagerTest, DestroyAllDestroysEveryInstanceButKeepsThePoolAndItsPose) {
  hat.WithPose(Vector3(0.0f, 1.8f, 0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  Ref<GameObject> worn = Pool::Spawn(hat);
  Ref<GameObject> spare = Pool::Spawn(hat);
  Pool::Recycle(spare.Get());
  // Changed after the pool was made, to tell the recorded pose from the template's current one.
  hat.WithPose(Vector3(9.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

  Pool::DestroyAll(hat);
  EXPECT_EQ(Pool::CountPooled(hat), 0);
  EXPECT_EQ(Pool::CountSpawned(hat), 0);
  sim.StepFrames(1);
  EXPECT_FALSE(worn);
  EXPECT_FALSE(spare);

  GameObject* next = Pool::Spawn(hat);
  EXPECT_EQ(next->GetTransform().LocalPosition(), Vector3(0.0f, 1.8f, 0.0f)) << "the pose recorded with the pool";
}

TEST_F(QelObjectPoolManagerTest, ASceneUnloadTakesTheContainerAndPoolAndHandedOutInstancesRecoverFromIt) {
  Ref<QelObjectPoolManager> manager = &Pool::Instance();
  Pool::CreatePool(ball, 3);
  // Taken from an idle instance's parent, and held as a Ref so that it turns empty once the
  // container is destroyed.
  Ref<GameObject> oldContainer = Pool::GetPooled(ball).front()->Parent();
  GameObject* field = GameObject::Create("field");
  Ref<GameObject> onField = Pool::Spawn(ball, field);
  Ref<GameObject> keptParent = GameObject::Create("kept");
  keptParent->KeepAcrossSceneLoads();
  // Of the three balls, one is now under a parent that goes with the scene, one under a parent
  // that stays, and one is idle in the container.
  Ref<GameObject> kept = Pool::Spawn(ball, keptParent.Get());
  Ref<GameObject> smashed = Pool::Spawn(marker, keptParent.Get());

  GetScene().Unload();
  // Destroyed directly, without Recycle, to show that the spawned count notices this too.
  engine::Object::Destroy(smashed.Get());
  EXPECT_EQ(Pool::CountSpawned(ball), 1) << "only the instance under a kept parent is still out";
  EXPECT_EQ(Pool::CountSpawned(marker), 0);
  EXPECT_EQ(Pool::CountPooled(ball), 0) << "the idle one went with the container";
  Pool::RecycleAll();
  // The surviving ball needed somewhere to go, so this RecycleAll has a new container made while
  // the old one still awaits its end.
  EXPECT_EQ(Pool::CountPooled(ball), 1);
  GameObject* newContainer = kept->Parent();
  EXPECT_NE(newContainer, oldContainer.Get());
  EXPECT_EQ(newContainer->Name(), "PooledObjects");
  EXPECT_FALSE(newContainer->IsDestroyRequested());

  sim.StepFrames(1);
  EXPECT_FALSE(oldContainer);
  EXPECT_FALSE(onField);
  ASSERT_TRUE(manager);
  EXPECT_EQ(&Pool::Instance(), manager.Get());
  EXPECT_EQ(Pool::Spawn(ball), kept.Get()) << "the dead idle entry in front of it is dropped";
  // Nothing idle is left, so this one is new, and it goes to the new container when recycled.
  GameObject* made = Pool::Spawn(ball);
  EXPECT_TRUE(made->ActiveInHierarchy());
  EXPECT_EQ(Pool::CountSpawned(ball), 2);
  Pool::Recycle(made);
  EXPECT_EQ(made->Parent(), newContainer);
}

TEST_F(QelObjectPoolManagerTest, AContainerDestroyedOnItsOwnIsMadeAgainOnTheNextRead) {
  Pool::CreatePool(ball, 1);
  Ref<GameObject> container = GetScene().FindRoot("PooledObjects");
  engine::Object::Destroy(container.Get());
  GameObject* obj = Pool::Spawn(ball);
  EXPECT_FALSE(obj->IsDestroyRequested()) << "the idle instance died with its container; a new one is made";
  Pool::Recycle(obj);
  // The old container still exists until the frame ends, so the pool has to go by the destroy
  // request, not by a null reference.
  EXPECT_NE(obj->Parent(), container.Get());
  sim.StepFrames(1);
  EXPECT_FALSE(container);
  EXPECT_EQ(Pool::CountPooled(ball), 1);
}

class QelObjectPoolManagerStartupTest : public QelObjectPoolManagerTest,
                                        public ::testing::WithParamInterface<StartupPoolModes> {
 protected:
  /// The scene's authored manager: pools three balls in the given mode.
  Template scenePools{"ScenePools", [this](GameObject& root) {
                        auto* manager = root.AddComponent<QelObjectPoolManager>();
                        // Set inside the builder, so the fields are in place before the manager
                        // wakes; in Awake mode the pools must exist when Instantiate returns.
                        manager->StartupPoolMode = GetParam();
                        // The second entry is left at its defaults and must not disturb the three
                        // balls of the first.
                        manager->StartupPools = {StartupPool{.Size = 3, .Prefab = &ball}, StartupPool{}};
                      }};
};

TEST_P(QelObjectPoolManagerStartupTest, StartupPoolsAreMadeOnceInTheirMode) {
  GameObject* authored = scenePools.Instantiate();
  EXPECT_EQ(&Pool::Instance(), authored->GetComponent<QelObjectPoolManager>()) << "the scene's manager is used";
  EXPECT_TRUE(authored->IsKeptAcrossSceneLoads());
  // Each mode fills the pool at its own moment: Awake during Instantiate, Start by the end of the
  // first frame, CallManually not before CreateStartupPools.
  const int atCreation = GetParam() == StartupPoolModes::Awake ? 3 : 0;
  EXPECT_EQ(Pool::CountPooled(ball), atCreation);

  sim.StepFrames(1);
  const int afterStart = GetParam() == StartupPoolModes::CallManually ? 0 : 3;
  EXPECT_EQ(Pool::CountPooled(ball), afterStart);

  // Makes the pools in CallManually mode; in the other two it finds them made and leaves the count
  // at 3.
  Pool::CreateStartupPools();
  EXPECT_EQ(Pool::CountPooled(ball), 3);
  const size_t objects = GetScene().ObjectCount();
  Pool::CreateStartupPools();
  EXPECT_EQ(Pool::CountPooled(ball), 3);
  EXPECT_EQ(GetScene().ObjectCount(), objects);
  // A manager made on demand would be a root of this name, so none was added beside the authored
  // one.
  EXPECT_EQ(GetScene().FindRoot("QelObjectPoolManager"), nullptr);
  EXPECT_TRUE(log.empty()) << "pooled balls sleep until spawned";
}

INSTANTIATE_TEST_SUITE_P(Modes, QelObjectPoolManagerStartupTest,
                         ::testing::Values(StartupPoolModes::Awake, StartupPoolModes::Start,
                                           StartupPoolModes::CallManually),
                         [](const ::testing::TestParamInfo<StartupPoolModes>& info) {
                           // The results become part of the test names, so each has to be unique
                           // and made of letters, digits or underscores.
                           switch (info.param) {
                             case StartupPoolModes::Awake:
                               return std::string("Awake");
                             case StartupPoolModes::Start:
                               return std::string("Start");
                             case StartupPoolModes::CallManually:
                               return std::string("CallManually");
                           }
                           return std::string("Unknown");
                         });

}  // namespace
