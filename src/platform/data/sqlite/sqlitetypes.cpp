#include "sqlitetypes.h"

#include "engine.h"

#include <QRegularExpression>

namespace orv::sqlite {

namespace {

// The type name without its size arguments, upper case, single spaces: "UNSIGNED BIG INT".
QString baseName(const QString &declared)
{
    QString name = declared;
    const qsizetype paren = name.indexOf(u'(');
    // Whatever follows the parenthesis goes too: "int(10) unsigned" becomes "INT".
    if (paren >= 0)
        name.truncate(paren);
    return name.simplified().toUpper();
}

} // namespace

int daoTypeOfDeclared(const QString &declaredType)
{
    using namespace DaoType;
    const QString name = baseName(declaredType);
    static const struct { const char *name; int type; } known[] = {
        {"INT", Long}, {"INTEGER", Long}, {"MEDIUMINT", Long}, {"INT4", Long},
        {"TINYINT", Byte}, {"SMALLINT", Integer}, {"INT2", Integer},
        {"BIGINT", BigInt}, {"INT8", BigInt}, {"UNSIGNED BIG INT", BigInt},
        {"BOOLEAN", Boolean}, {"BOOL", Boolean}, {"BIT", Boolean},
        {"REAL", Double}, {"DOUBLE", Double}, {"DOUBLE PRECISION", Double}, {"FLOAT", Double},
        {"NUMERIC", Decimal}, {"DECIMAL", Decimal},
        {"MONEY", Currency}, {"SMALLMONEY", Currency}, {"CURRENCY", Currency},
        {"DATE", Date}, {"DATETIME", Date}, {"TIMESTAMP", Date}, {"TIME", Time},
        {"TEXT", Text}, {"VARCHAR", Text}, {"CHAR", Text}, {"CHARACTER", Text}, {"NCHAR", Text},
        {"NVARCHAR", Text}, {"VARYING CHARACTER", Text}, {"NATIVE CHARACTER", Text}, {"STRING", Text},
        {"CLOB", Memo}, {"MEMO", Memo}, {"LONGTEXT", Memo}, {"MEDIUMTEXT", Memo},
        {"BLOB", LongBinary}, {"LONGBLOB", LongBinary},
        {"BINARY", Binary}, {"VARBINARY", VarBinary},
        {"GUID", Guid}, {"UUID", Guid},
        {"BINARY BLOB", Binary}, {"VARBINARY BLOB", VarBinary}, {"GUID BLOB", Guid},
    };
    for (const auto &k : known) {
        if (name == QLatin1String(k.name))
            return k.type;
    }
    // SQLite's affinity rules, in their order.
    if (name.contains(u"INT"))
        return Long;
    if (name.contains(u"CHAR") || name.contains(u"TEXT"))
        return Text;
    if (name.contains(u"CLOB"))
        return Memo;
    if (name.isEmpty() || name.contains(u"BLOB"))
        return LongBinary;
    if (name.contains(u"REAL") || name.contains(u"FLOA") || name.contains(u"DOUB"))
        return Double;
    return Decimal;
}

int daoSizeOfDeclared(const QString &declaredType)
{
    using namespace DaoType;
    switch (daoTypeOfDeclared(declaredType)) {
    case Boolean: case Byte:
        return 1;
    case Integer:
        return 2;
    case Long: case Single:
        return 4;
    case BigInt: case Double: case Currency: case Date: case Time:
        return 8;
    case Guid:
        return 16;
    case Decimal:
        return 16;
    case Text: case Binary: case VarBinary: {
        // Takes the first number after a parenthesis: "VARCHAR(20)" gives 20, while plain "TEXT"
        // gives 0, meaning no declared length.
        static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)"));
        const auto m = size.match(declaredType);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    default:
        return 0;
    }
}

namespace {

// The names of the types the engine shows, as the data-access objects name them.
QString typeName(int daoType)
{
    using namespace DaoType;
    switch (daoType) {
    case Boolean: return QStringLiteral("Boolean");
    case Byte: return QStringLiteral("Byte");
    case Integer: return QStringLiteral("Integer");
    case Long: return QStringLiteral("Long");
    case Currency: return QStringLiteral("Currency");
    case Double: return QStringLiteral("Double");
    case Date: return QStringLiteral("Date/Time");
    case Binary: return QStringLiteral("Binary");
    case Text: return QStringLiteral("Text");
    case LongBinary: return QStringLiteral("Long Binary");
    case Memo: return QStringLiteral("Memo");
    case Guid: return QStringLiteral("GUID");
    case BigInt: return QStringLiteral("Big Integer");
    case VarBinary: return QStringLiteral("VarBinary");
    case Decimal: return QStringLiteral("Decimal");
    case Time: return QStringLiteral("Time");
    default: return QStringLiteral("Type %1").arg(daoType);
    }
}

} // namespace

std::vector<PropertyChoice> typeChoices(bool strict)
{
    std::vector<PropertyChoice> out;
    for (int code = 1; code <= DaoType::TimeStamp; ++code) {
        if (const auto declared = declaredTypeOfDao(code, strict))
            out.push_back({Variant::longInt(code), QStringLiteral("%1 %2 (%3)").arg(code).arg(typeName(code), *declared)});
    }
    return out;
}

std::optional<QString> declaredTypeOfDao(int daoType, bool strict)
{
    using namespace DaoType;
    // Names whose SQLite affinity fits the type: CLOB rather than MEMO, which
    // SQLite would give numeric affinity, and the binary kinds and GUIDs with
    // BLOB in their names, so that their values stay as stored (BINARY alone
    // would turn the text '0012' into the number 12).
    static const struct { int type; const char *name; bool inStrict; } names[] = {
        {Boolean, "BOOLEAN", false}, {Byte, "TINYINT", false}, {Integer, "SMALLINT", false},
        {Long, "INTEGER", true}, {Currency, "MONEY", false}, {Double, "REAL", true},
        {Date, "DATETIME", false}, {Binary, "BINARY BLOB", false}, {Text, "TEXT", true},
        {LongBinary, "BLOB", true}, {Memo, "CLOB", false}, {Guid, "GUID BLOB", false},
        {BigInt, "BIGINT", false}, {VarBinary, "VARBINARY BLOB", false}, {Decimal, "NUMERIC", false},
        {Time, "TIME", false},
    };
    if (strict && daoType == Decimal)
        return QStringLiteral("ANY");
    for (const auto &n : names) {
        if (n.type == daoType && (n.inStrict || !strict))
            return QString::fromLatin1(n.name);
    }
    return std::nullopt;
}

} // namespace orv::sqlite
