#pragma once
// Reading the output of an engine service (backup, restore, validation) to
// its end.
//
// The engine answers a request for the next line (isc_info_svc_line) with
// that line or with an empty one. An empty answer means the end only when
// the service has ended; while it still runs the engine marks the empty
// answer as "not ready" (isc_info_data_not_ready). It gives that answer
// when the service fills its small output buffer between two of the
// engine's own looks at it, which a loaded machine makes likely. A reader
// that took it for the end stopped reading, so the service stayed blocked
// on its full buffer; the caller went on while a backup was still writing
// its file (a cut backup) or a restore still held the new database in its
// single-user mode (an open refused as "shutdown", the next restore into
// the file refused as "in use").
#include <QString>
#include <QStringList>
#include <functional>

// Asks the service for its next line: fills Reply (Size bytes) with the
// engine's answer to isc_info_svc_line. A failure of the service raises
// from here (the engine reports it once, at a request for a line).
using TFbServiceLineQuery = std::function<void(unsigned char* Reply, unsigned Size)>;
// Takes one line of the output as the service gives it.
using TFbServiceLineSink = std::function<void(const QString& Line)>;

// Reads the output through Query until the service has ended and answers
// its lines. A failure that Query raises is raised again once the output
// has ended, so that nothing of the failed service still holds a file
// when the caller goes on (a second failure on the way raises at once).
// An answer that is not a line raises EFDDBEngineException naming What.
// OnLine (when given) has each line as it comes, before the next request,
// so that a caller can report a long service while it still runs.
QStringList FbReadServiceOutput(const TFbServiceLineQuery& Query, const QString& What,
                                const TFbServiceLineSink& OnLine = {});
