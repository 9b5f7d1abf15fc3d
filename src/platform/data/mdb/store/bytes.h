/*
 * Reads and writes unsigned integers of 8 to 64 bits at a byte offset of a page buffer. The wider
 * little-endian forms are put together from the narrower ones, low part first, and the big-endian
 * ones shift their bytes into place, so the results do not depend on the machine's own byte order
 * or alignment rules.
 */
#pragma once
// Little- and big-endian fields of pages held in a QByteArray. Callers check
// the bounds first (pages are whole, offsets come from checked layouts).

#include <QByteArray>

namespace orv::mdb::store {

// The cast matters where char is signed: a byte of 0x80 or more would otherwise spread its sign
// into the wider values built on this one.
inline quint8 u8(const QByteArray &b, qsizetype at) { return quint8(b[at]); }
inline quint16 u16(const QByteArray &b, qsizetype at) { return quint16(u8(b, at) | (u8(b, at + 1) << 8)); }
inline quint32 u24(const QByteArray &b, qsizetype at) { return quint32(u16(b, at)) | (quint32(u8(b, at + 2)) << 16); }
inline quint32 u32(const QByteArray &b, qsizetype at) { return quint32(u16(b, at)) | (quint32(u16(b, at + 2)) << 16); }
inline quint64 u64(const QByteArray &b, qsizetype at) { return quint64(u32(b, at)) | (quint64(u32(b, at + 4)) << 32); }

inline void put8(QByteArray &b, qsizetype at, quint8 v) { b[at] = char(v); }
inline void put16(QByteArray &b, qsizetype at, quint16 v) { put8(b, at, quint8(v)); put8(b, at + 1, quint8(v >> 8)); }
// Bits 24 to 31 of v are dropped.
inline void put24(QByteArray &b, qsizetype at, quint32 v) { put16(b, at, quint16(v)); put8(b, at + 2, quint8(v >> 16)); }
inline void put32(QByteArray &b, qsizetype at, quint32 v) { put16(b, at, quint16(v)); put16(b, at + 2, quint16(v >> 16)); }
inline void put64(QByteArray &b, qsizetype at, quint64 v) { put32(b, at, quint32(v)); put32(b, at + 4, quint32(v >> 32)); }

inline quint32 be24(const QByteArray &b, qsizetype at)
{
    return (quint32(u8(b, at)) << 16) | (quint32(u8(b, at + 1)) << 8) | u8(b, at + 2);
}
inline quint32 be32(const QByteArray &b, qsizetype at) { return (quint32(u8(b, at)) << 24) | be24(b, at + 1); }
inline void putBe24(QByteArray &b, qsizetype at, quint32 v)
{
    put8(b, at, quint8(v >> 16)); put8(b, at + 1, quint8(v >> 8)); put8(b, at + 2, quint8(v));
}
inline void putBe32(QByteArray &b, qsizetype at, quint32 v) { put8(b, at, quint8(v >> 24)); putBe24(b, at + 1, v); }

// 0x01020304 gives the bytes 04 03 02 01.
inline QByteArray le32(quint32 v) { QByteArray b(4, '\0'); put32(b, 0, v); return b; }

} // namespace orv::mdb::store
