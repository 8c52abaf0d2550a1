#pragma once
// TDMQBSTRYOSHU: gathers receipts (領収書) and hands them to the receipt
// sheet TFMQBPRRYOSHU, three to an A4 sheet.
//
// Receipts come from stored sales-side slips (receipt slips whose first line
// is a cash, deposit, bill, electronic-claim or other receipt, and cash
// sales; one receipt per slip, dated with the slip) or from issued invoices
// (one per billing customer, for the billed amount or the amount bought,
// undated). A sample receipt with placeholder texts serves the style screen
// and the print dialog.
//
// Slips are marked receipt-printed (KND_PRT_RCT = 1) only after the sheet
// really printed; a preview marks nothing. A failed mark is rolled back and
// reported; the receipts stay printed.
#include "util/TDM_001.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TFDConnection;
class TFDQuery;

struct TRyoshu_Rec {
    int Cstm_CD = 0;
    char16_t Initial_Word[3] = {};
    int Tanto_CD = 0;
    int Slip_Seq = 0;
    char16_t Cstm_CD_Text[14] = {};
    char16_t Ymd_Text[21] = {};
    char16_t PostNo_Text[21] = {};
    char16_t Address1[41] = {};
    char16_t Address2[41] = {};
    char16_t Address3[41] = {};
    char16_t Cstm_Nm[33] = {};
    char16_t Branch_Nm[33] = {};
    char16_t Keisho1[5] = {};
    char16_t Keisho2[5] = {};
    char16_t Tel_Text[25] = {};
    char16_t Tanto_Text[31] = {};
    char16_t Kingaku_Text[16] = {};
    int Knd_Denpyo_Inp = 0;
    // A record that only fills an empty place of the last sheet.
    bool Is_Filler = false;
};

class TDMQBSTRYOSHU : public TDM_001 {
public:
    explicit TDMQBSTRYOSHU(TComponent* AOwner = nullptr);
    ~TDMQBSTRYOSHU() override;

    // ---- conditions ----
    QStringList DENPYO_ID;
    bool IS_TRD_GENKIN = false, IS_TRD_YOKIN = false, IS_TRD_DRFT = false, IS_TRD_DENSAI = false,
         IS_TRD_ELSE = false, IS_TRD_GENURI = false;
    bool IS_MIINSATU_ALL = false;
    bool IS_PRT_BOTH = false;
    bool IS_ALL_CSTM = false;
    QStringList LIST_CSTM;
    int ST_TRD_YMD = 0, ED_TRD_YMD = 0;
    int CLOSE_YMD = 0;
    QString ORDER;
    int KND_KINGAKU = 1;

    // ---- what the sheet prints ----
    std::vector<TRyoshu_Rec> List_Ryoshu;
    char16_t JISYA_NM1[61] = {}, JISYA_NM2[61] = {};
    char16_t JISYA_POST_NM[21] = {};
    char16_t JISYA_DAIHYO_NM[25] = {};
    char16_t JISYA_POST_NO[21] = {};
    char16_t JISYA_ADDRESS1[41] = {}, JISYA_ADDRESS2[41] = {};
    char16_t JISYA_TEL_NO[25] = {}, JISYA_FAX_NO[25] = {};
    char16_t JISYA_RYOSHU[81] = {};
    int Prt_YubinMark = 0;
    QString Font_Type;
    int IS_COLOR_OVL = 0;
    int OVL_COLOR = 0;
    bool DspProgress = true;
    // The sample takes the switches and own-company block already set on
    // the module (the style screen's unsaved settings) instead of row -1.
    bool Sample_Settings_Given = false;

    // The print switches of the settings row last read.
    int Prt_Phone = 0, Prt_Tanto = 0, Prt_RcvDay = 0, Prt_Kingaku = 0, Use_Tanto = 0;

    // ---- entry points ----
    // "P" prints, "V" previews. True when at least one slip was selected.
    bool ExecutePrintFromDenpyo(const QString& LK_MODE);
    // True when at least one receipt of an amount above zero was found.
    bool ExecutePrintFromRireki(const QString& LK_MODE);
    // One sample receipt of settings row -1; always true.
    bool ExecuteTestPrint(const QString& LK_MODE);

    // ---- pieces (public for the screens and the tests) ----
    // The slip selection (SQL and bound values) of the conditions.
    QString DenpyoSql(QVariantList& Params) const;
    QString RirekiSql(QVariantList& Params) const;
    // Fills List_Ryoshu from the conditions; the number of receipts.
    int SelectDenpyo();
    int SelectRireki();
    // The print switches and own-company block of settings row RecNo.
    void ReadSwitches(int RecNo);
    void ReadJisya(int RecNo);
    // Marks the slips of Ids as receipt-printed; false after a failure
    // (rolled back and shown).
    bool MarkPrinted(const QStringList& Ids);
    // "ggg ze年 zm月 zd日" of a yyyymmdd date; the blank form "       年   月   日"
    // for 0 or an invalid date.
    static QString DateText(int Ymd);
    static QString BlankDateText();
    // "####,###,##0" of a yen amount rounded to whole yen.
    static QString AmountText(double Value);
    // The amount bought of an invoice row (KND_KINGAKU 2).
    static double BoughtAmount(TFDQuery* Q);

    // The receipt sheet run; replaceable for tests. Mode "P"/"V", Sample:
    // the style preview. Answers whether the sheet really printed.
    using TReportFunc = std::function<bool(TDMQBSTRYOSHU* Module, const QString& Mode, bool Sample)>;
    static void SetReportFunc(TReportFunc Func);

private:
    TFDConnection* Connection() const;
    bool RunReport(const QString& Mode, bool Sample);
    void AddRecord(TFDQuery* Q, bool FromSlip, double Amount);
    QStringList FSelectedIds;
};
