// TDMQBPRMSLIP: the rules for changing and deleting stored slips (in place
// or by reversal, status and header captions) and the preparation of the
// slip list for a correction: the slip to edit, the minus slip and the
// corrected slip that follows it.
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Shared.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssWareki.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Column of the processing-month row Idx. Without DM_MOSINFO it answers 0, and since no slip date
// is below 0, the "before the start of month 60" tests then find nothing closed.
int SlipModifyMos(int Idx, const char* Column)
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(Idx, QString::fromLatin1(Column)) : 0;
}

// Start date of the accounting term that holds month Idx, as yyyymmdd. The 0 given without
// DM_MOSINFO lies before every real date, so the term checks refuse nothing.
int SlipModifyKisyu(int Idx)
{
    return DM_MOSINFO ? DM_MOSINFO->GetKisyuYMD(Idx) : 0;
}

bool SlipModifyIsPeerPc()
{
    return SlipShared_IsPeerPc();
}

// The slip's first line (a zero line when it has none).
TMeisai_Rec SlipModifyFirstLine(const TSlip_Rec& SRec)
{
    if (!SRec.Meisai_List || SRec.Meisai_List->Count() == 0)
        return TMeisai_Rec{};
    return MeisaiList_Get(SRec.Meisai_List, 0);
}

// The first bill is settled (bill receipts and payments only).
bool SlipModifyBillSettled(const TSlip_Rec& SRec)
{
    // The trade type of the first line speaks for the whole slip; a slip without lines gives type
    // 0 and counts as not settled.
    const int T = SlipModifyFirstLine(SRec).TRADE_TYPE;
    if (T != 410 && T != 810)
        return false;
    if (!SRec.Tegata_List || SRec.Tegata_List->Count() == 0)
        return false;
    return SRec.Tegata_List->Item<TTegata_Rec>(0).STL_YMD != 0;
}

// OK/Cancel question: only an explicit OK counts.
bool SlipModifyAskOk(const QString& Text)
{
    return ConfirmMessage(Text, {dbkOk, dbkCancel}, dbkOk) == dmrOk;
}

const QString SlipModifyCR = QStringLiteral("\r");

} // namespace

// ---- rules ---------------------------------------------------------------------------

bool TDMQBPRMSLIP::CanModifySlip(const TSlip_Rec& SRec)
{
    if (!SlipShared_CanModifyBase(SRec))
        return false;
    // A kind 2 slip whose first line has KND_REC 5 cannot be modified, whatever the shared base
    // rule says.
    if (SRec.KND_DENPYO_INP == 2 && SlipModifyFirstLine(SRec).KND_REC == 5)
        return false;
    // A slip that was not read from storage has nothing to compare with: its
    // billing customer cannot have been changed against the stored one.
    if ((SRec.KND_DENPYO_INP == 2 || SRec.KND_DENPYO_INP == 4) && Get_OldCount() > 0
        && SRec.BIL_CSTM_CD != Get_OldRec(0).BIL_CSTM_CD)
        return false;
    return true;
}

// True for a slip on no invoice (0) or on the customer's latest one. With a last print date of
// 20240229, a slip printed on 20240229 passes and one printed on 20240131 does not.
bool TDMQBPRMSLIP::IsNotOnPastInvoice(const TSlip_Rec& SRec)
{
    return SRec.BIL_PRT_YMD == 0 || SRec.BIL_PRT_YMD == SRec.WKT_BIL_LAST_PRT_YMD;
}

// MOTO_SEQ is 0 for a slip never printed on a ledger, otherwise the
// sequence number of the ledger print. The slip record holds no latest
// ledger to compare with, so the test keeps the rule as it stood: only a
// negative MOTO_SEQ, which the ledger prints never store, counts as printed
// on an earlier ledger.
bool TDMQBPRMSLIP::IsOnPastLedger(const TSlip_Rec& SRec)
{
    return SRec.MOTO_SEQ < 0;
}

// The silent form of the four tests that make CheckModifySlip and CheckDeleteSlip choose a
// reversal. The conditions are repeated there to pick the message, so a change here must be made
// in both of them too.
bool TDMQBPRMSLIP::CheckPastModify(const TSlip_Rec& SRec)
{
    return SRec.TRD_YMD < SlipModifyMos(60, "ST_YMD") || SRec.KND_KW_CNV == 2 || !IsNotOnPastInvoice(SRec)
           || IsOnPastLedger(SRec);
}

// Answers 0 for refused or cancelled, 1 for a change in place and 2 for a reversal followed by a
// new slip. Outright refusals and questions are mixed, so the order decides which message the user
// sees first.
int TDMQBPRMSLIP::CheckModifySlip(const TSlip_Rec& SRec)
{
    // A slip dated before the term of month 60 is refused before any question, since not even a
    // reversal is offered for it.
    if (SlipModifyKisyu(60) > SRec.TRD_YMD) {
        ErrorMessage(QStringLiteral("期をまたぐ伝票の訂正はできません。"), {dbkOk}, dbkOk, 333);
        return 0;
    }
    // Imported slips need two consents: a Yes to the amounts being recalculated, then an OK to the
    // risk of disagreeing with the other system. The first text names the tax as well for kinds 1
    // and 2.
    if (SRec.IS_FROM_CSV == 1) {
        const QString What = (SRec.KND_DENPYO_INP == 1 || SRec.KND_DENPYO_INP == 2)
                                 ? QStringLiteral("「金額」および「消費税額」")
                                 : QStringLiteral("「金額」");
        const QString Q1 = QStringLiteral("他のシステムからの取引です。訂正を行うと%1は\nシステムで自動計算した値となります。\nよろしいですか？")
                               .arg(What);
        if (ConfirmMessage(Q1, {dbkYes, dbkNo}, dbkYes) != dmrYes)
            return 0;
        if (!SlipModifyAskOk(QStringLiteral(
                "他のシステムからの取引です。訂正・削除を行うと\nシステム間の整合性を失う可能性があります。\nＯＫですか？")))
            return 0;
    }
    // Tested before the reversal question, so a settled bill blocks both ways of correcting, in
    // place and by minus slip.
    if (SlipModifyBillSettled(SRec)) {
        InfoMessage(QStringLiteral("当伝票の手形は決済されています。") + SlipModifyCR
                    + QStringLiteral("決済を取り消してから訂正してください。"));
        return 0;
    }
    const QString Tail = SlipModifyCR
                         + QStringLiteral("遡及訂正は不可のため、伝票をマイナス計上で取り消し、\n続いて訂正後の取引を入力します。");
    QString Head;
    // The first reason that holds supplies the message, even when several do. An empty Head
    // afterwards means that none holds and the slip may be changed in place.
    if (SRec.TRD_YMD < SlipModifyMos(60, "ST_YMD"))
        Head = QStringLiteral("月次更新済みの取引です。");
    else if (SRec.KND_KW_CNV == 2)
        Head = QStringLiteral("ＫＷ仕訳計上済みの取引です。");
    else if (!IsNotOnPastInvoice(SRec))
        Head = QStringLiteral("前回以前の請求書に印刷済みの取引です。");
    else if (IsOnPastLedger(SRec))
        Head = QStringLiteral("前回以前の元帳に印刷済みの取引です。");
    if (!Head.isEmpty())
        return SlipModifyAskOk(Head + Tail) ? 2 : 0;
    return 1;
}

// Uses the same result codes as CheckModifySlip: 0 no, 1 delete in place, 2 cancel by a minus
// slip. An imported slip gets just the question about consistency, because a deletion recalculates
// no amounts.
int TDMQBPRMSLIP::CheckDeleteSlip(const TSlip_Rec& SRec)
{
    if (SlipModifyKisyu(60) > SRec.TRD_YMD) {
        ErrorMessage(QStringLiteral("期をまたぐ伝票の削除はできません。"), {dbkOk}, dbkOk, 334);
        return 0;
    }
    if (SRec.IS_FROM_CSV == 1
        && !SlipModifyAskOk(QStringLiteral(
            "他のシステムからの取引です。訂正・削除を行うと\nシステム間の整合性を失う可能性があります。\nＯＫですか？")))
        return 0;
    if (SlipModifyBillSettled(SRec)) {
        InfoMessage(QStringLiteral("当伝票の手形は決済されています。") + SlipModifyCR
                    + QStringLiteral("決済を取り消してから削除してください。"));
        return 0;
    }
    const QString Tail = SlipModifyCR + QStringLiteral("遡及訂正は不可のため、伝票をマイナス計上で取り消します。");
    QString Head;
    if (SRec.TRD_YMD < SlipModifyMos(60, "ST_YMD"))
        Head = QStringLiteral("月次更新済みの取引です。");
    else if (SRec.KND_KW_CNV == 2)
        Head = QStringLiteral("ＫＷ仕訳計上済みの取引です。");
    else if (!IsNotOnPastInvoice(SRec))
        Head = QStringLiteral("前回以前の請求書に印刷済みの取引です。");
    else if (IsOnPastLedger(SRec))
        Head = QStringLiteral("前回以前の元帳に印刷済みの取引です。");
    if (!Head.isEmpty())
        return SlipModifyAskOk(Head + Tail) ? 2 : 0;
    // Unlike a correction in place, a plain deletion is confirmed here too, so neither 1 nor 2 is
    // ever returned without an OK.
    return SlipModifyAskOk(QStringLiteral("当伝票を削除しますか？")) ? 1 : 0;
}

// The first state that applies wins, from deleted down to not yet closed. AColor is set on every
// path, also when the caption is empty.
QString TDMQBPRMSLIP::GetStatusCaption(const TSlip_Rec& SRec, TColor& AColor)
{
    // Colours as 0x00BBGGRR.
    constexpr TColor Blue = (153 << 16) | (77 << 8) | 0;
    // Blue goes in the high byte: 41, 68, 204 gives 0x2944CC, which is red 204, green 68, blue 41.
    constexpr TColor Red = (41 << 16) | (68 << 8) | 204;
    constexpr TColor Olive = (0 << 16) | (153 << 8) | 153;
    AColor = Blue;
    if (SRec.IS_MUKO != 0) {
        AColor = Red;
        return QStringLiteral("削 除 済");
    }
    // The test for a date above 0 keeps an undated slip from being shown as closed, as 0 lies
    // before any month start. Such a slip falls through to the empty caption below.
    if (SRec.TRD_YMD > 0 && SRec.TRD_YMD < SlipModifyMos(60, "ST_YMD"))
        return QStringLiteral("月次更新完了");
    if (SRec.KND_KW_CNV == 2)
        return QStringLiteral("KW仕訳に計上済");
    if (!IsNotOnPastInvoice(SRec))
        return QStringLiteral("前請求書に印刷");
    if (IsOnPastLedger(SRec))
        return QStringLiteral("前元帳に印刷");
    if (SRec.TRD_YMD <= 0)
        return QString();
    // On a peer PC an open slip shows whether it has been sent to the master PC, in place of the
    // monthly closing state.
    if (SlipModifyIsPeerPc()) {
        if (SRec.KND_TEMPDATA == 1) {
            AColor = Olive;
            return QStringLiteral("ﾏｽﾀｰPCに未送信");
        }
        return QStringLiteral("ﾏｽﾀｰPCに送信済");
    }
    AColor = Olive;
    return QStringLiteral("月次更新未了");
}

// Captions by KND_UPD_DEL: 2 and 3 are the two halves of a deletion, 4, 5 and 6 the steps of a
// correction. The minus entries 3 and 5 are red; 0 and unknown values give no caption.
QString TDMQBPRMSLIP::GetHeadderCaption(const TSlip_Rec& SRec, TColor& AColor)
{
    constexpr TColor Blue = (153 << 16) | (77 << 8) | 0;
    constexpr TColor Red = (41 << 16) | (68 << 8) | 204;
    AColor = (SRec.KND_UPD_DEL == 3 || SRec.KND_UPD_DEL == 5) ? Red : Blue;
    switch (SRec.KND_UPD_DEL) {
    case 2:
        return QStringLiteral("この取引は削除前のものです");
    case 3:
        return QStringLiteral("削除のためのマイナス計上です");
    case 4:
        return QStringLiteral("この取引は訂正前のものです");
    case 5:
        return QStringLiteral("訂正のためのマイナス計上です");
    case 6:
        return QStringLiteral("この取引は訂正後のものです");
    default:
        return QString();
    }
}

// Tells whether a change must leave the old slip behind as history instead of overwriting it. Peer
// PCs and read mode never do so.
bool TDMQBPRMSLIP::IsMakeRireki(const TSlip_Rec& SRec, TDateTime NewDate)
{
    if (SlipModifyIsPeerPc() || IsReadMode)
        return false;
    // A slip that already belongs to a deletion or correction, or has no entry date to count from,
    // keeps its history whatever the term.
    if (SRec.KND_UPD_DEL != 0 || SRec.INP_DATE == 0)
        return true;
    // Days from the entry date to NewDate, both days counted.
    const double Days = std::floor(NewDate) - std::floor(YmdToDate(SRec.INP_DATE)) + 1;
    // Entered on 20240401 and changed on 20240403 gives 2 + 1 = 3 days: a RIREKI_TERM of 3 still
    // overwrites, a term of 2 keeps history. A term of 0 keeps history even on the day of entry.
    return Days > CtrlInteger(QStringLiteral("RIREKI_TERM"));
}

// True when a correction that leaves history would move the slip into another accounting term. It
// needs edit mode and the stored slip, whose date is compared with NewYmd.
bool TDMQBPRMSLIP::IsCorrectionAcrossYears(int NewYmd, int PcYmd)
{
    if (Mode != SMode_Edit || Get_OldCount() == 0 || !DM_MOSINFO)
        return false;
    const TSlip_Rec old = Get_OldRec(0);
    // Day number as TDateTime counts it, from 1899-12-30: 20240403 splits into 2024, 4 and 3 and
    // gives 45385. An invalid PcYmd gives 0.
    const double pc = QDate(1899, 12, 30).daysTo(QDate(PcYmd / 10000, PcYmd / 100 % 100, PcYmd % 100));
    return IsMakeRireki(old, pc)
           && DM_MOSINFO->GetKisyuYMD(DM_MOSINFO->DateToProcIdx(NewYmd))
                  != DM_MOSINFO->GetKisyuYMD(DM_MOSINFO->DateToProcIdx(old.TRD_YMD));
}

// Judged by the first slip of the list, where MakeMinusSlip puts its minus slip; an empty list is
// not past.
bool TDMQBPRMSLIP::IsPast()
{
    if (GetSlipCount() == 0)
        return false;
    const int K = GetSlipRec(0).KND_UPD_DEL;
    return K == 3 || K == 5;
}

// True for a date before the accounting term of month 60, the same border at which CheckModifySlip
// refuses a correction.
bool TDMQBPRMSLIP::IsMakeMOBook(int CheckDate)
{
    return CheckDate < SlipModifyKisyu(60);
}

bool TDMQBPRMSLIP::IsDsp(int ASeq)
{
    // PositionQuery has to succeed before IS_MUKO is read, as the column belongs to the row it
    // found. Number 0 and a missing row both answer false.
    if (ASeq == 0 || !PositionQuery(qryTradeBySEQ, {ASeq}))
        return false;
    return SlipCol_Int(qryTradeBySEQ, "IS_MUKO") != 1;
}

// ---- corrections ------------------------------------------------------------------------

void TDMQBPRMSLIP::MakeEditSlip(int Kind, bool IsTeisei)
{
    (void)IsTeisei;
    // The list is emptied first so that the slip read next is the one at index 0. Kinds up to 4
    // are read from the sales side, higher ones from the purchase side.
    ClearSlipList();
    ReadSlipData(Denpyo_ID, Kind <= 4);
    TSlip_Rec S = GetSlipRec(0);
    // 6 marks a corrected slip that leaves its predecessor as history, 0 a slip overwritten in
    // place. IsMakeRireki still sees the stored KND_UPD_DEL here, since it runs before the
    // assignment.
    S.KND_UPD_DEL = IsMakeRireki(S, SysDate()) ? 6 : 0;
    RefreshItemsAndBank(S);
    SetSokoNewName(S);
    UpdateSlipRec(0, S);
}

// Builds the memo that names the cancelled slip. OldYmd and OldNo are passed separately because
// SRec already carries the minus slip's own date and number.
QString TDMQBPRMSLIP::MakeMinusMemo(const TSlip_Rec& SRec, int OldYmd, const QString& OldNo) const
{
    const int Kind = SRec.KND_DENPYO_INP;
    const TDateTime Old = YmdToDate(OldYmd);
    QString Memo = FormatWareki(QStringLiteral("G"), Old);
    // Kinds 1, 2, 5 and 6 have a slip number to quote, padded to six places ("12" becomes "12" and
    // four blanks); other kinds show just the date.
    if (Kind == 1 || Kind == 2 || Kind == 5 || Kind == 6)
        Memo += FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), Old) + QStringLiteral(" 伝番")
                + OldNo.leftJustified(6, QLatin1Char(' ')) + QStringLiteral(" ");
    else
        Memo += FormatWareki(QStringLiteral("ze\".\"zm\".\"zd\" \""), Old);
    Memo = Memo.left(52);
    // The reference needs both the entry date and the sequence number. The number is right-aligned
    // to nine places, so 123 is preceded by six blanks.
    if (SRec.INP_DATE > 0 && SRec.R_SEQNO > 0) {
        Memo += QStringLiteral("R-No.[") + QString::number(SRec.R_SEQNO).rightJustified(9, QLatin1Char(' '))
                + QStringLiteral("/") + FormatWareki(QStringLiteral("eemmdd"), YmdToDate(SRec.INP_DATE))
                + QStringLiteral("]");
        Memo = Memo.left(52);
    }
    Memo += QStringLiteral("の取消");
    // Cut once more because the closing words were added after the last cut; 52 is the width of
    // DENPYO_OTLN, which takes this text.
    return Memo.left(52);
}

// Turns the stored slip into its own reversal: new date and number, cancelling memo, negated
// amounts and no bills. The result stays at index 0, where MakeNewSlip expects it.
void TDMQBPRMSLIP::MakeMinusSlip(int Kind, bool IsTeisei)
{
    ClearSlipList();
    ReadSlipData(Denpyo_ID, Kind <= 4);
    TSlip_Rec S = GetSlipRec(0);
    // Kept before both fields are overwritten below; the memo must point to the original slip.
    const int OldYmd = S.TRD_YMD;
    const QString OldNo = FixedToStr(S.SLIP_NO);

    S.KND_UPD_DEL = IsTeisei ? 5 : 3;

    // A date outside months 60 to 62 has to move. Before the term of month 62 it becomes the day
    // before that term starts: with a start of 20240401, an old date of 20240115 becomes 20240331
    // and stays out of the new term. Otherwise the work date is taken.
    if (OldYmd < SlipModifyMos(60, "ST_YMD") || OldYmd > SlipModifyMos(62, "ED_YMD")) {
        const int Kisyu62 = SlipModifyKisyu(62);
        if (OldYmd < Kisyu62)
            S.TRD_YMD = DateToYmd(YmdToDate(Kisyu62) - 1);
        else
            S.TRD_YMD = TLK_EXEINFO.WorkYmd;
    }

    // Kinds 1 and 2 draw from number series 1, kinds 5 and 6 from series 2. Any other kind keeps
    // No empty, which blanks the slip number.
    QString No;
    if (Kind == 1 || Kind == 2)
        No = GetSlipNo(1);
    else if (Kind == 5 || Kind == 6)
        No = GetSlipNo(2);
    StrToFixed(S.SLIP_NO, 6, No);

    StrToFixed(S.DENPYO_OTLN, 52, MakeMinusMemo(S, OldYmd, OldNo));

    NegateAmounts(S);
    RefreshItemsAndBank(S);
    // A reversal carries no bills, so the work fields that repeat the first bill are emptied with
    // the list. MakeNewSlip takes the bills from the stored slip instead.
    if (S.Tegata_List)
        S.Tegata_List->Clear();
    S.WKD_DRFT_YMD = 0;
    StrToFixed(S.WKD_DRFT_NO, 8, QString());
    S.WKD_STL_YMD = 0;
    SetSokoNewName(S);
    UpdateSlipRec(0, S);
}

// Must follow MakeMinusSlip, whose slip it copies from index 0. Date, lines and warehouses come
// from the minus slip, the memo and the bills from the stored one.
void TDMQBPRMSLIP::MakeNewSlip(int Kind)
{
    (void)Kind;
    const TSlip_Rec Minus = GetSlipRec(0);
    const TSlip_Rec Stored = Get_OldRec(0);

    TSlip_Rec N{};
    // Added before it is filled, which makes N the last slip of the list; the closing
    // UpdateSlipRec writes to that index.
    AddSlipRec(N);
    CopySlipRec(Minus, N); // lines with their warehouse lines; the minus slip has no bills

    // The number after the minus slip's, through the counter's own rule: the
    // number after 999999 is 000001, never a seventh digit.
    bool Ok = false;
    // A minus slip numbered 000123 leads to 000124. An empty number, as receipts and payments
    // have, does not convert and leaves the new slip without one.
    const int n = FixedToStr(Minus.SLIP_NO).trimmed().toInt(&Ok);
    if (Ok && n >= 0 && n <= 999999)
        StrToFixed(N.SLIP_NO, 6, NextSlipNo(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), 1));
    else
        StrToFixed(N.SLIP_NO, 6, QString());

    N.KND_UPD_DEL = 6;
    // Replaces the cancelling memo copied from the minus slip with the original text.
    std::copy(std::begin(Stored.DENPYO_OTLN), std::end(Stored.DENPYO_OTLN), std::begin(N.DENPYO_OTLN));
    // The second negation restores the original signs: 1000 became -1000 in the minus slip and is
    // 1000 again here.
    NegateAmounts(N);
    RefreshItemsAndBank(N);

    // The copied bill list is empty, so the bills are taken from the stored slip, and the work
    // fields again follow the first of them.
    if (Stored.Tegata_List && Stored.Tegata_List->Count() > 0) {
        N.Tegata_List->Assign(*Stored.Tegata_List);
        const TTegata_Rec First = Stored.Tegata_List->Item<TTegata_Rec>(0);
        N.WKD_DRFT_YMD = First.DRFT_YMD;
        std::copy(std::begin(First.DRFT_NO), std::end(First.DRFT_NO), std::begin(N.WKD_DRFT_NO));
        N.WKD_STL_YMD = First.STL_YMD;
    }
    UpdateSlipRec(GetSlipCount() - 1, N);
}

// Reverses the totals, the lines and their warehouse quantities together, so that the sums still
// agree. Applying it twice gives the original slip, which MakeNewSlip relies on.
void TDMQBPRMSLIP::NegateAmounts(TSlip_Rec& S)
{
    S.TRD_GAK = -S.TRD_GAK;
    S.KW_TRD_GAK = -S.KW_TRD_GAK;
    S.CMTX_GAK = -S.CMTX_GAK;
    S.KW_CMTX_GAK = -S.KW_CMTX_GAK;
    S.SOTO_TRD_GAK = -S.SOTO_TRD_GAK;
    S.SOTO_CMTX_GAK = -S.SOTO_CMTX_GAK;
    S.UTI_TRD_GAK = -S.UTI_TRD_GAK;
    S.UTI_CMTX_GAK = -S.UTI_CMTX_GAK;
    S.ARARI_GAK = -S.ARARI_GAK;
    for (int i = 0; S.Meisai_List && i < S.Meisai_List->Count(); ++i) {
        TMeisai_Rec M = MeisaiList_Get(S.Meisai_List, i);
        M.TRD_SU = -M.TRD_SU;
        M.TRD_GAK = -M.TRD_GAK;
        M.KW_TRD_GAK = -M.KW_TRD_GAK;
        M.ARARI_GAK = -M.ARARI_GAK;
        M.CMTX_GAK = -M.CMTX_GAK;
        M.KW_CMTX_GAK = -M.KW_CMTX_GAK;
        for (int j = 0; M.Soko_List && j < M.Soko_List->Count(); ++j) {
            TSokoMeisai_Rec R = M.Soko_List->Item<TSokoMeisai_Rec>(j);
            R.TRD_SU = -R.TRD_SU;
            M.Soko_List->Update(j, R);
        }
        // M is a copy of the line, so its new signs count only once it is written back.
        MeisaiList_Update(S.Meisai_List, i, M);
    }
}

// Brings account items and bank data up to the present masters. A code without a master row keeps
// what the slip had. The bank fields go into S itself, so the caller still has to store S with
// UpdateSlipRec.
void TDMQBPRMSLIP::RefreshItemsAndBank(TSlip_Rec& S)
{
    for (int i = 0; S.Meisai_List && i < S.Meisai_List->Count(); ++i) {
        TMeisai_Rec M = MeisaiList_Get(S.Meisai_List, i);
        // The account items by their item codes (real code and name).
        if (PositionQuery(qryItemByItemCD, {M.DC_ITEM_CD})) {
            M.DC_REAL_CD = SlipCol_Int(qryItemByItemCD, "REAL_CD");
            SlipCol_Text(qryItemByItemCD, "ITEM_NM", M.DC_ITEM_NM);
        }
        if (PositionQuery(qryItemByItemCD, {M.CC_ITEM_CD})) {
            M.CC_REAL_CD = SlipCol_Int(qryItemByItemCD, "REAL_CD");
            SlipCol_Text(qryItemByItemCD, "ITEM_NM", M.CC_ITEM_NM);
        }
        MeisaiList_Update(S.Meisai_List, i, M);
        // Bank receipts and payments: the slip's bank data as the master has it.
        if ((M.TRADE_TYPE == 402 || M.TRADE_TYPE == 802) && PositionQuery(qryBank, {S.BANK_SEQ})) {
            StrToFixed(S.WK_KOUZA_NO, 15, SlipCol_Str(qryBank, "KOUZA_NO"));
            StrToFixed(S.WK_BANK_NM, 42, SlipCol_Str(qryBank, "BANK_NAME"));
            S.WK_KND_YOKIN = SlipCol_Int(qryBank, "KND_YOKIN");
            S.BANK_HIST_SEQ = SlipCol_Int(qryBank, "BANK_HIST_SEQ");
        }
    }
}

// ---- warehouses --------------------------------------------------------------------------

void TDMQBPRMSLIP::SetSokoNewName(TSlip_Rec& SRec)
{
    const bool IsSokoStock = CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) == 1;
    // Holds the warehouse codes as they were before the next call may clear them; the lines are
    // judged by comparing both states.
    TSlipRecOwner Before(SRec);
    // The header comes first because the warehouse lines take names and kinds from it.
    SetSokoNewName_Slip(SRec, IsSokoStock);
    for (int i = 0; SRec.Meisai_List && i < SRec.Meisai_List->Count(); ++i) {
        TMeisai_Rec M = MeisaiList_Get(SRec.Meisai_List, i);
        // Changes nothing but the warehouse list M points to, so the line itself is not written
        // back.
        SetSokoNewName_SokoMeisai(Before.Rec(), SRec, M, IsSokoStock);
    }
}

// Each of the three warehouses either gets its present name and kind or loses code, name and kind
// together, so no name is left without its code.
void TDMQBPRMSLIP::SetSokoNewName_Slip(TSlip_Rec& S, bool IsSokoStock)
{
    const int Kind = S.KND_DENPYO_INP;
    // These kinds never carry warehouses, so they are treated as if warehouse stock were switched
    // off.
    if (Kind == 0 || Kind == 4 || Kind == 8)
        IsSokoStock = false;
    const auto ClearAzu = [&S] {
        S.AZU_SOKO_CD = 0;
        StrToFixed(S.AZU_SOKO_NM, 24, QString());
        S.WK_KND_SOKO_AZU = 0;
    };
    const auto ClearFri = [&S] {
        S.FRI_SOKO_CD = 0;
        StrToFixed(S.FRI_SOKO_NM, 24, QString());
        S.WK_KND_SOKO_FRI = 0;
    };
    const auto ClearUke = [&S] {
        S.UKE_SOKO_CD = 0;
        StrToFixed(S.UKE_SOKO_NM, 24, QString());
        S.WK_KND_SOKO_UKE = 0;
    };
    if (!IsSokoStock) {
        ClearAzu();
        ClearFri();
        ClearUke();
        return;
    }
    if (S.AZU_SOKO_CD != 0) {
        const bool KindOk = Kind == 1 || Kind == 2 || Kind == 5 || Kind == 6 || (Kind >= 11 && Kind <= 14);
        // The custody warehouse survives if the kind allows one, the code equals its DSP_
        // counterpart and the master still has it; failing one of these clears it.
        if (KindOk && S.AZU_SOKO_CD == S.DSP_AZU_SOKO_CD && PositionQuery(qrySoko, {S.AZU_SOKO_CD})) {
            SlipCol_Text(qrySoko, "SOKO_NM", S.AZU_SOKO_NM);
            S.WK_KND_SOKO_AZU = SlipCol_Int(qrySoko, "KND_SOKO");
        } else
            ClearAzu();
    }
    // Issuing and receiving warehouses belong to kinds 15 to 17. A kind 1 slip with FRI_SOKO_CD 5
    // has it cleared even if warehouse 5 exists.
    const bool Transfer = Kind >= 15 && Kind <= 17;
    if (S.FRI_SOKO_CD != 0) {
        if (Transfer && S.FRI_SOKO_CD == S.DSP_FRI_SOKO_CD && PositionQuery(qrySoko, {S.FRI_SOKO_CD})) {
            SlipCol_Text(qrySoko, "SOKO_NM", S.FRI_SOKO_NM);
            S.WK_KND_SOKO_FRI = SlipCol_Int(qrySoko, "KND_SOKO");
        } else
            ClearFri();
    }
    if (S.UKE_SOKO_CD != 0) {
        if (Transfer && S.UKE_SOKO_CD == S.DSP_UKE_SOKO_CD && PositionQuery(qrySoko, {S.UKE_SOKO_CD})) {
            SlipCol_Text(qrySoko, "SOKO_NM", S.UKE_SOKO_NM);
            S.WK_KND_SOKO_UKE = SlipCol_Int(qrySoko, "KND_SOKO");
        } else
            ClearUke();
    }
}

// Keeps, renames or deletes the warehouse lines of one goods line, after the slip header has been
// renewed.
void TDMQBPRMSLIP::SetSokoNewName_SokoMeisai(const TSlip_Rec& OldSRec, const TSlip_Rec& SRec, TMeisai_Rec& MRec,
                                             bool IsSokoStock)
{
    const int Kind = SRec.KND_DENPYO_INP;
    if (Kind == 0 || Kind == 4 || Kind == 8)
        IsSokoStock = false;
    if (!MRec.Soko_List)
        return;
    if (!IsSokoStock) {
        MRec.Soko_List->Clear();
        return;
    }
    // One changed header code is enough to drop every warehouse line: if the custody code went
    // from 7 to 0, the old split no longer matches the slip.
    const bool SlipSame = OldSRec.FRI_SOKO_CD == SRec.FRI_SOKO_CD && OldSRec.UKE_SOKO_CD == SRec.UKE_SOKO_CD
                          && OldSRec.AZU_SOKO_CD == SRec.AZU_SOKO_CD;
    // One side of a warehouse line: the slip's own warehouse of that side or
    // its custody warehouse give the new name and kind, any other code is
    // looked up. False when that warehouse no longer exists.
    const auto RenameSide = [this, &SRec](int Code, auto& Nm, int& Knd, int SlipCd, const auto& SlipNm,
                                          int SlipKnd) {
        // No warehouse on this side is valid. Leaving early also keeps a 0 from matching an empty
        // header code in the next test.
        if (Code == 0)
            return true;
        if (Code == SlipCd) {
            std::copy(std::begin(SlipNm), std::end(SlipNm), std::begin(Nm));
            Knd = SlipKnd;
        } else if (Code == SRec.AZU_SOKO_CD) {
            std::copy(std::begin(SRec.AZU_SOKO_NM), std::end(SRec.AZU_SOKO_NM), std::begin(Nm));
            Knd = SRec.WK_KND_SOKO_AZU;
        } else if (PositionQuery(qrySoko, {Code})) {
            SlipCol_Text(qrySoko, "SOKO_NM", Nm);
            Knd = SlipCol_Int(qrySoko, "KND_SOKO");
        } else
            return false;
        return true;
    };
    // Runs from the end because Delete moves the later entries down; going forward would skip the
    // one after each deletion.
    for (int j = MRec.Soko_List->Count() - 1; j >= 0; --j) {
        TSokoMeisai_Rec R = MRec.Soko_List->Item<TSokoMeisai_Rec>(j);
        if (!SlipSame || R.FRI_SOKO_CD != R.DSP_FRI_SOKO_CD || R.UKE_SOKO_CD != R.DSP_UKE_SOKO_CD) {
            MRec.Soko_List->Delete(j);
            continue;
        }
        // Issuing side, then receiving side.
        const bool Keep =
            RenameSide(R.FRI_SOKO_CD, R.FRI_SOKO_NM, R.KND_SOKO_FRI, SRec.FRI_SOKO_CD, SRec.FRI_SOKO_NM,
                       SRec.WK_KND_SOKO_FRI)
            && RenameSide(R.UKE_SOKO_CD, R.UKE_SOKO_NM, R.KND_SOKO_UKE, SRec.UKE_SOKO_CD, SRec.UKE_SOKO_NM,
                          SRec.WK_KND_SOKO_UKE);
        // R is a copy, so the new names need Update. A line with one side gone is deleted whole,
        // never kept with half its movement.
        if (Keep)
            MRec.Soko_List->Update(j, R);
        else
            MRec.Soko_List->Delete(j);
    }
}

// Checks the header codes against the master and renews their kinds, leaving names and warehouse
// lines untouched.
void TDMQBPRMSLIP::SetSokoUKE_FRI(TSlip_Rec& S)
{
    const auto Check = [this](int& Code, int& Knd) {
        if (Code == 0)
            return;
        if (PositionQuery(qrySoko, {Code}))
            Knd = SlipCol_Int(qrySoko, "KND_SOKO");
        else {
            // Code is a reference into the slip, so a warehouse that no longer exists is removed
            // from the slip itself.
            Code = 0;
            Knd = 0;
        }
    };
    if (CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) == 1) {
        Check(S.FRI_SOKO_CD, S.WK_KND_SOKO_FRI);
        Check(S.UKE_SOKO_CD, S.WK_KND_SOKO_UKE);
        Check(S.AZU_SOKO_CD, S.WK_KND_SOKO_AZU);
    } else {
        S.FRI_SOKO_CD = S.UKE_SOKO_CD = S.AZU_SOKO_CD = 0;
        S.WK_KND_SOKO_FRI = S.WK_KND_SOKO_UKE = S.WK_KND_SOKO_AZU = 0;
    }
}
