#pragma once
// TFMQBPRESTM "見積書": the estimate printed on the maker's fixed form, A4
// portrait, 15 lines a page under a page header with customer, own company,
// subject and the four conditions, and a footer with the totals on the
// first page. It prints slip record 0 of the slip model it is handed (the
// estimate input screen's or a made-up sample), from its own copy of the
// lines, so that printing never changes the estimate on screen.
#include "platform/rtl/Currency.h"
#include "report/QBPR_001.h"
#include "masters/QBSlipRecords.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

class TDMQBPRMSLIP;

// The lines of an estimate page.
constexpr int EstmLinesPerPage = 15;
// Pages for Lines lines (at least one).
int EstmPageCount(int Lines);
// Without set components printed (PrtSetGoods false) a component line
// whose unit price and amount are both 0 is left out.
std::vector<TMeisai_Rec> EstmPrintLines(const TObj_List* Lines, bool PrtSetGoods);
// "外税", "内税", "非課税" or "不課税" of a line.
QString EstmTaxKindText(const TMeisai_Rec& L);
// Whether some line has tax on top (shift 1 or 3) / tax included (other).
void EstmTaxSides(const std::vector<TMeisai_Rec>& Lines, bool& SotoZei, bool& UtiZei);

class TFMQBPRESTM : public TFMQBPR_001 {
public:
    explicit TFMQBPRESTM(TComponent* AOwner = nullptr);
    ~TFMQBPRESTM() override;

    // Mode "REAL" (style row 1, layout 900005) or "TEST" (rows TestSeq): 13
    // printed, 3 nothing printed (no lines, cancelled or an error).
    Word Execute(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const QString& LK_MODE);

    // The style and layout rows of a test print: the work rows -1, or the
    // rows of a preview session.
    int TestSeq = -1;
    // The fixed parts printed in the layout's overlay colour.
    std::vector<TssQRLabel*> ColourLabels;
    std::vector<TssQRShape*> ColourShapes;
    Word ResultKey = 13;
    QString Mode;
    TSlip_Rec Rec{};
    std::vector<TMeisai_Rec> Lines;
    int iNowPage = 0;
    int i = 0;
    bool isEnd = false;
    bool isUtiZei = false;
    bool isSotoZei = false;
    QString sKindFormat, sGokeiFormat;

    // The form's drawing behind every page ("Mitumori.emf").
    TssQRImage* qimgOverlay = nullptr;
    // ---- bands ----
    TssQRBand* qrbHeader = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRBand* qrbFooter = nullptr;
    TssQRLabel* qlblCstmcd = nullptr;
    TssQRLabel* qlblJigyosyo = nullptr;
    TssQRLabel* qlblKeisyo1 = nullptr;
    TssQRLabel* qlblKeisyo2 = nullptr;
    TssQRLabel* qlblAiteTanto_Keisho = nullptr;
    TssQRLabel* lbCJyusyo[3] = {};
    TssQRLabel* lbCYubin = nullptr;
    TssQRLabel* qlblTitle0Naiyo = nullptr;
    TssQRShape* qshpTitle0Line = nullptr;
    TssQRLabel* qlblCondTitle[4] = {};
    TssQRLabel* qlblCond[4] = {};
    TssQRLabel* qlblJisha[8] = {};
    TssQRLabel* qlblTanto = nullptr;
    TssQRLabel* qlblYMD = nullptr;
    TssQRLabel* qlblEstNo = nullptr;
    TssQRLabel* qlblTotal = nullptr;
    TssQRLabel* qlblPageNO = nullptr;
    TssQRLabel* qlblGoodsTitle = nullptr;
    TssQRLabel* qlblRow = nullptr;
    TssQRLabel* qlblGoodsNm = nullptr;
    TssQRLabel* qlblGoodsType = nullptr;
    TssQRLabel* qlblSuryo = nullptr;
    TssQRLabel* qlblUnit = nullptr;
    TssQRLabel* qlblTanka = nullptr;
    TssQRLabel* qlblKingaku = nullptr;
    TssQRLabel* qlblBiko = nullptr;
    TssQRLabel* qlblZeiKbn = nullptr;
    TssQRLabel* qlblYohaku = nullptr;
    TssQRLabel* qlblGokeiT = nullptr;
    TssQRLabel* qlblGokei = nullptr;
    TssQRLabel* qlblZeiT = nullptr;
    TssQRLabel* qlblZei = nullptr;
    TssQRLabel* qlblUtiZei = nullptr;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;

private:
    int FSuKeta = 0, FPrcKeta = 0;
    bool FShowRate = false, FShowKind = false;
    std::vector<TssQRLabel*> FLabels;
    TssQRLabel* Lab(TssQRControl* Parent, const QString& Name, const QString& Caption, int Left, int Top, int Width,
                    int Height, int Size, TAlignment Alignment);
    void Prepare();
    void HeaderBeforePrint(bool& PrintBand);
    void DetailBeforePrint(bool& PrintBand);
    void FooterBeforePrint(bool& PrintBand);
    void NeedData(bool& MoreData);
};

// TFMQBPRESTMHYOSI "見積書表紙": the cover sheet of an estimate on the
// maker's fixed form, one A4 page with the total, its tax, the subject and
// the conditions.
class TFMQBPRESTMHYOSI : public TFMQBPR_001 {
public:
    explicit TFMQBPRESTMHYOSI(TComponent* AOwner = nullptr);
    ~TFMQBPRESTMHYOSI() override;

    // Mode "REAL" (style row 0) or "TEST" (row TestSeq): 13 printed, 3
    // cancelled, 0 the style asks for no cover sheet.
    Word Execute(TDMQBPRMSLIP* LK_DMQBPRMSLIP, const QString& LK_MODE);

    int TestSeq = -1;
    // The fixed parts printed in the layout's overlay colour.
    std::vector<TssQRLabel*> ColourLabels;
    std::vector<TssQRShape*> ColourShapes;
    Word ResultKey = 13;
    QString Mode;
    bool isEnd = false;
    TSlip_Rec Rec{};
    TssQRBand* qrbSheet = nullptr;
    TssQRLabel* qlblYMD = nullptr;
    TssQRLabel* qlblEstNo = nullptr;
    TssQRLabel* qlblCstm = nullptr;
    TssQRLabel* qlblAite = nullptr;
    TssQRLabel* qlblTotal = nullptr;
    TssQRLabel* qlblHontai = nullptr;
    TssQRLabel* qlblZei = nullptr;
    TssQRLabel* qlblKenmei = nullptr;
    TssQRShape* qshpKenmei = nullptr;
    TssQRLabel* qlblCondTitle[4] = {};
    TssQRLabel* qlblCond[4] = {};
    TssQRLabel* qlblJisha[8] = {};
    TssQRLabel* qlblTanto = nullptr;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
};

// What both fixed forms take of their layout row (900005 / 900006, or the
// rows of a test print): this computer's printer for it, selected for the
// print and the previous one selected again afterwards, and the colour of
// the fixed parts.
class TEstmFormLayout {
public:
    TEstmFormLayout(int LayoutSeq);
    ~TEstmFormLayout();
    TEstmFormLayout(const TEstmFormLayout&) = delete;
    TEstmFormLayout& operator=(const TEstmFormLayout&) = delete;
    bool Colour = false;
    int OvlColor = 0;
    QString PrinterName;

private:
    int FKeep = -1;
};

// The texts both estimate forms share: the own company's lines, the
// conditions and the era date.
QStringList EstmJishaLines(const QVariantMap& Style);
QString EstmEraDate(int Ymd);
