/*
 * Checks which dates count as holidays and under what name, from the built-in rules and from rules
 * changed by a settings file. Most tests list dates in a table and pass it to one checker, which
 * asks TssDate, and TssDate answers from rules shared by the whole program. Those rules outlive a
 * single query, so a test must first set the registry value or write the file, then call
 * FreeHoliday, and only then ask. The last two tests need no fixture and call the weekday and INI
 * helpers directly.
 */
#include "platform/win/Registry.h"
#include "util/ssCommonFolder.h"
#include "util/ssDate.h"
#include "util/ssHoliday.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A null string removes the value, while an empty but non-null string would be written as a value.
// A failed ASSERT leaves only this helper; the calling test goes on.
void hdtSetHolidayIni(const QString& value)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\VRM\\Common\\VendriSa"), true));
    if (value.isNull())
        reg.DeleteValue(QStringLiteral("HolidayINI"));
    else
        reg.WriteString(QStringLiteral("HolidayINI"), value);
}

// Truncate lets a second call replace the earlier text. The file is closed when f goes out of
// scope, so the text is complete on disk before the caller drops the cached rules.
void hdtWriteCp932(const QString& path, const QString& text)
{
    QStringEncoder enc("windows-31j");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(enc.encode(text)));
}

// An empty name does not imply an ordinary weekday: a plain Sunday is expected as holiday = true
// with no name, so both fields are checked separately.
struct hdtDay {
    int y, m, d;
    bool holiday;
    const char* name;
};

void hdtCheckDays(const hdtDay* days, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const hdtDay& c = days[i];
        const TssDate date = TssDate::CreateFromSeireki(c.y, c.m, c.d);
        // Names the failing row in the test output. An impossible date such as 2023-02-29 is an
        // invalid QDate and gives an empty label.
        SCOPED_TRACE(QDate(c.y, c.m, c.d).toString(Qt::ISODate).toStdString());
        EXPECT_EQ(date.IsHoliday(), c.holiday);
        EXPECT_EQ(date.HolidayName(), QString::fromUtf8(c.name));
    }
}

} // namespace

// The holiday rules of every test come from a settings file in a folder of
// the test (or from none): the registry names it, and the program-wide
// rules are read afresh.
class HolidayRules : public ::testing::Test {
protected:
    // A new folder for each test, deleted with it. It starts empty, so until a test writes
    // Holiday.ini the registry points at a file that does not exist and the built-in rules apply.
    QTemporaryDir FDir;
    QString IniFile() const { return FDir.filePath(QStringLiteral("Holiday.ini")); }
    void SetUp() override
    {
        hdtSetHolidayIni(IniFile());
        FreeHoliday();
    }
    void TearDown() override
    {
        // The value is removed before the rules are dropped, so that rules built later in the same
        // process cannot come from this test's folder.
        hdtSetHolidayIni(QString());
        FreeHoliday();
    }
    void UseFile(const QString& text)
    {
        // Write first, then free: rules loaded between the two steps in the opposite order would
        // still lack the new text.
        hdtWriteCp932(IniFile(), text);
        FreeHoliday();
    }
};

TEST_F(HolidayRules, CurrentLawWithoutSettingsFile)
{
    // Many rows stand on either side of a year in which a rule changes: 20 July is no holiday in
    // 1995 but is one in 1996, and 29 April carries three names in 1988, 2005 and 2024.
    const hdtDay days[] = {
        {2024, 1, 1, true, "元日"},
        {1999, 1, 15, true, "成人の日"},
        {2000, 1, 15, false, ""}, // a Saturday: 成人の日 moved to the second Monday
        {2000, 1, 10, true, "成人の日"},
        {2024, 1, 8, true, "成人の日"},
        {2024, 2, 11, true, "建国記念の日"},
        {2024, 2, 12, true, "振替休日"},
        {2024, 2, 23, true, "天皇誕生日"},
        {2018, 12, 23, true, "天皇誕生日"},
        {2018, 12, 24, true, "振替休日"},
        {2019, 12, 23, false, ""},
        {2024, 3, 20, true, "春分の日"},
        {2024, 9, 22, true, "秋分の日"},
        {2024, 9, 23, true, "振替休日"},
        {1988, 4, 29, true, "天皇誕生日"},
        {2005, 4, 29, true, "みどりの日"},
        {2024, 4, 29, true, "昭和の日"},
        {2024, 5, 4, true, "みどりの日"},
        {1995, 7, 20, false, ""},
        {1996, 7, 20, true, "海の日"},
        {2024, 7, 15, true, "海の日"},
        {2015, 8, 11, false, ""},
        {2016, 8, 11, true, "山の日"},
        {2002, 9, 16, true, "振替休日"},
        {2003, 9, 15, true, "敬老の日"},
        {2019, 10, 14, true, "体育の日"},
        {2022, 10, 10, true, "スポーツの日"},
        {2024, 11, 3, true, "文化の日"},
        {2024, 11, 4, true, "振替休日"},
        {2024, 11, 10, true, ""},  // a plain Sunday
        {2024, 11, 11, false, ""}, // the day after a plain Sunday
        {2024, 11, 23, true, "勤労感謝の日"},
        {2023, 2, 29, false, ""},
    };
    hdtCheckDays(days, std::size(days));
}

TEST_F(HolidayRules, SubstituteHolidayIsTheFirstDayThatIsNoHoliday)
{
    // In 2003, 4 May is a Sunday and Monday the 5th is already a holiday, so under the older rule
    // the 6th gets nothing; the same pattern in 2008 makes the 6th a substitute. 7 May 2026 shows
    // that one Sunday gives only one substitute.
    const hdtDay days[] = {
        // 5/3 on a Sunday: 5/4 and 5/5 are holidays, so 5/6 is the substitute.
        {2015, 5, 6, true, "振替休日"},
        {2020, 5, 6, true, "振替休日"},
        {2026, 5, 6, true, "振替休日"},
        {2026, 5, 7, false, ""},
        // 5/4 on a Sunday.
        {2008, 5, 6, true, "振替休日"},
        // Before 2007 only the next day, and only when it was no holiday.
        {1998, 5, 4, true, "振替休日"},
        {2003, 5, 6, false, ""},
        // Substitute holidays began in April 1973.
        {1973, 4, 30, true, "振替休日"},
        {1967, 1, 16, false, ""},
    };
    hdtCheckDays(days, std::size(days));
}

TEST_F(HolidayRules, DayBetweenTwoHolidaysIsNationalHoliday)
{
    // The day needs a holiday directly on both sides. In 2019 the single holiday on 1 May creates
    // two such days: 30 April, after the 29th, and 2 May, before the 3rd.
    const hdtDay days[] = {
        {1999, 5, 4, true, "国民の休日"},
        {2009, 9, 22, true, "国民の休日"},
        {2015, 9, 22, true, "国民の休日"},
        {2026, 9, 22, true, "国民の休日"},
        {2024, 9, 17, false, ""}, // 敬老の日 16th, 秋分の日 22nd
        {2019, 4, 30, true, "国民の休日"},
        {2019, 5, 1, true, "天皇の即位の日"},
        {2019, 5, 2, true, "国民の休日"},
        {2019, 5, 6, true, "振替休日"},
        {2019, 10, 22, true, "即位礼正殿の儀"},
    };
    hdtCheckDays(days, std::size(days));
}

TEST_F(HolidayRules, GamesYearsMovedThreeHolidays)
{
    // The usual dates are checked as well as the moved ones, so a rule that added a day without
    // suspending the old one would fail. 8 August 2021 is a Sunday, hence the substitute on the
    // 9th. The 2022 rows confirm the return to the usual dates.
    const hdtDay days[] = {
        {2020, 7, 20, false, ""}, {2020, 7, 23, true, "海の日"},   {2020, 7, 24, true, "スポーツの日"},
        {2020, 8, 10, true, "山の日"}, {2020, 8, 11, false, ""},  {2020, 10, 12, false, ""},
        {2021, 7, 19, false, ""}, {2021, 7, 22, true, "海の日"},   {2021, 7, 23, true, "スポーツの日"},
        {2021, 8, 8, true, "山の日"}, {2021, 8, 9, true, "振替休日"}, {2021, 8, 11, false, ""},
        {2021, 10, 11, false, ""}, {2022, 7, 18, true, "海の日"},  {2022, 8, 11, true, "山の日"},
    };
    hdtCheckDays(days, std::size(days));
}

TEST_F(HolidayRules, EquinoxDays)
{
    // Each row is year, month and expected day of the month. A month without an equinox, such as
    // June, gives 0.
    const int cases[][3] = {
        {2024, 3, 20}, {2024, 9, 22}, {2023, 3, 21}, {2023, 9, 23}, {2025, 3, 20}, {2025, 9, 23},
        {2000, 3, 20}, {2000, 9, 23}, {2012, 9, 22}, {2044, 9, 22}, {1979, 3, 21}, {1979, 9, 24},
        {1960, 3, 20}, {2024, 6, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcSyunbunDay(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
    // 1979: the equinox holidays were 21 March and 24 September.
    EXPECT_EQ(TssDate::CreateFromSeireki(1979, 9, 24).HolidayName(), QStringLiteral("秋分の日"));
    EXPECT_EQ(TssDate::CreateFromSeireki(1979, 3, 21).HolidayName(), QStringLiteral("春分の日"));
    // 20 March 1979 is a Tuesday, so no Sunday can hide an equinox that is one day off.
    EXPECT_FALSE(TssDate::CreateFromSeireki(1979, 3, 20).IsHoliday());
}

TEST_F(HolidayRules, SettingsFileAddsEndsAndFixes)
{
    // A weekday rule reads month,week*weekday, with Sunday as 1: "6,3*2" is the third Monday of
    // June, which is 17 June in 2024. The same text serves as the key that names the rule under
    // HOLIDAYNAME.
    UseFile(QStringLiteral("; maker's holiday settings\r\n"
                           "[HOLIDAYADD]\r\n"
                           "1=6/3:2024-2024\r\n"
                           "!2=7/1:2024-2024\r\n"
                           "[HOLIDAYDELETE]\r\n"
                           "1=2/23:2020-2021\r\n"
                           "[WEEKHOLIDAYADD]\r\n"
                           "1=6,3*2:2024-2999\r\n"
                           "[SYUNBUNNOTCALC]\r\n"
                           "1=3/21:2024-2024\r\n"
                           "[HOLIDAYNAME]\r\n"
                           "6/3=記念日\r\n"
                           "6,3*2=六月の休日\r\n"
                           "11/3=文化\r\n"
                           "!11/23=働かない日\r\n"
                           "SYUNBUN:2024-2024=春の日\r\n"
                           "[HOLIDAYNAMEEX]\r\n"
                           "11/3=文化の日（改）\r\n"));
    const hdtDay days[] = {
        {2024, 6, 3, true, "記念日"},
        {2025, 6, 3, false, ""},
        {2024, 7, 1, false, ""},           // "!" lines have no effect
        {2021, 2, 23, true, "天皇誕生日"},
        {2024, 2, 23, false, ""},          // ended in 2021
        {2024, 6, 17, true, "六月の休日"},
        {2024, 3, 21, true, "春の日"},     // fixed for 2024 only
        {2024, 3, 20, false, ""},
        {2025, 3, 20, true, "春分の日"},
        {2030, 11, 3, true, "文化の日（改）"}, // names without years hold every year; the last wins
        {1990, 11, 3, true, "文化の日（改）"},
        {2024, 11, 23, true, "勤労感謝の日"},
    };
    hdtCheckDays(days, std::size(days));
    EXPECT_GT(GetHoliday()->Count(), GetHoliday()->DefaultHolidayCount());
}

TEST_F(HolidayRules, RepeatedBuiltInRuleDoesNotUseUpTheTable)
{
    // Both lines repeat rules that are already built in, so the count must not grow. In 2001 the
    // second Monday of January is the 8th; the 15th, also a Monday, must stay a working day.
    UseFile(QStringLiteral("[HOLIDAYDELETE]\n1=1/15:1949-1999\n[WEEKHOLIDAYADD]\n1=1,2*2:2000-2999\n"));
    EXPECT_EQ(GetHoliday()->Count(), GetHoliday()->DefaultHolidayCount());
    EXPECT_TRUE(TssDate::CreateFromSeireki(2001, 1, 8).IsHoliday());
    EXPECT_FALSE(TssDate::CreateFromSeireki(2001, 1, 15).IsHoliday());
}

TEST_F(HolidayRules, SortedRulesAndYearList)
{
    TssHoliday rules(false);
    for (int i = 1; i < rules.Count(); ++i) {
        EXPECT_LE(rules.items(i - 1)->MMDD, rules.items(i)->MMDD);
    }
    // The index one past the end answers with a null pointer.
    EXPECT_EQ(rules.items(rules.Count()), nullptr);
    std::vector<TssHolidayRec> list;
    MakeHolidayList(rules, 2024, list);
    int equinox = 0, weekday = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(list[i - 1].MMDD, list[i].MMDD);
        }
        // The comparison adds 1 for each equinox entry; a full year must hold two, in spring and
        // autumn.
        equinox += list[i].HolidayKind == hkSyunbun;
        if (list[i].HolidayKind == hkWeekHoliday) {
            ++weekday;
            // Recomputes the weekday from the entry's month and day, so a rule resolved to a wrong
            // date is caught even when the number of entries is right.
            EXPECT_EQ(TssDate::CreateFromSeireki(2024, list[i].MM, list[i].DD).YoubiIndex(), list[i].YoubiIndex);
        }
    }
    EXPECT_EQ(equinox, 2);
    EXPECT_EQ(weekday, 6);
}

TEST_F(HolidayRules, WhereTheSettingsFileIsLookedFor)
{
    // A value ending in a slash is taken as a folder and gets the file name appended; a value
    // naming a file is returned as it stands. Without a value the common data folder is used.
    hdtSetHolidayIni(FDir.path() + QStringLiteral("/"));
    EXPECT_EQ(GetHolidayFileName(), FDir.path() + QStringLiteral("/Holiday.ini"));
    hdtSetHolidayIni(QStringLiteral("/somewhere/else.ini"));
    EXPECT_EQ(GetHolidayFileName(), QStringLiteral("/somewhere/else.ini"));
    hdtSetHolidayIni(QString());
    GetCommonFolderObject()->SetDataFolder(FDir.path());
    EXPECT_EQ(GetHolidayFileName(), FDir.path() + QStringLiteral("/Holiday.ini"));
    // A file there is read.
    hdtWriteCp932(IniFile(), QStringLiteral("[HOLIDAYADD]\n1=6/3:2024-2024\n"));
    FreeHoliday();
    EXPECT_TRUE(TssDate::CreateFromSeireki(2024, 6, 3).IsHoliday());
    // The common folder object is shared and TearDown resets only the registry, so the data folder
    // must be put back here.
    GetCommonFolderObject()->SetDataFolder(QString());
}

TEST_F(HolidayRules, YearlessDateTakesTheCurrentYear)
{
    // 1 January is a holiday in every current year, so the result does not depend on when the test
    // runs. Month 13 forms no date and is no holiday.
    TssDate d;
    d.SetMM(1);
    d.SetDD(1);
    EXPECT_TRUE(d.IsHoliday());
    EXPECT_EQ(d.HolidayName(), QStringLiteral("元日"));
    d.SetMM(13);
    EXPECT_FALSE(d.IsHoliday());
}

TEST(HolidayHelpers, NthWeekdayOfMonth)
{
    // n counts from 1 to 5 and w runs from 1 for Sunday to 7 for Saturday; values outside give 0,
    // as does a weekday that does not occur n times. February 2024 has a fifth Thursday, the 29th,
    // but February 2023 has none.
    struct Case {
        int y, m, n, w, expected;
    } cases[] = {
        {2024, 1, 2, 2, 20240108}, {2024, 9, 3, 2, 20240916}, {2024, 2, 5, 5, 20240229},
        {2023, 2, 5, 5, 0},        {2024, 1, 1, 0, 0},        {2024, 1, 1, 8, 0},
        {2024, 1, 0, 2, 0},        {2024, 1, 6, 2, 0},        {2024, 6, 1, 7, 20240601},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NthWeekdayOfMonth(c.y, c.m, c.n, c.w).SeirekiINT(), c.expected) << c.y << "/" << c.m << " " << c.n << "*" << c.w;
}

TEST(HolidayHelpers, IniSectionsAreReadLikeProfileFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.ini"));
    // Section and key names match regardless of case and surrounding blanks. Quotes are stripped
    // but the blank inside them stays, giving "1 ". Only the first of two sections with the same
    // name is read, so Later falls back to its default and the section has two entries, the
    // comment line not counting.
    hdtWriteCp932(file, QStringLiteral("[Other]\nA=1\n[ control ]\n ; comment\n DemoEnv = \"1 \" \nName=日本語\n[CONTROL]\nLater=2\n"));
    EXPECT_EQ(ssReadIniString(file, QStringLiteral("Control"), QStringLiteral("DEMOENV"), QStringLiteral("0")), QStringLiteral("1 "));
    EXPECT_EQ(ssReadIniString(file, QStringLiteral("control"), QStringLiteral("name"), QString()), QStringLiteral("日本語"));
    EXPECT_EQ(ssReadIniString(file, QStringLiteral("Control"), QStringLiteral("Later"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ssReadIniString(dir.filePath(QStringLiteral("missing.ini")), QStringLiteral("Control"), QStringLiteral("A"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ssReadIniSection(file, QStringLiteral("Control")).size(), 2u);
}
