/*
 * Turns the locale variables of the environment into an English language name. The first variable
 * that is set and not empty decides alone: its language code is cut out and looked up in a fixed
 * table, and a failed lookup does not move on to the next variable.
 */
#include "engine/device/SystemLanguage.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},  {"id", "Indonesian"},
    {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"},
    {"lv", "Latvian"},   {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

}  // namespace

std::string SystemLanguageName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string_view code(value);
    // "pt_BR.UTF-8" is cut to "pt". Without a separator the search gives npos and the whole value
    // stays, so "C" matches no entry and ends as "Unknown".
    code = code.substr(0, code.find_first_of("_.@-"));
    for (const auto& [known, name] : kLanguages)
      if (code == known) return std::string(name);
    return "Unknown";
  }
  return "Unknown";
}

}  // namespace engine
