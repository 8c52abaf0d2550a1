#include "masters/QBRCCLSS.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/APDaityo.h"
#include "masters/QBMasterStore.h"
#include "core/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <memory>

namespace {

TssEdit* ClssEdit(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y, int W)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetHint(Hint);
    e->SetBounds(X, Y, W, 24);
    return e;
}

void ClssLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(X, Y + 3, 90, 18);
}

} // namespace

TFMQBRCCLSS::TFMQBRCCLSS(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCCLSS"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCCLSS"));
    SetCaption(QStringLiteral("部門名"));
    pnlDBGrid = new TPanel(this, this);
    pnlDBGrid->SetName(QStringLiteral("pnlDBGrid"));
    dbgclss = new TssStringGrid(this, pnlDBGrid);
    dbgclss->SetName(QStringLiteral("dbgclss"));
    dbgclss->SetColCount(2);
    dbgclss->SetFixedCols(0);
    dbgclss->SetFixedRows(1);
    dbgclss->SetRowCount(2);
    dbgclss->SetColWidths(0, 60);
    dbgclss->SetColWidths(1, 260);
    dbgclss->SetCells(0, 0, QStringLiteral("ｺｰﾄﾞ"));
    dbgclss->SetCells(1, 0, QStringLiteral("部門名"));
    dbgclss->SetOptions(dbgclss->Options() << goRowSelect);
    dbgclss->OnSelectCell = [this](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        if (!FEntry && ARow >= 1)
            ShowRow(ARow - 1);
    };
    dbgclss->OnDblClick = [this](TObject*) {
        if (!FEntry && IsUpdatable() && !Rows.isEmpty())
            EntryMode(1);
    };

    pnlClss = new TPanel(this, this);
    pnlClss->SetName(QStringLiteral("pnlClss"));
    ClssLabel(this, pnlClss, QStringLiteral("部　門"), 16, 20);
    edtClssCD = ClssEdit(this, pnlClss, QStringLiteral("edtClssCD"), QStringLiteral("部門コード"), 110, 20, 50);
    edtClssCD->SetInputMode(imNumeric);
    edtClssCD->SetMaxLenSeisu(3);
    edtClssCD->SetMaxLenSyosu(0);
    edtClssCD->SetNumSpaceOK(true);
    edtClssCD->SetNumFormat(QStringLiteral("000"));
    ClssLabel(this, pnlClss, QStringLiteral("部　門　名"), 16, 56);
    edtClssNM = ClssEdit(this, pnlClss, QStringLiteral("edtClssNM"), QStringLiteral("部門名"), 110, 56, 260);
    edtClssNM->SetInputMode(imX_Konzai);
    edtClssNM->SetMaxLenMoji(24);
    ClssLabel(this, pnlClss, QStringLiteral("部 門 略 称"), 16, 92);
    edtClssInit = ClssEdit(this, pnlClss, QStringLiteral("edtClssInit"), QStringLiteral("部門略称"), 110, 92, 140);
    edtClssInit->SetInputMode(imX_Konzai);
    edtClssInit->SetMaxLenMoji(12);
    btnOK = new TssButton(this, pnlClss);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(170, 140, 96, 30);
    btnCancel = new TssButton(this, pnlClss);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(274, 140, 96, 30);
    btnOK->OnClick = [this](TObject*) { Store(); };
    btnCancel->OnClick = [this](TObject*) { Cancel(); };
    for (TssEdit* e : {edtClssCD, edtClssNM, edtClssInit}) {
        e->OnEnter = [this, e](TObject* Sender) {
            oldvalue = e->Text();
            DspInputGuideMessage(Sender);
            SetKeys();
        };
    }

    btnTb1->OnClick = [this](TObject*) { EntryMode(0); };
    btnTb2->OnClick = [this](TObject*) { EntryMode(1); };
    btnTb3->OnClick = [this](TObject*) { DeleteCurrent(); };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(dbgclss, MenuString(), true, true); };
    btnTb7->OnClick = [this](TObject*) {
        std::unique_ptr<TFMAPDaityo> f(new TFMAPDaityo(this));
        f->SetMenuString(MenuString());
        f->Execute(200);
    };
    btnF2->OnClick = [this](TObject*) { SendKey(dbgclss, VK_PRIOR, {}); };
    btnF3->OnClick = [this](TObject*) { SendKey(dbgclss, VK_NEXT, {}); };
    btnF4->OnClick = [this](TObject*) { Store(); };
    btnF10->OnClick = [this](TObject*) {
        if (FEntry && !FirstField(QApplication::focusWidget())) {
            if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) == dmrYes)
                Store();
        }
        RetKey = 121;
        Close();
    };
    SetClientSize(760, 520);
    DoCreate();
}

TFMQBRCCLSS::~TFMQBRCCLSS()
{
    DoDestroy();
}

Word TFMQBRCCLSS::execute(bool LK_Kidou, int& LK_Code)
{
    FDspF10 = LK_Kidou;
    FCode = -1;
    RetKey = 0;
    CurrCode = 0;
    SetMenuString(GetProgramVariant() != 0 ? QStringLiteral("C2") : QStringLiteral("H6_2"));
    FIsCanUpdate = CanUpdateMenu(MenuString());
    ShowModal();
    LK_Code = FCode;
    return RetKey;
}

bool TFMQBRCCLSS::IsUpdatable() const
{
    return TLK_EXEINFO.PcRole != 1 && FIsCanUpdate;
}

void TFMQBRCCLSS::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    if (!pnlDBGrid)
        return;
    const int top = 70, bottom = 60;
    const int h = std::max(100, height() - top - bottom);
    pnlDBGrid->SetBounds(8, top, 340, h);
    dbgclss->SetBounds(0, 0, 340, h);
    pnlClss->SetBounds(356, top, std::max(200, width() - 364), 190);
}

void TFMQBRCCLSS::FormActivate(TObject* Sender)
{
    // Runs once, at the first activation after the screen is shown.
    TFMWGPR_011::FormActivate(Sender);
    LoadList();
    if (IsUpdatable() && FDspF10 == false)
        EntryMode(0);
    else
        BrowseMode();
}

void TFMQBRCCLSS::LoadList()
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT M.CLSS_CD, M.CLSS_NM, M.CLSS_SNM FROM QB_CLSSMSTR M JOIN QB_CLSSLINK K"
                                  " ON K.CLSS_CD = M.CLSS_CD AND K.LINK_CD = :L WHERE M.CLSS_CD <> 999 ORDER BY M.CLSS_CD"));
    q.ParamByName(QStringLiteral("L"))->AsInteger = TLK_EXEINFO.LinkCd;
    q.Open();
    while (!q.Eof()) {
        Rows.append({q.Fields(0)->GetAsInteger(), q.Fields(1)->GetAsString(), q.Fields(2)->GetAsString()});
        q.Next();
    }
    q.Close();
    dbgclss->SetRowCount(std::max<int>(int(Rows.size()), 1) + 1);
    for (int i = 0; i < std::max<int>(int(Rows.size()), 1); ++i) {
        const bool has = i < Rows.size();
        dbgclss->SetCells(0, i + 1, has ? QStringLiteral("%1").arg(Rows[i].Code, 3, 10, QLatin1Char('0')) : QString());
        dbgclss->SetCells(1, i + 1, has ? Rows[i].Name : QString());
    }
    int at = 0;
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].Code == CurrCode)
            at = i;
    dbgclss->SetRow(at + 1);
}

int TFMQBRCCLSS::CurrentIndex() const
{
    const int i = dbgclss->Row() - 1;
    return i >= 0 && i < Rows.size() ? i : -1;
}

void TFMQBRCCLSS::ShowRow(int Index)
{
    if (Index < 0 || Index >= Rows.size()) {
        for (TssEdit* e : {edtClssCD, edtClssNM, edtClssInit})
            e->SetText(QString());
        return;
    }
    edtClssCD->SetText(QStringLiteral("%1").arg(Rows[Index].Code, 3, 10, QLatin1Char('0')));
    edtClssNM->SetText(Rows[Index].Name);
    edtClssInit->SetText(Rows[Index].Short);
}

void TFMQBRCCLSS::SetKeys()
{
    const bool any = !Rows.isEmpty();
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (!FEntry) {
        if (IsUpdatable()) {
            btnTb1->SetCaption(QStringLiteral("登録"));
            btnTb1->SetVisible(true);
            btnTb1->SetEnabled(true);
            for (auto [b, cap] : {std::pair{btnTb2, "修正"}, std::pair{btnTb3, "削除"}}) {
                b->SetCaption(QString::fromUtf8(cap));
                b->SetVisible(any);
                b->SetEnabled(any);
            }
        }
        if (CanOutputMenu(MenuString())) {
            for (auto [b, cap] : {std::pair{btnTb5, "ﾌｧｲﾙ切出"}, std::pair{btnTb7, "印刷"}}) {
                b->SetCaption(QString::fromUtf8(cap));
                b->SetVisible(true);
                b->SetEnabled(true);
            }
        }
    }
    EndControlButtonUpdate();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (FEntry) {
        if (!FirstField(QApplication::focusWidget()))
            SetFunctionButton(1, 512);
        SetFunctionButton(4, 585);
    } else {
        SetFunctionButton(2, 536);
        SetFunctionButton(3, 560);
    }
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
}

bool TFMQBRCCLSS::FirstField(QWidget* W) const
{
    return ModeFlg == 0 ? W == edtClssCD : W == edtClssNM;
}

void TFMQBRCCLSS::BrowseMode()
{
    FEntry = false;
    pnlClss->SetEnabled(false);
    btnOK->SetEnabled(false);
    btnCancel->SetEnabled(false);
    dbgclss->SetEnabled(true);
    LoadList();
    if (Rows.isEmpty())
        ShowRow(-1);
    else
        ShowRow(CurrentIndex());
    dbgclss->SetFocus();
    SetKeys();
    DspGuideMessage(1045);
}

void TFMQBRCCLSS::EntryMode(int Mode)
{
    if (!IsUpdatable() || (Mode == 1 && CurrentIndex() < 0))
        return;
    ModeFlg = Mode;
    FEntry = true;
    if (Mode == 1)
        CurrCode = Rows[CurrentIndex()].Code;
    // The code shown when entry begins: after a store the one just stored.
    FCode = Mode == 1 ? CurrCode : edtClssCD->Text().trimmed().toInt();
    pnlClss->SetEnabled(true);
    btnOK->SetEnabled(true);
    btnCancel->SetEnabled(true);
    dbgclss->SetEnabled(false);
    LoadList();
    if (Mode == 1) {
        ShowRow(CurrentIndex());
        edtClssCD->SetEnabled(false);
        edtClssNM->SetFocus();
        edtClssNM->selectAll();
    } else {
        for (TssEdit* e : {edtClssCD, edtClssNM, edtClssInit})
            e->SetText(QString());
        edtClssCD->SetEnabled(true);
        edtClssCD->SetFocus();
    }
    SetKeys();
}

bool TFMQBRCCLSS::IsFreeCode(const QString& Text) const
{
    bool ok = false;
    const int code = Text.trimmed().toInt(&ok);
    if (!ok || code < 0 || code > 998)
        return false;
    return MasterStoreConn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSMSTR WHERE CLSS_CD = :C"), {code})
               .toInt()
           == 0;
}

void TFMQBRCCLSS::CodeExit(bool ByEnter)
{
    if (IsFreeCode(edtClssCD->Text()))
        return;
    edtClssCD->SetText(QString());
    if (ByEnter)
        QMetaObject::invokeMethod(this, [this] { edtClssCD->SetFocus(); }, Qt::QueuedConnection);
}

bool TFMQBRCCLSS::Store()
{
    if (!FEntry || !CanChangeFocus())
        return false;
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho))
        return false;
    const bool isNew = ModeFlg == 0;
    if (isNew && !IsFreeCode(edtClssCD->Text())) {
        edtClssCD->SetText(QString());
        edtClssCD->SetFocus();
        return false;
    }
    const int code = isNew ? edtClssCD->Text().trimmed().toInt() : CurrCode;
    const QString name = edtClssNM->Text(), shortName = edtClssInit->Text();
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        if (isNew) {
            DM_CTRLINFO->Refresh();
            const int id = DM_CTRLINFO->AsInteger(QStringLiteral("LAST_CLSS_ID")) + 1;
            conn->ExecSQL(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM, CLSS_SNM, CLSS_ID) VALUES (:C, :N, :S, :I)"),
                          {code, name, shortName, id});
            conn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_CLSS_ID = :I"), {id});
        } else if (conn->ExecSQL(QStringLiteral("UPDATE QB_CLSSMSTR SET CLSS_NM = :N, CLSS_SNM = :S WHERE CLSS_CD = :C"),
                                 {name, shortName, code})
                   == 0) {
            // Deleted by another user meanwhile: told, not passed as stored.
            conn->Rollback();
            ErrorMessage(QStringLiteral("すでに他のクライアントで修正／削除されています。"));
            return false;
        }
        DMQB_MASTER->SetMasterUpdate();
        if (isNew)
            DMQB_MASTER->InsCLSSLINK(code);
        WriteMasterLog(MenuString(), QStringLiteral("部門"));
        conn->Commit();
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, 0, 0, false);
        return false;
    }
    DM_CTRLINFO->Refresh();
    CurrCode = code;
    if (isNew) {
        FCode = code;
        EntryMode(0);
    } else {
        BrowseMode();
    }
    return true;
}

void TFMQBRCCLSS::Cancel()
{
    BrowseMode();
}

void TFMQBRCCLSS::DeleteCurrent()
{
    const int i = CurrentIndex();
    if (FEntry || !IsUpdatable() || i < 0)
        return;
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho))
        return;
    const TRow row = Rows[i];
    const QString q = QStringLiteral("%1：%2を削除しますか？").arg(row.Code, 3, 10, QLatin1Char('0')).arg(row.Name);
    if (ConfirmMessage(q, {dbkYes, dbkNo}, dbkNo) != dmrYes) {
        BrowseMode();
        return;
    }
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        conn->ExecSQL(QStringLiteral("DELETE FROM QB_CLSSMSTR WHERE CLSS_CD = :C"), {row.Code});
        DMQB_MASTER->DelClssRec(row.Code);
        DMQB_MASTER->SetMasterUpdate();
        DMQB_MASTER->DelCLSSLINK(row.Code);
        WriteMasterLog(MenuString(), QStringLiteral("部門"));
        conn->Commit();
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, 0, 0, false);
        BrowseMode();
        return;
    }
    CurrCode = 0;
    BrowseMode();
}

void TFMQBRCCLSS::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    if (Shift.Empty() && !FEntry && f == dbgclss && Key == VK_RETURN) {
        Key = 0;
        if (IsUpdatable() && !Rows.isEmpty())
            EntryMode(1);
        return;
    }
    if (Shift.Empty() && FEntry) {
        switch (Key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
        case VK_UP:
        case VK_DOWN:
            if (f != dbgclss) {
                Key = 0; // the list does not move while entering
                return;
            }
            break;
        case VK_F1:
            Key = 0;
            if (FirstField(f))
                return;
            if (f == edtClssInit || (f == edtClssNM && ModeFlg == 0))
                static_cast<TssEdit*>(f)->SetText(oldvalue);
            if (f == edtClssInit)
                edtClssNM->SetFocus();
            else if (f == edtClssNM)
                edtClssCD->SetFocus();
            else if (f == btnOK || f == btnCancel)
                edtClssInit->SetFocus();
            SetKeys();
            return;
        case VK_RETURN:
            if (f == edtClssCD) {
                Key = 0;
                if (ModeFlg == 0)
                    CodeExit(true);
                if (!edtClssCD->Text().isEmpty())
                    edtClssNM->SetFocus();
                SetKeys();
                return;
            }
            if (f == edtClssNM) {
                Key = 0;
                if (edtClssInit->Text().isEmpty())
                    edtClssInit->SetText(edtClssNM->Text().left(12));
                edtClssInit->SetFocus();
                SetKeys();
                return;
            }
            if (f == edtClssInit) {
                Key = 0;
                btnOK->SetFocus();
                SetKeys();
                return;
            }
            break;
        default:
            break;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCCLSS::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_011::FormClose(Sender, Action);
}
