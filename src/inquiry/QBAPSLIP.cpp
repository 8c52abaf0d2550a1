/*
 * Asks for the search conditions of slips in a dialog with a head and three tabs, all working on
 * one record, LK_APIPDT. Prepare takes in the caller's records, fills the kind lists and creates a
 * frame for each tab; ShowTab shows one frame and fills it from the record. On OK the record is
 * checked first, then the head's choices are written into it and the dialog closes with wKey 13.
 * IN_APIPDT keeps the initial conditions, to which clearing returns. A function set by
 * SetExecuteFunc answers in place of the dialog.
 */
#include "inquiry/QBAPSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "inquiry/QBAPSlipDen.h"
#include "inquiry/QBAPSlipMei.h"
#include "inquiry/qbapslipinp.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/WGPRKeyCap.h"

#include <QApplication>
#include <QGroupBox>
#include <memory>

namespace {

TFMQBAPSLIP::TExecuteFunc& DlgExecuteFunc()
{
    static TFMQBAPSLIP::TExecuteFunc f;
    return f;
}

const QString kDlgCapDen = QStringLiteral("伝票情報");
const QString kDlgCapMei = QStringLiteral("明細情報");
const QString kDlgCapInp = QStringLiteral("入力情報");
const QString kDlgRangeMsg = QStringLiteral("大小関係に誤りがあります。");
const QString kDlgDateMsg = QStringLiteral("日付の指定に誤りがあります。");

// An empty string-table text would leave a button without a caption, so the fixed text steps in.
QString DlgCaptionOr(int Id, const QString& Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? Fallback : s;
}

// A check box may hold the focus in a child widget, so the container itself and everything inside
// it count. Null on either side gives false.
bool DlgInside(QWidget* Container, QWidget* W)
{
    return Container && W && (Container == W || Container->isAncestorOf(W));
}

} // namespace

// Returns the former function so that a caller can put it back afterwards. It is copied out before
// the new one overwrites it.
TFMQBAPSLIP::TExecuteFunc TFMQBAPSLIP::SetExecuteFunc(TExecuteFunc Func)
{
    TExecuteFunc old = DlgExecuteFunc();
    DlgExecuteFunc() = std::move(Func);
    return old;
}

Word TFMQBAPSLIP::Execute(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, TLK_APIPDT& pLK_APIPDT,
                          const TLK_APIPDT& pIN_APIPDT, TComponent* AOwner)
{
    if (DlgExecuteFunc())
        return DlgExecuteFunc()(Lk_Min_Trd_Ymd, Lk_Max_Trd_Ymd, pLK_APIPDT, pIN_APIPDT);
    // The dialog lives only for this call; results reach the caller through pLK_APIPDT and the
    // returned key.
    std::unique_ptr<TFMQBAPSLIP> dlg(new TFMQBAPSLIP(AOwner));
    return dlg->ExecuteDialog(Lk_Min_Trd_Ymd, Lk_Max_Trd_Ymd, pLK_APIPDT, pIN_APIPDT);
}

TFMQBAPSLIP::TFMQBAPSLIP(TComponent* AOwner) : TFMQBSlipCondDialog(AOwner)
{
    SetName(QStringLiteral("FMQBAPSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPSLIP"));
    SetCaption(QStringLiteral("検索条件指定"));
    SetClientSize(620, 560);
    // Enter walks on over the buttons as over the fields; Space, a click or
    // F4 runs the search.
    EnterPressesButton = false;

    grpKind = new QGroupBox(QStringLiteral("取引の内容"), this);
    grpKind->setObjectName(QStringLiteral("grpKind"));
    grpKind->setGeometry(8, 4, 400, 116);
    // Builds one kind row from its number. The rows stand 30 apart: row 1 at 22, row 2 at 52 and
    // row 3 at 82, inside the group's height of 116.
    auto kindRow = [this](int Row, TssCheckBox*& Check, TssComboBox*& Combo) {
        Check = new TssCheckBox(this, grpKind);
        Check->SetName(QStringLiteral("ckbKind%1").arg(Row));
        Check->SetBounds(12, 22 + (Row - 1) * 30, 100, 24);
        Combo = new TssComboBox(this, grpKind);
        Combo->SetName(QStringLiteral("cmbKind%1").arg(Row));
        Combo->SetStyle(TComboBoxStyle::csDropDownList);
        Combo->SetBounds(116, 22 + (Row - 1) * 30, 270, 24);
    };
    kindRow(1, ckbKind1, cmbKind1);
    kindRow(2, ckbKind2, cmbKind2);
    kindRow(3, ckbKind3, cmbKind3);

    grpOrder = new QGroupBox(QStringLiteral("表示順番"), this);
    grpOrder->setObjectName(QStringLiteral("grpOrder"));
    grpOrder->setGeometry(416, 4, 196, 116);
    cmbOrder = new TssComboBox(this, grpOrder);
    cmbOrder->SetName(QStringLiteral("cmbOrder"));
    cmbOrder->SetStyle(TComboBoxStyle::csDropDownList);
    cmbOrder->SetItems({QStringLiteral("入力順"), QStringLiteral("取引日付順")});
    cmbOrder->SetBounds(12, 22, 170, 24);
    rdoAsc = new TssRadioButton(this, grpOrder);
    rdoAsc->SetName(QStringLiteral("rdoAsc"));
    rdoAsc->SetCaption(QStringLiteral("昇順"));
    rdoAsc->SetBounds(12, 56, 80, 24);
    rdoDesc = new TssRadioButton(this, grpOrder);
    rdoDesc->SetName(QStringLiteral("rdoDesc"));
    rdoDesc->SetCaption(QStringLiteral("降順"));
    rdoDesc->SetBounds(96, 56, 80, 24);

    tabMain = new TssTabControl(this, this);
    tabMain->SetName(QStringLiteral("tabMain"));
    tabMain->SetBounds(8, 126, 604, 384);
    // A change of tab is held back while CanChangeFocus refuses, so a field whose entry is not
    // accepted keeps its tab.
    tabMain->OnChanging = [this](TObject*, bool& AllowChange) { AllowChange = CanChangeFocus(); };
    tabMain->OnChange = [this](TObject*) { ShowTab(tabMain->TabIndex()); };

    // A panel without size that exists to take the focus. Moving the focus here makes the current
    // field run its exit handling without entering another field.
    pnlSink = new TssPanel(this, this);
    pnlSink->SetName(QStringLiteral("pnlSink"));
    pnlSink->SetBounds(0, 0, 0, 0);

    auto button = [this](const QString& Name, int X) {
        auto* b = new TssButton(this, this);
        b->SetName(Name);
        b->SetBounds(X, 518, 130, 32);
        return b;
    };
    btnOK = button(QStringLiteral("btnOK"), 202);
    btnClear = button(QStringLiteral("btnClear"), 340);
    btnCancel = button(QStringLiteral("btnCancel"), 478);
    btnOK->SetCaption(DlgCaptionOr(5302, QStringLiteral("検索実行")));
    btnClear->SetCaption(DlgCaptionOr(5715, QStringLiteral("条件取消")));
    btnCancel->SetCaption(DlgCaptionOr(733, QStringLiteral("閉じる")));
    TWGPR_ShowKeyCap(btnOK, QStringLiteral("F4"));
    TWGPR_ShowKeyCap(btnClear, QStringLiteral("F8"));
    TWGPR_ShowKeyCap(btnCancel, QStringLiteral("F10"));
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnClear->OnClick = [this](TObject*) { btnClearClick(); };
    btnCancel->OnClick = [this](TObject*) { btnCancelClick(); };
    // Comes after all controls and handlers are in place.
    DoCreate();
}

TFMQBAPSLIP::~TFMQBAPSLIP()
{
    DoDestroy();
}

// ---------------------------------------------------------------- building

void TFMQBAPSLIP::Prepare(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT,
                          const TLK_APIPDT& pIN_APIPDT)
{
    // Everything below reads the members this call fills, the date limits as well as LK_APIPDT, so
    // it has to come first.
    TakeRecords(Lk_Min_Trd_Ymd, Lk_Max_Trd_Ymd, pLK_APIPDT, pIN_APIPDT);
    TabDspRec.iMin_Ymd = iMin_Trd_Ymd;
    TabDspRec.iMax_Ymd = iMax_Trd_Ymd;
    // Splits the number by division: 20240315 gives 2024, 3 and 15. A value that is no calendar
    // date, such as 0, becomes an empty text and never reaches YmdToDate.
    auto era = [](int Ymd) {
        return QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid() ? FormatEraDate(YmdToDate(Ymd)).left(16)
                                                                       : QString();
    };
    TabDspRec.sMin_Trd_Ymd = era(iMin_Trd_Ymd);
    TabDspRec.sMax_Trd_Ymd = era(iMax_Trd_Ymd);
    // Any menu text other than "UR" is treated as the purchase side. The kind lists and partner
    // lookups depend on iMode, so it is set before FillKinds.
    iMode = QBFixedText(LK_APIPDT.Menu) == QLatin1String("UR") ? IsUR : IsSI;

    FillKinds();
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        TabDspRec.sTiiki_Nm = DM_CTRLINFO->CatNm().left(6);
    }
    // Disabling a row only stops the user from changing it. DspHead still fills it and btnOKClick
    // still reads it back into the record.
    ckbKind1->SetEnabled(LK_APIPDT.Is_KakeDsp);
    cmbKind1->SetEnabled(LK_APIPDT.Is_KakeDsp);
    ckbKind2->SetEnabled(LK_APIPDT.Is_GenDsp);
    cmbKind2->SetEnabled(LK_APIPDT.Is_GenDsp);
    ckbKind3->SetEnabled(LK_APIPDT.Is_NyuSiDsp);
    cmbKind3->SetEnabled(LK_APIPDT.Is_NyuSiDsp);

    // Frames of an earlier call are replaced; on the first call the pointers are null and delete
    // does nothing.
    delete ApSlipDenFrame;
    delete ApSlipMeiFrame;
    delete ApSlipInpFrame;
    ApSlipDenFrame = TFRM_001::Create<TFRMApSlipDen>(this, tabMain);
    ApSlipMeiFrame = TFRM_001::Create<TFRMApSlipMei>(this, tabMain);
    ApSlipInpFrame = TFRM_001::Create<TFRMAPSlipInp>(this, tabMain);
    // The tabs first: the frames go below the tab row they make.
    Display_DispTab();
    PlaceFrames();
    for (TFRMApSlipBase* f : {static_cast<TFRMApSlipBase*>(ApSlipDenFrame), static_cast<TFRMApSlipBase*>(ApSlipMeiFrame),
                              static_cast<TFRMApSlipBase*>(ApSlipInpFrame)}) {
        f->Initialize();
        f->SetFontProperty();
        f->SetVisible(false);
    }
    OldTabIndex = -1;
    // Until FormActivate sets this, ShowTab fills the frame but leaves the focus alone, as the
    // dialog is not on screen yet.
    FActivated = false;
    DspHead();
    tabMain->SetTabIndex(0);
    ShowTab(0);
}

// Captions and trade numbers change together with the side: the first row reads 6 for purchases
// and 2 for sales, the second 5 or 1, the third 8 or 4.
void TFMQBAPSLIP::FillKinds()
{
    const bool si = iMode == IsSI;
    ckbKind1->SetCaption(si ? QStringLiteral("掛仕入") : QStringLiteral("掛売上"));
    ckbKind2->SetCaption(si ? QStringLiteral("現金仕入") : QStringLiteral("現金売上"));
    ckbKind3->SetCaption(si ? QStringLiteral("支払") : QStringLiteral("入金"));
    FillKindCombo(cmbKind1, lstKind1, si ? 6 : 2);
    FillKindCombo(cmbKind2, lstKind2, si ? 5 : 1);
    FillKindCombo(cmbKind3, lstKind3, si ? 8 : 4);
}

// List and the combo's texts are filled in step, so an item's index finds its number in List.
// Entry 0 is always "all kinds" with the number 9999. Without a connection it is the only entry,
// and the dialog can still be used.
void TFMQBAPSLIP::FillKindCombo(TssComboBox* Combo, QList<TKind1_Rec>& List, int SelTrade)
{
    List.clear();
    List << TKind1_Rec{9999, QString()};
    QStringList texts{QStringLiteral("全ての取引区分")};
    if (TFDConnection* c = FDManager()->FindConnection(DMConnectionName())) {
        TFDQuery q;
        q.Connection = c;
        q.SQL->Text = QStringLiteral("SELECT TRADE_SEQ, TRADE_NM FROM QB_TRADKIND WHERE KND_SEL_TRADE = :PKND "
                                     "ORDER BY DSP_ORDER");
        q.ParamByName(QStringLiteral("PKND"))->SetAsInteger(SelTrade);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QString name = q.FieldByName(QStringLiteral("TRADE_NM"))->GetAsString().left(24);
            List << TKind1_Rec{q.FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsInteger(), name};
            texts << name;
        }
    }
    Combo->SetItems(texts);
}

// Goes back to entry 0, all kinds, for 9999 and for a number that is not in the list. A trade kind
// no longer found in the table thus turns into 9999 when btnOKClick reads the combo.
void TFMQBAPSLIP::SelectKind(TssComboBox* Combo, const QList<TKind1_Rec>& List, int No)
{
    int idx = 0;
    if (No != 9999)
        for (int i = 0; i < List.size(); ++i)
            if (List.at(i).No == No)
                idx = i;
    Combo->SetItemIndex(idx);
}

int TFMQBAPSLIP::KindNo(TssComboBox* Combo, const QList<TKind1_Rec>& List) const
{
    const int i = Combo->ItemIndex();
    // No selection, or an index beyond the list, counts as all kinds.
    return i >= 0 && i < List.size() ? List.at(i).No : 9999;
}

// ---------------------------------------------------------------- tabs

TTabSet TFMQBAPSLIP::GetTabKind(int AIndex) const
{
    if (AIndex < 0 || AIndex >= tabMain->TabCount())
        return TTabSet::NONE;
    const QString c = tabMain->TabText(AIndex);
    if (c == kDlgCapDen)
        return TTabSet::DENINFO;
    if (c == kDlgCapMei)
        return TTabSet::MEIINFO;
    if (c == kDlgCapInp)
        return TTabSet::INPINFO;
    return TTabSet::NONE;
}

int TFMQBAPSLIP::GetTabIndex(const QString& ACaption) const
{
    for (int i = 0; i < tabMain->TabCount(); ++i)
        if (tabMain->TabText(i) == ACaption)
            return i;
    // An unknown caption leads to the first tab, so the result can be used as an index without a
    // test.
    return 0;
}

void TFMQBAPSLIP::Display_DispTab()
{
    SetTab({TTabSet::DENINFO, TTabSet::MEIINFO, TTabSet::INPINFO});
}

void TFMQBAPSLIP::SetTab(TTabSets ATabSets)
{
    // Clearing first avoids doubled tabs when Prepare runs again. The order of the tests fixes the
    // order of the tabs.
    tabMain->ClearTabs();
    if (ATabSets.Contains(TTabSet::DENINFO))
        tabMain->AddTab(kDlgCapDen);
    if (ATabSets.Contains(TTabSet::MEIINFO))
        tabMain->AddTab(kDlgCapMei);
    if (ATabSets.Contains(TTabSet::INPINFO))
        tabMain->AddTab(kDlgCapInp);
}

TTabSet TFMQBAPSLIP::CurrentTab() const
{
    return GetTabKind(tabMain->TabIndex());
}

QWidget* TFMQBAPSLIP::FrameOf(TTabSet Tab) const
{
    switch (Tab) {
    case TTabSet::DENINFO: return ApSlipDenFrame;
    case TTabSet::MEIINFO: return ApSlipMeiFrame;
    case TTabSet::INPINFO: return ApSlipInpFrame;
    default: return nullptr;
    }
}

// Brings the frames in line with a tab index; it does not move the tab control itself, so callers
// set TabIndex first. For an index without a tab all frames are hidden and NowFrame becomes null.
void TFMQBAPSLIP::ShowTab(int AIndex)
{
    const TTabSet kind = GetTabKind(AIndex);
    for (TTabSet t : {TTabSet::DENINFO, TTabSet::MEIINFO, TTabSet::INPINFO})
        if (QWidget* f = FrameOf(t))
            f->setVisible(t == kind);
    NowFrame = FrameOf(kind);
    OldTabIndex = AIndex;
    if (auto* f = dynamic_cast<TFRMApSlipBase*>(NowFrame)) {
        // The fields are refilled from the record on each showing, so a value changed in LK_APIPDT
        // meanwhile appears, and one not stored there is lost.
        f->DspKoumoku(LK_APIPDT);
        if (FActivated)
            if (auto* c = dynamic_cast<TWinControl*>(f->FirstInput()))
                c->SetFocus();
    }
}

bool TFMQBAPSLIP::ChangeTab(int AIndex)
{
    if (AIndex == tabMain->TabIndex())
        return true;
    // The current control's exit checks may keep the focus.
    pnlSink->SetFocus();
    // The focus did not arrive on the panel, so the field has kept it and the tab stays. A hidden
    // dialog cannot hold the focus, which is why the test is made only when it is visible.
    if (isVisible() && QApplication::focusWidget() != pnlSink && focusWidget() != pnlSink)
        return false;
    tabMain->SetTabIndex(AIndex);
    ShowTab(AIndex);
    return true;
}

QWidget* TFMQBAPSLIP::FirstControlOfTab() const
{
    auto* f = dynamic_cast<TFRMApSlipBase*>(NowFrame);
    return f ? f->FirstInput() : nullptr;
}

QWidget* TFMQBAPSLIP::LastControlOfTab() const
{
    auto* f = dynamic_cast<TFRMApSlipBase*>(NowFrame);
    return f ? f->LastInput() : nullptr;
}

// ---------------------------------------------------------------- the head

void TFMQBAPSLIP::ForEachKind(
    const std::function<void(TssCheckBox*, TssComboBox*, const QList<TKind1_Rec>&, SlipCond::TKind)>& Row)
{
    // Pairs each row's controls with its place in the record for the current side. DspHead uses it
    // to show the values and btnOKClick to store them, so both agree on which fields belong to a
    // row.
    Row(ckbKind1, cmbKind1, lstKind1, SlipCond::Kind(LK_APIPDT, iMode == IsUR, 1));
    Row(ckbKind2, cmbKind2, lstKind2, SlipCond::Kind(LK_APIPDT, iMode == IsUR, 2));
    Row(ckbKind3, cmbKind3, lstKind3, SlipCond::Kind(LK_APIPDT, iMode == IsUR, 3));
}

// Carries the record into the controls. Kinds, order and direction come back into it only in
// btnOKClick.
void TFMQBAPSLIP::DspHead()
{
    ForEachKind([this](TssCheckBox* Check, TssComboBox* Combo, const QList<TKind1_Rec>& List, SlipCond::TKind K) {
        Check->SetChecked(K.On);
        SelectKind(Combo, List, K.TradeSeq);
    });
    // Any order text but "TRD_YMD", an empty one included, shows as input order.
    cmbOrder->SetItemIndex(QBFixedText(LK_APIPDT.Order) == QLatin1String("TRD_YMD") ? 1 : 0);
    (LK_APIPDT.Is_Asc ? rdoAsc : rdoDesc)->SetChecked(true);
    cmbOrder->SetEnabled(LK_APIPDT.Is_Order);
    rdoAsc->SetEnabled(LK_APIPDT.Is_Order);
    rdoDesc->SetEnabled(LK_APIPDT.Is_Order);
    // Names are looked up before the frame is filled, so that it shows them next to their codes.
    RefreshNames();
    if (auto* f = dynamic_cast<TFRMApSlipBase*>(NowFrame))
        f->DspKoumoku(LK_APIPDT);
}

// Looks the names up again from the codes in the record, so that a stored name cannot differ from
// its code. Without DMQB_MASTER the names stay as they came.
void TFMQBAPSLIP::RefreshNames()
{
    if (!DMQB_MASTER)
        return;
    TLK_APIPDT& r = LK_APIPDT;
    QString name, branch;
    // With no partner code the stored partner name is left alone, while the names looked up
    // through look below are emptied for -1.
    if (r.Cstm_CD != -1) {
        const bool ok = iMode == IsSI ? DMQB_MASTER->GetName_SIREMSTR(r.Cstm_CD, name, branch, true)
                                      : DMQB_MASTER->GetName_TOKUMSTR(r.Cstm_CD, name, branch, true);
        StrToFixed(r.Cstm_Nm, 32, ok ? name : QString());
    }
    // Gives an empty name for -1 and for a code that is not found. The clear after a failed lookup
    // drops any text the lookup may have left in n.
    auto look = [](int Code, const std::function<bool(int, QString&)>& F) {
        QString n;
        if (Code != -1 && !F(Code, n))
            n.clear();
        return n;
    };
    StrToFixed(r.MstrNmRec.Bil_Cstm_Nm, 32, look(r.Bil_Cstm_CD, [](int C, QString& N) {
                   QString b;
                   return DMQB_MASTER->GetName_TOKUMSTR(C, N, b, true);
               }));
    StrToFixed(r.MstrNmRec.Cstm_Cat_Nm, 24,
               look(r.Cstm_Cat, [](int C, QString& N) { return DMQB_MASTER->GetName_CATEMSTR(C, N, true); }));
    StrToFixed(r.MstrNmRec.Tanto_Nm, 24,
               look(r.Tanto_CD, [](int C, QString& N) { return DMQB_MASTER->GetName_TANTMSTR(C, N, true); }));
    StrToFixed(r.MstrNmRec.Clss_Nm, 24,
               look(r.Clss_CD, [](int C, QString& N) { return DMQB_MASTER->GetName_CLSSMSTR(C, N, true); }));
    StrToFixed(r.MstrNmRec.Goods_Gr_Nm, 24,
               look(r.Goods_Gr, [](int C, QString& N) { return DMQB_MASTER->GetName_GODSGRUP(C, N, true); }));
    StrToFixed(r.MstrNmRec.Item_Nm, 24, look(r.Real_CD, [this](int C, QString& N) { return ExistRealCd(C, N); }));
    const QString goods = QBFixedText(r.Goods_CD);
    if (!goods.isEmpty()) {
        int seq = 0;
        QString type;
        name.clear();
        if (!DMQB_MASTER->GetName_GODSMSTR(goods, seq, name, type, true))
            name.clear();
        StrToFixed(r.Goods_Nm, 32, name);
    }
}

bool TFMQBAPSLIP::ExistRealCd(int LK_Code, QString& ItemNm)
{
    // Emptied first, so a false result never leaves an older name with the caller. A missing
    // connection also gives false, and OkChecks then refuses a subject code that was entered.
    ItemNm.clear();
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        return false;
    TFDQuery q;
    q.Connection = c;
    q.SQL->Text = QStringLiteral("SELECT ITEM_NM FROM QB_ITEMMSTR WHERE ITEM_CD = :ParamCD");
    q.ParamByName(QStringLiteral("ParamCD"))->SetAsInteger(LK_Code);
    q.Open();
    if (q.Eof())
        return false;
    ItemNm = q.FieldByName(QStringLiteral("ITEM_NM"))->GetAsString();
    return true;
}

// Moves on from AControl to the next control that is enabled, visible and reachable by Tab. The
// walk ends when the chain comes round to AControl again, so it also stops when no other control
// qualifies.
void TFMQBAPSLIP::ChangeFocus(QWidget* AControl)
{
    QWidget* active = QApplication::focusWidget();
    // If the user has already gone to another usable control by mouse or another key, that choice
    // is respected. Only after Enter is the focus moved in any case.
    if (LastKey() != VK_RETURN && active && active != AControl && active->isEnabled() && active->isVisible())
        return;
    if (!AControl)
        return;
    QWidget* next = AControl->nextInFocusChain();
    while (next && next != AControl && !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
    if (next && next != AControl)
        next->setFocus(Qt::TabFocusReason);
}

// ---------------------------------------------------------------- OK, cancel, clear

void TFMQBAPSLIP::CheckError(int ErrorNo, const QString& Msg, TTabSet Tab, QWidget* Focus)
{
    // The message comes first, then the tab with the faulty field is brought up, then the focus is
    // set. A field in a hidden frame could not take the focus, so the tab has to change before it.
    ErrorMessage(Msg, {dbkOk}, dbkOk, ErrorNo);
    for (int i = 0; i < tabMain->TabCount(); ++i)
        if (GetTabKind(i) == Tab && tabMain->TabIndex() != i) {
            tabMain->SetTabIndex(i);
            ShowTab(i);
        }
    // Null, or a widget that is no TWinControl, leaves the focus where it is.
    if (auto* c = dynamic_cast<TWinControl*>(Focus))
        c->SetFocus();
}

bool TFMQBAPSLIP::PartnerCheck()
{
    if (LK_APIPDT.Is_Need_Cstm)
        return true;
    if (LK_APIPDT.Cstm_CD == -1) {
        // Refused without a word: the partner must be given.
        if (ApSlipDenFrame)
            ApSlipDenFrame->edtCstmCd->SetFocus();
        return false;
    }
    QString name, branch;
    const bool si = iMode == IsSI;
    // Without DMQB_MASTER the partner counts as not found.
    const bool ok = DMQB_MASTER && (si ? DMQB_MASTER->GetName_SIREMSTR(LK_APIPDT.Cstm_CD, name, branch, true)
                                       : DMQB_MASTER->GetName_TOKUMSTR(LK_APIPDT.Cstm_CD, name, branch, true));
    if (ok)
        return true;
    // The name is removed from both the record and the field, so no former name stands beside a
    // code that does not exist.
    StrToFixed(LK_APIPDT.Cstm_Nm, 32, QString());
    if (ApSlipDenFrame)
        ApSlipDenFrame->edtCstmNm->SetText(QString());
    CheckError(si ? 54 : 53,
               QStringLiteral("該当する%1がありません。").arg(si ? QStringLiteral("仕入先") : QStringLiteral("得意先")),
               TTabSet::DENINFO, ApSlipDenFrame ? ApSlipDenFrame->edtCstmCd : nullptr);
    return false;
}

// Tests the record and not the fields, stopping at the first fault with its own error number and
// target field. -1 means a value was not given, and kAPIPDT_NoAmount does so for amounts. Both
// transaction dates are required; the other ranges may be open on either side and are compared
// only when both ends are present.
bool TFMQBAPSLIP::OkChecks()
{
    const TLK_APIPDT& r = LK_APIPDT;
    TFRMApSlipDen* den = ApSlipDenFrame;
    // Both limits belong to the permitted period: with 20240401 to 20250331, 20250331 passes and
    // 20250401 does not.
    auto outside = [this](int Ymd) { return Ymd < iMin_Trd_Ymd || Ymd > iMax_Trd_Ymd; };
    if (r.St_Trd_YMD == -1) {
        CheckError(41, kDlgDateMsg, TTabSet::DENINFO, den->ipdStTrd);
        return false;
    }
    if (outside(r.St_Trd_YMD)) {
        CheckError(42, kDlgDateMsg, TTabSet::DENINFO, den->ipdStTrd);
        return false;
    }
    if (r.Ed_Trd_YMD == -1) {
        CheckError(43, kDlgDateMsg, TTabSet::DENINFO, den->ipdStTrd);
        return false;
    }
    // The same day for start and end is accepted.
    if (r.Ed_Trd_YMD < r.St_Trd_YMD) {
        CheckError(44, kDlgRangeMsg, TTabSet::DENINFO, den->ipdStTrd);
        return false;
    }
    // The start is already known to be inside the period and the end not to be before it, so only
    // an end past iMax_Trd_Ymd can fail here.
    if (outside(r.Ed_Trd_YMD)) {
        CheckError(46, kDlgDateMsg, TTabSet::DENINFO, den->ipdEdTrd);
        return false;
    }
    QString item;
    if (r.Real_CD != -1 && !ExistRealCd(r.Real_CD, item)) {
        CheckError(47, QStringLiteral("該当する科目がありません。"), TTabSet::MEIINFO, ApSlipMeiFrame->edtRealCd);
        return false;
    }
    if (r.St_Inp_YMD != -1 && r.Ed_Inp_YMD != -1 && r.Ed_Inp_YMD < r.St_Inp_YMD) {
        CheckError(48, kDlgRangeMsg, TTabSet::INPINFO, ApSlipInpFrame->ipdStInp);
        return false;
    }
    const QString stNo = QBFixedText(r.St_Slip_No), edNo = QBFixedText(r.Ed_Slip_No);
    // Slip numbers are compared as text, character by character: "0009" comes before "0010". Equal
    // numbers pass.
    if (!stNo.isEmpty() && !edNo.isEmpty() && QString::compare(stNo, edNo, Qt::CaseSensitive) > 0) {
        CheckError(49, kDlgRangeMsg, TTabSet::DENINFO, den->edtEdSlipNo);
        return false;
    }
    // Amounts have their own mark for "not given" instead of the -1 used for codes and dates.
    if (r.St_Trd_Gak != kAPIPDT_NoAmount && r.Ed_Trd_Gak != kAPIPDT_NoAmount && r.Ed_Trd_Gak < r.St_Trd_Gak) {
        CheckError(50, kDlgRangeMsg, TTabSet::DENINFO, den->edtStGak);
        return false;
    }
    if (r.St_R_SeqNo != -1 && r.Ed_R_SeqNo != -1 && r.Ed_R_SeqNo < r.St_R_SeqNo) {
        CheckError(51, kDlgRangeMsg, TTabSet::INPINFO, ApSlipInpFrame->edtStRSeq);
        return false;
    }
    if (r.St_Jido_Siwake_No != -1 && r.Ed_Jido_Siwake_No != -1 && r.Ed_Jido_Siwake_No < r.St_Jido_Siwake_No) {
        CheckError(52, kDlgRangeMsg, TTabSet::INPINFO, ApSlipInpFrame->edtStJido);
        return false;
    }
    // The partner is checked last, so its message appears only when all other conditions are in
    // order.
    return PartnerCheck();
}

void TFMQBAPSLIP::btnOKClick()
{
    // A refused check leaves the dialog open and the head's choices unstored.
    if (!OkChecks())
        return;
    TLK_APIPDT& r = LK_APIPDT;
    // K is passed by value, so these assignments reach LK_APIPDT only through members that refer
    // into it. Keep that in mind when changing SlipCond::TKind.
    ForEachKind([this](TssCheckBox* Check, TssComboBox* Combo, const QList<TKind1_Rec>& List, SlipCond::TKind K) {
        K.On = Check->Checked();
        K.TradeSeq = KindNo(Combo, List);
    });
    // Uses the same side flag as ForEachKind and runs after the rows have been stored.
    SlipCond::ClearOtherSide(r, iMode == IsUR);
    StrToFixed(r.Order, 12, cmbOrder->ItemIndex() == 1 ? QStringLiteral("TRD_YMD") : QStringLiteral("INP_YMD"));
    // Ascending is the result whenever descending is not marked, even if neither button is.
    r.Is_Asc = !rdoDesc->Checked();
    wKey = 13;
    Close();
}

void TFMQBAPSLIP::btnCancelClick()
{
    wKey = 3;
    Close();
}

void TFMQBAPSLIP::btnClearClick()
{
    // Returns to the conditions the dialog was opened with, which need not be empty.
    LK_APIPDT = IN_APIPDT;
    // The fields show the initial record before the one holding the focus
    // is left: its exit then keeps the cleared value, not what was typed.
    DspHead();
    pnlSink->SetFocus();
    tabMain->SetTabIndex(0);
    ShowTab(0);
    ShowFirst();
}

void TFMQBAPSLIP::ShowFirst()
{
    DspHead();
    const int i = GetTabIndex(kDlgCapDen);
    if (tabMain->TabIndex() != i) {
        tabMain->SetTabIndex(i);
        ShowTab(i);
    }
    // The focus goes to the first kind row that can be used. With all three disabled it stays
    // where it is.
    for (TssCheckBox* c : {ckbKind1, ckbKind2, ckbKind3})
        if (c->isEnabled()) {
            c->SetFocus();
            break;
        }
}

// ---------------------------------------------------------------- form events

void TFMQBAPSLIP::PlaceFrames()
{
    // The frames cover the tab control's inner area, which depends on the height of the tab row.
    // So this runs after the tabs are made and again in FormShow.
    const TRect area = tabMain->DisplayRect();
    for (QWidget* f : {static_cast<QWidget*>(ApSlipDenFrame), static_cast<QWidget*>(ApSlipMeiFrame),
                       static_cast<QWidget*>(ApSlipInpFrame)})
        if (f)
            f->setGeometry(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
}

void TFMQBAPSLIP::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The tab row has its height once the dialog is laid out.
    PlaceFrames();
}

void TFMQBAPSLIP::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Set before ShowFirst, so that from now on ShowTab may move the focus.
    FActivated = true;
    ShowFirst();
}

void TFMQBAPSLIP::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Remembered before anything else, because ChangeFocus decides by the last key whether it may
    // move the focus.
    SetLastKey(Key);
    // With a modifier held, none of the keys below has its special meaning; the inherited form
    // deals with them.
    if (!Shift.Empty()) {
        TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
        return;
    }
    QWidget* f = QApplication::focusWidget();
    auto* frame = dynamic_cast<TFRMApSlipBase*>(NowFrame);
    const int tab = tabMain->TabIndex();
    const int last = tabMain->TabCount() - 1;
    switch (Key) {
    case VK_RETURN:
        // Enter on the last field of a tab goes on to the next tab, where ShowTab focuses the
        // first field; on the last tab it goes to the OK button. On other fields the inherited
        // handling applies.
        if (frame && frame->IsLastInput(f)) {
            Key = 0;
            if (tab >= last)
                btnOK->SetFocus();
            else
                ChangeTab(tab + 1);
            return;
        }
        break;
    case VK_F1:
        // True when the focus is in the first usable kind row, for example in row 2 when row 1 is
        // disabled. There is nothing to step back to, so the key is swallowed.
        if (DlgInside(ckbKind1, f) || (!ckbKind1->isEnabled() && (DlgInside(ckbKind2, f) || (!ckbKind2->isEnabled() && DlgInside(ckbKind3, f))))) {
            Key = 0;
            return;
        }
        // Steps back from the first field of a tab to the last field of the one before. ShowTab
        // has focused that tab's first field, so the focus is moved again, and only if the change
        // was allowed.
        if (frame && frame->IsFirstInput(f) && tab > 0) {
            Key = 0;
            if (ChangeTab(tab - 1))
                if (auto* fr = dynamic_cast<TFRMApSlipBase*>(NowFrame))
                    if (auto* c = dynamic_cast<TWinControl*>(fr->LastInput()))
                        c->SetFocus();
            return;
        }
        break;
    case VK_F2:
        Key = 0;
        // The input tab has no action for this key, but the key is still used up.
        if (frame && frame != ApSlipInpFrame)
            frame->btnF2Click();
        return;
    case VK_F4:
        Key = 0;
        // The current field must accept its entry first. OkChecks reads the record, not the field
        // being edited.
        if (CanChangeFocus())
            btnOKClick();
        return;
    case VK_F6:
        Key = 0;
        // Goes round the tabs: from index 2 of three tabs it returns to 0.
        ChangeTab(tab >= last ? 0 : tab + 1);
        return;
    case VK_F8:
        // Clearing and closing do not ask CanChangeFocus, so an unaccepted entry cannot hold the
        // user back.
        Key = 0;
        btnClearClick();
        return;
    case VK_F10:
    case VK_ESCAPE:
        Key = 0;
        btnCancelClick();
        return;
    default:
        break;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBAPSLIP::FormKeyPress(TObject* Sender, char16_t& Key)
{
    // FormKeyDown has already acted on Enter; its character is removed before the inherited
    // handler sees it.
    if (Key == u'\r')
        Key = 0;
    TFMWGPR_031::FormKeyPress(Sender, Key);
}
