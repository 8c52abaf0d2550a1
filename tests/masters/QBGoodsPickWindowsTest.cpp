// The small goods windows: the review of chosen goods, the unit list and
// the search conditions.
#include "masters/QBAPGOODSHD.h"
#include "masters/QBCFSELGOODS.h"
#include "masters/QBWNUNIT.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

// The using declarations republish the fixture's helpers as public members. The tests below derive
// from GoodsDb, not from WidgetFixture, and call them without an object, as in PickKeys::Key(...).
struct PickKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class GoodsPickWindows : public GoodsDb {
protected:
    // Drives a modal window from inside its own event loop. Exec blocks until the window ends, so
    // User is queued first with a zero timer and runs once the loop turns. The return value is
    // what Exec returned, the key or button code the tests compare.
    template <class F>
    Word Run(F& Form, const std::function<Word()>& Exec, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&Form, User] {
            // Keys sent before the window is active could miss the field that should have the
            // focus, so User waits for it.
            EXPECT_TRUE(WaitForWindowActive(&Form));
            User();
            // A failed ASSERT in User leaves only User. Closing a window that is still open lets
            // Exec return, so the test fails instead of hanging.
            if (Form.isVisible())
                Form.Close();
        });
        return Exec();
    }

    // Five units in their stored order, for the unit list's tests.
    void AddFiveUnits()
    {
        // UNIT_SEQ runs from 1 to 5 in this order, so 個 is row 1, 箱 row 2 and 本 row 3 until the
        // list is sorted. By name ケース comes first, which makes the two orders easy to tell apart.
        const char* units[] = {"個", "箱", "本", "ケース", "枚"};
        for (int i = 0; i < 5; ++i)
            Exec(QStringLiteral("INSERT INTO QB_UNITMSTR (UNIT_SEQ, UNIT_NM) VALUES (:S, :N)"),
                 {i + 1, QString::fromUtf8(units[i])});
    }

    // Gives the centre of a cell in the grid's own coordinates, which is what QTest's mouse calls
    // expect. Row 0 is the title row, and rows of goods or units start at 1.
    static QPoint CellMiddle(TssStringGrid* G, int Col, int Row)
    {
        const TRect cell = G->CellRect(Col, Row);
        return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
};

TEST_F(GoodsPickWindows, ChosenGoodsShowNameWithStandardAndComeOut)
{
    AddGoods(1, QStringLiteral("A1"), QStringLiteral("りんご"));
    AddGoods(2, QStringLiteral("B2"), QStringLiteral("みかん"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_TYPE = '大' WHERE GOODS_SEQ = 2"));
    // The order 2, 1 is deliberate: the grid must follow the list handed in, so B2 stands in row 1
    // although A1 has the lower code and number.
    TStringList list(QStringList{QStringLiteral("2"), QStringLiteral("1")});
    TFMQBCFSELGOODS f;
    const Word r = Run(f, [&] { return f.Execute(&list); }, [&] {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("選択済み商品の取り消し"));
        EXPECT_EQ(f.sgrGoods->Cells(0, 1), QStringLiteral("B2"));
        // Goods 2 was given the standard 大, which is joined to the name with a full-width slash.
        // Goods 1 has none and shows its bare name, with no slash left hanging.
        EXPECT_EQ(f.sgrGoods->Cells(1, 1), QStringLiteral("みかん／大"));
        EXPECT_EQ(f.sgrGoods->Cells(1, 2), QStringLiteral("りんご"));
        // Enter takes out the goods of the current row. The first press removes goods 2 and leaves
        // "1"; the second acts on the goods that moved up and empties the choice.
        PickKeys::Key(Qt::Key_Return, Qt::NoModifier, f.sgrGoods);
        EXPECT_EQ(f.SelList, QStringList{QStringLiteral("1")});
        PickKeys::Key(Qt::Key_Return, Qt::NoModifier, f.sgrGoods);
        EXPECT_FALSE(f.btnF4->isEnabled()) << "nothing left to end the choice with";
        PickKeys::Key(Qt::Key_F5);
    });
    // F5 still ends the window when nothing is left, and the caller's list comes back empty. The
    // two boxes are one question for each removal.
    EXPECT_EQ(r, 116);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Boxes.size(), 2u);
}

// A double click asks to take out the goods of the row hit; one on the
// titles asks nothing and keeps the choice.
TEST_F(GoodsPickWindows, ChosenGoodsDoubleClickAsksOnlyOnARow)
{
    AddGoods(1, QStringLiteral("A1"), QStringLiteral("りんご"));
    AddGoods(2, QStringLiteral("B2"), QStringLiteral("みかん"));
    const struct {
        const char* Name;
        int Row;
        QStringList Left;
    } cases[] = {
        {"the titles", 0, {QStringLiteral("2"), QStringLiteral("1")}},
        {"the second row", 2, {QStringLiteral("2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one fixture, so boxes from the case before would otherwise be counted in
        // this one.
        Boxes.clear();
        TStringList list(QStringList{QStringLiteral("2"), QStringLiteral("1")});
        TFMQBCFSELGOODS f;
        Run(f, [&] { return f.Execute(&list); }, [&] {
            // With the list 2, 1 the second row holds goods 1, so a removal there leaves "2". Row
            // 0 is the title row and must leave both.
            const QPoint mid = CellMiddle(f.sgrGoods, 1, c.Row);
            QTest::mouseClick(f.sgrGoods, Qt::LeftButton, {}, mid);
            QTest::mouseDClick(f.sgrGoods, Qt::LeftButton, {}, mid);
            PickKeys::Process();
            // The plain click sent first must not ask by itself, so a hit on a row gives exactly
            // one box.
            EXPECT_EQ(Boxes.size(), c.Row > 0 ? 1u : 0u);
            EXPECT_EQ(f.SelList, c.Left);
            PickKeys::Key(Qt::Key_F5);
        });
        EXPECT_EQ(list.Count(), c.Left.size());
    }
}

// The number entered is the position in the list as shown, not UNIT_SEQ, and the name is passed in
// and out: it places the cursor on opening and receives the choice on Enter.
TEST_F(GoodsPickWindows, UnitListChoosesByRowNumberAndSortsByName)
{
    const char* units[] = {"個", "箱", "本", "ケース", "枚"};
    for (int i = 0; i < 5; ++i)
        Exec(QStringLiteral("INSERT INTO QB_UNITMSTR (UNIT_SEQ, UNIT_NM) VALUES (:S, :N)"), {i + 1, QString::fromUtf8(units[i])});
    TFMQBWNUNIT f;
    QString name = QStringLiteral("本");
    Word r = Run(f, [&] { return f.Execute(name); }, [&] {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("単位一覧"));
        EXPECT_EQ(f.edtNo->Text(), QStringLiteral("3")) << "the cursor on the unit brought in";
        // Each number fails differently: 0 lies before the first row, 17 past the sixteen rows,
        // and 9 is within the sixteen but has no unit, as only five exist. The entry falls back to
        // "3", the current row, and the window stays open.
        for (const char* bad : {"0", "17", "9"}) {
            f.edtNo->SetText(QLatin1String(bad));
            PickKeys::Key(Qt::Key_Return, Qt::NoModifier, f.edtNo);
            EXPECT_EQ(f.edtNo->Text(), QStringLiteral("3")) << bad;
            EXPECT_TRUE(f.isVisible());
        }
        // After sorting by name, row 1 is ケース. In stored order the same "1" would have chosen 個.
        f.TitleClick();
        EXPECT_EQ(f.SortName, QStringLiteral("UNIT_NM"));
        f.edtNo->SetText(QStringLiteral("1"));
        PickKeys::Key(Qt::Key_Return, Qt::NoModifier, f.edtNo);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(name, QStringLiteral("ケース")) << "first by name";

    TFMQBWNUNIT g;
    // A name that is not in the list puts the cursor on row 1. F7 then leaves with 115, and the
    // name passed in must not be replaced by that row's unit.
    QString missing = QStringLiteral("kg");
    r = Run(g, [&] { return g.Execute(missing); }, [&] {
        EXPECT_EQ(g.edtNo->Text(), QStringLiteral("1"));
        PickKeys::Key(Qt::Key_F7);
    });
    EXPECT_EQ(r, 115);
    EXPECT_EQ(missing, QStringLiteral("kg"));
}

// A click on a unit or a row number leaves the keyboard with the row-number
// entry: the number typed next chooses.
TEST_F(GoodsPickWindows, UnitListKeepsTheNumberEntryFocusedAfterAClick)
{
    AddFiveUnits();
    // Shown is the number expected after the click. A click on unit 4 makes it current, so "4"; a
    // click on row number 3 moves nothing, so the entry keeps "1". Null means the number is not
    // checked, since the units' title re-sorts the list.
    struct Case {
        const char* Name;
        bool RowNumbers;
        int Row;
        const char* Shown;
    } cases[] = {
        {"a unit", false, 4, "4"},
        {"a row number", true, 3, "1"},
        {"the units' title", false, 0, nullptr},
        {"the row numbers' header", true, 0, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBWNUNIT f;
        QString name = QStringLiteral("個");
        const Word r = Run(f, [&] { return f.Execute(name); }, [&] {
            TssStringGrid* g = c.RowNumbers ? f.sgrNo : f.sgrUnit;
            QTest::mouseClick(g, Qt::LeftButton, {}, CellMiddle(g, 0, c.Row));
            PickKeys::Process();
            EXPECT_EQ(PickKeys::Focus(), f.edtNo);
            if (c.Shown) {
                EXPECT_EQ(f.edtNo->Text(), QLatin1String(c.Shown));
            }
            // The selection decides what the next digit does: after a click on unit 4, typing 2
            // must give "2", not "42".
            EXPECT_EQ(f.edtNo->selectedText(), f.edtNo->Text()) << "the number is typed over";
            // Without the focus the keys would go to another control, so the callback stops here
            // and Run closes the window.
            if (PickKeys::Focus() != f.edtNo)
                return;
            PickKeys::Type(QStringLiteral("2"));
            PickKeys::Key(Qt::Key_Return);
        });
        EXPECT_EQ(r, 13);
        // The units' title is left out because its click sorts by name, and row 2 is then no
        // longer the second unit in stored order.
        if (c.RowNumbers || c.Row > 0) {
            EXPECT_EQ(name, QStringLiteral("箱")) << "the second row in stored order";
        }
    }
}

// The row-number entry takes two half-width digits and nothing else.
TEST_F(GoodsPickWindows, UnitListNumberEntryTakesOnlyDigits)
{
    AddFiveUnits();
    // Letters, kana, a minus sign and full-width digits are dropped one character at a time, so
    // digits typed before them stay: "1２" keeps "1". The third digit of "123" is refused because
    // the entry is full at two.
    const struct {
        const char* Typed;
        const char* Kept;
    } cases[] = {
        {"a", ""}, {"ａ", ""}, {"１", ""}, {"ア", ""}, {"ｱ", ""}, {"-", ""}, {"3x", "3"}, {"1２", "1"}, {"123", "12"},
    };
    TFMQBWNUNIT f;
    QString name;
    Run(f, [&] { return f.Execute(name); }, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Typed);
            // One window serves all the cases, so the entry is emptied first. Digits left from the
            // case before would use up its two places.
            f.edtNo->SetText(QString());
            PickKeys::Type(QString::fromUtf8(c.Typed), f.edtNo);
            EXPECT_EQ(f.edtNo->Text(), QString::fromUtf8(c.Kept));
        }
        PickKeys::Key(Qt::Key_F7);
    });
}

// Only a double click on a unit or a row number chooses; one on a title
// leaves the list open, the units' title sorting as its clicks do.
TEST_F(GoodsPickWindows, UnitListDoubleClickChoosesOnlyARow)
{
    AddFiveUnits();
    // Chosen marks the rows that must end the window. Each case opens with 個 in row 1 and aims at
    // row 2 or a title, so a choice changes the name to 箱 and no choice leaves it as it was.
    struct Case {
        const char* Name;
        bool RowNumbers;
        int Row;
        bool Chosen;
    } cases[] = {
        {"the units' title", false, 0, false},
        {"the row numbers' header", true, 0, false},
        {"the second unit", false, 2, true},
        {"the second row number", true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBWNUNIT f;
        QString name = QStringLiteral("個");
        const Word r = Run(f, [&] { return f.Execute(name); }, [&] {
            TssStringGrid* g = c.RowNumbers ? f.sgrNo : f.sgrUnit;
            const QPoint mid = CellMiddle(g, 0, c.Row);
            // A double click's first press is a click of its own.
            QTest::mouseClick(g, Qt::LeftButton, {}, mid);
            QTest::mouseDClick(g, Qt::LeftButton, {}, mid);
            PickKeys::Process();
            // A choice is already recorded in ModalResult at this point, while a title leaves
            // mrNone and the window waiting for input.
            EXPECT_EQ(f.ModalResult() == mrNone, !c.Chosen);
            if (!c.RowNumbers && c.Row == 0) {
                EXPECT_EQ(f.SortName, QStringLiteral("UNIT_NM"));
            }
            // F7 is needed only where nothing was chosen. It ends the window with 115, which the
            // checks below tell apart from the 13 of a choice.
            if (f.ModalResult() == mrNone)
                PickKeys::Key(Qt::Key_F7);
        });
        if (c.Chosen) {
            EXPECT_EQ(r, 13);
            EXPECT_EQ(name, QStringLiteral("箱"));
        } else {
            EXPECT_EQ(r, 115);
            EXPECT_EQ(name, QStringLiteral("個"));
        }
    }
}

// The wheel over the units or their row numbers moves the current unit, and
// the row number in the entry - the one Enter chooses - follows it.
TEST_F(GoodsPickWindows, UnitListWheelMovesTheRowTheNumberChooses)
{
    const char* units[] = {"個", "箱", "本", "ケース", "枚"};
    for (int i = 0; i < 5; ++i)
        Exec(QStringLiteral("INSERT INTO QB_UNITMSTR (UNIT_SEQ, UNIT_NM) VALUES (:S, :N)"), {i + 1, QString::fromUtf8(units[i])});
    TFMQBWNUNIT f;
    QString name = QStringLiteral("個");
    // Sends the event straight to the widget, placed at its centre, with no real pointer involved.
    // A delta of 120 is one notch of a standard wheel, positive away from the user, so -120 moves
    // the list one unit down.
    const auto wheel = [](QWidget* W, int Delta) {
        const QPointF at(W->width() / 2.0, W->height() / 2.0);
        QWheelEvent e(at, W->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(W, &e);
    };
    const Word r = Run(f, [&] { return f.Execute(name); }, [&] {
        // The moves are counted from row 1: two notches down reach row 3, and one notch up, sent
        // to the row numbers, comes back to row 2, which is 箱. Another starting row would make the
        // later numbers meaningless.
        ASSERT_EQ(f.edtNo->Text(), QStringLiteral("1"));
        wheel(f.sgrUnit, -120);
        wheel(f.sgrUnit, -120);
        EXPECT_EQ(f.sgrUnit->Row(), 3);
        EXPECT_EQ(f.edtNo->Text(), QStringLiteral("3"));
        wheel(f.sgrNo, 120);
        EXPECT_EQ(f.sgrUnit->Row(), 2) << "the row numbers pass the wheel to the units";
        EXPECT_EQ(f.edtNo->Text(), QStringLiteral("2"));
        PickKeys::Key(Qt::Key_Return, Qt::NoModifier, f.edtNo);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(name, QStringLiteral("箱"));
}

// The row-number entry stands above the row numbers and the units, and the
// sixteen rows end above the guide line, which spans the window.
TEST_F(GoodsPickWindows, UnitListShowsTheRowNumberEntryAboveTheLists)
{
    TFMQBWNUNIT f;
    // Shown without Execute, because only positions are measured and nothing is chosen.
    f.show();
    ASSERT_TRUE(WaitForWindowActive(&f));
    // Maps each control to the window's coordinates, so the rectangles can be compared whatever
    // parent a control sits in.
    const auto inForm = [&f](QWidget* W) { return QRect(W->mapTo(&f, QPoint(0, 0)), W->size()); };
    const QRect no = inForm(f.edtNo), rows = inForm(f.sgrNo), units = inForm(f.sgrUnit);
    const QRect guide = inForm(f.pnlGuideMess);
    EXPECT_TRUE(f.edtNo->isVisible());
    EXPECT_LE(no.bottom(), rows.top());
    EXPECT_LE(no.bottom(), units.top());
    EXPECT_LE(rows.left(), no.left()) << "over the row numbers";
    EXPECT_LE(no.right(), rows.right());
    EXPECT_EQ(rows.top(), units.top());
    EXPECT_LT(rows.bottom(), guide.top());
    EXPECT_LT(units.bottom(), guide.top());
    EXPECT_EQ(guide.width(), f.width());
    f.Close();
}

// With more units than rows, the title and sixteen rows show whole beside as
// many whole row numbers, which never scroll on their own; 16 chooses the
// sixteenth unit shown, and the keys still scroll the units under the numbers.
TEST_F(GoodsPickWindows, UnitListShowsSixteenWholeRowsBesideTheirNumbers)
{
    // The numbers are padded to two digits, U01 to U40, so the names sort the same way as UNIT_SEQ
    // and each name tells its row.
    for (int i = 1; i <= 40; ++i)
        Exec(QStringLiteral("INSERT INTO QB_UNITMSTR (UNIT_SEQ, UNIT_NM) VALUES (:S, :N)"),
             {i, QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0'))});
    // Twenty presses of Down from row 1 reach row 21. Sixteen rows then show 6 to 21, so number 16
    // stands beside U21; unscrolled, it stands beside U16.
    const struct Case {
        const char* Why;
        int Downs;
        const char* Chosen;
    } cases[] = {
        {"the list as it opens", 0, "U16"},
        {"scrolled by the keys", 20, "U21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        TFMQBWNUNIT f;
        QString name = QStringLiteral("U01");
        const Word r = Run(f, [&] { return f.Execute(name); }, [&] {
            for (int i = 0; i < c.Downs; ++i)
                PickKeys::Key(Qt::Key_Down, Qt::NoModifier, f.edtNo);
            EXPECT_EQ(f.sgrUnit->VisibleRowCount(), TFMQBWNUNIT::VisibleRows);
            EXPECT_EQ(f.sgrNo->VisibleRowCount(), TFMQBWNUNIT::VisibleRows);
            EXPECT_EQ(f.sgrNo->TopRow(), 1) << "the numbers stay put";
            for (QScrollBar* bar : f.sgrNo->findChildren<QScrollBar*>())
                EXPECT_FALSE(bar->isVisible()) << "no scroll bar over the row numbers";
            for (int row = 0; row <= TFMQBWNUNIT::VisibleRows; ++row) {
                // Finds the unit row beside a row number. With TopRow at 6, number 1 pairs with
                // row 6 and number 16 with row 21. The title stays in place, so row 0 always pairs
                // with row 0.
                const int unitRow = row == 0 ? 0 : f.sgrUnit->TopRow() - 1 + row;
                // Each grid's own y is added because CellRect counts from the top of its grid.
                // Comparing the bottom edges also catches row heights that differ and drift apart
                // further down.
                EXPECT_EQ(f.sgrNo->y() + f.sgrNo->CellRect(0, row).Bottom, f.sgrUnit->y() + f.sgrUnit->CellRect(0, unitRow).Bottom)
                    << "number " << row << " beside its unit";
            }
            // Emptied so that the two digits typed are the whole number, whatever the Down keys
            // left in the entry.
            f.edtNo->SetText(QString());
            PickKeys::Type(QStringLiteral("16"), f.edtNo);
            PickKeys::Key(Qt::Key_Return, Qt::NoModifier, f.edtNo);
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(name, QString::fromLatin1(c.Chosen));
    }
}

// The parameters are read on opening and written back only on acceptance. Escape returns 0 and
// leaves group 7 as it was, although no such group exists; F4 returns 13 and hands over what the
// fields hold.
TEST_F(GoodsPickWindows, SearchConditionsComeBackOnlyWhenAccepted)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (5, '果物')"));
    Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (-1, 5)"));
    QString name = QStringLiteral("りん"), kasira, code, ecode, type;
    int gr = 7, sire = 0; // group 7 no longer exists
    TFMQBAPGOODSHD f;
    Word r = Run(f, [&] { return f.execute(name, kasira, gr, code, ecode, sire, type); }, [&] {
        EXPECT_EQ(PickKeys::Focus(), f.edtKasira);
        EXPECT_EQ(f.edtName->Text(), QStringLiteral("りん"));
        EXPECT_EQ(f.lblGrName->Caption(), QString()) << "a vanished group shows no name";
        PickKeys::Key(Qt::Key_Escape);
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(gr, 7);

    TFMQBAPGOODSHD g;
    r = Run(g, [&] { return g.execute(name, kasira, gr, code, ecode, sire, type); }, [&] {
        g.edtGrCode->SetFocus();
        PickKeys::Key(Qt::Key_A, Qt::ControlModifier);
        PickKeys::Type(QStringLiteral("9"));
        PickKeys::Key(Qt::Key_Return);
        EXPECT_EQ(PickKeys::Focus(), g.edtGrCode) << "an unknown group keeps the cursor";
        // The group brought in is restored although it has no name either: the fallback is the
        // value on entry, not the last valid group. Codes show padded to three digits, so 7 reads
        // "007".
        EXPECT_EQ(g.edtGrCode->Text(), QStringLiteral("007")) << "the previous value comes back";
        // Typed without Ctrl+A this time. The result is group 5 alone, so the restored text must
        // be typed over, not added to.
        PickKeys::Type(QStringLiteral("5"));
        PickKeys::Key(Qt::Key_Return);
        EXPECT_EQ(g.lblGrName->Caption(), QStringLiteral("果物"));
        EXPECT_EQ(PickKeys::Focus(), g.edtSireCd);
        g.edtCode->SetText(QStringLiteral("A"));
        PickKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(gr, 5);
    EXPECT_EQ(code, QStringLiteral("A"));
    // The supplier field was left empty, and an empty code comes back as 0.
    EXPECT_EQ(sire, 0);
}

// The search dialog with group 5 and supplier 10 known and lists that are
// closed without a choice.
class ClosedListsGoodsHD : public TFMQBAPGOODSHD {
protected:
    // Answers from fixed values, so the tests that use this dialog need no group or supplier rows.
    // Name is emptied for an unknown code, so no earlier name can stay behind.
    bool GroupName(int Code, QString& Name) const override
    {
        Name = Code == 5 ? QStringLiteral("果物") : QString();
        return Code == 5;
    }
    bool SupplierName(int Code, QString& Name) const override
    {
        Name = Code == 10 ? QStringLiteral("青果") : QString();
        return Code == 10;
    }
    // 0 stands for a list closed without a choice, and the field's text is not touched.
    int PickGroup() override { return 0; }
    int PickSupplier() override { return 0; }
};

// An unknown code typed and then the field's list opened and closed without
// a choice: the value the field had when entered still comes back, on Enter,
// on F1 and on the OK button pressed with the mouse.
TEST_F(GoodsPickWindows, SearchConditionsUnknownCodeBeforeAnUnusedListGivesBackTheEntryValue)
{
    struct Case {
        const char* Field;
        int Entry;          // the code brought in, 0 for none
        const char* Shown;  // the field's text on entry
    };
    // Each field is tried empty and filled. Groups are padded to three digits and suppliers to
    // six, so 5 returns as "005" and 10 as "000010", while 0 shows as an empty field.
    const Case cases[] = {{"group", 0, ""}, {"group", 5, "005"}, {"supplier", 0, ""}, {"supplier", 10, "000010"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " " + std::to_string(c.Entry));
        const bool group = std::string(c.Field) == "group";
        QString name, kasira, code, ecode, type;
        int gr = group ? c.Entry : 0, sire = group ? 0 : c.Entry;
        ClosedListsGoodsHD f;
        TssEdit* edit = group ? f.edtGrCode : f.edtSireCd;
        // The field F1 steps back to: the type stands before the group, and the group before the
        // supplier.
        TssEdit* before = group ? f.edtType : f.edtGrCode;
        // 999 is unknown in both fields. Opening and closing the list on top of it must not make
        // 999 the value to fall back to. The focus has to return to the field, or the key sent
        // next would test something else.
        const auto typeUnknownAndOpenList = [&] {
            edit->SetFocus();
            PickKeys::Key(Qt::Key_A, Qt::ControlModifier);
            PickKeys::Type(QStringLiteral("999"));
            PickKeys::Key(Qt::Key_F2);
            ASSERT_EQ(PickKeys::Focus(), edit);
        };
        const Word r = Run(f, [&] { return f.execute(name, kasira, gr, code, ecode, sire, type); }, [&] {
            typeUnknownAndOpenList();
            PickKeys::Key(Qt::Key_Return);
            EXPECT_EQ(edit->Text(), QLatin1String(c.Shown)) << "Enter";
            EXPECT_EQ(PickKeys::Focus(), edit);
            // Repeated before each way of leaving, because the check just made has already put the
            // entry value back.
            typeUnknownAndOpenList();
            PickKeys::Key(Qt::Key_F1);
            EXPECT_EQ(edit->Text(), QLatin1String(c.Shown)) << "F1";
            // F1 restores the value and still moves on, whereas Enter on the same unknown code
            // keeps the cursor in the field.
            EXPECT_EQ(PickKeys::Focus(), before);
            typeUnknownAndOpenList();
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        EXPECT_EQ(r, 13);
        // The field still held 999 when OK was pressed. The window closes with 13 all the same,
        // and the caller gets the code it brought in.
        EXPECT_EQ(group ? gr : sire, c.Entry) << "the OK button";
    }
}

// The search dialog with groups 5 and 6 and suppliers 10 and 11 known, and
// lists that choose the code the test sets and count how often they open.
class ChoosingListsGoodsHD : public TFMQBAPGOODSHD {
public:
    QString Chosen;
    int Opened = 0;

protected:
    // A code counts as known when it gets a name: 5 gives 組5, while 777 gives an empty name and
    // false.
    bool GroupName(int Code, QString& Name) const override
    {
        Name = Code == 5 || Code == 6 ? QStringLiteral("組%1").arg(Code) : QString();
        return !Name.isEmpty();
    }
    bool SupplierName(int Code, QString& Name) const override
    {
        Name = Code == 10 || Code == 11 ? QStringLiteral("先%1").arg(Code) : QString();
        return !Name.isEmpty();
    }
    int PickGroup() override { return Choose(edtGrCode); }
    int PickSupplier() override { return Choose(edtSireCd); }

private:
    // Writes the chosen code into the field as it is, without padding, and returns 13 even for a
    // code that has no name. Whether 777 may stay is thus left to the dialog's own check.
    int Choose(TssEdit* E)
    {
        ++Opened;
        E->SetText(Chosen);
        return 13;
    }
};

// The other field's list pressed with the mouse while a code is typed in
// one: the field left is checked against its own value on entry (a refused
// code comes back and keeps the cursor, and no list opens); the list opened
// checks its choice against its own field's value on entry.
TEST_F(GoodsPickWindows, SearchConditionsListOfTheOtherFieldChecksTheFieldLeftFirst)
{
    // Take supplier 999 typed, then the group list pressed: 999 is refused, "000010" returns, and
    // the group stays "005" with its list unopened. With 11 typed the supplier becomes "000011"
    // and the list opens; choosing 6 is kept, while 777 gives back "005" without disturbing the
    // 11.
    struct Case {
        const char* List;       // "group" or "supplier": the list pressed
        const char* Typed;      // typed in the other field
        const char* Chosen;     // chosen in the list when it opens
        bool Opens;
        const char* LeftShows;  // the other field afterwards
        const char* ListShows;  // the list's field afterwards
        int Gr, Sire;           // taken with the OK button
    };
    // Brought in: group 5 ("005") and supplier 10 ("000010").
    const Case cases[] = {
        {"group", "999", "6", false, "000010", "005", 5, 10},
        {"group", "11", "6", true, "000011", "6", 6, 11},
        {"group", "11", "777", true, "000011", "005", 5, 11},
        {"supplier", "999", "11", false, "005", "000010", 5, 10},
        {"supplier", "6", "11", true, "006", "11", 6, 11},
        {"supplier", "6", "777", true, "006", "000010", 6, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.List) + " list, " + c.Typed + " typed, " + c.Chosen + " chosen");
        const bool group = std::string(c.List) == "group";
        QString name, kasira, code, ecode, type;
        int gr = 5, sire = 10;
        ChoosingListsGoodsHD f;
        // Set before Run, since the list opens inside the dialog's event loop and reads it there.
        f.Chosen = QLatin1String(c.Chosen);
        TssEdit* left = group ? f.edtSireCd : f.edtGrCode;
        TssEdit* listed = group ? f.edtGrCode : f.edtSireCd;
        const Word r = Run(f, [&] { return f.execute(name, kasira, gr, code, ecode, sire, type); }, [&] {
            left->SetFocus();
            PickKeys::Key(Qt::Key_A, Qt::ControlModifier);
            PickKeys::Type(QLatin1String(c.Typed));
            QTest::mouseClick(group ? f.btnGr : f.btnSire, Qt::LeftButton);
            EXPECT_EQ(left->Text(), QLatin1String(c.LeftShows));
            // A code accepted from the list stands as the list wrote it, "6", while a code typed
            // and then left is padded, "006".
            EXPECT_EQ(listed->Text(), QLatin1String(c.ListShows));
            EXPECT_EQ(f.Opened, c.Opens ? 1 : 0);
            // An opened list takes the cursor to its own field, even when its choice was refused.
            // If the list did not open, the cursor stays where the refused code was typed.
            EXPECT_EQ(PickKeys::Focus(), c.Opens ? listed : left);
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(gr, c.Gr);
        EXPECT_EQ(sire, c.Sire);
    }
}

TEST_F(GoodsPickWindows, SearchConditionsMatchTypedWildcardsLiterally)
{
    AddGoods(1, QStringLiteral("A1"), QStringLiteral("50%引き"));
    AddGoods(2, QStringLiteral("A2"), QStringLiteral("500円引き"));
    AddGoods(3, QStringLiteral("B_1"), QStringLiteral("箱"));
    AddGoods(4, QStringLiteral("BX1"), QStringLiteral("箱"));
    // The four goods get initials ﾜ, ﾜ, ﾊ, ﾊ, suppliers 10, 20, 30, 40, and type M33 except for
    // goods 4 with M_3. Each wildcard character thus has a near match that only a pattern would
    // find.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_INI = CASE WHEN GOODS_SEQ < 3 THEN 'ﾜ' ELSE 'ﾊ' END, CSTM_CD = "
                        "GOODS_SEQ * 10, GOODS_TYPE = CASE GOODS_SEQ WHEN 4 THEN 'M_3' ELSE 'M33' END"));
    // Runs the condition as a caller would: the text is appended to WHERE 1 = 1, so it must be
    // empty or start with its own AND, and the values are bound by name. Sorting by code makes the
    // lists comparable.
    auto codes = [this](const TQBSqlText& C) {
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT G.GOODS_CD FROM QB_GODSMSTR G WHERE 1 = 1") + C.Text +
                       QStringLiteral(" ORDER BY G.GOODS_CD"));
        for (const auto& p : C.Params)
            q.ParamByName(p.first)->Value = p.second;
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.Fields(0)->GetAsString();
        return out;
    };
    const QString G = QStringLiteral("G");
    // As a pattern, 0% would also find the 0 in 500円引き (A2). Taken literally, it occurs only in
    // 50%引き.
    EXPECT_EQ(codes(TFMQBAPGOODSHD::ConditionSql(G, QStringLiteral("0%"), {}, 0, {}, {}, 0, {})), QStringList{"A1"});
    EXPECT_EQ(codes(TFMQBAPGOODSHD::ConditionSql(G, {}, {}, 0, QStringLiteral("B_"), {}, 0, {})),
              QStringList{"B_1"}) << "a code bound compares as text, no pattern: \"BX1\" lies before \"B_\"";
    // As a pattern, _3 would match M33 as well and return all four goods.
    EXPECT_EQ(codes(TFMQBAPGOODSHD::ConditionSql(G, {}, {}, 0, {}, {}, 0, QStringLiteral("_3"))), QStringList{"BX1"});
    // Three conditions together: the initial ﾜ leaves A1 and A2, the upper code bound A1 drops A2,
    // and supplier 10 is that of goods 1.
    EXPECT_EQ(codes(TFMQBAPGOODSHD::ConditionSql(G, {}, QStringLiteral("ﾜ"), 0, {}, QStringLiteral("A1"), 10, {})),
              QStringList{"A1"});
    // With every field empty or 0 no text is added, so the caller's query stays unrestricted.
    EXPECT_TRUE(TFMQBAPGOODSHD::ConditionSql(G, {}, {}, 0, {}, {}, 0, {}).Text.isEmpty());
}

} // namespace
