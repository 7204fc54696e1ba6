/*
 * Builds a row of tabs with a panel for each, and switches panels as tabs are pressed. Build ties
 * each tab's toggle and its panel into an entry, hooks the toggle to SelectTab and finishes by
 * selecting an initial tab. SelectTab with an entry does the switching: it shows the matching
 * panel, hides the others, updates the tab looks and raises the change event. Entries can be
 * parked in a disabled list and brought back later.
 */
#include "framework/widgets/TabControl.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Toggle.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/widgets/QelToggleGroup.h"
#include "framework/widgets/TabItem.h"

namespace Qelvane::QelTabControl {
namespace {

using Plugins::QelCoroutine::CoroutineController;
using Utility::QelToggleGroup;

// One event serves all tab controls and carries no arguments, so a handler cannot tell from it
// which control changed.
engine::Event<>& TabChangedEvent() {
  static engine::Event<> event;
  return event;
}

}  // namespace

engine::EventView<> TabControl::TabChanged() { return TabChangedEvent().View(); }

// Returns the panels in tab order, or an empty list when nothing could be made. Only the lists are
// reset here; the objects of an earlier build are destroyed by Clear, so call that first when
// rebuilding.
std::vector<engine::GameObject*> TabControl::Build(int count, const engine::Template& panelTemplate) {
  toggleGroup_ = GetGameObject().GetComponentInChildren<QelToggleGroup>(true);
  tabItems_.clear();
  separators_.clear();
  entries_.clear();

  const std::string name = GetGameObject().Name();
  if (toggleGroup_.IsNull())
    engine::Log::Error("Tab control '" + name + "' has no toggle group among its children; its tabs are not grouped.");
  if (TabTemplate == nullptr || TabContainer.IsNull() || PanelContainer.IsNull()) {
    engine::Log::Error("Tab control '" + name +
                       "' needs a tab template, a tab container and a panel container; no tabs were made.");
    return {};
  }
  if (count < 0) {
    std::string message = "Tab control '" + name + "' cannot make ";
    message += std::to_string(count);
    message += " tabs; it makes none.";
    engine::Log::Error(message);
    return {};
  }

  std::vector<engine::GameObject*> panels;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* tab = TabTemplate->Instantiate(TabContainer.Get());
    engine::GameObject* panel = panelTemplate.Instantiate(PanelContainer.Get());
    // Made right after its tab and left out after the last one, so 4 tabs get 3 separators.
    if (i < count - 1 && SeparatorTemplate != nullptr)
      separators_.emplace_back(SeparatorTemplate->Instantiate(TabContainer.Get()));

    TabItem* item = tab->GetComponent<TabItem>();
    engine::ui::Toggle* toggle = item != nullptr ? item->Toggle() : nullptr;
    if (item == nullptr) {
      std::string message = "The tab template '" + TabTemplate->Name() + "' has no TabItem on its root; tab ";
      message += std::to_string(i);
      message += " cannot be selected by pressing it.";
      engine::Log::Error(message);
    }
    if (toggle != nullptr && toggleGroup_) toggleGroup_->AddToggle(*toggle);
    // Added even when null, so that positions here match the tab numbers of this build.
    tabItems_.emplace_back(item);

    const TabControlEntry entry{panel, toggle};
    if (toggle != nullptr) {
      // The entry is captured by value, and SelectTab finds it by comparison, so a press still
      // reaches the right tab after removals have shifted the indexes.
      toggle->OnValueChanged().AddListener([self = engine::Ref<TabControl>(this), entry](bool on) {
        if (TabControl* control = self.Get(); control != nullptr && on) control->SelectTab(entry);
      });
    }
    entries_.push_back(entry);
    panels.push_back(panel);
  }

  if (count == 0) return panels;
  // -1 quietly means the first tab. Any other value outside the range also ends at 0 but is
  // logged: with 3 tabs, 3 and -2 both do.
  int initial = InitialTabIndex == -1 ? 0 : InitialTabIndex;
  if (initial < 0 || initial >= count) {
    std::string message = "Tab control '" + name + "' has no initial tab ";
    message += std::to_string(initial);
    message += "; selecting the first.";
    engine::Log::Error(message);
    initial = 0;
  }
  // This overload runs at once, unlike the one taking an index, so TabChanged handlers run before
  // the caller receives the panels.
  SelectTab(entries_[static_cast<size_t>(initial)]);
  return panels;
}

void TabControl::LogMissingPanelComponent(const engine::GameObject& panel) {
  engine::Log::Error("The panel '" + panel.Name() + "' lacks the component its tab control was asked for.");
}

// The switch is put off until after the fixed update, so the old tab is still showing when this
// returns. An index out of range becomes 0: with 3 entries, 7 selects the first.
void TabControl::SelectTab(int index) {
  if (index < 0 || index >= EntryCount()) index = 0;
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [self = engine::Ref<TabControl>(this), index] {
        TabControl* control = self.Get();
        // Checked again because entries may have been removed, or the control destroyed, during
        // the wait. An empty list also ends here, as index 0 has no entry.
        if (control == nullptr || !control->IsEntryIndex(index, "select")) return;
        control->SelectTab(control->entries_[static_cast<size_t>(index)]);
        if (QelToggleGroup* group = control->toggleGroup_.Get()) group->SelectToggle(index);
      },
      std::nullopt, true);
}

void TabControl::SelectTab(const TabControlEntry& entry) {
  // A copy: the looks and TabChanged's handlers may change the entries.
  const std::vector<TabControlEntry> entries = entries_;
  // With three distinct entries and the second one given, panels 0 and 2 are hidden, panel 1 is
  // shown and selected becomes 1. If equal entries were added twice, both match and the later
  // index is kept.
  int selected = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TabControlEntry& each = entries[i];
    if (each.IsEmpty()) continue;
    const bool isSelected = each == entry;
    if (isSelected) selected = static_cast<int>(i);
    if (engine::GameObject* panel = each.Panel.Get()) panel->SetActive(isSelected);
    if (TabItem* item = ItemOf(each)) item->ChangeState(isSelected);
  }
  // An entry that is not in the list matches nothing: the listed panels are hidden by now, but the
  // last index stays and no event is raised.
  if (selected < 0) return;
  // Stored before the event, so the index is already current when handlers run.
  lastTabIndex_ = selected;
  TabChangedEvent().Raise();
}

// Reads the toggles, not lastTabIndex_. A result of 0 can also mean that no toggle is on or that
// there are no entries.
int TabControl::GetActiveTab() const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (const engine::ui::Toggle* tab = entries_[i].Tab.Get(); tab != nullptr && tab->IsOn())
      return static_cast<int>(i);
  return 0;
}

// Leaves lastTabIndex_ alone and raises no TabChanged itself.
void TabControl::CloseAll() {
  for (const TabControlEntry& entry : entries_) {
    if (engine::GameObject* panel = entry.Panel.Get()) panel->SetActive(false);
    if (TabItem* item = ItemOf(entry)) item->ChangeState(false);
  }
}

bool TabControl::TabsVisibility() const {
  const engine::GameObject* container = TabContainer.Get();
  return container != nullptr && container->ActiveSelf();
}

void TabControl::SetTabsVisibility(bool visible) {
  engine::GameObject* container = TabContainer.Get();
  if (container == nullptr) {
    engine::Log::Error("Tab control '" + GetGameObject().Name() + "' has no tab container to show or hide.");
    return;
  }
  container->SetActive(visible);
}

// Only stores the entry. Unlike Build, it adds no listener and does not put the toggle into the
// group, so the caller must connect presses.
void TabControl::AddEntry(const TabControlEntry& entry) { entries_.push_back(entry); }

// Hides the tab and panel without destroying them. Later entries move down, so of three entries
// the old index 2 becomes 1.
void TabControl::RemoveEntry(int index) {
  if (!IsEntryIndex(index, "remove")) return;
  Hide(entries_[static_cast<size_t>(index)]);
  entries_.erase(entries_.begin() + index);
}

void TabControl::DisableEntry(int index) {
  if (!IsEntryIndex(index, "disable")) return;
  Hide(entries_[static_cast<size_t>(index)]);
  // Copied before the erase, which would otherwise destroy the entry being kept.
  disabledEntries_.push_back(entries_[static_cast<size_t>(index)]);
  entries_.erase(entries_.begin() + index);
}

// The entry returns at the end, not at its old place: disabling A in A, B, C and enabling it again
// gives B, C, A.
void TabControl::EnableEntry(const TabControlEntry& entry) {
  if (const auto found = std::find(disabledEntries_.begin(), disabledEntries_.end(), entry);
      found != disabledEntries_.end())
    disabledEntries_.erase(found);
  if (engine::GameObject* panel = entry.Panel.Get()) panel->SetActive(true);
  if (engine::ui::Toggle* tab = entry.Tab.Get()) tab->GetGameObject().SetActive(true);
  entries_.push_back(entry);
}

void TabControl::EnableAllEntries() {
  // Loops over a copy because EnableEntry erases from disabledEntries_, which would invalidate the
  // loop's iterators.
  const std::vector<TabControlEntry> disabled = disabledEntries_;
  for (const TabControlEntry& entry : disabled) EnableEntry(entry);
}

// Removes all listeners, including the one the toggle group attached in AddToggle.
void TabControl::RemoveButtonListener(const TabControlEntry& entry) {
  if (engine::ui::Toggle* tab = entry.Tab.Get()) tab->OnValueChanged().RemoveAllListeners();
}

void TabControl::Clear() {
  toggleGroup_ = GetGameObject().GetComponentInChildren<QelToggleGroup>(true);
  // Old slots left in the list would push up the indexes of the next build: after 3 old tabs, the
  // first new toggle would report 3.
  if (QelToggleGroup* group = toggleGroup_.Get()) group->ToggleList.clear();
  for (const engine::Ref<engine::GameObject>& separator : separators_) engine::Object::Destroy(separator.Get());
  // Destroys the tab's whole object, not just its TabItem component.
  for (const engine::Ref<TabItem>& item : tabItems_)
    if (TabItem* live = item.Get()) engine::Object::Destroy(&live->GetGameObject());
  for (const TabControlEntry& entry : entries_) {
    RemoveButtonListener(entry);
    engine::Object::Destroy(entry.Panel.Get());
  }
  tabItems_.clear();
  separators_.clear();
  entries_.clear();
}

bool TabControl::IsEntryIndex(int index, const char* what) const {
  if (index >= 0 && index < EntryCount()) return true;
  std::string message = "Tab control '" + GetGameObject().Name() + "' cannot " + what + " tab ";
  message += std::to_string(index);
  message += "; it has ";
  message += std::to_string(entries_.size());
  message += ".";
  engine::Log::Error(message);
  return false;
}

// Deactivates the tab's object as well as the panel, whereas CloseAll keeps the tabs in view.
void TabControl::Hide(const TabControlEntry& entry) {
  if (engine::GameObject* panel = entry.Panel.Get()) panel->SetActive(false);
  if (engine::ui::Toggle* tab = entry.Tab.Get()) tab->GetGameObject().SetActive(false);
}

// Looks the item up through the toggle because positions in tabItems_ stop matching once entries
// are added, removed or disabled. Gives null when the entry has no live toggle or the toggle's own
// object carries no TabItem.
TabItem* TabControl::ItemOf(const TabControlEntry& entry) {
  const engine::ui::Toggle* tab = entry.Tab.Get();
  return tab != nullptr ? tab->GetGameObject().GetComponent<TabItem>() : nullptr;
}

}  // namespace Qelvane::QelTabControl
