#pragma once
// Errors of the data-access layer and the tree view: a number and a description,
// as every failure the handlers see carries them. Failures are values (Result),
// never exceptions, so none crosses a library boundary into a host.

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace orv {

struct Error {
    int number = 0;
    QString description;
};

// Error numbers the system tests or produces. Only FileNotFound is tested by the
// handlers; the others keep messages apart for users and for tests.
namespace ErrorNumber {
constexpr int InvalidUseOfNull = 94;
constexpr int TypeMismatch = 13;
constexpr int InvalidProcedureCall = 5;
constexpr int ObjectRequired = 424;
constexpr int FileNotFound = 3024;
constexpr int NotADatabase = 3343;        // unrecognised database format
constexpr int ItemNotFound = 3265;        // no object of that name in the collection
constexpr int ReadOnlyProperty = 3032;    // cannot perform this operation (read-only)
constexpr int NoCurrentRecord = 3021;
constexpr int ObjectExists = 3012;        // an object of that name already exists
constexpr int ReadOnlyDatabase = 3027;    // database or object is read-only
constexpr int DatabaseLocked = 3008;      // locked by another user or connection
constexpr int EngineError = 3146;         // other engine failure, description from the engine
constexpr int SyntaxError = 3075;         // bad expression in filter, sort or query
constexpr int NotSupported = 3251;        // operation not supported for this type of object
constexpr int Cancelled = 3059;           // stopped by the user (interrupt.h)
constexpr int NoPermission = 3033;        // the account may not read or change the object
constexpr int ConnectionFailed = 3151;    // the database server cannot be reached or refused the login
// A change of design refused because rows would not fit it; the message says how many.
constexpr int NullInRequired = 3314;      // a field made required holds Null
constexpr int DuplicateValues = 3022;     // a unique index or key would hold the same values twice
constexpr int RuleBroken = 3317;          // rows break a validation rule
constexpr int ConversionLoss = 3421;      // values the field's new type cannot keep
constexpr int RelatedRecordRequired = 3201; // rows would not match their foreign key
constexpr int DuplicateKey = 35602;       // tree view: key is not unique
constexpr int NodeRemoved = 35605;        // tree view: the node no longer exists
constexpr int InvalidKey = 35601;         // tree view: element not found
} // namespace ErrorNumber

inline Error makeError(int number, QString description)
{
    return Error{number, std::move(description)};
}

// The value of an operation, or the error that stopped it.
template<class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_v(std::move(value)) {}
    Result(Error error) : m_v(std::move(error)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return std::get<0>(m_v); }
    T &value() & { return std::get<0>(m_v); }
    T &&value() && { return std::get<0>(std::move(m_v)); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }
    const Error &error() const { return std::get<1>(m_v); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, Error> m_v;
};

template<>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error &error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};

using Status = Result<void>;

} // namespace orv
