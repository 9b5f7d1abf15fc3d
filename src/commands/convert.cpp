// Convert Database: the Access database the control shows into SQLite or
// PostgreSQL, through the Convert Database form, shown modally and released
// when it closes. The form reports its own failures.

#include "nodecommands.h"

#include "commandreport.h"
#include "frmconvert.h"

#include <QPointer>

namespace orv::NodeCommands {

void convert(CommandHost &host)
{
    const std::shared_ptr<Database> db = host.currentDatabase();
    if (!db)
        return;
    QPointer<frmConvert> form = new frmConvert(host.dialogParent());
    form->setDialogService(&host.dialogs());
    reportErrorsOf(*form, host);
    form->Source = db->name();
    host.dialogs().showModal(*form);
    delete form.data();
}

} // namespace orv::NodeCommands
