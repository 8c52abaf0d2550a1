#pragma once
// The base of the printed ledgers (the detail ledger TFMQBPRMOTOMEISAI,
// its sales-book form TFMQBPRMotoMeisai2, the totals ledger
// TFMQBPRMOTOGOKEI, the summary ledger TFMQBPRMOTOSOKATU and the
// search-condition page TFMQBMBPRKENSAKU, each in its own unit).
//
// Each ledger lays out all its pages in memory before it prints (Plan):
// partner by partner, rows of ready texts cut into pages, so page numbers,
// carried balances and the last page are known before the output;
// the bands only copy the texts of the next row. The issues of the run are
// queued in the builder and written after the output went out.
#include "core/QBMasterRecords.h"
#include "inquiry/QBMotoRecords.h"
#include "report/QBPR_0xx.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TDMQBSTMOTO;

// Kind "MEISAI", "MEISAI2", "GOKEI", "SOKATU": creates, runs and frees the
// report; its word (13 produced, 3 nothing or cancelled).
Word RunMotoReport(const QString& Kind, TDMQBSTMOTO* DM);
// The search-condition page after a slip-search ledger.
Word RunKensakuPage(const TLK_APIPDT& Cond, int PrtNo, int PageNo);

// One column of a ledger row: place on the band and line (0 upper, 1 lower).
struct TMotoCol {
    int Left, Width;
    TAlignment Align;
    int Line;
    // A text that stands alone in its cell on the row's middle line.
    bool Middle = false;
    // A cell laid over another column's edge draws no column rule.
    bool NoRule = false;
};

// One printed row: one text per column; Rule: a line under the row.
struct TMotoRow {
    QStringList Cells;
};

// A row of the plan as it waits to print, held compactly: a ledger plans
// every row of its pages before it prints, a hundred thousand rows and
// more, and a list of a string per cell cost a kilobyte a row. The row
// keeps, in one string, where each cell's text ends, then the texts one
// after another.
class TMotoPlannedRow {
public:
    TMotoPlannedRow() = default;
    TMotoPlannedRow(const TMotoRow& Row)
    {
        const qsizetype n = Row.Cells.size();
        qsizetype length = n;
        for (const QString& c : Row.Cells)
            length += c.size();
        FText.reserve(length);
        qsizetype end = 0;
        for (const QString& c : Row.Cells) {
            end += c.size();
            FText += QChar(char16_t(end));
        }
        for (const QString& c : Row.Cells)
            FText += c;
        FCells = int(n);
    }
    int size() const { return FCells; }
    // The text of cell Index; empty past the row's cells.
    QString at(int Index) const
    {
        if (Index < 0 || Index >= FCells)
            return QString();
        const int start = Index == 0 ? 0 : FText.at(Index - 1).unicode();
        return FText.mid(FCells + start, FText.at(Index).unicode() - start);
    }

private:
    QString FText;
    int FCells = 0;
};

// One page: the partner entry, its page number, the carried-forward texts
// of its head and foot, and its rows.
struct TMotoPage {
    int CstmIdx = -1;
    int PageNo = 0;
    QString KuriIn, KuriOut, KuriOutLabel;
    // Texts of the foot's total labels (FootTotalLabels), in their order.
    QStringList FootTotals;
    QList<TMotoPlannedRow> Rows;
};

// The paging and printing of planned rows on a B4 landscape list base
// (TFMQBPR_016 for the ledgers, TFMQBPR_015 for the sales-book form).
template <class TBase>
class TFMQBPRMotoPlanOn : public TBase {
public:
    explicit TFMQBPRMotoPlanOn(TComponent* AOwner, TDMQBSTMOTO* DM, const std::vector<TMotoCol>& Cols, int RowsPerPage,
                             int RowHeight);
    ~TFMQBPRMotoPlanOn() override;

    Word Execute(TDMQBSTMOTO* DM);
    QList<TMotoPage> Pages;
    std::vector<TssQRLabel*> Cells;
    // The Shift-JIS bytes each cell holds at its width and font; a longer
    // text is squeezed into the cell.
    std::vector<int> CellBytes;
    std::vector<TssQRLabel*> Headings;
    TssQRLabel *qlbName1, *qlbName2, *qlbCode, *qlbDays, *qlbPeriod, *qlbKuriIn, *qlbKuriInLabel, *qlbKuriOut,
        *qlbKuriOutLabel;
    TssQRBand* qbndDetail;
    std::vector<TssQRShape*> VLines;
    // Labels of the page foot a report adds for totals of its own.
    std::vector<TssQRLabel*> FootTotalLabels;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseAfterPrint(TObject* Sender) override;
    // The pages of the run; false when no partner qualifies.
    virtual bool Plan() = 0;
    virtual QString Title() const = 0;
    // Error numbers for the history writes.
    int ErrDup = 329, ErrChanged = 330;

protected:
    TDMQBSTMOTO* DMQBSTMOTO;
    std::vector<TMotoCol> FCols;
    int FRowsPerPage, FRowHeight;
    int FPageIdx = -1, FRowIdx = -1, FHeaderPage = -1;
    // Splits one partner's rows into pages and queues the issue.
    void AddPartnerPages(int CstmIdx, TMTRIREKI& Rec, const QList<TMotoPlannedRow>& Rows, const QStringList& ZanAfter,
                         bool FinalRowCarries);
    TMotoRow NewRow() const;
    void SetPartnerHeader(const TMTRIREKI& R);
    // Both footnotes of the run: the tax apportioning note on every page,
    // the cash-trades note when cash trades are shown.
    void SetFootNotes();
    // The range asked for on a print by period; empty on a print by
    // closing, whose date names the closing.
    QString PeriodText() const;
    QString DateText(const TMTRIREKI& R) const;
    // The heading date of a report whose date holds for the whole run (set
    // while planning): the list base empties the date when the print
    // starts, so the run puts this one back.
    void SetRunDate(const QString& Text)
    {
        FRunDate = Text;
        FHasRunDate = true;
        this->qlaDate->SetCaption(Text);
    }

private:
    QString FRunDate;
    bool FHasRunDate = false;
};

extern template class TFMQBPRMotoPlanOn<TFMQBPR_015>;
extern template class TFMQBPRMotoPlanOn<TFMQBPR_016>;
using TFMQBPRMotoPlan = TFMQBPRMotoPlanOn<TFMQBPR_016>;

// The Shift-JIS bytes (half-width characters) that a label of WidthPx
// pixels at 96 dots to the inch holds in a font of FontPt points.
int MotoByteLimit(int WidthPx, int FontPt);
// Texts shared by the ledgers: a yyyymmdd date in an era pattern (empty
// for 0 or an impossible date), the same as "ze.zm.zd", and a slip's
// input number with its input date.
QString MotoEra(const QString& Pattern, int Ymd);
QString MotoPoints(int Ymd);
QString MotoInputText(const TMoto_Denpyo& D);
inline constexpr TAlignment kMotoL = TAlignment::taLeftJustify;
inline constexpr TAlignment kMotoR = TAlignment::taRightJustify;
inline constexpr TAlignment kMotoC = TAlignment::taCenter;

// The bill text of a receipt or payment slip of a bill line.
QString MotoBillText(TDMQBSTMOTO* DM, int DenpyoSeq, bool SalesBook);
