// The stock slip controllers: the entry controller's input-method choice
// and screens, and the display controller paging across slip families.
#include "NyuSyuFixture.h"

#include "controls/ssButtons.h"
#include "inventory/QBMCNYUSYUDISP.h"
#include "inventory/QBMCNYUSYUMAIN.h"
#include "inventory/QBMENUSLIP3.h"
#include "slips/MethodDialogChecks.h"

#include <QTimer>

// Drives the slip controllers and the method dialog with typed keys and checks which screens open,
// what is handed back and when the objects vanish. Modal calls get their keys from a timer queued
// beforehand. The controller tests instead call Execute, let events run, then look at the screen
// on show. Closing or swapping a screen is followed by an explicit delivery of deferred deletions,
// because the checks rest on guarded pointers turning null. Calls to the hooks and callbacks are
// counted, so an extra or a missing call fails as well.
class NyuSyuControllers : public NyuSyuDb {
protected:
    // Writes only the slip's header row, and the kind decides who takes part. Kind 12 gets
    // customer kToku and no warehouses, kinds 13 and 14 get kSire, and kind 17 gets partner 0 with
    // warehouses 1 and 2.
    void StoredSlip(const QString& Id, int Kind)
    {
        Row("QB_NSDENPYO", {{"DENPYO_ID", Id}, {"DENPYO_SEQ", 1}, {"KND_DENPYO_INP", Kind}, {"PROC_YM", 202404},
                            {"TRD_YMD", 20240410}, {"CSTM_CD", Kind <= 12 ? kToku : Kind <= 14 ? kSire : 0},
                            {"TANTO_CD", 999999}, {"CLSS_CD", 999}, {"FRI_SOKO_CD", Kind >= 15 ? 1 : 0},
                            {"UKE_SOKO_CD", Kind >= 15 ? 2 : 0}});
    }
};

TEST_F(NyuSyuControllers, TheMethodDialogTakesOneOrTwoAndLeavesWithZero)
{
    struct Case {
        const char* Typed;
        Word Result;
        int MenuNo;
    };
    // Typed 2 must give result 13 and menu number 2. Typed 0 must give 121 and leave the number at
    // 0.
    for (const Case c : {Case{"2", 13, 2}, Case{"0", 121, 0}}) {
        TFMQBMENUIPSLIP3 d;
        int no = 0;
        // Execute blocks until the dialog closes, so the keys are queued first and run inside its
        // event loop.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            InvKeys::Process();
            ExpectMessageLinePicture(&d);
            // 3 is no method: emptied, the dialog waits.
            InvKeys::Type(QStringLiteral("3"));
            InvKeys::Key(Qt::Key_Return);
            InvKeys::Process();
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(d.edtMenu->Text().trimmed().isEmpty());
            InvKeys::Type(QString::fromLatin1(c.Typed));
            InvKeys::Key(Qt::Key_Return);
            InvKeys::Process();
            // Reached only when the typed value did not close the dialog. Without this close
            // Execute would never return and the test would hang instead of failing.
            if (d.isVisible())
                d.Close();
        });
        EXPECT_EQ(d.Execute(QStringLiteral("N"), no), c.Result) << c.Typed;
        EXPECT_EQ(no, c.MenuNo) << c.Typed;
    }
}

TEST_F(NyuSyuControllers, F10InTheMethodChoiceOpensNothingAndTheTransferAsksNoMethod)
{
    int asked = 0;
    // Stands in for the dialog and answers 121, the result that typing 0 gives there. The count
    // must stay at 1 through the transfer below.
    QBInventoryHooks().InputMethod = [&](TComponent*, const QString& Kind, int&) {
        ++asked;
        EXPECT_EQ(Kind, QStringLiteral("N"));
        return 121;
    };
    QPointer<TFMQBMCNYUSYUMAIN> c(TFMWGPR_001::Create<TFMQBMCNYUSYUMAIN>(nullptr));
    c->Execute(2);
    InvKeys::Process();
    // Delivers pending deferred deletions now, so the null check does not depend on when an event
    // loop would get to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(c.isNull()) << "the controller released itself";

    int goodsLists = 0;
    // Answers the goods list with one item and 13, which is why the screen below holds exactly one
    // row. A transfer has no partner, hence the empty side and customer 0.
    QBInventoryHooks().SelectGoodsList = [&](TComponent*, const QString& Side, int Cstm, QStringList& Seqs) {
        ++goodsLists;
        EXPECT_TRUE(Side.isEmpty());
        EXPECT_EQ(Cstm, 0);
        Seqs = {QString::number(kGoods)};
        return 13;
    };
    QPointer<TFMQBMCNYUSYUMAIN> t(TFMWGPR_001::Create<TFMQBMCNYUSYUMAIN>(nullptr));
    t->Execute(3);
    InvKeys::Process();
    EXPECT_EQ(asked, 1) << "no method choice for transfers";
    ASSERT_FALSE(t.isNull());
    auto* screen = dynamic_cast<TFMQBIPFurikae*>(t->InputScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(WaitForWindowActive(screen));
    EXPECT_EQ(goodsLists, 1) << "a transfer starts with the goods list";
    EXPECT_EQ(screen->MList->Count(), 1);
    EXPECT_EQ(screen->LK_FMQBMCSLIPDISP, t->FMQBMCNYUSYUDISP);
    EXPECT_EQ(screen->Slip_Rec.TRD_YMD, 20240415);
    screen->IsCloseSlip = true;
    screen->Close();
    InvKeys::Process();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InvKeys::Process();
    EXPECT_TRUE(t.isNull()) << "closing the input screen ends the controller";
}

TEST_F(NyuSyuControllers, PagingFromAnIssueToATransferSwapsScreensWithOneEndCallback)
{
    const QString issue = QStringLiteral("00000000000000011"), transfer = QStringLiteral("00000000000000012");
    StoredSlip(issue, 12);
    StoredSlip(transfer, 17);
    auto* owner = new TComponent(nullptr);
    auto* disp = new TFMQBMCNYUSYUDISP(owner);
    int ends = 0;
    bool endRN = false;
    int asked = 0;
    // The first callback serves F2 and reports the end of the list. The second serves F3 and names
    // the next slip by overwriting ID and Kind, with E false to say there is one. The third is the
    // end callback.
    disp->Execute(
        issue, 12, 0, [](QString&, int&, bool& E) { E = true; },
        [&](QString& ID, int& Kind, bool& E) {
            ++asked;
            // ID arrives holding the slip on show, so it has to be checked before it is
            // overwritten.
            EXPECT_EQ(ID, issue);
            ID = transfer;
            Kind = 17;
            E = false;
        },
        [&](TObject* S) {
            ++ends;
            // The flag is fetched inside the callback because the controller clears it right
            // afterwards.
            static_cast<TFMQBMCNYUSYUDISP*>(S)->Return(endRN);
        });
    InvKeys::Process();
    QPointer<TFMQBIPNyuSyuBase> first(disp->ScreenOnShow());
    ASSERT_TRUE(dynamic_cast<TFMQBIPSYUKO*>(first.data()));
    ASSERT_TRUE(WaitForWindowActive(first));
    InvKeys::Process();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("得意先への出庫伝票の問合せ"));
    EXPECT_TRUE(first->FunctionButton(3)->isEnabled());
    // As if the issue had been corrected there.
    first->FIsRN = true;
    // The screen carrying the correction flag is destroyed by this swap, so the controller itself
    // must keep the flag until the end callback.
    InvKeys::Key(Qt::Key_F3);
    InvKeys::Process();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InvKeys::Process();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(first.isNull()) << "the issue input was replaced";
    auto* second = dynamic_cast<TFMQBIPFurikae*>(disp->ScreenOnShow());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ends, 0) << "no end callback for the replaced screen";
    EXPECT_EQ(second->Slip_Rec.KND_DENPYO_INP, 17);
    ASSERT_TRUE(WaitForWindowActive(second));
    // F2 before the first: the caller's list has ended.
    Boxes.clear();
    InvKeys::Key(Qt::Key_F2);
    InvKeys::Process();
    // Stops the test here if no box came up, since back() on an empty container is undefined.
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("該当する伝票がありません。"));
    second->Close();
    InvKeys::Process();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InvKeys::Process();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(endRN) << "the correction made in the issue input is reported";
    EXPECT_FALSE(disp->FIsRN) << "cleared after the end callback";
    // The owner frees the display controller with it, so disp must not be used after this.
    delete owner;
}

TEST_F(NyuSyuControllers, AKindWithoutScreenClosesTheShownOneWithoutAnEndCallback)
{
    const QString issue = QStringLiteral("00000000000000021");
    StoredSlip(issue, 11);
    auto* owner = new TComponent(nullptr);
    auto* disp = new TFMQBMCNYUSYUDISP(owner);
    int ends = 0;
    // Empty paging callbacks suffice because neither F2 nor F3 is pressed in this test.
    disp->Execute(issue, 11, 0, {}, {}, [&](TObject*) { ++ends; });
    InvKeys::Process();
    QPointer<TFMQBIPNyuSyuBase> first(disp->ScreenOnShow());
    ASSERT_TRUE(first);
    ASSERT_TRUE(WaitForWindowActive(first));
    // A slip of kind 21 has no input screen: the issue input goes, the run
    // is not ended.
    disp->Execute(QStringLiteral("00000000000000022"), 21, 0, {}, {}, [&](TObject*) { ++ends; });
    InvKeys::Process();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InvKeys::Process();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(disp->ScreenOnShow(), nullptr);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(disp->NowChanging) << "the replaced screen's close clears the flag";
    delete owner;
    // Destroying the controller must not fire the end callback either, so the count is checked
    // again after the delete.
    EXPECT_EQ(ends, 0);
}
