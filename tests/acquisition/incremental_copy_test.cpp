// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <random>

#include "acquisition/error.h"
#include "acquisition/reversed_copy.h"
#include "acquisition/text_file.h"
#include "test_support.h"

namespace merrowin {
namespace {

using namespace std::string_literals;
using testing::AppendBytes;
using testing::ReadBytes;
using testing::RecordingWindow;
using testing::TempDir;
using testing::WriteBytes;

// Checks that a reversed copy that continues from an earlier run gives the same result as one made
// from nothing. The fixture keeps two workspaces on one log: one carries its copy trail and
// all.txt from run to run, the other loses its trail and output files before each run. Tests
// change the log or all.txt between calls of RunAndCompare, which runs both workspaces, compares
// their outcomes and reports whether the kept one appended. Hand-written cases cover single
// changes and state which path is expected; a seeded random history mixes them over many steps.
struct Outcome {
  std::string error;
  std::string all_txt;
  std::string revall;
  std::vector<std::string> calls;
  bool copy_done = false;
  // The defaulted comparison takes in each field, so a field added here is compared without
  // further work.
  bool operator==(const Outcome&) const = default;
};

// all.txt is shown as a size only, to keep messages short for big logs; two outcomes that print
// alike can still differ in its bytes.
void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << "error=\"" << outcome.error << "\" all.txt=" << outcome.all_txt.size()
       << " bytes, revall.txt=" << ::testing::PrintToString(outcome.revall)
       << " calls=" << ::testing::PrintToString(outcome.calls) << " CopyDone=" << outcome.copy_done;
}

// One workspace keeps its trail from run to run; a second one starts from nothing every time
// and copies the same log in full, which is what the first must match.
class IncrementalCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = testing::MakeWorkspace(dir_);
    // Copied before work_dir changes, so both workspaces read the same log folder and differ just
    // in where their output goes.
    scratch_ = kept_;
    scratch_.work_dir = dir_ / "scratch";
    std::filesystem::create_directory(scratch_.work_dir);
    log_ = kept_.log_dir + "/ALL.TXT";
  }

  // Gives one run as a value. A thrown Error becomes text, so failures of the two workspaces are
  // compared as well.
  static Outcome Run(Workspace& workspace) {
    RecordingWindow window;
    Outcome outcome;
    // Cleared first, so a true value afterwards comes from this run and not an earlier one.
    workspace.copy_done = false;
    try {
      MakeReversedCopy(workspace, window);
    } catch (const Error& error) {
      outcome.error = error.what();
    }
    // After a failure the file fields stay empty: leftover output in the kept workspace would
    // differ from the scratch one, whose files were removed.
    if (outcome.error.empty()) {
      outcome.all_txt = ReadBytes(workspace.AllTxtPath());
      outcome.revall = ReadBytes(workspace.RevAllPath());
    }
    outcome.calls = window.calls;
    outcome.copy_done = workspace.copy_done;
    return outcome;
  }

  // Runs both; true when the kept workspace took the appending path.
  bool RunAndCompare() {
    const Outcome kept = Run(kept_);
    std::error_code ignored;
    std::filesystem::remove(scratch_.AllTxtPath(), ignored);
    std::filesystem::remove(scratch_.RevAllPath(), ignored);
    // Without a trail, and with its output files gone, this workspace has nothing to continue
    // from.
    scratch_.copy_trail = CopyTrail{};
    const Outcome scratch = Run(scratch_);
    EXPECT_EQ(kept, scratch);
    // Guards against a fault shared by both paths, which comparing them with each other would
    // miss. The depth formula rounds down: 5 lines at 50 percent would give 4 * 50 / 100 + 1 = 3
    // lines.
    if (scratch.error.empty()) {
      // The full run itself against the whole-file reader.
      const auto lines = SplitTextLines(ReadBytes(log_));
      EXPECT_EQ(scratch.all_txt, ReadBytes(log_));
      EXPECT_EQ(LoadTextFile(scratch_.RevAllPath()).size(),
                lines.empty() ? 0 : (lines.size() - 1) * DepthPercentage(lines.size()) / 100 + 1);
    }
    return kept_.copy_trail.valid && kept_.copy_trail.appended;
  }

  // Writes a second file and renames it over the log, so the path then names a different file,
  // unlike OverwriteInPlace, which changes bytes of the same one.
  void ReplaceLog(std::string_view bytes) {
    WriteBytes(dir_ / "new-log", bytes);
    std::filesystem::rename(dir_ / "new-log", log_);
  }

  void OverwriteInPlace(std::uint64_t offset, std::string_view bytes) {
    testing::WriteBytesAt(log_, offset, bytes);
  }

  void SetModified(const std::filesystem::path& path, std::time_t seconds) {
    testing::SetModifiedTime(path, seconds);
  }

  TempDir dir_;
  Workspace kept_;
  Workspace scratch_;
  std::filesystem::path log_;
};

struct BoundaryCase {
  const char* name;
  // Cases with a NUL need the s suffix on their literals; a plain literal would be cut at the
  // first NUL on conversion.
  std::string first;  // the log at the first run
  std::function<void(IncrementalCopyTest&)> change;
  bool appends;  // the second run appends rather than copying in full
};

// The using declarations make the protected members public, since the change functions are lambdas
// outside the class.
class BoundaryTest : public IncrementalCopyTest,
                     public ::testing::WithParamInterface<BoundaryCase> {
 public:
  using IncrementalCopyTest::kept_;
  using IncrementalCopyTest::log_;
  using IncrementalCopyTest::OverwriteInPlace;
  using IncrementalCopyTest::ReplaceLog;
  using IncrementalCopyTest::scratch_;
  using IncrementalCopyTest::SetModified;
};

void PrintTo(const BoundaryCase& boundary, std::ostream* out) { *out << boundary.name; }

TEST_P(BoundaryTest, SecondRunEqualsAFullCopy) {
  WriteBytes(log_, GetParam().first);
  // The result is ignored because there is no trail yet; this run creates the one that the next
  // run may continue from.
  RunAndCompare();
  GetParam().change(*this);
  EXPECT_EQ(RunAndCompare(), GetParam().appends);
  // And once more, to carry the count over a second boundary.
  AppendBytes(log_, "z\r\n");
  RunAndCompare();
}

// Captures the bytes by value, since the function runs long after the argument is gone. The cast
// holds because BoundaryTest is what passes itself to these functions.
std::function<void(IncrementalCopyTest&)> Append(const std::string& bytes) {
  return [bytes](IncrementalCopyTest& test) {
    AppendBytes(static_cast<BoundaryTest&>(test).log_, bytes);
  };
}

// Well over two guard windows.
std::string BigLog() { return testing::NumberedLog(20000); }

// The cases that expect appending leave the old bytes alone and add to the end, or add nothing.
// Several cut a CR LF pair or a run of NULs at the old end: "b\r" followed by "\nc\r\n" must read
// as if the log had been written in one go.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundaryTest,
    ::testing::Values(
        BoundaryCase{"Grows", "a\r\nb\r\n", Append("c\r\nd\r\n"), true},
        BoundaryCase{"NothingNew", "a\r\nb\r\n", Append(""), true},
        BoundaryCase{"LastLineWithoutEndContinued", "a\r\nb", Append("c\r\nd"), true},
        BoundaryCase{"CrAtOldEndLfAtNewStart", "a\r\nb\r", Append("\nc\r\n"), true},
        BoundaryCase{"CrAtOldEndCrAtNewStart", "a\r", Append("\rc"), true},
        BoundaryCase{"NulInNewBytes", "a\r\n", Append("b\0c\r\nd\r\n"s), true},
        BoundaryCase{"NulAlreadyInLog", "a\0b\r\n"s, Append("c\r\n"), true},
        BoundaryCase{"NulBlockAtOldEnd", "a\r\n" + std::string(4096, '\0'), Append("b\r\n"), true},
        BoundaryCase{"LineCutShortAtOldEnd", "a\r\nb\0\0"s, Append("c\r\n"), true},
        BoundaryCase{"NulRunAcrossOldEnd", "a\r\nb\0"s, Append("\0\0c\r\n"s), true},
        BoundaryCase{"TextAtOldEndNulAtNewStart", "a\r\nb", Append("\0c\r\n"s), true},
        BoundaryCase{"CrAtOldEndNulAtNewStart", "a\r", Append("\0\nc"s), true},
        BoundaryCase{"EmptyLogStartsToGrow", "", Append("a\r\n"), true},
        BoundaryCase{"BigLogGrows", BigLog(), Append("x\r\ny"), true},
        BoundaryCase{"Truncated", "a\r\nb\r\nc\r\n",
                     [](IncrementalCopyTest& t) {
                       // Leaves "a\r\n", 3 of 9 bytes, while all.txt still holds all 9.
                       std::filesystem::resize_file(static_cast<BoundaryTest&>(t).log_, 3);
                     },
                     false},
        BoundaryCase{"ClearedToEmpty", "a\r\nb\r\n",
                     [](IncrementalCopyTest& t) {
                       std::filesystem::resize_file(static_cast<BoundaryTest&>(t).log_, 0);
                     },
                     false},
        BoundaryCase{"ReplacedByLongerLog", "a\r\nb\r\n",
                     [](IncrementalCopyTest& t) {
                       // The new log begins with the old log's six bytes, so comparing contents
                       // alone would take it for growth.
                       static_cast<BoundaryTest&>(t).ReplaceLog("a\r\nb\r\nc\r\n");
                     },
                     false},
        BoundaryCase{"RewrittenInPlaceAtTheOldEnd", BigLog(),
                     [](IncrementalCopyTest& t) {
                       auto& test = static_cast<BoundaryTest&>(t);
                       // Changes one byte among the last ten, then appends, so that by size alone
                       // the log looks as if it had merely grown.
                       test.OverwriteInPlace(std::filesystem::file_size(test.log_) - 10, "#");
                       AppendBytes(test.log_, "more\r\n");
                     },
                     false},
        BoundaryCase{"RewrittenInPlaceAtTheStart", BigLog(),
                     [](IncrementalCopyTest& t) {
                       auto& test = static_cast<BoundaryTest&>(t);
                       test.OverwriteInPlace(5, "#");
                       AppendBytes(test.log_, "more\r\n");
                     },
                     false},
        BoundaryCase{"AllTxtTouched", "a\r\nb\r\n",
                     [](IncrementalCopyTest& t) {
                       auto& test = static_cast<BoundaryTest&>(t);
                       // The bytes of all.txt stay right; a changed modification time alone must
                       // be enough to force a full copy.
                       test.SetModified(test.kept_.AllTxtPath(), 1'600'000'000);
                       AppendBytes(test.log_, "c\r\n");
                     },
                     false},
        BoundaryCase{"AllTxtEdited", "a\r\nb\r\n",
                     [](IncrementalCopyTest& t) {
                       auto& test = static_cast<BoundaryTest&>(t);
                       WriteBytes(test.kept_.AllTxtPath(), "x\r\n");
                       AppendBytes(test.log_, "c\r\n");
                     },
                     false},
        BoundaryCase{"DeletedAndRecreatedShorter", "a\r\nb\r\n",
                     [](IncrementalCopyTest& t) {
                       auto& test = static_cast<BoundaryTest&>(t);
                       std::filesystem::remove(test.log_);
                       // A file system may give the new file the old one's identity, but 3 bytes
                       // are fewer than the 6 already copied.
                       WriteBytes(test.log_, "c\r\n");
                     },
                     false},
        BoundaryCase{"AnotherConfiguration", "a\r\nb\r\n",
                     [](IncrementalCopyTest& t) {
                       auto& test = static_cast<BoundaryTest&>(t);
                       const auto other = test.log_.parent_path().parent_path() / "rig2";
                       std::filesystem::create_directory(other);
                       WriteBytes(other / "ALL.TXT", "a\r\nb\r\nc\r\n");
                       // Both workspaces and log_ must move together: the runs find the log
                       // through log_dir, while RunAndCompare reads it through log_.
                       test.kept_.log_dir = other.string();
                       test.scratch_.log_dir = other.string();
                       test.log_ = other / "ALL.TXT";
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IncrementalCopyTest, DeletedLogFailsAsBeforeAndTheNextLogIsCopiedInFull) {
  WriteBytes(log_, "a\r\nb\r\n");
  RunAndCompare();
  std::filesystem::remove(log_);
  // With the log gone, this checks that both workspaces end in the same outcome.
  RunAndCompare();
  WriteBytes(log_, "a\r\nb\r\nc\r\n");
  // The new log starts with the old six bytes, so appending the last three would look plausible,
  // yet a full copy is required.
  EXPECT_FALSE(RunAndCompare());
}

// Random logs grown in random appends, with truncations, replacements and meddling in between;
// every run must equal a full run from scratch. MERROWIN_PROPERTY_SEED replays another seed.
TEST_F(IncrementalCopyTest, RandomHistoriesEqualFullCopies) {
  const char* seed_text = std::getenv("MERROWIN_PROPERTY_SEED");
  const std::uint32_t seed = seed_text ? static_cast<std::uint32_t>(std::stoul(seed_text)) : 5150;
  std::mt19937 random(seed);
  const auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  // Gives 0 to n - 1. Zero needs its own answer, because n - 1 would wrap round to the largest
  // 64-bit value.
  const auto below = [&](std::uint64_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random);
  };
  const auto random_bytes = [&] {
    std::string bytes;
    const int lines = static_cast<int>(below(6));
    for (int i = 0; i < lines; ++i) {
      const auto length = below(40);
      for (std::uint64_t k = 0; k < length; ++k) bytes += static_cast<char>('A' + below(26));
      // Half the picks are CR LF. The empty end lets a line run on into the next one or into the
      // next append.
      const char* ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", ""};
      bytes += ends[below(6)];
    }
    if (chance(30)) {  // a ragged piece that may split a CR LF or a line
      const char alphabet[] = {'a', ' ', '\r', '\n'};
      for (auto k = below(6); k > 0; --k) bytes += alphabet[below(4)];
    }
    // The + 1 allows the position after the last byte, so an empty piece can get a NUL too.
    if (chance(2)) bytes.insert(below(bytes.size() + 1), 1, '\0');
    return bytes;
  };

  // A fixed number of steps, whatever the machine's speed, so that every run checks as much.
  constexpr int kSteps = 250;
  int runs = 0, appended = 0;
  WriteBytes(log_, "");
  for (int step = 0; step < kSteps; ++step) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
    // One draw picks the step: 0-69 append, 70-74 truncate, 75-79 replace, 80-83 overwrite, 84-86
    // and 89-90 and so on down the chain. With an empty log, 80-83 falls through to the branch
    // that sets the time of all.txt.
    const int what = static_cast<int>(below(100));
    const bool exists = std::filesystem::exists(log_);
    const auto size = exists ? std::filesystem::file_size(log_) : 0;
    if (!exists) {
      WriteBytes(log_, random_bytes());
    } else if (size > 100000) {
      // Kept under two guard windows, so that every change in place lies inside one of them.
      ReplaceLog(random_bytes());
    } else if (what < 70) {
      AppendBytes(log_, random_bytes());
    } else if (what < 75) {
      // Can pick 0, which empties the log, or the full size, which changes nothing.
      std::filesystem::resize_file(log_, below(size + 1));
    } else if (what < 80) {
      ReplaceLog(random_bytes());
    } else if (what < 84 && size > 0) {
      OverwriteInPlace(below(size), std::string(1, static_cast<char>('a' + below(3))));
      if (chance(50)) AppendBytes(log_, random_bytes());
    } else if (what < 87) {
      SetModified(kept_.AllTxtPath(), 1'600'000'000 + static_cast<std::time_t>(below(1000)));
    } else if (what < 89) {
      AppendBytes(kept_.AllTxtPath(), "x");
    } else if (what < 91) {
      std::filesystem::remove(log_);
      // Half the time the log stays missing for this step's comparison; the next step then writes
      // a new one.
      if (chance(50)) WriteBytes(log_, random_bytes());
    }  // else: nothing new since the last run
    appended += RunAndCompare();
    ++runs;
    // Stops at the first mismatch, since later steps would start from a workspace already known to
    // differ.
    if (HasFailure()) break;
  }
  RecordProperty("runs", runs);
  RecordProperty("appended", appended);
  // Without this the test would still pass if each run copied in full. Over 250 runs at least 126
  // must append.
  EXPECT_GT(appended * 2, runs) << "the appending path must be the common one";
}

}  // namespace
}  // namespace merrowin
