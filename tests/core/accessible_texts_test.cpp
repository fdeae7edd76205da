// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/accessible_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

namespace merrowin {
namespace {

// Checks the texts that name and describe the window's controls, and the words that tell the
// program's state. The first tests look at the table as a whole: its rows, and the lookup by
// control that must lead back into it. The parameterised suites then pin single texts: one looks a
// control up when its test runs, while the other receives words already built by the functions
// under test and only compares them.
TEST(ControlTextTable, EveryControlHasOneRowWithANameNoOtherControlHas) {
  std::set<std::string_view> controls;
  std::set<std::string_view> names;
  for (const ControlTexts& row : ControlTextTable()) {
    SCOPED_TRACE(std::string(row.control));
    EXPECT_FALSE(row.name.empty());
    EXPECT_TRUE(controls.insert(row.control).second) << "control listed twice";
    EXPECT_TRUE(names.insert(row.name).second) << "name given twice: " << row.name;
    // Compares addresses, not contents: the lookup must return the table's own row, not an equal
    // copy.
    EXPECT_EQ(&TextsOf(row.control), &row);
  }
}

// A lookup that finds no row throws instead of returning empty texts, and the empty name counts as
// unknown too.
TEST(ControlTextTable, AControlNotInTheTableIsAnError) {
  EXPECT_THROW(TextsOf("Memo1"), std::out_of_range);
  EXPECT_THROW(TextsOf(""), std::out_of_range);
}

// GoogleTest finds PrintTo through the argument's type, so a failing case is shown by its control
// instead of as raw bytes.
struct TextsCase {
  friend void PrintTo(const TextsCase& c, std::ostream* out) { *out << c.control; }
  const char* control;
  const char* name;
  const char* description;
};

class ControlTextsTest : public ::testing::TestWithParam<TextsCase> {};

// An empty description is a valid expectation: CheckBox2 has a name but no hint.
TEST_P(ControlTextsTest, NamesTheControlAndDescribesItByItsHint) {
  const ControlTexts& texts = TextsOf(GetParam().control);
  EXPECT_EQ(texts.name, GetParam().name);
  EXPECT_EQ(texts.description, GetParam().description);
}

// The controls whose caption alone is ambiguous or missing, and a hint with its designed typo.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlTextsTest,
    ::testing::Values(TextsCase{"Edit1", "Own call",
                                "Enter your call to select any entries matching your call"},
                      TextsCase{"CheckBox2", "Own call active", ""},
                      TextsCase{"CheckBox3", "Search list active", ""},
                      TextsCase{"Edit4", "Lines in the log", "Number of records in ALL.TXT"},
                      TextsCase{"Edit5", "Lines checked", "Records to be checked"},
                      TextsCase{"Button4", "Snapshot",
                                "Snapshot button : saves current screen listings to file based on "
                                "YYYYMMDD_HHMMSS.TXT into the application folder"},
                      TextsCase{"ScrollBar1", "Low threshold in dB",
                                "Slider adjusts compare level for highlight"},
                      TextsCase{"ScrollBar2", "High threshold in dB",
                                "High sig level threshhold for highlighting"},
                      TextsCase{"UpDown1", "Listing font size",
                                "Increase/decrease font size (within limits) of listing data"},
                      TextsCase{"NiceGrid1", "Listing",
                                "Display of entries matching MYCall ++OR++ Search List data"}),
    [](const auto& info) { return std::string(info.param.control); });

struct WordsCase {
  friend void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  // Owned strings, because the words come from function calls rather than from literals.
  std::string words;
  std::string expected;
};

class StateWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(StateWordsTest, TellsTheStateInWords) { EXPECT_EQ(GetParam().words, GetParam().expected); }

// A missing list and an empty one must read differently: nullopt gives "No list of logged calls",
// 0 gives "0 logged calls". Only a count of 1 takes the singular. Thresholds carry a sign only
// when negative, so 40 gives "40 dB".
INSTANTIATE_TEST_SUITE_P(
    States, StateWordsTest,
    ::testing::Values(
        WordsCase{"Idle", ActivityWords(Activity::kIdle), "Idle"},
        WordsCase{"Copying", ActivityWords(Activity::kCopying), "Copying the log"},
        WordsCase{"Reading", ActivityWords(Activity::kReading), "Reading the decodes"},
        WordsCase{"NoCallsList", KnownCallsWords(std::nullopt), "No list of logged calls"},
        WordsCase{"EmptyCallsList", KnownCallsWords(0), "0 logged calls"},
        WordsCase{"OneCall", KnownCallsWords(1), "1 logged call"},
        WordsCase{"Calls", KnownCallsWords(1234), "1234 logged calls"},
        WordsCase{"NegativeThreshold", ThresholdValueText(-10), "-10 dB"},
        WordsCase{"ZeroThreshold", ThresholdValueText(0), "0 dB"},
        WordsCase{"PositiveThreshold", ThresholdValueText(40), "40 dB"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin
