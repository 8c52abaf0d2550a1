// The general transfer data between two workstations on a server: the
// screen locks the plans it lists and closes when another workstation
// holds one; a plan that became payable after the list was read is not
// made behind the user's back; the transfer link in use elsewhere stops a
// making before the banking-link program starts.
#include "ServerWorkstationsFixture.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBCFFurikomiData.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssCommonFolder.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

// Seeds two suppliers with one planned payment each, then drives the transfer screen as one
// workstation while Other takes or holds locks as a second. SetUp also writes a small script in
// place of the banking-link program and a menu INI that names it. The tests judge a making by
// three traces: the texts in Messages, the ran.txt the script leaves, and the rows in QB_FBRIREKI.
// Each lock set through Other is removed again within its loop pass, so the next pass starts free.
class ServerFurikomiLocks : public ServerWorkstations {
protected:
    void SetUp() override
    {
        // Seeding stops here when the workstations did not start. TearDown still runs then, which
        // is why it tests FMenu for being empty.
        if (!StartWorkstations({"D2_3"}, dmrContinue))
            return;
        // The supplier accounts below refer to these rows: bank 1, branch 10, and BANK_SEQ 1 as
        // their JISYA_BANK_SEQ.
        for (const char* sql :
             {"INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, 'B', 'ﾋﾞ')",
              "INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 10, 'H', 'ﾎ')",
              "INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, KOUZA_KANA) VALUES (1, 1, 10, 2, '1', 'ｼﾞ')"})
            Own->ExecSQL(QString::fromUtf8(sql));
        for (int cd : {51, 52}) {
            Own->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, CSTM_KANA) VALUES (:C, 'S', 'ｴｽ')"), {cd});
            for (int link : {-1, 0, 1})
                Own->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (:L, :C, 1)"), {link, cd});
            Own->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN,"
                                        " KOUZA_NO, KOUZA_KANA, JISYA_BANK_SEQ) VALUES (0, :C, 1, 1, 10, 2, '2', 'ｴｽ', 1)"),
                         {cd});
        }
        // Only 51 is admitted, so the screen's list starts from that plan alone; 52 waits for the
        // test that admits it later.
        Plan(51, 1);
        Plan(52, 0);
        // A banking-link program that ends at once without marking the data.
        ASSERT_TRUE(FLink.isValid());
        const QString prog = FLink.filePath(QStringLiteral("Wastrond.EXE"));
        {
            // The end of the block closes the file, so the script is complete on disk before it is
            // made executable and run.
            QFile f(prog);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("#!/bin/sh\necho ran > \"$(dirname \"$0\")/ran.txt\"\nexit 0\n"));
        }
        QFile::setPermissions(prog, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile ver(FLink.filePath(QStringLiteral("Brenvold.INI")));
        ASSERT_TRUE(ver.open(QIODevice::WriteOnly));
        ver.write("[VERSION]\r\nKW2LKVER=3\r\n");
        ver.close();
        FMenu = GetCommonFolderObject()->SharedFolder() + QStringLiteral("/wmenu.ini");
        QFile menu(FMenu);
        ASSERT_TRUE(menu.open(QIODevice::WriteOnly));
        // The Version value contains Japanese characters, so the text is written in the Windows
        // Japanese code page, not in UTF-8.
        QStringEncoder enc("windows-31j");
        menu.write(enc.encode(QStringLiteral("[Kelmarth]\r\nVersion=2024年01月版A\r\nExeNameXP=%1\r\n").arg(prog)));
        menu.close();
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("QBFBVER"), QStringLiteral("3"));
    }
    void TearDown() override
    {
        // The menu file lies in the shared folder, not in FLink, so it would outlive the temporary
        // folder and be there for later tests.
        if (!FMenu.isEmpty())
            QFile::remove(FMenu);
        ServerWorkstations::TearDown();
    }
    // MATCHING makes a second call for the same supplier change the row in place: Plan(52, 0)
    // followed by Plan(52, 1) leaves one row with IS_ADMIT 1.
    void Plan(int Cd, int Admit)
    {
        Own->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK,"
                                    " YOKIN_GAK, IS_ADMIT) VALUES (0, :C, 0, 20240510, 202405, 1000, 1000, :A)"
                                    " MATCHING (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD)"),
                     {Cd, Admit});
    }
    // Counted over the other workstation's connection, so only lock rows that are already
    // committed are seen. The user is not compared: every row of that computer counts.
    int AgeLocks(const QString& Computer)
    {
        return Other->Connection()
            ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKAGE WHERE COMPUTER_NM = :P"), {Computer})
            .toInt();
    }
    // The file stays until FLink is deleted, so within a test a check that nothing ran has to come
    // before the first making that does start the program.
    bool Ran() const { return QFile::exists(FLink.filePath(QStringLiteral("ran.txt"))); }
    int Made() { return Own->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_FBRIREKI")).toInt(); }

    QString FMenu;
    QTemporaryDir FLink;
};

TEST_F(ServerFurikomiLocks, TheListedPlansAreLockedAndAPlanHeldElsewhereClosesTheScreen)
{
    {
        TFMQBCFFurikomiData f;
        ASSERT_TRUE(f.RunActivation()) << Messages.join(u'|').toStdString();
        EXPECT_EQ(f.listYotei.size(), 1);
        EXPECT_EQ(AgeLocks(QStringLiteral("PC01")), 1);
        // Activated again: its own locks count as taken.
        EXPECT_TRUE(f.RunActivation());
        // The screen was never shown, so its close handler is called directly; the plan locks must
        // be gone after it.
        TCloseAction action = TCloseAction::caHide;
        f.FormClose(&f, action);
        EXPECT_EQ(AgeLocks(QStringLiteral("PC01")), 0);
    }
    // Held by another user's workstation, or by this user's second one on
    // this computer.
    for (const auto& [pc, user] : {std::pair{"PC02", "USER2"}, std::pair{"PC01", "USER1"}}) {
        SCOPED_TRACE(user);
        TLOCK_AGE rec, holder;
        // Supplier and due date have to equal those of the plan stored by SetUp, or the screen
        // would meet no conflict.
        rec.CSTM_CD = 51;
        rec.RCV_PAY_YOTEI_YMD = 20240510;
        SetLockText(rec.COMPUTER_NM, QString::fromLatin1(pc));
        SetLockText(rec.USER_ID, QString::fromLatin1(user));
        SetLockText(rec.LOCK_MENU, QStringLiteral("D2_2"));
        ASSERT_TRUE(Other->LockAge(rec, holder));
        Messages.clear();
        TFMQBCFFurikomiData f;
        EXPECT_FALSE(f.RunActivation());
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages.at(0).contains(QStringLiteral("ユーザ%1（%2）").arg(QLatin1String(user), QLatin1String(pc))))
            << Messages.at(0).toStdString();
        // In the second pass the holder is PC01 as well, so AgeLocks would count its row too. The
        // attachment tells the screen's own locks from the holder's.
        EXPECT_EQ(Own->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKAGE WHERE ATTACH_ID = CURRENT_CONNECTION"))
                      .toInt(),
                  0);
        ASSERT_TRUE(Other->UnLockAge(rec));
    }
}

TEST_F(ServerFurikomiLocks, APlanApprovedAfterTheListIsNotMadeUnseen)
{
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(f.RunActivation());
    ASSERT_EQ(f.listYotei.size(), 1);
    // The list read above covers 51 alone, so the entry passed to Making is now out of date.
    Plan(52, 1); // approved at another workstation meanwhile
    Messages.clear();
    EXPECT_FALSE(f.Making(0, f.listYotei.at(0)));
    EXPECT_TRUE(Messages.join(u'|').contains(QStringLiteral("の金額が変更されました"))) << Messages.join(u'|').toStdString();
    EXPECT_FALSE(Ran());
    EXPECT_EQ(Made(), 0);
    // the list was read again: both plans now
    ASSERT_EQ(f.listYotei.size(), 1);
    // Both plans fall into the same entry, so the length of the list stays 1 and only CNT shows
    // that 52 has joined.
    EXPECT_EQ(f.listYotei.at(0).CNT, 2);
}

TEST_F(ServerFurikomiLocks, TheTransferLinkInUseElsewhereStopsTheMaking)
{
    TFMQBCFFurikomiData f;
    ASSERT_TRUE(f.RunActivation());
    // In use by another user's workstation, or by this user's second one
    // on this computer.
    for (const auto& [pc, user] : {std::pair{"PC02", "USER2"}, std::pair{"PC01", "USER1"}}) {
        SCOPED_TRACE(user);
        ASSERT_TRUE(Other->WriteLockMenu(QStringLiteral("FBRENDOMN"), QString::fromLatin1(pc), QString::fromLatin1(user)));
        Messages.clear();
        EXPECT_FALSE(f.Making(0, f.listYotei.at(0)));
        EXPECT_TRUE(Messages.join(u'|').contains(QStringLiteral("ユーザ%1（%2）").arg(QLatin1String(user), QLatin1String(pc))))
            << Messages.join(u'|').toStdString();
        EXPECT_FALSE(Ran());
        // Without this the next pass, and the last making below, would still find the link taken.
        ASSERT_TRUE(Other->DeleteLockMenu(QStringLiteral("FBRENDOMN"), QString::fromLatin1(pc), QString::fromLatin1(user)));
    }
    // Free again: the program runs (it marks nothing, so nothing is
    // stored), and the transfer link is released afterwards.
    EXPECT_FALSE(f.Making(0, f.listYotei.at(0)));
    EXPECT_TRUE(Ran());
    EXPECT_EQ(Made(), 0);
    // Read through Other, so the release must be committed, and it must happen although the making
    // answered false.
    EXPECT_EQ(Other->Connection()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKMENU WHERE MENU_ID = 'FBRENDOMN'")).toInt(), 0);
}

TEST_F(ServerFurikomiLocks, TheScreenDoesNotOpenWhileTheAccountsOrTheImportAreOpenElsewhere)
{
    for (const char* menu : {"JISKOZAMN", "CSTMKOZAMN", "TORIKOMIMN"}) {
        SCOPED_TRACE(menu);
        ASSERT_TRUE(Other->WriteLockMenu(QString::fromLatin1(menu), QStringLiteral("PC02"), QStringLiteral("USER2")));
        Messages.clear();
        TFMQBCFFurikomiData f;
        // Execute takes the whole way of opening the screen, where the other tests call
        // RunActivation directly. A refusal must give one message, leave the window hidden and
        // lock no plan.
        EXPECT_EQ(f.Execute(), 0); // refused before it is shown
        EXPECT_FALSE(f.isVisible());
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages.at(0).contains(QStringLiteral("USER2"))) << Messages.at(0).toStdString();
        EXPECT_EQ(AgeLocks(QStringLiteral("PC01")), 0);
        // A row left behind could refuse the next pass by itself, and that pass would prove
        // nothing about its own menu.
        ASSERT_TRUE(Other->DeleteLockMenu(QString::fromLatin1(menu), QStringLiteral("PC02"), QStringLiteral("USER2")));
    }
}
