#pragma once
// Condition records of the period reports (monthly, daily, trend, balance,
// schedule, collection, unposted tax, stock, trade kind, business category)
// and the helpers their condition dialogs, controllers and report forms
// share. The records are plain values copied from dialog to report.
#include "core/QBKindRec.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/FormatFloat.h" // FormatGroupedFixed

#include <QString>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

class TComponent;
class TLabel;
class TPanel;
class TssButton;
class TssComboBox;
class TssEdit;
class TssCustomInputDate;
class QWidget;

// ---- enumerations ---------------------------------------------------------

enum TGeppoSortMode { gsmCode, gsmInitial, gsmTogetuJunGaku, gsmTokiJunGaku, gsmTogetuArariGaku, gsmTokiArariGaku };
enum TNippoSortMode { nsmCode, nsmInitial };
enum TKakekinSortMode { ksmCode, ksmKashira, ksmRanking };
enum TYoteiSortMode { ysmCode, ysmInitial, ysmYakutei };
enum TKaishuSortMode { kismCode, kismInitial, kismYakutei };
enum TMikeijyoSortMode { mkjCode, mkjKashira };
enum TZaikoSortMode { zsmCode, zsmRanking };
enum TSuiiSortMode { ssmCode, ssmInitial, ssmGaku, ssmArariGaku, ssmRuikeiHi, ssmArariRitsu };
// Decimals of quantities: 0 to 4.
enum TDecimalFormat { dfNone, dffirst, dfsecond, dfthird, dffourth };
enum TEnableKubun { ekDefault, ekZeroDisable, ekOver, ekUnder };
// Who runs a printed monthly report: a print dialog or an inquiry screen.
enum TCallingReport { crMenu, crIndividual };
// The key kinds of the period reports (GetReportKeyKind answers these).
enum TMasterKind { mkTanto, mkTokuisaki, mkShiresaki, mkGoods, mkBumon, mkArea, mkGoodsGr };

// ---- records ----------------------------------------------------------------
// Text fields are fixed wide-character arrays (at most N - 1 characters and a
// terminating zero), filled with StrToFixed. A code bound of -1 is "open".

// Monthly reports.
struct TAPGeppoRec {
    int LK_YYYYMM;
    char16_t LK_CodeStart[17];
    char16_t LK_CodeEnd[17];
    char16_t LK_KindCode[17];
    char16_t LK_KindName[41];
    int LK_GoodsSeq;
    int LK_GoodsSeqStart;
    int LK_GoodsSeqEnd;
    bool LK_PrtSummary;
    bool LK_KouseihiALL;
    TGeppoSortMode LK_SortMode;
    bool LK_AscendSort;
    int LK_RankingStart; // 0 = no ranking
    int LK_RankingEnd;
    bool LK_TogetuZeroDataVisible;
    bool LK_TokiZeroDataVisible;
    TDecimalFormat LK_DecimalFormat;
};

// Daily reports.
struct TAPNippoRec {
    int YYYYMMDD;
    bool GroupVisible;
    char16_t CodeStart[17];
    char16_t CodeEnd[17];
    TNippoSortMode SortMode;
    bool AscendSort;
    bool NoTradeVisible;
    TDecimalFormat DecimalFormat;
};

// Receivable and payable balance lists.
struct TAPKakekinRec {
    int YYYYMM;
    bool TantoEnabled;
    int StartTantoCd;
    int EndTantoCd;
    int StartCstmCd;
    int EndCstmCd;
    TKakekinSortMode SortMode;
    bool AscendSort;
    int RankingStart;
    int RankingEnd;
    bool KakekinZeroVisible;
    bool UchiwakeVisible;
    int PrtGyoCount;
};

// Collection and payment schedules.
struct TAPYoteiRec {
    int YYYYMM;
    bool TantoEnabled;
    int StartTantoCd;
    int EndTantoCd;
    int StartCstmCd;
    int EndCstmCd;
    TYoteiSortMode SortMode;
    bool AscendSort;
    bool KakekinZeroVisible;
    bool TairyuZeroVisible;
};

// Collection management.
struct TAPKaishuRec {
    bool TantoEnabled;
    int YYYYMM;
    int StartTantoCd;
    int EndTantoCd;
    int StartCstmCd;
    int EndCstmCd;
    TKaishuSortMode SortMode;
    bool AscendSort;
    bool KakekinZeroVisible;
    bool TairyuZeroVisible;
    int BilDay;
};

// Unposted consumption tax.
struct TAPMikeijyoRec {
    int YYYYMM;
    int SimebiKbn;
    int Simebi;
    bool TotalOnly;
    int StartTokuiCd;
    int EndTokuiCd;
    bool IkkatuOnly;
    TMikeijyoSortMode SortMode;
    bool AscendSort;
};

// Goods stock report.
struct TAPZaikoRec {
    int YYYYMM;
    bool GroupEnabled;
    int StartGroupCd;
    int EndGroupCd;
    char16_t StartGoodsCd[17];
    char16_t EndGoodsCd[17];
    TZaikoSortMode SortMode;
    bool AscendSort;
    int RankingStart;
    int RankingEnd;
    TEnableKubun Jyoken;
    TDecimalFormat DecimalFormat;
};

// Report by trade kind.
struct TAPToriRec {
    int TrhkKbn;
    Currency Zei;
    char16_t ZeiNM[33];
    int ZeiIX; // -1 none
    int TotalKBN;
};

// Second report by trade kind.
struct TAPTori2Rec {
    int YYYYMM;
    int TrhkKbn;
    Currency Zei;
    char16_t ZeiNM[33];
    bool UriChecked;
    bool NyukinChecked;
    bool SireChecked;
    bool SiharaiChecked;
    bool ZeroPrint;
    bool TotalChecked;
};

// Report by business category.
struct TAPJigyoRec {
    int BeginYMD;
    int EndYMD;
    float Zeiritsu;
    bool KikanShitei;
    int TotalKBN;
};

// Trend reports.
struct TAPSuiiRec {
    int LK_SelectYM;
    int LK_Term;
    char16_t LK_CodeStart1[17];
    char16_t LK_CodeEnd1[17];
    char16_t LK_CodeStart2[17];
    char16_t LK_CodeEnd2[17];
    int LK_AbnormalLess; // 0 = none
    int LK_AbnormalMore;
    TSuiiSortMode LK_SortMode;
    bool LK_AscendSort;
    int LK_RankingStart;
    int LK_RankingEnd;
    bool LK_TogetuZeroDataCheck;
    bool LK_TokiZeroDataCheck;
};

// ---- caption tables ---------------------------------------------------------

extern const QString GeppoTitles[27];
extern const QString NippoTitles[6];
extern const QString SuiiTitles[22];
extern const QString PartnerWords[2];   // [IsSalesMode]
extern const QString TradeWords[2];     // [IsSalesMode]
extern const QString GeppoSortCaptionsUri[6];
extern const QString GeppoSortCaptionsSire[4];
extern const QString GeppoSortCaptionsUri2[5];
extern const QString GeppoSortCaptionsSire2[3];
extern const QString NippoSortCaptions[2];
extern const QString YoteiSortCaptions[3];
extern const QString KakekinSortCaptionsUri[3];
extern const QString KakekinSortCaptionsSire[3];
extern const QString ZaikoSortCaptions[2];
extern const QString MikeijyoSortCaptions[2];
extern const QString DecimalFormatCaptions[5];
extern const QString PayMonthCaptions[7];

// ---- report modes -------------------------------------------------------------
// 101..144 sales monthly and daily, 201..244 purchase, 151..172 sales trends.

bool IsSalesMode(int Mode);
int ReportSubMode(int Mode);
int GetGeppoTitleIndex(int Mode);   // 0..27
int GetReportGroup(int Mode);       // 0..6
void MakeGeppoTitle(int Mode, QString& Title);
void MakeNippoTitle(int Mode, QString& Title);
void MakeSuiiTitle(int Mode, bool& IsSingleKey, QString& Title);
int GetSuiiTitleIndex(int Mode);    // 0..22
int GetReportKeyKind(int Mode);
int GetTrendKeyKind(int Mode);
void GetReportKeyName(int Mode, QString& Name);
void GetKeyKindName(int Kind, QString& Name);
void GetGeppoSortCaption(int Mode, TGeppoSortMode SortMode, QString& Caption);
void GetSuiiSortCaption(TSuiiSortMode SortMode, int Mode, bool IsPeriod, QString& Caption);
bool IsGeppo2SpecialMode(int Mode);
// UR_SU_KETA (sales) or SI_SU_KETA (purchase) of the control row, read
// fresh; 0 when no company is open.
TDecimalFormat GetSuuKetaOfMode(int Mode);

// ---- name look-ups: the name is cleared when the code is not found ----------

bool GetTokuNameOrClear(int Code, QString& Name);
bool GetSireNameOrClear(int Code, QString& Name);
bool GetGoodsNameOrClear(const QString& Code, QString& Name, int& GoodsSeq);
bool GetGoodsGrNameOrClear(int Code, QString& Name, bool DoCheckLinkCD);
bool GetTantoNameOrClear(int Code, QString& Name, bool DoCheckLinkCD);
bool GetClssNameOrClear(int Code, QString& Name, bool DoCheckLinkCD);
bool GetCategoryNameOrClear(int Code, QString& Name, bool DoCheckLinkCD);

// ---- texts and numbers --------------------------------------------------------

// Day1, Day2: closing and paying day (0 and 99 = month end); MonthIndex 0..6.
void FormatClosingDays(int Day1, int MonthIndex, int Day2, QString& Text);
void JoinWithSpace(const QString& A, const QString& B, QString& Text);
void IndentText(const QString& A, QString& Text);
void JoinWithLineBreak(const QString& A, const QString& B, QString& Text);
// yyyymmdd as an era date of Pattern (FormatWareki); empty for no date or
// one the era calendar cannot show.
QString EraDateText(const QString& Pattern, int Ymd);
// Value: the slip model's four-decimal fixed-point number held in a
// Currency (shown value = Value / 10,000).
void FormatQtyByKeta(int Decimals, Currency Value, QString& Text);
void FormatByDecimals(int Decimals, Currency Value, QString& Text);
void FormatCurrencyComma(Currency Value, QString& Text);
void FormatCurrency1Dec(Currency Value, QString& Text);
// A x 100 / B to one decimal; "*" when B is 0, "****" when longer than
// MaxLen (MaxLen >= 1).
void FormatRatio(int MaxLen, QString& Text, double A, double B);

// ---- control-row switches ------------------------------------------------------

bool IsUseTanto();
bool IsUseClss();
bool IsUseCategory();
bool IsUseGoodsGr();

// True when either text is empty; IsNumeric: End >= Start as integers (0
// when not a number); otherwise Start <= End by ordinal comparison.
bool IsRangeInOrder(const QString& Start, const QString& End, bool IsNumeric);

// True when year, month and day are all entered and the date is not after
// the last day of the current processing month.
bool IsDateNotAfterProcMonth(TssCustomInputDate* DateInput);

// ---- code pickers ---------------------------------------------------------------
// The selection lists are opened through QBReportCondsPickList: ListClass is
// the list's class name ("TFMQBSLTOKU", "TFMQBSLSIIRE", "TFMQBSLGOODS",
// "TFMQBSLTANT", "TFMQBWNCLSS", "TFMWNCATEGORY", "TFMQBWNGOODSGR"; the
// customer list may carry its display kind after "/", "TFMQBSLTOKU/OYA", and
// "/RC" after it for the list of the maintenance screens, "TFMQBSLTOKU/ALL/RC",
// "TFMQBSLSIIRE/RC" is the supplier list of the maintenance screens, and the
// goods list may carry its side, first tab and prices,
// "TFMQBSLGOODS/T/S/NUKI", and "/RC" after them), Code
// the starting code in and the chosen one out; the answer is the list's
// result (13 chosen). Without a hook nothing is chosen (result 0).
using TQBReportCondsPickFunc = std::function<int(const QString& ListClass, TComponent* Owner, QString& Code)>;
extern TQBReportCondsPickFunc QBReportCondsPickList;

// The chosen code is written into the edit only on 13. IsRC opens the list
// as the maintenance screens do (its "登録" offered).
int PickCstmCodeToEdit(TssEdit* Edit, bool IsTokui, TComponent* Owner, bool IsRC = false);
// The supplier list as the maintenance screens open it (its "登録" offered).
int PickMaintenanceSiireCodeToEdit(TssEdit* Edit, TComponent* Owner);
int PickGoodsCodeToEdit(TssEdit* Edit, TComponent* Owner);
// The goods list on the partner side Side ("T" customer, "S" supplier, ""
// none; no partner chosen), first on the tab FirstTab ("S" goods, "R"
// history) and with the prices Prices ("NUKI", "KOMI", "" as the firm
// shows them); IsRC as for the partner lists.
int PickGoodsCodeToEdit(TssEdit* Edit, TComponent* Owner, const QString& Side, const QString& FirstTab,
                        const QString& Prices, bool IsRC = false);
int PickTantoCodeToEdit(TssEdit* Edit, TComponent* Owner);
int PickClssCodeToEdit(TssEdit* Edit, TComponent* Owner);
int PickCategoryCodeToEdit(TssEdit* Edit, TComponent* Owner);
int PickGoodsGrCodeToEdit(TssEdit* Edit, TComponent* Owner);

// ---- condition panels -------------------------------------------------------------

// Greys a box of inputs: in-house edits cleared, light grey and disabled,
// in-house panels without caption, light grey, their children treated the
// same way and disabled, in-house buttons disabled; then the box disabled.
void DisableGroupBoxInputs(QWidget* GroupBox);
// The recursive part: the direct children of Control (Root: the box).
void DisableChildInputs(QWidget* Control, QWidget* Root);
// Lays the edits, inner panels and buttons of a code-range panel out for
// the key kind.
void SetCodeRangePanelKind(QWidget* Panel, int KeyKind);
// Widths of the code and name panels of an inquiry heading by key kind.
void SetKeyPanelWidths(TPanel* CodePanel, TPanel* NamePanel, int KeyKind);

// The name captions of an open range bound: " 最初から" and " 最後まで".
extern const QString RangeFirstCaption;
extern const QString RangeLastCaption;
// An input of a condition dialog opened (enabled, white) or closed
// (disabled, light grey).
void SetRangeInput(TssEdit* E, bool On);
// One start/end range of a condition dialog: the code edits, their name
// captions and their list buttons.
struct TCodeRangeInputs {
    TssEdit* StartEdit;
    TssEdit* EndEdit;
    TLabel* StartName;
    TLabel* EndName;
    TssButton* StartButton;
    TssButton* EndButton;
};
// A switch that chooses which of two ranges is entered: the chosen range
// is opened and named open at both ends, the other is closed and emptied.
// The start of First is named open only when FirstNamesStart (without it
// an empty start of First is not a valid bound).
void SwitchCodeRanges(bool FirstOn, const TCodeRangeInputs& First, const TCodeRangeInputs& Second,
                      bool FirstNamesStart);
// The output buttons of a report's condition dialog: opened from the print
// menu it offers the PDF writer (shown when PDFs may be opened, usable when
// the writer is there), "印刷開始" and "ﾌﾟﾚﾋﾞｭｰ"; opened from an inquiry only
// "ＯＫ".
void SetReportOutputButtons(bool FromMenu, TssButton* PdfButton, TssButton* PrintButton, TssButton* OkButton);

// ---- month lists of the inquiries ------------------------------------------------

// The processing month (yyyymm) chosen in a month list whose first item is
// the month FirstIdx; 0 with none chosen or without the month module.
int ChosenProcYM(const TssComboBox* Box, int FirstIdx);
// Moves the month list Delta months on; false, nothing moved, past either
// end.
bool StepMonthList(TssComboBox* Box, int Delta);

// ---- defaults -----------------------------------------------------------------

void InitAPGeppoRecSort(TAPGeppoRec& Rec, int Mode);
void InitAPNippoRec(TAPNippoRec& Rec, int Mode);
void InitAPKakekinRec(TAPKakekinRec& Rec);
void InitAPYoteiRec(TAPYoteiRec& Rec);
void InitAPKaishuRec(TAPKaishuRec& Rec);
void InitAPZaikoRec(TAPZaikoRec& Rec);
void InitAPMikeijyoRec(TAPMikeijyoRec& Rec);
void InitAPToriRec(TAPToriRec& Rec);
void InitAPSuiiRec(TAPSuiiRec& Rec);

// The monthly-report row record: every field zero or empty, Dsp 1. A
// template so the row record of the monthly report family is not needed here.
template <class TRow>
void ResetGeppoCondRec(TRow& Row)
{
    static_assert(std::is_trivially_copyable_v<TRow>, "row records are plain values");
    std::memset(static_cast<void*>(&Row), 0, sizeof(TRow));
    Row.Dsp = 1;
}
