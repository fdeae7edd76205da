// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/snapshot.h"

#include <chrono>
#include <cstdio>

#include "acquisition/text_file.h"
#include "records/listing.h"

namespace merrowin {

// Turns a listing into lines of text and saves them under a name made from a time. SaveSnapshot
// joins the two other functions: SnapshotStamp names the file and SnapshotLines supplies its
// content. The caller passes the time in, as nothing here reads a clock, and two saves to one
// folder within the same second share a name.
std::string SnapshotStamp(FileTime local) {
  using namespace std::chrono;
  // The local seconds are counted from 1970 as if they were UTC, so the calendar parts come out
  // local with no time zone lookup.
  const sys_seconds moment{seconds{local.local_seconds}};
  // floor rounds down even before 1970, so the time of day stays within 0 to 86399 seconds.
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{moment - day};
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02u_%02d%02d%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return stamp;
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
                                   FileTime local) {
  // The stamp is taken before the rows are read: the name does not depend on the export's length.
  std::filesystem::path path = work_dir / (SnapshotStamp(local) + ".csv");
  SaveTextFileAtomically(path, SnapshotLines(listing));
  return path;
}

}  // namespace merrowin
