// The unposted consumption tax table opens from its menu ids: E3_4 and
// E6_4 first show the replacement-print notice when invoices wait for a
// new print (its cancel opens nothing), then the inquiry (E3_4) or the
// print dialog (E6_4) through the report controller.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "core/TDMQBSTINFO.h"
#include "platform/db/FDConnection.h"
#include "reports/QBAPMikeijyo.h"
#include "reports/QBCFMikeijyo.h"
#include "reports/QBMSGMIKEIJYO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

class MikeijyoMenu : public MenuIdsFixture {
protected:
    MikeijyoMenu() : MenuIdsFixture({"E3_4", "E6_4"}) {}
    void SetUp() override
    {
        MenuIdsFixture::SetUp();
        RegisterBuiltMenuScreens();
        // The company was opened in the working month, which the month
        // list then opens on.
        FKeepStartUp = StartUpYmd();
        SetStartUpYmd(20240405);
    }
    void TearDown() override
    {
        TFMCFMikeijyo::SetConditionFunc(nullptr);
        if (QPointer<TFMCFMikeijyo> s = Shown<TFMCFMikeijyo>())
            s->Close();
        Settle();
        SetStartUpYmd(FKeepStartUp);
        MenuIdsFixture::TearDown();
    }
    int FKeepStartUp = 0;
    // An invoice of the month waiting for a new print.
    void InvoiceToPrintAgain()
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (1, '甲')"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 1)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, IS_LAST_BIL, "
                                       "KND_NEED_PRT) VALUES (1, 1, 20240420, 1, 1)"));
    }
    // Runs Steps on the modal window of class T once it is shown (the menu
    // waits in its modal loop meanwhile).
    template <class T>
    static void WhenShown(std::function<void(T*)> Steps)
    {
        auto* t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [t, Steps] {
            if (QPointer<T> w = Shown<T>()) {
                t->stop();
                t->deleteLater();
                Steps(w);
            }
        });
        t->start();
    }
    // Presses the notice's button once it is shown; the text it showed.
    QString AnswerNotice(bool Ok)
    {
        QString text;
        WhenShown<TFMQBMSGMIKEIJYO>([&text, Ok](TFMQBMSGMIKEIJYO* m) {
            text = m->lblMsg1->Caption();
            (Ok ? m->btnOK : m->btnCancel)->Click();
        });
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("E3_4")));
        Settle();
        return text;
    }
};

TEST_F(MikeijyoMenu, InquiryStraightWithoutInvoicesToPrintAgain)
{
    QString menu;
    TFMCFMikeijyo::SetConditionFunc([&](TFMCFMikeijyo* S, TAPMikeijyoRec&) -> Word {
        menu = S->MenuString();
        return 13;
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("E3_4")));
    Settle();
    QPointer<TFMCFMikeijyo> s = Shown<TFMCFMikeijyo>();
    ASSERT_TRUE(s);
    EXPECT_EQ(menu, QStringLiteral("E3_4"));
    EXPECT_EQ(Shown<TFMQBMSGMIKEIJYO>(), nullptr);
    EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("未計上"))) << Menu->GuideMessage().toStdString();
    s->btnF10->Click();
    Settle();
    EXPECT_TRUE(!s || !s->isVisible());
}

TEST_F(MikeijyoMenu, TheNoticeGoesOnOrStops)
{
    InvoiceToPrintAgain();
    TFMCFMikeijyo::SetConditionFunc([](TFMCFMikeijyo*, TAPMikeijyoRec&) -> Word { return 13; });
    EXPECT_EQ(AnswerNotice(false), QStringLiteral("請求書が要差替え印刷の請求先が1件あります。"));
    EXPECT_EQ(Shown<TFMCFMikeijyo>(), nullptr) << "cancel opens no screen";
    AnswerNotice(true);
    QPointer<TFMCFMikeijyo> s = Shown<TFMCFMikeijyo>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->msgNeedPrt->isVisible() || s->lblGuidemes->Caption().contains(QStringLiteral("差し替え")));
}

TEST_F(MikeijyoMenu, ThePrintEntryOpensThePrintDialog)
{
    bool shown = false;
    WhenShown<TFMAPMikeijyo>([&shown](TFMAPMikeijyo* d) {
        shown = true;
        EXPECT_TRUE(d->btnRead->isVisible());
        EXPECT_EQ(d->MenuString(), QStringLiteral("E6_4"));
        d->btnCancel->Click();
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("E6_4")));
    Settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Shown<TFMCFMikeijyo>(), nullptr);
}
