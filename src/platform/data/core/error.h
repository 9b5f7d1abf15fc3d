#pragma once
/// @file error.h
/// Errors: a number and a description, as every failure carries them.
/// Failures are values (Result, Status), never exceptions, so none crosses
/// the library's boundary into a host.

#include <QMetaType>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace orv {

/// A failure: its number and its description, which the control shows the
/// user unchanged. A plain value whose three members are fixed: what a later
/// version has to add about a failure comes in a type of its own, never as a
/// member here, so code built against this header keeps working.
struct Error {
    int number = 0;      ///< an ErrorNumber, an engine's number, or an automation code
    /// The engine's own code for the failure, as the engine gave it (SQLite's
    /// extended result code, such as 2067 for a UNIQUE constraint); 0 when
    /// there is none. It rides with the error, so nobody has to ask the
    /// connection afterwards what went wrong.
    int engineCode = 0;
    QString description; ///< what failed and why, in English
};

/// Error numbers the library produces. Engines report their own failures
/// under the nearest of these, with the engine's own description.
namespace ErrorNumber {
constexpr int InvalidProcedureCall = 5;   ///< an argument of the wrong form
constexpr int OutOfMemory = 7;            ///< memory ran out while an engine read or wrote (a value or a schema too large for it)
constexpr int TypeMismatch = 13;          ///< a value of the wrong type
constexpr int InvalidUseOfNull = 94;      ///< Null where a value is needed
constexpr int ObjectRequired = 424;       ///< no object (no database open, say)
constexpr int DatabaseLocked = 3008;      ///< locked by another user or connection
constexpr int ObjectExists = 3012;        ///< an object of that name already exists
constexpr int NoCurrentRecord = 3021;     ///< no current record (a field's value outside a record set)
constexpr int DuplicateValues = 3022;     ///< a change of design refused, the message says how many rows: a unique index or key would hold the same values twice
constexpr int FileNotFound = 3024;        ///< no such database file
constexpr int ReadOnlyDatabase = 3027;    ///< the database or the object is read-only
constexpr int ReadOnlyProperty = 3032;    ///< the property cannot be written
constexpr int NoPermission = 3033;        ///< the account may not read or change the object
constexpr int Cancelled = 3059;           ///< stopped by the user
constexpr int SyntaxError = 3075;         ///< a bad expression in a filter, sort or query
constexpr int EngineError = 3146;         ///< another failure of the engine, described by it
constexpr int ConnectionFailed = 3151;    ///< the database server cannot be reached or refused the login
constexpr int RelatedRecordRequired = 3201; ///< a change of design refused, the message says how many rows: rows would not match their foreign key
constexpr int NotSupported = 3251;        ///< not supported for this kind of object or engine
constexpr int ItemNotFound = 3265;        ///< no object of that name in the collection
constexpr int NullInRequired = 3314;      ///< a change of design refused, the message says how many rows: a field made required holds Null
constexpr int RuleBroken = 3317;          ///< a change of design refused, the message says how many rows: rows break a validation rule
constexpr int NotADatabase = 3343;        ///< a file of no known database format
constexpr int ConversionLoss = 3421;      ///< a change of design refused, the message says how many rows: values the field's new type cannot keep
constexpr int InvalidKey = 35601;         ///< the tree has no node of that key
constexpr int DuplicateKey = 35602;       ///< the tree already has a node of that key
constexpr int NodeRemoved = 35605;        ///< the node is no longer in the tree
} // namespace ErrorNumber

/// An Error of that number and description.
inline Error makeError(int number, QString description)
{
    return Error{number, 0, std::move(description)};
}

/// The value of an operation, or the error that stopped it. Test it (ok(),
/// or as a bool) before taking the value: value() on a failure is a
/// programming error (it throws std::bad_variant_access).
template<class T>
class [[nodiscard]] Result {
public:
    /// A success with its value.
    Result(T value) : m_v(std::move(value)) {}
    /// A failure.
    Result(Error error) : m_v(std::move(error)) {}

    /// Whether it succeeded.
    bool ok() const { return m_v.index() == 0; }
    /// Whether it succeeded.
    explicit operator bool() const { return ok(); }
    /// The value of a success.
    const T &value() const & { return std::get<0>(m_v); }
    /// The value of a success.
    T &value() & { return std::get<0>(m_v); }
    /// The value of a success, moved out.
    T &&value() && { return std::get<0>(std::move(m_v)); }
    /// The value of a success.
    const T &operator*() const & { return value(); }
    /// The value of a success.
    T &operator*() & { return value(); }
    /// The value of a success.
    const T *operator->() const { return &value(); }
    /// The value of a success.
    T *operator->() { return &value(); }
    /// The error of a failure.
    const Error &error() const { return std::get<1>(m_v); }
    /// The value, or fallback on a failure.
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, Error> m_v;
};

/// The outcome of an operation that gives no value (Status).
template<>
class [[nodiscard]] Result<void> {
public:
    /// A success.
    Result() = default;
    /// A failure.
    Result(Error error) : m_error(std::move(error)) {}

    /// Whether it succeeded.
    bool ok() const { return !m_error.has_value(); }
    /// Whether it succeeded.
    explicit operator bool() const { return ok(); }
    /// The error of a failure.
    const Error &error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};

/// Success, or the error that stopped an operation.
using Status = Result<void>;

} // namespace orv

Q_DECLARE_METATYPE(orv::Error)
