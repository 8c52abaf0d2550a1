/*
 * Runs a report from its form to the preview, printer or PDF file, and records the run in the
 * operation log. The constructor builds qrpBase and the control-row queries, and DoCreate then
 * prepares whatever components the form owns by that time. PrintReport sets up the output and
 * starts the engine, which calls back into the qrpBase handlers. Those handlers count pages, lend
 * the form's gauge to the engine's progress window and call WritePrintLog. FIsCancel, FIsPrintOut
 * and FPdfRun carry the run's state between PrintReport, the handlers and the log. The remaining
 * methods lay out bands and labels in 96 dpi pixels and read seals and print options from
 * QB_CTRLINFO.
 */
#include "report/QBPR_001.h"

#include "core/TDMMAINDB.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "report/ssqrpreview.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_001.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_FormControl.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QThread>

namespace {

// Returns a reference to one function-local static, so the setter and WritePrintLog share the same
// hook. It is built on first use, which makes the order of static initialisation irrelevant.
TFMQBPR_001::TPrintLogWriteFunc& QBPR001LogWriteHook()
{
    static TFMQBPR_001::TPrintLogWriteFunc f;
    return f;
}

TFMQBPR_001::TMenuSeqFunc& QBPR001MenuSeqHook()
{
    static TFMQBPR_001::TMenuSeqFunc f;
    return f;
}

// The internal control's (installed by administration).
TFMQBPR_001::TPrintLogWriteFunc& QBPR001CICLogWriteHook()
{
    static TFMQBPR_001::TPrintLogWriteFunc f;
    return f;
}

TFMQBPR_001::TMenuSeqFunc& QBPR001CICMenuSeqHook()
{
    static TFMQBPR_001::TMenuSeqFunc f;
    return f;
}

// One limit in milliseconds for both PDF waits. Each wait starts its own clock, so with 20000 a
// report can be held for about 40 seconds in the worst case.
int& QBPR001PdfTimeout()
{
    static int ms = 20000;
    return ms;
}

// The colour of a settings value as the VCL colour conversion reads it: a
// colour name ("clSilver"), or a number (decimal, "$" or "0x" hexadecimal).
bool QBPR001StringToColor(const QString& Text, TColor& Color)
{
    // The keys are upper case because the lookup upper-cases the text first; a new name has to be
    // entered the same way.
    static const QHash<QString, TColor> names = {
        {QStringLiteral("CLBLACK"), clBlack},     {QStringLiteral("CLMAROON"), clMaroon},
        {QStringLiteral("CLGREEN"), clGreen},     {QStringLiteral("CLOLIVE"), clOlive},
        {QStringLiteral("CLNAVY"), clNavy},       {QStringLiteral("CLPURPLE"), clPurple},
        {QStringLiteral("CLTEAL"), clTeal},       {QStringLiteral("CLGRAY"), clGray},
        {QStringLiteral("CLSILVER"), clSilver},   {QStringLiteral("CLRED"), clRed},
        {QStringLiteral("CLLIME"), clLime},       {QStringLiteral("CLYELLOW"), clYellow},
        {QStringLiteral("CLBLUE"), clBlue},       {QStringLiteral("CLFUCHSIA"), clFuchsia},
        {QStringLiteral("CLAQUA"), clAqua},       {QStringLiteral("CLWHITE"), clWhite},
        {QStringLiteral("CLLTGRAY"), clLtGray},   {QStringLiteral("CLDKGRAY"), clDkGray},
        {QStringLiteral("CLMONEYGREEN"), clMoneyGreen}, {QStringLiteral("CLSKYBLUE"), clSkyBlue},
        {QStringLiteral("CLCREAM"), clCream},     {QStringLiteral("CLMEDGRAY"), clMedGray},
        {QStringLiteral("CLNONE"), clNone},       {QStringLiteral("CLDEFAULT"), clDefault},
        {QStringLiteral("CLBTNFACE"), clBtnFace}, {QStringLiteral("CLWINDOW"), clWindow},
        {QStringLiteral("CLWINDOWTEXT"), clWindowText}, {QStringLiteral("CLINFOBK"), clInfoBk},
    };
    const QString t = Text.trimmed();
    const auto it = names.constFind(t.toUpper());
    if (it != names.constEnd()) {
        Color = it.value();
        return true;
    }
    // Text that is not a known name is read as a number: "$FF", "0xFF" and "255" all give 255. If
    // that fails too, the result is false and Color keeps the caller's value.
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok)
        return false;
    // Going through 32 unsigned bits keeps the bit pattern of values above the signed range, such
    // as $80000005, and turns a decimal -1 into $FFFFFFFF.
    Color = static_cast<TColor>(static_cast<std::uint32_t>(v));
    return true;
}

// Worked out afresh on each call from the start parameter; the queries and both FindConnection
// lookups use it, so they agree on the database.
QString QBPR001ConnectionName()
{
    return TLK_EXEINFO.ExecParams[1] == QLatin1String("SUB") ? QStringLiteral("DB_QBSUB") : QStringLiteral("DB_QB2");
}

// The application's exception box.
void QBPR001ShowException(const QString& Text)
{
    ErrorMessage(Text);
}

// Cuts at the last separator of either kind, so "C:\out\a.pdf" gives "C:\out". A name without a
// separator gives an empty folder.
QString QBPR001FileDir(const QString& FileName)
{
    const int p = std::max(FileName.lastIndexOf(QLatin1Char('\\')), FileName.lastIndexOf(QLatin1Char('/')));
    return p < 0 ? QString() : FileName.left(p);
}

// Without a separator p is -1, so the copy starts at 0 and returns the whole name.
QString QBPR001FileName(const QString& FileName)
{
    const int p = std::max(FileName.lastIndexOf(QLatin1Char('\\')), FileName.lastIndexOf(QLatin1Char('/')));
    return FileName.mid(p + 1);
}

// Tenths of a millimetre per pixel at 96 dpi: an inch is 254 tenths, so 96 pixels become 254 units
// and one pixel about 2.65.
const double kQBPR001Native96 = 254.0 / 96.0;

} // namespace

// Asks for the PDF file ahead of the run and stores the answer where PrintReport picks it up.
// False means either that the output is not a PDF or that the selection was not confirmed; nothing
// is stored in either case.
bool AskPdfFileBeforeOutput()
{
    if (!IsPdfOutputMode())
        return false;
    QString name = GetPdfFileName();
    const int state = GetPdfOutputState();
    TPDFPreview preview = state == 0 ? TPDFPreview::ppPreviewOn
                          : state == 1 ? TPDFPreview::ppPreviewOff
                                       : TPDFPreview::ppPreviewDefault;
    if (!QrSelectPdfFile(name, preview, false))
        return false;
    SetPdfFileName(name);
    // Only two states are stored: a preview choice still at ppPreviewDefault after the dialog
    // becomes 1, like ppPreviewOff.
    SetPdfOutputState(preview == TPDFPreview::ppPreviewOn ? 0 : 1);
    SetPdfFileAsked(true);
    return true;
}

// ---- creation ----

TFMQBPR_001::TFMQBPR_001(TComponent* AOwner)
    : TForm(AOwner), SealList(std::make_unique<TStringList>()), FTitleList(std::make_unique<TStringList>())
{
    SetName(QStringLiteral("FMQBPR_001"));
    // A PDF output whose last counted report never came still holds its
    // file open for it; the output's end finishes the file.
    SetPdfOutputEndFunc([] { TssQRPrinter::EndHeldPdfJob(); });
    TFont f;
    f.Name = QStringLiteral("ＭＳ 明朝");
    f.SetHeight(-12);
    SetFont(f);

    qrpBase = new TssQuickRep(this);
    qrpBase->SetName(QStringLiteral("qrpBase"));
    qrpBase->SetUnits(TssQRUnit::MM);
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poPortrait);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::A4);
    // The values are tenths of a millimetre: A4 upright, 2970 by 2100, with margins of 100 (10 mm)
    // on all four sides.
    qrpBase->Page()->ReadValues({100, 2970, 100, 2100, 100, 100, 0});
    qrpBase->Page()->SetColumns(1);
    qrpBase->SetZoom(100);
    qrpBase->Options = TssQROptions{TssQROption::FirstPageHeader, TssQROption::LastPageFooter};
    qrpBase->SetPrintIfEmpty(false);
    qrpBase->SnapToGrid = true;
    qrpBase->PrinterSettings.Copies = 1;
    qrpBase->PrinterSettings.Collate = false;
    qrpBase->PrinterSettings.Duplex = false;
    qrpBase->PrinterSettings.FirstPage = 0;
    qrpBase->PrinterSettings.LastPage = 0;
    qrpBase->PrinterSettings.OutputBin = TssQRBin::DefaultBin;
    qrpBase->PrintDlgOptions.Kind = TssQRPrintDlgKind::qrNormal;
    qrpBase->ReportColor = TssReportColor::rcColor;
    // The handlers capture this, so they are valid only while the form is alive; the destructor
    // clears them.
    qrpBase->BeforePrint = [this](TssQuickRep* Sender, bool& Print) { qrpBaseBeforePrint(Sender, Print); };
    qrpBase->CancelPrint = [this](TObject* Sender) { qrpBaseCancelPrint(Sender); };
    qrpBase->OnStartPage = [this](TssQuickRep* Sender) { qrpBaseStartPage(Sender); };
    qrpBase->AfterPrint = [this](TObject* Sender) { qrpBaseAfterPrint(Sender); };
    qrpBase->AfterPreview = [this](TObject* Sender) { qrpBaseAfterPreview(Sender); };

    // The form owns the queries, so the component walk in PrepareComponents reaches them as well
    // and sets their connection name again.
    qrySeal = new TFDQuery(this);
    qrySeal->SetName(QStringLiteral("qrySeal"));
    qrySet_LogSeq = new TFDQuery(this);
    qrySet_LogSeq->SetName(QStringLiteral("qrySet_LogSeq"));
    qrySet_LogSeq->SQL->SetText(QStringLiteral("UPDATE QB_CTRLINFO SET UPD_LOG_SEQ = :PUPD_LOG_SEQ"));
    qryGet_MAX_LOG_SEQ = new TFDQuery(this);
    qryGet_MAX_LOG_SEQ->SetName(QStringLiteral("qryGet_MAX_LOG_SEQ"));
    qryGet_MAX_LOG_SEQ->SQL->SetText(QStringLiteral("SELECT MAX_LOG_SEQ FROM QB_CTRLINFO"));
    // The connection is named at once, so that the queries work even on a
    // form that is used before DoCreate.
    for (TFDQuery* q : {qrySeal, qrySet_LogSeq, qryGet_MAX_LOG_SEQ})
        q->ConnectionName = QBPR001ConnectionName();
}

TFMQBPR_001::~TFMQBPR_001()
{
    // Runs the clean-up here unless DoDestroy was already called; the gauge and the lists are
    // still alive at this point.
    DoDestroy();
    // The report goes before the lists its events use.
    qrpBase->BeforePrint = nullptr;
    qrpBase->CancelPrint = nullptr;
    qrpBase->OnStartPage = nullptr;
    qrpBase->AfterPrint = nullptr;
    qrpBase->AfterPreview = nullptr;
}

// Runs FormCreate once, however often it is called. The flag is set first, so a nested call
// returns at once. PrintReport calls this itself if nobody did before.
void TFMQBPR_001::DoCreate()
{
    if (FCreated)
        return;
    FCreated = true;
    FormCreate(this);
}

// The counterpart of DoCreate: whoever calls it first, the owner or the destructor, does the work
// and later calls do nothing.
void TFMQBPR_001::DoDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;
    FormDestroy(this);
}

void TFMQBPR_001::FormCreate(TObject* /*Sender*/)
{
    // 1. The gauge, the seal list and the switches.
    if (!FGauge) {
        // A gauge made by an earlier call is kept; only its range is set again. The range 0 to 10
        // is what qrpBaseStartPage wraps its page count into.
        FGauge = new TssQRGauge(this);
        FGauge->setObjectName(QStringLiteral("FGauge"));
        FGauge->hide();
    }
    FGauge->setRange(0, 10);
    SealList->Clear();
    // These are starting values. LoadSealKind and LoadPrintClientName replace SealKnd and
    // IsPrtClientName with the settings from the control row.
    SealKnd = true;
    FooterKnd = true;
    IsPrtClientName = false;
    // 2. The version text of the footer.
    BuildFooterVersion();
    // 3. Connection, data links, transparency, summary shapes.
    PrepareComponents();
    // 4. The menu id of the owning screen.
    TFMWGPR_001* owner = TObj_FormControl::Instance().GetOwnerWGPR001(this);
    // WritePrintLog uses this id for the log text and the menu number; without an owning screen it
    // is empty.
    FMenuString = owner ? owner->MenuString() : QString();
    // 5. The log state.
    FIsNeedLog = true;
    // Zero means that no log number has been taken yet. Titles and adjust labels are emptied here
    // too, so those added before DoCreate are lost: call DoCreate first, then SetReportTitle and
    // AddAdjustLabel.
    FLogSeq = 0;
    FTitleList->Clear();
    FProportionalList.clear();
}

// Joins a product name chosen by edition and role with the display version cut into parts. The
// book edition is tested first, so it wins over PcRole.
void TFMQBPR_001::BuildFooterVersion()
{
    QString v;
    if (TLK_EXEINFO.EBookEdition == 1) {
        if (IsInspect4Cloud()) {
            // The resource string has precedence; the literal below serves only when the resource
            // is empty.
            v = LoadStr(325);
            if (v.isEmpty())
                v = QStringLiteral("ＱＢ４クラウド電子帳簿閲覧システム");
        } else {
            v = LoadStr(323);
            if (v.isEmpty())
                v = QStringLiteral("電子帳簿(RE-Zodi)閲覧システム[QB用]");
        }
        v += QStringLiteral("･V");
    } else if (TLK_EXEINFO.PcRole == 1) {
        v = QStringLiteral("VRM･QB2 ﾋﾟｱPC･V");
    } else {
        v = ApplyEditionName(QStringLiteral("VRM･QB2･V"));
    }
    const QString disp = ReadDispVersion();
    v += disp.mid(0, 4) + QStringLiteral(".") + disp.mid(4, 2);
    // A seventh character is appended as it is, otherwise a blank takes its place to keep the
    // length. "2024101" ends as "2024.101" and "202410" as "2024.10 ".
    if (TrimZen(disp).length() > 6)
        v += disp.mid(6, 1);
    else
        v += QStringLiteral(" ");
    Footer_Version = v;
}

// Walks the components the form owns at this moment. A report must create its queries, bands and
// labels before DoCreate; those added later keep their own connection, data set and transparency.
void TFMQBPR_001::PrepareComponents()
{
    const QString conn = QBPR001ConnectionName();
    // The colour setting is read at the first shape that needs it and reused for the rest; a form
    // without such shapes does not read it at all.
    bool summaryRead = false;
    QString summary;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (auto* q = dynamic_cast<TFDQuery*>(c)) {
            // (Macros do not exist in our data layer: nothing to switch off.)
            q->ConnectionName = conn;
        }
        // The tests are separate ifs rather than an else chain, because one component can match
        // more than one of these classes.
        if (auto* r = dynamic_cast<TssQuickRep*>(c))
            r->SetDataSet(nullptr);
        if (auto* sd = dynamic_cast<TssQRSubDetail*>(c))
            sd->SetDataSet(nullptr);
        if (auto* dbt = dynamic_cast<TssQRDBText*>(c))
            dbt->SetDataSet(nullptr);
        if (auto* lbl = dynamic_cast<TssQRCustomLabel*>(c))
            lbl->SetTransparent(true);
        // Tag -1 marks a summary shape; shapes with another Tag are left alone.
        if (auto* shp = dynamic_cast<TssQRShape*>(c); shp && shp->Tag == -1) {
            if (!summaryRead) {
                summary = ReadSystemIni(QStringLiteral("Color"), QStringLiteral("SummaryBand"));
                summaryRead = true;
            }
            TColor col = clWhite;
            // There are three outcomes: a readable colour fills the shape, an unreadable one
            // leaves it as designed, and an empty setting makes both outline and fill invisible.
            if (!summary.isEmpty()) {
                if (QBPR001StringToColor(summary, col)) {
                    shp->Brush().SetColor(col);
                    shp->Brush().SetStyle(TBrushStyle::bsSolid);
                }
            } else {
                shp->Pen().SetStyle(TPenStyle::psClear);
                shp->Brush().SetStyle(TBrushStyle::bsClear);
            }
        }
    }
}

void TFMQBPR_001::FormDestroy(TObject* /*Sender*/)
{
    // The gauge may be a child of the progress window at this moment. Deleting it detaches it from
    // whichever parent has it, and deleting null does nothing.
    delete FGauge.data();
    FGauge = nullptr;
    FProportionalList.clear();
    SealList->Clear();
    FTitleList->Clear();
}

// ---- layout helpers ----

void TFMQBPR_001::PlaceAt96(TssQRPrintable* P, int Left, int Top, int Width, int Height)
{
    // ReadValues takes height, left, top, width, which is not the order of the parameters. Left
    // 10, Top 20, Width 100, Height 16 become 42.3, 26.5, 52.9 and 264.6.
    P->Size()->ReadValues({Height * kQBPR001Native96, Left * kQBPR001Native96, Top * kQBPR001Native96,
                           Width * kQBPR001Native96});
}

void TFMQBPR_001::SizeBand96(TssQRCustomBand* B, int Width, int Height)
{
    // A band has only two values here, with the height first again.
    B->Size()->ReadValues({Height * kQBPR001Native96, Width * kQBPR001Native96});
}

// Makes a fixed-size label owned by the form, so PrepareComponents finds it if it is made before
// DoCreate. Autosize and wrapping are switched off so that the box keeps the given size whatever
// caption it gets.
TssQRLabel* TFMQBPR_001::MakeLabel(TssQRControl* Parent, const QString& Name, const QString& Caption, int Left,
                                   int Top, int Width, int Height, int Size, TAlignment Alignment)
{
    auto* l = new TssQRLabel(this);
    l->SetName(Name);
    l->SetParent(Parent);
    TFont f;
    f.Name = QStringLiteral("ＭＳ 明朝");
    f.Color = clBlack;
    f.SetSize(Size);
    l->SetFont(f);
    l->SetAutoSize(false);
    l->SetWordWrap(false);
    l->SetAlignment(Alignment);
    PlaceAt96(l, Left, Top, Width, Height);
    l->SetCaption(Caption);
    return l;
}

// Makes an unfilled shape, so what lies inside its outline stays visible. For the summary colour
// the caller sets Tag to -1 before DoCreate.
TssQRShape* TFMQBPR_001::MakeShape(TssQRControl* Parent, const QString& Name, TssQRShapeType Kind, int Left, int Top,
                                   int Width, int Height, int PenWidth)
{
    auto* s = new TssQRShape(this);
    s->SetName(Name);
    s->SetParent(Parent);
    s->SetShape(Kind);
    s->Pen().SetWidth(PenWidth);
    s->Brush().SetStyle(TBrushStyle::bsClear);
    PlaceAt96(s, Left, Top, Width, Height);
    return s;
}

// The form owns the band while qrpBase is its parent: ownership decides the lifetime, the parent
// decides which report prints it.
TssQRBand* TFMQBPR_001::MakeReportBand(TssQRBandType Kind, const QString& Name, int Width, int Height)
{
    auto* b = new TssQRBand(this, Kind);
    b->SetName(Name);
    b->SetParent(qrpBase);
    SizeBand96(b, Width, Height);
    return b;
}

void TFMQBPR_001::MakeSealLabels(TssQRBand* Band, TssQRLabel** const (&Seals)[9], const int (&Left)[3],
                                 const int (&Top)[3], bool Transparent)
{
    // Names, positions and SealList share one order: left, centre, right, each from top to bottom.
    // Changing it here would put captions into the wrong boxes.
    static const char* const names[9] = {"qlbLSeal1", "qlbLSeal2", "qlbLSeal3", "qlbCSeal1", "qlbCSeal2",
                                         "qlbCSeal3", "qlbRSeal1", "qlbRSeal2", "qlbRSeal3"};
    for (int i = 0; i < 9; ++i) {
        // i / 3 picks the column and i % 3 the row: i = 5 is "qlbCSeal3" at Left[1], Top[2]. The
        // new label is then stored through the caller's pointer.
        TssQRLabel* l = MakeLabel(Band, QString::fromLatin1(names[i]), QString(), Left[i / 3], Top[i % 3], 17, 17, 9,
                                  TAlignment::taCenter);
        l->SetLayout(TTextLayout::tlCenter);
        if (Transparent)
            l->SetTransparent(true);
        *Seals[i] = l;
    }
}

void TFMQBPR_001::ShowSealCaptions(bool SealKnd, const std::vector<TssQRLabel*>& Labels,
                                   std::initializer_list<TssQRShape*> Frame)
{
    // The parameter hides the field of the same name, so the caller's value decides. Labels beyond
    // the end of SealList get an empty caption.
    if (SealKnd) {
        LoadSeals();
        for (std::size_t i = 0; i < Labels.size(); ++i) {
            const int n = static_cast<int>(i);
            Labels[i]->SetCaption(n < SealList->Count() ? SealList->Strings(n) : QString());
        }
    } else {
        for (TssQRLabel* l : Labels)
            l->SetCaption(QString());
    }
    // The frame follows the same switch: its lines are drawn with the seals and cleared without
    // them.
    const TPenStyle pen = SealKnd ? TPenStyle::psSolid : TPenStyle::psClear;
    for (TssQRShape* s : Frame)
        s->Pen().SetStyle(pen);
}

void TFMQBPR_001::FillClientFooter(const TClientFooter& F)
{
    QString code;
    // The code caption must be set before ShowClientFooter runs, which reads it back to decide on
    // the frame.
    GetClientCodeText(code);
    F.ClientCD->SetCaption(code);
    F.ClientNM->SetCaption(TrimRightZen(TLK_EXEINFO.TradeName()));
    F.FootNote1->SetCaption(QString());
    F.FootNote2->SetCaption(QString());
    LoadPrintClientName();
    ShowClientFooter(F, IsPrtClientName);
}

void TFMQBPR_001::ShowClientFooter(const TClientFooter& F, bool Value)
{
    // Client code and name alternate with the two foot notes, never both. The frame also needs a
    // code, so it stays hidden when OfficeCd is 0 and the code is empty.
    ShowPrintable(F.ClientCD, Value);
    ShowPrintable(F.ClientCDFrame, Value && !F.ClientCD->Caption().isEmpty());
    ShowPrintable(F.ClientNM, Value);
    ShowPrintable(F.FootNote1, !Value);
    ShowPrintable(F.FootNote2, !Value);
}

// ---- the print route ----

bool TFMQBPR_001::PrintReport()
{
    // Runs one report and answers whether it went through. False covers a cancel, a failed printer
    // check, a missing cloud PDF name and an error that was shown to the user.
    if (!FCreated)
        DoCreate();
    if (IsCloudEdition()) {
        if (!WaitForPrinterDriver() || !CheckRemotePrinter())
            return false;
        if (!IsDemoEnvironment()) {
            qrpBase->PrinterSettings.UseSkyRemote = true;
            qrpBase->OutSetupSkyRemote = true;
        }
        if (IsPreviewMode()) {
            qrpBase->PrinterResolutionPreview = true;
            qrpBase->PreviewOptions.DoubleBuffered = true;
        }
    }
    FPdfRun = false;
    bool failed = false;
    try {
        // Preview ends the method here: none of the PDF settings below apply to it.
        // qrpBaseBeforePrint cleared FIsCancel at the start of the run, so the flag tells about
        // this run.
        if (IsPreviewMode()) {
            qrpBase->Preview();
            return !FIsCancel;
        }
        const bool pdf = IsPdfOutputMode();
        std::int64_t orgSize = 0;
        if (pdf) {
            const QString fileName = GetPdfFileName();
            if (IsCloudEdition()) {
                if (fileName.isEmpty())
                    return false;
                QString folder;
                // The remote side needs the folder as the client machine knows it, so a redirected
                // drive path is translated first.
                GetRemoteSaveFolder(fileName, folder);
                qrpBase->PrinterSettings.SetRemoteSaveDoc(1, folder, QBPR001FileName(fileName), 0, 0);
            } else {
                qrpBase->UseSkyPDFPrint = true;
            }
            qrpBase->SkyPDFFileName = fileName;
            // Hands on the answer that AskPdfFileBeforeOutput recorded, so that the report knows
            // whether the file was already chosen.
            qrpBase->SkyPDFFileChosen = TakePdfFileAsked();
            // Maps by name from the output's own enumeration to the engine's, so the two need not
            // share numeric values.
            switch (GetPdfReportPosition()) {
            case jsSingle:
                qrpBase->SkyPDFJobStatus = TJobStatus::jsSingle;
                break;
            case jsMultiStart:
                qrpBase->SkyPDFJobStatus = TJobStatus::jsMultiStart;
                break;
            case jsMultiContinue:
                qrpBase->SkyPDFJobStatus = TJobStatus::jsMultiContinue;
                break;
            case jsMultiEnd:
                qrpBase->SkyPDFJobStatus = TJobStatus::jsMultiEnd;
                break;
            }
            // Output state 0 opens the file (preview on), 1 does not.
            const int state = GetPdfOutputState();
            qrpBase->SkyPDFPreview = state == 0 ? TPDFPreview::ppPreviewOn
                                     : state == 1 ? TPDFPreview::ppPreviewOff
                                                  : TPDFPreview::ppPreviewDefault;
            // The position was read above, before the index moves on, so the status set there
            // belongs to this report and not to the next.
            IncPdfReportIndex();
            // A report that continues a file is finished only when the file has grown beyond its
            // present size, so that size is taken before printing. For the others it stays 0.
            if (qrpBase->SkyPDFJobStatus == TJobStatus::jsMultiContinue ||
                qrpBase->SkyPDFJobStatus == TJobStatus::jsMultiEnd)
                orgSize = GetFileSize(fileName);
            // Must be set before Print: the log is written from qrpBaseAfterPrint during the run
            // and uses this flag for its kind and for the file name.
            FPdfRun = true;
        }
        qrpBase->Print();
        if (pdf) {
            if (FIsCancel) {
                SetPdfOutputState(1);
                // No file was begun: the next report of the output asks
                // for it again.
                if (qrpBase->SkyPDFJobStatus == TJobStatus::jsMultiStart)
                    SetPdfReportCount(GetPdfReportCount());
            } else {
                // File name and preview choice are read back from the report, as the run may have
                // changed them, and are stored for the following reports of the output.
                const QString fileName = qrpBase->SkyPDFFileName;
                SetPdfFileName(fileName);
                SetPdfOutputState(qrpBase->SkyPDFPreview == TPDFPreview::ppPreviewOn    ? 0
                                  : qrpBase->SkyPDFPreview == TPDFPreview::ppPreviewOff ? 1
                                                                                        : 2);
                // The first and middle reports of a multi-report output stay
                // in the PDF document, which our writer holds open until the
                // last one: the file is complete (and can grow) only after a
                // single or a last report, so only those are waited for.
                const bool held = qrpBase->UseSkyPDFPrint && (qrpBase->SkyPDFJobStatus == TJobStatus::jsMultiStart ||
                                                              qrpBase->SkyPDFJobStatus == TJobStatus::jsMultiContinue);
                // The open check runs only after the size check passed. If either one times out,
                // the file is not opened afterwards, but the report still counts as printed.
                if (!held && (!CheckFileSize_PDF(fileName, orgSize) || !ChekcFileOpen_PDF(fileName)))
                    SetPdfOutputState(1);
                if (IsCloudEdition())
                    SaveExportFolder(QBPR001FileDir(fileName), QStringLiteral("SkyPDFFolder"));
            }
        }
    } catch (const Exception& e) {
        // An exception can leave the run before the closing events fire. The gauge is fetched back
        // before the message box, while the progress window may still hold it.
        TakeBackGauge();
        QBPR001ShowException(e.Message());
        failed = true;
    } catch (const std::exception& e) {
        TakeBackGauge();
        QBPR001ShowException(QString::fromUtf8(e.what()));
        failed = true;
    }
    FPdfRun = false;
    // An output that stopped on an error shown above did not print: the
    // caller must not take it as printed.
    return !FIsCancel && !failed;
}

void TFMQBPR_001::SetReportTitle(const QString& Title)
{
    // Collects each distinct title for the log text, so several reports run from one form are
    // named together. WritePrintLog calls this again to catch a title that was set directly on
    // qrpBase.
    qrpBase->ReportTitle = Title;
    if (FTitleList->IndexOf(Title) < 0)
        FTitleList->Add(Title);
}

void TFMQBPR_001::GetRemoteSaveFolder(const QString& FileName, QString& Folder)
{
    // Turns a redirected client path into a drive path: "\\tsclient\C\work\a.pdf" has the folder
    // "\\tsclient\C\work" and gives "C:\work". Other paths return their folder unchanged.
    const QString dir = QBPR001FileDir(FileName);
    const QString mark = QStringLiteral("\\\\TSCLIENT\\");
    const int p = dir.toUpper().indexOf(mark);
    if (!FileName.toUpper().contains(QStringLiteral("\\\\TSCLIENT")) || p < 0) {
        Folder = dir;
        return;
    }
    // \\tsclient\<drive>\rest -> <drive>:\rest
    const QString rest = dir.mid(p + mark.length());
    if (rest.isEmpty()) {
        Folder = dir;
        return;
    }
    // The first character after the mark is the drive letter and the rest already starts with a
    // backslash. A file directly on the drive gives just "C:".
    Folder = rest.left(1) + QStringLiteral(":") + rest.mid(1);
}

bool TFMQBPR_001::CheckFileSize_PDF(const QString& FileName, std::int64_t OrgSize)
{
    // Polls until the file is larger than OrgSize. The size is read before the clock, so there is
    // one attempt even with a limit of 0. The calling thread is blocked meanwhile.
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (GetFileSize(FileName) > OrgSize)
            return true;
        if (t.elapsed() >= QBPR001PdfTimeout())
            return false;
        // A short pause keeps the poll from taking a whole core.
        QThread::msleep(2);
    }
}

bool TFMQBPR_001::ChekcFileOpen_PDF(const QString& FileName)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        QFile f(FileName);
        // ExistingOnly keeps the probe from creating an empty file when the PDF is not there yet;
        // ReadWrite also requires that the file can be written.
        if (f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
            f.close();
            return true;
        }
        if (t.elapsed() >= QBPR001PdfTimeout())
            return false;
        QThread::msleep(2);
    }
}

void TFMQBPR_001::SetPdfCheckTimeout(int ms)
{
    // The value is shared by the whole process, so it applies to all report forms and stays until
    // it is set again.
    QBPR001PdfTimeout() = ms;
}

int TFMQBPR_001::PdfCheckTimeout()
{
    return QBPR001PdfTimeout();
}

// ---- run events ----

void TFMQBPR_001::qrpBaseBeforePrint(TssQuickRep* Sender, bool& /*PrintReport*/)
{
    // Clears what the previous run left behind, since the same form can print repeatedly. The
    // handler leaves its Print argument alone, so the run goes ahead.
    FIsCancel = false;
    FIsPrintOut = false;
    FPageCount = 0;
    AdjustProgressForm(Sender);
}

void TFMQBPR_001::AdjustProgressForm(TssQuickRep* Sender)
{
    TssQRPrinter* p = Sender ? Sender->QRPrinter() : nullptr;
    if (!p)
        return;
    // Only the engine's own progress window is adjusted; with another receiver or none, the run
    // continues without the form's gauge.
    auto* form = dynamic_cast<TssQRProgressForm*>(p->MessageReceiver.data());
    if (!form)
        return;
    form->Info->setVisible(false);
    TssQRGauge* engineGauge = nullptr;
    // The form's own gauge is skipped, otherwise it could be taken for the engine's and hidden.
    for (QObject* o : form->children())
        if (auto* g = dynamic_cast<TssQRGauge*>(o); g && g != FGauge.data()) {
            engineGauge = g;
            break;
        }
    if (engineGauge) {
        if (!FGauge) {
            FGauge = new TssQRGauge(this);
            FGauge->setRange(0, 10);
        }
        engineGauge->hide();
        // Qt hides a widget when its parent changes, hence the show() below. The geometry can be
        // copied as it stands because both gauges then have the same parent.
        FGauge->setParent(engineGauge->parentWidget());
        FGauge->setGeometry(engineGauge->geometry());
        FGauge->setValue(0);
        FGauge->show();
        // Leaves the same margin right of the gauge as left of it: x 10 and width 300 give 320.
        // The button is centred afterwards because it needs the new width.
        form->resize(engineGauge->x() * 2 + engineGauge->width(), form->height());
    }
    form->CancelButton->SetLeft((form->ClientWidth() - form->CancelButton->Width()) / 2);
}

// Must run before the progress window is destroyed, since a Qt parent deletes its children and
// would take the gauge along. The cancel, after-print and after-preview handlers and the error
// paths of PrintReport call it.
void TFMQBPR_001::TakeBackGauge()
{
    if (!FGauge) {
        // The window that had it is gone with it: the form gets a new one.
        FGauge = new TssQRGauge(this);
        FGauge->setRange(0, 10);
    }
    // qrpBaseStartPage may have left painting switched off at the last page.
    FGauge->setUpdatesEnabled(true);
    if (FGauge->parent() != this) {
        FGauge->hide();
        FGauge->setParent(this);
    }
}

void TFMQBPR_001::qrpBaseStartPage(TssQuickRep* /*Sender*/)
{
    ++FPageCount;
    if (!FGauge)
        return;
    // The number of pages is not known, so the gauge goes round: with a maximum of 10, page 9
    // shows 9, page 10 shows 10 and page 11 starts again at 1.
    const int max = FGauge->maximum();
    int pos = max > 0 ? FPageCount % max : 0;
    if (pos == 0)
        pos = max;
    // The gauge takes every page's step, but is painted at most a few times
    // a second, when the window next paints: painting it at once for each
    // of thousands of pages cost more than drawing a good part of them.
    static QElapsedTimer painted;
    // The timer is invalid on the first call, so that page is painted. Being static, it limits all
    // report forms together to one painted step per 100 ms.
    const bool paint = !painted.isValid() || painted.elapsed() >= 100;
    if (paint)
        painted.start();
    // Has to come before setValue, so that a skipped step does not request a repaint.
    FGauge->setUpdatesEnabled(paint);
    FGauge->setValue(pos);
}

void TFMQBPR_001::qrpBaseCancelPrint(TObject* /*Sender*/)
{
    TakeBackGauge();
    // Read by qrpBaseAfterPrint, which then writes no log, and by PrintReport for its result.
    FIsCancel = true;
}

void TFMQBPR_001::qrpBaseAfterPrint(TObject* /*Sender*/)
{
    TakeBackGauge();
    // A cancelled run, a report that needs no log and the book edition write nothing. FIsPrintOut
    // must be set before the call because it selects the kind of entry.
    if (!FIsCancel && FIsNeedLog && TLK_EXEINFO.EBookEdition != 1) {
        FIsPrintOut = true;
        WritePrintLog();
    }
}

void TFMQBPR_001::qrpBaseAfterPreview(TObject* /*Sender*/)
{
    TakeBackGauge();
    // Closing the preview is logged as a view, not as a print; FIsCancel is not consulted here.
    if (FIsNeedLog && TLK_EXEINFO.EBookEdition != 1) {
        FIsPrintOut = false;
        WritePrintLog();
    }
}

// ---- the operation log ----

void TFMQBPR_001::SetPrintLogWriteFunc(TPrintLogWriteFunc Func)
{
    // An empty function removes the hook; WritePrintLog then falls back to the internal control's.
    QBPR001LogWriteHook() = std::move(Func);
}

void TFMQBPR_001::SetMenuSeqFunc(TMenuSeqFunc Func)
{
    QBPR001MenuSeqHook() = std::move(Func);
}

void TFMQBPR_001::SetInternalControlLogFuncs(TPrintLogWriteFunc Write, TMenuSeqFunc MenuSeq)
{
    // Both are fallbacks: WritePrintLog uses each one only while the ordinary hook of the same
    // purpose is empty.
    QBPR001CICLogWriteHook() = std::move(Write);
    QBPR001CICMenuSeqHook() = std::move(MenuSeq);
}

void TFMQBPR_001::WritePrintLog()
{
    // Builds the log text, finds the menu number and writes the entry in one transaction. Failures
    // are shown to the user and not passed on, so a report that printed still counts as printed.
    SetReportTitle(qrpBase->ReportTitle);
    QString text;
    {
        // A temporary module serves when the shared one does not exist; it is freed at the end of
        // this block, once the text is built.
        std::unique_ptr<TDMQB_MASTER> own;
        TDMQB_MASTER* master = DMQB_MASTER;
        if (!master) {
            own = std::make_unique<TDMQB_MASTER>(nullptr);
            master = own.get();
        }
        master->GetOPLogforPrint(FTitleList.get(), FMenuString, text);
    }
    if (FPdfRun)
        text += QStringLiteral("／") + qrpBase->SkyPDFFileName;
    // Kind 18 is a preview, 19 a PDF output and 16 any other print. The preview test comes first,
    // so FPdfRun matters only for real output.
    const int kind = !FIsPrintOut ? 18 : FPdfRun ? 19 : 16;

    TFDConnection* conn = DMMAINDB ? DMMAINDB->dtbMain : FDManager()->FindConnection(QBPR001ConnectionName());
    try {
        int menuSeq = 0;
        // The menu number is fetched before the transaction starts, so an error here leaves
        // nothing to roll back. Without either hook it stays 0.
        if (QBPR001MenuSeqHook())
            menuSeq = QBPR001MenuSeqHook()(FMenuString);
        else if (QBPR001CICMenuSeqHook())
            menuSeq = QBPR001CICMenuSeqHook()(FMenuString);
        if (!conn)
            throw Exception(QStringLiteral("会社ＤＢに接続されていません。"));
        // The number, the entry and the reset belong together: if one step fails, all database
        // changes of this block are rolled back.
        conn->StartTransaction();
        try {
            // The first entry of the form remembers the next number: a maximum of 41 gives 42. A
            // later run with a second title puts 42 into UPD_LOG_SEQ before the write. A repeat of
            // the only title leaves the column alone.
            if (FLogSeq == 0) {
                qryGet_MAX_LOG_SEQ->Close();
                qryGet_MAX_LOG_SEQ->Open();
                FLogSeq = qryGet_MAX_LOG_SEQ->FieldByName(QStringLiteral("MAX_LOG_SEQ"))->GetAsLargeInt() + 1;
                qryGet_MAX_LOG_SEQ->Close();
            } else if (FTitleList->Count() > 1) {
                qrySet_LogSeq->ParamByName(QStringLiteral("PUPD_LOG_SEQ"))->SetAsLargeInt(FLogSeq);
                qrySet_LogSeq->ExecSQL();
            }
            if (QBPR001LogWriteHook()) {
                QBPR001LogWriteHook()(TLK_EXEINFO.UserID, menuSeq, kind, text, GetNow());
            } else if (QBPR001CICLogWriteHook()) {
                QBPR001CICLogWriteHook()(TLK_EXEINFO.UserID, menuSeq, kind, text, GetNow());
            } else {
                throw Exception(QStringLiteral("操作ログを書き込めません。"));
            }
            // Back to 0 before the commit, so the number set above is in force only for the write
            // in this transaction.
            qrySet_LogSeq->ParamByName(QStringLiteral("PUPD_LOG_SEQ"))->SetAsLargeInt(0);
            qrySet_LogSeq->ExecSQL();
            conn->Commit();
        } catch (...) {
            // Undoes the changes and passes the error to the outer handlers, which show it.
            conn->Rollback();
            throw;
        }
    } catch (const Exception& e) {
        QBPR001ShowException(e.Message());
    } catch (const std::exception& e) {
        QBPR001ShowException(QString::fromUtf8(e.what()));
    }
}

// ---- seals, client name ----

void TFMQBPR_001::LoadSeals()
{
    // Fills SealList with nine captions, three from each column, taken at positions 1, 3 and 5
    // with width 2. Without a control row all nine are empty, so the list keeps its length. The
    // SQL is set each time because ReadCtrlInt uses the same query.
    qrySeal->Close();
    qrySeal->SQL->SetText(QStringLiteral("SELECT INKAN1, INKAN2, INKAN3 FROM QB_CTRLINFO"));
    qrySeal->Open();
    SealList->Clear();
    for (const QString& col : {QStringLiteral("INKAN1"), QStringLiteral("INKAN2"), QStringLiteral("INKAN3")}) {
        const QString t = qrySeal->IsEmpty() ? QString() : qrySeal->FieldByName(col)->GetAsString();
        SealList->Add(CopyByWidth(t, 1, 2));
        SealList->Add(CopyByWidth(t, 3, 2));
        SealList->Add(CopyByWidth(t, 5, 2));
    }
    qrySeal->Close();
}

QStringList TFMQBPR_001::SealCaptions() const
{
    QStringList out;
    for (int i = 0; i < SealList->Count(); ++i)
        out << SealList->Strings(i);
    return out;
}

void TFMQBPR_001::LoadPrintClientName()
{
    if (DM_CTRLINFO) {
        // The cached row is refreshed first, so that a setting changed since the program started
        // counts for this report.
        DM_CTRLINFO->Refresh();
        IsPrtClientName = DM_CTRLINFO->AsInteger(QStringLiteral("IS_PRT_CLIENT_NM")) == 1;
        return;
    }
    // Without the cached control row (a form used outside the company
    // start): the row itself.
    IsPrtClientName = ReadCtrlInt(QStringLiteral("IS_PRT_CLIENT_NM")) == 1;
}

void TFMQBPR_001::LoadSealKind()
{
    // Without a connection or a control row the value reads as 0, which switches the seals off
    // although FormCreate starts with them on.
    SealKnd = ReadCtrlInt(QStringLiteral("IS_PRT_INKAN")) == 1;
}

void TFMQBPR_001::LoadPrintSize()
{
    // The target paper is set in any case, but scaling takes effect only when the setting is 1.
    qrpBase->ScalingPaper = TssQRPaperSize::A4;
    qrpBase->Scaling = ReadCtrlInt(QStringLiteral("KND_PRT_SIZE")) == 1;
}

int TFMQBPR_001::ReadCtrlInt(const QString& Column)
{
    // The column name is joined into the SQL text, so only names from this list are accepted. A
    // new setting must be added here, otherwise it reads as 0.
    static const QStringList columns = {QStringLiteral("IS_PRT_INKAN"), QStringLiteral("KND_PRT_SIZE"),
                                        QStringLiteral("IS_PRT_CLIENT_NM")};
    // A missing connection also gives 0, so a form without a company database can still be built.
    if (!columns.contains(Column) || !FDManager()->FindConnection(QBPR001ConnectionName()))
        return 0;
    qrySeal->Close();
    qrySeal->SQL->SetText(QStringLiteral("SELECT ") + Column + QStringLiteral(" FROM QB_CTRLINFO"));
    qrySeal->Open();
    const int v = qrySeal->IsEmpty() ? 0 : qrySeal->Fields(0)->GetAsInteger();
    qrySeal->Close();
    return v;
}

void TFMQBPR_001::ShowPrintable(TssQRPrintable* P, bool Value)
{
    // Null is allowed, so a footer may lack some of its parts. Enabled and visible are switched
    // together.
    if (!P)
        return;
    P->SetEnabled(Value);
    P->SetVisible(Value);
}

void TFMQBPR_001::GetClientCodeText(QString& Text)
{
    // Office 12 and company 3 give "00012/003". Office 0 means no code, and the text is emptied
    // rather than left as it was.
    if (TLK_EXEINFO.OfficeCd != 0)
        Text = ZeroPadNumber(TLK_EXEINFO.OfficeCd, 5) + QStringLiteral("/") + ZeroPadNumber(TLK_EXEINFO.CompanyCd, 3);
    else
        Text.clear();
}

// ---- adjust labels ----

void TFMQBPR_001::AddAdjustLabel(TssQRCustomLabel* AQRLabel, bool IsStretch)
{
    // The list owns the entry, not the label. It only collects: nothing changes on the label until
    // AdjustLabels runs.
    FProportionalList.push_back(std::make_unique<TAdjustLabel>(AQRLabel, IsStretch));
}

void TFMQBPR_001::ClearAdjustLabels()
{
    FProportionalList.clear();
}

void TFMQBPR_001::AdjustLabels()
{
    // Treats each entry in one of two ways: a proportional font, or a fixed box whose text is
    // narrowed to fit. A second call does no harm, since a proportional font name maps to itself.
    for (const auto& a : FProportionalList) {
        TssQRCustomLabel* l = a->QRLabel;
        if (!l)
            continue;
        if (!a->IsStretch) {
            TFont f = l->Font();
            // Input and output may be the same string, because the function finishes its
            // comparisons before it assigns.
            ToProportionalFontName(f.Name, f.Name);
            l->SetFont(f);
        } else if (dynamic_cast<TssQRLabel*>(l) || dynamic_cast<TssQRDBText*>(l)) {
            // The box must neither grow nor wrap, so that narrowing is the only way to fit the
            // text; it stops at 50 percent of the width.
            l->SetAutoSize(false);
            l->SetWordWrap(false);
            l->SetTransparent(true);
            l->StretchOption()->SetAutoHori(true);
            l->StretchOption()->SetMinHoriStretchRate(50);
        }
    }
}

void TFMQBPR_001::FitLabelToBytes(TssQRCustomLabel* Label, int MaxBytes)
{
    if (!Label)
        return;
    // The limit counts bytes as ByteLength does, not characters. Call this after the caption is
    // set and again when it changes: a short caption switches off the narrowing that a long one
    // needed.
    const bool over = ByteLength(Label->Caption()) > MaxBytes;
    Label->SetWordWrap(false);
    Label->StretchOption()->SetAutoHori(over);
    if (over)
        Label->StretchOption()->SetMinHoriStretchRate(20);
}

void TFMQBPR_001::ToProportionalFontName(const QString& FontName, QString& Name)
{
    // Only the two fixed-pitch fonts have a counterpart here; any other name passes through
    // unchanged.
    if (FontName == QStringLiteral("ＭＳ 明朝"))
        Name = QStringLiteral("ＭＳ Ｐ明朝");
    else if (FontName == QStringLiteral("ＭＳ ゴシック"))
        Name = QStringLiteral("ＭＳ Ｐゴシック");
    else
        Name = FontName;
}
