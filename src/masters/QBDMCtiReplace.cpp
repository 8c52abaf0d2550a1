/*
 * Loads the addresses of customers and suppliers into one list, tracks which rows were changed,
 * and writes the changed ones back. Each row holds its three address lines twice, as edited and as
 * read. UpdateState compares the two and sets the flags by which Store picks its rows, so it has
 * to run after an edit made through SetLine. Store runs one transaction per company code and, once
 * everything is committed, may pass the change on through DMQB_MRL.
 */
#include "masters/QBDMCtiReplace.h"

#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "masters/QBCstmListCommon.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

namespace QBCtiReplace {

QString Line(const TSLCstmAdrsRec& R, int N)
{
    // Any N other than 1 or 2 means the third line; OldLine and SetLine follow the same rule.
    return FixedToStr(N == 1 ? R.ADDRESS1 : N == 2 ? R.ADDRESS2 : R.ADDRESS3, 100);
}

QString OldLine(const TSLCstmAdrsRec& R, int N)
{
    return FixedToStr(N == 1 ? R.OLD_ADDRESS1 : N == 2 ? R.OLD_ADDRESS2 : R.OLD_ADDRESS3, 100);
}

void SetLine(TSLCstmAdrsRec& R, int N, const QString& Text)
{
    // Changes the text alone. The flags still describe the old text until UpdateState is called.
    if (N == 1)
        StrToFixed(R.ADDRESS1, 100, Text);
    else if (N == 2)
        StrToFixed(R.ADDRESS2, 100, Text);
    else
        StrToFixed(R.ADDRESS3, 100, Text);
}

QString CellText(const TSLCstmAdrsRec& R)
{
    // Empty lines are kept, so the text has three lines whatever the address and the position in
    // the cell matches the line number.
    return Line(R, 1) + QStringLiteral("\r\n") + Line(R, 2) + QStringLiteral("\r\n") + Line(R, 3);
}

bool IsOver(const QString& L)
{
    // The fields hold up to 100 characters, more than may be stored, so a line that is too long
    // can stay in the list until it is shortened. Exactly 40 still fits; 41 is over.
    return ByteLength(L) > 40;
}

void UpdateState(TSLCstmAdrsRec& R)
{
    bool over = false, diff = false;
    for (int n = 1; n <= 3; ++n) {
        over = over || IsOver(Line(R, n));
        diff = diff || Line(R, n) != OldLine(R, n);
    }
    // Too long wins over changed: one line over the limit withholds the whole row from the store.
    // A line edited to 50 sets IsOverAddress; shortened to 38 and still different from the old
    // text, the row becomes storable.
    if (over) {
        R.IsOverAddress = true;
        R.IsFinishedChg = false;
    } else if (diff || R.IsFinishedChg) {
        // A row once changed stays changed while its lines fit.
        R.IsOverAddress = false;
        R.IsFinishedChg = true;
    } else {
        // Back to the lines as read: nothing to store.
        R.IsOverAddress = false;
    }
}

} // namespace QBCtiReplace

TDMCheCstmAdrs::TDMCheCstmAdrs(TComponent* AOwner) : TDM_001(AOwner) {}

TDMCheCstmAdrs::~TDMCheCstmAdrs() = default;

void TDMCheCstmAdrs::MakeCstmAdrsLst(int LK_Code, QList<TSLCstmAdrsRec>& FList, bool IsDspMsg)
{
    FList.clear();
    if (IsDspMsg)
        ShowWaitMessage(nullptr, QStringLiteral("市町村合併に伴う取引先の住所情報変更"), QStringLiteral("読み込み中です・・"));
    try {
        // Customers come first, then suppliers, each in code order. A failure in the second pass
        // leaves the customers already read in FList.
        for (bool toku : {true, false}) {
            TFDQuery q(nullptr);
            q.ConnectionName = DMConnectionName();
            // The join limits the list to partners linked to the login's own group.
            q.SQL->SetText(QStringLiteral("SELECT M.%3 AS ID, M.CSTM_CD, M.CSTM_NM, M.BRANCH_NM, M.POSTNO, M.ADDRESS1, "
                                          "M.ADDRESS2, M.ADDRESS3 FROM %1 M JOIN %2 L ON L.CSTM_CD = M.CSTM_CD AND "
                                          "L.LINK_CD = :L WHERE M.CSTM_CD <> 999999 ORDER BY M.CSTM_CD")
                               .arg(CstmSide(toku).MasterTable, CstmSide(toku).LinkTable, CstmSide(toku).IdColumn));
            q.ParamByName(QStringLiteral("L"))->Value = TLK_EXEINFO.LinkCd;
            q.Open();
            while (!q.Eof()) {
                TSLCstmAdrsRec r;
                auto S = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->GetAsString(); };
                r.ID = q.FieldByName(QStringLiteral("ID"))->GetAsInteger();
                r.KANYO_CD = LK_Code;
                r.QB_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger();
                StrToFixed(r.CSTM_NM, 32, S("CSTM_NM"));
                StrToFixed(r.BRANCH_NM, 32, S("BRANCH_NM"));
                StrToFixed(r.YUBIN_NO, 10, S("POSTNO"));
                StrToFixed(r.ADDRESS1, 100, S("ADDRESS1"));
                StrToFixed(r.ADDRESS2, 100, S("ADDRESS2"));
                StrToFixed(r.ADDRESS3, 100, S("ADDRESS3"));
                // Both copies start equal, so a row nobody edits shows no difference and isn't
                // stored.
                StrToFixed(r.OLD_ADDRESS1, 100, S("ADDRESS1"));
                StrToFixed(r.OLD_ADDRESS2, 100, S("ADDRESS2"));
                StrToFixed(r.OLD_ADDRESS3, 100, S("ADDRESS3"));
                // Customers and suppliers are read from separate tables, so the code alone doesn't
                // identify a row; Store needs this flag to choose the table.
                r.IS_TOKUISAKI = toku;
                FList << r;
                q.Next();
            }
            q.Close();
        }
    } catch (...) {
        // The wait window has to be closed on this path too, before the exception goes on to the
        // caller.
        if (IsDspMsg)
            CloseWaitMessage();
        throw;
    }
    if (IsDspMsg)
        CloseWaitMessage();
}

void TDMCheCstmAdrs::MakeCstmAdrsLstQB4(int LK_Code, QList<TSLCstmAdrsRec>& FList, bool IsDspMsg)
{
    MakeCstmAdrsLst(LK_Code, FList, IsDspMsg);
}

bool TDMCheCstmAdrs::UpdCstmCstmMstr(int LK_Code, const QList<TSLCstmAdrsRec>& FList, const QString& MenuId)
{
    return Store(LK_Code, FList, MenuId, true);
}

bool TDMCheCstmAdrs::UpdCstmCstmMstrQB4(int LK_Code, const QList<TSLCstmAdrsRec>& FList, const QString& MenuId)
{
    // Differs from UpdCstmCstmMstr in the last argument alone: the rows are stored the same way,
    // but DMQB_MRL->UpdateData is not called.
    return Store(LK_Code, FList, MenuId, false);
}

bool TDMCheCstmAdrs::Store(int /*LK_Code*/, const QList<TSLCstmAdrsRec>& FList, const QString& MenuId, bool Notify)
{
    // The right and the working mode are checked here as well: a peer PC
    // or a user without the update right changes no shared partner rows.
    if (TLK_EXEINFO.PcRole == 1 || !CanUpdateMenu(MenuId)) {
        ErrorMessage(QStringLiteral("更新する権限がありません。"));
        return false;
    }
    ShowWaitMessage(nullptr, QStringLiteral("市町村合併に伴う取引先の住所情報変更"), QStringLiteral("更新中です・・"));
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    const bool mrl = DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0;
    bool ok = true;
    // One run per company code (the screen holds one).
    QList<int> codes;
    for (const TSLCstmAdrsRec& r : FList)
        if (!codes.contains(r.KANYO_CD))
            codes << r.KANYO_CD;
    // Companies are stored independently. With rows of companies 1, 1 and 2 there are two
    // transactions, and a failure in the first doesn't keep the second from being committed; the
    // answer is then still False.
    for (int company : codes) {
        try {
            // Raised inside the try, so a missing connection is logged and shown like any other
            // failure. The handler tests C again for this case.
            if (!C)
                throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
            C->StartTransaction();
            for (const TSLCstmAdrsRec& r : FList) {
                if (r.KANYO_CD != company || !r.IsFinishedChg || r.IsOverAddress)
                    continue;
                const QString table = QBCstmList::MasterTable(r.IS_TOKUISAKI);
                const int n =
                    C->ExecSQL(QStringLiteral("UPDATE %1 SET ADDRESS1 = :A1, ADDRESS2 = :A2, ADDRESS3 = :A3 WHERE CSTM_CD = :C")
                                   .arg(table),
                               {QBCtiReplace::Line(r, 1), QBCtiReplace::Line(r, 2), QBCtiReplace::Line(r, 3), r.QB_CD});
                // No row hit means the partner is no longer there. The error undoes all rows of
                // this company, not just this one.
                if (n == 0)
                    RaiseRowChangedError();
                if (mrl)
                    C->ExecSQL(QStringLiteral("UPDATE %1 SET MRL_UPDATE = 2 WHERE CSTM_CD = :C").arg(table), {r.QB_CD});
            }
            // The masters are not marked changed for the peer PCs: the
            // addresses reach them with the next master pack.
            QBCstmList::WriteStoreLog(MenuId, QString());
            C->Commit();
        } catch (const std::exception& E) {
            if (C && C->InTransaction())
                C->RollbackAll();
            // Closed before the error box opens, so the wait window isn't left up while the user
            // reads the message.
            CloseWaitMessage();
            // Every failure is reported, not only the database's.
            WriteErrorLog(this, E);
            QBErrorBox(ExceptionText(E));
            ok = false;
        }
    }
    CloseWaitMessage();
    // Runs after the commits and when no company failed. An error from UpdateData is swallowed
    // because the addresses are already stored, and the answer stays True.
    if (ok && Notify && mrl && DMQB_MRL && DMQB_MRL->IsUseLink(TLK_EXEINFO.CompanyCd, QB)) {
        if (DMMAINDB)
            DMMAINDB->Suspend();
        try {
            DMQB_MRL->UpdateData(TLK_EXEINFO.CompanyCd, QB, DB_CSTM);
        } catch (const std::exception&) {
        }
        // Placed after the try block so that DMMAINDB is resumed when the update raised as well.
        if (DMMAINDB)
            DMMAINDB->Resume();
    }
    return ok;
}
