#include "frmproperty.h"

#include "confirm.h"
#include "daoengine.h"
#include "defaultdialogs.h"
#include "steps.h"
#include "twips.h"
#include "variantops.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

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

// Places w as designed, in a form grown by dx, dy twips beyond its design
// size: a box that stretches takes the width (and the tall box the height)
// it grew by; the buttons keep to the bottom right corner.
enum class Stretch { None, Width, WidthAndHeight, FollowCorner };
void place(QWidget *w, const Box &b, Stretch stretch = Stretch::None, double dx = 0, double dy = 0)
{
    const QWidget *form = w->window();
    double left = b.left, top = b.top, width = b.width, height = b.height;
    switch (stretch) {
    case Stretch::None: break;
    case Stretch::Width: width += dx; break;
    case Stretch::WidthAndHeight: width += dx, height += dy; break;
    case Stretch::FollowCorner: left += dx, top += dy; break;
    }
    // The design's positions are from the left; a right-to-left form mirrors them.
    const QRect r(Twips::toPixelsX(form, left), Twips::toPixelsY(form, top), Twips::toPixelsX(form, width),
                  Twips::toPixelsY(form, height));
    w->setGeometry(QStyle::visualRect(form->layoutDirection(), form->rect(), r));
}

// A text box that takes no typing looks it: its background as the form's.
void lookReadOnly(QWidget *box, bool readOnly)
{
    QPalette p = box->palette();
    p.setBrush(QPalette::Base, readOnly ? box->window()->palette().brush(QPalette::Window)
                                        : QApplication::palette(box).brush(QPalette::Base));
    box->setPalette(p);
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// The most a one-line box shows of a value as it opens (QLineEdit's own
// default limit): a longer value opens in the tall box, whole.
constexpr qsizetype kLineBoxChars = 32767;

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

    lblLabel = new QLabel(tr("&Enter property value:"), this);
    lblLabel->setObjectName(QStringLiteral("lblLabel"));

    // The check box lies under the text boxes: it is seen only when both are hidden.
    chkPropValue = new QCheckBox(QStringLiteral("Check1"), this);
    chkPropValue->setObjectName(QStringLiteral("chkPropValue"));

    txtPropValue0 = new QLineEdit(this);
    txtPropValue0->setObjectName(QStringLiteral("txtPropValue0"));
    // What is typed or pasted is never cut short without a word.
    txtPropValue0->setMaxLength(std::numeric_limits<int>::max());

    txtPropValue1 = new QPlainTextEdit(this);
    txtPropValue1->setObjectName(QStringLiteral("txtPropValue1"));
    txtPropValue1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPropValue1->setTabChangesFocus(true);
    txtPropValue1->hide();

    cboPropValue = new QComboBox(this);
    cboPropValue->setObjectName(QStringLiteral("cboPropValue"));
    cboPropValue->hide();

    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    lblLabel->setBuddy(txtPropValue0);
    setTabOrder(txtPropValue0, txtPropValue1);
    setTabOrder(txtPropValue1, cboPropValue);
    setTabOrder(cboPropValue, chkPropValue);
    setTabOrder(chkPropValue, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { onOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { onCancel(); });

    layOut();
}

frmProperty::~frmProperty() = default;

void frmProperty::layOut()
{
    // Opens at its design size, which is also the least it takes; a long
    // value gets room by making it larger. Called before it opens.
    const QSize design(Twips::toPixelsX(this, kClientWidth), Twips::toPixelsY(this, kClientHeight));
    setMinimumSize(design);
    resize(design);
    placeChildren();
}

void frmProperty::placeChildren()
{
    const double dx = std::max(0.0, Twips::fromPixelsX(this, width()) - kClientWidth);
    const double dy = std::max(0.0, Twips::fromPixelsY(this, height()) - kClientHeight);
    place(lblLabel, kLabel, Stretch::Width, dx);
    place(txtPropValue0, kLineBox, Stretch::Width, dx);
    place(txtPropValue1, kTallBox, Stretch::WidthAndHeight, dx, dy);
    place(cboPropValue, kLineBox, Stretch::Width, dx);
    place(chkPropValue, kCheckBox, Stretch::Width, dx);
    place(cmdOK, kOK, Stretch::FollowCorner, dx, dy);
    place(cmdCancel, kCancel, Stretch::FollowCorner, dx, dy);
}

void frmProperty::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeChildren();
}

void frmProperty::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeChildren();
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
    } else if (m_listed) {
        if (cboPropValue->isEnabled()) {
            for (int i = 0; i < int(m_choices.size()); ++i)
                if (m_choices[size_t(i)].toText() == answer || cboPropValue->itemText(i) == answer)
                    cboPropValue->setCurrentIndex(i);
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
        // The value selected in its box, so that typing replaces it.
        if (txtPropValue0->isVisibleTo(this))
            txtPropValue0->selectAll();
        else if (txtPropValue1->isVisibleTo(this))
            txtPropValue1->selectAll();
        if (QWidget *w = editor(); w && w->isVisibleTo(this))
            w->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

// Load: fills the dialog from PropObject. Continue-on-failure: a value that
// cannot be read leaves the editor empty (or unchecked).
void frmProperty::load()
{
    Steps s = Steps::continueOnFailure();
    const QString name = PropObject ? PropObject->name() : QString();
    setWindowTitle(tr("%1 Property Value", "the property value dialog's caption").arg(name));
    cmdOK->setText(tr("&OK"));
    cmdCancel->setText(tr("&Cancel"));
    lblLabel->setText(tr("&Enter property value:"));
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

    if (const std::vector<PropertyChoice> *choices = choicesOf(*PropObject)) {
        // The values it takes, each with what it means; the current one chosen.
        txtPropValue0->hide();
        cboPropValue->show();
        lblLabel->setBuddy(cboPropValue);
        m_listed = true;
        for (const PropertyChoice &c : *choices) {
            cboPropValue->addItem(c.text);
            m_choices.push_back(c.value);
        }
        if (auto v = s(value)) {
            const auto it = std::find(m_choices.begin(), m_choices.end(), *v);
            if (it == m_choices.end()) {
                // A value the list does not name stays what is shown and chosen.
                cboPropValue->addItem(v->toText());
                m_choices.push_back(*v);
            }
            cboPropValue->setCurrentIndex(int(std::find(m_choices.begin(), m_choices.end(), *v) - m_choices.begin()));
        }
        cboPropValue->setEnabled(AllowEdit);
        return;
    }

    // A Null value has no text to search: it goes to the tall box, which stays empty.
    const bool oneLine = value.ok() ? !value->isNull() && !hasLineBreak(value->toText())
                                          && value->toText().size() <= kLineBoxChars
                                    : true;
    if (oneLine) {
        if (auto v = s(value))
            txtPropValue0->setText(v->toText());
        txtPropValue0->setReadOnly(!AllowEdit);
        lookReadOnly(txtPropValue0, !AllowEdit);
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
    lookReadOnly(txtPropValue1, !AllowEdit);
    ActiveBox = 1;
}

QWidget *frmProperty::editor() const
{
    if (PropObject && PropObject->type() == DaoType::Boolean)
        return chkPropValue;
    if (m_listed)
        return cboPropValue;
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
    // A change the engine must have confirmed (a new type converting values)
    // is asked about here, before anything is written.
    const ConfirmScope confirm([this](const QString &question) {
        return askMessage(dialogs(), this, question, MsgStyle::Question) == MsgAnswer::Yes;
    });
    Steps s = Steps::handled([this, &confirm](const Error &e) {
        Q_EMIT errorReported(e);
        // Answered No: the user knows, and stays to choose again or cancel.
        if (!confirm.declined())
            askMessage(dialogs(), this, e.description, MsgStyle::Plain);
        if (QWidget *w = editor())
            w->setFocus(Qt::OtherFocusReason);
        return Steps::Flow::End;
    });
    if (!PropObject) {
        s.fail(makeError(ErrorNumber::ObjectRequired, tr("Object required")));
        return;
    }
    if (PropObject->type() == DaoType::Boolean) {
        s(PropObject->setValue(Variant(chkPropValue->isChecked())));
    } else if (m_listed) {
        const int i = cboPropValue->currentIndex();
        if (auto current = s(PropObject->value()); current && i >= 0 && m_choices[size_t(i)] != *current)
            s(PropObject->setValue(m_choices[size_t(i)]));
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
