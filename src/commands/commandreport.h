#pragma once
// The report of the report-and-continue mode for the node commands: the
// failure told to the host (CommandHost::errorReported), then its description
// in a plain message box with no title.

#include "commandhost.h"
#include "steps.h"

#include <QObject>

namespace orv {

inline Steps::Reporter reportTo(CommandHost &host)
{
    return [&host](const Error &e) { host.showError(e); };
}

// What a form the command opened shows is told to the host too, while the
// host lives (a host may let the control go while the form is open).
template<class Form>
void reportErrorsOf(Form &form, CommandHost &host)
{
    QObject::connect(&form, &Form::errorReported, &form,
                     [&host, alive = host.aliveToken()](const Error &e) {
                         if (*alive)
                             host.errorReported(e);
                     });
}

} // namespace orv
