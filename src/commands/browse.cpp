// Browse Records: the record set viewer on the table (or, with BrowseQueries,
// the query) under the popup, shown modally and released when it closes. The
// viewer reports its own failures; a query that has no records to show (one
// that changes data or asks for parameters) is refused before it opens.

#include "nodecommands.h"

#include "commandreport.h"
#include "frmdatagrid.h"
#include "nodeobjects.h"

#include <QCoreApplication>
#include <QPointer>

#include <optional>

namespace orv::NodeCommands {

namespace {

// Why the query cannot be browsed, or nothing when it can: its kind (the
// Type property engines with action queries give) and its SQL say.
std::optional<QString> whyNotBrowsable(const std::shared_ptr<Database> &db, const QString &name)
{
    auto query = NodeObjects::query(db, name);
    if (!query)
        return std::nullopt; // the viewer says what it cannot open
    auto props = (*query)->properties();
    if (!props)
        return std::nullopt;
    auto valueOf = [&](const char *property) -> Variant {
        auto p = (*props)->item(QString::fromLatin1(property));
        if (!p)
            return Variant();
        return (*p)->value().valueOr(Variant());
    };
    const Variant type = valueOf("Type");
    if (!type.isEmpty() && !type.isNull()) {
        switch (type.toInt64().valueOr(0)) {
        case 32: return QCoreApplication::translate("orv::NodeCommands", "it is a delete query: it changes data instead of showing records");
        case 48: return QCoreApplication::translate("orv::NodeCommands", "it is an update query: it changes data instead of showing records");
        case 64: return QCoreApplication::translate("orv::NodeCommands", "it is an append query: it changes data instead of showing records");
        case 80: return QCoreApplication::translate("orv::NodeCommands", "it is a make-table query: it changes data instead of showing records");
        case 96: return QCoreApplication::translate("orv::NodeCommands", "it is a data-definition query: it changes the design instead of showing records");
        case 112: return QCoreApplication::translate("orv::NodeCommands", "it is a pass-through query: it runs on its ODBC data source, which this program does not connect to");
        default: break;
        }
    }
    if (valueOf("SQL").toText().trimmed().startsWith(QStringLiteral("PARAMETERS"), Qt::CaseInsensitive))
        return QCoreApplication::translate("orv::NodeCommands", "it asks for parameters, which a record set cannot be given");
    return std::nullopt;
}

} // namespace

// Continue-on-failure, without messages; a query that cannot be browsed
// gets a warning saying why.
void browse(CommandHost &host)
{
    if (host.menuNode().tagText() == u"Query") {
        const QString name = host.menuNode().text().valueOr({});
        if (const auto why = whyNotBrowsable(host.currentDatabase(), name)) {
            const QString text = QCoreApplication::translate("orv::NodeCommands", "The query '%1' cannot be browsed: %2.").arg(name, *why);
            host.showError(makeError(ErrorNumber::NotSupported, text), MsgStyle::Warning);
            return;
        }
    }
    QPointer<frmDataGrid> viewer = new frmDataGrid(host.dialogParent());
    viewer->setDialogService(&host.dialogs());
    reportErrorsOf(*viewer, host);
    if (const std::shared_ptr<Database> D = host.currentDatabase())
        viewer->DB = D->name();
    if (auto text = host.menuNode().text())
        viewer->RS = *text;
    host.dialogs().showModal(*viewer);
    delete viewer.data();
}

} // namespace orv::NodeCommands
