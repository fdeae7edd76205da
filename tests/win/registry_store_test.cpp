// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/registry_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquisition/error.h"

namespace merrowin::testing {
namespace {

// A key of its own under HKEY_CURRENT_USER for each test, removed afterwards.
class RegistryStoreTest : public ::testing::Test {
 protected:
  // The process id and the test name in the path keep test programs that run at the same time, and
  // tests within one program, out of each other's keys.
  RegistryStoreTest()
      : subkey_("Software\\Merrowin tests\\" + std::to_string(GetCurrentProcessId()) + "\\" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()),
        store_(HKEY_CURRENT_USER, subkey_, "HKEY_CURRENT_USER\\" + subkey_) {}
  // The result is ignored because a test that stored nothing has no key to delete.
  ~RegistryStoreTest() override { RegDeleteTreeA(HKEY_CURRENT_USER, subkey_.c_str()); }
  static void TearDownTestSuite() {
    const std::string process =
        "Software\\Merrowin tests\\" + std::to_string(GetCurrentProcessId());
    // The destructor removes just the test's own key, so the level named after the process id
    // remains until the suite ends.
    RegDeleteTreeA(HKEY_CURRENT_USER, process.c_str());
    // Left while another test program still uses it.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Merrowin tests");
  }

  // Stores a value of any type as another program would.
  void Put(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    // An existing key is opened, so Put can run several times in one test. A failed ASSERT leaves
    // Put but not the calling test.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, subkey_.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // The type and bytes the registry holds for a value.
  std::pair<DWORD, std::string> Stored(const char* name) {
    std::vector<char> data(256);
    DWORD type = 0;
    auto size = static_cast<DWORD>(data.size());
    // RRF_NOEXPAND is needed for RRF_RT_ANY to accept REG_EXPAND_SZ. A value larger than the
    // 256-byte buffer fails here and counts as missing.
    if (RegGetValueA(HKEY_CURRENT_USER, subkey_.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type,
                     data.data(), &size) != ERROR_SUCCESS) {
      return {REG_NONE, "(missing)"};
    }
    // The size includes the closing NUL: "50" comes back as three bytes, which is why the expected
    // texts add '\0'.
    return {type, std::string(data.data(), size)};
  }

  // Must stay declared before store_, whose initializer reads it.
  std::string subkey_;
  RegistryStore store_;
};

// Turns the message of a thrown Error into a string to compare; an exception of another type
// passes through to the test framework.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

TEST_F(RegistryStoreTest, AMissingKeyOrValueReadsAsMissing) {
  // Here the key itself does not exist yet; after the Write below it does, and just the value is
  // missing.
  EXPECT_EQ(store_.Read("QelvaneLeft"), std::nullopt);
  store_.Write("QelvaneTop", "50");
  EXPECT_EQ(store_.Read("QelvaneLeft"), std::nullopt);
}

TEST_F(RegistryStoreTest, WritesCreateTheKeyAndStorePlainStrings) {
  const std::vector<std::pair<std::string, std::string>> values = {
      {"QelvaneLeft", "-8"},
      {"QelvaneMycall", "EI2ABC"},
      {"QelvaneSearch", "G,EI, DL"},
      {"QelvaneDepth", ""},
      {"PellandraLocation", "C:\\Logs\\Pellandra\\"}};
  for (const auto& [name, text] : values) store_.Write(name, text);
  // A failed write would throw here, before any comparison.
  store_.Flush();
  for (const auto& [name, text] : values) {
    SCOPED_TRACE(name);
    // For QelvaneDepth this tells a stored empty string from nullopt.
    EXPECT_EQ(store_.Read(name), text);
    // REG_SZ with its closing NUL, as another program reading the key expects.
    EXPECT_EQ(Stored(name.c_str()), std::make_pair(DWORD{REG_SZ}, text + '\0'));
  }
}

TEST_F(RegistryStoreTest, NamesAreFoundWithoutRegardToCase) {
  store_.Write("QelvaneCQMatch", "1");
  EXPECT_EQ(store_.Read("qelvanecqmatch"), "1");
  EXPECT_EQ(store_.Read("QELVANECQMATCH"), "1");
  // The other spelling must replace the existing value, not add a second one.
  store_.Write("QELVANECQMATCH", "0");
  EXPECT_EQ(store_.Read("QelvaneCQMatch"), "0");
}

TEST_F(RegistryStoreTest, AnExpandableStringIsReadAsWrittenWithoutExpanding) {
  const char text[] = "%LOCALAPPDATA%\\Pellandra\\";
  // sizeof counts the closing NUL, so this string is stored complete.
  Put("PellandraLocation", REG_EXPAND_SZ, text, sizeof(text));
  EXPECT_EQ(store_.Read("PellandraLocation"), "%LOCALAPPDATA%\\Pellandra\\");
}

TEST_F(RegistryStoreTest, AStringStoredWithoutItsClosingNulReadsWhole) {
  // Size 3 leaves out the NUL. A reader that always cut off the last byte would return "47".
  Put("QelvaneHeight", REG_SZ, "475", 3);
  EXPECT_EQ(store_.Read("QelvaneHeight"), "475");
}

TEST_F(RegistryStoreTest, AValueOfAnotherTypeIsTheDataTypeError) {
  const DWORD number = 475;
  const unsigned long long wide = 475;
  // The written NUL and the literal's own make five bytes, ending in the two NULs that close a
  // REG_MULTI_SZ list.
  const char several[] = "475\0", binary[] = {4, 7, 5};
  struct Case {
    const char* name;
    DWORD type;
    const void* data;
    DWORD size;
  };
  const Case cases[] = {{"QelvaneHeight", REG_DWORD, &number, sizeof(number)},
                        {"QelvaneWidth", REG_QWORD, &wide, sizeof(wide)},
                        {"QelvaneTop", REG_MULTI_SZ, several, sizeof(several)},
                        {"QelvaneLeft", REG_BINARY, binary, sizeof(binary)},
                        {"QelvaneRig", REG_NONE, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.name, c.type, c.data, c.size);
    // The value exists with the wrong type, so Read must throw and not return nullopt as for a
    // missing one.
    EXPECT_EQ(ErrorOf([&] { (void)store_.Read(c.name); }),
              std::string("Invalid data type for '") + c.name + "'");
  }
  // The name in the text is the one asked for, in its own spelling.
  EXPECT_EQ(ErrorOf([&] { (void)store_.Read("qelvaneheight"); }),
            "Invalid data type for 'qelvaneheight'");
}

TEST_F(RegistryStoreTest, AFailedWriteStopsTheLaterOnesAndFlushReportsIt) {
  // The registry refuses a value name longer than 16383 characters.
  const std::string refused_name(17000, 'Q');
  store_.Write("QelvaneLeft", "50");
  // Write itself does not throw; the failure is kept until Flush, and the next Write is skipped
  // silently.
  store_.Write(refused_name, "1");
  store_.Write("QelvaneTop", "60");
  EXPECT_EQ(ErrorOf([&] { store_.Flush(); }),
            "Failed to write the settings to \"HKEY_CURRENT_USER\\" + subkey_ + "\"");
  // What was written before the failure stays; nothing is rolled back.
  EXPECT_EQ(Stored("QelvaneLeft"), std::make_pair(DWORD{REG_SZ}, std::string("50") + '\0'));
  EXPECT_EQ(Stored("QelvaneTop").second, "(missing)");
  // Told once; the next save starts afresh.
  EXPECT_EQ(ErrorOf([&] { store_.Flush(); }), "(no error)");
  store_.Write("QelvaneTop", "60");
  store_.Flush();
  EXPECT_EQ(store_.Read("QelvaneTop"), "60");
}

// Only the location is asked for; the test calls neither Read nor Write on the user's real key.
TEST(RegistryStoreLocationTest, TheProgramsStoreIsTheTarvekKeyOfTheCurrentUser) {
  EXPECT_EQ(RegistryStore().Location(), "HKEY_CURRENT_USER\\Software\\TARVEK");
}

}  // namespace
}  // namespace merrowin::testing
