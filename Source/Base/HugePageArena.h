#pragma once
// Storage for the objects a frame walks: objects (scene nodes among them), their task lists and
// tasks. Spread over thousands of small pages of the general heap they cost an address
// translation miss each on top of the cache miss, which is dear on a virtual machine; here they
// sit side by side in blocks of 2 MB that the system may back with huge pages. Each block is cut
// into runs of one size each, and a piece is always the lowest free one of the earliest run with
// room: objects made one after another lie in ascending order and close together, whether the
// storage is new or was freed before (handing back the last freed first would scatter them).
// Blocks are never given back. Builds with the address sanitizer use the general heap, so that it
// still sees every object's storage.
#include <cstddef>

namespace Tavrin::HugePageArena {

void* Allocate(std::size_t size);
void Free(void* storage, std::size_t size) noexcept;

}
