// A host of the Orvale control, built against the installed package only.
//
//   orvale-host-example FILE            a window holding the control on FILE
//   orvale-host-example FILE --walk     selects the first rows from the keyboard, then quits
//   orvale-host-example FILE --tour [ACCESS]
//                                       the public API, without any window or modal box:
//                                       the library's version; FILE's customers table read
//                                       without the widget; the control asking through
//                                       the host's dialog service and reporting every
//                                       failure by signal; nodes found and selected by key;
//                                       relationships and record counts; the tree's state,
//                                       Filter included, taken to another control; FILE
//                                       refused by the conversion, and ACCESS converted
//
// It prints what it sees on standard output, one line each.
#include <orvale/convert.h>
#include <orvale/dao.h>
#include <orvale/dialogs.h>
#include <orvale/orvale.h>
#include <orvale/version.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The host's answers to the control's questions: none opens a window. A
// missing file is answered with the file the host wants shown; every other
// question is declined, as a user pressing Cancel or No would.
class HostDialogs : public orv::DialogService {
public:
    QString fileToOffer;

    int messageBox(QWidget *, const QString &text, int style) override
    {
        say(QStringLiteral("asked message %1 %2").arg(style).arg(text));
        return (style & 0x7) == 4 ? orv::MsgAnswer::No : orv::MsgAnswer::OK;
    }
    QString inputBox(QWidget *, const QString &prompt) override
    {
        say(QStringLiteral("asked input ") + prompt);
        return {};
    }
    std::optional<QString> passwordBox(QWidget *, const QString &prompt) override
    {
        say(QStringLiteral("asked password ") + prompt);
        return std::nullopt;
    }
    QString openFileName(QWidget *, const QString &title, const QString &, int) override
    {
        say(QStringLiteral("asked open %1 -> %2").arg(title, fileToOffer));
        return fileToOffer;
    }
    void beep() override { say(QStringLiteral("asked beep")); }
    void showModal(QDialog &form) override
    {
        say(QStringLiteral("asked form ") + form.objectName());
        form.reject();
    }
    void popupMenu(QMenu &menu) override
    {
        QStringList items;
        for (QAction *a : menu.actions())
            if (a->isVisible() && !a->isSeparator())
                items << a->text();
        say(QStringLiteral("asked menu ") + items.join(u'|'));
    }
};

// Counts the dialogs that appear on screen: the tour expects none.
class DialogWatch : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog *>(watched))
            ++shown;
        return QObject::eventFilter(watched, event);
    }
};

QString typeName(int daoType)
{
    switch (daoType) {
    case orv::DaoType::Boolean: return QStringLiteral("Boolean");
    case orv::DaoType::Byte: return QStringLiteral("Byte");
    case orv::DaoType::Integer: return QStringLiteral("Integer");
    case orv::DaoType::Long: return QStringLiteral("Long");
    case orv::DaoType::Currency: return QStringLiteral("Currency");
    case orv::DaoType::Single: return QStringLiteral("Single");
    case orv::DaoType::Double: return QStringLiteral("Double");
    case orv::DaoType::Date: return QStringLiteral("Date");
    case orv::DaoType::Text: return QStringLiteral("Text");
    case orv::DaoType::LongBinary: return QStringLiteral("LongBinary");
    case orv::DaoType::Memo: return QStringLiteral("Memo");
    case orv::DaoType::BigInt: return QStringLiteral("BigInt");
    case orv::DaoType::Decimal: return QStringLiteral("Decimal");
    default: return QStringLiteral("type %1").arg(daoType);
    }
}

// "Text, size 80, required": what the typed accessors say, or why they cannot.
QString describeField(const orv::Field &f)
{
    const auto type = f.type();
    const auto size = f.size();
    const auto required = f.required();
    if (!type || !size || !required)
        return QStringLiteral("unreadable: ") + (!type ? type.error() : !size ? size.error() : required.error()).description;
    return QStringLiteral("%1, size %2, %3")
        .arg(typeName(*type))
        .arg(*size)
        .arg(*required ? QStringLiteral("required") : QStringLiteral("optional"));
}

QString describeIndex(const orv::Index &x)
{
    const auto columns = x.columns();
    if (!columns)
        return QStringLiteral("unreadable: ") + columns.error().description;
    QStringList terms;
    for (const orv::IndexColumn &c : *columns)
        terms << (c.descending ? u'-' : u'+') + c.name;
    QString text = u'(' + terms.join(u' ') + u')';
    if (x.primary().valueOr(false))
        text += QStringLiteral(" primary");
    else if (x.unique().valueOr(false))
        text += QStringLiteral(" unique");
    return text;
}

// A relationship's end: the table and its fields (the key's holders, or the
// fields referred to).
QString describeKey(const QString &table, const std::vector<orv::RelationColumn> &fields, bool holding)
{
    QStringList names;
    for (const orv::RelationColumn &c : fields)
        names << (holding ? c.foreignName : c.name);
    return QStringLiteral("%1 (%2)").arg(table, names.join(QStringLiteral(", ")));
}

// What the control knows of a table's number of records.
QString describeCount(const orv::Orvale &control, const QString &table)
{
    bool estimated = false;
    const qint64 n = control.recordCount(table, &estimated);
    return n < 0 ? QStringLiteral("unknown") : QStringLiteral("%1%2").arg(n).arg(estimated ? " estimated" : "");
}

// A table's typed schema, read without the widget.
bool printTable(const QString &file, const QString &tableName)
{
    auto db = orv::openDatabase(file);
    if (!db) {
        say(QStringLiteral("cannot open: %1 %2").arg(db.error().number).arg(db.error().description));
        return false;
    }
    auto tables = (*db)->tableDefs();
    auto table = tables ? (*tables)->item(tableName) : orv::Result<std::shared_ptr<orv::TableDef>>(tables.error());
    if (!table) {
        say(QStringLiteral("no table: ") + table.error().description);
        return false;
    }
    say(QStringLiteral("table ") + (*table)->name());
    if (auto fields = (*table)->fields())
        for (const auto &f : (*fields)->items())
            say(QStringLiteral("  field %1: %2").arg(f->name(), describeField(*f)));
    if (auto indexes = (*table)->indexes())
        for (const auto &x : (*indexes)->items())
            say(QStringLiteral("  index %1 %2").arg(x->name(), describeIndex(*x)));
    // The objects held here keep the file open; it closes as they go.
    return true;
}

int tour(QApplication &app, const QString &file)
{
    DialogWatch watch;
    app.installEventFilter(&watch);

    say(QStringLiteral("version %1 (library %2)").arg(QStringLiteral(ORVALE_VERSION_STRING),
                                                      QString::fromLatin1(orv::libraryVersion())));
    if (orv::libraryVersionNumber() < ORVALE_VERSION_CHECK(ORVALE_VERSION_MAJOR, ORVALE_VERSION_MINOR, 0))
        say(QStringLiteral("the library is older than these headers"));
    if (!printTable(file, QStringLiteral("customers")))
        return 1;

    HostDialogs dialogs;
    dialogs.fileToOffer = file;
    orv::Orvale control;
    control.setDialogService(&dialogs); // before anything can ask
    QObject::connect(&control, &orv::Orvale::ErrorReported, [](int number, const QString &description) {
        say(QStringLiteral("ErrorReported %1 %2").arg(number).arg(description));
    });
    QObject::connect(&control, &orv::Orvale::ItemSelected,
                     [](const QString &name, const orv::DaoRef &item, orv::Orvale::orvItemType type) {
                         QString line = QStringLiteral("ItemSelected %1 %2").arg(name).arg(int(type));
                         if (auto field = std::dynamic_pointer_cast<orv::Field>(item))
                             line += QStringLiteral(": ") + describeField(*field);
                         say(line);
                     });

    // A missing file: the failure is reported, then the host is asked for
    // another file and offers its own.
    control.setDatabaseName(file + QStringLiteral(".missing"));
    QStringList top;
    for (const orv::TreeNode &n : control.topLevelNodes().mid(0, 3))
        top << n.text();
    say(QStringLiteral("tree %1 ...").arg(top.join(u' ')));

    control.selectNode(QStringLiteral("Kcustomers>Fields>email"));
    const orv::TreeNode index = control.findNode(QStringLiteral("Kcustomers>Indexes>customers_region_name"));
    say(QStringLiteral("found %1 (%2) under %3").arg(index.text(), index.tag(), index.parent().key()));

    // Each table's relationships (ShowRelations), and the tables' record
    // counts (ShowCounts): estimated as the tree loads, then counted exactly
    // in the background, each count raising RecordsCounted.
    control.setProperty("ShowRelations", true);
    control.setProperty("ShowCounts", true);
    control.refresh();
    control.selectNode(QStringLiteral("Kcustomers>Relations"));
    if (auto relations = std::dynamic_pointer_cast<orv::Relations>(control.property("SelectedItem").value<orv::DaoRef>()))
        for (const auto &r : relations->items())
            say(QStringLiteral("relation %1: %2 refers to %3, node %4")
                    .arg(r->name(), describeKey(r->foreignTable(), r->fields(), true),
                         describeKey(r->table(), r->fields(), false), control.nodeFromObject(*r).key()));
    say(QStringLiteral("records customers %1").arg(describeCount(control, QStringLiteral("customers"))));
    bool counted = false;
    QObject::connect(&control, &orv::Orvale::RecordsCounted, [&counted](const QString &table, qint64) {
        counted = counted || table == QStringLiteral("customers");
    });
    control.countRecords();
    while (control.isCounting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (counted)
        say(QStringLiteral("records customers %1").arg(describeCount(control, QStringLiteral("customers"))));

    // The tree's state, Filter included, taken to another control.
    control.setProperty("Filter", QStringLiteral("cust*"));
    const QByteArray state = control.saveState();
    orv::Orvale other;
    other.setDialogService(&dialogs);
    other.setProperty("ShowRelations", true);
    other.setProperty("DatabaseName", file);
    other.restoreState(state);
    say(QStringLiteral("restored filter %1, selected %2")
            .arg(other.property("Filter").toString(), other.selectedNode().key()));

    // A file that is no database: reported, and shown through the host's service.
    control.setDatabaseName(app.applicationFilePath());
    say(QStringLiteral("tree %1 nodes").arg(control.topLevelNodes().size()));

    // Converting: only an Access file converts; the one given after --tour
    // becomes a new SQLite file.
    QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("converted.db"));
    auto refused = orv::convert(file, target);
    say(QStringLiteral("convert %1").arg(refused ? QStringLiteral("done") : QString::number(refused.error().number)));
    if (const QString access = app.arguments().value(3); !access.isEmpty()) {
        orv::ConvertOptions options;
        options.setProgress([](const orv::ConvertProgress &p) { return p.rowsDone <= p.rowsTotal; });
        auto report = orv::convert(access, target, options);
        say(report ? QStringLiteral("converted %1: %2").arg(QFileInfo(access).fileName(), report->summary())
                   : QStringLiteral("convert failed: ") + report.error().description);
    }

    say(QStringLiteral("dialogs shown %1").arg(watch.shown));
    return watch.shown == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString file = app.arguments().value(1);
    if (app.arguments().contains(QStringLiteral("--tour")))
        return tour(app, file);

    orv::Orvale control;
    QObject::connect(&control, &orv::Orvale::ItemSelected,
                     [](const QString &name, const orv::DaoRef &, orv::Orvale::orvItemType type) {
                         say(QStringLiteral("ItemSelected %1 %2").arg(name).arg(int(type)));
                     });
    control.setDatabaseName(file);
    control.show();

    if (app.arguments().contains(QStringLiteral("--walk"))) {
        auto *tree = control.findChild<QTreeView *>();
        for (int row = 0; row < 3; ++row) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(tree, &down);
        }
        return 0;
    }
    return app.exec();
}
