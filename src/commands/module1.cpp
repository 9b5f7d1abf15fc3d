#include "module1.h"

namespace orv::Module1 {

QString StripArrowSuffix(const QString &text)
{
    const qsizetype pos = text.indexOf(QStringLiteral("->")) + 1; // 1-based, 0 when absent
    if (pos == 0)
        return text;
    // Left(text, pos - 2): the arrow, the character before it and the rest go.
    // An arrow at the very start asks for a negative length: the result is "".
    if (pos - 2 < 0)
        return QString();
    return text.left(pos - 2);
}

} // namespace orv::Module1
