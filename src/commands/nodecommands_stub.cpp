// Placeholders until the node commands land.
#include "nodecommands.h"

namespace orv::NodeCommands {
void browse(CommandHost &) {}
void edit(CommandHost &) {}
void rename(CommandHost &) {}
void remove(CommandHost &) {}
void onDoubleClick(CommandHost &) {}
void onBeforeLabelEdit(CommandHost &, bool *cancel) { *cancel = true; }
void onAfterLabelEdit(CommandHost &, bool *cancel, const QString &) { *cancel = true; }
} // namespace orv::NodeCommands
