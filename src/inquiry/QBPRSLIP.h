#pragma once
// TFMQBPRSLIP: "取引明細表", the slips of a condition line by line in up to
// four sections (sales, receipts, purchases, payments), each from a new
// page numbered from 1, with a total row per goods slip and a section
// total. B4 landscape on the list base, 24 rows a page.
//
// The rows and pages are planned from the slip-and-line list of the
// inquiry data module before the engine runs, so that a preview followed
// by printing prints the same pages again from the first section.
#include "core/QBMasterRecords.h"
#include "inquiry/QBPRPlannedRows.h"
#include "report/QBPR_0xx.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <array>
#include <vector>

class TFMQBSTSLIP;

class TFMQBPRSLIP : public TFMQBPR_013 {
public:
    explicit TFMQBPRSLIP(TComponent* AOwner = nullptr);
    ~TFMQBPRSLIP() override;

    // Prints the marked sections. 13 printed or previewed, 3 cancelled,
    // 121 when no section has a row (nothing printed). Lk_iZyoken 1 from
    // the transaction inquiry, 0 from the input monitor print.
    Word Execute(QString Lk_Title, int Lk_iZyoken, const TLK_APIPDT& pLK_APIPDT, TFMQBSTSLIP* LK_FMQBSTSLIP);

    // The kinds of printed rows (the bands of the list).
    enum TRowKind { qbndDtNo, qbndDtMei, qbndDtKei, qbndDtGin, qbndDtKin, qbndDtTotal, qbndDtNyukinTotal, qbndDtTeg };
    static constexpr int kRowsPerPage = 24;

    // One printed row: its band and the texts of its cells by cell name.
    struct TRow {
        TRowKind Kind = qbndDtNo;
        TPlannedCells Cells;
    };
    struct TPage {
        int Section = 0; // 1 sales, 2 receipts, 3 purchases, 4 payments
        int PageNo = 0;  // within the section, from 1
        QString Title;
        QList<TRow> Rows;
    };
    QList<TPage> Pages;

    TFMQBSTSLIP* FMQBSTSLIP = nullptr;
    TLK_APIPDT LK_APIPDT;
    QString stTitle;
    Word wKey = 13;
    int iZyoken = 1;
    std::array<bool, 5> bPrint{};
    // Section totals: index 0 goods slips, 1 receipts and payments.
    int iDenpyoCount[2] = {0, 0};
    int iDelDenpyoCount[2] = {0, 0};
    Currency cTotalTrdGak[2];

    // The title of a section.
    static QString SectionTitle(int Section);
    // Sets the section's kind flags and side in a condition.
    static void SetSectionFlags(TLK_APIPDT& R, int Section, int Zyoken);

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    struct TCell {
        QString Name;
        TssQRLabel* Label;
    };
    std::vector<TCell> FCells;
    std::vector<TssQRLabel*> FHeadings;
    TssQRLabel *qlbPeriod = nullptr, *qlbUser = nullptr, *qlbClss = nullptr;
    TssQRBand* qbndDetail = nullptr;
    int FPageIdx = -1, FRowIdx = -1, FHeaderPage = -1;

    void ResetTotals();
    // Counts the slip of the current line into the section totals when it
    // is not Last (the slip counted before; Last becomes it), and appends
    // it to Unmarked when it is not yet marked on the input monitor.
    void CountSlip(QString& Last, QStringList& Unmarked);
    void PlanSection(int Section);
    void AddRow(int Section, TRow Row);
    TRow LineRow(bool Goods);
    void SetHeadings(int Section);
    QString PeriodText() const;
};
