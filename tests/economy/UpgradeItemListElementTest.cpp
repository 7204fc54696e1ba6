/*
 * Checks the list that builds one row object per offer from a template and destroys the rows again
 * on Dispose. A recording row is put into the template, so the tests can see which offers reached
 * each row and how often. Destroyed rows leave the hierarchy when a frame is stepped, so old and
 * new rows can exist side by side until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/UpgradeItemElement.h"
#include "economy/UpgradeItemListElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Game::Scripts::Models::UpgradeData;
using Game::Scripts::Views::Elements::UpgradeItemElement;
using Game::Scripts::Views::Elements::UpgradeItemListElement;

/// A row that records the offers it was handed.
class RecordingRow final : public UpgradeItemElement {
 public:
  // The base call stores the offer that Data() returns; ChildIds compares that with the recorded
  // ids.
  void SetData(const UpgradeData& viewData) override {
    UpgradeItemElement::SetData(viewData);
    shown.push_back(viewData.UpgradeId());
  }
  std::vector<std::string> shown;
};

std::vector<UpgradeData> Offers(std::initializer_list<const char*> ids) {
  std::vector<UpgradeData> offers;
  // The null upgrade method is enough here, as no row in these tests is bought.
  for (const char* id : ids) offers.emplace_back(id, 1, 10, 3000.0f, nullptr);
  return offers;
}

class UpgradeItemListElementTest : public ::testing::Test {
 protected:
  UpgradeItemListElementTest() {
    list = GameObject::Create("Rows")->AddComponent<UpgradeItemListElement>();
    list->UpgradeItemElementPrefab =
        std::make_shared<engine::Template>("Row", [](GameObject& root) { root.AddComponent<RecordingRow>(); });
  }

  /// The ids the list's child objects show, in child order.
  std::vector<std::string> ChildIds() const {
    std::vector<std::string> ids;
    for (GameObject* child : list->GetGameObject().Children()) {
      auto* row = child->GetComponent<RecordingRow>();
      ids.push_back(row->Data().UpgradeId());
      EXPECT_EQ(row->shown, std::vector<std::string>{row->Data().UpgradeId()}) << "each row is handed its offer once";
    }
    return ids;
  }

  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  UpgradeItemListElement* list = nullptr;
};

TEST_F(UpgradeItemListElementTest, OneRowPerOfferAsChildrenInOrderAndDisposeDestroysThemAll) {
  list->Initialize(Offers({"Speed", "ShootingPower", "Agility"}));
  EXPECT_EQ(ChildIds(), (std::vector<std::string>{"Speed", "ShootingPower", "Agility"}));
  EXPECT_EQ(list->Row(1)->Data().Level(), 1);
  // An index past the last row gives null, which lets callers count rows by walking until then.
  EXPECT_EQ(list->Row(3), nullptr);

  list->Dispose();
  // Filled again with no frame in between, while the three old rows may still be children. Row(0)
  // has to skip them and find Income, and Row(2) has to be null because there are two new rows.
  list->Initialize(Offers({"Income", "Strength"}));
  EXPECT_EQ(list->Row(0)->Data().UpgradeId(), "Income") << "rows on their way out are not counted";
  EXPECT_EQ(list->Row(2), nullptr);
  // ChildIds looks at the real children, so the old rows must be gone before it is used.
  sim.StepFrames(1);
  EXPECT_EQ(ChildIds(), (std::vector<std::string>{"Income", "Strength"}));
}

TEST_F(UpgradeItemListElementTest, WithoutARowTemplateNothingIsMadeAndTheFaultIsLogged) {
  list->UpgradeItemElementPrefab = nullptr;
  list->Initialize(Offers({"Speed"}));
  EXPECT_TRUE(list->GetGameObject().Children().empty());
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "no row template"));
}

}  // namespace
