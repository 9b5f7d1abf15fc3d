/*
 * Splits Access text into tokens in a single left-to-right pass, choosing the kind of each token
 * from its first character and, where that is not enough, from one or two characters of lookahead.
 * Positions are zero-based offsets into the text as given, while the error messages add 1 to them.
 * The first malformed token ends the pass with an error, and the tokens gathered so far are
 * dropped. Keywords are not told apart from names here: both come out as words in their original
 * case, and the reserved-word test is a separate lookup on lower-case text.
 */
#include "accesstokens.h"

#include <QCoreApplication>
#include <QStringList>

namespace orv::mdb {

namespace {

Error syntax(const QString &what)
{
    return makeError(ErrorNumber::SyntaxError, what);
}

} // namespace

// Each turn of the loop either moves i forward or returns, so the pass ends. "a=<5" gives Word a
// at 0 to 1, Symbol <= at 1 to 3, Number 5 at 3 to 4, and End at 4.
Result<std::vector<AccessToken>> tokenizeAccess(const QString &s)
{
    std::vector<AccessToken> out;
    int i = 0;
    const int n = int(s.size());
    // Reading past the end gives a null character, which is no digit, letter, quote or symbol, so
    // the lookahead below needs no bounds checks.
    auto at = [&](int k) { return k < n ? s[k] : QChar(); };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        AccessToken t;
        t.pos = i;
        if (c == u'[') {
            // The name runs to the first ], with no escape for one inside it. Blanks within the
            // brackets are kept, so [ ] passes as a name of one blank and only [] is refused.
            const int close = int(s.indexOf(u']', i + 1));
            if (close < 0)
                return syntax(QCoreApplication::translate("orv::Access", "a name opened with [ at position %1 is not closed with ]").arg(i + 1));
            t.kind = AccessTokenKind::Name;
            t.text = s.mid(i + 1, close - i - 1);
            if (t.text.isEmpty())
                return syntax(QCoreApplication::translate("orv::Access", "an empty name [] at position %1").arg(i + 1));
            i = close + 1;
        } else if (c == u'"' || c == u'\'') {
            QString text;
            int k = i + 1;
            bool closed = false;
            while (k < n) {
                if (s[k] == c) {
                    // A doubled quote stands for one: in 'a''b' the quotes at 2 and 3 add a single
                    // ' and k goes on at 4, giving a'b. The other kind of quote is ordinary text.
                    if (at(k + 1) == c) {
                        text += c;
                        k += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                text += s[k++];
            }
            if (!closed)
                return syntax(QCoreApplication::translate("orv::Access", "the text starting at position %1 is not closed with %2").arg(QString::number(i + 1), QString(c)));
            t.kind = AccessTokenKind::String;
            t.text = text;
            i = k + 1;
        } else if (c == u'#') {
            const int close = int(s.indexOf(u'#', i + 1));
            if (close < 0)
                return syntax(QCoreApplication::translate("orv::Access", "the date starting at position %1 is not closed with #").arg(i + 1));
            t.kind = AccessTokenKind::Date;
            // Only the delimiters are checked here; whether the text is a real date is left to
            // whoever reads the token.
            t.text = s.mid(i + 1, close - i - 1).trimmed();
            i = close + 1;
        } else if (c.isDigit() || (c == u'.' && at(i + 1).isDigit())) {
            int k = i;
            while (k < n && at(k).isDigit())
                ++k;
            if (at(k) == u'.') {
                ++k;
                while (k < n && at(k).isDigit())
                    ++k;
            }
            // The exponent is taken only when a digit follows, directly or after a sign. Otherwise
            // k stays on the e, and the letter test below refuses text such as 12e.
            if ((at(k) == u'e' || at(k) == u'E')
                && (at(k + 1).isDigit() || ((at(k + 1) == u'+' || at(k + 1) == u'-') && at(k + 2).isDigit()))) {
                k += 2;
                while (k < n && at(k).isDigit())
                    ++k;
            }
            if (at(k).isLetter() || at(k) == u'_')
                return syntax(QCoreApplication::translate("orv::Access", "'%1' at position %2 is not a number").arg(s.mid(i, k - i + 1), QString::number(i + 1)));
            t.kind = AccessTokenKind::Number;
            t.text = s.mid(i, k - i);
            // A leading sign is never part of the number: -5 gives the symbol - and then 5.
            i = k;
        } else if (c == u'&' && (at(i + 1) == u'H' || at(i + 1) == u'h') && at(i + 2).isLetterOrNumber()) {
            // This branch must come before the symbols, or the & would be taken as an operator.
            // &H1F becomes the number 31; a value too large for 64 signed bits fails the
            // conversion and is refused.
            int k = i + 2;
            while (k < n && (at(k).isDigit() || QStringLiteral("abcdefABCDEF").contains(at(k))))
                ++k;
            bool ok = false;
            const qlonglong v = s.mid(i + 2, k - i - 2).toLongLong(&ok, 16);
            if (!ok || at(k).isLetterOrNumber())
                return syntax(QCoreApplication::translate("orv::Access", "'%1' at position %2 is not a hexadecimal number").arg(s.mid(i, k - i + 1), QString::number(i + 1)));
            t.kind = AccessTokenKind::Number;
            t.text = QString::number(v);
            i = k;
        } else if (c.isLetter() || c == u'_') {
            int k = i;
            while (k < n && (at(k).isLetterOrNumber() || at(k) == u'_'))
                ++k;
            t.kind = AccessTokenKind::Word;
            t.text = s.mid(i, k - i);
            i = k;
        } else {
            static const QStringList two = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                            QStringLiteral("=<"), QStringLiteral("=>")};
            // Pairs are tried before single characters, so <> is not split in two. At the last
            // character the pair is one character long and matches nothing.
            const QString pair = s.mid(i, 2);
            t.kind = AccessTokenKind::Symbol;
            if (two.contains(pair)) {
                // The reversed spellings are normalised, so a parser meets one form of each; pos
                // and end still span what was typed.
                t.text = pair == QStringLiteral("=<") ? QStringLiteral("<=")
                         : pair == QStringLiteral("=>") ? QStringLiteral(">=") : pair;
                i += 2;
            } else if (QStringLiteral("=<>+-*/\\^&(),.!;").contains(c)) {
                t.text = c;
                ++i;
            } else {
                return syntax(QCoreApplication::translate("orv::Access", "the character '%1' at position %2 is not allowed here").arg(QString(c), QString::number(i + 1)));
            }
        }
        t.end = i;
        out.push_back(t);
    }
    // The closing End token is empty and sits at the text's length, so even blank text yields one
    // token.
    AccessToken end;
    end.pos = n;
    end.end = n;
    out.push_back(end);
    return out;
}

bool isAccessReservedWord(const QString &lower)
{
    static const QStringList words = {
        QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"), QStringLiteral("xor"),
        QStringLiteral("eqv"), QStringLiteral("imp"), QStringLiteral("like"), QStringLiteral("is"),
        QStringLiteral("between"), QStringLiteral("in"), QStringLiteral("mod"), QStringLiteral("select"),
        QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("group"), QStringLiteral("having"),
        QStringLiteral("order"), QStringLiteral("by"), QStringLiteral("union"), QStringLiteral("as"),
        QStringLiteral("on"), QStringLiteral("join"), QStringLiteral("inner"), QStringLiteral("left"),
        QStringLiteral("right"), QStringLiteral("asc"), QStringLiteral("desc"), QStringLiteral("into"),
        QStringLiteral("with"), QStringLiteral("outer"), QStringLiteral("top"), QStringLiteral("distinct"),
        QStringLiteral("distinctrow"), QStringLiteral("all"), QStringLiteral("exists"), QStringLiteral("null"),
        QStringLiteral("full"),
    };
    // The match is case-sensitive, so the caller must lower the word first: "Select" would not be
    // found.
    return words.contains(lower);
}

} // namespace orv::mdb
