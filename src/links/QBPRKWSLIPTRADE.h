#pragma once
// TFMQBPRKWSLIPTRADE: "取引区分別集計表", the pending journal amounts of each
// trade kind per posting date, one page a date: cash sales against cash
// purchases, credit sales against credit purchases, receipts against
// payments, each section with its subtotals. The lines come from the
// journal module's print image list, the sums from its per-date lists.
#include "links/QBSTKWSLIP.h"
#include "links/QBPRKWSLIP.h"

#include <QHash>

class TFMQBPRKWSLIPTRADE : public TFMQBPRKWListBase {
public:
    explicit TFMQBPRKWSLIPTRADE(TComponent* AOwner = nullptr);
    ~TFMQBPRKWSLIPTRADE() override;

    // 121 at once without journal lines, else 13 printed or 3 cancelled.
    Word Execute(TDMQBSTKWSLIP* LK_DM);

    TssQRBand* qbndColHead = nullptr;
    TssQRBand* qbndDetail = nullptr;
    TssQRLabel* qlbTrdYmd = nullptr;
    TssQRLabel* qlbNote = nullptr;

    Word wKey = 3;
    int PIdx = 0;
    int TrdYMD = 0;
    bool bNewPage = false;
    TSumTrd_Rec SumRec_L{};
    TSumTrd_Rec SumRec_R{};

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    TDMQBSTKWSLIP* FDM = nullptr;
    int FPageYMD = 0;
    QHash<QString, TssQRLabel*> FItems;
    TssQRLabel* Item(const QString& Name, int Left, int Width, TAlignment A);
    void Set(const QString& Name, const QString& Text);
    void FillLine(const TKW_PRTIMAGE& P);
};
