// The banking screens open from the real main menu: H5_2 the own bank
// accounts in display mode, D2_4 the suppliers' transfer accounts (the
// menu shows it with firm banking on); F10 closes each.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBRCBANK.h"
#include "links/QBRCCSTMKOZA.h"
#include "shell/TFMWGPR_011.h"
#include "platform/db/FDConnection.h"
#include "admin/QBDLGPrtPre.h"
#include "admin/QBMENUPrtMstr.h"
#include "support/TestPrinting.h"
#include "support/WidgetFixture.h"

#include <QTemporaryDir>

#include <QTimer>

class BankMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_FIRM_BANKING = 1"));
        DM_CTRLINFO->Refresh();
        OpenMenu({"H5_2", "D2_4", "H7_1"}, dmrYes);
    }
    // One own account, and the list of it on paper.
    void OneAccount()
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, KOUZA_NM) "
                                       "VALUES (1, 1, 10, 2, '1234567', 'ACCOUNTHOLDER')"));
    }
    static void ExpectTheListOf1(const QString& Pdf)
    {
        EXPECT_EQ(TestPdfPages(Pdf), 1);
        const QString text = TestPdfText(Pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("ACCOUNTHOLDER"))) << text.toStdString();
    }
};

TEST_F(BankMenu, OwnAccountsAndSupplierAccountsOpenFromTheirButtons)
{
    const struct {
        const char* Id;
        const char* Class;
        const char* Caption;
    } cases[] = {{"H5_2", "TFMQBRCBANK", "自社銀行口座情報"}, {"D2_4", "TFMQBRCCSTMKOZA", "仕入先の振込元・振込先"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        Messages.clear();
        QString cls, caption, menuId;
        bool browsing = false;
        QObject pollScope;
        PollUntil(&pollScope, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return false;
            const QString shown = QString::fromLatin1(w->metaObject()->className());
            if (shown != QLatin1String(c.Class)) {
                // Another window in the way (a message): name it and close
                // it, so that the test fails instead of waiting behind it.
                Messages << QStringLiteral("unexpected %1 \"%2\"").arg(shown, w->windowTitle());
                w->close();
                return false;
            }
            EXPECT_TRUE(WaitForWindowActive(w));
            cls = shown;
            caption = w->windowTitle();
            if (auto* s = dynamic_cast<TFMWGPR_001*>(w))
                menuId = s->MenuString();
            if (auto* b = dynamic_cast<TFMQBRCBANK*>(w))
                browsing = b->FIsDspMode;
            else
                browsing = true;
            // F10 as the user presses it, to the focused control, before the
            // activation handler (which runs from the posted events) entered
            // the screen's mode: it closes from the moment the screen shows.
            QWidget* fw = QApplication::focusWidget();
            QTest::keyClick(fw && w->isAncestorOf(fw) ? fw : w, Qt::Key_F10);
            // A modal screen leaves once this handler returns; the key
            // ended its loop.
            auto* form = dynamic_cast<TForm*>(w);
            if (form && form->ModalResult() == mrNone) {
                Messages << QStringLiteral("F10 did not close it");
                if (auto* s = dynamic_cast<TFMWGPR_011*>(w))
                    s->btnF10->Click();
            }
            return true;
        }, 300);
        TssButton* b = Menu->FindMenuButton(QString::fromLatin1(c.Id));
        ASSERT_NE(b, nullptr);
        Menu->ExecuteMenuButton(b);
        EXPECT_EQ(cls, QString::fromLatin1(c.Class)) << Messages.join('|').toStdString();
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(menuId, QString::fromLatin1(c.Id));
        EXPECT_TRUE(browsing) << "the menu opens it for browsing";
        EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("まだ"))) << Menu->GuideMessage().toStdString();
    }
}

// The list menu's entry "2 自社銀行口座情報" prints through the print-preview
// dialog's mode 200, which the bank screens registered.
TEST_F(BankMenu, TheListMenuPrintsTheOwnAccounts)
{
    OneAccount();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    {
        TTestPdfPrint p(pdf);
        TFMQBDLGPrtPre dlg(Menu);
        QTimer::singleShot(0, [&dlg] {
            EXPECT_TRUE(WaitForWindowActive(&dlg));
            dlg.btnPrintClick();
        });
        EXPECT_EQ(dlg.Execute(200), 13);
    }
    ExpectTheListOf1(pdf);
}

// The same from the real main menu: H7_1, entry 2 typed into its number
// field, the print-preview dialog of mode 200 prints the accounts.
TEST_F(BankMenu, TheListMenusEntryTwoFromTheMainMenu)
{
    OneAccount();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    TTestPdfPrint p(pdf);
    QObject scope;
    int mode = 0;
    bool listMenu = false;
    PollUntil(&scope, [&] {
        auto* m = dynamic_cast<TFMQBMENUPRTMSTR*>(QApplication::activeModalWidget());
        if (!m || !WaitForWindowActive(m))
            return false;
        FlushScreenEvents();
        listMenu = true;
        PollUntil(&scope, [&] {
            auto* d = dynamic_cast<TFMQBDLGPrtPre*>(QApplication::activeModalWidget());
            if (!d || !WaitForWindowActive(d))
                return false;
            FlushScreenEvents();
            mode = d->Mode();
            d->btnPrintClick();
            return true;
        });
        m->edtMenu->setFocus();
        m->edtMenu->SetText(QStringLiteral("2"));
        QTest::keyClick(m->edtMenu, Qt::Key_Return);
        FlushScreenEvents();
        QTest::keyClick(m->edtMenu, Qt::Key_F10);
        return true;
    });
    TssButton* b = Menu->FindMenuButton(QStringLiteral("H7_1"));
    ASSERT_NE(b, nullptr);
    Menu->ExecuteMenuButton(b);
    EXPECT_TRUE(listMenu);
    EXPECT_EQ(mode, 200);
    ExpectTheListOf1(pdf);
}
