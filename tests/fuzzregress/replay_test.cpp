// Replays each kept input through its entry: inputs/<entry>/<name>, one test
// per file, named <entry>_<name>. An input that crashed once must now pass
// (under the sanitizers too: the asan preset runs this test as well).

#include "entries.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Entry = int (*)(const uint8_t *, size_t);

// The keys must equal the folder names below inputs/, because the replay test finds its function
// by the folder a file lies in.
const std::map<QString, Entry> &entries()
{
    static const std::map<QString, Entry> all = {
        {QStringLiteral("propertyBlob"), orv::fuzz::propertyBlob},
        {QStringLiteral("queryRows"), orv::fuzz::queryRows},
        {QStringLiteral("accessSql"), orv::fuzz::accessSql},
        {QStringLiteral("mdbFile"), orv::fuzz::mdbFile},
        {QStringLiteral("mdbWrite"), orv::fuzz::mdbWrite},
        {QStringLiteral("tableDef"), orv::fuzz::tableDef},
        {QStringLiteral("schemaWrite"), orv::fuzz::schemaWrite},
        {QStringLiteral("openAnyFile"), orv::fuzz::openAnyFile},
        {QStringLiteral("pgText"), orv::fuzz::pgText},
    };
    return all;
}

struct Input {
    QString entry;
    QString path;
};

// Runs when googletest registers the tests, so a file added to a folder becomes a test without a
// code change. A missing or empty root gives an empty list. Sorting by name keeps the order of the
// tests stable.
std::vector<Input> keptInputs()
{
    std::vector<Input> out;
    const QDir root(QStringLiteral(ORVALE_FUZZ_INPUTS));
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root.filePath(entry));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            out.push_back({entry, dir.filePath(name)});
    }
    return out;
}

// googletest accepts letters, digits and underscores in a test name: mdbFile with a-1.bin becomes
// mdbFile_a_1_bin. Two files of one folder that differ just in replaced characters would get the
// same name, which googletest rejects.
std::string testName(const testing::TestParamInfo<Input> &info)
{
    std::string name = (info.param.entry + u'_' + QFileInfo(info.param.path).fileName()).toStdString();
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class KeptInput : public testing::TestWithParam<Input> {};

TEST_P(KeptInput, RunsThroughItsEntryWithoutFault)
{
    const auto entry = entries().find(GetParam().entry);
    // Stops here for a folder without an entry, since the end iterator must not be dereferenced
    // below.
    ASSERT_NE(entry, entries().end()) << "inputs/" << GetParam().entry.toStdString()
                                      << " names no entry of fuzz/entries.h";
    QFile f(GetParam().path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << GetParam().path.toStdString();
    const QByteArray bytes = f.readAll();
    orv::fuzz::quietMessages();
    EXPECT_EQ(entry->second(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())), 0);
    // Null puts Qt's default message handler back for the tests that follow.
    qInstallMessageHandler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Inputs, KeptInput, testing::ValuesIn(keptInputs()), testName);
// Without this, googletest reports a failure when the inputs folder holds no files.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptInput);

} // namespace
