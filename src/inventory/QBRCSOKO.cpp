/*
 * Keeps the warehouse rows of QB_SOKOMSTR: a list for one kind of stock at a time, an entry panel
 * to add or change a row, and deletion, export and printing. The tab decides the kind through
 * CurrentKind, which filters the list, picks the customer or supplier lookup and is written into a
 * new row. ReadList fills Rows, and ShowRow, DeleteSoko and DeleteRow work from it by index.
 * StoreEntry and DeleteRow follow the same order: begin the transaction, lock, change the row,
 * update the master state, log, commit. CurrCode and KeptCode say where the list returns, so they
 * are set before BrowseMode, and ApplyTabLayout follows it.
 */
#include "inventory/QBRCSOKO.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "controls/ssDBGridColumns.h"
#include "controls/ssVirDBGrid.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBInventoryHooks.h"
#include "masters/APDaityo.h"
#include "masters/QBMasterStore.h"
#include "masters/QBSLSIIRE.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLTOKU.h"

#include <QApplication>
#include <QGroupBox>
#include <QMetaObject>
#include <memory>

namespace {

// Pads with leading zeros to six digits, so 42 becomes 000042. The list, the deletion question and
// the export share it, which keeps a code looking the same in the three places.
QString Code6(int Code)
{
    return QStringLiteral("%1").arg(Code, 6, 10, QLatin1Char('0'));
}

// The label starts 94 to the left of the edit and is 90 wide, which leaves a gap of 4: an edit at
// X = 110 has its label at 16..106. An empty caption makes no label, as for the owner code, where
// the title of the group box names the field.
TssEdit* SokoEdit(TComponent* Owner, QWidget* Parent, const QString& Caption, const QString& Name,
                  const QString& Hint, int X, int Y, int W)
{
    if (!Caption.isEmpty()) {
        auto* l = new TLabel(Owner, Parent);
        l->SetCaption(Caption);
        l->SetBounds(X - 94, Y + 3, 90, 18);
    }
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetHint(Hint);
    e->SetBounds(X, Y, W, 24);
    return e;
}

// Six whole digits and no decimals: enough for the largest code IsFreeCode accepts, 999998.
void MakeCodeEdit(TssEdit* E)
{
    E->SetInputMode(imNumeric);
    E->SetMaxLenSeisu(6);
    E->SetMaxLenSyosu(0);
    E->SetMaxLenMoji(6);
    E->SetNumSpaceOK(true);
    E->SetNumFormat(QStringLiteral("000000"));
}

// Cuts trailing blanks of both widths, the ASCII space and the ideographic space U+3000, in any
// mixture. Blanks at the front or inside the name stay. A text of blanks alone becomes empty.
QString TrimRightZen(QString S)
{
    while (!S.isEmpty() && (S.back() == QLatin1Char(' ') || S.back() == QChar(0x3000)))
        S.chop(1);
    return S;
}

} // namespace

TFMQBRCSOKO::TFMQBRCSOKO(TComponent* AOwner)
    : TFMQBRCListMaster(AOwner, QStringLiteral("TFMQBRCSOKO"), QStringLiteral("dbgSoko"),
                        {{QStringLiteral("コード"), 70}, {QStringLiteral("倉庫名"), 240}, {QStringLiteral("得意先"), 70}},
                        250)
{
    SetCaption(QStringLiteral("倉庫"));
    dbgSoko = Grid;
    // Both codes stand centred in their columns.
    dbgSoko->SetColAlignment(0, TAlignment::taCenter);
    dbgSoko->SetColAlignment(2, TAlignment::taCenter);
    tabMain = new TssTabControl(this, this);
    tabMain->SetName(QStringLiteral("tabMain"));
    for (const char* t : {"自社在庫用", "得意先在庫用", "仕入先在庫用"})
        tabMain->AddTab(QString::fromUtf8(t));
    tabMain->SetTabIndex(0);
    // The tab must not change during an entry: StoreEntry asks CurrentKind at the moment of
    // storing, so a row begun on one tab would otherwise be stored under the kind of another.
    tabMain->OnChanging = [this](TObject*, bool& AllowChange) { AllowChange = !FEntry; };
    // The remembered codes belong to the list of the tab being left, so both are cleared before
    // BrowseMode builds the list of the new one.
    tabMain->OnChange = [this](TObject*) {
        CurrCode = 0;
        KeptCode = 0;
        BrowseMode();
        ApplyTabLayout();
    };
    msbAzuZaiko = new TaaMessageBar(this, this);
    msbAzuZaiko->SetName(QStringLiteral("msbAzuZaiko"));
    msbAzuZaiko->setVisible(false);

    edtSoko_CD = SokoEdit(this, pnlEdit, QStringLiteral("コード"), QStringLiteral("edtSoko_CD"),
                          QStringLiteral("倉庫コード"), 110, 20, 70);
    MakeCodeEdit(edtSoko_CD);
    edtSoko_NM = SokoEdit(this, pnlEdit, QStringLiteral("倉庫名"), QStringLiteral("edtSoko_NM"),
                          QStringLiteral("倉庫名"), 110, 56, 260);
    edtSoko_NM->SetInputMode(imX_Konzai);
    edtSoko_NM->SetMaxLenMoji(24);
    gbxCstm = new QGroupBox(pnlEdit);
    gbxCstm->setObjectName(QStringLiteral("gbxCstm"));
    gbxCstm->setGeometry(16, 96, 420, 70);
    edtCstmCD = SokoEdit(this, gbxCstm, QString(), QStringLiteral("edtCstmCD"), QStringLiteral("得意先コード"), 12, 28,
                         70);
    MakeCodeEdit(edtCstmCD);
    pnlCstmNM = new TLabel(this, gbxCstm);
    pnlCstmNM->SetName(QStringLiteral("pnlCstmNM"));
    pnlCstmNM->SetBounds(88, 31, 250, 18);
    btnCstmSel = new TssButton(this, gbxCstm);
    btnCstmSel->SetName(QStringLiteral("btnCstmSel"));
    btnCstmSel->SetBounds(344, 26, 64, 28);
    btnCstmSel->OnClick = [this](TObject*) { SelectOwner(); };
    // Must stay ahead of the OnEnter assignments below, which take over the handler found at that
    // moment and call it after their own step.
    for (TssEdit* e : {edtSoko_CD, edtSoko_NM, edtCstmCD})
        WatchField(e);
    edtSoko_CD->OnExit = [this](TObject*) { CodeExit(); };
    edtSoko_NM->OnExit = [this](TObject*) { NameExit(); };
    edtCstmCD->OnExit = [this](TObject*) { OwnerExit(); };
    // The capture copies the present handler before the assignment replaces it, so previous is the
    // earlier handler and not this lambda. OldName is the text that F1 puts back in NameExit and
    // that CloseByF10 compares with.
    edtSoko_NM->OnEnter = [this, previous = edtSoko_NM->OnEnter](TObject* Sender) {
        OldName = edtSoko_NM->Text();
        if (previous)
            previous(Sender);
    };
    // OldCstm is what OwnerExit restores on F1 and what CheckOwner restores for an unknown code.
    edtCstmCD->OnEnter = [this, previous = edtCstmCD->OnEnter](TObject* Sender) {
        OldCstm = edtCstmCD->Text();
        if (previous)
            previous(Sender);
    };
    // Tab order: code, name, owner code, list button, OK, Cancel.
    setTabOrder(edtSoko_CD, edtSoko_NM);
    setTabOrder(edtSoko_NM, edtCstmCD);
    setTabOrder(edtCstmCD, btnCstmSel);
    setTabOrder(btnCstmSel, btnOK);
    setTabOrder(btnOK, btnCancel);

    btnTb3->OnClick = [this](TObject*) { DeleteSoko(); };
    btnF6->OnClick = [this](TObject*) {
        if (!FEntry)
            NextTab();
    };
    // F2 has two roles: outside an entry it sends Page Up to the list, and during an entry it
    // opens the partner list, provided the cursor is in the owner code.
    btnF2->OnClick = [this](TObject*) {
        if (!FEntry)
            SendKey(Grid, VK_PRIOR, {});
        else if (QApplication::focusWidget() == edtCstmCD)
            SelectOwner();
    };
    btnF10->OnClick = [this](TObject*) { CloseByF10(); };
    SetClientSize(900, 560);
    // Stays last, so that whatever it triggers finds the controls and handlers above in place.
    DoCreate();
}

TFMQBRCSOKO::~TFMQBRCSOKO()
{
    DoDestroy();
}

QString TFMQBRCSOKO::MenuIdOf()
{
    return GetProgramVariant() != 0 ? QStringLiteral("C12") : QStringLiteral("H8_1");
}

// A code kept from an earlier run of the same form must not decide where the new run starts.
Word TFMQBRCSOKO::Execute()
{
    KeptCode = 0;
    return Run(true, MenuIdOf());
}

// Turns the tab index into the KND_SOKO value: 0 gives 1 (own stock), 1 gives 2 (owned by a
// customer), 2 gives 3 (owned by a supplier). Without held stock the answer is 1 whatever the tab
// control says, because FormShow has then removed its tabs.
int TFMQBRCSOKO::CurrentKind() const
{
    if (!FUseAzu)
        return 1;
    switch (tabMain->TabIndex()) {
    case 1: return 2;
    case 2: return 3;
    default: return 1;
    }
}

// Kind 1 has no owner and gets the customer word too; it does not show, since ApplyTabLayout hides
// the owner column and the owner box for that kind.
QString TFMQBRCSOKO::OwnerWord() const
{
    return CurrentKind() == 3 ? QStringLiteral("仕入先") : QStringLiteral("得意先");
}

void TFMQBRCSOKO::FormShow(TObject* Sender)
{
    TFMQBRCListMaster::FormShow(Sender);
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCstmSel->SetCaption(QStringLiteral("一覧"));
    // Refreshed first, so that the held-stock setting is read from current control data. FUseAzu
    // must be known before ApplyTabLayout, which depends on it through CurrentKind.
    DM_CTRLINFO->Refresh();
    FUseAzu = DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_AZU_STOCK")) != 0;
    if (!FUseAzu) {
        tabMain->ClearTabs();
        tabMain->setVisible(false);
    }
    ApplyTabLayout();
}

void TFMQBRCSOKO::FormActivate(TObject* Sender)
{
    TFMQBRCListMaster::FormActivate(Sender);
    ApplyTabLayout();
}

void TFMQBRCSOKO::mnuitmRefreshClick(TObject* Sender)
{
    TFMQBRCListMaster::mnuitmRefreshClick(Sender);
    // The list goes back to the warehouse last entered or changed, not to the row the user had
    // merely browsed to.
    CurrCode = KeptCode;
    BrowseMode();
    ApplyTabLayout();
}

void TFMQBRCSOKO::FormResize(TObject* Sender)
{
    TFMQBRCListMaster::FormResize(Sender);
    // A resize handled before the tab strip exists ends here; the layout below also needs the
    // message bar, which is made after the strip.
    if (!tabMain)
        return;
    tabMain->setGeometry(8, 40, std::max(300, width() - 16), 28);
    LayOutListAndBar();
}

void TFMQBRCSOKO::LayOutListAndBar()
{
    // The common layout gives the list the whole height; the bar, when
    // shown, takes its lower part.
    const int barHeight = 48, gap = 4;
    const int top = ListTop, full = ListAreaHeight();
    const bool held = CurrentKind() != 1;
    // With a height of 400 and held stock the list gets 400 - 48 - 4 = 348 and the bar starts 352
    // below the top. The list keeps at least 52, so below a full height of 104 the bar is pushed
    // down rather than the list squeezed further.
    const int listHeight = held ? std::max(52, full - barHeight - gap) : full;
    pnlList->SetBounds(pnlList->x(), top, pnlList->width(), listHeight);
    Grid->SetBounds(0, 0, pnlList->width(), listHeight);
    msbAzuZaiko->SetBounds(pnlList->x(), top + listHeight + gap, pnlList->width(), barHeight);
}

// Brings what depends on the kind into line with the current tab: column title and width, message
// bar, owner box and hint. Call it whenever the tab or FUseAzu changes. Export reads the title and
// width set here, so a wrong layout would also reach the exported file.
void TFMQBRCSOKO::ApplyTabLayout()
{
    const int kind = CurrentKind();
    const bool held = kind != 1;
    dbgSoko->SetCells(2, 0, OwnerWord());
    dbgSoko->SetColWidths(2, held ? 70 : 0);
    msbAzuZaiko->setVisible(held);
    if (held)
        msbAzuZaiko->SetCaption(QStringLiteral("預かり在庫%1の取引をしている場合に\n%2の在庫を管理する倉庫を登録します。")
                                    .arg(kind == 2 ? QStringLiteral("売上") : QStringLiteral("仕入"), OwnerWord()));
    // Needed after the bar is shown or hidden, because the list gives up or regains the height of
    // the bar.
    LayOutListAndBar();
    gbxCstm->setVisible(held);
    gbxCstm->setTitle(QStringLiteral("在庫を所有する%1").arg(OwnerWord()));
    edtCstmCD->SetHint(OwnerWord() + QStringLiteral("コード"));
}

// The conditions repeat those under which F6 and F2 act (NextTab, SelectOwner and the F2 handler).
// Change them together, or a button would be offered for a key that does nothing. The own buttons
// are set before the base method finishes the update.
void TFMQBRCSOKO::EndFunctionButtonUpdate()
{
    if (tabMain) {
        if (!FEntry && FUseAzu && tabMain->TabCount() > 0)
            SetFunctionButton(6, 5501);
        if (FEntry && QApplication::focusWidget() == edtCstmCD && CurrentKind() != 1)
            SetFunctionButton(2, 538);
    }
    TFMQBRCListMaster::EndFunctionButtonUpdate();
}

void TFMQBRCSOKO::NextTab()
{
    if (FEntry || !FUseAzu || tabMain->TabCount() == 0)
        return;
    // Wraps round: with three tabs, index 2 leads to (2 + 1) % 3 = 0.
    tabMain->SetTabIndex((tabMain->TabIndex() + 1) % tabMain->TabCount());
    // Setting the index from code fires no change event.
    CurrCode = 0;
    KeptCode = 0;
    BrowseMode();
    ApplyTabLayout();
}

// Shared by ReadList and Export, so both work on the same rows in the same order. The outer joins
// keep a warehouse whose owner is 0 or no longer exists. The same CSTM_CD is looked up among
// customers and suppliers alike, so the two names may both be filled, and the reader has to choose
// by kind.
void TFMQBRCSOKO::OpenList(TFDQuery& Q) const
{
    Q.ConnectionName = DMConnectionName();
    Q.SQL->SetText(QStringLiteral(
        "SELECT S.SOKO_CD, S.SOKO_NM, S.KND_SOKO, S.CSTM_CD, T.CSTM_NM AS TOKU_NM, R.CSTM_NM AS SIRE_NM"
        " FROM QB_SOKOMSTR S LEFT OUTER JOIN QB_TOKUMSTR T ON T.CSTM_CD = S.CSTM_CD"
        " LEFT OUTER JOIN QB_SIREMSTR R ON R.CSTM_CD = S.CSTM_CD"
        " WHERE S.KND_SOKO = :K AND S.SOKO_CD > 0 AND S.SOKO_CD < 999999 ORDER BY S.SOKO_CD"));
    Q.ParamByName(QStringLiteral("K"))->AsInteger = CurrentKind();
    Q.Open();
}

// Rows is rebuilt but Codes is appended to, so Codes must be empty on entry. The two then share
// their indexes, which DeleteRow relies on when it finds a row through Codes.
void TFMQBRCSOKO::ReadList()
{
    Rows.clear();
    TFDQuery q(nullptr);
    OpenList(q);
    while (!q.Eof()) {
        TRow r;
        r.Code = q.FieldByName(QStringLiteral("SOKO_CD"))->GetAsInteger();
        r.Name = q.FieldByName(QStringLiteral("SOKO_NM"))->GetAsString();
        r.Kind = q.FieldByName(QStringLiteral("KND_SOKO"))->GetAsInteger();
        r.Owner = q.FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger();
        // The same number can be a customer and a supplier, so the name is taken by kind. Kind 1
        // leaves it empty.
        if (r.Kind == 2)
            r.OwnerName = q.FieldByName(QStringLiteral("TOKU_NM"))->GetAsString();
        else if (r.Kind == 3)
            r.OwnerName = q.FieldByName(QStringLiteral("SIRE_NM"))->GetAsString();
        Rows.append(r);
        q.Next();
    }
    q.Close();
    // Row 0 holds the titles, so three warehouses need four rows. An empty list still gets two,
    // which keeps one body row under the titles.
    dbgSoko->SetRowCount(std::max<int>(int(Rows.size()), 1) + 1);
    for (int i = 0; i < Rows.size(); ++i) {
        Codes << Rows[i].Code;
        dbgSoko->SetCells(0, i + 1, Code6(Rows[i].Code));
        dbgSoko->SetCells(1, i + 1, Rows[i].Name);
        dbgSoko->SetCells(2, i + 1, Rows[i].Owner ? Code6(Rows[i].Owner) : QString());
    }
    if (Rows.isEmpty())
        edtSoko_CD->SetText(QString());
}

// An index outside the list, such as -1 for no selection, clears the fields. OwnerCode is set
// along with the text because StoreEntry writes OwnerCode and not what the edit shows. Owner 0
// appears as an empty field.
void TFMQBRCSOKO::ShowRow(int Index)
{
    const bool has = Index >= 0 && Index < Rows.size();
    edtSoko_CD->SetAsString(has ? QString::number(Rows[Index].Code) : QString());
    edtSoko_NM->SetText(has ? Rows[Index].Name : QString());
    OwnerCode = has ? Rows[Index].Owner : 0;
    edtCstmCD->SetAsString(has && Rows[Index].Owner ? QString::number(Rows[Index].Owner) : QString());
    pnlCstmNM->SetCaption(has && Rows[Index].Kind != 1 ? QStringLiteral(" ") + Rows[Index].OwnerName : QString());
}

void TFMQBRCSOKO::BeginEntry(bool IsNew)
{
    // The entry begins on the code it keeps the list on (the row being
    // changed, or the one just added for the next new entry).
    KeptCode = CurrCode;
    if (IsNew) {
        edtSoko_CD->SetText(QString());
        edtSoko_NM->SetText(QString());
        edtCstmCD->SetText(QString());
        OwnerCode = 0;
        pnlCstmNM->SetCaption(QString());
        // Enabled before it gets the focus, since a disabled field cannot take it.
        edtSoko_CD->SetEnabled(true);
        edtSoko_CD->SetFocus();
    } else {
        // The code is the key by which StoreEntry finds the row to update, so it cannot be edited
        // in a change.
        edtSoko_CD->SetEnabled(false);
        edtSoko_NM->SetFocus();
        edtSoko_NM->selectAll();
    }
}

// A new entry starts at the code. A change starts at the name, because BeginEntry has disabled the
// code.
bool TFMQBRCSOKO::IsFirstField(QWidget* W) const
{
    return SyuseiFlg == 0 ? W == edtSoko_CD : W == edtSoko_NM;
}

// Empty, non-numeric and out-of-range texts are refused without a query: "0" and "999999" fail,
// "000042" is looked up as 42. The query does not filter by kind, so a code used on one tab is
// taken on the other two as well.
bool TFMQBRCSOKO::IsFreeCode(const QString& Text)
{
    bool ok = false;
    const int code = Text.trimmed().toInt(&ok);
    if (Text.trimmed().isEmpty() || !ok || code < 1 || code > 999998)
        return false;
    return MasterStoreConn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(SOKO_CD) FROM QB_SOKOMSTR WHERE SOKO_CD = :C"), {code})
               .toInt()
           == 0;
}

// For display alone: OwnerCode and the edit stay untouched. Code 0 clears the name, and a code
// that is not found leaves the caption as it was.
void TFMQBRCSOKO::ShowOwnerName(int Code)
{
    QString name, branch;
    if (Code == 0) {
        pnlCstmNM->SetCaption(QString());
        return;
    }
    const bool found = CurrentKind() == 3 ? DMQB_MASTER->GetName_SIREMSTR(Code, name, branch, true)
                                          : DMQB_MASTER->GetName_TOKUMSTR(Code, name, branch, true);
    if (found)
        pnlCstmNM->SetCaption(QStringLiteral(" ") + name);
}

// An owner is optional: empty, zero or non-numeric text clears the field and passes with OwnerCode
// 0. An unknown code puts the former text back and returns false with OwnerCode unchanged. A known
// one is accepted, and text, name and OwnerCode are set together.
bool TFMQBRCSOKO::CheckOwner()
{
    const QString text = edtCstmCD->Text().trimmed();
    const int code = text.toInt();
    if (text.isEmpty() || code == 0) {
        edtCstmCD->SetText(QString());
        pnlCstmNM->SetCaption(QString());
        OwnerCode = 0;
        return true;
    }
    QString name, branch;
    const bool found = CurrentKind() == 3 ? DMQB_MASTER->GetName_SIREMSTR(code, name, branch, true)
                                          : DMQB_MASTER->GetName_TOKUMSTR(code, name, branch, true);
    if (!found) {
        edtCstmCD->SetText(OldCstm);
        return false;
    }
    edtCstmCD->SetAsString(QString::number(code));
    pnlCstmNM->SetCaption(QStringLiteral(" ") + name);
    // The accepted code becomes the new fallback, so a later wrong entry returns to it and not to
    // the one before.
    OldCstm = edtCstmCD->Text();
    OwnerCode = code;
    return true;
}

void TFMQBRCSOKO::SelectOwner()
{
    if (!FEntry || CurrentKind() == 1)
        return;
    int code = edtCstmCD->Text().trimmed().toInt();
    Word r = 0;
    // A registered hook takes the place of both list dialogs. In each case code goes in as the
    // present owner and is read afterwards as the choice.
    if (QBInventoryHooks().SelectPartner) {
        r = Word(QBInventoryHooks().SelectPartner(this, CurrentKind() == 2, code));
    } else if (CurrentKind() == 2) {
        std::unique_ptr<TFMQBSLTOKU> f(new TFMQBSLTOKU(this));
        r = f->Execute(true, QStringLiteral("ALL"), code);
    } else {
        std::unique_ptr<TFMQBSLSIIRE> f(new TFMQBSLSIIRE(this));
        r = f->Execute(true, QStringLiteral("ALL"), code);
    }
    // 13 means confirmed. The choice passes through CheckOwner like a typed code, which fills in
    // the name and OwnerCode; any other result leaves the entry as it was.
    if (r == 13) {
        edtCstmCD->SetAsString(QString::number(code));
        CheckOwner();
    }
    edtCstmCD->SetFocus();
    // After the focus is back, because the F2 button is offered according to the focused field.
    SetKeys();
}

bool TFMQBRCSOKO::CheckEntryBeforeStore()
{
    // The field that had the focus was checked on its exit (Store's
    // CanChangeFocus); a new code is checked again, before the lock test,
    // so a refused code takes the cursor without a lock message first.
    if (SyuseiFlg == 0 && !IsFreeCode(edtSoko_CD->Text())) {
        edtSoko_CD->SetText(QString());
        edtSoko_CD->SetFocus();
        return false;
    }
    return true;
}

// Returns the code of the stored row, or -1 after a failure that has been reported. A change
// leaves KND_SOKO alone, so a warehouse cannot move to another kind this way.
int TFMQBRCSOKO::StoreEntry()
{
    const bool isNew = SyuseiFlg == 0;
    edtSoko_NM->SetText(TrimRightZen(edtSoko_NM->Text()));
    const int code = isNew ? edtSoko_CD->Text().trimmed().toInt() : CurrCode;
    const int kind = CurrentKind();
    const QString name = edtSoko_NM->Text();
    // Own stock has no owner, so 0 is written even if OwnerCode still holds a value.
    const int owner = kind == 1 ? 0 : OwnerCode;
    // Declared outside the try so that the handler can pass it on; it is still null there when
    // getting the connection itself failed.
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        LockMasterStore(MenuString());
        if (isNew) {
            conn->ExecSQL(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO, CSTM_CD) VALUES (:C, :N, :K, :O)"),
                          {code, name, kind, owner});
            DMQB_MASTER->AddSokoRec(code);
        } else if (conn->ExecSQL(QStringLiteral("UPDATE QB_SOKOMSTR SET SOKO_NM = :N, CSTM_CD = :O WHERE SOKO_CD = :C"),
                                 {name, owner, code})
                   == 0) {
            // No row updated means the warehouse has disappeared since the list was read. Raising
            // an error takes the path of a failed store instead of committing a log entry for a
            // change that did not happen.
            RaiseRowChangedError();
        }
        DMQB_MASTER->SetMasterUpdate(false);
        WriteMasterLog(MenuString(), QStringLiteral("倉庫"));
        conn->Commit();
    } catch (const std::exception& E) {
        // The database's own message: a code another workstation took
        // meanwhile, or a row it removed, says what happened.
        ShowStoreError(this, conn, E, -1, -1);
        return -1;
    }
    return code;
}

// Index must be valid; DeleteSoko checks it first. Both values go into one arg call, so a name
// that itself contains "%1" or "%2" is not expanded.
QString TFMQBRCSOKO::DeleteQuestion(int Index) const
{
    return QStringLiteral("%1：%2を削除しますか？").arg(Code6(Rows[Index].Code), Rows[Index].Name);
}

// The result is the count from the first table with a match, not a total over the three, so it is
// fit for a test against 0 and no more. A slip counts when the warehouse stands on either side,
// FRI_SOKO_CD or UKE_SOKO_CD, unless its IS_MUKO is 1.
int TFMQBRCSOKO::UsedBySlips(int Code)
{
    const int from = DM_MOSINFO->AsInteger(DM_MOSINFO->GetKisyuIndex(60), QStringLiteral("PROC_YM"));
    const int to = DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    static const char* const tables[][2] = {
        {"QB_URDENPYO", "QB_URSOKO"}, {"QB_SIDENPYO", "QB_SISOKO"}, {"QB_NSDENPYO", "QB_NSSOKO"}};
    for (const auto& t : tables) {
        // Table names cannot be bound as parameters, so they are inserted from the fixed list
        // above, while the months and the code are bound.
        const int n = MasterStoreConn()
                          ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 D JOIN %2 S ON S.DENPYO_ID = D.DENPYO_ID"
                                                         " WHERE D.PROC_YM BETWEEN :F AND :T AND D.IS_MUKO <> 1"
                                                         " AND (S.FRI_SOKO_CD = :C OR S.UKE_SOKO_CD = :C)")
                                              .arg(QLatin1String(t[0]), QLatin1String(t[1])),
                                          {from, to, Code})
                          .toInt();
        if (n > 0)
            return n;
    }
    return 0;
}

// Concerns kinds 2 and 3; for an own-stock warehouse the query finds nothing and the answer is
// false. Negative quantities count as stock too, and one month within the range with a quantity
// other than 0 is enough.
bool TFMQBRCSOKO::HoldsStock(int Code)
{
    const int from = DM_MOSINFO->AsInteger(59, QStringLiteral("PROC_YM"));
    const int to = DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    return MasterStoreConn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT A JOIN QB_SOKOMSTR S ON S.SOKO_CD = A.SOKO_CD"
                                              " WHERE A.SOKO_CD = :C AND S.KND_SOKO IN (2, 3) AND A.GOODS_SEQ <> 0"
                                              " AND A.PROC_YM BETWEEN :F AND :T AND A.STOCK_SU <> 0"),
                               {Code, from, to})
               .toInt()
           > 0;
}

// The checks run from cheap to costly: state of the form, locks, slips, remaining stock, and last
// the question. Nothing is written before the user has agreed.
void TFMQBRCSOKO::DeleteSoko()
{
    const int i = CurrentIndex();
    if (FEntry || !IsUpdatable() || i < 0)
        return;
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho))
        return;
    const int code = Rows[i].Code;
    if (UsedBySlips(code) > 0) {
        ErrorMessage(QStringLiteral("年次更新（決算月の更新）処理後に、当倉庫を入力した伝票があるため、\n当倉庫は削除できません。"),
                     {dbkOk}, dbkOk, 476);
        return;
    }
    if (HoldsStock(code)) {
        // Its stock rows would be dropped with it: nothing takes them over.
        ErrorMessage(QStringLiteral("当倉庫には在庫数量が残っているため、削除できません。"), {dbkOk}, dbkOk, 476);
        return;
    }
    // No is the default button, so a hasty Enter does not delete.
    if (ConfirmMessage(DeleteQuestion(i), {dbkYes, dbkNo}, dbkNo) != dmrYes)
        return;
    // The list goes back to the warehouse last changed or added, not to
    // the row browsed to for the deletion (else to the first row), also
    // when the deletion failed.
    if (DeleteRow(code) && KeptCode == code)
        KeptCode = 0;
    CurrCode = KeptCode;
    BrowseMode();
}

bool TFMQBRCSOKO::DeleteRow(int Code)
{
    const int i = int(Codes.indexOf(Code));
    // DelSokoRec needs the kind of the deleted row, which comes from the list as read; the current
    // tab stands in if the code is not in it.
    const int kind = i >= 0 ? Rows[i].Kind : CurrentKind();
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        LockMasterStore(MenuString());
        if (conn->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOMSTR WHERE SOKO_CD = :C"), {Code}) == 0)
            RaiseRowChangedError();
        DMQB_MASTER->SetMasterUpdate(false);
        DMQB_MASTER->DelSokoRec(Code, kind);
        WriteMasterLog(MenuString(), QStringLiteral("倉庫"));
        conn->Commit();
    } catch (const std::exception& E) {
        // A failed deletion shows the database's message; it is not
        // written to the trace log.
        if (conn && conn->InTransaction())
            conn->Rollback();
        TellStoreError(this, E, TKeyViolations::Unique, -1, -1, false);
        return false;
    }
    return true;
}

void TFMQBRCSOKO::CloseByF10()
{
    QWidget* f = QApplication::focusWidget();
    // An entry that differs from what it began with is asked about wherever
    // the focus is, so that no typed value is lost unasked. On the first
    // field the name must also be the one it held when it was last entered:
    // a new entry begun after another row's name was entered checks its
    // empty code and stays instead of closing.
    if (!FEntry || (IsFirstField(f) && !EntryChanged() && edtSoko_NM->Text() == OldName)) {
        RetKey = 121;
        Close();
        return;
    }
    // The entries must pass as for a store before the question.
    if (!CanChangeFocus() || !CheckEntryBeforeStore())
        return;
    // Yes is the default and stores before closing. No drops the entry and closes the form all the
    // same.
    if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) == dmrYes) {
        // Set for the length of this one Store call and cleared before the result is examined, so
        // a failed store does not leave it on while the entry continues.
        FlgF10 = true;
        const bool stored = Store();
        FlgF10 = false;
        if (!stored)
            return; // the entries stay for another try
    }
    RetKey = 121;
    Close();
}

void TFMQBRCSOKO::Export()
{
    if (!CanOutputMenu(OwnMenuId()))
        return;
    // The file is the data-grid export of the list query: the columns the
    // list shows (the owner only on the held-stock tabs) with their titles
    // and the codes as the list writes them, a title line alone when the
    // tab has no warehouse.
    TFDQuery q(nullptr);
    // The query must be open before the display handlers are attached, as they are attached to its
    // fields.
    OpenList(q);
    FieldDisplay(q.FieldByName(QStringLiteral("SOKO_CD"))).OnGetText = [](TField* F) {
        return Code6(F->GetAsInteger());
    };
    FieldDisplay(q.FieldByName(QStringLiteral("CSTM_CD"))).OnGetText = [](TField* F) {
        const int owner = F->GetAsInteger();
        return owner ? Code6(owner) : QString();
    };
    TDataSource src(nullptr);
    src.SetDataSet(&q);
    // A hidden grid that serves as the column description for the export. It is declared after the
    // query and the data source, so it is destroyed before the two it refers to.
    TssVirtualDBGrid grid(this, nullptr);
    grid.setVisible(false);
    const QString fields[3] = {QStringLiteral("SOKO_CD"), QStringLiteral("SOKO_NM"), QStringLiteral("CSTM_CD")};
    for (int c = 0; c < 3; ++c) {
        TssColumn* col = grid.Columns()->Add();
        col->SetFieldName(fields[c]);
        col->Title()->SetCaption(dbgSoko->Cells(c, 0));
        // The width decides: on the own-stock tab ApplyTabLayout has set the owner column to 0,
        // which keeps it out of the file.
        col->SetVisible(dbgSoko->ColWidths(c) > 0);
    }
    grid.SetDataSource(&src);
    ExportDBGridText(&grid, &q, MenuString(), true);
}

void TFMQBRCSOKO::Print()
{
    if (!CanOutputMenu(OwnMenuId()))
        return;
    std::unique_ptr<TFMAPDaityo> f(new TFMAPDaityo(this));
    f->SetMenuString(MenuString());
    f->Execute(400);
}

void TFMQBRCSOKO::CodeExit()
{
    if (!FEntry)
        return;
    // An exit passes in a change, where the code is fixed, when going back with F1, or with a free
    // code. Empty text is not free and takes the path below.
    if (SyuseiFlg != 0 || FLeave == TLeave::F1 || IsFreeCode(edtSoko_CD->Text())) {
        // A passing exit: the code's guide goes with it and F1 comes back,
        // also when the field is left for a button.
        ClearGuideMessage();
        SetKeys();
        return;
    }
    // Emptied without a message; after Enter the cursor stays.
    edtSoko_CD->SetText(QString());
    // Left by Tab or a click, the focus moves on with the code empty; CheckEntryBeforeStore then
    // stops the store and brings the cursor back.
    if (FLeave == TLeave::Enter)
        edtSoko_CD->SetFocus();
}

void TFMQBRCSOKO::NameExit()
{
    if (!FEntry)
        return;
    // Going back with F1 undoes what was typed since the field was entered. The trimming below
    // applies in either case.
    if (FLeave == TLeave::F1)
        edtSoko_NM->SetText(OldName);
    edtSoko_NM->SetText(TrimRightZen(edtSoko_NM->Text()));
    // The name's guide goes with it: ＯＫ, which Enter may lead to, shows
    // none of its own.
    ClearGuideMessage();
    SetKeys();
}

void TFMQBRCSOKO::OwnerExit()
{
    if (!FEntry)
        return;
    // The former text returns without a lookup, so an unknown code cannot hold the user when going
    // back.
    if (FLeave == TLeave::F1) {
        edtCstmCD->SetText(OldCstm);
    } else if (!CheckOwner()) {
        // An unknown owner is put back and keeps the cursor, however the
        // field is left.
        edtCstmCD->SetFocus();
        return;
    }
    // F2 "一覧" and the guide belong to the owner code: whether it is left
    // by a key, by Tab or by a click on a button, they go with it (a field
    // entered next shows its own).
    ClearGuideMessage();
    SetKeys();
}

// Returns true when the key has been used up by a move between fields, false to leave it to the
// caller. True does not promise that the focus arrived: an exit check may have pulled it back.
bool TFMQBRCSOKO::FieldKey(Word& Key, QWidget* f)
{
    const bool held = CurrentKind() != 1;
    // Setting the focus runs the exit handlers, and they read FLeave to tell F1 and Enter from a
    // click or Tab. The destructor puts Other back on each return path, so a later exit by mouse
    // is not mistaken for a key.
    struct TLeaving {
        TLeave& How;
        TLeaving(TLeave& H, TLeave Now) : How(H) { How = Now; }
        ~TLeaving() { How = TLeave::Other; }
    };
    if (Key == VK_F1) {
        const TLeaving leaving(FLeave, TLeave::F1);
        if (f == edtSoko_NM) {
            edtSoko_CD->SetFocus();
        } else if (f == edtCstmCD) {
            edtSoko_NM->SetFocus();
        } else if (f == btnCstmSel) {
            edtCstmCD->SetFocus();
        } else if (f == btnOK || f == btnCancel) {
            // Back to the last visible input: the owner code on the held-stock tabs, the name for
            // own stock, where the owner box is hidden.
            if (held)
                edtCstmCD->SetFocus();
            else
                edtSoko_NM->SetFocus();
        } else {
            return false;
        }
        return true;
    }
    // Any key other than F1 is treated as Enter from here on, so the caller must pass no others.
    const TLeaving leaving(FLeave, TLeave::Enter);
    if (f == edtSoko_CD) {
        edtSoko_NM->SetFocus();
        return true;
    }
    if (f == edtSoko_NM) {
        if (held)
            edtCstmCD->SetFocus();
        else
            btnOK->SetFocus();
        return true;
    }
    // Enter goes straight to the OK button and skips the list button, which stays reachable by
    // Tab.
    if (f == edtCstmCD) {
        btnOK->SetFocus();
        return true;
    }
    return false;
}
