// The forms' keyboard mnemonics: within a form, no two of the controls shown
// at once answer to the same Alt+letter, which Qt would otherwise cycle
// between instead of acting.

#include "frmconvert.h"
#include "frmproperty.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

// The letter after a single "&" (a "&&" is a plain ampersand), or none.
QChar mnemonicOf(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Each mnemonic letter and the controls shown that carry it.
QMap<QChar, QStringList> mnemonics(const QWidget &form)
{
    QMap<QChar, QStringList> out;
    auto note = [&](const QWidget *w, const QString &text) {
        if (w->isVisibleTo(&form))
            if (const QChar c = mnemonicOf(text); !c.isNull())
                out[c] << text;
    };
    for (const QAbstractButton *b : form.findChildren<QAbstractButton *>())
        note(b, b->text());
    for (const QLabel *l : form.findChildren<QLabel *>())
        if (l->buddy())
            note(l, l->text());
    return out;
}

struct Form {
    const char *name;
    std::function<std::unique_ptr<QDialog>()> make;
};

class Mnemonics : public testing::TestWithParam<Form> {};

TEST_P(Mnemonics, AreEachTheirOwnWithinAForm)
{
    const std::unique_ptr<QDialog> form = GetParam().make();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QMap<QChar, QStringList> found = mnemonics(*form);
    EXPECT_FALSE(found.isEmpty()) << "the form has mnemonics to check";
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        EXPECT_EQ(it->size(), 1) << "Alt+" << QString(it.key()).toStdString() << ": "
                                 << it->join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, Mnemonics,
                         testing::Values(Form{"convert", [] { return std::make_unique<frmConvert>(); }},
                                         Form{"property", [] { return std::make_unique<frmProperty>(); }}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
