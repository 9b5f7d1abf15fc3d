#pragma once
// Changes to the design of a Jet 4 or ACE file: renaming and deleting
// tables, queries, fields and indexes, and writing their stored properties.
//
// Each call is one change, whole or not at all: a write transaction of the
// storage layer (store/transaction.h: Access's locks, the rollback journal)
// that changes every row and definition the change needs, reads it all back
// through our reader and libmdb on the file as written (mdbwriteverify.h),
// and lasts only when both agree with what was meant. A refusal changes
// nothing and says why, in the form "Cannot rename table 'A' to 'B': ...".
//
// What follows each change:
// - a renamed table or query: its MSysObjects row, the relationships that
//   name it (MSysRelationships), the saved queries that read it
//   (mdbqueryrename.h), its Navigation Pane entry (MSysNavPaneObjectIDs);
// - a renamed field: the table's definition, its block of stored properties,
//   the relationships, the saved queries, the table's validation rule and
//   calculated fields' expressions that name it, MSysComplexColumns;
// - a renamed index: the table's definition;
// - a deleted table or query: its MSysObjects row, its permissions
//   (MSysACEs), its Navigation Pane entries, a query's MSysQueries rows, a
//   table's pages (given back to the free page map) and the hidden tables of
//   its complex fields with their MSysComplexColumns rows;
// - a deleted field: the table's definition (the rows keep its bytes, as
//   Access leaves them until a compaction) and its stored properties;
// - a deleted index: the table's definition (the indexes after it
//   renumbered, other tables' relationship entries that point past it
//   too) and, when no other index shares its keys, its pages.
// Access's Name AutoCorrect maps (the NameMap property) are left as a DAO
// rename leaves them; Access brings them up to date itself.
//
// Refused as Access refuses: a name it does not allow (mdbnames.h), one
// that another object of the kind already has (case ignored; tables and
// queries share their names), deleting a table or field a relationship uses,
// a field an index or a calculated field uses, a primary key a relationship
// needs, the last field of a table; and system tables, linked tables' fields
// and indexes, complex fields and append-only memos with a history (whose
// hidden tables are named after them), queries whose SQL cannot be
// rewritten safely (naming the query).

#include "engine.h"
#include "transaction.h"
#include "vfs.h"

#include <QDateTime>

namespace orv::mdb {

struct WriteOptions {
    store::Vfs *vfs = nullptr; // the system's files when null; not owned
    QDateTime now;             // when the objects changed (DateUpdate); invalid: the clock's time
    store::CommitStats *stats = nullptr; // filled with what the change wrote; not owned
};

Status renameObject(const QString &path, const ObjectPath &object, const QString &newName,
                    const WriteOptions &options = {});
Status removeObject(const QString &path, const ObjectPath &object, const WriteOptions &options = {});

// Writes a property's value, in the form its owner stores it: a text field's
// Size in the table's definition; every other one in the owner's block of
// stored properties (MSysObjects LvProp; the database's summary in the
// SummaryInfo object's, its own in UserDefined's), keeping the stored type
// (a Boolean stays a Boolean) or, for a new one, the type Access gives it.
// An empty value removes Description, Caption, Format, InputMask,
// DefaultValue, ValidationRule and ValidationText, and the database's summary
// properties, as Access does; False
// removes a field's Required and AllowZeroLength, which are False where
// nothing is stored. A blob left without a property becomes Null. Writing
// the current value changes nothing. Refused, with the number of rows in the
// way, where the rows would not take the new design: Nulls in a field made
// Required, zero-length text where AllowZeroLength is turned off, text longer
// than a smaller Size.
Status writeProperty(const QString &path, const ObjectPath &owner, const QString &property, const Variant &value,
                     const WriteOptions &options = {});

// Properties a writable file lets a caller write on an owner of that kind,
// beside the stored ones of writable types: the ones Access offers on every
// such object, with the type a new one gets. Used to list them even where
// nothing is stored yet.
struct StandardProperty {
    QString name;
    int jetType;
};
const std::vector<StandardProperty> &standardProperties(ObjectKind owner);
// Whether a stored property of this name and type can be written through
// this writer (not binary values, nor the ones a calculated field computes
// from, nor the engine's own).
bool isWritableStoredProperty(ObjectKind owner, const QString &name, int jetType);

} // namespace orv::mdb
