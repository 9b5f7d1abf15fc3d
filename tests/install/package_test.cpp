// The installed package as a host sees it: what lands under the prefix, each
// public header compiling on its own, and a host built from the prefix alone
// (with find_package, and with pkg-config) running on the sample database:
// the example host's tour of the public API, without a window or a modal box.

#include "processrun.h"
#include "testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

// Installs the finished build into a temporary prefix on first use and has each test examine that
// one copy or build against it. Tools and hosts run as child processes through runProcess, whose
// result carries the output and a report for failure messages. The host tests compile or take a
// program, run it in a controlled environment and hand its output to expectOutput; the lines of
// the tour come from tourOutput, or from the copy of it that qtStyleTourOutput rewrites. As the
// prefix is shared and its contents are compared file by file, a test must leave nothing behind in
// it.
const QString kLibDir = QStringLiteral(ORVALE_INSTALL_LIBDIR);
const QString kPluginDir = QStringLiteral(ORVALE_INSTALL_PLUGINDIR);

// Keeps the install's run beside the path, even when it failed, so that each test can report why
// there is no usable prefix.
struct Installed {
    QString prefix;
    ProcessRun run;
};

// The build installed into a fresh prefix, once per test program.
const Installed &installed()
{
    // The lambda runs at the first call and its result is kept for the life of the process. A test
    // run alone therefore still gets its install, and a failed install is not tried again but
    // fails each test that asks for it.
    static const Installed result = [] {
        Installed i;
        i.prefix = tempDir() + QStringLiteral("/prefix");
        // The install step copies what the build directory already holds and does not compile, so
        // the build has to be complete before these tests start. The prefix given here takes the
        // place of the one configured.
        i.run = runProcess(QStringLiteral(ORVALE_CMAKE_COMMAND),
                           {QStringLiteral("--install"), QStringLiteral(ORVALE_BUILD_DIR), QStringLiteral("--prefix"),
                            i.prefix});
        return i;
    }();
    return result;
}

// A macro, because a failing ASSERT returns from the function it stands in: inside a helper it
// would leave only the helper, and the test would go on without a prefix.
#define ASSERT_INSTALLED() ASSERT_TRUE(installed().run.ok()) << installed().run.report()
// The argument appears twice in the expansion, so pass a stored run and not a call that starts a
// process.
#define ASSERT_RAN(run) ASSERT_TRUE((run).ok()) << (run).report()

QProcessEnvironment withPkgConfigPath()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces an inherited value. pkg-config searches these directories before its built-in ones,
    // so the package comes from the prefix while the system's own packages, Qt's among them, can
    // still be found.
    env.insert(QStringLiteral("PKG_CONFIG_PATH"), installed().prefix + u'/' + kLibDir + QStringLiteral("/pkgconfig"));
    return env;
}

// The run goes out through the pointer, which must not be null, because a function that returns a
// value cannot hold an ASSERT. Callers check it before they use the list, since a failed run
// leaves the list empty or incomplete.
QStringList pkgConfig(const QStringList &args, ProcessRun *run)
{
    *run = runProcess(QStringLiteral("pkg-config"), args + QStringList{QStringLiteral("orvalecontrol")},
                      withPkgConfigPath());
    // Output such as "-I/p/include -lA" with its newline becomes two items; the empty part after
    // the newline is dropped. A path holding a blank would be cut in two, so the prefix must have
    // none.
    return run->out.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// What the example host prints for `--walk` on the sample database: the
// database properties folder, then the first two tables.
const char *const kWalkOutput = "ItemSelected Properties 5\n"
                                "ItemSelected regions 0\n"
                                "ItemSelected customers 0\n";

// The Access file the tour converts, or empty without the fixtures.
QString tourAccessFile()
{
    return orv::test::accessFixture(QStringLiteral("schema_v2000.mdb"));
}

// What the tour prints on the sample database (host is the example's own
// program, given as a file that is no database). A line ending in "*" is
// matched up to there: the engine words those descriptions.
QStringList tourOutput(const QString &host)
{
    const QString db = orv::test::sampleDatabase();
    // The order counts, because expectOutput compares line by line at the same index. A step added
    // to the tour needs its line at the same place here.
    QStringList lines{
        QStringLiteral("version " ORVALE_PROJECT_VERSION " (library " ORVALE_PROJECT_VERSION ")"),
        QStringLiteral("table customers"),
        QStringLiteral("  field customer_id: Long, size 4, optional"),
        QStringLiteral("  field name: Text, size 80, required"),
        QStringLiteral("  field email: Text, size 120, optional"),
        QStringLiteral("  field region_id: Long, size 4, required"),
        QStringLiteral("  field created_on: Date, size 8, required"),
        QStringLiteral("  field credit_limit: Currency, size 8, required"),
        QStringLiteral("  field active: Boolean, size 1, required"),
        QStringLiteral("  index sqlite_autoindex_customers_1 (+email) unique"),
        QStringLiteral("  index customers_region_name (+region_id +name)"),
        QStringLiteral("ErrorReported 3024 Could not find file '%1.missing'.").arg(db),
        QStringLiteral("asked open Open Database -> %1").arg(db),
        QStringLiteral("tree Properties regions customers ..."),
        QStringLiteral("ItemSelected Fields 5"),
        QStringLiteral("ItemSelected email 2: Text, size 120, optional"),
        QStringLiteral("found customers_region_name (Index) under Kcustomers>Indexes"),
        QStringLiteral("ItemSelected Relations 5"),
        QStringLiteral("relation customers_region_id_fkey: customers (region_id) refers to regions (region_id), node "
                       "Kcustomers>Relations>customers_region_id_fkey"),
        QStringLiteral("relation orders_customer_id_fkey: orders (customer_id) refers to customers (customer_id), node "
                       "Korders>Relations>orders_customer_id_fkey"),
        QStringLiteral("records customers 600 estimated"),
        QStringLiteral("records customers 600"),
        QStringLiteral("restored filter cust*, selected Kcustomers>Relations"),
        QStringLiteral("ErrorReported 3343 '%1' *").arg(host),
        QStringLiteral("asked message 0 '%1' *").arg(host),
        QStringLiteral("tree 0 nodes"),
        QStringLiteral("convert 3343"),
    };
    // The conversion is reported before the closing line, so its line is inserted here and not
    // appended at the end. The list has 28 lines without the Access file and 29 with it.
    if (!tourAccessFile().isEmpty())
        lines << QStringLiteral("converted schema_v2000.mdb: 3 table(s) with 6 row(s), 2 view(s), 0 query(ies) kept as "
                                "text, 3 linked table(s) not copied; 7 of 31 objects with a note.");
    lines << QStringLiteral("dialogs shown 0");
    return lines;
}

// The tour's arguments: the sample database, and an Access file to convert
// where the fixtures are there.
QStringList tourArguments()
{
    QStringList args{orv::test::sampleDatabase(), QStringLiteral("--tour")};
    // Asks the same function as tourOutput, so the extra argument and the extra expected line come
    // and go together.
    if (const QString access = tourAccessFile(); !access.isEmpty())
        args << access;
    return args;
}

// The same tour by a host written with the Qt-style names (examples/qthost,
// examples/python): the signals by those names, item types by name, the
// message box's icon and buttons as Qt names them.
QStringList qtStyleTourOutput(const QString &host)
{
    // Starts from the plain tour, so a change in what the tour shows is made in one place and only
    // the spelling differs here.
    QStringList lines = tourOutput(host);
    // The lines are edited in place. "ErrorReported 3024 ..." only gets a small first letter, the
    // two folder lines are replaced whole, and "ItemSelected email 2: Text, size 120, optional"
    // becomes "itemSelected email Field: Text, size 120, optional". A "*" at the end survives, so
    // those lines are still matched by their beginning.
    for (QString &line : lines) {
        if (line.startsWith(QStringLiteral("ErrorReported ")))
            line.replace(0, 1, u'e');
        else if (line == QStringLiteral("ItemSelected Fields 5"))
            line = QStringLiteral("itemSelected Fields Fields");
        else if (line == QStringLiteral("ItemSelected Relations 5"))
            line = QStringLiteral("itemSelected Relations Relations");
        else if (line.startsWith(QStringLiteral("ItemSelected email 2:")))
            line.replace(QStringLiteral("ItemSelected email 2:"), QStringLiteral("itemSelected email Field:"));
        else if (line.startsWith(QStringLiteral("asked message 0 ")))
            line.replace(QStringLiteral("asked message 0 "), QStringLiteral("asked message NoIcon Ok "));
    }
    return lines;
}

// The run's output against the expected lines; a difference shows the whole
// output with the lines that differ marked.
void expectOutput(const ProcessRun &run, const QStringList &expected)
{
    // Blank lines, and the empty part after the last newline, are not compared.
    const QStringList got = run.out.split(u'\n', Qt::SkipEmptyParts);
    bool same = got.size() == expected.size();
    QStringList shown;
    // Runs to the end of the longer list. value() gives an empty string past the end of the
    // shorter one, so missing and surplus lines are marked as differences too, without an index
    // out of range.
    for (qsizetype i = 0; i < std::max(got.size(), expected.size()); ++i) {
        const QString want = expected.value(i);
        const QString line = got.value(i);
        // An expected "convert 3343" must be the whole line, while "asked message 0 'h' *" accepts
        // what begins with "asked message 0 'h' ", the blank before the star included.
        const bool ok = want.endsWith(u'*') ? line.startsWith(want.chopped(1)) : line == want;
        same = same && ok;
        shown << (ok ? QStringLiteral("  ") + line : QStringLiteral("! ") + line + QStringLiteral("\n    expected: ") + want);
    }
    EXPECT_TRUE(same) << shown.join(u'\n').toStdString() << "\n" << run.report();
}

// The offscreen platform lets a host with widgets run without a display. LD_LIBRARY_PATH is
// removed so that a host finds the library only by what was linked into it, not by a path lent
// from the developer's shell.
QProcessEnvironment hostEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    return env;
}

// The comparison is exact in both directions: a file that lands in the prefix without being listed
// fails the test just as a missing one does.
TEST(InstalledPackage, HoldsTheLibraryThePublicHeadersThePackageFilesAndTheProgram)
{
    ASSERT_INSTALLED();
    const QDir root(installed().prefix);
    QStringList files;
    const QString html = QStringLiteral(ORVALE_INSTALL_DOCDIR "/html/");
    QStringList pages;
    // Hidden and System are asked for so that dot files and dangling symbolic links are listed
    // too; with Files alone they would be passed over.
    QDirIterator it(installed().prefix, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        // Relative to the prefix, so that the list does not depend on the temporary directory.
        QString line = root.relativeFilePath(f.filePath());
        // The caches the install brought up to date for the prefix's desktop
        // (the MIME database, the desktop files' MIME cache) are made, not shipped.
        if ((line.startsWith(QStringLiteral("share/mime/")) && !line.startsWith(QStringLiteral("share/mime/packages/")))
            || line == u"share/applications/mimeinfo.cache")
            continue;
        // symLinkTarget gives an absolute path, of which only the last part is kept. The short
        // library name thus reads "libOrvaleControl.so -> libOrvaleControl.so." and the soname's
        // version, which checks where each link of the chain leads as well as that it exists.
        if (f.isSymLink())
            line += QStringLiteral(" -> ") + QFile::symLinkTarget(f.filePath()).section(u'/', -1);
        // The pages are kept out of the exact list; with the documentation built, a few of them
        // are looked up by name, without the directory in front.
        if (line.startsWith(html)) // the documentation's pages, looked at below
            pages << line.mid(html.size());
        else
            files << line;
    }
    // Directory iteration has no promised order and the expected list is grouped by subject, so
    // both are sorted before they are compared.
    files.sort();

    // The optional entries follow the same build options as the parts they name. With an option
    // off, its file is not merely unneeded: finding it would fail the comparison.
    QStringList expected = {
        QStringLiteral("bin/orvale"),
        QStringLiteral(ORVALE_INSTALL_LIBEXECDIR "/orvale/orvale-gui"),
        QStringLiteral("share/applications/orvale.desktop"),
        QStringLiteral("share/icons/hicolor/scalable/apps/orvale.svg"),
        QStringLiteral("share/man/man1/orvale.1"),
        QStringLiteral("share/mime/packages/orvale.xml"),
        QStringLiteral("include/orvale/component.h"),
        QStringLiteral("include/orvale/convert.h"),
        QStringLiteral("include/orvale/dao.h"),
        QStringLiteral("include/orvale/daotypes.h"),
        QStringLiteral("include/orvale/dialogs.h"),
        QStringLiteral("include/orvale/dispatch.h"),
        QStringLiteral("include/orvale/error.h"),
        QStringLiteral("include/orvale/orvale.h"),
        QStringLiteral("include/orvale/orvale_export.h"),
        QStringLiteral("include/orvale/propertystore.h"),
        QStringLiteral("include/orvale/translations.h"),
        QStringLiteral("include/orvale/treenode.h"),
        QStringLiteral("include/orvale/variant.h"),
        QStringLiteral("include/orvale/version.h"),
        kLibDir + QStringLiteral("/cmake/OrvaleControl/OrvaleControlConfig.cmake"),
        kLibDir + QStringLiteral("/cmake/OrvaleControl/OrvaleControlConfigVersion.cmake"),
        kLibDir + QStringLiteral("/cmake/OrvaleControl/OrvaleControlTargets-" ORVALE_BUILD_CONFIG ".cmake"),
        kLibDir + QStringLiteral("/cmake/OrvaleControl/OrvaleControlTargets.cmake"),
        kLibDir + QStringLiteral("/libOrvaleControl.so -> libOrvaleControl.so." ORVALE_SOVERSION),
        kLibDir + QStringLiteral("/libOrvaleControl.so." ORVALE_SOVERSION " -> libOrvaleControl.so." ORVALE_PROJECT_VERSION),
        kLibDir + QStringLiteral("/libOrvaleControl.so." ORVALE_PROJECT_VERSION),
        kLibDir + QStringLiteral("/pkgconfig/orvalecontrol.pc"),
#ifdef ORVALE_WITH_DESIGNER_PLUGIN
        kPluginDir + QStringLiteral("/libOrvaleDesignerPlugin.so"),
#endif
#ifdef ORVALE_WITH_PYTHON
        QStringLiteral(ORVALE_PYTHON_INSTALL_DIR "/orvale/__init__.py"),
        QStringLiteral(ORVALE_PYTHON_INSTALL_DIR "/orvale/_orvale.abi3.so"),
        QStringLiteral(ORVALE_PYTHON_INSTALL_DIR "/orvale/_orvale.pyi"),
#endif
#ifdef ORVALE_WITH_QCH
        QStringLiteral(ORVALE_INSTALL_DOCDIR "/orvale.qch"),
#endif
    };
    expected.sort();
    // Joined into one text each, so that a failure shows the differing lines rather than two long
    // lists.
    EXPECT_EQ(files.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
#ifdef ORVALE_WITH_DOCS
    // The API documentation: a page for each main task, and the classes'.
    for (const char *page : {"index.html", "embedding.html", "dialogs.html", "schema.html", "records.html",
                             "classorv_1_1Orvale.html", "classorv_1_1DialogService.html"})
        EXPECT_TRUE(pages.contains(QLatin1String(page))) << page;
#endif
}

TEST(InstalledPackage, PkgConfigNamesThePrefixTheLibraryAndQtWidgets)
{
    ASSERT_INSTALLED();
    ProcessRun run;
    // One run variable serves the three queries and is overwritten by each, so each is asserted
    // before the next starts.
    const QStringList cflags = pkgConfig({QStringLiteral("--cflags")}, &run);
    ASSERT_RAN(run);
    // contains() compares whole items: a longer path such as the include directory with "/orvale"
    // after it would not pass for this one.
    EXPECT_TRUE(cflags.contains(QStringLiteral("-I") + installed().prefix + QStringLiteral("/include"))) << run.report();
    EXPECT_TRUE(cflags.contains(QStringLiteral("-DQT_WIDGETS_LIB"))) << run.report();
    const QStringList libs = pkgConfig({QStringLiteral("--libs")}, &run);
    ASSERT_RAN(run);
    EXPECT_TRUE(libs.contains(QStringLiteral("-L") + installed().prefix + u'/' + kLibDir)) << run.report();
    EXPECT_TRUE(libs.contains(QStringLiteral("-lOrvaleControl"))) << run.report();
    EXPECT_TRUE(libs.contains(QStringLiteral("-lQt6Widgets"))) << run.report();
    // ExampleHostBuiltWithPkgConfigRuns relies on this flag, as it starts its host without
    // LD_LIBRARY_PATH.
    EXPECT_TRUE(libs.contains(QStringLiteral("-Wl,-rpath,") + installed().prefix + u'/' + kLibDir))
        << "a prefix outside /usr is recorded in the host: " << run.report();
    const QStringList version = pkgConfig({QStringLiteral("--modversion")}, &run);
    ASSERT_RAN(run);
    // value(0) gives an empty string for an empty list, so missing output fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(version.value(0), QStringLiteral(ORVALE_PROJECT_VERSION));
}

// Each public header, included first and alone in a translation unit, with
// the flags pkg-config gives: none may lean on a header that is not installed.
class PublicHeader : public ::testing::TestWithParam<const char *> {};

TEST_P(PublicHeader, CompilesOnItsOwn)
{
    ASSERT_INSTALLED();
    ProcessRun flagsRun;
    const QStringList flags = pkgConfig({QStringLiteral("--cflags")}, &flagsRun);
    ASSERT_RAN(flagsRun);
    const QString header = QString::fromLatin1(GetParam());
    const QString dir = tempDir();
    const QString source = dir + QStringLiteral("/only.cpp");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The include is the only line of the source. A header that uses a type without including its
    // declaration has nothing before it to borrow from.
    file.write(QStringLiteral("#include <orvale/%1>\n").arg(header).toUtf8());
    file.close();
    // Only the syntax is checked, so no object file is written. The headers are reached through -I
    // and not as system headers, so their own warnings count and -Werror turns them into failures.
    // Qt may refuse to compile without position-independent code, hence -fPIC.
    const ProcessRun cxx = runProcess(QStringLiteral(ORVALE_CXX_COMPILER),
                                      QStringList{QStringLiteral("-std=c++20"), QStringLiteral("-fPIC"),
                                                  QStringLiteral("-fsyntax-only"), QStringLiteral("-Wall"),
                                                  QStringLiteral("-Wextra"), QStringLiteral("-Werror"), source}
                                          + flags);
    EXPECT_TRUE(cxx.ok()) << cxx.report();
}

// Nothing marked internal reaches a host, nor the engine interface.
TEST(InstalledPackage, HeadersHoldNothingInternal)
{
    ASSERT_INSTALLED();
    QDirIterator it(installed().prefix + QStringLiteral("/include/orvale"), QDir::Files);
    // Counted because a loop over a missing or empty directory would find no forbidden word and
    // pass.
    int headers = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        ++headers;
        // The search ignores case and takes in the whole text, comments included: "Internally" in
        // a header's comment fails as surely as a declaration would.
        for (const char *word : {"internal", "engine.h", "class Engine", "ObjectPath", "TreeView"})
            EXPECT_FALSE(text.contains(QLatin1String(word), Qt::CaseInsensitive))
                << it.fileName().toStdString() << " holds " << word;
    }
    EXPECT_GE(headers, 12);
}

// Without this list the parameterized test has no cases. The last argument names each case by the
// part before the first dot, "orvale_export.h" giving "orvale_export", because a test name may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Installed, PublicHeader,
                         ::testing::Values("orvale.h", "treenode.h", "dialogs.h", "dao.h", "daotypes.h", "variant.h",
                                           "error.h", "propertystore.h", "dispatch.h", "component.h",
                                           "orvale_export.h", "version.h"),
                         [](const auto &info) { return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString(); });

// The host program of the README, with the pkg-config line it gives.
TEST(InstalledPackage, TheReadmesHostBuildsWithTheReadmesPkgConfigLine)
{
    ASSERT_INSTALLED();
    QFile readme(QStringLiteral(ORVALE_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The section ends at the next heading of the same level. The blank in the separator matters:
    // a "### " heading inside the section does not match it and stays part of the text.
    const QString section = text.section(QStringLiteral("## Embedding the control"), 1).section(QStringLiteral("\n## "), 0, 0);
    // Takes the first C++ block up to its closing fence. If the heading or the block is missing,
    // section() gives an empty text and the next assertion fails.
    const QString program = section.section(QStringLiteral("```cpp\n"), 1).section(QStringLiteral("```"), 0, 0);
    ASSERT_TRUE(program.contains(QStringLiteral("int main("))) << "the section shows a host program";
    // The command is matched word for word, because the compile below repeats it by hand. If the
    // README's flags change, this fails and shows that the two have parted.
    ASSERT_TRUE(section.contains(QStringLiteral("c++ -std=c++20 -fPIC main.cpp $(pkg-config --cflags --libs orvalecontrol)")));
    const QString dir = tempDir();
    QFile source(dir + QStringLiteral("/main.cpp"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(program.toUtf8());
    source.close();
    ProcessRun flagsRun;
    const QStringList flags = pkgConfig({QStringLiteral("--cflags"), QStringLiteral("--libs")}, &flagsRun);
    ASSERT_RAN(flagsRun);
    // The source stands before the flags, since a linker may drop libraries named before the
    // object that needs them. The program is compiled and linked here, but not run.
    const ProcessRun compile = runProcess(QStringLiteral(ORVALE_CXX_COMPILER),
                                          QStringList{QStringLiteral("-std=c++20"), QStringLiteral("-fPIC"),
                                                      source.fileName(), QStringLiteral("-o"),
                                                      dir + QStringLiteral("/host")}
                                              + flags);
    EXPECT_TRUE(compile.ok()) << compile.report();
}

TEST(InstalledPackage, ComponentHeaderIsPlainC)
{
    ASSERT_INSTALLED();
    const QString dir = tempDir();
    const QString source = dir + QStringLiteral("/only.c");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The variable is initialized and then read, so the struct and its constant must be complete
    // and usable from C, and no unused-variable warning can arise. The return value is never seen,
    // as the source is only checked for syntax.
    file.write("#include <orvale/component.h>\n"
               "int main(void) { OrvVariant v = {ORV_VT_BOOL, -1, 0.0, 0, 0}; return v.type == ORV_VT_BOOL ? 0 : 1; }\n");
    file.close();
    // The include path is given by hand and not by pkg-config, which would add Qt's directories: a
    // Qt header included from this one must not be found.
    const ProcessRun cc = runProcess(QStringLiteral(ORVALE_C_COMPILER),
                                     {QStringLiteral("-std=c99"), QStringLiteral("-pedantic"), QStringLiteral("-Wall"),
                                      QStringLiteral("-Werror"), QStringLiteral("-fsyntax-only"),
                                      QStringLiteral("-I") + installed().prefix + QStringLiteral("/include"), source});
    EXPECT_TRUE(cc.ok()) << cc.report();
}

TEST(InstalledPackage, ExampleHostBuiltWithFindPackageRunsOnTheInstalledLibrary)
{
    ASSERT_INSTALLED();
    const QString build = tempDir() + QStringLiteral("/host");
    // Configuring and building are separate runs, so a package that is not found and a host that
    // does not compile fail at different assertions, each with its own report.
    const ProcessRun configure = runProcess(
        QStringLiteral(ORVALE_CMAKE_COMMAND),
        {QStringLiteral("-S"), QStringLiteral(ORVALE_SOURCE_DIR "/examples/host"), QStringLiteral("-B"), build,
         QStringLiteral("-G"), QStringLiteral(ORVALE_CMAKE_GENERATOR),
         QStringLiteral("-DCMAKE_CXX_COMPILER=" ORVALE_CXX_COMPILER),
         // A host that builds with every warning: the installed headers raise none.
         QStringLiteral("-DCMAKE_CXX_FLAGS=-Wall -Wextra -Werror"),
         QStringLiteral("-DCMAKE_PREFIX_PATH=") + installed().prefix,
         // Only the prefix: no package registry may lead to the build tree.
         QStringLiteral("-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF")});
    ASSERT_RAN(configure);
    const ProcessRun compile = runProcess(QStringLiteral(ORVALE_CMAKE_COMMAND), {QStringLiteral("--build"), build});
    ASSERT_RAN(compile);

    const QString host = build + QStringLiteral("/orvale-host-example");
    // The tour's output alone would not tell which copy of the library was loaded. The loader's
    // own resolution is therefore checked first: the soname must lead into the prefix, not to the
    // build tree or a system directory.
    const ProcessRun ldd = runProcess(QStringLiteral("ldd"), {host});
    ASSERT_RAN(ldd);
    EXPECT_TRUE(ldd.out.contains(QStringLiteral("libOrvaleControl.so." ORVALE_SOVERSION " => ") + installed().prefix
                                 + u'/' + kLibDir + QStringLiteral("/libOrvaleControl.so." ORVALE_SOVERSION)))
        << ldd.report();

    const ProcessRun walk = runProcess(host, {sampleDatabase(), QStringLiteral("--walk")}, hostEnvironment());
    ASSERT_RAN(walk);
    // Compared as one string, so unlike the tour's lines this output must also agree in blank
    // lines and in its final newline.
    EXPECT_EQ(walk.out.toStdString(), kWalkOutput);

    const ProcessRun tour = runProcess(host, tourArguments(), hostEnvironment());
    ASSERT_RAN(tour);
    expectOutput(tour, tourOutput(host));
}

TEST(InstalledPackage, ExampleHostWithTheQtStyleNamesDoesTheSameTour)
{
    ASSERT_INSTALLED();
    const QString build = tempDir() + QStringLiteral("/qthost");
    const ProcessRun configure = runProcess(
        QStringLiteral(ORVALE_CMAKE_COMMAND),
        {QStringLiteral("-S"), QStringLiteral(ORVALE_SOURCE_DIR "/examples/qthost"), QStringLiteral("-B"), build,
         QStringLiteral("-G"), QStringLiteral(ORVALE_CMAKE_GENERATOR),
         QStringLiteral("-DCMAKE_CXX_COMPILER=" ORVALE_CXX_COMPILER),
         QStringLiteral("-DCMAKE_CXX_FLAGS=-Wall -Wextra -Werror"),
         QStringLiteral("-DCMAKE_PREFIX_PATH=") + installed().prefix,
         QStringLiteral("-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF")});
    ASSERT_RAN(configure);
    const ProcessRun compile = runProcess(QStringLiteral(ORVALE_CMAKE_COMMAND), {QStringLiteral("--build"), build});
    ASSERT_RAN(compile);
    // The path is needed twice, to start the program and to fill the expected lines that quote it
    // as the file that is no database.
    const QString host = build + QStringLiteral("/orvale-qthost-example");
    const ProcessRun tour = runProcess(host, tourArguments(), hostEnvironment());
    ASSERT_RAN(tour);
    expectOutput(tour, qtStyleTourOutput(host));
}

#ifdef ORVALE_WITH_PYTHON
// The Python package as a host finds it in the prefix: nothing of the build tree.
QProcessEnvironment pythonEnvironment()
{
    // Built on the hosts' environment, so the offscreen platform and the missing LD_LIBRARY_PATH
    // hold for the interpreter too.
    QProcessEnvironment env = hostEnvironment();
    env.insert(QStringLiteral("PYTHONPATH"), installed().prefix + QStringLiteral("/" ORVALE_PYTHON_INSTALL_DIR));
    // Importing the package would otherwise write a __pycache__ directory beside its modules,
    // inside the shared prefix, and the test that lists the prefix would find files it does not
    // expect.
    env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    // Under the sanitizers the interpreter, not instrumented, loads their
    // runtime first; its leak report (of the interpreter's own) stays off.
    if (const QString preload = QStringLiteral(ORVALE_SANITIZER_PRELOAD); !preload.isEmpty()) {
        // An empty setting means a build without sanitizers, and then neither variable is touched.
        env.insert(QStringLiteral("LD_PRELOAD"), preload);
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:halt_on_error=1"));
    }
    return env;
}

TEST(InstalledPackage, PythonHostDoesTheSameTour)
{
    ASSERT_INSTALLED();
    const QString host = QStringLiteral(ORVALE_SOURCE_DIR "/examples/python/host.py");
    // The script comes first and its arguments after it, as the interpreter expects. The script is
    // also the file the tour opens as no database, so its path goes into the expected lines.
    const ProcessRun tour = runProcess(QStringLiteral(ORVALE_PYTHON), QStringList{host} + tourArguments(),
                                       pythonEnvironment());
    ASSERT_RAN(tour);
    expectOutput(tour, qtStyleTourOutput(host));
}

// The README's Python host, run as it stands on the sample database.
TEST(InstalledPackage, TheReadmesPythonHostRuns)
{
    ASSERT_INSTALLED();
    QFile readme(QStringLiteral(ORVALE_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const QString section = text.section(QStringLiteral("## Embedding the control"), 1).section(QStringLiteral("\n## "), 0, 0);
    const QString program = section.section(QStringLiteral("```python\n"), 1).section(QStringLiteral("```"), 0, 0);
    ASSERT_TRUE(program.contains(QStringLiteral("from orvale import"))) << "the section shows a Python host";
    // Counts line breaks, which keeps the README's example short as well as working.
    EXPECT_LE(program.count(u'\n'), 20) << "a host of a dozen lines or so";
    const QString file = tempDir() + QStringLiteral("/host.py");
    QFile source(file);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(program.toUtf8());
    source.close();
    const QString db = sampleDatabase();
    // The first run names a file that does not exist. The program has to report the error and ask
    // for a file, and still exit with success, as ASSERT_RAN requires.
    const ProcessRun run = runProcess(QStringLiteral(ORVALE_PYTHON), {file, db + QStringLiteral(".missing")},
                                      pythonEnvironment());
    ASSERT_RAN(run);
    expectOutput(run, {QStringLiteral("error 3024 Could not find file '%1.missing'.").arg(db),
                       QStringLiteral("asked Open Database")});
    const ProcessRun shown = runProcess(QStringLiteral(ORVALE_PYTHON), {file, db}, pythonEnvironment());
    ASSERT_RAN(shown);
    // These agree with the tour's lines for the same table: email has size 120, and customers
    // lists seven fields from customer_id to active.
    expectOutput(shown, {QStringLiteral("Fields ItemType.Fields"), QStringLiteral("email ItemType.Field 10 120"),
                         QStringLiteral("customers: 7 fields")});
}
#endif

// The counterpart of the find_package test: the same example source, built by one compiler call
// with pkg-config's flags, and the same expected output. A difference between the two tests points
// at the package files rather than at the library.
TEST(InstalledPackage, ExampleHostBuiltWithPkgConfigRuns)
{
    ASSERT_INSTALLED();
    ProcessRun flagsRun;
    const QStringList flags = pkgConfig({QStringLiteral("--cflags"), QStringLiteral("--libs")}, &flagsRun);
    ASSERT_RAN(flagsRun);
    const QString host = tempDir() + QStringLiteral("/host");
    const ProcessRun compile = runProcess(
        QStringLiteral(ORVALE_CXX_COMPILER),
        QStringList{QStringLiteral("-std=c++20"), QStringLiteral("-fPIC"),
                    QStringLiteral(ORVALE_SOURCE_DIR "/examples/host/main.cpp"), QStringLiteral("-o"), host}
            + flags);
    ASSERT_RAN(compile);

    // The flags alone lead the host to the library: no LD_LIBRARY_PATH.
    const ProcessRun ldd = runProcess(QStringLiteral("ldd"), {host}, hostEnvironment());
    ASSERT_RAN(ldd);
    // The same check of the loader as for the find_package host, here resting on the run path that
    // pkg-config's flags recorded.
    EXPECT_TRUE(ldd.out.contains(QStringLiteral("libOrvaleControl.so." ORVALE_SOVERSION " => ") + installed().prefix
                                 + u'/' + kLibDir + QStringLiteral("/libOrvaleControl.so." ORVALE_SOVERSION)))
        << ldd.report();
    const ProcessRun walk = runProcess(host, {sampleDatabase(), QStringLiteral("--walk")}, hostEnvironment());
    ASSERT_RAN(walk);
    EXPECT_EQ(walk.out.toStdString(), kWalkOutput);

    const ProcessRun tour = runProcess(host, tourArguments(), hostEnvironment());
    ASSERT_RAN(tour);
    expectOutput(tour, tourOutput(host));
}

// The program as a desktop starts it: from the prefix alone, on a file, and
// listed by its .desktop file with its icon.
TEST(InstalledPackage, TheProgramRunsFromThePrefixAndIsListedWithItsIcon)
{
    ASSERT_INSTALLED();
    const QString orvale = installed().prefix + QStringLiteral("/bin/orvale");
    // Started from its place in the prefix with the inherited environment; the version must be the
    // whole output, newline included.
    const ProcessRun version = runProcess(orvale, {QStringLiteral("--version")});
    ASSERT_RAN(version);
    EXPECT_EQ(version.out.toStdString(), "orvale " ORVALE_PROJECT_VERSION "\n");
    // The window's half in libexec/, reached from bin/ in the prefix: a tree
    // with its relations is printed by the control (no display needed).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these three removed, nothing in the environment offers a display or picks a Qt
    // platform, so the command has to manage without either.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    const ProcessRun tree = runProcess(orvale,
                                       {QStringLiteral("tree"), QStringLiteral("--relations"), QStringLiteral("--depth"),
                                        QStringLiteral("0"), sampleDatabase()},
                                       env);
    ASSERT_RAN(tree);
    // The newline in front ties the match to the start of a row, so a name that merely ends in
    // "customers" does not count. The tabs between the columns are part of what is checked.
    EXPECT_TRUE(tree.out.contains(QStringLiteral("\ncustomers\tKcustomers\tTable\tTable\n"))) << tree.report();
    const ProcessRun records = runProcess(orvale, {QStringLiteral("records"), sampleDatabase(), QStringLiteral("regions"),
                                                   QStringLiteral("--limit"), QStringLiteral("1")});
    ASSERT_RAN(records);
    // Two line breaks: the heading line and the single record that the limit of 1 allows.
    EXPECT_EQ(records.out.count(u'\n'), 2) << records.report();

    QFile desktop(installed().prefix + QStringLiteral("/share/applications/orvale.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    // Split into lines so that an entry must be a whole line: "Exec=orvale %f" with anything after
    // it does not pass.
    const QStringList lines = QString::fromUtf8(desktop.readAll()).split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    for (const char *entry : {"Type=Application", "Name=Orvale", "Exec=orvale %f", "Icon=orvale", "Terminal=false"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(entry))) << entry;
    // The desktop file names its icon without a path or extension, so it is looked up in the icon
    // theme; this is the file that name has to lead to.
    QFile icon(installed().prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/orvale.svg"));
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    EXPECT_TRUE(icon.readAll().contains("<svg"));
    const ProcessRun validate = runProcess(QStringLiteral("desktop-file-validate"), {desktop.fileName()});
    // The validator is optional: where it could not be run, only this last check is left out and
    // the test still counts. Where it ran, its output must be empty as well, since it can print
    // warnings and still exit with success.
    if (validate.finished) {
        EXPECT_TRUE(validate.ok() && validate.out.trimmed().isEmpty()) << validate.report();
    }
}

// A file manager reading the prefix offers the program for the files it
// opens: xdg-mime names it the default for SQLite files (none other being
// installed there), and the desktop's MIME database knows an .accdb file by
// its first bytes, whatever its name.
TEST(InstalledPackage, TheDesktopOffersTheProgramForDatabaseFiles)
{
    ASSERT_INSTALLED();
    const QString share = installed().prefix + QStringLiteral("/share");
    // The listing test leaves these caches out of its comparison; here they have to exist, because
    // desktops look types up in them rather than in the separate source files.
    ASSERT_TRUE(QFileInfo::exists(share + QStringLiteral("/applications/mimeinfo.cache")));
    ASSERT_TRUE(QFileInfo::exists(share + QStringLiteral("/mime/mime.cache")));
    // A desktop that reads the prefix and the system, and has no choices of the user's.
    const QString home = tempDir() + QStringLiteral("/desktop-home");
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/config")) && QDir().mkpath(home + QStringLiteral("/data")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The directories are searched in order, so the prefix is asked before the system, whose
    // shared type definitions remain available.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), share + QStringLiteral(":/usr/share"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    // Both configuration variables lead to the same empty directory, so neither a user's nor the
    // system's list of default programs can decide the answer.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home + QStringLiteral("/config"));
    // Without a desktop named, the query cannot be answered from the settings of the session the
    // tests happen to run in.
    env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    env.remove(QStringLiteral("DESKTOP_SESSION"));
    const ProcessRun query = runProcess(QStringLiteral("xdg-mime"),
                                        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/vnd.sqlite3")},
                                        env);
    // Skipping ends the test here, so the checks of the MIME files below are left out as well
    // where the tool is missing.
    if (!query.finished)
        GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
    ASSERT_RAN(query);
    EXPECT_EQ(query.out.trimmed().toStdString(), "orvale.desktop");

    // The MIME database the install made: .accdb files and Access files of
    // either engine known by their content, with no telling name.
    QFile packageFile(share + QStringLiteral("/mime/packages/orvale.xml"));
    // First the source definition is checked for the file pattern and the magic text. The two
    // files after it are generated from such definitions, so finding the entries there shows that
    // the definition was processed and not only copied.
    ASSERT_TRUE(packageFile.open(QIODevice::ReadOnly));
    const QByteArray package = packageFile.readAll();
    EXPECT_TRUE(package.contains("*.accdb"));
    EXPECT_TRUE(package.contains("Standard ACE DB"));
    QFile types(share + QStringLiteral("/mime/types"));
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    EXPECT_TRUE(types.readAll().contains("application/vnd.ms-access"));
    QFile magic(share + QStringLiteral("/mime/magic"));
    ASSERT_TRUE(magic.open(QIODevice::ReadOnly));
    EXPECT_TRUE(magic.readAll().contains("Standard ACE DB")) << "the database matches the first bytes";
}

// orvale(1), made from the help: found by man in the prefix, rendered
// without a warning, with every command and its options.
TEST(InstalledPackage, TheManualPageTellsEveryCommandAndOption)
{
    ASSERT_INSTALLED();
    const QString page = installed().prefix + QStringLiteral("/share/man/man1/orvale.1");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The texts searched for below must each stand on one line. A fixed, wide page keeps the
    // result from depending on the terminal and from breaking a usage line in the middle.
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("120"));
    // Set to the prefix alone, so that a page of the same name installed on the system cannot be
    // found in its place.
    env.insert(QStringLiteral("MANPATH"), installed().prefix + QStringLiteral("/share/man"));
    const ProcessRun found = runProcess(QStringLiteral("man"), {QStringLiteral("-w"), QStringLiteral("orvale")}, env);
    if (!found.finished)
        GTEST_SKIP() << "man (man-db) is not installed";
    // man prints the path it would show, followed by a newline. It must be exactly the installed
    // page, which proves that the directory layout is one man can search.
    EXPECT_EQ(found.out.trimmed(), page) << found.report();
    const ProcessRun shown =
        runProcess(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-l"), page}, env);
    ASSERT_RAN(shown);
    // Formatting warnings go to the error stream and need not change the exit status, so the
    // stream is checked on its own.
    EXPECT_TRUE(shown.err.trimmed().isEmpty()) << shown.report();
    // Each text is searched for in the rendered page, so a usage line must come out with its
    // brackets, blanks and hyphens just as a user would type or read it.
    for (const char *text : {"orvale tree [options] FILE", "orvale records [options] FILE SOURCE",
                             "orvale shot [options] FILE OUT.png", "orvale script [options] FILE SCRIPT",
                             "--depth N", "--filter EXPR", "--no-header", "--timeout SECONDS", "--viewer SOURCE",
                             "EXIT STATUS", "orvale/orvale.ini"})
        EXPECT_TRUE(shown.out.contains(QLatin1String(text))) << text << "\n" << shown.out.toStdString();
}

} // namespace
