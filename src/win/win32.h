#pragma once

// The Windows headers, windows.h first as the others need it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
