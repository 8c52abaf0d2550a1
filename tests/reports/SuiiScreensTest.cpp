// The trend screens: the condition dialog (its orders, thresholds out of
// order, a group required from the inquiry), the inquiry driven by keys
// (cells, F6, F5, the highlighted ratio, Enter into the slips through the
// controller and back to the same cell, F7 only on a month of a key row),
// and the printed report (an empty list, a ratio at each threshold as
// the page image shows it).
#include "report/QBReportConds.h"
#include "reports/QBAPSuii.h"
#include "reports/QBCFGeppo.h"
#include "reports/QBCFSuii.h"
#include "reports/QBMCGEPO.h"
#include "reports/QBMCSuii.h"
#include "reports/QBPRSuii.h"
#include "reports/QBSLGepo.h"

#include "SuiiFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Types the two thresholds by keys under an amount order, each left with
// Enter.
void SsTypeThresholds(TFMQBAPSUII& d, const QString& Less, const QString& More)
{
    d.cbxSortMode->SetItemIndex(2);
    d.edtAbnormalLess->SetFocus();
    QTest::keyClicks(d.edtAbnormalLess, Less);
    QTest::keyClick(d.edtAbnormalLess, Qt::Key_Return);
    QTest::keyClicks(d.edtAbnormalMore, More);
    QTest::keyClick(d.edtAbnormalMore, Qt::Key_Return);
    QApplication::processEvents();
}

// Pixels of a picture in the report's and the screen's ratio red.
int SsRedPixels(const QImage& Image, const QRect& Area = QRect())
{
    const QRect a = Area.isNull() ? Image.rect() : Area.intersected(Image.rect());
    int n = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            if (c.red() > 170 && c.green() < 110 && c.blue() < 90)
                ++n;
        }
    return n;
}

class SuiiScreens : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The working date in the open month: the month list selects it.
        FSel = Ym(60);
        FFirst = Ym(KisyuIdx(60));
        TLK_EXEINFO.WorkYmd = FSel * 100 + 1;
        Customer(1, QStringLiteral("甲商事"), 999999, 1, QStringLiteral("コ"));
        Customer(2, QStringLiteral("乙商会"));
        Customer(3, QStringLiteral("丙屋"));
        // 甲: 150 % of the year before, 乙: 80 %; 丙 sells nothing.
        Sales(1, FSel, 150000);
        Sales(1, Ym(60 - 12), 100000);
        Sales(2, FSel, 80000);
        Sales(2, Ym(60 - 12), 100000);
        TFMQBCFSuii::SetConditionFunc([this](TFMQBCFSuii*, TAPSuiiRec& Rec) {
            ++FAsked;
            if (!FAnswer)
                return false;
            const int ym = Rec.LK_SelectYM;
            Rec = FCond;
            Rec.LK_SelectYM = ym;
            return true;
        });
        FCond = Cond(FSel, 1);
        FCond.LK_AbnormalLess = 80;
        FCond.LK_AbnormalMore = 150;
    }
    void TearDown() override
    {
        for (const QPointer<QWidget>& w : FOpen)
            if (w)
                delete w.data();
        TFMQBCFSuii::SetConditionFunc(nullptr);
        TFMQBCFSuii::SetGepoFunc(nullptr);
        TFMMCSuii::SetSlipInquiryFunc(nullptr);
        TFMMCGEPO::SetSlipInquiryFunc(nullptr);
        TFMCFGeppo::SetConditionFunc(nullptr);
        SuiiFixture::TearDown();
    }
    QPointer<TFMQBCFSuii> Open(int Mode = 151)
    {
        QPointer<TFMQBCFSuii> s = TFMWGPR_001::Create<TFMQBCFSuii>(nullptr);
        FOpen << s.data();
        s->SetMenuString(QStringLiteral("E3_5"));
        s->Execute(Mode, Cond(FSel), false, QPoint(2, 1));
        EXPECT_TRUE(WaitForWindowActive(s));
        QApplication::processEvents();
        return s;
    }
    static void Key(QWidget* W, Qt::Key K)
    {
        QTest::keyClick(W, K);
        QApplication::processEvents();
    }
    // Grid row of a key name.
    static int RowOf(TssStringGrid* G, const QString& Name)
    {
        for (int r = 1; r < G->RowCount(); ++r)
            if (G->Cells(1, r).startsWith(Name))
                return r;
        return -1;
    }
    int FSel = 0;
    int FFirst = 0;
    int FAsked = 0;
    bool FAnswer = true;
    TAPSuiiRec FCond{};
    QList<QPointer<QWidget>> FOpen;
};

// Whether a box draws anything of its own (frame or title), its children
// left out.
bool SsBoxDrawsItself(QWidget* Box)
{
    QImage img(Box->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    Box->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                return true;
    return false;
}

// Runs the dialog; Steps runs once it is shown.
bool SsRunDialog(int Mode, TAPSuiiRec& Rec, bool FromMenu, const std::function<void(TFMQBAPSUII&)>& Steps)
{
    TFMQBAPSUII d;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        Steps(d);
        if (d.FKey != 13)
            d.btnCancel->Click();
    });
    return d.Execute(Mode, Rec, FromMenu);
}

TEST_F(SuiiScreens, DialogOrdersThresholdsAndTheRecord)
{
    TAPSuiiRec rec = Cond(FSel, 1);
    rec.LK_SortMode = ssmRuikeiHi;
    StrToFixed(rec.LK_CodeStart1, 16, QStringLiteral("000001"));
    const bool ok = SsRunDialog(151, rec, true, [](TFMQBAPSUII& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("得意先別売上推移表の条件指定"));
        EXPECT_TRUE(d.rbtTyokkin->Checked());
        EXPECT_EQ(d.cbxSortMode->Items(),
                  (QStringList{QStringLiteral("得意先コード順"), QStringLiteral("頭文字順"), QStringLiteral("期間売上高順"),
                               QStringLiteral("期間累計比順")}));
        EXPECT_EQ(d.cbxSortMode->ItemIndex(), 3);
        EXPECT_EQ(d.pnlCodeStart->Caption(), QStringLiteral(" 甲商事"));
        EXPECT_EQ(d.pnlCodeEnd->Caption(), QStringLiteral(" 最後まで"));
        EXPECT_FALSE(d.lblMsg->isVisible()) << "no guidance for one key";
        EXPECT_FALSE(d.imgMsg->isVisible());
        EXPECT_FALSE(SsBoxDrawsItself(d.gbToku)) << "one key: the holding box shows no frame";
        EXPECT_TRUE(d.edtRankingStart->isEnabled());
        // The period choice keeps the position of the order.
        d.rbtKisyu->SetChecked(true);
        EXPECT_EQ(d.cbxSortMode->ItemIndex(), 3);
        EXPECT_EQ(d.cbxSortMode->Items().at(3), QStringLiteral("期首累計比順"));
        EXPECT_EQ(d.lblIjyouchi->Caption(), QStringLiteral("期首累計比が"));
        // The code order empties and locks the ranking.
        d.edtRankingStart->SetText(QStringLiteral("3"));
        d.cbxSortMode->SetItemIndex(0);
        EXPECT_FALSE(d.edtRankingStart->isEnabled());
        EXPECT_TRUE(d.edtRankingStart->Text().trimmed().isEmpty());
        // Thresholds 150 and 80: leaving the box sends the focus back.
        SsTypeThresholds(d, QStringLiteral("150"), QStringLiteral("80"));
        EXPECT_EQ(QApplication::focusWidget(), d.edtAbnormalLess);
        d.btnOK->Click();
        EXPECT_EQ(d.FKey, 3) << "OK refuses the thresholds too";
        d.edtAbnormalLess->SetText(QStringLiteral("80"));
        d.edtAbnormalMore->SetText(QStringLiteral("150"));
        d.btnOK->Click();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(rec.LK_Term, 0);
    EXPECT_EQ(rec.LK_SortMode, ssmGaku);
    EXPECT_EQ(rec.LK_AbnormalLess, 80);
    EXPECT_EQ(rec.LK_AbnormalMore, 150);
    EXPECT_EQ(FixedToStr(rec.LK_CodeStart1), QStringLiteral("000001"));

    // A department key offers no initial order; gross profit its own two.
    TAPSuiiRec g = Cond(FSel);
    g.LK_SortMode = ssmGaku;
    SsRunDialog(171, g, true, [](TFMQBAPSUII& d) {
        EXPECT_EQ(d.cbxSortMode->Items().size(), 4);
        EXPECT_EQ(d.cbxSortMode->ItemIndex(), 1);
        EXPECT_EQ(d.cbxSortMode->Items().at(3), QStringLiteral("当期粗利益率順"));
        EXPECT_EQ(d.lblIjyouchi->Caption(), QStringLiteral("粗利益率が"));
    });
}

TEST_F(SuiiScreens, DialogOfATwoKeyModeFromTheInquiryNeedsOneGroup)
{
    Staff(10, QStringLiteral("佐藤"));
    TAPSuiiRec rec = Cond(FSel);
    const bool ok = SsRunDialog(152, rec, true, [](TFMQBAPSUII& d) {
        EXPECT_FALSE(d.edtCodeEnd->isVisible());
        EXPECT_EQ(d.gbKey4->title(), QStringLiteral("担当者ごとの順位指定"));
        // The guidance with its picture in front, on the same line.
        ASSERT_TRUE(d.lblMsg->isVisible());
        EXPECT_TRUE(d.lblMsg->Caption().startsWith(QStringLiteral("フルメニュー｢基本情報｣タブ")));
        ASSERT_TRUE(d.imgMsg->isVisible());
        EXPECT_FALSE(d.imgMsg->pixmap().isNull());
        const QRect img = d.imgMsg->geometry(), msg = d.lblMsg->geometry();
        EXPECT_EQ(d.imgMsg->parentWidget(), d.lblMsg->parentWidget());
        EXPECT_LE(img.right(), msg.left());
        EXPECT_GE(img.left(), 0);
        EXPECT_TRUE(img.top() < msg.bottom() && msg.top() < img.bottom());
        EXPECT_LE(img.bottom(), d.gbKey2->height());
        EXPECT_TRUE(SsBoxDrawsItself(d.gbToku)) << "two keys: the row key's box is framed";
        EXPECT_FALSE(d.gbToku->title().isEmpty());
        d.btnOK->Click();
        EXPECT_EQ(d.FKey, 3);
        EXPECT_EQ(QApplication::focusWidget(), d.edtCodeStart);
        d.edtCodeStart->SetText(QStringLiteral("000010"));
        d.btnOK->Click();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(FixedToStr(rec.LK_CodeStart2), QStringLiteral("000010"));
    EXPECT_EQ(FixedToStr(rec.LK_CodeEnd2), QStringLiteral("000010"));
}

// Narrowed to one group from the inquiry, a higher group than the last
// run's is taken by Enter (the hidden end code is no bound); an unordered
// pair of thresholds takes the focus back also when left with F1.
TEST_F(SuiiScreens, GroupChecksOfTheOneGroupModeAndOfF1)
{
    Staff(5, QStringLiteral("鈴木"));
    Staff(10, QStringLiteral("佐藤"));
    TAPSuiiRec rec = Cond(FSel);
    StrToFixed(rec.LK_CodeStart2, 16, QStringLiteral("000005"));
    StrToFixed(rec.LK_CodeEnd2, 16, QStringLiteral("000005"));
    const bool ok = SsRunDialog(152, rec, true, [](TFMQBAPSUII& d) {
        ASSERT_FALSE(d.edtCodeEnd->isVisible());
        d.edtCodeStart->SetFocus();
        d.edtCodeStart->SetText(QString());
        QTest::keyClicks(d.edtCodeStart, QStringLiteral("000010"));
        QTest::keyClick(d.edtCodeStart, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), d.edtCodeStart) << "Enter moves on from the one group";
        d.cbxSortMode->SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d.cbxSortMode) << "leaving the group keeps the group typed";

        // Thresholds 150 and 80 send the focus back to the first; F1 from
        // there is held by the same check.
        SsTypeThresholds(d, QStringLiteral("150"), QStringLiteral("80"));
        ASSERT_EQ(QApplication::focusWidget(), d.edtAbnormalLess);
        QTest::keyClick(d.edtAbnormalLess, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d.edtAbnormalLess) << "F1 out of the unordered pair comes back";
        d.edtAbnormalLess->SetText(QStringLiteral("80"));
        d.edtAbnormalMore->SetText(QStringLiteral("150"));
        d.btnOK->Click();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(FixedToStr(rec.LK_CodeStart2), QStringLiteral("000010"));
}

// A list button gives the focus back to its code, also when the list is
// closed without a choice.
TEST_F(SuiiScreens, AListClosedWithoutAChoiceGivesTheFocusBackToItsCode)
{
    TAPSuiiRec rec = Cond(FSel, 1);
    int lists = 0;
    QBReportCondsPickList = [&](const QString&, TComponent*, QString&) {
        ++lists;
        return 3;
    };
    SsRunDialog(151, rec, true, [](TFMQBAPSUII& d) {
        d.btnListStart->SetFocus();
        d.btnListStart->Click();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d.edtCodeStart);
        d.btnCancel->Click();
    });
    QBReportCondsPickList = nullptr;
    EXPECT_EQ(lists, 1);
}

TEST_F(SuiiScreens, InquiryCellsViewsAndHighlightedRatios)
{
    QPointer<TFMQBCFSuii> s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(FAsked, 1) << "no remembered conditions: the dialog";
    TssStringGrid* g = s->sgrMain;
    ASSERT_TRUE(g->isVisible());
    const int ko = RowOf(g, QStringLiteral("甲商事"));
    const int otsu = RowOf(g, QStringLiteral("乙商会"));
    ASSERT_GT(ko, 0);
    ASSERT_GT(otsu, 0);
    EXPECT_EQ(g->Cells(14, ko), QStringLiteral("150\r\n150.0"));
    EXPECT_EQ(g->Cells(1, ko), QStringLiteral("甲商事\r\n000001        コ"));
    EXPECT_EQ(s->pnlSuiiName->Caption(), QStringLiteral(" 得意先別売上推移表 （得意先コード順）"));
    // Every cell holds two lines, the row number's and its title's too, and
    // the total's caption, so each text stands on the upper line.
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral(" 行 \r\n"));
    EXPECT_EQ(g->Cells(1, g->RowCount() - 1), QStringLiteral("          【合計】\r\n"));
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            EXPECT_TRUE(g->Cells(c, r).contains(QStringLiteral("\r\n"))) << c << "," << r << ": " << g->Cells(c, r).toStdString();
    // At the upper threshold highlighted, at the lower one not.
    EXPECT_TRUE(s->IsHighlighted(14, ko));
    EXPECT_FALSE(s->IsHighlighted(14, otsu));
    // The cursor on 丙屋 in the same column, which scrolls it into view.
    g->SetCol(14);
    g->SetRow(RowOf(g, QStringLiteral("丙屋")));
    QApplication::processEvents();
    const QImage shot = g->grab().toImage();
    const TRect hi = g->CellRect(14, ko);
    const TRect lo = g->CellRect(14, otsu);
    EXPECT_GT(SsRedPixels(shot, QRect(hi.Left, hi.Top, hi.Right - hi.Left, hi.Bottom - hi.Top)), 10);
    EXPECT_EQ(SsRedPixels(shot, QRect(lo.Left, lo.Top, lo.Right - lo.Left, lo.Bottom - lo.Top)), 0);
    // F6: the comparison amounts; F5: the branch names.
    Key(g, Qt::Key_F6);
    EXPECT_EQ(g->Cells(14, ko), QStringLiteral("150\r\n100"));
    EXPECT_EQ(s->btnF6->Caption().trimmed(), QStringLiteral("累計比"));
    EXPECT_FALSE(s->IsHighlighted(14, ko));
    Key(g, Qt::Key_F5);
    EXPECT_EQ(g->Cells(1, ko), QStringLiteral("甲商事\r\n甲商事支店"));
    // F7 on a summary row is off, on a month of a key row on.
    g->SetRow(g->RowCount() - 1);
    g->SetCol(14);
    s->sgrMainEnterCell(14, g->RowCount() - 1);
    EXPECT_FALSE(s->btnF7->isEnabled());
    s->sgrMainEnterCell(14, ko);
    EXPECT_TRUE(s->btnF7->isEnabled());
    s->sgrMainEnterCell(16, ko);
    EXPECT_FALSE(s->btnF7->isEnabled());
    s->Close();
    QApplication::processEvents();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMQBCFSuii/151"), QStringLiteral("AbnormalMore")), QStringLiteral("150"));
    // The next opening reads them and asks nothing.
    QPointer<TFMQBCFSuii> again = Open();
    EXPECT_EQ(FAsked, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->FAPSuiiRec.LK_AbnormalLess, 80);
}

// Every data row reads in its colour across all 17 columns, its rank and
// name cells too: the total rows light yellow, the others white and light
// grey by turns, in each key kind this screen shows, and again after the
// grid is emptied and built anew.
TEST_F(SuiiScreens, EveryDataRowTakesItsColourInAllColumns)
{
    Staff(10, QStringLiteral("佐藤"));
    Goods(1, QStringLiteral("A001"), QStringLiteral("ねじ"));
    Sales(3, FSel, 30000, 5000, 1, 10);
    const TColor yellow = RGB(255, 255, 229);
    const TColor grey = RGB(247, 247, 247);
    struct Case {
        int Mode;
        const char* What;
    };
    for (const Case& k : {Case{151, "customers"}, Case{162, "customers' gross profit"}, Case{155, "goods"},
                          Case{158, "staff"}}) {
        SCOPED_TRACE(k.What);
        QPointer<TFMQBCFSuii> s = Open(k.Mode);
        ASSERT_TRUE(s);
        TssStringGrid* g = s->sgrMain;
        auto check = [&](const char* When) {
            SCOPED_TRACE(When);
            const QList<TCFSuiiRec>& list = s->FDMSuii->SuiiList();
            ASSERT_GE(list.size(), 2);
            ASSERT_EQ(g->RowCount(), list.size() + 1);
            bool total = false;
            for (int r = 1; r < g->RowCount(); ++r) {
                total = total || list.at(r - 1).IsTotal;
                const TColor want = list.at(r - 1).IsTotal ? yellow : r % 2 == 1 ? clWhite : grey;
                for (int c = 0; c < 17; ++c)
                    EXPECT_EQ(g->CellColor(c, r), want) << "cell " << c << "," << r;
            }
            EXPECT_TRUE(total) << "a total row";
            // As painted: the blank corners of the rank and name cells
            // in the colour of a figure cell of the same row.
            g->SetCol(3);
            g->SetRow(1);
            QApplication::processEvents();
            const QImage shot = g->grab().toImage();
            int shown = 0;
            for (int r = 1; r < g->RowCount(); ++r) {
                const TRect rank = g->CellRect(0, r);
                const TRect name = g->CellRect(1, r);
                const TRect fig = g->CellRect(2, r);
                if (rank.Bottom <= rank.Top)
                    continue;
                ++shown;
                const QColor want = ColorToQColor(g->CellColor(2, r));
                EXPECT_EQ(shot.pixelColor(fig.Left + 3, fig.Top + 3), want) << "figure " << r;
                EXPECT_EQ(shot.pixelColor(rank.Left + 3, rank.Top + 3), want) << "rank " << r;
                EXPECT_EQ(shot.pixelColor(name.Right - 5, name.Top + 3), want) << "name " << r;
            }
            EXPECT_GE(shown, 2);
        };
        check("as opened");
        s->ClearGrid();
        for (int c = 0; c < 17; ++c)
            EXPECT_EQ(g->CellColor(c, 1), clWhite) << "emptied, cell " << c;
        s->ShowList();
        check("built anew");
        s->Close();
        QApplication::processEvents();
    }
}

// Line 2 of a name cell in the staff view: as the grid is built, and as F5
// rewrites it, for a customer with a staff member and one with none.
TEST_F(SuiiScreens, TheStaffLineOfANameCellBuiltAndSwitched)
{
    QPointer<TFMQBCFSuii> s = Open();
    ASSERT_TRUE(s);
    TCFSuiiRec r{};
    StrToFixed(r.Name1, 41, QStringLiteral("甲商事"));
    StrToFixed(r.CD1, 17, QStringLiteral("000001"));
    StrToFixed(r.Name3, 25, QStringLiteral("山田"));
    s->FF5Mode = nmTantOrGR;
    const QString yamada18 = QStringLiteral("山田") + QString(14, u' ');
    const QString yamada20 = QStringLiteral("山田") + QString(16, u' ');
    const struct {
        int Staff;
        bool Switched;
        QString Line2;
    } cases[] = {
        {7, false, yamada18 + QStringLiteral("(007)")},
        {7, true, yamada20 + QStringLiteral("(000007)")},
        {999999, false, QString()},
        {999999, true, yamada20},
    };
    for (const auto& c : cases) {
        r.CD3 = c.Staff;
        const QString cell = s->GetNameCell(r, c.Switched);
        EXPECT_EQ(cell, QStringLiteral("甲商事\r\n") + c.Line2)
            << c.Staff << (c.Switched ? " switched" : " built");
    }
    // F5 into the staff view rewrites the cells in their switched form.
    s->FF5Mode = nmCode;
    TssStringGrid* g = s->sgrMain;
    const int ko = RowOf(g, QStringLiteral("甲商事"));
    ASSERT_GT(ko, 0);
    Key(g, Qt::Key_F5);
    Key(g, Qt::Key_F5);
    ASSERT_EQ(s->FF5Mode, nmTantOrGR);
    EXPECT_EQ(g->Cells(1, ko), s->GetNameCell(s->FDMSuii->SuiiList().at(ko - 1), true));
}

TEST_F(SuiiScreens, TheTitleLineAfterTheConditionDialog)
{
    QPointer<TFMQBCFSuii> s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pnlSuiiName->Caption(), QStringLiteral(" 得意先別売上推移表 （得意先コード順）"));
    // The condition dialog writes the sort caption in half-width
    // parentheses; a refresh of the month leaves the line as it is.
    s->btnTb2->Click();
    QApplication::processEvents();
    EXPECT_EQ(FAsked, 2);
    EXPECT_EQ(s->pnlSuiiName->Caption(), QStringLiteral(" 得意先別売上推移表 (得意先コード順)"));
    s->mnuitmRefreshClick(s);
    EXPECT_EQ(s->pnlSuiiName->Caption(), QStringLiteral(" 得意先別売上推移表 (得意先コード順)"));
}

TEST_F(SuiiScreens, CancelledFirstDialogAnswers115)
{
    FAnswer = false;
    QPointer<TFMQBCFSuii> s = Open();
    EXPECT_TRUE(!s || !s->isVisible());
    if (s) {
        EXPECT_EQ(s->RetKey, 115);
    }
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("TFMQBCFSuii/151"), QStringLiteral("Term")).isEmpty());
}

TEST_F(SuiiScreens, EnterOpensTheSlipsAndF4ThereComesBackToTheCell)
{
    TLK_APIPDT cond;
    std::function<void(Word)> back;
    int drills = 0;
    int minYmd = 0, maxYmd = 0;
    TFMMCSuii::SetSlipInquiryFunc([&](TFMWGPR_041*, const TLK_APIPDT& C, int MinYmd, int MaxYmd, std::function<void(Word)> Back) {
        cond = C;
        minYmd = MinYmd;
        maxYmd = MaxYmd;
        back = std::move(Back);
        ++drills;
    });
    QPointer<TFMMCSuii> c = TFMWGPR_001::Create<TFMMCSuii>(nullptr);
    c->SetMenuString(QStringLiteral("E3_5"));
    c->Execute(QStringLiteral("SUII"), 151, false);
    QPointer<TFMQBCFSuii> s = c->FMQBCFSuii;
    ASSERT_TRUE(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    QApplication::processEvents();
    TssStringGrid* g = s->sgrMain;
    const int otsu = RowOf(g, QStringLiteral("乙商会"));
    g->SetCol(14);
    g->SetRow(otsu);
    Key(g, Qt::Key_Return);
    for (int i = 0; i < 20 && drills == 0; ++i)
        QApplication::processEvents();
    ASSERT_EQ(drills, 1);
    EXPECT_EQ(cond.Cstm_CD, 2);
    EXPECT_EQ(cond.Proc_YM, FSel);
    EXPECT_TRUE(cond.Is_Kakeuri && cond.Is_Genuri);
    EXPECT_EQ(FixedToStr(cond.Menu), QStringLiteral("UR"));
    EXPECT_EQ(c->FPoint, QPoint(14, otsu));
    // The inquiry is bounded to the cell's trade dates.
    EXPECT_GT(c->FDenStartYMD, 0);
    EXPECT_EQ(minYmd, c->FDenStartYMD);
    EXPECT_EQ(maxYmd, c->FDenEndYMD);
    back(115);
    QPointer<TFMQBCFSuii> again = c->FMQBCFSuii;
    ASSERT_TRUE(again);
    ASSERT_TRUE(WaitForWindowActive(again));
    QApplication::processEvents();
    EXPECT_EQ(again->sgrMain->Row(), otsu);
    EXPECT_EQ(again->sgrMain->Col(), 14);
    EXPECT_EQ(FAsked, 1) << "no dialog on the way back";
    // A later rebuild (the refresh) puts the cursor on the kept cell again.
    again->sgrMain->SetCol(2);
    again->sgrMain->SetRow(1);
    again->mnuitmRefreshClick(nullptr);
    EXPECT_EQ(again->sgrMain->Row(), otsu);
    EXPECT_EQ(again->sgrMain->Col(), 14);
    // Enter on the total row does nothing; F10 ends the controller.
    again->sgrMain->SetRow(again->sgrMain->RowCount() - 1);
    Key(again->sgrMain, Qt::Key_Return);
    EXPECT_TRUE(again->isVisible());
    again->btnF10->Click();
    for (int i = 0; i < 20 && c; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(c);
}

// F7 on a month of a trend row opens that row's monthly report; the user
// moves it to another month (F11) and another customer (its conditions)
// and drills into the slips of a line. F4 there brings the report back on the trend row's
// month and customer, on the cell the user had left.
TEST_F(SuiiScreens, BackFromTheSlipsTheMonthlyReportOfATrendRowStandsOnThatRowAgain)
{
    const int prev = Ym(59);
    Goods(1, QStringLiteral("G1"), QStringLiteral("りんご"));
    Sales(1, FSel, 40000, 0, 1);
    Sales(1, prev, 30000, 0, 1);
    Sales(2, prev, 20000, 0, 1);
    TFMQBCFSuii::SetGepoFunc([](TFMQBCFSuii*, int& Mode) {
        Mode = 105; // goods of one customer
        return 1;
    });
    TFMCFGeppo::SetConditionFunc([](TFMCFGeppo*, TAPGeppoRec& Rec) {
        StrToFixed(Rec.LK_KindCode, 16, QStringLiteral("000002"));
        StrToFixed(Rec.LK_KindName, 40, QStringLiteral("乙商会"));
        return true;
    });
    TLK_APIPDT cond;
    std::function<void(Word)> back;
    int drills = 0;
    TFMMCGEPO::SetSlipInquiryFunc([&](TFMMCGEPO*, const TLK_APIPDT& C, std::function<void(Word)> Back) {
        cond = C;
        back = std::move(Back);
        ++drills;
    });
    QPointer<TFMMCSuii> c = TFMWGPR_001::Create<TFMMCSuii>(nullptr);
    c->SetMenuString(QStringLiteral("E3_5"));
    c->Execute(QStringLiteral("SUII"), 151, false);
    QPointer<TFMQBCFSuii> s = c->FMQBCFSuii;
    ASSERT_TRUE(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    QApplication::processEvents();
    const int ko = RowOf(s->sgrMain, QStringLiteral("甲商事"));
    ASSERT_GT(ko, 0);
    s->sgrMain->SetCol(14);
    s->sgrMain->SetRow(ko);
    s->sgrMainEnterCell(14, ko);
    ASSERT_TRUE(s->btnF7->isEnabled());
    Key(s->sgrMain, Qt::Key_F7);
    QApplication::processEvents();
    QPointer<TFMMCGEPO> gc;
    for (int i = 0; i < s->ComponentCount(); ++i)
        if (auto* x = dynamic_cast<TFMMCGEPO*>(s->Components(i)))
            gc = x;
    ASSERT_TRUE(gc);
    QPointer<TFMCFGeppo> first = gc->FGeppo;
    ASSERT_TRUE(first);
    ASSERT_TRUE(WaitForWindowActive(first));
    QApplication::processEvents();
    const int selIdx = DM_MOSINFO->YMToProcIdx(FSel);
    ASSERT_EQ(first->SelectedProcIdx(), selIdx);
    const QString koCode = FixedToStr(first->FFindRec.LK_KindCode);
    ASSERT_EQ(FixedToStr(first->FFindRec.LK_KindName), QStringLiteral("甲商事"));
    // A month back and the other customer; Enter on its line.
    Key(first->sgrGepo, Qt::Key_F11);
    QTest::mouseClick(first->btnTb2, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(first->SelectedProcIdx(), DM_MOSINFO->YMToProcIdx(prev));
    first->sgrGepo->SetCol(4);
    first->sgrGepo->SetRow(1);
    Key(first->sgrGepo, Qt::Key_Return);
    for (int i = 0; i < 20 && drills == 0; ++i)
        QApplication::processEvents();
    ASSERT_EQ(drills, 1);
    EXPECT_EQ(cond.Proc_YM, prev);
    EXPECT_EQ(cond.Cstm_CD, 2);
    EXPECT_EQ(FixedToStr(cond.Goods_CD), QStringLiteral("G1"));
    back(115);
    for (int i = 0; i < 20 && (!gc->FGeppo || gc->FGeppo == first); ++i)
        QApplication::processEvents();
    QPointer<TFMCFGeppo> again = gc->FGeppo;
    ASSERT_TRUE(again);
    ASSERT_TRUE(WaitForWindowActive(again));
    QApplication::processEvents();
    EXPECT_EQ(again->SelectedProcIdx(), selIdx) << "the trend row's month";
    EXPECT_EQ(FixedToStr(again->FFindRec.LK_KindCode), koCode) << "the trend row's customer";
    EXPECT_EQ(FixedToStr(again->FFindRec.LK_KindName), QStringLiteral("甲商事"));
    EXPECT_EQ(again->sgrGepo->Row(), 1);
    EXPECT_EQ(again->sgrGepo->Col(), 4);
    EXPECT_FALSE(s->Enabled()) << "the trend inquiry still waits";
    // What the reopened report lists is that row's: its line drills into
    // the trend row's slips.
    Key(again->sgrGepo, Qt::Key_Return);
    for (int i = 0; i < 20 && drills == 1; ++i)
        QApplication::processEvents();
    ASSERT_EQ(drills, 2);
    EXPECT_EQ(cond.Proc_YM, FSel);
    EXPECT_EQ(cond.Cstm_CD, 1);
    // F10 in the slips closes the trend inquiry and both controllers.
    back(121);
    for (int i = 0; i < 20 && (c || gc); ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(gc);
    EXPECT_TRUE(!s || !s->isVisible());
}

// The monthly-report choice opens on the remembered choice when that one is
// offered, else on the first.
TEST_F(SuiiScreens, TheMonthlyReportChoiceOpensOnTheRememberedOne)
{
    struct Case {
        const char* Remembered;
        int UseGroups;
        int Checked;
    } cases[] = {{"2", 1, 1}, {"2", 0, 0}, {"", 1, 0}, {"3", 1, 0}, {"1", 1, 0}};
    for (const Case& k : cases) {
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_GR = :G"), {k.UseGroups});
        WriteCompanyIni(QStringLiteral("TFMQBSLGepo/151"), QStringLiteral("rdb"), QLatin1String(k.Remembered));
        TFMQBSLGepo d;
        int checked = -1;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            for (int i = 0; i < 4; ++i)
                if (d.rdbChoice[i]->Checked())
                    checked = i;
            d.btnCancel->Click();
        });
        int mode = -1;
        EXPECT_EQ(d.Execute(FSel, 151, mode, QStringLiteral("甲商事")), 0);
        EXPECT_EQ(checked, k.Checked) << k.Remembered << " groups " << k.UseGroups;
    }
}

// The monthly-report choice asks for its choice in a message bar.
TEST_F(SuiiScreens, TheMonthlyReportChoiceAsksInAMessageBar)
{
    TFMQBSLGepo d;
    TaaMessageBar* const bar = d.mesBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->MessageLabel()->text(), QStringLiteral("売上月報の種類を選択してください。"));
    EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itNone);
    EXPECT_EQ(bar->BevelOuter(), TPanelBevel::bvLowered) << "the bar's sunken frame";
    const QFontMetrics fm(bar->MessageLabel()->font());
    EXPECT_LE(fm.horizontalAdvance(bar->MessageLabel()->text()), bar->width());
    for (const QLabel* l : d.findChildren<QLabel*>())
        EXPECT_FALSE(l->parentWidget() == &d && l->text() == bar->MessageLabel()->text()) << "no plain label besides the bar";
}

TEST_F(SuiiScreens, PrintedRatiosAtTheThresholds)
{
    QTemporaryDir dir;
    auto print = [&](const QString& Name, const TAPSuiiRec& C) {
        const QString pdf = dir.path() + QLatin1Char('/') + Name + QStringLiteral(".pdf");
        std::unique_ptr<TFMQBPRSuii> r(TFMQBPR_001::Create<TFMQBPRSuii>(nullptr));
        r->SetMenuString(QStringLiteral("E3_5"));
        TTestPdfPrint out(pdf);
        const int result = r->Execute(151, C);
        out.End();
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(Render(pdf, 1, dir.path() + QLatin1Char('/') + Name));
        return QImage(dir.path() + QLatin1Char('/') + Name + QStringLiteral(".png"));
    };
    // Only 甲 (150 %) on the page: red at the upper threshold of 150...
    TAPSuiiRec c = Cond(FSel, 1);
    StrToFixed(c.LK_CodeStart1, 16, QStringLiteral("000001"));
    StrToFixed(c.LK_CodeEnd1, 16, QStringLiteral("000001"));
    c.LK_AbnormalMore = 150;
    EXPECT_GT(SsRedPixels(print(QStringLiteral("more"), c)), 10);
    // Only 乙 (80 %) with a lower threshold of 80: nothing red (the
    // others row of 甲 and 丙 stands at 150 %, the total at 115 %).
    StrToFixed(c.LK_CodeStart1, 16, QStringLiteral("000002"));
    StrToFixed(c.LK_CodeEnd1, 16, QStringLiteral("000002"));
    c.LK_AbnormalMore = 0;
    c.LK_AbnormalLess = 80;
    EXPECT_EQ(SsRedPixels(print(QStringLiteral("less"), c)), 0);
    // A two-key print of a group without rows prints nothing.
    TAPSuiiRec two = Cond(FSel, 1);
    StrToFixed(two.LK_CodeStart2, 16, QStringLiteral("000050"));
    StrToFixed(two.LK_CodeEnd2, 16, QStringLiteral("000050"));
    std::unique_ptr<TFMQBPRSuii> r(TFMQBPR_001::Create<TFMQBPRSuii>(nullptr));
    r->SetMenuString(QStringLiteral("E3_5"));
    EXPECT_EQ(r->Execute(152, two), 0);
}

// The key of a printed row takes the first two of its three lines, each
// label under the title that heads it (the upper title line over the first
// line, the lower over the second); a key with one name prints on one line.
TEST_F(SuiiScreens, TheKeyLabelsStandOnTwoLinesUnderTheirTitles)
{
    std::unique_ptr<TFMQBPRSuii> r(TFMQBPR_001::Create<TFMQBPRSuii>(nullptr));
    using TPair = std::pair<TssQRLabel*, TssQRLabel*>; // title, label
    struct TCase {
        const char* What;
        int Kind;
        bool Used; // departments, staff or goods groups as the parent
        QList<TPair> Pairs;
        bool OneLine;
    };
    const QList<TCase> cases = {
        {"staff with departments", mkTanto, true,
         {{r->qlblTitleCode, r->qlblCode}, {r->qlblTitleName, r->qlblName}, {r->qlblTitleMaster, r->qlblMaster}}, false},
        {"staff alone", mkTanto, false, {{r->qlblTitleCode, r->qlblCode}, {r->qlblTitleName2, r->qlblName}}, true},
        {"customers", mkTokuisaki, true,
         {{r->qlblTitleCode, r->qlblCode}, {r->qlblTitleName, r->qlblName}, {r->qlblTitleName2, r->qlblName2},
          {r->qlblTitleMaster, r->qlblMaster}},
         false},
        {"goods", mkGoods, true,
         {{r->qlblTitleCode, r->qlblCode}, {r->qlblTitleName, r->qlblName}, {r->qlblTitleName2, r->qlblName2},
          {r->qlblTitleMaster, r->qlblMaster}},
         false},
        {"departments", mkBumon, true, {{r->qlblTitleCode, r->qlblCode2}, {r->qlblTitleName2, r->qlblName2}}, true},
        {"categories", mkArea, true, {{r->qlblTitleCode, r->qlblCode2}, {r->qlblTitleName2, r->qlblName2}}, true},
        {"goods groups", mkGoodsGr, true, {{r->qlblTitleCode, r->qlblCode2}, {r->qlblTitleName2, r->qlblName2}}, true},
    };
    const double unit = 25.4 / 96.0; // millimetres of a report unit
    struct TBox {
        int Left, Top, Right;
    };
    auto box = [unit](TssQRLabel* L) {
        const auto* s = L->Size();
        return TBox{qRound(s->Left() / unit), qRound(s->Top() / unit), qRound((s->Left() + s->Width()) / unit)};
    };
    const int upperTitle = box(r->qlblTitleCode).Top;
    const int firstLine = box(r->qlblTitleMonthGak1).Top;
    const int secondLine = box(r->qlblTitleMonthGak2).Top;
    const int captions = box(r->qlblTitleMonthGak1).Left;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const int v = c.Used ? 1 : 0;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_CLSS = %1, IS_USE_TANTO = %1, IS_USE_GR = %1").arg(v));
        r->FMasterKnd = c.Kind;
        r->ArrangeKeyLabels();
        r->SetColumnTitles();
        QList<TssQRLabel*> titled;
        for (const TPair& p : c.Pairs) {
            const TBox t = box(p.first), l = box(p.second);
            SCOPED_TRACE(p.second->Name().toStdString());
            titled << p.first;
            EXPECT_FALSE(p.first->Caption().isEmpty()) << p.first->Name().toStdString();
            EXPECT_TRUE(l.Top == firstLine || l.Top == secondLine) << "on the first two lines, at " << l.Top;
            if (c.OneLine) {
                EXPECT_EQ(l.Top, firstLine);
            }
            EXPECT_EQ(l.Left, t.Left) << "under its title";
            EXPECT_EQ(t.Top == upperTitle, l.Top == firstLine) << "the title's line";
            EXPECT_LE(l.Right, captions) << "clear of the line captions";
            for (const TPair& q : c.Pairs) {
                const TBox o = box(q.second);
                if (q.second != p.second && o.Top == l.Top) {
                    EXPECT_TRUE(l.Right <= o.Left || o.Right <= l.Left) << "beside " << q.second->Name().toStdString();
                }
            }
        }
        for (TssQRLabel* t : {r->qlblTitleName, r->qlblTitleName2, r->qlblTitleMaster})
            if (!titled.contains(t)) {
                EXPECT_TRUE(t->Caption().isEmpty()) << t->Name().toStdString() << " heads nothing";
            }
    }
}

// A code-order report longer than a page: every page fills all twelve
// ruled rows before the next begins, and column 行 counts each page's own
// lines from 1, the total row included.
TEST_F(SuiiScreens, PrintedPagesFillTheirRowsAndNumberEachPageFromOne)
{
    for (int c = 4; c <= 14; ++c) {
        Customer(c, QStringLiteral("得意先%1").arg(c, 2, 10, QLatin1Char('0')));
        Sales(c, FSel, 1000 * c);
    }
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/rows.pdf");
    std::unique_ptr<TFMQBPRSuii> r(TFMQBPR_001::Create<TFMQBPRSuii>(nullptr));
    r->SetMenuString(QStringLiteral("E3_5"));
    TAPSuiiRec c = Cond(FSel, 1);
    c.LK_SortMode = ssmCode;
    TTestPdfPrint out(pdf);
    ASSERT_EQ(r->Execute(151, c), 1);
    out.End();
    // The row number stands on a row's second line, before the branch name
    // of a customer or the caption of a summary row.
    static const QRegularExpression numbered(QStringLiteral("^\\s*(\\d+)\\s+(\\S+支店|【\\S+】)"),
                                             QRegularExpression::MultilineOption);
    auto rowsOf = [&](int Page) {
        QStringList rows;
        for (auto it = numbered.globalMatch(TestPdfText(pdf, Page)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            rows << m.captured(1) + QLatin1Char(' ') + m.captured(2);
        }
        return rows;
    };
    QStringList first = {QStringLiteral("1 甲商事支店"), QStringLiteral("2 乙商会支店"), QStringLiteral("3 丙屋支店")};
    for (int n = 4; n <= 12; ++n)
        first << QStringLiteral("%1 得意先%2支店").arg(n).arg(n, 2, 10, QLatin1Char('0'));
    const QStringList second = {QStringLiteral("1 得意先13支店"), QStringLiteral("2 得意先14支店"),
                                QStringLiteral("3 【合計】")};
    ASSERT_EQ(TestPdfPages(pdf), 2);
    EXPECT_EQ(rowsOf(1).join(QLatin1Char('|')).toStdString(), first.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(rowsOf(2).join(QLatin1Char('|')).toStdString(), second.join(QLatin1Char('|')).toStdString());
}

// The lines over the table (period, sort order, the page's group) stand
// clear of the page frame's top edge, which would strike them through.
TEST_F(SuiiScreens, ThePrintedHeadLinesStayClearOfThePageFrame)
{
    std::unique_ptr<TFMQBPRSuii> r(TFMQBPR_001::Create<TFMQBPRSuii>(nullptr));
    const double unit = 25.4 / 96.0; // millimetres of a report unit
    const double frameTop = r->ssQRShape1->Size()->Top() / unit;
    const double pen = 3;
    for (TssQRLabel* l : {r->qlblPeriod, r->qlblKndSort, r->qlblSecondMasterNm, r->qlblSecondMasterCd}) {
        SCOPED_TRACE(l->Name().toStdString());
        const double top = l->Size()->Top() / unit, bottom = top + l->Size()->Height() / unit;
        EXPECT_TRUE(bottom <= frameTop - pen / 2 || top >= frameTop + pen / 2)
            << "from " << top << " to " << bottom << " across the frame at " << frameTop;
    }
}

} // namespace
