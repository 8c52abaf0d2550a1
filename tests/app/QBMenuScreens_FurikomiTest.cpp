// D2_3 opens the general transfer data screen from the real main menu (the
// menu shows it with firm banking on), with its menu id and an approved
// plan listed on its first tab; F10 closes it.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "core/TDM_CTRLINFO.h"
#include "links/QBCFFurikomiData.h"
#include "platform/db/FDConnection.h"
#include "support/WidgetFixture.h"

// Seeds one approved payment plan together with the bank and supplier rows it refers to, then
// opens the transfer screen from the menu button. The poll, handed over before the button runs,
// reads the modal screen, presses F10 and leaves notes in Messages when something is not as
// expected. The test compares the captured values after the menu call has returned.
class FurikomiMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_FIRM_BANKING = 1"));
        DM_CTRLINFO->Refresh();
        // The rows form one chain: the plan of 1000 belongs to supplier 5, whose account names
        // bank 1, branch 10 and, by JISYA_BANK_SEQ 1, the own account with BANK_SEQ 1. One plan
        // row is why the test expects a list of 1.
        for (const char* sql :
             {"INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, 'B', 'ﾋﾞ')",
              "INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 10, 'H', 'ﾎ')",
              "INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, KOUZA_KANA) VALUES (1, 1, 10, 2, '1', 'ｼﾞ')",
              "INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (5, 'S')",
              "INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, JISYA_BANK_SEQ)"
              " VALUES (0, 5, 1, 1, 10, 2, '2', 1)",
              "INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK, YOKIN_GAK, IS_ADMIT)"
              " VALUES (0, 5, 0, 20240510, 202405, 1000, 1000, 1)"})
            Conn()->ExecSQL(QString::fromUtf8(sql));
        OpenMenu({"D2_3"}, dmrYes);
    }
};

TEST_F(FurikomiMenu, D2_3OpensTheTransferDataScreen)
{
    QString caption, menuId;
    // Starts at -1 so that a screen never reached differs from one that lists nothing.
    int listed = -1;
    QObject pollScope;
    PollUntil(&pollScope, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return false;
        auto* s = dynamic_cast<TFMQBCFFurikomiData*>(w);
        // Some other window is in the way: it is noted and closed, and the poll goes on. The note
        // makes the test fail instead of leaving it stuck behind that window.
        if (!s) {
            Messages << QStringLiteral("unexpected %1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
            w->close();
            return false;
        }
        EXPECT_TRUE(WaitForWindowActive(w));
        QCoreApplication::processEvents();
        caption = w->windowTitle();
        menuId = s->MenuString();
        listed = int(s->listYotei.size());
        // The key goes to the focused control, as from a keyboard, but only if that control lies
        // inside this window; otherwise the window itself gets it.
        QWidget* fw = QApplication::focusWidget();
        QTest::keyClick(fw && w->isAncestorOf(fw) ? fw : w, Qt::Key_F10);
        // A key that worked has set a modal result by now. With mrNone the screen is still
        // running, so the button ends it and the note fails the test.
        if (s->ModalResult() == mrNone) {
            Messages << QStringLiteral("F10 did not close it");
            s->btnF10->Click();
        }
        return true;
    }, 300);
    TssButton* b = Menu->FindMenuButton(QStringLiteral("D2_3"));
    ASSERT_NE(b, nullptr);
    Menu->ExecuteMenuButton(b);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
    EXPECT_EQ(caption, QStringLiteral("総合振込依頼書の作成"));
    EXPECT_EQ(menuId, QStringLiteral("D2_3"));
    EXPECT_EQ(listed, 1);
    EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("まだ"))) << Menu->GuideMessage().toStdString();
}
