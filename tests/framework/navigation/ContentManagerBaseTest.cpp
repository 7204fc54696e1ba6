/*
 * Tests how `ContentManagerBase` picks a view for a content type, relays that view's reports and
 * delays an action until the view has closed. The fixture builds a manager with views in two
 * variations and traces the manager's events under the name "manager". Tests then play the view's
 * part by calling `Open`, `OnOpened` and `OnClosed` themselves, so each stage can be checked
 * apart. A view has to be made active through `Initialize` before the manager listens to it.
 */
#include "framework/navigation/ContentManagerBase.h"

#include <ostream>
#include <string>

#include "tests/framework/navigation/NavigationTestScene.h"

namespace nav_test {
namespace {

using engine::LogType;

/// A manager whose interface variation the test chooses; closing the view is left to the test.
class VariedManager final : public nav::ContentManagerBase {
 public:
  std::string variation = kDefaultVariation;

 protected:
  // Goes by whatever the test last put in `variation`, including a name that has no definitions.
  std::string SelectedVariation() const override { return variation; }
};

/// A bare screen that hides and reports when it closes.
class Screen : public models::ContentBase {
 public:
  // Reports closed within the same call, so a test knows the exact frame of the close.
  void Close() override {
    ContentBase::Close();
    OnClosed();
  }
};

// Adds nothing but a distinct type, which lets a lookup by class tell this view from the plain
// ones.
class OtherScreen final : public Screen {};

class ContentManagerBaseTest : public NavigationTest {
 protected:
  ContentManagerBaseTest() {
    // The variations are filled while the template is being built, so they are complete before the
    // step below lets the manager start. "MainMenuPanel" is registered in both variations, with a
    // different view in each.
    engine::Template layout("Manager", [this](GameObject& root) {
      manager = root.AddComponent<VariedManager>();
      phone = AddView<Screen>("Phone", root);
      other = AddView<OtherScreen>("Other", root);
      tablet = AddView<Screen>("Tablet", root);
      manager->Variations[nav::ContentManagerBase::kDefaultVariation].insert_or_assign("MainMenuPanel", phone);
      manager->Variations[nav::ContentManagerBase::kDefaultVariation].insert_or_assign("ShopPanel", other);
      manager->Variations["Tablet"].insert_or_assign("MainMenuPanel", tablet);
    });
    layout.Instantiate();
    Step();
    Follow(*manager, "manager");
  }

  template <class View>
  static View* AddView(const std::string& name, GameObject& parent) {
    GameObject* object = GameObject::Create(name, &parent);
    // Deactivated before the component is added, so the view is never attached to an active object
    // and starts out hidden.
    object->SetActive(false);
    return object->AddComponent<View>();
  }

  // Each call makes new params, whose callback adds an entry such as "MainMenuPanel.closed(false)"
  // to the trace.
  std::shared_ptr<models::ContentParams> MainMenu() {
    auto params = std::make_shared<models::ContentParams>("MainMenuPanel");
    params->CloseCallback = TraceClose("MainMenuPanel");
    return params;
  }

  VariedManager* manager = nullptr;
  Screen* phone = nullptr;
  OtherScreen* other = nullptr;
  Screen* tablet = nullptr;
};

struct VariationRow {
  const char* selected;
  bool tabletView;
  // An empty text means that no error may be logged at all.
  const char* error;
};

// Picked up by GoogleTest when it prints the parameter, in place of a dump of the struct's bytes.
void PrintTo(const VariationRow& row, std::ostream* out) { *out << '"' << row.selected << '"'; }

class ContentManagerVariationTest : public ContentManagerBaseTest,
                                    public ::testing::WithParamInterface<VariationRow> {};

TEST_P(ContentManagerVariationTest, AVariationWithoutDefinitionsFallsBackToDefault) {
  // Set after the manager has started, so this also shows that `Definitions` follows a later
  // change of the variation.
  manager->variation = GetParam().selected;
  const auto& definitions = manager->Definitions();
  EXPECT_EQ(definitions.at("MainMenuPanel").Get(),
            GetParam().tabletView ? static_cast<models::ContentBase*>(tablet) : phone);
  if (*GetParam().error == '\0') {
    EXPECT_TRUE(recorder.Messages(LogType::Error).empty());
  } else {
    EXPECT_TRUE(recorder.Contains(LogType::Error, GetParam().error));
  }
}

// "Tablet" has its own definitions and gives the tablet view. "Watch" has none and the empty
// string names none, so both end up with the phone view, each with its own error.
INSTANTIATE_TEST_SUITE_P(
    Variations, ContentManagerVariationTest,
    ::testing::Values(VariationRow{"Tablet", true, ""},
                      VariationRow{"Watch", false,
                                   "[ContentManagerBase] : Variation Watch definitions does not exist. Fallback to Default."},
                      VariationRow{"", false,
                                   "[ContentManagerBase] : Selected variation string is null or empty. Fallback to Default."}),
    [](const ::testing::TestParamInfo<VariationRow>& info) {
      // GoogleTest doesn't accept an empty name suffix, so the empty selection needs a word of its
      // own.
      return *info.param.selected == '\0' ? std::string("Empty") : std::string(info.param.selected);
    });

TEST_F(ContentManagerBaseTest, InitializingMakesTheViewActiveAndRelaysItsReports) {
  std::shared_ptr<models::ContentParams> params = MainMenu();
  EXPECT_EQ(manager->Initialize(params), phone);
  EXPECT_EQ(manager->ActiveView(), phone);
  EXPECT_EQ(manager->ActiveParams(), params);
  EXPECT_FALSE(Shown(phone)) << "showing it is the view's business";
  phone->Open(params);
  EXPECT_TRUE(manager->CompareActiveContentType("MainMenuPanel"));
  phone->OnOpened();
  phone->OnClosed();
  // The manager's Closed event comes before the callback in the params, so whoever handles it runs
  // ahead of the code that opened the content.
  EXPECT_EQ(trace, (Trace{"manager.Opening(MainMenuPanel)", "manager.ActiveViewChanged(MainMenuPanel)",
                          "manager.Opened(MainMenuPanel)", "manager.Closed(MainMenuPanel)",
                          "MainMenuPanel.closed(false)"}));
  EXPECT_TRUE(recorder.Contains(LogType::Info, "[ContentManagerBase] : Content Opened: MainMenuPanel"));
  EXPECT_EQ(manager->ActiveView(), nullptr);
  EXPECT_EQ(manager->ActiveParams(), nullptr);

  // The view still holds its params and calls their callback again, but nothing from the manager
  // shows up in the trace any more.
  trace.clear();
  phone->OnOpened();
  phone->OnClosed();
  EXPECT_EQ(trace, Trace{"MainMenuPanel.closed(false)"}) << "the manager no longer listens to it";
  // With no active view there is nothing to close, which is logged as an error instead of reaching
  // through a null pointer.
  manager->ContentClosed(true);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[ContentManagerBase] : ActiveView is NULL!"));
}

TEST_F(ContentManagerBaseTest, InitializingWithoutARegisteredViewChangesNothing) {
  manager->Initialize(MainMenu());
  trace.clear();
  // Both failures return null before touching any state: no event is raised and the view from the
  // first call stays active. An unknown type and null params are told apart by their messages.
  EXPECT_EQ(manager->Initialize(std::make_shared<models::ContentParams>("LeaguePanel")), nullptr);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[ContentManagerBase] : Content Definition could NOT be found!"));
  EXPECT_EQ(manager->Initialize(nullptr), nullptr);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "[ContentManagerBase] : Content Params could NOT be found!"));
  EXPECT_EQ(trace, Trace{});
  EXPECT_EQ(manager->ActiveView(), phone);
}

// With no view to wait for, the action runs inside the call, ahead of "returned". Callers can't
// count on it being deferred.
TEST_F(ContentManagerBaseTest, CloseAndDoWithNothingOpenRunsTheActionAtOnce) {
  manager->CloseAndDo([this] { trace.push_back("action"); });
  trace.push_back("returned");
  EXPECT_EQ(trace, (Trace{"action", "returned"}));
}

TEST_F(ContentManagerBaseTest, CloseAndDoRunsTheLatestActionOnceAPhysicsStepAfterTheClose) {
  std::shared_ptr<models::ContentParams> params = MainMenu();
  manager->Initialize(params);
  phone->Open(params);
  phone->OnOpened();
  trace.clear();
  // Each call raises Closing again, but the second action replaces the first, which never runs.
  // Both then wait on the view, which this manager doesn't close by itself.
  manager->CloseAndDo([this] { trace.push_back("first"); });
  manager->CloseAndDo([this] { trace.push_back("second@" + std::to_string(Frame())); });
  Step(5);
  EXPECT_EQ(trace, (Trace{"manager.Closing(MainMenuPanel)", "manager.Closing(MainMenuPanel)"}))
      << "nothing runs before the view reports closed";

  // The manager hears of the close in this very call, yet the action comes two frames later, at
  // `closedFrame` + 2, after the Closed event and the callback.
  phone->Close();
  const int closedFrame = Frame();
  Step(5);
  EXPECT_EQ(trace, (Trace{"manager.Closing(MainMenuPanel)", "manager.Closing(MainMenuPanel)",
                          "manager.Closed(MainMenuPanel)", "MainMenuPanel.closed(false)",
                          "second@" + std::to_string(closedFrame + 2)}));
}

TEST_F(ContentManagerBaseTest, ViewsAreFoundByClassAsTheyWereWhenTheManagerStarted) {
  EXPECT_EQ(manager->GetDefinition<OtherScreen>(), other);
  EXPECT_EQ(manager->GetDefinition<TestPanel>(), nullptr);

  auto* late = AddView<OtherScreen>("Late", manager->GetGameObject());
  // An unknown variation is created with a warning, and the view goes in under it.
  manager->AddDefinition("LatePanel", *late, "Watch");
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "[ContentManagerBase] : Variation Watch does not exist. Adding new."));
  EXPECT_EQ(manager->Variations.at("Watch").at("LatePanel").Get(), late);
  // A type already present in the variation keeps its first view: the second is refused with an
  // error, not swapped in.
  manager->AddDefinition("LatePanel", *phone, "Watch");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Content type LatePanel is already registered in variation Watch"));
  EXPECT_EQ(manager->Variations.at("Watch").at("LatePanel").Get(), late);
}

}  // namespace
}  // namespace nav_test
