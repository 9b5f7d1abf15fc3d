#pragma once
/// @file variant.h
/// The tagged value: property values and record values are Variants.

#include "orvale_export.h"

#include "error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <variant>

namespace orv {

class DaoObject;

/// A value with its type, as the classic automation VARIANT has it: type
/// codes are the VARIANT's (a string reports 8, a Boolean 11) and Booleans
/// hold True = -1 and False = 0. Text conversion follows the classic default
/// rules: Null and Empty give empty text, Booleans "True"/"False", numbers
/// and dates in the user's locale.
///
/// A Variant is a value type whose layout is part of the ABI (it is copied
/// by value in and out of the library).
class ORVALE_EXPORT Variant {
public:
    /// Type codes.
    enum Type : int {
        Empty = 0,     ///< no value at all
        Null = 1,      ///< the database's Null
        Integer = 2,   ///< 16-bit integer
        Long = 3,      ///< 32-bit integer
        Single = 4,    ///< 32-bit real
        Double = 5,    ///< 64-bit real
        Currency = 6,  ///< fixed point, 4 decimals
        Date = 7,      ///< date and time, without a time zone
        String = 8,    ///< text
        Object = 9,    ///< a data-access object (objectValue())
        Boolean = 11,  ///< True (-1) or False (0)
        Byte = 17,     ///< 8-bit unsigned integer
        LongLong = 20, ///< 64-bit integer
        Binary = 8209, ///< an array of bytes
    };

    /// Empty.
    Variant() = default;
    /// A String.
    Variant(const QString &s) : m_type(String), m_v(s) {}
    /// A String, from UTF-8.
    Variant(const char *s) : m_type(String), m_v(QString::fromUtf8(s)) {}
    /// A Boolean.
    Variant(bool b) : m_type(Boolean), m_v(qint64(b ? -1 : 0)) {}
    /// A Long.
    Variant(int i) : m_type(Long), m_v(qint64(i)) {}
    /// A Double.
    Variant(double d) : m_type(Double), m_v(d) {}
    /// An Object (shared).
    Variant(std::shared_ptr<DaoObject> o) : m_type(Object), m_v(std::move(o)) {}

    /// Null.
    static Variant null();
    /// An Integer.
    static Variant integer(qint16 v);
    /// A Long.
    static Variant longInt(qint32 v);
    /// A LongLong.
    static Variant longLong(qint64 v);
    /// A Byte.
    static Variant byte(quint8 v);
    /// A Single.
    static Variant single(float v);
    /// Currency from its scaled value: 1.5 is 15000.
    static Variant currencyScaled(qint64 tenThousandths);
    /// A Date: a wall-clock value without a time zone, so only dt's date and
    /// time count.
    static Variant date(const QDateTime &dt);
    /// A Date from the classic day count: days since 30 Dec 1899, the time
    /// as the fraction. A count outside 1 Jan 100 .. 31 Dec 9999 (or NaN)
    /// stays a Double: no date holds it.
    static Variant oleDate(double days);
    /// A Binary.
    static Variant binary(const QByteArray &bytes);

    /// The type code.
    Type type() const { return m_type; }
    /// Whether it is Empty.
    bool isEmpty() const { return m_type == Empty; }
    /// Whether it is Null.
    bool isNull() const { return m_type == Null; }
    /// Whether it holds a number (integers, reals, Currency, Boolean, Byte).
    bool isNumeric() const;

    /// The text the default conversion gives; Null and Empty give "".
    QString toText() const;
    /// The text, failing with 94 ("Invalid use of Null") on Null and with 13
    /// on objects.
    Result<QString> toStringStrict() const;
    /// As a Boolean: a number is True unless it is 0, and so is a text that
    /// reads as one; the texts "True" and "False" (any case) convert; anything
    /// else fails with 13, Null with 94.
    Result<bool> toBool() const;
    /// As a whole number, rounded to the nearest (halves away from zero);
    /// Empty is 0; a text converts when it reads as a number; anything else
    /// fails with 13, Null with 94.
    Result<qint64> toInt64() const;
    /// As a real (a Date as its day count); Empty is 0; a text converts when
    /// it reads as a number; anything else fails with 13, Null with 94.
    Result<double> toDouble() const;

    /// The scaled value of a Currency (1.5 is 15000); 0 for other types.
    qint64 currencyScaledValue() const;
    /// The date and time of a Date; invalid for other types.
    QDateTime dateValue() const;
    /// The classic day count of a Date; 0 for other types.
    double oleDateValue() const;
    /// The bytes of a Binary; empty for other types.
    QByteArray binaryValue() const;
    /// The object of an Object; null for other types.
    std::shared_ptr<DaoObject> objectValue() const;

    /// Same type and same value.
    bool operator==(const Variant &other) const;
    /// Not the same type, or not the same value.
    bool operator!=(const Variant &other) const { return !(*this == other); }

private:
    Type m_type = Empty;
    std::variant<std::monostate, qint64, double, QString, QDateTime, QByteArray,
                 std::shared_ptr<DaoObject>>
        m_v;
};

} // namespace orv
