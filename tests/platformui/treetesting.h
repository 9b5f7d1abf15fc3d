#pragma once
// Helpers for the tree view's tests: the tree and the events printed as short
// text, so a test is one readable comparison.

#include "treeview.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QObject>
#include <QStringList>

#include <memory>
#include <ostream>

// GoogleTest prints QStrings as text in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace orv::test {

// One line per node, indented two spaces a level: "key:text[tag]"; a node
// without key shows "-", an empty tag nothing; "+" after an expanded node.
QString treeText(const TreeView &view);

// The view's events as they come, e.g. "expand(KT)", "click(KT)",
// "mouseUp(2,1,150,300)", "dblClick", "before", "after(New<-Old)" (new text, then
// the label the node still shows). Nodes are
// named by key, or by text when they have none.
class EventLog : public QObject {
public:
    explicit EventLog(TreeView &view);
    QString text() const { return m_events.join(QLatin1Char(' ')); }
    QString take();
    QStringList events() const { return m_events; }

    // Answers given to the label-edit events.
    bool cancelBefore = false;
    bool cancelAfter = false;

private:
    QStringList m_events;
};

QString nodeName(const Node &n);

// A shown tree view of a fixed size whose window is exposed (offscreen).
void showForTest(TreeView &view);

// How a fixture runs its view's model: as the view alone uses it (children
// become rows when their node is opened), or also under Qt's model tester,
// which checks every change and fetches every row it can.
enum class ModelUse { RowsOnDemand, UnderModelTester };
std::string modelUseName(const testing::TestParamInfo<ModelUse> &info);
// The tester for UnderModelTester (a failed check ends the test program), else null.
std::unique_ptr<QAbstractItemModelTester> testModel(TreeView &view, ModelUse use);

} // namespace orv::test
