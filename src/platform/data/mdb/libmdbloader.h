#pragma once

#include <QString>

#include <optional>

namespace orv::mdb {

// libmdb is loaded on first use, not when the program starts: every process
// that links the Access engine would otherwise map and relocate it, also the
// many that never open an Access file (a host on SQLite or PostgreSQL, a
// command on an SQLite file). This module defines the libmdb functions the
// engine calls; each loads the library the first time and forwards to it.
//
// Why libmdb cannot be loaded (the dynamic loader's words), or nothing once
// it is. Asked before a file is opened: until the library is loaded a
// function whose library is missing returns what a failed call would (a null
// pointer, -1, zero, an empty text).
std::optional<QString> libmdbLoadError();

} // namespace orv::mdb
