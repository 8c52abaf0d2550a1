// The quantity-by-warehouse window: the candidate warehouses of a mode, the
// split typed line by line, the sign rule, the balance check on F4, zero
// lines dropped, the opening-stock mode keeping every warehouse, the
// transfer's header warehouse, and the caller's list untouched unless
// accepted.
#include "masters/QBIPSURYOBYSOKO.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "support/KeyCaps.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// The using lines republish the key helpers as public members, so SuryoBySoko, whose base is
// GoodsDb and not WidgetFixture, can call them as SuryoKeys::Key and so on.
struct SuryoKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Type;
};

// Fixture with one goods, number 3, stocked in six warehouses. Line is the slip line handed to the
// window and List the caller's list; a test runs the window through Run, types through TypeQty and
// then reads List with Codes and Qty.
class SuryoBySoko : public GoodsDb {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // asked for here; otherwise the statements below would run against a database that is not
        // ready.
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        // Warehouse 5 belongs to customer 100, 6 to customer 200 (both
        // customers' stock), 7 is a supplier's.
        Exec(QStringLiteral("UPDATE QB_SOKOMSTR SET CSTM_CD = 100 WHERE SOKO_CD = 5"));
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO, CSTM_CD) VALUES (6, '倉庫6', 2, 200)"));
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (7, '倉庫7', 3)"));
        AddGoods(3, QStringLiteral("G3"), QStringLiteral("ねじ"));
        // STOCK_SU holds the quantity times 10000: the 10 of warehouse 1 is stored as 100000 and
        // the window shows it as 10 again.
        for (auto [soko, su] : {std::pair{1, 10}, {2, 20}, {5, 5}, {6, 6}, {7, 7}, {999999, 0}})
            Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (3, :S, 202406, :Q)"),
                 {soko, su * 10000});
        // Must be the goods number of the stock rows above, since the candidates are looked up by
        // it.
        Line.GOODS_SEQ = 3;
        StrToFixed(Line.GOODS_CD, 16, QStringLiteral("G3"));
        StrToFixed(Line.GOODS_NM, 40, QStringLiteral("ねじ"));
        StrToFixed(Line.GOODS_TYPE, 20, QStringLiteral("M3"));
    }
    // A record has an issue side and a receipt side, and a mode fills the code of its own side;
    // Issue picks which one to read. The codes come back in list order, so a comparison checks the
    // order as well.
    static QList<int> Codes(const TObj_List& L, bool Issue)
    {
        QList<int> out;
        for (int i = 0; i < L.Count(); ++i) {
            const auto* r = static_cast<const TSokoMeisai_Rec*>(L.ItemPtr(i));
            out << (Issue ? r->FRI_SOKO_CD : r->UKE_SOKO_CD);
        }
        return out;
    }
    static Currency Qty(const TObj_List& L, int I) { return static_cast<const TSokoMeisai_Rec*>(L.ItemPtr(I))->TRD_SU; }
    // Exec blocks while the window is open, so the user's steps are queued first and run from the
    // window's own event loop. User is copied into the timer's lambda; F is only referred to and
    // must outlive the call. The result is the Word with which the window ended.
    Word Run(TFMQBIPSURYOBYSOKO& F, const std::function<Word()>& Exec, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&F, User] {
            EXPECT_TRUE(WaitForWindowActive(&F));
            User();
            // An ASSERT that fails inside User leaves only that lambda. Without this close the
            // window would stay open and Exec would never return.
            if (F.isVisible())
                F.Close();
        });
        return Exec();
    }
    // Types a quantity on the current line. Ctrl+A selects the old value so that the text replaces
    // it; Return enters it and goes on to the next warehouse, while a refused value stays on its
    // line.
    void TypeQty(const QString& Text)
    {
        SuryoKeys::Key(Qt::Key_A, Qt::ControlModifier);
        SuryoKeys::Type(Text);
        SuryoKeys::Key(Qt::Key_Return);
    }
    TMeisai_Rec Line{};
    // The list is told the record size once, here, and hands out untyped pointers; the casts in
    // Codes and Qty are right only for lists made with this same size.
    TObj_List List{sizeof(TSokoMeisai_Rec)};
};

TEST_F(SuryoBySoko, CandidatesFollowTheModeAndThePartner)
{
    // Issue says on which side the mode puts its warehouse. The partner narrows the choice: with
    // customer 0 srSyuko offers the warehouses of both customers, 5 and 6, while customer 100
    // loses 6, which belongs to 200.
    const struct {
        TkndSuryo Mode;
        int Cstm;
        QList<int> Codes;
        bool Issue;
    } cases[] = {
        // the collecting warehouse 999999 is no warehouse to choose
        {srUri, 0, {1, 2}, true},
        {srSire, 0, {1, 2}, false},
        {srSyuko, 0, {1, 2, 5, 6}, true},
        {srSyuko, 100, {1, 2, 5}, true},
        {srNyuko, 0, {1, 2, 7}, false},
        {srFuriUke, 0, {1, 2, 5, 6, 7}, true},
        // every warehouse gets a stock row of a new goods
        {srZaikoTouroku, 0, {1, 2, 5, 6, 7, 999999}, false},
    };
    for (const auto& c : cases) {
        TObj_List l(sizeof(TSokoMeisai_Rec));
        MakeSokoCandidates(c.Mode, 3, c.Cstm, 0, &l);
        EXPECT_EQ(Codes(l, c.Issue), c.Codes) << int(c.Mode) << " " << c.Cstm;
    }
    // A line already there is refreshed, not doubled.
    TSokoMeisai_Rec r{};
    // Warehouse 2 is entered beforehand with quantity 4. It must keep its place and its quantity
    // while stock 20 and the name are filled in, and the missing warehouse 1 is added behind it,
    // which gives 2, 1.
    r.FRI_SOKO_CD = 2;
    r.TRD_SU = Currency(4);
    List.Add(&r);
    MakeSokoCandidates(srUri, 3, 0, 0, &List);
    EXPECT_EQ(Codes(List, true), (QList<int>{2, 1}));
    EXPECT_EQ(Qty(List, 0), Currency(4));
    const auto* first = static_cast<const TSokoMeisai_Rec*>(List.ItemPtr(0));
    EXPECT_EQ(first->WKST_STOCK_SU, Currency(20));
    EXPECT_EQ(FixedToStr(first->FRI_SOKO_NM), QStringLiteral("倉庫2"));
}

// One warehouse to choose takes the whole quantity without the window;
// two, a transfer or the opening stock leave the choice to the user.
TEST_F(SuryoBySoko, ASingleWarehouseTakesTheQuantityWithoutAsking)
{
    // The stale line for warehouse 2 shows both outcomes: it must survive when the function
    // declines, and be gone when the function takes the quantity.
    Line.TRD_SU = Currency(6);
    TSokoMeisai_Rec stale{};
    stale.FRI_SOKO_CD = 2;
    stale.TRD_SU = Currency(1);
    List.Add(&stale);
    EXPECT_FALSE(SuryoTakeSoleWarehouse(srUri, Line, 0, 0, &List)) << "warehouses 1 and 2";
    EXPECT_EQ(List.Count(), 1) << "the line is left alone";
    // Leaves warehouse 1 as the one candidate of srUri, because 5, 6 and 7 are not offered in that
    // mode and 999999 does not count.
    Exec(QStringLiteral("DELETE FROM QB_SOKOAMNT WHERE SOKO_CD = 2"));
    // Warehouses 5, 6 and 7 are candidates in these modes, so more than one is still left here.
    for (TkndSuryo mode : {srFuriUke, srZaikoTouroku})
        EXPECT_FALSE(SuryoTakeSoleWarehouse(mode, Line, 0, 0, &List)) << int(mode);
    // On success the old contents are replaced, not added to: the stale 1 for warehouse 2
    // disappears and the full 6 stands on warehouse 1.
    ASSERT_TRUE(SuryoTakeSoleWarehouse(srUri, Line, 0, 0, &List)) << "warehouse 1 and the collecting one";
    ASSERT_EQ(List.Count(), 1);
    const auto* r = static_cast<const TSokoMeisai_Rec*>(List.ItemPtr(0));
    EXPECT_EQ(r->FRI_SOKO_CD, 1);
    EXPECT_EQ(FixedToStr(r->FRI_SOKO_NM), QStringLiteral("倉庫1"));
    EXPECT_EQ(r->TRD_SU, Currency(6));
    EXPECT_TRUE(r->WK_IS_FRI_MEI);
    // the receipt side of a purchase
    TObj_List in(sizeof(TSokoMeisai_Rec));
    ASSERT_TRUE(SuryoTakeSoleWarehouse(srSire, Line, 0, 0, &in));
    EXPECT_EQ(static_cast<const TSokoMeisai_Rec*>(in.ItemPtr(0))->UKE_SOKO_CD, 1);
}

// The window lies on the screen, and its list shows every column whole.
TEST_F(SuryoBySoko, TheWindowFitsTheScreenAndShowsItsColumns)
{
    Line.TRD_SU = Currency(5);
    // The slip screen stands at the right edge of the screen.
    TForm owner(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The left edge is 299 pixels short of the screen's last column and the width is 500, so the
    // owner reaches 200 pixels past the right edge. A window placed simply by its owner would be
    // cut off there.
    owner.setGeometry(screen.right() - 299, screen.top() + 40, 500, 300);
    owner.show();
    TFMQBIPSURYOBYSOKO f(&owner);
    // The slip's title colour goes to the column titles as well.
    f.HasPanelColor = true;
    // A TColor keeps red in the lowest byte, then green, then blue, so this is red 75, green 116,
    // blue 188. Colour and flag are set before ExecuteIP, which opens the window with them.
    f.PanelColor = TColor(75 + 116 * 256 + 188 * 65536);
    Run(f, [&] { return f.ExecuteIP(srUri, Line, &List, true); }, [&] {
        EXPECT_EQ(f.sgrSoko->FixedColor(), f.PanelColor);
        const QRect frame = f.frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(frame.right(), screen.right()) << "as far over the slip as the screen allows";
        EXPECT_EQ(f.sgrSoko->VisibleColCount(), f.sgrSoko->ColCount()) << "no column cut off";
        for (QWidget* w : {static_cast<QWidget*>(f.pnlHead), static_cast<QWidget*>(f.sgrSoko),
                           static_cast<QWidget*>(f.pnlTotal), static_cast<QWidget*>(f.pnlFkey)})
            EXPECT_LE(w->geometry().right(), f.width() - 1) << w->objectName().toStdString();
        // Row 0 holds the titles. Rows without a warehouse code are empty filler and are passed
        // over.
        for (int r = 1; r < f.sgrSoko->RowCount(); ++r) {
            if (!f.sgrSoko->Cells(0, r).isEmpty()) {
                EXPECT_FALSE(f.sgrSoko->Cells(1, r).trimmed().isEmpty()) << "a warehouse without a name";
            }
        }
        f.Close();
    });
}

// The mouse resting on the quantity column's title shows what the column
// holds; on any other cell, title or line, no hint comes up.
TEST_F(SuryoBySoko, OnlyTheQuantityTitleHasAHint)
{
    Line.TRD_SU = Currency(5);
    const struct {
        TkndSuryo Mode;
        const char* Hint;
    } cases[] = {{srUri, "倉庫別の出庫数量"}, {srSire, "倉庫別の入庫数量"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hint);
        TFMQBIPSURYOBYSOKO f(nullptr);
        Run(f, [&] { return f.ExecuteIP(c.Mode, Line, &List, true); }, [&] {
            TssStringGrid* g = f.sgrSoko;
            EXPECT_TRUE(g->toolTip().isEmpty()) << "no hint for the whole grid";
            // Sends the tooltip event straight to the grid instead of waiting for the mouse to
            // rest. The point is the middle of the cell, moved by ClientOrigin from the grid's
            // client area to widget coordinates; sendEvent returns after the event is handled, so
            // the tooltip can be read at once.
            auto hintAt = [g](int Col, int Row) {
                const TRect r = g->CellRect(Col, Row);
                const QPoint p = QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) + g->ClientOrigin();
                QHelpEvent e(QEvent::ToolTip, p, g->mapToGlobal(p));
                QApplication::sendEvent(g, &e);
                return QToolTip::isVisible() ? QToolTip::text() : QString();
            };
            // The cells without a hint first: a hint once shown fades
            // out only after a while.
            QToolTip::hideText();
            // Waits until the hint of the previous pass has really gone; otherwise hintAt would
            // report its text for a cell that has none.
            QTRY_VERIFY(!QToolTip::isVisible());
            for (const auto& [col, row] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 1}, std::pair{1, 1}})
                EXPECT_EQ(hintAt(col, row), QString()) << col << "," << row;
            EXPECT_EQ(hintAt(2, 0), QString::fromUtf8(c.Hint));
            QToolTip::hideText();
            f.Close();
        });
    }
}

TEST_F(SuryoBySoko, ASplitThatAddsUpComesBackWithoutItsZeroLines)
{
    Line.TRD_SU = Currency(5);
    TFMQBIPSURYOBYSOKO f;
    // Pins the lines to warehouse code order before the window opens. The quantities are typed
    // without looking at the line, so a different sort order would put them on other warehouses.
    WriteSystemIni(QStringLiteral("TFMQBIPSURYOBYSOKO/sgrSoko/Syuko"), QStringLiteral("SortName"), QStringLiteral("SOKO_CD"));
    WriteSystemIni(QStringLiteral("TFMQBIPSURYOBYSOKO/sgrSoko/Syuko"), QStringLiteral("SortFlg"), QStringLiteral("0"));
    const Word r = Run(f, [&] { return f.ExecuteIP(srUri, Line, &List, true); }, [&] {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("倉庫別出庫数量の入力"));
        EXPECT_EQ(f.sgrSoko->Cells(1, 0), QStringLiteral("振出倉庫"));
        EXPECT_EQ(f.sgrSoko->Cells(0, 1), QStringLiteral("000001"));
        EXPECT_EQ(f.sgrSoko->Cells(3, 1), QStringLiteral("10"));
        EXPECT_EQ(SuryoKeys::Focus(), f.edtSu);
        ExpectKeysShown(&f);
        TypeQty(QStringLiteral("-1")); // the other sign: the old value comes back
        EXPECT_EQ(f.edtSu->Text().trimmed(), QStringLiteral("0"));
        // The refused -1 left the cursor on the first line, so this 3 goes to warehouse 1 and its
        // stock falls from 10 to 7.
        TypeQty(QStringLiteral("3"));
        EXPECT_EQ(f.sgrSoko->Cells(3, 1), QStringLiteral("7")) << "stock after the issue";
        // Goes to warehouse 2. Of the 5 to be split, 3 and 1 are placed, so a difference of 1
        // remains and F4 must refuse with message 263 and keep the window open.
        TypeQty(QStringLiteral("1"));
        EXPECT_EQ(f.lblDiff->Caption(), QStringLiteral("1"));
        SuryoKeys::Key(Qt::Key_F4);
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.back().ErrNo, 263);
        EXPECT_EQ(Boxes.back().Text,
                  QStringLiteral("取引数量(A)＝出庫数量合計(B)となるように、倉庫別出庫数量を入力してください。"));
        EXPECT_TRUE(f.isVisible());
        // Back on the first line: 4 there, 1 stays in warehouse 2.
        TypeQty(QStringLiteral("4"));
        SuryoKeys::Key(Qt::Key_F4);
    });
    // An accepted split ends with 13; the next test shows 3 for F6 and 112 for F1.
    EXPECT_EQ(r, 13);
    EXPECT_EQ(Codes(List, true), (QList<int>{1, 2}));
    EXPECT_EQ(Qty(List, 0), Currency(4));
    EXPECT_EQ(Qty(List, 1), Currency(1));
}

TEST_F(SuryoBySoko, StoppedOrClosedLeavesTheCallersList)
{
    // A negative line takes negative quantities: -2 is accepted here, just as -1 was refused for
    // the line of 5.
    Line.TRD_SU = Currency(-2);
    TFMQBIPSURYOBYSOKO f;
    const Word r = Run(f, [&] { return f.ExecuteIP(srSire, Line, &List, false); }, [&] {
        EXPECT_EQ(f.sgrSoko->Cells(3, 0), QString()) << "no stock column for a stored slip";
        EXPECT_FALSE(f.lblStockTotal->isVisible());
        // The split is complete at this point, -2 of -2, so an empty list afterwards shows that F6
        // throws away even a balanced input and not merely an unfinished one.
        TypeQty(QStringLiteral("-2"));
        SuryoKeys::Key(Qt::Key_F6);
    });
    EXPECT_EQ(r, 3);
    EXPECT_EQ(List.Count(), 0);

    // Second way out, with a fresh window: F1 on the first line, with nothing typed, ends it and
    // also leaves the list empty.
    TFMQBIPSURYOBYSOKO g;
    const Word r2 = Run(g, [&] { return g.ExecuteIP(srSire, Line, &List, true); }, [&] { SuryoKeys::Key(Qt::Key_F1); });
    EXPECT_EQ(r2, 112);
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(SuryoBySoko, OpeningStockKeepsEveryWarehouse)
{
    Line.TRD_SU = Currency(100);
    Line.WKG_UR_SURYO_KETA = 2;
    TFMQBIPSURYOBYSOKO f;
    WriteSystemIni(QStringLiteral("TFMQBIPSURYOBYSOKO/sgrSoko/Zaiko"), QStringLiteral("SortName"), QStringLiteral("SOKO_CD"));
    WriteSystemIni(QStringLiteral("TFMQBIPSURYOBYSOKO/sgrSoko/Zaiko"), QStringLiteral("SortFlg"), QStringLiteral("0"));
    const Word r = Run(f, [&] { return f.ExecuteIPZaiko(srZaikoTouroku, Line, &List); }, [&] {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("倉庫別在庫数量の入力"));
        EXPECT_EQ(f.lblSuryoT->Caption(), QStringLiteral("在庫数量(A)"));
        EXPECT_TRUE(f.lblStockTotal->Caption().isEmpty());
        EXPECT_EQ(f.sgrSoko->FixedColor(), TColor(3168521)) << "the column titles in the goods master's colour";
        // The three entries land on warehouses 1, 2 and 5 and add up to 60.25 + 0 + 39.75 = 100,
        // so F4 accepts them.
        TypeQty(QStringLiteral("60.25"));
        TypeQty(QStringLiteral("0"));
        TypeQty(QStringLiteral("39.75"));
        SuryoKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(r, 13);
    // Warehouse 2 was given 0, and 6, 7 and 999999 were never reached, yet all of them come back.
    // That is why the 39.75 of warehouse 5 is found at index 2.
    EXPECT_EQ(Codes(List, false), (QList<int>{1, 2, 5, 6, 7, 999999}));
    EXPECT_EQ(Qty(List, 0), Currency(60.25));
    EXPECT_EQ(Qty(List, 2), Currency(39.75));
}

TEST_F(SuryoBySoko, TheTransferHeaderWarehouseIsGreyAndFixed)
{
    Line.TRD_SU = Currency(3);
    TFMQBIPSURYOBYSOKO f;
    // Has to be set before ExecuteIPs's list is built, since the stock shown for this warehouse
    // already depends on it.
    f.HeadSokoCD = 2;
    WriteSystemIni(QStringLiteral("TFMQBIPSURYOBYSOKO/sgrSoko/Nyuko"), QStringLiteral("SortName"), QStringLiteral("SOKO_CD"));
    WriteSystemIni(QStringLiteral("TFMQBIPSURYOBYSOKO/sgrSoko/Nyuko"), QStringLiteral("SortFlg"), QStringLiteral("0"));
    const Word r = Run(f, [&] { return f.ExecuteIP(srFuriFuri, Line, &List, true); }, [&] {
        // Line 2 is warehouse 2: its stock is lowered by the quantity the
        // header issues (20 - 3), and typing there changes nothing.
        EXPECT_EQ(f.sgrSoko->Cells(0, 2), QStringLiteral("000002"));
        EXPECT_EQ(f.sgrSoko->Cells(3, 2), QStringLiteral("17"));
        SuryoKeys::Key(Qt::Key_Down);
        EXPECT_TRUE(f.edtSu->isReadOnly());
        SuryoKeys::Key(Qt::Key_Up);
        TypeQty(QStringLiteral("3"));
        SuryoKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(r, 13);
    // Only the line with a quantity is returned. The header warehouse was shown but is not among
    // the receiving ones, and the other candidates were left at zero.
    EXPECT_EQ(Codes(List, false), (QList<int>{1}));
}

} // namespace
