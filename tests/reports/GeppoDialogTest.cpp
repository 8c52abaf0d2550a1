// The monthly report condition dialogs and the page-break setting dialog:
// the record shown and handed back, the rank group following the order,
// the ranges refused out of order, the one code a two-key inquiry needs,
// the company total of the page-break modes and the page-break setting.
#include "reports/QBAPGeppo1.h"
#include "reports/QBAPGeppo2.h"
#include "reports/QBAPNEXTPAGE.h"

#include "GeppoFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

class GeppoDialog : public GeppoFixture {
protected:
    void SetUp() override
    {
        GeppoFixture::SetUp();
        if (HasFatalFailure())
            return;
        Partner(true, 100, QStringLiteral("甲商事"));
        Partner(true, 200, QStringLiteral("乙商会"));
        Goods(1, QStringLiteral("A"), QStringLiteral("りんご"));
        Goods(2, QStringLiteral("B"), QStringLiteral("みかん"));
    }
    void TearDown() override
    {
        TFMQBAPGeppo1::SetNextPageFunc(nullptr);
        GeppoFixture::TearDown();
    }
    // Runs D; Steps runs once it is shown; a dialog still open afterwards
    // is cancelled (and Open tells whether it was).
    template <class TDialog>
    void WhenShown(TDialog& D, const std::function<void(TDialog&)>& Steps, bool* Open = nullptr)
    {
        QTimer::singleShot(0, [&D, Steps, Open] {
            EXPECT_TRUE(WaitForWindowActive(&D));
            Steps(D);
            QApplication::processEvents();
            const bool open = !D.FConfirmed && !D.FTagChanged && D.isVisible();
            if (Open)
                *Open = open;
            if (open)
                D.btnCancel->Click();
        });
    }
};

TEST_F(GeppoDialog, CodeOrderEmptiesTheRanksAndOkHandsTheRecordBack)
{
    TAPGeppoRec rec = Cond(101);
    rec.LK_SortMode = gsmTogetuJunGaku;
    rec.LK_AscendSort = false;
    rec.LK_RankingStart = 2;
    rec.LK_RankingEnd = 3;
    StrToFixed(rec.LK_CodeStart, 16, QStringLiteral("100"));
    TFMQBAPGeppo1 d;
    WhenShown<TFMQBAPGeppo1>(d, [](TFMQBAPGeppo1& D) {
        EXPECT_EQ(D.windowTitle(), QStringLiteral("得意先別売上月報の条件指定"));
        EXPECT_FALSE(D.btnNextPage->isVisible());
        EXPECT_FALSE(D.gbDecimal->isVisible()) << "customers have no quantity";
        EXPECT_EQ(D.cbxSortMode->ItemCount(), 6);
        EXPECT_EQ(D.cbxSortMode->ItemIndex(), 2);
        EXPECT_EQ(D.edtRankStart->Text().trimmed(), QStringLiteral("2"));
        EXPECT_EQ(D.pnlNameStart->Caption(), QStringLiteral(" 甲商事"));
        EXPECT_EQ(D.pnlNameEnd->Caption(), QStringLiteral(" 最後まで"));
        D.cbxSortMode->SetItemIndex(0);
        EXPECT_TRUE(D.edtRankStart->Text().isEmpty());
        EXPECT_FALSE(D.edtRankEnd->isEnabled());
        D.chkTogetuZero->SetChecked(true);
        D.btnOK->Click();
    });
    ASSERT_TRUE(d.Execute(101, rec));
    EXPECT_EQ(rec.LK_SortMode, gsmCode);
    EXPECT_EQ(rec.LK_RankingStart, 0);
    EXPECT_EQ(rec.LK_RankingEnd, 0);
    EXPECT_FALSE(rec.LK_AscendSort);
    EXPECT_TRUE(rec.LK_TogetuZeroDataVisible);
    EXPECT_EQ(FixedToStr(rec.LK_CodeStart).toInt(), 100);
}

TEST_F(GeppoDialog, RangesOutOfOrderAreRefusedAndCancelLeavesTheRecord)
{
    struct TCase {
        int Mode;
        QString Start, End;
        bool Accepted;
    };
    const QList<TCase> cases = {{101, "200", "100", false}, {104, "B", "A", false}, {104, "A", "B", true},
                                {101, "200", "", true},     {104, "", "A", true}};
    for (const TCase& c : cases) {
        TAPGeppoRec rec = Cond(c.Mode);
        TFMQBAPGeppo1 d;
        bool open = false;
        WhenShown<TFMQBAPGeppo1>(
            d,
            [&c](TFMQBAPGeppo1& D) {
                D.edtCodeStart->SetText(c.Start);
                D.edtCodeEnd->SetText(c.End);
                D.btnOK->Click();
                QApplication::processEvents();
                if (!D.FConfirmed) {
                    EXPECT_EQ(QApplication::focusWidget(), D.edtCodeStart);
                }
            },
            &open);
        EXPECT_EQ(d.Execute(c.Mode, rec), c.Accepted) << c.Mode << " " << c.Start.toStdString();
        EXPECT_EQ(open, !c.Accepted);
        if (!c.Accepted) {
            EXPECT_TRUE(FixedToStr(rec.LK_CodeStart).isEmpty()) << "the caller's record is untouched";
        }
    }
}

TEST_F(GeppoDialog, ATwoKeyInquiryNeedsAValidCodeAndPageBreaksAskForTheCompanyTotal)
{
    TAPGeppoRec rec = Cond(105);
    TFMQBAPGeppo2 d;
    WhenShown<TFMQBAPGeppo2>(d, [](TFMQBAPGeppo2& D) {
        EXPECT_FALSE(D.edtCodeEnd->isVisible());
        EXPECT_EQ(D.gbRange->title(), QStringLiteral("得意先"));
        EXPECT_EQ(D.gbKey->title(), QStringLiteral("商品"));
        // A picture of the dialog for a look, when asked for.
        const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
        if (!keep.isEmpty())
            D.grab().save(keep + QStringLiteral("/geppo2-dialog.png"));
        D.btnOK->Click();
        EXPECT_FALSE(D.FConfirmed) << "no code";
        D.edtCodeStart->SetText(QStringLiteral("300"));
        D.btnOK->Click();
        EXPECT_FALSE(D.FConfirmed) << "no such customer";
        D.edtCodeStart->SetText(QStringLiteral("200"));
        D.rdbSummaryOff->SetChecked(true);
        EXPECT_TRUE(D.rdbKouseiPage->Checked());
        EXPECT_FALSE(D.gbKousei->isEnabled());
        D.btnOK->Click();
    });
    ASSERT_TRUE(d.Execute(105, rec, false));
    EXPECT_EQ(FixedToStr(rec.LK_KindCode), QStringLiteral("200"));
    EXPECT_EQ(FixedToStr(rec.LK_KindName), QStringLiteral("乙商会"));
    EXPECT_FALSE(rec.LK_PrtSummary);
    EXPECT_FALSE(rec.LK_KouseihiALL);
    // Page-break modes: both always asked for.
    TAPGeppoRec pb = Cond(131);
    TFMQBAPGeppo2 p;
    WhenShown<TFMQBAPGeppo2>(p, [](TFMQBAPGeppo2& D) {
        EXPECT_EQ(D.windowTitle(), QStringLiteral("得意先別売上月報(担当者ごと)の条件指定"));
        EXPECT_EQ(D.edtCodeStart->MaxLenSeisu(), 6) << "staff codes";
        D.btnOK->Click();
    });
    ASSERT_TRUE(p.Execute(131, pb, true));
    EXPECT_TRUE(pb.LK_PrtSummary);
    EXPECT_TRUE(pb.LK_KouseihiALL);
}

// The lone code of a two-key inquiry starts in line with the sort list
// under it; a range from the menu keeps its code right of its labels.
TEST_F(GeppoDialog, TheLoneCodeLinesUpWithTheSortList)
{
    struct Case {
        int Mode;
        bool FromMenu;
    };
    for (const Case c : {Case{105, false}, Case{231, false}, Case{105, true}}) {
        SCOPED_TRACE(testing::Message() << c.Mode << (c.FromMenu ? " from the menu" : " from an inquiry"));
        TAPGeppoRec rec = Cond(c.Mode);
        TFMQBAPGeppo2 d;
        WhenShown<TFMQBAPGeppo2>(d, [c](TFMQBAPGeppo2& D) {
            const int code = D.edtCodeStart->mapTo(&D, QPoint(0, 0)).x();
            const int sort = D.cbxSortMode->mapTo(&D, QPoint(0, 0)).x();
            if (c.FromMenu) {
                const int label = D.lblStart->mapTo(&D, QPoint(D.lblStart->width(), 0)).x();
                EXPECT_GT(code, label) << "the code clear of its label";
                EXPECT_EQ(D.edtCodeEnd->mapTo(&D, QPoint(0, 0)).x(), code) << "both codes in one column";
            } else {
                EXPECT_EQ(code, sort);
                EXPECT_FALSE(D.lblStart->isVisible());
            }
            // The list button ends the row.
            const QRect button(D.btnCodeStart->mapTo(&D, QPoint(0, 0)), D.btnCodeStart->size());
            const QRect range(D.gbRange->mapTo(&D, QPoint(0, 0)), D.gbRange->size());
            EXPECT_TRUE(range.contains(button)) << "the row inside its group";
        });
        d.Execute(c.Mode, rec, c.FromMenu);
    }
}

TEST_F(GeppoDialog, TheSettingShownOnEntryAnswers3AndAGoodsBreakAnswers13)
{
    for (auto [mode, tag, item, key, after] :
         {std::tuple{101, 31, 1, 3, 31}, {104, 4, 1, 13, 34}, {204, 34, 0, 13, 4}, {209, 9, 0, 3, 9}}) {
        TFMQBAPNEXTPAGE d;
        int t = tag;
        QTimer::singleShot(0, [&d, item = item] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            d.rdbItems.at(item)->SetChecked(true);
            d.btnOK->Click();
        });
        EXPECT_EQ(d.Execute(mode, t), key) << mode;
        EXPECT_EQ(t, after) << mode;
    }
    EXPECT_EQ(TFMQBAPNEXTPAGE::CaptionOf(209), QStringLiteral("改ページ設定（担当者別仕入月報）"));
    EXPECT_EQ(TFMQBAPNEXTPAGE::CaptionOf(201), QStringLiteral("改ページ設定（仕入先別仕入月報）"));
    EXPECT_EQ(TFMQBAPNEXTPAGE::Settings(112), QList<int>{0});
}

TEST_F(GeppoDialog, AChangedPageBreakClosesTheDialogWithTheNewSetting)
{
    TFMQBAPGeppo1::SetNextPageFunc([](TFMQBAPGeppo1*, int Mode, int& Tag) {
        EXPECT_EQ(Mode, 104);
        Tag = 34;
        return Word(13);
    });
    TAPGeppoRec rec = Cond(104);
    int tag = 4;
    TFMQBAPGeppo1 d;
    WhenShown<TFMQBAPGeppo1>(d, [](TFMQBAPGeppo1& D) {
        EXPECT_TRUE(D.btnNextPage->isVisible());
        EXPECT_TRUE(D.gbDecimal->isVisible());
        D.btnNextPage->Click();
    });
    EXPECT_TRUE(d.Execute2(104, rec, tag));
    EXPECT_EQ(tag, 34);
    // The older report style offers no page-break button.
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("OldGeppo"), QStringLiteral("1"));
    TFMQBAPGeppo1 old;
    WhenShown<TFMQBAPGeppo1>(old, [](TFMQBAPGeppo1& D) { EXPECT_FALSE(D.btnNextPage->isVisible()); });
    tag = 4;
    EXPECT_FALSE(old.Execute2(104, rec, tag)) << "cancelled without a change";
    EXPECT_EQ(tag, 4);
}

TEST_F(GeppoDialog, KeysPickACodeMoveOnAndRestoreWithF1)
{
    TAPGeppoRec rec = Cond(101);
    TFMQBAPGeppo1 d;
    WhenShown<TFMQBAPGeppo1>(d, [](TFMQBAPGeppo1& D) {
        QString asked;
        QBReportCondsPickList = [&asked](const QString& List, TComponent*, QString& Code) {
            asked = List;
            Code = QStringLiteral("200");
            return 13;
        };
        D.edtCodeEnd->SetFocus();
        Word f2 = VK_F2;
        D.FormKeyDown(&D, f2, TShiftState());
        QBReportCondsPickList = nullptr;
        EXPECT_EQ(asked, QStringLiteral("TFMQBSLTOKU"));
        EXPECT_EQ(D.edtCodeEnd->Text().toInt(), 200);
        EXPECT_EQ(D.pnlNameEnd->Caption(), QStringLiteral(" 乙商会"));
        // A changed code left with F1 gets its entry value back.
        D.FOldValue = D.edtCodeEnd->Text();
        D.edtCodeEnd->SetText(QStringLiteral("100"));
        D.SetLastKey(VK_F1);
        D.CodeExit(D.edtCodeEnd);
        EXPECT_EQ(D.edtCodeEnd->Text().toInt(), 200);
        // Enter in an edit moves on to the next field.
        D.edtCodeStart->SetFocus();
        QApplication::processEvents();
        Word enter = VK_RETURN;
        D.FormKeyDown(&D, enter, TShiftState());
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), D.edtCodeStart);
        D.btnOK->Click();
    });
    ASSERT_TRUE(d.Execute(101, rec));
    EXPECT_EQ(FixedToStr(rec.LK_CodeEnd).toInt(), 200);
}

// Enter and Tab from a code pass its 一覧 button: the list opens only by F2
// or the mouse, so Enter never lands on a button that opens the list and
// hands the focus back to the code.
TEST_F(GeppoDialog, EnterAndTabPassTheListButtons)
{
    TAPGeppoRec rec = Cond(101);
    TFMQBAPGeppo1 d;
    int asked = 0;
    QBReportCondsPickList = [&asked](const QString&, TComponent*, QString&) {
        ++asked;
        return 3;
    };
    WhenShown<TFMQBAPGeppo1>(d, [](TFMQBAPGeppo1& D) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Tab");
            D.edtCodeStart->SetFocus();
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), D.edtCodeEnd);
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
            EXPECT_NE(QApplication::focusWidget(), D.btnCodeEnd);
            EXPECT_NE(QApplication::focusWidget(), D.edtCodeEnd);
        }
    });
    d.Execute(101, rec);
    QBReportCondsPickList = nullptr;
    EXPECT_EQ(asked, 0) << "no list opened by Enter or Tab";
}

// The controls Enter reaches from the first focus up to ＯＫ, then those F1
// reaches back from ＯＫ, one past the first focus (the chain closes on
// ｷｬﾝｾﾙ); by the names of the controls.
template <class TDialog>
void GpWalk(TDialog& D, QStringList& Forward, QStringList& Back)
{
    auto name = [] {
        auto* c = dynamic_cast<TComponent*>(QApplication::focusWidget());
        return c ? c->Name() : QStringLiteral("?");
    };
    Forward << name();
    while (Forward.size() < 30 && QApplication::focusWidget() != D.btnOK) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        Forward << name();
    }
    Back << name();
    while (Back.size() < Forward.size() + 1) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QApplication::processEvents();
        Back << name();
    }
}

// Both dialogs are walked top to bottom as they are laid out: the second
// from its sub-key code through the order, rank, conditions, decimals and
// the company-total and ratio options before ＯＫ, which takes Enter. A
// pair of choices is entered at its chosen one.
TEST_F(GeppoDialog, EnterAndF1WalkTheDialogsAsTheyAreLaidOut)
{
    const QStringList first = QStringList{"cbxSortMode", "rdbDescend", "edtCodeStart", "edtCodeEnd",
                                          "edtRankStart", "edtRankEnd", "chkTogetuZero", "chkTokiZero",
                                          "cbxDecimal", "btnOK"};
    const QStringList second = QStringList{"edtCodeStart", "edtCodeEnd",   "cbxSortMode",   "rdbDescend",
                                           "edtRankStart", "edtRankEnd",   "chkTogetuZero", "chkTokiZero",
                                           "cbxDecimal",   "rdbSummaryOn", "rdbKouseiAll",  "btnOK"};
    auto expectWalk = [](const QStringList& Forward, const QStringList& Back, const QStringList& Expected) {
        EXPECT_EQ(Forward.join(' ').toStdString(), Expected.join(' ').toStdString());
        QStringList back = Expected;
        std::reverse(back.begin(), back.end());
        back << QStringLiteral("btnCancel");
        EXPECT_EQ(Back.join(' ').toStdString(), back.join(' ').toStdString());
    };
    // An amount order keeps the rank edits in the walk.
    auto cond = [](int Mode) {
        TAPGeppoRec r = Cond(Mode);
        r.LK_SortMode = gsmTogetuJunGaku;
        r.LK_AscendSort = false;
        r.LK_PrtSummary = true;
        r.LK_KouseihiALL = true;
        return r;
    };
    TAPGeppoRec rec = cond(104);
    {
        SCOPED_TRACE("first dialog, goods");
        TFMQBAPGeppo1 d;
        QStringList fwd, back;
        WhenShown<TFMQBAPGeppo1>(d, [&](TFMQBAPGeppo1& D) { GpWalk(D, fwd, back); });
        d.Execute(104, rec);
        expectWalk(fwd, back, first);
    }
    {
        SCOPED_TRACE("second dialog, a sub-key range");
        rec = cond(102);
        TFMQBAPGeppo2 d;
        QStringList fwd, back;
        WhenShown<TFMQBAPGeppo2>(d, [&](TFMQBAPGeppo2& D) {
            ASSERT_TRUE(D.gbDecimal->isVisible());
            GpWalk(D, fwd, back);
        });
        d.Execute(102, rec, true);
        expectWalk(fwd, back, second);
    }
}

} // namespace
