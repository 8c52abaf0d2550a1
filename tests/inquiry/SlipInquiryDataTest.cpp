// The slip inquiry data module: the two lists, their display texts, the
// input-monitor mark and the daily totals by trade kind.
#include "SlipInquiryFixture.h"

#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"

namespace {

// Reads DENPYO_ID from the first row to the end, so a slip with several lines appears once per row
// of qryMei, e.g. A2, A2 for a two-line slip. The query is left at Eof; whoever reads the current
// row afterwards has to move the cursor back first.
QStringList Ids(TFDQuery* Q)
{
    QStringList out;
    for (Q->First(); !Q->Eof(); Q->Next())
        out << Q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
    return out;
}

} // namespace

using SlipInquiryData = SlipInquiryFixture;

// A goods slip (kind 2) shows its head texts on its first row and leaves them empty on the next. A
// money slip (kind 4) repeats number, staff and customer on both of its rows. The expected lists
// therefore hold S1, S1, S2, S2 in that order.
TEST_F(SlipInquiryData, HeadTextsOnFirstLinesAndMoneyHeadLinesOnly)
{
    // S2's second line refers to trade kind 9101, so it is stored before that line.
    TradeKind(9101, 421, QStringLiteral("振替入金"));
    Head(true, QStringLiteral("S1"), 2, 20240405,
         {{QStringLiteral("TANTO_NM"), QStringLiteral("佐藤")}, {QStringLiteral("CLSS_NM"), QStringLiteral("営業部")},
          {QStringLiteral("BRANCH_NM"), QStringLiteral("本店")}, {QStringLiteral("DSP_CSTM_CD"), 101},
          {QStringLiteral("KW_TRD_GAK"), 8000}});
    // The goods code stands on this line alone, so the list of GOODS_CD shows that a line without
    // goods yields an empty text and does not inherit G7 from the row above.
    Line(true, QStringLiteral("S1"), 1, kSeqKake, 101, 5000, {{QStringLiteral("GOODS_SEQ"), 7}, {QStringLiteral("GOODS_CD"), QStringLiteral("G7")}});
    Line(true, QStringLiteral("S1"), 2, kSeqKake, 101, 3000);
    Head(true, QStringLiteral("S2"), 4, 20240406,
         {{QStringLiteral("TANTO_NM"), QStringLiteral("佐藤")}, {QStringLiteral("KW_TRD_GAK"), 3000}});
    Line(true, QStringLiteral("S2"), 1, kSeqNyu, 401, 1000);
    Line(true, QStringLiteral("S2"), 2, 9101, 421, 2000);
    Slip->Execute2(Cond());
    EXPECT_EQ(MeiColumn(QStringLiteral("SLIP_NO")), (QStringList{"000001", "", "000002", "000002"}));
    EXPECT_EQ(MeiColumn(QStringLiteral("TANTO_NM")), (QStringList{"佐藤", "", "佐藤", "佐藤"}));
    EXPECT_EQ(MeiColumn(QStringLiteral("CLSS_NM")), (QStringList{"営業部", "", "", ""}));
    // The branch is joined to the customer name with a full-width slash when the head has one. S2
    // has no branch and shows the bare name.
    EXPECT_EQ(MeiColumn(QStringLiteral("CSTM_NM")), (QStringList{"青木商店／本店", "", "青木商店", "青木商店"}));
    // The stored number 101 is padded with zeros to six digits.
    EXPECT_EQ(MeiColumn(QStringLiteral("DSP_CSTM_CD")).at(0), QStringLiteral("000101"));
    EXPECT_EQ(MeiColumn(QStringLiteral("GOODS_CD")), (QStringList{"G7", "", "", ""}));
    const QStringList total = MeiColumn(QStringLiteral("KW_TRD_GAK"));
    // On the goods slip the total carries a label and is right-justified to 17 characters: "8,000"
    // is 5 long, so 12 blanks come before it. The money slip below gives the plain amount.
    EXPECT_EQ(total.at(0), QStringLiteral("【合　　計】　") + QStringLiteral("8,000").rightJustified(17));
    EXPECT_EQ(total.at(2), QStringLiteral("3,000"));
}

// Covers two kinds of row whose stored texts are replaced on display: a void slip, and a line with
// KND_REC 5, which shows the invoice tax instead of goods.
TEST_F(SlipInquiryData, VoidChainSlipAndInvoiceTaxLine)
{
    Head(true, QStringLiteral("V1"), 2, 20240405,
         {{QStringLiteral("IS_MUKO"), 1}, {QStringLiteral("KND_UPD_DEL"), 1},
          {QStringLiteral("TANTO_NM"), QStringLiteral("佐藤")}, {QStringLiteral("CLSS_NM"), QStringLiteral("営業部")}});
    Line(true, QStringLiteral("V1"), 1, kSeqKake, 101, 5000);
    Head(true, QStringLiteral("T1"), 2, 20240406,
         {{QStringLiteral("TANTO_NM"), QStringLiteral("佐藤")}, {QStringLiteral("CLSS_NM"), QStringLiteral("営業部")}});
    // Quantity, price and the name "x" are filled in on purpose: the checks below prove that the
    // display suppresses or replaces them, which empty columns could not show.
    Line(true, QStringLiteral("T1"), 1, kSeqKake, 101, 500,
         {{QStringLiteral("KND_REC"), 5}, {QStringLiteral("QB_WTAX"), 1}, {QStringLiteral("CMTX_RIT"), 1000},
          {QStringLiteral("TRD_SU"), 20000}, {QStringLiteral("TRD_PRC1"), 10000}, {QStringLiteral("GOODS_NM"), QStringLiteral("x")}});
    TLK_APIPDT c = Cond();
    Slip->Execute2(c);
    EXPECT_EQ(Ids(Slip->qryMei), QStringList{"T1"}) << "void slips only when asked for";
    c.Is_Dsp_Muko = true;
    Slip->Execute2(c);
    // T1 comes before V1 here although V1 was stored first and has the earlier trade date. The
    // index 0 used below is therefore the invoice-tax row and index 1 the void one.
    ASSERT_EQ(Ids(Slip->qryMei), (QStringList{"T1", "V1"}));
    // Both heads store 佐藤 and 営業部. The invoice-tax row drops both texts; the void row drops the
    // department and puts the deletion mark in place of the staff name.
    EXPECT_EQ(MeiColumn(QStringLiteral("TANTO_NM")), (QStringList{"", "***削除済***"}));
    EXPECT_EQ(MeiColumn(QStringLiteral("CLSS_NM")), (QStringList{"", ""}));
    EXPECT_EQ(MeiColumn(QStringLiteral("GOODS_NM")).at(0), QStringLiteral("請求時一括転嫁消費税等"));
    // The rate moves from its own column into the line's remark. Rates are stored in hundredths of
    // a percent, so 1000 becomes 10.0%.
    EXPECT_EQ(MeiColumn(QStringLiteral("MEISAI_OTLN")).at(0), QStringLiteral("(税率 10.0%)"));
    EXPECT_EQ(MeiColumn(QStringLiteral("CMTX_RIT")).at(0), QString());
    EXPECT_EQ(MeiColumn(QStringLiteral("TRD_SU")).at(0), QString());
    EXPECT_EQ(MeiColumn(QStringLiteral("TRD_PRC1")).at(0), QString());
    // The caller's record is left alone.
    EXPECT_TRUE(c.Is_Dsp_Muko);
}

// The slips are stored as A1, A2, A3 but dated the 20th, the 2nd and the 10th. Input order and
// trade date order thus differ, and a sort on the wrong column cannot pass.
TEST_F(SlipInquiryData, OrderByInputOrTradeDate)
{
    Head(true, QStringLiteral("A1"), 2, 20240420);
    Line(true, QStringLiteral("A1"), 1, kSeqKake, 101, 100);
    Head(true, QStringLiteral("A2"), 2, 20240402);
    Line(true, QStringLiteral("A2"), 1, kSeqKake, 101, 100);
    // The second line of A2 tells the two lists apart: qryDen must still give A2 once, while
    // qryMei gives it once per line.
    Line(true, QStringLiteral("A2"), 2, kSeqKake, 101, 100);
    Head(true, QStringLiteral("A3"), 2, 20240410);
    Line(true, QStringLiteral("A3"), 1, kSeqKake, 101, 100);
    TLK_APIPDT c = Cond();
    // The sort column is handed over by name in the record's fixed-length Order field; Is_Asc sets
    // the direction separately.
    StrToFixed(c.Order, 12, QStringLiteral("INP_YMD"));
    c.Is_Asc = false;
    Slip->Execute1(c);
    EXPECT_EQ(Ids(Slip->qryDen), (QStringList{"A3", "A2", "A1"})) << "newest input first, each slip once";
    StrToFixed(c.Order, 12, QStringLiteral("TRD_YMD"));
    c.Is_Asc = true;
    Slip->Execute1(c);
    EXPECT_EQ(Ids(Slip->qryDen), (QStringList{"A2", "A3", "A1"}));
    Slip->Execute2(c);
    EXPECT_EQ(Ids(Slip->qryMei), (QStringList{"A2", "A2", "A3", "A1"}));
    // Within a slip the lines stay in line number order: 1, 2 for A2, then 1 for A3 and 1 for A1.
    EXPECT_EQ(MeiColumn(QStringLiteral("MEISAI_NO")), (QStringList{"1", "2", "1", "1"}));

    // Ids left qryDen at its end, and DenText reads the current row. Going back to the first row
    // puts it on A2, whose texts are checked next.
    Slip->qryDen->First();
    EXPECT_EQ(Slip->DenText(QStringLiteral("KND_DENPYO_INP")), QStringLiteral("掛売上　"));
    // Month and day are each padded with a blank to two places, so 20240402 gives " 4. 2".
    EXPECT_EQ(Slip->DenText(QStringLiteral("TRD_YMD")), QStringLiteral(" 4. 2"));
    // A2 was the second slip stored, hence the 2, right-justified to nine places before the slash.
    EXPECT_TRUE(Slip->DenText(QStringLiteral("R_SEQNO")).startsWith(QStringLiteral("        2/")));

    // All three slips are dated in April, so a period in May finds none. An empty result must
    // still be an open query standing at its end, which callers can tell from one that was not
    // run.
    TLK_APIPDT none = c;
    none.St_Trd_YMD = 20240501;
    none.Ed_Trd_YMD = 20240502;
    Slip->Execute1(none);
    EXPECT_TRUE(Slip->qryDen->Active());
    EXPECT_TRUE(Slip->qryDen->Eof());
}

// The text depends on the tax class and the slip kind together. With class 2, kind 1 gives the
// export text without a rate and kind 6 the import text with it. A combination that has no text,
// such as 3 with 4, gives an empty string. The rate 800 prints as " 8.0", as wide as "10.0", so
// the texts line up.
TEST_F(SlipInquiryData, TaxRateTexts)
{
    struct Case {
        int Wtax, Kind;
        const char* Text;
    } cases[] = {{1, 2, "(税率  8.0%)"}, {2, 1, "( 輸　　出 )"}, {2, 6, "(輸入  8.0%)"}, {3, 2, "( 非 課 税 )"},
                 {3, 4, ""},             {4, 2, "(輸出(非課))"}, {4, 5, "(輸入(非課))"}, {6, 5, "( 不 課 税 )"},
                 {7, 2, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TFMQBSTSLIP::TaxRateText(c.Wtax, c.Kind, 800), QString::fromUtf8(c.Text)) << c.Wtax << "/" << c.Kind;
    // A slip kind without a name gives an empty text. The names are filled with full-width blanks
    // to four characters, as in 支払 plus two blanks.
    EXPECT_EQ(TFMQBSTSLIP::SlipKindText(3), QString());
    EXPECT_EQ(TFMQBSTSLIP::SlipKindText(8), QStringLiteral("支払　　"));
}

// Marks one list of slips per side in a single call. U2 is in the list though it is already
// marked, and U3 is stored but not in the list, so both the skipping and the limit to the listed
// ids are tested.
TEST_F(SlipInquiryData, MonitorMarkOnBothSidesSkipsMarkedSlips)
{
    TradeKind(9201, 601, QStringLiteral("掛仕入"));
    Head(true, QStringLiteral("U1"), 2, 20240405);
    Line(true, QStringLiteral("U1"), 1, kSeqKake, 101, 100);
    Head(true, QStringLiteral("U2"), 2, 20240406, {{QStringLiteral("IS_PRT_MONI"), 1}});
    Line(true, QStringLiteral("U2"), 1, kSeqKake, 101, 100);
    Head(false, QStringLiteral("P1"), 6, 20240407);
    Line(false, QStringLiteral("P1"), 1, 9201, 601, 100);
    // A marked slip that is written again would fail here.
    Exec(QStringLiteral("CREATE EXCEPTION E_MARKED_AGAIN 'marked again'"));
    // The trigger turns a second update of a marked slip into an error. Checking the flag
    // afterwards would not reveal it, since the value would be 1 either way.
    Exec(QStringLiteral("CREATE TRIGGER T_MARK_AGAIN FOR QB_URDENPYO BEFORE UPDATE AS BEGIN "
                        "IF (OLD.IS_PRT_MONI = 1) THEN EXCEPTION E_MARKED_AGAIN; END"));
    // U3 was stored after the list was read: it is not among the printed.
    Head(true, QStringLiteral("U3"), 2, 20240406);
    Line(true, QStringLiteral("U3"), 1, kSeqKake, 101, 100);
    // The lists are filled by hand in place of a print run, so the marking is tested on its own.
    Slip->MoniIds.Ur = QStringList{"U1", "U2"};
    Slip->MoniIds.Si = QStringList{"P1"};
    ASSERT_TRUE(Slip->UpDateMoni());
    // The inner query sorts the ids before LIST joins them, which lets the result be compared as
    // one string.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(DENPYO_ID) FROM (SELECT DENPYO_ID FROM QB_URDENPYO WHERE IS_PRT_MONI = 1 "
                                    "ORDER BY DENPYO_ID)")).toString(),
              QStringLiteral("U1,U2"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_PRT_MONI FROM QB_SIDENPYO WHERE DENPYO_ID = 'P1'")).toInt(), 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

// Both sides must be marked in one transaction. The purchase side refuses the update, and the
// sales slip has to end up unmarked as well, whichever side is written first.
TEST_F(SlipInquiryData, MonitorMarkFailureOnOneSideKeepsBothUnmarked)
{
    TradeKind(9201, 601, QStringLiteral("掛仕入"));
    Head(true, QStringLiteral("U1"), 2, 20240405);
    Line(true, QStringLiteral("U1"), 1, kSeqKake, 101, 100);
    Head(false, QStringLiteral("P1"), 6, 20240407);
    Line(false, QStringLiteral("P1"), 1, 9201, 601, 100);
    Exec(QStringLiteral("CREATE EXCEPTION E_NO_MARK 'purchase side refused'"));
    // This trigger refuses every update of QB_SIDENPYO, so the marking of P1 cannot succeed.
    Exec(QStringLiteral("CREATE TRIGGER T_NO_MARK FOR QB_SIDENPYO BEFORE UPDATE AS BEGIN EXCEPTION E_NO_MARK; END"));
    Slip->MoniIds.Ur = QStringList{"U1"};
    Slip->MoniIds.Si = QStringList{"P1"};
    EXPECT_FALSE(Slip->UpDateMoni());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_PRT_MONI FROM QB_URDENPYO WHERE DENPYO_ID = 'U1'")).toInt(), 0);
    EXPECT_FALSE(Messages.isEmpty());
    // A failed marking must also close its transaction, or the next work on this connection would
    // start inside it.
    EXPECT_FALSE(Conn()->InTransaction());
}

// A key violation while marking, of a unique or of a foreign key, says the
// slip is already registered with the monitor's number and leaves it
// unmarked.
TEST_F(SlipInquiryData, MonitorMarkKeyViolationsOfEitherKindSayRegistered)
{
    Head(true, QStringLiteral("U1"), 2, 20240405);
    Line(true, QStringLiteral("U1"), 1, kSeqKake, 101, 100);
    // The parent table stays empty, so any PARENT_ID that is not NULL breaks the foreign key. The
    // row with ID 1 stored below has a NULL parent, which is allowed, and makes a second ID 1
    // break the primary key.
    Exec(QStringLiteral("CREATE TABLE T_MARK_PARENT (ID INTEGER NOT NULL PRIMARY KEY)"));
    Exec(QStringLiteral("CREATE TABLE T_MARK_CHILD (ID INTEGER NOT NULL PRIMARY KEY, "
                        "PARENT_ID INTEGER REFERENCES T_MARK_PARENT (ID))"));
    Exec(QStringLiteral("INSERT INTO T_MARK_CHILD (ID) VALUES (1)"));
    const struct {
        const char* Name;
        const char* Body;
    } cases[] = {
        {"unique key", "INSERT INTO T_MARK_CHILD (ID) VALUES (1);"},
        {"foreign key", "INSERT INTO T_MARK_CHILD (ID, PARENT_ID) VALUES (2, 99);"},
    };
    QList<QPair<QString, int>> boxes;
    // The hook records text and error code of each message box and answers OK, so the test can
    // check both without anyone pressing a button.
    const TQBMessageDialogHook old = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        boxes.append({R.Text, R.ErrorCode});
        return dmrOk;
    });
    // Both cases use the same slip U1. The second one depends on the first having left it
    // unmarked, otherwise the update that fires the trigger might not happen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        boxes.clear();
        // OR ALTER replaces the trigger body of the previous case. The failing insert runs inside
        // the update made by the marking, so the key error reaches UpDateMoni as its own.
        Exec(QStringLiteral("CREATE OR ALTER TRIGGER T_MARK_KEY FOR QB_URDENPYO BEFORE UPDATE AS BEGIN %1 END")
                 .arg(QString::fromLatin1(c.Body)));
        Slip->MoniIds.Ur = QStringList{"U1"};
        Slip->MoniIds.Si.clear();
        EXPECT_FALSE(Slip->UpDateMoni());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].first, QStringLiteral("すでに登録されています。"));
        EXPECT_EQ(boxes[0].second, 626);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_PRT_MONI FROM QB_URDENPYO WHERE DENPYO_ID = 'U1'")).toInt(), 0);
        EXPECT_FALSE(Conn()->InTransaction());
    }
    // Puts the earlier hook back, since the one above writes into the local list boxes.
    SetMessageDialogHook(old);
}

// ---------------------------------------------------------------- daily totals

TEST_F(SlipInquiryData, DailyTotalsHoldTheWholeMonthAndMarkOnlyThePeriod)
{
    // The line kinds used below decide where an amount goes: 690 and 290 are tax lines of the
    // purchase and the sales side, 402 is a bank receipt whose deposit kind comes from the bank
    // history of its head.
    TradeKind(9201, 601, QStringLiteral("掛仕入"));
    TradeKind(9202, 690, QStringLiteral("消費税"));
    TradeKind(9203, 290, QStringLiteral("消費税"));
    TradeKind(9204, 402, QStringLiteral("振込入金"));
    Exec(QStringLiteral("INSERT INTO QB_BANKHIST (BANK_HIST_SEQ, BANK_SEQ, BANK_NAME, KND_YOKIN) VALUES (71, 1, 'B', 6)"));
    Exec(QStringLiteral("INSERT INTO QB_BANKHIST (BANK_HIST_SEQ, BANK_SEQ, BANK_NAME, KND_YOKIN) VALUES (72, 2, 'B', 2)"));
    // Credit sale on the 5th (outside the period), credit sale with a
    // 290 tax line on the 12th, a void chain slip on the 12th.
    Head(true, QStringLiteral("U1"), 2, 20240405);
    // The amount of 1100 includes 100 tax with shift kind 1. The day's sales must therefore come
    // out as 1100 - 100 = 1000, with the 100 in the tax total.
    Line(true, QStringLiteral("U1"), 1, kSeqKake, 201, 1100, {{QStringLiteral("CMTX_GAK"), 100}, {QStringLiteral("KND_CMTX_SHIFT"), 1}, {QStringLiteral("ARARI_GAK"), 300}});
    Head(true, QStringLiteral("U2"), 2, 20240412);
    // This line carries no tax amount itself; the 200 come from the separate 290 line, giving 2000
    // + 200 = 2200 for the day.
    Line(true, QStringLiteral("U2"), 1, kSeqKake, 201, 2000, {{QStringLiteral("KND_CMTX_SHIFT"), 3}});
    Line(true, QStringLiteral("U2"), 2, 9203, 290, 0, {{QStringLiteral("CMTX_GAK"), 200}});
    Head(true, QStringLiteral("V1"), 2, 20240412, {{QStringLiteral("IS_MUKO"), 1}, {QStringLiteral("KND_UPD_DEL"), 1}});
    // 9999 is large enough to stand out in the totals of the 12th should the void slip be added.
    Line(true, QStringLiteral("V1"), 1, kSeqKake, 201, 9999);
    // Bank receipts on the 15th: deposit kind 6 adds nowhere, 2 to Futu.
    Head(true, QStringLiteral("N1"), 4, 20240415, {{QStringLiteral("BANK_HIST_SEQ"), 71}});
    Line(true, QStringLiteral("N1"), 1, 9204, 402, 500);
    Head(true, QStringLiteral("N2"), 4, 20240415, {{QStringLiteral("BANK_HIST_SEQ"), 72}});
    Line(true, QStringLiteral("N2"), 1, 9204, 402, 700);
    // A credit purchase with a 690 tax line on the 18th, already printed.
    Head(false, QStringLiteral("P1"), 6, 20240418, {{QStringLiteral("IS_PRT_NIKKEI"), 1}});
    Line(false, QStringLiteral("P1"), 1, 9201, 601, 1000);
    // The tax line has a trade amount of 0 and 100 in the tax column: 1000 + 100 = 1100 for the
    // 18th.
    Line(false, QStringLiteral("P1"), 2, 9202, 690, 0, {{QStringLiteral("CMTX_GAK"), 100}});

    TLK_APIPDT c = Cond();
    c.Is_Genuri = c.Is_Nyukin = false; // every kind of both sides is read all the same
    // The period runs from the 10th to the 20th, while the slips lie on the 5th, 12th, 15th and
    // 18th. That leaves one day outside it but inside the same month.
    c.St_Trd_YMD = 20240410;
    c.Ed_Trd_YMD = 20240420;
    c.Prt_Nikkei = 0;
    // ExecuteNikeihyo points this at the module's own lstDay. The list belongs to Slip, so the
    // caller frees nothing.
    QList<TDay_Rec>* days = nullptr;
    Slip->ExecuteNikeihyo(c, days);
    ASSERT_EQ(days, &Slip->lstDay);
    ASSERT_EQ(days->size(), 30);
    EXPECT_EQ(days->first().Proc_YMD, 20240401);
    EXPECT_EQ(days->last().Proc_YMD, 20240430);
    EXPECT_EQ(days->first().Proc_YM, 202404);
    // Days are found by position: the list starts on the 1st and holds all 30 days, so day(12) is
    // entry 11.
    auto day = [&](int D) -> const TDay_Rec& { return days->at(D - 1); };

    EXPECT_EQ(day(5).Urk_Ur_Gak, Currency(1000)) << "net of outside tax";
    EXPECT_EQ(day(5).Urk_Cmtx_Gak, Currency(100));
    EXPECT_EQ(day(5).Ara_Gak, Currency(300));
    EXPECT_EQ(day(5).Is_Prt, 0) << "totals outside the period are kept but never marked";

    EXPECT_EQ(day(12).Urk_Den_Cnt, 1) << "290 counts nothing, the void slip nothing";
    EXPECT_EQ(day(12).Urk_Ttl_Cnt, 1);
    EXPECT_EQ(day(12).Urk_Ttl_Gak, Currency(2200));
    EXPECT_EQ(day(12).Urk_Cmtx_Gak, Currency(200));
    EXPECT_EQ(day(12).Urk_Uti_Cmtx_Gak, Currency(0));
    EXPECT_EQ(day(12).Is_Prt, 1);

    EXPECT_EQ(day(15).Nyu_Futu_Cnt, 1);
    EXPECT_EQ(day(15).Nyu_Futu_Gak, Currency(700));
    // N1's 500 with deposit kind 6 must not fall into one of the other groups. Counts are not
    // negative, so a sum of 0 means that each of the four is 0.
    EXPECT_EQ(day(15).Nyu_Touza_Cnt + day(15).Nyu_Yubin_Cnt + day(15).Nyu_Tyotiku_Cnt + day(15).Nyu_Else_Cnt, 0);

    EXPECT_EQ(day(18).Kak_Den_Cnt, 2) << "690 counts as a slip";
    EXPECT_EQ(day(18).Kak_Cmtx_Gak, Currency(100));
    EXPECT_EQ(day(18).Kak_Ttl_Gak, Currency(1100));
    EXPECT_EQ(day(18).Is_Prt, 0) << "all its slips are printed already";

    // U1 is missing because the 5th lies outside the period. V1 is listed although it added
    // nothing to the totals: a void slip is still marked as printed.
    EXPECT_EQ(Slip->NikkeiIds.Ur, (QStringList{"N1", "N2", "U2", "V1"}));
    EXPECT_TRUE(Slip->NikkeiIds.Si.isEmpty()) << "P1 was printed before";
    // A slip stored between print and marking stays unprinted.
    Head(true, QStringLiteral("U3"), 2, 20240412);
    Line(true, QStringLiteral("U3"), 1, kSeqKake, 201, 100);
    // The mark goes to the unprinted slips of the period only.
    ASSERT_TRUE(Slip->UpDateNikkei());
    // The marked slips are the four ids collected when the totals were read. U3 has a date inside
    // the period but was stored later, so the marking has to go by the ids and not by the period.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(DENPYO_ID) FROM (SELECT DENPYO_ID FROM QB_URDENPYO WHERE IS_PRT_NIKKEI = 1 "
                                    "ORDER BY DENPYO_ID)")).toString(),
              QStringLiteral("N1,N2,U2,V1"));
}

// Every display text of the slip-and-line list, row by row, on both sides:
// goods slips with several lines, outside and inside tax, gross profit,
// no-quantity lines, an invoice-tax line, a void slip, receipts with a
// bill (found and not found) and a transfer, NULL columns. Kept as the
// list showed them when every row was held in memory.
TEST_F(SlipInquiryData, EveryTextOfEveryRowStaysAsShown)
{
    TradeKind(9101, 421, QStringLiteral("振替入金"));
    TradeKind(9102, 410, QStringLiteral("手形入金"));
    TradeKind(9103, 402, QStringLiteral("振込入金"));
    TradeKind(9104, 810, QStringLiteral("手形支払"));
    TradeKind(9105, 690, QStringLiteral("運賃"));
    // The amounts fit together: 12000 plus 1200 outside tax is the total of 13200, and a gross
    // profit of 4000 on 12000 is 33.33%, stored as 3333.
    const QVariantMap goodsHead{{QStringLiteral("TANTO_NM"), QStringLiteral("佐藤")},
                                {QStringLiteral("CLSS_NM"), QStringLiteral("営業部")},
                                {QStringLiteral("BRANCH_NM"), QStringLiteral("本店")},
                                {QStringLiteral("DSP_CSTM_CD"), 101},
                                {QStringLiteral("KW_TRD_GAK"), 13200},
                                {QStringLiteral("SOTO_TRD_GAK"), 12000},
                                {QStringLiteral("SOTO_CMTX_GAK"), 1200},
                                {QStringLiteral("UTI_TRD_GAK"), 1100},
                                {QStringLiteral("UTI_CMTX_GAK"), 100},
                                {QStringLiteral("IS_NOHINJI_ARI"), 1},
                                {QStringLiteral("IS_UTIZEI_ARI"), 1},
                                {QStringLiteral("ARARI_GAK"), 4000},
                                {QStringLiteral("ARARI_RIT"), 3333},
                                {QStringLiteral("DENPYO_OTLN"), QStringLiteral("伝票の摘要")}};
    Head(true, QStringLiteral("U1"), 2, 20240405, goodsHead);
    Line(true, QStringLiteral("U1"), 1, kSeqKake, 101, 12000,
         {{QStringLiteral("GOODS_SEQ"), 7}, {QStringLiteral("GOODS_CD"), QStringLiteral("G7")},
          {QStringLiteral("GOODS_NM"), QStringLiteral("商品七")}, {QStringLiteral("GOODS_TYPE"), QStringLiteral("大")},
          {QStringLiteral("GOODS_UNIT"), QStringLiteral("個")}, {QStringLiteral("TRD_SU"), 125000},
          {QStringLiteral("TRD_PRC1"), 960000}, {QStringLiteral("TRD_PRC2"), 500000},
          {QStringLiteral("QB_WTAX"), 1}, {QStringLiteral("CMTX_RIT"), 1000}, {QStringLiteral("KND_CMTX_SHIFT"), 1},
          {QStringLiteral("KW_CMTX_GAK"), 1200}, {QStringLiteral("MEISAI_OTLN"), QStringLiteral("行の摘要")},
          {QStringLiteral("KIND"), 1}});
    Line(true, QStringLiteral("U1"), 2, 9105, 690, 1100,
         {{QStringLiteral("GOODS_NM"), QStringLiteral("運賃")}, {QStringLiteral("TRD_SU"), 10000},
          {QStringLiteral("QB_WTAX"), 1}, {QStringLiteral("CMTX_RIT"), 800}, {QStringLiteral("KND_CMTX_SHIFT"), 2}});
    Line(true, QStringLiteral("U1"), 3, kSeqKake, 101, 0,
         {{QStringLiteral("KND_REC"), 5}, {QStringLiteral("QB_WTAX"), 1}, {QStringLiteral("CMTX_RIT"), 1000}});
    // This void slip sets IS_MUKO alone, without KND_UPD_DEL. It is listed because the condition
    // below asks for void slips.
    Head(true, QStringLiteral("U2"), 1, 20240405, {{QStringLiteral("IS_MUKO"), 1}, {QStringLiteral("KW_TRD_GAK"), 500}});
    Line(true, QStringLiteral("U2"), 1, kSeqGen, 1, 500, {{QStringLiteral("QB_WTAX"), 3}});
    Head(true, QStringLiteral("N1"), 4, 20240410,
         {{QStringLiteral("TANTO_NM"), QStringLiteral("鈴木")}, {QStringLiteral("KW_TRD_GAK"), 6000}});
    // N1 has one line each for a bill, a bank receipt and a transfer, 3000 + 2000 + 1000 = 6000,
    // so the texts that depend on the trade kind can be compared within one slip.
    Line(true, QStringLiteral("N1"), 1, 9102, 410, 3000);
    Line(true, QStringLiteral("N1"), 2, 9103, 402, 2000);
    Line(true, QStringLiteral("N1"), 3, 9101, 421, 1000);
    // N2 is a receipt by bill for which no bill is stored below; its bill columns test the lookup
    // that finds nothing.
    Head(true, QStringLiteral("N2"), 4, 20240411, {{QStringLiteral("KW_TRD_GAK"), 700}});
    Line(true, QStringLiteral("N2"), 1, 9102, 410, 700);
    Head(false, QStringLiteral("P1"), 6, 20240412,
         {{QStringLiteral("KW_TRD_GAK"), 2200}, {QStringLiteral("IS_HIKAZEI_ARI"), 1},
          {QStringLiteral("SOTO_TRD_GAK"), 2200}});
    Line(false, QStringLiteral("P1"), 1, kSeqKake, 101, 2200,
         {{QStringLiteral("GOODS_SEQ"), 3}, {QStringLiteral("GOODS_CD"), QStringLiteral("G3")},
          {QStringLiteral("TRD_SU"), 20000}, {QStringLiteral("TRD_PRC1"), 11000}, {QStringLiteral("QB_WTAX"), 2},
          {QStringLiteral("CMTX_RIT"), 800}, {QStringLiteral("KND_CMTX_SHIFT"), 3}});
    // Slip sequences follow the order of the Head calls on both sides together: N1 is the third
    // and P2 the sixth. The bills below refer to them by 3 and 6, so a slip added or moved above
    // changes which slip a bill belongs to.
    Head(false, QStringLiteral("P2"), 8, 20240413, {{QStringLiteral("KW_TRD_GAK"), 900}});
    Line(false, QStringLiteral("P2"), 1, 9104, 810, 900);
    // The bills of N1 (settled) and of P2 (unsettled); N2 has none.
    for (const char* bill : {"1, 1, 20240710, 'A123', 1, 3", "2, 2, 20240815, 'B9', 0, 6"})
        Exec(QStringLiteral("INSERT INTO QB_DRFTMSTR (DRFT_SEQ, KND_DRFT, DRFT_YMD, DRFT_NO, KND_STL, INP_DENPYO_SEQ) "
                            "VALUES (%1)")
                 .arg(QLatin1String(bill)));
    // The order of the names is the order of the cells in the expected texts. Adding, dropping or
    // moving a name requires the same change in every row of the included file.
    static const char* const fields[] = {
        "TRD_YMD", "SLIP_NO", "CSTM_CD", "DSP_CSTM_CD", "CSTM_NM", "TANTO_NM", "CLSS_NM", "KIND", "GOODS_CD",
        "GOODS_NM", "TRD_SU", "TRD_PRC1", "TRD_PRC2", "MEI_TRD_GAK", "KND_CMTX_SHIFT", "CMTX_RIT", "MEISAI_OTLN",
        "SOTO_TRD_GAK", "SOTO_CMTX_GAK", "UTI_TRD_GAK", "UTI_CMTX_GAK", "ARARI_GAK", "ARARI_RIT", "KW_TRD_GAK",
        "BANK_NM", "TRADE_NM", "DENPYO_OTLN", "GOODS_TYPE", "GOODS_UNIT", "DRFT_YMD", "DRFT_NO", "KND_STL"};
    struct Case {
        bool Sales;
        const char* Expected;
    };
    const Case cases[] = {
#include "SlipInquiryTexts.inc"
    };
    for (const Case& c : cases) {
        TLK_APIPDT cond = Cond(c.Sales);
        cond.Is_Dsp_Muko = true;
        Slip->Execute2(cond);
        QStringList rows;
        // There is no First here: the loop relies on Execute2 leaving the cursor on the first row.
        // MeiText reads the current row, so all cells of a row are taken before Next.
        for (; !Slip->qryMei->Eof(); Slip->qryMei->Next()) {
            QStringList cells;
            for (const char* f : fields)
                cells << Slip->MeiText(QString::fromLatin1(f));
            rows << cells.join(QLatin1Char('|'));
        }
        // Rows are joined by line breaks and cells by bars, and the whole text is printed on a
        // mismatch, so the differing cell can be found by its position in fields.
        const QString got = rows.join(QLatin1Char('\n'));
        EXPECT_EQ(got, QString::fromUtf8(c.Expected)) << got.toStdString();
    }
    // The settlement text names only a settled and an unsettled bill; a
    // discounted or endorsed one has none.
    const std::pair<int, const char*> settlements[] = {{0, "未決済"}, {1, " 決済 "}, {2, ""}, {3, ""}};
    for (const auto& [kind, text] : settlements) {
        // DRFT_SEQ 2 is the bill B9 of P2. Its settlement kind is changed in place, and the list
        // is then read anew so that the text comes from the stored value.
        Exec(QStringLiteral("UPDATE QB_DRFTMSTR SET KND_STL = :K WHERE DRFT_SEQ = 2"), {kind});
        TLK_APIPDT cond = Cond(false);
        Slip->Execute2(cond);
        // Kinds 2 and 3 expect an empty text. Starting from a text that is never expected keeps a
        // list without the row of B9 from passing as empty.
        QString got = QStringLiteral("no bill row");
        for (; !Slip->qryMei->Eof(); Slip->qryMei->Next()) {
            // The date is read and its text dropped, so that the bill's columns are asked for in
            // the same order as in fields: date, number, settlement.
            Slip->MeiText(QStringLiteral("DRFT_YMD"));
            // The purchase list also holds P1, which has no bill, so the row is picked by the bill
            // number.
            if (Slip->MeiText(QStringLiteral("DRFT_NO")) == QLatin1String("B9"))
                got = Slip->MeiText(QStringLiteral("KND_STL"));
        }
        EXPECT_EQ(got, QString::fromUtf8(text)) << "KND_STL " << kind;
    }
}
