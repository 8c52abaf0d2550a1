/*
 * Checks the daily trace log, the error entries in it and the separate event log by writing
 * through the public functions and reading the files back. The fixture points the log at a
 * temporary folder and sets an edition that writes; tests then change the folder, edition or user
 * as needed. Entries are judged by line position: a stamp line comes first and the payload
 * follows, separated by CR LF. These settings are shared by the program, so TearDown clears them
 * after each test.
 */
#include "shell/QBTraceLog.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Classes.h"
#include "shell/TLK_EXEINFO.h"
#include "support/TestClock.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Packs the date into one decimal number, so 5 January 2024 becomes 20240105. Its digits are also
// the base name of that day's file.
int tlogToday()
{
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QString tlogDayName(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

} // namespace

class TraceLog : public ::testing::Test {
protected:
    QTemporaryDir Dir;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // The log writes into the file of the PC's day, which the tests
        // name from the clock themselves.
        WaitUnlessTheDayLasts();
        TLK_EXEINFO.Clear();
        // Clear has to come first, as it would undo the edition. Edition 4 writes no log at all,
        // so the tests need another one.
        TLK_EXEINFO.Edition = 2;
        SetTraceLogFolder(Dir.path());
    }
    void TearDown() override
    {
        SetTraceLogFolder(QString());
        TLK_EXEINFO.Clear();
    }
    // Today's file as text (code page 932).
    QString Today() const
    {
        // The day's file is not UTF-8; without this decoding the Japanese text in the entries
        // would not compare equal.
        QStringDecoder decode("windows-31j");
        return decode(ReadTestFile(Dir.filePath(tlogDayName(QDate::currentDate()))));
    }
};

// Hours, minutes and seconds are padded with a blank, not a zero: 9, 5, 3 gives " 9: 5: 3", hence
// two blanks after the date. Month and day do get zeros.
TEST_F(TraceLog, StampIsDateAndSpacePaddedTime)
{
    EXPECT_EQ(TraceLogStamp(20240105, 9, 5, 3), QStringLiteral("2024/01/05  9: 5: 3"));
    EXPECT_EQ(TraceLogStamp(20241231, 23, 59, 10), QStringLiteral("2024/12/31 23:59:10"));
}

TEST_F(TraceLog, KindZeroWritesTheTextAsOneEntryOfTheDaysFile)
{
    EXPECT_EQ(TraceLogFileName(), Dir.filePath(QString::number(tlogToday()) + QStringLiteral(".log")));
    WriteTraceLog(QStringLiteral("MailEstm 見積"), 0);
    WriteTraceLog(QStringLiteral("second"), 0);
    const QString text = Today();
    // The pattern is anchored at both ends, so it also proves that the second write appended to
    // the file and that nothing but the two entries is in it.
    static const QRegularExpression entry(QStringLiteral(
        "^\\d{4}/\\d{2}/\\d{2} [ \\d]\\d:[ \\d]\\d:[ \\d]\\d\\r\\nMailEstm 見積\\r\\n"
        "\\d{4}/\\d{2}/\\d{2} [ \\d]\\d:[ \\d]\\d:[ \\d]\\d\\r\\nsecond\\r\\n$"));
    EXPECT_TRUE(entry.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd "))));
}

TEST_F(TraceLog, KindsOneToFourWriteTheirPayload)
{
    TLK_EXEINFO.UserID = QStringLiteral("USER1");
    TLK_EXEINFO.AuthSeq = 3;
    WriteTraceLog(QStringLiteral("20240415"), 1);
    WriteTraceLog(QStringLiteral("A2_1"), 2);
    WriteTraceLog(QStringLiteral("A2_1"), 3);
    WriteTraceLog(QStringLiteral("20240415"), 4);
    const QStringList lines = Today().split(QStringLiteral("\r\n"));
    // Environment: the processing date, then the keys in this order.
    ASSERT_GT(lines.size(), 9);
    EXPECT_EQ(lines[1], QStringLiteral("20240415"));
    // The position moves only forward and is kept from key to key, so a key standing before its
    // predecessor is not found and ends the test. Other lines between the keys are allowed.
    int at = 2;
    for (const char* key : {"OS=", "MEMORY=", "USER=", "AUTHORITY=", "VERSION=", "RESOURCE=", "PRINTER="}) {
        while (at < lines.size() && !lines[at].startsWith(QLatin1String(key)))
            ++at;
        ASSERT_LT(at, lines.size()) << key << " missing or out of order";
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("AUTHORITY=3")));
    // Only the start of the line is compared, so more may follow the user ID.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^USER=USER1"))).size() == 1);
    const int start = static_cast<int>(lines.indexOf(QStringLiteral("Start A2_1")));
    const int end = static_cast<int>(lines.indexOf(QStringLiteral("End A2_1")));
    const int endqb = static_cast<int>(lines.indexOf(QStringLiteral("ENDQB")));
    ASSERT_GT(start, 0);
    EXPECT_GT(end, start);
    EXPECT_GT(endqb, end);
    EXPECT_EQ(lines[endqb + 1], QStringLiteral("20240415"));
    // every entry begins with its stamp line
    EXPECT_TRUE(lines[start - 1].startsWith(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd "))));
}

TEST_F(TraceLog, NothingIsWrittenInEditionFourOrWithoutAFolder)
{
    TLK_EXEINFO.Edition = 4;
    WriteTraceLog(QStringLiteral("x"), 0);
    WriteErrorLog(nullptr, Exception(QStringLiteral("y")));
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());

    TLK_EXEINFO.Edition = 2;
    // Neither gone nor away exists. The write must give up silently and must not create the
    // missing folders.
    SetTraceLogFolder(Dir.filePath(QStringLiteral("gone/away")));
    EXPECT_NO_THROW(WriteTraceLog(QStringLiteral("x"), 0));
    EXPECT_FALSE(QDir(Dir.filePath(QStringLiteral("gone"))).exists());
}

TEST_F(TraceLog, OldFilesGoWhenADayIsBegun)
{
    const QDate today = QDate::currentDate();
    // The two files lie one day on either side of the limit: age TRACELOG_KEEP_DAYS + 1 goes,
    // TRACELOG_KEEP_DAYS - 1 stays. The age exactly at the limit is left open.
    const QString tooOld = tlogDayName(today.addDays(-TRACELOG_KEEP_DAYS - 1));
    const QString kept = tlogDayName(today.addDays(-TRACELOG_KEEP_DAYS + 1));
    // Only names that form a real date may be deleted. 2000010 has seven digits and 20001399 has
    // month 13, so both files stay, as does notes.log.
    for (const QString& name : {tooOld, kept, QStringLiteral("20000101.log"), QStringLiteral("notes.log"),
                                QStringLiteral("2000010.log"), QStringLiteral("20001399.log")})
        TouchTestFile(Dir.filePath(name));
    // Today's file does not exist yet, so this write begins the day and sets off the clearing.
    WriteTraceLog(QStringLiteral("x"), 0);
    const QStringList left = QDir(Dir.path()).entryList(QDir::Files);
    EXPECT_FALSE(left.contains(tooOld));
    EXPECT_FALSE(left.contains(QStringLiteral("20000101.log")));
    EXPECT_TRUE(left.contains(kept));
    EXPECT_TRUE(left.contains(QStringLiteral("notes.log")));
    EXPECT_TRUE(left.contains(QStringLiteral("2000010.log")));
    EXPECT_TRUE(left.contains(QStringLiteral("20001399.log")));
    EXPECT_TRUE(left.contains(tlogDayName(today)));
}

TEST_F(TraceLog, ErrorEntryNamesCodeMessageClassAndObject)
{
    TComponent owner;
    owner.SetName(QStringLiteral("dmSample"));
    WriteErrorLog(&owner, EFDDBEngineException(ekUKViolated, -803, QStringLiteral("violation of PRIMARY"),
                                               QStringLiteral("INSERT INTO T (A) VALUES (:A)")));
    WriteErrorLog(nullptr, std::runtime_error("plain failure"));
    const QStringList lines = Today().split(QStringLiteral("\r\n"));
    // The first entry takes seven lines from stamp to SQL, the second at least five, and splitting
    // after the last line break adds an empty piece: 13.
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[1], QStringLiteral("Error=-803"));
    // Error= keeps the engine's own code, while CODE= carries the number that QBDBErrorCode gives
    // for a unique key violation.
    EXPECT_EQ(lines[2], QStringLiteral("CODE=9729"));
    EXPECT_EQ(lines[3], QStringLiteral("Message=violation of PRIMARY"));
    EXPECT_EQ(lines[4], QStringLiteral("ClassName=EFDDBEngineException"));
    EXPECT_TRUE(lines[5].startsWith(QLatin1String("OBJECT=TComponent"))) << lines[5].toStdString();
    EXPECT_TRUE(lines[5].endsWith(QLatin1String("dmSample")));
    EXPECT_EQ(lines[6], QStringLiteral("SQL=INSERT INTO T (A) VALUES (:A)"));
    // The second entry is found by its message and read relative to it, so the length of the first
    // does not matter.
    const int second = static_cast<int>(lines.indexOf(QStringLiteral("Message=plain failure")));
    ASSERT_GT(second, 0);
    EXPECT_EQ(lines[second - 1], QStringLiteral("CODE=0"));
    // The runtime's name for a standard class differs between compilers, so only a part of it is
    // looked for.
    EXPECT_TRUE(lines[second + 1].contains(QLatin1String("runtime_error")));
    EXPECT_EQ(lines[second + 2], QStringLiteral("OBJECT="));
}

TEST_F(TraceLog, ErrorLogNeverRaises)
{
    SetTraceLogFolder(QString()); // no company connection: nowhere to write
    EXPECT_NO_THROW(WriteErrorLog(nullptr, Exception(QStringLiteral("x"))));
    SetTraceLogFolder(Dir.path());
    // Without write permission no file can be created in the folder. The permission is given back
    // at the end so that the temporary folder can be removed.
    QFile::setPermissions(Dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_NO_THROW(WriteErrorLog(nullptr, Exception(QStringLiteral("x"))));
    EXPECT_NO_THROW(WriteTraceLog(QStringLiteral("x"), 1));
    QFile::setPermissions(Dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(TraceLog, FolderFollowsTheCompanyConnection)
{
    // A folder set by hand would win over the connection, so it is emptied first. The connection
    // is then found by its name and need not be open; the database file does not even exist.
    SetTraceLogFolder(QString());
    TFDConnection db;
    db.SetConnectionName(QStringLiteral("DB_QB2"));
    db.Params->SetDatabase(Dir.filePath(QStringLiteral("WGNDT001.WFB")));
    EXPECT_EQ(TraceLogFolder(), QDir(Dir.path()).absolutePath());
    db.Params->SetServer(QStringLiteral("dbhost"));
    EXPECT_TRUE(TraceLogFolder().isEmpty()); // a server database has no folder of ours
}

TEST_F(TraceLog, EventLogInfoGoesToTheUsersOwnFile)
{
    // This file lies outside the temporary folder and may survive from an earlier run, whose text
    // would satisfy the checks below.
    QFile::remove(EventLogFileName());
    WriteEventLogInfo(QStringLiteral("別ＰＣからのログイン\r\n二行目"), 947);
    const QString text = QString::fromUtf8(ReadTestFile(EventLogFileName()));
    EXPECT_TRUE(text.contains(QLatin1String("QB4 Information 947"))) << text.toStdString();
    // Unlike the day's file this one is read as UTF-8, and the CR LF inside the message arrives as
    // a single line feed.
    EXPECT_TRUE(text.contains(QStringLiteral("別ＰＣからのログイン\n二行目\n")));
}
