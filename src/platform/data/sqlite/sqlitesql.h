#pragma once
// Reading and rewriting the CREATE statements SQLite stores in sqlite_schema.
//
// SQLite has no RENAME for views and indexes, so they are renamed by creating
// them again from their own stored SQL; these functions find the parts of that
// SQL by tokens (quoted names, strings and comments are respected), never by
// searching the text for the old name. Functions that cannot make sense of a
// statement return std::nullopt; they never guess.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orv::sqlite {

struct Token {
    enum Kind { Word, QuotedName, String, Number, Punct, Variable };
    Kind kind = Word;
    int begin = 0; // position in the statement's text
    int end = 0;   // one past the last character
};

// The tokens of sql, without whitespace and comments. An unterminated quote or
// comment ends the list at that point.
std::vector<Token> tokenize(const QString &sql);
// The identifier a Word or QuotedName token stands for (quotes removed).
QString identifierOf(const QString &sql, const Token &t);
// Whether token t is the keyword word (ASCII, any case). Quoted names are never keywords.
bool isKeyword(const QString &sql, const Token &t, const char *word);

// The head of "CREATE [TEMP] [UNIQUE|VIRTUAL] TABLE|VIEW|INDEX|TRIGGER [IF NOT EXISTS] [schema.]name":
// the span of [schema.]name and the index of the token after it.
struct CreateHead {
    QString kind;   // "TABLE", "VIEW", "INDEX", "TRIGGER", "VIRTUAL TABLE"
    int nameBegin = 0;
    int nameEnd = 0;
    size_t after = 0; // index into the tokens of the first token after the name
};
std::optional<CreateHead> parseCreateHead(const QString &sql, const std::vector<Token> &tokens);

// sql with the object's name replaced by newName (quoted); the rest stays as written.
std::optional<QString> renameInCreate(const QString &sql, const QString &newName);

// The SELECT of a CREATE VIEW statement (the text after its AS), and the
// statement with that SELECT replaced.
std::optional<QString> viewSelect(const QString &sql);
std::optional<QString> replaceViewSelect(const QString &sql, const QString &select);

// CREATE VIRTUAL TABLE name USING module(arguments): the module and the arguments as written.
struct VirtualTableDecl {
    QString module;
    QString arguments;
};
std::optional<VirtualTableDecl> parseVirtualTable(const QString &sql);

// CREATE INDEX name ON table (terms) [WHERE condition]: each term as written
// without its COLLATE and ASC/DESC, and the condition (empty when the index is not partial).
struct IndexDecl {
    QStringList terms;
    QString where;
};
std::optional<IndexDecl> parseIndex(const QString &sql);

// CREATE TRIGGER ... ON table ...: the statement with its table replaced by newTable (quoted).
std::optional<QString> retargetTrigger(const QString &sql, const QString &newTable);
// The table a CREATE TRIGGER statement is on.
std::optional<QString> triggerTable(const QString &sql);
// Whether sql mentions name as an identifier (ASCII case-insensitive, as SQLite compares names).
bool mentionsIdentifier(const QString &sql, const QString &name);

// The column definitions of a CREATE TABLE statement that this layer shows
// beyond what SQLite's pragmas tell: generated columns' expressions.
struct ColumnDecl {
    QString name;
    QString generated;  // "VIRTUAL", "STORED" or empty
    QString expression; // of a generated column, as written
};
std::optional<std::vector<ColumnDecl>> parseTableColumns(const QString &sql);

// SQLite's comparison of names: equal when equal ignoring ASCII case.
bool sameName(const QString &a, const QString &b);

} // namespace orv::sqlite
