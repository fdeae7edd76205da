// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window tests' entry: the common controls and COM are set up once, as the program does.
// Started with kAccessibilityClientFlag, the program is instead the accessibility client that
// reads another process's window.
#include <gtest/gtest.h>

#include <cstring>

#include "accessibility_client.h"
// clang-format off
#include "win/win32.h"
#include <objbase.h>
// clang-format on

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], merrowin::testing::kAccessibilityClientFlag) == 0) {
    return merrowin::testing::RunAccessibilityClient(argc, argv);
  }
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES;
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  CoUninitialize();
  return status;
}
