#pragma once

#include <QString>

#include <optional>

namespace orv::pg {

// libpq is loaded on first use, not when the program starts: it and the
// two dozen libraries it needs (Kerberos, LDAP, TLS) would otherwise cost
// every process that links the engine, also the many that never connect to
// a server. This module defines the libpq functions the engine calls; each
// loads the library the first time and forwards to it.
//
// Why libpq cannot be loaded (the dynamic loader's words), or nothing once
// it is. Asked before the first call that must not fail quietly: until then
// a function whose library is missing returns what a failed call would
// (a null pointer, zero, a bad status).
std::optional<QString> libpqLoadError();

// libpq's version (PQlibVersion: 150004 for 15.4) once this process has
// loaded it, nothing before: asking never loads it.
std::optional<int> libpqVersionIfLoaded();

} // namespace orv::pg
