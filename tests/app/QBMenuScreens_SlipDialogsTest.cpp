// The per-user settings have no menu id: the system control settings (H5_3)
// open them with their "ユーザ設定" tool button once the program registered
// its screens.
#include "admin/QBDMInternalControl.h"
#include "admin/QBRCSYSCTRL.h"
#include "admin/ssCmnInternalCtrl.h"
#include "core/TDMQB_MASTER.h"
#include "app/QBMenuDispatch.h"
#include "documents/QBSLNOHINSTYLE.h"
#include "links/QBKRDENPYO.h"
#include "masters/APDaityoGods.h"
#include "masters/KENTO.h"
#include "masters/QBDLGoods.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBRCCstmBase.h"
#include "masters/QBSLTOKU.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBAPGOODSHD.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "report/QBReportConds.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/QBMessage.h"
#include "slips/QBRCSYSCTRL01.h"
#include "slips/QBSlipDialogHooks.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <memory>

// Checks which dialogs the registered hooks and buttons open, and with which settings. Most of the
// tests follow one pattern: register the screens, queue a zero timer, then make a call that stays
// inside a modal dialog. The timer's function handles events until the expected class is the
// active modal window, copies its settings and closes it, and the call returns. A message hook
// answers questions in several tests and must be taken out again at their end.
class SlipDialogScreens : public CoreDbFixture {};

namespace {
// The using-declaration makes the inherited Key callable from tests that are not built on
// WidgetFixture.
struct PickKeys : WidgetFixture {
    using WidgetFixture::Key;
};
} // namespace

TEST_F(SlipDialogScreens, TheUserSettingsButtonOpensThePerUserSettings)
{
    RegisterBuiltMenuScreens();
    ASSERT_TRUE(bool(TFMQBRCSYSCTRL::UserSettingsProc()));
    QStringList messages;
    // The hook refers to the local list of messages, so it has to be removed before the test ends.
    SetMessageDialogHook([&](const TQBMessageRequest& R) {
        messages << R.Text;
        return dmrOk;
    });
    TFMQBRCSYSCTRL screen;
    screen.SetMenuString(QStringLiteral("H5_3"));
    QString seen;
    QTimer::singleShot(0, [&] {
        // The loop runs inside the dialog's event loop and ends with the first match, or after 200
        // rounds. An empty caption then fails the comparison at the end and prints the messages.
        for (int i = 0; i < 200 && seen.isEmpty(); ++i) {
            QApplication::processEvents();
            if (auto* w = qobject_cast<TFMQBRCSYSCTRL01*>(QApplication::activeModalWidget())) {
                EXPECT_TRUE(WaitForWindowActive(w));
                seen = w->Caption();
                EXPECT_EQ(w->MenuString(), QStringLiteral("H5_3")) << "the screen's menu id decides the right";
                w->Close();
            }
        }
    });
    // The button's handler is called directly, so the control settings screen need not be shown.
    screen.btnTb1Click();
    SetMessageDialogHook({});
    EXPECT_EQ(seen, QStringLiteral("ユーザ別制御情報")) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SlipDialogScreens, TheGoodsListsPrintButtonOpensTheGoodsListConditions)
{
    RegisterBuiltMenuScreens();
    ASSERT_TRUE(bool(QBSLGOODSHooks().PrintList)) << "the goods list's print button has its screen";
    TFMQBSLGOODS list;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 200 && !seen; ++i) {
            QApplication::processEvents();
            if (auto* w = qobject_cast<TFMAPDaityoGods*>(QApplication::activeModalWidget())) {
                EXPECT_TRUE(WaitForWindowActive(w));
                seen = true;
                w->Close();
            }
        }
    });
    // The hook is called as the print button would call it, with the goods list as its argument.
    // It returns once the conditions dialog is closed.
    QBSLGOODSHooks().PrintList(&list);
    EXPECT_TRUE(seen);
}

// The bulk goods deletion picks its goods in the goods list, opened on the
// goods tab with the tax-excluded prices whatever the company's price shift.
TEST_F(SlipDialogScreens, TheBulkGoodsDeletionPicksWithTaxExcludedPrices)
{
    RegisterBuiltMenuScreens();
    TFMQBDLGoods deletion;
    QString initDsp, dspPrc;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 200 && !seen; ++i) {
            QApplication::processEvents();
            if (auto* w = qobject_cast<TFMQBSLGOODS*>(QApplication::activeModalWidget())) {
                EXPECT_TRUE(WaitForWindowActive(w));
                seen = true;
                // The settings are copied while the list is open, since the list may no longer
                // exist when the click returns.
                initDsp = w->FInitDsp;
                dspPrc = w->FDspPrc;
                w->Close();
            }
        }
    });
    deletion.btnListClick();
    // Without this stop, a list that never opened would show up as two wrong settings instead of a
    // missing window.
    ASSERT_TRUE(seen);
    EXPECT_EQ(dspPrc, QStringLiteral("NUKI"));
    EXPECT_EQ(initDsp, QStringLiteral("S"));
}

// The unit-price review list's code fields open the goods list on the
// customer side without a partner, on the goods tab, with the tax-excluded
// prices, by F2 as by "一覧"; the goods master list's conditions open it
// as before.
TEST_F(SlipDialogScreens, TheReviewListPicksGoodsOnTheCustomerSideWithTaxExcludedPrices)
{
    RegisterBuiltMenuScreens();
    struct Seen {
        QString ToriKbn, InitDsp, DspPrc;
        int ToriCode = -1;
    };
    QList<Seen> seen;
    // Three lists open one after the other, each from inside another modal screen, so a repeating
    // timer watches here instead of a single shot.
    QTimer poll;
    poll.setInterval(20);
    // A list asked to close may still be up at the next look: each list
    // counts once.
    QPointer<TFMQBSLGOODS> last;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* w = qobject_cast<TFMQBSLGOODS*>(QApplication::activeModalWidget())) {
            // A list that is not yet active is left for a later tick, so it is recorded only once
            // it has come to the front.
            if (!w->isActiveWindow() || w == last)
                return;
            last = w;
            seen << Seen{w->FTorikbn, w->FInitDsp, w->FDspPrc, w->FToriCode};
            w->Close();
        }
    });
    poll.start();
    TFMKENTO kento;
    kento.SetMenuString(QStringLiteral("H3_6"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&kento));
        // Key is given no target, so the code field must have the focus before F2 is sent.
        kento.CdStart.Edit->SetFocus();
        QApplication::processEvents();
        PickKeys::Key(Qt::Key_F2);
        // F2 returns only when the timer has closed its list, so this click opens the second list
        // and the results keep the order of the calls.
        kento.CdEnd.List->Click();
        kento.Close();
    });
    kento.Execute(500, true);
    TFMAPDaityoGods daityo;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&daityo));
        daityo.btnCodeS->Click();
        daityo.Close();
    });
    daityo.Execute();
    poll.stop();
    // Two lists from the review conditions and one from the goods master's conditions. The size is
    // asserted first because the lines below index into the results.
    ASSERT_EQ(seen.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(seen[i].ToriKbn, QStringLiteral("T")) << i;
        EXPECT_EQ(seen[i].ToriCode, 0) << i;
        EXPECT_EQ(seen[i].InitDsp, QStringLiteral("S")) << i;
        EXPECT_EQ(seen[i].DspPrc, QStringLiteral("NUKI")) << i;
    }
    EXPECT_EQ(seen[2].ToriKbn, QString()) << "the goods master list's conditions keep their list";
    EXPECT_EQ(seen[2].DspPrc, QString());
}

// The after-save dialog's "様式選択" opens the delivery-note styles on the
// customer's layout, or on the general style when the customer has none.
TEST_F(SlipDialogScreens, TheAfterSaveDeliveryStyleOpensTheStyleScreenOnTheLayout)
{
    RegisterBuiltMenuScreens();
    ASSERT_TRUE(bool(QBSlipDialogHooks().NohinStyle)) << "the delivery-note style choice has its screen";
    const std::unique_ptr<TDMQB_MASTER> master(new TDMQB_MASTER(nullptr));
    // The global only borrows the module that the local pointer owns, so it is set back to null
    // before the pointer deletes it.
    DMQB_MASTER = master.get();
    QStringList messages;
    SetMessageDialogHook([&](const TQBMessageRequest& R) {
        messages << R.Text;
        return dmrOk;
    });
    // Layout 3 stands for a customer with a layout of its own, 0 for one without.
    for (const int layout : {3, 0}) {
        // Starts at -1 because 0 is a valid layout here and must count as seen.
        int shown = -1;
        QTimer::singleShot(0, [&] {
            for (int i = 0; i < 200 && shown < 0; ++i) {
                QApplication::processEvents();
                if (auto* w = qobject_cast<TFMQBSLNOHINSTYLE*>(QApplication::activeModalWidget())) {
                    EXPECT_TRUE(WaitForWindowActive(w));
                    shown = w->iLayout;
                    // Cancel ends the style screen without choosing a style. The layout was read
                    // the line before.
                    w->btnCancel->Click();
                }
            }
        });
        QBSlipDialogHooks().NohinStyle(nullptr, layout);
        EXPECT_EQ(shown, layout) << "the style of the customer's layout, or the general one";
    }
    SetMessageDialogHook({});
    DMQB_MASTER = nullptr;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// The goods list of the goods master shows prices excluding tax, offers
// "ﾌﾙﾒﾆｭｰ" and registers no goods of its own (the master is open already).
TEST_F(SlipDialogScreens, TheGoodsMastersListOffersTheFullMenuAndNoRegistration)
{
    RegisterBuiltMenuScreens();
    ASSERT_TRUE(bool(QBRCGOODSHooks().SelectGoods));
    SetMessageDialogHook([](const TQBMessageRequest&) { return dmrOk; });
    // Each flag starts as the opposite of what is expected, so the test cannot pass on values that
    // were never read from the list.
    bool seen = false, f10 = false, rc = true;
    QString prices;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 200 && !seen; ++i) {
            QApplication::processEvents();
            if (auto* w = qobject_cast<TFMQBSLGOODS*>(QApplication::activeModalWidget())) {
                EXPECT_TRUE(WaitForWindowActive(w));
                seen = true;
                f10 = w->LK_IsDspF10;
                rc = w->FIsRC;
                prices = w->FDspPrc;
                w->Close();
            }
        }
    });
    QString code;
    // The list is closed without a choice, so only the way it was opened is checked, not the code
    // handed back.
    QBRCGOODSHooks().SelectGoods(nullptr, code);
    SetMessageDialogHook({});
    ASSERT_TRUE(seen);
    EXPECT_TRUE(f10);
    EXPECT_FALSE(rc);
    EXPECT_EQ(prices, QStringLiteral("NUKI"));
}

// The supplier list of the goods search conditions is the maintenance
// screens' list, offering "登録"; a report's condition screen opens it
// without.
TEST_F(SlipDialogScreens, TheGoodsSearchsSupplierListIsTheMaintenanceList)
{
    RegisterBuiltMenuScreens();
    TLK_EXEINFO.PcRole = 2;
    SetMessageDialogHook([](const TQBMessageRequest&) { return dmrOk; });
    // The timer fires after this lambda has returned. It refers to the caller's own variables,
    // which still exist because the caller is then inside the modal call.
    auto watch = [](bool& Seen, bool& Rc) {
        QTimer::singleShot(0, [&Seen, &Rc] {
            for (int i = 0; i < 200 && !Seen; ++i) {
                QApplication::processEvents();
                if (auto* w = qobject_cast<TFMQBSLSIIRE*>(QApplication::activeModalWidget())) {
                    EXPECT_TRUE(WaitForWindowActive(w));
                    Seen = true;
                    Rc = w->FIsRC;
                    w->Close();
                }
            }
        });
    };
    TFMQBAPGOODSHD dlg;
    bool seen = false, rc = false;
    watch(seen, rc);
    dlg.btnSire->Click();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(rc) << "opened as a list for maintenance screens";
    TssEdit edit(nullptr);
    // A watcher serves one list only, so the flags are set back and a second one is queued. The
    // right flag now starts true because false is expected.
    seen = false;
    rc = true;
    watch(seen, rc);
    // Called with false, the picker opens the supplier list, the class the watcher waits for.
    PickCstmCodeToEdit(&edit, false, nullptr);
    SetMessageDialogHook({});
    ASSERT_TRUE(seen);
    EXPECT_FALSE(rc);
}

TEST_F(SlipDialogScreens, TheCustomerMastersListOffersTheFullMenuAndNoRegistration)
{
    RegisterBuiltMenuScreens();
    ASSERT_TRUE(bool(QBRCCstmHooks().CustomerList));
    SetMessageDialogHook([](const TQBMessageRequest&) { return dmrOk; });
    // The registration flag starts true and the F10 flag false, the reverse of the result, so both
    // must really be read from the list.
    bool seen = false, f10 = false, rc = true;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 200 && !seen; ++i) {
            QApplication::processEvents();
            if (auto* w = qobject_cast<TFMQBSLTOKU*>(QApplication::activeModalWidget())) {
                EXPECT_TRUE(WaitForWindowActive(w));
                seen = true;
                f10 = w->LK_IsDspF10;
                rc = w->FIsRC;
                w->Close();
            }
        }
    });
    int code = 0;
    // The hook returns when the timer has closed the list. The code it could fill is not examined.
    QBRCCstmHooks().CustomerList(nullptr, code);
    SetMessageDialogHook({});
    ASSERT_TRUE(seen);
    EXPECT_TRUE(f10);
    EXPECT_FALSE(rc);
}

// The slip extraction opens its partner, billing-customer and goods lists
// as the maintenance screens do, the goods with their prices including tax.
class ExtractionLists : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        Dm = new TDMInternalControl(nullptr);
        DMInternalControl = Dm;
        // The manager is freed here and again in TearDown, so that one created for an earlier test
        // is not carried over to these data modules.
        TSingleton::FreeCICManager();
        SetMessageDialogHook([](const TQBMessageRequest&) { return dmrOk; });
    }
    void TearDown() override
    {
        // Undoes SetUp from the hook back to the database. The manager is freed while both data
        // modules still exist, and the base fixture comes last.
        SetMessageDialogHook({});
        TSingleton::FreeCICManager();
        DMInternalControl = nullptr;
        delete Dm;
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        CoreDbFixture::TearDown();
    }
    // Stays null if SetUp stopped early. TearDown runs even then, and deleting a null pointer does
    // nothing.
    TDMInternalControl* Dm = nullptr;
};

TEST_F(ExtractionLists, ThePartnerAndGoodsListsOpenForMaintenanceAndTheGoodsWithTax)
{
    RegisterBuiltMenuScreens();
    // The same partner button leads to the customer list in mode 100 and to the supplier list in
    // mode 200, so it is tried in both.
    const struct {
        int Mode;
        const char* Button;
        const char* List;
    } cases[] = {{100, "btnTori", "TFMQBSLTOKU"},
                 {100, "btnSeikyu", "TFMQBSLTOKU"},
                 {200, "btnTori", "TFMQBSLSIIRE"},
                 {100, "btnGoods", "TFMQBSLGOODS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " " + std::to_string(c.Mode));
        // A new form for each case keeps the mode and fields of one case out of the next.
        TFMQBKRDENPYO f;
        f.SetMenuString(QString::fromLatin1(c.Mode == 100 ? "I4_4" : "I4_5"));
        f.Prepare(c.Mode);
        auto* button = dynamic_cast<TssButton*>(f.FindComponent(QString::fromLatin1(c.Button)));
        ASSERT_NE(button, nullptr);
        QString seen, prices, firstTab;
        bool rc = false;
        QTimer::singleShot(0, [&] {
            for (int i = 0; i < 200 && seen.isEmpty(); ++i) {
                QApplication::processEvents();
                // The cast to the common base lets one watcher catch all three list classes. The
                // class name from the meta object then tells which one opened.
                if (auto* w = dynamic_cast<TFMQBSLListBase*>(QApplication::activeModalWidget())) {
                    EXPECT_TRUE(WaitForWindowActive(w));
                    seen = QString::fromLatin1(w->metaObject()->className());
                    rc = w->FIsRC;
                    // Only the goods list is asked for its prices and first tab. Both texts stay
                    // empty for the partner lists.
                    if (auto* g = dynamic_cast<TFMQBSLGOODS*>(w)) {
                        prices = g->FDspPrc;
                        firstTab = g->FInitDsp;
                    }
                    w->Close();
                }
            }
        });
        button->Click();
        // If no list came up within the 200 rounds, the name is still empty and this fails, with
        // the button and the mode shown by the trace.
        EXPECT_EQ(seen, QString::fromLatin1(c.List));
        EXPECT_TRUE(rc) << "opened as for the maintenance screens";
        if (seen == QLatin1String("TFMQBSLGOODS")) {
            EXPECT_EQ(prices, QStringLiteral("KOMI"));
            EXPECT_EQ(firstTab, QStringLiteral("S"));
        }
    }
}
