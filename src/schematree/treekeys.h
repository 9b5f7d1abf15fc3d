#pragma once
// The keys of the tree's nodes. Keys only keep nodes unique and attach children;
// nothing parses them. Names are escaped before they go into a key ("\" as "\\",
// ">" as "\>"), so names containing ">" cannot make two nodes share a key; a
// name without those characters gives exactly the plain key ("K" + name ...).

#include <QString>

namespace orv::TreeKeys {

inline const QString DatabaseProperties = QStringLiteral(">Properties");

QString escapeName(const QString &name);
// "K" + table or query name.
QString object(const QString &name);
// An owner key + ">" + a child's escaped name (folders, fields, indexes, properties).
QString child(const QString &ownerKey, const QString &name);
// A property of the field, index or relation item in a table's folder: the
// folder's key and the item's key, with no separator between them, then ">" +
// the property's name. tableKey is the table node's key.
QString itemProperty(const QString &tableKey, const QString &folder, const QString &item, const QString &property);

} // namespace orv::TreeKeys
