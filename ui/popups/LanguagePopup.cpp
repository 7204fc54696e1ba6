/*
 * Builds one entry per flag picture and keeps the ticked entry in step with the chosen language.
 * PopulateLanguages fills three parallel lists, sprites_, backgrounds_ and checkmarks_, where one
 * index means the same entry in each. FindInitialLanguage and SelectLanguage look entries up by
 * the flag's name and leave the drawing to ShowEntry.
 */
#include "ui/popups/LanguagePopup.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"

namespace Game::Scripts::Views {
namespace {

// Positions of the children in the entry template; reordering the template's children means
// changing these.
constexpr size_t kButtonChild = 0;
constexpr size_t kTickChild = 1;

// Returns null for a missing child, so that an incomplete template is reported by the caller
// instead of read out of range.
engine::GameObject* Child(const engine::GameObject& entry, size_t index) {
  return index < entry.Children().size() ? entry.Children()[index] : nullptr;
}

}  // namespace

void LanguagePopup::OnCreate() { PopulateLanguages(); }

// The search needs the entries that OnCreate has built.
void LanguagePopup::OnStart() { FindInitialLanguage(); }

void LanguagePopup::PopulateLanguages() {
  if (LanguageButtonNewPrefab == nullptr) {
    engine::Log::Error("The language popup has no language button template, so it offers no language.");
    return;
  }
  for (const engine::ui::Sprite& flag : FlagPictures) {
    engine::GameObject* entry = LanguageButtonNewPrefab->Instantiate(LanguageContents.Get());
    auto* background = entry->GetComponent<engine::ui::Image>();
    engine::GameObject* buttonObject = Child(*entry, kButtonChild);
    engine::GameObject* tickObject = Child(*entry, kTickChild);
    auto* button = buttonObject != nullptr ? buttonObject->GetComponent<engine::ui::Button>() : nullptr;
    auto* flagImage = buttonObject != nullptr ? buttonObject->GetComponent<engine::ui::Image>() : nullptr;
    auto* tick = tickObject != nullptr ? tickObject->GetComponent<engine::ui::Image>() : nullptr;
    // All parts are checked before anything is stored. Storing some of them first would leave the
    // three lists with different lengths.
    if (background == nullptr || button == nullptr || flagImage == nullptr || tick == nullptr) {
      std::string message = "The language button template '";
      message += LanguageButtonNewPrefab->Name();
      message += "' lacks its background, button, flag or tick image; the language '";
      message += flag.name;
      message += "' is left out.";
      engine::Log::Error(message);
      engine::Object::Destroy(entry);
      continue;
    }
    sprites_.push_back(flag);
    backgrounds_.emplace_back(background);
    checkmarks_.emplace_back(tick);
    flagImage->SetSprite(flag);
    buttonObject->SetActive(true);
    // The flag is captured by value, so the listener does not depend on FlagPictures staying
    // unchanged.
    button->OnClick().AddListener([self = engine::Ref<LanguagePopup>(this), flag] {
      if (LanguagePopup* popup = self.Get()) popup->SelectLanguage(flag);
    });
  }
}

void LanguagePopup::FindInitialLanguage() {
  // Only matching entries are touched; the others keep the template's look, and a language without
  // a flag ticks nothing.
  const std::string& current = engine::Localization::Current().CurrentLanguageCode();
  for (size_t i = 0; i < sprites_.size(); ++i)
    if (sprites_[i].name == current) ShowEntry(i, true);
}

void LanguagePopup::SelectLanguage(const engine::ui::Sprite& flag) {
  engine::Localization::Current().SetCurrentLanguage(flag.name);
  for (size_t i = 0; i < sprites_.size(); ++i)
    if (sprites_[i].name == flag.name) ShowEntry(i, true);
  // Both passes compare names, so two flags with the same code stay ticked together.
  DeSelectOthers(flag);
  // Without a popup manager the language still changes, but the popup is not closed from here.
  if (auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup()) popups->Close(ContentType);
}

void LanguagePopup::DeSelectOthers(const engine::ui::Sprite& flag) {
  for (size_t i = 0; i < sprites_.size(); ++i)
    if (sprites_[i].name != flag.name) ShowEntry(i, false);
}

// The index must lie within the lists; the callers take it from a loop over sprites_, whose length
// the other two share.
void LanguagePopup::ShowEntry(size_t index, bool selected) {
  if (engine::ui::Image* background = backgrounds_[index].Get())
    background->SetSprite(selected ? SelectedSpriteBG : DefaultSpriteBG);
  if (engine::ui::Image* tick = checkmarks_[index].Get()) tick->SetEnabled(selected);
}

void LanguagePopup::OnOpened() {
  PopupView::OnOpened();
  // Needed on each opening, since Close turns the shadow off.
  if (engine::GameObject* shadow = CloseButtonShadowObject.Get()) shadow->SetActive(true);
}

void LanguagePopup::Close() {
  PopupView::Close();
  if (engine::GameObject* shadow = CloseButtonShadowObject.Get()) shadow->SetActive(false);
}

}  // namespace Game::Scripts::Views
