#pragma once
// Shared by the node commands' tests: a shown control on a fake database (or
// a real file), right-clicks at a node's row in twips as the tree reports them, the popup's
// items chosen as the user would, and the dialog service's log as text.

#include "controltest.h"
#include "testenv.h"

#include "popupmenu.h"
#include "twips.h"

#include <QTest>

#include <optional>

namespace orv::test {

// A log entry as one short line: "Message(36):Delete Table?=Yes",
// "Form:Name Property Value=OK", "Menu:mnuDBPUBrowse ...", "Unanswered:...".
inline QString entryText(const ScriptedDialogs::Entry &e)
{
    static const char *kinds[] = {"Message", "Input", "OpenFile", "Form", "Beep", "Menu", "Unanswered", "Password"};
    QString s = QString::fromLatin1(kinds[e.kind]);
    if (e.kind == ScriptedDialogs::Entry::Message)
        s += u'(' + QString::number(e.style) + u')';
    s += u':' + e.text;
    if (e.kind != ScriptedDialogs::Entry::Menu && e.kind != ScriptedDialogs::Entry::Unanswered)
        s += u'=' + e.answer;
    return s;
}

// A shown control; on a fake database when given a schema, else on whatever
// file a test names (the real engines).
class CommandTest : public ::testing::Test {
protected:
    explicit CommandTest(std::shared_ptr<FakeSchema> s = smallSchema())
    {
        if (s)
            fake.emplace(std::move(s));
        control.setDialogService(&dialogs);
    }

    void SetUp() override
    {
        control.resize(400, 700);
        control.show();
        if (!QTest::qWaitForWindowExposed(&control))
            qWarning("the control's window was not exposed");
    }

    void load() { control.setDatabaseName(fake->schema->fileName); }
    FakeSchema &schema() { return *fake->schema; }
    TreeView &tree() { return *treeViewOf(control); }
    const TreeView &tree() const { return *treeViewOf(control); }
    Node node(const QString &key)
    {
        auto n = tree().node(key);
        EXPECT_TRUE(n.ok()) << "no node " << key.toStdString();
        return n ? *n : Node();
    }
    void expand(const QString &key) { tree().userExpand(node(key)); }
    void click(const QString &key) { tree().userClick(node(key)); }

    void setFlags(bool rename, bool del, bool edit)
    {
        control.setAllowRename(rename);
        control.setAllowDelete(del);
        control.setAllowEdit(edit);
    }
    Node &menuNode() { return menuNodeOf(control); }
    Node &currentNode() { return currentNodeOf(control); }
    PopupMenu &menu() { return *control.findChild<PopupMenu *>(QStringLiteral("mnuDBPopUp")); }
    // Loads a new SQLite file made from sql, with every command allowed, and
    // opens the nodes of keys in order; the file's name.
    QString loadNewFile(const char *sql, std::initializer_list<const char *> keys)
    {
        const QString file = makeSqliteDatabase(QString::fromUtf8(sql));
        setFlags(true, true, true);
        control.setDatabaseName(file);
        EXPECT_TRUE(control.currentDatabase()) << "the file did not open";
        for (const char *k : keys)
            expand(QString::fromLatin1(k));
        return file;
    }

    // The point in twips of the viewport at the middle of the node's row.
    QPointF rowPoint(const Node &n)
    {
        tree().scrollTo(n.index());
        const QRect r = tree().visualRect(n.index());
        EXPECT_FALSE(r.isEmpty()) << "the node's row is not shown";
        const QWidget *surface = tree().viewport();
        return {Twips::fromPixelsX(surface, r.center().x()), Twips::fromPixelsY(surface, r.center().y())};
    }
    // A right-button release on the node's row; returns the popup's items as logged.
    QString rightClick(const QString &key)
    {
        const QPointF p = rowPoint(node(key));
        return rightClickAt(p.x(), p.y());
    }
    QString rightClickAt(double x, double y)
    {
        dialogs.clearLog();
        tree().userMouseUp(2, 0, x, y);
        return log();
    }
    // Picks a popup item as the user can: only a shown, enabled item.
    void choose(const char *item)
    {
        QAction *a = menu().item(QString::fromLatin1(item));
        ASSERT_TRUE(a->isVisible() && a->isEnabled()) << item << " cannot be chosen";
        a->trigger();
    }
    // Right-click on the node, then the item.
    void command(const QString &key, const char *item)
    {
        rightClick(key);
        dialogs.clearLog();
        choose(item);
    }

    // The log since it was last cleared, one entry a line.
    QString log() const
    {
        QStringList lines;
        for (const auto &e : dialogs.log())
            lines << entryText(e);
        return lines.join(u'\n');
    }
    QString text(const QString &key) { return node(key).text().valueOr(QStringLiteral("(gone)")); }
    bool exists(const QString &key) const { return tree().node(key).ok(); }

    std::optional<FakeDatabase> fake; // first in, last out: the control's database lives on it
    ScriptedDialogs dialogs;
    Orvale control;
};

} // namespace orv::test
