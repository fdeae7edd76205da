// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// clang-format off
#include "win/win32.h"
#include <oleacc.h>
// clang-format on

namespace merrowin {

// The COM side of an accessibility object: reference counting, the interfaces it answers
// (IUnknown, IDispatch, IAccessible) and an IDispatch that offers no type information, as
// assistive technology calls IAccessible directly. Made with `new`, deleted at its last Release.
class AccessibleObject : public IAccessible {
 public:
  AccessibleObject() = default;
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override;

 protected:
  virtual ~AccessibleObject() = default;

 private:
  LONG references_ = 1;
};

// Bytes in the ANSI code page, as the window's texts are, as a string a client frees; S_FALSE
// and no string for an empty text.
HRESULT ReturnText(std::string_view bytes, BSTR* out);
bool IsSelf(const VARIANT& child);
VARIANT ChildVariant(LONG child);
// Hands `object` over, reference and all.
VARIANT DispatchVariant(IDispatch* object);
// Where a client rectangle of `window` lies on the screen.
HRESULT ReturnLocation(HWND window, RECT area, LONG* left, LONG* top, LONG* width, LONG* height);

}  // namespace merrowin
