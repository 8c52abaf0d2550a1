// The supplier selection list: which suppliers it lists (access group,
// hidden, sundry, kind of trade, kana-row tabs, search conditions), the code
// field (a row number of the visible page, else a supplier code), single and
// multiple selection with the 1000 limit, the tab and conditions handed back,
// and the sort by the payment term.
#include "masters/QBSLSIIRE.h"
#include "masters/QBRCSIIRE.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDMQB_MRL.h"
#include "core/QBProgramMutex.h"
#include "platform/win/Folders.h"
#include "shell/QBTextUtils.h"
#include "shell/QBSystemIni.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "shell/QBDialogs.h"
#include "support/CorporateStandIn.h"
#include "support/TitleGestures.h"
#include <QWheelEvent>
#include <QTest>
#include <QDir>
#include <QTemporaryDir>
#include <QScopeGuard>
#include "shell/QBExport.h"
#include <QFile>
#include <QStringDecoder>
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

struct SireKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class QBSLSIIRETest : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        M()->OnOtherMessage = [this](int ErrNo, const QString& Text) { FMessages << QStringLiteral("%1:%2").arg(ErrNo).arg(Text); };
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            FMessages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return FAnswer;
        });
        // Twelve suppliers 1..12 with the initials of the kana rows, and 123.
        const QStringList initials{QStringLiteral("ｱｲ"), QStringLiteral("ｶｷ"), QStringLiteral("ｷｸ"),
                                   QStringLiteral("ｻｼ"), QStringLiteral("ﾊﾋ"), QStringLiteral("ﾜｵ"),
                                   QStringLiteral(""),   QStringLiteral("AB"), QStringLiteral("ｺｺ"),
                                   QStringLiteral("ﾝﾝ"), QStringLiteral("ﾏﾐ"), QStringLiteral("ﾀﾁ")};
        for (int i = 1; i <= 12; ++i)
            AddSupplier(i, initials.at(i - 1), QStringLiteral("仕入先%1").arg(i));
        AddSupplier(123, QStringLiteral("ｶﾞ"), QStringLiteral("百二十三商会"));
        AddSupplier(999999, QStringLiteral("ｱｱ"), QStringLiteral("諸口"));
        AddSupplier(50, QStringLiteral("ｱｱ"), QStringLiteral("隠れ"), 0);
        AddSupplier(51, QStringLiteral("ｱｱ"), QStringLiteral("現金のみ"), 1, 0);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET BRANCH_NM = '本店', CLOSE_DAY = 99, SIGHT = 1,"
                                       " RCV_PAY_DAY = 99, TODAY_ZAN = 1234567 WHERE CSTM_CD = 2"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET CLOSE_DAY = 20, SIGHT = 2, RCV_PAY_DAY = 10 WHERE CSTM_CD = 3"));
    }
    void TearDown() override
    {
        SetMessageDialogHook({});
        QBSLSIIREHooks() = TQBSLSIIREHooks();
        ResetQBDialogHooks();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        LookupMasterDb::TearDown();
    }
    void AddSupplier(int Code, const QString& Initial, const QString& Name, int IsDsp = 1, int Kake = 1)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM, IS_USE_KAKE)"
                                       " VALUES (:C, :I, :N, :K)"),
                        {Code, Initial, Name, Kake});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :C, :D)"),
                        {Code, IsDsp});
    }
    // Runs the list; User acts once it is active and its rows are loaded.
    template <class F>
    Word Run(TFMQBSLSIIRE& L, F&& Call, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&L, User] {
            EXPECT_TRUE(WaitForWindowActive(&L));
            User();
            if (L.isVisible())
                L.Close();
        });
        return Call();
    }
    QList<int> Codes(const TFMQBSLSIIRE& L) const
    {
        QList<int> c;
        for (const auto& r : L.Rows)
            c << r.CSTM_CD;
        return c;
    }
    QStringList FMessages;
    TssMDialogModalResult FAnswer = dmrYes;
};

TEST_F(QBSLSIIRETest, TypedThreeIsARowAndOneTwoThreeACode)
{
    int code = 0;
    {
        TFMQBSLSIIRE l;
        const Word r = Run(l, [&] { return l.Execute(true, QStringLiteral("ALL"), code); }, [&] {
            EXPECT_EQ(l.dbgSire->Cells(0, 1), QStringLiteral("000001"));
            EXPECT_EQ(l.edtNo->Text(), QStringLiteral("1"));
            SireKeys::Type(QStringLiteral("3"), l.edtNo);
            SireKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(code, 3) << "the third visible row";
    }
    {
        TFMQBSLSIIRE l;
        const Word r = Run(l, [&] { return l.Execute(true, QStringLiteral("ALL"), code); }, [&] {
            EXPECT_EQ(l.dbgSire->Cells(0, l.dbgSire->Row()), QStringLiteral("000003")) << "opens on the code given";
            l.edtNo->SetText(QString());
            SireKeys::Type(QStringLiteral("123"), l.edtNo);
            SireKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(code, 123);
    }
    {
        // Neither a row nor a listed supplier: nothing chosen; then F4 on
        // an empty field ends without a choice.
        TFMQBSLSIIRE l;
        const Word r = Run(l, [&] { return l.Execute(true, QStringLiteral("ALL"), code); }, [&] {
            l.edtNo->SetText(QStringLiteral("999999"));
            SireKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
            EXPECT_TRUE(l.isVisible());
            EXPECT_EQ(l.edtNo->Text(), QString::number(l.dbgSire->Row() - l.dbgSire->TopRow() + 1));
            l.edtNo->SetText(QString());
            SireKeys::Key(Qt::Key_F4, Qt::NoModifier, l.edtNo);
        });
        EXPECT_EQ(r, 115);
        EXPECT_EQ(code, 123) << "unchanged";
    }
}

// The code field takes what a row number or a supplier code can be: digits
// only, six at most.
TEST_F(QBSLSIIRETest, TheCodeFieldTakesSixDigitsAtMost)
{
    TFMQBSLSIIRE l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        const struct {
            const char* Typed;
            const char* Kept;
        } cases[] = {{"12", "12"}, {"1a2", "12"}, {"ｱ3-4 ", "34"}, {"1234567", "123456"}, {"０1", "1"}};
        for (const auto& c : cases) {
            l.edtNo->SetText(QString());
            SireKeys::Type(QString::fromUtf8(c.Typed), l.edtNo);
            EXPECT_EQ(l.edtNo->Text(), QString::fromUtf8(c.Kept)) << c.Typed;
        }
        SireKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
}

// A column the user drags to another place gives the focus back to the
// code field, and the drag sorts nothing.
TEST_F(QBSLSIIRETest, AColumnDraggedByTheUserGivesTheFocusBackToTheCodeField)
{
    TFMQBSLSIIRE l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        const QString sort = l.SortName;
        const bool ascending = l.SortFlg;
        auto mid = [&l](int Col) {
            const TRect r = l.dbgSire->CellRect(Col, 0);
            return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        };
        const QPoint from = mid(2), to = mid(0);
        QTest::mousePress(l.dbgSire, Qt::LeftButton, {}, from);
        SireKeys::Process();
        EXPECT_EQ(SireKeys::Focus(), static_cast<QWidget*>(l.dbgSire)) << "the press takes the focus";
        QTest::mouseMove(l.dbgSire, to);
        QTest::mouseRelease(l.dbgSire, Qt::LeftButton, {}, to);
        SireKeys::Process();
        EXPECT_EQ(l.dbgSire->Cells(0, 0), QStringLiteral("仕入先名")) << "the name column moved to the front";
        EXPECT_EQ(SireKeys::Focus(), static_cast<QWidget*>(l.edtNo));
        EXPECT_EQ(l.SortName, sort);
        EXPECT_EQ(l.SortFlg, ascending);
        SireKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
    // The settings file is shared by the tests of one run.
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("COL"), QString());
}

TEST_F(QBSLSIIRETest, OnlyVisibleSuppliersOfTheKindAreListed)
{
    TFMQBSLSIIRE l;
    int code = 0;
    Run(l, [&] { return l.Execute(true, QStringLiteral("KAKE"), code); }, [&] {
        const QList<int> c = Codes(l);
        EXPECT_FALSE(c.contains(999999));
        EXPECT_FALSE(c.contains(50)) << "hidden for the group";
        EXPECT_FALSE(c.contains(51)) << "no credit trade";
        EXPECT_EQ(c.size(), 13);
        EXPECT_EQ(l.dbgSire->Cells(2, 2), QStringLiteral("仕入先2／本店"));
        EXPECT_EQ(l.dbgSire->Cells(5, 2), QStringLiteral("末"));
        EXPECT_EQ(l.dbgSire->Cells(6, 2), QStringLiteral("翌月末"));
        EXPECT_EQ(l.dbgSire->Cells(7, 2), QStringLiteral("1,234,567"));
        EXPECT_EQ(l.dbgSire->Cells(6, 3), QStringLiteral("2ｶ月10"));
        EXPECT_EQ(l.dbgSire->Cells(5, 3), QStringLiteral("20"));
        EXPECT_TRUE(l.dbgSire->Cells(6, 1).isEmpty());
        l.edtNo->SetText(QStringLiteral("51"));
        SireKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        EXPECT_TRUE(l.isVisible()) << "not listed, also when typed";
    });
}

// The code, the initials, the closing day and the terms stand centred, the
// names left and the balances right, also after a column was dragged.
TEST_F(QBSLSIIRETest, ColumnsAreAlignedByWhatTheyShow)
{
    using A = TAlignment;
    const QList<A> aligned{A::taCenter,       A::taCenter, A::taLeftJustify, A::taLeftJustify,     A::taLeftJustify,
                           A::taCenter,       A::taCenter, A::taRightJustify, A::taRightJustify};
    TFMQBSLSIIRE l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        for (int c = 0; c < aligned.size(); ++c)
            EXPECT_EQ(l.dbgSire->ColAlignment(c), aligned.at(c)) << c;
        // The titles stand in the fixed-pitch gothic, the rows in the grid's
        // own face; the code field is right-aligned.
        for (int c = 0; c < aligned.size(); ++c) {
            EXPECT_EQ(l.dbgSire->CellFont(c, 0).Name(), QStringLiteral("ＭＳ ゴシック")) << c;
            EXPECT_EQ(l.dbgSire->CellFont(c, 1).Name(), l.dbgSire->Font().Name) << c;
        }
        EXPECT_NE(l.dbgSire->Font().Name, QStringLiteral("ＭＳ ゴシック"));
        EXPECT_TRUE(l.edtNo->alignment() & Qt::AlignRight);
        l.dbgSire->MoveColumn(7, 0);
        EXPECT_EQ(l.dbgSire->ColAlignment(0), A::taRightJustify) << "the payables balance, moved to the front";
        EXPECT_EQ(l.dbgSire->ColAlignment(1), A::taCenter) << "the code next to it";
        EXPECT_EQ(l.dbgSire->CellFont(0, 0).Name(), QStringLiteral("ＭＳ ゴシック")) << "the moved title too";
        SireKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
    // The settings file is shared by the tests of one run.
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("COL"), QString());
}

TEST_F(QBSLSIIRETest, TabsAndConditionsComeInAndGoBack)
{
    TFMQBSLSIIRE l;
    TQBSLSIIRE_AP_Rec ap;
    ap.AP_TAB = 3; // "カ"
    ap.AP_Name = QStringLiteral("ignored on a kana tab");
    l.SetLK_APRecord(ap);
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        EXPECT_EQ(l.TabSire->TabIndex(), 2);
        EXPECT_EQ(Codes(l), (QList<int>{2, 3, 9, 123}));
        // F6 steps the tabs: サ, then on to ハ.
        SireKeys::Key(Qt::Key_F6, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(Codes(l), (QList<int>{4}));
        l.ChangeTab(6);
        EXPECT_EQ(Codes(l), (QList<int>{5}));
    });
    const TQBSLSIIRE_AP_Rec back = l.LK_APRecord();
    EXPECT_EQ(back.AP_TAB, 7);
    EXPECT_TRUE(back.AP_Name.isEmpty());

    // The blank tab, "他", and conditions (text typed with LIKE's own signs).
    TFMQBSLSIIRE l2;
    TQBSLSIIRE_AP_Rec ap2;
    ap2.AP_Name = QStringLiteral("仕入先1");
    l2.SetLK_APRecord(ap2);
    Run(l2, [&] { return l2.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        EXPECT_EQ(l2.TabSire->TabIndex(), 13) << "a condition opens on 検";
        EXPECT_EQ(Codes(l2), (QList<int>{1, 10, 11, 12}));
        l2.ChangeTab(11);
        EXPECT_EQ(Codes(l2), (QList<int>{7}));
        l2.ChangeTab(12);
        EXPECT_EQ(Codes(l2), (QList<int>{8, 10}));
        l2.FCond = TQBSLSIIRE_AP_Rec();
        l2.FCond.AP_Name = QStringLiteral("%");
        l2.ChangeTab(13);
        EXPECT_TRUE(Codes(l2).isEmpty()) << "a typed % is a character";
        EXPECT_FALSE(l2.dbgSire->isEnabled());
    });
    EXPECT_EQ(l2.LK_APRecord().AP_TAB, 14);
    EXPECT_EQ(l2.LK_APRecord().AP_Name, QStringLiteral("%"));
}

// A keyboard user reaches the kana tabs with Tab: the strip then shows the
// focus and switches its tabs by Ctrl+Tab, Ctrl+Shift+Tab and the arrows,
// listing the suppliers of the tab at once.
TEST_F(QBSLSIIRETest, TheKanaTabsAreReachedByTabAndSwitchedByCtrlTab)
{
    TFMQBSLSIIRE l;
    TQBSLSIIRE_AP_Rec ap;
    ap.AP_TAB = 3; // "カ"
    l.SetLK_APRecord(ap);
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        ASSERT_EQ(l.TabSire->TabIndex(), 2);
        QWidget* strip = l.TabSire;
        auto toStrip = [&] {
            for (int i = 0; i < 30 && SireKeys::Focus() != strip; ++i)
                SireKeys::Key(Qt::Key_Tab);
            return SireKeys::Focus() == strip;
        };
        auto marked = [&] {
            SireKeys::Process();
            const QImage img = l.TabSire->grab().toImage();
            const QRect tab = l.TabSire->TabRect(l.TabSire->TabIndex()).ToQRect();
            int n = 0;
            for (int y = tab.top(); y <= tab.bottom(); ++y)
                for (int x = tab.left(); x <= tab.right(); ++x)
                    n += img.pixelColor(x, y) == FocusMarkColor();
            return n > tab.width();
        };
        ASSERT_TRUE(toStrip()) << "Tab reaches the strip";
        EXPECT_TRUE(marked()) << "the focus shows on the selected tab";
        SireKeys::Key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(l.TabSire->TabIndex(), 3);
        EXPECT_EQ(Codes(l), (QList<int>{4})) << "サ";
        // The rows of the tab shown, the number field takes the focus.
        EXPECT_EQ(SireKeys::Focus(), static_cast<QWidget*>(l.edtNo));
        EXPECT_FALSE(marked());
        ASSERT_TRUE(toStrip());
        SireKeys::Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(l.TabSire->TabIndex(), 2);
        EXPECT_EQ(Codes(l), (QList<int>{2, 3, 9, 123})) << "カ";
        ASSERT_TRUE(toStrip());
        SireKeys::Key(Qt::Key_Right);
        EXPECT_EQ(Codes(l), (QList<int>{4}));
        ASSERT_TRUE(toStrip());
        SireKeys::Key(Qt::Key_Left);
        EXPECT_EQ(Codes(l), (QList<int>{2, 3, 9, 123}));
    });
    EXPECT_EQ(l.LK_APRecord().AP_TAB, 3);
}

TEST_F(QBSLSIIRETest, MultipleSelectionMarksAndLimits)
{
    TStringList list(QStringList{QStringLiteral("4")});
    TFMQBSLSIIRE l;
    const Word r = Run(l, [&] { return l.Execute2(true, QStringLiteral("ALL"), &list, true); }, [&] {
        SireKeys::Type(QStringLiteral("2"), l.edtNo);
        SireKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.Sel.List, (QStringList{QStringLiteral("4"), QStringLiteral("2")}));
        EXPECT_TRUE(l.edtNo->Text().isEmpty());
        EXPECT_EQ(l.dbgSire->RowColor(2), clBlue);
        // Chosen again with double choices allowed: asked, Yes adds it twice.
        SireKeys::Type(QStringLiteral("2"), l.edtNo);
        SireKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.Sel.List.count(QStringLiteral("2")), 2);
        EXPECT_EQ(FMessages.value(0), QStringLiteral("0:すでに選択済みですが、再度選択しますか？"));
        // With the user's "選択取消" setting the choice takes the mark away.
        l.KND_ITIRAN_SELECT = 2;
        SireKeys::Type(QStringLiteral("2"), l.edtNo);
        SireKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.Sel.List.count(QStringLiteral("2")), 1);
        // 999 chosen and "全選択" adds one and stops at the limit.
        l.Sel.List.clear();
        for (int i = 0; i < 999; ++i)
            l.Sel.List << QString::number(100000 + i);
        l.btnAllSelect->Click();
        EXPECT_EQ(l.Sel.List.size(), 1000);
        EXPECT_EQ(FMessages.last(), QStringLiteral("594:１０００件までしか選択できません。"));
        // A choice the limit refuses keeps the typed number.
        const int told = FMessages.size();
        SireKeys::Type(QStringLiteral("5"), l.edtNo);
        SireKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(FMessages.size(), told + 1);
        EXPECT_TRUE(FMessages.last().endsWith(QStringLiteral("１０００件までしか選択できません。")));
        EXPECT_EQ(l.Sel.List.size(), 1000);
        EXPECT_EQ(l.edtNo->Text(), QStringLiteral("5"));
        // "全選択" with the selection full: the limit message and nothing
        // else, the typed number included.
        l.btnAllSelect->Click();
        EXPECT_EQ(FMessages.size(), told + 2);
        EXPECT_EQ(FMessages.last(), QStringLiteral("595:１０００件までしか選択できません。"));
        EXPECT_EQ(l.Sel.List.size(), 1000);
        EXPECT_EQ(l.edtNo->Text(), QStringLiteral("5"));
        l.edtNo->SetText(QString());
        l.btnAllClear->Click();
        EXPECT_TRUE(l.Sel.List.isEmpty());
        SireKeys::Type(QStringLiteral("5"), l.edtNo);
        SireKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        SireKeys::Key(Qt::Key_F4, Qt::NoModifier, l.edtNo);
    });
    EXPECT_EQ(r, 13);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), QStringLiteral("5"));
}

// In multiple mode the keys and the wheel only move the current row; a
// click on a row chooses it.
TEST_F(QBSLSIIRETest, MultipleModeMovesWithKeysAndChoosesByClick)
{
    for (int i = 200; i < 260; ++i)
        AddSupplier(i, QStringLiteral("ﾊﾊ"), QStringLiteral("仕入先%1").arg(i));
    TStringList list;
    TFMQBSLSIIRE l;
    Run(l, [&] { return l.Execute2(true, QStringLiteral("ALL"), &list, true); }, [&] {
        const QList<int> codes = Codes(l);
        ASSERT_GE(codes.size(), 30);
        l.MoveCurrentForTest(1);
        SireKeys::Key(Qt::Key_Down, Qt::NoModifier, l.edtNo);
        SireKeys::Key(Qt::Key_Down, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.CurrentCode(), codes.at(2));
        SireKeys::Key(Qt::Key_Up, Qt::NoModifier, l.edtNo);
        SireKeys::Key(Qt::Key_PageDown, Qt::NoModifier, l.edtNo);
        SireKeys::Key(Qt::Key_F3, Qt::NoModifier, l.edtNo);
        SireKeys::Key(Qt::Key_F2, Qt::NoModifier, l.edtNo);
        SireKeys::Key(Qt::Key_End, Qt::NoModifier, l.edtNo);
        SireKeys::Key(Qt::Key_Home, Qt::NoModifier, l.edtNo);
        const QPointF at(l.dbgSire->width() / 2.0, l.dbgSire->height() / 2.0);
        QWheelEvent wheel(at, l.dbgSire->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(l.dbgSire, &wheel);
        SireKeys::Process();
        EXPECT_EQ(l.CurrentCode(), codes.at(1));
        EXPECT_TRUE(l.Sel.List.isEmpty()) << l.Sel.List.join(',').toStdString();
        // A click on the third row chooses it; a second click takes it back.
        const TRect r = l.dbgSire->CellRect(1, 3);
        const QPoint mid((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QTest::mouseClick(l.dbgSire, Qt::LeftButton, {}, mid);
        SireKeys::Process();
        EXPECT_EQ(l.Sel.List, QStringList{QString::number(codes.at(2))});
        SireKeys::Key(Qt::Key_Down, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.Sel.List, QStringList{QString::number(codes.at(2))}) << "Down after a click chooses nothing";
        SireKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
}

TEST_F(QBSLSIIRETest, SortingByTheTermKeepsTheCurrentSupplier)
{
    TFMQBSLSIIRE l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        l.MoveCurrentForTest(3);
        const int sightCol = TFMQBSLSIIRE::ColumnFields().indexOf(QStringLiteral("SIGHT"));
        l.SortByColumn(sightCol);
        EXPECT_EQ(Codes(l).first(), 1) << "term 0 first, then by code";
        EXPECT_EQ(Codes(l).last(), 3);
        l.SortByColumn(sightCol);
        EXPECT_FALSE(l.SortFlg);
        EXPECT_EQ(Codes(l).first(), 3) << "descending: the two-month term first";
        EXPECT_EQ(Codes(l).at(1), 2);
        EXPECT_EQ(Codes(l).last(), 1);
        EXPECT_EQ(l.CurrentCode(), 3);
    });
}

// A title click sorts; widening that column by its title's edge leaves
// the order as it was.
TEST_F(QBSLSIIRETest, WideningAColumnByItsTitleEdgeKeepsTheOrder)
{
    TFMQBSLSIIRE l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        const int sightCol = TFMQBSLSIIRE::ColumnFields().indexOf(QStringLiteral("SIGHT"));
        ClickTitle(l.dbgSire, sightCol);
        ASSERT_EQ(Codes(l).last(), 3) << "by the term: the two-month term last";
        ClickTitle(l.dbgSire, sightCol);
        ASSERT_EQ(Codes(l).first(), 3) << "the same title again: descending";
        const QList<int> sorted = Codes(l);
        const int width = l.dbgSire->ColWidths(sightCol);
        ASSERT_TRUE(WidenByTitleEdge(l.dbgSire, sightCol, 30));
        SireKeys::Process();
        EXPECT_GT(l.dbgSire->ColWidths(sightCol), width) << "the column was widened";
        EXPECT_EQ(Codes(l), sorted) << "a resize is no title click";
        EXPECT_FALSE(l.SortFlg);
        SireKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
    // The settings file is shared by the tests of one run.
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("COL"), QString());
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("SortName"), QStringLiteral("CSTM_CD"));
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("SortFlg"), QStringLiteral("0"));
}

// The list remembers its sort, the widths the user gave its columns and the
// places the user moved them to; a reload writes every row under the moved
// titles.
TEST_F(QBSLSIIRETest, SortColumnWidthsAndOrderAreRememberedForTheNextOpening)
{
    const int nameCol = TFMQBSLSIIRE::ColumnFields().indexOf(QStringLiteral("CSTM_NM"));
    const int sightCol = TFMQBSLSIIRE::ColumnFields().indexOf(QStringLiteral("SIGHT"));
    // The name column dragged to the front: the code column follows it.
    const auto checkMoved = [](TFMQBSLSIIRE& l) {
        EXPECT_EQ(l.dbgSire->Cells(0, 0), QStringLiteral("仕入先名"));
        EXPECT_EQ(l.dbgSire->Cells(1, 0), QStringLiteral("ｺｰﾄﾞ"));
        EXPECT_EQ(l.dbgSire->Cells(2, 0), QStringLiteral("頭"));
        EXPECT_EQ(l.dbgSire->ColWidths(0), 321);
        for (int row = 1; row <= int(l.Rows.size()); ++row) {
            const auto& r = l.Rows[std::size_t(row - 1)];
            EXPECT_EQ(l.dbgSire->Cells(1, row), QStringLiteral("%1").arg(r.CSTM_CD, 6, 10, QLatin1Char('0')));
            EXPECT_TRUE(l.dbgSire->Cells(0, row).startsWith(r.CSTM_NM)) << row;
        }
    };
    {
        TFMQBSLSIIRE l;
        int code = 0;
        Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
            l.dbgSire->SetColWidths(nameCol, 321);
            l.dbgSire->MoveColumn(nameCol, 0);
            // A title click after the move sorts by the column clicked.
            l.SortByColumn(sightCol);
            EXPECT_EQ(l.SortName, QStringLiteral("SIGHT"));
            checkMoved(l);
            SireKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
        });
    }
    TFMQBSLSIIRE again;
    int code = 0;
    Run(again, [&] { return again.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        EXPECT_EQ(again.SortName, QStringLiteral("SIGHT"));
        checkMoved(again);
        SireKeys::Key(Qt::Key_Escape, Qt::NoModifier, again.edtNo);
    });
    // The settings file is shared by the tests of one run.
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("COL"), QString());
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("SortName"), QStringLiteral("CSTM_CD"));
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("SortFlg"), QStringLiteral("0"));
}

// The wheel moves the current supplier a row down or up, like the arrow keys,
// also when the list is longer than the window (the grid alone would scroll).
TEST_F(QBSLSIIRETest, TheWheelMovesTheCurrentSupplierLikeTheArrowKeys)
{
    for (int i = 200; i < 260; ++i)
        AddSupplier(i, QStringLiteral("ﾊﾊ"), QStringLiteral("仕入先%1").arg(i));
    TFMQBSLSIIRE l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        const QList<int> codes = Codes(l);
        ASSERT_GE(codes.size(), 3);
        l.MoveCurrentForTest(1);
        ASSERT_EQ(l.CurrentCode(), codes.at(0));
        const auto wheel = [&l](int delta) {
            const QPointF at(l.dbgSire->width() / 2.0, l.dbgSire->height() / 2.0);
            QWheelEvent e(at, l.dbgSire->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(l.dbgSire, &e);
        };
        wheel(-120);
        EXPECT_EQ(l.CurrentCode(), codes.at(1));
        wheel(-120);
        EXPECT_EQ(l.CurrentCode(), codes.at(2));
        wheel(120);
        EXPECT_EQ(l.CurrentCode(), codes.at(1));
        SireKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
}

TEST_F(QBSLSIIRETest, CorporateNumbersOfTheLoadedSuppliersWithoutOne)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET CORPORATE_NO = '7000012050002' WHERE CSTM_CD <> 2"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET CSTM_NM = '甲, 乙　', ADDRESS1 = '東京都 ', ADDRESS2 = '港区',"
                                   " POSTNO = '105-0001' WHERE CSTM_CD = 2"));
    // An answer for supplier 3, which was not asked about, is not stored.
    const auto search = TCorpStandIn::Install("1180301018771,2,X,Y,1,1,0,0\r\n9111111111111,3,Z,W,1,1,0,0\r\n");
    TFMQBSLSIIRE l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        l.RegisterCorporateNumbers();
        EXPECT_EQ(search->Arguments.value(0), QStringLiteral("S3"));
        EXPECT_EQ(search->InputText(), QStringLiteral(",000002,\"甲, 乙\",東京都港区,105-0001\r\n"));
        EXPECT_EQ(FMessages.value(0), QStringLiteral("0:登録が完了しました。"));
        FMessages.clear();
        l.RegisterCorporateNumbers();
        EXPECT_EQ(FMessages.value(0), QStringLiteral("0:法人番号が未登録の取引先はありません。"));
    });
    EXPECT_FALSE(QFile::exists(CorporateInputFile(search->Folder)));
    EXPECT_FALSE(QDir(search->Folder).exists()) << "the work folder is removed";
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 2")).toString(),
              QStringLiteral("1180301018771"));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_SIREMSTR WHERE CSTM_CD = 3")).toString(),
              QStringLiteral("7000012050002"));
}

// The request drops the trailing blanks of each value (of each address line
// before they are joined) and keeps the leading ones.
TEST_F(QBSLSIIRETest, TheCorporateRequestKeepsLeadingBlanks)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET CORPORATE_NO = '7000012050002' WHERE CSTM_CD <> 2"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET CSTM_NM = :N, ADDRESS1 = :A1, ADDRESS2 = :A2, ADDRESS3 = :A3,"
                                   " POSTNO = :P WHERE CSTM_CD = 2"),
                    {QStringLiteral("　甲乙 　"), QStringLiteral(" 東京都　"), QStringLiteral("　港区 "),
                     QStringLiteral("芝"), QStringLiteral(" 105-0001　")});
    const auto search = TCorpStandIn::Install("1180301018771,2,X,Y,1,1,0,0\r\n");
    TFMQBSLSIIRE l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        l.RegisterCorporateNumbers();
        SireKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
    EXPECT_EQ(search->InputText(), QStringLiteral(",000002,　甲乙,\" 東京都　港区芝\",\" 105-0001\"\r\n"));
}

// "登録" opens the supplier master for a new supplier (as the program's
// start wires it); the supplier stored there is the current row of "全"
// when the list comes back, whatever tab it was on.
TEST_F(QBSLSIIRETest, ASupplierRegisteredFromTheListIsCurrentOnTheFirstTab)
{
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H2_1"));
    TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("H2_1"));
    QBSLSIIREHooks().RegisterSupplier = [](TFMQBSLSIIRE* List, int& Code) -> Word {
        TFMQBRCSIIRE* f = TFMWGPR_001::Create<TFMQBRCSIIRE>(List);
        return List->RunChildMaster(f, [f, &Code] { return f->Execute(false, Code); });
    };
    FAnswer = dmrOk; // "更新します。ＯＫですか？"
    TFMQBSLSIIRE l;
    TQBSLSIIRE_AP_Rec ap;
    ap.AP_TAB = 3; // "カ"
    l.SetLK_APRecord(ap);
    int code = 0;
    Run(l, [&] { return l.Execute(true, QStringLiteral("ALL"), code); }, [&] {
        ASSERT_EQ(l.TabSire->TabIndex(), 2);
        ASSERT_TRUE(l.btnTb1->isEnabled());
        ASSERT_EQ(l.btnTb1->Caption(), QStringLiteral("登録"));
        QTimer::singleShot(0, [this] {
            auto* s = qobject_cast<TFMQBRCSIIRE*>(QApplication::activeModalWidget());
            if (!s) {
                ADD_FAILURE() << "the supplier master did not open";
                return;
            }
            EXPECT_TRUE(WaitForWindowActive(s));
            TLK_SiireRec r;
            s->GetRec(r);
            r.CSTM_Rec.QB_SIIRE_CD = 200;
            StrToFixed(r.CSTM_Rec.CSTM_NM, 32, QStringLiteral("新しい仕入先"));
            r.CSTM_Rec.PAY_CLOSE = 20;
            r.CSTM_Rec.PAY_DAY = 10;
            s->SetRec(r);
            s->btnF4Click();
            EXPECT_EQ(FMessages, QStringList{QStringLiteral("0:更新します。ＯＫですか？")}) << "stored, nothing refused";
            s->Close();
        });
        l.btnTb1->Click();
        EXPECT_EQ(l.TabSire->TabIndex(), 0) << "back on 全";
        EXPECT_TRUE(Codes(l).contains(200));
        EXPECT_EQ(l.dbgSire->Cells(0, l.dbgSire->Row()), QStringLiteral("000200")) << "the new supplier is current";
        EXPECT_EQ(l.edtNo->Text(), QString::number(l.dbgSire->Row() - l.dbgSire->TopRow() + 1));
    });
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT CSTM_NM FROM QB_SIREMSTR WHERE CSTM_CD = 200")).toString(),
              QStringLiteral("新しい仕入先"));
}

// The master screen a registration opened is disposed of as the child-screen
// setting of the selection lists says: type 1 frees it at once, type 2 and
// any other type release it (type 2 waiting for its end, any other leaving
// it to the event loop); what the screen answered is handed back.
TEST_F(QBSLSIIRETest, TheRegistrationsMasterIsDisposedOfAsTheChildScreenSettingSays)
{
    const QString file = AddressViolationErrorControlFileName();
    ASSERT_TRUE(ForcePrivateFolder(UserConfigFolder()));
    struct Case {
        const char* Type;
        bool GoneAtOnce;
    };
    for (const Case& c : {Case{"1", true}, Case{"2", true}, Case{"0", false}, Case{"", false}}) {
        SCOPED_TRACE(c.Type);
        QFile::remove(file);
        ResetAddressViolationErrorControls();
        if (*c.Type) {
            ASSERT_TRUE(WriteProfileString(file, QStringLiteral("SLTOKU/SLSIRE"), QStringLiteral("ControlType"),
                                           QLatin1String(c.Type)));
        }
        TFMQBSLSIIRE l;
        QPointer<TFMWGPR_001> master = TFMWGPR_001::Create<TFMQBRCSIIRE>(&l);
        bool watched = false;
        EXPECT_EQ(l.RunChildMaster(master, [&] {
            watched = l.IsChildAlive(master);
            return Word(13);
        }),
                  13);
        EXPECT_EQ(watched, QByteArray(c.Type) == "2") << "only type 2 watches the screen";
        EXPECT_EQ(master.isNull(), c.GoneAtOnce);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(master.isNull()) << "released";
    }
    QFile::remove(file);
    ResetAddressViolationErrorControls();
}

namespace {
// The shared-master library as a company that uses it answers.
class SharedSupplierMaster : public TDMQB_MRL {
public:
    bool IsUseLink(int, TMRL_SystemType) override { return true; }
};
} // namespace

// With the shared masters in use the list offers "修正" and registers
// suppliers in the shared master's dialog, not in the supplier master
// screen; it comes back on "全".
TEST_F(QBSLSIIRETest, WithTheSharedMasterTheListRegistersAndChangesThere)
{
    WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION"), QStringLiteral("1"));
    TDMQB_MRL* const saved = DMQB_MRL;
    SharedSupplierMaster mrl;
    DMQB_MRL = &mrl;
    M()->ResetMRLUseLink();
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H2_1"));
    bool screenOpened = false;
    QBSLSIIREHooks().RegisterSupplier = [&screenOpened](TFMQBSLSIIRE*, int&) -> Word {
        screenOpened = true;
        return 0;
    };
    TFMQBSLSIIRE l;
    TQBSLSIIRE_AP_Rec ap;
    ap.AP_TAB = 5; // "タ"
    l.SetLK_APRecord(ap);
    int code = 0;
    Run(l, [&] { return l.Execute(true, QStringLiteral("ALL"), code); }, [&] {
        ASSERT_TRUE(l.btnTb1->isEnabled());
        EXPECT_TRUE(l.btnTb2->isEnabled()) << "修正 is offered";
        EXPECT_EQ(l.btnTb2->Caption(), QStringLiteral("修正"));
        l.btnTb1->Click();
        EXPECT_FALSE(screenOpened) << "registered in the shared master";
        EXPECT_EQ(l.TabSire->TabIndex(), 0);
        l.ChangeTab(2); // "カ"
        l.btnTb2->Click();
        EXPECT_EQ(l.TabSire->TabIndex(), 0);
    });
    DMQB_MRL = saved;
    M()->ResetMRLUseLink();
    WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION"), QString());
    // Without the link "修正" is not offered.
    TFMQBSLSIIRE plain;
    Run(plain, [&] { return plain.Execute(true, QStringLiteral("ALL"), code); },
        [&] { EXPECT_FALSE(plain.btnTb2->isEnabled()); });
}

// The keys pressed with the code field empty, and what each answers:
// "選択中止" (115) only by F4, F7 and Enter of a single choice; Esc ends
// nothing in either mode (the list stays open until its window is closed,
// which answers 0).
TEST_F(QBSLSIIRETest, EachWayOutOfTheListAnswersItsOwnResult)
{
    struct Case {
        const char* Name;
        bool Multi;
        Qt::Key Key; // 0: the window is closed
        bool StaysOpen;
        Word Result;
    } cases[] = {
        {"single Esc", false, Qt::Key_Escape, true, 0},
        {"single close", false, Qt::Key(0), true, 0},
        {"single F4", false, Qt::Key_F4, false, 115},
        {"single F7", false, Qt::Key_F7, false, 115},
        {"single Enter", false, Qt::Key_Return, false, 115},
        {"multiple Esc", true, Qt::Key_Escape, true, 0},
        {"multiple F4", true, Qt::Key_F4, false, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBSLSIIRE l;
        int code = 2;
        TStringList list;
        const Word r = Run(l, [&] {
            return c.Multi ? l.Execute2(true, QStringLiteral("ALL"), &list, true)
                           : l.Execute(true, QStringLiteral("ALL"), code);
        }, [&] {
            l.edtNo->SetText(QString());
            if (c.Key != 0)
                SireKeys::Key(c.Key, Qt::NoModifier, l.edtNo);
            SireKeys::Process();
            // A key that ends the list has given the modal loop its result.
            EXPECT_EQ(l.ModalResult() == mrNone, c.StaysOpen);
        });
        EXPECT_EQ(r, c.Result);
        EXPECT_EQ(code, 2) << "unchanged";
    }
}

// In single mode a double click chooses only a row that was hit: on a
// column title (sorting twice) or on the row numbers' header it leaves the
// list open; on a supplier's row or its row number it chooses that supplier.
TEST_F(QBSLSIIRETest, ADoubleClickChoosesOnlyARowThatWasHit)
{
    struct Case {
        const char* Name;
        bool RowNumbers; // the row-number column, else the list grid
        int Row;         // 0: the title row
        bool Chosen;
    } cases[] = {
        {"a column title", false, 0, false},
        {"the row numbers' header", true, 0, false},
        {"the second supplier's row", false, 2, true},
        {"the second row number", true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBSLSIIRE l;
        int code = 0;
        const Word r = Run(l, [&] { return l.Execute(true, QStringLiteral("ALL"), code); }, [&] {
            TssStringGrid* g = c.RowNumbers ? l.sgrGyo : l.dbgSire;
            const int col = c.RowNumbers ? 0 : 1;
            const TRect cell = g->CellRect(col, c.Row);
            const QPoint mid((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
            // A double click's first press is a click of its own.
            QTest::mouseClick(g, Qt::LeftButton, {}, mid);
            QTest::mouseDClick(g, Qt::LeftButton, {}, mid);
            SireKeys::Process();
            EXPECT_EQ(l.ModalResult() == mrNone, !c.Chosen);
        });
        if (c.Chosen) {
            EXPECT_EQ(r, 13);
            EXPECT_EQ(code, Codes(l).at(1));
        } else {
            EXPECT_EQ(r, 0);
        }
    }
    // The title clicks sorted the list; the settings file is shared by the
    // tests of one run.
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("SortName"), QStringLiteral("CSTM_CD"));
    WriteSystemIni(QStringLiteral("TFMQBSLSIIRE/dbgSire"), QStringLiteral("SortFlg"), QStringLiteral("0"));
}

// "ﾌｧｲﾙ切出" writes the titles and then the loaded suppliers as the grid
// shows them, every cell followed by a tab; a tab without suppliers writes
// the titles alone.
TEST_F(QBSLSIIRETest, TheExportedFileHoldsTheTitlesAndTheLoadedRows)
{
    // The category column is titled by the company's category name.
    const QString titles =
        QStringLiteral("ｺｰﾄﾞ\t頭\t仕入先名\t担当者名\t取引先分類\t締\t支払\t買掛金残高\t支払手形残高\t\r\n");
    const struct {
        const char* Name;
        int Tab;
        QString Text;
    } cases[] = {
        {"カ",
         3,
         titles + QStringLiteral("000002\tｶｷ\t仕入先2／本店\t\t\t末\t翌月末\t1,234,567\t0\t\r\n"
                                 "000003\tｷｸ\t仕入先3\t\t\t20\t2ｶ月10\t0\t0\t\r\n"
                                 "000009\tｺｺ\t仕入先9\t\t\t\t\t0\t0\t\r\n"
                                 "000123\tｶﾞ\t百二十三商会\t\t\t\t\t0\t0\t\r\n")},
        {"ナ, no supplier", 6, titles},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.txt"));
    SetExportFileDialogFunc([&](const QString&, const QString&, QString& Out) {
        Out = file;
        return true;
    });
    QStringList logged;
    const TExportLogFunc oldLog =
        SetExportLogFunc([&](int Kind, const QString&, const QString&, bool) { logged << QString::number(Kind); });
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("H2_1"));
    const auto reset = qScopeGuard([&] {
        SetExportFileDialogFunc({});
        SetExportLogFunc(oldLog);
        TStrings* output = TLK_EXEINFO.OutputMenuIdList;
        output->Delete(output->IndexOf(QStringLiteral("H2_1")));
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(file);
        TFMQBSLSIIRE l;
        TQBSLSIIRE_AP_Rec ap;
        ap.AP_TAB = c.Tab;
        l.SetLK_APRecord(ap);
        int code = 0;
        Run(l, [&] { return l.Execute(true, QStringLiteral("ALL"), code); }, [&] {
            ASSERT_TRUE(l.btnTb5->isEnabled());
            l.btnTb5->Click();
        });
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringDecoder dec("windows-31j");
        EXPECT_EQ(QString(dec.decode(f.readAll())).toStdString(), c.Text.toStdString());
    }
    EXPECT_EQ(logged.size(), 2);
}
