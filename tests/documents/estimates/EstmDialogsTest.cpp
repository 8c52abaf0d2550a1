// The entry controller's method dialog, the after-save question and the
// input settings, driven by keys offscreen.
#include "EstmScreenFixture.h"

#include "controls/ssMsgBar.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/estimates/QBAPESTMINFO.h"
#include "documents/estimates/QBMCEstmMain.h"
#include "documents/estimates/QBMENUESTM.h"
#include "documents/estimates/QBMsgAfterEstm.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"

#include <QTimer>
#include <cstdlib>
#include <functional>

namespace {

// Drives the estimate entry's modal dialogs with simulated keys and clicks, then checks the result
// code, the value handed back through the reference argument and the settings left behind. The
// fixture's helper queues a callback before a dialog blocks, so the test body acts inside the
// dialog's own event loop and the checks on results run after it returns. Dialogs are built on the
// stack, while the controller is created on the heap and followed with a guarded pointer because
// it ends its own life. Settings and update rights are put in place before the dialog that depends
// on them opens.
class EstmDialogs : public EstmScreenDb {
protected:
    // Runs Body on the modal dialog of type D that Start opens.
    template <class D>
    void OnModal(const std::function<void(D*)>& Body, const std::function<void()>& Start)
    {
        // Start has to open the dialog and block in it: the callback holds this flag by reference,
        // and the flag lives only until OnModal returns.
        bool seen = false;
        // A zero timer set before Start fires once an event loop runs, which here is the loop of
        // the dialog that Start opens.
        QTimer::singleShot(0, [&seen, Body] {
            auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
            // With another dialog type on top the flag stays false, so a test cannot pass without
            // its Body having run.
            if (!d)
                return;
            seen = true;
            EXPECT_TRUE(WaitForWindowActive(d));
            Body(d);
            // A failed ASSERT in Body leaves only that lambda, so control still gets here. Closing
            // a dialog that Body left open lets Start return.
            EstmKeys::Process();
            if (d->isVisible())
                d->Close();
        });
        Start();
        EXPECT_TRUE(seen);
    }
};

TEST_F(EstmDialogs, TypedMethodNumbers)
{
    // Accepted numbers answer 13 and hand the number back. "0" and "00" answer 121 and must leave
    // the caller's -1 alone, so zero is judged by value and not by the length of the text.
    const struct {
        const char* Typed;
        Word Result;
        int No;
    } cases[] = {{"2", 13, 2}, {"1", 13, 1}, {"3", 13, 3}, {"0", 121, -1}, {"00", 121, -1}};
    for (const auto& c : cases) {
        TFMQBMENUIPESTM d(nullptr);
        int no = -1;
        Word r = 0;
        OnModal<TFMQBMENUIPESTM>(
            [&c](TFMQBMENUIPESTM*) {
                EstmKeys::Type(QString::fromLatin1(c.Typed));
                EstmKeys::Key(Qt::Key_Return);
            },
            [&] { r = d.Execute(no); });
        EXPECT_EQ(r, c.Result) << c.Typed;
        EXPECT_EQ(no, c.No) << c.Typed;
    }
    // 4 and an empty field clear the field and keep the dialog open.
    TFMQBMENUIPESTM d(nullptr);
    // The refused "4" leaves the dialog open, OnModal then closes it, and that close gives the
    // result 0 with this -1 unchanged.
    int no = -1;
    OnModal<TFMQBMENUIPESTM>(
        [](TFMQBMENUIPESTM* dlg) {
            EstmKeys::Type(QStringLiteral("4"));
            EstmKeys::Key(Qt::Key_Return);
            EstmKeys::Process();
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_TRUE(dlg->edtMenu->Text().isEmpty());
            EXPECT_EQ(EstmKeys::Focus(), dlg->edtMenu);
        },
        [&] { EXPECT_EQ(d.Execute(no), 0); });
    EXPECT_EQ(no, -1);
}

TEST_F(EstmDialogs, TheCopyMethodIsOfferedWhateverTheSlipsInputMethod)
{
    // The slips' input method (goods lines 1, totals 2, none 3) decides
    // whether the slip dialogs offer their dictionary method; estimates
    // always offer their copy of a stored estimate.
    for (const int setting : {2, 3}) {
        // Both settings are written before any dialog is built, because the same pass opens the
        // slip dialog for "U" and for "S" as well.
        Ctrl(QStringLiteral("KND_UR_INP"), setting);
        Ctrl(QStringLiteral("KND_SI_INP"), setting);
        TFMQBMENUIPESTM d(nullptr);
        int no = -1;
        Word r = 0;
        OnModal<TFMQBMENUIPESTM>(
            [setting](TFMQBMENUIPESTM* dlg) {
                ASSERT_NE(dlg->btn003, nullptr);
                EXPECT_TRUE(dlg->btn003->isEnabled()) << setting;
                // The comparison is exact, so the mix of full-width and half-width blanks around
                // the caption counts too.
                EXPECT_EQ(dlg->btn003->Caption(), QStringLiteral(" 3 既存の見積書からの複写　  "));
                EstmKeys::Type(QStringLiteral("3"));
                EstmKeys::Key(Qt::Key_Return);
            },
            [&] { r = d.Execute(no); });
        EXPECT_EQ(r, 13) << setting;
        EXPECT_EQ(no, 3) << setting;

        for (const char* kind : {"U", "S"}) {
            TFMQBMENUIPSLIP2 slip(nullptr);
            int method = -1;
            OnModal<TFMQBMENUIPSLIP2>(
                [&](TFMQBMENUIPSLIP2* dlg) {
                    // The method has two ways in, the button and the typed number. Disabling the
                    // button is not enough: the typed 3 must also be refused, with the field
                    // cleared and the dialog still open.
                    EXPECT_FALSE(dlg->btn003->isEnabled()) << kind << setting;
                    EstmKeys::Type(QStringLiteral("3"));
                    EstmKeys::Key(Qt::Key_Return);
                    EstmKeys::Process();
                    EXPECT_TRUE(dlg->isVisible()) << kind << setting;
                    EXPECT_TRUE(dlg->edtMenu->Text().isEmpty()) << kind << setting;
                },
                [&] { EXPECT_EQ(slip.Execute(QString::fromLatin1(kind), method), 0); });
            EXPECT_EQ(method, -1) << kind << setting;
        }
    }
}

TEST_F(EstmDialogs, TheControllerOpensTheCodeMethodOrEnds)
{
    {
        auto* c = TFMWGPR_001::Create<TFMQBMCESTMMAIN>(nullptr);
        // QPointer turns null when the controller is destroyed, which makes it the only valid way
        // to ask about c once the controller may have deleted itself.
        QPointer<TFMQBMCESTMMAIN> guard(c);
        OnModal<TFMQBMENUIPESTM>(
            [](TFMQBMENUIPESTM*) {
                EstmKeys::Type(QStringLiteral("2"));
                EstmKeys::Key(Qt::Key_Return);
            },
            [&] { c->Execute(); });
        EstmKeys::Process();
        // Stops the test here if the controller has already gone, since the lines below go through
        // the raw pointer.
        ASSERT_TRUE(guard);
        EXPECT_EQ(c->DMQBPRMSLIP->Pattern, SPattern_CODE);
        EXPECT_EQ(c->DMQBPRMSLIP->Mode, SMode_New);
        EXPECT_EQ(c->DMQBPRMSLIP->Init_YMD, 20240415);
        ASSERT_NE(c->FMQBIPESTM, nullptr);
        EXPECT_TRUE(c->FMQBIPESTM->isVisible());
        // Closing the screen (nothing entered) releases the controller.
        c->FMQBIPESTM->Close();
        // Deferred deletes are delivered explicitly, as processing events by hand need not run
        // them. Repeating lets one deletion trigger the next, and the limit of five turns a
        // controller that stays alive into a failure instead of an endless loop.
        for (int i = 0; i < 5 && guard; ++i) {
            EstmKeys::Process();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(guard);
    }
    {
        auto* c = TFMWGPR_001::Create<TFMQBMCESTMMAIN>(nullptr);
        QPointer<TFMQBMCESTMMAIN> guard(c);
        OnModal<TFMQBMENUIPESTM>(
            [](TFMQBMENUIPESTM*) {
                EstmKeys::Type(QStringLiteral("0"));
                EstmKeys::Key(Qt::Key_Return);
            },
            [&] { c->Execute(); });
        for (int i = 0; i < 5 && guard; ++i) {
            EstmKeys::Process();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(guard); // left as F10: no screen, the controller is gone
    }
}

TEST_F(EstmDialogs, AfterSaveQuestion)
{
    // The right is held for the whole test, so the blocks below differ by the menu string they
    // set: "A1_1" has the right, "Z9_9" does not.
    TUpdateRights rights{QStringLiteral("A1_1")};
    WriteSystemIni(QStringLiteral("TFMQBMsgAfterEstm"), QStringLiteral("PRINT"), QStringLiteral("1"));
    {
        // Esc goes back to editing.
        TFMQBMsgAfterEstm d(nullptr);
        d.SetMenuString(QStringLiteral("A1_1"));
        int pattern = -1;
        // Starts at 99 so that the expected 0 can only have come from Execute.
        Word r = 99;
        OnModal<TFMQBMsgAfterEstm>([](TFMQBMsgAfterEstm*) { EstmKeys::Key(Qt::Key_Escape); },
                                   [&] { r = d.Execute(true, false, pattern); });
        EXPECT_EQ(r, 0);
        EXPECT_EQ(pattern, -1);
    }
    {
        // The remembered print box; "はい" stores and prints (2).
        TFMQBMsgAfterEstm d(nullptr);
        d.SetMenuString(QStringLiteral("A1_1"));
        int pattern = -1;
        Word r = 0;
        OnModal<TFMQBMsgAfterEstm>(
            [](TFMQBMsgAfterEstm* dlg) {
                EXPECT_TRUE(dlg->chkPrint->isVisible());
                EXPECT_TRUE(dlg->chkPrint->Checked());
                // The mail box stays hidden because the second argument of Execute is false here,
                // although the right is present.
                EXPECT_FALSE(dlg->chkMail->isVisible());
                dlg->btnYes->click();
            },
            [&] { r = d.Execute(true, false, pattern); });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(pattern, 2);
    }
    {
        // Without the output right no box is offered: store only, and the
        // print box is remembered as "0".
        TFMQBMsgAfterEstm d(nullptr);
        d.SetMenuString(QStringLiteral("Z9_9"));
        int pattern = -1;
        OnModal<TFMQBMsgAfterEstm>(
            [](TFMQBMsgAfterEstm* dlg) {
                EXPECT_FALSE(dlg->chkPrint->isVisible());
                dlg->btnYes->click();
            },
            [&] { EXPECT_EQ(d.Execute(true, true, pattern), 13); });
        EXPECT_EQ(pattern, 1);
        // The entry was written as "1" at the top of the test, so "0" proves that this dialog
        // stored its hidden print box as unticked.
        EXPECT_EQ(ReadSystemIni(QStringLiteral("TFMQBMsgAfterEstm"), QStringLiteral("PRINT")), QStringLiteral("0"));
    }
    {
        TFMQBMsgAfterEstm d(nullptr);
        int pattern = -1;
        // The abort button has its own result, 27, distinct from the 0 that Esc gives in the first
        // block.
        OnModal<TFMQBMsgAfterEstm>([](TFMQBMsgAfterEstm* dlg) { dlg->btnAbort->click(); },
                                   [&] { EXPECT_EQ(d.Execute(true, true, pattern), 27); });
    }
}

TEST_F(EstmDialogs, InputSettingsShowTheSampleMarkInTheGapOfTheMessageBar)
{
    // A face whose full-width letter is wider than the box (24 pixels) has
    // the full-width blank only; a narrower one (16) a half-width blank
    // more; at 12 pixels two half-width blanks of the gothic face are needed
    // for the box to fit between the words.
    const QString lead = QStringLiteral("入力する項目に");
    // The box is 17 pixels wide. A 24-pixel blank holds it alone, while a 16-pixel one falls a
    // pixel short and needs the extra half-width blank.
    const struct {
        int Height;
        const char* Caption;
    } cases[] = {{-24, "入力する項目に　印を付けてください。"},
                 {-16, "入力する項目に　 印を付けてください。"},
                 {-12, "入力する項目に　  印を付けてください。"}};
    for (const auto& c : cases) {
        const int height = c.Height;
        TFMQBAPESTMINFO d(nullptr);
        d.SetMenuString(QStringLiteral("A1_1"));
        TFont f = d.mesBar->Font();
        f.SetHeight(height);
        // f is a local copy, so the new height takes effect only when it is set back, and this has
        // to happen before the dialog is shown and measured.
        d.mesBar->SetFont(f);
        OnModal<TFMQBAPESTMINFO>(
            [&](TFMQBAPESTMINFO* dlg) {
                // The widget that shows the line sits in a message bar.
                QLabel* text = nullptr;
                // The label is searched for by its text and not taken from mesBar, so the test
                // finds the line that is really displayed.
                for (QLabel* l : dlg->findChildren<QLabel*>())
                    if (l->text().startsWith(lead))
                        text = l;
                ASSERT_NE(text, nullptr);
                auto* bar = dynamic_cast<TaaMessageBar*>(text->parentWidget());
                ASSERT_NE(bar, nullptr) << "the line is a message bar";
                EXPECT_EQ(bar->MessageLabel(), text);
                EXPECT_EQ(bar->BevelOuter(), TPanelBevel::bvLowered) << "sunken";
                const QFontMetrics fm(bar->MessageLabel()->font());
                EXPECT_EQ(bar->Caption(), QString::fromUtf8(c.Caption)) << height;
                // Cuts out whatever stands between the lead and 印. The lead has 7 characters; at
                // height -16 the mark is at index 9, which gives a blank of 2 characters.
                const QString blank = bar->Caption().mid(lead.size(), bar->Caption().indexOf(u'印') - lead.size());
                // Where the bar draws the text's pieces, in the bar.
                const int textLeft = bar->MessageLabel()->mapTo(bar, QPoint(0, 0)).x();
                const int leadEnd = textLeft + fm.horizontalAdvance(lead);
                const int markStart = textLeft + fm.horizontalAdvance(lead + blank);
                // Text and box are both mapped into the bar's coordinates, otherwise their
                // positions could not be compared.
                const QRect box(dlg->chkMark->mapTo(bar, QPoint(0, 0)), dlg->chkMark->size());
                EXPECT_EQ(box.size(), QSize(17, 17));
                EXPECT_GE(box.left(), leadEnd) << height;
                // Uses left plus width because QRect::right() is one pixel less than the true
                // edge.
                EXPECT_LE(box.left() + box.width(), markStart) << height;
                EXPECT_TRUE(bar->rect().contains(box)) << height;
                // One pixel of tolerance absorbs the rounding when heights are halved as integers.
                EXPECT_LE(std::abs(box.center().y() - bar->height() / 2), 1) << height;
                EXPECT_TRUE(dlg->chkMark->isVisible());
                EXPECT_TRUE(dlg->chkMark->Checked());
                EXPECT_FALSE(dlg->chkMark->isEnabled());
            },
            [&] { d.Execute(); });
    }
}

// Enter walks the settings over ｷｬﾝｾﾙ as over any control; only on ＯＫ does
// it store and close.
TEST_F(EstmDialogs, InputSettingsEnterMovesOnFromCancelAndStoresOnOk)
{
    // Stored as 1 first, so the 0 read at the end shows that the unticked box was saved.
    Ctrl(QStringLiteral("IS_INP_EST_KENMEI"), 1);
    TUpdateRights rights{QStringLiteral("A1_1")};
    TFMQBAPESTMINFO d(nullptr);
    d.SetMenuString(QStringLiteral("A1_1"));
    Word r = 99;
    OnModal<TFMQBAPESTMINFO>(
        [](TFMQBAPESTMINFO* dlg) {
            dlg->chkKenmei->SetChecked(false);
            dlg->btnCancel->setFocus();
            EstmKeys::Process();
            ASSERT_EQ(EstmKeys::Focus(), dlg->btnCancel);
            EstmKeys::Key(Qt::Key_Return);
            EstmKeys::Process();
            // Has to hold before going on, since the second Enter is meant for the OK button of a
            // dialog that is still open.
            ASSERT_TRUE(dlg->isVisible()) << "Enter on ｷｬﾝｾﾙ closed the dialog";
            EXPECT_NE(EstmKeys::Focus(), dlg->btnCancel);
            dlg->btnOK->setFocus();
            EstmKeys::Process();
            EstmKeys::Key(Qt::Key_Return);
        },
        [&] { r = d.Execute(); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_INP_EST_KENMEI")), 0);
}

TEST_F(EstmDialogs, InputSettingsAreStoredOnlyWithTheUpdateRight)
{
    Ctrl(QStringLiteral("KND_FIRST_INP_EST_MEISAI"), 0);
    Ctrl(QStringLiteral("IS_INP_EST_KENMEI"), 1);
    {
        // Lives only in this block, so the second block opens the same dialog under the same menu
        // string without the right.
        TUpdateRights rights{QStringLiteral("A1_1")};
        TFMQBAPESTMINFO d(nullptr);
        d.SetMenuString(QStringLiteral("A1_1"));
        Word r = 0;
        OnModal<TFMQBAPESTMINFO>(
            [](TFMQBAPESTMINFO* dlg) {
                // The stored 0 is shown as the first radio button, and OK writes it back as 1,
                // which is why 1 is expected below without touching the choice.
                EXPECT_TRUE(dlg->radFirst1->Checked());
                EXPECT_EQ(EstmKeys::Focus(), dlg->chkCstmNM);
                dlg->chkKenmei->SetChecked(false);
                dlg->btnOK->click();
            },
            [&] { r = d.Execute(); });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("KND_FIRST_INP_EST_MEISAI")), 1);
        EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_INP_EST_KENMEI")), 0);
    }
    {
        // Without the update right the settings are read-only.
        TFMQBAPESTMINFO d(nullptr);
        d.SetMenuString(QStringLiteral("A1_1"));
        Word r = 99;
        OnModal<TFMQBAPESTMINFO>(
            [](TFMQBAPESTMINFO* dlg) {
                EXPECT_FALSE(dlg->chkKenmei->isEnabled());
                // Code can tick a disabled box. That makes the screen differ from the stored 0, so
                // a wrongly performed store would show up as 1.
                dlg->chkKenmei->SetChecked(true);
                dlg->btnOK->click();
            },
            [&] { r = d.Execute(); });
        // OK was clicked, yet without the right the answer is 0 and not 13.
        EXPECT_EQ(r, 0);
        DM_CTRLINFO->Refresh();
        EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("IS_INP_EST_KENMEI")), 0);
    }
}

} // namespace
