/*
 * Checks the helpers that build tweens for transforms, colours, alphas, fills and plain numbers.
 * The fixture places an object under a shifted parent, so local and world positions differ, and
 * each test starts tweens, advances fixed frames with Step and reads the object back. Swatch
 * supplies the getters and setters that the component helpers are handed, as member functions or
 * as lambdas. Results at the end of a tween are mostly compared exactly, values on the way within
 * float tolerance.
 */
#include "engine/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/SimulatedEngine.h"

namespace {

namespace tween = engine::tween;
using engine::Color;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using tween::Ease;
using tween::RotateMode;
using tween::Tween;

// Frames of 1/8 s add up exactly, so the frame on which something happens is exact too.
constexpr double kFrame = 0.125;

/// Stands in for an interface element with a colour, a plain alpha and a fill amount.
class Swatch : public engine::Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  float FillAmount() const { return fill_; }
  void SetFillAmount(float fill) { fill_ = fill; }

 private:
  // Starting values the fade and colour tests compute with. The three colour channels differ, so a
  // mix-up between them would show.
  Color color_{0.2f, 0.4f, 0.6f, 1.0f};
  float alpha_ = 1.0f;
  float fill_ = 0.0f;
};

// The sign is dropped because q and -q describe the same rotation. The dot product is the cosine
// of half the angle between the two, so 0.9999 allows about 1.6 degrees.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

class TweenShortcutsTest : public ::testing::Test {
 protected:
  TweenShortcutsTest() {
    parent = engine::GameObject::Create("parent");
    // The offset of 1 in x is what separates Move from MoveLocal: world x = 4 must end up as local
    // x = 3.
    parent->GetTransform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    object = engine::GameObject::Create("object", parent);
    object->GetTransform().SetLocalPosition(Vector3(0.0f, 5.0f, 7.0f));
  }

  void Step(int frames = 1) { sim.StepFrames(frames, kFrame); }
  Transform& T() { return object->GetTransform(); }

  testing_support::SimulatedEngine sim;
  // Declared after the simulated engine it is built on, and ready before the constructor body
  // creates the objects.
  tween::TweenManager tweens{sim.engine};
  engine::GameObject* parent;
  engine::GameObject* object;
};

TEST_F(TweenShortcutsTest, TransformShortcutsChangeOnlyWhatTheyNameAndEndExactlyThere) {
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> start;
    std::function<bool(const Transform&)> ended;
  };
  // Each case pairs a helper with a check of where it must end. The single-axis cases also require
  // the other two coordinates to keep 5 and 7 or 0, and Rotate is compared with a tolerance
  // because it is read back as a world rotation.
  const std::vector<Case> cases = {
      {"MoveLocal", [](Transform& t) { return tween::MoveLocal(t, Vector3(0.3f, 0.6f, 0.9f), 0.5f); },
       [](const Transform& t) { return t.LocalPosition() == Vector3(0.3f, 0.6f, 0.9f); }},
      {"Move", [](Transform& t) { return tween::Move(t, Vector3(4.0f, 1.0f, 0.0f), 0.5f); },
       [](const Transform& t) { return t.LocalPosition() == Vector3(3.0f, 1.0f, 0.0f); }},
      {"MoveLocalX", [](Transform& t) { return tween::MoveLocalX(t, 0.7f, 0.5f); },
       [](const Transform& t) { return t.LocalPosition() == Vector3(0.7f, 5.0f, 7.0f); }},
      {"MoveLocalY", [](Transform& t) { return tween::MoveLocalY(t, -0.7f, 0.5f); },
       [](const Transform& t) { return t.LocalPosition() == Vector3(0.0f, -0.7f, 7.0f); }},
      {"Scale", [](Transform& t) { return tween::Scale(t, Vector3(0.1f, 2.0f, 3.0f), 0.5f); },
       [](const Transform& t) { return t.LocalScale() == Vector3(0.1f, 2.0f, 3.0f); }},
      {"ScaleUniform", [](Transform& t) { return tween::ScaleUniform(t, 0.3f, 0.5f); },
       [](const Transform& t) { return t.LocalScale() == Vector3(0.3f); }},
      {"RotateLocal", [](Transform& t) { return tween::RotateLocal(t, Vector3(10.0f, 20.0f, 30.0f), 0.5f); },
       [](const Transform& t) { return t.LocalRotation() == Transform::Euler(Vector3(10.0f, 20.0f, 30.0f)); }},
      {"Rotate", [](Transform& t) { return tween::Rotate(t, Vector3(0.0f, 90.0f, 0.0f), 0.5f); },
       [](const Transform& t) { return SameRotation(t.Rotation(), Transform::Euler(Vector3(0.0f, 90.0f, 0.0f))); }},
      {"Jump", [](Transform& t) { return tween::Jump(t, Vector3(2.0f, 0.5f, 0.0f), 3.0f, 2, 0.5f); },
       [](const Transform& t) { return t.Position() == Vector3(2.0f, 0.5f, 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case moves, scales or turns the same object, so the pose is reset before the next one
    // starts.
    T().SetLocalPosition(Vector3(0.0f, 5.0f, 7.0f));
    T().SetLocalScale(Vector3(1.0f));
    T().SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // OutBack runs past the target before returning, so the exact comparison at the end shows that
    // the final value is set precisely.
    Tween t = c.start(T()).SetEase(Ease::OutBack);
    Step(2);
    EXPECT_FALSE(c.ended(T())) << "still on its way";
    Step(2);
    EXPECT_TRUE(c.ended(T()));
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenShortcutsTest, ShortestRotationTurnsTheShortWayAndBeyond360TurnsEveryDegree) {
  // Going up from 350 to 10 covers 20 degrees and passes 0 halfway; the long way down would be at
  // 180 there.
  T().SetLocalEulerAngles(Vector3(0.0f, 350.0f, 0.0f));
  tween::RotateLocal(T(), Vector3(0.0f, 10.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  Step(4);
  EXPECT_TRUE(SameRotation(T().LocalRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)))
      << "halfway from 350 to 10 degrees the short way is 0";
  // Completes the first tween, so it cannot write over the rotation set for the second part.
  Step(4);

  T().SetLocalEulerAngles(Vector3(0.0f));
  tween::RotateLocal(T(), Vector3(0.0f, 720.0f, 0.0f), 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
  // 720 degrees in 8 frames is 90 a frame. Each frame has to be checked because two full turns end
  // where they began, and a tween that stood still would pass at the end.
  for (int frame = 0; frame < 8; ++frame) {
    Step(1);
    const Quaternion expected = Transform::Euler(Vector3(0.0f, 90.0f * static_cast<float>(frame + 1), 0.0f));
    EXPECT_TRUE(SameRotation(T().LocalRotation(), expected)) << "frame " << frame;
  }
}

TEST_F(TweenShortcutsTest, AJumpHopsItsPowerAboveTheStraightWayAndTouchesItBetweenHops) {
  T().SetPosition(Vector3(0.0f));
  tween::Jump(T(), Vector3(4.0f, 2.0f, 0.0f), 1.5f, 2, 1.0f).SetEase(Ease::Linear);
  // A quarter of the way the straight line is at y = 0.5, and the first of two hops is at its full
  // height of 1.5.
  Step(2);
  EXPECT_FLOAT_EQ(T().Position().x, 1.0f);
  EXPECT_FLOAT_EQ(T().Position().y, 0.5f + 1.5f) << "top of the first hop";
  Step(2);
  EXPECT_FLOAT_EQ(T().Position().y, 1.0f) << "between the hops it is on the straight way";
  // At 0.625 s the straight line is at y = 1.25, so anything above it shows the second hop under
  // way.
  Step(1);
  EXPECT_GT(T().Position().y, 1.25f);
  Step(3);
  EXPECT_EQ(T().Position(), Vector3(4.0f, 2.0f, 0.0f));
}

TEST_F(TweenShortcutsTest, FadeChangesOnlyTheAlphaOfAColourOrAPlainAlpha) {
  auto* swatch = object->AddComponent<Swatch>();
  // The colour getter makes this fade act on one channel, while the lambdas below hand over a bare
  // float. Both run at once on the same component without disturbing each other.
  tween::Fade(*swatch, &Swatch::GetColor, &Swatch::SetColor, 0.25f, 0.5f).SetEase(Ease::Linear);
  tween::Fade(*swatch, [](const Swatch& s) { return s.Alpha(); }, [](Swatch& s, float a) { s.SetAlpha(a); }, 0.0f,
              0.5f)
      .SetEase(Ease::Linear);
  Step(2);
  // Halfway from 1 to 0.25.
  EXPECT_FLOAT_EQ(swatch->GetColor().a, 0.625f);
  EXPECT_FLOAT_EQ(swatch->Alpha(), 0.5f);
  Step(2);
  EXPECT_EQ(swatch->GetColor().a, 0.25f);
  EXPECT_EQ(swatch->GetColor().r, 0.2f);
  EXPECT_EQ(swatch->GetColor().g, 0.4f);
  EXPECT_EQ(swatch->GetColor().b, 0.6f);
  EXPECT_EQ(swatch->Alpha(), 0.0f);
}

TEST_F(TweenShortcutsTest, ColourAndFillTweensReachTheirEndsAndFillStaysWithinZeroToOne) {
  auto* swatch = object->AddComponent<Swatch>();
  const Color red{1.0f, 0.0f, 0.0f, 0.5f};
  tween::ColorTo(*swatch, &Swatch::GetColor, &Swatch::SetColor, red, 0.5f).SetEase(Ease::Linear);
  // Sampled at every update, since an overshoot in the middle would be gone by the time the end is
  // checked.
  float highestFill = 0.0f;
  // Asks for more than full and uses an ease that overshoots, so the limit is tested both on the
  // way and at the end, which is 1 instead of 1.5.
  tween::Fill(*swatch, &Swatch::FillAmount, &Swatch::SetFillAmount, 1.5f, 0.5f)
      .SetEase(Ease::OutBack)
      .OnUpdate([&] { highestFill = std::max(highestFill, swatch->FillAmount()); });
  Step(2);
  EXPECT_FLOAT_EQ(swatch->GetColor().r, 0.6f);
  EXPECT_FLOAT_EQ(swatch->GetColor().a, 0.75f);
  Step(2);
  EXPECT_EQ(swatch->GetColor().r, 1.0f);
  EXPECT_EQ(swatch->GetColor().g, 0.0f);
  EXPECT_EQ(swatch->GetColor().b, 0.0f);
  EXPECT_EQ(swatch->GetColor().a, 0.5f);
  EXPECT_EQ(swatch->FillAmount(), 1.0f);
  EXPECT_LE(highestFill, 1.0f) << "an overshooting ease never fills past full";
}

TEST_F(TweenShortcutsTest, ComponentShortcutsTargetTheComponent) {
  auto* swatch = object->AddComponent<Swatch>();
  Tween fade = tween::Fade(*swatch, &Swatch::Alpha, &Swatch::SetAlpha, 0.0f, 1.0f);
  Tween fill = tween::Fill(*swatch, &Swatch::FillAmount, &Swatch::SetFillAmount, 1.0f, 1.0f);
  // Finds tweens by the component itself and returns how many it killed.
  EXPECT_EQ(tween::KillTweensOf(*swatch), 2);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(fill.IsActive());

  tween::Fade(*swatch, &Swatch::Alpha, &Swatch::SetAlpha, 0.0f, 1.0f);
  Step(1);
  engine::Object::Destroy(object);
  // Only 0.375 s of the 1 s fade has passed, so an empty manager means that the destroyed target
  // ended it, not that it ran out.
  Step(2);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenShortcutsTest, AValueTweenCountsBetweenTwoNumbers) {
  std::vector<float> seen;
  tween::Value(10.0f, 20.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  // One frame more than the tween needs. The four values show one call per frame, no call for the
  // starting value 10 and none after the end.
  Step(5);
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
}

}  // namespace
