#pragma once
// The tokens of Access SQL and expressions, each with where it stands in the
// text: [bracketed] names, bare words (names, keywords, functions), "text" and
// 'text' (doubled quotes inside), numbers (&H hex given as decimal), #dates#,
// and the symbols = <> <= >= < > + - * / \ ^ & ( ) , . ! ;. The translator
// (accesssql.h) parses them; the writer rewrites saved queries token by token
// (mdbqueryrename.h), splicing at these positions so the rest of the text
// stays exactly as it was.

#include "error.h"

#include <QString>

#include <vector>

namespace orv::mdb {

enum class AccessTokenKind { End, Word, Name, String, Number, Date, Symbol };

struct AccessToken {
    AccessTokenKind kind = AccessTokenKind::End;
    QString text; // the word, name (without brackets), string contents, number, date text or symbol
    int pos = 0;  // where it starts in the text
    int end = 0;  // just after it
};

// Fails with SyntaxError, saying what and where (counting from 1), for an
// unclosed bracket, quote or date, an empty [], a malformed number, or a
// character that has no place in Access SQL. The last token is End.
Result<std::vector<AccessToken>> tokenizeAccess(const QString &text);

// The words that cannot name a table or field without brackets (lower case).
bool isAccessReservedWord(const QString &lower);

} // namespace orv::mdb
