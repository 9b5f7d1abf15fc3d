/*
 * Reads the text of SQLite CREATE statements and changes single clauses in it, leaving the text
 * around each change as it was written. tokenize() cuts the text into tokens that hold offsets
 * into it, parseCreateHead() finds the kind and name of the object, and the readers for views,
 * virtual tables, indexes, triggers and tables go on from the token after that name. Edits to a
 * table's columns and keys parse the statement into spans of its text and pass replacements for
 * those spans to applyEdits(). Nothing is kept between calls, and spans fit only the text they
 * were parsed from, so an edited statement has to be parsed again before the next edit. Where a
 * statement does not have the expected form, the parsers and edits give nullopt.
 */
#include "sqlitesql.h"

#include "sqlitedb.h"

#include <algorithm>

namespace orv::sqlite {

namespace {

// Any character from 0x80 up counts as a letter, as in SQLite's own tokenizer, so names in other
// scripts need no quotes to come out as one Word.
bool isIdStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

// Digits and '$' can continue a name but not start one; tokenize() depends on this to tell a
// number or a $variable from a word.
bool isIdChar(QChar c)
{
    return isIdStart(c) || c.isDigit() || c == u'$';
}

// Only A to Z are folded, because SQLite ignores case in names and keywords for ASCII letters
// alone.
char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// The kind is tested as well as the character, so a parenthesis or comma inside a string or a
// quoted name is not taken for structure.
bool isPunct(const QString &sql, const Token &t, char16_t c)
{
    return t.kind == Token::Punct && t.end - t.begin == 1 && sql[t.begin] == c;
}

// Index of the ')' matching the '(' at open, or tokens.size() when unbalanced.
size_t matchingParen(const QString &sql, const std::vector<Token> &tokens, size_t open)
{
    // Counting runs over tokens, not characters, so parentheses in strings, quoted names and
    // comments do not disturb it. The '(' at open raises depth to 1, and the ')' that brings it
    // back to 0 is the match.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (isPunct(sql, tokens[i], u'('))
            ++depth;
        else if (isPunct(sql, tokens[i], u')') && --depth == 0)
            return i;
    }
    return tokens.size();
}

// The token ranges [first, last) between open and its matching ')' split at top-level commas.
std::optional<std::vector<std::pair<size_t, size_t>>> splitList(const QString &sql,
                                                                const std::vector<Token> &tokens,
                                                                size_t open, size_t *close)
{
    // With the tokens "( a , b )" and open = 0, close becomes 4 and the parts are [1, 2) and [3,
    // 4): the commas belong to no part.
    const size_t end = matchingParen(sql, tokens, open);
    if (end == tokens.size())
        return std::nullopt;
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open + 1; i < end; ++i) {
        // Commas within nested parentheses, as in DECIMAL(10,2) or CHECK (x IN (1,2)), are at a
        // depth above 0 and do not split.
        if (isPunct(sql, tokens[i], u'('))
            ++depth;
        else if (isPunct(sql, tokens[i], u')'))
            --depth;
        else if (depth == 0 && isPunct(sql, tokens[i], u',')) {
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    parts.emplace_back(start, end);
    // An empty part, from "()", a doubled comma or one before the ')', fails the whole list.
    // Callers may therefore read the token at a part's first index without checking.
    for (const auto &p : parts) {
        if (p.first >= p.second)
            return std::nullopt;
    }
    if (close)
        *close = end;
    return parts;
}

// A string counts as a name because SQLite accepts 'name' in places where it expects an
// identifier.
bool isNameToken(const Token &t)
{
    return t.kind == Token::Word || t.kind == Token::QuotedName || t.kind == Token::String;
}

// The range excludes last and must hold at least one token. The result is the source text between
// the two ends, so spacing and comments within it are kept.
QString spanText(const QString &sql, const std::vector<Token> &tokens, size_t first, size_t last)
{
    return sql.mid(tokens[first].begin, tokens[last - 1].end - tokens[first].begin);
}

// [schema.]name starting at token i: the index after it, or nullopt.
std::optional<size_t> qualifiedNameEnd(const QString &sql, const std::vector<Token> &tokens, size_t i)
{
    if (i >= tokens.size() || !isNameToken(tokens[i]))
        return std::nullopt;
    if (i + 2 < tokens.size() && isPunct(sql, tokens[i + 1], u'.') && isNameToken(tokens[i + 2]))
        return i + 3;
    return i + 1;
}

} // namespace

// Compares names as SQLite does: "Orders" equals "ORDERS", but two names that differ in the case
// of an accented letter are different. Folding never changes the length, so unequal sizes settle
// it at once.
bool sameName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

// White space and comments give no token and show only as gaps between the offsets of their
// neighbours. A quote or block comment left open ends the list at that point without any error;
// isSelfContainedExpression() notices this by the text left over behind the last token.
std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    // Reads a quoted token from i up to its closing mark and adds it with both marks included. On
    // false nothing has been added and i is at the end of the text, so the caller stops.
    auto quoted = [&](char16_t close, Token::Kind kind) -> bool {
        const int start = i;
        ++i;
        for (;;) {
            if (i >= n)
                return false;
            if (sql[i] == close) {
                // A doubled mark stands for the mark itself: 'it''s' is one token of seven
                // characters. Brackets have no such escape, so the first ']' ends the name.
                if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                out.push_back({kind, start, i});
                return true;
            }
            ++i;
        }
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The line break is left for the white space branch. A line comment that runs to the
            // end of the text is complete, unlike an open block comment.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int close = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            if (close < 0)
                break;
            i = close + 2;
        } else if (c == u'"') {
            if (!quoted(u'"', Token::QuotedName))
                break;
        } else if (c == u'`') {
            if (!quoted(u'`', Token::QuotedName))
                break;
        } else if (c == u'[') {
            if (!quoted(u']', Token::QuotedName))
                break;
        } else if (c == u'\'') {
            if (!quoted(u'\'', Token::String))
                break;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            const int start = i;
            // A sign belongs to the number only right after an e or E: "1.5e-3" is one token,
            // while "1-2" gives a number, a '-' and a number. Looking at i - 1 is in range because
            // the first character is a digit or a point, so the sign test is not reached there.
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'.' || sql[i] == u'_'
                             || ((sql[i] == u'+' || sql[i] == u'-') && (sql[i - 1] == u'e' || sql[i - 1] == u'E'))))
                ++i;
            out.push_back({Token::Number, start, i});
        } else if (isIdStart(c)) {
            const int start = i;
            while (i < n && isIdChar(sql[i]))
                ++i;
            out.push_back({Token::Word, start, i});
        } else if (c == u'?' || c == u':' || c == u'@' || c == u'$') {
            // The prefix and the name or number behind it form one token, such as ?1 or :id; a
            // lone '?' is a token of length 1.
            const int start = i++;
            while (i < n && isIdChar(sql[i]))
                ++i;
            out.push_back({Token::Variable, start, i});
        } else {
            // Operators of several characters come out as single ones, "||" as two tokens. The
            // readers here look only for one-character marks.
            out.push_back({Token::Punct, i, i + 1});
            ++i;
        }
    }
    return out;
}

// Gives the name a token stands for: the quotes are taken off and doubled marks inside are made
// single, so "a""b" becomes a"b. Names in brackets are only stripped, since they have no escape,
// and words are returned as written.
QString identifierOf(const QString &sql, const Token &t)
{
    const QString raw = sql.mid(t.begin, t.end - t.begin);
    if (t.kind == Token::Word || raw.size() < 2)
        return raw;
    const QChar open = raw.front();
    QString inner = raw.mid(1, raw.size() - 2);
    if (open == u'"')
        inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    else if (open == u'`')
        inner.replace(QStringLiteral("``"), QStringLiteral("`"));
    else if (open == u'\'')
        inner.replace(QStringLiteral("''"), QStringLiteral("'"));
    return inner;
}

// Only a Word can be a keyword, so a column quoted as "check" is not mistaken for a constraint.
// The comparison ignores ASCII case.
bool isKeyword(const QString &sql, const Token &t, const char *word)
{
    if (t.kind != Token::Word)
        return false;
    const int len = t.end - t.begin;
    for (int k = 0; k < len; ++k) {
        // The test for the end of word comes first, so a token longer than the keyword stops here
        // without reading past the terminator. A shorter token is caught by the check after the
        // loop.
        if (!word[k] || asciiLower(sql[t.begin + k].unicode()) != asciiLower(char16_t(word[k])))
            return false;
    }
    return word[len] == '\0';
}

// Reads CREATE up to and including the object's name. TEMP and UNIQUE are accepted but not
// reported in the result; withIndexUnique() looks for them again by itself.
std::optional<CreateHead> parseCreateHead(const QString &sql, const std::vector<Token> &tokens)
{
    size_t i = 0;
    // Returns false at the end of the tokens, so a statement cut short falls through to a nullopt
    // instead of reading out of range.
    auto kw = [&](const char *w) { return i < tokens.size() && isKeyword(sql, tokens[i], w); };
    if (!kw("CREATE"))
        return std::nullopt;
    ++i;
    if (kw("TEMP") || kw("TEMPORARY"))
        ++i;
    CreateHead head;
    if (kw("UNIQUE")) {
        ++i;
        if (!kw("INDEX"))
            return std::nullopt;
    }
    if (kw("VIRTUAL")) {
        ++i;
        if (!kw("TABLE"))
            return std::nullopt;
        head.kind = QStringLiteral("VIRTUAL TABLE");
    } else if (kw("TABLE")) {
        head.kind = QStringLiteral("TABLE");
    } else if (kw("VIEW")) {
        head.kind = QStringLiteral("VIEW");
    } else if (kw("INDEX")) {
        head.kind = QStringLiteral("INDEX");
    } else if (kw("TRIGGER")) {
        head.kind = QStringLiteral("TRIGGER");
    } else {
        return std::nullopt;
    }
    ++i;
    if (kw("IF")) {
        ++i;
        if (!kw("NOT"))
            return std::nullopt;
        ++i;
        if (!kw("EXISTS"))
            return std::nullopt;
        ++i;
    }
    const auto end = qualifiedNameEnd(sql, tokens, i);
    if (!end)
        return std::nullopt;
    // The name's range starts at the schema when there is one: for main.t it covers all three
    // tokens. after is a token index, whereas nameBegin and nameEnd are offsets into the text.
    head.nameBegin = tokens[i].begin;
    head.nameEnd = tokens[*end - 1].end;
    head.after = *end;
    return head;
}

// A schema in front of the old name is replaced along with it, so "CREATE TABLE main.a(x)" renamed
// to b has just the quoted b in its place. Mentions of the old name further on in the statement
// are left alone.
std::optional<QString> renameInCreate(const QString &sql, const QString &newName)
{
    const auto tokens = tokenize(sql);
    const auto head = parseCreateHead(sql, tokens);
    if (!head)
        return std::nullopt;
    return sql.left(head->nameBegin) + quoteIdentifier(newName) + sql.mid(head->nameEnd);
}

namespace {

// The index of the AS token of a CREATE VIEW statement.
std::optional<size_t> viewAs(const QString &sql, const std::vector<Token> &tokens)
{
    const auto head = parseCreateHead(sql, tokens);
    if (!head || head->kind != u"VIEW")
        return std::nullopt;
    size_t i = head->after;
    // A view may list its column names before AS; the list is skipped as a whole.
    if (i < tokens.size() && isPunct(sql, tokens[i], u'(')) {
        i = matchingParen(sql, tokens, i);
        if (i == tokens.size())
            return std::nullopt;
        ++i;
    }
    // At least one token must follow AS, which lets viewSelect() read the token after it without a
    // check.
    if (i + 1 >= tokens.size() || !isKeyword(sql, tokens[i], "AS"))
        return std::nullopt;
    return i;
}

} // namespace

// The text starts at the first token after AS, so a comment between the two is left out, while
// comments inside the query stay.
std::optional<QString> viewSelect(const QString &sql)
{
    const auto tokens = tokenize(sql);
    const auto as = viewAs(sql, tokens);
    if (!as)
        return std::nullopt;
    QString select = sql.mid(tokens[*as + 1].begin).trimmed();
    // Trimming again after each semicolon handles endings such as "; ;".
    while (select.endsWith(u';'))
        select = select.chopped(1).trimmed();
    return select;
}

// Everything through the word AS is kept, with the view's column list. All that followed it is
// replaced, a closing semicolon included.
std::optional<QString> replaceViewSelect(const QString &sql, const QString &select)
{
    const auto tokens = tokenize(sql);
    const auto as = viewAs(sql, tokens);
    if (!as)
        return std::nullopt;
    return sql.left(tokens[*as].end) + u' ' + select;
}

// The arguments are handed over as raw text, not split, because each module defines its own syntax
// for them. Without parentheses they stay empty.
std::optional<VirtualTableDecl> parseVirtualTable(const QString &sql)
{
    const auto tokens = tokenize(sql);
    const auto head = parseCreateHead(sql, tokens);
    if (!head || head->kind != u"VIRTUAL TABLE")
        return std::nullopt;
    size_t i = head->after;
    if (i + 1 >= tokens.size() || !isKeyword(sql, tokens[i], "USING") || !isNameToken(tokens[i + 1]))
        return std::nullopt;
    VirtualTableDecl decl;
    decl.module = identifierOf(sql, tokens[i + 1]);
    i += 2;
    if (i < tokens.size() && isPunct(sql, tokens[i], u'(')) {
        const size_t close = matchingParen(sql, tokens, i);
        if (close == tokens.size())
            return std::nullopt;
        decl.arguments = sql.mid(tokens[i].end, tokens[close].begin - tokens[i].end).trimmed();
    }
    return decl;
}

// Gives the indexed terms as source text, so an expression such as lower(name) comes out whole.
// For a partial index, where holds everything after WHERE.
std::optional<IndexDecl> parseIndex(const QString &sql)
{
    const auto tokens = tokenize(sql);
    const auto head = parseCreateHead(sql, tokens);
    if (!head || head->kind != u"INDEX")
        return std::nullopt;
    size_t i = head->after;
    if (i >= tokens.size() || !isKeyword(sql, tokens[i], "ON"))
        return std::nullopt;
    const auto tableEnd = qualifiedNameEnd(sql, tokens, i + 1);
    if (!tableEnd || *tableEnd >= tokens.size() || !isPunct(sql, tokens[*tableEnd], u'('))
        return std::nullopt;
    size_t close = 0;
    const auto parts = splitList(sql, tokens, *tableEnd, &close);
    if (!parts)
        return std::nullopt;
    IndexDecl decl;
    for (auto [first, last] : *parts) {
        // The order is taken off before the collation, since it is written last: "name COLLATE
        // NOCASE DESC" has 4 tokens, then 3, then 1, leaving "name". The length tests keep at
        // least one token, so a column that is itself called asc is not emptied.
        if (last - first > 1 && (isKeyword(sql, tokens[last - 1], "ASC") || isKeyword(sql, tokens[last - 1], "DESC")))
            --last;
        if (last - first > 2 && isKeyword(sql, tokens[last - 2], "COLLATE"))
            last -= 2;
        decl.terms.append(spanText(sql, tokens, first, last));
    }
    if (close + 1 < tokens.size() && isKeyword(sql, tokens[close + 1], "WHERE") && close + 2 < tokens.size())
        decl.where = sql.mid(tokens[close + 2].begin).trimmed();
    return decl;
}

namespace {

// The token range of the table a CREATE TRIGGER statement is on.
std::optional<std::pair<size_t, size_t>> triggerTableSpan(const QString &sql, const std::vector<Token> &tokens)
{
    const auto head = parseCreateHead(sql, tokens);
    if (!head || head->kind != u"TRIGGER")
        return std::nullopt;
    // The first ON after the trigger's name precedes its table, also in the form UPDATE OF a, b ON
    // t. Reaching BEGIN first means there is none, and the search must not go on into the body,
    // where a join may have an ON of its own.
    for (size_t i = head->after; i < tokens.size(); ++i) {
        if (isKeyword(sql, tokens[i], "BEGIN"))
            return std::nullopt;
        if (isKeyword(sql, tokens[i], "ON")) {
            const auto end = qualifiedNameEnd(sql, tokens, i + 1);
            if (!end)
                return std::nullopt;
            return std::make_pair(i + 1, *end);
        }
    }
    return std::nullopt;
}

} // namespace

// Changes only the table named after ON and drops a schema written before it. Statements in the
// trigger's body and its WHEN condition keep the names they had.
std::optional<QString> retargetTrigger(const QString &sql, const QString &newTable)
{
    const auto tokens = tokenize(sql);
    const auto span = triggerTableSpan(sql, tokens);
    if (!span)
        return std::nullopt;
    return sql.left(tokens[span->first].begin) + quoteIdentifier(newTable) + sql.mid(tokens[span->second - 1].end);
}

std::optional<QString> triggerTable(const QString &sql)
{
    const auto tokens = tokenize(sql);
    const auto span = triggerTableSpan(sql, tokens);
    if (!span)
        return std::nullopt;
    // The last token of the span is the table itself; the one before a point would be its schema.
    return identifierOf(sql, tokens[span->second - 1]);
}

// Strings and comments do not count as mentions, and a name matches quoted or not. Any use counts,
// whatever it names: a column or alias spelled like name also gives true.
bool mentionsIdentifier(const QString &sql, const QString &name)
{
    for (const Token &t : tokenize(sql)) {
        if ((t.kind == Token::Word || t.kind == Token::QuotedName) && sameName(identifierOf(sql, t), name))
            return true;
    }
    return false;
}

// A lighter reader than parseCreateTable(): it takes only names and generated expressions and
// passes over the rest of each definition, so constraints it does not know do not make it fail.
// CREATE TABLE ... AS SELECT has no column list and gives nullopt.
std::optional<std::vector<ColumnDecl>> parseTableColumns(const QString &sql)
{
    const auto tokens = tokenize(sql);
    const auto head = parseCreateHead(sql, tokens);
    if (!head || head->kind != u"TABLE" || head->after >= tokens.size()
        || !isPunct(sql, tokens[head->after], u'('))
        return std::nullopt;
    const auto parts = splitList(sql, tokens, head->after, nullptr);
    if (!parts)
        return std::nullopt;
    std::vector<ColumnDecl> columns;
    for (const auto &[first, last] : *parts) {
        const Token &t = tokens[first];
        if (isKeyword(sql, t, "CONSTRAINT") || isKeyword(sql, t, "PRIMARY") || isKeyword(sql, t, "UNIQUE")
            || isKeyword(sql, t, "CHECK") || isKeyword(sql, t, "FOREIGN"))
            continue;
        ColumnDecl col;
        col.name = identifierOf(sql, t);
        int depth = 0;
        for (size_t i = first + 1; i < last; ++i) {
            // Only an AS outside parentheses starts a generated column; the one in DEFAULT (CAST(1
            // AS TEXT)) is at a deeper level and is passed by.
            if (isPunct(sql, tokens[i], u'('))
                ++depth;
            else if (isPunct(sql, tokens[i], u')'))
                --depth;
            else if (depth == 0 && isKeyword(sql, tokens[i], "AS") && i + 1 < last
                     && isPunct(sql, tokens[i + 1], u'(')) {
                const size_t close = matchingParen(sql, tokens, i + 1);
                if (close >= last)
                    return std::nullopt;
                col.expression = sql.mid(tokens[i + 1].end, tokens[close].begin - tokens[i + 1].end).trimmed();
                // A generated column is VIRTUAL unless STORED is written, which is SQLite's
                // default.
                col.generated = (close + 1 < last && isKeyword(sql, tokens[close + 1], "STORED"))
                                    ? QStringLiteral("STORED")
                                    : QStringLiteral("VIRTUAL");
                break;
            }
        }
        columns.push_back(std::move(col));
    }
    return columns;
}


// ---- CREATE TABLE, clause by clause ----

namespace {

// Reads the column definitions and table constraints of one CREATE TABLE
// statement, following SQLite's grammar for them; any token it does not
// expect ends the reading with failure.
class TableReader {
public:
    // The reader keeps references to both arguments, so they must outlive it. The declaration it
    // returns holds offsets and can outlive the reader.
    TableReader(const QString &sql, const std::vector<Token> &tokens) : m_sql(sql), m_t(tokens) {}

    std::optional<TableDecl> read()
    {
        const auto head = parseCreateHead(m_sql, m_t);
        if (!head || head->kind != u"TABLE" || head->after >= m_t.size() || !punct(head->after, u'('))
            return std::nullopt;
        const auto parts = splitList(m_sql, m_t, head->after, nullptr);
        if (!parts)
            return std::nullopt;
        TableDecl decl;
        bool inConstraints = false;
        for (const auto &[first, last] : *parts) {
            // Must be set before any helper runs on the part, because kw(), name() and close() use
            // it as their limit.
            m_last = last;
            // Once a table constraint has been seen, later parts are read as constraints too:
            // SQLite's grammar allows no column after them.
            inConstraints = inConstraints || startsTableConstraint(first);
            if (inConstraints) {
                size_t i = first;
                // SQLite lets table constraints follow one another without a comma, so one part
                // can hold several. Every successful call moves i past at least one token, which
                // ends the loop.
                while (i < last) {
                    auto c = tableConstraint(i);
                    if (!c)
                        return std::nullopt;
                    decl.constraints.push_back(std::move(*c));
                }
            } else {
                auto col = column(first);
                if (!col)
                    return std::nullopt;
                decl.columns.push_back(std::move(*col));
            }
        }
        if (decl.columns.empty())
            return std::nullopt;
        return decl;
    }

private:
    // Looking ahead past the part is harmless here: from m_last on the answer is false. This is
    // why the callers can test i + 1 or i + 2 without a bounds check of their own.
    bool kw(size_t i, const char *word) const { return i < m_last && isKeyword(m_sql, m_t[i], word); }
    // Limited by all the tokens rather than by the part. The token at m_last is the comma or ')'
    // that ends the part, so a test for '(' or a sign fails there.
    bool punct(size_t i, char16_t c) const { return i < m_t.size() && isPunct(m_sql, m_t[i], c); }
    bool name(size_t i) const { return i < m_last && isNameToken(m_t[i]); }
    // Turns a token range, last excluded, into offsets in the text. The range must not be empty.
    TextSpan span(size_t first, size_t last) const { return {m_t[first].begin, m_t[last - 1].end}; }

    bool startsTableConstraint(size_t i) const
    {
        return kw(i, "CONSTRAINT") || kw(i, "PRIMARY") || kw(i, "UNIQUE") || kw(i, "CHECK") || kw(i, "FOREIGN");
    }
    // These words end a column's type, which may otherwise be any run of names, such as UNSIGNED
    // BIG INT. GENERATED counts only together with ALWAYS; alone it is taken as part of the type.
    bool startsColumnConstraint(size_t i) const
    {
        for (const char *w : {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT", "COLLATE",
                              "REFERENCES", "AS"}) {
            if (kw(i, w))
                return true;
        }
        return kw(i, "GENERATED") && kw(i + 1, "ALWAYS");
    }

    // The ')' matching the '(' at i, within the part; nullopt when it is not there.
    std::optional<size_t> close(size_t i) const
    {
        if (!punct(i, u'('))
            return std::nullopt;
        const size_t c = matchingParen(m_sql, m_t, i);
        if (c >= m_last)
            return std::nullopt;
        return c;
    }

    // [ON CONFLICT ROLLBACK|ABORT|FAIL|IGNORE|REPLACE]
    bool conflict(size_t &i) const
    {
        // No ON means no clause, which is success with i unmoved. False means that an ON was found
        // but not a complete conflict clause.
        if (!kw(i, "ON"))
            return true;
        if (!kw(i + 1, "CONFLICT"))
            return false;
        for (const char *w : {"ROLLBACK", "ABORT", "FAIL", "IGNORE", "REPLACE"}) {
            if (kw(i + 2, w)) {
                i += 3;
                return true;
            }
        }
        return false;
    }

    // The rest of REFERENCES table [(columns)] [ON ... | MATCH name]... [[NOT] DEFERRABLE [INITIALLY ...]],
    // i at REFERENCES.
    bool references(size_t &i) const
    {
        if (!name(i + 1))
            return false;
        // From here i is behind the table's name. The name is a single token, as a foreign key
        // cannot name a schema.
        i += 2;
        if (punct(i, u'(')) {
            const auto c = close(i);
            if (!c)
                return false;
            i = *c + 1;
        }
        for (;;) {
            if (kw(i, "ON") && (kw(i + 1, "DELETE") || kw(i + 1, "UPDATE") || kw(i + 1, "INSERT"))) {
                i += 2;
                if (kw(i, "SET") && (kw(i + 1, "NULL") || kw(i + 1, "DEFAULT")))
                    i += 2;
                else if (kw(i, "NO") && kw(i + 1, "ACTION"))
                    i += 2;
                else if (kw(i, "CASCADE") || kw(i, "RESTRICT"))
                    i += 1;
                else
                    return false;
            } else if (kw(i, "MATCH") && name(i + 1)) {
                i += 2;
            } else {
                break;
            }
        }
        // NOT is consumed only when DEFERRABLE follows. In "REFERENCES p NOT NULL" it is left in
        // place, to be read as the column's next constraint.
        if (kw(i, "NOT") && kw(i + 1, "DEFERRABLE"))
            ++i;
        if (kw(i, "DEFERRABLE")) {
            ++i;
            if (kw(i, "INITIALLY") && (kw(i + 1, "DEFERRED") || kw(i + 1, "IMMEDIATE")))
                i += 2;
        }
        return true;
    }

    // "(expression)" at i, not empty, as c's body; i moves past it.
    bool expression(size_t &i, ConstraintDecl &c) const
    {
        // The body leaves out the parentheses, so a new expression can replace it without writing
        // them again.
        const auto e = close(i);
        if (!e || *e == i + 1)
            return false;
        c.body = span(i + 1, *e);
        i = *e + 1;
        return true;
    }

    // [CONSTRAINT name], i at its first token; fills c's name and start.
    bool constraintName(size_t &i, ConstraintDecl &c) const
    {
        // Remembers where the token before the constraint ends, so that removal() can take away
        // the gap in front too. Some token always comes before, at the least the '(' of the column
        // list.
        c.precededAt = m_t[i - 1].end;
        c.whole.begin = m_t[i].begin;
        if (!kw(i, "CONSTRAINT"))
            return true;
        if (!name(i + 1))
            return false;
        c.name = span(i + 1, i + 2);
        c.nameText = identifierOf(m_sql, m_t[i + 1]);
        i += 2;
        // A CONSTRAINT name with nothing behind it in the part is refused; the callers read the
        // token at i next.
        return i < m_last;
    }

    std::optional<ColumnDef> column(size_t first)
    {
        if (!name(first))
            return std::nullopt;
        ColumnDef col;
        col.name = identifierOf(m_sql, m_t[first]);
        size_t i = first + 1;
        // Takes all words up to the first constraint as the type. None at all is valid, since
        // SQLite columns need no type.
        while (name(i) && !startsColumnConstraint(i))
            ++i;
        if (i > first + 1 && punct(i, u'(')) {
            const auto c = close(i);
            if (!c)
                return std::nullopt;
            // The size: one number, perhaps signed, alone between the parentheses.
            size_t n = i + 1;
            if (n < *c && (punct(n, u'+') || punct(n, u'-')))
                ++n;
            // VARCHAR(20) gives the span of "20". DECIMAL(10,2) fails the test because more
            // follows the first number, so its size stays empty and withColumnSize() declines such
            // a column.
            if (n + 1 == *c && m_t[n].kind == Token::Number)
                col.size = span(n, n + 1);
            i = *c + 1;
        }
        // The type includes its parentheses. Without a type the span is empty and sits right
        // behind the name, which is where withColumnType() inserts one.
        col.type = i > first + 1 ? span(first + 1, i) : TextSpan{m_t[first].end, m_t[first].end};
        while (i < m_last) {
            auto c = columnConstraint(i);
            if (!c)
                return std::nullopt;
            col.constraints.push_back(std::move(*c));
        }
        col.whole = span(first, m_last);
        return col;
    }

    // Reads one constraint and leaves i behind it. keyword covers the words that name the kind,
    // body the part that can be replaced, and whole everything from an optional CONSTRAINT to the
    // last token read.
    std::optional<ConstraintDecl> columnConstraint(size_t &i) const
    {
        ConstraintDecl c;
        if (!constraintName(i, c))
            return std::nullopt;
        const size_t start = i;
        if (kw(i, "PRIMARY") && kw(i + 1, "KEY")) {
            c.kind = ConstraintDecl::PrimaryKey;
            i += 2;
            if (kw(i, "ASC") || kw(i, "DESC")) {
                c.ordered = true;
                ++i;
            }
            // Includes ASC or DESC, and ordered records that one was there, for withKeyPrimary()
            // to refuse the change to UNIQUE.
            c.keyword = span(start, i);
            if (!conflict(i))
                return std::nullopt;
            // AUTOINCREMENT comes after the conflict clause in SQLite's grammar, so it can be
            // tested only now.
            if (kw(i, "AUTOINCREMENT"))
                ++i;
        } else if (const int words = (kw(i, "NOT") && kw(i + 1, "NULL")) ? 2 : (kw(i, "NULL") || kw(i, "UNIQUE")) ? 1 : 0) {
            // NOT NULL, NULL, UNIQUE: the words and a conflict clause.
            c.kind = words == 2 ? ConstraintDecl::NotNull : kw(i, "NULL") ? ConstraintDecl::Null : ConstraintDecl::Unique;
            i += words;
            c.keyword = span(start, i);
            if (!conflict(i))
                return std::nullopt;
        } else if (kw(i, "CHECK")) {
            c.kind = ConstraintDecl::Check;
            c.keyword = span(i, i + 1);
            if (!expression(++i, c))
                return std::nullopt;
        } else if (kw(i, "DEFAULT")) {
            c.kind = ConstraintDecl::Default;
            c.keyword = span(i, i + 1);
            ++i;
            const size_t value = i;
            if (punct(i, u'(')) {
                const auto e = close(i);
                if (!e)
                    return std::nullopt;
                i = *e + 1;
            } else if (punct(i, u'+') || punct(i, u'-')) {
                // A sign must have a number or a word behind it; -5 and its sign are read as one
                // value.
                if (!(i + 1 < m_last && (m_t[i + 1].kind == Token::Number || m_t[i + 1].kind == Token::Word)))
                    return std::nullopt;
                i += 2;
            } else if (i + 1 < m_last && m_t[i].kind == Token::Word && m_t[i + 1].kind == Token::String
                       && m_t[i].end == m_t[i + 1].begin && (kw(i, "X"))) {
                i += 2; // a blob literal, X'...'
            } else if (i < m_last && m_t[i].kind != Token::Punct && m_t[i].kind != Token::Variable) {
                ++i;
            } else {
                return std::nullopt;
            }
            // Unlike a CHECK's, this body keeps the parentheses of "(expression)", because a
            // literal default has none. What replaces it must bring its own, which
            // defaultClauseValue() sees to.
            c.body = span(value, i);
        } else if (kw(i, "COLLATE")) {
            c.kind = ConstraintDecl::Collate;
            c.keyword = span(i, i + 1);
            if (!name(i + 1))
                return std::nullopt;
            c.body = span(i + 1, i + 2);
            i += 2;
        } else if (kw(i, "REFERENCES")) {
            c.kind = ConstraintDecl::References;
            c.keyword = span(i, i + 1);
            if (!references(i))
                return std::nullopt;
        } else if (kw(i, "AS") || (kw(i, "GENERATED") && kw(i + 1, "ALWAYS") && kw(i + 2, "AS"))) {
            c.kind = ConstraintDecl::Generated;
            if (!kw(i, "AS"))
                i += 2;
            // For the long form the keyword runs from GENERATED through AS, for the short one it
            // is AS alone.
            c.keyword = span(start, i + 1);
            if (!expression(++i, c))
                return std::nullopt;
            if (kw(i, "STORED") || kw(i, "VIRTUAL"))
                ++i;
        } else {
            return std::nullopt;
        }
        c.whole.end = m_t[i - 1].end;
        return c;
    }

    // Reads one table constraint and leaves i behind it, perhaps at another one in the same part.
    // Only PRIMARY KEY and UNIQUE fill columns; a foreign key's fields are checked for their
    // parentheses but not listed.
    std::optional<ConstraintDecl> tableConstraint(size_t &i) const
    {
        ConstraintDecl c;
        if (!constraintName(i, c))
            return std::nullopt;
        const size_t start = i;
        if ((kw(i, "PRIMARY") && kw(i + 1, "KEY")) || kw(i, "UNIQUE")) {
            c.kind = kw(i, "UNIQUE") ? ConstraintDecl::Unique : ConstraintDecl::PrimaryKey;
            i += c.kind == ConstraintDecl::Unique ? 1 : 2;
            c.keyword = span(start, i);
            size_t e = 0;
            if (!punct(i, u'('))
                return std::nullopt;
            const auto terms = splitList(m_sql, m_t, i, &e);
            if (!terms || e >= m_last)
                return std::nullopt;
            for (const auto &[first, last] : *terms) {
                if (!name(first))
                    return std::nullopt;
                // Only the first token of a term is its column. For "a COLLATE NOCASE DESC" the
                // list gets "a", while the body keeps the full text.
                c.columns.append(identifierOf(m_sql, m_t[first]));
            }
            c.body = span(i + 1, e);
            i = e + 1;
            if (!conflict(i))
                return std::nullopt;
        } else if (kw(i, "CHECK")) {
            c.kind = ConstraintDecl::Check;
            c.keyword = span(i, i + 1);
            if (!expression(++i, c) || !conflict(i))
                return std::nullopt;
        } else if (kw(i, "FOREIGN") && kw(i + 1, "KEY")) {
            c.kind = ConstraintDecl::ForeignKey;
            c.keyword = span(i, i + 2);
            const auto e = close(i + 2);
            if (!e)
                return std::nullopt;
            i = *e + 1;
            if (!kw(i, "REFERENCES") || !references(i))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        c.whole.end = m_t[i - 1].end;
        return c;
    }

    const QString &m_sql;
    const std::vector<Token> &m_t;
    // A token index, itself excluded; read() moves it on for each part.
    size_t m_last = 0; // the end of the part being read
};

// The column of the statement and its index, or nothing.
struct ColumnAt {
    TableDecl decl;
    // Points into the decl beside it, so it is good only while that object lives and its columns
    // are not changed. A copy of this struct would still point into the original's columns.
    const ColumnDef *column = nullptr;
};

std::optional<ColumnAt> columnOf(const QString &sql, const QString &name)
{
    ColumnAt at;
    auto decl = parseCreateTable(sql);
    if (!decl)
        return std::nullopt;
    at.decl = std::move(*decl);
    at.column = findColumn(at.decl, name);
    if (!at.column)
        return std::nullopt;
    return at;
}

// Starting at the end of the token before takes the gap along: without NOT NULL, "a INT NOT NULL
// DEFAULT 1" becomes "a INT DEFAULT 1" with a single space.
TextEdit removal(const ConstraintDecl &c)
{
    return {{c.precededAt, c.whole.end}, QString()};
}

// An empty span makes this an insertion. It goes behind the column's last token, ahead of the
// comma and of any comment that follows the definition.
TextEdit appended(const ColumnDef &c, const QString &text)
{
    return {{c.whole.end, c.whole.end}, u' ' + text};
}

// The column's one constraint of kind (a DEFAULT or a CHECK) with value as
// its body, added as clause (value for %1) where there is none, removed when
// expression is empty.
std::optional<QString> withColumnExpression(const QString &sql, const QString &column, ConstraintDecl::Kind kind,
                                            const QString &expression, const QString &value, const QString &clause)
{
    const auto at = columnOf(sql, column);
    if (!at)
        return std::nullopt;
    // With two or more of the kind it is unclear which one is meant, so the statement is not
    // touched.
    const auto present = constraintsOf(*at->column, kind);
    if (present.size() > 1)
        return std::nullopt;
    if (expression.trimmed().isEmpty()) {
        if (present.empty())
            return sql;
        return applyEdits(sql, {removal(*present[0])});
    }
    // Checked before anything is inserted, because text that closes a parenthesis too early or
    // opens a comment would change the meaning of the rest of the statement.
    if (!isSelfContainedExpression(expression))
        return std::nullopt;
    if (present.empty())
        return applyEdits(sql, {appended(*at->column, clause.arg(value))});
    // Only the body is exchanged, so the constraint's name and place among the others stay.
    return applyEdits(sql, {{present[0]->body, value}});
}

} // namespace

std::optional<TableDecl> parseCreateTable(const QString &sql)
{
    const auto tokens = tokenize(sql);
    return TableReader(sql, tokens).read();
}

std::vector<const ConstraintDecl *> constraintsOf(const ColumnDef &column, ConstraintDecl::Kind kind)
{
    std::vector<const ConstraintDecl *> out;
    for (const ConstraintDecl &k : column.constraints) {
        if (k.kind == kind)
            out.push_back(&k);
    }
    return out;
}

// The pointer leads into decl and is valid only as long as decl is. Names are compared without
// regard to ASCII case.
const ColumnDef *findColumn(const TableDecl &decl, const QString &name)
{
    for (const ColumnDef &c : decl.columns) {
        if (sameName(c.name, name))
            return &c;
    }
    return nullptr;
}

// Spans refer to the text as passed in and must not overlap. They are applied from the back so
// that a change does not shift those still to come: in "CREATE TABLE t(a INT NULL)" the insertion
// of " NOT NULL" at 25 goes first, then the removal of 20 to 25.
QString applyEdits(const QString &sql, std::vector<TextEdit> edits)
{
    std::sort(edits.begin(), edits.end(), [](const TextEdit &a, const TextEdit &b) { return a.span.begin > b.span.begin; });
    QString out = sql;
    for (const TextEdit &e : edits)
        out.replace(e.span.begin, e.span.end - e.span.begin, e.text);
    return out;
}

// True for text that can be put between parentheses without reaching beyond them: complete tokens,
// no comment, no semicolon, and balanced parentheses. Empty text is refused.
bool isSelfContainedExpression(const QString &text)
{
    const auto tokens = tokenize(text);
    if (tokens.empty())
        return false;
    int at = 0;
    int depth = 0;
    for (const Token &t : tokens) {
        // Tokens leave gaps only for white space and comments, so any other character between two
        // of them belongs to a comment. One starting with "--" would swallow the ')' written after
        // the expression.
        for (int i = at; i < t.begin; ++i) {
            if (!text[i].isSpace())
                return false; // a comment, or what the tokenizer gave up on
        }
        at = t.end;
        if (isPunct(text, t, u';'))
            return false;
        if (isPunct(text, t, u'('))
            ++depth;
        else if (isPunct(text, t, u')') && --depth < 0)
            return false;
    }
    // Finds what follows the last token, such as a closing comment or a quote that was never
    // ended.
    for (int i = at; i < text.size(); ++i) {
        if (!text[i].isSpace())
            return false;
    }
    return depth == 0;
}

// SQLite takes literals, signed numbers and blobs after DEFAULT as they are, but any other
// expression only in parentheses: 5, -5 and 'x' are returned unchanged, while 1+2 becomes (1+2).
QString defaultClauseValue(const QString &expression)
{
    const auto t = tokenize(expression);
    const QString trimmed = expression.trimmed();
    // A name alone is no literal: SQLite would read DEFAULT b as the text 'b'.
    // In parentheses it is an expression naming a field, which SQLite refuses
    // as not constant.
    const auto literalWord = [&](const Token &w) {
        for (const char *k : {"NULL", "TRUE", "FALSE", "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP"})
            if (isKeyword(expression, w, k))
                return true;
        return false;
    };
    const bool literal = t.size() == 1
                         && (t[0].kind == Token::String || t[0].kind == Token::Number
                             || (t[0].kind == Token::Word && literalWord(t[0])));
    const bool signedNumber = t.size() == 2 && (isPunct(expression, t[0], u'-') || isPunct(expression, t[0], u'+'))
                              && t[1].kind == Token::Number;
    const bool blob = t.size() == 2 && isKeyword(expression, t[0], "X") && t[1].kind == Token::String
                      && t[0].end == t[1].begin;
    // The first parenthesis must match the very last token. In (a)+(b) it closes earlier, so the
    // whole still gets its own pair.
    const bool grouped = !t.empty() && isPunct(expression, t[0], u'(')
                         && matchingParen(expression, t, 0) == t.size() - 1;
    if (literal || signedNumber || blob || grouped)
        return trimmed;
    return u'(' + trimmed + u')';
}

// The text is returned unchanged when the index already is as asked. Existing rows are not looked
// at, so SQLite may still refuse a unique index over duplicates.
std::optional<QString> withIndexUnique(const QString &sql, bool unique)
{
    const auto tokens = tokenize(sql);
    const auto head = parseCreateHead(sql, tokens);
    if (!head || head->kind != u"INDEX")
        return std::nullopt;
    // Token 0 is CREATE. Since the head was parsed, the tokens up to INDEX and the name behind it
    // are known to exist, so i and i + 1 need no bounds check.
    size_t i = 1;
    if (isKeyword(sql, tokens[i], "TEMP") || isKeyword(sql, tokens[i], "TEMPORARY"))
        ++i;
    const bool isUnique = isKeyword(sql, tokens[i], "UNIQUE");
    if (isUnique == unique)
        return sql;
    if (unique)
        return sql.left(tokens[i].begin) + QStringLiteral("UNIQUE ") + sql.mid(tokens[i].begin);
    // Cuts from UNIQUE up to the start of INDEX, the space between them included.
    return sql.left(tokens[i].begin) + sql.mid(tokens[i + 1].begin);
}

std::optional<QString> withColumnRequired(const QString &sql, const QString &column, bool required)
{
    const auto at = columnOf(sql, column);
    if (!at)
        return std::nullopt;
    std::vector<TextEdit> edits;
    const auto notNull = constraintsOf(*at->column, ConstraintDecl::NotNull);
    if (required) {
        if (!notNull.empty())
            return sql;
        // An explicit NULL is taken out, so the column does not end up declared both NULL and NOT
        // NULL.
        for (const ConstraintDecl *c : constraintsOf(*at->column, ConstraintDecl::Null))
            edits.push_back(removal(*c));
        edits.push_back(appended(*at->column, QStringLiteral("NOT NULL")));
    } else {
        // All NOT NULL constraints go, as a column may carry more than one. With none there are no
        // edits, and the text comes back as it was.
        for (const ConstraintDecl *c : notNull)
            edits.push_back(removal(*c));
    }
    return applyEdits(sql, std::move(edits));
}

std::optional<QString> withColumnDefault(const QString &sql, const QString &column, const QString &expression)
{
    // The clause value is computed before the expression is checked. For an empty expression it is
    // "()", which is never used, because withColumnExpression() then removes the DEFAULT or
    // returns the text unchanged.
    return withColumnExpression(sql, column, ConstraintDecl::Default, expression, defaultClauseValue(expression),
                                QStringLiteral("DEFAULT %1"));
}

std::optional<QString> withColumnType(const QString &sql, const QString &column, const QString &type)
{
    const auto at = columnOf(sql, column);
    if (!at)
        return std::nullopt;
    if (type.trimmed().isEmpty())
        return std::nullopt;
    const TextSpan span = at->column->type;
    // The size is part of the span, so VARCHAR(20) is replaced as a whole and a new size must come
    // with type. A column without a type needs a space after its name first.
    return applyEdits(sql, {{span, span.isEmpty() ? u' ' + type : type}});
}

// Only replaces a size that is there. A column without one, or with two numbers as in
// DECIMAL(10,2), gives nullopt.
std::optional<QString> withColumnSize(const QString &sql, const QString &column, int size)
{
    const auto at = columnOf(sql, column);
    if (!at || at->column->size.isEmpty())
        return std::nullopt;
    return applyEdits(sql, {{at->column->size, QString::number(size)}});
}

std::optional<QString> withColumnCheck(const QString &sql, const QString &column, const QString &rule)
{
    // The rule goes in without parentheses: an existing CHECK keeps its own, and the clause for a
    // new one supplies them.
    return withColumnExpression(sql, column, ConstraintDecl::Check, rule, rule.trimmed(), QStringLiteral("CHECK (%1)"));
}

std::optional<QString> withColumnCheckName(const QString &sql, const QString &column, const QString &checkName)
{
    const auto at = columnOf(sql, column);
    if (!at)
        return std::nullopt;
    const auto checks = constraintsOf(*at->column, ConstraintDecl::Check);
    // Exactly one CHECK is needed to know which to name. Clearing the name where there is no CHECK
    // has nothing to do and succeeds; every other case is refused.
    if (checks.size() != 1)
        return checkName.isEmpty() && checks.empty() ? std::optional<QString>(sql) : std::nullopt;
    const ConstraintDecl &c = *checks[0];
    // Removing a name cuts from CONSTRAINT up to the word CHECK, so the expression stays as it is.
    if (checkName.isEmpty())
        return c.name.isEmpty() ? sql : applyEdits(sql, {{{c.whole.begin, c.keyword.begin}, QString()}});
    if (c.name.isEmpty())
        return applyEdits(sql, {{{c.keyword.begin, c.keyword.begin}, QStringLiteral("CONSTRAINT %1 ").arg(quoteIdentifier(checkName))}});
    return applyEdits(sql, {{c.name, quoteIdentifier(checkName)}});
}

std::optional<QString> withKeyPrimary(const QString &sql, const KeyRef &key, bool primary)
{
    const auto decl = parseCreateTable(sql);
    if (!decl)
        return std::nullopt;
    // A negative key.column means a constraint of the table; otherwise it is the index of the
    // column that carries it. Both indexes count in the order of the statement and are checked,
    // since they may come from an earlier reading of it.
    const std::vector<ConstraintDecl> *list = &decl->constraints;
    if (key.column >= 0) {
        if (size_t(key.column) >= decl->columns.size())
            return std::nullopt;
        list = &decl->columns[size_t(key.column)].constraints;
    }
    if (key.constraint < 0 || size_t(key.constraint) >= list->size())
        return std::nullopt;
    const ConstraintDecl &c = (*list)[size_t(key.constraint)];
    if (c.kind != ConstraintDecl::PrimaryKey && c.kind != ConstraintDecl::Unique)
        return std::nullopt;
    if ((c.kind == ConstraintDecl::PrimaryKey) == primary)
        return sql;
    if (c.ordered) // UNIQUE on a column has no order to keep
        return std::nullopt;
    // Just the keyword is exchanged, so the constraint's name, its column list and its conflict
    // clause stay.
    return applyEdits(sql, {{c.keyword, primary ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE")}});
}

} // namespace orv::sqlite
