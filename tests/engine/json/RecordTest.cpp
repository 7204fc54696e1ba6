/*
 * Checks the mapping between C++ records and JSON. A record lists its members in JsonFields, and
 * ToJson, FromJson, ToValue and FromValue work from that list; a type may supply its own
 * conversion functions instead. Reading is tolerant inside an object: a member that does not fit
 * keeps its default and logs a warning. Only broken text or a top level that is not an object
 * fails the whole read. The fixture's recorder lets each test check whether a warning was due.
 */
#include "engine/json/Record.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using engine::json::Embedded;
using engine::json::Field;
using engine::json::FromJson;
using engine::json::FromValue;
using engine::json::Parse;
using engine::json::ToJson;
using engine::json::ToValue;
using engine::json::Value;

struct RewardDTO {
  std::string Id;
  int Amount = 0;
  bool operator==(const RewardDTO&) const = default;
  // Pairs each JSON name with a member pointer; the tuple's order is the order in which members
  // are written.
  static constexpr auto JsonFields() { return std::tuple{Field("Id", &RewardDTO::Id), Field("Amount", &RewardDTO::Amount)}; }
};

// A type with its own JSON form, found through the hooks beside it.
struct Stamp {
  int64_t ticks = 0;
  bool operator==(const Stamp&) const = default;
};
// The value starts as null and becomes an object on the first Set, giving {"value":ticks}.
Value ToJsonValue(const Stamp& stamp) {
  Value value;
  value.Set("value", stamp.ticks);
  return value;
}
// Writes to out only after the number has been checked, so a refusal leaves the caller's stamp as
// it was. A value that is not an object has no member to find and is refused the same way.
bool FromJsonValue(const Value& value, Stamp& out) {
  const Value* ticks = value.Find("value");
  if (ticks == nullptr || !ticks->TryGetInt64()) return false;
  out.ticks = *ticks->TryGetInt64();
  return true;
}

// Travels as its number, so Gold is written as 3. The int8_t base sets the accepted range, which
// is why 300 is refused later.
enum class Tier : int8_t { Bronze = 1, Gold = 3 };

// Holds one member of each supported kind. Many defaults differ from zero or empty, so a test can
// tell a default that was kept from a member that was reset.
struct Profile {
  std::string Name = "guest";
  int32_t Level = 1;
  uint8_t Slots = 3;
  int64_t Score = 0;
  uint64_t Seed = 0;
  float Speed = 1.5f;
  double Ratio = 0.25;
  bool Vip = false;
  Tier Rank = Tier::Bronze;
  std::vector<int> Upgrades;
  std::optional<std::string> Region;
  // Differs from RewardDTO{}, whose Id is empty, so replacing the member with a fresh record would
  // be noticed.
  RewardDTO Last{"none", 0};
  std::vector<RewardDTO> Rewards;
  // Written as a string that itself contains JSON text, unlike Last, which is written as a nested
  // object.
  Embedded<RewardDTO> Pending;
  Stamp Joined;
  bool operator==(const Profile&) const = default;

  // The order here must match the text expected by the write test, and a member left out would be
  // neither written nor read.
  static constexpr auto JsonFields() {
    return std::tuple{Field("Name", &Profile::Name),         Field("Level", &Profile::Level),
                      Field("Slots", &Profile::Slots),       Field("Score", &Profile::Score),
                      Field("Seed", &Profile::Seed),         Field("Speed", &Profile::Speed),
                      Field("Ratio", &Profile::Ratio),       Field("Vip", &Profile::Vip),
                      Field("Rank", &Profile::Rank),         Field("Upgrades", &Profile::Upgrades),
                      Field("Region", &Profile::Region),     Field("Last", &Profile::Last),
                      Field("Rewards", &Profile::Rewards),   Field("Pending", &Profile::Pending),
                      Field("Joined", &Profile::Joined)};
  }
};

class RecordTest : public ::testing::Test {
 protected:
  // Built anew for each test, so messages from one test do not reach the next.
  testing_support::LogRecorder log_;
};

TEST_F(RecordTest, WritesMembersInDeclarationOrderAndReadsThemBack) {
  Profile profile;
  profile.Name = "Ada";
  profile.Level = 7;
  // The magnitude is 2^53 + 1, which a double cannot hold, so a detour through double would change
  // the last digit.
  profile.Score = -9007199254740993;
  profile.Seed = std::numeric_limits<uint64_t>::max();
  // Has to appear as 0.1; widened to double and printed in full it would be 0.10000000149011612.
  profile.Speed = 0.1f;
  profile.Vip = true;
  profile.Rank = Tier::Gold;
  profile.Upgrades = {1, 2};
  profile.Last = {"r1", 5};
  profile.Rewards = {{"a", 1}, {"b", 2}};
  profile.Pending.value = {"p", 9};
  profile.Joined.ticks = 132000000000000000;

  const std::string json = ToJson(profile);
  // Members not set above are written too: Slots and Ratio with their defaults, and the empty
  // Region as null.
  EXPECT_EQ(json,
            R"({"Name":"Ada","Level":7,"Slots":3,"Score":-9007199254740993,"Seed":18446744073709551615,)"
            R"("Speed":0.1,"Ratio":0.25,"Vip":true,"Rank":3,"Upgrades":[1,2],"Region":null,)"
            R"("Last":{"Id":"r1","Amount":5},"Rewards":[{"Id":"a","Amount":1},{"Id":"b","Amount":2}],)"
            R"("Pending":"{\"Id\":\"p\",\"Amount\":9}","Joined":{"value":132000000000000000}})");
  auto read = FromJson<Profile>(json);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(*read.value, profile);
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(RecordTest, MissingNullAndUnknownMembersKeepTheDefaults) {
  // For a member that is not optional, null counts as absent, and a name the record does not know
  // is skipped. Neither is worth a warning.
  auto read = FromJson<Profile>(R"({"Level":4,"Unknown":[1,{"x":2}],"Name":null,"Last":null,"Joined":null})");
  ASSERT_TRUE(read) << read.error;
  Profile expected;
  expected.Level = 4;
  EXPECT_EQ(*read.value, expected);
  EXPECT_TRUE(log_.Entries().empty());

  // Reading into an existing record keeps what it had, except that null empties an optional.
  Profile existing;
  existing.Region = "eu";
  existing.Last = {"kept", 1};
  // Last is merged member by member: Amount becomes 2, while Id, absent from the text, stays
  // "kept".
  ASSERT_TRUE(FromValue(*Parse(R"({"Region":null,"Last":{"Amount":2}})").value, existing));
  EXPECT_EQ(existing.Region, std::nullopt);
  EXPECT_EQ(existing.Last, (RewardDTO{"kept", 2}));
}

TEST_F(RecordTest, MemberOfTheWrongKindKeepsItsDefaultWithAWarning) {
  struct Case {
    const char* json;
    const char* member;
  };
  // Several entries have the right kind but the wrong range: 3000000000 exceeds int32, 256 and -1
  // fall outside uint8, 300 exceeds int8, and 1e300 exceeds float. 2.5 is refused for an integer
  // and not rounded.
  const Case cases[] = {
      {R"({"Name":5})", "Name"},           {R"({"Level":"7"})", "Level"},       {R"({"Level":2.5})", "Level"},
      {R"({"Level":3000000000})", "Level"}, {R"({"Slots":256})", "Slots"},     {R"({"Slots":-1})", "Slots"},
      {R"({"Seed":-1})", "Seed"},          {R"({"Vip":1})", "Vip"},             {R"({"Rank":"Gold"})", "Rank"},
      {R"({"Rank":300})", "Rank"},         {R"({"Speed":"fast"})", "Speed"},    {R"({"Speed":1e300})", "Speed"},
      {R"({"Upgrades":{}})", "Upgrades"},  {R"({"Region":7})", "Region"},       {R"({"Last":[]})", "Last"},
      {R"({"Rewards":"none"})", "Rewards"}, {R"({"Joined":5})", "Joined"},      {R"({"Pending":3})", "Pending"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    log_.Clear();
    auto read = FromJson<Profile>(c.json);
    ASSERT_TRUE(read) << read.error;
    // Comparing the whole record shows that the bad member kept its default and that nothing else
    // changed.
    EXPECT_EQ(*read.value, Profile{});
    // Fatal on purpose, since the next line reads element 0 and would be out of bounds on an empty
    // list.
    ASSERT_EQ(log_.Messages(LogType::Warning).size(), 1u);
    const std::string line = log_.Messages(LogType::Warning)[0];
    EXPECT_NE(line.find(std::string("member \"") + c.member + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("keeping its default"), std::string::npos) << line;
  }
  log_.Clear();
  // The other members still read.
  auto read = FromJson<Profile>(R"({"Level":"x","Name":"Bo"})");
  EXPECT_EQ(read.value->Name, "Bo");
  EXPECT_NE(log_.Messages(LogType::Warning)[0].find("an integer from -2147483648 to 2147483647"), std::string::npos)
      << log_.Messages(LogType::Warning)[0];
}

TEST_F(RecordTest, IntegerFieldsTakeWholeNumbersInRangeOnly) {
  // 5.0 is a double in the text but has no fraction, so an integer field takes it. The other
  // integers sit exactly on the limits of their types, and the integer 2 is accepted for a float.
  auto read = FromJson<Profile>(
      R"({"Level":5.0,"Score":-9223372036854775808,"Seed":18446744073709551615,"Slots":255,"Speed":2})");
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->Level, 5);
  EXPECT_EQ(read.value->Score, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(read.value->Seed, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(read.value->Slots, 255);
  EXPECT_EQ(read.value->Speed, 2.0f);
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(RecordTest, TopLevelMustBeAnObject) {
  for (const char* text : {"[1]", "3", "\"text\"", "null", "true"}) {
    auto read = FromJson<RewardDTO>(text);
    EXPECT_FALSE(read) << text;
    EXPECT_EQ(read.error, "expected a JSON object") << text;
  }
  // The text breaks off after the colon, so the error comes from parsing and must differ from the
  // one for a wrong top-level kind.
  auto broken = FromJson<RewardDTO>("{\"Id\":");
  EXPECT_FALSE(broken);
  EXPECT_FALSE(broken.error.empty());
  EXPECT_NE(broken.error, "expected a JSON object");

  RewardDTO untouched{"same", 1};
  // A refused read must not reset or partly fill the record it was given.
  EXPECT_FALSE(FromValue(Value(5), untouched));
  EXPECT_EQ(untouched, (RewardDTO{"same", 1}));
}

TEST_F(RecordTest, ElementThatDoesNotReadKeepsItsPlaceWithTheDefault) {
  // Positions are kept, so an index into the list still means the same entry. Element 1, counted
  // from zero, becomes RewardDTO{} for 5 and 0 for "x", while the elements after it still read.
  auto read = FromJson<Profile>(R"({"Rewards":[{"Id":"a"},5,{"Amount":2,"Id":"c"}],"Upgrades":[1,"x",3]})");
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->Rewards, (std::vector<RewardDTO>{{"a", 0}, {}, {"c", 2}}));
  EXPECT_EQ(read.value->Upgrades, (std::vector<int>{1, 0, 3}));
  EXPECT_TRUE(log_.Contains(LogType::Warning, "array element 1 holds 5"));
  EXPECT_TRUE(log_.Contains(LogType::Warning, "array element 1 holds \"x\""));
}

TEST_F(RecordTest, EmbeddedReadsFromJsonTextOrFromThePlainObject) {
  // Here the member is a string whose content is parsed a second time; the plain object further
  // down skips that step and gives the same kind of result.
  auto fromText = FromJson<Profile>(R"({"Pending":"{\"Id\":\"t\",\"Amount\":4}"})");
  EXPECT_EQ(fromText.value->Pending.value, (RewardDTO{"t", 4}));
  auto fromObject = FromJson<Profile>(R"({"Pending":{"Id":"o","Amount":6}})");
  EXPECT_EQ(fromObject.value->Pending.value, (RewardDTO{"o", 6}));
  EXPECT_TRUE(log_.Entries().empty());

  // Broken text, text that is an array, and empty text: each fails only this member, so the outer
  // read succeeds with a warning.
  for (const char* text : {R"({"Pending":"{\"Id\":"})", R"({"Pending":"[1]"})", R"({"Pending":""})"}) {
    SCOPED_TRACE(text);
    log_.Clear();
    auto read = FromJson<Profile>(text);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->Pending.value, RewardDTO{});
    EXPECT_TRUE(log_.Contains(LogType::Warning, "member \"Pending\""));
  }

  Profile profile;
  profile.Pending.value = {"quote\"d", -1};
  const Value written = ToValue(profile);
  ASSERT_TRUE(written.Find("Pending")->IsString());
  // AsString gives the inner text with one level of escaping, for the quote in the Id. Writing the
  // outer record as text would add a second level.
  EXPECT_EQ(written.Find("Pending")->AsString(), R"({"Id":"quote\"d","Amount":-1})");
}

}  // namespace
