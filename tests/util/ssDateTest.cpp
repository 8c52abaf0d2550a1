#include "util/ssDate.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TssDate sdtInt(int yyyymmdd)
{
    return TssDate::CreateFromSeirekiINT(yyyymmdd);
}

} // namespace

// Every test works on the built-in eras.
class DateObject : public ::testing::Test {
protected:
    void SetUp() override { FreeEraTable(); }
};

TEST_F(DateObject, SeirekiIntIsStoredWithoutValidation)
{
    const TssDate leap = sdtInt(20240229);
    EXPECT_TRUE(leap.IsGoodYMD());
    EXPECT_EQ(leap.DateTime(), ssQDateToDateTime(QDate(2024, 2, 29)));

    const TssDate bad = sdtInt(20230229);
    EXPECT_FALSE(bad.IsGoodYMD());
    EXPECT_EQ(bad.DateTime(), 0);
    EXPECT_EQ(bad.SeirekiINT(), 20230229);
    EXPECT_EQ(sdtInt(20240231).SeirekiINT(), 20240231);
    EXPECT_EQ(sdtInt(-5).SeirekiINT(), 0);

    TssDate yearOnly;
    yearOnly.SetYYYY(2024);
    EXPECT_EQ(yearOnly.SeirekiINT(), 20240000);
    yearOnly.SetMM(100);
    EXPECT_EQ(yearOnly.SeirekiINT(), 0);

    // 1899-12-30 is the date-time 0 and still a date.
    EXPECT_TRUE(sdtInt(18991230).IsGoodYMD());
    TssDate cleared = sdtInt(20240101);
    cleared.SetDateTime(1e9);
    EXPECT_TRUE(cleared.IsEmpty());
}

TEST_F(DateObject, SteppingByMonthEndRules)
{
    enum Unit { Y, M, D };
    struct Case {
        int from;
        Unit unit;
        int count;
        bool startDD;
        int expected;
    } cases[] = {
        {20240131, M, 1, false, 20240229},
        {20230131, M, 1, false, 20230228},
        {20240229, Y, 1, false, 20250228},
        {20240229, Y, -1, false, 20230228},
        {20240305, D, -5, false, 20240229},
        {20240101, D, -1, false, 20231231},
        {20231231, D, 1, false, 20240101},
        {20240131, M, -2, false, 20231130},
        {20240331, M, -13, false, 20230228},
        {20240115, M, 25, false, 20260215},
        {20240115, D, 100, false, 20240424},
        {20241231, D, 366, false, 20260101},
        {20240401, M, 1, true, 20240430},
        {20240430, M, -1, true, 20240331},
        {20240115, D, 1, true, 20240115},
        {20240115, D, -1, true, 20240115},
        {20240115, D, 10, true, 20240124},
        {20230301, Y, 1, true, 20240229},
        {20240301, Y, 1, true, 20250228},
        // Without a year, months have their common-year lengths and the
        // year stays missing.
        {228, D, 1, false, 301},
        {1231, D, 1, false, 101},
        {1115, M, 3, false, 215},
        // Without a month only the day moves, held to 0..31.
        {20240015, D, 20, false, 20240031},
        {20240015, D, -20, false, 20240000},
        // A date without a month has no days in it: the year step leaves
        // no day.
        {20240015, Y, 1, false, 20250000},
        {20240015, Y, -1, false, 20230000},
    };
    for (const Case& c : cases) {
        TssDate d = sdtInt(c.from);
        switch (c.unit) {
        case Y: d.AddY(c.count, c.startDD); break;
        case M: d.AddM(c.count, c.startDD); break;
        case D: d.AddD(c.count, c.startDD); break;
        }
        EXPECT_EQ(d.SeirekiINT(), c.expected) << c.from << " unit " << int(c.unit) << " by " << c.count << (c.startDD ? " counting the start day" : "");
    }
}

TEST_F(DateObject, YearAndMonthStepsHoldTheDayToTheMonth)
{
    // The day after a year or month step, read through the plain readers so
    // that a month outside 1..12 is seen as stored.
    enum Unit { Y, M };
    struct Case {
        int yyyy, mm, dd;
        Unit unit;
        int count;
        int yyyy2, mm2, dd2;
    } cases[] = {
        {2024, 0, 15, Y, 1, 2025, 0, 0},   // no month: no day left
        {2024, 0, 0, Y, 1, 2025, 0, 0},
        {0, 0, 15, Y, 1, 1, 0, 0},
        {2024, 13, 15, Y, 1, 2025, 13, 0}, // a month past December has no days
        {2024, 13, 15, Y, -1, 2023, 13, 0},
        {2024, 13, 31, M, 1, 2025, 2, 28}, // month 14 is February of the next year
        {2024, 0, 31, M, 2, 2024, 2, 29},  // the month comes first, then the day is held to it
        {2024, 0, 31, M, -1, 2023, 11, 30},
        {2024, 4, 30, Y, 1, 2025, 4, 30},  // normal months keep a day that fits
        {2024, 1, 31, Y, 3, 2027, 1, 31},
        {2024, 4, 0, Y, 1, 2025, 4, 0},    // no day stays no day
        {2024, 2, 29, Y, 4, 2028, 2, 29},  // 29 February to a leap year stays
        {2024, 2, 29, Y, 1, 2025, 2, 28},  // and to a common year is the 28th
        {2100, 2, 28, Y, -4, 2096, 2, 28},
        {2024, 2, 29, Y, -100, 1924, 2, 29},
        {2024, 2, 29, Y, 76, 2100, 2, 28}, // 2100 is not a leap year
        {2024, 2, 29, M, 12, 2025, 2, 28},
        {2024, 2, 29, M, 48, 2028, 2, 29},
        {0, 2, 29, M, 12, 0, 2, 28},       // without a year February is common
    };
    for (const Case& c : cases) {
        TssDate d;
        d.SetSeireki(c.yyyy, c.mm, c.dd);
        if (c.unit == Y)
            d.AddY(c.count);
        else
            d.AddM(c.count);
        SCOPED_TRACE(testing::Message() << c.yyyy << "-" << c.mm << "-" << c.dd << (c.unit == Y ? " years " : " months ") << c.count);
        EXPECT_EQ(d.YYYY(), c.yyyy2);
        EXPECT_EQ(d.MM(), c.mm2);
        EXPECT_EQ(d.DD(), c.dd2);
    }
}

TEST_F(DateObject, DiffDateFormats)
{
    struct Case {
        int start, end;
        TssDiffFormat format;
        bool startDD;
        int y, m, d;
    } cases[] = {
        {20240101, 20240331, dfYMD, true, 0, 3, 0},
        {20240101, 20240331, dfYMD, false, 0, 2, 30},
        {20240131, 20240229, dfYMD, false, 0, 1, 0},
        {20240131, 20240315, dfYMD, false, 0, 1, 15},
        {20230515, 20240514, dfYMD, false, 0, 11, 29},
        {20230515, 20240514, dfYMD, true, 1, 0, 0},
        {20240101, 20240115, dfYMD, true, 0, 0, 15},
        {20231110, 20240220, dfYMD, false, 0, 3, 10},
        {20240101, 20240110, dfD, false, 0, 0, 9},
        {20240101, 20240110, dfD, true, 0, 0, 10},
        {20231231, 20240301, dfD, false, 0, 0, 61},
        // No year: the days of the month-and-day difference and the
        // lengths of the whole months from the start's month on.
        {131, 301, dfD, false, 0, 0, 32},
        {131, 301, dfD, true, 0, 0, 33},
        {310, 520, dfD, false, 0, 0, 71},
        {1130, 105, dfD, false, 0, 0, -329}, // the end before the start: the count negated
        {1115, 1231, dfD, false, 0, 0, 46},
        {5, 20, dfD, false, 0, 0, 15},    // days only
        {20240105, 120, dfD, false, 0, 0, 0}, // one with a year, one without
        {20240115, 20250320, dfMD, false, 0, 14, 5},
        {20200401, 20240402, dfYplus, false, 5, 0, 0},
        {20200401, 20240402, dfYminus, false, 4, 0, 0},
        {20240115, 20240320, dfMplus, false, 0, 3, 0},
        {20240115, 20240320, dfMminus, false, 0, 2, 0},
        {20240100, 20241200, dfYMplus, false, 0, 11, 0},
        {20240115, 20241220, dfYMplus, false, 0, 12, 0}, // 11 months and days: 12 months, not a year
        {20240115, 20241220, dfYMminus, false, 0, 11, 0},
        {20230229, 20240301, dfYMD, false, 0, 0, 0},     // an invalid date gives nothing
    };
    for (const Case& c : cases) {
        const TssDate s = sdtInt(c.start);
        const TssDate e = sdtInt(c.end);
        const TssYMD r = e.DiffDate(s, c.format, c.startDD);
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.end << " format " << int(c.format) << " startDD " << c.startDD);
        EXPECT_EQ(r.Y, c.y);
        EXPECT_EQ(r.M, c.m);
        EXPECT_EQ(r.D, c.d);
        // The later date as the start gives the same numbers negated.
        const TssYMD back = s.DiffDate(e, c.format, c.startDD);
        EXPECT_EQ(back.Y, -c.y);
        EXPECT_EQ(back.M, -c.m);
        EXPECT_EQ(back.D, -c.d);
    }
}

TEST_F(DateObject, DateStringOfIncompleteDates)
{
    struct Case {
        int yyyymmdd;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {20240500, "GGGEE年MM月", "令和06年05月"},
        {0, "GGGEE年MM月", "　　  年  月"},
        {20240000, "yyyy年MM月DD日", "2024年  月  日"},
        {20240000, "'YYYY'yyyy", "YYYY2024"},
        {229, "MM/DD", "02/29"},
        {228, "LSTDD", "末"},
        {20240015, "LSTDD", "15"}, // no month: never the month end
        {19261100, "GGGE年", "大正15年"},
        {19261200, "GGGFSTE年", "昭和元年"},
        {20190400, "GGGE年M月", "平成31年4月"},
        {20190500, "GGE年ZM月", "令1年 5月"},
        {20240503, "GGGEE年MM月DD日", "令和06年05月03日"}, // a full date goes through FormatWareki
        {20240503, "yyyy/ZM/ZD", "2024/ 5/ 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdtInt(c.yyyymmdd).DateString(QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.yyyymmdd << " " << c.pattern;
}

TEST_F(DateObject, EraWriters)
{
    TssDate d;
    d.SetYYYY(5);
    d.SetNengoIndex(4); // an era year with 平成
    EXPECT_EQ(d.YYYY(), 1993);
    d.SetNengoIndex(3); // 平成5 moved into 昭和 keeps the era year
    EXPECT_EQ(d.YYYY(), 1930);
    TssDate none;
    none.SetNengoIndex(5);
    EXPECT_EQ(none.YYYY(), 2019);
    none.SetNengoIndex(99);
    EXPECT_EQ(none.YYYY(), 0);

    TssDate leap = sdtInt(20240229);
    leap.SetYY(7);
    EXPECT_EQ(leap.SeirekiINT(), 20250228);
    TssDate noYear;
    noYear.SetYY(5);
    EXPECT_EQ(noYear.YYYY(), 5);

    EXPECT_EQ(TssDate::CreateFromWareki(3, 64, 1, 7).SeirekiINT(), 19890107);
    EXPECT_EQ(TssDate::CreateFromWareki(5, 6, 5, 3).SeirekiINT(), 20240503);
}

TEST_F(DateObject, EraReadersOfIncompleteDates)
{
    struct Case {
        int yyyymmdd, era, eraYear;
        const char* name;
    } cases[] = {
        {19261100, 2, 15, "大正"}, {19261200, 3, 1, "昭和"}, {20190400, 4, 31, "平成"},
        {20190500, 5, 1, "令和"},  {20240000, 5, 6, "令和"}, {18660000, 0, 0, ""},
        {19890107, 3, 64, "昭和"}, {19890108, 4, 1, "平成"},
    };
    for (const Case& c : cases) {
        const TssDate d = sdtInt(c.yyyymmdd);
        EXPECT_EQ(d.NengoIndex(), c.era) << c.yyyymmdd;
        EXPECT_EQ(d.YY(), c.eraYear) << c.yyyymmdd;
        EXPECT_EQ(d.NengoString(), QString::fromUtf8(c.name)) << c.yyyymmdd;
    }
}

TEST_F(DateObject, CalendarReaders)
{
    const TssDate fri = sdtInt(20240503);
    EXPECT_EQ(fri.Youbi(), QStringLiteral("金"));
    EXPECT_EQ(fri.YoubiIndex(), 6);
    EXPECT_EQ(fri.WeekIndex(), 1);
    EXPECT_EQ(sdtInt(20240508).WeekIndex(), 2);
    EXPECT_EQ(sdtInt(20240531).WeekIndex(), 5);
    EXPECT_EQ(sdtInt(20240500).YoubiIndex(), 0);
    EXPECT_TRUE(sdtInt(20240500).Youbi().isEmpty());

    EXPECT_FALSE(sdtInt(229).IsGoodMD()); // no year counts as a common year
    EXPECT_TRUE(sdtInt(20240229).IsGoodMD());
    EXPECT_FALSE(sdtInt(20241300).IsGoodYM());
    EXPECT_FALSE(sdtInt(18660100).IsGoodYM());
    EXPECT_TRUE(sdtInt(18670100).IsGoodYM());
    EXPECT_TRUE(sdtInt(20240229).IsMatubi());
    EXPECT_FALSE(sdtInt(20230228).IsLeapYear());
    EXPECT_TRUE(sdtInt(20000101).IsLeapYear());
    EXPECT_FALSE(sdtInt(19000101).IsLeapYear());
    EXPECT_TRUE(TssDate().IsEmpty());

    TssDate end = sdtInt(20240200);
    end.SetGetumatu();
    EXPECT_EQ(end.SeirekiINT(), 20240229);
    EXPECT_LT(sdtInt(20240101).Compare(sdtInt(20240102)), 0);
    EXPECT_GT(sdtInt(20250101).Compare(sdtInt(20241231)), 0);
    EXPECT_EQ(sdtInt(20240100).Compare(sdtInt(20240100)), 0);

    TssDate copy;
    copy.Assign(sdtInt(20230229));
    EXPECT_EQ(copy.SeirekiINT(), 20230229);
}

TEST_F(DateObject, NearestDayOfMonthAndWeekday)
{
    struct Case {
        int date, day, mode, expected;
    } days[] = {
        {20240515, 10, 0, 20240510}, {20240515, 20, 0, 20240420}, {20240515, 20, 1, 20240520},
        {20240515, 10, 1, 20240610}, {20240515, 31, 1, 20240531}, {20240229, 31, 1, 20240229},
        // On or before a month end with a later day: the previous month's.
        {20240229, 30, 0, 20240130}, {20240229, 31, 0, 20240131}, {20240430, 31, 0, 20240331},
        {20240229, 29, 0, 20240229}, {20240315, 31, 0, 20240229}, {20240515, 5, 2, 20240505},
        {20240515, 25, 2, 20240525}, {20240505, 25, 2, 20240425}, {20240510, 25, 2, 20240525}, // equal distance: the later
        {20240515, 15, 2, 20240515},
        {20240101, 31, 0, 20231231}, {20241231, 1, 1, 20250101},  {20240515, 0, 0, 0},
        {20240515, 32, 0, 0},        {20240515, 5, 3, 0},         {20230229, 5, 0, 0},
    };
    for (const Case& c : days)
        EXPECT_EQ(DayOfMonthNear(sdtInt(c.date), c.day, c.mode).SeirekiINT(), c.expected) << c.date << " day " << c.day << " mode " << c.mode;
    // 2024-05-15 is a Wednesday (4).
    Case weekdays[] = {
        {20240515, 2, 0, 20240513}, {20240515, 6, 0, 20240510}, {20240515, 4, 0, 20240515},
        {20240515, 2, 1, 20240520}, {20240515, 6, 1, 20240517}, {20240515, 1, 2, 20240512},
        {20240515, 7, 2, 20240518}, {20240515, 4, 2, 20240515}, {20240515, 8, 0, 0},
        {20240515, 2, 5, 0},
    };
    for (const Case& c : weekdays)
        EXPECT_EQ(WeekdayNear(sdtInt(c.date), c.day, c.mode).SeirekiINT(), c.expected) << c.date << " weekday " << c.day << " mode " << c.mode;
    EXPECT_TRUE(IsValidYMD(2024, 2, 29));
    EXPECT_FALSE(IsValidYMD(2023, 2, 29));
    EXPECT_FALSE(IsValidYMD(10000, 1, 1));
    EXPECT_FALSE(IsValidYMD(0, 1, 1));
}

TEST_F(DateObject, PropDateForwardsToItsDate)
{
    TssPropDate p;
    p.SetYYYY(2024);
    p.SetMM(2);
    p.SetDD(29);
    EXPECT_TRUE(p.AsDate()->IsGoodYMD());
    EXPECT_EQ(p.AsDate()->SeirekiINT(), 20240229);
}
