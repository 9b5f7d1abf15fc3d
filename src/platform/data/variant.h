#pragma once
// The tagged value of the platform: node tags, property values and record
// values are Variants. Type codes are those of the platform's VARIANT, so a
// string reports 8 and a Boolean 11; Booleans hold True = -1 and False = 0.
//
// Text conversion follows the platform's default rules: Null and Empty give
// empty text, Booleans "True"/"False", numbers and dates in the user's locale.

#include "orvale_export.h"

#include "error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <variant>

namespace orv {

class DaoObject;

class ORVALE_EXPORT Variant {
public:
    enum Type : int {
        Empty = 0,
        Null = 1,
        Integer = 2,   // 16-bit
        Long = 3,      // 32-bit
        Single = 4,
        Double = 5,
        Currency = 6,  // fixed point, 4 decimals
        Date = 7,
        String = 8,
        Object = 9,
        Boolean = 11,
        Byte = 17,
        LongLong = 20,
        Binary = 8209, // array of bytes
    };

    Variant() = default;
    Variant(const QString &s) : m_type(String), m_v(s) {}
    Variant(const char *s) : m_type(String), m_v(QString::fromUtf8(s)) {}
    Variant(bool b) : m_type(Boolean), m_v(qint64(b ? -1 : 0)) {}
    Variant(int i) : m_type(Long), m_v(qint64(i)) {}
    Variant(double d) : m_type(Double), m_v(d) {}
    Variant(std::shared_ptr<DaoObject> o) : m_type(Object), m_v(std::move(o)) {}

    static Variant null();
    static Variant integer(qint16 v);
    static Variant longInt(qint32 v);
    static Variant longLong(qint64 v);
    static Variant byte(quint8 v);
    static Variant single(float v);
    // Currency from its scaled value: 1.5 is 15000.
    static Variant currencyScaled(qint64 tenThousandths);
    // A date is a wall-clock value without a time zone: only dt's date and time count.
    static Variant date(const QDateTime &dt);
    // A date held as the platform's day count: days since 30 Dec 1899, time as the fraction.
    // A count outside 1 Jan 100 .. 31 Dec 9999 (or NaN) stays a Double: no date holds it.
    static Variant oleDate(double days);
    static Variant binary(const QByteArray &bytes);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Empty; }
    bool isNull() const { return m_type == Null; }
    bool isNumeric() const;

    // Text as the platform's default conversion gives it; Null and Empty give "".
    QString toText() const;
    // Strict conversion: fails with "Invalid use of Null" on Null and on objects.
    Result<QString> toStringStrict() const;
    Result<bool> toBool() const;
    Result<qint64> toInt64() const;
    Result<double> toDouble() const;

    qint64 currencyScaledValue() const;            // Currency only
    QDateTime dateValue() const;                   // Date only
    double oleDateValue() const;                   // Date only
    QByteArray binaryValue() const;                // Binary only
    std::shared_ptr<DaoObject> objectValue() const; // Object only; null otherwise

    // The comparison `value <> text` of the platform: a string comparison of the
    // value's text; no answer (Null) when the value is Null.
    std::optional<bool> differsFromText(const QString &text) const;

    // Same type and same value.
    bool operator==(const Variant &other) const;
    bool operator!=(const Variant &other) const { return !(*this == other); }

private:
    Type m_type = Empty;
    std::variant<std::monostate, qint64, double, QString, QDateTime, QByteArray,
                 std::shared_ptr<DaoObject>>
        m_v;
};

// "Left$(s, n)" on a Variant holding a string; other values pass unchanged.
ORVALE_EXPORT Variant leftChars(const Variant &v, int n);

} // namespace orv
