// Browse Records: the record set viewer on the table under the popup, shown
// modally and released when it closes. The viewer reports its own failures.

#include "nodecommands.h"

#include "commandreport.h"
#include "frmdatagrid.h"

#include <QPointer>

namespace orv::NodeCommands {

// Continue-on-failure, without messages.
void browse(CommandHost &host)
{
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
