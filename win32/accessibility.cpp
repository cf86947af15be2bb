#include "accessibility.h"

#include <oleacc.h>

#include <string>

#include "wide_text.h"

namespace apology::win32 {
namespace {

// The announcer whose hook is set: the hook's callback has no room for a pointer of its own.
LabelAnnouncer* watching = nullptr;

}  // namespace

void DescribePicture(HWND picture, const char* description) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return;
  }
  services->SetHwndPropStr(picture, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                           WidenUtf8(description).c_str());
  VARIANT role{};
  role.vt = VT_I4;
  role.lVal = ROLE_SYSTEM_GRAPHIC;
  services->SetHwndProp(picture, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role);
  services->Release();
}

LabelAnnouncer::~LabelAnnouncer() {
  StopWatching();
}

void LabelAnnouncer::Watch(HWND label) {
  StopWatching();
  label_ = label;
  watching = this;
  hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnNameChange,
                          GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
  // The same text again: what a change of text makes the system say, if anything, arrives
  // through the message loop long before the first tick.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
  SetWindowTextW(label, text.c_str());
}

void LabelAnnouncer::TextChanged() {
  StopWatching();
  if (!systemAnnounces_) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, label_, OBJID_WINDOW, CHILDID_SELF);
  }
}

void CALLBACK LabelAnnouncer::OnNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG object,
                                           LONG child, DWORD, DWORD) {
  if (watching && window == watching->label_ && object == OBJID_WINDOW && child == CHILDID_SELF) {
    watching->systemAnnounces_ = true;
  }
}

void LabelAnnouncer::StopWatching() {
  if (!hook_) return;
  UnhookWinEvent(hook_);
  hook_ = nullptr;
  watching = nullptr;
}

}  // namespace apology::win32
