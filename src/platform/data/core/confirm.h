#pragma once
// Changes that do more to stored values than their property says are put to
// whoever asked for them. A new type of a field of an SQLite table that is not
// STRICT converts the values SQLite's type affinity turns into others
// ('01234' becomes 1234): before such a change the engine asks the innermost
// ConfirmScope of the thread, with a question that says what would change.
// Without a scope (a host writing through the data objects) nobody is asked
// and the change is refused, saying the same; so is a change the answer
// declines. The question comes before the change's transaction begins: the
// file is not locked while the user thinks.
//
//   ConfirmScope confirm([&](const QString &q) { return askYesNo(q); });
//   Status s = property->setValue(v);   // may ask q first
//   if (!s && confirm.declined()) ...   // refused because the user said No

#include <QString>

#include <functional>

namespace orv {

class ConfirmScope {
public:
    // ask returns whether the change may go on. Scopes nest; the innermost answers.
    explicit ConfirmScope(std::function<bool(const QString &question)> ask);
    ~ConfirmScope();
    ConfirmScope(const ConfirmScope &) = delete;
    ConfirmScope &operator=(const ConfirmScope &) = delete;

    // Whether a question was asked in this scope and answered no.
    bool declined() const { return m_declined; }

private:
    std::function<bool(const QString &)> m_ask;
    ConfirmScope *m_outer = nullptr; // not owned: the enclosing scope
    bool m_declined = false;
    friend bool changeConfirmed(const QString &question);
};

// Asked by an engine before a change with such side effects: the innermost
// scope's answer to question, false without a scope.
bool changeConfirmed(const QString &question);

} // namespace orv
