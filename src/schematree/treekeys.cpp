/*
 * Builds a key by joining its owner's key and an escaped name, so keys lengthen with depth.
 */
#include "treekeys.h"

#include <QStringBuilder>

namespace orv::TreeKeys {

QString escapeName(const QString &name)
{
    // Returns a plain name as it is, sharing its data instead of copying it.
    if (!name.contains(u'>') && !name.contains(u'\\'))
        return name;
    QString out;
    out.reserve(name.size() + 4);
    for (QChar c : name) {
        if (c == u'>' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

QString object(const QString &name)
{
    return QLatin1Char('K') % escapeName(name);
}

QString child(const QString &ownerKey, const QString &name)
{
    // Built in one allocation: a large tree makes a few hundred thousand keys.
    return ownerKey % QLatin1Char('>') % escapeName(name);
}

QString itemProperty(const QString &tableKey, const QString &folder, const QString &item, const QString &property)
{
    const QString folderKey = child(tableKey, folder);
    // For Kt, Fields, id and Type this gives Kt>FieldsKt>Fields>id>Type, the folder's key standing
    // twice.
    return child(folderKey % child(folderKey, item), property);
}

} // namespace orv::TreeKeys
