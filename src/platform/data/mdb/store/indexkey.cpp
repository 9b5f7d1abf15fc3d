#include "indexkey.h"

#include <QCoreApplication>

namespace orv::mdb::store {

namespace {

constexpr char kAscValue = char(0x7f);
constexpr char kAscNull = char(0x00);
constexpr char kDescValue = char(0x80);
constexpr char kDescNull = char(0xff);
constexpr quint8 kEndText = 0x01;
constexpr quint8 kEndExtra = 0x00;
constexpr int kMaxTextKeyChars = 255;

// Weights of the printable ASCII characters (0x20 to 0x7e), upper and lower
// case alike: one byte in General (legacy), two in General; 0 marks the two
// characters that sort as if absent (apostrophe and hyphen), 0x80 and 0x82
// their codes among the trailing ones.
struct Weight {
    quint16 legacy; // one byte, or two (high byte first) where it is above 0xff
    quint16 general;
};

constexpr Weight kAscii[95] = {
    {0x07, 0x0702},   {0x09, 0x071c},   {0x0a, 0x071d},   {0x0c, 0x071f},   // space ! " #
    {0x0e, 0x0721},   {0x10, 0x0723},   {0x12, 0x0725},   {0x00, 0x0000},   // $ % & '
    {0x14, 0x0727},   {0x16, 0x072a},   {0x18, 0x072d},   {0x2c, 0x0803},   // ( ) * +
    {0x1a, 0x072f},   {0x00, 0x0000},   {0x1c, 0x0733},   {0x1e, 0x0735},   // , - . /
    {0x36, 0x0d17},   {0x38, 0x0d19},   {0x3a, 0x0d1a},   {0x3c, 0x0d1b},   // 0 1 2 3
    {0x3e, 0x0d1c},   {0x40, 0x0d1d},   {0x42, 0x0d1e},   {0x44, 0x0d1f},   // 4 5 6 7
    {0x46, 0x0d20},   {0x48, 0x0d21},   {0x20, 0x0737},   {0x22, 0x073a},   // 8 9 : ;
    {0x2e, 0x080e},   {0x30, 0x0812},   {0x32, 0x0814},   {0x24, 0x073c},   // < = > ?
    {0x26, 0x073e},   {0x4a, 0x0e02},   {0x4c, 0x0e09},   {0x4d, 0x0e0a},   // @ A B C
    {0x4f, 0x0e1a},   {0x51, 0x0e21},   {0x53, 0x0e23},   {0x55, 0x0e25},   // D E F G
    {0x57, 0x0e2c},   {0x59, 0x0e32},   {0x5b, 0x0e35},   {0x5c, 0x0e36},   // H I J K
    {0x5e, 0x0e48},   {0x60, 0x0e51},   {0x62, 0x0e70},   {0x64, 0x0e7c},   // L M N O
    {0x66, 0x0e7e},   {0x68, 0x0e89},   {0x69, 0x0e8a},   {0x6b, 0x0e91},   // P Q R S
    {0x6d, 0x0e99},   {0x6f, 0x0e9f},   {0x71, 0x0ea2},   {0x73, 0x0ea4},   // T U V W
    {0x75, 0x0ea6},   {0x76, 0x0ea7},   {0x78, 0x0ea9},   {0x27, 0x073f},   // X Y Z [
    {0x29, 0x0741},   {0x2a, 0x0742},   {0x2b02, 0x0743}, {0x2b03, 0x0744}, // \ ] ^ _
    {0x2b07, 0x0748},                                                       // `
};

Weight weightOf(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    if (c >= u'{' && c <= u'~') {
        static constexpr Weight kBraces[4] = {{0x2b09, 0x074a}, {0x2b0b, 0x074c}, {0x2b0d, 0x074e}, {0x2b0f, 0x0750}};
        return kBraces[c - u'{'];
    }
    return kAscii[c - 0x20];
}

// Latin-1 letters in General (legacy): the weight of the base letter and a
// second weight for the accent. Only the accents whose codes Access's own keys
// in the test files show are here (acute 0x0e, diaeresis 0x13, ring 0x1a);
// letters with other accents, and every accented letter in the General order
// of Access 2010 (whose keys the test files hold none of), are refused.
struct Latin {
    char16_t letter; // upper case
    quint8 base;
    quint8 accent;
};

constexpr Latin kLatin[] = {
    {0xc1, 0x4a, 0x0e}, {0xc4, 0x4a, 0x13}, {0xc5, 0x4a, 0x1a}, {0xc9, 0x51, 0x0e}, {0xcb, 0x51, 0x13},
    {0xcd, 0x59, 0x0e}, {0xcf, 0x59, 0x13}, {0xd3, 0x64, 0x0e}, {0xd6, 0x64, 0x13}, {0xda, 0x6f, 0x0e},
    {0xdc, 0x6f, 0x13}, {0xdd, 0x76, 0x0e},
};

// The codes of one character: its inline weight bytes, a second weight for
// an accent (0: none), or, for an apostrophe or hyphen, its code among the
// trailing ones. False when the character is outside the checked tables.
struct Codes {
    QByteArray weights;
    quint8 accent = 0;
    quint8 unprintable = 0;
};

bool codesOf(Collation collation, char16_t c, Codes &out)
{
    const bool general = collation == Collation::General;
    auto put = [&](quint16 w, bool twoBytes) {
        if (twoBytes || w > 0xff)
            out.weights.append(char(w >> 8));
        out.weights.append(char(w & 0xff));
    };
    if (c == u'\'' || c == u'-') {
        out.unprintable = c == u'\'' ? 0x80 : 0x82;
        return true;
    }
    if (c >= 0x20 && c <= 0x7e) {
        const Weight w = weightOf(c);
        put(general ? w.general : w.legacy, general);
        return true;
    }
    if (!general && c >= 0xc0 && c <= 0xff) {
        if (c == 0xff) { // y with a diaeresis, which has no capital in Latin-1
            put(0x76, false);
            out.accent = 0x13;
            return true;
        }
        const char16_t upper = c >= 0xe0 && c != 0xf7 ? char16_t(c - 0x20) : c;
        for (const Latin &l : kLatin) {
            if (l.letter == upper) {
                put(l.base, false);
                out.accent = l.accent;
                return true;
            }
        }
    }
    return false;
}

void invert(QByteArray &b, qsizetype from)
{
    for (qsizetype i = from; i < b.size(); ++i)
        b[i] = char(~quint8(b[i]));
}

QByteArray reversed(const QByteArray &b)
{
    QByteArray r(b.size(), '\0');
    for (qsizetype i = 0; i < b.size(); ++i)
        r[i] = b[b.size() - 1 - i];
    return r;
}

void appendBinary(QByteArray &out, const QByteArray &value, bool ascending)
{
    qsizetype pos = 0;
    qsizetype left = value.size();
    while (left > 8) {
        QByteArray seg = value.mid(pos, 8);
        if (!ascending)
            invert(seg, 0);
        out.append(seg);
        out.append(char(9)); // never inverted
        pos += 8;
        left -= 8;
    }
    if (left > 0) {
        QByteArray seg = value.mid(pos, left);
        seg.append(QByteArray(8 - left, '\0'));
        seg.append(char(left));
        if (!ascending)
            invert(seg, 0);
        out.append(seg);
    }
}

Error unsupported(const ColumnLayout &c, const QString &why)
{
    return makeError(ErrorNumber::NotSupported,
                     QCoreApplication::translate("orv::AccessStore", "The index key of column '%1' cannot be made: %2.").arg(c.name, why));
}

} // namespace

std::optional<Collation> collationOf(const ColumnLayout &column)
{
    if (column.sortOrder != 1033)
        return std::nullopt;
    if (column.sortVersion == 0)
        return Collation::GeneralLegacy;
    if (column.sortVersion == 1)
        return Collation::General;
    return std::nullopt;
}

Result<QByteArray> encodeTextKey(Collation collation, const QString &input, bool ascending)
{
    QString text = input.left(kMaxTextKeyChars);
    while (text.endsWith(u' '))
        text.chop(1);
    QByteArray out;
    QByteArray accents;     // a byte per weighted character up to the last accent
    QByteArray unprintable; // position and code of each apostrophe and hyphen
    int weighted = 0;
    for (QChar qc : text) {
        Codes codes;
        if (!codesOf(collation, qc.unicode(), codes))
            return makeError(ErrorNumber::NotSupported,
                             QCoreApplication::translate("orv::AccessStore", "The text '%1' holds the character '%2' (U+%3), whose place in Access's "
                                            "sort order this program does not know; it is not written.")
                                 .arg(input, QString(qc),
                                      QStringLiteral("%1").arg(int(qc.unicode()), 4, 16, QChar(u'0')).toUpper()));
        if (codes.unprintable) {
            const quint16 at = quint16((7 + 4 * weighted) | 0x8000);
            unprintable.append(char(at >> 8));
            unprintable.append(char(at & 0xff));
            unprintable.append(char(0x06));
            unprintable.append(char(codes.unprintable));
            continue;
        }
        if (codes.accent) {
            // Characters before it without an accent hold the place with 2.
            accents.append(QByteArray(weighted - int(accents.size()), char(0x02)));
            accents.append(char(codes.accent));
        }
        out.append(codes.weights);
        ++weighted;
    }
    if (!accents.isEmpty() && !unprintable.isEmpty())
        return makeError(ErrorNumber::NotSupported,
                         QCoreApplication::translate("orv::AccessStore", "The text '%1' mixes accented letters with apostrophes or hyphens, whose "
                                        "combined index key this program does not make; it is not written.")
                             .arg(input));
    out.append(char(kEndText));
    out.append(accents);
    if (!unprintable.isEmpty()) {
        out.append(char(kEndText));
        out.append(char(kEndText));
        out.append(char(kEndText));
        out.append(unprintable);
    }
    if (!ascending) {
        out.append(char(kEndExtra));
        invert(out, 0);
    }
    out.append(char(kEndExtra));
    return out;
}

Result<QByteArray> encodeKeyColumn(const ColumnLayout &c, bool ascending, const std::optional<QByteArray> &cell)
{
    QByteArray out;
    if (c.type == JetType::Boolean) {
        const bool yes = cell && !cell->isEmpty() && (*cell)[0] != '\0';
        out.append(ascending ? kAscValue : kDescValue);
        out.append(yes == ascending ? char(0x00) : char(0xff));
        return out;
    }
    if (!cell) {
        out.append(ascending ? kAscNull : kDescNull);
        return out;
    }
    out.append(ascending ? kAscValue : kDescValue);
    const QByteArray &b = *cell;
    // A damaged row or definition may hold a number of the wrong length.
    const int size = fixedSizeOf(c.type);
    if (size > 0 && b.size() != size && c.type != JetType::Numeric)
        return damaged(QCoreApplication::translate("orv::AccessStore", "A value of column '%1' is %2 bytes long, where its type takes %3.")
                           .arg(c.name).arg(b.size()).arg(size));
    switch (c.type) {
    case JetType::Byte: {
        QByteArray v = b.left(1);
        if (!ascending)
            invert(v, 0);
        out.append(v);
        return out;
    }
    case JetType::Integer: case JetType::Long: case JetType::Money: case JetType::BigInt: case JetType::Complex: {
        QByteArray v = reversed(b);
        v[0] = char(quint8(v[0]) ^ 0x80);
        if (!ascending)
            invert(v, 0);
        out.append(v);
        return out;
    }
    case JetType::Float: case JetType::Double: case JetType::DateTime: {
        QByteArray v = reversed(b);
        const bool negative = quint8(v[0]) & 0x80;
        if (!negative)
            v[0] = char(quint8(v[0]) ^ 0x80);
        if (negative == ascending)
            invert(v, 0);
        out.append(v);
        return out;
    }
    case JetType::Guid: {
        if (b.size() != 16)
            return unsupported(c, QCoreApplication::translate("orv::AccessStore", "its value is not 16 bytes"));
        QByteArray v = reversed(b.left(4)) + reversed(b.mid(4, 2)) + reversed(b.mid(6, 2)) + b.mid(8);
        appendBinary(out, v, ascending);
        return out;
    }
    case JetType::Binary:
        appendBinary(out, b, ascending);
        return out;
    case JetType::Text: {
        // The test files hold no descending text index to check the inverted
        // form against.
        if (!ascending)
            return unsupported(c, QCoreApplication::translate("orv::AccessStore", "keys of a descending text index are not made by this program"));
        auto collation = collationOf(c);
        if (!collation)
            return unsupported(c, QCoreApplication::translate("orv::AccessStore", "its sort order %1 (version %2) is not known to this program")
                                      .arg(c.sortOrder).arg(c.sortVersion));
        auto text = encodeTextKey(*collation, textOf(b), ascending);
        if (!text)
            return text.error();
        out.append(*text);
        return out;
    }
    default:
        return unsupported(c, QCoreApplication::translate("orv::AccessStore", "keys of its type (%1) are not made by this program").arg(c.type));
    }
}

Result<QByteArray> encodeKey(const TableLayout &table, const RealIndexLayout &index, const Row &row)
{
    QByteArray key;
    for (const IndexKeyColumn &k : index.keys) {
        int at = -1;
        for (size_t i = 0; i < table.columns.size(); ++i)
            if (table.columns[i].number == k.column)
                at = int(i);
        if (at < 0)
            return damaged(QCoreApplication::translate("orv::AccessStore", "An index refers to column number %1, which the table does not have.")
                               .arg(k.column));
        auto part = encodeKeyColumn(table.columns[size_t(at)], k.ascending, row.cells[size_t(at)]);
        if (!part)
            return part.error();
        key.append(*part);
    }
    return key;
}

} // namespace orv::mdb::store
