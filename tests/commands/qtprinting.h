#pragma once
// QString in GoogleTest's failure messages as text, not as bytes.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
