// Choosing the engine for a name: things that are not regular files are
// refused before anything opens them (a FIFO would block the reader for ever),
// whatever name they have.

#include "dbengine.h"
#include "testenv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv::test {
namespace {

// Checks how DBEngine tells database files from other things found at a path. Each SpecialCase
// supplies its path through a function that is called only when its test runs, and the shared test
// body gives that path first to sniff() and then to openDatabase(). The first must answer
// NotRegular, the second must fail with a message that holds both the kind of object and the path.
// The last test takes the other side: a regular file and a missing one must not count as special.
struct SpecialCase {
    const char *name;
    const char *kind; // as the message names it
    QString (*make)();
};

QString makeFifo()
{
    const QString path = tempDir() + QStringLiteral("/pipe.db");
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

QString makeSocket()
{
    const QString path = tempDir() + QStringLiteral("/s.db");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // sun_path is a fixed array that must also hold the terminating zero, so a name of exactly its
    // size is already too long. The empty string tells the test to skip itself.
    if (encoded.size() >= qsizetype(sizeof addr.sun_path))
        return QString();
    qstrcpy(addr.sun_path, encoded.constData());
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(fd); // the socket file stays
    return path;
}

QString makeLinkToFifo()
{
    const QString link = tempDir() + QStringLiteral("/link.db");
    // The link itself has an ordinary .db name; the case expects "is a FIFO", so the check has to
    // look at the target.
    EXPECT_TRUE(QFile::link(makeFifo(), link));
    return link;
}

class NotARegularFile : public testing::TestWithParam<SpecialCase> {};

TEST_P(NotARegularFile, IsRefusedWith3343NamingWhatItIs)
{
    const QString path = GetParam().make();
    if (path.isEmpty())
        GTEST_SKIP() << "the temporary folder's path is too long for a socket name";
    EXPECT_EQ(DBEngine::sniff(path), DBEngine::FileKind::NotRegular);
    auto db = DBEngine::openDatabase(path);
    ASSERT_FALSE(db.ok());
    EXPECT_EQ(db.error().number, ErrorNumber::NotADatabase);
    const std::string text = db.error().description.toStdString();
    EXPECT_NE(text.find(GetParam().kind), std::string::npos) << text;
    EXPECT_NE(text.find(path.toStdString()), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularFile,
    testing::Values(SpecialCase{"directory", "is a directory", [] { return tempDir(); }},
                    SpecialCase{"fifo", "is a FIFO", makeFifo},
                    SpecialCase{"link_to_a_fifo", "is a FIFO", makeLinkToFifo},
                    SpecialCase{"socket", "is a socket", makeSocket},
                    SpecialCase{"character_device", "is a device", [] { return QStringLiteral("/dev/null"); }}),
    [](const testing::TestParamInfo<SpecialCase> &info) { return std::string(info.param.name); });

TEST(EngineChoice, RegularAndMissingFilesAreNotSpecial)
{
    EXPECT_EQ(DBEngine::nonRegularKind(sampleDatabase()), QString());
    // A missing path gives the empty kind as well, and opening it must then fail with
    // FileNotFound, not NotADatabase.
    EXPECT_EQ(DBEngine::nonRegularKind(tempDir() + QStringLiteral("/missing.db")), QString());
    EXPECT_EQ(DBEngine::sniff(sampleDatabase()), DBEngine::FileKind::Sqlite);
    auto missing = DBEngine::openDatabase(tempDir() + QStringLiteral("/missing.db"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().number, ErrorNumber::FileNotFound);
}

} // namespace
} // namespace orv::test
