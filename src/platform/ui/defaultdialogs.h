#pragma once
// The dialog service every control and form starts with, and the file-filter
// form the real file dialog needs.

#include "dialogs.h"

namespace orv {

// The service every control starts with unless the host sets another: one
// QtDialogs for the whole process, never destroyed before the controls.
DialogService &defaultDialogs();

// A file-dialog filter in the "Description (*.ext)|*.ext" form as Qt's name
// filters joined by ";;": "Access (*.mdb)|*.mdb" gives "Access (*.mdb)", a
// pattern list "*.a;*.b" becomes "(*.a *.b)" after the description.
QString toQtFileFilter(const QString &filter);

} // namespace orv
