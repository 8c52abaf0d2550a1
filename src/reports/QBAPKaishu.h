#pragma once
// TFMAPKaishu: "売掛金回収管理表条件指定" / "買掛金支払管理表条件指定". From
// the menu it is the print dialog of collection (payment) management: a
// month, the staff range (a page group per staff member) or a partner
// range, the order, the two zero filters and a closing day, then preview,
// print or PDF as often as asked; the conditions are remembered at every
// run. From the inquiry it only edits the conditions (one staff member or a
// partner range) and hands them back on OK. Wrong entries only move the
// focus back; nothing is said.
#include "report/QBReportConds.h"
#include "reports/QBAPPartnerRange.h"

#include <functional>

class TFMAPKaishu : public TFMAPPartnerRange {
    Q_OBJECT

public:
    explicit TFMAPKaishu(TComponent* AOwner = nullptr);
    ~TFMAPKaishu() override;

    // From the menu the record is replaced by the remembered conditions and
    // the month chosen. 13 after OK from the inquiry (the record written
    // back), else 3.
    Word Execute(int LK_Mode, TAPKaishuRec& LK_APKaishu, bool LK_FromMenu);

    // The report run from the menu (tests replace it): Tag 2 prints, 3
    // previews, 1 writes PDF.
    using TRunFunc = std::function<void(TFMAPKaishu* Dialog, const TAPKaishuRec& Rec, int Tag)>;
    static void SetRunFunc(TRunFunc Func);
    // The section of QBKANYO.INI of the dialog from the menu.
    static QString SectionOf(int Mode);

    QGroupBox* gbKikan = nullptr;
    TssComboBox* cbxKikan = nullptr;
    QGroupBox* gbSetting = nullptr;
    TssCheckBox* chkKakekinZeroDisable = nullptr;
    TssCheckBox* chkTairyuZeroDisable = nullptr;
    TLabel* lblBilDay = nullptr;
    TssEdit* edtBilDay = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnRead = nullptr;
    TssButton* btnOK = nullptr;

    TAPKaishuRec FAPKaishu{};
    // The closing-day condition being edited: 0 none, 1..29, 99 month end.
    int FWK_BilDay = 0;
    int FFirstIdx = 58;

    void FormShow(TObject* Sender) override;
    // OK (or preview), 印刷開始 and the PDF button (their Tag).
    void btnOKClick(int Tag);
    void edtBilDayEnter();
    void edtBilDayExit();

private:
    void Arrange();
    void ShowBilDay();
    void RunReport(int Tag);
};
