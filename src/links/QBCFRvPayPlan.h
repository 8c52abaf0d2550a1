#pragma once
// TFMQBCFRvPayPlan: the partners with a plan on one day, each partner's
// planned total and its split, in two modes by menu id: "D2_1" confirmation
// (review, open the lines, correct the split) and "D2_2" approval (also the
// cashier's check per partner, all at once or back to the state read, with
// every partner of the shown day locked against other workstations).
//
// The drawing helpers below serve every grid of the plan screens: headings
// on the dark green with cells merged, the light yellow totals row.
#include "platform/vcl/Graphics.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>
#include <initializer_list>

class TDMQBDMRvPayPlan;
class TssStringGrid;
class TPanel;
class TssButton;
class TEdit;
class TssEdit;
class TLabel;
class QGroupBox;

// The colours of the plan screens.
extern const TColor kPlanHeadColor;   // RGB(9, 89, 48)
extern const TColor kPlanTotalColor;  // RGB(255, 255, 229)
extern const TColor kPlanRedColor;    // RGB(204, 68, 41)
extern const TColor kPlanBlueColor;   // RGB(0, 77, 153)

// A heading cell over columns Col0..Col1 and rows Row0..Row1; "\r\n" breaks
// the text into lines.
struct TPlanHeadCell {
    int Col0, Row0, Col1, Row1;
    QString Text;
};
// Paints cell (ACol, ARow) of a heading row: white text centred over the
// merged cell that holds it, on the dark green.
void PlanPaintHeading(TssStringGrid* G, int ACol, int ARow, const TRect& Rect, const QList<TPlanHeadCell>& Cells);
// Paints a data cell: Align 0 left, 1 centred, 2 right.
void PlanPaintCell(TssStringGrid* G, const TRect& Rect, const QString& Text, TColor Back, TColor Font, int Align);
// A plan screen's grid on Parent: fixed rows FixedRows, whole rows selected.
TssStringGrid* MakePlanGrid(TComponent* Owner, QWidget* Parent, const QString& Name, int Cols, int FixedRows);
// A function or tool button captioned by text (function keys padded to 8
// bytes), enabled; an empty text clears it.
void SetPlanKey(TssButton* Button, const QString& Text, bool Pad);

// The foot of the plan dialogs: the message bar (hidden) at Top and the
// buttons "ＯＫ" and "ｷｬﾝｾﾙ" below it, right-aligned in Width.
void MakePlanDialogFoot(TComponent* Owner, QWidget* Parent, int Width, int Top, TPanel*& Message, TssButton*& OK,
                        TssButton*& Cancel, std::function<void()> OnOK, std::function<void()> OnCancel);
// The head of the plan dialogs: "支払予定日" and "支 払 先" with the labels
// lblYmd and lblCstm beside them, ValueWidth wide.
void MakePlanDialogHead(TComponent* Owner, QWidget* Parent, int ValueWidth, TLabel*& Ymd, TLabel*& Cstm);
// The head filled: the date with its weekday, the partner's code and, for
// a supplier, its name.
void ShowPlanDialogHead(TLabel* YmdLabel, TLabel* CstmLabel, int Ymd, bool Supplier, int CstmCD);
// "ＯＫ" is offered only with the update right; without it the other
// button reads "確認終了".
void ShowPlanDialogRight(TssButton* OK, TssButton* Cancel, bool CanUpdate);
// A caption of a plan dialog, 24 high.
TLabel* MakePlanLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y, int W);
// An amount field of a plan dialog: a calculator-mode yen entry of Digits
// integer digits, 26 high; an amount the dialog only shows (light yellow,
// read-only, never focused).
TssEdit* MakePlanYenEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int Digits, int X, int Y, int W);
void SetPlanYenShown(TEdit* Field);
// The captioned frame around the amounts of a plan dialog, behind them.
QGroupBox* MakePlanGroup(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int H);
// The exit check of an amount field: after F1 the value on entry Old comes
// back. A text that is no amount of Digits, or a changed amount outside
// 0 .. Limit, is refused silently: Old comes back and the field keeps the
// focus. An amount taken is shown formatted: true with Value.
bool PlanYenExit(TEdit* Field, bool AfterF1, const QString& Old, int Digits, qint64 Limit, qint64& Value);
// The first of Fields whose text is no amount of Digits or lies outside
// 0 .. Limit takes the focus: false then.
bool PlanYensInRange(std::initializer_list<TEdit*> Fields, int Digits, qint64 Limit);
// F1 in a plan dialog: where Target answers true for the focused control,
// F1 goes to the control it gives (none: F1 stays) instead of the previous
// field; the key counts as F1 for the exit check of the field it leaves.
// True when the key was taken so.
bool PlanDialogF1(TFMWGPR_001* Form, Word& Key, TShiftState Shift,
                  const std::function<bool(QWidget* From, TWinControl*& To)>& Target);
// Lays the message bar of a plan screen above its guide line and answers
// the width and the bottom left for the grid above it (false before the
// guide line exists).
bool PlanLayoutFoot(TFMWGPR_011* Form, TPanel* Message, int& Width, int& Bottom);

class TFMQBCFRvPayPlan : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFRvPayPlan(TComponent* AOwner = nullptr);
    ~TFMQBCFRvPayPlan() override;

    // Remembers the module, ShiresakiCD := 0, FResultKey := 121, shows the
    // screen modeless.
    void Execute(TDMQBDMRvPayPlan* DM);
    // 115 back to the calendar (F4, or a refused lock), 121 leave the flow.
    Word Return() const { return FResultKey; }

    bool IsApprovalMode() const;
    int Side() const;
    // Shows DspYMD's partners (Refresh: the range again and the first row).
    // False when the approval mode could not lock the day.
    bool ShowDay(bool Refresh);
    // Locks every partner of FDataGrid on Ymd (approval mode); false when
    // refused (the message was shown and the day's locks released).
    bool LockDay(int Ymd);
    // "＜" (-1) / "＞" (1).
    void StepDay(int Dir);
    // Click or space on the approval cell of Row.
    void ToggleApproval(int Row);
    void AdmitAll();
    void RestoreAll();
    // Double click or Enter: the lines of the current partner.
    void OpenLines();
    // Tool button 3: the split of the current partner.
    void OpenSplit();
    // Tool button 5.
    void ExportList();
    // The partner code of grid Row (0 when none).
    int PartnerOfRow(int Row) const;
    bool HasPartners() const;

    TDMQBDMRvPayPlan* DMQBDMRvPayPlan = nullptr;
    TssStringGrid* FDataGrid = nullptr;
    int FStartYMD = 0;
    int FEndYMD = 0;
    Word FResultKey = 121;
    int FCol = -1;
    int FRow = -1;
    int ShiresakiCD = 0;

    TPanel* pnlDayTitle = nullptr;
    TPanel* pnlDay = nullptr;
    TssButton* btnAdmitAll = nullptr;
    TssButton* btnRestore = nullptr;
    TssStringGrid* sgrMain = nullptr;
    TPanel* pnlMessage = nullptr;

    // The windows it opens (tests replace them): the line inquiry, and the
    // split input answering its result.
    std::function<void(int Side, int Cstm)> RunLineInquiry;
    std::function<Word(bool IsTokuisaki, int Cstm, int Ymd)> RunSplitInput;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void Activate() override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;

private:
    void FillVisible(bool SelectFirst);
    void CopyApprover(int Row);
    // The update right of the menu; told when missing.
    bool MayApprove();
    void SetKeys();
    int FLockedYmd = 0;
};
