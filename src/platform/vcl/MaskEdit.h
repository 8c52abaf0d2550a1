#pragma once
// The mask edit: an edit whose text follows an edit mask in the forms'
// notation "mask;save literals;blank", carried over to Qt's input mask.
//   L letter   l letter, optional   A letter or digit   a ..., optional
//   C any character   c ..., optional   0 digit   9 digit, optional
//   # digit or sign, optional   > upper case   < lower case   <> no change
//   \ the next character as it stands   _ a blank   ! (leading blanks; ignored)
// Any other character stands as it is. "save literals" 0 leaves the mask's
// own characters out of Text; blank is the character shown for an empty
// place ("_" unless told).
#include "platform/vcl/StdCtrls.h"

class TCustomMaskEdit : public TEdit {
public:
    explicit TCustomMaskEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString EditMask() const { return FEditMask; }
    void SetEditMask(const QString& Mask);
    bool IsMasked() const { return !FEditMask.isEmpty(); }
    // The text as the field shows it, blanks included.
    QString EditText() const;
    // The value: with a mask, empty places as blanks and the literals only
    // when the mask saves them; without a mask the text.
    QString Text() const;
    void SetText(const QString& t) override;
    // The mask in Qt's notation (empty for no mask).
    static QString MaskToQt(const QString& Mask);
    // True while the edit sends itself the Shift+Left that marks the place
    // of its caret (the keyboard state then holds Shift and Left as pressed).
    bool CaretKeyState() const { return FCaretKey; }

protected:
    // With a mask the caret is shown as the one character it stands on,
    // selected by sending the edit Shift+Left from behind it.
    void SetCursor(int Pos);
    // The caret placed that way when nothing is selected.
    void CheckCursor();
    void focusInEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool FCaretKey = false;
    QString FEditMask;
    bool FSaveLiterals = true;
    QChar FBlank = QLatin1Char('_');
    // Per place of the shown text: whether it is a literal of the mask.
    QVector<bool> FLiteral;
};

using TMaskEdit = TCustomMaskEdit;
