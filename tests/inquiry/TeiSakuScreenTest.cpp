// The correction and deletion history screen, its controller and its list
// report, on two chains (one with a reversing minus slip) and a deleted
// slip.
#include "SlipInquiryFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBCFTeiSaku.h"
#include "inquiry/QBLedgerInquiryHooks.h"
#include "inquiry/QBMCTeiSaku.h"
#include "inquiry/QBPRTEISAKU.h"
#include "inquiry/QBSTTeiSaku.h"
#include "platform/vcl/ExtCtrls.h"

#include <QApplication>
#include <QPointer>

// Drives the history screen by direct calls, without showing it, against two correction chains and
// one deleted slip written before each test. MakeScreen joins a fresh screen to the shared query
// module, sets the period bounds and replaces the opening of a slip by an entry in Opened. The
// tests then call ReadHistory, or an action that reads by itself, and look at the grids, captions
// and period list. The report tests further down build on the same data but hand the query module
// straight to the report.
class TeiSakuScreen : public SlipInquiryFixture {
protected:
    void SetUp() override
    {
        SlipInquiryFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the slips below would be written on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Corrected twice.
        Version(QStringLiteral("X1"), QStringLiteral("X1"), 2, 20240405, true, false, 20240405, true);
        Version(QStringLiteral("X2"), QStringLiteral("X1"), 4, 20240405, false, false, 20240407, true);
        Version(QStringLiteral("X3"), QStringLiteral("X1"), 6, 20240406, false, true, 20240408, false);
        // Corrected after its month was closed: a reversing version.
        Version(QStringLiteral("Y1"), QStringLiteral("Y1"), 2, 20240410, true, false, 20240410, true);
        Version(QStringLiteral("Y2"), QStringLiteral("Y1"), 5, 20240411, false, false, 20240411, false);
        Version(QStringLiteral("Y3"), QStringLiteral("Y1"), 6, 20240411, false, true, 20240411, false);
        // A deleted slip.
        Head(true, QStringLiteral("Z1"), 2, 20240413,
             {{QStringLiteral("KND_UPD_DEL"), 1}, {QStringLiteral("IS_MUKO"), 1}, {QStringLiteral("DEL_DATE"), 20240420},
              {QStringLiteral("GROUP_DENPYO_ID"), QStringLiteral("Z1")}, {QStringLiteral("TRD_GAK"), 700},
              {QStringLiteral("DENPYO_OTLN"), QStringLiteral("摘要Z1")}});
        Line(true, QStringLiteral("Z1"), 1, kSeqKake, 101, 700);
        Dm = std::make_unique<TDMQBSTTeiSaku>(nullptr);
    }
    void TearDown() override
    {
        // The screen holds a plain pointer to the query module, so it has to go before Dm does.
        Screen.reset();
        Dm.reset();
        // The dialog replacements are shared by all tests of the process and may capture a test's
        // local counters by reference. Left in place, they would be called in a later test with
        // those locals gone.
        TFMQBAPSLIP::SetExecuteFunc(nullptr);
        QBLedgerInquiryHooks().EBookSlipCondition = nullptr;
        SlipInquiryFixture::TearDown();
    }
    void Version(const QString& Id, const QString& Group, int Role, int Ymd, bool First, bool Last, int InpDate,
                 bool Void)
    {
        // The outline is built from the id, for example 摘要X1, so that a test can tell from the
        // text which slip a grid row shows.
        Head(true, Id, 2, Ymd,
             {{QStringLiteral("GROUP_DENPYO_ID"), Group}, {QStringLiteral("KND_UPD_DEL"), Role},
              {QStringLiteral("IS_FIRST_DENPYO"), First ? 1 : 0}, {QStringLiteral("IS_LAST_DENPYO"), Last ? 1 : 0},
              {QStringLiteral("IS_MUKO"), Void ? 1 : 0}, {QStringLiteral("INP_DATE"), InpDate},
              {QStringLiteral("TRD_GAK"), 100}, {QStringLiteral("DENPYO_OTLN"), QStringLiteral("摘要") + Id}});
        Line(true, Id, 1, kSeqKake, 101, 100);
    }
    // The screen as its controller hands it over under menu MenuId, not
    // shown.
    void MakeScreen(const QString& MenuId)
    {
        // Callable several times in one test: reset deletes the previous screen, while Dm stays
        // and is handed to the next one.
        Screen.reset(TFMWGPR_001::Create<TFMQBCFTEISAKU>(nullptr));
        Screen->SetMenuString(MenuId);
        Dm->SetMenuString(MenuId);
        TLK_APIPDT c;
        TFMQBMCTEISAKU::MakeCondition(QStringLiteral("URIAGE"), MenuId, c);
        // MakeCondition sets the flags of the menu; the period is filled in afterwards so that it
        // is April whatever the controller put there.
        c.St_Trd_YMD = 20240401;
        c.Ed_Trd_YMD = 20240430;
        Screen->LK_APIPDT = c;
        Screen->IN_APIPDT = c;
        // The bounds are wider than the period read: April is read, but the user may step as far
        // as June.
        Screen->iMin_Trd_Ymd = 20240401;
        Screen->iMax_Trd_Ymd = 20240630;
        Screen->DMQBSTTeiSaku = Dm.get();
        // The period list is made from the bounds set above, so they must be in place first.
        // 20240401 to 20240630 gives a fiscal year entry and three months.
        Screen->BuildPeriods();
        // Stands in for the slip form and notes id, kind and print flag as one text, for example
        // X1/2/0.
        Screen->OpenSlipForm = [this](const QString& Id, int Kind, int Print) {
            Opened << QStringLiteral("%1/%2/%3").arg(Id).arg(Kind).arg(Print);
        };
    }
    QStringList Column(TssStringGrid* G, int Col)
    {
        QStringList out;
        // Row 0 is the heading. An empty grid keeps one blank row, so the result is then a list
        // with one empty string and not an empty list.
        for (int r = 1; r < G->RowCount(); ++r)
            out << G->Cells(Col, r);
        return out;
    }
    static void Flush()
    {
        for (int i = 0; i < 3; ++i) {
            // processEvents alone does not deliver a deleteLater made outside a running event
            // loop, so the deferred deletions are sent explicitly. The repeats catch events posted
            // while earlier ones were handled.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    std::unique_ptr<TDMQBSTTeiSaku> Dm;
    std::unique_ptr<TFMQBCFTEISAKU> Screen;
    QStringList Opened;
};

TEST_F(TeiSakuScreen, GridsShowChainsSeparatorsColoursAndTheDeletedSlip)
{
    MakeScreen(QStringLiteral("E1_3"));
    // One read fills both grids, the one of the hidden tab included; the deletion grid is checked
    // below before the tab is changed.
    Screen->ReadHistory();
    TssStringGrid* t = Screen->grdTei;
    EXPECT_EQ(Column(t, TFMQBCFTEISAKU::colId), (QStringList{"X1", "X2", "X3", "", "Y1", "Y2", "Y3"}));
    EXPECT_EQ(Column(t, TFMQBCFTEISAKU::colMark), (QStringList{"前", "前", "後", "", "前", "逆", "後"}));
    // TeiPast has an entry for each data row, the separator included, so entry 0 belongs to grid
    // row 1.
    EXPECT_EQ(Screen->TeiPast, (QList<int>{0, 0, 0, 0, 1, 1, 1})) << "the chain with the minus slip is drawn blue";
    // The first version has no correction date; the later ones their input date.
    EXPECT_EQ(t->Cells(TFMQBCFTEISAKU::colUpdDel, 1), QString());
    // Dates are in the Japanese era: 2024 is Reiwa 6, so 20240407 becomes 060407.
    EXPECT_EQ(t->Cells(TFMQBCFTEISAKU::colUpdDel, 2), QStringLiteral("060407"));
    EXPECT_EQ(t->Cells(TFMQBCFTEISAKU::colYmd, 3), QStringLiteral(" 4. 6"));
    EXPECT_EQ(t->Cells(TFMQBCFTEISAKU::colName, 1), QStringLiteral("青木商店"));
    EXPECT_EQ(t->Cells(TFMQBCFTEISAKU::colGak, 1), QStringLiteral("100"));
    EXPECT_TRUE(t->Cells(TFMQBCFTEISAKU::colRno, 1).endsWith(QStringLiteral("/060405")));
    EXPECT_EQ(t->Cells(TFMQBCFTEISAKU::colKnd, 1), QStringLiteral("2"));
    EXPECT_EQ(t->Cells(5, 0), QStringLiteral("得意先名"));
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("青色の取引は、マイナス取引を含む訂正履歴です。"));

    TssStringGrid* s = Screen->grdSaku;
    EXPECT_EQ(Column(s, TFMQBCFTEISAKU::colId), (QStringList{"Z1"}));
    EXPECT_EQ(s->Cells(TFMQBCFTEISAKU::colMark, 1), QStringLiteral("削"));
    EXPECT_EQ(s->Cells(TFMQBCFTEISAKU::colUpdDel, 1), QStringLiteral("060420"));
    EXPECT_EQ(s->Cells(2, 0), QStringLiteral("削除日"));
    Screen->NextTab();
    // The guide text depends on the tab: the blue rows exist on the correction tab, and the
    // deletion tab falls back to the general prompt.
    EXPECT_FALSE(Screen->IsTeiTab());
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。"));

    // F7 twice: the outline and back, with heading and key caption.
    Screen->ToggleOutline();
    // Column 5 serves for the name and the outline in turn. The switch reaches both grids although
    // the deletion tab is the active one, and the key caption names what the next press will show.
    EXPECT_EQ(t->Cells(5, 1), QStringLiteral("摘要X1"));
    EXPECT_EQ(t->Cells(5, 0), QStringLiteral("摘要"));
    EXPECT_EQ(s->Cells(5, 1), QStringLiteral("摘要Z1"));
    EXPECT_TRUE(Screen->btnF7->Caption().contains(QStringLiteral("得意先名")));
    Screen->ToggleOutline();
    EXPECT_EQ(t->Cells(5, 1), QStringLiteral("青木商店"));
    EXPECT_EQ(t->Cells(5, 0), QStringLiteral("得意先名"));
    EXPECT_TRUE(Screen->btnF7->Caption().contains(QStringLiteral("摘要")));

    // A period without history says so on each tab.
    Screen->LK_APIPDT.St_Trd_YMD = 20240601;
    Screen->LK_APIPDT.Ed_Trd_YMD = 20240630;
    // The deletion tab is still active at this point, so its message is checked first and NextTab
    // leads back to the corrections.
    Screen->ReadHistory();
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("該当する削除履歴はありません。"));
    Screen->NextTab();
    EXPECT_EQ(Screen->GuideMessage(), QStringLiteral("該当する訂正履歴はありません。"));
    EXPECT_EQ(t->RowCount(), 2) << "the heading and one empty row";
    EXPECT_EQ(t->Cells(TFMQBCFTEISAKU::colId, 1), QString());
}

// A version without an input number shows its number 0 with the date on
// the screen; the printed list leaves that cell blank.
TEST_F(TeiSakuScreen, AVersionWithoutAnInputNumberShowsItsZero)
{
    // Changed in the table before the screen reads, so that the zero comes through the query like
    // a real input number.
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET R_SEQNO = 0 WHERE DENPYO_ID = 'X1'"));
    MakeScreen(QStringLiteral("E1_3"));
    Screen->ReadHistory();
    ASSERT_EQ(Screen->grdTei->Cells(TFMQBCFTEISAKU::colId, 1), QStringLiteral("X1"));
    // The number is right-aligned to nine characters before the slash, hence eight blanks and the
    // zero.
    EXPECT_EQ(Screen->grdTei->Cells(TFMQBCFTEISAKU::colRno, 1), QStringLiteral("        0/060405"));
    TTeiSaku_Rec r;
    // The second argument of RnoText makes the difference: with true, the text for number 0 is
    // empty.
    r.R_SEQNO = 0;
    r.INP_DATE = 20240405;
    EXPECT_EQ(TDMQBSTTeiSaku::RnoText(r, true), QString()) << "as the list prints it";
}

TEST_F(TeiSakuScreen, OpeningAndSteppingSkipSeparatorsAndPrintFlagFollowsTabAndMenu)
{
    // Expected is id, kind and print flag. The flag is 2 just for the correction tab under G1_3;
    // the same menu on the deletion tab gives 0, and so does E1_3 on both tabs.
    struct {
        const char* Menu;
        bool Tei;
        const char* Expected;
    } cases[] = {{"E1_3", true, "X1/2/0"}, {"G1_3", true, "X1/2/2"}, {"G1_3", false, "Z1/2/0"}, {"E1_3", false, "Z1/2/0"}};
    for (const auto& c : cases) {
        MakeScreen(QString::fromLatin1(c.Menu));
        Screen->ReadHistory();
        // A new screen starts on the correction tab, so one NextTab is enough to reach the
        // deletions.
        if (!c.Tei)
            Screen->NextTab();
        Opened.clear();
        Screen->ActiveGrid()->SetRow(1);
        Screen->OpenSlip();
        EXPECT_EQ(Opened, QStringList{QString::fromLatin1(c.Expected)}) << c.Menu << c.Tei;
    }

    MakeScreen(QStringLiteral("E1_3"));
    Screen->ReadHistory();
    TssStringGrid* t = Screen->grdTei;
    // A separator opens nothing.
    Opened.clear();
    // Rows 1 to 3 are the X chain, row 4 is the separator and row 5 is Y1.
    t->SetRow(4);
    Screen->OpenSlip();
    EXPECT_TRUE(Opened.isEmpty());

    // The slip form's next and previous keys go over the separator; the
    // ends are reported.
    QString id;
    int kind = 0;
    bool eof = false;
    auto step = [&](int Dir) {
        // The id is cleared before each step so that a value left from the step before cannot
        // satisfy the next check.
        id.clear();
        eof = !Screen->StepRow(t, Dir, id, kind);
    };
    // From X3 in row 3 a step forward passes row 4 and stops at row 5; the step back returns over
    // the same separator.
    t->SetRow(3);
    step(1);
    EXPECT_FALSE(eof);
    EXPECT_EQ(id, QStringLiteral("Y1"));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(t->Row(), 5);
    step(-1);
    EXPECT_EQ(id, QStringLiteral("X3"));
    t->SetRow(7);
    step(1);
    EXPECT_TRUE(eof);
    // A failed step must leave the selection where it was, on the last row.
    EXPECT_EQ(t->Row(), 7);
}

TEST_F(TeiSakuScreen, PeriodListMonthsAndFiscalYearStepsAndConditionSearch)
{
    MakeScreen(QStringLiteral("E1_3"));
    // April 2024 starts the fiscal year: a year entry, then the three months.
    ASSERT_EQ(Screen->ListProcYM.size(), 4);
    // A ProcYM of -1 marks the entry for a whole fiscal year; the others hold year and month.
    EXPECT_EQ(Screen->ListProcYM.at(0).ProcYM, -1);
    EXPECT_EQ(Screen->ListProcYM.at(0).StartYMD, 20240401);
    // The entry names the full year up to March 2025 although the bound is June 2024. The cut is
    // made when the entry is chosen, see the end date 20240630 below.
    EXPECT_EQ(Screen->ListProcYM.at(0).EndYMD, 20250331);
    EXPECT_EQ(Screen->cmbProcYM->Item(0), QStringLiteral(" 6. 4～ 7. 3"));
    EXPECT_EQ(Screen->cmbProcYM->Item(1), QStringLiteral("   6年 4月"));
    EXPECT_EQ(Screen->ListProcYM.at(3).ProcYM, 202406);

    // Months step to months, the year entry to nothing.
    Screen->ChoosePeriod(1);
    Screen->StepPeriod(1);
    EXPECT_EQ(Screen->cmbProcYM->ItemIndex(), 2);
    EXPECT_EQ(Screen->LK_APIPDT.St_Trd_YMD, 20240501);
    EXPECT_EQ(Screen->LK_APIPDT.Ed_Trd_YMD, 20240531);
    // Nothing is stored for May, and the empty list shows that the step itself has read the new
    // period.
    EXPECT_TRUE(Dm->TeiList.isEmpty());
    // The first step goes from May back to April. The second would land on the year entry at index
    // 0 and must stay at 1 instead.
    Screen->StepPeriod(-1);
    Screen->StepPeriod(-1);
    EXPECT_EQ(Screen->cmbProcYM->ItemIndex(), 1) << "no earlier month";
    // The fiscal year reads up to the latest allowed date.
    Screen->ChoosePeriod(0);
    EXPECT_EQ(Screen->LK_APIPDT.St_Trd_YMD, 20240401);
    EXPECT_EQ(Screen->LK_APIPDT.Ed_Trd_YMD, 20240630);
    EXPECT_EQ(Dm->TeiCnt, 2);
    Screen->StepPeriod(1);
    EXPECT_EQ(Screen->cmbProcYM->ItemIndex(), 0) << "no later fiscal year";
    EXPECT_TRUE(Screen->pnlTerm->Caption().contains(QStringLiteral("～")));

    // A confirmed condition: the period list follows its dates.
    Screen->CondAsk = [](int, int, TLK_APIPDT& C, TLK_APIPDT&) {
        C.St_Trd_YMD = 20240501;
        C.Ed_Trd_YMD = 20240531;
        return Word(13);
    };
    // CondAsk takes the place of the dialog: it writes into the condition it is given and returns
    // 13 for confirmed or 3 for cancelled.
    Screen->ConditionSearch();
    EXPECT_EQ(Screen->cmbProcYM->ItemIndex(), 2);
    // A day inside a month: the month that holds the end date.
    Screen->CondAsk = [](int, int, TLK_APIPDT& C, TLK_APIPDT&) {
        C.St_Trd_YMD = 20240403;
        C.Ed_Trd_YMD = 20240410;
        return Word(13);
    };
    Screen->ConditionSearch();
    EXPECT_EQ(Screen->cmbProcYM->ItemIndex(), 1);
    // The newest version decides. X3 of 20240406 lies within 3 to 10 April, while Y3 of 20240411
    // does not, although Y1 of 20240410 would.
    EXPECT_EQ(Dm->TeiCnt, 1) << "only the chain whose newest version lies in the period";
    // An open end: no entry; the read goes up to the latest allowed date.
    Screen->CondAsk = [](int, int, TLK_APIPDT& C, TLK_APIPDT&) {
        C.St_Trd_YMD = 20240401;
        C.Ed_Trd_YMD = -1;
        return Word(13);
    };
    Screen->ConditionSearch();
    EXPECT_EQ(Screen->cmbProcYM->ItemIndex(), -1);
    // The caption keeps the end open as the user entered it, while the condition used for the read
    // gets the upper bound 20240630 in place of -1.
    EXPECT_EQ(Screen->pnlTerm->Caption(), QStringLiteral(" 令和 6年 4月 1日 ～ "));
    EXPECT_EQ(Screen->LK_APIPDT.Ed_Trd_YMD, 20240630);
    // A cancelled dialog changes nothing.
    Screen->CondAsk = [](int, int, TLK_APIPDT& C, TLK_APIPDT&) {
        C.St_Trd_YMD = 20240601;
        return Word(3);
    };
    Screen->ConditionSearch();
    // The dialog had already written a June start when it was cancelled. June has no history, so a
    // read with that date would have brought the count to 0.
    EXPECT_EQ(Dm->TeiCnt, 2);
}

TEST_F(TeiSakuScreen, VersionsBeforeTheFiscalYearOfThePeriodAreLeftOut)
{
    // A slip of March (the last fiscal year) corrected in April.
    Version(QStringLiteral("W1"), QStringLiteral("W1"), 2, 20240315, true, false, 20240315, true);
    // The trade date 20240402 puts this version into the new fiscal year, while W1 of 20240315
    // lies before its start on 20240401. The chain stays in the list with its newest version
    // alone.
    Version(QStringLiteral("W2"), QStringLiteral("W1"), 6, 20240402, false, true, 20240402, false);
    MakeScreen(QStringLiteral("E1_3"));
    Screen->ReadHistory();
    const QStringList ids = Column(Screen->grdTei, TFMQBCFTEISAKU::colId);
    EXPECT_TRUE(ids.contains(QStringLiteral("W2")));
    EXPECT_FALSE(ids.contains(QStringLiteral("W1")));
    // The newest versions are dated 20240402 for W, 20240406 for X and 20240411 for Y, which gives
    // the order of the chains.
    EXPECT_EQ(ids.first(), QStringLiteral("W2")) << "the chain of the earliest newest version comes first";
}

TEST_F(TeiSakuScreen, ViewerEditionOffersNothingBeforeTheEBookStartMonth)
{
    // The edition settings are global to the process, so the old values are kept to be put back.
    const int oldEdition = TLK_EXEINFO.EBookEdition, oldStart = TLK_EXEINFO.EBookStartYm;
    TLK_EXEINFO.EBookEdition = 1;
    TLK_EXEINFO.EBookStartYm = 202405;
    MakeScreen(QStringLiteral("G1_3"));
    // BuildPeriods has used the settings inside MakeScreen, so they can be restored here. Doing it
    // before the first ASSERT matters, since a failing one leaves the test at once and would pass
    // the changed values on to later tests.
    TLK_EXEINFO.EBookEdition = oldEdition;
    TLK_EXEINFO.EBookStartYm = oldStart;
    // The fiscal year begins with May, then May and June.
    ASSERT_EQ(Screen->ListProcYM.size(), 3);
    EXPECT_EQ(Screen->ListProcYM.at(0).ProcYM, -1);
    // The start month 202405 moves the beginning of the year entry from April to May; its end in
    // March stays, as the label shows.
    EXPECT_EQ(Screen->ListProcYM.at(0).StartYMD, 20240501);
    EXPECT_EQ(Screen->cmbProcYM->Item(0), QStringLiteral(" 6. 5～ 7. 3"));
    EXPECT_EQ(Screen->ListProcYM.at(1).ProcYM, 202405);
    EXPECT_EQ(Screen->iMin_Trd_Ymd, 20240501) << "the dialogs get the raised bound";
}

TEST_F(TeiSakuScreen, ConditionSearchUsesTheEBookDialogOffTheLedgerMenus)
{
    // The counters tell which of the two dialogs was asked. Both replacements answer 3, as on a
    // cancel, so no read follows.
    int slip = 0, ebook = 0;
    TFMQBAPSLIP::SetExecuteFunc([&](int, int, TLK_APIPDT&, const TLK_APIPDT&) {
        ++slip;
        return Word(3);
    });
    QBLedgerInquiryHooks().EBookSlipCondition = [&](TComponent*, int Min, int Max, TLK_APIPDT&, TLK_APIPDT&) {
        // These are the bounds set in MakeScreen; the dialog gets them as its limits, not the
        // April period.
        EXPECT_EQ(Min, 20240401);
        EXPECT_EQ(Max, 20240630);
        ++ebook;
        return Word(3);
    };
    MakeScreen(QStringLiteral("E2_3"));
    Screen->ConditionSearch();
    EXPECT_EQ(slip, 1);
    EXPECT_EQ(ebook, 0);
    for (const char* menu : {"G1_3", "G2_3"}) {
        MakeScreen(QString::fromLatin1(menu));
        Screen->ConditionSearch();
    }
    EXPECT_EQ(slip, 1);
    EXPECT_EQ(ebook, 2);
}

TEST_F(TeiSakuScreen, ControllerConditionOfEachMenuAndItsOwnRelease)
{
    // The G menus differ from the E menus in one flag per side: Is_Genuri is off for G1_3 and
    // Is_Gensi for G2_3.
    struct {
        const char* Word;
        const char* MenuId;
        const char* Side;
        bool Kake, Gen, Nyu, Kakesi, Gensi, Siharai;
    } cases[] = {{"URIAGE", "E1_3", "UR", true, true, true, false, false, false},
                 {"URIAGE", "G1_3", "UR", true, false, true, false, false, false},
                 {"SIIRE", "E2_3", "SI", false, false, false, true, true, true},
                 {"SIIRE", "G2_3", "SI", false, false, false, true, false, true}};
    for (const auto& c : cases) {
        TLK_APIPDT r;
        TFMQBMCTEISAKU::MakeCondition(QString::fromLatin1(c.Word), QString::fromLatin1(c.MenuId), r);
        const QString what = QString::fromLatin1(c.MenuId);
        EXPECT_EQ(QBFixedText(r.Menu), QString::fromLatin1(c.Side)) << qPrintable(what);
        EXPECT_EQ(r.Is_Kakeuri, c.Kake) << qPrintable(what);
        EXPECT_EQ(r.Is_Genuri, c.Gen) << qPrintable(what);
        EXPECT_EQ(r.Is_Nyukin, c.Nyu) << qPrintable(what);
        EXPECT_EQ(r.Is_Kakesi, c.Kakesi) << qPrintable(what);
        EXPECT_EQ(r.Is_Gensi, c.Gensi) << qPrintable(what);
        EXPECT_EQ(r.Is_Siharai, c.Siharai) << qPrintable(what);
        EXPECT_TRUE(r.Is_Need_Cstm && r.Is_Dsp_Muko && !r.Is_Need_Del) << qPrintable(what);
        EXPECT_EQ(QBFixedText(r.Order), QStringLiteral("TRD_YMD"));
    }

    // From the menu: the month of the working date, read at the first
    // activation; F10 ends it and the controller frees itself.
    QPointer<TFMQBMCTEISAKU> c = TFMWGPR_001::Create<TFMQBMCTEISAKU>(nullptr);
    c->SetMenuString(QStringLiteral("E1_3"));
    c->Execute(QStringLiteral("URIAGE"));
    // Held by QPointer because the controller and the screen delete themselves. The pointer turns
    // null when that happens, whereas an owning pointer would delete a second time.
    QPointer<TFMQBCFTEISAKU> s = c->FMQBCFTEISAKU;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("訂正削除履歴（得意先元帳）"));
    EXPECT_EQ(s->LK_APIPDT.St_Trd_YMD, 20240401);
    EXPECT_EQ(s->LK_APIPDT.Ed_Trd_YMD, 20240430);
    ASSERT_GE(s->cmbProcYM->ItemIndex(), 0);
    EXPECT_EQ(s->ListProcYM.at(s->cmbProcYM->ItemIndex()).ProcYM, 202404) << "the month of the working date";
    EXPECT_EQ(s->ListProcYM.last().ProcYM, 202406) << "up to the last open month";
    EXPECT_EQ(s->pnlTerm->Caption(), QStringLiteral(" 令和 6年 4月 1日 ～ 令和 6年 4月30日"));
    s->activateWindow();
    QApplication::setActiveWindow(s);
    Flush();
    // Called directly so that the first read does not depend on the window system delivering an
    // activation to the test.
    s->FormActivate(s);
    EXPECT_EQ(s->grdTei->Cells(TFMQBCFTEISAKU::colId, 1), QStringLiteral("X1"));
    s->btnF10->Click();
    // The deletions are finished in the event queue, so the pointers are checked after it has been
    // emptied.
    Flush();
    EXPECT_FALSE(c) << "the controller released itself";
    EXPECT_FALSE(s);
}

// ---- the list report ----

class TeiSakuList : public TeiSakuScreen {
protected:
    std::unique_ptr<TFMQBPRTEISAKU> NewReport()
    {
        // Each call gives a separate report, so pages and title of an earlier run cannot show up
        // in the next.
        return std::unique_ptr<TFMQBPRTEISAKU>(TFMQBPR_001::Create<TFMQBPRTEISAKU>(nullptr));
    }
    TLK_APIPDT Cond()
    {
        TLK_APIPDT c;
        TFMQBMCTEISAKU::MakeCondition(QStringLiteral("URIAGE"), QStringLiteral("E1_3"), c);
        c.St_Trd_YMD = 20240401;
        c.Ed_Trd_YMD = 20240430;
        return c;
    }
};

TEST_F(TeiSakuList, CorrectionListEndsWithTheNumberOfChainsAndSeparatorsPrintEmpty)
{
    Dm->SetMenuString(QStringLiteral("E1_3"));
    // The report takes its rows from the lists of Dm, so the query has to run before the report is
    // executed.
    Dm->Execute(Cond());
    BeginPdf();
    auto r = NewReport();
    ASSERT_EQ(r->Execute(QStringLiteral("TEI"), Cond(), Dm.get()), 13);
    ASSERT_EQ(r->Pages.size(), 1);
    const auto& rows = r->Pages.at(0).Rows;
    // Three rows of X, the separator, three rows of Y and the closing row.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_TRUE(rows.at(3).Cells.isEmpty()) << "the separator prints as an empty row";
    EXPECT_EQ(rows.at(0).Cells.value(QStringLiteral("YMD")), QStringLiteral(" 6. 4. 5"));
    EXPECT_EQ(rows.at(0).Cells.value(QStringLiteral("MARK")), QStringLiteral("(前)"));
    EXPECT_EQ(rows.at(5).Cells.value(QStringLiteral("MARK")), QStringLiteral("(逆)"));
    EXPECT_EQ(rows.at(1).Cells.value(QStringLiteral("UPDDEL")), QStringLiteral("060407"));
    EXPECT_EQ(rows.at(0).Cells.value(QStringLiteral("PARTNER")), QStringLiteral("青木商店"));
    EXPECT_EQ(rows.last().Kind, TFMQBPRTEISAKU::qbndKei);
    EXPECT_EQ(rows.last().Cells.value(QStringLiteral("K_CAP")), QStringLiteral("訂　正　履　歴"));
    EXPECT_EQ(rows.last().Cells.value(QStringLiteral("K_CNT")), QStringLiteral("2 件")) << "chains, not rows";
    EXPECT_EQ(rows.last().Cells.value(QStringLiteral("K_LINE")), QString(127, QLatin1Char('*')));
    EXPECT_EQ(r->stTitle, QStringLiteral("訂正履歴一覧表"));
    EXPECT_TRUE(QFile::exists(PdfPath));

    // The deletion list of a period without deleted slips prints nothing.
    TLK_APIPDT may = Cond();
    may.St_Trd_YMD = 20240501;
    may.Ed_Trd_YMD = 20240531;
    // The lists must be refilled for May, as Dm still holds the April result with Z1 in it.
    Dm->Execute(may);
    EXPECT_EQ(NewReport()->Execute(QStringLiteral("SAKU"), may, Dm.get()), 121);
}

TEST_F(TeiSakuList, AmountBlocksOfEachKindOfSlip)
{
    auto rec = [](int Kind) {
        TTeiSaku_Rec r;
        // RowCells works from the record alone, so the cases below need no stored slips; each sets
        // just the fields it is about on top of this kind and amount.
        r.KND_DENPYO_INP = Kind;
        r.TRD_GAK = Currency(1200);
        return r;
    };
    // A bank receipt without a fee: the amount and no fee.
    TTeiSaku_Rec bank = rec(4);
    bank.RCV_PAY_GAK = Currency(1200);
    auto c = TFMQBPRTEISAKU::RowCells(bank);
    EXPECT_EQ(c.value(QStringLiteral("CAPA")), QStringLiteral("入金額"));
    EXPECT_EQ(c.value(QStringLiteral("AMTA")), QStringLiteral("1,200"));
    // Asked with contains, since value would return an empty string both for a missing cell and
    // for a blank one.
    EXPECT_FALSE(c.contains(QStringLiteral("CAPC")));
    // A payment with a transfer fee.
    TTeiSaku_Rec pay = rec(8);
    pay.RCV_PAY_GAK = Currency(1000);
    // The amount and the fee add up to the slip total: 1000 + 200 = 1200.
    pay.FURIKOMI_GAK = Currency(200);
    c = TFMQBPRTEISAKU::RowCells(pay);
    EXPECT_EQ(c.value(QStringLiteral("CAPA")), QStringLiteral("支払額"));
    EXPECT_EQ(c.value(QStringLiteral("CAPC")), QStringLiteral("振込料"));
    EXPECT_EQ(c.value(QStringLiteral("AMTC")), QStringLiteral("200"));
    // Outside tax and tax included lines: both subtotals, the included tax
    // in brackets.
    TTeiSaku_Rec both = rec(2);
    both.IS_SEIKYUJI_ARI = 1;
    both.IS_UTIZEI_ARI = 1;
    both.SOTO_TRD_GAK = Currency(1000);
    both.SOTO_CMTX_GAK = Currency(100);
    both.UTI_TRD_GAK = Currency(2200);
    both.UTI_CMTX_GAK = Currency(200);
    both.KIND = 2;
    c = TFMQBPRTEISAKU::RowCells(both);
    EXPECT_EQ(c.value(QStringLiteral("CAPA")), QStringLiteral("外税取引"));
    // With both kinds of tax, the outside tax pair takes cells A and C and the included pair B and
    // D. With included tax alone, checked below, that pair moves up into A and C and CAPB is
    // absent.
    EXPECT_EQ(c.value(QStringLiteral("AMTC")), QStringLiteral("100"));
    EXPECT_EQ(c.value(QStringLiteral("CAPB")), QStringLiteral("内税取引"));
    EXPECT_EQ(c.value(QStringLiteral("AMTB")), QStringLiteral("2,200"));
    EXPECT_EQ(c.value(QStringLiteral("AMTD")), QStringLiteral("(200)"));
    EXPECT_EQ(c.value(QStringLiteral("BIZ")), QStringLiteral("／小売り分"));
    // Tax included only.
    TTeiSaku_Rec uti = rec(2);
    uti.IS_UTIZEI_ARI = 1;
    uti.UTI_TRD_GAK = Currency(1100);
    uti.UTI_CMTX_GAK = Currency(100);
    c = TFMQBPRTEISAKU::RowCells(uti);
    EXPECT_EQ(c.value(QStringLiteral("CAPA")), QStringLiteral("内税取引"));
    EXPECT_EQ(c.value(QStringLiteral("AMTC")), QStringLiteral("(100)"));
    EXPECT_FALSE(c.contains(QStringLiteral("CAPB")));
    // The invoice's tax alone, and a plain goods slip: no blocks.
    TTeiSaku_Rec tax = both;
    // The copy keeps the flags and subtotals of the record above, so it is KND_REC 5 that
    // suppresses the blocks.
    tax.KND_REC = 5;
    for (const TTeiSaku_Rec& r : {tax, rec(2)}) {
        c = TFMQBPRTEISAKU::RowCells(r);
        EXPECT_FALSE(c.contains(QStringLiteral("CAPA")));
        EXPECT_EQ(c.value(QStringLiteral("GAK")), QStringLiteral("1,200"));
    }
}

TEST_F(TeiSakuList, DeletionListWithOpenEndDatesItsHeaderWithTheLastProcessingDate)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = 20240425"));
    TLK_APIPDT c = Cond();
    // -1 leaves the end of the period open, so the report needs another date for its header and
    // takes the one stored above.
    c.Ed_Trd_YMD = -1;
    Dm->SetMenuString(QStringLiteral("E1_3"));
    Dm->Execute(c);
    BeginPdf();
    auto r = NewReport();
    ASSERT_EQ(r->Execute(QStringLiteral("SAKU"), c, Dm.get()), 13);
    EXPECT_EQ(r->dtLastYMD, 20240425);
    EXPECT_EQ(r->stTitle, QStringLiteral("削除履歴一覧表"));
    // The period text still ends open; the date 20240425 goes into dtLastYMD and does not fill the
    // gap here.
    EXPECT_EQ(r->PeriodText(), QStringLiteral(" 令和 6年 4月 1日 ～ "));
    ASSERT_EQ(r->Pages.at(0).Rows.size(), 2);
    EXPECT_EQ(r->Pages.at(0).Rows.at(0).Cells.value(QStringLiteral("UPDDEL")), QStringLiteral("060420"));
    EXPECT_EQ(r->Pages.at(0).Rows.at(1).Cells.value(QStringLiteral("K_CAP")), QStringLiteral("削　除　履　歴"));
    EXPECT_EQ(r->Pages.at(0).Rows.at(1).Cells.value(QStringLiteral("K_CNT")), QStringLiteral("1 件"));
}

TEST_F(TeiSakuList, LongListRunsOverPagesNumberedFromOne)
{
    // 12 more chains of two versions: 12 * 3 + 2 * 4 - 1 rows and the
    // closing row.
    for (int i = 0; i < 12; ++i) {
        // The counter is padded to two digits, so the ids run from C00A and C00B to C11A and C11B
        // and do not collide with the slips from SetUp.
        const QString a = QStringLiteral("C%1A").arg(i, 2, 10, QLatin1Char('0'));
        const QString b = QStringLiteral("C%1B").arg(i, 2, 10, QLatin1Char('0'));
        Version(a, a, 2, 20240415, true, false, 20240415, true);
        Version(b, a, 6, 20240416, false, true, 20240416, false);
    }
    Dm->SetMenuString(QStringLiteral("E1_3"));
    Dm->Execute(Cond());
    // Two chains from SetUp and the twelve added here.
    ASSERT_EQ(Dm->TeiCnt, 14);
    auto r = NewReport();
    BeginPdf();
    ASSERT_EQ(r->Execute(QStringLiteral("TEI"), Cond(), Dm.get()), 13);
    ASSERT_EQ(r->Pages.size(), 2);
    EXPECT_EQ(r->Pages.at(0).Rows.size(), TFMQBPRTEISAKU::kRowsPerPage);
    EXPECT_EQ(r->Pages.at(1).PageNo, 2);
    // The first two chains take 3 + 1 + 3 = 7 rows. Each new chain adds a separator and two
    // versions, 36 in all, and the closing row makes 44.
    EXPECT_EQ(r->Pages.at(0).Rows.size() + r->Pages.at(1).Rows.size(), 7 + 12 * 3 + 1);
    EndPdfOutputState();
    // Pages is the report's own plan; counting the pages of the finished file checks that the
    // output follows it.
    EXPECT_EQ(TestPdfPages(PdfPath), 2) << "each planned page is a sheet";
}
