#pragma once
// What the partner lists, the hiding, the bulk deletion and the address
// change share: the partner word, the tables of a partner kind (a fixed
// pair, never from input), the operation-log line of a store, the value of
// MRL_UPDATE and the message of a failed store.
#include <QString>
#include <exception>

class TObject;

// The side of a partner, customer or supplier. Everything that tells a
// customer screen from its supplier twin follows from it, so a screen that
// names its side once cannot show one side's word and open the other's
// tables or screens. Fixed texts, never from input.
struct TCstmSide {
    bool IsToku;
    QString Word;             // "得意先" / "仕入先"
    QString MasterTable;      // "QB_TOKUMSTR" / "QB_SIREMSTR"
    QString LinkTable;        // "QB_TOKULINK" / "QB_SIRELINK"
    QString IdColumn;         // "TOKU_ID" / "SIIRE_ID"
    QString CodeKindColumn;   // "KND_TOKUISAKI_CD" / "KND_SHIIRESAKI_CD" of QB_CTRLINFO
    QString CodeNextColumn;   // "DEF_TOKUISAKI_CD" / "DEF_SHIIRESAKI_CD" of QB_CTRLINFO
    QString MasterClass;      // "TFMQBRCTOKU" / "TFMQBRCSIIRE": the master screen's settings section
    QString MasterMenuId;     // "H1_1" / "H2_1"
    QString VariantMenuId;    // "C4" / "C5": the master's menu id in the variant programs
    QString HideMenuId;       // "H1_5" / "H2_3"
    QString BulkDeleteMenuId; // "Z2_3" / "Z2_4"
    int Mode;                 // 100 / 200: the master list and the balance correction
    QString BalanceCaption;   // "売掛残高" / "買掛残高": F8 of the master
    // The master's failed store and deletion: a violated key, a row
    // changed by another client.
    int StoreRegisteredNo, StoreChangedNo;   // 493, 494 / 473, 474
    int DeleteRegisteredNo, DeleteChangedNo; // 491, 492 / 471, 472
};
const TCstmSide& CstmSide(bool IsToku);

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
