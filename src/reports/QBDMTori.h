#pragma once
// The report by trade class ("取引区分月報"): the ten trade classes, the
// day table of a processing month, the line queries, both layouts (one
// fixed column per totals category, or one column per trade kind) with
// their sign and tax rules, the tax groups of the batch print, and the
// data module TDMTori that holds the queries. The inquiry screen and the
// two printed reports share all of it; every sum is made by the database,
// the program only distributes the rows.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "reports/QBWorkGrid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TFDQuery;

namespace QBTori {

// Sales side: classes 1-5; goods classes (with a tax choice): 1-3, 6-8.
bool IsSalesClass(int Kbn);
bool IsGoodsClass(int Kbn);
// Discount and return types of the goods families (110, 120, 210 ...).
bool IsDiscountType(int TradeType);
// The trade types a class selects.
QList<int> TradeTypes(int Kbn);
// The KND_CMTX_SHIFT codes a class admits; empty: any.
QList<int> ShiftCodes(int Kbn);
// The caption of the class in the condition dialog.
QString ClassCaption(int Kbn);
// The caption suffix of the inquiry and the title suffix of the reports.
QString InquirySuffix(int Kbn);
QString ReportSuffix(int Kbn);
// The note of the printed page header (classes 1, 2, 6, 7).
QString ReportNote(int Kbn);

// The number of amount columns of the category layout; class 10 without
// its transfer-fee tax column (PayFriTax false) has 11.
int CategoryColumns(int Kbn, bool PayFriTax = true);
// The headings of the category layout; Banks: the heading of each bank
// column of classes 4 and 9 (the first ten are used, missing ones get
// EmptyBank).
QStringList CategoryHeadings(int Kbn, const QStringList& Banks, const QString& EmptyBank, bool PayFriTax = true);
// The column of a trade type in the category layout, -1 when it has none.
// Banks: the BANK_SEQ of the bank columns (first ten used); Bank: the
// row's bank (402/802 go to its column, or 11 "その他").
int CategoryColumn(int Kbn, int TradeType, int Bank, const QList<int>& Banks, bool PayFriTax = true);
// The column that takes the tax of a row of class 5 or 10; -1 none.
int CategoryTaxColumn(int Kbn, int TradeType, bool PayFriTax = true);

// Every date of the processing month YYYYMM (ST_YMD .. ED_YMD of the
// month records) as yyyymmdd.
QList<int> MakeDateTbl(int YYYYMM);
// The same for a known start and end date.
QList<int> MakeDateTbl(int StYmd, int EdYmd);
// The date column's text of day row Index (0-based): month and day
// "zm/zd" (" 4/21") for the first row and the first day of a calendar
// month, else the day ("zd") right-aligned in five characters.
QString DayText(const QList<int>& DateTbl, int Index);
QString DayText(int Ymd, bool First);
// The tax choice's rate as CMTX_RIT (rate x 100, rounded).
int ZeiToRit(Currency Zei);

// One row of a line query.
struct TRow {
    int Date = 0;
    int TradeType = 0;
    int TradeSeq = 0;
    int Bank = 0;
    int QbWtax = 0;
    int CmtxRit = 0;
    double Gak = 0;
    double Tax = 0;
};

// The category layout: (days + 1) rows of N amounts (the last row the
// month total) and the tax contained per column over the month.
struct TCategory {
    QVector<QVector<double>> Data;
    QVector<double> SumTax;
};
// Fills Cat from Rows[First, Last) (in date order) for class Kbn.
void CalcCategory(int Kbn, const QList<TRow>& Rows, int First, int Last, const QList<int>& DateTbl,
                  const QList<int>& Banks, bool PayFriTax, TCategory& Cat);
// The shown value of a category cell: the goods classes' discount and
// return columns (3, 4) change sign.
double ShownCategoryValue(int Kbn, int Col, double Value);

// The columns of the trade-kind layout (titles and parallel lists).
struct TKindCols {
    QStringList Titles;
    QList<int> Seqs;
    QStringList Muko;   // "1" void
    QList<int> Types;   // 0: not a trade kind
    QList<int> BankKeys;
    QStringList WTax;   // the trade kind's tax kind code
};

// The tax groups of a batch print of a goods class.
struct TTaxGroup {
    QString Label;  // "課税 8.0 %", "輸出", "非課税" ...
    int Kind = 1;   // 1 taxable, 2 export/import, 3 non-taxable, 5 not subject
    int Rit = 0;    // taxable: rate x 100
};
// The group label of a line's tax class and rate.
QString GroupLabel(int QbWtax, int CmtxRit, bool IsTokui);
// "課税 " + the rate "##0.0" + " %".
QString TaxableLabel(double Rate);
// Index of the group a row falls into, -1 none.
int FindGroup(const QList<TTaxGroup>& Groups, int QbWtax, int CmtxRit);

// Sizes and fills a trade-kind grid: headings, day rows (DayTexts: the
// texts of column 0, one per day), total, tax and working rows; every
// amount cell "0".
void LayoutKindGrid(int Kbn, const TKindCols& Cols, const QStringList& DayTexts, TQBWorkGrid& Grid);
// Distributes Rows into Grids (one per group when Groups is not empty,
// else Grids[0]); Reached[g] is set for a grid a row reached.
void FillKindGrids(int Kbn, const TKindCols& Cols, const QList<int>& DateTbl, const QList<TRow>& Rows,
                   const QList<TTaxGroup>& Groups, QVector<TQBWorkGrid>& Grids, QVector<bool>& Reached);
// Clean-up of one grid: void columns without amounts, tax columns of
// untaxed trade kinds, an empty tax row and the working rows go.
void CleanKindGrid(int Kbn, TQBWorkGrid& Grid);
// The total row of a trade-kind grid before clean-up.
inline int KindTotalRow(int Days) { return Days + 1; }

} // namespace QBTori

// The queries of the report by trade class on the company connection.
class TDMTori : public TDM_001 {
public:
    explicit TDMTori(TComponent* AOwner = nullptr);
    ~TDMTori() override;

    TFDQuery* qryTrhkKbn = nullptr;
    TFDQuery* qryBank = nullptr;
    TFDQuery* qryMei = nullptr;

    // The line query of class Kbn in month YYYYMM. KindLayout: the
    // trade-kind layout's query; SplitTax: every tax class, QB_WTAX and
    // CMTX_RIT leading; otherwise a goods class is filtered by Zei.
    static QString LineSql(int Kbn, bool KindLayout, bool SplitTax, Currency Zei, QVariantMap& Params, int YYYYMM);
    QList<QBTori::TRow> ReadRows(int Kbn, int YYYYMM, bool KindLayout, bool SplitTax, Currency Zei);
    // The own bank accounts in BANK_SEQ order: sequence and heading
    // (deposit-kind name "(" ITEM_CD SITM_CD ")").
    void ReadBanks(QList<int>& Seqs, QStringList& Headings);
    // Whether class 10 shows the transfer fee's tax column in YYYYMM.
    bool IsPrtPayFri(int YYYYMM);
    // The columns of the trade-kind layout of class Kbn.
    QBTori::TKindCols ReadKindCols(int Kbn);
    // The tax groups of the batch print of a goods class (sales side
    // IsTokui) at the processing date Today.
    static QList<QBTori::TTaxGroup> TaxGroups(bool IsTokui, int Today);
};
