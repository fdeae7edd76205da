// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/accessible_object.h"

#include <vector>

namespace merrowin {

// All three interface ids get the same IAccessible pointer, which serves as the object's IUnknown
// identity as well. A successful call adds a reference that the caller must release; any other id
// gets a null pointer.
HRESULT AccessibleObject::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
      IsEqualIID(id, IID_IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG AccessibleObject::Release() {
  // The new count is kept in a local because references_ no longer exists once the object has
  // deleted itself.
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  // A count of 0 with S_OK is how IDispatch reports that it has no type information.
  return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
  return E_NOTIMPL;
}

HRESULT ReturnText(std::string_view bytes, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // Empty text must leave before the conversion, because MultiByteToWideChar fails when given a
  // length of 0.
  if (bytes.empty()) return S_FALSE;
  const int size = static_cast<int>(bytes.size());
  // The first call only measures and the second converts. As the length is passed explicitly, no
  // terminating null is counted; SysAllocStringLen adds one.
  const int wide_size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::vector<wchar_t> wide(static_cast<std::size_t>(wide_size));
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), wide_size);
  *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide_size));
  return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

VARIANT ChildVariant(LONG child) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_I4;
  variant.lVal = child;
  return variant;
}

// No AddRef here: the caller's reference moves into the variant, and whoever clears the variant
// releases it. A null object gives VT_EMPTY.
VARIANT DispatchVariant(IDispatch* object) {
  VARIANT variant;
  VariantInit(&variant);
  if (object == nullptr) return variant;
  variant.vt = VT_DISPATCH;
  variant.pdispVal = object;
  return variant;
}

HRESULT ReturnLocation(HWND window, RECT area, LONG* left, LONG* top, LONG* width, LONG* height) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  // A RECT is laid out as two POINTs, and a null target window means screen coordinates. Mapping
  // both corners in one call lets Windows keep left and right in order for a mirrored window.
  // `area` is a copy, so the caller's rectangle is unchanged.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
  *left = area.left;
  *top = area.top;
  *width = area.right - area.left;
  *height = area.bottom - area.top;
  return S_OK;
}

}  // namespace merrowin
