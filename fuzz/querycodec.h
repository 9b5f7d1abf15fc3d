#pragma once
// A compact byte form of one query's rows of MSysQueries, so that a fuzzer
// mutates the rows themselves rather than the pages of a file around them:
//
//   u32 objectFlags (the query's Flags in MSysObjects), then rows until the end:
//   u8 attribute, u8 presence (1 Expression, 2 Flag, 4 Name1, 8 Name2 are
//   not Null), [i16 Flag], [u16 length + UTF-8 Expression], [u16 + Name1],
//   [u16 + Name2], u8 length + Order bytes.
//
// Decoding never fails: a row cut off at the end is dropped, lengths beyond
// the end are cut to it.

#include "mdbcatalog.h"

#include <QByteArray>

#include <vector>

namespace orv::fuzz {

struct EncodedQuery {
    quint32 objectFlags = 0;
    std::vector<mdb::QueryRow> rows;
};

QByteArray encodeQuery(const EncodedQuery &query);
EncodedQuery decodeQuery(QByteArrayView bytes);

} // namespace orv::fuzz
