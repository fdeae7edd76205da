#include "qt/snapshot.h"

#include "acquisition/text_file.h"
#include "records/listing.h"

namespace merrowin {

std::string SnapshotStamp(const QDateTime& local) {
  return local.toString(QStringLiteral("yyyyMMdd_HHmmss")).toStdString();
}

std::vector<std::string> SnapshotLines(const Listing& listing) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(listing.RowCount()));
  for (int row = 0; row < listing.RowCount(); ++row) {
    std::string line;
    for (int column = 0; column < listing.ColumnCount(); ++column) {
      line += listing.Cell(column, row);
      line += ',';
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::filesystem::path SaveSnapshot(const std::filesystem::path& work_dir, const Listing& listing,
                                   const QDateTime& local) {
  // The stamp is taken before the rows are read: the name does not depend on the export's length.
  std::filesystem::path path = work_dir / (SnapshotStamp(local) + ".csv");
  SaveTextFileAtomically(path, SnapshotLines(listing));
  return path;
}

}  // namespace merrowin
