// The peer exchange's screens of both sides: the registration of peer PCs
// (kept in MSTPC.INI), the status list (QB2.LOG), the sharing settings, the
// network drive mapping with the set-up medium, the deletion of a peer
// company's copy, the status window and the caption suffix of the peer
// program.
#include "peer/QBCFQBPC.h"
#include "peer/QBRCQBPC.h"
#include "peer/QBSHAREDRV.h"
#include "peer/QBSLCPNYPC.h"
#include "peer/QBWNPtoP.h"
#include "peer/QBWNQBPC.h"
#include "peer/QB_PtoP.h"

#include "controls/ssEdit.h"
#include "controls/ssFileControl.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "core/QBCompanyRegistry.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "platform/win/NetShares.h"
#include "peer/QBMCPtoP.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TFMWGPR_081.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssCommonFolder.h"
#include "shell/QBTextUtils.h"
#include "support/ModalRun.h"
#include "support/ReaderMutation.h"
#include "support/WidgetFixture.h"

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

class PeerScreens : public WidgetFixture {
protected:
    // A set-up medium of the master at 10.1.2.3 whose two folders, Pg and
    // its P2P folder, hold the master's files; the drive dialog picks it.
    QString MasterMedium(const QString& Pg)
    {
        QDir().mkpath(Pg + QStringLiteral("/P2P"));
        QFile(Pg + QStringLiteral("/QB2.INI")).open(QIODevice::WriteOnly);
        QFile(Pg + QStringLiteral("/P2P/MSTPC.INI")).open(QIODevice::WriteOnly);
        const QString medium = Tmp.filePath(QStringLiteral("medium"));
        QDir().mkpath(medium);
        const QString file = QDir(medium).filePath(QStringLiteral("QBMSTPC.INI"));
        WriteProfileString(file, QStringLiteral("CONTROL"), QStringLiteral("MSTIP"), QStringLiteral("10.1.2.3"));
        WriteProfileString(file, QStringLiteral("CONTROL"), QStringLiteral("MSTPCNAME"), QStringLiteral("MASTER"));
        WriteProfileString(file, QStringLiteral("CONTROL"), QString::fromLatin1(MediumProgramFolderKey), Pg);
        WriteProfileString(file, QStringLiteral("CONTROL"), QString::fromLatin1(MediumP2PFolderKey), Pg + QStringLiteral("/P2P"));
        QBDialogHooks().SelectDrive = [medium](const QString&, const QString&, unsigned, const QString&, QString& Chosen) {
            Chosen = QString(AssignFolderDrive(medium)) + u':';
            return Chosen.size() == 2;
        };
        return medium;
    }
    QTemporaryDir Tmp;
    QStringList Messages;
    QList<int> Codes;
    TssMDialogModalResult Answer = dmrYes;
    TQBMessageDialogHook OldHook;
    // The master's drives and address as the sharing settings record them
    // in this user's QB2.INI, which outlives the test: a drive left there
    // sends every later test's exchange folder to a drive that no longer
    // exists. Each test leaves them as it found them.
    static constexpr const char* MasterKeys[] = {"MSTPC1", "MSTDATA1", "MSTIP1", "MSTPCNAME1"};
    QStringList KeptMasterKeys;

    void SetUp() override
    {
        for (const char* k : MasterKeys)
            KeptMasterKeys << ReadSystemIni(QStringLiteral("Control"), QString::fromLatin1(k));
        ASSERT_TRUE(Tmp.isValid());
        SetMasterP2PFolder(Tmp.filePath(QStringLiteral("master")));
        QDir().mkpath(Tmp.filePath(QStringLiteral("master")));
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            Codes << r.ErrorCode;
            return Answer;
        });
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("Z2_1"));
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("Z2_1"));
        TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("Z2_1"));
        TLK_EXEINFO.CompanyCd = 1;
    }
    void TearDown() override
    {
        SetMessageDialogHook(OldHook);
        SetMasterP2PFolder(QString());
        SetMasterPcProgramFolder(QString());
        ResetQBDialogHooks();
        SetNetShareProgram(QString());
        for (int i = 0; i < KeptMasterKeys.size(); ++i) {
            const QString key = QString::fromLatin1(MasterKeys[i]);
            if (ReadSystemIni(QStringLiteral("Control"), key) != KeptMasterKeys.at(i))
                WriteSystemIni(QStringLiteral("Control"), key, KeptMasterKeys.at(i));
        }
        WidgetFixture::TearDown();
    }
    QString MstPc() const { return Tmp.filePath(QStringLiteral("master/MSTPC.INI")); }
    static void Enter() { Key(Qt::Key_Return); }
};

TEST(PeerRegistration, AddressPartsAreJoinedCheckedAndNumbered)
{
    const struct {
        QStringList Parts;
        const char* Joined;
        bool Valid;
    } cases[] = {
        {{"192", "168", "", "5"}, "192.168.  0.  5", true},
        {{"10", "0", "0", "1"}, " 10.  0.  0.  1", true},
        {{"", "", "", ""}, "", false},
        {{"256", "1", "1", "1"}, "256.  1.  1.  1", false},
        {{"1a", "1", "1", "1"}, " 1a.  1.  1.  1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Joined);
        const QString j = TFMQBRCQBPC::JoinIpParts(c.Parts);
        EXPECT_EQ(j, QString::fromLatin1(c.Joined));
        EXPECT_EQ(TFMQBRCQBPC::IsValidIp(j), c.Valid);
    }
    EXPECT_EQ(TFMQBRCQBPC::RowNumberText(1), QStringLiteral("  1"));
    EXPECT_EQ(TFMQBRCQBPC::RowNumberText(10), QStringLiteral(" 10"));
    EXPECT_EQ(TFMQBRCQBPC::RowNumberText(100), QStringLiteral("100"));
}

// The address typed as 192, 168, an empty part and 5 is stored as
// 192.168.0.5 and shown right-aligned; the same address in a second row is
// refused; closing with Yes writes the list.
TEST_F(PeerScreens, RegistrationByKeysStoresTheAddressAndRefusesItTwice)
{
    TFMQBRCQBPC f;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(Focus(), f.edtIP01);
            Type(QStringLiteral("192"));
            Key(Qt::Key_Period);
            ASSERT_EQ(Focus(), f.edtIP02);
            Type(QStringLiteral("168"));
            Enter();
            Enter(); // the third part stays empty
            ASSERT_EQ(Focus(), f.edtIP04);
            Type(QStringLiteral("5"));
            Enter();
            ASSERT_EQ(Focus(), f.edtPC);
            Type(QStringLiteral("PC-A"));
            Enter();
            ASSERT_EQ(Focus(), f.edtUser);
            Type(QStringLiteral("ADMIN"));
            Enter();
            EXPECT_EQ(f.List->Count(), 1);
            EXPECT_EQ(f.sgrQBPC->Cells(1, 1), QStringLiteral("192.168.  0.  5"));
            EXPECT_EQ(f.sgrQBPC->Cells(0, 1), QStringLiteral("  1"));
            // the same address again
            ASSERT_EQ(Focus(), f.edtIP01);
            EXPECT_EQ(f.sgrQBPC->Row(), 2);
            for (const char* p : {"192", "168", "0", "5"}) {
                Type(QString::fromLatin1(p));
                Enter();
            }
            Type(QStringLiteral("PC-B"));
            Enter();
            Enter();
            EXPECT_EQ(f.List->Count(), 1);
            EXPECT_TRUE(Messages.contains(QStringLiteral("すでに登録されているＩＰアドレスです。"))) << Messages.join(u'|').toStdString();
            EXPECT_EQ(Focus(), f.edtIP01);
            Messages.clear();
            Key(Qt::Key_F10);
        },
        [&] { f.Execute(); });
    EXPECT_TRUE(Messages.contains(QStringLiteral("更新しますか？"))) << Messages.join(u'|').toStdString();
    EXPECT_EQ(ReadProfileString(MstPc(), QStringLiteral("INFO"), QStringLiteral("PC")), QStringLiteral("1"));
    EXPECT_EQ(ReadProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC001")), QStringLiteral("192.168.0.5"));
    EXPECT_EQ(ReadProfileString(MstPc(), QStringLiteral("192.168.0.5"), QStringLiteral("PCNAME")), QStringLiteral("PC-A"));
    EXPECT_EQ(ReadProfileString(MstPc(), QStringLiteral("192.168.0.5"), QStringLiteral("USERNAME")), QStringLiteral("ADMIN"));
}

// A row refused on Enter (no address, the address of another row, or not
// an address) keeps what it stored: entering its cells again shows the
// stored address and names, not what was typed, and nothing is taken into
// the list.
TEST_F(PeerScreens, ARowRefusedOnEnterShowsItsStoredValuesAgain)
{
    WriteProfileString(MstPc(), QStringLiteral("INFO"), QStringLiteral("PC"), QStringLiteral("2"));
    WriteProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC001"), QStringLiteral("10.0.0.7"));
    WriteProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC002"), QStringLiteral("10.0.0.8"));
    WriteProfileString(MstPc(), QStringLiteral("10.0.0.7"), QStringLiteral("PCNAME"), QStringLiteral("受付"));
    WriteProfileString(MstPc(), QStringLiteral("10.0.0.7"), QStringLiteral("USERNAME"), QStringLiteral("山田"));
    WriteProfileString(MstPc(), QStringLiteral("10.0.0.8"), QStringLiteral("PCNAME"), QStringLiteral("倉庫"));
    WriteProfileString(MstPc(), QStringLiteral("10.0.0.8"), QStringLiteral("USERNAME"), QStringLiteral("佐藤"));
    const QString duplicate = QStringLiteral("すでに登録されているＩＰアドレスです。");
    const struct {
        const char* Name;
        int Row; // 2 the second PC, 3 the new row
        QStringList Typed;
        QStringList Shown; // the four address edits on entering again
        const char* Pc;
        const char* User;
        bool Duplicate;
    } cases[] = {
        {"stored row, address cleared", 2, {"", "", "", ""}, {"10", "0", "0", "8"}, "倉庫", "佐藤", false},
        {"stored row, the other's address", 2, {"10", "0", "0", "7"}, {"10", "0", "0", "8"}, "倉庫", "佐藤", true},
        {"stored row, not an address", 2, {"10", "0", "0", "999"}, {"10", "0", "0", "8"}, "倉庫", "佐藤", false},
        {"new row, no address", 3, {"", "", "", ""}, {"", "", "", ""}, "", "", false},
        {"new row, a stored address", 3, {"10", "0", "0", "8"}, {"", "", "", ""}, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        TFMQBRCQBPC f;
        TssEdit* const ips[] = {f.edtIP01, f.edtIP02, f.edtIP03, f.edtIP04};
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.sgrQBPC->Row(), 3);
                if (c.Row == 2)
                    Key(Qt::Key_Up);
                ASSERT_EQ(f.sgrQBPC->Row(), c.Row);
                for (int i = 0; i < 4; ++i) {
                    ASSERT_EQ(Focus(), ips[i]);
                    ips[i]->SetText(c.Typed.at(i));
                    Enter();
                }
                ASSERT_EQ(Focus(), f.edtPC);
                f.edtPC->SetText(QStringLiteral("打鍵端末"));
                Enter();
                ASSERT_EQ(Focus(), f.edtUser);
                f.edtUser->SetText(QStringLiteral("打鍵者"));
                Enter();
                EXPECT_EQ(Messages.contains(duplicate), c.Duplicate) << Messages.join(u'|').toStdString();
                ASSERT_EQ(Focus(), f.edtIP01);
                EXPECT_EQ(f.sgrQBPC->Row(), c.Row);
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(ips[i]->Text(), c.Shown.at(i)) << i;
                for (int i = 0; i < 4; ++i)
                    Enter();
                ASSERT_EQ(Focus(), f.edtPC);
                EXPECT_EQ(f.edtPC->Text(), QString::fromUtf8(c.Pc));
                Enter();
                ASSERT_EQ(Focus(), f.edtUser);
                EXPECT_EQ(f.edtUser->Text(), QString::fromUtf8(c.User));
                ASSERT_EQ(f.List->Count(), 2);
                const TFMQBRCQBPC::TDisp_Rec second = f.List->Item<TFMQBRCQBPC::TDisp_Rec>(1);
                EXPECT_EQ(FixedToStr(second.IP), QStringLiteral(" 10.  0.  0.  8"));
                EXPECT_EQ(FixedToStr(second.PC), QStringLiteral("倉庫"));
                EXPECT_EQ(FixedToStr(second.USER), QStringLiteral("佐藤"));
                EXPECT_FALSE(f.bChg);
                Key(Qt::Key_F10);
            },
            [&] { f.Execute(); });
        EXPECT_FALSE(Messages.contains(QStringLiteral("更新しますか？"))) << Messages.join(u'|').toStdString();
        EXPECT_EQ(ReadProfileString(MstPc(), QStringLiteral("INFO"), QStringLiteral("PC")), QStringLiteral("2"));
        EXPECT_EQ(ReadProfileString(MstPc(), QStringLiteral("10.0.0.8"), QStringLiteral("PCNAME")), QStringLiteral("倉庫"));
    }
}

// Without the update right the list is read only: F1 (the key and its
// button) takes nothing back and leaves the screen as it stands.
TEST_F(PeerScreens, F1OnTheReadOnlyListDoesNothing)
{
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBRCQBPC f;
    RunModal(
        &f,
        [&] {
            QWidget* before = Focus();
            QTest::mouseClick(f.btnF1, Qt::LeftButton);
            QCoreApplication::processEvents();
            Key(Qt::Key_F1);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(Focus(), before);
            Key(Qt::Key_F10);
        },
        [&] { f.Execute(); });
    EXPECT_FALSE(f.isVisible());
}

// Without the update right the list is only shown, and F2 and F3 (keys or
// buttons) page it as the grid itself does, with no word.
TEST_F(PeerScreens, F2AndF3PageTheReadOnlyList)
{
    const int n = 40;
    WriteProfileString(MstPc(), QStringLiteral("INFO"), QStringLiteral("PC"), QString::number(n));
    for (int i = 1; i <= n; ++i) {
        const QString ip = QStringLiteral("10.0.0.%1").arg(i);
        WriteProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC%1").arg(i, 3, 10, QLatin1Char('0')), ip);
        WriteProfileString(MstPc(), ip, QStringLiteral("PCNAME"), QStringLiteral("PC-%1").arg(i));
    }
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBRCQBPC f;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(f.List->Count(), n);
            Messages.clear();
            const int top = f.sgrQBPC->Row();
            Key(Qt::Key_F3);
            const int down = f.sgrQBPC->Row();
            EXPECT_GT(down, top) << "F3 pages down";
            QTest::mouseClick(f.btnF3, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_GT(f.sgrQBPC->Row(), down) << "the F3 button pages down";
            Key(Qt::Key_F2);
            EXPECT_LT(f.sgrQBPC->Row(), f.sgrQBPC->RowCount() - 1) << "F2 pages up";
            QTest::mouseClick(f.btnF2, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(f.sgrQBPC->Row(), top) << "the F2 button pages back to the top";
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
            Key(Qt::Key_F10);
        },
        [&] { f.Execute(); });
}

// With the focus on a PC name in the grid, Ctrl+F1 presses the tool button
// 登録 (an empty new row, its address to type) as it does on every screen;
// only plain F1 steps back to the address of the same row.
TEST_F(PeerScreens, CtrlF1InTheGridPressesRegisterAndF1StepsBack)
{
    WriteProfileString(MstPc(), QStringLiteral("INFO"), QStringLiteral("PC"), QStringLiteral("2"));
    WriteProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC001"), QStringLiteral("10.0.0.7"));
    WriteProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC002"), QStringLiteral("10.0.0.8"));
    WriteProfileString(MstPc(), QStringLiteral("10.0.0.7"), QStringLiteral("PCNAME"), QStringLiteral("受付"));
    WriteProfileString(MstPc(), QStringLiteral("10.0.0.8"), QStringLiteral("PCNAME"), QStringLiteral("倉庫"));
    const struct {
        Qt::KeyboardModifiers Mods;
        int Row;
    } cases[] = {
        {Qt::ControlModifier, 3}, // the new row below the two PCs
        {Qt::NoModifier, 2}, // the address of the row being edited
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row);
        TFMQBRCQBPC f;
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.List->Count(), 2);
                ASSERT_EQ(f.sgrQBPC->Row(), 3);
                Key(Qt::Key_Up);
                ASSERT_EQ(f.sgrQBPC->Row(), 2);
                for (int i = 0; i < 4; ++i)
                    Enter();
                ASSERT_EQ(Focus(), f.edtPC);
                Key(Qt::Key_F1, c.Mods);
                EXPECT_EQ(f.sgrQBPC->Row(), c.Row);
                EXPECT_EQ(f.sgrQBPC->Col(), 1);
                EXPECT_TRUE(Focus() == f.edtIP01 || Focus() == f.edtIP04);
                EXPECT_EQ(f.List->Count(), 2);
                Key(Qt::Key_F10);
            },
            [&] { f.Execute(); });
    }
}

// A PC name gone back to with F1 and changed without the keyboard keeps the
// change when a row or page key of the grid leaves it. Only F1 takes a
// field's value on entry back.
TEST_F(PeerScreens, APcNameChangedAfterF1KeepsTheChangeWhenTheGridKeysLeaveIt)
{
    WriteProfileString(MstPc(), QStringLiteral("INFO"), QStringLiteral("PC"), QStringLiteral("2"));
    WriteProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC001"), QStringLiteral("10.0.0.7"));
    WriteProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC002"), QStringLiteral("10.0.0.8"));
    WriteProfileString(MstPc(), QStringLiteral("10.0.0.7"), QStringLiteral("PCNAME"), QStringLiteral("受付"));
    WriteProfileString(MstPc(), QStringLiteral("10.0.0.8"), QStringLiteral("PCNAME"), QStringLiteral("倉庫"));
    const struct {
        const char* Name;
        Qt::Key Key;
    } cases[] = {
        {"up", Qt::Key_Up},           {"down", Qt::Key_Down}, {"page up", Qt::Key_PageUp},
        {"page down", Qt::Key_PageDown}, {"home", Qt::Key_Home}, {"end", Qt::Key_End},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBRCQBPC f;
        RunModal(
            &f,
            [&] {
                ASSERT_EQ(f.sgrQBPC->Row(), 3);
                Key(Qt::Key_Up);
                ASSERT_EQ(f.sgrQBPC->Row(), 2);
                for (int i = 0; i < 5; ++i)
                    Enter();
                ASSERT_EQ(Focus(), f.edtUser);
                Key(Qt::Key_F1);
                ASSERT_EQ(Focus(), f.edtPC);
                f.edtPC->SetText(QStringLiteral("倉庫２"));
                Key(c.Key);
                EXPECT_EQ(f.sgrQBPC->Cells(2, 2), QStringLiteral("倉庫２"));
                Messages.clear();
                Key(Qt::Key_F10);
            },
            [&] { f.Execute(); });
        EXPECT_EQ(ReadProfileString(MstPc(), QStringLiteral("10.0.0.8"), QStringLiteral("PCNAME")), QStringLiteral("倉庫２"));
        WriteProfileString(MstPc(), QStringLiteral("10.0.0.8"), QStringLiteral("PCNAME"), QStringLiteral("倉庫"));
    }
}

// Deleting the only PC and saving leaves the count 0 and no address.
TEST_F(PeerScreens, DeletingTheOnlyPeerWritesAnEmptyList)
{
    WriteProfileString(MstPc(), QStringLiteral("INFO"), QStringLiteral("PC"), QStringLiteral("1"));
    WriteProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC001"), QStringLiteral("10.0.0.7"));
    WriteProfileString(MstPc(), QStringLiteral("10.0.0.7"), QStringLiteral("PCNAME"), QStringLiteral("受付"));
    TFMQBRCQBPC f;
    RunModal(
        &f,
        [&] {
            ASSERT_EQ(f.List->Count(), 1);
            EXPECT_EQ(f.sgrQBPC->Cells(1, 1), QStringLiteral(" 10.  0.  0.  7"));
            EXPECT_EQ(f.sgrQBPC->Cells(2, 1), QStringLiteral("受付"));
            f.btnTb2Click(nullptr);
            EXPECT_EQ(f.sgrQBPC->Row(), 1);
            f.btnTb3Click(nullptr);
            EXPECT_EQ(f.List->Count(), 0);
            ASSERT_FALSE(Messages.isEmpty());
            EXPECT_EQ(Messages.first(), QStringLiteral("10.0.0.7：受付を削除しますか？"));
            Key(Qt::Key_F10);
        },
        [&] { f.Execute(); });
    EXPECT_EQ(ReadProfileString(MstPc(), QStringLiteral("INFO"), QStringLiteral("PC")), QStringLiteral("0"));
    EXPECT_TRUE(ReadProfileString(MstPc(), QStringLiteral("PC"), QStringLiteral("PC001")).isEmpty());
    EXPECT_TRUE(ReadProfileString(MstPc(), QStringLiteral("10.0.0.7"), QStringLiteral("PCNAME")).isEmpty());
}

// The status list: times as month, day and hour; a peer that never sent a
// blank; equal names keep the address order in both directions.
TEST_F(PeerScreens, StatusListShowsTheLogAndSortsByColumn)
{
    EXPECT_EQ(TFMQBCFQBPC::FormatTime(QStringLiteral("20161005093000")), QStringLiteral("10月5日 9:30"));
    EXPECT_EQ(TFMQBCFQBPC::FormatTime(QStringLiteral("20161231235900")), QStringLiteral("12月31日23:59"));
    EXPECT_EQ(TFMQBCFQBPC::FormatTime(QString()), QStringLiteral(" "));
    EXPECT_EQ(TFMQBCFQBPC::FormatTime(QStringLiteral("2016x")), QStringLiteral(" "));

    {
        TFMQBCFQBPC f;
        f.LoadList();
        f.FillGrid();
        EXPECT_EQ(f.List->Count(), 0);
        EXPECT_EQ(f.sgrQBPC->RowCount(), 2) << "one empty row";
        // Both peer lists centre every column title.
        TFMQBRCQBPC r;
        for (TssStringGrid* g : {f.sgrQBPC, r.sgrQBPC})
            for (int c = 0; c < g->ColCount(); ++c)
                EXPECT_EQ(g->FixedColAlignment(c), TAlignment::taCenter) << g->ColCount() << " columns, " << c;
    }
    const QString log = QDir(GetP2PDataFolder(false)).filePath(QStringLiteral("QB2.LOG"));
    QDir().mkpath(QFileInfo(log).path());
    const struct {
        const char* Ip;
        const char* Name;
        const char* Recv;
        const char* Send;
    } peers[] = {{"192.168.0.20", "SAME", "20240102030400", ""},
                 {"192.168.0.3", "SAME", "20240102030400", "20240103120000"},
                 {"192.168.0.100", "OTHER", "", ""}};
    int i = 0;
    for (const auto& p : peers) {
        const QString ip = QString::fromLatin1(p.Ip);
        WriteProfileString(log, QStringLiteral("IP"), QStringLiteral("IP%1").arg(++i), ip);
        WriteProfileString(log, ip, QStringLiteral("PCNAME"), QString::fromUtf8(p.Name));
        WriteProfileString(log, ip, QStringLiteral("LASTRECVTIME"), QString::fromLatin1(p.Recv));
        WriteProfileString(log, ip, QStringLiteral("LASTSENDTIME"), QString::fromLatin1(p.Send));
    }
    TFMQBCFQBPC f;
    f.LoadList();
    f.FillGrid();
    ASSERT_EQ(f.List->Count(), 3);
    auto column = [&f](int Col) {
        QStringList out;
        for (int r = 1; r < f.sgrQBPC->RowCount(); ++r)
            out << f.sgrQBPC->Cells(Col, r);
        return out.join(u'|');
    };
    EXPECT_EQ(column(1), QStringLiteral("192.168.  0.  3|192.168.  0. 20|192.168.  0.100"));
    EXPECT_EQ(column(5), QStringLiteral("1月3日12:00| | ")) << "never sent: a blank";
    f.SortByColumn(2);
    EXPECT_FALSE(f.bDec);
    EXPECT_EQ(column(1), QStringLiteral("192.168.  0.100|192.168.  0.  3|192.168.  0. 20")) << "OTHER < SAME";
    f.SortByColumn(2);
    EXPECT_TRUE(f.bDec);
    EXPECT_EQ(column(1), QStringLiteral("192.168.  0.  3|192.168.  0. 20|192.168.  0.100"))
        << "descending: equal names stay in address order";
    f.SortByColumn(1);
    EXPECT_FALSE(f.bDec);
}

// The set-up medium's file is outside input: damaged and hostile copies
// are read or refused, never used to build a network path with parts.
TEST_F(PeerScreens, TheSetUpMediumFileSurvivesDamage)
{
    const QString file = Tmp.filePath(QStringLiteral("QBMSTPC.INI"));
    auto write = [&file](const QByteArray& Bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Bytes);
    };
    QString ip, name;
    write("[CONTROL]\r\nMSTIP=192.168.0.5\r\nMSTPCNAME=MASTER-1\r\n");
    EXPECT_TRUE(TFMQBSHAREDRV::ReadMediumFile(file, ip, name));
    EXPECT_EQ(ip, QStringLiteral("192.168.0.5"));
    EXPECT_EQ(name, QStringLiteral("MASTER-1"));
    for (const char* bad : {"[CONTROL]\r\nMSTIP=192.168.0\r\nMSTPCNAME=M\r\n", "[CONTROL]\r\nMSTIP=1.2.3.4\r\nMSTPCNAME=..\\\\x\r\n",
                            "[CONTROL]\r\nMSTIP=1.2.3.4\r\nMSTPCNAME=a/b\r\n", "[CONTROL]\r\nMSTIP=1.2.3.4\r\n",
                            "MSTIP=1.2.3.4"}) {
        SCOPED_TRACE(bad);
        write(bad);
        EXPECT_FALSE(TFMQBSHAREDRV::ReadMediumFile(file, ip, name));
    }
    RunReaderMutations("QBMSTPC.INI", {QByteArray("[CONTROL]\r\nMSTIP=192.168.0.5\r\nMSTPCNAME=MASTER-1\r\n")}, 300, 25144,
                       [](ReaderMutator& m, const QByteArray& v) { return m.Mutate(v); },
                       [&](const QByteArray& bytes) {
                           write(bytes);
                           QString i2, n2;
                           if (TFMQBSHAREDRV::ReadMediumFile(file, i2, n2)) {
                               EXPECT_TRUE(IsDottedIPv4(i2));
                               EXPECT_FALSE(n2.contains(u'\\') || n2.contains(u'/') || n2.contains(QStringLiteral("..")));
                           }
                       });
}

// The drive mapping refuses the same letter twice, and a list without a
// letter, before it asks for the medium, and puts the user back on the list
// to change.
TEST_F(PeerScreens, DriveMappingChecksTheLettersAndTheMedium)
{
    int asked = 0;
    QBDialogHooks().SelectDrive = [&](const QString&, const QString&, unsigned, const QString&, QString&) {
        ++asked;
        return false;
    };
    TFMQBSHAREDRV f;
    ShowActive(&f);
    f.cbxDrive->SetFocus();
    // The letter the program drive took, chosen for the exchange drive too.
    const int pg = f.cbxDrive->ItemIndex();
    ASSERT_GE(pg, 0);
    f.cbxDataDrive->SetItemIndex(pg);
    EXPECT_FALSE(f.DoOk());
    EXPECT_EQ(Codes.value(0), 539);
    EXPECT_EQ(Messages.value(0), QStringLiteral("同一のドライブは設定できません。"));
    EXPECT_EQ(Focus(), f.cbxDataDrive);
    EXPECT_EQ(asked, 0);
    f.cbxDrive->SetFocus();
    f.cbxDataDrive->SetItemIndex(-1);
    EXPECT_FALSE(f.DoOk());
    EXPECT_EQ(Codes.value(1), 538);
    EXPECT_EQ(Focus(), f.cbxDataDrive);
    f.cbxDrive->SetItemIndex(-1);
    f.cbxDataDrive->SetItemIndex(pg);
    EXPECT_FALSE(f.DoOk());
    EXPECT_EQ(Codes.value(2), 538);
    EXPECT_EQ(Focus(), f.cbxDrive);
    EXPECT_EQ(asked, 0);
    f.cbxDrive->SetItemIndex(pg + 1);
    EXPECT_FALSE(f.DoOk());
    EXPECT_EQ(asked, 1) << "the medium is asked for";
}

// A window opened again keeps the letter of a share mapped already and
// leaves the other list for the user (OK then says no letter is chosen,
// before the medium); on the master itself, whose installed program's drive
// the lists do not offer, nothing is proposed and both lists wait for the
// user; with neither share mapped both lists get a letter of their own and
// OK goes on to ask for the medium.
TEST_F(PeerScreens, ReopenedDriveMappingKeepsAMappedLetter)
{
    struct Case {
        const char* Name;
        const char* Share; // mapped to M: before the window opens
        bool InstalledHere;
    };
    const Case cases[] = {
        {"program share mapped", "\\\\10.1.2.3\\QB2-PG", false},
        {"exchange share mapped", "\\\\10.1.2.3\\QB2-P2P", false},
        {"neither mapped", nullptr, false},
        {"the master itself", nullptr, true},
    };
    const QString wmenu = GetCommonFolderObject()->SharedFolder() + QStringLiteral("/wmenu.ini");
    QDir().mkpath(QFileInfo(wmenu).path());
    int asked = 0;
    QBDialogHooks().SelectDrive = [&](const QString&, const QString&, unsigned, const QString&, QString&) {
        ++asked;
        return false;
    };
    const QString folder = Tmp.filePath(QStringLiteral("share"));
    QDir().mkpath(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(GetLogicalDrives() & (1u << ('M' - 'A')), 0u) << "M: is free";
        const QString share = c.Share ? QString::fromLatin1(c.Share) : QString();
        QFile::remove(wmenu);
        if (c.InstalledHere) {
            // Registered as installed on C:.
            const QString dir = QDir(qEnvironmentVariable("QB_USER_ROOT")).filePath(QStringLiteral("QB2"));
            QDir().mkpath(dir);
            const QString exe = QDir(dir).filePath(QStringLiteral("QB2.EXE"));
            QFile(exe).open(QIODevice::WriteOnly);
            QFile f(wmenu);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QStringLiteral("[QB2DD]\r\nTitle=QB2\r\nVersion=2024\r\nExeNameXP=%1\r\n").arg(exe).toLocal8Bit());
            f.close();
            ASSERT_EQ(FindProgramShareDrive(), QStringLiteral("C"));
        }
        if (c.Share) {
            ASSERT_TRUE(SetShareMapping(share, folder));
            ASSERT_EQ(ConnectNetworkDrive(QStringLiteral("M:"), share, CONNECT_UPDATE_PROFILE), 0u);
        }
        {
            TFMQBSHAREDRV f;
            const QString pg = f.cbxDrive->Items().value(f.cbxDrive->ItemIndex());
            const QString data = f.cbxDataDrive->Items().value(f.cbxDataDrive->ItemIndex());
            Codes.clear();
            asked = 0;
            if (c.Share) {
                const bool program = share.endsWith(QLatin1String("QB2-PG"));
                EXPECT_EQ(program ? pg : data, QStringLiteral("M:")) << "kept";
                EXPECT_EQ(program ? data : pg, QString()) << "left to the user";
                EXPECT_FALSE(f.DoOk());
                EXPECT_EQ(Codes, QList<int>{538});
                EXPECT_EQ(asked, 0);
            } else if (c.InstalledHere) {
                EXPECT_EQ(pg, QString()) << "nothing proposed";
                EXPECT_EQ(data, QString()) << "nothing proposed";
                EXPECT_FALSE(f.DoOk());
                EXPECT_EQ(Codes, QList<int>{538});
                EXPECT_EQ(asked, 0);
            } else {
                EXPECT_FALSE(pg.isEmpty());
                EXPECT_FALSE(data.isEmpty());
                EXPECT_NE(pg, data);
                EXPECT_FALSE(f.DoOk());
                EXPECT_EQ(Codes, QList<int>()) << "not 538";
                EXPECT_EQ(asked, 1) << "the medium is asked for";
            }
        }
        if (c.Share) {
            DisconnectNetworkDrive(QStringLiteral("M:"), CONNECT_UPDATE_PROFILE);
            RemoveShareMapping(share);
        }
    }
    QFile::remove(wmenu);
}

// The two lists, each under its caption, offer the same letters: the free
// ones after the last fixed drive up to Z:, then from A:, with the letters
// of the master's shares; a letter of another share or a fixed drive is not
// offered. Neither share mapped: the first two free letters after the fixed
// drives are proposed; both mapped: their letters are selected.
TEST_F(PeerScreens, DriveListsOfferTheFreeLettersAndSelectTheirDefaults)
{
    ASSERT_EQ(GetLogicalDrives(), 1u << ('C' - 'A')) << "only C: in the table";
    const QString folder = Tmp.filePath(QStringLiteral("d"));
    QDir().mkpath(folder);
    TDriveMapping d;
    d.Letter = u'D';
    d.Folder = folder;
    d.Type = DRIVE_FIXED;
    ASSERT_TRUE(SetDriveMapping(d));
    const QString other = QStringLiteral("\\\\10.1.2.3\\OTHER"), pgShare = QStringLiteral("\\\\10.1.2.3\\QB2-PG"),
                  dataShare = QStringLiteral("\\\\10.1.2.3\\QB2-P2P");
    for (const QString& s : {other, pgShare, dataShare})
        ASSERT_TRUE(SetShareMapping(s, folder));
    ASSERT_EQ(ConnectNetworkDrive(QStringLiteral("E:"), other, CONNECT_UPDATE_PROFILE), 0u);
    QStringList offered;
    for (char c = 'F'; c <= 'Z'; ++c)
        offered << QString(QChar(c)) + u':';
    offered << QStringLiteral("A:") << QStringLiteral("B:");
    struct Case {
        const char* Name;
        bool Mapped; // QB2-PG on K:, QB2-P2P on H:
        const char* Program;
        const char* Exchange;
    };
    const Case cases[] = {{"neither mapped", false, "F:", "G:"}, {"both mapped", true, "K:", "H:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Mapped) {
            ASSERT_EQ(ConnectNetworkDrive(QStringLiteral("K:"), pgShare, CONNECT_UPDATE_PROFILE), 0u);
            ASSERT_EQ(ConnectNetworkDrive(QStringLiteral("H:"), dataShare, CONNECT_UPDATE_PROFILE), 0u);
        }
        TFMQBSHAREDRV f;
        f.show();
        EXPECT_EQ(f.cbxDrive->Items(), offered);
        EXPECT_EQ(f.cbxDataDrive->Items(), offered);
        EXPECT_EQ(f.cbxDrive->Items().value(f.cbxDrive->ItemIndex()), QString::fromLatin1(c.Program));
        EXPECT_EQ(f.cbxDataDrive->Items().value(f.cbxDataDrive->ItemIndex()), QString::fromLatin1(c.Exchange));
        EXPECT_EQ(f.cbxDrive->currentText(), QString::fromLatin1(c.Program)) << "shown";
        EXPECT_EQ(f.cbxDrive->Style(), csDropDownList) << "only a listed letter";
        // Each list is shown beside its caption, and nothing overlaps.
        const struct {
            const char* Label;
            QWidget* List;
            const char* Caption;
        } rows[] = {{"lblDrive", f.cbxDrive, "マスターＰＣのプログラム・フォルダを割り当てるドライブ"},
                    {"lblDataDrive", f.cbxDataDrive, "マスターＰＣの送受信用フォルダを割り当てるドライブ"}};
        for (const auto& r : rows) {
            auto* l = dynamic_cast<QLabel*>(f.FindComponent(QString::fromLatin1(r.Label)));
            ASSERT_NE(l, nullptr);
            EXPECT_TRUE(l->isVisible());
            EXPECT_TRUE(r.List->isVisible());
            EXPECT_EQ(l->text(), QString::fromUtf8(r.Caption));
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << "the caption fits";
            EXPECT_LT(l->geometry().right(), r.List->geometry().left());
            EXPECT_TRUE(l->geometry().intersects(QRect(0, r.List->y(), f.width(), r.List->height()))) << "beside it";
        }
        const QList<QWidget*> parts{f.mbarMsg, dynamic_cast<QWidget*>(f.FindComponent(QStringLiteral("lblDrive"))),
                                    f.cbxDrive, dynamic_cast<QWidget*>(f.FindComponent(QStringLiteral("lblDataDrive"))),
                                    f.cbxDataDrive, f.btnOk, f.btnCancel};
        for (int i = 0; i < parts.size(); ++i) {
            ASSERT_NE(parts.at(i), nullptr);
            EXPECT_TRUE(f.rect().contains(parts.at(i)->geometry())) << i;
            for (int j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts.at(i)->geometry().intersects(parts.at(j)->geometry())) << i << " / " << j;
        }
        if (c.Mapped)
            for (const char* l : {"K:", "H:"})
                DisconnectNetworkDrive(QString::fromLatin1(l), CONNECT_UPDATE_PROFILE);
    }
    DisconnectNetworkDrive(QStringLiteral("E:"), CONNECT_UPDATE_PROFILE);
    for (const QString& s : {other, pgShare, dataShare})
        RemoveShareMapping(s);
    RemoveDriveMapping(u'D');
}

// The letters the user picks in the two lists, not the proposed ones, take
// the master's two folders.
TEST_F(PeerScreens, TheChosenLettersTakeTheMastersFolders)
{
    const QString pg = Tmp.filePath(QStringLiteral("mpg"));
    const QString medium = MasterMedium(pg);
    TFMQBSHAREDRV f;
    const QString proposedPg = f.cbxDrive->Items().value(f.cbxDrive->ItemIndex());
    const QString proposedData = f.cbxDataDrive->Items().value(f.cbxDataDrive->ItemIndex());
    ASSERT_NE(proposedPg, QStringLiteral("R:"));
    ASSERT_NE(proposedData, QStringLiteral("S:"));
    // Typed into the lists, Enter moving from the first to the second.
    ShowActive(&f);
    f.cbxDrive->SetFocus();
    ASSERT_EQ(Focus(), f.cbxDrive);
    Type(QStringLiteral("S"));
    Enter();
    ASSERT_EQ(Focus(), f.cbxDataDrive);
    Type(QStringLiteral("R"));
    EXPECT_TRUE(f.DoOk()) << Codes.value(0);
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPC1")), QStringLiteral("S"));
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTDATA1")), QStringLiteral("R"));
    EXPECT_EQ(ToLocalPath(QStringLiteral("S:\\QB2.INI")), pg + QStringLiteral("/QB2.INI"));
    EXPECT_EQ(ToLocalPath(QStringLiteral("R:\\MSTPC.INI")), pg + QStringLiteral("/P2P/MSTPC.INI"));
    for (const QString& l : {proposedPg, proposedData})
        EXPECT_TRUE(MappedShareOf(l.at(0)).isEmpty()) << l.toStdString() << " stays free";
    for (QChar l : {u'R', u'S'})
        DisconnectNetworkDrive(QString(l) + u':', CONNECT_UPDATE_PROFILE);
    for (const char* share : {"\\\\10.1.2.3\\QB2-PG", "\\\\10.1.2.3\\QB2-P2P"})
        RemoveShareMapping(QString::fromLatin1(share));
    RemoveDriveMapping(AssignFolderDrive(medium));
}

// On the master PC itself the drive mapping maps nothing: the main program
// must be registered as installed here (544), in a folder with a drive
// letter (545); both keys then name that drive.
TEST_F(PeerScreens, OnTheMasterItselfTheInstalledProgramsDriveIsRecorded)
{
    const QString wmenu = GetCommonFolderObject()->SharedFolder() + QStringLiteral("/wmenu.ini");
    QDir().mkpath(QFileInfo(wmenu).path());
    auto registerAt = [&wmenu](const QString& Folder) {
        QDir().mkpath(Folder);
        const QString exe = QDir(Folder).filePath(QStringLiteral("QB2.EXE"));
        QFile(exe).open(QIODevice::WriteOnly);
        QFile f(wmenu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[QB2DD]\r\nTitle=QB2\r\nVersion=2024\r\nExeNameXP=%1\r\n").arg(exe).toLocal8Bit());
    };
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPC1"), QStringLiteral("X"));
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTDATA1"), QStringLiteral("Y"));
    const struct {
        const char* What;
        QString Folder; // empty: not registered
        int Code;
        const char* Drive;
    } cases[] = {
        {"not installed", QString(), 544, "X"},
        {"installed outside every drive", Tmp.filePath(QStringLiteral("prog")), 545, "X"},
        {"installed on C:", QDir(qEnvironmentVariable("QB_USER_ROOT")).filePath(QStringLiteral("QB2")), 0, "C:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QFile::remove(wmenu);
        if (!c.Folder.isEmpty())
            registerAt(c.Folder);
        Codes.clear();
        EXPECT_EQ(TFMQBSHAREDRV::AssignMasterOwnDrive(), c.Code == 0);
        EXPECT_EQ(Codes, c.Code ? QList<int>{c.Code} : QList<int>{});
        EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPC1")), QString::fromLatin1(c.Drive));
        EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTDATA1")),
                  QString::fromLatin1(c.Code ? "Y" : c.Drive));
    }
    QFile::remove(wmenu);
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPC1"), QString());
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTDATA1"), QString());
}

// Deleting a peer company's copy: refused while it holds unsent slips and
// for a data folder outside the company root; otherwise the folder, the
// exchange data folder and the registration go.
TEST_F(PeerScreens, DeletingAPeerCompanyKeepsUnsentSlipsAndForeignFolders)
{
    TQBCompanyEntry e;
    e.Name = QStringLiteral("ピア会社");
    ASSERT_EQ(RegisterNewCompany(e), QString());
    ASSERT_TRUE(QFileInfo(e.DbFolder).isDir());
    const QString kanyo = QDir(e.DbFolder).filePath(QStringLiteral("QBKANYO.INI"));
    WriteProfileString(kanyo, QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("1"));
    QString why;
    EXPECT_FALSE(TFMQBSLCPNYPC::DeletePtoPCpny(e.CompanyCd, &why));
    EXPECT_EQ(why, QStringLiteral("未送信の取引データがあるため削除できません。"));
    EXPECT_TRUE(QFileInfo(e.DbFolder).isDir());

    // a registry pointed at a folder of its own
    const QString foreign = Tmp.filePath(QStringLiteral("documents"));
    QDir().mkpath(foreign);
    QFile(foreign + QStringLiteral("/keep.txt")).open(QIODevice::WriteOnly);
    WriteCompanyListIni(e.Section(), QStringLiteral("DbFolder"), foreign);
    EXPECT_FALSE(TFMQBSLCPNYPC::DeletePtoPCpny(e.CompanyCd, &why));
    EXPECT_TRUE(QFileInfo::exists(foreign + QStringLiteral("/keep.txt")));

    WriteCompanyListIni(e.Section(), QStringLiteral("DbFolder"), e.DbFolder);
    WriteProfileString(kanyo, QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("0"));
    TLK_EXEINFO.CompanyCd = e.CompanyCd;
    const QString own = GetP2PDataFolder(true);
    QDir().mkpath(own);
    QDir().mkpath(e.DbFolder + QStringLiteral("/sub"));
    QFile(e.DbFolder + QStringLiteral("/sub/.hidden")).open(QIODevice::WriteOnly);
    // The files go under the file-operation window.
    struct TShown : QObject {
        int Count = 0;
        bool eventFilter(QObject* o, QEvent* ev) override
        {
            if (ev->type() == QEvent::Show && dynamic_cast<TfmFileControl*>(o))
                ++Count;
            return false;
        }
    } shown;
    qApp->installEventFilter(&shown);
    EXPECT_TRUE(TFMQBSLCPNYPC::DeletePtoPCpny(e.CompanyCd, &why)) << why.toStdString();
    qApp->removeEventFilter(&shown);
    EXPECT_GE(shown.Count, 1);
    EXPECT_FALSE(QFileInfo::exists(e.DbFolder));
    EXPECT_FALSE(QFileInfo::exists(own));
    TQBCompanyEntry gone;
    EXPECT_FALSE(ReadRegisteredCompany(e.CompanyCd, gone));
}

// The companies a peer PC is offered: the master's standalone companies
// and its own copies; a company of the server edition, whose data lie on a
// database server, is neither copied nor offered.
TEST_F(PeerScreens, ThePeersCompanyChoiceLeavesOutServerCompanies)
{
    const QString masterProgram = Tmp.filePath(QStringLiteral("masterprog"));
    ASSERT_TRUE(QDir().mkpath(masterProgram));
    SetMasterPcProgramFolder(masterProgram);
    WriteProfileString(masterProgram + QStringLiteral("/QB2.INI"), QStringLiteral("CONTROL"), QStringLiteral("VERSION"),
                       QStringLiteral("1"));
    WriteProfileString(MstPc(), QStringLiteral("INFO"), QStringLiteral("PC"), QStringLiteral("0"));
    const QString masterList = masterProgram + QStringLiteral("/qbmain.INI");
    WriteProfileString(masterList, QStringLiteral("001"), QStringLiteral("Name"), QStringLiteral("単独の会社"));
    WriteProfileString(masterList, QStringLiteral("004"), QStringLiteral("Name"), QStringLiteral("サーバーの会社"));
    WriteProfileString(masterList, QStringLiteral("004"), QStringLiteral("DbServer"), QStringLiteral("localhost/3050"));
    // This PC's own registry holds a server company as well.
    WriteCompanyListIni(QStringLiteral("904"), QStringLiteral("Name"), QStringLiteral("自PCのサーバーの会社"));
    WriteCompanyListIni(QStringLiteral("904"), QStringLiteral("DbServer"), QStringLiteral("localhost/3050"));
    ASSERT_TRUE(IsMasterPcDataReachable());
    {
        TFMQBSLCPNYPC s;
        s.BuildList();
        QList<int> codes;
        for (int i = 0; i < s.KanyoList->Count(); ++i)
            codes << s.KanyoList->Item<TFMQBSLCPNYPC::TKanyoList>(i).KANYOCD;
        EXPECT_TRUE(codes.contains(1)) << "the master's standalone company";
        EXPECT_FALSE(codes.contains(4)) << "the master's server company";
        EXPECT_FALSE(codes.contains(904)) << "this PC's server company";
    }
    EraseCompanyListSection(QStringLiteral("904"));
    SetMasterPcProgramFolder(QString());
}

// The sharing settings: a reset is refused while a peer status file waits;
// cancelling the medium leaves the sharing mark and the medium file.
TEST_F(PeerScreens, SharingSettingsKeepWhatIsNotDone)
{
    const QString p2p = GetP2PFolder(true);
    QDir().mkpath(p2p + QStringLiteral("/DATA001"));
    QFile(p2p + QStringLiteral("/DATA001/qbpc0003.ini")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(TFMQBWNQBPC::ExistsPeerStatusFile(p2p));
    {
        TFMQBWNQBPC w;
        w.ExecMode = TExecMode::Mode_Reset;
        w.DoReset();
        EXPECT_EQ(Codes.value(0), 710);
        EXPECT_EQ(w.ReturnKey, 3);
    }
    EXPECT_TRUE(QFileInfo::exists(p2p + QStringLiteral("/DATA001/qbpc0003.ini")));

    QBDialogHooks().SelectDrive = [](const QString&, const QString&, unsigned, const QString&, QString&) { return false; };
    TFMQBWNQBPC w;
    w.ExecMode = TExecMode::Mode_Set;
    EXPECT_FALSE(w.DoSet()) << "the window stays open";
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("INFO"), QStringLiteral("NETSHARE")), QStringLiteral("1"));
    EXPECT_TRUE(QFileInfo::exists(QDir(GetP2PProgramFolder()).filePath(QStringLiteral("QBMSTPC.INI"))));
    EXPECT_EQ(w.ReturnKey, 3);
}

// The set mode frames the program folder and the exchange folder each in a
// group box of its own under its title; the captions and values inside
// neither run into each other nor past their box, and the boxes stay clear
// of each other and of the buttons.
TEST_F(PeerScreens, SharingSettingsFrameEachFolderInItsGroup)
{
    SetLocalIPAddressOverride(QStringLiteral("192.168.10.200"));
    bool checked = false;
    QObject scope;
    PollUntil(&scope, [&] {
        auto* w = dynamic_cast<TFMQBWNQBPC*>(QApplication::activeModalWidget());
        if (!w)
            return false;
        FlushScreenEvents();
        const struct {
            const char* Name;
            const char* Title;
            const char* Prefix;
        } groups[] = {{"grpPg", " プログラム・フォルダ ", "lblPg"}, {"grpP2P", " 送受信用フォルダ ", "lblP2P"}};
        QList<QRect> boxes;
        for (const auto& g : groups) {
            SCOPED_TRACE(g.Name);
            auto* box = w->findChild<QGroupBox*>(QString::fromLatin1(g.Name));
            if (!box) {
                ADD_FAILURE() << "no group box";
                continue;
            }
            EXPECT_EQ(box->title(), QString::fromUtf8(g.Title));
            EXPECT_FALSE(box->isFlat()) << "framed";
            EXPECT_TRUE(box->isVisible());
            EXPECT_TRUE(w->pnlSettings->rect().contains(box->geometry()));
            boxes << box->geometry();
            // Below the title and inside the frame.
            const QRect inside = box->rect().adjusted(1, box->fontMetrics().height(), -1, -1);
            QList<QRect> texts;
            for (const char* part : {"Cap0", "Cap1", "Cap2", "Folder", "Share", "Access"}) {
                const QString name = QString::fromLatin1(g.Prefix) + QLatin1String(part);
                TLabel* l = nullptr;
                for (TLabel* c : box->findChildren<TLabel*>(Qt::FindDirectChildrenOnly))
                    if (c->Name() == name)
                        l = c;
                if (!l) {
                    ADD_FAILURE() << name.toStdString() << " is not in its group";
                    continue;
                }
                EXPECT_FALSE(l->text().isEmpty()) << name.toStdString();
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << name.toStdString();
                EXPECT_TRUE(inside.contains(l->geometry())) << name.toStdString();
                for (const QRect& other : texts)
                    EXPECT_FALSE(other.intersects(l->geometry())) << name.toStdString();
                texts << l->geometry();
            }
        }
        if (boxes.size() == 2) {
            EXPECT_FALSE(boxes.at(0).intersects(boxes.at(1)));
        }
        const QRect panel = w->pnlSettings->geometry();
        for (TButton* b : {w->btnOK, w->btnCancel})
            EXPECT_FALSE(panel.intersects(b->geometry()));
        EXPECT_FALSE(panel.intersects(w->mbarMsg->geometry()));
        if (!qEnvironmentVariableIsEmpty("QB_GRAB"))
            w->grab().save(qEnvironmentVariable("QB_GRAB"));
        checked = true;
        w->Close();
        return true;
    });
    EXPECT_EQ(TFMQBWNQBPC::Execute(nullptr, TExecMode::Mode_Set), 3);
    SetLocalIPAddressOverride(QString());
    EXPECT_TRUE(checked);
}

// Without network sharing on this PC the sharing settings still make it
// the master PC, once: the medium (a folder given a letter) carries the
// address, the name and the two folders, and the answer is 13; the shares
// that could not be made are told as the failed sharing (768) at the end;
// a set-up made before keeps its versions.
TEST_F(PeerScreens, SharingSettingsMakeThisPcTheMasterWithoutNetworkSharing)
{
    SetNetShareProgram(Tmp.filePath(QStringLiteral("no-net")));
    const QString medium = Tmp.filePath(QStringLiteral("medium"));
    QDir().mkpath(medium);
    QBDialogHooks().SelectDrive = [&](const QString&, const QString&, unsigned, const QString&, QString& Chosen) {
        Chosen = QString(AssignFolderDrive(medium)) + u':';
        return Chosen.size() == 2;
    };
    const int role = TLK_EXEINFO.PcRole;
    TLK_EXEINFO.PcRole = 2;
    {
        TFMQBWNQBPC w;
        w.ExecMode = TExecMode::Mode_Set;
        EXPECT_TRUE(w.DoSet());
        EXPECT_EQ(w.ReturnKey, 13);
    }
    EXPECT_EQ(TLK_EXEINFO.PcRole, 0) << "the running program works with peers now";
    TLK_EXEINFO.PcRole = role;
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("INFO"), QStringLiteral("SETUP")), QStringLiteral("1"));
    EXPECT_EQ(Codes.value(Codes.size() - 1), 768) << Messages.join(u'|').toStdString();
    EXPECT_EQ(Messages.value(Messages.size() - 1), QStringLiteral("共有設定に失敗しました。"));
    const QString file = QDir(medium).filePath(QStringLiteral("QBMSTPC.INI"));
    EXPECT_EQ(ReadProfileString(file, QStringLiteral("CONTROL"), QString::fromLatin1(MediumProgramFolderKey)), GetP2PProgramFolder());
    EXPECT_EQ(ReadProfileString(file, QStringLiteral("CONTROL"), QString::fromLatin1(MediumP2PFolderKey)), GetP2PFolder(true));
    EXPECT_FALSE(QFileInfo::exists(QDir(GetP2PProgramFolder()).filePath(QStringLiteral("QBMSTPC.INI"))));

    RemoveDriveMapping(AssignFolderDrive(medium));

    const QString version = ReadMstPcIniString(QStringLiteral("CONTROL"), QStringLiteral("VERSION"));
    TFMQBMCPtoP().SetUpPC(QStringLiteral("MSTPC"), true, QString(), QString(), version + QStringLiteral("9"), QString());
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("CONTROL"), QStringLiteral("VERSION")), version);
}

// A medium whose file cannot be written is told with the failed-disk
// message as it reads (673), nothing added; giving up on it leaves the
// window open and answers 3.
TEST_F(PeerScreens, AMediumThatCannotBeWrittenIsToldAsTheFailedDisk)
{
    SetNetShareProgram(Tmp.filePath(QStringLiteral("no-net")));
    const QString medium = Tmp.filePath(QStringLiteral("medium"));
    // A folder of the medium file's name with something in it: the file
    // cannot take its place.
    ASSERT_TRUE(QDir().mkpath(medium + QStringLiteral("/QBMSTPC.INI/x")));
    QBDialogHooks().SelectDrive = [&](const QString&, const QString&, unsigned, const QString&, QString& Chosen) {
        Chosen = QString(AssignFolderDrive(medium)) + u':';
        return Chosen.size() == 2;
    };
    Answer = dmrCancel;
    {
        TFMQBWNQBPC w;
        w.ExecMode = TExecMode::Mode_Set;
        EXPECT_FALSE(w.DoSet());
        EXPECT_EQ(w.ReturnKey, 3);
    }
    EXPECT_EQ(Codes, QList<int>{673});
    EXPECT_EQ(Messages, QStringList{QStringLiteral("「ピア・ツー・ピア設定ディスク」の作成に失敗しました。")});
    EXPECT_TRUE(QFileInfo(medium + QStringLiteral("/QBMSTPC.INI")).isDir());
    RemoveDriveMapping(AssignFolderDrive(medium));
}

// A peer PC that reaches the master's folders itself (the master on the
// same PC, or its folders mounted) uses the folders the medium names for
// the two shares; a medium naming folders without the master's files is
// refused as a master that does not answer.
TEST_F(PeerScreens, APeerUsesTheMastersFoldersTheMediumNames)
{
    const QString pg = Tmp.filePath(QStringLiteral("mpg"));
    QDir().mkpath(pg + QStringLiteral("/P2P"));
    QFile(pg + QStringLiteral("/QB2.INI")).open(QIODevice::WriteOnly);
    QFile(pg + QStringLiteral("/P2P/MSTPC.INI")).open(QIODevice::WriteOnly);
    const QString medium = Tmp.filePath(QStringLiteral("medium"));
    QDir().mkpath(medium);
    const QString file = QDir(medium).filePath(QStringLiteral("QBMSTPC.INI"));
    QBDialogHooks().SelectDrive = [&](const QString&, const QString&, unsigned, const QString&, QString& Chosen) {
        Chosen = QString(AssignFolderDrive(medium)) + u':';
        return Chosen.size() == 2;
    };
    struct Case {
        const char* Program;
        bool Ok;
        int Code;
    };
    const Case cases[] = {{"mpg/P2P", false, 542}, {"mpg", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        Codes.clear();
        const QString folder = Tmp.filePath(QString::fromLatin1(c.Program));
        WriteProfileString(file, QStringLiteral("CONTROL"), QStringLiteral("MSTIP"), QStringLiteral("10.1.2.3"));
        WriteProfileString(file, QStringLiteral("CONTROL"), QStringLiteral("MSTPCNAME"), QStringLiteral("MASTER"));
        WriteProfileString(file, QStringLiteral("CONTROL"), QString::fromLatin1(MediumProgramFolderKey), folder);
        WriteProfileString(file, QStringLiteral("CONTROL"), QString::fromLatin1(MediumP2PFolderKey), pg + QStringLiteral("/P2P"));
        TFMQBSHAREDRV f;
        f.cbxDrive->SetItems({QStringLiteral("P:"), QStringLiteral("Q:")});
        f.cbxDataDrive->SetItems({QStringLiteral("P:"), QStringLiteral("Q:")});
        f.cbxDrive->SetItemIndex(0);
        f.cbxDataDrive->SetItemIndex(1);
        EXPECT_EQ(f.DoOk(), c.Ok);
        EXPECT_EQ(Codes.value(0), c.Code);
    }
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPC1")), QStringLiteral("P"));
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTDATA1")), QStringLiteral("Q"));
    EXPECT_EQ(ToLocalPath(QStringLiteral("Q:\\MSTPC.INI")), pg + QStringLiteral("/P2P/MSTPC.INI"));
    EXPECT_EQ(ToLocalPath(QStringLiteral("P:\\QB2.INI")), pg + QStringLiteral("/QB2.INI"));
    for (QChar l : {u'P', u'Q'})
        DisconnectNetworkDrive(QString(l) + u':', CONNECT_UPDATE_PROFILE);
    for (const char* share : {"\\\\10.1.2.3\\QB2-PG", "\\\\10.1.2.3\\QB2-P2P"})
        RemoveShareMapping(QString::fromLatin1(share));
    RemoveDriveMapping(AssignFolderDrive(medium));
}

// A medium that names folders with this PC's own path (its user has the
// same folder path as the master's) but another address is a master
// elsewhere: this PC maps the master's shares as a peer PC does.
TEST_F(PeerScreens, TheMastersFolderPathAloneDoesNotMakeThisPCTheMaster)
{
    const QString own = GetP2PProgramFolder();
    const QString medium = MasterMedium(own);
    SetLocalIPAddressOverride(QStringLiteral("10.9.9.9"));
    TFMQBSHAREDRV f;
    f.cbxDrive->SetItems({QStringLiteral("P:"), QStringLiteral("Q:")});
    f.cbxDataDrive->SetItems({QStringLiteral("P:"), QStringLiteral("Q:")});
    f.cbxDrive->SetItemIndex(0);
    f.cbxDataDrive->SetItemIndex(1);
    EXPECT_TRUE(f.DoOk()) << Codes.value(0);
    SetLocalIPAddressOverride(QString());
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPC1")), QStringLiteral("P"));
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTDATA1")), QStringLiteral("Q"));
    for (QChar l : {u'P', u'Q'})
        DisconnectNetworkDrive(QString(l) + u':', CONNECT_UPDATE_PROFILE);
    for (const char* share : {"\\\\10.1.2.3\\QB2-PG", "\\\\10.1.2.3\\QB2-P2P"})
        RemoveShareMapping(QString::fromLatin1(share));
    RemoveDriveMapping(AssignFolderDrive(medium));
}

// A medium file that cannot be copied into the program folder is told with
// string 1488 alone (541), and nothing of the medium is taken.
TEST_F(PeerScreens, AFailedCopyOfTheMediumFileSaysTheDiskIsWrong)
{
    const QString medium = Tmp.filePath(QStringLiteral("medium"));
    QDir().mkpath(medium);
    WriteProfileString(QDir(medium).filePath(QStringLiteral("QBMSTPC.INI")), QStringLiteral("CONTROL"),
                       QStringLiteral("MSTIP"), QStringLiteral("10.1.2.3"));
    QBDialogHooks().SelectDrive = [&](const QString&, const QString&, unsigned, const QString&, QString& Chosen) {
        Chosen = QString(AssignFolderDrive(medium)) + u':';
        return Chosen.size() == 2;
    };
    // A folder where the copy should go: the copy cannot be made.
    QFile::remove(QDir(GetP2PProgramFolder()).filePath(QStringLiteral("QBMSTPC.INI")));
    ASSERT_TRUE(QDir().mkpath(QDir(GetP2PProgramFolder()).filePath(QStringLiteral("QBMSTPC.INI/x"))));
    TFMQBSHAREDRV f;
    f.cbxDrive->SetItems({QStringLiteral("P:"), QStringLiteral("Q:")});
    f.cbxDataDrive->SetItems({QStringLiteral("P:"), QStringLiteral("Q:")});
    f.cbxDrive->SetItemIndex(0);
    f.cbxDataDrive->SetItemIndex(1);
    EXPECT_FALSE(f.DoOk());
    EXPECT_EQ(Codes, QList<int>{541});
    EXPECT_EQ(Messages, QStringList{QStringLiteral("ディスクが違います。")});
    EXPECT_TRUE(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTIP1")).isEmpty());
    QDir(QDir(GetP2PProgramFolder()).filePath(QStringLiteral("QBMSTPC.INI"))).removeRecursively();
    RemoveDriveMapping(AssignFolderDrive(medium));
}

// The status window: its information panel in the window colour within a
// raised inner bevel; a count of unsent slips that cannot be read is told
// as an error, not shown as none.
TEST_F(PeerScreens, StatusWindowPanelAndAnUnreadableCount)
{
    TFMQBWNPtoP w;
    EXPECT_EQ(w.pnlInfo->Color(), clWindow);
    EXPECT_EQ(w.pnlInfo->BevelOuter(), TPanelBevel::bvRaised);
    {
        w.pnlInfo->resize(w.pnlInfo->size());
        const QImage img = w.pnlInfo->grab().toImage();
        const int f = w.pnlInfo->frameWidth();
        EXPECT_EQ(img.pixel(f, f + 5), w.pnlInfo->palette().color(QPalette::Light).rgb()) << "the inner bevel's lit edge";
        EXPECT_EQ(img.pixel(img.width() - f - 1, f + 5), w.pnlInfo->palette().color(QPalette::Dark).rgb())
            << "the inner bevel's shaded edge";
        EXPECT_EQ(img.pixel(img.width() / 2, img.height() - 6), ColorToQColor(clWindow).rgb()) << "the window colour";
    }
    // No company database here: the count cannot be read.
    Messages.clear();
    w.FormActivate(&w);
    EXPECT_EQ(Messages.size(), 1) << Messages.join(u'|').toStdString();
    EXPECT_FALSE(w.lblCount->Caption().contains(QStringLiteral("枚"))) << w.lblCount->Caption().toStdString();
}

// The status window's times and the caption suffix of the peer program.
TEST_F(PeerScreens, StatusWindowTimesAndPeerCaptions)
{
    EXPECT_EQ(TFMQBWNPtoP::FormatTime(QStringLiteral("   ")), QStringLiteral("未処理"));
    EXPECT_EQ(TFMQBWNPtoP::FormatTime(QString()), QStringLiteral("未処理"));
    EXPECT_EQ(TFMQBWNPtoP::FormatTime(QStringLiteral("20240230120000")), QString()) << "no such day";
    EXPECT_EQ(TFMQBWNPtoP::FormatTime(QStringLiteral("20240105090500")), QStringLiteral("令和 6年 1月 5日(金)  9時 5分"));

    TFMWGPR_001::SetCaptionSuffix(QStringLiteral("（ピアＰＣ）"));
    {
        TFMQBWNPtoP w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("ピア・ツー・ピアの確認（ピアＰＣ）"));
        EXPECT_EQ(w.Caption(), QStringLiteral("ピア・ツー・ピアの確認"));
        w.SetCaption(w.Caption());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("ピア・ツー・ピアの確認（ピアＰＣ）")) << "never doubled";
        w.SetCaption(QStringLiteral("X（ピアＰＣ）"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("X（ピアＰＣ）（ピアＰＣ）"));
        EXPECT_EQ(w.Caption(), QStringLiteral("X"));
        TFMQBSLCPNYPC s;
        EXPECT_EQ(s.windowTitle(), QStringLiteral("会社の選択（ピアＰＣ）"));
    }
    TFMWGPR_001::SetCaptionSuffix(QString());
    TFMQBWNPtoP plain;
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("ピア・ツー・ピアの確認"));
}

// The registration list and the status list read settings files that
// other PCs write: damaged copies give lists of what could be read, with
// every value cut to its field.
TEST_F(PeerScreens, DamagedRegistrationAndStatusFilesAreReadSafely)
{
    const QByteArray mstpc("[INFO]\r\nPC=2\r\n[PC]\r\nPC001=192.168.0.5\r\nPC002=10.0.0.7\r\n[192.168.0.5]\r\n"
                           "PCNAME=\x8e\xf3\x95\x74\r\nUSERNAME=ADMIN\r\n[10.0.0.7]\r\nPCNAME=B\r\n");
    const QString log = QDir(GetP2PDataFolder(false)).filePath(QStringLiteral("QB2.LOG"));
    QDir().mkpath(QFileInfo(log).path());
    const QByteArray qb2log("[IP]\r\nIP1=192.168.0.5\r\n[192.168.0.5]\r\nPCNAME=A\r\nLASTRECVTIME=20240102030400\r\n"
                            "LASTSENDTIME=20240103120000\r\n");
    auto write = [](const QString& File, const QByteArray& Bytes) {
        QFile f(File);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Bytes);
    };
    TFMQBRCQBPC reg;
    TFMQBCFQBPC list;
    RunReaderMutations("MSTPC.INI", {mstpc}, 150, 25142, [](ReaderMutator& m, const QByteArray& v) { return m.Mutate(v); },
                       [&](const QByteArray& bytes) {
                           write(MstPc(), bytes);
                           reg.LoadList();
                           for (int i = 0; i < reg.List->Count(); ++i)
                               EXPECT_LE(FixedToStr(reg.List->Item<TFMQBRCQBPC::TDisp_Rec>(i).IP).size(), 15);
                       });
    RunReaderMutations("QB2.LOG", {qb2log}, 150, 25145, [](ReaderMutator& m, const QByteArray& v) { return m.Mutate(v); },
                       [&](const QByteArray& bytes) {
                           write(log, bytes);
                           list.LoadList();
                           list.FillGrid();
                           EXPECT_GE(list.sgrQBPC->RowCount(), 2);
                       });
}

// The screens above write this user's settings files, which outlive a test
// when a program runs its suites in one process: run again with the suite
// and then this check, the exchange folders must still be the own ones.
TEST(PeerScreensAfterwards, TheExchangeFoldersAreTheOwnOnesAgain)
{
    if (qEnvironmentVariableIsSet("QB_TEST_AFTER_PEER_SCREENS")) {
        const QString own = GetP2PProgramFolder();
        EXPECT_EQ(GetMasterPcProgramFolder(false).toStdString(), own.toStdString());
        EXPECT_EQ(GetP2PFolder(false).toStdString(), (own + QStringLiteral("/P2P")).toStdString());
        return;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QB_TEST_AFTER_PEER_SCREENS"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Within a program the suites run in the order they are defined: the
    // screens first, then the check.
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=PeerScreens.*:PeerScreensAfterwards.*")});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QByteArray out = p.readAll();
    EXPECT_EQ(p.exitCode(), 0) << out.right(4000).toStdString();
    EXPECT_TRUE(out.contains("[       OK ] PeerScreensAfterwards.TheExchangeFoldersAreTheOwnOnesAgain"))
        << out.right(4000).toStdString();
}

} // namespace
