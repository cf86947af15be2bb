#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace apology::win32 {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// Sole owner of a font, brush or bitmap: deleted when the owner goes. Whatever selected it
// into a device context must select it out before then.
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

struct DeviceContextDeleter {
  void operator()(HDC context) const { DeleteDC(context); }
};

// A memory device context of one's own.
using MemoryDeviceContext = std::unique_ptr<std::remove_pointer_t<HDC>, DeviceContextDeleter>;

}  // namespace apology::win32
