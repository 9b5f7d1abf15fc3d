#pragma once
// The tree's image list: 16x16 pictures under the keys "Table", "Query",
// "Index", "Property", "Attached", "Field", in that order. Drawn in code.

#include <QIcon>
#include <QStringList>

namespace orv::TreeIcons {

const QStringList &keys();
// The picture under key, or a null icon for an unknown key.
QIcon icon(const QString &key);

} // namespace orv::TreeIcons
