#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/widgets/TabControlEntry.h"

namespace engine {
class Template;
}
namespace Qelvane::Utility {
class QelToggleGroup;
}

namespace Qelvane::QelTabControl {

class TabItem;

/// A tab bar with one content panel per tab, built from templates: exactly one tab is selected, its panel
/// shown and its look active; the others are hidden and passive. The tabs join the toggle group found
/// among the control's children, so turning a tab's toggle on selects it.
class TabControl : public engine::Component {
 public:
  /// Raised whenever a tab of any tab control becomes the selected one.
  static engine::EventView<> TabChanged();

  /// Where the panels are made.
  engine::Ref<engine::GameObject> PanelContainer;
  /// Where the tabs (and separators) are made; its active flag is the tabs' visibility.
  engine::Ref<engine::GameObject> TabContainer;
  /// Template of a tab, with a TabItem and a Toggle on its root; must outlive the control.
  const engine::Template* TabTemplate = nullptr;
  /// Template of the separator made between neighbouring tabs; none by default. Must outlive the control.
  const engine::Template* SeparatorTemplate = nullptr;
  /// The tab Initialize selects; -1 for the first.
  int InitialTabIndex = -1;

  /// The index of the tab selected last.
  int LastTabIndex() const { return lastTabIndex_; }

  /// Makes count tabs and panels (panel i from panelTemplate, whose root carries a T), selects the initial
  /// tab's entry at once (without turning its toggle on) and returns the panels' T components in tab order
  /// (null where a panel has none, logged). A count of 0 makes nothing.
  template <class T>
  std::vector<engine::Ref<T>> Initialize(int count, const engine::Template& panelTemplate);

  /// Selects the tab at index (0 when past the last) one physics step of real time later, entry and toggle.
  void SelectTab(int index);
  /// Shows the entry's panel and gives its tab the active look; every other entry is hidden and passive.
  void SelectTab(const TabControlEntry& entry);
  /// The index of the first entry whose toggle is on; 0 when none is.
  int GetActiveTab() const;
  /// Hides every panel and gives every tab the passive look.
  void CloseAll();

  int EntryCount() const { return static_cast<int>(entries_.size()); }
  /// Whether the tab bar is shown.
  bool TabsVisibility() const;
  void SetTabsVisibility(bool visible);

  /// Appends an entry.
  void AddEntry(const TabControlEntry& entry);
  /// Hides the entry's panel and tab and drops the entry.
  void RemoveEntry(int index);
  /// Hides the entry's panel and tab and keeps it aside until it is enabled again.
  void DisableEntry(int index);
  /// Takes the entry out of the disabled ones, shows its panel and tab and appends it to the entries.
  void EnableEntry(const TabControlEntry& entry);
  /// Enables every disabled entry, first to last.
  void EnableAllEntries();
  /// Removes every run-time listener from the entry's tab toggle.
  void RemoveButtonListener(const TabControlEntry& entry);

  const std::vector<TabControlEntry>& GetTabControlEntries() const { return entries_; }
  /// The tab items made by Initialize, in tab order.
  const std::vector<engine::Ref<TabItem>>& GetTabItems() const { return tabItems_; }

  /// Empties the toggle group's list and destroys every tab, separator and panel made (at the end of the
  /// frame); the lists start empty again.
  void Clear();

 private:
  /// Makes the tabs, panels and separators and selects the initial tab; returns the panels' objects.
  std::vector<engine::GameObject*> Build(int count, const engine::Template& panelTemplate);
  /// Whether index names an entry; logs otherwise.
  bool IsEntryIndex(int index, const char* what) const;
  void Hide(const TabControlEntry& entry);
  static TabItem* ItemOf(const TabControlEntry& entry);
  static void LogMissingPanelComponent(const engine::GameObject& panel);

  int lastTabIndex_ = 0;
  engine::Ref<Utility::QelToggleGroup> toggleGroup_;
  std::vector<TabControlEntry> entries_;
  std::vector<TabControlEntry> disabledEntries_;
  std::vector<engine::Ref<TabItem>> tabItems_;
  std::vector<engine::Ref<engine::GameObject>> separators_;
};

template <class T>
std::vector<engine::Ref<T>> TabControl::Initialize(int count, const engine::Template& panelTemplate) {
  std::vector<engine::Ref<T>> panels;
  for (engine::GameObject* object : Build(count, panelTemplate)) {
    T* panel = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (object != nullptr && panel == nullptr) LogMissingPanelComponent(*object);
    panels.emplace_back(panel);
  }
  return panels;
}

}  // namespace Qelvane::QelTabControl
