/*
 * Shows the pages stored in a TssQRPrinter on screen and lets the user turn, zoom, print, save and
 * load them; a small second window shows print progress. The printer reports to its
 * MessageReceiver with custom events, which the preview control turns into page loads and
 * callbacks for the window around it. A page is a metafile stretched to the size of the image
 * widget, so zooming just resizes that widget. Buttons, zoom box and keys all end in the control's
 * page and zoom methods. The control must be disconnected with SetQRPrinter(nullptr) before the
 * printer goes away, which closing the window does.
 */
#include "report/ssqrpreview.h"

#include "controls/ssFileDialog.h"
#include "platform/print/Metafile.h"
#include "report/ssqrexport.h"
#include "report/ssqrprntr.h"
#include "report/ssquickrpt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include "shell/QBMessage.h"
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int ssqrprevRound(double v)
{
    return static_cast<int>(std::lround(v));
}

// A negative height follows the Windows font convention: it gives the character height in pixels,
// without the internal leading that a positive cell height includes.
TFont ssqrprevFont(const QString& Name, int Pixels)
{
    TFont f;
    f.Name = Name;
    f.SetHeight(-Pixels);
    return f;
}

} // namespace

// ---- gauge ----

TssQRGauge::TssQRGauge(QWidget* parent) : QProgressBar(parent)
{
    resize(100, 40);
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

// ---- page image ----

TssQRPreviewImage::TssQRPreviewImage(QWidget* parent) : QWidget(parent)
{
    resize(100, 50);
}

TssQRPreviewImage::~TssQRPreviewImage() = default;

// Lets go of the old page before asking for the new one. If the printer has no such page, FImageOK
// turns false but the number is kept, so that TssQRPreview::UpdateImage can try it again when the
// page arrives.
void TssQRPreviewImage::SetPageNumber(int N)
{
    FPageNumber = N;
    FMetafile.reset();
    if (QRPrinter)
        FMetafile = QRPrinter->GetPage(N);
    FImageOK = FMetafile != nullptr;
    update();
}

// Keeps FPageNumber. With FImageOK false, TssQRPreview::SetPageNumber no longer skips the number
// that is already current.
void TssQRPreviewImage::ClearPage()
{
    FMetafile.reset();
    FImageOK = false;
    update();
}

// Draws paper, page, frame and shadow in that order, so the frame lies over the edges of the page.
// At a width of 104 the frame runs from column 0 to 101 and the shadow fills columns 102 and 103.
void TssQRPreviewImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int W = width();
    const int H = height();
    if (FImageOK) {
        p.fillRect(QRect(QPoint(1, 1), QPoint(W - 3, H - 3)), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        FMetafile->StretchDraw(p, QRectF(0, 0, W, H));
        // Smoothing is switched off again so that the one-pixel frame stays sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // The first corner is repeated because drawPolyline does not close the shape by itself.
    const QPoint frame[] = {QPoint(0, 0), QPoint(0, H - 3), QPoint(W - 3, H - 3), QPoint(W - 3, 0), QPoint(0, 0)};
    p.drawPolyline(frame, 5);
    p.fillRect(QRect(QPoint(W - 2, 2), QPoint(W - 1, H - 1)), Qt::black);
    p.fillRect(QRect(QPoint(2, H - 2), QPoint(W - 1, H - 1)), Qt::black);
}

void TssQRPreviewImage::mousePressEvent(QMouseEvent* e)
{
    // The image takes over the mouse handlers of its preview.
    QWidget::mousePressEvent(e);
    // The image sits on the canvas inside the scroll area's viewport, so the preview is several
    // parents up. The search ends at the nearest one.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* pv = dynamic_cast<TssQRPreview*>(w)) {
            if (pv->OnMouseDown)
                pv->OnMouseDown(pv);
            break;
        }
}

// ---- preview control ----

TssQRPreview::TssQRPreview(TComponent* AOwner, QWidget* parent) : TScrollBox(AOwner, parent)
{
    // The canvas is the scrolled widget and carries the image. Automatic resizing is off because
    // PlaceImage sets the canvas size itself to centre the image or let it scroll.
    resize(250, 250);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FCanvas = new QWidget;
    FCanvas->resize(100, 50);
    setWidget(FCanvas);
    FImage = new TssQRPreviewImage(FCanvas);
    FImage->move(0, 0);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Disconnects just if this control is still the receiver; a receiver that has replaced it since is
// left in place.
TssQRPreview::~TssQRPreview()
{
    if (FQRPrinter && FQRPrinter->MessageReceiver == this) {
        FQRPrinter->MessageReceiver = nullptr;
        FQRPrinter->SetShowingPreview(false);
    }
}

// Disconnects from the old printer, then connects to P and asks for page 1. If that page is not
// stored yet, the image stays empty until the page event brings UpdateImage into play. With null
// the control ends up empty and disconnected.
void TssQRPreview::SetQRPrinter(TssQRPrinter* P)
{
    if (FQRPrinter && FQRPrinter->MessageReceiver == this) {
        // Clear the receiver first: AfterPreview may free the printer.
        FQRPrinter->MessageReceiver = nullptr;
        FQRPrinter->SetShowingPreview(false);
    }
    FQRPrinter = P;
    FImage->QRPrinter = P;
    FImage->ClearPage();
    if (!P)
        return;
    P->MessageReceiver = this;
    P->SetShowingPreview(true);
    FPageNumber = 1;
    FImage->SetPageNumber(1);
    update();
}

// Gives the page size in pixels at 100 percent, the base of the fit calculations. Paper sizes are
// in tenths of a millimetre: 2100 at 96 pixels per inch would be 793.7. The fixed size without a
// printer keeps those calculations usable.
QSizeF TssQRPreview::PageSize100() const
{
    if (!FQRPrinter)
        return QSizeF(215.9, 279.4);
    if (FQRPrinter->PrinterResolutionPreview())
        return QSizeF(FQRPrinter->PaperWidthValue() * kScreenPixelsPerInch / 254.0,
                      FQRPrinter->PaperLengthValue() * kScreenPixelsPerInch / 254.0);
    return QSizeF(FQRPrinter->XSize(FQRPrinter->PaperWidthValue()), FQRPrinter->YSize(FQRPrinter->PaperLengthValue()));
}

// Applies FZoom to the image size and scrolls back to the top left. The 4 extra pixels hold the
// frame and the shadow: a page 100 pixels wide gets a widget of 104, which leaves columns 1 to 100
// inside the frame.
void TssQRPreview::UpdateZoom()
{
    int w, h;
    if (FQRPrinter && !FQRPrinter->PrinterResolutionPreview()) {
        w = FQRPrinter->XSize(FQRPrinter->PaperWidthValue() / 100.0 * FZoom) + 4;
        h = FQRPrinter->YSize(FQRPrinter->PaperLengthValue() / 100.0 * FZoom) + 4;
    } else {
        const QSizeF s = PageSize100();
        w = ssqrprevRound(s.width() / 100.0 * FZoom) + 4;
        h = ssqrprevRound(s.height() / 100.0 * FZoom) + 4;
    }
    FImage->resize(w, h);
    FImage->Zoom = FZoom;
    PlaceImage();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    FImage->update();
}

// The canvas is never smaller than the viewport, which leaves room to centre a small image. In a
// viewport 800 wide, an image of 600 starts at 100; one of 1000 starts at 0, widens the canvas and
// so can be scrolled.
void TssQRPreview::PlaceImage()
{
    const QSize vp = viewport()->size();
    const int w = FImage->width();
    const int h = FImage->height();
    FCanvas->resize(std::max(vp.width(), w), std::max(vp.height(), h));
    FImage->move(w < vp.width() ? (vp.width() - w) / 2 : 0, h < vp.height() ? (vp.height() - h) / 2 : 0);
}

// Values outside 2 to 2000 are ignored as a whole, and zoom and state stay as they were. An
// accepted value ends the automatic fitting to the window.
void TssQRPreview::SetZoom(int Z)
{
    if (Z < 2 || Z > 2000)
        return;
    FZoomState = qrZoomOther;
    FZoom = Z;
    UpdateZoom();
}

// Takes the smaller of the two zooms so that the whole page fits, with 5 percent to spare. A
// control of 760 by 570 and a page of 800 by 1000 give 90 and 54, so 54 is used.
void TssQRPreview::ZoomToFit()
{
    const QSizeF s = PageSize100();
    if (s.width() <= 0 || s.height() <= 0)
        return;
    const int zw = ssqrprevRound(width() / s.width() * 95);
    const int zh = ssqrprevRound(height() / s.height() * 95);
    SetZoom(std::min(zw, zh));
    // Must follow SetZoom, which sets the state to qrZoomOther; otherwise a resize would no longer
    // fit the page again.
    FZoomState = qrZoomToFit;
}

// Fits the width alone, so a tall page may need scrolling. With a printer it uses 90 percent: a
// control and a page both 800 wide give a zoom of 90. As in ZoomToFit, the state is set last.
void TssQRPreview::ZoomToWidth()
{
    const QSizeF s = PageSize100();
    if (s.width() <= 0)
        return;
    SetZoom(ssqrprevRound(width() / s.width() * (FQRPrinter ? 90 : 95)));
    FZoomState = qrZoomToWidth;
}

// Acts just while the wanted page is not showing yet and the printer has stored it. The first
// display of such a page therefore switches to the width zoom, whatever zoom was set before.
void TssQRPreview::UpdateImage()
{
    if (!FImage->ImageOK() && FQRPrinter && FQRPrinter->AvailablePages() >= FImage->PageNumber()) {
        ZoomToWidth();
        FImage->SetPageNumber(FImage->PageNumber());
    }
}

// Numbers outside 1 to PageCount are ignored without an error, so the previous and next buttons
// can pass the current number minus or plus one unchecked. The current number is accepted again
// while its page is not showing.
void TssQRPreview::SetPageNumber(int N)
{
    if ((N == FPageNumber && FImage->ImageOK()) || N <= 0 || !FQRPrinter || N > FQRPrinter->PageCount())
        return;
    FPageNumber = N;
    FImage->SetPageNumber(N);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // repaint draws before this call returns, where update would wait for the event loop.
    if (FQRPrinter->UseDoubleBufferedPreview)
        FImage->repaint();
}

// Takes the printer's two custom events and passes the rest to the base. The image is touched just
// when the awaited page arrives, but OnPageAvailable runs for each page so that the window can
// keep its page count current.
bool TssQRPreview::event(QEvent* e)
{
    if (e->type() == QEvent::Type(QEvent::User + CM_QRPAGEAVAILABLE)) {
        const int n = static_cast<TssQRMessageEvent*>(e)->WParam;
        if (n == FPageNumber)
            UpdateImage();
        if (OnPageAvailable)
            OnPageAvailable(this, n);
        return true;
    }
    if (e->type() == QEvent::Type(QEvent::User + CM_QRPROGRESSUPDATE)) {
        if (OnProgressUpdate)
            OnProgressUpdate(this, static_cast<TssQRMessageEvent*>(e)->WParam);
        return true;
    }
    return TScrollBox::event(e);
}

// The two fitted zooms are worked out again for the new size. The closing UpdateZoom serves a
// fixed zoom, which must be centred anew; it also means that a resize scrolls back to the top
// left.
void TssQRPreview::resizeEvent(QResizeEvent* e)
{
    TScrollBox::resizeEvent(e);
    if (FZoomState == qrZoomToFit)
        ZoomToFit();
    else if (FZoomState == qrZoomToWidth)
        ZoomToWidth();
    UpdateZoom();
}

void TssQRPreview::mousePressEvent(QMouseEvent* e)
{
    TScrollBox::mousePressEvent(e);
    if (OnMouseDown)
        OnMouseDown(this);
}

// One notch of a common wheel is 120 units. Smaller steps, as touchpads send them, divide to 0 and
// go to the base class. OnMouseWheel can claim the event by answering true; otherwise each notch
// scrolls 20 pixels, so 240 units move the page 40 pixels towards its top.
void TssQRPreview::wheelEvent(QWheelEvent* e)
{
    const int notches = e->angleDelta().y() / 120;
    if (notches == 0) {
        TScrollBox::wheelEvent(e);
        return;
    }
    if (OnMouseWheel && OnMouseWheel(this, notches)) {
        e->accept();
        return;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * 20);
    e->accept();
}

// ---- speed button ----

TssQRSpeedButton::TssQRSpeedButton(QWidget* parent) : QToolButton(parent)
{
    resize(25, 25);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

// Qt ignores setChecked on a button that is not checkable, so GroupIndex must be set before this
// call to have an effect.
void TssQRSpeedButton::SetDown(bool Value)
{
    setCheckable(GroupIndex != 0);
    setChecked(Value);
}

// ---- standard preview window ----

std::function<void(TssQRPrinter* Printer)> TssQRStandardPreview::PrintFunc;
// Stands in for both the save and the open dialog, told apart by Save. An empty answer counts as
// cancelled. FilterIndex counts from 1 and comes in as 1.
std::function<QString(TssQRStandardPreview* Sender, bool Save, int& FilterIndex)> TssQRStandardPreview::FileDialogFunc;
std::function<void(const QString& Text)> TssQRStandardPreview::MessageFunc;

// Builds the controls, connects the printer, then lays out the toolbar from left to right and
// attaches the handlers. Whether a button shows depends on the printer's flags at this moment;
// later changes to them are not followed.
TssQRStandardPreview::TssQRStandardPreview(TComponent* AOwner, TssQRPrinter* aQRPrinter)
    : TForm(AOwner), FQRPrinter(aQRPrinter)
{
    setObjectName(QStringLiteral("ssQRStandardPreview"));
    SetClientSize(555, 433);
    SetFont(ssqrprevFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    KeyPreview = true;
    Position = TPosition::poScreenCenter;

    Toolbar = new TPanel(this, this);
    Toolbar->SetBevelOuter(TPanelBevel::bvNone);
    auto speed = [this](int x, const QString& glyph, const QString& hint) {
        auto* b = new TssQRSpeedButton(Toolbar);
        b->setGeometry(x, 4, 25, 25);
        b->setText(glyph);
        b->setToolTip(hint);
        return b;
    };
    ZoomToFit = speed(4, QStringLiteral("□"), QStringLiteral("全体を収める"));
    ZoomTo100 = speed(29, QStringLiteral("1:1"), QStringLiteral("100% に"));
    ZoomToWidth = speed(54, QStringLiteral("⇔"), QStringLiteral("幅に合わせる"));
    for (TssQRSpeedButton* b : {ZoomToFit, ZoomTo100, ZoomToWidth}) {
        b->GroupIndex = 1;
        b->SetDown(false);
    }
    lblZoom = new TLabel(this, Toolbar);
    lblZoom->SetFont(ssqrprevFont(QStringLiteral("ＭＳ ゴシック"), 16));
    lblZoom->SetCaption(QStringLiteral("倍率："));
    lblZoom->move(85, 8);
    lblZoom->adjustSize();
    cbxZoom = new TComboBox(this, Toolbar);
    cbxZoom->SetFont(ssqrprevFont(QStringLiteral("ＭＳ ゴシック"), 16));
    cbxZoom->SetItems({QStringLiteral("250%"), QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("125%"),
                       QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%"),
                       QStringLiteral("用紙幅"), QStringLiteral("全体表示")});
    // Entry 8 is the paper width, matching the width button pressed further down. SelectZoomItem
    // and cbxZoomChange use these positions too, so the list order must not change alone.
    cbxZoom->SetItemIndex(8);
    // Typed digits stay as typed: "1" must not complete to "150%".
    cbxZoom->AutoComplete = false;
    cbxZoom->setCompleter(nullptr);
    cbxZoom->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhDigitsOnly);
    cbxZoom->setAttribute(Qt::WA_InputMethodEnabled, false);
    cbxZoom->setGeometry(133, 4, 105, cbxZoom->sizeHint().height());
    // The x of 0 is provisional; these buttons get their places once the right edge of the zoom
    // box is known.
    FirstPage = speed(0, QStringLiteral("≪"), QStringLiteral("最初のﾍﾟｰｼﾞ"));
    PrevPage = speed(0, QStringLiteral("＜"), QStringLiteral("前のﾍﾟｰｼﾞ"));
    NextPage = speed(0, QStringLiteral("＞"), QStringLiteral("次のﾍﾟｰｼﾞ"));
    LastPage = speed(0, QStringLiteral("≫"), QStringLiteral("最後のﾍﾟｰｼﾞ"));
    PrintSetup = speed(0, QStringLiteral("設"), QStringLiteral("ﾌﾟﾘﾝﾀの設定"));
    Print = speed(0, QStringLiteral("印"), QStringLiteral("印刷"));
    Save = speed(0, QStringLiteral("保"), QStringLiteral("上書き保存"));
    Load = speed(0, QStringLiteral("開"), QStringLiteral("読み込み"));
    btbExit = new TButton(this, Toolbar);
    btbExit->SetCaption(QStringLiteral("閉じる(&C)"));
    btbExit->Cancel = true;
    btbExit->resize(75, 25);
    Status = new TLabel(this, Toolbar);
    Status->SetFont(ssqrprevFont(QStringLiteral("ＭＳ ゴシック"), 12));
    Status->SetAlignment(TAlignment::taRightJustify);
    Status->SetCaption(QStringLiteral("処理中... "));
    StatusPanel = new TPanel(this, this);
    ssQRPreview = new TssQRPreview(this, this);
    ssQRPreview->setObjectName(QStringLiteral("ssQRPreview"));

    // Opening: the control follows the printer, the caption is its title.
    setWindowState(Qt::WindowMaximized);
    ssQRPreview->SetQRPrinter(FQRPrinter);
    SetCaption(FQRPrinter ? FQRPrinter->Title : QString());

    FGauge = new TssQRGauge(StatusPanel);
    FGauge->setGeometry(2, 2, 100, 19 - 3);
    FGauge->setVisible(false);

    // The gap before the zoom label is reused between the button groups: 85 - (54 + 25) = 6. The
    // page buttons thus start at 133 + 105 + 6 = 244.
    const int g = lblZoom->x() - (ZoomToWidth->x() + ZoomToWidth->width());
    int x = cbxZoom->x() + cbxZoom->width() + g;
    for (TssQRSpeedButton* b : {FirstPage, PrevPage, NextPage, LastPage}) {
        b->move(x, 4);
        x += b->width();
    }
    ZoomToWidth->SetDown(true);
    // A task print gets a fixed border and a title bar without system menu or buttons. FCannotMove
    // makes event() call KeepInPlace to hold the window where it is.
    const bool task = FQRPrinter && FQRPrinter->PrintDlgKind == TssQRPrintDlgKind::qrTask;
    if (task) {
        FCannotMove = true;
        SetBorderStyle(TFormBorderStyle::bsSingle);
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                       ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    }
    const bool setupFlag = FQRPrinter && FQRPrinter->EnablePrintSetupBtn;
    const bool printFlag = FQRPrinter && FQRPrinter->EnablePrintBtn;
    const bool saveFlag = FQRPrinter && FQRPrinter->EnableSaveBtn;
    const bool loadFlag = FQRPrinter && FQRPrinter->EnableLoadBtn;
    x = LastPage->x() + LastPage->width() + g;
    // A hidden button does not advance x, so the following ones close up without a hole.
    auto place = [&x](TssQRSpeedButton* b, bool show) {
        b->setVisible(show);
        if (show) {
            b->move(x, 4);
            x += b->width();
        }
    };
    // A task print has no setup button, as PrintClick opens the setup itself for that kind.
    place(PrintSetup, setupFlag && !task);
    place(Print, printFlag);
    if (setupFlag || printFlag)
        x += g;
    place(Save, saveFlag);
    place(Load, loadFlag);
    if (saveFlag || loadFlag)
        x += g;
    btbExit->move(x, 4);

    // Handlers.
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
    QObject::connect(ZoomToFit, &QToolButton::clicked, this, [this] { ZoomToFitClick(this); });
    QObject::connect(ZoomTo100, &QToolButton::clicked, this, [this] { ZoomTo100Click(this); });
    QObject::connect(ZoomToWidth, &QToolButton::clicked, this, [this] { ZoomToWidthClick(this); });
    QObject::connect(FirstPage, &QToolButton::clicked, this, [this] { FirstPageClick(this); });
    QObject::connect(PrevPage, &QToolButton::clicked, this, [this] { PrevPageClick(this); });
    QObject::connect(NextPage, &QToolButton::clicked, this, [this] { NextPageClick(this); });
    QObject::connect(LastPage, &QToolButton::clicked, this, [this] { LastPageClick(this); });
    QObject::connect(PrintSetup, &QToolButton::clicked, this, [this] { PrintSetupClick(this); });
    QObject::connect(Print, &QToolButton::clicked, this, [this] { PrintClick(this); });
    QObject::connect(Save, &QToolButton::clicked, this, [this] { SaveClick(this); });
    QObject::connect(Load, &QToolButton::clicked, this, [this] { LoadClick(this); });
    btbExit->OnClick = [this](TObject* s) { btbExitClick(s); };
    cbxZoom->OnSelect = [this](TObject* s) { cbxZoomChange(s); };
    cbxZoom->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { cbxZoomKeyDown(s, k, sh); };
    cbxZoom->OnKeyPress = [this](TObject* s, char16_t& k) { cbxZoomKeyPress(s, k); };
    ssQRPreview->OnPageAvailable = [this](TObject* s, int n) { ssQRPreviewPageAvailable(s, n); };
    ssQRPreview->OnProgressUpdate = [this](TObject* s, int p) { ssQRPreviewProgressUpdate(s, p); };
    ssQRPreview->OnMouseDown = [this](TObject*) { ssQRPreview->setFocus(); };

    FormResize(this);
    // A printer whose pages are stored already announces nothing more: the
    // page is shown at once at the width zoom the button shows.
    if (ssQRPreview->PreviewImage()->ImageOK()) {
        ssQRPreview->ZoomToWidth();
        UpdateInfo();
    }
}

// Covers a window that is destroyed without being closed. After FormClose the list is already
// empty and this does nothing.
TssQRStandardPreview::~TssQRStandardPreview()
{
    EnableOthers();
    // ssQRPreview disconnects the printer when it goes.
}

// Blocks the other visible windows while the preview is open. Only windows that were enabled are
// disabled and remembered, so one that was disabled before is not enabled by mistake on closing.
void TssQRStandardPreview::Show()
{
    FActiveBefore = QApplication::activeWindow();
    FDisabled.clear();
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w != this && w->isWindow() && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            FDisabled.emplace_back(w);
        }
    // Opened from a modal dialog the preview must take the input over from
    // it (and stand above it), or neither keys nor clicks reach it.
    setWindowModality(Qt::ApplicationModal);
    TForm::Show();
    ssQRPreview->setFocus();
}

// A window destroyed in the meantime reads as null and is skipped. Clearing the list makes a
// second call harmless.
void TssQRStandardPreview::EnableOthers()
{
    for (const QPointer<QWidget>& w : FDisabled)
        if (w)
            w->setEnabled(true);
    FDisabled.clear();
}

// Writes, for example, "2 / 5 ページ ". The layout runs again because the label stands at the right
// edge and its width changes with the text.
void TssQRStandardPreview::UpdateInfo()
{
    const int count = FQRPrinter ? FQRPrinter->PageCount() : 0;
    Status->SetCaption(QString::number(ssQRPreview->PageNumber()) + QStringLiteral(" / ") + QString::number(count) +
                       QStringLiteral(" ") + QStringLiteral("ページ") + QStringLiteral(" "));
    FormResize(this);
}

// The other windows are enabled first, since a disabled window could not take over the input when
// it is activated. caFree makes the form delete itself after closing.
void TssQRStandardPreview::FormClose(TObject*, TCloseAction& Action)
{
    EnableOthers();
    if (FActiveBefore) {
        FActiveBefore->activateWindow();
        FActiveBefore = nullptr;
    }
    // Disconnecting ends the printer's preview (its run is cancelled when
    // busy); the report may free the printer from then on.
    ssQRPreview->SetQRPrinter(nullptr);
    // The handlers test this pointer, so clearing it turns a late click into no action on a
    // printer that may be gone.
    FQRPrinter = nullptr;
    Action = TCloseAction::caFree;
}

// PrintClick holds Status2 at mpPrint while it runs. Closing during that time would disconnect the
// printer in the middle of the print.
void TssQRStandardPreview::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = !(FQRPrinter && FQRPrinter->Status2 == mpPrint);
}

// Toolbar and status bar have fixed heights of 33 and 19 and the preview takes the rest: 381 of a
// height of 433. In a very low window the rest is held at 0 instead of turning negative.
void TssQRStandardPreview::FormResize(TObject*)
{
    const int w = width();
    const int h = height();
    Toolbar->setGeometry(0, 0, w, 33);
    StatusPanel->setGeometry(0, h - 19, w, 19);
    ssQRPreview->setGeometry(0, 33, w, std::max(0, h - 33 - 19));
    Status->adjustSize();
    const int sw = std::max(60, Status->width());
    Status->setGeometry(w - sw - 4, (33 - Status->height()) / 2, sw, Status->height());
}

void TssQRStandardPreview::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FormResize(this);
}

bool TssQRStandardPreview::event(QEvent* e)
{
    // Help requests are swallowed.
    if (e->type() == QEvent::WhatsThis || e->type() == QEvent::QueryWhatsThis)
        return true;
    // A deferred delete frees the window inside the base's handling.
    if (e->type() == QEvent::DeferredDelete)
        return TForm::event(e);
    // The base goes first so that the window state is up to date when the two follow-up steps read
    // it. Its answer is returned unchanged by them.
    const bool r = TForm::event(e);
    if (e->type() == QEvent::WindowStateChange)
        FollowMinimize();
    if (FCannotMove)
        KeepInPlace(e);
    return r;
}

void TssQRStandardPreview::KeepInPlace(QEvent* e)
{
    // A task print's preview neither moves nor restores: a drag of its
    // caption or a restore from the window manager is undone at once.
    // Minimising stays possible (it takes the whole program down).
    switch (e->type()) {
    case QEvent::WindowActivate:
        // The place is noted at the first activation, when the window has been positioned, and is
        // kept from then on.
        if (!FPinnedAt && !isMinimized())
            FPinnedAt = pos();
        break;
    case QEvent::Move:
        // The move back is queued instead of made inside the move event, which would nest another
        // one. The conditions are tested again when it runs, as the window may have been minimised
        // or put back by then.
        if (FPinnedAt && isVisible() && !isMinimized() && pos() != *FPinnedAt)
            QMetaObject::invokeMethod(this, [this] {
                if (FPinnedAt && !isMinimized() && pos() != *FPinnedAt)
                    move(*FPinnedAt);
            }, Qt::QueuedConnection);
        break;
    case QEvent::WindowStateChange: {
        const auto* sc = static_cast<QWindowStateChangeEvent*>(e);
        // Catches just the step from maximised to normal. A change to minimised passes.
        if ((sc->oldState() & Qt::WindowMaximized) && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            QMetaObject::invokeMethod(this, [this] {
                if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                    setWindowState(windowState() | Qt::WindowMaximized);
            }, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
}

void TssQRStandardPreview::FollowMinimize()
{
    // Minimising the preview minimises the whole program: the windows it
    // disabled would otherwise stay on screen, dead to every click. They
    // come back with it.
    if (isMinimized()) {
        // Windows already minimised are not recorded, so they stay down when the preview returns.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isWindow() && w->isVisible() && !w->isMinimized()) {
                FMinimizedWith.emplace_back(w);
                w->setWindowState(w->windowState() | Qt::WindowMinimized);
            }
        return;
    }
    // The list is emptied before any window is restored, so state changes that lead back here find
    // nothing left to do. A window that was restored by other means is skipped.
    std::vector<QPointer<QWidget>> back;
    back.swap(FMinimizedWith);
    for (const QPointer<QWidget>& w : back)
        if (w && w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
}

// Presses B and releases the other two; nullptr releases all three, for a zoom that has no button.
// As a click toggles a checkable button, this also presses one again that was already down.
void TssQRStandardPreview::PressZoom(TssQRSpeedButton* B)
{
    for (TssQRSpeedButton* b : {ZoomToFit, ZoomTo100, ZoomToWidth})
        b->SetDown(b == B);
}

void TssQRStandardPreview::SelectZoomItem(int Index)
{
    if (cbxZoom->ItemIndex() != Index) {
        cbxZoom->SetItemIndex(Index);
        ssQRPreview->setFocus();
    }
}

// Pending events are handled first, so that a waiting resize is done before the control's size is
// used. Entry 9 of the box is the whole page.
void TssQRStandardPreview::ZoomToFitClick(TObject*)
{
    QCoreApplication::processEvents();
    ssQRPreview->ZoomToFit();
    PressZoom(ZoomToFit);
    SelectZoomItem(9);
}

void TssQRStandardPreview::ZoomTo100Click(TObject*)
{
    QCoreApplication::processEvents();
    ssQRPreview->SetZoom(100);
    PressZoom(ZoomTo100);
    SelectZoomItem(4);
}

void TssQRStandardPreview::ZoomToWidthClick(TObject*)
{
    QCoreApplication::processEvents();
    ssQRPreview->ZoomToWidth();
    PressZoom(ZoomToWidth);
    SelectZoomItem(8);
}

void TssQRStandardPreview::FirstPageClick(TObject*)
{
    ssQRPreview->SetPageNumber(1);
    UpdateInfo();
}

// On page 1 this asks for page 0, which the control ignores.
void TssQRStandardPreview::PrevPageClick(TObject*)
{
    ssQRPreview->SetPageNumber(ssQRPreview->PageNumber() - 1);
    UpdateInfo();
}

void TssQRStandardPreview::NextPageClick(TObject*)
{
    ssQRPreview->SetPageNumber(ssQRPreview->PageNumber() + 1);
    UpdateInfo();
}

// While no page is stored the count is 0 and the control ignores the request.
void TssQRStandardPreview::LastPageClick(TObject*)
{
    if (FQRPrinter)
        ssQRPreview->SetPageNumber(FQRPrinter->PageCount());
    UpdateInfo();
}

void TssQRStandardPreview::PrintSetupClick(TObject*)
{
    if (!FQRPrinter)
        return;
    int ret = 0;
    FQRPrinter->PrintSetup(ret);
}

// The stored pages go to the printer with the printer's settings (or into
// its output file). The report's own print would run the report again on a
// new report printer and free this one, which the window still shows.
static void PrintStoredPages(TssQRPrinter* p)
{
    // While OnGenerateToPrinter is empty, Print works from the stored pages. It is emptied
    // explicitly because a moved-from std::function has no defined content, and it is put back on
    // an exception too.
    auto generate = std::move(p->OnGenerateToPrinter);
    p->OnGenerateToPrinter = nullptr;
    try {
        p->Print();
    } catch (...) {
        p->OnGenerateToPrinter = std::move(generate);
        throw;
    }
    p->OnGenerateToPrinter = std::move(generate);
}

// Status2 keeps the window from closing for the whole run and is reset on success, cancellation
// and exception alike. For a task print the setup comes first, and a ret of 0 from it stops the
// print.
void TssQRStandardPreview::PrintClick(TObject*)
{
    if (!FQRPrinter)
        return;
    TssQRPrinter* p = FQRPrinter;
    p->Status2 = mpPrint;
    try {
        bool go = true;
        if (p->PrintDlgKind == TssQRPrintDlgKind::qrTask) {
            int ret = 1;
            p->PrintSetup(ret);
            go = ret != 0;
        }
        if (go) {
            if (PrintFunc) {
                PrintFunc(p);
            } else {
                PrintStoredPages(p);
            }
        }
    } catch (...) {
        p->Status2 = mpOther;
        throw;
    }
    p->Status2 = mpOther;
}

// Filter numbers count from 1: the page file, then the library's filters, then PDF. With three
// filters in the library they are 2 to 4 and PDF is 5.
int TssQRStandardPreview::PdfSaveFilterIndex()
{
    return 2 + int(QRExportFilterLibrary()->Filters().size());
}

void TssQRStandardPreview::SaveClick(TObject*)
{
    if (!FQRPrinter)
        return;
    TssQRExportFilterLibrary* lib = QRExportFilterLibrary();
    int filter = 1;
    QString file;
    if (FileDialogFunc) {
        file = FileDialogFunc(this, true, filter);
    } else {
        // The program's own save dialog, as every file dialog of the
        // program: the system's kinds, then the pages as a PDF file.
        TSaveDialog save(this);
        save.Filter = lib->SaveDialogFilterString() + QStringLiteral("|PDF (*.pdf)|*.pdf");
        save.Options << TOpenOption::ofOverwritePrompt;
        if (save.Execute()) {
            file = save.FileName;
            filter = save.FilterIndex;
        }
        // A name typed without an extension gets that of the chosen kind, so "report" with filter
        // 1 becomes "report.QRP". Names from FileDialogFunc are taken as they come.
        if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
            file += filter == 1                         ? QStringLiteral(".QRP")
                    : filter == PdfSaveFilterIndex() ? QStringLiteral(".pdf")
                                                      : QStringLiteral(".") + lib->Filters().at(size_t(filter - 2)).Extension;
    }
    if (file.isEmpty())
        return;
    // The kind is decided by the filter, not by the extension: "a.pdf" saved under filter 1 is
    // still a page file.
    if (filter == 1) {
        FQRPrinter->Save(file);
    } else if (filter == PdfSaveFilterIndex()) {
        // Into the file the user named, through the PDF page of the
        // printer object: no printer is needed.
        FQRPrinter->OutputFileName = file;
        PrintStoredPages(FQRPrinter);
    } else if (filter - 2 < int(lib->Filters().size())) {
        // The filter object belongs to this block and is freed after the export. If none is
        // created, nothing is exported.
        std::unique_ptr<TssQRExportFilter> f(lib->Filters().at(size_t(filter - 2)).ExportFilterClass(file));
        if (f)
            FQRPrinter->ExportToFilter(f.get());
    }
}

// A missing file is reported before the printer is touched. If Load raises EQRError, its message
// is shown and the image is emptied, so no page of the earlier document stays on view.
void TssQRStandardPreview::LoadClick(TObject*)
{
    if (!FQRPrinter)
        return;
    int filter = 1;
    QString file;
    if (FileDialogFunc)
        file = FileDialogFunc(this, false, filter);
    else {
        TOpenDialog open(this);
        open.Filter = QString::fromLatin1(QRPageFileDescription) + QStringLiteral(" (*.QRP)|*.QRP");
        if (open.Execute())
            file = open.FileName;
    }
    if (file.isEmpty())
        return;
    if (!QFile::exists(file)) {
        const QString text = QStringLiteral("File does not exist");
        if (MessageFunc)
            MessageFunc(text);
        else
            WarningMessage(text);
        return;
    }
    try {
        FQRPrinter->Load(file);
    } catch (const EQRError& e) {
        if (MessageFunc)
            MessageFunc(e.Message());
        else
            WarningMessage(e.Message());
        ssQRPreview->PreviewImage()->ClearPage();
        UpdateInfo();
        return;
    }
    // The loaded pages may have another paper size, so the image is resized at the same zoom
    // percentage.
    ssQRPreview->UpdateZoom();
    // The stored page 1 is another one now: load it even when page 1 shows.
    ssQRPreview->PreviewImage()->ClearPage();
    ssQRPreview->SetPageNumber(1);
    UpdateInfo();
}

void TssQRStandardPreview::btbExitClick(TObject*)
{
    Close();
}

// Fixed percentages are read from the entry's text: "150%" loses its last character and becomes
// 150. Entry 4 is handled apart because 100 percent has a button to press. Focus goes back to the
// preview in each case.
void TssQRStandardPreview::cbxZoomChange(TObject*)
{
    const int i = cbxZoom->ItemIndex();
    switch (i) {
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: {
        QString t = cbxZoom->Item(i);
        t.chop(1);
        ssQRPreview->SetZoom(t.toInt());
        PressZoom(nullptr);
        break;
    }
    case 4:
        ssQRPreview->SetZoom(100);
        PressZoom(ZoomTo100);
        break;
    case 8:
        ssQRPreview->ZoomToWidth();
        PressZoom(ZoomToWidth);
        break;
    case 9:
        ssQRPreview->ZoomToFit();
        cbxZoom->SetSelLength(0);
        PressZoom(ZoomToFit);
        break;
    default: break;
    }
    ssQRPreview->setFocus();
}

// The arrow keys are swallowed so that they cannot step through the entries. Enter applies typed
// digits: "75" sets the zoom to 75 and the text to "75%". Text with other characters, 0 or a
// number above 999 changes no zoom and just returns the focus, while a lone 1 leaves the focus in
// the box for more typing.
void TssQRStandardPreview::cbxZoomKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_UP || Key == VK_DOWN) {
        Key = 0;
        return;
    }
    if (Key != VK_RETURN)
        return;
    Key = 0;
    const QString t = cbxZoom->Text();
    bool digits = !t.isEmpty();
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            digits = false;
    if (digits) {
        const int v = t.toInt();
        if (v == 1)
            return;
        if (v >= 2 && v <= 999) {
            ssQRPreview->SetZoom(v);
            cbxZoom->SetText(t + QStringLiteral("%"));
            PressZoom(v == 100 ? ZoomTo100 : nullptr);
        }
    }
    ssQRPreview->setFocus();
}

// Control characters such as Backspace are below 0x20 and pass. Selected characters do not count
// because typing replaces them: with "150" fully selected the length is 0 and a new digit is
// accepted.
void TssQRStandardPreview::cbxZoomKeyPress(TObject*, char16_t& Key)
{
    // At most three characters can be typed.
    if (Key >= 0x20 && cbxZoom->Text().size() - cbxZoom->SelLength() >= 3)
        Key = 0;
}

void TssQRStandardPreview::ssQRPreviewPageAvailable(TObject*, int)
{
    UpdateInfo();
}

// The gauge shows strictly between 0 and 100, so both the start and the end of a run hide it.
void TssQRStandardPreview::ssQRPreviewProgressUpdate(TObject*, int Progress)
{
    FGauge->setValue(std::clamp(Progress, 0, 100));
    FGauge->setVisible(Progress > 0 && Progress < 100);
}

// KeyPreview lets the form see keys ahead of the focused control, so paging works from the zoom
// box too. With Ctrl, Page Up and Page Down go to the first and last page. A key set to 0 is used
// up and does not reach the base.
void TssQRStandardPreview::KeyDown(Word& Key, TShiftState Shift)
{
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_PRIOR:
        ctrl ? FirstPageClick(this) : PrevPageClick(this);
        Key = 0;
        break;
    case VK_NEXT:
        ctrl ? LastPageClick(this) : NextPageClick(this);
        Key = 0;
        break;
    case VK_HOME:
        FirstPageClick(this);
        Key = 0;
        break;
    case VK_END:
        LastPageClick(this);
        Key = 0;
        break;
    default: break;
    }
    if (Key != 0)
        TForm::KeyDown(Key, Shift);
}

// ---- progress window ----

TssQRProgressForm::TssQRProgressForm(TComponent* AOwner) : TForm(AOwner)
{
    setObjectName(QStringLiteral("ssQRProgressForm"));
    SetCaption(QStringLiteral("印刷中"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Position = TPosition::poScreenCenter;
    SetClientSize(147, 84);
    SetFont(ssqrprevFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    Info = new TLabel(this, this);
    Info->SetBounds(0, 28, 145, 13);
    Info->SetAlignment(TAlignment::taCenter);
    CancelButton = new TButton(this, this);
    CancelButton->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    CancelButton->SetBounds(36, 52, 75, 25);
    CancelButton->OnClick = [this](TObject* s) { CancelButtonClick(s); };
    FGauge = new TssQRGauge(this);
    FGauge->setGeometry(10, 10, width() - 20, 15);
}

// Keeps the printer from sending events to a window that no longer exists, unless another receiver
// has taken its place.
TssQRProgressForm::~TssQRProgressForm()
{
    if (QRPrinter && QRPrinter->MessageReceiver == this)
        QRPrinter->MessageReceiver = nullptr;
}

// Updates at multiples of 5 alone to limit the redrawing. Handling events here repaints the window
// and lets a click on the cancel button through while the print is running.
void TssQRProgressForm::ProgressUpdate(int Progress)
{
    if (Progress % 5 != 0)
        return;
    FGauge->setValue(std::clamp(Progress, 0, 100));
    Info->SetCaption(QString::number(Progress) + QStringLiteral("% ") + QStringLiteral(" 完了"));
    QCoreApplication::processEvents();
}

// Passes the request to the printer; the window itself stays open here.
void TssQRProgressForm::CancelButtonClick(TObject*)
{
    if (QRPrinter)
        QRPrinter->Cancel();
}

bool TssQRProgressForm::event(QEvent* e)
{
    if (e->type() == QEvent::Type(QEvent::User + CM_QRPROGRESSUPDATE)) {
        ProgressUpdate(static_cast<TssQRMessageEvent*>(e)->WParam);
        return true;
    }
    return TForm::event(e);
}

// ---- installation ----

void ssQRPrevInstall()
{
    // The preview has no owner and its pointer is not kept, because FormClose answers caFree and
    // the window deletes itself.
    TssQRPrinter::StandardPreviewFunc = [](TssQRPrinter* P) {
        auto* f = new TssQRStandardPreview(nullptr, P);
        f->Show();
    };
}

namespace {
// The variable exists for its initialiser, which registers the preview before main runs in a
// normally linked program.
[[maybe_unused]] const bool ssqrprevInstalled = (ssQRPrevInstall(), true);
}
