#include "pgconninfo.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <libpq-fe.h>

#include <algorithm>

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

    // The user part ends at the first "@" met before any "/", as libpq reads
    // it (a password may hold "?" and "#"); its password runs from the first
    // ":" in it. The query starts at the first "?" after it.
    const qsizetype start = scheme.size();
    qsizetype at = start;
    while (at < out.size() && out[at] != '@' && out[at] != '/')
        ++at;
    const bool hasUser = at < out.size() && out[at] == '@';

    // The query's password parameters go first: they lie after the user part,
    // whose place stays as it is.
    if (const qsizetype q = out.indexOf('?', hasUser ? at + 1 : start); q >= 0) {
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
    if (hasUser) {
        const qsizetype colon = out.indexOf(':', start);
        if (colon >= 0 && colon < at) {
            // Given twice, the user part's password is the one libpq keeps.
            password = QByteArray::fromPercentEncoding(out.mid(colon + 1, at - colon - 1));
            // The "@" stays even without a user: the host part must not run
            // into an "@" further on.
            out.remove(colon, at - colon);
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
    if (text.contains('\0'))
        return false; // libpq would read only up to it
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

namespace {

// What libpq itself reads in a connection string (options given, no
// defaults, no service file), or nothing when it cannot read it. Its
// messages are dropped: they may quote the text.
std::optional<QHash<QByteArray, QByteArray>> libpqOptions(const QByteArray &text)
{
    char *message = nullptr;
    PQconninfoOption *options = PQconninfoParse(text.constData(), &message);
    if (message)
        PQfreemem(message);
    if (!options)
        return std::nullopt;
    QHash<QByteArray, QByteArray> values;
    for (PQconninfoOption *o = options; o->keyword; ++o)
        if (o->val)
            values.insert(QByteArray(o->keyword), QByteArray(o->val));
    PQconninfoFree(options);
    return values;
}

Result<SplitConnection> splitText(const QByteArray &text);

} // namespace

Result<SplitConnection> splitPassword(const QString &connection)
{
    const QByteArray text = connection.toUtf8();
    if (text.contains('\0'))
        return unreadable("it holds a zero character");
    auto split = splitText(text);
    if (!split)
        return split;
    // Checked against libpq's own reading: what is left must say all the
    // rest as it was, and no password. A string that reads otherwise once its
    // password is cut out is refused rather than passed on changed.
    const QByteArray kept = split->connection.toUtf8();
    if (auto again = splitText(kept); !again || again->password)
        return unreadable("its password cannot be told from the rest");
    const auto after = libpqOptions(kept);
    if (after && !after->value("password").isEmpty())
        return unreadable("its password cannot be told from the rest");
    if (const auto before = libpqOptions(text)) {
        QHash<QByteArray, QByteArray> rest = *before;
        const QByteArray password = rest.take("password");
        if (after && *after != rest)
            return unreadable("its password cannot be told from the rest");
        if (!password.isEmpty())
            split->password = password; // decoded as libpq decodes it
    }
    return split;
}

namespace {

Result<SplitConnection> splitText(const QByteArray &text)
{
    if (isUri(text))
        return splitUri(text);
    const auto pairs = readPairs(text);
    if (!pairs)
        return unreadable("a key without \"=\" or a value with an open quote");
    QByteArray out;
    qsizetype copied = 0;
    qsizetype previousEnd = 0; // where the pair before ends: the blanks start after it
    std::optional<QByteArray> password;
    for (const Pair &p : *pairs) {
        if (p.key != "password") {
            previousEnd = p.end;
            continue;
        }
        password = p.value; // the last one counts, as in libpq
        // The pair goes with the blanks before it, so its neighbours stay apart.
        qsizetype from = p.begin;
        while (from > std::max(copied, previousEnd) && isSpace(text[from - 1]))
            --from;
        out += text.mid(copied, from - copied);
        copied = p.end;
        previousEnd = p.end;
        // A pair written right after the closing quote stays apart from what
        // came before the password.
        if (copied < text.size() && !isSpace(text[copied]) && !out.isEmpty() && !isSpace(out.back()))
            out += ' ';
    }
    out += text.mid(copied);
    // Blanks the removal left at either end go; those the text began with
    // stay, lest what follows them start a URI.
    auto leading = [](const QByteArray &b) {
        qsizetype n = 0;
        while (n < b.size() && isSpace(b[n]))
            ++n;
        return n;
    };
    out.remove(0, std::max<qsizetype>(0, leading(out) - leading(text)));
    while (!out.isEmpty() && isSpace(out.back()))
        out.chop(1);
    SplitConnection split;
    split.connection = QString::fromUtf8(password ? out : text);
    if (password && !password->isEmpty())
        split.password = password;
    return split;
}

} // namespace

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

QString scrubbed(const QString &text)
{
    QString out = text;
    if (isUri(text.toUtf8())) {
        const qsizetype start = out.indexOf(QStringLiteral("://")) + 3;
        const qsizetype at = out.indexOf(u'@', start);
        if (at >= 0)
            out.remove(start, at + 1 - start);
        static const QRegularExpression parameter(QStringLiteral("[?&]password=[^&]*"));
        out.replace(parameter, QString());
        return out;
    }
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
