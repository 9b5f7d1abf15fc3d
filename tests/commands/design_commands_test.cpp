// The Edit command on the design properties of a real SQLite file: a Boolean
// property in the dialog's check box, each property written through the
// dialog and found in the file, rows in the way told with their count while
// the dialog stays open, and the properties the design cannot take warned
// about before any dialog.

#include "commandtest.h"

#include "dbengine.h"
#include "frmproperty.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <sqlite3.h>

using namespace orv;
using namespace orv::test;

namespace {

const char *kSchema = R"sql(
CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT, phone VARCHAR(20), note TEXT);
CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER REFERENCES customers (id), total REAL CHECK (total >= 0));
CREATE INDEX orders_customer ON orders (customer_id);
INSERT INTO customers VALUES (1, 'Ann', 'ann@example.com', '123', NULL), (2, 'Bob', 'bob@example.com', NULL, NULL);
INSERT INTO orders VALUES (1, 1, 150.0), (2, 2, 20.0);
)sql";

const QString kEmail = QStringLiteral("Kcustomers>FieldsKcustomers>Fields>email>");

class DesignCommands : public CommandTest {
protected:
    DesignCommands() : CommandTest(nullptr) {}
    void SetUp() override
    {
        CommandTest::SetUp();
        file = loadNewFile(kSchema, {"Kcustomers", "Kcustomers>Fields", "Kcustomers>Fields>name", "Kcustomers>Fields>email",
                                     "Kcustomers>Fields>phone", "Kcustomers>Fields>note", "Kcustomers>Fields>id", "Korders",
                                     "Korders>Fields", "Korders>Fields>total", "Korders>Indexes",
                                     "Korders>Indexes>orders_customer"});
    }
    // The property as a fresh connection reads it from the file.
    QString inFile(const char *table, const char *object, bool index, const char *property)
    {
        auto db = DBEngine::openDatabase(file);
        if (!db)
            return QStringLiteral("cannot open");
        auto t = *(*(*db)->tableDefs())->item(QString::fromLatin1(table));
        auto props = index ? (*(*t->indexes())->item(QString::fromLatin1(object)))->properties()
                           : (*(*t->fields())->item(QString::fromLatin1(object)))->properties();
        return (*(*props)->item(QString::fromLatin1(property)))->value()->toText();
    }
    // What a connection of its own answers to PRAGMA name, rows joined by line breaks.
    QString pragma(const char *name)
    {
        sqlite3 *db = nullptr;
        QStringList rows;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, (QByteArray("PRAGMA ") + name).constData(), -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows.join(u'\n');
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &e : dialogs.log())
            if (e.kind == ScriptedDialogs::Entry::Message)
                out << e.text;
        return out;
    }

    QString file;
};

// Required edited to True on a field through the check box the dialog shows
// for a Boolean property: the property's node shows the new value, the
// field's node keeps its label.
TEST_F(DesignCommands, RequiredToTrueThroughTheCheckBox)
{
    bool driven = false;
    dialogs.modalDriver = [&](QDialog &d) {
        auto *form = qobject_cast<frmProperty *>(&d);
        if (!form)
            return false;
        d.show();
        auto *box = form->findChild<QCheckBox *>(QStringLiteral("chkPropValue"));
        auto *line = form->findChild<QLineEdit *>(QStringLiteral("txtPropValue0"));
        EXPECT_TRUE(box && box->isVisible() && box->isEnabled());
        EXPECT_FALSE(line && line->isVisible()) << "the text box would lie over the check box";
        EXPECT_EQ(box->text(), QStringLiteral("Required"));
        EXPECT_FALSE(box->isChecked());
        box->setChecked(true);
        form->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        driven = true;
        return true;
    };
    command(kEmail + QStringLiteral("Required"), "mnuDBPUEdit");
    dialogs.modalDriver = nullptr;
    ASSERT_TRUE(driven) << log().toStdString();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(text(kEmail + QStringLiteral("Required")), QStringLiteral("Required=True"));
    EXPECT_EQ(text(QStringLiteral("Kcustomers>Fields>email")), QStringLiteral("email"));
    EXPECT_EQ(inFile("customers", "email", false, "Required"), QStringLiteral("True"));
}

// The dialog for Type offers the engine's types, each number with what it
// means; the one chosen is written as its number. A type that converts stored
// values asks first, naming how many and one of them: No keeps the dialog
// open and the file as it was, Yes converts.
TEST_F(DesignCommands, TypeIsChosenFromTheEnginesTypesAndAConversionIsAskedAbout)
{
    const QString key = QStringLiteral("Kcustomers>FieldsKcustomers>Fields>phone>Type");
    QStringList offered;
    QString chosen;
    dialogs.modalDriver = [&](QDialog &d) {
        auto *form = qobject_cast<frmProperty *>(&d);
        if (!form)
            return false;
        d.show();
        auto *list = form->findChild<QComboBox *>(QStringLiteral("cboPropValue"));
        EXPECT_TRUE(list && list->isVisible() && list->isEnabled());
        EXPECT_FALSE(form->findChild<QLineEdit *>(QStringLiteral("txtPropValue0"))->isVisible());
        for (int i = 0; list && i < list->count(); ++i)
            offered << list->itemText(i);
        chosen = list ? list->currentText() : QString();
        form->scriptAnswer(QStringLiteral("4"));
        while (form->isVisible() && dialogs.pendingAnswers() > 0)
            form->scriptAnswer(dialogs.takeQueuedAnswer());
        return true;
    };
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString question =
        QStringLiteral("1 value would change ('123' to 123). Change the type of field 'phone' to INTEGER all the same?");

    dialogs.queueAnswer(QStringLiteral("No"));
    dialogs.queueAnswer(QStringLiteral("Cancel"));
    command(key, "mnuDBPUEdit");
    EXPECT_EQ(offered.size(), 16) << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("4 Long (INTEGER)"))) << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("9 Binary (BINARY BLOB)"))) << offered.join(u',').toStdString();
    EXPECT_EQ(chosen, QStringLiteral("10 Text (TEXT)"));
    EXPECT_EQ(log(), QStringLiteral("Message(36):%1=No").arg(question)) << "no message after the No";
    EXPECT_EQ(text(key), QStringLiteral("Type=10"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == before);

    dialogs.queueAnswer(QStringLiteral("Yes"));
    command(key, "mnuDBPUEdit");
    dialogs.modalDriver = nullptr;
    EXPECT_EQ(log(), QStringLiteral("Message(36):%1=Yes").arg(question));
    EXPECT_EQ(text(key), QStringLiteral("Type=4"));
    EXPECT_EQ(inFile("customers", "phone", false, "DeclaredType"), QStringLiteral("INTEGER"));
}

struct Edit {
    const char *name;
    const char *table;
    const char *object;
    bool index;
    const char *property;
    const char *answer; // what the user enters (True or False for the check box)
    const char *shown;  // the value after the "=" of the node's label, and as the file gives it
    friend void PrintTo(const Edit &e, std::ostream *os) { *os << e.name; }
};

class DesignEdit : public DesignCommands, public testing::WithParamInterface<Edit> {};

TEST_P(DesignEdit, WrittenShownAndInTheFile)
{
    const Edit &e = GetParam();
    const QString table = QString::fromUtf8(e.table);
    const QString key = QStringLiteral("K%1>%2K%1>%2>%3>%4")
                            .arg(table, e.index ? QStringLiteral("Indexes") : QStringLiteral("Fields"), QString::fromUtf8(e.object),
                                 QString::fromUtf8(e.property));
    dialogs.queueAnswer(QString::fromUtf8(e.answer));
    command(key, "mnuDBPUEdit");
    EXPECT_EQ(messages(), QStringList()) << log().toStdString();
    EXPECT_EQ(text(key).toStdString(), std::string(e.property) + "=" + e.shown);
    EXPECT_EQ(inFile(e.table, e.object, e.index, e.property).toStdString(), e.shown);
    EXPECT_EQ(pragma("integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(pragma("foreign_key_check"), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Properties, DesignEdit,
    testing::Values(
        Edit{"RequiredOff", "customers", "name", false, "Required", "False", "False"},
        Edit{"DefaultValue", "customers", "email", false, "DefaultValue", "'nobody@example.com'", "'nobody@example.com'"},
        Edit{"Type", "customers", "phone", false, "Type", "12", "12"},
        Edit{"Size", "customers", "phone", false, "Size", "32", "32"},
        Edit{"ValidationRule", "orders", "total", false, "ValidationRule", "total BETWEEN 0 AND 1000", "total BETWEEN 0 AND 1000"},
        Edit{"ValidationText", "orders", "total", false, "ValidationText", "A total is never negative", "A total is never negative"},
        Edit{"Unique", "orders", "orders_customer", true, "Unique", "True", "True"}),
    [](const auto &info) { return std::string(info.param.name); });

// Rows in the way: the dialog shows why with their count and stays open; the
// user cancels and nothing has changed.
TEST_F(DesignCommands, RowsInTheWayAreCountedAndTheDialogStaysOpen)
{
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    dialogs.queueAnswer(QStringLiteral("True"));
    dialogs.queueAnswer(QStringLiteral("Cancel"));
    command(QStringLiteral("Kcustomers>FieldsKcustomers>Fields>phone>Required"), "mnuDBPUEdit");
    ASSERT_EQ(dialogs.log().size(), 3) << log().toStdString();
    EXPECT_EQ(entryText(dialogs.log()[1]),
              QStringLiteral("Message(0):Cannot set the property 'Required' of field 'phone' of table 'customers': "
                             "it is empty (Null) in 1 row.=OK"));
    EXPECT_EQ(entryText(dialogs.log()[2]), QStringLiteral("Form:Required Property Value=Cancel"));
    EXPECT_EQ(text(QStringLiteral("Kcustomers>FieldsKcustomers>Fields>phone>Required")), QStringLiteral("Required=False"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == before);
}

// The warning, and below it the engine's reason where it gives one beyond the
// warning's own words.
TEST_F(DesignCommands, WhatTheDesignCannotTakeIsWarnedAboutWithWhy)
{
    const struct {
        const char *key;
        const char *why;
    } cases[] = {
        {"Kcustomers>FieldsKcustomers>Fields>id>Type",
         "Cannot set the property 'Type' of field 'id' of table 'customers': it is the table's rowid (INTEGER PRIMARY KEY), "
         "whose type cannot change."},
        {"Kcustomers>FieldsKcustomers>Fields>note>Size",
         "Cannot set the property 'Size' of field 'note' of table 'customers': its declared type carries no size."},
        {"Kcustomers>FieldsKcustomers>Fields>email>OrdinalPosition", ""},
        {"Korders>IndexesKorders>Indexes>orders_customer>Primary", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        command(QString::fromLatin1(c.key), "mnuDBPUEdit");
        const QString name = QString::fromLatin1(c.key).section(u'>', -1);
        const QString why = *c.why ? QStringLiteral("\n\n") + QString::fromUtf8(c.why) : QString();
        EXPECT_EQ(log(), QStringLiteral("Message(48):'%1' Property is Read Only!%2=OK").arg(name, why));
    }
}

} // namespace
