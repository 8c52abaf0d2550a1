#include "platform/vcl/ComboBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyleOptionFrame>

namespace {

// The list drops below the box with DropDownCount rows, as the platform's
// list boxes do; a style that would lay the whole list over the box (with
// the current item on it) also pages it from the first to the last item.
//
// A box of the simple style has no drop-down button: the edit part takes
// the whole box, which is framed as an edit, and nothing there opens the list.
class TDropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && HasNoButton(widget)) {
            if (sub == SC_ComboBoxArrow)
                return QRect();
            if (sub == SC_ComboBoxEditField) {
                const int frame = proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget);
                return option->rect.adjusted(frame, frame, -frame, -frame);
            }
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_ComboBox && HasNoButton(widget)) {
            QStyleOptionFrame frame;
            frame.QStyleOption::operator=(*option);
            frame.lineWidth = proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget);
            frame.midLineWidth = 0;
            frame.state |= State_Sunken;
            proxy()->drawPrimitive(PE_PanelLineEdit, &frame, painter, widget);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    static bool HasNoButton(const QWidget* widget)
    {
        const auto* box = dynamic_cast<const TComboBox*>(widget);
        return box && box->TComboBox::Style() == TComboBoxStyle::csSimple;
    }
};

} // namespace

TComboBox::TComboBox(TComponent* AOwner, QWidget* parent) : TWinControlT<QComboBox>(AOwner, parent)
{
    auto* listStyle = new TDropDownListStyle;
    listStyle->setParent(this);
    setStyle(listStyle);
    setMaxVisibleItems(8);
    SetStyle(TComboBoxStyle::csDropDown);
    QObject::connect(this, &QComboBox::activated, this, [this](int) { SelChange(); });
}

void TComboBox::SetStyle(TComboBoxStyle Value)
{
    const bool buttonChanges = (FStyle == TComboBoxStyle::csSimple) != (Value == TComboBoxStyle::csSimple);
    FStyle = Value;
    const bool editable = Value == TComboBoxStyle::csDropDown || Value == TComboBoxStyle::csSimple;
    if (editable == isEditable()) {
        if (buttonChanges)
            LayOutEditPart();
        return;
    }
    const int index = currentIndex();
    const QString text = currentText();
    setEditable(editable);
    if (editable) {
        // The typed text is never added to the items.
        setInsertPolicy(QComboBox::NoInsert);
        ConnectEdit();
    }
    // The text and the selection stay as they were.
    setCurrentIndex(index);
    if (editable && index < 0)
        lineEdit()->setText(text);
}

void TComboBox::LayOutEditPart()
{
    if (isEditable()) {
        // The platform box places its edit part when it is resized.
        QResizeEvent e(size(), size());
        QCoreApplication::sendEvent(this, &e);
    }
    update();
}

void TComboBox::AddItem(const QString& S)
{
    // Adding to an empty list selects nothing, as the platform box does.
    const int index = currentIndex();
    const QString text = isEditable() ? lineEdit()->text() : QString();
    addItem(S);
    if (index < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
        if (isEditable())
            lineEdit()->setText(text);
    }
}

void TComboBox::ConnectEdit()
{
    QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { EditChange(); });
}

QStringList TComboBox::Items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void TComboBox::SetItems(const QStringList& Items)
{
    const QString text = currentText();
    QComboBox::clear();
    addItems(Items);
    setCurrentIndex(-1);
    if (isEditable())
        lineEdit()->setText(text);
}

int TComboBox::IndexOf(const QString& S) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == S)
            return i;
    return -1;
}

void TComboBox::SetItemIndex(int Value)
{
    setCurrentIndex(Value >= 0 && Value < count() ? Value : -1);
    if (currentIndex() < 0 && isEditable())
        lineEdit()->clear();
}

void TComboBox::SetText(const QString& Value)
{
    if (isEditable()) {
        const int i = IndexOf(Value);
        if (i >= 0)
            setCurrentIndex(i);
        else
            setCurrentIndex(-1);
        lineEdit()->setText(Value);
    } else {
        setCurrentIndex(IndexOf(Value));
    }
}

void TComboBox::Clear()
{
    QComboBox::clear();
    if (isEditable())
        lineEdit()->clear();
}

bool TComboBox::DroppedDown() const
{
    return view() && view()->isVisible();
}

void TComboBox::SetDroppedDown(bool Value)
{
    if (Value == DroppedDown())
        return;
    if (Value)
        showPopup();
    else
        hidePopup();
}

void TComboBox::SetItemHeight(int Value)
{
    FItemHeight = Value;
    if (view())
        view()->setStyleSheet(Value > 0 ? QStringLiteral("QAbstractItemView::item { height: %1px; }").arg(Value) : QString());
}

bool TComboBox::EditReadOnly() const
{
    return lineEdit() && lineEdit()->isReadOnly();
}

void TComboBox::SetEditReadOnly(bool Value)
{
    if (lineEdit())
        lineEdit()->setReadOnly(Value);
}

int TComboBox::SelStart() const
{
    if (!lineEdit())
        return 0;
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
}

void TComboBox::SetSelStart(int Value)
{
    if (lineEdit())
        lineEdit()->setCursorPosition(Value);
}

int TComboBox::SelLength() const
{
    return lineEdit() ? static_cast<int>(lineEdit()->selectedText().size()) : 0;
}

void TComboBox::SetSelLength(int Value)
{
    if (lineEdit())
        lineEdit()->setSelection(SelStart(), Value);
}

QString TComboBox::SelText() const
{
    return lineEdit() ? lineEdit()->selectedText() : QString();
}

void TComboBox::SelectAll()
{
    if (lineEdit())
        lineEdit()->selectAll();
}

void TComboBox::ReplaceSel(const QString& S)
{
    // The edit part reports the insert as an edit (textEdited), which
    // runs EditChange once.
    if (lineEdit())
        lineEdit()->insert(S);
}

void TComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TComboBox::Select()
{
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

void TComboBox::SelChange()
{
    if (currentIndex() < 0)
        return;
    Click();
    Select();
}

void TComboBox::EditChange()
{
    Change();
}

void TComboBox::showPopup()
{
    if (FInPopup)
        return;
    FInPopup = true;
    DropDown();
    QComboBox::showPopup();
    if (view()) {
        const int w = FDroppedWidth > 0 ? FDroppedWidth : width();
        view()->window()->setMinimumWidth(w);
    }
    FInPopup = false;
}

void TComboBox::hidePopup()
{
    const bool was = DroppedDown();
    QComboBox::hidePopup();
    if (was)
        CloseUp();
}

void TComboBox::mousePressEvent(QMouseEvent* e)
{
    QComboBox::mousePressEvent(e);
}

void TComboBox::paintEvent(QPaintEvent* e)
{
    TWinControlT<QComboBox>::paintEvent(e);
    if (!isEditable())
        PaintFocusMarkIfFocused(this);
}
