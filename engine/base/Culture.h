#pragma once

#include <string>
#include <string_view>

namespace engine {

/// How a language writes numbers: the decimal and digit-group separators (UTF-8 text).
class Culture {
 public:
  /// The invariant culture: name "", "." decimals, "," groups.
  static const Culture& Invariant();
  /// A culture from a name like "de-DE", "de_DE" or "fr". Unknown languages get en-US separators (logged) but
  /// keep their name.
  static Culture FromName(std::string_view name);
  /// The device culture: read once from the environment (see FromEnvironment), or whatever SetDevice last set.
  static Culture Device();
  /// Replaces the device culture for the rest of the process (tests, a player's language choice).
  static void SetDevice(Culture culture);
  /// Reads LC_ALL, then LC_NUMERIC, then LANG: "de_DE.UTF-8" gives "de-DE"; "C", "POSIX" or nothing gives en-US.
  static Culture FromEnvironment();

  /// BCP 47 style name ("en-US"); "" for the invariant culture.
  const std::string& Name() const { return name_; }
  /// Between the integer and fraction digits: "." or ",".
  const std::string& DecimalSeparator() const { return decimalSeparator_; }
  /// Between groups of three integer digits: ",", "." or U+00A0 no-break space.
  const std::string& GroupSeparator() const { return groupSeparator_; }

 private:
  Culture(std::string name, std::string decimalSeparator, std::string groupSeparator);

  std::string name_;
  std::string decimalSeparator_;
  std::string groupSeparator_;
};

}  // namespace engine
