#pragma once

namespace Qelvane::Plugins::Utility::Serialization {

/// The untyped base of every record mapper, so one registry can hand out mappers of any pair of types.
class ObjectMapperBase {
 public:
  ObjectMapperBase() = default;
  virtual ~ObjectMapperBase() = default;
};

/// Turns a TSource into a TTarget. A polymorphic target travels as a shared pointer (TTarget is then
/// std::shared_ptr<Base>, null when nothing maps).
template <typename TSource, typename TTarget>
class ObjectMapper : public ObjectMapperBase {
 public:
  /// The target made from source; source is only read.
  virtual TTarget Map(const TSource& source) const = 0;
};

}  // namespace Qelvane::Plugins::Utility::Serialization
