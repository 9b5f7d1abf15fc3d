#pragma once
// The inside of one schema change (mdbwriter.h): the transaction, the
// catalog as the change leaves it, the system tables it opened, and what the
// read-back must find. Shared by the writer's files: mdbwriter.cpp (the
// change itself), mdbwriterrename.cpp, mdbwriterremove.cpp,
// mdbwriterprops.cpp.

#include "mdbwriter.h"

#include "mdbpropblob.h"
#include "mdbqueryrename.h"
#include "mdbtabledef.h"
#include "mdbwriteverify.h"
#include "tablestore.h"

#include <map>
#include <memory>

namespace orv::mdb::write {

// Raw Type values of MSysObjects (mdbcatalog.h has the same).
namespace Type {
constexpr int Table = 1, Database = 2, OdbcLink = 4, Query = 5, AccessLink = 6;
}
constexpr quint32 kSystemFlags = 0x80000002;

struct CatalogRow {
    store::RowId rowId;
    store::Row row;
    qint32 id = 0;
    qint32 parentId = 0;
    QString name;
    int type = 0;
    quint32 flags = 0;
    QByteArray lvProp;
    bool removed = false;

    bool isTable() const { return type == Type::Table || type == Type::OdbcLink || type == Type::AccessLink; }
    bool isSystem() const { return type == Type::Table && (flags & kSystemFlags); }
    quint32 tablePage() const { return quint32(id) & 0x00ffffff; }
};

class Change {
public:
    // Takes the locks and reads the catalog; `context` starts every refusal
    // ("Cannot rename table 'A' to 'B'").
    static Result<std::unique_ptr<Change>> begin(const QString &path, const WriteOptions &options, const QString &context);

    const QString &context() const { return m_context; }
    Error refuse(int number, const QString &why) const;
    const Header &header() const { return m_tx->header(); }
    store::WriteTransaction &transaction() { return *m_tx; }

    // ---- MSysObjects ----
    std::vector<CatalogRow> &catalog() { return m_catalog; }
    CatalogRow *table(const QString &name);     // a local or linked table, exact name
    CatalogRow *query(const QString &name);
    CatalogRow *object(const QString &name, int type);
    CatalogRow *byId(qint32 id);
    // A table or query whose name is the same to Access, other than `self`.
    const CatalogRow *clash(const QString &name, const CatalogRow *self) const;
    Status setName(CatalogRow &object, const QString &name);
    // Another column of its row; its text, "" for Null or no such column.
    Status setColumn(CatalogRow &object, const QString &column, const Variant &value);
    Result<QString> columnText(const CatalogRow &object, const QString &column);
    Status setLvProp(CatalogRow &object, const QByteArray &blob);
    // Its design changed now (DateUpdate).
    Status touch(CatalogRow &object);
    Status removeObject(CatalogRow &object);
    Result<PropertyBlob> properties(const CatalogRow &object) const;
    // A local table whose design may change (not a link, not a system table).
    Result<CatalogRow *> designable(const QString &name);
    Status setProperties(CatalogRow &object, const PropertyBlob &blob);

    // ---- table definitions ----
    Result<StoredTableDef> definition(const CatalogRow &table);
    // Writes it back (its chain grows or shrinks as it needs); the read-back
    // will check what it names.
    Status writeDefinition(const CatalogRow &table, const StoredTableDef &def);
    // The fields of a table by name, for the query rewriter; links: unknown.
    std::optional<QStringList> fieldsOf(const QString &table);

    // ---- other system tables ----
    // The table, or null when the file has none of that name.
    Result<store::TableStore *> system(const QString &name);
    // Updates the rows of a system table for which `change` returns true
    // (having set what changes through the store).
    Status updateRows(const QString &tableName,
                      const std::function<Result<bool>(store::TableStore &, store::Row &)> &change);
    Status removeRows(const QString &tableName,
                      const std::function<Result<bool>(store::TableStore &, const store::Row &)> &match);
    // A row's value as text / as a whole number (0 for Null).
    static Result<QString> text(store::TableStore &t, const store::Row &row, const QString &column);
    static Result<qint64> number(store::TableStore &t, const store::Row &row, const QString &column);

    // ---- saved queries ----
    Result<const std::vector<SavedQuery> *> queries();
    Status applyQueryChanges(const std::vector<QueryRowChange> &changes);
    // Removes a query's rows of MSysQueries.
    Status removeQueryRows(qint32 objectId);

    // ---- relationships ----
    struct Relationship {
        QString name, object, column, referencedObject, referencedColumn;
    };
    Result<std::vector<Relationship>> relationships();

    // Checks the indexes of every system table changed, reads the file back
    // as written and makes the change last.
    Status commit();

private:
    Change() = default;
    Status readCatalog();

    QString m_context;
    QDateTime m_now;
    store::CommitStats *m_stats = nullptr; // not owned
    std::unique_ptr<store::WriteTransaction> m_tx;
    std::map<QString, std::unique_ptr<store::TableStore>> m_stores; // by name; null: the file has none
    std::set<QString> m_changedStores;
    std::vector<CatalogRow> m_catalog;
    std::map<quint32, StoredTableDef> m_written; // definitions written, by first page
    std::optional<std::vector<SavedQuery>> m_queries;
    std::vector<std::vector<store::RowId>> m_queryRowIds; // per query, per row
    std::set<size_t> m_changedQueries;
};

// The three kinds of change, each in its file.
Status rename(Change &c, const ObjectPath &object, const QString &newName);
Status remove(Change &c, const ObjectPath &object);
Status writeProperty(Change &c, const ObjectPath &owner, const QString &property, const Variant &value);

QString describe(const ObjectPath &p);

} // namespace orv::mdb::write
