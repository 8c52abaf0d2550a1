/*
 * Re-creates on Qt a window's system menu, animation clips, a scroll bar with a page size, the
 * printer set-up dialog and file icons. Menu objects for one window share a single item list held
 * by a child object of that window, and each edit of the list feeds back into the close box and a
 * close filter. An animation opens either a clip painted in code or a PNG strip looked up through
 * a module handle; a timer then moves the frame number that painting reads. The printer dialog
 * takes its start values from Printer or its own properties and writes back only after OK. The
 * icon loaders fill one list of images, whose first entry serves for size, drawing and saving.
 */
#include "controls/ssSysWrappers.h"

#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Streams.h"
#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssOSVer.h"
#include "util/ssRound.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <optional>

// ---- system menu ---------------------------------------------------------

// The menu of one window, a child object of the window (so it goes with
// it), and the filter that refuses the window manager's close while the
// Close item is missing or greyed.
class TssSysMenuData : public QObject {
public:
    // One line of the menu. A separator has no id to search for, so it can be reached by position
    // only.
    struct Item {
        Cardinal Id = 0; // 0: separator
        QString Caption;
        bool Enabled = true;
    };

    // Making the window the parent is also what lets ssSysMenuOf find this object again among the
    // window's children.
    explicit TssSysMenuData(QWidget* window) : QObject(window), FWindow(window)
    {
        setObjectName(QStringLiteral("ssSystemMenu"));
        // The items of the system's menu for the kind of frame.
        const auto* form = dynamic_cast<const TForm*>(window);
        // A window that is not a TForm gets the menu of a sizeable frame.
        const TFormBorderStyle style = form ? form->BorderStyle() : TFormBorderStyle::bsSizeable;
        // Dialog and tool frames have no Restore, Minimize and Maximize. Positions therefore
        // depend on the frame: Close is at 2 for bsDialog (Move, separator, Close) but at 6 for
        // bsSizeable.
        const bool dialog = style == TFormBorderStyle::bsDialog || style == TFormBorderStyle::bsToolWindow
            || style == TFormBorderStyle::bsSizeToolWin;
        if (!dialog)
            Items.push_back({SC_RESTORE, QStringLiteral("元のサイズに戻す(&R)")});
        Items.push_back({SC_MOVE, QStringLiteral("移動(&M)")});
        if (style == TFormBorderStyle::bsSizeable || style == TFormBorderStyle::bsSizeToolWin)
            Items.push_back({SC_SIZE, QStringLiteral("サイズ変更(&S)")});
        if (!dialog) {
            Items.push_back({SC_MINIMIZE, QStringLiteral("最小化(&N)")});
            Items.push_back({SC_MAXIMIZE, QStringLiteral("最大化(&X)")});
        }
        Items.push_back({0, QString()});
        Items.push_back({SC_CLOSE, QStringLiteral("閉じる(&C)\tAlt+F4")});
        // As an event filter the object sees the window's close event before the window does,
        // which is what lets it refuse the event.
        window->installEventFilter(this);
    }

    std::vector<Item> Items;

    // A deleted Close item counts like a greyed one: the search ends without a match and the
    // answer is false.
    bool CloseAllowed() const
    {
        for (const Item& i : Items)
            if (i.Id == SC_CLOSE)
                return i.Enabled;
        return false;
    }

    // The close box follows the Close item. A window that is shown already
    // keeps its native window (setting the flags the usual way would hide
    // and show it again, with the form's OnHide and OnShow).
    void Changed()
    {
        Qt::WindowFlags f = FWindow->windowFlags();
        // The first change switches to explicit hints. CustomizeWindowHint turns Qt's default
        // title-bar hints off, so the title, the system menu and the buttons have to be named here
        // or they would vanish with it.
        if (!(f & Qt::CustomizeWindowHint)) {
            f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // Only plain windows get the minimize and maximize buttons; dialogs and tool windows
            // have another type under the mask.
            if ((f & Qt::WindowType_Mask) == Qt::Window)
                f |= Qt::WindowMinMaxButtonsHint;
        }
        f.setFlag(Qt::WindowCloseButtonHint, CloseAllowed());
        // Once the hints are explicit, a change to any item other than Close ends here and leaves
        // the window alone.
        if (f == FWindow->windowFlags())
            return;
        // overrideWindowFlags only records the flags in the widget, so the native window has to be
        // told separately through its QWindow. Before a handle exists there is nothing to hide and
        // setWindowFlags will do.
        if (QWindow* handle = FWindow->windowHandle()) {
            FWindow->overrideWindowFlags(f);
            handle->setFlags(f);
        } else {
            FWindow->setWindowFlags(f);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // spontaneous() is true only for events from the window system, so a close() called by the
        // program still goes through. Ignoring the event keeps the window open, and returning true
        // keeps it from the window's own close handling.
        if (watched == FWindow && e->type() == QEvent::Close && e->spontaneous() && !CloseAllowed()) {
            e->ignore();
            return true;
        }
        return false;
    }

private:
    QWidget* FWindow;
};

namespace {

// Finds the menu data of a window or creates it at the first request. All TssSystemMenu objects
// for the same window work on this one list, so an item deleted through one is gone for the others
// too.
TssSysMenuData* ssSysMenuOf(QWidget* window)
{
    for (QObject* c : window->children())
        if (auto* d = dynamic_cast<TssSysMenuData*>(c))
            return d;
    return new TssSysMenuData(window);
}

} // namespace

TssSystemMenu::TssSystemMenu(TComponent* AOwner) : TComponent(AOwner)
{
    auto* form = dynamic_cast<TForm*>(AOwner);
    // The cast gives null for a missing owner as well as for one of another type, so both end in
    // the exception.
    if (!form)
        throw ESystemMenuError(QStringLiteral("TssSystemMenu.Createの引数がTForm型ではありません."));
    sysmenu = ssSysMenuOf(form);
}

TssSystemMenu::TssSystemMenu(TFromHandle, QWidget* Window) : TComponent(nullptr)
{
    // Window is used unchecked here; CreateFromHandle has already ruled out null and unsuitable
    // windows.
    sysmenu = ssSysMenuOf(Window);
}

std::unique_ptr<TssSystemMenu> TssSystemMenu::CreateFromHandle(QWidget* Value)
{
    // Only a top-level window with a frame has a system menu, so null, child widgets, frameless
    // windows, popups and tool tips are all refused.
    if (!Value || !Value->isWindow() || Value->windowFlags().testFlag(Qt::FramelessWindowHint)
        || (Value->windowFlags() & Qt::WindowType_Mask) == Qt::Popup
        || (Value->windowFlags() & Qt::WindowType_Mask) == Qt::ToolTip)
        throw ESystemMenuError(QStringLiteral("指定されたHandle値からシステムメニューを取得できません."));
    return std::unique_ptr<TssSystemMenu>(new TssSystemMenu(TFromHandle {}, Value));
}

TssSystemMenu::~TssSystemMenu() = default;

TssSysMenuData* TssSystemMenu::Data() const
{
    // The static cast holds because both constructors fill sysmenu from ssSysMenuOf and nothing
    // else.
    return static_cast<TssSysMenuData*>(sysmenu.data());
}

QWidget* TssSystemMenu::Window() const
{
    return sysmenu ? static_cast<QWidget*>(sysmenu->parent()) : nullptr;
}

// Turns id into an index into Items, or -1. fFlag decides how id is read: in a bsDialog menu, 2
// under MF_BYPOSITION and SC_CLOSE otherwise both give index 2.
int TssSystemMenu::FindItem(Cardinal id) const
{
    TssSysMenuData* d = Data();
    if (!d)
        return -1;
    if (fFlag == MF_BYPOSITION)
        return id < d->Items.size() ? int(id) : -1;
    // Id 0 never matches, otherwise a search for 0 would hit the separator.
    for (std::size_t i = 0; i < d->Items.size(); ++i)
        if (d->Items[i].Id == id && id != 0)
            return int(i);
    return -1;
}

bool TssSystemMenu::DeleteItem(Cardinal id)
{
    const int at = FindItem(id);
    if (at < 0)
        return false;
    // The items behind the deleted one move up by one, so a caller that deletes several by
    // position has to start with the highest.
    Data()->Items.erase(Data()->Items.begin() + at);
    Data()->Changed();
    return true;
}

// Answers the state before the call, or -1 for an unknown item. Disabling an enabled item twice
// gives MF_ENABLED first and MF_GRAYED the second time.
int TssSystemMenu::SetItemEnabled(Cardinal id, bool Enabled)
{
    const int at = FindItem(id);
    if (at < 0)
        return -1;
    TssSysMenuData::Item& item = Data()->Items[std::size_t(at)];
    // The old state has to be read before the assignment below overwrites it.
    const int previous = item.Enabled ? int(MF_ENABLED) : int(MF_GRAYED);
    item.Enabled = Enabled;
    Data()->Changed();
    return previous;
}

int TssSystemMenu::EnableItem(Cardinal id)
{
    return SetItemEnabled(id, true);
}

int TssSystemMenu::DisableItem(Cardinal id)
{
    return SetItemEnabled(id, false);
}

int TssSystemMenu::ItemCount() const
{
    return Data() ? int(Data()->Items.size()) : 0;
}

Cardinal TssSystemMenu::ItemId(int Position) const
{
    // 0 is the answer for a separator and for a position out of range alike; ItemCount() tells
    // them apart. Position is tested for being negative before the cast to an unsigned index.
    return Data() && Position >= 0 && Position < ItemCount() ? Data()->Items[std::size_t(Position)].Id : 0;
}

bool TssSystemMenu::ItemEnabled(int Position) const
{
    return Data() && Position >= 0 && Position < ItemCount() && Data()->Items[std::size_t(Position)].Enabled;
}

QString TssSystemMenu::ItemCaption(int Position) const
{
    return Data() && Position >= 0 && Position < ItemCount() ? Data()->Items[std::size_t(Position)].Caption : QString();
}

// ---- animation -----------------------------------------------------------

namespace {

constexpr int ssAniCommonFrames = 16;
constexpr int ssAniInterval = 80;

// The handle that stands for the program's own module.
char ssAniProgramModuleTag;

// The maker's resource library, loaded at its first use and kept.
HMODULE ssAniQuenbar()
{
    // Only a successful load is remembered. While the handle is null, the next call tries again.
    static HMODULE handle = nullptr;
    if (!handle)
        handle = LoadLibraryFromBin(QStringLiteral("QUENBAR.DLL"));
    return handle;
}

// The frame size in pixels. The fixed coordinates in ssAniPaintCommon are laid out for these
// sizes, so the two have to change together.
QSize ssAniCommonSize(TCommonAVI kind)
{
    switch (kind) {
    case aviFindFolder:
    case aviFindFile:
    case aviFindComputer:
        return {96, 60};
    default:
        return {272, 60};
    }
}

void ssAniFolder(QPainter& p, const QRectF& r)
{
    // The tab goes first and reaches down to 30 % of the height; the body starts at 18 % and
    // covers its lower part.
    p.setPen(QPen(QColor(0xA0, 0x78, 0x20), 1));
    p.setBrush(QColor(0xE8, 0xC0, 0x50));
    QPainterPath tab;
    tab.addRoundedRect(QRectF(r.left(), r.top(), r.width() * 0.45, r.height() * 0.3), 2, 2);
    p.drawPath(tab);
    p.setBrush(QColor(0xF6, 0xD7, 0x6E));
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.18, r.width(), r.height() * 0.82), 2, 2);
}

// Draws a page centred on c; scale 1 gives 14 by 18 pixels. The outline is closed by hand because
// its top right corner is cut off.
void ssAniSheet(QPainter& p, const QPointF& c, qreal scale)
{
    // Keeps the geometry below from working with a zero or negative size.
    if (scale <= 0.05)
        return;
    const qreal w = 14 * scale, h = 18 * scale;
    const QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - w * 0.3, r.top());
    path.lineTo(r.right(), r.top() + w * 0.3);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.setPen(QPen(QColor(0x70, 0x90, 0xC0), 1));
    for (int i = 1; i <= 3; ++i) {
        // Three text lines at 43 %, 61 % and 79 % of the height.
        const qreal y = r.top() + h * (0.25 + 0.18 * i);
        p.drawLine(QPointF(r.left() + w * 0.2, y), QPointF(r.right() - w * 0.2, y));
    }
}

// The flag recycle changes the fill colour only. The body narrows towards the bottom, and the
// slats at 35 %, 50 % and 65 % of the width stay inside it.
void ssAniBin(QPainter& p, const QRectF& r, bool recycle)
{
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(recycle ? QColor(0xB8, 0xD8, 0xB8) : QColor(0xC8, 0xC8, 0xC8));
    QPolygonF body;
    body << QPointF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.2) << QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.2)
         << QPointF(r.right() - r.width() * 0.2, r.bottom()) << QPointF(r.left() + r.width() * 0.2, r.bottom());
    p.drawPolygon(body);
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.08, r.width(), r.height() * 0.12));
    for (int i = 1; i <= 3; ++i) {
        const qreal x = r.left() + r.width() * (0.2 + 0.15 * i);
        p.drawLine(QPointF(x, r.top() + r.height() * 0.32), QPointF(x, r.bottom() - r.height() * 0.1));
    }
}

void ssAniComputer(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xD0, 0xD0, 0xD0));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.7));
    p.setBrush(QColor(0x30, 0x60, 0xA0));
    p.drawRect(QRectF(r.left() + 3, r.top() + 3, r.width() - 6, r.height() * 0.7 - 6));
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.8, r.width() * 0.6, r.height() * 0.2));
}

// c is the centre of the lens, not of the whole drawing: the handle reaches 13 pixels further
// right and down.
void ssAniMagnifier(QPainter& p, const QPointF& c)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
    p.drawLine(c + QPointF(6, 6), c + QPointF(13, 13));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(QColor(0xE0, 0xF0, 0xFF, 0xB0));
    p.drawEllipse(c, 8, 8);
}

// One frame of a common animation, painted into the frame's rectangle.
void ssAniPaintCommon(QPainter& p, TCommonAVI kind, int frame, const QPointF& at)
{
    // t stays below 1: frame 15 gives 0.9375. In a loop the circling magnifier therefore goes on
    // into frame 0 without standing still for a frame.
    const qreal t = qreal(frame) / ssAniCommonFrames;
    // Paired with the restore at the end. Without it the translations would add up when a strip is
    // painted frame after frame with the same painter.
    p.save();
    p.translate(at);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal pi = 3.14159265358979;
    // The path of a flying sheet: u = 0 gives (30, 34) over the left folder, u = 0.5 the top at
    // (136, 10), u = 1 gives (242, 34) over the right one.
    auto arc = [&](qreal u) { return QPointF(30 + (242 - 30) * u, 34 - 24 * std::sin(pi * u)); };
    switch (kind) {
    case aviCopyFiles:
    case aviCopyFile:
        ssAniFolder(p, QRectF(8, 20, 44, 32));
        ssAniFolder(p, QRectF(220, 20, 44, 32));
        ssAniSheet(p, arc(t), 1);
        // The second sheet flies half a pass ahead, and fmod brings it back to the start: at frame
        // 10, t = 0.625 becomes 1.125 and then 0.125.
        if (kind == aviCopyFiles)
            ssAniSheet(p, arc(std::fmod(t + 0.5, 1.0)), 1);
        break;
    case aviRecycleFile:
        ssAniFolder(p, QRectF(8, 20, 44, 32));
        ssAniBin(p, QRectF(224, 14, 36, 42), true);
        // The sheet shrinks on its way to the bin, from full size to about 0.72 in the last frame.
        ssAniSheet(p, arc(t), 1 - 0.3 * t);
        break;
    case aviEmptyRecycle:
        ssAniBin(p, QRectF(12, 14, 36, 42), true);
        ssAniSheet(p, arc(t), 1 - t);
        break;
    case aviDeleteFile:
        ssAniFolder(p, QRectF(8, 20, 44, 32));
        ssAniSheet(p, arc(t), 1 - t);
        break;
    case aviFindFolder:
    case aviFindFile:
    case aviFindComputer: {
        if (kind == aviFindFolder)
            ssAniFolder(p, QRectF(30, 16, 36, 28));
        else if (kind == aviFindFile)
            ssAniSheet(p, QPointF(48, 30), 1.6);
        else
            ssAniComputer(p, QRectF(30, 12, 36, 36));
        // The lens circles on an ellipse around (44, 28), 18 pixels to either side and 10 up and
        // down.
        ssAniMagnifier(p, QPointF(44 + 18 * std::cos(2 * pi * t), 28 + 10 * std::sin(2 * pi * t)));
        break;
    }
    case aviNone:
        break;
    }
    p.restore();
}

// A clip of the program: the frames of a kind side by side in a PNG strip.
QByteArray ssAniProgramClip(TCommonAVI kind)
{
    static std::map<TCommonAVI, QByteArray> cache;
    // A reference to the map entry itself, so writing through the buffer below fills the cache. An
    // empty entry means the strip has not been drawn yet.
    QByteArray& bytes = cache[kind];
    if (bytes.isEmpty()) {
        const QSize frame = ssAniCommonSize(kind);
        // A file-operation strip is 16 × 272 = 4352 pixels wide and 60 high.
        QImage strip(frame.width() * ssAniCommonFrames, frame.height(), QImage::Format_ARGB32);
        strip.fill(Qt::transparent);
        {
            // The painter lives in a block of its own so that it has finished with the image
            // before the image is saved.
            QPainter p(&strip);
            for (int i = 0; i < ssAniCommonFrames; ++i)
                ssAniPaintCommon(p, kind, i, QPointF(i * frame.width(), 0));
        }
        // The two texts travel inside the PNG. Reopen reads them back under the same keys to learn
        // the frame count and the timer interval.
        strip.setText(QStringLiteral("Frames"), QString::number(ssAniCommonFrames));
        strip.setText(QStringLiteral("Interval"), QString::number(ssAniInterval));
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        strip.save(&buf, "PNG");
    }
    return bytes;
}

} // namespace

// The number becomes a resource name such as "#160" in SetCommonAVI. 0 means that there is no
// resource for the kind.
int CommonAVIResourceId(TCommonAVI Kind)
{
    switch (Kind) {
    case aviFindFolder: return 150;
    case aviFindFile: return 151;
    case aviFindComputer: return 152;
    case aviCopyFiles: return 160;
    case aviCopyFile: return 161;
    case aviRecycleFile: return 162;
    case aviEmptyRecycle: return 163;
    case aviDeleteFile: return 164;
    case aviNone: break;
    }
    return 0;
}

HMODULE ssProgramModule()
{
    // Only the address matters: it is not null and differs from every loaded module.
    // ssFindResourceData compares it before it calls into a module; it must never reach
    // GetProcAddress.
    return reinterpret_cast<HMODULE>(&ssAniProgramModuleTag);
}

// Answers the bytes of a resource, or an empty array when it is not found. For the program's
// module the source is an image in the Qt resources, for a library an exported function that
// delivers the data.
QByteArray ssFindResourceData(HMODULE Module, const QString& Type, const QString& Name)
{
    if (!Module || Name.isEmpty())
        return {};
    if (Module == ssProgramModule()) {
        // Type "AVI" and name "#160" give ":/images/avi/160.png". Such an image wins over the
        // drawn clips below.
        QString file = Name;
        if (file.startsWith(u'#'))
            file.remove(0, 1);
        QFile f(QStringLiteral(":/images/%1/%2.png").arg(Type.toLower(), file));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll();
        // The program's own copy-files and delete-file clips, drawn once.
        if (Type.compare(QLatin1String("AVI"), Qt::CaseInsensitive) == 0) {
            if (Name == QLatin1String("#160"))
                return ssAniProgramClip(aviCopyFiles);
            if (Name == QLatin1String("#164"))
                return ssAniProgramClip(aviDeleteFile);
        }
        return {};
    }
    // The export is named type, colon, name, for example "AVI:#160". Upper and lower case are kept
    // here, unlike in the program's own paths.
    const QByteArray exportName = (Type + u':' + Name).toLatin1();
    FARPROC proc = GetProcAddress(Module, exportName.constData());
    if (!proc)
        return {};
    // The export is called as a function, so a library must give it exactly the signature of
    // TssResourceExport.
    return reinterpret_cast<TssResourceExport>(proc)();
}

TssAnimate::TssAnimate(TComponent* AOwner, QWidget* parent) : TWinControlT<QWidget>(AOwner, parent)
{
    setFocusPolicy(Qt::NoFocus);
    FTimer = new QTimer(this);
    QObject::connect(FTimer, &QTimer::timeout, this, [this] { Tick(); });
    resize(100, 80);
}

TssAnimate::~TssAnimate() = default;

TColor TssAnimate::BackgroundColor() const
{
    // An active custom style overrides Color, but only while seClient is among the StyleElements.
    if (TStyleManager::IsCustomStyleActive() && StyleElements.Contains(seClient))
        return QColorToColor(palette().color(QPalette::Button));
    return Color() == clDefault ? clBtnFace : Color();
}

// Resets everything about the open clip but leaves FActive to the callers: Reopen still needs to
// know whether a clip was playing.
void TssAnimate::CloseClip()
{
    // Asked before the fields are reset, so that OnClose fires only when there was a clip. The
    // handler runs after the reset and finds the control closed.
    const bool wasOpen = Open();
    FTimer->stop();
    FStrip = QImage();
    FFrameCount = 0;
    FFrameSize = QSize();
    FFrame = 0;
    FSource = TssAnimateSource::asNone;
    if (wasOpen && OnClose)
        OnClose(this);
    update();
}

void TssAnimate::OpenCommon(TCommonAVI Kind)
{
    FPlatformAVI = Kind;
    // Common clip and module resource exclude each other, so choosing one clears the fields of the
    // other.
    FResHandle = nullptr;
    FResId = 0;
    FResName.clear();
    Reopen();
}

// Closes the current clip and opens the one the source fields describe, going on with playback if
// it was running. When the fields name no usable clip, the control simply stays closed.
void TssAnimate::Reopen()
{
    const bool play = FActive;
    FTimer->stop();
    CloseClip();
    // A common clip takes precedence over a module resource, which is why the resource setters set
    // FPlatformAVI to aviNone before they come here.
    if (FPlatformAVI != aviNone) {
        FFrameCount = ssAniCommonFrames;
        FFrameSize = ssAniCommonSize(FPlatformAVI);
        FSource = TssAnimateSource::asCommon;
    } else if (FResHandle && (FResId != 0 || !FResName.isEmpty())) {
        // An id wins over a name and is written with a number sign: 160 becomes "#160".
        const QString name = FResId != 0 ? QStringLiteral("#%1").arg(FResId) : FResName;
        const QImage strip = QImage::fromData(ssFindResourceData(FResHandle, QStringLiteral("AVI"), name), "PNG");
        if (!strip.isNull()) {
            bool ok = false;
            int frames = strip.text(QStringLiteral("Frames")).toInt(&ok);
            // A strip without a usable frame count is taken to have square frames: 480 by 60
            // pixels give 8 frames.
            if (!ok || frames <= 0)
                frames = qMax(1, strip.width() / qMax(1, strip.height()));
            FStrip = strip;
            FFrameCount = frames;
            FFrameSize = QSize(strip.width() / frames, strip.height());
            FSource = FResHandle == ssProgramModule() ? TssAnimateSource::asProgram : TssAnimateSource::asLibrary;
            const int interval = strip.text(QStringLiteral("Interval")).toInt(&ok);
            FTimer->setInterval(ok && interval > 0 ? interval : ssAniInterval);
        }
    }
    if (FSource == TssAnimateSource::asCommon)
        FTimer->setInterval(ssAniInterval);
    // OnOpen comes before the restart, so values a handler gives to StartFrame, StopFrame or
    // Repetitions already count for it.
    if (Open() && OnOpen)
        OnOpen(this);
    // Cleared first, because a clip that failed to open must not be left marked as playing; Play
    // sets it again.
    FActive = false;
    if (play && Open())
        SetActive(true);
    update();
}

void TssAnimate::SetCommonAVI(TCommonAVI Value)
{
    FCommonAVI = Value;
    // Up to that system the common clip is used directly. Above it the program's resource is tried
    // first, then the library's, and the common clip is the last resort.
    if (!TssOSVer().isAboveWinVista()) {
        OpenCommon(Value);
        return;
    }
    if (Value == aviNone) {
        FPlatformAVI = aviNone;
        FResHandle = nullptr;
        FResId = 0;
        FResName.clear();
        FActive = false;
        CloseClip();
        return;
    }
    const int id = CommonAVIResourceId(Value);
    const QString name = QStringLiteral("#%1").arg(id);
    try {
        HMODULE module = nullptr;
        // This lookup only tests whether the resource exists; Reopen fetches the data again when
        // the module and id are set.
        if (!ssFindResourceData(ssProgramModule(), QStringLiteral("AVI"), name).isEmpty())
            module = ssProgramModule();
        else if (HMODULE lib = ssAniQuenbar(); lib && !ssFindResourceData(lib, QStringLiteral("AVI"), name).isEmpty())
            module = lib;
        if (module) {
            FPlatformAVI = aviNone;
            SetResHandleId(module, id);
            // Data can be found and still not decode as a PNG. Then the control is not open and
            // the code goes on to OpenCommon, which clears the resource fields again.
            if (Open())
                return;
        }
    } catch (...) {
        // Any failure on the way leaves the platform's animation.
    }
    OpenCommon(Value);
}

// A null handle together with id 0 only clears the fields; nothing is reopened and a clip that is
// open stays.
void TssAnimate::SetResHandleId(HMODULE Handle, int Id)
{
    FResHandle = Handle;
    FResId = Id;
    FResName.clear();
    if (Handle || Id != 0) {
        FPlatformAVI = aviNone;
        Reopen();
    }
}

void TssAnimate::SetResHandleName(HMODULE Handle, const QString& Name)
{
    FResHandle = Handle;
    FResName = Name;
    FResId = 0;
    if (Handle || !Name.isEmpty()) {
        FPlatformAVI = aviNone;
        Reopen();
    }
}

// Keeps the id and the name, so handle and id can be set in either order. While one of them is
// missing, Reopen closes the clip and opens nothing.
void TssAnimate::SetResHandle(HMODULE Value)
{
    FResHandle = Value;
    FPlatformAVI = aviNone;
    Reopen();
}

// Id and name replace each other; an old name left in place could be used once the id goes back to
// 0.
void TssAnimate::SetResId(int Value)
{
    FResId = Value;
    FResName.clear();
    FPlatformAVI = aviNone;
    Reopen();
}

void TssAnimate::SetResName(const QString& Value)
{
    FResName = Value;
    FResId = 0;
    FPlatformAVI = aviNone;
    Reopen();
}

void TssAnimate::SetActive(bool Value)
{
    if (Value)
        Play(StartFrame, StopFrame, Repetitions);
    else
        Stop();
}

// Callers count frames from 1, the fields from 0, and ToFrame 0 or less means the last frame. In a
// clip of 16 frames, Play(3, 0, 2) gives FFrom 2, FTo 15 and two passes.
void TssAnimate::Play(int FromFrame, int ToFrame, int Count)
{
    if (!Open())
        return;
    FFrom = qBound(1, FromFrame, FFrameCount) - 1;
    FTo = (ToFrame <= 0 ? FFrameCount : qBound(1, ToFrame, FFrameCount)) - 1;
    // An end before the start shrinks the range to the start frame: Play(5, 2, 1) shows frame 5
    // only.
    if (FTo < FFrom)
        FTo = FFrom;
    // -1 stands for endless repetition.
    FLeft = Count <= 0 ? -1 : Count;
    FFrame = FFrom;
    FActive = true;
    FTimer->start();
    if (OnStart)
        OnStart(this);
    update();
}

void TssAnimate::Stop()
{
    // OnStop fires only if the clip was playing, and after the state has changed, so a handler
    // finds the clip stopped.
    const bool was = FActive;
    FActive = false;
    FTimer->stop();
    if (was && OnStop)
        OnStop(this);
}

void TssAnimate::Seek(int Frame)
{
    if (!Open())
        return;
    // Stopped first, since a running timer would move on from the chosen frame at its next tick.
    Stop();
    FFrame = qBound(1, Frame, FFrameCount) - 1;
    update();
}

void TssAnimate::Tick()
{
    if (!FActive)
        return;
    if (FFrame < FTo) {
        ++FFrame;
    } else if (FLeft < 0 || --FLeft > 0) {
        FFrame = FFrom;
    } else {
        Stop();
    }
    update();
}

void TssAnimate::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!Transparent)
        p.fillRect(rect(), ColorToQColor(BackgroundColor()));
    if (!Open())
        return;
    // The offset may be negative, which cuts a wide clip evenly on both sides: a frame of 272 by
    // 60 in the default size of 100 by 80 starts at (-86, 10).
    const QPoint at = Center ? QPoint((width() - FFrameSize.width()) / 2, (height() - FFrameSize.height()) / 2) : QPoint(0, 0);
    // A common clip is painted afresh each time. Otherwise the frame is cut from the strip: with
    // frames 272 wide, index 3 starts at x = 816.
    if (FSource == TssAnimateSource::asCommon)
        ssAniPaintCommon(p, FPlatformAVI, FFrame, at);
    else
        p.drawImage(at, FStrip, QRect(FFrame * FFrameSize.width(), 0, FFrameSize.width(), FFrameSize.height()));
}

// ---- scroll bar ------------------------------------------------------------

TssScrollBar::TssScrollBar(TComponent* AOwner, QWidget* parent) : TWinControlT<QScrollBar>(AOwner, parent)
{
    setOrientation(Qt::Horizontal);
    setSingleStep(1);
    ApplyRange();
    // The bar takes the whole of its bounds (the system's bar could keep a
    // standard width at one edge); Qt's bar fills its geometry as it is.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // OnChange is looked up at each signal, so it can be assigned later. It also fires when a new
    // range forces the value to move.
    QObject::connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (OnChange)
            OnChange(this);
    });
}

TScrollBarKind TssScrollBar::Kind() const
{
    return orientation() == Qt::Vertical ? TScrollBarKind::sbVertical : TScrollBarKind::sbHorizontal;
}

void TssScrollBar::SetKind(TScrollBarKind Value)
{
    setOrientation(Value == TScrollBarKind::sbVertical ? Qt::Vertical : Qt::Horizontal);
}

void TssScrollBar::ApplyRange()
{
    // A page of PageSize ends at Max: the last position is Max - PageSize + 1.
    const int last = qMax(FMin, FMax - qMax(0, FPageSize - 1));
    // With Min 0, Max 100 and PageSize 10 the range is 0 to 91; with PageSize 0 it is 0 to 100. A
    // page larger than the whole range leaves Min as the only position.
    setRange(FMin, last);
    // While a page size is set, paging moves by it and LargeChange has no effect.
    setPageStep(FPageSize > 0 ? FPageSize : FLargeChange);
}

void TssScrollBar::SetMin(int Value)
{
    FMin = Value;
    ApplyRange();
}

void TssScrollBar::SetMax(int Value)
{
    FMax = Value;
    ApplyRange();
}

void TssScrollBar::SetLargeChange(int Value)
{
    FLargeChange = Value;
    ApplyRange();
}

void TssScrollBar::SetPageSize(int Value)
{
    FPageSize = Value;
    ApplyRange();
}

// The general handler is asked first, the one for the direction only if that left the event
// unhandled. A delta of 0 reaches the general handler alone.
bool TssScrollBar::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (!handled) {
        if (WheelDelta < 0 && OnMouseWheelDown)
            OnMouseWheelDown(this, Shift, MousePos, handled);
        else if (WheelDelta > 0 && OnMouseWheelUp)
            OnMouseWheelUp(this, Shift, MousePos, handled);
    }
    return handled;
}

void TssScrollBar::wheelEvent(QWheelEvent* e)
{
    TShiftState shift;
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier)
        shift << ssShift;
    if (m & Qt::ControlModifier)
        shift << ssCtrl;
    if (m & Qt::AltModifier)
        shift << ssAlt;
    const QPoint delta = e->angleDelta();
    // The horizontal delta counts only when there is no vertical one.
    const int wheel = delta.y() != 0 ? delta.y() : delta.x();
    const QPoint global = e->globalPosition().toPoint();
    // A handled event skips the base class, so the bar does not move; otherwise it scrolls as
    // usual.
    if (DoMouseWheel(shift, wheel, TPoint {global.x(), global.y()})) {
        e->accept();
        return;
    }
    QScrollBar::wheelEvent(e);
}

// ---- printer set-up ----------------------------------------------------------

TssPrinterSetupDialog::TssPrinterSetupDialog(TComponent* AOwner) : TComponent(AOwner)
{
}

TssPrinterSetupDialog::~TssPrinterSetupDialog() = default;

QStringList TssPrinterSetupDialog::PrinterNames() const
{
    return GetInstalledPrinterNames();
}

QString TssPrinterSetupDialog::DefaultPrinterName() const
{
    return GetDefaultPrinterName();
}

namespace {

// The printer of that name as the printer layer knows it (the list the
// printing takes its printer from), nullptr for an unknown name.
std::optional<TPrinterDescription> PsdFindPrinter(const QString& Printer)
{
    // Names are compared exactly, including case. The result is a copy, independent of the list it
    // was found in.
    for (const TPrinterDescription& d : GetInstalledPrinters())
        if (d.Name == Printer)
            return d;
    return std::nullopt;
}

} // namespace

QList<QPageSize> TssPrinterSetupDialog::PageSizes(const QString& Printer) const
{
    // The papers the printing can put a page on: a printer that only
    // writes files has no print queue to ask, yet takes every paper.
    QList<QPageSize> sizes;
    // An unknown printer gives an empty list, and paper codes without a valid Qt page size are
    // left out.
    if (const auto d = PsdFindPrinter(Printer))
        for (int code : d->PaperCodes)
            if (const QPageSize s = PaperCodeToPageSize(code); s.isValid())
                sizes << s;
    return sizes;
}

// Answers state, driver, port and comment in this order, which the captions in RunDialog rely on.
// For an unknown printer the list is empty.
QStringList TssPrinterSetupDialog::PrinterDetails(const QString& Printer) const
{
    const auto d = PsdFindPrinter(Printer);
    if (!d)
        return {};
    // A printer that only writes files is always ready; a queue says its
    // own state.
    QString state = QStringLiteral("準備完了"), comment;
    if (d->HasQueue) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(Printer);
        comment = info.description();
        switch (info.state()) {
        case QPrinter::Idle: break;
        case QPrinter::Active: state = QStringLiteral("印刷中"); break;
        case QPrinter::Aborted: state = QStringLiteral("中止"); break;
        case QPrinter::Error: state = QStringLiteral("エラー"); break;
        }
    }
    return {state, d->Driver, d->Port, comment};
}

QWidget* TssPrinterSetupDialog::DialogItem(int Id) const
{
    const auto it = FItems.find(Id);
    // There is an answer only while the dialog is running; FForm is null otherwise, because the
    // widgets go when RunDialog returns.
    return FForm && it != FItems.end() ? it->second : nullptr;
}

bool TssPrinterSetupDialog::Execute()
{
    bool result = false;
    try {
        // The control word is reset on both ways out, so an exception from the dialog does not
        // skip it.
        result = RunDialog();
    } catch (...) {
        ResetFPUControlWord();
        throw;
    }
    // Printer drivers may leave another floating-point mode behind.
    ResetFPUControlWord();
    return result;
}

bool TssPrinterSetupDialog::RunDialog()
{
    const QStringList printers = PrinterNames();
    QWidget* parentWindow = nullptr;
    // Walks up the owner chain to the nearest windowed control; its window becomes the parent of
    // the warning box.
    for (TComponent* o = Owner(); o && !parentWindow; o = o->Owner())
        if (auto* w = dynamic_cast<TWinControl*>(o))
            parentWindow = w->Widget()->window();
    if (printers.isEmpty()) {
        QMessageBox::warning(parentWindow, QStringLiteral("警告"),
                             QStringLiteral("プリンタがインストールされていません。"));
        return false;
    }

    // A given Printer supplies the start values, otherwise the dialog's own properties do. An
    // unknown name falls back to the default printer and then to the first in the list, which is
    // not empty at this point.
    QString current = Printer ? Printer->printerName() : PrinterName;
    if (!printers.contains(current))
        current = printers.contains(DefaultPrinterName()) ? DefaultPrinterName() : printers.first();
    const QPageSize startSize = Printer ? Printer->pageLayout().pageSize() : PageSize;
    const QPageLayout::Orientation startOrientation = Printer ? Printer->pageLayout().orientation() : Orientation;

    // The form lives on the stack and owns the controls created below, so they need no delete. It
    // gets an owner only if that is a windowed control.
    TForm form(dynamic_cast<TWinControl*>(Owner()) ? Owner() : nullptr);
    form.setObjectName(QStringLiteral("fmssPrinterSetup"));
    form.SetCaption(QStringLiteral("プリンタの設定"));
    form.SetBorderStyle(TFormBorderStyle::bsDialog);
    form.Position = TPosition::poScreenCenter;
    form.SetFont(TFont());
    form.SetClientSize(424, 262);

    auto* grpPrinter = new QGroupBox(QStringLiteral("プリンタ"), &form);
    grpPrinter->setGeometry(8, 8, 408, 132);
    auto* lblName = new QLabel(QStringLiteral("プリンタ名(&N):"), grpPrinter);
    lblName->setGeometry(12, 26, 96, 20);
    auto* cmbPrinter = new QComboBox(grpPrinter);
    cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    cmbPrinter->setGeometry(110, 24, 286, 24);
    cmbPrinter->addItems(printers);
    lblName->setBuddy(cmbPrinter);
    const char* detailCaptions[] = {"状態:", "種類:", "場所:", "コメント:"};
    QLabel* details[4];
    // The rows are 18 pixels apart, at y = 56, 74, 92 and 110, and each index stands for the same
    // detail as in PrinterDetails.
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(detailCaptions[i]), grpPrinter);
        caption->setGeometry(12, 56 + 18 * i, 96, 18);
        details[i] = new QLabel(grpPrinter);
        details[i]->setObjectName(QStringLiteral("lblDetail%1").arg(i));
        details[i]->setGeometry(110, 56 + 18 * i, 286, 18);
    }

    auto* grpPaper = new QGroupBox(QStringLiteral("用紙"), &form);
    grpPaper->setGeometry(8, 148, 250, 70);
    auto* lblSize = new QLabel(QStringLiteral("サイズ(&Z):"), grpPaper);
    lblSize->setGeometry(12, 30, 70, 20);
    auto* cmbSize = new QComboBox(grpPaper);
    cmbSize->setObjectName(QStringLiteral("cmbPaperSize"));
    cmbSize->setGeometry(84, 28, 154, 24);
    lblSize->setBuddy(cmbSize);

    auto* grpOrientation = new QGroupBox(QStringLiteral("印刷の向き"), &form);
    grpOrientation->setGeometry(266, 148, 150, 70);
    auto* rbPortrait = new QRadioButton(QStringLiteral("縦(&O)"), grpOrientation);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rbPortrait->setGeometry(14, 22, 120, 20);
    auto* rbLandscape = new QRadioButton(QStringLiteral("横(&A)"), grpOrientation);
    rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
    rbLandscape->setGeometry(14, 44, 120, 20);
    (startOrientation == QPageLayout::Landscape ? rbLandscape : rbPortrait)->setChecked(true);

    auto* btnOK = new TButton(&form, &form);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(244, 228, 82, 26);
    btnOK->Default = true;
    btnOK->ModalResult = mrOk;
    auto* btnCancel = new TButton(&form, &form);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("キャンセル"));
    btnCancel->SetBounds(334, 228, 82, 26);
    btnCancel->Cancel = true;
    btnCancel->ModalResult = mrCancel;

    QWidget::setTabOrder(cmbPrinter, cmbSize);
    QWidget::setTabOrder(cmbSize, rbPortrait);
    QWidget::setTabOrder(rbPortrait, rbLandscape);
    QWidget::setTabOrder(rbLandscape, btnOK);
    QWidget::setTabOrder(btnOK, btnCancel);

    // The sizes and details of the chosen printer; the size chosen so far
    // stays when the printer has it.
    std::vector<QPageSize> sizes;
    auto fillPrinter = [&](const QString& name) {
        // Has to be read before the box and the vector are cleared. The two run in parallel, so
        // the box's index is valid for both; at the first call the box is empty and startSize is
        // used.
        const QPageSize keep = cmbSize->currentIndex() >= 0 && std::size_t(cmbSize->currentIndex()) < sizes.size()
            ? sizes[std::size_t(cmbSize->currentIndex())] : startSize;
        sizes.clear();
        cmbSize->clear();
        int select = -1;
        for (const QPageSize& s : PageSizes(name)) {
            // isEquivalentTo compares the dimensions and not the name, so a paper is found again
            // even if another printer calls it differently.
            if (select < 0 && keep.isValid() && s.isEquivalentTo(keep))
                select = int(sizes.size());
            sizes.push_back(s);
            cmbSize->addItem(s.name());
        }
        if (select < 0) {
            for (std::size_t i = 0; i < sizes.size() && select < 0; ++i)
                if (sizes[i].id() == QPageSize::A4)
                    select = int(i);
        }
        // The order of choice is the previous size, A4, the first entry. Without any size the
        // index stays -1.
        cmbSize->setCurrentIndex(select < 0 && !sizes.empty() ? 0 : select);
        const QStringList d = PrinterDetails(name);
        for (int i = 0; i < 4; ++i)
            details[i]->setText(d.value(i));
    };
    cmbPrinter->setCurrentIndex(int(printers.indexOf(current)));
    // Called directly, since the signal is connected only on the next line and setCurrentIndex had
    // no listener yet.
    fillPrinter(current);
    QObject::connect(cmbPrinter, &QComboBox::currentTextChanged, &form, [&](const QString& name) { fillPrinter(name); });

    // Filled before the form is shown, so that an OnShow handler can already reach the controls
    // through DialogItem.
    FItems = {{ssPsdIdOK, btnOK}, {ssPsdIdCancel, btnCancel}, {ssPsdIdPrinter, cmbPrinter}, {ssPsdIdPaperSize, cmbSize},
              {ssPsdIdPortrait, rbPortrait}, {ssPsdIdLandscape, rbLandscape}};
    FForm = &form;
    form.OnShow = [this](TObject*) {
        if (OnShow)
            OnShow(this);
    };
    form.SetActiveControl(nullptr);
    cmbPrinter->setFocus();
    TModalResult r = mrCancel;
    try {
        r = form.ShowModal();
    } catch (...) {
        // The form is about to be destroyed, so these pointers have to go on the exception path as
        // well as on the normal one.
        FForm = nullptr;
        FItems.clear();
        throw;
    }
    FForm = nullptr;
    FItems.clear();
    // Any other result leaves the properties and Printer as they were.
    if (r != mrOk)
        return false;

    PrinterName = cmbPrinter->currentText();
    const int si = cmbSize->currentIndex();
    // Without a selected size the earlier PageSize stays.
    if (si >= 0 && std::size_t(si) < sizes.size())
        PageSize = sizes[std::size_t(si)];
    Orientation = rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (Printer) {
        // The name goes first, so that size and orientation are applied to the printer just
        // chosen.
        Printer->setPrinterName(PrinterName);
        if (PageSize.isValid())
            Printer->setPageSize(PageSize);
        Printer->setPageOrientation(Orientation);
    }
    return true;
}

// ---- icon ------------------------------------------------------------------

void TssICon::LoadBytes(const QByteArray& Bytes, int Index)
{
    QBuffer buf;
    buf.setData(Bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    // Images are collected in a local list and handed over only on success, so a failed load
    // leaves the icon's present images untouched.
    QList<QImage> images;
    int i = 0;
    do {
        QImage img = reader.read();
        if (img.isNull())
            break;
        // A negative Index takes every image, otherwise only the one counted from 0 is kept.
        if (Index < 0 || i == Index)
            images << img;
        ++i;
    } while (reader.jumpToNextImage());
    // An Index beyond the last image ends here too, just like data that is not an image.
    if (images.isEmpty())
        throw EInvalidGraphic(QStringLiteral("Invalid graphic format"));
    FImages = images;
}

void TssICon::LoadFromFile(const QString& Filename)
{
    const QString local = ToLocalPath(Filename);
    QFile f(local.isEmpty() ? Filename : local);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(Filename, f.errorString()), ERROR_FILE_NOT_FOUND, 0);
    LoadBytes(f.readAll(), -1);
    // Reached only if LoadBytes did not throw, so after a failed load both the images and the file
    // name are the old ones.
    FFileName.clear();
}

void TssICon::LoadFromStream(TStream& Stream)
{
    QByteArray bytes;
    char buf[8192];
    for (;;) {
        // Reads from the stream's current position to its end in blocks; 0 or a negative count
        // ends the loop.
        const int n = Stream.Read(buf, int(sizeof buf));
        if (n <= 0)
            break;
        bytes.append(buf, n);
    }
    LoadBytes(bytes, -1);
    FFileName.clear();
}

// Writes only the first image, in the ICO format. An empty icon adds no bytes to the stream.
void TssICon::SaveToStream(TStream& Stream) const
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    if (!FImages.isEmpty()) {
        QImageWriter writer(&buf, "ico");
        writer.write(FImages.first());
    }
    Stream.WriteBuffer(buf.data().constData(), int(buf.data().size()));
}

// Unlike LoadFromFile this does not raise for an empty name or a missing file: the name is kept
// and the icon is left empty.
void TssICon::ssLoadIConFromFile(const QString& sFileName, int index)
{
    FFileName = sFileName;
    FImages.clear();
    if (sFileName.isEmpty())
        return;
    const QString local = ToLocalPath(sFileName);
    if (local.isEmpty() || !QFileInfo::exists(local))
        return;
    // An icon file answers its own image of that index; any other file the
    // icon of its kind.
    if (QFileInfo(local).suffix().compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0) {
        QFile f(local);
        if (f.open(QIODevice::ReadOnly)) {
            try {
                // A negative index means the first image. An index the file does not have raises
                // EInvalidGraphic, and the code goes on to the icon of the file's kind.
                LoadBytes(f.readAll(), qMax(0, index));
                return;
            } catch (const EInvalidGraphic&) {
                FImages.clear();
            }
        }
    }
    const QIcon icon = QFileIconProvider().icon(QFileInfo(local));
    // The large image comes first because size, drawing and saving use the first entry.
    for (const QSize& s : {QSize(32, 32), QSize(16, 16)}) {
        const QImage img = icon.pixmap(s).toImage();
        if (!img.isNull())
            FImages << img;
    }
}

void TssICon::ssLoadIConFromExtFile(const QString& sFileName, bool Large)
{
    FImages.clear();
    FFileName = sFileName;
    const QString local = ToLocalPath(sFileName);
    if (sFileName.isEmpty() || local.isEmpty() || !QFileInfo::exists(local))
        return;
    const int side = Large ? 32 : 16;
    const QImage img = QFileIconProvider().icon(QFileInfo(local)).pixmap(side, side).toImage();
    if (img.isNull())
        return;
    // Through an icon file in memory: the icon keeps its own copy.
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // QIcon may answer a smaller pixmap than requested, so it is scaled to exactly 32 or 16
    // pixels.
    QImageWriter(&buf, "ico").write(img.scaled(side, side));
    try {
        LoadBytes(buf.data(), -1);
    } catch (const EInvalidGraphic&) {
        // A failed round trip leaves an empty icon and raises nothing.
        FImages.clear();
    }
}

// Draws the first image unscaled at the top left corner; a null bitmap is left as it is. With a
// bsClear brush the bitmap's old content stays visible around and through the icon.
void TssICon::ssChangeIConToBitMap(QImage& Bitmap, const TBrush& Brush) const
{
    if (Bitmap.isNull())
        return;
    QPainter p(&Bitmap);
    if (Brush.Style != TBrushStyle::bsClear)
        p.fillRect(Bitmap.rect(), ColorToQColor(Brush.Color));
    if (!FImages.isEmpty())
        p.drawImage(QPoint(0, 0), FImages.first());
}

int TssICon::Width() const
{
    return FImages.isEmpty() ? 0 : FImages.first().width();
}

int TssICon::Height() const
{
    return FImages.isEmpty() ? 0 : FImages.first().height();
}

QIcon TssICon::Icon() const
{
    QIcon icon;
    // All images go in, so that QIcon can choose the size that fits the place where it is drawn.
    for (const QImage& img : FImages)
        icon.addPixmap(QPixmap::fromImage(img));
    return icon;
}
