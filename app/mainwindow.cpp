#include "mainwindow.h"

#include "orvale.h"
#include "propertystore.h"
#include "treeview.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orv {

namespace {
constexpr int kMaxRecent = 8;
constexpr int kMaxLog = 200;
const QString kControlGroup = QStringLiteral("Orvale1");
} // namespace

QString itemKindName(int type)
{
    static const char *names[] = {"Table", "Query", "Field", "Index", "Property", "Collection"};
    return type >= 0 && type < 6 ? QString::fromLatin1(names[type]) : QString::number(type);
}

QString daoTypeName(int type)
{
    switch (type) {
    case DaoType::Boolean: return QStringLiteral("Boolean");
    case DaoType::Byte: return QStringLiteral("Byte");
    case DaoType::Integer: return QStringLiteral("Integer");
    case DaoType::Long: return QStringLiteral("Long");
    case DaoType::Currency: return QStringLiteral("Currency");
    case DaoType::Single: return QStringLiteral("Single");
    case DaoType::Double: return QStringLiteral("Double");
    case DaoType::Date: return QStringLiteral("Date/Time");
    case DaoType::Binary: return QStringLiteral("Binary");
    case DaoType::Text: return QStringLiteral("Text");
    case DaoType::LongBinary: return QStringLiteral("Long Binary");
    case DaoType::Memo: return QStringLiteral("Memo");
    case DaoType::Guid: return QStringLiteral("GUID");
    case DaoType::BigInt: return QStringLiteral("Big Integer");
    case DaoType::Decimal: return QStringLiteral("Decimal");
    default: return QStringLiteral("Type %1").arg(type);
    }
}

MainWindow::MainWindow(QSettings *settings, QWidget *parent) : QMainWindow(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("orvaleMainWindow"));
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    m_control = new Orvale(splitter);
    m_control->setObjectName(QStringLiteral("Orvale1"));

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
        l->setWordWrap(true);
        l->setMinimumWidth(120);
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
    m_name->setText(tr("(nothing selected)"));

    auto *logBox = new QGroupBox(tr("Events"), side);
    auto *logLayout = new QVBoxLayout(logBox);
    m_log = new QListWidget(logBox);
    m_log->setObjectName(QStringLiteral("eventLog"));
    m_log->setAlternatingRowColors(true);
    m_log->setUniformItemSizes(true);
    logLayout->addWidget(m_log);

    sideLayout->addWidget(details);
    sideLayout->addWidget(logBox, 1);

    splitter->addWidget(m_control);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({460, 340});
    setCentralWidget(splitter);

    connect(m_control, &Orvale::ItemSelected, this,
            [this](const QString &name, const DaoRef &item, Orvale::orvItemType type) {
                onItemSelected(name, item, int(type));
            });
    connect(m_control, &Orvale::DatabaseNameChanged, this, [this] {
        updateTitle();
        if (!m_control->databaseName().isEmpty())
            rememberRecent(m_control->databaseName());
        logEvent(tr("DatabaseName = %1").arg(m_control->databaseName()));
    });

    buildMenus();
    resize(820, 580);
    if (m_settings) {
        m_recent = m_settings->value(QStringLiteral("RecentFiles")).toStringList();
        rebuildRecentMenu();
        restoreGeometry(m_settings->value(QStringLiteral("Geometry")).toByteArray());
        SettingsPropertyStore store(*m_settings, kControlGroup);
        m_control->readProperties(store);
        // Restoring sets the flags without notifications: show them as they are now.
        for (QAction *a : findChildren<QAction *>()) {
            const QByteArray name = a->objectName().toLatin1();
            if (name.startsWith("actionAllow"))
                a->setChecked(m_control->property(name.mid(6).constData()).toBool());
        }
    }
    updateTitle();
    statusBar()->showMessage(tr("Right-click a node for its commands; F2 renames."));
}

MainWindow::~MainWindow() = default;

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
    refresh->setShortcut(QKeySequence::Refresh);
    connect(refresh, &QAction::triggered, this, [this] {
        if (!m_control->databaseName().isEmpty())
            m_control->setDatabaseName(m_control->databaseName());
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
}

void MainWindow::openFile(const QString &file)
{
    m_control->setDatabaseName(QFileInfo(file).absoluteFilePath());
}

void MainWindow::onItemSelected(const QString &name, const DaoRef &item, int type)
{
    m_shown = item;
    m_name->setText(name);
    m_kind->setText(itemKindName(type));
    m_typeLabel->setText(tr("Type:"));
    m_valueLabel->setText(tr("Value:"));
    m_type->clear();
    m_value->clear();
    if (auto p = std::dynamic_pointer_cast<Property>(item)) {
        m_type->setText(QStringLiteral("%1 (%2)").arg(daoTypeName(p->type())).arg(p->type()));
        auto v = p->value();
        m_value->setText(v ? v->toText() : tr("cannot be read: %1").arg(v.error().description));
    } else if (auto c = std::dynamic_pointer_cast<CollectionBase>(item)) {
        m_valueLabel->setText(tr("Count:"));
        if (auto f = std::dynamic_pointer_cast<Fields>(item))
            m_value->setNum(f->count());
        else if (auto i = std::dynamic_pointer_cast<Indexes>(item))
            m_value->setNum(i->count());
        else if (auto ps = std::dynamic_pointer_cast<Properties>(item))
            m_value->setNum(ps->count());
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
        m_typeLabel->setText(first + u':');
        m_valueLabel->setText(second + u':');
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
    logEvent(tr("ItemSelected  %1  (%2)").arg(name, itemKindName(type)));
}

void MainWindow::logEvent(const QString &text)
{
    m_log->addItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + text);
    while (m_log->count() > kMaxLog)
        delete m_log->takeItem(0);
    m_log->scrollToBottom();
}

void MainWindow::updateTitle()
{
    const QString file = m_control->databaseName();
    setWindowTitle(file.isEmpty() ? QStringLiteral("Orvale")
                                  : QStringLiteral("%1 — Orvale").arg(QFileInfo(file).fileName()));
    setWindowFilePath(file);
}

void MainWindow::rememberRecent(const QString &file)
{
    m_recent.removeAll(file);
    m_recent.prepend(file);
    while (m_recent.size() > kMaxRecent)
        m_recent.removeLast();
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu()
{
    m_recentMenu->clear();
    for (const QString &f : std::as_const(m_recent)) {
        QAction *a = m_recentMenu->addAction(QFileInfo(f).fileName());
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
    m_settings->sync();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    save();
    event->accept();
}

} // namespace orv
