#pragma once
// PostgreSQL connection strings as the layer meets them in DatabaseName: a URI
// (postgresql://... or postgres://...) or libpq's key=value form. Everything a
// user writes passes to libpq unchanged (sslmode, service, options, several
// hosts ...), except its secrets: every option libpq marks for hidden display
// (PQconndefaults' "*": the password, the password of the client key) is
// taken out of the text, so that the name kept, shown, persisted and put into
// messages never holds one, and kept in this process's memory only.
//
// Nothing here talks to a server.

#include "error.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace orv::pg {

// A secret's bytes in a buffer of their own. Copies are deep and every buffer
// is wiped when it is dropped or assigned over, so wiping one holder never
// leaves the secret alive in another (an implicitly shared QByteArray would
// detach on the wipe and keep the old bytes where its copies live).
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(const char *bytes, qsizetype size);
    explicit SecretBytes(const QByteArray &bytes) : SecretBytes(bytes.constData(), bytes.size()) {}
    SecretBytes(const SecretBytes &other) : SecretBytes(other.data(), other.size()) {}
    SecretBytes(SecretBytes &&other) noexcept;
    SecretBytes &operator=(const SecretBytes &other);
    SecretBytes &operator=(SecretBytes &&other) noexcept;
    ~SecretBytes() { wipe(); }

    // Zero-terminated; "" when empty.
    const char *data() const { return m_bytes ? m_bytes : ""; }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    bool operator==(const SecretBytes &other) const;
    // Overwrites the buffer and lets it go.
    void wipe();

private:
    char *m_bytes = nullptr; // owned, m_size + 1 bytes
    qsizetype m_size = 0;
};

// A connection's secrets by libpq keyword ("password", "sslpassword").
using Secrets = std::map<QByteArray, SecretBytes>;

// The keywords libpq marks for hidden display, asked of libpq once.
const QSet<QByteArray> &secretKeywords();

// Whether name is written as a connection string: a URI with one of the two
// schemes, or key=value pairs whose keys are all libpq's own. Says nothing of
// whether a server answers, nor of files (DBEngine::isConnectionString
// decides between a file and a connection string).
bool isConnectionString(const QString &name);
// Whether the text starts with one of the two URI schemes.
bool isUri(const QString &name);

struct SplitConnection {
    QString connection; // the text as given, less its secrets
    Secrets secrets;    // the secrets it held, decoded; empty ones left out
    // The password, or nothing.
    std::optional<SecretBytes> password() const;
};

// Takes the secrets out of a connection string: the ":password" of a URI's
// user part, secret query parameters, secret key=value pairs. The rest is kept
// byte for byte. Fails with InvalidProcedureCall on a string that cannot be
// read, or that would read otherwise once its secrets are cut out; the
// message never quotes the string.
Result<SplitConnection> splitSecrets(const QString &connection);

// For text that cannot be read as a connection string although it was meant
// as one: whether it holds something written like a secret pair
// ("password=..."); and the text with everything that may be a secret taken
// out (such pairs, a URI's user part and secret parameters), for the name
// kept of it.
bool mentionsSecret(const QString &text);
QString scrubbed(const QString &text);

// Whether a command-line argument may hold a secret of a connection string,
// judged on its text alone without loading libpq (a URI with a user part or
// parameters, or text naming a password key), so that arguments that are
// plainly no connection string cost nothing.
bool mayHoldSecret(const char *argument);

// The secrets of this process, by connection string (as splitSecrets leaves
// it). Held in memory only, wiped when forgotten; never written anywhere.
namespace SecretStore {
// Replaces every secret kept for the connection.
void remember(const QString &connection, const Secrets &secrets);
// Sets one secret, keeping the others.
void rememberOne(const QString &connection, const QByteArray &keyword, const SecretBytes &value);
// Deep copies of the connection's secrets; empty when none are kept.
Secrets find(const QString &connection);
// Forgets one secret (the password the server refused), or all of them.
void forget(const QString &connection, const QByteArray &keyword);
void forgetAll(const QString &connection);
// Whether secrets were ever taken out of this connection string in this
// process: the name then stands for a connection, never for a file of that
// name. Stays true after its secrets are forgotten.
bool isKnown(const QString &connection);
} // namespace SecretStore

} // namespace orv::pg
