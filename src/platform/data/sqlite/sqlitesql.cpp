#include "sqlitesql.h"

#include "sqlitedb.h"

namespace orv::sqlite {

namespace {

bool isIdStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

bool isIdChar(QChar c)
{
    return isIdStart(c) || c.isDigit() || c == u'$';
}

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

bool isPunct(const QString &sql, const Token &t, char16_t c)
{
    return t.kind == Token::Punct && t.end - t.begin == 1 && sql[t.begin] == c;
}

// Index of the ')' matching the '(' at open, or tokens.size() when unbalanced.
size_t matchingParen(const QString &sql, const std::vector<Token> &tokens, size_t open)
{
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
    const size_t end = matchingParen(sql, tokens, open);
    if (end == tokens.size())
        return std::nullopt;
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open + 1; i < end; ++i) {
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
    for (const auto &p : parts) {
        if (p.first >= p.second)
            return std::nullopt;
    }
    if (close)
        *close = end;
    return parts;
}

bool isNameToken(const Token &t)
{
    return t.kind == Token::Word || t.kind == Token::QuotedName || t.kind == Token::String;
}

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

std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    auto quoted = [&](char16_t close, Token::Kind kind) -> bool {
        const int start = i;
        ++i;
        for (;;) {
            if (i >= n)
                return false;
            if (sql[i] == close) {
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
            const int start = i++;
            while (i < n && isIdChar(sql[i]))
                ++i;
            out.push_back({Token::Variable, start, i});
        } else {
            out.push_back({Token::Punct, i, i + 1});
            ++i;
        }
    }
    return out;
}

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

bool isKeyword(const QString &sql, const Token &t, const char *word)
{
    if (t.kind != Token::Word)
        return false;
    const int len = t.end - t.begin;
    for (int k = 0; k < len; ++k) {
        if (!word[k] || asciiLower(sql[t.begin + k].unicode()) != asciiLower(char16_t(word[k])))
            return false;
    }
    return word[len] == '\0';
}

std::optional<CreateHead> parseCreateHead(const QString &sql, const std::vector<Token> &tokens)
{
    size_t i = 0;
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
    head.nameBegin = tokens[i].begin;
    head.nameEnd = tokens[*end - 1].end;
    head.after = *end;
    return head;
}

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
    if (i < tokens.size() && isPunct(sql, tokens[i], u'(')) {
        i = matchingParen(sql, tokens, i);
        if (i == tokens.size())
            return std::nullopt;
        ++i;
    }
    if (i + 1 >= tokens.size() || !isKeyword(sql, tokens[i], "AS"))
        return std::nullopt;
    return i;
}

} // namespace

std::optional<QString> viewSelect(const QString &sql)
{
    const auto tokens = tokenize(sql);
    const auto as = viewAs(sql, tokens);
    if (!as)
        return std::nullopt;
    QString select = sql.mid(tokens[*as + 1].begin).trimmed();
    while (select.endsWith(u';'))
        select = select.chopped(1).trimmed();
    return select;
}

std::optional<QString> replaceViewSelect(const QString &sql, const QString &select)
{
    const auto tokens = tokenize(sql);
    const auto as = viewAs(sql, tokens);
    if (!as)
        return std::nullopt;
    return sql.left(tokens[*as].end) + u' ' + select;
}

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
    return identifierOf(sql, tokens[span->second - 1]);
}

bool mentionsIdentifier(const QString &sql, const QString &name)
{
    for (const Token &t : tokenize(sql)) {
        if ((t.kind == Token::Word || t.kind == Token::QuotedName) && sameName(identifierOf(sql, t), name))
            return true;
    }
    return false;
}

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

} // namespace orv::sqlite
