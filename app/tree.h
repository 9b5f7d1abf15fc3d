#pragma once
// `orvale tree [--sys] [--depth N] [--filter TEXT [--fields]] [--relations]
// FILE`: every node of the control's tree (as far as the filter shows them),
// opened through the control's own expansion, printed one line per node
// (treetext.h: texts escaped so that each node is one line).

#include <QStringList>
#include <QTextStream>

namespace orv {

// args are the words after "tree". 0 when printed, 1 when the file cannot be
// opened (the reason on err), 2 when the words are wrong.
int runTreeCommand(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace orv
