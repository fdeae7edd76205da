#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <ostream>

#include "form_fixture.h"

namespace merrowin::testing {
namespace {

struct ControlCase {
  friend void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  QRect place;
  const char* text;  // caption or initial text; nullptr: none to check
  const char* hint;  // nullptr: no hint
  bool shown;
};

// The window as designed, before the start-up runs.
const ControlCase kControls[] = {
    {"Edit1",
     {8, 0, 57, 21},
     "ZL1",
     "Enter your call to select any entries matching your call",
     true},
    {"CheckBox2", {24, 19, 57, 17}, "Active", nullptr, true},
    {"CheckBox5",
     {72, 0, 33, 17},
     "CQ",
     "Display only CQ calls (deactivates MyCall and Search List actions)",
     true},
    {"Edit2",
     {112, 16, 465, 21},
     "*",
     "Will Match text in columns Call1, Call2 and Grid/Report, comma separated",
     true},
    {"CheckBox3", {592, 16, 49, 17}, "Active", nullptr, true},
    {"Shape2", {656, 16, 17, 17}, nullptr, nullptr, false},
    {"Edit3", {288, -8, 41, 21}, "", "% of records to be searched (eg 5%)", false},
    {"CheckBox1",
     {8, 40, 49, 17},
     "Auto",
     "Allows automatic data updates i.e. enable/disable",
     true},
    {"Shape1", {64, 40, 25, 17}, nullptr, "Shows a green or yellow flash when updating data", true},
    {"Edit4", {96, 40, 73, 21}, "..", "Number of records in ALL.TXT", true},
    {"Edit5", {184, 40, 57, 21}, "..", "Records to be checked", true},
    {"Button4",
     {244, 41, 17, 17},
     "S",
     "Snapshot button : saves current screen listings to file based on YYYYMMDD_HHMMSS.TXT into "
     "the application folder",
     true},
    {"ComboBox1",
     {272, 40, 113, 21},
     nullptr,
     "Select desired WSJT-X configuration from rigs.txt file",
     true},
    {"Edit6", {392, 40, 33, 21}, "..", "Received threshold level in dB for highlight", true},
    {"ScrollBar2", {432, 40, 65, 9}, nullptr, "High sig level threshhold for highlighting", true},
    {"ScrollBar1", {432, 52, 65, 9}, nullptr, "Slider adjusts compare level for highlight", true},
    {"Button2", {512, 40, 65, 17}, "Reset Wild", "Reset the Search list back to *", true},
    {"Button1", {584, 40, 65, 17}, "Process", "Process data ie. search now", true},
    {"UpDown1",
     {656, 40, 17, 25},
     nullptr,
     "Increase/decrease font size (within limits) of listing data",
     true},
    {"CheckBox10", {92, 68, 49, 17}, "DT", "Match Date/Time field", true},
    {"CheckBox11", {160, 67, 33, 17}, "Frq", "Match Freq field", true},
    {"CheckBox12", {208, 67, 41, 17}, "TR", "Match Transmit/Receive field", true},
    {"CheckBox13", {248, 67, 41, 17}, "Md", "Match emission mode field", true},
    {"CheckBox14", {296, 67, 33, 17}, "Lvl", "Match received signal level field", true},
    {"CheckBox15", {336, 67, 25, 17}, "D", "Match DT field i.e. time error", true},
    {"CheckBox9", {370, 67, 49, 17}, "AF", "Use AF tone freq match", true},
    {"CheckBox6", {432, 67, 41, 17}, "Call1", "use Call1 match", true},
    {"CheckBox7", {512, 67, 49, 17}, "Call2", "use Call2 match", true},
    {"CheckBox8", {592, 67, 65, 17}, "Grid/Rpt", "use Grid/Info match", true},
    // Designed 529 high; the resize rule makes it 670 - 131 as soon as the window stands.
    {"NiceGrid1",
     {8, 88, 665, 539},
     nullptr,
     "Display of entries matching MYCall ++OR++ Search List data",
     true},
    {"Memo1", {320, 32, 321, 145}, nullptr, nullptr, false},
};

class ControlTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlTest, StandsAtItsDesignedPlaceWithItsTextAndHint) {
  TForm1 form;
  form.show();
  const ControlCase& c = GetParam();
  auto* control = form.findChild<QWidget*>(QString::fromLatin1(c.name));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->geometry(), c.place);
  EXPECT_EQ(control->toolTip(), QString::fromLatin1(c.hint == nullptr ? "" : c.hint));
  EXPECT_EQ(control->isVisible(), c.shown);
  if (c.text != nullptr) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_EQ(button->text(), QString::fromLatin1(c.text));
    } else {
      ADD_FAILURE() << c.name << " has no text to check";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Designed, ControlTest, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormDesignTest, StartsInItsDesignStateUntilTheFirstActivation) {
  TForm1 form;
  EXPECT_EQ(form.objectName(), "Form1");
  EXPECT_EQ(form.windowTitle(), QString::fromLatin1(kDesignedCaption));
  EXPECT_EQ(form.pos(), QPoint(192, 125));
  EXPECT_EQ(form.OuterSize(), QSize(700, 670));
  EXPECT_EQ(form.findChild<QScrollBar*>("ScrollBar1")->value(), -10);
  EXPECT_EQ(form.findChild<QScrollBar*>("ScrollBar2")->value(), 6);
  const auto* memo = form.findChild<QPlainTextEdit*>("Memo1");
  EXPECT_EQ(memo->toPlainText().split('\n').size(), 6);
  EXPECT_TRUE(memo->toPlainText().startsWith(
      "220912_221230    14.074 Rx FT8    -24  0.0 1234 CQ NODATA AA00"));
}

}  // namespace
}  // namespace merrowin::testing
