#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Event.h"

namespace engine {

/// Named texts for one translation: "{[Name]}" in a term is replaced by the text under "Name".
using TextParameters = std::unordered_map<std::string, std::string>;

/// The game's texts in every language it has. Each language is one JSON file in a folder
/// ({"language": "English", "code": "en", "terms": {"Category/Name": "text", ...}}, and "rightToLeft": true for a
/// language written right to left); a file that cannot
/// be read is logged and left out, the others still load. The bring-up creates one; while it lives it is
/// the current one. Terms name parameters as "{[Name]}": the parameters given with a call win, then the
/// live GlobalTextParameters; a parameter nobody has stays as written.
class Localization {
 public:
  /// One language that was read.
  struct Language {
    std::string name;  ///< "English"
    std::string code;  ///< "en"
    bool rightToLeft = false;  ///< written right to left ("rightToLeft" in its file)
    std::unordered_map<std::string, std::string> terms;
  };

  /// Reads every *.json file in folder (in file name order) and becomes current. It starts in
  /// startLanguage (a name or code) when that was read, else in the first language read.
  explicit Localization(const std::filesystem::path& folder, std::string_view startLanguage = "en");
  ~Localization();
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  /// The current localization; without one, an empty one (logged once) in which every term is missing.
  static Localization& Current();

  /// The languages read, in file name order.
  const std::vector<Language>& Languages() const { return languages_; }
  /// Name of the current language ("English"); "" when no language was read.
  const std::string& CurrentLanguage() const;
  /// Code of the current language ("en"); "" when no language was read.
  const std::string& CurrentLanguageCode() const;
  /// Switches to the language with this name or code (either case). On a change, every live
  /// LocalizedText shows the new language, then LanguageChanged is raised. An unknown language is logged
  /// and the current one kept; returns whether the language is now the current one.
  bool SetCurrentLanguage(std::string_view nameOrCode);
  /// Whether the current language is written right to left.
  bool IsRightToLeft() const;
  /// In a right-to-left language, the text in the order a left-to-right renderer draws it to read right
  /// (RightToLeftText::ToVisualOrder); in any other language the text as it is.
  std::string ApplyRightToLeftFix(std::string_view text) const;
  /// Raised after the current language changed and the live texts were shown again.
  EventView<> LanguageChanged() { return languageChanged_.View(); }

  /// Writes the term's text in the current language, parameters filled in, to out and returns true;
  /// returns false and leaves out as it was when the language has no such term.
  bool Translate(std::string_view term, std::string& out, const TextParameters& parameters = {}) const;
  /// The term's text, or its name when missing (logged once per term and language), never "".
  std::string TranslateOrName(std::string_view term, const TextParameters& parameters = {});
  /// Replaces every "{[Name]}" in text: from parameters first, then from the live global parameters.
  static std::string ApplyParameters(std::string_view text, const TextParameters& parameters);

 private:
  struct Empty {};
  explicit Localization(Empty) {}

  void Load(const std::filesystem::path& file);
  const Language* FindLanguage(std::string_view nameOrCode) const;

  std::vector<Language> languages_;
  const Language* current_ = nullptr;
  std::unordered_set<std::string> reportedMissing_;
  Event<> languageChanged_;
};

}  // namespace engine
