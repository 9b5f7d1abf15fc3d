#pragma once
// Names in one of a target's namespaces (its tables, views and indexes; a
// table's columns; a table's constraints): the name a conversion gives each
// object. A name is kept as it is wherever the target takes it (quoted, never
// changed); it changes only where the target cannot take it, and says why.

#include <QSet>
#include <QString>

#include <functional>

namespace orv::conversion {

struct NameRules {
    QString product;    // for the reasons: "PostgreSQL"
    int maxBytes = 0;   // of UTF-8 a name may take; 0: any
    bool ignoreCase = false; // two names that differ only in case are one
    std::function<bool(const QString &)> reserved; // names kept for the target itself
};

class NameSpace {
public:
    explicit NameSpace(NameRules rules) : m_rules(std::move(rules)) {}

    // The name for an object that wants to be called wanted: wanted itself
    // when the target takes it and it is free; else the nearest such name
    // (shortened at a whole character to fit, "_2", "_3" ... when taken, "_"
    // before a reserved one), with *why saying what made it change.
    QString claim(const QString &wanted, QString *why = nullptr);
    bool taken(const QString &name) const { return m_used.contains(key(name)); }

private:
    QString key(const QString &name) const { return m_rules.ignoreCase ? name.toCaseFolded() : name; }
    QString fitted(QString base, const QString &suffix) const;

    NameRules m_rules;
    QSet<QString> m_used;
};

} // namespace orv::conversion
