#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquisition/error.h"
#include "records/colour.h"
#include "win/message_loop.h"
#include "win/rectangle_shape.h"
#include "win/win32.h"
#include "win/window_support.h"
#include "win/workall.h"
#include "window_test_support.h"

namespace merrowin::testing {
namespace {

// The window on screen, with every hook recording its calls.
class CommandsTest : public ::testing::Test {
 protected:
  CommandsTest() {
    FormHooks& hooks = form_.Hooks();
    hooks.start_up = [this] { calls_.push_back("start_up"); };
    hooks.shut_down = [this] {
      calls_.push_back(form_.TimerRunning() ? "shut_down, timer running" : "shut_down");
    };
    hooks.rebuild_listing = [this] { calls_.push_back("rebuild " + Text("Edit2")); };
    hooks.process = [this] { calls_.push_back("process"); };
    hooks.snapshot = [this] { calls_.push_back("snapshot"); };
    hooks.configuration_changed = [this] {
      calls_.push_back("configuration " + form_.ConfigurationText());
    };
    hooks.tick = [this](int second) { calls_.push_back("tick " + std::to_string(second)); };
    ShowWindow(form_.Handle(), SW_SHOWNOACTIVATE);
    PumpWaitingMessages();
    calls_.clear();
  }
  ~CommandsTest() override {
    form_.Errors().CloseAll();
    PumpWaitingMessages();
  }

  HWND Control(const char* name) { return form_.Control(name); }
  std::string Text(const char* name) { return WindowText(Control(name)); }

  TForm1 form_;
  std::vector<std::string> calls_;
};

using Calls = std::vector<std::string>;

TEST_F(CommandsTest, TypedLettersBecomeCapitalsInTheOwnCallAndTheSearchList) {
  struct Case {
    const char* edit;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"Edit1", "ei5kg", "EI5KG"}, {"Edit2", "g4/f6", "G4/F6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    form_.SetText(Control(c.edit), "");
    SetFocus(Control(c.edit));
    TypeText(Control(c.edit), c.typed);
    EXPECT_EQ(Text(c.edit), c.shown);
  }
  // Other boxes keep what is typed.
  form_.SetText(Control("Edit4"), "");
  TypeText(Control("Edit4"), "ab");
  EXPECT_EQ(Text("Edit4"), "ab");
}

TEST_F(CommandsTest, TextThatIsSetIsNotChanged) {
  for (const char* edit : {"Edit1", "Edit2"}) {
    SCOPED_TRACE(edit);
    form_.SetText(Control(edit), "ei5kg,dl");
    EXPECT_EQ(Text(edit), "ei5kg,dl");
  }
  EXPECT_TRUE(calls_.empty());
}

TEST_F(CommandsTest, PastedTextBecomesCapitalsInTheOwnCall) {
  const char pasted[] = "zl1abc";
  ASSERT_TRUE(OpenClipboard(form_.Handle()));
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof(pasted));
  memcpy(GlobalLock(data), pasted, sizeof(pasted));
  GlobalUnlock(data);
  SetClipboardData(CF_TEXT, data);
  CloseClipboard();
  form_.SetText(Control("Edit1"), "");
  SendMessageA(Control("Edit1"), WM_PASTE, 0, 0);
  EXPECT_EQ(Text("Edit1"), "ZL1ABC");
}

TEST_F(CommandsTest, CommaAndEnterInTheSearchListRebuildBeforeTheKeyArrives) {
  form_.SetText(Control("Edit2"), "");
  SetFocus(Control("Edit2"));
  TypeText(Control("Edit2"), "g");
  EXPECT_EQ(calls_, Calls{});
  TypeText(Control("Edit2"), ",");
  // The rebuild saw the list without the comma; then the comma went into the box.
  EXPECT_EQ(calls_, Calls{"rebuild G"});
  EXPECT_EQ(Text("Edit2"), "G,");
  PressKey(Control("Edit2"), VK_RETURN);
  EXPECT_EQ(calls_, (Calls{"rebuild G", "rebuild G,"}));
  EXPECT_EQ(Text("Edit2"), "G,");
  TypeText(Control("Edit2"), "f6 ");
  EXPECT_EQ(calls_.size(), 2u);
  // The own call's box rebuilds nothing.
  SetFocus(Control("Edit1"));
  TypeText(Control("Edit1"), ",");
  PressKey(Control("Edit1"), VK_RETURN);
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(CommandsTest, ResetWildPutsTheWildcardBackAndRebuildsEvenWhenItIsThere) {
  form_.SetText(Control("Edit2"), "EI,DL");
  SendMessageA(Control("Button2"), BM_CLICK, 0, 0);
  SendMessageA(Control("Button2"), BM_CLICK, 0, 0);
  EXPECT_EQ(Text("Edit2"), "*");
  EXPECT_EQ(calls_, (Calls{"rebuild *", "rebuild *"}));
}

TEST_F(CommandsTest, ButtonsAndTheChooserCallTheirHandlers) {
  SendMessageA(Control("Button1"), BM_CLICK, 0, 0);
  SendMessageA(Control("Button4"), BM_CLICK, 0, 0);
  form_.SetConfigurationNames({"Default", "Rig2"});
  EXPECT_EQ(calls_, (Calls{"process", "snapshot"}));
  // Chosen with the keyboard, as the operator does.
  SetFocus(Control("ComboBox1"));
  PressKey(Control("ComboBox1"), VK_DOWN);
  EXPECT_EQ(calls_, (Calls{"process", "snapshot", "configuration Rig2"}));
}

TEST_F(CommandsTest, TheConfigurationListIsFilledWithTheFirstEntryChosen) {
  form_.SetConfigurationNames({"Default", "Rig2", "Rig3"});
  EXPECT_EQ(SendMessageA(Control("ComboBox1"), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(form_.ConfigurationIndex(), 0);
  EXPECT_EQ(form_.ConfigurationText(), "Default");
  form_.SetConfigurationIndex(2);
  EXPECT_EQ(form_.ConfigurationText(), "Rig3");
  form_.SetConfigurationNames({});
  EXPECT_EQ(form_.ConfigurationIndex(), -1);
  EXPECT_EQ(form_.ConfigurationText(), "");
  EXPECT_TRUE(calls_.empty());
}

TEST_F(CommandsTest, TheSlidersWriteTheirPositionIntoEdit6AndTheThresholds) {
  SendMessageA(form_.Handle(), WM_HSCROLL, SB_LINERIGHT,
               reinterpret_cast<LPARAM>(Control("ScrollBar1")));
  EXPECT_EQ(Text("Edit6"), "-9");
  EXPECT_EQ(form_.LowThreshold(), -9);
  // The keyboard on a slider that has the focus.
  SetFocus(Control("ScrollBar2"));
  PressKey(Control("ScrollBar2"), VK_RIGHT);
  EXPECT_EQ(form_.SliderPosition(Control("ScrollBar2")), 7);
  EXPECT_EQ(Text("Edit6"), "7");
  EXPECT_EQ(form_.HighThreshold(), 7);
  PressKey(Control("ScrollBar2"), VK_PRIOR);  // the page step is 1
  EXPECT_EQ(form_.HighThreshold(), 6);
}

TEST_F(CommandsTest, APositionSetByTheProgramIsClampedAndRunsTheHandlerOnlyWhenItMoves) {
  struct Case {
    const char* slider;
    int set;
    int position;
    const char* edit6;  // what Edit6 shows after; "x" when the handler did not run
  };
  const Case cases[] = {{"ScrollBar1", 100, 40, "40"}, {"ScrollBar1", -50, -30, "-30"},
                        {"ScrollBar1", -30, -30, "x"}, {"ScrollBar2", -5, 0, "0"},
                        {"ScrollBar2", 12, 12, "12"},  {"ScrollBar2", 12, 12, "x"},
                        {"ScrollBar2", 41, 40, "40"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.slider) + " set to " + std::to_string(c.set));
    form_.SetText(Control("Edit6"), "x");
    form_.SetSliderPosition(Control(c.slider), c.set);
    EXPECT_EQ(form_.SliderPosition(Control(c.slider)), c.position);
    EXPECT_EQ(Text("Edit6"), c.edit6);
  }
  EXPECT_EQ(form_.LowThreshold(), -30);
  EXPECT_EQ(form_.HighThreshold(), 40);
}

TEST_F(CommandsTest, TheArrowsChangeTheListingFontWithinSevenToEleven) {
  struct Case {
    int size;
    bool up;
    int after;
  };
  const Case cases[] = {{8, true, 9},    {8, false, 7},  {11, true, 11}, {7, false, 7},
                        {20, false, 11}, {20, true, 11}, {3, true, 7},   {3, false, 7}};
  const HWND arrows = Control("UpDown1");
  RECT area{};
  GetClientRect(arrows, &area);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.up ? " up" : " down"));
    form_.Grid().SetFontSize(c.size);
    // A click on the upper or the lower arrow.
    Click(arrows, area.right / 2, c.up ? area.bottom / 4 : area.bottom * 3 / 4);
    EXPECT_EQ(form_.Grid().FontSize(), c.after);
  }
}

TEST_F(CommandsTest, TickingCqUnticksBothActiveBoxesAndUntickingTicksThem) {
  form_.SetTicked(Control("CheckBox2"), true);
  SendMessageA(Control("CheckBox5"), BM_CLICK, 0, 0);
  EXPECT_TRUE(form_.Ticked(Control("CheckBox5")));
  EXPECT_FALSE(form_.Ticked(Control("CheckBox2")));
  EXPECT_FALSE(form_.Ticked(Control("CheckBox3")));
  SendMessageA(Control("CheckBox5"), BM_CLICK, 0, 0);
  EXPECT_TRUE(form_.Ticked(Control("CheckBox2")));
  EXPECT_TRUE(form_.Ticked(Control("CheckBox3")));
  // Set by the program, CQ runs its handler only on a change.
  form_.SetTicked(Control("CheckBox3"), false);
  form_.SetTicked(Control("CheckBox5"), false);
  EXPECT_FALSE(form_.Ticked(Control("CheckBox3")));
  form_.SetTicked(Control("CheckBox5"), true);
  EXPECT_FALSE(form_.Ticked(Control("CheckBox2")));
  EXPECT_TRUE(calls_.empty());  // the Listing waits for the next rebuild
}

TEST_F(CommandsTest, TheFilterChoicesAreReadFromTheControls) {
  form_.SetText(Control("Edit1"), "EI5KG");
  form_.SetText(Control("Edit2"), "F6,JA");
  form_.SetTicked(Control("CheckBox2"), true);
  form_.SetTicked(Control("CheckBox14"), true);
  form_.SetTicked(Control("CheckBox9"), false);
  const FilterChoices choices = form_.ReadFilterChoices();
  EXPECT_EQ(choices.own_call, "EI5KG");
  EXPECT_EQ(choices.search_list, "F6,JA");
  EXPECT_TRUE(choices.own_call_active);
  EXPECT_FALSE(choices.search_active);
  EXPECT_FALSE(choices.cq_only);
  // Fields 1 to 10: DT, Frq, TR, Md, Lvl, D, AF, Call1, Call2, Grid/Rpt.
  const std::array<bool, 10> selectors = {false, false, false, false, true,
                                          false, false, true,  true,  true};
  EXPECT_EQ(choices.selectors, selectors);
}

TEST_F(CommandsTest, TheWindowKeepsItsWidthAndTheGridFollowsTheHeight) {
  struct Case {
    int width;
    int height;
    int outer_height;
    int grid_height;
  };
  const Case cases[] = {
      {900, 400, 400, 269}, {695, 475, 475, 344}, {700, 100, 250, 119}, {700, 670, 670, 539}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    form_.SetBounds(50, 60, c.width, c.height);
    const RECT bounds = form_.Bounds();
    EXPECT_EQ(bounds.left, 50);
    EXPECT_EQ(bounds.top, 60);
    EXPECT_EQ(bounds.right - bounds.left, 700);
    EXPECT_EQ(bounds.bottom - bounds.top, c.outer_height);
    const RECT grid = PlaceInParent(Control("NiceGrid1"));
    EXPECT_EQ(grid.bottom - grid.top, c.grid_height);
    EXPECT_EQ(grid.left, 8);
    EXPECT_EQ(grid.top, 88);
    EXPECT_EQ(grid.right - grid.left, 665);
  }
}

TEST(FormActivationTest, TheStartUpRunsOnTheFirstActivationOnly) {
  TForm1 form;
  int started = 0;
  form.Hooks().start_up = [&] { ++started; };
  // Started minimised: the start-up waits until the window is restored.
  ShowWindow(form.Handle(), SW_SHOWMINIMIZED);
  PumpWaitingMessages();
  EXPECT_TRUE(IsIconic(form.Handle()));
  EXPECT_EQ(started, 0);
  ShowWindow(form.Handle(), SW_RESTORE);
  PumpWaitingMessages();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(GetActiveWindow(), form.Handle());
  // Every later activation, from another window or the same, leaves it alone.
  SendMessageA(form.Handle(), WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0), 0);
  SetActiveWindow(form.Handle());
  PumpWaitingMessages();
  EXPECT_EQ(started, 1);
}

TEST_F(CommandsTest, ClosingStopsTheTimerBeforeTheShutdown) {
  form_.StartTimer();
  ASSERT_TRUE(form_.TimerRunning());
  SendMessageA(form_.Handle(), WM_CLOSE, 0, 0);
  PumpWaitingMessages();
  EXPECT_EQ(calls_, Calls{"shut_down"});
  EXPECT_EQ(form_.Handle(), nullptr);
}

TEST_F(CommandsTest, Timer1TicksWithTheSecondOfTheLocalClock) {
  EXPECT_EQ(TForm1::kTimer1Interval, 1000u);
  form_.StartTimer();
  SYSTEMTIME before{}, after{};
  GetLocalTime(&before);
  SendMessageA(form_.Handle(), WM_TIMER, 1, 0);
  GetLocalTime(&after);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_TRUE(calls_[0] == "tick " + std::to_string(before.wSecond) ||
              calls_[0] == "tick " + std::to_string(after.wSecond))
      << calls_[0];
  form_.StopTimer();
  EXPECT_FALSE(form_.TimerRunning());
}

TEST_F(CommandsTest, TheStatusFieldsShowWhatTheProgramWrites) {
  form_.SetLogLineCount("4951");
  form_.SetCheckCount("248");
  form_.SetDepth("5");
  form_.SetSecond("59");
  EXPECT_EQ(Text("Edit4"), "4951");
  EXPECT_EQ(Text("Edit5"), "248");
  EXPECT_EQ(form_.Depth(), "5");
  EXPECT_EQ(Text("Label6"), "59");
  // The label grows with its text.
  const auto font = reinterpret_cast<HFONT>(SendMessageA(Control("Label6"), WM_GETFONT, 0, 0));
  const RECT label = PlaceInParent(Control("Label6"));
  EXPECT_EQ(label.right - label.left, TextExtent(Control("Label6"), font, "59").cx);
}

TEST_F(CommandsTest, TheIndicatorAndTheKnownCallsShowTheirColours) {
  for (const Colour fill : {kClGreen, kClYellow, kClWhite}) {
    SCOPED_TRACE(Rgb(fill));
    form_.SetIndicator(fill);
    const Picture shape(Control("Shape1"));
    EXPECT_EQ(Rgb(shape.At(shape.Width() / 2, shape.Height() / 2)), Rgb(fill));
    EXPECT_EQ(Rgb(shape.At(0, 0)), Rgb(RGB(0, 0, 0)));  // the frame
  }
  form_.ShowKnownCalls(3);
  EXPECT_TRUE(IsWindowVisible(Control("Shape2")));
  EXPECT_TRUE(IsWindowVisible(Control("Label7")));
  EXPECT_EQ(Text("Label7"), "3");
  EXPECT_EQ(ShapeFill(Control("Shape2")), kClGreen);
  form_.ShowKnownCalls(0);
  EXPECT_FALSE(IsWindowVisible(Control("Shape2")));
  EXPECT_FALSE(IsWindowVisible(Control("Label7")));
}

TEST_F(CommandsTest, AHandlerThatFailsShowsTheErrorAndTheWindowGoesOn) {
  form_.Hooks().process = [] { throw Error("Stream read error"); };
  SendMessageA(Control("Button1"), BM_CLICK, 0, 0);
  ASSERT_EQ(form_.Errors().OpenBoxes().size(), 1u);
  SendMessageA(Control("Button4"), BM_CLICK, 0, 0);
  EXPECT_EQ(calls_, Calls{"snapshot"});
}

}  // namespace
}  // namespace merrowin::testing
