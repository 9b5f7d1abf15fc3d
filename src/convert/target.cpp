/*
 * Holds what targets share whatever their database: the text forms of exact numbers and dates, the
 * choice of the columns that get values, and SQL that may fail without spoiling the transaction.
 * Index creation rests on that last part, trying a definition inside a savepoint and falling back
 * to a weaker one. The savepoints go through the target's own execute(), so a transaction has to
 * be open by then.
 */
#include "target.h"

#include <QDateTime>

namespace orv::conversion {

// Keeps the plan's order. The pointers lead into columns, so they end with the plan or when the
// vector changes.
std::vector<const TargetColumn *> TablePlan::storedColumns() const
{
    std::vector<const TargetColumn *> out;
    for (const TargetColumn &c : columns)
        if (c.generatedSql.isEmpty())
            out.push_back(&c);
    return out;
}

QString exactText(const Variant &v)
{
    if (v.type() != Variant::Currency)
        return v.toText();
    // Ten-thousandths, written without a locale and without trailing zeros.
    const qint64 scaled = v.currencyScaledValue();
    const bool negative = scaled < 0;
    // Negated as an unsigned number, because the lowest qint64 has no positive counterpart. For
    // -182500 the magnitude gives 18 and "2500", which is cut to "25": "-18.25".
    const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    QString text = QString::number(magnitude / 10000);
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QChar(u'0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return negative ? u'-' + text : text;
}

QString isoDateText(const QDateTime &dt)
{
    // Written digit by digit: a conversion writes one for every date it copies.
    int year, month, day;
    dt.date().getDate(&year, &month, &day);
    const QTime t = dt.time();
    // The longest form: 19 characters to the seconds, then a point and 3 digits. The year must fit
    // 4 digits.
    QChar text[23];
    int n = 0;
    auto digits = [&](int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[n + i] = QChar(u'0' + value % 10);
        n += width;
    };
    digits(year, 4);
    text[n++] = u'-';
    digits(month, 2);
    text[n++] = u'-';
    digits(day, 2);
    text[n++] = u' ';
    digits(t.hour(), 2);
    text[n++] = u':';
    digits(t.minute(), 2);
    text[n++] = u':';
    digits(t.second(), 2);
    if (t.msec()) {
        text[n++] = u'.';
        digits(t.msec(), 3);
    }
    return QString(text, n);
}

// Going back keeps the savepoint, so it is released after a failure too. A failure to go back or
// release is returned in place of the statement's own.
Status Target::attempt(const QString &sql)
{
    if (Status s = mark(QStringLiteral("attempt")); !s)
        return s;
    const Status done = execute(sql);
    if (!done) {
        if (Status back = backToMark(QStringLiteral("attempt")); !back)
            return back;
    }
    if (Status s = dropMark(QStringLiteral("attempt")); !s)
        return s;
    return done;
}

Status Target::createIndex(const IndexPlan &x, std::vector<TargetNote> &notes)
{
    const auto sql = [&](bool unique) {
        QStringList cols;
        for (const KeyPart &k : x.columns)
            cols << quote(k.column) + (k.descending ? QStringLiteral(" DESC") : QString());
        QString text = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quote(x.name), quote(x.table),
                                cols.join(QStringLiteral(", ")));
        if (!x.where.isEmpty())
            text += QStringLiteral(" WHERE ") + x.where;
        return text;
    };
    // Any failure of the unique form leads to the second try, whose result is the one returned.
    Status made = attempt(sql(x.unique));
    if (made || !x.unique)
        return made;
    notes.push_back({x.table, QStringLiteral("index '%1' is not unique in the rows (%2): made as an ordinary index")
                                  .arg(x.name, made.error().description)});
    return attempt(sql(false));
}

} // namespace orv::conversion
