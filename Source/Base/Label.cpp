#include "Base/Label.h"
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <new>
#include "Base/LabelPool.h"

namespace Tavrin {

namespace {

// Neither the lock nor the pool is ever destructed by static clean-up: Labels are made by
// static initialisers and may be made by destructors at exit. The pool lives in a static
// block of its own size, not on the heap.
std::recursive_mutex& PoolLock()
{
    alignas(std::recursive_mutex) static unsigned char storage[sizeof(std::recursive_mutex)];
    static std::recursive_mutex* lock = new (storage) std::recursive_mutex();
    return *lock;
}

alignas(LabelPool) unsigned char poolStorage[sizeof(LabelPool)];
LabelPool* pool = nullptr;

}

const char* Label::Intern(const char* text)
{
    std::lock_guard<std::recursive_mutex> hold(PoolLock());
    if (!pool)
        pool = new (poolStorage) LabelPool();
    return pool->Intern(text);
}

void DestroyLabelPool()
{
    std::lock_guard<std::recursive_mutex> hold(PoolLock());
    if (pool)
    {
        pool->~LabelPool();
        pool = nullptr;
    }
}

Label::Label(const wchar_t* text) : text(text ? Intern(ToNarrow(text).c_str()) : nullptr)
{
}

Label::Label(const std::wstring& text) : text(Intern(ToNarrow(text).c_str()))
{
}

Label FormatLabel(const char* format, ...)
{
    char buffer[4096];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length < 0)
        buffer[0] = 0;
    return Label(buffer);
}

Label FormatLabel(const wchar_t* format, ...)
{
    wchar_t buffer[4096];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vswprintf(buffer, sizeof buffer / sizeof buffer[0], format, arguments);
    va_end(arguments);
    // vswprintf fails instead of cutting: the buffer then holds an unspecified prefix,
    // terminated here at its end.
    if (length < 0)
        buffer[sizeof buffer / sizeof buffer[0] - 1] = 0;
    return Label(buffer);
}

std::string ToNarrow(const std::wstring& text)
{
    std::string narrow(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(static_cast<unsigned char>(text[i] & 0xFF));
    return narrow;
}

std::uint32_t HashNoCase(const char* text)
{
    if (!text || !*text)
        return 0;
    // Characters as signed chars, as toupper saw them; bytes above 127 sign-extend.
    std::uint32_t h = static_cast<std::uint32_t>(FoldAscii(static_cast<signed char>(*text)));
    for (++text; *text; ++text)
        h = (h * 31u) ^ static_cast<std::uint32_t>(FoldAscii(static_cast<signed char>(*text)));
    return h;
}

std::uint32_t HashNoCase(const wchar_t* text)
{
    if (!text || !*text)
        return 0;
    std::uint32_t h = static_cast<std::uint32_t>(FoldAscii(static_cast<std::uint16_t>(*text)));
    for (++text; *text; ++text)
        h = (h * 31u) ^ static_cast<std::uint32_t>(FoldAscii(static_cast<std::uint16_t>(*text)));
    return h;
}

bool EqualsNoCase(const wchar_t* a, const wchar_t* b)
{
    if (!a || !b)
        return a == b;
    for (;; ++a, ++b)
    {
        if (FoldAscii(static_cast<int>(*a)) != FoldAscii(static_cast<int>(*b)))
            return false;
        if (*a == 0)
            return true;
    }
}

}
