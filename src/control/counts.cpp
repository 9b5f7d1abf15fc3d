// Record counts beside the tables' names (ShowCounts).
//
// What the engine knows without counting (Access's kept count, the
// statistics of SQLite and PostgreSQL, marked estimated) is read for every
// table at once, in one pass, when a load ends or the counts are first shown.
// Exact counts are made on request: of one table from the popup, with the
// wait cursor and Escape to stop (the control repaints meanwhile); of every
// table in the background, a few at a time between the user's events. A count
// of the background that would keep the window from the user's input for
// longer than a moment is cut short: that table keeps what is known and is
// counted on request. Everything runs on the user interface's thread, and
// nothing is counted while an engine is at work (its stop check lets events
// through, a timer among them).

#include "orvale_p.h"

#include "counts.h"
#include "daoengine.h"
#include "interrupt.h"
#include "stoppablework.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace orv {

namespace {

// How long a slice of background counting runs before the user's events
// have their turn, and how long one count of it may take.
constexpr qint64 kSliceMs = 10;
constexpr qint64 kBackgroundCountMs = 40;

} // namespace

OrvalePrivate::Counts &OrvalePrivate::counts()
{
    if (!m_counts) {
        m_counts = std::make_unique<Counts>();
        m_counts->next.setSingleShot(true);
        QObject::connect(&m_counts->next, &QTimer::timeout, q, [this] { countSlice(); });
    }
    if (m_counts->load != m_loads) {
        // A new load: its tables are read anew.
        m_counts->next.stop();
        m_counts->load = m_loads;
        m_counts->knownRead = false;
        m_counts->known.clear();
        m_counts->exact.clear();
        m_counts->tooLong.clear();
        m_counts->queue.clear();
    }
    return *m_counts;
}

void OrvalePrivate::readKnownCounts()
{
    const std::shared_ptr<Database> D = CurrentDatabase;
    if (!ShowCounts || !D || interruptCheckRunning())
        return;
    Counts &c = counts();
    if (c.knownRead)
        return;
    c.knownRead = true;
    if (auto known = engineOf(*D)->knownRecordCounts())
        c.known = std::move(*known);
    tvDatabase->treeModel().extraDataChanged(nullptr);
}

QString OrvalePrivate::countText(const QString &table)
{
    if (!ShowCounts || !m_counts || m_counts->load != m_loads)
        return {};
    const QLocale locale;
    if (const auto it = m_counts->exact.constFind(table); it != m_counts->exact.constEnd())
        return locale.toString(*it);
    if (const auto it = m_counts->known.constFind(table); it != m_counts->known.constEnd())
        return it->estimated ? QStringLiteral("\u2248 ") + locale.toString(it->records) : locale.toString(it->records);
    return {};
}

qint64 OrvalePrivate::recordCount(const QString &table, bool *estimated) const
{
    if (estimated)
        *estimated = false;
    if (!m_counts || m_counts->load != m_loads)
        return -1;
    if (const auto it = m_counts->exact.constFind(table); it != m_counts->exact.constEnd())
        return *it;
    if (const auto it = m_counts->known.constFind(table); it != m_counts->known.constEnd()) {
        if (estimated)
            *estimated = it->estimated;
        return it->records;
    }
    return -1;
}

void OrvalePrivate::counted(const QString &table, qint64 records)
{
    Counts &c = counts();
    c.exact.insert(table, records);
    c.tooLong.remove(table);
    if (const Node n = objectNode(table))
        tvDatabase->treeModel().extraDataChanged(tvDatabase->record(n));
    Q_EMIT q->RecordsCounted(table, records);
}

void OrvalePrivate::countsRenamed(const QString &from, const QString &to)
{
    if (!m_counts || m_counts->load != m_loads || from == to)
        return;
    Counts &c = *m_counts;
    if (c.known.contains(from))
        c.known.insert(to, c.known.take(from));
    if (c.exact.contains(from))
        c.exact.insert(to, c.exact.take(from));
    if (c.tooLong.remove(from))
        c.tooLong.insert(to);
    std::replace(c.queue.begin(), c.queue.end(), from, to);
}

void OrvalePrivate::countInBackground(const QString &table)
{
    if (!CurrentDatabase)
        return;
    Counts &c = counts();
    if (!table.isEmpty()) {
        c.queue.push_front(table);
    } else {
        c.queue.clear();
        for (const Node &n : tvDatabase->topLevelNodes())
            if (n.tagText() == u"Table")
                c.queue.push_back(n.text().valueOr({}));
    }
    if (!c.next.isActive())
        c.next.start(0);
}

void OrvalePrivate::stopCounting()
{
    if (m_counts) {
        m_counts->queue.clear();
        m_counts->next.stop();
    }
}

bool OrvalePrivate::isCounting() const
{
    return m_counts && m_counts->load == m_loads && !m_counts->queue.empty();
}

void OrvalePrivate::countSlice()
{
    const std::shared_ptr<Database> D = CurrentDatabase;
    Counts &c = counts();
    if (!D || c.queue.empty())
        return;
    if (interruptCheckRunning()) {
        c.next.start(50); // an engine is at work (its stop check let this timer through): later
        return;
    }
    const QPointer<Orvale> alive(q);
    const quint64 load = m_loads;
    const std::shared_ptr<Engine> engine = engineOf(*D);
    QElapsedTimer slice;
    slice.start();
    while (!c.queue.empty() && slice.elapsed() < kSliceMs) {
        const QString table = c.queue.front();
        c.queue.pop_front();
        if (c.exact.contains(table) || c.tooLong.contains(table))
            continue;
        QElapsedTimer one;
        one.start();
        Result<qint64> n = qint64(0);
        {
            const InterruptScope scope([&] { return one.elapsed() > kBackgroundCountMs; });
            n = engine->countRecords(table);
        }
        if (!alive || m_loads != load)
            return;
        if (n)
            counted(table, *n);
        else if (n.error().number == ErrorNumber::Cancelled)
            c.tooLong.insert(table);
    }
    if (!c.queue.empty())
        c.next.start(0);
}

void OrvalePrivate::countNow(const Node &tableNode)
{
    const std::shared_ptr<Database> D = CurrentDatabase;
    if (!D || tableNode.tagText() != u"Table")
        return;
    const QString table = tableNode.text().valueOr({});
    const QPointer<Orvale> alive(q);
    const quint64 load = m_loads;
    Result<qint64> n = qint64(0);
    q->setCursor(Qt::WaitCursor);
    // The control repaints meanwhile; Escape in it stops the count.
    StoppableWork counting(q, nullptr, nullptr);
    (void)counting.run([&]() -> Status {
        n = engineOf(*D)->countRecords(table);
        return n ? Status() : Status(n.error());
    });
    if (!alive)
        return;
    q->unsetCursor();
    if (m_loads != load)
        return;
    if (n)
        counted(table, *n);
    else if (n.error().number != ErrorNumber::Cancelled)
        showError(n.error());
}

} // namespace orv
