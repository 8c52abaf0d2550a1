// The trade import's controller and screen, offscreen: what opens from the
// menu and from the start-up check, the folder lock between workstations,
// storing all with a failure in the middle and a second F4 that finishes.
#include "TradeImportFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "links/QBCFImpTrade.h"
#include "links/QBMCImpTrade.h"

#include <QApplication>

class TradeImportScreens : public TradeImportDb {
protected:
    void SetUp() override
    {
        TradeImportDb::SetUp();
        if (HasFatalFailure())
            return;
        TFMQBMCImpTrade::SetNoticeFunc([this](const TCount_Rec& R) {
            Notices << R.CntTotal;
            return 13;
        });
        TFMQBMCImpTrade::SetScreenFunc([this](TDMQBImpTrade* D, const QString&) {
            Screens << D->GetFileCount();
            return 0;
        });
        FOldUpdate = TLK_EXEINFO.UpdateMenuIdList;
        TLK_EXEINFO.UpdateMenuIdList = &FUpdate;
        FUpdate.Add(QStringLiteral("I7_2"));
    }
    void TearDown() override
    {
        TFMQBMCImpTrade::SetNoticeFunc({});
        TFMQBMCImpTrade::SetScreenFunc({});
        TLK_EXEINFO.UpdateMenuIdList = FOldUpdate;
        TradeImportDb::TearDown();
    }
    std::unique_ptr<TFMQBCFImpTrade> OpenScreen()
    {
        auto f = std::make_unique<TFMQBCFImpTrade>(nullptr);
        f->SetMenuString(QStringLiteral("I7_2"));
        DM->MakeFileList();
        f->DMIMPTRADE = DM.get();
        f->FirstActivate();
        return f;
    }
    QString BoxText(int i) const { return i < int(Boxes.size()) ? Boxes[i].Text : QString(); }
    QList<int> Notices, Screens;
    TStringList FUpdate;
    TStringList* FOldUpdate = nullptr;
};

TEST_F(TradeImportScreens, ControllerOpensWhatTheCallAsks)
{
    {
        // Menu call on a folder without files: the screen opens anyway.
        TFMQBMCImpTrade c(nullptr);
        c.Execute(false, QStringLiteral("btnI7_2"));
        EXPECT_EQ(Screens, QList<int>{0});
        // Start-up check: nothing.
        TFMQBMCImpTrade d(nullptr);
        d.Execute(true, QStringLiteral("btnI7_2"));
        EXPECT_EQ(Screens.size(), 1);
    }
    // Two files: the notice counts their slips, then the screen opens.
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    Write(QStringLiteral("b.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n1,31,20240411,1,,,200\r\n"));
    {
        TFMQBMCImpTrade c(nullptr);
        c.Execute(true, QStringLiteral("btnI7_2"));
    }
    EXPECT_EQ(Notices, QList<int>{3});
    EXPECT_EQ(Screens.last(), 2);
    // No folder set: 194 at start-up, nothing more.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_PCINFO"));
    Boxes.clear();
    {
        TFMQBMCImpTrade c(nullptr);
        c.Execute(true, QStringLiteral("btnI7_2"));
    }
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 194);
    EXPECT_EQ(Screens.size(), 2);
}

TEST_F(TradeImportScreens, SecondWorkstationIsToldTheHolder)
{
    Write(QStringLiteral("a.csv"), SalesLine("1", 12, "G7", "", "", "", "1", "100", "") + QStringLiteral("\r\n"));
    auto first = OpenScreen();
    ASSERT_TRUE(first->FIniFile != nullptr);
    TLK_EXEINFO.UserID = QStringLiteral("user2");
    TLK_EXEINFO.SetComputerName(QStringLiteral("PC-B"));
    Boxes.clear();
    Answers.push_back(dmrOk);
    auto second = std::make_unique<TFMQBCFImpTrade>(nullptr);
    EXPECT_FALSE(second->TakeLock(Folder));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 131);
    EXPECT_TRUE(BoxText(0).contains(QStringLiteral("user1"))) << BoxText(0).toStdString();
    EXPECT_TRUE(BoxText(0).contains(QStringLiteral("PC-A")));
    first.reset();
    EXPECT_TRUE(second->TakeLock(Folder));
}

// A posting that fails at the second of three slips: the first stays
// stored and marked, the files stay; the next F4 stores the rest and moves
// the files.
TEST_F(TradeImportScreens, StoreStopsAtAFailureAndGoesOnLater)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,1,,,300\r\n1,31,20240411,1,,,200\r\n1,31,20240412,1,,,100\r\n"));
    auto f = OpenScreen();
    ASSERT_EQ(f->CFMODE, MODE_READ);
    ASSERT_TRUE(f->READ_FLG);
    EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("ＯＫ"));
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_IMPTRADE 'refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_IMPTRADE FOR QB_URDENPYO BEFORE INSERT AS BEGIN "
                                   "IF (NEW.TRD_YMD = 20240411) THEN EXCEPTION E_IMPTRADE; END"));
    Boxes.clear();
    for (int i = 0; i < 6; ++i)
        Answers.push_back(i == 0 ? dmrYes : dmrOk);
    f->btnF4Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 1);
    bool saw135 = false;
    for (const auto& b : Boxes)
        saw135 = saw135 || b.ErrorCode == 135;
    EXPECT_TRUE(saw135);
    EXPECT_EQ(DM->GetTradeRec(0).IS_DATA_UPDATE, 1);
    EXPECT_EQ(DM->GetTradeRec(1).IS_DATA_UPDATE, 0);
    EXPECT_EQ(f->CFMODE, MODE_READ);
    EXPECT_TRUE(QFile::exists(QDir(Folder).filePath(QStringLiteral("a.csv"))));
    EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("読み込み済"));

    Conn()->ExecSQL(QStringLiteral("DROP TRIGGER T_IMPTRADE"));
    Answers.clear();
    for (int i = 0; i < 4; ++i)
        Answers.push_back(i == 0 ? dmrYes : dmrOk);
    f->btnF4Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 3);
    EXPECT_EQ(f->CFMODE, MODE_DISP);
    EXPECT_FALSE(QFile::exists(QDir(Folder).filePath(QStringLiteral("a.csv"))));
    EXPECT_TRUE(QFile::exists(QDir(Folder).filePath(QStringLiteral("読込済み/a_20250630-001.csv"))));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(TRD_GAK) FROM QB_URDENPYO")), 600);
}

// A slip with an error: F4 refuses with 133 and its row cannot be opened.
TEST_F(TradeImportScreens, ErrorsBlockStoring)
{
    Write(QStringLiteral("a.csv"), QStringLiteral("1,31,20240410,77,,,300\r\n"));
    auto f = OpenScreen();
    EXPECT_FALSE(f->READ_FLG);
    EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("得意先コードエラー"));
    EXPECT_EQ(f->sgrSlip->Cells(8, 1), QStringLiteral("1"));
    Boxes.clear();
    Answers.push_back(dmrOk);
    f->btnF4Click();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 133);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO")), 0);
}
