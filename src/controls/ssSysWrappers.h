#pragma once
// Small wrappers of platform objects: a window's system menu, the shell's
// animations, a scroll bar that hands out the mouse wheel, the printer
// set-up dialog and icons of files.
//
// - TssSystemMenu: the window menu of a form (Restore, Move, Size,
//   Minimize, Maximize, Close), kept per window. The window manager draws
//   its own menu here; what the program relies on is the effect of the
//   Close item: while it is missing or greyed, the window's close box is
//   hidden and the window manager's close requests (close box, Alt+F4) are
//   refused. A close by the program itself still works.
// - TssAnimate: the animation control. The shell's common animations
//   (find, copy, recycle, delete) are painted by the control itself, as
//   the platform's; the program carries its own copy-files and delete-file
//   clips, and the maker's resource library QUENBAR.DLL may carry others
//   (frame strips, see TssAnimate).
// - TssScrollBar: a scroll bar with the mouse-wheel events.
// - TssPrinterSetupDialog: the printer set-up dialog (printer, paper size,
//   orientation), applied to the QPrinter it is given.
// - TssICon: an icon, and the icon the desktop shows for a file.
#include "platform/maker/Library.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Themes.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class QTimer;
class QPrinter;
class TStream;

// ---- system menu ---------------------------------------------------------

// Command ids of the system menu.
constexpr Cardinal SC_SIZE = 0xF000;
constexpr Cardinal SC_MOVE = 0xF010;
constexpr Cardinal SC_MINIMIZE = 0xF020;
constexpr Cardinal SC_MAXIMIZE = 0xF030;
constexpr Cardinal SC_CLOSE = 0xF060;
constexpr Cardinal SC_RESTORE = 0xF120;
// Menu flags.
constexpr Cardinal MF_BYCOMMAND = 0x0000;
constexpr Cardinal MF_BYPOSITION = 0x0400;
constexpr Cardinal MF_ENABLED = 0x0000;
constexpr Cardinal MF_GRAYED = 0x0001;
constexpr Cardinal MF_DISABLED = 0x0002;
constexpr Cardinal MF_SEPARATOR = 0x0800;

class ESystemMenuError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("Exception"); }
};

// The system menu of one window: its items in order. One per window,
// shared by every TssSystemMenu of that window; it lives as long as the
// window.
class TssSysMenuData;

class TssSystemMenu : public TComponent {
public:
    // The owner must be a form: else "TssSystemMenu.Createの引数がTForm型では
    // ありません." (Exception). Takes the form's system menu as it is.
    explicit TssSystemMenu(TComponent* AOwner);
    // The system menu of a window (a top-level widget); a null handle, a
    // widget that is not a window, or a window without a system menu (no
    // frame) raises "指定されたHandle値からシステムメニューを取得できません.".
    static std::unique_ptr<TssSystemMenu> CreateFromHandle(QWidget* Value);
    ~TssSystemMenu() override;

    // By command id, or by position when ByPosition; whether it was there.
    bool DeleteItem(Cardinal id);
    // The item's previous state (MF_ENABLED or MF_GRAYED), -1 when there
    // is no such item.
    int EnableItem(Cardinal id);
    int DisableItem(Cardinal id);

    bool ByPosition() const { return fFlag == MF_BYPOSITION; }
    void SetByPosition(bool Value) { fFlag = Value ? MF_BYPOSITION : MF_BYCOMMAND; }

    // The menu as it stands: the command id of each item (0 for a
    // separator), and whether an item is greyed.
    int ItemCount() const;
    Cardinal ItemId(int Position) const;
    bool ItemEnabled(int Position) const;
    QString ItemCaption(int Position) const;
    QWidget* Window() const;

private:
    struct TFromHandle {};
    TssSystemMenu(TFromHandle, QWidget* Window);
    // The menu; it goes with its window.
    QPointer<QObject> sysmenu;
    TssSysMenuData* Data() const;
    Cardinal fFlag = MF_BYCOMMAND;

    int FindItem(Cardinal id) const;
    int SetItemEnabled(Cardinal id, bool Enabled);
};

// ---- animation -----------------------------------------------------------

enum class TCommonAVI {
    aviNone, aviFindFolder, aviFindFile, aviFindComputer, aviCopyFiles, aviCopyFile, aviRecycleFile,
    aviEmptyRecycle, aviDeleteFile
};
constexpr TCommonAVI aviNone = TCommonAVI::aviNone;
constexpr TCommonAVI aviFindFolder = TCommonAVI::aviFindFolder;
constexpr TCommonAVI aviFindFile = TCommonAVI::aviFindFile;
constexpr TCommonAVI aviFindComputer = TCommonAVI::aviFindComputer;
constexpr TCommonAVI aviCopyFiles = TCommonAVI::aviCopyFiles;
constexpr TCommonAVI aviCopyFile = TCommonAVI::aviCopyFile;
constexpr TCommonAVI aviRecycleFile = TCommonAVI::aviRecycleFile;
constexpr TCommonAVI aviEmptyRecycle = TCommonAVI::aviEmptyRecycle;
constexpr TCommonAVI aviDeleteFile = TCommonAVI::aviDeleteFile;

// The resource id of a common animation (150 ... 164); 0 for none.
int CommonAVIResourceId(TCommonAVI Kind);

// The module of the program itself, as a resource handle.
HMODULE ssProgramModule();

// A resource of a stand-in library: an export named "<type>:<name>" (for
// an animation "AVI:#152") that answers the resource's bytes.
using TssResourceExport = QByteArray (*)();
// The bytes of a resource of the module; empty when it has none. The
// program's own: the Qt resource ":/images/<type in lower case>/<name
// without '#'>.png", else its built-in clips "AVI" "#160" (copy files) and
// "#164" (delete file).
QByteArray ssFindResourceData(HMODULE Module, const QString& Type, const QString& Name);

// Where the open clip comes from.
enum class TssAnimateSource { asNone, asCommon, asProgram, asLibrary };

// An animation clip is a PNG frame strip: the frames side by side, their
// number in the PNG text "Frames" (else square frames), the time of a frame
// in "Interval" (milliseconds, else 80).
class TssAnimate : public TWinControlT<QWidget> {
public:
    explicit TssAnimate(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TssAnimate() override;

    TCommonAVI CommonAVI() const { return FCommonAVI; }
    // The program's own clip of the kind ("AVI" "#<id>"), else the resource
    // library's, else the painted common animation. aviNone closes the
    // animation.
    void SetCommonAVI(TCommonAVI Value);
    void SetResHandleId(HMODULE Handle, int Id);
    void SetResHandleName(HMODULE Handle, const QString& Name);
    HMODULE ResHandle() const { return FResHandle; }
    void SetResHandle(HMODULE Value);
    int ResId() const { return FResId; }
    void SetResId(int Value);
    const QString& ResName() const { return FResName; }
    void SetResName(const QString& Value);

    // Playing: Active plays from StartFrame to StopFrame (1-based; 0: the
    // last frame) Repetitions times (0: without end).
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    void Play(int FromFrame, int ToFrame, int Count);
    void Stop();
    void Seek(int Frame);
    bool Open() const { return FFrameCount > 0; }
    int FrameCount() const { return FFrameCount; }
    int FrameWidth() const { return FFrameSize.width(); }
    int FrameHeight() const { return FFrameSize.height(); }
    int CurrentFrame() const { return FFrame + 1; }
    int StartFrame = 1;
    int StopFrame = 0;
    int Repetitions = 0;
    bool Center = true;
    bool Transparent = false;
    TStyleElements StyleElements = TStyleElements::All();
    TNotifyEvent OnOpen;
    TNotifyEvent OnClose;
    TNotifyEvent OnStart;
    TNotifyEvent OnStop;

    TssAnimateSource Source() const { return FSource; }
    // The colour the background is filled with: the style's button face
    // while a custom style is active and the client is styled, else Color
    // (the button face when not set).
    TColor BackgroundColor() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TCommonAVI FCommonAVI = aviNone;
    TCommonAVI FPlatformAVI = aviNone; // the painted common animation
    HMODULE FResHandle = nullptr;
    int FResId = 0;
    QString FResName;
    QImage FStrip;
    int FFrameCount = 0;
    QSize FFrameSize;
    int FFrame = 0;
    int FFrom = 0;
    int FTo = 0;
    int FLeft = 0; // repetitions still to play (-1: without end)
    bool FActive = false;
    TssAnimateSource FSource = TssAnimateSource::asNone;
    QTimer* FTimer = nullptr;

    void Reopen();
    void CloseClip();
    void OpenCommon(TCommonAVI Kind);
    void Tick();
};

// ---- scroll bar ------------------------------------------------------------

enum class TScrollBarKind { sbHorizontal, sbVertical };

using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

// Fills its bounds whatever its kind. A wheel turn goes to OnMouseWheel,
// then (not handled) to OnMouseWheelDown or OnMouseWheelUp, then (still not
// handled) scrolls the bar.
class TssScrollBar : public TWinControlT<QScrollBar> {
public:
    explicit TssScrollBar(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    TScrollBarKind Kind() const;
    void SetKind(TScrollBarKind Value);
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return value(); }
    void SetPosition(int Value) { setValue(Value); }
    int SmallChange() const { return singleStep(); }
    void SetSmallChange(int Value) { setSingleStep(Value); }
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);

    TNotifyEvent OnChange;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;

    // Answers whether a handler took the turn.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);

protected:
    void wheelEvent(QWheelEvent* e) override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPageSize = 0;
    int FLargeChange = 1;
    void ApplyRange();
};

// ---- printer set-up ----------------------------------------------------------

// Control ids of the dialog's items, for OnShow handlers: the OK and Cancel
// buttons, the printer list, the paper sizes and the two orientations. The
// network button (1037) of the system's dialog does not exist here.
constexpr int ssPsdIdOK = 1;
constexpr int ssPsdIdCancel = 2;
constexpr int ssPsdIdPrinter = 1139;
constexpr int ssPsdIdPaperSize = 1137;
constexpr int ssPsdIdPortrait = 1056;
constexpr int ssPsdIdLandscape = 1057;
constexpr int ssPsdIdNetwork = 1037;

class TssPrinterSetupDialog : public TComponent {
public:
    explicit TssPrinterSetupDialog(TComponent* AOwner = nullptr);
    ~TssPrinterSetupDialog() override;

    // Shows the dialog; on OK the choice goes to Printer (when given) and to
    // PrinterName, PageSize and Orientation. Afterwards the floating-point
    // unit is put back into its default state. With no printer installed,
    // says so and answers false.
    virtual bool Execute();

    // The printer the choice is made for and applied to; not owned.
    QPrinter* Printer = nullptr;
    QString PrinterName;
    QPageSize PageSize;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;

    // Fired when the dialog is shown, with this object as sender.
    TNotifyEvent OnShow;
    // The dialog's item of that id while the dialog is shown; nullptr when
    // it has none (or no dialog is shown).
    QWidget* DialogItem(int Id) const;
    TForm* DialogForm() const { return FForm; }

protected:
    // The printers as the printer layer lists them (the printing takes
    // its printer from the same list).
    virtual QStringList PrinterNames() const;
    virtual QString DefaultPrinterName() const;
    virtual QList<QPageSize> PageSizes(const QString& Printer) const;
    // Status, model, location and comment of a printer.
    virtual QStringList PrinterDetails(const QString& Printer) const;

private:
    TForm* FForm = nullptr;
    std::map<int, QWidget*> FItems;

    bool RunDialog();
};

// ---- icon ------------------------------------------------------------------

class TssICon : public TObject {
public:
    TssICon() = default;

    // An icon file (".ico") or any image Qt reads; FileName becomes empty.
    // A stream or file that holds no image raises EInvalidGraphic.
    void LoadFromFile(const QString& Filename);
    void LoadFromStream(TStream& Stream);
    // As an icon file (".ico").
    void SaveToStream(TStream& Stream) const;

    // The icon the desktop associates with the file; for an icon file, its
    // image of that index. Empty for an empty or missing name.
    void ssLoadIConFromFile(const QString& sFileName, int index);
    // The desktop's icon of the file, 32 or 16 pixels, copied so that the
    // icon owns its image.
    void ssLoadIConFromExtFile(const QString& sFileName, bool Large);
    // Fills the whole image with Brush and draws the icon at (0, 0).
    void ssChangeIConToBitMap(QImage& Bitmap, const TBrush& Brush = TBrush()) const;

    const QString& FileName() const { return FFileName; }
    bool Empty() const { return FImages.isEmpty(); }
    int Width() const;
    int Height() const;
    // The images of the icon, the one drawn first.
    const QList<QImage>& Images() const { return FImages; }
    QIcon Icon() const;

private:
    QString FFileName;
    QList<QImage> FImages;

    void LoadBytes(const QByteArray& Bytes, int Index);
};

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EInvalidGraphic"); }
};
