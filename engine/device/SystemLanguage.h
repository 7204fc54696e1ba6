#pragma once

#include <string>

namespace engine {

/// The device's interface language as its English name ("English", "German"), read from the locale settings of
/// the environment (LC_ALL, LC_MESSAGES, LANG, first set one wins); "Unknown" when unset or not a known language.
std::string SystemLanguageName();

}  // namespace engine
