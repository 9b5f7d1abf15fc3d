#pragma once
// The dialog service every control and form starts with, and how the
// library's own code asks a service: in the classic terms its steps are
// written in, through the service's questions in Qt's terms.

#include "dialogs.h"

namespace orv {

// The service every control starts with unless the host sets another: one
// QtDialogs for the whole process, never destroyed before the controls.
DialogService &defaultDialogs();

// A message box of a classic style (MsgStyle), asked through
// DialogService::message(); returns the classic answer (MsgAnswer).
int askMessage(DialogService &service, QWidget *parent, const QString &text, int style);
// The open-file dialog with a classic filter ("Access (*.mdb)|*.mdb"), asked
// through DialogService::getOpenFileName() with Qt's name filters.
QString askOpenFileName(DialogService &service, QWidget *parent, const QString &title, const QString &filter);

} // namespace orv
