#include "platform_services.h"

namespace apology::win32 {

ClockReading ReadLocalTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10};
}

ScreenSize PrimaryScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool StartTimer(HWND window, UINT_PTR id, UINT milliseconds) {
  return SetTimer(window, id, milliseconds, nullptr) != 0;
}

}  // namespace apology::win32
