/*
 * Checks that the world values of transforms, which are kept once read, follow changes above them
 * and ignore changes below or beside them, and that watched transforms count their local changes.
 * The tests build a small tree, change it in one of many ways, and compare world values bit for
 * bit, either with a second tree posed alike or with a snapshot taken before. Change counters are
 * compared around the same calls.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Stricter than comparing floats: 0.0 and -0.0 differ here, while a NaN equals the same NaN. It
// suits only plain value types without padding, whose bytes would be arbitrary.
template <class Value>
bool SameBits(const Value& a, const Value& b) {
  return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

/// A chain root > middle > leaf with a sibling branch beside the middle, all posed off the identity.
struct Chain {
  // Members are initialised in the order they are declared, so a parent has to stand above its
  // children. An engine must be running before a Chain is made.
  GameObject* root = GameObject::Create("root");
  GameObject* middle = GameObject::Create("middle", root);
  GameObject* leaf = GameObject::Create("leaf", middle);
  GameObject* sibling = GameObject::Create("sibling", root);

  // Turned and unevenly scaled parents make a missed ancestor, or a wrong order of combining them,
  // show up in the world values of the leaf.
  Chain() {
    root->GetTransform().SetLocalPosition(Vector3(1.5f, -2.0f, 3.25f));
    root->GetTransform().SetLocalEulerAngles(Vector3(10.0f, 35.0f, -20.0f));
    root->GetTransform().SetLocalScale(Vector3(2.0f, 0.5f, 1.5f));
    middle->GetTransform().SetLocalPosition(Vector3(0.3f, 4.0f, -1.0f));
    middle->GetTransform().SetLocalEulerAngles(Vector3(-45.0f, 5.0f, 80.0f));
    middle->GetTransform().SetLocalScale(Vector3(1.25f, 3.0f, 0.75f));
    leaf->GetTransform().SetLocalPosition(Vector3(-0.7f, 0.1f, 2.2f));
    leaf->GetTransform().SetLocalEulerAngles(Vector3(15.0f, -60.0f, 5.0f));
    sibling->GetTransform().SetLocalPosition(Vector3(9.0f, 0.0f, 0.0f));
  }
};

/// Every world value of a transform, to compare one hierarchy's with another's.
struct World {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  engine::Matrix4 matrix;
  engine::Matrix4 inverse;

  // Reads all five values, so making a World also causes the transform to keep them. The first
  // test uses it for that effect alone.
  explicit World(const Transform& transform)
      : position(transform.Position()),
        rotation(transform.Rotation()),
        scale(transform.LossyScale()),
        matrix(transform.LocalToWorldMatrix()),
        inverse(transform.WorldToLocalMatrix()) {}

  bool operator==(const World& other) const {
    return SameBits(position, other.position) && SameBits(rotation, other.rotation) && SameBits(scale, other.scale) &&
           SameBits(matrix, other.matrix) && SameBits(inverse, other.inverse);
  }
};

// Copies the rotation as a quaternion. Going through Euler angles could round it, and the later
// comparison is of exact bits.
void CopyLocalPose(const Transform& from, Transform& to) {
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
}

// World values read once are kept; a later change of any ancestor, or a move to another parent, must reach every
// transform below it, and the values then have the same bits as a hierarchy of the same poses read for the first time.
TEST(TransformTest, WorldValuesFollowEveryChangeAboveThemBitForBit) {
  struct Case {
    std::string name;
    std::function<void(Chain&)> change;
  };
  const std::vector<Case> cases = {
      {"root moved", [](Chain& c) { c.root->GetTransform().SetLocalPosition(Vector3(-4.0f, 1.0f, 0.5f)); }},
      {"root turned", [](Chain& c) { c.root->GetTransform().SetLocalEulerAngles(Vector3(0.0f, -70.0f, 12.0f)); }},
      {"root scaled", [](Chain& c) { c.root->GetTransform().SetLocalScale(Vector3(0.25f, 4.0f, 1.0f)); }},
      {"middle moved in world space", [](Chain& c) { c.middle->GetTransform().SetPosition(Vector3(3.0f, 3.0f, 3.0f)); }},
      {"middle turned in world space",
       [](Chain& c) { c.middle->GetTransform().SetRotation(Transform::Euler(Vector3(30.0f, 0.0f, 0.0f))); }},
      {"middle moved under the sibling", [](Chain& c) { c.middle->SetParent(c.sibling, false); }},
      {"middle moved under the sibling, world pose kept", [](Chain& c) { c.middle->SetParent(c.sibling, true); }},
      {"middle moved to the top level", [](Chain& c) { c.middle->SetParent(nullptr, false); }},
      {"leaf moved under the root", [](Chain& c) { c.leaf->SetParent(c.root, false); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    testing_support::SimulatedEngine sim;
    Chain changed;
    // Without this first read there would be no kept values that could go stale, and the test
    // would pass without checking anything.
    for (GameObject* object : {changed.root, changed.middle, changed.leaf, changed.sibling})
      (void)World(object->GetTransform());
    const uint32_t leafChanges = changed.leaf->GetTransform().WorldChanges();
    test.change(changed);
    // Leaf is at or below the changed object in each case, so its count has to move, even where
    // the world pose of middle is meant to stay.
    EXPECT_NE(changed.leaf->GetTransform().WorldChanges(), leafChanges);

    // A second tree in the same engine, given the final parents and local poses of the first but
    // not read until the comparison. Its world values are therefore worked out from scratch.
    Chain fresh;
    CopyLocalPose(changed.root->GetTransform(), fresh.root->GetTransform());
    CopyLocalPose(changed.sibling->GetTransform(), fresh.sibling->GetTransform());
    for (auto [from, to] : {std::pair{changed.middle, fresh.middle}, std::pair{changed.leaf, fresh.leaf}}) {
      // Finds the counterpart in the fresh tree of the changed object's parent. For example, once
      // middle is under sibling, the fresh middle goes under the fresh sibling; null means the top
      // level. Root and sibling keep their parents in these cases, so copying their poses is
      // enough.
      GameObject* parent = from->Parent() == changed.root      ? fresh.root
                           : from->Parent() == changed.sibling ? fresh.sibling
                           : from->Parent() == changed.middle  ? fresh.middle
                                                               : nullptr;
      to->SetParent(parent, false);
      CopyLocalPose(from->GetTransform(), to->GetTransform());
    }
    EXPECT_TRUE(World(changed.middle->GetTransform()) == World(fresh.middle->GetTransform()));
    EXPECT_TRUE(World(changed.leaf->GetTransform()) == World(fresh.leaf->GetTransform()));
    EXPECT_TRUE(World(changed.sibling->GetTransform()) == World(fresh.sibling->GetTransform()));
  }
}

// A change below a transform, or beside it, leaves its world values as they were.
TEST(TransformTest, AChangeBelowOrBesideLeavesAnObjectsWorldValues) {
  testing_support::SimulatedEngine sim;
  Chain chain;
  // A snapshot by value, so the later changes can't alter it.
  const World middle(chain.middle->GetTransform());
  const uint32_t middleChanges = chain.middle->GetTransform().WorldChanges();
  chain.leaf->GetTransform().SetLocalPosition(Vector3(5.0f, 5.0f, 5.0f));
  chain.sibling->GetTransform().SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  GameObject::Create("newcomer", chain.middle);
  EXPECT_TRUE(World(chain.middle->GetTransform()) == middle);
  EXPECT_EQ(chain.middle->GetTransform().WorldChanges(), middleChanges);
}

// Only real changes of watched transforms count, however they are made; a change of a transform nobody watches, or
// a write of the same bits, leaves the count as it was.
TEST(TransformTest, WatchedChangesCountEveryLocalChangeOfAWatchedTransformOnly) {
  testing_support::SimulatedEngine sim;
  Chain chain;
  // Only middle is watched. Root and leaf are moved in the last case to show that being its parent
  // or child doesn't count.
  chain.middle->GetTransform().Watch();
  struct Case {
    std::string name;
    std::function<void(Chain&)> change;
    // How much the count must grow during this case, not its total.
    uint64_t counted;
  };
  // The cases work on the same chain one after another, so a case expected to count must write a
  // value other than the one left by those before it. Moving middle under another parent counts 0,
  // because its local pose stays the same even though its world pose changes.
  const std::vector<Case> cases = {
      {"moved", [](Chain& c) { c.middle->GetTransform().SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f)); }, 1},
      {"moved in world space", [](Chain& c) { c.middle->GetTransform().Translate(Vector3(0.5f, 0.0f, 0.0f)); }, 1},
      {"turned", [](Chain& c) { c.middle->GetTransform().SetRotation(Transform::Euler(Vector3(0, 20, 0))); }, 1},
      {"scaled", [](Chain& c) { c.middle->GetTransform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f)); }, 1},
      {"moved and turned at once",
       [](Chain& c) {
         // One call, but position and rotation are two local values, and both change here, so the
         // count grows by 2.
         c.middle->GetTransform().SetPositionAndRotation(Vector3(-1.0f), Transform::Euler(Vector3(5, 0, 0)));
       },
       2},
      {"moved under another parent, local pose kept", [](Chain& c) { c.middle->SetParent(c.sibling, false); }, 0},
      {"set to the same position",
       [](Chain& c) { c.middle->GetTransform().SetLocalPosition(c.middle->GetTransform().LocalPosition()); }, 0},
      {"its parent and child moved, unwatched",
       [](Chain& c) {
         c.root->GetTransform().SetLocalPosition(Vector3(8.0f, 8.0f, 8.0f));
         c.leaf->GetTransform().SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
       },
       0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The count is static and keeps growing from case to case, so only the difference is compared.
    const uint64_t before = Transform::WatchedChanges();
    test.change(chain);
    EXPECT_EQ(Transform::WatchedChanges() - before, test.counted);
  }
}

}  // namespace
