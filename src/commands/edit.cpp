// Edit: the property value dialog for the property node under the popup, and
// the double-click that leads there. The property is first written back with
// its own value: a property the engine will not write gets a warning instead
// of a dialog, with the engine's reason where it gives one (a rowid's type, a
// read-only file ...). After a confirmed change the node shows the new value, and a
// Name edit relabels the node of the object it renamed.

#include "nodecommands.h"

#include "commandreport.h"
#include "frmproperty.h"
#include "nodeobjects.h"
#include "stoppablework.h"

#include <QCoreApplication>
#include <QPointer>

namespace orv::NodeCommands {

namespace {

template<class T>
Result<std::shared_ptr<Properties>> propertiesOf(Result<std::shared_ptr<T>> owner)
{
    if (!owner)
        return owner.error();
    return (*owner)->properties();
}

// What Property::setValue says of a property that takes no writes at all: the
// warning says it already.
QString readOnlyStatement(const QString &name)
{
    return QCoreApplication::translate("orv::Dao", "The property '%1' is read-only.").arg(name);
}

Result<std::shared_ptr<Properties>> databaseProperties(const std::shared_ptr<Database> &D)
{
    if (!D)
        return makeError(ErrorNumber::ObjectRequired, QCoreApplication::translate("orv::NodeCommands", "No database is open."));
    return D->properties();
}

} // namespace

// Report-and-continue, but for the write-back, which only probes.
void edit(CommandHost &host)
{
    Steps s = Steps::reportAndContinue(reportTo(host));
    const std::shared_ptr<Database> D = host.currentDatabase();
    const Node M = host.menuNode();
    if (!M)
        return;

    // The property's name is the label before its first "=".
    QString name;
    if (auto text = s(M.text())) {
        const qsizetype eq = text->indexOf(u'=');
        if (eq < 0)
            s.fail(makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::NodeCommands", "Invalid procedure call or argument")));
        else
            name = text->left(eq);
    }

    // The owner of the property, by where the node sits.
    std::optional<std::shared_ptr<Properties>> properties;
    const std::optional<Node> parent = s(M.parent());
    const std::optional<Node> grand = parent ? s(parent->parent()) : std::nullopt;
    if (grand && grand->isNone()) {
        if (parent->tagText() == u"Query") {
            if (auto queryName = s(parent->text()))
                properties = s(propertiesOf(NodeObjects::query(D, *queryName)));
        } else {
            properties = s(databaseProperties(D));
        }
    } else if (grand) {
        const QString grandTag = grand->tagText();
        if (grandTag == u"Table") {
            if (auto tableName = s(grand->text()))
                properties = s(propertiesOf(NodeObjects::table(D, *tableName)));
        } else if (grandTag == u"Fields") {
            properties = s(propertiesOf(NodeObjects::field(D, *parent)));
        } else if (grandTag == u"Indexes") {
            properties = s(propertiesOf(NodeObjects::index(D, *parent)));
        } else {
            return;
        }
    }
    // Without the property (or its value) there is nothing to write back or
    // show; each failure has been reported. A value that could not be read is
    // never written back in place of the real one.
    if (!properties)
        return;
    const auto P = s((*properties)->item(name));
    if (!P)
        return;
    // Reading the value may take long (a table's RecordCount is counted): the
    // control paints meanwhile, and a key or a click in it stops the reading,
    // which then fails as any read does.
    Result<Variant> read = Variant();
    StoppableWork reading(host.dialogParent(), nullptr, nullptr);
    reading.setStopOnAnyInput(true);
    if (Status stopped = reading.run([&] {
            read = (*P)->value();
            return Status();
        });
        !stopped && read)
        read = stopped.error();
    const auto v = s(std::move(read));
    if (!v)
        return;

    s.switchToContinueOnFailure();
    s((*P)->setValue(*v));
    if (s.failed()) {
        const Error refused = s.pending();
        s.clear();
        // The host hears the engine's refusal; the user reads the classic
        // warning, and below it why, unless that only says the same.
        QString warning = QCoreApplication::translate("orv::NodeCommands", "'%1' Property is Read Only!").arg((*P)->name());
        if (refused.description != readOnlyStatement((*P)->name()))
            warning += QStringLiteral("\n\n") + refused.description;
        host.showError(refused, MsgStyle::Warning, warning);
        return;
    }

    s.switchToReportAndContinue(reportTo(host));
    // Parented for placement only; the command releases it, unless its parent
    // went first.
    QPointer<frmProperty> dialog = new frmProperty(host.dialogParent());
    dialog->PropObject = *P;
    dialog->AllowEdit = host.allowEdit();
    dialog->setDialogService(&host.dialogs());
    reportErrorsOf(*dialog, host);
    host.dialogs().showModal(*dialog);
    if (dialog && dialog->OK) {
        if (auto value = s((*P)->value())) {
            const QString text = value->toText();
            s(M.setText((*P)->name() + u'=' + text));
            if ((*P)->name() == u"Name") {
                // The node of the renamed object: the table above a table's
                // properties folder, else the query, field or index node the
                // property sits under. The database has no node of its own.
                const bool inFolder = parent->tagText() == u"Properties";
                const std::optional<Node> owner = inFolder ? grand : parent;
                if (owner && !owner->isNone()) {
                    const QString before = owner->text().valueOr({});
                    s(owner->setText(text));
                    host.renamed(*owner, before, text);
                }
            }
        }
    }
    delete dialog.data();
}

// Continue-on-failure.
void onDoubleClick(CommandHost &host)
{
    if (!host.currentNode())
        return;
    host.menuNode() = host.currentNode();
    if (host.menuNode().tagText() == u"Property")
        edit(host);
}

} // namespace orv::NodeCommands
