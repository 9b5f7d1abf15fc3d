/*
 * Packs the rows of one query into bytes and unpacks them again, so encodeQuery and decodeQuery
 * must agree on the order and width of the fields. Encoding appends to one growing array; decoding
 * moves a bounds-checked cursor forward and keeps a row only once its last field has been reached.
 * Values too large for their field are cut, so they do not survive the round trip.
 */
#include "querycodec.h"

namespace orv::fuzz {

namespace {

// These bits are stored in the seeds, so renumbering them would change how existing files decode.
enum Presence : quint8 { HasExpression = 1, HasFlag = 2, HasName1 = 4, HasName2 = 8 };

void putU16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void putText(QByteArray &out, const Variant &v)
{
    // The cut keeps the size within the 16-bit length. It counts bytes, so it can split a
    // multi-byte character at the end.
    const QByteArray utf8 = v.toText().toUtf8().left(0xffff);
    putU16(out, quint16(utf8.size()));
    out.append(utf8);
}

class Reader {
public:
    explicit Reader(QByteArrayView b) : m_b(b) {}
    bool atEnd() const { return m_pos >= m_b.size(); }
    bool u8(quint8 *v)
    {
        if (m_pos + 1 > m_b.size())
            return false;
        *v = quint8(m_b[m_pos++]);
        return true;
    }
    bool u16(quint16 *v)
    {
        quint8 lo = 0, hi = 0;
        if (!u8(&lo) || !u8(&hi))
            return false;
        *v = quint16(lo | (hi << 8));
        return true;
    }
    // Up to len bytes: fewer when the input ends first.
    QByteArrayView take(qsizetype len)
    {
        const qsizetype n = std::min(len, m_b.size() - m_pos);
        const QByteArrayView v = m_b.sliced(m_pos, n);
        m_pos += n;
        return v;
    }

private:
    QByteArrayView m_b;
    qsizetype m_pos = 0;
};

} // namespace

QByteArray encodeQuery(const EncodedQuery &query)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((query.objectFlags >> (8 * i)) & 0xff));
    for (const mdb::QueryRow &r : query.rows) {
        quint8 presence = 0;
        presence |= r.expression.isNull() ? 0 : HasExpression;
        presence |= r.flag.isNull() ? 0 : HasFlag;
        presence |= r.name1.isNull() ? 0 : HasName1;
        presence |= r.name2.isNull() ? 0 : HasName2;
        out.append(char(quint8(r.attribute)));
        out.append(char(presence));
        // Flag comes before Expression although its bit is higher, and the decoder reads in the
        // same order. A flag of -1 is stored as FF FF and comes back as -1.
        if (presence & HasFlag)
            putU16(out, quint16(qint16(r.flagValue())));
        if (presence & HasExpression)
            putText(out, r.expression);
        if (presence & HasName1)
            putText(out, r.name1);
        if (presence & HasName2)
            putText(out, r.name2);
        const QByteArray order = r.order.left(0xff);
        out.append(char(quint8(order.size())));
        out.append(order);
    }
    return out;
}

EncodedQuery decodeQuery(QByteArrayView bytes)
{
    EncodedQuery q;
    Reader in(bytes);
    for (int i = 0; i < 4; ++i) {
        quint8 b = 0;
        if (!in.u8(&b))
            return q;
        q.objectFlags |= quint32(b) << (8 * i);
    }
    // A text length past the end takes all that remains, so whatever must follow is missing and
    // the row is dropped; only an overlong Order is shortened and kept.
    auto text = [&](Variant *target) {
        quint16 len = 0;
        if (!in.u16(&len))
            return false;
        *target = Variant(QString::fromUtf8(in.take(len)));
        return true;
    };
    while (!in.atEnd()) {
        mdb::QueryRow r;
        // Null is the starting value, so an absent field stays distinct from one present with
        // length 0.
        r.expression = r.flag = r.name1 = r.name2 = Variant::null();
        quint8 attribute = 0, presence = 0, orderLen = 0;
        if (!in.u8(&attribute) || !in.u8(&presence))
            break;
        r.attribute = attribute;
        if (presence & HasFlag) {
            quint16 flag = 0;
            if (!in.u16(&flag))
                break;
            r.flag = Variant::integer(qint16(flag));
        }
        if ((presence & HasExpression) && !text(&r.expression))
            break;
        if ((presence & HasName1) && !text(&r.name1))
            break;
        if ((presence & HasName2) && !text(&r.name2))
            break;
        if (!in.u8(&orderLen))
            break;
        // Copied, because the view points into the caller's buffer.
        r.order = in.take(orderLen).toByteArray();
        q.rows.push_back(std::move(r));
    }
    return q;
}

} // namespace orv::fuzz
