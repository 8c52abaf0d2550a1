// Bands: printing one band, linked height, making space, expansion, child
// bands, and the report's band switches.
#include "report/ssquickrpt.h"

#include <cmath>

// Prints one report band at the report's current position and keeps its design-time size, children
// and links consistent. A band's height lives twice, as native units in FSize and as pixels in the
// control, and SetBounds and SetZoom carry changes between the two. While printing, MakeSpace
// first moves to a new column if the band and its linked bands don't fit, then Print paints at
// CurrentX and CurrentY, moves CurrentY down and goes on to the child band. ExpandBand lets a band
// grow in the middle of that. Structural changes end with the report rebuilding its band list or
// band values.
QString QRBandTypeName(TssQRBandType t)
{
    switch (t) {
    case TssQRBandType::rbTitle: return QStringLiteral("Title");
    case TssQRBandType::rbPageHeader: return QStringLiteral("Page Header");
    case TssQRBandType::rbDetail: return QStringLiteral("Detail");
    case TssQRBandType::rbPageFooter: return QStringLiteral("Page Footer");
    case TssQRBandType::rbSummary: return QStringLiteral("Summary");
    case TssQRBandType::rbGroupHeader: return QStringLiteral("Group Header");
    case TssQRBandType::rbGroupFooter: return QStringLiteral("Group Footer");
    case TssQRBandType::rbSubDetail: return QStringLiteral("Sub Detail");
    case TssQRBandType::rbColumnHeader: return QStringLiteral("Column Header");
    case TssQRBandType::rbOverlay: return QStringLiteral("Overlay");
    case TssQRBandType::rbChild: return QStringLiteral("Child");
    }
    return QString();
}

// Maps a type to a fixed English prefix without spaces; a value outside the listed types gives a
// null string.
QString QRBandComponentPrefix(TssQRBandType t)
{
    switch (t) {
    case TssQRBandType::rbTitle: return QStringLiteral("TitleBand");
    case TssQRBandType::rbPageHeader: return QStringLiteral("PageHeaderBand");
    case TssQRBandType::rbDetail: return QStringLiteral("DetailBand");
    case TssQRBandType::rbPageFooter: return QStringLiteral("PageFooterBand");
    case TssQRBandType::rbSummary: return QStringLiteral("SummaryBand");
    case TssQRBandType::rbGroupHeader: return QStringLiteral("GroupHeaderBand");
    case TssQRBandType::rbGroupFooter: return QStringLiteral("GroupFooterBand");
    case TssQRBandType::rbSubDetail: return QStringLiteral("SubDetailBand");
    case TssQRBandType::rbColumnHeader: return QStringLiteral("ColumnHeaderBand");
    case TssQRBandType::rbOverlay: return QStringLiteral("OverlayBand");
    case TssQRBandType::rbChild: return QStringLiteral("ChildBand");
    }
    return QString();
}

// ---- TssQRCustomBand ----

TssQRCustomBand::TssQRCustomBand(TComponent* AOwner)
    : TssQRBasePanel(AOwner), FSize(std::make_unique<TssQRBandSize>(this))
{
    SetColor(clWhite);
    // 40 pixels high when created.
    FSize->SetNative(FSize->UnitToNative96(TssQRUnit::Pixels, false, 40), 0);
    // The qualified call bypasses this class's SetBounds, so the pixel height isn't written back
    // into FSize, which has just been given the same 40 pixels.
    TssQRControl::SetBounds(0, 0, 0, 40);
}

TssQRCustomBand::~TssQRCustomBand()
{
    // Raised before the report is told, so whatever it runs in response can already see that this
    // band is going away.
    FDestroyingCtl = true;
    if (FParentReport && !FParentReport->Destroying())
        FParentReport->ComponentRemoved(this);
}

void TssQRCustomBand::SetBandType(TssQRBandType Value)
{
    if (FBandType == Value)
        return;
    FBandType = Value;
    if (FParentReport && !FParentReport->Destroying()) {
        FParentReport->RebuildBandList();
        FParentReport->SetBandValues();
    }
}

// The old report lets go of the band first; then units, items and zoom are taken from the new one,
// and AddBand comes last so that the report receives a band already set up. A parent that isn't a
// report leaves FParentReport null.
void TssQRCustomBand::SetParent(TssQRControl* AParent)
{
    // A band placed on a band lies on that band's report.
    if (auto* b = dynamic_cast<TssQRCustomBand*>(AParent))
        AParent = b->ParentReport();
    TssQuickRep* oldReport = FParentReport;
    TssQRBasePanel::SetParent(AParent);
    auto* rep = dynamic_cast<TssQuickRep*>(AParent);
    if (oldReport && oldReport != rep && !oldReport->Destroying())
        oldReport->RemoveBand(this);
    FParentReport = rep;
    if (rep) {
        FSize->ParentReport = rep;
        FSize->SetUnits(rep->Units());
        for (auto* p : Printables())
            p->SetParentReport(rep);
        SetZoom(rep->Zoom());
        rep->AddBand(this);
    }
}

void TssQRCustomBand::ControlChanged(TssQRControl* child, bool inserted)
{
    (void)child;
    (void)inserted;
}

void TssQRCustomBand::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The old bounds must be read before the base call overwrites them; the comparisons below
    // depend on them.
    const int oldW = Width(), oldH = Height(), oldL = Left(), oldT = Top();
    TssQRBasePanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (!FSize)
        return;
    const bool arrange = FParentReport && !FParentReport->Destroying() && !FSizeUpdating;
    if (FSize->ParentUpdating) {
        // Stored values applied (a height set through the size): the bands
        // below follow the new height.
        if (arrange)
            FParentReport->SetBandValues();
    } else if (!FSizeUpdating) {
        // A height set in pixels is converted back to native units here. That is skipped while
        // FSize itself is driving the change, since a trip through whole pixels could alter the
        // stored height.
        if (!MarginHeightA3 && AHeight != oldH)
            FSize->SetNative(FSize->UnitToNative96(TssQRUnit::Pixels, false, AHeight), FSize->NativeWidth());
        if ((ALeft != oldL || ATop != oldT || AHeight != oldH) && arrange)
            FParentReport->SetBandValues();
    }
    // A move without resizing doesn't notify the aligned items; only a changed width or height
    // does.
    if (AWidth != oldW || AHeight != oldH) {
        for (auto* p : Printables())
            if (p->AlignToBand())
                p->BandNotify(this, 2);
    }
}

void TssQRCustomBand::Paint(TCanvas& ACanvas)
{
    TssQRBasePanel::Paint(ACanvas);
    if (FParentReport && FParentReport->Page()->Ruler()) {
        // The characters of the ruler are those of the report's font.
        FontSize = FParentReport->Font().Size();
        PaintRuler(ACanvas, FParentReport->Units());
    }
    const TssQRColorScheme& cs = ReportColorScheme();
    const TRect all(0, 0, Width(), Height());
    ACanvas.Pen = cs.BandFramePen;
    // A clear brush keeps the rectangle from filling over what has been painted so far.
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Rectangle(all);
    const double screen = kScreenPixelsPerInch / 254.0;
    FFrame->DrawFrame(ACanvas, all, screen, screen);
    ACanvas.Font = cs.RulerFont;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    const QString name = QRBandTypeName(FBandType);
    ACanvas.TextOut(2, Height() - ACanvas.TextHeight(name) - 1, name);
}

void TssQRCustomBand::PaintRuler(TCanvas& ACanvas, TssQRUnit AUnit)
{
    DrawRuler(ACanvas, AUnit, false);
}

void TssQRCustomBand::SetZoom(int Value)
{
    if (Value == 0)
        return;
    TssQRBasePanel::SetZoom(Value);
    FSize->Zoom = Value;
    FSize->UpdateControl();
}

std::vector<TssQRPrintable*> TssQRCustomBand::Printables() const
{
    std::vector<TssQRPrintable*> r;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* p = Controls(i)->AsPrintable())
            r.push_back(p);
    return r;
}

// Puts the item 10 pixels right of the rightmost existing one: items ending at 50 and 120 give a
// left of 130, an empty band gives 1. The scan runs before SetParent so that the new item doesn't
// count itself.
void TssQRCustomBand::PlaceNewPrintable(TssQRPrintable* p)
{
    int left = 1;
    bool any = false;
    int right = 0;
    for (auto* q : Printables()) {
        right = std::max(right, q->Left() + q->Width());
        any = true;
    }
    if (any)
        left = right + 10;
    p->SetParent(this);
    p->SetLeft(left);
}

// The link is stored in the child alone, so the parent searches the report's controls for it. A
// child being destroyed is passed over, and a band without a report has none.
TssQRCustomBand* TssQRCustomBand::ChildBand() const
{
    if (!FParentReport)
        return nullptr;
    for (int i = 0; i < FParentReport->ControlCount(); ++i)
        if (auto* c = FParentReport->Controls(i)->AsChildBand())
            if (c->ParentBand() == this && !c->Destroying())
                return c;
    return nullptr;
}

void TssQRCustomBand::SetHasChild(bool Value)
{
    TssQRCustomBand* child = ChildBand();
    if (Value && !child) {
        auto* c = new TssQRChildBand(Owner());
        c->SetParent(FParentReport);
        c->SetParentBand(this);
    } else if (!Value && child) {
        // A grandchild hangs from this band afterwards.
        if (auto* grand = dynamic_cast<TssQRChildBand*>(child->ChildBand()))
            grand->SetParentBand(this);
        delete child;
    }
}

// Refuses a link that would close a ring and then keeps the old one. If A links to B,
// B.SetLinkBand(A) walks A, then B, meets itself and returns false. LinkedHeight recurses along
// these links and would never end on a ring. Null clears the link.
bool TssQRCustomBand::SetLinkBand(TssQRCustomBand* Value)
{
    for (TssQRCustomBand* b = Value; b; b = b->FLinkBand)
        if (b == this)
            return false;
    FLinkBand = Value;
    return true;
}

void TssQRCustomBand::ComputePrintRect(double Height)
{
    TssQuickRep* r = FParentReport;
    TssQRPrinter* p = r ? r->QRPrinter() : nullptr;
    if (!p)
        return;
    // The bottom stops one unit short of the next band: at CurrentY 100 with height 50 it is 149.
    // Without a printer the previous rectangle stays.
    FPrintRect = TRect(p->XPos(r->CurrentX), p->YPos(r->CurrentY), p->XPos(r->CurrentX + NativeWidth()),
                       p->YPos(r->CurrentY + Height - 1));
}

void TssQRCustomBand::Print()
{
    TssQuickRep* r = FParentReport;
    if (!r)
        return;
    bool printBand = Enabled();
    // The handler is called only for an enabled band, so it can't switch a disabled one on.
    if (printBand && BeforePrint)
        BeforePrint(this, printBand);
    if (printBand) {
        switch (FBandType) {
        case TssQRBandType::rbTitle:
        case TssQRBandType::rbPageHeader:
        case TssQRBandType::rbPageFooter:
        case TssQRBandType::rbOverlay:
            break;
        default:
            // A new page wins when both flags are set. The request precedes ComputePrintRect, so
            // any change of position it makes is taken into account.
            if (ForceNewPage)
                r->ForceNewPageRequest();
            else if (ForceNewColumn)
                r->ForceNewColumnRequest();
        }
        TssQRPrinter* p = r->QRPrinter();
        ComputePrintRect(NativeHeight());
        // Painting is limited to the final pass, but items are called and CurrentY advances on
        // every pass, so the layout is still worked out.
        if (r->FinalPass() && p && p->Canvas()) {
            TCanvas* c = p->Canvas();
            c->Brush.Style = TBrushStyle::bsSolid;
            c->Brush.Color = Color();
            c->FillRect(FPrintRect);
        }
        // ExpandBand may change the height while the items print. CurrentY advances by the grown
        // height, then the design height returns: 100 grown by 40 moves CurrentY by 140, and the
        // next printing starts from 100 again.
        const double noted = NativeHeight();
        const double ox = QRRoundExt(r->CurrentX), oy = QRRoundExt(r->CurrentY);
        for (auto* pr : Printables())
            if (pr->Enabled())
                pr->Print(ox, oy);
        if (r->FinalPass() && p && p->Canvas() && FFrame->AnyFrame())
            FFrame->DrawFrame(*p->Canvas(), FPrintRect, p->XFactor(), p->YFactor());
        r->CurrentY += NativeHeight();
        FSize->SetNative(noted, NativeWidth());
        switch (FBandType) {
        case TssQRBandType::rbTitle:
        case TssQRBandType::rbPageHeader:
        case TssQRBandType::rbColumnHeader:
        case TssQRBandType::rbPageFooter:
        case TssQRBandType::rbOverlay:
            break;
        default:
            r->NoteBodyBandPrinted();
        }
    }
    if (AfterPrint)
        AfterPrint(this, printBand);
    // Outside the printBand test, so the child is printed even when this band was skipped.
    if (TssQRCustomBand* child = ChildBand()) {
        // A page footer's child prints in the page-footer role.
        const bool footer = FBandType == TssQRBandType::rbPageFooter;
        // Assigned directly, as SetBandType would rebuild the band list in the middle of printing.
        // In this role the child's MakeSpace returns at once, and its own child inherits the role
        // in turn.
        if (footer)
            child->FBandType = TssQRBandType::rbPageFooter;
        child->MakeSpace();
        r->PrintReportBand(child);
        child->FBandType = TssQRBandType::rbChild;
    }
}

// A disabled band returns 0 and also cuts off the links behind it. Heights 100, 60 and 40 add up
// to 200; with the middle one disabled the result is 100.
int TssQRCustomBand::LinkedHeight(bool WithLinks) const
{
    if (!Enabled())
        return 0;
    int h = QRRoundExt(NativeHeight());
    if (WithLinks && FLinkBand)
        h += FLinkBand->LinkedHeight(true);
    return h;
}

// Tests once, so a chain taller than a whole column causes one NewColumn and then prints from
// there.
void TssQRCustomBand::MakeSpace()
{
    if (!FParentReport || FBandType == TssQRBandType::rbPageFooter)
        return;
    if (FParentReport->AvailableSpace() < LinkedHeight(true))
        FParentReport->NewColumn();
}

bool TssQRCustomBand::CanExpand(double Value) const
{
    // The whole height is compared, not just the growth, because CurrentY still stands at the
    // band's top while its items print.
    return FParentReport && FParentReport->AvailableSpace() >= QRRoundExt(NativeHeight() + Value);
}

// Returns true only when the growth forced a new column; NewTop is set only then. With 120
// available and height 100, a Value of 20 just fits and the height becomes 120. A Value of 50
// needs 150, so a new column starts and the height there is 50, the part still to come.
bool TssQRCustomBand::ExpandBand(double Value, double& NewTop, double& XOffset)
{
    TssQuickRep* r = FParentReport;
    XOffset = 0;
    if (!r)
        return false;
    TssQRPrinter* p = r->QRPrinter();
    // Must run before SetNative below, because the frame closes at the height reached before the
    // growth.
    if (!CanExpand(Value) && r->FinalPass() && p && p->Canvas() && FFrame->AnyFrame()) {
        // The frame of the part printed so far.
        TRect part(p->XPos(r->CurrentX), p->YPos(r->CurrentY), p->XPos(r->CurrentX + NativeWidth()),
                   p->YPos(r->CurrentY + NativeHeight()));
        FFrame->DrawFrame(*p->Canvas(), part, p->XFactor(), p->YFactor());
    }
    FSize->SetNative(NativeHeight() + Value, NativeWidth());
    ComputePrintRect(NativeHeight());
    if (r->AvailableSpace() >= QRRoundExt(NativeHeight()))
        return false;
    const double oldX = r->CurrentX;
    r->NewColumn();
    FSize->SetNative(Value, NativeWidth());
    NewTop = r->CurrentY;
    // How far the print position moved sideways; negative if the new column lies further left.
    XOffset = r->CurrentX - oldX;
    return true;
}

// ---- TssQRBand / TssQRChildBand ----

TssQRBand::TssQRBand(TComponent* AOwner, TssQRBandType AType) : TssQRCustomBand(AOwner)
{
    FBandType = AType;
}

TssQRChildBand::TssQRChildBand(TComponent* AOwner) : TssQRCustomBand(AOwner)
{
    FBandType = TssQRBandType::rbChild;
}

TssQRChildBand::~TssQRChildBand() = default;

// Walks up through the parents and refuses a band that already hangs from this one, keeping the
// old parent. Print descends from band to child, so a ring would never finish. Null detaches the
// child.
bool TssQRChildBand::SetParentBand(TssQRCustomBand* Value)
{
    for (TssQRCustomBand* b = Value; b;) {
        if (b == this)
            return false;
        auto* c = dynamic_cast<TssQRChildBand*>(b);
        b = c ? c->FParentBand : nullptr;
    }
    FParentBand = Value;
    if (FParentReport && !FParentReport->Destroying()) {
        FParentReport->RebuildBandList();
        FParentReport->SetBandValues();
    }
    return true;
}

// ---- TssQuickRepBands ----

TssQRCustomBand* TssQuickRepBands::First(TssQRBandType t) const
{
    for (auto* b : FReport->BandList())
        if (b->BandType() == t)
            return b;
    return nullptr;
}

// Acts on the first band of the type alone: with two of them, false deletes the first and leaves
// the second. Asking for the state already present does nothing.
void TssQuickRepBands::SetHas(TssQRBandType t, bool v)
{
    TssQRCustomBand* b = First(t);
    if (v && !b)
        FReport->CreateBand(t);
    else if (!v && b)
        delete b;
}
