#include "masters/QBCFSELTOKU.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"

TFMQBCFSELTOKU::TFMQBCFSELTOKU(TComponent* AOwner) : TFMWGPR_021(AOwner)
{
    SetName(QStringLiteral("FMQBCFSELTOKU"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFSELTOKU"));
    SetClientSize(400, 420);
    sgrTori = new TssStringGrid(this, this);
    sgrTori->SetName(QStringLiteral("sgrTori"));
    sgrTori->SetColCount(2);
    sgrTori->SetFixedCols(0);
    sgrTori->SetFixedRows(1);
    sgrTori->SetRowCount(2);
    sgrTori->SetColWidths(0, 70);
    sgrTori->SetColWidths(1, 294);
    sgrTori->SetOptions(sgrTori->Options() << goRowSelect << goColSizing << goColMoving);
    sgrTori->OnDblClick = [this](TObject*) {
        if (!SelList.isEmpty())
            RemoveCurrent();
    };
    sgrTori->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, Cols); };
    btnF2->OnClick = [this](TObject*) { SendKey(sgrTori, VK_PRIOR, {}); };
    btnF3->OnClick = [this](TObject*) { SendKey(sgrTori, VK_NEXT, {}); };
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

TFMQBCFSELTOKU::~TFMQBCFSELTOKU()
{
    DoDestroy();
}

QString TFMQBCFSELTOKU::LayoutSection() const
{
    return QStringLiteral("TFMQBCFSELTOKU/sgrTori");
}

Word TFMQBCFSELTOKU::Execute(TStringList* LK_CodeList, const QString& Lk_Kbn)
{
    SelList.clear();
    for (int i = 0; LK_CodeList && i < LK_CodeList->Count(); ++i)
        SelList << LK_CodeList->Strings(i);
    FKbn = Lk_Kbn;
    RetKey = 0;
    ShowModal();
    if (LK_CodeList) {
        LK_CodeList->Clear();
        for (const QString& c : SelList)
            LK_CodeList->Add(c);
    }
    return RetKey;
}

void TFMQBCFSELTOKU::FormShow(TObject* Sender)
{
    TFMWGPR_021::FormShow(Sender);
    const QString kind = IsToku() ? QStringLiteral("得意先") : QStringLiteral("仕入先");
    SetCaption(QStringLiteral("選択済み%1の取り消し").arg(kind));
    LoadGridLayout(LayoutSection(), sgrTori, Cols, 2);
    sgrTori->SetCells(Cols.value(0, 0), 0, QStringLiteral("コード"));
    sgrTori->SetCells(Cols.value(1, 1), 0, kind + QStringLiteral("名"));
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
    DspGuideMessage(QStringLiteral("選択を取り消す%1を選択してください。").arg(kind));
    sgrTori->SetFocus();
}

QString TFMQBCFSELTOKU::PartnerName(int Code) const
{
    const QString table = IsToku() ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT CSTM_NM, BRANCH_NM FROM %1 WHERE CSTM_CD = :CSTM_CD").arg(table));
    q.ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = Code;
    q.Open();
    QString name;
    if (!q.Eof()) {
        name = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString;
        const QString branch = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
        if (!branch.isEmpty())
            name += QStringLiteral("／") + branch;
    }
    q.Close();
    return name;
}

void TFMQBCFSELTOKU::FillRows()
{
    for (int r = 1; r < sgrTori->RowCount(); ++r)
        for (int c = 0; c < sgrTori->ColCount(); ++c)
            sgrTori->SetCells(c, r, QString());
    sgrTori->SetRowCount(std::max<int>(int(SelList.size()), 1) + 1);
    for (int i = 0; i < SelList.size(); ++i) {
        const int code = SelList.at(i).toInt();
        sgrTori->SetCells(Cols.value(0, 0), i + 1, QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')));
        sgrTori->SetCells(Cols.value(1, 1), i + 1, PartnerName(code));
    }
    UpdateF4();
}

void TFMQBCFSELTOKU::UpdateF4()
{
    btnF4->SetEnabled(!SelList.isEmpty());
}

void TFMQBCFSELTOKU::FormActivate(TObject* Sender)
{
    TFMWGPR_021::FormActivate(Sender);
    FillRows();
}

void TFMQBCFSELTOKU::RemoveCurrent()
{
    if (SelList.isEmpty())
        return;
    if (ConfirmMessage(QStringLiteral("選択を取り消しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes)
        return;
    const int index = sgrTori->Row() - 1;
    if (index < 0 || index >= SelList.size())
        return;
    SelList.removeAt(index);
    DeleteGridRow(sgrTori, sgrTori->Row());
    UpdateF4();
}

void TFMQBCFSELTOKU::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_021::FormKeyPress(Sender, Key);
    if (Key == u'\r') {
        Key = 0;
        if (!SelList.isEmpty())
            RemoveCurrent();
    }
}

void TFMQBCFSELTOKU::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveGridLayout(LayoutSection(), sgrTori, Cols);
    TFMWGPR_021::FormClose(Sender, Action);
}

void TFMQBCFSELTOKU::FormResize(TObject* Sender)
{
    TFMWGPR_021::FormResize(Sender);
    if (sgrTori)
        sgrTori->SetBounds(8, 8, width() - 16, std::max(40, height() - BottomHeight() - 16));
}
