#pragma once
// TFMAPPartnerRange: the part the condition dialogs of the partner lists
// (the balance lists and the schedules) have in common: the staff switch
// and the range box of partner codes or staff codes, with their list
// buttons, F2 and what leaving a code field does. A dialog builds its own
// controls around it and asks it whether the ranges can be accepted.
// Wrong entries only move the focus back; nothing is said.
#include "controls/ssEditCode.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TLabel;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TssRadioButton;

// The controls of the condition dialogs, made by Owner on Parent: a label,
// a code field of up to six digits shown with leading zeros, a button, a
// radio button and a check box.
TLabel* NewDialogLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y, int W);
TssEdit* NewDialogCodeEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y);
TssButton* NewDialogButton(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X,
                           int Y, int W);
TssRadioButton* NewDialogRadio(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X,
                               int Y, int W);
TssCheckBox* NewDialogCheck(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, int W);

class TFMAPPartnerRange : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPPartnerRange(TComponent* AOwner = nullptr);

    TssCheckBox* chkTanto = nullptr;
    QGroupBox* gbRange = nullptr;
    TLabel* lblTori = nullptr;
    TssEdit* edtStartCstm = nullptr;
    TssEdit* edtEndCstm = nullptr;
    TLabel* pnlStartCstm = nullptr;
    TLabel* pnlEndCstm = nullptr;
    TssButton* btnStartCstm = nullptr;
    TssButton* btnEndCstm = nullptr;
    TLabel* lblTanto = nullptr;
    TLabel* lblTantoStart = nullptr;
    TLabel* lblTantoEnd = nullptr;
    TssEdit* edtStartTanto = nullptr;
    TssEdit* edtEndTanto = nullptr;
    TLabel* pnlStartTanto = nullptr;
    TLabel* pnlEndTanto = nullptr;
    TssButton* btnStartTanto = nullptr;
    TssButton* btnEndTanto = nullptr;
    QGroupBox* gbSort = nullptr;
    TssComboBox* cbxSortMode = nullptr;
    TssRadioButton* rdbAscend = nullptr;
    TssRadioButton* rdbDescend = nullptr;
    // Made by the dialog; leaving a staff code for it is always allowed.
    TssButton* btnCancel = nullptr;

    int FMode = 100;
    bool FFromMenu = false;
    // Without the menu, an emptied start staff code left by Enter is only
    // refused and keeps the name beside it, and the list button and cancel
    // get no leave to skip the step (the schedule dialogs).
    bool FEmptyStartKeptByEnter = false;
    QString FOldValue;
    Word FKey = 3;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void TantoClick();
    void TantoExit(bool IsStart);
    void CstmExit(bool IsStart);

    // The number in a code field, -1 when it holds none.
    static bool IsEmptyCode(const TssEdit* E);

protected:
    // The staff switch with its caption and the range box, wired up; the
    // dialog places them.
    void BuildPartnerRange(const QString& TantoCaption);
    // The order box: the order list (the dialog fills it) and ascending or
    // descending.
    void BuildSortBox();
    // The schedule dialogs (collection management, payment schedule):
    // their month box at the top with its month list, and the output row
    // at the bottom - PDF (Tag 1), print (2), OK or preview (3), each
    // handed to Accept with its tag, and btnCancel, which closes with 3.
    TssComboBox* BuildMonthBox(QGroupBox*& Box, const QString& Caption, const QString& ComboName);
    void BuildOutputButtons(TssButton*& Pdf, TssButton*& Print, const QString& PrintName, TssButton*& Ok,
                            const std::function<void(int Tag)>& Accept);
    // Stacks a schedule dialog for FFromMenu: the month box (from the menu
    // only), the staff switch, the range box (its end staff from the menu
    // only), the order box, the dialog's own Settings box of SettingsH,
    // Gap below each box, and the output row; PDF and print from the menu
    // only, captioned as every report dialog (the dialog may caption anew).
    void ArrangeScheduleDialog(QGroupBox* Month, QGroupBox* Settings, int SettingsH, int Gap, TssButton* Pdf,
                               TssButton* Print, TssButton* Ok);
    // On show: the staff switch (off and locked without staff use) and the
    // remembered codes with their names; -1 leaves a field empty.
    void ShowPartnerRange(bool TantoEnabled, int StartTanto, int EndTanto, int StartCstm, int EndCstm);
    // The checks OK makes of the ranges: without the menu a known start
    // staff when the switch is on, and both ranges in order. False moves
    // the focus to the field at fault.
    bool PartnerRangeAccepted();
    void SetInput(TssEdit* E, bool On);
    // One output of the print dialog from the menu: nothing without the
    // output right of the dialog's menu (DefaultMenu when it has none); Tag
    // 1 writes PDF, 3 previews, 2 prints; the PDF or preview mode ends also
    // when Print throws. A test's Replacement, when set, runs instead of
    // Print and without an output mode.
    void RunMenuOutput(const QString& DefaultMenu, int Tag, const std::function<void()>& Print,
                       const std::function<void()>& Replacement = nullptr);

    TLabel* NewLabel(QWidget* Parent, const QString& Caption, int X, int Y, int W);
    // A code field of up to six digits shown with leading zeros.
    TssEdit* NewCodeEdit(QWidget* Parent, const QString& Name, int X, int Y);
    TssButton* NewButton(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W);
    TssRadioButton* NewRadio(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W);
    TssCheckBox* NewCheck(QWidget* Parent, const QString& Name, int X, int Y, int W);

private:
    void ShowCode(TssEdit* E, TLabel* Pnl, int Code, bool Tanto);
    bool PartnerName(int Code, QString& Name) const;
};
