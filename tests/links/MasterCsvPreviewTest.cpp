// The import side of the master CSV exchange on screen: the dialog reads the
// chosen file into the preview, refuses an unreadable one with its message;
// the preview asks, runs, shows each row's outcome, and lists the results.
#include "links/QBCFIMPTEXT.h"
#include "shell/QBGridUtils.h"
#include "links/QBDMIMPEXPTEXT.h"
#include "links/QBIMPEXPTEXT.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "masters/GoodsTestFixture.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDialogs.h"
#include "shell/TLK_EXEINFO.h"
#include "support/LoginSession.h"
#include "support/TestPrinting.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// Drives the import preview, and the dialog that opens it, against a goods database. A test
// usually writes a CSV file into the temporary folder, has the shared data module read it into its
// grid, opens a preview that points at that module and presses the run button. The outcome is then
// checked in three places: the status column of the preview, the tables, and the boxes that were
// shown. The module must be loaded before the preview is opened if rows are to appear, and the
// form has to go before the module does, because it holds only a plain pointer to it.
class MasterCsvPreview : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        // Both menu ids get the use, update and output rights, so a test about a missing right
        // only has to clear that one list.
        for (const char* m : {"I9_1", "I9_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        DM = std::make_unique<TDMIMPEXPTEXT>();
    }
    void TearDown() override
    {
        // The print hook may hold references to a test's local variables, so it is cleared before
        // another test can call it.
        TFMQBCFIMPTEXT::SetPrintResultFunc({});
        ResetQBDialogHooks();
        // The module goes before the base class tears down what its own SetUp built.
        DM.reset();
        GoodsDb::TearDown();
    }
    QString WriteFile(const QStringList& Lines)
    {
        // The counter gives each file its own name (f1.csv, f2.csv), so a second file in the same
        // test does not overwrite the first.
        const QString path = Dir.filePath(QStringLiteral("f%1.csv").arg(++No));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Every line ends in CR LF, the last one too. The QFile is closed when the function
        // returns, which puts the whole content on disk before a reader opens the path.
        f.write(StringToAnsi(Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return path;
    }
    QString Groups(const QStringList& Rows)
    {
        // The caption line is added here, so an empty list of rows gives a file that holds only
        // its heading.
        return WriteFile(QStringList{MasterCsvCaptions(mckGrup).join(QLatin1Char(','))} + Rows);
    }
    // The function returns void because the ASSERT macros can only be used in such a function. The
    // module's own message is shown when the read fails.
    void Load(int Kind, const QString& Path)
    {
        QString err;
        ASSERT_TRUE(DM->CSVTOGRID(Kind, Path, err)) << err.toStdString();
    }
    // The kind and the module are set before show(), and the posted events are run so that the
    // form is laid out before a test looks at it. The caller owns the form; as a local of the test
    // it is destroyed before TearDown releases the module.
    std::unique_ptr<TFMQBCFIMPTEXT> Preview(int Kind)
    {
        auto f = std::make_unique<TFMQBCFIMPTEXT>();
        f->SetMenuString(QStringLiteral("I9_2"));
        f->KNDDAITYO = Kind;
        f->DMIMPEXPTEXT = DM.get();
        f->show();
        QCoreApplication::processEvents();
        return f;
    }

    QTemporaryDir Dir;
    int No = 0;
    std::unique_ptr<TDMIMPEXPTEXT> DM;
};

TEST_F(MasterCsvPreview, TheRunAsksThenStoresEveryRowAndShowsItsOutcome)
{
    Load(mckGrup, Groups({QStringLiteral("7,工具"), QStringLiteral("0,ゼロ"), QStringLiteral("8,部品")}));
    auto f = Preview(mckGrup);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("商品組台帳の取り込み"));
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("一括取込"));
    // One heading row and three data rows make 4. Cells takes the column first: columns 0 and 1
    // hold the line number and the outcome, so the fields of the file start at column 2 and the
    // name is in column 3.
    EXPECT_EQ(f->sgrMain->RowCount(), 4);
    EXPECT_EQ(f->sgrMain->Cells(3, 1), QStringLiteral("工具"));

    // Answering No must leave the table, the status column and the button as they were, so the
    // same form can be run again below.
    Answer = dmrNo;
    f->btnF4Click();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSGRUP WHERE GOODS_GR IN (7, 8)")), 0);
    EXPECT_EQ(f->sgrMain->Cells(1, 1), QString());
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("一括取込"));

    Answer = dmrYes;
    f->btnF4Click();
    // Groups are judged row by row: code 0 in the second row is refused, while the rows before and
    // after it are stored.
    EXPECT_EQ(f->sgrMain->Cells(1, 1), QStringLiteral("取り込み済(追加)"));
    EXPECT_EQ(f->sgrMain->Cells(1, 2), QStringLiteral("ｴﾗｰ(商品組コード)"));
    EXPECT_EQ(f->sgrMain->Cells(1, 3), QStringLiteral("取り込み済(追加)"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSGRUP WHERE GOODS_GR IN (7, 8)")), 2);
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("確認終了"));
    EXPECT_EQ(f->RetKey, 13);
    EXPECT_FALSE(f->cbxUpdate->isVisible());
    EXPECT_TRUE(f->btnTb5->isEnabled()) << "the grid may be saved after the run";
    // The declined and the confirmed press together leave one log record, although three rows were
    // handled.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_OTLN = '商品組' AND KND_PROC = 7")), 1);

    // the result list: codes padded, statuses as they stand
    QList<TDAITYOREC> printed;
    TFMQBCFIMPTEXT::SetPrintResultFunc([&](int, const QList<TDAITYOREC>& L, bool) { printed = L; });
    f->btnTb7->Click();
    ASSERT_EQ(printed.size(), 3);
    EXPECT_EQ(printed[0].SCode, QStringLiteral("007"));
    EXPECT_EQ(printed[0].Name, QStringLiteral("工具"));
    EXPECT_EQ(printed[1].StrResult, QStringLiteral("ｴﾗｰ(商品組コード)"));
}

// While a row is stored it is the current row of the preview: a box its
// store shows appears on the row it is about, not on the one before.
TEST_F(MasterCsvPreview, TheMessagesOfARowsStoreAppearWithThatRowCurrent)
{
    // The index lets the database itself refuse a repeated name, which brings up an error box in
    // the middle of a store.
    Exec(QStringLiteral("CREATE UNIQUE INDEX UQ_TEST_GRUP_NM ON QB_GODSGRUP (GOODS_GR_NM)"));
    // Rows 1 and 3 introduce a name and rows 2 and 4 repeat it under a new code, so 8 and 10 are
    // the stores that fail.
    Load(mckGrup, Groups({QStringLiteral("7,工具"), QStringLiteral("8,工具"), QStringLiteral("9,部品"), QStringLiteral("10,部品")}));
    auto f = Preview(mckGrup);
    QList<std::pair<int, int>> boxes; // error code, current row
    OnBox = [&](const TQBMessageRequest& R) {
        // Boxes without an error code, such as the question before the run, are answered but not
        // recorded.
        if (R.ErrorCode)
            boxes.append({R.ErrorCode, f->sgrMain->Row()});
        return R.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
    };
    f->btnF4Click();
    EXPECT_EQ(boxes, (QList<std::pair<int, int>>{{186, 2}, {186, 4}}));
    // A row whose store failed keeps the kind of change in brackets but lacks the words for a
    // finished import, and the run still goes on to the next row.
    EXPECT_EQ(f->sgrMain->Cells(1, 2), QStringLiteral("(追加)"));
    EXPECT_EQ(f->sgrMain->Cells(1, 3), QStringLiteral("取り込み済(追加)"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSGRUP WHERE GOODS_GR IN (7, 8, 9, 10)")), 2);
}

// The look of the preview: the head panel in the head-panel colour, the
// data headings centred, and for the accounts the supplier columns 2 to 5
// on the information background.
TEST_F(MasterCsvPreview, TheHeadPanelHeadingsAndSupplierColumnsAreColoured)
{
    for (int kind : {mckGrup, mckCskz}) {
        SCOPED_TRACE(kind);
        auto f = Preview(kind);
        EXPECT_EQ(f->pnlImpHead->Color(), GetHeadPanelColor());
        // Two leading columns and the two group fields make 4. The accounts need at least 6, so
        // that columns 2 to 5 exist for the colour check.
        ASSERT_GE(f->sgrMain->ColCount(), kind == mckCskz ? 6 : 4);
        for (int c = 2; c < f->sgrMain->ColCount(); ++c)
            EXPECT_EQ(f->sgrMain->FixedColAlignment(c), TAlignment::taCenter) << c;
        // Two truth values are compared, so the loop checks both ways: these columns carry the
        // colour for the accounts and must not carry it for the groups. The second bound covers a
        // grid with fewer than six columns.
        for (int c = 2; c <= 5 && c < f->sgrMain->ColCount(); ++c)
            EXPECT_EQ(f->sgrMain->ColColor(c) == clInfoBk, kind == mckCskz) << c;
        EXPECT_NE(f->sgrMain->ColColor(1), clInfoBk);
    }
}

TEST_F(MasterCsvPreview, AHeadingOnlyFileClosesAtOnceAndNoOutputRightHidesTheList)
{
    TLK_EXEINFO.OutputMenuIdList->Clear();
    Load(mckGrup, Groups({}));
    auto f = Preview(mckGrup);
    // No data row was read, yet the count is 2: a blank row stays under the heading.
    EXPECT_EQ(f->sgrMain->RowCount(), 2);
    // With nothing to import, the button shows its closing caption without ever being pressed.
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("確認終了"));
    EXPECT_FALSE(f->btnTb6->isEnabled());
    EXPECT_FALSE(f->btnTb7->isEnabled());
}

TEST_F(MasterCsvPreview, AccountStatusesAreShortenedAndCodesAreListedAsTheFileHoldsThem)
{
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (5, '仕入先', '本店')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA) VALUES (3, 1, 1, 1, '      1', 1)"));
    // The three lines give a complete account for supplier 5, a code that is not a number, and a
    // negative code.
    const QString path = WriteFile({MasterCsvCaptions(mckCskz).join(QLatin1Char(',')),
                                    QStringLiteral("5,,仕入先,本店,0,,1,ﾐｽﾞﾉ,みずの,10,ﾎﾝﾃﾝ,本店,2,123,名義,ﾒｲｷﾞ"),
                                    QStringLiteral("ABC,,,,0,,,,,,,,,,,"),
                                    QStringLiteral("-5,,,,0,,,,,,,,,,,")});
    Load(mckCskz, path);
    auto f = Preview(mckCskz);
    f->btnF4Click();
    // The run must have ended its transaction even though one of its rows was refused.
    EXPECT_FALSE(Conn()->InTransaction());
    const QList<TDAITYOREC> lines = f->ResultLines();
    ASSERT_EQ(lines.size(), 3);
    // a negative code keeps all six digits after its sign
    EXPECT_EQ(lines[2].SCode, QStringLiteral("-000005"));
    EXPECT_EQ(lines[0].SCode, QStringLiteral("000005"));
    EXPECT_EQ(lines[0].SubName, QStringLiteral("本店"));
    // The short form still names both things the row created: the account, and the bank with its
    // branch.
    EXPECT_EQ(lines[0].StrResult, QStringLiteral("取込済(口座:追加、銀行･支店:追加)"));
    // A code that cannot be read as a number is listed empty, but its line stays in the list with
    // the error.
    EXPECT_EQ(lines[1].SCode, QString());
    EXPECT_EQ(lines[1].StrResult, QStringLiteral("ｴﾗｰ(仕入先コード)"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CSTMKOZA WHERE CSTM_CD = 5")), 1);
}

TEST_F(MasterCsvPreview, TheResultListPrintsTwoColumnsOfLines)
{
    QStringList rows;
    // Both %1 marks are replaced by the same number, giving "1,組1" up to "70,組70".
    for (int i = 1; i <= 70; ++i)
        rows << QStringLiteral("%1,組%1").arg(i);
    Load(mckGrup, Groups(rows));
    auto f = Preview(mckGrup);
    f->btnF4Click();
    const QString pdf = Dir.filePath(QStringLiteral("list.pdf"));
    {
        // The inner block destroys the print object before the PDF is opened for reading.
        TTestPdfPrint p(pdf);
        f->PrintResult(false);
    }
    // Of the 70 lines, 60 fill the first page and 10 go on to the second.
    EXPECT_EQ(TestPdfPages(pdf), 2) << "60 lines a page";
    const QString text = TestPdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("取り込み結果の確認リスト")));
    EXPECT_TRUE(text.contains(QStringLiteral("商品組台帳")));
    EXPECT_TRUE(text.contains(QStringLiteral("組70")));
}

TEST_F(MasterCsvPreview, TheDialogReadsTheChosenFileOrSaysWhyNot)
{
    TFMQBIMPEXPTEXT d;
    d.SetMenuString(QStringLiteral("I9_2"));
    d.rbTorikomi[mckGrup]->SetChecked(true);
    const QString good = Groups({QStringLiteral("9,新しい組")});
    // Each press of the button takes one path from this list: first a file that does not exist,
    // then a readable one. What is left in the list later shows whether the open dialog was
    // reached.
    QStringList answers = {Dir.filePath(QStringLiteral("missing.csv")), good};
    QBDialogHooks().OpenFile = [&](TQBOpenFileRequest& R) {
        EXPECT_EQ(R.Filter, QStringLiteral("取り込みファイル（*.csv）|*.csv"));
        R.FileName = answers.takeFirst();
        return true;
    };
    d.btnToriOKClick();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().ErrNo, 214);
    EXPECT_TRUE(Boxes.back().Text.contains(QStringLiteral("missing.csv")));

    // a readable file opens the preview on it
    QString shown;
    QObject scope;
    // The click below does not return while the modal preview is open, so the check is set up
    // beforehand and runs from inside the preview's own event loop.
    PollUntil(&scope, [&] {
        auto* p = dynamic_cast<TFMQBCFIMPTEXT*>(QApplication::activeModalWidget());
        if (!p)
            return false;
        // The text is copied out before F10 is pressed, since the form may be gone once the click
        // returns.
        shown = p->sgrMain->Cells(3, 1);
        p->btnF10->Click();
        return true;
    }, 300);
    d.btnToriOKClick();
    EXPECT_EQ(shown, QStringLiteral("新しい組"));

    // without the update right nothing is asked
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    answers = {good};
    Boxes.clear();
    d.btnToriOKClick();
    // The path is still in the list, so the right is checked before the open dialog appears.
    EXPECT_EQ(answers.size(), 1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("権限がありません")));
}

TEST_F(MasterCsvPreview, AnAccountFileIsStoredWholeOrNotAtAll)
{
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA) VALUES (3, 1, 1, 1, '      1', 1)"));
    QStringList lines{MasterCsvCaptions(mckCskz).join(QLatin1Char(','))};
    for (int s = 1; s <= 5; ++s) {
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (:C, :N)"), {s, QStringLiteral("仕入先%1").arg(s)});
        // the third line's holder name repeats the first one's
        lines << QStringLiteral("%1,,,,0,,1,ﾐｽﾞﾉ,みずの,10,ﾎﾝﾃﾝ,本店,2,12%1,名義%2,ﾒｲｷﾞ").arg(s).arg(s == 3 ? 1 : s);
    }
    Exec(QStringLiteral("CREATE UNIQUE INDEX UQ_TEST_KOUZA_NM ON QB_CSTMKOZA (KOUZA_NM)"));
    Load(mckCskz, WriteFile(lines));
    auto f = Preview(mckCskz);
    f->btnF4Click();
    EXPECT_EQ(f->sgrMain->Cells(1, 3), QStringLiteral("ｴﾗｰ"));
    EXPECT_TRUE(f->sgrMain->Cells(1, 1).startsWith(QStringLiteral("取り込み済"))) << "the statuses already shown stay";
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().ErrNo, 734);
    // Unlike the groups, an account file is one unit: the failure in row 3 takes back rows 1 and
    // 2, and rows 4 and 5 are not stored either.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CSTMKOZA")), 0) << "rows 1 and 2 are undone too";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY WHERE BANK_CD = 1")), 0);
    EXPECT_FALSE(Conn()->InTransaction());
    // A run that was undone still counts as finished, so the button offers only to close.
    EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("確認終了"));
}

TEST_F(MasterCsvPreview, TheServerEditionRefusesAnOverwriteWhileAnotherUserIsLoggedIn)
{
    // The edition is a setting shared by the whole process, so it is kept here and put back at the
    // end.
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4;
    Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (7, '古い')"));
    Load(mckGrup, Groups({QStringLiteral("7,新しい")}));
    auto f = Preview(mckGrup);
    f->cbxUpdate->SetChecked(true);
    // Another workstation is logged in: another user's, or this user's
    // second one on this computer.
    for (const auto& [user, pc] : {std::pair{QStringLiteral("OTHER"), QStringLiteral("PC02")},
                                   std::pair{TLK_EXEINFO.UserID, TLK_EXEINFO.ComputerName()}}) {
        SCOPED_TRACE(user.toStdString());
        // The second login lives for one pass of the loop only, so the run after the loop meets no
        // other user.
        TLoginSession other(*Conn(), user, pc);
        f->btnF4Click();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT GOODS_GR_NM FROM QB_GODSGRUP WHERE GOODS_GR = 7")).toString(),
                  QStringLiteral("古い"));
        // The button keeps its starting caption after a refusal, which is what allows the next
        // pass to press it again.
        EXPECT_EQ(f->btnF4->Caption().trimmed(), QStringLiteral("一括取込"));
    }
    // without the overwrite the import runs
    f->cbxUpdate->SetChecked(false);
    f->btnF4Click();
    // Group 7 already exists and overwriting is now off, so the row is reported as a duplicate,
    // which shows that the import itself did run.
    EXPECT_EQ(f->sgrMain->Cells(1, 1), QStringLiteral("ｴﾗｰ(重複)"));
    TLK_EXEINFO.Edition = edition;
}
