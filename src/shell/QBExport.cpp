/*
 * Turns the cells of a grid or the records of a query into lines of text and saves them as one
 * file the user picks. The exporters first collect every line in memory, then hand the finished
 * list to one shared save step, which asks for the file, writes it, remembers the folder and
 * records the export. Nothing is asked or written until the lines are complete, so a failure while
 * reading data leaves no file behind. The save dialog, the overwrite question, the error box and
 * the log writer are module-wide functions that can be replaced.
 */
#include "shell/QBExport.h"

#include "controls/ssFileDialog.h"
#include "platform/rtl/AtomicFile.h"
#include "controls/ssMessageDialog.h"
#include "controls/ssStringGrid.h"
#include "controls/ssDBGridColumns.h"
#include "controls/ssVirDBGrid.h"
#include "shell/QBTraceLog.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Forms.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringEncoder>
#include <cerrno>

namespace {

TExportFileDialogFunc QBExportDialogFunc;
TExportQuestionFunc QBExportQuestionFunc;
TExportMessageFunc QBExportMessageFunc;
TExportLogFunc QBExportLogFunc;

const QString& QBExportOverwriteText()
{
    static const QString s = QStringLiteral("'%S'\nこのファイルは既に存在します。\n上書きしますか？");
    return s;
}

// Code 0 comes from callers that have no error number to show: the refusal of a multi-line cell, a
// failed log entry and a file error outside the mapped ones.
void QBExportShowError(const QString& Text, int ErrorCode)
{
    if (QBExportMessageFunc) {
        QBExportMessageFunc(Text, ErrorCode);
        return;
    }
    TssMessageDialog dlg;
    dlg.Title = QStringLiteral("エラー");
    dlg.Msg = Text;
    dlg.SystemName = ApplyEditionName(QStringLiteral("ＱＢ２"));
    dlg.ErrorCode = ErrorCode;
    dlg.IconType = mtError;
    dlg.SetButtons({dbkOk});
    dlg.DefaultButton = dbkOk;
    dlg.Execute();
}

bool QBExportAskOverwrite(const QString& FileName)
{
    // The built-in text stands in when the string table has no entry 4548. Both must carry one
    // string placeholder, because Format puts the file name there.
    QString fmt = LoadStr(4548);
    if (fmt.isEmpty())
        fmt = QBExportOverwriteText();
    const QString text = Format(fmt, FileName);
    if (QBExportQuestionFunc)
        return QBExportQuestionFunc(text);
    TssMessageDialog dlg;
    dlg.Title = QStringLiteral("確認");
    dlg.Msg = text;
    dlg.SystemName = ApplyEditionName(QStringLiteral("ＱＢ２"));
    dlg.IconType = mtConfirmation;
    dlg.SetButtons({dbkYes, dbkNo});
    dlg.DefaultButton = dbkYes;
    // Only Yes permits the replacement; any other way the box ends counts as No.
    return dlg.Execute() == dmrYes;
}

// A filter of the system's form ("Text|*.a;*.b|Text|*.c") as Qt's name
// filters; a description that names its patterns stays as it is.
QStringList QBExportNameFilters(const QString& Filter)
{
    QStringList out;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    // Parts are read in pairs of description and pattern: "Text|*.a;*.b" becomes "Text (*.a *.b)".
    // A last description without a pattern has no partner and is dropped. When the description
    // already holds a bracket, its pattern part is ignored, so the patterns in the brackets are
    // the ones that count.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& desc = parts.at(i);
        out << (desc.contains(QLatin1Char('(')) ? desc
                                                 : desc + QStringLiteral(" (") +
                                                       QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                                                       QStringLiteral(")"));
    }
    return out;
}

bool QBExportRunDialog(const QString& InitialDir, const QString& DefaultName, QString& FileName,
                       const QString& Filter = QStringLiteral("テキスト文書 (*.txt)|*.txt"),
                       const QString& DefaultExt = QStringLiteral("TXT"))
{
    // A replaced dialog sees neither Filter nor DefaultExt, so it must answer a name that already
    // carries its extension.
    if (QBExportDialogFunc)
        return QBExportDialogFunc(InitialDir, DefaultName, FileName);
    // Without a title of its own the dialog would carry the toolkit's.
    QFileDialog dlg(nullptr, QStringLiteral("名前を付けて保存"), InitialDir);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(DefaultExt);
    dlg.setNameFilters(QBExportNameFilters(Filter));
    // The overwrite question is our own (with its own text).
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.selectFile(DefaultName);
    ssPrepareQtFileDialog(dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = dlg.selectedFiles().first();
    return true;
}

// The caption of the form a grid belongs to: its owner when that is a
// form, else the form it lies on.
QString QBExportFormCaption(TWinControl* Grid)
{
    if (!Grid)
        return QString();
    // The owner is asked before the parent form. ExportListDBText depends on this: its temporary
    // grid is given the screen as owner, and that is how the screen's caption reaches the proposed
    // file name.
    if (auto* owner = dynamic_cast<TForm*>(Grid->Owner()))
        return owner->Caption();
    if (TForm* form = Grid->ParentForm())
        return form->Caption();
    return QString();
}

// Asks for the file until the user cancels or picks one that may be
// written (a writable folder; an existing file only after Yes).
bool QBExportChooseFile(const QString& Caption, QString& FileName)
{
    return ChooseExportFile(GetExportFolder(), GetExportDefaultFileName(Caption), QStringLiteral("テキスト文書 (*.txt)|*.txt"),
                            QStringLiteral("TXT"), FileName);
}

}  // namespace

bool ChooseExportFile(const QString& Folder, const QString& Proposed, const QString& Filter, const QString& DefaultExt,
                      QString& FileName)
{
    const QString& folder = Folder;
    const QString& proposed = Proposed;
    // Each refusal opens the dialog again with the same folder and proposal, not with the name
    // just refused. FileName is set only on success, so a caller's value survives a cancel. A
    // dialog that answers true with an empty name is treated as cancelled.
    for (;;) {
        QString chosen;
        if (!QBExportRunDialog(folder, proposed, chosen, Filter, DefaultExt) || chosen.isEmpty())
            return false;
        const QFileInfo info(chosen);
        // The folder is tested before the overwrite question, so the user is not asked to confirm
        // replacing a file in a folder that would then be refused.
        if (!CanWriteFolder(info.absolutePath(), 0, true))
            continue;
        if (info.exists() && !QBExportAskOverwrite(chosen))
            continue;
        FileName = chosen;
        return true;
    }
}

namespace {

// The string-table text of a file error (1356 ... 1362) with the error
// number shown beside it; other errors answer the system's own text.
void QBExportFileError(int Errno, const QString& SystemText, bool AllowWriteError)
{
    struct TMap {
        int Id;
        int Code;
    };
    // Id 0 means "no text of our own". It leads to the system's text below, shown with code 0.
    TMap m{0, 0};
    // Several system errors share one text: a full disk, an exceeded quota and a file grown too
    // large all become text 1361 shown with number 112.
    switch (Errno) {
    case ENOENT:
    case ENOTDIR: m = {1357, 3}; break;
    case EMFILE:
    case ENFILE: m = {1358, 4}; break;
    case EACCES:
    case EPERM:
    case EROFS: m = {1359, 5}; break;
    case EBUSY:
    case ETXTBSY: m = {1360, 32}; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: m = {1361, 112}; break;
    case EIO:
        // The data-grid style exports pass false here, so for them an input/output error keeps the
        // system's text and code 0 instead of 1362 and 29.
        if (AllowWriteError)
            m = {1362, 29};
        break;
    default: break;
    }
    QString text;
    if (m.Id != 0) {
        text = LoadStr(m.Id);
        // Only the disk-full text has a built-in substitute. Another mapped error whose table
        // entry is empty shows the system's text but keeps its mapped number.
        if (text.isEmpty() && m.Id == 1361)
            text = QStringLiteral("ディスクの空き容量がありません。");
    }
    if (text.isEmpty())
        text = SystemText;
    QBExportShowError(text, m.Code);
}

// Writes the lines (code page 932, CR LF) and reports a failure.
bool QBExportWriteFile(const QString& FileName, const QStringList& Lines, bool AllowWriteError)
{
    QStringEncoder enc("windows-31j");
    QByteArray bytes;
    for (const QString& line : Lines) {
        bytes += enc.encode(line);
        // The last line gets its line end too; an empty list gives an empty file.
        bytes += "\r\n";
    }
    TAtomicFile file(FileName);
    // The order matters: Commit is reached only after the open succeeded and the full byte count
    // was taken, so a short write counts as a failure and is not committed. The error number and
    // text are read from the same file object right after the step that failed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.Commit()) {
        QBExportFileError(file.ErrorNumber(), file.errorString(), AllowWriteError);
        return false;
    }
    return true;
}

// After a successful save: the folder is remembered and the export logged.
void QBExportAfterSave(const QString& FileName, const QString& MenuId, bool LogOutput, bool ControlLog)
{
    // The folder is stored before the log is considered, so it is remembered also when logging is
    // off or fails.
    SaveExportFolder(QFileInfo(FileName).absolutePath());
    if (!LogOutput || TLK_EXEINFO.EBookEdition == 1 || !QBExportLogFunc)
        return;
    try {
        if (ControlLog)
            QBExportLogFunc(QBEXPORT_LOGKIND_CONTROL, MenuId, FileName, true);
        else
            QBExportLogFunc(QBEXPORT_LOGKIND_COMMON, QString(), FileName, false);
    } catch (const std::exception& e) {
        // The log's writer has rolled its transaction back. The file stays
        // written and the export counts as done, but the user is told that
        // its log line is missing.
        WriteErrorLog(nullptr, e);
        QBExportShowError(QString::fromUtf8(e.what()), 0);
    }
}

// False covers both a cancel and a failed write; callers can't tell them apart, but a failed write
// has already been shown. A failed log entry still gives true, because the file exists by then.
bool QBExportSave(TWinControl* Grid, const QStringList& Lines, const QString& MenuId, bool LogOutput, bool ControlLog,
                  bool AllowWriteError)
{
    QString fileName;
    if (!QBExportChooseFile(QBExportFormCaption(Grid), fileName))
        return false;
    if (!QBExportWriteFile(fileName, Lines, AllowWriteError))
        return false;
    QBExportAfterSave(fileName, MenuId, LogOutput, ControlLog);
    return true;
}

QStringList QBExportCellLines(const QString& Text)
{
    return TssMultiLineAttribute::SplitLines(Text);
}

QString QBExportFlatValue(QString Text)
{
    // The pair goes first so that it becomes one blank: "a", CR, LF, "b" gives "a b". The loop
    // alone would make two blanks of it.
    Text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : Text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return Text;
}

// The line form of the data-grid export: every value flattened and followed
// by a tab, the last one included.
QString QBExportDBLine(const QStringList& Values)
{
    // Three values give three tabs here, while the joined lines of ExportGridText have two.
    // Anything that reads these files by column sees one more, empty field at the end.
    QString line;
    for (const QString& v : Values)
        line += QBExportFlatValue(v) + QLatin1Char('\t');
    return line;
}

}  // namespace

bool WriteExportTextFile(const QString& FileName, const QStringList& Lines)
{
    return QBExportWriteFile(FileName, Lines, true);
}

void SetExportFileDialogFunc(const TExportFileDialogFunc& Func)
{
    QBExportDialogFunc = Func;
}

void SetExportQuestionFunc(const TExportQuestionFunc& Func)
{
    QBExportQuestionFunc = Func;
}

void SetExportMessageFunc(const TExportMessageFunc& Func)
{
    QBExportMessageFunc = Func;
}

TExportLogFunc SetExportLogFunc(const TExportLogFunc& Func)
{
    // The former function is handed back so that a caller can install its own for a while and then
    // put the old one in place again.
    TExportLogFunc old = QBExportLogFunc;
    QBExportLogFunc = Func;
    return old;
}

QString NormalizeEraDateText(const QString& Text)
{
    // An era name of two characters, the year (or 元), month and day padded
    // to two places with blanks.
    static const QRegularExpression re(QStringLiteral(
        "^(\\p{Han}{2})[ 　]*(元|\\d{1,2})[ 　]*年[ 　]*(\\d{1,2})[ 　]*月(?:[ 　]*(\\d{1,2})[ 　]*日)?$"));
    // Without an ordinary or a full-width blank there is nothing to remove, so most cells skip the
    // pattern match.
    if (!Text.contains(QLatin1Char(' ')) && !Text.contains(QChar(0x3000)))
        return Text;
    // The pattern must cover the whole text: "平成 元年 5月" becomes "平成元年5月", while the same date with
    // a word before it or a blank after it stays as it is. Month and day are not checked for
    // range.
    const QRegularExpressionMatch m = re.match(Text);
    if (!m.hasMatch())
        return Text;
    QString result = m.captured(1) + m.captured(2) + QStringLiteral("年") + m.captured(3) + QStringLiteral("月");
    // The day is optional in the pattern; for a year and month alone this capture is empty and no
    // "日" is added.
    if (m.capturedLength(4) > 0)
        result += m.captured(4) + QStringLiteral("日");
    return result;
}

QString GetExportDefaultFileName(const QString& Caption)
{
    QString name = Caption;
    // Control characters are replaced as well as the reserved ones: "A/B:C" becomes "A_B_C", and
    // the extension is added afterwards.
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c < QLatin1Char(' '))
            c = QLatin1Char('_');
    name += QStringLiteral(".TXT");
    if (IsCloudEdition())
        return name;
    return GetExportFolder() + QLatin1Char('/') + name;
}

bool ExportGridText(TssStringGrid* Grid, const QString& MenuId, bool LogOutput, bool ControlLog)
{
    if (!Grid)
        return false;
    QStringList lines;
    for (int r = 0; r < Grid->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < Grid->ColCount(); ++c) {
            const QStringList parts = QBExportCellLines(Grid->Cells(c, r));
            if (parts.size() > 1) {
                QBExportShowError(QStringLiteral("Multi Lineは切り出せません。"), 0);
                return false;
            }
            // A cell that splits into no lines still adds an empty field, which keeps the later
            // columns in their places.
            cells << NormalizeEraDateText(parts.isEmpty() ? QString() : parts.first());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return QBExportSave(Grid, lines, MenuId, LogOutput, ControlLog, true);
}

bool ExportGridText2(TssStringGrid* Grid, const QString& MenuId, bool LogOutput)
{
    if (!Grid)
        return false;
    QStringList lines;
    for (int r = 0; r < Grid->RowCount(); ++r) {
        QList<QStringList> cells;
        // Starting at 1 keeps a row whose cells are all empty as one line of text. The height is
        // known only after every cell is split, hence the second loop. With cells "a/b" (two
        // lines) and "c", the height is 2 and the output is "a", tab, "c", then "b", tab and an
        // empty field.
        qsizetype height = 1;
        for (int c = 0; c < Grid->ColCount(); ++c) {
            cells << QBExportCellLines(Grid->Cells(c, r));
            height = std::max(height, cells.back().size());
        }
        for (qsizetype n = 0; n < height; ++n) {
            QStringList fields;
            for (const QStringList& cell : cells)
                fields << (n < cell.size() ? NormalizeEraDateText(cell[n]) : QString());
            lines << fields.join(QLatin1Char('\t'));
        }
    }
    return QBExportSave(Grid, lines, MenuId, LogOutput, true, true);
}

bool ExportDBGridText(TssCustomDBGrid* Grid, TFDQuery* Query, const QString& MenuId, bool LogOutput)
{
    if (!Grid)
        return false;
    if (!Query && Grid->DataSource())
        Query = Grid->DataSource()->DataSet();
    TssDBGridColumns* cols = Grid->Columns();
    // The visible columns are gathered once, so the titles and the values of every record follow
    // the same order.
    QList<TssColumn*> shown;
    for (int i = 0; i < cols->Count(); ++i)
        if (cols->Items(i)->Visible())
            shown << cols->Items(i);

    QStringList lines;
    QStringList titles;
    for (TssColumn* col : shown)
        titles << col->Title()->Caption();
    lines << QBExportDBLine(titles);
    // With no query or a closed one, only the title line is exported; the user is still asked for
    // a file.
    if (Query && Query->Active()) {
        QList<TField*> fields;
        // Fields are looked up once, before the walk. A column without a field name or without a
        // matching field keeps a null entry and writes an empty value, so the columns stay under
        // their titles.
        for (TssColumn* col : shown)
            fields << (col->FieldName().isEmpty() ? nullptr : Query->FindField(col->FieldName()));
        // The walk is hidden from the grid; the record the user was on is
        // current again afterwards.
        TDataSetLinks* links = TDataSetLinks::Of(Query);
        links->DisableControls();
        // The mark must be taken before First moves the query off the user's record.
        const TBookmark mark = DataSetGetBookmark(Query);
        try {
            for (Query->First(); !Query->Eof(); Query->Next()) {
                QStringList values;
                for (TField* f : fields)
                    values << (f ? FieldDisplayText(f) : QString());
                lines << QBExportDBLine(values);
            }
        } catch (...) {
            // The same two steps run after a normal walk and after an exception: first back to the
            // marked record if it is still valid, then the controls on again. In the other order
            // the grid would be woken while the query stands elsewhere. Each DisableControls needs
            // its EnableControls on both paths.
            if (DataSetBookmarkValid(Query, mark))
                DataSetGotoBookmark(Query, mark);
            links->EnableControls();
            throw;
        }
        if (DataSetBookmarkValid(Query, mark))
            DataSetGotoBookmark(Query, mark);
        links->EnableControls();
    }
    return QBExportSave(Grid, lines, MenuId, LogOutput, true, false);
}

bool ExportGridRowsDBText(TssStringGrid* Grid, int Rows, const QString& MenuId, bool LogOutput)
{
    if (!Grid)
        return false;
    QStringList lines;
    // Row 0 holds the titles, so Rows is also the index of the last record row. With Rows 0 only
    // the titles are written and the blank row is left out; with Rows 5 in a grid of 4 rows the
    // walk ends at row 3.
    const int last = std::min(Rows, Grid->RowCount() - 1);
    for (int r = 0; r <= last; ++r) {
        QStringList cells;
        for (int c = 0; c < Grid->ColCount(); ++c)
            cells << Grid->Cells(c, r);
        lines << QBExportDBLine(cells);
    }
    return QBExportSave(Grid, lines, MenuId, LogOutput, true, false);
}

bool ExportListDBText(TComponent* Owner, TFDQuery* Query, const QList<TExportDBColumn>& Columns, const QString& MenuId,
                      bool LogOutput)
{
    // This grid is never shown. It only carries the column list and the owner to ExportDBGridText,
    // and it ends with this call.
    TssVirtualDBGrid grid(Owner, nullptr);
    grid.setVisible(false);
    for (const TExportDBColumn& c : Columns) {
        TssColumn* col = grid.Columns()->Add();
        col->SetFieldName(c.FieldName);
        col->Title()->SetCaption(c.Title);
        col->SetVisible(c.Visible);
    }
    // A column's own text stands in for its field's display only for the walk.
    QList<std::pair<TField*, std::function<QString(TField*)>>> saved;
    const auto restore = qScopeGuard([&saved] {
        for (auto& s : saved)
            FieldDisplay(s.first).OnGetText = s.second;
    });
    // A closed query needs no replaced texts, because ExportDBGridText then writes the titles
    // only.
    if (Query && Query->Active())
        for (const TExportDBColumn& c : Columns)
            if (c.Text)
                if (TField* f = Query->FindField(c.FieldName)) {
                    TFieldDisplay& d = FieldDisplay(f);
                    saved << std::pair{f, d.OnGetText};
                    // The column's text function takes no field or record. It reads whatever
                    // record Query stands on, which is right only while ExportDBGridText moves
                    // through the records.
                    d.OnGetText = [text = c.Text](TField*) { return text(); };
                }
    return ExportDBGridText(&grid, Query, MenuId, LogOutput);
}
