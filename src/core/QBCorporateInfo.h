#pragma once
// The two files exchanged with the corporate-number search program, which
// both lie in one work folder:
// - InputCorporateInfo.csv, written for the program in the system code page
//   (932) without byte-order mark, one line per partner ended by CR LF:
//   corporate number, code (six digits), name, address, postal code; a
//   field holding a comma, a double quote, a blank or a control character
//   is quoted with inner quotes doubled.
// - OutputCorporateInfo.csv, written by the program (UTF-8; a file in the
//   system code page is read as such), one result per line: corporate
//   number, code, name, address, postal code and the three take-over flags.
//
// The program answers for the partners it was asked about only: a result
// whose code was not in the input file is never taken over.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// One partner handed to the program.
struct TCorporateInputLine {
    QString CorporateNo; // empty unless the search is by number
    int Code = 0;
    QString Name;
    QString Address; // the address lines joined
    QString PostNo;
};

// One result of the program.
struct TCorporateOutputLine {
    QString CorporateNo;
    int Code = 0;
    QString Name;
    QString Address;
    QString PostNo;
    int IsUpdCorporateNo = 0;
    int IsUpdName = 0;
    int IsUpdAddress = 0;
};

// The file names in the work folder.
QString CorporateInputFile(const QString& Folder);
QString CorporateOutputFile(const QString& Folder);

// One field of the input file: trailing half- and full-width blanks are the
// caller's to remove; quoted when it holds a comma, quote, blank or control
// character.
QString CorporateCsvField(const QString& Value);
// Writes InputCorporateInfo.csv anew. False when it could not be written.
bool WriteCorporateInputCsv(const QString& Folder, const QList<TCorporateInputLine>& Lines);
// The codes of the input file (the second field of each line); empty when
// the file is missing.
QSet<int> ReadCorporateInputCodes(const QString& Folder);

// A line split as a comma text: commas separate items, a quoted item may
// hold commas, blanks and doubled quotes, outside quotes a blank or control
// character also ends an item.
QStringList SplitCorporateCommaText(const QString& Line);
// The result file's text: UTF-8 (with or without byte-order mark), else the
// system code page.
QString DecodeCorporateResultFile(const QByteArray& Bytes);
// The non-blank lines of OutputCorporateInfo.csv, each split; empty when the
// file is missing or holds no line.
QList<QStringList> ReadCorporateResultRows(const QString& Folder);
// A result row as a record, texts cut to the record's sizes (13, 32, 120,
// 10). Raises EConvertError when a line has fewer than eight items or a code
// or flag is not an integer.
TCorporateOutputLine CorporateOutputFromRow(const QStringList& Row);
// A one-line address split into three lines of at most 40 display columns;
// a full-width character that would cross the 40th column starts the next
// line; the rest beyond the third line is dropped.
void SplitCorporateAddress(const QString& Address, QString& A1, QString& A2, QString& A3);
// Removes both exchange files of the folder when present.
void RemoveCorporateFiles(const QString& Folder);
