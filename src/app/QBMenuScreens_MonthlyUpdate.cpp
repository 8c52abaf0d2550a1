// The monthly update (I5_1) as the program runs it (the backup it offers
// first is the backup screen's own hook): the unprinted-invoice
// check, the peer-exchange lock for the whole
// update, the ledger history and the operation-log line of the closed
// month inside the update's transaction, and afterwards the exchange's
// record of the update, the master pack for the peer PCs and the next
// data-centre upload in full.
#include "admin/QBDMInternalControl.h"
#include "core/TFMQBTRGETUJI.h"
#include "documents/invoices/QBMCSEIKYUCHECK.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "peer/QBMCPtoP.h"
#include "peer/QB_PtoP.h"
#include "peer/QB_UploadDataUtility.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTraceLog.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <memory>

namespace {

const char* const kGetujiMenu = "I5_1";
// What a peer PC shows while the master closes a month.
const char* const kGetujiExchangeLockMsg =
    "マスターＰＣで月次更新処理中です。\n「OK」ボタンを押して一旦処理を中止し、月次更新完了後に再度選択してください。";
// The operation-log kind of a month close.
constexpr int kGetujiLogKind = 9;

// The ledger issue of every partner of one side for the month that closes
// (StYmd..EdYmd): its slips are assigned to a new history row with the
// opening and closing balance and the month's totals, marked to be printed.
// A partner whose ledger was printed through the month's end already, or
// that has neither slips nor balance, gets none.
void getujiSideHistory(TFDConnection* Conn, int Side, int EdYmd)
{
    std::unique_ptr<TDMQBSTMOTO> moto(new TDMQBSTMOTO(nullptr));
    moto->SetMenuString(QString::fromLatin1(kGetujiMenu));
    moto->IS_TOKUISAKI = Side;
    moto->KND_CHOHYO = 1;
    moto->KND_PRT = 2;
    moto->ED_TRD_YMD = EdYmd;
    moto->IS_GENURI_ARI = true;
    QList<int> codes;
    {
        TFDQuery q;
        q.Connection = Conn;
        q.SQL->SetText(Side == 1 ? QStringLiteral("SELECT CSTM_CD FROM QB_TOKUMSTR WHERE CSTM_CD <> 999999 ORDER BY CSTM_CD")
                                 : QStringLiteral("SELECT CSTM_CD FROM QB_SIREMSTR WHERE CSTM_CD <> 999999 ORDER BY CSTM_CD"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            codes << q.Fields(0)->AsInteger;
    }
    for (int code : codes) {
        const QVariant last = Conn->ExecSQLScalar(QStringLiteral("SELECT MAX(CLOSE_YMD) FROM QB_MTRIREKI WHERE CSTM_CD = :C "
                                                                 "AND IS_TOKUISAKI = :T"),
                                                  {code, Side});
        if (!last.isNull() && last.toInt() >= EdYmd)
            continue;
        TMTRIREKI r;
        r.MOTO_SEQ = kMotoOpenSeq;
        r.IS_TOKUISAKI = Side;
        r.CSTM_CD = code;
        r.CLOSE_YMD = EdYmd;
        moto->List_Cstm = {r};
        const bool slips = moto->MakeDenpyoListSyuturyoku(0, r);
        if (!slips && r.ZEN_ZAN == Currency() && r.TOU_ZAN == Currency())
            continue;
        // Not printed yet: the ledger print of the not-yet-printed issues
        // prints it and takes its pages.
        r.ED_PAGE = r.ST_PAGE - 1;
        r.KND_NEED_PRT = 1;
        r.PRT_YMD = 0;
        moto->MakeMtrireki(r);
    }
}

} // namespace

void InstallMonthlyUpdateHooks()
{
    TGetujiHooks h = SetGetujiHooks(TGetujiHooks());
    // The unprinted invoices of every customer up to the end of the month
    // that closes.
    h.CheckInvoices = [](int CloseEdYmd) {
        std::unique_ptr<TFMQBMCSEIKYUCHECK> check(new TFMQBMCSEIKYUCHECK(nullptr));
        check->SetMenuString(QString::fromLatin1(kGetujiMenu));
        const int link = TLK_EXEINFO.LinkCd;
        TLK_EXEINFO.LinkCd = -1;
        int ymd = CloseEdYmd, need = 0, yet = 0, r = 3;
        try {
            r = check->ChkNeedPrt(TFMQBMCSEIKYUCHECK::IsMoth, ymd, need, yet);
        } catch (...) {
            TLK_EXEINFO.LinkCd = link;
            throw;
        }
        TLK_EXEINFO.LinkCd = link;
        if (r == 3)
            return false;
        return !check->MsgNeedPrt(TFMQBMCSEIKYUCHECK::IsMoth, ymd, need, yet);
    };
    h.LockExchange = [] { return LockP2PFolder(QString::fromUtf8(kGetujiExchangeLockMsg)); };
    h.UnlockExchange = [] { UnlockP2PFolder(); };
    h.MakeMtrireki = [](TFDConnection* Conn, int /*StYmd*/, int EdYmd) {
        getujiSideHistory(Conn, 1, EdYmd);
        getujiSideHistory(Conn, 0, EdYmd);
    };
    h.WriteOperationLog = [](const QString& Note) {
        WriteMenuLogLine(TLK_EXEINFO.UserID, QString::fromLatin1(kGetujiMenu), 0, Note, kGetujiLogKind, GetNow());
    };
    h.AfterUpdate = [](const QString& Stamp) {
        WriteP2PLogValue(QStringLiteral("OPERATION"), QStringLiteral("LASTUPDATE"), Stamp);
        try {
            TFMQBMCPtoP p2p;
            p2p.PackMSTData(false, true, true);
        } catch (const std::exception& e) {
            // The update is stored; the next pack (at the latest when the
            // program closes) brings the peer PCs up to date.
            WriteErrorLog(nullptr, e);
        }
        WriteUploadIniValue(QStringLiteral("IsUploadFull"), QStringLiteral("1"));
    };
    SetGetujiHooks(std::move(h));
}
