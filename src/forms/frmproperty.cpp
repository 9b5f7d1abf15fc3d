#include "frmproperty.h"

#include "dao.h"
#include "defaultdialogs.h"
#include "steps.h"
#include "twips.h"
#include "variantops.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace orv {

namespace {

// The form's design, in twips.
struct Box {
    double left, top, width, height;
};
constexpr double kClientWidth = 5400;
constexpr double kClientHeight = 1455;
constexpr Box kLabel{135, 60, 4365, 225};
constexpr Box kLineBox{135, 315, 5070, 300};
constexpr Box kTallBox{135, 315, 5070, 660};
constexpr Box kCheckBox{135, 315, 5070, 300};
constexpr Box kOK{2190, 1050, 1335, 360};
constexpr Box kCancel{3735, 1050, 1335, 360};

void place(QWidget *w, const Box &b)
{
    const QWidget *form = w->window();
    w->setGeometry(Twips::toPixelsX(form, b.left), Twips::toPixelsY(form, b.top), Twips::toPixelsX(form, b.width),
                   Twips::toPixelsY(form, b.height));
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// The text typed for a property of a number type, read the way the user
// writes numbers (their locale: "1.234" is a thousand and more in German) and
// handed on as a number, since the engines read text in the C locale only.
// Text that is no such number goes as typed, for the engine to refuse in
// words that say which form it expects.
Variant typedValue(int type, const QString &text)
{
    const QLocale locale;
    bool ok = false;
    switch (type) {
    case DaoType::Byte:
    case DaoType::Integer:
    case DaoType::Long:
    case DaoType::BigInt: {
        const qlonglong n = locale.toLongLong(text.trimmed(), &ok);
        if (ok)
            return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()
                       ? Variant::longInt(qint32(n))
                       : Variant::longLong(n);
        break;
    }
    case DaoType::Single:
    case DaoType::Double:
    case DaoType::Float: {
        const double d = locale.toDouble(text.trimmed(), &ok);
        if (ok)
            return Variant(d);
        break;
    }
    default:
        break;
    }
    return Variant(text);
}

} // namespace

frmProperty::frmProperty(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmProperty"));

    lblLabel = new QLabel(QStringLiteral("&Enter property value:"), this);
    lblLabel->setObjectName(QStringLiteral("lblLabel"));

    // The check box lies under the text boxes: it is seen only when both are hidden.
    chkPropValue = new QCheckBox(QStringLiteral("Check1"), this);
    chkPropValue->setObjectName(QStringLiteral("chkPropValue"));

    txtPropValue0 = new QLineEdit(this);
    txtPropValue0->setObjectName(QStringLiteral("txtPropValue0"));

    txtPropValue1 = new QPlainTextEdit(this);
    txtPropValue1->setObjectName(QStringLiteral("txtPropValue1"));
    txtPropValue1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPropValue1->setTabChangesFocus(true);
    txtPropValue1->hide();

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    lblLabel->setBuddy(txtPropValue0);
    setTabOrder(txtPropValue0, txtPropValue1);
    setTabOrder(txtPropValue1, chkPropValue);
    setTabOrder(chkPropValue, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { onOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { onCancel(); });

    layOut();
}

frmProperty::~frmProperty() = default;

void frmProperty::layOut()
{
    setFixedSize(Twips::toPixelsX(this, kClientWidth), Twips::toPixelsY(this, kClientHeight));
    place(lblLabel, kLabel);
    place(txtPropValue0, kLineBox);
    place(txtPropValue1, kTallBox);
    place(chkPropValue, kCheckBox);
    place(cmdOK, kOK);
    place(cmdCancel, kCancel);
}

QString frmProperty::scriptPrompt() const
{
    return windowTitle();
}

void frmProperty::scriptAnswer(const QString &answer)
{
    if (answer == u"OK") {
        cmdOK->click();
        return;
    }
    if (answer == u"Cancel") {
        cmdCancel->click();
        return;
    }
    if (PropObject && PropObject->type() == DaoType::Boolean) {
        if (chkPropValue->isEnabled()) {
            if (answer == u"True")
                chkPropValue->setChecked(true);
            else if (answer == u"False")
                chkPropValue->setChecked(false);
        }
    } else if (ActiveBox == 0) {
        if (!txtPropValue0->isReadOnly())
            txtPropValue0->setText(answer);
    } else if (!txtPropValue1->isReadOnly()) {
        txtPropValue1->setPlainText(answer);
    }
    cmdOK->click();
}

void frmProperty::reject()
{
    onCancel();
}

void frmProperty::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        load();
        layOut(); // the screen it opens on decides the pixels
        if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry(); // the window with its title bar and border
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

// Load: fills the dialog from PropObject. Continue-on-failure: a value that
// cannot be read leaves the editor empty (or unchecked).
void frmProperty::load()
{
    Steps s = Steps::continueOnFailure();
    const QString name = PropObject ? PropObject->name() : QString();
    setWindowTitle(name + QStringLiteral(" Property Value"));
    cmdOK->setText(QStringLiteral("&OK"));
    cmdCancel->setText(QStringLiteral("&Cancel"));
    lblLabel->setText(QStringLiteral("&Enter property value:"));
    if (!PropObject) {
        txtPropValue0->setReadOnly(true);
        return;
    }
    const Result<Variant> value = PropObject->value();

    if (PropObject->type() == DaoType::Boolean) {
        txtPropValue0->hide();
        setTabOrder(lblLabel, chkPropValue);
        lblLabel->setBuddy(chkPropValue);
        chkPropValue->setText(name);
        // Checked when the lowest bit is set, as it is for True (-1).
        if (auto v = s(value))
            if (auto bits = s(v->toInt64()))
                chkPropValue->setChecked((*bits & 1) != 0);
        chkPropValue->setEnabled(AllowEdit);
        return;
    }

    // A Null value has no text to search: it goes to the tall box, which stays empty.
    const bool oneLine = value.ok() ? !value->isNull() && !hasLineBreak(value->toText()) : true;
    if (oneLine) {
        if (auto v = s(value))
            txtPropValue0->setText(v->toText());
        txtPropValue0->setReadOnly(!AllowEdit);
        return;
    }
    txtPropValue0->hide();
    txtPropValue1->show();
    lblLabel->setBuddy(txtPropValue1);
    if (auto text = s(value->toStringStrict())) {
        txtPropValue1->setPlainText(*text);
        m_tallValue = *text;
    }
    m_tallShown = txtPropValue1->toPlainText();
    txtPropValue1->setReadOnly(!AllowEdit);
    ActiveBox = 1;
}

QWidget *frmProperty::editor() const
{
    if (PropObject && PropObject->type() == DaoType::Boolean)
        return chkPropValue;
    return ActiveBox == 1 ? static_cast<QWidget *>(txtPropValue1) : txtPropValue0;
}

QString frmProperty::boxText() const
{
    if (ActiveBox == 0)
        return txtPropValue0->text();
    const QString shown = txtPropValue1->toPlainText();
    // The box shows every line break as one: untouched, it stands for the
    // value as it was; edited, its lines are joined as the value's were.
    if (shown == m_tallShown)
        return m_tallValue;
    if (m_tallValue.contains(QStringLiteral("\r\n")))
        return QString(shown).replace(u'\n', QStringLiteral("\r\n"));
    return shown;
}

DialogService &frmProperty::dialogs() const
{
    return *m_dialogs;
}

// OK, in handler mode: a failing step (the engine refusing the value, or the
// value that cannot be read for the comparison) is shown, the focus goes back
// to the editor and the dialog stays open with OK still False, so the user can
// correct the value or cancel.
void frmProperty::onOK()
{
    Steps s = Steps::handled([this](const Error &e) {
        Q_EMIT errorReported(e);
        askMessage(dialogs(), this, e.description, MsgStyle::Plain);
        if (QWidget *w = editor())
            w->setFocus(Qt::OtherFocusReason);
        return Steps::Flow::End;
    });
    if (!PropObject) {
        s.fail(makeError(ErrorNumber::ObjectRequired, QStringLiteral("Object required")));
        return;
    }
    if (PropObject->type() == DaoType::Boolean) {
        s(PropObject->setValue(Variant(chkPropValue->isChecked())));
    } else {
        const QString text = boxText();
        if (auto current = s(PropObject->value())) {
            // A Null value shows as an empty box: any text typed there is a new value.
            const bool differs = differsFromText(*current, text).value_or(!text.isEmpty());
            if (differs)
                s(PropObject->setValue(typedValue(PropObject->type(), text)));
        }
    }
    if (s.ended())
        return;
    OK = true;
    QDialog::accept();
}

void frmProperty::onCancel()
{
    OK = false;
    QDialog::reject();
}

} // namespace orv
