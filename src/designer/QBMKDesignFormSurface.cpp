// The design surface of the designer screen: the paper and its bands laid
// out from the layout's page, the items placed from their property objects
// and measured back into them (pixels at zoom 100 and millimetres, limited
// to their bands), their captions, fonts, shapes and filters, the painting
// of paper, rulers and band captions, and the zoom.
#include "designer/QBMKDesignForm.h"

#include "designer/QBDMDesignForm.h"
#include "designer/QBDesignFilters.h"
#include "designer/QBMKDesignFormParts.h"
#include "designer/QBMKDesignFormWiring.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/ScrollBox.h"
#include "report/ssquickrpt.h"
#include "shell/QBTextUtils.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QAction>
#include <QScrollBar>
#include <cmath>

namespace {

// Used for the Size values in millimetres, so a measured size and a size cut to its band are
// rounded the same way before they are stored.
double SurfaceMm(double Mm) { return RoundOff(-3, Mm); }


// The full-width capital of position I from "A".
QString BandLetter(int I) { return ToZenkaku(QString(QChar(u'A' + std::clamp(I, 0, 25)))); }

QColor PaintColor(TColor C) { return ColorToQColor(C); }

// A smallest free "<Prefix><n>" among the paper's items.
QString FreeName(const QWidget* Paper, const QString& Prefix)
{
    // The search starts at 1 on each call, so the number of a removed item is taken again: with L1
    // and L3 on the paper the next label becomes L2. Only objectName is compared, so a new control
    // must carry its name there too, not just in its own Name.
    for (int n = 1;; ++n) {
        const QString name = Prefix + QString::number(n);
        bool used = false;
        for (const QObject* c : Paper->children())
            if (c->objectName() == name) {
                used = true;
                break;
            }
        if (!used)
            return name;
    }
}

// Grid and ruler lines: every Step millimetres of Extent, at Origin plus
// the pixel share of the paper, until one passes End.
template <class F>
void ForEachLine(double Extent, int Pixels, int Step, int Origin, int End, F Draw)
{
    // Both tests protect the arithmetic below, where Extent is a divisor and Step the right side
    // of a modulo.
    if (Extent <= 0 || Step <= 0)
        return;
    const int last = int(Extent);
    for (int i = 0; i <= last; ++i) {
        if (i % Step != 0)
            continue;
        const int at = Origin + int(double(Pixels) * i / Extent);
        // Positions only grow with i, so once one lies past End the rest can be skipped.
        if (at > End)
            break;
        Draw(at);
    }
}

} // namespace

// ---- items and their properties -----------------------------------------------------------

TPropertyClass* TFMQBMKDesignForm::PropertyOf(const QWidget* Item)
{
    // The link from control to property is the pointer kept in Tag by NewSurfaceItem. Any other
    // kind of widget, or a Tag of zero, yields null, and the callers take that to mean "not a
    // placed item".
    if (!Item)
        return nullptr;
    if (auto* l = dynamic_cast<const TssLabel*>(Item))
        return reinterpret_cast<TPropertyClass*>(l->Tag);
    if (auto* s = dynamic_cast<const TssShape*>(Item))
        return reinterpret_cast<TPropertyClass*>(s->Tag);
    return nullptr;
}

QWidget* TFMQBMKDesignForm::ItemNamed(const QString& Name) const
{
    for (QWidget* w : SurfaceItems())
        if (w->objectName() == Name)
            return w;
    return nullptr;
}

std::vector<QWidget*> TFMQBMKDesignForm::SurfaceItems() const
{
    // The result is a separate list, so a caller may delete items while walking through it, as
    // ClearSurface does. Children of the paper without a property are left out.
    std::vector<QWidget*> items;
    if (!pnlPaper)
        return items;
    for (QObject* c : pnlPaper->children())
        if (auto* w = qobject_cast<QWidget*>(c); w && PropertyOf(w))
            items.push_back(w);
    return items;
}

// This form also writes starting values into P. An item whose property is already filled must go
// through the two-argument form with false, or its colours and styles are overwritten.
QWidget* TFMQBMKDesignForm::NewSurfaceItem(TPropertyClass& P) { return NewSurfaceItem(P, true); }

QWidget* TFMQBMKDesignForm::NewSurfaceItem(TPropertyClass& P, bool Fresh)
{
    QWidget* item = nullptr;
    const bool label = P.KndControl == TKndControl::kcLabel;
    // The name is looked up before the control exists, because the control becomes a child of the
    // paper as soon as it is constructed.
    const QString name = FreeName(pnlPaper, label ? QStringLiteral("L") : QStringLiteral("S"));
    if (label) {
        auto* l = new TssLabel(nullptr, pnlPaper);
        l->SetName(name);
        l->SetAutoSize(false);
        l->Transparent = true;
        l->SetCaption(name);
        // One half of a two-way link: Tag leads from the control to its property, and P.Control,
        // set at the end, leads back. P must outlive the control, since Tag is a bare pointer.
        l->Tag = reinterpret_cast<std::intptr_t>(&P);
        if (Fresh) {
            P.ProColor = 0xFFFFFF;
            P.ProFontColor = clBlack;
            P.ProAutoSize = false;
        }
        item = l;
    } else {
        auto* s = new TssShape(nullptr, pnlPaper);
        s->SetName(name);
        // The shape has neither fill nor outline until ApplyShapeProperty copies the property's
        // brush and pen onto it.
        TBrush b;
        b.Style = TBrushStyle::bsClear;
        s->SetBrush(b);
        TPen pen;
        pen.Style = TPenStyle::psClear;
        s->SetPen(pen);
        s->Tag = reinterpret_cast<std::intptr_t>(&P);
        if (Fresh) {
            P.ProBrushColor = clWhite;
            // While a layout is being read the starting style is a solid fill; a shape added at
            // any other time starts without fill, so what lies beneath it stays visible.
            P.ProBrushStyle = Is_Reading_Dom ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
            P.ProPenColor = clBlack;
            P.ProPenStyle = TPenStyle::psSolid;
            P.ProPenWidth = 1;
            P.ProShapeType = TssShapeType::stRoundRect;
        }
        item = s;
    }
    item->setObjectName(name);
    // The grab handle takes the paper's mouse; the items never react to it.
    item->setAttribute(Qt::WA_TransparentForMouseEvents);
    item->show();
    // Shapes go to the bottom of the stacking order so that they don't cover the labels. A new
    // shape therefore also lies below the shapes placed earlier.
    if (!label)
        item->lower();
    // The cast goes down to the concrete class first, because QWidget and TObject are separate
    // bases of it and their addresses within the object may differ. Code reading Control back as a
    // widget uses dynamic_cast for the same reason.
    P.Control = label ? static_cast<TObject*>(static_cast<TssLabel*>(item)) : static_cast<TObject*>(static_cast<TssShape*>(item));
    P.ProName = name;
    return item;
}

TssLabel* TFMQBMKDesignForm::NewSurfaceLabel()
{
    // The data module creates the property and takes it back in RemoveSurfaceItem through
    // FreeItemProperty; the form only supplies the control.
    TPropertyClass* p = DM->NewItemProperty(TKndControl::kcLabel);
    return static_cast<TssLabel*>(NewSurfaceItem(*p));
}

TssShape* TFMQBMKDesignForm::NewSurfaceShape()
{
    TPropertyClass* p = DM->NewItemProperty(TKndControl::kcShape);
    return static_cast<TssShape*>(NewSurfaceItem(*p));
}

void TFMQBMKDesignForm::RemoveSurfaceItem(QWidget* Item)
{
    if (!Item)
        return;
    // The form's own pointers to the item are cleared before the delete, otherwise they would
    // point at freed memory.
    if (FFocusedControl == Item)
        FFocusedControl = nullptr;
    if (Now_Shape == Item)
        Now_Shape = nullptr;
    // The grab handle finds its selection by name, so it has to let go while the item still exists
    // and its name can be read.
    if (grbHandle)
        grbHandle->DeleteSelect(Item->objectName());
    // The property is reachable only through the control's Tag, so it is fetched before the delete
    // and released after it.
    TPropertyClass* p = PropertyOf(Item);
    delete Item;
    if (DM)
        DM->FreeItemProperty(p);
}

void TFMQBMKDesignForm::ClearSurface()
{
    for (QWidget* w : SurfaceItems())
        RemoveSurfaceItem(w);
    if (DM) {
        DM->LabelList.clear();
        DM->ShapeList.clear();
    }
}

// ---- bands ------------------------------------------------------------------------------------

int TFMQBMKDesignForm::HeadTop() const { return pnlHead->y(); }
int TFMQBMKDesignForm::HeadHeight() const { return pnlHead->height(); }
int TFMQBMKDesignForm::BodyTop() const { return pnlBody->y(); }
int TFMQBMKDesignForm::BodyHeight() const { return pnlBody->height(); }
int TFMQBMKDesignForm::FootTop() const { return pnlFoot->y(); }
int TFMQBMKDesignForm::FootHeight() const { return pnlFoot->height(); }

// Lays out paper, bands and rows from the page at the report's current zoom. The functions above
// read their values from the three band panels, so this must run after a change of page, bands or
// zoom and before any item is placed or measured.
void TFMQBMKDesignForm::LayoutPaper()
{
    TssQRPage* pg = DM->qckRep->Page();
    const int H = DM->MmToPixels(pg->Length(), false), W = DM->MmToPixels(pg->Width(), true);
    const double L = pg->Length(), PW = pg->Width();
    // The canvas is four pixels larger than the paper in each direction. SyncDock and both rulers
    // count on an offset of 2 when they line up with the paper.
    pnlPaper->resize(W, H);
    if (QWidget* canvas = pnlPaper->parentWidget(); canvas && canvas != scrBox1)
        canvas->resize(W + 4, H + 4);
    auto rnd = [](double v) { return int(RoundOff(-1, v)); };
    const int headH = L > 0 ? rnd(H * DM->QRProRec.bndHeadLength / L) : 0;
    // The height of one row is rounded first and then multiplied by the number of lines, so the
    // rows fill the body without a gap. A row of 38 pixels and 5 lines give a body of 190 with
    // rows at 0, 38, 76, 114 and 152.
    Now_DetailHeight = L > 0 ? rnd(H * DM->QRProRec.bndDetailLength / L) : 0;
    const int bodyH = Now_DetailHeight * DM->LayoutRec.CNT_LINES;
    const int footH = L > 0 ? rnd(H * DM->QRProRec.bndFootLength / L) : 0;
    const int headTop = L > 0 ? rnd(pg->TopMargin() * H / L) : 0;
    Now_BandLeft = PW > 0 ? rnd(pg->LeftMargin() * W / PW) : 0;
    Now_BandRight = W - (PW > 0 ? rnd(pg->RightMargin() * W / PW) : 0);
    const int colW = pnlDock->width();
    pnlHead->setGeometry(0, headTop, colW, headH);
    pnlBody->setGeometry(0, headTop + headH, colW, bodyH);
    pnlFoot->setGeometry(0, headTop + headH + bodyH, colW, footH);
    pnlDock->resize(colW, H);
    SyncDock();

    // The row panels are built anew on each layout, so a pointer to one must not be kept across
    // this call.
    for (TDesignPaintPanel* r : BandRows)
        delete r;
    BandRows.clear();
    pnlHead->SetHint(BandLetter(0));
    pnlHead->update();
    int letter = 1;
    for (const TBandRec1& b : DM->BandList()) {
        // Bands with an order of zero or less get no row and use up no letter.
        if (b.DspOrder <= 0)
            continue;
        auto* row = new TDesignPaintPanel(nullptr, pnlBody);
        row->SetName(FreeName(pnlBody, QStringLiteral("pnl")));
        row->setObjectName(row->Name());
        row->BandCaption = b.DspNM;
        // AssignBandByPosition reads the band's ID back from here when an item is dropped on the
        // row.
        row->Tag = b.BandID;
        // DspOrder counts from 1: the band with order 3 starts two row heights below the top of
        // the body.
        row->setGeometry(0, (b.DspOrder - 1) * Now_DetailHeight, pnlBody->width(), Now_DetailHeight);
        // The hint serves as the band's letter. PaintBandCaption draws it in the dock and
        // PaintPaper draws the same one on the paper.
        row->SetHint(BandLetter(letter++));
        row->OnPaintWith = [this, row](QPainter& P) { PaintBandCaption(row, P); };
        row->show();
        BandRows.push_back(row);
    }
    pnlFoot->SetHint(BandLetter(letter));
    pnlFoot->update();
    grbHandle->SetParent(pnlPaper);
}

// Gives the offset that StoreControlGeometry subtracts and PlacedGeometry adds. The two
// calculations for detail bands must stay alike, or an item would shift each time it is measured
// and placed again. A missing property or an unknown band type counts as the header.
int TFMQBMKDesignForm::BandTopOnPaper(QWidget* Item) const
{
    const TPropertyClass* p = PropertyOf(Item);
    if (!p)
        return HeadTop();
    if (p->ParentType == BandFooterName())
        return FootTop();
    if (p->ParentType == BandDetailName()) {
        const TBandRec1* b = DM->Names.BandOf(p->BandID);
        TssQRPage* pg = DM->qckRep->Page();
        const int H = DM->MmToPixels(pg->Length(), false);
        // A detail band that is unknown or not shown is put at the lower edge of the paper, which
        // moves its items out of view.
        if (!b || b->DspOrder == -1)
            return pnlPaper->height();
        return int((b->DspOrder - 1) * DM->QRProRec.bndDetailLength * H / pg->Length()) + BodyTop();
    }
    return HeadTop();
}

int TFMQBMKDesignForm::BandHeightOnPaper(QWidget* Item) const
{
    const TPropertyClass* p = PropertyOf(Item);
    if (p && p->ParentType == BandFooterName())
        return FootHeight();
    if (p && p->ParentType == BandDetailName()) {
        TssQRPage* pg = DM->qckRep->Page();
        const int H = DM->MmToPixels(pg->Length(), false);
        return pg->Length() > 0 ? int(H * DM->QRProRec.bndDetailLength / pg->Length()) : 0;
    }
    return HeadHeight();
}

// The limits come from the layout's millimetres at the report's current zoom, not from the panels.
// A type that is none of the three bands is limited by the whole page.
int TFMQBMKDesignForm::BandLimitHeight(const QString& ParentType) const
{
    if (ParentType == BandHeaderName())
        return DM->MmToPixels(DM->QRProRec.bndHeadLength, false);
    if (ParentType == BandFooterName())
        return DM->MmToPixels(DM->QRProRec.bndFootLength, false);
    if (ParentType == BandDetailName())
        return DM->MmToPixels(DM->QRProRec.bndDetailLength, false);
    return DM->MmToPixels(DM->qckRep->Page()->Length(), false);
}

int TFMQBMKDesignForm::BandLimitWidth(const QString& ParentType) const
{
    TssQRPage* pg = DM->qckRep->Page();
    if (ParentType == BandHeaderName() || ParentType == BandFooterName() || ParentType == BandDetailName())
        return DM->MmToPixels(pg->Width() - pg->LeftMargin() - pg->RightMargin(), true);
    return DM->MmToPixels(pg->Width(), true);
}

// ---- placing and measuring --------------------------------------------------------------------

void TFMQBMKDesignForm::PlaceControl(QWidget* Item)
{
    if (const TPropertyClass* p = PropertyOf(Item))
        Item->setGeometry(PlacedGeometry(*p));
}

// Only calculates and moves nothing, so StoreControlGeometry can also use it to ask where an item
// would stand. Stored pixels are for zoom 100 and are scaled with the fraction cut off: a ProLeft
// of 75 becomes 37 at zoom 50. Width and height stay at least 1.
QRect TFMQBMKDesignForm::PlacedGeometry(const TPropertyClass& P) const
{
    const TPropertyClass* p = &P;
    const int Z = Now_Zoom;
    const int w = std::max(1, p->ProWidth * Z / 100), h = std::max(1, p->ProHeight * Z / 100);
    int left = p->ProLeft * Z / 100, top = p->ProTop * Z / 100;
    // An item without a band is stored relative to the paper itself, so it gets no band offset in
    // either direction.
    if (!p->ParentType.isEmpty())
        left += Now_BandLeft;
    if (p->ParentType == BandHeaderName())
        top += HeadTop();
    else if (p->ParentType == BandFooterName())
        top += FootTop();
    else if (p->ParentType == BandDetailName()) {
        const TBandRec1* b = DM->Names.BandOf(p->BandID);
        if (!b || b->DspOrder == -1)
            top = pnlPaper->height();
        else {
            TssQRPage* pg = DM->qckRep->Page();
            const int H = DM->MmToPixels(pg->Length(), false);
            top += int((b->DspOrder - 1) * DM->QRProRec.bndDetailLength * H / pg->Length()) + BodyTop();
        }
    }
    return QRect(left, top, w, h);
}

void TFMQBMKDesignForm::StoreControlGeometry(QWidget* Item, bool Moved)
{
    TPropertyClass* p = PropertyOf(Item);
    if (!p)
        return;
    const QRect g = Item->geometry();
    // An item standing where its millimetres place it keeps them: read back
    // from the rounded pixels they would drift (20.00 mm becoming 20.11 mm).
    // An item the edit moved or sized (Moved) is measured wherever it now
    // stands: at a zoom other than 100 a step can bring it onto the pixels
    // its old millimetres give, away from where it last stood.
    if (!Moved && g == PlacedGeometry(*p))
        return;
    // An item in the header or footer may change between these two by being moved. It belongs to
    // the header only if its lower edge is above the header's: with a header from 40 to 140, an
    // item at 100 with height 30 stays there, with height 40 it goes to the footer. This has to
    // come before the next step, which measures from the band chosen here.
    if (p->ParentType == BandHeaderName() || p->ParentType == BandFooterName())
        p->ParentType = g.top() + g.height() < HeadTop() + HeadHeight() ? BandHeaderName() : BandFooterName();
    const int relLeft = g.left() - Now_BandLeft, relTop = g.top() - BandTopOnPaper(Item);
    // At the display zoom into millimetres, then the pixels at zoom 100.
    const double mmLeft = DM->PixelsToMm(relLeft, true), mmTop = DM->PixelsToMm(relTop, false);
    const double mmWidth = DM->PixelsToMm(g.width(), true), mmHeight = DM->PixelsToMm(g.height(), false);
    const int zoom = DM->qckRep->Zoom();
    // The pixel values are stored for zoom 100, so the report is switched over for the conversion
    // and then set back. The millimetres above had to be taken before the switch, because the
    // pixels on screen belong to the display zoom.
    DM->qckRep->SetZoom(100);
    p->ProLeft = DM->MmToPixels(mmLeft, true);
    p->ProTop = DM->MmToPixels(mmTop, false);
    p->ProWidth = DM->MmToPixels(mmWidth, true);
    p->ProHeight = DM->MmToPixels(mmHeight, false);
    DM->qckRep->SetZoom(zoom);
    p->SizeTop = SurfaceMm(mmTop);
    p->SizeLeft = SurfaceMm(mmLeft);
    p->SizeWidth = SurfaceMm(mmWidth);
    p->SizeHeight = SurfaceMm(mmHeight);
    TssQRPage* pg = DM->qckRep->Page();
    const double TM = pg->TopMargin();
    try {
        const double bandTop = DM->GetBandTopMargin(p->ParentType, p->BandID);
        // An item may not start above the page's top margin. With a margin of 10, a band at 8 and
        // an item at 1 the sum is 9, so the item's top becomes 2. The limits from here on change
        // only the Size values, not the Pro pixels.
        if (bandTop + p->SizeTop < TM)
            p->SizeTop = SurfaceMm(TM - bandTop);
    } catch (const Exception&) {
        // A detail kind the layout does not have: measured from the page.
    }
    // The height is cut and the top stays: in a band of 20, an item at 15 with height 8 keeps 5.
    // The top must be final by now, which is why its limit comes first.
    if (!p->ParentType.isEmpty() && p->SizeTop + p->SizeHeight > DM->GetBandHeight(p->ParentType))
        p->SizeHeight = SurfaceMm(DM->GetBandHeight(p->ParentType) - p->SizeTop);
    // A negative left is raised to zero before the width is checked, since the remaining width is
    // counted from it.
    if (p->SizeLeft < 0)
        p->SizeLeft = 0;
    const double printable = pg->Width() - pg->LeftMargin() - pg->RightMargin();
    if (p->SizeLeft + p->SizeWidth > printable)
        p->SizeWidth = SurfaceMm(printable - p->SizeLeft);
}

void TFMQBMKDesignForm::AssignBandByPosition(QWidget* Item)
{
    TPropertyClass* p = PropertyOf(Item);
    if (!p)
        return;
    // Only the upper edge decides: an item that starts in the header and reaches into the body
    // belongs to the header.
    const int top = Item->y();
    if (top < HeadTop() + HeadHeight())
        p->ParentType = BandHeaderName();
    else if (top < FootTop())
        p->ParentType = BandDetailName();
    else
        p->ParentType = BandFooterName();
    for (TDesignPaintPanel* row : BandRows) {
        const int rt = BodyTop() + row->y();
        // Both ends count as inside, so an edge exactly between two rows matches both and the
        // first one in the list wins. With rows of 38 from 100 on, a top of 138 goes to the row at
        // 100 if that comes first. Without a match BandID keeps its value.
        if (rt <= top && top <= rt + row->height()) {
            p->BandID = int(row->Tag);
            break;
        }
    }
}

// The answer describes the position before any correction, so a call with Fix returns false when
// it had to move the item. Only the upper left corner is tested; an item may stick out to the
// right or below and still count as inside.
bool TFMQBMKDesignForm::IsInPrintArea(QWidget* Item, bool Fix)
{
    TPropertyClass* p = PropertyOf(Item);
    if (!p)
        return true;
    QRect g = Item->geometry();
    const int pw = pnlPaper->width();
    bool inX = g.left() >= 0 && g.left() <= pw;
    if (!inX && Fix)
        g.moveLeft(g.left() < 0 ? 0 : pw - g.width());
    int areaTop, areaH;
    // Items of the header and footer may stand anywhere from the top of the header to the end of
    // the footer, because StoreControlGeometry sorts them into one of the two afterwards.
    if (p->ParentType == BandHeaderName() || p->ParentType == BandFooterName()) {
        areaTop = HeadTop();
        areaH = HeadHeight() + BodyHeight() + FootHeight();
    } else {
        areaTop = BandTopOnPaper(Item);
        areaH = BandHeightOnPaper(Item);
    }
    bool inY = areaTop <= g.top() && g.top() <= areaTop + areaH;
    if (!inY && Fix)
        g.moveTop(g.top() < areaTop ? areaTop : areaTop + areaH - g.height());
    // Only the control is moved; the property keeps its old values until the geometry is stored.
    if (Fix)
        Item->setGeometry(g);
    return inX && inY;
}

// ---- display ----------------------------------------------------------------------------------

QString TFMQBMKDesignForm::FormatSample(const TPropertyClass& P) const
{
    QString s = P.SampleData;
    try {
        if (P.DataType == TDataType::tdtDate && !P.DataFormat.isEmpty()) {
            // The sample of a date is a whole number handed to YmdToDate. Text that is not a
            // number gives an empty result, not an error.
            bool ok = false;
            const int ymd = s.trimmed().toInt(&ok);
            s = ok ? FormatWareki(P.DataFormat, YmdToDate(ymd)) : QString();
        } else if (P.DataType == TDataType::tdtNumeric && !P.DataFormat.isEmpty()) {
            s = FormatFloat(P.DataFormat, StrToFloat(s));
        }
    } catch (...) {
        // A sample that can't be converted leaves the label empty, so one bad value doesn't stop
        // the display of the surface.
        return QString();
    }
    // The edit style is applied after the width conversions, so characters it adds are not
    // converted. If both flags are set, the half-width conversion has the last word.
    if (P.Zenkaku)
        s = ToZenkaku(s);
    if (P.Hankaku)
        s = ToHankaku(s);
    // The surface's labels take "&" as the accelerator mark. The text framed
    // by an edit style has its "&" doubled so that each shows once there;
    // the text printed and the layout stored are not touched by this.
    if (!P.EditStyle.isEmpty())
        s = ApplyLayoutEditStyle(P.EditStyle, s).replace(QLatin1Char('&'), QStringLiteral("&&"));
    return s;
}

void TFMQBMKDesignForm::ShowLabelCaption(QWidget* Item)
{
    auto* l = dynamic_cast<TssLabel*>(Item);
    TPropertyClass* p = PropertyOf(Item);
    if (!l || !p)
        return;
    // Labels without a data name show their own caption in either mode. For the others the mode
    // decides between the formatted sample and the name of the data. The name is shown centred and
    // without pitch, but the property's own settings are untouched, so switching back to samples
    // restores them.
    if (p->DataName.isEmpty() || Now_Caption == cmSample) {
        if (!p->DataName.isEmpty()) {
            l->SetCaption(p->SampleData.isEmpty() ? QString() : FormatSample(*p));
            p->ProCaption.clear();
        } else {
            l->SetCaption(p->ProCaption);
        }
        l->SetAlignment(p->ProAlignment);
        l->AlignmentOptions()->SetSelfPitch(p->ProSelfPitch);
        l->SetLayout(p->ProLayout);
        l->SetPitch(p->ProPitch * Now_Zoom / 100);
    } else {
        l->SetCaption(DM->GetDspDataName(p->DataName));
        l->SetAlignment(TAlignment::taCenter);
        l->SetLayout(TTextLayout::tlCenter);
        l->AlignmentOptions()->SetSelfPitch(false);
        l->SetPitch(0);
    }
}

void TFMQBMKDesignForm::ApplyLabelFont(QWidget* Item)
{
    auto* l = dynamic_cast<TssLabel*>(Item);
    TPropertyClass* p = PropertyOf(Item);
    if (!l || !p)
        return;
    TFont f;
    TFmQBDMDesignForm::CopyFontProperty(DM->GetFont(p->FontID), f);
    // The size is scaled on a local copy. Scaling the font held by the data module would shrink or
    // enlarge it again with each call. Size 10 becomes 7 at zoom 75, and the result never falls
    // below 1.
    f.SetSize(std::max(1, f.Size() * Now_Zoom / 100));
    const QString hikae = DesignFilters::GetDataName_Hikae(DM->LayoutRec.KND_LAYOUT);
    if (!hikae.isEmpty() && p->DataName == hikae)
        f.Color = clGray;
    l->SetFont(f);
}

void TFMQBMKDesignForm::ApplyShapeProperty(QWidget* Item)
{
    auto* s = dynamic_cast<TssShape*>(Item);
    TPropertyClass* p = PropertyOf(Item);
    if (!s || !p)
        return;
    TBrush b;
    b.Color = p->ProBrushColor;
    b.Style = p->ProBrushStyle;
    s->SetBrush(b);
    TPen pen;
    pen.Color = p->ProPenColor;
    pen.Style = p->ProPenStyle;
    // The pen width is taken over unscaled, so outlines are equally thick at each zoom.
    pen.Width = p->ProPenWidth;
    s->SetPen(pen);
    s->SetShape(p->ProShapeType);
}

void TFMQBMKDesignForm::ApplyVisibilityFilters(QWidget* Item)
{
    TPropertyClass* p = PropertyOf(Item);
    if (!p)
        return;
    auto on = [](QAction* a) { return a && a->isChecked(); };
    const bool vrm = DesignFilters::IsVisibleControl_VRM(*p, DM->IsVrmMode, on(actVRMDspGoodsCD_9), on(actVRMDspGoodsCD_16),
                                                         on(actVRMDspGoodsCD_Prt), on(actVRMDspGoodsCD_Nop),
                                                         on(actVRMDspMeisai_Ue), on(actVRMDspMeisai_Sita));
    // A missing action counts as switched off. The same slots serve two layout kinds: kind 1 uses
    // 0 to 3, kind 2 uses 0 and 1, and for other kinds all document switches are passed as false.
    auto doc = [this, &on](int i) { return i < int(actViewDspDoc.size()) && on(actViewDspDoc[std::size_t(i)]); };
    const bool nohin = DM->LayoutRec.KND_LAYOUT == 1;
    const bool seikyu = DM->LayoutRec.KND_LAYOUT == 2;
    const bool docOk = vrm && DesignFilters::IsVisibleControl_Doc(*p, nohin && doc(0), nohin && doc(1), nohin && doc(2),
                                                                  nohin && doc(3), seikyu && doc(0), seikyu && doc(1));
    const bool pageOk = docOk && DesignFilters::IsVisibleControl_Page(*p, on(actViewDspPageFirst), on(actViewDspPageMiddle),
                                                                      on(actViewDspPageLast));
    // The three filters are chained: an item is visible only if each of them lets it through.
    Item->setVisible(pageOk);
}

void TFMQBMKDesignForm::ApplyControlProperty(QWidget* Item)
{
    // Called for labels and shapes alike; the steps for the other kind return at once because
    // their cast fails.
    PlaceControl(Item);
    ShowLabelCaption(Item);
    ApplyLabelFont(Item);
    ApplyShapeProperty(Item);
    ApplyVisibilityFilters(Item);
}

void TFMQBMKDesignForm::ApplyAllProperties()
{
    const std::vector<TPropertyClass*> labels = DM->LabelList, shapes = DM->ShapeList;
    for (const auto* list : {&labels, &shapes})
        for (TPropertyClass* p : *list)
            if (auto* w = dynamic_cast<QWidget*>(p->Control))
                ApplyControlProperty(w);
}

void TFMQBMKDesignForm::RefreshVisibility()
{
    // The selection is noted before the grab mode goes off and restored only after it is on again.
    CollectGrabbed();
    SetGrabMode(false);
    for (QWidget* w : SurfaceItems())
        ApplyVisibilityFilters(w);
    SetGrabMode(true);
    ReselectGrabbed();
}

void TFMQBMKDesignForm::BuildSurfaceFromDom()
{
    Is_Reading_Dom = true;
    try {
        ClearSurface();
        // The data module creates the properties and calls back here for each one, so that it gets
        // its control. The callback is removed on success and on failure alike, as it holds a
        // pointer to this form.
        DM->OnNewSurfaceItem = [this](TPropertyClass& P) { NewSurfaceItem(P); };
        DM->CreateItemsFromDom();
        DM->OnNewSurfaceItem = nullptr;
        const int zoom = DM->qckRep->Zoom();
        // The properties hold pixels for zoom 100, so the layout must be read at that zoom. The
        // display zoom is put back even if reading fails.
        DM->qckRep->SetZoom(100);
        try {
            DM->ReadPropertyFromDom();
        } catch (...) {
            DM->qckRep->SetZoom(zoom);
            throw;
        }
        DM->qckRep->SetZoom(zoom);
        // Reading the layout fills every property afresh: the items keep
        // their own names.
        for (QWidget* w : SurfaceItems())
            PropertyOf(w)->ProName = w->objectName();
    } catch (...) {
        DM->OnNewSurfaceItem = nullptr;
        Is_Reading_Dom = false;
        throw;
    }
    ShowBuiltSurface();
}

void TFMQBMKDesignForm::AttachSurfaceItems()
{
    // The model already holds the read items (an imported package): each
    // gets its control, its values as read.
    Is_Reading_Dom = true;
    const std::vector<TPropertyClass*> labels = DM->LabelList, shapes = DM->ShapeList;
    // False keeps the values already read; the starting values would replace them.
    for (const auto* list : {&labels, &shapes})
        for (TPropertyClass* p : *list)
            NewSurfaceItem(*p, false);
    ShowBuiltSurface();
}

void TFMQBMKDesignForm::ShowBuiltSurface()
{
    Is_Reading_Dom = true;
    SetToolButtons(true);
    RefreshCaption();
    scrBox1->widget()->show();
    pnlPaper->show();
    scrBox2->show();
    // The bands must be laid out first, because placing the items reads the band panels'
    // positions.
    LayoutPaper();
    ApplyAllProperties();
    pnlPaper->update();
    Is_Reading_Dom = false;
    UpdateCommandStates();
}

void TFMQBMKDesignForm::AssignBandlessShapes()
{
    const std::vector<TPropertyClass*> shapes = DM->ShapeList;
    for (TPropertyClass* p : shapes)
        if (p->ParentType.isEmpty())
            if (auto* w = dynamic_cast<QWidget*>(p->Control)) {
                // The band is chosen first, since the measuring that follows stores positions
                // relative to it.
                AssignBandByPosition(w);
                StoreControlGeometry(w);
            }
}

void TFMQBMKDesignForm::ChangeZoom(int Zoom)
{
    // A zoom outside the five steps falls back to 100.
    if (Zoom != 50 && Zoom != 75 && Zoom != 125 && Zoom != 150)
        Zoom = 100;
    SetGrabMode(false);
    // Both zooms must change together: items are scaled with Now_Zoom, while the bands get their
    // pixels from the report's zoom.
    Now_Zoom = Zoom;
    DM->qckRep->SetZoom(Zoom);
    // The order must match that of actZoom, whose entries are paired with these by index.
    static const int zooms[] = {50, 75, 100, 125, 150};
    for (std::size_t i = 0; i < actZoom.size(); ++i)
        actZoom[i]->setChecked(zooms[i] == Zoom);
    if (IsOpen()) {
        LayoutPaper();
        ApplyAllProperties();
        pnlPaper->update();
    }
    SetGrabMode(true);
    UpdateCommandStates();
}

void TFMQBMKDesignForm::SyncDock()
{
    if (!pnlDock || !scrBox1)
        return;
    // Keeps the band captions beside their bands while the paper scrolls: scrolled down by 100,
    // the dock stands at -98.
    pnlDock->move(0, 2 - scrBox1->verticalScrollBar()->value());
}

// ---- painting ---------------------------------------------------------------------------------

void TFMQBMKDesignForm::PaintPaper(QPainter& P)
{
    // Later layers cover earlier ones: background, picture, grid, band frames, label frames and
    // finally the selection rectangle. Without an open layout only the background is painted.
    P.fillRect(pnlPaper->rect(), PaintColor(TColor(15790320)));
    if (!DM || !IsOpen())
        return;
    if (DM->IsDspBitMap && !DM->Now_BitMap.isNull())
        P.drawImage(DesignerBitMapRect(DM, pnlPaper->size()), DM->Now_BitMap);
    TssQRPage* pg = DM->qckRep->Page();
    if (DM->IsDspGrid) {
        P.setPen(QPen(PaintColor(clSilver), 1));
        const int w = pnlPaper->width(), h = pnlPaper->height();
        ForEachLine(pg->Width(), w, DM->GridScale, 0, w, [&](int x) { P.drawLine(x, 0, x, h); });
        ForEachLine(pg->Length(), h, DM->GridScale, 0, h, [&](int y) { P.drawLine(0, y, w, y); });
    }
    pnlHor->update();
    pnlVer->update();
    const QColor rect = PaintColor(FRectColor), font = PaintColor(FFontColor);
    QFont lf = P.font();
    lf.setBold(true);
    lf.setPointSize(std::max(1, Now_Zoom * 12 / 100));
    auto band = [&](int top, int height, const QString& letter) {
        P.setPen(QPen(rect, 1));
        P.setBrush(Qt::NoBrush);
        P.drawRect(Now_BandLeft, top, Now_BandRight - Now_BandLeft - 1, height);
        P.setPen(font);
        P.setFont(lf);
        P.drawText(QRect(Now_BandLeft + 2, top, Now_BandRight - Now_BandLeft - 2, height),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, letter);
    };
    band(HeadTop(), HeadHeight(), pnlHead->Hint());
    for (TDesignPaintPanel* row : BandRows)
        band(BodyTop() + row->y(), row->height(), row->Hint());
    band(FootTop(), FootHeight(), pnlFoot->Hint());
    P.setBrush(Qt::NoBrush);
    for (TPropertyClass* p : DM->LabelList) {
        auto* w = dynamic_cast<QWidget*>(p->Control);
        // isHidden asks about the label's own state, so labels hidden by a filter get no frame.
        if (!w || w->isHidden())
            continue;
        const bool hf = p->ParentType == BandHeaderName() || p->ParentType == BandFooterName();
        P.setPen(QPen(PaintColor(hf ? clBlack : clRed), 1));
        // The outline of drawRect is one pixel larger than its size, hence the -1, which keeps the
        // frame within the label's own area.
        P.drawRect(w->geometry().adjusted(0, 0, -1, -1));
    }
    if (FIsMultiSelectCtrlDragImageDrawing) {
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        P.setPen(pen);
        P.drawRect(SelectionRect());
    }
}

void TFMQBMKDesignForm::PaintHorRuler(QPainter& P)
{
    P.fillRect(pnlHor->rect(), palette().color(QPalette::Window));
    if (!DM || !DM->IsDspGrid || !IsOpen())
        return;
    P.setPen(QPen(Qt::black, 1));
    const int h = pnlHor->height();
    // The ruler starts further left than the paper, so the widths of the left-hand columns and the
    // offset of 2 are added.
    const int origin = scrBox2->width() + pnlVer->width() + 2;
    const double pw = DM->qckRep->Page()->Width();
    const int w = pnlPaper->width();
    // Each pair holds the step in millimetres and the share of the height where the tick begins.
    // Ticks are drawn over each other and the longest shows: in a ruler 20 high, 1 mm starts at
    // 16, 5 mm at 10 and 10 mm at 6.
    const std::pair<int, double> ticks[] = {{1, 0.8}, {5, 0.5}, {10, 0.3}};
    for (const auto& [step, from] : ticks)
        ForEachLine(pw, w, step, origin, pnlHor->width(), [&](int x) { P.drawLine(x, int(h * from), x, h); });
}

void TFMQBMKDesignForm::PaintVerRuler(QPainter& P)
{
    P.fillRect(pnlVer->rect(), palette().color(QPalette::Window));
    if (!DM || !DM->IsDspGrid || !IsOpen())
        return;
    P.setPen(QPen(Qt::black, 1));
    const int w = pnlVer->width();
    const double len = DM->qckRep->Page()->Length();
    const int h = pnlPaper->height();
    const std::pair<int, double> ticks[] = {{1, 0.8}, {5, 0.5}, {10, 0.3}};
    for (const auto& [step, from] : ticks)
        ForEachLine(len, h, step, 2, pnlVer->height(), [&](int y) { P.drawLine(int(w * from), y, w, y); });
}

void TFMQBMKDesignForm::PaintBandCaption(TDesignPaintPanel* Band, QPainter& P)
{
    P.fillRect(Band->rect(), palette().color(QPalette::Window));
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(PaintColor(TColor(12303291)), 1));
    P.drawRect(Band->rect().adjusted(0, 0, -1, -1));
    QFont lf = font();
    lf.setBold(true);
    lf.setPointSize(std::max(1, Now_Zoom * 12 / 100));
    P.setFont(lf);
    P.setPen(PaintColor(FFontColor));
    const QFontMetrics m1(lf);
    // drawText takes the baseline, not the upper edge, so the font's ascent is added to get the
    // text below the top.
    P.drawText(-1, m1.ascent(), Band->Hint());
    const int w = m1.horizontalAdvance(QStringLiteral("W")), h1 = m1.height();
    QFont cf = font();
    cf.setBold(false);
    cf.setPointSize(std::max(1, Now_Zoom * 10 / 100));
    const QFontMetrics m2(cf);
    P.setFont(cf);
    P.setPen(Qt::black);
    // The smaller caption is centred on the height of the letter's line. With line heights of 20
    // and 16 it starts 3 pixels down, plus its ascent. Its left edge follows the letter's font and
    // so grows with the zoom.
    P.drawText(3 * w - 5, (h1 - m2.height()) / 2 + 1 + m2.ascent(), Band->BandCaption);
}
