// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/announcer.h"

#include "win/accessible_object.h"
#include "win/control_accessible.h"
#include "win/window_support.h"

namespace merrowin {
namespace {

// LiveSetting_Property_GUID and the value Polite of UI Automation, which the headers of older
// toolchains lack.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;

// Returns null when the service cannot be created, for example without COM initialised on this
// thread. Otherwise the caller owns the reference and must release it.
IAccPropServices* PropertyServices() {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return nullptr;
  }
  return services;
}

}  // namespace

Announcer::Announcer(HWND parent, int id)
    : window_(CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleA(nullptr), nullptr)) {
  AnnotateControl(window_, {"", "", ROLE_SYSTEM_STATICTEXT, {}});
  if (IAccPropServices* services = PropertyServices()) {
    VARIANT polite = ChildVariant(kPolite);
    // The result is remembered so that the destructor clears the property only if it was really
    // set; a failure here does not stop Announce from working.
    annotated_ = SUCCEEDED(services->SetHwndProp(window_, static_cast<DWORD>(OBJID_CLIENT),
                                                 CHILDID_SELF, kLiveSettingProperty, polite));
    services->Release();
  }
}

Announcer::~Announcer() {
  // The annotation is tied to the window handle, so there is nothing to clear once the window has
  // gone. The window itself is not destroyed here; as a child it goes with its parent.
  if (!annotated_ || !IsWindow(window_)) return;
  if (IAccPropServices* services = PropertyServices()) {
    MSAAPROPID property = kLiveSettingProperty;
    services->ClearHwndProps(window_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
    services->Release();
  }
}

void Announcer::Announce(const std::string& text) {
  // The text must change before the event is raised, since a client may read the name as soon as
  // it is notified. The event is raised even when the text is the same as before.
  SetWindowTextBytes(window_, text);
  NotifyWinEvent(kEventLiveRegionChanged, window_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace merrowin
