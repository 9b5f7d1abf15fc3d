#pragma once
// installTranslations() for a ranked list of languages as QLocale::uiLanguages()
// gives them ("de-DE", "de", "en"), for tests of the choice.

#include <QString>
#include <QStringList>

namespace orv {

QString installTranslationsFor(const QStringList &languages);

} // namespace orv
