#pragma once
// TFMQBPR_031: the list base of the B4 portrait reports (master and
// settings lists): the page heading with title, seal frame, date and page
// number, the report-level page frame and mark, and the page footer with
// the version text, the foot notes or the client code and name.
#include "report/QBPR_001.h"

class TFMQBPR_031 : public TFMQBPR_001 {
public:
    explicit TFMQBPR_031(TComponent* AOwner = nullptr);
    ~TFMQBPR_031() override;

    // ---- components ----
    TssQRBand* PageHeaderBand1;
    TssQRShape* ssQRShape22;  // seal frame
    TssQRShape* ssQRShape23;  // seal divider
    TssQRShape* ssQRShape7;   // seal divider
    TssQRShape* ssQRShape3;   // seal divider
    TssQRShape* ssQRShape2;   // title rule
    TssQRShape* ssQRShape4;   // second title rule
    TssQRShape* ssQRShape9;   // frame of the page row
    TssQRShape* ssQRShape21;
    TssQRLabel* qlaTitle;
    TssQRLabel* qlaDate;
    TssQRLabel* ssQRLabel1;   // "現在"
    TssQRLabel* qlaPageCnt;
    TssQRLabel* qlaTitle_P;   // "頁"
    TssQRLabel* qlbLSeal1;
    TssQRLabel* qlbLSeal2;
    TssQRLabel* qlbLSeal3;
    TssQRLabel* qlbCSeal1;
    TssQRLabel* qlbCSeal2;
    TssQRLabel* qlbCSeal3;
    TssQRLabel* qlbRSeal1;
    TssQRLabel* qlbRSeal2;
    TssQRLabel* qlbRSeal3;
    TssQRShape* ssQRShape1;   // page frame (report level)
    TssQRLabel* qlblKSign;    // report-level mark "＜"
    TssQRShape* qrshpKSign;
    TssQRBand* PageFooterBand1;
    TssQRLabel* QRLblSysVer;
    TssQRLabel* qlblFootNote1;
    TssQRLabel* qlblFootNote2;
    TssQRLabel* qlblClientNM;
    TssQRShape* qshpClientCD;
    TssQRLabel* qlblClientCD;

    // ---- handlers ----
    void FormCreate(TObject* Sender) override;
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    virtual void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand);

    void ShowSeals(bool SealKnd);
    void ShowClientName(bool Value);

    std::vector<TssQRLabel*> SealLabels() const;
    // The client block of the page footer.
    TClientFooter ClientFooter() const;
};
