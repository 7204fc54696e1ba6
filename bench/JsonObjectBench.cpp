#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/json/JsonText.h"
#include "engine/json/Value.h"

namespace {

// A backend reply of one flat object: "k0":0,"k1":1,... with the member count as the range.
std::string FlatObjectText(int members) {
  std::string text = "{";
  for (int i = 0; i < members; ++i) {
    if (i > 0) text += ',';
    text += "\"k";
    text += std::to_string(i);
    text += "\":";
    text += std::to_string(i);
  }
  text += '}';
  return text;
}

// Reads the object from its text: every member is appended under a name the object must not already hold.
void BM_ParseFlatObject(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const std::string text = FlatObjectText(members);
  for (auto _ : state) {
    engine::json::ParseResult parsed = engine::json::Parse(text);
    benchmark::DoNotOptimize(parsed);
    if (!parsed || parsed.value->AsObject().Size() != static_cast<size_t>(members)) state.SkipWithError("misread");
  }
  state.counters["members"] = members;
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseFlatObject)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Looks every member of a built object up by name once.
void BM_FindEveryMember(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const engine::json::Value object = *engine::json::Parse(FlatObjectText(members)).value;
  std::vector<std::string> names;
  for (int i = 0; i < members; ++i) names.push_back("k" + std::to_string(i));
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(object.Find(name));
  }
  state.counters["members"] = members;
}
BENCHMARK(BM_FindEveryMember)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
