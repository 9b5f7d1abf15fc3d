// The ABI check sees every change of the public surface, also one that only
// swaps one Qt type for another: a small library built twice from one public
// header, the second time with a return type and a member changed from
// QString to QByteArray, passes the check against its own baseline and fails
// against the first one's, naming both declarations.

#include "processrun.h"
#include "testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

const QString kSource = QStringLiteral(ORVALE_SOURCE_DIR);

// The ABI check of the build, on library against baseline (written first
// when mode is "write").
ProcessRun abiCheck(const QString &mode, const QString &library, const QString &work)
{
    return runProcess(QStringLiteral(ORVALE_CMAKE_COMMAND),
                      {QStringLiteral("-DMODE=") + mode, QStringLiteral("-DLIBRARY=") + library,
                       QStringLiteral("-DBASELINE=") + work + QStringLiteral("/probe.abi"),
                       QStringLiteral("-DSOURCE_DIR=") + kSource,
                       QStringLiteral("-DHEADERS_FILE=") + work + QStringLiteral("/headers.txt"),
                       QStringLiteral("-DWORK_DIR=") + work + QStringLiteral("/abi"),
                       QStringLiteral("-DEXPECT_CLASS=TreeNode"), QStringLiteral("-P"),
                       kSource + QStringLiteral("/cmake/OrvaleAbi.cmake")});
}

TEST(PublicAbiCheck, FailsOnADeliberateIncompatibleChangeOfQtTypes)
{
    const QString work = tempDir() + QStringLiteral("/abiprobe");
    const QString build = work + QStringLiteral("/build");
    const ProcessRun configure = runProcess(
        QStringLiteral(ORVALE_CMAKE_COMMAND),
        {QStringLiteral("-S"), kSource + QStringLiteral("/tests/install/abiprobe"), QStringLiteral("-B"), build,
         QStringLiteral("-G"), QStringLiteral(ORVALE_CMAKE_GENERATOR),
         QStringLiteral("-DCMAKE_CXX_COMPILER=" ORVALE_CXX_COMPILER),
         QStringLiteral("-DCMAKE_PREFIX_PATH=" ORVALE_QT_PREFIX)});
    ASSERT_TRUE(configure.ok()) << configure.report();
    const ProcessRun made = runProcess(QStringLiteral(ORVALE_CMAKE_COMMAND), {QStringLiteral("--build"), build});
    ASSERT_TRUE(made.ok()) << made.report();
    QFile headers(work + QStringLiteral("/headers.txt"));
    ASSERT_TRUE(headers.open(QIODevice::WriteOnly));
    headers.write((kSource + QStringLiteral("/tests/install/abiprobe/probe.h\n")).toUtf8());
    headers.close();

    const QString before = build + QStringLiteral("/before/libprobe.so");
    const QString after = build + QStringLiteral("/after/libprobe.so");
    const ProcessRun written = abiCheck(QStringLiteral("write"), before, work);
    ASSERT_TRUE(written.ok()) << written.report();
    const ProcessRun same = abiCheck(QStringLiteral("check"), before, work);
    EXPECT_TRUE(same.ok()) << same.report();

    const ProcessRun changed = abiCheck(QStringLiteral("check"), after, work);
    EXPECT_FALSE(changed.ok()) << changed.report();
    const QString report = changed.err.simplified();
    for (const char *line : {"- QString orv::TreeNode::image()", "+ QByteArray orv::TreeNode::image()",
                             "- QString orv::Item::name @0", "+ QByteArray orv::Item::name @0"})
        EXPECT_TRUE(report.contains(QLatin1String(line))) << line << "\n" << changed.report();
    EXPECT_FALSE(report.contains(QStringLiteral("setKey"))) << "only what changed";
}

// The library's own baseline names the Qt types of its declarations.
TEST(PublicAbiCheck, TheBaselineNamesQtTypes)
{
    QFile f(kSource + QStringLiteral("/abi/OrvaleControl.signatures"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const char *line : {"QString orv::TreeNode::image()", "QString orv::Error::description @64",
                             "QMessageBox::StandardButton orv::DialogService::message(QWidget*, const QString&, "
                             "QMessageBox::Icon, QMessageBox::StandardButtons)"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
}

} // namespace
