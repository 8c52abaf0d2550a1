#include "platform/vcl/WalkProbe.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A small screen: a code field and a name field, and F5 taken by an action
// (a shortcut: the window never sees that key as a key press).
class ProbeForm : public TForm {
public:
    TEdit* code;
    TEdit* name;
    int f5 = 0;

    ProbeForm() : TForm(nullptr)
    {
        SetClientSize(300, 120);
        setWindowTitle(QStringLiteral("商品台帳"));
        code = new TEdit(this, this);
        code->SetName(QStringLiteral("edtCode"));
        code->SetBounds(10, 10, 100, 22);
        name = new TEdit(this, this);
        name->SetName(QStringLiteral("edtName"));
        name->SetBounds(10, 40, 100, 22);
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(Qt::Key_F5));
        QObject::connect(action, &QAction::triggered, this, [this] { ++f5; });
        addAction(action);
    }
};

class WalkProbeTest : public WidgetFixture {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("probe")); }

    // Lets the event loop come to rest, so that it is about to wait.
    static void Rest()
    {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // The file's fields.
    QMap<QString, QString> Read() const
    {
        QMap<QString, QString> fields;
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly))
            return fields;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            fields.insert(line.left(eq), line.mid(eq + 1));
        }
        return fields;
    }

    // The probe installed as the program installs it (nullptr when it is
    // not), on the form f shown with the focus on its code field, the loop
    // at rest.
    TWalkProbe* InstallAtRest(ProbeForm& f)
    {
        qputenv("QB_WALK_PROBE", path().toUtf8());
        TWalkProbe* probe = InstallWalkProbe();
        qunsetenv("QB_WALK_PROBE");
        ShowActive(&f);
        f.code->SetFocus();
        Rest();
        return probe;
    }

    // A key on the resting form f whose handling queues Work, which ends
    // with the focus moved to the name field; once the loop rests again the
    // probe says idle there. Answers how often the file was written after
    // the key was taken.
    int KeyThenWork(ProbeForm& f, const std::function<void()>& Work)
    {
        WindowKey(&f, Qt::Key_1);
        const int taken = Read().value("seq").toInt();
        QTimer::singleShot(0, f.name, [&f, Work] {
            Work();
            f.name->SetFocus();
        });
        Rest();
        const QMap<QString, QString> s = Read();
        EXPECT_EQ(s.value("state"), "idle");
        EXPECT_EQ(s.value("focus"), "TEdit edtName");
        return s.value("seq").toInt() - taken;
    }

    // A key as the window system delivers it (through the shortcuts, to the
    // window, forwarded to the focused control).
    static void WindowKey(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w->windowHandle(), k, mods);
    }
};

TEST_F(WalkProbeTest, CountsEachKeyOnceAndSaysWhereTheFocusIsWhenIdle)
{
    TWalkProbe probe(path());
    qApp->installEventFilter(&probe);
    ProbeForm f;
    ShowActive(&f);
    f.code->SetFocus();
    Process();

    // Typed text, a shifted letter, a shortcut and a modifier-only press.
    WindowKey(&f, Qt::Key_1);
    WindowKey(&f, Qt::Key_1);
    WindowKey(&f, Qt::Key_A, Qt::ShiftModifier);
    WindowKey(&f, Qt::Key_F5);
    WindowKey(&f, Qt::Key_Shift);
    EXPECT_EQ(probe.Keys(), 4);
    EXPECT_EQ(f.f5, 1);
    // Taken is said at once, before the program rests.
    QMap<QString, QString> s = Read();
    EXPECT_EQ(s.value("keys"), "4");
    EXPECT_EQ(s.value("state"), "busy");
    EXPECT_EQ(s.value("keywindow"), "商品台帳");

    probe.Idle();
    s = Read();
    EXPECT_EQ(s.value("state"), "idle");
    EXPECT_EQ(s.value("pid"), QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(s.value("active"), "商品台帳");
    EXPECT_EQ(s.value("focus"), "TEdit edtCode");
    EXPECT_EQ(s.value("text"), "11a");
    const int seq = s.value("seq").toInt();

    // Nothing changed: the file is not written again.
    probe.Idle();
    EXPECT_EQ(Read().value("seq").toInt(), seq);

    // The focus moves: the next rest says so.
    WindowKey(&f, Qt::Key_Tab);
    probe.Idle();
    s = Read();
    EXPECT_EQ(s.value("keys"), "5");
    EXPECT_EQ(s.value("focus"), "TEdit edtName");
    EXPECT_EQ(s.value("text"), "");
    EXPECT_GT(s.value("seq").toInt(), seq);
    qApp->removeEventFilter(&probe);
}

TEST_F(WalkProbeTest, SaysWhatEachNamedControlOfTheActiveWindowShows)
{
    ProbeForm f;
    // The name beside the code, a caption without a name, a label out of
    // view, a panel with a caption and one that only holds controls.
    auto* nameLabel = new TLabel(&f, &f);
    nameLabel->SetName(QStringLiteral("lblName"));
    nameLabel->SetCaption(QStringLiteral("東都文具卸株式会社"));
    auto* caption = new TLabel(&f, &f);
    caption->SetCaption(QStringLiteral("得意先"));
    auto* hidden = new TLabel(&f, &f);
    hidden->SetName(QStringLiteral("lblHidden"));
    hidden->SetCaption(QStringLiteral("hidden"));
    auto* total = new TPanel(&f, &f);
    total->SetName(QStringLiteral("pnlTotal"));
    total->SetCaption(QStringLiteral("1,234"));
    auto* holder = new TPanel(&f, &f);
    holder->SetName(QStringLiteral("pnlHolder"));
    // A label a screen named only as a Qt object.
    auto* qtNamed = new TLabel(&f, &f);
    qtNamed->setObjectName(QStringLiteral("lblTantoNM"));
    qtNamed->SetCaption(QStringLiteral("山田 太郎"));
    f.code->SetText(QStringLiteral("000001"));
    ShowActive(&f);
    hidden->hide();
    f.name->SetFocus();
    Process();

    TWalkProbe probe(path());
    const QStringList lines = probe.Status(true).split(QLatin1Char('\n')).filter(QStringLiteral("field."));
    EXPECT_EQ(lines, QStringList({"field.edtCode=000001", "field.edtName=", "field.lblName=東都文具卸株式会社",
                                  "field.pnlTotal=1,234", "field.lblTantoNM=山田 太郎"}));

    // Another window active: its controls, not the screen's.
    ProbeForm other;
    other.setWindowTitle(QStringLiteral("確認"));
    other.code->SetText(QStringLiteral("7"));
    ShowActive(&other);
    Process();
    EXPECT_EQ(probe.Status(true).split(QLatin1Char('\n')).filter(QStringLiteral("field.")),
              QStringList({"field.edtCode=7", "field.edtName="}));
}

TEST_F(WalkProbeTest, KeysTheProgramSendsItselfAreNotCounted)
{
    TWalkProbe probe(path());
    qApp->installEventFilter(&probe);
    ProbeForm f;
    ShowActive(&f);
    f.code->SetFocus();
    Process();
    // A key a control makes up (as Enter moving on as Tab does) is no key
    // of the keyboard.
    QKeyEvent made(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(f.code, &made);
    EXPECT_EQ(probe.Keys(), 0);
    WindowKey(&f, Qt::Key_Return);
    EXPECT_EQ(probe.Keys(), 1);
    qApp->removeEventFilter(&probe);
}

TEST_F(WalkProbeTest, InstalledOnlyWithTheVariableAndWritesWhenTheProgramRests)
{
    qunsetenv("QB_WALK_PROBE");
    EXPECT_EQ(InstallWalkProbe(), nullptr);

    qputenv("QB_WALK_PROBE", path().toUtf8());
    std::unique_ptr<TWalkProbe> probe(InstallWalkProbe());
    qunsetenv("QB_WALK_PROBE");
    ASSERT_NE(probe, nullptr);
    ProbeForm f;
    ShowActive(&f);
    f.name->SetFocus();
    WindowKey(&f, Qt::Key_7);
    Rest();
    const QMap<QString, QString> s = Read();
    EXPECT_EQ(s.value("state"), "idle");
    EXPECT_EQ(s.value("keys"), "1");
    EXPECT_EQ(s.value("focus"), "TEdit edtName");
    EXPECT_EQ(s.value("text"), "7");
}

TEST_F(WalkProbeTest, AWindowShownIsPendingUntilAWindowIsActivated)
{
    TWalkProbe probe(path());
    qApp->installEventFilter(&probe);
    ProbeForm first;
    ShowActive(&first);
    probe.Idle();
    EXPECT_EQ(Read().value("pending"), "");

    // The next screen is shown: until the window manager activates it the
    // keys may still go to the first.
    ProbeForm second;
    second.setWindowTitle(QStringLiteral("確認"));
    second.show();
    probe.Idle();
    EXPECT_EQ(Read().value("pending"), "確認");
    ActivateShownWindow(&second);
    probe.Idle();
    EXPECT_EQ(Read().value("pending"), "");
    EXPECT_EQ(Read().value("active"), "確認");

    // Shown and hidden again before it was activated: nothing is pending.
    ProbeForm third;
    third.show();
    third.hide();
    probe.Idle();
    EXPECT_EQ(Read().value("pending"), "");

    // Shown behind without activating (the main window given back behind a
    // screen restored from minimised): it is not waiting for the keys.
    ProbeForm behind;
    behind.setWindowTitle(QStringLiteral("業務の選択"));
    behind.setAttribute(Qt::WA_ShowWithoutActivating, true);
    behind.show();
    probe.Idle();
    EXPECT_EQ(Read().value("pending"), "");
    qApp->removeEventFilter(&probe);
}

// A window the modal one shows over itself is not blocked by it: while it
// is active it is the one to take the keys; once it is gone the modal
// window is again.
TEST_F(WalkProbeTest, AWindowOverTheModalOneItOpenedTakesTheKeys)
{
    TWalkProbe probe(path());
    qApp->installEventFilter(&probe);
    ProbeForm menu;
    menu.setWindowTitle(QStringLiteral("領収書の印刷"));
    QMap<QString, QString> over, back;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&menu));
        TForm screen(&menu);
        screen.setWindowTitle(QStringLiteral("入金額の領収書"));
        screen.SetClientSize(200, 80);
        screen.Show();
        EXPECT_TRUE(WaitForWindowActive(&screen));
        probe.Idle();
        over = Read();
        screen.hide();
        menu.activateWindow();
        EXPECT_TRUE(WaitForWindowActive(&menu));
        probe.Idle();
        back = Read();
        menu.SetModalResult(mrCancel);
    });
    menu.ShowModal();
    qApp->removeEventFilter(&probe);
    EXPECT_EQ(over.value("active"), "入金額の領収書");
    EXPECT_EQ(over.value("modal"), "入金額の領収書");
    EXPECT_EQ(back.value("modal"), "領収書の印刷");
}

TEST_F(WalkProbeTest, WorkPostedBeforeTheLoopWaitsRunsBeforeTheProgramIsIdle)
{
    ProbeForm f;
    const std::unique_ptr<TWalkProbe> probe(InstallAtRest(f));
    ASSERT_NE(probe, nullptr);
    // The screen moves the focus on from its queue, as a control's Enter
    // does: one idle state, after the move, never the field the key left.
    EXPECT_EQ(KeyThenWork(f, [] {}), 1);
}

TEST_F(WalkProbeTest, WorkThatLetsEventsThroughIsNoRest)
{
    ProbeForm f;
    const std::unique_ptr<TWalkProbe> probe(InstallAtRest(f));
    ASSERT_NE(probe, nullptr);
    // The key starts a long piece of work that lets the window system's
    // events through now and then (as a file copy or a progress window
    // does) with nothing else to do in between: the program is busy all
    // along, not idle, and a key pressed meanwhile would reach a screen
    // that cannot take it yet.
    QStringList during;
    EXPECT_EQ(KeyThenWork(f,
                          [&] {
                              for (int i = 0; i < 5; ++i) {
                                  QCoreApplication::processEvents();
                                  during << Read().value("state");
                              }
                          }),
              1);
    EXPECT_EQ(during.join(u' '), "busy busy busy busy busy");
}

} // namespace
