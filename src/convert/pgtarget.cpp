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

#include <QDateTime>

#include <charconv>

namespace orv::conversion {

namespace {

using pg::quoteIdentifier;

// A literal for COMMENT, whatever standard_conforming_strings says.
QString commentLiteral(const QString &text)
{
    QString t = text;
    t.remove(QChar(u'\0'));
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("E'%1'").arg(t);
}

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

// Rows in COPY's text form: tab between values, \N for Null, backslash escapes.
class CopyWriter {
public:
    explicit CopyWriter(std::vector<const TargetColumn *> columns)
        : m_columns(std::move(columns)), m_dateLosses(m_columns.size(), 0), m_nulLosses(m_columns.size(), 0)
    {
    }

    void append(QByteArray &out, const std::vector<Variant> &row)
    {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (i)
                out += '\t';
            const Variant &v = row[i];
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
                out += "\\\\x";
                out += v.binaryValue().toHex();
                break;
            case ValueKind::Date:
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
                appendText(out, i, v.toText());
                break;
            }
        }
        out += '\n';
    }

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
    void appendText(QByteArray &out, size_t column, const QString &text)
    {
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
    std::vector<qint64> m_dateLosses;
    std::vector<qint64> m_nulLosses;
};

class PostgresTarget final : public Target {
public:
    PostgresTarget(std::unique_ptr<pg::Session> session, QString schema)
        : m_session(std::move(session)), m_schema(std::move(schema))
    {
    }
    ~PostgresTarget() override { abandon(); }

    QString product() const override { return QStringLiteral("PostgreSQL"); }
    const mdb::SqlDialect &dialect() const override { return postgresDialect(); }
    int maxNameBytes() const override { return 63; }
    bool namesIgnoreCase() const override { return false; }
    bool reservedName(const QString &) const override { return false; }

    std::optional<Type> typeFor(int jetType, int size, int precision, int scale) const override
    {
        using namespace mdb::JetType;
        using mdb::SqlType;
        switch (jetType) {
        case Boolean: return Type{QStringLiteral("boolean"), ValueKind::Boolean, SqlType::Boolean};
        case Byte: return Type{QStringLiteral("smallint"), ValueKind::Integer, SqlType::Number};
        case Integer: return Type{QStringLiteral("smallint"), ValueKind::Integer, SqlType::Number};
        case Long: return Type{QStringLiteral("integer"), ValueKind::Integer, SqlType::Number};
        case BigInt: return Type{QStringLiteral("bigint"), ValueKind::Integer, SqlType::Number};
        case Money: return Type{QStringLiteral("numeric(19,4)"), ValueKind::Exact, SqlType::Number};
        case Numeric:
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

    Status begin(bool replace) override
    {
        if (Status s = execute(QStringLiteral("BEGIN")); !s)
            return s;
        // Text literals mean what they say; every name is the schema's.
        if (Status s = execute(QStringLiteral("SET LOCAL standard_conforming_strings = on")); !s)
            return s;
        auto exists = m_session->value(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_namespace WHERE nspname = $1"),
                                       {m_schema}, context());
        if (!exists)
            return exists.error();
        if (exists->value_or(QStringLiteral("0")) == u"0") {
            if (Status s = execute(QStringLiteral("CREATE SCHEMA ") + quoteIdentifier(m_schema)); !s)
                return s;
        }
        if (Status s = m_session->execute(QStringLiteral("SELECT pg_catalog.set_config('search_path', $1, true)"),
                                          {quoteIdentifier(m_schema)}, context());
            !s)
            return s;
        auto objects = m_session->query(
            QStringLiteral("SELECT c.relname, c.relkind FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
                           "n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
                           "AND NOT c.relispartition ORDER BY c.relname"),
            {m_schema}, context());
        if (!objects)
            return objects.error();
        QStringList tables, views, matviews, foreign;
        for (int r = 0; r < objects->count(); ++r) {
            const QString name = quoteIdentifier(objects->text(r, 0));
            const QString kind = objects->text(r, 1);
            (kind == u"v" ? views : kind == u"m" ? matviews : kind == u"f" ? foreign : tables) << name;
        }
        const qsizetype held = tables.size() + views.size() + matviews.size() + foreign.size();
        if (held == 0)
            return {};
        if (!replace)
            return makeError(ErrorNumber::ObjectExists,
                             QStringLiteral("The schema '%1' already holds %2 table(s) and view(s); it is replaced only "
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

    Status createTable(const TablePlan &t) override
    {
        QStringList parts;
        for (const TargetColumn &c : t.columns) {
            QString d = quoteIdentifier(c.name) + u' ' + c.type;
            if (c.identity)
                d += QStringLiteral(" GENERATED BY DEFAULT AS IDENTITY");
            if (!c.defaultSql.isEmpty())
                d += QStringLiteral(" DEFAULT (%1)").arg(c.defaultSql);
            if (!c.generatedSql.isEmpty())
                d += QStringLiteral(" GENERATED ALWAYS AS (%1) STORED").arg(c.generatedSql);
            parts << d;
        }
        return execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(t.name), parts.join(QStringLiteral(", "))));
    }

    Result<std::vector<ValueLoss>> load(const TablePlan &t, const RowSource &next) override
    {
        const std::vector<const TargetColumn *> columns = t.storedColumns();
        QStringList names;
        for (const TargetColumn *c : columns)
            names << quoteIdentifier(c->name);
        CopyWriter writer(columns);
        std::vector<Variant> row(columns.size());
        const Status copied = m_session->copyIn(
            QStringLiteral("COPY %1 (%2) FROM STDIN").arg(quoteIdentifier(t.name), names.join(QStringLiteral(", "))),
            [&](QByteArray &chunk) -> Result<bool> {
                // About 16 KiB a message: the server reads one while the
                // next is made. Much bigger ones leave the socket full and
                // the two take turns instead (a third slower on big_v2000).
                while (chunk.size() < 16 * 1024) {
                    auto more = next(row);
                    if (!more)
                        return more.error();
                    if (!*more)
                        return false;
                    writer.append(chunk, row);
                }
                return true;
            },
            QStringLiteral("Cannot copy the rows of table '%1'").arg(t.name));
        if (!copied)
            return copied.error();
        return writer.losses();
    }

    Status completeTable(const TablePlan &t, std::vector<TargetNote> &notes) override
    {
        const QString table = quoteIdentifier(t.name);
        if (!t.primaryKey.empty()) {
            QStringList keys;
            bool descending = false;
            for (const KeyPart &k : t.primaryKey) {
                keys << quoteIdentifier(k.column);
                descending = descending || k.descending;
            }
            if (Status s = attempt(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)").arg(table, keys.join(QStringLiteral(", "))));
                !s)
                notes.push_back({t.name, QStringLiteral("its primary key is not kept: %1").arg(s.error().description)});
            else if (descending)
                notes.push_back({t.name, QStringLiteral("its primary key's descending order is not kept: PostgreSQL's "
                                                        "keys have no direction")});
        }
        QStringList required;
        for (const TargetColumn &c : t.columns)
            if (c.notNull)
                required << QStringLiteral("ALTER COLUMN %1 SET NOT NULL").arg(quoteIdentifier(c.name));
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
        for (const CheckConstraint &k : t.checks) {
            const QString add = QStringLiteral("ALTER TABLE %1 ADD %2CHECK (%3)")
                                    .arg(table, k.name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + quoteIdentifier(k.name) + u' ', k.sql);
            const QString where = k.column.isEmpty() ? t.name : t.name + u'.' + k.column;
            auto commented = [&]() -> Status {
                if (k.comment.isEmpty() || k.name.isEmpty())
                    return {};
                return execute(QStringLiteral("COMMENT ON CONSTRAINT %1 ON %2 IS %3")
                                   .arg(quoteIdentifier(k.name), table, commentLiteral(k.comment)));
            };
            if (attempt(add)) {
                if (Status s = commented(); !s)
                    return s;
                continue;
            }
            if (Status s = attempt(add + QStringLiteral(" NOT VALID")); !s) {
                notes.push_back({where, QStringLiteral("%1 is not kept: %2").arg(k.origin, s.error().description)});
                continue;
            }
            if (Status s = commented(); !s)
                return s;
            auto broken = count(QStringLiteral("SELECT count(*) FROM %1 WHERE NOT (%2)").arg(table, k.sql));
            notes.push_back({where, QStringLiteral("%1 row(s) break %2 (Access kept them); the rule is kept NOT VALID "
                                                   "and holds for rows written from now on")
                                        .arg(broken.valueOr(-1))
                                        .arg(k.origin)});
        }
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

    Status createIndex(const IndexPlan &x, std::vector<TargetNote> &notes) override
    {
        Status made = attempt(indexSql(x, x.unique));
        if (made || !x.unique)
            return made;
        notes.push_back({x.table, QStringLiteral("index '%1' is not unique in the rows (%2): made as an ordinary index")
                                      .arg(x.name, made.error().description)});
        return attempt(indexSql(x, false));
    }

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
                if (!f.onDelete.isEmpty())
                    add += QStringLiteral(" ON DELETE ") + f.onDelete;
                if (!f.onUpdate.isEmpty())
                    add += QStringLiteral(" ON UPDATE ") + f.onUpdate;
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

    Status continueCounter(const TablePlan &t, const TargetColumn &c, qint64 last) override
    {
        auto highest = count(QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(quoteIdentifier(c.name), quoteIdentifier(t.name)));
        if (!highest)
            return highest.error();
        return execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 RESTART WITH %3")
                           .arg(quoteIdentifier(t.name), quoteIdentifier(c.name))
                           .arg(std::max(last, *highest) + 1));
    }

    Status createView(const QString &name, const QString &select, const QString &comment) override
    {
        if (Status s = attempt(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoteIdentifier(name), select)); !s)
            return s;
        if (!comment.isEmpty())
            return execute(QStringLiteral("COMMENT ON VIEW %1 IS %2").arg(quoteIdentifier(name), commentLiteral(comment)));
        return {};
    }

    Status execute(const QString &sql) override { return m_session->command(sql, context()); }

    Result<qint64> count(const QString &sql) override
    {
        auto v = m_session->value(sql, {}, context());
        if (!v)
            return v.error();
        return v->value_or(QStringLiteral("0")).toLongLong();
    }

    Status attempt(const QString &sql) override
    {
        if (Status s = mark(QStringLiteral("attempt")); !s)
            return s;
        Status done = execute(sql);
        if (!done) {
            if (Status back = backToMark(QStringLiteral("attempt")); !back)
                return back;
        }
        if (Status s = dropMark(QStringLiteral("attempt")); !s)
            return s;
        return done;
    }

    Status commit() override
    {
        Status s = execute(QStringLiteral("COMMIT"));
        if (s)
            m_session.reset();
        return s;
    }

    void abandon() override
    {
        if (!m_session)
            return;
        m_session->rollback();
        m_session.reset();
    }

private:
    QString context() const { return QStringLiteral("PostgreSQL (schema '%1')").arg(m_schema); }
    static QString indexSql(const IndexPlan &x, bool unique)
    {
        QStringList cols;
        for (const KeyPart &k : x.columns)
            cols << quoteIdentifier(k.column) + (k.descending ? QStringLiteral(" DESC") : QString());
        QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdentifier(x.name),
                               quoteIdentifier(x.table), cols.join(QStringLiteral(", ")));
        if (!x.where.isEmpty())
            sql += QStringLiteral(" WHERE ") + x.where;
        return sql;
    }

    std::unique_ptr<pg::Session> m_session; // owned; null once committed or abandoned
    QString m_schema;
};

} // namespace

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
