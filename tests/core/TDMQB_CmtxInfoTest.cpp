// TDMQB_CmtxInfo: the rate of a goods' tax number on a date, the rate lists
// and checks, on a company database whose control row the tests change.
#include "support/CoreDbFixture.h"
#include "core/TDMQB_CmtxInfo.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>
#include <memory>

// Checks how the tax-rate module picks a rate from the control row's old and new tables, each a
// start date with five rate slots. A test first writes the row through SetTables, which also makes
// the module re-read it unless told not to, and then queries the module. Rates are hundredths of a
// percent, so 800 is 8 %. The module answers from what it last read, so a changed row has no
// effect on its results until Refresh.
class CmtxInfo : public CoreDbFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up only returns from that function, so it must be tested
        // here before the module is created.
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        FInfo = std::make_unique<TDMQB_CmtxInfo>(nullptr);
    }
    void TearDown() override
    {
        // Runs even when SetUp stopped early; resetting an empty pointer does nothing. The module
        // goes before the base fixture is taken down.
        FInfo.reset();
        CoreDbFixture::TearDown();
    }
    TDMQB_CmtxInfo* Info() const { return FInfo.get(); }

    // Writes both tables (unlisted slots 10000) and re-reads them.
    void SetTables(int OldYmd, QList<int> OldRit, int NewYmd, QList<int> NewRit, bool Refresh = true)
    {
        // Values are bound by position, so names and values must be appended in the same order:
        // both dates, then old and new rate of slot 1, of slot 2 and so on.
        QStringList sets{QStringLiteral("OLD_CMTX_YMD = :OLD_CMTX_YMD"), QStringLiteral("NEW_CMTX_YMD = :NEW_CMTX_YMD")};
        QVariantList vals{OldYmd, NewYmd};
        for (int i = 1; i <= 5; ++i) {
            sets << QStringLiteral("OLD_CMTX_RIT%1 = :O%1").arg(i) << QStringLiteral("NEW_CMTX_RIT%1 = :N%1").arg(i);
            // With {800, 500}, slots 1 and 2 get 800 and 500 and slots 3 to 5 get 10000; entries
            // after the fifth are ignored.
            vals << (i <= OldRit.size() ? OldRit[i - 1] : 10000) << (i <= NewRit.size() ? NewRit[i - 1] : 10000);
        }
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE REC_NO = 1"),
                        vals);
        if (Refresh)
            Info()->Refresh();
    }
    // The usual company: 8 % and 5 % from 2014-04-01, 10 % and 8 % from
    // 2019-10-01.
    void SetUsual() { SetTables(20140401, {800, 500}, 20191001, {1000, 800}); }

private:
    std::unique_ptr<TDMQB_CmtxInfo> FInfo;
};

namespace {

QStringList CmtxTestItems(const TStrings& s)
{
    QStringList r;
    for (int i = 0; i < s.Count(); ++i)
        r << s.Strings(i);
    return r;
}

} // namespace

TEST_F(CmtxInfo, NoTaxDatesRaise)
{
    // Rates are present but both start dates are 0, so it is the dates that decide whether a table
    // counts as set.
    SetTables(0, {800}, 0, {1000});
    int rit = -1;
    try {
        Info()->Check_GoodsCmtxNo(1, 20240415, rit);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("消費税情報が設定されていません。"));
    }
    EXPECT_THROW(Info()->Check_CmtxRit(800, 20240415), Exception);
    EXPECT_EQ(rit, -1);
    // Tax number 0 needs no table.
    EXPECT_TRUE(Info()->Check_GoodsCmtxNo_Ex(0, 20240415, rit));
    EXPECT_EQ(rit, 0);
}

TEST_F(CmtxInfo, RateOfATaxNumberOnADate)
{
    SetUsual();
    struct Row {
        int no, ymd;
        bool found;
        int rit;
    };
    const Row rows[] = {
        {1, 20140331, false, 0}, // before both tables
        {1, 20140401, true, 800},
        {2, 20190930, true, 500},
        {1, 20191001, true, 1000},
        {2, 20191001, true, 800},
        {3, 20191001, false, 0}, // slot not used
        {0, 20191001, false, 0},
        {6, 20191001, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.no << " " << r.ymd);
        // Reset for each row, so that -1 afterwards proves a failed lookup left the output
        // untouched.
        int rit = -1;
        EXPECT_EQ(Info()->Check_GoodsCmtxNo(r.no, r.ymd, rit), r.found);
        EXPECT_EQ(rit, r.found ? r.rit : -1);
    }
    int rit = -1;
    // The date lies before both tables; the _Ex variant still answers rate 0 for tax number 0,
    // where the plain check finds nothing.
    EXPECT_TRUE(Info()->Check_GoodsCmtxNo_Ex(0, 20140101, rit));
    EXPECT_EQ(rit, 0);
    EXPECT_TRUE(Info()->Check_GoodsCmtxNo_Ex(1, 20191001, rit));
    EXPECT_EQ(rit, 1000);
}

TEST_F(CmtxInfo, OneTableOrTablesInTheOtherOrder)
{
    int rit = 0;
    // Start date 0 switches the old table off: its 800 is not used for the day before the new
    // table starts.
    SetTables(0, {800}, 20191001, {1000});
    EXPECT_FALSE(Info()->Check_GoodsCmtxNo(1, 20190930, rit));
    EXPECT_TRUE(Info()->Check_GoodsCmtxNo(1, 20191001, rit));
    EXPECT_EQ(rit, 1000);

    // The table with the later start date applies from it on.
    SetTables(20191001, {1000}, 20140401, {800});
    EXPECT_TRUE(Info()->Check_GoodsCmtxNo(1, 20190930, rit));
    EXPECT_EQ(rit, 800);
    EXPECT_TRUE(Info()->Check_GoodsCmtxNo(1, 20191001, rit));
    EXPECT_EQ(rit, 1000);
}

TEST_F(CmtxInfo, RefreshRereadsTheControlRow)
{
    SetUsual();
    // The row changes without a re-read, so the next lookup must still give 1000, not 1200.
    SetTables(20140401, {300}, 20191001, {1200}, false);
    int rit = 0;
    ASSERT_TRUE(Info()->Check_GoodsCmtxNo(1, 20191001, rit));
    EXPECT_EQ(rit, 1000); // what was read
    Info()->Refresh();
    ASSERT_TRUE(Info()->Check_GoodsCmtxNo(1, 20191001, rit));
    EXPECT_EQ(rit, 1200);
}

TEST_F(CmtxInfo, RateListHighestFirst)
{
    // The 0 is a real rate and must be listed, unlike the 10000 of unused slots. 800 stands in
    // both tables but may appear only once.
    SetTables(20140401, {800, 500, 0}, 20191001, {1000, 800});
    TStringList disp, values;
    disp.Add(QStringLiteral("stale"));
    Info()->Make_CmtxRitList(&disp, &values, true);
    EXPECT_EQ(CmtxTestItems(disp), (QStringList{QStringLiteral("日付判定"), QStringLiteral(" 10.0%"), QStringLiteral("  8.0%"),
                                                QStringLiteral("  5.0%"), QStringLiteral("  0.0%")}));
    EXPECT_EQ(CmtxTestItems(values), (QStringList{QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("800"),
                                                  QStringLiteral("500"), QStringLiteral("0")}));
    // The lists are refilled, not appended to: without the leading date entry, five items become
    // four.
    Info()->Make_CmtxRitList(&disp, &values, false);
    EXPECT_EQ(disp.Count(), 4);
    EXPECT_EQ(values.Strings(0), QStringLiteral("1000"));
}

TEST_F(CmtxInfo, RateChecks)
{
    SetUsual();
    EXPECT_TRUE(Info()->Check_CmtxRit(500, 20190930));
    EXPECT_FALSE(Info()->Check_CmtxRit(500, 20191001)); // only in the old table
    EXPECT_TRUE(Info()->Check_CmtxRit(1000, 20191001));
    EXPECT_FALSE(Info()->Check_CmtxRit(800, 20140331)); // no table yet
    // Slots 3 to 5 of the table in force hold 10000, yet it must not pass as a rate.
    EXPECT_FALSE(Info()->Check_CmtxRit(10000, 20191001));

    // IsExist takes no date: 500 is found only in the old table and 1000 only in the new one.
    EXPECT_TRUE(Info()->IsExist(500));
    EXPECT_TRUE(Info()->IsExist(1000));
    EXPECT_FALSE(Info()->IsExist(300));
    EXPECT_FALSE(Info()->IsExist(10000)); // the mark of an unused slot
}
