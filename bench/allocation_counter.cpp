/*
 * Replaces the global operator new and delete with versions built on malloc, posix_memalign and
 * free, and counts the requests for memory. The throwing forms go straight to Allocate and the
 * nothrow forms reach it through AllocateNoThrow, so the count and the handling of failure sit in
 * one place. The deletes leave the count alone, so it is a running total and not the number of
 * live blocks; the cost of a stretch of code is the difference between two readings.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so allocations made by other files' static initializers are counted too.
std::atomic<std::uint64_t> allocations{0};

// What every throwing form does: count, allocate, and on failure give the new-handler its
// chance before throwing, as the default operator new does.
void* Allocate(std::size_t size, std::size_t alignment) {
  // Outside the loop, so a request counts once however often it is retried, and counts even if it
  // fails. Relaxed order loses no increments between threads; it only orders no other memory.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the loop would take for a failure.
  if (size == 0) size = 1;
  for (;;) {
    void* block = nullptr;
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      block = std::malloc(size);
    } else if (posix_memalign(&block, alignment, size) != 0) {
      // After a failure posix_memalign may leave the pointer unspecified.
      block = nullptr;
    }
    if (block != nullptr) return block;
    // Fetched anew each round, since a handler may install another or remove itself.
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void* AllocateNoThrow(std::size_t size, std::size_t alignment) noexcept {
  try {
    // Also catches what the new-handler throws, which would otherwise end the program at noexcept.
    return Allocate(size, alignment);
  } catch (...) {
    return nullptr;
  }
}

constexpr std::size_t kDefault = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

}  // namespace

namespace apology::bench {

std::uint64_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace apology::bench

// posix_memalign's blocks are released by free() too, so one release serves every form.
void* operator new(std::size_t size) {
  return Allocate(size, kDefault);
}
void* operator new[](std::size_t size) {
  return Allocate(size, kDefault);
}
void* operator new(std::size_t size, std::align_val_t al) {
  return Allocate(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al) {
  return Allocate(size, static_cast<std::size_t>(al));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size, kDefault);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size, kDefault);
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size, static_cast<std::size_t>(al));
}

void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
// The size is not needed: free finds it from the block.
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
// The nothrow deletes are called by a nothrow new expression whose constructor throws.
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
