// The bills inquiry: the list's texts and conditions, the marking driven by
// keys offscreen with the bills and partner balances read back, the bills
// another connection changed meanwhile, the condition and kind dialogs, and
// the printed list as a PDF (rendered to a picture with pdftoppm).
#include "slips/QBAPDRFT.h"
#include "slips/QBCFDRFT.h"
#include "slips/QBIPDRFTKND.h"
#include "slips/QBPRDRFT.h"

#include "TDMQBPRMSLIP_Fixture.h"
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "shell/QBTextUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "shell/QBDBErrors.h"
#include "shell/QBExport.h"
#include "shell/QBPrintState.h"
#include "support/CellTint.h"
#include "support/TestPrinting.h"
#include "support/TitleGestures.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDir>
#include <QStringDecoder>
#include <QScopeGuard>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

struct DrftKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

} // namespace

class BillsInquiry : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_DRFTMSTR"));
        for (int c : {11, 12, 13}) {
            Row("QB_TOKUMSTR", {{"CSTM_CD", c}, {"CSTM_NM", QStringLiteral("得意先%1").arg(c)}, {"TODAY_DRF_ZAN", 500000}});
            Row("QB_SIREMSTR", {{"CSTM_CD", c}, {"CSTM_NM", QStringLiteral("仕入先%1").arg(c)}, {"TODAY_DRF_ZAN", 500000}});
        }
        // Customer 13 and supplier 13 are not seen by the user's group.
        for (int c : {11, 12}) {
            Row("QB_TOKULINK", {{"CSTM_CD", c}, {"LINK_CD", -1}});
            Row("QB_SIRELINK", {{"CSTM_CD", c}, {"LINK_CD", -1}});
        }
        Row("QB_TOKULINK", {{"CSTM_CD", 13}, {"LINK_CD", 5}});
        Row("QB_SIRELINK", {{"CSTM_CD", 13}, {"LINK_CD", 5}});
        // Receivable bills: 1 due today, 2 overdue, 3 later, 4 settled, 5
        // discounted, 6 of an unseen customer (latest date), 7 no due date.
        Bill(1, 1, kWorkYmd, "A0000001", 120000, 11, "本店");
        Bill(2, 1, 20240410, "A0000002", 50000, 12);
        Bill(3, 1, 20240520, "A0000003", 70000, 11);
        Bill(4, 1, 20240405, "A0000004", 30000, 12, "", 0, 1, 20240406);
        Bill(5, 1, 20240501, "A0000005", 80000, 11, "", 1, 0);
        Bill(6, 1, 20250101, "A0000006", 10000, 13);
        Bill(7, 1, 0, "A0000007", 10000, 11);
        // Payable bills.
        Bill(21, 2, 20240430, "P0000001", 200000, 11, "東京支店");
        Bill(22, 2, 20240501, "P0000002", 90000, 12);
        for (TStringList* l : {TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.OutputMenuIdList})
            for (const char* m : {"C3_1", "D3_1"})
                l->Add(QString::fromLatin1(m));
        FLock = new TDMQB_LOCK(nullptr);
        DMQB_LOCK = FLock;
    }
    void TearDown() override
    {
        if (F)
            delete F.data();
        DMQB_LOCK = nullptr;
        delete FLock;
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        SlipModelDb::TearDown();
    }
    void Bill(int Seq, int Knd, int Ymd, const char* No, int Amnt, int Cd, const char* Branch = "", int Drw = 0,
              int Stl = 0, int StlYmd = 0)
    {
        Row("QB_DRFTMSTR", {{"DRFT_SEQ", Seq}, {"KND_DRFT", Knd}, {"DRFT_YMD", Ymd}, {"DRFT_NO", QString::fromLatin1(No)},
                            {"DRFT_AMNT", Amnt}, {"CSTM_CD", Cd},
                            {"CSTM_NM", (Knd == 2 ? QStringLiteral("仕入先%1") : QStringLiteral("得意先%1")).arg(Cd)},
                            {"BRANCH_NM", QString::fromUtf8(Branch)}, {"KND_DRW", Drw}, {"DRW_YMD", Drw ? 20240402 : 0},
                            {"KND_STL", Stl}, {"STL_YMD", StlYmd}});
    }
    int Int(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toInt(); }
    int Zan(int Knd, int Cd)
    {
        return Int(QStringLiteral("SELECT CAST(TODAY_DRF_ZAN AS INTEGER) FROM %1 WHERE CSTM_CD = :C")
                       .arg(Knd == 2 ? QStringLiteral("QB_SIREMSTR") : QStringLiteral("QB_TOKUMSTR")),
                   {Cd});
    }
    QVariantList Marks(int Seq)
    {
        QVariantList v;
        for (const char* c : {"KND_STL", "STL_YMD", "KND_DRW", "DRW_YMD"})
            v << Int(QStringLiteral("SELECT %1 FROM QB_DRFTMSTR WHERE DRFT_SEQ = :S").arg(QString::fromLatin1(c)), {Seq});
        return v;
    }
    // Opens the inquiry of a kind under its menu id with the marking Proc
    // chosen whenever the kind dialog opens.
    void Open(int Knd)
    {
        F = new TFMQBCFDRFT(nullptr);
        F->SetMenuString(Knd == 2 ? QStringLiteral("D3_1") : QStringLiteral("C3_1"));
        F->KindAsk = [this](int, int& Proc) -> Word {
            Proc = NextProc;
            return 13;
        };
        F->Execute(Knd);
        ASSERT_TRUE(WaitForWindowActive(F));
        DrftKeys::Process();
    }
    QStringList Seqs() const
    {
        QStringList s;
        for (const TDrftRow& r : F->Rows)
            s << QString::number(r.DRFT_SEQ);
        return s;
    }
    int GridRowOf(int Seq) const
    {
        for (int i = 0; i < F->Rows.size(); ++i)
            if (F->Rows[i].DRFT_SEQ == Seq)
                return i + 1;
        return -1;
    }
    // Enters the selection mode of Proc (Ctrl+F1), picks the bills with
    // Enter and ends with F4.
    void Mark(int Proc, const QList<int>& Bills)
    {
        NextProc = Proc;
        DrftKeys::Key(Qt::Key_F1, Qt::ControlModifier);
        DrftKeys::Process();
        ASSERT_TRUE(F->MultiMode);
        for (int b : Bills) {
            F->dbgDrft->SetRow(GridRowOf(b));
            DrftKeys::Key(Qt::Key_Return);
        }
        DrftKeys::Key(Qt::Key_F4);
        DrftKeys::Process();
    }
    // Lists every bill and enters the selection mode of Proc (Ctrl+F1).
    void SelectAll(int Proc)
    {
        F->LK_ALL = true;
        F->DisplayRefresh(true);
        NextProc = Proc;
        DrftKeys::Key(Qt::Key_F1, Qt::ControlModifier);
        DrftKeys::Process();
    }
    QStringList BoxTexts() const
    {
        QStringList t;
        for (const auto& b : Boxes)
            t << b.Text;
        return t;
    }

    QPointer<TFMQBCFDRFT> F;
    TDMQB_LOCK* FLock = nullptr;
    int NextProc = 1;
};

TEST_F(BillsInquiry, DisplayTexts)
{
    EXPECT_EQ(DrftKessaiText(1, 3), QStringLiteral("決済"));
    EXPECT_EQ(DrftKessaiText(3, 1), QStringLiteral("決済"));
    const char* const drw[] = {"", "割引", "", "裏書", "不渡", "取立", "差入", ""};
    for (int k = 0; k <= 7; ++k)
        EXPECT_EQ(DrftKessaiText(0, k), QString::fromUtf8(drw[k])) << k;
    EXPECT_EQ(DrftConfText(0, 20240414, kWorkYmd), QStringLiteral("超過"));
    EXPECT_EQ(DrftConfText(0, kWorkYmd, kWorkYmd), QStringLiteral("本日"));
    EXPECT_EQ(DrftConfText(0, 20240416, kWorkYmd), QString());
    EXPECT_EQ(DrftConfText(1, 20240414, kWorkYmd), QString()) << "settled bills need no notice";
    EXPECT_EQ(DrftYmdText(0), QStringLiteral("  .  .  "));
    EXPECT_EQ(DrftYmdText(20240405), QStringLiteral(" 6. 4. 5"));
    EXPECT_EQ(DrftAmntText(Currency(1234567)), QStringLiteral("1,234,567"));
    EXPECT_EQ(DrftAmntText(Currency(0)), QStringLiteral("0"));
    EXPECT_EQ(DrftAmntText(Currency(999)), QStringLiteral("999"));
    EXPECT_EQ(DrftAmntText(Currency(1000)), QStringLiteral("1,000"));
    EXPECT_EQ(DrftAmntText(Currency(-120000)), QStringLiteral("-120,000"));
    EXPECT_EQ(DrftAmntText(Currency(1234.6)), QStringLiteral("1,235"));
    EXPECT_EQ(DrftCstmCdText(12), QStringLiteral("（ 000012 ）"));
    EXPECT_EQ(DrftCstmBranchText(QStringLiteral("甲"), QStringLiteral("乙")), QStringLiteral("甲／乙"));
    EXPECT_EQ(DrftCstmBranchText(QStringLiteral("甲"), QString()), QStringLiteral("甲"));
}

// The list: only the user's group, never a bill without due date, the due
// limit, unsettled only unless all, and the order by due date.
TEST_F(BillsInquiry, ListFollowsGroupLimitAndSettlement)
{
    EXPECT_EQ(LatestDrftYmd(Conn(), 1, -1), 20240520) << "the unseen customer's later bill does not count";
    EXPECT_EQ(LatestDrftYmd(Conn(), 1, 5), 20250101);
    auto seqs = [this](bool All, int Limit) {
        QStringList s;
        for (const TDrftRow& r : LoadDrftRows(Conn(), 1, All, Limit, -1, kWorkYmd))
            s << QString::number(r.DRFT_SEQ);
        return s.join(QLatin1Char(','));
    };
    EXPECT_EQ(seqs(false, 20240520), QStringLiteral("2,1,5,3"));
    EXPECT_EQ(seqs(true, 20240520), QStringLiteral("4,2,1,5,3"));
    EXPECT_EQ(seqs(true, kWorkYmd), QStringLiteral("4,2,1"));
    const QList<TDrftRow> rows = LoadDrftRows(Conn(), 1, true, 20240520, -1, kWorkYmd);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].KND_KESSAI, QStringLiteral("決済"));
    EXPECT_EQ(rows[0].DRFT_CONF, QString());
    EXPECT_EQ(rows[1].DRFT_CONF, QStringLiteral("超過"));
    EXPECT_EQ(rows[2].DRFT_CONF, QStringLiteral("本日"));
    EXPECT_EQ(rows[2].CSTMBRANCH_NM, QStringLiteral("得意先11／本店"));
    EXPECT_EQ(rows[3].KND_KESSAI, QStringLiteral("割引"));
}

// The caution column draws "超過" red-brown and "本日" black on every row,
// the cursor row included, where the cursor rests after loading.
TEST_F(BillsInquiry, CautionColoursHoldOnTheCursorRow)
{
    Open(1);
    ASSERT_FALSE(HasFatalFailure());
    const int overdue = GridRowOf(2), today = GridRowOf(1);
    ASSERT_EQ(F->dbgDrft->Cells(1, overdue), QStringLiteral("超過"));
    ASSERT_EQ(F->dbgDrft->Cells(1, today), QStringLiteral("本日"));
    for (int cursor : {overdue, today}) {
        F->dbgDrft->SetRow(cursor);
        EXPECT_TRUE(CellTextHasTint(F->dbgDrft, 1, overdue, TextTint::RedBrown)) << "cursor on row " << cursor;
        EXPECT_FALSE(CellTextHasTint(F->dbgDrft, 1, overdue, TextTint::Black)) << "cursor on row " << cursor;
        EXPECT_TRUE(CellTextHasTint(F->dbgDrft, 1, today, TextTint::Black)) << "cursor on row " << cursor;
        EXPECT_FALSE(CellTextHasTint(F->dbgDrft, 1, today, TextTint::RedBrown)) << "cursor on row " << cursor;
    }
}

// The screen opens on the latest due date with the unsettled bills; the
// settle marking of the bill of 120,000 lowers the customer's outstanding
// bills by that amount and its undo restores them; the settled bill leaves
// the unsettled list and stays, shown "決済", with "すべて".
TEST_F(BillsInquiry, SettleAndUndoMoveThePartnerBalance)
{
    TLK_EXEINFO.Edition = 4; // the edition whose writers take lock rows
    Open(1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(F->windowTitle(), QStringLiteral("受取手形の問合せ"));
    EXPECT_EQ(F->LK_DRFT_YMD, 20240520);
    EXPECT_EQ(Seqs(), (QStringList{"2", "1", "5", "3"}));
    EXPECT_EQ(F->pnlMode->Caption(), QStringLiteral(" 問合せ"));
    EXPECT_EQ(F->pnlAll->Caption(), QStringLiteral(" 未決済分のみ"));
    // The due-date panel starts with the era date itself.
    EXPECT_TRUE(F->pnlDrftYMD->Caption().startsWith(FormatEraDate(YmdToDate(20240520)) + QStringLiteral("までの期日の")))
        << F->pnlDrftYMD->Caption().toStdString();
    EXPECT_EQ(F->dbgDrft->Cells(1, GridRowOf(1)), QStringLiteral("本日"));
    EXPECT_EQ(F->dbgDrft->Cells(1, GridRowOf(2)), QStringLiteral("超過"));
    EXPECT_EQ(F->dbgDrft->Cells(3, 0), QStringLiteral("得意先名"));
    F->grab().save(QStringLiteral("/tmp/qbcfdrft_screen.png"));

    Answers = {dmrOk};
    Mark(1, {1});
    EXPECT_TRUE(BoxTexts().contains(QStringLiteral("選択した手形を決済します。ＯＫですか？"))) << BoxTexts().join('|').toStdString();
    EXPECT_EQ(Marks(1), (QVariantList{1, kWorkYmd, 0, 0}));
    EXPECT_EQ(Zan(1, 11), 500000 - 120000);
    EXPECT_FALSE(F->MultiMode);
    EXPECT_EQ(Seqs(), (QStringList{"2", "5", "3"})) << "the settled bill left the unsettled list";
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT MENU_ID FROM QB_LOCKDUMY WHERE REC_NO = 1")).toString(),
              QStringLiteral("C3_1"))
        << "the serialising row was taken";

    // All bills: the settled one is shown "決済"; its undo restores the balance.
    F->CondAsk = [](int, bool& All, int& Ymd) -> Word {
        All = true;
        Ymd = 20240520;
        return 13;
    };
    DrftKeys::Key(Qt::Key_F2, Qt::ControlModifier);
    DrftKeys::Process();
    EXPECT_EQ(F->pnlAll->Caption(), QStringLiteral(" すべて"));
    ASSERT_GT(GridRowOf(1), 0);
    EXPECT_EQ(F->dbgDrft->Cells(0, GridRowOf(1)), QStringLiteral("決済"));
    Answers = {dmrOk};
    Mark(0, {1});
    EXPECT_EQ(Marks(1), (QVariantList{0, 0, 0, 0}));
    EXPECT_EQ(Zan(1, 11), 500000);
}

// A discounted bill is settled with KND_STL 3 and keeps its mark; undo
// clears the settlement first and the discount with a second undo.
TEST_F(BillsInquiry, DiscountedBillSettlesWithKind3)
{
    Open(1);
    ASSERT_FALSE(HasFatalFailure());
    F->LK_ALL = true;
    F->DisplayRefresh(true);
    Answers = {dmrOk};
    Mark(1, {5});
    EXPECT_EQ(Marks(5), (QVariantList{3, kWorkYmd, 1, 20240402}));
    EXPECT_EQ(Zan(1, 11), 500000 - 80000);
    Answers = {dmrOk};
    Mark(0, {5});
    EXPECT_EQ(Marks(5), (QVariantList{0, 0, 1, 20240402}));
    EXPECT_EQ(Zan(1, 11), 500000);
    Answers = {dmrOk};
    Mark(0, {5});
    EXPECT_EQ(Marks(5), (QVariantList{0, 0, 0, 0}));
    EXPECT_EQ(Zan(1, 11), 500000);
}

// Refusals with error 126, endorsing a discounted bill, F4 without a
// selection, F8 leaving the selection mode, and a cancelled question.
TEST_F(BillsInquiry, SelectionRefusalsAndLeavingTheSelection)
{
    Open(1);
    ASSERT_FALSE(HasFatalFailure());
    SelectAll(2);
    EXPECT_EQ(F->pnlMode->Caption(), QStringLiteral(" 裏書"));
    F->dbgDrft->SetRow(GridRowOf(4));
    DrftKeys::Key(Qt::Key_Return);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("すでに「決済」されている手形です。選択できません。"));
    EXPECT_EQ(Boxes[0].ErrorCode, 126);
    EXPECT_TRUE(F->SelList.isEmpty());
    // The discounted bill may be endorsed; a second Enter takes it back.
    F->dbgDrft->SetRow(GridRowOf(5));
    DrftKeys::Key(Qt::Key_Return);
    EXPECT_EQ(F->SelList, QStringList{QStringLiteral("5")});
    DrftKeys::Key(Qt::Key_Return);
    EXPECT_TRUE(F->SelList.isEmpty());
    DrftKeys::Key(Qt::Key_Return);
    // Cancel at the question: nothing stored, the selection stays.
    Boxes.clear();
    Answers = {dmrCancel};
    DrftKeys::Key(Qt::Key_F4);
    EXPECT_TRUE(F->MultiMode);
    EXPECT_EQ(Marks(5), (QVariantList{0, 0, 1, 20240402}));
    Answers = {dmrOk};
    DrftKeys::Key(Qt::Key_F4);
    DrftKeys::Process();
    EXPECT_EQ(Marks(5), (QVariantList{0, 0, 3, kWorkYmd}));
    EXPECT_TRUE(BoxTexts().contains(QStringLiteral("選択した手形を「裏書手形」にします。ＯＫですか？")));

    // Undo of a bill never changed is refused.
    NextProc = 0;
    DrftKeys::Key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(F->pnlMode->Caption(), QStringLiteral(" 受手取消"));
    Boxes.clear();
    F->dbgDrft->SetRow(GridRowOf(2));
    DrftKeys::Key(Qt::Key_Return);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("区分変更されていない手形です。選択できません。"));
    // F4 with nothing selected: no question, back to the inquiry.
    Boxes.clear();
    DrftKeys::Key(Qt::Key_F4);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_FALSE(F->MultiMode);
    EXPECT_EQ(F->pnlMode->Caption(), QStringLiteral(" 問合せ"));
    // F8 leaves the selection mode as well.
    NextProc = 3;
    DrftKeys::Key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(F->MultiMode);
    DrftKeys::Key(Qt::Key_F8);
    EXPECT_FALSE(F->MultiMode);
    EXPECT_EQ(F->LK_KND_PROC, 1);
}

// In the selection mode a click on a bill's row ticks it; a column widened
// by its title's edge and let go over a row is no click on that row.
TEST_F(BillsInquiry, AResizeLetGoOverARowTicksNothing)
{
    Open(1);
    ASSERT_FALSE(HasFatalFailure());
    SelectAll(2);
    ASSERT_TRUE(F->MultiMode);
    TssStringGrid* g = F->dbgDrft;
    const int row = GridRowOf(5);
    const int width = g->ColWidths(1);
    ASSERT_TRUE(WidenByTitleEdge(g, 1, 30, row));
    DrftKeys::Process();
    EXPECT_GT(g->ColWidths(1), width) << "the column was widened";
    EXPECT_TRUE(F->SelList.isEmpty()) << "a resize ticks no bill";
    const TRect r = g->CellRect(1, row);
    QTest::mouseClick(g, Qt::LeftButton, {}, g->ClientOrigin() + QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    DrftKeys::Process();
    EXPECT_EQ(F->SelList, QStringList{QStringLiteral("5")}) << "a click on the row ticks it";
}

// Leaving the selection mode by the conditions keeps the marking for the
// next kind dialog; F4 and F8 set it back to settle.
TEST_F(BillsInquiry, OnlyF4AndF8SetTheMarkingBackToSettle)
{
    const struct {
        const char* Way;
        int Key;
        Qt::KeyboardModifiers Mods;
        int Offered;
    } cases[] = {{"Tb2", Qt::Key_F2, Qt::ControlModifier, 2},
                 {"F4", Qt::Key_F4, Qt::NoModifier, 1},
                 {"F8", Qt::Key_F8, Qt::NoModifier, 1}};
    for (const auto& c : cases) {
        Open(1);
        ASSERT_FALSE(HasFatalFailure());
        F->CondAsk = [](int, bool& All, int& Ymd) -> Word {
            All = true;
            Ymd = 20240520;
            return 13;
        };
        NextProc = 2;
        DrftKeys::Key(Qt::Key_F1, Qt::ControlModifier);
        DrftKeys::Process();
        ASSERT_TRUE(F->MultiMode) << c.Way;
        ASSERT_EQ(F->pnlMode->Caption(), QStringLiteral(" 裏書")) << c.Way;
        DrftKeys::Key(c.Key, c.Mods);
        DrftKeys::Process();
        EXPECT_FALSE(F->MultiMode) << c.Way;
        EXPECT_EQ(F->pnlMode->Caption(), QStringLiteral(" 問合せ")) << c.Way;
        int offered = -1;
        F->KindAsk = [&offered](int, int& Proc) -> Word {
            offered = Proc;
            return 0;
        };
        DrftKeys::Key(Qt::Key_F1, Qt::ControlModifier);
        DrftKeys::Process();
        EXPECT_EQ(offered, c.Offered) << c.Way;
        EXPECT_FALSE(F->MultiMode) << c.Way << ": a cancelled kind dialog stays in the inquiry";
        delete F.data();
    }
}

// A bill another connection settled after the list was read is skipped and
// reported after the commit; the other bills are stored.
TEST_F(BillsInquiry, BillChangedBySecondConnectionIsSkipped)
{
    Open(1);
    ASSERT_FALSE(HasFatalFailure());
    NextProc = 1;
    DrftKeys::Key(Qt::Key_F1, Qt::ControlModifier);
    for (int b : {2, 3}) {
        F->dbgDrft->SetRow(GridRowOf(b));
        DrftKeys::Key(Qt::Key_Return);
    }
    {
        TFDConnection other;
        other.Params->SetDatabase(DbPath());
        other.Open();
        other.ExecSQL(QStringLiteral("UPDATE QB_DRFTMSTR SET KND_STL = 1, STL_YMD = 20240414 WHERE DRFT_SEQ = 2"));
        other.Close();
    }
    Answers = {dmrOk, dmrOk};
    DrftKeys::Key(Qt::Key_F4);
    DrftKeys::Process();
    EXPECT_TRUE(BoxTexts().contains(
        QStringLiteral("他のユーザで処理されていたため更新できない手形が\rありました。再度確認してください。")))
        << BoxTexts().join('|').toStdString();
    EXPECT_EQ(Marks(2), (QVariantList{1, 20240414, 0, 0})) << "the other user's mark stays";
    EXPECT_EQ(Zan(1, 12), 500000) << "the skipped bill changes no balance";
    EXPECT_EQ(Marks(3), (QVariantList{1, kWorkYmd, 0, 0}));
    EXPECT_EQ(Zan(1, 11), 500000 - 70000);
}

// A fault while storing, at the operation-log record inside the
// transaction: a database error is shown with its number and the screen
// goes back to the inquiry and reloads; any other fault goes to the
// program's handler and the selection mode stays with its selection. Both
// store nothing.
TEST_F(BillsInquiry, FaultWhileStoringTheMarking)
{
    struct Case {
        const char* Name;
        bool DatabaseError;
    };
    for (const Case& c : {Case{"database error", true}, Case{"other fault", false}}) {
        SCOPED_TRACE(c.Name);
        auto internal = std::make_unique<TDMInternalControl>(nullptr);
        TCICLogCtrl* log = TSingleton::GetCICManager()->LogCtrl();
        if (c.DatabaseError)
            log->Func_LogWrite = [](TCICLog*) -> bool {
                RaiseRowChangedError(QStringLiteral("INSERT INTO QB_LOGINFO"));
                return false;
            };
        else
            log->Func_LogWrite = nullptr; // the log has lost its writer
        QStringList handled;
        const TApplicationExceptionHandler old = SetApplicationExceptionHandler(
            [&handled](QObject*, const std::exception& E) { handled << ExceptionText(E); });
        Boxes.clear();
        Open(1);
        if (!HasFatalFailure()) {
            Answers = {dmrOk};
            Mark(1, {2, 3});
        }
        SetApplicationExceptionHandler(old);
        TSingleton::FreeCICManager();
        internal.reset();
        ASSERT_FALSE(HasFatalFailure());

        EXPECT_EQ(Marks(2), (QVariantList{0, 0, 0, 0}));
        EXPECT_EQ(Marks(3), (QVariantList{0, 0, 0, 0}));
        EXPECT_EQ(Zan(1, 11), 500000);
        EXPECT_EQ(Zan(1, 12), 500000);
        if (c.DatabaseError) {
            EXPECT_TRUE(handled.isEmpty()) << handled.join('|').toStdString();
            bool shown = false;
            for (const auto& b : Boxes)
                shown |= b.Text == QStringLiteral("すでに他のクライアントで修正／削除されています。") && b.ErrorCode == 128;
            EXPECT_TRUE(shown) << BoxTexts().join('|').toStdString();
            EXPECT_FALSE(F->MultiMode);
            EXPECT_TRUE(F->SelList.isEmpty());
            EXPECT_EQ(F->pnlMode->Caption(), QStringLiteral(" 問合せ"));
        } else {
            ASSERT_EQ(handled.size(), 1);
            EXPECT_TRUE(handled[0].contains(QStringLiteral("Func_LogWrite"))) << handled[0].toStdString();
            EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("選択した手形を決済します。ＯＫですか？")})
                << "no store error box besides the handler";
            EXPECT_TRUE(F->MultiMode);
            EXPECT_EQ(F->LK_KND_PROC, 1);
            EXPECT_EQ(F->SelList, (QStringList{"2", "3"}));
            EXPECT_EQ(F->pnlMode->Caption(), QStringLiteral(" 決済"));
            // The selection is still the user's: F4 again stores it once
            // the log can be written.
            Answers = {dmrOk};
            DrftKeys::Key(Qt::Key_F4);
            DrftKeys::Process();
            EXPECT_FALSE(F->MultiMode);
            EXPECT_EQ(Marks(2), (QVariantList{1, kWorkYmd, 0, 0}));
            EXPECT_EQ(Marks(3), (QVariantList{1, kWorkYmd, 0, 0}));
        }
        delete F.data();
    }
}

// Peer PC and missing rights take the buttons away; a kind without bills
// shows the working date and the empty-list guide.
TEST_F(BillsInquiry, ButtonsByRightsAndEmptyList)
{
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_DRFTMSTR WHERE KND_DRFT = 2"));
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TLK_EXEINFO.OutputMenuIdList->Clear();
    Open(2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(F->windowTitle(), QStringLiteral("支払手形の問合せ"));
    EXPECT_EQ(F->LK_DRFT_YMD, kWorkYmd);
    EXPECT_EQ(F->GuideMessage(), QStringLiteral("該当する手形はありません。"));
    EXPECT_FALSE(F->dbgDrft->isEnabled());
    EXPECT_FALSE(F->btnTb1->isEnabled());
    EXPECT_FALSE(F->btnTb5->isEnabled());
    EXPECT_FALSE(F->btnTb7->isEnabled());
    EXPECT_TRUE(F->btnTb2->isEnabled());
}

// Marking is kept only from a peer PC: a main PC marks its bills whether
// or not it exchanges data with peers.
// ﾌｧｲﾙ切出 writes the list as the data-grid export does: every cell of a
// line, the last one too, followed by a tab, the titles first and no line
// for the grid's spare row; the line goes into the company's own log.
TEST_F(BillsInquiry, TheExportEndsEveryCellWithATabAndLogsToTheCompanyLog)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.txt"));
    SetExportFileDialogFunc([&](const QString&, const QString&, QString& Out) {
        Out = file;
        return true;
    });
    QList<std::pair<int, bool>> logged;
    const TExportLogFunc oldLog = SetExportLogFunc(
        [&](int Kind, const QString&, const QString&, bool Company) { logged << std::pair{Kind, Company}; });
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("C3_1"));
    const auto reset = qScopeGuard([&] {
        SetExportFileDialogFunc({});
        SetExportLogFunc(oldLog);
        TStrings* output = TLK_EXEINFO.OutputMenuIdList;
        output->Delete(output->IndexOf(QStringLiteral("C3_1")));
    });
    Open(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(F->Rows.size(), 0);
    ASSERT_TRUE(F->btnTb5->isEnabled());
    F->btnTb5->Click();
    DrftKeys::Process();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringDecoder dec("windows-31j");
    QStringList lines = QString(dec.decode(f.readAll())).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString()) << "the file ends with its last line's end";
    EXPECT_EQ(lines.size(), F->Rows.size() + 1) << "the titles and one line per bill";
    for (int r = 0; r < lines.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(lines[r].endsWith(u'\t'));
        EXPECT_EQ(lines[r].count(u'\t'), F->dbgDrft->ColCount());
        EXPECT_EQ(lines[r].section(u'\t', 0, 0), F->dbgDrft->Cells(0, r));
    }
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].second) << "the company's log";
}

TEST_F(BillsInquiry, MarkingIsOfferedExceptOnAPeerPc)
{
    const int role = TLK_EXEINFO.PcRole;
    const struct {
        int PcRole;
        bool Offered;
    } cases[] = {{2, true}, {0, true}, {1, false}};
    for (const auto& c : cases) {
        TLK_EXEINFO.PcRole = c.PcRole;
        Open(1);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(F->btnTb1->isEnabled(), c.Offered) << "PcRole " << c.PcRole;
        EXPECT_EQ(F->btnTb1->Caption(), c.Offered ? QStringLiteral("区分変更") : QString()) << "PcRole " << c.PcRole;
        delete F.data();
    }
    TLK_EXEINFO.PcRole = role;
}

TEST_F(BillsInquiry, KindDialogOffersTheMarkingsOfItsSide)
{
    {
        TFMQBIPDRFTKND d;
        int proc = 2;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitForWindowActive(&d));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("受取手形の区分変更"));
            EXPECT_TRUE(d.rdoEndorse->Checked());
            d.rdoDiscount->SetChecked(true);
            d.btnOK->Click();
        });
        EXPECT_EQ(d.Execute(1, proc), 13);
        EXPECT_EQ(proc, 3);
    }
    {
        TFMQBIPDRFTKND d;
        int proc = 3;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitForWindowActive(&d));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("支払手形の区分変更"));
            EXPECT_FALSE(d.rdoEndorse->isVisible());
            EXPECT_TRUE(d.rdoUndo->Checked()) << "any value but 1 preselects the undo";
            EXPECT_EQ(d.rdoUndo->Caption(), QStringLiteral("「決済」の取消し"));
            d.btnCancel->Click();
        });
        EXPECT_EQ(d.Execute(2, proc), 0);
        EXPECT_EQ(proc, 3);
    }
}

// "ＯＫ" with no date keeps the dialog with the focus on the date;
// "ｷｬﾝｾﾙ" returns the old conditions even after changes.
TEST_F(BillsInquiry, ConditionDialog)
{
    TFMQBAPDRFT d;
    bool all = false;
    int ymd = 20240520;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitForWindowActive(&d));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("受取手形の表示条件"));
        EXPECT_TRUE(d.rdoOpen->Checked());
        EXPECT_EQ(d.EnteredYmd(), 20240520);
        d.rdoAll->SetChecked(true);
        d.SetEnteredYmd(0);
        d.OkClick();
        EXPECT_TRUE(d.isVisible()) << "no date: the dialog stays";
        EXPECT_TRUE(d.ipdDrftYMD->isAncestorOf(QApplication::focusWidget()));
        d.SetEnteredYmd(20240630);
        d.btnCancel->Click();
    });
    EXPECT_EQ(d.Execute(1, all, ymd), 0);
    EXPECT_FALSE(all);
    EXPECT_EQ(ymd, 20240520);

    TFMQBAPDRFT d2;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitForWindowActive(&d2));
        d2.rdoAll->SetChecked(true);
        d2.SetEnteredYmd(20240630);
        d2.OkClick();
    });
    EXPECT_EQ(d2.Execute(2, all, ymd), 13);
    EXPECT_TRUE(all);
    EXPECT_EQ(ymd, 20240630);
}

// F1 from the date's month or year only steps back a part and keeps what
// was typed; F1 out of the date's first part puts back the date it had on
// entry, or empties it when it had none.
TEST_F(BillsInquiry, ConditionDateF1KeepsTypedPartsUntilItLeaves)
{
    struct Case {
        const char* what;
        int entryYmd;
        int f1Presses; // from the month part
        TInFocus where; // ifNone: the focus left the date
    };
    const Case cases[] = {
        {"month to year", 20240520, 1, ifYY},
        {"year to era", 20240520, 2, ifNengo},
        {"era out of the date", 20240520, 3, ifNone},
        {"era out of a date that had none", 0, 3, ifNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFMQBAPDRFT d;
        bool all = false;
        int ymd = c.entryYmd;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitForWindowActive(&d));
            d.ipdDrftYMD->SetFocus();
            DrftKeys::Process();
            ASSERT_EQ(d.ipdDrftYMD->Where(), ifYY);
            d.ipdDrftYMD->SetInputYear(5);
            DrftKeys::Key(Qt::Key_Return);
            ASSERT_EQ(d.ipdDrftYMD->Where(), ifMM);
            d.ipdDrftYMD->SetInputMonth(3);
            for (int i = 0; i < c.f1Presses; ++i)
                DrftKeys::Key(Qt::Key_F1);
            DrftKeys::Process();
            if (c.where != ifNone) {
                EXPECT_EQ(d.ipdDrftYMD->Where(), c.where);
                EXPECT_EQ(d.ipdDrftYMD->InputYear(), 5);
                EXPECT_EQ(d.ipdDrftYMD->InputMonth(), 3);
            } else {
                EXPECT_FALSE(d.ipdDrftYMD->isAncestorOf(DrftKeys::Focus()));
                if (c.entryYmd > 0)
                    EXPECT_EQ(d.EnteredYmd(), c.entryYmd);
                else
                    EXPECT_TRUE(d.ipdDrftYMD->IsBlank());
            }
            d.btnCancel->Click();
        });
        EXPECT_EQ(d.Execute(1, all, ymd), 0);
    }
}

// The printed list carries the inquiry's rows and texts; the payable list
// the supplier heading. The first page is rendered for a look.
TEST_F(BillsInquiry, PrintedListShowsTheInquiryRows)
{
    QTemporaryDir dir;
    for (int knd : {1, 2}) {
        SCOPED_TRACE(knd);
        Open(knd);
        ASSERT_FALSE(HasFatalFailure());
        F->LK_ALL = true;
        F->DisplayRefresh(true);
        const QList<TDrftRow> shown = F->Rows;
        QStringList printed;
        int called = 0;
        F->PrintList = [&](const QList<TDrftRow>& R, int K, int Y, bool) -> Word {
            ++called;
            std::unique_ptr<TFMQBPRDRFT> p(TFMQBPR_001::Create<TFMQBPRDRFT>(nullptr));
            const Word r = p->Execute(R, K, Y);
            printed = p->PrintedRows;
            return r;
        };
        const QString pdf = dir.filePath(QStringLiteral("bills%1.pdf").arg(knd));
        {
            TTestPdfPrint run(pdf);
            SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
            DrftKeys::Key(Qt::Key_F7, Qt::ControlModifier);
            DrftKeys::Process();
            SetPrinterNamesFunc(nullptr);
            run.End();
        }
        TssQRPrinter::EndHeldPdfJob();
        ASSERT_EQ(printed.size(), shown.size()) << BoxTexts().join('|').toStdString() << " called=" << called;
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_EQ(printed[i].section(QLatin1Char('|'), 1, 1), shown[i].DRFT_NO);
        const QString text = TestPdfText(pdf);
        EXPECT_TRUE(text.contains(knd == 2 ? QStringLiteral("支払手形一覧表") : QStringLiteral("受取手形一覧表")))
            << text.toStdString();
        const QString heading = knd == 2 ? QStringLiteral("仕 入 先 名") : QStringLiteral("得 意 先 名");
        EXPECT_TRUE(text.contains(heading.normalized(QString::NormalizationForm_KC).left(3))) << text.toStdString();
        for (const TDrftRow& r : shown)
            EXPECT_TRUE(text.contains(r.DRFT_NO)) << r.DRFT_NO.toStdString();
        if (knd == 1) {
            EXPECT_TRUE(text.contains(QStringLiteral("決済")));
            EXPECT_TRUE(text.contains(QStringLiteral("割引")));
        }
        EXPECT_TRUE(RenderTestPdfPage(pdf, 1, QStringLiteral("/tmp/qbcfdrft_list%1").arg(knd)));
        delete F.data();
    }
}
