// The customer and supplier masters open from their menu ids (H1_1, H2_1)
// with the menu's id and F10 shown, and every button of each opens or
// shows its own side (the bulk deletion, the hiding, the list print, the
// partner list, the balance correction and their captions); the goods
// master of the same entry is not in this version and says so in the
// guide line.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "masters/QBAPDaityoFirm.h"
#include "masters/QBDLCSTM.h"
#include "masters/QBDSPTOKU.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBRCCstmBase.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTOKU.h"
#include "masters/QBWNZAN.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// The keys a user presses on the screen in hand.
struct PartnerKeys : WidgetFixture {
    using WidgetFixture::Key;
};

} // namespace

class PartnerMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"H1_1", "H2_1", "H3_1", "H1_5", "H2_3", "Z2_3", "Z2_4"}, dmrNo);
    }
    // Runs Act on the screen Under and gives Check the modal window that
    // it opens over Under; the window is closed afterwards.
    static void OverModal(QWidget* Under, const std::function<void()>& Act, const std::function<void(QWidget*)>& Check)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* w = nullptr;
            for (int i = 0; i < 3000; ++i) {
                w = QApplication::activeModalWidget();
                if (w && w != Under)
                    break;
                QTest::qWait(10);
            }
            if (!w || w == Under)
                return;
            EXPECT_TRUE(WaitForWindowActive(w));
            QTest::qWait(20);
            seen = true;
            Check(w);
            if (w->isVisible())
                w->close();
        });
        Act();
        QApplication::processEvents();
        EXPECT_TRUE(seen) << "no window opened";
    }
};

TEST_F(PartnerMenu, TheCustomerAndSupplierMastersOpenFromTheirMenuIds)
{
    const struct {
        const char* Id;
        const char* Caption;
    } cases[] = {{"H1_1", "得意先台帳"}, {"H2_1", "仕入先台帳"}};
    for (const auto& c : cases) {
        QString caption, menu;
        bool f10 = false;
        QTimer::singleShot(0, [&] {
            auto* s = dynamic_cast<TFMQBRCCstmBase*>(QApplication::activeModalWidget());
            ASSERT_NE(s, nullptr) << c.Id;
            EXPECT_TRUE(WaitForWindowActive(s));
            // The screen is prepared by its first activation.
            for (int i = 0; i < 300 && s->btnF10->Caption().isEmpty(); ++i)
                QTest::qWait(10);
            caption = s->Caption();
            menu = s->FMenuString;
            f10 = s->btnF10->isEnabled();
            // Nothing typed: F10 goes back to the full menu without a question.
            s->btnF10Click();
            if (s->isVisible())
                s->Close();
        });
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QString::fromLatin1(c.Id)));
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(menu, QString::fromLatin1(c.Id));
        EXPECT_TRUE(f10) << c.Id;
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();

    // H3_1 of the same class is the goods master.
    QString goods;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        auto* g = dynamic_cast<TFMQBRCGOODS*>(w);
        EXPECT_NE(g, nullptr);
        if (g) {
            EXPECT_TRUE(WaitForWindowActive(g));
            goods = g->Caption();
        }
        if (w)
            w->close();
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("H3_1")));
    EXPECT_EQ(goods, QStringLiteral("商品台帳"));
}

// One customer (11) and one supplier (22), neither with business, both
// started this month: each master's buttons must reach its own partner.
TEST_F(PartnerMenu, EveryButtonOfEachMasterOpensItsOwnSide)
{
    TFDConnection* c = Conn();
    c->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, TOKU_ID, START_YM, BIL_DAY1, RCV_PAY_DAY1)"
                              " VALUES (11, '得意先甲', 11, 11, 202404, 99, 99)"));
    c->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP, IS_TMP_DSP) VALUES (-1, 11, 1, 1)"));
    c->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, SIIRE_ID, START_YM, CLOSE_DAY, RCV_PAY_DAY)"
                              " VALUES (22, '仕入先乙', 22, 202404, 99, 99)"));
    c->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP, IS_TMP_DSP) VALUES (-1, 22, 1, 1)"));
    const struct {
        const char* Id;
        int Code;
        const char* Word;
        const char* Balance;
        const char* BalanceWindow;
        bool (*IsOwnList)(QWidget*);
    } sides[] = {
        {"H1_1", 11, "得意先", "売掛残高", "売掛金残高の修正", [](QWidget* w) { return dynamic_cast<TFMQBSLTOKU*>(w) != nullptr; }},
        {"H2_1", 22, "仕入先", "買掛残高", "買掛金残高の修正", [](QWidget* w) { return dynamic_cast<TFMQBSLSIIRE*>(w) != nullptr; }},
    };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.Id);
        const QString word = QString::fromUtf8(side.Word);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* s = dynamic_cast<TFMQBRCCstmBase*>(QApplication::activeModalWidget());
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(WaitForWindowActive(s));
            for (int i = 0; i < 300 && s->btnF10->Caption().isEmpty(); ++i)
                QTest::qWait(10);
            ran = true;
            EXPECT_EQ(s->lblCode->Caption(), word);
            // New entry: 削除候補 (Ctrl+F4) lists this side's idle partners.
            EXPECT_EQ(s->btnTb4->Caption().trimmed(), QStringLiteral("削除候補"));
            OverModal(s, [s] { PartnerKeys::Key(Qt::Key_F4, Qt::ControlModifier, s); }, [&](QWidget* w) {
                auto* d = dynamic_cast<TFMQBDLCSTM*>(w);
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->windowTitle(), word + QStringLiteral("の一括削除"));
                QList<int> listed;
                for (const TDelCstm_Rec& r : d->FDelCstmList)
                    listed << r.CSTM_CD;
                EXPECT_EQ(listed, QList<int>{side.Code});
            });
            // 非表示設定 (Ctrl+F3): the hiding of this side's partners.
            EXPECT_EQ(s->btnTb3->Caption().trimmed(), QStringLiteral("非表示設定"));
            OverModal(s, [s] { PartnerKeys::Key(Qt::Key_F3, Qt::ControlModifier, s); }, [&](QWidget* w) {
                auto* d = dynamic_cast<TFMQBDSPTOKU*>(w);
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->windowTitle(), QStringLiteral("非表示") + word + QStringLiteral("の指定"));
                QList<int> shown;
                for (const auto& r : d->LeftRows)
                    shown << r.Code;
                EXPECT_EQ(shown, QList<int>{side.Code});
            });
            // 一覧表印刷 (Ctrl+F7): this side's master list.
            OverModal(s, [s] { PartnerKeys::Key(Qt::Key_F7, Qt::ControlModifier, s); }, [&](QWidget* w) {
                auto* d = dynamic_cast<TFMAPDaityoFirm*>(w);
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->windowTitle(), word + QStringLiteral("一覧表"));
            });
            // 修正 (Ctrl+F2): this side's partner list.
            OverModal(s, [s] { PartnerKeys::Key(Qt::Key_F2, Qt::ControlModifier, s); },
                      [&](QWidget* w) { EXPECT_TRUE(side.IsOwnList(w)) << w->metaObject()->className(); });
            // Change mode: the neighbours and the balance of this side.
            s->OpenExisting(side.Code);
            EXPECT_EQ(s->pnlName->Caption(), QString::fromUtf8(side.Code == 11 ? "得意先甲" : "仕入先乙"));
            EXPECT_EQ(s->btnTb5->Caption().trimmed(), QStringLiteral("前") + word);
            EXPECT_EQ(s->btnTb6->Caption().trimmed(), QStringLiteral("次") + word);
            EXPECT_EQ(s->btnF8->Caption().trimmed(), QString::fromUtf8(side.Balance));
            OverModal(s, [s] { PartnerKeys::Key(Qt::Key_F8, Qt::NoModifier, s); }, [&](QWidget* w) {
                auto* z = dynamic_cast<TFMQBWNZAN*>(w);
                ASSERT_NE(z, nullptr);
                EXPECT_EQ(z->windowTitle(), QString::fromUtf8(side.BalanceWindow));
            });
            s->btnF10Click();
            if (s->isVisible())
                s->Close();
        });
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QString::fromLatin1(side.Id)));
        EXPECT_TRUE(ran);
    }
}
