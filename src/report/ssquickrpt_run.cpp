// The report component: operations (Print, Preview, Prepare, ...), the run,
// the page loop, the band list and its arrangement.
#include "platform/db/FDQuery.h"
#include "report/ssSkyPDFInf.h"
#include "report/ssSkyRemote.h"
#include "report/ssqrdesign.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprintables.h"
#include "report/ssqrprogress.h"
#include "report/ssquickrpt.h"

#include "platform/print/Printers.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QThread>
#include <algorithm>

namespace {
// A new report is laid out on the paper the current printer takes by
// default. Without an installed printer, or when the printer names no
// paper the report knows, the page keeps its own (A4, or Letter where
// the measurement is imperial). Report forms set their paper after this.
void TakePrinterDefaultPaper(TssQRPage& Page)
{
    TPrinter* p = Printer();
    if (p->PrinterIndex() < 0)
        return;
    const TDevMode& m = p->Current()->DevMode;
    // A DEVMODE field counts only when its bit is set in dmFields, so without DM_PAPERSIZE the
    // paper code is not read.
    if (!(m.dmFields & DM_PAPERSIZE))
        return;
    const TssQRPaperSize s = PaperSizeOfCode(m.dmPaperSize);
    if (s == TssQRPaperSize::Default)
        return;
    if (s == TssQRPaperSize::Custom) {
        // A custom paper needs both measures. If either is zero or negative, the page is left
        // untouched rather than half changed.
        if (m.dmPaperWidth <= 0 || m.dmPaperLength <= 0)
            return;
        Page.SetPaperSize(TssQRPaperSize::Custom);
        // DEVMODE gives paper sizes in tenths of a millimetre, which is also the page's native
        // unit, so one conversion into the page's current units is enough. The flag picks the
        // horizontal (true) or vertical (false) measure.
        Page.SetWidth(Page.NativeToUnit(Page.Units(), true, m.dmPaperWidth));
        Page.SetLength(Page.NativeToUnit(Page.Units(), false, m.dmPaperLength));
        return;
    }
    Page.SetPaperSize(s);
}
} // namespace

// The page is created in the body and gets its units before its paper, because
// TakePrinterDefaultPaper converts custom sizes into the units the page has at that moment.
// UpdateControl comes last, when both are settled.
TssQuickRep::TssQuickRep(TComponent* AOwner)
    : TssQRBasePanel(AOwner), FBands(std::make_unique<TssQuickRepBands>(this)), FController(new TssQRController(this)),
      FUnits(QRDefaultUnits())
{
    SetColor(clWhite);
    FController->SelfCheck = this;
    FController->ParentReport = this;
    FPage = std::make_unique<TssQRPage>(this);
    FPage->SetUnits(FUnits);
    TakePrinterDefaultPaper(*FPage);
    FPage->UpdateControl();
}

TssQuickRep::~TssQuickRep()
{
    // A print still waiting for its turn goes with the report.
    FBackgroundGuard.reset();
    // A report under the run-time designer lets the designer go first.
    if (FState == TssQRState::qrEdit && Designer)
        Designer->StopEdit();
    FDestroyingCtl = true;
    FreeQRPrinter(); // the one a Prepare kept (or a run from a preview)
    // The first call deletes the current printer and moves a held preview printer into its place;
    // this second call deletes that one. Where no preview is held it finds a null pointer, and
    // deleting that does nothing.
    FreeQRPrinter(); // and the preview's own
    // Bands and printables go first, while the report is still whole.
    while (ControlCount() > 0)
        delete Controls(ControlCount() - 1);
    FBandList.clear();
}

// ---- settings ----

TDataSet* TssQuickRep::DataSet() const
{
    return FController->DataSet();
}

void TssQuickRep::SetDataSet(TDataSet* Value)
{
    FController->SetDataSet(Value);
}

bool TssQuickRep::PrintIfEmpty() const
{
    return FController->PrintIfEmpty;
}

void TssQuickRep::SetPrintIfEmpty(bool v)
{
    FController->PrintIfEmpty = v;
}

// Converts the page, the listed bands and the printables at every depth, but leaves FUnits alone.
// RunReport relies on this: it switches everything to native units for the run and afterwards
// returns to the unit the user chose.
void TssQuickRep::ApplyUnits(TssQRUnit Value)
{
    FPage->SetUnits(Value);
    for (auto* b : FBandList)
        b->Size()->SetUnits(Value);
    for (auto* p : AllPrintables())
        p->Size()->SetUnits(Value);
}

void TssQuickRep::SetUnits(TssQRUnit Value)
{
    FUnits = Value;
    ApplyUnits(Value);
    // The ruler is drawn in the report's units.
    Repaint();
}

void TssQuickRep::SetZoom(int Value)
{
    // A value outside 1 to 300 is ignored, not clamped: after SetZoom(301) the old zoom still
    // stands.
    if (Value < 1 || Value > 300)
        return;
    TssQRBasePanel::SetZoom(Value);
    FPage->Zoom = Value;
    FPage->UpdateControl();
    // The bands are laid out only after the page has its new zoom, since their places and widths
    // are taken from the page's pixel measures.
    SetBandValues();
    Repaint();
}

// Without an open data set the report counts as having one record. If the data set fails while
// counting, the error is swallowed and the answer is 0, so a caller can't tell that case from an
// empty data set.
int TssQuickRep::RecordCount() const
{
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active())
        return 1;
    try {
        return ds->RecordCount();
    } catch (...) {
        return 0;
    }
}

int TssQuickRep::RecordNumber() const
{
    return FController ? FController->DetailNumber() : 0;
}

void TssQuickRep::AddNotifyClient(TssQRPrintable* Value)
{
    FController->AddNotifyClient(Value);
}

int TssQuickRep::TextWidth(const TFont& aFont, const QString& aText) const
{
    return ssQRLogTextWidth(TssQRLogFont{aFont, 0, 0}, aText) + 1;
}

int TssQuickRep::TextHeight(const TFont& aFont, const QString& /*aText*/) const
{
    // The height of a capital "A", whatever the text.
    // (the extent height of one line of the font).
    return ssQRLogTextHeight(TssQRLogFont{aFont, 0, 0});
}

// ---- printer queries ----

bool TssQuickRep::IsColorPrint()
{
    // During an operation the answer comes from the report's own printer. Otherwise a temporary
    // printer is built just for the question and destroyed on return; IsLUT and PrinterName work
    // the same way.
    if (FQRPrinter)
        return FQRPrinter->PrintColor() == TssPrintColor::pcColor;
    TssQRPrinter tmp;
    return tmp.PrintColor() == TssPrintColor::pcColor;
}

bool TssQuickRep::IsLUT()
{
    if (FQRPrinter)
        return FQRPrinter->IsLUT();
    TssQRPrinter tmp;
    return tmp.IsLUT();
}

QString TssQuickRep::PrinterName()
{
    if (FQRPrinter)
        return FQRPrinter->PrinterName();
    TssQRPrinter tmp;
    return tmp.PrinterName();
}

bool TssQuickRep::ChangeEffect() const
{
    if (!FQRPrinter || !ChangeColor)
        return false;
    // When printing on a printer that has no colour, only an rcColor report gets the effect. In
    // the other cases, a preview or a colour printer, only an rcMonochrome report gets it.
    if (FQRPrinter->Status2 != mpPrint || FQRPrinter->PrintColor() == TssPrintColor::pcColor)
        return ReportColor == TssReportColor::rcMonochrome;
    return ReportColor == TssReportColor::rcColor;
}

bool TssQuickRep::ChangeEffectEx() const
{
    // FPreparing is tested as well because Prepare, unlike Print, does not set Status2 to mpPrint
    // before its run.
    return FQRPrinter && ChangeColorEx && (FQRPrinter->Status2 == mpPrint || FPreparing);
}

// ---- band list ----

void TssQuickRep::ControlChanged(TssQRControl* child, bool inserted)
{
    // The two kinds are handled at opposite moments: a printable is told its report when it is
    // inserted, while a band is dealt with only when it leaves. Bands enter the list through
    // AddBand.
    if (auto* p = dynamic_cast<TssQRPrintable*>(child)) {
        if (inserted)
            p->SetParentReport(this);
        return;
    }
    auto* b = dynamic_cast<TssQRCustomBand*>(child);
    if (b && !inserted)
        RemoveBand(b);
}

TssQRBand* TssQuickRep::CreateBand(TssQRBandType BandType)
{
    TComponent* owner = Owner() ? Owner() : this;
    auto* b = new TssQRBand(owner, BandType);
    const QString prefix = QRBandComponentPrefix(BandType);
    // Takes the lowest free number for this prefix. With names ending in 1 and 3 in use, the new
    // band gets 2, so the number of a deleted band is used again. The name is set before the band
    // gets its parent.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!owner->FindComponent(name)) {
            b->SetName(name);
            break;
        }
    }
    b->SetParent(this);
    return b;
}

void TssQuickRep::AddBand(TssQRCustomBand* aBand)
{
    if (!aBand || Destroying())
        return;
    // A band is listed once however often it is passed in. The rebuild and layout below still run
    // for a known band, so calling this again also refreshes the order.
    if (!FBandList.contains(aBand))
        FBandList.append(aBand);
    RebuildBandList();
    SetBandValues();
}

void TssQuickRep::RemoveBand(TssQRCustomBand* aBand)
{
    if (Destroying())
        return;
    if (FBandList.removeAll(aBand) > 0) {
        RebuildBandList();
        SetBandValues();
    }
}

void TssQuickRep::ComponentRemoved(TComponent* c)
{
    if (Destroying())
        return;
    FController->ComponentRemoved(c);
    auto* band = dynamic_cast<TssQRCustomBand*>(c);
    // The band leaves the list before the copy is taken, so the loop below visits only the bands
    // that stay and clears their references to the one that goes.
    if (band)
        FBandList.removeAll(band);
    // A copy: clearing references may rebuild the band list.
    const QList<TssQRCustomBand*> bands = FBandList;
    for (auto* b : bands) {
        if (band && b->LinkBand() == band)
            b->SetLinkBand(nullptr);
        if (auto* cb = dynamic_cast<TssQRChildBand*>(b); cb && band && cb->ParentBand() == band)
            cb->SetParentBand(nullptr);
        if (auto* k = dynamic_cast<TssQRControllerBand*>(b)) {
            // Controllers are told about every removed component, not only bands, because their
            // master or data may be something else. The band tests around this line are guarded by
            // "band", which is null for other components.
            k->Controller()->ComponentRemoved(c);
            if (k->Master() == c)
                k->Controller()->SetMaster(nullptr);
        }
        if (auto* s = dynamic_cast<TssQRSubDetail*>(b); s && band)
            s->BandRemoved(band);
        if (auto* g = dynamic_cast<TssQRGroup*>(b)) {
            if (band && g->FooterBand() == band)
                g->SetFooterBand(nullptr);
            if (g->Master() == c)
                g->SetMaster(nullptr);
        }
    }
    if (band) {
        RebuildBandList();
        SetBandValues();
    }
}

void TssQuickRep::RegisterBand(TssQRCustomBand* aBand)
{
    // Only listed bands are accepted, and each one once. This lets RebuildBandList offer the same
    // band several times: the first offer decides its place and later ones do nothing.
    if (!aBand || FRegistering.contains(aBand) || !FBandList.contains(aBand))
        return;
    FRegistering.append(aBand);
    // Then its child chain.
    for (TssQRCustomBand* c = aBand->ChildBand(); c && !FRegistering.contains(c); c = c->ChildBand())
        FRegistering.append(c);
}

void TssQuickRep::RebuildBandList()
{
    // FRebuilding stops a nested rebuild, since FRegistering is shared and an inner call would
    // clear it while the outer one is still filling it.
    if (FRebuilding || Destroying())
        return;
    FRebuilding = true;
    // The detail, title and summary bands are looked up afresh at each rebuild, so the controller
    // follows bands that were added or removed since the last one.
    FController->Detail = FBands->DetailBand();
    FController->Header = FBands->TitleBand();
    FController->Footer = FBands->SummaryBand();
    FController->ParentReport = this;
    FController->Collect();
    FRegistering.clear();
    auto registerType = [this](TssQRBandType t) {
        for (auto* b : FBandList)
            if (b->BandType() == t)
                RegisterBand(b);
    };
    // The order of these calls is the order of the bands: page headers, titles, column headers,
    // then the controller's turn, then page footers. Bands of the same type keep the order they
    // had in the old list.
    registerType(TssQRBandType::rbPageHeader);
    registerType(TssQRBandType::rbTitle);
    registerType(TssQRBandType::rbColumnHeader);
    FController->RegisterBands();
    registerType(TssQRBandType::rbPageFooter);
    // Catches what no step above has placed. RegisterBand skips bands already in, so these go to
    // the end and no listed band is lost when the new list replaces the old one.
    for (auto* b : FBandList)
        RegisterBand(b);
    FBandList = FRegistering;
    FRegistering.clear();
    // Each turn moves the first band to the end: with RotateBands at 1, A B C becomes B C A. The
    // empty list is skipped because takeFirst needs an element.
    if (!FBandList.isEmpty())
        for (int i = 0; i < RotateBands; ++i)
            FBandList.append(FBandList.takeFirst());
    FRebuilding = false;
}

// The page's native values are read by index throughout: 0 bottom margin, 1 length, 2 top margin,
// 3 width, 4 left margin, 5 right margin, 6 space between columns. Each is rounded to pixels
// before subtracting, so a width of 794 with margins of 38 gives 718.
int TssQuickRep::FullBandWidth() const
{
    const int l = QRRoundExt(FPage->NativeToUnit(TssQRUnit::Pixels, true, FPage->NativeValue(4)));
    const int r = QRRoundExt(FPage->NativeToUnit(TssQRUnit::Pixels, true, FPage->NativeValue(5)));
    const int w = QRRoundExt(FPage->NativeToUnit(TssQRUnit::Pixels, true, FPage->NativeValue(3)));
    return w - l - r;
}

int TssQuickRep::ColumnBandWidth() const
{
    const int cols = std::max(1, FPage->Columns());
    const int space = QRRoundExt(FPage->NativeToUnit(TssQRUnit::Pixels, true, FPage->NativeValue(6)));
    // There is one gap fewer than there are columns. A full width of 718 with two columns and a
    // gap of 10 gives (718 - 10) / 2 = 354; integer division drops any remainder.
    return (FullBandWidth() - space * (cols - 1)) / cols;
}

void TssQuickRep::SetBandValues()
{
    // Stacks the bands in list order from the top margin down, so it has to run after each change
    // to the list, the zoom or the page measures.
    if (Destroying() || !FPage)
        return;
    int y = QRRoundExt(FPage->NativeToUnit(TssQRUnit::Pixels, false, FPage->NativeValue(2)));
    const int left = QRRoundExt(FPage->NativeToUnit(TssQRUnit::Pixels, true, FPage->NativeValue(4)));
    const int pageLength = QRRoundExt(FPage->NativeToUnit(TssQRUnit::Pixels, false, FPage->NativeValue(1)));
    const int full = FullBandWidth(), column = ColumnBandWidth();
    for (auto* b : FBandList) {
        // A child band takes the width rule of the band it hangs from.
        TssQRCustomBand* rule = b;
        // Climbs from child to parent until it meets a band that hangs from nothing. The limit of
        // 100 steps ends the climb if the parents form a circle.
        for (int guard = 0; guard < 100; ++guard) {
            auto* c = dynamic_cast<TssQRChildBand*>(rule);
            if (!c || !c->ParentBand())
                break;
            rule = c->ParentBand();
        }
        bool fullWidth = false;
        switch (rule->BandType()) {
        case TssQRBandType::rbTitle:
        case TssQRBandType::rbPageHeader:
        case TssQRBandType::rbPageFooter:
        case TssQRBandType::rbSummary:
        case TssQRBandType::rbOverlay:
            fullWidth = true;
            break;
        default:
            break;
        }
        const int w = fullWidth ? full : column;
        b->FSizeUpdating = true;
        // The height is handed back as the native value it already has; only the width comes from
        // pixels. Converting the height too would add a rounding error at each layout.
        b->Size()->SetNative(b->NativeHeight(), b->Size()->UnitToNative(TssQRUnit::Pixels, true, w));
        // Hidden bands are all put at the page length, just below the page, and y is not advanced
        // for them. Their width is still kept up to date, so showing them again needs only another
        // layout.
        b->SetBounds(left, FHideBands ? pageLength : y, w, b->Height());
        b->FSizeUpdating = false;
        if (!FHideBands)
            y += b->Height();
    }
}

void TssQuickRep::SetHideBands(bool Value)
{
    if (Value == FHideBands)
        return;
    FHideBands = Value;
    SetBandValues();
    Repaint();
}

// ---- printables ----

void TssQuickRep::ForEachPrintable(const std::function<void(TssQRPrintable*)>& f) const
{
    // Visits the controls at every depth, a printable before those inside it. The loops go by
    // index over the live child lists, so f must not add, delete or reorder controls.
    std::function<void(const TssQRControl*)> walk = [&](const TssQRControl* c) {
        for (int i = 0; i < c->ControlCount(); ++i) {
            TssQRControl* k = c->Controls(i);
            if (auto* p = dynamic_cast<TssQRPrintable*>(k))
                f(p);
            walk(k);
        }
    };
    walk(this);
}

std::vector<TssQRPrintable*> TssQuickRep::AllPrintables() const
{
    // The pointers are collected first, so a caller can change the printables without the tree
    // walk still being under way.
    std::vector<TssQRPrintable*> r;
    ForEachPrintable([&r](TssQRPrintable* p) { r.push_back(p); });
    return r;
}

std::vector<TssQRPrintable*> TssQuickRep::ReportPrintables() const
{
    // Takes only printables placed directly on the report. Those on bands are left out, because
    // FinishPage prints this list once for each page, apart from the bands.
    std::vector<TssQRPrintable*> r;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* p = dynamic_cast<TssQRPrintable*>(Controls(i)))
            r.push_back(p);
    return r;
}

void TssQuickRep::UpdatePageControl()
{
    FPage->UpdateControl();
}

// ---- report printer of an operation ----

bool TssQuickRep::CreateQRPrinter()
{
    // FAvailable is false while a run is in progress, so a second operation gets no printer and
    // the running one keeps its own.
    if (!FAvailable)
        return false;
    QWidget* receiver = nullptr;
    if (FQRPrinter && FQRPrinter->ShowingPreview() && !FHeldPreviewPrinter) {
        // A run started from the preview window (print, export): the
        // window keeps its printer and pages; the run gets its own.
        FHeldPreviewPrinter = FQRPrinter;
        FQRPrinter = nullptr;
    } else {
        // The message receiver is read before the old printer is deleted and given to the new one
        // below, so progress messages keep their destination.
        receiver = FQRPrinter ? FQRPrinter->MessageReceiver : nullptr;
        FreeQRPrinter();
    }
    FQRPrinter = PrinterFactory ? PrinterFactory() : new TssQRPrinter();
    if (receiver)
        FQRPrinter->MessageReceiver = receiver;
    // The handlers look up the report's event when they fire, so one assigned after this point
    // still counts. They pass the report as sender, not the printer.
    FQRPrinter->AfterPreview = [this](TObject*) {
        if (AfterPreview)
            AfterPreview(this);
    };
    FQRPrinter->AfterPrint = [this](TObject*) {
        if (AfterPrint)
            AfterPrint(this);
    };
    FQRPrinter->CancelPrint = [this](TObject*) {
        if (CancelPrint)
            CancelPrint(this);
    };
    return true;
}

void TssQuickRep::FreeQRPrinter()
{
    delete FQRPrinter;
    FQRPrinter = nullptr;
    // Ends a run started from the preview. With preview printer A held and run printer B current,
    // this call deletes B and makes A current again; the next call deletes A.
    if (FHeldPreviewPrinter) {
        FQRPrinter = FHeldPreviewPrinter;
        FHeldPreviewPrinter = nullptr;
    }
}

void TssQuickRep::ApplyPrinterSettings()
{
    TssQRPrinter* p = FQRPrinter;
    // A negative index leaves the printer's own choice in place. The index in use is then written
    // back, so the settings name the actual printer afterwards.
    if (PrinterSettings.PrinterIndex >= 0)
        p->SetPrinterIndex(PrinterSettings.PrinterIndex);
    PrinterSettings.PrinterIndex = p->PrinterIndex();
    PrepareRemotePrint();
    p->Scaling = Scaling;
    p->SetPaperSize(FPage->PaperSize());
    if (FPage->PaperSize() == TssQRPaperSize::Custom) {
        p->SetPaperWidth(QRRoundExt(FPage->NativeValue(3)));
        p->SetPaperLength(QRRoundExt(FPage->NativeValue(1)));
    }
    p->SetOrientation(FPage->Orientation());
    p->SetCopies(PrinterSettings.Copies);
    p->SetOutputBin(PrinterSettings.OutputBin);
    p->FirstPage = PrinterSettings.FirstPage;
    p->LastPage = PrinterSettings.LastPage;
    p->PrintDlgKind = PrintDlgOptions.Kind;
    // The printer receives a pointer into the report's settings, so PrinterSettings has to stay in
    // place as long as this printer uses it.
    p->PDFInfo = &PrinterSettings.PDFInfo;
    p->DevMode = PrinterSettings.DevMode;
    p->UseSkyRemote = PrinterSettings.UseSkyRemote;
    p->SvPrtIdxForSkyRemote = PrinterSettings.SvPrtIdxForSkyRemote;
    p->UserOutputBinSkyRemote = PrinterSettings.UserOutputBinSkyRemote;
    p->UseSkyPDFPrint = UseSkyPDFPrint;
    p->SkyPDFFileName = SkyPDFFileName;
    if (!PrinterSettings.OutputFileName.isEmpty())
        p->OutputFileName = PrinterSettings.OutputFileName;
    p->FileOwner = this;
    p->UseCustomLUT = UseCustomLUT;
    p->CP3000NotUseTTF = CP3000NotUseTTF;
    p->CP3000Banding = CP3000Banding;
    ApplyRemoteAndTaskSettings();
    if (!Scaling) {
        p->ScaleLeft = p->ScaleTop = p->ScaleRight = p->ScaleBottom = 0;
        return;
    }
    p->ScalingOutputBin = ScalingBin;
    p->ScalingPaperSize = ScalingPaper;
    const TssQRPaperSize own = FPage->PaperSize();
    const double ownW = p->PaperWidthValue(), ownL = p->PaperLengthValue();
    // The target paper is set only to read its measures, and the report's own paper is put back
    // further down. The right and bottom limits are worked out after that, because they start from
    // the own paper.
    p->SetPaperSize(ScalingPaper);
    const double scW = p->PaperWidthValue(), scL = p->PaperLengthValue();
    const double V = FPage->NativeValue(2) + FPage->NativeValue(0);
    const double H = FPage->NativeValue(4) + FPage->NativeValue(5);
    // The margins keep their size and only the area between them is scaled. With margins of 200 in
    // each direction, going from 2200 to 1200 long gives 1000 / 2000 = 0.5, and from 1200 to 1000
    // wide gives 800 / 1000 = 0.8; the common scale is the smaller, 0.5. A zero divisor counts as
    // factor 1.
    const double scaleY = ownL - V != 0 ? (scL - V) / (ownL - V) : 1;
    const double scaleX = ownW - H != 0 ? (scW - H) / (ownW - H) : 1;
    const double scale = std::min(scaleX, scaleY);
    p->ScaleLeft = (FPage->NativeValue(4) - p->LeftWaste()) * (1 - scaleX);
    p->ScaleTop = (FPage->NativeValue(2) - p->TopWaste()) * (1 - scaleY);
    p->SetPaperSize(own);
    p->ScaleRight = (p->PaperWidthValue() - p->LeftWaste()) * scale + p->ScaleLeft;
    p->ScaleBottom = (p->PaperLengthValue() - p->TopWaste()) * scale + p->ScaleTop;
}

// ---- operations ----

void TssQuickRep::QrShowRemoteWarning()
{
    TssQRPrinter::ShowMessage(QStringLiteral("「SkyPDF RemotePrint」ドライバが未登録のため、印刷処理を中止します"));
}

// The progress window of a print or export run: the printer's progress
// messages go to it; it is shown only with ShowProgress.
static std::unique_ptr<TssQRProgressForm> qrMakeProgressWindow(TssQRPrinter* Printer, bool Show)
{
    auto form = std::make_unique<TssQRProgressForm>();
    form->QRPrinter = Printer;
    Printer->MessageReceiver = form.get();
    if (Show)
        form->Show();
    return form;
}

void TssQuickRep::Print()
{
    if (!FAvailable)
        return;
    // The PDF writer's printer, where one is installed, is made current for
    // the print and the previous printer comes back afterwards. Without it
    // the program's own PDF output writes the file (the platform has no
    // PDF printer).
    std::unique_ptr<TssSkyPDFInf> pdfInf;
    if (UseSkyPDFPrint) {
        pdfInf = std::make_unique<TssSkyPDFInf>();
        TssSkyPDFInf::SetPriorityToSkyPDF252(PriorityToSkyPDF252);
        if (pdfInf->IsInstalled())
            pdfInf->ChangeSkyPDFPrinter();
    }
    // Declared ahead of the printer clean-up and so destroyed after it: the run's printer is gone
    // before the previous printer is made current again. It acts on every way out, early returns
    // and exceptions included.
    struct PdfRestore {
        TssSkyPDFInf* inf;
        ~PdfRestore()
        {
            if (inf)
                inf->ChangeOrgPrinter();
        }
    } pdfRestore{pdfInf.get()};
    // Tested before CreateQRPrinter, so giving up here disturbs neither a printer kept by Prepare
    // nor an open preview.
    if (PrinterSettings.UseSkyRemote && TssSkyRemote::FindSkyRemotePrinterIndex() < 0) {
        QrShowRemoteWarning();
        return;
    }
    if (!CreateQRPrinter())
        return;
    // From here on every exit frees the run's printer, or brings the preview's printer back, and
    // makes the state available again.
    struct Cleanup {
        TssQuickRep* r;
        ~Cleanup()
        {
            r->FreeQRPrinter();
            r->FState = TssQRState::qrAvailable;
        }
    } cleanup{this};
    // No printer and no file to print into: the user is told, and the run
    // ends as a cancelled one (nothing was printed, nothing is logged).
    if (!FQRPrinter->PrinterOK() && PrinterSettings.OutputFileName.isEmpty() && !UseSkyPDFPrint) {
        TssQRPrinter::ShowMessage(QStringLiteral("印刷可能なプリンタが登録されていません。"));
        if (CancelPrint)
            CancelPrint(this);
        return;
    }
    // The PDF file question for the first (or only) report of a PDF file.
    const bool chosen = SkyPDFFileChosen;
    SkyPDFFileChosen = false;
    // The question is asked for a single job or the first report of a series. Later reports of the
    // series go on with the name already in SkyPDFFileName.
    if (UseSkyPDFPrint && !chosen &&
        (SkyPDFJobStatus == TJobStatus::jsMultiStart || SkyPDFJobStatus == TJobStatus::jsSingle)) {
        if (!SelectPdfFile()) {
            FQRPrinter->Cancel();
            return;
        }
    }
    // PDF output goes through the PDF device into SkyPDFFileName; without a
    // file name it has nowhere to go.
    if (UseSkyPDFPrint && SkyPDFFileName.isEmpty())
        return;
    FState = TssQRState::qrPrepare;
    FQRPrinter->Status2 = mpPrint;
    FQRPrinter->Destination = qrdPrinter;
    // Set before the run, but ApplyPrinterSettings comes later and replaces the name if
    // PrinterSettings.OutputFileName is not empty.
    if (UseSkyPDFPrint)
        FQRPrinter->OutputFileName = SkyPDFFileName;
    // Freed before the printer (declared after the clean-up).
    const std::unique_ptr<TssQRProgressForm> progress = qrMakeProgressWindow(FQRPrinter, ShowProgress);
    RunReport();
}

void TssQuickRep::PrintBackground()
{
    // The run draws with the toolkit's widgets and fonts, which may be used
    // on the main thread only, so the print cannot have a thread of its
    // own. It is queued on the main thread instead, to run after the
    // current event: the call returns at once, as a print in the
    // background does, and the print is Print's, page for page. The record
    // loop keeps the program responsive while it runs.
    if (!FAvailable || FBackgroundPending)
        return;
    if (!FBackgroundGuard)
        FBackgroundGuard = std::make_unique<QObject>();
    FBackgroundPending = true;
    const QPointer<QObject> guard(FBackgroundGuard.get());
    QMetaObject::invokeMethod(
        FBackgroundGuard.get(),
        [this, guard] {
            // The guard goes with the report: a report freed before its
            // turn prints nothing.
            if (!guard)
                return;
            // Cleared before Print and not after it, so an exception from the print can't leave
            // the flag set and block later background prints.
            FBackgroundPending = false;
            Print();
        },
        Qt::QueuedConnection);
}

void TssQuickRep::Preview()
{
    if (!FAvailable)
        return;
    if (!CreateQRPrinter())
        return;
    struct Cleanup {
        TssQuickRep* r;
        ~Cleanup()
        {
            r->FreeQRPrinter();
            r->FState = TssQRState::qrAvailable;
        }
    } cleanup{this};
    FState = TssQRState::qrPrepare;
    TssQRPrinter* p = FQRPrinter;
    p->Destination = qrdMetafile;
    p->Status2 = mpPreview;
    // These calls come back into the report while the window is open. Print goes through
    // CreateQRPrinter, which puts the preview's printer aside, so they take effect only once
    // RunReport has returned and FAvailable is true again.
    p->OnGenerateToPrinter = [this] { Print(); };
    p->OnPrintSetup = [this](int& Return) {
        bool ret = false;
        PrintSetup(ret);
        Return = ret ? 1 : 0;
    };
    p->OnExportToFilter = [this](TssQRExportFilter* f) { ExportToFilter(f); };
    p->OnPrintToQRPfile = [this](const QString& f) { PrintToQRPfile(f); };
    p->Title = ReportTitle;
    p->EnableLoadBtn = PreviewOptions.LoadBtn;
    p->EnableSaveBtn = PreviewOptions.SaveBtn;
    p->EnablePrintBtn = PreviewOptions.PrintBtn;
    p->EnablePrintSetupBtn = PreviewOptions.PrintSetupBtn;
    p->EnableLargeCaption = PreviewOptions.LargeCaption;
    p->UseDoubleBufferedPreview = PreviewOptions.DoubleBuffered;
    if (PrinterResolutionPreview)
        p->SetPrinterResolutionPreview(true);
    p->PrintDlgKind = PrintDlgOptions.Kind;
    if (OnPreview)
        p->OnPreview = OnPreview;
    p->Preview();
    RunReport();
    // The preview's own events end it: wait for them in the event loop
    // rather than polling, which kept a processor busy and the program
    // never idle while a preview was open.
    // The progress windows of the run step aside while the pages are read.
    if (FQRPrinter && FQRPrinter->ShowingPreview()) {
        const TPrintProgressAside aside;
        // FQRPrinter is read again on each turn, because a print started from the window exchanges
        // it for a while and then puts it back. Closing the application also ends the wait.
        while (FQRPrinter && FQRPrinter->ShowingPreview() && !QCoreApplication::closingDown())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void TssQuickRep::Prepare()
{
    if (!FAvailable)
        return;
    if (!CreateQRPrinter())
        return;
    // There is no clean-up here, unlike in the other operations: the printer and its pages stay
    // after the run. They go with the next CreateQRPrinter call or with the report.
    TssQRPrinter* p = FQRPrinter;
    p->Destination = qrdMetafile;
    p->OnExportToFilter = [this](TssQRExportFilter* f) { ExportToFilter(f); };
    if (PrinterResolutionPreview)
        p->SetPrinterResolutionPreview(true);
    if (OnPreview)
        p->OnPreview = OnPreview;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // Seen by ChangeEffectEx during the run. Both the normal and the failing path have to reset
    // it, or later previews would be treated as a Prepare.
    FPreparing = true;
    try {
        RunReport();
    } catch (...) {
        FPreparing = false;
        FState = TssQRState::qrAvailable;
        throw;
    }
    FPreparing = false;
    FState = TssQRState::qrAvailable;
}

void TssQuickRep::PrintToQRPfile(const QString& FileName)
{
    if (!FAvailable)
        return;
    if (!CreateQRPrinter())
        return;
    struct Cleanup {
        TssQuickRep* r;
        ~Cleanup()
        {
            r->FreeQRPrinter();
            r->FState = TssQRState::qrAvailable;
        }
    } cleanup{this};
    FQRPrinter->Status2 = mpPrint;
    FQRPrinter->Destination = qrdQRPfile;
    RunReport();
    // A cancelled run writes no file.
    if (FQRPrinter && !FQRPrinter->Cancelled())
        FQRPrinter->Save(FileName);
}

void TssQuickRep::ExportToFilter(TssQRExportFilter* AFilter)
{
    if (!FAvailable)
        return;
    // Any current printer is put aside, whether it shows a preview or was kept by Prepare, so its
    // pages survive the export. CreateQRPrinter would delete a prepared one.
    TssQRPrinter* putAside = FQRPrinter;
    FQRPrinter = nullptr;
    FExportFilter = AFilter;
    // Outside the final pass the printer gets only the first page, the report frame is not drawn,
    // and RunReport finishes with AbortDoc instead of EndDoc.
    FFinalPass = false;
    struct Cleanup {
        TssQuickRep* r;
        TssQRPrinter* aside;
        ~Cleanup()
        {
            // The order matters: the export's own printer is freed first and the one put aside
            // returns last. The other way round, FreeQRPrinter would delete the printer that was
            // to be kept.
            r->FreeQRPrinter();
            r->FExportFilter = nullptr;
            r->FFinalPass = true;
            r->FQRPrinter = aside;
        }
    } cleanup{this, putAside};
    FQRPrinter = PrinterFactory ? PrinterFactory() : new TssQRPrinter();
    FQRPrinter->Destination = qrdMetafile;
    const std::unique_ptr<TssQRProgressForm> progress = qrMakeProgressWindow(FQRPrinter, ShowProgress);
    RunReport();
}

// ---- the run ----

void TssQuickRep::RunReport()
{
    if (!FAvailable || !FQRPrinter)
        return;
    // Locks the report: the operations return at once until restore sets this back. AvailableSpace
    // and the two Force requests, by contrast, work only while it is false.
    FAvailable = false;
    FLastPage = false;
    FColumnHasBody = false;
    FPageHasBody = false;
    bool cancelled = false;
    // Saved margins (tenths of a millimetre: bottom, top, left, right).
    const double savedBottom = FPage->NativeValue(0), savedTop = FPage->NativeValue(2);
    const double savedLeft = FPage->NativeValue(4), savedRight = FPage->NativeValue(5);
    const TssQRUnit savedUnits = FUnits;
    bool unitsSet = false;
    bool prepared = false;
    // Shared by the refused, the failed and the finished run. unitsSet and prepared record how far
    // the run got, so only steps that were really taken are undone.
    auto restore = [&] {
        if (unitsSet) {
            // The saved margins are native values, so the page must be in native units while they
            // are written back; the user's units follow after that.
            FPage->SetUnits(TssQRUnit::Native);
            FPage->SetBottomMargin(savedBottom);
            FPage->SetTopMargin(savedTop);
            FPage->SetLeftMargin(savedLeft);
            FPage->SetRightMargin(savedRight);
            ApplyUnits(savedUnits);
        }
        if (prepared)
            ForEachPrintable([](TssQRPrintable* p) { p->UnprepareAfterPrint(); });
        AllDataSets.clear();
        FAvailable = true;
    };
    try {
        AllDataSets.clear();
        if (TComponent* owner = Owner())
            for (int i = 0; i < owner->ComponentCount(); ++i)
                if (auto* ds = dynamic_cast<TDataSet*>(owner->Components(i)))
                    AllDataSets.append(ds);
        bool printReport = true;
        // The handler can refuse the run by clearing printReport. This comes before units, margins
        // and BeginDoc, so a refused run has no document to abort.
        if (BeforePrint)
            BeforePrint(this, printReport);
        if (!printReport) {
            restore();
            return;
        }
        ApplyUnits(TssQRUnit::Native);
        unitsSet = true;
        HardOverlayDriver = IsCappl30();
        if (FQRPrinter->Destination != qrdPrinter) {
            FPage->SetLeftMargin(savedLeft);
            FPage->SetTopMargin(savedTop);
        } else {
            double ol = PrintOffsetLeft, ot = PrintOffsetTop;
            if (HardOverlayDriver) {
                ol += FPage->hOvlLeftOffset();
                ot += FPage->hOvlTopOffset();
            }
            FPage->SetLeftMargin(savedLeft + ol);
            FPage->SetTopMargin(savedTop + ot);
            // What is added on the left and top is taken off the right and bottom, so the printed
            // area moves without changing size. Margins of 100 and 100 with an offset of 10 become
            // 110 and 90.
            FPage->SetRightMargin(savedRight - ol);
            FPage->SetBottomMargin(savedBottom - ot);
        }
        // Called after the margins are set, because the scaling limits are computed from them.
        ApplyPrinterSettings();
        FQRPrinter->Title = ReportTitle;
        FQRPrinter->Compression = Options.Contains(TssQROption::Compression);
        FQRPrinter->BeginDoc();
        // With the number at 0, the EndPage call inside the first NewPage prints no footer and
        // finishes no page.
        FPageNumber = 0;
        CurrentColumn = 1;
        if (FExportFilter)
            FExportFilter->Start(QRRoundExt(FPage->NativeValue(3)), QRRoundExt(FPage->NativeValue(1)), Font());
        // Needed before the first page: AvailableSpace and EndPage both subtract this height to
        // keep room for the footer.
        ResetPageFooterSize();
        for (auto* b : FBandList)
            b->SetParentReport(this);
        for (auto* p : ReportPrintables())
            p->SetParentReport(this);
        CurrentX = FPage->NativeValue(4);
        FController->Detail = FBands->DetailBand();
        FController->Header = FBands->TitleBand();
        FController->Footer = FBands->SummaryBand();
        FController->ParentReport = this;
        FController->Prepare();
        FController->OnNeedData = OnNeedData;
        ForEachPrintable([](TssQRPrintable* p) { p->PrepareForPrint(); });
        prepared = true;
        NewPage();
        if (!FQRPrinter->Cancelled())
            FController->Execute();
        cancelled = FQRPrinter->Cancelled();
        // The run may have ended in a later column, so the position goes back to the left margin
        // before the last footer is printed.
        CurrentX = FPage->NativeValue(4);
        // Set before EndPage, which then prints the footer only if the LastPageFooter option asks
        // for it.
        FLastPage = true;
        if (!cancelled)
            EndPage();
        if (FExportFilter)
            FExportFilter->Finish();
        cancelled = FQRPrinter->Cancelled();
    } catch (...) {
        // The report is put back in order before the document is aborted and the exception passed
        // on, so it can be run again.
        restore();
        if (FQRPrinter)
            FQRPrinter->AbortDoc();
        throw;
    }
    restore();
    if (!cancelled) {
        if (FFinalPass)
            FQRPrinter->EndDoc();
        else
            FQRPrinter->AbortDoc();
    } else {
        FQRPrinter->AbortDoc();
    }
}

// ---- page loop ----

double TssQuickRep::PaperLengthNative() const
{
    if (FQRPrinter)
        return FQRPrinter->PaperLengthValue();
    return FPage->NativeValue(1);
}

int TssQuickRep::AvailableSpace() const
{
    if (FAvailable || !FQRPrinter)
        return 0;
    // For example, a length of 2970, a bottom margin of 100, a footer of 150 and CurrentY at 2000
    // leave 720. The result turns negative once the position is past the footer's top.
    return QRRoundExt(PaperLengthNative() - FPage->NativeValue(0) - FPageFooterSize - CurrentY);
}

void TssQuickRep::ResetPageFooterSize()
{
    double s = 0;
    for (auto* b : FBandList) {
        if (b->BandType() != TssQRBandType::rbPageFooter || !b->Enabled())
            continue;
        s += b->NativeHeight();
        for (TssQRCustomBand* c = b->ChildBand(); c; c = c->ChildBand())
            s += c->NativeHeight();
    }
    FPageFooterSize = s;
}

void TssQuickRep::NewPage()
{
    // The page before is closed while FPageNumber still holds its number, so its footer and
    // OnEndPage see the right page.
    EndPage();
    if (FExportFilter)
        FExportFilter->NewPage();
    ++FPageNumber;
    if (FFinalPass || FPageNumber == 1)
        FQRPrinter->NewPage();
    if (FQRPrinter->Cancelled())
        return;
    CurrentY = FPage->NativeValue(2);
    FColumnHasBody = false;
    FPageHasBody = false;
    if (OnStartPage)
        OnStartPage(this);
    if (TssQRCustomBand* ph = FBands->PageHeaderBand())
        if (FPageNumber > 1 || Options.Contains(TssQROption::FirstPageHeader))
            ph->Print();
    // Columns start below the page header. On page 1 the title has not been printed yet, so its
    // height is added ahead: a header ending at 300 and a title of 200 put the column top at 500.
    ColumnTopPosition = QRRoundExt(CurrentY);
    if (FPageNumber == 1)
        if (TssQRCustomBand* t = FBands->TitleBand())
            ColumnTopPosition += QRRoundExt(t->NativeHeight());
}

void TssQuickRep::EndPage()
{
    if (FPageNumber > 0) {
        if (OnEndPage)
            OnEndPage(this);
        // Jumps to the space kept for the footer, wherever the body stopped: 2970 - 100 - 150 =
        // 2720.
        CurrentY = FPage->NativeValue(1) - FPage->NativeValue(0) - FPageFooterSize;
        if (TssQRCustomBand* pf = FBands->PageFooterBand())
            if (!FLastPage || Options.Contains(TssQROption::LastPageFooter))
                pf->Print();
        FinishPage();
    }
    if (FExportFilter)
        FExportFilter->EndPage();
}

void TssQuickRep::FinishPage()
{
    FState = FQRPrinter->Destination == qrdMetafile ? TssQRState::qrPreview : TssQRState::qrPrint;
    double ox = 0, oy = 0;
    if (HardOverlayDriver) {
        ox = FPage->hOvlLeftOffset();
        oy = FPage->hOvlTopOffset();
    }
    // Printables placed directly on the report come after the page's bands and footer, so where
    // they overlap they are drawn later.
    for (auto* p : ReportPrintables())
        if (p->Enabled())
            p->Print(ox, oy);
    if (FFinalPass && FFrame->AnyFrame() && FQRPrinter->Canvas()) {
        TRect r(FQRPrinter->XPos(FPage->NativeValue(4)), FQRPrinter->YPos(FPage->NativeValue(2)),
                FQRPrinter->XPos(FPage->NativeValue(3) - FPage->NativeValue(5)),
                FQRPrinter->YPos(FPage->NativeValue(1) - FPage->NativeValue(0)));
        FFrame->DrawFrame(*FQRPrinter->Canvas(), r, FQRPrinter->XFactor(), FQRPrinter->YFactor());
    }
}

void TssQuickRep::NewColumn()
{
    if (!FQRPrinter)
        return;
    // After the last column the next one is the first column of a new page. With two columns,
    // column 1 steps to 2 and column 2 goes to a new page; the column header follows in both
    // cases.
    if (CurrentColumn >= FPage->Columns()) {
        CurrentColumn = 1;
        CurrentX = FPage->NativeValue(4);
        NewPage();
    } else {
        // Without a detail band the column steps by the column width.
        TssQRCustomBand* d = FBands->DetailBand();
        const double w = d ? d->NativeWidth() : FPage->UnitToNative(TssQRUnit::Pixels, true, ColumnBandWidth());
        CurrentX += w + FPage->NativeValue(6);
        // Later columns begin at the height recorded by NewPage, so they line up below the page
        // header and, on page 1, below the title.
        CurrentY = ColumnTopPosition;
        ++CurrentColumn;
        FColumnHasBody = false;
    }
    if (TssQRCustomBand* ch = FBands->ColumnHeaderBand())
        ch->Print();
}

void TssQuickRep::PrintReportBand(TssQRCustomBand* ABand)
{
    if (!ABand)
        return;
    // Puts the band's lower edge on the upper edge of the page footer. A band of 80 on the page
    // above starts at 2970 - 100 - 80 - 150 = 2640.
    if (ABand->AlignToBottom)
        CurrentY = PaperLengthNative() - FPage->NativeValue(0) - ABand->NativeHeight() - FPageFooterSize;
    ABand->Print();
}

void TssQuickRep::ForceNewColumnRequest()
{
    // A column without body is not left, so repeated requests don't produce empty columns.
    if (FAvailable || !FColumnHasBody)
        return;
    NewColumn();
}

void TssQuickRep::ForceNewPageRequest()
{
    if (FAvailable || !FPageHasBody)
        return;
    // Steps through the remaining columns until column 1 comes round, which happens only on a new
    // page. The test comes after the step because the start may itself be column 1. The cancel
    // test ends the loop when the run is stopped.
    do {
        NewColumn();
    } while (CurrentColumn != 1 && FQRPrinter && !FQRPrinter->Cancelled());
}
