// The link files: the newest generation's pair, the shared link folder
// (its registry, names, lock and damaged registries), re-making from the
// history, and the two small dialogs that feed the makers.
#include "KwSlipFixture.h"
#include "controls/ssFileDialog.h"
#include "controls/ssMsgBar.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "core/QBProgramMutex.h"
#include "core/TDMQB_MASTER.h"
#include "links/Ctrl_FldRendo.h"
#include "links/QBMKKWSLIPCSV.h"
#include "links/QBMKKWSLIPFD.h"
#include "links/QBkyoyurendo.h"
#include "platform/rtl/ResStrings.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "support/ReaderMutation.h"
#include "support/SmallDisk.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QTreeView>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QPointer>
#include <QApplication>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TRendoInfo Info(int St, int Ed, int Min, int Max)
{
    TRendoInfo r;
    r.SystemNo = 51;
    r.TrdYMD_ST = St;
    r.TrdYMD_ED = Ed;
    r.SiwakeNo_Min = Min;
    r.SiwakeNo_Max = Max;
    return r;
}

} // namespace

class KwLinkFiles : public KwSlipFixture {
protected:
    void SetUp() override
    {
        KwSlipFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Share.isValid());
        UseMasterCache();
    }
    void SharedFolderOn()
    {
        SetCtrl(QStringLiteral("IS_KYOYU_RENDO = 1"));
        Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_PCINFO (COMPUTER_NM, KYOYU_RENDO_PATH) VALUES ('PC01', :P) "
                                       "MATCHING (COMPUTER_NM)"),
                        {Share.path() + QStringLiteral("  ")});
    }
    QString Client() const { return Share.path() + QStringLiteral("/007/"); }
    QTemporaryDir Share{UserTempFolder() + QStringLiteral("/share-XXXXXX")};
};

TEST_F(KwLinkFiles, NewestGenerationPairLinesAndDelivery)
{
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4, IS_RENDO_CSTM_CD = 0"));
    SetRules(3);
    TKwTestSlip a;
    a.Id = QStringLiteral("U000000000000001");
    a.CstmNm = QStringLiteral("山田商店");
    AddSlip(a);
    QTemporaryDir target(UserTempFolder() + QStringLiteral("/kw4-XXXXXX"));
    QBDialogHooks().SaveFile = [&target](TQBSaveFileRequest& R) {
        EXPECT_TRUE(R.FileName.startsWith(QStringLiteral("QB")));
        R.FileName = target.filePath(QStringLiteral("JOURNAL.slp"));
        return true;
    };
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    ASSERT_TRUE(dm.MakeShiwakeFileKW4(20240630));
    const QString slp = AnsiToString(ReadAll(target.filePath(QStringLiteral("JOURNAL.slp"))));
    const QStringList f = slp.split(QLatin1Char('\t'));
    ASSERT_GE(f.size(), 35);
    EXPECT_EQ(f[0], QStringLiteral("7"));
    EXPECT_EQ(f[1], QStringLiteral("51"));
    EXPECT_EQ(f[3], QStringLiteral("20240410"));
    EXPECT_EQ(f[8], QStringLiteral("1122"));
    EXPECT_EQ(f[14], QStringLiteral("1000"));
    EXPECT_EQ(f[15], QStringLiteral("100"));
    EXPECT_EQ(f[18], QString()) << "no partner code without IS_RENDO_CSTM_CD";
    EXPECT_EQ(f[19], QStringLiteral("山田商店"));
    EXPECT_EQ(f[31], QStringLiteral("1"));
    EXPECT_EQ(f[34], QStringLiteral("\r\n"));
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("JOURNAL.cls"))));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT FILE_NM || ',' || SLIP_CNT || ',' || KND_RENDO_SYSTEM FROM QB_SLIPFILE"))
                  .toString(),
              QStringLiteral("JOURNAL,1,4"));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_KW_CNV FROM QB_URDENPYO")).toInt(), 2);
}

// A partner name with characters the code page lacks or spells otherwise
// takes its substitutes; the lines around it keep theirs.
TEST_F(KwLinkFiles, SubstitutesStayWithTheirCharacters)
{
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4, IS_RENDO_CSTM_CD = 0"));
    SetRules(3);
    const QString names[] = {QStringLiteral("山田商店"), QStringLiteral("〜\U00020BB7商店"), QStringLiteral("ｶﾅ商会～")};
    for (int i = 0; i < 3; ++i) {
        TKwTestSlip a;
        a.Id = QStringLiteral("U00000000000000%1").arg(i + 1);
        a.Cstm = i + 1;
        a.CstmNm = names[i];
        AddSlip(a);
    }
    QTemporaryDir target(UserTempFolder() + QStringLiteral("/kw4-XXXXXX"));
    QBDialogHooks().SaveFile = [&target](TQBSaveFileRequest& R) {
        R.FileName = target.filePath(QStringLiteral("JOURNAL.slp"));
        return true;
    };
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    ASSERT_TRUE(dm.MakeShiwakeFileKW4(20240630));
    const QByteArray bytes = ReadAll(target.filePath(QStringLiteral("JOURNAL.slp")));
    QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.last().isEmpty());
    QStringList partners;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
        partners << AnsiToString(lines[i].split('\t').value(19));
    }
    partners.sort();
    EXPECT_EQ(partners, (QStringList{QStringLiteral("山田商店"), QStringLiteral("～?商店"), QStringLiteral("ｶﾅ商会～")}));
    EXPECT_TRUE(bytes.contains(QByteArray("\x81\x60?\x8f\xa4\x93\x58", 7))) << "the wave dash as ～, the missing one as one ?";
}

TEST_F(KwLinkFiles, SharedFolderOverThreeMonthsWithAnEmptyMiddleMonth)
{
    SharedFolderOn();
    TKwTestSlip apr;
    apr.Id = QStringLiteral("U000000000000001");
    AddSlip(apr);
    TKwTestSlip jun = apr;
    jun.Id = QStringLiteral("U000000000000002");
    jun.Ymd = 20240612;
    AddSlip(jun);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    ASSERT_TRUE(dm.MakeKyoyuRendoSwk(20240630)) << (Messages.empty() ? "" : Messages.back().Text.toStdString());
    EXPECT_TRUE(QFileInfo::exists(Client() + QStringLiteral("QB0001.slp")));
    EXPECT_TRUE(QFileInfo::exists(Client() + QStringLiteral("QB0002.cls")));
    EXPECT_TRUE(QFileInfo::exists(Client() + QStringLiteral("FLD_LOCK.INI")));
    const QStringList lines = AnsiToString(ReadAll(Client() + QStringLiteral("RENDO.CSV"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList first = lines[0].split(QLatin1Char(','));
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(first[0], QStringLiteral("51"));
    EXPECT_EQ(first[3], QStringLiteral("QB0001"));
    EXPECT_EQ(first[4] + first[5] + first[6] + first[7], QStringLiteral("202404102024041011"));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE WHERE IS_KYOYU_RENDO = 1")).toInt(), 2);
    // a shared-link line ends with its trade type
    EXPECT_TRUE(AnsiToString(ReadAll(Client() + QStringLiteral("QB0001.slp"))).endsWith(QStringLiteral("\t\t201\r\n")));
    // the make again of a registered set copies nothing and keeps one line
    const int recNo = Conn()->ExecSQLScalar(QStringLiteral("SELECT MIN(REC_NO) FROM QB_SLIPFILE")).toInt();
    ASSERT_TRUE(dm.ReMakeRendoFile(recNo));
    EXPECT_EQ(AnsiToString(ReadAll(Client() + QStringLiteral("RENDO.CSV"))).count(QStringLiteral("\r\n")), 2);
    EXPECT_FALSE(QFileInfo::exists(Client() + QStringLiteral("QB0003.slp")));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE WHERE IS_REMAKE = 1")).toInt(), 1);
}

// A month whose set the client folder's registry holds already (made
// before, here or on another PC): no pair is copied under a new name, the
// registry keeps its one line, and the month counts as delivered - marked,
// with its history row and the delivery's log entry.
TEST_F(KwLinkFiles, MakingASetTheRegistryHoldsAlreadyCopiesNothingAndCountsAsDelivered)
{
    SharedFolderOn();
    TKwTestSlip apr;
    apr.Id = QStringLiteral("U000000000000001");
    AddSlip(apr);
    {
        TCtrlFldRendo fld(7, Share.path());
        TRendoInfo r = Info(20240410, 20240410, 1, 1);
        StrToFixed(r.SlpFileName, 8, QStringLiteral("QB0001"));
        ASSERT_TRUE(fld.Add_RendoInfo(r));
    }
    const QByteArray registry = ReadAll(Client() + QStringLiteral("RENDO.CSV"));
    TDMInternalControl ic(nullptr);
    TDMInternalControl* const oldIc = DMInternalControl;
    DMInternalControl = &ic;
    TSingleton::FreeCICManager();
    const auto restore = qScopeGuard([oldIc] {
        TSingleton::FreeCICManager();
        DMInternalControl = oldIc;
    });
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    ASSERT_TRUE(dm.MakeKyoyuRendoSwk(20240630)) << (Messages.empty() ? "" : Messages.back().Text.toStdString());
    EXPECT_EQ(ReadAll(Client() + QStringLiteral("RENDO.CSV")), registry) << "one line, as it was";
    QStringList pairs = QDir(Client()).entryList({QStringLiteral("*.slp"), QStringLiteral("*.cls")}, QDir::Files);
    EXPECT_TRUE(pairs.isEmpty()) << pairs.join(QLatin1Char(' ')).toStdString();
    EXPECT_NE(Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_KW_CNV FROM QB_URDENPYO")).toInt(), 0);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE WHERE IS_KYOYU_RENDO = 1")).toInt(), 1);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 13")).toInt(), 1);
}

TEST_F(KwLinkFiles, FreeNamesAndTheLockOfAnotherWriter)
{
    TCtrlFldRendo fld(7, Share.path() + QStringLiteral("\\"));
    for (const char* n : {"QB0001", "QB0003"}) {
        TRendoInfo r = Info(20240401, 20240430, 1, 2);
        r.TrdYMD_ST = n[5] == '1' ? 20240401 : 20240501;
        StrToFixed(r.SlpFileName, 8, QString::fromLatin1(n));
        ASSERT_TRUE(fld.Add_RendoInfo(r));
    }
    EXPECT_EQ(fld.Get_NewSlpFileName(QStringLiteral("QB")), QStringLiteral("QB0002"));
    EXPECT_TRUE(fld.IsExist_RendoInfo(Info(20240401, 20240430, 1, 2)));
    EXPECT_FALSE(fld.IsExist_RendoInfo(Info(20240401, 20240430, 1, 3)));
    // another writer holds the folder: the making shows who and writes nothing
    TCtrlFldRendo other(7, Share.path());
    ASSERT_TRUE(other.LockFile());
    other.Write_LockInfo({QStringLiteral("ＱＢ２"), QStringLiteral("SATO"), QStringLiteral("PC09")});
    SharedFolderOn();
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    const QByteArray before = ReadAll(Client() + QStringLiteral("RENDO.CSV"));
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    EXPECT_FALSE(dm.MakeKyoyuRendoSwk(20240630));
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().ErrorCode, 4);
    EXPECT_TRUE(Messages.back().Text.contains(QStringLiteral("SATO")));
    EXPECT_TRUE(Messages.back().Text.contains(QStringLiteral("PC09")));
    EXPECT_EQ(ReadAll(Client() + QStringLiteral("RENDO.CSV")), before);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_KW_CNV FROM QB_URDENPYO")).toInt(), 0);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 0);
    other.UnlockFile();
}

// The registry steps on a registry file named by the caller (the cloud
// edition's working copy): names per system id, a set added then found, and
// a missing or damaged file refused clearly with nothing written. The client
// folder's own registry is never touched by them.
TEST_F(KwLinkFiles, RegistryStepsOnAGivenFile)
{
    TCtrlFldRendo fld(7, Share.path());
    const QByteArray clientBefore = ReadAll(fld.Get_CsvFileName().replace(QLatin1Char('\\'), QLatin1Char('/')));
    QTemporaryDir work(UserTempFolder() + QStringLiteral("/work-XXXXXX"));
    ASSERT_TRUE(work.isValid());
    const QString copy = work.filePath(QStringLiteral("RENDO.CSV"));
    auto put = [&](const QByteArray& Bytes) {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Bytes);
    };
    QByteArray full;
    for (int i = 1; i <= 9999; ++i)
        full += QStringLiteral("51,20240101,10000000,QB%1,%2,%2,%1,%1\r\n").arg(i, 4, 10, QLatin1Char('0')).arg(20240101 + i % 28).toLatin1();
    struct NameCase {
        const char* What;
        QByteArray Registry;
        const char* SystemID;
        const char* Expected;
    };
    for (const NameCase& c : {NameCase{"empty", QByteArray(), "QB", "QB0001"},
                              NameCase{"a gap", "51,20240101,10000000,QB0001,20240401,20240430,1,2\r\n"
                                                "51,20240101,10000000,QB0003,20240501,20240531,3,4\r\n",
                                       "QB", "QB0002"},
                              NameCase{"another system", "51,20240101,10000000,QB0001,20240401,20240430,1,2\r\n", "XX", "XX0001"},
                              NameCase{"no last line end", "51,20240101,10000000,QB0001,20240401,20240430,1,2", "QB", "QB0002"},
                              NameCase{"all taken", full, "QB", ""}}) {
        SCOPED_TRACE(c.What);
        put(c.Registry);
        EXPECT_EQ(fld.Get_NewSlpFileNameForCloud(QString::fromLatin1(c.SystemID), copy), QString::fromLatin1(c.Expected));
    }
    // a set added to the given file is found there, and there only
    put("51,20240101,10000000,QB0001,20240401,20240430,1,2\r\n");
    TRendoInfo r = Info(20240501, 20240531, 3, 9);
    StrToFixed(r.SlpFileName, 8, QStringLiteral("QB0002"));
    EXPECT_FALSE(fld.IsExist_RendoInfoForCloud(r, copy));
    ASSERT_TRUE(fld.Add_RendoInfoForCloud(r, copy));
    EXPECT_TRUE(fld.IsExist_RendoInfoForCloud(Info(20240501, 20240531, 3, 9), copy)) << "name, date and time are not compared";
    EXPECT_FALSE(fld.IsExist_RendoInfoForCloud(Info(20240501, 20240531, 3, 8), copy));
    EXPECT_FALSE(fld.IsExist_RendoInfo(Info(20240501, 20240531, 3, 9))) << "the client folder's registry is not the copy";
    EXPECT_EQ(fld.Get_NewSlpFileNameForCloud(QStringLiteral("QB"), copy), QStringLiteral("QB0003"));
    const QStringList lines = AnsiToString(ReadAll(copy)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], QString());
    const QStringList added = lines[1].split(QLatin1Char(','));
    ASSERT_EQ(added.size(), 8);
    EXPECT_EQ(added[0] + QLatin1Char(',') + added[3] + QLatin1Char(',') + added[4] + QLatin1Char(',') + added[5] +
                  QLatin1Char(',') + added[6] + QLatin1Char(',') + added[7],
              QStringLiteral("51,QB0002,20240501,20240531,3,9"));
    EXPECT_EQ(added[1].size(), 8) << "stamped with the PC's date";
    // a missing or damaged file: a clear error naming it, nothing written
    struct BadCase {
        const char* What;
        bool Exists;
        QByteArray Bytes;
        const char* Says;
    };
    for (const BadCase& c : {BadCase{"missing", false, QByteArray(), "読み込めません"},
                             BadCase{"seven fields", true, "51,20240101,10000000,QB0001,20240401,20240430,1\r\n", "正しくありません"},
                             BadCase{"a letter in a number", true,
                                     "51,20240101,10000000,QB0001,20240401,20240430,1,2\r\n51,2024010x,1,QB0002,1,2,3,4\r\n",
                                     "2行目"},
                             BadCase{"a long name", true, "51,20240101,10000000,QB0000001,20240401,20240430,1,2\r\n", "正しくありません"}}) {
        SCOPED_TRACE(c.What);
        QFile::remove(copy);
        if (c.Exists)
            put(c.Bytes);
        auto says = [&](const std::function<void()>& Step) {
            try {
                Step();
                ADD_FAILURE() << "no error";
            } catch (const Exception& e) {
                const QString text = QString::fromUtf8(e.what());
                EXPECT_TRUE(text.contains(copy)) << text.toStdString();
                EXPECT_TRUE(text.contains(QString::fromUtf8(c.Says))) << text.toStdString();
            }
        };
        says([&] { fld.Get_NewSlpFileNameForCloud(QStringLiteral("QB"), copy); });
        says([&] { fld.IsExist_RendoInfoForCloud(r, copy); });
        EXPECT_FALSE(fld.Add_RendoInfoForCloud(r, copy));
        EXPECT_EQ(QFileInfo::exists(copy), c.Exists);
        if (c.Exists) {
            EXPECT_EQ(ReadAll(copy), c.Bytes) << "left as it was";
        }
        EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).size(), c.Exists ? 1 : 0) << "no half-written file";
    }
    EXPECT_EQ(ReadAll(fld.Get_CsvFileName().replace(QLatin1Char('\\'), QLatin1Char('/'))), clientBefore);
}

// The cloud edition names and registers the set on a working copy of the
// registry in the user's work folder and moves it back into the client
// folder with the pair: while the pair is put in place the copy already
// holds the new line and the client folder's registry not yet; afterwards
// the client folder holds the copy and the work folder no longer does.
TEST_F(KwLinkFiles, CloudMakingRegistersOnTheWorkingCopyAndMovesItBack)
{
    struct Undo {
        ~Undo() { WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString()); }
    } undo;
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    ASSERT_TRUE(IsCloudEdition());
    SharedFolderOn();
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    ASSERT_TRUE(QDir().mkpath(Client()));
    const QByteArray former = "51,20231201,10000000,QB0001,20231201,20231231,1,5\r\n";
    {
        QFile f(Client() + QStringLiteral("RENDO.CSV"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(former);
    }
    TDMQBSTKWSLIP dm;
    const QString workCopy = dm.BuildFolder() + QStringLiteral("RENDO.CSV");
    EXPECT_TRUE(workCopy.startsWith(GetWorkFolder(1))) << workCopy.toStdString();
    {
        // a damaged registry in the client folder: the box names it, and
        // nothing is placed, marked or left in the work folder
        const QByteArray damaged = "51,20231201,x,QB0001,20231201,20231231,1\r\n";
        {
            QFile f(Client() + QStringLiteral("RENDO.CSV"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(damaged);
        }
        TCtrlFldRendo(7, Share.path());
        const QStringList before = QDir(Client()).entryList(QDir::Files);
        ASSERT_TRUE(dm.MakeList(20240630));
        EXPECT_FALSE(dm.MakeKyoyuRendoSwk(20240630));
        ASSERT_FALSE(Messages.empty());
        EXPECT_TRUE(Messages.back().Text.contains(QStringLiteral("\\007\\RENDO.CSV"))) << Messages.back().Text.toStdString();
        EXPECT_FALSE(Messages.back().Text.contains(dm.BuildFolder())) << Messages.back().Text.toStdString();
        EXPECT_EQ(QDir(Client()).entryList(QDir::Files), before);
        EXPECT_EQ(ReadAll(Client() + QStringLiteral("RENDO.CSV")), damaged);
        EXPECT_FALSE(QFileInfo::exists(workCopy));
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 0);
        QFile f(Client() + QStringLiteral("RENDO.CSV"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(former);
        Messages.clear();
    }
    {
        // a copy left from before is not what the making reads
        QFile f(workCopy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("damaged\r\n");
    }
    QByteArray copyAtPlacing, clientAtPlacing;
    int placings = 0;
    dm.BeforePlacing = [&](const QString& File) {
        if (QFileInfo(File).fileName() != QStringLiteral("RENDO.CSV"))
            return;
        ++placings;
        EXPECT_EQ(QFileInfo(File).absolutePath(), QFileInfo(Client() + QStringLiteral("RENDO.CSV")).absolutePath());
        copyAtPlacing = ReadAll(workCopy);
        clientAtPlacing = ReadAll(Client() + QStringLiteral("RENDO.CSV"));
    };
    ASSERT_TRUE(dm.MakeList(20240630));
    ASSERT_TRUE(dm.MakeKyoyuRendoSwk(20240630)) << (Messages.empty() ? "" : Messages.back().Text.toStdString());
    EXPECT_EQ(placings, 1);
    EXPECT_EQ(clientAtPlacing, former) << "the client folder's registry is not written line by line";
    const QStringList lines = AnsiToString(copyAtPlacing).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << copyAtPlacing.toStdString();
    EXPECT_EQ(lines[0].toLatin1() + "\r\n", former);
    EXPECT_EQ(lines[1].section(QLatin1Char(','), 3), QStringLiteral("QB0002,20240410,20240410,1,1"));
    EXPECT_EQ(ReadAll(Client() + QStringLiteral("RENDO.CSV")), copyAtPlacing) << "the copy is moved back";
    EXPECT_FALSE(QFileInfo::exists(workCopy)) << "moved, not left in the work folder";
    EXPECT_TRUE(QFileInfo::exists(Client() + QStringLiteral("QB0002.slp")));
    EXPECT_TRUE(QFileInfo::exists(Client() + QStringLiteral("QB0002.cls")));
    EXPECT_FALSE(TCtrlFldRendo(7, Share.path()).IsLocked()) << "the making frees the folder";
    // making the registered set again finds it on a fresh copy: no line, no pair
    placings = 0;
    const int recNo = Conn()->ExecSQLScalar(QStringLiteral("SELECT MIN(REC_NO) FROM QB_SLIPFILE")).toInt();
    ASSERT_TRUE(dm.ReMakeRendoFile(recNo)) << (Messages.empty() ? "" : Messages.back().Text.toStdString());
    EXPECT_EQ(placings, 0);
    EXPECT_EQ(ReadAll(Client() + QStringLiteral("RENDO.CSV")), copyAtPlacing);
    EXPECT_FALSE(QFileInfo::exists(Client() + QStringLiteral("QB0003.slp")));
    EXPECT_FALSE(QFileInfo::exists(workCopy));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE WHERE IS_REMAKE = 1")).toInt(), 1);
}

// The box naming the holder of the folder is shown before the slips are
// marked: no transaction stays open behind it.
TEST_F(KwLinkFiles, TheHolderOfTheFolderIsShownWithNoTransactionOpen)
{
    SharedFolderOn();
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    TCtrlFldRendo other(7, Share.path());
    ASSERT_TRUE(other.LockFile());
    other.Write_LockInfo({QStringLiteral("ＱＢ２"), QStringLiteral("SATO"), QStringLiteral("PC09")});
    int boxes = 0;
    bool openAtBox = false;
    const TQBMessageDialogHook fixture = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        Messages.push_back(R);
        if (R.Text.contains(QStringLiteral("SATO"))) {
            ++boxes;
            openAtBox = Conn()->InTransaction();
        }
        return dmrOk;
    });
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    EXPECT_FALSE(dm.MakeKyoyuRendoSwk(20240630));
    SetMessageDialogHook(fixture);
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(openAtBox) << "no transaction while the holder is shown";
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 0);
    EXPECT_TRUE(other.IsLocked_MySelf()) << "the holder keeps its lock";
    other.UnlockFile();
    // the folder free again: the making places the pair and frees the folder
    ASSERT_TRUE(dm.MakeList(20240630));
    ASSERT_TRUE(dm.MakeKyoyuRendoSwk(20240630)) << (Messages.empty() ? "" : Messages.back().Text.toStdString());
    EXPECT_TRUE(QFileInfo::exists(Client() + QStringLiteral("QB0001.slp")));
    TCtrlFldRendo after(7, Share.path());
    EXPECT_FALSE(after.IsLocked()) << "the making frees the folder";
}

// Another program on this or another PC is a process of its own: while
// this one holds the folder, it finds the folder locked, reads the
// holder's names and writes nothing.
TEST_F(KwLinkFiles, ASecondProcessGetsTheHoldersNamesAndWritesNothing)
{
    TCtrlFldRendo holder(7, Share.path());
    ASSERT_TRUE(holder.LockFile());
    holder.Write_LockInfo({QStringLiteral("ＱＢ２"), QStringLiteral("SATO"), QStringLiteral("PC09")});
    const QByteArray csvBefore = ReadAll(Client() + QStringLiteral("RENDO.CSV"));
    const QByteArray iniBefore = ReadAll(Client() + QStringLiteral("FLD_LOCK.INI"));
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // the second process: no test macros here, the exit code tells
        int failed = 0;
        {
            TCtrlFldRendo other(7, Share.path());
            if (!other.IsLocked())
                failed |= 1;
            if (other.LockFile())
                failed |= 2;
            const TLockInfo who = other.Read_LockInfo();
            if (who.UserName != QStringLiteral("SATO") || who.PCName != QStringLiteral("PC09") ||
                who.SystemName != QStringLiteral("ＱＢ２"))
                failed |= 4;
            // neither its names nor a release reach the holder's file
            other.Write_LockInfo({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
            other.UnlockFile();
        }
        _exit(failed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not locked, 2 locked twice, 4 other names";
    EXPECT_EQ(ReadAll(Client() + QStringLiteral("RENDO.CSV")), csvBefore);
    EXPECT_EQ(ReadAll(Client() + QStringLiteral("FLD_LOCK.INI")), iniBefore);
    EXPECT_TRUE(holder.IsLocked_MySelf()) << "the holder keeps its lock";
    holder.UnlockFile();
}

TEST_F(KwLinkFiles, DamagedRegistryLeavesTablesAndFolderAsTheyWere)
{
    SharedFolderOn();
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    TCtrlFldRendo fld(7, Share.path());
    const QString csv = Client() + QStringLiteral("RENDO.CSV");
    const QByteArray valid = "51,20240101,10000000,QB0001,20231201,20231231,1,5\r\n51,20240201,10000000,QB0002,20240101,20240131,6,9\r\n";
    // the reader alone: every damaged registry reads or is refused clearly
    RunReaderMutations("RENDO.CSV", {valid}, 300, 7403, [](ReaderMutator& M, const QByteArray& V) { return M.Mutate(V); },
                       [&](const QByteArray& Bytes) {
                           QFile f(csv);
                           ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                           f.write(Bytes);
                           f.close();
                           TCtrlFldRendo::ReadRendoCsv(csv);
                       });
    // a making over a damaged registry: a clear error, nothing placed or marked
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("51,20240101,x,QB0001,1,2,3\r\n");
    }
    const QStringList before = QDir(Client()).entryList(QDir::Files);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    EXPECT_FALSE(dm.MakeKyoyuRendoSwk(20240630));
    ASSERT_FALSE(Messages.empty());
    EXPECT_TRUE(Messages.back().Text.contains(QStringLiteral("RENDO.CSV"))) << Messages.back().Text.toStdString();
    EXPECT_EQ(QDir(Client()).entryList(QDir::Files), before);
    EXPECT_EQ(ReadAll(csv), QByteArray("51,20240101,x,QB0001,1,2,3\r\n"));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 0);
    EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 0);
}

TEST_F(KwLinkFiles, FolderTests)
{
    EXPECT_TRUE(CanWriteRendoFolder(Share.path()));
    EXPECT_FALSE(CanWriteRendoFolder(QString()));
    EXPECT_FALSE(CheckRendoFolder(Share.path() + QStringLiteral("/missing")));
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().ErrorCode, 2);
    EXPECT_TRUE(CheckRendoFolder(Share.path() + QStringLiteral("\\　 ")));
    // a marker that cannot be deleted makes the folder not writable
    const QString marker = Share.filePath(QStringLiteral("PC01.DMY"));
    QDir().mkdir(marker);
    QFile(marker + QStringLiteral("/x")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(CanWriteRendoFolder(Share.path()));
}

// The folder's boxes - the holder of the lock, a folder test that fails -
// carry the plain system name "[QB]" beside their error number, also on
// the fourth edition, whose other boxes say "[QB4]".
TEST_F(KwLinkFiles, TheFoldersBoxesShowThePlainSystemName)
{
    struct Shown {
        QString Title, SubMsg, Msg;
    };
    std::vector<Shown> shown;
    const TQBMessageDialogHook fixture = SetMessageDialogHook({});
    const TQBMessageShowHook oldShow = SetMessageDialogShowHook([&](TfmMDialog* d) {
        QTimer::singleShot(0, d, [&shown, d] {
            shown.push_back({d->Caption(), d->SubMsg(), d->Msg()});
            d->SetModalResult(mrOk);
        });
    });
    struct Restore {
        TQBMessageDialogHook Dialog;
        TQBMessageShowHook Show;
        int Edition;
        ~Restore()
        {
            TLK_EXEINFO.Edition = Edition;
            SetMessageDialogShowHook(Show);
            SetMessageDialogHook(Dialog);
        }
    } restore{fixture, oldShow, TLK_EXEINFO.Edition};
    TCtrlFldRendo other(7, Share.path());
    ASSERT_TRUE(other.LockFile());
    other.Write_LockInfo({QStringLiteral("ＱＢ２"), QStringLiteral("SATO"), QStringLiteral("PC09")});
    for (int edition : {2, 4}) {
        SCOPED_TRACE(edition);
        TLK_EXEINFO.Edition = edition;
        shown.clear();
        TCtrlFldRendo mine(7, Share.path());
        mine.Dsp_LockInfo();
        EXPECT_FALSE(CheckRendoFolder(Share.path() + QStringLiteral("/missing")));
        ShowRendoMessage(QStringLiteral("w"), 0, 1);
        ErrorMessage(QStringLiteral("e"), {dbkOk}, dbkOk, 5);
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[0].Title, QStringLiteral("エラー"));
        EXPECT_TRUE(shown[0].Msg.contains(QStringLiteral("SATO")));
        EXPECT_EQ(shown[0].SubMsg, QStringLiteral("[QB] エラーコード：0004"));
        EXPECT_EQ(shown[1].SubMsg, QStringLiteral("[QB] エラーコード：0002"));
        EXPECT_EQ(shown[2].Title, QStringLiteral("警告"));
        EXPECT_EQ(shown[2].SubMsg, QStringLiteral("[QB]")) << "no number at 0";
        EXPECT_EQ(shown[3].SubMsg, QStringLiteral("[QB%1] エラーコード：0005").arg(edition)) << "other boxes keep the edition's";
    }
    other.UnlockFile();
}

TEST_F(KwLinkFiles, PcFolderDialogAnswers13AndTheFolderOfThisPc)
{
    TFMQBMKKWSLIPCSV a(nullptr);
    EXPECT_EQ(a.Execute(20240430, false), 13);
    EXPECT_EQ(a.GetFolderName(), QString());
    EXPECT_FALSE(a.btnOK->isEnabled());
    SharedFolderOn();
    TFMQBMKKWSLIPCSV b(nullptr);
    EXPECT_EQ(b.Execute(20240430, false), 13);
    EXPECT_EQ(b.GetFolderName(), Share.path());
    EXPECT_TRUE(b.lblGuide->text().endsWith(QStringLiteral("月分の仕訳データを作成します。")));
    // Shown after all, the dialog is activated as every window is: its
    // folder step does not stand in for the window's activation.
    int activated = 0;
    b.OnActivate = [&activated](TObject*) { ++activated; };
    b.show();
    ActivateShownWindow(&b);
    FlushScreenEvents();
    b.hide();
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(b.GetFolderName(), Share.path());
}

TEST_F(KwLinkFiles, OutputDialogAnswers13AlsoAfterAFailedMaker)
{
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    QBDialogHooks().SelectDrive = [](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
        Drive.clear();
        return false;
    };
    QPointer<TFMQBMKKWSLIPFD> fd = new TFMQBMKKWSLIPFD(nullptr);
    QTimer::singleShot(0, [fd] {
        ASSERT_TRUE(fd);
        EXPECT_TRUE(fd->mbarSpade->Caption().contains(QStringLiteral("１ディスクにつき")));
        fd->btnOK->click();
    });
    EXPECT_EQ(fd->Execute(&dm), 13);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_KW_CNV FROM QB_URDENPYO")).toInt(), 0);
}

// The box opens on OK, which shows the focus: Space there answers it (the
// maker runs, 13); Enter goes on to Cancel, where Space answers 3.
TEST_F(KwLinkFiles, OutputDialogOpensOnOkWhereSpaceAnswers)
{
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    QBDialogHooks().SelectDrive = [](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
        Drive.clear();
        return false;
    };
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Enter to cancel" : "Space at once");
        TDMQBSTKWSLIP dm;
        ASSERT_TRUE(dm.MakeList(20240630));
        QPointer<TFMQBMKKWSLIPFD> fd = new TFMQBMKKWSLIPFD(nullptr);
        QString focused;
        QTimer::singleShot(0, [fd, cancel, &focused] {
            ASSERT_TRUE(fd);
            EXPECT_TRUE(WaitForWindowActive(fd));
            QWidget* f = QApplication::focusWidget();
            focused = !f ? QStringLiteral("(none)") : f == fd->btnOK ? QStringLiteral("btnOK")
                                                                    : QString::fromLatin1(f->metaObject()->className());
            if (cancel) {
                QTest::keyClick(f, Qt::Key_Return);
                f = QApplication::focusWidget();
            }
            QTest::keyClick(f, Qt::Key_Space);
            QTimer::singleShot(300, [fd] {
                if (fd)
                    fd->btnCancel->click();
            });
        });
        EXPECT_EQ(fd->Execute(&dm), cancel ? 3 : 13);
        EXPECT_EQ(focused, QStringLiteral("btnOK"));
        // Either answer frees the dialog once the events in hand are done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(fd) << "the dialog freed itself";
    }
}

TEST_F(KwLinkFiles, OutputDialogsMessageBarAndItsImage)
{
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    const struct {
        const char* Name;
        int System;
        int Shared;
        int Text;
        TssMsgBarImageType Image;
    } cases[] = {{"record file", 2, 0, 1120, TssMsgBarImageType::itSpade},
                 {"newest generation", 4, 1, 1122, TssMsgBarImageType::itSpade},
                 {"shared link", 2, 1, 1147, TssMsgBarImageType::itHeart}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetCtrl(QStringLiteral("IS_KYOYU_RENDO = %1").arg(c.Shared));
        DM_CTRLINFO->Refresh();
        TDMQBSTKWSLIP dm;
        ASSERT_TRUE(dm.MakeList(20240630));
        dm.recRendo.KND_RENDO_SYSTEM = c.System;
        QPointer<TFMQBMKKWSLIPFD> fd = new TFMQBMKKWSLIPFD(nullptr);
        QTimer::singleShot(0, [fd, &c] {
            ASSERT_TRUE(fd);
            EXPECT_EQ(fd->mbarSpade->Caption(), LoadStr(c.Text));
            EXPECT_EQ(fd->mbarSpade->ImageType(), c.Image);
            EXPECT_TRUE(fd->mbarSpade->BitmapImage()->isVisible()) << "the image is shown";
            fd->btnCancel->click();
        });
        EXPECT_EQ(fd->Execute(&dm), 3);
    }
}

TEST_F(KwLinkFiles, RemadeRecordFileOfAnotherCodeDiffersInItsFirstEightBytes)
{
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    UseMedium(QStringLiteral("C"));
    const QString medium = ToLocalPath(QStringLiteral("C:\\Kw1jidos.mfl"));
    QFile::remove(medium);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    ASSERT_TRUE(dm.MakeJidosFile(20240630));
    const QByteArray made = ReadAll(medium);
    ASSERT_EQ(made.size(), 11 * 170);
    // the medium was read by the accounting product
    {
        QFile f(medium);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(2 * 170 + 21);
        f.write("1");
    }
    QByteArray expected = made;
    expected.replace(0, 8, "05678008");
    expected[2 * 170 + 21] = ' ';
    TLK_EXEINFO.CompanyCd = 8;
    TLK_EXEINFO.OfficeCd = 5678;
    TDMQBSTKWSLIP again;
    const int recNo = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(REC_NO) FROM QB_SLIPFILE")).toInt();
    Messages.clear();
    Answer = dmrYes; // "not for this client": overwrite
    ASSERT_TRUE(again.ReMakeRendoFile(recNo));
    const QByteArray remade = ReadAll(medium);
    EXPECT_EQ(remade, expected);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE WHERE IS_REMAKE = 1")).toInt(), 1);
    EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 1) << "re-making never numbers";
}

TEST_F(KwLinkFiles, DamagedStoredArchiveGivesAClearError)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SLIPFILE (REC_NO, KND_RENDO_SYSTEM, RENDO_FILE, FILE_NM) VALUES (5, 2, :B, 'KW1jidos')"),
                    {QByteArray("-lh5-garbage")});
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SLIPFILE (REC_NO, KND_RENDO_SYSTEM, RENDO_FILE, FILE_NM) VALUES (6, 2, :B, '..')"),
                    {QByteArray("x")});
    TDMQBSTKWSLIP dm;
    for (int rec : {5, 6}) {
        SCOPED_TRACE(rec);
        Messages.clear();
        EXPECT_FALSE(dm.ReMakeRendoFile(rec));
        ASSERT_FALSE(Messages.empty());
        EXPECT_EQ(Messages.back().ErrorCode, 614);
    }
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 2);
}

TEST_F(KwLinkFiles, DetailWindowStoresThePcFolderAndAnEmptyFieldKeepsIt)
{
    SetCtrl(QStringLiteral("IS_KYOYU_RENDO = 1, IS_RENDO_LOGIN = 0, IS_RENDO_LOGOUT = 1"));
    auto run = [](const std::function<void(Tfmkyoyurendo&)>& User) {
        Tfmkyoyurendo w(nullptr);
        QTimer::singleShot(0, [&w, User] {
            User(w);
            if (w.isVisible())
                w.Close();
        });
        w.Execute();
    };
    auto stored = [this] {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT KYOYU_RENDO_PATH FROM QB_PCINFO WHERE COMPUTER_NM = 'PC01'")).toString();
    };
    run([this](Tfmkyoyurendo& W) {
        EXPECT_TRUE(W.grpFolder->isVisible());
        EXPECT_FALSE(W.chkKyoyu->isVisible()) << "only the server programs switch the shared folder";
        W.edtPath->SetText(Share.path());
        W.chkLogin->SetChecked(true);
        W.btnOK->click();
    });
    EXPECT_EQ(stored(), Share.path());
    EXPECT_EQ(CtrlInt("IS_RENDO_LOGIN"), 1);
    // an emptied field without "解除" keeps the folder
    run([](Tfmkyoyurendo& W) {
        W.edtPath->SetText(QString());
        W.btnOK->click();
    });
    EXPECT_EQ(stored(), Share.path());
    // a missing folder is refused and nothing is stored
    run([this](Tfmkyoyurendo& W) {
        W.edtPath->SetText(Share.path() + QStringLiteral("/none"));
        W.btnOK->click();
        EXPECT_TRUE(W.isVisible());
    });
    EXPECT_EQ(Messages.back().ErrorCode, 748);
    EXPECT_EQ(stored(), Share.path());
    // "解除" empties the field, which writes nothing either
    run([](Tfmkyoyurendo& W) {
        W.btnClear->click();
        EXPECT_EQ(W.edtPath->Text(), QString());
        W.btnOK->click();
    });
    EXPECT_EQ(stored(), Share.path());
}

// Where the folder group is hidden the window shrinks to its lower group;
// with the group it keeps its whole height.
TEST_F(KwLinkFiles, DetailWindowShrinksToTheLowerGroupWithoutTheFolder)
{
    struct Case {
        int Kyoyu;
        bool Folder;
        int Height, TimingY, OkY;
    };
    for (const Case& c : {Case{1, true, 300, 126, 256}, Case{0, false, 182, 8, 138}}) {
        SetCtrl(QStringLiteral("IS_KYOYU_RENDO = %1").arg(c.Kyoyu));
        Tfmkyoyurendo w(nullptr);
        QTimer::singleShot(0, [&w, c] {
            EXPECT_EQ(w.grpFolder->isVisible(), c.Folder) << c.Kyoyu;
            EXPECT_EQ(w.ClientHeight(), c.Height) << c.Kyoyu;
            EXPECT_EQ(w.grpTiming->y(), c.TimingY) << c.Kyoyu;
            EXPECT_EQ(w.btnOK->y(), c.OkY) << c.Kyoyu;
            EXPECT_EQ(w.btnCancel->y(), c.OkY) << c.Kyoyu;
            EXPECT_EQ(w.mbarMessage->y(), c.OkY - 64) << c.Kyoyu;
            w.Close();
        });
        w.Execute();
    }
}

// The folder field as the user meets it: F1 out of it takes back what was
// typed, and "変更" opens the folder browser under the window's own text.
TEST_F(KwLinkFiles, DetailWindowF1TakesBackThePathAndTheBrowserNamesItsTask)
{
    SetCtrl(QStringLiteral("IS_KYOYU_RENDO = 1"));
    Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_PCINFO (COMPUTER_NM, KYOYU_RENDO_PATH) VALUES ('PC01', :P) "
                                   "MATCHING (COMPUTER_NM)"),
                    {Share.path()});
    Tfmkyoyurendo w(nullptr);
    QString restored, title, start, top0;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.edtPath->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.edtPath));
        w.edtPath->end(false);
        QTest::keyClicks(w.edtPath, QStringLiteral("/x"));
        EXPECT_EQ(w.edtPath->Text(), Share.path() + QStringLiteral("/x"));
        QTest::keyClick(w.edtPath, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w.edtPath)) << "F1 moves back";
        restored = w.edtPath->Text();
        // the browser: read its text, where it starts and how far up it
        // reaches (the whole computer: a share may be mounted anywhere),
        // then cancel it
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* b = dynamic_cast<TfmssFolderBrowser*>(top); b && b->isVisible()) {
                    title = b->lblTitle->Caption();
                    start = b->SelectedFolder();
                    top0 = b->tvFolders->model()->index(0, 0, b->tvFolders->rootIndex()).data(QFileSystemModel::FilePathRole).toString();
                    b->btnCancel->click();
                }
        });
        w.btnChange->click();
        w.Close();
    });
    w.Execute();
    EXPECT_EQ(restored, Share.path());
    EXPECT_EQ(title, QStringLiteral("仕訳データを作成するフォルダを選択してください。"));
    EXPECT_EQ(start, Share.path());
    EXPECT_EQ(top0, QStringLiteral("/"));
    EXPECT_EQ(w.edtPath->Text(), Share.path()) << "a cancelled browser keeps the path";
}

// In the cloud edition the browser offers the drives of the user's own PC
// ("\\tsClient") and, the field being read-only, a folder that is not
// found brings the browser back instead of the field; outside the cloud (and
// in its demo environment) the browser reaches the whole computer.
TEST_F(KwLinkFiles, DetailWindowInTheCloudBrowsesTheClientDrivesAndAgainAfterAMissingFolder)
{
    const QString ts = QDir::cleanPath(Share.path() + QStringLiteral("/ts"));
    const QString clientC = ts + QStringLiteral("/C");
    ASSERT_TRUE(QDir().mkpath(clientC));
    ASSERT_TRUE(SetShareMapping(QStringLiteral("\\\\tsclient\\C"), clientC));
    struct Undo {
        ~Undo()
        {
            WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
            WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
            RemoveShareMapping(QStringLiteral("\\\\tsclient\\C"));
        }
    } undo;
    SharedFolderOn();
    const QString before = Conn()->ExecSQLScalar(QStringLiteral("SELECT KYOYU_RENDO_PATH FROM QB_PCINFO WHERE COMPUTER_NM = 'PC01'")).toString();
    struct Case {
        const char* Cloud;
        const char* Demo;
        QString Top;
        int BrowsersAfterMissing;
    };
    for (const Case& c : {Case{"1", "", ts, 1}, Case{"1", "1", QStringLiteral("/"), 1}, Case{"", "", QStringLiteral("/"), 0}}) {
        SCOPED_TRACE(std::string("cloud ") + c.Cloud + " demo " + c.Demo);
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString::fromLatin1(c.Cloud));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString::fromLatin1(c.Demo));
        Messages.clear();
        Tfmkyoyurendo w(nullptr);
        QString top0;
        int browsers = 0;
        bool stillOpen = false, fieldFocused = false;
        // the browser that opens next: read how far up it reaches, then
        // choose the client's C drive in it
        auto answerBrowser = [&] {
            QTimer::singleShot(0, [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* b = dynamic_cast<TfmssFolderBrowser*>(top); b && b->isVisible()) {
                        ++browsers;
                        top0 = b->tvFolders->model()->index(0, 0, b->tvFolders->rootIndex()).data(QFileSystemModel::FilePathRole).toString();
                        b->SelectFolder(clientC);
                        b->btnOK->click();
                    }
            });
        };
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            EXPECT_EQ(w.edtPath->isReadOnly(), *c.Cloud == '1');
            answerBrowser();
            w.btnChange->click();
            EXPECT_EQ(browsers, 1);
            EXPECT_EQ(top0, c.Top);
            EXPECT_EQ(QDir::cleanPath(ToLocalPath(w.edtPath->Text())), clientC);
            // a folder that is gone meanwhile
            w.edtPath->SetText(QStringLiteral("\\\\tsclient\\C\\gone"));
            browsers = 0;
            answerBrowser();
            w.btnOK->setFocus();
            w.btnOK->click();
            QApplication::processEvents();
            stillOpen = w.isVisible();
            fieldFocused = w.focusWidget() == static_cast<QWidget*>(w.edtPath);
            w.Close();
        });
        w.Execute();
        ASSERT_FALSE(Messages.empty());
        EXPECT_EQ(Messages.front().ErrorCode, 748);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(browsers, c.BrowsersAfterMissing);
        EXPECT_EQ(fieldFocused, c.BrowsersAfterMissing == 0);
        if (c.BrowsersAfterMissing) {
            EXPECT_EQ(QDir::cleanPath(ToLocalPath(w.edtPath->Text())), clientC) << "the folder chosen again";
        }
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KYOYU_RENDO_PATH FROM QB_PCINFO WHERE COMPUTER_NM = 'PC01'")).toString(), before)
            << "nothing stored";
    }
}

// On the fourth edition a folder other than the one stored at opening,
// also one emptied with "解除", reminds of the other client PCs.
TEST_F(KwLinkFiles, DetailWindowRemindsOfTheOtherPcsWhenTheFolderChangesOnTheFourthEdition)
{
    const int edition = EditionNo();
    struct Restore {
        int Edition;
        ~Restore() { EditionNo() = Edition; }
    } restore{edition};
    SharedFolderOn();
    const QString other = Share.path() + QStringLiteral("/other");
    ASSERT_TRUE(QDir().mkpath(other));
    const QString notice = QStringLiteral("仕訳作成フォルダはクライアントＰＣごとに設定する必要が\nあります。必要に応じて、他のクライアントＰＣでもそれぞれ\n設定してください。");
    struct Case {
        int Edition;
        const char* Action;
        bool Notice;
    };
    for (const Case& c : {Case{4, "clear", true}, Case{4, "other", true}, Case{4, "keep", false}, Case{2, "clear", false}}) {
        SCOPED_TRACE(std::to_string(c.Edition) + " " + c.Action);
        SharedFolderOn();
        EditionNo() = c.Edition;
        Messages.clear();
        Tfmkyoyurendo w(nullptr);
        QTimer::singleShot(0, [&] {
            const std::string action = c.Action;
            if (action == "clear")
                w.btnClear->click();
            else if (action == "other")
                w.edtPath->SetText(other);
            w.btnOK->click();
            if (w.isVisible())
                w.Close();
        });
        w.Execute();
        const bool shown = std::any_of(Messages.begin(), Messages.end(), [&](const TQBMessageRequest& m) { return m.Text == notice; });
        EXPECT_EQ(shown, c.Notice);
    }
}

// Two entries, the first over two departments, under a fixed clock: the
// newest generation's pair with and without the department tax, and the
// shared folder's pair and registry line, byte for byte.
TEST_F(KwLinkFiles, PairsAndRegistryByteForByte)
{
    TwoEntries();
    const QString desc = QStringLiteral("掛売上摘要");
    // department tax on: the split entry and the plain one both carry the
    // flag (each has tax), the shares their amounts with tax
    const QString slpTax =
        QStringLiteral("7\t51\t1\t20240410\t0\t\t11\t1\t1122\t   \t4111\t   \t\t\t1234\t123\t0\t10\t\t\t0\t0\t0\t") + desc +
        QStringLiteral("\t\t0\t0\t\t2\t1\t0\t1\t0\t0\t\r\n"
                       "7\t51\t2\t20240411\t0\t\t11\t1\t1122\t   \t4111\t   \t\t\t1000\t100\t0\t10\t\t\t0\t0\t0\t") +
        desc + QStringLiteral("\t\t0\t0\t\t0\t1\t0\t2\t0\t0\t\r\n");
    const QByteArray clsTax = "7\t51\t1\t1\t1\t1000\t900\t\r\n"
                              "7\t51\t1\t2\t2\t234\t211\t\r\n";
    struct {
        int Tax;
        QString Slp;
        QByteArray Cls;
    } cases[] = {
        {1, slpTax, clsTax},
        {0, QString(slpTax).replace(QStringLiteral("\t1\t0\t1\t0\t0\t\r\n"), QStringLiteral("\t0\t0\t1\t0\t0\t\r\n"))
                .replace(QStringLiteral("\t1\t0\t2\t0\t0\t\r\n"), QStringLiteral("\t0\t0\t2\t0\t0\t\r\n")),
         "7\t51\t1\t1\t1\t0\t900\t\r\n"
         "7\t51\t1\t2\t2\t0\t211\t\r\n"},
    };
    QTemporaryDir target(UserTempFolder() + QStringLiteral("/kw4-XXXXXX"));
    QBDialogHooks().SaveFile = [&target](TQBSaveFileRequest& R) {
        R.FileName = target.filePath(QStringLiteral("JOURNAL.slp"));
        return true;
    };
    Answer = dmrYes; // overwrite the pair of the case before
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tax);
        SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4, IS_KW4_CLSS_CMTX = %1").arg(c.Tax));
        TDMQBSTKWSLIP dm;
        Clock(dm);
        ASSERT_TRUE(dm.MakeList(20240630));
        ASSERT_TRUE(dm.MakeShiwakeFileKW4(20240630));
        EXPECT_EQ(ReadAll(target.filePath(QStringLiteral("JOURNAL.slp"))), StringToAnsi(c.Slp));
        EXPECT_EQ(ReadAll(target.filePath(QStringLiteral("JOURNAL.cls"))), c.Cls);
        // pending again, numbered from 1 again
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_KW_CNV = 0"));
        SetCtrl(QStringLiteral("LAST_JIDOSIWAKE_NO = 0"));
    }

    // the shared folder: the lines end with the trade type, the registry
    // line names the set under the PC's clock
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 2, IS_KW4_CLSS_CMTX = 0"));
    SharedFolderOn();
    TDMQBSTKWSLIP dm;
    Clock(dm);
    ASSERT_TRUE(dm.MakeList(20240630));
    ASSERT_TRUE(dm.MakeKyoyuRendoSwk(20240630)) << (Messages.empty() ? "" : Messages.back().Text.toStdString());
    EXPECT_EQ(ReadAll(Client() + QStringLiteral("QB0001.slp")),
              StringToAnsi(QString(cases[1].Slp).replace(QStringLiteral("\t\r\n"), QStringLiteral("\t\t201\r\n"))));
    EXPECT_EQ(ReadAll(Client() + QStringLiteral("QB0001.cls")), cases[1].Cls);
    EXPECT_EQ(ReadAll(Client() + QStringLiteral("RENDO.CSV")), QByteArray("51,20241218,12345600,QB0001,20240410,20240411,1,2\r\n"));
}

// A delivery that fails inside the marking transaction: its box comes once
// the marking is rolled back, and nothing of it stays (no mark, no number,
// no history row), for every kind of delivery and every way it fails.
class KwFailedDelivery : public KwLinkFiles {
protected:
    struct TBox {
        int Code = 0;
        QString Text;
        bool OpenTransaction = false;
    };
    void SetUp() override
    {
        KwLinkFiles::SetUp();
        if (HasFatalFailure())
            return;
        FFixtureHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            if (YesToQuestions && R.Kind == mtConfirmation)
                return dmrYes;
            Boxes.push_back({R.ErrorCode, R.Text, Conn()->InTransaction()});
            return dmrOk;
        });
        TKwTestSlip s;
        s.Id = QStringLiteral("U000000000000001");
        AddSlip(s);
    }
    void TearDown() override
    {
        SetMessageDialogHook(FFixtureHook);
        QFile::remove(MediumPath());
        KwLinkFiles::TearDown();
    }
    static QString MediumPath() { return ToLocalPath(QStringLiteral("C:\\Kw1jidos.mfl")); }
    // Makes the file of the current settings as the output dialog does.
    bool Make()
    {
        Boxes.clear();
        TDMQBSTKWSLIP dm;
        dm.BeforePlacing = Placing;
        if (!dm.MakeList(20240630)) {
            ADD_FAILURE() << "nothing pending";
            return true;
        }
        if (DM_CTRLINFO->AsInteger(QStringLiteral("KND_RENDO_SYSTEM")) == 4)
            return dm.MakeShiwakeFileKW4(20240630);
        if (DM_CTRLINFO->AsInteger(QStringLiteral("IS_KYOYU_RENDO")) == 1)
            return dm.MakeKyoyuRendoSwk(20240630);
        return dm.MakeJidosFile(20240630);
    }
    // The run failed with the one box Code (its text holding Part), shown
    // with no transaction open, and left the slip pending.
    void ExpectFailedAfterRollback(bool Made, int Code, const QString& Part)
    {
        EXPECT_FALSE(Made) << "a failed delivery is a failure";
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Code, Code);
        EXPECT_TRUE(Boxes[0].Text.contains(Part)) << Boxes[0].Text.toStdString();
        EXPECT_FALSE(Boxes[0].OpenTransaction) << "the box waits for the rollback";
        EXPECT_FALSE(Conn()->InTransaction());
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_KW_CNV FROM QB_URDENPYO")).toInt(), 0);
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(JIDO_SIWAKE_NO), 0) FROM QB_URMEISAI")).toInt(), 0);
        EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 0);
        EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("LAST_JIDOSIWAKE_NO")), 0);
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 0);
    }
    std::vector<TBox> Boxes;
    // Called as each delivered file is put in place.
    std::function<void(const QString&)> Placing;
    // Questions are answered Yes (and not counted among the boxes).
    bool YesToQuestions = false;

private:
    TQBMessageDialogHook FFixtureHook;
};

TEST_F(KwFailedDelivery, RecordFileToAMedium)
{
    const QString made = QStringLiteral("仕訳データの作成に失敗しました。");
    UseMedium(QStringLiteral("C"));
    // another product holds the link mutex while the file would be copied
    {
        SCOPED_TRACE("link mutex held");
        auto other = CreateProgramMutex(QString::fromLatin1(kMrlLockMutexName));
        ASSERT_NE(other, nullptr);
        ExpectFailedAfterRollback(Make(), 772, QStringLiteral("他システムで仕訳連動処理"));
        EXPECT_FALSE(QFileInfo::exists(MediumPath()));
    }
    // the medium's file leads into a folder that is gone: the copy fails
    {
        SCOPED_TRACE("medium takes no file");
        QTemporaryDir gone(UserTempFolder() + QStringLiteral("/gone-XXXXXX"));
        ASSERT_TRUE(gone.isValid());
        const QString nowhere = gone.filePath(QStringLiteral("sub/Kw1jidos.mfl"));
        ASSERT_TRUE(QFile::link(nowhere, MediumPath()));
        ExpectFailedAfterRollback(Make(), 971, made);
        QFile::remove(MediumPath());
    }
    // the same run with the medium free: made, marked and recorded
    Boxes.clear();
    EXPECT_TRUE(Make());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 1);
}

TEST_F(KwFailedDelivery, NewestGenerationPairIntoAFolderThatIsGone)
{
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4"));
    QTemporaryDir target(UserTempFolder() + QStringLiteral("/kw4-XXXXXX"));
    ASSERT_TRUE(target.isValid());
    const QString folder = target.filePath(QStringLiteral("gone"));
    QBDialogHooks().SaveFile = [&folder](TQBSaveFileRequest& R) {
        R.FileName = folder + QStringLiteral("/JOURNAL.slp");
        return true;
    };
    ExpectFailedAfterRollback(Make(), 0, QStringLiteral("仕訳データの作成に失敗しました。"));
    EXPECT_NE(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("KWFILE")), ToWindowsPath(folder + QLatin1Char('/')))
        << "a failed pair does not become the next suggestion";
}

TEST_F(KwFailedDelivery, SharedFolderPairThatCannotBePlaced)
{
    SharedFolderOn();
    const QString made = QStringLiteral("仕訳データの作成に失敗しました。");
    const QString csv = Client() + QStringLiteral("RENDO.CSV");
    auto writeCsv = [&csv](const QByteArray& Bytes) {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Bytes);
    };
    QByteArray full;
    for (int i = 1; i <= 9999; ++i)
        full += QStringLiteral("51,20230101,10000000,QB%1,20230101,20230131,1,2\r\n").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
    const struct {
        const char* Name;
        const char* Blocked; // a folder standing where the file would go
        QByteArray Registry;
        int Code;
        QString Part;
    } cases[] = {
        {"registry damaged", nullptr, "51,20240101,x,QB0001,1,2,3\r\n", 819, QStringLiteral("RENDO.CSV")},
        {"every name taken", nullptr, full, 817, QStringLiteral("(QB0001～QB9999)")},
        {"journal file blocked", "QB0001.slp", QByteArray(), 817, made},
        {"department file blocked", "QB0001.cls", QByteArray(), 818, made},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(QDir().mkpath(Client()));
        writeCsv(c.Registry);
        if (c.Blocked) {
            ASSERT_TRUE(QDir(Client()).mkdir(QLatin1String(c.Blocked)));
        }
        ExpectFailedAfterRollback(Make(), c.Code, c.Part);
        EXPECT_EQ(ReadAll(csv), c.Registry) << "the registry as it was";
        for (const char* ext : {".slp", ".cls"})
            EXPECT_FALSE(QFileInfo(Client() + QStringLiteral("QB0001") + QLatin1String(ext)).isFile()) << ext << " taken back";
        EXPECT_FALSE(TCtrlFldRendo(7, Share.path()).IsLocked()) << "the folder is freed";
        if (c.Blocked) {
            ASSERT_TRUE(QDir(Client()).rmdir(QLatin1String(c.Blocked)));
        }
    }
}

// The registry can be read but not written (it lies on a disk that turned
// read-only): the placed pair is taken back.
TEST_F(KwFailedDelivery, SharedFolderRegistryThatCannotBeWritten)
{
    TSmallDisk disk;
    QB_REQUIRE_SMALL_DISK(disk);
    ASSERT_TRUE(disk.Put(QStringLiteral("RENDO.CSV"), QByteArray()));
    ASSERT_TRUE(disk.SetReadOnly(true));
    SharedFolderOn();
    ASSERT_TRUE(QDir().mkpath(Client()));
    QFile::remove(Client() + QStringLiteral("RENDO.CSV"));
    ASSERT_TRUE(QFile::link(disk.FilePath(QStringLiteral("RENDO.CSV")), Client() + QStringLiteral("RENDO.CSV")));
    ExpectFailedAfterRollback(Make(), 819, QStringLiteral("仕訳データの作成に失敗しました。"));
    EXPECT_FALSE(QFileInfo::exists(Client() + QStringLiteral("QB0001.slp")));
    EXPECT_FALSE(QFileInfo::exists(Client() + QStringLiteral("QB0001.cls")));
    EXPECT_FALSE(TCtrlFldRendo(7, Share.path()).IsLocked()) << "the folder is freed";
    QFile::remove(Client() + QStringLiteral("RENDO.CSV"));
    ASSERT_TRUE(disk.SetReadOnly(false));
}

// The destination is taken away just as a file is put in place (a medium
// pulled out, a folder gone): the run fails with its box once the marking
// is rolled back, and what was already put in place of the set is taken
// back, so no slip is marked for a file that is not there.
TEST_F(KwFailedDelivery, AFileThatCannotBePutInPlaceLeavesTheSlipsPending)
{
    const QString made = QStringLiteral("仕訳データの作成に失敗しました。");
    QTemporaryDir kw4(UserTempFolder() + QStringLiteral("/kw4-XXXXXX"));
    ASSERT_TRUE(kw4.isValid());
    const QString mediumFolder = QFileInfo(MediumPath()).absolutePath();
    const struct {
        const char* Name;
        QString Folder;
        const char* Blocked;  // the file whose place becomes a folder
        const char* TakenBack; // the file of the set put in place before it
        int Code;
    } cases[] = {
        {"record file to a medium", mediumFolder, "Kw1jidos.mfl", nullptr, 971},
        {"newest generation's pair", kw4.path(), "JOURNAL.cls", "JOURNAL.slp", 0},
        {"shared folder", Client(), "QB0001.cls", "QB0001.slp", 818},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Folder == mediumFolder) {
            UseMedium(QStringLiteral("C"));
        } else if (c.Folder == kw4.path()) {
            SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4"));
            QBDialogHooks().SaveFile = [&kw4](TQBSaveFileRequest& R) {
                R.FileName = kw4.filePath(QStringLiteral("JOURNAL.slp"));
                return true;
            };
        } else {
            SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 2"));
            SharedFolderOn();
            ASSERT_TRUE(QDir().mkpath(Client()));
            TCtrlFldRendo(7, Share.path());
        }
        const QByteArray registry = ReadAll(Client() + QStringLiteral("RENDO.CSV"));
        const QString blocked = QDir(c.Folder).filePath(QLatin1String(c.Blocked));
        Placing = [&blocked](const QString& File) {
            if (QDir::cleanPath(File) == QDir::cleanPath(blocked))
                QDir().mkdir(blocked);
        };
        ExpectFailedAfterRollback(Make(), c.Code, made);
        Placing = nullptr;
        EXPECT_TRUE(QFileInfo(blocked).isDir()) << "the folder in the file's place stays";
        if (c.TakenBack) {
            EXPECT_FALSE(QFileInfo::exists(QDir(c.Folder).filePath(QLatin1String(c.TakenBack)))) << "taken back";
        }
        EXPECT_EQ(ReadAll(Client() + QStringLiteral("RENDO.CSV")), registry) << "the registry as it was";
        EXPECT_FALSE(TCtrlFldRendo(7, Share.path()).IsLocked()) << "the folder is freed";
        for (const QString& n : QDir(c.Folder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(n.endsWith(QStringLiteral(".tmp"))) << n.toStdString() << " left behind";
        ASSERT_TRUE(QDir().rmdir(blocked));
        SetCtrl(QStringLiteral("IS_KYOYU_RENDO = 0"));
    }
}

// The commit fails after a pair was put in place over the former pair the
// user agreed to replace: the former pair is put back byte for byte.
TEST_F(KwFailedDelivery, ACommitThatFailsPutsBackThePairThatWasReplaced)
{
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4"));
    QTemporaryDir kw4(UserTempFolder() + QStringLiteral("/kw4-XXXXXX"));
    ASSERT_TRUE(kw4.isValid());
    const QByteArray slp("former journal"), cls("former departments");
    for (const auto& [file, bytes] : {std::pair{"JOURNAL.slp", slp}, std::pair{"JOURNAL.cls", cls}}) {
        QFile f(kw4.filePath(QLatin1String(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QBDialogHooks().SaveFile = [&kw4](TQBSaveFileRequest& R) {
        R.FileName = kw4.filePath(QStringLiteral("JOURNAL.slp"));
        return true;
    };
    YesToQuestions = true;
    int placed = 0;
    Placing = [&placed](const QString&) { ++placed; };
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_TEST_COMMIT 'commit refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_TEST_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                                   "IF (EXISTS (SELECT 1 FROM QB_SLIPFILE)) THEN EXCEPTION E_TEST_COMMIT; END"));
    ExpectFailedAfterRollback(Make(), 0, QStringLiteral("commit refused"));
    Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_TEST_COMMIT"));
    Conn()->ExecSQL(QStringLiteral("DROP EXCEPTION E_TEST_COMMIT"));
    EXPECT_EQ(placed, 2) << "both files were put in place before the commit";
    EXPECT_EQ(ReadAll(kw4.filePath(QStringLiteral("JOURNAL.slp"))), slp);
    EXPECT_EQ(ReadAll(kw4.filePath(QStringLiteral("JOURNAL.cls"))), cls);
    EXPECT_EQ(QDir(kw4.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
}

// The marking's commit fails (the engine refuses it): nothing is delivered,
// no temporary file is left at the destination and the slips stay pending;
// once the cause is gone the same run delivers and marks.
TEST_F(KwFailedDelivery, ACommitThatFailsDeliversNothing)
{
    QTemporaryDir kw4(UserTempFolder() + QStringLiteral("/kw4-XXXXXX"));
    ASSERT_TRUE(kw4.isValid());
    const QString mediumFolder = QFileInfo(MediumPath()).absolutePath();
    const struct {
        const char* Name;
        QString Folder;                  // the destination
        QStringList Delivered;           // what a run puts there
        QStringList Before;              // what stands there before the run
    } cases[] = {
        {"record file to a medium", mediumFolder, {QStringLiteral("Kw1jidos.mfl")}, {}},
        {"newest generation's pair", kw4.path(), {QStringLiteral("JOURNAL.cls"), QStringLiteral("JOURNAL.slp")}, {}},
        {"shared folder", Client(),
         {QStringLiteral("FLD_LOCK.INI"), QStringLiteral("QB0001.cls"), QStringLiteral("QB0001.slp"), QStringLiteral("RENDO.CSV")},
         {QStringLiteral("FLD_LOCK.INI"), QStringLiteral("RENDO.CSV")}},
    };
    auto entries = [](const QString& Folder, const QStringList& Of) {
        QStringList names;
        for (const QString& n : QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            for (const QString& o : Of)
                if (n == o || n.startsWith(QLatin1Char('.') + o)) {
                    names << n;
                    break;
                }
        return names.join(QLatin1Char(',')).toStdString();
    };
    int asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Folder == mediumFolder) {
            UseMedium(QStringLiteral("C"));
        } else if (c.Folder == kw4.path()) {
            SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4"));
            // once a run: a pair left standing asks again, and the second
            // answer cancels
            QBDialogHooks().SaveFile = [&kw4, &asked](TQBSaveFileRequest& R) {
                R.FileName = kw4.filePath(QStringLiteral("JOURNAL.slp"));
                return ++asked == 1;
            };
        } else {
            SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 2"));
            SharedFolderOn();
            ASSERT_TRUE(QDir().mkpath(Client()));
            TCtrlFldRendo(7, Share.path());
        }
        Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_TEST_COMMIT 'commit refused'"));
        Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_TEST_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                                       "IF (EXISTS (SELECT 1 FROM QB_SLIPFILE)) THEN EXCEPTION E_TEST_COMMIT; END"));
        const QByteArray registry = ReadAll(Client() + QStringLiteral("RENDO.CSV"));
        asked = 0;
        ExpectFailedAfterRollback(Make(), 0, QStringLiteral("commit refused"));
        EXPECT_EQ(entries(c.Folder, c.Delivered), c.Before.join(QLatin1Char(',')).toStdString()) << "nothing delivered, no temporary file";
        EXPECT_EQ(ReadAll(Client() + QStringLiteral("RENDO.CSV")), registry) << "the registry as it was";
        EXPECT_FALSE(TCtrlFldRendo(7, Share.path()).IsLocked()) << "the folder is freed";

        Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_TEST_COMMIT"));
        Conn()->ExecSQL(QStringLiteral("DROP EXCEPTION E_TEST_COMMIT"));
        asked = 0;
        EXPECT_TRUE(Make());
        EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? "" : Boxes[0].Text.toStdString());
        EXPECT_EQ(entries(c.Folder, c.Delivered), c.Delivered.join(QLatin1Char(',')).toStdString()) << "delivered, no temporary file";
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_KW_CNV FROM QB_URDENPYO")).toInt(), 2);
        EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 1);
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 1);
        // the next kind starts from the same pending slip
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SLIPFILE"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_KW_CNV = 0"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET JIDO_SIWAKE_NO = 0"));
        SetCtrl(QStringLiteral("LAST_JIDOSIWAKE_NO = 0, IS_KYOYU_RENDO = 0"));
    }
}

// A re-making whose history row cannot be recorded, or that fails on its
// way: the re-making is a failure, its box comes with no transaction open,
// and no re-made row stays.
class KwFailedReMake : public KwFailedDelivery {
protected:
    void SetUp() override
    {
        KwFailedDelivery::SetUp();
        if (HasFatalFailure())
            return;
        // the overwrite question of the save dialog is answered yes
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes.push_back({R.ErrorCode, R.Text, Conn()->InTransaction()});
            return dmrYes;
        });
    }
    // The history table refuses every re-made row while On.
    void RefuseRemadeRows(bool On)
    {
        if (On) {
            Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_TEST_REMAKE 'history refused'"));
            Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_TEST_REMAKE FOR QB_SLIPFILE BEFORE INSERT AS BEGIN "
                                           "IF (NEW.IS_REMAKE = 1) THEN EXCEPTION E_TEST_REMAKE; END"));
        } else {
            Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_TEST_REMAKE"));
            Conn()->ExecSQL(QStringLiteral("DROP EXCEPTION E_TEST_REMAKE"));
        }
    }
    int Remade() { return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE WHERE IS_REMAKE = 1")).toInt(); }
    int LastRecNo() { return Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(REC_NO) FROM QB_SLIPFILE")).toInt(); }
};

// The newest generation's pair, made again as a new pair and over a pair
// that stands there: with its history row refused, the folder holds what
// it held before.
TEST_F(KwFailedReMake, NewestGenerationPairIsTakenBackWhenItsHistoryRowFails)
{
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4"));
    QTemporaryDir target(UserTempFolder() + QStringLiteral("/kw4-XXXXXX"));
    ASSERT_TRUE(target.isValid());
    QString chosen = target.filePath(QStringLiteral("JOURNAL.slp"));
    QBDialogHooks().SaveFile = [&chosen](TQBSaveFileRequest& R) {
        R.FileName = chosen;
        return true;
    };
    ASSERT_TRUE(Make());
    const int rec = LastRecNo();
    const QByteArray slp = ReadAll(target.filePath(QStringLiteral("JOURNAL.slp")));
    const QByteArray cls = ReadAll(target.filePath(QStringLiteral("JOURNAL.cls")));
    ASSERT_FALSE(slp.isEmpty());
    for (const auto& [file, bytes] : {std::pair{"OLD.slp", QByteArray("former journal")}, std::pair{"OLD.cls", QByteArray("former departments")}}) {
        QFile f(target.filePath(QLatin1String(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    RefuseRemadeRows(true);
    const struct {
        const char* Name;
        QByteArray Slp, Cls; // empty: no such file before
    } cases[] = {{"NEW", {}, {}}, {"OLD", "former journal", "former departments"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        chosen = target.filePath(QLatin1String(c.Name) + QStringLiteral(".slp"));
        TDMQBSTKWSLIP again;
        EXPECT_FALSE(again.ReMakeRendoFile(rec)) << "a re-making without its history row is a failure";
        ASSERT_FALSE(Boxes.empty());
        EXPECT_TRUE(Boxes.back().Text.contains(QStringLiteral("history refused"))) << Boxes.back().Text.toStdString();
        EXPECT_FALSE(Boxes.back().OpenTransaction);
        EXPECT_FALSE(Conn()->InTransaction());
        for (const auto& [ext, former] : {std::pair{".slp", c.Slp}, std::pair{".cls", c.Cls}}) {
            const QString file = target.filePath(QLatin1String(c.Name) + QLatin1String(ext));
            if (former.isEmpty())
                EXPECT_FALSE(QFileInfo::exists(file)) << ext << " taken back";
            else
                EXPECT_EQ(ReadAll(file), former) << ext << " as it was";
        }
        EXPECT_EQ(Remade(), 0);
    }
    // the history takes the row again: the pair is made and recorded
    RefuseRemadeRows(false);
    Boxes.clear();
    chosen = target.filePath(QStringLiteral("NEW.slp"));
    TDMQBSTKWSLIP again;
    EXPECT_TRUE(again.ReMakeRendoFile(rec));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(ReadAll(target.filePath(QStringLiteral("NEW.slp"))), slp);
    EXPECT_EQ(ReadAll(target.filePath(QStringLiteral("NEW.cls"))), cls);
    EXPECT_EQ(Remade(), 1);
}

// The record file made again onto the medium that holds the file the
// accounting product has read: with its history row refused, the medium
// keeps that file (a file left there unread would refuse the next try).
TEST_F(KwFailedReMake, RecordFileOnTheMediumIsTakenBackWhenItsHistoryRowFails)
{
    UseMedium(QStringLiteral("C"));
    ASSERT_TRUE(Make());
    const int rec = LastRecNo();
    {
        QFile f(MediumPath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(2 * 170 + 21));
        f.write("1");
    }
    const QByteArray read = ReadAll(MediumPath());
    ASSERT_EQ(read.size(), 11 * 170);
    // the drive is given once a re-making; a refused medium's second ask is
    // cancelled
    int asks = 0;
    QBDialogHooks().SelectDrive = [&asks](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
        Drive = QStringLiteral("C");
        return ++asks == 1;
    };
    RefuseRemadeRows(true);
    Boxes.clear();
    {
        TDMQBSTKWSLIP again;
        EXPECT_FALSE(again.ReMakeRendoFile(rec));
    }
    ASSERT_FALSE(Boxes.empty());
    EXPECT_TRUE(Boxes.back().Text.contains(QStringLiteral("history refused"))) << Boxes.back().Text.toStdString();
    EXPECT_FALSE(Boxes.back().OpenTransaction);
    EXPECT_EQ(ReadAll(MediumPath()), read) << "the medium as it was";
    EXPECT_EQ(Remade(), 0);
    // the history takes the row again: the file is made and recorded
    RefuseRemadeRows(false);
    Boxes.clear();
    asks = 0;
    TDMQBSTKWSLIP again;
    EXPECT_TRUE(again.ReMakeRendoFile(rec));
    EXPECT_TRUE(Boxes.empty());
    QByteArray unread = read;
    unread[2 * 170 + 21] = ' ';
    EXPECT_EQ(ReadAll(MediumPath()), unread);
    EXPECT_EQ(Remade(), 1);
}

// The shared link's set made again after the accounting product took the
// first one (its files and registry line gone): with the history row
// refused, the new set is taken back, so the folder offers no pair that the
// history does not know.
TEST_F(KwFailedReMake, SharedFolderSetIsTakenBackWhenItsHistoryRowFails)
{
    SharedFolderOn();
    ASSERT_TRUE(Make());
    const int rec = LastRecNo();
    const QString csv = Client() + QStringLiteral("RENDO.CSV");
    for (const char* ext : {".slp", ".cls"})
        ASSERT_TRUE(QFile::remove(Client() + QStringLiteral("QB0001") + QLatin1String(ext)));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    auto pairs = [this] {
        return QDir(Client()).entryList({QStringLiteral("QB*")}, QDir::Files | QDir::Hidden).join(QLatin1Char(',')).toStdString();
    };
    RefuseRemadeRows(true);
    Boxes.clear();
    bool made = true;
    {
        TDMQBSTKWSLIP again;
        made = again.ReMakeRendoFile(rec);
    }
    RefuseRemadeRows(false);
    EXPECT_FALSE(made);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Code, 811);
    EXPECT_FALSE(Boxes[0].OpenTransaction);
    EXPECT_EQ(pairs(), "") << "the set is taken back";
    EXPECT_EQ(ReadAll(csv), QByteArray()) << "the registry as it was";
    EXPECT_FALSE(TCtrlFldRendo(7, Share.path()).IsLocked()) << "the folder is freed";
    EXPECT_EQ(Remade(), 0);
    // the history takes the row again: the set is placed and recorded
    Boxes.clear();
    TDMQBSTKWSLIP again;
    EXPECT_TRUE(again.ReMakeRendoFile(rec));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(pairs(), "QB0001.cls,QB0001.slp");
    EXPECT_FALSE(ReadAll(csv).isEmpty());
    EXPECT_EQ(Remade(), 1);
}

// The shared link's set made again: whatever fails on the way says the
// making failed (811), never the bare text of the error.
TEST_F(KwFailedReMake, SharedFolderSetSaysTheMakingFailed)
{
    SharedFolderOn();
    ASSERT_TRUE(Make());
    const int rec = LastRecNo();
    const QString csv = Client() + QStringLiteral("RENDO.CSV");
    const QByteArray registry = ReadAll(csv);
    ASSERT_FALSE(registry.isEmpty());
    const struct {
        const char* Name;
        std::function<void(bool)> Break;
    } cases[] = {
        {"history row refused", [this](bool On) { RefuseRemadeRows(On); }},
        {"PC folder unreadable",
         [this](bool On) {
             Conn()->ExecSQL(On ? QStringLiteral("ALTER TABLE QB_PCINFO ALTER KYOYU_RENDO_PATH TO TEST_RENDO_PATH")
                                : QStringLiteral("ALTER TABLE QB_PCINFO ALTER TEST_RENDO_PATH TO KYOYU_RENDO_PATH"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Break(true);
        Boxes.clear();
        bool made = true;
        {
            TDMQBSTKWSLIP again;
            EXPECT_NO_THROW(made = again.ReMakeRendoFile(rec));
        }
        c.Break(false);
        EXPECT_FALSE(made);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Code, 811);
        EXPECT_EQ(Boxes[0].Text, QStringLiteral("仕訳データの作成に失敗しました。"));
        EXPECT_FALSE(Boxes[0].OpenTransaction);
        EXPECT_EQ(Remade(), 0);
        EXPECT_EQ(ReadAll(csv), registry) << "the registry holds the set once";
        EXPECT_FALSE(TCtrlFldRendo(7, Share.path()).IsLocked()) << "the folder is freed";
    }
    // made again with nothing broken: the registered set is recorded
    Boxes.clear();
    TDMQBSTKWSLIP again;
    EXPECT_TRUE(again.ReMakeRendoFile(rec));
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Remade(), 1);
}
