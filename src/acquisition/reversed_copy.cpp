// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/reversed_copy.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/error.h"
#include "acquisition/file_services.h"
#include "acquisition/line_count.h"
#include "acquisition/log_file.h"
#include "acquisition/text_file.h"
#include "acquisition/window_port.h"
#include "acquisition/workspace.h"

namespace merrowin {
namespace {

constexpr std::uint64_t kGuardWindow = 64 * 1024;

// The log is read letting WSJT-X in: it may append meanwhile.
bool SameBytes(const std::filesystem::path& log, const std::filesystem::path& all_txt,
               std::uint64_t offset, std::uint64_t length) {
  if (length == 0) return true;
  const auto size = static_cast<std::size_t>(length);
  const auto log_bytes = std::make_unique_for_overwrite<char[]>(size);
  const auto all_bytes = std::make_unique_for_overwrite<char[]>(size);
  InputFile log_file(log, InputFile::WrittenByAnother{});
  InputFile all_file(all_txt);
  return log_file.ReadAt(offset, log_bytes.get(), size) == size &&
         all_file.ReadAt(offset, all_bytes.get(), size) == size &&
         std::equal(log_bytes.get(), log_bytes.get() + size, all_bytes.get());
}

// WSJT-X only ever appends to its log. When the log is the file copied last time, no shorter,
// and all.txt is as the last run left it, only the new bytes need copying. Byte checks at the
// start and at the old end catch a log rewritten in place. False: copy the whole log (an append
// that fails part-way has cut all.txt back to what it was).
bool AppendNewBytes(const std::filesystem::path& log, const std::filesystem::path& all_txt,
                    const CopyTrail& trail) {
  if (!trail.valid) return false;
  const auto log_now = GetFileStamp(log);
  const auto all_now = GetFileStamp(all_txt);
  if (!log_now || !all_now || !(log_now->identity == trail.log) || !(*all_now == trail.work_copy))
    return false;
  const std::uint64_t old_size = all_now->size;
  if (log_now->size < old_size) return false;
  const std::uint64_t window = std::min(kGuardWindow, old_size);
  try {
    if (!SameBytes(log, all_txt, 0, window) ||
        !SameBytes(log, all_txt, old_size - window, window)) {
      return false;
    }
  } catch (const Error&) {
    return false;
  }
  return log_now->size == old_size ||
         AppendFileRange(log, old_size, log_now->size - old_size, all_txt);
}

// Remembers all.txt, a whole copy of the log's first bytes, for the next run.
void LeaveTrail(Workspace& workspace, const std::filesystem::path& log, const LineCounter& counter,
                bool appended) {
  const auto log_now = GetFileStamp(log);
  const auto work_copy = GetFileStamp(workspace.AllTxtPath());
  if (!log_now || !work_copy || work_copy->size > log_now->size) return;
  workspace.copy_trail = CopyTrail{true, log_now->identity, *work_copy, counter, appended};
}

}  // namespace

int DepthPercentage(std::uint64_t count) {
  if (count <= 1) return 0;
  if (count <= 100) return 100;
  if (count <= 200) return 50;
  if (count <= 500) return 25;
  if (count <= 2000) return 15;
  if (count <= 99001) return 5;
  return 0;
}

void MakeReversedCopy(Workspace& workspace, WindowPort& window) {
  const auto log = LogPath(workspace);
  if (IsFileLocked(log)) return;
  window.SetActivity(Activity::kCopying);
  // all.txt is about to change: the trail holds only once this run has counted it. A log that
  // has gone forgets it too, so that whatever file comes in its place is copied whole.
  const CopyTrail trail = std::exchange(workspace.copy_trail, CopyTrail{});
  if (!FileExists(log)) throw InvalidDateEncode();
  const auto all_txt_path = workspace.AllTxtPath();
  const bool appended = AppendNewBytes(log, all_txt_path, trail);
  LineCounter counter = appended ? trail.counter : LineCounter{};
  // A copy that fails leaves all.txt as it was, and nothing further is made from it. A whole
  // copy is counted while it is written.
  if (!appended) {
    ReplaceFile(all_txt_path, [&](OutputFile& all_txt) {
      ConcurrentLineCount counting(all_txt.Path());
      const std::uint64_t length =
          all_txt.WriteContentOf(log, [&](std::uint64_t written) { counting.Written(written); });
      counter = counting.Finish(length);
    });
  }

  InputFile all_txt(all_txt_path);
  if (appended) CountLines(all_txt, trail.work_copy.size, counter);
  LeaveTrail(workspace, log, counter, appended);

  const std::uint64_t count = counter.Lines();
  window.SetLogLineCount(count);
  const int depth = DepthPercentage(count);
  window.SetDepth(depth);
  // An empty log gives an empty slice rather than an index error: the operator who has just
  // cleared ALL.TXT has done nothing wrong.
  const std::uint64_t newest = count == 0 ? 0 : count - 1;
  const std::uint64_t older = newest * static_cast<std::uint64_t>(depth) / 100;
  window.SetCheckCount(older);
  const std::vector<std::string> slice =
      ReadLastLines(all_txt, counter.TextBytes(), count == 0 ? 0 : older + 1);
  SaveTextFileAtomically(workspace.RevAllPath(), slice);
  workspace.revall_log_lines = count;
  window.SetCheckCount(slice.size());
  window.SetActivity(Activity::kIdle);
  workspace.copy_done = true;
}

}  // namespace merrowin
