// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/control_accessible.h"

#include <memory>
#include <utility>

#include "win/accessible_object.h"
#include "win/rectangle_shape.h"
#include "win/window_support.h"

namespace merrowin {
namespace {

// Lays the program's own names, descriptions, roles and values over a control's standard
// accessibility object. AnnotateControl subclasses the control, and AnnotatedProc then answers
// WM_GETOBJECT for the client area with a new AnnotatedControl, which forwards to the standard
// object whatever the annotation does not cover. The control and its wrappers share one
// Annotation, because a client may hold a wrapper longer than the window lives. Once the window is
// gone, the null handle in the Annotation turns those wrappers into plain forwarders. RoleOfKind
// works on its own, from window class and style.
constexpr UINT_PTR kAnnotationSubclassId = 0x41CC;

// What the control's wrappers share with it; `control` is null once the control is gone.
struct Annotation {
  // Written once, by AnnotatedProc at WM_NCDESTROY; the wrappers see the Annotation as const and
  // only read it.
  HWND control;
  ControlAccessibility texts;
};

// The standard object of the control with the annotation laid over it.
class AnnotatedControl final : public AccessibleObject {
 public:
  // Takes over the caller's reference to `standard`, without an AddRef; the destructor releases
  // it.
  AnnotatedControl(IAccessible* standard, std::shared_ptr<const Annotation> annotation)
      : standard_(standard), annotation_(std::move(annotation)) {}

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Parts of the control other than itself keep their standard names, as does the control once
    // its window is gone.
    if (!Annotates(child)) return standard_->get_accName(child, name);
    const std::string& annotated = annotation_->texts.name;
    // An empty name reads the window text at each call, so a caption changed later is reported
    // without a new annotation.
    return ReturnText(annotated.empty() ? WindowText(annotation_->control) : annotated, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!Annotates(child) || !annotation_->texts.value)
      return standard_->get_accValue(child, value);
    // The function runs at each query, so the value is the present one and nothing has to be
    // updated when it changes.
    return ReturnText(annotation_->texts.value(), value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!Annotates(child)) return standard_->get_accDescription(child, description);
    return ReturnText(annotation_->texts.description, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // Role 0 means no role of its own, so the standard object's answer stands.
    if (!Annotates(child) || annotation_->texts.role == 0) {
      return standard_->get_accRole(child, role);
    }
    if (role == nullptr) return E_POINTER;
    *role = ChildVariant(annotation_->texts.role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    // The standard object answers first and the annotation only adds a bit, so states such as
    // focused or unavailable are kept. A failed call, or a state that is not a plain number, goes
    // back untouched.
    const HRESULT result = standard_->get_accState(child, state);
    if (result != S_OK || !Annotates(child) || state->vt != VT_I4) return result;
    // The tick is asked of the button at each query, not stored; BST_INDETERMINATE does not count
    // as checked.
    if (annotation_->texts.role == ROLE_SYSTEM_CHECKBUTTON &&
        SendMessageA(annotation_->control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      state->lVal |= STATE_SYSTEM_CHECKED;
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so a wrapper ends through its reference count and not by a direct delete.
  ~AnnotatedControl() override { standard_->Release(); }
  // The annotation speaks for the control itself while the control is there.
  bool Annotates(const VARIANT& child) const {
    return IsSelf(child) && annotation_->control != nullptr;
  }

  IAccessible* standard_;
  std::shared_ptr<const Annotation> annotation_;
};

LRESULT CALLBACK AnnotatedProc(HWND control, UINT message, WPARAM wparam, LPARAM lparam,
                               UINT_PTR /*id*/, DWORD_PTR data) {
  // The subclass data is a heap-allocated shared pointer, the control's own share in the
  // Annotation; its type must match what AnnotateControl hands to SubclassWithData.
  auto* annotation = reinterpret_cast<std::shared_ptr<Annotation>*>(data);
  // OBJID_CLIENT is a negative 32-bit number. Cutting lparam to LONG makes the comparison hold in
  // a 64-bit program too, whether or not the sender extended the sign.
  if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == OBJID_CLIENT) {
    IAccessible* standard = nullptr;
    if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                            reinterpret_cast<void**>(&standard)))) {
      auto* wrapper = new AnnotatedControl(standard, *annotation);
      const LRESULT result = LresultFromObject(IID_IAccessible, wparam, wrapper);
      // LresultFromObject takes the references it needs, so the one from `new` is dropped here,
      // whether it succeeded or not.
      wrapper->Release();
      // A negative result is an error code; the control then answers as if it had no annotation.
      if (result >= 0) return result;
    }
  } else if (message == WM_NCDESTROY) {
    (*annotation)->control = nullptr;
    // Frees only the control's share: wrappers still held by a client keep the Annotation alive,
    // and have to find the null handle set just before. The message then goes on down the subclass
    // chain.
    delete annotation;
    RemoveWindowSubclass(control, &AnnotatedProc, kAnnotationSubclassId);
  }
  return DefSubclassProc(control, message, wparam, lparam);
}

}  // namespace

// Compares class names without regard to case, so a control made as "EDIT" matches "Edit". Each
// scroll bar counts as a slider, whatever its direction.
LONG RoleOfKind(HWND control) {
  char name[64] = {};
  GetClassNameA(control, name, sizeof name);
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
  if (lstrcmpiA(name, "Edit") == 0) return ROLE_SYSTEM_TEXT;
  if (lstrcmpiA(name, "Static") == 0) return ROLE_SYSTEM_STATICTEXT;
  if (lstrcmpiA(name, "ComboBox") == 0) return ROLE_SYSTEM_COMBOBOX;
  if (lstrcmpiA(name, "ScrollBar") == 0) return ROLE_SYSTEM_SLIDER;
  if (lstrcmpiA(name, UPDOWN_CLASSA) == 0) return ROLE_SYSTEM_SPINBUTTON;
  if (lstrcmpiA(name, kShapeClassName) == 0) return ROLE_SYSTEM_GRAPHIC;
  if (lstrcmpiA(name, "Button") == 0) {
    // The low bits of the style hold one button type, not separate flags, so they are masked and
    // compared whole: WS_TABSTOP | BS_AUTOCHECKBOX leaves BS_AUTOCHECKBOX, a check button. Types
    // other than the two check boxes count as push buttons.
    const DWORD type = style & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) return ROLE_SYSTEM_CHECKBUTTON;
    return ROLE_SYSTEM_PUSHBUTTON;
  }
  return 0;
}

// The texts are fixed from here on; what must change later has to come from the `value` function
// or from an empty name.
void AnnotateControl(HWND control, ControlAccessibility texts) {
  SubclassWithData(control, &AnnotatedProc, kAnnotationSubclassId,
                   std::make_shared<Annotation>(control, std::move(texts)));
}

}  // namespace merrowin
