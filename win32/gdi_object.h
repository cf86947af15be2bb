#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace apology::win32 {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// Sole owner of a font, brush or bitmap: deleted when the owner goes, which must outlive the
// controls that draw with it.
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

}  // namespace apology::win32
