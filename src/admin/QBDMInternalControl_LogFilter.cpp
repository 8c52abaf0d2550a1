// Log search patterns in the company database (QB_LOGFLTR, QB_LOGFMENU,
// QB_LOGFPROC): the store callbacks of the company manager's
// LogFilterCtrl.
#include "admin/QBDMInternalControl.h"

#include "admin/ssCmnInternalCtrl.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"

#include <QVariant>

namespace {

// Appends to Out without clearing it, so the caller passes an empty list. The integers are kept as
// text (MENU_SEQ 12 becomes "12"), and UpsertFilterData turns them back with toInt. Sql must
// contain :FLTR_SEQ. If the read raises, Q may still be open; ReadLogFilterListData closes it in
// its handler.
void admlogFltrReadList(TFDQuery* Q, const QString& Sql, const char* Field, int FltrSeq, TStringList* Out)
{
    Q->Close();
    Q->SQL->Text = Sql;
    Q->ParamByName(QStringLiteral("FLTR_SEQ"))->AsInteger = FltrSeq;
    Q->Open();
    for (Q->First(); !Q->Eof(); Q->Next())
        Out->Add(QString::number(Q->FieldByName(QLatin1String(Field))->AsInteger));
    Q->Close();
}

// Reads the first selected column by position, so Sql must select the wanted name first. Removing
// duplicates and sorting are left to Sql; the loop adds one item per row as it comes.
void admlogFltrReadNames(TFDQuery* Q, const QString& Sql, TStringList* Out)
{
    Q->Close();
    Q->SQL->Text = Sql;
    Q->Open();
    for (Q->First(); !Q->Eof(); Q->Next())
        Out->Add(Q->Fields(0)->AsString);
    Q->Close();
}

} // namespace

// Works in two passes: the pattern rows are read through qryRead, which is closed before the menu
// and process lists are fetched per pattern through qryRead2. The name lists for the user and
// computer choices come last. An error in any step reaches the caller, and patterns read before it
// may already be in AryFilter.
bool TDMInternalControl::ReadLogFilterListData(TCICLogFilterCtrl* FilterCtrl, TssArray* AryFilter, TStringList* UserIDList,
                                               TStringList* ComputerNameList)
{
    FilterCtrl->ClearData();
    try {
        qryRead->Close();
        // Sorted by number, not by DSP_ORDER. The display position only travels along in
        // DispOrder, so a caller that shows the patterns has to order them by it.
        qryRead->SQL->Text = QStringLiteral("SELECT * FROM QB_LOGFLTR ORDER BY FLTR_SEQ");
        qryRead->Open();
        for (qryRead->First(); !qryRead->Eof(); qryRead->Next()) {
            auto* f = new TCICLogFilter();
            f->UCD = qryRead->FieldByName(QStringLiteral("FLTR_SEQ"))->AsInteger;
            f->FilterName = qryRead->FieldByName(QStringLiteral("FLTR_NM"))->AsString;
            f->DispOrder = qryRead->FieldByName(QStringLiteral("DSP_ORDER"))->AsInteger;
            // The user test has its own flag column, so it can be on with an empty USER_ID. The
            // computer and note tests below have no flag and are derived from their text.
            f->UserIDChk = qryRead->FieldByName(QStringLiteral("IS_SEL_USER_ID"))->AsInteger == 1;
            f->TargetUserID = qryRead->FieldByName(QStringLiteral("USER_ID"))->AsString;
            f->TargetComputerName = qryRead->FieldByName(QStringLiteral("COMPUTER_NM"))->AsString;
            // A stored "PC01" gives an active test, an empty column an inactive one.
            // UpsertFilterData keeps to the same rule by writing an empty text for a test that is
            // off.
            f->ComputerNameChk = !f->TargetComputerName.isEmpty();
            // No column read or written here holds this test, so a loaded pattern has it off with
            // -1 as its target.
            f->BeforeProcChk = false;
            f->TargetBeforeProcUCD = -1;
            f->TargetNote = qryRead->FieldByName(QStringLiteral("LOG_OTLN"))->AsString;
            f->NoteChk = !f->TargetNote.isEmpty();
            f->MenuChk = qryRead->FieldByName(QStringLiteral("IS_SEL_MENU"))->AsInteger == 1;
            f->ProcChk = qryRead->FieldByName(QStringLiteral("IS_SEL_PROC"))->AsInteger == 1;
            AryFilter->Add(f);
        }
        qryRead->Close();
        // Only patterns whose flag is on get their list filled. With IS_SEL_MENU 0, menu rows that
        // exist in QB_LOGFMENU are not loaded.
        for (int i = 0; i < AryFilter->Count(); ++i) {
            auto* f = static_cast<TCICLogFilter*>(AryFilter->Get(i));
            if (f->MenuChk)
                admlogFltrReadList(qryRead2, QStringLiteral("SELECT MENU_SEQ FROM QB_LOGFMENU WHERE FLTR_SEQ = :FLTR_SEQ ORDER BY MENU_SEQ"),
                                   "MENU_SEQ", f->UCD, f->TargetMenuUCDList);
            if (f->ProcChk)
                admlogFltrReadList(qryRead2, QStringLiteral("SELECT KND_PROC FROM QB_LOGFPROC WHERE FLTR_SEQ = :FLTR_SEQ ORDER BY KND_PROC"),
                                   "KND_PROC", f->UCD, f->TargetProcUCDList);
        }
        admlogFltrReadNames(qryRead2, QStringLiteral("SELECT DISTINCT USER_ID FROM QB_USERLOG ORDER BY USER_ID"), UserIDList);
        admlogFltrReadNames(qryRead2, QStringLiteral("SELECT DISTINCT COMPUTER_NM FROM QB_COMPLOG ORDER BY COMPUTER_NM"),
                            ComputerNameList);
    } catch (...) {
        // Either query can be the one that failed, since the helpers run on qryRead2. Both are
        // closed so that the next user of these shared queries does not meet an open one.
        qryRead->Close();
        qryRead2->Close();
        throw;
    }
    return true;
}

// A failed store or delete raises the database's own error (the unwound
// transaction rolls back): the screen tells a key violation or a row held by
// another client from other errors by it.
bool TDMInternalControl::UpsertFilterData(TCICLogFilter* FilterData)
{
    TFDConnection* conn = CompanyConnection();
    TDMICStoreTx tx(conn);
    int seq = FilterData->UCD;
    int order = FilterData->DispOrder;
    // An empty name is passed as a null string value, not as an empty text.
    const QVariant name = FilterData->FilterName.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(FilterData->FilterName);
    // Texts of a test that is off are written empty: the reader turns a
    // non-empty text back into an active test.
    const QString computer = FilterData->ComputerNameChk ? FilterData->TargetComputerName : QString();
    const QString note = FilterData->NoteChk ? FilterData->TargetNote : QString();
    // A negative number marks a new pattern and skips the lookup. A number whose row is gone also
    // yields null, so a pattern deleted in the meantime is inserted again under a new number
    // instead of raising an error.
    const QVariant exists = seq < 0 ? QVariant()
                                    : conn->ExecSQLScalar(QStringLiteral("SELECT FLTR_SEQ FROM QB_LOGFLTR WHERE FLTR_SEQ = :FLTR_SEQ"), {seq});
    if (exists.isNull()) {
        const QVariant maxOrder = conn->ExecSQLScalar(QStringLiteral("SELECT MAX(DSP_ORDER) FROM QB_LOGFLTR"));
        const QVariant maxSeq = conn->ExecSQLScalar(QStringLiteral("SELECT MAX(FLTR_SEQ) FROM QB_LOGFLTR"));
        // With a largest FLTR_SEQ of 7 and a largest DSP_ORDER of 4 the new pattern gets 8 and 5;
        // in an empty table both become 1. The DispOrder the caller set is not used for an insert.
        order = (maxOrder.isNull() ? 0 : maxOrder.toInt()) + 1;
        seq = (maxSeq.isNull() ? 0 : maxSeq.toInt()) + 1;
        conn->ExecSQL(QStringLiteral("INSERT INTO QB_LOGFLTR (FLTR_SEQ, FLTR_NM, DSP_ORDER, IS_SEL_USER_ID, USER_ID, COMPUTER_NM, "
                                     "IS_SEL_MENU, IS_SEL_PROC, LOG_OTLN) VALUES (:FLTR_SEQ, :FLTR_NM, :DSP_ORDER, :IS_SEL_USER_ID, "
                                     ":USER_ID, :COMPUTER_NM, :IS_SEL_MENU, :IS_SEL_PROC, :LOG_OTLN)"),
                      {seq, name, order, FilterData->UserIDChk ? 1 : 0, FilterData->TargetUserID, computer,
                       FilterData->MenuChk ? 1 : 0, FilterData->ProcChk ? 1 : 0, note});
    } else {
        // The value list carries no names and follows the order of the placeholders, so seq stands
        // last here but first in the INSERT. Moving a column in the text means moving its value
        // too.
        conn->ExecSQL(QStringLiteral("UPDATE QB_LOGFLTR SET FLTR_NM = :FLTR_NM, DSP_ORDER = :DSP_ORDER, IS_SEL_USER_ID = :IS_SEL_USER_ID, "
                                     "USER_ID = :USER_ID, COMPUTER_NM = :COMPUTER_NM, IS_SEL_MENU = :IS_SEL_MENU, "
                                     "IS_SEL_PROC = :IS_SEL_PROC, LOG_OTLN = :LOG_OTLN WHERE FLTR_SEQ = :FLTR_SEQ"),
                      {name, order, FilterData->UserIDChk ? 1 : 0, FilterData->TargetUserID, computer, FilterData->MenuChk ? 1 : 0,
                       FilterData->ProcChk ? 1 : 0, note, seq});
    }
    // The lists are replaced as a whole: old rows go first, then the current items are inserted.
    // They are written even when MenuChk or ProcChk is off, although the reader then leaves them
    // out. An item that is not a number would be stored as 0 by toInt.
    conn->ExecSQL(QStringLiteral("DELETE FROM QB_LOGFMENU WHERE FLTR_SEQ = :FLTR_SEQ"), {seq});
    for (int i = 0; i < FilterData->TargetMenuUCDList->Count(); ++i)
        conn->ExecSQL(QStringLiteral("INSERT INTO QB_LOGFMENU (FLTR_SEQ, MENU_SEQ) VALUES (:FLTR_SEQ, :MENU_SEQ)"),
                      {seq, FilterData->TargetMenuUCDList->Strings(i).toInt()});
    conn->ExecSQL(QStringLiteral("DELETE FROM QB_LOGFPROC WHERE FLTR_SEQ = :FLTR_SEQ"), {seq});
    for (int i = 0; i < FilterData->TargetProcUCDList->Count(); ++i)
        conn->ExecSQL(QStringLiteral("INSERT INTO QB_LOGFPROC (FLTR_SEQ, KND_PROC) VALUES (:FLTR_SEQ, :KND_PROC)"),
                      {seq, FilterData->TargetProcUCDList->Strings(i).toInt()});
    tx.Commit();
    // Given to the pattern only once stored.
    FilterData->UCD = seq;
    FilterData->DispOrder = order;
    return true;
}

bool TDMInternalControl::DeleteFilterData(int FilterUCD)
{
    TFDConnection* conn = CompanyConnection();
    TDMICStoreTx tx(conn);
    // The pattern and its two lists go in one transaction, so no list rows stay behind without
    // their pattern. A number that matches no row deletes nothing and still answers true.
    conn->ExecSQL(QStringLiteral("DELETE FROM QB_LOGFLTR WHERE FLTR_SEQ = :FLTR_SEQ"), {FilterUCD});
    conn->ExecSQL(QStringLiteral("DELETE FROM QB_LOGFPROC WHERE FLTR_SEQ = :FLTR_SEQ"), {FilterUCD});
    conn->ExecSQL(QStringLiteral("DELETE FROM QB_LOGFMENU WHERE FLTR_SEQ = :FLTR_SEQ"), {FilterUCD});
    tx.Commit();
    return true;
}
