// The read-data controller and screen: the checks of the main menu, the
// lock-and-copy flow, the lists of a read set, its bulk update with the
// single print question, the finishing of the set and the display mode,
// and the working date that follows the slips read.
#include "peer/QBCFReadData.h"
#include "peer/QBMCReadData.h"
#include "peer/QBWNReadData.h"
#include "peer/QBReadData.h"

#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "peer/QB_PtoP.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "support/ModalRun.h"
#include "ReadDataFixture.h"
#include "shell/QBTextUtils.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>
#include <QVariantMap>
#include <memory>

namespace {

// The tests share one shape: files or work rows are set up, static hooks of the screen and
// controller record what would have been printed or shown, and the assertions compare the records.
// What is global, that is hooks, working date and files, outlives a test, so TearDown has to put
// it back.
class ReadDataFlow : public ReadDataFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since the lines below use what it prepares. A fatal assertion in it
        // returns from that function only, hence the check that follows.
        ReadDataFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The same id is handed to the screens through SetMenuString, so it has to stand in the
        // lists for use, update and output alike.
        for (auto* l : {TLK_EXEINFO.UseMenuIdList, TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.OutputMenuIdList})
            l->Add(QStringLiteral("I7_1"));
        // PutSet opens files for writing, and QFile creates no missing folder.
        QDir().mkpath(TDMQBReadData::ExchangeFolder());
        FOldWorkYmd = TLK_EXEINFO.WorkYmd;
        // Nothing reaches a printer: the hook notes the kind asked for and answers 13. An empty
        // Printed therefore proves that no printing was started. The lambda holds this, so it must
        // be gone before the fixture object is.
        TFMQBCFReadData::SetPrintFunc([this](TFMQBCFReadData*, TCFReadData_Kind Kind, bool) {
            Printed << Kind;
            return Word(13);
        });
    }
    void TearDown() override
    {
        // The hooks are static while their lambdas refer to the fixture or to locals of a test
        // body; left installed, a later test would call into objects that no longer exist.
        TFMQBCFReadData::SetPrintFunc(nullptr);
        TFMQBMCReadData::SetNoticeFunc(nullptr);
        TFMQBMCReadData::SetScreenFunc(nullptr);
        TLK_EXEINFO.WorkYmd = FOldWorkYmd;
        // Both folders are emptied of sets, including those a test made the controller copy. A
        // file left behind would make the next CheckMoth or CheckMenu refuse.
        for (const QString& f : {TDMQBReadData::DataFolder(), TDMQBReadData::ExchangeFolder()})
            for (const QString& n : QDir(f).entryList({QStringLiteral("QBPC*")}, QDir::Files))
                QFile::remove(QDir(f).filePath(n));
        ReadDataFixture::TearDown();
    }

    // A set file pair in a folder (the company data folder: a copied set).
    void PutSet(const QString& Folder, const QString& Name, const QString& User = QStringLiteral("山田"),
                const QString& Pc = QStringLiteral("PC7"))
    {
        // A set is two files of one base name. The INI carries the sender that the notice and the
        // screen's heading show, the WFB its data. A failed ASSERT here leaves only this helper,
        // and the test goes on.
        QFile ini(QDir(Folder).filePath(Name + QStringLiteral(".INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Status files are written in the system code page.
        ini.write(QStringEncoder("windows-31j").encode(
            QStringLiteral("[QBPC]\r\nIP=192.168.0.7\r\nUSERNAME=%1\r\nPCNAME=%2\r\n").arg(User, Pc)));
        // Closed at once, so that the whole text is on disk before a controller reads it.
        ini.close();
        QFile wfb(QDir(Folder).filePath(Name + QStringLiteral(".WFB")));
        ASSERT_TRUE(wfb.open(QIODevice::WriteOnly));
        // One byte is enough: the rows of a set are put straight into the work tables by WorkSlip
        // or Insert, and the tests look only at whether this file exists.
        wfb.write("x");
    }
    // Puts one slip into the work tables, a header with a single detail row, tied by DATA_SEQ and
    // DENPYO_ID. Ymd is a date as a number, so 19990105 gives the PROC_YM 199901.
    void WorkSlip(const QString& Id, int Ymd, QVariantMap More = {})
    {
        // A braced list is evaluated from left to right, so ++FSeq takes effect before SLIP_NO
        // reads it: the first slip gets DENPYO_SEQ 1 and SLIP_NO 000001.
        QVariantMap v{{QStringLiteral("DATA_SEQ"), 1},          {QStringLiteral("DENPYO_ID"), Id},
                      {QStringLiteral("DENPYO_SEQ"), ++FSeq},   {QStringLiteral("TRD_YMD"), Ymd},
                      {QStringLiteral("PROC_YM"), Ymd / 100},   {QStringLiteral("SLIP_NO"), QStringLiteral("00000%1").arg(FSeq)},
                      {QStringLiteral("CSTM_CD"), 101},         {QStringLiteral("CSTM_NM"), QStringLiteral("青木商店")},
                      {QStringLiteral("KND_DENPYO_INP"), 2},    {QStringLiteral("KND_TEMPDATA"), 1},
                      {QStringLiteral("TRD_GAK"), 1234.6},      {QStringLiteral("PC_ID"), QStringLiteral("192.168.0.7")}};
        // Inserting under an existing key replaces its value, so More can both add columns
        // (ERROR_NO) and override the defaults above.
        for (auto it = More.cbegin(); it != More.cend(); ++it)
            v.insert(it.key(), it.value());
        Insert(QStringLiteral("QB_WKURDEN"), v);
        // The detail's amount is fixed; a TRD_GAK passed in More changes the header alone.
        Insert(QStringLiteral("QB_WKURMEI"), {{QStringLiteral("DATA_SEQ"), 1},
                                              {QStringLiteral("DENPYO_ID"), Id},
                                              {QStringLiteral("MEISAI_NO"), 1},
                                              {QStringLiteral("KW_TRD_GAK"), 1234.6}});
    }
    QList<int> Printed;
    int FOldWorkYmd = 0;
    // Starts from 0 in each test, as GoogleTest makes a new fixture object for each.
    int FSeq = 0;
};

// The notice names each waiting set's sender by its administrator (not by
// the PC's name) on a row ruled off by a silver line two pixels wide; OK
// has the focus and answers 13, Cancel 3.
TEST_F(ReadDataFlow, TheNoticeNamesTheSendersOnSilverRuledRows)
{
    // One set has a PC name and the other an empty one, yet both rows must show the user name,
    // which proves that the PC name plays no part.
    PutSet(TDMQBReadData::ExchangeFolder(), QStringLiteral("QBPC0001"), QStringLiteral("山田"), QStringLiteral("PEER-1"));
    PutSet(TDMQBReadData::ExchangeFolder(), QStringLiteral("QBPC0002"), QStringLiteral("佐藤"), QString());
    // Each button needs a notice of its own, since a click ends the modal run.
    for (const int button : {13, 3}) {
        std::unique_ptr<TFMQBWNReadData> n(new TFMQBWNReadData(nullptr));
        Word answer = 0;
        RunModal(
            n.get(),
            [&] {
                ASSERT_EQ(n->sgrData->RowCount(), 2);
                EXPECT_EQ(n->sgrData->Cells(0, 0), QStringLiteral("ＱＢ２ピアＰＣ（山田）"));
                EXPECT_EQ(n->sgrData->Cells(0, 1), QStringLiteral("ＱＢ２ピアＰＣ（佐藤）"));
                for (int r = 0; r < 2; ++r) {
                    EXPECT_EQ(n->sgrData->RowLine(r).Color(), clSilver) << r;
                    EXPECT_EQ(n->sgrData->RowLine(r).Width(), 2) << r;
                }
                // Checked before the click, which closes the form and takes the focus away.
                EXPECT_EQ(QApplication::focusWidget(), n->btnOK);
                (button == 13 ? n->btnOK : n->btnCancel)->Click();
            },
            [&] { answer = n->Execute(); });
        EXPECT_EQ(answer, button);
    }
}

// The three blocks build on each other: no set, a waiting set, then a copied one beside it.
// Messages is not cleared in between, so the sizes 1 and 2 show that each refusal speaks exactly
// once.
TEST_F(ReadDataFlow, CheckMothRefusesWhileASetIsCopiedOrWaiting)
{
    {
        TFMQBMCReadData c;
        EXPECT_TRUE(c.CheckMoth());
        EXPECT_TRUE(Messages.isEmpty());
    }
    PutSet(TDMQBReadData::ExchangeFolder(), QStringLiteral("QBPC0002"));
    {
        TFMQBMCReadData c;
        EXPECT_FALSE(c.CheckMoth());
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Messages.last(), QStringLiteral("取引データが届いています。\r取引データの読込を行ってから、月次更新処理を行ってください。"));
    }
    // QBPC0002 still waits in the exchange folder, so both reasons to refuse hold now; the message
    // of the unfinished reading must win.
    PutSet(TDMQBReadData::DataFolder(), QStringLiteral("QBPC0001"));
    {
        TFMQBMCReadData c;
        EXPECT_FALSE(c.CheckMoth());
        ASSERT_EQ(Messages.size(), 2);
        EXPECT_EQ(Messages.last(), QStringLiteral("取引データの読込が完了していません。\r取引データの読込を行ってから、月次更新処理を行ってください。"));
    }
}

TEST_F(ReadDataFlow, CheckMenuRefusesTheMenuUntilEverySetIsRead)
{
    QList<bool> shown;
    TFMQBMCReadData::SetScreenFunc([&shown](TFMQBMCReadData*, bool IsShowDlg) {
        shown << IsShowDlg;
        return Word(0);
    });
    // Captured by reference: changing it later changes the answer of the hook already installed.
    Word notice = 3;
    int notices = 0;
    TFMQBMCReadData::SetNoticeFunc([&](TFMQBMCReadData*) {
        ++notices;
        return notice;
    });
    // Nothing waits: the menu goes on without a screen.
    EXPECT_TRUE(TFMQBMCReadData().CheckMenu(true));
    EXPECT_TRUE(shown.isEmpty());
    // A set waits and the user cancels the notice: invoicing, the company
    // change and closing are refused; nothing was copied.
    PutSet(TDMQBReadData::ExchangeFolder(), QStringLiteral("QBPC0001"));
    EXPECT_FALSE(TFMQBMCReadData().CheckMenu(true));
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(QFile::exists(QDir(TDMQBReadData::DataFolder()).filePath(QStringLiteral("QBPC0001.INI"))));
    EXPECT_EQ(P2PLockCount(), 0) << "the lock is released in every case";
    // OK copies the set and opens the screen without the notice of unposted
    // rows; the set is still there afterwards, so the menu stays refused.
    notice = 13;
    EXPECT_FALSE(TFMQBMCReadData().CheckMenu(true));
    EXPECT_TRUE(QFile::exists(QDir(TDMQBReadData::DataFolder()).filePath(QStringLiteral("QBPC0001.INI"))));
    EXPECT_EQ(shown, QList<bool>{false});
    // A copied set and the answer No to "更新処理を行いますか": false, no screen.
    Reply = dmrNo;
    // Cleared so that the last message can only come from the call below.
    Messages.clear();
    EXPECT_FALSE(TFMQBMCReadData().CheckMenu(true));
    EXPECT_EQ(shown.size(), 1);
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_EQ(Messages.last(), QStringLiteral("未更新の取引データがあります。\n更新処理を行いますか？"));
    // Execute with the set copied opens the screen at once, with the notice.
    EXPECT_TRUE(TFMQBMCReadData().Execute(true));
    EXPECT_EQ(shown, (QList<bool>{false, true}));
    // The two notices belong to the cancelled and the accepted call. Once a set is copied, neither
    // CheckMenu nor Execute raises the notice again.
    EXPECT_EQ(notices, 2);
}

TEST_F(ReadDataFlow, SlipRowsRaiseTheWorkingDateWithinTheOpenMonthsOnly)
{
    ASSERT_TRUE(DM_MOSINFO);
    const int st = DM_MOSINFO->AsInteger(62, QStringLiteral("ST_YMD"));
    const int ed = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    // With equal bounds the checks below could not tell a raised date from an untouched one.
    ASSERT_GT(ed, st);
    // The day after is taken through QDate because adding 1 to the number can leave the calendar:
    // 20240331 splits into 2024, 3 and 31 and gives 20240401, not 20240332.
    const QDate after = QDate(ed / 10000, ed / 100 % 100, ed % 100).addDays(1);
    const int beyond = after.year() * 10000 + after.month() * 100 + after.day();

    TLK_EXEINFO.WorkYmd = st;
    WorkSlip(QStringLiteral("A1"), beyond);
    // Declared before the form, which keeps a pointer to it; locals are destroyed in reverse
    // order, so the module outlives the form.
    TDMQBReadData dm;
    std::unique_ptr<TFMQBCFReadData> f(new TFMQBCFReadData(nullptr));
    f->DMQBReadData = &dm;
    f->LoadSlipRows();
    EXPECT_EQ(TLK_EXEINFO.WorkYmd, st) << "a slip after the last open month leaves the date";
    WorkSlip(QStringLiteral("A2"), ed);
    f->LoadSlipRows();
    EXPECT_EQ(TLK_EXEINFO.WorkYmd, ed);
    // The first load had one row and the second finds two. A list that was not started afresh
    // would hold three.
    ASSERT_EQ(f->SlipList.size(), 2);
    EXPECT_EQ(f->SlipList.at(0).TRD_GAK, 1235) << "whole yen, rounded";
    EXPECT_EQ(f->SlipList.at(0).KindText, QStringLiteral("掛売上"));

    // The date moves without a word: the menu shows it when the reading ends.
    TLK_EXEINFO.WorkYmd = st;
    Messages.clear();
    // Kind and mode are set by hand because Execute is not run here. Showing the list in display
    // mode must raise the date as well.
    f->CFKind = KIND_SLIP;
    f->CFMode = MODE_DISP;
    f->ShowList();
    EXPECT_EQ(TLK_EXEINFO.WorkYmd, ed);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ReadDataFlow, BulkUpdateSetsAsideAsksOnceFinishesTheSetAndEndsInDisplayMode)
{
    // The files make the set count as copied; its rows are inserted directly below.
    PutSet(TDMQBReadData::DataFolder(), QStringLiteral("QBPC0001"));
    // A trade date outside every open month: the posting sets it aside.
    WorkSlip(QStringLiteral("B1"), 19990105, {{QStringLiteral("ERROR_NO"), 201}});
    WorkSlip(QStringLiteral("B2"), 19990106, {{QStringLiteral("ERROR_NO"), 201}});
    TDMQBReadData dm;
    std::unique_ptr<TFMQBCFReadData> f(new TFMQBCFReadData(nullptr));
    f->SetMenuString(QStringLiteral("I7_1"));
    bool sawList = false;
    RunModal(
        f.get(),
        [&] {
            // The unposted rows are announced (146) and the slip list shows.
            EXPECT_TRUE(Codes.contains(146));
            // The slip list comes up first because there are no estimate rows.
            EXPECT_EQ(f->CFKind, KIND_SLIP);
            EXPECT_EQ(f->CFMode, MODE_READ);
            EXPECT_EQ(f->pnlUserName->Caption(), QStringLiteral(" 山田／PC7"));
            EXPECT_EQ(f->pnlSystem->Caption(), QStringLiteral(" ＱＢ２ピアＰＣ（伝票）"));
            // Row 0 holds the headings, so row 1 is the first slip, B1.
            EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("年月日エラー"));
            EXPECT_EQ(f->sgrSlip->Cells(5, 1), QStringLiteral("1,235"));
            sawList = true;
            // Drops the announcement made on opening, so that what follows counts the messages of
            // F4 alone.
            Messages.clear();
            QTest::keyClick(f.get(), Qt::Key_F4);
            // Both set aside, all marked read, one question, nothing printed
            // on No; the set was finished and no further set could be read.
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_WKURDEN WHERE IS_DATA_UPDATE = 1 AND ERROR_NO = 201")), 2);
            EXPECT_EQ(Messages.count(QStringLiteral("取引データの読込が完了しました。\n読込データ確認リストを印刷しますか？")), 1);
            EXPECT_TRUE(Printed.isEmpty());
            EXPECT_FALSE(dm.IsExistReadDB());
            EXPECT_FALSE(QFile::exists(QDir(TDMQBReadData::DataFolder()).filePath(QStringLiteral("QBPC0001.WFB"))));
            EXPECT_EQ(P2PLockCount(), 0);
            EXPECT_EQ(f->CFMode, MODE_DISP);
            EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("確認終了"));
            // In display mode F4 no longer updates but closes the screen, and Execute then returns
            // 115.
            QTest::keyClick(f.get(), Qt::Key_F4);
        },
        [&] { EXPECT_EQ(f->Execute(&dm, true, false, true), 115); });
    // Guards against a run whose inner checks were never reached, which would otherwise pass in
    // silence.
    EXPECT_TRUE(sawList);
}

TEST_F(ReadDataFlow, TheEstimateListComesFirstAndClosingKeepsTheCopiedSet)
{
    PutSet(TDMQBReadData::DataFolder(), QStringLiteral("QBPC0001"));
    // One estimate is marked as updated and the other is not, so that both states can be read in
    // column 0.
    Insert(QStringLiteral("QB_WKESDEN"), {{QStringLiteral("DATA_SEQ"), 1},
                                          {QStringLiteral("EST_SEQ"), 3},
                                          {QStringLiteral("EST_NO"), QStringLiteral("000003")},
                                          {QStringLiteral("EST_YMD"), 19990105},
                                          {QStringLiteral("CSTM_NM"), QStringLiteral("青木商店")},
                                          {QStringLiteral("BRANCH_NM"), QStringLiteral("本店")},
                                          {QStringLiteral("EST_GOKEI_GAK"), 5000},
                                          {QStringLiteral("KND_TEMPDATA"), 1},
                                          {QStringLiteral("IS_DATA_UPDATE"), 1}});
    // Leaves number, date, names and amount unset: such a row must still be listed.
    Insert(QStringLiteral("QB_WKESDEN"), {{QStringLiteral("DATA_SEQ"), 1},
                                          {QStringLiteral("EST_SEQ"), 4},
                                          {QStringLiteral("KND_TEMPDATA"), 1}});
    TDMQBReadData dm;
    std::unique_ptr<TFMQBCFReadData> f(new TFMQBCFReadData(nullptr));
    f->SetMenuString(QStringLiteral("I7_1"));
    RunModal(
        f.get(),
        [&] {
            EXPECT_EQ(f->CFKind, KIND_ESTM);
            // The heading in the list screens' heading colour.
            for (TPanel* p : {f->pnlHead, f->pnlSystem, f->pnlUserName})
                EXPECT_EQ(p->Color(), GetHeadPanelColor());
            ASSERT_EQ(f->EstmList.size(), 2);
            EXPECT_TRUE(f->sgrEstm->isVisible());
            EXPECT_EQ(f->sgrEstm->Cells(0, 1), QStringLiteral("読み込み済"));
            EXPECT_EQ(f->sgrEstm->Cells(4, 1), QStringLiteral("青木商店／本店"));
            EXPECT_EQ(f->sgrEstm->Cells(0, 2), QStringLiteral("ＯＫ"));
            // F6 switches the fifth column on the slip list only.
            QTest::keyClick(f.get(), Qt::Key_F6);
            EXPECT_EQ(f->F6_FLG, QStringLiteral("CSTM"));
            // Closing with F10 makes Execute return 121, where F4 gives 115.
            QTest::keyClick(f.get(), Qt::Key_F10);
        },
        [&] { EXPECT_EQ(f->Execute(&dm, true, false, false), 121); });
    EXPECT_FALSE(Codes.contains(146)) << "no notice when IsShowDlg is false";
    EXPECT_TRUE(dm.IsExistReadDB()) << "closing with unposted rows keeps the copied set";
    // Ties the screen to the month-end check: the set kept on closing goes on blocking it.
    TFMQBMCReadData c;
    EXPECT_FALSE(c.CheckMoth());
}


// The headers are posted in batches: when the commit of a batch fails none
// of its headers stays marked, in the table or on the list, the set stays
// open, and the next F4 posts each header once.
TEST_F(ReadDataFlow, AFailedCommitOfTheBulkUpdateLeavesItsHeadersForTheNextF4)
{
    PutSet(TDMQBReadData::DataFolder(), QStringLiteral("QBPC0001"));
    WorkSlip(QStringLiteral("B1"), 19990105, {{QStringLiteral("ERROR_NO"), 201}});
    WorkSlip(QStringLiteral("B2"), 19990106, {{QStringLiteral("ERROR_NO"), 201}});
    Exec(QStringLiteral("CREATE EXCEPTION E_TEST_COMMIT 'commit refused'"));
    // The trigger fires at the commit and only if B2 is marked by then. The update of each row
    // succeeds and the failure comes at the very end, when B1 is marked too; a count of 0
    // afterwards proves that both went back together.
    Exec(QStringLiteral("CREATE TRIGGER T_TEST_COMMIT ON TRANSACTION COMMIT AS BEGIN IF (EXISTS (SELECT 1 FROM QB_WKURDEN "
                        "WHERE DENPYO_ID = 'B2' AND IS_DATA_UPDATE = 1)) THEN EXCEPTION E_TEST_COMMIT; END"));
    const QString marked = QStringLiteral("SELECT COUNT(*) FROM QB_WKURDEN WHERE IS_DATA_UPDATE = 1");
    TDMQBReadData dm;
    std::unique_ptr<TFMQBCFReadData> f(new TFMQBCFReadData(nullptr));
    f->SetMenuString(QStringLiteral("I7_1"));
    bool ran = false;
    RunModal(
        f.get(),
        [&] {
            Messages.clear();
            QTest::keyClick(f.get(), Qt::Key_F4);
            EXPECT_EQ(Int(marked), 0);
            ASSERT_EQ(f->SlipList.size(), 2);
            // The rows in memory must be reset as well, or the next F4 would take them for posted.
            EXPECT_EQ(f->SlipList.at(0).IS_DATA_UPDATE, 0);
            EXPECT_EQ(f->SlipList.at(1).IS_DATA_UPDATE, 0);
            EXPECT_EQ(f->sgrSlip->Cells(0, 1), QStringLiteral("年月日エラー"));
            EXPECT_EQ(f->CFMode, MODE_READ);
            EXPECT_EQ(Messages.count(QStringLiteral("取引データの読込が完了しました。\n読込データ確認リストを印刷しますか？")), 0);
            EXPECT_TRUE(dm.IsExistReadDB());

            // Without the trigger the same commit goes through, so the second F4 runs on unchanged
            // data.
            Exec(QStringLiteral("DROP TRIGGER T_TEST_COMMIT"));
            QTest::keyClick(f.get(), Qt::Key_F4);
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_WKURDEN WHERE IS_DATA_UPDATE = 1 AND ERROR_NO = 201")), 2);
            EXPECT_EQ(Messages.count(QStringLiteral("取引データの読込が完了しました。\n読込データ確認リストを印刷しますか？")), 1);
            EXPECT_EQ(f->CFMode, MODE_DISP);
            ran = true;
            QTest::keyClick(f.get(), Qt::Key_F4);
        },
        [&] { EXPECT_EQ(f->Execute(&dm, true, false, true), 115); });
    EXPECT_TRUE(ran);
}


// A header the posting refuses says why once the batch has committed the
// headers before it: no transaction is open while its box shows.
TEST_F(ReadDataFlow, ARefusedPostingSaysWhyWithNoTransactionOpen)
{
    PutSet(TDMQBReadData::DataFolder(), QStringLiteral("QBPC0001"));
    // slips of amounts only, as the company enters them
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_UR_INP = 2"));
    // The control record was changed by plain SQL behind the data module, which has to read it
    // again.
    DM_CTRLINFO->Refresh();
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, TOKU_ID, DSP_ORDER, "
                        "IS_BIL_TARGET) VALUES (101, 101, '青木商店', 101, 101, 1) MATCHING (CSTM_CD)"));
    // Added to both slips; the billing customer 101 is the one made just above.
    const QVariantMap plain{{QStringLiteral("KND_MEISAI_INP"), 2}, {QStringLiteral("BIL_CSTM_CD"), 101}};
    WorkSlip(QStringLiteral("B1"), 20240410, plain);
    WorkSlip(QStringLiteral("B2"), 20240411, plain);
    Exec(QStringLiteral("UPDATE QB_WKURMEI SET TRADE_SEQ = (SELECT MIN(TRADE_SEQ) FROM QB_TRADKIND WHERE KND_SEL_TRADE = 2), "
                        "TRADE_TYPE = (SELECT MIN(TRADE_TYPE) FROM QB_TRADKIND WHERE KND_SEL_TRADE = 2)"));
    Exec(QStringLiteral("CREATE EXCEPTION E_TEST_POST 'posting refused'"));
    // Refuses B2 by its date and lets B1 pass, so the fault comes after a header that was posted
    // well.
    Exec(QStringLiteral("CREATE TRIGGER T_TEST_POST FOR QB_URDENPYO BEFORE INSERT AS BEGIN "
                        "IF (NEW.TRD_YMD = 20240411) THEN EXCEPTION E_TEST_POST; END"));
    QStringList open;
    // Replaces the fixture's hook to note, at the moment a box shows, whether a transaction is
    // open. The hook returned is kept for putting back.
    const TQBMessageDialogHook fixture = SetMessageDialogHook([&](const TQBMessageRequest& R) {
        Messages << R.Text;
        if (Conn()->InTransaction())
            open << R.Text;
        return R.Text.contains(QStringLiteral("しますか")) ? Reply : dmrOk;
    });
    const TQBErrorBoxFunc errors = SetQBErrorBoxFunc([&](const QString& Msg) {
        Messages << Msg;
        if (Conn()->InTransaction())
            open << Msg;
    });
    TDMQBReadData dm;
    std::unique_ptr<TFMQBCFReadData> f(new TFMQBCFReadData(nullptr));
    f->SetMenuString(QStringLiteral("I7_1"));
    RunModal(
        f.get(),
        [&] {
            Messages.clear();
            QTest::keyClick(f.get(), Qt::Key_F4);
            // B2 is still unposted, so the screen is closed with F10.
            QTest::keyClick(f.get(), Qt::Key_F10);
        },
        [&] { f->Execute(&dm, true, false, true); });
    // Both hooks refer to the local list open and must be replaced before the test body ends.
    SetMessageDialogHook(fixture);
    SetQBErrorBoxFunc(errors);
    EXPECT_EQ(Messages.filter(QStringLiteral("posting refused")).size(), 1) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(open.isEmpty()) << open.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE TRD_YMD = 20240410")), 1) << "the header before it stays";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE TRD_YMD = 20240411")), 0);
    // Ordered by DENPYO_ID, the flags read B1 then B2: 1,0 means the first is marked and the
    // refused one still waits.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT LIST(IS_DATA_UPDATE, ',') FROM (SELECT IS_DATA_UPDATE FROM QB_WKURDEN "
                                                   "ORDER BY DENPYO_ID)"))
                  .toString(),
              QStringLiteral("1,0"));
}

} // namespace
