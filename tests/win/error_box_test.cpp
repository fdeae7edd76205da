// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/error_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/error.h"
#include "form_fixture.h"
#include "memory_settings_store.h"
#include "win/message_loop.h"
#include "win/window_support.h"
#include "win/workall.h"

namespace merrowin::testing {
namespace {

// Checks error reports from the wording of the text to the life of a box beside its window. The
// text rule is tested alone; the other tests open real boxes, through ReportError with the form as
// owner or directly with none, and inspect the windows. The boxes are modeless, so opening one
// returns at once and the tests pump messages to let keys and closes take effect. The finished
// text identifies an open box, which is why a repeated error adds no second one.
TEST(ErrorReportTextTest, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
  struct Case {
    const char* error;
    const char* shown;
  };
  // The code of the last character is compared with that of '.', 46. The 'r' of "error" is larger
  // and gets a full stop; ')' is 41, the apostrophe 39 and '!' 33, so they get none. The byte E9
  // is negative as a signed char, so the comparison must treat it as unsigned. An empty text has
  // no last character and stays empty.
  const Case cases[] = {
      {"Stream write error", "Stream write error."},
      {"Cannot open file \"C:\\x\\all.txt\". Access denied.",
       "Cannot open file \"C:\\x\\all.txt\". Access denied."},
      {"List index out of bounds (-1)", "List index out of bounds (-1)"},  // ')' < '.'
      {"Invalid data type for 'QelvaneTop'", "Invalid data type for 'QelvaneTop'"},
      {"'+' is not a valid integer value", "'+' is not a valid integer value."},
      {"C:\\Logs/", "C:\\Logs/."},  // '/' comes right after '.'
      {"Abort!", "Abort!"},
      {"caf\xE9", "caf\xE9."},  // bytes above 127 count as large
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(ErrorReportText(c.error), c.shown);
  }
}

// The icon and the text of a box are both Static controls, so the class name alone does not tell
// them apart; the icon style does. The result is null if no text control is found.
HWND TextOfBox(HWND box) {
  HWND text = nullptr;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM found) {
        char class_name[32]{};
        GetClassNameA(child, class_name, sizeof(class_name));
        if (std::string(class_name) == "Static" && !(GetWindowLongA(child, GWL_STYLE) & SS_ICON)) {
          *reinterpret_cast<HWND*>(found) = child;
          // Returning FALSE ends the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

// The settings are kept in memory, so these tests write none to the registry. The form is built
// but not activated, and a test that needs the start-up, such as the one with the failing tick,
// activates it itself.
class ErrorBoxesTest : public FormTest {
 protected:
  // Messages left over from closing the boxes are handled here, while form_ still exists.
  ~ErrorBoxesTest() override {
    form_.Errors().CloseAll();
    PumpWaitingMessages();
  }
  // Reports an error as the program does; boxes with no owner are opened directly.
  void Show(const char* text, HWND owner) {
    // The owner only selects the path: ReportError is given the form and not this handle.
    if (owner != nullptr) {
      ReportError(form_, text);
    } else {
      boxes_.Open(kApplicationTitle, ErrorReportText(text), nullptr);
    }
  }
  TForm1 form_{std::make_unique<MemorySettingsStore>()};
  // Refers to the boxes inside form_, so it has to be declared after it.
  ErrorBoxes& boxes_ = form_.Errors();
};

TEST_F(ErrorBoxesTest, ABoxShowsTheErrorIconTheTitleAndTheTextWithoutBlocking) {
  ShowWindow(form_.Handle(), SW_SHOW);
  Show("Stream write error", form_.Handle());
  // Show has returned: the box is modeless and the window under it still takes input.
  const std::vector<HWND> open = boxes_.OpenBoxes();
  ASSERT_EQ(open.size(), 1u);
  const HWND box = open.front();
  EXPECT_TRUE(IsWindowVisible(box));
  // A modal box would disable its owner, so an enabled window shows that this one is modeless.
  EXPECT_TRUE(IsWindowEnabled(form_.Handle()));
  EXPECT_EQ(GetWindow(box, GW_OWNER), form_.Handle());
  EXPECT_EQ(WindowText(box), kApplicationTitle);
  EXPECT_EQ(WindowText(TextOfBox(box)), "Stream write error.");
  // Without a title to look for, this returns the first Static child, which has to be the icon.
  HWND icon = FindWindowExA(box, nullptr, "Static", nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(GetWindowLongA(icon, GWL_STYLE) & SS_ICON);
  // The system's icons are shared, so loading the same one again gives the same handle and the two
  // can be compared directly.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0)),
            LoadIconA(nullptr, IDI_ERROR));
  EXPECT_EQ(WindowText(GetDlgItem(box, IDOK)), "OK");
}

// A short text makes a narrow box; its caption, the application title, still shows whole beside
// the close button.
TEST_F(ErrorBoxesTest, TheCaptionShowsTheWholeApplicationTitle) {
  Show("Stream write error", nullptr);
  ASSERT_EQ(boxes_.OpenBoxes().size(), 1u);
  const HWND box = boxes_.OpenBoxes().front();
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  const GdiObject<HFONT> caption_font(CreateFontIndirectA(&metrics.lfCaptionFont));
  const SIZE title = TextExtent(box, caption_font.get(), kApplicationTitle);
  TITLEBARINFO bar{};
  bar.cbSize = sizeof(bar);
  ASSERT_TRUE(GetTitleBarInfo(box, &bar));
  // The close button takes iCaptionWidth from the title bar, and the whole title must fit into
  // what is left.
  EXPECT_GE(bar.rcTitleBar.right - bar.rcTitleBar.left - metrics.iCaptionWidth, title.cx);
  // The OK button stays at the right edge of the wider box.
  RECT client{}, button{};
  GetClientRect(box, &client);
  GetWindowRect(GetDlgItem(box, IDOK), &button);
  // GetWindowRect gives screen coordinates. Both corners are converted, hence the 2, so that they
  // can be compared with the client area.
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&button), 2);
  EXPECT_GT(button.left, client.right / 2);
  EXPECT_LT(button.right, client.right);
}

TEST_F(ErrorBoxesTest, TheSameTextOpensOneBoxUntilItIsClosed) {
  for (int i = 0; i < 3; ++i) Show("Invalid argument to date encode", form_.Handle());
  ASSERT_EQ(boxes_.OpenBoxes().size(), 1u);
  const HWND first = boxes_.OpenBoxes().front();
  // The full-stop rule makes these two the same text.
  Show("Invalid argument to date encode.", form_.Handle());
  EXPECT_EQ(boxes_.OpenBoxes().size(), 1u);
  Show("Stream read error", form_.Handle());
  EXPECT_EQ(boxes_.OpenBoxes().size(), 2u);

  SendMessageA(first, WM_COMMAND, IDOK, 0);
  PumpWaitingMessages();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(boxes_.OpenBoxes().size(), 1u);
  // Closing the box has freed its text, so the same error opens a new box and the count goes from
  // 1 to 2.
  Show("Invalid argument to date encode", form_.Handle());
  EXPECT_EQ(boxes_.OpenBoxes().size(), 2u);
}

TEST_F(ErrorBoxesTest, EnterAndEscapeCloseABoxAndTheLastClosedIsTold) {
  int all_closed = 0;
  boxes_.OnAllClosed([&] { ++all_closed; });
  Show("Stream read error", nullptr);
  Show("Stream write error", nullptr);
  const std::vector<HWND> open = boxes_.OpenBoxes();
  ASSERT_EQ(open.size(), 2u);
  for (const auto& [box, key] : {std::pair{open[0], VK_RETURN}, std::pair{open[1], VK_ESCAPE}}) {
    // Posted and not sent, so that the key passes through the message loop, where dialog keys are
    // handled, and not straight to the button.
    PostMessageA(GetDlgItem(box, IDOK), WM_KEYDOWN, key, 1);
    PumpWaitingMessages();
    EXPECT_FALSE(IsWindow(box));
  }
  EXPECT_TRUE(boxes_.Empty());
  // Two boxes were closed, but the callback runs once, after the last of them.
  EXPECT_EQ(all_closed, 1);
}

TEST_F(ErrorBoxesTest, AFailingTickShowsOneBoxAndTheTimerGoesOn) {
  // The activation runs the start-up, after which the timer must be running for the rest of the
  // test to mean anything.
  ShowWindow(form_.Handle(), SW_SHOWNORMAL);
  SetActiveWindow(form_.Handle());
  PumpWaitingMessages();
  ASSERT_TRUE(form_.TimerRunning());
  // The WSJT-X log is gone: every copy slot fails with the same error.
  std::filesystem::remove(LogFile());
  // The reload slot asks for a copy; each copy slot after it fails.
  for (const int second : {4, 18, 33, 48}) form_.TickAt(second);
  PumpWaitingMessages();
  EXPECT_TRUE(form_.TimerRunning());
  // Three copy slots fail, at seconds 18, 33 and 48, but the text is the same and the first box is
  // still open.
  EXPECT_EQ(boxes_.OpenBoxes().size(), 1u);
}

TEST_F(FormTest, AnErrorOfTheShutdownGetsABoxThatOutlivesTheWindow) {
  auto store = std::make_unique<MemorySettingsStore>();
  // Has to be set before the store is moved into the form, since the pointer is empty afterwards.
  store->FailFlush();
  TForm1 form(std::move(store));
  ShowWindow(form.Handle(), SW_SHOWNORMAL);
  SetActiveWindow(form.Handle());
  PumpWaitingMessages();
  SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
  PumpWaitingMessages();
  // Only the window is gone; the TForm1 object lives on and still holds its error boxes.
  EXPECT_EQ(form.Handle(), nullptr);
  ASSERT_EQ(form.Errors().OpenBoxes().size(), 1u);
  const HWND box = form.Errors().OpenBoxes().front();
  EXPECT_TRUE(IsWindowVisible(box));
  // Windows destroys owned windows together with their owner, so a box that is to outlive the
  // form's window must have no owner.
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  form.Errors().CloseAll();
}

}  // namespace
}  // namespace merrowin::testing
