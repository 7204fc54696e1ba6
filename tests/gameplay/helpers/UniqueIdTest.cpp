/*
 * Checks that a UniqueId component creates a random GUID when none is authored, keeps an authored
 * id, and replaces an empty one while logging an error.
 */
#include "gameplay/helpers/UniqueId.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Zintar::Scripts::Behaviours::UniqueId;

class UniqueIdTest : public ::testing::Test {
 protected:
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
};

TEST_F(UniqueIdTest, ANewIdIsARandomGuidInItsTextForm) {
  // This is the version 4 layout: the third group begins with 4 and the fourth with 8, 9, a or b.
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    auto* id = engine::GameObject::Create("Field")->AddComponent<UniqueId>();
    // The component converts to a string implicitly, and the result must equal Id().
    const std::string text = *id;
    EXPECT_EQ(text, id->Id());
    EXPECT_TRUE(std::regex_match(text, guid)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST_F(UniqueIdTest, IdsFollowTheEnginesGenerator) {
  engine::Random::Global().InitState(7);
  const std::string first = UniqueId::NewGuid();
  // Returning the generator to the same state must repeat the id, so seeding the engine makes ids
  // reproducible.
  engine::Random::Global().InitState(7);
  EXPECT_EQ(UniqueId::NewGuid(), first);
}

TEST_F(UniqueIdTest, AnAuthoredIdIsKeptAndAnEmptyOneReplacedWithAnError) {
  auto* authored = engine::GameObject::Create("Field")->AddComponent<UniqueId>("field-forest");
  EXPECT_EQ(static_cast<std::string>(*authored), "field-forest");
  EXPECT_TRUE(recorder.Entries().empty());

  auto* empty = engine::GameObject::Create("Obstacle")->AddComponent<UniqueId>("");
  // A replacement has the full GUID length: 32 hex digits and 4 hyphens.
  EXPECT_EQ(empty->Id().size(), 36u);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "unique id is empty"));
}

}  // namespace
