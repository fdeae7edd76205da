#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "form_fixture.h"
#include "qt/qt_settings_store.h"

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
                  .file_after = "[TARVEK]\nQelvaneMycall=ZL1ABC\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, AValueOfAnotherTypeIsTheDataTypeError) {
  WriteStoreFile("[TARVEK]\nQelvaneLeft=@Point(1 2)\n");
  const QtSettingsStore store;
  EXPECT_EQ(ErrorText([&] { store.Read(RowOf(Setting::kLeft).name); }),
            "Invalid data type for 'QelvaneLeft'");
}

}  // namespace
}  // namespace merrowin::testing
