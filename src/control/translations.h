#pragma once
/// @file translations.h
/// The control in the user's language: its own texts (the popup menu, the
/// messages and questions, the property dialog, the record set viewer, the
/// tree's folders, what a screen reader is told, the data layer's common
/// failures) and Qt's own (the standard buttons, the file and input dialogs).

#include "orvale_export.h"

#include <QLocale>
#include <QString>

namespace orv {

/// Installs into the application the control's translation for the first of
/// locale's languages (QLocale::uiLanguages(), as the user ranks them) that
/// it has one for, together with Qt's own translation of the same language
/// where Qt ships one (in QLibraryInfo's translations folder). English, or a
/// language ranked below English, keeps the control's English texts. Call it
/// on the application's thread once the QApplication exists, best before the
/// control is made; a later call replaces what an earlier one installed, and
/// open widgets take the new language (QEvent::LanguageChange). A
/// right-to-left language lays the application out right to left, unless
/// the host chose a layout direction itself.
///
/// The control's translations are built into the library (German and
/// Arabic); a translation for another language is taken from
/// `orvale/translations/orvale_<language>.qm` under the XDG data folders
/// (`$XDG_DATA_HOME`, `$XDG_DATA_DIRS`), where a translator may put one.
///
/// Returns the language installed ("de", "ar"), or an empty string when the
/// control stays in English.
ORVALE_EXPORT QString installTranslations(const QLocale &locale = QLocale());

} // namespace orv
