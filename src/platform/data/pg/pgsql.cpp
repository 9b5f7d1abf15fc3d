/*
 * Prepares SQL text written by the user before it goes to PostgreSQL, and sorts it by how it
 * begins. The rewriting of bracketed names is a single left-to-right scan that copies literals,
 * quoted identifiers and comments whole and carries one flag, whether a term has just ended, to
 * tell a name from a subscript. The tests on a statement's kind look only at its first word,
 * without regard to case, and parse nothing further. The functions keep no state between calls,
 * apart from constant word lists.
 */
#include "pgsql.h"

#include <QSet>

namespace orv::pg {

namespace {

// The dollar sign counts because PostgreSQL allows it inside an identifier; in a$b$ it therefore
// opens no dollar quote.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Words after which a new term begins.
bool beginsTerm(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"), QStringLiteral("by"),
        QStringLiteral("when"), QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("in"),
        QStringLiteral("like"), QStringLiteral("ilike"), QStringLiteral("between"), QStringLiteral("is"),
        QStringLiteral("from"), QStringLiteral("similar"), QStringLiteral("to"), QStringLiteral("select"),
        QStringLiteral("where"), QStringLiteral("case"), QStringLiteral("on"), QStringLiteral("distinct"),
    };
    return words.contains(word.toLower());
}

} // namespace

// Each branch of the loop consumes at least one character and leaves afterTerm right for the next.
// In "[qty] > 3" the flag is false at the start, so the name becomes "qty" in double quotes; in
// "tags[1]" the word sets it, so the subscript is copied as it stands.
QString bracketsToIdentifiers(const QString &expression)
{
    const QString &s = expression;
    const qsizetype n = s.size();
    QString out;
    out.reserve(n + 8);
    // What came last outside blanks: a term's end (a word, a ")" or "]", a
    // literal or identifier), or something after which a term begins.
    bool afterTerm = false;
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out += s.mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        // Blanks and comments leave afterTerm alone, so "tags [1]" is still a subscript.
        if (c.isSpace()) {
            out += c;
            ++i;
            continue;
        }
        // Comments.
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            qsizetype end = s.indexOf(u'\n', i);
            copyUntil(end < 0 ? n : end);
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
            continue;
        }
        // String literals ('', E'' with backslashes) and quoted identifiers.
        if (c == u'\'' || c == u'"') {
            // The E must stand alone to be a prefix: in like'x' the e ends a longer word, and a
            // backslash there is an ordinary character.
            const bool escapes = c == u'\'' && i > 0 && (s[i - 1] == u'e' || s[i - 1] == u'E')
                                 && (i < 2 || !isWordChar(s[i - 2]));
            qsizetype j = i + 1;
            while (j < n) {
                if (escapes && s[j] == u'\\') {
                    j += 2;
                    continue;
                }
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A backslash at the very end can carry j past n, and an unclosed literal stops at n;
            // the bound keeps both within the text.
            copyUntil(std::min(j + 1, n));
            afterTerm = true;
            continue;
        }
        // Dollar quotes: $tag$ ... $tag$.
        if (c == u'$' && (i == 0 || !isWordChar(s[i - 1])) && i + 1 < n && !s[i + 1].isDigit()) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
                ++j;
            if (j < n && s[j] == u'$') {
                const QString tag = s.mid(i, j - i + 1);
                const qsizetype end = s.indexOf(tag, j + 1);
                copyUntil(end < 0 ? n : end + tag.size());
                afterTerm = true;
                continue;
            }
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s[j]))
                ++j;
            // After "and" a bracket opens a name, after "qty" a subscript.
            afterTerm = !beginsTerm(s.mid(i, j - i));
            copyUntil(j);
            continue;
        }
        if (c == u'[' && !afterTerm) {
            const qsizetype close = s.indexOf(u']', i + 1);
            // Without a closing bracket the character is copied unchanged below.
            if (close > i) {
                QString name = s.mid(i + 1, close - i - 1);
                // A double quote inside the name would end the identifier early, so a"b is written
                // a""b.
                name.replace(u'"', QStringLiteral("\"\""));
                out += u'"' + name + u'"';
                i = close + 1;
                afterTerm = true;
                continue;
            }
        }
        // Operators, commas and opening brackets clear the flag, so in "[a], [b]" both names are
        // converted.
        afterTerm = c == u')' || c == u']';
        out += c;
        ++i;
    }
    return out;
}

QString withoutClosingSemicolons(const QString &sql)
{
    QString s = sql.trimmed();
    // Trimming again each round also removes semicolons set apart by blanks: "select 1 ; ;"
    // becomes "select 1".
    while (s.endsWith(u';'))
        s = s.chopped(1).trimmed();
    return s;
}

namespace {

// Stops at the first character that is not a letter, so "SELECT*" gives "select"; text that starts
// with anything else gives an empty word, which is in none of the lists.
QString firstWord(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isLetter())
        ++n;
    return t.left(n).toLower();
}

} // namespace

bool looksLikeQuery(const QString &source)
{
    // Tested first because a parenthesis would leave firstWord empty.
    if (source.trimmed().startsWith(u'('))
        return true;
    const QString word = firstWord(source);
    return word == u"select" || word == u"with" || word == u"values" || word == u"table";
}

bool isReadingStatement(const QString &source)
{
    const QString word = firstWord(source);
    return word == u"explain" || word == u"show";
}

bool isStatement(const QString &source)
{
    static const QSet<QString> words = {
        QStringLiteral("insert"), QStringLiteral("update"), QStringLiteral("delete"), QStringLiteral("merge"),
        QStringLiteral("create"), QStringLiteral("drop"), QStringLiteral("alter"), QStringLiteral("truncate"),
        QStringLiteral("grant"), QStringLiteral("revoke"), QStringLiteral("comment"), QStringLiteral("copy"),
        QStringLiteral("vacuum"), QStringLiteral("analyze"), QStringLiteral("reindex"), QStringLiteral("cluster"),
        QStringLiteral("refresh"), QStringLiteral("lock"), QStringLiteral("call"), QStringLiteral("do"),
        QStringLiteral("set"), QStringLiteral("reset"), QStringLiteral("begin"), QStringLiteral("commit"),
        QStringLiteral("rollback"), QStringLiteral("prepare"), QStringLiteral("execute"), QStringLiteral("listen"),
        QStringLiteral("notify"), QStringLiteral("discard"), QStringLiteral("security"), QStringLiteral("import"),
    };
    return words.contains(firstWord(source));
}

} // namespace orv::pg
