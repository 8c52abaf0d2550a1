/*
 * Shows one payment plan's total split into cash, bank transfer, automatic debit and bills, and
 * lets the user redistribute it. Execute takes the plan's key and the menu's update right,
 * LoadSplit fills the fields, and the modal loop then runs until a button closes it. The first
 * three amounts are typed, while the bills are the remainder of the total, recomputed as an amount
 * is left and again on OK. StoreSplit writes the result only if the plan's stored total is still
 * the one that was loaded; otherwise the dialog reloads and stays open.
 */
#include "links/QBIPPayDetail.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBCFRvPayPlan.h"
#include "links/QBDMRvPayPlan.h"
#include "links/QBPayPlanSettle.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>
#include <QPalette>

namespace {

// Integer digits of cash, deposit and automatic debit; of the bill amount.
constexpr int kSplitDigits = 11;

qint64 SplitYen(Currency C)
{
    return PlanYenValue(C);
}

} // namespace

TFMQBIPPayDetail::TFMQBIPPayDetail(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBIPPayDetail"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPPayDetail"));
    SetCaption(QStringLiteral("支払内訳の入力"));
    SetClientSize(520, 400);
    KeyPreview = true;
    auto label = [this](const QString& Caption, int X, int Y, int W) { return MakePlanLabel(this, this, Caption, X, Y, W); };
    MakePlanDialogHead(this, this, 380, lblYmd, lblCstm);
    // The split, its total and its message stand on the heading colour.
    const QColor head = ColorToQColor(GetHeadPanelColor());
    QGroupBox* grp = MakePlanGroup(this, QStringLiteral("grbUtiwake"), QStringLiteral("支払内訳"), 16, 76, 488, 200);
    QPalette pal = grp->palette();
    pal.setColor(QPalette::Window, head);
    grp->setPalette(pal);
    grp->setAutoFillBackground(true);
    label(QStringLiteral("支払予定額計"), 32, 106, 130);
    pnlTotal = new TPanel(this, this);
    pnlTotal->SetName(QStringLiteral("pnlTotal"));
    pnlTotal->SetBounds(170, 104, 180, 26);
    pnlTotal->Alignment = TAlignment::taRightJustify;
    pnlTotal->SetColor(GetHeadPanelColor());
    const QString caps[] = {QStringLiteral("現金支払"), QStringLiteral("預金振込"), QStringLiteral("自動引落"),
                            QStringLiteral("手形・電債")};
    const char* names[] = {"edtCash", "edtYokin", "edtWithDrow", "edtDrft"};
    // The position in this table is the index that Field, FieldYen and SetField use, so the order
    // must match the one in Field: 0 to 2 are the typed amounts, 3 is the bills.
    TEdit** fields[] = {&edtCash, &edtYokin, &edtWithDrow, &edtDrft};
    for (int i = 0; i < 4; ++i) {
        label(caps[i], 32, 142 + i * 32, 130);
        // The bills field is one digit wider (12 instead of 11). FieldYen parses with the same
        // widths, so both places have to change together.
        TEdit* e = MakePlanYenEdit(this, this, QString::fromLatin1(names[i]), i < 3 ? kSplitDigits : kSplitDigits + 1, 170, 140 + i * 32, 180);
        *fields[i] = e;
        // Only the typed amounts get handlers. The text on entry is kept so that AmountExit can
        // hand it to the exit check as the previous value. The lambdas capture e and i by value
        // because both are gone once the loop ends.
        if (i < 3) {
            e->OnEnter = [this, e](TObject*) { FOldValue = e->Text(); };
            e->OnExit = [this, i](TObject*) { AmountExit(i); };
        }
    }
    SetPlanYenShown(edtDrft);
    btnReCalc = new TssButton(this, this);
    btnReCalc->SetName(QStringLiteral("btnReCalc"));
    btnReCalc->SetCaption(QStringLiteral("約定により再計算"));
    btnReCalc->SetBounds(360, 140, 140, 28);
    // Without a focus policy a click leaves the focus in the amount being edited, so that field's
    // OnExit does not run ahead of the recalculation.
    btnReCalc->setFocusPolicy(Qt::NoFocus);
    btnReCalc->OnClick = [this](TObject*) { ReCalcClick(); };
    MakePlanDialogFoot(this, this, 520, 290, pnlMessage, btnOK, btnCancel, [this] { OKClick(); }, [this] {
        FRetKey = 3;
        Close();
    });
    pnlMessage->SetColor(GetHeadPanelColor());
    // Comes last, when all the controls built above exist.
    DoCreate();
}

TFMQBIPPayDetail::~TFMQBIPPayDetail()
{
    DoDestroy();
}

TEdit* TFMQBIPPayDetail::Field(int Index) const
{
    TEdit* const f[] = {edtCash, edtYokin, edtWithDrow, edtDrft};
    return f[Index];
}

// The result starts at 0 and is passed to the parser to fill in. The parser's return value is not
// looked at here; OKClick does the range checks before anything is stored.
qint64 TFMQBIPPayDetail::FieldYen(int Index) const
{
    qint64 v = 0;
    PlanParseYen(Field(Index)->Text(), Index < 3 ? kSplitDigits : kSplitDigits + 1, v);
    return v;
}

void TFMQBIPPayDetail::SetField(int Index, qint64 Value)
{
    Field(Index)->SetText(PlanYenText(Value));
}

// Bills are the total less the three typed amounts: with a total of 100,000, cash 30,000 and
// transfer 50,000 they become 20,000. Typed amounts above the total make them negative, which is
// why OKClick checks them separately.
void TFMQBIPPayDetail::UpdateBills()
{
    SetField(3, FYoteiGak - (FieldYen(0) + FieldYen(1) + FieldYen(2)));
}

// True when an existing plan cannot be changed, being approved or lacking the update right.
// Without a plan record it is false even if the right is missing, so FormShow tests the right on
// its own first.
bool TFMQBIPPayDetail::MessageShown() const
{
    return FHasHeader && (FIsAdmit == 1 || !FIsCanUpdate);
}

// Returns how the dialog ended: 13 after a successful store, 3 for cancel or for OK on a plan that
// cannot be changed. The value starts at 0 for each run.
Word TFMQBIPPayDetail::Execute(bool LK_IsTokuisaki, int LK_CstmCD, int LK_YoteiYMD)
{
    FIsTokuisaki = LK_IsTokuisaki;
    FCstmCD = LK_CstmCD;
    FYoteiYMD = LK_YoteiYMD;
    FRetKey = 0;
    // Has to be known before LoadSplit, which enables the fields and picks the message by it.
    FIsCanUpdate = CanUpdateMenu(MenuString());
    ShowPlanDialogHead(lblYmd, lblCstm, FYoteiYMD, !FIsTokuisaki, FCstmCD);
    ShowPlanDialogRight(btnOK, btnCancel, FIsCanUpdate);
    LoadSplit();
    ShowModal();
    return FRetKey;
}

// Runs before the dialog is shown and again after a failed store, when it replaces whatever was
// typed with the stored amounts and takes a fresh total for the next comparison.
void TFMQBIPPayDetail::LoadSplit()
{
    TAgeAmnt rec;
    FHasHeader = DMQB_MASTER && DMQB_MASTER->Get_AgeAmnt(FIsTokuisaki, FCstmCD, FYoteiYMD, rec);
    if (FHasHeader) {
        // Kept as loaded, because ReCalcClick starts from this split and not from the fields.
        FOldUtiwake.CASH_GAK = rec.CASH_GAK;
        FOldUtiwake.YOKIN_GAK = rec.YOKIN_GAK;
        FOldUtiwake.WITHDROW_GAK = rec.WITHDROW_GAK;
        FOldUtiwake.DRFT_GAK = rec.DRFT_GAK;
        FIsAdmit = rec.IS_ADMIT;
        // The total as stored (the four ways may have drifted from it only
        // through another writer; the check on store compares it), less
        // what payments made took off the plan: that is paid already.
        try {
            TFDQuery q(nullptr);
            q.ConnectionName = DMConnectionName();
            q.SQL->SetText(QStringLiteral("SELECT A.TRD_GAK, (SELECT COALESCE(SUM(L.YOTEI_GAK), 0) FROM QB_AGMEISAI L WHERE "
                                          "L.CSTM_CD = A.CSTM_CD AND L.YOTEI_YMD = A.PROC_YMD AND %1) AS PAID FROM "
                                          "QB_AGEAMNT A WHERE A.IS_TOKUISAKI = :S AND A.CSTM_CD = :C AND A.IS_KAISHU = 0 "
                                          "AND A.PROC_YMD = :Y")
                               .arg(PlanPaymentLineSql(QStringLiteral("L"))));
            q.ParamByName(QStringLiteral("S"))->AsInteger = FIsTokuisaki ? 1 : 0;
            q.ParamByName(QStringLiteral("C"))->AsInteger = FCstmCD;
            q.ParamByName(QStringLiteral("Y"))->AsInteger = FYoteiYMD;
            q.Open();
            // Two totals are kept. FStoredGak is the column value that StoreSplit compares
            // against; FYoteiGak is the amount to split, with the payment lines added by their
            // sign. With TRD_GAK 100,000 and PAID -30,000 they are 100,000 and 70,000.
            FStoredGak = q.Eof() ? 0 : SplitYen(q.FieldByName(QStringLiteral("TRD_GAK"))->AsCurrency);
            FYoteiGak = q.Eof() ? 0 : FStoredGak + SplitYen(q.FieldByName(QStringLiteral("PAID"))->AsCurrency);
        } catch (const std::exception&) {
            FYoteiGak = FStoredGak = 0;
        }
        SetField(0, SplitYen(rec.CASH_GAK));
        SetField(1, SplitYen(rec.YOKIN_GAK));
        SetField(2, SplitYen(rec.WITHDROW_GAK));
        // The bills appear as stored here; they are derived from the total only once an amount is
        // left or OK is pressed.
        SetField(3, SplitYen(rec.DRFT_GAK));
        pnlTotal->SetCaption(PlanYenText(FYoteiGak));
    } else {
        FOldUtiwake = TAgeUtiwake();
        FIsAdmit = 0;
        FYoteiGak = FStoredGak = 0;
        for (int i = 0; i < 4; ++i)
            SetField(i, 0);
        pnlTotal->SetCaption(PlanYenText(0));
    }
    const bool editable = FIsAdmit != 1 && FIsCanUpdate;
    for (int i = 0; i < 3; ++i)
        Field(i)->SetEnabled(editable);
    btnReCalc->SetEnabled(editable);
    pnlMessage->SetCaption(FIsCanUpdate
                               ? QStringLiteral("当%1データは%2のため、\n修正できません。")
                                     .arg(QStringLiteral("支払予定"), QStringLiteral("承認済み"))
                               : QStringLiteral("当メニューに更新権限がないため、\r\n修正できません。"));
    pnlMessage->setVisible(MessageShown());
}

void TFMQBIPPayDetail::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    if (!FIsCanUpdate)
        btnCancel->SetFocus();
    else if (MessageShown())
        btnOK->SetFocus();
    else
        edtCash->SetFocus();
}

void TFMQBIPPayDetail::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F1 stays on the cash field; from "ＯＫ" it goes to the other button
    // when nothing can be changed, else to the last field typed into (the
    // one before the recalculation button).
    const bool taken = PlanDialogF1(this, Key, Shift, [this](QWidget* From, TWinControl*& To) {
        if (From == edtCash)
            return true;
        if (From != btnOK)
            return false;
        To = MessageShown() ? static_cast<TWinControl*>(btnCancel) : edtWithDrow;
        return true;
    });
    if (!taken)
        TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBIPPayDetail::AmountExit(int Index)
{
    // A refused amount leaves the bills as they were.
    qint64 v = 0;
    if (PlanYenExit(Field(Index), LastKey() == VK_F1, FOldValue, kSplitDigits, FYoteiGak, v))
        UpdateBills();
}

// Recalculates from the loaded split, so amounts typed since then are overwritten. Payment terms
// are looked up only on the supplier side; otherwise default terms are passed. Nothing is stored
// until OK.
void TFMQBIPPayDetail::ReCalcClick()
{
    const TRcvPayInfo terms = DMQB_MASTER && !FIsTokuisaki ? DMQB_MASTER->Get_PayInfo(FCstmCD) : TRcvPayInfo();
    const TAgeUtiwake u =
        DMQB_MASTER ? DMQB_MASTER->Calc_AgeUtiwake(FOldUtiwake, Currency(), terms, true) : FOldUtiwake;
    SetField(0, SplitYen(u.CASH_GAK));
    SetField(1, SplitYen(u.YOKIN_GAK));
    SetField(2, SplitYen(u.WITHDROW_GAK));
    SetField(3, SplitYen(u.DRFT_GAK));
}

void TFMQBIPPayDetail::OKClick()
{
    if (!PlanYensInRange({edtCash, edtYokin, edtWithDrow}, kSplitDigits, FYoteiGak))
        return;
    // The remainder is derived again before it is checked, so what gets stored follows the three
    // amounts as they stand now, including after a recalculation that filled in the bills itself.
    UpdateBills();
    if (!PlanInRange(FieldYen(3), FYoteiGak)) {
        edtCash->SetFocus();
        return;
    }
    // On a plan that cannot be changed OK only closes, with the same result as cancel, and no
    // write is attempted.
    if (MessageShown()) {
        FRetKey = 3;
        Close();
        return;
    }
    if (StoreSplit()) {
        FRetKey = 13;
        Close();
    }
}

// Returns true only when the write went through. The key, the lock and the update are handled
// inside one RunPlanWrite call, and a refusal leaves it by exception.
bool TFMQBIPPayDetail::StoreSplit()
{
    const int side = FIsTokuisaki ? 1 : 0;
    const qint64 cash = FieldYen(0), yokin = FieldYen(1), auto_ = FieldYen(2), drft = FieldYen(3);
    const QString menu = MenuString();
    const QString caption = Caption();
    const bool ok = RunPlanWrite(menu, FIsCanUpdate, [&](TFDConnection* Conn) {
        TLOCK_AGE holder;
        const int lock = TryLockPlanDate(side, FCstmCD, FYoteiYMD, menu, true, holder);
        // 0 means the date's lock was not obtained. The message travels inside the exception, so
        // holder and caption are copied into it: the locals no longer exist once the stack has
        // unwound.
        if (lock == 0)
            throw EPlanRefused([holder, caption] {
                if (DMQB_LOCK)
                    DMQB_LOCK->LockErrorMessage_Age(holder, caption);
            });
        // The total and the approval flag in the WHERE clause detect changes made since loading.
        // If 100,000 was loaded and another client has made it 120,000, or has approved the plan,
        // no row matches and n is 0. The comparison needs FStoredGak, since FYoteiGak includes the
        // payments. The amounts pass as double, which holds whole yen of this size exactly.
        const int n = Conn->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET CASH_GAK = :CASH, YOKIN_GAK = :YOKIN, "
                                                   "WITHDROW_GAK = :WD, DRFT_GAK = :DRFT, UPD_SEQNO = UPD_SEQNO + 1 "
                                                   "WHERE IS_TOKUISAKI = :S AND CSTM_CD = :C AND IS_KAISHU = 0 AND "
                                                   "PROC_YMD = :Y AND TRD_GAK = :T AND IS_ADMIT = 0"),
                                    {QVariant::fromValue(double(cash)), double(yokin), double(auto_), double(drft), side,
                                     FCstmCD, FYoteiYMD, double(FStoredGak)})
                          .Value();
        if (n == 0)
            PlanRefuse(QStringLiteral("他のクライアントの処理により、「支払予定額計」が変更されました。\n最新の状態で再表示します。"));
        // Released only when the lock call returned 1; with any other nonzero result the lock is
        // left as it is.
        if (lock == 1)
            UnlockPlanDate(side, FCstmCD, FYoteiYMD, menu);
    });
    if (!ok)
        LoadSplit();
    return ok;
}
