// The after-slip dialog: the print choices by kind, newness and rights, the
// remembered choices written by OK only (and only the keys of the kind), and
// the results of the three buttons.
#include "slips/QBMsgAfterSlip.h"

#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "slips/SlipDialogFixture.h"

// Opens the after-slip dialog with prepared settings and rights, presses one of its buttons and
// compares the result, the print pattern and the stored choices. Run takes the Execute call and
// the actions to perform while the dialog is open, so checks of visible controls stand in the
// second function and checks of results after it. The pattern is a sum: 1 for the delivery note, 2
// for the receipt. SetUp stores the choices as 1, so a written 0 shows that OK saved an unticked
// box.
class QBMsgAfterSlipTest : public SlipDialogDb {
protected:
    void SetUp() override
    {
        SlipDialogDb::SetUp();
        if (HasFatalFailure())
            return;
        // The digit is the slip kind: kind 1 has both keys, kind 2 only the delivery note, kind 4
        // only the receipt.
        for (const char* k : {"DLV1", "RCT1", "DLV2", "RCT4"})
            WriteSystemIni(QStringLiteral("TFMQBMsgAfterSlip"), QLatin1String(k), QStringLiteral("1"));
        // The last test but one drops two of these: without Y3_1 the delivery box is not offered,
        // without C2_2 the receipt's style button is hidden.
        SetRights({}, {QStringLiteral("Y3_1"), QStringLiteral("Y3_2")},
                  {QStringLiteral("A3_2"), QStringLiteral("C2_2")});
    }
    static QString Key(const char* K) { return ReadSystemIni(QStringLiteral("TFMQBMsgAfterSlip"), QLatin1String(K)); }
};

TEST_F(QBMsgAfterSlipTest, ChoicesByKindAndTheirRememberedKeys)
{
    // A slip that is not new offers no box, and kind 6 none even when new. The height follows the
    // rows: 200 with both, 170 with one, 155 with none.
    const struct {
        int Kind;
        bool New;
        bool Dlv, Rct;
        int Height;
    } Cases[] = {{1, true, true, true, 200},  {2, true, true, false, 170}, {4, true, false, true, 170},
                 {1, false, false, false, 155}, {6, true, false, false, 155}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 new %2").arg(C.Kind).arg(C.New).toStdString());
        TFMQBMsgAfterSlip d;
        int pattern = 99;
        const Word r = Run(d, [&] { return d.Execute(C.Kind, C.New, pattern); }, [&] {
            EXPECT_EQ(d.chkNouhin->isVisible(), C.Dlv);
            EXPECT_EQ(d.chkRyosyu->isVisible(), C.Rct);
            EXPECT_EQ(d.btnNouhinStyle->isVisible(), C.Dlv);
            EXPECT_EQ(d.height(), C.Height);
            EXPECT_EQ(d.lblEdition->Caption(), QStringLiteral("[QB2]"));
            if (C.Dlv) {
                EXPECT_TRUE(d.chkNouhin->Checked()) << "remembered";
            }
            if (C.Kind == 4) {
                EXPECT_EQ(d.chkRyosyu->y(), d.chkNouhin->y()) << "the receipt row moves up";
            }
            d.btnOK->Click();
        });
        EXPECT_EQ(r, 13);
        // Kind 1 gives 1 + 2 = 3. Without boxes OK still sets the pattern, to 0 instead of the
        // initial 99.
        EXPECT_EQ(pattern, (C.Dlv ? 1 : 0) + (C.Rct ? 2 : 0));
    }
}

TEST_F(QBMsgAfterSlipTest, OkWritesOnlyTheKeysOfTheKindAndOtherButtonsNothing)
{
    {
        TFMQBMsgAfterSlip d;
        int pattern = 99;
        const Word r = Run(d, [&] { return d.Execute(1, true, pattern); }, [&] {
            // Unticked first, so that a wrong write would turn DLV1 from 1 to 0.
            d.chkNouhin->SetChecked(false);
            d.btnCancel->Click();
        });
        EXPECT_EQ(r, 0);
        EXPECT_EQ(pattern, 99) << "set only on 13";
        EXPECT_EQ(Key("DLV1"), QStringLiteral("1")) << "再入力 writes nothing";
    }
    {
        TFMQBMsgAfterSlip d;
        int pattern = 99;
        const Word r = Run(d, [&] { return d.Execute(1, true, pattern); }, [&] {
            d.chkNouhin->SetChecked(false);
            d.btnAbort->Click();
        });
        // Abort answers 27 where cancel answers 0, so the caller can tell them apart; neither
        // saves.
        EXPECT_EQ(r, 27);
        EXPECT_EQ(Key("DLV1"), QStringLiteral("1"));
    }
    TFMQBMsgAfterSlip d;
    int pattern = 99;
    Run(d, [&] { return d.Execute(1, true, pattern); }, [&] {
        d.chkNouhin->SetChecked(false);
        d.btnOK->Click();
    });
    // Only the receipt is still ticked, so 0 + 2.
    EXPECT_EQ(pattern, 2);
    EXPECT_EQ(Key("DLV1"), QStringLiteral("0"));
    EXPECT_EQ(Key("RCT1"), QStringLiteral("1"));
    EXPECT_EQ(Key("DLV2"), QStringLiteral("1")) << "another kind's key is left alone";
}

TEST_F(QBMsgAfterSlipTest, WithoutTheOutputRightTheBoxIsNotOffered)
{
    SetRights({}, {QStringLiteral("Y3_2")}, {QStringLiteral("A3_2")});
    int layout = -1;
    QBSlipDialogHooks().RyoshuStyle = [&](TComponent*) {
        layout = 0;
        return 13;
    };
    TFMQBMsgAfterSlip d;
    int pattern = 99;
    Run(d, [&] { return d.Execute(1, true, pattern); }, [&] {
        EXPECT_FALSE(d.chkNouhin->isVisible());
        EXPECT_FALSE(d.chkNouhin->Checked()) << "DLV1 is 1 but the right is missing";
        EXPECT_TRUE(d.chkRyosyu->isVisible());
        EXPECT_FALSE(d.btnRyosyuStyle->isVisible()) << "no style right";
        d.btnOK->Click();
    });
    EXPECT_EQ(pattern, 2);
    // OK remembers the boxes of the kind as they stand: the box not offered
    // was unticked.
    EXPECT_EQ(Key("DLV1"), QStringLiteral("0"));
    EXPECT_EQ(Key("RCT1"), QStringLiteral("1"));
}

TEST_F(QBMsgAfterSlipTest, DeliveryStyleOpensOnTheCustomersLayout)
{
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, DLV_LAYOUT_SEQ) VALUES (5, 'A', 3)"));
    QList<int> layouts;
    // Takes the place of the style choice and records the layout it is given.
    QBSlipDialogHooks().NohinStyle = [&](TComponent*, int Layout) {
        layouts << Layout;
        return 13;
    };
    // Customer 5 has layout 3. Customer 8 has no row and 0 is no customer; both fall back to
    // layout 0.
    for (int cstm : {5, 8, 0}) {
        TFMQBMsgAfterSlip d;
        d.LK_CstmCD = cstm;
        int pattern = 99;
        const Word r = Run(d, [&] { return d.Execute(2, true, pattern); }, [&] {
            d.btnNouhinStyle->Click();
            EXPECT_TRUE(d.isVisible()) << "the style choice does not end the dialog";
            d.btnOK->Click();
        });
        EXPECT_EQ(r, 13);
    }
    EXPECT_EQ(layouts, (QList<int>{3, 0, 0}));
}
