// Stock movement slips in the slip model and the warehouse-line services.
#include "TDMQBPRMSLIP_Fixture.h"

#include <limits>

namespace {

// Checks stock movement slips against three warehouses, one of each kind, with June 2024 as the
// first open month. The tests cover the refusal of closed months, status captions, reading a
// stored slip, warehouse rules, stock values and the repair of imported slips. Message boxes are
// collected in Boxes and answered from Answers, so a test can tell a silent check from one that
// speaks. Control settings such as IS_SOKO_STOCK change what the same call accepts, and the order
// in which a test sets them matters.
class SlipModelStock : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        // A fatal assertion in the base set-up leaves just that function, so without this test the
        // rows below would be written to a database that may not be ready.
        if (HasFatalFailure())
            return;
        // June 2024 is the first open month; April and May are closed
        // months of the current fiscal year.
        OpenMonth(202406);
        // The codes match the kinds 1 to 3, and later tests rely on these names and kinds. Codes 8
        // and 9 stay unused so that they can stand for missing warehouses.
        Row("QB_SOKOMSTR", {{"SOKO_CD", 1}, {"SOKO_NM", "Own"}, {"KND_SOKO", 1}});
        Row("QB_SOKOMSTR", {{"SOKO_CD", 2}, {"SOKO_NM", "Customer custody"}, {"KND_SOKO", 2}});
        Row("QB_SOKOMSTR", {{"SOKO_CD", 3}, {"SOKO_NM", "Supplier custody"}, {"KND_SOKO", 3}});
    }
    static TSokoMeisai_Rec Soko(int Fri, int Uke, Currency Su = Currency())
    {
        TSokoMeisai_Rec R{};
        R.FRI_SOKO_CD = Fri;
        R.UKE_SOKO_CD = Uke;
        R.TRD_SU = Su;
        return R;
    }
};

// A stock slip of a closed month is refused in place, as the message says,
// from the first day of the first open month down - also inside the current
// fiscal year.
TEST_F(SlipModelStock, ClosedMonthStockSlipsAreRefused)
{
    TSlip_Rec S{};
    S.KND_DENPYO_INP = 12;
    S.TRD_YMD = St(60);
    // The test turns on the exact first open day, so it stops here if the helper yields another
    // date.
    ASSERT_EQ(S.TRD_YMD, 20240601);
    EXPECT_EQ(M->CheckModifyNyuSyuSlip(S), 1);
    EXPECT_TRUE(M->CanModifyNyuSyuSlip(S));
    // Deleting asks for confirmation even in an open month, so the answer must be queued before
    // the call. The single box counted below also shows that the two modify calls before it were
    // silent.
    Answers = {dmrOk};
    EXPECT_EQ(M->CheckDeleteNyuSyuSlip(S), 1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("当伝票を削除しますか？"));

    Boxes.clear();
    S.TRD_YMD = 20240531;
    // CanModifyNyuSyuSlip refuses without a message. The two boxes counted below come from the two
    // Check calls, in the order they are made.
    EXPECT_FALSE(M->CanModifyNyuSyuSlip(S));
    EXPECT_EQ(M->CheckModifyNyuSyuSlip(S), 0);
    EXPECT_EQ(M->CheckDeleteNyuSyuSlip(S), 0);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("過去月の伝票の訂正はできません"));
    EXPECT_EQ(Boxes[0].ErrorCode, 351);
    EXPECT_EQ(Boxes[1].Text, QStringLiteral("過去月の伝票の削除はできません"));
    EXPECT_EQ(Boxes[1].ErrorCode, 352);
}

TEST_F(SlipModelStock, StatusCaptions)
{
    TColor C = 0;
    TSlip_Rec S{};
    S.TRD_YMD = 20240610;
    EXPECT_EQ(M->GetStatusCaptionNyuSyu(S, C), QStringLiteral("月次更新未了"));
    EXPECT_EQ(C, 39321);
    S.TRD_YMD = 20240510;
    EXPECT_EQ(M->GetStatusCaptionNyuSyu(S, C), QStringLiteral("月次更新完了"));
    EXPECT_EQ(C, 10046720);
    // With this role the caption no longer follows the month but KND_TEMPDATA: 1 means not yet
    // sent, 0 means sent. The sent slip cannot be modified although June is open.
    TLK_EXEINFO.PcRole = 1;
    S.TRD_YMD = 20240610;
    S.KND_TEMPDATA = 1;
    EXPECT_EQ(M->GetStatusCaptionNyuSyu(S, C), QStringLiteral("ﾏｽﾀｰPCに未送信"));
    S.KND_TEMPDATA = 0;
    EXPECT_EQ(M->GetStatusCaptionNyuSyu(S, C), QStringLiteral("ﾏｽﾀｰPCに送信済み"));
    EXPECT_FALSE(M->CanModifyNyuSyuSlip(S));
}

TEST_F(SlipModelStock, ReadsAStoredStockSlipForCorrection)
{
    Ctrl("IS_SOKO_STOCK", 1);
    // The stored name "old" differs from the master on purpose: the slip read back must show
    // "Own".
    Row("QB_NSDENPYO", {{"DENPYO_ID", "N1"}, {"DENPYO_SEQ", 3}, {"KND_DENPYO_INP", 17}, {"TRD_YMD", 20240610},
                        {"FRI_SOKO_CD", 1}, {"DSP_FRI_SOKO_CD", 1}, {"UKE_SOKO_CD", 2}, {"DSP_UKE_SOKO_CD", 2},
                        {"FRI_SOKO_NM", "old"}});
    Row("QB_NSMEISAI", {{"DENPYO_ID", "N1"}, {"MEISAI_NO", 1}, {"GOODS_CD", "G1"}, {"TRD_SU", 50000}});
    Row("QB_NSSOKO", {{"DENPYO_ID", "N1"}, {"MEISAI_NO", 1}, {"SOKO_MEISAI_NO", 1}, {"FRI_SOKO_CD", 1},
                      {"DSP_FRI_SOKO_CD", 1}, {"UKE_SOKO_CD", 2}, {"DSP_UKE_SOKO_CD", 2}, {"TRD_SU", 50000}});
    M->Menu = SMenu_Furi;
    // MakeEditNyuSyuSlip is given no slip id, so the id must be set in the model before the call.
    M->Denpyo_ID = QStringLiteral("N1");
    M->MakeEditNyuSyuSlip(17, true);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(S.KND_DENPYO_INP, 17);
    EXPECT_EQ(Text(S.FRI_SOKO_NM), "Own");
    EXPECT_EQ(S.WK_KND_SOKO_UKE, 2);
    ASSERT_EQ(LineCount(S), 1);
    // Quantities are stored with four implied decimals, so 50000 in the column is read as 5.
    EXPECT_EQ(Line(S, 0).TRD_SU, Currency(5));
    ASSERT_EQ(Line(S, 0).Soko_List->Count(), 1);
    EXPECT_EQ(Text(Line(S, 0).Soko_List->Item<TSokoMeisai_Rec>(0).UKE_SOKO_NM), "Customer custody");
    EXPECT_EQ(M->Get_OldCount(), 1);
    // An unknown id raises an exception instead of giving an empty slip.
    EXPECT_THROW(M->Read_NSSlipData(QStringLiteral("N2")), Exception);
}

TEST_F(SlipModelStock, AllowedWarehousesBySlipKind)
{
    const struct {
        int Kind;
        int Fri;
        int Uke;
        bool Ok;
    } Cases[] = {
        {12, 3, 0, false}, // goods issued from a supplier's custody warehouse
        {12, 2, 0, true},  {11, 0, 2, true}, {13, 0, 3, true}, {13, 0, 2, false},
        {17, 1, 2, true},  // transfer from own to a customer's custody warehouse
        {17, 1, 9, false}, // a warehouse that does not exist
    };
    for (const auto& C : Cases) {
        TSlipRecOwner O;
        O->KND_DENPYO_INP = C.Kind;
        TMeisai_Rec Ok{};
        // This first goods line has no warehouse lines and must pass. It moves the tested line to
        // index 1, so a failure has to report the right line and not simply the first.
        MeisaiList_Add(O->Meisai_List, Ok);
        TMeisai_Rec L{};
        const int i = MeisaiList_Add(O->Meisai_List, L);
        // The warehouse list exists only after MeisaiList_Add has filled it in, as L starts with a
        // null pointer.
        L.Soko_List->Add(Soko(C.Fri, C.Uke));
        // 99 is neither expected result, so the check must set the index itself, to -1 when all is
        // well.
        int ErrIdx = 99;
        EXPECT_EQ(M->CheckSokoMeisaiExist(O.Rec(), O->Meisai_List, ErrIdx), C.Ok) << C.Kind << " " << C.Fri << C.Uke;
        EXPECT_EQ(ErrIdx, C.Ok ? -1 : i);
    }
}

TEST_F(SlipModelStock, WarehouseQuantitiesMustAddUpWhenKeptPerWarehouse)
{
    TObj_List* L = NewSokoList();
    L->Add(Soko(1, 0, Currency(4)));
    L->Add(Soko(1, 0, Currency(5)));
    // The lines add up to 9, not 10, yet this passes while stock is not kept per warehouse. Once
    // the setting is on, only 9 is accepted.
    EXPECT_TRUE(M->CheckSokoMeisaiTrdSu(Currency(10), L));
    Ctrl("IS_SOKO_STOCK", 1);
    EXPECT_FALSE(M->CheckSokoMeisaiTrdSu(Currency(10), L));
    EXPECT_TRUE(M->CheckSokoMeisaiTrdSu(Currency(9), L));
    delete L;
}

TEST_F(SlipModelStock, WarehouseLineOfAGoodsLineBySide)
{
    TMeisai_Rec MR{};
    // The trade type picks the side: 130 fills neither, 120 the receiving warehouse and 101 the
    // issuing one.
    MR.TRADE_TYPE = 130;
    TSokoMeisai_Rec R = M->Get_SokoMeisaiData(1, 2, MR);
    EXPECT_EQ(R.FRI_SOKO_CD, 0);
    EXPECT_EQ(R.UKE_SOKO_CD, 0);
    MR.TRADE_TYPE = 120;
    R = M->Get_SokoMeisaiData(1, 2, MR);
    EXPECT_EQ(R.UKE_SOKO_CD, 1);
    EXPECT_EQ(R.DSP_UKE_SOKO_CD, 1);
    EXPECT_EQ(Text(R.UKE_SOKO_NM), "Own");
    MR.TRADE_TYPE = 101;
    R = M->Get_SokoMeisaiData(1, 2, MR);
    EXPECT_EQ(R.FRI_SOKO_CD, 1);
    R = M->Get_SokoMeisaiData(1, 12, MR); // a stock slip gets nothing here
    EXPECT_EQ(R.FRI_SOKO_CD, 0);
    R = M->Get_SokoMeisaiData(8, 2, MR); // no such warehouse
    EXPECT_EQ(R.FRI_SOKO_CD, 0);
}

// Stock values are computed exactly; a product beyond 64 bits is reported
// and never handed out as a made-up amount.
TEST_F(SlipModelStock, StockValueIn64Bits)
{
    bool Ok = false;
    // The raw values, scaled by 10000, are 9999999999 and 99999999999. Their product is about 1e21
    // and exceeds 64 bits, though the final amount fits, so the limit must apply to the result and
    // not to the intermediate product.
    EXPECT_EQ(TDMQBPRMSLIP::Calc_StockGak(Currency(999999.9999), Currency(9999999.9999), Ok), 9999999998900LL);
    EXPECT_TRUE(Ok);
    EXPECT_EQ(TDMQBPRMSLIP::Calc_StockGak(Currency(2.5), Currency(101), Ok), 253); // 252.5 half away from zero
    EXPECT_EQ(TDMQBPRMSLIP::Calc_StockGak(Currency(-2.5), Currency(101), Ok), -253);
    const Currency Huge = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
    // Zero is also a possible real amount, so a caller has to look at Ok to recognise an overflow.
    EXPECT_EQ(TDMQBPRMSLIP::Calc_StockGak(Huge, Huge, Ok), 0);
    EXPECT_FALSE(Ok);
}

TEST_F(SlipModelStock, ImportedStockSlipIsRepaired)
{
    Ctrl("KND_SYU_SLIPNO", 1);
    // This is the last number used, so the imported slip, which has none, receives 000042.
    Ctrl("SYU_SLIPNO", "000041");
    Row("QB_SIREMSTR", {{"CSTM_CD", 20}});
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 1}, {"GOODS_CD", "G1"}});
    Row("QB_WKNSDEN", {{"DATA_SEQ", 1}, {"DENPYO_ID", "N1"}, {"KND_DENPYO_INP", 12}, {"TRD_YMD", 20240610},
                       {"CSTM_CD", 20}, {"TANTO_CD", 0}});
    Row("QB_WKNSMEI", {{"DATA_SEQ", 1}, {"DENPYO_ID", "N1"}, {"MEISAI_NO", 1}, {"GOODS_CD", "G1"},
                       {"INP_GOODS_CD", "G1"}, {"GOODS_SEQ", 1}});
    Row("QB_WKNSMEI", {{"DATA_SEQ", 1}, {"DENPYO_ID", "N1"}, {"MEISAI_NO", 2}, {"GOODS_CD", "X"},
                       {"INP_GOODS_CD", "X"}, {"GOODS_SEQ", 2}});
    TErrorTypes E;
    M->Menu = SMenu_Syuko;
    // The call returns 52 and still leaves a usable slip in the model, with the missing TANTO_CD
    // of 0 replaced by 999999.
    EXPECT_EQ(M->MakeReadDataNyuSyuSlip(1, QStringLiteral("N1"), E), 52);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(Text(S.SLIP_NO), "000042");
    EXPECT_EQ(S.TANTO_CD, 999999);
    EXPECT_EQ(Text(Line(S, 0).GOODS_CD), "G1");
    EXPECT_EQ(Text(Line(S, 1).GOODS_CD), QB_DELETED_GOODS_CD);
}

} // namespace
