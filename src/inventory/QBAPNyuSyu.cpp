/*
 * Runs a modal dialog that edits a private copy of slip search conditions and hands it back when
 * the input passes its checks. Execute copies the caller's record into LK_APNSIPDT, and activation
 * fills the check boxes, the names and the first page from it. The three page frames share that
 * record: ShowCurrentFrame makes one of them visible, points NowFrame at it and refills it. Page
 * changes come from the tab strip's events or from ShowPage, which bypasses those events. The
 * check boxes and order buttons reach the record in btnOKClick, and wKey carries the answer back
 * to Execute.
 */
#include "inventory/QBAPNyuSyu.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"

#include <QGroupBox>
#include <QTabBar>

namespace {

// These captions also identify the pages: GetTabKind and GetTabIndex compare tab text with them
// exactly, full-width spaces included, so a caption must be changed here and not at the place
// where the tab is added.
const QString kApNsTabDen = QStringLiteral("伝票情報");
const QString kApNsTabMei = QStringLiteral("明細情報");
const QString kApNsTabSoko = QStringLiteral("　倉庫　");

// Zero and negative dates, such as the -1 of an unset date, give empty text, and so does a date
// whose conversion throws. The caller needs no check of its own.
QString ApNsEraDate(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    try {
        return FormatEraDate(YmdToDate(Ymd));
    } catch (...) {
        return QString();
    }
}

} // namespace

TFMQBAPNYUSYU::TFMQBAPNYUSYU(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPNYUSYU"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPNYUSYU"));
    SetCaption(QStringLiteral("検索条件指定"));
    SetClientSize(640, 560);
    KeyPreview = true;

    grpKind = new QGroupBox(QStringLiteral("取引の内容"), this);
    grpKind->setGeometry(8, 6, 400, 100);
    auto check = [this](const char* Name, const QString& Cap, int X, int Y) {
        auto* c = new TssCheckBox(this, grpKind);
        c->SetName(QString::fromLatin1(Name));
        c->SetCaption(Cap);
        c->SetBounds(X, Y, 190, 22);
        return c;
    };
    chkSyuko = check("chkSyuko", QStringLiteral("得意先への出庫"), 12, 20);
    chkMoSyu = check("chkMoSyu", QStringLiteral("得意先からの出庫返品"), 200, 20);
    chkNyuko = check("chkNyuko", QStringLiteral("仕入先からの入庫"), 12, 46);
    chkMoNyu = check("chkMoNyu", QStringLiteral("仕入先への入庫返品"), 200, 46);
    chkSoko = check("chkSoko", QStringLiteral("倉庫間振替"), 12, 72);
    grpOrder = new QGroupBox(QStringLiteral("表示順番"), this);
    grpOrder->setGeometry(416, 6, 216, 100);
    auto* lbl = new TPanel(this, grpOrder);
    lbl->SetCaption(QStringLiteral("日付順"));
    lbl->SetBevelOuter(TPanelBevel::bvNone);
    lbl->SetBounds(12, 20, 60, 22);
    rbtnZyun1 = new TRadioButton(this, grpOrder);
    rbtnZyun1->SetName(QStringLiteral("rbtnZyun1"));
    rbtnZyun1->SetCaption(QStringLiteral("昇順"));
    rbtnZyun1->SetBounds(80, 20, 80, 22);
    rbtnZyun2 = new TRadioButton(this, grpOrder);
    rbtnZyun2->SetName(QStringLiteral("rbtnZyun2"));
    rbtnZyun2->SetCaption(QStringLiteral("降順"));
    rbtnZyun2->SetBounds(80, 46, 80, 22);

    TabMain = new TssTabControl(this, this);
    TabMain->SetName(QStringLiteral("TabMain"));
    TabMain->SetBounds(8, 114, 624, 390);
    TabMain->setFocusPolicy(Qt::NoFocus);
    // Pages change by keys and clicks only: the strip never holds the focus,
    // which would take the dialog's keys away from it.
    for (QTabBar* bar : TabMain->findChildren<QTabBar*>())
        bar->setFocusPolicy(Qt::NoFocus);

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetBounds(300, 514, 106, 34);
    btnClear = new TssButton(this, this);
    btnClear->SetName(QStringLiteral("btnClear"));
    btnClear->SetBounds(412, 514, 106, 34);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetBounds(524, 514, 106, 34);
    btnOK->OnClick = [this](TObject* S) { btnOKClick(S); };
    btnClear->OnClick = [this](TObject* S) { btnClearClick(S); };
    btnF10->OnClick = [this](TObject* S) { btnF10Click(S); };
    TabMain->OnChanging = [this](TObject* S, bool& Allow) { TabMainChanging(S, Allow); };
    TabMain->OnChange = [this](TObject* S) { TabMainChange(S); };
    // Comes last because FormCreate parents the pages to TabMain and chains their fields between
    // rbtnZyun2 and the three buttons, so all of these must exist by then.
    DoCreate();
}

TFMQBAPNYUSYU::~TFMQBAPNYUSYU()
{
    // Called here and not left to a base destructor: once this destructor has finished, a virtual
    // call would no longer reach this class's FormDestroy.
    DoDestroy();
}

void TFMQBAPNYUSYU::FormCreate(TObject* Sender)
{
    TFMWGPR_031::FormCreate(Sender);
    OldTabIndex = -1;
    // The pages stand between the order box and the buttons in tab order:
    // they are made before the buttons take their place in the chain.
    ApSlipNSDenFrame = TFRM_001::Create<TFRMApSlipNSDen>(this, TabMain);
    ApSlipNSMeiFrame = TFRM_001::Create<TFRMAPSlipNSMei>(this, TabMain);
    ApSlipNSSokoFrame = TFRM_001::Create<TFRMAPSlipNSSoko>(this, TabMain);
    for (TFRMApSlipNSBase* f : {static_cast<TFRMApSlipNSBase*>(ApSlipNSDenFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSMeiFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSSokoFrame)}) {
        f->Initialize(this);
        f->hide();
    }
    QWidget::setTabOrder(rbtnZyun2, ApSlipNSDenFrame->FirstField()->Widget());
    // prev holds the tail of the chain across all three pages, so a page without fields adds
    // nothing and the next one joins directly to the field before it.
    QWidget* prev = rbtnZyun2;
    for (TFRMApSlipNSBase* f : {static_cast<TFRMApSlipNSBase*>(ApSlipNSDenFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSMeiFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSSokoFrame)})
        for (TWinControl* w : f->Fields()) {
            QWidget::setTabOrder(prev, w->Widget());
            prev = w->Widget();
        }
    QWidget::setTabOrder(prev, btnOK);
    QWidget::setTabOrder(btnOK, btnClear);
    QWidget::setTabOrder(btnClear, btnF10);
    ApSlipNSDenFrame->FillInpTanto();
    // The tabs have to be on the strip before index 0 can be selected.
    Display_DispTab();
    TabMain->SetTabIndex(0);
}

void TFMQBAPNYUSYU::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    for (TFRMApSlipNSBase* f : {static_cast<TFRMApSlipNSBase*>(ApSlipNSDenFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSMeiFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSSokoFrame)}) {
        f->SetFontProperty();
        // setGeometry takes a width and a height while the rectangle gives edges, hence the
        // subtractions. All three frames get the same area, as they lie on top of each other.
        const TRect r = TabMain->DisplayRect();
        f->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    }
    btnOK->SetCaption(LoadStr(5302));
    btnClear->SetCaption(LoadStr(5715));
    btnF10->SetCaption(LoadStr(733));
}

void TFMQBAPNYUSYU::FormDestroy(TObject* Sender)
{
    delete ApSlipNSDenFrame;
    delete ApSlipNSMeiFrame;
    delete ApSlipNSSokoFrame;
    ApSlipNSDenFrame = nullptr;
    ApSlipNSMeiFrame = nullptr;
    ApSlipNSSokoFrame = nullptr;
    // NowFrame is a plain alias of one of the three frames just deleted, so it is cleared with
    // them and is not deleted itself.
    NowFrame = nullptr;
    TFMWGPR_031::FormDestroy(Sender);
}

// The caller's record is written at one point only, after the dialog has closed with 115. Edits
// made before a cancel stay in LK_APNSIPDT and are replaced by the next call.
Word TFMQBAPNYUSYU::Execute(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, TLK_APNSIPDT& pLK_APNSIPDT)
{
    LK_APNSIPDT = pLK_APNSIPDT;
    TabDspRec = TTabDsp_Rec();
    TabDspRec.iMin_Ymd = Lk_Min_Trd_Ymd;
    TabDspRec.iMax_Ymd = Lk_Max_Trd_Ymd;
    QBSetFixed(TabDspRec.sMin_Trd_Ymd, ApNsEraDate(Lk_Min_Trd_Ymd));
    QBSetFixed(TabDspRec.sMax_Trd_Ymd, ApNsEraDate(Lk_Max_Trd_Ymd));
    // Preset to the cancel answer, so a window closed without any of the buttons also returns 3.
    wKey = 3;
    ShowModal();
    if (wKey == 115)
        pLK_APNSIPDT = LK_APNSIPDT;
    return wKey;
}

// An index outside the strip, such as -1 when no tab is selected, gives NONE, for which FrameOf
// returns null.
TTabSet TFMQBAPNYUSYU::GetTabKind(int AIndex) const
{
    if (AIndex < 0 || AIndex >= TabMain->TabCount())
        return TTabSet::NONE;
    const QString t = TabMain->TabText(AIndex);
    if (t == kApNsTabDen)
        return TTabSet::DENINFO;
    if (t == kApNsTabMei)
        return TTabSet::MEIINFO;
    if (t == kApNsTabSoko)
        return TTabSet::SOKOINFO;
    return TTabSet::NONE;
}

// Returns 0 both for the first tab and for a caption that is not on the strip, so the result does
// not tell whether the tab exists.
int TFMQBAPNYUSYU::GetTabIndex(const QString& ACaption) const
{
    for (int i = 0; i < TabMain->TabCount(); ++i)
        if (TabMain->TabText(i) == ACaption)
            return i;
    return 0;
}

// The order of the tabs comes from the order of these tests, since a QSet has no order of its own.
// The strip is emptied first, so repeated calls do not pile up tabs.
void TFMQBAPNYUSYU::SetTab(const TTabSets& ATabSets)
{
    TabMain->ClearTabs();
    if (ATabSets.contains(TTabSet::DENINFO))
        TabMain->AddTab(kApNsTabDen);
    if (ATabSets.contains(TTabSet::MEIINFO))
        TabMain->AddTab(kApNsTabMei);
    if (ATabSets.contains(TTabSet::SOKOINFO))
        TabMain->AddTab(kApNsTabSoko);
}

void TFMQBAPNYUSYU::Display_DispTab()
{
    SetTab({TTabSet::DENINFO, TTabSet::MEIINFO, TTabSet::SOKOINFO});
}

TFRMApSlipNSBase* TFMQBAPNYUSYU::FrameOf(TTabSet Kind) const
{
    switch (Kind) {
    case TTabSet::DENINFO:
        return ApSlipNSDenFrame;
    case TTabSet::MEIINFO:
        return ApSlipNSMeiFrame;
    case TTabSet::SOKOINFO:
        return ApSlipNSSokoFrame;
    default:
        return nullptr;
    }
}

void TFMQBAPNYUSYU::ShowCurrentFrame()
{
    // f is null when the selected tab has no known kind; then all three frames are hidden and
    // NowFrame becomes null, which the key handling tests for.
    TFRMApSlipNSBase* f = FrameOf(GetTabKind(TabMain->TabIndex()));
    for (TFRMApSlipNSBase* g : {static_cast<TFRMApSlipNSBase*>(ApSlipNSDenFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSMeiFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSSokoFrame)})
        g->setVisible(g == f);
    NowFrame = f;
    OldTabIndex = TabMain->TabIndex();
    // Filled after the switch: hiding the page with the cursor can run that field's exit rule,
    // which writes to LK_APNSIPDT, and the new page has to show the result.
    if (f)
        f->DspKoumoku(LK_APNSIPDT);
}

void TFMQBAPNYUSYU::ShowPage(TTabSet Kind, TWinControl* Focus)
{
    const int idx = GetTabIndex(Kind == TTabSet::DENINFO ? kApNsTabDen : Kind == TTabSet::MEIINFO ? kApNsTabMei : kApNsTabSoko);
    if (TabMain->TabIndex() != idx) {
        // Set without the change events: the caller already decided.
        auto changing = std::move(TabMain->OnChanging);
        auto change = std::move(TabMain->OnChange);
        TabMain->SetTabIndex(idx);
        // The handlers must go back on the strip, or later clicks on a tab would change the index
        // without the exit check and without changing the frame.
        TabMain->OnChanging = std::move(changing);
        TabMain->OnChange = std::move(change);
    }
    // Needed even when the index did not change, because it also refills the page from the record;
    // and when it did change, the detached events have not done it.
    ShowCurrentFrame();
    TWinControl* to = Focus ? Focus : (NowFrame ? NowFrame->FirstField() : nullptr);
    // A page whose fields are all disabled hands the focus to OK.
    if (to && !to->Enabled())
        to = btnOK;
    if (to)
        to->SetFocus();
}

void TFMQBAPNYUSYU::TabMainChanging(TObject*, bool& AllowChange)
{
    // The field being left runs its exit rule; a refused value keeps the
    // page.
    AllowChange = CanChangeFocus();
}

void TFMQBAPNYUSYU::TabMainChange(TObject*)
{
    ShowCurrentFrame();
    // Same rule as in ShowPage: if the first field is disabled, OK takes the focus.
    if (NowFrame && NowFrame->FirstField())
        (NowFrame->FirstField()->Enabled() ? NowFrame->FirstField() : static_cast<TWinControl*>(btnOK))->SetFocus();
}

void TFMQBAPNYUSYU::NextPage()
{
    if (!CanChangeFocus())
        return;
    const int n = TabMain->TabCount();
    if (n == 0)
        return;
    // Wraps round at the end: with three tabs, index 2 gives (2 + 1) % 3 = 0. The test for n == 0
    // above also keeps the modulo from dividing by zero.
    ShowPage(GetTabKind((TabMain->TabIndex() + 1) % n));
}

// The counterpart of the assignments at the end of btnOKClick; a condition added to one has to be
// added to the other. Order true means ascending.
void TFMQBAPNYUSYU::LoadChecks()
{
    chkSyuko->SetChecked(LK_APNSIPDT.Is_Syuko);
    chkMoSyu->SetChecked(LK_APNSIPDT.Is_Syuko_Mo);
    chkNyuko->SetChecked(LK_APNSIPDT.Is_Nyuko);
    chkMoNyu->SetChecked(LK_APNSIPDT.Is_Nyuko_Mo);
    chkSoko->SetChecked(LK_APNSIPDT.Is_Frikae);
    rbtnZyun1->SetChecked(LK_APNSIPDT.Order);
    rbtnZyun2->SetChecked(!LK_APNSIPDT.Order);
}

// Looks up the names again from the codes, where -1 stands for no code. A code that is not found
// gives an empty name. Without DMQB_MASTER the names stay as the caller passed them.
void TFMQBAPNYUSYU::RefreshNames()
{
    TLK_APNSIPDT& r = LK_APNSIPDT;
    if (!DMQB_MASTER)
        return;
    QString nm, branch;
    // Without a code the customer name is left as it is, and the supplier and goods names below
    // follow the same rule. The person, class and warehouse names are emptied instead.
    if (r.Toku_CD != -1)
        QBSetFixed(r.Toku_Nm, DMQB_MASTER->GetName_TOKUMSTR(r.Toku_CD, nm, branch, true) ? nm : QString());
    nm.clear();
    if (r.Sire_CD != -1)
        QBSetFixed(r.Sire_Nm, DMQB_MASTER->GetName_SIREMSTR(r.Sire_CD, nm, branch, true) ? nm : QString());
    nm.clear();
    QBSetFixed(r.MstrTanto_Nm, r.Tanto_CD != -1 && DMQB_MASTER->GetName_TANTMSTR(r.Tanto_CD, nm, true) ? nm : QString());
    nm.clear();
    QBSetFixed(r.MstrClss_Nm, r.Clss_CD != -1 && DMQB_MASTER->GetName_CLSSMSTR(r.Clss_CD, nm, true) ? nm : QString());
    const QString goods = QBFixedText(r.Goods_CD);
    if (!goods.isEmpty()) {
        int seq = 0;
        QString gnm, type;
        QBSetFixed(r.Goods_Nm, DMQB_MASTER->GetName_GODSMSTR(goods, seq, gnm, type, true) ? gnm : QString());
    }
    int kind = 0;
    nm.clear();
    QBSetFixed(r.MstrFSoko_NM, r.FSoko_CD != -1 && DMQB_MASTER->GetName_SOKOMSTR(r.FSoko_CD, nm, kind) ? nm : QString());
    nm.clear();
    QBSetFixed(r.MstrUSoko_NM, r.USoko_CD != -1 && DMQB_MASTER->GetName_SOKOMSTR(r.USoko_CD, nm, kind) ? nm : QString());
}

void TFMQBAPNYUSYU::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    LoadChecks();
    // Must precede the page display, since the pages are filled from the record and would
    // otherwise show the old names.
    RefreshNames();
    ShowCurrentFrame();
    ShowPage(TTabSet::DENINFO, chkSyuko);
}

// Checks run in a fixed order and the first failure ends the method, after showing its message and
// bringing the offending page and field forward. wKey is then still 3 and the dialog stays open.
void TFMQBAPNYUSYU::btnOKClick(TObject*)
{
    const TLK_APNSIPDT& r = LK_APNSIPDT;
    const TTabDsp_Rec& p = TabDspRec;
    auto fail = [this](int Msg, int ErrNo, TTabSet Page, TWinControl* Focus) {
        ErrorMessage(LoadStr(Msg), {dbkOk}, dbkOk, ErrNo);
        ShowPage(Page, Focus);
    };
    TFRMApSlipNSDen* den = ApSlipNSDenFrame;
    const bool out = [&](int d) { return d < p.iMin_Ymd || d > p.iMax_Ymd; }(r.St_Trd_YMD);
    // Tested ahead of the range: -1 also lies below a positive iMin_Ymd and would otherwise be
    // reported as 28 and not 27.
    if (r.St_Trd_YMD == -1)
        return fail(1306, 27, TTabSet::DENINFO, den->ipdStDen);
    if (out)
        return fail(1306, 28, TTabSet::DENINFO, den->ipdStDen);
    if (r.Ed_Trd_YMD == -1)
        return fail(1306, 29, TTabSet::DENINFO, den->ipdEdDen);
    if (r.Ed_Trd_YMD < r.St_Trd_YMD)
        return fail(4716, 30, TTabSet::DENINFO, den->ipdStDen);
    // The start is already known to be within the period and the end not before it, so what this
    // still catches is an end beyond iMax_Ymd.
    if (r.Ed_Trd_YMD < p.iMin_Ymd || r.Ed_Trd_YMD > p.iMax_Ymd)
        return fail(1306, 31, TTabSet::DENINFO, den->ipdEdDen);
    const QString st = QBFixedText(r.St_Slip_No);
    const QString ed = QBFixedText(r.Ed_Slip_No);
    // Text comparison, which matches number order when both have the same length: "000009" sorts
    // before "000010", but "9" would sort after "10". An empty bound leaves that side open.
    if (!st.isEmpty() && !ed.isEmpty() && st > ed)
        return fail(4716, 32, TTabSet::DENINFO, den->edtStSlipNo);
    // kAPIPDT_NoAmount marks an open bound, so the order is tested only when both amounts are
    // given. Equal amounts pass.
    if (r.St_Trd_Su != kAPIPDT_NoAmount && r.Ed_Trd_Su != kAPIPDT_NoAmount && r.Ed_Trd_Su < r.St_Trd_Su)
        return fail(4716, 33, TTabSet::MEIINFO, ApSlipNSMeiFrame->edtStSu);
    LK_APNSIPDT.Order = rbtnZyun1->Checked();
    LK_APNSIPDT.Is_Syuko = chkSyuko->Checked();
    LK_APNSIPDT.Is_Syuko_Mo = chkMoSyu->Checked();
    LK_APNSIPDT.Is_Nyuko = chkNyuko->Checked();
    LK_APNSIPDT.Is_Nyuko_Mo = chkMoNyu->Checked();
    LK_APNSIPDT.Is_Frikae = chkSoko->Checked();
    wKey = 115;
    Close();
}

void TFMQBAPNYUSYU::btnF10Click(TObject*)
{
    wKey = 3;
    Close();
}

void TFMQBAPNYUSYU::btnClearClick(TObject*)
{
    TLK_APNSIPDT c;
    c.Is_Syuko = c.Is_Syuko_Mo = c.Is_Nyuko = c.Is_Nyuko_Mo = c.Is_Frikae = true;
    c.Ed_Trd_YMD = TabDspRec.iMax_Ymd;
    // The start comes from the ST_YMD setting when DM_MOSINFO exists, and from the lower limit of
    // the period otherwise.
    c.St_Trd_YMD = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : TabDspRec.iMin_Ymd;
    c.Order = true;
    LK_APNSIPDT = c;
    LoadChecks();
    // Every page shows the cleared conditions before the head page comes
    // forward: hiding a lines or warehouse page runs the exit rule of the
    // field holding the cursor, which would otherwise write that field's
    // old value back into the cleared conditions.
    for (TFRMApSlipNSBase* f : {static_cast<TFRMApSlipNSBase*>(ApSlipNSDenFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSMeiFrame),
                                static_cast<TFRMApSlipNSBase*>(ApSlipNSSokoFrame)})
        f->DspKoumoku(LK_APNSIPDT);
    ShowPage(TTabSet::DENINFO, chkSyuko);
}

void TFMQBAPNYUSYU::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Names TFMWGPR_001 directly, so TFMWGPR_031 gets no say in the key. Key is 0 afterwards if it
    // has been used up, and combinations with a modifier are left alone.
    TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
    if (!Shift.Empty() || Key == 0)
        return;
    QWidget* focus = focusWidget();
    // The focus may sit on a child widget inside a composite control, so ancestors count as well
    // as the control itself.
    auto isIn = [focus](TWinControl* C) {
        return C && focus && (focus == C->Widget() || C->Widget()->isAncestorOf(focus));
    };
    switch (Key) {
    case VK_RETURN: {
        if (EnterPressesButton && dynamic_cast<TButton*>(focus))
            return; // a button takes Enter as its press
        Key = 0;
        // Clearing Key here does not cover the character that follows the key press; FormKeyPress
        // sees this flag and drops that carriage return.
        FSwallowEnter = true;
        if (NowFrame && isIn(NowFrame->LastField())) {
            const int n = TabMain->TabCount();
            if (TabMain->TabIndex() + 1 < n) {
                // ShowPage detaches OnChanging, so the exit check has to be made here. From the
                // last tab, index 2 of three, Enter goes to OK instead.
                if (CanChangeFocus())
                    ShowPage(GetTabKind(TabMain->TabIndex() + 1));
            } else
                btnOK->SetFocus();
        } else
            MoveField(true);
        break;
    }
    case VK_F1: {
        Key = 0;
        if (focus == chkSyuko)
            break;
        if (NowFrame && TabMain->TabIndex() > 0 && isIn(NowFrame->FirstField())) {
            const TTabSet prev = GetTabKind(TabMain->TabIndex() - 1);
            TFRMApSlipNSBase* f = FrameOf(prev);
            // Takes the cursor out of the field before its page is hidden; ShowPage then puts it
            // on the last field of the previous page.
            DummyPanel()->SetFocus();
            ShowPage(prev, f ? f->LastField() : nullptr);
        } else
            MoveField(false);
        break;
    }
    case VK_F2:
        Key = 0;
        if (NowFrame)
            NowFrame->btnF2Click(this);
        break;
    case VK_F4:
        Key = 0;
        // A key press does not move the focus, so the field with the cursor may hold a value not
        // yet written to the record. This settles it before btnOKClick reads the record.
        if (CanChangeFocus())
            btnOKClick(this);
        break;
    case VK_F6:
        Key = 0;
        NextPage();
        break;
    case VK_F8:
        Key = 0;
        btnClearClick(this);
        break;
    case VK_ESCAPE:
    case VK_F10:
        Key = 0;
        btnF10Click(this);
        break;
    default:
        break;
    }
}

void TFMQBAPNYUSYU::FormKeyPress(TObject* Sender, char16_t& Key)
{
    if (Key == u'\r' && FSwallowEnter) {
        FSwallowEnter = false;
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyPress(Sender, Key);
}
