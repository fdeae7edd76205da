// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/accessible_texts.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace merrowin {
namespace {

// A constant table pairs each control's designer name with its spoken name and hint, and the
// functions after it put changing values into words. TextsOf looks a row up by control and
// NameWithState builds on it, so a control without a row throws from both. ActivityWords,
// KnownCallsWords and ThresholdValueText don't touch the table; they only format the value they
// are given. No state is kept, and the rows view string literals, so what the lookups hand out
// stays valid for the life of the program.
constexpr std::array kTable = {
    ControlTexts{"Edit1", "Own call", "Enter your call to select any entries matching your call"},
    ControlTexts{"Edit2", "Search list",
                 "Will Match text in columns Call1, Call2 and Grid/Report, comma separated"},
    ControlTexts{"ScrollBar1", "Low threshold in dB", "Slider adjusts compare level for highlight"},
    ControlTexts{"Edit3", "Search depth in percent", "% of records to be searched (eg 5%)"},
    ControlTexts{"Edit4", "Lines in the log", "Number of records in ALL.TXT"},
    ControlTexts{"Edit5", "Lines checked", "Records to be checked"},
    ControlTexts{"Button1", "Process", "Process data ie. search now"},
    ControlTexts{"CheckBox1", "Auto refresh", "Allows automatic data updates i.e. enable/disable"},
    ControlTexts{"NiceGrid1", "Listing",
                 "Display of entries matching MYCall ++OR++ Search List data"},
    ControlTexts{"Button2", "Reset Wild", "Reset the Search list back to *"},
    ControlTexts{"CheckBox2", "Own call active", ""},
    ControlTexts{"CheckBox3", "Search list active", ""},
    ControlTexts{"Button4", "Snapshot",
                 "Snapshot button : saves current screen listings to file based on "
                 "YYYYMMDD_HHMMSS.TXT into the application folder"},
    ControlTexts{"UpDown1", "Listing font size",
                 "Increase/decrease font size (within limits) of listing data"},
    ControlTexts{"CheckBox5", "CQ only",
                 "Display only CQ calls (deactivates MyCall and Search List actions)"},
    // Edit6 shows the threshold of whichever slider moved last.
    ControlTexts{"Edit6", "Last set threshold in dB",
                 "Received threshold level in dB for highlight"},
    ControlTexts{"ScrollBar2", "High threshold in dB",
                 "High sig level threshhold for highlighting"},
    ControlTexts{"CheckBox6", "Search field Call 1", "use Call1 match"},
    ControlTexts{"CheckBox7", "Search field Call 2", "use Call2 match"},
    ControlTexts{"CheckBox8", "Search field Grid/Rpt", "use Grid/Info match"},
    ControlTexts{"CheckBox9", "Search field audio frequency", "Use AF tone freq match"},
    ControlTexts{"CheckBox10", "Search field date and time", "Match Date/Time field"},
    ControlTexts{"CheckBox11", "Search field frequency", "Match Freq field"},
    ControlTexts{"CheckBox12", "Search field Tx or Rx", "Match Transmit/Receive field"},
    ControlTexts{"CheckBox13", "Search field mode", "Match emission mode field"},
    ControlTexts{"CheckBox14", "Search field level", "Match received signal level field"},
    ControlTexts{"CheckBox15", "Search field time offset", "Match DT field i.e. time error"},
    ControlTexts{"ComboBox1", "WSJT-X configuration",
                 "Select desired WSJT-X configuration from rigs.txt file"},
    ControlTexts{"Shape1", "Activity", "Shows a green or yellow flash when updating data"},
    ControlTexts{"Label6", "Second of the minute", ""},
    ControlTexts{"Label7", "Logged calls", ""},
    ControlTexts{"Shape2", "Logged calls list", ""},
};

}  // namespace

// The span views the static table itself, so nothing is copied and a row added above appears here
// without further change.
std::span<const ControlTexts> ControlTextTable() { return kTable; }

const ControlTexts& TextsOf(std::string_view control) {
  // The search is linear and compares the whole name, case included. Were a control listed twice,
  // its first row would win.
  const auto found = std::find_if(kTable.begin(), kTable.end(), [control](const ControlTexts& row) {
    return row.control == control;
  });
  // The end iterator must not be dereferenced, so an unknown name has to leave here, with the name
  // in the message.
  if (found == kTable.end()) {
    throw std::out_of_range("No accessible texts for " + std::string(control));
  }
  return *found;
}

// The name is copied into a string of its own because the table is constant. An empty state still
// leaves the colon and space after the name.
std::string NameWithState(std::string_view control, std::string_view state) {
  std::string name(TextsOf(control).name);
  return name.append(": ").append(state);
}

std::string ActivityWords(Activity activity) {
  switch (activity) {
    case Activity::kCopying:
      return "Copying the log";
    case Activity::kReading:
      return "Reading the decodes";
    case Activity::kIdle:
      break;
  }
  // Idle comes here through its break, and so would a value outside the enumerators, so every path
  // returns a text.
  return "Idle";
}

std::string KnownCallsWords(std::optional<std::size_t> count) {
  // No list and an empty list read differently: without a count this line answers, while a count
  // of 0 goes on and gives "0 logged calls".
  if (!count) return "No list of logged calls";
  return std::to_string(*count) + (*count == 1 ? " logged call" : " logged calls");
}

// A minus sign comes from the number itself; zero and positive values get no sign.
std::string ThresholdValueText(int decibels) { return std::to_string(decibels) + " dB"; }

}  // namespace merrowin
