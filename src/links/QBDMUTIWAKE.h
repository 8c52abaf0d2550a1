#pragma once
// The account breakdown statements of receivables ("URIKAKE") and payables
// ("KAIKAKE") for the tax return: their settings in QBKANYO.INI section
// "KAMOKUUTIWAKE", the partner rows of a processing month (one routine for
// the printed statement and the file), and TDMUTIWAKE, which turns those
// rows into the fixed records of the statement file and writes them as
// CSV in the column layout of the accounting product's statement data.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TObj_List;

// The 17 keys of section "KAMOKUUTIWAKE" ("1" on, "0" off unless said).
struct TUtiwakeIni {
    QString sURIKAKE_PRINT;  // "UrikakePrint": the receivables statement is chosen
    QString sCALC_TAX;       // "CalcTax": the unposted consumption tax row
    QString sKAIKAKE_PRINT;  // "KaikakePrint": the payables statement is chosen
    QString sALL_CSTM;       // "AllCstm": "1" every partner, else 500,000 yen and over
    QString sZERO_VISIBLE;   // "ZeroVisible": with every partner, zero balances too
    QString sITEMNM2;        // "Itemnm2": account column after a page's first row, "1".."4"
    QString sCSTMNM;         // "Cstmnm": the trade name
    QString sCALC_TERM;      // "CalcTerm": the fiscal year
    QString sINKAN;          // "Inkan": the seal boxes
    QString sTYUKAN_TITLE;   // "TyukanTitle": "（中間申告）" of an interim return
    QString sPRINT_TIME;     // "PrintTime": date and time of printing
    QString sYOHAKU_LINE;    // "YohakuLine": a diagonal over the empty rows
    QString sPAGE_NO;        // "PageNo": the page number
    QString sTOTAL_PRINT;    // "TotalPrint": the total row
    QString sTOTAL_STYLE;    // "TotalStyle": "1" grand total on the last page, "0" page totals
    QString sPRINT_UNDER;    // "PrintUnder": two-line items pushed down
    QString sITEMNM_STYLE;   // "ItemnmStyle": the account name spread evenly

    static const QString& Section();
    // The five keys of the print settings screen, then the twelve of the
    // style dialog, in the order above.
    static QStringList ScreenKeys();
    static QStringList StyleKeys();
    // Every key with its default when "UrikakePrint" has no value yet.
    static void WriteDefaultsIfMissing();
    void Read();
    void WriteScreen() const;
    void WriteStyle() const;
    // The value of a key of ScreenKeys()/StyleKeys() (a reference into this).
    QString& Value(const QString& Key);
    const QString& Value(const QString& Key) const;

    // "AllCstm" as the statement reads it: "1" every partner, anything else
    // the balances of 500,000 yen and over (the file takes those only for
    // "0").
    bool AllPartners() const { return sALL_CSTM == QLatin1String("1"); }
    // "Itemnm2" as a number; a value that is none raises EConvertError.
    int ItemNm2() const;
};

// One partner row of a statement, before it is laid out.
struct TUtiwakeRow {
    enum TKind { Partner, Pooled, Tax };
    TKind Kind = Partner;
    int CSTM_CD = 0;
    QString INITIAL_WORD;
    QString CSTM_NM;
    QString ADDRESS1;
    QString ADDRESS2;
    Currency TOU_ZAN;
};

struct TUtiwakeRows {
    QList<TUtiwakeRow> Rows;
    // Every balance read, plus the unposted tax when it is asked for.
    Currency AllTotal;
};

// The names of the statements' kinds.
inline const QString kUtiwakeUrikake = QStringLiteral("URIKAKE");
inline const QString kUtiwakeKaikake = QStringLiteral("KAIKAKE");
// "その他相手先" and "未計上消費税額", the names of the pooled and the tax row.
QString UtiwakePooledName();
QString UtiwakeTaxName();

// The partner rows of statement Chohyo for processing month ReadYM
// (yyyymm), by the three settings the rows depend on: partners with a
// totals row of that month, largest balance first; with AllPartners every
// partner gets a row (zero balances only with ZeroVisible), otherwise the
// balances of 500,000 yen and over and the first five that are not zero;
// the others are pooled in "その他相手先". Receivables with CalcTax add the
// month's unposted consumption tax as "未計上消費税額". Owner: the module or
// form whose company connection is used.
TUtiwakeRows UtiwakeCollectRows(TComponent* Owner, const QString& Chohyo, int ReadYM, bool AllPartners,
                                bool ZeroVisible, bool CalcTax);

// The unposted consumption tax of a month over every customer (the
// unposted-tax computation of the receivables reports). Replaceable for
// tests; an empty function restores it.
using TUtiwakeTaxFunc = std::function<Currency(TComponent* Owner, int YM)>;
void SetUtiwakeTaxFunc(TUtiwakeTaxFunc Func);

// The three settings the file's rows depend on.
struct TAPUtiwake {
    QString sCalcTax;
    QString sAllCstm;
    QString sZeroVisible;
};

// One record of the statement file (text fields hold at most the Shift-JIS
// bytes of the comment).
struct TUtiwakeMeisai {
    int ITEM_CD;                 // URK_ITEM_CD or KAK_ITEM_CD of the control row
    char16_t HOJO_CD[4];         // 3 bytes, empty
    int CSTM_CD;                 // 0 for the pooled and the tax row
    char16_t INITIAL_WORD[3];    // 2 bytes
    char16_t DSP_ORDER[3];       // 2 bytes, empty
    char16_t ITEM_NM[21];        // 20 bytes
    char16_t CSTM_NM[33];        // 32 bytes
    char16_t ADDRESS[81];        // 80 bytes: ADDRESS1 followed by ADDRESS2
    Currency TOU_ZAN;
    char16_t BIKO[33];           // 32 bytes, empty
    char16_t TOTAL_KBN[2];       // 1 byte, empty
};

class TDMUTIWAKE : public TDM_001 {
public:
    explicit TDMUTIWAKE(TComponent* AOwner = nullptr);
    ~TDMUTIWAKE() override;

    TAPUtiwake APUtiwake;
    std::unique_ptr<TObj_List> MeisaiList;

    // Reads the three settings and builds MeisaiList for statement
    // LK_CHOHYO of month LK_READ_YM.
    void MakeMeisaiList(const QString& LK_CHOHYO, int LK_READ_YM);
    // Asks for the file and writes MeisaiList into it; false when the user
    // cancelled the dialog (or the file could not be written, which was
    // said). A written file is recorded in the operation log.
    bool ExportCSV(const QString& LK_CHOHYO);

    // The file's lines (header first), as ExportCSV writes them.
    QStringList CsvLines() const;
    // "<ccc>売掛金" / "<ccc>買掛金".
    static QString DefaultFileName(const QString& LK_CHOHYO);

    // The operation-log write of a file (menu id, note = file name, kind
    // 17), replaceable for tests; an empty function restores the
    // internal-control manager. False or an exception: not recorded.
    using TLogFunc = std::function<bool(const QString& MenuId, const QString& Note, int ProcKind)>;
    static void SetLogFunc(TLogFunc Func);
};
