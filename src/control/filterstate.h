#pragma once
// What the tree's filter keeps between keystrokes (filter.cpp): the top-level
// nodes with their case-folded texts, the fields of every table once
// FilterFields asks for them, and what the last filter showed.

#include "namepattern.h"
#include "orvale_p.h"
#include "treemodel.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace orv {

struct OrvalePrivate::FilterState {
    enum class Kind : char { Table, Query, Other };

    // The top level as it was at generation (TreeModel::topLevelGeneration()).
    quint64 generation = ~quint64(0);
    std::vector<NodeData *> nodes; // not owned: valid while the generation holds
    std::vector<QString> folded;
    std::vector<Kind> kinds;
    void takeTopLevel(TreeModel &model);

    // The fields of every table, by table name, as read for load fieldsLoad.
    struct TableFields {
        QStringList names;
        QStringList folded;
    };
    QHash<QString, TableFields> fields;
    quint64 fieldsLoad = 0;
    // Reads them once per load; false when they cannot be read now (inside
    // an engine's work), and the filter then goes by names alone.
    bool readFields(Database &database, quint64 load);

    // The last filter, and the nodes it showed (indexes into nodes).
    NamePattern last;
    bool lastFields = false;
    std::vector<int> lastShown;
    // The tables it showed for their fields, with the fields that matched.
    QHash<const NodeData *, QStringList> fieldMatches;
};

} // namespace orv
