#pragma once
// The print dialog of the engine: printer, page range, copies and
// collation. The report's printer set-up creates one TssQRPrintDialog for
// one question and frees it afterwards.
//
// The Windows print dialog does not exist here: Execute shows a dialog of
// our own (Japanese, modal over the program's windows, centred and one
// third down) over the printer layer's printer list, and writes the chosen
// printer and its device mode back into the global printer object the way
// the Windows dialog's answer was written back. The task dialog of the
// maker's print-dialog library is declared by the same component; its
// library is not installed here, so the task kind shows the library's
// "not found" message and answers False, as on a PC without it.
#include "platform/print/Printers.h"
#include "platform/vcl/Classes.h"
#include "report/ssqrprntr.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class QDialog;

// ---- options of the report's print dialog ----

// Settings of the task print dialog of the maker's library.
class TccTaskPrintDlgOptions : public TObject {
public:
    QString FormCode;
    QString PrinterName;
    int Alter = 0;
    int DlgNo = 0;
    int nDefault = 0;
    bool Muryou = false;
    QString Position;
    QString Tel;
    int FormAlter = 0;
    int PrinterAlter = 0;
    int PrinterNo = 0;
    // Tenths of a millimetre.
    double LeftOffset = 0;
    double TopOffset = 0;
    // 1 print dialog, 2 print set-up, 3 offset dialog, 4 offset set-up.
    int MotionKind = 1;
    // Copies every field.
    void Assign(const TccTaskPrintDlgOptions& Source) { *this = Source; }
};

// The report's PrintDlgOptions.
class TssQRPrintDlgOptions : public TObject {
public:
    TssQRPrintDlgKind Kind = TssQRPrintDlgKind::qrNormal;
    TccTaskPrintDlgOptions Task;
    QString DialogCaption;
    // Copies Kind, the task options' values and DialogCaption.
    void Assign(const TssQRPrintDlgOptions& Source)
    {
        Kind = Source.Kind;
        Task.Assign(Source.Task);
        DialogCaption = Source.DialogCaption;
    }
};

// The 208-byte request block of the task print dialog (layout fixed by the
// maker's library): FormCode at 0, PrinterName at 20, Alter 36, DlgNo 40,
// nDefault 44, Muryou 48 (-1 True), Position 52 (42 wide characters), Tel
// 136 (22 wide characters), FormAlter 180, PrinterAlter 184, PrinterNo
// 188, the Doubles of the offsets (millimetres) at 192 and 200.
constexpr int ccTaskRequestSize = 208;
// The request for Task.MotionKind (1 to 4).
QByteArray ccMakeTaskRequest(const TccTaskPrintDlgOptions& Task);
// Reads the answers of a confirmed request back into Task.
void ccReadTaskAnswer(const QByteArray& Request, TccTaskPrintDlgOptions& Task);

// ---- the dialog component ----

enum class TPrintRange { prAllPages, prSelection, prPageNums };
constexpr TPrintRange prAllPages = TPrintRange::prAllPages;
constexpr TPrintRange prSelection = TPrintRange::prSelection;
constexpr TPrintRange prPageNums = TPrintRange::prPageNums;

enum class TPrintDialogOption : unsigned {
    poPrintToFile = 1,
    poPageNums = 2,
    poSelection = 4,
    poWarning = 8,
    poHelp = 16,
    poDisablePrintToFile = 32
};
constexpr TPrintDialogOption poPrintToFile = TPrintDialogOption::poPrintToFile;
constexpr TPrintDialogOption poPageNums = TPrintDialogOption::poPageNums;
constexpr TPrintDialogOption poSelection = TPrintDialogOption::poSelection;
constexpr TPrintDialogOption poWarning = TPrintDialogOption::poWarning;
constexpr TPrintDialogOption poHelp = TPrintDialogOption::poHelp;
constexpr TPrintDialogOption poDisablePrintToFile = TPrintDialogOption::poDisablePrintToFile;

class TPrintDialogOptions {
public:
    TPrintDialogOptions() = default;
    TPrintDialogOptions(std::initializer_list<TPrintDialogOption> l)
    {
        for (auto o : l)
            *this << o;
    }
    bool Contains(TPrintDialogOption o) const { return (FBits & static_cast<unsigned>(o)) != 0; }
    TPrintDialogOptions& operator<<(TPrintDialogOption o) { FBits |= static_cast<unsigned>(o); return *this; }
    TPrintDialogOptions& operator>>(TPrintDialogOption o) { FBits &= ~static_cast<unsigned>(o); return *this; }
    bool operator==(const TPrintDialogOptions&) const = default;
private:
    unsigned FBits = 0;
};

class TssQRCommonDialog : public TComponent {
public:
    explicit TssQRCommonDialog(TComponent* AOwner = nullptr);
    ~TssQRCommonDialog() override;
    bool Ctl3D = true;
    int HelpContext = 0;
    // The dialog window while it shows (nullptr otherwise).
    QWidget* Handle() const { return FHandle; }
    // Raised when the dialog window has been made and placed (tests and
    // callers find its controls through Handle()), and when it closes.
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    // Runs the dialog window modally over the program's windows: centred
    // horizontally, one third down the free screen height; OnShow and
    // OnClose around it. Answers whether it was accepted.
    virtual bool RunModalDialog(QDialog* Dialog);
    virtual void DoShow();
    virtual void DoClose();
    QWidget* FHandle = nullptr;
};

class TssQRBasePrintDialog : public TssQRCommonDialog {
public:
    explicit TssQRBasePrintDialog(TComponent* AOwner = nullptr);
    // The global printer object at creation (not owned).
    TPrinter* Printer() const { return FPrinter; }

protected:
    TPrinter* FPrinter;
    QString FDevice, FDriver, FPort;
};

class TssQRPrintDialog : public TssQRBasePrintDialog {
public:
    explicit TssQRPrintDialog(TComponent* AOwner = nullptr);
    ~TssQRPrintDialog() override;

    bool Collate = false;
    int Copies() const { return FCopies; }
    // Also sets the printer's number of copies.
    void SetCopies(int Value);
    int FromPage = 0;
    int ToPage = 0;
    int MinPage = 0;
    int MaxPage = 0;
    bool PrintToFile = false;
    TssQRPrintDlgOptions* luCustData() const { return FCustData.get(); }
    // Refuse the remote-print printer.
    bool OutSetupSkyRemote = false;
    TPrintDialogOptions Options;
    TPrintRange PrintRange = prAllPages;

    // True when the user confirmed.
    bool Execute(TssQRPrintDlgKind Value = TssQRPrintDlgKind::qrNormal);

    // Object names of the dialog's controls (for callers that drive it).
    static constexpr const char* PrinterComboName = "cmbPrinter";
    static constexpr const char* CopiesName = "edtCopies";
    static constexpr const char* CollateName = "chkCollate";
    static constexpr const char* AllPagesName = "rbAll";
    static constexpr const char* SelectionName = "rbSelection";
    static constexpr const char* PageNumsName = "rbPages";
    static constexpr const char* FromPageName = "edtFrom";
    static constexpr const char* ToPageName = "edtTo";
    static constexpr const char* PrintToFileName = "chkPrintToFile";
    static constexpr const char* PortraitName = "rbPortrait";
    static constexpr const char* LandscapeName = "rbLandscape";
    static constexpr const char* OkButtonName = "btnOk";
    static constexpr const char* CancelButtonName = "btnCancel";
    static constexpr const char* HelpButtonName = "btnHelp";

    // The task dialog's library call (MotionKind, request block): answers
    // whether the user confirmed. Unset: the library is missing.
    static std::function<bool(int MotionKind, QByteArray& Request)> TaskDialogFunc;
    // Messages of the dialog (the remote-print refusal, the missing
    // library); default: a warning box with OK.
    static std::function<void(const QString& Text)> MessageFunc;

private:
    bool ExecuteNormal();
    bool ExecuteTask();
    int FCopies = 0;
    std::unique_ptr<TssQRPrintDlgOptions> FCustData;
};
