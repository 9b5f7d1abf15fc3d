// Every program and plugin of the build that links the shared library takes
// the library's code from it alone. A second copy linked in from a static
// area would split process-wide state (Module1's nodes, the engine opener)
// into two that disagree, and construct and destroy the same globals twice.

#include "processrun.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

struct Program {
    std::string target;
    QString file;
};

std::vector<Program> programsLinkingTheLibrary()
{
    std::vector<Program> list;
    QFile f(QStringLiteral(ORVALE_CONTROL_PROGRAMS));
    if (!f.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (const int eq = line.indexOf('='); eq > 0)
            list.push_back({line.left(eq).toStdString(), QString::fromLocal8Bit(line.mid(eq + 1))});
    return list;
}

// The C++ functions and data (and the entry points) a file defines globally.
QSet<QString> definedSymbols(const QString &file, bool dynamicOnly, ProcessRun *run)
{
    QStringList args = {QStringLiteral("--defined-only"), QStringLiteral("-P")};
    if (dynamicOnly)
        args << QStringLiteral("-D");
    *run = runProcess(QStringLiteral("nm"), args << file);
    QSet<QString> symbols;
    for (const QString &line : run->out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cols = line.split(u' ');
        if (cols.size() < 2 || !QStringLiteral("TDBR").contains(cols[1]))
            continue; // local, weak and undefined symbols may well repeat
        if (cols[0].startsWith(QStringLiteral("_Z")) || cols[0].startsWith(QStringLiteral("Dll")))
            symbols.insert(cols[0]);
    }
    return symbols;
}

TEST(SharedLibrary, ProgramsLinkingItAreKnown)
{
    const auto programs = programsLinkingTheLibrary();
    ASSERT_FALSE(programs.empty()) << "no list in " ORVALE_CONTROL_PROGRAMS;
    QStringList names;
    for (const auto &p : programs)
        names << QString::fromStdString(p.target);
    EXPECT_TRUE(names.contains(QStringLiteral("control_tests"))) << names.join(u' ').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("orvale"))) << names.join(u' ').toStdString();
}

class LinkingProgram : public ::testing::TestWithParam<Program> {};

TEST_P(LinkingProgram, HoldsNoSecondCopyOfTheLibrarysCode)
{
    const Program &p = GetParam();
    ASSERT_TRUE(QFile::exists(p.file)) << p.file.toStdString() << " is not built";
    ProcessRun needed = runProcess(QStringLiteral("readelf"), {QStringLiteral("-d"), p.file});
    ASSERT_TRUE(needed.ok()) << needed.report();
    EXPECT_TRUE(needed.out.contains(QStringLiteral("[libOrvaleControl.so."))) << "it loads the library: "
                                                                              << needed.report();

    ProcessRun run;
    const QSet<QString> library = definedSymbols(QStringLiteral(ORVALE_CONTROL_LIBRARY), true, &run);
    ASSERT_TRUE(run.ok()) << run.report();
    ASSERT_TRUE(library.contains(QStringLiteral("DllGetClassObject")));
    const QSet<QString> program = definedSymbols(p.file, false, &run);
    ASSERT_TRUE(run.ok()) << run.report();
    QStringList both = QSet<QString>(library).intersect(program).values();
    both.sort();
    EXPECT_TRUE(both.isEmpty()) << both.size() << " symbols defined in both, e.g.\n"
                                << both.mid(0, 10).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Build, LinkingProgram, ::testing::ValuesIn(programsLinkingTheLibrary()),
                         [](const auto &info) { return info.param.target; });

} // namespace
