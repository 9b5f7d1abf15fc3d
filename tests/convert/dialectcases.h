#pragma once
// Access expressions whose values the targets' SQL must give as Access (the
// snapshot's reading, snapshotfunctions.h) gives them: each case's Access
// text and the kind of its value, and the snapshot's value as the proof
// compares it.

#include <QString>

#include <vector>

namespace orv::test {

struct DialectCase {
    const char *label;
    const char *access;
    enum Kind { Number, Text, Boolean, Date } kind;
};

const std::vector<DialectCase> &dialectCases();

// A value in one text form whatever the engine gave: a number to 12
// significant digits, a Boolean "true"/"false", a date "YYYY-MM-DD
// HH:MM:SS", Null "<null>". text is the engine's text of the value, null
// whether it is Null.
QString caseValue(DialectCase::Kind kind, const QString &text, bool null);

// What the snapshot gives for the case (its SQLite, with the Access functions),
// or "error: ..." when it cannot.
QString snapshotValue(const DialectCase &c);

} // namespace orv::test
