#pragma once
// What the changes of a table's design share: the named steps they go
// through (with the hook through which fault tests make any one of them
// fail), and rows of SQLite's own tables (statistics, AUTOINCREMENT
// counters) kept aside while the objects they belong to are made again.

#include "error.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace orv::sqlite {

// Called with a step's name ("create", "copy", "drop", ...) before the step
// runs, inside the change's transaction except for the first and last step;
// a failure it returns stops the change there, as the step's own failure
// would. One for the process; an empty function removes it. For fault tests:
// the steps a change went through are the names the hook was called with.
using ChangeStepHook = std::function<Status(const char *step)>;
void setChangeStepHook(ChangeStepHook hook);

// The hook's answer for step; success when no hook is set.
Status changeStep(const char *step);

struct ValueFree {
    void operator()(sqlite3_value *v) const;
};
using ValuePtr = std::unique_ptr<sqlite3_value, ValueFree>;

// Rows of one table of the main database, their values copied as SQLite
// holds them (blobs, reals and texts alike), to be put back after the
// statement that deletes them.
class SavedRows {
public:
    // The rows of table where condition holds; condition's parameters ?1, ?2 ... are args.
    static Result<SavedRows> read(sqlite3 *db, const QString &table, const QString &condition,
                                  const QStringList &args, const QString &context);
    // Inserts them again, as they were.
    Status restore(sqlite3 *db, const QString &context) const;
    bool isEmpty() const { return m_rows.empty(); }

private:
    QString m_table;
    int m_columns = 0;
    std::vector<std::vector<ValuePtr>> m_rows;
};

// The statistics tables of the main database (sqlite_stat1, and _stat3 and
// _stat4 where another build of SQLite made them), whose rows name tables
// (tbl) and indexes (idx).
Result<QStringList> statisticsTables(sqlite3 *db, const QString &context);
// Runs update on each of them: %1 in it stands for the table, ?1, ?2 ... are args.
Status updateStatistics(sqlite3 *db, const QString &update, const QStringList &args, const QString &context);

// "1 row", "3 rows".
QString rowsText(qint64 n);

} // namespace orv::sqlite
