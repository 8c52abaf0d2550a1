// The preview of a 10-page report: the standard preview window driven by
// its keys and buttons, the zoom of the preview control, the progress
// window's text, and the window as a user sees it.
#include "platform/db/FDMemTable.h"
#include "platform/print/Printers.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprintables.h"
#include "report/ssqrprntr.h"
#include "report/ssquickrpt.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

namespace {

// 100 rows of 25 mm on A4: ten rows a page, ten pages.
struct QrpvReport {
    // Rows, Rep and the labels are created with Form as their owner, which is why the struct keeps
    // plain pointers to them and has no destructor.
    std::unique_ptr<TComponent> Form = std::make_unique<TComponent>();
    TFDMemTable* Rows;
    TssQuickRep* Rep;

    // Builds the data first, then the report over it. Nothing is paginated here: a test calls
    // Prepare(), Preview() or Print() on Rep when it wants the pages.
    QrpvReport()
    {
        Rows = new TFDMemTable(Form.get());
        Rows->SetName(QStringLiteral("ROWS"));
        Rows->FieldDefs << QStringLiteral("NAME");
        Rows->CreateDataSet();
        for (int i = 0; i < 100; ++i) {
            Rows->Append();
            Rows->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("得意先 髙﨑商店 %1").arg(i + 1));
            Rows->Post();
        }
        Rep = new TssQuickRep(Form.get());
        // The sizes given to the bands and labels below are millimetre figures, so the unit is set
        // before the first of them.
        Rep->SetUnits(TssQRUnit::MM);
        Rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep->SetDataSet(Rows);
        Rep->ReportTitle = QStringLiteral("得意先一覧表");

        TssQRBand* ph = Rep->CreateBand(TssQRBandType::rbPageHeader);
        ph->Size()->SetHeight(15);
        ph->Frame()->DrawBottom = true;
        auto* lbl = new TssQRLabel(Form.get());
        lbl->SetParent(ph);
        TFont f;
        f.SetSize(16);
        lbl->SetFont(f);
        // With automatic sizing off, the 100 by 9 mm box set below holds, whatever the extent of
        // the 16 point text.
        lbl->SetAutoSize(false);
        lbl->Size()->SetLeft(0);
        lbl->Size()->SetTop(3);
        lbl->Size()->SetWidth(100);
        lbl->Size()->SetHeight(9);
        lbl->SetCaption(QStringLiteral("得意先一覧表"));

        TssQRCustomBand* detail = Rep->CreateBand(TssQRBandType::rbDetail);
        // The height that fixes the page count: 15 mm of header, 10 mm of footer and ten rows of
        // 25 mm take 275 mm of the 297 mm of A4. An eleventh row would need 300 mm, so changing a
        // band height can break the tests that expect 10 pages.
        detail->Size()->SetHeight(25);
        detail->Frame()->DrawBottom = true;
        auto* d = new TssQRDBText(Form.get());
        d->SetParent(detail);
        d->SetAutoSize(false);
        d->SetDataSet(Rows);
        d->SetDataField(QStringLiteral("NAME"));
        d->Size()->SetLeft(5);
        d->Size()->SetTop(8);
        d->Size()->SetWidth(120);
        d->Size()->SetHeight(7);

        TssQRBand* pf = Rep->CreateBand(TssQRBandType::rbPageFooter);
        pf->Size()->SetHeight(10);
    }
};

// The status line's text for a page, for comparison with Status->Caption(). The trailing blank is
// part of it: page 3 of 10 gives "3 / 10 ページ " and a caption without the blank would not match.
QString QrpvPageText(int page, int count)
{
    return QStringLiteral("%1 / %2 ページ ").arg(page).arg(count);
}

// Keeps the window under test in one place. Tests that build their own window also store it in
// Window, so TearDown() removes it even when an assertion ends the test early.
class ssqrpreviewTest : public WidgetFixture {
protected:
    void TearDown() override
    {
        // The QPointer turns null once the window is destroyed, so this deletes nothing when a
        // test has already removed its window.
        delete Window.data();
        WidgetFixture::TearDown();
    }
    // The standard preview window on the prepared report's printer.
    TssQRStandardPreview* Open(QrpvReport& r)
    {
        // The pages are stored before the window exists, so a test using Open() starts with a
        // finished run and a status line of 1 / 10. PagesAppearWhileTheRunStoresThem covers the
        // opposite order.
        r.Rep->Prepare();
        EXPECT_EQ(r.Rep->QRPrinter()->PageCount(), 10);
        Window = new TssQRStandardPreview(nullptr, r.Rep->QRPrinter());
        // The fixed size belongs to a normal window, so any maximized state is cleared before the
        // resize. The zoom tests depend on the control's width.
        Window->setWindowState(Qt::WindowNoState);
        Window->resize(800, 600);
        Window->Show();
        // The tests send most keys without naming a widget, so the preview has to be the active
        // window before they begin.
        ShowActive(Window);
        return Window;
    }
    QPointer<TssQRStandardPreview> Window;
};

TEST_F(ssqrpreviewTest, PagesByKeysAndButtons)
{
    QrpvReport r;
    TssQRStandardPreview* w = Open(r);
    TssQRPrinter* p = r.Rep->QRPrinter();
    EXPECT_TRUE(p->ShowingPreview());
    // The printer's messages go to the preview control inside the window, not to the window
    // itself.
    EXPECT_EQ(p->MessageReceiver, w->ssQRPreview);
    EXPECT_EQ(w->Status->Caption(), QrpvPageText(1, 10));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("得意先一覧表"));

    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    };
    // A row starts from the page the row before it left, so rows cannot be reordered or inserted
    // without new page numbers: 1 goes to 2, 3 and 4, back to 3, then to 10, where Page Down and
    // the Next button have no effect.
    const std::vector<Step> steps = {
        {"Page Down", [] { Key(Qt::Key_PageDown); }, 2},
        {"Page Down", [] { Key(Qt::Key_PageDown); }, 3},
        {"Next button", [w] { w->NextPage->Click(); }, 4},
        {"Page Up", [] { Key(Qt::Key_PageUp); }, 3},
        {"End", [] { Key(Qt::Key_End); }, 10},
        {"Page Down on the last page", [] { Key(Qt::Key_PageDown); }, 10},
        {"Next button on the last page", [w] { w->NextPage->Click(); }, 10},
        {"Previous button", [w] { w->PrevPage->Click(); }, 9},
        {"Home", [] { Key(Qt::Key_Home); }, 1},
        {"Page Up on the first page", [] { Key(Qt::Key_PageUp); }, 1},
        {"Ctrl+Page Down", [] { Key(Qt::Key_PageDown, Qt::ControlModifier); }, 10},
        {"Ctrl+Page Up", [] { Key(Qt::Key_PageUp, Qt::ControlModifier); }, 1},
        {"Last button", [w] { w->LastPage->Click(); }, 10},
        {"First button", [w] { w->FirstPage->Click(); }, 1},
    };
    for (const Step& s : steps) {
        s.act();
        // The control and its image each report a page number. Both are compared, along with the
        // status line, so an image left behind on the former page is noticed.
        EXPECT_EQ(w->ssQRPreview->PageNumber(), s.page) << s.what;
        EXPECT_EQ(w->Status->Caption(), QrpvPageText(s.page, 10)) << s.what;
        EXPECT_TRUE(w->ssQRPreview->PreviewImage()->ImageOK()) << s.what;
        EXPECT_EQ(w->ssQRPreview->PreviewImage()->PageNumber(), s.page) << s.what;
    }

    // Escape closes the window through the close button; the printer's
    // preview ends.
    Key(Qt::Key_Escape);
    // Pending events run before the printer is asked. The printer belongs to the report, so it can
    // still be queried after the close, while w is not touched again.
    Process();
    EXPECT_FALSE(p->ShowingPreview());
    EXPECT_EQ(p->MessageReceiver, nullptr);
}

TEST_F(ssqrpreviewTest, ZoomButtonsComboAndControl)
{
    QrpvReport r;
    TssQRStandardPreview* w = Open(r);
    TssQRPreview* pv = w->ssQRPreview;
    TssQRPrinter* p = r.Rep->QRPrinter();
    // The paper size in the printer's own units. At 100% the image has the same numbers of pixels,
    // apart from the 4 added for its border.
    const double pw = p->XSize(p->PaperWidthValue());
    const double ph = p->YSize(p->PaperLengthValue());

    // Opened at the width zoom.
    EXPECT_EQ(pv->ZoomState(), qrZoomToWidth);
    // The width zoom gives the page 90% of the control's width, rounded to a whole percent. A
    // control 600 wide and paper 800 wide would give 600 / 800 * 90 = 67.5, so 68.
    EXPECT_EQ(pv->Zoom(), std::lround(pv->width() / pw * 90));
    EXPECT_TRUE(w->ZoomToWidth->Down());

    w->ZoomToFit->Click();
    // The fit zoom uses 95% and takes the smaller of the two directions, so the whole page stays
    // inside. With 95 from the width and 57 from the height the result is 57.
    const int fit = int(std::min(std::lround(pv->width() / pw * 95), std::lround(pv->height() / ph * 95)));
    EXPECT_EQ(pv->Zoom(), fit);
    EXPECT_EQ(pv->ZoomState(), qrZoomToFit);
    // The combo's items are addressed by position: 9 is the fit entry, and 1 and 7 below are 200%
    // and 25%. Reordering the items breaks these checks.
    EXPECT_EQ(w->cbxZoom->ItemIndex(), 9);
    EXPECT_TRUE(w->ZoomToFit->Down());
    EXPECT_FALSE(w->ZoomToWidth->Down());

    w->ZoomTo100->Click();
    EXPECT_EQ(pv->Zoom(), 100);
    EXPECT_EQ(w->cbxZoom->Text(), QStringLiteral("100%"));
    // The image is the page at 100% plus the frame and shadow.
    EXPECT_EQ(pv->PreviewImage()->width(), p->XSize(p->PaperWidthValue()) + 4);
    EXPECT_EQ(pv->PreviewImage()->height(), p->YSize(p->PaperLengthValue()) + 4);

    // Items of the combo.
    w->cbxZoom->SetItemIndex(1);
    // The change handler is called by hand, so the check does not depend on whether setting the
    // index from code raises a change.
    w->cbxZoomChange(w->cbxZoom);
    EXPECT_EQ(pv->Zoom(), 200);
    EXPECT_FALSE(w->ZoomTo100->Down());
    EXPECT_EQ(pv->ZoomState(), qrZoomOther);
    w->cbxZoom->SetItemIndex(7);
    w->cbxZoomChange(w->cbxZoom);
    EXPECT_EQ(pv->Zoom(), 25);
    // Smaller than the control: centred.
    EXPECT_EQ(pv->PreviewImage()->x(), (pv->viewport()->width() - pv->PreviewImage()->width()) / 2);

    // Typed values: digits and Enter; 1 does nothing; three characters.
    struct Typed {
        QString text;
        int zoom;
        QString after;
        bool focusMoves;
    };
    // The second row sets 100, so the same zoom in the rows for 1, 0 and abc means that nothing
    // changed. Those rows also keep the text as typed, without a percent sign, and only 1 leaves
    // the focus in the combo.
    const std::vector<Typed> typed = {
        {QStringLiteral("80"), 80, QStringLiteral("80%"), true},
        {QStringLiteral("100"), 100, QStringLiteral("100%"), true},
        {QStringLiteral("1"), 100, QStringLiteral("1"), false},
        {QStringLiteral("0"), 100, QStringLiteral("0"), true},
        {QStringLiteral("1000"), 100, QStringLiteral("100%"), true},  // the fourth character is not taken
        {QStringLiteral("abc"), 100, QStringLiteral("abc"), true},
    };
    for (const Typed& t : typed) {
        w->cbxZoom->setFocus();
        Process();
        // The former text, such as "80%", already fills the three characters the field takes, so
        // it is cleared before the next value is typed.
        w->cbxZoom->lineEdit()->clear();
        Type(t.text, w->cbxZoom);
        Key(Qt::Key_Return, Qt::NoModifier, w->cbxZoom);
        EXPECT_EQ(pv->Zoom(), t.zoom) << t.text.toStdString();
        EXPECT_EQ(w->cbxZoom->Text(), t.after) << t.text.toStdString();
        // When the focus stays, it may rest on the combo or on the line edit inside it, and either
        // counts.
        if (t.focusMoves)
            EXPECT_EQ(Focus(), pv) << t.text.toStdString();
        else
            EXPECT_TRUE(Focus() == w->cbxZoom || Focus() == w->cbxZoom->lineEdit()) << t.text.toStdString();
    }
    EXPECT_TRUE(w->ZoomTo100->Down());
    // Up and Down do not step through the items.
    w->cbxZoom->setFocus();
    // Item 4 has others on both sides, so a Down key that stepped through the list would show as
    // 5.
    w->cbxZoom->SetItemIndex(4);
    Key(Qt::Key_Down, Qt::NoModifier, w->cbxZoom);
    EXPECT_EQ(w->cbxZoom->ItemIndex(), 4);

    // The wheel: 20 pixels a notch.
    pv->SetZoom(200);
    Process();
    const QPoint c = pv->viewport()->rect().center();
    // Qt counts 120 units for a wheel notch, so -240 is two notches towards the user and the bar
    // moves 2 * 20 = 40 pixels.
    QWheelEvent down(c, pv->viewport()->mapToGlobal(c), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(pv->viewport(), &down);
    EXPECT_EQ(pv->verticalScrollBar()->value(), 40);
    pv->SetZoom(100);
    // Changing the zoom puts the view back at the top, so the 40 pixels scrolled above are gone.
    EXPECT_EQ(pv->verticalScrollBar()->value(), 0);

    // The control itself: 2..2000.
    pv->SetZoom(1);
    EXPECT_EQ(pv->Zoom(), 100);
    pv->SetZoom(2001);
    EXPECT_EQ(pv->Zoom(), 100);
    pv->SetZoom(2000);
    EXPECT_EQ(pv->Zoom(), 2000);
    pv->SetZoom(2);
    EXPECT_EQ(pv->Zoom(), 2);

    // A resize keeps the width zoom.
    w->ZoomToWidth->Click();
    // Remembered so that the last check proves a real change: the wider window must give a larger
    // percentage, not just the same state.
    const int before = pv->Zoom();
    w->resize(1000, 600);
    Process();
    EXPECT_EQ(pv->ZoomState(), qrZoomToWidth);
    EXPECT_EQ(pv->Zoom(), std::lround(pv->width() / pw * 90));
    EXPECT_GT(pv->Zoom(), before);
}

// The control also works alone, without a window or printer. It then takes a page 215.9 mm wide
// and counts one pixel per millimetre at 100%.
TEST(ssqrpreview, ControlWithoutPrinterZoomsALetterPage)
{
    TssQRPreview pv;
    EXPECT_EQ(pv.width(), 250);
    EXPECT_EQ(pv.Zoom(), 100);
    EXPECT_EQ(pv.ZoomState(), qrZoomOther);
    EXPECT_EQ(pv.PageNumber(), 1);
    pv.ZoomToWidth();
    // 250 / 215.9 * 95 is 110.005, so the zoom is 110. The image is then 2.159 * 110 = 237.49,
    // rounded to 237, plus 4 for the border, which makes 241. The factor is 95 here, not the 90 of
    // the window's printer pages.
    EXPECT_EQ(pv.Zoom(), std::lround(250 / 215.9 * 95));
    EXPECT_EQ(pv.PreviewImage()->width(), std::lround(215.9 / 100 * pv.Zoom()) + 4);
    pv.SetPageNumber(2);  // no printer: ignored
    EXPECT_EQ(pv.PageNumber(), 1);
}

// The print hook runs in the middle of the Print button's click, which lets the test try to close
// the window while the printer's state is still mpPrint.
TEST_F(ssqrpreviewTest, PrintFromPreviewRefusesCloseAndRestoresState)
{
    QrpvReport r;
    TssQRStandardPreview* w = Open(r);
    TssQRPrinter* p = r.Rep->QRPrinter();
    int printed = 0;
    // Starts as true, so the test also fails if the hook is never called.
    bool closedWhilePrinting = true;
    TssQRStandardPreview::PrintFunc = [&](TssQRPrinter* printer) {
        ++printed;
        EXPECT_EQ(printer, p);
        EXPECT_EQ(printer->Status2, mpPrint);
        w->Close();
        closedWhilePrinting = !w->isVisible();
    };
    w->Print->Click();
    // The hook is static and its lambda refers to locals of this test, so it is removed before
    // they go out of scope. The other tests that set such hooks do the same.
    TssQRStandardPreview::PrintFunc = nullptr;
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(closedWhilePrinting);
    // The state set for printing is taken back once the hook returns, and the refused close has
    // not ended the preview.
    EXPECT_EQ(p->Status2, mpOther);
    EXPECT_TRUE(p->ShowingPreview());
}

TEST_F(ssqrpreviewTest, TaskPrintAsksThePrinterSetupFirst)
{
    QrpvReport r;
    r.Rep->Prepare();
    TssQRPrinter* p = r.Rep->QRPrinter();
    p->PrintDlgKind = TssQRPrintDlgKind::qrTask;
    Window = new TssQRStandardPreview(nullptr, p);
    EXPECT_TRUE(Window->WindowCannotMove());
    // This window is never shown, so isVisible() would be false for every button. isVisibleTo()
    // tells whether the button itself is hidden.
    EXPECT_FALSE(Window->PrintSetup->isVisibleTo(Window));
    int printed = 0;
    TssQRStandardPreview::PrintFunc = [&](TssQRPrinter*) { ++printed; };
    // The answer 0 from the printer setup stops the print and 1 lets it go on. The counter is not
    // reset, so it equals the answer only in this order: 0 after the first round, 1 after the
    // second. Both ways the state must return to mpOther.
    for (int answer : {0, 1}) {
        p->OnPrintSetup = [answer](int& Return) { Return = answer; };
        Window->Print->Click();
        EXPECT_EQ(printed, answer) << answer;
        EXPECT_EQ(p->Status2, mpOther) << answer;
    }
    TssQRStandardPreview::PrintFunc = nullptr;
}

// A task print's preview stays where it is: a move or a restore is undone,
// while another kind's preview moves as the user drags it.
TEST_F(ssqrpreviewTest, ATaskPrintsPreviewNeitherMovesNorRestores)
{
    // Both rounds make the same moves, and the flag itself is the expected result: true where the
    // window must hold its place, false where it must follow.
    for (bool task : {true, false}) {
        QrpvReport r;
        r.Rep->Prepare();
        TssQRPrinter* p = r.Rep->QRPrinter();
        if (task)
            p->PrintDlgKind = TssQRPrintDlgKind::qrTask;
        Window = new TssQRStandardPreview(nullptr, p);
        Window->Show();
        ShowActive(Window);
        Window->setWindowState(Qt::WindowMaximized);
        QApplication::processEvents();
        ASSERT_TRUE(Window->isMaximized()) << task << " " << int(Window->windowState());
        const QPoint at = Window->pos();
        Window->setWindowState(Qt::WindowNoState);
        // The second call handles events that were raised while the first one ran, such as a state
        // change being undone.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(Window->isMaximized(), task) << task;
        // For the task print the window is still maximized here and must return to its place. For
        // the other kind it is already restored and takes the new position.
        Window->move(at + QPoint(40, 30));
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(Window->pos() == at, task) << task;
        // Deleted within the round, while the report that supplied its printer still exists, so
        // the next round starts with no preview open.
        delete Window;
        Window = nullptr;
    }
}

// A window opened before the run: page 1 appears when announced, at the
// width zoom, and the page count of the status line grows page by page.
TEST_F(ssqrpreviewTest, PagesAppearWhileTheRunStoresThem)
{
    TssQRPrinter p;
    // The run stores its pages for the preview instead of sending them to a device, so the test
    // needs no printer.
    p.Destination = qrdMetafile;
    p.SetPaperSize(TssQRPaperSize::A4);
    Window = new TssQRStandardPreview(nullptr, &p);
    Window->setWindowState(Qt::WindowNoState);
    Window->resize(800, 600);
    Window->Show();
    ShowActive(Window);
    TssQRPreview* pv = Window->ssQRPreview;
    EXPECT_FALSE(pv->PreviewImage()->ImageOK());
    EXPECT_EQ(Window->Status->Caption(), QStringLiteral("処理中... "));
    // A zoom unlike the width zoom is set on purpose. Finding qrZoomToWidth later then proves that
    // the arrival of the first page set it.
    pv->SetZoom(50);
    p.BeginDoc();
    for (int i = 1; i <= 3; ++i) {
        p.NewPage();
        p.Canvas()->TextOut(p.XPos(100), p.YPos(100), QStringLiteral("頁 %1").arg(i));
        Process();
        // Nothing is checked after the first NewPage(). From the second on, page 1 must be shown,
        // and the count includes the page just begun: at i = 2 the line reads 1 / 2.
        if (i >= 2) {
            EXPECT_TRUE(pv->PreviewImage()->ImageOK());
            EXPECT_EQ(pv->ZoomState(), qrZoomToWidth);
            EXPECT_EQ(Window->Status->Caption(), QrpvPageText(1, i));
        }
    }
    p.EndDoc();
    Process();
    EXPECT_EQ(Window->Status->Caption(), QrpvPageText(1, 3));
    Key(Qt::Key_End);
    EXPECT_EQ(Window->Status->Caption(), QrpvPageText(3, 3));
    // Deleting the window without closing it must also end the printer's preview.
    delete Window.data();
    EXPECT_FALSE(p.ShowingPreview());
}

TEST_F(ssqrpreviewTest, SaveThroughAnExportFilter)
{
    QrpvReport r;
    TssQRStandardPreview* w = Open(r);
    TssQRPrinter* p = r.Rep->QRPrinter();
    int exported = 0;
    // The handler receives the chosen filter and only counts the call. It writes nothing, so the
    // folder named in the dialog's answer does not have to exist.
    p->OnExportToFilter = [&](TssQRExportFilter* f) {
        EXPECT_NE(f, nullptr);
        ++exported;
    };
    TssQRStandardPreview::FileDialogFunc = [](TssQRStandardPreview*, bool, int& filter) {
        filter = 2;  // the first registered export filter
        return QStringLiteral("/nonexistent-folder/out.txt");
    };
    w->Save->Click();
    TssQRStandardPreview::FileDialogFunc = nullptr;
    EXPECT_EQ(exported, 1);
}

TEST_F(ssqrpreviewTest, ButtonPlacesFollowTheFlags)
{
    QrpvReport r;
    r.Rep->Prepare();
    TssQRPrinter* p = r.Rep->QRPrinter();
    // The flags are set before the window is built, and a second window is built for the other
    // setting. The test does not expect an open window to follow a change.
    p->EnableLoadBtn = p->EnableSaveBtn = p->EnablePrintBtn = p->EnablePrintSetupBtn = false;
    Window = new TssQRStandardPreview(nullptr, p);
    // Page buttons from 133 + 105 + gap 6; close after one gap.
    EXPECT_EQ(Window->FirstPage->x(), 244);
    // Four page buttons at steps of 25 put the last one at 244 + 3 * 25 = 319. The close button
    // follows at 319 + 25 + 6 = 350.
    EXPECT_EQ(Window->LastPage->x(), 319);
    EXPECT_EQ(Window->btbExit->x(), 350);
    EXPECT_FALSE(Window->Print->isVisibleTo(Window));
    delete Window.data();

    p->EnableLoadBtn = p->EnableSaveBtn = p->EnablePrintBtn = p->EnablePrintSetupBtn = true;
    Window = new TssQRStandardPreview(nullptr, p);
    // With the buttons enabled, the printing pair takes the place the close button had. Within a
    // pair the step is 25, and a new group adds the gap of 6: 375 + 25 + 6 = 406 for Save and 431
    // + 25 + 6 = 462 for the close button.
    EXPECT_EQ(Window->PrintSetup->x(), 350);
    EXPECT_EQ(Window->Print->x(), 375);
    EXPECT_EQ(Window->Save->x(), 406);
    EXPECT_EQ(Window->Load->x(), 431);
    EXPECT_EQ(Window->btbExit->x(), 462);
}

TEST_F(ssqrpreviewTest, SaveAndLoadThePageFile)
{
    QrpvReport r;
    TssQRStandardPreview* w = Open(r);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("rep.QRP"));
    QString chosen = file;
    // The hook reads chosen by reference, so assigning another path to it later changes the answer
    // of the next dialog. Filter 1 is the page file.
    TssQRStandardPreview::FileDialogFunc = [&](TssQRStandardPreview*, bool, int& filter) {
        filter = 1;
        return chosen;
    };
    QStringList messages;
    TssQRStandardPreview::MessageFunc = [&](const QString& t) { messages << t; };
    w->Save->Click();
    EXPECT_TRUE(QFile::exists(file));

    // Moving to page 10 makes the two loads distinguishable: the failed one must leave page 10 in
    // view, and the successful one must go back to page 1.
    w->LastPage->Click();
    chosen = dir.filePath(QStringLiteral("missing.QRP"));
    w->Load->Click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("File does not exist")});
    EXPECT_EQ(w->Status->Caption(), QrpvPageText(10, 10));

    chosen = file;
    w->Load->Click();
    EXPECT_EQ(w->ssQRPreview->PageNumber(), 1);
    EXPECT_TRUE(w->ssQRPreview->PreviewImage()->ImageOK());
    EXPECT_EQ(w->Status->Caption(), QrpvPageText(1, 10));
    TssQRStandardPreview::FileDialogFunc = nullptr;
    TssQRStandardPreview::MessageFunc = nullptr;
}

// The save and the load ask through the program's own file dialog, as
// every file dialog of the program does: Japanese captions and dates, the
// page file and PDF among the kinds; cancelled, nothing is saved or loaded.
TEST_F(ssqrpreviewTest, SaveAndLoadAskThroughTheProgramsFileDialog)
{
    QrpvReport r;
    TssQRStandardPreview* w = Open(r);
    // A hook left over from another test would answer in place of the real dialog, and nothing
    // below would be examined.
    ASSERT_FALSE(TssQRStandardPreview::FileDialogFunc);
    struct Seen {
        QString Accept;
        QLocale::Language Language = QLocale::AnyLanguage;
        QStringList Filters;
    };
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "load");
        Seen seen;
        bool done = false;
        QTimer timer;
        // Click() does not return while the modal dialog is open, so the dialog is inspected from
        // a timer that fires inside its event loop.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Ticks before the dialog appears are skipped, and after the first visit done keeps
            // later ticks from touching the dialog again.
            if (!fd || done)
                return;
            done = true;
            seen.Accept = fd->labelText(QFileDialog::Accept);
            seen.Language = fd->locale().language();
            seen.Filters = fd->nameFilters();
            // Cancelling lets Click() return. The status line checked below must then still read 1
            // / 10.
            fd->reject();
        });
        timer.start(20);
        (save ? w->Save : w->Load)->Click();
        timer.stop();
        ASSERT_TRUE(done);
        EXPECT_EQ(seen.Accept, save ? QStringLiteral("保存(&S)") : QStringLiteral("開く(&O)"));
        EXPECT_EQ(seen.Language, QLocale::Japanese);
        ASSERT_FALSE(seen.Filters.isEmpty());
        EXPECT_TRUE(seen.Filters.first().contains(QStringLiteral("*.QRP"))) << seen.Filters.join(u'|').toStdString();
        // PDF is checked for the save alone, as the last kind. The page file comes first for both
        // the save and the load.
        if (save) {
            EXPECT_TRUE(seen.Filters.last().contains(QStringLiteral("*.pdf"))) << seen.Filters.join(u'|').toStdString();
        }
        EXPECT_EQ(w->Status->Caption(), QrpvPageText(1, 10));
    }
}

// The save offers the pages as a PDF file too, written without any printer.
TEST_F(ssqrpreviewTest, SaveThePagesAsAPdfFileWithoutAPrinter)
{
    SetPrinterListFunc([] { return QList<TPrinterDescription>{}; });
    // The new printer object is made after the list has been emptied, so it finds no printers.
    // SetPrinter() hands back the former object, which is kept to be restored at the end.
    auto savedPrinter = SetPrinter(std::make_unique<TPrinter>());
    {
        // The inner block ends the report's life before the former printer is put back.
        QrpvReport r;
        TssQRStandardPreview* w = Open(r);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("rep.pdf"));
        TssQRStandardPreview::FileDialogFunc = [&](TssQRStandardPreview*, bool, int& filter) {
            filter = TssQRStandardPreview::PdfSaveFilterIndex();
            return file;
        };
        w->Save->Click();
        TssQRStandardPreview::FileDialogFunc = nullptr;
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "no PDF file";
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        // One page object per stored page.
        EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 10);
        // The preview still shows its pages.
        EXPECT_EQ(w->Status->Caption(), QrpvPageText(1, 10));
    }
    SetPrinterListFunc(nullptr);
    SetPrinter(std::move(savedPrinter));
}

// A report's Preview() opens the standard window, which shows the pages as
// the run announces them; closing it ends Preview().
TEST_F(ssqrpreviewTest, ReportPreviewShowsTheStandardWindow)
{
    ssQRPrevInstall();
    QrpvReport r;
    QString status;
    int page = 0;
    bool grabbed = false;
    QTimer t;
    t.setInterval(20);
    // Preview() returns only after its window has closed, so the window is driven from this timer
    // while the call is still running.
    QObject::connect(&t, &QTimer::timeout, [&] {
        TssQRStandardPreview* w = nullptr;
        // Preview() hands out no pointer to its window, so the visible one is looked up among the
        // top-level widgets.
        for (QWidget* tw : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TssQRStandardPreview*>(tw); f && f->isVisible())
                w = f;
        // Until the run has stored all pages the tick does nothing and the next one looks again.
        // Acting earlier would make the page count in the status line depend on timing.
        if (!w || !w->QRPrinter() || w->QRPrinter()->Status() != mpFinished)
            return;
        // Stopped before Process(), which handles events and could otherwise let this same handler
        // start a second time.
        t.stop();
        Process();
        w->resize(900, 700);
        w->setWindowState(Qt::WindowNoState);
        Process();
        w->NextPage->Click();
        w->NextPage->Click();
        // The results are copied out before the exit button closes the window, because they are
        // compared only after Preview() has returned.
        page = w->ssQRPreview->PageNumber();
        status = w->Status->Caption();
        EXPECT_EQ(w->ssQRPreview->ZoomState(), qrZoomToWidth);
        const QImage shot = w->grab().toImage();
        grabbed = shot.save(QStringLiteral("/tmp/preview.png"));
        w->btbExit->Click();
    });
    t.start();
    r.Rep->Preview();
    t.stop();
    EXPECT_EQ(page, 3);
    EXPECT_EQ(status, QrpvPageText(3, 10));
    EXPECT_TRUE(grabbed);
}

TEST_F(ssqrpreviewTest, PrintingFromTheShownPreviewKeepsItsPages)
{
    ssQRPrevInstall();
    QrpvReport r;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("again.pdf"));
    // With an output file set, the second run prints into this PDF, and the file's existence at
    // the end proves that it took place.
    r.Rep->PrinterSettings.OutputFileName = pdf;
    TssQRPrinter* shown = nullptr;
    bool sameAfter = false;
    int pagesAfter = 0;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        TssQRStandardPreview* w = nullptr;
        for (QWidget* tw : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TssQRStandardPreview*>(tw); f && f->isVisible())
                w = f;
        if (!w || !w->QRPrinter() || w->QRPrinter()->Status() != mpFinished)
            return;
        t.stop();
        shown = w->QRPrinter();
        // The report runs again for the printer, from inside the preview.
        ASSERT_TRUE(shown->OnGenerateToPrinter);
        shown->OnGenerateToPrinter();
        // The second run must neither give the window another printer nor end the preview, and the
        // stored pages must still number 10.
        sameAfter = w->QRPrinter() == shown && shown->ShowingPreview();
        pagesAfter = shown->PageCount();
        w->NextPage->Click(); // the window still reads its own pages
        w->btbExit->Click();
    });
    t.start();
    r.Rep->Preview();
    t.stop();
    EXPECT_TRUE(sameAfter);
    EXPECT_EQ(pagesAfter, 10);
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

TEST_F(ssqrpreviewTest, PrintingShowsTheProgressWindowOnlyWhileItRuns)
{
    // Looks up the progress windows that exist at the moment of the call, hidden ones included,
    // because top-level widgets are listed whether visible or not.
    auto forms = [] {
        std::vector<TssQRProgressForm*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TssQRProgressForm*>(w))
                out.push_back(f);
        return out;
    };
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show);
        QrpvReport r;
        QTemporaryDir dir;
        r.Rep->PrinterSettings.OutputFileName = dir.filePath(QStringLiteral("p.pdf"));
        r.Rep->ShowProgress = show;
        int seen = 0;
        bool visible = false;
        bool receiver = false;
        // BeforePrint is called while Print() is at work, which makes it the place to observe the
        // progress window. Once Print() has returned the window must be gone.
        r.Rep->BeforePrint = [&](TssQuickRep* Sender, bool&) {
            const auto f = forms();
            seen = static_cast<int>(f.size());
            if (!f.empty()) {
                visible = f.front()->isVisible();
                receiver = f.front()->QRPrinter && f.front()->QRPrinter->MessageReceiver == f.front();
            }
            (void)Sender;
        };
        r.Rep->Print();
        // The window exists even when ShowProgress is off. It is then merely hidden, and still
        // receives the printer's messages.
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(visible, show);
        EXPECT_TRUE(receiver);
        EXPECT_TRUE(forms().empty());
    }
}

// The progress window stays on top of every window: a message of the run
// (here a file printer with nowhere to write) is read with the window out
// of its way, which then comes back.
TEST_F(ssqrpreviewTest, AMessageOfTheRunIsNotHiddenUnderTheProgressWindow)
{
    TssQRProgressForm f;
    f.Show();
    ASSERT_TRUE(f.isVisible());
    bool visibleWhileRead = true;
    // The hook stands in for the message box, so it records whether the progress window is visible
    // at the very time the user would be reading.
    TssQRPrinter::MessageFunc = [&](const QString&) { visibleWhileRead = f.isVisible(); };
    TssQRPrinter::ShowMessage(QStringLiteral("出力ファイルが設定されていないため、印刷できませんでした。"));
    TssQRPrinter::MessageFunc = nullptr;
    EXPECT_FALSE(visibleWhileRead);
    EXPECT_TRUE(f.isVisible());
}

// Without any printer and without a file to print into, the print says so
// and ends as cancelled: nothing is printed and the caller logs nothing.
TEST_F(ssqrpreviewTest, APrintWithoutAnyPrinterSaysSoAndCancels)
{
    SetPrinterListFunc([] { return QList<TPrinterDescription>{}; });
    auto saved = SetPrinter(std::make_unique<TPrinter>());
    QStringList messages;
    TssQRPrinter::MessageFunc = [&](const QString& Text) { messages << Text; };
    QrpvReport r;
    int cancels = 0, printed = 0;
    r.Rep->CancelPrint = [&](TObject*) { ++cancels; };
    // BeforePrint serves as the sign that a run has begun. It must stay at 0, since the print is
    // given up before that point, while CancelPrint is raised once.
    r.Rep->BeforePrint = [&](TssQuickRep*, bool&) { ++printed; };
    r.Rep->Print();
    TssQRPrinter::MessageFunc = nullptr;
    SetPrinterListFunc(nullptr);
    SetPrinter(std::move(saved));
    EXPECT_EQ(messages, QStringList{QStringLiteral("印刷可能なプリンタが登録されていません。")});
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(printed, 0);
}

TEST_F(ssqrpreviewTest, ProgressWindowTextAndGauge)
{
    TssQRProgressForm f;
    TssQRPrinter p;
    f.QRPrinter = &p;
    // The printer sends its progress to this receiver, so without this line SetProgress() below
    // would not reach the form.
    p.MessageReceiver = &f;
    EXPECT_EQ(f.Caption(), QStringLiteral("印刷中"));
    EXPECT_EQ(f.CancelButton->Caption(), QStringLiteral("ｷｬﾝｾﾙ"));
    struct Case {
        int progress;
        int gauge;
        QString info;
    };
    // The display moves only for multiples of five: 42 leaves it at 40, and 99 leaves it at 45
    // although it is far ahead. The rows build on each other, so their order matters.
    const std::vector<Case> cases = {
        {40, 40, QStringLiteral("40%  完了")},
        {42, 40, QStringLiteral("40%  完了")},
        {45, 45, QStringLiteral("45%  完了")},
        {99, 45, QStringLiteral("45%  完了")},
        {100, 100, QStringLiteral("100%  完了")},
    };
    for (const Case& c : cases) {
        // Through the printer's message, as a run sends it.
        p.SetProgress(c.progress);
        // The progress arrives as a message, so events are processed before the gauge and the text
        // are read.
        Process();
        EXPECT_EQ(f.Gauge()->value(), c.gauge) << c.progress;
        EXPECT_EQ(f.Info->Caption(), c.info) << c.progress;
    }
}

TEST_F(ssqrpreviewTest, ProgressInThePreviewWindowShowsTheGaugeOnlyWhileBusy)
{
    QrpvReport r;
    TssQRStandardPreview* w = Open(r);
    // 0 and 100 are the idle ends, where the gauge is hidden. Only the value between them shows
    // it, and 100 after 30 proves that it goes away again.
    for (int v : {0, 30, 100}) {
        // The event is created with new because postEvent() takes ownership of it and Qt deletes
        // it after delivery.
        QCoreApplication::postEvent(w->ssQRPreview, new TssQRMessageEvent(CM_QRPROGRESSUPDATE, v));
        Process();
        EXPECT_EQ(w->Gauge()->isVisible(), v == 30) << v;
    }
}

} // namespace

namespace {

// Minimising the preview minimises the whole program, the windows it has
// disabled with it; restoring the preview brings them back.
TEST_F(ssqrpreviewTest, MinimisingThePreviewMinimisesTheProgram)
{
    // Stands for the program's main window. It is shown before the preview opens, so that the
    // preview finds it and disables it.
    QWidget main;
    main.resize(300, 200);
    main.show();
    Process();
    QrpvReport r;
    TssQRStandardPreview* w = Open(r);
    ASSERT_FALSE(main.isEnabled()) << "the preview disables the other windows";
    // Only the minimized bit is added here and removed below, so the window's other state flags
    // are left as they were.
    w->setWindowState(w->windowState() | Qt::WindowMinimized);
    Process();
    EXPECT_TRUE(main.isMinimized());
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    Process();
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(main.isVisible());
}

} // namespace
