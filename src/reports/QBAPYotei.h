#pragma once
// TFMAPYotei: "入金予定表条件指定" / "支払予定表条件指定". From the menu it is
// the print dialog of the schedule: a month, the staff range (a page group
// per staff member) or a partner range, the order and the two zero
// filters, then print, preview or PDF, any number of times. From the
// inquiry it only edits the conditions (one staff member or a partner
// range) and hands them back. Wrong entries only move the focus back.
#include "report/QBReportConds.h"
#include "reports/QBAPPartnerRange.h"

#include <functional>

class TFMAPYotei : public TFMAPPartnerRange {
    Q_OBJECT

public:
    explicit TFMAPYotei(TComponent* AOwner = nullptr);
    ~TFMAPYotei() override;

    // 13 after OK from the inquiry (the record written back), else 3.
    Word Execute(int LK_Mode, TAPYoteiRec& LK_APYotei, bool LK_FromMenu);

    // The report run from the menu (tests replace it): Tag 2 prints, 3
    // previews, 1 writes PDF.
    using TRunFunc = std::function<void(TFMAPYotei* Dialog, const TAPYoteiRec& Rec, int Tag)>;
    static void SetRunFunc(TRunFunc Func);
    // The section of QBKANYO.INI of the dialog from the menu.
    static QString SectionOf(int Mode);

    QGroupBox* gbMonth = nullptr;
    TssComboBox* cbxMonth = nullptr;
    QGroupBox* gbJyoken = nullptr;
    TssCheckBox* chkKakekinZero = nullptr;
    TssCheckBox* chkTairyuZero = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnOK = nullptr;

    TAPYoteiRec FAPYotei{};
    int FFirstIdx = 58;

    void FormShow(TObject* Sender) override;
    // OK, 印刷開始, ﾌﾟﾚﾋﾞｭｰ and the PDF button (their Tag).
    void Accept(int Tag);

private:
    void Arrange();
    void RunReport(int Tag);
};
