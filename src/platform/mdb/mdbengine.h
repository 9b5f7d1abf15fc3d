#pragma once
// The Access engine: reads .mdb and .accdb files (Jet 3, Jet 4, ACE) through
// libmdb, always read-only. Every write refuses with a read-only error.

#include "../engine.h"

namespace orv {

Result<std::shared_ptr<Engine>> openMdbEngine(const QString &fileName);

} // namespace orv
