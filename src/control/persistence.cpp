// Saving and restoring the five properties in the container's store, and
// after them the control's other settings (each left out at its default, so
// a store written by a control that never changed them holds the five).
//
// Reading defaults differ from the initial values of a new instance: a store
// that lacks AllowRename, AllowDelete or AllowEdit grants them, while a new
// instance starts with all flags False (and writes them so). DatabaseName is
// written under a Boolean default, so it is always written, even when empty.

#include "orvale.h"
#include "orvale_p.h"

#include "propertystore.h"

#include <QPointer>

namespace orv {

void Orvale::readProperties(PropertyStore &store)
{
    d->DatabaseName = store.read(QStringLiteral("DatabaseName"), Variant(QString())).toText();
    d->AllowSys = store.read(QStringLiteral("AllowSys"), Variant(false)).toBool().valueOr(false);
    d->AllowRename = store.read(QStringLiteral("AllowRename"), Variant(true)).toBool().valueOr(true);
    d->AllowDelete = store.read(QStringLiteral("AllowDelete"), Variant(true)).toBool().valueOr(true);
    d->AllowEdit = store.read(QStringLiteral("AllowEdit"), Variant(true)).toBool().valueOr(true);
    const auto flag = [&](const char *key) {
        return store.read(QString::fromLatin1(key), Variant(false)).toBool().valueOr(false);
    };
    d->ShowRelations = flag("ShowRelations");
    d->ShowCounts = flag("ShowCounts");
    d->BrowseQueries = flag("BrowseQueries");
    d->KeepState = flag("KeepState");
    d->FilterFields = flag("FilterFields");
    d->Filter = store.read(QStringLiteral("Filter"), Variant(QString())).toText();
    // The members are read straight, without the classic signals; the
    // Qt-style ones tell what changed.
    const QPointer<Orvale> alive(this);
    d->announce();
    if (alive && !d->DatabaseName.isEmpty())
        setDatabaseName(d->DatabaseName);
}

void Orvale::writeProperties(PropertyStore &store) const
{
    store.write(QStringLiteral("DatabaseName"), Variant(databaseName()), Variant(false));
    store.write(QStringLiteral("AllowSys"), Variant(allowSys()), Variant(false));
    store.write(QStringLiteral("AllowRename"), Variant(allowRename()), Variant(true));
    store.write(QStringLiteral("AllowDelete"), Variant(allowDelete()), Variant(true));
    store.write(QStringLiteral("AllowEdit"), Variant(allowEdit()), Variant(true));
    store.write(QStringLiteral("ShowRelations"), Variant(showRelations()), Variant(false));
    store.write(QStringLiteral("ShowCounts"), Variant(showCounts()), Variant(false));
    store.write(QStringLiteral("BrowseQueries"), Variant(browseQueries()), Variant(false));
    store.write(QStringLiteral("KeepState"), Variant(keepState()), Variant(false));
    store.write(QStringLiteral("FilterFields"), Variant(filterFields()), Variant(false));
    store.write(QStringLiteral("Filter"), Variant(filter()), Variant(QString()));
}

} // namespace orv
