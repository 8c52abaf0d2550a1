// The bulk goods deletion: the goods chosen in the list, the question, the
// right and peer checks, all goods deleted in one transaction with one log
// line for the run, and a failure part-way that leaves every goods in place.
#include "masters/QBDLGoods.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

struct DlGoodsKeys : WidgetFixture {
    using WidgetFixture::Key;
};

class BulkGoodsDeletion : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 1; i <= 5; ++i) {
            AddGoods(i, QStringLiteral("G%1").arg(i), QString(), i == 2 ? 7 : 999);
            Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (:G, 1, 202404, "
                                "10000)"),
                 {i});
        }
        TFMQBDLGoods::SetSelectGoodsFunc([this](TComponent*, TStringList* List) {
            List->Clear();
            for (const QString& s : Chosen)
                List->Add(s);
            return 13;
        });
    }
    void TearDown() override
    {
        TFMQBDLGoods::SetSelectGoodsFunc(nullptr);
        GoodsDb::TearDown();
    }
    // Opens the window, runs User inside it and closes it.
    void Run(TFMQBDLGoods& F, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&F, User] {
            EXPECT_TRUE(WaitForWindowActive(&F));
            User();
            if (F.isVisible())
                F.Close();
        });
        F.Execute();
    }
    int GoodsCount() { return Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")); }
    QStringList Chosen{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                       QStringLiteral("4")};
};

TEST_F(BulkGoodsDeletion, ChosenGoodsAreListedAndDeletedWithOneLogLine)
{
    TFMQBDLGoods f;
    f.SetMenuString(QStringLiteral("Z2_5"));
    Run(f, [&] {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("商品情報の一括削除"));
        EXPECT_FALSE(f.btnDelete->isEnabled());
        EXPECT_EQ(f.msgBar->Caption(), QStringLiteral("「一覧」をクリックし、削除する商品を選択してください。"));
        DlGoodsKeys::Key(Qt::Key_F2);
        EXPECT_EQ(f.lblCount->Caption(), QStringLiteral("全 5件"));
        EXPECT_EQ(f.sgrGoods->Cells(1, 1), QStringLiteral("G1"));
        EXPECT_EQ(f.sgrGoods->Cells(3, 1), QStringLiteral("商品1"));
        // The group in three digits, 999 as well: only the printed list
        // leaves that group empty.
        EXPECT_EQ(f.sgrGoods->Cells(0, 1), QStringLiteral("999"));
        EXPECT_EQ(f.sgrGoods->Cells(0, 2), QStringLiteral("007"));
        EXPECT_EQ(f.msgBar->Caption(), QStringLiteral("選択した商品を確認後、「削除開始」をクリックしてください。"));
        EXPECT_TRUE(f.btnDelete->isEnabled());
        Answer = dmrAbort;
        EXPECT_FALSE(f.btnDeleteClick());
        EXPECT_EQ(GoodsCount(), 5);
        Answer = dmrContinue;
        EXPECT_TRUE(f.btnDeleteClick());
        EXPECT_EQ(f.lblCount->Caption(), QStringLiteral("全 0件"));
    });
    EXPECT_EQ(GoodsCount(), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSLINK")), 0);
    // One line for the run, whatever the number of goods: note "商品".
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LOG_OTLN FROM QB_LOGINFO WHERE KND_PROC = 7")).toString(), QStringLiteral("商品"));
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    ASSERT_GE(Boxes.size(), 2u);
    EXPECT_TRUE(Boxes.at(0).Text.startsWith(QStringLiteral("選択した商品を全て削除します。")));
}

// The guidance stands in a sunken message bar between the grid and the
// buttons, its text following the choice.
TEST_F(BulkGoodsDeletion, TheGuidanceStandsInASunkenMessageBarUnderTheGrid)
{
    TFMQBDLGoods f;
    f.SetMenuString(QStringLiteral("Z2_5"));
    Run(f, [&] {
        auto* bar = dynamic_cast<TaaMessageBar*>(f.FindComponent(QStringLiteral("msgBar")));
        ASSERT_NE(bar, nullptr) << "the guidance is a message bar";
        EXPECT_EQ(bar->BevelOuterStyle(), TPanelBevel::bvLowered);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GE(bar->geometry().top(), f.sgrGoods->geometry().bottom());
        EXPECT_LE(bar->geometry().bottom(), f.btnList->geometry().top());
        const struct {
            QStringList Chosen;
            const char* Text;
        } cases[] = {
            {{QStringLiteral("1"), QStringLiteral("2")}, "選択した商品を確認後、「削除開始」をクリックしてください。"},
            {{}, "「一覧」をクリックし、削除する商品を選択してください。"},
        };
        EXPECT_EQ(bar->MessageLabel()->Caption(), QStringLiteral("「一覧」をクリックし、削除する商品を選択してください。"));
        for (const auto& c : cases) {
            Chosen = c.Chosen;
            DlGoodsKeys::Key(Qt::Key_F2);
            EXPECT_EQ(bar->MessageLabel()->Caption(), QString::fromUtf8(c.Text)) << c.Chosen.size() << " chosen";
        }
    });
}

// A listed goods that another workstation deleted after the list was read
// is simply no longer there: the others are deleted, with the run's one log
// line, and no error is shown.
TEST_F(BulkGoodsDeletion, AGoodsDeletedElsewhereAfterListingLeavesTheOthersDeleted)
{
    TFMQBDLGoods f;
    f.SetMenuString(QStringLiteral("Z2_5"));
    Answer = dmrContinue;
    Run(f, [&] {
        f.btnListClick();
        ASSERT_EQ(f.lblCount->Caption(), QStringLiteral("全 5件"));
        Exec(QStringLiteral("DELETE FROM QB_GODSMSTR WHERE GOODS_SEQ = 3"));
        EXPECT_TRUE(f.btnDeleteClick());
        EXPECT_EQ(f.lblCount->Caption(), QStringLiteral("全 0件"));
    });
    EXPECT_EQ(GoodsCount(), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7")), 1);
    for (const GoodsBox& b : Boxes)
        EXPECT_NE(b.ErrNo, 382) << b.Text.toStdString();
    EXPECT_TRUE(PlainBoxes.isEmpty()) << PlainBoxes.join(QLatin1Char('|')).toStdString();
}

TEST_F(BulkGoodsDeletion, AFailureAfterTwoOfFiveDeletesNothing)
{
    // The third goods in grid order cannot go.
    Exec(QStringLiteral("CREATE EXCEPTION E_GOODS_KEPT 'kept'"));
    Exec(QStringLiteral("CREATE TRIGGER T_GOODS_KEPT FOR QB_GODSMSTR BEFORE DELETE AS BEGIN IF (OLD.GOODS_SEQ = 3) THEN "
                        "EXCEPTION E_GOODS_KEPT; END"));
    TFMQBDLGoods f;
    f.SetMenuString(QStringLiteral("Z2_5"));
    Answer = dmrContinue;
    // The database's own text comes in the plain message box: no icon, one
    // OK button (not the error box of the message functions).
    QStringList plain;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            plain << b->text();
            EXPECT_EQ(b->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(b->standardButtons(), QMessageBox::Ok);
            b->accept();
        }
    });
    poll.start();
    Run(f, [&] {
        f.btnListClick();
        EXPECT_FALSE(f.btnDeleteClick());
        EXPECT_EQ(f.lblCount->Caption(), QStringLiteral("全 5件")) << "the list stays for another try";
    });
    poll.stop();
    EXPECT_EQ(GoodsCount(), 5);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT")), 5);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7")), 0);
    ASSERT_EQ(plain.size(), 1) << PlainBoxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(plain.at(0).contains(QStringLiteral("E_GOODS_KEPT"))) << plain.at(0).toStdString();
    EXPECT_TRUE(PlainBoxes.isEmpty());
    for (const GoodsBox& b : Boxes)
        EXPECT_FALSE(b.Text.contains(QStringLiteral("kept"))) << "not through the message functions";
    EXPECT_FALSE(Conn()->InTransaction());
}

TEST_F(BulkGoodsDeletion, WithoutTheRightOrOnAPeerNothingIsAsked)
{
    TFMQBDLGoods f;
    f.SetMenuString(QStringLiteral("Z2_5"));
    Answer = dmrContinue;
    Run(f, [&] {
        f.btnListClick();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        EXPECT_FALSE(f.btnDeleteClick());
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("Z2_5"));
        TLK_EXEINFO.PcRole = 1;
        EXPECT_FALSE(f.btnDeleteClick());
        TLK_EXEINFO.PcRole = 2;
    });
    EXPECT_EQ(GoodsCount(), 5);
    for (const GoodsBox& b : Boxes)
        EXPECT_FALSE(b.Text.contains(QStringLiteral("削除処理を続行しますか"))) << "refused before the question";
}

} // namespace
