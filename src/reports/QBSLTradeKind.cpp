/*
 * Lets the user pick one trade kind of a given type and answers its TRADE_SEQ. Execute loads two
 * parallel lists from the database and shows the dialog only when there is something to choose or
 * the caller insists. FormShow copies the names into the grid below the header row, and Choose
 * maps the current row back to the same index in the number list. LK_TradeSeq carries the answer
 * out of the modal loop and stays 0 unless a row is taken.
 */
#include "reports/QBSLTradeKind.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TFMQBSLTradeKind::TFMQBSLTradeKind(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBSLTradeKind"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLTradeKind"));
    SetClientSize(360, 380);
    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetCaption(QStringLiteral("選択してください。"));
    mesBar->SetBounds(12, 8, 336, 24);
    pnlType = new TPanel(this, this);
    pnlType->SetName(QStringLiteral("pnlType"));
    pnlType->SetBounds(12, 36, 336, 26);
    sgrList = new TssStringGrid(this, this);
    sgrList->SetName(QStringLiteral("sgrList"));
    sgrList->SetColCount(1);
    sgrList->SetFixedCols(0);
    // One header and one body row. The row count is set before the fixed row because a grid needs
    // more rows than fixed ones.
    sgrList->SetRowCount(2);
    sgrList->SetFixedRows(1);
    sgrList->SetDefaultRowHeight(22);
    sgrList->SetColWidths(0, 310);
    sgrList->SetOptions(sgrList->Options() << goRowSelect);
    sgrList->SetBounds(12, 68, 336, 250);
    sgrList->SetCells(0, 0, QStringLiteral("取引区分"));
    sgrList->OnDblClick = [this](TObject*) { Choose(); };
    sgrList->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        // Enter is used up here by setting Key to 0 and does the same as a double click or OK.
        if (Key == 13) {
            Key = 0;
            Choose();
        }
    };
    // Enter on a row chooses it; elsewhere it moves on as in every dialog.
    LeaveEnterTo(sgrList);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(132, 332, 104, 34);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(244, 332, 104, 34);
    btnOK->OnClick = [this](TObject*) { Choose(); };
    btnCancel->OnClick = [this](TObject*) {
        // Cancelling answers 0, the same value as for a type without trade kinds, so a caller
        // cannot tell the two apart.
        LK_TradeSeq = 0;
        Close();
    };
    DoCreate();
}

TFMQBSLTradeKind::~TFMQBSLTradeKind()
{
    DoDestroy();
}

// Several types share a name, for example 110, 210, 422, 510, 610 and 821, so a name cannot be
// turned back into its type.
QString TFMQBSLTradeKind::CategoryName(int AType)
{
    switch (AType) {
    case 101: case 201: return QStringLiteral("売上１");
    case 102: case 202: return QStringLiteral("売上２");
    case 103: case 203: return QStringLiteral("売上３");
    case 110: case 210: case 422: case 510: case 610: case 821: return QStringLiteral("値引");
    case 120: case 220: case 520: case 620: return QStringLiteral("返品");
    case 130: case 230: case 530: case 630: return QStringLiteral("諸掛");
    case 290: case 690: return QStringLiteral("消費税等");
    case 401: return QStringLiteral("現金入金");
    case 402: return QStringLiteral("預金入金");
    case 410: return QStringLiteral("受取手形");
    case 421: case 826: return QStringLiteral("振込料");
    case 423: case 827: return QStringLiteral("割引");
    case 424: case 823: return QStringLiteral("諸口");
    case 425: case 824: return QStringLiteral("相殺");
    case 501: case 601: return QStringLiteral("仕入１");
    case 502: case 602: return QStringLiteral("仕入２");
    case 503: case 603: return QStringLiteral("仕入３");
    case 801: return QStringLiteral("現金支払");
    case 802: return QStringLiteral("預金支払");
    case 810: return QStringLiteral("支払手形");
    case 822: return QStringLiteral("裏書手形");
    default: return QString();
    }
}

void TFMQBSLTradeKind::ReadKinds()
{
    // Both lists are emptied together and filled in the same loop; index i must mean the same
    // trade kind in each.
    TradeSeqList.clear();
    TradeNames.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // TRADE_SEQ settles ties in DSP_ORDER, so the rows keep a fixed order between runs. The first
    // row is also the one preselected.
    q.SQL->SetText(QStringLiteral("SELECT TRADE_SEQ, TRADE_NM FROM QB_TRADKIND WHERE TRADE_TYPE = :T "
                                  "ORDER BY DSP_ORDER, TRADE_SEQ"));
    // The parameter has to be bound before Open, which runs the query.
    q.ParamByName(QStringLiteral("T"))->Value = F_TradeType;
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TradeSeqList << q.FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsInteger();
        TradeNames << q.FieldByName(QStringLiteral("TRADE_NM"))->GetAsString();
    }
    q.Close();
}

int TFMQBSLTradeKind::Execute(int AType)
{
    F_TradeType = AType;
    // Cleared first so that closing the window without a choice does not return the answer of an
    // earlier run.
    LK_TradeSeq = 0;
    ReadKinds();
    // With bMustDsp set, even an empty list is shown; the grid then has one blank row, and taking
    // it answers 0.
    if (TradeSeqList.size() <= 1 && !bMustDsp)
        return TradeSeqList.isEmpty() ? 0 : TradeSeqList.first();
    ShowModal();
    return LK_TradeSeq;
}

void TFMQBSLTradeKind::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("取引区分の選択"));
    pnlType->SetCaption(QStringLiteral("  ") + CategoryName(F_TradeType));
    // There is at least one body row: no kinds give 2 rows, five give 6. The type is spelled out
    // for max because the list's size need not be an int.
    sgrList->SetRowCount(std::max<int>(TradeNames.size(), 1) + 1);
    // Blanks the first body row, which would otherwise keep an old name when the list is empty.
    sgrList->SetCells(0, 1, QString());
    for (int i = 0; i < TradeNames.size(); ++i)
        sgrList->SetCells(0, i + 1, TradeNames.at(i));
    // The first kind is selected and the grid has the focus, so Enter alone takes it.
    sgrList->SetRow(1);
    sgrList->SetFocus();
}

void TFMQBSLTradeKind::Choose()
{
    // Row 1 is index 0 because of the header; the header row itself would give -1.
    const int i = sgrList->Row() - 1;
    // The range is tested before reading the list, since at() must not be called outside it. The
    // blank row of an empty list ends up here as 0.
    LK_TradeSeq = i >= 0 && i < TradeSeqList.size() ? TradeSeqList.at(i) : 0;
    Close();
}
