// Hosts that do not wait for the control: one deletes it while a dialog of
// the control is open (the property value dialog, the record set viewer),
// one keeps the objects ItemSelected gave it after the control is gone and
// goes on reading and writing through them, one lets its dialog service go
// while the control (or its viewer) still asks through it.

#include "faulttest.h"

#include "defaultdialogs.h"
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

// A control the test may delete at any moment, shown like a host's.
class HostLifetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = makeSqliteDatabase(QString::fromUtf8(kFaultSchema));
        control = new Orvale;
        control->setDialogService(&dialogs);
        control->setAllowRename(true);
        control->setAllowDelete(true);
        control->setAllowEdit(true);
        control->resize(400, 700);
        control->show();
        control->setDatabaseName(file);
        ASSERT_TRUE(control->currentDatabase());
        QObject::connect(control, &Orvale::ItemSelected, control,
                         [this](const QString &, const DaoRef &item, Orvale::orvItemType) { kept.push_back(item); });
    }
    void TearDown() override
    {
        delete control;
    }
    Node node(const QString &key)
    {
        auto n = treeViewOf(*control)->node(key);
        EXPECT_TRUE(n.ok()) << "no node " << key.toStdString();
        return n ? *n : Node();
    }
    // A right-click on the node's row, then the popup's item, as the user does.
    void command(const QString &key, const char *item)
    {
        TreeView &tv = *treeViewOf(*control);
        const Node n = node(key);
        tv.scrollTo(n.index());
        const QRect r = tv.visualRect(n.index());
        tv.userMouseUp(2, 0, Twips::fromPixelsX(tv.viewport(), r.center().x()),
                       Twips::fromPixelsY(tv.viewport(), r.center().y()));
        ASSERT_EQ(menuNodeOf(*control), n);
        control->findChild<QAction *>(QString::fromLatin1(item))->trigger();
    }
    // Deletes the control as soon as one of its forms is shown, as a host
    // whose timer fires during the modal loop would.
    void deleteTheControlWhenAFormShows(std::function<void(QDialog &)> before = {})
    {
        dialogs.modalDriver = [this, before](QDialog &form) {
            form.show();
            if (before)
                before(form);
            delete control;
            control = nullptr;
            return true;
        };
    }

    QString file;
    ScriptedDialogs dialogs;
    Orvale *control = nullptr;
    std::vector<DaoRef> kept;
};

TEST_F(HostLifetime, DeletedWhileThePropertyDialogIsOpen)
{
    treeViewOf(*control)->userExpand(node(QStringLiteral(">Properties")));
    const QByteArray bytes = bytesOf(file);
    deleteTheControlWhenAFormShows();
    command(QStringLiteral(">Properties>UserVersion"), "mnuDBPUEdit");
    EXPECT_EQ(control, nullptr) << "the dialog never showed";
    for (const auto &e : dialogs.log())
        EXPECT_NE(e.kind, ScriptedDialogs::Entry::Message) << e.text.toStdString();
    EXPECT_TRUE(bytesOf(file) == bytes);
}

TEST_F(HostLifetime, DeletedAfterTheDialogWroteTheValue)
{
    treeViewOf(*control)->userExpand(node(QStringLiteral("Kcustomers>Properties")));
    // The user renames the table in the dialog; the host goes before the
    // dialog's caller has relabelled the nodes.
    deleteTheControlWhenAFormShows([](QDialog &form) { dynamic_cast<ScriptableDialog &>(form).scriptAnswer(QStringLiteral("people")); });
    command(QStringLiteral("Kcustomers>Name"), "mnuDBPUEdit");
    EXPECT_EQ(control, nullptr);
    auto db = DBEngine::openDatabase(file);
    ASSERT_TRUE(db.ok());
    EXPECT_TRUE((*(*db)->tableDefs())->item(QStringLiteral("people")).ok()) << "the value written before the host went is lost";
}

TEST_F(HostLifetime, DeletedWhileTheViewerIsOpen)
{
    const QByteArray bytes = bytesOf(file);
    deleteTheControlWhenAFormShows([](QDialog &form) {
        // The viewer has read its first rows.
        EXPECT_TRUE(dynamic_cast<ScriptableDialog &>(form).scriptPrompt() == QStringLiteral("customers"));
    });
    command(QStringLiteral("Kcustomers"), "mnuDBPUBrowse");
    EXPECT_EQ(control, nullptr);
    EXPECT_TRUE(bytesOf(file) == bytes);
}

// The same with the real dialogs: the form runs its own modal loop (exec),
// and the host's timer deletes the control from inside it.
class HostLifetimeRealDialogs : public HostLifetime, public testing::WithParamInterface<const char *> {};

TEST_P(HostLifetimeRealDialogs, DeletedFromATimerDuringTheModalLoop)
{
    control->setDialogService(&defaultDialogs());
    treeViewOf(*control)->userExpand(node(QStringLiteral(">Properties")));
    const QByteArray bytes = bytesOf(file);
    const QString key = QByteArray(GetParam()) == "mnuDBPUEdit" ? QStringLiteral(">Properties>UserVersion")
                                                                : QStringLiteral("Kcustomers");
    QTimer::singleShot(200, [this] {
        ASSERT_TRUE(QApplication::activeModalWidget()) << "no form is open";
        delete control;
        control = nullptr;
    });
    // Should anything else open and wait for a person, the test fails instead of hanging.
    QTimer watchdog;
    watchdog.setInterval(5000);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a window waited for an answer: " << w->windowTitle().toStdString();
            w->close();
        }
    });
    watchdog.start();
    // As the popup runs the item; the real popup would wait for a click.
    menuNodeOf(*control) = node(key);
    control->findChild<QAction *>(QString::fromLatin1(GetParam()))->trigger();
    EXPECT_EQ(control, nullptr) << "the form closed before the host deleted the control";
    EXPECT_TRUE(bytesOf(file) == bytes);
}

INSTANTIATE_TEST_SUITE_P(Forms, HostLifetimeRealDialogs, testing::Values("mnuDBPUEdit", "mnuDBPUBrowse"),
                         [](const testing::TestParamInfo<const char *> &i) {
                             return QByteArray(i.param) == "mnuDBPUEdit" ? std::string("property_dialog")
                                                                         : std::string("viewer");
                         });

// A service the host destroys while the control still names it: the next
// question goes to Qt's own dialogs, never to the object that is gone.
TEST_F(HostLifetime, AServiceDestroyedFirstIsForgotten)
{
    auto *own = new ScriptedDialogs;
    control->setDialogService(own);
    delete own;
    EXPECT_NE(dynamic_cast<QtDialogs *>(&control->dialogService()), nullptr);
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Not a database at all, but long enough for every engine to look at its first bytes.\n");
    f.close();
    QString seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = box->text();
            box->close();
        }
    });
    poll.start();
    control->setDatabaseName(junk); // the failure is shown in a real box
    EXPECT_FALSE(seen.isEmpty()) << "Qt's own message box told the failure";
}

// A host's service that lets itself go as soon as a form shows, as a host's
// handler might, then works the form as the user would: the viewer's Filter
// asks its question, which must not reach the service that is gone.
class GoneWhenAFormShows : public DialogService {
public:
    explicit GoneWhenAFormShows(QString *seen) : m_seen(seen) {}
    void showModal(QDialog &form) override
    {
        QString *seen = m_seen;
        delete this; // nothing of this object is touched from here on
        form.show();
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *input = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                poll.stop();
                *seen = input->labelText();
                input->reject();
            }
        });
        poll.start();
        auto &viewer = dynamic_cast<ScriptableDialog &>(form);
        viewer.scriptAnswer(QStringLiteral("Filter")); // a real input box now
        viewer.scriptAnswer(QStringLiteral("Close"));
    }

private:
    QString *m_seen;
};

TEST_F(HostLifetime, AServiceDestroyedWhileTheViewerIsOpen)
{
    QString seen;
    control->setDialogService(new GoneWhenAFormShows(&seen));
    menuNodeOf(*control) = node(QStringLiteral("Kcustomers"));
    control->findChild<QAction *>(QStringLiteral("mnuDBPUBrowse"))->trigger();
    EXPECT_FALSE(seen.isEmpty()) << "the viewer's question came up as Qt's own input box";
    EXPECT_NE(dynamic_cast<QtDialogs *>(&control->dialogService()), nullptr);
}

// What ItemSelected handed out stays a live object of the file: it can be
// read, and written where the engine writes, after the control is gone.
TEST_F(HostLifetime, ObjectsFromItemSelectedOutliveTheControl)
{
    TreeView &tv = *treeViewOf(*control);
    tv.userClick(node(QStringLiteral("Kcustomers")));
    tv.userExpand(node(QStringLiteral("Kcustomers>Fields")));
    tv.userExpand(node(QStringLiteral("Kcustomers>Fields>email")));
    tv.userExpand(node(QStringLiteral("Kcustomers>Properties")));
    tv.userClick(node(QStringLiteral("Kcustomers>Name")));
    ASSERT_GE(kept.size(), 3u);
    auto table = std::dynamic_pointer_cast<TableDef>(kept.front());
    auto field = std::dynamic_pointer_cast<Field>(*std::find_if(kept.begin(), kept.end(), [](const DaoRef &o) {
        return o && o->kind() == ObjectKind::Field;
    }));
    auto name = std::dynamic_pointer_cast<Property>(kept.back());
    ASSERT_TRUE(table && field && name);
    ASSERT_TRUE(table->fields().ok());
    const std::shared_ptr<Field> idField = *(*table->fields())->item(QStringLiteral("id"));

    delete control;
    control = nullptr;
    kept.erase(std::remove(kept.begin(), kept.end(), nullptr), kept.end());

    EXPECT_EQ(table->name(), QStringLiteral("customers"));
    ASSERT_TRUE(table->fields().ok());
    EXPECT_EQ((*table->fields())->count(), 3);
    ASSERT_TRUE(field->properties().ok());
    EXPECT_TRUE((*field->properties())->item(QStringLiteral("Required")).ok());
    EXPECT_EQ(name->value().valueOr(Variant()).toText(), QStringLiteral("customers"));

    // Writes reach the file, and the objects follow them.
    ASSERT_TRUE(name->setValue(Variant(QStringLiteral("people"))).ok());
    EXPECT_EQ(table->name(), QStringLiteral("people"));
    ASSERT_TRUE(field->setName(QStringLiteral("mail")).ok());
    auto db = DBEngine::openDatabase(file);
    ASSERT_TRUE(db.ok());
    auto people = (*(*db)->tableDefs())->item(QStringLiteral("people"));
    ASSERT_TRUE(people.ok());
    EXPECT_TRUE((*(*people)->fields())->item(QStringLiteral("mail")).ok());
    // A refusal is a value, as ever.
    EXPECT_EQ(table->setName(QStringLiteral("orders")).error().number, ErrorNumber::ObjectExists);

    // The old name taken by another table: a field kept from before the
    // rename still means the field of its own table, not the field of the
    // same name in the newcomer.
    ASSERT_TRUE(idField->setName(QStringLiteral("id")).ok()) << "no change: a rename to the same name";
    auto orders = (*(*db)->tableDefs())->item(QStringLiteral("orders"));
    ASSERT_TRUE(orders.ok());
    ASSERT_TRUE((*orders)->setName(QStringLiteral("customers")).ok());
    ASSERT_TRUE(idField->setName(QStringLiteral("key")).ok());
    db = DBEngine::openDatabase(file);
    ASSERT_TRUE(db.ok());
    auto fieldsOf = [&](const QString &t) {
        QStringList out;
        if (auto table = (*(*db)->tableDefs())->item(t))
            for (const auto &f : (*(*table)->fields())->items())
                out << f->name();
        return out.join(u',');
    };
    EXPECT_EQ(fieldsOf(QStringLiteral("people")), QStringLiteral("key,name,mail"));
    EXPECT_EQ(fieldsOf(QStringLiteral("customers")), QStringLiteral("id,customer_id,total"));
}

TEST_F(HostLifetime, AccessObjectsOutliveTheControlAndStayReadOnly)
{
    ORV_REQUIRE_FIXTURES();
    control->setDatabaseName(copyOfAccessFixture(QStringLiteral("nwind.mdb")));
    TreeView &tv = *treeViewOf(*control);
    tv.userClick(node(QStringLiteral("KCustomers")));
    tv.userExpand(node(QStringLiteral("KCustomers>Fields")));
    ASSERT_GE(kept.size(), 2u);
    auto table = std::dynamic_pointer_cast<TableDef>(kept.front());
    ASSERT_TRUE(table);
    const QString path = control->currentDatabase()->name();
    const QByteArray bytes = bytesOf(path);

    delete control;
    control = nullptr;

    ASSERT_TRUE(table->fields().ok());
    EXPECT_GT((*table->fields())->count(), 5);
    for (const auto &f : (*table->fields())->items())
        ASSERT_TRUE(f->properties().ok()) << f->name().toStdString();
    auto renamed = table->setName(QStringLiteral("Clients"));
    ASSERT_FALSE(renamed.ok());
    EXPECT_EQ(renamed.error().number, ErrorNumber::ReadOnlyDatabase);
    EXPECT_TRUE(bytesOf(path) == bytes);
}

} // namespace
