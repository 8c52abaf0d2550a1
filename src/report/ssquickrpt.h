#pragma once
// The banded report: the report component TssQuickRep, its bands, the
// measure objects that convert between tenths of a millimetre and the
// report's units, the frame, the printable base every printed control
// derives from, and the record loop with its groups and sub-details.
//
// The report objects are light components (TssQRControl), not windows: a
// report form builds them in code, the run lays them out on pages of the
// report printer (ssqrprntr.h). Positions inside a run are in tenths of a
// millimetre ("Native"); the report printer turns them into device pixels.
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "report/ssqrexpr.h"
#include "report/ssqrprntr.h"
#include "report/ssqrprnsu.h"

#include <QList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class TFDQuery;
using TDataSet = TFDQuery;

class TssQuickRep;
class TssQRCustomBand;
class TssQRChildBand;
class TssQRPrintable;
class TssQRController;
class TssQRControllerBand;
class TssQRGroup;
class TssQRSubDetail;
class TssQRPrinter;
class TssQREvaluator;
class TssQRDesigner;
class TssQRDataSetWatch;
class QFontMetrics;

// Round of the runtime: to the nearest integer, halves to the even one.
int QRRoundExt(double Value);

// ---------------------------------------------------------------------------
// Enumerations and events

enum class TssQRUnit { MM, Inches, Pixels, Characters, Native };
enum class TssQRState { qrAvailable, qrPrepare, qrPreview, qrPrint, qrEdit };
enum class TssQRBandType {
    rbTitle = 0,
    rbPageHeader = 1,
    rbDetail = 2,
    rbPageFooter = 3,
    rbSummary = 4,
    rbGroupHeader = 5,
    rbGroupFooter = 6,
    rbSubDetail = 7,
    rbColumnHeader = 8,
    rbOverlay = 9,
    rbChild = 10
};
// "Title", "Page Header", ... written on the band on the design surface.
QString QRBandTypeName(TssQRBandType t);
// "TitleBand", "PageHeaderBand", ... the prefix of band names made at run time.
QString QRBandComponentPrefix(TssQRBandType t);

enum class TssReportColor { rcColor, rcMonochrome };

// The report's Options set.
enum class TssQROption { FirstPageHeader = 1, LastPageFooter = 2, Compression = 4 };
class TssQROptions {
public:
    TssQROptions() = default;
    TssQROptions(std::initializer_list<TssQROption> l)
    {
        for (auto o : l)
            *this << o;
    }
    bool Contains(TssQROption o) const { return (FBits & static_cast<unsigned>(o)) != 0; }
    TssQROptions& operator<<(TssQROption o) { FBits |= static_cast<unsigned>(o); return *this; }
    TssQROptions& operator>>(TssQROption o) { FBits &= ~static_cast<unsigned>(o); return *this; }
    bool operator==(const TssQROptions&) const = default;
private:
    unsigned FBits = 0;
};

using TssQRNotifyEvent = std::function<void(TssQuickRep* Sender)>;
using TssQRReportBeforePrintEvent = std::function<void(TssQuickRep* Sender, bool& PrintReport)>;
using TssQROnNeedDataEvent = std::function<void(TObject* Sender, bool& MoreData)>;
using TssQRBandBeforePrintEvent = std::function<void(TssQRCustomBand* Sender, bool& PrintBand)>;
using TssQRBandAfterPrintEvent = std::function<void(TssQRCustomBand* Sender, bool BandPrinted)>;
using TssQRAfterPrintEvent = std::function<void(TObject* Sender)>;
using TssQRAfterPreviewEvent = std::function<void(TObject* Sender)>;
using TssQRCancelPrintEvent = std::function<void(TObject* Sender)>;
using TssQRChangeMarginEvent = std::function<void()>;

// ---------------------------------------------------------------------------
// Light control: position and size in pixels of the design surface, a
// parent control and the child controls on it. Destroying a control
// destroys the controls placed on it (as a window does); ownership for
// freeing is the component owner's.

class TssQRControl : public TComponent {
public:
    explicit TssQRControl(TComponent* AOwner = nullptr);
    ~TssQRControl() override;

    TssQRControl* Parent() const { return FParent; }
    // Places the control on another; nullptr takes it off.
    virtual void SetParent(TssQRControl* AParent);
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TssQRControl* Controls(int index) const { return FControls.at(static_cast<std::size_t>(index)); }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    bool Visible() const { return FVisible; }
    void SetVisible(bool b) { FVisible = b; }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool b) { FEnabled = b; }
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor c) { FColor = c; }
    // The font; with ParentFont the parent's font is used until one is set.
    const TFont& Font() const;
    virtual void SetFont(const TFont& f);
    TFont& FontRef() { FParentFont = false; return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool b) { FParentFont = b; }

    // Set while the object is being destroyed.
    bool Destroying() const { return FDestroyingCtl; }

    // The control as a printable or as a child band (nullptr when it is
    // not one): a band looks its controls and the report's over at every
    // print, where a type check by name costs more than the printing.
    virtual TssQRPrintable* AsPrintable() { return nullptr; }
    virtual TssQRChildBand* AsChildBand() { return nullptr; }

protected:
    // A child control was placed on (true) or taken off (false) this one.
    virtual void ControlChanged(TssQRControl* /*child*/, bool /*inserted*/) {}
    bool FDestroyingCtl = false;

private:
    TssQRControl* FParent = nullptr;
    std::vector<TssQRControl*> FControls;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWhite;
    TFont FFont;
    bool FParentFont = true;
};

// ---------------------------------------------------------------------------
// Measures (tenths of a millimetre inside; Units outside)

class TssQRUnitBase : public TObject {
public:
    TssQRUnitBase();
    ~TssQRUnitBase() override = default;

    TssQuickRep* ParentReport = nullptr;
    // True while the object pushes its values into its control.
    bool ParentUpdating = false;
    // Screen pixels per inch when the object was created.
    int Resolution() const { return FResolution; }
    int Zoom = 100;

    virtual double NativeToUnit(TssQRUnit AUnit, bool Horizontal, double Value) const;
    virtual double UnitToNative(TssQRUnit AUnit, bool Horizontal, double Value) const;
    // The same with pixels at 96 per inch.
    virtual double NativeToUnit96(TssQRUnit AUnit, bool Horizontal, double Value) const;
    virtual double UnitToNative96(TssQRUnit AUnit, bool Horizontal, double Value) const;
    virtual TssQRUnit GetUnits() const { return FUnits; }
    virtual void SetUnits(TssQRUnit Value) { FUnits = Value; }
    TssQRUnit Units() const { return GetUnits(); }
    void RefreshControl() { UpdateControl(); }
    // The stored "Values" list, tenths of a millimetre.
    virtual void ReadValues(const QList<double>& Values) = 0;
    virtual QList<double> WriteValues() const = 0;
    virtual void UpdateControl() {}

    // Temporary switch to pixels and back (used while a control pushes
    // pixel bounds into the object).
    void SetPixels();
    void RestoreUnits();

protected:
    // Absolute size of the report font (drives the Characters unit).
    double CharFontSize() const;
    TssQRUnit FUnits;
    TssQRUnit FSavedUnits = TssQRUnit::MM;
    int FResolution;
};

// Default unit: Inches when the locale measures in imperial units, else MM.
TssQRUnit QRDefaultUnits();

class TssQRPage : public TssQRUnitBase {
public:
    explicit TssQRPage(TssQuickRep* AReport);

    double BottomMargin() const { return GetValue(0); }
    double Length() const { return GetValue(1); }
    double TopMargin() const { return GetValue(2); }
    double Width() const { return GetValue(3); }
    double LeftMargin() const { return GetValue(4); }
    double RightMargin() const { return GetValue(5); }
    double ColumnSpace() const { return GetValue(6); }
    void SetBottomMargin(double v) { SetValue(0, v); }
    // Length and Width take effect only while PaperSize is Custom.
    void SetLength(double v) { SetValue(1, v); }
    void SetTopMargin(double v) { SetValue(2, v); }
    void SetWidth(double v) { SetValue(3, v); }
    void SetLeftMargin(double v) { SetValue(4, v); }
    void SetRightMargin(double v) { SetValue(5, v); }
    void SetColumnSpace(double v) { SetValue(6, v); }

    int Columns() const { return FColumns; }
    void SetColumns(int v);
    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation v);
    TssQRPaperSize PaperSize() const { return FPaperSize; }
    void SetPaperSize(TssQRPaperSize v);
    bool Ruler() const { return FRuler; }
    void SetRuler(bool v);
    TssQRChangeMarginEvent OnChangeMargin;
    double hOvlTopOffset() const { return NativeToUnit(Units(), false, FOvlTop); }
    double hOvlLeftOffset() const { return NativeToUnit(Units(), true, FOvlLeft); }
    void SethOvlTopOffset(double v) { FOvlTop = UnitToNative(Units(), false, v); }
    void SethOvlLeftOffset(double v) { FOvlLeft = UnitToNative(Units(), true, v); }

    // Values in tenths of a millimetre, whatever the units: BottomMargin,
    // Length, TopMargin, Width, LeftMargin, RightMargin, ColumnSpace.
    double NativeValue(int Index) const { return FValues[static_cast<std::size_t>(Index)]; }
    void ReadValues(const QList<double>& Values) override;
    QList<double> WriteValues() const override;
    void UpdateControl() override;

private:
    double GetValue(int Index) const;
    void SetValue(int Index, double Value);
    void SetNativeValue(int Index, double Native);
    double FValues[7] = {0, 0, 0, 0, 0, 0, 0};
    int FColumns = 1;
    TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
    TssQRPaperSize FPaperSize = TssQRPaperSize::Default;
    bool FRuler = true;
    double FOvlTop = 0;
    double FOvlLeft = 0;
};

class TssQRBandSize : public TssQRUnitBase {
public:
    explicit TssQRBandSize(TssQRCustomBand* ABand);
    // Height converts with the 96-per-inch pair, Width with the screen pair.
    double Height() const { return NativeToUnit96(Units(), false, FHeight); }
    double Length() const { return Height(); }
    double Width() const { return NativeToUnit(Units(), true, FWidth); }
    void SetHeight(double v);
    void SetLength(double v) { SetHeight(v); }
    void SetWidth(double v);
    double NativeHeight() const { return FHeight; }
    double NativeWidth() const { return FWidth; }
    // Sets the stored values without touching the control.
    void SetNative(double Height, double Width) { FHeight = Height; FWidth = Width; }
    void ReadValues(const QList<double>& Values) override;
    QList<double> WriteValues() const override;
    void UpdateControl() override;

private:
    TssQRCustomBand* FBand;
    double FHeight = 0;
    double FWidth = 0;
};

class TssQRPrintableSize : public TssQRUnitBase {
public:
    explicit TssQRPrintableSize(TssQRPrintable* APrintable);
    double Height() const { return Get(0); }
    double Left() const { return Get(1); }
    double Top() const { return Get(2); }
    double Width() const { return Get(3); }
    void SetHeight(double v) { Set(0, v); }
    void SetLeft(double v) { Set(1, v); }
    void SetTop(double v) { Set(2, v); }
    void SetWidth(double v) { Set(3, v); }
    // Tenths of a millimetre: 0 Height, 1 Left, 2 Top, 3 Width.
    double NativeValue(int Index) const { return FValues[static_cast<std::size_t>(Index)]; }
    void SetNativeValue(int Index, double v) { FValues[static_cast<std::size_t>(Index)] = v; }
    void ReadValues(const QList<double>& Values) override;
    QList<double> WriteValues() const override;
    void UpdateControl() override;

private:
    double Get(int Index) const;
    void Set(int Index, double v);
    TssQRPrintable* FPrintable;
    double FValues[4] = {0, 0, 0, 0};
};

// ---------------------------------------------------------------------------
// Frame lines of bands, printables and the report.

class TssQRFrame : public TObject {
public:
    TColor Color = clBlack;
    bool DrawTop = false;
    bool DrawBottom = false;
    bool DrawLeft = false;
    bool DrawRight = false;
    TPenStyle Style = TPenStyle::psSolid;
    // Line width in points (1/72 inch); -1 is one device pixel.
    int Width = 1;
    TssQRControl* Parent = nullptr;
    bool AnyFrame() const { return DrawTop || DrawBottom || DrawLeft || DrawRight; }
    // Setting a side, the colour, the style or the width shows on a design
    // surface that shows the report the frame belongs to.
    void SetColor(TColor Value) { Set(Color, Value); }
    void SetDrawTop(bool Value) { Set(DrawTop, Value); }
    void SetDrawBottom(bool Value) { Set(DrawBottom, Value); }
    void SetDrawLeft(bool Value) { Set(DrawLeft, Value); }
    void SetDrawRight(bool Value) { Set(DrawRight, Value); }
    void SetStyle(TPenStyle Value) { Set(Style, Value); }
    void SetWidth(int Value) { Set(Width, Value); }
    // XFact/YFact: device pixels per tenth of a millimetre.
    void DrawFrame(TCanvas& ACanvas, const TRect& ARect, double XFact, double YFact) const;
    void Assign(const TssQRFrame& o);

private:
    template <class T> void Set(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    // Repaints the design surface of the parent's report, if one shows it.
    void Changed();
};

// ---------------------------------------------------------------------------
// Colours of the design surface: chosen once, for the screen's colours.

struct TssQRColorScheme {
    TPen RulerMinorPen;
    TPen RulerMajorPen;
    TFont RulerFont;
    TPen MarginPen;
    TPen BandFramePen;
};
// Chooses the scheme for a screen of NumColors colours: more than 256, or
// a negative count (more than 8 bits a pixel), take the fine colours; 256
// or fewer the plain ones.
void SelectReportColorScheme(int NumColors);
// The scheme in force; chosen for the primary screen on first use.
const TssQRColorScheme& ReportColorScheme();
// The screen's colour count as the system reports it (-1 above 8 bits).
int QRScreenNumColors();

// Panel base of the report and of bands: frame, zoom, ruler font size.
class TssQRBasePanel : public TssQRControl {
public:
    explicit TssQRBasePanel(TComponent* AOwner = nullptr);
    ~TssQRBasePanel() override;
    TssQRFrame* Frame() const { return FFrame.get(); }
    int Zoom() const { return FZoom; }
    virtual void SetZoom(int Value);
    int FontSize = 12;

    // Paints the panel for the design surface on ACanvas, whose origin is
    // the panel's top-left corner.
    virtual void Paint(TCanvas& ACanvas);
    // The ruler of AUnit across the panel, numbered (nothing for Pixels
    // and Native).
    virtual void PaintRuler(TCanvas& ACanvas, TssQRUnit AUnit);

protected:
    // The ruler's lines, with or without their numbers.
    void DrawRuler(TCanvas& ACanvas, TssQRUnit AUnit, bool Numbers) const;
    std::unique_ptr<TssQRFrame> FFrame;
    int FZoom = 100;
};

// ---------------------------------------------------------------------------
// Printable base

class TssQRPrintable : public TssQRControl {
public:
    explicit TssQRPrintable(TComponent* AOwner = nullptr);
    ~TssQRPrintable() override;
    TssQRPrintable* AsPrintable() override { return this; }

    TssQRFrame* Frame() const { return FFrame.get(); }
    TssQRPrintableSize* Size() const { return FSize.get(); }
    // Let the report substitute its MasterColor for this printable's colours.
    bool ImitateColor = false;

    TssQuickRep* ParentReport() const { return FParentReport; }
    void SetParentReport(TssQuickRep* r);
    // The band the printable lies on, nullptr when it lies on the report.
    TssQRCustomBand* ParentBand() const;
    int Zoom() const;
    void SetZoom(int Value);

    TAlignment Alignment() const { return FAlignment; }
    virtual void SetAlignment(TAlignment Value);
    bool AlignToBand() const { return FAlignToBand; }
    void SetAlignToBand(bool Value);

    // With AlignToBand: left, right or centred within the parent band.
    virtual void ApplyBandAlignment();
    // Sets the printing flag and takes the report's report printer.
    virtual void PrepareForPrint();
    // Prints at the band's position: OfsX/OfsY are the band's print position
    // in tenths of a millimetre (the printable's own Left/Top are added).
    // The base prints the frame; descendants print their content on
    // PrintCanvas() inside PrintRect(OfsX, OfsY) and call the base.
    // The current record is the current record of the dataset the
    // printable reads (the loop has moved it there before the band prints).
    virtual void Print(double OfsX, double OfsY);
    // Operation 0: the loop is about to print a detail record;
    // operation 2: the band's bounds changed (re-align).
    virtual void BandNotify(TObject* Sender, int Operation);
    virtual void UnprepareAfterPrint();
    // Paints the printable for the design surface on ACanvas, whose origin
    // is the printable's top-left corner: an opaque control is filled white
    // and then with its colour, four black corner marks, and the frame at
    // screen scale times the zoom. Descendants paint their content after it.
    virtual void Paint(TCanvas& ACanvas);
    // Whether the control covers its box on the design surface.
    virtual bool Opaque() const { return true; }

    // A colour replaced by the report's MasterColor when colour
    // substitution applies to this printable.
    TColor MapFrameColor(TColor Value) const;
    // Visible, and the report is not printing its overlay.
    bool IsPrintable() const;
    bool IsPrinting() const { return FPrinting; }
    // The report printer of the current run (nullptr outside a run).
    TssQRPrinter* QRPrinter() const { return FQRPrinter; }
    // The page canvas of the report printer (nullptr outside a run).
    TCanvas* PrintCanvas() const;
    // The printable's rectangle on the page canvas, in device pixels.
    TRect PrintRect(double OfsX, double OfsY) const;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TssQRControl* AParent) override;
    // The size object pushes its values into the control.
    void PushSize();

protected:
    // Shows a change on the design surface of the parent report, if one shows it.
    void RepaintReport() const;
    std::unique_ptr<TssQRFrame> FFrame;
    std::unique_ptr<TssQRPrintableSize> FSize;
    TssQuickRep* FParentReport = nullptr;
    TssQRPrinter* FQRPrinter = nullptr;
    bool FPrinting = false;
    bool FAlignUpdating = false;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FAlignToBand = false;
};

// ---------------------------------------------------------------------------
// Bands

class TssQRCustomBand : public TssQRBasePanel {
public:
    explicit TssQRCustomBand(TComponent* AOwner = nullptr);
    ~TssQRCustomBand() override;

    TssQRBandAfterPrintEvent AfterPrint;
    TssQRBandBeforePrintEvent BeforePrint;
    // Print at the bottom of the page, just above the page footers.
    bool AlignToBottom = false;
    bool ForceNewColumn = false;
    bool ForceNewPage = false;

    TssQRBandType BandType() const { return FBandType; }
    virtual void SetBandType(TssQRBandType Value);
    TssQRBandSize* Size() const { return FSize.get(); }
    TssQuickRep* ParentReport() const { return FParentReport; }
    void SetParentReport(TssQuickRep* r) { FParentReport = r; }

    bool HasChild() const { return ChildBand() != nullptr; }
    void SetHasChild(bool Value);
    // The child band hanging from this band.
    TssQRCustomBand* ChildBand() const;
    TssQRCustomBand* LinkBand() const { return FLinkBand; }
    // Refuses (answers false) a link whose chain leads back to this band.
    bool SetLinkBand(TssQRCustomBand* Value);

    // Printables on the band, in placement order.
    std::vector<TssQRPrintable*> Printables() const;
    // A printable of class T placed right of the right-most one.
    template <class T>
    T* AddPrintable()
    {
        auto* p = new T(Owner() ? Owner() : this);
        PlaceNewPrintable(p);
        return p;
    }

    // Printing (tenths of a millimetre).
    virtual void Print();
    void MakeSpace();
    int LinkedHeight(bool WithLinks = true) const;
    bool CanExpand(double Value) const;
    bool ExpandBand(double Value, double& NewTop, double& XOffset);
    // The band rectangle on the printer canvas of its last printing.
    TRect PrintRect() const { return FPrintRect; }

    // Tenths of a millimetre.
    double NativeHeight() const { return FSize->NativeHeight(); }
    double NativeWidth() const { return FSize->NativeWidth(); }

    void SetZoom(int Value) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TssQRControl* AParent) override;
    // Background, the report's ruler, the outline, the frame and the
    // band type's name.
    void Paint(TCanvas& ACanvas) override;
    // The lines alone: numbers are the report's.
    void PaintRuler(TCanvas& ACanvas, TssQRUnit AUnit) override;

    // Child bands only.
    bool MarginHeightA3 = false;

protected:
    void PlaceNewPrintable(TssQRPrintable* p);
    void ControlChanged(TssQRControl* child, bool inserted) override;
    void ComputePrintRect(double Height);
    TssQRBandType FBandType = TssQRBandType::rbTitle;
    std::unique_ptr<TssQRBandSize> FSize;
    TssQuickRep* FParentReport = nullptr;
    TssQRCustomBand* FLinkBand = nullptr;
    TRect FPrintRect;
    bool FSizeUpdating = false;
    friend class TssQuickRep;
};

class TssQRBand : public TssQRCustomBand {
public:
    explicit TssQRBand(TComponent* AOwner = nullptr, TssQRBandType AType = TssQRBandType::rbTitle);
};

class TssQRChildBand : public TssQRCustomBand {
public:
    explicit TssQRChildBand(TComponent* AOwner = nullptr);
    ~TssQRChildBand() override;
    TssQRChildBand* AsChildBand() override { return this; }
    TssQRCustomBand* ParentBand() const { return FParentBand; }
    // Refuses (answers false) a parent band whose chain leads back here.
    bool SetParentBand(TssQRCustomBand* Value);

private:
    TssQRCustomBand* FParentBand = nullptr;
};

// The report's Bands: switches and the first band of each type.
class TssQuickRepBands : public TObject {
public:
    explicit TssQuickRepBands(TssQuickRep* AReport) : FReport(AReport) {}
    bool HasTitle() const { return TitleBand() != nullptr; }
    bool HasPageHeader() const { return PageHeaderBand() != nullptr; }
    bool HasColumnHeader() const { return ColumnHeaderBand() != nullptr; }
    bool HasDetail() const { return DetailBand() != nullptr; }
    bool HasPageFooter() const { return PageFooterBand() != nullptr; }
    bool HasSummary() const { return SummaryBand() != nullptr; }
    void SetHasTitle(bool v) { SetHas(TssQRBandType::rbTitle, v); }
    void SetHasPageHeader(bool v) { SetHas(TssQRBandType::rbPageHeader, v); }
    void SetHasColumnHeader(bool v) { SetHas(TssQRBandType::rbColumnHeader, v); }
    void SetHasDetail(bool v) { SetHas(TssQRBandType::rbDetail, v); }
    void SetHasPageFooter(bool v) { SetHas(TssQRBandType::rbPageFooter, v); }
    void SetHasSummary(bool v) { SetHas(TssQRBandType::rbSummary, v); }
    TssQRCustomBand* TitleBand() const { return First(TssQRBandType::rbTitle); }
    TssQRCustomBand* PageHeaderBand() const { return First(TssQRBandType::rbPageHeader); }
    TssQRCustomBand* ColumnHeaderBand() const { return First(TssQRBandType::rbColumnHeader); }
    TssQRCustomBand* DetailBand() const { return First(TssQRBandType::rbDetail); }
    TssQRCustomBand* ColumnFooterBand() const { return nullptr; }
    TssQRCustomBand* PageFooterBand() const { return First(TssQRBandType::rbPageFooter); }
    TssQRCustomBand* SummaryBand() const { return First(TssQRBandType::rbSummary); }

private:
    TssQRCustomBand* First(TssQRBandType t) const;
    void SetHas(TssQRBandType t, bool v);
    TssQuickRep* FReport;
};

// ---------------------------------------------------------------------------
// Record loop, groups and sub-details

class TssQRController : public TComponent {
public:
    explicit TssQRController(TComponent* AOwner = nullptr);
    ~TssQRController() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    // Records printed so far in the current run of this loop.
    int DetailNumber() const { return FDetailNumber; }
    TssQRCustomBand* Detail = nullptr;
    TssQRCustomBand* Header = nullptr;
    TssQRCustomBand* Footer = nullptr;
    TComponent* Master() const { return FMaster; }
    // Accepts only a report, a controller or a controller band, never itself.
    bool SetMaster(TComponent* Value);
    TssQROnNeedDataEvent OnNeedData;
    TssQuickRep* ParentReport = nullptr;
    bool PrintBefore = false;
    bool PrintIfEmpty = false;
    // What stands for this loop when others name it as their master.
    TComponent* SelfCheck = nullptr;

    void AddNotifyClient(TssQRPrintable* Value);
    void Collect();
    void Prepare();
    void Execute();
    // Appends this loop's bands in print order to the report's band order.
    void RegisterBands();
    // Re-evaluates the groups; true when one changed (and all after it).
    bool CheckGroups();
    const std::vector<TssQRGroup*>& Groups() const { return FGroups; }

    // A component was removed: cleared where it is referenced.
    void ComponentRemoved(TComponent* c);

private:
    void PrintEmptyBands();
    void PrintBandSafe(TssQRCustomBand* b);
    void PrintGroupFooters(bool OnlyChanged);
    TDataSet* FDataSet = nullptr;
    std::unique_ptr<TssQRDataSetWatch> FWatch;
    int FDetailNumber = 0;
    TComponent* FMaster = nullptr;
    std::vector<TssQRGroup*> FGroups;
    std::vector<TssQRController*> FBefore;
    std::vector<TssQRController*> FAfter;
    std::vector<TssQRPrintable*> FNotifyClients;
};

class TssQRControllerBand : public TssQRCustomBand {
public:
    explicit TssQRControllerBand(TComponent* AOwner = nullptr);
    ~TssQRControllerBand() override;
    TssQRController* Controller() const { return FController; }
    TComponent* Master() const { return FController->Master(); }
    // Refuses a master whose chain of controller bands leads back here.
    virtual bool SetMaster(TComponent* Value);
    bool PrintIfEmpty() const { return FController->PrintIfEmpty; }
    void SetPrintIfEmpty(bool v) { FController->PrintIfEmpty = v; }
    virtual void RegisterBands();
    void SetParent(TssQRControl* AParent) override;

protected:
    TssQRController* FController;
};

class TssQRSubDetail : public TssQRControllerBand {
public:
    explicit TssQRSubDetail(TComponent* AOwner = nullptr);
    ~TssQRSubDetail() override;

    TDataSet* DataSet() const { return FController->DataSet(); }
    void SetDataSet(TDataSet* v) { FController->SetDataSet(v); }
    TssQRCustomBand* HeaderBand() const { return FHeaderBand; }
    TssQRCustomBand* FooterBand() const { return FFooterBand; }
    void SetHeaderBand(TssQRCustomBand* v);
    void SetFooterBand(TssQRCustomBand* v);
    // Bands.HasHeader / Bands.HasFooter.
    bool HasHeader() const { return FHeaderBand != nullptr; }
    bool HasFooter() const { return FFooterBand != nullptr; }
    void SetHasHeader(bool v);
    void SetHasFooter(bool v);
    // Sender of OnNeedData is the sub-detail band.
    TssQROnNeedDataEvent& OnNeedData() { return FController->OnNeedData; }
    bool PrintBefore() const { return FController->PrintBefore; }
    void SetPrintBefore(bool v);
    void AddNotifyClient(TssQRPrintable* v) { FController->AddNotifyClient(v); }
    void RegisterBands() override;
    void BandRemoved(TssQRCustomBand* b);

private:
    TssQRCustomBand* FHeaderBand = nullptr;
    TssQRCustomBand* FFooterBand = nullptr;
};

class TssQRGroup : public TssQRCustomBand {
public:
    explicit TssQRGroup(TComponent* AOwner = nullptr);
    ~TssQRGroup() override;

    // The break expression (report expression syntax).
    QString Expression;
    // Break key computed in code; used in place of Expression when set.
    std::function<TssQREvResult()> KeyFunction;
    TssQRCustomBand* FooterBand() const { return FFooterBand; }
    void SetFooterBand(TssQRCustomBand* v);
    TComponent* Master() const { return FMaster; }
    // Only a controller band or a report.
    bool SetMaster(TComponent* Value);
    void SetParent(TssQRControl* AParent) override;

    // Loop support.
    void PrepareExpression(const QList<TDataSet*>& DataSets);
    bool Changed = false;
    bool HasValue = false;
    const TssQREvResult& LastValue() const { return FLastValue; }
    TssQREvaluator* Evaluator() const { return FEvaluator.get(); }
    TssQREvResult EvaluateKey();
    void StoreValue(const TssQREvResult& v) { FLastValue = v; HasValue = true; }

private:
    TssQRCustomBand* FFooterBand = nullptr;
    TComponent* FMaster = nullptr;
    TssQREvResult FLastValue;
    std::unique_ptr<TssQREvaluator> FEvaluator;
};

// ---------------------------------------------------------------------------
// Export filter (the export run calls these).

// The engine's texts that describe the abstract filter and the vendor
// text of the engine's own filters (ssqrexport.cpp).
extern const char* const QRExportAbstractDescription; // "Abstract non-working export filter"
extern const char* const QRExportAbstractName;        // "Abstract filter"
QString QRExportVendor();

class TssQRExportFilter : public TObject {
public:
    explicit TssQRExportFilter(const QString& AFilename = QString()) : Filename(AFilename) {}
    // The file the filter writes (given at creation) and the component
    // that created it (none at creation).
    QString Filename;
    TComponent* Owner = nullptr;

    QString Description() const { return GetDescription(); }
    QString FileExtension() const { return GetFileExtension(); }
    QString Name() const { return GetName(); }
    QString Vendor() const { return GetVendor(); }
    virtual QString GetDescription() const { return QString::fromLatin1(QRExportAbstractDescription); }
    virtual QString GetFileExtension() const { return QString(); }
    virtual QString GetName() const { return QString::fromLatin1(QRExportAbstractName); }
    virtual QString GetVendor() const { return QRExportVendor(); }

    virtual void Start(int PaperWidth, int PaperHeight, const TFont& Font) { (void)PaperWidth; (void)PaperHeight; (void)Font; }
    virtual void NewPage() {}
    virtual void EndPage() {}
    virtual void Finish() {}
    virtual void TextOut(double X, double Y, const TFont& Font, TColor BGColor, TAlignment Alignment, const QString& Text)
    {
        (void)X; (void)Y; (void)Font; (void)BGColor; (void)Alignment; (void)Text;
    }
};

// Preview window buttons of the report.
struct TssQRPreviewOptions {
    bool LoadBtn = true;
    bool SaveBtn = true;
    bool PrintBtn = true;
    bool PrintSetupBtn = true;
    bool LargeCaption = true;
    bool DoubleBuffered = false;
    TssQRPreviewOptions() = default;
    TssQRPreviewOptions(const TssQRPreviewOptions&) = default;
    // Assigning another report's options (the property's Assign) takes
    // the four button flags only; LargeCaption and DoubleBuffered stay.
    TssQRPreviewOptions& operator=(const TssQRPreviewOptions& Source)
    {
        Assign(Source);
        return *this;
    }
    void Assign(const TssQRPreviewOptions& Source)
    {
        LoadBtn = Source.LoadBtn;
        SaveBtn = Source.SaveBtn;
        PrintBtn = Source.PrintBtn;
        PrintSetupBtn = Source.PrintSetupBtn;
    }
};

// A task print order (input of ccApplySettings).
struct TXMLPrintInfo {
    char16_t PrinterName[8] = {};
    int Copies = 0;
    int FromPage = 0;
    int ToPage = 0;
    // 32-bit Boolean: non-zero is True.
    int Muryou = 0;
    char16_t Place[42] = {};
    char16_t TelephoneNo[22] = {};
    int FmNoCopyFlag = 0;
    int PrnNoCopyFlag = 0;
    int TypeNo = 0;
    // Millimetres.
    double XOffSet = 0;
    double YOffSet = 0;
    // The device mode of the order (nullptr: none; not owned).
    const TDevMode* DriverData = nullptr;
    _PDFInput PDFInfo{};
    QString OutputFileName;
};

class TssQuickRepPrinterSettings : public TssQRPrinterSettings {
public:
    void Assign(const TssQuickRepPrinterSettings& Source) { static_cast<TssQRPrinterSettings&>(*this) = Source; }
    // A remote save request: sets DoSetRemotePrinterInfo and the Srpi fields.
    void SetRemoteSaveDoc(short SaveFlag, const QString& FolderPath, const QString& FileName, short OptionFlag,
                          short FontAll);
    // A server-side save request: sets DoSetRemoteServer and the Srsds fields.
    void SetRemoteSaveDocServer(const QString& FolderPath, const QString& FileName, short FontAll);
};

// The PDF writer cannot be used for a reading of its resolution.
class ESkyPDFError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ESkyPDFError"); }
};

// The PDF file question of a report's PDF print: the proposal made from
// FileName in the writer's default folder, then the question. FileName and
// Preview get the answer; false when the user cancelled.
bool QrSelectPdfFile(QString& FileName, TPDFPreview& Preview, bool PriorityToSkyPDF252);

// ---------------------------------------------------------------------------
// The report

class TssQuickRep : public TssQRBasePanel {
public:
    explicit TssQuickRep(TComponent* AOwner = nullptr);
    ~TssQuickRep() override;

    // Events.
    TssQRAfterPrintEvent AfterPrint;
    TssQRAfterPreviewEvent AfterPreview;
    TssQRReportBeforePrintEvent BeforePrint;
    TssQRCancelPrintEvent CancelPrint;
    TssQRNotifyEvent OnEndPage;
    TssQRNotifyEvent OnStartPage;
    TNotifyEvent OnPreview;
    TssQROnNeedDataEvent OnNeedData;

    // Published settings.
    TssQuickRepBands* Bands() const { return FBands.get(); }
    TDataSet* DataSet() const;
    void SetDataSet(TDataSet* Value);
    TStringList Description;
    TssQROptions Options{TssQROption::FirstPageHeader, TssQROption::LastPageFooter};
    TssQRPage* Page() const { return FPage.get(); }
    bool PrintIfEmpty() const;
    void SetPrintIfEmpty(bool v);
    TssQuickRepPrinterSettings PrinterSettings;
    QString ReportTitle;
    bool ShowProgress = true;
    bool SnapToGrid = true;
    TssQRUnit Units() const { return FUnits; }
    void SetUnits(TssQRUnit Value);
    // Values outside 1..300 are ignored.
    void SetZoom(int Value) override;
    // Resized on custom paper: the page takes the new size.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // The design surface: the report colour, the ruler when Page.Ruler is
    // on, the margin rectangle, the frame around it and the column marks.
    void Paint(TCanvas& ACanvas) override;
    // Asks the design surface showing the report to paint it again.
    void Repaint();
    TssQRPreviewOptions PreviewOptions;
    bool PrinterResolutionPreview = false;
    TssQRPrintDlgOptions PrintDlgOptions;
    TssReportColor ReportColor = TssReportColor::rcColor;
    bool ChangeColor = false;
    TColor MasterColor = 0;
    bool Scaling = false;
    TssQRPaperSize ScalingPaper = TssQRPaperSize::A4;
    TssQRBin ScalingBin = TssQRBin::DefaultBin;
    bool UseCustomLUT = false;
    bool ChangeColorEx = false;

    // Run state.
    QList<TDataSet*> AllDataSets;
    bool Available() const { return FAvailable; }
    // Whether a band other than the headings was printed on this page.
    bool PageHasBody() const { return FPageHasBody; }
    const QList<TssQRCustomBand*>& BandList() const { return FBandList; }
    int ColumnTopPosition = 0;
    int CurrentColumn = 1;
    double CurrentX = 0;
    double CurrentY = 0;
    TssQRDesigner* Designer = nullptr;
    TssQRExportFilter* ExportFilter() const { return FExportFilter; }
    bool Exporting() const { return FExportFilter != nullptr; }
    bool FinalPass() const { return FFinalPass; }
    // Places every band below the page on the design surface; a change
    // re-arranges the bands and repaints the surface.
    bool HideBands() const { return FHideBands; }
    void SetHideBands(bool Value);
    int PageNumber() const { return FPageNumber; }
    TssQRPrinter* Printer() const { return FQRPrinter; }
    TssQRPrinter* QRPrinter() const { return FQRPrinter; }
    int RecordCount() const;
    int RecordNumber() const;
    int RotateBands = 0;
    TssQRState State() const { return FState; }
    bool IsColorPrint();
    bool IsLUT();
    QString PrinterName();
    bool ChangeEffect() const;
    bool ChangeEffectEx() const;
    bool SmallBoldFont = false;
    bool CP3000NotUseTTF = false;
    bool CP3000Banding = false;
    bool IsPrintOverlay = false;
    QString OriginalColorTable;
    bool UseSkyPDFPrint = false;
    QString SkyPDFFileName;
    // Where this report stands in a PDF file of several reports.
    TJobStatus SkyPDFJobStatus = TJobStatus::jsSingle;
    // Whether the PDF is opened afterwards (ppPreviewDefault: as set in the
    // PDF writer).
    TPDFPreview SkyPDFPreview = TPDFPreview::ppPreviewDefault;
    // The PDF writer's print quality; raises ESkyPDFError without
    // UseSkyPDFPrint or without the writer.
    short SkyPDFResolution();
    void SetSkyPDFResolution(short Value) { FSkyPDFResolution = Value; }
    // Handed to the PDF writer detection.
    bool PriorityToSkyPDF252 = false;
    // Handed to the print dialog: refuse the remote-print printer.
    bool OutSetupSkyRemote = false;
    // The printer settings came from a task print order.
    bool SettingsFromTask() const { return FSettingsFromTask; }
    // Task print offsets (tenths of a millimetre).
    double PrintOffsetLeft = 0;
    double PrintOffsetTop = 0;
    // The current driver is the hard-overlay driver.
    bool HardOverlayDriver = false;
    TssQRController* Controller() const { return FController; }

    // Operations.
    void Print();
    // Print without waiting for it: the call returns at once and the print,
    // the one Print makes, follows after the current event (see the body).
    // Nothing while a run is under way or a print so asked for still waits.
    void PrintBackground();
    // Print dialog: the choices go into PrinterSettings and the page.
    void PrinterSetup();
    bool PrinterDialog();
    void PrintSetup(bool& Ret);
    // Only with a task dialog (PrintDlgOptions.Kind qrTask).
    bool ccPrintSetupDlg();
    bool ccPrintOffsetDlg();
    void ccPrintSetup();
    void ccPrintOffset();
    void ccApplySettings(const TXMLPrintInfo& Value);
    void SetOverlay(const QString& OverlayName);
    void ResetOverlay();
    void PrintOverlay();
    // The driver of the report printer is the hardware-overlay driver.
    bool IsCappl30();
    bool OutputBinSetting(int Value);
    // The PDF file question before a PDF print (jsMultiStart, jsSingle);
    // false when the user cancelled.
    bool SelectPdfFile();
    // The PDF file was asked for before the print: the next print writes
    // into SkyPDFFileName without asking (and clears this).
    bool SkyPDFFileChosen = false;
    // The run-time designer starts (ADesigner) or stops (nullptr) editing.
    void Edit(TssQRDesigner* ADesigner);
    void Preview();
    // Runs into the page store and keeps the report printer (pages readable
    // through QRPrinter() afterwards, until the next operation).
    void Prepare();
    void PrintToQRPfile(const QString& FileName);
    void ExportToFilter(TssQRExportFilter* AFilter);
    // Ends the page and starts the next one with its page header; the
    // column header is NewColumn's, which turns the page from the last column.
    void NewPage();
    void NewColumn();
    void EndPage();
    void ResetPageFooterSize();
    double PageFooterSize() const { return FPageFooterSize; }
    // Space left on the page (tenths of a millimetre, rounded); 0 outside a run.
    int AvailableSpace() const;
    // Prints a band for the report (bottom alignment applies).
    void PrintReportBand(TssQRCustomBand* ABand);
    // A band asks for a forced break (Print of a band). A column or page on
    // which no band has printed yet below its headings is not turned: the
    // break would only leave it empty.
    void ForceNewColumnRequest();
    void ForceNewPageRequest();
    // A band other than the headings (title, page and column header, page
    // footer, overlay) printed in the current column.
    void NoteBodyBandPrinted()
    {
        FColumnHasBody = true;
        FPageHasBody = true;
    }
    TssQRBand* CreateBand(TssQRBandType BandType);
    void AddBand(TssQRCustomBand* aBand);
    void RemoveBand(TssQRCustomBand* aBand);
    void RebuildBandList();
    void SetBandValues();
    // Used while the band order is rebuilt.
    void RegisterBand(TssQRCustomBand* aBand);
    void AddNotifyClient(TssQRPrintable* Value);
    int TextWidth(const TFont& aFont, const QString& aText) const;
    int TextHeight(const TFont& aFont, const QString& aText) const;
    // Paper length (tenths of a millimetre) in the print direction.
    double PaperLengthNative() const;
    // Full width and column width of bands (pixels).
    int FullBandWidth() const;
    int ColumnBandWidth() const;
    // Every printable of the report and its bands, at any depth.
    std::vector<TssQRPrintable*> AllPrintables() const;
    // Printables placed directly on the report.
    std::vector<TssQRPrintable*> ReportPrintables() const;
    // A band or other component is going away: cleared from every reference.
    void ComponentRemoved(TComponent* c);
    // Page size in pixels of the design surface (screen pair).
    void UpdatePageControl();
    // Re-applies the current units to page, bands and printables.
    void ApplyUnits(TssQRUnit Value);

    // The report printer used for the next operation; when null, a fresh
    // TssQRPrinter is created. Tests and callers that want the output on a
    // particular device (e.g. a PDF file) set a factory.
    std::function<TssQRPrinter*()> PrinterFactory;

protected:
    void ControlChanged(TssQRControl* child, bool inserted) override;

private:
    // The remote-print driver is missing: printing stops with a warning.
    static void QrShowRemoteWarning();
    bool CreateQRPrinter();
    void FreeQRPrinter();
    void ApplyPrinterSettings();
    // The remote-print preparation, the PDF-writer and remote fields, the
    // hard overlay and the task order's copies (end of ApplyPrinterSettings).
    // The switch to the remote-print printer: before the page's paper,
    // orientation, copies and bin, which a switch of printer resets.
    void PrepareRemotePrint();
    void ApplyRemoteAndTaskSettings();
    void RunReport();
    void FinishPage();
    void ForEachPrintable(const std::function<void(TssQRPrintable*)>& f) const;

    std::unique_ptr<TssQuickRepBands> FBands;
    std::unique_ptr<TssQRPage> FPage;
    TssQRController* FController;
    TssQRUnit FUnits;
    QList<TssQRCustomBand*> FBandList;
    QList<TssQRCustomBand*> FRegistering;
    bool FRebuilding = false;
    TssQRExportFilter* FExportFilter = nullptr;
    bool FFinalPass = true;
    bool FHideBands = false;
    bool FAvailable = true;
    int FPageNumber = 0;
    TssQRPrinter* FQRPrinter = nullptr;
    // The printer whose pages a preview window shows while the report runs
    // again for printing or export from that window; it comes back when
    // that run ends.
    TssQRPrinter* FHeldPreviewPrinter = nullptr;
    TssQRState FState = TssQRState::qrAvailable;
    double FPageFooterSize = 0;
    bool FLastPage = false;
    bool FColumnHasBody = false;
    bool FPageHasBody = false;
    bool FPreparing = false;
    short FSkyPDFResolution = -32768;
    bool FSettingsFromTask = false;
    // The task order's device mode listed its copies as set.
    bool FTaskCopiesSet = false;
    // Context of a print asked for by PrintBackground; freed with the
    // report, which drops a print still waiting.
    std::unique_ptr<QObject> FBackgroundGuard;
    bool FBackgroundPending = false;
    friend class TssQRController;
};
