/*
 * Runs TssMessageDialog modally and checks its buttons, keys, layout, fonts and position. A test
 * sets up the dialog and passes a callback to Run, which hooks the show event; the callback then
 * inspects and closes the live form while Execute is still running. Values needed after the dialog
 * has ended are copied into locals that the callback captures by reference. The font test builds
 * TfmMDialog directly instead, since nothing has to be shown. Some tests change program-wide state
 * (the help handler, the form size memory, the screen override), which TearDown puts back between
 * tests.
 */
#include "controls/ssMessageDialog.h"

#include "controls/ssButtons.h"
#include "controls/ssFormBase.h"
#include "controls/ssLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "support/WidgetFixture.h"

#include <map>
#include <QApplication>
#include <QTest>
#include <QTimer>

class MessageDialogTest : public WidgetFixture {
protected:
    void TearDown() override
    {
        // The help test installs a lambda that refers to a local vector of that test. Left in
        // place, it would point at a dead object once the test returns.
        SetApplicationHelpHandler(nullptr);
        // Covers a test that stops early with an instance still alive; the zoom test asserts that
        // there is none before it opens its dialog.
        TssFormSizeMem::FreeInstance();
        TssScreenInfo::ClearOverride();
        WidgetFixture::TearDown();
    }

    // Runs the dialog; Act sees the shown form and answers it with keys or
    // clicks. A dialog that Act leaves open is closed with result 99 so that
    // a fault fails the test instead of hanging it.
    static TssMDialogModalResult Run(TssMessageDialog& d, const std::function<void(TfmMDialog*)>& Act)
    {
        // Act is captured by value because it runs later, from the event loop. Each Run replaces
        // the handler, so one dialog object can be run repeatedly with different callbacks.
        d.OnDialogShow = [Act](TfmMDialog* f) {
            // The zero timer puts Act off until the dialog's own event loop is turning, after the
            // show handler has returned. Passing f as context drops the call if the form is
            // destroyed first.
            QTimer::singleShot(0, f, [f, Act] {
                (void)WaitForWindowActive(f);
                Process();
                Act(f);
            });
            // Bound to f as well, so once a form is destroyed its pending guard cannot fire into a
            // later dialog.
            QTimer::singleShot(5000, f, [f] { f->SetModalResult(99); });
        };
        return d.Execute();
    }

    // Gives the names of the buttons present from left to right, as placed on the form and not in
    // enum order.
    static std::vector<QString> RowNames(TfmMDialog* f)
    {
        std::vector<std::pair<int, QString>> row;
        // Relies on dbkYes and dbkContinue being the lowest and highest kinds; a kind numbered
        // outside them would be missing from the row. Kinds without a button return null and are
        // skipped.
        for (int k = dbkYes; k <= dbkContinue; ++k)
            if (auto* b = f->Button(static_cast<TssMDialogBtnKind>(k)))
                row.emplace_back(b->x(), b->Name());
        // Pairs compare by x first, so this sorts by position; the name decides only between equal
        // x values.
        std::sort(row.begin(), row.end());
        std::vector<QString> names;
        for (auto& r : row)
            names.push_back(r.second);
        return names;
    }
};

namespace {

struct BtnCase {
    TssMDialogBtnKind Kind;
    const char* Name;
    TssMDialogModalResult Result;
    const char16_t* Caption;
};

} // namespace

TEST_F(MessageDialogTest, EachButtonHasItsNameCaptionAndAnswersItsResultWhenEnterPressed)
{
    const BtnCase cases[] = {
        {dbkYes, "btnYes", dmrYes, u"はい(&Y)"},
        {dbkOk, "btnOk", dmrOk, u"OK"},
        {dbkNo, "btnNo", dmrNo, u"いいえ(&N)"},
        {dbkCancel, "btnCancel", dmrCancel, u"ｷｬﾝｾﾙ"},
        {dbkAbort, "btnAbort", dmrAbort, u"中止(&A)"},
        {dbkRetry, "btnRetry", dmrRetry, u"再試行(&R)"},
        {dbkClose, "btnClose", dmrClose, u"閉じる(&C)"},
        {dbkIgnore, "btnIgnore", dmrIgnore, u"無視(&I)"},
        {dbkAll, "btnAll", dmrAll, u"すべて"},
        {dbkReInput, "btnReInput", dmrReInput, u"再入力(&R)"},
        {dbkContinue, "btnContinue", dmrContinue, u"続行"},
    };
    for (const BtnCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TssMessageDialog d;
        d.Msg = QStringLiteral("確認");
        d.SetButtons({c.Kind});
        d.DefaultButton = c.Kind;
        QString name, caption;
        // Starts at a value no case is expected to have, so a callback that stops early shows up
        // in the tag check.
        int tag = -1;
        const auto r = Run(d, [&](TfmMDialog* f) {
            auto* b = f->Button(c.Kind);
            // In a lambda ASSERT leaves only the lambda. The dialog then stays open until the
            // five-second guard closes it with 99, and the result checks below fail too.
            ASSERT_NE(b, nullptr);
            name = b->Name();
            caption = b->Caption();
            tag = static_cast<int>(b->Tag);
            EXPECT_EQ(Focus(), b);
            Key(Qt::Key_Return);
        });
        EXPECT_EQ(name, QString::fromLatin1(c.Name));
        EXPECT_EQ(caption, QString::fromUtf16(c.Caption));
        EXPECT_EQ(tag, c.Result);
        EXPECT_EQ(r, c.Result);
        // The answer is both returned by Execute and kept in the dialog, and the two must agree.
        EXPECT_EQ(d.ModalResult(), c.Result);
    }
    // The platform's results 1 to 7 have the same numbers.
    EXPECT_EQ(int(dmrYes), mrYes);
    EXPECT_EQ(int(dmrNo), mrNo);
    EXPECT_EQ(int(dmrIgnore), mrIgnore);
}

TEST_F(MessageDialogTest, ButtonsAppearInTheFixedOrderWhateverTheSet)
{
    // The sets are written out of order on purpose: {Cancel, No, Yes} must still show as Yes, No,
    // Cancel. An empty set, or Help alone, gains a Yes button, so the dialog can be answered.
    struct Case {
        TssMDialogBtnKinds Set;
        std::vector<QString> Row;
    } cases[] = {
        {{dbkAbort, dbkContinue}, {"btnContinue", "btnAbort"}},
        {{dbkCancel, dbkNo, dbkYes}, {"btnYes", "btnNo", "btnCancel"}},
        {{dbkHelp, dbkReInput, dbkAll, dbkIgnore, dbkClose, dbkRetry, dbkOk},
         {"btnOk", "btnRetry", "btnClose", "btnIgnore", "btnAll", "btnReInput", "btnHelp"}},
        {{}, {"btnYes"}},
        {{dbkHelp}, {"btnYes", "btnHelp"}},
    };
    for (const Case& c : cases) {
        TssMessageDialog d;
        d.SetButtons(c.Set);
        std::vector<QString> row;
        Run(d, [&](TfmMDialog* f) {
            row = RowNames(f);
            // Closes without pressing a button, since only the placement matters here.
            f->SetModalResult(mrOk);
        });
        EXPECT_EQ(row, c.Row);
    }
}

TEST_F(MessageDialogTest, DefaultCancelTakesFocusEscapeCancelsEnterAnswersTheFocusedButton)
{
    TssMessageDialog d;
    d.SetButtons({dbkOk, dbkCancel});
    // With Cancel focused, Escape and Enter give the same answer, so these two runs cannot tell
    // the keys apart. The runs with OK as default do: Escape still gives dmrCancel, Enter gives
    // dmrOk.
    d.DefaultButton = dbkCancel;
    EXPECT_EQ(Run(d, [](TfmMDialog* f) {
        EXPECT_EQ(Focus(), f->Button(dbkCancel));
        Key(Qt::Key_Escape);
    }), dmrCancel);
    EXPECT_EQ(Run(d, [](TfmMDialog*) { Key(Qt::Key_Return); }), dmrCancel);

    d.DefaultButton = dbkOk;
    EXPECT_EQ(Run(d, [](TfmMDialog*) { Key(Qt::Key_Escape); }), dmrCancel);
    EXPECT_EQ(Run(d, [](TfmMDialog*) { Key(Qt::Key_Return); }), dmrOk);
    // A default kind that is not shown focuses the first button of the row.
    d.DefaultButton = dbkRetry;
    EXPECT_EQ(Run(d, [](TfmMDialog* f) { EXPECT_EQ(Focus(), f->Button(dbkOk)); Key(Qt::Key_Return); }), dmrOk);
}

TEST_F(MessageDialogTest, F9AnswersNoOnlyWhenNoIsShown)
{
    TssMessageDialog d;
    d.SetButtons({dbkYes, dbkNo});
    EXPECT_EQ(Run(d, [](TfmMDialog*) { Key(Qt::Key_F9); }), dmrNo);

    d.SetButtons({dbkYes, dbkCancel});
    EXPECT_EQ(Run(d, [](TfmMDialog* f) {
        Key(Qt::Key_F9);
        // F9 must leave the dialog open here. The Enter that follows ends it, and dmrYes shows
        // that F9 had left no other answer behind.
        EXPECT_TRUE(f->isVisible());
        Key(Qt::Key_Return);
    }), dmrYes);
}

TEST_F(MessageDialogTest, TheMarkedLetterAnswersWithOrWithoutAlt)
{
    struct Case {
        TssMDialogBtnKinds Set;
        int QtKey;
        Qt::KeyboardModifiers Mods;
        bool Answers;                   // false: the dialog stays open and Enter answers instead
        TssMDialogModalResult Expected; // the answer of the key, or of Enter after it
    };
    // The letters come from the & marks in the captions, such as Y in はい(&Y). The captions of OK
    // and Cancel have no mark, so Y over that pair does nothing and the following Enter gives
    // dmrOk.
    const Case cases[] = {
        {{dbkYes, dbkNo}, Qt::Key_Y, Qt::NoModifier, true, dmrYes},
        {{dbkYes, dbkNo}, Qt::Key_N, Qt::NoModifier, true, dmrNo},
        {{dbkYes, dbkNo}, Qt::Key_Y, Qt::ShiftModifier, true, dmrYes},
        {{dbkYes, dbkNo}, Qt::Key_N, Qt::AltModifier, true, dmrNo},
        {{dbkYes, dbkNo, dbkCancel}, Qt::Key_N, Qt::NoModifier, true, dmrNo},
        {{dbkAbort, dbkRetry, dbkIgnore}, Qt::Key_I, Qt::NoModifier, true, dmrIgnore},
        // A letter no caption marks, and Ctrl with a marked one, answer nothing.
        {{dbkYes, dbkNo}, Qt::Key_X, Qt::NoModifier, false, dmrYes},
        {{dbkYes, dbkNo}, Qt::Key_N, Qt::ControlModifier, false, dmrYes},
        {{dbkOk, dbkCancel}, Qt::Key_Y, Qt::NoModifier, false, dmrOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.QtKey);
        TssMessageDialog d;
        d.SetButtons(c.Set);
        EXPECT_EQ(Run(d, [&c](TfmMDialog* f) {
            Key(c.QtKey, c.Mods);
            if (!c.Answers) {
                // Lets any queued close take effect first; otherwise a dialog about to close could
                // still count as visible.
                Process();
                EXPECT_TRUE(f->isVisible());
                Key(Qt::Key_Return);
            }
        }), c.Expected);
    }
}

TEST_F(MessageDialogTest, HelpShowsTheHelpContextAndKeepsTheDialogOpen)
{
    std::vector<int> shown;
    // Replaces the program-wide handler, so the request is recorded here by its context number.
    SetApplicationHelpHandler([&shown](int ctx) { shown.push_back(ctx); });
    TssMessageDialog d;
    d.SetButtons({dbkHelp});
    d.HelpContext = 4711;
    const auto r = Run(d, [](TfmMDialog* f) {
        QTest::mouseClick(f->Button(dbkHelp), Qt::LeftButton);
        Process();
        EXPECT_TRUE(f->isVisible());
        // Yes was not in the set; it is the button added when Help stands alone.
        QTest::mouseClick(f->Button(dbkYes), Qt::LeftButton);
    });
    // Compares the whole list, so a second help call would fail as well as a wrong number.
    EXPECT_EQ(shown, std::vector<int>{4711});
    EXPECT_EQ(r, dmrYes);
}

// The help button looks like the other buttons of its row: no picture.
TEST_F(MessageDialogTest, TheHelpButtonCarriesNoPictureLikeTheRestOfTheRow)
{
    TssMessageDialog d;
    d.SetButtons({dbkYes, dbkNo, dbkCancel, dbkHelp});
    Run(d, [](TfmMDialog* f) {
        for (TssMDialogBtnKind k : {dbkYes, dbkNo, dbkCancel, dbkHelp}) {
            ASSERT_NE(f->Button(k), nullptr);
            EXPECT_TRUE(f->Button(k)->Glyph().isNull()) << f->Button(k)->Name().toStdString();
        }
        f->SetModalResult(dmrYes);
    });
}

TEST_F(MessageDialogTest, SubLineNamesSystemAndZeroPaddedErrorCode)
{
    // The code is padded to four digits, 12 becoming 0012, but a longer one such as 123456 is not
    // cut. Code 0 means no error and drops the code part.
    EXPECT_EQ(TssMessageDialog::SubMessage("販売", 12), QStringLiteral("[販売] エラーコード：0012"));
    EXPECT_EQ(TssMessageDialog::SubMessage("販売", 0), QStringLiteral("[販売]"));
    EXPECT_EQ(TssMessageDialog::SubMessage("", 0), QString());
    EXPECT_EQ(TssMessageDialog::SubMessage("S", 123456), QStringLiteral("[S] エラーコード：123456"));

    TssMessageDialog d;
    d.Msg = QStringLiteral("保存できませんでした。");
    int panelH = 0;
    Run(d, [&](TfmMDialog* f) {
        panelH = f->ButtonPanel()->height();
        // Passes when the label is hidden or its text is empty; either way no sub line can be
        // seen.
        EXPECT_FALSE(f->SubMsgLabel()->isVisibleTo(f) && !f->SubMsg().isEmpty());
        f->SetModalResult(mrOk);
    });
    // The height without a sub line, on which the second run builds.
    EXPECT_EQ(panelH, 34);

    d.SystemName = QStringLiteral("販売");
    d.ErrorCode = 12;
    Run(d, [&](TfmMDialog* f) {
        auto* sub = f->SubMsgLabel();
        EXPECT_EQ(f->SubMsg(), QStringLiteral("[販売] エラーコード：0012"));
        // The panel grows by exactly the label's height, and the label ends 5 pixels from the
        // panel's right edge.
        EXPECT_EQ(f->ButtonPanel()->height(), 34 + sub->height());
        EXPECT_EQ(sub->y(), 30);
        EXPECT_EQ(sub->x() + sub->width(), f->ButtonPanel()->width() - 5);
        // The panel sits at the bottom of the form.
        EXPECT_EQ(f->ButtonPanel()->y() + f->ButtonPanel()->height(), f->height());
        f->SetModalResult(mrOk);
    });
}

TEST_F(MessageDialogTest, LayoutWidensForMessageIconAndButtonsAndCentresTheRow)
{
    TssMessageDialog d;
    d.SetButtons({dbkYes, dbkNo, dbkCancel});
    d.Msg = QStringLiteral("短い");
    Run(d, [](TfmMDialog* f) {
        EXPECT_EQ(f->width(), 330);
        EXPECT_EQ(f->MsgLabel()->x(), 32);
        EXPECT_EQ(f->MsgLabel()->y(), 15);
        // Row 0..286 moved by (330 - 286 - 0) div 2 + 2 = 24.
        EXPECT_EQ(f->Button(dbkYes)->x(), 24);
        // Buttons 90 wide with gaps of 8 stand 98 apart, so three of them span 2 * 98 + 90 = 286.
        EXPECT_EQ(f->Button(dbkNo)->x(), 24 + 98);
        EXPECT_EQ(f->Button(dbkCancel)->geometry(), QRect(24 + 196, 0, 90, 25));
        f->SetModalResult(mrOk);
    });

    // Sixty full-width characters make the message wide enough to set the form's width in place of
    // the 330 seen above.
    d.Msg = QString(60, QChar(u'長'));
    d.IconType = mtWarning;
    Run(d, [](TfmMDialog* f) {
        ASSERT_NE(f->IconImage(), nullptr);
        const int iconW = f->IconImage()->width();
        EXPECT_EQ(f->IconImage()->geometry().topLeft(), QPoint(14, 13));
        // Of the 56 pixels, 32 lie left of the message, as the next check shows, which leaves 24
        // on its right.
        EXPECT_EQ(f->width(), f->MsgLabel()->width() + 56 + iconW);
        EXPECT_EQ(f->MsgLabel()->x(), iconW + 32);
        EXPECT_GE(f->height(), f->MsgLabel()->height() + f->ButtonPanel()->height() + 32);
        f->SetModalResult(mrOk);
    });

    d.IconType = mtCustom;
    Run(d, [](TfmMDialog* f) {
        // The same dialog had an icon in the run before, so this also shows that none is carried
        // over.
        EXPECT_EQ(f->IconImage(), nullptr);
        f->SetModalResult(mrOk);
    });
}

TEST_F(MessageDialogTest, FontsFollowTheOwningFormKind)
{
    // No form: 9-point proportional gothic; another form: 12-point gothic.
    TfmMDialog none(nullptr);
    EXPECT_EQ(none.FormKind(), fbkNONE);
    EXPECT_EQ(none.Font().Size(), 9);
    EXPECT_EQ(none.Font().Name, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(none.Name(), QStringLiteral("fmMDialog"));
    EXPECT_TRUE(none.KeyPreview);

    TForm plain;
    TfmMDialog std(&plain);
    EXPECT_EQ(std.FormKind(), fbkSTD);
    EXPECT_EQ(std.Font().Size(), 12);
    EXPECT_EQ(std.Font().Name, QStringLiteral("ＭＳ ゴシック"));

    // Size and name are both changed to tell what is inherited: the name reaches the dialog, while
    // the labels take 12 and 11 and not the form's 10.
    TssFormFmBase lib;
    TFont f = lib.Font();
    f.SetSize(10);
    f.Name = QStringLiteral("ＭＳ 明朝");
    lib.SetFont(f);
    TfmMDialog vrm(&lib);
    EXPECT_EQ(vrm.FormKind(), fbkVRM);
    EXPECT_EQ(vrm.Font().Name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(vrm.MsgLabel()->Font().Size(), 12);
    EXPECT_EQ(vrm.SubMsgLabel()->Font().Size(), 11);
}

TEST_F(MessageDialogTest, OverALibraryFormCancelAndHelpTakeAFontOnePixelSmaller)
{
    struct Case {
        bool Library;
        int Smaller; // pixels less than the other buttons' font
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.Library ? "over a library form" : "over a plain form");
        TssFormFmBase lib;
        TForm plain;
        // The casts give both branches one pointer type, which the conditional operator needs.
        TssMessageDialog d(c.Library ? static_cast<TComponent*>(&lib) : static_cast<TComponent*>(&plain));
        d.SetButtons({dbkYes, dbkNo, dbkCancel, dbkHelp});
        d.Msg = QStringLiteral("確認");
        std::map<TssMDialogBtnKind, int> px;
        Run(d, [&](TfmMDialog* f) {
            for (TssMDialogBtnKind k : {dbkYes, dbkNo, dbkCancel, dbkHelp})
                px[k] = f->Button(k)->font().pixelSize();
            f->SetModalResult(mrOk);
        });
        // Must come before the lookups below: operator[] adds a zero for a missing kind, and if
        // the callback never ran, zeros would compare equal.
        ASSERT_EQ(px.size(), 4u);
        // Qt reports -1 as the pixel size of a font set in points, and equal -1 values would prove
        // nothing.
        EXPECT_GT(px[dbkYes], 0);
        EXPECT_EQ(px[dbkNo], px[dbkYes]);
        EXPECT_EQ(px[dbkCancel], px[dbkYes] - c.Smaller);
        EXPECT_EQ(px[dbkHelp], px[dbkYes] - c.Smaller);
    }
}

TEST_F(MessageDialogTest, OverALibraryFormTheDialogFollowsTheZoomAndFreesTheMemoryItMade)
{
    TssScreenInfo::SetOverride(1600, 1200);
    {
        // The width outlives this object: after the block no instance is left, yet the dialog
        // below comes out at the 1024 scale.
        TssFormSizeMem mem;
        mem.SetWidth(1024);
        mem.Put();
    }
    // The dialog has to make the memory itself, or the last check of this test would say nothing
    // about who frees it.
    ASSERT_EQ(TssFormSizeMem::Instance(), nullptr);
    TssFormFmBase owner;
    TssMessageDialog d(&owner);
    d.SetButtons({dbkYes, dbkNo, dbkCancel});
    d.Msg = QStringLiteral("短い");
    int w = 0;
    int btnW = 0;
    bool memAlive = false;
    Run(d, [&](TfmMDialog* f) {
        w = f->width();
        btnW = f->Button(dbkYes)->width();
        // Read while the dialog is up, because the instance is gone again after Execute.
        memAlive = TssFormSizeMem::Instance() != nullptr;
        f->SetModalResult(mrOk);
    });
    EXPECT_TRUE(memAlive);
    EXPECT_EQ(btnW, 115); // 90 at 800 is 115 at 1024
    // The wider of the button row and 384: with buttons of 115 the row needs 123 * 3 + 36 = 405,
    // so 405 is expected.
    EXPECT_EQ(w, (btnW + 8) * 3 + 36 > 384 ? (btnW + 8) * 3 + 36 : 384);
    // The memory made for the dialog went with it.
    EXPECT_EQ(TssFormSizeMem::Instance(), nullptr);
}

TEST_F(MessageDialogTest, OwnerSearchClimbsToTheForm)
{
    TForm form;
    // The dialog is given a panel, not a form, so it has to go up from there to find its parent
    // window.
    auto* panel = new TPanel(&form, &form);
    TssMessageDialog d(panel);
    QWidget* parent = nullptr;
    Run(d, [&](TfmMDialog* f) {
        parent = f->parentWidget();
        f->SetModalResult(mrOk);
    });
    EXPECT_EQ(parent, &form);
}

TEST_F(MessageDialogTest, PositionOptionAndAdjustEvent)
{
    TssMDialogOption o;
    // ScreenCenter and Position are two views of one setting: true goes with poScreenCenter, false
    // with poDesigned, whichever one is set.
    EXPECT_TRUE(o.ScreenCenter());
    EXPECT_EQ(o.Position(), TPosition::poScreenCenter);
    o.SetScreenCenter(false);
    EXPECT_EQ(o.Position(), TPosition::poDesigned);
    o.SetPosition(TPosition::poScreenCenter);
    EXPECT_TRUE(o.ScreenCenter());
    o.SetPosition(TPosition::poDesigned);
    o.Top = 40;
    o.Left = 70;
    TssMDialogOption copy;
    copy.Assign(o);
    EXPECT_FALSE(copy.ScreenCenter());
    EXPECT_EQ(copy.Top, 40);
    EXPECT_EQ(copy.Left, 70);

    TssMessageDialog d;
    d.SetPosOption(copy);
    int seenTop = -1, seenLeft = -1;
    QPoint at;
    // Top and Left arrive by reference holding the option's values, and what the handler leaves in
    // them is where the form goes.
    d.OnAdjustPos = [&](TObject*, int& Top, int& Left, int, int) {
        seenTop = Top;
        seenLeft = Left;
        Top += 5;
        Left += 6;
    };
    Run(d, [&](TfmMDialog* f) {
        at = f->pos();
        f->SetModalResult(mrOk);
    });
    EXPECT_EQ(seenTop, 40);
    EXPECT_EQ(seenLeft, 70);
    // QPoint takes x first, so this is Left 70 + 6 and then Top 40 + 5.
    EXPECT_EQ(at, QPoint(76, 45));
}

TEST_F(MessageDialogTest, LoadingKeepsTheDefaultButtonInTheSet)
{
    TssMessageDialog d;
    // While loading, SetButtons moves a default that is not in the new set to the set's first
    // button: Cancel is not in {No, Retry}, so No takes over. An empty set gives Yes.
    d.BeginLoading();
    d.DefaultButton = dbkCancel;
    d.SetButtons({dbkNo, dbkRetry});
    EXPECT_EQ(d.DefaultButton, dbkNo);
    d.SetButtons({});
    EXPECT_EQ(d.DefaultButton, dbkYes);
    // After loading, the default stays as assigned even when its button is not in the set; the
    // choice of another button to focus is then left to the time of showing.
    d.Loaded();
    d.DefaultButton = dbkCancel;
    d.SetButtons({dbkNo});
    EXPECT_EQ(d.DefaultButton, dbkCancel);
}
