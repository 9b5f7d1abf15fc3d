// The names a conversion gives, and the files inside attachments.
#include "accesssource.h"
#include "convertnames.h"

#include <gtest/gtest.h>

#include <QString>

namespace orv::test {
namespace {

using conversion::NameRules;
using conversion::NameSpace;

// In order: the name used in messages, the limit in UTF-8 bytes, whether names that differ only in
// case collide, and a test for names the target keeps for itself, left empty here.
NameRules postgres()
{
    return {QStringLiteral("PostgreSQL"), 63, false, {}};
}

// A limit of 0 means none.
NameRules sqlite()
{
    return {QStringLiteral("SQLite"), 0, true,
            [](const QString &n) { return n.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive); }};
}

TEST(Names, AreKeptWhereverTheTargetTakesThem)
{
    // Quotes, keywords, spaces and dots are no reason to change a name, since the SQL quotes it;
    // an unchanged name leaves why empty.
    NameSpace names(sqlite());
    QString why;
    for (const QString &n : {QStringLiteral("Order Details"), QStringLiteral("Umsätze"), QStringLiteral("a \"quoted\" name"),
                             QStringLiteral("select"), QStringLiteral("x.y")}) {
        EXPECT_EQ(names.claim(n, &why), n);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    }
}

TEST(Names, ChangeOnlyWhereTheTargetCannotTakeThem)
{
    // A NameSpace remembers what it has given out, so the order of the claims matters: the first
    // "Orders" keeps its name and the later "ORDERS" gets a number.
    NameSpace lite(sqlite());
    QString why;
    EXPECT_EQ(lite.claim(QStringLiteral("Orders")), QStringLiteral("Orders"));
    EXPECT_EQ(lite.claim(QStringLiteral("ORDERS"), &why), QStringLiteral("ORDERS_2")) << "SQLite names ignore case";
    EXPECT_TRUE(why.contains(QStringLiteral("taken")));
    EXPECT_EQ(lite.claim(QStringLiteral("sqlite_stat1"), &why), QStringLiteral("_sqlite_stat1"));
    EXPECT_TRUE(why.contains(QStringLiteral("SQLite keeps names like it")));

    NameSpace pg(postgres());
    EXPECT_EQ(pg.claim(QStringLiteral("Orders")), QStringLiteral("Orders"));
    EXPECT_EQ(pg.claim(QStringLiteral("ORDERS")), QStringLiteral("ORDERS")) << "PostgreSQL's quoted names keep case";
    // 70 characters of two bytes each: cut at a whole character, within 63 bytes.
    const QString umlauts(70, QChar(0xe4));
    // The letter takes two bytes in UTF-8: 31 of them are 62 bytes, and a 32nd would make 64. The
    // second claim needs two bytes for "_2", which leaves 61, so 30 letters remain.
    const QString cut = pg.claim(umlauts, &why);
    EXPECT_EQ(cut, QString(31, QChar(0xe4)));
    EXPECT_TRUE(why.contains(QStringLiteral("at most 63 bytes")));
    EXPECT_EQ(pg.claim(umlauts), QString(30, QChar(0xe4)) + QStringLiteral("_2")) << "the same cut name is taken";
    // A character of two UTF-16 units is never split.
    const QString emoji = QString(30, u'x') + QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600");
    // 30 letters and nine characters of four bytes are 66 bytes, so at least one must go.
    const QString kept = pg.claim(emoji);
    EXPECT_LE(kept.toUtf8().size(), 63);
    EXPECT_FALSE(kept.back().isHighSurrogate());
}

// Attachments: [uint32 compressed][uint32 length], the content (zlib when
// compressed): [uint32 header length][uint32][uint32 extension length][extension], the file.
QByteArray content(const QByteArray &file)
{
    // The header length of 20 counts the three numbers, 12 bytes, and the extension's 8. The
    // extension length of 4 counts UTF-16 units, its end included. Numbers are little-endian.
    QByteArray c;
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            c.append(char((v >> (8 * i)) & 0xff));
    };
    u32(20);
    u32(1);
    u32(4);
    c.append(QByteArray::fromHex("740078007400" "0000")); // "txt" and its end, UTF-16
    c.append(file);
    return c;
}

QByteArray framed(quint32 compressed, const QByteArray &c)
{
    QByteArray out;
    for (quint32 v : {compressed, quint32(c.size())})
        for (int i = 0; i < 4; ++i)
            out.append(char((v >> (8 * i)) & 0xff));
    // Any flag but 0 compresses the content, so a frame with flag 2 is wrong in its flag alone.
    if (compressed)
        out.append(qCompress(c).mid(4)); // qCompress puts the length in front of the zlib stream
    else
        out.append(c);
    return out;
}

TEST(AttachedFiles, AreTakenOutOfTheirWrapping)
{
    const QByteArray file("this is some test data for attachment.");
    EXPECT_EQ(*conversion::attachmentFile(framed(0, content(file))), file);
    EXPECT_EQ(*conversion::attachmentFile(framed(1, content(file))), file);
    // In turn: too short for the two leading numbers, an unknown flag, a zlib stream cut after
    // four bytes, and a header length of 64 in four bytes of content.
    for (const QByteArray &bad : {QByteArray("\x01\x00"), framed(2, content(file)), framed(1, content(file)).left(12),
                                  framed(0, QByteArray("\x40\x00\x00\x00", 4))}) {
        auto r = conversion::attachmentFile(bad);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().number, ErrorNumber::NotADatabase);
    }
}

} // namespace
} // namespace orv::test
