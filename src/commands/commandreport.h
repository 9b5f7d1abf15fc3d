#pragma once
// The report of the report-and-continue mode for the node commands: the
// failure's description in a plain message box with no title.

#include "commandhost.h"
#include "steps.h"

namespace orv {

inline Steps::Reporter reportTo(CommandHost &host)
{
    return [&host](const Error &e) { host.dialogs().messageBox(host.dialogParent(), e.description, MsgStyle::Plain); };
}

} // namespace orv
