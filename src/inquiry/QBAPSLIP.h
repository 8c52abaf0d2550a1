#pragma once
// TFMQBAPSLIP: "検索条件指定", the modal dialog that edits a copy of a slip
// inquiry condition on three tabs. The head area (slip kinds with their
// trade kinds, sort order), the tab switching, the keys and the final
// checks are the dialog's; the three condition frames edit the other
// fields as the user leaves each control.
//
// Other screens call the plain entry:
//   Word w = TFMQBAPSLIP::Execute(MinYmd, MaxYmd, Cond, InitialCond, this);
//   if (w == 13) ... Cond holds the confirmed condition
#include "core/QBMasterRecords.h"
#include "inquiry/QBMBAPSLIP.h"

#include <QList>
#include <QString>
#include <functional>

class TssButton;
class TssCheckBox;
class TssComboBox;
class TssPanel;
class TssRadioButton;
class TssTabControl;
class QGroupBox;
class TFRMApSlipDen;
class TFRMApSlipMei;
class TFRMAPSlipInp;

enum class TTabSet { NONE, DENINFO, MEIINFO, INPINFO };

// A set of tabs.
struct TTabSets {
    unsigned Bits = 0;
    TTabSets() = default;
    TTabSets(std::initializer_list<TTabSet> L)
    {
        for (TTabSet t : L)
            Bits |= 1u << unsigned(t);
    }
    bool Contains(TTabSet t) const { return (Bits >> unsigned(t)) & 1u; }
};

enum TMode_ApSlip { IsUR, IsSI };

// An item of a trade-kind list: TRADE_SEQ (9999 for every trade kind) and
// the name cut to 24 characters.
struct TKind1_Rec {
    int No = 9999;
    QString Name;
};
using TKind2_Rec = TKind1_Rec;
using TKind3_Rec = TKind1_Rec;

// What the frames show of the inquiry period and the category caption.
struct TTabDsp_Rec {
    QString sMin_Trd_Ymd;
    QString sMax_Trd_Ymd;
    int iMin_Ymd = 0;
    int iMax_Ymd = 0;
    QString sTiiki_Nm;
};

class TFMQBAPSLIP : public TFMQBSlipCondDialog {
    Q_OBJECT

public:
    explicit TFMQBAPSLIP(TComponent* AOwner = nullptr);
    ~TFMQBAPSLIP() override;

    // Shows the dialog for the condition's side. 13: confirmed, pLK_APIPDT
    // replaced by the edited record; 3: cancelled, pLK_APIPDT unchanged.
    // pIN_APIPDT is what "条件取消" returns to. The dates bound the
    // inquiry period (yyyymmdd).
    static Word Execute(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, TLK_APIPDT& pLK_APIPDT,
                        const TLK_APIPDT& pIN_APIPDT, TComponent* AOwner = nullptr);
    // Replaces the dialog behind Execute (callers' tests); answers the
    // function replaced. An empty function restores the dialog.
    using TExecuteFunc = std::function<Word(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, TLK_APIPDT& pLK_APIPDT,
                                            const TLK_APIPDT& pIN_APIPDT)>;
    static TExecuteFunc SetExecuteFunc(TExecuteFunc Func);

    // The dialog's own run: Prepare, show modally, hand the record back.
    Word ExecuteDialog(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, TLK_APIPDT& pLK_APIPDT,
                       const TLK_APIPDT& pIN_APIPDT)
    {
        return RunModal(Lk_Min_Trd_Ymd, Lk_Max_Trd_Ymd, pLK_APIPDT, pIN_APIPDT);
    }
    void Prepare(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT,
                 const TLK_APIPDT& pIN_APIPDT) override;

    // The working record, for the frames.
    void GetRec(TLK_APIPDT& ARec) const { ARec = LK_APIPDT; }
    void SetRec(const TLK_APIPDT& ARec) { LK_APIPDT = ARec; }

    TTabSet GetTabKind(int AIndex) const;
    int GetTabIndex(const QString& ACaption) const;
    void Display_DispTab();
    void SetTab(TTabSets ATabSets);
    bool ExistRealCd(int LK_Code, QString& ItemNm);
    // After a frame's combo box was left: the focus goes on unless the
    // last key was not Enter and the active control can take the focus.
    void ChangeFocus(QWidget* AControl);
    // Changes to tab AIndex as a user would (refused when the current
    // control keeps the focus); answers whether the tab changed.
    bool ChangeTab(int AIndex);

    void btnOKClick();
    void btnCancelClick();
    void btnClearClick();
    // The activation: the record shown, tab "伝票情報", the first enabled
    // kind check box focused.
    void ShowFirst();

    // ---- state ----
    QList<TKind1_Rec> lstKind1;
    QList<TKind2_Rec> lstKind2;
    QList<TKind3_Rec> lstKind3;
    int OldTabIndex = -1;
    QWidget* NowFrame = nullptr;
    TFRMApSlipDen* ApSlipDenFrame = nullptr;
    TFRMApSlipMei* ApSlipMeiFrame = nullptr;
    TFRMAPSlipInp* ApSlipInpFrame = nullptr;
    TMode_ApSlip iMode = IsUR;
    TTabDsp_Rec TabDspRec;

    // ---- controls ----
    QGroupBox* grpKind = nullptr;
    TssCheckBox* ckbKind1 = nullptr;
    TssCheckBox* ckbKind2 = nullptr;
    TssCheckBox* ckbKind3 = nullptr;
    TssComboBox* cmbKind1 = nullptr;
    TssComboBox* cmbKind2 = nullptr;
    TssComboBox* cmbKind3 = nullptr;
    QGroupBox* grpOrder = nullptr;
    TssComboBox* cmbOrder = nullptr;
    TssRadioButton* rdoAsc = nullptr;
    TssRadioButton* rdoDesc = nullptr;
    TssTabControl* tabMain = nullptr;
    TssPanel* pnlSink = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnClear = nullptr;
    TssButton* btnCancel = nullptr;

    // The tab currently selected.
    TTabSet CurrentTab() const;
    // The frame of a tab and whether it holds the focus.
    QWidget* FrameOf(TTabSet Tab) const;

    // The error of the OK checks (focus, tab) - also used by the frames.
    void CheckError(int ErrorNo, const QString& Msg, TTabSet Tab, QWidget* Focus);

    // The condition frames under the tab row.
    void PlaceFrames();
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;

private:
    bool FActivated = false;
    void FillKinds();
    void FillKindCombo(TssComboBox* Combo, QList<TKind1_Rec>& List, int SelTrade);
    void DspHead();
    void RefreshNames();
    void SelectKind(TssComboBox* Combo, const QList<TKind1_Rec>& List, int No);
    // The three kind rows of the head with the record's kinds of the side.
    void ForEachKind(
        const std::function<void(TssCheckBox*, TssComboBox*, const QList<TKind1_Rec>&, SlipCond::TKind)>& Row);
    int KindNo(TssComboBox* Combo, const QList<TKind1_Rec>& List) const;
    void ShowTab(int AIndex);
    bool OkChecks();
    bool PartnerCheck();
    QWidget* FirstControlOfTab() const;
    QWidget* LastControlOfTab() const;
};
