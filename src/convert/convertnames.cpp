/*
 * Settles a wanted name in a fixed order: prefix if reserved, cut to the byte limit, then number
 * until free; each result is recorded, so whoever claims first keeps the plain name.
 */
#include "convertnames.h"

#include <QStringList>

namespace orv::conversion {

QString NameSpace::claim(const QString &wanted, QString *why)
{
    QStringList reasons;
    QString base = wanted.isEmpty() ? QStringLiteral("unnamed") : wanted;
    if (m_rules.reserved && m_rules.reserved(base)) {
        base = u'_' + base;
        reasons << QStringLiteral("%1 keeps names like it for itself").arg(m_rules.product);
    }
    QString name = fitted(base, QString());
    if (name != base)
        reasons << QStringLiteral("%1 names hold at most %2 bytes").arg(m_rules.product).arg(m_rules.maxBytes);
    if (taken(name)) {
        reasons << QStringLiteral("the name is taken in the target");
        // Each try cuts base afresh, so suffixes don't pile up: with maxBytes 10, "customer_id"
        // gives "customer_i", then "customer_2" if that is taken.
        for (int n = 2; taken(name); ++n)
            name = fitted(base, QStringLiteral("_%1").arg(n));
    }
    m_used.insert(key(name));
    if (why)
        *why = reasons.join(QStringLiteral(", "));
    return name;
}

QString NameSpace::fitted(QString base, const QString &suffix) const
{
    if (m_rules.maxBytes <= 0)
        return base + suffix;
    const qsizetype room = m_rules.maxBytes - suffix.toUtf8().size();
    // Size is measured in UTF-8 but cut in UTF-16 units, so a surrogate pair must go whole.
    while (!base.isEmpty() && base.toUtf8().size() > room)
        base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
    return base + suffix;
}

} // namespace orv::conversion
