#pragma once
// The small routine every instance of the control shares.

#include <QString>

namespace orv::Module1 {

// "name -> target" gives "name": drops the character before the first "->" and
// everything after it. A text without "->" is returned unchanged; one that
// starts with "->" gives "".
QString StripArrowSuffix(const QString &text);

} // namespace orv::Module1
