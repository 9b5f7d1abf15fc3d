#pragma once
// Shared by the control's tests: a control on a fake database, a spy on
// ItemSelected that prints each event as "name|kind|object", and the tree as
// text (only the lines whose key starts with a prefix, when one is given).

#include "controlinternals.h"
#include "dao.h"
#include "fakeengine.h"
#include "orvale.h"
#include "scripteddialogs.h"
#include "treetext.h"
#include "treeview.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace orv::test {

inline QString describe(const DaoRef &o)
{
    if (!o)
        return QStringLiteral("none");
    static const char *kinds[] = {"Database", "TableDefs", "TableDef", "QueryDefs", "QueryDef", "Fields",   "Field",
                                  "Indexes",  "Index",     "Properties", "Property", "Recordset", "Relations", "Relation"};
    return QString::fromLatin1(kinds[int(o->kind())]) + u':' + o->name();
}

struct EventSpy {
    QStringList events;
    std::vector<DaoRef> objects;
    explicit EventSpy(Orvale &c)
    {
        QObject::connect(&c, &Orvale::ItemSelected, &c,
                         [this](const QString &name, const DaoRef &item, Orvale::orvItemType type) {
                             events << name + u'|' + QString::number(int(type)) + u'|' + describe(item);
                             objects.push_back(item);
                         });
    }
    QString take()
    {
        const QString s = events.join(u'\n');
        events.clear();
        return s;
    }
};

// Lines of the tree whose key starts with keyPrefix (all lines when empty).
inline QString treeLines(const Orvale &c, const QString &keyPrefix = {})
{
    QStringList out;
    for (const QString &line : treeText(c).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cols = line.split(u'\t');
        if (keyPrefix.isEmpty() || cols.value(1).startsWith(keyPrefix))
            out << line;
    }
    return out.join(u'\n');
}

class ControlTest : public ::testing::Test {
protected:
    explicit ControlTest(std::shared_ptr<FakeSchema> schema = smallSchema()) : fake(std::move(schema))
    {
        control.setDialogService(&dialogs);
    }
    void load() { control.setDatabaseName(fake.schema->fileName); }
    FakeSchema &schema() { return *fake.schema; }
    TreeView &tree() { return *treeViewOf(control); }
    Node node(const QString &key)
    {
        auto n = tree().node(key);
        EXPECT_TRUE(n.ok()) << "no node " << key.toStdString();
        return n ? *n : Node();
    }
    void expand(const QString &key) { tree().userExpand(node(key)); }
    void click(const QString &key) { tree().userClick(node(key)); }
    Node &currentNode() { return currentNodeOf(control); }
    Node &menuNode() { return menuNodeOf(control); }

    FakeDatabase fake;
    ScriptedDialogs dialogs;
    Orvale control;
};

} // namespace orv::test
