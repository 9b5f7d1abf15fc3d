// The shared library's own translation unit. Everything it holds comes from
// the static areas linked into it whole (see CMakeLists.txt); what it exports
// is what the installed headers mark ORVALE_EXPORT.
#include "orvale.h"
