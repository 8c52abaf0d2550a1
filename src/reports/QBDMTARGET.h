#pragma once
// TDMQBDMTARGET: the target selection of the sales-planning lists (menu
// page F, F7_1 to F7_6). From the remembered conditions of the list family
// (customers or goods) it takes the three or six months of sales up to the
// current open month or the month before, compares them with the same
// months of the previous year or with the months just before, keeps the
// customers or goods whose sales ratio or difference lies at or beyond the
// threshold and ranks them; the list screen shows, exports and prints the
// result. The target controller owns it.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <memory>

class TFDQuery;
class TObj_List;
class TssStringGrid;

// The conditions of a list family.
struct TTARGET_AP_INFO {
    short CALCTERM = 2;    // 1/2 three months to the month before / the open month, 3/4 six months
    short COMPAREMODE = 1; // 1 the previous year, 2 the preceding months
    short SEARCHMODE = 1;  // 1 sales ratio (%), 2 sales difference (thousand yen)
    Currency BASE;         // the threshold
    short SEARCHHANI = 1;  // 1 at or above, 2 at or below
};

using AryPROC = int[18];
using AryTouPROC = int[7];

// One target row (zero-filled before use).
struct TTargetItem {
    int KeyCd;
    char16_t CstmNm[33];
    char16_t BranchNm[33];
    char16_t InitialWord[3];
    char16_t PhoneNo[21];
    char16_t CloseTerms[13];
    int BilLastPrtYmd;
    Currency BilLastPrtGak;
    Currency TodayZan;
    Currency MaxUri;
    int MaxUriYm;
    int GoodsGr;
    char16_t GoodsCd[17];
    char16_t GoodsIni[3];
    char16_t GoodsNm[33];
    char16_t GoodsType[21];
    char16_t GoodsUnit[7];
    Currency UrNukiPrc1;
    Currency SiLastPrcNuki;
    Currency ArariRitu;
    Currency HattyuStockSu;
    Currency MaxStockSu;
    Currency StockSu;
    Currency MonthUri[18];
    Currency CurPart1, CmpPart1, RatePart1, DiffPart1;
    Currency CurPart2, CmpPart2, RatePart2, DiffPart2;
    Currency CurPart3, CmpPart3, RatePart3, DiffPart3;
    Currency CurTotal, CmpTotal, RateTotal, DiffTotal;
    int BilDay1;
    int Sight1;
    int RcvPayDay1;
};

namespace QBTarget {

// The list family: customers for 11-13, goods for 21-23.
bool IsCustomerMenu(int Menu);
QString Section(int Menu);
// The names of one list of the family: the window caption, the report
// title (spaced out where it is short) and the kind of the choice it is
// made for (empty for the whole-company lists 11 and 21). Empty texts for a
// menu outside the family.
struct TMenuNames {
    QString Caption;
    QString Title;
    QString Kind;
};
TMenuNames MenuNames(int Menu);
// Cur * 100 / Cmp rounded half away from zero to one decimal; 0 when Cmp
// is 0.
Currency RateOf(Currency Cur, Currency Cmp);
// Steps 4 to 8 of the selection for one item with its MonthUri filled:
// the parts, totals and rates or differences; false when the item is not
// kept (no sales in either period, or beyond the threshold). Threshold in
// the value's unit (percent, or yen).
bool Compare(TTargetItem& Item, const TTARGET_AP_INFO& Info, Currency Threshold);
// The largest monthly sales among months 4..18 and its month (the later
// month on equal amounts).
void FindMaxUri(TTargetItem& Item, const AryPROC& Months);
// A month yyyymm in the era pattern; empty for no month.
QString YmText(const QString& Pattern, int Ym);
// The month captions of the three parts of a period (FTOU_PROC_YM or
// FZEN_PROC_YM): a six-month first part 'zm"～"' of its first month and
// 'zm"月"' of its last one, else 'ze"年"zm"月"'.
void PartCaptions(const AryTouPROC& Months, QString (&Parts)[3]);
// The list order of the conditions (ties by customer code or goods code).
void SortTargets(TObj_List& List, const TTARGET_AP_INFO& Info, bool Customers);
// A goods figure with the company's digits as its least number of
// decimals (up to four): the standard selling price with the sales price
// digits, the last purchase price with the purchase price digits, a stock
// quantity with the larger of the two quantity digits.
enum class TGoodsFigure { SalesPrice, PurchasePrice, Stock };
QString GoodsFigureText(TGoodsFigure Kind, Currency Value);

} // namespace QBTarget

class TDMQBDMTARGET : public TDM_001 {
public:
    explicit TDMQBDMTARGET(TComponent* AOwner = nullptr);
    ~TDMQBDMTARGET() override;

    TFDQuery* sqlTaget = nullptr;
    TFDQuery* sqlMstr = nullptr;
    TFDQuery* qryGodsmstr = nullptr;
    TFDQuery* qryTokumstr = nullptr;
    TFDQuery* qryStock = nullptr;

    AryPROC FPROC_YM = {};
    QString FJOKEN_STRING;
    AryTouPROC FTOU_PROC_YM = {};
    AryTouPROC FZEN_PROC_YM = {};
    TTARGET_AP_INFO ARGET_AP_INFO;
    TObj_List* List_Master = nullptr;
    int SEL_MENU = 0;
    int SEL_TANTO_CD = -1;
    int SEL_GOODS_SEQ = -1;
    int SEL_CSTM_CD = -1;
    TObj_List* LIST_TARGET = nullptr;

    // Reads the conditions and builds the months, the condition text and
    // LIST_TARGET.
    void Excute();
    static void ReadAPTarget(int LK_MENU, TTARGET_AP_INFO& AP_INFO);
    static void SaveAPTarget(int LK_MENU, const TTARGET_AP_INFO& AP_INFO);
    void SetProcMonths();
    void SetCurrentMonths();
    void SetCompareMonths();
    void MakeConditionText();
    void SelectTargets();
    // Code, name, grade (規格) and group of a goods key; unchanged when
    // there is none.
    void GetName_GODSMSTR(int LK_GOODS_SEQ, QString& LK_GOODS_CD, QString& LK_GOODS_NM, QString& LK_GOODS_TYPE,
                          int& LK_GOODS_GR);
    // The phone number of a customer (empty when there is none).
    QString GetPhoneNo(int LK_CSTM_CD);
    // The export table of LIST_TARGET with its header row.
    void MakeKiridasiData(TssStringGrid* sgrid);

    int Count() const;
    TTargetItem Item(int Index) const;

private:
    void LoadCustomerMaster();
    void LoadGoodsMaster();
    int OpenMonthYM() const;
};
