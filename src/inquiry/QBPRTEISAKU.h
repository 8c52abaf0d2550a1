#pragma once
// TFMQBPRTEISAKU: "訂正・削除履歴一覧表の印刷", one tab of the correction
// and deletion history as a list: "訂正履歴一覧表" from the correction list
// (chains, an empty row between two chains) or "削除履歴一覧表" from the
// deleted slips, each history row on two print lines, then a closing row
// with the number of chains or deleted slips. B4 landscape on the striped
// list base. It sets no printed mark.
//
// The rows and pages are planned from the data module's list before the
// engine runs, so that a preview followed by printing prints the same
// pages again from the start.
#include "core/QBMasterRecords.h"
#include "report/QBPR_0xx.h"

#include <QHash>
#include <QList>
#include <vector>

class TDMQBSTTeiSaku;
struct TTeiSaku_Rec;

class TFMQBPRTEISAKU : public TFMQBPR_015 {
public:
    explicit TFMQBPRTEISAKU(TComponent* AOwner = nullptr);
    ~TFMQBPRTEISAKU() override;

    // pstKbn "TEI" the correction list, anything else the deletion list.
    // 13 printed or previewed, 3 cancelled, 121 when the chosen list is
    // empty (nothing printed).
    Word Execute(const QString& pstKbn, const TLK_APIPDT& pLK_APIPDT, TDMQBSTTeiSaku* LK_DMQBSTTEISAKU);

    // The bands a planned row prints in.
    enum TRowKind { qbndTeiSaku, qbndKei };
    static constexpr int kRowsPerPage = 28;

    // One printed row: its band and the texts of its cells by cell name.
    struct TRow {
        TRowKind Kind = qbndTeiSaku;
        QHash<QString, QString> Cells;
    };
    struct TPage {
        int PageNo = 0;
        QList<TRow> Rows;
    };
    QList<TPage> Pages;

    // The cells of one history row (a separator gives none).
    static QHash<QString, QString> RowCells(const TTeiSaku_Rec& R);

    QString stKbn;
    TLK_APIPDT LK_APIPDT;
    TDMQBSTTeiSaku* DMQBSTTEISAKU = nullptr;
    int dtLastYMD = 0;
    QString stTitle;
    QString stCaption; // closing caption
    QString stCount;   // closing count
    Word wKey = 13;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

    // The period label's text.
    QString PeriodText() const;

private:
    struct TCell {
        QString Name;
        TssQRLabel* Label;
    };
    std::vector<TCell> FCells;
    std::vector<TssQRLabel*> FHeadings;
    TssQRLabel *qlbPeriod = nullptr, *qlbDateHead = nullptr, *qlbBizHead = nullptr, *qlbPartnerHead = nullptr,
               *qlbSubHead = nullptr;
    TssQRBand* qbndDetail = nullptr;
    int FPageIdx = -1, FRowIdx = -1, FHeaderPage = -1;
    void Plan(const QList<TTeiSaku_Rec>& List);
};
