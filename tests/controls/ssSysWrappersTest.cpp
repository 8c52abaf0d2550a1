/*
 * Checks the wrappers for the system menu, the animation, the scroll bar, the printer setup dialog
 * and the icon against live Qt objects. Modal dialogs are driven by a single-shot timer queued
 * before Execute, because Execute returns only once the dialog is closed; the timer's code reads
 * the controls and presses a button from inside. Some tests change state of the whole process: the
 * installed library, the floating-point rounding mode and an environment variable. The library and
 * the variable are put back by the test that changes them, while the rounding mode is expected to
 * be reset by Execute itself.
 */
#include "controls/ssSysWrappers.h"

#include "controls/ssResourceBitmap.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Streams.h"
#include "util/ssCommonFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImageWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <cfenv>

// ---- TssSystemMenu ----

TEST(TssSystemMenu, CreationRefusesWhatHasNoSystemMenu)
{
    TComponent notAForm;
    try {
        TssSystemMenu m(&notAForm);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TssSystemMenu.Createの引数がTForm型ではありません."));
    }
    TForm form;
    QWidget child(&form);
    // A null handle and a child widget both lack a window with a system menu, and both have to
    // give the same message.
    for (QWidget* handle : {static_cast<QWidget*>(nullptr), &child}) {
        try {
            TssSystemMenu::CreateFromHandle(handle);
            // ADD_FAILURE lets the loop go on to the next handle, whereas FAIL would leave the
            // test.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("指定されたHandle値からシステムメニューを取得できません."));
        }
    }
}

TEST(TssSystemMenu, ItemsByCommandAndByPosition)
{
    TForm form;
    TssSystemMenu menu(&form);
    // The checks below read positions 0 and 1 and the last one, so at least three items are
    // needed.
    ASSERT_GT(menu.ItemCount(), 2);
    EXPECT_EQ(menu.ItemId(menu.ItemCount() - 1), SC_CLOSE);
    // Enabling and disabling answer with the state the item had before the call, or -1 when there
    // is no such item. So the first DisableItem below reports enabled, the second greyed, and the
    // EnableItem after it greyed again.
    EXPECT_EQ(menu.EnableItem(0x1234), -1);
    EXPECT_EQ(menu.DisableItem(SC_MAXIMIZE), int(MF_ENABLED));
    EXPECT_EQ(menu.DisableItem(SC_MAXIMIZE), int(MF_GRAYED));
    EXPECT_EQ(menu.EnableItem(SC_MAXIMIZE), int(MF_GRAYED));

    // A second object of the window works on the same menu.
    auto other = TssSystemMenu::CreateFromHandle(&form);
    const int count = menu.ItemCount();
    const Cardinal first = menu.ItemId(0), second = menu.ItemId(1);
    // Counting by position is a setting of each object, not of the menu: from here on other takes
    // positions, while menu still takes command ids.
    other->SetByPosition(true);
    EXPECT_TRUE(other->DeleteItem(0));
    EXPECT_EQ(menu.ItemCount(), count - 1);
    // With position 0 deleted through the other object, the former second item has moved up to
    // position 0 for this one too.
    EXPECT_EQ(menu.ItemId(0), second);
    EXPECT_FALSE(menu.DeleteItem(first)); // gone already
    // One item is gone, so the valid positions run from 0 to count - 2.
    EXPECT_FALSE(other->DeleteItem(Cardinal(count))); // no such position
    EXPECT_TRUE(menu.DeleteItem(SC_CLOSE));
    EXPECT_FALSE(menu.DeleteItem(SC_CLOSE));
    // This object still works by position, and SC_CLOSE is far too large to be one; the item is
    // gone as well, so the answer is -1 either way.
    EXPECT_EQ(other->DisableItem(SC_CLOSE), -1);
}

namespace {

// The close the window manager asks for (close box, Alt+F4): a close event
// delivered to the native window.
void SmTestWindowManagerClose(QWidget* w)
{
    QCloseEvent e;
    QApplication::sendEvent(w->windowHandle(), &e);
    QApplication::processEvents();
}

} // namespace

// The window manager's close (close box, Alt+F4) is refused while Close is
// missing or greyed; the program can still close the form.
TEST(TssSystemMenu, AGreyedCloseRefusesTheWindowManagersClose)
{
    TForm form;
    form.SetClientSize(200, 100);
    auto menu = TssSystemMenu::CreateFromHandle(&form);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Without CustomizeWindowHint Qt gives a window its default buttons, so a close box is
    // available if its flag is set or if no custom set of buttons was asked for.
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint) || !form.windowFlags().testFlag(Qt::CustomizeWindowHint));

    menu->DisableItem(SC_CLOSE);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    SmTestWindowManagerClose(&form);
    // Still visible means both that the close was refused and that the change of the window flags
    // did not leave the form hidden.
    EXPECT_TRUE(form.isVisible());

    menu->EnableItem(SC_CLOSE);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    SmTestWindowManagerClose(&form);
    EXPECT_FALSE(form.isVisible());

    // The accepted close only hid the form, so the same form and the same menu object go on to the
    // second case, a deleted item in place of a greyed one.
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    menu->DeleteItem(SC_CLOSE);
    SmTestWindowManagerClose(&form);
    EXPECT_TRUE(form.isVisible());
    form.Close(); // the program's own close
    EXPECT_FALSE(form.isVisible());
}

// ---- TssAnimate ----

namespace {

// Makes a PNG strip with the frames side by side, each 10 pixels wide and 8 high, and the frame
// count stored as the image's "Frames" text. Three frames give an image of 30 by 8, which the
// control has to split into widths of 10.
QByteArray AniTestStrip(int frames, QRgb colour)
{
    QImage img(10 * frames, 8, QImage::Format_ARGB32);
    img.fill(colour);
    img.setText(QStringLiteral("Frames"), QString::number(frames));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return buf.data();
}

// Takes no arguments and returns the clip's bytes, as it is exported through a plain function
// pointer and must be called with this same signature.
QByteArray AniTestQuenbar152()
{
    return AniTestStrip(3, qRgb(0, 0, 255));
}

// Whether the control painted anything but its background.
bool AniTestPaintedSomething(TssAnimate& ani)
{
    // grab renders the control into an image without needing it on the screen. One pixel that
    // differs from the background is enough for the answer.
    const QImage img = ani.grab().toImage();
    const QRgb bg = ColorToQColor(ani.BackgroundColor()).rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != bg)
                return true;
    return false;
}

} // namespace

// From Vista on a kind is looked for among the program's own clips, then in
// the resource library, else the common animation is painted.
TEST(TssAnimate, CommonKindsComeFromTheProgramTheLibraryOrThePlatform)
{
    TssAnimate ani;
    // Gives the control an area to paint in, since the pixel checks below need something to look
    // at.
    ani.resize(304, 60);
    ani.SetCommonAVI(aviCopyFiles);
    EXPECT_EQ(ani.CommonAVI(), aviCopyFiles);
    EXPECT_EQ(ani.Source(), TssAnimateSource::asProgram);
    EXPECT_EQ(ani.ResHandle(), ssProgramModule());
    EXPECT_EQ(ani.ResId(), 160);
    EXPECT_TRUE(ani.Open());
    EXPECT_GT(ani.FrameCount(), 1);
    EXPECT_TRUE(AniTestPaintedSomething(ani));
    ani.SetCommonAVI(aviDeleteFile);
    EXPECT_EQ(ani.Source(), TssAnimateSource::asProgram);
    EXPECT_EQ(ani.ResId(), 164);

    // Find computer: no clip of the program's; without the library the
    // platform's, with it the library's.
    ani.SetCommonAVI(aviFindComputer);
    EXPECT_EQ(ani.Source(), TssAnimateSource::asCommon);
    EXPECT_EQ(ani.ResHandle(), nullptr);
    EXPECT_TRUE(AniTestPaintedSomething(ani));

    // The one library carries the message bar's bitmaps as well; a loaded
    // handle of it shares whatever is installed, so the bitmaps stay.
    const QString bin = GetCommonFolderObject()->GetBinFolder();
    // Starts from the bitmaps' exports and adds the clip, because this list replaces what was
    // installed under the library's name.
    std::vector<TLibraryExport> withClip = ResourceBitmapExports();
    // The name joins the resource type and the number, so 152 here has to agree with the ResId
    // expected below.
    withClip.push_back({"AVI:#152", reinterpret_cast<FARPROC>(&AniTestQuenbar152)});
    InstallLibrary(bin, QStringLiteral("QUENBAR.DLL"), withClip);
    // Sets the kind it already has. The search must run again all the same, or the control would
    // keep the platform's animation and miss the library just installed.
    ani.SetCommonAVI(aviFindComputer);
    EXPECT_EQ(ani.Source(), TssAnimateSource::asLibrary);
    EXPECT_EQ(ani.ResId(), 152);
    EXPECT_EQ(ani.FrameCount(), 3);
    EXPECT_EQ(ani.FrameWidth(), 10);
    // A kind the library does not carry still falls back.
    ani.SetCommonAVI(aviEmptyRecycle);
    EXPECT_EQ(ani.Source(), TssAnimateSource::asCommon);
    // The program's own stand-in goes back, as later users expect it.
    InstallResourceBitmapLibrary(bin);

    // Choosing no animation must clear everything the last kind left behind: the handle, the
    // number and the source.
    ani.SetCommonAVI(aviNone);
    EXPECT_FALSE(ani.Open());
    EXPECT_EQ(ani.ResHandle(), nullptr);
    EXPECT_EQ(ani.ResId(), 0);
    EXPECT_EQ(ani.Source(), TssAnimateSource::asNone);
}

TEST(TssAnimate, PlaysItsFramesAndStops)
{
    TssAnimate ani;
    ani.SetCommonAVI(aviDeleteFile);
    ASSERT_TRUE(ani.Open());
    int started = 0, stopped = 0;
    ani.OnStart = [&](TObject*) { ++started; };
    ani.OnStop = [&](TObject*) { ++stopped; };
    ani.Play(3, 5, 2); // frames 3 to 5, twice
    EXPECT_TRUE(ani.Active());
    EXPECT_EQ(ani.CurrentFrame(), 3);
    // The animation runs on the event loop, so the test waits for OnStop, for 10 seconds at most.
    // Both rounds count as one start, and the last frame of the range, 5, stays in view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stopped > 0; }, 10000));
    EXPECT_FALSE(ani.Active());
    EXPECT_EQ(ani.CurrentFrame(), 5);
    EXPECT_EQ(started, 1);

    // Reopening keeps a playing animation playing.
    ani.SetActive(true);
    ani.SetCommonAVI(aviCopyFile);
    EXPECT_TRUE(ani.Active());
    ani.SetActive(false);
    EXPECT_FALSE(ani.Active());

    // A resource of the program that does not exist opens nothing.
    ani.SetResHandleName(ssProgramModule(), QStringLiteral("NOSUCHCLIP"));
    EXPECT_FALSE(ani.Open());
    ani.SetColor(clRed);
    EXPECT_EQ(ani.BackgroundColor(), clRed);
}

// ---- TssScrollBar ----

TEST(TssScrollBar, WheelGoesToTheEventsBeforeTheBar)
{
    TssScrollBar bar;
    bar.SetKind(TScrollBarKind::sbVertical);
    bar.SetMax(100);
    bar.SetPageSize(10);
    // 100 - 10 + 1 gives 91, the highest position at which a page of 10 still ends at 100.
    EXPECT_EQ(bar.maximum(), 91); // the last page ends at Max
    bar.SetPosition(50);
    std::vector<std::string> calls;
    bool takeWheel = true, takeDown = true;
    // This event is asked first; when it reports the turn as handled, neither the down nor the up
    // event follows and the bar does not move.
    bar.OnMouseWheel = [&](TObject*, TShiftState shift, int delta, TPoint, bool& handled) {
        calls.push_back("wheel " + std::to_string(delta) + (shift.Contains(ssCtrl) ? " ctrl" : ""));
        handled = takeWheel;
    };
    bar.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) {
        calls.push_back("down");
        handled = takeDown;
    };
    bar.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
        calls.push_back("up");
        handled = false;
    };
    auto turn = [&bar](int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Only the angle is given, without a pixel distance; 120 is one notch of an ordinary
        // wheel, and a negative value turns downwards.
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &e);
    };
    turn(-120, Qt::ControlModifier);
    EXPECT_EQ(calls, std::vector<std::string>({"wheel -120 ctrl"}));
    EXPECT_EQ(bar.Position(), 50);

    // With the general event refusing, a downward turn goes on to OnMouseWheelDown. That one takes
    // it, so the position is still 50.
    takeWheel = false;
    calls.clear();
    turn(-120);
    EXPECT_EQ(calls, std::vector<std::string>({"wheel -120", "down"}));
    EXPECT_EQ(bar.Position(), 50);

    calls.clear();
    turn(120); // nobody takes it: the bar scrolls
    EXPECT_EQ(calls, std::vector<std::string>({"wheel 120", "up"}));
    EXPECT_LT(bar.Position(), 50);
}

// ---- TssPrinterSetupDialog ----

namespace {

// Answers the dialog's questions about printers from fixed lists, so the test does not depend on
// the machine's own. Printers is public so that a test can empty it; the default name is then an
// empty string.
class PsdTestDialog : public TssPrinterSetupDialog {
public:
    QStringList Printers = {QStringLiteral("事務所プリンタ"), QStringLiteral("LBP-2")};

protected:
    QStringList PrinterNames() const override { return Printers; }
    QString DefaultPrinterName() const override { return Printers.value(0); }
    QList<QPageSize> PageSizes(const QString& printer) const override
    {
        // This printer has A3 as well, so a change of printer shows in the count, 3 instead of 2.
        // Both printers offer B5, which allows the chosen size to be kept.
        if (printer == QLatin1String("LBP-2"))
            return {QPageSize(QPageSize::A3), QPageSize(QPageSize::A4), QPageSize(QPageSize::B5)};
        return {QPageSize(QPageSize::A4), QPageSize(QPageSize::B5)};
    }
    QStringList PrinterDetails(const QString&) const override
    {
        return {QStringLiteral("準備完了"), QStringLiteral("Laser"), QString(), QString()};
    }
};

} // namespace

TEST(TssPrinterSetupDialog, OkAppliesTheChoiceAndResetsTheFloatingPointUnit)
{
    PsdTestDialog dlg;
    QPrinter printer(QPrinter::ScreenResolution);
    // B5 is not the first size in the list, so finding it selected proves that it came from the
    // printer.
    printer.setPageSize(QPageSize(QPageSize::B5));
    dlg.Printer = &printer;
    bool shown = false, networkButton = true;
    dlg.OnShow = [&](TObject* sender) {
        shown = sender == &dlg;
        networkButton = dlg.DialogItem(ssPsdIdNetwork) != nullptr;
    };
    // The locals are captured by reference, which holds because Execute does not return before the
    // dialog has been closed by the click at the end.
    QTimer::singleShot(0, [&] {
        auto* printers = static_cast<QComboBox*>(dlg.DialogItem(ssPsdIdPrinter));
        auto* sizes = static_cast<QComboBox*>(dlg.DialogItem(ssPsdIdPaperSize));
        ASSERT_NE(printers, nullptr);
        ASSERT_NE(sizes, nullptr);
        EXPECT_EQ(printers->currentText(), QStringLiteral("事務所プリンタ"));
        EXPECT_EQ(sizes->currentText(), QPageSize(QPageSize::B5).name()); // the printer's size
        // The change signal runs at once, so the list of sizes has already been filled anew when
        // the next line counts it.
        printers->setCurrentIndex(1);
        EXPECT_EQ(sizes->count(), 3);
        EXPECT_EQ(sizes->currentText(), QPageSize(QPageSize::B5).name()); // kept over the change
        static_cast<QRadioButton*>(dlg.DialogItem(ssPsdIdLandscape))->setChecked(true);
        static_cast<TButton*>(dlg.DialogItem(ssPsdIdOK))->Click();
    });
    // Sets a rounding mode other than the default, as otherwise the check after Execute would pass
    // without any reset.
    std::fesetround(FE_UPWARD);
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(networkButton);
    EXPECT_EQ(dlg.DialogItem(ssPsdIdOK), nullptr); // no dialog any more
    EXPECT_EQ(dlg.PrinterName, QStringLiteral("LBP-2"));
    EXPECT_EQ(dlg.Orientation, QPageLayout::Landscape);
    EXPECT_TRUE(dlg.PageSize.isEquivalentTo(QPageSize(QPageSize::B5)));
    // OK writes the choice into the QPrinter handed in, not only into the dialog's own fields.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(TssPrinterSetupDialog, CancelAndNoPrinterAnswerFalse)
{
    PsdTestDialog dlg;
    QTimer::singleShot(0, [&] {
        // Changes the choice before cancelling, so the checks below show that a cancelled choice
        // does not reach the dialog's fields.
        static_cast<QRadioButton*>(dlg.DialogItem(ssPsdIdLandscape))->setChecked(true);
        static_cast<TButton*>(dlg.DialogItem(ssPsdIdCancel))->Click();
    });
    std::fesetround(FE_DOWNWARD);
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(dlg.Orientation, QPageLayout::Portrait);
    EXPECT_TRUE(dlg.PrinterName.isEmpty());

    dlg.Printers.clear();
    QString said;
    // Without printers Execute shows a message box instead of the dialog. The box is modal too and
    // has to be closed here for Execute to return; qt_msgbox_label is the name Qt gives the label
    // with its text.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            said = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text() : QString();
            box->close();
        }
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(said, QStringLiteral("プリンタがインストールされていません。"));
}

// The dialog of its own (no details handed in) over the printers that only
// write files, as a machine without print queues offers them: each one is
// ready and offers the papers a page can be written on, the A4 of its
// device mode chosen; the B4 of a report is offered too.
TEST(TssPrinterSetupDialog, FilePrintersAreReadyWithTheirPapers)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has print queues: the file printers are not offered beside them";
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The restoring code below relies on this to choose between removing the
    // variable and writing the old value back.
    const QByteArray saved = qgetenv("QB_FILE_PRINTERS");
    qputenv("QB_FILE_PRINTERS", "PDF;OFFICE");
    TssPrinterSetupDialog dlg;
    // OFFICE is the second name in the variable, so finding it selected shows that the preset name
    // wins over the first printer.
    dlg.PrinterName = QStringLiteral("OFFICE");
    dlg.PageSize = QPageSize(QPageSize::A4);
    QString state, size, printer;
    int sizes = 0;
    bool b4 = false;
    // The values are copied into locals while the dialog is open, because its controls can no
    // longer be reached after Execute.
    QTimer::singleShot(0, [&] {
        if (!dlg.DialogForm())
            return;
        auto* s = dlg.DialogForm()->findChild<QLabel*>(QStringLiteral("lblDetail0"));
        auto* p = static_cast<QComboBox*>(dlg.DialogItem(ssPsdIdPaperSize));
        state = s ? s->text() : QString();
        size = p ? p->currentText() : QString();
        sizes = p ? p->count() : 0;
        // findText answers -1 when the size is not in the list.
        b4 = p && p->findText(QPageSize(QPageSize::JisB4).name()) >= 0;
        printer = static_cast<QComboBox*>(dlg.DialogItem(ssPsdIdPrinter))->currentText();
        static_cast<TButton*>(dlg.DialogItem(ssPsdIdOK))->Click();
    });
    const bool ok = dlg.Execute();
    if (saved.isNull())
        qunsetenv("QB_FILE_PRINTERS");
    else
        qputenv("QB_FILE_PRINTERS", saved);
    EXPECT_TRUE(ok);
    EXPECT_EQ(printer, QStringLiteral("OFFICE"));
    EXPECT_EQ(state, QStringLiteral("準備完了"));
    EXPECT_EQ(size, QPageSize(QPageSize::A4).name());
    EXPECT_GT(sizes, 1);
    EXPECT_TRUE(b4);
    EXPECT_TRUE(dlg.PageSize.isEquivalentTo(QPageSize(QPageSize::A4)));
}

// ---- TssICon ----

TEST(TssICon, LoadsIconsAndDrawsThemOntoABitmap)
{
    QTemporaryDir dir;
    const QString icoFile = dir.filePath(QStringLiteral("blue.ico"));
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(QImageWriter(icoFile, "ico").write(blue));

    TssICon icon;
    // An empty name and a file that does not exist both leave the icon empty without throwing.
    icon.ssLoadIConFromFile(QString(), 0);
    EXPECT_TRUE(icon.Empty());
    EXPECT_TRUE(icon.FileName().isEmpty());
    icon.ssLoadIConFromFile(dir.filePath(QStringLiteral("missing.txt")), 0);
    EXPECT_TRUE(icon.Empty());

    icon.ssLoadIConFromFile(icoFile, 0);
    ASSERT_FALSE(icon.Empty());
    EXPECT_EQ(icon.FileName(), icoFile);
    EXPECT_EQ(icon.Width(), 16);

    // The bitmap is larger than the icon. Drawn at the top left, the 16 by 16 icon makes (0, 0)
    // blue, while (23, 23) lies outside it and shows the red of the brush.
    QImage bitmap(24, 24, QImage::Format_ARGB32);
    TBrush red;
    red.Color = clRed;
    icon.ssChangeIConToBitMap(bitmap, red);
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(bitmap.pixel(23, 23), qRgb(255, 0, 0));

    // Through a stream: the file name goes.
    TMemoryStream stream;
    icon.SaveToStream(stream);
    // Saving leaves the position at the end, so without going back to 0 the load would find
    // nothing to read.
    stream.SetPosition(0);
    TssICon copy;
    // Gives the copy a file name first; otherwise the check that loading from a stream clears it
    // would prove nothing.
    copy.ssLoadIConFromFile(icoFile, 0);
    copy.LoadFromStream(stream);
    EXPECT_TRUE(copy.FileName().isEmpty());
    EXPECT_EQ(copy.Images().first().pixel(8, 8), qRgb(0, 0, 255));
    TMemoryStream junk;
    junk.SetData("not an image");
    EXPECT_THROW(copy.LoadFromStream(junk), EInvalidGraphic);

    // Any other file gets the icon of its kind, which the object owns.
    const QString txt = dir.filePath(QStringLiteral("memo.txt"));
    QFile f(txt);
    // Opening for writing creates the file, and it may stay empty, since the icon wanted is that
    // of its kind.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    icon.ssLoadIConFromExtFile(txt, false);
    EXPECT_EQ(icon.FileName(), txt);
    // Whether there is an icon for text files depends on the platform, so its width is checked
    // only when one was found.
    if (!icon.Empty()) {
        EXPECT_EQ(icon.Width(), 16);
    }
}
