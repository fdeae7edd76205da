// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The configuration chooser as a screen reader meets it, read from another process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accessibility_client.h"
#include "form_fixture.h"
#include "win/win32.h"
#include "win/workall.h"
#include "window_test_support.h"

namespace merrowin::testing {
namespace {

// Started with two configurations that follow the same log.
class ChooserAccessibilityTest : public FormTest {
 protected:
  ChooserAccessibilityTest() {
    WriteLines(LogFile(), SampleDecodes());
    WriteLines(work_dir_ / "rigs.txt", {"Default", "Rig2," + LogFile().parent_path().string()});
    form_ = StartForm();
  }
  ~ChooserAccessibilityTest() override {
    if (form_->Handle() != nullptr) CloseForm(*form_);
  }
  std::string ChooserValue() {
    const auto objects = ReadFromAnotherProcess(form_->Control("ComboBox1"));
    return objects.count("") == 1 ? objects.at("").value : "(no object)";
  }

  std::unique_ptr<TForm1> form_;
};

TEST_F(ChooserAccessibilityTest, TellsItsValueAndItsNewValueIsSaid) {
  HWND chooser = form_->Control("ComboBox1");
  EXPECT_EQ(ChooserValue(), "Default");
  EventsInAnotherProcess client;
  SetFocus(chooser);
  PressKey(chooser, VK_DOWN);
  EXPECT_EQ(ChooserValue(), "Rig2");
  std::vector<std::string> said;
  for (const AccessibleEvent& event : client.Events()) {
    if (event.event == "live region") said.push_back(event.object.name);
  }
  EXPECT_EQ(said, std::vector<std::string>{"Rig2"});
}

}  // namespace
}  // namespace merrowin::testing
