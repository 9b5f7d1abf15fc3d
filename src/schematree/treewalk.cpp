#include "treewalk.h"

#include "daoengine.h"
#include "interrupt.h"
#include "treekeys.h"
#include "treelines.h"
#include "variantops.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringBuilder>

#include <optional>
#include <vector>

namespace orv {

namespace {

const QString kPlaceholder = QStringLiteral("Dummy_Node");
constexpr int kShortValue = 50;

constexpr quint32 kSystemObject = 0x80000002u;
constexpr quint32 kAttachedJet = 0x40000000u;
constexpr quint32 kAttachedOdbc = 0x20000000u;

// The source type of an attached table, as the control writes it.
QString attachType(const QString &connect)
{
    const int semi = connect.indexOf(u';');
    QString type = semi >= 0 ? connect.left(semi) : connect;
    if (type.isEmpty())
        type = QStringLiteral("Microsoft Access");
    return type;
}

// A node of the subtree being printed, as the control's tree would hold it.
struct WalkNode {
    QString text;
    QString key; // empty: no key
    QString tag; // empty: no tag
    QString image;
    std::vector<WalkNode> children;
    bool expanded = false;
};

// The names of the top-level nodes made so far, for the tree's refusal of a
// taken key (a top-level key is "K" and the escaped name). A schema may hold
// many thousand: they are kept in one buffer, found by an open-addressing
// table of their places.
class NameSet {
public:
    // Whether name is new; it is in the set afterwards.
    bool insert(QStringView name)
    {
        if (m_slots.size() < 2 * (m_ends.size() + 1))
            grow();
        size_t s = slotOf(name);
        for (; m_slots[s] >= 0; s = (s + 1) & (m_slots.size() - 1))
            if (at(size_t(m_slots[s])) == name)
                return false;
        m_slots[s] = qint32(m_ends.size());
        m_names.append(name);
        m_ends.push_back(quint32(m_names.size()));
        return true;
    }

private:
    QStringView at(size_t i) const
    {
        const quint32 begin = i == 0 ? 0 : m_ends[i - 1];
        return QStringView(m_names).mid(begin, m_ends[i] - begin);
    }
    size_t slotOf(QStringView name) const { return qHash(name) & (m_slots.size() - 1); }
    void grow()
    {
        std::vector<qint32> more(std::max<size_t>(64, m_slots.size() * 2), -1);
        m_slots.swap(more);
        for (size_t i = 0; i < m_ends.size(); ++i) {
            size_t s = slotOf(at(i));
            while (m_slots[s] >= 0)
                s = (s + 1) & (m_slots.size() - 1);
            m_slots[s] = qint32(i);
        }
    }
    QString m_names;              // every name, one after the other
    std::vector<quint32> m_ends;  // where each ends in m_names
    std::vector<qint32> m_slots;  // names by hash; -1 free
};

class Walk {
public:
    Walk(Database &db, const TreeWalkOptions &options, QTextStream &out)
        : m_engine(engineOf(db)), m_options(options), m_lines(out)
    {
    }

    std::optional<Error> run()
    {
        // As loading builds the top level: the database's properties folder,
        // filled at once; the tables the flags list; the queries.
        m_failed = &m_loadFailures.databaseProperties;
        {
            WalkNode folder{QStringLiteral("Properties"), TreeKeys::DatabaseProperties, QStringLiteral("Properties"),
                            QStringLiteral("Property"), {}, false};
            m_keys.insert(folder.key);
            expand(folder, nullptr, nullptr);
            folder.expanded = false; // loading closes it again
            print(folder);
        }
        // Each table is printed as the list hands it over: the list of a large
        // schema is never held (so a list that fails part way leaves the
        // tables it gave printed). A table or query found by its node's name
        // is always there, as the node was made from the list.
        const Status listed = withoutAllocationFailure([this] {
            return m_engine->eachTable([this](const TableEntry &t) {
                if (interruptRequested())
                    return false;
                if (!m_options.allowSys && t.attributes && (*t.attributes & kSystemObject))
                    return true;
                m_failed = &m_loadFailures.tables;
                // An unreadable attribute marks the table as attached.
                const bool attached = !t.attributes || (*t.attributes & kAttachedJet) || (*t.attributes & kAttachedOdbc);
                if (!m_topNames.insert(t.name)) {
                    failed(duplicateKey());
                    return true; // refused: nothing of it lands elsewhere
                }
                addTable(t, attached);
                return true;
            });
        });
        if (!listed)
            m_loadFailures.tableList = listed.error();
        m_failed = &m_loadFailures.queries;
        const Result<QStringList> queryNames = withoutAllocationFailure([this] { return m_engine->readQueries(); });
        if (!queryNames)
            m_loadFailures.queryList = queryNames.error();
        for (const QString &name : queryNames.valueOr({})) {
            if (interruptRequested())
                break;
            m_failed = &m_loadFailures.queries;
            if (!m_topNames.insert(name)) {
                failed(duplicateKey()); // a query named like a table
                continue;
            }
            const QString key = TreeKeys::object(name);
            m_keys = {key};
            WalkNode node{name, key, QStringLiteral("Query"), QStringLiteral("Query"), {}, false};
            addPlaceholder(node);
            print(node);
        }
        m_lines.flush();
        // The first failure the control would report: its load's, in the
        // order it loads (the lists are read before any table is added), then
        // its expansion's.
        for (std::optional<Error> *first :
             {&m_loadFailures.databaseProperties, &m_loadFailures.tableList, &m_loadFailures.queryList,
              &m_loadFailures.tables, &m_loadFailures.queries, &m_expansionFailure})
            if (*first)
                return std::move(*first);
        return std::nullopt;
    }

private:
    static Error duplicateKey()
    {
        return makeError(ErrorNumber::DuplicateKey,
                         QCoreApplication::translate("orv::SchemaTree", "Key is not unique in collection"));
    }
    // Kept when it is the first of its place (m_failed).
    void failed(const Error &e)
    {
        if (!*m_failed)
            *m_failed = e;
    }

    void addTable(const TableEntry &t, bool attached)
    {
        const QString key = TreeKeys::object(t.name);
        m_keys = {key};
        WalkNode node{t.name, key, QStringLiteral("Table"), attached ? QStringLiteral("Attached") : QStringLiteral("Table"),
                      {}, false};
        addFolder(node, QStringLiteral("Fields"), QStringLiteral("Field"));
        addFolder(node, QStringLiteral("Indexes"), QStringLiteral("Index"));
        addFolder(node, QStringLiteral("Properties"), QStringLiteral("Property"));
        if (attached)
            add(node, TreeKeys::child(key, QStringLiteral("AttachType")), attachType(t.connect) + QStringLiteral(" Table"),
                QStringLiteral("Attached"), QString());
        print(node);
    }

    // Prints a top-level node and what hangs below it, opening as the
    // control's printing does, then lets all of it go.
    void print(WalkNode &top)
    {
        std::optional<Error> *loading = m_failed;
        m_failed = &m_expansionFailure;
        walk(top, 0, nullptr, nullptr);
        m_failed = loading;
        m_fields.reset();
        m_indexes.reset();
    }

    void walk(WalkNode &n, int depth, const WalkNode *parent, const WalkNode *grand)
    {
        if (interruptRequested())
            return; // what is printed stays
        m_lines.write(depth, n.text, n.key, n.tag, n.image);
        if (m_options.maxDepth != 0 && (m_options.maxDepth < 0 || depth < m_options.maxDepth)
            && !n.children.empty() && !n.expanded) {
            n.expanded = true;
            expand(n, parent, grand);
        }
        for (WalkNode &c : n.children)
            walk(c, depth + 1, &n, parent);
    }

    // ---- the tree's additions, with the tree view's refusal of a taken key ----

    WalkNode *add(WalkNode &parent, const QString &key, const QString &text, const QString &image, const QString &tag)
    {
        if (!key.isEmpty()) {
            if (m_keys.contains(key)) {
                failed(duplicateKey());
                return nullptr;
            }
            m_keys.insert(key);
        }
        parent.children.push_back(WalkNode{text, key, tag, image, {}, false});
        return &parent.children.back();
    }
    void addPlaceholder(WalkNode &parent) { add(parent, QString(), kPlaceholder, QString(), QString()); }
    void addFolder(WalkNode &table, const QString &name, const QString &image)
    {
        if (WalkNode *folder = add(table, TreeKeys::child(table.key, name), name, image, name))
            addPlaceholder(*folder);
    }
    void addObjectNode(WalkNode &parent, const QString &key, const QString &text, const QString &kind)
    {
        if (WalkNode *node = add(parent, key, text, kind, kind))
            addPlaceholder(*node);
    }
    void addPropertyNode(WalkNode &parent, const QString &key, const QString &name, Result<Variant> value, bool shortValue)
    {
        Variant v = value ? std::move(*value) : Variant(QStringLiteral("N/A"));
        if (shortValue && v.type() == Variant::String)
            v = leftChars(v, kShortValue);
        add(parent, key, QString(name % QLatin1Char('=') % v.toText()), QStringLiteral("Property"),
            QStringLiteral("Property"));
    }

    // ---- what the data-access objects would read, read once per table ----

    const Result<QStringList> &fieldsOf(const QString &table)
    {
        if (!m_fields)
            m_fields = withoutAllocationFailure([&] { return m_engine->readFields(table); });
        if (!*m_fields)
            failed(m_fields->error()); // the control asks again, and hears the same
        return *m_fields;
    }
    const Result<QStringList> &indexesOf(const QString &table)
    {
        if (!m_indexes)
            m_indexes = withoutAllocationFailure([&] { return m_engine->readIndexes(table); });
        if (!*m_indexes)
            failed(m_indexes->error());
        return *m_indexes;
    }
    // Each property of owner, as a listing reads it; nothing when the list fails.
    template<class Each>
    void eachProperty(const ObjectPath &owner, Each each)
    {
        auto props = withoutAllocationFailure([&] { return m_engine->readProperties(owner); });
        if (!props) {
            failed(props.error());
            return;
        }
        for (PropertyDef &p : *props)
            each(p.name, listedPropertyValue(*m_engine, owner, p));
    }

    // The expansion handler's work on node n (parent and grand: its parent and
    // the parent's parent, or null).
    void expand(WalkNode &n, const WalkNode *parent, const WalkNode *grand)
    {
        if (n.children.size() == 1 && n.children.front().text == kPlaceholder)
            n.children.clear();
        const QString &tag = n.tag;
        if (tag == u"Fields" || tag == u"Indexes") {
            if (!n.children.empty() || !parent)
                return;
            const bool fields = tag == u"Fields";
            const QString folderKey = TreeKeys::child(parent->key, tag);
            const auto &names = fields ? fieldsOf(parent->text) : indexesOf(parent->text);
            if (!names)
                return;
            const QString kind = fields ? QStringLiteral("Field") : QStringLiteral("Index");
            for (const QString &name : *names)
                addObjectNode(n, TreeKeys::child(folderKey, name), name, kind);
        } else if (tag == u"Field" || tag == u"Index") {
            if (!n.children.empty() || !grand)
                return;
            const bool field = tag == u"Field";
            const auto &names = field ? fieldsOf(grand->text) : indexesOf(grand->text);
            if (!names || !names->contains(n.text))
                return;
            const ObjectPath owner = field ? ObjectPath::field(grand->text, n.text) : ObjectPath::index(grand->text, n.text);
            const QString prefix = parent->key % n.key % QLatin1Char('>');
            eachProperty(owner, [&](const QString &name, Result<Variant> value) {
                if (field && name == u"Value")
                    return; // it has no value outside a record set
                addPropertyNode(n, prefix + TreeKeys::escapeName(name), name, std::move(value), false);
            });
        } else if (tag == u"Properties" || tag == u"Query") {
            if (!n.children.empty())
                return;
            std::optional<ObjectPath> owner;
            if (tag == u"Query") {
                owner = ObjectPath::queryDef(n.text);
            } else if (!parent) {
                owner = ObjectPath::database();
            } else if (parent->tag == u"Table") {
                owner = ObjectPath::tableDef(parent->text);
            }
            if (!owner)
                return;
            const QString &ownerKey = parent ? parent->key : n.key;
            eachProperty(*owner, [&](const QString &name, Result<Variant> value) {
                addPropertyNode(n, TreeKeys::child(ownerKey, name), name, std::move(value), true);
            });
        }
    }

    std::shared_ptr<Engine> m_engine;
    TreeWalkOptions m_options;
    TreeLineWriter m_lines;
    NameSet m_topNames;   // the names of the tables and queries at the top level
    QSet<QString> m_keys; // the keys of the top-level node being printed
    // The current table's fields and indexes, as its TableDef keeps them.
    std::optional<Result<QStringList>> m_fields, m_indexes;
    // What could not be done, where the control's load and expansion would
    // each report it.
    struct {
        std::optional<Error> databaseProperties, tableList, queryList, tables, queries;
    } m_loadFailures;
    std::optional<Error> m_expansionFailure;
    std::optional<Error> *m_failed = &m_expansionFailure; // where a failure now goes
};

} // namespace

std::optional<Error> printSchemaTree(Database &db, const TreeWalkOptions &options, QTextStream &out)
{
    return Walk(db, options, out).run();
}

} // namespace orv
