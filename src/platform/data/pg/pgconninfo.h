#pragma once
// PostgreSQL connection strings as the layer meets them in DatabaseName: a URI
// (postgresql://... or postgres://...) or libpq's key=value form. Everything a
// user writes passes to libpq unchanged (sslmode, service, options, several
// hosts ...), except the password: it is taken out of the text, so that the
// name kept, shown, persisted and put into messages never holds it, and it is
// kept in this process's memory only.
//
// Nothing here talks to a server.

#include "error.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orv::pg {

// Whether name is written as a connection string: a URI with one of the two
// schemes, or key=value pairs whose keys are all libpq's own. Says nothing of
// whether a server answers; whether a file of that name exists is the
// caller's question (a file wins).
bool isConnectionString(const QString &name);

struct SplitConnection {
    QString connection;                 // the text as given, less its password
    std::optional<QByteArray> password; // the password it held, decoded
};

// Takes the password out of a connection string: the ":password" of a URI's
// user part, a "password" query parameter, a key=value "password" pair. The
// rest is kept byte for byte. Fails with InvalidProcedureCall on a string
// that cannot be read; the message never quotes the string.
Result<SplitConnection> splitPassword(const QString &connection);

// For text that cannot be read as a connection string although it was meant
// as one: whether it holds something written like a password pair
// ("password=..."); and the text with everything that may be a password
// taken out (such pairs, a URI's user part and password parameters), for
// the name kept of it.
bool mentionsPassword(const QString &text);
QString scrubbed(const QString &text);

// The passwords of this process, by connection string (as splitPassword
// leaves it). Held in memory only and wiped when forgotten; never written
// anywhere.
namespace PasswordStore {
void remember(const QString &connection, const QByteArray &password);
std::optional<QByteArray> find(const QString &connection);
void forget(const QString &connection);
} // namespace PasswordStore

} // namespace orv::pg
