/*
 * Tests where the current date comes from, then the date arithmetic, the business days and the
 * Japanese eras. The choice of clock depends on the program's folder and the settings file beside
 * it, so the tests build such folders in a temporary directory and pass the path in directly or
 * through SetAppDateProgramFile. That path, the holiday data and DMDate are shared by the whole
 * process, so both fixtures reset what their tests change. AppDates works without a company
 * database, and AppDatesOnServer runs the same calls against a connected one.
 */
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/win/Registry.h"
#include "support/DbFixture.h"
#include "util/ssAppDate.h"
#include "util/ssHoliday.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TDateTime aptDate(int y, int m, int d)
{
    return ssQDateToDateTime(QDate(y, m, d));
}

QDate aptQDate(TDateTime x)
{
    return ssDateTimeToQDate(x);
}

// A program installed below dir/<folder>, with the system settings file
// beside it when ini is given.
QString aptProgram(const QTemporaryDir& dir, const QString& folder, const QString& program, const QString& iniName = QString(),
                   const QString& ini = QString())
{
    const QString bin = dir.filePath(folder);
    // Only the folder is made; the program file itself is never created, so the tests rest on its
    // path alone.
    QDir().mkpath(bin);
    if (!iniName.isEmpty()) {
        QFile f(bin + QLatin1Char('/') + iniName);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // The settings are written in the Japanese Windows encoding, not in Qt's UTF-8.
            QStringEncoder enc("windows-31j");
            f.write(QByteArray(enc.encode(ini)));
        }
    }
    return bin + QLatin1Char('/') + program;
}

// The holiday settings of these tests: the built-in law only.
void aptNoHolidayFile(const QTemporaryDir& dir)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // The true lets the key be created when it is missing. The value names a file that no test
    // here creates, which leaves only the built-in holidays.
    if (reg.OpenKey(QStringLiteral("\\Software\\VRM\\Common\\VendriSa"), true))
        reg.WriteString(QStringLiteral("HolidayINI"), dir.filePath(QStringLiteral("none.ini")));
    // Freed after the setting is written, so that holiday data loaded under an earlier setting is
    // not used again.
    FreeHoliday();
}

} // namespace

// GoogleTest builds a new fixture object for each test, so FDir starts empty every time, while the
// state behind the free functions lives on between tests and has to be reset by hand.
class AppDates : public ::testing::Test {
protected:
    QTemporaryDir FDir;
    void SetUp() override
    {
        aptNoHolidayFile(FDir);
        FreeEraTable();
    }
    void TearDown() override
    {
        SetAppDateProgramFile(QString());
        FreeHoliday();
    }
};

TEST_F(AppDates, ServerDateOnlyForServerFoldersOutsideTheDemo)
{
    // Each case has its own lettered folder, so the settings file of one cannot affect another.
    // The folders and files are made while this array is initialised, before the loop asks
    // anything. The last case shows that the folder name is compared as a whole: WGN_QB45 does not
    // count as WGN_QB4.
    struct Case {
        const char* name;
        QString program;
        bool server;
    } cases[] = {
        {"below a WGN_QB4 folder", aptProgram(FDir, "a/WGN_QB4/bin", "qbmain"), true},
        {"WGN_QB4 program folder", aptProgram(FDir, "b/WGN_QB4", "qbmain"), true},
        {"wgn_qb3 in any case", aptProgram(FDir, "c/wgn_qb3", "qbmain"), true},
        {"DEMOENV=1", aptProgram(FDir, "d/WGN_QB4", "qbmain", "QB2.INI", "[Control]\r\nDEMOENV=1\r\n"), false},
        {"DEMOENV=0", aptProgram(FDir, "e/WGN_QB4", "qbmain", "QB2.INI", "[Control]\r\nDEMOENV=0\r\n"), true},
        {"settings file named in lower case", aptProgram(FDir, "f/WGN_QB4", "qbmain", "qb2.ini", "[CONTROL]\r\ndemoenv = 1\r\n"), false},
        {"DEMOENV in another section", aptProgram(FDir, "g/WGN_QB4", "qbmain", "QB2.INI", "[Other]\r\nDEMOENV=1\r\n"), true},
        {"the edition converter", aptProgram(FDir, "h/WGN_QB4", "QBCVQB4.EXE"), false},
        {"the edition converter here", aptProgram(FDir, "i/WGN_QB4", "qbcvqb4"), false},
        {"another folder", aptProgram(FDir, "j/WGN_QB2", "qbmain"), false},
        {"a folder that only begins so", aptProgram(FDir, "k/WGN_QB45", "qbmain"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UseServerDateFor(c.program), c.server) << c.name;
}

TEST_F(AppDates, TodayIsThePcsOutsideServerFolders)
{
    // A server folder switched to the demo, so the PC's clock is used although the folder name
    // matches.
    SetAppDateProgramFile(aptProgram(FDir, "d/WGN_QB4", "qbmain", "QB2.INI", "[Control]\r\nDEMOENV=1\r\n"));
    ASSERT_FALSE(UseServerDate());
    // The PC's date is taken before and after the call, so a run across midnight still passes with
    // either day.
    const QDate before = QDate::currentDate();
    const QDate today = aptQDate(GetToday());
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(today == before || today == after);
    // A date without a time of day has no fraction, so truncating it changes nothing.
    EXPECT_EQ(GetToday(), std::trunc(GetToday()));
}

TEST_F(AppDates, ServerFolderAsksTheCompanyDatabase)
{
    // No company database is connected: the server is asked, and its error
    // comes through instead of a PC date.
    SetAppDateProgramFile(aptProgram(FDir, "b/WGN_QB4", "qbmain"));
    // Stops the test here if the folder is not recognised, since the calls below would then return
    // the PC's date and fail for a misleading reason.
    ASSERT_TRUE(UseServerDate());
    EXPECT_THROW(GetToday(), Exception);
    EXPECT_THROW(GetNow(), Exception);
}

TEST_F(AppDates, EncodingAndDecoding)
{
    EXPECT_EQ(EncodeDateChecked(2024, 2, 29), aptDate(2024, 2, 29));
    try {
        EncodeDateChecked(2023, 2, 29);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("日付に変換できない値が渡されました"));
    }
    // Preset to the opposite of the expected result, so the check proves that the function sets
    // the flag itself.
    bool ok = true;
    EXPECT_EQ(TryEncodeDateEx(2023, 2, 29, ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TryEncodeDateEx(2024, 12, 31, ok), aptDate(2024, 12, 31));
    EXPECT_TRUE(ok);

    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTimeEx(aptDate(2024, 1, 1) + EncodeTimeEx(13, 4, 5, 678), h, n, s, ms);
    // Packs the four parts into one number for a single comparison: 13 gives 130000000, 4 gives
    // 400000, 5 gives 5000, and with 678 the sum is 130405678.
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 130405678);
    EXPECT_THROW(EncodeTimeEx(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTimeEx(0, 60, 0, 0), EConvertError);

    int y = -1, m = -1, d = -1;
    // The 0.75 is 18:00 on that day; the time must not move the date to the next one.
    DecodeDateEx(aptDate(2024, 5, 3) + 0.75, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240503);
    // A value that is no number decodes to zeros instead of raising, and overwrites the parts of
    // the earlier date.
    DecodeDateEx(std::nan(""), y, m, d);
    EXPECT_EQ(y + m + d, 0);
}

TEST_F(AppDates, StepsAndDifferences)
{
    // February has no 31st, so the day is cut back to the last of the month.
    EXPECT_EQ(aptQDate(AddMonths(1, false, aptDate(2023, 1, 31))), QDate(2023, 2, 28));
    // With true the start day counts as the first day of the period: one month from 1 April ends
    // on 30 April, not 1 May. In the same way one day from 3 May ends on 3 May.
    EXPECT_EQ(aptQDate(AddMonths(1, true, aptDate(2024, 4, 1))), QDate(2024, 4, 30));
    EXPECT_EQ(AddDays(1, true, aptDate(2024, 5, 3)), aptDate(2024, 5, 3));
    EXPECT_EQ(aptQDate(AddDays(-5, false, aptDate(2024, 3, 5))), QDate(2024, 2, 29));
    EXPECT_EQ(aptQDate(AddYears(1, false, aptDate(2024, 2, 29))), QDate(2025, 2, 28));
    EXPECT_EQ(AddYears(1, false, aptDate(9999, 6, 1)), 0); // no valid date

    EXPECT_EQ(DiffDates(aptDate(2024, 1, 1), aptDate(2024, 1, 10), false).toInt(), 9);
    // Counting both ends gives one more than the plain difference of 9.
    EXPECT_EQ(DiffDates(aptDate(2024, 1, 1), aptDate(2024, 1, 10), true).toInt(), 10);
    EXPECT_EQ(DiffDates(aptDate(2024, 1, 10), aptDate(2024, 1, 1), false).toInt(), -9);
    EXPECT_EQ(GetDaysInMonth(2024, 2), 29);
}

TEST_F(AppDates, WeekdaysAndNearestDays)
{
    EXPECT_EQ(GetYoubiText(aptDate(2024, 5, 3)), QStringLiteral("金"));
    // Weekdays are numbered from 1 for Sunday; 0 is left for a value that is no date.
    EXPECT_EQ(GetYoubiNo(aptDate(2024, 5, 5)), 1);
    EXPECT_EQ(GetYoubiNo(std::nan("")), 0);
    EXPECT_TRUE(GetYoubiText(std::nan("")).isEmpty());
    // The backup reminder's steps: a day of the month, a weekday.
    EXPECT_EQ(aptQDate(GetDayOfMonthDate(31, 1, aptDate(2024, 2, 10))), QDate(2024, 2, 29));
    // With 0 the search goes back: 10 February is still ahead of 5 February, so the answer is 10
    // January. With 1, as above, it goes forward, and day 31 becomes the month's last day.
    EXPECT_EQ(aptQDate(GetDayOfMonthDate(10, 0, aptDate(2024, 2, 5))), QDate(2024, 1, 10));
    EXPECT_EQ(GetDayOfMonthDate(0, 0, aptDate(2024, 2, 5)), 0);
    // Weekday 2 is Monday, and the first one after Wednesday 15 May is the 20th.
    EXPECT_EQ(aptQDate(GetWeekdayDate(2, 1, aptDate(2024, 5, 15))), QDate(2024, 5, 20));
    EXPECT_EQ(GetWeekdayDate(9, 1, aptDate(2024, 5, 15)), 0);
}

TEST_F(AppDates, HolidaysAndBusinessDays)
{
    EXPECT_TRUE(IsHolidayDate(aptDate(2024, 2, 23)));
    // 3 May 2026 is a Sunday and the 4th and 5th are holidays themselves, so the substitute falls
    // on the 6th. The half day checks that the time is ignored.
    EXPECT_TRUE(IsHolidayDate(aptDate(2026, 5, 6) + 0.5));
    EXPECT_FALSE(IsHolidayDate(aptDate(2024, 5, 7)));
    EXPECT_FALSE(IsHolidayDate(std::nan("")));

    // With fromTheDate the start day itself may be the answer: 7 May 2024 stays 7 May, and without
    // it the search begins on the 8th.
    struct Case {
        QDate from;
        bool forward, fromTheDate;
        QDate expected;
    } cases[] = {
        // Saturday, Sunday, 1 January, 2 and 3 January are passed over.
        {QDate(2023, 12, 29), true, false, QDate(2024, 1, 4)},
        {QDate(2024, 1, 4), false, false, QDate(2023, 12, 29)},
        {QDate(2024, 5, 7), true, true, QDate(2024, 5, 7)},
        {QDate(2024, 5, 7), true, false, QDate(2024, 5, 8)},
        // The long holidays of 2019: 4/27 .. 5/6.
        {QDate(2019, 4, 26), true, false, QDate(2019, 5, 7)},
        // 2024-09-22 (Sunday) 秋分の日 and its substitute 9/23.
        {QDate(2024, 9, 21), true, true, QDate(2024, 9, 24)},
        {QDate(2024, 9, 24), false, false, QDate(2024, 9, 20)},
        // 2015-05-06, the substitute for 5/3.
        {QDate(2015, 5, 2), true, true, QDate(2015, 5, 7)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aptQDate(GetBusinessDay(c.forward, c.fromTheDate, ssQDateToDateTime(c.from))), c.expected)
            << c.from.toString(Qt::ISODate).toStdString();
}

TEST_F(AppDates, ErasThroughTheDateObject)
{
    // Eras change within a year, so the day decides: Showa 64 is valid up to 7 January 1989, and
    // Heisei 1 starts on the 8th. Heisei 31 ends before 1 May 2019, and Reiwa 5 is 2023, which has
    // no 29 February.
    struct Case {
        int era, yy, mm, dd;
        QDate date; // invalid: refused
    } cases[] = {
        {3, 64, 1, 7, QDate(1989, 1, 7)}, {3, 64, 1, 8, QDate()}, {4, 1, 1, 8, QDate(1989, 1, 8)},
        {5, 6, 2, 29, QDate(2024, 2, 29)}, {5, 5, 2, 29, QDate()}, {4, 31, 5, 1, QDate()},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that the 0 expected for a refused date must come from the call.
        TDateTime d = -1;
        EXPECT_EQ(WarekiToDate(c.era, c.yy, c.mm, c.dd, d), c.date.isValid()) << c.era << "/" << c.yy << "/" << c.mm << "/" << c.dd;
        EXPECT_EQ(d, c.date.isValid() ? ssQDateToDateTime(c.date) : 0);
    }
    int n = -1, y = -1, m = -1, d = -1;
    ASSERT_TRUE(DateToWareki(aptDate(2024, 5, 3), n, y, m, d));
    EXPECT_EQ(n * 1000000 + y * 10000 + m * 100 + d, 5060503);
    // This day lies before the first era the conversion knows; the call fails and clears all four
    // parts.
    EXPECT_FALSE(DateToWareki(aptDate(1868, 1, 1), n, y, m, d));
    EXPECT_EQ(n + y + m + d, 0);

    TStrings* list = GetNengoList();
    ASSERT_EQ(list->Count(), 5);
    EXPECT_EQ(list->Strings(4), QStringLiteral("令和"));
    // Both calls return the same list object, so a caller must not delete it or keep it as a
    // private copy.
    EXPECT_EQ(GetNengoList(), list);
    EXPECT_EQ(list->Count(), 5); // refilled, not added to
}

// The server's clock through the company connection.
class AppDatesOnServer : public DbFixture {
protected:
    QTemporaryDir FDir;
    void TearDown() override
    {
        SetAppDateProgramFile(QString());
        ResetDMSubDatabase();
        // The module goes while the base fixture's database is still up. Deleting a null pointer
        // does nothing, so tests that already freed it need no special case.
        delete DMDate;
        DbFixture::TearDown();
    }
};

TEST_F(AppDatesOnServer, TodayAndNowComeFromTheCompanyDatabase)
{
    SetAppDateProgramFile(aptProgram(FDir, "srv/WGN_QB4", "qbmain"));
    DMDate = new TDMDate(nullptr);
    EXPECT_EQ(DMDate->qryGetSVDate->ConnectionName, QStringLiteral("DB_QB2"));
    const QDate before = QDate::currentDate();
    const TDateTime today = GetToday();
    const TDateTime now = GetNow();
    const QDate after = QDate::currentDate();
    EXPECT_EQ(today, std::trunc(today));
    EXPECT_TRUE(aptQDate(today) == before || aptQDate(today) == after);
    EXPECT_TRUE(aptQDate(now) == before || aptQDate(now) == after);
    // The query is closed again after each reading, so the next call cannot get an old row.
    EXPECT_FALSE(DMDate->qryGetSVDate->Active());
    // The server's clock is the one the database reports.
    const QDate serverDate = Conn()->ExecSQLScalar(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate();
    // The database is asked after today was read, so its date may already be one day later if
    // midnight has passed.
    EXPECT_TRUE(aptQDate(today) == serverDate || aptQDate(today).addDays(1) == serverDate);
}

TEST_F(AppDatesOnServer, SecondCompanyDatabaseIsAskedWhenStartedForIt)
{
    // Set before the module is constructed, because the connection name is checked straight after
    // construction.
    SetDMSubDatabase(true);
    DMDate = new TDMDate(nullptr);
    EXPECT_EQ(DMDate->qryGetSVDate->ConnectionName, QStringLiteral("DB_QBSUB"));
    // Only "DB_QB2" is connected here.
    EXPECT_THROW(DMDate->GetSvDateTime(), Exception);
    // The failed call must not leave the query open either.
    EXPECT_FALSE(DMDate->qryGetSVDate->Active());
}

TEST_F(AppDatesOnServer, FreedInstanceIsForgotten)
{
    TComponent owner;
    DMDate = new TDMDate(&owner);
    // It answers the database's clock: the embedded one is this machine's.
    const QDate before = QDate::currentDate();
    const QDate server = aptQDate(DMDate->GetSvDateTime());
    EXPECT_TRUE(server == before || server == QDate::currentDate()) << server.toString(Qt::ISODate).toStdString();
    delete DMDate; // as its owner would
    // The destructor clears the global pointer, so the delete in TearDown does not free the module
    // a second time.
    EXPECT_EQ(DMDate, nullptr);
}
