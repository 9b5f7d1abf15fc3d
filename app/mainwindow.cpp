#include "mainwindow.h"

#include "controlinternals.h"
#include "daoengine.h"
#include "dbengine.h"
#include "frmdatagrid.h"
#include "notices.h"
#include "plural.h"
#include "orvale.h"
#include "propertystore.h"
#include "stoppablework.h"
#include "treeview.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace orv {

namespace {
constexpr int kMaxRecent = 8;
constexpr int kMaxLog = 200;
const QString kControlGroup = QStringLiteral("Orvale1");
const QString kDatabaseNameKey = QStringLiteral("DatabaseName");
const QString kTreeStateKey = QStringLiteral("TreeState");
const QString kTreeStateFileKey = QStringLiteral("TreeStateFile");

// The saved store without its file name: the window chooses the one file it
// loads at start, after it is shown.
class FlagsOnly : public PropertyStore {
public:
    explicit FlagsOnly(PropertyStore &store) : m_store(store) {}
    Variant read(const QString &key, const Variant &defaultValue) override
    {
        // The control is told that no name was stored, so reading its properties restores the
        // flags without starting a load.
        return key == kDatabaseNameKey ? defaultValue : m_store.read(key, defaultValue);
    }
    // Only reading is masked; a write of DatabaseName would reach the wrapped store like any
    // other.
    void write(const QString &key, const Variant &value, const Variant &defaultValue) override
    {
        m_store.write(key, value, defaultValue);
    }

private:
    // Held by reference: the wrapped store has to outlive this one, as the two locals in the
    // window's constructor do by their order.
    PropertyStore &m_store;
};

// The local file a drop carries, if it carries one that may be a database.
QString droppedFile(const QMimeData *mime)
{
    // An empty result means "not for us" to both drag handlers.
    if (!mime || !mime->hasUrls())
        return QString();
    // The first match wins: folders and remote addresses are passed over, so a folder dropped
    // together with a.mdb gives a.mdb. The file's extension is not looked at.
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            return url.toLocalFile();
    return QString();
}

// Two names of the same database: the engine keeps the absolute file name.
bool sameDatabase(const QString &opened, const QString &named)
{
    // A connection string has no path to compare. It counts as a match, which leaves the decision
    // to the caller's test for a new database object.
    if (isConnectionString(named))
        return true;
    // Relative names are resolved against the working directory: in /data, "stock.mdb" matches
    // "/data/stock.mdb". The comparison is of text, so a link and its target count as different.
    return QFileInfo(opened).absoluteFilePath() == QFileInfo(named).absoluteFilePath();
}

enum class Counted { Tables, Queries, Records };

// "1 table", "3 tables": the number in the user's locale, the word in the
// form the number takes in the user's language.
QString counted(qint64 n, Counted what)
{
    const int form = pluralCount(n);
    switch (what) {
    case Counted::Tables:
        return n == 1 ? QCoreApplication::translate("orv::MainWindow", "1 table")
                      : withCount(QCoreApplication::translate("orv::MainWindow", "%1 tables", "more than one, or none", form), n);
    case Counted::Queries:
        return n == 1 ? QCoreApplication::translate("orv::MainWindow", "1 query")
                      : withCount(QCoreApplication::translate("orv::MainWindow", "%1 queries", "more than one, or none", form), n);
    case Counted::Records:
        return n == 1 ? QCoreApplication::translate("orv::MainWindow", "1 record")
                      : withCount(QCoreApplication::translate("orv::MainWindow", "%1 records", "more than one, or none", form), n);
    }
    return QLocale().toString(n);
}

QString displayName(const QString &name)
{
    return isConnectionString(name) ? name : QFileInfo(name).fileName();
}

// The folders of path, nearest first.
QStringList foldersOf(const QString &path)
{
    QStringList parts = QFileInfo(path).absolutePath().split(u'/', Qt::SkipEmptyParts);
    std::reverse(parts.begin(), parts.end());
    return parts;
}

// How many of its nearest folders tell path from each of others (files of the
// same name), at least one; all of them when nothing else does.
int foldersNeeded(const QString &path, const QStringList &others)
{
    const QStringList mine = foldersOf(path);
    int needed = 1;
    for (const QString &other : others) {
        if (other == path)
            continue;
        const QStringList theirs = foldersOf(other);
        int k = 0;
        while (k < mine.size() && k < theirs.size() && mine[k] == theirs[k])
            ++k;
        needed = std::max(needed, std::min(k + 1, int(mine.size())));
    }
    return needed;
}
} // namespace

// The engines' own reading of a name: a connection string is no file, and
// what is shown of one never holds its password.
bool isConnectionString(const QString &name)
{
    return DBEngine::isConnectionString(name);
}

QString withoutPassword(const QString &name)
{
    return DBEngine::withoutPassword(name);
}

QString itemKindName(int type)
{
    static const struct {
        const char *source;
        const char *comment;
    } names[] = {
        QT_TRANSLATE_NOOP3("orv::MainWindow", "Table", "an item's kind"),
        QT_TRANSLATE_NOOP3("orv::MainWindow", "Query", "an item's kind"),
        QT_TRANSLATE_NOOP3("orv::MainWindow", "Field", "an item's kind"),
        QT_TRANSLATE_NOOP3("orv::MainWindow", "Index", "an item's kind"),
        QT_TRANSLATE_NOOP3("orv::MainWindow", "Property", "an item's kind"),
        QT_TRANSLATE_NOOP3("orv::MainWindow", "Collection", "an item's kind"),
        QT_TRANSLATE_NOOP3("orv::MainWindow", "Relation", "an item's kind"),
    };
    return type >= 0 && type < 7 ? QCoreApplication::translate("orv::MainWindow", names[type].source, names[type].comment)
                                 : QString::number(type);
}

QString daoTypeName(int type)
{
    switch (type) {
    case DaoType::Boolean: return QCoreApplication::translate("orv::MainWindow", "Boolean", "a field\'s type");
    case DaoType::Byte: return QCoreApplication::translate("orv::MainWindow", "Byte", "a field\'s type");
    case DaoType::Integer: return QCoreApplication::translate("orv::MainWindow", "Integer", "a field\'s type");
    case DaoType::Long: return QCoreApplication::translate("orv::MainWindow", "Long", "a field\'s type");
    case DaoType::Currency: return QCoreApplication::translate("orv::MainWindow", "Currency", "a field\'s type");
    case DaoType::Single: return QCoreApplication::translate("orv::MainWindow", "Single", "a field\'s type");
    case DaoType::Double: return QCoreApplication::translate("orv::MainWindow", "Double", "a field\'s type");
    case DaoType::Date: return QCoreApplication::translate("orv::MainWindow", "Date/Time", "a field\'s type");
    case DaoType::Binary: return QCoreApplication::translate("orv::MainWindow", "Binary", "a field\'s type");
    case DaoType::Text: return QCoreApplication::translate("orv::MainWindow", "Text", "a field\'s type");
    case DaoType::LongBinary: return QCoreApplication::translate("orv::MainWindow", "Long Binary", "a field\'s type");
    case DaoType::Memo: return QCoreApplication::translate("orv::MainWindow", "Memo", "a field\'s type");
    case DaoType::Guid: return QCoreApplication::translate("orv::MainWindow", "GUID", "a field\'s type");
    case DaoType::BigInt: return QCoreApplication::translate("orv::MainWindow", "Big Integer", "a field\'s type");
    case DaoType::VarBinary: return QCoreApplication::translate("orv::MainWindow", "VarBinary", "a field\'s type");
    case DaoType::Char: return QCoreApplication::translate("orv::MainWindow", "Char", "a field\'s type");
    case DaoType::Numeric: return QCoreApplication::translate("orv::MainWindow", "Numeric", "a field\'s type");
    case DaoType::Decimal: return QCoreApplication::translate("orv::MainWindow", "Decimal", "a field\'s type");
    case DaoType::Float: return QCoreApplication::translate("orv::MainWindow", "Float", "a field\'s type");
    case DaoType::Time: return QCoreApplication::translate("orv::MainWindow", "Time", "a field\'s type");
    case DaoType::TimeStamp: return QCoreApplication::translate("orv::MainWindow", "TimeStamp", "a field\'s type");
    // As the Access engine names a complex field's kind (its ComplexType).
    case DaoType::Attachment: return QCoreApplication::translate("orv::MainWindow", "Attachment", "a field\'s type");
    case DaoType::ComplexByte: return QCoreApplication::translate("orv::MainWindow", "Multi-valued Byte", "a field\'s type");
    case DaoType::ComplexInteger: return QCoreApplication::translate("orv::MainWindow", "Multi-valued Integer", "a field\'s type");
    case DaoType::ComplexLong: return QCoreApplication::translate("orv::MainWindow", "Multi-valued Long Integer", "a field\'s type");
    case DaoType::ComplexSingle: return QCoreApplication::translate("orv::MainWindow", "Multi-valued Single", "a field\'s type");
    case DaoType::ComplexDouble: return QCoreApplication::translate("orv::MainWindow", "Multi-valued Double", "a field\'s type");
    case DaoType::ComplexGuid: return QCoreApplication::translate("orv::MainWindow", "Multi-valued Replication ID", "a field\'s type");
    case DaoType::ComplexDecimal: return QCoreApplication::translate("orv::MainWindow", "Multi-valued Decimal", "a field\'s type");
    case DaoType::ComplexText: return QCoreApplication::translate("orv::MainWindow", "Multi-valued Text", "a field\'s type");
    default: return QCoreApplication::translate("orv::MainWindow", "Type %1", "a field\'s type").arg(type);
    }
}

MainWindow::MainWindow(QSettings *settings, QWidget *parent) : QMainWindow(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("orvaleMainWindow"));
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    auto *treePane = new QWidget(splitter);
    auto *treeLayout = new QVBoxLayout(treePane);
    m_treeLayout = treeLayout;
    placeTreePane();
    treeLayout->setSpacing(2);
    m_filter = new QLineEdit(treePane);
    m_filter->setObjectName(QStringLiteral("filterBox"));
    m_filter->setPlaceholderText(tr("Filter tables and queries (Ctrl+F)"));
    m_filter->setAccessibleName(tr("Filter tables and queries"));
    m_filter->setClearButtonEnabled(true);
    // Qt's clear button (the box's only button) has no name of its own for a screen reader.
    for (QWidget *w : m_filter->findChildren<QWidget *>())
        if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w); a && a->role() == QAccessible::PushButton)
            w->setAccessibleName(tr("Clear the filter"));
    m_filter->installEventFilter(this);
    m_control = new Orvale(treePane);
    m_control->setObjectName(QStringLiteral("Orvale1"));
    // The window's Refresh, like the tree's, keeps the tree as it was.
    m_control->setKeepState(true);
    treeLayout->addWidget(m_filter);
    treeLayout->addWidget(m_control, 1);
    connect(m_filter, &QLineEdit::textChanged, m_control, &Orvale::setFilter);
    connect(m_control, &Orvale::FilterChanged, m_filter, [this] {
        if (m_filter->text() != m_control->filter()) {
            const QSignalBlocker block(m_filter);
            m_filter->setText(m_control->filter());
        }
    });

    auto *side = new QWidget(splitter);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(8, 8, 8, 8);
    sideLayout->setSpacing(10);

    auto *details = new QGroupBox(tr("Selected item"), side);
    auto *form = new QFormLayout(details);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight);
    auto makeValue = [details] {
        auto *l = new QLabel(details);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Beside its title whatever the value's own direction: a wrapped
        // label would otherwise align a Latin name to the left of a
        // right-to-left form.
        l->setAlignment(Qt::AlignAbsolute | Qt::AlignTop
                        | (details->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
        l->setWordWrap(true);
        l->setMinimumWidth(120);
        // The whole field column, and as many lines as the text takes there: a
        // form layout grows only expanding fields, and a wrapped label left at
        // its size hint breaks short texts and clips the lines below the first.
        QSizePolicy fill(QSizePolicy::Expanding, QSizePolicy::Preferred);
        fill.setHeightForWidth(true);
        l->setSizePolicy(fill);
        return l;
    };
    m_name = makeValue();
    m_kind = makeValue();
    m_type = makeValue();
    m_value = makeValue();
    m_name->setObjectName(QStringLiteral("itemName"));
    m_kind->setObjectName(QStringLiteral("itemKind"));
    m_type->setObjectName(QStringLiteral("itemType"));
    m_value->setObjectName(QStringLiteral("itemValue"));
    m_typeLabel = new QLabel(tr("Type:"), details);
    m_valueLabel = new QLabel(tr("Value:"), details);
    form->addRow(tr("Name:"), m_name);
    form->addRow(tr("Kind:"), m_kind);
    form->addRow(m_typeLabel, m_type);
    form->addRow(m_valueLabel, m_value);
    m_details = form;
    showNothingSelected();

    auto *logBox = new QGroupBox(tr("Events"), side);
    auto *logLayout = new QVBoxLayout(logBox);
    m_log = new QListWidget(logBox);
    m_log->setObjectName(QStringLiteral("eventLog"));
    m_log->setAccessibleName(tr("Events"));
    m_log->setAlternatingRowColors(true);
    m_log->setUniformItemSizes(true);
    logLayout->addWidget(m_log);

    sideLayout->addWidget(details);
    sideLayout->addWidget(logBox, 1);

    splitter->addWidget(treePane);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({460, 340});
    setCentralWidget(splitter);

    connect(m_control, &Orvale::ItemSelected, this,
            [this](const QString &name, const DaoRef &item, Orvale::orvItemType type) {
                onItemSelected(name, item, int(type));
            });
    connect(m_control, &Orvale::DatabaseNameChanged, this, &MainWindow::onDatabaseNameChanged);
    connect(m_control, &Orvale::RecordsCounted, this, [this](const QString &, qint64) {
        ++m_counted;
        showStatus(m_control->isCounting()
                       ? tr("Counting records: %1 counted so far.").arg(counted(m_counted, Counted::Tables))
                       : tr("Counted the records of %1.").arg(counted(m_counted, Counted::Tables)));
    });
    connect(m_control, &Orvale::ErrorReported, this, [this](int, const QString &description) {
        if (m_loadError.isEmpty())
            m_loadError = description;
        showStatus(description, StatusKind::Failure);
        logEvent(tr("ErrorReported  %1").arg(description));
        // Reported before the control has settled what it keeps (the database
        // before, or none): the title follows once it has.
        QTimer::singleShot(0, this, &MainWindow::updateTitle);
    });
    // Every load opens the database anew, also a Refresh (the popup's Refresh
    // List, F5 in the tree, a host's refresh()), which raises no
    // DatabaseNameChanged: the window follows each one as it ends.
    connect(m_control, &Orvale::loadFinished, this, &MainWindow::followLoad);
    // The record set viewer is the control's child: its count goes to the status bar.
    m_control->installEventFilter(this);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusMessage"));
    m_status->setTextFormat(Qt::PlainText);
    // Its text is cut to its width (fitStatus), never the window to its text.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_status->setMinimumWidth(1);
    m_status->installEventFilter(this);
    statusBar()->addWidget(m_status, 1);
    // A failure in the status bar gives way once the user goes on.
    qApp->installEventFilter(this);
    // Tables and queries deleted, or added by a refresh: the count follows.
    QAbstractItemModel *tree = treeViewOf(*m_control)->model();
    auto recount = [this](const QModelIndex &parent) {
        if (!parent.isValid() && m_statusKind == StatusKind::State)
            showState();
    };
    connect(tree, &QAbstractItemModel::rowsRemoved, this, recount);
    connect(tree, &QAbstractItemModel::rowsInserted, this, recount);
    // The pane follows the control's selection: once the selected object is
    // gone (deleted, or found gone by a click) the pane describes nothing.
    connect(m_control, &Orvale::selectedItemChanged, this, [this](const DaoRef &item) {
        const DaoRef was = std::exchange(m_selected, item);
        if (!item && m_shownItem && m_shownItem == was)
            showNothingSelected();
    });
    // A label that changed is a rename or a value written through the
    // property dialog: the object described may be the one that changed.
    connect(tree, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (m_shownItem && roles.contains(Qt::DisplayRole))
                    describeShownItem();
            });
    setAcceptDrops(true);
    // A long load tells how far it got (the control repaints the window
    // meanwhile); the load's end leaves what the window says of it.
    connect(m_control, &Orvale::LoadProgress, this, [this](int done, int total) {
        if (total > 0 && done >= total)
            showState();
        else if (total > 0)
            showStatus(tr("Loading: %1 of %2 tables and queries").arg(done).arg(total));
        else
            showStatus(tr("Opening the database..."));
    });

    // What an engine tells that is no failure (a lost connection made again).
    setNoticeHandler([this](const QString &text) {
        showStatus(text);
        logEvent(text);
    });

    buildMenus();
    resize(820, 580);
    // The keys of the tree first; Ctrl+F goes to the filter.
    treeViewOf(*m_control)->setFocus();
    if (m_settings) {
        m_recent = m_settings->value(QStringLiteral("RecentFiles")).toStringList();
        rebuildRecentMenu();
        restoreGeometry(m_settings->value(QStringLiteral("Geometry")).toByteArray());
        // Only a store a run of this window wrote grants what it lacks (a
        // flag left at its default is not written); a first start keeps a
        // new control's flags, all False.
        if (m_settings->contains(kControlGroup + u'/' + kDatabaseNameKey)) {
            SettingsPropertyStore saved(*m_settings, kControlGroup);
            FlagsOnly store(saved);
            m_control->readProperties(store);
        }
        // Restoring sets the flags without notifications: show them as they are now.
        for (QAction *a : findChildren<QAction *>()) {
            const QByteArray name = a->objectName().toLatin1();
            if (name.startsWith("actionAllow") || name.startsWith("actionShow") || name == "actionBrowseQueries"
                || name == "actionFilterFields")
                a->setChecked(m_control->property(name.mid(6).constData()).toBool());
        }
        m_control->setKeepState(true);
        const QSignalBlocker block(m_filter);
        m_filter->setText(m_control->filter());
    }
    updateTitle();
    showState();
}

MainWindow::~MainWindow()
{
    setNoticeHandler({});
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    QAction *open = file->addAction(QIcon::fromTheme(QStringLiteral("document-open")), tr("&Open Database..."));
    open->setObjectName(QStringLiteral("actionOpen"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] {
        const QString f = QFileDialog::getOpenFileName(
            this, tr("Open Database"), QFileInfo(m_control->databaseName()).absolutePath(),
            tr("Databases (*.mdb *.accdb *.db *.sqlite *.sqlite3);;Access Databases (*.mdb *.accdb);;"
               "SQLite Databases (*.db *.sqlite *.sqlite3);;All Files (*)"));
        if (!f.isEmpty())
            openFile(f);
    });
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    m_recentMenu->setObjectName(QStringLiteral("menuRecent"));
    file->addSeparator();
    QAction *refresh = file->addAction(tr("Re&fresh"));
    refresh->setObjectName(QStringLiteral("actionRefresh"));
    refresh->setShortcut(QKeySequence::Refresh);
    connect(refresh, &QAction::triggered, this, [this] {
        // The database shown, also after a name that failed, as it was shown.
        if (shownDatabase().isEmpty())
            return;
        if (m_control->databaseName() == m_openedName) {
            m_control->refresh();
            return;
        }
        const QByteArray state = m_control->saveState();
        m_control->setDatabaseName(m_openedName);
        m_control->restoreState(state);
    });
    file->addSeparator();
    // The control's own command: the window offers it, so the popup does too.
    m_control->setAllowConvert(true);
    m_convert = file->addAction(tr("Con&vert Database..."));
    m_convert->setObjectName(QStringLiteral("actionConvert"));
    m_convert->setEnabled(false);
    connect(m_convert, &QAction::triggered, this, [this] {
        if (QAction *command = m_control->findChild<QAction *>(QStringLiteral("mnuDBPUConvert")))
            command->trigger();
    });
    file->addSeparator();
    QAction *quit = file->addAction(tr("&Quit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu *settings = menuBar()->addMenu(tr("&Settings"));
    struct Flag {
        const char *name;
        QString text;
        bool (Orvale::*get)() const;
        void (Orvale::*set)(bool);
        void (Orvale::*changed)();
    };
    const Flag flags[] = {
        {"actionAllowSys", tr("Show &System Tables"), &Orvale::allowSys, &Orvale::setAllowSys, &Orvale::AllowSysChanged},
        {"actionAllowRename", tr("Allow &Rename"), &Orvale::allowRename, &Orvale::setAllowRename, &Orvale::AllowRenameChanged},
        {"actionAllowDelete", tr("Allow &Delete"), &Orvale::allowDelete, &Orvale::setAllowDelete, &Orvale::AllowDeleteChanged},
        {"actionAllowEdit", tr("Allow &Edit"), &Orvale::allowEdit, &Orvale::setAllowEdit, &Orvale::AllowEditChanged},
    };
    for (const Flag &f : flags) {
        QAction *a = settings->addAction(f.text);
        a->setObjectName(QString::fromLatin1(f.name));
        a->setCheckable(true);
        a->setChecked((m_control->*f.get)());
        auto set = f.set;
        connect(a, &QAction::toggled, this, [this, set](bool on) { (m_control->*set)(on); });
        auto get = f.get;
        connect(m_control, f.changed, a, [this, a, get] {
            const QSignalBlocker block(a);
            a->setChecked((m_control->*get)());
        });
    }
    settings->addSeparator();
    settings->addAction(tr("System tables show after the next refresh."))->setEnabled(false);

    QMenu *view = menuBar()->addMenu(tr("&View"));
    QAction *find = view->addAction(tr("&Find..."));
    find->setObjectName(QStringLiteral("actionFind"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        m_filter->setFocus(Qt::ShortcutFocusReason);
        m_filter->selectAll();
    });
    view->addSeparator();
    const Flag shows[] = {
        {"actionShowRelations", tr("Show &Relationships"), &Orvale::showRelations, &Orvale::setShowRelations,
         &Orvale::ShowRelationsChanged},
        {"actionShowCounts", tr("Show Record &Counts"), &Orvale::showCounts, &Orvale::setShowCounts,
         &Orvale::ShowCountsChanged},
        {"actionFilterFields", tr("Filter Matches Field &Names"), &Orvale::filterFields, &Orvale::setFilterFields,
         &Orvale::FilterFieldsChanged},
        {"actionBrowseQueries", tr("&Browse Queries"), &Orvale::browseQueries, &Orvale::setBrowseQueries,
         &Orvale::BrowseQueriesChanged},
    };
    for (const Flag &f : shows) {
        if (f.set == &Orvale::setFilterFields) {
            // Beside the counts they belong to.
            QAction *countAll = view->addAction(tr("C&ount All Records"));
            countAll->setObjectName(QStringLiteral("actionCountRecords"));
            connect(countAll, &QAction::triggered, this, [this] {
                m_control->setShowCounts(true);
                m_counted = 0;
                m_control->countRecords();
            });
            QAction *stop = view->addAction(tr("&Stop Counting"));
            stop->setObjectName(QStringLiteral("actionStopCounting"));
            connect(stop, &QAction::triggered, this, [this] {
                m_control->stopCounting();
                showStatus(tr("Counting stopped: %1 counted.").arg(counted(m_counted, Counted::Tables)));
            });
            // Offered while there is a counting to stop.
            connect(view, &QMenu::aboutToShow, stop, [this, stop] { stop->setEnabled(m_control->isCounting()); });
            view->addSeparator();
        }
        QAction *a = view->addAction(f.text);
        a->setObjectName(QString::fromLatin1(f.name));
        a->setCheckable(true);
        a->setChecked((m_control->*f.get)());
        auto set = f.set;
        const bool reloads = f.set == &Orvale::setShowRelations; // the folders come with a load
        connect(a, &QAction::toggled, this, [this, set, reloads](bool on) {
            (m_control->*set)(on);
            if (reloads && !shownDatabase().isEmpty())
                m_control->refresh();
        });
        auto get = f.get;
        connect(m_control, f.changed, a, [this, a, get] {
            const QSignalBlocker block(a);
            a->setChecked((m_control->*get)());
        });
    }
    // Help comes last, as on every desktop.
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    QAction *about = help->addAction(tr("&About Orvale"));
    about->setObjectName(QStringLiteral("actionAbout"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] {
        QMessageBox box(QMessageBox::Information, tr("About Orvale"), aboutText(), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("aboutBox"));
        box.setIconPixmap(windowIcon().pixmap(64, 64));
        box.exec();
    });
}

void MainWindow::openFile(const QString &file)
{
    // A file name is made absolute so that, once recorded, it still leads to the file when a later
    // run starts in another folder. A connection string must pass unchanged, since it would be
    // mangled as a path.
    m_control->setDatabaseName(isConnectionString(file) ? file : QFileInfo(file).absoluteFilePath());
}

QString MainWindow::savedDatabaseName() const
{
    if (!m_settings)
        return QString();
    // Read from the settings directly, because FlagsOnly keeps the name from the control and the
    // control therefore cannot be asked for it.
    return m_settings->value(kControlGroup + u'/' + kDatabaseNameKey).toString();
}

void MainWindow::openAtStart(const QString &argument)
{
    // A file named by the user replaces the saved one and skips the checks below: its failure is
    // reported by the control like that of any other file opened.
    if (!argument.isEmpty()) {
        openFile(argument);
        return;
    }
    const QString saved = savedDatabaseName();
    if (saved.isEmpty())
        return;
    // Not asked for this time: a file that went away brings up no dialog,
    // and nothing but a regular file is read (a FIFO would block the start).
    if (!isConnectionString(saved)) {
        // Tested before the kind of file, so that a missing file gets its own message.
        if (!QFileInfo::exists(saved)) {
            showStatus(tr("The last database, %1, is not there any more.").arg(saved));
            return;
        }
        // An empty kind stands for a regular file; otherwise the text is put into the message as
        // the description of what was found.
        if (const QString kind = DBEngine::nonRegularKind(saved); !kind.isEmpty()) {
            showStatus(tr("The last database, %1, is %2 now, not a database file; it was not opened.").arg(saved, kind));
            return;
        }
    }
    openFile(saved);
}

QString MainWindow::statusText() const
{
    return m_statusText;
}

void MainWindow::showStatus(const QString &text, StatusKind kind)
{
    m_statusText = text;
    m_statusKind = kind;
    fitStatus();
}

void MainWindow::fitStatus()
{
    const QString shown = m_status->fontMetrics().elidedText(m_statusText, Qt::ElideRight, m_status->width());
    m_status->setText(shown);
    m_status->setToolTip(shown == m_statusText ? QString() : m_statusText);
}

std::shared_ptr<Database> MainWindow::shownDatabaseObject() const
{
    std::shared_ptr<Database> db = m_control->currentDatabase();
    if (!db)
        return nullptr;
    if (db == m_loaded.lock())
        return db;
    const bool reloaded = !m_openedName.isEmpty() && m_control->databaseName() == m_openedName;
    return reloaded ? db : nullptr;
}

QString MainWindow::readOnlyReason() const
{
    const std::shared_ptr<Database> db = shownDatabaseObject();
    if (!db)
        return QString();
    return engineOf(*db)->readOnlyReason().value_or(QString());
}

void MainWindow::showState()
{
    if (shownDatabase().isEmpty()) {
        showStatus(tr("No database is open: choose one with File > Open Database, or drop its file here."),
                   StatusKind::State);
        return;
    }
    int tables = 0;
    int queries = 0;
    for (const Node &n : treeViewOf(*m_control)->topLevelNodes()) {
        const QString tag = n.tagText();
        tables += tag == u"Table";
        queries += tag == u"Query";
    }
    QString text = tr("Opened %1: %2, %3.")
                       .arg(displayName(m_shown), counted(tables, Counted::Tables), counted(queries, Counted::Queries));
    if (!m_loadNote.isEmpty())
        text += u' ' + m_loadNote;
    if (const QString why = readOnlyReason(); !why.isEmpty())
        text += tr(" Read-only: %1.").arg(why);
    showStatus(text, StatusKind::State);
}

QString MainWindow::aboutText()
{
    QString text = tr("Orvale %1\n\nA browser of database schemas: SQLite files, Access files and PostgreSQL "
                      "databases.\n\nBuilt on:\n")
                       .arg(QStringLiteral(ORVALE_PROGRAM_VERSION));
    text += tr("  Qt %1 (GNU LGPL 3)\n").arg(QLatin1String(qVersion()));
    for (const DBEngine::Library &l : DBEngine::libraries())
        text += QStringLiteral("  %1 %2 (%3)\n").arg(l.name, l.version, l.licence);
    // A build that names its licence names it as it is; none named is told in the user's words.
    const QString licence = QStringLiteral(ORVALE_LICENCE);
    text += tr("\nLicence: %1").arg(licence.isEmpty() ? tr("none stated: the project has not declared a licence yet") : licence);
    return text;
}

void MainWindow::onDatabaseNameChanged()
{
    followLoad();
    // Once the load is over: restoring opens nodes, reading the database.
    if (std::exchange(m_restorePending, false))
        restoreTreeState();
    logEvent(tr("DatabaseName = %1").arg(withoutPassword(m_control->databaseName())));
}

void MainWindow::followLoad()
{
    const std::shared_ptr<Database> db = m_control->currentDatabase();
    const QString name = m_control->databaseName();
    // A new database object comes only from a load that succeeded, and loads
    // open DatabaseName; a failure keeps the one before or none.
    if (db && db != m_loaded.lock() && sameDatabase(db->name(), name)) {
        m_loaded = db;
        m_openedName = name;
        m_shown = withoutPassword(name);
        rememberRecent(m_shown);
        // A part of the tree the engine could not read is said, not counted as none.
        m_loadNote = m_loadError;
        showState();
        m_restorePending = true;
    }
    m_loadError.clear(); // said with this load, or by itself when the load failed
    updateTitle();
    // Only an Access database converts.
    m_convert->setEnabled(!shownDatabase().isEmpty() && !isConnectionString(m_shown)
                          && DBEngine::sniff(m_shown) == DBEngine::FileKind::Access);
}

void MainWindow::showNothingSelected()
{
    m_shownItem.reset();
    m_name->setText(tr("(nothing selected)"));
    m_kind->clear();
    m_typeLabel->setText(tr("Type:"));
    m_valueLabel->setText(tr("Value:"));
    m_type->clear();
    m_value->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{m_typeLabel, m_type, m_valueLabel, m_value})
        w->setVisible(true);
    nameValues();
}

void MainWindow::onItemSelected(const QString &name, const DaoRef &item, int type)
{
    m_shownItem = item;
    m_shownName = name;
    m_shownType = type;
    describeShownItem();
    logEvent(tr("ItemSelected  %1  (%2)").arg(name, itemKindName(type)));
}

void MainWindow::describeShownItem()
{
    const DaoRef &item = m_shownItem;
    // A table, query, field or index is named as it is now, also after a
    // rename; a property or a folder keeps the name the tree gave it.
    if (std::dynamic_pointer_cast<SchemaObject>(item))
        m_shownName = item->name();
    m_name->setText(m_shownName);
    m_kind->setText(itemKindName(m_shownType));
    m_typeLabel->setText(tr("Type:"));
    m_valueLabel->setText(tr("Value:"));
    m_type->clear();
    m_value->clear();
    if (auto p = std::dynamic_pointer_cast<Property>(item)) {
        m_type->setText(QStringLiteral("%1 (%2)").arg(daoTypeName(p->type())).arg(p->type()));
        // A value read on its own may take long (a table's RecordCount is
        // counted): the window paints meanwhile, and a key or a click in it
        // stops the reading.
        Result<Variant> v = Variant();
        StoppableWork reading(this, nullptr, nullptr);
        reading.setStopOnAnyInput(true);
        const Status read = reading.run([&] {
            v = p->value();
            return Status();
        });
        if (v && !read)
            v = read.error();
        m_value->setText(v ? v->toText() : tr("cannot be read: %1").arg(v.error().description));
    } else if (auto c = std::dynamic_pointer_cast<CollectionBase>(item)) {
        m_valueLabel->setText(tr("Count:"));
        if (auto f = std::dynamic_pointer_cast<Fields>(item))
            m_value->setNum(f->count());
        else if (auto i = std::dynamic_pointer_cast<Indexes>(item))
            m_value->setNum(i->count());
        else if (auto ps = std::dynamic_pointer_cast<Properties>(item))
            m_value->setNum(ps->count());
        else if (auto rs = std::dynamic_pointer_cast<Relations>(item))
            m_value->setNum(rs->count());
    } else if (auto r = std::dynamic_pointer_cast<Relation>(item)) {
        // Which fields of which table hold which table's key, and what its rules say.
        QStringList fields, foreignFields;
        for (const RelationColumn &c : r->fields()) {
            fields << c.name;
            foreignFields << c.foreignName;
        }
        m_typeLabel->setText(tr("Key:"));
        m_type->setText(tr("%1 (%2) refers to %3 (%4)")
                            .arg(r->foreignTable(), foreignFields.join(QStringLiteral(", ")), r->table(),
                                 fields.join(QStringLiteral(", "))));
        m_valueLabel->setText(tr("Rules:"));
        m_value->setText(tr("on update %1, on delete %2%3")
                             .arg(r->onUpdate(), r->onDelete(), r->enforced() ? QString() : tr("; not enforced")));
    } else if (auto t = std::dynamic_pointer_cast<TableDef>(item)) {
        m_typeLabel->setText(tr("Attributes:"));
        auto a = t->attributes();
        m_type->setText(a ? QStringLiteral("0x%1").arg(*a, 8, 16, QLatin1Char('0')) : tr("unknown"));
        m_valueLabel->setText(tr("Connect:"));
        m_value->setText(t->connect());
    } else if (auto o = std::dynamic_pointer_cast<SchemaObject>(item)) {
        // A field, an index or a query: two of its own properties say most.
        const bool isField = o->kind() == ObjectKind::Field;
        const bool isIndex = o->kind() == ObjectKind::Index;
        const QString first = isField ? QStringLiteral("Type") : isIndex ? QStringLiteral("Fields") : QStringLiteral("Type");
        const QString second = isField ? QStringLiteral("Size") : isIndex ? QStringLiteral("Unique") : QStringLiteral("SQL");
        // The rows are titled by the properties they show, in the user's words.
        const auto title = [](const QString &property) {
            if (property == u"Type")
                return tr("Type:");
            if (property == u"Size")
                return tr("Size:");
            if (property == u"Fields")
                return tr("Fields:");
            if (property == u"Unique")
                return tr("Unique:");
            return property + u':';
        };
        m_typeLabel->setText(title(first));
        m_valueLabel->setText(title(second));
        if (auto props = o->properties()) {
            auto text = [&](const QString &name) {
                auto p = (*props)->item(name);
                if (!p)
                    return QString();
                auto v = (*p)->value();
                if (!v)
                    return QString();
                if (name == u"Type" && isField)
                    return QStringLiteral("%1 (%2)").arg(daoTypeName(int(v->toInt64().valueOr(0))), v->toText());
                return v->toText();
            };
            m_type->setText(text(first));
            m_value->setText(text(second).left(400));
        }
    }
    m_typeLabel->setVisible(!m_type->text().isEmpty());
    m_type->setVisible(!m_type->text().isEmpty());
    m_valueLabel->setVisible(!m_value->text().isEmpty());
    m_value->setVisible(!m_value->text().isEmpty());
    nameValues();
}

void MainWindow::nameValues()
{
    for (QLabel *value : {m_name, m_kind, m_type, m_value}) {
        const auto *title = qobject_cast<QLabel *>(m_details->labelForField(value));
        QString heard = title ? title->text() : QString();
        heard.remove(u'&');
        if (!value->text().isEmpty())
            heard += u' ' + value->text();
        value->setAccessibleName(heard);
    }
}

void MainWindow::logEvent(const QString &text)
{
    m_log->addItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + text);
    // With the 201st line the oldest one goes. takeItem hands the item over to the caller, so it
    // has to be deleted here.
    while (m_log->count() > kMaxLog)
        delete m_log->takeItem(0);
    m_log->scrollToBottom();
}

QString MainWindow::shownDatabase() const
{
    return shownDatabaseObject() ? m_shown : QString();
}

void MainWindow::updateTitle()
{
    const QString shown = shownDatabase();
    const QString readOnly = readOnlyReason().isEmpty() ? QString() : tr(" (read-only)");
    setWindowTitle(shown.isEmpty() ? QStringLiteral("Orvale")
                                   : QStringLiteral("%1%2 — Orvale").arg(displayName(shown), readOnly));
    setWindowFilePath(isConnectionString(shown) ? QString() : shown);
}

void MainWindow::rememberRecent(const QString &file)
{
    // Taking the name out before putting it in front moves it up without a duplicate: a, b, c
    // becomes c, a, b when c is opened. Names are compared as exact text. The list reaches the
    // settings only in save.
    m_recent.removeAll(file);
    m_recent.prepend(file);
    while (m_recent.size() > kMaxRecent)
        m_recent.removeLast();
    rebuildRecentMenu();
}

QStringList MainWindow::recentLabels() const
{
    QStringList labels;
    for (const QString &f : m_recent) {
        if (isConnectionString(f)) {
            labels << f;
            continue;
        }
        const QString name = QFileInfo(f).fileName();
        QStringList namesakes;
        for (const QString &other : m_recent)
            if (!isConnectionString(other) && QFileInfo(other).fileName() == name)
                namesakes << other;
        if (namesakes.size() < 2) {
            labels << name;
            continue;
        }
        const QStringList folders = foldersOf(f);
        QStringList shown = folders.mid(0, foldersNeeded(f, namesakes));
        std::reverse(shown.begin(), shown.end());
        const bool whole = shown.size() == folders.size();
        labels << tr("%1 — %2%3").arg(name, whole ? QStringLiteral("/") : QStringLiteral("…/"), shown.join(u'/'));
    }
    return labels;
}

void MainWindow::rebuildRecentMenu()
{
    m_recentMenu->clear();
    const QStringList labels = recentLabels();
    for (qsizetype i = 0; i < m_recent.size(); ++i) {
        const QString f = m_recent[i];
        QAction *a = m_recentMenu->addAction(labels[i]);
        a->setToolTip(f);
        a->setStatusTip(f);
        connect(a, &QAction::triggered, this, [this, f] { openFile(f); });
    }
    m_recentMenu->setEnabled(!m_recent.isEmpty());
}

void MainWindow::save()
{
    if (!m_settings)
        return;
    m_settings->setValue(QStringLiteral("Geometry"), saveGeometry());
    m_settings->setValue(QStringLiteral("RecentFiles"), m_recent);
    SettingsPropertyStore store(*m_settings, kControlGroup);
    m_control->writeProperties(store);
    // The file to open next time is the one shown, not a name that failed,
    // and the tree as it was left, for that file.
    store.write(kDatabaseNameKey, Variant(shownDatabase()), Variant(false));
    m_settings->setValue(kTreeStateFileKey, shownDatabase());
    m_settings->setValue(kTreeStateKey, shownDatabase().isEmpty() ? QByteArray() : m_control->saveState());
    m_settings->sync();
}

void MainWindow::restoreTreeState()
{
    if (!m_settings || m_stateRestored)
        return;
    m_stateRestored = true; // the first database of a run only: later ones start as loaded
    if (m_settings->value(kTreeStateFileKey).toString() != m_shown)
        return;
    m_control->restoreState(m_settings->value(kTreeStateKey).toByteArray());
}

void MainWindow::placeTreePane()
{
    if (isRightToLeft())
        m_treeLayout->setContentsMargins(0, 4, 4, 0);
    else
        m_treeLayout->setContentsMargins(4, 4, 0, 0);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        placeTreePane();
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The one place that saves. Quit comes through here as well because it calls close; a process
    // that ends without closing the window keeps nothing.
    save();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that is not accepted here is not followed by a drop on the window.
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    // Looked up again, since the file may have gone since the drag entered. The name is copied
    // into the timer's lambda because the mime data belongs to the drop.
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop has ended: loading may ask (a message box), and
    // the program the file came from waits for the drop to finish.
    QTimer::singleShot(0, this, [this, file] { openFile(file); });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_status && event->type() == QEvent::Resize)
        fitStatus();
    // The user goes on in this window (not in a box telling the failure):
    // what is open now is what happened last, until something else fails.
    if (m_statusKind == StatusKind::Failure
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        if (auto *w = qobject_cast<QWidget *>(watched); w && w->window() == this)
            showState();
    }
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Escape clears the filter; Down goes on to the tree.
        if (key->key() == Qt::Key_Escape && !m_filter->text().isEmpty()) {
            m_filter->clear();
            return true;
        }
        if (key->key() == Qt::Key_Down || (key->key() == Qt::Key_Escape && m_filter->text().isEmpty())) {
            treeViewOf(*m_control)->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (watched == m_control && event->type() == QEvent::ChildPolished) {
        auto *viewer = qobject_cast<frmDataGrid *>(static_cast<QChildEvent *>(event)->child());
        if (viewer && !viewer->property("orvaleStatusFollowed").toBool()) {
            viewer->setProperty("orvaleStatusFollowed", true);
            auto showCount = [this, viewer](qint64 count) {
                showStatus(count < 0 ? tr("Record set viewer: %1.").arg(viewer->windowTitle())
                                     : tr("Record set viewer: %1, %2.")
                                           .arg(viewer->windowTitle(), counted(count, Counted::Records)));
            };
            connect(viewer, &frmDataGrid::recordCountChanged, this, showCount);
            // Polished as it is first shown, after it opened its record set.
            if (viewer->isLoaded())
                showCount(viewer->recordCount());
            // Once it is gone its count says nothing: back to what is open.
            connect(viewer, &QObject::destroyed, this, [this] { showState(); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace orv
