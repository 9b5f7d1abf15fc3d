// The control in the user's language: which catalogue the user's ranking of
// languages picks, the texts the control, its forms and Qt's own buttons show
// once one is installed (and the English ones again after), the right-to-left
// layout of Arabic, and the catalogues themselves: every message translated,
// with the placeholders and the one shortcut letter of its English text, and
// none missing for a text of the sources.

#include "controltest.h"
#include "frmdatagrid.h"
#include "mdbwriter.h"
#include "popupmenu.h"
#include "translations.h"
#include "translations_p.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace orv;
using namespace orv::test;

namespace {

// Installs a language for one test and goes back to English after it.
struct Language {
    // The change reaches open widgets as the event loop delivers it.
    explicit Language(const QStringList &ranked) : installed(installTranslationsFor(ranked))
    {
        QCoreApplication::processEvents();
    }
    ~Language()
    {
        installTranslationsFor({QStringLiteral("en")});
        QCoreApplication::processEvents();
    }
    QString installed;
};

struct RankCase {
    const char *name;
    QStringList ranked;
    const char *installed;
};

class Ranking : public testing::TestWithParam<RankCase> {};

TEST_P(Ranking, TheFirstLanguageWithACatalogueWinsUnlessEnglishComesFirst)
{
    const Language language(GetParam().ranked);
    EXPECT_EQ(language.installed.toStdString(), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Ranking,
    testing::Values(RankCase{"german", {QStringLiteral("de-DE"), QStringLiteral("de")}, "de"},
                    RankCase{"german_of_austria", {QStringLiteral("de-AT")}, "de"},
                    RankCase{"arabic", {QStringLiteral("ar-EG")}, "ar"},
                    RankCase{"after_one_without_a_catalogue", {QStringLiteral("fr-FR"), QStringLiteral("de-CH")}, "de"},
                    RankCase{"english_ranked_first", {QStringLiteral("en-GB"), QStringLiteral("de-DE")}, ""},
                    RankCase{"c_locale", {QStringLiteral("C")}, ""},
                    RankCase{"none_with_a_catalogue", {QStringLiteral("pt-BR"), QStringLiteral("tlh")}, ""}),
    [](const testing::TestParamInfo<RankCase> &info) { return std::string(info.param.name); });

TEST(Translations, TheHostsCallTakesTheLocalesLanguage)
{
    EXPECT_EQ(installTranslations(QLocale(QLocale::German, QLocale::Germany)).toStdString(), "de");
    EXPECT_EQ(installTranslations(QLocale(QLocale::English, QLocale::UnitedStates)).toStdString(), "");
}

class TranslatedControl : public ControlTest {
protected:
    QString caption(const char *item) const
    {
        return control.findChild<QAction *>(QLatin1String(item))->text();
    }
    // What the view draws for the node, and the node's own text.
    std::string shownAndText(const QString &key)
    {
        const Node n = node(key);
        return (n.index().data().toString() + u'|' + n.text().valueOr(QString())).toStdString();
    }
    // The viewer laid out at a size, as showing it would (showing it would
    // open its record source).
    static void layOut(QWidget &form)
    {
        form.resize(600, 300);
        QResizeEvent resized(form.size(), QSize());
        QCoreApplication::sendEvent(&form, &resized);
    }
    // Qt's own button, as a message box of the control's shows it.
    static QString qtYes()
    {
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    }
};

TEST_F(TranslatedControl, GermanReachesTheControlItsFormsAndQtsButtonsAndEnglishComesBack)
{
    load();
    expand(QStringLiteral("KT1"));
    {
        const Language german({QStringLiteral("de-DE")});
        ASSERT_EQ(german.installed, QStringLiteral("de"));
        // The control made before the change takes it.
        EXPECT_EQ(caption("mnuDBPUBrowse"), QStringLiteral("Datensätze &anzeigen..."));
        EXPECT_EQ(caption("mnuDBPURefresh"), QStringLiteral("Liste a&ktualisieren"));
        EXPECT_EQ(shownAndText(QStringLiteral("KT1>Fields")), "Felder|Fields") << "hosts and keys read the node's text";
        EXPECT_TRUE(treeLines(control, QStringLiteral("KT1>Fields")).contains(QStringLiteral("Fields\tKT1>Fields\t")));
        EXPECT_EQ(tree().accessibleName(), QStringLiteral("Datenbankschema"));
        frmDataGrid viewer;
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Datensatzanzeige"));
        EXPECT_EQ(viewer.findChild<QPushButton *>(QStringLiteral("cmdSort"))->text(), QStringLiteral("&Sortieren"));
        EXPECT_EQ(qtYes(), QStringLiteral("&Ja")) << "Qt's own texts in the same language";
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
    EXPECT_EQ(caption("mnuDBPUBrowse"), QStringLiteral("&Browse Records..."));
    EXPECT_EQ(shownAndText(QStringLiteral("KT1>Fields")), "Fields|Fields");
    EXPECT_EQ(frmDataGrid().windowTitle(), QStringLiteral("Record Set Viewer"));
    EXPECT_EQ(qtYes(), QStringLiteral("&Yes"));
}

TEST_F(TranslatedControl, ArabicLaysTheApplicationOutRightToLeftAndMirrorsTheForms)
{
    load();
    {
        const Language arabic({QStringLiteral("ar")});
        ASSERT_EQ(arabic.installed, QStringLiteral("ar"));
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(caption("mnuDBPUDelete"), QStringLiteral("&حذف"));
        frmDataGrid viewer;
        layOut(viewer);
        const QWidget *sort = viewer.findChild<QPushButton *>(QStringLiteral("cmdSort"));
        const QWidget *close = viewer.findChild<QPushButton *>(QStringLiteral("cmdClose"));
        EXPECT_EQ(sort->geometry().right(), sort->parentWidget()->width() - 1) << "the first button at the right";
        EXPECT_LT(close->geometry().right(), sort->geometry().left());
    }
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    frmDataGrid viewer;
    layOut(viewer);
    EXPECT_EQ(viewer.findChild<QPushButton *>(QStringLiteral("cmdSort"))->geometry().left(), 0);
}

// One message of a catalogue.
struct Message {
    QString context, source, comment;
    QStringList translations; // one, or a form per plural of the language
    bool unfinished = false;
};

QList<Message> readCatalogue(const QString &file, QString *language)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QXmlStreamReader xml(&f);
    QList<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"TS") {
            *language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            Message m;
            m.context = context;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"source") {
                    m.source = xml.readElementText();
                } else if (xml.name() == u"comment") {
                    m.comment = xml.readElementText();
                } else if (xml.name() == u"translation") {
                    m.unfinished = xml.attributes().value(QLatin1String("type")) == u"unfinished"
                                   || xml.attributes().value(QLatin1String("type")) == u"vanished"
                                   || xml.attributes().value(QLatin1String("type")) == u"obsolete";
                    bool forms = false;
                    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"translation") {
                        if (xml.isStartElement() && xml.name() == u"numerusform") {
                            forms = true;
                            m.translations << xml.readElementText();
                        } else if (xml.isCharacters() && !forms && !xml.isWhitespace()) {
                            m.translations << xml.text().toString();
                        }
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages << m;
        }
    }
    EXPECT_FALSE(xml.hasError()) << file.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression arg(QStringLiteral("%L?[1-9n]"));
    QSet<QString> found;
    for (auto it = arg.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured().remove(u'L'));
    return found;
}

// The shortcut letters of a text: every '&' that is not "&&".
int shortcuts(QString text)
{
    text.replace(QStringLiteral("&&"), QString());
    return int(text.count(u'&'));
}

// The pattern lists of a file type's text ("Databases (*.mdb *.accdb)"),
// which the file dialog reads out of the text itself.
QStringList patternLists(const QString &text)
{
    static const QRegularExpression list(QStringLiteral("\\(([^()]*\\*[^()]*)\\)"));
    QStringList found;
    for (auto it = list.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// Whether the last letter before position (digits go with the letters before
// them) is written right to left: a pattern list there would show its "*."
// after the extension instead of before it.
bool followsRightToLeft(const QString &text, qsizetype position)
{
    for (qsizetype i = position - 1; i >= 0; --i) {
        switch (text.at(i).direction()) {
        case QChar::DirL: return false;
        case QChar::DirR:
        case QChar::DirAL: return true;
        default: break;
        }
    }
    return false;
}

class Catalogue : public testing::TestWithParam<const char *> {};

TEST_P(Catalogue, TranslatesEveryMessageWithItsPlaceholdersShortcutAndFilePatterns)
{
    QString language;
    const QList<Message> messages = readCatalogue(
        QStringLiteral(ORVALE_TRANSLATIONS_DIR "/orvale_%1.ts").arg(QLatin1String(GetParam())), &language);
    EXPECT_EQ(language, QLatin1String(GetParam()));
    ASSERT_FALSE(messages.isEmpty());
    QStringList faults;
    for (const Message &m : messages) {
        const QString where = m.context + u' ' + m.source;
        if (m.unfinished || m.translations.isEmpty() || m.translations.contains(QString())) {
            faults << QStringLiteral("not translated: ") + where;
            continue;
        }
        if (m.source == u"QT_LAYOUT_DIRECTION") {
            if (m.translations.first() != (language == u"ar" ? u"RTL" : u"LTR"))
                faults << QStringLiteral("layout direction: ") + m.translations.first();
            continue;
        }
        for (const QString &t : m.translations) {
            // A plural form may say its number in words ("two tables"), no other text leaves one out.
            QSet<QString> wanted = placeholders(m.source);
            if (m.translations.size() > 1)
                wanted.remove(QStringLiteral("%1"));
            if (!placeholders(t).contains(wanted) || !wanted.contains(placeholders(t) - QSet<QString>{QStringLiteral("%1")}))
                faults << QStringLiteral("placeholders: ") + where + QStringLiteral(" -> ") + t;
            if (shortcuts(t) != shortcuts(m.source))
                faults << QStringLiteral("shortcut: ") + where + QStringLiteral(" -> ") + t;
            if (patternLists(t) != patternLists(m.source))
                faults << QStringLiteral("file patterns: ") + where + QStringLiteral(" -> ") + t;
            for (qsizetype at = t.indexOf(QStringLiteral("(*.")); at >= 0; at = t.indexOf(QStringLiteral("(*."), at + 1))
                if (followsRightToLeft(t, at))
                    faults << QStringLiteral("file patterns after right-to-left text without a left-to-right mark: ") + t;
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// lupdate, run over the sources into copies of the catalogues, changes
// nothing: every text the sources translate is in them, and no other.
TEST_P(Catalogue, HoldsEveryTextOfTheSources)
{
    const QString original = QStringLiteral(ORVALE_TRANSLATIONS_DIR "/orvale_%1.ts").arg(QLatin1String(GetParam()));
    QTemporaryDir dir;
    const QString copy = dir.filePath(QFileInfo(original).fileName());
    ASSERT_TRUE(QFile::copy(original, copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(ORVALE_SOURCE_DIR));
    lupdate.start(QStringLiteral(ORVALE_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete"), QStringLiteral("src"),
                   QStringLiteral("app"), QStringLiteral("-ts"), copy});
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QFile a(original), b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll()) << "run `cmake --build <build> --target update_translations` and translate:\n"
                                            << lupdate.readAllStandardOutput().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, Catalogue, testing::Values("de", "ar"),
                         [](const testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

// The Access engine's own reasons (the writer's refusal, the store's failure
// beneath it) follow the installed language, and English comes back after.
TEST(TranslatedReasons, AccessWriterAndStoreSpeakGermanThenEnglishAgain)
{
    const QString missing = QDir::temp().filePath(QStringLiteral("orvale-no-such-file.mdb"));
    auto refusal = [&] {
        return mdb::renameObject(missing, ObjectPath::tableDef(QStringLiteral("Kunden")), QStringLiteral("Clients"))
            .error()
            .description;
    };
    {
        const Language german({QStringLiteral("de-DE")});
        ASSERT_EQ(german.installed, QStringLiteral("de"));
        EXPECT_EQ(refusal(), QStringLiteral("Umbenennen von Tabelle „Kunden“ in „Clients“ nicht möglich: "
                                            "Die Datei „%1“ wurde nicht gefunden.").arg(missing));
    }
    EXPECT_EQ(refusal(), QStringLiteral("Cannot rename table 'Kunden' to 'Clients': Could not find file '%1'.").arg(missing));
}

} // namespace
