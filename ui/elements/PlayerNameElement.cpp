/*
 * Moves the player's name between the saved data and an input field. On start the saved name is
 * cleaned, put in capitals and written to the field; at the end of editing the field's text is
 * cleaned, measured and either saved or replaced by the saved name. The placeholder follows the
 * saved name through a subscription to the "PlayerName" stat, held until OnDestroy.
 */
#include "ui/elements/PlayerNameElement.h"

#include "core/models/PlayerData.h"
#include "engine/base/TextCase.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/stats/StatMap.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Models::PlayerData;

// Covers the space and codes 9 to 13, tab to carriage return.
bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// Code points of UTF-8 text (continuation bytes are not counted).
int CharacterCount(std::string_view text) {
  // For example, "é" is the bytes 0xC3 0xA9: only the first is counted, giving 1.
  int count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::string PlayerNameElement::CleanName(std::string_view name) {
  std::string kept;
  kept.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // Tabs and line breaks are dropped here too, even inside the name: "A\tB" becomes "AB".
    if (c < 0x20 || c == 0x7F) continue;
    // U+0080..U+009F, the second block of control characters, is 0xC2 0x80..0x9F in UTF-8.
    if (c == 0xC2 && i + 1 < name.size()) {
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        // Skips the second byte as well; left in, it would be a stray continuation byte and
        // invalid UTF-8.
        ++i;
        continue;
      }
    }
    kept.push_back(static_cast<char>(c));
  }
  // Trimming follows the dropping, so a space behind a control character is caught too: "\x01 Bob"
  // becomes " Bob", then "Bob".
  size_t begin = 0;
  size_t end = kept.size();
  while (begin < end && IsSpace(static_cast<unsigned char>(kept[begin]))) ++begin;
  while (end > begin && IsSpace(static_cast<unsigned char>(kept[end - 1]))) --end;
  return kept.substr(begin, end - begin);
}

void PlayerNameElement::OnCreate() {
  if (engine::ui::InputField* field = PlayerName.Get()) field->SetCharacterLimit(kMaxLength);
}

void PlayerNameElement::OnStart() {
  GetPlayerName(PlayerData::PlayerName());
  ShowSavedNameAsPlaceholder();
  nameChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "PlayerName")
                     .Changed()
                     .Subscribe(GetHandle(), [this] { ShowSavedNameAsPlaceholder(); });
}

void PlayerNameElement::OnDestroy() { nameChanged_.Reset(); }

void PlayerNameElement::GetPlayerName(const std::string& name) {
  engine::ui::InputField* field = PlayerName.Get();
  if (field == nullptr) return;
  const std::string shown = engine::TextCase::ToUpper(CleanName(name));
  field->SetTextWithoutNotify(shown);  // the field shows it in its text as well
}

// Reads the text from the field and ignores the argument.
void PlayerNameElement::SavePlayerName(const std::string& name) {
  (void)name;
  engine::ui::InputField* field = PlayerName.Get();
  if (field == nullptr) return;
  const std::string cleaned = CleanName(field->GetText());
  // Measured after cleaning, so " A " counts as 1 and is turned down.
  if (CharacterCount(cleaned) < kMinLength) {
    field->SetTextWithoutNotify(PlayerData::PlayerName());
    return;
  }
  field->SetTextWithoutNotify(cleaned);
  PlayerData::SetPlayerName(cleaned);
}

void PlayerNameElement::ShowSavedNameAsPlaceholder() {
  if (engine::ui::Text* placeholder = PlaceholderText.Get()) placeholder->SetText(PlayerData::PlayerName());
}

}  // namespace Game::Scripts::Views::Elements
