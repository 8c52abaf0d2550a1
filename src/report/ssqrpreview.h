#pragma once
// The preview of the report engine:
//
// - TssQRPreview: a scroll box that shows one stored page of a report
//   printer as a zoomable page image (TssQRPreviewImage). The printer posts
//   its page and progress messages to it (its MessageReceiver), so pages
//   appear while the run still stores them.
// - TssQRStandardPreview: the engine's own preview window (tool bar with
//   zoom, page buttons, print, save, load and close, a status line with the
//   page text). Installed as TssQRPrinter::StandardPreviewFunc, so that a
//   report's Preview() without OnPreview shows it.
// - TssQRProgressForm: the small stay-on-top window that shows the progress
//   of a run that is not previewed and lets the user cancel it.
// - TssQRGauge: the progress bar of both windows.
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/WatchPtr.h"

#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TssQRPrinter;
class TMetafile;

enum class TssQRZoomState { qrZoomToFit, qrZoomToWidth, qrZoomOther };
constexpr TssQRZoomState qrZoomToFit = TssQRZoomState::qrZoomToFit;
constexpr TssQRZoomState qrZoomToWidth = TssQRZoomState::qrZoomToWidth;
constexpr TssQRZoomState qrZoomOther = TssQRZoomState::qrZoomOther;

// The progress bar: 100 x 40, range 0..100.
class TssQRGauge : public QProgressBar {
public:
    explicit TssQRGauge(QWidget* parent = nullptr);
    int Position() const { return value(); }
    void SetPosition(int Value) { setValue(Value); }
};

// One page of the report printer, stretched over the image with a frame
// and a shadow.
class TssQRPreviewImage : public QWidget {
public:
    explicit TssQRPreviewImage(QWidget* parent = nullptr);
    ~TssQRPreviewImage() override;

    TWatchPtr<TssQRPrinter> QRPrinter;  // not owned; nullptr once freed
    int PageNumber() const { return FPageNumber; }
    // Loads page N of the printer (nothing while it is not stored yet).
    void SetPageNumber(int N);
    bool ImageOK() const { return FImageOK; }
    int Zoom = 100;
    // The page shown (nullptr while none).
    TMetafile* Metafile() const { return FMetafile.get(); }
    // Forgets the page (the printer goes away).
    void ClearPage();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int FPageNumber = 1;
    bool FImageOK = false;
    std::unique_ptr<TMetafile> FMetafile;
};

class TssQRPreview : public TScrollBox {
public:
    explicit TssQRPreview(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssQRPreview() override;

    TssQRPreviewImage* PreviewImage() const { return FImage; }
    TssQRPrinter* QRPrinter() const { return FQRPrinter; }
    // Connects a printer: the old one (when this control is its receiver)
    // stops showing the preview; the new one posts its messages here and
    // shows the preview. nullptr disconnects.
    void SetQRPrinter(TssQRPrinter* P);
    int PageNumber() const { return FPageNumber; }
    void SetPageNumber(int N);
    int Zoom() const { return FZoom; }
    // Values below 2 or above 2000 are ignored.
    void SetZoom(int Z);
    TssQRZoomState ZoomState() const { return FZoomState; }

    void ZoomToFit();
    void ZoomToWidth();
    void UpdateZoom();
    void UpdateImage();

    std::function<void(TObject* Sender, int PageNum)> OnPageAvailable;
    std::function<void(TObject* Sender, int Progress)> OnProgressUpdate;
    // A mouse press on the page or the box.
    std::function<void(TObject* Sender)> OnMouseDown;
    // A wheel turn of Notches (positive away from the user) that the owner
    // scrolls itself; true when it did, else the box scrolls 20 px a notch.
    std::function<bool(TObject* Sender, int Notches)> OnMouseWheel;

    // The page size in pixels at 100% (without the frame), from the
    // printer's paper or a Letter page without one.
    QSizeF PageSize100() const;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // One notch scrolls the vertical bar by 20 pixels.
    void wheelEvent(QWheelEvent* e) override;

private:
    friend class TssQRPreviewImage;
    TssQRPreviewImage* FImage;
    QWidget* FCanvas;
    TWatchPtr<TssQRPrinter> FQRPrinter; // nullptr once its report freed it
    int FPageNumber = 1;
    int FZoom = 100;
    TssQRZoomState FZoomState = qrZoomOther;
    void PlaceImage();
};

// A tool-bar button that stays down (group 1: one down at a time, all up
// allowed) or only clicks.
class TssQRSpeedButton : public QToolButton {
public:
    explicit TssQRSpeedButton(QWidget* parent = nullptr);
    int GroupIndex = 0;
    bool Down() const { return isChecked(); }
    void SetDown(bool Value);
    // Presses the button as a click does.
    void Click() { click(); }
};

class TssQRStandardPreview : public TForm {
public:
    // The window on aQRPrinter (CreatePreview): maximised, connected to the
    // printer, captioned with its Title, buttons as its flags allow.
    TssQRStandardPreview(TComponent* AOwner, TssQRPrinter* aQRPrinter);
    ~TssQRStandardPreview() override;

    // Disables the other windows of the program and shows the preview
    // without waiting; closing enables them again and frees the window.
    void Show();
    // The status line: "3 / 10 ページ ".
    void UpdateInfo();
    TssQRPrinter* QRPrinter() const { return FQRPrinter; }
    bool WindowCannotMove() const { return FCannotMove; }

    // What the print button does with the printer (while its Status2 is
    // mpPrint); default: the printer prints its stored pages with its own
    // settings. The print dialog of the engine replaces it.
    static std::function<void(TssQRPrinter* Printer)> PrintFunc;
    // The file chosen in the save and open dialogs (Save: true for the save
    // dialog); answers the file name (empty: cancelled) and, for saving, the
    // filter index from 1. Default: the platform's file dialogs.
    static std::function<QString(TssQRStandardPreview* Sender, bool Save, int& FilterIndex)> FileDialogFunc;
    // The save dialog's kind (FilterIndex) that writes the pages as a PDF
    // file: after the page file (1) and the export filters.
    static int PdfSaveFilterIndex();
    // Shows "File does not exist"; default: a message box.
    static std::function<void(const QString& Text)> MessageFunc;

    // Components.
    TPanel* Toolbar;
    TssQRSpeedButton* ZoomToFit;
    TssQRSpeedButton* ZoomTo100;
    TssQRSpeedButton* ZoomToWidth;
    TLabel* lblZoom;
    TComboBox* cbxZoom;
    TssQRSpeedButton* FirstPage;
    TssQRSpeedButton* PrevPage;
    TssQRSpeedButton* NextPage;
    TssQRSpeedButton* LastPage;
    TssQRSpeedButton* PrintSetup;
    TssQRSpeedButton* Print;
    TssQRSpeedButton* Save;
    TssQRSpeedButton* Load;
    TButton* btbExit;
    TLabel* Status;
    TPanel* StatusPanel;
    TssQRPreview* ssQRPreview;
    TssQRGauge* Gauge() const { return FGauge; }

    // Handlers.
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormResize(TObject* Sender);
    void ZoomToFitClick(TObject* Sender);
    void ZoomTo100Click(TObject* Sender);
    void ZoomToWidthClick(TObject* Sender);
    void FirstPageClick(TObject* Sender);
    void PrevPageClick(TObject* Sender);
    void NextPageClick(TObject* Sender);
    void LastPageClick(TObject* Sender);
    void PrintSetupClick(TObject* Sender);
    void PrintClick(TObject* Sender);
    void SaveClick(TObject* Sender);
    void LoadClick(TObject* Sender);
    void btbExitClick(TObject* Sender);
    void cbxZoomChange(TObject* Sender);
    void cbxZoomKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void cbxZoomKeyPress(TObject* Sender, char16_t& Key);
    void ssQRPreviewPageAvailable(TObject* Sender, int PageNum);
    void ssQRPreviewProgressUpdate(TObject* Sender, int Progress);
    void KeyDown(Word& Key, TShiftState Shift) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    TWatchPtr<TssQRPrinter> FQRPrinter;
    TssQRGauge* FGauge = nullptr;
    bool FCannotMove = false;
    // Where a window that cannot move stays: taken when it first becomes
    // active, once the window manager has placed it.
    std::optional<QPoint> FPinnedAt;
    QPointer<QWidget> FActiveBefore;
    std::vector<QPointer<QWidget>> FDisabled;
    // The program's windows minimised along with the preview.
    std::vector<QPointer<QWidget>> FMinimizedWith;
    void FollowMinimize();
    void KeepInPlace(QEvent* e);
    void PressZoom(TssQRSpeedButton* B);
    void SelectZoomItem(int Index);
    void EnableOthers();
};

class TssQRProgressForm : public TForm {
public:
    explicit TssQRProgressForm(TComponent* AOwner = nullptr);
    ~TssQRProgressForm() override;

    TWatchPtr<TssQRPrinter> QRPrinter;  // not owned; nullptr once freed
    TLabel* Info;
    TButton* CancelButton;
    TssQRGauge* Gauge() const { return FGauge; }
    // A progress message of the printer: multiples of 5 move the gauge and
    // show "45%  完了".
    void ProgressUpdate(int Progress);
    void CancelButtonClick(TObject* Sender);

protected:
    bool event(QEvent* e) override;

private:
    TssQRGauge* FGauge;
};

// Installs the standard preview window as the report printer's standard
// preview (done when the program loads this unit; callable again).
void ssQRPrevInstall();
