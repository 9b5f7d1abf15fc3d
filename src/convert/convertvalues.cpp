// The values convert() takes and gives: its options and its report, each
// behind its d-pointer.

#include "convert.h"
#include "convert_p.h"

namespace orv {

// Holds the options and the report of a conversion as plain values, so that a change to one copy
// does not show in another. Each public object owns one private object, which the copy
// constructors and assignments duplicate member by member. Setters and getters pass straight
// through to it. The report's texts and its count of notes are worked out from the entries and
// totals at each call.
class ConvertOptionsPrivate {
public:
    QString schema = QStringLiteral("public");
    bool replace = false;
    ConvertOptions::ProgressFunction progress;
    ConvertOptions::PasswordFunction askPassword;
};

ConvertOptions::ConvertOptions() : d(std::make_unique<ConvertOptionsPrivate>()) {}
ConvertOptions::ConvertOptions(const ConvertOptions &other) : d(std::make_unique<ConvertOptionsPrivate>(*other.d)) {}
// Assigns into the private object already there, so d keeps its address and assigning an object to
// itself changes nothing.
ConvertOptions &ConvertOptions::operator=(const ConvertOptions &other)
{
    *d = *other.d;
    return *this;
}
// Defaulted here, after ConvertOptionsPrivate is complete, because unique_ptr needs the whole type
// to delete it.
ConvertOptions::~ConvertOptions() = default;

QString ConvertOptions::schema() const { return d->schema; }
void ConvertOptions::setSchema(const QString &schema) { d->schema = schema; }
bool ConvertOptions::replace() const { return d->replace; }
void ConvertOptions::setReplace(bool on) { d->replace = on; }
// The reference points into the private object, so it must not outlive these options.
const ConvertOptions::ProgressFunction &ConvertOptions::progress() const { return d->progress; }
void ConvertOptions::setProgress(ProgressFunction progress) { d->progress = std::move(progress); }
const ConvertOptions::PasswordFunction &ConvertOptions::askPassword() const { return d->askPassword; }
void ConvertOptions::setAskPassword(PasswordFunction askPassword) { d->askPassword = std::move(askPassword); }

ConvertReport::ConvertReport() : d(std::make_unique<ConvertReportPrivate>()) {}
ConvertReport::ConvertReport(const ConvertReport &other) : d(std::make_unique<ConvertReportPrivate>(*other.d)) {}
ConvertReport &ConvertReport::operator=(const ConvertReport &other)
{
    *d = *other.d;
    return *this;
}
ConvertReport::~ConvertReport() = default;

const std::vector<ConvertReport::Entry> &ConvertReport::entries() const { return d->entries; }
QString ConvertReport::target() const { return d->target; }
qint64 ConvertReport::rows() const { return d->rows; }
int ConvertReport::tables() const { return d->tables; }
int ConvertReport::views() const { return d->views; }
int ConvertReport::keptQueries() const { return d->keptQueries; }
int ConvertReport::linkedTables() const { return d->linkedTables; }

int ConvertReport::notes() const
{
    int n = 0;
    for (const Entry &e : d->entries)
        n += !e.note.isEmpty();
    return n;
}

namespace {

// Keeps an entry on one line with four columns whatever its texts hold. The backslash is doubled
// too, so a real tab (\t) and a typed backslash followed by t (\\t) stay distinct.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\t': out += QStringLiteral("\\t"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

QString ConvertReport::text() const
{
    // The heading line is written even when there are no entries. The four texts of an entry go
    // into one arg() call, so a %1 inside an object's name is not taken for a placeholder.
    QString out = QStringLiteral("kind\tobject\tbecame\tnote\n");
    for (const Entry &e : d->entries)
        out += QStringLiteral("%1\t%2\t%3\t%4\n").arg(escaped(e.kind), escaped(e.object), escaped(e.became), escaped(e.note));
    return out;
}

QString ConvertReport::summary() const
{
    return QStringLiteral("%1 table(s) with %2 row(s), %3 view(s), %4 query(ies) kept as text, %5 linked table(s) not "
                          "copied; %6 of %7 objects with a note.")
        .arg(d->tables)
        .arg(d->rows)
        .arg(d->views)
        .arg(d->keptQueries)
        .arg(d->linkedTables)
        .arg(notes())
        .arg(d->entries.size());
}

} // namespace orv
