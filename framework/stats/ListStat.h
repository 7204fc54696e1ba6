#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/Record.h"
#include "framework/stats/ValueStats.h"
#include "framework/utility/ObservableList.h"

namespace Qelvane::Plugins::QelStats::Models {

/// A list kept as the live ObservableList<T> together with its JSON text in Current, the compact object
/// {"_list":[...]} the save holds. Every change of the live list marks the stat dirty and rewrites Current.
template <class T>
class ListStat : public StringStat {
 public:
  using List = Utility::ObservableList<T>;

  /// The schema's default text: empty for an empty list, a bare JSON array, or the full {"_list":...} form.
  explicit ListStat(const std::string& current) : StringStat(current), list_(std::make_unique<List>()) {
    if (!current.empty()) {
      const std::string text = current.find("_list") == std::string::npos ? "{ \"_list\": " + current + " }" : current;
      if (auto read = ReadList(text)) {
        for (const T& item : read->Items()) list_->Add(item);
      } else {
        engine::Log::Error("A list stat's default text does not read as a list; it starts empty: " +
                           engine::Log::Excerpt(current));
      }
    }
    Current = WriteList(*list_);
    Observe();
  }

  const std::type_info& GetStatType() const override { return typeid(List); }

  /// Passes only for the exact list type, so a list is never read as a list of something else.
  void ValidateType(const std::type_info& type) const override {
    if (type != typeid(List)) throw InvalidCastError();
  }

  /// Replaces the list by the one stored as value. Text that does not read is refused with an error
  /// line and the stat keeps what it had. Listeners on the old list object are not carried over.
  bool Reconstruct(const std::string& value) override {
    auto read = ReadList(value);
    if (!read) {
      engine::Log::Error("A stored list does not read as a list; keeping its default for this run: " +
                         engine::Log::Excerpt(value));
      return false;
    }
    Current = value;
    // The old list stays alive: anyone still holding it keeps a valid object, just no longer the stat's.
    retired_.push_back(std::move(list_));
    list_ = std::make_unique<List>(*read);
    Observe();
    return true;
  }

  /// The JSON text of a list as the save holds it.
  static std::string WriteList(const List& list) { return engine::json::Dump(ToJsonValue(list)); }

  /// Reads a list from {"_list":[...]} text; nullopt when the text is not JSON or not an object.
  static std::unique_ptr<List> ReadList(const std::string& text) {
    engine::json::ParseResult parsed = engine::json::Parse(text);
    if (!parsed || !parsed.value->IsObject()) return nullptr;
    auto list = std::make_unique<List>();
    if (!FromJsonValue(*parsed.value, *list)) return nullptr;
    return list;
  }

 protected:
  void* LiveList() override { return list_.get(); }

  /// Only text can be written; it must read as a list, or the stat keeps its value.
  bool SetBoxed(const std::type_info& type, std::any value) override {
    if (type != typeid(std::string)) throw InvalidCastError();
    std::string text = std::any_cast<std::string>(std::move(value));
    if (text == Current) return false;
    auto read = ReadList(text);
    if (!read) {
      engine::Log::Error("A list stat was given text that does not read as a list; it keeps its value: " +
                         engine::Log::Excerpt(text));
      return false;
    }
    Current = text;
    list_->Clear();
    for (const T& item : read->Items()) list_->Add(item);
    SetIsDirty(true);
    return true;
  }

 private:
  void Observe() {
    listToken_ = list_->Changed().Subscribe([this] { ObservableListOnChanged(); });
  }

  void ObservableListOnChanged() {
    SetIsDirty(true);
    Current = WriteList(*list_);
  }

  std::unique_ptr<List> list_;
  std::vector<std::unique_ptr<List>> retired_;
  engine::Subscription listToken_;
};

}  // namespace Qelvane::Plugins::QelStats::Models
