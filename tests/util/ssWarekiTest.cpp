/*
 * Checks the conversion between dates and Japanese eras, the era file that can change the era
 * table, and the formatting of dates with era tokens. The lookups share one program-wide table,
 * which is built when first needed and dropped by FreeEraTable. The fixture therefore frees it
 * around each test, and tests that supply a file free it again before reading. The last test
 * covers the time stamp and decoding functions, which need no table.
 */
#include "util/ssCommonFolder.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTime>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TDateTime wktDate(int y, int m, int d)
{
    return ssQDateToDateTime(QDate(y, m, d));
}

// Era files are written by the Windows program in code page 932.
void wktWriteCp932(const QString& path, const QString& text)
{
    // The era names only compare equal after reading if the file is written in the code page the
    // reader expects.
    QStringEncoder enc("windows-31j");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(enc.encode(text)));
}

// Each line holds number, name, first day, initial and short name. The text ends with a line break
// so that tests can append a fifth line directly.
const QString wktOldEraFile = QStringLiteral(
    "1,明治,1868.09.08,M,明\r\n"
    "2,大正,1912.07.30,T,大\r\n"
    "3,昭和,1926.12.25,S,昭\r\n"
    "4,平成,1989.01.08,H,平\r\n");

} // namespace

// Every test starts from the built-in table and leaves it so.
class EraTable : public ::testing::Test {
protected:
    void SetUp() override { FreeEraTable(); }
    void TearDown() override { FreeEraTable(); }
};

TEST_F(EraTable, BuiltInTableKnowsReiwaWithoutEraFile)
{
    // With an era file in reach, the checks below would describe that file and not the built-in
    // table, so the test stops here.
    ASSERT_TRUE(FindEraFile().isEmpty());
    EXPECT_EQ(GetEraCount(), 5);
    std::unique_ptr<TStringList> names = GetEraNameList();
    EXPECT_EQ(names->ToStringList(), QStringList({"明治", "大正", "昭和", "平成", "令和"}));
    EXPECT_EQ(GetEraShortName(5), QStringLiteral("令"));
    EXPECT_EQ(GetEraInitial(5), QStringLiteral("R"));
    EXPECT_EQ(GetEraStartDate(5), wktDate(2019, 5, 1));
    // Eras are numbered from 1. Numbers outside the table give an empty name and the start date 0,
    // which as a date would be 1899-12-30.
    EXPECT_TRUE(GetEraLongName(0).isEmpty());
    EXPECT_TRUE(GetEraLongName(6).isEmpty());
    EXPECT_EQ(GetEraStartDate(6), 0);
}

TEST_F(EraTable, DateToEraAtEveryBoundary)
{
    // The era year is the calendar year less the year of the era's first day, plus 1: 1989-01-07
    // gives 1989 - 1926 + 1 = 64, and one day later the next era starts at 1. Before the first era
    // the call returns false.
    struct Case {
        int y, m, d, era, eraYear;
    } cases[] = {
        {1868, 9, 7, 0, 0},   {1868, 9, 8, 1, 1},   {1912, 7, 29, 1, 45}, {1912, 7, 30, 2, 1},
        {1926, 12, 24, 2, 15}, {1926, 12, 25, 3, 1}, {1989, 1, 7, 3, 64}, {1989, 1, 8, 4, 1},
        {2019, 4, 30, 4, 31}, {2019, 5, 1, 5, 1},   {2024, 1, 1, 5, 6},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that a refused date sets all four results to 0 instead of leaving
        // them alone.
        int n = -1, y = -1, m = -1, d = -1;
        const bool ok = DateTimeToEraDate(wktDate(c.y, c.m, c.d), n, y, m, d);
        SCOPED_TRACE(QDate(c.y, c.m, c.d).toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ok, c.era != 0);
        EXPECT_EQ(n, c.era);
        EXPECT_EQ(y, c.eraYear);
        EXPECT_EQ(m, c.era ? c.m : 0);
        EXPECT_EQ(d, c.era ? c.d : 0);
    }
    // The time of day does not move a date before 1899-12-30 into the next
    // day: the era still starts on its first day.
    int n = 0, y = 0, m = 0, d = 0;
    // Below zero the fraction of a TDateTime still counts forward within its day, so subtracting
    // 0.75 means 18:00 on 1868-09-08. Rounding down would give 1868-09-07, which lies before the
    // first era.
    ASSERT_TRUE(DateTimeToEraDate(wktDate(1868, 9, 8) - 0.75, n, y, m, d));
    EXPECT_EQ(n, 1);
}

TEST_F(EraTable, EraDateToDateStrictAndLoose)
{
    // Loose accepts an era up to the end of the calendar year in which the next one began; strict
    // stops on the day before the next era. Era 3 year 64 is 1926 + 64 - 1 = 1989, so February 1
    // passes only when loose. Era 4 year 32 would be 2020, after the change in 2019, and both
    // refuse it.
    struct Case {
        int n, y, m, d;
        QDate loose, strict; // invalid: refused
    } cases[] = {
        {3, 64, 2, 1, QDate(1989, 2, 1), QDate()},   // the rest of 1989 still counts when loose
        {3, 64, 1, 7, QDate(1989, 1, 7), QDate(1989, 1, 7)},
        {4, 1, 1, 7, QDate(), QDate()},              // before 平成 began
        {4, 1, 1, 8, QDate(1989, 1, 8), QDate(1989, 1, 8)},
        {4, 31, 4, 30, QDate(2019, 4, 30), QDate(2019, 4, 30)},
        {4, 31, 5, 1, QDate(2019, 5, 1), QDate()},
        {4, 32, 1, 1, QDate(), QDate()},             // after the next era's year
        {5, 1, 4, 30, QDate(), QDate()},
        {5, 2, 2, 29, QDate(2020, 2, 29), QDate(2020, 2, 29)},
        {4, 2, 2, 29, QDate(), QDate()},             // 1990 is no leap year
        {5, 6, 12, 31, QDate(2024, 12, 31), QDate(2024, 12, 31)},
        {0, 1, 1, 1, QDate(), QDate()},
        {6, 1, 1, 1, QDate(), QDate()},
        {5, 0, 1, 1, QDate(), QDate()},
        {5, 1, 13, 1, QDate(), QDate()},
        {5, 1, 5, 0, QDate(), QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << "/" << c.y << "/" << c.m << "/" << c.d);
        // A refused date must set the result to 0, which the -1 here makes visible.
        TDateTime loose = -1, strict = -1;
        EXPECT_EQ(WarekiToDateLoose(c.n, c.y, c.m, c.d, loose), c.loose.isValid());
        EXPECT_EQ(EraDateToDateTime(c.n, c.y, c.m, c.d, strict, true), c.strict.isValid());
        EXPECT_EQ(loose, c.loose.isValid() ? ssQDateToDateTime(c.loose) : 0);
        EXPECT_EQ(strict, c.strict.isValid() ? ssQDateToDateTime(c.strict) : 0);
        EXPECT_EQ(IsValidEraDate(c.n, c.y, c.m, c.d), c.strict.isValid());
    }
}

TEST_F(EraTable, YearToEraAndDaysInMonth)
{
    // Only the year is known, so a year in which the era changed counts wholly for the new one:
    // 1989 gives year 1 of era 4, although its first seven days belonged to era 3.
    struct Case {
        int year, era, eraYear;
        const char* name;
    } cases[] = {
        {1867, 0, 0, ""}, {1868, 1, 1, "明治"}, {1926, 3, 1, "昭和"},
        {1989, 4, 1, "平成"}, {2019, 5, 1, "令和"}, {2024, 5, 6, "令和"},
    };
    for (const Case& c : cases) {
        int n = -1, y = -1;
        QString name = QStringLiteral("x");
        EXPECT_EQ(YearToEra(c.year, n, y, name), c.eraYear) << c.year;
        EXPECT_EQ(n, c.era) << c.year;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.year;
    }
    // 1900 is no leap year and 2000 is one, by the rules for 100 and 400. Months outside 1 to 12
    // give 0 days.
    const int days[][3] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29},
                           {2024, 4, 30}, {2024, 12, 31}, {2024, 0, 0}, {2024, 13, 0}};
    for (const auto& d : days)
        EXPECT_EQ(DaysInMonthOf(d[0], d[1]), d[2]) << d[0] << "-" << d[1];
}

TEST_F(EraTable, EraFileLinesOverrideAndExtend)
{
    // Each probe date is chosen so that a wrongly read line would change the answer. If the XXXX
    // line counted, era 5 would begin in 2040 and 2030 would still fall in era 4; as it is
    // skipped, 2030 gives 2030 - 2019 + 1 = 12. Likewise 2050 gives year 32 of era 5, because the
    // sixth era after the comment line is not reached.
    struct Case {
        const char* name;
        QString text;
        int count;
        QDate probe;
        int era, eraYear;
    } cases[] = {
        // An era file from before 2019 still leaves 令和 in the table.
        {"old four eras", wktOldEraFile, 5, QDate(2024, 6, 1), 5, 6},
        {"a fifth line", wktOldEraFile + "5,令和,2019.05.01,R,令\r\n", 5, QDate(2019, 5, 1), 5, 1},
        {"a later first day", wktOldEraFile + "5,令和,2019.05.02,R,令\r\n", 5, QDate(2019, 5, 1), 4, 31},
        {"a sixth era", wktOldEraFile + "5,令和,2019.05.01,R,令\n6,新号,2040.01.01,N,新\n", 6, QDate(2040, 1, 1), 6, 1},
        {"three lines are ignored", "1,明治,1868.09.08,M,明\n2,大正,1912.07.30,T,大\n3,昭和,1926.12.25,S,昭\n", 5,
         QDate(1990, 1, 1), 4, 2},
        {"reading stops at a comment", wktOldEraFile + ";5,令和,2040.01.01,R,令\n6,新号,2050.01.01,N,新\n", 5,
         QDate(2050, 1, 1), 5, 32},
        {"reading stops at XXXX", wktOldEraFile + "5,XXXX,2040.01.01,R,令\n", 5, QDate(2030, 1, 1), 5, 12},
        {"reading stops at a short line", wktOldEraFile + "\n6,新号,2040.01.01,N,新\n", 5, QDate(2040, 1, 1), 5, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ctrlDate2.VRM"));
        wktWriteCp932(file, c.text);
        // Reading a file changes the existing table, so without this the sixth era of one case
        // would still be counted in the next.
        FreeEraTable();
        GetEraTable()->ReadEraFile(file);
        EXPECT_EQ(GetEraCount(), c.count);
        int n = 0, y = 0, m = 0, d = 0;
        DateTimeToEraDate(ssQDateToDateTime(c.probe), n, y, m, d);
        EXPECT_EQ(n, c.era);
        EXPECT_EQ(y, c.eraYear);
    }
}

TEST_F(EraTable, EraLineWithBadDateKeepsOnlyItsName)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ctrlDate2.VRM"));
    // Three lines are ignored and four are used, so the bad line still counts towards the number
    // needed. Month 13 makes its date invalid; the initial X and the short name in that line are
    // then dropped along with the date, and only the name is taken.
    wktWriteCp932(file, QStringLiteral("1,明治,1868.09.08,M,明\n2,大正,1912.07.30,T,大\n3,昭和,1926.12.25,S,昭\n"
                                       "4,平静,1989.13.01,X,静\n"));
    GetEraTable()->ReadEraFile(file);
    EXPECT_EQ(GetEraLongName(4), QStringLiteral("平静"));
    EXPECT_EQ(GetEraShortName(4), QStringLiteral("平"));
    EXPECT_EQ(GetEraInitial(4), QStringLiteral("H"));
    EXPECT_EQ(GetEraStartDate(4), wktDate(1989, 1, 8));
}

TEST_F(EraTable, EraFileInCommonDataFolderIsReadOnce)
{
    TssCommonFolder* folders = GetCommonFolderObject();
    QTemporaryDir dir;
    folders->SetDataFolder(dir.path());
    wktWriteCp932(dir.filePath(QStringLiteral("ctrlDate2.VRM")),
                  wktOldEraFile + "5,令和,2019.05.01,R,令\n6,新号,2040.01.01,N,新\n");
    // A table already in memory would hide the new file. After this call, the next lookup searches
    // the data folder and reads it.
    FreeEraTable();
    EXPECT_EQ(FindEraFile(), dir.filePath(QStringLiteral("ctrlDate2.VRM")));
    EXPECT_EQ(GetEraCount(), 6);
    EXPECT_EQ(GetEraLongName(6), QStringLiteral("新号"));
    // A table made later copies the program-wide one, not the file.
    QFile::remove(dir.filePath(QStringLiteral("ctrlDate2.VRM")));
    // The file is gone by now, so a count of 6 can only come from the table in memory.
    TssEraTable copy;
    EXPECT_EQ(copy.Count(), 6);
    // The folder object is shared by the whole program and must not keep the path of a temporary
    // folder that is about to vanish.
    folders->SetDataFolder(QString());
}

TEST_F(EraTable, FormatWarekiTokens)
{
    // GGG, GG and G give the long name, short name and initial; E is the plain era year, EE pads
    // it with a zero and ZE with a blank. FST before the year writes 元 for year 1 only, and LST
    // before the day writes 末 only on the last day of the month, so 2024-02-28 stays 28 in a leap
    // year. Quoted text is copied as it stands, and an unclosed quote runs to the end. After an
    // hour, mm means minutes.
    struct Case {
        QDateTime at;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {QDateTime(QDate(1989, 1, 8), QTime()), "GGGFSTE年M月D日", "平成元年1月8日"},
        {QDateTime(QDate(1989, 1, 7), QTime()), "GGGE年", "昭和64年"},
        {QDateTime(QDate(2019, 5, 1), QTime()), "GGFSTEE年", "令元年"},
        {QDateTime(QDate(2024, 1, 5), QTime()), "yyyy/ZM/ZD", "2024/ 1/ 5"},
        {QDateTime(QDate(2024, 5, 3), QTime()), "ZM/ZD", " 5/ 3"},
        {QDateTime(QDate(2024, 2, 29), QTime()), "GGGEE年LSTDD日", "令和06年末日"},
        {QDateTime(QDate(2024, 2, 28), QTime()), "GGGEE年LSTDD日", "令和06年28日"},
        {QDateTime(QDate(2024, 12, 5), QTime()), "LSTZD|LSTD", " 5|5"},
        {QDateTime(QDate(2024, 5, 3), QTime()), "GGGZE年ZM月ZD日", "令和 6年 5月 3日"},
        {QDateTime(QDate(2024, 5, 3), QTime()), "G.EE.MM.DD", "R.06.05.03"},
        {QDateTime(QDate(2024, 5, 3), QTime()), "ggge年", "令和6年"},
        {QDateTime(QDate(2024, 5, 3), QTime()), "FSTZE|FSTEE", " 6|06"},
        {QDateTime(QDate(2024, 5, 3), QTime()), "'GGG'", "GGG"},
        {QDateTime(QDate(2024, 5, 3), QTime()), "\"GGG\"e", "GGG6"},
        {QDateTime(QDate(2024, 5, 3), QTime()), "yyyy'GGG", "2024GGG"},
        {QDateTime(QDate(2024, 5, 3), QTime()), "yy/m/d ddd dddd", "24/5/3 金 金曜日"},
        {QDateTime(QDate(2024, 5, 3), QTime(13, 4, 5)), "yyyy/mm/dd hh:nn:ss", "2024/05/03 13:04:05"},
        {QDateTime(QDate(2024, 5, 3), QTime(13, 4, 5)), "h:mm am/pm", "1:04 pm"},
        {QDateTime(QDate(2024, 5, 3), QTime(9, 4, 5)), "ampm h時", "午前 9時"},
        {QDateTime(QDate(1850, 1, 1), QTime()), "yyyy年", "1850年"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatWareki(QString::fromUtf8(c.pattern), ssQDateTimeToDateTime(c.at)), QString::fromUtf8(c.expected));
    }
}

TEST_F(EraTable, PosOutsideQuotesSkipsQuotedText)
{
    // Positions count from 1, and 0 means not found. Case is ignored, so GGG is found in ggge. A
    // quote of the other kind does not end the quoted text: in "E'"E the apostrophe is plain text
    // and the match is at 5.
    struct Case {
        const char* token;
        const char* pattern;
        int pos;
    } cases[] = {
        {"GGG", "ggge", 1}, {"E", "'E'E", 4}, {"E", "\"E'\"E", 5}, {"E", "'EEE", 0},
        {"ZD", "yyyy/ZM/ZD", 9}, {"X", "abc", 0}, {"", "abc", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PosOutsideQuotes(QString::fromUtf8(c.token), QString::fromUtf8(c.pattern)), c.pos) << c.pattern;
}

TEST(EraConversions, TimeStampsAndDecoding)
{
    TTimeStamp ts = DateTimeToTimeStampEx(0);
    EXPECT_EQ(ts.Date, 693594);
    EXPECT_EQ(ts.Time, 0);
    // The whole part moves the day and the fraction always counts forward: -1.25 is day -1 with a
    // quarter of a day, 0.25 * 86400000 = 21600000 milliseconds.
    ts = DateTimeToTimeStampEx(-1.25);
    EXPECT_EQ(ts.Date, 693593);
    EXPECT_EQ(ts.Time, 21600000);
    EXPECT_DOUBLE_EQ(TimeStampToDateTimeEx(ts), -1.25);
    EXPECT_DOUBLE_EQ(TimeStampToDateTimeEx(DateTimeToTimeStampEx(45000.5)), 45000.5);
    // Day number 0 converts as day 1 less one day.
    EXPECT_DOUBLE_EQ(TimeStampToDateTimeEx(TTimeStamp{0, 0}), -693594.0);

    QDate d;
    int ms = 0;
    ASSERT_TRUE(ssDecodeDateTime(-0.5, d, ms));
    EXPECT_EQ(d, QDate(1899, 12, 30));
    EXPECT_EQ(ms, 43200000);
    // A time that rounds up to midnight belongs to the next day.
    ASSERT_TRUE(ssDecodeDateTime(1.0 - 1e-10, d, ms));
    // 1e-10 of a day is less than 0.01 ms, so the time rounds to a full 86400000 ms. That has to
    // carry into the date, leaving 0 ms.
    EXPECT_EQ(d, QDate(1899, 12, 31));
    EXPECT_EQ(ms, 0);
    EXPECT_FALSE(ssDecodeDateTime(std::nan(""), d, ms));
    // Day 3000000 lies beyond the year 9999, where the TDateTime range ends, so it is refused just
    // as NaN is.
    EXPECT_FALSE(ssDecodeDateTime(3e6, d, ms));
}
