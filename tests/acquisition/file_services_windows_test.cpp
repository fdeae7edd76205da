// What Windows' share modes do to the working files while another program has them open.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include "acquisition/file_services.h"
#include "acquisition/text_file.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::ErrorText;
using testing::TempDir;
using testing::WriteBytes;

// A program that keeps the file open for writing, as an editor may keep revall.txt.
class Writer {
 public:
  explicit Writer(const std::filesystem::path& path)
      : handle_(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Writer() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST(ShareModeTest, FileAnotherProgramWritesCannotBeReadAndSaysWhy) {
  TempDir dir;
  const auto path = dir / "revall.txt";
  WriteBytes(path, "line\r\n");
  {
    Writer editor(path);
    ASSERT_TRUE(editor.open());
    EXPECT_TRUE(IsFileLocked(path));
    EXPECT_EQ(ErrorText([&] { LoadTextFile(path); }),
              "Cannot open file \"" + path.string() + "\". Permission denied");
  }
  EXPECT_EQ(LoadTextFile(path), std::vector<std::string>{"line"});
}

}  // namespace
}  // namespace merrowin
