#pragma once
// The tree's filter text as a pattern of names. Case is ignored (names and
// pattern are compared case-folded). A text without wildcards matches every
// name that holds it anywhere; with "*" (any characters, also none) or "?"
// (one character) it matches whole names: "ord*" the names that start with
// "ord", "*ord*" those that hold it, "?" the names of one character.

#include <QList>
#include <QString>
#include <QStringView>

namespace orv {

class NamePattern {
public:
    NamePattern() = default; // empty: matches every name
    explicit NamePattern(const QString &text);

    bool isEmpty() const { return m_folded.isEmpty(); }
    const QString &text() const { return m_text; }

    // Whether the name, case-folded already (QString::toCaseFolded()), matches.
    bool matchesFolded(QStringView folded) const;
    bool matches(const QString &name) const { return matchesFolded(name.toCaseFolded()); }
    // The parts of name it matched, as start and length pairs in name: every
    // place that holds a plain text, or the characters a wildcard pattern's
    // literal parts and "?" matched. Empty when the name does not match.
    QList<int> marks(const QString &name) const;
    // Whether every name this matches, previous matches too: a narrowing by
    // this one may then start from what previous left.
    bool narrows(const NamePattern &previous) const;

private:
    QString m_text;
    QString m_folded;
    bool m_wild = false;
};

} // namespace orv
