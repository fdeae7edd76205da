// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/listing_accessible.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/listing.h"

namespace merrowin {
namespace {

// Presents a ListingGrid to assistive technology through IAccessible, as a table of rows of cells.
// One class plays all three kinds; its elements are made on demand, hold just a position and a
// shared link to the grid, and read texts, colours and selection afresh at each call. Requests
// first check Present, mostly by way of On, which also resolves a child id to a temporary element.
// An element that outlives its grid or its row therefore answers RPC_E_DISCONNECTED. ListingRowId
// and ListingCellId produce the ids that ChildElement decodes.
constexpr int kColumns = Listing::kColumnCount;

// The kind decides which coordinates count: a table uses neither, a row only row_, a cell both.
enum class Kind { kTable, kRow, kCell };

// A reference-counted object that stands for a position, not for particular contents: if the
// Listing changes, an element for row 3 describes whatever row 3 then holds. All elements made
// from one another share link_, so clearing the pointer it leads to disconnects them together.
class ListingElement final : public AccessibleObject {
 public:
  ListingElement(std::shared_ptr<ListingGrid*> link, Kind kind, int row = 0, int column = 0)
      : link_(std::move(link)), kind_(kind), row_(row), column_(column) {}

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  // Valid to use only after Present has returned true, as are Table and the helpers below that go
  // through it.
  ListingGrid* Grid() const { return *link_; }
  const Listing& Table() const { return Grid()->ListingTable(); }
  // The grid is there and this row or cell is still in its Listing.
  bool Present() const {
    // The grid is tested first because Table reads through it. A table element is present even
    // when the Listing has no rows.
    return Grid() != nullptr && (kind_ == Kind::kTable || row_ < Table().RowCount());
  }
  // The caller owns the reference and must release it or hand it on. The order here is row,
  // column, whereas ListingGrid::Cell takes column first.
  ListingElement* Make(Kind kind, int row, int column = 0) const {
    return new ListingElement(link_, kind, row, column);
  }
  // The element a child id names, a new reference; null when there is none.
  ListingElement* ChildElement(const VARIANT& child) const;
  // Runs `call` on the element that `child` names: this one or one of its children.
  template <typename Call>
  HRESULT On(const VARIANT& child, Call call);

  std::string Name() const;
  std::string Description() const;
  LONG State() const;
  RECT Area() const;
  // With nothing selected the comparison is false, so no separate test is needed.
  bool Current() const { return Grid()->Selected() == ListingGrid::Cell{column_, row_}; }
  bool InView() const {
    // The range is half open: with TopRow 5 and 10 visible rows, rows 5 to 14 are in view.
    return row_ >= Grid()->TopRow() && row_ < Grid()->TopRow() + Grid()->VisibleRows();
  }

  std::shared_ptr<ListingGrid*> link_;
  Kind kind_;
  int row_;
  int column_;
};

VARIANT Self() { return ChildVariant(CHILDID_SELF); }

ListingElement* ListingElement::ChildElement(const VARIANT& child) const {
  if (child.vt != VT_I4) return nullptr;
  const LONG id = child.lVal;
  const int rows = Table().RowCount();
  if (kind_ == Kind::kTable) {
    // Row ids start at 1 because 0 is CHILDID_SELF, so id 1 is row 0.
    if (id >= 1 && id <= rows) return Make(Kind::kRow, static_cast<int>(id) - 1);
    if (id < 0) {
      // Negative ids let the table name a cell directly, counted row by row from -1. If kColumns
      // were 8, id -11 would give index 10, which is row 1, column 2. The row is checked against
      // the Listing before anything is narrowed to int.
      const std::int64_t index = -1 - std::int64_t{id};
      if (index / kColumns < rows) {
        return Make(Kind::kCell, static_cast<int>(index / kColumns),
                    static_cast<int>(index % kColumns));
      }
    }
  } else if (kind_ == Kind::kRow && id >= 1 && id <= kColumns) {
    // A row counts its own cells from 1; a cell has no children and falls through to null.
    return Make(Kind::kCell, row_, static_cast<int>(id) - 1);
  }
  return nullptr;
}

// A child's element lives only for the duration of `call`, which must not keep a pointer to it.
// CHILDID_SELF runs on this object without making another.
template <typename Call>
HRESULT ListingElement::On(const VARIANT& child, Call call) {
  if (!Present()) return RPC_E_DISCONNECTED;
  if (IsSelf(child)) return call(*this);
  ListingElement* element = ChildElement(child);
  if (element == nullptr) return E_INVALIDARG;
  const HRESULT result = call(*element);
  element->Release();
  return result;
}

std::string ListingElement::Name() const {
  const Listing& table = Table();
  switch (kind_) {
    case Kind::kTable:
      return Grid()->AccessibleName();
    case Kind::kRow: {
      std::string name;
      // Empty cells are skipped without leaving a double space: "a", "" and "b" give "a b".
      for (int column = 0; column < kColumns; ++column) {
        const std::string& text = table.Cell(column, row_);
        if (text.empty()) continue;
        if (!name.empty()) name += ' ';
        name += text;
      }
      return name;
    }
    case Kind::kCell:
      break;
  }
  const std::string& header = Listing::HeaderTexts()[static_cast<std::size_t>(column_)];
  const std::string& text = table.Cell(column_, row_);
  // Row 0 is the header row, so its cells are named by the header alone, as are empty cells.
  // Elsewhere the text comes first: "12" under a header "Size" is read as "12, Size".
  if (row_ == 0 || text.empty()) return header;
  return text + ", " + header;
}

std::string ListingElement::Description() const {
  switch (kind_) {
    case Kind::kTable:
      return Grid()->AccessibleDescription();
    case Kind::kCell:
      return Grid()->CellDescription({column_, row_});
    case Kind::kRow:
      break;
  }
  // What the row's colours mean, each once, in the order of the columns.
  std::vector<std::string> meanings;
  for (int column = 0; column < kColumns; ++column) {
    std::string meaning = Grid()->CellDescription({column, row_});
    if (meaning.empty()) continue;
    // A linear search keeps the order of first appearance, and the list never grows beyond
    // kColumns entries.
    if (std::find(meanings.begin(), meanings.end(), meaning) == meanings.end()) {
      meanings.push_back(std::move(meaning));
    }
  }
  std::string description;
  for (const std::string& meaning : meanings) {
    if (!description.empty()) description += ", ";
    description += meaning;
  }
  return description;
}

// Focus is reported in one place at a time: on the selected cell, or on the table while nothing is
// selected. A row can be marked selected but never focused.
LONG ListingElement::State() const {
  const HWND window = Grid()->Handle();
  const bool focused = GetFocus() == window;
  LONG state = STATE_SYSTEM_READONLY;
  if (!IsWindowVisible(window)) state |= STATE_SYSTEM_INVISIBLE;
  switch (kind_) {
    case Kind::kTable:
      state |= STATE_SYSTEM_FOCUSABLE;
      if (focused && !Grid()->Selected()) state |= STATE_SYSTEM_FOCUSED;
      break;
    case Kind::kRow:
      if (!InView()) state |= STATE_SYSTEM_OFFSCREEN;
      if (Grid()->Selected() && Grid()->Selected()->row == row_) state |= STATE_SYSTEM_SELECTED;
      break;
    case Kind::kCell:
      state |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
      if (!InView()) state |= STATE_SYSTEM_OFFSCREEN;
      if (Current()) state |= STATE_SYSTEM_SELECTED;
      if (Current() && focused) state |= STATE_SYSTEM_FOCUSED;
      break;
  }
  return state;
}

// The rectangle is in the grid's client coordinates, so screen points must be converted before
// they are compared with it.
RECT ListingElement::Area() const {
  switch (kind_) {
    case Kind::kTable: {
      RECT client{};
      GetClientRect(Grid()->Handle(), &client);
      return client;
    }
    case Kind::kRow: {
      RECT row = Grid()->CellRect({0, row_});
      // The row spans from the left edge of its first cell to the right edge of its last.
      row.right = Grid()->CellRect({kColumns - 1, row_}).right;
      return row;
    }
    case Kind::kCell:
      break;
  }
  return Grid()->CellRect({column_, row_});
}

HRESULT ListingElement::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (!Present()) return RPC_E_DISCONNECTED;
  switch (kind_) {
    case Kind::kTable:
      // The table's parent is the accessible object of the grid's own window, which leads on to
      // the rest of the window tree.
      return AccessibleObjectFromWindow(Grid()->Handle(), static_cast<DWORD>(OBJID_WINDOW),
                                        IID_IDispatch, reinterpret_cast<void**>(parent));
    case Kind::kRow:
      *parent = Grid()->Accessible();
      return S_OK;
    // A cell's parent is a newly made row element, so two calls return different objects for the
    // same row.
    case Kind::kCell:
      *parent = Make(Kind::kRow, row_);
      return S_OK;
  }
  return S_FALSE;
}

HRESULT ListingElement::get_accChildCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  if (!Present()) return RPC_E_DISCONNECTED;
  // Only rows are counted as the table's children, although it accepts cell ids too. A cell keeps
  // the count of 0.
  if (kind_ == Kind::kTable) *count = Table().RowCount();
  if (kind_ == Kind::kRow) *count = kColumns;
  return S_OK;
}

HRESULT ListingElement::get_accChild(VARIANT child, IDispatch** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!Present()) return RPC_E_DISCONNECTED;
  *object = ChildElement(child);
  // CHILDID_SELF is no child, so ChildElement gives null for it and the caller gets E_INVALIDARG.
  return *object == nullptr ? E_INVALIDARG : S_OK;
}

HRESULT ListingElement::get_accName(VARIANT child, BSTR* name) {
  return On(child, [name](ListingElement& element) { return ReturnText(element.Name(), name); });
}

HRESULT ListingElement::get_accValue(VARIANT child, BSTR* value) {
  return On(child, [value](ListingElement& element) {
    // Only cells have a value. It is the bare text, without the header that Name adds.
    if (element.kind_ != Kind::kCell) {
      if (value != nullptr) *value = nullptr;
      return DISP_E_MEMBERNOTFOUND;
    }
    return ReturnText(element.Table().Cell(element.column_, element.row_), value);
  });
}

HRESULT ListingElement::get_accDescription(VARIANT child, BSTR* description) {
  return On(child, [description](ListingElement& element) {
    return ReturnText(element.Description(), description);
  });
}

HRESULT ListingElement::get_accRole(VARIANT child, VARIANT* role) {
  // The null test comes before On because the lambda writes through the pointer unchecked.
  if (role == nullptr) return E_POINTER;
  return On(child, [role](ListingElement& element) {
    LONG value = ROLE_SYSTEM_TABLE;
    if (element.kind_ == Kind::kRow) value = ROLE_SYSTEM_ROW;
    if (element.kind_ == Kind::kCell) {
      // Cells of row 0 are announced as column headers.
      value = element.row_ == 0 ? ROLE_SYSTEM_COLUMNHEADER : ROLE_SYSTEM_CELL;
    }
    *role = ChildVariant(value);
    return S_OK;
  });
}

HRESULT ListingElement::get_accState(VARIANT child, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  return On(child, [state](ListingElement& element) {
    *state = ChildVariant(element.State());
    return S_OK;
  });
}

HRESULT ListingElement::get_accHelp(VARIANT, BSTR* help) {
  if (!Present()) {
    if (help != nullptr) *help = nullptr;
    return RPC_E_DISCONNECTED;
  }
  return ReturnText({}, help);
}

HRESULT ListingElement::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
  if (file != nullptr) *file = nullptr;
  if (topic != nullptr) *topic = 0;
  return Present() ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT ListingElement::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (!Present()) {
    if (shortcut != nullptr) *shortcut = nullptr;
    return RPC_E_DISCONNECTED;
  }
  return ReturnText({}, shortcut);
}

HRESULT ListingElement::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  VariantInit(focus);
  if (!Present()) return RPC_E_DISCONNECTED;
  // The grid is a single window, so without the keyboard focus there no element inside it can be
  // focused.
  if (GetFocus() != Grid()->Handle()) return S_FALSE;
  const auto current = Grid()->Selected();
  // With no cell selected the table itself holds the focus, which matches what State reports.
  if (!current) {
    if (kind_ == Kind::kTable) *focus = Self();
    return kind_ == Kind::kTable ? S_OK : S_FALSE;
  }
  if (kind_ == Kind::kCell) {
    if (!Current()) return S_FALSE;
    *focus = Self();
  } else {
    // The table answers with the cell directly, skipping the row between; a row answers only when
    // the selected cell is its own.
    if (kind_ == Kind::kRow && current->row != row_) return S_FALSE;
    *focus = DispatchVariant(Make(Kind::kCell, current->row, current->column));
  }
  return S_OK;
}

HRESULT ListingElement::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  VariantInit(selection);
  if (!Present()) return RPC_E_DISCONNECTED;
  const auto current = Grid()->Selected();
  // At most one cell is selected, and a cell contains no selection of its own, so it answers
  // S_FALSE even when it is the selected one.
  if (!current || kind_ == Kind::kCell || (kind_ == Kind::kRow && current->row != row_)) {
    return S_FALSE;
  }
  *selection = DispatchVariant(Make(Kind::kCell, current->row, current->column));
  return S_OK;
}

HRESULT ListingElement::get_accDefaultAction(VARIANT, BSTR* action) {
  if (action != nullptr) *action = nullptr;
  return Present() ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT ListingElement::accSelect(LONG flags, VARIANT child) {
  return On(child, [flags](ListingElement& element) {
    if (element.kind_ != Kind::kCell) return DISP_E_MEMBERNOTFOUND;
    // Flags that only extend, add or remove a selection are refused, since the grid holds a single
    // selected cell.
    if ((flags & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) == 0) return E_INVALIDARG;
    // SELFLAG_TAKEFOCUS moves the keyboard focus to the grid window; either flag then selects the
    // cell, because the selected cell is also the focused one.
    if ((flags & SELFLAG_TAKEFOCUS) != 0) SetFocus(element.Grid()->Handle());
    element.Grid()->Select({element.column_, element.row_});
    return S_OK;
  });
}

HRESULT ListingElement::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                    VARIANT child) {
  return On(child, [=](ListingElement& element) {
    return ReturnLocation(element.Grid()->Handle(), element.Area(), left, top, width, height);
  });
}

// Works out a target position first, then checks it once against the table's bounds. Moves don't
// wrap: NAVDIR_NEXT from the last cell gives column kColumns and ends in S_FALSE rather than in
// the next row.
HRESULT ListingElement::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  VariantInit(end);
  return On(start, [direction, end](ListingElement& element) -> HRESULT {
    const int rows = element.Table().RowCount();
    int row = element.row_;
    int column = element.column_;
    Kind kind = element.kind_;
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
      case NAVDIR_LASTCHILD: {
        const bool first = direction == NAVDIR_FIRSTCHILD;
        if (element.kind_ == Kind::kTable) {
          kind = Kind::kRow;
          // In an empty Listing the first child would be row 0 and the last row -1; the bounds
          // check below turns both away.
          row = first ? 0 : rows - 1;
        } else if (element.kind_ == Kind::kRow) {
          kind = Kind::kCell;
          column = first ? 0 : kColumns - 1;
        } else {
          return S_FALSE;
        }
        break;
      }
      case NAVDIR_NEXT:
      case NAVDIR_PREVIOUS: {
        const int step = direction == NAVDIR_NEXT ? 1 : -1;
        // Siblings of a row are other rows, while those of a cell are the cells beside it in the
        // same row. A table changes nothing here and is stopped by the kind check.
        if (element.kind_ == Kind::kRow) row += step;
        if (element.kind_ == Kind::kCell) column += step;
        break;
      }
      case NAVDIR_DOWN:
      case NAVDIR_UP:
        // A cell keeps its column when moving up or down, and a row moves just as it does for next
        // and previous.
        row += direction == NAVDIR_DOWN ? 1 : -1;
        break;
      case NAVDIR_RIGHT:
      case NAVDIR_LEFT:
        if (element.kind_ != Kind::kCell) return S_FALSE;
        column += direction == NAVDIR_RIGHT ? 1 : -1;
        break;
      default:
        return E_INVALIDARG;
    }
    // Row elements have column 0, so the column test lets them through.
    if (kind == Kind::kTable || row < 0 || row >= rows || column < 0 || column >= kColumns) {
      return S_FALSE;
    }
    *end = DispatchVariant(element.Make(kind, row, column));
    return S_OK;
  });
}

HRESULT ListingElement::accHitTest(LONG x, LONG y, VARIANT* child) {
  if (child == nullptr) return E_POINTER;
  VariantInit(child);
  if (!Present()) return RPC_E_DISCONNECTED;
  POINT point{x, y};
  ScreenToClient(Grid()->Handle(), &point);
  const RECT area = Area();
  // Both sides are in client coordinates here, as the point was converted just above.
  if (!PtInRect(&area, point)) return S_FALSE;
  if (kind_ == Kind::kCell) {
    *child = Self();
    return S_OK;
  }
  // The table and its rows answer with the cell under the point. Where the area holds no cell,
  // such as blank space below the last row, they answer with themselves.
  const auto cell = Grid()->CellAt(point);
  if (!cell) {
    *child = Self();
    return S_OK;
  }
  *child = DispatchVariant(Make(Kind::kCell, cell->row, cell->column));
  return S_OK;
}

HRESULT ListingElement::accDoDefaultAction(VARIANT) {
  return Present() ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT ListingElement::put_accName(VARIANT, BSTR) {
  return Present() ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

HRESULT ListingElement::put_accValue(VARIANT, BSTR) {
  return Present() ? E_NOTIMPL : RPC_E_DISCONNECTED;
}

}  // namespace

// The inverse of the row branch in ChildElement: row 0 has id 1.
LONG ListingRowId(int row) { return row + 1; }

std::optional<LONG> ListingCellId(ListingGrid::Cell cell) {
  // The inverse of the cell branch in ChildElement: if kColumns were 8, column 2 of row 1 would
  // have index 10 and id -11. The product is formed in 64 bits so that a large row cannot overflow
  // before the check.
  const std::int64_t index = std::int64_t{cell.row} * kColumns + cell.column;
  // The largest index allowed, 2147483647, gives -2147483648, the lowest LONG; beyond that a cell
  // has no id.
  if (index > std::numeric_limits<LONG>::max()) return std::nullopt;
  return static_cast<LONG>(-1 - index);
}

// The caller receives the root element with its reference. The other elements are reached from it
// and copy its link.
IAccessible* MakeListingAccessible(std::shared_ptr<ListingGrid*> link) {
  return new ListingElement(std::move(link), Kind::kTable);
}

}  // namespace merrowin
