/*
 * Plays a list of text steps against an Orvale control that is kept off the screen, and writes
 * what comes of them as a transcript. runScriptCommand reads the words and the script, runScript
 * tests the file and sets up the stop, and Runner carries out the steps. Opening the viewer makes
 * the step loop nest: the step that opened it is still running while driveModal takes the
 * following lines from the same cursor. Questions are met from a queue, so an answer step has to
 * come before the step that asks.
 */
#include "script.h"

#include "commands.h"
#include "commandstop.h"

#include "controlinternals.h"
#include "dao.h"
#include "dbengine.h"
#include "interrupt.h"
#include "orvale.h"
#include "recordtsv.h"
#include "scripteddialogs.h"
#include "treetext.h"
#include "treeview.h"
#include "twips.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>

#if __has_include("frmdatagrid.h")
#include "frmdatagrid.h"
#define ORVALE_HAS_VIEWER 1
#endif

namespace orv {

namespace {

// The table is indexed by the enum's value, so its order must follow ObjectKind: value 2 gives
// "TableDef". A kind added to the enum needs its name at the same place here, since the index is
// not checked against the fourteen entries.
QString kindName(ObjectKind k)
{
    static const char *names[] = {"Database", "TableDefs", "TableDef", "QueryDefs", "QueryDef", "Fields",   "Field",
                                  "Indexes",  "Index",     "Properties", "Property", "Recordset", "Relations", "Relation"};
    return QString::fromLatin1(names[int(k)]);
}

// Keeps references to the lines, the stream and the stop, so the caller's objects must outlive it.
// The callbacks set in the constructor capture this, so a runner has to stay where it was built.
class Runner {
public:
    Runner(const QStringList &lines, QTextStream &out, CommandStop &stop) : m_lines(lines), m_out(out), m_stop(stop)
    {
        // Both callbacks are in place before the control is given the dialogs, so nothing it says
        // can arrive unheard.
        m_dialogs.onEntry = [this](const ScriptedDialogs::Entry &e) { printEntry(e); };
        m_dialogs.modalDriver = [this](QDialog &dialog) { return driveModal(dialog); };
        m_control.setDialogService(&m_dialogs);
        m_control.resize(600, 800);
        // Laid out as a shown control is (its tree view as large as the
        // control, rows placed), so that a right-click at a point finds the
        // row a user would hit there; on the offscreen platform nothing is
        // drawn anywhere.
        m_control.setAttribute(Qt::WA_DontShowOnScreen);
        m_control.show();
        // Connected before load() is called, so a selection made while the database loads is
        // printed too.
        QObject::connect(&m_control, &Orvale::ItemSelected, &m_control,
                         [this](const QString &name, const DaoRef &, Orvale::orvItemType type) {
                             m_out << "event ItemSelected\t" << Tsv::escaped(name) << '\t' << int(type) << '\n';
                         });
    }

    void load(const QString &file) { m_control.setDatabaseName(file); }

    // The steps in order, until the last or a stop.
    void run()
    {
        while (m_next < m_lines.size() && !m_stop.shouldStop())
            step(m_lines[m_next++], nullptr);
    }

private:
    TreeView &tree() { return *treeViewOf(m_control); }

    void printEntry(const ScriptedDialogs::Entry &e)
    {
        switch (e.kind) {
        case ScriptedDialogs::Entry::Message:
            m_out << "message\t" << e.style << '\t' << Tsv::escaped(e.text) << '\n';
            break;
        case ScriptedDialogs::Entry::Unanswered:
            m_out << "unanswered\t" << Tsv::escaped(e.text) << '\n';
            break;
        case ScriptedDialogs::Entry::Menu:
            m_out << "menu\t" << e.text << '\n';
            break;
        case ScriptedDialogs::Entry::Beep:
            m_out << "beep\n";
            break;
        // Entries of other kinds leave no line in the transcript.
        default:
            break;
        }
    }

    void error(const QString &text) { m_out << "error\t" << Tsv::escaped(text) << '\n'; }

    // Prints the error itself, so a caller only has to skip its work when the node is empty; the
    // script then goes on with the next step.
    Node needNode(const QString &key)
    {
        Node n = showNode(tree(), key);
        if (!n)
            error(QStringLiteral("no node with the key '%1'").arg(key));
        return n;
    }

    // A right-click on a node's row, at the middle of its label.
    void menuAtNode(const Node &n)
    {
        // visualRect answers in viewport coordinates, so the row is scrolled into view first;
        // otherwise the click could land outside the part that is shown.
        tree().scrollTo(n.index());
        const QRect r = tree().visualRect(n.index());
        const QWidget *vp = tree().viewport();
        // The point is four pixels in from the left edge of the row's rectangle and halfway down
        // it, turned into twips because the handler takes twips.
        tree().userMouseUp(2, 0, Twips::fromPixelsX(vp, r.left() + 4), Twips::fromPixelsY(vp, r.center().y()));
    }

    // After a command that began a label edit, the queued answer ends it.
    void finishLabelEdit()
    {
        // Without an open edit the queue is left alone, so an answer meant for a later question is
        // not used up here.
        if (!tree().editingNode())
            return;
        if (m_dialogs.pendingAnswers() == 0) {
            m_out << "unanswered\tlabel edit\n";
            // Cancelled, so that the edit does not stay open under the steps that follow.
            tree().cancelLabelEdit();
            return;
        }
        const QString text = m_dialogs.takeQueuedAnswer();
        if (Status s = tree().commitLabelEdit(text); !s)
            error(s.error().description);
    }

    // Cuts at the first space only, so "set Filter a b" gives "set" and "Filter a b", which
    // setProperty cuts again into "Filter" and "a b". Without a space the second part is empty.
    static QPair<QString, QString> split(const QString &line)
    {
        const QString t = line.trimmed();
        const qsizetype sp = t.indexOf(u' ');
        return sp < 0 ? qMakePair(t, QString()) : qMakePair(t.left(sp), t.mid(sp + 1).trimmed());
    }

    bool setProperty(const QString &args)
    {
        const auto [name, value] = split(args);
        const QStringList names = {QStringLiteral("DatabaseName"),  QStringLiteral("AllowSys"),
                                   QStringLiteral("AllowRename"),   QStringLiteral("AllowDelete"),
                                   QStringLiteral("AllowEdit"),     QStringLiteral("ShowRelations"),
                                   QStringLiteral("ShowCounts"),    QStringLiteral("BrowseQueries"),
                                   QStringLiteral("KeepState"),     QStringLiteral("FilterFields"),
                                   QStringLiteral("Filter"),        QStringLiteral("AllowConvert")};
        // QObject::setProperty would turn an unknown name into a dynamic property without
        // complaint, and would also reach the widget's own properties. The list keeps both out;
        // names must match in case.
        if (!names.contains(name)) {
            error(QStringLiteral("unknown property '%1'").arg(name));
            return false;
        }
        // The two text properties are handled before the Boolean conversion below, which the
        // remaining names go through.
        if (name == u"DatabaseName") {
            m_control.setDatabaseName(value);
            return true;
        }
        if (name == u"Filter") {
            m_control.setFilter(value); // "set Filter" alone clears it
            return true;
        }
        auto on = Variant(value).toBool();
        if (!on) {
            error(QStringLiteral("'%1' is not True or False").arg(value));
            return false;
        }
        m_control.setProperty(name.toLatin1().constData(), *on);
        return true;
    }

    // Runs one step. viewer: the open record set viewer, when inside it.
    // Returns false when the step closed the viewer.
    bool step(const QString &line, QDialog *viewer)
    {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(u'#'))
            return true;
        // The argument's escapes are undone: a key or a name holding a tab or
        // a line break is written as `tree` prints it.
        const auto [cmd, written] = split(t);
        // Undone only after the line was trimmed and cut, so an escaped tab at the end of a key is
        // not trimmed away and an escape cannot split the line.
        const QString args = Tsv::unescaped(written);
        if (cmd == u"answer") {
            m_dialogs.queueAnswer(args);
        } else if (cmd == u"set") {
            setProperty(args);
        } else if (cmd == u"expand") {
            if (Node n = needNode(args)) {
                // A state or a child count that cannot be read counts as closed or childless, and
                // the node is then simply opened.
                if (n.expanded().valueOr(false) && n.children().valueOr(0) > 0)
                    (void)n.setExpanded(false); // opening an open node: close it first, as a user would
                tree().userExpand(n);
            }
        } else if (cmd == u"click") {
            if (Node n = needNode(args))
                tree().userClick(n);
        } else if (cmd == u"tree") {
            printTree(m_control, m_out);
        } else if (cmd == u"selected") {
            const DaoRef item = m_control.selectedItem();
            if (item)
                m_out << "selected\t" << Tsv::escaped(item->name()) << '\t' << kindName(item->kind()) << '\n';
            else
                m_out << "selected\tnone\n";
        } else if (cmd == u"menu") {
            if (Node n = needNode(args))
                menuAtNode(n);
        } else if (cmd == u"menu-at") {
            const QStringList xy = args.split(u' ', Qt::SkipEmptyParts);
            bool okx = false, oky = false;
            // value() gives an empty string for a missing word, which fails to convert, so too few
            // words end in the message. The size test below also refuses a third word.
            const double x = xy.value(0).toDouble(&okx), y = xy.value(1).toDouble(&oky);
            if (xy.size() != 2 || !okx || !oky)
                error(QStringLiteral("menu-at needs X Y in twips"));
            else
                tree().userMouseUp(2, 0, x, y);
        } else if (cmd == u"choose") {
            // The popup is looked up by object name among the control's children; when there is
            // none, the item is reported as missing.
            QMenu *menu = m_control.findChild<QMenu *>(QStringLiteral("mnuDBPopUp"));
            QAction *a = menu ? menu->findChild<QAction *>(args) : nullptr;
            // A separator is a QAction too, so finding one by name is not enough.
            if (!a || a->isSeparator())
                error(QStringLiteral("no popup item '%1'").arg(args));
            else if (!a->isVisible() || !a->isEnabled())
                error(QStringLiteral("the popup item '%1' is not offered").arg(args));
            else {
                // A disabled action ignores trigger() silently, hence the test above that turns
                // this into an error line. The command may leave a label in edit, which is ended
                // before the next step.
                a->trigger();
                finishLabelEdit();
            }
        } else if (cmd == u"dblclick") {
            tree().userDoubleClick();
        } else if (cmd == u"edit-label") {
            // Starting can fail, can succeed without opening an edit, and the text can then be
            // refused; each case prints its own error, so the step gives at most one.
            if (Status s = tree().startLabelEdit(); !s)
                error(s.error().description);
            else if (!tree().editingNode())
                error(QStringLiteral("the label cannot be edited"));
            else if (Status c = tree().commitLabelEdit(args); !c)
                error(c.error().description);
        } else if (viewer) {
            // The steps above work while the viewer is open as well; only the words they do not
            // claim are passed on to it.
            return viewerStep(cmd, args, viewer);
        } else if (cmd == u"grid" || cmd == u"filter" || cmd == u"sort" || cmd == u"header" || cmd == u"close") {
            error(QStringLiteral("'%1' needs the record set viewer open").arg(cmd));
        } else {
            error(QStringLiteral("unknown step '%1'").arg(cmd));
        }
        return true;
    }

    bool viewerStep(const QString &cmd, const QString &args, QDialog *dialog)
    {
#ifdef ORVALE_HAS_VIEWER
        // The cast relies on step() being given a dialog only by driveModal, which has checked its
        // type.
        auto *viewer = static_cast<frmDataGrid *>(dialog);
        if (cmd == u"grid") {
            // gridCsv starts with the caption; the transcript marks it as the step's own line.
            const QString csv = viewer->gridCsv(1000);
            const qsizetype eol = csv.indexOf(u'\n');
            // "Orders\nID\n7\n" becomes the line "grid", a tab and "Orders", followed by the rows
            // unchanged. Without a line break eol is -1, for which left() returns the whole text,
            // and no rows follow.
            m_out << "grid\t" << Tsv::escaped(csv.left(eol)) << '\n' << (eol < 0 ? QString() : csv.mid(eol + 1));
        } else if (cmd == u"filter") {
            viewer->filterCommand();
        } else if (cmd == u"sort") {
            viewer->sortCommand();
        } else if (cmd == u"header") {
            const QStringList a = args.split(u' ', Qt::SkipEmptyParts);
            bool ok = false;
            const int col = a.value(0).toInt(&ok);
            if (!ok)
                error(QStringLiteral("header needs a column number"));
            else
                viewer->headerClick(col, a.value(1) == u"shift" ? 1 : 0);
        } else if (cmd == u"close") {
            viewer->closeForm();
            return false;
        } else {
            error(QStringLiteral("unknown step '%1'").arg(cmd));
        }
        // Read after the command, since the form may have closed itself; false ends the loop in
        // driveModal.
        return dialog->isVisible();
#else
        error(QStringLiteral("the record set viewer is not built"));
        return false;
#endif
    }

    // The viewer is shown modally: the script's next steps run inside it
    // until one closes it (or the script ends, which closes it too).
    bool driveModal(QDialog &dialog)
    {
#ifdef ORVALE_HAS_VIEWER
        // Other dialogs are declined with false, and no step is spent on them.
        if (!qobject_cast<frmDataGrid *>(&dialog))
            return false;
        auto *viewer = static_cast<frmDataGrid *>(&dialog);
        viewer->show();
        if (!viewer->isVisible())
            return true; // it closed itself while loading
        m_out << "viewer\t" << Tsv::escaped(viewer->windowTitle()) << '\n';
        // Lines taken here are gone for the loop in run(). Visibility is tested after each step
        // because steps handled outside viewerStep return true whatever became of the viewer.
        while (m_next < m_lines.size() && !m_stop.shouldStop()) {
            if (!step(m_lines[m_next++], viewer) || !viewer->isVisible())
                return true;
        }
        viewer->closeForm();
        return true;
#else
        Q_UNUSED(dialog);
        return false;
#endif
    }

    const QStringList &m_lines;
    QTextStream &m_out;
    CommandStop &m_stop;
    // Declared before m_control so that it is destroyed after it: the control holds a pointer to
    // it.
    ScriptedDialogs m_dialogs;
    Orvale m_control;
    // Index of the next line to run, shared by run() and driveModal.
    int m_next = 0;
};

} // namespace

int runScript(const QString &file, const QStringList &lines, QTextStream &out, QTextStream &err, double timeout)
{
    // Ctrl+C and the time limit stop the control's work too: its load, the
    // connecting, a record source that never ends.
    CommandStop stop(timeout);
    // Declared after stop, which its callback uses by reference, and kept until the function
    // returns so that it covers the runner's work as well.
    const InterruptScope scope([&] { return stop.shouldStop(); }, InterruptScope::Reach::AndInnerScopes);
    auto db = DBEngine::openDatabase(file);
    // Asked before db is looked at, because an opening that was cut short may also have failed and
    // should be reported as a stop.
    if (stop.shouldStop())
        return stop.report(out, err, QStringLiteral("script"));
    if (!db)
        return failure(err, QStringLiteral("script"),
                       QStringLiteral("error %1: %2").arg(QString::number(db.error().number), db.error().description));
    // This handle only served to find out whether the file opens, and is let go before the control
    // opens the file for itself.
    db->reset();
    Runner runner(lines, out, stop);
    runner.load(file);
    if (!stop.shouldStop())
        runner.run();
    if (stop.shouldStop())
        return stop.report(out, err, QStringLiteral("script"));
    // Failed steps are lines in the transcript and do not change the status.
    return 0;
}

int runScriptCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine cl(scriptCommandInfo());
    if (const auto status = cl.parse(args, out, err))
        return *status;
    const QString script = cl.argument(QStringLiteral("SCRIPT"));
    QFile f;
    if (script == u"-") {
        (void)f.open(stdin, QIODevice::ReadOnly);
    } else {
        f.setFileName(script);
        if (!f.open(QIODevice::ReadOnly))
            return failure(err, QStringLiteral("script"),
                           QStringLiteral("cannot read %1: %2").arg(script, f.errorString()));
    }
    QString wrong;
    // Checked before the script is read, so that with "-" a wrong time limit is reported without
    // waiting for standard input to end.
    const auto timeout = timeoutSeconds(cl.parser(), &wrong);
    if (!timeout)
        return cl.usageError(wrong, err);
    // The whole script is read before the first step runs. A final line break leaves an empty last
    // line, which step() skips, and its trimming removes the carriage returns of CRLF files.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    const int rc = runScript(cl.argument(QStringLiteral("FILE")), lines, out, err, *timeout);
    out.flush();
    err.flush();
    return rc;
}

} // namespace orv
