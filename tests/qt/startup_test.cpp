// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <climits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/log_file.h"
#include "acquisition/log_source.h"
#include "core/error_report.h"
#include "core/placement.h"
#include "core/window_design.h"
#include "extreme_settings.h"
#include "form_fixture.h"
#include "memory_settings_store.h"
#include "qt/listing_grid.h"
#include "qt/rectangle_shape.h"
#include "qt/up_down_buttons.h"
#include "records/colour.h"
#include "records/listing.h"

namespace merrowin::testing {
namespace {

using StartUpTest = FormTest;

// Gives each box as text such as "CheckBox3=on", so a failed comparison names the box that
// differs. The order is that of the list here, and expected lists must follow it. There is no
// CheckBox4 in it.
std::vector<std::string> CheckBoxStates(const TForm1& form) {
  std::vector<std::string> states;
  for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox5", "CheckBox6",
                           "CheckBox7", "CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11",
                           "CheckBox12", "CheckBox13", "CheckBox14", "CheckBox15"}) {
    const auto* box = form.findChild<QCheckBox*>(QString::fromLatin1(name));
    states.push_back(std::string(name) + (box->isChecked() ? "=on" : "=off"));
  }
  return states;
}

// Pins the state of a first start, with no settings, no rig list and no log. Most other tests here
// change one stored value and lean on these defaults, so a changed default shows up here first.
TEST_F(StartUpTest, EmptyStoreGivesTheDefaultsSeedsTheFilesAndFillsTheListing) {
  auto form = StartForm();

  EXPECT_EQ(form->windowTitle().toStdString(), std::string(kDesignedCaption) + "  V1.0.0.1");
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit1")->text(), "TARVEK");
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit2")->text(), "*");
  EXPECT_EQ(CheckBoxStates(*form),
            (std::vector<std::string>{
                "CheckBox1=off", "CheckBox2=off", "CheckBox3=on", "CheckBox5=off", "CheckBox6=on",
                "CheckBox7=on", "CheckBox8=on", "CheckBox9=on", "CheckBox10=off", "CheckBox11=off",
                "CheckBox12=off", "CheckBox13=off", "CheckBox14=off", "CheckBox15=off"}));
  EXPECT_EQ(Find<QScrollBar>(*form, "ScrollBar1")->value(), -10);
  EXPECT_EQ(Find<QScrollBar>(*form, "ScrollBar2")->value(), 6);
  EXPECT_EQ(form->LowThreshold(), -10);
  EXPECT_EQ(form->HighThreshold(), 6);
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit6")->text(), "-10");

  auto* combo = Find<QComboBox>(*form, "ComboBox1");
  ASSERT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->currentText(), "Default");
  EXPECT_EQ(form->State().log_dir, DefaultLogDir());

  // The WSJT-X folder held no log: the log and both working files got the placeholder lines.
  for (const auto& path :
       {LogPath(form->State()), work_dir_ / "all.txt", work_dir_ / "revall.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
  // Both sides are made canonical because the same folder can be spelled in different ways, for
  // example through a symbolic link or with a trailing separator.
  EXPECT_EQ(std::filesystem::canonical(form->State().work_dir),
            std::filesystem::canonical(work_dir_));
  const Listing& listing = form->ListingTable();
  // Row 0 is the header and the six placeholder lines follow, from 1239 in row 1 down to 1234 in
  // row 6.
  ASSERT_EQ(listing.RowCount(), 7);
  EXPECT_EQ(listing.RowAt(0), Listing::HeaderTexts());
  EXPECT_EQ(listing.Cell(7, 1), "1239");
  EXPECT_EQ(listing.Cell(7, 6), "1234");
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit5")->text(), "6");
  EXPECT_TRUE(Find<QTimer>(*form, "Timer1")->isActive());
  EXPECT_EQ(Find<QTimer>(*form, "Timer1")->interval(), 1000);

  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  EXPECT_EQ(grid->font().family(), "Courier New");
  EXPECT_EQ(grid->FontSize(), 8);
  const std::vector<int> widths = {50, 100, 60, 30, 40, 40, 40, 60, 80, 80, 60};
  for (int column = 0; column < 11; ++column) {
    EXPECT_EQ(grid->columnWidth(column), widths[static_cast<std::size_t>(column)]) << column;
  }
  EXPECT_FALSE(Find<RectangleShape>(*form, "Shape2")->isVisible());
  EXPECT_FALSE(Find<QLabel>(*form, "Label7")->isVisible());
  EXPECT_EQ(Find<RectangleShape>(*form, "Shape1")->Fill(), QColor(255, 255, 255));
  EXPECT_EQ(form->OuterSize(), QSize(700, 475));
  // The window's outer height less 131 is left for the grid, here 344. The placement tests below
  // use the same difference for other heights.
  EXPECT_EQ(grid->height(), 475 - 131);
  CloseForm(*form);
}

// The caption gets the version at start-up; the icon name, by which desktops name the program,
// stays the application title.
TEST_F(StartUpTest, TheIconNameIsTheApplicationTitleBeforeAndAfterStartUp) {
  // A form that is built but never shown has not gone through start-up, so this is the name as the
  // constructor leaves it.
  EXPECT_EQ(TForm1().windowIconText().toStdString(), kApplicationTitle);
  auto form = StartForm();
  EXPECT_NE(form->windowTitle().toStdString(), kApplicationTitle);
  EXPECT_EQ(form->windowIconText().toStdString(), kApplicationTitle);
  CloseForm(*form);
}

// The block ends the first window before the second is built, so the values can only travel
// through the settings file. Nearly every value set differs from its default; otherwise a value
// that was never saved would come back looking right.
TEST_F(StartUpTest, ClosingWritesAllValuesAndASecondStartUpRestoresThem) {
  {
    auto form = StartForm();
    Find<QScrollBar>(*form, "ScrollBar1")->setValue(12);
    Find<QScrollBar>(*form, "ScrollBar2")->setValue(20);
    Find<QCheckBox>(*form, "CheckBox1")->setChecked(true);
    Find<QCheckBox>(*form, "CheckBox2")->setChecked(true);
    Find<QCheckBox>(*form, "CheckBox3")->setChecked(false);
    Find<QCheckBox>(*form, "CheckBox6")->setChecked(false);
    // This box is already off by default. Clearing it while CheckBox14 is ticked shows that the
    // two are stored apart.
    Find<QCheckBox>(*form, "CheckBox12")->setChecked(false);
    Find<QCheckBox>(*form, "CheckBox14")->setChecked(true);
    Find<QLineEdit>(*form, "Edit1")->setText("ZL1ABC");
    Find<QLineEdit>(*form, "Edit2")->setText("CQ, DX,K1");
    // One click takes the font from the default 8 to 9, the value looked for in the store and in
    // the second window.
    Find<UpDownButtons>(*form, "UpDown1")->UpArrow()->click();
    ResizeOuter(*form, QSize(700, 600));
    CloseForm(*form);
  }

  // Untouched settings are written as well, so the file holds the full set after the first close.
  EXPECT_EQ(ReadStoreFile().size(), kOwnSettingCount);
  EXPECT_EQ(Stored(Setting::kLowThresh), "12");
  EXPECT_EQ(Stored(Setting::kHighThresh), "20");
  EXPECT_EQ(Stored(Setting::kAuto), "1");
  EXPECT_EQ(Stored(Setting::kMatch), "0");
  EXPECT_EQ(Stored(Setting::kLvl), "1");
  EXPECT_EQ(Stored(Setting::kTr), "0");
  EXPECT_EQ(Stored(Setting::kSize), "9");
  EXPECT_EQ(Stored(Setting::kMycall), "ZL1ABC");
  EXPECT_EQ(Stored(Setting::kWidth), "700");
  EXPECT_EQ(Stored(Setting::kHeight), "600");
  EXPECT_EQ(Stored(Setting::kRig), "0");

  auto form = StartForm();
  EXPECT_EQ(Find<QScrollBar>(*form, "ScrollBar1")->value(), 12);
  EXPECT_EQ(Find<QScrollBar>(*form, "ScrollBar2")->value(), 20);
  EXPECT_EQ(form->LowThreshold(), 12);
  EXPECT_EQ(form->HighThreshold(), 20);
  EXPECT_EQ(CheckBoxStates(*form),
            (std::vector<std::string>{
                "CheckBox1=on", "CheckBox2=on", "CheckBox3=off", "CheckBox5=off", "CheckBox6=off",
                "CheckBox7=on", "CheckBox8=on", "CheckBox9=on", "CheckBox10=off", "CheckBox11=off",
                "CheckBox12=off", "CheckBox13=off", "CheckBox14=on", "CheckBox15=off"}));
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit1")->text(), "ZL1ABC");
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit2")->text(), "CQ, DX,K1");
  EXPECT_EQ(Find<ListingGrid>(*form, "NiceGrid1")->FontSize(), 9);
  EXPECT_EQ(form->OuterSize(), QSize(700, 600));
  CloseForm(*form);
}

// An absent optional means the name is not in the store at all, which is a different case from a
// stored text that is not a number.
struct ThresholdCase {
  friend void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::optional<std::string> stored_low;
  std::optional<std::string> stored_high;
  // The sliders' positions after start-up. The low and high thresholds must be equal to them, also
  // where a stored number was clamped.
  int slider1;
  int slider2;
  const char* edit6;
};

class StoredThresholdTest : public FormTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Edit6 shows the slider that moved last, and the low one is restored before the high one. With -5
// and 10 both move and Edit6 ends at 10. With -5 and 6 the high slider already stands at 6, so
// nothing moves it and Edit6 stays at -5. Restoring them in the other order would change these
// texts.
TEST_P(StoredThresholdTest, SlidersThresholdsAndEdit6FollowTheStartUpSteps) {
  const ThresholdCase& c = GetParam();
  std::map<Setting, std::string> store;
  if (c.stored_low) store[Setting::kLowThresh] = *c.stored_low;
  if (c.stored_high) store[Setting::kHighThresh] = *c.stored_high;
  WriteStore(store);

  auto form = StartForm();
  EXPECT_EQ(Find<QScrollBar>(*form, "ScrollBar1")->value(), c.slider1);
  EXPECT_EQ(Find<QScrollBar>(*form, "ScrollBar2")->value(), c.slider2);
  EXPECT_EQ(form->LowThreshold(), c.slider1);
  EXPECT_EQ(form->HighThreshold(), c.slider2);
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit6")->text().toStdString(), c.edit6);
  CloseForm(*form);
}

// Clamping shows the ends of the ranges: a stored low of 100 becomes 40 and -50 becomes -30, while
// a stored high of -5 becomes 0. Text that is not wholly a number, such as "7dB", counts as not
// stored and gives -10, not 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredThresholdTest,
    ::testing::Values(
        ThresholdCase{"Fresh", std::nullopt, std::nullopt, -10, 6, "-10"},
        // The design step puts the low slider at 5; a stored 5 does not move it again.
        ThresholdCase{"LowFive", "5", std::nullopt, 5, 6, "5"},
        ThresholdCase{"HighTenLowMinusFive", "-5", "10", -5, 10, "10"},
        ThresholdCase{"HighAtItsDesignPosition", "-5", "6", -5, 6, "-5"},
        ThresholdCase{"ClampedAbove", "100", std::nullopt, 40, 6, "40"},
        ThresholdCase{"ClampedBelow", "-50", "-5", -30, 0, "0"},
        ThresholdCase{"NotAWholeNumber", "7dB", "x", -10, 6, "-10"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BooleanCase {
  friend void PrintTo(const BooleanCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* stored;
  bool auto_ticked;   // default false
  bool match_ticked;  // default true
};

class StoredBooleanTest : public FormTest, public ::testing::WithParamInterface<BooleanCase> {};

// The same text is stored for two settings whose defaults are opposite, which tells a value that
// was read from one that fell back. "0" clears both boxes, "2" ticks both, and "yes" leaves each
// at its own default, one off and one on.
TEST_P(StoredBooleanTest, AnyNonZeroNumberIsTrueAndOtherTextGivesTheDefault) {
  const BooleanCase& c = GetParam();
  WriteStore({{Setting::kAuto, c.stored}, {Setting::kMatch, c.stored}});
  auto form = StartForm();
  EXPECT_EQ(Find<QCheckBox>(*form, "CheckBox1")->isChecked(), c.auto_ticked);
  EXPECT_EQ(Find<QCheckBox>(*form, "CheckBox3")->isChecked(), c.match_ticked);
  CloseForm(*form);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredBooleanTest,
                         ::testing::Values(BooleanCase{"One", "1", true, true},
                                           BooleanCase{"Zero", "0", false, false},
                                           BooleanCase{"Two", "2", true, true},
                                           BooleanCase{"MinusOne", "-1", true, true},
                                           BooleanCase{"Word", "yes", false, true},
                                           BooleanCase{"DigitsThenLetters", "1x", false, true},
                                           BooleanCase{"Empty", "", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// All three are stored as on, a combination the window does not keep: the CQ box wins and the
// other two end up cleared, although one of them is also on by default.
TEST_F(StartUpTest, StoredCqUnticksBothActiveBoxes) {
  WriteStore({{Setting::kCqMatch, "1"}, {Setting::kCallActive, "1"}, {Setting::kMatch, "1"}});
  auto form = StartForm();
  EXPECT_TRUE(Find<QCheckBox>(*form, "CheckBox5")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(*form, "CheckBox2")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(*form, "CheckBox3")->isChecked());
  CloseForm(*form);
}

// The two settings start out opposite and are swapped before closing. If they shared a name or
// were crossed over, one of the two starts would show the wrong box ticked.
TEST_F(StartUpTest, TrAndLvlSelectorsAreRestoredIndependently) {
  WriteStore({{Setting::kTr, "1"}, {Setting::kLvl, "0"}});
  {
    auto form = StartForm();
    EXPECT_TRUE(Find<QCheckBox>(*form, "CheckBox12")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*form, "CheckBox14")->isChecked());
    // Now the opposite of what was stored, so the second start cannot pass on values left over
    // from the first.
    Find<QCheckBox>(*form, "CheckBox12")->setChecked(false);
    Find<QCheckBox>(*form, "CheckBox14")->setChecked(true);
    CloseForm(*form);
  }
  auto form = StartForm();
  EXPECT_FALSE(Find<QCheckBox>(*form, "CheckBox12")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(*form, "CheckBox14")->isChecked());
  CloseForm(*form);
}

// Settings missing from the map keep their defaults, so an empty map is a first start.
struct PlacementCase {
  friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::map<Setting, std::string> stored;
  QSize outer;
};

class StoredPlacementTest : public FormTest, public ::testing::WithParamInterface<PlacementCase> {};

// The width is fixed at 700, whether 300 or 1200 is stored. The height has a lower limit: 100
// becomes 250, while 600 and 670 are taken as they are. The grid follows the height the window
// really got, so the stored 100 leaves it 250 - 131 = 119.
TEST_P(StoredPlacementTest, TheWindowKeepsItsSizeLimits) {
  WriteStore(GetParam().stored);
  auto form = StartForm();
  EXPECT_EQ(form->OuterSize(), GetParam().outer);
  EXPECT_EQ(Find<ListingGrid>(*form, "NiceGrid1")->height(), GetParam().outer.height() - 131);
  CloseForm(*form);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPlacementTest,
    ::testing::Values(
        PlacementCase{"Defaults", {}, QSize(700, 475)},
        PlacementCase{
            "Design", {{Setting::kWidth, "700"}, {Setting::kHeight, "670"}}, QSize(700, 670)},
        PlacementCase{
            "TooSmall", {{Setting::kWidth, "300"}, {Setting::kHeight, "100"}}, QSize(700, 250)},
        PlacementCase{
            "TooWide", {{Setting::kWidth, "1200"}, {Setting::kHeight, "600"}}, QSize(700, 600)}),
    [](const auto& info) { return std::string(info.param.name); });

class ExtremeSettingsTest : public FormTest, public ::testing::WithParamInterface<ExtremeCase> {};

// Stored numbers at the ends of int and beyond: the window gets the placement the core's rule
// gives (the sanitizer build fails on any overflow on the way), the font is as stored until an
// arrow brings it within 7 to 11, and closing saves what was shown.
TEST_P(ExtremeSettingsTest, NoStoredNumberOverflows) {
  const ExtremeCase& c = GetParam();
  // Each direction needs a start of its own from the same stored number, because the click changes
  // the font size and closing saves the changed one.
  for (const TUDBtnType arrow : {TUDBtnType::btNext, TUDBtnType::btPrev}) {
    std::map<Setting, std::string> stored;
    MemorySettingsStore read_back;
    SettingsValues values;
    // The same text goes into the settings file for the window and into a store in memory for the
    // expectation. Reading the second one with the core's own ReadSetting gives the numbers the
    // window should start from, without repeating here how out-of-range text is treated.
    for (const Setting setting :
         {Setting::kLeft, Setting::kTop, Setting::kWidth, Setting::kHeight, Setting::kSize}) {
      stored[setting] = c.stored;
      read_back.Put(RowOf(setting).name, c.stored);
      ReadSetting(read_back, setting, values);
    }
    WriteStore(stored);
    auto form = StartForm();
    // The expected placement is worked out from the screens the form itself reports, so the test
    // does not depend on the size of the test platform's screen.
    const WindowBounds shown = ShownPlacement(values.bounds, form->ScreenAreas());
    const QRect frame = form->frameGeometry();
    EXPECT_EQ(frame.size(), QSize(shown.width, shown.height));
    // The offscreen platform itself keeps a window's frame off negative coordinates.
    if (shown.left >= 0 && shown.top >= 0) {
      EXPECT_EQ(frame.topLeft(), QPoint(shown.left, shown.top));
    }
    auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
    EXPECT_EQ(grid->FontSize(), values.font_size);
    auto* arrows = Find<UpDownButtons>(*form, "UpDown1");
    (arrow == TUDBtnType::btNext ? arrows->UpArrow() : arrows->DownArrow())->click();
    const int stepped = arrow == TUDBtnType::btNext ? c.larger : c.smaller;
    EXPECT_EQ(grid->FontSize(), stepped);
    CloseForm(*form);
    // The frame as shown is compared, not the stored text: a number that had to be corrected at
    // start-up is replaced in the store when the window closes.
    EXPECT_EQ(Stored(Setting::kLeft), std::to_string(frame.x()));
    EXPECT_EQ(Stored(Setting::kTop), std::to_string(frame.y()));
    EXPECT_EQ(Stored(Setting::kHeight), std::to_string(frame.height()));
    EXPECT_EQ(Stored(Setting::kSize), std::to_string(stepped));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtremeSettingsTest, ::testing::ValuesIn(kExtremeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A report from the desktop and what must remain of it. Where the kept values equal the reported
// ones the report was accepted; where they are 10, 20 and 700 by 550 the window has put its stored
// placement back.
struct ReportedSizeCase {
  friend void PrintTo(const ReportedSizeCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  QPoint reported_place;  // by the desktop, after the stored placement was applied
  QSize reported;         // outer sizes
  QPoint kept_place;
  QSize kept;
};

class ReportedSizeTest : public FormTest, public ::testing::WithParamInterface<ReportedSizeCase> {};

// A window manager may report late the size the window had before the program's last request
// (openbox on two screens), and a place it chose for that size: the placement set stands. Any
// other size is the desktop's or the user's choice and is kept, with its place.
TEST_P(ReportedSizeTest, OnlyASupersededSizeIsAskedForAgain) {
  // The stored height of 550 differs from the designed 670, so start-up really asks for a new size
  // and the designed one becomes the superseded size that a late report may carry.
  WriteStore({{Setting::kLeft, "10"}, {Setting::kTop, "20"}, {Setting::kHeight, "550"}});
  auto form = StartForm();
  ASSERT_EQ(form->OuterSize(), QSize(700, 550));
  ASSERT_EQ(form->frameGeometry().topLeft(), QPoint(10, 20));
  // Through the platform, as the window manager reports a place and size.
  const QSize frame = form->OuterSize() - form->size();
  // The cases give outer places and sizes, while the platform window is set by its client area.
  // This is the distance from the frame's corner to the client's corner; it is added to the place,
  // and the frame's extra size is taken off the size.
  const QPoint client = form->geometry().topLeft() - form->frameGeometry().topLeft();
  const ReportedSizeCase& c = GetParam();
  form->windowHandle()->setGeometry(QRect(c.reported_place + client, c.reported - frame));
  // Twice: what the window asks for in answer is posted during the first round.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  // The platform window and the widget are both checked, since one could hold the new size while
  // the other still has the old one.
  EXPECT_EQ(form->windowHandle()->size(), c.kept - frame);
  EXPECT_EQ(form->OuterSize(), c.kept);
  EXPECT_EQ(form->frameGeometry().topLeft(), c.kept_place);
  CloseForm(*form);
  // The file must hold the kept placement too; otherwise a late report could still reach the next
  // start through the store.
  EXPECT_EQ(Stored(Setting::kLeft), std::to_string(c.kept_place.x()));
  EXPECT_EQ(Stored(Setting::kTop), std::to_string(c.kept_place.y()));
  EXPECT_EQ(Stored(Setting::kHeight), std::to_string(c.kept.height()));
}

// A report of 700 by 670 is the size from before the stored one, so 550 is asked for again, and a
// place that came with it, such as 10, 5, is dropped. A height of 520 was never requested by the
// window, so it stays, together with the place 40, 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportedSizeTest,
    ::testing::Values(ReportedSizeCase{"TheDesignedSize", QPoint(10, 20), QSize(700, 670),
                                       QPoint(10, 20), QSize(700, 550)},
                      ReportedSizeCase{"TheDesignedSizeMovedToFit", QPoint(10, 5), QSize(700, 670),
                                       QPoint(10, 20), QSize(700, 550)},
                      // The place the window had before the stored one was applied.
                      ReportedSizeCase{"TheDesignedPlace",
                                       QPoint(kDesignedBounds.left, kDesignedBounds.top),
                                       QSize(700, 550), QPoint(10, 20), QSize(700, 550)},
                      ReportedSizeCase{"AnotherSize", QPoint(10, 20), QSize(700, 520),
                                       QPoint(10, 20), QSize(700, 520)},
                      ReportedSizeCase{"AnotherSizeAndPlace", QPoint(40, 5), QSize(700, 520),
                                       QPoint(40, 5), QSize(700, 520)}),
    [](const auto& info) { return std::string(info.param.name); });

// The lowest int as the left edge is the hardest case for the placement rule, since subtracting
// anything from it would overflow. Only left and top are stored, so the rule is given the default
// size of 700 by 475.
TEST_F(StartUpTest, APlacementNoScreenShowsIsMovedOntoTheScreenAndSavedAsShown) {
  WriteStore({{Setting::kLeft, "-2147483648"}, {Setting::kTop, "60"}});
  auto form = StartForm();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const WindowBounds rule =
      KeepOnScreen({.left = INT_MIN, .top = 60, .width = 700, .height = 475}, form->ScreenAreas());
  // Taken before closing, because the store is compared with it afterwards.
  const QRect shown = form->frameGeometry();
  EXPECT_EQ(shown, QRect(rule.left, rule.top, rule.width, rule.height));
  // The title bar's corner is on the screen.
  EXPECT_TRUE(screen.contains(shown.topLeft())) << screen.x() << ',' << screen.y();
  CloseForm(*form);
  EXPECT_EQ(Stored(Setting::kLeft), std::to_string(shown.x()));
  EXPECT_EQ(Stored(Setting::kTop), std::to_string(shown.y()));
}

// The window on screens of other sizes: the program reads the screens through ScreenAreas.
class FormOnScreens : public TForm1 {
 public:
  // The areas are handed over at construction, since start-up asks for them as soon as the window
  // is shown.
  explicit FormOnScreens(std::vector<WindowBounds> areas) : areas_(std::move(areas)) {}
  std::vector<WindowBounds> ScreenAreas() const override { return areas_; }

 private:
  std::vector<WindowBounds> areas_;
};

// Each area is left, top, width and height, in one coordinate system for all screens. A second
// screen below or beside the first is therefore given by its offset.
struct ScreenCase {
  friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<WindowBounds> areas;
  std::map<Setting, std::string> stored;
  QRect shown;  // outer
};

class SmallScreenTest : public FormTest, public ::testing::WithParamInterface<ScreenCase> {};

// The top edge stays where it was stored and the height is cut at the bottom of the screen. On 800
// by 480 the default top of 50 leaves 480 - 50 = 430, and the designed top of 125 leaves 355. With
// an area that starts at 28 and is 740 high the bottom is at 768, which leaves 643.
TEST_P(SmallScreenTest, TheHeightShrinksToTheScreensAndIsSavedAsShown) {
  WriteStore(GetParam().stored);
  FormOnScreens form(GetParam().areas);
  form.show();
  // The timer runs only once start-up has finished, so waiting for it keeps the checks from seeing
  // a window that is not yet placed. A start-up that fails never starts it, and the wait then ends
  // in a failure.
  ASSERT_TRUE(QTest::qWaitFor([&form] { return Find<QTimer>(form, "Timer1")->isActive(); }));
  EXPECT_EQ(form.frameGeometry(), GetParam().shown);
  EXPECT_EQ(Find<ListingGrid>(form, "NiceGrid1")->height(), GetParam().shown.height() - 131);
  CloseForm(form);
  EXPECT_EQ(Stored(Setting::kTop), std::to_string(GetParam().shown.y()));
  EXPECT_EQ(Stored(Setting::kHeight), std::to_string(GetParam().shown.height()));
}

// The width is left out in both maps, as the window is 700 wide in any case.
const std::map<Setting, std::string> kDesignedPlace = {
    {Setting::kLeft, "192"}, {Setting::kTop, "125"}, {Setting::kHeight, "670"}};
// The designed size low on the upper of two stacked screens, reaching onto the lower one.
const std::map<Setting, std::string> kLowOnTheUpper = {
    {Setting::kLeft, "100"}, {Setting::kTop, "700"}, {Setting::kHeight, "670"}};
// The lower edge is at 1040, which is where the second screen begins in the stacked cases.
constexpr WindowBounds kFullHd{0, 0, 1920, 1040};

// With two screens the height may run on only where the lower screen covers the window's whole
// width. At left 100 it does, so 670 stays although the window ends at 1370. At left 1000 the
// right edge is 1700, past the lower screen's 1280, so the window stops at 1040 and keeps 340.
// Side by side, a window from 400 to 1100 touches both screens and the shorter one decides: 480 -
// 50 = 430. From 900 it is on the taller one alone and keeps 900.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallScreenTest,
    ::testing::Values(
        ScreenCase{"FirstStartOn800x480", {{0, 0, 800, 480}}, {}, QRect(50, 50, 700, 430)},
        ScreenCase{
            "DesignedOn800x480", {{0, 0, 800, 480}}, kDesignedPlace, QRect(192, 125, 700, 355)},
        ScreenCase{
            "DesignedOn1024x600", {{0, 0, 1024, 600}}, kDesignedPlace, QRect(192, 125, 700, 475)},
        ScreenCase{"DesignedOn1024x768WithAPanel",
                   {{0, 28, 1024, 740}},
                   kDesignedPlace,
                   QRect(192, 125, 700, 643)},
        ScreenCase{"DesignedOn1920x1080", {kFullHd}, kDesignedPlace, QRect(192, 125, 700, 670)},
        ScreenCase{"TallerThan1920x1080",
                   {kFullHd},
                   {{Setting::kTop, "20"}, {Setting::kHeight, "5000"}},
                   QRect(50, 20, 700, 1020)},
        ScreenCase{"OntoAScreenBelow",
                   {kFullHd, {0, 1040, 1920, 1040}},
                   kLowOnTheUpper,
                   QRect(100, 700, 700, 670)},
        ScreenCase{"PastANarrowerScreenBelow",
                   {kFullHd, {0, 1040, 1280, 1024}},
                   {{Setting::kLeft, "1000"}, {Setting::kTop, "700"}, {Setting::kHeight, "670"}},
                   QRect(1000, 700, 700, 340)},
        ScreenCase{"AcrossAShorterScreenBeside",
                   {{0, 0, 800, 480}, {800, 0, 1920, 1040}},
                   {{Setting::kLeft, "400"}, {Setting::kTop, "50"}, {Setting::kHeight, "900"}},
                   QRect(400, 50, 700, 430)},
        ScreenCase{"OnTheTallerScreenBeside",
                   {{0, 0, 800, 480}, {800, 0, 1920, 1040}},
                   {{Setting::kLeft, "900"}, {Setting::kTop, "50"}, {Setting::kHeight, "900"}},
                   QRect(900, 50, 700, 900)}),
    [](const auto& info) { return std::string(info.param.name); });

struct RigIndexCase {
  friend void PrintTo(const RigIndexCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* stored;
  int selected;
};

class StoredRigIndexTest : public FormTest, public ::testing::WithParamInterface<RigIndexCase> {};

// The list has three entries, so 2 is the last valid index and 3 the first beyond it. An index
// outside the list selects entry 0, not the -1 that Qt uses for no selection.
TEST_P(StoredRigIndexTest, TheIndexIsAppliedOnlyWithinTheList) {
  const auto rig_dir = root_ / "rig";
  // The folder has to exist, because start-up puts the placeholder log into the selected rig's
  // folder and stops with an error when it cannot.
  std::filesystem::create_directories(rig_dir);
  // A line is a name, optionally followed by a comma and the log folder. "Default" has none and
  // stands for the default log folder. The folders end in a separator, and the state holds them in
  // that form.
  WriteLines(work_dir_ / "rigs.txt",
             {"Default", "Rig2," + rig_dir.string() + "/", "Rig3," + rig_dir.string() + "/"});
  WriteStore({{Setting::kRig, GetParam().stored}});
  auto form = StartForm();
  EXPECT_EQ(Find<QComboBox>(*form, "ComboBox1")->currentIndex(), GetParam().selected);
  // The selection and the folder must agree: a box that shows a rig while the log is read from
  // another folder would be a wrong start.
  EXPECT_EQ(form->State().log_dir,
            GetParam().selected == 0 ? DefaultLogDir() : rig_dir.string() + "/");
  CloseForm(*form);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredRigIndexTest,
                         ::testing::Values(RigIndexCase{"Last", "2", 2},
                                           RigIndexCase{"PastTheEnd", "3", 0},
                                           RigIndexCase{"Negative", "-1", 0},
                                           RigIndexCase{"FarNegative", "-7", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file of known calls a case provides, and the number expected in the window.
struct KnownCallsCase {
  friend void PrintTo(const KnownCallsCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<std::string> lines;
  bool trailing_separator;
  const char* count;  // nullptr: the indicator stays hidden
};

class KnownCallsTest : public FormTest, public ::testing::WithParamInterface<KnownCallsCase> {};

// Calls that differ only in case count once, so K1ABC, W1AW and k1abc give 2. An empty file gives
// no indicator at all, not a 0.
TEST_P(KnownCallsTest, TheIndicatorShowsTheDistinctLines) {
  const KnownCallsCase& c = GetParam();
  const auto logbook = root_ / "logbook";
  std::filesystem::create_directories(logbook);
  WriteLines(logbook / "calls_in_log.txt", c.lines);
  // The file name is appended to the stored text as it is. Without the separator the path ends in
  // "logbookcalls_in_log.txt", which does not exist, so the case ends like one without calls.
  WriteStore({{Setting::kPellandraLocation, logbook.string() + (c.trailing_separator ? "/" : "")}});

  auto form = StartForm();
  auto* shape = Find<RectangleShape>(*form, "Shape2");
  auto* label = Find<QLabel>(*form, "Label7");
  if (c.count == nullptr) {
    EXPECT_FALSE(shape->isVisible());
    EXPECT_FALSE(label->isVisible());
  } else {
    EXPECT_TRUE(shape->isVisible());
    EXPECT_EQ(shape->Fill(), QColor(0, 128, 0));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text().toStdString(), c.count);
  }
  CloseForm(*form);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownCallsTest,
    ::testing::Values(KnownCallsCase{"CaseDuplicates", {"K1ABC", "W1AW", "k1abc"}, true, "2"},
                      KnownCallsCase{"EmptyFile", {}, true, nullptr},
                      // Without the separator the name joins the folder's last name.
                      KnownCallsCase{"NoTrailingSeparator", {"K1ABC"}, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, AfterAFailedStartUpCommandsStaySafeAndTheStoreIsLeftAlone) {
  // A value of another type than text stops the restoring of the settings.
  WriteStore({{Setting::kLeft, "@Point(1 2)"}, {Setting::kMycall, "KEEP"}});
  // The raw bytes are kept, as comparing parsed values would miss a file rewritten with the same
  // content in another order or form.
  const std::string before = ReadBytes(StoreFile());

  auto form = StartForm();
  const auto boxes = form->Errors().OpenBoxes();
  ASSERT_EQ(boxes.size(), 1);
  // The text ends in a quote, which comes before "." in byte order: no full stop is added.
  EXPECT_EQ(boxes.front()->text(), "Invalid data type for 'QelvaneLeft'");
  form->Errors().CloseAll();

  // Without the timer no tick comes by itself, which is why the ticks below are called by hand.
  EXPECT_FALSE(Find<QTimer>(*form, "Timer1")->isActive());
  // The commands are used on a form whose start-up stopped halfway, so they must cope with
  // settings and a listing that were never filled.
  for (const char* name : {"Button1", "Button2", "Button4"}) {
    Find<QPushButton>(*form, name)->click();
  }
  Find<UpDownButtons>(*form, "UpDown1")->DownArrow()->click();
  form->TickAt(3);
  form->TickAt(4);
  CloseForm(*form);
  // Closing must not write here: the values in memory were not restored, and saving them would
  // replace what the operator has stored, such as the call KEEP.
  EXPECT_EQ(ReadBytes(StoreFile()), before);
}

// Fails at a later point than the test above, after the settings were restored, and so ends
// differently: the timer stays off as well, but closing does write the store.
TEST_F(StartUpTest, AMissingWsjtxFolderStopsTheStartUpAtTheSeedingWithItsError) {
  std::filesystem::remove_all(wsjtx_dir_);
  auto form = StartForm();
  const auto boxes = form->Errors().OpenBoxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.front()->text().startsWith("Cannot create file \""))
      << boxes.front()->text().toStdString();
  // Here the message shown does end in a full stop, unlike the one that ends in a quote.
  EXPECT_TRUE(boxes.front()->text().endsWith(".")) << boxes.front()->text().toStdString();
  // The working file is made before the log, so it is there although the start-up stopped.
  EXPECT_TRUE(std::filesystem::exists(work_dir_ / "revall.txt"));
  EXPECT_FALSE(Find<QTimer>(*form, "Timer1")->isActive());
  CloseForm(*form);
  // The settings were restored before the failure, so they are written back.
  EXPECT_EQ(ReadStoreFile().size(), kOwnSettingCount);
}

TEST_F(StartUpTest, AStoreThatCannotBeWrittenIsReportedWhenTheWindowCloses) {
  // The settings folder's place is taken by a file: the folder cannot be made.
  const auto blocked = root_ / "blocked";
  WriteLines(blocked, {"not a folder"});
  // Set before the window is built and, being declared first, undone only after the form is
  // destroyed, so reading and writing both use the blocked place.
  const ScopedEnvVar config_home("XDG_CONFIG_HOME", blocked.string());
  auto form = StartForm();
  // Reading finds no settings file and takes the defaults, which is no error; the trouble shows
  // only when there is something to write.
  ASSERT_TRUE(form->Errors().OpenBoxes().isEmpty());
  // The window must still close: a failed write is reported and does not hold it open.
  EXPECT_TRUE(form->close());

  const auto boxes = form->Errors().OpenBoxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes.front()->text().toStdString(),
            "Failed to write the settings to \"" + (blocked / "TARVEK.conf").string() + "\"");
  // The box outlives the closed window, so the operator sees it.
  EXPECT_EQ(boxes.front()->parentWidget(), nullptr);
  EXPECT_FALSE(Find<QTimer>(*form, "Timer1")->isActive());
  // The box has no parent widget that would take it along, so it is closed here to keep it from
  // staying open into the next test.
  form->Errors().CloseAll();
}

TEST_F(StartUpTest, AValueStoredUnderANameInOtherLettersIsReadAndWrittenBackUnderIt) {
  WriteStoreFile("[TARVEK]\nqelvaneleft=300\nQELVANEMYCALL=K1ABC\n");
  auto form = StartForm();
  EXPECT_EQ(form->frameGeometry().x(), 300);
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit1")->text(), "K1ABC");
  CloseForm(*form);
  const auto stored = ReadStoreFile();
  // The count shows that the old entries were reused: had the values been added under the
  // program's own spelling, the file would hold two entries more.
  EXPECT_EQ(stored.size(), kOwnSettingCount);
  EXPECT_EQ(stored.at("qelvaneleft"), "300");
  EXPECT_EQ(stored.at("QELVANEMYCALL"), "K1ABC");
  EXPECT_EQ(stored.count("QelvaneLeft"), 0u);
}

}  // namespace
}  // namespace merrowin::testing
