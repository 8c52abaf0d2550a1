/*
 * Builds the modal screen that edits the transfer fee brackets of one bank branch, on one tab for
 * each of two kinds of fee, together with up to six banks kept for the whole bank. Execute reads
 * the stored rows into two lists and shows the current one in a single set of fields that both
 * tabs share. Leaving a tab checks the fields and collects them into its list before the other
 * list is shown. OK does the same for the visible tab, then Store replaces the stored rows from
 * both lists and the bank fields. Exit handlers depend on FEntry, the text a field had on entry,
 * and on LastKey.
 */
#include "masters/QBIPTRANSFEE.h"

#include "controls/ssEdit.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "masters/QBDMBank.h"
#include "masters/QBSLBANK.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "util/ssStrUtils.h"

#include <QLocale>
#include <QTimer>
#include <memory>

namespace {

// Whole yen of a field ("#,0"); -1 for an empty field.
// A number field of the screen: digits only, blank allowed, shown with
// Format once left.
TssEdit* FeeEdit(TFMQBIPTRANSFEE* Owner, int Digits, const QString& Format)
{
    auto* e = new TssEdit(Owner, Owner);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(Digits);
    e->SetMaxLenSyosu(0);
    e->SetNumSpaceOK(true);
    e->SetNumFormat(Format);
    return e;
}

// Gives -1 for blank text and for text that does not parse, so callers that must tell the two
// apart also test the text itself. "30,000" gives 30000.
qint64 FeeValue(const TssEdit* E)
{
    const QString t = RemoveCommas(E->Text()).trimmed();
    if (t.isEmpty())
        return -1;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? v : -1;
}

QString FeeText(qint64 V)
{
    // The C locale leaves out group separators by default. Resetting the number options brings
    // them back, so 30000 becomes "30,000".
    QLocale l = QLocale::c();
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l.toString(V);
}

// The integer division drops any fraction of a yen.
qint64 FeeYen(Currency C)
{
    return C.Raw() / Currency::Scale;
}

Currency FeeFromYen(qint64 V)
{
    return Currency::FromRaw(V * Currency::Scale);
}

} // namespace

TFMQBIPTRANSFEE::TFMQBIPTRANSFEE(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBIPTRANSFEE"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPTRANSFEE"));
    SetCaption(QStringLiteral("振込手数料情報"));
    SetClientSize(760, 560);
    // The form has to see keys before the focused field does, or FormKeyDown could not take F1,
    // F2, F6 and Enter for itself.
    KeyPreview = true;
    lblHead = new TLabel(this, this);
    lblHead->SetName(QStringLiteral("lblHead"));
    lblHead->SetBounds(12, 8, 730, 24);
    tabKind = new TssTabControl(this, this);
    tabKind->SetName(QStringLiteral("tabKind"));
    tabKind->AddTab(QStringLiteral("当方負担（総合振込）"));
    tabKind->AddTab(QStringLiteral("先方負担（総合振込）"));
    tabKind->SetBounds(12, 36, 736, 28);
    // The control is never allowed to switch by itself. The change is refused and ChangeTab is
    // queued to run after the control has finished its event, because it may have to stay on the
    // old tab when the fields fail their check. With two tabs, 1 - FTab is the other one.
    tabKind->OnChanging = [this](TObject*, bool& Allow) {
        Allow = false;
        QTimer::singleShot(0, this, [this] { ChangeTab(1 - FTab); });
    };
    const QStringList heads{QStringLiteral("振込金額"), QStringLiteral("同一店宛"), QStringLiteral("同行他店宛"),
                            QStringLiteral("他行電信"), QStringLiteral("他行文書")};
    const int hx[] = {12, 330, 430, 530, 630};
    for (int i = 0; i < heads.size(); ++i) {
        auto* l = new TLabel(this, this);
        l->SetCaption(heads[i]);
        l->SetBounds(hx[i], 70, 100, 20);
    }
    for (int r = 0; r < kRows; ++r) {
        const int y = 94 + r * 30;
        lblFrom[r] = new TLabel(this, this);
        lblFrom[r]->SetName(QStringLiteral("lblFrom%1").arg(r + 1));
        lblFrom[r]->SetBounds(12, y, 130, 24);
        lblFrom[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* a = new TLabel(this, this);
        a->SetCaption(QStringLiteral("円以上"));
        a->SetBounds(146, y, 50, 24);
        // The last row gets no upper bound field because its bracket is open-ended. Code that
        // touches edtBound must therefore stay below kRows - 1, while lblFrom and edtFee go up to
        // kRows.
        if (r < kRows - 1) {
            edtBound[r] = FeeEdit(this, 7, QStringLiteral("#,0"));
            edtBound[r]->SetName(QStringLiteral("edtBound%1").arg(r + 1));
            edtBound[r]->setAlignment(Qt::AlignRight);
            edtBound[r]->SetBounds(196, y, 84, 24);
            auto* b = new TLabel(this, this);
            b->SetCaption(QStringLiteral("円未満"));
            b->SetBounds(284, y, 44, 24);
            TssEdit* e = edtBound[r];
            // FEntry is one buffer shared by the bound, fee and bank fields. It belongs to the
            // field that was entered last, which is enough because an exit handler runs before the
            // next field takes over.
            e->OnEnter = [this, e](TObject*) { FEntry = e->Text(); };
            e->OnExit = [this, r](TObject*) { BoundExit(r); };
        }
        for (int c = 0; c < 4; ++c) {
            TssEdit* e = FeeEdit(this, 4, QStringLiteral("#,0"));
            e->SetName(QStringLiteral("edtFee%1_%2").arg(r + 1).arg(c + 1));
            e->setAlignment(Qt::AlignRight);
            e->SetBounds(330 + c * 100, y, 74, 24);
            auto* y1 = new TLabel(this, this);
            y1->SetCaption(QStringLiteral("円"));
            y1->SetBounds(406 + c * 100, y, 20, 24);
            e->OnEnter = [this, e](TObject*) { FEntry = e->Text(); };
            // F1 brings back the text from entry. Otherwise a value outside 0 to 9999, or one that
            // does not parse, is undone, and a good one is regrouped, so 1100 becomes "1,100". A
            // blank is left as it is, and CheckTab asks for it later.
            e->OnExit = [this, e](TObject*) {
                if (LastKey() == VK_F1) {
                    e->SetText(FEntry);
                    return;
                }
                const qint64 v = FeeValue(e);
                if (!e->Text().trimmed().isEmpty() && (v < 0 || v > 9999))
                    e->SetText(FEntry);
                else if (v >= 0)
                    e->SetText(FeeText(v));
            };
            edtFee[r][c] = e;
        }
    }
    auto* grp = new TLabel(this, this);
    grp->SetCaption(QStringLiteral("振込手数料が同行他店扱いとなる他行"));
    grp->SetBounds(12, 280, 400, 22);
    for (int n = 0; n < 6; ++n) {
        const int x = 12 + (n % 2) * 370;
        const int y = 306 + (n / 2) * 30;
        auto* l = new TLabel(this, this);
        l->SetCaption(QStringLiteral("銀行名%1：").arg(n + 1));
        l->SetBounds(x, y, 70, 24);
        edtBank[n] = FeeEdit(this, 4, QStringLiteral("0000"));
        edtBank[n]->SetName(QStringLiteral("edtBank%1").arg(n + 1));
        edtBank[n]->SetBounds(x + 72, y, 50, 24);
        lblBankNm[n] = new TLabel(this, this);
        lblBankNm[n]->SetBounds(x + 126, y, 170, 24);
        btnBankList[n] = new TssButton(this, this);
        btnBankList[n]->SetCaption(QStringLiteral("一覧"));
        btnBankList[n]->SetBounds(x + 300, y, 50, 26);
        // A click on the list button must not take the focus, so the field being edited is not
        // left before the list opens.
        btnBankList[n]->setFocusPolicy(Qt::NoFocus);
        btnBankList[n]->OnClick = [this, n](TObject*) { BankList(n); };
        TssEdit* e = edtBank[n];
        e->OnEnter = [this, e](TObject*) { FEntry = e->Text(); };
        e->OnExit = [this, n](TObject*) { BankExit(n); };
    }
    btnGuide = new TssButton(this, this);
    btnGuide->SetName(QStringLiteral("btnGuide"));
    btnGuide->SetCaption(QStringLiteral("解説"));
    btnGuide->SetBounds(660, 276, 88, 26);
    btnGuide->OnClick = [this](TObject*) {
        std::unique_ptr<TFMQBWNBankFeeGuide> g(new TFMQBWNBankFeeGuide(this));
        g->Execute();
        // Moves the focus on from the button once the guide is closed, so that entry continues
        // with the next control.
        focusNextPrevChild(true);
    };
    msgWarn = new TaaMessageBar(this, this);
    msgWarn->SetName(QStringLiteral("msgWarn"));
    msgWarn->SetImageType(TssMsgBarImageType::itSpade);
    msgWarn->SetCaption(QStringLiteral("振込手数料情報は、同一の銀行コード・支店コードの口座すべてに適用されます。"));
    msgWarn->SetBounds(12, 412, 736, 36);
    msgInfo = new TaaMessageBar(this, this);
    msgInfo->SetName(QStringLiteral("msgInfo"));
    msgInfo->SetImageType(TssMsgBarImageType::itHeart);
    msgInfo->SetCaption(QStringLiteral("振込手数料情報を入力してください。"));
    msgInfo->SetBounds(12, 452, 736, 36);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(548, 500, 96, 32);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(652, 500, 96, 32);
    btnOK->OnClick = [this](TObject*) { OKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 3;
        Close();
    };
    // Runs after all the controls exist and are wired; the destructor has the matching DoDestroy.
    DoCreate();
}

TFMQBIPTRANSFEE::~TFMQBIPTRANSFEE()
{
    DoDestroy();
}

// Loads everything anew on each call, so one form object can be shown again for another branch.
// Returns 13 when the screen is left with OK and 3 otherwise. In display mode nothing can be
// edited and OK returns 13 without storing.
Word TFMQBIPTRANSFEE::Execute(int LK_BANKCD, int LK_BANKBOCD, bool LK_IsDspMode)
{
    FBankCD = LK_BANKCD;
    FBankBoCD = LK_BANKBOCD;
    FIsDspMode = LK_IsDspMode;
    // Set in advance so that closing the window without using either button also counts as a
    // cancel.
    RetKey = 3;
    // FTab must be set before ShowList, which picks its list through CurrentList.
    FTab = 0;
    tabKind->SetTabIndex(0);
    QString nm, kana, bnm, bkana;
    if (DMQB_MASTER) {
        DMQB_MASTER->GetName_BANKCPNY(FBankCD, nm, kana);
        DMQB_MASTER->GetName_BANKBROF(FBankCD, FBankBoCD, bnm, bkana);
    }
    lblHead->SetCaption(QStringLiteral("銀行 %1 %2　　支店 %3 %4")
                            .arg(FBankCD, 4, 10, QLatin1Char('0'))
                            .arg(nm)
                            .arg(FBankBoCD, 3, 10, QLatin1Char('0'))
                            .arg(bnm));
    LoadLists();
    ShowList();
    // The query below fills only the slots that have a row, so names and codes from an earlier
    // call have to go first.
    for (int n = 0; n < 6; ++n) {
        edtBank[n]->Clear();
        lblBankNm[n]->SetCaption(QString());
    }
    {
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        // The left join keeps a registered bank code on the screen even if QB_BANKCPNY has no row
        // for it; its name is then blank.
        q.SQL->SetText(QStringLiteral("SELECT G.SAKI_BANK_CD, G.DSP_ORDER, C.BANK_CO_NM FROM QB_BANKGRUP G LEFT JOIN QB_BANKCPNY C "
                                      "ON C.BANK_CD = G.SAKI_BANK_CD WHERE G.MOTO_BANK_CD = :B ORDER BY G.DSP_ORDER"));
        q.ParamByName(QStringLiteral("B"))->AsInteger = FBankCD;
        q.Open();
        for (; !q.Eof(); q.Next()) {
            // DSP_ORDER counts from 1 and fixes the slot, so gaps survive: orders 1 and 3 fill the
            // first and third fields and leave the second blank. Orders outside 1 to 6 have no
            // field and are skipped.
            const int n = q.FieldByName(QStringLiteral("DSP_ORDER"))->AsInteger() - 1;
            if (n < 0 || n >= 6)
                continue;
            edtBank[n]->SetText(
                QStringLiteral("%1").arg(q.FieldByName(QStringLiteral("SAKI_BANK_CD"))->AsInteger(), 4, 10, QLatin1Char('0')));
            lblBankNm[n]->SetCaption(q.FieldByName(QStringLiteral("BANK_CO_NM"))->AsString());
        }
    }
    for (int n = 0; n < 6; ++n) {
        edtBank[n]->SetEnabled(!FIsDspMode);
        btnBankList[n]->SetEnabled(!FIsDspMode);
    }
    msgWarn->setVisible(!FIsDspMode);
    msgInfo->setVisible(!FIsDspMode);
    ShowModal();
    return RetKey;
}

// Reads both kinds at once, so that switching tabs needs no further query and a tab that is never
// opened still has its rows when Store writes them back.
void TFMQBIPTRANSFEE::LoadLists()
{
    for (int kind = 1; kind <= 2; ++kind) {
        TObj_List& l = kind == 1 ? FTouhoFeeList : FSenpoFeeList;
        l.Clear();
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        // The open-ended bracket is stored with amount 0 and would sort first by amount. Ordering
        // by IS_LAST_ROW before TRD_GAK puts it at the end: 10000, 30000, 0.
        q.SQL->SetText(QStringLiteral("SELECT TRD_GAK, DOTEN_FEE, TATEN_FEE, DENSIN_FEE, BUNSHO_FEE FROM QB_TRANSFEE WHERE "
                                      "BANK_CD = :B AND BANK_BO_CD = :O AND KND_PAY_FEE = :K ORDER BY IS_LAST_ROW, TRD_GAK"));
        q.ParamByName(QStringLiteral("B"))->AsInteger = FBankCD;
        q.ParamByName(QStringLiteral("O"))->AsInteger = FBankBoCD;
        q.ParamByName(QStringLiteral("K"))->AsInteger = kind;
        q.Open();
        for (; !q.Eof() && l.Count() < kRows; q.Next()) {
            TTransFeeRec r;
            r.BANK_CD = FBankCD;
            r.BANK_BO_CD = FBankBoCD;
            r.KND_PAY_FEE = kind;
            r.TRD_GAK = q.FieldByName(QStringLiteral("TRD_GAK"))->AsCurrency;
            r.DOTEN_FEE = q.FieldByName(QStringLiteral("DOTEN_FEE"))->AsCurrency;
            r.TATEN_FEE = q.FieldByName(QStringLiteral("TATEN_FEE"))->AsCurrency;
            r.DENSIN_FEE = q.FieldByName(QStringLiteral("DENSIN_FEE"))->AsCurrency;
            r.BUNSHO_FEE = q.FieldByName(QStringLiteral("BUNSHO_FEE"))->AsCurrency;
            l.Add(r);
        }
    }
}

// Rebuilds the grid from the list of the current tab. The amount of a record is the upper bound of
// its own row and the lower bound of the next, so records of 30000 and 0 show as "0" to "30,000"
// and "30,000" with no upper bound.
void TFMQBIPTRANSFEE::ShowList()
{
    for (int r = 0; r < kRows; ++r) {
        lblFrom[r]->SetCaption(QString());
        if (r < kRows - 1)
            edtBound[r]->Clear();
        for (TssEdit* e : edtFee[r])
            e->Clear();
    }
    const TObj_List& l = CurrentList();
    // The first bracket starts at 0 even when nothing is stored, which gives the user a row to
    // type in. Only display mode with an empty list leaves the grid fully blank.
    if (!(FIsDspMode && l.Count() == 0))
        lblFrom[0]->SetCaption(QStringLiteral("0"));
    for (int i = 0; i < l.Count() && i < kRows; ++i) {
        const auto r = l.Item<TTransFeeRec>(i);
        // The last record never shows a bound, since its amount of 0 stands for no upper limit.
        if (i < l.Count() - 1 && i < kRows - 1) {
            edtBound[i]->SetText(FeeText(FeeYen(r.TRD_GAK)));
            lblFrom[i + 1]->SetCaption(FeeText(FeeYen(r.TRD_GAK)));
        }
        const Currency fees[] = {r.DOTEN_FEE, r.TATEN_FEE, r.DENSIN_FEE, r.BUNSHO_FEE};
        for (int c = 0; c < 4; ++c)
            edtFee[i][c]->SetText(FeeText(FeeYen(fees[c])));
    }
    for (int r = 0; r < kRows; ++r) {
        // A filled lower bound label is the mark of a row in use. CollectTab reads the same mark,
        // so the labels are state and not just display.
        const bool on = !lblFrom[r]->Caption().isEmpty() && !FIsDspMode;
        if (r < kRows - 1)
            edtBound[r]->SetEnabled(on);
        for (TssEdit* e : edtFee[r])
            e->SetEnabled(on);
    }
}

// Keeps the rows below in step with the bound being left. A positive bound opens the next row and
// becomes its lower limit; a blank or zero bound makes this row the last one and empties and
// disables all rows under it. Whether the bounds rise from row to row is left to CheckTab.
void TFMQBIPTRANSFEE::BoundExit(int Row)
{
    TssEdit* e = edtBound[Row];
    // Going back with F1 undoes the typing and leaves the rows below alone. An entry text that was
    // blank or zero comes back as blank.
    if (LastKey() == VK_F1) {
        const qint64 old = RemoveCommas(FEntry).trimmed().toLongLong();
        e->SetText(old > 0 ? FEntry : QString());
        return;
    }
    qint64 v = FeeValue(e);
    // An unreadable value or one above 9999999 is replaced by the entry text and read again, so
    // the steps below work on what the field now holds.
    if (!e->Text().trimmed().isEmpty() && (v < 0 || v > 9999999)) {
        e->SetText(FEntry);
        v = FeeValue(e);
    }
    if (v > 0) {
        e->SetText(FeeText(v));
        lblFrom[Row + 1]->SetCaption(FeeText(v));
        if (Row + 1 < kRows - 1)
            edtBound[Row + 1]->SetEnabled(true);
        for (TssEdit* f : edtFee[Row + 1])
            f->SetEnabled(true);
        return;
    }
    // With bounds of 10,000 and 30,000, clearing the first one also removes the 30,000 and the
    // fees of the second and third rows.
    e->Clear();
    for (int r = Row + 1; r < kRows; ++r) {
        lblFrom[r]->SetCaption(QString());
        if (r < kRows - 1) {
            edtBound[r]->Clear();
            edtBound[r]->SetEnabled(false);
        }
        for (TssEdit* f : edtFee[r]) {
            f->Clear();
            f->SetEnabled(false);
        }
    }
}

// Checks the visible tab only. On the first failure it puts the focus on the field at fault, shows
// a message and returns false.
bool TFMQBIPTRANSFEE::CheckTab()
{
    for (int r = 0; r < kRows; ++r) {
        // A row is in use when the bound above it is positive, and the first row always is. Each
        // used row needs all four fees; a fee of 0 passes, because only blank text is refused.
        const bool inUse = r == 0 || FeeValue(edtBound[r - 1]) > 0;
        if (!inUse)
            break;
        for (TssEdit* e : edtFee[r])
            if (e->Text().trimmed().isEmpty()) {
                e->SetFocus();
                ErrorMessage(QStringLiteral("振込手数料を入力してください。"), {dbkOk}, dbkOk, 724);
                return false;
            }
    }
    for (int n = 0; n < kRows - 2; ++n) {
        const qint64 next = FeeValue(edtBound[n + 1]);
        // Each bound must be greater than the one before it. 30,000 followed by 30,000 fails, and
        // so does a filled bound after a blank one, which reads as -1.
        if (next > 0 && !(FeeValue(edtBound[n]) > 0 && FeeValue(edtBound[n]) < next)) {
            edtBound[n + 1]->SetFocus();
            ErrorMessage(QStringLiteral("振込金額の入力に誤りがあります。"), {dbkOk}, dbkOk, 726);
            return false;
        }
    }
    return true;
}

// Rewrites the list of the current tab from the fields. It expects CheckTab to have passed and
// FTab to be still that of the tab on screen, since FTab picks both the list and the kind written
// to the records.
void TFMQBIPTRANSFEE::CollectTab()
{
    TObj_List& l = CurrentList();
    l.Clear();
    for (int r = 0; r < kRows; ++r) {
        if (lblFrom[r]->Caption().isEmpty())
            continue;
        TTransFeeRec rec;
        rec.BANK_CD = FBankCD;
        rec.BANK_BO_CD = FBankBoCD;
        rec.KND_PAY_FEE = FTab + 1;
        // The last row has no bound field, and a blank one reads as -1; both are stored as 0.
        // Bounds of 10,000, 30,000 and blank give three records with amounts 10000, 30000 and 0.
        const qint64 bound = r < kRows - 1 ? FeeValue(edtBound[r]) : 0;
        rec.TRD_GAK = FeeFromYen(bound > 0 ? bound : 0);
        Currency* fees[] = {&rec.DOTEN_FEE, &rec.TATEN_FEE, &rec.DENSIN_FEE, &rec.BUNSHO_FEE};
        for (int c = 0; c < 4; ++c)
            *fees[c] = FeeFromYen(std::max<qint64>(0, FeeValue(edtFee[r][c])));
        l.Add(rec);
        // An empty bound ends the list: it is the open-ended last bracket.
        if (bound <= 0)
            break;
    }
}

// Returns false and stays on the old tab when its fields fail the check. The callers move the
// focus to a field only after a true result.
bool TFMQBIPTRANSFEE::ChangeTab(int Index)
{
    if (Index == FTab)
        return true;
    // Taking the focus away makes the field being edited run its exit handler, so that the check
    // and the collection below see its final text.
    tabKind->setFocus();
    if (!FIsDspMode) {
        if (!CheckTab())
            return false;
        // Has to come before FTab changes, otherwise these fields would go into the list of the
        // other tab.
        CollectTab();
    }
    FTab = Index;
    tabKind->SetTabIndex(Index);
    ShowList();
    return true;
}

// A blank slot is valid and leaves Name untouched, so callers pass an empty string to begin with.
// A filled slot must be digits, a bank known to the master, not the bank being edited, and not a
// repeat of an earlier slot.
bool TFMQBIPTRANSFEE::BankValid(int n, QString* Name)
{
    const QString t = TrimZen(edtBank[n]->Text());
    if (t.isEmpty())
        return true;
    if (!IsDigitOnly(t))
        return false;
    const int cd = t.toInt();
    QString nm, kana;
    // Without the master module no code can be looked up, so every filled slot counts as invalid.
    if (!DMQB_MASTER || !DMQB_MASTER->GetName_BANKCPNY(cd, nm, kana) || cd == FBankCD)
        return false;
    // Only earlier slots are compared, so of two equal codes the later one is refused. If the
    // repeat is typed into the earlier slot, leaving it passes, and OKClick then reports the later
    // slot.
    for (int i = 0; i < n; ++i) {
        const QString o = TrimZen(edtBank[i]->Text());
        if (!o.isEmpty() && o.toInt() == cd)
            return false;
    }
    if (Name)
        *Name = nm;
    return true;
}

// Settles a bank field as it is left: a valid code is padded to four digits, so "5" becomes
// "0005", and its name is shown beside it.
void TFMQBIPTRANSFEE::BankExit(int n)
{
    TssEdit* e = edtBank[n];
    if (LastKey() == VK_F1)
        e->SetText(FEntry);
    QString nm;
    if (BankValid(n, &nm)) {
        const QString t = TrimZen(e->Text());
        e->SetText(t.isEmpty() ? QString() : QStringLiteral("%1").arg(t.toInt(), 4, 10, QLatin1Char('0')));
        lblBankNm[n]->SetCaption(nm);
        return;
    }
    // The entry text is tested as well, since it may itself be invalid by now, for instance if an
    // earlier slot has since taken the same code. In that case the field ends up blank.
    e->SetText(FEntry);
    if (!BankValid(n, &nm)) {
        e->Clear();
        nm.clear();
    }
    lblBankNm[n]->SetCaption(nm);
    // Enter is already moving the focus while this handler runs, so the return to the refused
    // field is queued until that move is over.
    if (LastKey() == VK_RETURN)
        QTimer::singleShot(0, e, [e] { e->SetFocus(); });
}

void TFMQBIPTRANSFEE::BankList(int n)
{
    if (FIsDspMode)
        return;
    std::unique_ptr<TFMQBSLBANKCPNY> f(new TFMQBSLBANKCPNY(this));
    const QString t = TrimZen(edtBank[n]->Text());
    // A blank field is passed to the list as -1, so it does not look like bank 0.
    int code = t.isEmpty() ? -1 : t.toInt();
    // 13 is the accepting result, as with RetKey of this screen. With any other result the field
    // stays as it was.
    if (f->Execute(code, false) == 13) {
        edtBank[n]->SetText(QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0')));
        QString nm;
        lblBankNm[n]->SetCaption(BankValid(n, &nm) ? nm : QString());
        // The step to the next control starts from the control that has the focus, so the field
        // takes it first. Leaving the field then runs BankExit on the chosen code, which settles a
        // choice that is not valid here.
        edtBank[n]->SetFocus();
        focusNextPrevChild(true);
    }
}

void TFMQBIPTRANSFEE::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // In display mode the entry fields are disabled and cannot take the focus, so it goes to the
    // tabs.
    if (FIsDspMode)
        tabKind->setFocus();
    else
        edtBound[0]->SetFocus();
}

// Handles the keys that cross tabs or open the bank list, and passes the rest to the base form.
// Key is set to 0 for a key dealt with here. LastKey is set before ChangeTab, because the exit
// handlers that ChangeTab sets off read it.
void TFMQBIPTRANSFEE::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = focusWidget();
    if (Shift.Empty() && Key == VK_F6) {
        // F6 is the last key when the field is left: a field gone back to
        // with F1 keeps what was changed in it.
        Key = 0;
        SetLastKey(VK_F6);
        ChangeTab(1 - FTab);
        return;
    }
    if (Shift.Empty() && Key == VK_F2) {
        for (int n = 0; n < 6; ++n)
            if (f == edtBank[n]) {
                Key = 0;
                BankList(n);
                return;
            }
    }
    if (Shift.Empty() && Key == VK_RETURN && FTab == 0 && !FIsDspMode) {
        // Enter from the last fee of the first tab goes on to the second tab.
        for (int r = kRows - 1; r >= 0; --r)
            if (edtFee[r][3]->Enabled()) {
                if (f == edtFee[r][3]) {
                    Key = 0;
                    SetLastKey(VK_RETURN);
                    if (ChangeTab(1))
                        edtBound[0]->SetFocus();
                    return;
                }
                break;
            }
    }
    // The reverse of the Enter step above: F1 in the first bound of the second tab goes back to
    // the last enabled fee of the first tab.
    if (Shift.Empty() && Key == VK_F1 && FTab == 1 && f == edtBound[0] && !FIsDspMode) {
        Key = 0;
        edtBound[0]->SetText(FEntry);
        SetLastKey(VK_F1);
        if (ChangeTab(0))
            for (int r = kRows - 1; r >= 0; --r)
                if (edtFee[r][3]->Enabled()) {
                    edtFee[r][3]->SetFocus();
                    break;
                }
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBIPTRANSFEE::OKClick()
{
    if (FIsDspMode) {
        RetKey = 13;
        Close();
        return;
    }
    // The field being left is tested first.
    btnOK->SetFocus();
    // Only the visible tab is checked here. The other list holds what ChangeTab collected when
    // that tab was left, or what LoadLists read if it was never opened.
    const bool tabOk = CheckTab();
    if (tabOk)
        CollectTab();
    int bad = -1;
    // The banks are tested even if the fees have failed, so one press of OK can report both. The
    // search stops at the first bad slot.
    for (int n = 0; n < 6 && bad < 0; ++n)
        if (!BankValid(n))
            bad = n;
    if (bad >= 0) {
        ErrorMessage(QStringLiteral("%1が正しくありません。").arg(QStringLiteral("銀行%1").arg(bad + 1)), {dbkOk}, dbkOk, 727);
        // When the fee check has failed too, the focus stays on the field CheckTab chose.
        if (tabOk) {
            edtBank[bad]->SetFocus();
            edtBank[bad]->selectAll();
        }
    }
    if (!tabOk || bad >= 0)
        return;
    if (ConfirmMessageW(QStringLiteral("更新しますか？"), kBtnYesNo, kDefYes) == dmrNo)
        return;
    // A failed store keeps the screen open with what was typed.
    if (!Store())
        return;
    RetKey = 13;
    Close();
}

// Replaces the stored rows instead of updating them, so brackets and banks removed on the screen
// also vanish from the tables. The fee rows belong to the bank and branch.
bool TFMQBIPTRANSFEE::Store()
{
    return RunBankWrite(MenuString(), QStringLiteral("振込手数料情報"), [&](TFDConnection* c) {
        c->ExecSQL(QStringLiteral("DELETE FROM QB_TRANSFEE WHERE BANK_CD = :B AND BANK_BO_CD = :O"), {FBankCD, FBankBoCD});
        for (int kind = 1; kind <= 2; ++kind) {
            const TObj_List& l = kind == 1 ? FTouhoFeeList : FSenpoFeeList;
            for (int i = 0; i < l.Count(); ++i) {
                const auto r = l.Item<TTransFeeRec>(i);
                // An amount of 0 marks the open-ended bracket and sets IS_LAST_ROW, which
                // LoadLists relies on for its order.
                c->ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, TRD_GAK, "
                                             "DOTEN_FEE, TATEN_FEE, DENSIN_FEE, BUNSHO_FEE) VALUES (:B, :O, :K, :L, :G, :F1, "
                                             ":F2, :F3, :F4)"),
                              {FBankCD, FBankBoCD, kind, r.TRD_GAK.Raw() == 0 ? 1 : 0, FeeYen(r.TRD_GAK), FeeYen(r.DOTEN_FEE),
                               FeeYen(r.TATEN_FEE), FeeYen(r.DENSIN_FEE), FeeYen(r.BUNSHO_FEE)});
            }
        }
        // These rows are keyed by the bank alone, so a change made for one branch holds for every
        // branch of that bank.
        c->ExecSQL(QStringLiteral("DELETE FROM QB_BANKGRUP WHERE MOTO_BANK_CD = :B"), {FBankCD});
        for (int n = 0; n < 6; ++n) {
            const QString t = TrimZen(edtBank[n]->Text());
            // The slot number is saved as DSP_ORDER, and blank slots write no row, so each code
            // returns to the same field at the next load.
            if (!t.isEmpty())
                c->ExecSQL(QStringLiteral("INSERT INTO QB_BANKGRUP (MOTO_BANK_CD, SAKI_BANK_CD, DSP_ORDER) VALUES (:M, :S, :D)"),
                              {FBankCD, t.toInt(), n + 1});
        }
    });
}

// ---- the guide window ------------------------------------------------------------

TFMQBWNBankFeeGuide::TFMQBWNBankFeeGuide(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBWNBankFeeGuide"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNBankFeeGuide"));
    SetCaption(QStringLiteral("解説"));
    const QStringList lines{
        QStringLiteral("　一般的には、「他行宛て」の振込の場合、「同行宛て」より高い振込手数料が適用されます。"),
        QStringLiteral("　しかし、同一銀行グループ間での振込の場合、「他行宛て」の振込であっても「同行他店宛」の"),
        QStringLiteral("振込手数料が適用されるケースがあります。"),
        QStringLiteral("　その場合は、「振込手数料が同行他店宛扱いとなる他行」欄に、該当する振込先の金融機関ｺｰﾄﾞ"),
        QStringLiteral("を登録します。振込依頼書やファームバンキング用データ作成時に「同行他店宛」の振込手数料で"),
        QStringLiteral("計算を行います。")};
    auto* head = new TLabel(this, this);
    head->SetCaption(QStringLiteral("「振込手数料が同行他店宛扱いとなる他行」欄について"));
    head->SetBounds(16, 12, 700, 22);
    int w = 0;
    for (int i = 0; i < lines.size(); ++i) {
        auto* l = new TLabel(this, this);
        l->SetCaption(lines[i]);
        // The label has to take the size of its text before its width is read, because the widest
        // line decides the width of the window.
        l->adjustSize();
        l->move(16, 44 + i * 22);
        w = std::max(w, l->width());
    }
    // Leaves a margin of 16 on both sides and 50 below the text for the button. Six lines give a
    // height of 44 + 132 + 50 = 226, with the button starting at 186 and its right edge in line
    // with the widest text.
    SetClientSize(w + 32, 44 + int(lines.size()) * 22 + 50);
    btnClose = new TssButton(this, this);
    btnClose->SetName(QStringLiteral("btnClose"));
    btnClose->SetCaption(QStringLiteral("閉じる"));
    btnClose->SetBounds(w + 16 - 96, 44 + int(lines.size()) * 22 + 10, 96, 30);
    btnClose->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMQBWNBankFeeGuide::~TFMQBWNBankFeeGuide()
{
    DoDestroy();
}

void TFMQBWNBankFeeGuide::Execute()
{
    ShowModal();
}
