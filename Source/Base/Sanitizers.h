#pragma once
// Whether this build runs under a sanitizer, asked one way under gcc and clang: gcc defines
// __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, clang answers only __has_feature. Each macro is 0
// or 1.

#if defined(__SANITIZE_ADDRESS__)
#define TAVRIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIN_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TAVRIN_ADDRESS_SANITIZER
#define TAVRIN_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define TAVRIN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TAVRIN_THREAD_SANITIZER 1
#endif
#endif
#ifndef TAVRIN_THREAD_SANITIZER
#define TAVRIN_THREAD_SANITIZER 0
#endif

#define TAVRIN_SANITIZED_BUILD (TAVRIN_ADDRESS_SANITIZER || TAVRIN_THREAD_SANITIZER)

namespace Tavrin {

inline constexpr bool AddressSanitizerBuild = TAVRIN_ADDRESS_SANITIZER;
inline constexpr bool ThreadSanitizerBuild = TAVRIN_THREAD_SANITIZER;
inline constexpr bool SanitizedBuild = TAVRIN_SANITIZED_BUILD;

}
