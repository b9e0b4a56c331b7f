#include "AllocationCount.h"

#include "Base/Sanitizers.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#if TAVRIN_SANITIZED_BUILD
// The sanitizer runtimes' interface, of gcc's and clang's alike (gcc ships no header of it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
extern "C" void __sanitizer_print_stack_trace();
#endif

namespace TestSupport {

namespace {

thread_local AllocationCount* innermost = nullptr;

#if TAVRIN_SANITIZED_BUILD
// The sanitizer's allocator serves malloc and new alike and reports each block to its hooks; its
// own operator new stays, with its checks of mismatched deletes.
void CountBlock(const volatile void*, std::size_t size)
{
    AllocationCount::Record(size);
}
void IgnoreFree(const volatile void*)
{
}
const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(CountBlock, IgnoreFree);
#endif

}

AllocationCount::AllocationCount(std::uint64_t limit, const char* what) : outer(innermost), limit(limit), what(what)
{
#if TAVRIN_SANITIZED_BUILD
    (void)hooksInstalled;
#endif
    innermost = this;
}

AllocationCount::~AllocationCount()
{
    innermost = outer;
}

void AllocationCount::Record(std::uint64_t size)
{
    for (AllocationCount* count = innermost; count; count = count->outer)
    {
        count->bytes += size;
        if (count->limit && count->bytes > count->limit)
        {
            innermost = nullptr;  // nothing more is counted on the way out
            std::fprintf(stderr, "%s: %llu bytes asked for, past the limit of %llu\n", count->what,
                         static_cast<unsigned long long>(count->bytes), static_cast<unsigned long long>(count->limit));
#if TAVRIN_SANITIZED_BUILD
            __sanitizer_print_stack_trace();
#endif
            std::abort();
        }
    }
}

}

#if !TAVRIN_SANITIZED_BUILD
// Without a sanitizer, the program's operator new counts (the standard library's other forms of
// new call this one; its deletes free what malloc gave).
void* operator new(std::size_t size)
{
    TestSupport::AllocationCount::Record(size);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
#endif
