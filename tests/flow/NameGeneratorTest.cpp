/*
 * Samples many generated names and checks their shape, their length and how far the random numbers
 * spread. The limit passed in is exclusive: 14 allows at most 13 characters. All randomness comes
 * from the global generator, so seeding it fixes the sequence of names.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/base/Random.h"
#include "flow/NameGenerator.h"

namespace {

using Game::Scripts::Helpers::NameGenerator;

TEST(NameGeneratorTest, NamesOfFourteenAreTwoCapitalisedWordsAndSometimesANumberFromTenToNinetyEight) {
  const std::regex pattern("([A-Z][a-z]{2,8})([A-Z][a-z]{2,8})([0-9]*)");
  int withNumber = 0;
  std::set<int> numbers;
  std::set<std::string> names;
  for (int i = 0; i < 5000; ++i) {
    const std::string name = NameGenerator::GenerateName(14);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(name, parts, pattern)) << name;
    EXPECT_LE(name.size(), 13u) << name;
    EXPECT_LT(parts[1].length() + parts[2].length(), 14) << "the second word fits the first: " << name;
    names.insert(name);
    // Two digits fit only after words of at most 11 letters, since 11 + 2 = 13 is still below 14.
    if (parts[3].length() == 0) continue;
    ++withNumber;
    const int number = std::stoi(parts[3]);
    numbers.insert(number);
    EXPECT_GE(number, 10) << name;
    EXPECT_LE(number, 98) << name;
    EXPECT_LT(parts[1].length() + parts[2].length(), 12) << "a number only when the words leave room: " << name;
  }
  // The bounds are wide because a number is a matter of chance; 5000 draws are enough to meet both
  // ends of the number range.
  EXPECT_GT(withNumber, 1000);
  EXPECT_LT(withNumber, 4000);
  EXPECT_EQ(*numbers.begin(), 10);
  EXPECT_EQ(*numbers.rbegin(), 98);
  EXPECT_GT(names.size(), 4000u);
}

TEST(NameGeneratorTest, TheSameSeedGivesTheSameNames) {
  engine::Random::Global().InitState(11);
  const std::string first = NameGenerator::GenerateName(14) + NameGenerator::GenerateName(14);
  engine::Random::Global().InitState(11);
  EXPECT_EQ(NameGenerator::GenerateName(14) + NameGenerator::GenerateName(14), first);
}

TEST(NameGeneratorTest, ALimitOfThirteenStillFitsTwoWordsAndATighterOneMayLeaveTheFirstWordAlone) {
  // The shortest second word has three letters. Under 13, even a nine-letter first word leaves
  // room, as 9 + 3 = 12; under 10, an eight-letter one does not, as 8 + 3 = 11.
  const std::regex twoWords("[A-Z][a-z]+[A-Z][a-z]+([0-9]{2})?");
  const std::regex oneLongWord("[A-Z][a-z]{7,8}");
  bool alone = false;
  for (int i = 0; i < 1000; ++i) {
    const std::string thirteen = NameGenerator::GenerateName(13);
    EXPECT_TRUE(std::regex_match(thirteen, twoWords)) << thirteen;
    EXPECT_LT(thirteen.size(), 13u) << thirteen;
    const std::string ten = NameGenerator::GenerateName(10);
    EXPECT_LT(ten.size(), 10u) << ten;
    alone = alone || std::regex_match(ten, oneLongWord);
  }
  EXPECT_TRUE(alone) << "an eight- or nine-letter first word leaves no room for a second";
}

}  // namespace
