// The screens of the monthly goods stock report: the condition dialog from
// the inquiry (what it shows, the checks of OK, cancel) and from the menu
// (the month, the remembered keys, the print run that keeps the dialog
// open); the inquiry's first use, its rows and closing rows, the goods
// column views, the keys it keeps for the next use; the report
// controller's family.
#include "inventory/QBAPGoodsZaiko.h"
#include "inventory/QBCFGoodsZaiko.h"
#include "report/QBReportConds.h"
#include "reports/QBMCGEPO.h"

#include "GoodsZaikoFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "shell/QBExport.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace QBGoodsZaiko;

namespace {

class GoodsZaikoScreens : public GoodsZaikoDb {
protected:
    void SetUp() override
    {
        GoodsZaikoDb::SetUp();
        if (HasFatalFailure())
            return;
        Ctrl("IS_USE_GR", 1);
        Goods(1, QStringLiteral("A-01"), 1);
        Sold(1, 5);
        Goods(2, QStringLiteral("A-02"), 1);
        Move(2, 1, [] {
            TZkMove m;
            m.Stock = 0;
            m.Loss = 0;
            return m;
        }());
        Exec(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 123456 WHERE GOODS_SEQ = 2"));
        Goods(3, QStringLiteral("B-01"), 2);
        Sold(3, 2);
        TFMCFGoodsZaiko::SetConditionFunc([this](TFMCFGoodsZaiko*, TAPZaikoRec& Rec) -> Word {
            ++FAsked;
            if (!FAnswer)
                return 3;
            Rec = FCond;
            return 13;
        });
        FCond = Cond();
        FCond.GroupEnabled = true;
        FCond.StartGroupCd = 1;
        FCond.DecimalFormat = dfsecond;
    }
    void TearDown() override
    {
        for (const QPointer<TFMCFGoodsZaiko>& s : FOpen)
            if (s)
                delete s.data();
        TFMCFGoodsZaiko::SetConditionFunc(nullptr);
        TFMAPGoodsZaiko::SetRunFunc(nullptr);
        GoodsZaikoDb::TearDown();
    }
    QPointer<TFMCFGoodsZaiko> Open()
    {
        QPointer<TFMCFGoodsZaiko> s = TFMWGPR_001::Create<TFMCFGoodsZaiko>(nullptr);
        FOpen << s;
        s->SetMenuString(QStringLiteral("E5_1"));
        s->Execute();
        WaitForWindowActive(s);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        return s;
    }
    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }
    Word RunDialog(TAPZaikoRec& Rec, bool FromMenu, const std::function<void(TFMAPGoodsZaiko&)>& Steps)
    {
        TFMAPGoodsZaiko d;
        d.SetMenuString(FromMenu ? QStringLiteral("E8_1") : QStringLiteral("E5_1"));
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            Steps(d);
            if (d.FKey != 13 && d.isVisible())
                d.btnCancel->Click();
        });
        return d.Execute(Rec, FromMenu);
    }
    QList<QPointer<TFMCFGoodsZaiko>> FOpen;
    TAPZaikoRec FCond{};
    int FAsked = 0;
    bool FAnswer = true;
};

TEST_F(GoodsZaikoScreens, DialogFromTheInquiryShowsChecksAndFillsBack)
{
    TAPZaikoRec rec = FCond;
    rec.SortMode = zsmRanking;
    rec.AscendSort = false;
    rec.RankingStart = 2;
    rec.Jyoken = ekOver;
    const Word r = RunDialog(rec, false, [](TFMAPGoodsZaiko& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("商品在庫月報条件指定"));
        EXPECT_FALSE(d.gbNengetsu->isVisible());
        EXPECT_FALSE(d.edtEndGroup->isVisible());
        EXPECT_FALSE(d.btnSkyPDF->isVisible());
        EXPECT_EQ(d.btnOK->Caption(), QStringLiteral("ＯＫ"));
        EXPECT_TRUE(d.chkGroup->Checked());
        EXPECT_EQ(d.edtStartGroup->Text(), QStringLiteral("001"));
        EXPECT_EQ(d.pnlStartGroup->Caption(), QStringLiteral(" 食品"));
        EXPECT_FALSE(d.edtStartGoods->isEnabled());
        EXPECT_EQ(d.cbxSortMode->ItemIndex(), 1);
        EXPECT_TRUE(d.rdbDescend->Checked());
        EXPECT_EQ(d.edtRankStart->Text().trimmed(), QStringLiteral("2"));
        EXPECT_TRUE(d.rdbJyoken[2]->Checked());
        EXPECT_EQ(d.cbxDecimal->ItemIndex(), 2);
        // The code order closes the rank group and empties it.
        d.cbxSortMode->SetItemIndex(0);
        EXPECT_FALSE(d.edtRankStart->isEnabled());
        EXPECT_TRUE(d.edtRankStart->Text().trimmed().isEmpty());
        // Without the menu the start group is required.
        d.edtStartGroup->SetText(QString());
        d.btnOK->Click();
        EXPECT_EQ(d.FKey, 3);
        EXPECT_TRUE(d.isVisible());
        d.edtStartGroup->SetText(QStringLiteral("998"));
        d.btnOK->Click();
        EXPECT_EQ(d.FKey, 3) << "a group that does not exist";
        // F2 in the group code: the group list, its choice and name.
        QString asked;
        QBReportCondsPickList = [&asked](const QString& List, TComponent*, QString& Code) {
            asked = List;
            Code = QStringLiteral("2");
            return 13;
        };
        d.edtStartGroup->SetFocus();
        Word f2 = VK_F2;
        d.FormKeyDown(&d, f2, TShiftState());
        QBReportCondsPickList = nullptr;
        EXPECT_EQ(asked, QStringLiteral("TFMQBWNGOODSGR"));
        EXPECT_EQ(d.edtStartGroup->Text().toInt(), 2);
        EXPECT_EQ(d.pnlStartGroup->Caption(), QStringLiteral(" 雑貨"));
        d.rdbJyoken[3]->SetChecked(true);
        d.cbxDecimal->SetItemIndex(4);
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(rec.StartGroupCd, 2);
    EXPECT_EQ(rec.SortMode, zsmCode);
    EXPECT_EQ(rec.RankingStart, 0);
    EXPECT_EQ(rec.Jyoken, ekUnder);
    EXPECT_EQ(rec.DecimalFormat, dffourth);
    // Goods mode: a range out of order is refused; cancel leaves the
    // record alone.
    TAPZaikoRec goods = Cond();
    const TAPZaikoRec before = goods;
    EXPECT_EQ(RunDialog(goods, false,
                        [](TFMAPGoodsZaiko& d) {
                            d.chkGroup->SetChecked(false);
                            EXPECT_EQ(d.pnlStartGoods->Caption(), QStringLiteral(" 最初から"));
                            d.edtStartGoods->SetText(QStringLiteral("B"));
                            d.edtEndGoods->SetText(QStringLiteral("A"));
                            d.btnOK->Click();
                            EXPECT_EQ(d.FKey, 3);
                        }),
              3);
    EXPECT_EQ(goods.GroupEnabled, before.GroupEnabled);
}

// Enter and Tab from a code pass its 一覧 button, in group and in goods
// mode (as the stocktaking box does): the lists open by F2 or the mouse, so
// Enter never lands on a button that opens the list and hands the focus
// back to the code. An empty group from the menu reads 最初から / 最後まで.
TEST_F(GoodsZaikoScreens, EnterAndTabPassTheListButtons)
{
    TAPZaikoRec rec = FCond;
    rec.StartGroupCd = -1;
    RunDialog(rec, true, [](TFMAPGoodsZaiko& d) {
        ASSERT_TRUE(d.chkGroup->Checked());
        EXPECT_EQ(d.pnlStartGroup->Caption(), QStringLiteral(" 最初から"));
        EXPECT_EQ(d.pnlEndGroup->Caption(), QStringLiteral(" 最後まで"));
        for (TssButton* b : {d.btnStartGroup, d.btnEndGroup, d.btnStartGoods, d.btnEndGoods})
            EXPECT_FALSE(b->focusPolicy() & Qt::TabFocus) << b->Name().toStdString();
        for (bool group : {true, false}) {
            d.chkGroup->SetChecked(group);
            Settle();
            TssEdit* start = group ? d.edtStartGroup : d.edtStartGoods;
            TssEdit* end = group ? d.edtEndGroup : d.edtEndGoods;
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
                SCOPED_TRACE(std::string(group ? "group " : "goods ") + (key == Qt::Key_Return ? "Enter" : "Tab"));
                start->SetFocus();
                Settle();
                QTest::keyClick(QApplication::focusWidget(), key);
                Settle();
                // (A button taking the focus would open its list on the
                // next Enter: the walk stops here then.)
                ASSERT_EQ(QApplication::focusWidget(), end);
                QTest::keyClick(QApplication::focusWidget(), key);
                Settle();
                EXPECT_EQ(QApplication::activeModalWidget(), &d) << "no list opened";
                EXPECT_NE(QApplication::focusWidget(), end);
                EXPECT_NE(QApplication::focusWidget(), group ? d.btnEndGroup : d.btnEndGoods);
            }
            EXPECT_EQ(group ? d.pnlStartGroup->Caption() : d.pnlStartGoods->Caption(), QStringLiteral(" 最初から"));
        }
    });
}

TEST_F(GoodsZaikoScreens, DialogFromTheMenuPrintsAndStaysOpen)
{
    QList<std::pair<TAPZaikoRec, int>> runs;
    TFMAPGoodsZaiko::SetRunFunc([&](TFMAPGoodsZaiko*, const TAPZaikoRec& Rec, int Tag) { runs.append({Rec, Tag}); });
    WriteCompanyIni(QStringLiteral("TFMAPGoodsZaiko"), QStringLiteral("Jyoken"), QStringLiteral("-1"));
    WriteCompanyIni(QStringLiteral("TFMAPGoodsZaiko"), QStringLiteral("EndGroupCd"), QStringLiteral("2"));
    TAPZaikoRec rec = Cond();
    const Word r = RunDialog(rec, true, [](TFMAPGoodsZaiko& d) {
        EXPECT_TRUE(d.gbNengetsu->isVisible());
        EXPECT_EQ(d.btnOK->Caption(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
        EXPECT_EQ(d.btnRead->Caption(), QStringLiteral("印刷開始"));
        EXPECT_EQ(d.pnlStartGroup->Caption(), QStringLiteral(" 最初から"));
        EXPECT_EQ(d.edtEndGroup->Text(), QStringLiteral("002"));
        EXPECT_TRUE(d.rdbJyoken[0]->Checked()) << "-1 read as the normal display";
        d.btnRead->Click();
        EXPECT_TRUE(d.isVisible()) << "the print dialog stays open";
        d.rdbJyoken[1]->SetChecked(true);
        d.btnOK->Click();
    });
    EXPECT_EQ(r, 3);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(0).second, 2);
    EXPECT_EQ(runs.at(1).second, 3);
    EXPECT_EQ(runs.at(0).first.YYYYMM, kYm);
    EXPECT_EQ(runs.at(0).first.EndGroupCd, 2);
    EXPECT_EQ(runs.at(1).first.Jyoken, ekZeroDisable);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPGoodsZaiko"), QStringLiteral("Jyoken")), QStringLiteral("1"));
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("TFMAPGoodsZaiko"), QStringLiteral("YYYYMM")).isEmpty())
        << "the month is never stored";
}

// Remembered group codes that name no group (any more) show beside them no
// name at all, not the range captions of empty codes.
TEST_F(GoodsZaikoScreens, RememberedGroupsThatNameNoGroupShowNoName)
{
    TFMAPGoodsZaiko::SetRunFunc([](TFMAPGoodsZaiko*, const TAPZaikoRec&, int) {});
    WriteCompanyIni(QStringLiteral("TFMAPGoodsZaiko"), QStringLiteral("GroupEnabled"), QStringLiteral("1"));
    WriteCompanyIni(QStringLiteral("TFMAPGoodsZaiko"), QStringLiteral("StartGroupCd"), QStringLiteral("998"));
    WriteCompanyIni(QStringLiteral("TFMAPGoodsZaiko"), QStringLiteral("EndGroupCd"), QStringLiteral("997"));
    TAPZaikoRec rec = Cond();
    RunDialog(rec, true, [](TFMAPGoodsZaiko& d) {
        ASSERT_TRUE(d.chkGroup->Checked());
        EXPECT_EQ(d.edtStartGroup->Text(), QStringLiteral("998"));
        EXPECT_EQ(d.pnlStartGroup->Caption(), QString());
        EXPECT_EQ(d.edtEndGroup->Text(), QStringLiteral("997"));
        EXPECT_EQ(d.pnlEndGroup->Caption(), QString());
    });
}

TEST_F(GoodsZaikoScreens, FirstUseAsksAndCancelAcceptsNoConditions)
{
    FAnswer = false;
    QPointer<TFMCFGoodsZaiko> s = Open();
    EXPECT_EQ(FAsked, 1);
    Settle();
    EXPECT_TRUE(!s || !s->isVisible());
    EXPECT_NE(ReadCompanyIni(QStringLiteral("TFMCFGoodsZaiko"), QStringLiteral("ExistINI")), QStringLiteral("1"));
    // The next use asks again.
    s = Open();
    EXPECT_EQ(FAsked, 2);
    Settle();
}

// The goods cell of the code view: the code padded to its width, then the
// initial, whatever characters the code holds.
TEST(GoodsZaikoCells, TheCodeViewShowsTheCodeAsTypedAndItsInitial)
{
    const struct {
        const char* Code;
        const char* Initial;
        const char* Second;
    } cases[] = {
        {"A-01", "ア", "A-01                  ア "},
        {"AB%2", "カ", "AB%2                  カ "},
        {"%1%2%3", "", "%1%2%3                  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        TCFZaikoRec r{};
        StrToFixed(r.goods_cd, 16, QString::fromUtf8(c.Code));
        StrToFixed(r.goods_nm, 40, QStringLiteral("品名"));
        StrToFixed(r.initial, 2, QString::fromUtf8(c.Initial));
        const QStringList lines = TFMCFGoodsZaiko::GoodsCell(r, false, false, false).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("品名"));
        EXPECT_EQ(lines[1], QString::fromUtf8(c.Second));
    }
}

TEST_F(GoodsZaikoScreens, InquiryRowsViewsAndRememberedKeys)
{
    QPointer<TFMCFGoodsZaiko> s = Open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->isVisible());
    EXPECT_EQ(FAsked, 1);
    TssStringGrid* g = s->sgrZaiko;
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 商品在庫月報（商品コード順）"));
    EXPECT_EQ(s->pnlCode->Caption(), QStringLiteral("001"));
    EXPECT_EQ(s->pnlName->Caption(), QStringLiteral(" 食品"));
    EXPECT_EQ(s->iCount, 2);
    EXPECT_EQ(g->Cells(0, 1), QStringLiteral("1\r\n"));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("品A-01\r\nA-01            ") + QStringLiteral("      ｼ "));
    EXPECT_EQ(g->Cells(5, 2), QStringLiteral("12.34\r\n0")) << "cut to two decimals";
    EXPECT_EQ(g->Cells(8, 1), QStringLiteral("\r\n( 6. 4.10)")) << "era year and month without their leading zeros";
    EXPECT_EQ(g->Cells(1, 3), QStringLiteral("　　 小　　計"));
    EXPECT_EQ(g->Cells(1, 4), QStringLiteral("　　 その他商品（   1点）"));
    EXPECT_EQ(g->Cells(1, 5), QStringLiteral("　　 合　　計"));
    EXPECT_EQ(g->Cells(5, 5), QStringLiteral("19.34\r\n0"));
    EXPECT_TRUE(g->Cells(6, 5).isEmpty()) << "no limits on a summary row";
    EXPECT_EQ(g->RowCount(), 6);
    const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
    if (!keep.isEmpty())
        s->grab().save(keep + QStringLiteral("/goodszaiko-inquiry.png"));
    // F5: the type view and back.
    s->btnF5->Click();
    EXPECT_TRUE(g->Cells(1, 1).startsWith(QStringLiteral("品A-01\r\n規格1 "))) << g->Cells(1, 1).toStdString();
    EXPECT_TRUE(g->Cells(1, 1).endsWith(QStringLiteral(" 個    (001)"))) << "unit padded to six bytes, then the group";
    EXPECT_TRUE(g->Cells(1, 0).contains(QStringLiteral("規格")));
    s->btnF5->Click();
    EXPECT_TRUE(g->Cells(1, 0).contains(QStringLiteral("商品コード")));
    // The month before: no goods totals of its month before, an empty
    // grid; back again.
    const int month = s->cbxNengetsu->ItemIndex();
    s->btnF11->Click();
    EXPECT_EQ(s->cbxNengetsu->ItemIndex(), month - 1);
    EXPECT_EQ(s->iCount, 0);
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_TRUE(g->Cells(1, 1).isEmpty());
    s->btnF12->Click();
    EXPECT_EQ(s->iCount, 2);
    // New conditions: the ranking, with its rank column.
    FCond.SortMode = zsmRanking;
    FCond.AscendSort = false;
    s->btnTb2->Click();
    EXPECT_EQ(FAsked, 2);
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 商品在庫月報（月末在庫数量順）"));
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("順位\r\n"));
    EXPECT_TRUE(g->Cells(1, 1).startsWith(QStringLiteral("品A-02"))) << "12.3456 before 5";
    EXPECT_TRUE(g->Cells(0, 3).isEmpty()) << "summary rows are not ranked";
    FCond.SortMode = zsmCode;
    // The close box keeps the conditions as F4 does: the next use skips
    // the dialog.
    s->Close();
    Settle();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFGoodsZaiko"), QStringLiteral("ExistINI")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFGoodsZaiko"), QStringLiteral("StartGroupCd")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFGoodsZaiko"), QStringLiteral("SortMode")),
              QString::number(int(zsmRanking)));
    s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(FAsked, 2) << "remembered";
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 商品在庫月報（月末在庫数量順）"));
    s->btnF4->Click();
    Settle();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFGoodsZaiko"), QStringLiteral("ExistINI")), QStringLiteral("1"));
    s = Open();
    ASSERT_TRUE(s);
    EXPECT_EQ(FAsked, 2) << "remembered";
    EXPECT_EQ(s->iCount, 2);
    EXPECT_EQ(s->Return(), 0);
}

// F1 steps back to the previous control from the grid and from the month
// list alike: Tab from where it went comes back.
// A code picked from its list right after F1 stepped back into the field
// is the code the field keeps: F1's own rule (the old text comes back) is
// for leaving with F1, not for the pick that followed, by F2 or the button.
TEST_F(GoodsZaikoScreens, ACodePickedAfterSteppingBackWithF1IsKept)
{
    const TQBReportCondsPickFunc before = QBReportCondsPickList;
    QBReportCondsPickList = [](const QString& ListClass, TComponent*, QString& Code) {
        Code = ListClass.startsWith(QStringLiteral("TFMQBWNGOODSGR")) ? QStringLiteral("2") : QStringLiteral("B-01");
        return 13;
    };
    for (bool group : {false, true})
        for (bool byButton : {false, true}) {
            SCOPED_TRACE(std::string(group ? "group " : "goods ") + (byButton ? "button" : "F2"));
            TAPZaikoRec rec = FCond;
            RunDialog(rec, true, [&](TFMAPGoodsZaiko& d) {
                TssEdit* end = group ? d.edtEndGroup : d.edtEndGoods;
                TLabel* name = group ? d.pnlEndGroup : d.pnlEndGoods;
                d.chkGroup->SetChecked(group);
                Settle();
                end->SetFocus();
                Settle();
                ASSERT_EQ(QApplication::focusWidget(), end);
                QTest::keyClick(end, Qt::Key_Return);
                Settle();
                ASSERT_NE(QApplication::focusWidget(), end);
                // Back into the end code with F1 from the next control.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
                Settle();
                ASSERT_EQ(QApplication::focusWidget(), end);
                if (byButton)
                    (group ? d.btnEndGroup : d.btnEndGoods)->Click();
                else
                    QTest::keyClick(end, Qt::Key_F2);
                Settle();
                if (group)
                    EXPECT_EQ(end->Text().trimmed().toInt(), 2);
                else
                    EXPECT_EQ(end->Text().trimmed(), QStringLiteral("B-01"));
                EXPECT_FALSE(name->Caption().trimmed().isEmpty()) << "the picked code's name";
            });
        }
    QBReportCondsPickList = before;
}

TEST_F(GoodsZaikoScreens, F1StepsBackToThePreviousControl)
{
    QPointer<TFMCFGoodsZaiko> s = Open();
    ASSERT_TRUE(s);
    for (QWidget* from : std::initializer_list<QWidget*>{s->sgrZaiko, s->cbxNengetsu}) {
        SCOPED_TRACE(from->objectName().toStdString());
        from->setFocus();
        Settle();
        ASSERT_TRUE(from->hasFocus());
        QTest::keyClick(from, Qt::Key_F1);
        Settle();
        QWidget* back = QApplication::focusWidget();
        EXPECT_NE(back, from) << "F1 leaves the control";
        ASSERT_TRUE(back && s->isAncestorOf(back));
        QTest::keyClick(back, Qt::Key_Tab);
        Settle();
        EXPECT_TRUE(from->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    }
}

// The alignments and the starting cursor belong to the columns: after the
// date column and the goods column were dragged to the front, the next
// use shows them where they were left, each with its own alignment, and
// the cursor starts on the previous month-end stock.
TEST_F(GoodsZaikoScreens, MovedColumnsKeepTheirAlignmentsAndTheCursorColumn)
{
    const QString section = QStringLiteral("TFMCFGoodsZaiko/sgrZaiko");
    const auto clearLayout = [&section] {
        WriteSystemIni(section, QStringLiteral("COL"), QString());
        WriteSystemIni(section, QStringLiteral("WIDTH"), QString());
    };
    clearLayout();
    QPointer<TFMCFGoodsZaiko> s = Open();
    ASSERT_TRUE(s);
    // Grid columns, left to right, afterwards: goods, date, row number,
    // previous stock, ...
    s->sgrZaiko->MoveColumn(8, 0);
    s->sgrZaiko->MoveColumn(2, 0);
    s->Close();
    Settle();
    s = Open();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrZaiko;
    struct Case {
        int Pos;
        const char* Head; // the start of the header cell
        TAlignment Align;
    };
    const Case cases[] = {
        {0, "商品名", TAlignment::taLeftJustify},
        {1, "\r\n(最終仕入)", TAlignment::taCenter},
        {2, "行", TAlignment::taRightJustify},
        {3, "前月末在庫数量", TAlignment::taRightJustify},
        {4, "当月入庫数量", TAlignment::taRightJustify},
        {5, "当月出庫数量", TAlignment::taRightJustify},
        {6, "当月末在庫数量", TAlignment::taRightJustify},
        {7, "上限在庫数量", TAlignment::taRightJustify},
        {8, "台帳仕入単価", TAlignment::taRightJustify},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(g->Cells(c.Pos, 0).startsWith(QString::fromUtf8(c.Head))) << c.Pos << " " << g->Cells(c.Pos, 0).toStdString();
        EXPECT_EQ(g->ColAlignment(c.Pos), c.Align) << c.Head;
        EXPECT_EQ(g->FixedColAlignment(c.Pos), TAlignment::taCenter) << c.Head;
    }
    EXPECT_EQ(g->Col(), 3) << "the previous month-end stock";
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("\r\n( 6. 4.10)"));
    s->Close();
    Settle();
    clearLayout();
}

TEST_F(GoodsZaikoScreens, ExportWritesBothLinesOfEveryRow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zaiko.TXT"));
    QStringList logged;
    SetExportFileDialogFunc([&](const QString&, const QString&, QString& FileName) {
        FileName = file;
        return true;
    });
    SetExportLogFunc([&](int, const QString& MenuId, const QString&, bool) { logged << MenuId; });
    QPointer<TFMCFGoodsZaiko> s = Open();
    ASSERT_TRUE(s);
    s->btnTb5->Click();
    SetExportFileDialogFunc({});
    SetExportLogFunc({});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringDecoder sjis("windows-31j");
    const QString text = sjis(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("品A-01"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("12.34\t")));
    EXPECT_TRUE(text.contains(QStringLiteral("合　　計")));
    EXPECT_EQ(logged, QStringList{QStringLiteral("E5_1")});
}

TEST_F(GoodsZaikoScreens, ControllerOpensTheInquiryAndReadsItsReturn)
{
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("E5_1"));
    c->Execute(QStringLiteral("GODSZAIKO"), 0, false);
    QPointer<TFMCFGoodsZaiko> s = c->FGoodsZaiko;
    ASSERT_TRUE(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    Settle();
    EXPECT_EQ(s->iCount, 2);
    s->btnF10->Click();
    for (int i = 0; i < 20 && c; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(c) << "F10 ends the controller";
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFGoodsZaiko"), QStringLiteral("ExistINI")), QStringLiteral("1"));
    // The print flag: the print dialog of the menu, modal, its month list
    // shown; the controller ends with it.
    QPointer<TFMMCGEPO> p = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    p->SetMenuString(QStringLiteral("E8_1"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFMAPGoodsZaiko*>(QApplication::activeModalWidget());
        for (int i = 0; i < 50 && !d; ++i) {
            QApplication::processEvents();
            d = qobject_cast<TFMAPGoodsZaiko*>(QApplication::activeModalWidget());
        }
        ASSERT_TRUE(d);
        seen = d->gbNengetsu->isVisible() && d->FFromMenu;
        d->btnCancel->Click();
    });
    p->Execute(QStringLiteral("GODSZAIKO"), 0, true);
    for (int i = 0; i < 20 && p; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(p);
}

} // namespace
