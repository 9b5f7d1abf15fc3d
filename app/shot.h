#pragma once
// `orvale shot FILE OUT.png [--expand KEY]... [--select KEY] [--viewer SOURCE
// [--sort EXPR] | --property KEY]`: the window rendered offscreen to a PNG
// after opening the given nodes (each with its ancestors, as `script` opens a
// key) and clicking the selected one; or the record set viewer on SOURCE
// (sorted as its Sort button sorts), or the property dialog of a property
// node, over it. No saved settings are involved, and
// nothing waits for a person: whatever the window would ask or tell goes to
// standard error and the command fails with status 1.

#include <QStringList>
#include <QTextStream>

namespace orv {

// args are the words after "shot".
int runShotCommand(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace orv
