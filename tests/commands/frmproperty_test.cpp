// The property value dialog on its own: the editor it picks for a value, its
// captions and layout, what OK writes (and does not), a refusal that keeps it
// open, AllowEdit, and Enter and Esc.

#include "fakeengine.h"
#include "frmproperty.h"
#include "testenv.h"
#include "scripteddialogs.h"
#include "twips.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// One line of 40,005 characters: more than a one-line box takes by default.
QString longRule()
{
    // The length is 5 for the opening part, 39,999 for the filler and 1 for the closing quote. The
    // default limit of a QLineEdit is 32,767.
    return QStringLiteral("x = '") + QString(39999, u'y') + u'\'';
}

// One table whose properties cover the kinds of value the dialog tells apart. Format is Null and
// Caption is an empty text, and the two must stay distinct: the first opens in the tall box, the
// second in the one-line box.
std::shared_ptr<FakeSchema> propertySchema()
{
    auto s = std::make_shared<FakeSchema>();
    FakeTable t;
    t.name = QStringLiteral("T");
    auto writable = [](const char *name, int type, Variant v) {
        return FakeProperty{QString::fromLatin1(name), type, std::move(v), false, true};
    };
    t.properties = {
        writable("Hidden", DaoType::Boolean, Variant(true)),
        writable("Locked", DaoType::Boolean, Variant(false)),
        writable("Description", DaoType::Text, Variant(QStringLiteral("People"))),
        writable("Width", DaoType::Long, Variant(1440)),
        writable("Notes", DaoType::Memo, Variant(QStringLiteral("Line one\r\nLine two"))),
        writable("Script", DaoType::Memo, Variant(QStringLiteral("select *\nfrom t"))),
        writable("Format", DaoType::Text, Variant::null()),
        writable("Caption", DaoType::Text, Variant(QString())),
        writable("Rule", DaoType::Text, Variant(longRule())),
    };
    s->tables = {t};
    return s;
}

// Drives the dialog against the fake engine without the tree or the Edit command. Google Test
// builds a new fixture for each test, so writes and refusals of one test do not reach the next.
class PropertyDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto opened = DBEngine::openDatabase(fake.schema->fileName);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // unopened database.
        ASSERT_TRUE(opened.ok());
        db = *opened;
        // Sends the dialog's messages to the script, where log() can read them, instead of opening
        // a real message box that would wait for a user.
        dialog.setDialogService(&dialogs);
    }
    // Fetches the property through the engine's objects, as a caller of the dialog would. A
    // missing one is reported by name and comes back as null.
    std::shared_ptr<Property> property(const QString &name)
    {
        auto table = (*db->tableDefs())->item(QStringLiteral("T"));
        auto p = (*(*table)->properties())->item(name);
        EXPECT_TRUE(p.ok()) << name.toStdString();
        return p ? *p : nullptr;
    }
    // Looks into the fake schema itself, past the engine's objects, so a test sees what was really
    // written and not what the dialog or its property object holds.
    FakeProperty &stored(const char *name)
    {
        for (auto &p : fake.schema->tables[0].properties)
            if (p.name == QLatin1String(name))
                return p;
        static FakeProperty none;
        ADD_FAILURE() << name;
        return none;
    }
    // Shows the dialog on the property as the Edit command does, answering from the script.
    void run(const char *name, bool allowEdit, const QStringList &answers)
    {
        // The property and AllowEdit are set before the dialog is shown, because showing it is
        // what fills the editor. The answers are queued first too, since showModal() returns after
        // the dialog has ended.
        dialog.PropObject = property(QString::fromLatin1(name));
        dialog.AllowEdit = allowEdit;
        for (const QString &a : answers)
            dialogs.queueAnswer(a);
        dialogs.showModal(dialog);
    }
    template<class W>
    W *child(const char *name) const
    {
        // Looks a widget up by object name and type together; either one being wrong gives null,
        // which is reported with the name.
        W *w = dialog.findChild<W *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Which editor is seen: "check", "line", "tall".
    QString visibleEditor() const
    {
        QStringList seen;
        if (child<QLineEdit>("txtPropValue0")->isVisible())
            seen << QStringLiteral("line");
        if (child<QPlainTextEdit>("txtPropValue1")->isVisible())
            seen << QStringLiteral("tall");
        // The check box counts when neither text box is seen. Two text boxes seen at once give
        // 'line,tall', which matches no expected value, so an overlap fails the test.
        if (seen.isEmpty() && child<QCheckBox>("chkPropValue")->isVisible())
            seen << QStringLiteral("check");
        return seen.join(u',');
    }
    QString log() const
    {
        QStringList lines;
        // A message's line leaves out the answer it was given, so 'Message(0):text' has no '=OK'
        // at its end. A form's line keeps its answer.
        for (const auto &e : dialogs.log())
            lines << (e.kind == ScriptedDialogs::Entry::Message ? QStringLiteral("Message(%1):%2").arg(e.style).arg(e.text)
                                                                : QStringLiteral("Form:") + e.text + u'=' + e.answer);
        return lines.join(u'\n');
    }

    // Members are destroyed from the last to the first. The dialog, which was given a pointer to
    // the scripted service, therefore goes before that service, and both go before the database
    // and the fake engine.
    FakeDatabase fake{propertySchema()};
    std::shared_ptr<Database> db;
    ScriptedDialogs dialogs;
    frmProperty dialog;
};

struct EditorCase {
    const char *name;
    const char *property;
    const char *editor;  // the one seen
    const char *shown;   // its text, or "checked"/"unchecked"
    // The index of the text box in use: 0 for txtPropValue0, 1 for txtPropValue1. A Boolean gives
    // 0 as well, so this number does not tell a check box from a one-line box and the editor is
    // checked separately.
    int activeBox;
};

class PropertyDialogEditor : public PropertyDialogTest, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(PropertyDialogEditor, PicksTheEditorForTheValue)
{
    const EditorCase &c = GetParam();
    dialog.PropObject = property(QString::fromLatin1(c.property));
    dialog.AllowEdit = true;
    // Shown without a modal loop, so control returns at once and the widgets can be inspected
    // while the dialog is open.
    dialog.show();
    EXPECT_EQ(visibleEditor().toStdString(), c.editor);
    EXPECT_EQ(dialog.activeBox(), c.activeBox);
    QString shown;
    if (QLatin1String(c.editor) == u"check")
        shown = child<QCheckBox>("chkPropValue")->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    else if (QLatin1String(c.editor) == u"line")
        shown = child<QLineEdit>("txtPropValue0")->text();
    else
        shown = child<QPlainTextEdit>("txtPropValue1")->toPlainText();
    // QPlainTextEdit gives its line breaks back as a bare line feed, so the stored 'Line
    // one\r\nLine two' is expected here as 'Line one\nLine two'.
    EXPECT_EQ(shown.toStdString(), c.shown);
    dialog.hide();
}

// A bare line feed is enough to pick the tall box, and so is Null, which has no text at all. A
// number goes to the one-line box in its text form: 1440 is shown as '1440'.
INSTANTIATE_TEST_SUITE_P(
    Values, PropertyDialogEditor,
    ::testing::Values(EditorCase{"BooleanTrue", "Hidden", "check", "checked", 0},
                      EditorCase{"BooleanFalse", "Locked", "check", "unchecked", 0},
                      EditorCase{"Text", "Description", "line", "People", 0},
                      EditorCase{"Number", "Width", "line", "1440", 0},
                      EditorCase{"EmptyText", "Caption", "line", "", 0},
                      EditorCase{"TwoLines", "Notes", "tall", "Line one\nLine two", 1},
                      EditorCase{"LineFeedOnly", "Script", "tall", "select *\nfrom t", 1},
                      EditorCase{"Null", "Format", "tall", "", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PropertyDialogTest, CaptionsAndLayoutInTwips)
{
    // Before the dialog is shown the check box still has its design caption; showing it puts the
    // property's name there, as checked further down.
    EXPECT_EQ(child<QCheckBox>("chkPropValue")->text(), QStringLiteral("Check1"));
    dialog.PropObject = property(QStringLiteral("Hidden"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hidden Property Value"));
    // The prompt is what the script's log prints after 'Form:', so it has to agree with the title.
    EXPECT_EQ(dialog.scriptPrompt(), QStringLiteral("Hidden Property Value"));
    EXPECT_EQ(child<QLabel>("lblLabel")->text(), QStringLiteral("&Enter property value:"));
    EXPECT_EQ(child<QPushButton>("cmdOK")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(child<QPushButton>("cmdCancel")->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(child<QCheckBox>("chkPropValue")->text(), QStringLiteral("Hidden"));
    EXPECT_TRUE(child<QPushButton>("cmdOK")->isDefault());

    // Expected sizes are converted for this dialog's own screen resolution and not written in
    // pixels. At 96 dots to the inch a pixel is 15 twips, so the design size of 5400 by 1455
    // becomes 360 by 97.
    auto px = [this](double x) { return Twips::toPixelsX(&dialog, x); };
    auto py = [this](double y) { return Twips::toPixelsY(&dialog, y); };
    EXPECT_EQ(dialog.size(), QSize(px(5400), py(1455))) << "opens at its design size";
    // The design size is also the smallest, so the fixed positions below cannot be squeezed into
    // each other.
    EXPECT_EQ(dialog.minimumSize(), dialog.size());
    EXPECT_GT(dialog.maximumSize().width(), dialog.size().width()) << "it may be made larger";
    EXPECT_GT(dialog.maximumSize().height(), dialog.size().height());
    const Qt::WindowFlags flags = dialog.windowFlags();
    // Window types are values that share bits, not separate flags: Qt::Tool contains the bits of
    // Qt::Dialog. The type has to be masked out and compared whole.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(child<QLabel>("lblLabel")->geometry(), QRect(px(135), py(60), px(4365), py(225)));
    // The three editors share one corner and one width, since one of them is seen at a time. The
    // tall box ends at 315 + 660 = 975 twips, above the buttons at 1050.
    EXPECT_EQ(child<QLineEdit>("txtPropValue0")->geometry(), QRect(px(135), py(315), px(5070), py(300)));
    EXPECT_EQ(child<QPlainTextEdit>("txtPropValue1")->geometry(), QRect(px(135), py(315), px(5070), py(660)));
    EXPECT_EQ(child<QCheckBox>("chkPropValue")->geometry(), QRect(px(135), py(315), px(5070), py(300)));
    EXPECT_EQ(child<QPushButton>("cmdOK")->geometry(), QRect(px(2190), py(1050), px(1335), py(360)));
    EXPECT_EQ(child<QPushButton>("cmdCancel")->geometry(), QRect(px(3735), py(1050), px(1335), py(360)));
    const QPoint screenCentre = dialog.screen()->availableGeometry().center();
    // A distance of up to 2 pixels is allowed, because halving odd sizes rounds.
    EXPECT_LE((dialog.frameGeometry().center() - screenCentre).manhattanLength(), 2) << "centred on the screen";
    dialog.hide();
}

// Made larger, the boxes take the room (the tall box its height too) and the
// buttons keep to the bottom right corner; it opens with the value selected,
// so typing replaces it.
TEST_F(PropertyDialogTest, GrowsWithItsBoxesAndOpensWithTheValueSelected)
{
    auto px = [this](double x) { return Twips::toPixelsX(&dialog, x); };
    auto py = [this](double y) { return Twips::toPixelsY(&dialog, y); };
    dialog.PropObject = property(QStringLiteral("Notes"));
    dialog.AllowEdit = true;
    dialog.show();
    auto *tall = child<QPlainTextEdit>("txtPropValue1");
    // QTextCursor gives a line break in a selection as the paragraph separator, not as a line
    // feed, so the expected text is put together with that character.
    EXPECT_EQ(tall->textCursor().selectedText(), QStringLiteral("Line one") + QChar(QChar::ParagraphSeparator) + QStringLiteral("Line two"));
    EXPECT_EQ(dialog.focusWidget(), tall);
    const QSize grown = dialog.size() + QSize(200, 150);
    dialog.resize(grown);
    EXPECT_EQ(tall->geometry(), QRect(px(135), py(315), px(5070) + 200, py(660) + 150));
    const QRect ok = child<QPushButton>("cmdOK")->geometry();
    // Compares the gap to the right edge after growing with the gap in the design: 5400 - (2190 +
    // 1335) = 1875 twips. QRect::right() is one less than left plus width, but that happens on
    // both sides and cancels out. The next line does the same for the bottom edge.
    EXPECT_EQ(grown.width() - ok.right(), px(5400) - QRect(px(2190), py(1050), px(1335), py(360)).right());
    EXPECT_EQ(grown.height() - ok.bottom(), py(1455) - QRect(px(2190), py(1050), px(1335), py(360)).bottom());
    dialog.hide();

    // The first dialog showed the tall box, so the one-line box is tried in a dialog of its own.
    // It is widened and not made taller.
    frmProperty line;
    line.setDialogService(&dialogs);
    line.PropObject = property(QStringLiteral("Description"));
    line.AllowEdit = true;
    line.show();
    auto *box = line.findChild<QLineEdit *>(QStringLiteral("txtPropValue0"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("People"));
    line.resize(line.size() + QSize(300, 0));
    EXPECT_EQ(box->width(), px(5070) + 300);
}

// With AllowEdit False a text box looks as it is, not to be typed into: its
// background is the form's, where an editable one has the usual one.
TEST_F(PropertyDialogTest, ALockedBoxLooksReadOnly)
{
    for (const bool allowEdit : {false, true}) {
        for (const char *name : {"Description", "Notes"}) {
            SCOPED_TRACE(std::string(name) + (allowEdit ? " editable" : " locked"));
            // A new dialog for each combination, so no palette or read-only state is carried over
            // from the one before.
            frmProperty d;
            d.setDialogService(&dialogs);
            d.PropObject = property(QString::fromLatin1(name));
            d.AllowEdit = allowEdit;
            d.show();
            // The two branches have different pointer types; the cast gives the expression the
            // common type QWidget *.
            QWidget *box = d.activeBox() == 0 ? static_cast<QWidget *>(d.findChild<QLineEdit *>(QStringLiteral("txtPropValue0")))
                                              : d.findChild<QPlainTextEdit *>(QStringLiteral("txtPropValue1"));
            const QColor base = box->palette().color(QPalette::Base);
            if (allowEdit) {
                // QApplication::palette(box) is the default palette for that class of widget, so
                // this compares with a box nobody has recoloured.
                EXPECT_EQ(base, QApplication::palette(box).color(QPalette::Base));
            } else {
                EXPECT_EQ(base, d.palette().color(QPalette::Window));
                // Guards the check before it: in a style whose windows and text boxes have the
                // same colour, that check would pass even for a box that was left alone.
                EXPECT_NE(base, QApplication::palette(box).color(QPalette::Base)) << "the style draws both alike";
            }
        }
    }
}

TEST_F(PropertyDialogTest, UncheckingABooleanWritesFalse)
{
    run("Hidden", true, {QStringLiteral("False")});
    EXPECT_TRUE(dialog.OK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(stored("Hidden").value, Variant(false));
}

TEST_F(PropertyDialogTest, OneLineTextIsWrittenWhenItDiffers)
{
    // The answer 'OK' accepts the dialog with its editor as it stands, here with '1440' still in
    // the box.
    run("Width", true, {QStringLiteral("OK")});
    EXPECT_TRUE(dialog.OK);
    // Counts writes instead of comparing values, since writing 1440 over 1440 would leave no trace
    // in the value.
    EXPECT_EQ(fake.schema->propertyWrites, 0) << "an unchanged text writes nothing";
    frmProperty again;
    again.setDialogService(&dialogs);
    again.PropObject = property(QStringLiteral("Width"));
    again.AllowEdit = true;
    dialogs.queueAnswer(QStringLiteral("2880"));
    dialogs.showModal(again);
    EXPECT_TRUE(again.OK);
    EXPECT_EQ(stored("Width").value.toText(), QStringLiteral("2880"));
}

// A number is typed the user's way and written as a number; text that is no
// number of the property's kind goes on as typed.
struct TypedNumber {
    const char *name;
    QLocale::Language language;
    QLocale::Country country;
    const char *typed;
    Variant written;
};

class TypedNumbers : public PropertyDialogTest, public ::testing::WithParamInterface<TypedNumber> {
protected:
    void TearDown() override { QLocale::setDefault(m_saved); }
    // A default-constructed QLocale holds the default in force at that moment, so this is taken
    // before the test body changes it. TearDown puts it back, even after a failed check, because
    // the default is shared by the whole process.
    const QLocale m_saved;
};

TEST_P(TypedNumbers, AreReadInTheUsersLocale)
{
    // Has to come before the run, since the typed text is read in the default locale when OK takes
    // it.
    QLocale::setDefault(QLocale(GetParam().language, GetParam().country));
    run("Width", true, {QString::fromUtf8(GetParam().typed)});
    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(stored("Width").value, GetParam().written) << stored("Width").value.toText().toStdString();
}

// The German '1.234' is 1234 because the point groups digits there. 99999999999 is above
// 2,147,483,647 and goes on as a longer whole number. '3,5' is a number in German but not a whole
// one, and '12abc' is not cut to 12; both are handed on as text.
INSTANTIATE_TEST_SUITE_P(
    Locales, TypedNumbers,
    ::testing::Values(TypedNumber{"EnglishGroups", QLocale::English, QLocale::UnitedStates, "1,234", Variant::longInt(1234)},
                      TypedNumber{"GermanGroups", QLocale::German, QLocale::Germany, "1.234", Variant::longInt(1234)},
                      TypedNumber{"GermanPlain", QLocale::German, QLocale::Germany, "-7", Variant::longInt(-7)},
                      TypedNumber{"BeyondLong", QLocale::English, QLocale::UnitedStates, "99999999999",
                                  Variant::longLong(99999999999LL)},
                      TypedNumber{"GermanFraction", QLocale::German, QLocale::Germany, "3,5", Variant(QStringLiteral("3,5"))},
                      TypedNumber{"Words", QLocale::English, QLocale::UnitedStates, "12abc", Variant(QStringLiteral("12abc"))}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PropertyDialogTest, TallBoxWritesItsTextWithTheValuesLineBreaks)
{
    run("Notes", true, {QStringLiteral("OK")});
    EXPECT_TRUE(dialog.OK);
    // The box holds 'Line one\nLine two' while the property holds CR LF. Comparing the two without
    // allowing for that would count as a change and write the value.
    EXPECT_EQ(fake.schema->propertyWrites, 0) << "the box's own line breaks are no change";

    frmProperty again;
    again.setDialogService(&dialogs);
    again.PropObject = property(QStringLiteral("Notes"));
    again.AllowEdit = true;
    again.show();
    // Stops the test here if the one-line box was chosen, since the next line puts its text into
    // the tall one.
    ASSERT_EQ(again.activeBox(), 1);
    again.findChild<QPlainTextEdit *>(QStringLiteral("txtPropValue1"))->setPlainText(QStringLiteral("One\nTwo\nThree"));
    QTest::mouseClick(again.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_TRUE(again.OK);
    EXPECT_FALSE(again.isVisible());
    // The text was set with bare line feeds, and both breaks come out as CR LF, the kind the old
    // value had.
    EXPECT_EQ(stored("Notes").value, Variant(QStringLiteral("One\r\nTwo\r\nThree")));
}

// A value longer than a one-line box shows opens whole in the tall box, and
// text of that length typed into the one-line box is written whole: nothing
// is cut without a word.
TEST_F(PropertyDialogTest, LongValuesAreNeverCut)
{
    ASSERT_EQ(longRule().size(), 40005);
    dialog.PropObject = property(QStringLiteral("Rule"));
    dialog.AllowEdit = true;
    dialog.show();
    // The rule has no line break, so its length alone must have sent it to the tall box.
    EXPECT_EQ(visibleEditor(), QStringLiteral("tall"));
    EXPECT_EQ(child<QPlainTextEdit>("txtPropValue1")->toPlainText(), longRule());
    dialog.scriptAnswer(QStringLiteral("OK"));
    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(fake.schema->propertyWrites, 0) << "an unchanged value writes nothing";

    frmProperty again;
    again.setDialogService(&dialogs);
    again.PropObject = property(QStringLiteral("Description"));
    again.AllowEdit = true;
    again.show();
    auto *line = again.findChild<QLineEdit *>(QStringLiteral("txtPropValue0"));
    line->selectAll();
    // Under the default limit of 32,767 characters this insertion would silently lose the last
    // 7,238. Description opens with a short text, so the limit has to be lifted on a box that was
    // chosen for 'People'.
    line->insert(longRule()); // as a paste puts it in
    QTest::mouseClick(again.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_TRUE(again.OK);
    EXPECT_EQ(stored("Description").value, Variant(longRule()));
}

TEST_F(PropertyDialogTest, NullValueTakesWhatIsTyped)
{
    run("Format", true, {QStringLiteral("OK")});
    EXPECT_TRUE(dialog.OK);
    // Writing the box's empty text would have turned Null into an empty string, a different value.
    EXPECT_TRUE(stored("Format").value.isNull()) << "an empty box leaves Null";

    frmProperty again;
    again.setDialogService(&dialogs);
    again.PropObject = property(QStringLiteral("Format"));
    again.AllowEdit = true;
    dialogs.queueAnswer(QStringLiteral("General"));
    dialogs.showModal(again);
    EXPECT_TRUE(again.OK);
    EXPECT_EQ(stored("Format").value, Variant(QStringLiteral("General")));
}

struct LockedCase {
    const char *name;
    const char *property;
    const char *answer;
    int writes; // property writes OK makes
};

class PropertyDialogLocked : public PropertyDialogTest, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(PropertyDialogLocked, AllowEditFalseShowsButTakesNoChange)
{
    const LockedCase &c = GetParam();
    // A copy taken before the dialog opens, so a later write to the stored property cannot change
    // it.
    const Variant before = stored(c.property).value;
    dialog.PropObject = property(QString::fromLatin1(c.property));
    dialog.AllowEdit = false;
    dialog.show();
    // A QCheckBox has no read-only state, so it is disabled. The text boxes are made read-only
    // instead, which still lets their text be selected and copied.
    if (dialog.PropObject->type() == DaoType::Boolean)
        EXPECT_FALSE(child<QCheckBox>("chkPropValue")->isEnabled());
    else if (dialog.activeBox() == 0)
        EXPECT_TRUE(child<QLineEdit>("txtPropValue0")->isReadOnly());
    else
        EXPECT_TRUE(child<QPlainTextEdit>("txtPropValue1")->isReadOnly());
    dialog.scriptAnswer(QString::fromLatin1(c.answer));
    // A locked dialog still ends with OK; what AllowEdit holds back is the change, not the button.
    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(stored(c.property).value, before);
    // Tells a write of the same value from no write at all: the Boolean row leaves the value as it
    // was and yet makes one write.
    EXPECT_EQ(fake.schema->propertyWrites, c.writes);
}

// A Boolean's unchanged value is written back; other values are not written.
INSTANTIATE_TEST_SUITE_P(Kinds, PropertyDialogLocked,
                         ::testing::Values(LockedCase{"Boolean", "Hidden", "False", 1},
                                           LockedCase{"Text", "Description", "Other", 0},
                                           LockedCase{"TallText", "Notes", "Other", 0},
                                           LockedCase{"Null", "Format", "Other", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PropertyDialogTest, RefusedValueKeepsTheDialogOpenWithTheFocusOnTheEditor)
{
    // The refusal can be set before the dialog opens, because showing it writes nothing. The
    // script is then fed directly, without showModal(), so the log holds the message and no
    // 'Form:' line.
    fake.schema->refuse.insert(QStringLiteral("Description"));
    dialog.PropObject = property(QStringLiteral("Description"));
    dialog.AllowEdit = true;
    dialog.show();
    dialog.scriptAnswer(QStringLiteral("Bad value"));
    EXPECT_EQ(log(), QStringLiteral("Message(0):Value refused for 'Description'."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.OK);
    EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>("txtPropValue0"));
    EXPECT_EQ(child<QLineEdit>("txtPropValue0")->text(), QStringLiteral("Bad value")) << "the user's text stays";

    // Corrected, the value goes in and the dialog closes.
    fake.schema->refuse.clear();
    // The same dialog is answered again, which shows that a refusal leaves it ready for another
    // try and that OK turns true once the write succeeds.
    dialog.scriptAnswer(QStringLiteral("Good value"));
    EXPECT_TRUE(dialog.OK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(stored("Description").value, Variant(QStringLiteral("Good value")));
}

TEST_F(PropertyDialogTest, RefusedBooleanFocusesTheCheckBoxAndCancelEndsFalse)
{
    fake.schema->refuse.insert(QStringLiteral("Locked"));
    // The second answer is needed because the refused 'True' leaves the dialog open.
    run("Locked", true, {QStringLiteral("True"), QStringLiteral("Cancel")});
    EXPECT_EQ(log(), QStringLiteral("Form:Locked Property Value=True\n"
                                    "Message(0):Value refused for 'Locked'.\n"
                                    "Form:Locked Property Value=Cancel"));
    EXPECT_FALSE(dialog.OK);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(stored("Locked").value, Variant(false));
}

TEST_F(PropertyDialogTest, CancelWritesNothing)
{
    run("Description", true, {QStringLiteral("Cancel")});
    EXPECT_FALSE(dialog.OK);
    EXPECT_FALSE(dialog.isVisible());
    // The count is checked because writing the old text back would leave the value looking
    // untouched.
    EXPECT_EQ(fake.schema->propertyWrites, 0);
}

struct KeyCase {
    const char *name;
    const char *property;
    Qt::Key key;
    bool ok;
};

class PropertyDialogKeys : public PropertyDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PropertyDialogKeys, EnterIsOKAndEscIsCancel)
{
    const KeyCase &c = GetParam();
    dialog.PropObject = property(QString::fromLatin1(c.property));
    dialog.AllowEdit = true;
    dialog.show();
    // Key events are sent once the window is on the screen and active, so that the focus is where
    // a user would find it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    // Falls back to the dialog itself when no child has the focus, so the key still has a
    // receiver.
    QWidget *focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    // The text is replaced in the one-line rows alone. It makes Enter and Esc differ in the stored
    // value: 'Typed' after Enter, the old 'People' after Esc.
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        line->setText(QStringLiteral("Typed"));
    QTest::keyClick(focus, c.key);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.OK, c.ok);
    if (QLatin1String(c.property) == u"Description") {
        EXPECT_EQ(stored("Description").value.toText(), c.ok ? QStringLiteral("Typed") : QStringLiteral("People"));
    }
}

// Both Return and the keypad's Enter are covered, one on each kind of editor.
INSTANTIATE_TEST_SUITE_P(Keys, PropertyDialogKeys,
                         ::testing::Values(KeyCase{"EnterInTheLine", "Description", Qt::Key_Return, true},
                                           KeyCase{"EscInTheLine", "Description", Qt::Key_Escape, false},
                                           KeyCase{"EnterOnTheCheckBox", "Hidden", Qt::Key_Enter, true},
                                           KeyCase{"EscOnTheCheckBox", "Hidden", Qt::Key_Escape, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PropertyDialogTest, ModalShowFillsTheDialogAndEndsWithIt)
{
    dialog.PropObject = property(QStringLiteral("Description"));
    dialog.AllowEdit = true;
    QString seen;
    // showModal() blocks below, so the work is queued beforehand: a timer of 0 fires once the
    // dialog's event loop is running. The locals captured by reference are still alive then.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // If the dialog is not the active modal window, it is rejected and nothing is read; 'seen'
        // stays empty and the comparison at the end fails.
        if (modal != &dialog) {
            dialog.reject();
            return;
        }
        // Read before the text is replaced, which shows that the editor was filled by the time the
        // modal loop began.
        seen = dialog.findChild<QLineEdit *>(QStringLiteral("txtPropValue0"))->text();
        dialog.findChild<QLineEdit *>(QStringLiteral("txtPropValue0"))->setText(QStringLiteral("Staff"));
        QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("txtPropValue0")), Qt::Key_Return);
    });
    // Uses the real dialog service, not the scripted one, so a true modal loop is tested. The
    // Return key sent by the timer is what ends it.
    QtDialogs().showModal(dialog);
    EXPECT_EQ(seen, QStringLiteral("People"));
    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(stored("Description").value, Variant(QStringLiteral("Staff")));
}


// What a screen reader is told of the editor in use: its role, its name (the
// label over it, or the property's name for a check box), its value and
// whether it takes a change.
struct SpokenCase {
    const char *name;
    const char *property;
    bool allowEdit;
    const char *told; // role|name|value|state
};

class PropertyDialogSpoken : public PropertyDialogTest, public ::testing::WithParamInterface<SpokenCase> {};

TEST_P(PropertyDialogSpoken, TheEditorTellsItsLabelAndValue)
{
    const SpokenCase &c = GetParam();
    dialog.PropObject = property(QString::fromLatin1(c.property));
    dialog.AllowEdit = c.allowEdit;
    dialog.show();
    QWidget *editor = dialog.PropObject->type() == DaoType::Boolean ? static_cast<QWidget *>(child<QCheckBox>("chkPropValue"))
                      : dialog.activeBox() == 0 ? static_cast<QWidget *>(child<QLineEdit>("txtPropValue0"))
                                                : static_cast<QWidget *>(child<QPlainTextEdit>("txtPropValue1"));
    // Asks Qt for the interface that assistive software uses, so the test sees what is announced
    // and not the widget's own properties.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(editor);
    ASSERT_TRUE(a);
    const QAccessible::State st = a->state();
    QString value = a->text(QAccessible::Value);
    // A check box is described by its checked state. For an editor with a text interface the whole
    // text is read from its first character to its last.
    if (a->role() == QAccessible::CheckBox)
        value = st.checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
    else if (a->textInterface())
        value = a->textInterface()->text(0, a->textInterface()->characterCount());
    // An unexpected role comes out as its number, so a failing comparison shows which role was
    // reported.
    const QString role = a->role() == QAccessible::CheckBox       ? QStringLiteral("check box")
                         : a->role() == QAccessible::EditableText ? QStringLiteral("text")
                                                                  : QString::number(int(a->role()));
    // Disabled is looked at before read-only, so a control that is both is reported as disabled.
    const QString state = st.disabled ? QStringLiteral("disabled") : st.readOnly ? QStringLiteral("read-only") : QStringLiteral("editable");
    // The label's text is '&Enter property value:', but the '&' marks its shortcut key and is not
    // part of the name told. For Description the whole string is 'text|Enter property
    // value:|People|editable'.
    EXPECT_EQ((role + u'|' + a->text(QAccessible::Name) + u'|' + value + u'|' + state).toStdString(), c.told);
    dialog.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PropertyDialogSpoken,
    ::testing::Values(SpokenCase{"Boolean", "Hidden", true, "check box|Hidden|checked|editable"},
                      SpokenCase{"BooleanLocked", "Locked", false, "check box|Locked|unchecked|disabled"},
                      SpokenCase{"Text", "Description", true, "text|Enter property value:|People|editable"},
                      SpokenCase{"TextLocked", "Description", false, "text|Enter property value:|People|read-only"},
                      SpokenCase{"TwoLines", "Notes", true, "text|Enter property value:|Line one\nLine two|editable"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
