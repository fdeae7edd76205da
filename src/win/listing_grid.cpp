// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/listing_grid.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "records/colour.h"
#include "win/listing_accessible.h"

namespace merrowin {
namespace {

// Windows hands messages to Proc, and Handle turns them into scrolling, selection and painting.
// The view rests on a few shared values, the top row, the column widths and the dpi, from which
// both CellRect and CellAt work, so a click finds the cell that was drawn there. The Listing is
// held by reference and read afresh at each paint, so its owner must call ListingChanged after a
// change. Accessibility objects reach the grid only through the shared link, which is emptied when
// the window goes.
constexpr char kGridClass[] = "MerrowinListingGrid";
constexpr int kTextIndent = 2;

// The stock DC brush takes its colour from the DC, so no brush is created or deleted for each
// cell.
void Fill(HDC dc, const RECT& area, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

ListingGrid::ListingGrid(HWND parent, int id, const Listing& listing) : listing_(listing) {
  RegisterWindowClass(kGridClass, &ListingGrid::Proc, nullptr, CS_DBLCLKS);
  window_ = CreateWindowExA(WS_EX_CLIENTEDGE, kGridClass, nullptr,
                            WS_CHILD | WS_VSCROLL | WS_TABSTOP | WS_CLIPCHILDREN, 0, 0, 0, 0,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleA(nullptr), this);
  dpi_ = WindowDpi(window_);
  MakeFont();
  UpdateScrollBar();
}

ListingGrid::~ListingGrid() {
  if (window_ != nullptr) DestroyWindow(window_);
  // Clients may hold the objects longer than the grid lives.
  *link_ = nullptr;
  // Gives back the grid's own reference only; a client that still holds one keeps the object
  // alive.
  if (accessible_ != nullptr) accessible_->Release();
}

IAccessible* ListingGrid::Accessible() {
  // Made at the first request and kept, so later requests get the same object. The added reference
  // is the caller's to release; the first one stays with the grid until its destructor.
  if (accessible_ == nullptr) accessible_ = MakeListingAccessible(link_);
  accessible_->AddRef();
  return accessible_;
}

std::string ListingGrid::CellDescription(Cell cell) const {
  if (!description_rule_) return {};
  try {
    return description_rule_(listing_, cell.column, cell.row);
  } catch (const std::exception&) {
    // The colour rule tells the same error when the cell is drawn.
    return {};
  }
}

void ListingGrid::SetColumnWidths(const std::array<int, kColumnCount>& widths) {
  widths_ = widths;
  InvalidateRect(window_, nullptr, FALSE);
}

void ListingGrid::SetFontName(const std::string& face) {
  font_name_ = face;
  MakeFont();
}

void ListingGrid::SetFontSize(int points) {
  font_size_ = points;
  MakeFont();
}

void ListingGrid::SetDpi(int dpi) {
  dpi_ = dpi;
  MakeFont();
  // The row height follows the dpi, so the number of rows in view, the scroll bar's page, changes
  // too.
  UpdateScrollBar();
}

void ListingGrid::MakeFont() {
  // Row height does not depend on the font, so a new font needs a repaint but no new scroll range.
  font_.Reset(MakeFixedPitchFont(font_name_.c_str(), std::max(1, font_size_), dpi_));
  InvalidateRect(window_, nullptr, FALSE);
}

int ListingGrid::RowHeight() const { return Scale(kRowHeight, dpi_); }

int ListingGrid::VisibleRows() const {
  RECT client{};
  GetClientRect(window_, &client);
  // A client area 100 pixels high holds 6 whole rows of 15; the seventh, cut off, is drawn but not
  // counted. At least 1, so that paging still moves in a very low window.
  return std::max(1, static_cast<int>(client.bottom / RowHeight()));
}

// With 100 rows and 6 in view this is 94; a Listing that fits gives 0.
int ListingGrid::LastTopRow() const { return std::max(0, listing_.RowCount() - VisibleRows()); }

void ListingGrid::ListingChanged() {
  reported_.clear();
  // The selection goes by position: it stays on its row number if that row still exists, whatever
  // the row now holds.
  if (selected_ && selected_->row >= listing_.RowCount()) selected_.reset();
  // Set here and not through ScrollToRow, which returns early when the top row stays, while the
  // scroll range must follow the new row count in any case.
  top_row_ = std::min(top_row_, LastTopRow());
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, FALSE);
  NotifyWinEvent(EVENT_OBJECT_REORDER, window_, OBJID_CLIENT, CHILDID_SELF);
}

void ListingGrid::ShowTop(int row) {
  ScrollToRow(0);
  if (row > 0 && row < listing_.RowCount()) {
    selected_ = Cell{0, row};
  } else {
    selected_.reset();
  }
  // ScrollToRow repaints only when the top row moves; the selection has changed even if the grid
  // was at the top already.
  InvalidateRect(window_, nullptr, FALSE);
}

void ListingGrid::ScrollToRow(int row) {
  // Callers may aim past either end, such as row -1 for a line up at the top; the clamp brings
  // them back.
  const int top = std::clamp(row, 0, LastTopRow());
  if (top == top_row_) return;
  top_row_ = top;
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, FALSE);
}

// A cell that stays where it was is no news to assistive technology (a key at the edge).
void ListingGrid::Select(Cell cell) { MakeCurrent(cell, selected_ != cell); }

void ListingGrid::MakeCurrent(Cell cell, bool tell) {
  if (cell.row < 0 || cell.row >= listing_.RowCount() || cell.column < 0 ||
      cell.column >= kColumnCount) {
    return;
  }
  // Set before the events go out, since NotifyCurrentCell reads the cell from here.
  selected_ = cell;
  if (cell.row < top_row_) {
    ScrollToRow(cell.row);
  } else if (cell.row >= top_row_ + VisibleRows()) {
    // Scrolls just far enough to make the cell's row the last whole one: with 6 rows in view from
    // row 0, row 6 gives top row 1.
    ScrollToRow(cell.row - VisibleRows() + 1);
  }
  InvalidateRect(window_, nullptr, FALSE);
  if (!tell) return;
  NotifyCurrentCell(EVENT_OBJECT_SELECTION);
  if (GetFocus() == window_) NotifyCurrentCell(EVENT_OBJECT_FOCUS);
}

void ListingGrid::NotifyCurrentCell(DWORD event) const {
  if (!selected_) return;
  const std::optional<LONG> cell = ListingCellId(*selected_);
  // Row 4, column 2 is told as child -47; without a cell id the event names the row, child 5.
  NotifyWinEvent(event, window_, OBJID_CLIENT, cell ? *cell : ListingRowId(selected_->row));
}

// With the keyboard the grid has a current cell, on the first decode row in view when it had
// none, and tells assistive technology which cell that is.
void ListingGrid::FocusChanged() {
  InvalidateRect(window_, nullptr, FALSE);
  if (GetFocus() != window_) return;
  // Row 0 holds the headers, so a current cell needs a second row; the clamp's bounds would also
  // be reversed without one. Select sends the focus event itself, as the grid has the keyboard
  // here.
  if (!selected_ && listing_.RowCount() > 1) {
    Select({0, std::clamp(top_row_, 1, listing_.RowCount() - 1)});
  } else {
    NotifyCurrentCell(EVENT_OBJECT_FOCUS);
  }
}

RECT ListingGrid::CellRect(Cell cell) const {
  int left = 0;
  for (int column = 0; column < cell.column; ++column) {
    // Each width is scaled on its own, as in CellAt; scaling the sum could round differently and
    // shift the edges by a pixel.
    left += Scale(widths_[static_cast<std::size_t>(column)], dpi_);
  }
  const int top = (cell.row - top_row_) * RowHeight();
  return {left, top, left + Scale(widths_[static_cast<std::size_t>(cell.column)], dpi_),
          top + RowHeight()};
}

std::optional<ListingGrid::Cell> ListingGrid::CellAt(POINT point) const {
  // Tested before the division, which rounds toward zero: y = -5 would otherwise count as the top
  // row.
  if (point.y < 0 || point.x < 0) return std::nullopt;
  const int row = top_row_ + point.y / RowHeight();
  if (row >= listing_.RowCount()) return std::nullopt;
  int right = 0;
  for (int column = 0; column < kColumnCount; ++column) {
    right += Scale(widths_[static_cast<std::size_t>(column)], dpi_);
    if (point.x < right) return Cell{column, row};
  }
  return std::nullopt;
}

void ListingGrid::UpdateScrollBar() {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // The range includes its last row, and Windows stops the thumb at nMax - nPage + 1: 100 rows
  // with 6 in view end at 94, the same as LastTopRow.
  info.nMax = std::max(0, listing_.RowCount() - 1);
  info.nPage = static_cast<UINT>(VisibleRows());
  info.nPos = top_row_;
  SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

// Windows leaves the thumb's final position to the window; ScrollToRow sets it through
// UpdateScrollBar.
void ListingGrid::ScrollRequest(int request) {
  switch (request) {
    case SB_LINEUP:
      ScrollToRow(top_row_ - 1);
      break;
    case SB_LINEDOWN:
      ScrollToRow(top_row_ + 1);
      break;
    case SB_PAGEUP:
      ScrollToRow(top_row_ - VisibleRows());
      break;
    case SB_PAGEDOWN:
      ScrollToRow(top_row_ + VisibleRows());
      break;
    case SB_TOP:
      ScrollToRow(0);
      break;
    case SB_BOTTOM:
      ScrollToRow(LastTopRow());
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The 32-bit track position: the 16 bits of the message end at 65535 rows.
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(window_, SB_VERT, &info);
      ScrollToRow(info.nTrackPos);
      break;
    }
    default:
      break;
  }
}

void ListingGrid::Wheel(int delta) {
  // Stays in force if the system setting cannot be read.
  UINT lines = 3;
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // WHEEL_PAGESCROLL is the largest UINT and would turn into -1 as an int, so it is tested before
  // the cast.
  const int step = lines == WHEEL_PAGESCROLL ? VisibleRows() : static_cast<int>(lines);
  // Fine-grained wheels send parts of a notch; they add up.
  wheel_remainder_ += delta;
  // Three deltas of 50 make 150: one notch of 120, with 30 kept for the next message. Negative
  // deltas work alike, as the division rounds toward zero.
  const int notches = wheel_remainder_ / WHEEL_DELTA;
  wheel_remainder_ -= notches * WHEEL_DELTA;
  // A positive delta means the wheel turned away from the user, which moves toward row 0.
  if (notches != 0) ScrollToRow(top_row_ - notches * step);
}

void ListingGrid::Key(WPARAM key) {
  const int last_row = listing_.RowCount() - 1;
  // Without a current cell the keys count from the top row in view. In an empty Listing every
  // result lies outside it, and MakeCurrent ignores it.
  Cell cell = selected_.value_or(Cell{0, top_row_});
  switch (key) {
    case VK_UP:
      cell.row = std::max(0, cell.row - 1);
      break;
    case VK_DOWN:
      cell.row = std::min(last_row, cell.row + 1);
      break;
    case VK_LEFT:
      cell.column = std::max(0, cell.column - 1);
      break;
    case VK_RIGHT:
      cell.column = std::min(kColumnCount - 1, cell.column + 1);
      break;
    case VK_PRIOR:
      cell.row = std::max(0, cell.row - VisibleRows());
      break;
    case VK_NEXT:
      cell.row = std::min(last_row, cell.row + VisibleRows());
      break;
    case VK_HOME:
      cell.row = 0;
      break;
    case VK_END:
      cell.row = last_row;
      break;
    default:
      // Leaves before Select, so that an unrelated key does not create a current cell.
      return;
  }
  Select(cell);
}

void ListingGrid::PaintCell(HDC dc, Cell cell, const RECT& area) {
  COLORREF background = selected_ == cell ? kSelectionYellow : kCellColour;
  COLORREF text = kTextColour;
  if (colour_rule_) {
    try {
      const CellColours colours = colour_rule_(listing_, cell.column, cell.row);
      if (colours.background) background = *colours.background;
      if (colours.text) text = *colours.text;
    } catch (const std::exception& error) {
      // The cell keeps the grid's colours; the error is told once, not at every repaint.
      if (error_sink_ && reported_.insert(error.what()).second) error_sink_(error.what());
    }
  }
  const int line = std::max(1, Scale(1, dpi_));
  // Each cell draws only its right and bottom grid lines; a 50 by 15 cell with a line of 1 has 49
  // by 14 pixels of background.
  Fill(dc, {area.left, area.top, area.right - line, area.bottom - line}, background);
  Fill(dc, {area.right - line, area.top, area.right, area.bottom}, kGridLineColour);
  Fill(dc, {area.left, area.bottom - line, area.right - line, area.bottom}, kGridLineColour);
  if (selected_ == cell && GetFocus() == window_) {
    // Two pixels wide over the cell's edge and its grid lines, seen on every colour the rules
    // give, clear of the text.
    SetDCBrushColor(dc, kFocusFrameColour);
    const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    // FrameRect draws a border one pixel wide, so the frame is built from nested ones: two at a
    // line width of 1, four at 2.
    for (int inset = 0; inset < 2 * line; ++inset) {
      const RECT frame{area.left + inset, area.top + inset, area.right - inset,
                       area.bottom - inset};
      FrameRect(dc, &frame, brush);
    }
  }
  const std::string& cell_text = listing_.Cell(cell.column, cell.row);
  // Only the text is skipped; background, lines and frame are already drawn.
  if (cell_text.empty()) return;
  SetTextColor(dc, text);
  // DrawText clips to the rectangle: a long text is cut at the cell's edge.
  RECT text_area{area.left + Scale(kTextIndent, dpi_), area.top, area.right - line,
                 area.bottom - line};
  // DT_NOPREFIX shows an ampersand as it is, and DT_VCENTER works only together with
  // DT_SINGLELINE.
  DrawTextA(dc, cell_text.c_str(), static_cast<int>(cell_text.size()), &text_area,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void ListingGrid::Paint(HDC target, const RECT& update) {
  RECT client{};
  GetClientRect(window_, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  // Drawn off screen first, so that a redraw does not flicker.
  HDC dc = CreateCompatibleDC(target);
  GdiObject<HBITMAP> picture(CreateCompatibleBitmap(target, client.right, client.bottom));
  const HGDIOBJ old_picture = SelectObject(dc, picture.get());
  const HGDIOBJ old_font = SelectObject(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  // Colours the space beyond the last column and row too, which no cell covers.
  Fill(dc, client, kCellColour);

  const int row_height = RowHeight();
  // Only rows touching the update area are drawn. With top row 10 and 15-pixel rows, an area from
  // 20 to 50 gives rows 11 to 13; its bottom edge is exclusive, hence the 1 taken off below.
  const int first = top_row_ + std::max(0, static_cast<int>(update.top)) / row_height;
  const int last =
      std::min(listing_.RowCount() - 1,
               top_row_ + std::max(0, static_cast<int>(update.bottom) - 1) / row_height);
  for (int row = first; row <= last; ++row) {
    for (int column = 0; column < kColumnCount; ++column) {
      const RECT area = CellRect({column, row});
      if (area.left >= update.right) break;
      if (area.right > update.left) PaintCell(dc, {column, row}, area);
    }
  }
  BitBlt(target, update.left, update.top, update.right - update.left, update.bottom - update.top,
         dc, update.left, update.top, SRCCOPY);
  // The bitmap must be out of the DC before its owner deletes it at the end of this method.
  SelectObject(dc, old_font);
  SelectObject(dc, old_picture);
  DeleteDC(dc);
}

LRESULT CALLBACK ListingGrid::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return RouteToOwner(window, message, wparam, lparam, &ListingGrid::window_, &ListingGrid::Handle);
}

LRESULT ListingGrid::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      Paint(dc, paint.rcPaint);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(window_, &client);
      Paint(reinterpret_cast<HDC>(wparam), client);
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased: Paint covers the whole update area, and erasing first
      // would flicker.
      return 1;
    case WM_SIZE:
      // A taller window shows more rows, so the last top row moves up: with 100 rows, going from 6
      // to 10 in view takes it from 94 to 90.
      top_row_ = std::min(top_row_, LastTopRow());
      UpdateScrollBar();
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_VSCROLL:
      ScrollRequest(LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL:
      Wheel(GET_WHEEL_DELTA_WPARAM(wparam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      // Selects before taking the focus, so that FocusChanged finds the clicked cell and does not
      // choose one of its own.
      if (const auto cell = CellAt(point)) Select(*cell);
      SetFocus(window_);
      return 0;
    }
    case WM_KEYDOWN:
      Key(wparam);
      return 0;
    case WM_GETDLGCODE:
      // Without this, IsDialogMessage in the message loop would use the arrow keys to move between
      // controls. Tab is not asked for and still leaves the grid.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      FocusChanged();
      return 0;
    case WM_GETOBJECT:
      if (static_cast<LONG>(lparam) == OBJID_CLIENT) {
        IAccessible* table = Accessible();
        const LRESULT result = LresultFromObject(IID_IAccessible, wparam, table);
        // The result holds its own reference for the client, so the one from Accessible is given
        // back. A negative result is an error code and falls through to the default answer.
        table->Release();
        if (result >= 0) return result;
      }
      return DefWindowProcA(window_, message, wparam, lparam);
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_.get());
    case WM_NCDESTROY:
      // Clients in other processes may hold the objects longer: they answer without the grid.
      *link_ = nullptr;
      return DefWindowProcA(window_, message, wparam, lparam);
    default:
      return DefWindowProcA(window_, message, wparam, lparam);
  }
}

}  // namespace merrowin
