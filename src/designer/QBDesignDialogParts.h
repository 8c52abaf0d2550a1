#pragma once
// What the designer's property and settings dialogs build alike: titled
// numeric millimetre edits, the grey of a disabled input, the change marks
// kept in a control's Tag, millimetre texts, and the tab order of a row of
// controls.
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

class QGroupBox;
class QWidget;
class TLabel;
class TssComboBox;
class TssEdit;
class TWinControl;
class TComponent;

namespace DesignDialog {

// RGB(238, 238, 238): the colour of a disabled input.
inline constexpr TColor kDisabledColor = 0xEEEEEE;
inline constexpr TColor kEnabledColor = 0xFFFFFF;

// A right-aligned numeric edit of Seisu integer and Syosu decimal digits
// shown with Format.
TssEdit* NumberEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int Seisu, int Syosu,
                    const QString& Format, int Left, int Top, int Width);
TLabel* Caption(TComponent* Owner, QWidget* Parent, const QString& Text, int Left, int Top, int Width);
TssComboBox* PickList(TComponent* Owner, QWidget* Parent, const QString& Name, const QStringList& Items, int Left,
                      int Top, int Width);
QGroupBox* Group(QWidget* Parent, const QString& Title, int Left, int Top, int Width, int Height);
// Enables a control and paints it white, or disables and greys it.
void SetInputEnabled(TWinControl* Control, bool Enabled);

// The change mark of a control (its Tag).
int Mark(const TWinControl* Control);
void SetMark(TWinControl* Control, int Value);

// A millimetre value with two decimals ("12.50"); the edit's number, 0 for
// a blank or unreadable text.
QString MmText(double Value);
double EditNumber(const TssEdit* Edit);
bool EditBlank(const TssEdit* Edit);
// Rounds to 0.01 mm, half away from zero.
double RoundMm(double Value);

// In a pick list PageUp, PageDown, End, Home and the arrow keys open the
// list or move its selection; true (Key 0) when the key was taken.
bool ComboKey(QWidget* Focus, Word& Key, TShiftState Shift);

// Tab goes from each control to the next one of the list.
void ChainTabOrder(std::initializer_list<QWidget*> Controls);

// The platform's colour dialog; true with Color chosen.
bool ChooseColor(QWidget* Parent, TColor& Color);

} // namespace DesignDialog
