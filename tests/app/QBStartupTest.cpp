// The start of qbmain on the demo company: refusals and their messages, the
// order of the steps, the real login dialog, the first activation's
// processing date and the end of work written to the operation log.
#include "admin/QBDMInternalControl.h"
#include "admin/TFMQBIPPSWD.h"
#include "admin/ssCmnInternalCtrl.h"
#include "support/PWHashTestLimits.h"
#include "support/TestClock.h"
#include "app/DemoCompany.h"
#include "app/QBStartup.h"
#include "app/TFM_CommonMenu.h"
#include "app/TFMQBMENU01.h"
#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "shell/QBDBErrors.h"
#include "core/QBProgramMutex.h"
#include "core/TDMMAINDB.h"
#include "links/QBMCImpTrade.h"
#include "platform/win/SysInfo.h"
#include "platform/db/FDConnection.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

class Startup : public ::testing::Test {
protected:
    QStringList Steps;
    QStringList Errors;
    QStringList Boxes;
    QString Password;
    TDemoCompanyEntry Company;
    int DateAnswer = 13;
    int DateCalls = 0;

    void SetUp() override
    {
        ASSERT_EQ(EnsureDemoCompany(), QString());
        ASSERT_EQ(EnsureDemoAdministrator(Password), QString());
        // The password is told once, when the administrator is made (an
        // earlier test of this process may have made it).
        static QString told;
        if (!Password.isEmpty())
            told = Password;
        Password = told;
        ASSERT_FALSE(Password.isEmpty());
        ASSERT_TRUE(ReadCompanyEntry(QString::fromLatin1(kDemoCompanyCode), Company));
        // Only the lines of this test count.
        FLogBase = 0;
        FLogBase = LogKinds().size();
        // The notice window of the first activation is not under test.
        SetCompanyIniFolder(Company.DbFolder);
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage"), QStringLiteral("1"));

        TQBStartupHooks h;
        h.OnStep = [this](const QString& s) { Steps << s; };
        h.ErrorBox = [this](const QString& t) { Errors << t; };
        h.ProgramCheck = []() { return false; };
        FOldHooks = SetStartupHooks(h);
        FOldMsg = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Boxes << r.Text;
            return dmrOk;
        });
        FOldErr = SetQBErrorBoxFunc([this](const QString& m) { Errors << m; });
        FOldDate = SetProcessingDateFunc([this](TComponent*, int&) {
            ++DateCalls;
            return DateAnswer;
        });
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::processEvents();
        SetStartupHooks(FOldHooks);
        SetMessageDialogHook(FOldMsg);
        SetQBErrorBoxFunc(FOldErr);
        SetProcessingDateFunc(FOldDate);
        SetCompanyIniFolder(QString());
    }

    static QStringList Launch(const QString& Mode = QStringLiteral("QB"))
    {
        return {Mode, QString(), QString(), QString::fromLatin1(kDemoCompanyCode), QString(), QString()};
    }

    // Answers the real login dialog with the administrator's password once
    // it is shown.
    void TypeLoginWhenShown(const QString& Pw)
    {
        auto tries = std::make_shared<int>(0);
        auto step = std::make_shared<std::function<void()>>();
        *step = [Pw, tries, step]() {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = dynamic_cast<TFMQBIPPSWD*>(w); f && f->isVisible()) {
                    f->SetUserFieldText(QString::fromLatin1(kDemoAdminUserID));
                    f->medPassword->SetText(Pw);
                    f->btnOKClick();
                    return;
                }
            if (++*tries < 400)
                QTimer::singleShot(25, qApp, [step]() { (*step)(); });
        };
        QTimer::singleShot(0, qApp, [step]() { (*step)(); });
    }

    // A statement on the demo company's database: a SELECT answers its
    // first value.
    QVariant Sql(const QString& Text, const QVariantList& Params = {})
    {
        TFDConnection db;
        db.Params->SetDatabase(Company.DbPath());
        db.Params->SetUserName(QStringLiteral("SYSDBA"));
        db.Open();
        if (Text.startsWith(QLatin1String("SELECT")))
            return db.ExecSQLScalar(Text, Params);
        db.ExecSQL(Text, Params);
        return QVariant();
    }

    // The process kinds of the administrator's operation log written by
    // this test, in order.
    QList<int> LogKinds()
    {
        TFDConnection db;
        db.Params->SetDatabase(Company.DbPath());
        db.Params->SetUserName(QStringLiteral("SYSDBA"));
        db.Open();
        QList<int> kinds;
        const QVariant n = db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE USER_ID = :U"),
                                            {QString::fromLatin1(kDemoAdminUserID)});
        for (int i = 0; i < n.toInt(); ++i)
            kinds << db.ExecSQLScalar(QStringLiteral("SELECT KND_PROC FROM QB_LOGINFO WHERE USER_ID = :U "
                                                     "ORDER BY LOG_SEQ ROWS :R TO :R"),
                                      {QString::fromLatin1(kDemoAdminUserID), i + 1})
                         .toInt();
        return kinds.mid(FLogBase);
    }

    // Lets the menu's activation and queued messages run.
    static void RunEventsUntil(const std::function<bool()>& Done, int Ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!Done() && t.elapsed() < Ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

private:
    int FLogBase = 0;
    TQBStartupHooks FOldHooks;
    TQBMessageDialogHook FOldMsg;
    TQBErrorBoxFunc FOldErr;
    TProcessingDateFunc FOldDate;
};

TEST_F(Startup, WithoutParametersTheStartIsRefused)
{
    EXPECT_EQ(RunMainProgram({}), QBSTART_ENDED);
    EXPECT_EQ(Errors, QStringList({QStringLiteral("不正な方法で起動されました")}));
    EXPECT_EQ(Steps.last(), QStringLiteral("Params"));
    EXPECT_FALSE(Steps.contains(QStringLiteral("CompanyStart")));
}

// The edition word: only "Q" is the server edition, which skips the
// program check and the backup reminder (its database is converted too). A refused login
// still runs the exit steps and never reaches the menu.
TEST_F(Startup, EditionWordAndACancelledLogin)
{
    struct Case {
        const char* Mode;
        int Edition;
        QStringList Expected;
    };
    const QStringList e2 = {"Style", "Edition", "ProgramCheck", "Params", "Title", "InternalControl",
                            "CompanyStart", "Connect", "Convert", "Login", "LoginEnd"};
    const QStringList e4 = {"Style", "Edition", "Params", "Title", "InternalControl", "CompanyStart", "Connect",
                            "Convert", "Login", "LoginEnd"};
    for (const Case& c : {Case{"QB", 2, e2}, Case{"q", 2, e2}, Case{"Q", 4, e4}}) {
        Steps.clear();
        TQBStartupHooks h = SetStartupHooks({});
        h.Login = []() { return 3; };
        SetStartupHooks(h);
        EXPECT_EQ(RunMainProgram(Launch(QString::fromLatin1(c.Mode))), QBSTART_ENDED) << c.Mode;
        EXPECT_EQ(EditionNo(), c.Edition) << c.Mode;
        EXPECT_EQ(Steps, c.Expected) << c.Mode;
        EXPECT_EQ(DMMAINDB, nullptr);
        EXPECT_EQ(FMQBMENU01, nullptr);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Startup, ASecondCopyOfTheMainProgramEndsWithoutAMessage)
{
    TQBStartupHooks h = SetStartupHooks({});
    h.ProgramCheck = nullptr;
    SetStartupHooks(h);
    QStringList fronted;
    auto oldFront = SetProgramWindowFrontFunc([&](const QString& c) { fronted << c; });
    {
        auto running = CreateProgramMutex(QString::fromLatin1(kQbMainProgramName));
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(RunMainProgram(Launch()), QBSTART_ENDED);
    }
    SetProgramWindowFrontFunc(oldFront);
    EXPECT_EQ(Steps.last(), QStringLiteral("ProgramCheck"));
    EXPECT_EQ(fronted, QStringList({QStringLiteral("ＱＢ２")}));
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_TRUE(Boxes.isEmpty());
    // Nothing of this start holds the mutex afterwards.
    EXPECT_FALSE(IsProgramMutexHeld(QString::fromLatin1(kQbMainProgramName)));
}

TEST_F(Startup, AFailedConnectionEndsWithTheConnectionsMessage)
{
    ASSERT_TRUE(QFile::rename(Company.DbPath(), Company.DbPath() + QStringLiteral(".moved")));
    EXPECT_EQ(RunMainProgram(Launch()), QBSTART_ENDED);
    QFile::rename(Company.DbPath() + QStringLiteral(".moved"), Company.DbPath());
    EXPECT_EQ(Steps.last(), QStringLiteral("Connect"));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().startsWith(QStringLiteral("会社ＤＢへの接続に失敗しました。"))) << Errors.first().toStdString();
    EXPECT_EQ(DMMAINDB, nullptr);
}

// The whole way: the real login dialog with the administrator's password,
// the menu with the processing date of its first activation, the close with
// the end of work (operation log kind 3) and the exit steps.
TEST_F(Startup, LoginMenuAndEndOfWork)
{
    // The end of work stores the PC's date as the last processing date.
    WaitUnlessTheDayLasts();
    TypeLoginWhenShown(Password);
    bool menuShown = false;
    QString today;
    TQBStartupHooks h = SetStartupHooks({});
    h.MessageLoop = [&](TFMQBMENU01* Menu) {
        RunEventsUntil([&]() { return DateCalls > 0 && !Menu->bFirst; });
        menuShown = Menu->isVisible();
        today = Menu->lblTodayInfo->text();
        EXPECT_EQ(TLK_EXEINFO.UserID, QString::fromLatin1(kDemoAdminUserID));
        EXPECT_TRUE(CanUseMenu(QStringLiteral("A2_1")));
        Menu->Close();
        QCoreApplication::processEvents();
    };
    SetStartupHooks(h);
    EXPECT_EQ(RunMainProgram(Launch()), QBSTART_MENU_RAN);
    EXPECT_EQ(Steps.mid(Steps.indexOf(QStringLiteral("Login"))),
              QStringList({"Login", "Backup", "Menu", "Loop", "Exit"}));
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(DateCalls, 1);
    EXPECT_TRUE(today.startsWith(QStringLiteral("本日："))) << today.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // Login (1), then the end of work (3) as the last line.
    const QList<int> kinds = LogKinds();
    ASSERT_FALSE(kinds.isEmpty());
    EXPECT_EQ(kinds.first(), 1);
    EXPECT_EQ(kinds.last(), 3);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("LastProcymd")),
              QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(FMQBMENU01, nullptr);
    EXPECT_EQ(DMMAINDB, nullptr);
}

// The close stores the PC's date as the last processing date in the server
// edition as well, before the program's own exit steps run, so that the
// "前回処理日" label of the next start moves in every edition.
TEST_F(Startup, TheCloseStoresTheLastProcessingDateInEveryEdition)
{
    WaitUnlessTheDayLasts();
    TQBStartupHooks h = SetStartupHooks({});
    h.Login = []() {
        TLK_EXEINFO.UserID = QString::fromLatin1(kDemoAdminUserID);
        return 13;
    };
    for (const int edition : {2, 4}) {
        QString stored;
        h.MessageLoop = [&](TFMQBMENU01* Menu) {
            RunEventsUntil([&]() { return DateCalls > 0 && !Menu->bFirst; });
            WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("LastProcymd"), QStringLiteral("20000101"));
            const int was = EditionNo();
            EditionNo() = edition;
            QPointer<TFMQBMENU01> m(Menu);
            Menu->Close();
            RunEventsUntil([&]() { return m.isNull() || !m->isVisible(); }, 2000);
            stored = ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("LastProcymd"));
            EditionNo() = was;
        };
        SetStartupHooks(h);
        DateCalls = 0;
        EXPECT_EQ(RunMainProgram(Launch()), QBSTART_MENU_RAN) << edition;
        EXPECT_EQ(stored.toStdString(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString())
            << edition;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Cancelling the processing date at the first activation ends the program
// (the message loop ends by itself) after the end-of-work log line.
TEST_F(Startup, CancellingTheFirstProcessingDateEndsTheProgram)
{
    DateAnswer = 3;
    TQBStartupHooks h = SetStartupHooks({});
    h.Login = []() {
        TLK_EXEINFO.UserID = QString::fromLatin1(kDemoAdminUserID);
        return 13;
    };
    SetStartupHooks(h);
    // A safety net: a loop that never ends fails instead of hanging.
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&]() {
        timedOut = true;
        if (FMQBMENU01)
            FMQBMENU01->bEndMenu = true;
        QCoreApplication::quit();
    });
    guard.start(30000);
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
    EXPECT_EQ(RunMainProgram(Launch()), QBSTART_MENU_RAN);
    guard.stop();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(DateCalls, 1);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogKinds(), QList<int>({3}));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND")), QStringLiteral("0"));
    EXPECT_EQ(Steps.last(), QStringLiteral("Exit"));
}

// A close while the company connection is inside a transaction lets the
// window close without the end-of-work steps (no logout line).
TEST_F(Startup, ACloseDuringATransactionSkipsTheEndOfWork)
{
    TQBStartupHooks h = SetStartupHooks({});
    h.Login = []() {
        TLK_EXEINFO.UserID = QString::fromLatin1(kDemoAdminUserID);
        return 13;
    };
    bool closed = false;
    h.MessageLoop = [&](TFMQBMENU01* Menu) {
        RunEventsUntil([&]() { return DateCalls > 0 && !Menu->bFirst; });
        QPointer<TFMQBMENU01> m(Menu);
        DMMAINDB->dtbMain->StartTransaction();
        Menu->Close();
        // Hidden is closed as well: waiting for the deletion alone would
        // sit out the whole time limit when the menu only hides.
        RunEventsUntil([&]() { return m.isNull() || !m->isVisible(); }, 1000);
        closed = m.isNull() || !m->isVisible();
        if (DMMAINDB && DMMAINDB->dtbMain->InTransaction())
            DMMAINDB->dtbMain->Rollback();
    };
    SetStartupHooks(h);
    EXPECT_EQ(RunMainProgram(Launch()), QBSTART_MENU_RAN);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(LogKinds().contains(3));
}

TEST_F(Startup, DateLabelsAndDriverLinks)
{
    // 2025-07-10 was a Thursday in Reiwa 7 (era year and month blank-padded).
    const QString label = FormatMenuDateLabel(QStringLiteral("本日："), 20250710);
    EXPECT_EQ(label, QStringLiteral("本日：令和 7年 7月10日(木) "));
    EXPECT_EQ(FormatMenuDateLabel(QStringLiteral("前回処理日："), 0), QString());

    struct Case {
        const char* Setting;
        const char* Expected;
    };
    for (const Case& c : {Case{"", ""}, Case{"msodbcsql18.dll", "msodbcsql18.dll"},
                          Case{"MSODBCSQL17.DLL", "msodbcsql17.dll"}, Case{"/tmp/evil.so", ""},
                          Case{"..\\..\\evil.dll", ""}}) {
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSSQL.VendorLib"), QString::fromLatin1(c.Setting));
        TFQB_FDDriverLink link(nullptr);
        EXPECT_EQ(link.FDPhysMSSQLDriverLinkVendorLib, QString::fromLatin1(c.Expected)) << c.Setting;
        EXPECT_TRUE(link.FDPhysFBDriverLinkVendorLib.endsWith(QStringLiteral("/fbembed.dll")));
        EXPECT_EQ(link.FDGUIxWaitCursorProvider, QStringLiteral("Forms"));
    }
}

TEST_F(Startup, SplashWithoutItsPictureShrinksToTheWaitPanel)
{
    auto* s = new TFMQBSTSPLS(nullptr);
    EXPECT_EQ(s->size(), QSize(353, 98));
    EXPECT_TRUE(s->pnlWait->isVisible());
    EXPECT_FALSE(s->imgQb2->isVisible());
    EXPECT_EQ(s->lblWait2->text(), QStringLiteral("しばらくお待ちください"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("起動中"));
    QPointer<TFMQBSTSPLS> p(s);
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());

    // With a company code from the launcher no splash is made.
    TQBStartupHooks h = SetStartupHooks({});
    h.Login = []() { return 3; };
    SetStartupHooks(h);
    RunMainProgram(Launch());
    EXPECT_FALSE(Steps.contains(QStringLiteral("Splash")));
    Steps.clear();
    RunMainProgram({QStringLiteral("QB")});
    EXPECT_TRUE(Steps.contains(QStringLiteral("Splash")));
}

// The splash closes, and frees itself, once another window takes the
// activation: the first dialog of the start, not before.
TEST_F(Startup, TheSplashClosesWhenTheFirstDialogTakesTheActivation)
{
    QPointer<TFMQBSTSPLS> s(new TFMQBSTSPLS(nullptr));
    QCoreApplication::processEvents();
    EXPECT_TRUE(s && s->isVisible());
    QWidget dialog;
    dialog.setWindowTitle(QStringLiteral("ログイン"));
    dialog.show();
    dialog.activateWindow();
    for (int i = 0; i < 100 && s && s->isVisible(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());
}

TEST_F(Startup, TheDemoAdministratorIsMadeOnceWithASaltedHash)
{
    QString again;
    EXPECT_EQ(EnsureDemoAdministrator(again), QString());
    EXPECT_TRUE(again.isEmpty());
    TFDConnection db;
    db.Params->SetDatabase(Company.DbPath());
    db.Params->SetUserName(QStringLiteral("SYSDBA"));
    db.Open();
    const QString stored = db.ExecSQLScalar(QStringLiteral("SELECT PSWD_HASH FROM QB_PSWDMSTR WHERE USER_ID = :U"),
                                            {QString::fromLatin1(kDemoAdminUserID)})
                               .toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(Password));
    EXPECT_TRUE(TCICManager::IsPWMatch(stored, Password));
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT IS_USE_PASS FROM QB_CTRLINFO")).toInt(), 1);
    EXPECT_GT(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ = 0")).toInt(), 50);
    // Stored slips may be corrected, deleted and printed from their display.
    for (const char* id : {"Y2_1", "Y2_2", "Y2_4", "Y3_1", "Y3_2"})
        EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT IS_CAN_UPDATE + IS_CAN_OUTPUT FROM QB_MENUAUTH WHERE AUTH_SEQ = 0 "
                                                  "AND MENU_ID = :M"),
                                   {QString::fromLatin1(id)})
                      .toInt(),
                  2)
            << id;
}

// The demo administrator's role holds the input methods of the slip menus
// as a role stored from the rights screen does: after login the business
// menus' items of them are usable (those the control record switches off
// aside) and their hidden menu buttons take the dispatch.
TEST_F(Startup, TheDemoAdministratorMayUseTheSlipInputMethods)
{
    const QStringList ids = {QStringLiteral("A2_1_1"), QStringLiteral("A2_1_2"), QStringLiteral("A2_1_3"),
                             QStringLiteral("A2_1_4"), QStringLiteral("A2_2_1"), QStringLiteral("A2_2_4"),
                             QStringLiteral("B1_1_1"), QStringLiteral("B1_1_3"), QStringLiteral("B1_2_2")};
    auto rights = [&](const QString& Id) {
        return Sql(QStringLiteral("SELECT IS_CAN_UPDATE + IS_CAN_OUTPUT FROM QB_MENUAUTH WHERE AUTH_SEQ = 0 AND MENU_ID = :M"),
                   {Id})
            .toInt();
    };
    for (const QString& id : ids)
        EXPECT_EQ(rights(id), 2) << id.toStdString();
    // A demo company set up before has them after the next set-up.
    for (const QString& id : ids)
        Sql(QStringLiteral("DELETE FROM QB_MENUAUTH WHERE AUTH_SEQ = 0 AND MENU_ID = :M"), {id});
    QString again;
    ASSERT_EQ(EnsureDemoAdministrator(again), QString());
    for (const QString& id : ids)
        EXPECT_EQ(rights(id), 2) << id.toStdString();
    TypeLoginWhenShown(Password);
    QStringList itemOff, buttonOff, switchedOff;
    TQBStartupHooks h = SetStartupHooks({});
    h.MessageLoop = [&](TFMQBMENU01* Menu) {
        RunEventsUntil([&]() { return DateCalls > 0 && !Menu->bFirst; });
        std::unique_ptr<TStringList> off(FM_CommonMenu->GetDisableMenuList());
        for (const QString& id : ids) {
            if (off->IndexOf(id) >= 0) {
                switchedOff << id;
                continue;
            }
            QAction* item = FM_CommonMenu->FindMenuItem(id);
            if (!item || !item->isEnabled())
                itemOff << id;
            TssButton* button = Menu->FindMenuButton(id);
            if (!button || button->Tag == 0)
                buttonOff << id;
        }
        Menu->Close();
        QCoreApplication::processEvents();
    };
    SetStartupHooks(h);
    EXPECT_EQ(RunMainProgram(Launch()), QBSTART_MENU_RAN);
    EXPECT_LT(switchedOff.size(), ids.size()) << switchedOff.join(u',').toStdString();
    EXPECT_TRUE(itemOff.isEmpty()) << itemOff.join(u',').toStdString();
    EXPECT_TRUE(buttonOff.isEmpty()) << buttonOff.join(u',').toStdString();
}

// F5: the end of work of the first company (logout line), the company start
// and login again, and the first activation's processing date again; a
// refused login in the change ends the program after the exit steps.
TEST_F(Startup, ChangeOfCompany)
{
    struct Case {
        int SecondLogin;
        bool Ends;
    };
    for (const Case& c : {Case{13, false}, Case{3, true}}) {
        Steps.clear();
        DateCalls = 0;
        int logins = 0;
        int terminated = 0;
        auto oldTerm = SetTerminateFunc([&]() { ++terminated; });
        TQBStartupHooks h = SetStartupHooks({});
        h.Login = [&]() {
            TLK_EXEINFO.UserID = QString::fromLatin1(kDemoAdminUserID);
            return ++logins == 1 ? 13 : c.SecondLogin;
        };
        bool endMenu = false;
        bool visibleAfter = false;
        QList<int> kindsBefore;
        h.MessageLoop = [&](TFMQBMENU01* Menu) {
            RunEventsUntil([&]() { return DateCalls > 0 && !Menu->bFirst; });
            Menu->btnF5Click(Menu->btnF5);
            QCoreApplication::processEvents();
            endMenu = Menu->bEndMenu;
            visibleAfter = Menu->isVisible();
            if (!Menu->bEndMenu)
                Menu->Close();
            QCoreApplication::processEvents();
        };
        SetStartupHooks(h);
        EXPECT_EQ(RunMainProgram(Launch()), QBSTART_MENU_RAN);
        SetTerminateFunc(oldTerm);
        EXPECT_EQ(logins, 2);
        EXPECT_EQ(endMenu, c.Ends);
        EXPECT_EQ(terminated, c.Ends ? 1 : 0);
        EXPECT_EQ(visibleAfter, !c.Ends);
        EXPECT_EQ(DateCalls, c.Ends ? 1 : 2);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(DMMAINDB, nullptr);
    }
    // Two logouts of the administrator for the first case, one for the
    // second; every session of the first case ends with kind 3.
    EXPECT_EQ(LogKinds().count(3), 3);
}

// The focus colour: the standard one from the start on, and again at a
// change of company, so that a user without a colour of his own does not
// keep the one of the user before him.
TEST_F(Startup, FocusColourIsTheStandardOneAtStartAndAtChangeOfCompany)
{
    TssUIConfig* ui = TssUIConfig::GetInstance();
    const TColor old = ui->ActiveEditBackColor();
    ui->SetActiveEditBackColor(static_cast<TColor>(0x00123456));
    QList<TColor> atLogin;
    TQBStartupHooks h = SetStartupHooks({});
    int logins = 0;
    h.Login = [&]() {
        atLogin << ui->ActiveEditBackColor();
        TLK_EXEINFO.UserID = QString::fromLatin1(kDemoAdminUserID);
        // The first user has a colour of his own.
        if (++logins == 1)
            ui->SetActiveEditBackColor(static_cast<TColor>(0x0000FF00));
        return 13;
    };
    h.MessageLoop = [&](TFMQBMENU01* Menu) {
        RunEventsUntil([&]() { return DateCalls > 0 && !Menu->bFirst; });
        Menu->btnF5Click(Menu->btnF5);
        QCoreApplication::processEvents();
        if (!Menu->bEndMenu)
            Menu->Close();
        QCoreApplication::processEvents();
    };
    SetStartupHooks(h);
    EXPECT_EQ(RunMainProgram(Launch()), QBSTART_MENU_RAN);
    EXPECT_EQ(atLogin, (QList<TColor>{clWindow, clWindow}));
    ui->SetActiveEditBackColor(old);
}

// Edition 2's program check: a settings file below "200707" (or without the
// key) takes the full conflict check, a newer one the single-instance
// check; both refuse beside a running copy, and a start that passes holds
// the main program's mutex while it runs.
TEST_F(Startup, ProgramCheckByDispVersion)
{
    TQBStartupHooks h = SetStartupHooks({});
    h.ProgramCheck = nullptr;
    bool heldDuringLogin = false;
    h.Login = [&]() {
        heldDuringLogin = IsProgramMutexHeld(QString::fromLatin1(kQbMainProgramName));
        return 3;
    };
    SetStartupHooks(h);
    auto oldFront = SetProgramWindowFrontFunc([](const QString&) {});
    for (const char* version : {"", "200706", "200707", "201610"}) {
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), QString::fromLatin1(version));
        {
            auto running = CreateProgramMutex(QString::fromLatin1(kQbMainProgramName));
            ASSERT_NE(running, nullptr);
            Steps.clear();
            EXPECT_EQ(RunMainProgram(Launch()), QBSTART_ENDED) << version;
            EXPECT_EQ(Steps.last(), QStringLiteral("ProgramCheck")) << version;
        }
        Steps.clear();
        heldDuringLogin = false;
        RunMainProgram(Launch());
        EXPECT_TRUE(Steps.contains(QStringLiteral("Login"))) << version;
        EXPECT_TRUE(heldDuringLogin) << version;
        EXPECT_FALSE(IsProgramMutexHeld(QString::fromLatin1(kQbMainProgramName))) << version;
    }
    SetProgramWindowFrontFunc(oldFront);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The start-of-work checks after the first activation: with the journal
// check at login switched on, the check runs and is logged (process kind 6
// under the menu of "Z1_3"). A check that fails (here the table of the link
// restriction is missing) is shown and leaves no journal-check line behind.
TEST_F(Startup, StartOfWorkJournalCheckIsLogged)
{
    // The settings go back to what they were however the test ends: the
    // demo company is shared by the tests of this process.
    const char* const columns[] = {"IS_RENDO_LOGIN", "RENDO_START_YMD", "KND_RENDO", "KND_RENDO_LINK"};
    QVariantList old;
    for (const char* c : columns)
        old << Sql(QStringLiteral("SELECT %1 FROM QB_CTRLINFO").arg(QLatin1String(c)));
    struct TRestore {
        std::function<void()> Undo;
        ~TRestore() { Undo(); }
    } restore{[this, &columns, old] {
        for (int i = 0; i < 4; ++i)
            Sql(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V").arg(QLatin1String(columns[i])), {old[i]});
        if (Sql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'QB_CLSSLINK'")).toInt() == 0) {
            Sql(QStringLiteral("CREATE TABLE QB_CLSSLINK (LINK_CD INTEGER DEFAULT 0 NOT NULL, CLSS_CD INTEGER DEFAULT 0 "
                               "NOT NULL, CONSTRAINT PK_QB_CLSSLINK PRIMARY KEY (LINK_CD, CLSS_CD))"));
            Sql(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) SELECT LINK_CD, CLSS_CD FROM T_KEEP_CLSSLINK"));
        }
        Sql(QStringLiteral("DROP TABLE T_KEEP_CLSSLINK"));
    }};
    // The rows of the table dropped below come back with it.
    Sql(QStringLiteral("CREATE TABLE T_KEEP_CLSSLINK (LINK_CD INTEGER, CLSS_CD INTEGER)"));
    Sql(QStringLiteral("INSERT INTO T_KEEP_CLSSLINK SELECT LINK_CD, CLSS_CD FROM QB_CLSSLINK"));
    const int linkRows = Sql(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSLINK")).toInt();
    struct Case {
        const char* Name;
        bool Fails;
    };
    int checkLines[2] = {0, 0};
    for (const Case& c : {Case{"the check runs", false}, Case{"the check fails", true}}) {
        SCOPED_TRACE(c.Name);
        Errors.clear();
        Sql(QStringLiteral("UPDATE QB_CTRLINFO SET IS_RENDO_LOGIN = 1, RENDO_START_YMD = 20240401, KND_RENDO = 0, "
                           "KND_RENDO_LINK = 1"));
        if (c.Fails)
            Sql(QStringLiteral("DROP TABLE QB_CLSSLINK"));
        TypeLoginWhenShown(Password);
        bool usable = false;
        int journalSeq = -1;
        TQBStartupHooks h = SetStartupHooks({});
        h.MessageLoop = [&](TFMQBMENU01* Menu) {
            RunEventsUntil([&]() { return DateCalls > 0 && !Menu->bFirst; });
            usable = CanUseMenu(QStringLiteral("Z1_3")) && CanUseMenu(QStringLiteral("I1_1"));
            journalSeq = DMInternalControl->MenuIDtoSeq(QStringLiteral("Z1_3"));
            // Message 1125 runs after the activation.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            Menu->Close();
            QCoreApplication::processEvents();
        };
        SetStartupHooks(h);
        const int logLines = LogKinds().size();
        const QVariant lastSeq = Sql(QStringLiteral("SELECT COALESCE(MAX(LOG_SEQ), 0) FROM QB_LOGINFO"));
        EXPECT_EQ(RunMainProgram(Launch()), QBSTART_MENU_RAN);
        ASSERT_TRUE(usable);
        const QList<int> kinds = LogKinds().mid(logLines);
        // Kind 6 under the menu of the journal check: the check's record,
        // and the start lines of the windows opened under that menu (its
        // wait window among them), which the two cases share.
        checkLines[c.Fails ? 1 : 0] = Sql(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_SEQ > :S AND "
                                                         "KND_PROC = 6 AND MENU_SEQ = :M"),
                                          {lastSeq, journalSeq})
                                          .toInt();
        EXPECT_EQ(Errors.isEmpty(), !c.Fails) << Errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(kinds.isEmpty());
        EXPECT_EQ(kinds.last(), 3);
    }
    EXPECT_GE(checkLines[0], 1);
    EXPECT_EQ(checkLines[1], checkLines[0] - 1) << "only the check that ran leaves its record";
    restore.Undo();
    restore.Undo = [] {};
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSLINK")).toInt(), linkRows);
}

// The start-up check of the trade import, run by the main menu's start of
// work: with IS_IMPORT_TRD_LOGIN 1 the controller runs as a check under
// "Z1_4", the notice counts the slips waiting in this workstation's folder
// and the import screen opens under "Z1_4"; switched off, nothing runs.
TEST_F(Startup, StartOfWorkChecksForTradeData)
{
    QTemporaryDir in;
    ASSERT_TRUE(in.isValid());
    {
        QFile f(in.filePath(QStringLiteral("a.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QStringEncoder enc("windows-31j");
        f.write(enc.encode(QStringLiteral("1,31,20240410,1,,,300\r\n1,41,20240410,1,,,200\r\n")));
    }
    const QString pc = GetComputerName().left(15);
    QVariant oldPath, oldCtrl, oldLogin;
    auto exec = [this](const QString& Text, const QVariantList& P = {}) { return Sql(Text, P); };
    oldPath = exec(QStringLiteral("SELECT IMPORT_TRD_CSV_PATH FROM QB_PCINFO WHERE COMPUTER_NM = :PC"), {pc});
    const bool hadRow = exec(QStringLiteral("SELECT COUNT(*) FROM QB_PCINFO WHERE COMPUTER_NM = :PC"), {pc}).toInt() > 0;
    oldCtrl = exec(QStringLiteral("SELECT IS_IMPORT_TRD_CSV FROM QB_CTRLINFO"));
    oldLogin = exec(QStringLiteral("SELECT IS_IMPORT_TRD_LOGIN FROM QB_CTRLINFO"));
    exec(QStringLiteral("UPDATE OR INSERT INTO QB_PCINFO (COMPUTER_NM, IMPORT_TRD_CSV_PATH) VALUES (:PC, :P) MATCHING (COMPUTER_NM)"),
         {pc, in.path()});

    QList<int> notices;
    QStringList screens;
    TFMQBMCImpTrade::SetNoticeFunc([&](const TCount_Rec& R) {
        notices << R.CntTotal;
        return 13;
    });
    TFMQBMCImpTrade::SetScreenFunc([&](TDMQBImpTrade*, const QString& MenuId) {
        screens << MenuId;
        return 0;
    });
    TQBStartupHooks h = SetStartupHooks({});
    h.MessageLoop = [&](TFMQBMENU01* Menu) {
        RunEventsUntil([&]() { return DateCalls > 0 && !Menu->bFirst; });
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        Menu->Close();
        QCoreApplication::processEvents();
    };
    SetStartupHooks(h);
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_IMPORT_TRD_CSV = 1, IS_IMPORT_TRD_LOGIN = :V"), {on});
        notices.clear();
        screens.clear();
        TypeLoginWhenShown(Password);
        EXPECT_EQ(RunMainProgram(Launch()), QBSTART_MENU_RAN);
        if (on) {
            EXPECT_EQ(notices, QList<int>{2}) << Errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(screens, QStringList{QStringLiteral("Z1_4")});
        } else {
            EXPECT_TRUE(notices.isEmpty());
            EXPECT_TRUE(screens.isEmpty());
        }
    }
    TFMQBMCImpTrade::SetNoticeFunc({});
    TFMQBMCImpTrade::SetScreenFunc({});
    exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_IMPORT_TRD_CSV = :C, IS_IMPORT_TRD_LOGIN = :L"), {oldCtrl, oldLogin});
    if (hadRow)
        exec(QStringLiteral("UPDATE QB_PCINFO SET IMPORT_TRD_CSV_PATH = :P WHERE COMPUTER_NM = :PC"), {oldPath, pc});
    else
        exec(QStringLiteral("DELETE FROM QB_PCINFO WHERE COMPUTER_NM = :PC"), {pc});
    // The files stay where they were: a check stores nothing.
    EXPECT_TRUE(QFile::exists(in.filePath(QStringLiteral("a.csv"))));
}
