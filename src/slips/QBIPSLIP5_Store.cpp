// Starting a correction or deletion, the final checks, the confirmation and
// the storing.
#include "slips/QBIPSLIP5.h"

#include "controls/ssEdit.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssAppDate.h"

#include <QPointer>
#include <QTimer>

namespace {

// The boxes of the correction: "確認" with an OK button.
void Say(const QString& Text)
{
    ConfirmMessage(Text, {dbkOk}, dbkOk);
}

} // namespace

// ---- F5 and F6 ------------------------------------------------------------------------

void TFMQBIPSLIP5::StartCorrection()
{
    // Refuses to start while another action runs, for slips from CSV, without a data module, or
    // when an edit is already open. Every later step relies on these tests having passed.
    if (FIsExec || IsFromCSV || !DMQBPRMSlip || IsEditMode() || !CanCorrect())
        return;
    FIsExec = true;
    // The guard clears FIsExec on every way out, early returns and exceptions included. A flag
    // left set would block all later corrections and deletions on this form.
    struct G {
        bool& B;
        ~G() { B = false; }
    } g{FIsExec};
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    const int kind = Slip_Rec.KND_DENPYO_INP;
    // Imported data takes its own path: the slip is built from DATA_SEQ and the slip ID, and the
    // two checks further down are not run for it.
    if (FKnd_ReadData > 0) {
        TErrorTypes err;
        const int no = m->MakeReadDataSlip(Slip_Rec.DATA_SEQ, FixedToStr(Slip_Rec.DENPYO_ID), !FPay, err);
        SlipIndex = 0;
        // The returned number decides the mode: 200 opens the slip for editing, while 201 shows
        // the message and leaves it display only. Both cases end in the same Reload.
        if (no <= 200) {
            m->Mode = SMode_Edit;
        } else {
            OwnModal([&] {
                Say(QStringLiteral("この伝票は不完全データとなるため訂正できません。"));
                return 0;
            });
            m->Mode = SMode_Disp;
        }
        Reload();
        return;
    }
    bool unchanged = false;
    OwnModal([&] {
        unchanged = m->CheckUpdDel(Slip_Rec);
        return 0;
    });
    // When CheckUpdDel answers false, the correction is dropped and the form is loaded again, so
    // the user does not go on from the values held on screen.
    if (!unchanged) {
        Reload();
        return;
    }
    int how = 0;
    OwnModal([&] {
        how = m->CheckModifySlip(Slip_Rec);
        return 0;
    });
    // 1 edits the slip itself, 2 builds a minus slip to be confirmed first, and any other answer
    // leaves the form as it was.
    if (how == 1)
        m->MakeEditSlip(kind, true);
    else if (how == 2)
        m->MakeMinusSlip(kind, true);
    else
        return;
    SlipIndex = 0;
    m->Mode = SMode_Edit;
    Reload();
}

// Mirrors StartCorrection up to the check, then either deletes at once (1) or opens a minus slip
// for the user to confirm (2). Any other answer changes nothing.
void TFMQBIPSLIP5::StartDeletion()
{
    if (FIsExec || IsFromCSV || !DMQBPRMSlip || IsEditMode() || !CanDelete())
        return;
    FIsExec = true;
    struct G {
        bool& B;
        ~G() { B = false; }
    } g{FIsExec};
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    bool unchanged = false;
    OwnModal([&] {
        unchanged = m->CheckUpdDel(Slip_Rec);
        return 0;
    });
    if (!unchanged) {
        Reload();
        return;
    }
    int how = 0;
    OwnModal([&] {
        how = m->CheckDeleteSlip(Slip_Rec);
        return 0;
    });
    if (how == 1) {
        ClearGuideMessage();
        ClearFunctionButtons();
        ClearControlButtons();
        // repaint() draws at once instead of waiting for the event loop, so the cleared buttons
        // are visible before the boxes and the delete call take over.
        repaint();
        OffsetReminder(QStringLiteral("削除"));
        bool ok = false;
        OwnModal([&] {
            ok = m->Call_SlipDL();
            return 0;
        });
        // FIsRN is set only after a successful delete, but the form returns to display mode and
        // reloads either way.
        if (ok)
            FIsRN = true;
        SlipIndex = 0;
        m->Mode = SMode_Disp;
        Reload();
    } else if (how == 2) {
        // Nothing is deleted on this path. The minus slip is opened in edit mode, and false is
        // passed where StartCorrection passes true.
        m->MakeMinusSlip(Slip_Rec.KND_DENPYO_INP, false);
        SlipIndex = 0;
        m->Mode = SMode_Edit;
        Reload();
    }
}

// ---- the final confirmation ------------------------------------------------------------------

void TFMQBIPSLIP5::OnArriveConfirm()
{
    // Several arrivals before the event loop runs collapse into one queued call.
    if (ConfirmQueued)
        return;
    ConfirmQueued = true;
    // Runs once the focus has settled on edtNo (the form's message 1124).
    QPointer<TFMQBIPSLIP5> self(this);
    // The QPointer becomes null if the form is destroyed before the timer fires, so the callback
    // can leave without touching a dead object.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->ConfirmQueued = false;
        // The state is tested again because edit mode may have ended, or the focus may have gone
        // back to an input field, between queuing and running.
        if (!self->IsEditMode() || self->CurrentField() != nullptr)
            return;
        self->ClearGuideMessage();
        self->SetEditKeys(self->edtNo);
        if (self->IsLastKakunin)
            self->ConfirmProcedure();
    });
}

// Runs the checks, asks the user, prepares and stores the slip, then picks the next screen. Each
// refusal returns before the model's record is updated, leaving the correction open.
void TFMQBIPSLIP5::ConfirmProcedure()
{
    // The request is used up at once, so after a failed check IsLastKakunin must be set again
    // before OnArriveConfirm can start another pass.
    IsLastKakunin = false;
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    if (!FinalChecks())
        return;
    if (!CheckInvoicedPeriod()) {
        FocusField(FirstField());
        return;
    }
    // A slip with KND_UPD_DEL 5 is the reversing half of a correction. It gets a plain OK/Cancel
    // box, and its confirmation leads on to the corrected slip.
    const bool minus5 = Slip_Rec.KND_UPD_DEL == 5;
    bool store = true;
    if (minus5) {
        const auto r = OwnModal([&] {
            return ConfirmMessage(QStringLiteral("続けて訂正後の取引を入力します。"), {dbkOk, dbkCancel}, dbkOk);
        });
        if (r != dmrOk) {
            FocusField(FirstField());
            return;
        }
        // The minus slip is taken: the list that opened the slip shows it
        // again however the corrected slip then ends.
        FIsRN = true;
    } else {
        int pattern = 0;
        const Word r = OwnModal([&] { return AfterSlipAsk(SlipKind(), pattern); });
        if (r == 0) {
            FocusField(FirstField());
            return;
        }
        // There are three outcomes: 0 goes back to the first field, 13 stores, and any other
        // answer skips the storing and returns to display mode.
        store = r == 13;
    }
    bool committed = true;
    if (store) {
        ClearFunctionButtons();
        // Must come before the list copies below, because it removes lines and rewrites their tax
        // and account fields. Copies taken earlier would carry the old values.
        StorePreparation();
        MeisaiList_Copy(MList, Slip_Rec.Meisai_List);
        // The model's record keeps its own line and bill lists; they take
        // copies of the form's lines.
        const TSlip_Rec held = m->GetSlipRec(SlipIndex);
        TSlip_Rec upd = Slip_Rec;
        // Assigning Slip_Rec also brought in the form's list references. Putting the model's own
        // back keeps the two sides from sharing one list.
        upd.Meisai_List = held.Meisai_List;
        upd.Tegata_List = held.Tegata_List;
        if (upd.Meisai_List)
            MeisaiList_Copy(MList, upd.Meisai_List);
        m->UpdateSlipRec(SlipIndex, upd);
        // The minus slip is only placed in the model's record here. The storing calls are skipped
        // for it, and MakeNewSlip follows further down.
        if (!minus5) {
            OffsetReminder(QStringLiteral("訂正"));
            OwnModal([&] {
                // At most one call runs, and the order matters: imported data is tested first,
                // then a past slip, then an ordinary edit.
                if (FKnd_ReadData > 0)
                    committed = m->Call_ReadSlipCR();
                else if (m->IsPast())
                    committed = m->Call_PastRN();
                else if (m->Mode == SMode_Edit)
                    committed = m->Call_SlipCR();
                return 0;
            });
            if (committed)
                FIsRN = true;
        }
    }
    if (!committed) {
        // Nothing was stored: the correction stays on screen with its edits.
        SetEditKeys(FirstField());
        FocusField(FirstField());
        return;
    }
    if (FKnd_ReadData == 2 && store) {
        Close();
        return;
    }
    if (FKnd_ReadData == 2) {
        Close();
        return;
    }
    if (minus5) {
        m->MakeNewSlip(Slip_Rec.KND_DENPYO_INP);
        // Index 1 is the slip entered after the minus slip, which stays at index 0.
        SlipIndex = 1;
        Reload();
        return;
    }
    m->Mode = SMode_Disp;
    SlipIndex = 0;
    Reload();
}

// Returns true only if the slip may go on to the questions and the storing. Most refusals show a
// message and move the focus to the field to be put right.
bool TFMQBIPSLIP5::FinalChecks()
{
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    m->CloseDataSets();
    auto fail = [this](const QString& Text, QWidget* Focus) {
        OwnModal([&] {
            Say(Text);
            return 0;
        });
        FocusField(Focus);
        return false;
    };
    const int ymd = Slip_Rec.TRD_YMD;
    // Dates are yyyymmdd integers, so plain comparison follows the calendar. With a WorkYmd of
    // 20240401, a slip of 20240401 passes and 20240402 is refused.
    if (ymd > TLK_EXEINFO.WorkYmd)
        return fail(QStringLiteral("本日の日付を超えています。"), edtTrdY);
    if (!TestDate(ymd))
        return fail(QStringLiteral("無効な%1が入力されています。").arg(QStringLiteral("日付")), edtTrdY);
    // The new and old dates are both turned into the start of their accounting period and must
    // agree. If they give 20240401 and 20230401, the correction is refused.
    if (m->Mode == SMode_Edit && FKnd_ReadData == 0 && m->Get_OldCount() > 0 && m->IsMakeRireki(Slip_Rec, GetPcDate())) {
        const int oldYmd = m->Get_OldRec(0).TRD_YMD;
        const int a = DM_MOSINFO->GetKisyuYMD(DM_MOSINFO->DateToProcIdx(ymd));
        const int b = DM_MOSINFO->GetKisyuYMD(DM_MOSINFO->DateToProcIdx(oldYmd));
        if (a != b)
            return fail(QStringLiteral("期をまたぐ伝票の訂正はできません。"), edtTrdD);
    }
    bool kw = true;
    OwnModal([&] {
        kw = m->CheckKWDate(Slip_Rec);
        return 0;
    });
    if (!kw) {
        FocusField(edtTrdD);
        return false;
    }
    // A reversal skips everything below: account, amount, partner, balance and tax checks are made
    // only for slips with entered content.
    if (IsReversal())
        return true;
    const int kind = RcvKind();
    if (kind == 2 && Slip_Rec.BANK_SEQ == 0) {
        OwnModal([&] {
            Say(QStringLiteral("%1が選択されていません。").arg(QStringLiteral("自社銀行口座")));
            return 0;
        });
        ChooseAccount();
        FocusField(edtCstmCd);
        return false;
    }
    if (kind == 2) {
        Currency g = Slip_Rec.TRD_GAK;
        if (!m->CheckGak(g))
            return fail(QStringLiteral("%1が有効桁数を超えています。").arg(SideName() + QStringLiteral("消込額")), edtGak);
    }
    if (!AcceptPartnerCode(Slip_Rec.CSTM_CD))
        return fail(QStringLiteral("無効な%1が入力されています。").arg(QStringLiteral("取引先コード")), edtCstmCd);
    if (FPay && !CheckX7X8(true)) {
        FocusField(edtGak);
        return false;
    }
    TFDQuery* q = nullptr;
    const bool found = FPay ? m->GetQuery_Sire(Slip_Rec.CSTM_CD, q) : m->GetQuery_Toku(Slip_Rec.CSTM_CD, q);
    if (found) {
        // Tests the balance as it would stand after this slip: 500,000 less 700,000 gives -200,000
        // for CheckZan. If the partner query finds nothing, the test is skipped.
        Currency zan = SlipCol_Gak(q, "TODAY_ZAN") - Slip_Rec.TRD_GAK;
        if (!m->CheckZan(zan))
            return fail(QStringLiteral("%1が有効桁数を超えています。")
                            .arg(FPay ? QStringLiteral("買掛金残高") : QStringLiteral("売掛金残高")),
                        edtCstmCd);
    }
    // 20150400 is no real date but lies between 20150331 and 20150401, so the test covers slips up
    // to the end of March 2015.
    if (!FPay && Slip_Rec.KIND == 6 && Slip_Rec.TRD_YMD <= 20150400) {
        bool general = false;
        for (int i = 0; i < LineCount(); ++i) {
            const QString w = FixedToStr(LineAt(i).WTAX);
            general = general || w == QLatin1String("1") || w == QLatin1String("11");
        }
        if (general) {
            // The resource strings have priority; the built-in texts are used only when a resource
            // comes back empty.
            QString a = LoadStr(4956), b = LoadStr(4955);
            if (a.isEmpty())
                a = QStringLiteral("当得意先の「消費税等の処理方式」の「事業区分」の設定が「不動産」です。\n"
                                   "「入金日」が平成２７年３月３１日以前（※）の明細があるため、当入金伝票\nは更新できません。");
            if (b.isEmpty())
                b = QStringLiteral("※「不動産」（簡易課税制度における第６種事業）は、平成２７年４月１日\n"
                                   "　以後に開始する課税期間から適用されます。ただし、経過措置もあるため、\n"
                                   "　詳細は、会計事務所にお問合せください。");
            OwnModal([&] {
                ErrorMessage(a + QStringLiteral("\n\r\n\r") + b, {dbkOk}, dbkOk, 985);
                return 0;
            });
            return false;
        }
    }
    return true;
}

// Asks for consent when a receipt is dated on or before the customer's last bill. Returning true
// lets the storing go on, with or without a question.
bool TFMQBIPSLIP5::CheckInvoicedPeriod()
{
    // Cleared on every call, so an answer given in an earlier attempt cannot carry over to this
    // one.
    Slip_Rec.WK_UPDATE_BLRIREKI = false;
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    // With a last bill of 20240331, a slip of 20240401 passes without a question, while one of
    // 20240331 goes on to the tests below.
    if (FPay || TLK_EXEINFO.PeerState() == 1 || !m->IsSetBilYotei(Slip_Rec)
        || Slip_Rec.WKT_BIL_LAST_PRT_YMD < Slip_Rec.TRD_YMD)
        return true;
    if (m->Mode == SMode_Edit && !IsReversal() && m->Get_OldCount() > 0) {
        const TSlip_Rec old = m->Get_OldRec(0);
        // A correction whose old slip already has a bill date, for the same customer, needs no
        // question.
        if (old.BIL_PRT_YMD > 0 && old.CSTM_CD == Slip_Rec.CSTM_CD)
            return true;
    }
    TFDQuery* q = nullptr;
    if (m->GetQuery_BLRireki(Slip_Rec.CSTM_CD, Slip_Rec.WKT_BIL_LAST_PRT_YMD, q)) {
        const int need = SlipCol_Int(q, "KND_NEED_PRT");
        if (need == 1 || need == 2)
            return true;
    }
    int no = 0;
    const int yotei = m->Get_BIL_PRT_YOTEI_YMD(Slip_Rec.TRD_YMD, Slip_Rec, no);
    int pattern = 0;
    // If the planned bill date falls before the last bill, the box gets that date and the billing
    // customer. Otherwise it gets 0 and the slip's own customer.
    const bool before = yotei < Slip_Rec.WKT_BIL_LAST_PRT_YMD;
    const Word r = OwnModal([&] {
        return CheckBilAsk(Slip_Rec.TRD_YMD, before ? yotei : 0, Slip_Rec.WKT_BIL_LAST_PRT_YMD,
                           before ? Slip_Rec.BIL_CSTM_CD : Slip_Rec.CSTM_CD, pattern);
    });
    if (r != 13)
        return false;
    // Consent alone does not set the flag; pattern must also have come back as 1.
    Slip_Rec.WK_UPDATE_BLRIREKI = pattern == 1;
    return true;
}

void TFMQBIPSLIP5::StorePreparation()
{
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    Slip_Rec.BIL_PRT_YOTEI_YMD = m->IsSetBilYotei(Slip_Rec) ? Slip_Rec.TRD_YMD : 0;
    Slip_Rec.RCV_PAY_YOTEI_YMD = m->IsSetRcvYotei(Slip_Rec) ? Slip_Rec.TRD_YMD : 0;
    if (LineCount() >= 2) {
        const bool keepFee = RcvKind() == 2 && LineAt(1).TRD_GAK != Currency();
        if (!keepFee) {
            while (LineCount() > 1)
                MeisaiList_Delete(MList, LineCount() - 1);
            Recalc();
        }
    }
    if (IsReversal())
        return;
    bool anyKind = false;
    for (int i = 0; i < LineCount(); ++i) {
        TMeisai_Rec l = LineAt(i);
        TSlipRcv_Rec r{};
        r.IS_JAPAN = Slip_Rec.WKT_IS_JAPAN;
        // Only the first two characters of the tax code are kept. KND_KAZEI and QB_WTAX are both
        // derived from this shortened code, so it has to be worked out first.
        const QString w = m->RCV_GetWTax(r, l).left(2);
        StrToFixed(l.WTAX, 2, w);
        l.KND_KAZEI = m->RCV_GetKndKazei(w);
        l.QB_WTAX = m->GetQBWTax(m->RCV_GetIsJapan(w, Slip_Rec.WKT_IS_JAPAN), l.KND_KAZEI);
        const bool special = l.TRADE_TYPE == 421 || l.TRADE_TYPE == 826;
        if (FPay) {
            l.KIND = Slip_Rec.KIND;
            // Trade types 421 and 826 give record kind 6; other lines get 4 on the payment side
            // and 3 on the receipt side.
            l.KND_REC = special ? 6 : 4;
            l.DC_REAL_CD = 0;
            if (l.TRADE_TYPE != 802)
                l.CC_REAL_CD = 0;
        } else {
            // On receipts a line keeps the slip's KIND only with tax code 1 or 11. If no line
            // keeps one, the slip's own KIND is cleared after the loop.
            l.KIND = (w == QLatin1String("1") || w == QLatin1String("11")) ? Slip_Rec.KIND : 0;
            l.KND_REC = special ? 6 : 3;
            if (l.TRADE_TYPE != 402)
                l.DC_REAL_CD = 0;
            l.CC_REAL_CD = 0;
        }
        anyKind = anyKind || l.KIND > 0;
        // l is a working copy, so without this call the changes to the line would be lost.
        SetLine(i, l);
    }
    if (!anyKind)
        Slip_Rec.KIND = 0;
}

void TFMQBIPSLIP5::OffsetReminder(const QString& Word)
{
    TDMQBPRMSLIP* m = DMQBPRMSlip;
    const int type = FPay ? 824 : 425;
    bool hit = LineCount() > 0 && LineAt(0).TRADE_TYPE == type;
    // The old slip counts too, so the reminder also appears when the correction has changed the
    // first line away from this trade type.
    if (!hit && m->Get_OldCount() > 0) {
        const TSlip_Rec old = m->Get_OldRec(0);
        hit = old.Meisai_List && old.Meisai_List->Count() > 0 && MeisaiList_Get(old.Meisai_List, 0).TRADE_TYPE == type;
    }
    if (!hit || m->CtrlInteger(QStringLiteral("IS_AUTO_SOSAI")) != 1)
        return;
    // The text names the opposite side's slip, and %1 takes the caller's word, 訂正 or 削除.
    const QString text = FPay ? QStringLiteral("「売掛入金」・「4 その他入金」の売掛入金伝票についても同様に%1してください。")
                              : QStringLiteral("「買掛支払」・「4 その他支払」の買掛支払伝票についても同様に%1してください。");
    OwnModal([&] {
        Say(text.arg(Word));
        return 0;
    });
}
