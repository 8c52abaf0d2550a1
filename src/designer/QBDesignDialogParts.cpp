/*
 * Builds and positions the controls of the designer's dialogs and holds the number, colour and key
 * handling those dialogs share. The builders take an owner and a parent widget, set the control up
 * and return it for the caller to place in its own layout logic. Millimetre values go out through
 * MmText, which rounds with RoundMm, and come back through EditNumber. Nothing here keeps state of
 * its own; a change mark lives in the control that carries it.
 */
#include "designer/QBDesignDialogParts.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QLocale>
#include <cmath>

namespace DesignDialog {

TssEdit* NumberEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int Seisu, int Syosu,
                    const QString& Format, int Left, int Top, int Width)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(Seisu);
    e->SetMaxLenSyosu(Syosu);
    SetEditTextWidth(e);
    e->SetNumFormat(Format);
    e->SetAlignment(TAlignment::taRightJustify);
    e->SetBounds(Left, Top, Width, 26);
    return e;
}

TLabel* Caption(TComponent* Owner, QWidget* Parent, const QString& Text, int Left, int Top, int Width)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Text);
    l->SetBounds(Left, Top, Width, 24);
    return l;
}

// Links neighbouring pairs, so the order of the list is the Tab order; an empty list or a single
// control changes nothing.
void ChainTabOrder(std::initializer_list<QWidget*> Controls)
{
    QWidget* before = nullptr;
    for (QWidget* w : Controls) {
        if (before)
            QWidget::setTabOrder(before, w);
        before = w;
    }
}

TssComboBox* PickList(TComponent* Owner, QWidget* Parent, const QString& Name, const QStringList& Items, int Left,
                      int Top, int Width)
{
    auto* c = new TssComboBox(Owner, Parent);
    c->SetName(Name);
    c->SetStyle(csDropDownList);
    c->SetItems(Items);
    c->SetBounds(Left, Top, Width, 26);
    // Starts with no item selected, so a caller that needs a choice must set the index itself.
    c->SetItemIndex(-1);
    return c;
}

QGroupBox* Group(QWidget* Parent, const QString& Title, int Left, int Top, int Width, int Height)
{
    auto* g = new QGroupBox(Title, Parent);
    g->setGeometry(Left, Top, Width, Height);
    return g;
}

void SetInputEnabled(TWinControl* Control, bool Enabled)
{
    Control->SetEnabled(Enabled);
    // Only inputs with a field of their own take the colour.
    if (!dynamic_cast<TCheckBox*>(Control))
        Control->SetColor(Enabled ? kEnabledColor : kDisabledColor);
}

// Tag is the mark's only storage, so using Tag for something else on the same control overwrites
// the mark.
int Mark(const TWinControl* Control) { return static_cast<int>(Control->Tag); }

void SetMark(TWinControl* Control, int Value) { Control->Tag = Value; }

QString MmText(double Value) { return QLocale::c().toString(RoundMm(Value), 'f', 2); }

bool EditBlank(const TssEdit* Edit) { return Edit->Text().trimmed().isEmpty(); }

double EditNumber(const TssEdit* Edit)
{
    QString t = Edit->Text().trimmed();
    // Grouping commas go before parsing: "1,234.50" reads as 1234.5.
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? v : 0;
}

double RoundMm(double Value)
{
    // The 1e-7 lifts halves that binary fractions store slightly low: 1.005 * 100 comes out just
    // under 100.5 and would round to 1.00 instead of 1.01. Working on the absolute value makes
    // negatives mirror positives.
    const double r = std::round(std::fabs(Value) * 100 + 1e-7) / 100;
    return Value < 0 ? -r : r;
}

bool ComboKey(QWidget* Focus, Word& Key, TShiftState Shift)
{
    auto* c = dynamic_cast<TssComboBox*>(Focus);
    if (!c || !(Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP
                || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT))
        return false;
    ComboNavigationKey(c, Key, Shift);
    Key = 0;
    return true;
}

bool ChooseColor(QWidget* Parent, TColor& Color)
{
    const QColor q = QColorDialog::getColor(ColorToQColor(Color), Parent, QStringLiteral("色の設定"));
    // A cancelled dialog returns an invalid colour, and Color then keeps its old value.
    if (!q.isValid())
        return false;
    // TColor holds red in the lowest byte, so pure red becomes 0x0000FF.
    Color = TColor(q.red() | (q.green() << 8) | (q.blue() << 16));
    return true;
}

} // namespace DesignDialog
