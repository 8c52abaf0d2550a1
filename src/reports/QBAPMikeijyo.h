#pragma once
// TFMAPMikeijyo: "未計上消費税等計算表条件指定". From the print menu it is
// the whole print flow: the month, the closing days, the whole company or a
// customer range, the order and the invoice-time switch, remembered in
// QBKANYO.INI [TFMAPMikeijyo]; each press of print, preview or PDF runs the
// printed table and leaves the dialog open. From the inquiry it only edits
// the inquiry's conditions. Wrong entries only move the focus back.
//
// The month list and the remembered conditions are shared with the
// inquiry screen.
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TLabel;
class TaaMessageBar;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TssRadioButton;

// The processing months from FirstIdx to the open month (era texts), the
// month of the opening date chosen, the last one when it is not listed.
void FillMikeijyoMonths(TssComboBox* Box, int FirstIdx);
// Conditions of Section of QBKANYO.INI into Rec (missing keys keep the
// defaults of InitAPMikeijyoRec); false when the section holds none.
bool ReadMikeijyoConditions(const QString& Section, TAPMikeijyoRec& Rec);
void WriteMikeijyoConditions(const QString& Section, const TAPMikeijyoRec& Rec);

class TFMAPMikeijyo : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPMikeijyo(TComponent* AOwner = nullptr);
    ~TFMAPMikeijyo() override;

    // 13 after OK from the inquiry (the record written back), else 3.
    Word Execute(TAPMikeijyoRec& LK_APMikeijyo, bool LK_FromMenu);

    // The printed table run from the print menu (tests replace it): Tag 2
    // prints, 3 previews, 1 writes PDF.
    using TRunFunc = std::function<void(TFMAPMikeijyo* Dialog, const TAPMikeijyoRec& Rec, int Tag)>;
    static void SetRunFunc(TRunFunc Func);

    // ---- the state of the fields ----
    int YYYYMM() const;
    int SimebiKbn() const;
    int Simebi() const;
    bool TotalOnly() const;
    bool TokuiSitei() const;
    int StartTokuiCd() const;
    int EndTokuiCd() const;
    bool IkkatuOnly() const;
    int SortMode() const;
    bool AscendSort() const;

    TaaMessageBar* pnlMsg = nullptr;
    QGroupBox* gbKikan = nullptr;
    TssComboBox* cbxKikan = nullptr;
    QGroupBox* gbSimebi = nullptr;
    TssRadioButton* rdbOtherSime = nullptr;
    TssRadioButton* rdbAllSime = nullptr;
    TssRadioButton* rdbSpecificSime = nullptr;
    TssEdit* edtSimebi = nullptr;
    QGroupBox* gbArea = nullptr;
    TssRadioButton* rdbTotalOnly = nullptr;
    TssRadioButton* rdbTokui = nullptr;
    TssEdit* edtStartTokuiCd = nullptr;
    TssEdit* edtEndTokuiCd = nullptr;
    TLabel* pnlStartTokui = nullptr;
    TLabel* pnlEndTokui = nullptr;
    TssButton* btnStartTokui = nullptr;
    TssButton* btnEndTokui = nullptr;
    QGroupBox* gbSort = nullptr;
    TssComboBox* cbxSortMode = nullptr;
    TssRadioButton* rbAsc = nullptr;
    TssRadioButton* rbDsc = nullptr;
    TssCheckBox* chkIkkatuOnly = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnRead = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    TAPMikeijyoRec FAPMikeijyoRec{};
    bool FFromMenu = false;
    int FViewStartIdx = 48;
    QString FOldValue;
    QString OldSimebi;
    // 13 OK from the inquiry, 3 otherwise.
    Word FKey = 3;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    // OK, 印刷開始, ﾌﾟﾚﾋﾞｭｰ and the PDF button (their Tag).
    void btnOKClick(int Tag);
    void btnSkyPDFClick();

    static const QString SectionName;

private:
    void SetKikanVisible();
    void AreaClick();
    void SimeClick();
    void SimebiEnter();
    void SimebiExit();
    void CodeExit(bool IsStart);
    // The name beside a code, or the range caption for an empty one.
    void ShowCodeName(bool IsStart);
    void PickCode(bool IsStart);
    void RunReport(int Tag);
    // The menu id whose output right the print runs need.
    QString OutputMenu() const;
};
