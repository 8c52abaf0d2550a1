#include "masters/QBCFSELGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"

namespace {

const QString kLayoutSection = QStringLiteral("TFMQBCFSELGOODS/sgrGoods");

} // namespace

TFMQBCFSELGOODS::TFMQBCFSELGOODS(TComponent* AOwner) : TFMWGPR_021(AOwner)
{
    SetName(QStringLiteral("FMQBCFSELGOODS"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFSELGOODS"));
    SetClientSize(460, 420);
    sgrGoods = new TssStringGrid(this, this);
    sgrGoods->SetName(QStringLiteral("sgrGoods"));
    sgrGoods->SetColCount(2);
    sgrGoods->SetFixedCols(0);
    sgrGoods->SetFixedRows(1);
    sgrGoods->SetRowCount(2);
    sgrGoods->SetColWidths(0, 130);
    sgrGoods->SetColWidths(1, 294);
    sgrGoods->SetFixedColAlignment(0, TAlignment::taCenter);
    sgrGoods->SetFixedColAlignment(1, TAlignment::taCenter);
    sgrGoods->SetOptions(sgrGoods->Options() << goRowSelect << goColSizing << goColMoving);
    sgrGoods->OnDblClick = [this](TObject*) {
        if (!SelList.isEmpty())
            RemoveCurrent();
    };
    sgrGoods->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, Cols); };
    btnF2->OnClick = [this](TObject*) { SendKey(sgrGoods, VK_PRIOR, {}); };
    btnF3->OnClick = [this](TObject*) { SendKey(sgrGoods, VK_NEXT, {}); };
    btnF4->OnClick = [this](TObject*) {
        RetKey = 115;
        Close();
    };
    btnF5->OnClick = [this](TObject*) {
        RetKey = 116;
        Close();
    };
    FormResize(this);
    DoCreate();
}

TFMQBCFSELGOODS::~TFMQBCFSELGOODS()
{
    DoDestroy();
}

Word TFMQBCFSELGOODS::Execute(TStringList* LK_SeqNoList)
{
    SelList.clear();
    for (int i = 0; LK_SeqNoList && i < LK_SeqNoList->Count(); ++i)
        SelList << LK_SeqNoList->Strings(i);
    RetKey = 0;
    ShowModal();
    if (LK_SeqNoList) {
        LK_SeqNoList->Clear();
        for (const QString& c : SelList)
            LK_SeqNoList->Add(c);
    }
    return RetKey;
}

void TFMQBCFSELGOODS::FormShow(TObject* Sender)
{
    TFMWGPR_021::FormShow(Sender);
    SetCaption(QStringLiteral("選択済み商品の取り消し"));
    LoadGridLayout(kLayoutSection, sgrGoods, Cols, 2);
    sgrGoods->SetCells(Cols.value(0, 0), 0, QStringLiteral("コード"));
    sgrGoods->SetCells(Cols.value(1, 1), 0, QStringLiteral("商　品"));
    const struct {
        TssButton* Button;
        QString Caption;
    } keys[] = {{btnF2, QStringLiteral("前頁")},
                {btnF3, QStringLiteral("次頁")},
                {btnF4, QStringLiteral("選択終了")},
                {btnF5, QStringLiteral("取消終了")}};
    for (const auto& k : keys) {
        k.Button->SetCaption(k.Caption);
        k.Button->SetEnabled(true);
    }
    DspGuideMessage(QStringLiteral("選択を取り消す%1を選択してください。").arg(QStringLiteral("商品")));
    sgrGoods->SetFocus();
}

void TFMQBCFSELGOODS::FillRows()
{
    for (int r = 1; r < sgrGoods->RowCount(); ++r)
        for (int c = 0; c < sgrGoods->ColCount(); ++c)
            sgrGoods->SetCells(c, r, QString());
    sgrGoods->SetRowCount(std::max<int>(int(SelList.size()), 1) + 1);
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT GOODS_CD, GOODS_NM, GOODS_TYPE FROM QB_GODSMSTR WHERE GOODS_SEQ = :GOODS_SEQ"));
    for (int i = 0; i < SelList.size(); ++i) {
        bool ok = false;
        const int seq = SelList.at(i).toInt(&ok);
        QString code, goods;
        if (ok) {
            q.ParamByName(QStringLiteral("GOODS_SEQ"))->AsInteger = seq;
            q.Open();
            if (!q.Eof()) {
                code = q.FieldByName(QStringLiteral("GOODS_CD"))->AsString;
                goods = q.FieldByName(QStringLiteral("GOODS_NM"))->AsString;
                const QString type = q.FieldByName(QStringLiteral("GOODS_TYPE"))->AsString;
                if (!type.isEmpty())
                    goods += QStringLiteral("／") + type;
            }
            q.Close();
        }
        sgrGoods->SetCells(Cols.value(0, 0), i + 1, code);
        sgrGoods->SetCells(Cols.value(1, 1), i + 1, goods);
    }
    UpdateF4();
}

void TFMQBCFSELGOODS::UpdateF4()
{
    btnF4->SetEnabled(!SelList.isEmpty());
}

void TFMQBCFSELGOODS::FormActivate(TObject* Sender)
{
    TFMWGPR_021::FormActivate(Sender);
    FillRows();
}

void TFMQBCFSELGOODS::RemoveCurrent()
{
    if (SelList.isEmpty())
        return;
    if (ConfirmMessage(QStringLiteral("選択を取り消しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes)
        return;
    const int index = sgrGoods->Row() - 1;
    if (index < 0 || index >= SelList.size())
        return;
    SelList.removeAt(index);
    DeleteGridRow(sgrGoods, sgrGoods->Row());
    UpdateF4();
}

void TFMQBCFSELGOODS::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_021::FormKeyPress(Sender, Key);
    if (Key == u'\r') {
        Key = 0;
        if (!SelList.isEmpty())
            RemoveCurrent();
    }
}

void TFMQBCFSELGOODS::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveGridLayout(kLayoutSection, sgrGoods, Cols);
    TFMWGPR_021::FormClose(Sender, Action);
}

void TFMQBCFSELGOODS::FormResize(TObject* Sender)
{
    TFMWGPR_021::FormResize(Sender);
    if (sgrGoods)
        sgrGoods->SetBounds(8, 8, width() - 16, std::max(40, height() - BottomHeight() - 16));
}
