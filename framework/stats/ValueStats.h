#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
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

/// A number kept within [Min, Max] by every write; a value given to the constructor is kept as it is
/// until the next write.
template <class T>
class BoundedStat : public BaseStat {
 public:
  BoundedStat(T min, T max, T current) : Min(min), Max(max), Current(current) {}
  const std::type_info& GetStatType() const override { return typeid(T); }

  T Min;
  T Max;
  T Current;

 protected:
  std::any GetBoxed() const override { return Current; }
  bool SetBoxed(const std::type_info& type, std::any value) override {
    if (type != GetStatType()) throw InvalidCastError();
    const T written = std::any_cast<T>(value);
    const T clamped = written < Min ? Min : (written > Max ? Max : written);
    if (!Differs(clamped, Current)) return false;
    Current = clamped;
    SetIsDirty(true);
    return true;
  }

 private:
  static bool Differs(T a, T b) {
    // For floats the smallest positive float is the threshold: any real difference is a change.
    if constexpr (std::is_floating_point_v<T>) return std::fabs(a - b) >= std::numeric_limits<T>::denorm_min();
    return a != b;
  }
};

/// A 32-bit integer within bounds.
class IntStat : public BoundedStat<int32_t> {
 public:
  IntStat(int32_t min, int32_t max, int32_t current) : BoundedStat(min, max, current) {}
  IntStat(int32_t min, int32_t max) : BoundedStat(min, max, min) {}
};

/// A 32-bit float within bounds.
class FloatStat : public BoundedStat<float> {
 public:
  FloatStat(float min, float max, float current) : BoundedStat(min, max, current) {}
  FloatStat(float min, float max) : BoundedStat(min, max, min) {}
};

/// A 64-bit integer within bounds.
class LongStat : public BoundedStat<int64_t> {
 public:
  LongStat(int64_t min, int64_t max, int64_t current) : BoundedStat(min, max, current) {}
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
