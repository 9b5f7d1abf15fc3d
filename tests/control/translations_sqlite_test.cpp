// The SQLite engine's own reasons in the user's language: a refusal reads in
// German once the German catalogue is installed, naming the object in the
// data layer's words and the reason in the engine's, and in English again
// once English is back.

#include "dao.h"
#include "dbengine.h"
#include "testenv.h"
#include "translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// The descriptions of two refusals of the engine: a default value that does
// not compile, and a table renamed to nothing.
QStringList refusals(Database &db)
{
    auto table = (*db.tableDefs())->item(QStringLiteral("plain"));
    auto field = (*(*table)->fields())->item(QStringLiteral("b"));
    auto defaultValue = (*(*field)->properties())->item(QStringLiteral("DefaultValue"));
    const Status compiled = (*defaultValue)->setValue(Variant(QStringLiteral("1 +")));
    const Status renamed = (*table)->setName(QString());
    return {compiled ? QStringLiteral("accepted") : compiled.error().description,
            renamed ? QStringLiteral("accepted") : renamed.error().description};
}

TEST(TranslatedSqliteEngine, ReasonsComeInGermanAndInEnglishAgainAfter)
{
    const QString file = makeSqliteDatabase(QStringLiteral("CREATE TABLE plain (a INTEGER PRIMARY KEY, b TEXT);"));
    auto db = DBEngine::openDatabase(file);
    ASSERT_TRUE(db) << db.error().description.toStdString();

    ASSERT_EQ(installTranslations(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("de"));
    const QStringList german = refusals(**db);
    installTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    const QStringList english = refusals(**db);

    EXPECT_EQ(german, (QStringList{QStringLiteral("Die Eigenschaft „DefaultValue“ (Feld „b“ der Tabelle „plain“) kann nicht "
                                                  "festgelegt werden: „1 +“ kann nicht verwendet werden: Der Ausdruck endet zu früh."),
                                   QStringLiteral("Tabelle „plain“ kann nicht umbenannt werden: Der neue Name ist leer.")}));
    EXPECT_EQ(english, (QStringList{QStringLiteral("Cannot set the property 'DefaultValue' of field 'b' of table 'plain': "
                                                   "'1 +' cannot be used: it ends too early."),
                                    QStringLiteral("Cannot rename table 'plain': the new name is empty.")}));
}

} // namespace
