// Reading stored and imported slips and estimates into the slip model, and
// the slip lists' lifecycle.
#include "TDMQBPRMSLIP_Fixture.h"

#include "platform/vcl/SysUtils.h"

namespace {

// Stores slips, lines, warehouse lines, bills, bank history and estimates as raw table rows, has
// the model M read them, and compares the records that come out. Reads append to M's slip list,
// and with the flag set they also add an entry to a separate list of old records. An index such as
// 0 or 1 therefore depends on what was read before and on whether the lists were cleared in
// between. The helpers that fetch lines return records whose nested lists are pointers, so an edit
// through them reaches the model's own data.
class SlipModelRead : public SlipModelDb {
protected:
    // A credit-sales slip "U1" with two lines and a warehouse line on line 2.
    void StoreSalesSlip()
    {
        // ARARI_RIT is stored in hundredths, so 2534 must read as 25.34, while TRD_GAK is stored
        // unscaled. The name of 32 full-width characters shows that it comes back uncut.
        Row("QB_URDENPYO", {{"DENPYO_ID", "U1"}, {"DENPYO_SEQ", 7}, {"KND_DENPYO_INP", 2}, {"CSTM_CD", 10},
                            {"BIL_CSTM_CD", 10}, {"CSTM_NM", QString(32, QChar(u'あ'))}, {"TRD_YMD", 20240410},
                            {"SLIP_NO", "000123"}, {"ARARI_RIT", 2534}, {"TRD_GAK", 25000},
                            {"RCV_PAY_YOTEI_YMD", 20240531}});
        // Quantity and price are stored times 10000 and the tax rate times 100: 25000 reads as
        // 2.5, 10000000 as 1000 and 1000 as 10.
        Row("QB_URMEISAI", {{"DENPYO_ID", "U1"}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 101}, {"TRD_SU", 25000},
                            {"TRD_PRC1", 10000000}, {"CMTX_RIT", 1000}, {"TRD_GAK", 25000}});
        Row("QB_URMEISAI", {{"DENPYO_ID", "U1"}, {"MEISAI_NO", 2}, {"TRADE_TYPE", 101}, {"TRD_SU", 30000}});
        // MEISAI_NO 2 ties this row to the second line. The first line must still get a list, only
        // an empty one, since the test calls Count() on it.
        Row("QB_URSOKO", {{"DENPYO_ID", "U1"}, {"MEISAI_NO", 2}, {"SOKO_MEISAI_NO", 1}, {"FRI_SOKO_CD", 3},
                          {"TRD_SU", 30000}});
    }
};

TEST_F(SlipModelRead, StoredSlipWithScalingLinesWarehouseLinesAndOldCopy)
{
    StoreSalesSlip();
    M->Menu = SMenu_KakeUri;
    M->ReadSlipData(QStringLiteral("U1"), true);
    ASSERT_EQ(M->GetSlipCount(), 1);
    ASSERT_EQ(M->Get_OldCount(), 1);
    TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(Text(S.DENPYO_ID), "U1");
    EXPECT_EQ(Text(S.CSTM_NM), QString(32, QChar(u'あ')));
    EXPECT_EQ(S.ARARI_RIT, Currency(25.34));
    EXPECT_EQ(S.TRD_GAK, Currency(25000));
    // The work field is filled from the stored RCV_PAY_YOTEI_YMD, so the date as read stays
    // available beside the editable one.
    EXPECT_EQ(S.WK_OLD_RCV_PAY_YOTEI_YMD, 20240531);
    ASSERT_EQ(LineCount(S), 2);
    EXPECT_EQ(Line(S, 0).TRD_SU, Currency(2.5));
    EXPECT_EQ(Line(S, 0).TRD_PRC1, Currency(1000));
    EXPECT_EQ(Line(S, 0).CMTX_RIT, Currency(10));
    EXPECT_EQ(Line(S, 0).Soko_List->Count(), 0);
    ASSERT_EQ(Line(S, 1).Soko_List->Count(), 1);
    EXPECT_EQ(Line(S, 1).Soko_List->Item<TSokoMeisai_Rec>(0).FRI_SOKO_CD, 3);

    // The old-record list is a deep copy: editing the working slip's
    // warehouse line leaves it as read.
    TSokoMeisai_Rec R = Line(S, 1).Soko_List->Item<TSokoMeisai_Rec>(0);
    // R is a value copy, so the change reaches the list only through Update below.
    R.TRD_SU = Currency(9);
    Line(S, 1).Soko_List->Update(0, R);
    const TSlip_Rec O = M->Get_OldRec(0);
    // Different line lists alone would not prove a deep copy, because the warehouse lists hang one
    // level lower. The next check covers them: the old record still shows 30000 / 10000 = 3, not
    // 9.
    EXPECT_NE(O.Meisai_List, S.Meisai_List);
    EXPECT_EQ(Line(O, 1).Soko_List->Item<TSokoMeisai_Rec>(0).TRD_SU, Currency(3));

    // Reading again without clearing appends a second slip and old record.
    M->ReadSlipData(QStringLiteral("U1"), true);
    EXPECT_EQ(M->GetSlipCount(), 2);
    EXPECT_EQ(M->Get_OldCount(), 2);
    M->Initialize();
    EXPECT_EQ(M->GetSlipCount(), 0);
    EXPECT_EQ(M->Get_OldCount(), 0);
}

TEST_F(SlipModelRead, BankDataComeFromTheSlipsBankHistoryRow)
{
    Row("QB_BANKHIST", {{"BANK_HIST_SEQ", 4}, {"BANK_SEQ", 2}, {"BANK_NAME", "Old name"}, {"KOUZA_NO", "7654321"},
                        {"KND_YOKIN", 2}});
    // The slip names both BANK_SEQ 2 and BANK_HIST_SEQ 4, matching the history row above. This
    // test stores no other bank row, so the expected name and account number can only come from
    // there.
    Row("QB_URDENPYO", {{"DENPYO_ID", "R2"}, {"KND_DENPYO_INP", 4}, {"BANK_SEQ", 2}, {"BANK_HIST_SEQ", 4}});
    M->ReadSlipData(QStringLiteral("R2"), true);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(Text(S.WK_BANK_NM), "Old name");
    EXPECT_EQ(Text(S.WK_KOUZA_NO), "7654321");
    EXPECT_EQ(S.WK_KND_YOKIN, 2);
    EXPECT_EQ(S.BANK_HIST_SEQ, 4);
}

TEST_F(SlipModelRead, MissingSlipRaisesAndLeavesTheDefaultSlip)
{
    // The menu decides the kind of a default slip. This one gives 5, which lets the last check
    // recognise the slip left behind as the default.
    M->Menu = SMenu_GenSiire;
    try {
        M->ReadSlipData(QStringLiteral("NONE"), false);
        // FAIL ends the test function without throwing, so a read that wrongly succeeds is not
        // caught below and the later checks do not run.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("伝票の検索に失敗しました"));
    }
    // A caller that catches the error still finds one slip in the list, and must not take it for a
    // slip that was read.
    ASSERT_EQ(M->GetSlipCount(), 1);
    EXPECT_EQ(M->GetSlipRec(0).KND_DENPYO_INP, 5);
}

// Bills are read by the slip's own sequence number whatever its first line
// is, and only the bills of its own side.
TEST_F(SlipModelRead, BillsByTheSlipsIdWhateverTheFirstLine)
{
    Row("QB_URDENPYO", {{"DENPYO_ID", "R1"}, {"DENPYO_SEQ", 5}, {"KND_DENPYO_INP", 4}, {"TRD_YMD", 20240410}});
    Row("QB_URMEISAI", {{"DENPYO_ID", "R1"}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 401}});
    Row("QB_URMEISAI", {{"DENPYO_ID", "R1"}, {"MEISAI_NO", 2}, {"TRADE_TYPE", 410}});
    Row("QB_DRFTMSTR", {{"DRFT_SEQ", 1}, {"KND_DRFT", 1}, {"INP_DENPYO_SEQ", 5}, {"DRFT_NO", "B-001"},
                        {"DRFT_YMD", 99999999}, {"STL_YMD", 20240420}});
    // A payable bill of purchase slip number 6 belongs to the purchase
    // side, not to the credit sale of the same sequence number.
    Row("QB_DRFTMSTR", {{"DRFT_SEQ", 2}, {"KND_DRFT", 2}, {"INP_DENPYO_SEQ", 6}, {"DRFT_NO", "P-001"}});
    // DENPYO_SEQ 6 equals the payable bill's INP_DENPYO_SEQ on purpose. A lookup by number alone
    // would attach P-001 here, so KND_DRFT has to take part.
    Row("QB_URDENPYO", {{"DENPYO_ID", "U6"}, {"DENPYO_SEQ", 6}, {"KND_DENPYO_INP", 2}, {"TRD_YMD", 20240410}});

    M->ReadSlipData(QStringLiteral("R1"), true);
    TSlip_Rec S = M->GetSlipRec(0);
    ASSERT_EQ(S.Tegata_List->Count(), 1);
    const TTegata_Rec T = S.Tegata_List->Item<TTegata_Rec>(0);
    EXPECT_EQ(Text(T.DRFT_NO), "B-001");
    EXPECT_EQ(T.DRFT_YMD, 0); // 99999999 reads as no date
    // The bill's number and settlement date also appear in the slip's own WKD_ fields, besides the
    // entry in Tegata_List.
    EXPECT_EQ(Text(S.WKD_DRFT_NO), "B-001");
    EXPECT_EQ(S.WKD_STL_YMD, 20240420);

    // Without clearing, U6 would be appended at index 1 and the check below would look at R1,
    // which has a bill.
    M->ClearSlipList();
    M->ReadSlipData(QStringLiteral("U6"), true);
    EXPECT_EQ(M->GetSlipRec(0).Tegata_List->Count(), 0);
}

TEST_F(SlipModelRead, MissingEstimateRaisesInsteadOfReadingEmpty)
{
    try {
        M->ReadEstData(42);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("伝票の検索に失敗しました"));
    }
    // The estimate is stored only now, so that the same number 42 first fails and then succeeds.
    Row("QB_ESDENPYO", {{"EST_SEQ", 42}, {"EST_NO", "000042"}, {"CSTM_CD", 10}, {"EST_YMD", 20240410}});
    Row("QB_ESMEISAI", {{"EST_SEQ", 42}, {"MEISAI_NO", 1}, {"TRD_SU", 20000}, {"CMTX_RIT", 800}});
    M->Menu = SMenu_KakeUri;
    M->ReadEstData(42);
    // One slip, although a failed read came first: the failed attempt leaves no extra slip beside
    // the estimate.
    ASSERT_EQ(M->GetSlipCount(), 1);
    const TSlip_Rec S = M->GetSlipRec(0);
    // The kind stays 0 even though the menu set above gives a default slip kind 2.
    EXPECT_EQ(S.KND_DENPYO_INP, 0);
    EXPECT_EQ(Text(S.EST_NO), "000042");
    ASSERT_EQ(LineCount(S), 1);
    EXPECT_EQ(Line(S, 0).TRD_SU, Currency(2));
    EXPECT_EQ(Line(S, 0).CMTX_RIT, Currency(8));
}

TEST_F(SlipModelRead, ImportedSlipTakesTheWorkRowsState)
{
    // The work row carries two identities: its own W1 / 11 and the REAL_ pair U9 / 9. The values
    // all differ, so a mix-up between the fields would show.
    Row("QB_WKURDEN", {{"DATA_SEQ", 3}, {"DENPYO_ID", "W1"}, {"DENPYO_SEQ", 11}, {"EST_SEQ", 4},
                       {"KND_DENPYO_INP", 2}, {"ERROR_NO", 52}, {"REAL_DENPYO_ID", "U9"}, {"REAL_DENPYO_SEQ", 9}});
    Row("QB_WKURMEI", {{"DATA_SEQ", 3}, {"DENPYO_ID", "W1"}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 101}});
    Row("QB_WKURSOKO", {{"DATA_SEQ", 3}, {"DENPYO_ID", "W1"}, {"MEISAI_NO", 1}, {"SOKO_MEISAI_NO", 1}});
    // Another data sequence's row of the same id is not read.
    Row("QB_WKURMEI", {{"DATA_SEQ", 4}, {"DENPYO_ID", "W1"}, {"MEISAI_NO", 1}, {"TRADE_TYPE", 101}});
    M->ReadSlipDataWK(3, QStringLiteral("W1"), true);
    const TSlip_Rec S = M->GetSlipRec(0);
    EXPECT_EQ(S.DATA_SEQ, 3);
    EXPECT_EQ(S.ERROR_NO, 52);
    EXPECT_EQ(Text(S.REAL_DENPYO_ID), "U9");
    EXPECT_EQ(S.REAL_DENPYO_SEQ, 9);
    // The work row's own id, sequence and estimate number are kept in the WK_READ_ fields, apart
    // from the REAL_ ones.
    EXPECT_EQ(Text(S.WK_READ_DENPYO_ID), "W1");
    EXPECT_EQ(S.WK_READ_DENPYO_SEQ, 11);
    EXPECT_EQ(S.WK_READ_EST_SEQ, 4);
    // One line, not two: lines are matched by DATA_SEQ and DENPYO_ID together, and the row under
    // sequence 4 shares only the id.
    ASSERT_EQ(LineCount(S), 1);
    EXPECT_EQ(Line(S, 0).DATA_SEQ, 3);
    ASSERT_EQ(Line(S, 0).Soko_List->Count(), 1);
    EXPECT_EQ(Line(S, 0).Soko_List->Item<TSokoMeisai_Rec>(0).DATA_SEQ, 3);
    EXPECT_EQ(M->Get_OldCount(), 1);
    EXPECT_THROW(M->ReadSlipDataWK(3, QStringLiteral("W2"), true), Exception);
}

TEST_F(SlipModelRead, DefaultSlipKindByBusiness)
{
    const struct {
        TSlip_Menu Menu;
        int Kind;
    } Cases[] = {{SMenu_GenUri, 1},  {SMenu_KakeUri, 2},   {SMenu_GenSiire, 5}, {SMenu_KakeSiire, 6},
                 {SMenu_1112Recv, 4}, {SMenu_2144Pay, 8},  {SMenu_Else, 0},     {SMenu_SyukoMo, 11},
                 {SMenu_NyukoMo, 14}, {SMenu_FuriFuri, 16}, {SMenu_Furi, 17}};
    // The default slip takes its trade date from Init_YMD, so this must be set before
    // SetDefaultData.
    M->Init_YMD = 20240412;
    for (const auto& C : Cases) {
        M->Menu = C.Menu;
        M->SetDefaultData();
        // The list is not cleared between the cases, so the slip just made is taken from the end.
        const TSlip_Rec S = M->GetSlipRec(M->GetSlipCount() - 1);
        EXPECT_EQ(S.KND_DENPYO_INP, C.Kind) << int(C.Menu);
        EXPECT_EQ(S.TRD_YMD, 20240412);
        EXPECT_EQ(LineCount(S), 0);
    }
}

TEST_F(SlipModelRead, CopySlipRecIsDeepAndDeleteSkipsMissingLists)
{
    StoreSalesSlip();
    M->ReadSlipData(QStringLiteral("U1"), true);
    const TSlip_Rec Src = M->GetSlipRec(0);
    TSlip_Rec Dst{};
    M->AddSlipRec(Dst);
    M->CopySlipRec(Src, Dst);
    // Dst is a local record, so the copied contents are written back to its place in the list. U1
    // holds index 0, which makes the added slip index 1.
    M->UpdateSlipRec(1, Dst);
    TSokoMeisai_Rec R = Line(Dst, 1).Soko_List->Item<TSokoMeisai_Rec>(0);
    R.FRI_SOKO_CD = 99;
    Line(Dst, 1).Soko_List->Update(0, R);
    EXPECT_EQ(Line(Src, 1).Soko_List->Item<TSokoMeisai_Rec>(0).FRI_SOKO_CD, 3);

    // A record without lists (appended by a raw list copy) deletes cleanly.
    TSlip_Rec Bare{};
    // Adding straight to Slip_List bypasses AddSlipRec, so the list pointers stay null from the
    // empty initialisation and deletion has to cope with that.
    M->Slip_List->Add(Bare);
    M->DeleteSlipRec(M->GetSlipCount() - 1);
    // Deleting runs from the end, index 2 and then 1, so the first removal does not shift the
    // second target. The slip read from the table remains.
    M->DeleteSlipRec(1);
    EXPECT_EQ(M->GetSlipCount(), 1);
}

} // namespace
