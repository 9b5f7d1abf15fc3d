// The dialog service's two forms of the same questions: a service answering
// in Qt's terms sees icons, buttons and ";;" filters, one answering in the
// classic terms the style numbers and "|" filters, whichever form the library
// asks; and a service's lifetime as the library's pointers to it see it.

#include "defaultdialogs.h"
#include "dialogguard.h"
#include "dialogs.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Answers in Qt's terms only: Yes to questions, Ok to the rest; a file name
// to the file dialog.
class QtTermsService : public DialogService {
public:
    QStringList asked;
    QMessageBox::StandardButton message(QWidget *, const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons) override
    {
        asked << QStringLiteral("message %1 %2 %3").arg(int(icon)).arg(int(buttons)).arg(text);
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
    QString getOpenFileName(QWidget *, const QString &caption, const QString &filter, QFileDialog::Options) override
    {
        asked << QStringLiteral("open %1 %2").arg(caption, filter);
        return QStringLiteral("/chosen.db");
    }
};

// Answers in the classic terms only.
class ClassicTermsService : public DialogService {
public:
    QStringList asked;
    int messageBox(QWidget *, const QString &text, int style) override
    {
        asked << QStringLiteral("message %1 %2").arg(style).arg(text);
        return (style & 0x7) == 4 ? MsgAnswer::No : MsgAnswer::OK;
    }
    QString openFileName(QWidget *, const QString &title, const QString &filter, int flags) override
    {
        asked << QStringLiteral("open %1 %2 %3").arg(title, filter).arg(flags);
        return {};
    }
};

// The filter the control's open-file question offers.
const QString kControlFilter = QStringLiteral(
    "Microsoft Access Database (*.mdb)|*.mdb|Access 2007 Database (*.accdb)|*.accdb"
    "|SQLite Database (*.db *.sqlite *.sqlite3)|*.db;*.sqlite;*.sqlite3|All Files (*)|*");

TEST(DialogServiceTerms, AServiceInQtsTermsSeesIconsButtonsAndQtFilters)
{
    QtTermsService service;
    EXPECT_EQ(askMessage(service, nullptr, QStringLiteral("Failed."), MsgStyle::Plain), MsgAnswer::OK);
    EXPECT_EQ(askMessage(service, nullptr, QStringLiteral("Delete?"), MsgStyle::Question), MsgAnswer::Yes);
    EXPECT_EQ(askMessage(service, nullptr, QStringLiteral("Refused."), MsgStyle::Warning), MsgAnswer::OK);
    EXPECT_EQ(askOpenFileName(service, nullptr, QStringLiteral("Open Database"), kControlFilter),
              QStringLiteral("/chosen.db"));
    EXPECT_EQ(service.asked.join(u'\n').toStdString(),
              QStringLiteral("message %1 %2 Failed.\nmessage %3 %4 Delete?\nmessage %5 %2 Refused.\n")
                      .arg(int(QMessageBox::NoIcon))
                      .arg(int(QMessageBox::Ok))
                      .arg(int(QMessageBox::Question))
                      .arg(int(QMessageBox::Yes | QMessageBox::No))
                      .arg(int(QMessageBox::Warning))
                      .toStdString() +
                  "open Open Database Microsoft Access Database (*.mdb);;Access 2007 Database (*.accdb);;"
                  "SQLite Database (*.db *.sqlite *.sqlite3);;All Files (*)");
}

TEST(DialogServiceTerms, AServiceInTheClassicTermsSeesTheClassicNumbersAndFilter)
{
    ClassicTermsService service;
    EXPECT_EQ(askMessage(service, nullptr, QStringLiteral("Delete?"), MsgStyle::Question), MsgAnswer::No);
    EXPECT_EQ(askMessage(service, nullptr, QStringLiteral("Refused."), MsgStyle::Warning), MsgAnswer::OK);
    EXPECT_EQ(askOpenFileName(service, nullptr, QStringLiteral("Open Database"), kControlFilter), QString());
    EXPECT_EQ(service.asked.join(u'\n').toStdString(),
              "message 36 Delete?\nmessage 48 Refused.\nopen Open Database " + kControlFilter.toStdString() + " 4100")
        << "the classic filter comes back exactly as the control wrote it";
}

// Every classic style and answer goes to Qt's terms and back unchanged.
TEST(DialogServiceTerms, TheClassicNumbersRoundTripThroughQtsTypes)
{
    for (int icon : {0, 16, 32, 48, 64})
        for (int buttons = 0; buttons <= 5; ++buttons) {
            const int style = icon + buttons;
            EXPECT_EQ(DialogService::classicStyle(DialogService::iconOfStyle(style), DialogService::buttonsOfStyle(style)),
                      style);
        }
    for (int answer = 1; answer <= 7; ++answer)
        EXPECT_EQ(DialogService::classicAnswer(DialogService::buttonOfAnswer(answer)), answer);
    EXPECT_EQ(DialogService::classicAnswer(QMessageBox::NoButton), MsgAnswer::Cancel);
    EXPECT_EQ(DialogService::classicStyle(QMessageBox::Warning, QMessageBox::Save | QMessageBox::Discard), 48)
        << "buttons of no classic set read as OK";
    EXPECT_EQ(DialogService::classicFilter(QStringLiteral("Images (*.png *.jpg);;*.txt")),
              QStringLiteral("Images (*.png *.jpg)|*.png;*.jpg|*.txt|*.txt"));
}

TEST(DialogServiceLifetime, APointerToADestroyedServiceIsNullAndAsksTheDefault)
{
    auto *service = new ClassicTermsService;
    const DialogServicePointer pointer(service);
    EXPECT_EQ(pointer.get(), service);
    {
        const DialogService copy(*service); // a copy lives and dies on its own
    }
    EXPECT_EQ(pointer.get(), service);
    delete service;
    EXPECT_EQ(pointer.get(), nullptr);
    EXPECT_EQ(&*pointer, &defaultDialogs());
    EXPECT_NE(dynamic_cast<QtDialogs *>(&*pointer), nullptr);
    EXPECT_EQ(DialogServicePointer().get(), nullptr);
}

} // namespace
