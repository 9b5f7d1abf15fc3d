#include "translations.h"
#include "translations_p.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

namespace orv {

namespace {

// Built into the library from translations/*.ts (translations/CMakeLists.txt).
const QString BuiltIn = QStringLiteral(":/orvale/translations");

// Qt lays an application out right to left when an installed catalogue
// translates this text to "RTL". The control's catalogues say it too, so its
// windows follow its language also where Qt's own translation is missing.
[[maybe_unused]] const struct {
    const char *source;
    const char *comment;
} LayoutDirection = QT_TRANSLATE_NOOP3("QGuiApplication", "QT_LAYOUT_DIRECTION",
                                       "Translate this string to the string 'LTR' in left-to-right languages or to "
                                       "'RTL' in right-to-left languages (such as Hebrew and Arabic) to get proper "
                                       "widget layout.");

// What the last call installed; owned here, for as long as it stays installed.
struct Installed {
    std::unique_ptr<QTranslator> control;
    std::unique_ptr<QTranslator> qt;
};

Installed &installed()
{
    static Installed i;
    return i;
}

// The control's catalogue for one language ("de", "pt_BR"), built in or put
// under an XDG data folder.
std::unique_ptr<QTranslator> controlCatalogue(const QString &language)
{
    auto t = std::make_unique<QTranslator>();
    if (t->load(QStringLiteral("orvale_") + language, BuiltIn, QStringLiteral("_")))
        return t;
    const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                QStringLiteral("orvale/translations/orvale_%1.qm").arg(language));
    if (!file.isEmpty() && t->load(file))
        return t;
    return nullptr;
}

void uninstall(std::unique_ptr<QTranslator> &t)
{
    if (t)
        QCoreApplication::removeTranslator(t.get());
    t.reset();
}

} // namespace

QString installTranslations(const QLocale &locale)
{
    return installTranslationsFor(locale.uiLanguages());
}

QString installTranslationsFor(const QStringList &languages)
{
    Installed &now = installed();
    uninstall(now.control);
    uninstall(now.qt);
    for (QString language : languages) {
        language.replace(u'-', u'_');
        // English is the control's own language: one ranked above any other wins.
        if (language == u"C" || language == u"POSIX" || QLocale(language).language() == QLocale::English)
            return QString();
        std::unique_ptr<QTranslator> control = controlCatalogue(language);
        if (!control)
            continue;
        // Qt's own, in the same language (its files name the language as the
        // control's do, down to the country where Qt has one).
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                     QStringLiteral("_")))
            QCoreApplication::installTranslator(qt.get());
        else
            qt.reset();
        QCoreApplication::installTranslator(control.get());
        now.control = std::move(control);
        now.qt = std::move(qt);
        return now.control->language().isEmpty() ? language : now.control->language();
    }
    return QString();
}

} // namespace orv
