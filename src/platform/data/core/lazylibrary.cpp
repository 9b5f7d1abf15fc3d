/*
 * One dlopen at construction serves every later symbol look-up.
 */
#include "lazylibrary.h"

#include <dlfcn.h>

namespace orv {

LazyLibrary::LazyLibrary(const char *soname)
    : m_soname(soname)
    , m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
    // Read at once, since a later dl call may replace the message.
    if (!m_handle)
        m_error = QString::fromLocal8Bit(dlerror());
}

void *LazyLibrary::symbol(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

} // namespace orv
