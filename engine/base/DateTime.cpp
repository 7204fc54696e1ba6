/*
 * Converts between one tick count and calendar parts, time zones, packed and epoch-based numbers,
 * and text. Calendar work goes through DayNumber and its inverse CivilFromDayNumber, while the
 * time of day is plain division, which rounds down because the constructors keep ticks_ in
 * 0..MaxTicks. Zone conversions ask the C library for an offset and add or subtract it, clamping
 * or wrapping where the result leaves the valid range. Formatting walks a pattern run by run, and
 * parsing tries two fixed layouts in turn. Arithmetic and conversions return a new DateTime and
 * leave the source unchanged.
 */
#include "engine/base/DateTime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/base/Log.h"

namespace engine {
namespace {

// 1970-01-01 00:00, which is 719,162 days of 864,000,000,000 ticks after 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;
constexpr int64_t kFileTimeEpochTicks = 504911232000000000;  // 1601-01-01 00:00.
constexpr int64_t kSecondsPerDay = 86400;
// With the next constant, the Unix seconds that years 1..9999 cover: -62135596800 to 253402300799.
// The FromUnixTime methods test against them before multiplying, so the product cannot overflow.
constexpr int64_t kMinUnixSeconds = -kUnixEpochTicks / TimeSpan::TicksPerSecond;
constexpr int64_t kMaxUnixSeconds = (DateTime::MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;

// The packed binary form: kind in bits 62-63, ticks below.
constexpr uint64_t kKindUtcBit = 0x4000000000000000;
constexpr uint64_t kKindLocalBit = 0x8000000000000000;
// MaxTicks is below 2^62, so a valid tick count leaves both kind bits clear and can simply be
// OR-ed with them.
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFF;
// One more than the mask. ToBinary adds it to negative UTC ticks and FromBinary subtracts it
// again.
constexpr int64_t kTicksCeiling = 0x4000000000000000;

// The quotes make FormatPattern copy the separators as text. TryParseGeneral reads this layout and
// TryParseRoundTrip reads the next one, so a pattern and its parser have to change together.
constexpr std::string_view kGeneralPattern = "MM'/'dd'/'yyyy HH':'mm':'ss";
constexpr std::string_view kRoundTripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
constexpr std::string_view kUniversalFullPattern = "dddd', 'dd' 'MMMM' 'yyyy' 'HH':'mm':'ss";
constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
// Indexed by DayOfWeek, so Sunday has to stay first.
constexpr std::string_view kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct CivilDate {
  int year;
  int month;
  int day;
};

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must already be 1..12, because it indexes kDays directly.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 0001-01-01, counting from a year that starts in March so the leap day falls last.
int64_t DayNumber(int year, int month, int day) {
  // January and February count as the last months of the previous year. For 0001-01-01, y is 0 and
  // dayOfYear is 306, so the final -306 gives day 0.
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = y / 400;
  const int64_t yearOfEra = y - era * 400;
  // With months numbered from March = 0, (153 * m + 2) / 5 is the number of days before month m:
  // 0, 31, 61, 92 and so on.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 306;
}

CivilDate CivilFromDayNumber(int64_t dayNumber) {
  const int64_t shifted = dayNumber + 306;  // Days since 0000-03-01.
  const int64_t era = shifted / 146097;
  const int64_t dayOfEra = shifted - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year. The last term covers the final
  // day of a 400-year era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give
  // 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

bool TryMakeTicks(int year, int month, int day, int hour, int minute, int second, int millisecond, int64_t& ticks) {
  // The month test comes before DaysInMonth, and || stops at the first failure, so an invalid
  // month does not reach the table. ticks is written only on success.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
    return false;
  }
  ticks = DayNumber(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
          millisecond * TimeSpan::TicksPerMillisecond;
  return true;
}

// Division in C++ truncates toward zero, which would put times before 1970 in the wrong second: -1
// tick must give second -1, not 0. Expects a positive divisor.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

int64_t RoundedTicks(double value, int64_t ticksPerUnit) {
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // Written as a negated range so that NaN, which fails both comparisons, throws as well. The
  // upper bound is exclusive because 2^63 does not fit in int64_t.
  if (!(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0)) {
    throw std::out_of_range("DateTime: added amount is out of range");
  }
  return static_cast<int64_t>(ticks);
}

// A zone offset can push a time near either end of the calendar out of range; the zone conversions
// stop at the limit where the constructor would throw.
DateTime Clamped(int64_t ticks, DateTimeKind kind) {
  if (ticks < 0) return DateTime(0, kind);
  if (ticks > DateTime::MaxTicks) return DateTime(DateTime::MaxTicks, kind);
  return DateTime(ticks, kind);
}

struct ZoneState {
  int64_t offsetSeconds = 0;
  bool daylight = false;
};

ZoneState ZoneAt(int64_t unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm parts{};
  // A time the C library cannot break down is treated as offset 0 without daylight saving.
  if (localtime_r(&time, &parts) == nullptr) return {};
  return {parts.tm_gmtoff, parts.tm_isdst > 0};
}

// UTC offset, in ticks, that applies at a UTC instant.
int64_t OffsetAtUtc(int64_t utcTicks) {
  tzset();  // localtime_r does not re-read TZ by itself.
  const int64_t unixSeconds = FloorDiv(utcTicks - kUnixEpochTicks, TimeSpan::TicksPerSecond);
  return ZoneAt(unixSeconds).offsetSeconds * TimeSpan::TicksPerSecond;
}

// UTC offset, in ticks, of a local wall time. A wall time that is skipped (spring forward) or repeated
// (fall back) is read as standard time, as .NET does.
int64_t OffsetAtLocal(int64_t localTicks) {
  tzset();
  const int64_t wall = FloorDiv(localTicks - kUnixEpochTicks, TimeSpan::TicksPerSecond);
  // Offsets never exceed a day, so the rules a day either side bracket any transition near this wall time.
  const ZoneState before = ZoneAt(wall - kSecondsPerDay);
  const ZoneState after = ZoneAt(wall + kSecondsPerDay);
  // An offset fits when it is the one in force at the UTC instant it implies for this wall time.
  const auto fits = [wall](const ZoneState& zone) {
    return ZoneAt(wall - zone.offsetSeconds).offsetSeconds == zone.offsetSeconds;
  };
  const bool beforeFits = fits(before);
  // Equal offsets count as one candidate, so an ordinary day is settled by beforeFits alone.
  const bool afterFits = after.offsetSeconds != before.offsetSeconds && fits(after);
  const ZoneState* chosen = &before;
  // A single fit wins. In New York, 01:30 on the autumn change fits both -4 h and -5 h, and 02:30
  // on the spring change fits neither. Both ties end at -5 h: in autumn the branch below moves to
  // after, in spring before is already standard time.
  if (beforeFits != afterFits) {
    chosen = beforeFits ? &before : &after;
  } else if (before.daylight && !after.daylight) {
    chosen = &after;
  }
  return chosen->offsetSeconds * TimeSpan::TicksPerSecond;
}

void AppendNumber(std::string& out, int64_t value, int minDigits) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Pads with zeros up to minDigits but does not cut: 7 with two digits is "07", 2026 with three
  // is "2026".
  for (auto length = result.ptr - buffer; length < minDigits; ++length) out += '0';
  out.append(buffer, result.ptr);
}

void AppendOffset(std::string& out, int64_t offsetTicks) {
  out += offsetTicks < 0 ? '-' : '+';
  // Works on the absolute value so that the sign is printed once. An offset of 19800 s is 330
  // minutes and prints "+05:30"; seconds beyond a whole minute are dropped.
  const int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
  AppendNumber(out, minutes / 60, 2);
  out += ':';
  AppendNumber(out, minutes % 60, 2);
}

void WarnUnsupported(std::string_view format, std::string_view piece) {
  Log::Warning("DateTime format \"" + std::string(format) + "\": \"" + std::string(piece) +
               "\" is not supported; copied as text");
}

std::string FormatPattern(const DateTime& time, std::string_view format) {
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == ch) ++run;
    const int count = static_cast<int>(run);
    // Hours, minutes, seconds and days print two digits at most from a longer run or a pair,
    // except that long day runs print the weekday name.
    const int twoAtMost = count < 2 ? count : 2;
    switch (ch) {
      case 'y':
        // For 2005, "y" gives "5", "yy" gives "05" and "yyy" gives "2005".
        if (count <= 2) {
          AppendNumber(out, time.Year() % 100, count);
        } else {
          AppendNumber(out, time.Year(), count);
        }
        break;
      case 'M':
      case 'd':
        if (count >= 4) {
          out += ch == 'M' ? kMonthNames[time.Month() - 1] : kDayNames[time.DayOfWeek()];
        } else if (count > 2) {
          WarnUnsupported(format, format.substr(i, run));
          out.append(run, ch);
        } else {
          AppendNumber(out, ch == 'M' ? time.Month() : time.Day(), count);
        }
        break;
      case 'H':
        AppendNumber(out, time.Hour(), twoAtMost);
        break;
      case 'h':
        // Hours 0 and 12 both print as 12, and 13 prints as 1.
        AppendNumber(out, time.Hour() % 12 == 0 ? 12 : time.Hour() % 12, twoAtMost);
        break;
      case 'm':
        AppendNumber(out, time.Minute(), twoAtMost);
        break;
      case 's':
        AppendNumber(out, time.Second(), twoAtMost);
        break;
      case 'f':
        if (count > 7) {
          WarnUnsupported(format, format.substr(i, run));
          out.append(run, ch);
        } else {
          int64_t fraction = time.Ticks() % TimeSpan::TicksPerSecond;
          // Drops digits without rounding: a fraction of 1234567 ticks under "fff" is divided by
          // 10 four times and prints "123".
          for (int digit = count; digit < 7; ++digit) fraction /= 10;
          AppendNumber(out, fraction, count);
        }
        break;
      case 't':
        out += time.Hour() < 12 ? (count == 1 ? "A" : "AM") : (count == 1 ? "P" : "PM");
        break;
      case 'K':
        // An Unspecified time prints nothing here, so its round-trip text has no zone and parses
        // back as Unspecified.
        if (time.Kind() == DateTimeKind::Utc) {
          out += 'Z';
        } else if (time.Kind() == DateTimeKind::Local) {
          AppendOffset(out, OffsetAtLocal(time.Ticks()));
        }
        // Consumes one K at a time, so a repeated K prints the zone again.
        run = 1;
        break;
      case 'F':
      case 'g':
      case 'z':
        WarnUnsupported(format, format.substr(i, run));
        out.append(run, ch);
        break;
      case '\'':
      case '"': {
        // Starts right after the opening quote and ignores the counted run, so an empty pair of
        // quotes prints nothing.
        size_t end = i + 1;
        while (end < format.size() && format[end] != ch) {
          // A backslash inside quotes makes the next character literal, even when it is the
          // closing quote.
          if (format[end] == '\\' && end + 1 < format.size()) ++end;
          out += format[end++];
        }
        if (end >= format.size()) {
          Log::Warning("DateTime format \"" + std::string(format) + "\": quote is never closed");
        }
        // Skips both quotes as well as the text. With no closing quote this steps one past the
        // end, which just ends the outer loop.
        run = end + 1 - i;
        break;
      }
      case '\\':
        if (i + 1 < format.size()) {
          out += format[i + 1];
          run = 2;
        } else {
          out += ch;
          run = 1;
        }
        break;
      case '%':
        run = 1;  // Marks the next character as a lone specifier; nothing to print.
        break;
      // Separators such as '/' and ':' end up here and are copied as they are, whatever the device
      // culture.
      default:
        out += ch;
        run = 1;
        break;
    }
    i += run;
  }
  return out;
}

// Reads a text from left to right for the parsers. Take and TakeAny leave the position alone when
// they fail, so optional parts can be tried; Digits may have moved on before failing, so its
// callers give up the parse. It holds a view, so the text must outlive it.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }

  bool Take(char expected) {
    if (AtEnd() || text_[position_] != expected) return false;
    ++position_;
    return true;
  }

  bool TakeAny(std::string_view choices, char& taken) {
    if (AtEnd() || choices.find(text_[position_]) == std::string_view::npos) return false;
    taken = text_[position_++];
    return true;
  }

  // Reads minDigits..maxDigits decimal digits; digitsRead says how many came.
  bool Digits(int minDigits, int maxDigits, int& value, int* digitsRead = nullptr) {
    // There is no overflow check: callers ask for at most 7 digits, which fit in an int.
    int count = 0;
    value = 0;
    while (count < maxDigits && !AtEnd() && text_[position_] >= '0' && text_[position_] <= '9') {
      value = value * 10 + (text_[position_++] - '0');
      ++count;
    }
    if (digitsRead != nullptr) *digitsRead = count;
    return count >= minDigits;
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

// Covers space and the characters from tab to carriage return, independent of the C locale.
bool IsBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Writes result only on success, so TryParse can go on to the next layout with its default still
// in place.
bool TryParseRoundTrip(std::string_view text, DateTime& result) {
  TextCursor cursor(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!cursor.Digits(4, 4, year) || !cursor.Take('-') || !cursor.Digits(2, 2, month) || !cursor.Take('-') ||
      !cursor.Digits(2, 2, day) || !cursor.Take('T') || !cursor.Digits(2, 2, hour) || !cursor.Take(':') ||
      !cursor.Digits(2, 2, minute) || !cursor.Take(':') || !cursor.Digits(2, 2, second)) {
    return false;
  }
  int64_t ticks = 0;
  if (!TryMakeTicks(year, month, day, hour, minute, second, 0, ticks)) return false;
  if (cursor.Take('.')) {
    int fraction = 0;
    int digits = 0;
    if (!cursor.Digits(1, 7, fraction, &digits)) return false;
    // Scales to 100 ns ticks: ".5" is read as 5 with one digit and becomes 5000000. An eighth
    // digit is left unread and fails the AtEnd test below.
    for (; digits < 7; ++digits) fraction *= 10;
    ticks += fraction;
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  char sign = 0;
  if (cursor.Take('Z')) {
    kind = DateTimeKind::Utc;
  } else if (cursor.TakeAny("+-", sign)) {
    int offsetHours = 0, offsetMinutes = 0;
    if (!cursor.Digits(2, 2, offsetHours) || !cursor.Take(':') || !cursor.Digits(2, 2, offsetMinutes) ||
        offsetHours > 14 || offsetMinutes > 59) {
      return false;
    }
    const int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
    // A positive offset means the written clock is ahead of UTC: 15:17:59+02:00 becomes 13:17:59
    // UTC.
    ticks -= sign == '+' ? offset : -offset;
    kind = DateTimeKind::Utc;
  }
  // Ticks are tested here because an offset can move a valid date out of range, as in
  // 0001-01-01T00:00:00+01:00, and the constructor would then throw.
  if (!cursor.AtEnd() || !DateTime::IsValidTicks(ticks)) return false;
  result = DateTime(ticks, kind);
  return true;
}

bool TryParseGeneral(std::string_view text, DateTime& result) {
  TextCursor cursor(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The month comes first. Month, day and hour may have one digit; minutes and seconds need two
  // and the year four.
  if (!cursor.Digits(1, 2, month) || !cursor.Take('/') || !cursor.Digits(1, 2, day) || !cursor.Take('/') ||
      !cursor.Digits(4, 4, year) || !cursor.Take(' ') || !cursor.Digits(1, 2, hour) || !cursor.Take(':') ||
      !cursor.Digits(2, 2, minute) || !cursor.Take(':') || !cursor.Digits(2, 2, second) || !cursor.AtEnd()) {
    return false;
  }
  int64_t ticks = 0;
  if (!TryMakeTicks(year, month, day, hour, minute, second, 0, ticks)) return false;
  result = DateTime(ticks);
  return true;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (!IsValidTicks(ticks)) throw std::out_of_range("DateTime: ticks " + std::to_string(ticks) + " out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  // Fills ticks_ directly; kind_ takes no part in the check.
  if (!TryMakeTicks(year, month, day, hour, minute, second, millisecond, ticks_)) {
    throw std::out_of_range("DateTime: invalid date or time part");
  }
}

DateTime DateTime::UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }

DateTime DateTime::UtcNowFromSystem() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // Casts the clock's own duration to units of a ten-millionth of a second, the size of one tick.
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
  return DateTime(kUnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

// Year, Month and Day each redo the whole calendar conversion, so code that needs several parts
// can call CivilFromDayNumber once, as AddMonths does.
int DateTime::Year() const { return CivilFromDayNumber(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDayNumber(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDayNumber(ticks_ / TimeSpan::TicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }

int DateTime::DayOfYear() const {
  const int64_t dayNumber = ticks_ / TimeSpan::TicksPerDay;
  // Counts from January 1 of the same year, plus one: February 1 is 31 days later and gives 32.
  return static_cast<int>(dayNumber - DayNumber(CivilFromDayNumber(dayNumber).year, 1, 1) + 1);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares against the room left on either side, since adding first could overflow int64_t for
  // large amounts.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) {
    throw std::out_of_range("DateTime: result is outside 0001-01-01..9999-12-31");
  }
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
  // 1.5 ms becomes 15000 ticks. Rounding happens once, on the tick count; AddTicks then checks the
  // range.
  return AddTicks(RoundedTicks(milliseconds, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(RoundedTicks(seconds, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double minutes) const {
  return AddTicks(RoundedTicks(minutes, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double hours) const { return AddTicks(RoundedTicks(hours, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double days) const { return AddTicks(RoundedTicks(days, TimeSpan::TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
  // Beyond ten thousand years every result is out of range; the bound also keeps the sums below from overflowing.
  if (months < -120000 || months > 120000) throw std::out_of_range("DateTime: months out of range");
  const CivilDate date = CivilFromDayNumber(ticks_ / TimeSpan::TicksPerDay);
  // Months counted from year 0. For 2024-01-31 plus one month this is 24289, which splits into
  // year 2024 and month 2, and the day is cut to 29.
  const int monthIndex = date.year * 12 + (date.month - 1) + months;
  const int year = monthIndex / 12;
  const int month = monthIndex % 12 + 1;
  // Has to come before DaysInMonth: a negative index would give a month below 1 and read outside
  // its table. An index under 12 means year 0 or earlier.
  if (monthIndex < 12 || year > 9999) throw std::out_of_range("DateTime: result is outside years 1..9999");
  const int day = date.day < DaysInMonth(year, month) ? date.day : DaysInMonth(year, month);
  return DateTime(DayNumber(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // The limit keeps years * 12 from overflowing and matches the 120000 months AddMonths accepts.
  if (years < -10000 || years > 10000) throw std::out_of_range("DateTime: years out of range");
  return AddMonths(years * 12);
}

DateTime DateTime::SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // Unspecified is taken as local here but as UTC in ToLocalTime, so the two calls do not undo
  // each other for such a value.
  return Clamped(ticks_ - OffsetAtLocal(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return Clamped(ticks_ + OffsetAtUtc(ticks_), DateTimeKind::Local);
}

int64_t DateTime::ToFileTimeUtc() const {
  // Calling ToUniversalTime for an Unspecified value would shift it by the local offset, so it is
  // called for Local alone.
  const int64_t utcTicks = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
  if (utcTicks < kFileTimeEpochTicks) throw std::out_of_range("DateTime: file times start at 1601-01-01");
  return utcTicks - kFileTimeEpochTicks;
}

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
  // Tested before the epoch is added, so the sum can neither overflow nor pass MaxTicks.
  if (fileTime < 0 || fileTime > MaxTicks - kFileTimeEpochTicks) {
    throw std::out_of_range("DateTime: file time " + std::to_string(fileTime) + " out of range");
  }
  return DateTime(fileTime + kFileTimeEpochTicks, DateTimeKind::Utc);
}

int64_t DateTime::ToBinary() const {
  switch (kind_) {
    case DateTimeKind::Utc:
      return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kKindUtcBit);
    case DateTimeKind::Local: {
      // Subtracts directly because ToUniversalTime would clamp. In a +01:00 zone, local 0001-01-01
      // 00:00 gives -36000000000 ticks, which must be kept for FromBinary to restore the time.
      int64_t utcTicks = ticks_ - OffsetAtLocal(ticks_);
      // A UTC instant just before year 1 is stored at the top of the tick range, where FromBinary expects it.
      if (utcTicks < 0) utcTicks += kTicksCeiling;
      return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | kKindLocalBit);
    }
    case DateTimeKind::Unspecified:
      break;
  }
  return ticks_;
}

DateTime DateTime::FromBinary(int64_t data) {
  const uint64_t bits = static_cast<uint64_t>(data);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if ((bits & kKindLocalBit) != 0) {
    // MaxTicks lies far below this last day of the 62-bit range, so a value up here is read as a
    // wrapped negative and unwrapped.
    if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
    // Only the instant used for the offset lookup is clamped. ticks may still lie slightly past
    // MaxTicks, as for a late 9999 time west of UTC, and comes back into range once the offset is
    // added.
    const int64_t offsetAt = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
    ticks += OffsetAtUtc(offsetAt);
    // .NET wraps a time just before year 1 into the first day rather than failing.
    if (ticks < 0) ticks += TimeSpan::TicksPerDay;
    if (!IsValidTicks(ticks)) throw std::out_of_range("DateTime: binary value out of range");
    return DateTime(ticks, DateTimeKind::Local);
  }
  if (ticks > MaxTicks) throw std::out_of_range("DateTime: binary value out of range");
  return DateTime(ticks, (bits & kKindUtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

int64_t DateTime::ToUnixTimeSeconds() const {
  // Divides before subtracting, because both operands are then non-negative and the result is
  // floored: half a second before 1970 gives 62135596799 - 62135596800 = -1.
  return ToUniversalTime().ticks_ / TimeSpan::TicksPerSecond - kUnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
  return ToUniversalTime().ticks_ / TimeSpan::TicksPerMillisecond - kUnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
  if (seconds < kMinUnixSeconds || seconds > kMaxUnixSeconds) {
    throw std::out_of_range("DateTime: Unix time " + std::to_string(seconds) + " s out of range");
  }
  return DateTime(kUnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
  // The extra 999 admits the milliseconds of the very last second, 9999-12-31 23:59:59.
  if (milliseconds < kMinUnixSeconds * 1000 || milliseconds > kMaxUnixSeconds * 1000 + 999) {
    throw std::out_of_range("DateTime: Unix time " + std::to_string(milliseconds) + " ms out of range");
  }
  return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::string DateTime::ToString() const { return FormatPattern(*this, kGeneralPattern); }

std::string DateTime::ToString(std::string_view format) const {
  if (format.empty() || format == "G") return FormatPattern(*this, kGeneralPattern);
  if (format == "o" || format == "O") return FormatPattern(*this, kRoundTripPattern);
  if (format == "U") return FormatPattern(ToUniversalTime(), kUniversalFullPattern);
  // A lone character is taken as a standard format name, so "d" logs a warning and prints the "G"
  // form; "%d" is two characters long and prints the day.
  if (format.size() == 1) {
    Log::Warning("DateTime format \"" + std::string(format) + "\" is not a supported standard format; using \"G\"");
    return FormatPattern(*this, kGeneralPattern);
  }
  return FormatPattern(*this, format);
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
  // Reset first, since neither parser touches result when it fails.
  result = DateTime();
  const std::string_view trimmed = Trimmed(text);
  // The order does not affect the outcome: one layout needs four digits and '-', the other one or
  // two digits and '/'.
  return TryParseRoundTrip(trimmed, result) || TryParseGeneral(trimmed, result);
}

}  // namespace engine
