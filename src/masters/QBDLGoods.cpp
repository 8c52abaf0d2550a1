#include "masters/QBDLGoods.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "masters/QBDMGOODS.h"
#include "masters/QBRCGOODS_Store.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include <utility>

namespace {

TFMQBDLGoods::TSelectGoodsFunc& SelectGoods()
{
    static TFMQBDLGoods::TSelectGoodsFunc f;
    return f;
}

constexpr TColor kTitleColor = 2704588;
const QString kGoods = QStringLiteral("商品");

} // namespace

TFMQBDLGoods::TSelectGoodsFunc TFMQBDLGoods::SetSelectGoodsFunc(TSelectGoodsFunc Func)
{
    return std::exchange(SelectGoods(), std::move(Func));
}

TFMQBDLGoods::TFMQBDLGoods(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBDLGoods"));
    setProperty("QBClassName", QStringLiteral("TFMQBDLGoods"));
    SetClientSize(640, 440);
    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetBevelOuter(TPanelBevel::bvNone);
    pnlTitle->Alignment = TAlignment::taLeftJustify;
    pnlTitle->SetCaption(QStringLiteral("　削除する商品"));
    pnlTitle->setStyleSheet(QStringLiteral("background-color: %1; color: white;").arg(ColorToQColor(kTitleColor).name()));
    pnlTitle->SetBounds(8, 8, 624, 24);
    lblCount = new TLabel(this, pnlTitle);
    lblCount->SetName(QStringLiteral("lblCount"));
    lblCount->setStyleSheet(QStringLiteral("color: white;"));
    lblCount->SetAlignment(TAlignment::taRightJustify);
    lblCount->SetBounds(440, 3, 176, 18);
    sgrGoods = new TssStringGrid(this, this);
    sgrGoods->SetName(QStringLiteral("sgrGoods"));
    sgrGoods->SetColCount(5);
    sgrGoods->SetFixedCols(0);
    sgrGoods->SetFixedRows(1);
    sgrGoods->SetRowCount(2);
    const struct {
        const char* Title;
        int Width;
    } cols[5] = {{"組", 40}, {"コード", 140}, {"頭", 34}, {"商品名", 250}, {"規格", 150}};
    for (int c = 0; c < 5; ++c) {
        sgrGoods->SetCells(c, 0, QString::fromUtf8(cols[c].Title));
        sgrGoods->SetColWidths(c, cols[c].Width);
        sgrGoods->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    sgrGoods->SetOptions(sgrGoods->Options() << goRowSelect);
    sgrGoods->SetBounds(8, 32, 624, 320);
    msgBar = new TaaMessageBar(this, this);
    msgBar->SetName(QStringLiteral("msgBar"));
    msgBar->SetBounds(8, 358, 624, 30);
    btnList = new TssButton(this, this);
    btnList->SetName(QStringLiteral("btnList"));
    btnList->SetCaption(QStringLiteral("一覧"));
    btnList->SetBounds(8, 396, 104, 32);
    btnDelete = new TssButton(this, this);
    btnDelete->SetName(QStringLiteral("btnDelete"));
    btnDelete->SetCaption(QStringLiteral("削除開始"));
    btnDelete->SetBounds(416, 396, 104, 32);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(528, 396, 104, 32);
    btnList->OnClick = [this](TObject*) { btnListClick(); };
    btnDelete->OnClick = [this](TObject*) { btnDeleteClick(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMQBDLGoods::~TFMQBDLGoods()
{
    DoDestroy();
}

void TFMQBDLGoods::Execute()
{
    ShowModal();
}

void TFMQBDLGoods::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("商品情報の一括削除"));
    ReadGoods();
    btnList->SetFocus();
}

QString TFMQBDLGoods::UpdateMenuId() const
{
    return MenuString().isEmpty() ? QStringLiteral("Z2_5") : MenuString();
}

void TFMQBDLGoods::ReadGoods()
{
    GridSeqs.clear();
    QList<int> wanted;
    for (const QString& s : SeqNoList) {
        bool ok = false;
        const int v = s.toInt(&ok);
        if (ok)
            wanted << v;
    }
    struct Row {
        int Seq;
        QStringList Cells;
    };
    QList<Row> rows;
    if (!wanted.isEmpty()) {
        // The numbers go in as bound values, one marker each.
        QStringList marks;
        QVariantList vals;
        for (int i = 0; i < wanted.size(); ++i) {
            marks << QStringLiteral(":S%1").arg(i);
            vals << wanted.at(i);
        }
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        q.SQL->SetText(QStringLiteral("SELECT GOODS_SEQ, GOODS_GR, GOODS_CD, GOODS_INI, GOODS_NM, GOODS_TYPE FROM QB_GODSMSTR "
                                      "WHERE GOODS_SEQ IN (%1) ORDER BY GOODS_CD")
                           .arg(marks.join(QStringLiteral(", "))));
        q.Prepare();
        for (int i = 0; i < vals.size(); ++i)
            q.Params()->Items(i)->Value = vals.at(i);
        q.Open();
        while (!q.Eof()) {
            const int gr = q.FieldByName(QStringLiteral("GOODS_GR"))->AsInteger;
            rows << Row{q.FieldByName(QStringLiteral("GOODS_SEQ"))->AsInteger,
                        {QStringLiteral("%1").arg(gr, 3, 10, QLatin1Char('0')),
                         q.FieldByName(QStringLiteral("GOODS_CD"))->AsString,
                         q.FieldByName(QStringLiteral("GOODS_INI"))->AsString,
                         q.FieldByName(QStringLiteral("GOODS_NM"))->AsString,
                         q.FieldByName(QStringLiteral("GOODS_TYPE"))->AsString}};
            q.Next();
        }
        q.Close();
    }
    sgrGoods->SetRowCount(std::max<int>(int(rows.size()), 1) + 1);
    for (int c = 0; c < 5; ++c)
        sgrGoods->SetCells(c, 1, QString());
    for (int i = 0; i < rows.size(); ++i) {
        GridSeqs << rows.at(i).Seq;
        for (int c = 0; c < 5; ++c)
            sgrGoods->SetCells(c, i + 1, rows.at(i).Cells.at(c));
    }
    lblCount->SetCaption(QStringLiteral("全 %1件").arg(GridSeqs.size()));
    btnDelete->SetEnabled(!GridSeqs.isEmpty());
    msgBar->SetCaption(GridSeqs.isEmpty()
                           ? QStringLiteral("「一覧」をクリックし、削除する%1を選択してください。").arg(kGoods)
                           : QStringLiteral("選択した%1を確認後、「削除開始」をクリックしてください。").arg(kGoods));
}

void TFMQBDLGoods::btnListClick()
{
    TStringList list;
    for (const QString& s : SeqNoList)
        list.Add(s);
    if (SelectGoods() && SelectGoods()(this, &list) == 13) {
        SeqNoList.clear();
        for (int i = 0; i < list.Count(); ++i)
            SeqNoList << list.Strings(i);
    }
    ReadGoods();
}

bool TFMQBDLGoods::btnDeleteClick()
{
    if (GridSeqs.isEmpty())
        return false;
    // The right and the peer state are checked here as well: the window may
    // be opened from more than one place.
    if (TLK_EXEINFO.PcRole == 1 || !CanUpdateMenu(UpdateMenuId())) {
        ErrorMessage(QStringLiteral("更新する権限がありません。"));
        return false;
    }
    if (WarningMessage(QStringLiteral("選択した%1を全て削除します。\n\n一旦削除すると、元には戻せなくなりますが、\n"
                                      "削除処理を続行しますか？")
                           .arg(kGoods),
                       {dbkAbort, dbkContinue}, dbkAbort)
        != dmrContinue)
        return false;
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho | lcGoods))
        return false;
    btnDelete->SetEnabled(false);
    ShowCancelMessage(this, QStringLiteral("商品情報の一括削除"), QStringLiteral("商品の削除処理中"), true, false);
    const bool ok = DeleteAll();
    CloseCancelMessage();
    ReadGoods();
    return ok;
}

bool TFMQBDLGoods::DeleteAll()
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    const QList<int> seqs = GridSeqs;
    try {
        if (!C)
            throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
        TDMQBDMGOODS dm(this);
        C->StartTransaction();
        const int menuSeq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuString()) : 0;
        for (int i = 0; i < seqs.size(); ++i) {
            const int seq = seqs.at(i);
            // A goods deleted elsewhere since the list was read is already
            // gone; the others are still deleted.
            C->ExecSQL(QStringLiteral("DELETE FROM QB_GODSMSTR WHERE GOODS_SEQ = :G"), {seq});
            dm.DelGoods(seq);
            DMQB_MASTER->DelGoodsRec(seq);
            DMQB_MASTER->DelGODSLINK(seq);
            if (TFMQB_WaitMsg* w = CancelMessageWindow())
                w->SetMessage(QStringLiteral("%1件目/全 %2件").arg(i + 1).arg(seqs.size()));
            if (IsCancelRequested()) {
                C->RollbackAll();
                return false;
            }
        }
        DMQB_MASTER->SetMasterUpdate(false);
        // The run is one operation: one log line for it, in its transaction.
        if (!TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, menuSeq, 7, kGoods, GetNow(), 0))
            throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
        C->Commit();
        SeqNoList.clear();
        return true;
    } catch (const std::exception& E) {
        if (C && C->InTransaction())
            C->RollbackAll();
        CloseCancelMessage();
        WriteErrorLog(this, E);
        if (IsRegisteredError(E))
            ErrorMessage(QStringLiteral("すでに登録されています。"), {dbkOk}, dbkOk, 381);
        else if (IsChangedByOtherError(E))
            ErrorMessage(QStringLiteral("すでに他のクライアントで修正／削除されています。"), {dbkOk}, dbkOk, 382);
        else
            PlainMessageBox(ExceptionText(E));
        return false;
    }
}

void TFMQBDLGoods::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        Key = 0;
        btnListClick();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
