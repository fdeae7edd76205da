// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What Windows' share modes do to the working files and to WSJT-X's log while another program
// has them open.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <sstream>
#include <string>

#include "acquisition/error.h"
#include "acquisition/file_services.h"
#include "acquisition/reversed_copy.h"
#include "acquisition/text_file.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::ErrorText;
using testing::NumberedLog;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// A handle on the file as another program would hold it (share modes bind every handle, this
// process's own too).
class Opened {
 public:
  Opened(const std::filesystem::path& path, DWORD access, DWORD share)
      : handle_(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Opened() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// WSJT-X appends through Qt, which opens sharing reading and writing.
constexpr DWORD kWriterAccess = GENERIC_WRITE;
constexpr DWORD kWriterShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The reason in an error text is the system's own message for the error number, as
// FormatMessage gives it, without its line break.
TEST(SystemErrorTextTest, IsTheSystemsMessageWithoutItsLineBreak) {
  for (const DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
                            ERROR_SHARING_VIOLATION, ERROR_DISK_FULL}) {
    SCOPED_TRACE(error);
    char message[512]{};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, message, sizeof(message), nullptr);
    ASSERT_GT(length, 2u);
    std::string expected(message, length);
    ASSERT_TRUE(expected.ends_with("\r\n") || expected.ends_with("\n")) << expected;
    expected.erase(expected.find_last_not_of("\r\n ") + 1);
    EXPECT_EQ(SystemErrorText(static_cast<int>(error)), expected);
  }
}

TEST(ShareModeTest, FileAnotherProgramWritesCannotBeReadAndSaysWhy) {
  TempDir dir;
  const auto path = dir / "revall.txt";
  WriteBytes(path, "line\r\n");
  {
    Opened editor(path, kWriterAccess, kWriterShare);
    ASSERT_TRUE(editor.open());
    EXPECT_EQ(
        ErrorText([&] { LoadTextFile(path); }),
        "Cannot open file \"" + path.string() + "\". " + SystemErrorText(ERROR_SHARING_VIOLATION));
  }
  EXPECT_EQ(LoadTextFile(path), std::vector<std::string>{"line"});
}

// The lock test itself never refuses a writer: with a writer that shares already in, it opens,
// and finds no other program in this process's own handle.
TEST(ShareModeTest, LockTestLetsAWriterThatSharesIn) {
  TempDir dir;
  const auto path = dir / "ALL.TXT";
  WriteBytes(path, "line\r\n");
  Opened writer(path, kWriterAccess, kWriterShare);
  ASSERT_TRUE(writer.open());
  EXPECT_FALSE(IsFileLocked(path));
  EXPECT_TRUE(Opened(path, kWriterAccess, kWriterShare).open()) << "left nothing open";
}

// Every place that opens WSJT-X's log, run while a holder has it open. Share modes are checked
// both ways: an open succeeds beside a holder only when it shares what the holder does (write,
// delete) and asks for nothing the holder does not share. So a place that succeeds here shares
// writing and deletion, and a writer that comes while it has the log open is let in.
constexpr int kLogLines = 3000;
constexpr int kCopiedLines = 2000;

struct LogOpener {
  const char* name;
  // Runs the place over the log in `workspace` (kLogLines lines; all.txt holds the first
  // kCopiedLines) and gives what it found, for the check.
  std::function<std::string(Workspace& workspace, const std::filesystem::path& log)> open;
  std::string expected;
  // What happens before the holder opens the log.
  std::function<void(Workspace& workspace, const std::filesystem::path& log)> prepare = {};
};

struct Holder {
  const char* name;
  DWORD access;
  DWORD share;
};

constexpr Holder kHolders[] = {
    {"WsjtxWriter", kWriterAccess, kWriterShare},
    {"WriterThatMayDelete", GENERIC_WRITE | DELETE,
     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
};

// Whether all.txt is now a whole copy of the log.
std::string WholeCopy(const Workspace& workspace) {
  return ReadBytes(workspace.AllTxtPath()) == NumberedLog(kLogLines) ? "whole copy" : "stale";
}

const LogOpener kLogOpeners[] = {
    {"LockTest",
     [](Workspace&, const std::filesystem::path& log) {
       return std::string(IsFileLocked(log) ? "locked" : "free");
     },
     "free"},
    {"Stamp",
     [](Workspace&, const std::filesystem::path& log) {
       return std::to_string(GetFileStamp(log).value_or(FileStamp{}).size);
     },
     std::to_string(NumberedLog(kLogLines).size())},
    {"ByteCheck",
     [](Workspace&, const std::filesystem::path& log) {
       std::string bytes(5, '\0');
       InputFile(log, InputFile::WrittenByAnother{}).ReadAt(0, bytes.data(), bytes.size());
       return bytes;
     },
     NumberedLog(1).substr(0, 5)},
    {"CopyOfTheWholeLog",
     [](Workspace& workspace, const std::filesystem::path& log) {
       CopyFileOverwrite(log, workspace.AllTxtPath());
       return WholeCopy(workspace);
     },
     "whole copy"},
    {"AppendedBytes",
     [](Workspace& workspace, const std::filesystem::path& log) {
       const auto from = NumberedLog(kCopiedLines).size();
       AppendFileRange(log, from, NumberedLog(kLogLines).size() - from, workspace.AllTxtPath());
       return WholeCopy(workspace);
     },
     "whole copy"},
    {"ReversedCopyWhole",
     [](Workspace& workspace, const std::filesystem::path&) {
       testing::RecordingWindow window;
       MakeReversedCopy(workspace, window);
       return WholeCopy(workspace) + " " + window.calls.at(1);
     },
     "whole copy Edit4=" + std::to_string(kLogLines)},
    // The second copy checks bytes of the log in place and appends only what is new.
    {"ReversedCopyAppended",
     [](Workspace& workspace, const std::filesystem::path&) {
       testing::RecordingWindow window;
       MakeReversedCopy(workspace, window);
       return WholeCopy(workspace) + (workspace.copy_trail.appended ? " appended " : " ") +
              window.calls.at(1);
     },
     "whole copy appended Edit4=" + std::to_string(kLogLines),
     [](Workspace& workspace, const std::filesystem::path& log) {
       WriteBytes(log, NumberedLog(kCopiedLines));
       testing::RecordingWindow window;
       MakeReversedCopy(workspace, window);
       WriteBytes(log, NumberedLog(kLogLines));
     }},
};

class LogOpenerTest : public ::testing::TestWithParam<std::tuple<LogOpener, Holder>> {};

TEST_P(LogOpenerTest, RunsWhileAWriterHasTheLogOpen) {
  const auto& [opener, holder] = GetParam();
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  const std::filesystem::path log = workspace.log_dir + "\\ALL.TXT";
  WriteBytes(log, NumberedLog(kLogLines));
  WriteBytes(workspace.AllTxtPath(), NumberedLog(kCopiedLines));
  if (opener.prepare) opener.prepare(workspace, log);
  std::string found;
  {
    Opened held(log, holder.access, holder.share);
    ASSERT_TRUE(held.open());
    found = opener.open(workspace, log);
  }
  EXPECT_EQ(found, opener.expected);
}

INSTANTIATE_TEST_SUITE_P(Places, LogOpenerTest,
                         ::testing::Combine(::testing::ValuesIn(kLogOpeners),
                                            ::testing::ValuesIn(kHolders)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// WSJT-X's way of writing its log, as fast as it can in another process, beside this program
// making one reversed copy after another (every copy slot at once): not one of its opens may
// fail. The writer's count of lines bounds the run.
TEST(ShareModeTest, WriterAppendingAsFastAsItCanBesideTheCopiesNeverFails) {
  constexpr int kAppends = 20000;
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  const std::filesystem::path log = workspace.log_dir + "\\ALL.TXT";
  WriteBytes(log, NumberedLog(3000));
  testing::RecordingWindow window;
  testing::FileUserProcess writer(L"append \"" + log.wstring() + L"\" " +
                                  std::to_wstring(kAppends));
  int copies = 0;
  std::string errors;
  while (writer.Running()) {
    const std::string error = ErrorText([&] { MakeReversedCopy(workspace, window); });
    if (error != "(no error)") errors += error + "\n";
    ++copies;
  }
  EXPECT_EQ(writer.ReadLine(), "appended " + std::to_string(kAppends) + " failed 0 error 0");
  EXPECT_EQ(errors, "");
  EXPECT_GT(copies, 1);
  MakeReversedCopy(workspace, window);
  EXPECT_EQ(ReadBytes(workspace.AllTxtPath()), ReadBytes(log));
  EXPECT_EQ(LoadTextFile(workspace.RevAllPath()).front(),
            LoadTextFile(workspace.AllTxtPath()).back());
}

// WSJT-X starts appending to its log the moment the seeding has created it: the placeholder lines
// are appended too, so none of WSJT-X's lines is overwritten, and each stays whole.
TEST(ShareModeTest, SeedingBesideAWriterOverwritesNoLine) {
  constexpr int kRounds = 5;
  constexpr int kAppends = 200;
  std::string seed;
  for (int i = 0; i < 6; ++i) {
    seed += "220912_221230     14.074 Rx FT8    -24  0.0 123" + std::to_string(4 + i) +
            " CQ NODATA AA00\r\n";
  }
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    const std::filesystem::path log = dir / "ALL.TXT";
    testing::FileUserProcess writer(L"follow \"" + log.wstring() + L"\" " +
                                    std::to_wstring(kAppends));
    ASSERT_EQ(writer.ReadLine(), "ready");
    EXPECT_TRUE(WriteNewFile(log, seed));
    EXPECT_EQ(writer.ReadLine(), "appended " + std::to_string(kAppends) + " failed 0 error 0");
    const std::string bytes = ReadBytes(log);
    for (int i = 0; i < kAppends; ++i) {
      const std::string line = "251217_130000    14.074 Rx FT8    -12  0.2 1234 CQ K1ABC FN42 " +
                               std::to_string(i) + "\r\n";
      const auto found = bytes.find(line);
      ASSERT_NE(found, std::string::npos) << line;
      EXPECT_EQ(bytes.find(line, found + 1), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace merrowin
