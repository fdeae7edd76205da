// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/window_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "core/accessible_texts.h"
#include "core/placement.h"
#include "records/filter.h"

namespace merrowin {
namespace {

// Checks that the table describing the window's controls is consistent in itself and with the
// tables and defaults that rely on it. Control names are the link: the tab order, the accessible
// texts and the search field selectors refer to controls by name, and DesignOf turns a name into
// its row or throws std::out_of_range. The tests walk these tables in both directions where it
// matters, so a control missing on either side is found. Starting captions and ticks are compared
// with a default FilterChoices.
TEST(WindowDesign, EveryControlHasOneRowFoundByItsName) {
  std::set<std::string_view> names;
  for (const ControlDesign& row : WindowDesign()) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_FALSE(row.name.empty());
    EXPECT_TRUE(names.insert(row.name).second) << "control designed twice";
    // The addresses are compared, so the lookup must return the row in the table itself and not an
    // equal copy.
    EXPECT_EQ(&DesignOf(row.name), &row);
  }
  EXPECT_THROW(DesignOf("Edit7"), std::out_of_range);
  EXPECT_THROW(DesignOf(""), std::out_of_range);
}

TEST(WindowDesign, AParentIsAnEarlierRow) {
  std::set<std::string_view> made;
  for (const ControlDesign& row : WindowDesign()) {
    if (!row.parent.empty()) {
      EXPECT_TRUE(made.contains(row.parent)) << row.name << " inside " << row.parent;
    }
    // A name is added after its own check, so a row that gives itself as parent fails just like
    // one whose parent comes later. Controls can thus be created in table order with their parent
    // already there.
    made.insert(row.name);
  }
}

// The window's designed outer size, or the parent's designed place for a control inside another.
DesignedPlace Container(const ControlDesign& row) {
  if (row.parent.empty()) {
    return {0, 0, kDesignedBounds.width, kDesignedBounds.height};
  }
  // A control's place counts from the corner of its parent, so just the parent's size matters and
  // the container starts at 0,0.
  const DesignedPlace parent = DesignOf(row.parent).place;
  return {0, 0, parent.width, parent.height};
}

TEST(WindowDesign, EveryShownControlLiesInsideItsParent) {
  for (const ControlDesign& row : WindowDesign()) {
    // Hidden controls are exempt from the limits, so their place may lie outside the parent.
    if (!row.shown) continue;
    SCOPED_TRACE(std::string(row.name));
    const DesignedPlace place = row.place;
    const DesignedPlace container = Container(row);
    EXPECT_GE(place.left, 0);
    EXPECT_GE(place.top, 0);
    EXPECT_GE(place.width, 0);
    EXPECT_GE(place.height, 0);
    EXPECT_LE(place.left + place.width, container.width);
    EXPECT_LE(place.top + place.height, container.height);
    // Only a label takes its size from its caption.
    EXPECT_EQ(place.width == 0 || place.height == 0, row.kind == ControlKind::kLabel);
  }
}

TEST(WindowDesign, TabVisitsEveryControlThatTakesTheFocusExactlyOnce) {
  std::map<std::string_view, int> visits;
  for (const std::string_view name : TabOrder()) {
    SCOPED_TRACE(std::string(name));
    ASSERT_NO_THROW(DesignOf(name)) << "a tab stop the design does not hold";
    EXPECT_TRUE(TakesFocus(DesignOf(name).kind));
    ++visits[name];
  }
  for (const ControlDesign& row : WindowDesign()) {
    SCOPED_TRACE(std::string(row.name));
    // Looking up a control that was not visited creates a count of 0, which is right for one that
    // takes no focus. A control listed twice in the tab order gives 2 and fails.
    EXPECT_EQ(visits[row.name], TakesFocus(row.kind) ? 1 : 0);
  }
}

TEST(WindowDesign, EveryTabStopHasAnAccessibleNameAndAHintFromTheTextsTable) {
  for (const std::string_view name : TabOrder()) {
    SCOPED_TRACE(std::string(name));
    ASSERT_NO_THROW(TextsOf(name));
    EXPECT_FALSE(TextsOf(name).name.empty());
  }
  // Every row of the texts table names a designed control.
  for (const ControlTexts& texts : ControlTextTable()) {
    EXPECT_NO_THROW(DesignOf(texts.control)) << texts.control;
  }
  // The hint is the description; a control without a row has none.
  EXPECT_EQ(HintOf("Edit4"), "Number of records in ALL.TXT");
  EXPECT_EQ(HintOf("Label1"), "");
}

TEST(WindowDesign, EachSearchFieldHasOneCheckBoxTickedAsTheFilterStarts) {
  const FilterChoices designed;
  std::set<int> fields;
  std::set<std::string_view> controls;
  for (const FieldSelector& selector : FieldSelectors()) {
    SCOPED_TRACE(std::string(selector.control));
    ASSERT_GE(selector.field, 1);
    ASSERT_LE(selector.field, static_cast<int>(designed.selectors.size()));
    EXPECT_TRUE(fields.insert(selector.field).second);
    EXPECT_TRUE(controls.insert(selector.control).second);
    const ControlDesign& box = DesignOf(selector.control);
    EXPECT_EQ(box.kind, ControlKind::kCheckBox);
    EXPECT_EQ(box.ticked, ChoiceOf(designed, selector));
  }
  // The fields are distinct and lie between 1 and the number of selectors, so an equal count
  // proves that none is without a check box.
  EXPECT_EQ(fields.size(), designed.selectors.size());
}

// The defaults of the filter and the design rows are kept in two places. Changing a default, such
// as the own call, means changing the caption or tick of its control as well.
TEST(WindowDesign, TheFilterControlsStartAsTheFilterDoes) {
  const FilterChoices designed;
  EXPECT_EQ(DesignOf("Edit1").caption, designed.own_call);
  EXPECT_EQ(DesignOf("CheckBox2").ticked, designed.own_call_active);
  EXPECT_EQ(DesignOf("Edit2").caption, designed.search_list);
  EXPECT_EQ(DesignOf("CheckBox3").ticked, designed.search_active);
  EXPECT_EQ(DesignOf("CheckBox5").ticked, designed.cq_only);
}

TEST(WindowDesign, SlidersAndFontArrowsStartWithinTheirRanges) {
  for (const ControlDesign& row : WindowDesign()) {
    SCOPED_TRACE(std::string(row.name));
    if (row.kind == ControlKind::kSlider) {
      // A strict comparison, because a slider whose ends coincide could not be moved. The starting
      // value may lie on either end.
      EXPECT_LT(row.range.minimum, row.range.maximum);
      EXPECT_GE(row.value, row.range.minimum);
      EXPECT_LE(row.value, row.range.maximum);
    } else if (row.kind == ControlKind::kFontArrows) {
      EXPECT_GE(row.value, kSmallestFontSize);
      EXPECT_LE(row.value, kLargestFontSize);
    }
  }
}

}  // namespace
}  // namespace merrowin
