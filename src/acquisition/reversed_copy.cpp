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

bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b, std::uint64_t offset,
               std::uint64_t length) {
  if (length == 0) return true;
  const auto size = static_cast<std::size_t>(length);
  const auto a_bytes = std::make_unique_for_overwrite<char[]>(size);
  const auto b_bytes = std::make_unique_for_overwrite<char[]>(size);
  InputFile a_file(a);
  InputFile b_file(b);
  return a_file.ReadAt(offset, a_bytes.get(), size) == size &&
         b_file.ReadAt(offset, b_bytes.get(), size) == size &&
         std::equal(a_bytes.get(), a_bytes.get() + size, b_bytes.get());
}

// WSJT-X only ever appends to its log. When the log is the file copied last time, no shorter,
// and all.txt is as the last run left it, only the new bytes need copying. Byte checks at the
// start and at the old end catch a log rewritten in place. False: copy the whole log.
bool AppendNewBytes(const std::filesystem::path& log, const std::filesystem::path& all_txt,
                    const CopyTrail& trail) {
  if (!trail.valid) return false;
  FileStamp log_now, all_now;
  if (!GetFileStamp(log, log_now) || !GetFileStamp(all_txt, all_now)) return false;
  if (!(log_now.identity == trail.log) || !(all_now == trail.work_copy)) return false;
  const std::uint64_t old_size = all_now.size;
  if (log_now.size < old_size) return false;
  const std::uint64_t window = std::min(kGuardWindow, old_size);
  try {
    if (!SameBytes(log, all_txt, 0, window) ||
        !SameBytes(log, all_txt, old_size - window, window)) {
      return false;
    }
  } catch (const Error&) {
    return false;
  }
  return log_now.size == old_size ||
         AppendFileRange(log, old_size, log_now.size - old_size, all_txt);
}

// Remembers all.txt for the next run, but only when it now holds a copy of the log's first
// bytes: a copy that visibly failed leaves the previous all.txt, which may not be one.
void LeaveTrail(Workspace& workspace, const std::filesystem::path& log, const FileStamp& before,
                const LineCounter& counter, bool appended) {
  CopyTrail trail;
  FileStamp log_now;
  if (!GetFileStamp(log, log_now) || !GetFileStamp(workspace.AllTxtPath(), trail.work_copy)) {
    return;
  }
  if (!appended && trail.work_copy == before) return;
  if (trail.work_copy.size > log_now.size) return;
  trail.valid = true;
  trail.log = log_now.identity;
  trail.counter = counter;
  trail.appended = appended;
  workspace.copy_trail = trail;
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
  const auto all_txt_path = workspace.AllTxtPath();
  // all.txt is about to change: the trail holds only once this run has counted it.
  const CopyTrail trail = std::exchange(workspace.copy_trail, CopyTrail{});
  FileStamp before;
  GetFileStamp(all_txt_path, before);
  const bool appended = AppendNewBytes(log, all_txt_path, trail);
  if (!appended) CopyFileOverwrite(log, all_txt_path);
  if (!FileExists(log)) throw InvalidDateEncode();

  InputFile all_txt(all_txt_path);
  LineCounter counter = appended ? trail.counter : LineCounter{};
  CountLines(all_txt, appended ? trail.work_copy.size : 0, counter);
  LeaveTrail(workspace, log, before, counter, appended);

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
  window.SetCheckCount(slice.size());
  window.SetActivity(Activity::kIdle);
  workspace.copy_done = true;
}

}  // namespace merrowin
