#include "acquisition/reversed_copy.h"

#include <string>
#include <vector>

#include "acquisition/error.h"
#include "acquisition/file_services.h"
#include "acquisition/line_count.h"
#include "acquisition/log_source.h"
#include "acquisition/text_file.h"
#include "acquisition/window_port.h"
#include "acquisition/workspace.h"
#include "records/colour.h"

namespace merrowin {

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
  window.SetIndicator(kSpringGreen);
  CopyFileOverwrite(log, workspace.AllTxtPath());
  if (!FileExists(log)) throw InvalidDateEncode();

  InputFile all_txt(workspace.AllTxtPath());
  LineCounter counter;
  CountLines(all_txt, 0, counter);
  const std::uint64_t count = counter.Lines();
  window.SetLogLineCount(std::to_string(count));
  const int depth = DepthPercentage(count);
  window.SetDepth(std::to_string(depth));
  // An empty log gives an empty slice rather than an index error: the operator who has just
  // cleared ALL.TXT has done nothing wrong.
  const std::uint64_t newest = count == 0 ? 0 : count - 1;
  const std::uint64_t older = newest * static_cast<std::uint64_t>(depth) / 100;
  window.SetCheckCount(std::to_string(older));
  const std::vector<std::string> slice =
      ReadLastLines(all_txt, counter.TextBytes(), count == 0 ? 0 : older + 1);
  SaveTextFileAtomically(workspace.RevAllPath(), slice);
  window.SetCheckCount(std::to_string(slice.size()));
  window.SetIndicator(kClWhite);
  workspace.copy_done = true;
}

}  // namespace merrowin
