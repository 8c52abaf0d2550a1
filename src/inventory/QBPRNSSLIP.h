#pragma once
// TFMQBPRNSSLIP: "取引明細表", the detail list of the stored warehouse
// slips that the inquiry conditions select: every line with its warehouse
// breakdown rows, and after each slip a row with its outline. Up to three
// sections in one print job - issues ("出庫取引明細表"), receipts
// ("入庫取引明細表") and transfers ("倉庫間振替取引明細表") - each on new pages
// numbered from 1; a section without rows prints nothing.
//
// The caller creates the report, calls Execute and frees it; the rows come
// from qryDen2 of the caller's search data.
#include "core/QBMasterRecords.h"
#include "inventory/QBSTNyuSyu.h"
#include "report/QBPR_0xx.h"

#include <vector>

class TFMQBPRNSSLIP : public TFMQBPR_013 {
public:
    explicit TFMQBPRNSSLIP(TComponent* AOwner = nullptr);
    ~TFMQBPRNSSLIP() override;

    // 121 when no requested section has a row (nothing printed, no
    // message); else 3 when the printing was cancelled, 0 otherwise.
    // pLK_IsMonitor: each section takes its own kinds whatever the
    // conditions say.
    Word Execute(const TPrtKbns& pLK_PRTKBN, bool pLK_IsMonitor, TFMQBSTNyuSyu* pLK_FMQBSTNyusyu,
                 const TLK_APNSIPDT& pLK_APNSIPDT);
    // The first steps of Execute: the arguments kept and the first section
    // with rows queried; false when none has rows. The report is then
    // ready for PrintReport (or the engine's Prepare).
    bool Start(const TPrtKbns& pLK_PRTKBN, bool pLK_IsMonitor, TFMQBSTNyuSyu* pLK_FMQBSTNyusyu,
               const TLK_APNSIPDT& pLK_APNSIPDT);

    // ---- state ----
    TPrtKbns LK_PRTKBN;
    bool LK_IsMonitor = false;
    TLK_APNSIPDT LK_APNSIPDT;
    TLK_APNSIPDT wkLK_APNSIPDT;
    TFMQBSTNyuSyu* LK_FMQBSTNyusyu = nullptr;
    int FiChohyo = 0;
    int FiSyosu = 0;
    QString FsTitle;
    int FRowCount = 0;
    int FPageNo = 0;
    QString FsDenOtln;
    bool FbSubPrt = false;
    QString FsFriCD;
    QString FsUkeCD;
    Word RtnKey = 0;
    // Rows printed by the last run (detail rows, outline rows).
    int DetailRows = 0;
    int OutlineRows = 0;

    // ---- printables ----
    TssQRBand* qbndDtl = nullptr;
    TssQRChildBand* qbndChild = nullptr;
    TssQRLabel* qlblBumon = nullptr;
    TssQRLabel* qlblBumonCD = nullptr;
    TssQRLabel* qlblInpTanto = nullptr;
    TssQRLabel* qlblKikan = nullptr;
    TssQRLabel* qlblPartnerHead = nullptr;
    std::vector<TssQRLabel*> InOutHeads;
    std::vector<TssQRLabel*> FriHeads;
    // In/out layout.
    TssQRLabel *qlblYmd, *qlblHenpin, *qlblSlipNo, *qlblCstmCD, *qlblCstmNm, *qlblTanto, *qlblClss, *qlblGoodsCD,
        *qlblGoodsNm, *qlblGoodsType, *qlblGoodsUnit, *qlblSu, *qlblSokoCD, *qlblSokoNm, *qlblSokoSu, *qlblMeiOtln;
    // Transfer layout.
    TssQRLabel *qlblFYmd, *qlblFSlipNo, *qlblFTanto, *qlblFClss, *qlblFGoodsCD, *qlblFGoodsNm, *qlblFGoodsType,
        *qlblFGoodsUnit, *qlblFriCD, *qlblFriNm, *qlblFriSu, *qlblUkeCD, *qlblUkeNm, *qlblUkeSu, *qlblFMeiOtln;
    TssQRLabel* qlblDenOtln = nullptr;

    // ---- events ----
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void qrpBaseNeedData(bool& MoreData);
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;
    void qbndDtlBeforePrint(bool& PrintBand);
    void qbndDetailAfterPrint();
    void qbndChildBeforePrint(bool& PrintBand);
    void qbndChildAfterPrint(bool Printed);

    // Whether the row at the query's cursor opens its slip.
    static bool IsFirstRowOfSlip(TFDQuery* Q);

private:
    std::vector<TssQRLabel*> FInOutLabels;
    std::vector<TssQRLabel*> FFriLabels;
    bool FNewPageDue = false;
    int FDuePage = 0;
    int FRuns = 0;
    TFDQuery* Rows() const;
    void SetupSection(int Section);
    void SetSectionKinds(int Section);
    bool Requested(int Section) const;
    // The first requested section from From on that has rows (queried);
    // FiChohyo 0 when none has.
    bool FindSection(int From);
    void CountRow(bool RowsRemain);
    QString SuText(const QVariant& Raw) const;
    void FillInOut(TFDQuery* Q);
    void FillFrikae(TFDQuery* Q);
};
