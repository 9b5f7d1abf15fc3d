#include "namepattern.h"

#include <vector>

namespace orv {

namespace {

bool isWildcard(QChar c)
{
    return c == u'*' || c == u'?';
}

// Whether name matches the whole of pattern: the usual walk that keeps the
// last "*" to fall back to, linear in practice, no allocation.
bool globMatch(QStringView pattern, QStringView name)
{
    qsizetype p = 0, n = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || (pattern[p] != u'*' && pattern[p] == name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// The same, saying which characters of name the literal parts and "?"
// matched (matched[i] for name[i]); stars as short as they can be. A table
// of which rests of the pattern match which rests of the name keeps it
// quadratic whatever the pattern ("*a*a*a*a*" on a long name).
bool globPositions(QStringView pattern, QStringView name, std::vector<bool> &matched)
{
    const qsizetype P = pattern.size(), N = name.size();
    // rest[p * (N + 1) + n]: pattern from p matches name from n.
    std::vector<char> rest(size_t((P + 1) * (N + 1)), 0);
    const auto at = [&](qsizetype p, qsizetype n) -> char & { return rest[size_t(p * (N + 1) + n)]; };
    at(P, N) = 1;
    for (qsizetype p = P - 1; p >= 0; --p) {
        for (qsizetype n = N; n >= 0; --n) {
            if (pattern[p] == u'*')
                at(p, n) = at(p + 1, n) || (n < N && at(p, n + 1));
            else
                at(p, n) = n < N && (pattern[p] == u'?' || pattern[p] == name[n]) && at(p + 1, n + 1);
        }
    }
    if (!at(0, 0))
        return false;
    for (qsizetype p = 0, n = 0; p < P;) {
        if (pattern[p] == u'*') {
            while (!at(p + 1, n))
                ++n;
            ++p;
        } else {
            matched[size_t(n)] = true;
            ++p;
            ++n;
        }
    }
    return true;
}

} // namespace

NamePattern::NamePattern(const QString &text) : m_text(text), m_folded(text.toCaseFolded())
{
    for (QChar c : m_folded)
        m_wild = m_wild || isWildcard(c);
}

bool NamePattern::matchesFolded(QStringView folded) const
{
    if (m_folded.isEmpty())
        return true;
    if (!m_wild)
        return folded.contains(m_folded);
    return globMatch(m_folded, folded);
}

QList<int> NamePattern::marks(const QString &name) const
{
    QList<int> out;
    if (m_folded.isEmpty())
        return out;
    const QString folded = name.toCaseFolded();
    if (folded.size() != name.size())
        return out; // folding changed the length: positions would not line up
    if (!m_wild) {
        for (qsizetype at = folded.indexOf(m_folded); at >= 0; at = folded.indexOf(m_folded, at + m_folded.size()))
            out << int(at) << int(m_folded.size());
        return out;
    }
    std::vector<bool> matched(size_t(folded.size()), false);
    if (!globPositions(m_folded, folded, matched))
        return out;
    for (qsizetype i = 0; i < folded.size();) {
        if (!matched[size_t(i)]) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < folded.size() && matched[size_t(end)])
            ++end;
        out << int(i) << int(end - i);
        i = end;
    }
    return out;
}

bool NamePattern::narrows(const NamePattern &previous) const
{
    if (previous.isEmpty())
        return true;
    return !m_wild && !previous.m_wild && m_folded.contains(previous.m_folded);
}

} // namespace orv
