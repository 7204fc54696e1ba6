/*
 * Checks a tab control that fills a bar with tabs and separators, makes a panel for each tab, and
 * keeps the visible panel and the tabs' looks in step. The fixture gives the control a bar that
 * carries a toggle group, a panel container and the templates, and steps one frame; a test then
 * sets InitialTabIndex if it needs to and calls Initialize. A press selects at once, while
 * SelectTab by index takes effect after a short wait. The helpers read panels and looks by
 * position in the control's entries, and that position shifts when entries are disabled or
 * removed.
 */
#include "framework/widgets/TabControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/widgets/QelToggleGroup.h"
#include "framework/widgets/TabItem.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::Ref;
using engine::Color;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Toggle;
using Qelvane::QelTabControl::TabControl;
using Qelvane::QelTabControl::TabControlEntry;
using Qelvane::QelTabControl::TabItem;
using Qelvane::Utility::QelToggleGroup;
using Strings = std::vector<std::string>;

// LooksActive takes red as the mark of an active tab and grey as that of a passive one. Green
// belongs to neither, so it shows up as a failure wherever it is applied.
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

/// The component a panel template carries.
class LeaguePanel : public engine::Component {};

class TabControlTest : public ::testing::Test {
 protected:
  TabControlTest()
      : tabTemplate("Tab", [](GameObject& root) {
          Toggle* toggle = root.AddComponent<Toggle>();
          toggle->SetIsOnWithoutNotify(false);
          root.AddComponent<engine::ui::LayoutElement>();
          Image* background = root.AddComponent<Image>();
          Text* caption = GameObject::Create("Caption", &root)->AddComponent<Text>();
          TabItem* item = root.AddComponent<TabItem>();
          item->BackgroundsColors.Enabled = true;
          item->BackgroundsColors.List.resize(1);
          item->BackgroundsColors.List[0].Target = background;
          item->BackgroundsColors.List[0].Active = kRed;
          item->BackgroundsColors.List[0].Passive = kGrey;
          // Authored but switched off: never applied.
          item->IconsColors.List.resize(1);
          item->IconsColors.List[0].Target = background;
          // These colours share the background with BackgroundsColors. If the switched-off list
          // were applied, the background would turn green and LooksActive would fail.
          item->IconsColors.List[0].Active = kGreen;
          item->IconsColors.List[0].Passive = kGreen;
          item->BackgroundsSprites.Enabled = true;
          item->BackgroundsSprites.List.resize(1);
          item->BackgroundsSprites.List[0].Target = background;
          item->BackgroundsSprites.List[0].Active = engine::ui::Sprite{"tab_on", {200, 100}};
          item->BackgroundsSprites.List[0].Passive = engine::ui::Sprite{"tab_off", {200, 100}};
          item->TextsSizes.Enabled = true;
          item->TextsSizes.List.resize(1);
          item->TextsSizes.List[0].Target = caption;
          item->TextsSizes.List[0].Active = 40;
          item->TextsSizes.List[0].Passive = 30;
          item->TabSize.Enabled = true;
          // Active and passive values differ in both directions, 200 by 100 against 150 by 80, so
          // a swapped or half-applied size is noticed.
          item->TabSize.Active = {200.0f, 100.0f};
          item->TabSize.Passive = {150.0f, 80.0f};
        }),
        separatorTemplate("Separator", [](GameObject&) {}),
        panelTemplate("Panel", [](GameObject& root) { root.AddComponent<LeaguePanel>(); }) {
    GameObject* root = GameObject::Create("Leaderboard");
    bar = GameObject::Create("Bar", root);
    // The group sits on the same object that serves as tab container, so the tabs become its
    // direct children.
    group = bar->AddComponent<QelToggleGroup>();
    panels = GameObject::Create("Panels", root);
    control = root->AddComponent<TabControl>();
    control->TabContainer = bar;
    control->PanelContainer = panels;
    control->TabTemplate = &tabTemplate;
    control->SeparatorTemplate = &separatorTemplate;
    // The event belongs to the class and not to this control, so tabChanges counts selections from
    // the moment of subscribing, including the one Initialize makes.
    changed = TabControl::TabChanged().Subscribe([this] { ++tabChanges; });
    // The group starts before the tabs come, as on a screen that fills its bar when it opens.
    sim.StepFrames(1);
  }

  // Lists the bar's children in scene order, separators included, so an index here is not a tab
  // index: the second tab of three stands at child 2.
  Strings BarNames() const {
    Strings names;
    for (const GameObject* child : bar->Children()) names.push_back(child->Name());
    return names;
  }
  std::vector<bool> PanelsShown() const {
    std::vector<bool> shown;
    for (const TabControlEntry& entry : control->GetTabControlEntries()) shown.push_back(entry.Panel->ActiveSelf());
    return shown;
  }
  Toggle& TabToggle(int index) const { return *control->GetTabControlEntries()[static_cast<size_t>(index)].Tab; }
  /// Whether the tab at index shows the active look; checks that every part of the look agrees.
  bool LooksActive(int index) const {
    // The background colour alone decides the answer; the remaining parts are then checked against
    // it. A tab with a red background and a passive caption returns true but also fails the test.
    const Toggle& toggle = TabToggle(index);
    const GameObject& tab = toggle.GetGameObject();
    const Image& background = *tab.GetComponent<Image>();
    const Text& caption = *tab.FindChild("Caption")->GetComponent<Text>();
    const auto& size = *tab.GetComponent<engine::ui::LayoutElement>();
    const bool active = background.GetColor() == kRed;
    // Checks something just in the passive case: a background that is not red must be exactly
    // grey.
    EXPECT_EQ(background.GetColor(), active ? kRed : kGrey);
    EXPECT_EQ(background.GetSprite()->name, active ? "tab_on" : "tab_off");
    EXPECT_EQ(caption.FontSize(), active ? 40 : 30);
    // The largest size for best-fit text must follow the font size, or a fitted caption would keep
    // the size of its former state.
    EXPECT_EQ(caption.ResizeTextMaxSize(), active ? 40 : 30);
    EXPECT_EQ(size.MinWidth(), active ? 200.0f : 150.0f);
    EXPECT_EQ(size.MinHeight(), active ? 100.0f : 80.0f);
    // The selected tab is not interactable, which is what keeps a second press from reaching it.
    EXPECT_EQ(toggle.Interactable(), !active) << "tab " << index;
    return active;
  }
  std::vector<bool> Looks() const {
    std::vector<bool> looks;
    for (int i = 0; i < control->EntryCount(); ++i) looks.push_back(LooksActive(i));
    return looks;
  }
  void Press(int index) { TabToggle(index).OnPointerClick(engine::ui::PointerEventData{}); }

  int tabChanges = 0;
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  engine::Template tabTemplate;
  engine::Template separatorTemplate;
  engine::Template panelTemplate;
  GameObject* bar = nullptr;
  GameObject* panels = nullptr;
  QelToggleGroup* group = nullptr;
  TabControl* control = nullptr;
  // Declared last and therefore destroyed first, while the counter its callback writes to still
  // exists.
  engine::Subscription changed;
};

TEST_F(TabControlTest, ThreeTabsGetTwoSeparatorsBetweenThemAndOnlyTheInitialPanelShows) {
  // Must be set before Initialize, which makes the first selection itself.
  control->InitialTabIndex = 1;
  const std::vector<Ref<LeaguePanel>> made = control->Initialize<LeaguePanel>(3, panelTemplate);

  // Separators stand between tabs and not after the last one: three tabs and two separators make
  // five children.
  EXPECT_EQ(BarNames(), (Strings{"Tab", "Separator", "Tab", "Separator", "Tab"}));
  ASSERT_EQ(made.size(), 3u);
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_NE(made[i].Get(), nullptr);
    // The returned components, the container's children and the entries must run in the same
    // order, since callers match them by index.
    EXPECT_EQ(&made[i]->GetGameObject(), panels->Children()[i]);
    EXPECT_EQ(&made[i]->GetGameObject(), control->GetTabControlEntries()[i].Panel.Get());
  }
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Looks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(control->LastTabIndex(), 1);
  // The initial selection counts as one change.
  EXPECT_EQ(tabChanges, 1);
  EXPECT_EQ(control->GetTabItems().size(), 3u);
  // The two separators are children of the bar too, but they do not enter the group's list.
  EXPECT_EQ(group->ToggleList.size(), 3u);
  // The selection did not turn a toggle on.
  EXPECT_EQ(group->ActiveToggle(), nullptr);
  // With no toggle on, GetActiveTab answers 0 although panel 1 is showing. After Initialize,
  // LastTabIndex is the value that names the selected tab.
  EXPECT_EQ(control->GetActiveTab(), 0);
  EXPECT_TRUE(recorder.Messages(LogType::Error).empty());
}

TEST_F(TabControlTest, SelectingByIndexWaitsOnePhysicsStepOfRealTimeAndAnIndexPastTheEndSelectsTheFirst) {
  // Starting on the last tab makes the fallback visible: had tab 0 been selected already,
  // SelectTab(5) would seem to do nothing.
  control->InitialTabIndex = 2;
  control->Initialize<LeaguePanel>(3, panelTemplate);
  // Real time: a paused game still switches tabs.
  engine::Time::SetTimeScale(0.0f);

  control->SelectTab(5);
  sim.StepFrames(1);
  // After one frame the old panel is still up; the switch comes in the second frame.
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true}));
  sim.StepFrames(1);
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Looks(), (std::vector<bool>{true, false, false}));
  // Unlike the initial selection, selecting by index does turn the toggle on, so from here
  // GetActiveTab and LastTabIndex agree.
  EXPECT_TRUE(TabToggle(0).IsOn());
  EXPECT_EQ(control->GetActiveTab(), 0);
  EXPECT_EQ(control->LastTabIndex(), 0);

  control->SelectTab(1);
  sim.StepFrames(2);
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(control->GetActiveTab(), 1);
  // Turning tab 1 on made the group turn tab 0 off.
  EXPECT_FALSE(TabToggle(0).IsOn());
}

TEST_F(TabControlTest, PressingAPassiveTabSwapsPanelsAndLooksAndTheSelectedTabCannotBePressedAgain) {
  control->InitialTabIndex = 1;
  control->Initialize<LeaguePanel>(3, panelTemplate);
  std::vector<int> groupChanges;
  group->OnChange().AddListener([&groupChanges](Toggle*, int index) { groupChanges.push_back(index); });

  Press(2);
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Looks(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(control->GetActiveTab(), 2);
  EXPECT_EQ(control->LastTabIndex(), 2);
  // One change from Initialize and one from this press.
  EXPECT_EQ(tabChanges, 2);
  // Tab 1 was selected by Initialize without its toggle being on, so the group has nothing to turn
  // off and reports tab 2 alone.
  EXPECT_EQ(groupChanges, std::vector<int>{2});

  // Tab 2 is no longer interactable, so this press neither raises a change nor turns the toggle
  // off.
  Press(2);
  EXPECT_EQ(tabChanges, 2);
  EXPECT_TRUE(TabToggle(2).IsOn());

  Press(0);
  EXPECT_EQ(Looks(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(TabToggle(2).IsOn());

  // Without its listeners a tab no longer selects anything.
  control->RemoveButtonListener(control->GetTabControlEntries()[1]);
  Press(1);
  // The toggle still works within its group, but nothing passes the change on to the control, so
  // panel 0 stays up.
  EXPECT_TRUE(TabToggle(1).IsOn());
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabControlTest, ADisabledEntryComesBackAtTheEndOfTheEntriesWhileItsTabKeepsItsPlace) {
  control->Initialize<LeaguePanel>(3, panelTemplate);
  // A copy, because the control's own list is reordered below; original[i] keeps naming the tab
  // that was built at place i.
  const std::vector<TabControlEntry> original = control->GetTabControlEntries();

  control->DisableEntry(0);
  // The list closes up after each call, so this second call takes the tab that was built at place
  // 1 and leaves just original[2].
  control->DisableEntry(0);
  EXPECT_EQ(control->EntryCount(), 1);
  for (int i : {0, 1}) {
    EXPECT_FALSE(original[i].Panel->ActiveSelf());
    EXPECT_FALSE(original[i].Tab->GetGameObject().ActiveSelf());
  }

  // Enabling appends: the entries go from {2} to {2, 1}, and EnableAllEntries then adds the one
  // still disabled, giving {2, 1, 0}.
  control->EnableEntry(original[1]);
  control->EnableAllEntries();
  EXPECT_EQ(control->GetTabControlEntries(), (std::vector<TabControlEntry>{original[2], original[1], original[0]}));
  for (int i : {0, 1}) {
    EXPECT_TRUE(original[i].Panel->ActiveSelf());
    EXPECT_TRUE(original[i].Tab->GetGameObject().ActiveSelf());
  }
  // The order of the entries and the order on the bar now differ: original[0] is last in the list
  // but still first on the bar.
  EXPECT_EQ(bar->Children()[0], &original[0].Tab->GetGameObject());

  // Index 0 means the current order, so this removes original[2] and hides its panel.
  control->RemoveEntry(0);
  EXPECT_EQ(control->GetTabControlEntries(), (std::vector<TabControlEntry>{original[1], original[0]}));
  EXPECT_FALSE(original[2].Panel->ActiveSelf());
  // Two entries remain, so 2 is one past the last index; the call is logged with the count.
  control->RemoveEntry(2);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "cannot remove tab 2; it has 2."));
}

TEST_F(TabControlTest, ClearThenInitializeBuildsAFreshBarWithoutLeftovers) {
  control->Initialize<LeaguePanel>(3, panelTemplate);
  control->Clear();
  EXPECT_TRUE(control->GetTabControlEntries().empty());
  EXPECT_TRUE(control->GetTabItems().empty());
  EXPECT_TRUE(group->ToggleList.empty());

  // A negative index ends on the first tab, as the panels below show.
  control->InitialTabIndex = -1;
  // Two tabs after three, so anything left from the first bar would show in the counts below.
  control->Initialize<LeaguePanel>(2, panelTemplate);
  // Lets a frame pass after Clear before the children of the bar and of the panel container are
  // counted.
  sim.StepFrames(1);
  EXPECT_EQ(BarNames(), (Strings{"Tab", "Separator", "Tab"}));
  EXPECT_EQ(panels->Children().size(), 2u);
  EXPECT_EQ(group->ToggleList.size(), 2u);
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false}));

  // The group counts its children to find the tab, so leftovers would shift it.
  control->SelectTab(1);
  // Two frames, because selecting by index does not switch in the first one.
  sim.StepFrames(2);
  EXPECT_TRUE(TabToggle(1).IsOn());
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true}));
}

TEST_F(TabControlTest, CloseAllHidesEveryPanelAndTheBarCanBeHidden) {
  control->Initialize<LeaguePanel>(2, panelTemplate);
  control->CloseAll();
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false}));
  // Looks also checks that both tabs have become interactable again, so either can be pressed
  // after closing.
  EXPECT_EQ(Looks(), (std::vector<bool>{false, false}));
  // Closing the panels leaves the bar itself showing.
  EXPECT_TRUE(control->TabsVisibility());
  control->SetTabsVisibility(false);
  EXPECT_FALSE(control->TabsVisibility());
  // The visibility of the tabs is the active state of the whole bar object, not of the single
  // tabs.
  EXPECT_FALSE(bar->ActiveSelf());
}

TEST_F(TabControlTest, NoTabsAtAllOrABadInitialIndexOrAMissingTemplateAreHandled) {
  // With no tabs there is nothing for the initial index to select, and this is not treated as an
  // error.
  EXPECT_TRUE(control->Initialize<LeaguePanel>(0, panelTemplate).empty());
  EXPECT_EQ(control->EntryCount(), 0);
  EXPECT_TRUE(recorder.Messages(LogType::Error).empty());

  // Two tabs allow the indexes 0 and 1, so 3 is logged and the first panel is shown instead.
  control->InitialTabIndex = 3;
  control->Initialize<LeaguePanel>(2, panelTemplate);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "has no initial tab 3; selecting the first."));
  EXPECT_EQ(PanelsShown(), (std::vector<bool>{true, false}));

  // Empties the control first, so that the entry count at the end of the test covers the last
  // Initialize alone.
  control->Clear();
  control->TabTemplate = nullptr;
  EXPECT_TRUE(control->Initialize<LeaguePanel>(2, panelTemplate).empty());
  EXPECT_TRUE(recorder.Contains(LogType::Error, "needs a tab template"));

  // A panel without the asked-for component still makes its tab; the result holds a null in its place.
  control->TabTemplate = &tabTemplate;
  const engine::Template bare("Bare", [](GameObject&) {});
  const std::vector<Ref<LeaguePanel>> made = control->Initialize<LeaguePanel>(1, bare);
  ASSERT_EQ(made.size(), 1u);
  // The null keeps results and entries aligned by index: result i still belongs to tab i when a
  // panel lacks the component.
  EXPECT_TRUE(made[0].IsNull());
  EXPECT_TRUE(recorder.Contains(LogType::Error, "The panel 'Bare' lacks the component"));
  EXPECT_EQ(control->EntryCount(), 1);
}

}  // namespace
