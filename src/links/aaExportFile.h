#pragma once
// TaaExportFile / TaaxExportForNetwork: the one component through which the
// extractions ("切り出し") write their rows. The client fills SrcData (a
// header line first), sets the proposed name, folder and kind, and calls
// Execute; the dialog "切り出し先の指定" lets the user pick the folder, the
// name and the kind, and writes
//   - CSV (".CSV"): the lines as SrcData holds them (a field in quotes, inner
//     quotes doubled, when it holds a quote, a comma or a character up to
//     U+0020; a line of one empty field is two quotes), CR LF after every
//     line, code page 932 ("?" for a character without a form there);
//   - tab text (".TXT"): the fields of every line joined by TAB (with
//     AllQuote each in quotes, inner quotes not doubled), CR LF, code page
//     932;
//   - a workbook (".XLS"): the one the spreadsheet program
//     (platform/office/Spreadsheet.h) saves from the CSV form, its columns
//     fitted when AutoFit is set, its sheet named after the CSV file (the
//     name cut to 31 characters); that CSV is written first into the
//     temporary folder and removed once the workbook is in place (after a
//     failure it stays there); where the program is not installed the
//     workbook answers "Excelが見つかりません。", no workbook is written and
//     the dialog stays open.
// Every file is written beside its place and renamed over the old one only
// when complete, so a failed write keeps the old file and leaves no part of
// a new one. The network variant writes into TempDir first and replaces the
// target only by a successful move. "Run" afterwards opens the written file,
// of any kind, in the spreadsheet program; where there is none the file
// still counts as written and "Excelが見つかりません。" says so.
#include "platform/vcl/Classes.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "shell/TFMWGPR_031.h"
#include "util/ssCSV.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TaaMessageBar;
class TLabel;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;

enum TaaExportFileType { aaexptpExcel = 0, aaexptpTabText = 1, aaexptpCSV = 2 };

// Where the dialog is placed: any position other than poDesigned is given
// to the dialog; Top and Left count only with poDesigned.
struct TssDialogPosOption {
    TPosition Position = TPosition::poScreenCenter;
    int Top = 0;
    int Left = 0;
};

// ---- the file forms (the dialog writes these) -------------------------------

// ".XLS", ".TXT", ".CSV".
QString ExportFileExtension(TaaExportFileType Kind);
// The name as "leaving the name field" makes it: upper-cased, its extension
// replaced by (or completed with) the kind's.
QString ExportFileNameForKind(const QString& Name, TaaExportFileType Kind);
// The CSV file of the rows, and the tab text.
QByteArray ExportCsvBytes(const TssCSVData& Data);
QByteArray ExportTabTextBytes(const TssCSVData& Data, bool AllQuote);
// The longest folder + name the dialog accepts.
constexpr int kExportPathMax = 218;

class TaaExportFile : public TComponent {
public:
    explicit TaaExportFile(TComponent* AOwner = nullptr);
    ~TaaExportFile() override;

    QString FileName;   // in: proposed name; out: the name when the dialog closed
    QString OutPutDir;  // in: proposed folder; out: chosen folder, trailing "/"
    bool RunExcel = false;
    TaaExportFileType FileType = aaexptpExcel;
    bool AutoFit = true;
    QString SaveEnvKey; // not empty: folder and input state remembered per user
    TssDialogPosOption PosOption;
    bool AllQuote = false;
    bool ExcludeExcel = false;
    // The dialog's base font, taken when UseDialogBaseFont is set (the base
    // variant only): its size is read against 12 points, the dialog's own.
    // ＭＳ Ｐゴシック, height -16, unless the client sets another.
    TFont DialogBaseFont;
    bool UseDialogBaseFont = false;

    // The rows to write; the dialog never changes them.
    TssCSVData* SrcData() const { return FSrcData.get(); }

    // Shows the dialog modally: mrOk after a file was written, else the
    // result of closing (mrCancel). The request's fields hold the dialog's
    // final values afterwards (after a cancel too).
    virtual TModalResult Execute();

    // Tests drive the dialog while it is shown.
    using TShowHook = std::function<void(class TaaExpFileForm* Form)>;
    static void SetShowHook(TShowHook Hook);

protected:
    virtual class TaaExpFileForm* CreateForm(TComponent* Owner);
    TModalResult RunForm(TaaExpFileForm* Form);

private:
    std::unique_ptr<TssCSVData> FSrcData;
};

class TaaxExportForNetwork : public TaaExportFile {
public:
    explicit TaaxExportForNetwork(TComponent* AOwner = nullptr);
    // A folder in which the file is written first (then moved into place);
    // empty: written directly.
    QString TempDir;

protected:
    TaaExpFileForm* CreateForm(TComponent* Owner) override;
};

// The dialog "切り出し先の指定".
class TaaExpFileForm : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TaaExpFileForm(TComponent* AOwner = nullptr);
    ~TaaExpFileForm() override;

    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // Keyboard navigation of the dialog (Enter forward, F1 back).
    virtual void MoveFocusByKey(QWidget* Sender, Word& Key);
    // Validates nothing further: writes the file of the chosen kind to
    // edtDir + edtName; true when written.
    virtual bool ExportToFile();
    virtual bool ExportToSpreadsheet(const QString& Target);

    // "参照", the name field left, the kind changed, "保存".
    void btnFolderDialogClick();
    void edtNameExit();
    void cbbFileTypeChange();
    void btnSaveClick();

    // The request while the dialog is shown.
    const TssCSVData* fSrcData = nullptr;
    QString fFileName;
    QString fOutPutDir;
    bool fRunExcel = false;
    TaaExportFileType fFileType = aaexptpExcel;
    bool fAutoFit = true;
    QString fSaveEnvKey;
    bool fAllQuote = false;
    bool fExcludeExcel = false;
    bool fImeUse = true;

    TssEdit* edtDir = nullptr;
    TssButton* btnFolderDialog = nullptr;
    TssEdit* edtName = nullptr;
    TssComboBox* cbbFileType = nullptr;
    TssCheckBox* chkRunExcel = nullptr;
    TssButton* btnSave = nullptr;
    TssButton* btnCancel = nullptr;
    TaaMessageBar* rstMessageBar = nullptr;

protected:
    // Asks before an existing target is replaced; false: keep it (No, or
    // the file is in use / may not be written).
    bool ConfirmOverwrite(const QString& Target);
    // Writes the kind's file to Target; false after its message.
    bool WriteKind(const QString& Target);
    void OpenInSpreadsheet(const QString& FileName);
    void ResetMessageBar();

public:
    // The dialog takes Base: its font becomes Base with the size
    // Base size × dialog size / 12, the dialog scales by that ratio, the
    // message bar takes a size one step smaller and the check box and the
    // message bar grow to hold their texts.
    void TakeBaseFont(const TFont& Base);
    // The dialog takes its owner form's font: every control the name and
    // style of Owner, the dialog scaled by Owner's size / its own, and the
    // edits, the list and the buttons moved to clear the widest label.
    void TakeOwnerFont(const TFont& Owner);

private:
    bool fFilling = false;
    TLabel* lblDir = nullptr;
    TLabel* lblName = nullptr;
    TLabel* lblFileType = nullptr;
    TaaExportFileType KindOfItem(int Index) const;
    int ItemOfKind(TaaExportFileType Kind) const;
};

class TaaxExpNetworkForm : public TaaExpFileForm {
    Q_OBJECT

public:
    explicit TaaxExpNetworkForm(TComponent* AOwner = nullptr);
    QString fTempDir;
    bool ExportToFile() override;
};
