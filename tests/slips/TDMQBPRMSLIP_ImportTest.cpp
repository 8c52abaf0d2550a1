// Error checks of imported slips and estimates (their order and the set of
// kinds found) and the repair of imported slips into new slips.
#include "TDMQBPRMSLIP_Fixture.h"

namespace {

class SlipModelImport : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        Row("QB_TOKUMSTR", {{"CSTM_CD", 10}, {"CSTM_NM", "Customer"}, {"BIL_CSTM_CD", 10}, {"BIL_LAST_PRT_YMD", 20240331}});
        Row("QB_SIREMSTR", {{"CSTM_CD", 20}, {"CSTM_NM", "Supplier"}});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 1}, {"GOODS_CD", "G1"}, {"GOODS_NM", "Goods 1"}});
        Row("QB_TANTMSTR", {{"TANTO_CD", 1}, {"TANTO_NM", "Staff"}});
        Row("QB_CLSSMSTR", {{"CLSS_CD", 1}, {"CLSS_NM", "Dept"}});
    }
    // A slip held outside the model with lines of the given trade types and
    // entered goods codes.
    TSlipRecOwner Slip(int Kind, int TrdYmd, std::initializer_list<std::pair<int, const char*>> Lines = {{101, ""}})
    {
        TSlipRecOwner O;
        TSlip_Rec& S = O.Rec();
        S.KND_DENPYO_INP = Kind;
        S.TRD_YMD = TrdYmd;
        S.CSTM_CD = Kind > 4 ? 20 : 10;
        S.BIL_CSTM_CD = S.CSTM_CD;
        S.KND_MEISAI_INP = 1;
        S.TANTO_CD = 1;
        S.CLSS_CD = 1;
        for (const auto& L : Lines) {
            TMeisai_Rec M{};
            M.TRADE_TYPE = L.first;
            StrToFixed(M.INP_GOODS_CD, 16, QString::fromLatin1(L.second));
            MeisaiList_Add(S.Meisai_List, M);
        }
        return O;
    }
    int Check(const TSlip_Rec& S, TErrorTypes& E)
    {
        E.Clear();
        return M->CheckErrorSlipRec(S, E);
    }
};

TEST_F(SlipModelImport, ChecksInTheirOrder)
{
    Ctrl("IS_USE_TANTO", 1);
    Ctrl("IS_USE_CLSS", 1);
    TErrorTypes E;

    // A date before the first open month hides every other error.
    TSlipRecOwner A = Slip(2, 20240331, {{0, "NOPE"}});
    A->CSTM_CD = 77;
    EXPECT_EQ(Check(A.Rec(), E), 201);
    EXPECT_EQ(E, TErrorTypes(ERR_201));

    TSlipRecOwner B = Slip(2, 20240410);
    EXPECT_EQ(Check(B.Rec(), E), 0);
    EXPECT_TRUE(E.Empty());

    // Staff not found: a goods slip cannot be taken over (4), a receipt is
    // repaired to staff 999999 (104).
    B->TANTO_CD = 5;
    EXPECT_EQ(Check(B.Rec(), E), 4);
    EXPECT_TRUE(E.Contains(ERR_004));
    B->KND_DENPYO_INP = 4;
    EXPECT_EQ(Check(B.Rec(), E), 104);
    EXPECT_TRUE(E.Contains(ERR_104));

    // Partner before department; both are in the set.
    TSlipRecOwner C = Slip(1, 20240410);
    C->CSTM_CD = 77;
    C->CLSS_CD = 9;
    EXPECT_EQ(Check(C.Rec(), E), 1);
    EXPECT_TRUE(E.Contains(ERR_001));
    EXPECT_TRUE(E.Contains(ERR_003));

    // Line-entry mode that does not fit the company's ends the check.
    TSlipRecOwner D = Slip(2, 20240410);
    D->KND_MEISAI_INP = 2;
    D->CSTM_CD = 77;
    EXPECT_EQ(Check(D.Rec(), E), 203);
    EXPECT_EQ(E, TErrorTypes(ERR_203));

    // Slip errors come before line errors; every line is checked.
    TSlipRecOwner F = Slip(6, 20240410, {{501, "G1"}, {0, ""}, {501, "NOPE"}});
    EXPECT_EQ(Check(F.Rec(), E), 51);
    EXPECT_TRUE(E.Contains(ERR_051));
    EXPECT_TRUE(E.Contains(ERR_052));
    F->BANK_SEQ = 3; // no such account
    EXPECT_EQ(Check(F.Rec(), E), 2);

    TSlipRecOwner G = Slip(2, 20240410, {});
    EXPECT_EQ(Check(G.Rec(), E), 50);
}

// Stock movement lines have no trade type to import, so a missing one is an
// error only on goods and money slips: otherwise every imported stock slip
// would stay refused with an error the user has no field to mend.
TEST_F(SlipModelImport, AMissingTradeTypeIsAnErrorOnlyWhereTheSlipHasOne)
{
    TErrorTypes E;
    for (const int Kind : {1, 2, 4, 6}) {
        TSlipRecOwner S = Slip(Kind, 20240410, {{0, "G1"}});
        Check(S.Rec(), E);
        EXPECT_TRUE(E.Contains(ERR_051)) << Kind;
    }
    for (const int Kind : {11, 14, 17}) {
        TSlipRecOwner S = Slip(Kind, 20240410, {{0, "G1"}});
        Check(S.Rec(), E);
        EXPECT_FALSE(E.Contains(ERR_051)) << Kind;
    }
}

TEST_F(SlipModelImport, BillDataInsideTheAccountingLinkAndIssuedInvoices)
{
    Ctrl("RENDO_START_YMD", 20240401);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAST_PRT_YMD = 20240420 WHERE CSTM_CD = 10"));
    TErrorTypes E;
    TSlipRecOwner S = Slip(2, 20240425);
    StrToFixed(S->WKD_DRFT_NO, 8, QStringLiteral("B-1"));
    EXPECT_EQ(Check(S.Rec(), E), 106);

    // A receipt after the customer's last invoice is not on it; one on or
    // before it is, unless the invoice needed no printing.
    TSlipRecOwner R = Slip(4, 20240425);
    EXPECT_FALSE(M->CheckErrorBil_PUB(R.Rec()));
    R->TRD_YMD = 20240420;
    EXPECT_TRUE(M->CheckErrorBil_PUB(R.Rec()));
    EXPECT_EQ(Check(R.Rec(), E), 91);
    Row("QB_BLRIREKI", {{"BIL_CSTM_CD", 10}, {"BIL_PRT_YMD", 20240420}, {"IS_LAST_BIL", 1}, {"KND_NEED_PRT", 1}});
    EXPECT_FALSE(M->CheckErrorBil_PUB(R.Rec()));
    R->KND_DENPYO_INP = 2;
    EXPECT_TRUE(M->CheckErrorBil_PUB(R.Rec()));
}

// One missing goods code repairs only the line that names it.
TEST_F(SlipModelImport, ImportedSlipRepairsOnlyTheLinesWhoseGoodsAreMissing)
{
    Ctrl("KND_UR_SLIPNO", 1);
    Ctrl("UR_SLIPNO", "000010");
    Row("QB_WKURDEN", {{"DATA_SEQ", 1}, {"DENPYO_ID", "W1"}, {"KND_DENPYO_INP", 2}, {"TRD_YMD", 20240410},
                       {"CSTM_CD", 10}, {"BIL_CSTM_CD", 10}, {"KND_MEISAI_INP", 1}, {"TANTO_CD", 0},
                       {"CLSS_CD", 4}, {"CSTM_CAT", 0}, {"IS_PRT_NIKKEI", 1}});
    Row("QB_WKURMEI", {{"DATA_SEQ", 1}, {"DENPYO_ID", "W1"}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 101},
                       {"GOODS_CD", "G1"}, {"INP_GOODS_CD", "G1"}, {"GOODS_SEQ", 1}, {"GOODS_GR", 5}});
    Row("QB_WKURMEI", {{"DATA_SEQ", 1}, {"DENPYO_ID", "W1"}, {"MEISAI_NO", 2}, {"TRADE_TYPE", 101},
                       {"GOODS_CD", "NOPE"}, {"INP_GOODS_CD", "NOPE"}, {"GOODS_SEQ", 8}});
    Row("QB_WKURMEI", {{"DATA_SEQ", 1}, {"DENPYO_ID", "W1"}, {"MEISAI_NO", 3}, {"TRADE_TYPE", 130}});

    TErrorTypes E;
    EXPECT_EQ(M->MakeReadDataSlip(1, QStringLiteral("W1"), true, E), 52);
    EXPECT_TRUE(E.Contains(ERR_052));
    ASSERT_EQ(M->GetSlipCount(), 1);
    const TSlip_Rec S = M->GetSlipRec(0);
    ASSERT_EQ(LineCount(S), 3);
    EXPECT_EQ(Text(Line(S, 0).GOODS_CD), "G1");
    EXPECT_EQ(Line(S, 0).GOODS_SEQ, 1);
    EXPECT_EQ(Text(Line(S, 1).GOODS_CD), QB_DELETED_GOODS_CD);
    EXPECT_EQ(Line(S, 1).GOODS_SEQ, 0);
    EXPECT_EQ(Text(Line(S, 2).GOODS_CD), "");
    // Goods groups, staff, departments and categories the company does not
    // use go to their "none" codes; the slip gets the next sales number.
    EXPECT_EQ(Line(S, 0).GOODS_GR, 999);
    EXPECT_EQ(S.TANTO_CD, 999999);
    EXPECT_EQ(S.CLSS_CD, 999);
    EXPECT_EQ(S.CSTM_CAT, 999);
    EXPECT_EQ(S.IS_PRT_NIKKEI, 0);
    EXPECT_EQ(Text(S.SLIP_NO), "000011");
}

TEST_F(SlipModelImport, ImportedSlipTakesTheStoredEstimateAndItsMemo)
{
    Ctrl("KND_ESTM_OTLN", 1);
    Row("QB_WKESDEN", {{"DATA_SEQ", 2}, {"EST_SEQ", 3}, {"REAL_EST_SEQ", 30}});
    Row("QB_ESDENPYO", {{"EST_SEQ", 30}, {"EST_NO", "000777"}});
    Row("QB_WKURDEN", {{"DATA_SEQ", 2}, {"DENPYO_ID", "W1"}, {"KND_DENPYO_INP", 2}, {"TRD_YMD", 20240410},
                       {"CSTM_CD", 10}, {"BIL_CSTM_CD", 10}, {"KND_MEISAI_INP", 1}, {"EST_SEQ", 3}});
    Row("QB_WKURMEI", {{"DATA_SEQ", 2}, {"DENPYO_ID", "W1"}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 101}});
    TErrorTypes E;
    EXPECT_EQ(M->MakeReadDataSlip(2, QStringLiteral("W1"), true, E), 0);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(S.EST_SEQ, 30);
    EXPECT_EQ(Text(S.DENPYO_OTLN), QStringLiteral("見積書番号000777の見積書から作成"));
}

TEST_F(SlipModelImport, ImportedEstimates)
{
    Row("QB_WKESDEN", {{"DATA_SEQ", 1}, {"EST_SEQ", 5}, {"EST_YMD", 20240410}, {"CSTM_CD", 10},
                       {"DLV_YMD", 20240230}});
    Row("QB_WKESMEI", {{"DATA_SEQ", 1}, {"EST_SEQ", 5}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 101}, {"GOODS_CD", "G1"},
                       {"GOODS_SEQ", 1}});
    Row("QB_WKESMEI", {{"DATA_SEQ", 1}, {"EST_SEQ", 5}, {"MEISAI_NO", 2}, {"TRADE_TYPE", 101},
                       {"GOODS_CD", "NOPE"}, {"GOODS_SEQ", 9}});
    TErrorTypes E;
    EXPECT_EQ(M->MakeReadDataEstm(1, 5, E), 7);
    EXPECT_TRUE(E.Contains(ERR_007));
    EXPECT_TRUE(E.Contains(ERR_052));
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(Text(Line(S, 0).GOODS_CD), "G1");
    EXPECT_EQ(Text(Line(S, 1).GOODS_CD), QB_DELETED_GOODS_CD);
    EXPECT_EQ(Line(S, 1).GOODS_SEQ, 0);

    Row("QB_WKESDEN", {{"DATA_SEQ", 1}, {"EST_SEQ", 6}, {"EST_YMD", 20240231}, {"CSTM_CD", 77}});
    EXPECT_EQ(M->CheckErrorEstmWK(1, 6, E), 201);
    EXPECT_EQ(E, TErrorTypes(ERR_201));
}

} // namespace
