#pragma once
// The report by business category ("事業区分別集計表") of the simplified
// consumption-tax scheme: taxable domestic sales of one rate and one
// period per business category, each category in a cash and a credit row,
// spread over the monthly-report categories or over the sales trade kinds,
// with the tax contained, the tax passed on at invoice time, the row total
// and the composition ratio. TDMJigyo holds the one query; the screen and
// the two reports each compute their own copy.
#include "util/TDM_001.h"
#include "report/QBReportConds.h"
#include "reports/QBWorkGrid.h"

#include <QList>
#include <QStringList>
#include <QVector>

class TFDQuery;

namespace QBJigyo {

// The business categories listed (1..6 whatever the period).
int KindCount();
// The row texts of the table (rows 0..2n+1) on screen, in the category
// report and in the trade-kind report.
QString ScreenRowText(int Row);
QString PrintRowText(int Row);
QString PrintRowText2(int Row);
// The rate as CMTX_RIT: Zeiritsu x 100 rounded (a single-precision 8.2
// is 819.99...).
int RateRit(float Zeiritsu);

// The monthly-report table: 14 rows x 10 columns (売上１ .. 諸掛, tax,
// invoice-time tax, total, ratio in per mille).
using TList = QVector<QVector<double>>;
TList EmptyList();
// Any of its cells is not zero.
bool HasData(const TList& List);

// The trade-kind lists: column titles, cash and credit partners of each
// column, the void flags; the four closing columns are appended.
struct TKindLists {
    QStringList Titles;
    QList<int> Seqs;
    QList<int> Seqs2;
    QStringList Muko;
    int KindColumns() const { return static_cast<int>(Titles.size()) - 4; }
};

// Row layout of a trade-kind work grid: Report has no second heading line.
inline int FirstRow(bool Report) { return Report ? 1 : 2; }
// The work grid's columns after the trade kinds.
inline int TaxCol(const TQBWorkGrid& G) { return G.ColCount() - 4; }
inline int InvoiceCol(const TQBWorkGrid& G) { return G.ColCount() - 3; }
inline int TotalCol(const TQBWorkGrid& G) { return G.ColCount() - 2; }
inline int RatioCol(const TQBWorkGrid& G) { return G.ColCount() - 1; }
// Any trade-kind cell of the category rows is not zero.
bool HasKindData(const TQBWorkGrid& Grid, bool Report);

} // namespace QBJigyo

class TDMJigyo : public TDM_001 {
public:
    explicit TDMJigyo(TComponent* AOwner = nullptr);
    ~TDMJigyo() override;

    TFDQuery* qryJigyoAddUp = nullptr;

    // The monthly-report grouping of Rec into List (cleared first).
    void AddUpMonthly(const TAPJigyoRec& Rec, QBJigyo::TList& List);
    // The trade-kind lists (new lists on every call).
    QBJigyo::TKindLists MakeTradeKindList();
    // Lays the work grid out: titles, the screen's second heading line,
    // row texts, every amount "0", the three hidden rows.
    void LayoutKindGrid(const QBJigyo::TKindLists& Lists, bool Report, TQBWorkGrid& Grid);
    // The trade-kind grouping of Rec into a laid-out grid, with pruning.
    void AddUpKind(const TAPJigyoRec& Rec, bool Report, TQBWorkGrid& Grid);
};
