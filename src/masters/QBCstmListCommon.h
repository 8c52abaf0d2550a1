#pragma once
// What the partner lists, the hiding, the bulk deletion and the address
// change share: the partner word, the tables of a partner kind (a fixed
// pair, never from input), the operation-log line of a store, the value of
// MRL_UPDATE and the message of a failed store.
#include <QString>
#include <exception>

class TObject;

namespace QBCstmList {

// "得意先" / "仕入先".
QString KindWord(bool IsToku);
// "QB_TOKUMSTR" / "QB_SIREMSTR" and "QB_TOKULINK" / "QB_SIRELINK".
QString MasterTable(bool IsToku);
QString LinkTable(bool IsToku);
// 2 when the shared-master link is in use, else 0.
int MrlUpdateValue();
// One operation-log record (process kind 7) of MenuId with Note, inside the
// caller's transaction; throws when it cannot be written.
void WriteStoreLog(const QString& MenuId, const QString& Note);
// After a rollback: the trace log, then "すでに登録されています。" with
// RegNo for a violated key, "すでに他のクライアントで修正／削除されています。"
// with ChgNo for a row changed by another client, else the error's text.
void ShowStoreError(TObject* Owner, const std::exception& E, int RegNo, int ChgNo);
// A six-digit partner code.
QString Code6(int Code);

} // namespace QBCstmList
