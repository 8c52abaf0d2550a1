// The bank account screens between two workstations on a server: while
// another workstation makes general transfer data (menu D2_3), or imports
// transfer accounts, no own or supplier account is added, modified or
// deleted, and the message names that workstation; once it has finished,
// the same keys enter the mode, and the lock row of the screen is seen by
// the other workstation until the screen goes back to browsing.
#include "ServerWorkstationsFixture.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBRCBANK.h"
#include "links/QBRCCSTMKOZA.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/ModalRun.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

// Drives two bank account screens by key presses as workstation PC01/USER1, while a second one,
// PC02/USER2, writes and deletes lock rows. Own seeds the tables and counts the accounts; Other
// holds the competing lock and reads the rows the screens leave, so a check through Other shows
// what another workstation can see. Each test takes the foreign lock before the screen opens,
// tries the keys, then releases the lock with the screen still open and tries again. Messages
// gathers what the screens say and has to be cleared before each key whose messages are checked.
class ServerBankLocks : public ServerWorkstations {
protected:
    void SetUp() override
    {
        // Own is used only after a start that worked; otherwise the seeding below is left out.
        if (!StartWorkstations({"H5_2", "D2_4"}, dmrYes))
            return;
        Own->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, '一銀行', 'ｲﾁ')"));
        Own->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM) VALUES (1, 10, '本店')"));
        Own->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA) "
                                    "VALUES (1, 1, 10, 2, '1234567', 1)"));
        Own->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, IS_USE_GENKIN, IS_USE_KAKE, KND_CMTX_SHIFT) "
                                    "VALUES (51, 'Supplier', 1, 1, 1)"));
        // Three link rows point at the one supplier 51, yet the supplier test expects a single row
        // in the list.
        for (int link : {-1, 0, 1})
            Own->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (:L, 51, 1)"), {link});
    }
    // User holds the key presses and checks that run while Exec has the screen open, so both
    // lambdas may capture the test's locals by reference: the call is over before those go out of
    // scope.
    template <class F>
    static void Run(F& Form, std::function<void()> User, const std::function<void()>& Exec)
    {
        RunModal(&Form, std::move(User), Exec);
    }
    static void Press(int K, Qt::KeyboardModifiers M = Qt::NoModifier)
    {
        // The key goes to whatever widget has the focus, as a real key press would, so a screen
        // must be open and focused by now.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(K), M);
        // Work the key has queued is done before the caller looks at the mode, the messages or the
        // lock rows.
        FlushScreenEvents();
    }
    // The lock rows of a menu as the other workstation reads them.
    int Rows(const QString& Menu)
    {
        // Counts only rows written by PC01/USER1, so the row that Other holds under its own name
        // never adds to the result.
        return Other->Connection()
            ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKMENU WHERE MENU_ID = :M AND COMPUTER_NM = 'PC01' AND "
                                           "USER_ID = 'USER1'"),
                            {Menu})
            .toInt();
    }
    bool NamesTheOther(const QString& Menu) const
    {
        // value(0) gives an empty string when no message came, so a missing message makes the
        // check false instead of reading past the list.
        const QString m = Messages.value(0);
        // Exactly one message is accepted: a second one after the refusal fails the check even if
        // the first names user, computer and menu.
        return Messages.size() == 1 && m.contains(QStringLiteral("USER2")) && m.contains(QStringLiteral("PC02"))
               && m.contains(TDMQB_LOCK::LockMenuName(Menu));
    }

};

TEST_F(ServerBankLocks, OwnAccountsWaitWhileAnotherWorkstationMakesTransferData)
{
    ASSERT_TRUE(Other->WriteLockMenu(QStringLiteral("D2_3"), QStringLiteral("PC02"), QStringLiteral("USER2")));
    TFMQBRCBANK f;
    f.SetMenuString(QStringLiteral("H5_2"));
    int seq = 0;
    Run(
        f,
        [&] {
            ASSERT_TRUE(f.Browsing());
            const struct {
                const char* Why;
                int Key;
                Qt::KeyboardModifiers Mods;
            } keys[] = {{"Ctrl+F1 登録", Qt::Key_F1, Qt::ControlModifier},
                        {"Enter 修正", Qt::Key_Return, Qt::NoModifier},
                        {"Ctrl+F3 削除", Qt::Key_F3, Qt::ControlModifier}};
            // The lock stays held through all three keys, and each refusal must leave the screen
            // browsing, or the next key would be tried from the wrong mode.
            for (const auto& k : keys) {
                SCOPED_TRACE(k.Why);
                Messages.clear();
                Press(k.Key, k.Mods);
                EXPECT_TRUE(NamesTheOther(QStringLiteral("D2_3"))) << Messages.join('|').toStdString();
                EXPECT_TRUE(f.Browsing());
                EXPECT_EQ(Rows(QStringLiteral("JISKOZAMN")), 0) << "the refused mode leaves no lock row";
            }
            // SetUp put in one account; a count of 0 would mean that Ctrl+F3 went through despite
            // the refusal.
            EXPECT_EQ(Own->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_BANKMSTR")).toInt(), 1) << "nothing deleted";
            // The transfer data are done: the same key adds, and the other
            // workstation sees the screen's lock row until it browses again.
            ASSERT_TRUE(Other->DeleteLockMenu(QStringLiteral("D2_3"), QStringLiteral("PC02"), QStringLiteral("USER2")));
            Messages.clear();
            Press(Qt::Key_F1, Qt::ControlModifier);
            EXPECT_FALSE(f.Browsing());
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
            EXPECT_EQ(Rows(QStringLiteral("JISKOZAMN")), 1);
            // Both arguments go in with the asker's own identity; u comes back as USER1, the
            // holder of the row.
            QString u = QStringLiteral("USER2"), c = QStringLiteral("PC02");
            EXPECT_TRUE(Other->IsNowJishaKoza(u, c));
            EXPECT_EQ(u, QStringLiteral("USER1"));
            Press(Qt::Key_Escape);
            EXPECT_TRUE(f.Browsing());
            EXPECT_EQ(Rows(QStringLiteral("JISKOZAMN")), 0);
        },
        [&] { f.Execute(true, seq); });
}

TEST_F(ServerBankLocks, SupplierAccountsWaitForTransferDataAndForAnImport)
{
    const struct {
        const char* Held;
        // The menu id in the lock row and the menu named to the user can differ: a row held as
        // TORIKOMIMN is reported under the name of I9_1.
        const char* Named;
    } cases[] = {{"D2_3", "D2_3"}, {"TORIKOMIMN", "I9_1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Held);
        const QString held = QString::fromLatin1(k.Held);
        ASSERT_TRUE(Other->WriteLockMenu(held, QStringLiteral("PC02"), QStringLiteral("USER2")));
        TFMQBRCCSTMKOZA f;
        f.SetMenuString(QStringLiteral("D2_4"));
        Run(
            f,
            [&] {
                // Mode 1 is the list and mode 0 the entry: Enter moves from 1 to 0 once the lock
                // is free, and Escape moves back.
                ASSERT_EQ(f.FisDspMode, 1);
                ASSERT_EQ(f.Rows.size(), 1);
                Messages.clear();
                Press(Qt::Key_Return);
                EXPECT_TRUE(NamesTheOther(QString::fromLatin1(k.Named))) << Messages.join('|').toStdString();
                EXPECT_EQ(f.FisDspMode, 1);
                EXPECT_EQ(Rows(QStringLiteral("CSTMKOZAMN")), 0);
                // Released with the screen open, which shows that the lock is looked up at each
                // key press and not just once on opening.
                ASSERT_TRUE(Other->DeleteLockMenu(held, QStringLiteral("PC02"), QStringLiteral("USER2")));
                Messages.clear();
                Press(Qt::Key_Return);
                EXPECT_EQ(f.FisDspMode, 0);
                EXPECT_EQ(Rows(QStringLiteral("CSTMKOZAMN")), 1);
                QString u = QStringLiteral("USER2"), c = QStringLiteral("PC02");
                EXPECT_TRUE(Other->IsNowCstmKoza(u, c));
                Press(Qt::Key_Escape);
                EXPECT_EQ(f.FisDspMode, 1);
                EXPECT_EQ(Rows(QStringLiteral("CSTMKOZAMN")), 0);
            },
            [&] { f.Execute(); });
    }
}
