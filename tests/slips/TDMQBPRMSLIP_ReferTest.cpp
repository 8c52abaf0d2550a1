// Reference information services of the slip model.
#include "TDMQBPRMSLIP_Fixture.h"

#include "platform/db/FDQuery.h"

namespace {

// Checks the model's look-up services against rows the tests insert: estimate memos, outstanding
// amounts, last trade dates, bank data, trade kinds and slip list copies. A test writes rows or
// control settings first, then asks the model M and compares the answer. Rows that must be ignored
// sit beside the valid ones, so a lost filter shows up as a wrong figure or name. The bank test
// also depends on call order, because its first look-up fills the cache that the later ones read.
class SlipModelRefer : public SlipModelDb {};

TEST_F(SlipModelRefer, EstimateMemoBySetting)
{
    // Estimate 1 has no number and no date but a free delivery text, while estimate 2 has a number
    // and a real date. Setting 4 therefore gives the text for the first and the formatted date for
    // the second.
    Row("QB_ESDENPYO", {{"EST_SEQ", 1}, {"EST_NO", ""}, {"DLV_YMD", 0}, {"DLV_YMD_STR", "来月中旬"},
                        {"EST_KENMEI", "件名"}, {"PAY_STYLE", "月末締"}});
    Row("QB_ESDENPYO", {{"EST_SEQ", 2}, {"EST_NO", "000002"}, {"DLV_YMD", 20240415}});
    const struct {
        int Setting;
        int Seq;
        QString Memo;
    } Cases[] = {
        {1, 1, QString()}, // no number: the fixed parts are not joined around nothing
        {1, 2, QStringLiteral("見積書番号000002の見積書から作成")},
        {3, 1, QStringLiteral("件名")},
        {4, 1, QStringLiteral("来月中旬")},
        {4, 2, QStringLiteral("令和6年4月15日")},
        {6, 1, QStringLiteral("月末締")},
        {8, 1, QString()},
        {3, 9, QString()}, // no such estimate
    };
    for (const auto& C : Cases) {
        // The setting changes on each pass, so the kind is checked before the memo to show that
        // the model already sees the new value.
        Ctrl("KND_ESTM_OTLN", C.Setting);
        EXPECT_EQ(M->GetEstmOTLNKind(), C.Setting);
        EXPECT_EQ(M->GetEstmOTLN(C.Seq), C.Memo) << C.Setting << "/" << C.Seq;
    }
}

TEST_F(SlipModelRefer, OutstandingAmountAndLastTradeDate)
{
    Row("QB_AGEAMNT", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", 10}, {"IS_KAISHU", 0}, {"PROC_YMD", 20240430}, {"TRD_GAK", 100000}});
    Row("QB_AGEAMNT", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", 10}, {"IS_KAISHU", 1}, {"PROC_YMD", 20240510}, {"TRD_GAK", 30000}});
    Row("QB_AGEAMNT", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", 10}, {"IS_KAISHU", 0}, {"PROC_YMD", 20240610}, {"TRD_GAK", 5000}});
    Row("QB_AGEAMNT", {{"IS_TOKUISAKI", 0}, {"CSTM_CD", 10}, {"IS_KAISHU", 0}, {"PROC_YMD", 20240430}, {"TRD_GAK", 7}});
    // A row whose settled flag is neither booked nor settled counts for
    // neither.
    Row("QB_AGEAMNT", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", 10}, {"IS_KAISHU", 2}, {"PROC_YMD", 20240501}, {"TRD_GAK", 900}});
    // 100000 booked less 30000 settled gives 70000. The 5000 is dated after the cut-off day
    // 20240531, and the 7 belongs to the other partner side.
    EXPECT_EQ(M->Get_TairyuGak(1, 10, 20240531), Currency(70000));
    EXPECT_EQ(M->Get_TairyuGak(1, 11, 20240531), Currency());

    EXPECT_EQ(M->Get_LastYMD(true), 0);
    Row("QB_URDENPYO", {{"DENPYO_ID", "A"}, {"TRD_YMD", 20240410}});
    Row("QB_URDENPYO", {{"DENPYO_ID", "B"}, {"TRD_YMD", 20240420}, {"IS_MUKO", 1}});
    // Slip B is later but has IS_MUKO set, so the date of slip A is the answer.
    EXPECT_EQ(M->Get_LastYMD(true), 20240410);
    EXPECT_EQ(M->Get_LastYMD(false), 0);
}

TEST_F(SlipModelRefer, BankCacheReadsOnceAndSkipsMissingAccounts)
{
    Row("QB_BANKMSTR", {{"BANK_SEQ", 3}, {"REAL_CD", 1112}, {"ITEM_CD", 12}, {"SITM_CD", "001"},
                        {"BANK_NAME", "Bank"}, {"KOUZA_NO", "1234567"}, {"BANK_HIST_SEQ", 4}});
    TSlip_Rec S{};
    M->SetInfo_BankByList(3, S);
    EXPECT_EQ(S.BANK_SEQ, 3);
    EXPECT_EQ(Text(S.WK_BANK_NM), "Bank");
    EXPECT_EQ(S.BANK_HIST_SEQ, 4);
    // Later lookups come from the cache, whatever the master says now.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET BANK_NAME = 'Changed'"));
    // Closing the datasets rules out an open master row as the source of the old name.
    M->CloseDataSets();
    EXPECT_EQ(Text(M->GetInfo_BankByList(3).BANK_NAME), "Bank");

    TSlip_Rec T{};
    // Account 8 has no master row: the slip keeps its zero, and the miss adds no entry to the
    // cache.
    M->SetInfo_BankByList(8, T);
    EXPECT_EQ(T.BANK_SEQ, 0);
    EXPECT_EQ(M->ListBankInfo->Count(), 1);

    TMeisai_Rec L{};
    L.TRADE_TYPE = 402;
    M->SetInfo_BankItemCDByList(3, L);
    EXPECT_EQ(L.DC_REAL_CD, 1112);
    EXPECT_EQ(Text(L.DC_SITM_CD), "001");
    TMeisai_Rec C{};
    // Trade type 402 above received the bank's item codes, but 401 leaves both the DC and the CC
    // fields at zero.
    C.TRADE_TYPE = 401;
    M->SetInfo_BankItemCDByList(3, C);
    EXPECT_EQ(C.DC_REAL_CD, 0);
    EXPECT_EQ(C.CC_REAL_CD, 0);
}

TEST_F(SlipModelRefer, TradeKindsOfferedForASelectionKind)
{
    Row("QB_TRADKIND", {{"TRADE_SEQ", 1}, {"TRADE_NO", 11}, {"KND_SEL_TRADE", 1}, {"TRADE_SNM", "Second"}, {"DSP_ORDER", 2}});
    Row("QB_TRADKIND", {{"TRADE_SEQ", 2}, {"TRADE_NO", 12}, {"KND_SEL_TRADE", 1}, {"TRADE_SNM", "First"}, {"DSP_ORDER", 1}});
    // With DSP_ORDER 0 this row would head the list if IS_MUKO were not filtered out.
    Row("QB_TRADKIND", {{"TRADE_SEQ", 3}, {"TRADE_NO", 13}, {"KND_SEL_TRADE", 1}, {"TRADE_SNM", "Void"}, {"DSP_ORDER", 0},
                        {"IS_MUKO", 1}});
    Row("QB_TRADKIND", {{"TRADE_SEQ", 4}, {"TRADE_NO", 14}, {"KND_SEL_TRADE", 2}, {"TRADE_SNM", "Other"}});
    TStringList L;
    M->SetTradeList(1, &L);
    EXPECT_EQ(L.Count(), 2);
    EXPECT_EQ(L.Strings(0), "First");
    EXPECT_EQ(L.Strings(1), "Second");
    EXPECT_EQ(M->GetTradeSeqOnTop(1), 2);
    EXPECT_EQ(M->GetTradeNoOnTop(1), 12);
    EXPECT_EQ(M->GetTradeSeqOnTop(7), 0);
    // The short name is found even for a row that is no longer offered, whereas IsDsp answers
    // false for it.
    EXPECT_EQ(M->GetTradeSNM(3), "Void");
    EXPECT_EQ(M->GetTradeSNM(9), "");
    EXPECT_TRUE(M->IsDsp(1));
    EXPECT_FALSE(M->IsDsp(3));
    EXPECT_FALSE(M->IsDsp(0));
}

TEST_F(SlipModelRefer, SlipListCopiesAreDeep)
{
    M->Menu = SMenu_KakeUri;
    M->SetDefaultData();
    TSlip_Rec S = M->GetSlipRec(0);
    TMeisai_Rec L{};
    // S is a copy of the record, but its line list is the one the model holds, so the added line
    // is part of what gets copied below.
    MeisaiList_Add(S.Meisai_List, L);
    TObj_List* Copy = NewSlipList();
    M->Copy_SlipListFromPRMSLIP(Copy);
    ASSERT_EQ(Copy->Count(), 1);
    const TSlip_Rec C = SlipList_Get(Copy, 0);
    EXPECT_NE(C.Meisai_List, S.Meisai_List);
    EXPECT_EQ(C.Meisai_List->Count(), 1);
    // The model is emptied first, so the one slip counted afterwards must have come from Copy.
    M->ClearSlipList();
    M->Copy_SlipListToPRMSLIP(Copy);
    EXPECT_EQ(M->GetSlipCount(), 1);
    EXPECT_NE(M->GetSlipRec(0).Meisai_List, C.Meisai_List);
    SlipList_Free(Copy);
}

} // namespace
