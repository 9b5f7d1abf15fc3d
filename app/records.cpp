#include "records.h"

#include "dbengine.h"
#include "recordcsv.h"

#include <optional>

namespace orv {

namespace {

constexpr int PageRows = 512;

const char Usage[] = "usage: orvale records FILE SOURCE [--filter EXPR]... [--sort EXPR] [--limit N]\n";

struct Options {
    QString file;
    QString source;
    QStringList filters;
    QString sort;
    std::optional<qint64> limit;
};

// The options' values may also follow an "=" ("--limit=10").
Result<Options> parse(const QStringList &args)
{
    Options o;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString word = args[i];
        QString value;
        bool hasValue = false;
        if (word.startsWith(QLatin1String("--")) && word.contains(QLatin1Char('='))) {
            value = word.mid(word.indexOf(QLatin1Char('=')) + 1);
            word = word.left(word.indexOf(QLatin1Char('=')));
            hasValue = true;
        }
        const bool isOption = word == QLatin1String("--filter") || word == QLatin1String("--sort")
                              || word == QLatin1String("--limit");
        if (!isOption) {
            if (word.startsWith(QLatin1String("--")))
                return makeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("unknown option %1").arg(word));
            positional.append(args[i]);
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= args.size())
                return makeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("%1 needs a value").arg(word));
            value = args[++i];
        }
        if (word == QLatin1String("--filter")) {
            o.filters.append(value);
        } else if (word == QLatin1String("--sort")) {
            o.sort = value;
        } else {
            bool ok = false;
            const qint64 n = value.toLongLong(&ok);
            if (!ok || n < 0)
                return makeError(ErrorNumber::InvalidProcedureCall,
                                 QStringLiteral("--limit needs a whole number of records, not '%1'").arg(value));
            o.limit = n;
        }
    }
    if (positional.size() != 2)
        return makeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("expected FILE and SOURCE"));
    o.file = positional[0];
    o.source = positional[1];
    return o;
}

Result<std::shared_ptr<Recordset>> openRecords(const Options &o)
{
    auto db = DBEngine::openDatabase(o.file);
    if (!db)
        return db.error();
    auto rs = (*db)->openRecordset(o.source, Recordset::Snapshot);
    if (!rs)
        return rs;
    std::shared_ptr<Recordset> current = *rs;
    // As the viewer does: each step opens a new record set from the last one.
    for (const QString &f : o.filters) {
        current->setFilter(f);
        auto next = current->openRecordset(current->type());
        if (!next)
            return next;
        current = *next;
    }
    if (!o.sort.isEmpty()) {
        current->setSort(o.sort);
        auto next = current->openRecordset(current->type());
        if (!next)
            return next;
        current = *next;
    }
    return current;
}

void printError(QTextStream &err, const Error &e)
{
    err << "orvale records: error " << e.number << ": " << e.description << '\n';
    err.flush();
}

} // namespace

int runRecordsCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    auto options = parse(args);
    if (!options) {
        err << "orvale records: " << options.error().description << '\n' << Usage;
        err.flush();
        return 1;
    }
    auto rs = openRecords(*options);
    if (!rs) {
        printError(err, rs.error());
        return 1;
    }
    out << Csv::headerRow((*rs)->fields());
    qint64 printed = 0;
    const qint64 limit = options->limit.value_or(-1);
    while (limit < 0 || printed < limit) {
        const int want = limit < 0 ? PageRows : int(std::min<qint64>(PageRows, limit - printed));
        auto rows = (*rs)->fetch(printed, want);
        if (!rows) {
            out.flush();
            printError(err, rows.error());
            return 1;
        }
        for (const auto &row : *rows)
            out << Csv::row(row);
        printed += qint64(rows->size());
        if (int(rows->size()) < want)
            break;
    }
    out.flush();
    return 0;
}

} // namespace orv
