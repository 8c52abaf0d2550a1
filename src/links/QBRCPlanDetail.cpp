/*
 * Lets the user correct one payment plan line in QB_AGMEISAI: its three deductions and an amount
 * held over to a later date. Execute keeps the line's key, LoadLine fills the fields and the Old
 * values from the database, and each field's exit recomputes the planned total. OKClick locks the
 * dates the change touches, then StorePlanLine updates the line, the QB_AGEAMNT headers and the
 * carried line holding the held amount in one RunPlanWrite. The Old values decide which rows need
 * writing, so they must come from the same load the user is looking at. Execute answers 13 when
 * the line was stored or is gone, else 3.
 */
#include "links/QBRCPlanDetail.h"

#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "core/QBMasterRecords.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBCFRvPayPlan.h"
#include "links/QBDMRvPayPlan.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QDate>
#include <QTimer>

namespace {

// Digits of one entered amount. The computed total gets one more, because a base less four amounts
// can be longer than any of them: 0 less four times -999,999,999 is 3,999,999,996, ten digits.
constexpr int kLineDigits = 9;

QString LineEraDate(int Ymd)
{
    return FormatEraDate(YmdToDate(Ymd));
}

// Raised when an UPDATE finds no row to change, that is, when the line or header is no longer the
// one that was loaded.
QString ChangedText(int Ymd)
{
    return QStringLiteral("他のクライアントの処理により、%1の金額が変更されました。\n最新の状態で再表示します。").arg(LineEraDate(Ymd));
}

// Used twice for the plan's own date: as a plain message before the write starts, and as the
// refusal inside it, in case the approval came in between.
QString ApprovedText(int Ymd)
{
    return QStringLiteral("他のクライアントにより%1の承認処理が行われたため、更新できません。\n最新の状態で再表示します。")
        .arg(LineEraDate(Ymd));
}

// The refusal for the carried line: the conditions in MoveCarriedLine and DeleteCarriedLine
// matched no row.
const QString kCarriedChanged = QStringLiteral("他のクライアントにより処理が行われたため、更新できません。\n最新の状態で表示します。");

// Whole yen go to the query parameters as double. Amounts of ten digits are far below 2^53, so
// none loses a yen.
double LineDbl(qint64 V)
{
    return static_cast<double>(V);
}

// One plan line with the approval flag of its date's header. A default row, with Found false,
// stands for "no such line" and for "nothing carried on".
struct TLineRow {
    bool Found = false;
    qint64 Prev = 0, Yotei = 0, Sosai = 0, Nebiki = 0, Waribiki = 0, NextHoryu = 0;
    int NextYmd = 0, UpdSeq = 0, FbSeq = 0, HeadAdmit = 0;
};

// The five values after Conn are the full key of a line. Inside a write the caller must pass the
// write's own connection, so that the read belongs to the same transaction; null reads over the
// named connection instead.
TLineRow ReadLine(TFDConnection* Conn, int Side, int Cstm, int DenSeq, int Minus, int Ymd)
{
    TFDQuery q(nullptr);
    if (Conn)
        q.Connection = Conn;
    else
        q.ConnectionName = DMConnectionName();
    // The LEFT JOIN keeps a line whose date has no header yet; an inner join would make such a
    // line look deleted.
    q.SQL->SetText(QStringLiteral("SELECT L.PREV_HORYU_GAK, L.YOTEI_GAK, L.SOSAI_GAK, L.NEBIKI_GAK, L.WARIBIKI_GAK, "
                                  "L.NEXT_HORYU_GAK, L.NEXT_YOTEI_YMD, L.UPD_SEQNO, L.FB_SEQ, A.IS_ADMIT FROM QB_AGMEISAI "
                                  "L LEFT JOIN QB_AGEAMNT A ON A.IS_TOKUISAKI = L.IS_TOKUISAKI AND A.CSTM_CD = L.CSTM_CD "
                                  "AND A.IS_KAISHU = 0 AND A.PROC_YMD = L.YOTEI_YMD WHERE L.IS_TOKUISAKI = :S AND "
                                  "L.CSTM_CD = :C AND L.DENPYO_SEQ = :D AND L.IS_MINUS = :M AND L.YOTEI_YMD = :Y"));
    q.ParamByName(QStringLiteral("S"))->AsInteger = Side;
    q.ParamByName(QStringLiteral("C"))->AsInteger = Cstm;
    q.ParamByName(QStringLiteral("D"))->AsInteger = DenSeq;
    q.ParamByName(QStringLiteral("M"))->AsInteger = Minus;
    q.ParamByName(QStringLiteral("Y"))->AsInteger = Ymd;
    q.Open();
    TLineRow r;
    if (q.Eof())
        return r;
    auto yen = [&q](const char* F) { return PlanYenValue(q.FieldByName(QString::fromLatin1(F))->AsCurrency()); };
    r.Found = true;
    r.Prev = yen("PREV_HORYU_GAK");
    r.Yotei = yen("YOTEI_GAK");
    r.Sosai = yen("SOSAI_GAK");
    r.Nebiki = yen("NEBIKI_GAK");
    r.Waribiki = yen("WARIBIKI_GAK");
    r.NextHoryu = yen("NEXT_HORYU_GAK");
    r.NextYmd = q.FieldByName(QStringLiteral("NEXT_YOTEI_YMD"))->AsInteger;
    r.UpdSeq = q.FieldByName(QStringLiteral("UPD_SEQNO"))->AsInteger;
    r.FbSeq = q.FieldByName(QStringLiteral("FB_SEQ"))->AsInteger;
    r.HeadAdmit = q.FieldByName(QStringLiteral("IS_ADMIT"))->AsInteger;
    return r;
}

// What a load shows of a line and of the line its hold went to, as one
// text: equal texts give the same dialog.
QString LineStateText(const TLineRow& R, const TLineRow& Chain)
{
    // The slashes keep neighbouring numbers apart: 1 and 23 give 1/23, 12 and 3 give 12/3. UpdSeq
    // is part of the text, so a store that raised only the counter still counts as a change.
    auto one = [](const TLineRow& L) {
        return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9/%10/%11")
            .arg(L.Found)
            .arg(L.Prev)
            .arg(L.Yotei)
            .arg(L.Sosai)
            .arg(L.Nebiki)
            .arg(L.Waribiki)
            .arg(L.NextHoryu)
            .arg(L.NextYmd)
            .arg(L.UpdSeq)
            .arg(L.FbSeq)
            .arg(L.HeadAdmit);
    };
    return one(R) + QLatin1Char('|') + one(Chain);
}

// The header of a date: -1 when missing, else IS_ADMIT.
int HeaderAdmit(TFDConnection* Conn, int Side, int Cstm, int Ymd)
{
    // Conn is used without a test, so the caller checks it first. A null result, as when no row
    // matches, becomes -1, which keeps a missing header apart from an unapproved one (0).
    const QVariant v = Conn->ExecSQLScalar(QStringLiteral("SELECT IS_ADMIT FROM QB_AGEAMNT WHERE IS_TOKUISAKI = :S AND "
                                                          "CSTM_CD = :C AND IS_KAISHU = 0 AND PROC_YMD = :Y"),
                                           {Side, Cstm, Ymd});
    return v.isNull() ? -1 : v.toInt();
}

} // namespace

TFMQBRCPlanDetail::TFMQBRCPlanDetail(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBRCPlanDetail"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCPlanDetail"));
    SetCaption(QStringLiteral("支払予定明細の修正"));
    SetClientSize(560, 470);
    // The form gets keys ahead of the focused control; the F1 handling in FormKeyDown depends on
    // that.
    KeyPreview = true;
    auto label = [this](const QString& Caption, int X, int Y, int W) { return MakePlanLabel(this, this, Caption, X, Y, W); };
    MakePlanDialogHead(this, this, 420, lblYmd, lblCstm);
    MakePlanGroup(this, QStringLiteral("grbYotei"), QStringLiteral("支払予定額"), 16, 74, 528, 270);
    // The captions, names and field pointers run in parallel: one index picks the same amount in
    // all three, so a new row has to go into each at the same place.
    const QString caps[] = {QStringLiteral("当月支払仕入高等"), QStringLiteral("売 掛 金 相 殺"), QStringLiteral("仕 入 値 引"),
                            QStringLiteral("仕 入 割 引 等"), QStringLiteral("今回支払保留額"), QStringLiteral("支 払 予 定 額")};
    const char* names[] = {"edtTradeGak", "edtSosai", "edtNebiki", "edtWaribiki", "edtHoryuGak", "edtYoteiGak"};
    TEdit** fields[] = {&edtTradeGak, &edtSosai, &edtNebiki, &edtWaribiki, &edtHoryuGak, &edtYoteiGak};
    for (int i = 0; i < 6; ++i) {
        // Rows are 34 apart: 102, 136, 170, 204, 238. The sixth skips one step and lands on 306,
        // leaving 272 free for the hold date, which is placed there below.
        const int y = 102 + i * 34 + (i == 5 ? 34 : 0);
        TLabel* l = label(caps[i], 32, y + 2, 140);
        if (i == 0)
            lblTradeGak = l;
        *fields[i] = MakePlanYenEdit(this, this, QString::fromLatin1(names[i]), i == 5 ? kLineDigits + 1 : kLineDigits, 180, y, 160);
    }
    for (TEdit* e : {edtTradeGak, edtYoteiGak})
        SetPlanYenShown(e);
    for (int i = 0; i < 4; ++i) {
        TEdit* e = Field(i);
        // One OldValue serves all four fields, since only the focused one needs it: AmountExit
        // hands it to PlanYenExit as the text from before the entry.
        e->OnEnter = [this, e](TObject*) { OldValue = e->Text(); };
        e->OnExit = [this, i](TObject*) { AmountExit(i); };
    }
    // Opens the date as soon as a non-zero hold is typed, so that the focus can move there
    // straight from this field; waiting for the exit would be too late. Text that is not a number
    // leaves the date as it was. The handler uses ipdNextDate, so this text must not change before
    // the date entry is created.
    edtHoryuGak->OnChange = [this](TObject*) {
        const QString t = RemoveCommas(TrimZen(edtHoryuGak->Text()));
        if (IsNumericString(t))
            ipdNextDate->SetEnabled(FCanHold && t.toLongLong() != 0);
    };
    ipdNextDate = new TaaInputDate(this, this);
    ipdNextDate->SetName(QStringLiteral("ipdNextDate"));
    ipdNextDate->SetDisplayFormat(dfNNYYMMDD);
    ipdNextDate->SetSpaceOK(true);
    ipdNextDate->SetBounds(180, 272, 220, 26);
    ipdNextDate->Loaded();
    // Kept for DateExit, which puts this date back on F1 or after a refused entry.
    ipdNextDate->OnEnter = [this](TObject*) { OldDate = NextDate(); };
    ipdNextDate->OnExit = [this](TObject*) { DateExit(); };
    lblNextWeek = label(QString(), 404, 274, 140);
    lblNextWeek->SetName(QStringLiteral("lblNextWeek"));
    MakePlanDialogFoot(this, this, 560, 360, pnlMessage, btnOK, btnCancel, [this] { OKClick(); }, [this] {
        FRetKey = 3;
        Close();
    });
    // Comes last, so that whatever it sets off finds all the controls in place.
    DoCreate();
}

TFMQBRCPlanDetail::~TFMQBRCPlanDetail()
{
    DoDestroy();
}

// The index order is offset, returns, discount, hold. Amount, AmountExit and the loops rely on it,
// and on index 3 being the hold, which has its own right to change. The index is not checked: 0 to
// 3 only.
TEdit* TFMQBRCPlanDetail::Field(int Index) const
{
    TEdit* const f[] = {edtSosai, edtNebiki, edtWaribiki, edtHoryuGak};
    return f[Index];
}

qint64 TFMQBRCPlanDetail::Amount(int Index) const
{
    qint64 v = 0;
    PlanParseYen(Field(Index)->Text(), kLineDigits, v);
    return v;
}

int TFMQBRCPlanDetail::NextDate() const
{
    return ipdNextDate->EnteredYmd();
}

// Dates set by code go through here, so that the weekday text follows them.
void TFMQBRCPlanDetail::SetNextDate(int Ymd)
{
    ipdNextDate->ShowYmd(Ymd);
    UpdateWeek();
}

// A date of 0 does not reach YmdToDate; the weekday is then padded blanks, which keeps the
// brackets in the caption.
void TFMQBRCPlanDetail::UpdateWeek()
{
    const int d = NextDate();
    lblNextWeek->SetCaption(
        QStringLiteral("(%1)に予定").arg(PadText(d > 0 ? GetYoubiText(YmdToDate(d)) : QString(), 2, true)));
}

// The total is the base less all four entries. With a base of 100,000, an offset of 10,000,
// returns of 5,000, a discount of 1,000 and a hold of 20,000, it is 64,000.
void TFMQBRCPlanDetail::UpdateYotei()
{
    edtYoteiGak->SetText(PlanYenText(FBase - (Amount(0) + Amount(1) + Amount(2) + Amount(3))));
}

// The key must be set before LoadLine, which reads the line by it. If the line is already gone,
// the dialog is not shown and the caller gets 13 at once.
Word TFMQBRCPlanDetail::Execute(int LK_IsTokuisaki, int LK_CstmCD, int LK_DenpyoSEQ, int LK_IsMinus, int LK_ProcYMD)
{
    FIsTokuisaki = LK_IsTokuisaki;
    FCstmCD = LK_CstmCD;
    FDenSEQ = LK_DenpyoSEQ;
    FIsMinus = LK_IsMinus;
    FProcYMD = LK_ProcYMD;
    FRetKey = 3;
    ShowPlanDialogRight(btnOK, btnCancel, CanUpdateMenu(MenuString()));
    ShowPlanDialogHead(lblYmd, lblCstm, FProcYMD, FIsTokuisaki == 0, FCstmCD);
    if (!LoadLine())
        return 13;
    ShowModal();
    return FRetKey;
}

// The line the hold went to is read too, because LoadLine decides from it whether the hold may
// change. Without a hold an empty row takes its place.
QString TFMQBRCPlanDetail::StoredLineState() const
{
    const TLineRow r = ReadLine(nullptr, FIsTokuisaki, FCstmCD, FDenSEQ, FIsMinus, FProcYMD);
    const TLineRow c = r.Found && r.NextHoryu != 0
                           ? ReadLine(nullptr, FIsTokuisaki, FCstmCD, FDenSEQ, FIsMinus, r.NextYmd)
                           : TLineRow{};
    return LineStateText(r, c);
}

// The first activation is left out because Execute has just loaded the line, and FClosing because
// a close is already queued. LoadLine overwrites the fields, hence the comparison before it.
void TFMQBRCPlanDetail::Activate()
{
    // Coming back to the dialog shows the line as it is stored now: a line
    // deleted meanwhile closes the dialog (13), one changed, approved or
    // transferred meanwhile is loaded again. While the stored line is as it
    // was loaded, what the user has typed stays.
    if (!IsFirstActivation() && !FClosing && isVisible() && StoredLineState() != FLoadedState)
        LoadLine();
    TFMWGPR_031::Activate();
}

// Shared by the first load, the return to the dialog and the reload after a refused store. It
// replaces all the Old values together with the fields; refreshing only some would make
// StorePlanLine pick the wrong rows to write.
bool TFMQBRCPlanDetail::LoadLine()
{
    // Taken before the line is read: a change that falls between the two reads leaves this text
    // older than the fields, so the next activation notices it and loads again.
    FLoadedState = StoredLineState();
    const TLineRow r = ReadLine(nullptr, FIsTokuisaki, FCstmCD, FDenSEQ, FIsMinus, FProcYMD);
    if (!r.Found) {
        FRetKey = 13;
        // Before the dialog is visible, Execute handles the missing line itself. Once it is open,
        // the close waits for the event loop, so that the handler that called this can finish
        // first; FClosing keeps a second one from being queued.
        if (isVisible() && !FClosing) {
            FClosing = true;
            QTimer::singleShot(0, this, [this] { Close(); });
        }
        return false;
    }
    // A line that took over a held amount starts from that amount, any other from its own plan.
    // With PREV_HORYU_GAK 20,000 the base is 20,000, whatever YOTEI_GAK holds.
    IsPrevHoryu = r.Prev != 0;
    FBase = IsPrevHoryu ? r.Prev : r.Yotei;
    lblTradeGak->SetCaption(IsPrevHoryu ? QStringLiteral("前 回 保 留 額") : QStringLiteral("当月支払仕入高等"));
    edtTradeGak->SetText(PlanYenText(FBase));
    edtSosai->SetText(PlanYenText(r.Sosai));
    edtNebiki->SetText(PlanYenText(r.Nebiki));
    edtWaribiki->SetText(PlanYenText(r.Waribiki));
    edtHoryuGak->SetText(PlanYenText(r.NextHoryu));
    SetNextDate(r.NextYmd);
    // StorePlanLine puts this counter into its WHERE, so a line stored by someone else since this
    // load is not overwritten.
    OldSEQ = r.UpdSeq;
    OldHoryuGak = r.NextHoryu;
    OldNextYMD = r.NextYmd;
    UpdateYotei();
    // Read back from the shown text, just as StorePlanLine reads the new total, so an untouched
    // entry compares equal and leaves the header alone.
    PlanParseYen(edtYoteiGak->Text(), kLineDigits + 1, OldYoteiGak);

    QString msg;
    // Both rights start closed, and the first reason that applies gives the message: no update
    // right, transfer data made, header approved. Only when none applies are they opened.
    FCanAdjust = false;
    FCanHold = false;
    if (!CanUpdateMenu(MenuString()))
        msg = QStringLiteral("当メニューの更新権限がないため、修正できません。");
    else if (r.FbSeq != 0)
        msg = QStringLiteral("当%1データは%2のため、\n修正できません。").arg(QStringLiteral("支払予定"), QStringLiteral("振込予定データを作成済み"));
    else if (r.HeadAdmit == 1)
        msg = QStringLiteral("当%1データは%2のため、\n修正できません。").arg(QStringLiteral("支払予定"), QStringLiteral("承認済み"));
    else {
        FCanAdjust = true;
        FCanHold = true;
        // An existing hold lives on as a line of its own on the later date. If that line has gone
        // into transfer data or has been held over again, the hold is fixed, while the three
        // deductions here stay open.
        if (OldHoryuGak != 0) {
            const TLineRow c = ReadLine(nullptr, FIsTokuisaki, FCstmCD, FDenSEQ, FIsMinus, OldNextYMD);
            if (c.Found && c.FbSeq != 0) {
                FCanHold = false;
                msg = QStringLiteral("「%1」から既に振込予定データを作成済のため、\n「%2」は修正できません。")
                          .arg(QStringLiteral("支払保留額"), QStringLiteral("支払保留額"));
            } else if (c.Found && c.NextYmd != 0) {
                FCanHold = false;
                msg = QStringLiteral("「%1」をさらに別の日に%2保留しているため、\n「%3」は修正できません。")
                          .arg(QStringLiteral("支払保留額"), QStringLiteral("支払"), QStringLiteral("支払保留額"));
            }
        }
    }
    // Only the first three fields; the hold at index 3 follows FCanHold below.
    for (int i = 0; i < 3; ++i)
        Field(i)->SetEnabled(FCanAdjust);
    edtHoryuGak->SetEnabled(FCanHold);
    ipdNextDate->SetEnabled(FCanHold && OldHoryuGak != 0);
    pnlMessage->SetCaption(msg);
    pnlMessage->setVisible(!msg.isEmpty());
    // A reload after a refused store starts again where a first load does.
    if (isVisible())
        FocusAfterLoad();
    return true;
}

// Without the update right the focus goes to the cancel button. With the right but a locked line
// it goes to OK, which then just closes.
void TFMQBRCPlanDetail::FocusAfterLoad()
{
    if (!CanUpdateMenu(MenuString()))
        btnCancel->SetFocus();
    else if (!FCanAdjust)
        btnOK->SetFocus();
    else
        edtSosai->SetFocus();
}

// LoadLine ran in Execute while the dialog was still hidden and so skipped the focus; it is set
// here.
void TFMQBRCPlanDetail::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    FocusAfterLoad();
}

void TFMQBRCPlanDetail::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F1 stays on the offset; from "ＯＫ" it goes back to the last field
    // that can be changed: the hold, else the discount, else the other
    // button.
    const bool taken = PlanDialogF1(this, Key, Shift, [this](QWidget* From, TWinControl*& To) {
        if (From == edtSosai)
            return true;
        if (From != btnOK)
            return false;
        if (FCanAdjust && FCanHold)
            To = edtHoryuGak;
        else if (FCanAdjust)
            To = edtWaribiki;
        else
            To = btnCancel;
        return true;
    });
    if (!taken)
        TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// When PlanYenExit returns false, nothing that depends on the amount is touched. LastKey tells it
// whether the field was left backwards with F1.
void TFMQBRCPlanDetail::AmountExit(int Index)
{
    qint64 v = 0;
    if (!PlanYenExit(Field(Index), LastKey() == VK_F1, OldValue, kLineDigits, FBase, v))
        return;
    // A hold needs a date and a date needs a hold. A new hold on a plan of 20240410 is offered
    // 20240510, a date already entered is kept, and a hold of 0 clears the date.
    if (Index == 3) {
        if (v != 0 && NextDate() == 0)
            SetNextDate(DateToYmd(AddMonths(1, false, YmdToDate(FProcYMD))));
        else if (v == 0)
            SetNextDate(0);
        ipdNextDate->SetEnabled(FCanHold && v != 0);
        UpdateWeek();
    }
    UpdateYotei();
}

void TFMQBRCPlanDetail::DateExit()
{
    if (LastKey() == VK_F1) {
        SetNextDate(OldDate);
        return;
    }
    // The entry is open only while an amount is held, and a held amount
    // needs a day after the plan's: a blank or partly typed date (read as
    // 0) is refused as one on or before it.
    const int d = NextDate();
    // Dates are yyyymmdd numbers, so they compare in calendar order: for a plan of 20240410,
    // 20240410 is refused and 20240411 accepted.
    if (d <= FProcYMD) {
        SetNextDate(OldDate);
        ipdNextDate->SetFocus();
        return;
    }
    UpdateWeek();
}

void TFMQBRCPlanDetail::OKClick()
{
    // Nothing can have been changed on a locked line, so OK ends like cancel, with 3 and without
    // locks or a write.
    if (!FCanAdjust) {
        FRetKey = 3;
        Close();
        return;
    }
    if (!PlanYensInRange({edtSosai, edtNebiki, edtWaribiki, edtHoryuGak}, kLineDigits, FBase))
        return;
    // StorePlanLine takes the new total from the shown field, so it is computed afresh from the
    // entries as they stand now.
    UpdateYotei();
    qint64 y = 0;
    PlanParseYen(edtYoteiGak->Text(), kLineDigits + 1, y);
    if (!PlanInRange(y, FBase)) {
        edtSosai->SetFocus();
        return;
    }
    const qint64 h = Amount(3);
    // The hold date is stored as it stands: leaving the hold has filled a
    // missing one, leaving the date has refused a blank one.
    const int d = h != 0 ? NextDate() : 0;
    // Collects the dates whose headers may be written. Moving a hold from 20240510 to 20240610 on
    // a plan of 20240410 locks all three; changing only its amount locks 20240410 and 20240510;
    // leaving the hold alone locks just the plan's date.
    QList<int> dates{FProcYMD};
    if (d == OldNextYMD) {
        if (h != OldHoryuGak)
            dates << OldNextYMD;
    } else {
        dates << OldNextYMD << d;
    }
    QList<int> taken;
    bool granted = true;
    for (int x : dates) {
        // 0 stands for "no hold date" on either the old or the new side and has no header to lock.
        if (x == 0 || taken.contains(x))
            continue;
        bool t = false;
        if (!LockPlanDate(FIsTokuisaki, FCstmCD, x, MenuString(), true, Caption(), t)) {
            granted = false;
            break;
        }
        // Only dates reported back through t are released below; one that was granted without it
        // is left as it is.
        if (t)
            taken << x;
    }
    // One refused lock is enough to skip the write.
    const bool stored = granted && StorePlanLine();
    // Runs after success and failure alike, so a refused store leaves none of these locks behind
    // while the dialog stays open.
    for (int x : taken)
        UnlockPlanDate(FIsTokuisaki, FCstmCD, x, MenuString());
    if (stored) {
        FRetKey = 13;
        Close();
    }
}

// Shifts the header of date X by New - Old, or creates it when there is none. OwnDate marks the
// plan's own date, where an approval stops the write; on a hold's date the update simply resets
// IS_ADMIT to 0.
void TFMQBRCPlanDetail::AdjustPlanHeader(TFDConnection* Conn, int X, bool OwnDate, qint64 Old, qint64 New)
{
    // Only a supplier (FIsTokuisaki 0) has its terms looked up; otherwise default terms go into
    // the split over the four ways.
    const TRcvPayInfo terms = FIsTokuisaki == 0 && DMQB_MASTER ? DMQB_MASTER->Get_PayInfo(FCstmCD) : TRcvPayInfo();
    TFDQuery q(nullptr);
    q.Connection = Conn;
    q.SQL->SetText(QStringLiteral("SELECT CASH_GAK, YOKIN_GAK, WITHDROW_GAK, DRFT_GAK, IS_ADMIT FROM QB_AGEAMNT WHERE "
                                  "IS_TOKUISAKI = :S AND CSTM_CD = :C AND IS_KAISHU = 0 AND PROC_YMD = :Y"));
    q.ParamByName(QStringLiteral("S"))->AsInteger = FIsTokuisaki;
    q.ParamByName(QStringLiteral("C"))->AsInteger = FCstmCD;
    q.ParamByName(QStringLiteral("Y"))->AsInteger = X;
    q.Open();
    auto ways = [](const TAgeUtiwake& u) { return u.CASH_GAK + u.YOKIN_GAK + u.WITHDROW_GAK + u.DRFT_GAK; };
    // The total moves with the ways: what payments took off the plan (its
    // ways, not its total) stays taken.
    auto write = [&](const TAgeUtiwake& u, bool Insert, const Currency& Was) {
        // If payments took the ways down to 30,000 under a total of 100,000 and the new split sums
        // to 20,000, TRD_GAK moves by -10,000 to 90,000. Writing the sum of the ways instead would
        // lose the 70,000 already paid.
        const Currency total = ways(u);
        auto yen = [](Currency C) { return LineDbl(PlanYenValue(C)); };
        // X / 100 cuts off the day: 20240510 gives the month 202405.
        if (Insert)
            Conn->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, "
                                         "TRD_GAK, CASH_GAK, YOKIN_GAK, WITHDROW_GAK, DRFT_GAK) VALUES (:S, :C, 0, :YM, :Y, "
                                         ":T, :CA, :YO, :WD, :DR)"),
                          {FIsTokuisaki, FCstmCD, X / 100, X, yen(total), yen(u.CASH_GAK), yen(u.YOKIN_GAK),
                           yen(u.WITHDROW_GAK), yen(u.DRFT_GAK)});
        else if (Conn->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET CASH_GAK = :CA, YOKIN_GAK = :YO, WITHDROW_GAK = :WD, "
                                              "DRFT_GAK = :DR, TRD_GAK = TRD_GAK + :T, IS_ADMIT = 0, UPD_SEQNO = UPD_SEQNO + 1 WHERE "
                                              "IS_TOKUISAKI = :S AND CSTM_CD = :C AND IS_KAISHU = 0 AND PROC_YMD = :Y"),
                               {yen(u.CASH_GAK), yen(u.YOKIN_GAK), yen(u.WITHDROW_GAK), yen(u.DRFT_GAK), yen(total - Was),
                                FIsTokuisaki, FCstmCD, X})
                     .Value()
                 == 0)
            PlanRefuse(ChangedText(X));
    };
    // With no header there is no old share to take off, so the new one is split from New alone and
    // Old is not used.
    if (q.Eof()) {
        q.Close();
        TAgeUtiwake empty;
        write(DMQB_MASTER ? DMQB_MASTER->Calc_AgeUtiwake(empty, Currency(New), terms, true) : empty, true, Currency());
        return;
    }
    if (OwnDate && q.FieldByName(QStringLiteral("IS_ADMIT"))->AsInteger == 1)
        PlanRefuse(ApprovedText(X));
    TAgeUtiwake cur;
    cur.CASH_GAK = q.FieldByName(QStringLiteral("CASH_GAK"))->AsCurrency;
    cur.YOKIN_GAK = q.FieldByName(QStringLiteral("YOKIN_GAK"))->AsCurrency;
    cur.WITHDROW_GAK = q.FieldByName(QStringLiteral("WITHDROW_GAK"))->AsCurrency;
    cur.DRFT_GAK = q.FieldByName(QStringLiteral("DRFT_GAK"))->AsCurrency;
    q.Close();
    write(DMQB_MASTER ? DMQB_MASTER->Calc_AgeUtiwake(cur, Currency(New - Old), terms, false) : cur, false, ways(cur));
}

// From and To may be the same date; then only the amount changes. The WHERE repeats LoadLine's
// test at the moment of writing: a carried line that has since been transferred or held over again
// matches no row and the write is refused.
void TFMQBRCPlanDetail::MoveCarriedLine(TFDConnection* Conn, int From, int To, qint64 A)
{
    if (Conn->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET YOTEI_YMD = :T, PREV_HORYU_GAK = :A, IS_ADMIT = 0, UPD_SEQNO = "
                                     "UPD_SEQNO + 1 WHERE IS_TOKUISAKI = :S AND CSTM_CD = :C AND DENPYO_SEQ = :D AND IS_MINUS "
                                     "= :M AND YOTEI_YMD = :F AND NEXT_HORYU_GAK = 0 AND FB_SEQ = 0"),
                      {To, LineDbl(A), FIsTokuisaki, FCstmCD, FDenSEQ, FIsMinus, From})
            .Value()
        == 0)
        PlanRefuse(kCarriedChanged);
}

// Writes just the key and the held amount; the other columns are left to the table. When this line
// is opened later, LoadLine takes PREV_HORYU_GAK as its base.
void TFMQBRCPlanDetail::InsertCarriedLine(TFDConnection* Conn, int To, qint64 A)
{
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, "
                                 "PREV_HORYU_GAK) VALUES (:S, :C, :D, :M, :T, :A)"),
                  {FIsTokuisaki, FCstmCD, FDenSEQ, FIsMinus, To, LineDbl(A)});
}

// The carried line may have deductions of its own, which its header no longer counts. Of 20,000
// held with a discount of 1,000 on that line, 19,000 is taken off the header. It reads the line,
// so it has to run before DeleteCarriedLine; if the line is missing, that call refuses the write.
void TFMQBRCPlanDetail::RemoveCarriedAmount(TFDConnection* Conn)
{
    const TLineRow c = ReadLine(Conn, FIsTokuisaki, FCstmCD, FDenSEQ, FIsMinus, OldNextYMD);
    if (c.Found)
        AdjustPlanHeader(Conn, OldNextYMD, false, OldHoryuGak - (c.Nebiki + c.Waribiki + c.Sosai), 0);
}

// Deletes only while the carried line has no transfer data and no further hold, since later rows
// would otherwise lose the line they came from.
void TFMQBRCPlanDetail::DeleteCarriedLine(TFDConnection* Conn, int From)
{
    if (Conn->ExecSQL(QStringLiteral("DELETE FROM QB_AGMEISAI WHERE IS_TOKUISAKI = :S AND CSTM_CD = :C AND DENPYO_SEQ = :D "
                                     "AND IS_MINUS = :M AND YOTEI_YMD = :F AND FB_SEQ = 0 AND NEXT_HORYU_GAK = 0"),
                      {FIsTokuisaki, FCstmCD, FDenSEQ, FIsMinus, From})
            .Value()
        == 0)
        PlanRefuse(kCarriedChanged);
}

bool TFMQBRCPlanDetail::StorePlanLine()
{
    const qint64 s = Amount(0), n = Amount(1), w = Amount(2), h = Amount(3);
    const int d = h != 0 ? NextDate() : 0;
    qint64 y = 0;
    PlanParseYen(edtYoteiGak->Text(), kLineDigits + 1, y);
    TFDConnection* conn = MasterStoreConn();
    // Checked ahead of the write because AdjustPlanHeader looks at the approval only when the
    // total changes; moving 10,000 from offset to discount would otherwise get past it.
    if (conn && HeaderAdmit(conn, FIsTokuisaki, FCstmCD, FProcYMD) == 1) {
        InfoMessage(ApprovedText(FProcYMD));
        LoadLine();
        return false;
    }
    // Line, headers and carried line must change together, or the header totals would no longer
    // agree with their lines.
    const bool ok = RunPlanWrite(MenuString(), true, [&](TFDConnection* Conn) {
        if (Conn->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET SOSAI_GAK = :SO, NEBIKI_GAK = :NE, WARIBIKI_GAK = :WA, "
                                         "NEXT_HORYU_GAK = :H, NEXT_YOTEI_YMD = :D, IS_ADMIT = 0, UPD_SEQNO = UPD_SEQNO + 1 "
                                         "WHERE IS_TOKUISAKI = :S AND CSTM_CD = :C AND DENPYO_SEQ = :DS AND IS_MINUS = :M "
                                         "AND YOTEI_YMD = :P AND UPD_SEQNO = :SEQ"),
                          {LineDbl(s), LineDbl(n), LineDbl(w), LineDbl(h), d, FIsTokuisaki, FCstmCD, FDenSEQ, FIsMinus, FProcYMD, OldSEQ})
                .Value()
            == 0)
            PlanRefuse(ChangedText(FProcYMD));
        // Deductions that only trade places leave the total equal, and the header needs no change.
        if (y != OldYoteiGak)
            AdjustPlanHeader(Conn, FProcYMD, true, OldYoteiGak, y);
        // Same hold date, including 0 on both sides when there is no hold before or after; then
        // the amounts are equal too and nothing more is written.
        if (d == OldNextYMD) {
            if (h != OldHoryuGak) {
                AdjustPlanHeader(Conn, d, false, OldHoryuGak, h);
                MoveCarriedLine(Conn, OldNextYMD, d, h);
            }
        } else if (h != OldHoryuGak && OldHoryuGak == 0) {
            // A first hold: there is no carried line yet, so the later date's header gets the
            // amount and a new line is inserted.
            AdjustPlanHeader(Conn, d, false, 0, h);
            InsertCarriedLine(Conn, d, h);
        } else if (h != OldHoryuGak && h == 0) {
            RemoveCarriedAmount(Conn);
            DeleteCarriedLine(Conn, OldNextYMD);
        } else {
            // The hold stays but its date changes, with or without a new amount: the old date's
            // header is reduced, the new date's raised, and the carried line moved rather than
            // made anew.
            AdjustPlanHeader(Conn, OldNextYMD, false, OldHoryuGak, 0);
            AdjustPlanHeader(Conn, d, false, 0, h);
            MoveCarriedLine(Conn, OldNextYMD, d, h);
        }
    });
    // Fetches the current UPD_SEQNO and amounts; with the old ones another press of OK would be
    // refused again.
    if (!ok)
        LoadLine();
    return ok;
}
