#pragma once
// TFMQBPR_011: the list base of the B4 landscape reports (lists, ledgers,
// period reports). It carries the page heading every such report shares -
// title with its rules, the seal frame with three seal boxes, date, page
// number and print time - the report-level page frame and the page footer
// with the version text, the two foot notes or the client code and name.
#include "report/QBPR_001.h"

class TFMQBPR_011 : public TFMQBPR_001 {
public:
    explicit TFMQBPR_011(TComponent* AOwner = nullptr);
    ~TFMQBPR_011() override;

    // ---- components ----
    TssQRBand* PageHeaderBand1;
    TssQRShape* ssQRShape5;   // seal frame
    TssQRShape* ssQRShape2;
    TssQRShape* ssQRShape3;   // title rule
    TssQRShape* ssQRShape4;   // second title rule
    TssQRShape* ssQRShape6;   // seal divider
    TssQRShape* ssQRShape7;   // seal divider
    TssQRShape* ssQRShape8;   // seal divider
    TssQRShape* ssQRShape9;   // frame of the time row
    TssQRLabel* qlaTitle;
    TssQRLabel* qlaDate;
    TssQRLabel* ssQRLabel1;   // "現在"
    TssQRLabel* qlaPageCnt;
    TssQRLabel* qlaTitle_P;   // "頁"
    TssQRLabel* ssQRLabel2;   // print date
    TssQRLabel* qlaTime;
    TssQRLabel* ssQRLabel3;   // "作成"
    TssQRLabel* qlbLSeal1;
    TssQRLabel* qlbLSeal2;
    TssQRLabel* qlbLSeal3;
    TssQRLabel* qlbCSeal1;
    TssQRLabel* qlbCSeal2;
    TssQRLabel* qlbCSeal3;
    TssQRLabel* qlbRSeal1;
    TssQRLabel* qlbRSeal2;
    TssQRLabel* qlbRSeal3;
    TssQRLabel* qlblKSign;
    TssQRLabel* qlaYenTani;
    TssQRShape* ssQRShape1;   // page frame (report level)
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

    // SealKnd: print the seal captions (else empty boxes without lines).
    void ShowSeals(bool SealKnd);
    // Value: show the client code, its box and the trade name (else the
    // two foot notes).
    void ShowClientName(bool Value);
    // Value: show "（単位：千円）" and move the right heading block up.
    void ShowThousandYenUnit(bool Value);

    // The nine seal labels in the order left 1-3, centre 1-3, right 1-3.
    std::vector<TssQRLabel*> SealLabels() const;
    // The client block of the page footer.
    TClientFooter ClientFooter() const;
};
