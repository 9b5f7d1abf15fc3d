#include "pgconninfo.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>

#include <strings.h>

namespace orv::pg {

// ---- secret bytes ----

SecretBytes::SecretBytes(const char *bytes, qsizetype size)
{
    if (size <= 0)
        return;
    m_bytes = new char[size_t(size) + 1];
    std::memcpy(m_bytes, bytes, size_t(size));
    m_bytes[size] = '\0';
    m_size = size;
}

SecretBytes::SecretBytes(SecretBytes &&other) noexcept : m_bytes(other.m_bytes), m_size(other.m_size)
{
    other.m_bytes = nullptr;
    other.m_size = 0;
}

SecretBytes &SecretBytes::operator=(const SecretBytes &other)
{
    if (this != &other) {
        SecretBytes copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SecretBytes &SecretBytes::operator=(SecretBytes &&other) noexcept
{
    if (this != &other) {
        wipe();
        m_bytes = other.m_bytes;
        m_size = other.m_size;
        other.m_bytes = nullptr;
        other.m_size = 0;
    }
    return *this;
}

bool SecretBytes::operator==(const SecretBytes &other) const
{
    return m_size == other.m_size && std::memcmp(data(), other.data(), size_t(m_size)) == 0;
}

void SecretBytes::wipe()
{
    if (m_bytes) {
        explicit_bzero(m_bytes, size_t(m_size) + 1);
        delete[] m_bytes;
    }
    m_bytes = nullptr;
    m_size = 0;
}

std::optional<SecretBytes> SplitConnection::password() const
{
    const auto it = secrets.find(QByteArrayLiteral("password"));
    if (it == secrets.end())
        return std::nullopt;
    return it->second;
}

namespace {

const QByteArray kUriSchemes[] = {QByteArrayLiteral("postgresql://"), QByteArrayLiteral("postgres://")};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

struct Keywords {
    QSet<QByteArray> all;
    QSet<QByteArray> secret;
};

// libpq's own keywords, and those it shows only as "*", asked of libpq once.
// Should libpq not load, the two secrets every libpq has are still known, so
// that a name meant as a connection string is scrubbed all the same.
const Keywords &keywords()
{
    static const Keywords words = [] {
        Keywords w;
        if (PQconninfoOption *options = PQconndefaults()) {
            for (PQconninfoOption *o = options; o->keyword; ++o) {
                w.all.insert(QByteArray(o->keyword));
                if (o->dispchar && std::strchr(o->dispchar, '*'))
                    w.secret.insert(QByteArray(o->keyword));
            }
            PQconninfoFree(options);
        }
        for (const char *known : {"password", "sslpassword"})
            w.secret.insert(QByteArray(known));
        return w;
    }();
    return words;
}

bool isSecret(const QByteArray &keyword)
{
    return keywords().secret.contains(keyword);
}

// Overwrites a buffer of this module's own that held a secret on the way
// (one never shared: data() would copy a shared one first).
void wipeBytes(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        explicit_bzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

// One key=value pair of the text, where it lies and what it says.
struct Pair {
    qsizetype begin = 0; // the key's first byte
    qsizetype end = 0;   // after the value
    QByteArray key;
    QByteArray value;    // unquoted, escapes resolved
};

// The pairs of a key=value string, read by libpq's own rules: blanks between
// pairs and around "=", a value either up to the next blank or in single
// quotes, a backslash taking the next character as it is.
std::optional<std::vector<Pair>> readPairs(const QByteArray &text)
{
    std::vector<Pair> pairs;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (isSpace(text[i])) {
            ++i;
            continue;
        }
        Pair p;
        p.begin = i;
        while (i < n && text[i] != '=' && !isSpace(text[i]))
            p.key += text[i++];
        while (i < n && isSpace(text[i]))
            ++i;
        if (i >= n || text[i] != '=' || p.key.isEmpty())
            return std::nullopt;
        ++i;
        while (i < n && isSpace(text[i]))
            ++i;
        if (i < n && text[i] == '\'') {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt; // an unterminated quote
                if (text[i] == '\\') {
                    if (++i < n)
                        p.value += text[i++];
                    continue;
                }
                if (text[i] == '\'') {
                    ++i;
                    break;
                }
                p.value += text[i++];
            }
        } else {
            while (i < n && !isSpace(text[i])) {
                if (text[i] == '\\') {
                    if (++i < n)
                        p.value += text[i++];
                } else {
                    p.value += text[i++];
                }
            }
        }
        p.end = i;
        pairs.push_back(std::move(p));
    }
    return pairs;
}

bool isUriText(const QByteArray &text)
{
    for (const QByteArray &scheme : kUriSchemes)
        if (text.startsWith(scheme))
            return true;
    return false;
}

// why: the whole message, marked for translation.
Error unreadable(const char *why)
{
    return makeError(ErrorNumber::InvalidProcedureCall, QCoreApplication::translate("orv::PostgreSQL", why));
}

Result<SplitConnection> splitUri(const QByteArray &text)
{
    const QByteArray &scheme = text.startsWith(kUriSchemes[0]) ? kUriSchemes[0] : kUriSchemes[1];
    QByteArray out = text;
    Secrets secrets;

    // The user part ends at the first "@" met before any "/", as libpq reads
    // it (a password may hold "?" and "#"); its password runs from the first
    // ":" in it. The query starts at the first "?" after it.
    const qsizetype start = scheme.size();
    qsizetype at = start;
    while (at < out.size() && out[at] != '@' && out[at] != '/')
        ++at;
    const bool hasUser = at < out.size() && out[at] == '@';

    // The query's secret parameters go first: they lie after the user part,
    // whose place stays as it is. The last one of a key counts, as in libpq.
    if (const qsizetype q = out.indexOf('?', hasUser ? at + 1 : start); q >= 0) {
        const QList<QByteArray> params = out.mid(q + 1).split('&');
        QList<QByteArray> kept;
        for (const QByteArray &param : params) {
            const qsizetype eq = param.indexOf('=');
            const QByteArray key = QByteArray::fromPercentEncoding(eq >= 0 ? param.left(eq) : param);
            if (isSecret(key)) {
                if (eq >= 0) {
                    QByteArray value = QByteArray::fromPercentEncoding(param.mid(eq + 1));
                    secrets[key] = SecretBytes(value);
                    wipeBytes(value);
                }
                continue;
            }
            kept.append(param);
        }
        out.truncate(q);
        if (!kept.isEmpty())
            out += '?' + kept.join('&');
    }
    if (hasUser) {
        const qsizetype colon = out.indexOf(':', start);
        if (colon >= 0 && colon < at) {
            // Given twice, the user part's password is the one libpq keeps.
            QByteArray value = QByteArray::fromPercentEncoding(out.mid(colon + 1, at - colon - 1));
            secrets[QByteArrayLiteral("password")] = SecretBytes(value);
            wipeBytes(value);
            // The "@" stays even without a user: the host part must not run
            // into an "@" further on.
            out.remove(colon, at - colon);
        }
    }
    SplitConnection split;
    split.connection = QString::fromUtf8(out);
    for (auto &[key, value] : secrets)
        if (!value.isEmpty())
            split.secrets[key] = std::move(value);
    return split;
}

// Whether the blank at i ends a value, written with a backslash before it
// (an odd number of backslashes: "\\ " is a backslash, then a blank).
bool escaped(const QByteArray &text, qsizetype i)
{
    qsizetype backslashes = 0;
    while (i - backslashes - 1 >= 0 && text[i - backslashes - 1] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

Result<SplitConnection> splitText(const QByteArray &text)
{
    if (isUriText(text))
        return splitUri(text);
    auto pairs = readPairs(text);
    if (!pairs)
        return unreadable(QT_TRANSLATE_NOOP("orv::PostgreSQL", "The connection string cannot be read: a key without \"=\" or a "
                                                          "value with an open quote."));
    QByteArray out;
    qsizetype copied = 0;
    qsizetype previousEnd = 0; // where the pair before ends: the blanks start after it
    bool removed = false;
    Secrets secrets;
    for (Pair &p : *pairs) {
        if (!isSecret(p.key)) {
            previousEnd = p.end;
            continue;
        }
        removed = true;
        secrets[p.key] = SecretBytes(p.value); // the last one counts, as in libpq
        wipeBytes(p.value);
        // The pair goes with the blanks before it, so its neighbours stay apart.
        qsizetype from = p.begin;
        while (from > std::max(copied, previousEnd) && isSpace(text[from - 1]))
            --from;
        out += text.mid(copied, from - copied);
        copied = p.end;
        previousEnd = p.end;
        // A pair written right after the closing quote stays apart from what
        // came before the secret.
        if (copied < text.size() && !isSpace(text[copied]) && !out.isEmpty() && !isSpace(out.back()))
            out += ' ';
    }
    out += text.mid(copied);
    // Blanks the removal left at either end go; those the text began with
    // stay, lest what follows them start a URI, and so does a blank that
    // ends a value ("host=h\ ": its backslash makes it part of the value).
    auto leading = [](const QByteArray &b) {
        qsizetype n = 0;
        while (n < b.size() && isSpace(b[n]))
            ++n;
        return n;
    };
    out.remove(0, std::max<qsizetype>(0, leading(out) - leading(text)));
    while (!out.isEmpty() && isSpace(out.back()) && !escaped(out, out.size() - 1))
        out.chop(1);
    SplitConnection split;
    split.connection = QString::fromUtf8(removed ? out : text);
    for (auto &[key, value] : secrets)
        if (!value.isEmpty())
            split.secrets[key] = std::move(value);
    return split;
}

// What libpq itself reads in a connection string (options given, no
// defaults, no service file), or nothing when it cannot read it: the secrets
// apart, the rest by keyword. Its messages are dropped (they may quote the
// text), and its copies of the secrets wiped.
struct LibpqReading {
    QHash<QByteArray, QByteArray> options;
    Secrets secrets;
};

std::optional<LibpqReading> libpqOptions(const QByteArray &text)
{
    char *message = nullptr;
    PQconninfoOption *options = PQconninfoParse(text.constData(), &message);
    if (message)
        PQfreemem(message);
    if (!options)
        return std::nullopt;
    LibpqReading reading;
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QByteArray keyword(o->keyword);
        if (isSecret(keyword)) {
            if (*o->val)
                reading.secrets[keyword] = SecretBytes(o->val, qsizetype(std::strlen(o->val)));
            explicit_bzero(o->val, std::strlen(o->val));
        } else {
            reading.options.insert(keyword, QByteArray(o->val));
        }
    }
    PQconninfoFree(options);
    return reading;
}

Result<SplitConnection> cannotTell()
{
    return unreadable(QT_TRANSLATE_NOOP("orv::PostgreSQL",
                                        "The connection string cannot be read: its password cannot be told from the rest."));
}

struct Stored {
    QHash<QString, Secrets> secrets;
    QSet<QString> known;
    QMutex mutex;
};

Stored &stored()
{
    static Stored s;
    return s;
}

} // namespace

const QSet<QByteArray> &secretKeywords()
{
    return keywords().secret;
}

bool isUri(const QString &name)
{
    return name.startsWith(QLatin1String("postgresql://")) || name.startsWith(QLatin1String("postgres://"));
}

bool isConnectionString(const QString &name)
{
    const QByteArray text = name.toUtf8();
    if (text.contains('\0'))
        return false; // libpq would read only up to it
    if (isUriText(text))
        return true;
    const auto pairs = readPairs(text);
    if (!pairs || pairs->empty())
        return false;
    for (const Pair &p : *pairs)
        if (!keywords().all.contains(p.key))
            return false;
    return true;
}

Result<SplitConnection> splitSecrets(const QString &connection)
{
    QByteArray text = connection.toUtf8();
    const struct Wiped {
        QByteArray &bytes;
        ~Wiped() { wipeBytes(bytes); }
    } wiped{text};
    if (text.contains('\0'))
        return unreadable(QT_TRANSLATE_NOOP("orv::PostgreSQL", "The connection string cannot be read: it holds a zero character."));
    auto split = splitText(text);
    if (!split)
        return split;
    // Checked against libpq's own reading: what is left must say all the
    // rest as it was, and no secret. A string that reads otherwise once its
    // secrets are cut out is refused rather than passed on changed.
    const QByteArray kept = split->connection.toUtf8();
    if (auto again = splitText(kept); !again || !again->secrets.empty())
        return cannotTell();
    const auto after = libpqOptions(kept);
    if (after && !after->secrets.empty())
        return cannotTell();
    if (auto before = libpqOptions(text)) {
        if (after && after->options != before->options)
            return cannotTell();
        split->secrets = std::move(before->secrets); // decoded as libpq decodes them
    }
    return split;
}

namespace {

// A secret pair as a user may have meant it: the value quoted (to its
// closing quote, or to the end when there is none) or up to the next blank.
const QRegularExpression &secretPair()
{
    static const QRegularExpression re = [] {
        QStringList names;
        for (const QByteArray &k : secretKeywords())
            names << QRegularExpression::escape(QString::fromLatin1(k));
        names.sort();
        return QRegularExpression(QStringLiteral("(^|\\s)(?:%1)\\s*=\\s*('(?:[^'\\\\]|\\\\.)*('|$)|\\S*)")
                                      .arg(names.join(u'|')));
    }();
    return re;
}

} // namespace

bool mentionsSecret(const QString &text)
{
    return secretPair().match(text).hasMatch();
}

QString scrubbed(const QString &text)
{
    QString out = text;
    if (isUri(text)) {
        const qsizetype start = out.indexOf(QStringLiteral("://")) + 3;
        const qsizetype at = out.indexOf(u'@', start);
        if (at >= 0)
            out.remove(start, at + 1 - start);
        QStringList names;
        for (const QByteArray &k : secretKeywords())
            names << QRegularExpression::escape(QString::fromLatin1(k));
        const QRegularExpression parameter(QStringLiteral("[?&](?:%1)=[^&]*").arg(names.join(u'|')));
        out.replace(parameter, QString());
        return out;
    }
    out.replace(secretPair(), QStringLiteral("\\1"));
    return out.trimmed();
}

bool mayHoldSecret(const char *argument)
{
    if (!argument)
        return false;
    for (const char *scheme : {"postgresql://", "postgres://"})
        if (std::strncmp(argument, scheme, std::strlen(scheme)) == 0)
            return std::strchr(argument, '@') || std::strchr(argument, '?');
    return std::strchr(argument, '=') && std::strstr(argument, "password");
}

namespace SecretStore {

void remember(const QString &connection, const Secrets &secrets)
{
    Stored &s = stored();
    QMutexLocker lock(&s.mutex);
    s.known.insert(connection);
    if (secrets.empty())
        s.secrets.remove(connection);
    else
        s.secrets[connection] = secrets;
}

void rememberOne(const QString &connection, const QByteArray &keyword, const SecretBytes &value)
{
    Stored &s = stored();
    QMutexLocker lock(&s.mutex);
    s.known.insert(connection);
    s.secrets[connection][keyword] = value;
}

Secrets find(const QString &connection)
{
    Stored &s = stored();
    QMutexLocker lock(&s.mutex);
    const auto it = s.secrets.constFind(connection);
    return it == s.secrets.constEnd() ? Secrets() : *it;
}

void forget(const QString &connection, const QByteArray &keyword)
{
    Stored &s = stored();
    QMutexLocker lock(&s.mutex);
    auto it = s.secrets.find(connection);
    if (it == s.secrets.end())
        return;
    it->erase(keyword);
    if (it->empty())
        s.secrets.erase(it);
}

void forgetAll(const QString &connection)
{
    Stored &s = stored();
    QMutexLocker lock(&s.mutex);
    s.secrets.remove(connection);
}

bool isKnown(const QString &connection)
{
    Stored &s = stored();
    QMutexLocker lock(&s.mutex);
    return s.known.contains(connection);
}

} // namespace SecretStore

} // namespace orv::pg
