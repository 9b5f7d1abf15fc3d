#pragma once
// `orvale convert SOURCE TARGET [options]`: an Access database into a new
// SQLite file or a PostgreSQL schema (convert.h), the report printed on
// standard output as tab-separated lines, the summary on standard error.
// Ctrl+C and --timeout stop it: nothing of the conversion is left in the
// target.

#include "commandline.h"

#include <QStringList>
#include <QTextStream>

namespace orv {

CommandInfo convertCommandInfo();

// args are the words after "convert". Returns the exit status: 0 when the
// conversion was committed, 1 (with the message on err) when it failed or
// was stopped by its time limit, 2 when the words are wrong, 130 when
// interrupted (after saying so).
int runConvertCommand(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace orv
