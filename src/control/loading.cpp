// Opening the database named by DatabaseName and building the top of the tree:
// the database properties folder (filled at once), the tables with their three
// folders, the queries. Everything below is filled on expansion.
//
// A load of a large file takes a while, on the user interface's thread: now
// and then it reports LoadProgress and lets the window repaint, taking no
// user input meanwhile (that waits until the load is done), so nothing the
// user does can reach the control half-loaded. Whatever else runs then (a
// host's timer) may reload or destroy the control: the load then ends at once
// and touches nothing more.

#include "orvale_p.h"

#include "dbengine.h"
#include "defaultdialogs.h"
#include "interrupt.h"
#include "steps.h"
#include "treekeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>

#include <optional>

namespace orv {

namespace {

constexpr quint32 kSystemObject = 0x80000002u;
constexpr quint32 kAttachedJet = 0x40000000u;
constexpr quint32 kAttachedOdbc = 0x20000000u;

const QString kPlaceholder = QStringLiteral("Dummy_Node");

// How often a long load reports its progress and lets the window repaint:
// often enough to look alive, rarely enough that the repaints (each lays the
// tree out again) cost little.
constexpr qint64 kBreathMs = 100;

// The file types the open dialog offers, each a description and its
// patterns; the first is the classic one.
QString openFilter()
{
    return QCoreApplication::translate("orv::Orvale", "Microsoft Access Database (*.mdb)") + QStringLiteral("|*.mdb|")
           + QCoreApplication::translate("orv::Orvale", "Access 2007 Database (*.accdb)") + QStringLiteral("|*.accdb|")
           + QCoreApplication::translate("orv::Orvale", "SQLite Database (*.db *.sqlite *.sqlite3)")
           + QStringLiteral("|*.db;*.sqlite;*.sqlite3|") + QCoreApplication::translate("orv::Orvale", "All Files (*)")
           + QStringLiteral("|*");
}

// A child folder of a table, with its placeholder. A refused folder gets
// neither tag nor placeholder.
void addFolder(TreeView &tv, const Node &table, const QString &tableKey, const QString &name, const QString &image,
               Steps &s)
{
    auto folder = s(tv.addChild(table, TreeKeys::child(tableKey, name), name, image));
    if (!folder)
        return;
    s(folder->setTag(Variant(name)));
    s(tv.addChild(*folder, {}, kPlaceholder));
}

// The source type of an attached table: its connect string up to the first
// ";", or "Microsoft Access" when that is empty. A connect string without ";"
// is used whole.
QString attachType(const QString &connect)
{
    const int semi = connect.indexOf(u';');
    QString type = semi >= 0 ? connect.left(semi) : connect;
    if (type.isEmpty())
        type = QStringLiteral("Microsoft Access");
    return type;
}

// While a database opens (a server may take its time to answer, or never
// answer), the person at the screen can stop it: Escape in the control's
// window, or closing that window. The window's other widgets (its menus)
// work meanwhile; what would reach the control itself, half loaded, is
// dropped.
class OpeningStop : public QObject {
public:
    explicit OpeningStop(QWidget *control) : m_control(control) { QCoreApplication::instance()->installEventFilter(this); }
    ~OpeningStop() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool asked() const { return m_asked; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !m_control)
            return false;
        QWidget *window = m_control->window();
        const bool inWindow = widget->window() == window;
        const bool inControl = widget == m_control || m_control->isAncestorOf(widget);
        switch (event->type()) {
        case QEvent::KeyPress:
            if (inWindow && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                m_asked = true;
                return true;
            }
            return inControl;
        case QEvent::Close:
            if (widget == window && event->spontaneous())
                m_asked = true;
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return inControl;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_control;
    bool m_asked = false;
};

} // namespace

void OrvalePrivate::setDatabaseName(const QString &name)
{
    const QPointer<Orvale> alive(q);
    // A password written into a connection string is kept in memory only:
    // the name the control keeps, reports and saves is without it.
    DatabaseName = DBEngine::withoutPassword(name);
    announce();
    if (!alive)
        return;
    loadDatabase();
    if (alive) // a host may delete the control while its load breathes
        Q_EMIT q->DatabaseNameChanged();
}

void OrvalePrivate::loadDatabase()
{
    TreeView &tv = *tvDatabase;
    const QPointer<Orvale> alive(q);
    const quint64 load = ++m_loads;
    // Checked after every breath: nothing of this load is touched afterwards.
    const auto ended = [&] { return !alive || m_loads != load; };
    int done = 0;
    int total = 0;
    QElapsedTimer sinceBreath;
    sinceBreath.start();
    // Only where nothing but this routine's own state is touched after an
    // engine's question, so that a load ended meanwhile can return at once.
    bool mayBreathe = true;
    // While the database opens, the user may stop it (OpeningStop).
    std::optional<OpeningStop> opening;
    // Both progress signals; true when this load must end.
    const auto progress = [&] {
        Q_EMIT q->LoadProgress(done, total);
        if (ended())
            return true;
        Q_EMIT q->loadProgress(done, total);
        return ended();
    };
    // Reports the progress and repaints; true when this load must end.
    const auto breathe = [&] {
        if (!mayBreathe || sinceBreath.elapsed() < kBreathMs)
            return false;
        tv.showAddedRows();
        if (!Filter.isEmpty())
            applyFilter(); // the filter holds while the tree fills
        if (progress())
            return true;
        QCoreApplication::processEvents(opening ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        sinceBreath.restart();
        return ended() || (opening && opening->asked());
    };
    // The engines ask while they work (a large schema takes a while to open).
    const InterruptScope breathing(breathe);

    beginLoad();
    if (ended())
        return;
    // Whatever ends this load ends it not ok, unless it reaches the end.
    bool ok = false;
    const auto finishing = qScopeGuard([&] {
        if (!ended())
            finishLoad(ok);
    });

    q->setCursor(Qt::WaitCursor);
    if (progress())
        return;
    // A failing step (a node refused as a duplicate, an unreadable list) is
    // left out and the load goes on, without a message; the host hears of it.
    Steps s = Steps::handled([this](const Error &e) {
        errorReported(e);
        return Steps::Flow::Next;
    });

    DBEngine::OpenOptions options;
    if (m_userMode)
        options.askPassword = [this, alive](const QString &prompt) -> std::optional<QString> {
            if (!alive) // gone while the engine let the window breathe
                return std::nullopt;
            return dialogs().passwordBox(q, prompt);
        };
    opening.emplace(q);
    auto opened = DBEngine::openDatabase(DatabaseName, options);
    const bool stoppedByUser = opening->asked();
    opening.reset();
    if (ended())
        return;
    if (!opened) {
        q->unsetCursor();
        errorReported(opened.error());
        if (ended())
            return;
        if (opened.error().number == ErrorNumber::FileNotFound) {
            // This load is over before the question starts the next.
            finishLoad(false);
            if (!ended() && m_userMode)
                openDatabaseCommand();
            return;
        }
        // Any other failure: show no tree of a database other than the one named.
        CurrentDatabase.reset();
        tv.clearNodes();
        // Stopped by the user: told in ErrorReported, not in a box the user must close.
        if (m_userMode && !(stoppedByUser && opened.error().number == ErrorNumber::Cancelled))
            askMessage(dialogs(), q, opened.error().description, MsgStyle::Plain);
        return;
    }
    CurrentDatabase = *opened;
    const std::shared_ptr<Database> D = CurrentDatabase;

    // The selected item outlives the tree it was clicked in.
    SelectedNode = Node();
    tv.clearNodes();
    const TreeView::BulkAdd adding(tv);

    if (auto folder = s(tv.add({}, TreeView::Last, TreeKeys::DatabaseProperties,
                               QStringLiteral("Properties"), QStringLiteral("Property")))) {
        s(folder->setTag(Variant(QStringLiteral("Properties"))));
        mayBreathe = false; // the expansion handler goes on with the tree after asking the engine
        onExpand(*folder);
        mayBreathe = true;
        s(folder->setExpanded(false));
    }

    const bool allowSys = AllowSys;
    const bool showRelations = ShowRelations;
    m_relationSuffixes.clear();
    const auto listed = [allowSys](const TableDef &T) {
        const Result<quint32> attributes = T.attributes();
        return allowSys || !attributes || !(*attributes & kSystemObject);
    };
    // A list the engine cannot read (a permission refused, a statement
    // timeout) leaves its part of the tree empty and is reported, never
    // shown as a database without tables or queries.
    bool over = false;   // this load was ended while the engine read
    bool listsRead = true; // both lists were read
    // Reported here, once, and only while this load goes on: the control may
    // be gone once the engine has read.
    const auto report = [&](auto list) {
        over = over || ended();
        if (!list && !over) {
            listsRead = false;
            errorReported(list.error());
            over = over || ended();
        }
        return list;
    };
    auto tables = report(D->tableDefs());
    if (over)
        return;
    auto queries = report(D->queryDefs());
    if (over)
        return;
    const QList<std::shared_ptr<TableDef>> tableList = tables ? (*tables)->items() : QList<std::shared_ptr<TableDef>>();
    total += int(std::count_if(tableList.begin(), tableList.end(), [&](const auto &T) { return listed(*T); }));
    if (queries)
        total += (*queries)->count();

    if (tables) {
        for (const auto &T : tableList) {
            if (interruptRequested())
                return;
            if (!listed(*T))
                continue;
            ++done;
            const Result<quint32> attributes = T->attributes();
            const QString name = T->name();
            // An unreadable attribute marks the table as attached.
            const bool attached = !attributes || (*attributes & kAttachedJet) || (*attributes & kAttachedOdbc);
            const QString key = TreeKeys::object(name);
            auto node = s(tv.add({}, TreeView::Last, key, name,
                                 attached ? QStringLiteral("Attached") : QStringLiteral("Table")));
            if (!node)
                continue; // refused (a duplicate key): nothing of it lands elsewhere
            s(node->setTag(Variant(QStringLiteral("Table"))));
            addFolder(tv, *node, key, QStringLiteral("Fields"), QStringLiteral("Field"), s);
            addFolder(tv, *node, key, QStringLiteral("Indexes"), QStringLiteral("Index"), s);
            if (showRelations)
                addFolder(tv, *node, key, QStringLiteral("Relations"), QStringLiteral("Relation"), s);
            addFolder(tv, *node, key, QStringLiteral("Properties"), QStringLiteral("Property"), s);
            if (attached) {
                s(tv.add(key, TreeView::Child, TreeKeys::child(key, QStringLiteral("AttachType")),
                         attachType(T->connect()) + QStringLiteral(" Table"), QStringLiteral("Attached")));
            }
        }
    }

    if (queries) {
        for (const auto &Q : (*queries)->items()) {
            if (interruptRequested())
                return;
            ++done;
            const QString name = Q->name();
            const QString key = TreeKeys::object(name);
            auto node = s(tv.add({}, TreeView::Last, key, name, QStringLiteral("Query")));
            if (!node)
                continue; // e.g. a query named like a table
            s(node->setTag(Variant(QStringLiteral("Query"))));
            s(tv.addChild(*node, {}, kPlaceholder));
        }
    }

    if (!Filter.isEmpty())
        applyFilter();
    if (ShowCounts)
        readKnownCounts();
    q->unsetCursor();
    if (progress())
        return;
    ok = listsRead;
}

void OrvalePrivate::refreshListCommand()
{
    // With KeepState the tree comes back as it was, wherever its objects are
    // still there; the selected item stays the object it was.
    const QByteArray state = KeepState ? saveState() : QByteArray();
    const QPointer<Orvale> alive(q);
    const quint64 load = m_loads + 1;
    if (CurrentDatabase)
        (void)CurrentDatabase->refreshTableDefs();
    loadDatabase();
    if (KeepState && alive && m_loads == load && CurrentDatabase)
        restoreState(state, true);
}

void OrvalePrivate::openDatabaseCommand()
{
    const QString file = askOpenFileName(dialogs(), q, QCoreApplication::translate("orv::Orvale", "Open Database"), openFilter());
    if (!file.isEmpty())
        setDatabaseName(file);
}

Result<std::shared_ptr<TableDef>> OrvalePrivate::tableOf(const Node &tableNode) const
{
    if (!CurrentDatabase)
        return makeError(ErrorNumber::ObjectRequired, QCoreApplication::translate("orv::Orvale", "No database is open."));
    auto text = tableNode.text();
    if (!text)
        return text.error();
    auto tables = CurrentDatabase->tableDefs();
    if (!tables)
        return tables.error();
    return (*tables)->item(*text);
}

Node OrvalePrivate::objectNode(const QString &name) const
{
    const TreeView &tv = *tvDatabase;
    const auto isObject = [&](const Node &n) {
        const QString tag = n.tagText();
        return (tag == u"Table" || tag == u"Query") && n.text().valueOr({}) == name;
    };
    if (auto n = tv.node(TreeKeys::object(name)); n && isObject(*n))
        return *n;
    for (const Node &n : tv.topLevelNodes())
        if (isObject(n))
            return n;
    return {};
}

} // namespace orv
