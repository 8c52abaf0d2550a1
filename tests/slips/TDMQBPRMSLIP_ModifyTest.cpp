// The rules for changing and deleting stored slips and the corrections by
// reversal: minus slip, its memo and number, and the corrected slip.
#include "TDMQBPRMSLIP_Fixture.h"

namespace {

// Months: June 2024 is the first open month (index 60), so April and May
// 2024 are closed months of the current fiscal year (April to March) and
// March 2024 belongs to the fiscal year before.
class SlipModelModify : public SlipModelDb {
protected:
    // A fatal assertion in the base SetUp only returns from that function, so the check below
    // stops the test from going on with a half-prepared database.
    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        OpenMonth(202406);
        // A reversal of a slip from a closed month is dated with this day, which lies inside the
        // open months.
        TLK_EXEINFO.WorkYmd = 20240620;
    }
    // Builds a slip in memory only. The braces zero every field that is not set here, so a test
    // reaches a rule by setting just the fields that rule looks at.
    TSlip_Rec Slip(int Kind, int TrdYmd)
    {
        TSlip_Rec S{};
        S.KND_DENPYO_INP = Kind;
        S.TRD_YMD = TrdYmd;
        S.CSTM_CD = 10;
        return S;
    }
    // Stores a header and one line. Kinds up to 4 go to the QB_UR tables, higher kinds to the
    // QB_SI tables. The caller's columns in More replace the defaults or add to them, so a test
    // names only what differs.
    void StoreSlip(const QString& Id, int Kind, int TrdYmd, const QVariantMap& More = {})
    {
        QVariantMap Cols{{"DENPYO_ID", Id},     {"DENPYO_SEQ", 1},        {"KND_DENPYO_INP", Kind},
                         {"TRD_YMD", TrdYmd},   {"CSTM_CD", 10},          {"BIL_CSTM_CD", 10},
                         {"SLIP_NO", "000123"}, {"DENPYO_OTLN", "original"}, {"TRD_GAK", 1000},
                         {"CMTX_GAK", 100},     {"INP_DATE", 20240510},   {"R_SEQNO", 5}};
        for (auto it = More.begin(); it != More.end(); ++it)
            Cols[it.key()] = it.value();
        Row(Kind <= 4 ? "QB_URDENPYO" : "QB_SIDENPYO", Cols);
        // Quantities are stored in ten-thousandths while amounts are plain: the 30000 here is read
        // back as 3, and 1000 stays 1000.
        Row(Kind <= 4 ? "QB_URMEISAI" : "QB_SIMEISAI",
            {{"DENPYO_ID", Id}, {"MEISAI_NO", 1}, {"TRADE_TYPE", Kind <= 4 ? 101 : 501}, {"TRD_SU", 30000},
             {"TRD_GAK", 1000}});
    }
};

TEST_F(SlipModelModify, EarlierFiscalYearIsRefusedWithItsErrorCodes)
{
    // The routine's own rule gives 333 for a correction (the slip screen's
    // date check has a number of its own); a deletion gives 334.
    EXPECT_EQ(M->CheckModifySlip(Slip(2, 20240331)), 0);
    EXPECT_EQ(M->CheckDeleteSlip(Slip(2, 20240331)), 0);
    // Each refusal shows exactly one box, and the assertion must hold before the boxes are indexed
    // below.
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("期をまたぐ伝票の訂正はできません。"));
    EXPECT_EQ(Boxes[0].ErrorCode, 333);
    EXPECT_EQ(Boxes[1].Text, QStringLiteral("期をまたぐ伝票の削除はできません。"));
    EXPECT_EQ(Boxes[1].ErrorCode, 334);
}

TEST_F(SlipModelModify, CheckModifySlipCodesAndQuestions)
{
    const QString Tail = QStringLiteral("\r遡及訂正は不可のため、伝票をマイナス計上で取り消し、\n続いて訂正後の取引を入力します。");
    // Expected is the answer of CheckModifySlip: 0 leaves the slip alone, 1 corrects it in place,
    // 2 corrects it by reversal. An empty Text means that no box may appear at all.
    struct Case {
        const char* Name;
        int TrdYmd;
        int KwCnv;
        int BilPrt;
        int BilLast;
        TssMDialogModalResult Answer;
        int Expected;
        QString Text;
    };
    // The rows sit on the edges of the rules. 1 June is the first day that is still open. An
    // invoice of 31 May is older than the last one of 30 June and forces a reversal, while a slip
    // printed on the last invoice itself is still corrected in place.
    const Case Cases[] = {
        {"closed month, OK", 20240510, 0, 0, 0, dmrOk, 2, QStringLiteral("月次更新済みの取引です。") + Tail},
        {"closed month, cancel", 20240510, 0, 0, 0, dmrCancel, 0, QStringLiteral("月次更新済みの取引です。") + Tail},
        {"first open day, in place", 20240601, 0, 0, 0, dmrOk, 1, QString()},
        {"journals posted", 20240610, 2, 0, 0, dmrOk, 2, QStringLiteral("ＫＷ仕訳計上済みの取引です。") + Tail},
        {"earlier invoice", 20240610, 0, 20240531, 20240630, dmrOk, 2,
         QStringLiteral("前回以前の請求書に印刷済みの取引です。") + Tail},
        {"latest invoice, in place", 20240610, 0, 20240630, 20240630, dmrOk, 1, QString()},
    };
    for (const Case& C : Cases) {
        Boxes.clear();
        // Assigning replaces the whole list, so a reply left over from a case that asked nothing
        // cannot answer the question of the next case.
        Answers = {C.Answer};
        TSlip_Rec S = Slip(2, C.TrdYmd);
        S.KND_KW_CNV = C.KwCnv;
        S.BIL_PRT_YMD = C.BilPrt;
        S.WKT_BIL_LAST_PRT_YMD = C.BilLast;
        EXPECT_EQ(M->CheckModifySlip(S), C.Expected) << C.Name;
        // CheckPastModify only reports whether a reversal is needed. It asks nothing, since the
        // box count below covers both calls, and it ignores the user's reply: the cancelled case
        // gives 0 above but still true here.
        EXPECT_EQ(M->CheckPastModify(S), !C.Text.isEmpty()) << C.Name;
        if (C.Text.isEmpty()) {
            EXPECT_TRUE(Boxes.empty()) << C.Name;
        } else {
            ASSERT_EQ(Boxes.size(), 1u) << C.Name;
            EXPECT_EQ(Boxes[0].Text, C.Text) << C.Name;
        }
    }
}

TEST_F(SlipModelModify, SlipFromAnotherSystemAsksTwiceForCorrectionOnceForDeletion)
{
    // An open month and no invoice leave the slip's origin as the only reason for the questions.
    TSlip_Rec S = Slip(2, 20240610);
    S.IS_FROM_CSV = 1;
    Answers = {dmrYes, dmrOk};
    EXPECT_EQ(M->CheckModifySlip(S), 1);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("「金額」および「消費税額」")));
    EXPECT_TRUE(Boxes[1].Text.startsWith(QStringLiteral("他のシステムからの取引です。訂正・削除を行うと")));

    // For kind 4 the first question does not mention the consumption tax amount. Answering No ends
    // the check, so the second question never appears.
    Boxes.clear();
    Answers = {dmrNo};
    S.KND_DENPYO_INP = 4;
    EXPECT_EQ(M->CheckModifySlip(S), 0);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_FALSE(Boxes[0].Text.contains(QStringLiteral("消費税額")));

    // The second box is the ordinary question before any deletion in place, which is why the title
    // counts only one for the origin.
    Boxes.clear();
    Answers = {dmrOk, dmrOk};
    EXPECT_EQ(M->CheckDeleteSlip(S), 1);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Text, QStringLiteral("当伝票を削除しますか？"));
}

TEST_F(SlipModelModify, SettledBillRefusesBothWays)
{
    // The bill is tied to the slip by INP_DENPYO_SEQ 5, equal to the slip's DENPYO_SEQ, and its
    // STL_YMD marks it as settled. The slip is read back from the database so that it carries that
    // number and its line.
    Row("QB_URDENPYO", {{"DENPYO_ID", "R1"}, {"DENPYO_SEQ", 5}, {"KND_DENPYO_INP", 4}, {"TRD_YMD", 20240610}});
    Row("QB_URMEISAI", {{"DENPYO_ID", "R1"}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 410}});
    Row("QB_DRFTMSTR", {{"DRFT_SEQ", 1}, {"KND_DRFT", 1}, {"INP_DENPYO_SEQ", 5}, {"STL_YMD", 20240615}});
    M->ReadSlipData(QStringLiteral("R1"), true);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(M->CheckModifySlip(S), 0);
    EXPECT_EQ(M->CheckDeleteSlip(S), 0);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("当伝票の手形は決済されています。\r決済を取り消してから訂正してください。"));
    EXPECT_EQ(Boxes[1].Text, QStringLiteral("当伝票の手形は決済されています。\r決済を取り消してから削除してください。"));
}

// One record is carried through all the steps. Each refused value is put back or replaced before
// the next one is tried, so every refusal has a single cause.
TEST_F(SlipModelModify, CanModifySlipRules)
{
    StoreSlip("U1", 2, 20240610);
    M->ReadSlipData(QStringLiteral("U1"), true);
    TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_TRUE(M->CanModifySlip(S));
    S.BIL_CSTM_CD = 11; // the billing customer was changed on the screen
    EXPECT_FALSE(M->CanModifySlip(S));
    S.BIL_CSTM_CD = 10;
    S.KND_UPD_DEL = 4;
    EXPECT_FALSE(M->CanModifySlip(S));
    S.KND_UPD_DEL = 6;
    EXPECT_TRUE(M->CanModifySlip(S));
    S.CSTM_CD = 999999;
    EXPECT_FALSE(M->CanModifySlip(S));
    S.CSTM_CD = 10;
    TLK_EXEINFO.PcRole = 1; // a peer PC changes only its own unsent slips
    EXPECT_FALSE(M->CanModifySlip(S));
    S.KND_TEMPDATA = 1;
    EXPECT_TRUE(M->CanModifySlip(S));
}

// The day of input counts as day one. With a term of 1, a slip entered on 20 June is still within
// the term on that day, and 21 June is day two and past it. A corrected slip (KND_UPD_DEL 6) keeps
// history even within the term, and read mode overrules both.
TEST_F(SlipModelModify, HistoryIsKeptAfterTheTermCountingBothDays)
{
    Ctrl("RIREKI_TERM", 1);
    TSlip_Rec S = Slip(2, 20240610);
    S.INP_DATE = 20240620;
    EXPECT_FALSE(M->IsMakeRireki(S, YmdToDate(20240620)));
    EXPECT_TRUE(M->IsMakeRireki(S, YmdToDate(20240621)));
    S.KND_UPD_DEL = 6;
    EXPECT_TRUE(M->IsMakeRireki(S, YmdToDate(20240620)));
    M->IsReadMode = true;
    EXPECT_FALSE(M->IsMakeRireki(S, YmdToDate(20240621)));
}

// MakeMinusSlip reads the slip named by Denpyo_ID, so that must be set first. It leaves the
// reversal at index 0, and MakeNewSlip then adds the corrected slip at index 1. The two take
// consecutive numbers after the stored 000200.
TEST_F(SlipModelModify, MinusSlipOfAClosedMonthAndTheCorrectedSlip)
{
    Ctrl("KND_UR_SLIPNO", 1);
    Ctrl("UR_SLIPNO", "000200");
    StoreSlip("U1", 2, 20240510);
    M->Denpyo_ID = QStringLiteral("U1");
    M->MakeMinusSlip(2, true);
    ASSERT_EQ(M->GetSlipCount(), 1);
    TSlip_Rec Minus = M->GetSlipRec(0);
    // The second argument of MakeMinusSlip decides this mark: true, for a correction, gives 5, and
    // false gives 3.
    EXPECT_EQ(Minus.KND_UPD_DEL, 5);
    EXPECT_EQ(Minus.TRD_YMD, 20240620); // the working date
    EXPECT_EQ(Text(Minus.SLIP_NO), "000201");
    EXPECT_EQ(Minus.TRD_GAK, Currency(-1000));
    EXPECT_EQ(Minus.CMTX_GAK, Currency(-100));
    EXPECT_EQ(Line(Minus, 0).TRD_SU, Currency(-3));
    // The memo names the original by its date in the Japanese era (2024 is Reiwa 6), its slip
    // number, and R_SEQNO 5 with the input date 20240510 written as 060510.
    EXPECT_EQ(Text(Minus.DENPYO_OTLN), QStringLiteral("R 6. 5.10 伝番000123 R-No.[        5/060510]の取消"));
    EXPECT_TRUE(M->IsPast());
    // The original amounts stay available after the reversal has turned the signs in the working
    // slip.
    EXPECT_EQ(M->Get_OldRec(0).TRD_GAK, Currency(1000));

    M->MakeNewSlip(2);
    ASSERT_EQ(M->GetSlipCount(), 2);
    const TSlip_Rec New = M->GetSlipRec(1);
    EXPECT_EQ(New.KND_UPD_DEL, 6);
    EXPECT_EQ(Text(New.SLIP_NO), "000202");
    EXPECT_EQ(Text(New.DENPYO_OTLN), "original");
    // The corrected slip starts from the original's values, not from the negated ones of the minus
    // slip.
    EXPECT_EQ(New.TRD_GAK, Currency(1000));
    EXPECT_EQ(Line(New, 0).TRD_SU, Currency(3));
    // Each slip needs a line list of its own, otherwise editing the corrected lines would also
    // change the reversal.
    EXPECT_NE(New.Meisai_List, Minus.Meisai_List);
}

// The reversal takes 999999, the last number of six digits. The corrected slip would be 1000000
// and starts again at 000001.
TEST_F(SlipModelModify, CorrectedSlipNumberAfter999999Wraps)
{
    Ctrl("KND_UR_SLIPNO", 1);
    Ctrl("UR_SLIPNO", "999998");
    StoreSlip("U1", 2, 20240510);
    M->Denpyo_ID = QStringLiteral("U1");
    M->MakeMinusSlip(2, true);
    EXPECT_EQ(Text(M->GetSlipRec(0).SLIP_NO), "999999");
    M->MakeNewSlip(2);
    EXPECT_EQ(Text(M->GetSlipRec(1).SLIP_NO), "000001");
}

TEST_F(SlipModelModify, MinusSlipOfTheOldFiscalYearStaysInIt)
{
    // March 2024 is the first open month: the window March..May spans the
    // fiscal-year end, and a February slip is reversed on 31 March.
    OpenMonth(202403);
    // The working date is still 20 June, outside the window and in the next fiscal year. The
    // reversal therefore goes to the last day of the slip's own fiscal year.
    StoreSlip("U1", 2, 20240210);
    M->Denpyo_ID = QStringLiteral("U1");
    M->MakeMinusSlip(2, false);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(S.KND_UPD_DEL, 3);
    EXPECT_EQ(S.TRD_YMD, 20240331);
}

// Receipts get no number even with the numbering mode set to 1. The memo also leaves out the
// original number, although 000123 is stored.
TEST_F(SlipModelModify, ReceiptMinusSlipHasNoNumberAndAShortMemo)
{
    Ctrl("KND_RCV_SLIPNO", 1);
    StoreSlip("R1", 4, 20240615);
    M->Denpyo_ID = QStringLiteral("R1");
    M->MakeMinusSlip(4, false);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(S.TRD_YMD, 20240615); // inside the open months
    EXPECT_EQ(Text(S.SLIP_NO), "");
    EXPECT_EQ(Text(S.DENPYO_OTLN), QStringLiteral("R 6. 6.15 R-No.[        5/060510]の取消"));
}

TEST_F(SlipModelModify, CorrectionDropsRenumberedWarehouses)
{
    Ctrl("IS_SOKO_STOCK", 1);
    Row("QB_SOKOMSTR", {{"SOKO_CD", 4}, {"SOKO_NM", "Custody new"}, {"KND_SOKO", 2}});
    Row("QB_SOKOMSTR", {{"SOKO_CD", 7}, {"SOKO_NM", "Main"}, {"KND_SOKO", 1}});
    // U1: custody warehouse 4 as stored - kept, names refreshed.
    StoreSlip("U1", 2, 20240610, {{"AZU_SOKO_CD", 4}, {"DSP_AZU_SOKO_CD", 4}, {"AZU_SOKO_NM", "old"}});
    Row("QB_URSOKO", {{"DENPYO_ID", "U1"}, {"MEISAI_NO", 1}, {"SOKO_MEISAI_NO", 1}, {"FRI_SOKO_CD", 7},
                      {"DSP_FRI_SOKO_CD", 7}, {"FRI_SOKO_NM", "x"}, {"TRD_SU", 30000}});
    // U2: the custody warehouse was renumbered after storing.
    StoreSlip("U2", 2, 20240610, {{"AZU_SOKO_CD", 4}, {"DSP_AZU_SOKO_CD", 3}});
    Row("QB_URSOKO", {{"DENPYO_ID", "U2"}, {"MEISAI_NO", 1}, {"SOKO_MEISAI_NO", 1}, {"FRI_SOKO_CD", 7},
                      {"DSP_FRI_SOKO_CD", 7}, {"TRD_SU", 30000}});

    // U1 holds 4 both as code and as display code, so the warehouse stays and its name and kind
    // are taken anew from the master. The stored "old" and "x" must not survive.
    M->Denpyo_ID = QStringLiteral("U1");
    M->MakeEditSlip(2, true);
    TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(S.AZU_SOKO_CD, 4);
    EXPECT_EQ(Text(S.AZU_SOKO_NM), "Custody new");
    EXPECT_EQ(S.WK_KND_SOKO_AZU, 2);
    ASSERT_EQ(Line(S, 0).Soko_List->Count(), 1);
    EXPECT_EQ(Text(Line(S, 0).Soko_List->Item<TSokoMeisai_Rec>(0).FRI_SOKO_NM), "Main");

    // U2 holds code 4 beside display code 3, so the custody warehouse is dropped. Its line loses
    // the warehouse rows too, although their code 7 still agrees with the display code.
    M->Denpyo_ID = QStringLiteral("U2");
    M->MakeEditSlip(2, true);
    S = M->GetSlipRec(0);
    EXPECT_EQ(S.AZU_SOKO_CD, 0);
    EXPECT_EQ(Line(S, 0).Soko_List->Count(), 0);

    // Stock not kept per warehouse: every warehouse goes.
    Ctrl("IS_SOKO_STOCK", 0);
    // U1 kept its warehouses above, so only the changed control setting can remove them now.
    M->Denpyo_ID = QStringLiteral("U1");
    M->MakeEditSlip(2, true);
    S = M->GetSlipRec(0);
    EXPECT_EQ(S.AZU_SOKO_CD, 0);
    EXPECT_EQ(Line(S, 0).Soko_List->Count(), 0);
}

TEST_F(SlipModelModify, DeletionOfAClosedMonthIsByReversal)
{
    Answers = {dmrOk};
    // The codes match those of a correction: 2 is a reversal and 0 leaves the slip alone. The text
    // differs, because no corrected slip is to follow.
    EXPECT_EQ(M->CheckDeleteSlip(Slip(6, 20240510)), 2);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text,
              QStringLiteral("月次更新済みの取引です。\r遡及訂正は不可のため、伝票をマイナス計上で取り消します。"));
    Answers = {dmrCancel};
    EXPECT_EQ(M->CheckDeleteSlip(Slip(6, 20240610)), 0); // "当伝票を削除しますか？" cancelled
}

TEST_F(SlipModelModify, WarehousesCheckedBeforeStoring)
{
    Row("QB_SOKOMSTR", {{"SOKO_CD", 7}, {"SOKO_NM", "Main"}, {"KND_SOKO", 1}});
    TSlip_Rec S = Slip(17, 20240610);
    S.FRI_SOKO_CD = 7;
    S.UKE_SOKO_CD = 8; // gone from the master
    Ctrl("IS_SOKO_STOCK", 1);
    // The slip is changed in place. Code 8 has no master row and becomes 0, while code 7 stays and
    // receives its kind from the master.
    M->SetSokoUKE_FRI(S);
    EXPECT_EQ(S.FRI_SOKO_CD, 7);
    EXPECT_EQ(S.WK_KND_SOKO_FRI, 1);
    EXPECT_EQ(S.UKE_SOKO_CD, 0);
    Ctrl("IS_SOKO_STOCK", 0);
    // The same record is used again, so the kind filled in by the first call has to be cleared
    // along with the code.
    M->SetSokoUKE_FRI(S);
    EXPECT_EQ(S.FRI_SOKO_CD, 0);
    EXPECT_EQ(S.WK_KND_SOKO_FRI, 0);
}

TEST_F(SlipModelModify, StatusAndHeaderCaptions)
{
    TColor C = 0;
    TSlip_Rec S = Slip(2, 20240510);
    EXPECT_EQ(M->GetStatusCaption(S, C), QStringLiteral("月次更新完了"));
    S.TRD_YMD = 20240610;
    EXPECT_EQ(M->GetStatusCaption(S, C), QStringLiteral("月次更新未了"));
    // A TColor holds red in the low byte, then green, then blue: this is red 153, green 153, blue
    // 0.
    EXPECT_EQ(C, (0 << 16) | (153 << 8) | 153);
    // The deletion mark goes before the month's state: the slip still lies in an open month but is
    // shown as deleted.
    S.IS_MUKO = 1;
    EXPECT_EQ(M->GetStatusCaption(S, C), QStringLiteral("削 除 済"));
    EXPECT_EQ(C, (41 << 16) | (68 << 8) | 204);
    S.KND_UPD_DEL = 5;
    EXPECT_EQ(M->GetHeadderCaption(S, C), QStringLiteral("訂正のためのマイナス計上です"));
    EXPECT_EQ(C, (41 << 16) | (68 << 8) | 204);
    S.KND_UPD_DEL = 6;
    EXPECT_EQ(M->GetHeadderCaption(S, C), QStringLiteral("この取引は訂正後のものです"));
}

} // namespace
