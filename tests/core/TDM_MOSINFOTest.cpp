/*
 * Checks how TDM_MOSINFO serves the accounting months stored in QB_MOSINFO, numbered 1 to 84 by
 * PROC_IDX with the first open month at 60. One group of tests reads the shared DM_MOSINFO under
 * CoreDbFixture. The other writes rows for differently shaped companies with MakeMosInfoRows,
 * sometimes bends them by SQL, and reads them through a TDM_MOSINFO of its own. Values stay cached
 * until Refresh, so a test that changes the table has to refresh or reload before it looks again.
 */
#include "support/CoreDbFixture.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/TLK_EXEINFO.h"

#include <gtest/gtest.h>
#include <memory>

// The fixture company: March year-end, month-end close, 60 = April 2024.
class MosInfoFixtureRows : public CoreDbFixture {};

TEST_F(MosInfoFixtureRows, IndexesFollowTheOpeningDate)
{
    ASSERT_EQ(DM_MOSINFO->Count(), 84);
    EXPECT_EQ(DM_MOSINFO->AsInteger(59, "ED_YMD"), kOpeningYmd);
    EXPECT_EQ(DM_MOSINFO->AsInteger(59, "KND_DECISION"), 1);
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, "PROC_YM"), kFirstOpenYm);
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, "ST_YMD"), 20240401);
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, "KND_DECISION"), 0);
    EXPECT_EQ(DM_MOSINFO->AsInteger(62, "ED_YMD"), 20240630);
    EXPECT_EQ(DM_MOSINFO->AsInteger(48, "PROC_YM"), 202304);
    // Row 60 is April 2024, so row 1 lies 59 months earlier, in May 2019, and row 84 lies 24
    // months later, in April 2026.
    EXPECT_EQ(DM_MOSINFO->AsInteger(1, "PROC_YM"), 201905);
    EXPECT_EQ(DM_MOSINFO->AsInteger(84, "PROC_YM"), 202604);
    // Column names are matched without regard to case.
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, "mos_cnt"), 1);
    EXPECT_EQ(DM_MOSINFO->AsInteger(59, "MOS_CNT"), 12);
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, "KND_CMTXACC"), 1);
    EXPECT_EQ(DM_MOSINFO->AsString(60, "PROC_YM"), QStringLiteral("202404"));
    EXPECT_EQ(DM_MOSINFO->Tougetu(), 60);
    EXPECT_EQ(DM_MOSINFO->GetTougetu(), 60);
    EXPECT_EQ(DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd), 60);
    EXPECT_EQ(DM_MOSINFO->KessanTuki(), 3);
    // A closing day of 0 stands for the last day of the month. Simebi1 covers the ordinary months,
    // Simebi2 the year-end month.
    EXPECT_EQ(DM_MOSINFO->Simebi1(), 0);
    EXPECT_EQ(DM_MOSINFO->Simebi2(), 0);
    // An unknown column raises, whereas a known column of a month that is not stored reads 0.
    EXPECT_THROW(DM_MOSINFO->AsInteger(60, "NO_SUCH_COLUMN"), EDatabaseError);
}

// Outside 1..84 the month is counted on from the stored ones. Index 106 is 22 months after row 84
// (April 2026), which gives February 2028; index -38 is 38 months before index 0 (April 2019),
// which gives February 2016.
TEST_F(MosInfoFixtureRows, ExtrapolatesOnATwelveMonthCycle)
{
    struct Case {
        int Idx;
        int ProcYm, StYmd, EdYmd;
    };
    const Case cases[] = {
        {0, 201904, 20190401, 20190430},   // just before the first stored month
        {-11, 201805, 20180501, 20180531},
        {-38, 201602, 20160201, 20160229}, // leap February before the stored months
        {85, 202605, 20260501, 20260531},  // just after the last stored month
        {97, 202705, 20270501, 20270531},
        {106, 202802, 20280201, 20280229}, // leap February after them
        {107, 202803, 20280301, 20280331},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DM_MOSINFO->AsInteger(c.Idx, "PROC_YM"), c.ProcYm) << c.Idx;
        EXPECT_EQ(DM_MOSINFO->AsInteger(c.Idx, "ST_YMD"), c.StYmd) << c.Idx;
        EXPECT_EQ(DM_MOSINFO->AsInteger(c.Idx, "ED_YMD"), c.EdYmd) << c.Idx;
        EXPECT_EQ(DM_MOSINFO->AsInteger(c.Idx, "PROC_IDX"), c.Idx);
        // Other columns of a month that is not stored read 0.
        EXPECT_EQ(DM_MOSINFO->AsInteger(c.Idx, "MOS_CNT"), 0) << c.Idx;
        EXPECT_EQ(DM_MOSINFO->AsInteger(c.Idx, "KND_CMTXACC"), 0) << c.Idx;
    }
}

// The way back from a date is counted in months too: January 2000 lies 19 years and 3 months
// before April 2019 (index 0), so its index is -(19 * 12 + 3) = -231.
TEST_F(MosInfoFixtureRows, DateAndMonthToIndex)
{
    struct Case {
        int Ymd;
        int Idx;
    };
    const Case cases[] = {
        {20240401, 60}, {20240331, 59}, {20240630, 62}, {20190501, 1},  {20260430, 84},
        {20190430, 0},  {20190331, -1}, {20260501, 85}, {20280229, 106}, {20000101, -231},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DM_MOSINFO->DateToProcIdx(c.Ymd), c.Idx) << c.Ymd;
        // With month-end closing, accounting and calendar months coincide, so the date without its
        // day (20240331 / 100 = 202403) must give the same index. With a closing day of 20 this
        // fails for days after the 20th.
        EXPECT_EQ(DM_MOSINFO->YMToProcIdx(c.Ymd / 100), c.Idx) << c.Ymd;
    }
    // No date: no month.
    for (int ymd : {0, 20240230, 20241301, -20240401})
        EXPECT_EQ(DM_MOSINFO->DateToProcIdx(ymd), 0) << ymd;
    // 0 is also the real index of April 2019 above, so a result of 0 alone does not tell a caller
    // that the input was bad.
    for (int ym : {0, 202400, 202413})
        EXPECT_EQ(DM_MOSINFO->YMToProcIdx(ym), 0) << ym;
}

// The Kisyu calls give the first month of the fiscal year an index falls in, the Kessan calls its
// last. Index 62 (June 2024) belongs to 60..71; index -1 (March 2019) closes the year begun at
// -12, and index 0 opens the next one.
TEST_F(MosInfoFixtureRows, FiscalYearOfAMonth)
{
    struct Case {
        int Idx;
        int Kisyu, KisyuYmd, Kessan, KessanYmd;
    };
    const Case cases[] = {
        {60, 60, 20240401, 71, 20250331},
        {62, 60, 20240401, 71, 20250331},
        {59, 48, 20230401, 59, 20240331},
        {71, 60, 20240401, 71, 20250331},
        {84, 84, 20260401, 95, 20270331}, // the year runs on past the stored months
        {86, 84, 20260401, 95, 20270331},
        {0, 0, 20190401, 11, 20200331},   // before the stored months
        {-1, -12, 20180401, -1, 20190331},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DM_MOSINFO->GetKisyuIndex(c.Idx), c.Kisyu) << c.Idx;
        EXPECT_EQ(DM_MOSINFO->GetKisyuYMD(c.Idx), c.KisyuYmd) << c.Idx;
        EXPECT_EQ(DM_MOSINFO->GetKessanIndex(c.Idx), c.Kessan) << c.Idx;
        EXPECT_EQ(DM_MOSINFO->GetKessanYMD(c.Idx), c.KessanYmd) << c.Idx;
    }
}

TEST_F(MosInfoFixtureRows, ProcYMListTexts)
{
    TStringList list;
    list.Add(QStringLiteral("old"));
    // The list is replaced, not appended to: the entry added above must be gone.
    DM_MOSINFO->SetProcYMList(59, 62, &list);
    EXPECT_EQ(list.ToStringList(),
              QStringList({QStringLiteral(" 6年 3月"), QStringLiteral(" 6年 4月"), QStringLiteral(" 6年 5月"),
                           QStringLiteral(" 6年 6月")}));
    DM_MOSINFO->SetProcYMList(62, 60, &list);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], QStringLiteral(" 6年 4月")) << "oldest first whatever the order of the arguments";
    // Across the change of era, and outside the stored months.
    DM_MOSINFO->SetProcYMList(0, 1, &list);
    // April 2019 is still Heisei 31 and May 2019 opens Reiwa 1, so two neighbouring months go from
    // year 31 to year 1.
    EXPECT_EQ(list.ToStringList(), QStringList({QStringLiteral("31年 4月"), QStringLiteral(" 1年 5月")}));
    DM_MOSINFO->SetProcYMList(84, 85, &list);
    EXPECT_EQ(list.ToStringList(), QStringList({QStringLiteral(" 8年 4月"), QStringLiteral(" 8年 5月")}));
}

TEST_F(MosInfoFixtureRows, RefreshSeesChangedRows)
{
    // 202405 is row 61, so the update reaches rows 61 to 84 and leaves row 60 at 1.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_CMTXACC = 2 WHERE PROC_YM >= :YM"), {202405});
    EXPECT_EQ(DM_MOSINFO->AsInteger(61, "KND_CMTXACC"), 1) << "cached until Refresh";
    DM_MOSINFO->Refresh();
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, "KND_CMTXACC"), 1);
    EXPECT_EQ(DM_MOSINFO->AsInteger(61, "KND_CMTXACC"), 2);
    EXPECT_EQ(DM_MOSINFO->AsInteger(84, "KND_CMTXACC"), 2);
}

// A read failure shows message 698 and raises; the last good rows stay.
TEST_F(MosInfoFixtureRows, ReadFailureShows698AndRaises)
{
    QString shown;
    int code = 0;
    // The hook writes into two locals by reference, so it must be removed before the test returns.
    // EXPECT_THROW does not leave the test when it fails, so the removal below is still reached.
    SetMosInfoErrorHook([&](const QString& Msg, int ErrorCode) {
        shown = Msg;
        code = ErrorCode;
    });
    Conn()->ExecSQL(QStringLiteral("DROP TABLE QB_MOSINFO"));
    EXPECT_THROW(DM_MOSINFO->Refresh(), EDatabaseError);
    SetMosInfoErrorHook(nullptr);
    EXPECT_EQ(shown, QStringLiteral("処理月情報の読み込みに失敗しました"));
    EXPECT_EQ(code, 698);
    EXPECT_EQ(DM_MOSINFO->AsInteger(60, "PROC_YM"), kFirstOpenYm);
    EXPECT_EQ(DM_MOSINFO->Count(), 84);
}

// Companies of other shapes, each with its own month rows.
class MosInfoCompany : public DbFixture {
protected:
    // FirstOpenYm becomes row 60. A CloseDay of 0 means month end. YearEndCloseDay sets a separate
    // closing day for the year-end month; left at -1, that month closes like the others.
    void Load(int KessanTuki, int CloseDay, int FirstOpenYm, int YearEndCloseDay = -1)
    {
        MakeMosInfoRows(Conn(), KessanTuki, CloseDay, FirstOpenYm, YearEndCloseDay);
        Reload();
    }
    // Builds a new object instead of refreshing the old one, so nothing cached from earlier rows
    // can satisfy a check. Tests that alter the table by SQL call this afterwards.
    void Reload()
    {
        Mos = std::make_unique<TDM_MOSINFO>(nullptr);
        Mos->Refresh();
    }
    void TearDown() override
    {
        // The object goes first, while the fixture's database is still up.
        Mos.reset();
        DbFixture::TearDown();
    }
    std::unique_ptr<TDM_MOSINFO> Mos;
};

// Each month runs from the 21st of the previous calendar month to the 20th, so April 2024 (row 60)
// is 20240321..20240420 and 25 April already belongs to May, row 61.
TEST_F(MosInfoCompany, TwentiethClose)
{
    Load(3, 20, 202404);
    EXPECT_EQ(Mos->KessanTuki(), 3);
    EXPECT_EQ(Mos->Simebi1(), 20);
    EXPECT_EQ(Mos->Simebi2(), 20);
    EXPECT_EQ(Mos->AsInteger(59, "ED_YMD"), 20240320);
    EXPECT_EQ(Mos->AsInteger(60, "ST_YMD"), 20240321);
    EXPECT_EQ(Mos->AsInteger(60, "ED_YMD"), 20240420);
    EXPECT_EQ(Mos->AsInteger(60, "CLOSE_DAY"), 20);
    EXPECT_EQ(Mos->DateToProcIdx(20240321), 60);
    EXPECT_EQ(Mos->DateToProcIdx(20240320), 59);
    EXPECT_EQ(Mos->DateToProcIdx(20240425), 61);
    // Outside the stored months the closing day carries on.
    EXPECT_EQ(Mos->AsInteger(85, "ST_YMD"), 20260421);
    EXPECT_EQ(Mos->AsInteger(85, "ED_YMD"), 20260520);
    EXPECT_EQ(Mos->AsInteger(0, "ST_YMD"), 20190321);
    EXPECT_EQ(Mos->AsInteger(0, "ED_YMD"), 20190420);
    EXPECT_EQ(Mos->DateToProcIdx(20260425), 85);
    EXPECT_EQ(Mos->DateToProcIdx(20260521), 86);
    EXPECT_EQ(Mos->DateToProcIdx(20190420), 0);
    EXPECT_EQ(Mos->DateToProcIdx(20190421), 1);
    EXPECT_EQ(Mos->GetKisyuYMD(62), 20240321);
    EXPECT_EQ(Mos->GetKessanYMD(62), 20250320);
}

TEST_F(MosInfoCompany, TwentiethCloseWithMonthEndYearEnd)
{
    // The 0 makes only March close at month end. March 2024 therefore stretches from 21 February
    // to 31 March, and April shrinks to the 1st to the 20th.
    Load(3, 20, 202404, 0);
    EXPECT_EQ(Mos->KessanTuki(), 3);
    EXPECT_EQ(Mos->Simebi1(), 20);
    EXPECT_EQ(Mos->Simebi2(), 0);
    EXPECT_EQ(Mos->AsInteger(59, "ST_YMD"), 20240221);
    EXPECT_EQ(Mos->AsInteger(59, "ED_YMD"), 20240331);
    EXPECT_EQ(Mos->AsInteger(60, "ST_YMD"), 20240401);
    EXPECT_EQ(Mos->AsInteger(60, "ED_YMD"), 20240420);
    // Extrapolated year-end months keep their own closing day.
    EXPECT_EQ(Mos->AsInteger(95, "ED_YMD"), 20270331);
    // The month after a year end starts where that one really closed: 95 is March 2027 and ends on
    // the 31st, so 96 starts on 1 April, not 21 March.
    EXPECT_EQ(Mos->AsInteger(96, "ST_YMD"), 20270401);
    EXPECT_EQ(Mos->AsInteger(96, "ED_YMD"), 20270420);
}

// Here row 60 is January 2024, so the fiscal year matches the calendar year and row 59 is the 12th
// month of 2023.
TEST_F(MosInfoCompany, DecemberYearEnd)
{
    Load(12, 0, 202401);
    EXPECT_EQ(Mos->KessanTuki(), 12);
    EXPECT_EQ(Mos->AsInteger(59, "ED_YMD"), 20231231);
    EXPECT_EQ(Mos->AsInteger(59, "MOS_CNT"), 12);
    EXPECT_EQ(Mos->AsInteger(60, "MOS_CNT"), 1);
    EXPECT_EQ(Mos->GetKisyuIndex(62), 60);
    EXPECT_EQ(Mos->GetKessanYMD(60), 20241231);
}

// The fiscal year moved from March to December: April..December 2025 is a
// short year of nine months, then January 2026 starts the new one. The
// newest months have no 12th month: the month before the newest first month
// ends a year.
TEST_F(MosInfoCompany, ChangedFiscalYear)
{
    Load(3, 0, 202404);
    // 72..80 = April..December 2025 (counted 1..9), 81..84 = January..April 2026.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET MOS_CNT = PROC_IDX - 71 WHERE PROC_IDX BETWEEN 72 AND 80"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET MOS_CNT = PROC_IDX - 80 WHERE PROC_IDX BETWEEN 81 AND 84"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET CLOSE_DAY = 0 WHERE PROC_IDX = 80"));
    // Row 84 gets a closing day of its own so that the check on Simebi1 shows which row it was
    // taken from.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET CLOSE_DAY = 25 WHERE PROC_IDX = 84"));
    Reload();
    EXPECT_EQ(Mos->KessanTuki(), 12);
    EXPECT_EQ(Mos->Simebi2(), 0);
    EXPECT_EQ(Mos->Simebi1(), 25) << "the newest month not counted 12th";
    EXPECT_EQ(Mos->GetKisyuIndex(80), 72);
    // The year ends before the next month counted 1 (row 81), not 11 months after its own first
    // month, which would give 83.
    EXPECT_EQ(Mos->GetKessanIndex(72), 80);
    EXPECT_EQ(Mos->GetKessanYMD(75), 20251231);
    EXPECT_EQ(Mos->GetKisyuIndex(83), 81);
    EXPECT_EQ(Mos->GetKisyuYMD(83), 20260101);
}

// Without a 12th and a first month the newest month stands for the year end.
TEST_F(MosInfoCompany, YearEndFallsBackToTheNewestMonth)
{
    Load(3, 0, 202404);
    // With every month counted 5 there is neither a 12 nor a 1 to find the year end by. The
    // closing day changes as well, but ED_YMD keeps its month-end date.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET MOS_CNT = 5, CLOSE_DAY = 15"));
    Reload();
    EXPECT_EQ(Mos->KessanTuki(), 4); // ED_YMD of 84 lies in April 2026
    EXPECT_EQ(Mos->Simebi2(), 15);
    EXPECT_EQ(Mos->Simebi1(), 15);
}

TEST_F(MosInfoCompany, WithoutRowsEverythingIsZero)
{
    // No Load before this: the table is read while empty. That counts as a successful read, so the
    // object is active, but there is no stored month to count on from and every lookup gives 0.
    Reload();
    EXPECT_TRUE(Mos->GetActive());
    EXPECT_EQ(Mos->Count(), 0);
    EXPECT_EQ(Mos->AsInteger(60, "PROC_YM"), 0);
    EXPECT_EQ(Mos->DateToProcIdx(20240401), 0);
    EXPECT_EQ(Mos->YMToProcIdx(202404), 0);
    EXPECT_EQ(Mos->KessanTuki(), 0);
}

TEST_F(MosInfoCompany, RejectsImpossibleSettings)
{
    // In turn: year-end month 0, closing day 29, month 13 in the first open month, and no
    // connection. The count at the end shows that no refused call left rows behind.
    EXPECT_THROW(MakeMosInfoRows(Conn(), 0, 0, 202404), Exception);
    EXPECT_THROW(MakeMosInfoRows(Conn(), 3, 29, 202404), Exception);
    EXPECT_THROW(MakeMosInfoRows(Conn(), 3, 0, 202413), Exception);
    EXPECT_THROW(MakeMosInfoRows(nullptr, 3, 0, 202404), Exception);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt(), 0);
}

TEST_F(MosInfoCompany, RewritingReplacesTheRows)
{
    Load(3, 0, 202404);
    // The second call moves row 60 on a year, to April 2025, and must leave 84 rows, not 168.
    Load(3, 0, 202504);
    EXPECT_EQ(Mos->Count(), 84);
    EXPECT_EQ(Mos->AsInteger(60, "PROC_YM"), 202504);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT QB_START_YM FROM QB_CTRLINFO WHERE REC_NO = 1")).toInt(),
              202404)
        << "an existing first month of use is kept";
}
