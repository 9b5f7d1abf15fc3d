/*
 * Renders the main window, or one form opened over it, to a PNG, and fails if anything would have
 * been asked or told on the way. The words are checked first; then the file is opened, nodes are
 * expanded, one is selected and the form is built, each stage working on the tree the one before
 * it left. The dialog callback only notes that something was said, and the picture is withheld at
 * the end. The stop is tested between stages, ahead of the results it could have spoiled.
 */
#include "shot.h"

#include "commands.h"
#include "commandstop.h"

#include "controlinternals.h"
#include "dao.h"
#include "frmdatagrid.h"
#include "frmproperty.h"
#include "interrupt.h"
#include "mainwindow.h"
#include "orvale.h"
#include "scripteddialogs.h"
#include "treetext.h"
#include "treeview.h"

#include <QApplication>
#include <QPixmap>

namespace orv {

int runShotCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine cl(shotCommandInfo());
    if (const auto status = cl.parse(args, out, err))
        return *status;
    const QCommandLineParser &p = cl.parser();
    if (p.isSet(QStringLiteral("viewer")) && p.isSet(QStringLiteral("property")))
        return cl.usageError(QStringLiteral("--viewer and --property cannot both be rendered"), err);
    // value() would quietly take the last of several, so a repeat is refused. --expand is not in
    // the list because it may be repeated.
    for (const char *single : {"select", "viewer", "sort", "property"})
        if (p.values(QLatin1String(single)).size() > 1)
            return cl.usageError(QStringLiteral("--%1 is given more than once").arg(QLatin1String(single)), err);
    if (p.isSet(QStringLiteral("sort")) && !p.isSet(QStringLiteral("viewer")))
        return cl.usageError(QStringLiteral("--sort sorts the viewer: it needs --viewer"), err);
    const QString file = cl.argument(QStringLiteral("FILE"));
    const QString png = cl.argument(QStringLiteral("OUT.png"));
    const QString command = QStringLiteral("shot");
    QString wrong;
    const auto timeout = timeoutSeconds(p, &wrong);
    if (!timeout)
        return cl.usageError(wrong, err);
    // Ctrl+C and the time limit stop the work of the window, its control and
    // its forms too (a record source that never ends).
    CommandStop stop(*timeout);
    const InterruptScope scope([&] { return stop.shouldStop(); }, InterruptScope::Reach::AndInnerScopes);
    auto stopped = [&] { return stop.report(out, err, command); };

    // Every question and message of the window, its control and its forms
    // lands here instead of on a screen nobody sees.
    ScriptedDialogs dialogs;
    // Noted rather than acted on at once, so later messages still reach standard error before the
    // command fails.
    bool asked = false;
    dialogs.onEntry = [&](const ScriptedDialogs::Entry &e) {
        if (stop.shouldStop())
            return; // what the window says of work it was told to stop
        switch (e.kind) {
        case ScriptedDialogs::Entry::Message:
            asked = true;
            err << "orvale shot: the window would show: " << e.text << '\n';
            break;
        case ScriptedDialogs::Entry::Unanswered:
            asked = true;
            err << "orvale shot: the window would ask, and wait: " << e.text << '\n';
            break;
        default:
            break;
        }
        err.flush();
    };

    // Built after stop and dialogs, which it uses through the interrupt scope and a pointer, so
    // that it is destroyed before them.
    MainWindow window(nullptr);
    window.control().setDialogService(&dialogs);
    QString loadError;
    // As every command prints an engine's error: its number, then its text.
    QObject::connect(&window.control(), &Orvale::ErrorReported, &window, [&](int number, const QString &description) {
        // Only the first error is kept, so one that follows from it does not hide the cause.
        if (loadError.isEmpty())
            loadError = QStringLiteral("error %1: %2").arg(QString::number(number), description);
    });
    window.resize(900, 620);
    window.openFile(file);
    // Tested before the database, since a load that was stopped can also leave none and would then
    // be reported as a failure to open.
    if (stop.shouldStop())
        return stopped();
    if (!window.control().currentDatabase())
        return failure(err, command, loadError.isEmpty() ? QStringLiteral("cannot open the database") : loadError);
    window.show();
    TreeView &tv = *treeViewOf(window.control());
    for (const QString &key : p.values(QStringLiteral("expand"))) {
        const Node n = showNode(tv, key);
        if (!n)
            return failure(err, command, QStringLiteral("no node with the key '%1'").arg(key));
        // A node may already be open as an ancestor of an earlier key; it is then left as it is.
        if (!n.expanded().valueOr(false))
            tv.userExpand(n);
        if (stop.shouldStop())
            return stopped();
    }
    // Done after the expansions, so that rows they add above the node do not push it out of view
    // again.
    if (p.isSet(QStringLiteral("select"))) {
        const Node n = showNode(tv, p.value(QStringLiteral("select")));
        if (!n)
            return failure(err, command,
                           QStringLiteral("no node with the key '%1'").arg(p.value(QStringLiteral("select"))));
        tv.scrollTo(n.index());
        tv.userClick(n);
    }
    QWidget *target = &window;
    // Declared after window so that it is destroyed first. The form has the window as its Qt
    // parent, which would otherwise delete it before this pointer does so a second time.
    std::unique_ptr<QDialog> form;
    if (p.isSet(QStringLiteral("viewer"))) {
        auto viewer = std::make_unique<frmDataGrid>(&window);
        viewer->setDialogService(&dialogs);
        // load() takes no arguments, so the database and the source are set on the form
        // beforehand.
        viewer->DB = window.control().currentDatabase()->name();
        viewer->RS = p.value(QStringLiteral("viewer"));
        const bool loaded = viewer->load();
        if (stop.shouldStop())
            return stopped();
        if (!loaded)
            return failure(err, command, QStringLiteral("cannot open the record source '%1'").arg(viewer->RS));
        if (p.isSet(QStringLiteral("sort"))) {
            // As a user types it into the Sort button's prompt.
            dialogs.queueAnswer(p.value(QStringLiteral("sort")));
            viewer->sortCommand();
            if (stop.shouldStop())
                return stopped();
        }
        viewer->show();
        form = std::move(viewer);
    } else if (p.isSet(QStringLiteral("property"))) {
        // The property behind the node, as the host learns it from a click.
        const QString key = p.value(QStringLiteral("property"));
        const Node n = showNode(tv, key);
        if (!n)
            return failure(err, command, QStringLiteral("no node with the key '%1'").arg(key));
        tv.userClick(n);
        // The click above is what makes the node the selected item. The cast gives null when
        // nothing is selected or the item is of another kind, such as a table.
        auto property = std::dynamic_pointer_cast<Property>(window.control().selectedItem());
        if (!property)
            return failure(err, command, QStringLiteral("'%1' is not a property node").arg(key));
        auto dialog = std::make_unique<frmProperty>(&window);
        dialog->PropObject = property;
        dialog->AllowEdit = true;
        dialog->show();
        form = std::move(dialog);
    }
    if (form)
        target = form.get();
    // Lets pending layout and paint events run before the grab. A message raised here still
    // counts, as asked is read afterwards.
    QApplication::processEvents();
    if (stop.shouldStop())
        return stopped();
    if (asked)
        return ExitStatus::Failure;
    // The format is named, so the file is a PNG whatever its suffix.
    if (!target->grab().save(png, "PNG"))
        return failure(err, command, QStringLiteral("cannot write %1").arg(png));
    return ExitStatus::Success;
}

} // namespace orv
