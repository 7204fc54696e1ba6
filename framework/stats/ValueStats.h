#pragma once

#include <cstdint>
#include <string>

#include "engine/base/DateTime.h"
#include "framework/stats/BaseStat.h"

namespace Qelvane::Plugins::QelStats::Models {

/// A flag.
class BoolStat : public BaseStat {
 public:
  explicit BoolStat(bool current) : Current(current) {}
  const std::type_info& GetStatType() const override { return typeid(bool); }

  bool Current;

 protected:
  std::any GetBoxed() const override { return Current; }
  bool SetBoxed(const std::type_info& type, std::any value) override;
};

/// A 32-bit integer kept within [Min, Max] by every write; a constructed value is kept as given.
class IntStat : public BaseStat {
 public:
  IntStat(int32_t min, int32_t max, int32_t current) : Min(min), Max(max), Current(current) {}
  IntStat(int32_t min, int32_t max) : IntStat(min, max, min) {}
  const std::type_info& GetStatType() const override { return typeid(int32_t); }

  int32_t Min;
  int32_t Max;
  int32_t Current;

 protected:
  std::any GetBoxed() const override { return Current; }
  bool SetBoxed(const std::type_info& type, std::any value) override;
};

/// A 32-bit float kept within [Min, Max] by every write; any real difference counts as a change.
class FloatStat : public BaseStat {
 public:
  FloatStat(float min, float max, float current) : Min(min), Max(max), Current(current) {}
  FloatStat(float min, float max) : FloatStat(min, max, min) {}
  const std::type_info& GetStatType() const override { return typeid(float); }

  float Min;
  float Max;
  float Current;

 protected:
  std::any GetBoxed() const override { return Current; }
  bool SetBoxed(const std::type_info& type, std::any value) override;
};

/// A 64-bit integer kept within [Min, Max] by every write.
class LongStat : public BaseStat {
 public:
  LongStat(int64_t min, int64_t max, int64_t current) : Min(min), Max(max), Current(current) {}
  const std::type_info& GetStatType() const override { return typeid(int64_t); }

  int64_t Min;
  int64_t Max;
  int64_t Current;

 protected:
  std::any GetBoxed() const override { return Current; }
  bool SetBoxed(const std::type_info& type, std::any value) override;
};

/// A date kept as ticks of 100 ns since 0001-01-01; the kind of a written date is not kept, so a date
/// reads back with unspecified kind.
class DateStat : public BaseStat {
 public:
  DateStat() : DateStat(0) {}
  explicit DateStat(int64_t current) : Min(0), Max(engine::DateTime::MaxTicks), Current(current) {}
  const std::type_info& GetStatType() const override { return typeid(engine::DateTime); }

  int64_t Min;
  int64_t Max;
  int64_t Current;

 protected:
  std::any GetBoxed() const override { return engine::DateTime(Current); }
  bool SetBoxed(const std::type_info& type, std::any value) override;
};

/// A text.
class StringStat : public BaseStat {
 public:
  explicit StringStat(std::string current) : Current(std::move(current)) {}
  const std::type_info& GetStatType() const override { return typeid(std::string); }
  /// Rebuilds the stat from stored text; false when the text was refused. A plain text stat has nothing
  /// to rebuild.
  virtual bool Reconstruct(const std::string& value) {
    (void)value;
    return true;
  }

  std::string Current;

 protected:
  std::any GetBoxed() const override { return Current; }
  bool SetBoxed(const std::type_info& type, std::any value) override;
};

}  // namespace Qelvane::Plugins::QelStats::Models
