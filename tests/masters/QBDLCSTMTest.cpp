// The bulk deletion of partners: who is offered, the questions, the right,
// the deletion in one transaction with a re-check of each partner, a break
// after some partners, and the candidate list's order.
#include "masters/QBDLCSTM.h"

#include "PartnerListsTestFixture.h"
#include "controls/ssMessageDialog.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/Forms.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "support/TitleGestures.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

class BulkPartnerDeletion : public PartnerListsDb {
protected:
    void SetUp() override
    {
        PartnerListsDb::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 1; i <= 5; ++i)
            AddToku(i, QStringLiteral("得意先%1").arg(i));
        AddToku(999999, QStringLiteral("諸口"));
        AddToku(6, QStringLiteral("残高あり"));
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 100 WHERE CSTM_CD = 6"));
        AddToku(7, QStringLiteral("最近の取引"));
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD, KND_DENPYO_INP, TRD_YMD, KND_KW_CNV) "
                            "VALUES (1, 7, 7, 1, 20230401, 2)"));
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD, KND_DENPYO_INP, TRD_YMD, KND_KW_CNV) "
                            "VALUES (2, 2, 2, 1, 20230331, 2)"));
    }
    // Opens the screen, runs User inside and closes it.
    void Run(TFMQBDLCSTM& F, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&F, User] {
            EXPECT_TRUE(WaitForWindowActive(&F));
            if (F.isVisible())
                User();
            if (F.isVisible())
                F.Close();
        });
        F.Execute(true, true);
    }
    QList<int> Listed(const TFMQBDLCSTM& F)
    {
        QList<int> out;
        for (const TDelCstm_Rec& r : F.FDelCstmList)
            out << r.CSTM_CD;
        return out;
    }
    int Count() { return Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR")); }
};

TEST_F(BulkPartnerDeletion, OnlyIdlePartnersAreOfferedAndAllOfThemGo)
{
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    f->OnPrintDelList = [](int, const QStringList&) {};
    Run(*f, [&] {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("得意先の一括削除"));
        EXPECT_EQ(Listed(*f), (QList<int>{1, 2, 3, 4, 5})) << "no sundry code, balance or recent trade";
        EXPECT_TRUE(f->ConditionText().contains(QStringLiteral("(令和 5年 4月)"))) << f->ConditionText().toStdString();
        EXPECT_EQ(f->sgrMain->Cells(1, 1), QStringLiteral("000001"));
        EXPECT_EQ(f->sgrMain->Cells(8, 1), QStringLiteral("取引なし"));
        // Nothing ticked: error 777.
        EXPECT_FALSE(f->btnF4Click());
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.back().ErrNo, 777);
        f->SelectAll(true);
        // Cancel to the print question, Abort to the warning: nothing goes.
        OnBox = [](const TQBMessageRequest& r) {
            return r.Buttons.Contains(dbkCancel) ? dmrCancel : r.Buttons.Contains(dbkAbort) ? dmrAbort : dmrOk;
        };
        EXPECT_FALSE(f->btnF4Click());
        OnBox = [](const TQBMessageRequest& r) {
            return r.Buttons.Contains(dbkCancel) ? dmrNo : r.Buttons.Contains(dbkAbort) ? dmrAbort : dmrOk;
        };
        EXPECT_FALSE(f->btnF4Click());
        EXPECT_EQ(Count(), 8);
        OnBox = [](const TQBMessageRequest& r) {
            return r.Buttons.Contains(dbkCancel) ? dmrNo : r.Buttons.Contains(dbkAbort) ? dmrContinue : dmrOk;
        };
        EXPECT_TRUE(f->btnF4Click());
    });
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(f->Closed());
    EXPECT_TRUE(BoxTexts().contains(
        QStringLiteral("削除処理が正常に終了しました。\n\n削除可能な得意先をすべて削除したため、\n当画面を閉じます。")));
    EXPECT_TRUE(BoxTexts().contains(
        QStringLiteral("選択した 5件の得意先を削除します。\n削除した得意先は復元できません。\n\n削除処理を続行しますか？")));
    EXPECT_EQ(Int(QStringLiteral("SELECT CSTM_CD FROM QB_URDENPYO WHERE DENPYO_ID = 2")), 999999)
        << "a deleted customer's slips go to the sundry customer";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKULINK WHERE CSTM_CD BETWEEN 1 AND 5")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
}

TEST_F(BulkPartnerDeletion, ABreakAfterTwoOfFiveCommitsTwoAndReportsTheDeletion)
{
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    f->OnPrintDelList = [](int, const QStringList&) {};
    int polled = 0;
    f->OnBreakCheck = [&polled] { return ++polled == 2; };
    Answer = dmrContinue;
    OnBox = [](const TQBMessageRequest& r) {
        return r.Buttons.Contains(dbkCancel) ? dmrNo : r.Buttons.Contains(dbkAbort) ? dmrContinue : dmrOk;
    };
    Run(*f, [&] {
        f->SelectAll(true);
        EXPECT_TRUE(f->btnF4Click());
        EXPECT_EQ(f->DeletedCodes, (QList<int>{1, 2}));
        EXPECT_EQ(Listed(*f), (QList<int>{3, 4, 5})) << "the other three stay listed";
    });
    EXPECT_EQ(Count(), 6);
    // The rebuilt list says what it says after any deletion.
    EXPECT_TRUE(BoxTexts().contains(QStringLiteral("削除処理が正常に終了しました。")));
    for (const QString& t : BoxTexts())
        EXPECT_FALSE(t.contains(QStringLiteral("中断"))) << t.toStdString();
}

TEST_F(BulkPartnerDeletion, APartnerThatTradedSinceTheListIsKept)
{
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    f->OnPrintDelList = [](int, const QStringList&) {};
    OnBox = [](const TQBMessageRequest& r) {
        return r.Buttons.Contains(dbkCancel) ? dmrNo : r.Buttons.Contains(dbkAbort) ? dmrContinue : dmrOk;
    };
    Run(*f, [&] {
        f->ToggleRow(0);
        f->ToggleRow(2);
        // Another workstation enters a slip for customer 3 meanwhile.
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD, KND_DENPYO_INP, TRD_YMD, KND_KW_CNV) "
                            "VALUES (3, 3, 3, 1, 20240410, 2)"));
        EXPECT_TRUE(f->btnF4Click());
        EXPECT_EQ(f->DeletedCodes, QList<int>{1});
        EXPECT_EQ(f->SkippedCodes, QList<int>{3});
    });
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 3")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 0);
    EXPECT_TRUE(BoxTexts().contains(QStringLiteral("削除処理が正常に終了しました。")));
    for (const QString& t : BoxTexts())
        EXPECT_FALSE(t.contains(QStringLiteral("削除できなくなった"))) << t.toStdString();
}

// Every build starts with nothing ticked: a refresh, and a return from
// another window of the program; the screen's own message boxes do not
// rebuild. A tick needs a press and a release on the same cell.
TEST_F(BulkPartnerDeletion, EveryBuildStartsUntickedAndAClickIsPressAndReleaseOnOneCell)
{
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    auto ticked = [&f] {
        int n = 0;
        for (const TDelCstm_Rec& r : f->FDelCstmList)
            n += r.IS_SELECT_DEL ? 1 : 0;
        return n;
    };
    auto cellPoint = [&f](int Col, int Row) {
        const TRect r = f->sgrMain->CellRect(Col, Row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    // The wait windows of a build leave no window active here, where no
    // window manager hands the focus back.
    auto activate = [&f] {
        QApplication::setActiveWindow(f.get());
        return WaitForWindowActive(f.get());
    };
    Run(*f, [&] {
        ASSERT_EQ(f->FDelCstmList.size(), 5);
        ASSERT_TRUE(activate());
        FlushScreenEvents();
        QTest::mousePress(f->sgrMain, Qt::LeftButton, {}, cellPoint(0, 1));
        QTest::mouseRelease(f->sgrMain, Qt::LeftButton, {}, cellPoint(0, 2));
        FlushScreenEvents();
        EXPECT_EQ(ticked(), 0) << "press and release on different rows";
        QTest::mouseClick(f->sgrMain, Qt::LeftButton, {}, cellPoint(0, 2));
        FlushScreenEvents();
        EXPECT_EQ(ticked(), 1);
        EXPECT_TRUE(f->FDelCstmList.at(1).IS_SELECT_DEL);
        EXPECT_TRUE(f->sgrMain->Cells(0, 2).isEmpty()) << "the box is painted, not written";

        // "最新の情報に更新"
        ASSERT_NE(f->mnuitmRefresh, nullptr);
        f->mnuitmRefresh->trigger();
        EXPECT_EQ(ticked(), 0) << "a refresh starts unticked";

        f->SelectAll(true);
        ASSERT_TRUE(activate());
        FlushScreenEvents();
        // A message box of the screen's own leaves the ticks.
        TQBMessageDialogHook saved = SetMessageDialogHook({});
        bool wasActive = false;
        SetMessageDialogShowHook([&wasActive](TfmMDialog* d) {
            QTimer::singleShot(0, d, [d, &wasActive] {
                wasActive = WaitForWindowActive(d);
                FlushScreenEvents();
                d->SetModalResult(mrOk);
            });
        });
        InfoMessage(QStringLiteral("確認"));
        SetMessageDialogShowHook({});
        SetMessageDialogHook(saved);
        EXPECT_TRUE(wasActive);
        ASSERT_TRUE(activate());
        FlushScreenEvents();
        EXPECT_EQ(ticked(), 5) << "no rebuild after the screen's own message box";

        // Another window of the program takes the focus and gives it back.
        TForm other(nullptr);
        other.resize(200, 100);
        other.setWindowModality(Qt::ApplicationModal);
        other.show();
        ASSERT_TRUE(WaitForWindowActive(&other));
        FlushScreenEvents();
        other.close();
        activate();
        FlushScreenEvents();
        EXPECT_EQ(f->FDelCstmList.size(), 5);
        EXPECT_EQ(ticked(), 0) << "the return rebuilds the list";
        // The build's own windows do not rebuild it again on the way back.
        f->SelectAll(true);
        ASSERT_TRUE(activate());
        FlushScreenEvents();
        EXPECT_EQ(ticked(), 5);
    });
}

TEST_F(BulkPartnerDeletion, WithoutTheRightOrOnAPeerNothingIsAsked)
{
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    Run(*f, [&] {
        f->SelectAll(true);
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        EXPECT_FALSE(f->btnF4Click());
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("Z2_3"));
        TLK_EXEINFO.PcRole = 1;
        EXPECT_FALSE(f->btnF4Click());
        TLK_EXEINFO.PcRole = 2;
    });
    EXPECT_EQ(Count(), 8);
    for (const QString& t : BoxTexts())
        EXPECT_FALSE(t.contains(QStringLiteral("一覧表を印刷しますか"))) << "refused before the question";
}

TEST_F(BulkPartnerDeletion, AMissingStaffMemberHidesAPartnerButTheNoneCodeDoesNot)
{
    AddToku(8, QStringLiteral("担当者なし"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = 55 WHERE CSTM_CD = 8"));
    Exec(QStringLiteral("DELETE FROM QB_TANTMSTR"));
    Exec(QStringLiteral("DELETE FROM QB_CATEMSTR"));
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    Run(*f, [&] { EXPECT_EQ(Listed(*f), (QList<int>{1, 2, 3, 4, 5})); });
}

TEST_F(BulkPartnerDeletion, NoCandidateClosesTheScreenAtOnce)
{
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 1"));
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    Run(*f, [] {});
    EXPECT_TRUE(f->Closed());
    EXPECT_TRUE(BoxTexts().contains(QStringLiteral("削除可能な得意先が 0件のため、\n当画面を閉じます。")));
}

// The selection cell of a row the screen holds the lock of paints a
// centred 17 by 17 check box, ticked when the row is chosen; a row another
// user holds shows the cell's yellow alone.
// A column the user moves stays where it was put: the next tick writes
// every value under its own heading, the selection column keeps its box
// and its clicks, and a heading sorts by its own column.
TEST_F(BulkPartnerDeletion, AMovedColumnKeepsItsPlaceThroughTicksAndSorts)
{
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    auto cellPoint = [&f](int Col, int Row) {
        const TRect r = f->sgrMain->CellRect(Col, Row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    Run(*f, [&] {
        ASSERT_EQ(f->FDelCstmList.size(), 5);
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(WaitForWindowActive(f.get()));
        FlushScreenEvents();
        const QString lastTrade = f->sgrMain->Cells(8, 2);
        const QString code = f->sgrMain->Cells(1, 2);
        f->sgrMain->MoveColumn(8, 0); // 最終取引 to the front
        ASSERT_EQ(f->sgrMain->Cells(0, 0), QStringLiteral("最終取引"));
        QTest::mouseClick(f->sgrMain, Qt::LeftButton, {}, cellPoint(1, 2)); // the selection column, now second
        FlushScreenEvents();
        EXPECT_TRUE(f->FDelCstmList.at(1).IS_SELECT_DEL);
        f->SelectAll(false);
        EXPECT_EQ(f->sgrMain->Cells(0, 0), QStringLiteral("最終取引"));
        EXPECT_EQ(f->sgrMain->Cells(0, 2), lastTrade);
        EXPECT_TRUE(f->sgrMain->Cells(1, 2).isEmpty()) << "the selection cell holds no text";
        EXPECT_EQ(f->sgrMain->Cells(2, 2), code);
        QTest::mouseClick(f->sgrMain, Qt::LeftButton, {}, cellPoint(0, 0));
        FlushScreenEvents();
        QList<int> days;
        for (const TDelCstm_Rec& r : f->FDelCstmList)
            days << r.LAST_TRADE_YMD;
        EXPECT_TRUE(std::is_sorted(days.begin(), days.end()) || std::is_sorted(days.rbegin(), days.rend()))
            << "sorted by the last trade";
        f->Close();
    });
}

// A title click sorts; widening that column by its title's edge, a press
// and a release on the one title, leaves the order as it was.
TEST_F(BulkPartnerDeletion, WideningAColumnByItsTitleEdgeKeepsTheOrder)
{
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    Run(*f, [&] {
        ASSERT_EQ(f->FDelCstmList.size(), 5);
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(WaitForWindowActive(f.get()));
        FlushScreenEvents();
        const int codeCol = 1;
        ASSERT_EQ(f->sgrMain->Cells(codeCol, 1).toInt(), f->FDelCstmList.at(0).CSTM_CD);
        QList<QList<int>> orders;
        for (int i = 0; i < 2; ++i) {
            ClickTitle(f->sgrMain, codeCol);
            FlushScreenEvents();
            orders << Listed(*f);
        }
        ASSERT_NE(orders[0], orders[1]) << "each title click sorts";
        const int width = f->sgrMain->ColWidths(codeCol);
        ASSERT_TRUE(WidenByTitleEdge(f->sgrMain, codeCol, 30));
        FlushScreenEvents();
        EXPECT_GT(f->sgrMain->ColWidths(codeCol), width) << "the column was widened";
        EXPECT_EQ(Listed(*f), orders[1]) << "a resize is no title click";
        f->Close();
    });
}

TEST_F(BulkPartnerDeletion, TheSelectionCellPaintsACentredCheckBoxOnlyOnLockedRows)
{
    std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_3"));
    Run(*f, [&] {
        ASSERT_EQ(f->FDelCstmList.size(), 5);
        f->FDelCstmList[1].IS_SELECT_DEL = true;
        f->FDelCstmList[2].IS_LOCK = false; // held by another user
        f->sgrMain->SetRow(4);              // the current row away from the rows read
        f->sgrMain->repaint();
        const QImage img = f->sgrMain->grab().toImage();
        // The cell's own paint is its yellow; whatever else lies inside the
        // yellow is what the cell painted on it.
        struct Box {
            QRect Cell;     // the yellow's extent
            int Marked = 0; // pixels on it that are not yellow
            int Dark = 0;   // of them, dark ones (frame and tick)
            QRect Bounds;   // where they lie
        };
        const QColor yellow(Qt::yellow);
        auto read = [&](int Row) {
            const TRect c = f->sgrMain->CellRect(0, Row);
            const QRect area =
                QRect(c.Left, c.Top, c.Right - c.Left, c.Bottom - c.Top).translated(f->sgrMain->ClientOrigin()) & img.rect();
            Box b;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (img.pixelColor(x, y) == yellow)
                        b.Cell |= QRect(x, y, 1, 1);
            for (int y = b.Cell.top(); y <= b.Cell.bottom(); ++y)
                for (int x = b.Cell.left(); x <= b.Cell.right(); ++x)
                    if (const QColor p = img.pixelColor(x, y); p != yellow) {
                        ++b.Marked;
                        b.Dark += p.lightness() < 128 ? 1 : 0;
                        b.Bounds |= QRect(x, y, 1, 1);
                    }
            return b;
        };
        const Box open = read(1), ticked = read(2), none = read(3);
        ASSERT_GT(none.Cell.width(), 30) << "the selection column is yellow";
        EXPECT_EQ(none.Marked, 0) << "no box without the lock";
        ASSERT_GT(open.Marked, 0) << "a box on a locked row";
        for (const Box& b : {open, ticked}) {
            EXPECT_EQ(b.Bounds.width(), 17);
            EXPECT_EQ(b.Bounds.height(), 17);
            EXPECT_LE(std::abs(b.Bounds.center().x() - b.Cell.center().x()), 1) << "centred across";
            EXPECT_LE(std::abs(b.Bounds.center().y() - b.Cell.center().y()), 1) << "centred down";
        }
        EXPECT_GT(ticked.Dark, open.Dark) << "the tick adds its mark";
        // The two boxes differ only in the mark inside them.
        EXPECT_EQ(ticked.Bounds.size(), open.Bounds.size());
    });
}

TEST(DelCstmSort, EveryOrderEndsWithTheCodeAndDescendingReversesAll)
{
    auto rec = [](int Code, const QString& Ini, int Tanto, bool Lock, bool Sel) {
        TDelCstm_Rec r;
        r.CSTM_CD = Code;
        StrToFixed(r.INITIAL_WORD, 2, Ini);
        r.TANTO_CD = Tanto;
        r.IS_LOCK = Lock;
        r.IS_SELECT_DEL = Sel;
        return r;
    };
    const QList<TDelCstm_Rec> base = {rec(3, QStringLiteral("ｲ"), 1, true, false), rec(1, QStringLiteral("ｲ"), 2, false, false),
                                      rec(2, QStringLiteral("ｱ"), 1, true, true)};
    auto codes = [](const QList<TDelCstm_Rec>& L) {
        QList<int> out;
        for (const auto& r : L)
            out << r.CSTM_CD;
        return out;
    };
    const struct {
        TKindSort Kind;
        bool Asc;
        QList<int> Codes;
    } cases[] = {{ksCode, true, {1, 2, 3}},    {ksInitial, true, {2, 1, 3}}, {ksInitial, false, {3, 1, 2}},
                 {ksTanto, true, {2, 3, 1}},   {ksSel, true, {2, 3, 1}},     {ksSel, false, {1, 3, 2}}};
    for (const auto& c : cases) {
        QList<TDelCstm_Rec> l = base;
        SortDelCstmList(l, c.Kind, c.Asc);
        EXPECT_EQ(codes(l), c.Codes) << int(c.Kind) << " " << c.Asc;
    }
}

} // namespace
