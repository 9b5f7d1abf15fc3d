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

// ---- CREATE TABLE, clause by clause, for changing one declaration ----

// A range of a statement's text: [begin, end).
struct TextSpan {
    int begin = 0;
    int end = 0;
    bool isEmpty() const { return begin >= end; }
};

// One constraint of a column or of the table, with the places a change edits.
struct ConstraintDecl {
    enum Kind { PrimaryKey, NotNull, Null, Unique, Check, Default, Collate, References, Generated, ForeignKey };
    Kind kind = Check;
    TextSpan whole;      // from CONSTRAINT (when named) to the constraint's last token
    int precededAt = 0;  // where the token before it ends: removing [precededAt, whole.end) leaves no gap
    TextSpan keyword;    // the words that say what it is: "PRIMARY KEY", "NOT NULL", "UNIQUE", "CHECK", "DEFAULT" ...
    TextSpan name;       // the name after CONSTRAINT; empty when unnamed
    QString nameText;    // that name without its quotes
    // CHECK, AS: the expression between the parentheses; DEFAULT: the value
    // as written (with its parentheses); COLLATE: the collation's name;
    // PRIMARY KEY and UNIQUE of the table: what the parentheses hold.
    TextSpan body;
    QStringList columns; // PRIMARY KEY and UNIQUE of the table: the column of each term
    bool ordered = false;    // a column's PRIMARY KEY with ASC or DESC
};

struct ColumnDef {
    QString name;
    TextSpan whole; // from the name to the definition's last token
    TextSpan type;  // the declared type with its size; empty, at the end of the name, when there is none
    TextSpan size;  // the one number between the type's parentheses; empty when there is not exactly one
    std::vector<ConstraintDecl> constraints;
};

struct TableDecl {
    std::vector<ColumnDef> columns;
    std::vector<ConstraintDecl> constraints; // of the table, in order
};

// The columns and constraints of a CREATE TABLE statement (not a virtual
// table's). Every clause must be one SQLite's grammar allows: anything else
// gives nullopt rather than a partial reading.
std::optional<TableDecl> parseCreateTable(const QString &sql);
// The column of decl named name (as SQLite compares names), or nullptr.
const ColumnDef *findColumn(const TableDecl &decl, const QString &name);
// The constraints of that kind of column, in order.
std::vector<const ConstraintDecl *> constraintsOf(const ColumnDef &column, ConstraintDecl::Kind kind);

// One replacement of a span of text; edits applied together must not overlap.
struct TextEdit {
    TextSpan span;
    QString text;
};
QString applyEdits(const QString &sql, std::vector<TextEdit> edits);

// Whether text is one expression that can stand between parentheses of a
// statement without changing anything around it: every character belongs
// to a token (no comment, no unterminated quote), no semicolon, and every
// parenthesis closes within it.
bool isSelfContainedExpression(const QString &text);
// The value to write after DEFAULT for expression: as it stands when it is one
// literal (a number, a string, NULL, TRUE, FALSE, CURRENT_TIME ...), a signed
// number, a blob or already in parentheses, else in parentheses (also a name
// alone, which SQLite would otherwise take for a text). expression must be
// self-contained.
QString defaultClauseValue(const QString &expression);

// CREATE [UNIQUE] INDEX: the statement with UNIQUE added or removed; nullopt
// when it is no CREATE INDEX statement.
std::optional<QString> withIndexUnique(const QString &sql, bool unique);

// The statement with one column's declaration changed and everything else as
// written; nullopt when the statement cannot be read, has no such column, or
// the change cannot be said in it (a column with two CHECKs has no one rule).
//   required: NOT NULL added (and a plain NULL dropped) or every NOT NULL removed;
//   expression: the DEFAULT's value (self-contained), empty for none;
//   type: the declared type (not empty) in place of the old one with its size;
//   size: the one number of the declared type;
//   rule: the expression of the column's CHECK (self-contained), empty removes the CHECK with its name;
//   checkName: the name of the column's CHECK, empty for none.
std::optional<QString> withColumnRequired(const QString &sql, const QString &column, bool required);
std::optional<QString> withColumnDefault(const QString &sql, const QString &column, const QString &expression);
std::optional<QString> withColumnType(const QString &sql, const QString &column, const QString &type);
std::optional<QString> withColumnSize(const QString &sql, const QString &column, int size);
std::optional<QString> withColumnCheck(const QString &sql, const QString &column, const QString &rule);
std::optional<QString> withColumnCheckName(const QString &sql, const QString &column, const QString &checkName);

// A PRIMARY KEY or UNIQUE constraint of a CREATE TABLE statement: of the
// column at index column, or of the table when column is -1; constraint
// indexes that one's constraints.
struct KeyRef {
    int column = -1;
    int constraint = -1;
};
// The key turned into the other kind (PRIMARY KEY into UNIQUE or back), its
// terms and conflict clause as written; nullopt when key is no such constraint.
std::optional<QString> withKeyPrimary(const QString &sql, const KeyRef &key, bool primary);

// SQLite's comparison of names: equal when equal ignoring ASCII case.
bool sameName(const QString &a, const QString &b);

} // namespace orv::sqlite
