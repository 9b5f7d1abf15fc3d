// orvale tree and orvale script with the filter and the relationships, run
// as processes on the sample database.

#include "testenv.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Result of one finished run, with both output streams decoded from UTF-8.
struct Ran {
    int status = -1;
    QString out;
    QString err;
};

// Runs the binary to completion and hands input to it on standard input. A run that takes longer
// than 60 seconds fails the calling test, but as an EXPECT, so the function still returns what it
// has.
Ran orvale(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY the child can't reach an X server, so the commands have to work without one.
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVALE_BINARY), args);
    p.write(input);
    // Ends the child's standard input once the bytes are written. A script read from "-" would
    // otherwise wait for more lines until the timeout.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The first column (indentation and text) of each line whose key starts with prefix.
QString texts(const QString &out, const QString &keyPrefix = QStringLiteral("K"))
{
    QStringList lines;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cols = line.split(u'\t');
        // value(1) gives an empty string for a line with no tab, so such a line is skipped instead
        // of failing an index check. The default prefix "K" also leaves out the database's own
        // line, whose key is ">Properties".
        if (cols.value(1).startsWith(keyPrefix))
            lines << cols.value(0);
    }
    return lines.join(u'\n');
}

TEST(TreeCommandFilter, TheFilterNarrowsTheTablesAndQueriesPrinted)
{
    // Plain "order" matches anywhere in a name, so products_to_reorder and open_orders stay.
    // "ORDER*" ignores case but matches from the start of the name, which drops those two. With
    // --fields a table is kept for a field's name. The order of the names counts too.
    const struct {
        QStringList options;
        const char *tops;
    } cases[] = {
        {{QStringLiteral("--filter"), QStringLiteral("order")}, "orders\norder_lines\norder_totals\nproducts_to_reorder\nopen_orders"},
        {{QStringLiteral("--filter"), QStringLiteral("ORDER*")}, "orders\norder_lines\norder_totals"},
        {{QStringLiteral("--filter"), QStringLiteral("region_id"), QStringLiteral("--fields")}, "regions\ncustomers"},
    };
    for (const auto &c : cases) {
        const Ran r = orvale(QStringList{QStringLiteral("tree"), QStringLiteral("--depth"), QStringLiteral("0")} + c.options
                             + QStringList{orv::test::sampleDatabase()});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        QStringList tops = texts(r.out).split(u'\n');
        // Indented lines belong to something below a top-level entry; only the entries themselves
        // are compared.
        tops.removeIf([](const QString &t) { return t.startsWith(u' '); });
        EXPECT_EQ(tops.join(u'\n').toStdString(), c.tops) << c.options.join(u' ').toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Properties\t>Properties"))) << "the database's properties stay";
    }
}

TEST(TreeCommandFilter, ATableShownForAFieldPrintsThatFieldOnly)
{
    const Ran r = orvale({QStringLiteral("tree"), QStringLiteral("--depth"), QStringLiteral("2"), QStringLiteral("--filter"),
                          QStringLiteral("region_id"), QStringLiteral("--fields"), orv::test::sampleDatabase()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The prefix takes in the table and everything beneath it, so another field or a second
    // section under customers would fail the comparison.
    EXPECT_EQ(texts(r.out, QStringLiteral("Kcustomers")).toStdString(), "customers\n  Fields\n    region_id");
}

TEST(TreeCommandFilter, RelationsListTheKeysBothWays)
{
    const Ran r = orvale({QStringLiteral("tree"), QStringLiteral("--relations"), QStringLiteral("--filter"),
                          QStringLiteral("customers"), QStringLiteral("--depth"), QStringLiteral("2"),
                          orv::test::sampleDatabase()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(texts(r.out, QStringLiteral("Kcustomers>Relations")).toStdString(),
              "  Relations\n    customers_region_id_fkey\n    orders_customer_id_fkey");
    // Checked on the raw output because texts() drops the columns after the key.
    EXPECT_TRUE(r.out.contains(QStringLiteral("    customers_region_id_fkey\tKcustomers>Relations>customers_region_id_fkey\t"
                                              "Relation\tRelation\n")));
}

TEST(ScriptSettings, SetsTheFilterAndTheOtherSettings)
{
    // "pay*" hides orders, so going to the table at the other end of payments_order_id_fkey has to
    // end in a message. The last three lines try an empty filter, one with a space and a bad
    // boolean.
    const Ran r = orvale({QStringLiteral("script"), orv::test::sampleDatabase(), QStringLiteral("-")},
                         "set Filter pay*\n"
                         "set ShowRelations True\n"
                         "choose mnuDBPURefresh\n"
                         "expand Kpayments>Relations\n"
                         "click Kpayments>Relations>payments_order_id_fkey\n"
                         "menu Kpayments>Relations>payments_order_id_fkey\n"
                         "choose mnuDBPUGoTo\n"
                         "set Filter\n"
                         "set Filter x y\n"
                         "set ShowCounts maybe\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The whole output is compared, so the set, refresh and expand lines that succeed must print
    // nothing. The bad value is reported as an error line on standard output, and the exit status
    // is still 0.
    EXPECT_EQ(r.out.toStdString(),
              "event ItemSelected\tpayments_order_id_fkey\t6\n"
              "menu\tmnuDBPUGoTo\tmnuDBPUBar0\tmnuDBPURefresh\n"
              "message\t48\tThe table 'orders' is hidden by the filter.\n"
              "error\t'maybe' is not True or False\n");
}

} // namespace
