#pragma once
// TFMWGPR_031: the base of the small modal dialogs (condition dialogs,
// input definitions, small windows). Centred on the screen at its own
// (normal) scale; F1 goes to the previous field and Enter to the next one
// (Enter on a button presses it, unless the dialog says otherwise; Enter
// in a list the dialog hands it to is the list's own); Esc presses
// "ｷｬﾝｾﾙ" as on every screen.
// The dialog's position is remembered in QB2.INI (section: the class name,
// keys "Left", "Top") and used again while it lies on a screen, unless the
// dialog turns RemembersPosition off.
//
// The button setters act on the dialog's own buttons named "btnF<No>"
// (function keys) and "btnTb<No>" (tool buttons) where it has them.
#include "shell/TFMWGPR_001.h"

#include <QList>
#include <QPointer>

class TFMWGPR_031 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_031(TComponent* AOwner = nullptr);
    ~TFMWGPR_031() override;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // No: 1..10; MsgID: string-table id of the caption, < 1 empties the
    // button and disables it.
    void ClearFunctionButtons() override;
    void ClearControlButtons() override;
    void SetFunctionButton(int No, int MsgID) override;
    void SetControlButton(int No, int MsgID) override;

    // The QB2.INI section of the dialog's position.
    QString PositionSection() const;

protected:
    // Moves the focus to the next (Forward) or previous field.
    void MoveField(bool Forward);

    // Enter on a focused button presses it; a dialog that sets this false
    // lets Enter walk past its buttons as past its fields (Space and the
    // mouse still press them).
    bool EnterPressesButton = true;

    // False: the dialog is placed by its caller every time it opens, so no
    // place is read from QB2.INI or written there.
    bool RemembersPosition = true;

    // Enter in Control (or in a part of it, such as its in-place editor)
    // is left to the control's own key handler instead of moving the
    // focus on: a selection list whose row Enter chooses.
    void LeaveEnterTo(QWidget* Control);

private:
    QList<QPointer<QWidget>> FEnterOwners;
    void SetNamedButton(const QString& Name, int MsgID);
};
