// The unit-price correction screen by typed keys: a row stored when the
// cursor leaves it (and its stock revalued), F1 dropping a row's edits,
// reservations stored and deleted again, the missing revision date, the
// refused body price, sorting, and the view-only screen.
#include "masters/QBRCPRICE.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBAPGOODSHD.h"
#include "masters/QBAPReserveKomiTan.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBWNPriceRevisionYMD.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// The using declarations make the helpers public, so that the free function below and the lambdas
// of the tests can call them without being members of the widget fixture.
struct PriceKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// Acts in the next modal window of type T once it is active.
template <class T>
void InModal(std::function<void(T*)> Act)
{
    // The polling function holds a shared pointer to itself so that it can start itself again from
    // the timer. That is a cycle, and setting it to null after Act breaks it.
    auto look = std::make_shared<std::function<void()>>();
    *look = [look, Act] {
        // The cast decides whether the wanted window is up. As long as the price screen itself or
        // nothing is the active modal window, it looks again 10 ms later.
        auto* d = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, *look);
            return;
        }
        // A failed wait is only noted and Act still runs, because Act is what closes the modal
        // window; without it the caller would stay blocked in that window.
        EXPECT_TRUE(WaitForWindowActive(d));
        PriceKeys::Process();
        Act(d);
        *look = nullptr;
    };
    // The first look happens in the event loop, which the modal window runs itself. InModal must
    // therefore be called before the key or click that opens the window.
    QTimer::singleShot(0, *look);
}

// Closes any window that opens over Screen while it lives, and tells
// whether one did.
class NoDialog {
public:
    explicit NoDialog(QWidget* Screen)
    {
        // The timer also fires inside the event loop of an unexpected window, so such a window is
        // closed instead of holding up the test for good.
        FTimer.setInterval(20);
        QObject::connect(&FTimer, &QTimer::timeout, [this, Screen] {
            QWidget* d = QApplication::activeModalWidget();
            // The price screen is modal too and must not be taken for a dialog.
            if (!d || d == Screen)
                return;
            Opened = true;
            // A form is closed through its own Close, any other widget through the one of Qt.
            if (auto* f = dynamic_cast<TForm*>(d))
                f->Close();
            else
                d->close();
        });
        FTimer.start();
    }
    // Stays true once a window was closed. It has to be copied out before the object goes, as the
    // watcher usually lives inside the lambda given to Run.
    bool Opened = false;

private:
    // As a member the timer dies with the object, which also ends the connection whose lambda uses
    // this.
    QTimer FTimer;
};

class PriceScreen : public GoodsDb {
protected:
    // Leaves exactly three goods, so the tests can name grid rows by number: in code order row 1
    // is A-01 (802), row 2 is B-02 (801) and row 3 is C-03 (803).
    void SetUp() override
    {
        GoodsDb::SetUp();
        // A fatal failure in the base only ends the base's own SetUp, so it has to be asked for
        // here before the database is used.
        if (HasFatalFailure())
            return;
        for (const char* m : {"H3_7"}) {
            // The right to use, to update and to output are three separate lists. The view-only
            // tests clear just the update list afterwards, and Run opens the screen under the same
            // menu number.
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        Exec(QStringLiteral("DELETE FROM QB_GODSLINK"));
        Exec(QStringLiteral("DELETE FROM QB_GODSMSTR"));
        // Taxable at 10 %: 1000 / 1100, purchase 600 / 660.
        for (auto [seq, code] : {std::pair{801, "B-02"}, std::pair{802, "A-01"}, std::pair{803, "C-03"}}) {
            // The sequence numbers do not follow the codes, so a list ordered by GOODS_SEQ instead
            // of the code would show B-02 first and fail.
            AddGoods(seq, QString::fromLatin1(code));
            // Prices are stored as whole numbers of ten-thousandths: 1000 is 10000000 and 1100 is
            // 11000000. The body price and its tax are not set here; the screen has to supply them
            // when it stores.
            Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 1, KND_SI_KAZEI = 1, UR_FIX_CMTX_RIT = 1000,"
                                " SI_FIX_CMTX_RIT = 1000, IS_USE_UR_CMTX_NO = 0, IS_USE_SI_CMTX_NO = 0, UR_NUKI_PRC1 = 10000000, UR_KOMI_PRC1 = 11000000,"
                                " SI_NUKI_PRC = 6000000, SI_KOMI_PRC = 6600000 WHERE GOODS_SEQ = :S"),
                 {seq});
        }
        // A revision date of 0 means that none is set. Tests that reserve prices put a date here
        // before they open the screen.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 0, IS_INT_PRC_CMTX = 0"));
        DM_CTRLINFO->Refresh();
    }
    void Run(TFMQBRCPRICE& S, const std::function<void()>& User)
    {
        // Execute does not return until the screen is closed, so the user's part is queued first
        // and runs inside the screen's own event loop.
        QTimer::singleShot(0, [&S, User] {
            EXPECT_TRUE(WaitForWindowActive(&S));
            PriceKeys::Process();
            User();
            PriceKeys::Process();
            // User may have closed the screen itself, or a failed ASSERT may have left it early.
            // If it is still open it is closed here; the mode is put back first because closing in
            // the reservation mode only leads back to the normal one.
            if (S.isVisible()) {
                S.FInputMode = TFMQBRCPRICE::Nomal;
                S.FClosing = true;
                S.Close();
            }
        });
        S.SetMenuString(QStringLiteral("H3_7"));
        // The letter U opens the selling side; the purchase side shows as S in FKind. Once this
        // call returns, whatever closing stores is in the database and can be checked.
        S.Execute(QStringLiteral("U"));
    }
    qint64 Price(const char* Col, int Seq)
    {
        // A column name cannot be a bound parameter, so it is put into the text. The result is the
        // raw stored number: 12000000 stands for 1200.
        return Scalar(QStringLiteral("SELECT %1 FROM QB_GODSMSTR WHERE GOODS_SEQ = :S").arg(QLatin1String(Col)), {Seq})
            .toLongLong();
    }
    static void Retype(const QString& Text)
    {
        // Works on whichever widget has the focus, so the cursor must already be in the cell to
        // change. With an empty Text only the deletion is left, which is how the tests empty a
        // reserved price.
        QWidget* f = PriceKeys::Focus();
        if (auto* e = dynamic_cast<TssEdit*>(f))
            e->selectAll();
        PriceKeys::Key(Qt::Key_Backspace);
        PriceKeys::Type(Text);
    }
};

TEST_F(PriceScreen, ARowIsStoredWhenLeftAndDroppedWithF1)
{
    TFMQBRCPRICE s;
    Run(s, [&] {
        EXPECT_EQ(s.pnlKind->Caption(), QStringLiteral("売上単価の連続修正"));
        ASSERT_EQ(s.List->Count(), 3);
        EXPECT_EQ(s.sgrPrice->Cells(1, 1), QStringLiteral("A-01")) << "by goods code";
        ASSERT_EQ(PriceKeys::Focus(), s.edtUriNuki);
        EXPECT_EQ(s.edtUriNuki->Hint(), QStringLiteral("売上単価"));
        Retype(QStringLiteral("1200"));
        // Leaving the cell is enough to compute the other price, 1200 x 1.1 = 1,320, while the
        // cursor is still on the same row.
        PriceKeys::Key(Qt::Key_Right);
        PriceKeys::Process();
        EXPECT_EQ(PriceKeys::Focus(), s.edtUriKomi);
        EXPECT_EQ(s.sgrPrice->Cells(6, 1), QStringLiteral("1,320"));
        // Return in the tax-included cell goes on to the next row, and leaving row 1 is what
        // stores it.
        PriceKeys::Key(Qt::Key_Return);
        PriceKeys::Process();
        EXPECT_EQ(s.sgrPrice->Row(), 2);
        // Row 2 changed, then left with F1: dropped.
        Retype(QStringLiteral("1"));
        // F1 moves up as well, but drops what was typed in the row it leaves: B-02 shows its 1,100
        // again.
        PriceKeys::Key(Qt::Key_F1);
        PriceKeys::Process();
        EXPECT_EQ(s.sgrPrice->Row(), 1);
        EXPECT_EQ(s.sgrPrice->Cells(6, 2), QStringLiteral("1,100"));
        // The purchase side.
        s.btnTb1->Click();
        PriceKeys::Process();
        EXPECT_EQ(s.pnlKind->Caption(), QStringLiteral("仕入単価の連続修正"));
        EXPECT_EQ(PriceKeys::Focus(), s.edtSiNuki);
        EXPECT_EQ(s.edtSiNuki->Hint(), QStringLiteral("仕入単価")) << "a purchase price is named as one";
        Retype(QStringLiteral("700"));
        // Nobody leaves the row by a cursor key here; ending the screen with F4 must store the
        // pending 700 and its tax-included 770.
        PriceKeys::Key(Qt::Key_F4);
        PriceKeys::Process();
    });
    EXPECT_EQ(Price("UR_NUKI_PRC1", 802), 12000000);
    EXPECT_EQ(Price("UR_KOMI_PRC1", 802), 13200000);
    // The body price and the tax were not typed. They are stored along with the prices: 1320 x 10
    // / 110 = 120, and 1320 - 120 = 1200.
    EXPECT_EQ(Price("UR_HONTAI_PRC", 802), 12000000);
    EXPECT_EQ(Price("UR_PRC_CMTX", 802), 1200000);
    EXPECT_EQ(Price("SI_NUKI_PRC", 802), 7000000);
    EXPECT_EQ(Price("SI_KOMI_PRC", 802), 7700000);
    EXPECT_EQ(Price("UR_NUKI_PRC1", 801), 10000000) << "F1 dropped it";
    // One entry for the selling row and one for the purchase row; the edit dropped with F1 leaves
    // no entry.
    EXPECT_EQ(LogCount(QStringLiteral("商品単価連続修正")), 2);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(PriceScreen, AReservationIsStoredAndDeletedWhenEmptiedAgain)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20240601"));
    TFMQBRCPRICE s;
    Run(s, [&] {
        // With a revision date present Ctrl+F4 goes straight into the reservation mode without
        // asking for one.
        PriceKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceKeys::Process();
        ASSERT_EQ(s.FInputMode, TFMQBRCPRICE::Reserve);
        EXPECT_EQ(s.pnlKind->Caption(), QStringLiteral("売上単価改定の予約"));
        EXPECT_TRUE(s.pnlReserve->isVisible());
        EXPECT_FALSE(s.btnF10->isEnabled());
        ASSERT_EQ(PriceKeys::Focus(), s.edtUriNuki);
        Retype(QStringLiteral("1500"));
        // Leaving the row stores the reservation in a table of its own: 1500 with 1500 x 1.1 =
        // 1650 and the keep flag at 0, while the goods row keeps its 1000.
        PriceKeys::Key(Qt::Key_Down);
        PriceKeys::Process();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU WHERE GOODS_SEQ = 802 AND PRC_NO = 1")), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT UR_KOMI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 802")).toLongLong(), 16500000);
        EXPECT_EQ(Int(QStringLiteral("SELECT IS_KEEP_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 802")), 0);
        EXPECT_EQ(Price("UR_NUKI_PRC1", 802), 10000000) << "the current price stays";
        // Emptied again: the reservation row goes.
        PriceKeys::Key(Qt::Key_Up);
        PriceKeys::Process();
        // An emptied cell follows the current price again. At an unchanged rate nothing is then
        // reserved any more, so the row is deleted rather than stored with zeros.
        Retype(QString());
        PriceKeys::Key(Qt::Key_Down);
        PriceKeys::Process();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0);
        // Closing returns to the normal mode first.
        s.Close();
        PriceKeys::Process();
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.FInputMode, TFMQBRCPRICE::Nomal);
        EXPECT_EQ(s.pnlKind->Caption(), QStringLiteral("売上単価の連続修正"));
    });
    // Storing the reservation and deleting it are logged once each.
    EXPECT_EQ(LogCount(QStringLiteral("商品単価連続予約")), 2);
}

// A cancelled reservation that the database refuses (the row held by
// another client) tells the database's own text, not the screen's "changed
// meanwhile" number; the reservation stays.
TEST_F(PriceScreen, ARefusedCancellationOfAReservationTellsTheDatabasesText)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20240601"));
    TFMQBRCPRICE s;
    Run(s, [&] {
        PriceKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceKeys::Process();
        ASSERT_EQ(s.FInputMode, TFMQBRCPRICE::Reserve);
        ASSERT_EQ(PriceKeys::Focus(), s.edtUriNuki);
        Retype(QStringLiteral("1500"));
        PriceKeys::Key(Qt::Key_Down);
        PriceKeys::Process();
        ASSERT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU WHERE GOODS_SEQ = 802")), 1);
        // A trigger that raises this text on each delete plays the part of the other client, so
        // the refusal comes without a second connection.
        Exec(QStringLiteral("CREATE EXCEPTION E_RSVU_TEST 'lock conflict on no wait transaction'"));
        Exec(QStringLiteral("CREATE TRIGGER T_RSVU_TEST FOR QB_GODSRSVU BEFORE DELETE AS BEGIN EXCEPTION E_RSVU_TEST; END"));
        // Emptied here so that the counts below cover the cancellation alone. Boxes takes the
        // screen's own messages and PlainBoxes the plain text ones.
        Boxes.clear();
        PlainBoxes.clear();
        PriceKeys::Key(Qt::Key_Up);
        PriceKeys::Process();
        Retype(QString());
        PriceKeys::Key(Qt::Key_Down);
        PriceKeys::Process();
        // The text after the arrows is only evaluated when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
        ASSERT_EQ(PlainBoxes.size(), 1);
        EXPECT_TRUE(PlainBoxes.front().contains(QStringLiteral("lock conflict on no wait transaction")))
            << PlainBoxes.front().toStdString();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU WHERE GOODS_SEQ = 802")), 1);
        // The trigger goes first: the exception is in use as long as it exists, and the delete
        // that follows would be refused by it.
        Exec(QStringLiteral("DROP TRIGGER T_RSVU_TEST"));
        Exec(QStringLiteral("DROP EXCEPTION E_RSVU_TEST"));
        Exec(QStringLiteral("DELETE FROM QB_GODSRSVU"));
    });
}

TEST_F(PriceScreen, WithoutARevisionDateTheReservationIsNotStarted)
{
    TFMQBRCPRICE s;
    Run(s, [&] {
        // Queued before the click, because the click opens the date window and does not come back
        // until that window is closed. It is closed without a date.
        QTimer::singleShot(0, [] {
            auto* d = dynamic_cast<TFMQBWNPriceRevisionYMD*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            WaitForWindowActive(d);
            d->Close();
        });
        s.btnCF4Reserve->Click();
        PriceKeys::Process();
        // Giving up the date leads to one message and leaves the screen in the normal mode.
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, QStringLiteral("「単価の改定日」は必須です。\n予約を中止します。 "));
        EXPECT_EQ(s.FInputMode, TFMQBRCPRICE::Nomal);
    });
}

TEST_F(PriceScreen, ABodyPriceWithAFractionalTaxIsRefused)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_INT_PRC_CMTX = 1"));
    // A-01 becomes a goods always traded tax-included: 1100 made up of a body price of 1000 and a
    // tax of 100. Together with whole-yen taxes this limits which body prices are accepted.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1, UR_PRICE_KETA = 1, UR_HONTAI_PRC = 10000000,"
                        " UR_PRC_CMTX = 1000000 WHERE GOODS_SEQ = 802"));
    TFMQBRCPRICE s;
    Run(s, [&] {
        EXPECT_TRUE(s.sgrPrice->Cells(5, 1).isEmpty()) << "no tax-excluded price";
        // The column comes first, then the row. Column 7 is the body price of the selling side.
        s.GridControl->SetCellPos(7, 1);
        PriceKeys::Process();
        ASSERT_EQ(PriceKeys::Focus(), s.edtUriHontai);
        // The tax would be 1100 - 1000.5 = 99.5. The move down is refused, so the wrong price
        // cannot be left behind in the row.
        Retype(QStringLiteral("1000.5"));
        PriceKeys::Key(Qt::Key_Down);
        PriceKeys::Process();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].ErrNo, 449);
        EXPECT_EQ(PriceKeys::Focus(), s.edtUriHontai) << "the cursor stays in the cell";
        // 1100 - 990 = 110 is whole, so the same key now leaves the row and stores it.
        Retype(QStringLiteral("990"));
        PriceKeys::Key(Qt::Key_Down);
        PriceKeys::Process();
    });
    EXPECT_EQ(Price("UR_HONTAI_PRC", 802), 9900000);
    EXPECT_EQ(Price("UR_PRC_CMTX", 802), 1100000);
    EXPECT_EQ(Price("UR_NUKI_PRC1", 802), 9900000) << "the body price is price 1";
    // The tax-included price is the fixed point: it stays at 1100 while body price and tax change
    // against each other.
    EXPECT_EQ(Price("UR_KOMI_PRC1", 802), 11000000);
}

TEST_F(PriceScreen, SortingTwiceReversesAndEqualPricesStayInCodeOrder)
{
    // C-03 costs 500 and the other two 1000 each, which gives one clear order and one tie.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 5000000 WHERE GOODS_SEQ = 803"));
    TFMQBRCPRICE s;
    Run(s, [&] {
        auto codes = [&] {
            QStringList c;
            for (int r = 1; r <= 3; ++r)
                c << s.sgrPrice->Cells(1, r);
            return c;
        };
        // The cell being edited has to be left successfully before the rows change places.
        ASSERT_TRUE(s.LeaveGrid());
        s.SortBy(TFMQBRCPRICE::ksUrNukiPrc);
        // Ascending: 500 comes first, and the two goods at 1000 follow in the order of their
        // codes.
        EXPECT_EQ(codes(), (QStringList{"C-03", "A-01", "B-02"}));
        ASSERT_TRUE(s.LeaveGrid());
        s.SortBy(TFMQBRCPRICE::ksUrNukiPrc);
        // The second sort by the same key turns the whole list round, the tied goods too: B-02 now
        // stands before A-01.
        EXPECT_EQ(codes(), (QStringList{"B-02", "A-01", "C-03"}));
    });
}

// After a sort the cursor goes back to the goods it was on, now on another
// line, and what is typed there is that goods' price: the line the focus
// came back to first is not carried over to it.
TEST_F(PriceScreen, APriceTypedAfterASortIsStoredForTheGoodsUnderTheCursor)
{
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 5000000, UR_KOMI_PRC1 = 5500000 WHERE GOODS_SEQ = 803"));
    TFMQBRCPRICE s;
    Run(s, [&] {
        ASSERT_EQ(s.sgrPrice->Cells(1, 1), QStringLiteral("A-01"));
        ASSERT_EQ(PriceKeys::Focus(), s.edtUriNuki);
        ASSERT_TRUE(s.LeaveGrid());
        s.SortBy(TFMQBRCPRICE::ksUrNukiPrc);
        PriceKeys::Process();
        ASSERT_EQ(s.sgrPrice->Cells(1, 2), QStringLiteral("A-01"));
        EXPECT_EQ(s.sgrPrice->Row(), 2) << "the cursor stays on its goods";
        ASSERT_EQ(PriceKeys::Focus(), s.edtUriNuki);
        EXPECT_EQ(s.edtUriNuki->Text().remove(QLatin1Char(',')).trimmed(), QStringLiteral("1000"));
        Retype(QStringLiteral("1200"));
        PriceKeys::Key(Qt::Key_Up);
        PriceKeys::Process();
    });
    EXPECT_EQ(Price("UR_NUKI_PRC1", 802), 12000000);
    EXPECT_EQ(Price("UR_NUKI_PRC1", 803), 5000000) << "the line the cursor came from is untouched";
    EXPECT_EQ(Price("UR_NUKI_PRC1", 801), 10000000);
}

TEST_F(PriceScreen, WithoutTheUpdateRightThePricesAreOnlyShown)
{
    // The rights are read for a screen opened afterwards, so the list is cleared before the screen
    // is created.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBRCPRICE s;
    Run(s, [&] {
        EXPECT_EQ(s.pnlKind->Caption(), QStringLiteral("売上単価の確認"));
        EXPECT_FALSE(s.GridControl->EditMode());
        EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("確認終了"));
        // With nothing to store F4 simply ends the viewing, and no log entry may appear.
        PriceKeys::Key(Qt::Key_F4);
        PriceKeys::Process();
    });
    EXPECT_EQ(LogCount(QStringLiteral("商品単価連続修正")), 0);
}

// Prices that are only shown page with F3 "次頁" and F2 "前頁" as with the
// page keys.
TEST_F(PriceScreen, TheFunctionKeysPagePricesThatAreOnlyShown)
{
    Conn()->StartTransaction();
    // Eighty further goods make the list longer than one page. The numbers are padded to three
    // digits so that code order is number order, P-009 before P-010.
    for (int i = 1; i <= 80; ++i)
        AddGoods(900 + i, QStringLiteral("P-%1").arg(i, 3, 10, QLatin1Char('0')));
    Conn()->Commit();
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 1, KND_SI_KAZEI = 1, UR_FIX_CMTX_RIT = 1000, SI_FIX_CMTX_RIT = 1000,"
                        " IS_USE_UR_CMTX_NO = 0, IS_USE_SI_CMTX_NO = 0 WHERE GOODS_SEQ > 900"));
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBRCPRICE s;
    Run(s, [&] {
        ASSERT_FALSE(s.GridControl->EditMode());
        EXPECT_TRUE(s.btnF3->isEnabled());
        // Only the direction of the top row is compared, since the number of rows on a page
        // depends on the height of the grid.
        const int top = s.sgrPrice->TopRow();
        PriceKeys::Key(Qt::Key_F3);
        PriceKeys::Process();
        const int paged = s.sgrPrice->TopRow();
        EXPECT_GT(paged, top) << "F3 pages down";
        PriceKeys::Key(Qt::Key_F2);
        PriceKeys::Process();
        EXPECT_LT(s.sgrPrice->TopRow(), paged) << "F2 pages up";
    });
}

// The look of the price columns read back from the grid: the prices in
// the proportional gothic, their titles in the fixed-pitch one, white on
// the title row's green.
TEST_F(PriceScreen, PriceColumnsShowTheirFonts)
{
    TFMQBRCPRICE s;
    Run(s, [&] {
        ASSERT_GE(s.sgrPrice->RowCount(), 2);
        // Columns 5 to 10 hold the prices of both sides. Row 0 is the title row and row 1 the
        // first goods.
        for (int c = 5; c <= 10; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(s.sgrPrice->CellFont(c, 1).Name(), QStringLiteral("ＭＳ Ｐゴシック"));
            EXPECT_EQ(s.sgrPrice->CellFont(c, 0).Name(), QStringLiteral("ＭＳ ゴシック"));
            EXPECT_EQ(s.sgrPrice->CellFont(c, 0).Color(), clWhite);
        }
        // Column 3 is not a price column and serves as the counter-check: it shares the white
        // title colour but not the special font.
        EXPECT_EQ(s.sgrPrice->CellFont(3, 0).Name(), s.sgrPrice->Font().Name) << "the other titles keep the grid's font";
        EXPECT_EQ(s.sgrPrice->CellFont(3, 0).Color(), clWhite);
    });
}

// The head letters stand padded to two characters, a half-width kana
// counted as one like any other letter.
TEST_F(PriceScreen, HeadLettersArePaddedToTwoCharacters)
{
    // Listed in the order of the grid rows, because the loop below takes case r - 1 for row r. A
    // half-width kana is one character but three bytes in UTF-8, so padding counted in bytes would
    // add no blank to it.
    const struct {
        int Seq;
        const char* Ini;
        const char* Shown;
    } cases[] = {{802, "ｱ", "ｱ "}, {801, "A", "A "}, {803, "ｱｲ", "ｱｲ"}};
    for (const auto& c : cases)
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_INI = :I WHERE GOODS_SEQ = :S"),
             {QString::fromUtf8(c.Ini), c.Seq});
    TFMQBRCPRICE s;
    Run(s, [&] {
        ASSERT_GE(s.sgrPrice->RowCount(), 4);
        // Rows in goods code order: A-01 (802), B-02 (801), C-03 (803).
        for (int r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(s.sgrPrice->Cells(2, r), QString::fromUtf8(cases[r - 1].Shown));
        }
    });
}

// Every load puts the cursor on the first price column; a search on the
// first row of the new list, the other loads on the goods remembered before
// it, also when that goods moved in the order.
TEST_F(PriceScreen, AReloadPutsTheCursorOnItsGoodsInTheFirstPriceColumn)
{
    // Road is the way in which the list gets loaded again, and Reserve tells whether the screen
    // must be in the reservation mode for it.
    struct Case {
        const char* Name;
        bool Reserve;
        std::function<void(TFMQBRCPRICE&)> Road;
        const char* Goods; // under the cursor afterwards
    };
    const Case cases[] = {
        {"F8", false,
         [](TFMQBRCPRICE&) {
             // A search starts a new list, so the cursor goes to its first row. That is B-02, the
             // cheapest at 500, although the cursor stood on A-01.
             InModal<TFMQBAPGOODSHD>([](TFMQBAPGOODSHD* d) {
                 d->edtCode->SetText(QStringLiteral("A"));
                 PriceKeys::Key(Qt::Key_F4);
             });
             PriceKeys::Key(Qt::Key_F8);
         },
         "B-02"},
        {"F5, the goods' price changed meanwhile", false,
         [this](TFMQBRCPRICE&) {
             InModal<TFMQBRCGOODS>([this](TFMQBRCGOODS* g) {
                 EXPECT_EQ(g->edtGoodsCode->Text(), QStringLiteral("A-01"));
                 // Stored in the goods master: A-01 now sorts last.
                 Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 50000000 WHERE GOODS_SEQ = 802"));
                 g->Close();
             });
             PriceKeys::Key(Qt::Key_F5);
         },
         "A-01"},
        {"変更", true,
         [](TFMQBRCPRICE& s) {
             // A new revision date loads the list again because the reserved taxes depend on the
             // rate of that date.
             InModal<TFMQBWNPriceRevisionYMD>([](TFMQBWNPriceRevisionYMD* d) {
                 d->idtYMD->Date()->SetSeirekiINT(20300501);
                 d->OkClick();
             });
             s.btnChange->Click();
         },
         "A-01"},
        {"税込一括計算", true,
         [](TFMQBRCPRICE&) {
             // Starts the batch computation of reserved tax-included prices, which loads the list
             // again when it is done.
             InModal<TFMQBAPReserveKomiTan>([](TFMQBAPReserveKomiTan* d) { d->btnCalc->click(); });
             PriceKeys::Key(Qt::Key_F1, Qt::ControlModifier);
         },
         "A-01"},
    };
    for (const Case& c : cases) {
        // Each round begins from the same prices, as the F5 round leaves A-01 at 5000.
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 10000000"));
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 5000000 WHERE GOODS_SEQ = 801"));
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20300401"));
        DM_CTRLINFO->Refresh();
        TFMQBRCPRICE s;
        Run(s, [&] {
            if (c.Reserve) {
                PriceKeys::Key(Qt::Key_F4, Qt::ControlModifier);
                PriceKeys::Process();
                ASSERT_EQ(s.FInputMode, TFMQBRCPRICE::Reserve) << c.Name;
            }
            // Sorted by the selling price, ties by code: B-02, A-01, C-03; the
            // cursor on the row that holds another goods in code order.
            ASSERT_TRUE(s.LeaveGrid());
            s.SortBy(TFMQBRCPRICE::ksUrNukiPrc);
            PriceKeys::Process();
            // Column 6 is chosen because it is not the first price column: only then does the
            // check for column 5 show that the load moved the cursor.
            s.GridControl->SetCellPos(6, 2);
            PriceKeys::Process();
            ASSERT_EQ(s.sgrPrice->Cells(1, 2), QStringLiteral("A-01")) << c.Name;
            ASSERT_EQ(s.sgrPrice->Col(), 6) << c.Name;
            c.Road(s);
            PriceKeys::Process();
            // The dialog took the activation with it, so the screen is made active again before
            // the cursor is examined.
            QApplication::setActiveWindow(&s);
            EXPECT_TRUE(WaitForWindowActive(&s));
            PriceKeys::Process();
            EXPECT_EQ(s.sgrPrice->Cells(1, s.sgrPrice->Row()), QString::fromLatin1(c.Goods)) << c.Name;
            EXPECT_EQ(s.sgrPrice->Col(), 5) << c.Name;
            // Only the search fixes the row number as well; in the other rounds the goods decides
            // the row.
            if (qstrcmp(c.Name, "F8") == 0) {
                EXPECT_EQ(s.sgrPrice->Row(), 1) << c.Name;
            }
        });
    }
}

// Entering the reservation mode keeps the cursor on its cell, also when the
// revision date had to be given first and the list was loaded again.
TEST_F(PriceScreen, TheReservationModeStartsOnTheCursorsCell)
{
    struct Case {
        const char* Name;
        int RevisionYmd;
    };
    // Without a date, shown by 0, the mode can only start after the date window has been answered,
    // and that loads the list on the way.
    const Case cases[] = {
        {"a revision date set", 20300401},
        {"the revision date given first", 0},
    };
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = :Y"), {c.RevisionYmd});
        DM_CTRLINFO->Refresh();
        TFMQBRCPRICE s;
        Run(s, [&] {
            ASSERT_TRUE(s.LeaveGrid());
            s.GridControl->SetCellPos(6, 2);
            PriceKeys::Process();
            // Remembered before the mode changes, to show that the same goods and not just the
            // same row number is under the cursor.
            const QString goods = s.sgrPrice->Cells(1, 2);
            ASSERT_EQ(s.sgrPrice->Col(), 6) << c.Name;
            // Only queued when the window will really come; otherwise it would go on looking for a
            // window that is never opened.
            if (c.RevisionYmd == 0)
                InModal<TFMQBWNPriceRevisionYMD>([](TFMQBWNPriceRevisionYMD* d) {
                    d->idtYMD->Date()->SetSeirekiINT(20300501);
                    d->OkClick();
                });
            PriceKeys::Key(Qt::Key_F4, Qt::ControlModifier);
            PriceKeys::Process();
            QApplication::setActiveWindow(&s);
            EXPECT_TRUE(WaitForWindowActive(&s));
            PriceKeys::Process();
            ASSERT_EQ(s.FInputMode, TFMQBRCPRICE::Reserve) << c.Name;
            EXPECT_EQ(s.sgrPrice->Row(), 2) << c.Name;
            // Unlike the loads of the test above, which move the cursor to column 5, entering the
            // mode keeps it in column 6.
            EXPECT_EQ(s.sgrPrice->Col(), 6) << c.Name;
            EXPECT_EQ(s.sgrPrice->Cells(1, 2), goods) << c.Name;
        });
    }
}

// The goods master opened with F5 in the reservation mode shows the goods
// in its reservation mode at once, asking nothing.
TEST_F(PriceScreen, F5InTheReservationModeOpensTheGoodsOnItsReservations)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20300401"));
    DM_CTRLINFO->Refresh();
    TFMQBRCPRICE s;
    // The checks on the goods master sit in a callback. Without this flag the test would pass if
    // that window never opened.
    bool seen = false;
    Run(s, [&] {
        PriceKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceKeys::Process();
        ASSERT_EQ(s.FInputMode, TFMQBRCPRICE::Reserve);
        // Row 2 in code order is B-02, so opening the first goods of the list would be noticed.
        s.GridControl->SetCellPos(5, 2);
        PriceKeys::Process();
        InModal<TFMQBRCGOODS>([&](TFMQBRCGOODS* g) {
            seen = true;
            EXPECT_EQ(g->edtGoodsCode->Text(), QStringLiteral("B-02"));
            EXPECT_TRUE(g->byoyakuMode);
            EXPECT_EQ(g->pcGoods->ActivePage(), g->tbsYoyaku);
            EXPECT_EQ(g->btnF4->Caption(), QStringLiteral("予約終了"));
            EXPECT_EQ(g->windowTitle(), QStringLiteral("売上単価改定の予約"));
            g->Close();
        });
        PriceKeys::Key(Qt::Key_F5);
        PriceKeys::Process();
        QApplication::setActiveWindow(&s);
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceKeys::Process();
        // Closing the goods master leads back to the reservation mode the screen was in, not to
        // the normal one.
        EXPECT_EQ(s.FInputMode, TFMQBRCPRICE::Reserve);
    });
    EXPECT_TRUE(seen);
    // Neither the question whether to store nor message 396 may have come up on the way.
    for (const GoodsBox& b : Boxes) {
        EXPECT_NE(b.Text, QStringLiteral("更新しますか？"));
        EXPECT_NE(b.ErrNo, 396);
    }
}

// A login that only looks at prices (no update right, or a peer PC) looks
// at the reservations too: the reserved prices are shown and can be
// changed nowhere, neither in the grid nor through the batch computation
// or the revision date.
class ViewOnlyPriceScreen : public PriceScreen {
protected:
    // The two ways of being a viewer; Peer chooses between them in LogIn. Name only serves the
    // failure texts, which would otherwise not tell the rounds apart.
    struct Login {
        const char* Name;
        bool Peer;
    };
    static constexpr Login kLogins[] = {{"no update right", false}, {"a peer PC", true}};
    void LogIn(const Login& L)
    {
        if (L.Peer) {
            TLK_EXEINFO.PcRole = 1;
        } else {
            // The role is set in both branches, so the one of an earlier round does not linger.
            TLK_EXEINFO.PcRole = FRole;
            TLK_EXEINFO.UpdateMenuIdList->Clear();
        }
    }
    void SetUp() override
    {
        PriceScreen::SetUp();
        // Kept before any test changes the role, and put back in TearDown, because TLK_EXEINFO is
        // shared and outlives the test.
        FRole = TLK_EXEINFO.PcRole;
    }
    void TearDown() override
    {
        TLK_EXEINFO.PcRole = FRole;
        PriceScreen::TearDown();
    }
    int FRole = 2;
};

TEST_F(ViewOnlyPriceScreen, ReservationsAreShownAndNothingIsStored)
{
    for (const Login& l : kLogins) {
        LogIn(l);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20300401"));
        Exec(QStringLiteral("DELETE FROM QB_GODSRSVU"));
        // A-01 reserved at 1500 / 1650.
        Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, IS_KEEP_NUKI_PRC, IS_KEEP_KOMI_PRC, IS_UTIZEI_PRC,"
                            " UR_NUKI_PRC, UR_KOMI_PRC, SPECIAL_PRC_OTLN, UR_HONTAI_PRC, UR_PRC_CMTX)"
                            " VALUES (802, 1, 0, 0, 0, 15000000, 16500000, '', 0, 0)"));
        DM_CTRLINFO->Refresh();
        Boxes.clear();
        TFMQBRCPRICE s;
        // Declared outside the lambda because the watcher is gone by the time the result is
        // checked.
        bool dialog = false;
        Run(s, [&] {
            ASSERT_TRUE(s.btnCF4Reserve->isVisible()) << l.Name;
            EXPECT_EQ(s.btnCF4Reserve->Caption(), QStringLiteral("売上単価予約")) << l.Name;
            EXPECT_EQ(s.sgrPrice->Cells(5, 1), QStringLiteral("1,000")) << l.Name;
            // Every dialog reached from here stores.
            NoDialog none(&s);
            PriceKeys::Key(Qt::Key_F4, Qt::ControlModifier);
            PriceKeys::Process();
            ASSERT_EQ(s.FInputMode, TFMQBRCPRICE::Reserve) << l.Name;
            EXPECT_EQ(s.pnlKind->Caption(), QStringLiteral("売上単価の確認")) << l.Name;
            EXPECT_TRUE(s.pnlReserve->isVisible()) << l.Name;
            // The same cell showed 1,000 before: the mode changes which prices the columns take,
            // not the columns themselves.
            EXPECT_EQ(s.sgrPrice->Cells(5, 1), QStringLiteral("1,500")) << l.Name << ": the reserved price";
            EXPECT_EQ(s.sgrPrice->Cells(6, 1), QStringLiteral("1,650")) << l.Name;
            EXPECT_FALSE(s.GridControl->EditMode()) << l.Name;
            EXPECT_FALSE(s.btnCF1ForReserve->isVisible()) << l.Name;
            EXPECT_FALSE(s.btnChange->isEnabled()) << l.Name;
            EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("確認終了")) << l.Name << ": the screen only shows";
            EXPECT_TRUE(s.btnF1->Caption().isEmpty()) << l.Name;
            // What a user types goes nowhere.
            EXPECT_EQ(dynamic_cast<TssEdit*>(PriceKeys::Focus()), nullptr) << l.Name;
            PriceKeys::Type(QStringLiteral("9"));
            PriceKeys::Key(Qt::Key_Return);
            // Ctrl+F1 is the key of the batch computation in the reservation mode. The button for
            // the date is tried with a real mouse click, as a user would do.
            PriceKeys::Key(Qt::Key_F1, Qt::ControlModifier);
            QTest::mouseClick(s.btnChange, Qt::LeftButton);
            PriceKeys::Process();
            EXPECT_EQ(s.FInputMode, TFMQBRCPRICE::Reserve) << l.Name;
            // In the reservation mode F4 goes one step back, and the columns show the current
            // 1,000 again. A second F4 would be needed to end the screen.
            PriceKeys::Key(Qt::Key_F4);
            PriceKeys::Process();
            EXPECT_EQ(s.FInputMode, TFMQBRCPRICE::Nomal) << l.Name;
            EXPECT_TRUE(s.isVisible()) << l.Name << ": F4 leaves the reservation mode only";
            EXPECT_EQ(s.sgrPrice->Cells(5, 1), QStringLiteral("1,000")) << l.Name;
            EXPECT_EQ(PriceKeys::Focus(), s.sgrPrice) << l.Name;
            // Has to be the last step, so that every key above was watched and the watcher still
            // exists.
            dialog = none.Opened;
        });
        EXPECT_FALSE(dialog) << l.Name;
        EXPECT_TRUE(Boxes.empty()) << l.Name;
        // The reservation put in beforehand must be neither deleted nor altered; its amount, the
        // revision date, the log and the current price are checked for the same reason.
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 1) << l.Name;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT UR_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 802")).toLongLong(), 15000000)
            << l.Name;
        EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO")), 20300401) << l.Name;
        EXPECT_EQ(LogCount(QStringLiteral("商品単価連続予約")), 0) << l.Name;
        EXPECT_EQ(Price("UR_NUKI_PRC1", 802), 10000000) << l.Name;
    }
}

// Without a revision date there is nothing to look at, and the date is not
// asked for: it would be stored for the whole company.
TEST_F(ViewOnlyPriceScreen, WithoutARevisionDateNoDateIsAskedFor)
{
    for (const Login& l : kLogins) {
        LogIn(l);
        Boxes.clear();
        TFMQBRCPRICE s;
        bool dialog = false;
        Run(s, [&] {
            // If the date window did open, the watcher would close it and the check after Run
            // would report it.
            NoDialog none(&s);
            PriceKeys::Key(Qt::Key_F4, Qt::ControlModifier);
            PriceKeys::Process();
            EXPECT_EQ(s.FInputMode, TFMQBRCPRICE::Nomal) << l.Name;
            dialog = none.Opened;
        });
        EXPECT_FALSE(dialog) << l.Name;
        // The message is the one a user with the update right gets after closing the date window
        // without a date; here it comes at once.
        ASSERT_EQ(Boxes.size(), 1u) << l.Name;
        EXPECT_EQ(Boxes[0].Text, QStringLiteral("「単価の改定日」は必須です。\n予約を中止します。 ")) << l.Name;
        EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO")), 0) << l.Name;
    }
}

// F5 follows the cursor over prices that are only shown and opens the goods
// master on the goods under it: the prices in the normal mode, the
// reservations in the reservation mode, both only shown.
TEST_F(ViewOnlyPriceScreen, F5OpensTheGoodsUnderTheCursorOnlyShown)
{
    // B-02, the second row, is always traded tax-included.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1, UR_HONTAI_PRC = 10000000, UR_PRC_CMTX = 1000000"
                        " WHERE GOODS_SEQ = 801"));
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20300401"));
    DM_CTRLINFO->Refresh();
    for (const Login& l : kLogins) {
        for (const bool reserve : {false, true}) {
            LogIn(l);
            const QString name = QStringLiteral("%1, %2").arg(QLatin1String(l.Name), reserve ? "reservations" : "prices");
            // Counted anew in each round and compared afterwards, since the log may already hold
            // entries from elsewhere.
            const int logs = Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO"));
            TFMQBRCPRICE s;
            bool seen = false;
            Run(s, [&] {
                if (reserve) {
                    PriceKeys::Key(Qt::Key_F4, Qt::ControlModifier);
                    PriceKeys::Process();
                    ASSERT_EQ(s.FInputMode, TFMQBRCPRICE::Reserve) << qPrintable(name);
                }
                ASSERT_EQ(s.sgrPrice->Row(), 1);
                EXPECT_EQ(PriceKeys::Focus(), s.sgrPrice) << qPrintable(name);
                EXPECT_EQ(s.sgrPrice->Col(), 5) << qPrintable(name);
                // F5 is labelled only where it can be used. The label has to be renewed with each
                // move of the cursor, which rows 2 and 3 below show.
                EXPECT_EQ(s.btnF5->Caption(), QStringLiteral("特別単価")) << qPrintable(name);
                PriceKeys::Key(Qt::Key_Down);
                PriceKeys::Process();
                ASSERT_EQ(s.sgrPrice->Row(), 2) << qPrintable(name);
                EXPECT_TRUE(s.btnF5->Caption().isEmpty()) << qPrintable(name) << ": always tax-included";
                {
                    // The block ends the watch before row 3, where the goods master is opened on
                    // purpose and would otherwise be closed by it.
                    NoDialog none(&s);
                    PriceKeys::Key(Qt::Key_F5);
                    PriceKeys::Process();
                    EXPECT_FALSE(none.Opened) << qPrintable(name) << ": F5 is not offered there";
                }
                PriceKeys::Key(Qt::Key_Down);
                PriceKeys::Process();
                ASSERT_EQ(s.sgrPrice->Row(), 3) << qPrintable(name);
                EXPECT_EQ(s.btnF5->Caption(), QStringLiteral("特別単価")) << qPrintable(name);
                InModal<TFMQBRCGOODS>([&](TFMQBRCGOODS* g) {
                    seen = true;
                    EXPECT_EQ(g->edtGoodsCode->Text(), QStringLiteral("C-03")) << qPrintable(name);
                    // The goods master takes over the mode of the price screen: its reservation
                    // page in one case, its page of selling prices in the other, both disabled.
                    EXPECT_EQ(g->byoyakuMode, reserve) << qPrintable(name);
                    if (reserve) {
                        EXPECT_EQ(g->pcGoods->ActivePage(), g->tbsYoyaku) << qPrintable(name);
                        EXPECT_FALSE(g->tbsYoyaku->isEnabled()) << qPrintable(name);
                        EXPECT_TRUE(g->btnTb1->Caption().isEmpty()) << qPrintable(name) << ": no batch computation";
                    } else {
                        EXPECT_EQ(g->pcGoods->ActivePage(), g->pcGoods->Pages(2)) << qPrintable(name);
                        EXPECT_FALSE(g->sgrUriTanka->isEnabled()) << qPrintable(name);
                        EXPECT_EQ(g->btnF4->Caption(), QStringLiteral("確認終了")) << qPrintable(name);
                    }
                    PriceKeys::Key(Qt::Key_F4);
                    PriceKeys::Process();
                    // F4 may only have ended the reservation mode of the goods master; if the
                    // window is still there it is closed, so that the price screen can go on.
                    if (g->isVisible())
                        g->Close();
                });
                PriceKeys::Key(Qt::Key_F5);
                PriceKeys::Process();
                QApplication::setActiveWindow(&s);
                EXPECT_TRUE(WaitForWindowActive(&s));
                PriceKeys::Process();
                EXPECT_EQ(s.FInputMode, reserve ? TFMQBRCPRICE::Reserve : TFMQBRCPRICE::Nomal) << qPrintable(name);
                EXPECT_EQ(s.sgrPrice->Cells(1, s.sgrPrice->Row()), QStringLiteral("C-03")) << qPrintable(name);
                // Leaves only the user's part; Run then closes the screen. The steps below belong
                // to the normal mode, where Ctrl+F1 changes the side instead of starting the batch
                // computation.
                if (reserve)
                    return;
                // The purchase side has no F5.
                PriceKeys::Key(Qt::Key_F1, Qt::ControlModifier);
                PriceKeys::Process();
                ASSERT_EQ(s.FKind, QStringLiteral("S")) << qPrintable(name);
                // Column 8 is the first price column of the purchase side, as column 5 is on the
                // selling side.
                EXPECT_EQ(s.sgrPrice->Col(), 8) << qPrintable(name);
                EXPECT_TRUE(s.btnF5->Caption().isEmpty()) << qPrintable(name);
                // The label must stay empty after a move too, not just right after the change of
                // side.
                PriceKeys::Key(Qt::Key_Up);
                PriceKeys::Process();
                EXPECT_EQ(s.sgrPrice->Row(), 2) << qPrintable(name);
                EXPECT_TRUE(s.btnF5->Caption().isEmpty()) << qPrintable(name);
            });
            // Proves that the callback with the checks on the goods master did run in this round.
            EXPECT_TRUE(seen) << qPrintable(name);
            // Looking at prices in either window leaves no trace: no log entry, no reservation row
            // and the same prices for C-03, the goods that was opened.
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), logs) << qPrintable(name);
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0) << qPrintable(name);
            EXPECT_EQ(Price("UR_NUKI_PRC1", 803), 10000000) << qPrintable(name);
            EXPECT_EQ(Price("UR_KOMI_PRC1", 803), 11000000) << qPrintable(name);
        }
    }
}

} // namespace
