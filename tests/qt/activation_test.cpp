// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// When the window starts up: shown but never activated, started minimised, and Process after a
// start-up that failed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/window_design.h"
#include "form_fixture.h"
#include "qt/listing_grid.h"

namespace merrowin::testing {
namespace {

using ActivationTest = FormTest;

const QString kStartedCaption = QString::fromLatin1(kDesignedCaption) + "  V1.0.0.1";

ColumnWidths WidthsOf(const ListingGrid& grid) {
  ColumnWidths widths{};
  for (int column = 0; column < Listing::kColumnCount; ++column) {
    widths[static_cast<std::size_t>(column)] = grid.columnWidth(column);
  }
  return widths;
}

// The offscreen platform activates every window it shows, but only when its own events are
// handled; the window's posted calls alone are delivered here, so it is never activated.
TEST_F(ActivationTest, AWindowShownButNeverActivatedStartsUpAllTheSame) {
  TForm1 form;
  form.show();
  QCoreApplication::sendPostedEvents(&form, QEvent::MetaCall);
  EXPECT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_EQ(form.windowTitle(), kStartedCaption);
  EXPECT_TRUE(Find<QTimer>(form, "Timer1")->isActive());
  EXPECT_EQ(WidthsOf(*Find<ListingGrid>(form, "NiceGrid1")), kColumnWidths);
  CloseForm(form);
}

// Closed while it waited for a frame: neither the wait nor Timer1 goes on.
TEST_F(ActivationTest, ClosingStopsTheTimers) {
  TForm1 form;
  form.show();
  QCoreApplication::sendPostedEvents(&form, QEvent::MetaCall);
  form.StartFrameWait();
  auto* frame_wait = Find<QTimer>(form, "FrameWait");
  ASSERT_TRUE(frame_wait->isActive());
  CloseForm(form);
  EXPECT_FALSE(frame_wait->isActive());
  EXPECT_FALSE(Find<QTimer>(form, "Timer1")->isActive());
}

TEST_F(ActivationTest, AMinimisedStartWaitsUntilTheWindowIsRestored) {
  TForm1 form;
  form.showMinimized();
  QTest::qWait(50);
  EXPECT_EQ(form.windowTitle(), QString::fromLatin1(kDesignedCaption));
  EXPECT_FALSE(Find<QTimer>(form, "Timer1")->isActive());
  form.showNormal();
  QTest::qWait(50);
  EXPECT_EQ(form.windowTitle(), kStartedCaption);
  EXPECT_TRUE(Find<QTimer>(form, "Timer1")->isActive());
  CloseForm(form);
}

// WSJT-X's folder is missing at the start; once WSJT-X has made it, Process is enough.
TEST_F(ActivationTest, AfterAFailedStartUpProcessGivesTheWindowOfAGoodStartUp) {
  std::filesystem::remove_all(wsjtx_dir_);
  auto form = StartForm();
  ASSERT_EQ(form->Errors().OpenBoxes().size(), 1);
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  EXPECT_EQ(WidthsOf(*grid), kDesignedColumnWidths);
  form->Errors().CloseAll();

  std::filesystem::create_directories(wsjtx_dir_);
  WriteLines(LogFile(), SampleDecodes());
  Find<QPushButton>(*form, "Button1")->click();
  EXPECT_TRUE(form->Errors().OpenBoxes().isEmpty());
  EXPECT_EQ(WidthsOf(*grid), kColumnWidths);
  EXPECT_EQ(grid->font().family(), QString::fromLatin1(kListingFontName));
  EXPECT_TRUE(Find<QTimer>(*form, "Timer1")->isActive());
  EXPECT_EQ(form->ListingTable().RowCount(), 1 + static_cast<int>(SampleDecodes().size()));
  CloseForm(*form);
}

}  // namespace
}  // namespace merrowin::testing
