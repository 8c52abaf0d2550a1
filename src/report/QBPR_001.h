#pragma once
// TFMQBPR_001: the base form of every printed report of the programs. It
// holds the report component qrpBase and does what every report needs
// around the engine: at creation it points its datasets at the company
// connection, makes texts transparent, colours the summary shapes, builds
// the version text of the footer and takes the menu id of its owner screen;
// PrintReport is the one route to preview, PDF or printer; it lends its own
// gauge to the engine's progress window; after each print, preview or PDF
// output it writes one operation-log line naming the printed titles; it
// reads the seal captions of the control row and switches registered labels
// to proportional fonts or horizontal shrinking.
//
// Report forms are built in code: a descendant's constructor creates its
// bands and printables, and the form is finished by DoCreate(), which runs
// FormCreate (every level's, the most derived last) once. Create<T>(Owner)
// does both; a form made with new calls DoCreate() itself before use
// (PrintReport calls it when it was forgotten).
#include "platform/vcl/Forms.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class TFDQuery;
class TStringList;

// Inside a PDF output (BeginPdfOutputState): asks for the output's file
// now, before anything the output records is written, so that a cancelled
// question leaves nothing behind; the next report writes into the chosen
// file without asking again. False when cancelled or outside a PDF output.
bool AskPdfFileBeforeOutput();

// A label registered for font adjustment (the label is not owned).
class TAdjustLabel : public TObject {
public:
    TAdjustLabel(TssQRCustomLabel* AQRLabel, bool IsStretch) : QRLabel(AQRLabel), IsStretch(IsStretch) {}
    TssQRCustomLabel* QRLabel;
    bool IsStretch;
};

class TFMQBPR_001 : public TForm {
public:
    explicit TFMQBPR_001(TComponent* AOwner = nullptr);
    ~TFMQBPR_001() override;

    // A report form of class T, created (with further constructor
    // arguments Args) and finished (DoCreate).
    template <class T, class... TArgs>
    static T* Create(TComponent* AOwner, TArgs&&... Args)
    {
        T* f = new T(AOwner, std::forward<TArgs>(Args)...);
        f->DoCreate();
        return f;
    }
    // Runs FormCreate once (later calls do nothing).
    void DoCreate();
    bool Created() const { return FCreated; }

    // ---- components ----
    TssQuickRep* qrpBase;
    // Scratch query of the control-row reads (SQL set at run time).
    TFDQuery* qrySeal;
    // "UPDATE QB_CTRLINFO SET UPD_LOG_SEQ = :PUPD_LOG_SEQ"
    TFDQuery* qrySet_LogSeq;
    // "SELECT MAX_LOG_SEQ FROM QB_CTRLINFO"
    TFDQuery* qryGet_MAX_LOG_SEQ;

    // ---- handlers (descendants override and call the inherited one first) ----
    virtual void FormCreate(TObject* Sender);
    // Frees the gauge, the title list, the seal list and the adjust labels.
    virtual void FormDestroy(TObject* Sender);
    virtual void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport);
    virtual void qrpBaseCancelPrint(TObject* Sender);
    virtual void qrpBaseStartPage(TssQuickRep* Sender);
    virtual void qrpBaseAfterPrint(TObject* Sender);
    virtual void qrpBaseAfterPreview(TObject* Sender);

    // ---- the print route ----
    // Preview, PDF output or printer; True when the run was not cancelled.
    bool PrintReport();
    // Sets qrpBase->ReportTitle and appends Title to TitleList when new.
    void SetReportTitle(const QString& Title);
    // The seal captions of the control row into SealList (nine captions).
    void LoadSeals();
    // Refreshes the control row; IsPrtClientName := IS_PRT_CLIENT_NM = 1.
    void LoadPrintClientName();
    // Text: the client code "00123/001" of the footer, empty for client 0.
    void GetClientCodeText(QString& Text);
    // SealKnd := IS_PRT_INKAN = 1.
    void LoadSealKind();
    // A4 companies get the B4 report scaled onto A4 (KND_PRT_SIZE = 1).
    void LoadPrintSize();

    // ---- adjust labels ----
    // AQRLabel: the label (not owned); IsStretch: squeeze it horizontally
    // instead of switching it to the proportional font.
    void AddAdjustLabel(TssQRCustomLabel* AQRLabel, bool IsStretch);
    void AdjustLabels();
    void ClearAdjustLabels();
    // A label that must fit its fixed width: a text of more than MaxBytes
    // Shift-JIS bytes (a full-width character counts 2) keeps the width and
    // is squeezed onto one line; a text within the limit prints as it is.
    static void FitLabelToBytes(TssQRCustomLabel* Label, int MaxBytes);
    int AdjustLabelCount() const { return static_cast<int>(FProportionalList.size()); }

    // ---- PDF completion checks and steps of the route ----
    // FileName: the PDF file; OrgSize: its size in bytes before the print.
    // True once the file is larger than OrgSize, False after the time-out.
    bool CheckFileSize_PDF(const QString& FileName, std::int64_t OrgSize);
    // True once the file opens for reading and writing, False after the
    // time-out.
    bool ChekcFileOpen_PDF(const QString& FileName);
    void AdjustProgressForm(TssQuickRep* Sender);
    // FileName: the PDF file name; Folder: its folder as the user's own PC
    // names it (\\tsclient\C\a\x.pdf gives C:\a).
    static void GetRemoteSaveFolder(const QString& FileName, QString& Folder);
    // One operation-log line of the finished run.
    void WritePrintLog();
    // FontName: a font name; Name: its proportional face ("ＭＳ 明朝" ->
    // "ＭＳ Ｐ明朝", "ＭＳ ゴシック" -> "ＭＳ Ｐゴシック"), else unchanged.
    static void ToProportionalFontName(const QString& FontName, QString& Name);

    // ---- properties ----
    const QString& MenuString() const { return FMenuString; }
    void SetMenuString(const QString& Value) { FMenuString = Value; }
    bool IsCancel() const { return FIsCancel; }
    std::int64_t LogSeq() const { return FLogSeq; }
    TStringList* TitleList() const { return FTitleList.get(); }
    // Reports of one run share one operation-log entry: the caller hands
    // the sequence and titles of the previous report to the next.
    void SetLogSeq(std::int64_t Value) { FLogSeq = Value; }
    bool IsNeedLog() const { return FIsNeedLog; }
    void SetIsNeedLog(bool Value) { FIsNeedLog = Value; }
    // Pages started in the current run.
    int PageCount() const { return FPageCount; }
    // The base's own progress gauge (range 0..10).
    TssQRGauge* Gauge() const { return FGauge.data(); }
    bool SealKind() const { return SealKnd; }
    const QString& FooterVersion() const { return Footer_Version; }
    bool PrtClientName() const { return IsPrtClientName; }
    // The nine seal captions (left 1-3, centre 1-3, right 1-3).
    QStringList SealCaptions() const;

    // ---- hooks ----
    // The operation-log write of WritePrintLog (inside its transaction):
    // UserID the session user, MenuSeq the menu sequence, ProcKind 16/18/19,
    // Note the log text, NowDt the time. Empty: the internal control's.
    using TPrintLogWriteFunc =
        std::function<bool(const QString& UserID, int MenuSeq, int ProcKind, const QString& Note, double NowDt)>;
    static void SetPrintLogWriteFunc(TPrintLogWriteFunc Func);
    // Menu id -> menu sequence. Empty: the internal control's.
    using TMenuSeqFunc = std::function<int(const QString& MenuId)>;
    static void SetMenuSeqFunc(TMenuSeqFunc Func);
    // The internal control's own log write and menu lookup, used where the
    // two above are empty: administration (a floor above this one)
    // installs them when the program starts (InstallInternalControlPrintLog).
    // Without them a print log cannot be written.
    static void SetInternalControlLogFuncs(TPrintLogWriteFunc Write, TMenuSeqFunc MenuSeq);
    // The limit of the PDF completion checks in milliseconds (20000).
    static void SetPdfCheckTimeout(int ms);
    static int PdfCheckTimeout();

protected:
    // Places a printable by its design position in pixels at 96 per inch
    // (relative to its band, or to the page for a report-level printable).
    static void PlaceAt96(TssQRPrintable* P, int Left, int Top, int Width, int Height);
    // A band's height (and width) in pixels at 96 per inch.
    static void SizeBand96(TssQRCustomBand* B, int Width, int Height);
    // A label of the form: "ＭＳ 明朝" in Size points, placed at 96 dpi.
    TssQRLabel* MakeLabel(TssQRControl* Parent, const QString& Name, const QString& Caption, int Left, int Top,
                          int Width, int Height, int Size, TAlignment Alignment);
    // A shape of the form, placed at 96 dpi, pen width PenWidth.
    TssQRShape* MakeShape(TssQRControl* Parent, const QString& Name, TssQRShapeType Kind, int Left, int Top,
                          int Width, int Height, int PenWidth = 1);
    // An integer column of the control row through qrySeal (Column from
    // the fixed list of the report bases); 0 without a row or without a
    // company connection.
    int ReadCtrlInt(const QString& Column);
    // Shows or hides a printable (band printing and drawing both).
    static void ShowPrintable(TssQRPrintable* P, bool Value);

    // ---- pieces the list bases share (heading seals, client footer) ----
    // A band of qrpBase named Name, Width x Height pixels at 96 dpi.
    TssQRBand* MakeReportBand(TssQRBandType Kind, const QString& Name, int Width, int Height);
    // Seals: where the nine seal labels go (qlbLSeal1-3, qlbCSeal1-3,
    // qlbRSeal1-3); Left: the left edge of the left, centre and right
    // column; Top: the three rows (96 dpi pixels on Band); Transparent: the
    // frame lines show through the labels.
    void MakeSealLabels(TssQRBand* Band, TssQRLabel** const (&Seals)[9], const int (&Left)[3], const int (&Top)[3],
                        bool Transparent);
    // Labels: the nine seal labels; Frame: the seal frame and its dividers.
    // SealKnd: the captions of LoadSeals and solid lines, else empty
    // labels and no lines.
    void ShowSealCaptions(bool SealKnd, const std::vector<TssQRLabel*>& Labels,
                          std::initializer_list<TssQRShape*> Frame);
    // The client block of a list base's page footer.
    struct TClientFooter {
        TssQRLabel* ClientCD;
        TssQRShape* ClientCDFrame;
        TssQRLabel* ClientNM;
        TssQRLabel* FootNote1;
        TssQRLabel* FootNote2;
    };
    // The client code and trade name into the footer, the foot notes
    // emptied, then IS_PRT_CLIENT_NM read and the block shown by it.
    void FillClientFooter(const TClientFooter& F);
    // Value: the client code (its box only with a code) and the trade name,
    // else the two foot notes.
    static void ShowClientFooter(const TClientFooter& F, bool Value);

    // Gives the gauge back to the form (end of a run).
    void TakeBackGauge();
    // Runs FormDestroy once; every level's destructor calls it first.
    void DoDestroy();

    bool SealKnd = true;
    std::unique_ptr<TStringList> SealList;
    bool FooterKnd = true;
    QString Footer_Version;
    bool IsPrtClientName = false;

private:
    void BuildFooterVersion();
    void PrepareComponents();

    bool FCreated = false;
    bool FDestroyed = false;
    QString FMenuString;
    bool FIsCancel = false;
    std::int64_t FLogSeq = 0;
    std::unique_ptr<TStringList> FTitleList;
    bool FIsNeedLog = true;
    bool FIsPrintOut = false;
    std::vector<std::unique_ptr<TAdjustLabel>> FProportionalList;
    int FPageCount = 0;
    QPointer<TssQRGauge> FGauge;
    // The run goes into a PDF file (for the log kind and text).
    bool FPdfRun = false;
};
