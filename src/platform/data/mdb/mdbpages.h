#pragma once
// The pages of a table, checked against the file and the format: the pages
// a table's definition spans, the data pages its usage map lists, and
// whether a page is what the map or a long value says it is.
//
// The format keeps no page count of its own: a file holds size / page size
// pages, and a page number at or beyond that count means the file was cut
// off. A table's usage map is a row on a data page: type 0 holds a bitmap of
// the pages from a start page on, type 1 a list of bitmap pages (page type
// 0x05), each covering (page size - 4) * 8 pages. Every page the map lists
// is a data page (type 0x01) whose bytes 4-7 name the first page of the
// table's definition; a page of a long value is a data page marked "LVAL"
// there instead.
//
// Every function here reads through a PageReader and checks every offset
// against the bytes it was given; a failure is NotADatabase with a
// description naming the table and the page. The readers of rows use them
// as they go (a table read short is never a success), a writer before it
// changes anything (a file that reads damaged is never written).

#include "mdbformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace orv::mdb {

// Reads page `number` of the file whole (Header::pageSize bytes), or fails.
using PageReader = std::function<Result<QByteArray>(quint32 number)>;

// The pages a file of this header holds.
quint32 pageCount(const Header &header);

// The definition of the table whose definition starts at firstPage, its
// pages joined as parseTableDef() takes them (the first page whole, each
// further page without its 8-byte header). Fails when a page of the chain
// is beyond the file, is no definition page (type 0x02), or comes round
// again.
Result<QByteArray> tableDefinitionBytes(const Header &header, quint32 firstPage, const QString &name,
                                        const PageReader &read);

// The data pages the usage map of the table lists, in ascending order;
// definition is the table's definition (at least its first page). Fails when
// the map's row is missing or is not a map (the page holding it is no data
// page, the row is not on it, its type is neither 0 nor 1), when a bitmap
// page of a type 1 map is beyond the file or of another type, and when a
// listed page is beyond the file ("cut off"). The pages themselves are not
// read: checkDataPage() says whether each is what the map claims.
Result<std::vector<quint32>> tableDataPages(const Header &header, quint32 firstPage, QByteArrayView definition,
                                            const QString &name, const PageReader &read);

// Whether page (its bytes, page `number` of the file) is a data page of the
// table whose definition starts at firstPage. Fails, naming both, when it is
// of another type (a zeroed page is type 0) or belongs to another table.
Status checkDataPage(const Header &header, QByteArrayView page, quint32 number, quint32 firstPage,
                     const QString &name);

// Whether page is a page of long values ("LVAL"); what names the value in
// the message ("the value of column 'Notes' in row 3").
Status checkLongValuePage(const Header &header, QByteArrayView page, quint32 number, const QString &what);

// Everything above for one table, every page read: its definition's chain,
// its map, and every page the map lists. For a writer, which must not change
// a table whose pages read damaged.
Status checkTablePages(const Header &header, quint32 firstPage, const QString &name, const PageReader &read);

} // namespace orv::mdb
