// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1's messages: what the window procedure does with each, and the notifications of the
// controls passed to their handlers.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/placement.h"
#include "win/win32.h"
#include "win/workall.h"

namespace merrowin {

// Turns the form's window messages into calls on TForm1's handlers. WindowProc routes each message
// to HandleMessage, which either answers it with a return value or breaks out to DefWindowProcA.
// Control notifications come in as messages to the form; Command and SliderScroll pick the handler
// by comparing window handles. State reports and deferred errors go through private messages, so
// that work runs after the message that asked for it. RememberFocus and RestoreFocus share
// focused_ across a loss and return of activation, and closing stops both timers before the window
// is destroyed.
LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return RouteToOwner(window, message, wparam, lparam, &TForm1::window_, &TForm1::HandleMessage);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // The high word of wparam is nonzero when the window is minimised; then default processing
    // runs and no control is given the focus.
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        RememberFocus();
        break;
      }
      if (HIWORD(wparam) != 0 || IsIconic(window_)) break;
      PostMessageA(window_, kReportState, 0, 0);
      RestoreFocus();
      return 0;
    case WM_SETFOCUS:
      if (IsIconic(window_)) break;
      RestoreFocus();
      return 0;
    case WM_WINDOWPOSCHANGED:
      // Shown, minimised or restored, activated or not, as some desktops do.
      PostMessageA(window_, kReportState, 0, 0);
      // Default processing must still run: DefWindowProcA sends WM_SIZE from this message, and
      // FormResize depends on that.
      break;
    case kReportState:
      ReportState();
      return 0;
    case WM_SIZE:
      // A size message can come while grid_ is still null, and a minimised window has no useful
      // client area; FormResize sees neither.
      if (wparam != SIZE_MINIMIZED && grid_ != nullptr) FormResize();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      // Equal minimum and maximum widths fix the width, while the height has a lower bound only.
      limits->ptMinTrackSize.x = ScaleToWindow(kFixedWidth);
      limits->ptMaxTrackSize.x = ScaleToWindow(kFixedWidth);
      limits->ptMaxSize.x = ScaleToWindow(kFixedWidth);
      limits->ptMinTrackSize.y = ScaleToWindow(kMinimumHeight);
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      // The size limits hold for sizes the program sets, not only for dragging.
      auto* position = reinterpret_cast<WINDOWPOS*>(lparam);
      // With SWP_NOSIZE set, cx and cy carry no meaning, and a minimised window must keep its
      // small size.
      if (!(position->flags & SWP_NOSIZE) && !IsIconic(window_)) {
        position->cx = ScaleToWindow(kFixedWidth);
        position->cy = std::max(position->cy, ScaleToWindow(kMinimumHeight));
      }
      break;
    }
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wparam);
      ApplyFonts();
      Layout();
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      // This call sends WM_WINDOWPOSCHANGING back into this method, so the suggested width gives
      // way to the scaled fixed width and too small a height is raised.
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_COMMAND:
      // lparam is zero for menu and accelerator commands, which have no control to compare.
      if (lparam != 0) Command(reinterpret_cast<HWND>(lparam), HIWORD(wparam));
      return 0;
    case WM_HSCROLL:
      if (lparam != 0) {
        SliderScroll(reinterpret_cast<HWND>(lparam), LOWORD(wparam));
      }
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->hwndFrom == UpDown1 && header->code == UDN_DELTAPOS) {
        const int delta = reinterpret_cast<const NMUPDOWN*>(lparam)->iDelta;
        // Only the sign counts: an iDelta of 3 makes one call with true, one of -3 a single call
        // with false.
        if (delta != 0) UpDown1Click(delta > 0);
        return TRUE;  // the position stays where it is
      }
      break;
    }
    case WM_TIMER:
      if (wparam == kTimer1Id) Timer1Timer();
      if (wparam == kFrameWaitId) {
        // Windows timers repeat until killed. Killing this one first makes it fire once and leaves
        // alone a wait that FrameWaitOver might start anew.
        KillTimer(window_, kFrameWaitId);
        program_->FrameWaitOver();
      }
      return 0;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      const auto row = designs_.find(reinterpret_cast<HWND>(lparam));
      if (row != designs_.end() && row->second->colour &&
          row->second->kind == ControlKind::kLabel) {
        SetTextColor(dc, *row->second->colour);
      }
      // The system paints the control's background with this brush but does not take it over;
      // face_brush_ remains the owner.
      return reinterpret_cast<LRESULT>(face_brush_.get());
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      // MEASUREITEMSTRUCT holds no window handle, so the combo box is known by its type here,
      // unlike in WM_DRAWITEM.
      if (item->CtlType != ODT_COMBOBOX) break;
      item->itemHeight = static_cast<UINT>(ScaleToWindow(kComboItemHeight));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item->hwndItem != ComboBox1) break;
      DrawComboItem(*item);
      return TRUE;
    }
    // The coordinates are signed screen positions, negative on a monitor left of or above the
    // primary one: a low word of 0xFFF6 must be read as -10, hence the casts to short.
    case WM_MOUSEWHEEL: {
      // A wheel turned over the grid while another control has the keyboard.
      POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      RECT grid{};
      GetWindowRect(NiceGrid1, &grid);
      if (PtInRect(&grid, point)) return SendMessageA(NiceGrid1, message, wparam, lparam);
      break;
    }
    case kDeferredError: {
      // The texts move to a local list first, so an error deferred during ReportError joins the
      // emptied pending_errors_ without disturbing this loop.
      const std::vector<std::string> texts = std::move(pending_errors_);
      pending_errors_.clear();
      for (const std::string& text : texts) program_->ReportError(text);
      return 0;
    }
    case WM_CLOSE:
      closing_ = true;
      FormClose();
      // Nothing still under way may reach the closed program.
      StopTimer();
      KillTimer(window_, kFrameWaitId);
      // WM_DESTROY and WM_NCDESTROY come back into this method before DestroyWindow returns, so
      // closing_ and FormClose are dealt with by then.
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      StopTimer();
      announcer_.reset();  // while its window is still there
      return 0;
    case WM_NCDESTROY:
      if (on_destroyed_) on_destroyed_();
      break;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

void TForm1::Command(HWND control, WORD notification) {
  if (notification == BN_CLICKED) {
    if (control == Button1) Button1Click();
    if (control == Button2) Button2Click();
    if (control == Button4) Button4Click();
    if (control == CheckBox5) CheckBox5Click();
  } else if (notification == CBN_SELCHANGE && control == ComboBox1) {
    ComboBox1Change();
  }
}

// A scroll bar control does not move its own thumb. The new position is worked out from the
// current one, stored, and only then announced, so the handlers find it in place.
void TForm1::SliderScroll(HWND slider, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(slider, SB_CTL, &info);
  int position = info.nPos;
  switch (request) {
    case SB_LINELEFT:
    case SB_PAGELEFT:  // the page step is 1 too
      position -= 1;
      break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
      position += 1;
      break;
    case SB_LEFT:
      position = info.nMin;
      break;
    case SB_RIGHT:
      position = info.nMax;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The tracking position comes from GetScrollInfo because the message itself has room for 16
      // bits only.
      position = info.nTrackPos;
      break;
    default:
      // SB_ENDSCROLL lands here: the position was already set by the requests before it.
      return;
  }
  // A step past an end changes nothing: at nPos 10 with nMax 10, a step right gives 11, is clamped
  // to 10 and returns without calling a handler.
  position = std::clamp(position, info.nMin, info.nMax);
  if (position == info.nPos) return;
  SetScrollPos(slider, SB_CTL, position, TRUE);
  ValueChanged(slider);
  if (slider == ScrollBar1) ScrollBar1Change();
  if (slider == ScrollBar2) ScrollBar2Change();
}

void TForm1::DrawComboItem(const DRAWITEMSTRUCT& item) {
  // With no entry chosen the box shows its designed text.
  std::string text(designs_.at(ComboBox1)->caption);
  if (item.itemID != static_cast<UINT>(-1)) {
    const auto length = SendMessageA(ComboBox1, CB_GETLBTEXTLEN, item.itemID, 0);
    // CB_GETLBTEXT also writes a terminating null, so an entry of 3 characters needs 4 bytes and
    // is cut back to 3 afterwards. A failed length query leaves the text empty and skips the
    // fetch.
    text.assign(length == CB_ERR ? 0 : static_cast<std::size_t>(length) + 1, '\0');
    if (!text.empty()) {
      SendMessageA(ComboBox1, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<std::size_t>(length));
    }
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  // The stock DC brush takes its colour from the device context, so there is no brush to create or
  // delete for each item.
  SetDCBrushColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT area = item.rcItem;
  area.left += ScaleToWindow(2);
  DrawTextA(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The focus rectangle is drawn by XOR over what is there, so it has to follow the fill and the
  // text.
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

// ---- Focus ----

void TForm1::RememberFocus() {
  HWND focus = GetFocus();
  // If the focus is on no control of this form, the earlier focused_ is kept.
  if (focus != nullptr && IsChild(window_, focus)) focused_ = focus;
}

// To the control that had it, or to Edit1 the first time, as a dialog box does.
void TForm1::RestoreFocus() {
  // The remembered control may have been destroyed, hidden or disabled since, and then Edit1 gets
  // the focus.
  const bool usable = focused_ != nullptr && IsWindow(focused_) && IsWindowVisible(focused_) &&
                      IsWindowEnabled(focused_);
  SetFocus(usable ? focused_ : Edit1);
}

}  // namespace merrowin
