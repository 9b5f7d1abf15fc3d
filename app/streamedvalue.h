#pragma once
// Values too large to be turned into one text at once (a blob, a long text):
// written to the stream a piece at a time, exactly as the record writers
// (recordcsv.h, recordtsv.h, recordjson.h) write them whole, so that memory
// holds the value once and a small piece of its text, never a few copies of
// it as text.

#include "recordjson.h"
#include "variant.h"

#include <QTextStream>

namespace orv::Streamed {

enum class Format { Csv, Tsv, Json };

// Binary values of more bytes and texts of more characters than this are
// streamed; smaller ones are cheaper whole.
constexpr qsizetype kLargeValue = qsizetype(1) << 20;

// Whether v is a text or a binary value above kLargeValue.
bool isLarge(const Variant &v);
// Writes v, a text or a binary value, as one field of the format: CSV quoted
// where it must be, TSV with its four escapes, JSON as a string; binary
// values as "0x" and upper-case hex, or as base64.
void write(QTextStream &out, const Variant &v, Format format, Json::Blobs blobs);

} // namespace orv::Streamed
