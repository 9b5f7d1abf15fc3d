// Lazy expansion: what each kind of node lists when first opened, the events
// it raises, and that a node is filled once.

#include "controltest.h"

using namespace orv;
using namespace orv::test;

namespace {

// The class adds nothing to ControlTest; it only groups these cases. They change the fake schema
// before load(), open nodes by key, and compare the printed tree and the recorded events with
// fixed text. Where the events matter, the EventSpy is created after load(), so its record holds
// only what the expansions raise.
class ExpansionTest : public ControlTest {};

TEST_F(ExpansionTest, FieldsFolderListsFieldsAndReportsTheCollectionOnce)
{
    load();
    EventSpy spy(control);
    expand(QStringLiteral("KT1>Fields"));
    // Each printed line holds text, key, tag and image between tabs, indented two spaces per
    // level. The key argument picks nodes by the start of their key, so a placeholder, whose key
    // is empty, is left out.
    EXPECT_EQ(treeLines(control, QStringLiteral("KT1>Fields")).toStdString(),
              "  Fields\tKT1>Fields\tFields\tField\n"
              "    A\tKT1>Fields>A\tField\tField\n"
              "    B\tKT1>Fields>B\tField\tField");
    // A's own placeholder is not in the printout above, so it is checked here: filling the folder
    // does not fill the fields in it.
    EXPECT_EQ(node(QStringLiteral("KT1>Fields>A")).child()->text().value(), QStringLiteral("Dummy_Node"));
    // One event for the whole folder, although two fields were added.
    EXPECT_EQ(spy.take().toStdString(), "Fields|5|Fields:Fields");
    EXPECT_EQ(currentNode(), node(QStringLiteral("KT1>Fields")));

    ASSERT_TRUE(node(QStringLiteral("KT1>Fields")).setExpanded(false).ok());
    expand(QStringLiteral("KT1>Fields"));
    // The earlier take() emptied the record, so anything found here would come from opening the
    // folder a second time.
    EXPECT_EQ(spy.take(), QString()) << "a filled folder raises nothing";
    EXPECT_EQ(node(QStringLiteral("KT1>Fields")).children().value(), 2);
}

TEST_F(ExpansionTest, FieldListsPropertiesWithoutValueAndSelectsTheField)
{
    // This entry carries an empty Variant and is shown as N/A. It is not the same as
    // Variant::null(), which leaves the text blank after the equals sign.
    schema().table(QStringLiteral("T1"))->fields[0].properties.push_back(
        {QStringLiteral("Caption"), DaoType::Text, Variant(), true});
    load();
    expand(QStringLiteral("KT1>Fields"));
    // Created after the folder is open, so the folder's own event stays out of the record.
    EventSpy spy(control);
    expand(QStringLiteral("KT1>Fields>A"));
    // A field's properties have keys made of the folder's key, the field's key and the name:
    // KT1>Fields + KT1>Fields>A + >Name. Using that doubled start selects the properties without
    // the field itself.
    EXPECT_EQ(treeLines(control, QStringLiteral("KT1>FieldsKT1>Fields>A")).toStdString(),
              "      Name=A\tKT1>FieldsKT1>Fields>A>Name\tProperty\tProperty\n"
              "      Required=False\tKT1>FieldsKT1>Fields>A>Required\tProperty\tProperty\n"
              "      Caption=N/A\tKT1>FieldsKT1>Fields>A>Caption\tProperty\tProperty");
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KT1>Fields>A")));
    EXPECT_EQ(spy.take().toStdString(), "A|2|Field:A");
}

TEST_F(ExpansionTest, IndexListsAllPropertiesAndRaisesNothing)
{
    load();
    EventSpy spy(control);
    expand(QStringLiteral("KT1>Indexes"));
    // The PK node exists only once its folder has been filled, so the folder has to be opened
    // first.
    expand(QStringLiteral("KT1>Indexes>PK"));
    EXPECT_EQ(treeLines(control, QStringLiteral("KT1>Indexes")).toStdString(),
              "  Indexes\tKT1>Indexes\tIndexes\tIndex\n"
              "    PK\tKT1>Indexes>PK\tIndex\tIndex\n"
              "      Name=PK\tKT1>IndexesKT1>Indexes>PK>Name\tProperty\tProperty\n"
              "      Primary=True\tKT1>IndexesKT1>Indexes>PK>Primary\tProperty\tProperty");
    EXPECT_EQ(tree().selectedNode(), node(QStringLiteral("KT1>Indexes>PK")));
    EXPECT_EQ(spy.take(), QString());
}

// Values under the database folder, a table's folder and a query are cut to
// 50 characters; those of fields and indexes are shown whole.
TEST_F(ExpansionTest, LongStringsAreCutOnlyAboveFieldsAndIndexes)
{
    // Fifty x and then ten digits: a cut at any place after the fiftieth character would let a
    // digit through and fail the comparison.
    const QString sixty = QString(50, u'x') + QStringLiteral("0123456789");
    schema().table(QStringLiteral("T1"))->properties.push_back({QStringLiteral("Long"), DaoType::Memo, Variant(sixty)});
    schema().queries[0].properties.push_back({QStringLiteral("Long"), DaoType::Memo, Variant(sixty)});
    schema().table(QStringLiteral("T1"))->fields[1].properties.push_back({QStringLiteral("Long"), DaoType::Memo, Variant(sixty)});
    schema().table(QStringLiteral("T1"))->indexes[0].properties.push_back({QStringLiteral("Long"), DaoType::Memo, Variant(sixty)});
    // Numbers are not strings and are never cut.
    schema().table(QStringLiteral("T1"))->properties.push_back(
        {QStringLiteral("Big"), DaoType::Double, Variant(1234567890123.5)});
    load();
    expand(QStringLiteral("KT1>Properties"));
    // A query has no folder for its properties; they hang directly under it, so opening the query
    // is enough.
    expand(QStringLiteral("KQ1"));
    expand(QStringLiteral("KT1>Fields"));
    expand(QStringLiteral("KT1>Fields>B"));
    expand(QStringLiteral("KT1>Indexes"));
    expand(QStringLiteral("KT1>Indexes>PK"));
    // The limit counts the value only. With "Long=" in front, the node's text is 55 characters.
    EXPECT_EQ(node(QStringLiteral("KT1>Long")).text().value(), QStringLiteral("Long=") + sixty.left(50));
    EXPECT_EQ(node(QStringLiteral("KQ1>Long")).text().value(), QStringLiteral("Long=") + sixty.left(50));
    EXPECT_EQ(node(QStringLiteral("KT1>FieldsKT1>Fields>B>Long")).text().value(), QStringLiteral("Long=") + sixty);
    EXPECT_EQ(node(QStringLiteral("KT1>IndexesKT1>Indexes>PK>Long")).text().value(), QStringLiteral("Long=") + sixty);
    // All 14 digits must appear; a default six-digit conversion would give 1.23457e+12 instead.
    EXPECT_EQ(node(QStringLiteral("KT1>Big")).text().value(), QStringLiteral("Big=1234567890123.5"));
}

TEST_F(ExpansionTest, NullValueShowsNothingAfterTheEqualsSign)
{
    schema().queries[0].properties.push_back({QStringLiteral("Description"), DaoType::Text, Variant::null()});
    load();
    expand(QStringLiteral("KQ1"));
    EXPECT_EQ(node(QStringLiteral("KQ1>Description")).text().value(), QStringLiteral("Description="));
}

TEST_F(ExpansionTest, EmptyFolderLosesItsPlaceholderForGood)
{
    load();
    expand(QStringLiteral("KT2>Fields"));
    // T2 has no fields. Loading put a placeholder in this folder, and opening it takes that out
    // with nothing to replace it.
    EXPECT_EQ(node(QStringLiteral("KT2>Fields")).children().value(), 0);
}

TEST_F(ExpansionTest, FailedLookupLeavesTheFolderEmptyAndRaisesNothing)
{
    schema().table(QStringLiteral("T1"))->fieldsFail = true;
    load();
    EventSpy spy(control);
    QStringList reported;
    QObject::connect(&control, &Orvale::ErrorReported, &control,
                     [&](int number, const QString &text) { reported << QString::number(number) + u' ' + text; });
    expand(QStringLiteral("KT1>Fields"));
    EXPECT_EQ(node(QStringLiteral("KT1>Fields")).children().value(), 0);
    EXPECT_EQ(spy.take(), QString());
    EXPECT_TRUE(dialogs.log().isEmpty()) << "the user is shown nothing";
    // The host hears of it: the fields, then the lookup for the event, failed.
    EXPECT_EQ(reported, QStringList(2, QStringLiteral("3146 Cannot read the fields of 'T1'.")));
}

// Every row removal makes Qt walk all persistent indexes (one per open node),
// so opening everything must cost the view no removal: the placeholders go
// before their parents' children become rows.
TEST_F(ExpansionTest, OpeningEveryNodeRemovesNoRowFromTheView)
{
    load();
    int removed = 0;
    // Connected after load(), so only removals caused by opening nodes are counted. Both ends are
    // inclusive: a removal of rows 0 to 0 counts as one.
    QObject::connect(tree().model(), &QAbstractItemModel::rowsAboutToBeRemoved, &control,
                     [&removed](const QModelIndex &, int first, int last) { removed += last - first + 1; });
    QString text;
    QTextStream out(&text);
    expandAndPrintTree(control, out, -1);
    out.flush();
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(text.contains(QStringLiteral("Dummy_Node"))) << "every placeholder went";
    // Shows that the walk really got down to an index's properties; otherwise zero removals could
    // just mean that little was opened.
    EXPECT_TRUE(text.contains(QStringLiteral("Primary=True")));
}

TEST_F(ExpansionTest, DatabaseFolderIsNeverFilledTwice)
{
    load();
    expand(QStringLiteral(">Properties"));
    // Loading already put Name, Version and UserVersion here without a placeholder, so opening the
    // folder must leave exactly those three.
    EXPECT_EQ(node(QStringLiteral(">Properties")).children().value(), 3);
}

} // namespace
