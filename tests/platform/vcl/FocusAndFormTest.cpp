#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

namespace {

// A form with three edits in a row and a button, and a log of the events.
class ThreeFieldForm : public TForm {
public:
    TEdit* e1;
    TEdit* e2;
    TEdit* e3;
    TButton* btn;
    QStringList log;
    bool refuseE1 = false;
    bool refuseByAbort = false;

    ThreeFieldForm() : TForm(nullptr)
    {
        SetClientSize(300, 200);
        e1 = MakeEdit(QStringLiteral("e1"), 10);
        e2 = MakeEdit(QStringLiteral("e2"), 40);
        e3 = MakeEdit(QStringLiteral("e3"), 70);
        btn = new TButton(this, this);
        btn->SetName(QStringLiteral("btn"));
        btn->SetBounds(10, 100, 80, 24);
        btn->OnClick = [this](TObject*) { log << QStringLiteral("click"); };
        e1->OnExit = [this](TObject*) {
            log << QStringLiteral("exit e1");
            if (refuseE1) {
                if (refuseByAbort)
                    Abort();
                e1->SetFocus();
            }
        };
    }

private:
    TEdit* MakeEdit(const QString& name, int top)
    {
        auto* e = new TEdit(this, this);
        e->SetName(name);
        e->SetBounds(10, top, 100, 22);
        e->OnEnter = [this, name](TObject*) { log << QStringLiteral("enter ") + name; };
        if (name != QStringLiteral("e1"))
            e->OnExit = [this, name](TObject*) { log << QStringLiteral("exit ") + name; };
        return e;
    }
};

// A small modal window whose OK button ends it with mrOk.
struct OkDialog : TForm {
    TButton* ok;
    OkDialog() : TForm(nullptr), ok(new TButton(this, this))
    {
        SetClientSize(100, 60);
        ok->ModalResult = mrOk;
        ok->SetBounds(10, 10, 60, 24);
    }
};

} // namespace

class FocusRules : public WidgetFixture {};

TEST_F(FocusRules, TabFiresExitThenEnterInOrder)
{
    ThreeFieldForm f;
    ShowActive(&f);
    f.e1->SetFocus();
    Process();
    f.log.clear();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.e2);
    EXPECT_EQ(f.log, QStringList({"exit e1", "enter e2"}));
    EXPECT_EQ(f.ActiveControl(), f.e2);
}

TEST_F(FocusRules, RefusedExitKeepsFocusAndFiresNothingElse)
{
    for (bool byAbort : {false, true}) {
        SCOPED_TRACE(byAbort ? "refused by Abort" : "refused by SetFocus");
        ThreeFieldForm f;
        ShowActive(&f);
        f.e1->SetFocus();
        Process();
        f.refuseE1 = true;
        f.refuseByAbort = byAbort;
        f.log.clear();

        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus(), f.e1);
        EXPECT_EQ(f.log, QStringList({"exit e1"})); // one exit, no entry of e2, no re-entry of e1

        // A click on the button while the field refuses does not click it.
        f.log.clear();
        QTest::mouseClick(f.btn, Qt::LeftButton);
        Process();
        EXPECT_EQ(Focus(), f.e1);
        EXPECT_EQ(f.log, QStringList({"exit e1"}));

        // Once the field lets go, the move happens with its entry event.
        f.refuseE1 = false;
        f.log.clear();
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus(), f.e2);
        EXPECT_EQ(f.log, QStringList({"exit e1", "enter e2"}));
    }
}

TEST_F(FocusRules, SwitchingWindowsFiresNoExitAndNoEntry)
{
    ThreeFieldForm a;
    ThreeFieldForm b;
    ShowActive(&a);
    a.e2->SetFocus();
    Process();
    a.log.clear();
    ShowActive(&b);
    ShowActive(&a);
    EXPECT_EQ(Focus(), a.e2);
    EXPECT_TRUE(a.log.isEmpty()) << a.log.join(QLatin1Char(',')).toStdString();
}

TEST_F(FocusRules, ControlsInsideAPanelGetContainerEvents)
{
    TForm f;
    f.SetClientSize(300, 200);
    auto* outside = new TEdit(&f, &f);
    outside->SetBounds(10, 10, 80, 22);
    auto* panel = new TPanel(&f, &f);
    panel->SetBounds(10, 40, 200, 80);
    auto* inner1 = new TEdit(&f, panel);
    inner1->SetBounds(5, 5, 80, 22);
    auto* inner2 = new TEdit(&f, panel);
    inner2->SetBounds(5, 35, 80, 22);
    QStringList log;
    panel->OnEnter = [&](TObject*) { log << "enter panel"; };
    panel->OnExit = [&](TObject*) { log << "exit panel"; };
    inner1->OnEnter = [&](TObject*) { log << "enter inner1"; };
    inner1->OnExit = [&](TObject*) { log << "exit inner1"; };
    inner2->OnEnter = [&](TObject*) { log << "enter inner2"; };
    inner2->OnExit = [&](TObject*) { log << "exit inner2"; };
    ShowActive(&f);
    outside->SetFocus();
    Process();
    log.clear();
    inner1->SetFocus();
    Process();
    inner2->SetFocus();
    Process();
    outside->SetFocus();
    Process();
    EXPECT_EQ(log, QStringList({"enter panel", "enter inner1", "exit inner1", "enter inner2", "exit inner2", "exit panel"}));
}

// A modal window opened by a field's exit (or entry) handler may let the
// form underneath be activated again before it closes (the window system
// hands the activation back as the window goes); the focus that activation
// gives must not run the handler that is still running a second time.
TEST_F(FocusRules, AReactivationDuringAHandlersModalWindowRunsNoHandlerAgain)
{
    for (bool onEntry : {false, true}) {
        SCOPED_TRACE(onEntry ? "entry of e2" : "exit of e1");
        ThreeFieldForm f;
        int windows = 0;
        auto modal = [&] {
            if (++windows > 3)
                return;
            OkDialog dialog;
            QTimer::singleShot(0, &dialog, [&] {
                WaitForWindowActive(&dialog);
                QApplication::setActiveWindow(&f);
                Process();
                QApplication::setActiveWindow(&dialog);
                Process();
                QTest::mouseClick(dialog.ok, Qt::LeftButton);
            });
            dialog.ShowModal();
            // As the window system does once the window has gone.
            QApplication::setActiveWindow(&f);
        };
        if (onEntry)
            f.e2->OnEnter = [&](TObject*) {
                f.log << QStringLiteral("enter e2");
                modal();
            };
        else
            f.e1->OnExit = [&](TObject*) {
                f.log << QStringLiteral("exit e1");
                modal();
            };
        ShowActive(&f);
        f.e1->SetFocus();
        Process();
        f.log.clear();
        Key(Qt::Key_Tab);
        Process();
        EXPECT_EQ(windows, 1);
        EXPECT_EQ(Focus(), f.e2);
        EXPECT_EQ(f.log, QStringList({"exit e1", "enter e2"})) << f.log.join(QLatin1Char(',')).toStdString();
    }
}

// A modal window that an exit handler opens sets its own focus (its
// controls are no part of the move in hand), and the handler may still
// refuse the move once the window has closed.
TEST_F(FocusRules, AModalWindowOpenedByAnExitHandlerTakesItsOwnFocus)
{
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "the handler refuses after the window" : "the handler lets go");
        ThreeFieldForm f;
        QWidget* focusInDialog = nullptr;
        f.e1->OnExit = [&](TObject*) {
            f.log << QStringLiteral("exit e1");
            OkDialog dialog;
            auto* first = new TEdit(&dialog, &dialog);
            first->SetBounds(10, 40, 60, 22);
            auto* second = new TEdit(&dialog, &dialog);
            second->SetBounds(10, 70, 60, 22);
            dialog.SetClientSize(100, 100);
            dialog.OnShow = [second](TObject*) { second->SetFocus(); };
            QTimer::singleShot(0, &dialog, [&] {
                WaitForWindowActive(&dialog);
                Process();
                focusInDialog = QApplication::focusWidget();
                dialog.ok->Click();
            });
            dialog.ShowModal();
            if (focusInDialog != second)
                focusInDialog = nullptr;
            if (refuse)
                f.e1->SetFocus();
        };
        ShowActive(&f);
        f.e1->SetFocus();
        Process();
        f.log.clear();
        Key(Qt::Key_Tab);
        Process();
        EXPECT_NE(focusInDialog, nullptr) << "the dialog's own SetFocus gave its field the focus";
        if (refuse) {
            EXPECT_EQ(f.focusWidget(), f.e1);
            EXPECT_EQ(f.log, QStringList({"exit e1"}));
        } else {
            EXPECT_EQ(f.focusWidget(), f.e2);
            EXPECT_EQ(f.log, QStringList({"exit e1", "enter e2"}));
        }
    }
}

class Forms : public WidgetFixture {};

TEST_F(Forms, ModalFormReturnsTheResultOfItsButton)
{
    TForm f;
    f.SetClientSize(200, 100);
    auto* ok = new TButton(&f, &f);
    ok->ModalResult = mrYes;
    ok->SetBounds(10, 10, 80, 24);
    bool queried = false;
    f.OnCloseQuery = [&](TObject*, bool& can) { queried = true; can = true; };
    QTimer::singleShot(0, [&] { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(f.ShowModal(), mrYes);
    EXPECT_TRUE(queried);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Forms, CloseQueryCanKeepAModalFormOpenAndCloseGivesCancel)
{
    TForm f;
    f.SetClientSize(200, 100);
    int asked = 0;
    f.OnCloseQuery = [&](TObject*, bool& can) { can = ++asked > 1; };
    // First attempt refused, the second one closes with mrCancel.
    QTimer::singleShot(0, [&] {
        f.SetModalResult(mrOk);
        QTimer::singleShot(10, [&] {
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.ModalResult(), mrNone);
            f.Close();
        });
    });
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
}

// A modal form whose close answers caFree is freed as a modeless one is, yet
// only after ShowModal returned: the caller still reads it then. One that
// answers caHide stays for its caller.
TEST_F(Forms, AModalFormAnsweringCaFreeIsGoneOnceTheEventsRan)
{
    const struct {
        const char* Name;
        TCloseAction Action;
        bool Freed;
    } cases[] = {{"caFree", TCloseAction::caFree, true}, {"caHide", TCloseAction::caHide, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QPointer<TForm> f = new TForm;
        f->SetClientSize(200, 100);
        int closes = 0;
        f->OnClose = [&closes, &c](TObject*, TCloseAction& Action) {
            ++closes;
            Action = c.Action;
        };
        QTimer::singleShot(0, f, [f] { f->SetModalResult(mrOk); });
        EXPECT_EQ(f->ShowModal(), mrOk);
        ASSERT_TRUE(f) << "alive while the caller reads it";
        EXPECT_EQ(f->ModalResult(), mrOk);
        EXPECT_FALSE(f->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Process();
        EXPECT_EQ(f.isNull(), c.Freed);
        EXPECT_EQ(closes, 1);
        delete f.data();
    }
}

TEST_F(Forms, KeyPreviewSeesKeysFirstAndCanSwallowThem)
{
    TForm f;
    f.SetClientSize(200, 100);
    auto* e = new TEdit(&f, &f);
    e->SetBounds(10, 10, 100, 22);
    QStringList log;
    f.KeyPreview = true;
    f.OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        log << QStringLiteral("form %1").arg(key);
        if (key == VK_F5)
            key = 0;
    };
    e->OnKeyDown = [&](TObject*, Word& key, TShiftState) { log << QStringLiteral("edit %1").arg(key); };
    e->OnKeyPress = [&](TObject*, char16_t& ch) {
        if (ch == u'a')
            ch = u'b'; // a handler may change the character typed
        else if (ch == u'x')
            ch = 0; // or drop it
    };
    ShowActive(&f);
    e->SetFocus();
    Process();
    Key(Qt::Key_F5);
    Key(Qt::Key_F6);
    EXPECT_EQ(log, QStringList({"form 116", "form 117", "edit 117"}));
    Type(QStringLiteral("axc"));
    EXPECT_EQ(e->Text(), QStringLiteral("bc"));
}

TEST_F(Forms, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    TForm f;
    f.SetClientSize(200, 100);
    auto* e = new TEdit(&f, &f);
    e->SetBounds(10, 10, 100, 22);
    auto* ok = new TButton(&f, &f);
    ok->Default = true;
    ok->SetBounds(10, 40, 80, 24);
    auto* cancel = new TButton(&f, &f);
    cancel->Cancel = true;
    cancel->SetBounds(100, 40, 80, 24);
    QStringList log;
    ok->OnClick = [&](TObject*) { log << "ok"; };
    cancel->OnClick = [&](TObject*) { log << "cancel"; };
    ShowActive(&f);
    e->SetFocus();
    Process();
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    EXPECT_EQ(log, QStringList({"ok", "cancel"}));
}

// Activation handlers run after the window system's delivery of the
// activation (a modal window opened there would otherwise never be painted
// on a real display), in the order the events came: OnShow, then the old
// form's OnDeactivate, then the new form's OnActivate, then the entry of the
// control that the activation focused.
TEST_F(Forms, ActivationHandlersRunAfterTheDeliveryInTheirOrder)
{
    ThreeFieldForm a;
    ThreeFieldForm b;
    QStringList log;
    bool insideDelivery = false;
    for (auto* f : {&a, &b}) {
        const QString n = f == &a ? QStringLiteral("a") : QStringLiteral("b");
        f->OnShow = [&log, n](TObject*) { log << QStringLiteral("show ") + n; };
        f->OnActivate = [&log, &insideDelivery, n](TObject*) {
            log << QStringLiteral("activate ") + n + (insideDelivery ? QStringLiteral(" inside") : QString());
        };
        f->OnDeactivate = [&log, n](TObject*) { log << QStringLiteral("deactivate ") + n; };
        f->e1->OnEnter = [&log, n](TObject*) { log << QStringLiteral("enter e1 ") + n; };
    }
    ShowActive(&a);
    EXPECT_EQ(log, QStringList({"show a", "activate a", "enter e1 a"}));

    log.clear();
    b.show();
    // Delivered by hand: nothing of the handlers may run inside.
    insideDelivery = true;
    QApplication::setActiveWindow(&b);
    insideDelivery = false;
    EXPECT_EQ(log, QStringList({"show b"}));
    Process();
    EXPECT_EQ(log, QStringList({"show b", "deactivate a", "activate b", "enter e1 b"}));

    // A form hidden again before its turn is not activated, and one that
    // was not activated is not deactivated.
    log.clear();
    a.show();
    QApplication::setActiveWindow(&a);
    a.hide();
    Process();
    EXPECT_FALSE(log.contains(QStringLiteral("activate a")));
}

// Another program taking the focus and giving it back is no deactivation
// and no new activation of the form (its activation step would read its
// data again and lose the user's place); a form left active that way is
// deactivated once another form of the program becomes active.
TEST_F(Forms, AnotherProgramTakingTheFocusIsNoActivation)
{
    ThreeFieldForm a;
    ThreeFieldForm b;
    QStringList log;
    for (auto* f : {&a, &b}) {
        const QString n = f == &a ? QStringLiteral("a") : QStringLiteral("b");
        f->OnActivate = [&log, n](TObject*) { log << QStringLiteral("activate ") + n; };
        f->OnDeactivate = [&log, n](TObject*) { log << QStringLiteral("deactivate ") + n; };
    }
    ShowActive(&a);
    EXPECT_EQ(log, QStringList({"activate a"}));
    log.clear();
    // Away to another program and back to the same form.
    QApplication::setActiveWindow(nullptr);
    Process();
    QApplication::setActiveWindow(&a);
    Process();
    EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral(", ")).toStdString();
    // Away, and back by another form of the program.
    b.show();
    QApplication::setActiveWindow(nullptr);
    Process();
    QApplication::setActiveWindow(&b);
    Process();
    EXPECT_EQ(log, QStringList({"deactivate a", "activate b"}));
    // Between the program's own forms nothing changed.
    log.clear();
    QApplication::setActiveWindow(&a);
    Process();
    EXPECT_EQ(log, QStringList({"deactivate b", "activate a"}));
}

// A modal window opened by OnActivate runs its own loop and returns its
// result; the form's activation is not repeated by it.
TEST_F(Forms, OnActivateMayOpenAModalWindow)
{
    ThreeFieldForm main;
    int activations = 0;
    TModalResult inner = mrNone;
    main.OnActivate = [&](TObject*) {
        if (++activations > 1)
            return;
        OkDialog dialog;
        QTimer::singleShot(0, &dialog, [&dialog] {
            WaitForWindowActive(&dialog);
            QTest::mouseClick(dialog.ok, Qt::LeftButton);
        });
        inner = dialog.ShowModal();
    };
    main.show();
    QApplication::setActiveWindow(&main);
    EXPECT_EQ(activations, 0); // not inside the delivery
    Process();
    EXPECT_EQ(inner, mrOk);
    EXPECT_GE(activations, 1);
}

// The radio buttons of one parent are one group, apart from those of a
// container inside it: a choice in either group leaves the other alone, a
// click or Space on the chosen button keeps it chosen, and only a change of
// choice tells the buttons' OnChosen.
TEST_F(Forms, RadioGroupsOfNestedContainersStayApart)
{
    TForm f(nullptr);
    f.SetClientSize(300, 200);
    auto* outer = new TPanel(&f, &f);
    outer->setGeometry(0, 0, 300, 200);
    const auto radio = [&](QWidget* P, int Y) {
        auto* r = new TRadioButton(&f, P);
        r->SetCaption(QStringLiteral("選択"));
        r->setGeometry(4, Y, 120, 24);
        return r;
    };
    TRadioButton* a = radio(outer, 4);
    TRadioButton* b = radio(outer, 30);
    auto* inner = new TPanel(&f, outer);
    inner->setGeometry(0, 60, 300, 100);
    TRadioButton* c = radio(inner, 4);
    TRadioButton* d = radio(inner, 30);
    int chosenA = 0;
    a->OnChosen(&f, [&] { ++chosenA; });
    f.Show();
    ASSERT_TRUE(WaitForWindowActive(&f));
    const auto click = [](TRadioButton* r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2)); };
    click(a);
    c->SetChecked(true);
    EXPECT_EQ(chosenA, 1);
    EXPECT_TRUE(a->Checked() && c->Checked());
    click(a);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Space);
    EXPECT_TRUE(a->Checked()) << "a click on the chosen button keeps it";
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(chosenA, 1) << "no change of choice";
    click(b);
    EXPECT_TRUE(b->Checked() && !a->Checked());
    EXPECT_TRUE(c->Checked()) << "the inner group keeps its choice";
    a->SetChecked(true);
    EXPECT_TRUE(a->Checked() && !b->Checked() && c->Checked());
    EXPECT_EQ(chosenA, 1) << "a choice made by code is no user's choice";
    click(d);
    EXPECT_TRUE(d->Checked() && !c->Checked());
    EXPECT_TRUE(a->Checked() && !b->Checked());
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Down);
    EXPECT_TRUE(b->Checked() && !a->Checked() && d->Checked());
    f.Close();
}

TEST(Graphics, AQtFontsPointsReadAndSetInTheUnitItHolds)
{
    struct Case {
        bool Pixels;
        int Size;     // pixels or points, as held
        int Points;   // read back
        int SetTo;    // points set
        int Held;     // pixels or points then held
    };
    const Case cases[] = {
        {true, 12, 9, 8, 11}, {true, 16, 12, 11, 15}, {true, 11, 8, 7, 9}, {true, 9, 7, 6, 8},
        {false, 9, 9, 8, 8},  {false, 12, 12, 6, 6},
    };
    for (const Case& c : cases) {
        QFont f;
        if (c.Pixels)
            f.setPixelSize(c.Size);
        else
            f.setPointSize(c.Size);
        EXPECT_EQ(QFontPoints(f), c.Points) << c.Pixels << " " << c.Size;
        SetQFontPoints(f, c.SetTo);
        EXPECT_EQ(c.Pixels ? f.pixelSize() : f.pointSize(), c.Held) << c.Pixels << " " << c.Size;
        EXPECT_EQ(f.pointSize() <= 0, c.Pixels) << "the unit stays";
        EXPECT_EQ(QFontPoints(f), c.SetTo) << c.Pixels << " " << c.Size;
    }
}

TEST(Graphics, ColoursAndFonts)
{
    EXPECT_EQ(ColorToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(ColorToQColor(clWindow), QColor(255, 255, 255));
    EXPECT_EQ(ColorToQColor(clBtnFace), QColor(240, 240, 240));
    EXPECT_EQ(QColorToColor(QColor(0, 0, 128)), clNavy);

    struct Case {
        const char* name;
        const char* family;
    };
    const Case cases[] = {{"ＭＳ ゴシック", "IPAexGothic"}, {"ＭＳ Ｐゴシック", "IPAexGothic"},
                          {"ＭＳ 明朝", "IPAexMincho"},     {"ＭＳ Ｐ明朝", "IPAexMincho"},
                          {"MS Mincho", "IPAexMincho"},     {"Tahoma", "IPAexGothic"}};
    for (const Case& c : cases)
        EXPECT_EQ(MapFontName(QString::fromUtf8(c.name)), QString::fromLatin1(c.family)) << c.name;

    TFont f;
    f.SetSize(9);
    EXPECT_EQ(f.Height(), -12);
    f.SetHeight(-16);
    EXPECT_EQ(f.Size(), 12);
    EXPECT_EQ(f.ToQFont().pixelSize(), 16);
}

// A panel's caption takes the colour of its font, or the colour a style sheet
// gives it: screens colour their title panels either way.
TEST_F(Forms, APanelPaintsItsCaptionInTheFontOrStyleSheetColour)
{
    struct Case {
        const char* Name;
        TColor Font;        // clDefault: left as it is
        const char* Css;    // empty: none
        QRgb Ink;
    };
    const Case cases[] = {
        {"the font's colour", clRed, "", 0xFF0000},
        {"a style sheet's colour", clDefault, "background-color: #004d99; color: white;", 0xFFFFFF},
        {"neither: black", clDefault, "", 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm f;
        auto* p = new TPanel(&f, &f);
        p->SetBounds(0, 0, 200, 30);
        p->SetCaption(QStringLiteral("■■■■"));
        if (c.Font != clDefault) {
            TFont font = p->Font();
            font.Color = c.Font;
            p->SetFont(font);
        }
        if (*c.Css)
            p->setStyleSheet(QString::fromLatin1(c.Css));
        f.show();
        const QImage img = p->grab().toImage();
        bool found = false;
        for (int y = 3; y < img.height() - 3 && !found; ++y)
            for (int x = 3; x < img.width() - 3 && !found; ++x)
                found = (img.pixel(x, y) & 0xFFFFFF) == c.Ink;
        EXPECT_TRUE(found);
    }
}

// A form disabled while it waits for a window it opens takes no input from
// the user, but the window it owns does: Qt's own disabling of the owner
// would reach that window as well and leave the program stuck.
TEST_F(Forms, ADisabledFormRefusesInputButTheWindowItOwnsTakesIt)
{
    ThreeFieldForm owner;
    auto* off = new TButton(&owner, &owner);
    off->SetBounds(100, 100, 80, 24);
    off->SetEnabled(false);
    QStringList keys;
    owner.e1->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        if (key == VK_F5)
            keys << QStringLiteral("owner F5");
    };
    ShowActive(&owner);
    owner.e1->SetFocus();
    Process();

    owner.SetEnabled(false);
    EXPECT_FALSE(owner.Enabled());
    // The window opened after the owner waits, as a screen opens it.
    auto* owned = new TForm(&owner);
    owned->SetClientSize(200, 100);
    auto* edit = new TEdit(owned, owned);
    edit->SetBounds(10, 10, 100, 22);
    auto* ok = new TButton(owned, owned);
    ok->SetBounds(10, 40, 80, 24);
    QStringList clicks;
    ok->OnClick = [&](TObject*) { clicks << QStringLiteral("ok"); };
    owner.btn->OnClick = [&](TObject*) { clicks << QStringLiteral("owner"); };
    edit->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        if (key == VK_F5)
            keys << QStringLiteral("owned F5");
    };
    ShowActive(owned);
    edit->SetFocus();
    Process();
    EXPECT_TRUE(owned->Enabled());
    Type(QStringLiteral("ab"));
    Key(Qt::Key_F5);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(edit->Text(), QStringLiteral("ab"));

    // The owner's controls take no key, no click and no wheel.
    Type(QStringLiteral("x"), owner.e1);
    Key(Qt::Key_F5, Qt::NoModifier, owner.e1);
    QTest::mouseClick(owner.btn, Qt::LeftButton);
    EXPECT_EQ(owner.e1->Text(), QString());
    // nor a close from the window's frame.
    QCloseEvent frameClose;
    QSpontaneKeyEvent::setSpontaneous(&frameClose);
    qApp->notify(&owner, &frameClose);
    Process();
    EXPECT_TRUE(owner.isVisible());
    EXPECT_TRUE(owned->isVisible());
    EXPECT_EQ(keys, QStringList({"owned F5"}));
    EXPECT_EQ(clicks, QStringList({"ok"}));

    // Enabled again, the owner takes its input; a control disabled on its
    // own stays disabled.
    owned->Close();
    owner.SetEnabled(true);
    EXPECT_TRUE(owner.Enabled());
    ActivateShownWindow(&owner);
    owner.e1->SetFocus();
    Process();
    Type(QStringLiteral("x"));
    Key(Qt::Key_F5);
    QTest::mouseClick(owner.btn, Qt::LeftButton);
    EXPECT_EQ(owner.e1->Text(), QStringLiteral("x"));
    EXPECT_EQ(keys, QStringList({"owned F5", "owner F5"}));
    EXPECT_EQ(clicks, QStringList({"ok", "owner"}));
    EXPECT_FALSE(off->Enabled());
}
