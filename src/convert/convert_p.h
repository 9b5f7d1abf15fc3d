#pragma once
// What a ConvertReport holds, for convert() to fill (and a test to build one
// by hand). Not installed.

#include "convert.h"

namespace orv {

class ConvertReportPrivate {
public:
    std::vector<ConvertReport::Entry> entries;
    QString target;
    qint64 rows = 0;
    int tables = 0;
    int views = 0;
    int keptQueries = 0;
    int linkedTables = 0;

    static ConvertReportPrivate &of(ConvertReport &report) { return *report.d; }
};

} // namespace orv
