// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "form_fixture.h"
#include "qt/qt_settings_store.h"
#include "records/ascii_case.h"

namespace merrowin::testing {
namespace {

struct StoreCase {
  friend void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string file = {};                           // the settings file before; empty: none
  std::optional<std::string> read = std::nullopt;  // what reading QelvaneMycall gives
  std::string file_after = {};                     // the file once "ZL1ABC" is written and flushed
};

class QtSettingsStoreTest : public FormTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(QtSettingsStoreTest, FindsANameWhateverItsCaseAndWritesBackUnderIt) {
  if (!GetParam().file.empty()) WriteStoreFile(GetParam().file);
  QtSettingsStore store;
  EXPECT_EQ(store.Read(RowOf(Setting::kMycall).name), GetParam().read);
  store.Write(RowOf(Setting::kMycall).name, "ZL1ABC");
  store.Flush();
  EXPECT_EQ(ReadBytes(StoreFile()), GetParam().file_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtSettingsStoreTest,
    ::testing::Values(
        StoreCase{.name = "NoFile", .file_after = "[TARVEK]\nQelvaneMycall=ZL1ABC\n"},
        StoreCase{.name = "AsWritten",
                  .file = "[TARVEK]\nQelvaneMycall=K1ABC\n",
                  .read = "K1ABC",
                  .file_after = "[TARVEK]\nQelvaneMycall=ZL1ABC\n"},
        StoreCase{.name = "SmallLetters",
                  .file = "[TARVEK]\nqelvanemycall=K1ABC\n",
                  .read = "K1ABC",
                  .file_after = "[TARVEK]\nqelvanemycall=ZL1ABC\n"},
        StoreCase{.name = "OtherSectionIgnored",
                  .file = "[OTHER]\nQelvaneMycall=K1ABC\n",
                  .file_after = "[OTHER]\nQelvaneMycall=K1ABC\n\n[TARVEK]\nQelvaneMycall=ZL1ABC\n"},
        // One byte per character both ways.
        StoreCase{.name = "Latin1Text",
                  .file = "[TARVEK]\nQelvaneMycall=\xC3\xA9t\xC3\xA9\n",
                  .read = "\xE9t\xE9",
                  .file_after = "[TARVEK]\nQelvaneMycall=ZL1ABC\n"},
        // A file saved in Latin-1: a last byte that could begin a UTF-8 sequence is kept.
        StoreCase{.name = "Latin1FileEndingInALetter",
                  .file = "[TARVEK]\nQelvaneMycall=caf\xE9\n",
                  .read = "caf\xE9",
                  .file_after = "[TARVEK]\nQelvaneMycall=ZL1ABC\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file written by the companion program or by hand, through the window: what the
// window shows of it, and the file once the window has closed.
struct StoredFileCase {
  friend void PrintTo(const StoredFileCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string file;
  int left;                // the window's left edge
  std::string edit1;       // the own call
  std::string edit2;       // the search list
  std::string file_start;  // the closed file's text up to the values the file did not hold
  std::string file_end;    // and after them
};

class StoredFileTest : public FormTest, public ::testing::WithParamInterface<StoredFileCase> {};

TEST_P(StoredFileTest, ValuesAreReadAsWrittenAndWrittenBackInPlace) {
  const StoredFileCase& c = GetParam();
  WriteStoreFile(c.file);
  auto form = StartForm();
  EXPECT_EQ(form->frameGeometry().x(), c.left);
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit1")->text().toStdString(), c.edit1);
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit2")->text().toStdString(), c.edit2);
  CloseForm(*form);

  const std::string after = ReadBytes(StoreFile());
  EXPECT_TRUE(after.starts_with(c.file_start)) << after;
  EXPECT_TRUE(after.ends_with(c.file_end)) << after;
  // Every value of the program once, whatever the case of its name.
  for (std::size_t k = 0; k < kOwnSettingCount; ++k) {
    const std::string_view name = SettingsTable()[k].name;
    std::size_t found = 0;
    for (std::size_t at = 0; (at = after.find('\n', at)) != std::string::npos; ++at) {
      const std::string_view line = std::string_view(after).substr(at + 1);
      found += EqualIgnoringCase(line.substr(0, std::min(line.find('='), line.size())), name);
    }
    EXPECT_EQ(found, 1u) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredFileTest,
    ::testing::Values(
        StoredFileCase{"NamesInOtherLetters",
                       "[tarvek]\nqelvaneleft=300\nQELVANEMYCALL=k1abc\nqelvanesearch=K1, W2 ,DL\n",
                       300, "k1abc", "K1, W2 ,DL",
                       "[tarvek]\nqelvaneleft=300\nQELVANEMYCALL=k1abc\n"
                       "qelvanesearch=\"K1, W2 ,DL\"\nQelvaneTop=50\n",
                       "QelvaneRig=0\n"},
        StoredFileCase{"TheCompanionsValuesAndCommentsKept",
                       "; written by hand\n[TARVEK]\nPellandraLocation=/home/op/log/\n"
                       "PellandraActive=1\nQelvaneSearch=W2, DL ,\n\n[Other]\nA = b\n",
                       50, "TARVEK", "W2, DL ,",
                       "; written by hand\n[TARVEK]\nPellandraLocation=/home/op/log/\n"
                       "PellandraActive=1\nQelvaneSearch=\"W2, DL ,\"\nQelvaneLeft=50\n",
                       "QelvaneRig=0\n\n[Other]\nA = b\n"},
        StoredFileCase{"WrittenByQSettings",
                       "[TARVEK]\nQelvaneLeft=120\nQelvaneSearch=\"K1, W2 ,DL\"\n"
                       "QelvaneMycall=@@K1\n",
                       120, "@K1", "K1, W2 ,DL",
                       "[TARVEK]\nQelvaneLeft=120\nQelvaneSearch=\"K1, W2 ,DL\"\n"
                       "QelvaneMycall=@@K1\nQelvaneTop=50\n",
                       "QelvaneRig=0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, AValueOfAnotherTypeIsTheDataTypeError) {
  WriteStoreFile("[TARVEK]\nQelvaneLeft=@Point(1 2)\n");
  const QtSettingsStore store;
  EXPECT_EQ(ErrorText([&] { store.Read(RowOf(Setting::kLeft).name); }),
            "Invalid data type for 'QelvaneLeft'");
}

}  // namespace
}  // namespace merrowin::testing
