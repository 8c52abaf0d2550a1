// The pending-journal screen driven without showing it: its activation,
// the grids, the end-date dialog's rule, F7, the slips behind a journal,
// the making tool, the exported list and menu I1_2's print-only mode.
#include "KwSlipFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "links/QBAPKWSLIP.h"
#include "links/QBCFKWSLIP.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "controls/ssPageControl.h"
#include "shell/QBExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

// Tests that use this fixture store slips with Add, take a form from Screen whose end-date dialog
// is replaced by a lambda, activate or execute it, and then read grid cells, captions and recorded
// calls. The two KwPendingCondition tests need no slips and call the dialog class directly.
// Control settings are written before the activation or FormShow that is expected to pick them up.
// The form's hooks stand in for its dialogs, and some tests swap them midway to play a different
// answer.
class KwPending : public KwSlipFixture {
protected:
    void SetUp() override
    {
        KwSlipFixture::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so the failure has to
        // be asked for here before going on.
        if (HasFatalFailure())
            return;
        // The global is pointed at a list owned by the fixture, so the old pointer is kept for
        // TearDown; otherwise the global would dangle once the fixture is destroyed.
        FOldOutput = TLK_EXEINFO.OutputMenuIdList;
        // The same id that Screen gives the form as its menu string. With the list taken away, the
        // making and print tools are disabled.
        FOutput.Add(QStringLiteral("I1_1"));
        TLK_EXEINFO.OutputMenuIdList = &FOutput;
    }
    void TearDown() override
    {
        TLK_EXEINFO.OutputMenuIdList = FOldOutput;
        KwSlipFixture::TearDown();
    }
    // Dates are written as yyyymmdd. With the defaults a slip is counted in column 2 of the count
    // grid (掛売上) and shows as 1,000 in the journal list, so sums can be read off as the number of
    // slips times 1,000.
    void Add(const QString& Id, int Ymd, int Inp = 2, int Seq = 9002, int Type = 201, int Cstm = 1)
    {
        TKwTestSlip s;
        s.Id = Id;
        s.Ymd = Ymd;
        s.Inp = Inp;
        s.TradeSeq = Seq;
        s.TradeType = Type;
        s.Cstm = Cstm;
        s.Rit = 1000;
        AddSlip(s);
    }
    // EndYmd picks the answer of the replaced dialog: negative cancels, 0 accepts the last pending
    // date, anything else is returned as the end date. The form is not activated yet, so a test
    // can still change its hooks. The lambda holds the fixture pointer, so the form must not
    // outlive the test.
    std::unique_ptr<TFMQBCFKWSLIP> Screen(int EndYmd = 0)
    {
        std::unique_ptr<TFMQBCFKWSLIP> f(new TFMQBCFKWSLIP(nullptr));
        f->SetMenuString(QStringLiteral("I1_1"));
        f->CondAsk = [this, EndYmd](int First, int Last, int& End) -> Word {
            // Each call adds two entries, so an Asked of size 2 means the dialog was asked once.
            Asked << First << Last;
            // Cancelling returns 3 and leaves End untouched; an accepted date comes back with 13.
            if (EndYmd < 0)
                return 3;
            End = EndYmd == 0 ? Last : EndYmd;
            return 13;
        };
        return f;
    }
    QList<int> Asked;
    TStringList FOutput;
    TStringList* FOldOutput = nullptr;
};

TEST(KwPendingCondition, TheEndDateMustLieBetweenTheFirstAndTheLastPendingDate)
{
    // Both bounds are included: 20240410 and 20240420 pass, while 20240409 and 20240421, one day
    // outside, fail. A date of 0 falls below the first date and is refused too.
    const struct {
        int End;
        bool Ok;
    } cases[] = {{20240410, true}, {20240420, true}, {20240415, true}, {20240409, false}, {20240421, false}, {0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(TFMQBAPKWSLIP::EndDateAccepted(c.End, 20240410, 20240420), c.Ok) << c.End;
}

// The condition dialog names the pending period in its message bar.
TEST(KwPendingCondition, TheMessageBarNamesThePendingPeriod)
{
    std::unique_ptr<TFMQBAPKWSLIP> d(new TFMQBAPKWSLIP(nullptr));
    bool isBar = false;
    QString text;
    // Queued before Execute because Execute blocks until the dialog is closed. The timer fires
    // inside the dialog's event loop, reads the bar and then cancels, which lets Execute return.
    QTimer::singleShot(0, [&] {
        // the shown dialog's widget of that name
        if (auto* m = dynamic_cast<TaaMessageBar*>(d->FindComponent(QStringLiteral("mbarMessage")))) {
            isBar = true;
            text = m->Caption();
        }
        // Clicked whether or not the bar was found, so a missing bar shows up as a failed
        // expectation below instead of a test that hangs.
        d->btnCancel->Click();
    });
    EXPECT_EQ(d->Execute(20240410, 20240420), 3);
    EXPECT_TRUE(isBar) << "a message bar";
    EXPECT_EQ(text, QStringLiteral("令和 6年 4月10日～令和 6年 4月20日までの滞留\r\n仕訳が存在します。"));
}

TEST_F(KwPending, WithoutPendingSlipsTheScreenSaysSoAndStaysEmpty)
{
    // the link switched off
    SetCtrl(QStringLiteral("RENDO_START_YMD = 0"));
    SetCtrl(QStringLiteral("KND_SI_KAK_SLIP = 0")); // credit purchases not posted
    // One slip is stored, so the empty result comes from the settings and not from an empty table.
    Add(QStringLiteral("U000000000000001"), 20240410);
    auto f = Screen();
    Messages.clear();
    // Finding nothing still counts as a successful activation; only a cancelled first dialog
    // returns false.
    EXPECT_TRUE(f->RunActivation());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("該当する伝票がありません。"));
    EXPECT_TRUE(Asked.isEmpty()) << "no dialog without pending slips";
    // An empty list keeps the heading and one blank row, the same count as a list with one
    // journal. That is why the amount cell is checked as well.
    EXPECT_EQ(f->grdSiwak->RowCount(), 2);
    EXPECT_TRUE(f->grdSiwak->Cells(TFMQBCFKWSLIP::colGaku, 1).isEmpty());
    EXPECT_TRUE(f->pnlPeriodText->Caption().isEmpty());
    // The count grid keeps its headings over its empty row.
    const QStringList heads = {QStringLiteral("計上日"), QStringLiteral("現金売上"), QStringLiteral("掛売上"),
                               QStringLiteral("売掛入金"), QStringLiteral("現金仕入"), QStringLiteral("*掛仕入"),
                               QStringLiteral("買掛支払"), QStringLiteral("備　考")};
    // The asterisk before 掛仕入 goes with the setting above that leaves credit purchases unposted.
    for (int c = 0; c < heads.size(); ++c)
        EXPECT_EQ(f->grdTrade->Cells(c, 0), heads[c]) << "column " << c;
    EXPECT_TRUE(f->grdTrade->Cells(1, 1).isEmpty());
}

TEST_F(KwPending, TheGridsShowPostedJournalsCountsAndTheClosingDay)
{
    SetRules(3); // a journal per slip
    SetCtrl(QStringLiteral("KND_SI_KAK_SLIP = 0")); // credit purchases not posted
    Add(QStringLiteral("U000000000000001"), 20240410);
    Add(QStringLiteral("U000000000000002"), 20240430);
    Add(QStringLiteral("U000000000000003"), 20240430);
    // A credit purchase on the same day as two sales: it is left out of the journal list but still
    // counted by day.
    Add(QStringLiteral("S000000000000001"), 20240430, 6, 9005, 601);
    auto f = Screen(20240430);
    ASSERT_TRUE(f->RunActivation());
    EXPECT_EQ(Asked, (QList<int>{20240410, 20240430}));
    EXPECT_EQ(f->iEndYMD, 20240430);
    EXPECT_TRUE(f->pnlPeriodText->Caption().startsWith(QStringLiteral(" 令和 6年 4月10日"))) << f->pnlPeriodText->Caption().toStdString();
    // the purchase journal is of a kind not posted: not in the grid
    EXPECT_EQ(f->grdSiwak->RowCount(), 4);
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colYmd, 1), QStringLiteral(" 4.10"));
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colGaku, 1), QStringLiteral("1,000"));
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colRate, 1), QStringLiteral("10.0%"));
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colWTax, 1), QStringLiteral("11"));
    // slip counts by day; the month's last day is the closing day
    ASSERT_EQ(f->grdTrade->RowCount(), 3);
    EXPECT_EQ(f->grdTrade->Cells(0, 1), QStringLiteral(" 6. 4.10"));
    EXPECT_EQ(f->grdTrade->Cells(2, 1), QStringLiteral("1 枚"));
    EXPECT_TRUE(f->grdTrade->Cells(7, 1).isEmpty());
    EXPECT_EQ(f->grdTrade->Cells(2, 2), QStringLiteral("2 枚"));
    // The unposted purchase is counted here even though it has no journal.
    EXPECT_EQ(f->grdTrade->Cells(5, 2), QStringLiteral("1 枚"));
    EXPECT_EQ(f->grdTrade->Cells(7, 2), QStringLiteral("財務締日"));
    EXPECT_EQ(f->grdTrade->Cells(5, 0), QStringLiteral("*掛仕入"));
    EXPECT_EQ(f->grdTrade->Cells(2, 0), QStringLiteral("掛売上"));

    // F7 twice: partner name, then the ledger description again
    const QString tekiyo = f->grdSiwak->Cells(TFMQBCFKWSLIP::colText, 1);
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colText, 0), QStringLiteral("元帳摘要"));
    f->ToggleText();
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colText, 0), QStringLiteral("取引先名"));
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colText, 1), f->grdSiwak->Cells(TFMQBCFKWSLIP::colToriNm, 1));
    EXPECT_TRUE(f->btnF7->Caption().startsWith(QStringLiteral("摘要")));
    f->ToggleText();
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colText, 0), QStringLiteral("元帳摘要"));
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colText, 1), tekiyo);
    EXPECT_TRUE(f->btnF7->Caption().startsWith(QStringLiteral("取引先名")));

    // a narrower end date from tool 2 rebuilds; a cancelled one keeps it
    f->CondAsk = [](int, int, int& End) -> Word {
        // Only the slip of 10 April is left within this end date, so each grid shrinks to its
        // heading and one row.
        End = 20240410;
        return 13;
    };
    f->ConditionSearch();
    EXPECT_EQ(f->grdSiwak->RowCount(), 2);
    EXPECT_EQ(f->grdTrade->RowCount(), 2);
    // Returns the cancel result without touching End, so the end date and the rows of the previous
    // search must survive.
    f->CondAsk = [](int, int, int&) -> Word { return 3; };
    f->ConditionSearch();
    EXPECT_EQ(f->iEndYMD, 20240410);
    EXPECT_EQ(f->grdSiwak->RowCount(), 2);
}

TEST_F(KwPending, CancellingTheFirstDialogClosesTheScreen)
{
    Add(QStringLiteral("U000000000000001"), 20240410);
    auto f = Screen(-1);
    EXPECT_FALSE(f->RunActivation());
    EXPECT_EQ(Asked.size(), 2);
    // later activations keep the end date and ask nothing
    Asked.clear();
    // Records any call, so that an empty Asked below proves the dialog was skipped.
    f->CondAsk = [this](int, int, int&) -> Word {
        Asked << 1;
        return 13;
    };
    // The first activation was cancelled, so the state of a form that already has an end date is
    // set by hand.
    f->bFirst = false;
    f->iEndYMD = 20240410;
    EXPECT_TRUE(f->RunActivation());
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(f->grdSiwak->RowCount(), 2);
}

TEST_F(KwPending, AJournalOpensItsSlipsInOrderAndAStoredSlipRebuilds)
{
    // one journal of three slips (rule 1)
    Add(QStringLiteral("U000000000000003"), 20240410);
    Add(QStringLiteral("U000000000000001"), 20240410);
    Add(QStringLiteral("U000000000000002"), 20240410);
    auto f = Screen();
    QString shown;
    TFMQBCFKWSLIP::TSlipStep prev, next;
    std::function<void(bool)> done;
    // Takes the place of the slip form: it keeps the two step functions and the completion
    // callback, so the test can page and close as that form would.
    f->OpenSlipForm = [&](const QString& Id, int Kind, TFMQBCFKWSLIP::TSlipStep P, TFMQBCFKWSLIP::TSlipStep N,
                          std::function<void(bool)> D) {
        shown = Id;
        EXPECT_EQ(Kind, 2);
        prev = P;
        next = N;
        done = D;
    };
    ASSERT_TRUE(f->RunActivation());
    ASSERT_EQ(f->grdSiwak->RowCount(), 2);
    f->grdSiwak->SetRow(1);
    f->OpenSlips();
    EXPECT_EQ(shown, QStringLiteral("U000000000000001"));
    EXPECT_TRUE(f->bSlipOpen);
    EXPECT_FALSE(f->btnTb1->Enabled()) << "no making while a slip is shown";
    // The id is passed in and overwritten with its neighbour's. The flag starts as true, so a
    // false afterwards shows that the step wrote it.
    QString id = shown;
    int kind = 0;
    bool eof = true;
    next(id, kind, eof);
    EXPECT_FALSE(eof);
    EXPECT_EQ(id, QStringLiteral("U000000000000002"));
    next(id, kind, eof);
    EXPECT_EQ(id, QStringLiteral("U000000000000003"));
    next(id, kind, eof);
    EXPECT_TRUE(eof) << "no slip after the last";
    // The forward steps have run past the end, yet stepping back works from the id handed in, not
    // from a remembered position.
    id = QStringLiteral("U000000000000002");
    prev(id, kind, eof);
    EXPECT_FALSE(eof);
    EXPECT_EQ(id, QStringLiteral("U000000000000001"));
    prev(id, kind, eof);
    EXPECT_TRUE(eof);

    // the slip was corrected to another day after the end date: stored,
    // the list is built again without it
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET TRD_YMD = 20240601 WHERE DENPYO_ID = 'U000000000000001'"));
    // True reports that a slip was stored. The journal now sums the two remaining slips, 2 x 1,000
    // = 2,000.
    done(true);
    EXPECT_FALSE(f->bSlipOpen);
    EXPECT_TRUE(f->btnTb1->Enabled());
    EXPECT_EQ(f->grdSiwak->Cells(TFMQBCFKWSLIP::colGaku, 1), QStringLiteral("2,000"));
}

TEST_F(KwPending, MakingAndTheToolsFollowTheRightsAndTheOperation)
{
    Add(QStringLiteral("U000000000000001"), 20240410);
    auto f = Screen();
    int made = 0, settings = 0, prints = 0;
    f->MakeDialog = [&]() -> Word {
        ++made;
        return 13;
    };
    f->SettingsDialog = [&] { ++settings; };
    f->PrintDialog = [&] { ++prints; };
    ASSERT_TRUE(f->RunActivation());
    // Called by hand because the form is never shown; it sets the captions and the enabled state
    // of the tools.
    f->FormShow(f.get());
    EXPECT_EQ(f->btnTb1->Caption(), QStringLiteral("仕訳作成"));
    EXPECT_TRUE(f->btnTb1->Enabled());
    EXPECT_EQ(f->btnTb3->Caption(), QStringLiteral("作成設定"));
    EXPECT_EQ(f->btnTb7->Caption(), QStringLiteral("印刷"));
    f->btnTb1->Click();
    f->btnTb3->Click();
    f->btnTb7->Click();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(prints, 1);

    // separate-PC operation only: no making on the same PC
    SetCtrl(QStringLiteral("KND_RENDO = 1"));
    f->FormShow(f.get());
    EXPECT_TRUE(f->btnTb1->Caption().isEmpty());
    EXPECT_FALSE(f->btnTb1->Enabled());
    // Called past the disabled button, to show that the method checks the condition itself.
    f->MakeJournalData();
    EXPECT_EQ(made, 1);

    // without the output right only the condition search stays
    SetCtrl(QStringLiteral("KND_RENDO = 2"));
    TLK_EXEINFO.OutputMenuIdList = nullptr;
    f->FormShow(f.get());
    EXPECT_FALSE(f->btnTb1->Enabled());
    EXPECT_FALSE(f->btnTb5->Enabled());
    EXPECT_FALSE(f->btnTb7->Enabled());
    EXPECT_TRUE(f->btnTb2->Enabled());
    f->PrintLists();
    EXPECT_EQ(prints, 1);

    // an empty list: making says there is nothing
    TLK_EXEINFO.OutputMenuIdList = &FOutput;
    // The right is back and the end date lies before the only slip of 10 April, so the refusal
    // below is due to the empty list alone.
    f->bFirst = false;
    f->iEndYMD = 20240401;
    f->Rebuild();
    // Cleared after the rebuild, so that only the message from making is counted.
    Messages.clear();
    f->MakeJournalData();
    EXPECT_EQ(made, 1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("該当する伝票がありません。"));
}

TEST_F(KwPending, MenuI1_2BuildsToTheLastProcessingDateAndPrintsWithoutShowing)
{
    Add(QStringLiteral("U000000000000001"), 20240610);
    Add(QStringLiteral("U000000000000002"), 20240620);
    // Falls between the two slips: 10 June is within the date, 20 June is not.
    SetCtrl(QStringLiteral("LAST_PROC_YMD = 20240615"));
    auto f = Screen();
    f->SetMenuString(QStringLiteral("I1_2"));
    // Starts at -1 so that a print that never ran differs from one with an empty list.
    int shownLines = -1;
    // Counted at the moment of printing, which shows that the list was built before the print
    // dialog was called.
    f->PrintDialog = [&] { shownLines = f->DMQBSTKWSLIP->lstDenpyo->Count(); };
    f->Execute(QStringLiteral("PR"));
    EXPECT_EQ(shownLines, 1) << "only the slip up to the last processing date";
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(Asked.isEmpty());
}

// "ﾌｧｲﾙ切出" writes the active grid whole: the journal list with all its
// thirteen columns, the ledger description and the partner name kept
// beside column 7 whichever of them F7 shows there; the slip counts as
// they are.
TEST_F(KwPending, TheExportedListHoldsEveryColumnOfTheActiveGrid)
{
    SetRules(3);
    Add(QStringLiteral("U000000000000001"), 20240410);
    Add(QStringLiteral("U000000000000002"), 20240412);
    auto f = Screen(20240430);
    ASSERT_TRUE(f->RunActivation());
    ASSERT_GE(f->grdSiwak->RowCount(), 3);
    // A precondition for the column checks below: with equal texts they could not tell which of
    // the two column 7 holds.
    for (int r = 1; r < f->grdSiwak->RowCount(); ++r)
        ASSERT_NE(f->grdSiwak->Cells(TFMQBCFKWSLIP::colTekiyo, r), f->grdSiwak->Cells(TFMQBCFKWSLIP::colToriNm, r))
            << "row " << r << ": the fixture's two texts differ";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString file;
    // Reads the path by reference, so each case has to set it before calling ExportList.
    SetExportFileDialogFunc([&](const QString&, const QString&, QString& FileName) {
        FileName = file;
        return true;
    });
    SetExportLogFunc([](int, const QString&, const QString&, bool) {});
    const struct {
        bool Journals;
        bool Partner; // F7 pressed once: column 7 shows the partner name
        int Columns;
        const char* Text; // heading of column 7
    } cases[] = {{true, false, TFMQBCFKWSLIP::kSiwakCols, "元帳摘要"},
                 {true, true, TFMQBCFKWSLIP::kSiwakCols, "取引先名"},
                 {false, false, TFMQBCFKWSLIP::kTradeCols, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "journals " << c.Journals << " partner " << c.Partner);
        f->pageMain->SetActivePage(c.Journals ? f->tbsSiwak : f->tbsTrade);
        // The toggle state carries over from case to case, so F7 is pressed only when it differs
        // from what the case wants.
        if (c.Journals && f->bToriNm != c.Partner)
            f->ToggleText();
        TssStringGrid* grid = c.Journals ? f->grdSiwak : f->grdTrade;
        file = dir.filePath(QStringLiteral("list%1%2.txt").arg(c.Journals).arg(c.Partner));
        f->ExportList();
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        QStringDecoder sjis("windows-31j");
        // Skipping empty parts drops the piece after a closing line break, so the number of lines
        // can be compared with the grid's rows, heading included.
        const QStringList lines = QString(sjis.decode(out.readAll())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), grid->RowCount());
        for (int r = 0; r < lines.size(); ++r) {
            const QStringList cells = lines[r].split(QLatin1Char('\t'));
            // Fatal, because the loop below indexes the cells by column.
            ASSERT_EQ(cells.size(), c.Columns) << "row " << r;
            for (int col = 0; col < c.Columns; ++col)
                EXPECT_EQ(cells[col], grid->Cells(col, r)) << "row " << r << " column " << col;
        }
        // The count grid has no such text columns, and its case carries a null heading that must
        // not be read.
        if (c.Journals) {
            const QStringList head = lines[0].split(QLatin1Char('\t'));
            EXPECT_EQ(head[TFMQBCFKWSLIP::colText], QString::fromUtf8(c.Text));
            EXPECT_EQ(head[TFMQBCFKWSLIP::colTekiyo], QStringLiteral("元帳摘要"));
            EXPECT_EQ(head[TFMQBCFKWSLIP::colToriNm], QStringLiteral("取引先名"));
            const QStringList row = lines[1].split(QLatin1Char('\t'));
            EXPECT_EQ(row[TFMQBCFKWSLIP::colDcCode].left(4), QStringLiteral("1122"));
            // Column 7 repeats whichever text F7 has chosen, while the two fixed columns keep
            // both.
            EXPECT_EQ(row[TFMQBCFKWSLIP::colText],
                      row[c.Partner ? TFMQBCFKWSLIP::colToriNm : TFMQBCFKWSLIP::colTekiyo]);
            EXPECT_FALSE(row[TFMQBCFKWSLIP::colToriNm].isEmpty()) << "the partner name is written";
        }
    }
    // These hooks are not members of the form, and the file one refers to a local variable, so
    // they are cleared before that goes out of scope.
    SetExportFileDialogFunc({});
    SetExportLogFunc({});
}

} // namespace
