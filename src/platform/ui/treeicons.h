#pragma once
// The tree's image list: 16x16 pictures under the keys "Table", "Query",
// "Index", "Property", "Attached", "Field", in that order; beyond it, the
// picture of the kinds the classic tree has not, "Relation" (a relationship
// and the folder of a table's relationships). Drawn in code at 16 px and at
// the larger sizes high-density screens use, in the colours of the
// application's palette when they are drawn (a dark or high-contrast palette
// set later shows in the next paint); the first call needs a QGuiApplication.

#include <QIcon>
#include <QStringList>

namespace orv::TreeIcons {

// The image list's six keys.
const QStringList &keys();
// Those and the pictures beyond it: what a node's image key may be.
const QStringList &allKeys();
// The picture under key, or a null icon for an unknown key.
QIcon icon(const QString &key);

} // namespace orv::TreeIcons
