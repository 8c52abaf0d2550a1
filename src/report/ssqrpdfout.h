#pragma once
// The PDF file question of a PDF print: the file name proposal, the file
// dialog of the maker's PDF output library (its SelPDFFile) and the
// overwrite question.
//
// The maker's library is not installed here; SelPDFFile shows a dialog of
// our own with what its dialog asked: the PDF file name (with a browse
// button) and whether to open the PDF afterwards. Callers (tests) can put
// another answerer in its place.
#include <QDateTime>
#include <QString>
#include <functional>

// SelPDFFile: Path holds the proposed full path and receives the chosen
// one; PreviewFlag holds -1 (open the PDF afterwards) or 0 and receives the
// choice. Answers non-zero when the user confirmed, 0 when cancelled.
using TSelPDFFileFunc = std::function<int(QString& Path, int& PreviewFlag)>;
int SelPDFFile(QString& Path, int& PreviewFlag);
// The title of the file question: "PDFファイルに名前を付けて保存", and
// " - " and the document the question is for while one is named
// (TPdfQuestionDocument).
QString PdfFileQuestionCaption();
// Replaces the file dialog (nullptr: back to the dialog).
void SetSelPDFFileFunc(TSelPDFFileFunc Func);

// The overwrite question "<path> は既に存在します。\n上書きしますか？" with
// Yes and No (No the default button): true for Yes. And the warning shown
// when the file cannot be deleted. Replaceable the same way (nullptr: the
// program's confirmation and warning boxes, answered by its message hook
// where one is set).
void SetPdfOverwriteQuestionFunc(std::function<bool(const QString& Caption, const QString& Text)> Func);
void SetPdfWarningFunc(std::function<void(const QString& Caption, const QString& Text)> Func);

// The proposed full path for SkyPDFFileName: the file name without its
// extension, the date and time "yyyyMMddhhmmss", then the extension or
// ".pdf"; in DefaultFolder when the name has no folder, under it when the
// folder is relative.
QString QrPdfProposedPath(const QString& SkyPDFFileName, const QString& DefaultFolder, const QDateTime& Now);
// A chosen path gets ".pdf" unless its extension is ".PDF" in any case.
QString QrPdfWithExtension(const QString& Path);

// The question loop (after the proposal): asks with SelPDFFile until the
// user cancels, picks a file that does not exist, or agrees to overwrite
// one that could be deleted. Path receives the chosen path, PreviewFlag the
// choice; false when cancelled.
bool QrAskPdfFile(QString& Path, int& PreviewFlag);
