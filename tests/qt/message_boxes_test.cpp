// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/message_boxes.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include "core/error_report.h"
#include "form_fixture.h"

namespace merrowin::testing {
namespace {

// Raises errors, directly through ReportError and by ticks of a running form, and follows the
// boxes that MessageBoxes holds open. The shown text, with its added full stop, decides what a
// repeat is: an open box absorbs the same text, another text opens its own, and closing a box lets
// its text appear again.
TEST(MessageBoxesTest, ARepeatWhileTheBoxIsOpenOpensNoSecondBox) {
  TForm1 form;
  MessageBoxes& boxes = form.Errors();
  ReportError(form, "Stream write error");
  ReportError(form, "Stream write error");
  ASSERT_EQ(boxes.OpenBoxes().size(), 1);
  QMessageBox* box = boxes.OpenBoxes().front();
  EXPECT_EQ(box->windowTitle(), "Merrowin -WSJTX band activity viewer");
  EXPECT_EQ(box->text(), "Stream write error.");
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(box->parentWidget(), &form);

  ReportError(form, "Invalid argument to date encode");
  EXPECT_EQ(boxes.OpenBoxes().size(), 2);

  box->close();
  EXPECT_EQ(boxes.OpenBoxes().size(), 1);
  EXPECT_FALSE(boxes.IsOpen("Stream write error."));
  ReportError(form, "Stream write error");
  EXPECT_EQ(boxes.OpenBoxes().size(), 2);
  boxes.CloseAll();
  EXPECT_TRUE(boxes.OpenBoxes().isEmpty());
}

TEST_F(FormTest, AnErrorInATickIsReportedOnceWhileItsBoxIsOpenAndTheTimerGoesOn) {
  auto form = StartForm();
  // Without the copy, the reload slots at seconds 4 and 19 both fail with the same text, so the
  // second failure must find the first box still open.
  std::filesystem::remove(work_dir_ / "revall.txt");

  form->TickAt(4);
  form->TickAt(19);
  const auto boxes = form->Errors().OpenBoxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes.front()->text(), "Invalid argument to date encode.");
  EXPECT_EQ(boxes.front()->windowTitle(), "Merrowin -WSJTX band activity viewer");
  EXPECT_TRUE(form->findChild<QTimer*>("Timer1")->isActive());

  boxes.front()->close();
  // The next reload slot fails again, and with the box closed it must open a new one.
  form->TickAt(34);
  EXPECT_EQ(form->Errors().OpenBoxes().size(), 1);
  CloseForm(*form);
}

}  // namespace
}  // namespace merrowin::testing
