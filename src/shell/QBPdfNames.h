#pragma once
// What names a document's PDF file and the file question asked for it.
#include <QString>

// The name every document's PDF file is proposed under (without folder
// and extension): the company code in three digits, "_" and the document's
// name as part of a file name (PdfFileNamePart); in the cloud edition "_"
// and the date and time follow.
QString PdfDocumentBaseName(const QString& Name);
// Text as part of a file name: trimmed, the characters a file name cannot
// hold (\ / : * ? " < > |) and ".." each replaced by "_".
QString PdfFileNamePart(const QString& Text);

// The document that the PDF file questions asked while the object lives
// are for: a printer that only writes files asks once for each document
// it prints, and each question names its own in its title. A nested
// object takes the place of the outer one until it ends; an empty name
// names none.
class TPdfQuestionDocument {
public:
    explicit TPdfQuestionDocument(const QString& Name);
    ~TPdfQuestionDocument();
    TPdfQuestionDocument(const TPdfQuestionDocument&) = delete;
    TPdfQuestionDocument& operator=(const TPdfQuestionDocument&) = delete;

private:
    QString FOuter;
};
QString GetPdfQuestionDocument();
