/*
 * Loads language files into a list, picks one as current and turns term names into text with the
 * parameters filled in. The constructor does all the loading; afterwards the list stays unchanged,
 * because current_ points into it. Lookups go from the current language's term map through
 * ApplyParameters, which falls back on the live global parameters. Switching the language moves
 * current_, then refreshes the live texts, then raises the event.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <system_error>

#include "engine/base/FileAccess.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/LocalizedText.h"
#include "engine/localization/RightToLeftText.h"

namespace engine {
namespace {

// Not owned: the constructor sets it and the destructor clears it.
Localization* current = nullptr;

constexpr std::string_view kOpen = "{[";
constexpr std::string_view kClose = "]}";

// Only the letters A to Z are folded; other bytes, such as those of accented UTF-8 letters, must
// match exactly. The sizes are compared first because std::equal reads as many characters from b
// as a has.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

void ReportSkipped(const std::filesystem::path& file, std::string_view reason) {
  std::string message = "Localization: ";
  message += file.filename().string();
  message += ' ';
  message += reason;
  message += "; that language is left out.";
  Log::Error(message);
}

}  // namespace

Localization::Localization(const std::filesystem::path& folder, std::string_view startLanguage) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order. Sorting decides which language is the fallback and
  // which of two files with the same name or code is kept, so both are the same on each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) Load(file);
  if (languages_.empty()) {
    std::string message = "Localization: no language could be read from ";
    message += folder.string();
    message += "; every text shows its term's name.";
    Log::Error(message);
  } else {
    // The pointer is taken only now that loading is over: adding a language could reallocate the
    // vector and leave it dangling.
    current_ = FindLanguage(startLanguage);
    if (current_ == nullptr) current_ = &languages_.front();
  }
  if (current != nullptr) Log::Error("A second localization was created; the newest one is now current.");
  current = this;
}

Localization::~Localization() {
  // An older localization that is destroyed after a newer one took over must not clear the newer
  // one's registration.
  if (current == this) current = nullptr;
}

Localization& Localization::Current() {
  if (current != nullptr) return *current;
  // This constructor does not register the object as current, so a localization created later
  // takes over as usual.
  static Localization empty{Empty{}};
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Error("No localization is loaded; every text shows its term's name.");
  }
  return empty;
}

// Reads and checks one file. The language is built apart and appended at the very end, so a file
// rejected on the way leaves the list untouched. A faulty single term or \"rightToLeft\" costs
// only that entry, not the language.
void Localization::Load(const std::filesystem::path& file) {
  FileRead read = ReadFileText(file);
  if (!read) {
    ReportSkipped(file, read.error);
    return;
  }
  json::ParseResult parsed = json::Parse(*read.text);
  if (!parsed) {
    std::string reason = "is not valid JSON (";
    reason += parsed.error;
    reason += ')';
    ReportSkipped(file, reason);
    return;
  }
  const json::Value& root = *parsed.value;
  // Find gives null on a root that is not an object, so such a file is rejected below for its
  // missing name.
  const std::string* name = root.Find("language") != nullptr ? root.Find("language")->TryGetString() : nullptr;
  const std::string* code = root.Find("code") != nullptr ? root.Find("code")->TryGetString() : nullptr;
  const json::Value* terms = root.Find("terms");
  if (name == nullptr || name->empty()) return ReportSkipped(file, "has no \"language\" name");
  if (code == nullptr || code->empty()) return ReportSkipped(file, "has no language \"code\"");
  if (terms == nullptr || !terms->IsObject()) return ReportSkipped(file, "has no \"terms\" object");
  // Name and code are each checked against both the names and the codes already read, since a
  // lookup accepts either and would only reach the first match.
  if (FindLanguage(*name) != nullptr || FindLanguage(*code) != nullptr) {
    return ReportSkipped(file, "repeats a language name or code read before");
  }
  Language language{*name, *code, false, {}};
  if (const json::Value* rightToLeft = root.Find("rightToLeft")) {
    if (rightToLeft->IsBool()) {
      language.rightToLeft = rightToLeft->AsBool();
    } else {
      std::string message = "Localization: ";
      message += file.filename().string();
      message += ": \"rightToLeft\" is not true or false; the language is read left to right.";
      Log::Error(message);
    }
  }
  for (const auto& [term, value] : terms->AsObject().Members()) {
    if (const std::string* translation = value.TryGetString()) {
      language.terms.emplace(term, *translation);
      continue;
    }
    std::string message = "Localization: ";
    message += file.filename().string();
    message += ": the term \"";
    message += term;
    message += "\" is not text; it is left out.";
    Log::Error(message);
  }
  languages_.push_back(std::move(language));
}

const Localization::Language* Localization::FindLanguage(std::string_view nameOrCode) const {
  for (const Language& language : languages_)
    if (SameIgnoringCase(language.name, nameOrCode) || SameIgnoringCase(language.code, nameOrCode)) return &language;
  return nullptr;
}

const std::string& Localization::CurrentLanguage() const {
  static const std::string kNone;
  return current_ != nullptr ? current_->name : kNone;
}

bool Localization::IsRightToLeft() const { return current_ != nullptr && current_->rightToLeft; }

std::string Localization::ApplyRightToLeftFix(std::string_view text) const {
  if (!IsRightToLeft()) return std::string(text);
  return RightToLeftText::ToVisualOrder(text);
}

const std::string& Localization::CurrentLanguageCode() const {
  static const std::string kNone;
  return current_ != nullptr ? current_->code : kNone;
}

bool Localization::SetCurrentLanguage(std::string_view nameOrCode) {
  const Language* language = FindLanguage(nameOrCode);
  if (language == nullptr) {
    std::string message = "Localization: there is no language \"";
    message += nameOrCode;
    message += "\"; staying in ";
    message += current_ != nullptr ? current_->name : "no language";
    message += '.';
    Log::Error(message);
    return false;
  }
  // Choosing the language already in use succeeds without refreshing texts or raising the event.
  if (language == current_) return true;
  // This has to come before the refresh and the event, so that both meet the new language.
  current_ = language;
  LocalizedText::ApplyAll();
  languageChanged_.Raise();
  return true;
}

bool Localization::Translate(std::string_view term, std::string& out, const TextParameters& parameters) const {
  if (current_ == nullptr) return false;
  auto it = current_->terms.find(std::string(term));
  if (it == current_->terms.end()) return false;
  out = ApplyParameters(it->second, parameters);
  return true;
}

std::string Localization::TranslateOrName(std::string_view term, const TextParameters& parameters) {
  std::string text;
  if (Translate(term, text, parameters)) return text;
  // The language code is part of the key, as in \"en|Category/Name\", so a term missing in two
  // languages is logged once for each.
  std::string key = CurrentLanguageCode();
  key += '|';
  key += term;
  if (reportedMissing_.insert(key).second) {
    std::string message = "Localization: the term \"";
    message += term;
    message += "\" has no text in ";
    message += current_ != nullptr ? current_->name : "any language";
    message += "; showing its name.";
    Log::Error(message);
  }
  return std::string(term);
}

// Copies the text piece by piece and replaces each placeholder. In \"Hi {[Name]}!\" open is 3 and
// close is 9, so the name is the 4 characters from 5; the scan resumes at 11 and \"!\" is copied
// as the rest. Inserted text is not scanned again, so a placeholder inside a parameter's value
// stays as written.
std::string Localization::ApplyParameters(std::string_view text, const TextParameters& parameters) {
  std::string result;
  result.reserve(text.size());
  size_t position = 0;
  while (position < text.size()) {
    const size_t open = text.find(kOpen, position);
    const size_t close = open == std::string_view::npos ? open : text.find(kClose, open + kOpen.size());
    // Reached when no opening mark is left or the last one is never closed; the rest is then
    // copied unchanged after the loop.
    if (close == std::string_view::npos) break;
    result.append(text.substr(position, open - position));
    const std::string name(text.substr(open + kOpen.size(), close - open - kOpen.size()));
    auto own = parameters.find(name);
    const std::string* value = own != parameters.end() ? &own->second : GlobalTextParameters::FindLive(name);
    if (value != nullptr) {
      result += *value;
    } else {
      // An unknown name is put back with its marks, which keeps the gap visible in the shown text.
      result.append(text.substr(open, close + kClose.size() - open));
    }
    position = close + kClose.size();
  }
  result.append(text.substr(std::min(position, text.size())));
  return result;
}

}  // namespace engine
