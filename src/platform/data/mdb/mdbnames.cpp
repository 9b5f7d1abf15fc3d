/*
 * Checks proposed Access object names, compares names and writes them into SQL text. The functions
 * share no state and may be called in any order; accessSqlName does not check the naming rules
 * itself, so a new name should go through nameRuleBroken first.
 */
#include "mdbnames.h"

#include "accesstokens.h"

#include <QCoreApplication>

#include <algorithm>

namespace orv::mdb {

QString nameRuleBroken(const QString &name)
{
    // Tested first because name.front() below needs a non-empty string.
    if (name.isEmpty())
        return QCoreApplication::translate("orv::Access", "an Access name cannot be empty");
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    if (name.size() > kMaxNameLength)
        return QCoreApplication::translate("orv::Access", "an Access name is at most %1 characters long; this one has %2")
            .arg(kMaxNameLength)
            .arg(name.size());
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; }))
        return QCoreApplication::translate("orv::Access", "an Access name cannot contain control characters (codes 0 to 31)");
    for (QChar c : name) {
        if (c == u'.' || c == u'!' || c == u'`' || c == u'[' || c == u']')
            return QCoreApplication::translate("orv::Access", "an Access name cannot contain a period (.), an exclamation point (!), an accent "
                                  "grave (`) or brackets ([ ]); this one has '%1'").arg(c);
    }
    if (name.front() == u' ')
        return QCoreApplication::translate("orv::Access", "an Access name cannot begin with a space");
    return {};
}

bool sameAccessName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString accessSqlName(const QString &name)
{
    // The first character must be a letter or underscore, so 2020Sales gets brackets.
    const bool plain = !name.isEmpty() && (name.front().isLetter() || name.front() == u'_')
                       && std::all_of(name.begin(), name.end(), [](QChar c) {
                              // Letters outside ASCII also lead to brackets, as in [Größe].
                              return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'_');
                          })
                       && !isAccessReservedWord(name.toLower());
    return plain ? name : u'[' + name + u']';
}

} // namespace orv::mdb
