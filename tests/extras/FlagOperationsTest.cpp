// The flag operations over a small flags enumeration, and their refusal of
// types that are no flag enumeration.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "extras/EnumExtensions.h"

namespace flags_test {

// Runs the EnumExtensions flag operations on three small enumerations. Letters and Shuffled get a
// FlagsAttribute specialisation that lists their values; Plain gets none and serves the refusal
// tests. Walk drains a flag sequence into a vector and ErrorOf turns a thrown
// std::invalid_argument into its text, so the tests can compare ordinary values.
enum class Letters : std::int32_t { None = 0, A = 1, B = 2, AB = 3, C = 4 };
// Declared out of numeric order: the walk still goes by value.
enum class Shuffled : std::uint8_t { High = 8, Low = 1, Mid = 4 };
// Its values are single bits like real flags, so a refusal can only come from the missing
// FlagsAttribute specialisation.
enum class Plain : std::int32_t { One = 1, Two = 2 };

}  // namespace flags_test

// A specialisation has to sit in a scope enclosing its template and ahead of the first use that
// would instantiate it, so flags_test is closed before this point and reopened after it.
template <>
struct FlagsAttribute<flags_test::Letters>
    : DeclaredFlags<flags_test::Letters::None, flags_test::Letters::A, flags_test::Letters::B, flags_test::Letters::AB,
                    flags_test::Letters::C> {};
template <>
struct FlagsAttribute<flags_test::Shuffled>
    : DeclaredFlags<flags_test::Shuffled::High, flags_test::Shuffled::Low, flags_test::Shuffled::Mid> {};

namespace flags_test {
namespace {

using L = Letters;

// Makes values that have no declared name, such as 5 (A with C). The cast is well defined for any
// 32-bit value because Letters fixes its underlying type.
L Bits(std::int32_t v) { return static_cast<L>(v); }

template <class T>
std::vector<T> Walk(const EnumExtensions::FlagSequence<T>& seq) {
  std::vector<T> out;
  for (T v : seq) out.push_back(v);
  return out;
}

// Only std::invalid_argument is caught; another exception type escapes and fails the calling test.
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "no error";
}

TEST(FlagOperations, ListsEveryDeclaredValueThatSharesABitInNumericOrder) {
  struct Case {
    L value;
    std::vector<L> flags;
  } cases[] = {
      // A with C: A, then AB (which shares A's bit), then C: every declared
      // value that shares a bit, as the rule says.
      {Bits(5), {L::A, L::AB, L::C}},
      {L::A, {L::A, L::AB}},
      {L::B, {L::B, L::AB}},
      {L::AB, {L::A, L::B, L::AB}},
      {L::C, {L::C}},
      {L::None, {}},
      // Bits no declared value has give nothing; a declared 0 never comes out.
      {Bits(8), {}},
      {Bits(15), {L::A, L::B, L::AB, L::C}},
  };
  for (const Case& c : cases) EXPECT_EQ(Walk(EnumExtensions::GetFlags(c.value)), c.flags) << static_cast<int>(c.value);

  // 13 is 8 + 4 + 1, so all three values match. Declaration order would give 8, 1, 4; the walk
  // must give 1, 4, 8.
  const std::vector<Shuffled> shuffled = Walk(EnumExtensions::GetFlags(static_cast<Shuffled>(13)));
  EXPECT_EQ(shuffled, (std::vector<Shuffled>{Shuffled::Low, Shuffled::Mid, Shuffled::High}));
}

TEST(FlagOperations, ASequenceWalksAfreshEachTime) {
  const auto seq = EnumExtensions::GetFlags(L::A);
  EXPECT_EQ(Walk(seq), Walk(seq));
  EXPECT_EQ(Walk(seq).size(), 2u);
}

TEST(FlagOperations, TestSetClearAndCombine) {
  // One shared bit is enough, not the whole flag: A (1) against AB (3) shares 1 and counts. None
  // against None shares no bit, so it is false even though the two are equal.
  struct HasCase {
    L value, flag;
    bool shares;
  } has[] = {
      {L::AB, L::A, true}, {L::A, L::AB, true}, {L::A, L::B, false},
      {L::None, L::None, false}, {L::C, L::C, true}, {Bits(7), L::C, true},
  };
  for (const HasCase& c : has)
    EXPECT_EQ(EnumExtensions::HasFlag(c.value, c.flag), c.shares) << static_cast<int>(c.value) << " & "
                                                                  << static_cast<int>(c.flag);

  // With false, B is not added and A stays 1; with true, below, 1 | 2 gives 3, which is AB.
  EXPECT_EQ(EnumExtensions::SetFlags(L::A, L::B, false), L::A);
  EXPECT_EQ(EnumExtensions::ClearFlags(L::AB, L::B), L::A);
  EXPECT_EQ(static_cast<int>(EnumExtensions::SetFlags(L::AB, L::C)), 7);  // no declared name
  EXPECT_EQ(EnumExtensions::SetFlags(L::A, L::B, true), L::AB);
  EXPECT_EQ(EnumExtensions::ClearFlags(L::A, L::A), L::None);

  EXPECT_EQ(static_cast<int>(EnumExtensions::CombineFlags(std::vector<L>{})), 0);
  EXPECT_EQ(EnumExtensions::CombineFlags({L::A, L::C}), Bits(5));
  // The values overlap, so this tells OR from addition: 1 | 3 | 2 is 3, while a sum would be 6.
  EXPECT_EQ(EnumExtensions::CombineFlags({L::A, L::AB, L::B}), L::AB);
  // The bits go through 64 bits and back unchanged.
  EXPECT_EQ(EnumExtensions::SetFlags(static_cast<Shuffled>(0), Shuffled::High), Shuffled::High);
}

TEST(FlagOperations, RefusesWhatIsNoFlagEnumerationNamingTheTypeInFull) {
  const std::string noFlags = "Type 'flags_test::Plain' doesn't have the 'Flags' attribute";
  EXPECT_EQ(ErrorOf([] { EnumExtensions::HasFlag(Plain::One, Plain::Two); }), noFlags);
  EXPECT_EQ(ErrorOf([] { EnumExtensions::SetFlags(Plain::One, Plain::Two); }), noFlags);
  EXPECT_EQ(ErrorOf([] { EnumExtensions::ClearFlags(Plain::One, Plain::Two); }), noFlags);
  // The list is empty, so the refusal depends on the type alone and not on any value.
  EXPECT_EQ(ErrorOf([] { EnumExtensions::CombineFlags(std::vector<Plain>{}); }), noFlags);
  EXPECT_EQ(ErrorOf([] { EnumExtensions::CheckIsEnum<Plain>(true); }), noFlags);
  // The argument says whether the attribute is required as well; with false, being an enumeration
  // is enough.
  EXPECT_EQ(ErrorOf([] { EnumExtensions::CheckIsEnum<Plain>(false); }), "no error");

  EXPECT_EQ(ErrorOf([] { EnumExtensions::HasFlag(1, 2); }), "Type 'int' is not an enum");
  EXPECT_EQ(ErrorOf([] { EnumExtensions::CheckIsEnum<std::int64_t>(false); }), "Type 'long int' is not an enum");
}

TEST(FlagOperations, ListingRefusesOnTheFirstStepOfAWalkNotAtTheCall) {
  // This stands outside ErrorOf on purpose: a throw at the call would fail the test here.
  const auto seq = EnumExtensions::GetFlags(Plain::One);  // nothing yet
  const std::string noFlags = "Type 'flags_test::Plain' doesn't have the 'Flags' attribute";
  EXPECT_EQ(ErrorOf([&] { Walk(seq); }), noFlags);
  EXPECT_EQ(ErrorOf([&] { Walk(seq); }), noFlags);  // and on every walk
}

}  // namespace
}  // namespace flags_test
