/*
 * Stores a replacement pointer in an import slot on construction and writes the saved original
 * back on destruction.
 */
#include "ImportHook.h"

namespace corvane::host::testing {

ImportHook::ImportHook(void** importSlot, void* replacement)
    : slot_(importSlot), original_(*importSlot) {
  Write(slot_, replacement);
}

ImportHook::~ImportHook() { Write(slot_, original_); }

void ImportHook::Write(void** slot, void* value) {
  DWORD previous = 0;
  // Makes the slot writable for the store, then restores its previous protection.
  VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &previous);
  *slot = value;
  VirtualProtect(slot, sizeof(void*), previous, &previous);
}

}  // namespace corvane::host::testing
