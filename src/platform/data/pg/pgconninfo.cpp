#include "pgconninfo.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <libpq-fe.h>

namespace orv::pg {

namespace {

const QByteArray kUriSchemes[] = {QByteArrayLiteral("postgresql://"), QByteArrayLiteral("postgres://")};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// libpq's own keywords, asked of libpq once.
const QSet<QByteArray> &keywords()
{
    static const QSet<QByteArray> words = [] {
        QSet<QByteArray> w;
        if (PQconninfoOption *options = PQconndefaults()) {
            for (PQconninfoOption *o = options; o->keyword; ++o)
                w.insert(QByteArray(o->keyword));
            PQconninfoFree(options);
        }
        return w;
    }();
    return words;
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

bool isUri(const QByteArray &text)
{
    for (const QByteArray &scheme : kUriSchemes)
        if (text.startsWith(scheme))
            return true;
    return false;
}

Error unreadable(const char *why)
{
    return makeError(ErrorNumber::InvalidProcedureCall,
                     QStringLiteral("The connection string cannot be read: %1.").arg(QLatin1String(why)));
}

Result<SplitConnection> splitUri(const QByteArray &text)
{
    const QByteArray &scheme = text.startsWith(kUriSchemes[0]) ? kUriSchemes[0] : kUriSchemes[1];
    QByteArray out = text;
    std::optional<QByteArray> password;

    // The query part: its password parameters go.
    if (const qsizetype q = out.indexOf('?'); q >= 0) {
        const QList<QByteArray> params = out.mid(q + 1).split('&');
        QList<QByteArray> kept;
        for (const QByteArray &param : params) {
            const qsizetype eq = param.indexOf('=');
            const QByteArray key = QByteArray::fromPercentEncoding(eq >= 0 ? param.left(eq) : param);
            if (key == "password") {
                if (eq >= 0)
                    password = QByteArray::fromPercentEncoding(param.mid(eq + 1));
                continue;
            }
            kept.append(param);
        }
        out.truncate(q);
        if (!kept.isEmpty())
            out += '?' + kept.join('&');
    }

    // The user part ends at the first "@" met before any "/", as libpq reads
    // it; its password runs from the first ":" in it.
    const qsizetype start = scheme.size();
    qsizetype at = start;
    while (at < out.size() && out[at] != '@' && out[at] != '/')
        ++at;
    if (at < out.size() && out[at] == '@') {
        const qsizetype colon = out.indexOf(':', start);
        if (colon >= 0 && colon < at) {
            // Given twice, the user part's password is the one libpq keeps.
            password = QByteArray::fromPercentEncoding(out.mid(colon + 1, at - colon - 1));
            const bool noUser = colon == start;
            out.remove(colon, at - colon + (noUser ? 1 : 0));
        }
    }
    SplitConnection split;
    split.connection = QString::fromUtf8(out);
    if (password && !password->isEmpty())
        split.password = password;
    return split;
}

struct Stored {
    QHash<QString, QByteArray> passwords;
    QMutex mutex;
};

Stored &stored()
{
    static Stored s;
    return s;
}

void wipe(QByteArray &bytes)
{
    bytes.fill('\0');
    bytes.clear();
}

} // namespace

bool isConnectionString(const QString &name)
{
    const QByteArray text = name.toUtf8();
    if (isUri(text))
        return true;
    const auto pairs = readPairs(text);
    if (!pairs || pairs->empty())
        return false;
    for (const Pair &p : *pairs)
        if (!keywords().contains(p.key))
            return false;
    return true;
}

Result<SplitConnection> splitPassword(const QString &connection)
{
    const QByteArray text = connection.toUtf8();
    if (isUri(text))
        return splitUri(text);
    const auto pairs = readPairs(text);
    if (!pairs)
        return unreadable("a key without \"=\" or a value with an open quote");
    QByteArray out;
    qsizetype copied = 0;
    std::optional<QByteArray> password;
    for (const Pair &p : *pairs) {
        if (p.key != "password")
            continue;
        password = p.value; // the last one counts, as in libpq
        // The pair goes with the blanks before it, so its neighbours stay apart.
        qsizetype from = p.begin;
        while (from > copied && isSpace(text[from - 1]))
            --from;
        out += text.mid(copied, from - copied);
        copied = p.end;
    }
    out += text.mid(copied);
    SplitConnection split;
    split.connection = password ? QString::fromUtf8(out).trimmed() : connection;
    if (password && !password->isEmpty())
        split.password = password;
    return split;
}

namespace {

// A password pair as a user may have meant it: the value quoted (to its
// closing quote, or to the end when there is none) or up to the next blank.
const QRegularExpression &passwordPair()
{
    static const QRegularExpression re(QStringLiteral("(^|\\s)password\\s*=\\s*('(?:[^'\\\\]|\\\\.)*('|$)|\\S*)"));
    return re;
}

} // namespace

bool mentionsPassword(const QString &text)
{
    return passwordPair().match(text).hasMatch();
}

QString withoutPasswordPairs(const QString &text)
{
    QString out = text;
    out.replace(passwordPair(), QStringLiteral("\\1"));
    return out.trimmed();
}

namespace PasswordStore {

void remember(const QString &connection, const QByteArray &password)
{
    Stored &s = stored();
    QMutexLocker lock(&s.mutex);
    auto it = s.passwords.find(connection);
    if (it != s.passwords.end())
        wipe(*it);
    s.passwords.insert(connection, password);
}

std::optional<QByteArray> find(const QString &connection)
{
    Stored &s = stored();
    QMutexLocker lock(&s.mutex);
    const auto it = s.passwords.constFind(connection);
    if (it == s.passwords.constEnd())
        return std::nullopt;
    return *it;
}

void forget(const QString &connection)
{
    Stored &s = stored();
    QMutexLocker lock(&s.mutex);
    auto it = s.passwords.find(connection);
    if (it == s.passwords.end())
        return;
    wipe(*it);
    s.passwords.erase(it);
}

} // namespace PasswordStore

} // namespace orv::pg
