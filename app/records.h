#pragma once
// `orvale records FILE SOURCE [--filter EXPR]... [--sort EXPR] [--limit N]`:
// the record set the viewer would show, printed as CSV (recordcsv.h): a
// header row of field names, then the records. The filters narrow the record
// set in the order given, then the sort orders it; --limit caps the records
// printed. SQLite and Access files alike.

#include <QStringList>
#include <QTextStream>

namespace orv {

// args are the words after "records". Returns the exit status: 0 when the
// records were printed, 1 (with the message on err) when the arguments are
// wrong or the file or record set cannot be opened or read.
int runRecordsCommand(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace orv
