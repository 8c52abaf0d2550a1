/*
 * Runs a partner master screen: one partner's record is entered or changed on tabbed pages, and
 * the TCstmSide value supplies the tables, columns, captions and error numbers that differ per
 * side. Execute picks the mode and shows the window; Activate_Display then resets the record,
 * loads it through PrepareNew or PrepareEdit and takes a snapshot. Navigation, printing and F10
 * pass through ExecUpdate first, which asks, checks and stores in one transaction. Redisplay
 * repeats the activation for another mode or partner, so Mode, iSyuseiCD and FSaveTabCaption have
 * to be set before it. FInActivate silences the tab handlers while the program itself changes
 * tabs.
 */
#include "masters/QBRCCstmBase.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssTabControl.h"
#include "shell/QBDBErrors.h"
#include "core/QBProgramMutex.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBDMCstm.h"
#include "masters/QBDMTOKU.h"
#include "masters/QBWNZAN.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// String-table ids of the function-key captions.
constexpr int msgZenKoumoku = 512; // 前項目
constexpr int msgIchiran = 538;    // 一覧

TFDConnection* rccstmConnection()
{
    // Looked up by name on each call rather than kept. It throws instead of returning null, so
    // callers use the result without a test.
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

bool rccstmFocusable(QWidget* W)
{
    // A widget that hands its focus on (the text of an editable combo) is
    // no field of its own: the step onto it would land back on its owner.
    return W->isVisible() && W->isEnabled() && (W->focusPolicy() & Qt::TabFocus) != 0 && !W->focusProxy();
}

// Two buttons of one radio group: the group is one field, entered on its
// checked button (the buttons hand the focus on to it).
bool rccstmSameGroup(const QWidget* A, const QWidget* B)
{
    const auto* a = qobject_cast<const QRadioButton*>(A);
    const auto* b = qobject_cast<const QRadioButton*>(B);
    // The same button gives false here; callers that care about identity test it themselves, as
    // rccstmIsIn does. Without autoExclusive, two buttons under one parent count as two separate
    // fields.
    return a && b && a != b && a->autoExclusive() && b->autoExclusive() && a->parentWidget() == b->parentWidget();
}

// A caption that is not in the string table: written straight onto the
// button.
void rccstmButtonText(TssButton* B, const QString& Caption)
{
    if (!B)
        return;
    B->SetCaption(Caption);
    // An empty caption also disables the button, so it cannot be clicked while blank.
    B->SetEnabled(!Caption.isEmpty());
}

} // namespace

TQBRCCstmHooks& QBRCCstmHooks()
{
    // One set of hooks shared by all screens of the program. A hook may be unset: the button
    // captions depend on it, and the click handlers test it again before calling.
    static TQBRCCstmHooks hooks;
    return hooks;
}

// Builds the header, the tab control and the button wiring only. The pages come later, in
// FormCreate.
TFMQBRCCstmBase::TFMQBRCCstmBase(const TCstmSide& ASide, TComponent* AOwner) : TFMWGPR_011(AOwner), Side(ASide)
{
    lblCode = new TLabel(this, this);
    lblCode->SetName(QStringLiteral("lblCode"));
    pnlCode = new TPanel(this, this);
    pnlCode->SetName(QStringLiteral("pnlCode"));
    pnlCode->SetBevelOuter(TPanelBevel::bvLowered);
    edtCode = new TssEdit(this, pnlCode);
    edtCode->SetName(QStringLiteral("edtCode"));
    edtCode->SetInputMode(imNumeric);
    edtCode->SetMaxLenSeisu(6);
    edtCode->SetMaxLenSyosu(0);
    edtCode->SetMaxLenMoji(6);
    // Codes show with leading zeros: 42 appears as 000042.
    edtCode->SetNumFormat(QStringLiteral("000000"));
    edtCode->SetNumSpaceOK(true);
    edtCode->SetNumLimitMin(1);
    // The upper limit leaves out 999999, the sundry partner's code. An emptied field is still
    // possible and is read as 0 by CodeInField.
    edtCode->SetNumLimitMax(999998);
    edtCode->OnEnter = [this](TObject*) { edtCodeEnter(); };
    edtCode->OnExit = [this](TObject*) { edtCodeExitHandler(); };
    pnlName = new TPanel(this, this);
    pnlName->SetName(QStringLiteral("pnlName"));
    pnlName->SetBevelOuter(TPanelBevel::bvLowered);
    pnlName->Alignment = TAlignment::taLeftJustify;
    pnlName->SetColor(clWhite);
    btnList = new TssButton(this, this);
    btnList->SetName(QStringLiteral("btnList"));
    btnList->SetCaption(QStringLiteral("一覧"));
    // Without a focus policy a click leaves the cursor where it is. ExecUpdate relies on this: it
    // looks at the focused widget to tell whether an empty code field is in hand.
    btnList->setFocusPolicy(Qt::NoFocus);
    btnList->OnClick = [this](TObject*) { btnTb2Click(); };

    TabMain = new TssTabControl(this, this);
    TabMain->SetName(QStringLiteral("TabMain"));
    TabMain->setFocusPolicy(Qt::NoFocus);
    // Under FInActivate the handler lets the change through unchecked, so SelectTab has to ask
    // CanChangeFocus itself before it switches.
    TabMain->OnChanging = [this](TObject*, bool& Allow) {
        // A click on a tab: the field in hand must accept its value first;
        // the focus then waits in the sink for the new page's first field.
        if (FInActivate)
            return;
        if (!CanChangeFocus())
            Allow = false;
        else
            DummyPanel()->SetFocus();
    };
    // Code that switches tabs under FInActivate gets no page shown from here and must call
    // ShowCurrentPage afterwards.
    TabMain->OnChange = [this](TObject*) {
        if (!FInActivate)
            ShowCurrentPage();
    };
    pnlTab = new TPanel(this, TabMain);
    pnlTab->SetName(QStringLiteral("pnlTab"));
    pnlTab->SetBevelOuter(TPanelBevel::bvNone);

    // Must exist before the first use of Mode or SetMode, because the mode is kept in this module
    // and not in the screen.
    DMRCCstm = new TDMQBRcCstm(this);

    btnF1->OnClick = [this](TObject* S) { btnF1Click(S); };
    btnF2->OnClick = [this](TObject*) { btnF2Click(); };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    btnF6->OnClick = [this](TObject*) { btnF6Click(); };
    btnF7->OnClick = [this](TObject*) { btnF7Click(); };
    btnF8->OnClick = [this](TObject*) { btnF8Click(); };
    btnF10->OnClick = [this](TObject*) { btnF10Click(); };
    btnTb1->OnClick = [this](TObject*) { btnTb1Click(); };
    btnTb2->OnClick = [this](TObject*) { btnTb2Click(); };
    btnTb3->OnClick = [this](TObject*) { btnTb3Click(); };
    btnTb4->OnClick = [this](TObject*) { btnTb4Click(); };
    btnTb5->OnClick = [this](TObject*) { Navigate(false); };
    btnTb6->OnClick = [this](TObject*) { Navigate(true); };
    btnTb7->OnClick = [this](TObject*) { btnTb7Click(); };
    SetClientSize(1016, 712);
}

TFMQBRCCstmBase::~TFMQBRCCstmBase()
{
    DoDestroy();
}

TMode_RcCstm TFMQBRCCstmBase::Mode() const
{
    return DMRCCstm->iMode;
}

void TFMQBRCCstmBase::SetMode(TMode_RcCstm Value)
{
    DMRCCstm->iMode = Value;
}

bool TFMQBRCCstmBase::IsUpdatable() const
{
    // Both conditions must hold: PC role 1 never updates, whatever the menu right says.
    // FIsCanUpdate is filled by TakeMenuRights, so the answer has a meaning only after that call.
    return TLK_EXEINFO.PcRole != 1 && FIsCanUpdate;
}

void TFMQBRCCstmBase::LayoutHeader()
{
    // Without the head and guide panels fixed values stand in. At a height of 712 the header row
    // then starts at 90, the tabs at 130 and end at 612, which makes them 482 high; the height
    // never drops below 200.
    const int top = pnlHead ? pnlHead->geometry().bottom() + 8 : 90;
    lblCode->SetBounds(12, top, 70, 30);
    pnlCode->SetBounds(86, top, 96, 30);
    edtCode->SetBounds(3, 3, 90, 24);
    pnlName->SetBounds(188, top, 560, 30);
    btnList->SetBounds(754, top, 64, 30);
    const int tabTop = top + 40;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->geometry().top() - 4 : height() - 100;
    TabMain->SetBounds(8, tabTop, width() - 16, qMax(200, bottom - tabTop));
    // Read after SetBounds, since the display area follows from the size just given to the tab
    // control.
    const TRect r = TabMain->DisplayRect();
    pnlTab->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// ---- creation, showing, activation ------------------------------------------

void TFMQBRCCstmBase::FormCreate(TObject* Sender)
{
    TFMWGPR_011::FormCreate(Sender);
    lblCode->SetCaption(Side.Word);
    edtCode->SetHint(Side.Word + QStringLiteral("コード"));
    // With 1, Enter on the last field of the next-to-last page acts as F4 instead of opening the
    // last page. A missing or non-numeric setting reads as 0.
    iEnterF4EndFlg = ReadSystemIni(Side.MasterClass, QStringLiteral("EnterF4End")).toInt();
    // -1 matches no tab, so the next ShowCurrentPage sets the visibility of every page frame.
    OldTabIndex = -1;
    FNotFocusIn = false;
    FSaveTabCaption.clear();
    // The pages must exist before BuildTabs, which takes the number of tabs and their texts from
    // them.
    CreatePages();
    BuildTabs();
    TabMain->SetTabIndex(0);
    bFromItiran = false;
}

void TFMQBRCCstmBase::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    LayoutHeader();
    DummyPanel()->SetFocus();
    ClearGuideMessage();
    BuildTabs();
    if (Mode() == IsDsp)
        btnList->setVisible(false);
}

// LK_Code works both ways: without the update right it names the partner to display, and on return
// it holds the last new code stored, 0 when there was none. With the update right the incoming
// value is ignored and the screen opens for a new entry.
Word TFMQBRCCstmBase::Execute(bool LK_DspF10, int& LK_Code)
{
    RetKey = 0;
    iLastCode = 0;
    bDspF10 = LK_DspF10;
    TakeMenuRights();
    if (IsUpdatable()) {
        SetMode(IsNew);
    } else {
        SetMode(IsDsp);
        iSyuseiCD = LK_Code;
    }
    ShowModal();
    LK_Code = iLastCode;
    return RetKey;
}

void TFMQBRCCstmBase::TakeMenuRights()
{
    // FMenuID decides the rights and follows the program variant. FMenuString, used for logs and
    // locks, keeps the opener's id when there is one.
    FMenuID = GetProgramVariant() != 0 ? Side.VariantMenuId : Side.MasterMenuId;
    // Opened by a screen without a menu id: the logs and locks go under the
    // screen's own.
    if (FMenuString.isEmpty())
        FMenuString = FMenuID;
    FIsCanUpdate = CanUpdateMenu(FMenuID);
}

// Sets up a new entry as Execute does, but without showing the window. Without the update right it
// returns false before the record is touched.
bool TFMQBRCCstmBase::PrepareNewEntry()
{
    RetKey = 0;
    iLastCode = 0;
    TakeMenuRights();
    if (!IsUpdatable())
        return false;
    SetMode(IsNew);
    Activate_Display();
    return true;
}

void TFMQBRCCstmBase::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    Activate_Display();
}

void TFMQBRCCstmBase::Activate_Display()
{
    // Stays on through the whole setup, so that changing tabs neither tests the field in hand nor
    // shows a page halfway through.
    FInActivate = true;
    SetLastKey(0);
    edtCode->SetText(QString());
    pnlName->SetCaption(QString());
    InitRec();
    if (Mode() == IsNew) {
        // A new entry opens on the first page. The other modes keep the caption set before, so
        // moving to another partner stays on the same page.
        FSaveTabCaption = PageCaption(0);
        PrepareNew();
    } else {
        PrepareEdit();
    }
    DM_CTRLINFO->Refresh();
    ApplyControlRow();
    // Taken after the control row has been applied, so values the program filled in are part of
    // the baseline. With an earlier snapshot an untouched entry could count as changed and bring
    // up the store question.
    SnapshotRec();
    AfterSnapshot();
    BuildTabs();
    const int idx = FindTab(FSaveTabCaption);
    TabMain->SetTabIndex(idx);
    // Display mode has gone through PrepareEdit and has the edit buttons by now; what it must not
    // offer is taken back here.
    if (Mode() == IsDsp) {
        btnList->setVisible(false);
        SetFunctionButton(1, 0);
        SetFunctionText(4, QStringLiteral("確認終了"));
        for (int i = 1; i <= 4; ++i)
            SetControlButton(i, 0);
        DspGuideMessage(QStringLiteral("処理を選択してください。"));
    }
    // Has to be cleared before ShowCurrentPage, which puts the cursor in the first field only
    // while the flag is off.
    FInActivate = false;
    // The tab index may be the same as before; -1 makes ShowCurrentPage set the frames' visibility
    // all the same.
    OldTabIndex = -1;
    ShowCurrentPage();
}

void TFMQBRCCstmBase::Redisplay()
{
    // Holds back the focus step in ShowCurrentPage during the reload; the cursor is placed once,
    // at the end.
    FNotFocusIn = true;
    DummyPanel()->SetFocus();
    FInActivate = true;
    TabMain->SetTabIndex(FindTab(FSaveTabCaption));
    FInActivate = false;
    Activate_Display();
    FNotFocusIn = false;
    // With typed codes PrepareNew has left the cursor in the open code field, and it stays there.
    // With an assigned code the panel is disabled and the cursor goes to the first field of the
    // page.
    if (Mode() != IsDsp && !(Mode() == IsNew && pnlCode->isEnabled() && focusWidget() == edtCode))
        FocusFirstField();
}

void TFMQBRCCstmBase::SetNewButtons()
{
    // The captions below are partly conditional, so leftovers have to go first: "削除" on btnTb3
    // would otherwise survive the change from editing to a new entry when no hiding hook is set.
    ClearFunctionButtons();
    ClearControlButtons();
    SetFunctionButton(1, msgZenKoumoku);
    SetFunctionText(4, QStringLiteral("登録終了"));
    SetFunctionText(6, QStringLiteral("タブ切替"));
    // Either F10 or F7 is offered, depending on how the screen was opened.
    if (bDspF10)
        SetFunctionText(10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    else
        SetFunctionText(7, QStringLiteral("登録中止"));
    rccstmButtonText(btnTb2, QStringLiteral("修正"));
    if (QBRCCstmHooks().HidePartners)
        rccstmButtonText(btnTb3, QStringLiteral("非表示設定"));
    // Optional functions need the menu right and an installed hook; with either missing, the
    // button stays blank.
    if (CanUseMenu(Side.BulkDeleteMenuId) && QBRCCstmHooks().BulkDelete)
        rccstmButtonText(btnTb4, QStringLiteral("削除候補"));
    if (CanOutputMenu(FMenuID) && QBRCCstmHooks().ListPrint)
        rccstmButtonText(btnTb7, QStringLiteral("一覧表印刷"));
}

void TFMQBRCCstmBase::SetEditButtons()
{
    // Serves display mode too. Without the update right only the end key, the tab key, the step to
    // the neighbours, the list print and possibly F10 remain.
    ClearFunctionButtons();
    ClearControlButtons();
    SetFunctionText(4, QStringLiteral("修正終了"));
    SetFunctionText(6, QStringLiteral("タブ切替"));
    if (bDspF10)
        SetFunctionText(10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    else if (IsUpdatable())
        SetFunctionText(7, QStringLiteral("修正中止"));
    if (IsUpdatable()) {
        SetFunctionButton(1, msgZenKoumoku);
        rccstmButtonText(btnTb1, QStringLiteral("登録"));
        rccstmButtonText(btnTb3, QStringLiteral("削除"));
    }
    rccstmButtonText(btnTb5, QStringLiteral("前") + Side.Word);
    rccstmButtonText(btnTb6, QStringLiteral("次") + Side.Word);
    if (CanOutputMenu(FMenuID) && QBRCCstmHooks().ListPrint)
        rccstmButtonText(btnTb7, QStringLiteral("一覧表印刷"));
}

// Looks for the first unused code from the number kept in QB_CTRLINFO. With 123 stored and 123 and
// 124 taken, it returns 125. The number of tries limits the search to one round of 1 to 999998.
int TFMQBRCCstmBase::NextFreeCode()
{
    TFDConnection* c = rccstmConnection();
    int candidate = c->ExecSQLScalar(QStringLiteral("SELECT ") + Side.CodeNextColumn + QStringLiteral(" FROM QB_CTRLINFO")).toInt();
    // Kept as read, before 0 is turned into 1, because AdvanceNextCode compares it with the
    // column's stored value.
    FCodeSearchStart = candidate;
    if (candidate <= 0)
        candidate = 1;
    QString n, b;
    // 999999 is the sundry partner's code, which the code field does not
    // take: the search goes on at 1 after 999998.
    for (int tries = 0; tries < 999998 && ExistCode(candidate, false, n, b); ++tries)
        candidate = candidate >= 999998 ? 1 : candidate + 1;
    return candidate;
}

TFDConnection* TFMQBRCCstmBase::CompanyConnection()
{
    return rccstmConnection();
}

void TFMQBRCCstmBase::InsertPartnerRow(TFDConnection* Conn, const QString& Table,
                                       const QList<QPair<QString, QVariant>>& Cols)
{
    Conn->ExecInsert(Table, Cols);
}

// Each column name doubles as its parameter name, so columns A and B give "A = :A, B = :B". The
// values go in the same order, with the code last for the WHERE clause.
void TFMQBRCCstmBase::UpdatePartnerRow(TFDConnection* Conn, const QString& Table,
                                       const QList<QPair<QString, QVariant>>& Cols, int Code)
{
    QStringList sets;
    QVariantList values;
    for (const auto& c : Cols) {
        sets << c.first + QStringLiteral(" = :") + c.first;
        values << c.second;
    }
    values << Code;
    const QString sql = QStringLiteral("UPDATE ") + Table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE CSTM_CD = :PCSTM_CD");
    // Exactly one row must be hit. When the row has gone in the meantime the count is 0, and the
    // error raised here makes the surrounding store roll back.
    if (Conn->ExecSQL(sql, values) != 1)
        RaiseRowChangedError(sql);
}

void TFMQBRCCstmBase::AdvanceNextCode(TFDConnection* Conn, int Code) const
{
    // Column names come from the screen's own fixed names.
    const QString next = Side.CodeNextColumn;
    // Moves the number forward only, except when it still stands where this entry's search began.
    // A search from 999998 that wraps to 1 thus stores 2, though 2 is smaller. If another client
    // has moved the number on to 130, storing 125 leaves it alone, as 130 is neither below 126 nor
    // the start.
    const QVariant stored = Conn->ExecSQLScalar(QStringLiteral("UPDATE QB_CTRLINFO SET ") + next + QStringLiteral(" = :PNEXT WHERE ")
                                                    + Side.CodeKindColumn + QStringLiteral(" = 1 AND (") + next
                                                    + QStringLiteral(" < :PNEXT OR ") + next + QStringLiteral(" = :PSTART) RETURNING ")
                                                    + next,
                                                {Code + 1, FCodeSearchStart});
    // Null means that no row met the condition, so the cached control row keeps its value.
    if (!stored.isNull())
        CtrlInfo_NoteStored(next, stored);
}

void TFMQBRCCstmBase::PrepareNew()
{
    InitRec();
    SetNewButtons();
    TFDConnection* c = rccstmConnection();
    // MAX over an empty table is null, which reads as 0.
    iOrder = c->ExecSQLScalar(QStringLiteral("SELECT MAX(DSP_ORDER) AS MAXORDER FROM ") + Side.MasterTable).toInt();
    pnlCode->setEnabled(true);
    edtCode->SetEnabled(true);
    const int kind = c->ExecSQLScalar(QStringLiteral("SELECT ") + Side.CodeKindColumn + QStringLiteral(" FROM QB_CTRLINFO")).toInt();
    // No search has been made yet. With typed codes -1 stays, and AdvanceNextCode receives it as
    // the start.
    FCodeSearchStart = -1;
    if (kind == 2) {
        // Typed codes.
        edtCode->SetFocus();
        return;
    }
    const int code = NextFreeCode();
    edtCode->SetAsInteger(code);
    // An assigned code never passes through the field's exit, so it is put into the record here.
    SetRecCode(code);
    // Only the panel is disabled, which blocks the field inside it. Code that opens the field
    // again must enable the panel as well.
    pnlCode->setEnabled(false);
}

void TFMQBRCCstmBase::PrepareEdit()
{
    SetEditButtons();
    // The cursor leaves the code field before its panel is disabled. The mode is no longer IsNew,
    // so the field's exit does not test the code.
    DummyPanel()->SetFocus();
    // Comes before RecDisplayName, which takes the name from the record just read.
    ReadRec(iSyuseiCD);
    edtCode->SetAsInteger(iSyuseiCD);
    pnlName->SetCaption(RecDisplayName());
    pnlCode->setEnabled(false);
    if (IsUpdatable() && CanCorrectBalance())
        SetFunctionText(8, Side.BalanceCaption);
    else
        SetFunctionButton(8, 0);
}

// ---- tabs -------------------------------------------------------------------

void TFMQBRCCstmBase::BuildTabs()
{
    // The former value is put back at the end, because Activate_Display calls this with the flag
    // already set and still needs it afterwards.
    const bool guard = FInActivate;
    FInActivate = true;
    const int keep = TabMain->TabIndex();
    // Only the number of pages decides whether the tabs are built again; with an equal count the
    // existing tabs and their texts stay.
    if (TabMain->TabCount() != PageCount()) {
        TabMain->ClearTabs();
        for (int i = 0; i < PageCount(); ++i)
            TabMain->AddTab(PageCaption(i));
    }
    if (keep >= 0 && keep < TabMain->TabCount())
        TabMain->SetTabIndex(keep);
    FInActivate = guard;
}

int TFMQBRCCstmBase::FindTab(const QString& Caption) const
{
    for (int i = 0; i < TabMain->TabCount(); ++i)
        if (TabMain->TabText(i) == Caption)
            return i;
    // An unknown or empty caption leads to the first page, so the result can be used as an index
    // without a test.
    return 0;
}

QString TFMQBRCCstmBase::CurrentTabCaption() const
{
    const int i = TabMain->TabIndex();
    return i >= 0 ? TabMain->TabText(i) : QString();
}

// Returns false with nothing moved when the index is out of range or the field in hand refuses its
// value.
bool TFMQBRCCstmBase::SelectTab(int Index, bool FocusLast)
{
    if (Index < 0 || Index >= TabMain->TabCount())
        return false;
    if (!CanChangeFocus())
        return false;
    // The focus leaves the old page before its frame is hidden; Qt would otherwise pass it on to a
    // widget of its own choice.
    DummyPanel()->SetFocus();
    FInActivate = true;
    TabMain->SetTabIndex(Index);
    FInActivate = false;
    ShowCurrentPage();
    // ShowCurrentPage has already gone to the first field. A step backwards has to end on the last
    // one instead.
    if (FocusLast && Mode() != IsDsp)
        if (QWidget* w = LastField())
            w->setFocus();
    return true;
}

void TFMQBRCCstmBase::ShowCurrentPage()
{
    const int idx = TabMain->TabIndex();
    if (idx != OldTabIndex) {
        for (int i = 0; i < PageCount(); ++i)
            if (QWidget* f = PageFrame(i))
                f->setVisible(i == idx);
        OldTabIndex = idx;
    }
    if (idx >= 0) {
        ShowPage(idx);
        // Remembered by caption, so that the next Activate_Display comes back to this page.
        FSaveTabCaption = PageCaption(idx);
    }
    // The cursor stays put in display mode, during a Redisplay, and while a new entry is waiting
    // for its typed code.
    if (Mode() != IsDsp && !FNotFocusIn && !FInActivate && !(focusWidget() == edtCode && Mode() == IsNew))
        FocusFirstField();
    if (Mode() == IsDsp || !IsUpdatable())
        DspGuideMessage(QStringLiteral("処理を選択してください。"));
}

QList<QWidget*> TFMQBRCCstmBase::PageFields(int Index) const
{
    QList<QWidget*> fields;
    QWidget* frame = PageFrame(Index);
    if (!frame)
        return fields;
    // The focus chain from the frame, as Tab walks it.
    QWidget* w = frame->nextInFocusChain();
    // The chain is a ring through the whole window, so the walk ends on returning to the frame,
    // and widgets outside the frame are passed over. Of three radio buttons in one group, the
    // first in the chain stands for all.
    while (w && w != frame) {
        if (frame->isAncestorOf(w) && rccstmFocusable(w) && !fields.contains(w) &&
            std::none_of(fields.begin(), fields.end(), [w](const QWidget* f) { return rccstmSameGroup(f, w); }))
            fields << w;
        w = w->nextInFocusChain();
        // Bounds the walk if a page has an extreme number of fields.
        if (fields.size() > 500)
            break;
    }
    return fields;
}

QWidget* TFMQBRCCstmBase::FirstField() const
{
    const auto f = PageFields(TabMain->TabIndex());
    return f.isEmpty() ? nullptr : f.first();
}

QWidget* TFMQBRCCstmBase::LastField() const
{
    const auto f = PageFields(TabMain->TabIndex());
    return f.isEmpty() ? nullptr : f.last();
}

void TFMQBRCCstmBase::FocusFirstField()
{
    if (QWidget* w = FirstField())
        w->setFocus();
}

// Goes to a field on any page without asking the field in hand, unlike SelectTab. A field that is
// hidden, disabled or null is replaced by the first field of the page.
void TFMQBRCCstmBase::FocusPageField(const QString& Caption, QWidget* Field)
{
    const int idx = FindTab(Caption);
    FInActivate = true;
    TabMain->SetTabIndex(idx);
    FInActivate = false;
    ShowCurrentPage();
    if (Field && rccstmFocusable(Field))
        Field->setFocus();
    else
        FocusFirstField();
}

// ---- keys -------------------------------------------------------------------

namespace {

// W is the field Parent or inside it (a button of a radio group is in the
// group's field).
bool rccstmIsIn(const QWidget* W, const QWidget* Parent)
{
    // Null on either side gives false, so the result of focusWidget() can be passed in untested.
    return W && Parent && (W == Parent || Parent->isAncestorOf(W) || rccstmSameGroup(W, Parent));
}

} // namespace

// F2 and Enter are dealt with here and skip the TFMWGPR_011 handler, going straight to the one of
// TFMWGPR_001; other keys take the normal way. Setting Key to 0 marks a key as used up.
void TFMQBRCCstmBase::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* focus = QApplication::focusWidget();
    const bool inCode = rccstmIsIn(focus, edtCode);
    if (Key == VK_F2 && Shift.Empty()) {
        // Also while the button is blank.
        TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
        Key = 0;
        btnF2Click();
        return;
    }
    if (Key == VK_RETURN && Shift.Empty()) {
        TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
        // There is no field to step through in display mode, so Enter turns the pages, from the
        // last back to the first.
        if (Mode() == IsDsp) {
            Key = 0;
            btnF6Click();
            return;
        }
        const int idx = TabMain->TabIndex();
        if (inCode) {
            Key = 0;
            // The code's own test runs when it is left.
            FocusFirstField();
            return;
        }
        if (idx == PageCount() - 1) {
            // The notes take Enter themselves.
            return;
        }
        // The field's own Enter handling first (a page may change its
        // order of fields on it).
        if (auto* wc = dynamic_cast<TWinControl*>(focus); wc && wc->OnKeyDown) {
            // Called directly because the step to the next field is made here. When the handler
            // sets Key to 0 it has done the whole job, and no further step follows.
            wc->OnKeyDown(wc, Key, Shift);
            if (Key == 0)
                return;
        }
        const QWidget* last = LastField();
        if (last && rccstmIsIn(focus, const_cast<QWidget*>(last))) {
            Key = 0;
            // With five pages this is index 3, the page before the last. The last page has
            // returned above, so idx + 1 is a valid tab in the other case.
            if (idx == PageCount() - 2 && iEnterF4EndFlg == 1)
                btnF4Click();
            else
                SelectTab(idx + 1);
            return;
        }
        Key = 0;
        const auto fields = PageFields(idx);
        // The fields are collected again for each key, so fields shown or enabled by the last
        // input are included. With the focus in none of them, the step goes to the first field.
        for (int i = 0; i < fields.size(); ++i)
            if (rccstmIsIn(focus, fields.at(i))) {
                if (i + 1 < fields.size())
                    fields.at(i + 1)->setFocus();
                return;
            }
        FocusFirstField();
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCCstmBase::btnF1Click(TObject* Sender)
{
    TFMWGPR_011::btnF1Click(Sender);
    QWidget* focus = QApplication::focusWidget();
    if (rccstmIsIn(focus, edtCode))
        return;
    const int idx = TabMain->TabIndex();
    const auto fields = PageFields(idx);
    // Position of the focused field on the page, or -1 when the cursor is elsewhere, in which case
    // F1 moves nothing. From position 0 the step goes to the last field of the page before; on the
    // first page it stays.
    const int at = [&] {
        for (int i = 0; i < fields.size(); ++i)
            if (rccstmIsIn(focus, fields.at(i)))
                return i;
        return -1;
    }();
    if (at > 0) {
        fields.at(at - 1)->setFocus();
        return;
    }
    if (at == 0 && idx > 0)
        SelectTab(idx - 1, true);
}

void TFMQBRCCstmBase::btnF2Click()
{
    if (QApplication::focusWidget() == edtCode) {
        btnTb2Click();
        return;
    }
    // The pages' own F2 (lists of their codes).
    PageF2();
}

void TFMQBRCCstmBase::btnF4Click()
{
    if (!IsUpdatable()) {
        RetKey = 115;
        Close();
        return;
    }
    // The true argument asks for confirmation and stores even an unchanged record.
    if (!ExecUpdate(true))
        return;
    // A partner picked from the list leads back to the list. It is opened directly, since the
    // record has just been stored and needs no second question.
    if (bFromItiran) {
        ShowList(true);
        return;
    }
    SetMode(IsNew);
    FSaveTabCaption = PageCaption(0);
    Redisplay();
}

void TFMQBRCCstmBase::btnF6Click()
{
    // From the last tab the switch goes on to the first.
    const int next = TabMain->TabIndex() + 1;
    SelectTab(next >= TabMain->TabCount() ? 0 : next);
}

void TFMQBRCCstmBase::btnF7Click()
{
    Close();
}

void TFMQBRCCstmBase::btnF8Click()
{
    CorrectBalance();
}

void TFMQBRCCstmBase::btnF10Click()
{
    // Only a screen that could not store anything asks its opener for the
    // full menu; leaving an updatable one answers as any other close.
    if (!IsUpdatable()) {
        RetKey = 121;
        Close();
        return;
    }
    // True also covers a declined store, so answering no closes the screen without storing.
    if (ExecUpdate(false))
        Close();
}

void TFMQBRCCstmBase::btnTb1Click()
{
    if (!ExecUpdate(false))
        return;
    SetMode(IsNew);
    FSaveTabCaption = PageCaption(0);
    Redisplay();
}

void TFMQBRCCstmBase::btnTb2Click()
{
    ShowList(false);
}

void TFMQBRCCstmBase::btnTb3Click()
{
    // The same button carries "削除" while editing and "非表示設定" in a new entry, so the mode picks the
    // action. In display mode it does nothing.
    if (Mode() == IsEdit) {
        DeletePartner();
        return;
    }
    // The new entry in hand stays as typed: hiding or deleting other
    // partners does not touch it.
    if (Mode() == IsNew && QBRCCstmHooks().HidePartners)
        QBRCCstmHooks().HidePartners(this, Side);
}

void TFMQBRCCstmBase::btnTb4Click()
{
    if (Mode() != IsNew || !QBRCCstmHooks().BulkDelete)
        return;
    QBRCCstmHooks().BulkDelete(this, Side);
}

void TFMQBRCCstmBase::btnTb7Click()
{
    if (!QBRCCstmHooks().ListPrint)
        return;
    // A pending change is offered for storing before the print; a refused store cancels the print.
    if (IsUpdatable() && !ExecUpdate(false))
        return;
    QBRCCstmHooks().ListPrint(this, Side);
    // After a store the mode is still IsNew. Setting the entry up again keeps the partner just
    // stored from being inserted a second time.
    if (Mode() == IsNew)
        Redisplay();
}

void TFMQBRCCstmBase::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // Only a stored partner is read again, and edits not yet stored are dropped with it. A new
    // entry keeps what was typed.
    if (Mode() != IsNew)
        Redisplay();
}

void TFMQBRCCstmBase::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_011::FormClose(Sender, Action);
}

// ---- the code field ---------------------------------------------------------

void TFMQBRCCstmBase::edtCodeEnter()
{
    DspInputGuideMessage(edtCode);
    // The value to which F1 brings the field back on exit.
    oldValue = edtCode->AsInteger();
    // Offered while the cursor is in the code field; CodeExit takes it away once a code is
    // accepted.
    SetFunctionText(2, QStringLiteral("一覧"));
}

void TFMQBRCCstmBase::edtCodeExitHandler()
{
    // F1 in the field abandons what was typed there; the code it was entered
    // with comes back and is tested below like a typed one, as it may have
    // been stored meanwhile and F2 must stop offering the list.
    if (LastKey() == VK_F1 && oldValue.toInt() != 0)
        edtCode->SetAsInteger(oldValue.toInt());
    // Outside a new entry the code is fixed, so there is nothing to test.
    if (Mode() != IsNew)
        return;
    CodeExit();
}

int TFMQBRCCstmBase::CodeInField() const
{
    // 0 lies outside the permitted range and can therefore stand for "no code".
    return edtCode->Text().trimmed().isEmpty() ? 0 : edtCode->AsInteger();
}

void TFMQBRCCstmBase::CodeExit()
{
    const int code = CodeInField();
    if (code == 0) {
        // A new partner needs its code first, however the field is left.
        edtCode->SetFocus();
        return;
    }
    QString n, b;
    // A code already in use is not refused outright: yes opens that partner for editing, while no,
    // the default, empties the field and keeps the cursor there.
    if (ExistCode(code, true, n, b)) {
        const auto answer = ConfirmMessage(QStringLiteral("既に登録されているコードです。\n修正しますか？"), {dbkYes, dbkNo}, dbkNo);
        if (answer == dmrYes) {
            // Opened once the exit has finished.
            QPointer<TFMQBRCCstmBase> self(this);
            // The window may be gone before the timer fires, hence the guarded pointer.
            QTimer::singleShot(0, this, [self, code] {
                if (self)
                    self->OpenExisting(code);
            });
            return;
        }
        edtCode->SetText(QString());
        edtCode->SetFocus();
        return;
    }
    // Only a code that passed the test reaches the record, so a record code of 0 tells ExecUpdate
    // that none has been accepted.
    SetRecCode(code);
    SetFunctionButton(2, 0);
}

void TFMQBRCCstmBase::OpenExisting(int Code)
{
    // Code and mode are set first, because Redisplay chooses PrepareEdit by the mode and reads the
    // partner by iSyuseiCD.
    iSyuseiCD = Code;
    SetMode(IsEdit);
    FSaveTabCaption = CurrentTabCaption();
    Redisplay();
}

// ---- store ------------------------------------------------------------------

void TFMQBRCCstmBase::Refuse(const QString& Text)
{
    InfoMessage(Text, {dbkOk}, dbkOk);
}

// True means that the caller may go on, not that something was stored: display mode, an unchanged
// record and a declined question return true as well. False means that the user has to stay on
// this record.
bool TFMQBRCCstmBase::ExecUpdate(bool WithConfirm)
{
    if (Mode() == IsDsp || !IsUpdatable())
        return true;
    // The field in hand takes its value into the record first. An empty
    // code field of a new entry has nothing to take, and its exit refuses
    // to be left: the list, closing and the list print go on from it, and
    // the store says that the code is missing.
    const bool emptyCodeInHand = Mode() == IsNew && QApplication::focusWidget() == edtCode && CodeInField() == 0;
    if (!emptyCodeInHand && !CanChangeFocus())
        return false;
    // Remembered before the messages below can move the focus, and guarded in case the field is
    // deleted meanwhile. A failed store returns the cursor to it.
    QPointer<QWidget> back(QApplication::focusWidget());
    if (!WithConfirm) {
        // Without confirmation an unchanged record passes silently, so moving through partners
        // raises no question.
        if (!IsRecChanged())
            return true;
        const auto answer = ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes);
        if (answer != dmrYes)
            return true;
    }
    if (RecCode() == 0) {
        Refuse(Side.Word + QStringLiteral("コードを入力してください。"));
        FInActivate = true;
        edtCode->SetEnabled(true);
        // An assigned code leaves this panel disabled; it has to be enabled before the field
        // inside can take the focus.
        pnlCode->setEnabled(true);
        FInActivate = false;
        edtCode->SetFocus();
        return false;
    }
    // Checked before the confirmation is asked, so the user is not asked to confirm a record that
    // is then refused.
    if (!CheckRec())
        return false;
    if (WithConfirm) {
        const auto answer = ConfirmMessage(QStringLiteral("更新します。ＯＫですか？"), {dbkOk, dbkCancel}, dbkOk);
        if (answer != dmrOk) {
            FocusFirstField();
            return false;
        }
    }
    if (!CheckBeforeStore(Mode() == IsNew))
        return false;
    // The customer screen clears the guide line before its store.
    if (Side.IsToku)
        ClearGuideMessage();
    if (!StorePartner()) {
        if (back)
            back->setFocus();
        return false;
    }
    return true;
}

bool TFMQBRCCstmBase::StorePartner()
{
    // Declared outside the try block so that the handler can roll back. It is still null when
    // getting the connection is what failed.
    TFDConnection* conn = nullptr;
    const bool isNew = Mode() == IsNew;
    try {
        conn = rccstmConnection();
        conn->StartTransaction();
        StoreRows(conn, isNew);
        // Written before the commit, so an exception from the log undoes the rows too.
        WritePartnerLogEntry();
        conn->Commit();
    } catch (const std::exception& E) {
        return ReportDbError(conn, E, false);
    }
    // The store's writes to the control row reached its cache when it
    // committed (NoteStored): no second read of the row.
    if (isNew)
        iLastCode = RecCode();
    // The stored values become the new baseline; without this the next command would ask about the
    // same changes again.
    SnapshotRec();
    return true;
}

void TFMQBRCCstmBase::WritePartnerLogEntry()
{
    WritePartnerLog(FMenuString, Side.Word);
}

// May only be called from a catch block, because the bare throw passes on the exception being
// handled. It rolls back first in every case, and otherwise returns false, which StorePartner
// hands on as its own result.
bool TFMQBRCCstmBase::ReportDbError(TFDConnection* Conn, const std::exception& E, bool Deleting)
{
    if (Conn && Conn->InTransaction())
        Conn->Rollback();
    // Anything that is not a database error goes on to the caller after the rollback, without a
    // message from here.
    if (QBDBErrorKind(E) == dbekNone)
        throw;
    WriteErrorLog(this, E);
    const bool registered = IsRegisteredError(E);
    if (registered || IsChangedByOtherError(E)) {
        // Two questions, deleting or storing and duplicate or changed elsewhere, select one of the
        // side's four error numbers.
        const int no = Deleting ? (registered ? Side.DeleteRegisteredNo : Side.DeleteChangedNo)
                                : (registered ? Side.StoreRegisteredNo : Side.StoreChangedNo);
        ErrorMessage(registered ? QStringLiteral("すでに登録されています。") : QStringLiteral("すでに他のクライアントで修正／削除されています。"),
                     {dbkOk}, dbkOk, no);
    } else {
        QBErrorBox(static_cast<const EFDDBEngineException&>(E).Message());
    }
    return false;
}

// ---- navigation and the list ------------------------------------------------------

void TFMQBRCCstmBase::Navigate(bool Next)
{
    if (Mode() == IsNew)
        return;
    if (IsUpdatable() && !ExecUpdate(false))
        return;
    // Finds the nearest neighbour within the user's link group. With codes 10, 20 and 30 and 20 on
    // the screen, next gives 30 and previous 10. From 30, MIN finds no row, its null reads as 0
    // and the partner stays.
    const QString sql = Next ? QStringLiteral("SELECT MIN(M.CSTM_CD) AS NEXTCD FROM ") + Side.MasterTable + QStringLiteral(" M  INNER JOIN ")
                                   + Side.LinkTable
                                   + QStringLiteral(" L ON M.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD WHERE M.CSTM_CD >:PCSTM_CD")
                             : QStringLiteral("SELECT MAX(M.CSTM_CD) AS PRIOCD FROM ") + Side.MasterTable + QStringLiteral(" M  INNER JOIN ")
                                   + Side.LinkTable
                                   + QStringLiteral(" L ON M.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD WHERE M.CSTM_CD <:PCSTM_CD");
    const int code = rccstmConnection()->ExecSQLScalar(sql, {TLK_EXEINFO.LinkCd, iSyuseiCD}).toInt();
    // 0: none before; 999999 (or none): nothing after.
    if (code == 0 || code >= 999999)
        return;
    iSyuseiCD = code;
    FSaveTabCaption = CurrentTabCaption();
    Redisplay();
}

void TFMQBRCCstmBase::ShowList(bool Direct)
{
    // Cleared first and set again only when a partner is picked, so that F4 and deletion return to
    // the list only for a partner that came from it.
    bFromItiran = false;
    if (!Direct && Mode() != IsDsp && !ExecUpdate(false))
        return;
    if (!HasPartnerList()) {
        // Without the list a stored partner is opened by typing its code.
        if (Mode() == IsNew) {
            Redisplay();
            // Redisplay may have assigned a code and locked the field, so it is opened and emptied
            // after that call. Typing a stored code then leads through CodeExit to the question
            // whether to edit it.
            pnlCode->setEnabled(true);
            edtCode->SetEnabled(true);
            edtCode->SetText(QString());
            edtCode->SetFocus();
            DspGuideMessage(QStringLiteral("修正する") + Side.Word + QStringLiteral("のコードを入力してください。"));
        }
        return;
    }
    int code = Mode() == IsNew ? 0 : iSyuseiCD;
    const Word r = OpenPartnerList(code);
    SleepUpTo(GetAddressViolationErrorControl(QStringLiteral("RCTOKU/RCSIRE")).FSleepTime);
    if (r == 13 && code > 0) {
        bFromItiran = true;
        iSyuseiCD = code;
        // Display mode is kept, so without the update right a picked partner is only shown.
        if (Mode() != IsDsp)
            SetMode(IsEdit);
        FSaveTabCaption = CurrentTabCaption();
        Redisplay();
        return;
    }
    if (r == 121) {
        // The list's full menu closes this screen; its answer stays as it is.
        QCoreApplication::processEvents();
        QPointer<TFMQBRCCstmBase> self(this);
        // Closing waits until the current handler has returned, and the guard covers a window that
        // has gone by then.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->Close();
        });
        return;
    }
    // Left without a choice. The new entry may have been stored before the list opened, so it is
    // set up again; a stored partner simply stays on the screen.
    if (Mode() == IsNew)
        Redisplay();
}

// ---- deletion --------------------------------------------------------------------

void TFMQBRCCstmBase::DeletePartner()
{
    if (!CanChangeFocus())
        return;
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho))
        return;
    const int code = iSyuseiCD;
    // The code is padded to six digits, so 42 appears as 000042 in the question.
    const QString text = QStringLiteral("%1：%2を削除しますか？").arg(code, 6, 10, QLatin1Char('0')).arg(RecName());
    if (ConfirmMessage(text, {dbkYes, dbkNo}, dbkNo) != dmrYes)
        return;

    TLOCK_CSTM lock;
    lock.IS_TOKUISAKI = Side.IsToku ? 1 : 0;
    lock.CSTM_CD = code;
    SetLockText(lock.COMPUTER_NM, TLK_EXEINFO.ComputerName());
    SetLockText(lock.USER_ID, TLK_EXEINFO.UserID);
    SetLockText(lock.LOCK_MENU, FMenuString);

    TFDConnection* conn = nullptr;
    // A refusal (the partner is in use or may not go) leaves the partner
    // on the screen; a deletion or a reported database error returns to
    // new entry.
    bool done = false;
    try {
        conn = rccstmConnection();
        for (;;) {
            // Inside the loop because a refused partner lock rolls the transaction back; each
            // retry therefore needs a new one.
            conn->StartTransaction();
            if (DMQB_LOCK
                && !DMQB_LOCK->TakeDummyOrAsk(conn, 6, FMenuString, TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID,
                                              QStringLiteral("他のクライアントで処理中です。再試行しますか？")))
                break;
            TLOCK_CSTM holder;
            if (DMQB_LOCK && !DMQB_LOCK->LockCstm(lock, holder)) {
                // Rolled back before the message, so that no transaction stays open while the user
                // decides.
                conn->Rollback();
                if (DMQB_LOCK->LockRetryMessage(holder))
                    continue;
                break;
            }
            int checkYmd = DM_MOSINFO->AsInteger(48, QStringLiteral("ST_YMD"));
            // The silent test runs under the lock, so its answer holds for the deletion that
            // follows in the same transaction.
            if (!CanDeletePartner(code, checkYmd, false)) {
                conn->Rollback();
                // The reason is told once the locks are given back.
                CanDeletePartner(code, checkYmd, true);
                break;
            }
            DeleteRows(conn, code);
            if (DMQB_LOCK)
                DMQB_LOCK->UnLockCstm(lock);
            WritePartnerLogEntry();
            conn->Commit();
            done = true;
            break;
        }
    } catch (const std::exception& E) {
        ReportDbError(conn, E, true);
        done = true;
    }
    // A refusal ends here with the screen unchanged.
    if (!done)
        return;
    SetMode(IsNew);
    FSaveTabCaption = PageCaption(0);
    const bool again = bFromItiran;
    Redisplay();
    // A partner opened from the list leads back to it. The list opens directly, as the deleted
    // record has nothing left to store.
    if (again)
        ShowList(true);
}

// ---- opening balance ------------------------------------------------------------

void TFMQBRCCstmBase::CorrectBalance()
{
    // A new entry has no stored partner whose balance could be corrected.
    if (Mode() == IsNew || !IsUpdatable())
        return;
    if (!CanChangeFocus())
        return;
    TLOCK_CSTM lock;
    lock.IS_TOKUISAKI = Side.IsToku ? 1 : 0;
    lock.CSTM_CD = iSyuseiCD;
    SetLockText(lock.COMPUTER_NM, TLK_EXEINFO.ComputerName());
    SetLockText(lock.USER_ID, TLK_EXEINFO.UserID);
    // The same text is given to UnLockCstm_MENU below, which releases by menu, computer and user
    // instead of by partner.
    SetLockText(lock.LOCK_MENU, QStringLiteral("ZANMN"));
    TLOCK_CSTM holder;
    // Starts as true so that the correction also runs without a lock module. It can turn false
    // only when DMQB_LOCK exists, so the error message needs no null test.
    bool locked = true;
    if (DMQB_LOCK)
        locked = DMQB_LOCK->LockCstm(lock, holder);
    if (!locked) {
        DMQB_LOCK->LockErrorMessage(holder);
    } else {
        std::unique_ptr<TFMQBWNZAN> w(TFMWGPR_001::Create<TFMQBWNZAN>(this));
        Currency gap;
        if (w->ExeCute(Side.Mode, iSyuseiCD, gap))
            AddBalance(gap);
        // The balance window is destroyed before the page is shown again and takes the focus.
        w.reset();
        ShowCurrentPage();
    }
    if (DMQB_LOCK)
        DMQB_LOCK->UnLockCstm_MENU(QStringLiteral("ZANMN"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
}
