#pragma once
// Database errors as the screens and writers test them. The screens were
// written against an older data-access driver and compare its numbers: 9729
// for a duplicate key, 8708, 10259 and 10260 for a row changed, deleted or
// locked by another client, and the newer layer's 400 for an update that
// found its row changed. Our engine reports its own codes (Firebird SQL
// codes), so an engine error is classified into a kind and the old number
// of that kind.
#include "platform/db/FDError.h"

#include <QString>
#include <exception>
#include <functional>

class TFDConnection;
class TObject;

// The old driver's numbers.
constexpr int QBDB_ERR_KEYVIOL = 9729;      // unique or primary key violated
constexpr int QBDB_ERR_FOREIGNKEY = 9733;   // foreign key (master row) violated
constexpr int QBDB_ERR_RECDELETED = 8708;   // the row was deleted meanwhile
constexpr int QBDB_ERR_UPDATECONFLICT = 10259; // the row was changed by another transaction
constexpr int QBDB_ERR_LOCKED = 10260;      // the row is locked by another transaction
constexpr int QBDB_ERR_ROWCHANGED = 400;    // an update or delete found no row to act on

enum TQBDBErrorKind {
    dbekNone,       // not a database engine error
    dbekUniqueKey,  // duplicate key
    dbekForeignKey, // foreign key violated
    dbekLocked,     // locked, changed or deleted by another client
    dbekOther       // any other engine error
};

// The kind of E; dbekNone unless E is an EFDDBEngineException.
TQBDBErrorKind QBDBErrorKind(const std::exception& E);
// The old driver's number of E: 9729, 9733, 8708, 10259, 10260 or 400 for
// the kinds above, the engine's own code for any other engine error, 0 when
// E is no engine error.
int QBDBErrorCode(const std::exception& E);
// A unique-key violation (9729).
bool IsDuplicateError(const std::exception& E);
// A unique- or foreign-key violation: "すでに登録されています。".
bool IsRegisteredError(const std::exception& E);
// A row changed, deleted or locked by another client (8708, 10259, 10260,
// 400): "すでに他のクライアントで修正／削除されています。".
bool IsChangedByOtherError(const std::exception& E);

// Raised by a writer whose UPDATE or DELETE of a row it had read found no
// row: another client changed or deleted it meanwhile (code 400).
[[noreturn]] void RaiseRowChangedError(const QString& SQL = {});

// The plain error box of the core modules (the exception's text with an OK
// button). The box can be replaced (tests record the text instead of
// showing a dialog); Set answers the function it replaced, an empty
// function restores the dialog.
using TQBErrorBoxFunc = std::function<void(const QString& Msg)>;
void QBErrorBox(const QString& Msg);
TQBErrorBoxFunc SetQBErrorBoxFunc(TQBErrorBoxFunc Func);

// The error's own text (an Exception's message, else what() read in the
// local code page).
QString ExceptionText(const std::exception& E);

// Which key violations a failed store names "すでに登録されています。".
enum class TKeyViolations { Unique, UniqueOrForeign };

// The message of a failed store whose transaction is already undone: the
// trace log for Owner (unless Trace is false), then "すでに登録されています。"
// with DupHelp for a key violation of the given kind, "すでに他のクライアントで
// 修正／削除されています。" with ChangedHelp for a row changed by another
// client, else the error's own text. A help number of -1 leaves that case
// to the error's own text.
void TellStoreError(TObject* Owner, const std::exception& E, TKeyViolations Keys, int DupHelp, int ChangedHelp,
                    bool Trace = true);

// A settings screen's failed store: rolls Conn back when it is in a
// transaction, writes the trace log for Owner and shows the message -
// "すでに登録されています。" with DupHelp for a duplicate key, "すでに他の
// クライアントで修正／削除されています。" with ChangedHelp for a row changed
// by another client, else the error's own text.
void ShowStoreError(TObject* Owner, TFDConnection* Conn, const std::exception& E, int DupHelp, int ChangedHelp);
