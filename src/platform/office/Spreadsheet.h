#pragma once
// The spreadsheet program of this computer (the office suite's Calc, started
// as "soffice" or "localc"), which opens a written file for the user and
// turns a CSV file into a workbook: the
// program opens the CSV form with its own reading of numbers and dates,
// fits every column to its contents (what its CSV import does) unless
// asked not to, names the
// one sheet after the CSV file and saves it in the binary workbook format
// (".xls").
//
// How it runs here:
// - The program is looked for by name, never through a shell, in the
//   absolute folders of PATH, then in /usr/bin and in the suite's own
//   program folder (/usr/lib/libreoffice/program); "soffice" before
//   "localc" in each folder.
// - It runs headless with an argument list, with a user profile of its own
//   in a temporary folder (so that it runs beside an office the user has
//   open and never touches the user's settings), inside a process group of
//   its own that is ended whole when it overruns its time.
// - The CSV is read as this system's export writes it: code page 932,
//   fields separated by commas, texts in double quotes.
#include <QString>
#include <QStringList>

// The program's path; empty when it is not installed.
QString SpreadsheetProgram();

// Opens File for the user in the spreadsheet program: the program is
// started on its own (not waited for, left running when this program
// ends) with the file's absolute path as its one argument, never through a
// shell. False when no program is installed or it could not be started.
bool OpenInSpreadsheetProgram(const QString& File);

// Tests: the folders looked in (an empty list restores the usual ones) and
// the time a conversion may take (0 restores the usual two minutes).
void SetSpreadsheetSearchFolders(const QStringList& Folders);
void SetSpreadsheetTimeout(int Milliseconds);

enum class TSheetConversion {
    Done,       // the workbook stands at the asked place
    NoProgram,  // no spreadsheet program is installed
    Failed,     // the program could not be started, ended in error or overran
    NoFile,     // the program ended but saved no workbook
};

// Converts CsvFile (code page 932) into the workbook OutDir/<base>.xls,
// <base> being the CSV file's name without its extension. OutDir must be an
// empty folder of the caller's; WorkDir a folder for the program's profile
// (both temporary, removed by the caller). Workbook gets the produced path.
// FitColumns false: the columns keep the sheet's standard width.
TSheetConversion ConvertCsvToWorkbook(const QString& CsvFile, const QString& OutDir, const QString& WorkDir,
                                      QString* Workbook, bool FitColumns = true);
