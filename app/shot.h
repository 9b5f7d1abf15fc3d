#pragma once
// `orvale shot FILE OUT.png [--expand KEY]... [--select KEY]`: the window
// rendered offscreen to a PNG after opening the given nodes and clicking the
// selected one, with no saved settings involved.

#include <QStringList>
#include <QTextStream>

namespace orv {

int runShot(const QStringList &args, QTextStream &err);

} // namespace orv
