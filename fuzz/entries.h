#pragma once
// The fuzzed entry points: each takes arbitrary bytes, hands them to one of
// the readers that meet files this program did not write, and walks whatever
// comes back as the control would. The libFuzzer targets (fuzzmain.cpp) and
// the regression test over the kept inputs (tests/fuzzregress) call the same
// functions, so an input that once crashed a reader is replayed exactly.
//
// Each returns 0. Failures of the readers are values and end the walk; only a
// crash, a sanitizer report or a broken promise of the reader (checked with
// abort(), see each function) is a finding.

#include <cstddef>
#include <cstdint>

namespace orv::fuzz {

// The stored properties of an Access object (the LvProp blob). The first byte
// chooses Jet 3 (bit 0) and the code page (bit 1: 1252, else 0); the rest is
// the blob. Every parsed value is decoded and turned into text; the writer's
// codec must encode what it decodes back byte for byte, and decode its edits.
int propertyBlob(const uint8_t *data, size_t size);

// A table definition (its pages joined) through the writer's codec: what
// decodes must encode back byte for byte (abort() otherwise), and its edits
// (a column renamed and removed, an index renamed and removed) must give a
// definition that lays out on its pages and decodes again.
int tableDef(const uint8_t *data, size_t size);

// A query's SQL rebuilt from its MSysQueries rows (the encoding of
// querycodec.h), then translated for the snapshot; and the same rows through
// the rewriter of renames (a table, a field), whose rewritten expressions
// must tokenize.
int queryRows(const uint8_t *data, size_t size);

// Access expressions and statements as a user types them or a file stores
// them: the first byte chooses a filter (0), a sort (1) or a whole statement
// (2) by its value modulo 3, and whether the table filtered has complex
// fields (Tags multi-valued, Files attachments) by the next bit of value / 3;
// the rest is UTF-8 text. A translation that succeeds must compile in SQLite
// to one statement that only reads, or fail to compile. The text also goes
// through the dialects of converted databases (SQLite's, PostgreSQL's): a
// condition as a field's rule, an expression and a default value, a
// statement with every name resolved; what they write keeps the text's
// quoted parts closed, and SQLite's compiles or fails in plain SQLite.
int accessSql(const uint8_t *data, size_t size);

// A whole Access file through the engine's own readers: the header, the table
// of objects, every table's definition and rows (calculated and complex
// columns resolved through MSysComplexColumns and read from their flat
// tables), every object's stored properties and every query's rows and SQL.
int mdbFile(const uint8_t *data, size_t size);

// The Access writer over a whole file (mutated a page at a time like mdbFile):
// a change of the kind the schema operations make (catalog rows renamed,
// rows of the other tables taken out and put back), committed with a check
// that reads every table back. Whatever the writer refuses, at whichever
// step, the file must be byte for byte as it was (abort() otherwise); what it
// commits must read back sound.
int mdbWrite(const uint8_t *data, size_t size);

// The schema writer over a whole file (mutated a page at a time): the first
// table renamed, its first field renamed and described, its first index and
// the table deleted, the first query renamed. Each change either lasts, read
// back by the writer's own check, or leaves the file byte for byte as it was
// (abort() otherwise).
int schemaWrite(const uint8_t *data, size_t size);

// Any file through the engine choice (DBEngine::openDatabase on a temporary
// copy), then what the tree and the viewer read: every table's fields,
// indexes and properties with theirs, every query and its properties, the
// database's properties, and the first page of every table's records.
int openAnyFile(const uint8_t *data, size_t size);

// PostgreSQL connection strings and record expressions as a user types
// them: the text (UTF-8) is told apart from a file name, split from its
// password, and translated as a filter. What is left of a split holds no
// password any more, and a translation keeps every character outside the
// brackets it rewrites.
int pgText(const uint8_t *data, size_t size);

// Keeps Qt's and libmdb's chatter off the fuzzer's output. Called once by the
// fuzzer's initialisation and by the regression test.
void quietMessages();

} // namespace orv::fuzz
