// The PostgreSQL target: a schema, filled in one transaction on one session
// whose search path is that schema, so every name the conversion writes is
// the schema's. Tables are made bare and filled by COPY; then the keys,
// NOT NULL, rules, indexes and foreign keys are added one statement at a
// time, each behind a savepoint: what the rows do not meet is noted and the
// rest goes on (a rule or reference the rows break is kept NOT VALID, so it
// holds for rows written from then on).

#include "convertdialect.h"
#include "target.h"

#include "mdbformat.h"

#include "pgconninfo.h"
#include "pgsession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QtEndian>

#include <charconv>
#include <cstring>
#include <limits>

namespace orv::conversion {

// Writes a converted database into one PostgreSQL schema. postgresTarget() opens the session and
// hands out a PostgresTarget, whose begin() must come first: it opens the transaction and sets the
// search path that the unqualified names in later statements rely on. A table goes through
// createTable(), load() and completeTable() in that order, and foreign keys wait until the tables
// they refer to have their keys. load() passes rows through a CopyWriter, which uses
// postgresNumeric() and postgresTimestamp() for the binary form. Only commit() keeps the work;
// before it, abandon(), which the destructor also runs, rolls everything back.
std::optional<QByteArray> postgresNumeric(const QString &decimal)
{
    // Reads one optional sign, then digits with at most one point. "5", ".5" and "5." are
    // accepted; an empty text, a lone "-", "1e5" and "1,5" give nullopt.
    qsizetype at = 0;
    bool negative = false;
    if (at < decimal.size() && (decimal[at] == u'-' || decimal[at] == u'+'))
        negative = decimal[at++] == u'-';
    QByteArray whole, fraction;
    bool point = false;
    for (; at < decimal.size(); ++at) {
        const QChar c = decimal[at];
        if (c >= u'0' && c <= u'9')
            (point ? fraction : whole) += char(c.unicode());
        else if (c == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Groups of four digits on either side of the point, the first group's
    // power of 10000 (its weight), the sign, and the decimals written.
    const int scale = int(fraction.size());
    // Zeros go before the whole part and after the fraction, so the padding does not change the
    // value and the point falls between two groups. For -12345.678 the parts become 00012345 and
    // 6780, which gives the groups 1, 2345 and 6780. The outer % 4 keeps a part whose length is
    // already a multiple of four from getting four more zeros. The scale was taken before this, so
    // it stays 3.
    whole.prepend(QByteArray((4 - whole.size() % 4) % 4, '0'));
    fraction.append(QByteArray((4 - fraction.size() % 4) % 4, '0'));
    const QByteArray digits = whole + fraction;
    std::vector<quint16> groups;
    groups.reserve(size_t(digits.size() / 4));
    for (qsizetype g = 0; g < digits.size(); g += 4)
        groups.push_back(quint16((digits[g] - '0') * 1000 + (digits[g + 1] - '0') * 100 + (digits[g + 2] - '0') * 10
                                 + (digits[g + 3] - '0')));
    // Two whole groups give weight 1, as the first one counts 10000s. With no whole digits the
    // weight starts at -1, the place of the first group after the point.
    int weight = int(whole.size() / 4) - 1;
    size_t first = 0;
    // Each leading zero group dropped moves the first group one power down: 0.0001 has the groups
    // 0 and 1, and is left with the single group 1 at weight -1.
    while (first < groups.size() && groups[first] == 0) {
        ++first;
        --weight;
    }
    size_t last = groups.size();
    // Trailing zero groups can go without touching the weight, because the reader takes absent
    // groups as zero: 20000 is the group 2 at weight 1.
    while (last > first && groups[last - 1] == 0)
        --last;
    // Zero has no groups left. Weight and sign are set back so that -0.00 and 0.00 give the same
    // bytes, with only the scale of 2 telling them from a plain 0.
    if (first == last) {
        weight = 0;
        negative = false;
    }
    // Four 16-bit fields in network byte order come before the groups: group count, weight, sign,
    // scale. For -12345.678 they are 3, 1, 0x4000 and 3, and with its three groups the value takes
    // 14 bytes.
    QByteArray out;
    auto put = [&out](quint16 v) {
        const quint16 big = qToBigEndian(v);
        out.append(reinterpret_cast<const char *>(&big), sizeof big);
    };
    put(quint16(last - first));
    put(quint16(qint16(weight)));
    put(negative ? 0x4000 : 0x0000);
    put(quint16(scale));
    for (size_t g = first; g < last; ++g)
        put(groups[g]);
    return out;
}

// Microseconds since midnight of 2000-01-01, taken from the date and clock time as they stand,
// with no time zone applied. 2000-01-02 00:00:01 gives 86401000000. Earlier days count negative
// while the time of day is still added forward, so 1999-12-31 12:00 gives -43200000000.
qint64 postgresTimestamp(const QDateTime &dt)
{
    const qint64 days = dt.date().toJulianDay() - 2451545; // 2000-01-01
    return days * 86400000000LL + qint64(dt.time().msecsSinceStartOfDay()) * 1000;
}

namespace {

using pg::quoteIdentifier;

// A literal for COMMENT, whatever standard_conforming_strings says.
QString commentLiteral(const QString &text)
{
    // The E prefix makes a backslash an escape under either setting, which is why backslashes are
    // doubled as well as quotes: it's C:\x becomes E'it''s C:\\x'. Zero characters are dropped
    // because PostgreSQL text cannot hold them.
    QString t = text;
    t.remove(QChar(u'\0'));
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("E'%1'").arg(t);
}

// Keeps the type of the value, as to_chars writes the fewest digits that read back to the same
// number of that type: the float 0.1 gives 0.1, whereas widened to double it would give
// 0.10000000149011612. NaN and the infinities are written in the spelling PostgreSQL reads.
template<class F>
void appendShortest(QByteArray &out, F value)
{
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr - buffer);
}

// Rows in COPY's binary form where every column's type has one here (each
// value as the server holds it: nothing for it to parse, half its work on a
// big table), else in the text form: tab between values, \N for Null,
// backslash escapes.
class CopyWriter {
public:
    // The form is settled here once for the whole table: a single column without a binary form
    // sends all of them as text. The column pointers are kept, not the columns, so the plan they
    // come from must outlive the writer. The other vectors are sized from m_columns, which works
    // because it is declared, and so initialised, first.
    explicit CopyWriter(std::vector<const TargetColumn *> columns)
        : m_columns(std::move(columns)), m_binary(m_columns.size(), Binary::None), m_dateLosses(m_columns.size(), 0),
          m_nulLosses(m_columns.size(), 0)
    {
        m_isBinary = true;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            m_binary[i] = binaryForm(*m_columns[i]);
            m_isBinary = m_isBinary && m_binary[i] != Binary::None;
        }
    }

    // The options of the COPY statement.
    QString format() const { return m_isBinary ? QStringLiteral(" WITH (FORMAT binary)") : QString(); }
    // What comes before the first row and after the last.
    void begin(QByteArray &out) const
    {
        // The length is given because the signature ends in a zero byte, which an append of a C
        // string would leave out. The two integers after it bring the header to 19 bytes. The text
        // form has no header.
        if (m_isBinary) {
            out.append("PGCOPY\n\377\r\n\0", 11);
            appendInt<qint32>(out, 0); // flags
            appendInt<qint32>(out, 0); // header extension
        }
    }
    void end(QByteArray &out) const
    {
        // A row starts with its field count, so a count of -1 can mark the end. Rows in text form
        // need no trailer.
        if (m_isBinary)
            appendInt<qint16>(out, -1);
    }

    // The row must hold one value for each column, in the order given to the constructor. An error
    // can come only from the binary form, and then part of the row is already in out, so the copy
    // has to be given up rather than continued with the next row.
    Status append(QByteArray &out, const std::vector<Variant> &row)
    {
        if (m_isBinary)
            return appendBinary(out, row);
        appendText(out, row);
        return {};
    }

    // One entry for each column that lost something, counted in values. The counts grow during
    // append(), so this is to be asked after the last row.
    std::vector<ValueLoss> losses() const
    {
        std::vector<ValueLoss> out;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (m_dateLosses[i])
                out.push_back({m_columns[i]->name, m_dateLosses[i],
                               QStringLiteral("numbers outside the dates of the years 100 to 9999, kept as Null")});
            if (m_nulLosses[i])
                out.push_back({m_columns[i]->name, m_nulLosses[i],
                               QStringLiteral("texts with a zero character, which PostgreSQL text cannot hold: the "
                                              "zero characters are left out")});
        }
        return out;
    }

private:
    enum class Binary { None, Bool, Int2, Int4, Int8, Float4, Float8, Numeric, Timestamp, Bytes, Text, Uuid };

    // Kind and declared type must both fit, because the server reads the bytes by the column's
    // type and checks only what it receives. An Integer kind in a numeric column, for instance,
    // has no form here and goes as text. The spellings compared are those typeFor() writes;
    // changing one there without changing it here would quietly move tables to the slower text
    // form.
    static Binary binaryForm(const TargetColumn &c)
    {
        const QString &t = c.type;
        switch (c.kind) {
        case ValueKind::Boolean: return t == u"boolean" ? Binary::Bool : Binary::None;
        case ValueKind::Integer:
            return t == u"smallint" ? Binary::Int2 : t == u"integer" ? Binary::Int4 : t == u"bigint" ? Binary::Int8 : Binary::None;
        case ValueKind::Single: return t == u"real" ? Binary::Float4 : Binary::None;
        case ValueKind::Real: return t == u"double precision" ? Binary::Float8 : Binary::None;
        case ValueKind::Exact: return t == u"numeric" || t.startsWith(u"numeric(") ? Binary::Numeric : Binary::None;
        case ValueKind::Date: return t == u"timestamp" ? Binary::Timestamp : Binary::None;
        case ValueKind::Blob: return t == u"bytea" ? Binary::Bytes : Binary::None;
        case ValueKind::Text: return t == u"text" || t.startsWith(u"varchar(") ? Binary::Text : Binary::None;
        case ValueKind::Guid: return t == u"uuid" ? Binary::Uuid : Binary::None;
        }
        return Binary::None;
    }

    // The width on the wire is that of T, so callers name T outright: a length is a qint32 and a
    // field count a qint16, whatever type the argument had.
    template<class T>
    static void appendInt(QByteArray &out, T value)
    {
        const T big = qToBigEndian(value);
        out.append(reinterpret_cast<const char *>(&big), sizeof big);
    }

    // All three texts go into one arg() call, so a percent sign in the value or the name is left
    // as it is.
    Status outOfRange(size_t column, const QString &what) const
    {
        return makeError(ErrorNumber::InvalidProcedureCall,
                         QStringLiteral("the value %1 does not fit column '%2' (%3)").arg(what, m_columns[column]->name, m_columns[column]->type));
    }

    // Writes the field count, then for each column a 32-bit byte length followed by that many
    // bytes. A wrong length would make the server read the following fields from the wrong place,
    // so each case writes a length that matches exactly what it appends.
    Status appendBinary(QByteArray &out, const std::vector<Variant> &row)
    {
        appendInt<qint16>(out, qint16(m_columns.size()));
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const Variant &v = row[i];
            // Length -1 with no bytes after it is Null. A length of 0 is a value that is empty,
            // which is something else.
            if (v.isNull() || v.isEmpty()) {
                appendInt<qint32>(out, -1);
                continue;
            }
            switch (m_binary[i]) {
            case Binary::None: break; // a table with such a column goes as text
            case Binary::Bool:
                appendInt<qint32>(out, 1);
                out += char(v.toBool().valueOr(false) ? 1 : 0);
                break;
            case Binary::Int2:
            case Binary::Int4:
            case Binary::Int8: {
                const qint64 n = v.toInt64().valueOr(0);
                // The range is checked before the cast, which would otherwise wrap: 40000 in a
                // smallint column would arrive as -25536. Here it ends the load with an error that
                // names the column.
                if (m_binary[i] == Binary::Int2) {
                    if (n < -32768 || n > 32767)
                        return outOfRange(i, QString::number(n));
                    appendInt<qint32>(out, 2);
                    appendInt<qint16>(out, qint16(n));
                } else if (m_binary[i] == Binary::Int4) {
                    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                        return outOfRange(i, QString::number(n));
                    appendInt<qint32>(out, 4);
                    appendInt<qint32>(out, qint32(n));
                } else {
                    appendInt<qint32>(out, 8);
                    appendInt<qint64>(out, n);
                }
                break;
            }
            case Binary::Float4: {
                const float f = float(v.toDouble().valueOr(0));
                // The bits are copied into an integer of the same size so that appendInt() can
                // order the bytes: 1.0 is 0x3F800000 and goes out as 3F 80 00 00.
                quint32 bits;
                std::memcpy(&bits, &f, sizeof bits);
                appendInt<qint32>(out, 4);
                appendInt<quint32>(out, bits);
                break;
            }
            case Binary::Float8: {
                const double d = v.toDouble().valueOr(0);
                quint64 bits;
                std::memcpy(&bits, &d, sizeof bits);
                appendInt<qint32>(out, 8);
                appendInt<quint64>(out, bits);
                break;
            }
            case Binary::Numeric: {
                const QString text = exactText(v);
                const std::optional<QByteArray> n = postgresNumeric(text);
                // A text that is not a plain decimal stops the load; it is not turned into zero or
                // Null.
                if (!n)
                    return outOfRange(i, text);
                appendInt<qint32>(out, qint32(n->size()));
                out += *n;
                break;
            }
            case Binary::Timestamp: {
                // A value in a date column that is not of the Date type is counted for losses()
                // and sent as Null. This is decided before the length is written, as Null has a
                // length of its own.
                if (v.type() != Variant::Date) {
                    ++m_dateLosses[i];
                    appendInt<qint32>(out, -1);
                    break;
                }
                appendInt<qint32>(out, 8);
                appendInt<qint64>(out, postgresTimestamp(v.dateValue()));
                break;
            }
            case Binary::Bytes: {
                const QByteArray bytes = v.binaryValue();
                appendInt<qint32>(out, qint32(bytes.size()));
                out += bytes;
                break;
            }
            case Binary::Text: {
                // Zero characters are taken out before the length is written, as the length counts
                // the UTF-8 bytes really sent: "é" counts 2. The search text is built with an
                // explicit size because a C string of one zero byte is empty. A value counts as
                // one loss however many zeros it had.
                QByteArray utf8 = v.toText().toUtf8();
                if (utf8.contains('\0')) {
                    utf8.replace(QByteArray(1, '\0'), QByteArray());
                    ++m_nulLosses[i];
                }
                appendInt<qint32>(out, qint32(utf8.size()));
                out += utf8;
                break;
            }
            case Binary::Uuid: {
                // The binary form wants the 16 bytes themselves, in the order the digits are
                // written, so braces and hyphens go first. A text that does not then have 32
                // characters is refused.
                const QByteArray hex = v.toText().remove(u'{').remove(u'}').remove(u'-').toLatin1();
                const QByteArray bytes = QByteArray::fromHex(hex);
                if (hex.size() != 32 || bytes.size() != 16)
                    return outOfRange(i, v.toText());
                appendInt<qint32>(out, 16);
                out += bytes;
                break;
            }
            }
        }
        return {};
    }

    // Writes the same values as appendBinary() for the server to parse. Ranges are not checked
    // here: a number too big for its column is sent and left to the server to refuse.
    void appendText(QByteArray &out, const std::vector<Variant> &row)
    {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (i)
                out += '\t';
            const Variant &v = row[i];
            // An unescaped \N is Null. A text that consists of those two characters goes through
            // appendEscaped() and comes out as \\N, so the two cannot be confused.
            if (v.isNull() || v.isEmpty()) {
                out += "\\N";
                continue;
            }
            switch (m_columns[i]->kind) {
            case ValueKind::Integer:
                out += QByteArray::number(v.toInt64().valueOr(0));
                break;
            case ValueKind::Boolean:
                out += v.toBool().valueOr(false) ? 't' : 'f';
                break;
            case ValueKind::Real:
                appendShortest(out, v.toDouble().valueOr(0));
                break;
            case ValueKind::Single:
                appendShortest(out, float(v.toDouble().valueOr(0)));
                break;
            case ValueKind::Blob:
                // The C++ literal stands for two backslashes and an x. COPY's unescaping turns the
                // pair into one, and bytea then sees \x, its mark for hex digits.
                out += "\\\\x";
                out += v.binaryValue().toHex();
                break;
            case ValueKind::Date:
                // Counted and sent as Null just as in the binary form, so the report does not
                // depend on which form the table took.
                if (v.type() != Variant::Date) {
                    ++m_dateLosses[i];
                    out += "\\N";
                    break;
                }
                out += isoDateText(v.dateValue()).toLatin1();
                break;
            case ValueKind::Exact:
                out += exactText(v).toLatin1();
                break;
            case ValueKind::Guid: {
                QString g = v.toText();
                if (g.startsWith(u'{') && g.endsWith(u'}'))
                    g = g.mid(1, g.size() - 2);
                out += g.toLatin1();
                break;
            }
            case ValueKind::Text:
                appendEscaped(out, i, v.toText());
                break;
            }
        }
        out += '\n';
    }

    void appendEscaped(QByteArray &out, size_t column, const QString &text)
    {
        // Working on single bytes is sound because every byte of a multi-byte UTF-8 character is
        // 0x80 or above and cannot match a case below. Without the escapes, a tab in a text would
        // start a new column and a line feed a new row.
        const QByteArray utf8 = text.toUtf8();
        bool hadNul = false;
        for (const char c : utf8) {
            switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': hadNul = true; break;
            default: out += c;
            }
        }
        if (hadNul)
            ++m_nulLosses[column];
    }

    std::vector<const TargetColumn *> m_columns;
    std::vector<Binary> m_binary;
    bool m_isBinary = false;
    std::vector<qint64> m_dateLosses;
    std::vector<qint64> m_nulLosses;
};

// Owns the session and with it the open transaction. Statements that must succeed go through
// execute(), whose error is returned to the caller; those the rows may refuse go through
// attempt(), and their failure mostly becomes a note.
class PostgresTarget final : public Target {
public:
    PostgresTarget(std::unique_ptr<pg::Session> session, QString schema)
        : m_session(std::move(session)), m_schema(std::move(schema))
    {
    }
    ~PostgresTarget() override { abandon(); }

    QString product() const override { return QStringLiteral("PostgreSQL"); }
    const mdb::SqlDialect &dialect() const override { return postgresDialect(); }
    // PostgreSQL cuts longer identifiers to 63 bytes, counted in the server's encoding and not in
    // characters, so two long names could otherwise fall together.
    int maxNameBytes() const override { return 63; }
    // Names are written quoted, and a quoted name keeps its case: "Orders" and "orders" are two
    // tables. Quoting also makes reserved words usable, hence the plain false below.
    bool namesIgnoreCase() const override { return false; }
    bool reservedName(const QString &) const override { return false; }

    // Gives the declared type, the kind that tells CopyWriter how to read a value, and the type
    // the SQL translation reckons with. Each pair of type and kind given here has a binary form in
    // binaryForm(). A Jet type without a counterpart gives nullopt.
    std::optional<Type> typeFor(int jetType, int size, int precision, int scale) const override
    {
        using namespace mdb::JetType;
        using mdb::SqlType;
        switch (jetType) {
        case Boolean: return Type{QStringLiteral("boolean"), ValueKind::Boolean, SqlType::Boolean};
        // PostgreSQL has no one-byte integer, so the next wider one is used.
        case Byte: return Type{QStringLiteral("smallint"), ValueKind::Integer, SqlType::Number};
        case Integer: return Type{QStringLiteral("smallint"), ValueKind::Integer, SqlType::Number};
        case Long: return Type{QStringLiteral("integer"), ValueKind::Integer, SqlType::Number};
        case BigInt: return Type{QStringLiteral("bigint"), ValueKind::Integer, SqlType::Number};
        case Money: return Type{QStringLiteral("numeric(19,4)"), ValueKind::Exact, SqlType::Number};
        case Numeric:
            // Without a precision the column is a bare numeric, which sets no limit on digits or
            // decimals; with 10 and 2 it is numeric(10,2).
            return Type{precision > 0 ? QStringLiteral("numeric(%1,%2)").arg(precision).arg(scale) : QStringLiteral("numeric"),
                        ValueKind::Exact, SqlType::Number};
        case Float: return Type{QStringLiteral("real"), ValueKind::Single, SqlType::Number};
        case Double: return Type{QStringLiteral("double precision"), ValueKind::Real, SqlType::Number};
        case DateTime: return Type{QStringLiteral("timestamp"), ValueKind::Date, SqlType::Date};
        case Binary: case Ole: return Type{QStringLiteral("bytea"), ValueKind::Blob, SqlType::Binary};
        case Text:
            return Type{size > 0 ? QStringLiteral("varchar(%1)").arg(size) : QStringLiteral("text"), ValueKind::Text,
                        SqlType::Text};
        case Memo: return Type{QStringLiteral("text"), ValueKind::Text, SqlType::Text};
        case Guid: return Type{QStringLiteral("uuid"), ValueKind::Guid, SqlType::Unknown};
        default: return std::nullopt;
        }
    }
    QString textType() const override { return QStringLiteral("text"); }

    // Leaves an open transaction whose search path is the schema, created if it was absent.
    // Creating and dropping happen inside that transaction too, so a conversion that is later
    // abandoned leaves the old contents in place.
    Status begin(bool replace) override
    {
        if (Status s = execute(QStringLiteral("BEGIN")); !s)
            return s;
        // Text literals mean what they say; every name is the schema's.
        if (Status s = execute(QStringLiteral("SET LOCAL standard_conforming_strings = on")); !s)
            return s;
        // The catalog holds the bare name, so the schema is compared as a parameter without
        // quoting, while the statements below that name it as an identifier need it quoted.
        auto exists = m_session->value(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_namespace WHERE nspname = $1"),
                                       {m_schema}, context());
        if (!exists)
            return exists.error();
        if (exists->value_or(QStringLiteral("0")) == u"0") {
            if (Status s = execute(QStringLiteral("CREATE SCHEMA ") + quoteIdentifier(m_schema)); !s)
                return s;
        }
        // set_config() is used because SET takes no parameters. The value is itself parsed as a
        // list of identifiers, so it needs the quotes: without them a schema called a,b would be
        // read as two. The final true limits the setting to this transaction.
        if (Status s = m_session->execute(QStringLiteral("SELECT pg_catalog.set_config('search_path', $1, true)"),
                                          {quoteIdentifier(m_schema)}, context());
            !s)
            return s;
        // Looks for ordinary and partitioned tables, views, materialized views and foreign tables.
        // Partitions are left out because they go with their parent when that is dropped.
        auto objects = m_session->query(
            QStringLiteral("SELECT c.relname, c.relkind FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
                           "n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
                           "AND NOT c.relispartition ORDER BY c.relname"),
            {m_schema}, context());
        if (!objects)
            return objects.error();
        // Kept apart by kind because a DROP statement names one kind. Views go before the tables
        // they read. Naming all objects of a kind in one statement lets tables that refer to each
        // other, or views built on views, go together without CASCADE.
        QStringList tables, views, matviews, foreign;
        for (int r = 0; r < objects->count(); ++r) {
            const QString name = quoteIdentifier(objects->text(r, 0));
            const QString kind = objects->text(r, 1);
            (kind == u"v" ? views : kind == u"m" ? matviews : kind == u"f" ? foreign : tables) << name;
        }
        const qsizetype held = tables.size() + views.size() + matviews.size() + foreign.size();
        // An existing schema that holds none of these is used as it is, whether or not replacement
        // was asked for.
        if (held == 0)
            return {};
        if (!replace)
            return makeError(ErrorNumber::ObjectExists,
                             QCoreApplication::translate("orv::Convert", "The schema '%1' already holds %2 table(s) and view(s); it is replaced only "
                                            "when asked to.").arg(m_schema).arg(held));
        // Never cascading: what others made on these objects stops the replacement.
        for (const auto &[list, what] : {std::pair{views, "VIEW"}, std::pair{matviews, "MATERIALIZED VIEW"},
                                        std::pair{foreign, "FOREIGN TABLE"}, std::pair{tables, "TABLE"}})
            if (!list.isEmpty())
                if (Status s = execute(QStringLiteral("DROP %1 %2").arg(QLatin1String(what), list.join(QStringLiteral(", "))));
                    !s)
                    return s;
        return {};
    }

    // Builds one clause for each column, such as "ID" integer GENERATED BY DEFAULT AS IDENTITY. BY
    // DEFAULT lets later inserts bring a number of their own. Such numbers do not move the
    // counter, which is why continueCounter() has to set it after the load.
    Status createTable(const TablePlan &t) override
    {
        QStringList parts;
        for (const TargetColumn &c : t.columns) {
            QString d = quoteIdentifier(c.name) + u' ' + c.type;
            if (c.identity)
                d += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
            if (!c.defaultSql.isEmpty())
                d += QStringLiteral(" DEFAULT (%1)").arg(c.defaultSql);
            // The server computes this column itself and COPY may not name it, so load() takes its
            // list from storedColumns() and not from t.columns.
            if (!c.generatedSql.isEmpty())
                d += QStringLiteral(" GENERATED ALWAYS AS (%1) STORED").arg(c.generatedSql);
            parts << d;
        }
        return execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(t.name), parts.join(QStringLiteral(", "))));
    }

    // Streams the rows without holding the table in memory: copyIn() asks for one message after
    // another and the callback fills each from the row source. The names in the statement, the
    // writer's columns and the slots of row all follow the one list, and must stay in that order.
    // Losses are returned only when the whole copy went through.
    Result<std::vector<ValueLoss>> load(const TablePlan &t, const RowSource &next) override
    {
        const std::vector<const TargetColumn *> columns = t.storedColumns();
        QStringList names;
        for (const TargetColumn *c : columns)
            names << quoteIdentifier(c->name);
        CopyWriter writer(columns);
        // One buffer serves all rows, so next() has to set every slot each time, or a value of the
        // row before would be written again.
        std::vector<Variant> row(columns.size());
        bool first = true;
        const Status copied = m_session->copyIn(
            QStringLiteral("COPY %1 (%2) FROM STDIN%3").arg(quoteIdentifier(t.name), names.join(QStringLiteral(", ")), writer.format()),
            [&](QByteArray &chunk) -> Result<bool> {
                // The header goes out once, ahead of the first row. An empty table still sends
                // header and trailer, which the binary form requires.
                if (first) {
                    writer.begin(chunk);
                    first = false;
                }
                // About 16 KiB a message: the server reads one while the
                // next is made. Much bigger ones leave the socket full and
                // the two take turns instead (a third slower on big_v2000).
                while (chunk.size() < 16 * 1024) {
                    auto more = next(row);
                    if (!more)
                        return more.error();
                    // The chunk may still hold rows when the source ends, and the trailer joins
                    // them; false tells copyIn() that this message is the last.
                    if (!*more) {
                        writer.end(chunk);
                        return false;
                    }
                    // Rows are appended whole, so a message can pass the 16 KiB by as much as its
                    // last row.
                    if (Status s = writer.append(chunk, row); !s)
                        return s.error();
                }
                return true;
            },
            QStringLiteral("Cannot copy the rows of table '%1'").arg(t.name));
        if (!copied)
            return copied.error();
        return writer.losses();
    }

    // Runs after load(), so the constraints are tested against the real rows. What cannot be kept
    // goes into notes, and the Status returned is an error only where a statement outside
    // attempt() fails.
    Status completeTable(const TablePlan &t, std::vector<TargetNote> &notes) override
    {
        const QString table = quoteIdentifier(t.name);
        // A rule without a name gets one from the server. For that reason the comment step below
        // passes it over: there is no name to attach the comment to.
        auto checkClause = [](const CheckConstraint &k) {
            return QStringLiteral("ADD %1CHECK (%2)")
                .arg(k.name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + quoteIdentifier(k.name) + u' ', k.sql);
        };
        auto comment = [&](const CheckConstraint &k) -> Status {
            if (k.comment.isEmpty() || k.name.isEmpty())
                return {};
            return execute(QStringLiteral("COMMENT ON CONSTRAINT %1 ON %2 IS %3")
                               .arg(quoteIdentifier(k.name), table, commentLiteral(k.comment)));
        };
        QString primaryKey;
        bool descending = false;
        // The order of the parts is the key's column order. Whether one of them was descending is
        // only remembered here, and noted once the key is really made.
        if (!t.primaryKey.empty()) {
            QStringList keys;
            for (const KeyPart &k : t.primaryKey) {
                keys << quoteIdentifier(k.column);
                descending = descending || k.descending;
            }
            primaryKey = QStringLiteral("ADD PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
        }
        QStringList required;
        for (const TargetColumn &c : t.columns)
            if (c.notNull)
                required << QStringLiteral("ALTER COLUMN %1 SET NOT NULL").arg(quoteIdentifier(c.name));
        const QString descendingNote = QStringLiteral("its primary key's descending order is not kept: PostgreSQL's "
                                                      "keys have no direction");

        // Everything in one statement, which reads the rows once; where the
        // rows break something, one by one, to keep the rest and say which.
        QStringList all;
        if (!primaryKey.isEmpty())
            all << primaryKey;
        all << required;
        for (const CheckConstraint &k : t.checks)
            all << checkClause(k);
        // With a single clause the joint statement would be the same as the single step further
        // down, so it is tried there only. A key, two required columns and one rule make four
        // clauses and one pass over the rows; if one of them fails, none of the four is kept and
        // the steps below start from the bare table.
        if (all.size() > 1 && attempt(QStringLiteral("ALTER TABLE %1 %2").arg(table, all.join(QStringLiteral(", "))))) {
            if (descending)
                notes.push_back({t.name, descendingNote});
            for (const CheckConstraint &k : t.checks)
                if (Status s = comment(k); !s)
                    return s;
            return describe(t);
        }

        // The key's failure is noted with the server's reason and the remaining steps still run.
        if (!primaryKey.isEmpty()) {
            if (Status s = attempt(QStringLiteral("ALTER TABLE %1 %2").arg(table, primaryKey)); !s)
                notes.push_back({t.name, QStringLiteral("its primary key is not kept: %1").arg(s.error().description)});
            else if (descending)
                notes.push_back({t.name, descendingNote});
        }
        // All at once, and one by one where that failed, to say which.
        if (!required.isEmpty() && !attempt(QStringLiteral("ALTER TABLE %1 %2").arg(table, required.join(QStringLiteral(", "))))) {
            for (const TargetColumn &c : t.columns) {
                if (!c.notNull)
                    continue;
                if (Status s = attempt(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL").arg(table, quoteIdentifier(c.name)));
                    !s)
                    notes.push_back({t.name + u'.' + c.name,
                                     QStringLiteral("Required is not kept: rows hold Null in it (%1)").arg(s.error().description)});
            }
        }
        // Each rule has up to two tries: in full, then NOT VALID, which skips the test of the rows
        // already there.
        for (const CheckConstraint &k : t.checks) {
            const QString add = QStringLiteral("ALTER TABLE %1 %2").arg(table, checkClause(k));
            // A rule that belongs to a column is noted under table.column, one for the whole row
            // under the table.
            const QString where = k.column.isEmpty() ? t.name : t.name + u'.' + k.column;
            if (attempt(add)) {
                if (Status s = comment(k); !s)
                    return s;
                continue;
            }
            // A failure here cannot come from the rows, which were not tested, so the rule itself
            // was refused and is left out.
            if (Status s = attempt(add + QStringLiteral(" NOT VALID")); !s) {
                notes.push_back({where, QStringLiteral("%1 is not kept: %2").arg(k.origin, s.error().description)});
                continue;
            }
            if (Status s = comment(k); !s)
                return s;
            // Counts as CHECK does: where the rule comes out as Null, NOT of it is Null too and
            // the row is not counted. For the rule x > 0 and the rows -1, Null and 5 the count is
            // 1.
            auto broken = count(QStringLiteral("SELECT count(*) FROM %1 WHERE NOT (%2)").arg(table, k.sql));
            notes.push_back({where, QStringLiteral("%1 row(s) break %2 (Access kept them); the rule is kept NOT VALID "
                                                   "and holds for rows written from now on")
                                        .arg(broken.valueOr(-1))
                                        .arg(k.origin)});
        }
        return describe(t);
    }

    // The table's and its columns' Descriptions.
    Status describe(const TablePlan &t)
    {
        const QString table = quoteIdentifier(t.name);
        if (!t.comment.isEmpty())
            if (Status s = execute(QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(table, commentLiteral(t.comment))); !s)
                return s;
        for (const TargetColumn &c : t.columns)
            if (!c.comment.isEmpty())
                if (Status s = execute(QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3")
                                           .arg(table, quoteIdentifier(c.name), commentLiteral(c.comment)));
                    !s)
                    return s;
        return {};
    }

    // Needs all the tables with their keys in place, as PostgreSQL accepts a reference only to
    // columns under a primary key or unique constraint. Failures are written to notes and the next
    // key is tried, so the Status returned is a success.
    Status addForeignKeys(const std::vector<TablePlan> &tables, std::vector<TargetNote> &notes) override
    {
        for (const TablePlan &t : tables) {
            for (const ForeignKey &f : t.foreignKeys) {
                QStringList cols, refs;
                for (const QString &c : f.columns)
                    cols << quoteIdentifier(c);
                for (const QString &c : f.referencedColumns)
                    refs << quoteIdentifier(c);
                QString add = QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
                                  .arg(quoteIdentifier(f.table), quoteIdentifier(f.name), cols.join(QStringLiteral(", ")),
                                       quoteIdentifier(f.referencedTable), refs.join(QStringLiteral(", ")));
                // The action is appended as SQL text, so the plan must hold a form PostgreSQL
                // knows, such as CASCADE. An empty one leaves the server's default, NO ACTION.
                if (!f.onDelete.isEmpty())
                    add += QStringLiteral(" ON DELETE ") + f.onDelete;
                if (!f.onUpdate.isEmpty())
                    add += QStringLiteral(" ON UPDATE ") + f.onUpdate;
                // Kept past the second try because its error says which rows stood in the way, and
                // the NOT VALID note quotes it. If the second try fails as well, the note gives
                // that later reason instead.
                Status made = attempt(add);
                if (made)
                    continue;
                if (Status s = attempt(add + QStringLiteral(" NOT VALID")); !s) {
                    notes.push_back({f.table, QStringLiteral("the foreign key is not made: %1").arg(s.error().description), f.name});
                    continue;
                }
                notes.push_back({f.table, QStringLiteral("the foreign key is kept NOT VALID: %1 (Access kept such rows); "
                                                         "it holds for rows written from now on").arg(made.error().description),
                                 f.name});
            }
        }
        return {};
    }

    // Starts after the greater of the source's last number and the highest one in the table, so
    // numbers given out and since deleted do not come back: last 12 and highest 9 give 13, last 5
    // and highest 9 give 10. An empty table counts as 0. The column must have been made as an
    // identity, since RESTART applies to nothing else.
    Status continueCounter(const TablePlan &t, const TargetColumn &c, qint64 last) override
    {
        auto highest = count(QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(quoteIdentifier(c.name), quoteIdentifier(t.name)));
        if (!highest)
            return highest.error();
        return execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 RESTART WITH %3")
                           .arg(quoteIdentifier(t.name), quoteIdentifier(c.name))
                           .arg(std::max(last, *highest) + 1));
    }

    // A view the server refuses is returned as an error from attempt(), so the caller can record
    // it and go on with the transaction.
    Status createView(const QString &name, const QString &select, const QString &comment) override
    {
        if (Status s = attempt(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoteIdentifier(name), select)); !s)
            return s;
        if (!comment.isEmpty())
            return execute(QStringLiteral("COMMENT ON VIEW %1 IS %2").arg(quoteIdentifier(name), commentLiteral(comment)));
        return {};
    }

    // Has no savepoint of its own: after an error here PostgreSQL refuses further statements until
    // a rollback.
    Status execute(const QString &sql) override { return m_session->command(sql, context()); }

    // Takes the single value of a query; a Null, or no value, reads as 0.
    Result<qint64> count(const QString &sql) override
    {
        auto v = m_session->value(sql, {}, context());
        if (!v)
            return v.error();
        return v->value_or(QStringLiteral("0")).toLongLong();
    }

    // The session is let go only on success, which keeps the destructor from rolling back. After a
    // failure it stays, and abandon() still cleans up. Once committed, the target must not be
    // given further statements, as they would use a null session.
    Status commit() override
    {
        Status s = execute(QStringLiteral("COMMIT"));
        if (s)
            m_session.reset();
        return s;
    }

    // Does nothing after commit() or on a second call, so the destructor may run it in every case.
    void abandon() override
    {
        if (!m_session)
            return;
        m_session->rollback();
        m_session.reset();
    }

private:
    QString context() const { return QStringLiteral("PostgreSQL (schema '%1')").arg(m_schema); }

    std::unique_ptr<pg::Session> m_session; // owned; null once committed or abandoned
    QString m_schema;
};

} // namespace

// Connects but starts no transaction; that is left to begin(). The secrets are split from the
// connection text first and travel in a field of their own. A connection text that cannot be split
// and a failed connection both come back as the error, without a target.
Result<std::unique_ptr<Target>> postgresTarget(const PostgresTargetOptions &options)
{
    auto split = pg::splitSecrets(options.connection);
    if (!split)
        return split.error();
    pg::Session::Options o;
    o.connection = split->connection;
    o.secrets = std::move(split->secrets);
    o.askPassword = options.askPassword;
    auto session = pg::Session::connect(std::move(o));
    if (!session)
        return session.error();
    return std::unique_ptr<Target>(new PostgresTarget(std::move(*session), options.schema));
}

} // namespace orv::conversion
