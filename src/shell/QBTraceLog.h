#pragma once
// The daily trace log: one text file a day, "<yyyymmdd>.log" in the folder
// of the company database (code page 932, CR LF). Each entry is the date
// "yyyy/mm/dd ", the time "%2d:%2d:%2d", a line break and the payload
// lines. Nothing is written in edition 4 (server). Logging never disturbs
// the work it records: every error while logging is swallowed. When a
// day's file is begun, files of days more than TRACELOG_KEEP_DAYS back are
// deleted.
#include <QString>
#include <exception>

class TObject;

constexpr int TRACELOG_KEEP_DAYS = 30;

// Kinds of WriteTraceLog.
enum TTraceLogKind {
    tlkText = 0,        // the text unchanged
    tlkEnvironment = 1, // program start: the text (processing date) and the environment lines
    tlkStart = 2,       // "Start " + menu id
    tlkEnd = 3,         // "End " + menu id
    tlkEndQB = 4        // "ENDQB" and the text (processing date)
};

// Text: the payload (kind 0), the processing date (kinds 1 and 4) or the
// menu id (kinds 2 and 3); Kind: TTraceLogKind.
void WriteTraceLog(const QString& Text, int Kind);
// An exception entry: "Error=" the engine's own error code, "CODE=" the
// old driver's number (QBDBErrorCode), "Message=", "ClassName=" and
// "OBJECT=" the class and name of Owner (empty when null). Never raises.
void WriteErrorLog(TObject* Owner, const std::exception& E);

// Information entry of the program's event log, source "QB4". There is no
// system event log here: the entry is appended to the per-user file
// "QB4Event.log" (UserDataFolder); errors are ignored.
void WriteEventLogInfo(const QString& Text, int EventId);
QString EventLogFileName();

// The folder of the trace files: the one set here, else the folder of the
// company database file of the "DB_QB2" connection; empty when there is
// none (nothing is written then).
QString TraceLogFolder();
// Tests and the start steps point the log at a folder; empty returns to
// the company database's folder.
void SetTraceLogFolder(const QString& Folder);
// The day's file in TraceLogFolder() ("" without a folder); Ymd 0 = today.
QString TraceLogFileName(int Ymd = 0);
// The stamp that begins an entry: "yyyy/mm/dd " + "%2d:%2d:%2d".
QString TraceLogStamp(int Ymd, int Hour, int Minute, int Second);
