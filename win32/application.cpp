#include "application.h"

#include <objbase.h>

#include "tform1.h"

namespace apology::win32 {
namespace {

// COM on this thread, for the screen readers' annotation service.
class ComApartment {
 public:
  ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (initialised_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

}  // namespace

int RunApplication(HINSTANCE instance, const PlatformServices& services) {
  const ComApartment com;
  TForm1 Form1(services);
  if (const auto failure = Form1.Create(instance)) {
    // Nothing else catches it: the run time's box, and the window is never shown.
    MessageBoxW(nullptr, failure->c_str(), L"Application Error",
                MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
    return 1;
  }
  Form1.Show();
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    // Return and Space press Accept, as in a dialog.
    if (IsDialogMessageW(Form1.handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}

}  // namespace apology::win32
