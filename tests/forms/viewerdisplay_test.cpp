// What the record set viewer shows beyond the values: the sort indicator, NULL
// apart from the empty string, the number of records, the widths of number
// columns; and Ctrl+C copying the selected cells.

#include "datagridview.h"
#include "frmdatagrid.h"
#include "recordsetmodel.h"
#include "scripteddialogs.h"
#include "testenv.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <map>

using namespace orv;

namespace {

// A raw string, so the tab in Cid's note and the line break in Dee's reach the database as real
// characters. Ann's NULL note and Bob's empty one sit in neighbouring rows to be told apart, and a
// column name holding "]" tests the quoting of names. The ids run in insertion order, so in id
// order row 0 is Ann and row 3 is Dee.
const char *const PeopleSql = R"sql(
CREATE TABLE People(id INTEGER PRIMARY KEY, name TEXT, note TEXT, "odd]name" INTEGER);
INSERT INTO People VALUES (1, 'Ann', NULL, 5), (2, 'Bob', '', 3), (3, 'Cid', 'a	tab', 9), (4, 'Dee', 'two
lines', 1);
)sql";

// Each test gets its own database and form, but nothing is loaded until the test calls open(), so
// it can first change the members or attach a spy. The members depend on their order: the dialogs
// are declared before the form that holds a pointer to them, so they are destroyed after it.
class Display : public testing::Test {
protected:
    // Sets the database, the source and the dialogs before load(). The source may be a table name
    // or a SELECT. A failed ASSERT_TRUE leaves only this function, so the calling test still runs
    // on after it.
    void open(const QString &source)
    {
        form.DB = file;
        form.RS = source;
        form.setDialogService(&dialogs);
        ASSERT_TRUE(form.load());
        form.show();
    }
    DataGridView &grid() { return form.grid(); }
    QHeaderView &header() { return *grid().horizontalHeader(); }
    // "column order" of the indicator, or "none".
    std::string indicator()
    {
        // The section is negative when no column carries the indicator; the order means nothing
        // then, so it is not read.
        if (header().sortIndicatorSection() < 0)
            return "none";
        return std::to_string(header().sortIndicatorSection())
               + (header().sortIndicatorOrder() == Qt::AscendingOrder ? " asc" : " desc");
    }
    // Reads the label the user sees, found by its object name, and not recordCount(), so the
    // wording is tested too.
    QString count() const { return form.findChild<QLabel *>(QStringLiteral("lblRecords"))->text(); }

    QString file = test::makeSqliteDatabase(QString::fromUtf8(PeopleSql));
    ScriptedDialogs dialogs;
    frmDataGrid form;
};

TEST_F(Display, TheSortIndicatorShowsTheColumnAndDirectionOfTheSort)
{
    open(QStringLiteral("People"));
    EXPECT_EQ(indicator(), "none");
    // Calls the form's handler directly with the column and the Shift state, so the header's own
    // reaction to a mouse click plays no part here.
    form.headerClick(1, 0);
    EXPECT_EQ(indicator(), "1 asc");
    form.headerClick(3, 1); // with Shift: descending, by a name holding "]"
    EXPECT_EQ(indicator(), "3 desc");
    // The arrow's direction in words, in the header's tip.
    const QPoint at(header().sectionViewportPosition(3) + 4, header().height() / 2);
    // The point lies 4 pixels inside section 3 at half the header's height, in viewport
    // coordinates. sendEvent() delivers the event before it returns, so the tip can be read on the
    // next line.
    QHelpEvent tip(QEvent::ToolTip, at, header().viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(header().viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("odd]name: sorted descending"));
    // A filter keeps the order, so the indicator stays.
    dialogs.queueAnswer(QStringLiteral("id > 1"));
    // The answer has to be queued before the command runs, because the command asks the scripted
    // dialogs for it while it executes.
    form.filterCommand();
    EXPECT_EQ(indicator(), "3 desc");
    // A sort the engine refuses changes nothing, also not the indicator.
    dialogs.queueAnswer(QStringLiteral("nosuchcolumn"));
    form.sortCommand();
    EXPECT_EQ(indicator(), "3 desc");
    // Only the first term counts: NAME DESC gives column 1 descending, and the id after the comma
    // is not shown.
    dialogs.queueAnswer(QStringLiteral("NAME DESC, id"));
    form.sortCommand();
    EXPECT_EQ(indicator(), "1 desc") << "the first term, matched without case";
    // The indicator stands at "1 desc" before this sort, so "none" proves that it was taken away
    // and not merely never set.
    dialogs.queueAnswer(QStringLiteral("length(name)"));
    form.sortCommand();
    EXPECT_EQ(indicator(), "none") << "sorted, but not by a column";
}

// The header flips its own indicator on a click, before the viewer sorts;
// the indicator must show the sort that came of it, also when none did.
TEST_F(Display, AClickOnTheRealHeaderLeavesTheIndicatorWithTheSort)
{
    open(QStringLiteral("SELECT 1 AS a UNION SELECT 2"));
    // Measured before any sort, for the comparison at the end of the test: a header that widens
    // for the arrow would shift the columns under the user.
    const int width = header().sectionSize(0);
    const QRect first(header().sectionViewportPosition(0), 0, header().sectionSize(0), header().height());
    // The centre keeps the click clear of the section's edges, where a press would begin a resize
    // instead.
    QTest::mouseClick(header().viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    EXPECT_EQ(indicator(), "0 asc");
    // The header alone would turn the arrow to descending on this second click, so "0 asc" shows
    // that the viewer put its own order back.
    QTest::mouseClick(header().viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    EXPECT_EQ(indicator(), "0 asc") << "a second plain click sorts ascending again";
    QTest::mouseClick(header().viewport(), Qt::LeftButton, Qt::ShiftModifier, first.center());
    EXPECT_EQ(indicator(), "0 desc");
    EXPECT_EQ(header().sectionSize(0), width) << "the arrow had its room before the first sort";
}

// One sort expression and the indicator it should lead to. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct SortCase {
    const char *name;
    const char *sort;
    int column; // -1: no indicator
    bool descending;
};

class SortTerms : public testing::TestWithParam<SortCase> {};

TEST_P(SortTerms, NameTheColumnOfTheFirstTerm)
{
    const std::vector<ColumnInfo> columns = {{QStringLiteral("id")}, {QStringLiteral("full name")},
                                             {QStringLiteral("a]b")}, {QStringLiteral("Qty")}};
    // The order is compared only when a column was found, so the cases with -1 say nothing about
    // it.
    Qt::SortOrder order = Qt::AscendingOrder;
    const int column = DataGridView::sortColumn(QString::fromUtf8(GetParam().sort), columns, &order);
    EXPECT_EQ(column, GetParam().column);
    if (column >= 0) {
        EXPECT_EQ(order, GetParam().descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

// Two cases turn on where the first term ends. In "[full name], id desc" the desc belongs to id,
// so column 1 is ascending. In "coalesce(id, 0), Qty" the comma inside the call does not end the
// term; the first term is a call, so the result is -1 although Qty is a column.
INSTANTIATE_TEST_SUITE_P(
    Expressions, SortTerms,
    testing::Values(SortCase{"bare", "id", 0, false}, SortCase{"bracketed_desc", "[full name] desc", 1, true},
                    SortCase{"quoted_with_bracket", "\"a]b\" DESC", 2, true}, SortCase{"ascending_word", "qty asc", 3, false},
                    SortCase{"first_of_several", "[full name], id desc", 1, false},
                    SortCase{"comma_inside_a_call", "coalesce(id, 0), Qty", -1, false},
                    SortCase{"expression", "id * 2", -1, false}, SortCase{"unknown", "nothere", -1, false},
                    SortCase{"empty", "", -1, false}),
    [](const testing::TestParamInfo<SortCase> &info) { return std::string(info.param.name); });

TEST_F(Display, NullIsGreyedAndApartFromTheEmptyString)
{
    open(QStringLiteral("SELECT id, note FROM People ORDER BY id"));
    const RecordsetModel &model = *grid().recordsetModel();
    // Ordered by id, rows 0, 1 and 2 are Ann, Bob and Cid, whose notes are NULL, empty and
    // ordinary text.
    const QModelIndex null = model.index(0, 1), empty = model.index(1, 1), text = model.index(2, 1);
    EXPECT_EQ(model.data(null).toString(), QStringLiteral("NULL"));
    EXPECT_EQ(model.data(empty).toString(), QString());
    EXPECT_TRUE(model.data(null, RecordsetModel::NullRole).toBool());
    EXPECT_TRUE(model.data(null, Qt::FontRole).value<QFont>().italic());
    for (const QModelIndex &i : {empty, text}) {
        EXPECT_FALSE(model.data(i, RecordsetModel::NullRole).toBool());
        // An invalid font value leaves the cell in the view's own font, so only NULL stands out.
        EXPECT_FALSE(model.data(i, Qt::FontRole).isValid());
    }
    // Greyed as a placeholder is, in the grid's own palette: a dark one or a
    // host's. Marked here in a colour no other text has.
    QPalette marked = grid().palette();
    marked.setColor(QPalette::PlaceholderText, QColor(255, 0, 0));
    grid().setPalette(marked);
    // A selected cell is painted in the highlight colours, which would hide the marked one.
    grid().clearSelection();
    const QImage shown = grid().viewport()->grab().toImage();
    const auto redPixels = [&](const QModelIndex &cell) {
        int n = 0;
        const QRect r = grid().visualRect(cell);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // Adds 1 for each reddish pixel. The limits are loose because smoothed glyph edges
                // blend with the background: on white, (255, 100, 100) still counts and (255, 128,
                // 128) does not.
                n += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            }
        return n;
    };
    EXPECT_GT(redPixels(null), 3) << "the NULL mark is drawn in the palette's placeholder colour";
    EXPECT_EQ(redPixels(text), 0);
    EXPECT_EQ(redPixels(model.index(0, 0)), 0);
    // The script runner's grid and `orvale records` still write NULL as an empty field.
    EXPECT_EQ(form.gridCsv(1).section(u'\n', 2, 2), QStringLiteral("1,"));
}

TEST_F(Display, AScreenReaderHearsEachCellWithItsColumnAndRecord)
{
    open(QStringLiteral("People"));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid());
    ASSERT_TRUE(table && table->tableInterface());
    EXPECT_EQ(table->role(), QAccessible::Table);
    // name|description|column header, as the grid's accessible table gives them.
    const auto told = [&](int row, int column) {
        QAccessibleInterface *cell = table->tableInterface()->cellAt(row, column);
        if (!cell || !cell->tableCellInterface())
            return std::string("no cell");
        const QList<QAccessibleInterface *> headers = cell->tableCellInterface()->columnHeaderCells();
        return (cell->text(QAccessible::Name) + u'|' + cell->text(QAccessible::Description) + u'|'
                + (headers.isEmpty() ? QString() : headers.first()->text(QAccessible::Name)))
            .toStdString();
    };
    EXPECT_EQ(told(0, 2), "NULL|note, record 1|note");
    EXPECT_EQ(told(1, 1), "Bob|name, record 2|name");
    // The grid's rows are the records on screen: the record is the set's own.
    form.resize(form.width(), grid().verticalHeader()->defaultSectionSize() * 2 + grid().y()
                                  + grid().horizontalHeader()->height() + 8);
    QCoreApplication::processEvents();
    // Top records count from 0 while the spoken record numbers count from 1, so the record at
    // position 2 is read as record 3.
    grid().setTopRecord(2);
    ASSERT_EQ(grid().topRecord(), 2);
    // The ids equal the record numbers here, so a name read from any row tells which number must
    // go with it, however many rows the grid shows.
    const std::map<std::string, int> ids = {{"Ann", 1}, {"Bob", 2}, {"Cid", 3}, {"Dee", 4}};
    const int rows = table->tableInterface()->rowCount();
    ASSERT_GT(rows, 0);
    EXPECT_NE(told(0, 1).substr(0, 3), "Ann") << "the grid's first row is no longer the first record";
    for (int row = 0; row < rows; ++row) {
        const std::string cell = told(row, 1);
        // Cuts at the first bar: "Cid|name, record 3|name" gives "Cid".
        const std::string name = cell.substr(0, cell.find('|'));
        // Stops at an unknown name with the whole cell in the message; ids.at() below would throw
        // on it.
        ASSERT_TRUE(ids.count(name)) << cell;
        EXPECT_EQ(cell, name + "|name, record " + std::to_string(ids.at(name)) + "|name");
    }
}

TEST_F(Display, TheNumberOfRecordsIsShownAndFollowsFilters)
{
    // Attached before open(), so the signal from loading is counted as well as the one from the
    // filter.
    QSignalSpy counts(&form, &frmDataGrid::recordCountChanged);
    open(QStringLiteral("People"));
    EXPECT_EQ(count(), QStringLiteral("4 records"));
    EXPECT_EQ(form.recordCount(), 4);
    dialogs.queueAnswer(QStringLiteral("id = 2"));
    form.filterCommand();
    EXPECT_EQ(count(), QStringLiteral("1 record"));
    ASSERT_GE(counts.count(), 2);
    EXPECT_EQ(counts.last().at(0).toLongLong(), 1);
    // Beside the buttons, within the strip.
    auto *label = form.findChild<QLabel *>(QStringLiteral("lblRecords"));
    auto *close = form.findChild<QWidget *>(QStringLiteral("cmdClose"));
    EXPECT_GT(label->x(), close->geometry().right());
    EXPECT_LE(label->geometry().right(), form.width());
}

TEST_F(Display, CtrlCCopiesTheSelectedCellsAsTabSeparatedText)
{
    open(QStringLiteral("SELECT id, name, note FROM People ORDER BY id"));
    // Text left on the clipboard by something else could otherwise pass for the copy.
    QApplication::clipboard()->clear();
    const RecordsetModel &model = *grid().recordsetModel();
    // Selects the name and note columns of all four rows; id stays out, so it must be missing from
    // the copied text.
    grid().selectionModel()->select(QItemSelection(model.index(0, 1), model.index(3, 2)), QItemSelectionModel::Select);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "Ann\t\n"            // NULL: an empty field
              "Bob\t\n"            // the empty string
              "Cid\ta\\ttab\n"     // escapes keep one line per row and one field per cell
              "Dee\ttwo\\nlines\n");
    // Cells not selected inside the span stay empty.
    grid().clearSelection();
    grid().selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select);
    grid().selectionModel()->select(model.index(1, 2), QItemSelectionModel::Select);
    // The text covers the rectangle around the selection, here rows 0 to 1 and columns 0 to 2.
    // Each row has two tabs, and of the six fields only the id 1 has text, since the other
    // selected cell is Bob's empty note.
    EXPECT_EQ(grid().selectedText().toStdString(), "1\t\t\n\t\t\n");
}

// Ids of a big table: the first rows are short numbers, the last are long.
TEST(NumberColumns, GrowWhenWiderValuesScrollIntoView)
{
    // Ids 1 to 2999 have at most four digits and only the last of the 3000 rows has twelve, so the
    // wide value is far from the rows first on screen.
    const QString file = test::makeSqliteDatabase(QStringLiteral(
        "CREATE TABLE Big(id INTEGER PRIMARY KEY);"
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
        "INSERT INTO Big SELECT CASE WHEN x < 3000 THEN x ELSE 123456789012 END FROM n;"));
    frmDataGrid form;
    ScriptedDialogs dialogs;
    form.setDialogService(&dialogs);
    form.DB = file;
    form.RS = QStringLiteral("Big");
    ASSERT_TRUE(form.load());
    form.show();
    DataGridView &grid = form.grid();
    const int before = grid.columnWidth(0);
    // Positions count from 0, so 3000 is one past the last record; the request is meant to bring
    // the end of the table into view.
    grid.setTopRecord(grid.recordsetModel()->totalRows());
    // The width of the digits alone, without cell margins, so it is the least at which the number
    // can be read in full.
    const int needed = grid.fontMetrics().horizontalAdvance(QStringLiteral("123456789012"));
    EXPECT_GT(grid.columnWidth(0), before);
    EXPECT_GE(grid.columnWidth(0), needed);
    grid.setTopRecord(0);
    EXPECT_GE(grid.columnWidth(0), needed) << "scrolling back does not narrow it again";
}

} // namespace
