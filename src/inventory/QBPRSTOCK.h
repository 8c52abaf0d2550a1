#pragma once
// TFMQBPRSTOCK: "在庫一覧表", the printed stock list of one processing
// month on the ruled B4 landscape base. The rows come from the open query
// of a filled TDMQBDMSTOCK: company-wide (stock, price with its date, stock
// value and expected gross profit) or per warehouse (transfers in and out
// and the stock), where every warehouse starts on a page of its own with
// line and page numbers from 1 and closes with its subtotal. In group order
// each goods group closes with a subtotal; the summary adds everything.
//
// The caller fills the data module, creates the report, calls Execute,
// frees the report and then the data module.
#include "platform/rtl/Currency.h"
#include "report/QBPR_0xx.h"

#include <vector>

class TDMQBDMSTOCK;
class TFDQuery;

class TFMQBPRSTOCK : public TFMQBPR_015 {
public:
    explicit TFMQBPRSTOCK(TComponent* AOwner = nullptr);
    ~TFMQBPRSTOCK() override;

    // 13 printed, 3 cancelled by the user. LK_PROC_YMD: the end date of the
    // listed month; LK_ORDER, LK_HANI: as handed to the data module;
    // LK_KAIPAGE: the per-warehouse layout, one warehouse per page;
    // LK_Qry: the opened query of the data module.
    Word Execute(TDMQBDMSTOCK* Ins_DMQBDMSTOCK, int LK_PROC_YMD, const QString& LK_ORDER, int LK_HANI,
                 bool LK_KAIPAGE, TFDQuery* LK_Qry);
    // The first step of Execute: arguments kept and the layout set; the
    // report is then ready for PrintReport.
    void Start(TDMQBDMSTOCK* Ins_DMQBDMSTOCK, int LK_PROC_YMD, const QString& LK_ORDER, int LK_HANI,
               bool LK_KAIPAGE, TFDQuery* LK_Qry);

    // ---- state ----
    TDMQBDMSTOCK* DMQBDMSTOCK = nullptr;
    TFDQuery* AQuery = nullptr;
    int iProcYMD = 0;
    QString sOrder;
    int iHani = 1;
    bool KaiPage = false;
    bool FNewPg = false;
    int iGyoNo = 1;
    int isiJisyaketa = 0;
    int iurJisyaketa = 0;
    Word RetKey = 0;
    // Goods-group subtotals.
    Currency cgrtlZenStkSu, cgrtlJunSiSu, cgrtlJunUrSu, cgrtlStkSu, cgrtlStkGak, cgrtlTasoNyusu, cgrtlTasoSyusu,
        cgrtlStkSu2;
    // Warehouse subtotals.
    Currency csokoZenStkSu, csokoJunSiSu, csokoJunUrSu, csokoTasoNyusu, csokoTasoSyusu, csokoStkSu2;
    // Grand totals.
    Currency ctlZenStkSu, ctlJunSiSu, ctlJunUrSu, ctlStkSu, ctlStkGak, ctlTasoNyusu, ctlTasoSyusu, ctlStkSu2;
    // Rows and footers printed by the last run (tests).
    int DetailRows = 0;
    int GroupFooters = 0;
    int SokoFooters = 0;

    // ---- printables ----
    TssQRLabel* qlblHani = nullptr;
    TssQRLabel* qlblOrder = nullptr;
    TssQRLabel* qlblSoko = nullptr;
    // Column headings (report level, every page).
    TssQRLabel *qlhStkSu, *qlhSiPrc, *qlhSiYmd, *qlhStkGak, *qlhArari, *qlhFkNyu, *qlhFkSyu, *qlhStkSu2;
    TssQRBand* qbndDetail = nullptr;
    TssQRLabel *qlblNo, *qlblGr, *qlblCd, *qlblNm, *qlblType, *qlblUnit, *qlblZen, *qlblJunSi, *qlblJunUr, *qlblStk,
        *qlblSiPrc, *qlblSiYmd, *qlblStkGak, *qlblArari, *qlblFkNyu, *qlblFkSyu, *qlblStk2;
    TssQRGroup* qgrpSoko = nullptr;
    TssQRGroup* qgrpGr = nullptr;
    TssQRBand* qbndGrFooter = nullptr;
    TssQRBand* qbndSokoFooter = nullptr;
    TssQRBand* qbndSummary = nullptr;
    // Total lines: caption, previous, in, out, stock, value, transfers
    // in/out, second stock (null where a band has none).
    struct TTotalLine {
        TssQRLabel *Caption, *Zen, *JunSi, *JunUr, *Stk, *StkGak, *FkNyu, *FkSyu, *Stk2;
    };
    TTotalLine GrLine{}, SokoLine{}, SumLine{};

    // ---- events ----
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    int FPageNo = 0;
    std::vector<TssQRPrintable*> FWideOnly;
    std::vector<TssQRPrintable*> FSokoOnly;
    TTotalLine MakeTotalLine(TssQRBand* Band, const QString& Prefix);
    void SetLayout();
    void DetailBeforePrint(bool& PrintBand);
    void SokoHeaderBeforePrint(bool& PrintBand);
    void GrHeaderBeforePrint(bool& PrintBand);
    void GrFooterBeforePrint(bool& PrintBand);
    void SokoFooterBeforePrint(bool& PrintBand);
    void SummaryBeforePrint(bool& PrintBand);
    void ReadKeta();
    QString SuText(int Keta, Currency V) const;
    static QString GakText(Currency V);
    Currency Raw(const char* Field) const;
};
