#pragma once
// The two "読込データ確認リスト" of the peer data read on this PC: the slips
// (TFMQBPRREADDATA, sections sales, receipts, purchases, payments, every line,
// a total row per goods slip and each slip's read status) and the estimates
// (TFMQBPRREADESDATA, every line and a total row per estimate). Both read
// only the work tables, rows entered on a peer PC (KND_TEMPDATA 1), slips
// only when not void. B4 landscape on the ruled list base, 24 rows a page,
// the page number counted from 1 in each section.
//
// The rows are planned page by page before the engine runs, so that a
// preview followed by printing prints the same pages again.
#include "report/QBPR_0xx.h"

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class TFMQBSTSLIP;

// What the two lists share: the planned pages, the cells of the detail
// band, the headings and the label over the columns.
class TFMQBPRReadDataBase : public TFMQBPR_013 {
public:
    explicit TFMQBPRReadDataBase(TComponent* AOwner = nullptr);
    ~TFMQBPRReadDataBase() override;

    static constexpr int kRowsPerPage = 24;

    // Row kinds of the two lists, one per band of the printed form.
    enum TRowKind { rkLine, rkTotal, rkTransfer, rkMoney, rkBill };
    struct TRow {
        TRowKind Kind = rkLine;
        QHash<QString, QString> Cells;
    };
    struct TPage {
        int Section = 0; // slip list: 1 sales, 2 receipts, 3 purchases, 4 payments; estimates 0
        int PageNo = 0;  // within the section, from 1
        QString Title;
        QList<TRow> Rows;
    };
    QList<TPage> Pages;

    QString stTitle;
    Word wKey = 13;

    // The read status of a header: "不完全／", "みなし／" or "要修正／" with
    // the error's text, "読み込み済" once posted without error, else empty.
    static QString StatusText(int ErrorNo, int IsDataUpdate);

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

    // A cell of the detail band and a column heading (texts by section).
    struct TCellDef {
        const char* Name;
        int Left, Line, Width;
        TAlignment Align;
        bool Tall;
    };
    struct THeadDef {
        int Left, Line, Width;
        const char* Text[4];
    };

protected:
    // Builds the detail band and the headings (called by the constructor
    // of a list with its tables).
    void BuildBands(const TCellDef* Cells, int CellCount, const THeadDef* Heads, int HeadCount);
    void AddRow(int Section, const QString& Title, TRow Row);
    // Prints the planned pages: 13, 3 when cancelled; the error box with
    // EmptyError and 13 when nothing was planned.
    Word PrintPlanned(int EmptyError);
    virtual void SetHeadings(int Section);

    std::vector<const THeadDef*> FHeadDefs;
    std::vector<TssQRLabel*> FHeadings;

private:
    struct TCell {
        QString Name;
        TssQRLabel* Label;
    };
    std::vector<TCell> FCells;
    TssQRBand* qbndDetail = nullptr;
    int FPageIdx = -1, FRowIdx = -1, FHeaderPage = -1;
};

class TFMQBPRREADDATA : public TFMQBPRReadDataBase {
public:
    explicit TFMQBPRREADDATA(TComponent* AOwner = nullptr);
    ~TFMQBPRREADDATA() override;

    // 13 printed, previewed or nothing to print (error box 353 / 354); 3
    // when the print was cancelled.
    Word Execute();

    static QString SectionTitle(int Section);

private:
    void PlanSection(TFMQBSTSLIP* Lines, int Section);
    TRow HeadRow(TFMQBSTSLIP* Lines, TRowKind Kind);
};

class TFMQBPRREADESDATA : public TFMQBPRReadDataBase {
public:
    explicit TFMQBPRREADESDATA(TComponent* AOwner = nullptr);
    ~TFMQBPRREADESDATA() override;

    // 13, or 3 when cancelled; error box 355 / 356 when nothing is listed.
    Word Execute();
};
