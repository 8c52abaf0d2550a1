// The journal record file: its records byte by byte for two entries (one
// over two departments) under a fixed clock, the record limit of a month,
// and the medium checks and the one-month-a-medium delivery.
#include "KwSlipFixture.h"

#include "controls/ssDriveSelect.h"
#include "links/QBDLGDrive.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QByteArray Hex(const char* H) { return QByteArray::fromHex(H); }

// The medium's root: drive C is the test run's user root.
QString MediumFile() { return ToLocalPath(QStringLiteral("C:\\Kw1jidos.mfl")); }

} // namespace

class KwJidosFile : public KwSlipFixture {
protected:
    void SetUp() override
    {
        KwSlipFixture::SetUp();
        if (HasFatalFailure())
            return;
        QFile::remove(MediumFile());
        SetRules(3);
    }
    void TearDown() override
    {
        QFile::remove(MediumFile());
        KwSlipFixture::TearDown();
    }
    QByteArray Medium()
    {
        QFile f(MediumFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(KwJidosFile, RecordsByteByByte)
{
    TwoEntries();
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET OTLN = :O WHERE TRADE_SEQ = 9002"),
                    {QString(39, QLatin1Char('A')) + QStringLiteral("あ")});
    UseMedium(QStringLiteral("C"));
    TDMQBSTKWSLIP dm;
    Clock(dm);
    ASSERT_TRUE(dm.MakeList(20240630));
    ASSERT_EQ(dm.lstSiwak->Count(), 2);
    ASSERT_TRUE(dm.MakeJidosFile(20240630));
    const QByteArray f = Medium();
    // 3 headers, 6 summaries a day for 2 days, 2 journals, 1 department, 3 lines
    ASSERT_EQ(f.size(), 21 * 170);
    for (int r = 0; r < 21; ++r)
        EXPECT_EQ(f.mid(r * 170 + 168, 2), Hex("0d0a")) << r;
    const QByteArray h1 = f.mid(0, 170);
    EXPECT_EQ(h1.mid(0, 5), QByteArray("01234"));
    EXPECT_EQ(h1.mid(5, 3), QByteArray("007"));
    EXPECT_EQ(h1.mid(8, 3), QByteArray("000"));
    EXPECT_EQ(h1.at(11), char(1));
    EXPECT_EQ(h1.mid(12, 8), Hex("8270826182512020")); // ＱＢ２ and blanks
    EXPECT_EQ(h1.mid(46, 3), Hex("202404"));
    EXPECT_EQ(h1.mid(49, 2), QByteArray("00"));
    EXPECT_EQ(h1.mid(51, 12), Hex("202404102024041120240411"));
    EXPECT_EQ(h1.mid(63, 3), Hex("000021"));
    EXPECT_EQ(h1.mid(70, 5), QByteArray("00001"));
    EXPECT_EQ(h1.mid(160, 8), Hex("2024121812345600"));
    const QByteArray h2 = f.mid(170, 170);
    EXPECT_EQ(h2.mid(0, 6), Hex("000003000000"));
    EXPECT_EQ(h2.at(120), char(1));
    const QByteArray h3 = f.mid(340, 170);
    EXPECT_EQ(h3.mid(0, 12), Hex("202404102024041120241218"));
    EXPECT_EQ(h3.mid(12, 9), Hex("000018000012000002")); // 18 data, 12 summaries, 2 journals
    EXPECT_EQ(h3.mid(21, 9), QByteArray("       11"));
    EXPECT_EQ(h3.mid(30, 10), QByteArray("11221     "));
    EXPECT_EQ(h3.mid(55, 8), Hex("2024121812345600"));
    // the credit-sales summary of 04-10: 2 lines, 1234, tax 123, 2 slips
    const QByteArray t = f.mid(4 * 170, 170);
    EXPECT_EQ(t.at(0), '1');
    EXPECT_EQ(t.mid(1, 4), Hex("20240410"));
    EXPECT_EQ(t.mid(5, 15), Hex("00002c00000001234c00000000123c"));
    EXPECT_EQ(t.mid(140, 3), Hex("00002c"));
    EXPECT_EQ(t.at(167), '1');
    // the journal record of the entry over two departments
    const QByteArray j = f.mid(15 * 170, 170);
    EXPECT_EQ(j.mid(0, 3), Hex("322001")); // "2", blank, rule 1
    EXPECT_EQ(j.mid(5, 4), Hex("20240410"));
    EXPECT_EQ(j.mid(18, 12), QByteArray("1122  4111  "));
    EXPECT_EQ(j.mid(30, 6), Hex("00000001234c"));
    EXPECT_EQ(j.mid(36, 2), QByteArray("11"));
    EXPECT_EQ(j.mid(38, 3), Hex("00010c"));
    EXPECT_EQ(j.mid(41, 6), Hex("00000000123c"));
    EXPECT_EQ(j.mid(47, 7), QByteArray("1      ")); // no partner under rule 1
    EXPECT_EQ(j.mid(94, 40), QByteArray(39, 'A') + ' ');
    EXPECT_EQ(j.at(138), char(2));
    EXPECT_EQ(j.mid(139, 3), QByteArray("-00"));
    EXPECT_EQ(j.mid(142, 5), Hex("0000020201"));
    EXPECT_EQ(j.mid(158, 3), Hex("000001"));
    const QByteArray d = f.mid(16 * 170, 170);
    EXPECT_EQ(d.mid(0, 3), Hex("332001"));
    EXPECT_EQ(d.mid(5, 18), QByteArray("001") + Hex("00000000900c") + QByteArray("002") + Hex("00000000211c"));
    EXPECT_EQ(d.mid(23, 9), QByteArray("   ") + Hex("00000000000c"));
    const QByteArray l1 = f.mid(17 * 170, 170);
    EXPECT_EQ(l1.at(0), '4');
    EXPECT_EQ(l1.mid(5, 6), Hex("202404100201"));
    EXPECT_EQ(l1.mid(16, 6), Hex("00000001000c"));
    EXPECT_EQ(l1.mid(34, 6), QByteArray("000001"));
    EXPECT_EQ(l1.mid(102, 3), QByteArray("001"));
    // the second entry: one department would be "000" without a split
    const QByteArray j2 = f.mid(19 * 170, 170);
    EXPECT_EQ(j2.mid(5, 4), Hex("20240411"));
    EXPECT_EQ(j2.at(138), char(0));
    EXPECT_EQ(j2.mid(139, 3), QByteArray("000"));
    EXPECT_EQ(j2.mid(158, 3), Hex("000002"));
    // the history row counts the file back; it is stamped with the
    // application's date and time, the file with the PC's
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT SLIP_CNT || ',' || CLSS_CNT || ',' || CAST(TOTAL_GAK AS INTEGER) || ',' || "
                                                   "MAKE_YMD || ',' || MAKE_TIME FROM QB_SLIPFILE"))
                  .toString(),
              QStringLiteral("2,2,2234,20241220,9300000"));
}

TEST_F(KwJidosFile, AMonthOf8000RecordsIsRefused)
{
    SetRules(1);
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    // 7,990 lines of one slip: 3 headers + 6 summaries + 1 journal + lines
    TFDQuery block(nullptr);
    block.Connection = Conn();
    block.ResourceOptions.ParamCreate = false;
    block.SQL->SetText(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= 7990) DO BEGIN "
        "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK, CMTX_RIT, WTAX, KIND,"
        " DC_ITEM_CD, CC_ITEM_CD, DC_REAL_CD, CC_REAL_CD) VALUES ('U000000000000001', :I, 9002, 201, 1, 0, 10, '11', 1, 1122,"
        " 4111, 11220000, 41110000); I = I + 1; END END"));
    block.ExecSQL();
    QBDialogHooks().SelectDrive = [](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
        Drive.clear();
        return false;
    };
    for (int lines : {7990, 7989}) {
        SCOPED_TRACE(lines);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URMEISAI WHERE MEISAI_NO > :N"), {lines});
        Messages.clear();
        TDMQBSTKWSLIP dm;
        ASSERT_TRUE(dm.MakeList(20240630));
        EXPECT_FALSE(dm.MakeJidosFile(20240630)); // refused, or the medium cancelled
        const bool refused = !Messages.empty() && Messages.front().ErrorCode == 599;
        EXPECT_EQ(refused, lines == 7990);
    }
}

TEST_F(KwJidosFile, MediumChecks)
{
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    auto medium = [](const char* Office, const char* Company, char Maker, char ReadMark) {
        QByteArray b(3 * 170, ' ');
        b.replace(0, 5, Office);
        b.replace(5, 3, Company);
        b[11] = Maker;
        b.replace(55, 4, Hex("20240430"));
        b[2 * 170 + 21] = ReadMark;
        QFile f(MediumFile());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    const struct {
        const char* Office;
        const char* Company;
        char ReadMark;
        int Error; // 0: overwritten
    } cases[] = {{"99999", "999", ' ', 605}, {"01234", "007", ' ', 609}, {"01234", "007", '1', 0}};
    UseMedium(QStringLiteral("C"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error);
        medium(c.Office, c.Company, 1, c.ReadMark);
        Messages.clear();
        TDMQBSTKWSLIP dm;
        ASSERT_TRUE(dm.MakeList(20240630));
        EXPECT_EQ(dm.MakeJidosFile(20240630), c.Error == 0);
        if (c.Error) {
            ASSERT_FALSE(Messages.empty());
            EXPECT_EQ(Messages.back().ErrorCode, c.Error);
            EXPECT_EQ(Medium().size(), 3 * 170) << "the medium keeps its file";
            EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 0);
        } else {
            EXPECT_TRUE(Messages.empty()) << "no question for this company's read file";
            EXPECT_EQ(Medium().size(), (3 + 6 + 1 + 1) * 170);
        }
    }
    // 609 names the month of the unread file
    medium("01234", "007", 1, ' ');
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_KW_CNV = 0"));
    Messages.clear();
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    EXPECT_FALSE(dm.MakeJidosFile(20240630));
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().ErrorCode, 609);
    EXPECT_TRUE(Messages.back().Text.contains(QStringLiteral("令和"))) << Messages.back().Text.toStdString();
    EXPECT_TRUE(Messages.back().Text.endsWith(QStringLiteral("月分の未読込みのデータが存在します。")));
}

TEST_F(KwJidosFile, TheMediumIsAskedForAndCheckedBeforeTheMarksAreWritten)
{
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    // a file another client's data left on the medium, read already: the
    // overwrite question
    QByteArray b(3 * 170, ' ');
    b.replace(0, 8, "99999999");
    b[11] = 1;
    b[2 * 170 + 21] = '1';
    {
        QFile f(MediumFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    bool openAtDrive = true, openAtQuestion = true;
    int questions = 0;
    QBDialogHooks().SelectDrive = [&](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
        openAtDrive = Conn()->InTransaction();
        Drive = QStringLiteral("C");
        return true;
    };
    QBDialogHooks().DriveWriteCheck = [](const QString&) { return true; };
    const TQBMessageDialogHook fixture = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        Messages.push_back(R);
        if (R.Text.contains(QStringLiteral("当関与先用ではありません"))) {
            ++questions;
            openAtQuestion = Conn()->InTransaction();
        }
        return dmrYes;
    });
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    EXPECT_TRUE(dm.MakeJidosFile(20240630));
    SetMessageDialogHook(fixture);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(openAtDrive) << "no transaction while the drive is asked for";
    EXPECT_FALSE(openAtQuestion) << "no transaction while the question is shown";
    EXPECT_EQ(Medium().size(), (3 + 6 + 1 + 1) * 170) << "overwritten";
    EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 1);
}

TEST_F(KwJidosFile, OneMediumAMonthAndACancelledSecondMonthKeepsTheFirst)
{
    TKwTestSlip apr;
    apr.Id = QStringLiteral("U000000000000001");
    AddSlip(apr);
    TKwTestSlip may = apr;
    may.Id = QStringLiteral("U000000000000002");
    may.Ymd = 20240515;
    AddSlip(may);
    int asked = 0;
    QBDialogHooks().SelectDrive = [&asked](const QString&, const QString& Message, unsigned, const QString&, QString& Drive) {
        ++asked;
        EXPECT_TRUE(Message.endsWith(QStringLiteral("仕訳データを作成します。")));
        Drive = asked == 1 ? QStringLiteral("C") : QString();
        return asked == 1;
    };
    QBDialogHooks().DriveWriteCheck = [](const QString&) { return true; };
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    EXPECT_FALSE(dm.MakeJidosFile(20240630));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 1);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT LIST(KND_KW_CNV, ',') FROM (SELECT KND_KW_CNV FROM QB_URDENPYO "
                                                   "ORDER BY DENPYO_ID)"))
                  .toString(),
              QStringLiteral("2,0"));
    EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 1);
}

TEST_F(KwJidosFile, OnATerminalServerAndInTheCloudTheFileGoesToANetworkDrive)
{
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    // C: as before, N: a network drive.
    QTemporaryDir net;
    ASSERT_TRUE(net.isValid());
    const QString c = ToLocalPath(QStringLiteral("C:\\"));
    QDir().mkpath(QFileInfo(DriveTableFileName()).path());
    {
        QFile t(DriveTableFileName());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(QStringLiteral("[Drive C]\nFolder=%1\nType=fixed\n[Drive N]\nFolder=%2\nType=remote\n")
                    .arg(c, QFileInfo(net.path()).canonicalFilePath())
                    .toUtf8());
    }
    QFile mounts(net.filePath(QStringLiteral("mountinfo")));
    ASSERT_TRUE(mounts.open(QIODevice::WriteOnly));
    mounts.write("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n");
    mounts.close();
    SetMountTableFile(mounts.fileName());
    int ordinary = 0;
    QBDialogHooks().SelectDrive = [&ordinary](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
        ++ordinary;
        Drive = QStringLiteral("C");
        return true;
    };
    QBDialogHooks().DriveWriteCheck = [](const QString&) { return true; };
    const struct {
        const char* Name;
        const char* MetaFrame;
        const char* Cloud;
        bool Moved;
    } cases[] = {{"terminal server", "1", "", false}, {"cloud edition", "", "1", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MetaFrame"), QLatin1String(k.MetaFrame));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QLatin1String(k.Cloud));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_KW_CNV = 0"));
        QFile::remove(net.filePath(QStringLiteral("Kw1jidos.mfl")));
        QString title, message;
        QStringList drives;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFMQBDLGDrive*>(QApplication::activeModalWidget());
            for (int i = 0; i < 100 && !d; ++i) {
                QTest::qWait(10);
                d = qobject_cast<TFMQBDLGDrive*>(QApplication::activeModalWidget());
            }
            ASSERT_TRUE(d) << "the network drive dialog";
            QTimer::singleShot(5000, d, [d] {
                if (d->isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    d->Close();
                }
            });
            title = d->windowTitle();
            message = d->lblMessage->Caption();
            drives = d->drvCombo->Items();
            EXPECT_TRUE(WaitForWindowActive(d));
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), d->drvCombo);
            QTest::keyClick(d->drvCombo, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), d->btnOK);
            QTest::keyClick(d->btnOK, Qt::Key_Return);
        });
        TDMQBSTKWSLIP dm;
        ASSERT_TRUE(dm.MakeList(20240630));
        EXPECT_TRUE(dm.MakeJidosFile(20240630));
        EXPECT_EQ(title, QStringLiteral("仕訳データの作成"));
        EXPECT_TRUE(message.endsWith(QStringLiteral("仕訳データを作成します。"))) << message.toStdString();
        EXPECT_EQ(drives, QStringList{QStringLiteral("ドライブ (N:)")});
        EXPECT_EQ(QFileInfo(net.filePath(QStringLiteral("Kw1jidos.mfl"))).size(), (3 + 6 + 1 + 1) * 170);
        EXPECT_EQ(QFile::exists(dm.WorkFile()), !k.Moved) << "the cloud edition moves the file";
    }
    EXPECT_EQ(ordinary, 0) << "the ordinary drive dialog is not used";
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MetaFrame"), QString());
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
    SetMountTableFile(QString());
    QFile::remove(DriveTableFileName());
}
