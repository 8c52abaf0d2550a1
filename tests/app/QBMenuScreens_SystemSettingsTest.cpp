// The system control settings open from their menu id, and what a store
// there switches on or off is offered or greyed on the menu at once.
#include "MenuFixture.h"

#include "admin/QBRCSYSCTRL.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "core/TDM_CTRLINFO.h"
#include "links/QBWNImpoertTrdCSV.h"

#include <QApplication>

#include <QTimer>

class SystemSettingsMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 0, IS_USE_CAT = 1 WHERE REC_NO = 1"));
        DM_CTRLINFO->Refresh();
        OpenMenu({"H5_3", "H6_1", "H6_3"}, dmrOk);
    }
    bool Offered(const char* Id)
    {
        TssButton* b = Menu->FindMenuButton(QLatin1String(Id));
        return b && b->isEnabled();
    }
    // Opens the settings from the menu; Choose runs on the shown screen,
    // which then stores with F4 (Store) or leaves with F10.
    void RunSettings(const std::function<void(TFMQBRCSYSCTRL*)>& Choose, bool Store)
    {
        bool done = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* f = dynamic_cast<TFMQBRCSYSCTRL*>(QApplication::activeModalWidget());
            if (!f || done)
                return;
            done = true;
            Choose(f);
            if (Store)
                f->btnF4Click();
            else
                f->btnF10Click();
        });
        poll.start();
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("H5_3")));
        poll.stop();
        Settle();
        EXPECT_TRUE(done) << "the settings screen did not open";
    }
};

TEST_F(SystemSettingsMenu, AStoredChoiceOffersOrGreysItsEntriesAtOnce)
{
    ASSERT_FALSE(Offered("H6_1"));
    ASSERT_TRUE(Offered("H6_3"));
    // Left without storing: nothing changes.
    RunSettings([](TFMQBRCSYSCTRL* F) { F->rabTanto1->SetChecked(true); }, false);
    EXPECT_FALSE(Offered("H6_1"));

    RunSettings(
        [](TFMQBRCSYSCTRL* F) {
            F->rabTanto1->SetChecked(true);
            F->rabCat2->SetChecked(true);
        },
        true);
    EXPECT_TRUE(Offered("H6_1"));
    EXPECT_FALSE(Offered("H6_3"));
    // The business menus of the bar follow too.
    ASSERT_NE(Holder->FindMenuItem(QStringLiteral("H6_1")), nullptr);
    EXPECT_TRUE(Holder->FindMenuItem(QStringLiteral("H6_1"))->isEnabled());
    EXPECT_FALSE(Holder->FindMenuItem(QStringLiteral("H6_3"))->isEnabled());
}

// The kinds of trade data the import reads are chosen in the system control
// settings: "詳細設定" opens the import's settings in their input mode, the
// kinds offered first, and what the window answers on OK is stored.
TEST_F(SystemSettingsMenu, TheTradeImportDetailsChooseTheKindsRead)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_IMPORT_TRD_CSV = 1, IS_IMPORT_CSV_UR = 0, IS_IMPORT_CSV_SI = 0, "
                                   "IS_IMPORT_CSV_RCV = 0, IS_IMPORT_CSV_PAY = 0 WHERE REC_NO = 1"));
    DM_CTRLINFO->Refresh();
    bool shown = false, editable = false, focused = false;
    RunSettings(
        [&](TFMQBRCSYSCTRL* F) {
            QTimer poll;
            poll.setInterval(20);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                auto* w = dynamic_cast<TFMQBWNImpoertTrdCSV*>(QApplication::activeModalWidget());
                if (!w || shown)
                    return;
                shown = true;
                Settle();
                editable = w->chkUr->isEnabled() && w->chkPay->isEnabled();
                focused = QApplication::focusWidget() == w->chkUr;
                auto key = [](int K) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key(K));
                    Settle();
                };
                key(Qt::Key_Space); // sales
                key(Qt::Key_Return);
                key(Qt::Key_Return);
                key(Qt::Key_Space); // receipts
                w->btnOK->click();
            });
            poll.start();
            F->btnImportTrd->click();
            poll.stop();
        },
        false);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(editable);
    EXPECT_TRUE(focused);
    auto ctrl = [this](const char* Column) {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_CTRLINFO WHERE REC_NO = 1").arg(QLatin1String(Column))).toInt();
    };
    EXPECT_EQ(ctrl("IS_IMPORT_CSV_UR"), 1);
    EXPECT_EQ(ctrl("IS_IMPORT_CSV_SI"), 0);
    EXPECT_EQ(ctrl("IS_IMPORT_CSV_RCV"), 1);
    EXPECT_EQ(ctrl("IS_IMPORT_CSV_PAY"), 0);
    EXPECT_EQ(ctrl("IS_IMPORT_TRD_CSV"), 1);
}
