// What libOrvaleControl.so exports is its public API and nothing else: every
// dynamic symbol it defines belongs to a class or function that an installed
// header declares ORVALE_EXPORT (or is one of the four component entry
// points), and each of those is exported, so a host never meets an internal
// name nor misses a public one.

#include "processrun.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

// The names the public headers declare ORVALE_EXPORT: classes (templates too)
// and free functions, the C entry points among them, and the meta-object of
// namespace orv where a header gives it one (Q_NAMESPACE_EXPORT).
QSet<QString> publicNames()
{
    QSet<QString> names;
    const QStringList headers = QStringLiteral(ORVALE_PUBLIC_HEADER_FILES).split(u';', Qt::SkipEmptyParts);
    EXPECT_GE(headers.size(), 10);
    static const QRegularExpression classes(QStringLiteral(R"(\b(?:class|struct)\s+ORVALE_EXPORT\s+(\w+))"));
    static const QRegularExpression functions(QStringLiteral(R"(^ORVALE_EXPORT\s+[^;{(]*?\b(\w+)\s*\()"),
                                              QRegularExpression::MultilineOption);
    for (const QString &header : headers) {
        QFile f(header);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << header.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (const QRegularExpression *re : {&classes, &functions})
            for (auto it = re->globalMatch(text); it.hasNext();)
                names.insert(it.next().captured(1));
        if (text.contains(QStringLiteral("Q_NAMESPACE_EXPORT(ORVALE_EXPORT)")))
            names.insert(QStringLiteral("staticMetaObject"));
    }
    return names;
}

// The library's defined dynamic symbols, demangled.
QStringList exportedSymbols(ProcessRun *run)
{
    *run = runProcess(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                             QStringLiteral("--demangle"), QStringLiteral(ORVALE_CONTROL_LIBRARY)});
    QStringList symbols;
    for (const QString &line : run->out.split(u'\n', Qt::SkipEmptyParts))
        symbols << line.section(u' ', 2); // address, type, name
    return symbols;
}

// The class or function a symbol belongs to: "Orvale" for
// "vtable for orv::Orvale" or "orv::Orvale::setDatabaseName(QString const&)",
// "openDatabase" for "orv::openDatabase(QString const&)", the name itself
// for a C function; empty for anything outside namespace orv.
QString ownerOf(QString symbol)
{
    static const QRegularExpression special(
        QStringLiteral("^(?:typeinfo name for |typeinfo for |vtable for |VTT for |non-virtual thunk to |"
                       "virtual thunk to |guard variable for )"));
    symbol.remove(special);
    static const QRegularExpression cName(QStringLiteral(R"(^\w+$)"));
    if (cName.match(symbol).hasMatch())
        return symbol;
    static const QRegularExpression inOrv(QStringLiteral(R"(^orv::(\w+))"));
    const auto m = inOrv.match(symbol);
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST(ExportedSymbols, AreThePublicApiAndTheComponentEntryPointsOnly)
{
    const QSet<QString> names = publicNames();
    for (const char *entry : {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(entry))) << entry << " is declared in component.h";
    EXPECT_TRUE(names.contains(QStringLiteral("Orvale")));
    EXPECT_TRUE(names.contains(QStringLiteral("Collection")));
    EXPECT_TRUE(names.contains(QStringLiteral("openDatabase")));

    ProcessRun run;
    const QStringList symbols = exportedSymbols(&run);
    ASSERT_TRUE(run.ok()) << run.report();
    ASSERT_GT(symbols.size(), 100) << run.report();

    QStringList foreign;
    QSet<QString> seen;
    for (const QString &s : symbols) {
        const QString owner = ownerOf(s);
        if (names.contains(owner))
            seen.insert(owner);
        else
            foreign << s;
    }
    EXPECT_TRUE(foreign.isEmpty()) << "exported but not public:\n" << foreign.join(u'\n').toStdString();

    QStringList missing;
    for (const QString &n : names)
        if (!seen.contains(n))
            missing << n;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "public but not exported: " << missing.join(u' ').toStdString();
}

// A host that never connects to a server loads nothing of PostgreSQL's: the
// client library (and the Kerberos, LDAP and TLS libraries it needs) comes
// with the first connection string, not with the control. Likewise libmdb
// comes with the first Access file.
TEST(LoadedLibraries, LeaveThePostgreSqlClientToTheFirstConnection)
{
    const ProcessRun run = runProcess(QStringLiteral("readelf"),
                                      {QStringLiteral("--dynamic"), QStringLiteral(ORVALE_CONTROL_LIBRARY)});
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("(NEEDED)"))) << run.out.toStdString();
    for (const char *library : {"libpq", "libmdb"})
        EXPECT_FALSE(run.out.contains(QLatin1String(library))) << library << ": " << run.out.toStdString();
}

} // namespace
