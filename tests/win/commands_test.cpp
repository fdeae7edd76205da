// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/error.h"
#include "core/version.h"
#include "core/window_design.h"
#include "form_fixture.h"
#include "records/colour.h"
#include "win/listing_grid.h"
#include "win/message_loop.h"
#include "win/rectangle_shape.h"
#include "win/win32.h"
#include "win/window_support.h"
#include "win/workall.h"
#include "window_test_support.h"

namespace merrowin::testing {
namespace {

// The window started on this test's folders with the sample decodes as its log.
class CommandsTest : public FormTest {
 protected:
  // The log is written before StartForm because the start-up, run by the first activation, already
  // reads it. Every test here therefore begins with the four sample rows in the Listing.
  CommandsTest() {
    WriteLines(LogFile(), SampleDecodes());
    form_ = StartForm();
  }
  // The handle is null once a test has closed the window itself, as
  // ClosingStopsTheTimerAndWritesTheSettings does. The close happens here, while the folders and
  // the registry key of FormTest still exist; the base destructor removes the key afterwards.
  ~CommandsTest() override {
    if (form_->Handle() != nullptr) CloseForm(*form_);
  }

  HWND Control(const char* name) { return form_->Control(name); }
  // This one-argument version hides FormTest::Text inside the class, so the call to the fixture's
  // version has to be qualified.
  std::string Text(const char* name) { return FormTest::Text(*form_, name); }
  // The Call 1 column of the Listing below its header.
  std::vector<std::string> Calls1() {
    std::vector<std::string> calls;
    // Row 0 is the header. With the four sample decodes RowCount is 5, and rows 1 to 4 are read.
    // Cell takes the column first and then the row.
    for (int row = 1; row < form_->ListingTable().RowCount(); ++row) {
      calls.push_back(form_->ListingTable().Cell(8, row));
    }
    return calls;
  }

  std::unique_ptr<TForm1> form_;
};

using Calls = std::vector<std::string>;

// The text is typed and not set, because only typed letters are changed; the next test shows that
// set text keeps its case. Digits and the slash pass through as they are.
TEST_F(CommandsTest, TypedLettersBecomeCapitalsInTheOwnCallAndTheSearchList) {
  struct Case {
    const char* edit;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"Edit1", "ei5kg", "EI5KG"}, {"Edit2", "g4/f6", "G4/F6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    // Emptied first, so that the comparison sees nothing but the characters typed here.
    SetText(*form_, c.edit, "");
    SetFocus(Control(c.edit));
    TypeText(Control(c.edit), c.typed);
    EXPECT_EQ(Text(c.edit), c.shown);
  }
  // Other boxes keep what is typed.
  SetText(*form_, "Edit4", "");
  TypeText(Control("Edit4"), "ab");
  EXPECT_EQ(Text("Edit4"), "ab");
}

// SetText replaces the whole text of the box without going through the keyboard, so the rule for
// typed letters does not apply and the text comes back byte for byte.
TEST_F(CommandsTest, TextThatIsSetIsNotChanged) {
  for (const char* edit : {"Edit1", "Edit2"}) {
    SCOPED_TRACE(edit);
    SetText(*form_, edit, "ei5kg,dl");
    EXPECT_EQ(Text(edit), "ei5kg,dl");
  }
}

// This uses the real clipboard of the session and replaces whatever it held.
TEST_F(CommandsTest, PastedTextBecomesCapitalsInTheOwnCall) {
  const char pasted[] = "zl1abc";
  // Opening fails while another program holds the clipboard; the assertion then ends the test
  // before the calls that depend on it.
  ASSERT_TRUE(OpenClipboard(form_->Handle()));
  EmptyClipboard();
  // The clipboard takes movable memory only, and CF_TEXT ends at a zero byte, which sizeof counts
  // in: 7 bytes for the 6 characters.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof(pasted));
  memcpy(GlobalLock(data), pasted, sizeof(pasted));
  GlobalUnlock(data);
  // Once this call succeeds the system owns the memory, so the test must not free it.
  SetClipboardData(CF_TEXT, data);
  CloseClipboard();
  SetText(*form_, "Edit1", "");
  SendMessageA(Control("Edit1"), WM_PASTE, 0, 0);
  EXPECT_EQ(Text("Edit1"), "ZL1ABC");
}

// The comma and Enter are the two keys that rebuild the Listing from this box. The steps check the
// rows and the box separately, because the comma ends up in the text while Enter leaves no
// character behind.
TEST_F(CommandsTest, CommaAndEnterInTheSearchListRebuildBeforeTheKeyArrives) {
  // Call 1 of the sample decodes, newest first.
  ASSERT_EQ(Calls1(), (Calls{"W1AW", "PD1JFB", "CQ", "PD1JFB"}));
  SetText(*form_, "Edit2", "");
  SetFocus(Control("Edit2"));
  TypeText(Control("Edit2"), "w1aw");
  EXPECT_EQ(Calls1().size(), 4u);  // letters rebuild nothing
  TypeText(Control("Edit2"), ",");
  // The rebuild saw the list without the comma; then the comma went into the box.
  EXPECT_EQ(Calls1(), Calls{"W1AW"});
  EXPECT_EQ(Text("Edit2"), "W1AW,");
  TypeText(Control("Edit2"), "pd1");
  // The letters after the comma wait as well: PD1 takes effect only with the next comma or Enter.
  EXPECT_EQ(Calls1(), Calls{"W1AW"});
  PressKey(Control("Edit2"), VK_RETURN);
  // PD1 finds both PD1JFB rows, so an entry need not be a whole call. The CQ row matches neither
  // entry and stays out.
  EXPECT_EQ(Calls1(), (Calls{"W1AW", "PD1JFB", "PD1JFB"}));
  EXPECT_EQ(Text("Edit2"), "W1AW,PD1");
  // The own call's box rebuilds nothing.
  SetText(*form_, "Edit2", "*");
  SetFocus(Control("Edit1"));
  TypeText(Control("Edit1"), ",");
  PressKey(Control("Edit1"), VK_RETURN);
  // Edit2 holds "*" by now, and a rebuild with it would bring back all four rows. Three rows prove
  // that neither key rebuilt anything from Edit1.
  EXPECT_EQ(Calls1(), (Calls{"W1AW", "PD1JFB", "PD1JFB"}));
}

// The list is narrowed to two rows first, so that the return to four can only come from the
// button.
TEST_F(CommandsTest, ResetWildPutsTheWildcardBackAndRebuilds) {
  SetText(*form_, "Edit2", "OK1,ZZ");
  PressKey(Control("Edit2"), VK_RETURN);
  // Neither OK1 nor ZZ occurs in the Call 1 values shown, so these two rows were found through
  // another part of the decode.
  ASSERT_EQ(Calls1(), (Calls{"PD1JFB", "PD1JFB"}));
  Press(*form_, "Button2");
  EXPECT_EQ(Text("Edit2"), "*");
  EXPECT_EQ(Calls1().size(), 4u);
}

TEST_F(CommandsTest, ProcessAndTheChooserFollowTheLog) {
  AppendLines(LogFile(), {"210115_163215    14.074 Rx FT8     -3  0.3  900 CQ G4XYZ IO91"});
  // Process reloads the working copy: the line is there once the reload slot has asked for a
  // copy and the copy slot after it has made one.
  form_->TickAt(4);
  // The tick at second 4 reloads the working copy as it was and only asks for a new one, so the
  // appended line is not shown yet.
  EXPECT_EQ(Calls1().size(), 4u);
  form_->TickAt(18);
  Press(*form_, "Button1");
  EXPECT_EQ(Calls1().front(), "CQ");
  EXPECT_EQ(Calls1().size(), 5u);
  // Edit4 shows the number of log lines, which now includes the appended one.
  EXPECT_EQ(Text("Edit4"), "5");
  // A second configuration whose log is missing: chosen with the keyboard, as the operator does.
  WriteLines(wsjtx_dir_ / "rigs.txt", {"Default", "Rig2," + (root_ / "rig2").string() + "\\"});
  // The window had started before rigs.txt was written, so the test hands the chooser its names
  // itself.
  form_->SetConfigurationNames({"Default", "Rig2"});
  SetFocus(Control("ComboBox1"));
  PressKey(Control("ComboBox1"), VK_DOWN);
  EXPECT_EQ(form_->ChosenConfiguration().index, 1);
  // The chosen configuration has no log, which can leave error boxes open. The test makes no claim
  // about them and only clears them away.
  form_->Errors().CloseAll();
}

TEST_F(CommandsTest, TheSlidersWriteTheirPositionIntoEdit6AndTheThresholds) {
  // A scroll bar reports to its parent, so the message goes to the form, with the bar's handle in
  // lParam to tell the two sliders apart.
  SendMessageA(form_->Handle(), WM_HSCROLL, SB_LINERIGHT,
               reinterpret_cast<LPARAM>(Control("ScrollBar1")));
  EXPECT_EQ(Text("Edit6"), "-9");
  EXPECT_EQ(form_->LowThreshold(), -9);
  // The keyboard on a slider that has the focus.
  SetFocus(Control("ScrollBar2"));
  PressKey(Control("ScrollBar2"), VK_RIGHT);
  // The slider's position, the text of Edit6 and the threshold have to agree after a move, so all
  // three are checked.
  EXPECT_EQ(form_->SliderPosition(Threshold::kHigh), 7);
  EXPECT_EQ(Text("Edit6"), "7");
  EXPECT_EQ(form_->HighThreshold(), 7);
  PressKey(Control("ScrollBar2"), VK_PRIOR);  // the page step is 1
  EXPECT_EQ(form_->HighThreshold(), 6);
}

TEST_F(CommandsTest, TheOperatorsMovesStayInTheRangeAndRunTheHandlerOnlyWhenTheyMove) {
  struct Case {
    const char* slider;
    int request;
    int position;
    const char* edit6;  // what Edit6 shows after; "x" when the handler did not run
  };
  // The cases run in order on one window, and each starts where the one before left its slider.
  // SB_RIGHT takes ScrollBar1 to 40; SB_LINERIGHT then finds it at its end, so it stays at 40 and
  // Edit6 keeps the "x". Changing the order changes the expected values.
  const Case cases[] = {{"ScrollBar1", SB_RIGHT, 40, "40"},  {"ScrollBar1", SB_LINERIGHT, 40, "x"},
                        {"ScrollBar1", SB_LEFT, -30, "-30"}, {"ScrollBar1", SB_LINELEFT, -30, "x"},
                        {"ScrollBar2", SB_LEFT, 0, "0"},     {"ScrollBar2", SB_PAGELEFT, 0, "x"},
                        {"ScrollBar2", SB_RIGHT, 40, "40"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.slider) + " request " + std::to_string(c.request));
    SetText(*form_, "Edit6", "x");
    SendMessageA(form_->Handle(), WM_HSCROLL, static_cast<WPARAM>(c.request),
                 reinterpret_cast<LPARAM>(Control(c.slider)));
    EXPECT_EQ(GetScrollPos(Control(c.slider), SB_CTL), c.position);
    EXPECT_EQ(Text("Edit6"), c.edit6);
  }
  // Each threshold keeps the last move of its own slider: ScrollBar1 ended at its left end and
  // ScrollBar2 at its right end.
  EXPECT_EQ(form_->LowThreshold(), -30);
  EXPECT_EQ(form_->HighThreshold(), 40);
}

TEST_F(CommandsTest, TheArrowsChangeTheListingFontWithinSevenToEleven) {
  struct Case {
    int size;
    bool up;
    int after;
  };
  // The size is stepped first and limited to 7 to 11 afterwards. Down from 20 gives 19 and so 11;
  // up from 3 gives 4 and so 7. Limiting first would give 10 and 8 instead.
  const Case cases[] = {{8, true, 9},    {8, false, 7},  {11, true, 11}, {7, false, 7},
                        {20, false, 11}, {20, true, 11}, {3, true, 7},   {3, false, 7}};
  const HWND arrows = Control("UpDown1");
  RECT area{};
  GetClientRect(arrows, &area);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.up ? " up" : " down"));
    // SetFontSize itself does not limit the size. If it turned 20 into 11 here, the lower arrow
    // would lead to 10 and not to the expected 11.
    form_->Grid().SetFontSize(c.size);
    // A click on the upper or the lower arrow.
    Click(arrows, area.right / 2, c.up ? area.bottom / 4 : area.bottom * 3 / 4);
    EXPECT_EQ(form_->Grid().FontSize(), c.after);
  }
}

// One key press on the arrows with the font size before and after it. The name also becomes the
// last part of the generated test's name, so it has to be unique and made of letters and digits.
struct ArrowKeyCase {
  // GoogleTest finds this function through the argument's type and prints the name for a case,
  // where it would otherwise dump the bytes of the struct.
  friend void PrintTo(const ArrowKeyCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  UINT key;
  int size;
  int after;
};

// The limits are those of a click: down from 20 is 19 and then 11. The page keys move by one step
// like the arrow keys, and a key across the direction of the arrows leaves the size alone.
const ArrowKeyCase kArrowKeyCases[] = {
    {"UpIsTheUpArrow", VK_UP, 8, 9},
    {"DownIsTheDownArrow", VK_DOWN, 8, 7},
    {"PageUpIsOneStepUp", VK_PRIOR, 8, 9},
    {"PageDownIsOneStepDown", VK_NEXT, 8, 7},
    {"UpStopsAtEleven", VK_UP, 11, 11},
    {"PageDownStopsAtSeven", VK_NEXT, 7, 7},
    {"DownFromAStoredTwenty", VK_DOWN, 20, 11},
    {"LeftDoesNothing", VK_LEFT, 8, 8},
};

// Derives from CommandsTest to get the started window; each key case runs in a window of its own,
// so no font size carries over to the next.
class ArrowKeysTest : public CommandsTest, public ::testing::WithParamInterface<ArrowKeyCase> {};

TEST_P(ArrowKeysTest, TheKeysStepTheFontSizeAsTheArrowsDo) {
  const ArrowKeyCase& c = GetParam();
  const HWND arrows = Control("UpDown1");
  form_->Grid().SetFontSize(c.size);
  SetFocus(arrows);
  // Through the window's dialog keys, as the keyboard delivers it.
  PressKey(arrows, c.key);
  EXPECT_EQ(form_->Grid().FontSize(), c.after);
  // Dialog handling normally uses the arrow keys to move the focus between controls. The focus
  // must still be here, or the next key press would go to another control.
  EXPECT_EQ(GetFocus(), arrows);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArrowKeysTest, ::testing::ValuesIn(kArrowKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, TheArrowsShowAFrameWhileTheyHaveTheFocus) {
  const HWND arrows = Control("UpDown1");
  const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
  // The focus is put elsewhere first, so that the first picture surely shows the arrows without
  // it.
  SetFocus(Control("Edit1"));
  const Picture without(arrows);
  SetFocus(arrows);
  // Lets a repaint caused by the focus change run before the second picture is taken.
  PumpWaitingMessages();
  const Picture with(arrows);
  const POINT edges[] = {{0, 0},
                         {with.Width() - 1, with.Height() / 2},
                         {with.Width() / 2, with.Height() - 1},
                         {0, with.Height() / 4}};
  for (const POINT& point : edges) {
    SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
    EXPECT_EQ(Rgb(with.At(point.x, point.y)), Rgb(frame));
  }
  // The same point on the left edge must look different without the focus. Otherwise a border that
  // is there all the time would pass the checks above.
  EXPECT_NE(Rgb(without.At(0, with.Height() / 4)), Rgb(frame));
}

TEST_F(CommandsTest, TickingCqUnticksBothActiveBoxesAndUntickingTicksThem) {
  // Tick sends BM_SETCHECK, which changes the box without a click notification, while Press sends
  // BM_CLICK and so runs the handler. CheckBox2 can thus be prepared here without touching the
  // other boxes.
  Tick(*form_, "CheckBox2", true);
  const std::size_t rows = Calls1().size();
  Press(*form_, "CheckBox5");
  EXPECT_TRUE(form_->Ticked(Control("CheckBox5")));
  EXPECT_FALSE(form_->Ticked(Control("CheckBox2")));
  EXPECT_FALSE(form_->Ticked(Control("CheckBox3")));
  Press(*form_, "CheckBox5");
  // Unticking does not bring back an earlier state: both boxes end up ticked, although the test
  // had ticked only CheckBox2 itself.
  EXPECT_TRUE(form_->Ticked(Control("CheckBox2")));
  EXPECT_TRUE(form_->Ticked(Control("CheckBox3")));
  // Set by the program, the boxes run no handler.
  FilterChoices choices = form_->ReadFilterChoices();
  // With CheckBox2 and CheckBox3 still ticked, this makes a combination that a press on CheckBox5
  // would undo. Set by the program, it has to stand.
  choices.cq_only = true;
  form_->SetFilterChoices(choices);
  EXPECT_TRUE(form_->Ticked(Control("CheckBox2")));
  EXPECT_EQ(Calls1().size(), rows);  // the Listing waits for the next rebuild
}

// The boxes are set through Tick, so no handler changes one box because of another, and the values
// read back are those set here or left by the start-up.
TEST_F(CommandsTest, TheFilterChoicesAreReadFromTheControls) {
  SetText(*form_, "Edit1", "EI5KG");
  SetText(*form_, "Edit2", "F6,JA");
  Tick(*form_, "CheckBox2", true);
  Tick(*form_, "CheckBox3", false);
  Tick(*form_, "CheckBox14", true);
  Tick(*form_, "CheckBox9", false);
  const FilterChoices choices = form_->ReadFilterChoices();
  EXPECT_EQ(choices.own_call, "EI5KG");
  EXPECT_EQ(choices.search_list, "F6,JA");
  EXPECT_TRUE(choices.own_call_active);
  EXPECT_FALSE(choices.search_active);
  EXPECT_FALSE(choices.cq_only);
  // Fields 1 to 10: DT, Frq, TR, Md, Lvl, D, AF, Call1, Call2, Grid/Rpt.
  const std::array<bool, 10> selectors = {false, false, false, false, true,
                                          false, false, true,  true,  true};
  // The first entry is field 1. The four true ones are Lvl, Call1, Call2 and Grid/Rpt; apart from
  // the two boxes set above they keep the state of the start-up.
  EXPECT_EQ(choices.selectors, selectors);
}

TEST_F(CommandsTest, FilterChoicesSetByTheProgramComeBackAsSet) {
  FilterChoices choices;
  choices.own_call = "EI5KG";
  choices.search_list = "F6,JA";
  choices.own_call_active = true;
  choices.cq_only = true;
  // Neighbouring values differ, so a selector written to or read from the box beside its own would
  // show up.
  choices.selectors = {true, false, true, false, true, false, true, false, true, false};
  form_->SetFilterChoices(choices);
  const FilterChoices back = form_->ReadFilterChoices();
  EXPECT_EQ(back.own_call, choices.own_call);
  EXPECT_EQ(back.search_list, choices.search_list);
  EXPECT_EQ(back.own_call_active, choices.own_call_active);
  EXPECT_EQ(back.search_active, choices.search_active);
  EXPECT_EQ(back.cq_only, choices.cq_only);
  EXPECT_EQ(back.selectors, choices.selectors);
}

TEST_F(CommandsTest, TheWindowKeepsItsWidthAndTheGridFollowsTheHeight) {
  struct Case {
    int width;
    int height;
    int outer_height;
    int grid_height;
  };
  // The width always comes back as 700, and a height below 250 is raised to 250, as for 100. The
  // grid is 131 lower than the window in each case: 400 gives 269 and 250 gives 119.
  const Case cases[] = {
      {900, 400, 400, 269}, {695, 475, 475, 344}, {700, 100, 250, 119}, {700, 670, 670, 539}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    form_->SetBounds({.left = 50, .top = 60, .width = c.width, .height = c.height});
    PumpWaitingMessages();
    EXPECT_EQ(form_->Bounds(),
              (WindowBounds{.left = 50, .top = 60, .width = 700, .height = c.outer_height}));
    const RECT grid = PlaceInParent(Control("NiceGrid1"));
    EXPECT_EQ(grid.bottom - grid.top, c.grid_height);
    EXPECT_EQ(grid.left, 8);
    EXPECT_EQ(grid.top, 88);
    EXPECT_EQ(grid.right - grid.left, 665);
  }
}

// Uses MakeForm and not StartForm, because the window must first be shown minimised, before any
// start-up has run. The version added to the caption is the sign that the start-up took place.
TEST_F(FormTest, TheStartUpRunsOnTheFirstActivationOnly) {
  auto form = MakeForm();
  // Started minimised: the start-up waits until the window is restored.
  ShowWindow(form->Handle(), SW_SHOWMINIMIZED);
  PumpWaitingMessages();
  EXPECT_TRUE(IsIconic(form->Handle()));
  EXPECT_EQ(form->Caption(), kDesignedCaption);
  ShowWindow(form->Handle(), SW_RESTORE);
  PumpWaitingMessages();
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  EXPECT_EQ(form->Caption(), std::string(kDesignedCaption) + "  V" + GetVersionString());
  // Every later activation, from another window or the same, leaves it alone.
  SetText(*form, "Edit2", "K1");
  // Sent by hand because the window is active already, and SetActiveWindow on an active window
  // brings no new activation message.
  SendMessageA(form->Handle(), WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0), 0);
  SetActiveWindow(form->Handle());
  PumpWaitingMessages();
  EXPECT_EQ(Text(*form, "Edit2"), "K1");
  CloseForm(*form);
}

TEST_F(CommandsTest, ClosingStopsTheTimerAndWritesTheSettings) {
  ASSERT_TRUE(form_->TimerRunning());
  SetText(*form_, "Edit1", "EI5KG");
  CloseForm(*form_);
  // The stored value can still be read after the close, since the registry key is deleted only in
  // the destructor of FormTest.
  EXPECT_EQ(Stored("Qelvanemycall"), "EI5KG");
}

TEST_F(CommandsTest, Timer1TicksWithTheSecondOfTheLocalClock) {
  EXPECT_EQ(TForm1::kTimer1Interval, 1000u);
  // The second can turn while the tick is handled, so the clock is read on both sides and either
  // value is accepted.
  SYSTEMTIME before{}, after{};
  GetLocalTime(&before);
  // The timer message is sent directly, so the test does not wait for a real interval to pass.
  SendMessageA(form_->Handle(), WM_TIMER, 1, 0);
  GetLocalTime(&after);
  char shown[2][8];
  std::snprintf(shown[0], sizeof shown[0], "%02d", before.wSecond);
  std::snprintf(shown[1], sizeof shown[1], "%02d", after.wSecond);
  EXPECT_TRUE(Text("Label6") == shown[0] || Text("Label6") == shown[1]) << Text("Label6");
  form_->StopTimer();
  EXPECT_FALSE(form_->TimerRunning());
}

// Only the second is padded to two digits, 7 becoming "07"; the other fields show the plain
// number, with a minus sign where needed.
TEST_F(CommandsTest, TheStatusFieldsShowNumbersInDecimal) {
  form_->SetLogLineCount(4951);
  form_->SetCheckCount(248);
  form_->SetDepth(5);
  form_->SetSecond(7);
  form_->ShowThreshold(-12);
  EXPECT_EQ(Text("Edit4"), "4951");
  EXPECT_EQ(Text("Edit5"), "248");
  EXPECT_EQ(Text("Edit3"), "5");
  EXPECT_EQ(Text("Label6"), "07");
  EXPECT_EQ(Text("Edit6"), "-12");
  // The label grows with its text.
  const auto font = reinterpret_cast<HFONT>(SendMessageA(Control("Label6"), WM_GETFONT, 0, 0));
  // The expected width is measured with the label's own font, so it holds for whatever font and
  // scaling the machine uses.
  const RECT label = PlaceInParent(Control("Label6"));
  EXPECT_EQ(label.right - label.left, TextExtent(Control("Label6"), font, "07").cx);
}

TEST_F(CommandsTest, TheActivityStatesAndTheKnownCallsShowTheirColours) {
  struct Case {
    Activity activity;
    Colour fill;
  };
  for (const Case& c : {Case{Activity::kCopying, kSpringGreen}, Case{Activity::kReading, kClYellow},
                        Case{Activity::kIdle, kClWhite}}) {
    SCOPED_TRACE(Rgb(c.fill));
    form_->SetActivity(c.activity);
    const Picture shape(Control("Shape1"));
    // The centre lies inside the fill and the corner on the frame, so one picture checks both
    // colours.
    EXPECT_EQ(Rgb(shape.At(shape.Width() / 2, shape.Height() / 2)), Rgb(c.fill));
    EXPECT_EQ(Rgb(shape.At(0, 0)), Rgb(RGB(0, 0, 0)));  // the frame
  }
  form_->ShowKnownCalls(3);
  EXPECT_TRUE(IsWindowVisible(Control("Shape2")));
  EXPECT_TRUE(IsWindowVisible(Control("Label7")));
  EXPECT_EQ(Text("Label7"), "3");
  EXPECT_EQ(ShapeFill(Control("Shape2")), kKnownCallsFill);
}

TEST_F(CommandsTest, AFailingCommandShowsTheErrorAndTheWindowGoesOn) {
  // The working folder is gone: the snapshot cannot be written.
  std::filesystem::current_path(root_.path());
  // Windows does not remove a folder that is the current folder of a process, so the test has
  // moved out of it first.
  std::filesystem::remove_all(work_dir_);
  // The snapshot's name holds the second, so a press in the next second fails with another
  // text and opens a box of its own; in the same second it meets the open box.
  const std::time_t before = std::time(nullptr);
  Press(*form_, "Button4");
  ASSERT_EQ(form_->Errors().OpenBoxes().size(), 1u);
  Press(*form_, "Button4");
  const std::time_t after = std::time(nullptr);
  if (before == after) {
    EXPECT_EQ(form_->Errors().OpenBoxes().size(), 1u);
  }
  // Another command has to work normally while the error box is still open.
  Press(*form_, "Button2");
  EXPECT_EQ(Text("Edit2"), "*");
  form_->Errors().CloseAll();
}

// The program's own grid over a Listing longer than the grid shows.
TEST_F(FormTest, AWheelTurnedOverTheListingScrollsItWhileAnotherControlHasTheKeyboard) {
  std::vector<std::string> log;
  for (int i = 1; i <= 200; ++i) log.push_back(NumberedLine(i));
  WriteLines(LogFile(), log);
  const auto form = StartForm();
  ListingGrid& grid = form->Grid();
  // The rows must reach well past the visible part, or the end of the list would stop the
  // scrolling early and the expected top row would be wrong.
  ASSERT_GT(form->ListingTable().RowCount(), grid.VisibleRows() + 3);
  // The number of lines per notch is a setting of the user. The expectation follows it, and 3
  // stands only if the call fails.
  UINT lines = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  SetFocus(form->Control("Edit2"));
  POINT centre{20, 20};
  ClientToScreen(form->Control("NiceGrid1"), &centre);
  const LPARAM at = MAKELPARAM(centre.x, centre.y);
  // A wheel message carries screen coordinates, unlike the other mouse messages, and a negative
  // turn moves down the list. It goes to the form while Edit2 has the focus, so the position alone
  // must select the grid.
  SendMessageA(form->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), at);
  EXPECT_EQ(grid.TopRow(), static_cast<int>(lines));
  // Outside the grid the wheel moves nothing.
  POINT outside{4, 4};
  ClientToScreen(form->Handle(), &outside);
  // Turned the other way, this notch would take the grid back towards the top if it were obeyed,
  // so an unchanged top row shows that it was ignored.
  SendMessageA(form->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA)),
               MAKELPARAM(outside.x, outside.y));
  EXPECT_EQ(grid.TopRow(), static_cast<int>(lines));
  CloseForm(*form);
}

}  // namespace
}  // namespace merrowin::testing
