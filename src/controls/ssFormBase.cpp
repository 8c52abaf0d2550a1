/*
 * Zooms forms in steps that start or end at a design width of 800, lays out their children by
 * alignment and anchors, and places, shows, minimises and restores the forms. DoCreate makes the
 * shared size memory when there is none and records the design in a TssFormResize; ChangeSize then
 * lifts the size limits and runs ZoomTo, whose steps scale geometry and fonts, then the special
 * sizes, then the controls that draw themselves. The size memory is one object for all forms: it
 * is read from an ini file, takes the width each zoom reaches, and is written when the last
 * counted form goes. The design must be complete when DoCreate runs, since the recorded values are
 * what a return to 800 puts back.
 */
#include "controls/ssFormBase.h"
#include "controls/ssFormScaled.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssMsgLabel.h"

#include "controls/ssComboBox.h"
#include "controls/ssDriveSelect.h"
#include "controls/ssEdit.h"
#include "controls/ssFormStyle.h"
#include "controls/ssMessageDialog.h"
#include "controls/ssGrid.h"
#include "controls/ssVirDBGrid.h"
#include "platform/win/Folders.h"
#include "util/ssIniFile.h"
#include "util/ssOSVer.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/FormOrder.h"
#include "platform/vcl/Shape.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHideEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

// ---------------------------------------------------------------- helpers

namespace {

// The alignment is kept as an integer in a dynamic property, so a widget of any class can carry
// one.
const char* const kssAlignProperty = "ssAlign";
const char* const kssSizeSection = "FORMBASE";

// While Set is true the TssScreenInfo functions answer from here instead of asking the primary
// screen; ClearOverride assigns a default one, which has Set false.
struct TssScreenOverride {
    bool Set = false;
    int Width = 0;
    int Height = 0;
    int Ppi = 96;
};
// A static inside the function is made at the first call, so it does not depend on the order in
// which other statics are made.
TssScreenOverride& ssFormScreenOverride()
{
    static TssScreenOverride o;
    return o;
}

// Hands out the pointer itself by reference, so that creating, freeing and the destructor all
// write the same slot; null means that no size memory exists.
TssFormSizeMem*& ssFormSizeMemSlot()
{
    static TssFormSizeMem* mem = nullptr;
    return mem;
}

// Counts the forms whose DoCreate has run and whose destructor has not. When it falls back to 0
// the size memory is freed.
int& ssFormBaseCount()
{
    static int count = 0;
    return count;
}

// The file name is worked out once per run.
QString& ssFormSizeMemPath()
{
    static QString path;
    return path;
}

bool ssFormIsAboveXP()
{
    static const bool above = TssOSVer().isAboveWinXP();
    return above;
}

// A font on a component of the form: controls and labels carry one.
bool ssFormGetFont(QObject* o, TFont& f)
{
    if (auto* w = dynamic_cast<TWinControl*>(o)) {
        f = w->Font();
        return true;
    }
    if (auto* l = dynamic_cast<TLabel*>(o)) {
        f = l->Font();
        return true;
    }
    // f is left as it was, so a caller must test the answer before using the font.
    return false;
}

// Covers the same two kinds of object as ssFormGetFont, so a font read there can be written back
// here; for other objects nothing happens.
void ssFormSetFont(QObject* o, const TFont& f)
{
    if (auto* w = dynamic_cast<TWinControl*>(o))
        w->SetFont(f);
    else if (auto* l = dynamic_cast<TLabel*>(o))
        l->SetFont(f);
}

// Goes from the component side of an object to its widget side; a component that is no widget
// gives null.
QWidget* ssFormWidgetOf(TComponent* c)
{
    return dynamic_cast<QWidget*>(c);
}

// Tests whether the class declares the property, not what value it has.
bool ssFormIsDlgBase(QObject* o)
{
    return o && o->metaObject()->indexOfProperty("IdfDlgBase") >= 0;
}

// The direct child widgets of a parent, windows left out.
QList<QWidget*> ssFormChildWidgets(QWidget* parent)
{
    // Hidden children are included; a caller that must leave them out tests for that itself.
    QList<QWidget*> out;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            out.push_back(w);
    return out;
}

// Proportional scaling of the platform (ScaleBy): every control's position
// and size, and its font, by M / D. A shape scales itself, so that what it
// draws at a size of its own (arrowheads) scales with its bounds.
void ssFormScaleChildren(QWidget* parent, int M, int D)
{
    for (QWidget* w : ssFormChildWidgets(parent)) {
        if (auto* shape = dynamic_cast<TShape*>(w)) {
            shape->ChangeScale(M, D);
        } else {
            // The edges are scaled and the size is their difference, so controls that touched
            // still touch. By 1280 / 800 a control at 1 with width 1 gets edges 2 and 3, hence
            // width 1, and its neighbour at 2 goes to 3; the width scaled alone would be 2 and
            // overlap it.
            const QRect g = w->geometry();
            const int l = ssMulDiv(g.left(), M, D);
            const int t = ssMulDiv(g.top(), M, D);
            const int r = ssMulDiv(g.left() + g.width(), M, D);
            const int b = ssMulDiv(g.top() + g.height(), M, D);
            w->setGeometry(l, t, r - l, b - t);
        }
        // The height may be negative. ssMulDiv rounds by magnitude, so a negative height scales
        // like a positive one and keeps its sign.
        TFont f;
        if (ssFormGetFont(w, f)) {
            f.SetHeight(ssMulDiv(f.Height(), M, D));
            ssFormSetFont(w, f);
        }
        // A grid's column, row and cell fonts scale with it.
        if (auto* grid = dynamic_cast<TssCustomGrid*>(w))
            grid->ScaleAttributeFonts(M, D);
        // A child's position counts from its own parent, so each level takes the same M / D once
        // and nothing is scaled twice.
        ssFormScaleChildren(w, M, D);
    }
}

} // namespace

// a * b / c, worked out in 64 bits and rounded to the nearest, halves away from zero: 5 * 1 / 2
// gives 3 and -5 * 1 / 2 gives -3. A divisor of 0 answers -1. The quotient has to fit an int.
int ssMulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long p = static_cast<long long>(a) * b;
    const long long half = (c < 0 ? -c : c) / 2;
    const bool neg = (p < 0) != (c < 0);
    const long long ap = p < 0 ? -p : p;
    const long long ac = c < 0 ? -c : c;
    const long long q = (ap + half) / ac;
    return static_cast<int>(neg ? -q : q);
}

// ---------------------------------------------------------------- alignment

void ssSetAlign(QWidget* Control, TAlign Value)
{
    if (!Control)
        return;
    // Stored even when the control has no parent yet; a later layout of its parent picks it up.
    Control->setProperty(kssAlignProperty, static_cast<int>(Value));
    if (QWidget* p = Control->parentWidget())
        ssAlignControls(p);
}

TAlign ssGetAlign(const QWidget* Control)
{
    // A null control, or one that was never given an alignment, answers alNone, which
    // ssAlignControls leaves where it is.
    const QVariant v = Control ? Control->property(kssAlignProperty) : QVariant();
    return v.isValid() ? static_cast<TAlign>(v.toInt()) : TAlign::alNone;
}

// Takes strips off the parent's area in the order top, bottom, left, right; the client controls
// get the rest. So top and bottom bars span the full width and side bars fit between them: in an
// area of 800 x 600 with a top bar of 40 and a bottom bar of 30, a left panel starts at y 40 and
// is 530 high. A bar keeps its own thickness, the rest of its geometry is replaced.
void ssAlignControls(QWidget* Parent)
{
    if (!Parent)
        return;
    QRect area = Parent->contentsRect();
    // isHidden is false for a child that merely waits for its window to be shown, so a layout made
    // before the first show counts it as well.
    auto byAlign = [Parent](TAlign a) {
        QList<QWidget*> l;
        for (QWidget* w : ssFormChildWidgets(Parent))
            if (ssGetAlign(w) == a && !w->isHidden())
                l.push_back(w);
        return l;
    };
    auto tops = byAlign(TAlign::alTop);
    // The present positions decide the order among bars of one side; bars at the same position
    // keep their order as children.
    std::stable_sort(tops.begin(), tops.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    for (QWidget* w : tops) {
        w->setGeometry(area.left(), area.top(), area.width(), w->height());
        area.setTop(area.top() + w->height());
    }
    // The lowest bottom bar sits at the edge, the others above it in order.
    auto bottoms = byAlign(TAlign::alBottom);
    std::stable_sort(bottoms.begin(), bottoms.end(), [](QWidget* a, QWidget* b) { return a->y() > b->y(); });
    for (QWidget* w : bottoms) {
        const int h = w->height();
        // Counted from top plus height, because QRect::bottom() answers one less than that.
        w->setGeometry(area.left(), area.top() + area.height() - h, area.width(), h);
        area.setHeight(area.height() - h);
    }
    auto lefts = byAlign(TAlign::alLeft);
    std::stable_sort(lefts.begin(), lefts.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    for (QWidget* w : lefts) {
        w->setGeometry(area.left(), area.top(), w->width(), area.height());
        area.setLeft(area.left() + w->width());
    }
    auto rights = byAlign(TAlign::alRight);
    std::stable_sort(rights.begin(), rights.end(), [](QWidget* a, QWidget* b) { return a->x() > b->x(); });
    for (QWidget* w : rights) {
        const int wd = w->width();
        w->setGeometry(area.left() + area.width() - wd, area.top(), wd, area.height());
        area.setWidth(area.width() - wd);
    }
    // Several client controls get the same rectangle and lie over one another.
    for (QWidget* w : byAlign(TAlign::alClient))
        w->setGeometry(area);
}

// ---------------------------------------------------------------- anchors

namespace {

constexpr const char* kssAnchorsProperty = "ssAnchors";
constexpr const char* kssAnchorMarginProperty = "ssAnchorMargins"; // QPoint: distance to the right and bottom edges
constexpr const char* kssAnchorFilterProperty = "ssAnchorFilter";  // the parent follows its anchored children

// Follows the size of one parent for its anchored children.
class TssAnchorFilter : public QObject {
public:
    explicit TssAnchorFilter(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // When a Resize event arrives the widget already has its new size, so the children can be
        // placed from it here. The answer stays false, so the parent still handles its own resize.
        if (event->type() == QEvent::Resize)
            ssAnchorControls(qobject_cast<QWidget*>(watched));
        return false;
    }
};

// Notes how far the control's right and bottom edges are from those of its parent, whatever its
// anchors are. In a parent 400 wide, a control at 300 with width 80 has a right distance of 20.
void ssAnchorRecord(QWidget* w)
{
    QWidget* p = w->parentWidget();
    if (!p)
        return;
    const QRect g = w->geometry();
    const int right = p->width() - (g.left() + g.width());
    const int bottom = p->height() - (g.top() + g.height());
    w->setProperty(kssAnchorMarginProperty, QPoint(right, bottom));
}

} // namespace

// The distances are taken at the moment of the call, so the control and its parent must already
// have the sizes they belong to. Setting the anchors again is the way to take new distances.
void ssSetAnchors(QWidget* Control, TAnchors Value)
{
    if (!Control)
        return;
    Control->setProperty(kssAnchorsProperty, static_cast<int>(Value));
    ssAnchorRecord(Control);
    QWidget* p = Control->parentWidget();
    // Controls held left and top stay put when the parent grows, so they need no filter. The flag
    // on the parent keeps it at one filter however many anchored children it has; the filter
    // belongs to the parent and goes with it.
    if (p && (Value & (akRight | akBottom)) && !p->property(kssAnchorFilterProperty).toBool()) {
        p->installEventFilter(new TssAnchorFilter(p));
        p->setProperty(kssAnchorFilterProperty, true);
    }
}

TAnchors ssGetAnchors(const QWidget* Control)
{
    const QVariant v = Control ? Control->property(kssAnchorsProperty) : QVariant();
    return v.isValid() ? static_cast<TAnchors>(v.toInt()) : (akLeft | akTop);
}

// Places the children from the recorded distances. When a parent grows from 400 to 500, a control
// at 300 with width 80 and a right distance of 20 moves to 400 if it is anchored right, and stays
// at 300 with width 180 if it is anchored left and right.
void ssAnchorControls(QWidget* Parent)
{
    if (!Parent)
        return;
    for (QWidget* w : ssFormChildWidgets(Parent)) {
        const TAnchors a = ssGetAnchors(w);
        if (!(a & (akRight | akBottom)))
            continue;
        const QPoint m = w->property(kssAnchorMarginProperty).toPoint();
        QRect g = w->geometry();
        // The recorded distance is not changed here, so a control squeezed to width 0 by a small
        // parent gets its width back when the parent grows.
        if (a & akRight) {
            if (a & akLeft)
                g.setWidth(std::max(0, Parent->width() - m.x() - g.left()));
            else
                g.moveLeft(Parent->width() - m.x() - g.width());
        }
        if (a & akBottom) {
            if (a & akTop)
                g.setHeight(std::max(0, Parent->height() - m.y() - g.top()));
            else
                g.moveTop(Parent->height() - m.y() - g.height());
        }
        if (g != w->geometry())
            w->setGeometry(g);
    }
}

// ---------------------------------------------------------------- screen

int TssScreenInfo::Width()
{
    if (ssFormScreenOverride().Set)
        return ssFormScreenOverride().Width;
    // Without a screen the answers are 800 x 600 at 96 pixels per inch.
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size().width() : 800;
}

int TssScreenInfo::Height()
{
    if (ssFormScreenOverride().Set)
        return ssFormScreenOverride().Height;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size().height() : 600;
}

int TssScreenInfo::PixelsPerInch()
{
    if (ssFormScreenOverride().Set)
        return ssFormScreenOverride().Ppi;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInchX()) : 96;
}

void TssScreenInfo::SetOverride(int AWidth, int AHeight, int APixelsPerInch)
{
    ssFormScreenOverride() = {true, AWidth, AHeight, APixelsPerInch};
}

void TssScreenInfo::ClearOverride()
{
    ssFormScreenOverride() = {};
}

// ---------------------------------------------------------------- size memory

namespace {

// A settings file that cannot be written is shown as any error that leaves
// a screen's handler; before the program's handler is installed (or after
// it is gone) the library's own error box shows it.
// The box itself follows the zoom and so makes and frees a size memory of
// its own, whose write fails the same way: that one goes to the warning
// output, or the boxes would never end.
void ssShowSizeMemError(const std::exception& E)
{
    // Shared by all calls: an error that arrives while an earlier one is still being shown finds
    // it true.
    static bool showing = false;
    if (showing) {
        qWarning("%s", E.what());
        return;
    }
    showing = true;
    // Clears the flag on each way out, the early return and a caught exception included; otherwise
    // later errors would reach the warning output alone.
    struct Reset {
        ~Reset() { showing = false; }
    } reset;
    // Called from a destructor: nothing may leave here.
    try {
        if (HandleApplicationException(nullptr, E))
            return;
        TssMessageDialog box;
        box.Title = QStringLiteral("エラー");
        box.Msg = QString::fromUtf8(E.what());
        box.IconType = mtError;
        box.SetButtons({dbkOk});
        box.DefaultButton = dbkOk;
        box.Execute();
    } catch (const std::exception& shown) {
        qWarning("%s (%s)", E.what(), shown.what());
    } catch (...) {
        qWarning("%s", E.what());
    }
}

} // namespace

// Get may already write the file here: a stored width of 640 can be replaced by 800 and put back
// at once.
TssFormSizeMem::TssFormSizeMem()
{
    FileName();
    Get();
}

// Writes the values as they stand, so whoever frees the memory sets Top and Left first, as the
// last form does.
TssFormSizeMem::~TssFormSizeMem()
{
    // The memory is gone for the program whatever the write does: a box
    // shown below must not find it half destroyed.
    if (ssFormSizeMemSlot() == this)
        ssFormSizeMemSlot() = nullptr;
    try {
        Put();
    } catch (const std::exception& e) {
        // The old file stays. The error may not leave a destructor, so the
        // user is told here.
        ssShowSizeMemError(e);
    }
}

// A program file named abc.exe gives abc_ss.ini in the user data folder. The path is kept after
// the first call, so later calls do not look at the program name again.
QString TssFormSizeMem::FileName()
{
    QString& path = ssFormSizeMemPath();
    if (path.isEmpty()) {
        QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        if (program.isEmpty())
            program = QStringLiteral("qbmain");
        path = QDir(UserDataFolder()).filePath(program + QStringLiteral("_ss.ini"));
    }
    return path;
}

void TssFormSizeMem::Get()
{
    try {
        TssIniFile ini(FileName());
        // The present values serve as defaults, so a key missing from the file leaves its field as
        // it was.
        fwidth = ini.ReadInteger(kssSizeSection, QStringLiteral("Width"), fwidth);
        ftop = ini.ReadInteger(kssSizeSection, QStringLiteral("Top"), ftop);
        fleft = ini.ReadInteger(kssSizeSection, QStringLiteral("Left"), fleft);
    } catch (const Exception&) {
        // An unreadable file gives the defaults.
        return;
    }
    // ZoomTo does not take a request for 640 on these systems either, so a stored 640 is lifted to
    // 800 before a form asks for it.
    if (ssFormIsAboveXP() && fwidth == 640) {
        fwidth = 800;
        try {
            Put();
        } catch (const std::exception& e) {
            // The form that asked goes on at 800; the user learns that the
            // width is not kept.
            ssShowSizeMemError(e);
        }
    }
}

// Turns an odd width of up to 1280 into 800 when the screen has no more than 1280 x 1024 pixels in
// all. A width of 900 becomes 800 on 1280 x 1024 (1310720 pixels, just within the limit) but stays
// 900 on 1920 x 1080 (2073600). Widths above 1280 are left alone.
int TssFormSizeMem::NormalizeWidth(int AWidth, int ScreenWidth, int ScreenHeight)
{
    if (AWidth <= 1280 && AWidth != 640 && AWidth != 800 && AWidth != 1024 && AWidth != 1280
        && static_cast<long long>(ScreenWidth) * ScreenHeight <= 1280LL * 1024)
        return 800;
    return AWidth;
}

// Errors go to the caller: Get and the destructor turn them into a message, PutKakusyukuInfo
// passes them on.
void TssFormSizeMem::Put()
{
    // The field itself is corrected, so Width() answers the corrected value after a write too.
    fwidth = NormalizeWidth(fwidth, TssScreenInfo::Width(), TssScreenInfo::Height());
    ForcePrivateFolder(QFileInfo(FileName()).absolutePath());
    TssIniFile ini(FileName());
    ini.WriteInteger(kssSizeSection, QStringLiteral("Width"), fwidth);
    ini.WriteInteger(kssSizeSection, QStringLiteral("Top"), ftop);
    ini.WriteInteger(kssSizeSection, QStringLiteral("Left"), fleft);
    ini.UpdateFile();
}

TssFormSizeMem* TssFormSizeMem::Instance()
{
    return ssFormSizeMemSlot();
}

// Answers true when this call made the memory, false when there was one already; DoCreate of each
// form can therefore call it.
bool TssFormSizeMem::CreateInstance()
{
    if (ssFormSizeMemSlot())
        return false;
    // The slot gets the object once its constructor is through; a message shown while Get runs in
    // there does not find this object through Instance().
    ssFormSizeMemSlot() = new TssFormSizeMem();
    return true;
}

// Freeing writes the file, by way of the destructor. Without a memory nothing happens.
void TssFormSizeMem::FreeInstance()
{
    delete ssFormSizeMemSlot();
    ssFormSizeMemSlot() = nullptr;
}

// ---------------------------------------------------------------- resize

TssCustomResize::TssCustomResize(TWinControl* /*AOwned*/) {}

TssCustomResize::~TssCustomResize() = default;

// Notes what the design looks like, from the components the form or frame owns rather than from
// its child widgets. Run it once, at width 800 and with columns, rows and fonts in place, as later
// returns to 800 use these values.
void TssCustomResize::Record(TWinControl* Owned)
{
    TFont f;
    fOrgFontHeight = Owned->Font().Height();
    // Entry i belongs to component i, and 0 stands for a component without a font. RestoreFonts
    // looks heights up by the same index, so it counts on the order of the components staying as
    // it was.
    fOrgFontHeights.assign(static_cast<std::size_t>(Owned->ComponentCount()), 0);
    for (int i = 0; i < Owned->ComponentCount(); ++i) {
        TComponent* c = Owned->Components(i);
        auto* o = dynamic_cast<QObject*>(c);
        if (ssFormGetFont(o, f))
            fOrgFontHeights[static_cast<std::size_t>(i)] = f.Height();
        // A frame gets a recorder of its own for the components it owns, and the rest of this loop
        // is skipped for the frame itself.
        if (auto* frame = dynamic_cast<TFrame*>(c)) {
            fFrameInfo.push_back(std::make_unique<TssFrameResize>(frame));
            continue;
        }
        // Tested ahead of the plain grid, so that a data grid is noted once, by its columns.
        if (auto* dg = dynamic_cast<TssCustomDBGrid*>(c)) {
            DBGridInfo di;
            di.Grid = dg;
            for (int col = 0; col < dg->Columns()->Count(); ++col)
                di.widths.push_back(dg->Columns()->Items(col)->Width());
            fOrgDBGridInfo.push_back(std::move(di));
        } else if (auto* g = dynamic_cast<TssCustomGrid*>(c)) {
            GridInfo gi;
            gi.Grid = g;
            for (int col = 0; col < g->ColCount(); ++col)
                gi.widths.push_back(g->ColWidths(col));
            for (int row = 0; row < g->RowCount(); ++row)
                gi.height.push_back(g->RowHeights(row));
            fOrgGridInfo.push_back(std::move(gi));
        } else if (auto* tab = dynamic_cast<TCustomTabControl*>(c)) {
            fOrgTabInfo.push_back({tab, tab->TabWidth(), tab->TabHeight()});
        } else if (auto* cb = dynamic_cast<TssComboBox*>(c)) {
            fOrgComboInfo.push_back({cb, cb->DropDownWidth()});
        } else if (auto* dcb = dynamic_cast<TssDriveComboBox*>(c)) {
            fOrgDrvComboInfo.push_back({dcb, dcb->DropDownWidth()});
        } else if (dynamic_cast<TssMessageLabel*>(c) || dynamic_cast<TaaMessageBar*>(c)) {
            if (auto* label = dynamic_cast<TssMessageLabel*>(c))
                fOrgMsgLabelInfo.push_back(
                    {ssFormWidgetOf(c), label->ClipRect()->Rect(), label->LineSpacing(), label->Pitch()});
            fScaledObj.emplace_back(ssFormWidgetOf(c));
        } else if (auto* icon = dynamic_cast<TaaMessageIcon*>(c); icon && !dynamic_cast<TaaMessageBar*>(icon->parentWidget())) {
            fScaledObj.emplace_back(icon);
        }
        // A control one pixel thick is a line. Scaled by 1280 / 800 it can come out 2 thick (1.6
        // rounded), so KeepThinControls puts these back to 1 after a zoom.
        if (QWidget* w = ssFormWidgetOf(c)) {
            if (w->width() == 1)
                fThinWidthObj.emplace_back(w);
            if (w->height() == 1)
                fThinHeightObj.emplace_back(w);
        }
    }
}

// Carries sizes that are not widget geometry from width A to width B. At 800 the noted design
// sizes return; otherwise the size is multiplied and the fraction dropped. A column of 101 goes to
// 129 at 1024, and scaling that back would give 100, which is why the noted 101 is used. Frames do
// the same for their own components first.
void TssCustomResize::AdjustSpecial(int A, int B, bool GridScaled)
{
    for (const auto& fr : fFrameInfo)
        fr->AdjustSpecial(A, B, GridScaled);
    if (GridScaled) {
        for (const DBGridInfo& di : fOrgDBGridInfo) {
            // The noted pointer is null when the grid has been freed since the record; the entry
            // is then skipped. The loops below do likewise.
            auto* dg = dynamic_cast<TssCustomDBGrid*>(qobject_cast<QWidget*>(di.Grid.data()));
            if (!dg)
                continue;
            for (int col = 0; col < dg->Columns()->Count(); ++col) {
                TssColumn* c = dg->Columns()->Items(col);
                const int w = c->Width();
                if (w < 0)
                    continue; // hidden
                // A column added since the record, or one that was hidden then, has no usable
                // design width and is scaled from its present one.
                const bool has = col < static_cast<int>(di.widths.size()) && di.widths[static_cast<std::size_t>(col)] >= 0;
                c->SetWidth(B == 800 && has ? di.widths[static_cast<std::size_t>(col)] : B * w / A);
            }
        }
        for (const GridInfo& gi : fOrgGridInfo) {
            auto* g = qobject_cast<QWidget*>(gi.Grid.data());
            auto* grid = dynamic_cast<TssCustomGrid*>(g);
            if (!grid)
                continue;
            for (int col = 0; col < grid->ColCount(); ++col) {
                const bool has = col < static_cast<int>(gi.widths.size());
                grid->SetColWidths(col, B == 800 && has ? gi.widths[static_cast<std::size_t>(col)] : B * grid->ColWidths(col) / A);
            }
            for (int row = 0; row < grid->RowCount(); ++row) {
                const bool has = row < static_cast<int>(gi.height.size());
                grid->SetRowHeights(row, B == 800 && has ? gi.height[static_cast<std::size_t>(row)] : B * grid->RowHeights(row) / A);
            }
        }
    }
    // A fixed tab size would keep the tabs at their design size while
    // their captions grow with the font.
    for (const TabInfo& ti : fOrgTabInfo) {
        auto* tab = dynamic_cast<TCustomTabControl*>(qobject_cast<QWidget*>(ti.Tab.data()));
        if (!tab)
            continue;
        // Each zoom step has 800 at one end, so when B is not 800, A is, and the noted design size
        // is the right base. A size of 0 stays 0.
        tab->SetTabWidth(B == 800 ? ti.TabWidth : B * ti.TabWidth / A);
        tab->SetTabHeight(B == 800 ? ti.TabHeight : B * ti.TabHeight / A);
    }
    for (const ComboInfo& ci : fOrgComboInfo) {
        auto* cb = dynamic_cast<TssComboBox*>(qobject_cast<QWidget*>(ci.Combo.data()));
        if (!cb)
            continue;
        // Scaled from the present width, so a width set since the record takes part in the zoom;
        // the return to 800 puts back the noted one.
        cb->SetDropDownWidth(B == 800 ? ci.DropDownWidth : B * cb->DropDownWidth() / A);
    }
    for (const ComboInfo& ci : fOrgDrvComboInfo) {
        auto* cb = dynamic_cast<TssDriveComboBox*>(qobject_cast<QWidget*>(ci.Combo.data()));
        if (!cb)
            continue;
        cb->SetDropDownWidth(B == 800 ? ci.DropDownWidth : B * cb->DropDownWidth() / A);
    }
    for (const QPointer<QWidget>& w : fScaledObj) {
        if (auto* label = dynamic_cast<TssMessageLabel*>(w.data())) {
            // Back at the design width the designed values return, so that
            // the truncations of earlier zooms do not add up.
            const auto info = std::find_if(fOrgMsgLabelInfo.begin(), fOrgMsgLabelInfo.end(),
                                           [&w](const MsgLabelInfo& i) { return i.Label.data() == w.data(); });
            if (B == 800 && info != fOrgMsgLabelInfo.end())
                label->SetScaleValues(info->Clip, info->LineSpacing, info->Pitch);
            else
                label->ChangeScale(B, A);
        }
        else if (auto* bar = dynamic_cast<TaaMessageBar*>(w.data()))
            bar->ChangeScale(B, A);
        else if (auto* icon = dynamic_cast<TaaMessageIcon*>(w.data()))
            icon->ChangeScale(B, A);
    }
}

// Marks the column, row and cell fonts that have the grid's own size. It has to run before the
// first zoom step, while the sizes can still be compared; ApplyGridFonts uses the marks after the
// last one.
void TssCustomResize::NoteGridFonts()
{
    for (const auto& fr : fFrameInfo)
        fr->NoteGridFonts();
    for (GridInfo& gi : fOrgGridInfo) {
        // Emptied first, so that marks of an earlier zoom do not survive, not even for a grid that
        // has been freed.
        gi.bNotColFontChg.clear();
        gi.bNotRowFontChg.clear();
        gi.bNotCellFontChg.clear();
        auto* grid = dynamic_cast<TssCustomGrid*>(qobject_cast<QWidget*>(gi.Grid.data()));
        if (!grid)
            continue;
        // A column, row or cell given a bold or coloured copy of the grid's
        // font keeps the grid's size through the zoom; a font of a size of
        // its own is scaled with the grid.
        const int size = grid->Font().Size();
        const int cols = grid->ColCount();
        const int rows = grid->RowCount();
        gi.bNotColFontChg.resize(static_cast<std::size_t>(cols));
        gi.bNotRowFontChg.resize(static_cast<std::size_t>(rows));
        // The cells lie column by column in one list: with 3 rows, the cell in column 2 and row 1
        // has index 2 * 3 + 1 = 7.
        gi.bNotCellFontChg.resize(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
        for (int c = 0; c < cols; ++c)
            gi.bNotColFontChg[static_cast<std::size_t>(c)] = grid->IsSetColFont(c) && grid->ColFont(c).Size() == size;
        for (int r = 0; r < rows; ++r)
            gi.bNotRowFontChg[static_cast<std::size_t>(r)] = grid->IsSetRowFont(r) && grid->RowFont(r).Size() == size;
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                gi.bNotCellFontChg[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(r)] =
                    grid->IsSetCellFont(c, r) && grid->CellFont(c, r).Size() == size;
    }
}

// Gives the marked fonts the size the grid's font has now. It runs after the zoom loop, when that
// size is final.
void TssCustomResize::ApplyGridFonts()
{
    for (const auto& fr : fFrameInfo)
        fr->ApplyGridFonts();
    for (const GridInfo& gi : fOrgGridInfo) {
        auto* grid = dynamic_cast<TssCustomGrid*>(qobject_cast<QWidget*>(gi.Grid.data()));
        if (!grid)
            continue;
        const int size = grid->Font().Size();
        // Limited to what both the marks and the present grid have, in case columns or rows were
        // added or removed between the two calls.
        const int cols = std::min(grid->ColCount(), static_cast<int>(gi.bNotColFontChg.size()));
        const int rows = std::min(grid->RowCount(), static_cast<int>(gi.bNotRowFontChg.size()));
        // Works on a copy and changes nothing but the size, so bold type and colours stay.
        const auto resized = [size](TFont f) {
            f.SetSize(size);
            return f;
        };
        for (int c = 0; c < cols; ++c)
            if (gi.bNotColFontChg[static_cast<std::size_t>(c)])
                grid->SetColFont(c, resized(grid->ColFont(c)));
        for (int r = 0; r < rows; ++r)
            if (gi.bNotRowFontChg[static_cast<std::size_t>(r)])
                grid->SetRowFont(r, resized(grid->RowFont(r)));
        // The cells last: a cell font equal to its column's or row's is
        // dropped, so those come first.
        const std::size_t notedRows = gi.bNotRowFontChg.size();
        // The stride is the row count at the time of marking, not the present one, since the list
        // was laid out with it.
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                if (gi.bNotCellFontChg[static_cast<std::size_t>(c) * notedRows + static_cast<std::size_t>(r)])
                    grid->SetCellFont(c, r, resized(grid->CellFont(c, r)));
    }
}

// Puts the recorded heights back at width 800, so that the rounding of one zoom is not carried
// into the next.
void TssCustomResize::RestoreFonts(TWinControl* Owned)
{
    for (const auto& fr : fFrameInfo)
        fr->RestoreFonts(fr->OwnedComponent());
    TFont f;
    for (int i = 0; i < Owned->ComponentCount() && i < static_cast<int>(fOrgFontHeights.size()); ++i) {
        auto* o = dynamic_cast<QObject*>(Owned->Components(i));
        // Left out are forms of this kind owned by this one, which have a zoom of their own, and
        // components noted without a font. Components added after the record fall outside the
        // loop's bound.
        if (!o || dynamic_cast<TssFormFmBase*>(o) || fOrgFontHeights[static_cast<std::size_t>(i)] == 0)
            continue;
        if (ssFormGetFont(o, f)) {
            f.SetHeight(fOrgFontHeights[static_cast<std::size_t>(i)]);
            ssFormSetFont(o, f);
        }
    }
    f = Owned->Font();
    f.SetHeight(fOrgFontHeight);
    Owned->SetFont(f);
}

// Makes each font one point smaller than its present size. A font of 10 points at 120 pixels per
// inch gets height (1 - 10) * 120 / 72 = -15 instead of about -16.
void TssCustomResize::ShrinkFonts(TWinControl* Owned, int PixelsPerInch)
{
    for (const auto& fr : fFrameInfo)
        fr->ShrinkFonts(fr->OwnedComponent(), PixelsPerInch);
    // The fonts count their height in their own pixels per inch.
    TFont f;
    for (int i = 0; i < Owned->ComponentCount(); ++i) {
        auto* o = dynamic_cast<QObject*>(Owned->Components(i));
        if (o && ssFormGetFont(o, f)) {
            f.SetHeight((1 - f.Size()) * f.PixelsPerInch / 72);
            ssFormSetFont(o, f);
        }
    }
    f = Owned->Font();
    f.SetHeight((1 - f.Size()) * f.PixelsPerInch / 72);
    Owned->SetFont(f);
}

// Sets the noted lines back to a thickness of 1 and leaves their length as the zoom made it. Lines
// freed in the meantime are skipped.
void TssCustomResize::KeepThinControls()
{
    for (const auto& fr : fFrameInfo)
        fr->KeepThinControls();
    for (const auto& w : fThinWidthObj)
        if (w)
            w->resize(1, w->height());
    for (const auto& w : fThinHeightObj)
        if (w)
            w->resize(w->width(), 1);
}

// Record makes one of these for each frame it meets, so frames inside frames are recorded level by
// level.
TssFrameResize::TssFrameResize(TWinControl* Frame) : TssCustomResize(Frame), fFrame(Frame)
{
    Record(Frame);
}

TssFormResize::TssFormResize(TForm* Form) : TssCustomResize(Form), fForm(Form)
{
    Record(Form);
    // The search goes through all levels, not just the form's direct children. The designed y is
    // kept, because RestackBottom needs the order of the bars after positions have changed.
    for (QWidget* w : Form->findChildren<QWidget*>())
        if (!w->isWindow() && ssGetAlign(w) == TAlign::alBottom)
            fOrgBottomControls.push_back({w->y(), w});
    // QWIDGETSIZE_MAX is Qt's way of saying that there is no limit; it is noted as 0, which
    // ChangeSize leaves unscaled.
    const int maxW = Form->maximumWidth() >= QWIDGETSIZE_MAX ? 0 : Form->maximumWidth();
    const int maxH = Form->maximumHeight() >= QWIDGETSIZE_MAX ? 0 : Form->maximumHeight();
    fDsnConstraints = {maxW, maxH, Form->minimumWidth(), Form->minimumHeight()};
}

TssFormResize::~TssFormResize() = default;

TWinControl* TssFormResize::GetOwnedComponent() const
{
    return fForm;
}

// Turns an offset counted at width 800 into one at the present width, rounding up for both signs.
// At 1024, 10 gives 12.8 and so 13, while -10 gives -12.8 and so -12.
void TssFormResize::AbsolutePosition(int& ATop, int& ALeft) const
{
    auto up = [this](int v) {
        const long long n = static_cast<long long>(v) * fNowWidth;
        return static_cast<int>(n >= 0 ? (n + 799) / 800 : -((-n) / 800));
    };
    ATop = up(ATop);
    ALeft = up(ALeft);
}

// The way back from AbsolutePosition, rounded to the nearest: at 1024, 13 gives 10.16 and so 10.
void TssFormResize::RelativePosition(int& ATop, int& ALeft) const
{
    auto back = [this](int v) {
        return static_cast<int>(std::nearbyint(static_cast<double>(v) * 800.0 / fNowWidth));
    };
    ATop = back(ATop);
    ALeft = back(ALeft);
}

// Scales the children first, then the form's font, and last the form's size, which was worked out
// before anything changed. The position of the form is not touched, and aligned bars are left for
// the caller to lay out.
void ssScaleFormBy(TForm* Form, int M, int D)
{
    const int cw = ssMulDiv(Form->width(), M, D);
    const int ch = ssMulDiv(Form->height(), M, D);
    ssFormScaleChildren(Form, M, D);
    TFont f = Form->Font();
    f.SetHeight(ssMulDiv(f.Height(), M, D));
    Form->SetFont(f);
    Form->resize(cw, ch);
}

namespace {

// Take gets a copy of each font and answers the one to set. Windows below the form are left out.
template <class TTake>
void ssTakeEveryFont(TForm* Form, const TTake& Take)
{
    Form->SetFont(Take(Form->Font()));
    for (QWidget* w : Form->findChildren<QWidget*>()) {
        TFont f;
        if (!w->isWindow() && ssFormGetFont(w, f))
            ssFormSetFont(w, Take(f));
    }
}

} // namespace

// Height and size are not copied, so each control keeps its own and the zoom is not disturbed.
void ssSetFontFace(TForm* Form, const TFont& Face)
{
    ssTakeEveryFont(Form, [&Face](TFont f) {
        f.Name = Face.Name;
        f.Charset = Face.Charset;
        f.Color = Face.Color;
        f.Style = Face.Style;
        return f;
    });
}

// As ssSetFontFace, but each control also keeps its own colour and character set.
void ssSetFontNameAndStyle(TForm* Form, const TFont& Face)
{
    ssTakeEveryFont(Form, [&Face](TFont f) {
        f.Name = Face.Name;
        f.Style = Face.Style;
        return f;
    });
}

// The layout has to be asked for here: resizeEvent does none while a zoom runs, and rounding may
// have moved the bars off the edges.
void TssFormResize::ScaleForm(int M, int D)
{
    ssScaleFormBy(fForm, M, D);
    ssAlignControls(fForm);
}

void TssFormResize::ChangeSize(int NewWidth, bool GridScaled)
{
    // While this is set, resizeEvent lays nothing out, so half scaled children are not pulled
    // about.
    fZooming = true;
    // Size limits of the design would stop the zoom; they are scaled after.
    fForm->setMinimumSize(0, 0);
    fForm->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    fGridScaled = GridScaled;
    // Starts from the size the last zoom ended with, so a size given to the form since then is not
    // scaled along. The first zoom has nothing noted and takes the form as it is.
    if (fOrgWidth > 0) {
        fForm->resize(fOrgWidth, fOrgHeight);
        fOrgWidth = 0;
        fOrgHeight = 0;
    }
    // Number-select combo boxes draw their own items; they are switched
    // off during the zoom and get their item height back after it.
    std::vector<TssComboBox*> noted;
    for (int i = 0; i < fForm->ComponentCount(); ++i)
        if (auto* cb = dynamic_cast<TssComboBox*>(fForm->Components(i)); cb && cb->NumberSelect()) {
            noted.push_back(cb);
            cb->SetNumberSelect(false);
            cb->SetStyle(csDropDownList);
        }
    // Anchored controls would follow the form's edges while it is scaled;
    // during the zoom they stay put, and take their distances anew after.
    std::vector<std::pair<QPointer<QWidget>, TAnchors>> anchored;
    for (QWidget* w : fForm->findChildren<QWidget*>())
        if (!w->isWindow() && ssGetAnchors(w) != (akLeft | akTop)) {
            anchored.emplace_back(w, ssGetAnchors(w));
            ssSetAnchors(w, akLeft | akTop);
        }
    ZoomTo(NewWidth);
    // Setting the anchors again records the distances at the new size. Controls freed during the
    // zoom are skipped.
    for (const auto& [w, a] : anchored)
        if (w)
            ssSetAnchors(w, a);
    for (TssComboBox* cb : noted) {
        // A combo box without an item height takes it from its font: a font height of -12 gives
        // 12, and 14 is set.
        int h = cb->ItemHeight();
        if (h == 0)
            h = -cb->Font().Height();
        cb->SetNumberSelect(true);
        cb->SetItemHeight(h + 2);
    }
    for (int i = 0; i < fForm->ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TssEdit*>(fForm->Components(i)))
            e->AdjustDispRect();
    const double ratio = NewWidth / 800.0;
    // Rounded up, so that a limit does not fall below the scaled design: 901 at 1024 is 1153.28
    // and becomes 1154. A limit of 0 means none and stays 0.
    auto scaled = [ratio](int c) { return c > 0 ? static_cast<int>(std::ceil(c * ratio)) : c; };
    if (fDsnConstraints.MaxWidth > 0 || fDsnConstraints.MaxHeight > 0)
        fForm->setMaximumSize(fDsnConstraints.MaxWidth > 0 ? scaled(fDsnConstraints.MaxWidth) : QWIDGETSIZE_MAX,
                              fDsnConstraints.MaxHeight > 0 ? scaled(fDsnConstraints.MaxHeight) : QWIDGETSIZE_MAX);
    fForm->setMinimumSize(scaled(fDsnConstraints.MinWidth), scaled(fDsnConstraints.MinHeight));
    fZooming = false;
}

namespace {
// The form's controls that draw in sizes of their own follow the step of
// the zoom from width A to B. Frames' widgets are the form's widgets too:
// one walk reaches all.
void ssScaleOwnDrawn(QWidget* Form, int A, int B)
{
    for (QWidget* w : Form->findChildren<QWidget*>()) {
        auto* scaled = dynamic_cast<TssFormScaled*>(w);
        if (!scaled)
            continue;
        // The return to the design width is a call of its own, which carries no factor.
        if (B == 800)
            scaled->FormScaledBack();
        else
            scaled->FormScaled(B, A, TssScreenInfo::PixelsPerInch());
    }
}
} // namespace

// One step of the zoom. A form not at 800 first goes to 800, so 640 to 1024 takes two calls, 640
// to 800 and 800 to 1024. fNowWidth changes last, because the calls before it need the old width.
void TssFormResize::ZoomUp(int W)
{
    const int target = fNowWidth != 800 ? 800 : W;
    ScaleForm(target, fNowWidth);
    AdjustSpecial(fNowWidth, target, fGridScaled);
    ssScaleOwnDrawn(fForm, fNowWidth, target);
    fNowWidth = target;
}

// The step for a target below the present width. From 1280 to 1024 it goes down to 800, and the
// loop in ZoomTo then goes up from there.
void TssFormResize::ZoomDown(int W)
{
    if (fNowWidth == 800) {
        const int noted = fForm->Font().Height();
        ScaleForm(W, 800);
        AdjustSpecial(800, W, fGridScaled);
        ssScaleOwnDrawn(fForm, 800, W);
        fNowWidth = W;
        // Below 800 the form's font is set once more from the height noted before the step, so it
        // is rounded once: -12 becomes -10 at 640.
        if (W < 800) {
            TFont f = fForm->Font();
            f.SetHeight(ssMulDiv(noted, W, 800));
            fForm->SetFont(f);
        }
    } else {
        ScaleForm(800, fNowWidth);
        AdjustSpecial(fNowWidth, 800, fGridScaled);
        ssScaleOwnDrawn(fForm, fNowWidth, 800);
        fNowWidth = 800;
    }
}

// Brings the form to width W, or to a smaller one when the screen is too narrow, and leaves that
// width in the size memory.
void TssFormResize::ZoomTo(int W)
{
    // On these systems a request for 640 keeps the present width.
    if (ssFormIsAboveXP() && W == 640)
        W = fNowWidth;
    const int notedW = fForm->width();
    const int notedH = fForm->height();
    const int screenW = TssScreenInfo::Width();
    // A screen narrower than the wish gives 800, not the next smaller step: 1280 asked for on a
    // screen of 1024 ends at 800. On a screen below 800 it is 640, even where 640 cannot be asked
    // for.
    if (screenW < W) {
        W = 800;
        if (screenW < 800)
            W = 640;
    }
    NoteGridFonts();
    // Ends after two steps at most, as a step leads either to 800 or from 800 to W. Passing
    // through 800 also puts the design fonts back between two zooms, so rounding does not pile up.
    while (fNowWidth != W) {
        if (fNowWidth < W)
            ZoomUp(W);
        else
            ZoomDown(W);
        if (fNowWidth == 800)
            RestoreFonts(fForm);
        else if (fNowWidth >= 1024 && TssScreenInfo::PixelsPerInch() > 96)
            ShrinkFonts(fForm, TssScreenInfo::PixelsPerInch());
    }
    // Both calls have to follow the loop: each step scales the lines again, and the grid fonts
    // need the grid's final size.
    KeepThinControls();
    ApplyGridFonts();
    if (TssFormSizeMem* mem = TssFormSizeMem::Instance())
        mem->SetWidth(fNowWidth);
    const bool isDlg = ssFormIsDlgBase(fForm);
    // On a screen of 640 a form that filled the width keeps the size it had; dialogs are fitted
    // further down instead.
    if (screenW == 640 && notedW > 635 && !isDlg)
        fForm->resize(notedW, notedH);
    // Noted before FitDialogOn640 may enlarge the form, so that the next zoom starts from the
    // scaled size.
    fOrgWidth = fForm->width();
    fOrgHeight = fForm->height();
    RestackBottom();
    if (screenW == 640 && isDlg && (notedW > 640 || notedH > 480))
        FitDialogOn640(notedW > 640, notedH > 480);
}

// Puts the bottom bars back in their designed order, then moves the other controls up where they
// reach into the bars.
void TssFormResize::RestackBottom()
{
    std::vector<BottomInfo> bars;
    for (const auto& b : fOrgBottomControls)
        if (b.fControl)
            bars.push_back(b);
    std::stable_sort(bars.begin(), bars.end(), [](const BottomInfo& a, const BottomInfo& b) { return a.fBottom > b.fBottom; });
    // Give the bars their designed order again: the one lowest in the
    // design goes to the edge.
    int order = 0;
    // ssAlignControls reads the order from y, greatest first. The bars therefore get 100000, 99999
    // and so on, values beyond any real position, and the layout that follows replaces them.
    for (auto& b : bars)
        b.fControl->move(b.fControl->x(), 100000 - order++);
    ssAlignControls(fForm);

    // T is the topmost y of the children, S the height of the bottom bars together, B the lowest
    // edge of the other controls.
    int T = INT_MAX, S = 0, B = 0;
    const auto direct = ssFormChildWidgets(fForm);
    for (QWidget* w : direct) {
        T = std::min(T, w->y());
        if (ssGetAlign(w) == TAlign::alBottom)
            S += w->height();
        else
            B = std::max(B, w->y() + w->height());
    }
    const int ch = fForm->height();
    if (!direct.isEmpty() && ch - S < B && T > 0) {
        // Moves by the overlap, but no further than the free space at the top. With a height of
        // 600, bars of 50, B at 570 and T at 8, the overlap is 20 and the controls move up by 8.
        const int dy = std::min(T, B + S - ch);
        for (QWidget* w : direct)
            if (ssGetAlign(w) != TAlign::alBottom)
                w->move(w->x(), w->y() - dy);
    }
}

// Enlarges a dialog whose controls no longer fit. X1 and Y1 collect the right and bottom extent of
// controls placed freely, X2 and Y2 that of controls inside aligned parents; S and R are the room
// the bottom and right bars take.
void TssFormResize::FitDialogOn640(bool Wider, bool Taller)
{
    int S = 0, R = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    for (QWidget* w : ssFormChildWidgets(fForm)) {
        const TAlign a = ssGetAlign(w);
        if (a == TAlign::alBottom)
            S += w->height();
        else if (a == TAlign::alRight)
            R += w->width();
        else if (a == TAlign::alNone) {
            Y1 = std::max(Y1, w->y() + w->height());
            X1 = std::max(X1, w->x() + w->width());
        }
    }
    for (QWidget* w : fForm->findChildren<QWidget*>()) {
        if (w->isWindow() || w->parentWidget() == fForm || ssGetAlign(w) != TAlign::alNone)
            continue;
        // Starts in the parent's coordinates; the walk up the parents adds their offsets until x
        // and y count from the form.
        int x = w->x(), y = w->y();
        bool viaAligned = false;
        // The summed width (height) of the siblings of P aligned to Side.
        const auto siblings = [](QWidget* P, TAlign Side, bool Width) {
            int sum = 0;
            if (QWidget* up = P->parentWidget())
                for (QWidget* s : ssFormChildWidgets(up))
                    if (s != P && ssGetAlign(s) == Side)
                        sum += Width ? s->width() : s->height();
            return sum;
        };
        for (QWidget* p = w->parentWidget(); p && p != fForm; p = p->parentWidget()) {
            const TAlign a = ssGetAlign(p);
            // A control in a bottom or right bar moves with that edge of the form, so its distance
            // from the top or left says nothing about the size needed. The value -10000 marks such
            // a coordinate; it is not added to any more and counts as 0 below.
            if (a != TAlign::alNone && a != TAlign::alClient) {
                viaAligned = true;
                if (a == TAlign::alBottom)
                    y = -10000;
                if (a == TAlign::alRight)
                    x = -10000;
                // Room the aligned siblings take beside the parent.
                if ((a == TAlign::alTop || a == TAlign::alBottom) && x != -10000)
                    x += siblings(p, TAlign::alRight, true);
                if ((a == TAlign::alLeft || a == TAlign::alRight) && y != -10000)
                    y += siblings(p, TAlign::alBottom, false);
            }
            if (y != -10000)
                y += p->y();
            if (x != -10000)
                x += p->x();
        }
        const int bottom = y == -10000 ? 0 : y + w->height();
        const int right = x == -10000 ? 0 : x + w->width();
        if (viaAligned) {
            Y2 = std::max(Y2, bottom);
            X2 = std::max(X2, right);
        } else {
            Y1 = std::max(Y1, bottom);
            X1 = std::max(X1, right);
        }
    }
    // Adds the bars and a margin of 5: a height of 400 with bars of 40 leaves 360, and controls
    // reaching to 380 make the form 425 high.
    if (Taller && fForm->height() - S < std::max(Y1, Y2))
        fForm->resize(fForm->width(), std::max(Y1, Y2) + S + 5);
    if (Wider) {
        // X2 already holds the room of right-hand bars beside the parents, so it is compared with
        // the full width; X1 does not, so R is taken off for it.
        if (fForm->width() < X2)
            fForm->resize(X2 + 5, fForm->height());
        if (fForm->width() - R < X1)
            fForm->resize(X1 + R + 5, fForm->height());
    }
    ssAlignControls(fForm);
}

// ---------------------------------------------------------------- form bases

TssFormFmBase::TssFormFmBase(TComponent* AOwner) : TForm(AOwner)
{
    // The close rules of the system menu hold for every form.
    TssFormStyleHook::Register();
    // Writes the base class's field directly, so FBeforePosition, which SetPosition would also
    // set, is not touched.
    TForm::Position = TPosition::poDesigned;
}

// Brings back a main form this one had hidden, as no other form knows about it. A form whose
// DoCreate never ran was not counted and takes nothing off the count.
TssFormFmBase::~TssFormFmBase()
{
    if (fHiddenMain)
        GiveMainBack();
    fFormResize.reset();
    if (fCounted) {
        fCounted = false;
        if (--ssFormBaseCount() == 0) {
            // The last form leaves its position in the memory before freeing it, since freeing
            // writes the file.
            if (TssFormSizeMem* mem = TssFormSizeMem::Instance()) {
                mem->SetTop(y());
                mem->SetLeft(x());
            }
            TssFormSizeMem::FreeInstance();
        }
    }
}

int TssFormFmBase::LiveCount()
{
    return ssFormBaseCount();
}

// Runs once; an existing fFormResize marks that it has. The children, fonts and columns must be in
// place by then, as the record made here is the design.
void TssFormFmBase::DoCreate()
{
    if (fFormResize)
        return;
    TssFormSizeMem::CreateInstance();
    // The desktop's log-off query reaches the forms through the first one.
    static bool endSessionWired = false;
    if (!endSessionWired && qApp) {
        endSessionWired = true;
        // Connected once for the program, with the application as context, so it does not depend
        // on the form that wired it. The log-off is cancelled when a form refuses and the session
        // manager allows interaction.
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& Manager) {
            if (!AnswerEndSession() && Manager.allowsInteraction()) {
                Manager.cancel();
                Manager.release();
            }
        });
    }
    ++ssFormBaseCount();
    fCounted = true;
    fFormResize = std::make_unique<TssFormResize>(this);
    FMovingFlag = true;
    fDsnTop = y();
    fDsnLeft = x();
    fFormResize->SetDsnWidth(width());
    fFormResize->SetDsnHeight(height());
    // Last, so that a handler finds the design recorded and may already zoom the form.
    if (OnCreate)
        OnCreate(this);
}

// Keeps the value in FBeforePosition as well, which the Show functions set again and showEvent
// reads to find where to centre.
void TssFormFmBase::SetPosition(TPosition Value)
{
    TForm::SetPosition(Value);
    FBeforePosition = Value;
}

// A form deliberately left off the screen's edges is not pulled back in.
void TssFormFmBase::KeepOnScreen()
{
    if (fOffEdges)
        return;
    TForm::KeepOnScreen();
}

void TssFormFmBase::SetLargeCaption(bool Value)
{
    if (fLargeCaption == Value)
        return;
    fLargeCaption = Value;
    update();
}

// Answers -1 while there is no size memory, that is, before a form has run DoCreate.
int TssFormFmBase::NowFormWidth() const
{
    TssFormSizeMem* mem = TssFormSizeMem::Instance();
    return mem ? mem->Width() : -1;
}

// Takes top before left, unlike move. With the flag off, CanResize refuses a change of size
// through SetBounds, so the form moves without being resized. The former value is put back, not
// simply true, so that nested calls work.
void TssFormFmBase::MoveForm(int ATop, int ALeft)
{
    const bool was = FMovingFlag;
    FMovingFlag = false;
    move(ALeft, ATop);
    FMovingFlag = was;
}

TForm* TssFormFmBase::ReferenceForm()
{
    // The program's own forms in the order they were made: the first one
    // showing is the one the positions are taken from.
    for (TForm* f : FormsInCreationOrder())
        if (f->isWindow() && f->isVisible())
            return f;
    return nullptr;
}

// Positions count from the first form showing; when that is this form or there is none, from the
// remembered position, and without a memory from 0, 0.
void TssFormFmBase::ReferenceTopLeft(int& ATop, int& ALeft) const
{
    TForm* ref = ReferenceForm();
    if (ref && ref != this) {
        ATop = ref->y();
        ALeft = ref->x();
    } else if (TssFormSizeMem* mem = TssFormSizeMem::Instance()) {
        ATop = mem->Top();
        ALeft = mem->Left();
    } else {
        ATop = 0;
        ALeft = 0;
    }
}

// The offset is counted at width 800 and scaled before it is added. At 1024, with the reference at
// top 100 and left 200, an offset of 10 and 20 gives 113 and 226.
void TssFormFmBase::SetNewPosEx(int ATop, int ALeft)
{
    int rt = 0, rl = 0;
    ReferenceTopLeft(rt, rl);
    if (fFormResize)
        fFormResize->AbsolutePosition(ATop, ALeft);
    MoveForm(rt + ATop, rl + ALeft);
}

// The reverse of SetNewPosEx: the distance from the reference, brought back to width 800.
void TssFormFmBase::GetNowPosEx(int& ATop, int& ALeft) const
{
    int rt = 0, rl = 0;
    ReferenceTopLeft(rt, rl);
    ATop = y() - rt;
    ALeft = x() - rl;
    if (fFormResize)
        fFormResize->RelativePosition(ATop, ALeft);
}

// The offset is kept unscaled, and GetNowPos answers it as given, even after the form has been
// moved in another way.
void TssFormFmBase::SetNewPos(int ATop, int ALeft)
{
    SetNewPosEx(ATop, ALeft);
    fDsnTop = ATop;
    fDsnLeft = ALeft;
}

void TssFormFmBase::GetNowPos(int& ATop, int& ALeft) const
{
    ATop = fDsnTop;
    ALeft = fDsnLeft;
}

// A top of -10000 means that the form stays where it is.
void TssFormFmBase::PlaceAtOffset(int ATop, int ALeft)
{
    if (ATop == -10000)
        return;
    SetNewPosEx(ATop, ALeft);
}

// When a form is showing, the designed position, scaled to the present width, is added to the
// offset; the offset itself is not scaled. When none is showing, the arguments are a screen
// position. A top of -10000 leaves the form alone.
void TssFormFmBase::PlaceAtDesignOffset(int ATop, int ALeft)
{
    if (ATop == -10000)
        return;
    TForm* ref = ReferenceForm();
    if (ref) {
        int t = fDsnTop, l = fDsnLeft;
        if (fFormResize)
            fFormResize->AbsolutePosition(t, l);
        ATop += t;
        ALeft += l;
    }
    MoveForm(ATop, ALeft);
}

// The wanted placement is set again and the form moved before it is shown, so it does not appear
// at the old place first.
void TssFormFmBase::Show(int ATop, int ALeft)
{
    SetPosition(FBeforePosition);
    PlaceAtDesignOffset(ATop, ALeft);
    TForm::Show();
}

TModalResult TssFormFmBase::ShowModal(int ATop, int ALeft)
{
    SetPosition(FBeforePosition);
    PlaceAtDesignOffset(ATop, ALeft);
    return TForm::ShowModal();
}

// Differs from Show in counting from the reference position and scaling the offset; -10000 has no
// special meaning here.
void TssFormFmBase::ShowEx(int ATop, int ALeft)
{
    SetPosition(FBeforePosition);
    SetNewPosEx(ATop, ALeft);
    TForm::Show();
}

TModalResult TssFormFmBase::ShowModalEx(int ATop, int ALeft)
{
    SetPosition(FBeforePosition);
    SetNewPosEx(ATop, ALeft);
    return TForm::ShowModal();
}

// Closes once control is back in the event loop, so the handler that asked for it can finish on a
// living form. When the form is destroyed first, the call lapses.
void TssFormFmBase::CloseEx()
{
    QTimer::singleShot(0, this, [this] { Close(); });
}

// The handler gets the width that was asked for; NowFormWidth answers the one that was reached.
void TssFormFmBase::ChangeSize(int NewWidth)
{
    if (!fFormResize)
        DoCreate();
    fFormResize->ChangeSize(NewWidth, AutoGridScaled);
    if (OnChangeSize)
        OnChangeSize(this, NewWidth);
}

// Reads the file again, so values in the memory that were not yet written are replaced.
// OnChangeSize is not called for this zoom.
void TssFormFmBase::GetKakusyukuInfo()
{
    TssFormSizeMem* mem = TssFormSizeMem::Instance();
    if (!mem)
        return;
    mem->Get();
    if (!fFormResize)
        DoCreate();
    fFormResize->ChangeSize(mem->Width(), AutoGridScaled);
}

void TssFormFmBase::PutKakusyukuInfo()
{
    TssFormSizeMem* mem = TssFormSizeMem::Instance();
    if (!mem)
        return;
    mem->SetTop(y());
    mem->SetLeft(x());
    mem->Put();
}

void TssFormFmBase::ChangeTopLeft()
{
    if (TssFormSizeMem* mem = TssFormSizeMem::Instance())
        MoveForm(mem->Top(), mem->Left());
}

// Finds properties declared by the class, not dynamic ones such as the alignment.
bool TssFormFmBase::HasPublishedProperty(TComponent* Component, const char* Name) const
{
    auto* o = dynamic_cast<QObject*>(Component);
    return o && o->metaObject()->indexOfProperty(Name) >= 0;
}

void TssFormFmBase::SetClearKey(TShortCut Value)
{
    if (FClearKey == Value)
        return;
    FClearKey = Value;
    // Fields that follow the form's key take it again; fields with a key
    // of their own keep theirs.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* o = dynamic_cast<QObject*>(Components(i));
        if (!o || !HasPublishedProperty(Components(i), "ParentClearKey"))
            continue;
        if (o->property("ParentClearKey").toBool()) {
            // Written false and then true so that the field sees a change; true over true could
            // pass as none, and the new key would not be taken.
            o->setProperty("ParentClearKey", false);
            o->setProperty("ParentClearKey", true);
        }
    }
}

// CallHelp is false whatever the handler says; what it writes for that argument is dropped and its
// return value alone is passed on.
bool TssFormFmBase::HelpHook(Word Command, std::intptr_t Data, bool& CallHelp)
{
    CallHelp = false;
    if (OnHelp) {
        bool dummy = false;
        return OnHelp(Command, Data, dummy);
    }
    return true;
}

bool TssFormFmBase::QueryEndSession()
{
    if (OnEndSessionQuery)
        return OnEndSessionQuery();
    return true;
}

// Stops at the first visible form that refuses, so the forms after it are not asked. Hidden forms
// have no say.
bool TssFormFmBase::AnswerEndSession()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TssFormFmBase*>(w); f && f->isVisible() && !f->QueryEndSession())
            return false;
    return true;
}

void TssFormFmBase::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (FInhibitDisp)
        return;
    // A refused size drops the whole call, the new position included. CanResize takes references,
    // so it can also correct the size before it is used.
    if ((AWidth != width() || AHeight != height()) && !CanResize(AWidth, AHeight))
        return;
    TForm::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// Before the design is recorded any size is accepted; afterwards sizes are accepted except while
// MoveForm has the flag off.
bool TssFormFmBase::CanResize(int& /*NewWidth*/, int& /*NewHeight*/)
{
    return FMovingFlag || !fFormResize;
}

void TssFormFmBase::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    // The zoom lays the form out itself after each step.
    if (fFormResize && fFormResize->Zooming())
        return;
    ssAlignControls(this);
}

void TssFormFmBase::changeEvent(QEvent* e)
{
    TForm::changeEvent(e);
    // A disabled form shows the hourglass.
    if (e->type() == QEvent::EnabledChange) {
        if (isEnabled())
            unsetCursor();
        else
            setCursor(Qt::WaitCursor);
    }
    if (e->type() == QEvent::WindowStateChange && isWindow()) {
        const bool was = static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
        const bool now = windowState() & Qt::WindowMinimized;
        // Old and new state are compared, so a change between normal and maximised does nothing
        // here.
        if (!was && now)
            MinimizeAll();
        else if (was && !now)
            RestoreFromMinimize();
    }
}

namespace {

// Set while the form base itself minimises or restores other forms, so
// that their own state changes do not start another round.
bool& ssAllMinimizeBusy()
{
    static bool busy = false;
    return busy;
}

} // namespace

// Minimising one form takes the program down with it: a form other than
// the main form hides the main form (the user brings both back through the
// minimised form), the main form minimises every other form shown.
void TssFormFmBase::MinimizeAll()
{
    if (!AllMinimize || ssAllMinimizeBusy())
        return;
    TForm* main = TssButton::MainForm();
    if (!main)
        return;
    ssAllMinimizeBusy() = true;
    if (main != this) {
        // Noted so that a main form that was hidden already for another reason is not shown later.
        ftmpVisible = main->isVisible();
        if (ftmpVisible) {
            fHiddenMain = main;
            // Tells the main form that this hiding is due to minimising; it can ask for that once
            // through ShownBackFromMinimize.
            auto* mainBase = dynamic_cast<TssFormFmBase*>(main);
            if (mainBase)
                mainBase->fHiddenForMinimize = true;
            main->hide();
        }
    } else {
        fMinimizedWith.clear();
        // Taken before the loop below minimises the windows, as restoring needs to know which
        // dialog was on top.
        fActiveWith = QApplication::activeModalWidget();
        // Forms the user had minimised before are not listed, so bringing the main form back
        // leaves them down.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && dynamic_cast<TForm*>(w) && w->isVisible() && !w->isMinimized()) {
                fMinimizedWith.emplace_back(w);
                w->showMinimized();
            }
    }
    ssAllMinimizeBusy() = false;
}

void TssFormFmBase::GiveMainBack()
{
    // The pointer is copied and the fields cleared before anything is shown, so a second call from
    // hideEvent or the destructor finds nothing left to do.
    QPointer<QWidget> main = fHiddenMain;
    const bool visible = ftmpVisible;
    fHiddenMain = nullptr;
    ftmpVisible = false;
    if (main && visible) {
        // Shown behind the form brought back, which keeps the keys.
        const bool kept = main->testAttribute(Qt::WA_ShowWithoutActivating);
        main->setAttribute(Qt::WA_ShowWithoutActivating, true);
        main->show();
        main->lower();
        main->setAttribute(Qt::WA_ShowWithoutActivating, kept);
        if (auto* mainBase = dynamic_cast<TssFormFmBase*>(main.data()))
            mainBase->fHiddenForMinimize = false;
    }
}

// Two cases: the main form, or a form that went down with it, brings back the whole group; any
// other form gives back the main form it had hidden.
void TssFormFmBase::RestoreFromMinimize()
{
    if (ssAllMinimizeBusy())
        return;
    ssAllMinimizeBusy() = true;
    TForm* main = TssButton::MainForm();
    // Not null when the main form is this form, as that is of this kind; the first branch below
    // counts on it.
    auto* mainBase = dynamic_cast<TssFormFmBase*>(main);
    QWidget* bringUp = this;
    if (main == this || (mainBase && main->isMinimized()
                         && std::find(mainBase->fMinimizedWith.begin(), mainBase->fMinimizedWith.end(),
                                      QPointer<QWidget>(this))
                                != mainBase->fMinimizedWith.end())) {
        // The main form comes back with the forms that went down with it,
        // the modal one on top.
        if (main != this)
            main->showNormal();
        // Forms that were freed or brought back singly in the meantime are passed over.
        for (const QPointer<QWidget>& w : mainBase->fMinimizedWith)
            if (w && w->isMinimized())
                w->showNormal();
        if (mainBase->fActiveWith && mainBase->fActiveWith->isVisible())
            bringUp = mainBase->fActiveWith;
        mainBase->fMinimizedWith.clear();
        mainBase->fActiveWith = nullptr;
    } else {
        GiveMainBack();
    }
    bringUp->raise();
    bringUp->activateWindow();
    // Focus goes back to the control that last had it in the window brought up.
    if (QWidget* f = bringUp->focusWidget())
        f->setFocus();
    ssAllMinimizeBusy() = false;
}

// Answers once: asking also clears the mark.
bool TssFormFmBase::ShownBackFromMinimize()
{
    const bool was = fHiddenForMinimize;
    fHiddenForMinimize = false;
    return was;
}

void TssFormFmBase::hideEvent(QHideEvent* e)
{
    TForm::hideEvent(e);
    // The next show works out anew whether the form hangs over the edges.
    fOffEdges = false;
    // Closed while minimised: the main form it hid comes back.
    if (!e->spontaneous() && fHiddenMain)
        GiveMainBack();
}

// A form counts as reachable when a square of 150 pixels at its top left or top right corner has
// all four corners on monitors, not necessarily the same one. On a single monitor of 1920 x 1080,
// a form 800 wide at left -600 passes by its right square (50 to 200); at left -700 that square
// starts at -50 and fails.
bool TssFormFmBase::IsOnScreen(const QRect& FormRect, const std::vector<QRect>& Monitors)
{
    auto onSome = [&Monitors](int x, int y) {
        for (const QRect& m : Monitors)
            if (m.left() <= x && x <= m.left() + m.width() && m.top() <= y && y <= m.top() + m.height())
                return true;
        return false;
    };
    auto square = [&onSome](int l, int t) {
        return onSome(l, t) && onSome(l + 150, t) && onSome(l, t + 150) && onSome(l + 150, t + 150);
    };
    const int l = FormRect.left(), t = FormRect.top(), r = FormRect.left() + FormRect.width();
    return square(l, t) || square(r - 150, t);
}

// Takes the monitor with the reference form's top left corner, else the one with its top right
// corner, else the primary one.
void TssFormFmBase::CenterOnMonitor()
{
    QScreen* target = nullptr;
    TForm* ref = ReferenceForm();
    if (ref && ref != this) {
        target = QGuiApplication::screenAt(ref->pos());
        if (!target)
            target = QGuiApplication::screenAt(QPoint(ref->x() + ref->width(), ref->y()));
    }
    if (!target)
        target = QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QRect m = target->geometry();
    // A form larger than the monitor starts at its left and top edge, so the title stays
    // reachable.
    const int l = std::max(m.left(), m.left() + (m.width() - width()) / 2);
    const int t = std::max(m.top(), m.top() + (m.height() - height()) / 2);
    MoveForm(t, l);
}

// Runs DoCreate when nobody has, works out the area to centre in, lets the base class show the
// form and corrects the position after that.
void TssFormFmBase::showEvent(QShowEvent* e)
{
    if (!fFormResize)
        DoCreate();
    // Forms larger than the screen are centred off its edges instead of
    // being clamped into it.
    QRect area;
    bool centreAlways = false;
    switch (FBeforePosition) {
    case TPosition::poScreenCenter:
        if (QScreen* s = QGuiApplication::primaryScreen())
            area = s->geometry();
        break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
        // On the owner when it is a form and the owner is asked for, else on
        // the main form, else on the screen.
        TForm* on = FBeforePosition == TPosition::poOwnerFormCenter ? dynamic_cast<TForm*>(Owner()) : nullptr;
        if (!on)
            on = TssButton::MainForm();
        // The main form is not centred on itself; it falls back to the screen.
        if (on == this)
            on = nullptr;
        if (on)
            area = on->frameGeometry();
        else if (QScreen* s = QGuiApplication::primaryScreen())
            area = s->geometry();
        centreAlways = on != nullptr;
        break;
    }
    default:
        break;
    }
    // Meaningless when no area was set; the uses below test for a valid area first.
    const QPoint target(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    // Only a form too large for the screen is left off its edges; one that
    // fits (centred over a window near the edge) is kept on the screen.
    QScreen* screen = area.isValid() ? QGuiApplication::screenAt(area.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const bool tooLarge = screen && (width() > screen->geometry().width() || height() > screen->geometry().height());
    // A form 900 high on a screen of 768 gets a top of -66: it is too large and its target is
    // negative, so it is left over the edges.
    fOffEdges = area.isValid() && tooLarge && (target.x() < 0 || target.y() < 0);
    // Larger than the area: what the platform does to the bounds while it
    // shows the form is ignored, and the form goes exactly to the target.
    FInhibitDisp = fOffEdges;
    TForm::showEvent(e);
    FInhibitDisp = false;
    // A form centred on the screen that fits is not moved here; the move is for centring on
    // another form and for forms over the edges.
    if (area.isValid() && (centreAlways || fOffEdges)) {
        MoveForm(target.y(), target.x());
        // A form that fits stays on the screen, as the platform places one.
        if (!fOffEdges)
            KeepOnScreen();
    }
    // Done at the first show alone, after the placement above, so a form moved away later is left
    // there. A maximised form is not checked.
    if (FFirstDisp) {
        FFirstDisp = false;
        if (AutoAdjustFormPos && !isMaximized()) {
            std::vector<QRect> monitors;
            for (QScreen* s : QGuiApplication::screens())
                monitors.push_back(s->geometry());
            if (!IsOnScreen(geometry(), monitors))
                CenterOnMonitor();
        }
    }
}

TssDlgFmBase::TssDlgFmBase(TComponent* AOwner) : TssFormFmBase(AOwner) {}

// Adds the remembered place and width to the base class's work, so a dialog is zoomed before it is
// first shown.
void TssDlgFmBase::DoCreate()
{
    if (Created())
        return;
    // Set before the base class runs, as that calls OnCreate.
    fIdfDlgBase = true;
    TssFormFmBase::DoCreate();
    TssFormSizeMem* mem = TssFormSizeMem::Instance();
    if (!mem)
        return;
    // A width of -1 means that nothing is remembered: the form is then centred on the primary
    // screen and 800 becomes the width. Otherwise the remembered place is used if this is the one
    // form alive; further forms keep their designed place.
    if (mem->Width() != -1) {
        if (LiveCount() == 1)
            MoveForm(mem->Top(), mem->Left());
    } else {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect g = s->geometry();
            MoveForm(g.top() + (g.height() - height()) / 2, g.left() + (g.width() - width()) / 2);
        }
        mem->SetWidth(800);
    }
    // The design is recorded by now, so ChangeSize does not come back into DoCreate.
    ChangeSize(mem->Width());
}
