#pragma once
// Saving what a grid shows as a tab-separated text file ("切り出し"): the
// user picks the file in a save dialog (extension "TXT", proposed name
// "<export folder>/<caption of the grid's form>.TXT"; in the cloud edition
// the dialog starts in the export folder and proposes the name only), a
// folder that cannot be written is refused and the dialog comes again, an
// existing file is replaced only after
// "'%S'\nこのファイルは既に存在します。\n上書きしますか？" was answered Yes
// (No brings the dialog back). The file is code page 932 with CR LF line
// ends and is written beside its place and renamed into it, so a failed
// or refused export never leaves a damaged file (an old file stays as it
// was). File errors are shown with the string-table texts 1356 to 1362, or
// the system's own text for other errors. After a successful save the
// folder is remembered (SaveExportFolder) and, when asked for, the export
// is recorded in the operation log (never in the electronic-books edition).
//
// Answers true when the file was written.
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>

class TssStringGrid;
class TssCustomDBGrid;
class TFDQuery;
class TComponent;

// Process kinds of the operation-log line of an export.
constexpr int QBEXPORT_LOGKIND_CONTROL = 17;  // company's internal-control log, with the menu
constexpr int QBEXPORT_LOGKIND_COMMON = 13;   // common operation log, no menu, company -1

// Every row from row 0, each cell through NormalizeEraDateText, the cells
// joined by tabs. A cell of several lines refuses the export with
// "Multi Lineは切り出せません。" before anything is asked or written.
//   Grid        the string grid to save
//   MenuId      the menu the export is recorded under
//   LogOutput   record the export in the operation log
//   ControlLog  record it in the company's internal-control log (kind 17,
//               with MenuId) instead of the common operation log (kind 13)
bool ExportGridText(TssStringGrid* Grid, const QString& MenuId, bool LogOutput, bool ControlLog);
// As ExportGridText, but a cell of several lines is written over as many
// text lines as the row's tallest cell has, line n carrying the n-th line of
// every cell (empty fields where a cell has fewer). The export is recorded
// in the internal-control log.
bool ExportGridText2(TssStringGrid* Grid, const QString& MenuId, bool LogOutput);
// The visible columns of a data grid: one line of their titles, then one
// line per record of Query from the first (each column's display text
// followed by a tab; tabs and line breaks inside a value become blanks).
// Query's current record is where it was afterwards. Query null: the
// grid's dataset. Recorded like ExportGridText with ControlLog set.
bool ExportDBGridText(TssCustomDBGrid* Grid, TFDQuery* Query, const QString& MenuId, bool LogOutput);
// A list shown in a string grid (titles in row 0, its Rows records from row
// 1, the grid keeping one blank row when there are none) written as
// ExportDBGridText writes a data grid: the titles, then rows 1 .. Rows, each
// cell's text followed by a tab. Recorded like ExportDBGridText.
bool ExportGridRowsDBText(TssStringGrid* Grid, int Rows, const QString& MenuId, bool LogOutput);
// A screen's list written as ExportDBGridText writes a data grid over Query
// whose columns are Columns in their order: the visible ones titled by
// Title, each record's text from the column's Text (read with Query on that
// record; empty: the field's own display text). The form Owner names the
// proposed file; the fields' own display is theirs again afterwards.
struct TExportDBColumn {
    QString FieldName;
    QString Title;
    bool Visible = true;
    std::function<QString()> Text;
};
bool ExportListDBText(TComponent* Owner, TFDQuery* Query, const QList<TExportDBColumn>& Columns, const QString& MenuId,
                      bool LogOutput);

// An era year-month or era date padded with blanks, as the screens show
// them ("令和 6年 4月", "令和 6年 4月 1日"), loses its padding blanks
// ("令和6年4月", "令和6年4月1日") so that a spreadsheet reads it as a date;
// any other text is answered unchanged.
QString NormalizeEraDateText(const QString& Text);

// The proposed file "<export folder>/<caption>.TXT" for a grid (characters
// that cannot stand in a file name become "_"); the name only in the cloud
// edition.
QString GetExportDefaultFileName(const QString& Caption);

// The save dialog of the exports for a file of another kind: Folder the
// start folder, Proposed the proposed file, Filter in the form
// "Text|*.csv|Text|*.*", DefaultExt added to a name typed without one. The
// dialog comes again until the folder may be written and an existing file
// may be replaced (the overwrite question); false when cancelled.
bool ChooseExportFile(const QString& Folder, const QString& Proposed, const QString& Filter, const QString& DefaultExt,
                      QString& FileName);
// Writes the lines as code page 932 with CR LF, replacing the file whole;
// a failure is shown (as the exports show it) and answers false.
bool WriteExportTextFile(const QString& FileName, const QStringList& Lines);

// ---- replaceable parts (tests answer them; an empty function restores the
// default) ----

// The save dialog: answers false when cancelled. InitialDir: the export
// folder; DefaultName: the proposed file.
using TExportFileDialogFunc = std::function<bool(const QString& InitialDir, const QString& DefaultName, QString& FileName)>;
void SetExportFileDialogFunc(const TExportFileDialogFunc& Func);
// The overwrite question; true for Yes. Default: a "確認" box, Yes/No, Yes
// the default button.
using TExportQuestionFunc = std::function<bool(const QString& Text)>;
void SetExportQuestionFunc(const TExportQuestionFunc& Func);
// Error messages; default: an "エラー" box with the error number.
using TExportMessageFunc = std::function<void(const QString& Text, int ErrorCode)>;
void SetExportMessageFunc(const TExportMessageFunc& Func);
// The operation log (the program installs it at its start; unset, exports
// are not recorded). Kind QBEXPORT_LOGKIND_CONTROL or QBEXPORT_LOGKIND_COMMON;
// MenuId empty for the common log; Note the file name.
using TExportLogFunc = std::function<void(int Kind, const QString& MenuId, const QString& Note, bool ControlLog)>;
// Answers the function set before.
TExportLogFunc SetExportLogFunc(const TExportLogFunc& Func);
