#pragma once
// The process-wide node references and the small routines every instance of
// the control shares (one copy per process).

#include "treeview.h"

namespace orv::Module1 {

// The node of the last click or expansion, in any instance of the control.
extern Node CurrentNode;
// The node of the last right-click or double-click: the popup's commands act on it.
extern Node MenuNode;

// "name -> target" gives "name": drops the character before the first "->" and
// everything after it. A text without "->" is returned unchanged; one that
// starts with "->" gives "".
QString StripArrowSuffix(const QString &text);

} // namespace orv::Module1
