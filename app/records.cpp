#include "records.h"

#include "cli.h"
#include "commandstop.h"
#include "daoengine.h"
#include "dbengine.h"
#include "interrupt.h"
#include "recordcsv.h"
#include "recordjson.h"
#include "recordtsv.h"
#include "streamedvalue.h"

#include <new>
#include <optional>
#include <utility>

namespace orv {

namespace {

// Rows are fetched in pages of at most PageRows, and of fewer when their
// values are large: a page holds about PageBytes of values at most, so a
// table of large values never has many of them in memory at once. The first
// page is a single row, the pages grow from there.
constexpr int PageRows = 512;
constexpr qint64 PageBytes = 16 << 20;

enum class Format { Csv, Tsv, Json };

struct Options {
    QString file;
    QString source;
    QStringList filters;
    QString sort;
    // Negative means no limit. Zero could not serve for that, since --limit 0 is a valid request
    // for no records.
    qint64 limit = -1;
    Format format = Format::Csv;
    QString nullText;
    bool header = true;
    Json::Blobs blobs = Json::Blobs::Hex;
    // Zero means --timeout was not given; readOptions accepts nothing at or below it.
    double timeout = 0;
};

// Writes the records in one of the formats, gathering lines in one buffer
// (whose room every page reuses) and handing it to the stream now and then.
class Writer {
public:
    Writer(const Options &o, QTextStream &out) : m_o(o), m_out(out)
    {
        if (o.format == Format::Csv)
            Csv::appendField(o.nullText, m_nullField);
        else
            m_nullField = o.nullText; // "\N" stays a marker in TSV
    }
    ~Writer()
    {
        // Also while an exception passes (memory ran out): the whole records
        // gathered go out if they can, and a second failure must not end the
        // process.
        try {
            flush();
        } catch (const std::bad_alloc &) {
        }
    }

    void begin(const std::vector<ColumnInfo> &columns)
    {
        switch (m_o.format) {
        case Format::Csv:
            if (m_o.header)
                m_buffer += Csv::headerRow(columns);
            break;
        case Format::Tsv:
            if (m_o.header) {
                QStringList names;
                for (const ColumnInfo &c : columns)
                    names << c.name;
                m_buffer += Tsv::line(names);
            }
            break;
        case Format::Json:
            m_buffer += u'[';
            // Each record's object names its fields: their strings are made once.
            for (const ColumnInfo &c : columns) {
                QString name;
                Json::appendString(c.name, name);
                m_jsonNames << name + u':';
            }
            break;
        }
    }

    // One record, written by one call of the stream (a large value's pieces
    // aside) and under a line guard: the output never ends inside it.
    void row(const std::vector<Variant> &values)
    {
        const CommandStop::LineGuard writing;
        m_rowStart = m_buffer.size();
        switch (m_o.format) {
        case Format::Csv:
        case Format::Tsv: {
            const bool csv = m_o.format == Format::Csv;
            const Streamed::Format streamed = csv ? Streamed::Format::Csv : Streamed::Format::Tsv;
            for (size_t i = 0; i < values.size(); ++i) {
                if (i)
                    m_buffer += csv ? u',' : u'\t';
                const Variant &v = values[i];
                if (v.isNull()) {
                    m_buffer += m_nullField;
                    m_valueBytes += qint64(sizeof(Variant));
                } else if (v.type() == Variant::String) {
                    const QString text = v.toText();
                    if (largeText(text.size())) {
                        stream(v, streamed);
                    } else if (csv) {
                        Csv::appendField(text, m_buffer);
                    } else {
                        Tsv::appendEscaped(text, m_buffer);
                    }
                } else if (v.type() == Variant::Binary && largeBinary(v.binaryValue().size())) {
                    stream(v, streamed);
                } else {
                    if (v.type() != Variant::Binary)
                        m_valueBytes += qint64(sizeof(Variant));
                    m_value.resize(0);
                    appendText(v, m_value);
                    if (csv)
                        Csv::appendField(m_value, m_buffer);
                    else
                        Tsv::appendEscaped(m_value, m_buffer);
                }
            }
            m_buffer += u'\n';
            break;
        }
        case Format::Json: {
            m_buffer += m_rows ? QLatin1StringView(",\n") : QLatin1StringView("\n");
            m_buffer += m_o.header ? u'{' : u'[';
            for (size_t i = 0; i < values.size(); ++i) {
                if (i)
                    m_buffer += u',';
                if (m_o.header)
                    m_buffer += qsizetype(i) < m_jsonNames.size() ? QStringView(m_jsonNames.at(qsizetype(i))) : QStringView(u"\"\":");
                const Variant &v = values[i];
                if (v.type() == Variant::String) {
                    const QString text = v.toText();
                    if (largeText(text.size()))
                        stream(v, Streamed::Format::Json);
                    else
                        Json::appendString(text, m_buffer);
                } else if (v.type() == Variant::Binary && largeBinary(v.binaryValue().size())) {
                    stream(v, Streamed::Format::Json);
                } else {
                    if (v.type() != Variant::Binary)
                        m_valueBytes += qint64(sizeof(Variant));
                    Json::appendValue(v, m_o.blobs, m_buffer);
                }
            }
            m_buffer += m_o.header ? u'}' : u']';
            break;
        }
        }
        ++m_rows;
        if (m_buffer.size() >= kFlushAt)
            flush();
    }

    void end()
    {
        if (m_o.format == Format::Json)
            m_buffer += m_rows ? QLatin1StringView("\n]\n") : QLatin1StringView("]\n");
        flush();
    }

    void flush()
    {
        m_rowStart = 0;
        if (m_buffer.isEmpty())
            return;
        m_out << m_buffer;
        m_buffer.resize(0); // keeps its room
    }
    // Leaves out what row() had gathered of a record it could not finish.
    void dropUnfinishedRow() { m_buffer.truncate(m_rowStart); }

    // Bytes the values of the rows written since the last call took, roughly:
    // their texts and binary data (what a page of them holds).
    qint64 takeValueBytes() { return std::exchange(m_valueBytes, 0); }

private:
    // Whether a text of that many characters, or a binary value of that many
    // bytes, is written a piece at a time (streamedvalue.h); counted in the
    // page's bytes either way. A text's size is read from the copy being
    // written: the value is not asked for its text twice.
    bool largeText(qsizetype characters)
    {
        m_valueBytes += 2 * qint64(characters);
        return characters > Streamed::kLargeValue;
    }
    bool largeBinary(qsizetype bytes)
    {
        m_valueBytes += bytes;
        return bytes > Streamed::kLargeValue;
    }
    void stream(const Variant &v, Streamed::Format format)
    {
        flush();
        Streamed::write(m_out, v, format, m_o.blobs);
    }

    void appendText(const Variant &v, QString &out) const
    {
        if (v.type() == Variant::Binary && m_o.blobs == Json::Blobs::Base64)
            out += QString::fromLatin1(v.binaryValue().toBase64());
        else
            Csv::appendValueText(v, out);
    }

    static constexpr qsizetype kFlushAt = 32 * 1024;
    const Options &m_o;
    QTextStream &m_out;
    QString m_buffer;
    qsizetype m_rowStart = 0; // where the record being written began in m_buffer
    QString m_value;     // one value's text, before it is quoted or escaped
    QString m_nullField; // NULL as it stands in a row
    QStringList m_jsonNames; // each field's name as a JSON string, then ":"
    qint64 m_rows = 0;
    qint64 m_valueBytes = 0; // see takeValueBytes()
};

const QCommandLineOption FilterOption(QStringLiteral("filter"),
                                      QStringLiteral("Keep the records for which EXPR holds; several filters "
                                                     "apply in order."),
                                      QStringLiteral("EXPR"));
const QCommandLineOption SortOption(QStringLiteral("sort"),
                                    QStringLiteral("Order the records by EXPR (\"[price] desc\")."),
                                    QStringLiteral("EXPR"));
const QCommandLineOption LimitOption(QStringLiteral("limit"), QStringLiteral("Print at most N records."),
                                     QStringLiteral("N"));
const QCommandLineOption FormatOption(QStringLiteral("format"),
                                      QStringLiteral("csv (the default), tsv (escapes \\t \\n \\r \\\\ in fields) or "
                                                     "json (typed values)."),
                                      QStringLiteral("FORMAT"));
const QCommandLineOption NullOption(QStringLiteral("null"),
                                    QStringLiteral("Write NULL as TEXT in CSV and TSV (empty unless given)."),
                                    QStringLiteral("TEXT"));
const QCommandLineOption NoHeaderOption(QStringLiteral("no-header"),
                                        QStringLiteral("No line of field names (JSON: arrays instead of objects)."));
const QCommandLineOption BlobOption(QStringLiteral("blob"),
                                    QStringLiteral("Binary values as hex (0x..., the default) or base64."),
                                    QStringLiteral("ENCODING"));

// Reads the options' values; a reason when one is wrong.
std::optional<QString> readOptions(const CommandLine &cl, Options &o)
{
    const QCommandLineParser &p = cl.parser();
    o.file = cl.argument(QStringLiteral("FILE"));
    o.source = cl.argument(QStringLiteral("SOURCE"));
    o.filters = p.values(FilterOption);
    if (p.values(SortOption).size() > 1)
        return QStringLiteral("--sort is given more than once");
    o.sort = p.value(SortOption);
    if (p.isSet(LimitOption)) {
        const auto n = wholeNumber(p.value(LimitOption), 0);
        if (!n)
            return QStringLiteral("--limit needs a whole number of records, 0 or more, not '%1'")
                .arg(p.value(LimitOption));
        o.limit = *n;
    }
    if (p.isSet(FormatOption)) {
        const QString f = p.value(FormatOption);
        if (f == u"csv")
            o.format = Format::Csv;
        else if (f == u"tsv")
            o.format = Format::Tsv;
        else if (f == u"json")
            o.format = Format::Json;
        else
            return QStringLiteral("--format is csv, tsv or json, not '%1'").arg(f);
    }
    o.nullText = p.value(NullOption);
    o.header = !p.isSet(NoHeaderOption);
    if (p.isSet(BlobOption)) {
        const QString b = p.value(BlobOption);
        if (b == u"hex")
            o.blobs = Json::Blobs::Hex;
        else if (b == u"base64")
            o.blobs = Json::Blobs::Base64;
        else
            return QStringLiteral("--blob is hex or base64, not '%1'").arg(b);
    }
    QString wrong;
    const auto timeout = timeoutSeconds(p, &wrong);
    if (!timeout)
        return wrong;
    o.timeout = *timeout;
    return std::nullopt;
}

// The filters and the sort go into one request, as the viewer's record sets
// opened one from another would have them, with the most rows that will be read.
Result<DBEngine::RecordsOnly> openRecords(const Options &o)
{
    RecordRequest request;
    request.source = o.source;
    request.type = Recordset::Snapshot;
    request.filters = o.filters;
    request.sort = o.sort;
    request.limit = o.limit;
    return DBEngine::openRecordsOnly(o.file, request);
}

// The next page after one of pageRows rows (size of them read, their values
// taking valueBytes): twice as many rows, as many as keep to PageBytes at
// this page's size per row, at least one and at most PageRows.
int nextPageRows(qint64 valueBytes, size_t size, int rows)
{
    const qint64 perRow = std::max<qint64>(1, valueBytes / qint64(std::max<size_t>(size, 1)));
    return int(std::clamp<qint64>(std::min<qint64>(2 * qint64(rows), PageBytes / perRow), 1, PageRows));
}

void printError(QTextStream &err, const Error &e)
{
    err << "orvale records: error " << e.number << ": " << e.description << '\n';
    err.flush();
}

} // namespace

CommandInfo recordsCommandInfo()
{
    CommandInfo info;
    info.name = QStringLiteral("records");
    info.summary = QStringLiteral("print a table, a view or an SQL statement's records (CSV, TSV, JSON)");
    info.description = QStringLiteral(
        "Prints the records of SOURCE (a table, a view or an SQL statement) in FILE, as the record set "
        "viewer shows them. Ctrl+C stops it; what was printed stays.");
    info.arguments = {fileArgument(),
                      {QStringLiteral("SOURCE"), QStringLiteral("A table or view name, or an SQL statement.")}};
    info.define = [](QCommandLineParser &p) {
        p.addOptions({FilterOption, SortOption, LimitOption, FormatOption, NullOption, NoHeaderOption, BlobOption,
                      timeoutOption()});
    };
    return info;
}

int runRecordsCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine cl(recordsCommandInfo());
    if (const auto status = cl.parse(args, out, err))
        return *status;
    Options o;
    if (const auto wrong = readOptions(cl, o))
        return cl.usageError(*wrong, err);

    CommandStop stop(o.timeout);
    InterruptScope scope([&] { return stop.shouldStop(); });
    auto stopped = [&] { return stop.report(out, err, QStringLiteral("records")); };

    // Stopped by this command's own check, or failed by itself.
    auto stoppedHere = [&](const Error &e) {
        return (e.number == ErrorNumber::Cancelled || scope.interrupted()) && stop.shouldStop();
    };
    // An SQLite file's records need nothing of a QCoreApplication: its
    // messages are SQLite's own. Another source's may be the C library's or
    // libpq's, in the user's language.
    if (DBEngine::isConnectionString(o.file) || DBEngine::sniff(o.file) != DBEngine::FileKind::Sqlite)
        needCoreApplication();
    auto rs = openRecords(o);
    if (!rs) {
        if (stoppedHere(rs.error()))
            return stopped();
        printError(err, rs.error());
        return ExitStatus::Failure;
    }
    RecordCursor &records = *rs->cursor;
    Writer writer(o, out);
    writer.begin(records.columns());
    qint64 printed = 0;
    int pageRows = 1;
    while (o.limit < 0 || printed < o.limit) {
        if (interruptRequested() || stop.shouldStop()) {
            writer.flush(); // whole records only: the buffer ends with one
            return stopped();
        }
        const int want = o.limit < 0 ? pageRows : int(std::min<qint64>(pageRows, o.limit - printed));
        auto rows = records.fetch(printed, want);
        if (!rows) {
            writer.flush();
            if (stoppedHere(rows.error()))
                return stopped();
            out.flush();
            printError(err, rows.error());
            return ExitStatus::Failure;
        }
        try {
            for (const auto &row : *rows)
                writer.row(row);
        } catch (const std::bad_alloc &) {
            writer.dropUnfinishedRow();
            writer.flush();
            out.flush();
            printError(err, outOfMemoryError(QStringLiteral("Writing the records")));
            return ExitStatus::Failure;
        }
        printed += qint64(rows->size());
        if (int(rows->size()) < want)
            break;
        pageRows = nextPageRows(writer.takeValueBytes(), rows->size(), pageRows);
    }
    writer.end();
    out.flush();
    return ExitStatus::Success;
}

} // namespace orv
