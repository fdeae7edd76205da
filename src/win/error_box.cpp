// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/error_box.h"

#include <algorithm>

namespace merrowin {
namespace {

// Shows error texts in modeless windows and keeps the open ones in a map from text to window. Open
// has CreateBox build and size a hidden window, enters it in the map and shows it. OK, the close
// button and CloseAll all end in DestroyWindow, whose WM_DESTROY leads BoxProc to Forget; that
// removes the entry and, after the last one, runs the all-closed action. Each box holds a plain
// pointer to its ErrorBoxes, so the destructor closes the boxes while the map and font still
// exist.
constexpr char kBoxClass[] = "MerrowinErrorBox";
constexpr int kIconId = 100;
constexpr int kTextId = 101;
// Box layout in pixels at 96 dots per inch.
constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kTextWidthLimit = 420;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

// The desktop's fonts and sizes of window captions and message boxes.
bool ReadNonClientMetrics(NONCLIENTMETRICSA& metrics) {
  // Windows reads cbSize to learn which form of the structure it is given, so it must be set
  // before the call.
  metrics = NONCLIENTMETRICSA{};
  metrics.cbSize = sizeof(metrics);
  return SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) != 0;
}

HFONT MessageFont() {
  NONCLIENTMETRICSA metrics;
  if (ReadNonClientMetrics(metrics)) return CreateFontIndirectA(&metrics.lfMessageFont);
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The width of `title` in the caption's font, with the close button beside it and a margin at
// each end: how wide the box's outer frame must be for its caption to show whole.
int CaptionWidth(HWND box, const std::string& title, int margin) {
  NONCLIENTMETRICSA metrics;
  // With 0 the caption makes no demand, and the box takes the width of its content.
  if (!ReadNonClientMetrics(metrics)) return 0;
  const GdiObject<HFONT> font(CreateFontIndirectA(&metrics.lfCaptionFont));
  const SIZE text = TextExtent(box, font.get(), title);
  // Widening an empty rectangle yields the frame's own thickness. With 6 pixels of frame, 200 of
  // text, a 36-pixel button and a margin of 11, the result is 6 + 200 + 36 + 22 = 264.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  return (frame.right - frame.left) + text.cx + metrics.iCaptionWidth + 2 * margin;
}

// The rectangle to centre a box on: its owner, or the work area of the primary monitor.
RECT CentreOf(HWND owner) {
  RECT area{};
  // An owner whose rectangle cannot be read, such as a window already destroyed, is treated like
  // no owner.
  if (owner == nullptr || !GetWindowRect(owner, &area)) {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  }
  return area;
}

}  // namespace

ErrorBoxes::~ErrorBoxes() {
  // Cleared first, or closing the last box would run the action in the middle of destruction.
  on_all_closed_ = nullptr;
  CloseAll();
}

bool ErrorBoxes::IsOpen(const std::string& text) const { return open_.contains(text); }

void ErrorBoxes::Open(const std::string& title, const std::string& text, HWND owner) {
  // If the window cannot be made, nothing is recorded and there is no sound. The entry is made
  // before the box is shown, so it is in place when the first activation message arrives.
  if (HWND box = CreateBox(title, text, owner); box != nullptr) {
    open_.insert_or_assign(text, box);
    MessageBeep(MB_ICONHAND);
    ShowWindow(box, SW_SHOW);
  }
}

std::vector<HWND> ErrorBoxes::OpenBoxes() const {
  std::vector<HWND> boxes;
  for (const auto& [text, box] : open_) boxes.push_back(box);
  return boxes;
}

void ErrorBoxes::CloseAll() {
  // Walks a copy of the handles: DestroyWindow sends WM_DESTROY before it returns, and Forget then
  // erases from the map that would otherwise be under iteration.
  for (HWND box : OpenBoxes()) DestroyWindow(box);
}

void ErrorBoxes::Forget(HWND box) {
  // The map is keyed by text, so the handle has to be searched for among the values.
  const auto found = std::find_if(open_.begin(), open_.end(),
                                  [box](const auto& entry) { return entry.second == box; });
  if (found == open_.end()) return;
  open_.erase(found);
  // The entry is already erased, so the action finds Empty() true and may open a new box.
  if (open_.empty() && on_all_closed_) on_all_closed_();
}

HWND ErrorBoxes::CreateBox(const std::string& title, const std::string& text, HWND owner) {
  // The class's own procedure stands until the box knows its ErrorBoxes.
  RegisterWindowClass(kBoxClass, DefWindowProcA, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
  // Made hidden and with a provisional size, because the scaling and the text measurement below
  // need a window first.
  HWND box = CreateWindowExA(kExStyle, kBoxClass, title.c_str(), kStyle, 0, 0, 100, 100, owner,
                             nullptr, instance, nullptr);
  if (box == nullptr) return nullptr;
  // The pointer goes in before the procedure is exchanged, so BoxProc finds it from its first
  // message on.
  SetWindowLongPtrA(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ErrorBoxes::BoxProc));

  const int dpi = WindowDpi(box);
  // Made with the first box and shared by later ones; the controls do not own it, so it must
  // outlive them.
  if (font_.get() == nullptr) font_.Reset(MessageFont());
  const int margin = Scale(kMargin, dpi);
  const int icon = Scale(kIconSize, dpi);
  const int button_width = Scale(kButtonWidth, dpi);
  const int button_height = Scale(kButtonHeight, dpi);

  // The text wraps at word boundaries within the width limit.
  RECT text_bounds{0, 0, Scale(kTextWidthLimit, dpi), 0};
  HDC dc = GetDC(box);
  const HGDIOBJ old_font = SelectObject(dc, font_.get());
  // DT_CALCRECT measures without drawing. DT_NOPREFIX counts an ampersand as a character, matching
  // SS_NOPREFIX on the label that shows the text.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &text_bounds,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old_font);
  ReleaseDC(box, dc);
  const int text_width = text_bounds.right - text_bounds.left;
  const int text_height = text_bounds.bottom - text_bounds.top;

  // Short text is centred beside the icon and long text sets the height. At 96 dots per inch, text
  // of 200 by 13 gives a body of 32, a client area of 265 by 88 and a text top of 11 + 19 / 2 =
  // 20.
  const int body_height = std::max(icon, text_height);
  const int client_width =
      std::max(margin + icon + margin + text_width + margin, button_width + 2 * margin);
  const int client_height = margin + body_height + margin + button_height + margin;
  const int text_top = margin + (body_height - text_height) / 2;

  auto child = [&](const char* class_name, const char* caption, DWORD style, int id, int left,
                   int top, int width, int height) {
    HWND control = CreateWindowExA(
        0, class_name, caption, WS_CHILD | WS_VISIBLE | style, left, top, width, height, box,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    return control;
  };
  HWND picture = child("STATIC", nullptr, SS_ICON, kIconId, margin, margin, icon, icon);
  SendMessageA(picture, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_ERROR)), 0);
  child("STATIC", text.c_str(), SS_LEFT | SS_NOPREFIX, kTextId, 2 * margin + icon, text_top,
        text_width, text_height);
  RECT outer{0, 0, client_width, client_height};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  // If the content needs 271 pixels outside and the caption 300, the box becomes 300 wide; its
  // client width grows by the same 29, from 265 to 294, and OK starts at 294 - 11 - 75 = 208.
  const int width = std::max<int>(outer.right - outer.left, CaptionWidth(box, title, margin));
  // A box widened for its caption keeps the OK button at its right edge.
  const int box_client_width = client_width + width - (outer.right - outer.left);
  // The IDOK id is what BoxProc looks for, both to close the box and to give the button the focus.
  child("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK,
        box_client_width - margin - button_width, client_height - margin - button_height,
        button_width, button_height);

  const int height = outer.bottom - outer.top;
  const RECT centre = CentreOf(owner);
  SetWindowPos(box, nullptr, (centre.left + centre.right - width) / 2,
               (centre.top + centre.bottom - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return box;
}

LRESULT CALLBACK ErrorBoxes::BoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* boxes = reinterpret_cast<ErrorBoxes*>(GetWindowLongPtrA(box, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) DestroyWindow(box);
      return 0;
    case WM_CLOSE:
      DestroyWindow(box);
      return 0;
    case WM_ACTIVATE:
      // The OK button takes the keyboard, as in a message box.
      if (LOWORD(wparam) != WA_INACTIVE) SetFocus(GetDlgItem(box, IDOK));
      return 0;
    case WM_DESTROY:
      // Windows destroys owned windows along with their owner, so the bookkeeping hangs on this
      // message and not on the button.
      if (boxes != nullptr) boxes->Forget(box);
      return 0;
    default:
      return DefWindowProcA(box, message, wparam, lparam);
  }
}

}  // namespace merrowin
