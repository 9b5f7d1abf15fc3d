#pragma once
// `orvale records FILE SOURCE [options]`: the record set the viewer would
// show, printed. The filters narrow it in the order given, then the sort
// orders it; --limit caps the records printed (and tells the engine, which
// may then sort only the top). SQLite and Access files alike.
//
// Formats: CSV (recordcsv.h, the default), TSV (recordtsv.h: one line per
// record, escapes inside fields) and JSON (recordjson.h: an array of one
// object per record, or of one array per record with --no-header). NULL is
// written as the --null text in CSV and TSV (empty unless given; an empty
// string stays empty, so --null tells the two apart) and as null in JSON.
//
// Long work stops at --timeout SECONDS (status 1) or on Ctrl+C (commandstop.h):
// what was printed stays, the reason goes to standard error.

#include "commandline.h"

#include <QStringList>
#include <QTextStream>

namespace orv {

CommandInfo recordsCommandInfo();

// args are the words after "records". Returns the exit status: 0 when the
// records were printed, 1 (with the message on err) when the file or record
// set cannot be opened or read or the work was stopped, 2 when the words are
// wrong. An interrupted run returns 130 after saying so; the program then
// ends as interrupted commands end.
int runRecordsCommand(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace orv
