#pragma once
// What libOrvaleControl.so exports. Everything in the project is compiled
// with hidden visibility; the public classes and functions of the installed
// headers carry ORVALE_EXPORT, and nothing else leaves the library.

#if defined(__GNUC__) || defined(__clang__)
#define ORVALE_EXPORT __attribute__((visibility("default")))
#define ORVALE_NO_EXPORT __attribute__((visibility("hidden")))
#else
#define ORVALE_EXPORT
#define ORVALE_NO_EXPORT
#endif
