/*
 * Turns a tree and its events into short strings, and gets a view ready to be tested. treeText
 * starts at the top-level nodes and appendNode recurses below each, so a parent's line precedes
 * its children's. EventLog listens to the view's signals and adds one entry per event, naming
 * nodes through nodeName, until take() empties it. Its label-edit handlers also answer the view.
 */
#include "treetesting.h"

#include <QTest>

namespace orv::test {

namespace {

// Failed reads print "?" instead of stopping the dump. An expanded T1 one level down gives "
// T1:T1+".
void appendNode(const TreeView &view, const Node &n, int depth, QStringList &lines)
{
    const QString key = n.key().valueOr(QStringLiteral("?"));
    QString line = QString(depth * 2, QLatin1Char(' ')) + (key.isEmpty() ? QStringLiteral("-") : key)
                   + QLatin1Char(':') + n.text().valueOr(QStringLiteral("?"));
    const Variant tag = n.tag().valueOr(Variant());
    if (!tag.isEmpty())
        line += QLatin1Char('[') + tag.toText() + QLatin1Char(']');
    if (n.expanded().valueOr(false))
        line += QLatin1Char('+');
    lines.append(line);
    for (const Node &c : view.childNodes(n))
        appendNode(view, c, depth + 1, lines);
}

} // namespace

QString nodeName(const Node &n)
{
    // Checked first, so value() below is asked of live nodes only.
    if (!n.isAlive())
        return n.isNone() ? QStringLiteral("none") : QStringLiteral("dead");
    const QString key = n.key().value();
    return key.isEmpty() ? n.text().value() : key;
}

QString treeText(const TreeView &view)
{
    QStringList lines;
    for (const Node &n : view.topLevelNodes())
        appendNode(view, n, 0, lines);
    return lines.join(QLatin1Char('\n'));
}

// The view becomes the log's parent. A log held as a member must be declared after its view, so
// that it is destroyed first and not deleted by the view.
EventLog::EventLog(TreeView &view) : QObject(&view)
{
    connect(&view, &TreeView::expand, this,
            [this](Node n) { m_events.append(QStringLiteral("expand(%1)").arg(nodeName(n))); });
    connect(&view, &TreeView::nodeClick, this,
            [this](Node n) { m_events.append(QStringLiteral("click(%1)").arg(nodeName(n))); });
    connect(&view, &TreeView::mouseUp, this, [this](int button, int shift, double x, double y) {
        m_events.append(QStringLiteral("mouseUp(%1,%2,%3,%4)").arg(button).arg(shift).arg(x).arg(y));
    });
    connect(&view, &TreeView::dblClick, this, [this] { m_events.append(QStringLiteral("dblClick")); });
    // The handler runs inside the emit, so the value written to cancel is there when the view
    // reads it.
    connect(&view, &TreeView::beforeLabelEdit, this, [this](bool *cancel) {
        m_events.append(QStringLiteral("before"));
        *cancel = cancelBefore;
    });
    connect(&view, &TreeView::afterLabelEdit, this, [this, &view](bool *cancel, const QString &s) {
        // The label still shows the old text while the handler decides.
        m_events.append(QStringLiteral("after(%1<-%2)").arg(s, view.editingNode().text().valueOr(QStringLiteral("?"))));
        *cancel = cancelAfter;
    });
}

QString EventLog::take()
{
    // Copied before clearing, so each take() returns just the events since the last one.
    const QString t = text();
    m_events.clear();
    return t;
}

std::string modelUseName(const testing::TestParamInfo<ModelUse> &info)
{
    return info.param == ModelUse::RowsOnDemand ? "RowsOnDemand" : "UnderModelTester";
}

std::unique_ptr<QAbstractItemModelTester> testModel(TreeView &view, ModelUse use)
{
    if (use != ModelUse::UnderModelTester)
        return nullptr;
    // The caller has to keep the tester: the checks end when it is destroyed.
    return std::make_unique<QAbstractItemModelTester>(view.model(),
                                                      QAbstractItemModelTester::FailureReportingMode::Fatal);
}

void showForTest(TreeView &view)
{
    view.resize(320, 400);
    view.show();
    view.activateWindow();
    if (!QTest::qWaitForWindowExposed(&view))
        qWarning("the tree view's window was not exposed");
    // Keyboard focus takes effect only in the active window, so this comes before setFocus.
    QApplication::setActiveWindow(&view);
    view.setFocus();
}

} // namespace orv::test
