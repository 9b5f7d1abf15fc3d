// The shared library carries its translations: a host linking only
// libOrvaleControl gets German and Arabic from the one call, and Qt's own
// buttons in the same language.

#include "orvale.h"
#include "translations.h"

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(LibraryTranslations, TheHostsOneCallInstallsTheControlsLanguageAndQts)
{
    orv::Orvale control;
    ASSERT_EQ(orv::installTranslations(QLocale(QLocale::German, QLocale::Germany)).toStdString(), "de");
    QCoreApplication::processEvents();
    EXPECT_EQ(control.findChild<QAction *>(QStringLiteral("mnuDBPURename"))->text(), QStringLiteral("&Umbenennen"));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    ASSERT_EQ(orv::installTranslations(QLocale(QLocale::Arabic, QLocale::Egypt)).toStdString(), "ar");
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(orv::installTranslations(QLocale::c()).toStdString(), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(control.findChild<QAction *>(QStringLiteral("mnuDBPURename"))->text(), QStringLiteral("&Rename"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

} // namespace
