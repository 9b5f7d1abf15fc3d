#pragma once
/// @file orvale_export.h
/// What libOrvaleControl.so exports. Everything in the library is compiled
/// with hidden visibility; the public classes and functions of the installed
/// headers carry ORVALE_EXPORT, and nothing else leaves the library.

#if defined(__GNUC__) || defined(__clang__) || defined(DOXYGEN_RUNNING)
/// Marks a class or function of the public API.
#define ORVALE_EXPORT __attribute__((visibility("default")))
/// Keeps a member of an exported class inside the library: what the headers
/// must declare for the library's own use (the constructors of objects only
/// the library makes) but no host may call.
#define ORVALE_NO_EXPORT __attribute__((visibility("hidden")))
#else
#define ORVALE_EXPORT
#define ORVALE_NO_EXPORT
#endif
