/*
 * Gives callers the version macros' values as compiled into the library.
 */
#include "version.h"

namespace orv {

const char *libraryVersion()
{
    return ORVALE_VERSION_STRING;
}

int libraryVersionNumber()
{
    return ORVALE_VERSION;
}

} // namespace orv
