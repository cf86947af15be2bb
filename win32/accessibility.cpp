#include "accessibility.h"

#include <oleacc.h>

#include <memory>
#include <string>

#include "wide_text.h"
#include "window_text.h"

namespace apology::win32 {
namespace {

// Windows 8's, newer than the Windows 7 API this builds against; older systems ignore them.
constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
// UI Automation's LiveSetting property, and its value Polite: read out once the reader is idle.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;

// The announcer whose hook is set: the hook's callback has no room for a pointer of its own.
LabelAnnouncer* watching = nullptr;

struct Release {
  void operator()(IUnknown* object) const { object->Release(); }
};
using Annotations = std::unique_ptr<IAccPropServices, Release>;

// The system's annotation service, or none.
Annotations OpenAnnotations() {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return nullptr;
  }
  return Annotations(services);
}

void AnnotateNumber(IAccPropServices& services, HWND control, const GUID& property, LONG value) {
  VARIANT number{};
  number.vt = VT_I4;
  number.lVal = value;
  services.SetHwndProp(control, OBJID_CLIENT, CHILDID_SELF, property, number);
}

}  // namespace

void DescribePicture(HWND picture, const char* description) {
  const Annotations services = OpenAnnotations();
  if (!services) return;
  services->SetHwndPropStr(picture, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                           WidenUtf8(description).c_str());
  AnnotateNumber(*services, picture, PROPID_ACC_ROLE, ROLE_SYSTEM_GRAPHIC);
}

LabelAnnouncer::~LabelAnnouncer() {
  StopWatching();
}

void LabelAnnouncer::Watch(HWND label) {
  StopWatching();
  label_ = label;
  if (const Annotations services = OpenAnnotations()) {
    AnnotateNumber(*services, label, kLiveSettingProperty, kPolite);
  }
  watching = this;
  hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnNameChange,
                          GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
  // The same text again: what a change of text makes the system say, if anything, arrives
  // through the message loop long before the first tick.
  SetWindowTextW(label, WindowText(label).c_str());
}

void LabelAnnouncer::TextChanged() {
  StopWatching();
  if (!systemAnnounces_) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, label_, OBJID_WINDOW, CHILDID_SELF);
  }
  // After the name's: a reader reads the live region's name out when told it changed.
  NotifyWinEvent(kLiveRegionChanged, label_, OBJID_CLIENT, CHILDID_SELF);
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
