/*
 * Runs the company selection screen modally against a small company registry and checks what it
 * lists, answers and stores. A test hands its user actions to Run, which queues them, enters
 * ExecuteS1 and returns that call's answer once the screen has closed. Message boxes and the
 * registration screens are replaced by hooks, so the actions need no second dialog and the calls
 * can be counted or recorded. The registry file and the LastClientCD entry outlive a test, which
 * is why they are reset both before and after it.
 */
#include "core/TFMQBSLCPNY.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/QBCompanyRegistry.h"
#include "platform/win/Folders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>

// Three registered companies (written out of code order), no database
// needed: the screen only lists the registry.
class CompanySelection : public WidgetFixture {
protected:
    QStringList Messages;
    TssMDialogModalResult Answer = dmrYes;
    int PeerPcOpened = 0;

    void SetUp() override
    {
        QFile::remove(CompanyRegistryFileName());
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("LastClientCD"), QString());
        TLK_EXEINFO.Clear();
        AddCompany(12, QStringLiteral("株式会社中央商事"));
        AddCompany(5, QStringLiteral("有限会社東商店"));
        AddCompany(30, QStringLiteral("西日本物産株式会社"));
        // Answer is read when the question is asked, not when the hook is set, so a test can
        // change it between two questions.
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            return Answer;
        });
        SetSlCpnyPeerPcRegistFunc([this](TComponent*) { ++PeerPcOpened; });
    }
    void TearDown() override
    {
        // The hooks set in SetUp hold this fixture's address, so they are taken out before the
        // fixture object goes away.
        SetMessageDialogHook({});
        SetSlCpnyPeerPcRegistFunc({});
        SetSlCpnyRegistFunc({});
        QFile::remove(CompanyRegistryFileName());
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("LastClientCD"), QString());
        TLK_EXEINFO.Clear();
        WidgetFixture::TearDown();
    }

    static void AddCompany(int Code, const QString& Name)
    {
        TQBCompanyEntry e;
        e.CompanyCd = Code;
        e.Name = Name;
        e.DbFolder = UserDataFolder() + QStringLiteral("/QBDATA/") + QString::number(Code);
        e.DbName = DefaultCompanyDbName();
        ASSERT_EQ(WriteCompanyRegistryEntry(e), QString());
    }

    // Runs the screen; User acts once it is active. The screen is closed
    // afterwards if User left it open.
    static int Run(TFMQBSLCPNY& Form, const std::function<void()>& User)
    {
        // Queued before the modal loop starts, the timer fires inside it. ExecuteS1 blocks until
        // the screen closes, so the form and whatever User refers to still exist when User runs.
        QTimer::singleShot(0, [&Form, User] {
            EXPECT_TRUE(WaitForWindowActive(&Form));
            User();
            // A failed ASSERT in User leaves only User, so this line is still reached and the
            // modal loop ends instead of hanging the test run.
            if (Form.ModalResult() == mrNone)
                Form.Close();
        });
        return Form.ExecuteS1(2);
    }
};

TEST_F(CompanySelection, ListsTheRegisteredCompaniesByCode)
{
    TFMQBSLCPNY form;
    Run(form, [&] {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("会社の選択"));
        // One heading row plus three companies. Cells takes the column first, then the row:
        // Cells(1, 1) is the code of the first company, 5 padded to 005.
        ASSERT_EQ(form.sgrCpny->RowCount(), 4);
        EXPECT_EQ(form.sgrCpny->Cells(1, 0), QStringLiteral("ｺｰﾄﾞ"));
        EXPECT_EQ(form.sgrCpny->Cells(1, 1), QStringLiteral("005"));
        EXPECT_EQ(form.sgrCpny->Cells(2, 1), QStringLiteral("有限会社東商店"));
        EXPECT_EQ(form.sgrCpny->Cells(1, 2), QStringLiteral("012"));
        EXPECT_EQ(form.sgrCpny->Cells(1, 3), QStringLiteral("030"));
        EXPECT_EQ(form.sgrCpny->Row(), 1);
        EXPECT_EQ(Focus(), form.sgrCpny);
        EXPECT_EQ(form.lblGuidemes->Caption(), QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。"));
    });
    EXPECT_EQ(TLK_EXEINFO.CompanyCount, 3);
}

TEST_F(CompanySelection, EnterOnTheSecondRowChoosesItsCompanyAndItIsCurrentNextTime)
{
    {
        TFMQBSLCPNY form;
        const int r = Run(form, [&] {
            Key(Qt::Key_Down);
            Key(Qt::Key_Return);
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(form.SelectedCompanyCd(), 12);
    }
    EXPECT_EQ(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("LastClientCD")), QStringLiteral("012"));

    TFMQBSLCPNY again;
    // The stored 012 puts the cursor on row 2, so one Down reaches row 3, company 30. Starting on
    // row 1 would have ended on 12 again.
    const int r = Run(again, [&] {
        EXPECT_EQ(again.sgrCpny->Row(), 2);
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(again.SelectedCompanyCd(), 30);
}

// Every way out without a choice answers 3 and chooses nothing.
TEST_F(CompanySelection, EscF10AndCloseAnswerCancelled)
{
    const std::vector<std::function<void(TFMQBSLCPNY&)>> ways = {
        [](TFMQBSLCPNY&) { Key(Qt::Key_Escape); },
        [](TFMQBSLCPNY&) { Key(Qt::Key_F10); },
        [](TFMQBSLCPNY& f) { f.mnuitmExit->trigger(); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(i);
        TFMQBSLCPNY form;
        bool closedByKey = false;
        const int r = Run(form, [&] {
            Key(Qt::Key_Down);
            ways[i](form);
            Process();
            // Read before Run's own Close, which would otherwise hide a key that did nothing,
            // since both end with the answer 3.
            closedByKey = form.ModalResult() != mrNone;
        });
        EXPECT_TRUE(closedByKey);
        EXPECT_EQ(r, 3);
        EXPECT_EQ(form.SelectedCompanyCd(), -1);
    }
    EXPECT_TRUE(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("LastClientCD")).isEmpty());
}

TEST_F(CompanySelection, EmptyRegistrySwallowsEnter)
{
    QFile::remove(CompanyRegistryFileName());
    TFMQBSLCPNY form;
    bool stillOpen = false;
    const int r = Run(form, [&] {
        // The grid keeps one row below the heading even without a company, so its row count alone
        // does not mean that there is something to choose.
        EXPECT_EQ(form.sgrCpny->RowCount(), 2);
        EXPECT_EQ(form.lblGuidemes->Caption(), QStringLiteral("ファンクション・キーで選択してください。"));
        EXPECT_FALSE(form.btnTb2->isEnabled()) << "nothing to delete";
        Key(Qt::Key_Return);
        stillOpen = form.ModalResult() == mrNone;
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(r, 3);
}

TEST_F(CompanySelection, RegisteringListsTheNewCompanyAsCurrentRow)
{
    // Takes the place of the registration screen: it writes the entry and hands the code back
    // through the reference. 20 sorts between 12 and 30, so the new company belongs on row 3.
    SetSlCpnyRegistFunc([](TComponent*, int& Code) {
        AddCompany(20, QStringLiteral("新規登録株式会社"));
        Code = 20;
        return 13;
    });
    TFMQBSLCPNY form;
    const int r = Run(form, [&] {
        Key(Qt::Key_F1, Qt::ControlModifier);
        ASSERT_EQ(form.Companies().size(), 4);
        EXPECT_EQ(form.sgrCpny->Cells(2, 3), QStringLiteral("新規登録株式会社"));
        EXPECT_EQ(form.sgrCpny->Row(), 3);
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(form.SelectedCompanyCd(), 20);
}

TEST_F(CompanySelection, DeletingAsksAndRemovesOnlyTheRegistration)
{
    TFMQBSLCPNY form;
    Run(form, [&] {
        Key(Qt::Key_Down); // 012
        Answer = dmrNo;
        // Refused through the key first, then confirmed through the menu. Both ways ask, so two
        // messages are recorded although one company goes.
        Key(Qt::Key_F2, Qt::ControlModifier);
        EXPECT_EQ(form.Companies().size(), 3);
        Answer = dmrYes;
        form.mnuitmDelete->trigger();
        Process();
    });
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("会社コード012「株式会社中央商事」の登録を削除します。")));
    TQBCompanyEntry e;
    EXPECT_FALSE(ReadRegisteredCompany(12, e));
    EXPECT_TRUE(ReadRegisteredCompany(5, e));
    EXPECT_TRUE(ReadRegisteredCompany(30, e));
}

// Ctrl+F7 opens the peer-PC registration while the conversion button is
// disabled (Ctrl+F6 then does not), and neither key nor button does on a
// peer PC, where btnP2p is disabled.
TEST_F(CompanySelection, PeerPcRegistrationKeysFollowTheButtons)
{
    {
        TFMQBSLCPNY form;
        Run(form, [&] {
            ASSERT_FALSE(form.btnTb6->isEnabled());
            Key(Qt::Key_F6, Qt::ControlModifier);
            EXPECT_EQ(PeerPcOpened, 0);
            Key(Qt::Key_F7, Qt::ControlModifier);
            EXPECT_EQ(PeerPcOpened, 1);
            // Enabling btnTb6 swaps the two keys: Ctrl+F7 now leaves the count at 1 and Ctrl+F6
            // raises it to 2. The click on btnP2p works in this state too and makes it 3.
            form.btnTb6->SetEnabled(true);
            Key(Qt::Key_F7, Qt::ControlModifier);
            EXPECT_EQ(PeerPcOpened, 1);
            Key(Qt::Key_F6, Qt::ControlModifier);
            EXPECT_EQ(PeerPcOpened, 2);
            form.btnP2p->Click();
            EXPECT_EQ(PeerPcOpened, 3);
            EXPECT_EQ(form.ModalResult(), mrNone);
        });
    }
    // The role is set before the screen is built. The count carries over from the block above, so
    // 3 at the end means that nothing more was opened.
    TLK_EXEINFO.PcRole = 1;
    TFMQBSLCPNY peer;
    Run(peer, [&] {
        EXPECT_FALSE(peer.btnP2p->isEnabled());
        Key(Qt::Key_F7, Qt::ControlModifier);
    });
    EXPECT_EQ(PeerPcOpened, 3);
}
