#include "core/TFMQBTRGETUJI.h"

#include "controls/ssMessageDialog.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQBSTINFO.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/NamedObjects.h"
#include "shell/QBMessage.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QDateTime>
#include <memory>

namespace {

const char* const kGetujiMenuId = "I5_1";
// The lock mark of an exclusive business that keeps other logins out.
const char* const kGetujiLockMark = "KOSHIN";
const char* const kGetujiInterrupted = "月次更新処理を中断しました。";
const char* const kGetujiMutexHeld =
    "他システムで仕訳連動処理、月次更新処理もしくはピア\nＰＣメニューのマスター複写処理が行われているため、\n"
    "%1できません。\n\n他システムの処理完了後、再度処理を行なってください。";
constexpr int kGetujiMutexHeldCode = 772;
const char* const kGetujiAskEnd = "プログラムを終了しますか？";
constexpr int kGetujiStepCount = 4;

TGetujiHooks& getujiHooks()
{
    static TGetujiHooks h;
    return h;
}

bool getujiTell(TGetujiMsgKind Kind, const QString& Msg, int ErrorCode = 0)
{
    if (const auto& f = getujiHooks().Message)
        return f(Kind, Msg, ErrorCode);
    switch (Kind) {
    case TGetujiMsgKind::Question:
        return ConfirmMessage(Msg, {dbkYes, dbkNo}, dbkNo) == dmrYes;
    case TGetujiMsgKind::Info:
        InfoMessage(Msg);
        return true;
    case TGetujiMsgKind::Error:
        ErrorMessage(Msg, {dbkOk}, dbkOk, ErrorCode);
        return true;
    }
    return false;
}

// The progress window of the update: shown at the first step, one bar
// step per step, closed at the last (or by getujiProgressEnd on failure).
void getujiProgress(int Step, const QString& Caption)
{
    if (const auto& f = getujiHooks().Progress) {
        f(Step, kGetujiStepCount, Caption);
        return;
    }
    if (Step <= 1 || !ProgressMessageWindow()) {
        ShowProgressMessage(nullptr, QStringLiteral("月次更新"), Caption);
        SetProgressMax(kGetujiStepCount);
    } else if (TFMQB_WaitMsg* w = ProgressMessageWindow()) {
        w->SetMessage(Caption);
    }
    StepProgress();
    if (Step >= kGetujiStepCount)
        CloseProgressMessage();
}

void getujiProgressEnd()
{
    if (!getujiHooks().Progress && ProgressMessageWindow())
        CloseProgressMessage();
}

TFDConnection* getujiConnection()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社ＤＢに接続されていません。"));
    return c;
}

QDate getujiYmdToDate(int Ymd)
{
    return QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
}

int getujiDateToYmd(const QDate& d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Era texts: "令和6年4月" of a month yyyymm, "令和6年5月1日" of a date.
QString getujiEraMonth(int Ym)
{
    const QDate d(Ym / 100, Ym % 100, 1);
    return d.isValid() ? FormatWareki(QStringLiteral("ggge\"年\"m\"月\""), ssQDateToDateTime(d)) : QString::number(Ym);
}

QString getujiEraDate(int Ymd)
{
    const QDate d = getujiYmdToDate(Ymd);
    return d.isValid() ? FormatWareki(QStringLiteral("ggge\"年\"m\"月\"d\"日\""), ssQDateToDateTime(d))
                       : QString::number(Ymd);
}

// The month rows this unit reads: the cached module, or one of its own when
// the program has none.
struct TGetujiMonths {
    std::unique_ptr<TDM_MOSINFO> Own;
    TDM_MOSINFO* Mos = nullptr;
    TGetujiMonths()
    {
        Mos = DM_MOSINFO;
        if (!Mos) {
            Own = std::make_unique<TDM_MOSINFO>(nullptr);
            Own->Refresh();
            Mos = Own.get();
        }
    }
};

// The lock module: the program's, or one of its own.
struct TGetujiLock {
    std::unique_ptr<TDMQB_LOCK> Own;
    TDMQB_LOCK* Lock = nullptr;
    TGetujiLock()
    {
        Lock = DMQB_LOCK;
        if (!Lock) {
            Own = std::make_unique<TDMQB_LOCK>(nullptr);
            Lock = Own.get();
        }
    }
};

} // namespace

TGetujiHooks SetGetujiHooks(TGetujiHooks Hooks)
{
    TGetujiHooks old = std::move(getujiHooks());
    getujiHooks() = std::move(Hooks);
    return old;
}

TFMQBTRGETUJI::TFMQBTRGETUJI(TComponent* AOwner) : TComponent(AOwner)
{
    SetName(QStringLiteral("FMQBTRGETUJI"));
}

TFMQBTRGETUJI::~TFMQBTRGETUJI() = default;

void TFMQBTRGETUJI::ShiftTradeSlots(TFDConnection* Conn)
{
    // One statement: every right-hand side reads the row as it was, so the
    // totals lose the old slot 1 while the slots move down.
    QString sql = QStringLiteral("UPDATE QB_CSTMTRAD SET TRD_TTL_CNT = TRD_TTL_CNT - TRD_CNT1, "
                                 "TRD_TTL_GAK = TRD_TTL_GAK - TRD_GAK1");
    for (int i = 1; i <= 11; ++i)
        sql += QStringLiteral(", TRD_GAK%1 = TRD_GAK%2, TRD_CNT%1 = TRD_CNT%2").arg(i).arg(i + 1);
    sql += QStringLiteral(", TRD_GAK12 = 0, TRD_CNT12 = 0");
    Conn->ExecSQL(sql);
}

void TFMQBTRGETUJI::MoveProcessingMonths(TFDConnection* Conn)
{
    // The newest month and the same month a year before the one to add
    // (its closing day and place in the fiscal year repeat every year).
    TFDQuery q;
    q.Connection = Conn;
    q.SQL->SetText(QStringLiteral("SELECT PROC_IDX, PROC_YM, ED_YMD, MOS_CNT, CLOSE_DAY, KND_CMTXACC, KND_CMTXRPT "
                                  "FROM QB_MOSINFO WHERE PROC_IDX IN (73, 84)"));
    q.Open();
    bool has84 = false, has73 = false;
    int lastYm = 0, lastEd = 0, lastMosCnt = 0, lastClose = 0, cmtxAcc = 1, cmtxRpt = 1;
    int yearMosCnt = 0, yearClose = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("PROC_IDX"))->AsInteger == 84) {
            has84 = true;
            lastYm = q.FieldByName(QStringLiteral("PROC_YM"))->AsInteger;
            lastEd = q.FieldByName(QStringLiteral("ED_YMD"))->AsInteger;
            lastMosCnt = q.FieldByName(QStringLiteral("MOS_CNT"))->AsInteger;
            lastClose = q.FieldByName(QStringLiteral("CLOSE_DAY"))->AsInteger;
            cmtxAcc = q.FieldByName(QStringLiteral("KND_CMTXACC"))->AsInteger;
            cmtxRpt = q.FieldByName(QStringLiteral("KND_CMTXRPT"))->AsInteger;
        } else {
            has73 = true;
            yearMosCnt = q.FieldByName(QStringLiteral("MOS_CNT"))->AsInteger;
            yearClose = q.FieldByName(QStringLiteral("CLOSE_DAY"))->AsInteger;
        }
    }
    q.Close();
    const QDate lastEdDate = getujiYmdToDate(lastEd);
    if (!has84 || !lastEdDate.isValid())
        throw Exception(QStringLiteral("処理月情報の読み込みに失敗しました"));
    const QDate first = QDate(lastYm / 100, lastYm % 100, 1).addMonths(1);
    const int newYm = first.year() * 100 + first.month();
    const int mosCnt = has73 ? yearMosCnt : lastMosCnt % 12 + 1;
    const int closeDay = has73 ? yearClose : lastClose;
    const int edYmd = getujiDateToYmd(
        QDate(first.year(), first.month(), closeDay <= 0 ? first.daysInMonth() : qMin(closeDay, first.daysInMonth())));
    const int stYmd = getujiDateToYmd(lastEdDate.addDays(1));

    Conn->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_DECISION = 1 WHERE PROC_IDX = 60"));
    Conn->ExecSQL(QStringLiteral("DELETE FROM QB_MOSINFO WHERE PROC_IDX = 1"));
    // Two statements, so that no intermediate index meets one not yet moved.
    Conn->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET PROC_IDX = 1 - PROC_IDX"));
    Conn->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET PROC_IDX = -PROC_IDX WHERE PROC_IDX <= 0"));
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_MOSINFO (PROC_IDX, PROC_YM, ST_YMD, ED_YMD, MOS_CNT, CLOSE_DAY, "
                                 "KND_CMTXACC, KND_CMTXRPT, KND_PRT_GEPPO, KND_PRT_SUII, KND_DECISION) VALUES "
                                 "(84, :PROC_YM, :ST_YMD, :ED_YMD, :MOS_CNT, :CLOSE_DAY, :KND_CMTXACC, "
                                 ":KND_CMTXRPT, 0, 0, 0)"),
                  {newYm, stYmd, edYmd, mosCnt, closeDay, cmtxAcc, cmtxRpt});
}

void TFMQBTRGETUJI::OpenMonthTotals(TFDConnection* Conn)
{
    // After the months moved: index 62 is the month just opened, 61 the one
    // before it. The month rows the postings expect (they add to rows of a
    // month and of every later month, and insert none) are made for the new
    // month, carrying the balances and the stock of the month before.
    const QVariant newYm = Conn->ExecSQLScalar(QStringLiteral("SELECT PROC_YM FROM QB_MOSINFO WHERE PROC_IDX = 62"));
    const QVariant prevYm = Conn->ExecSQLScalar(QStringLiteral("SELECT PROC_YM FROM QB_MOSINFO WHERE PROC_IDX = 61"));
    if (newYm.isNull() || prevYm.isNull())
        throw Exception(QStringLiteral("処理月情報の読み込みに失敗しました"));
    const QVariantList ym{newYm.toInt(), prevYm.toInt()};
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) SELECT A.CSTM_CD, "
                                 "CAST(:N AS INTEGER), A.URK_TOU_ZAN FROM QB_TOKUAMNT A WHERE A.PROC_YM = :P AND NOT "
                                 "EXISTS (SELECT 1 FROM QB_TOKUAMNT B WHERE B.CSTM_CD = A.CSTM_CD AND B.PROC_YM = :N)"),
                  ym);
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_SIREAMNT (CSTM_CD, PROC_YM, KAK_TOU_ZAN) SELECT A.CSTM_CD, "
                                 "CAST(:N AS INTEGER), A.KAK_TOU_ZAN FROM QB_SIREAMNT A WHERE A.PROC_YM = :P AND NOT "
                                 "EXISTS (SELECT 1 FROM QB_SIREAMNT B WHERE B.CSTM_CD = A.CSTM_CD AND B.PROC_YM = :N)"),
                  ym);
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) SELECT A.GOODS_SEQ, "
                                 "A.SOKO_CD, CAST(:N AS INTEGER), A.STOCK_SU FROM QB_SOKOAMNT A WHERE A.PROC_YM = :P AND "
                                 "NOT EXISTS (SELECT 1 FROM QB_SOKOAMNT B WHERE B.GOODS_SEQ = A.GOODS_SEQ AND "
                                 "B.SOKO_CD = A.SOKO_CD AND B.PROC_YM = :N)"),
                  ym);
    // The last purchase price and the stock value stand until a purchase
    // of the new month changes them.
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, SI_LAST_YMD, KND_SI_LAST_CMTX, "
                                 "SI_LAST_PRC_NUKI, SI_LAST_PRC_KOMI, STOCK_GAK_NUKI, STOCK_GAK_KOMI) SELECT A.GOODS_SEQ, "
                                 "CAST(:N AS INTEGER), A.SI_LAST_YMD, A.KND_SI_LAST_CMTX, A.SI_LAST_PRC_NUKI, "
                                 "A.SI_LAST_PRC_KOMI, A.STOCK_GAK_NUKI, A.STOCK_GAK_KOMI FROM QB_GODSAMNT A WHERE "
                                 "A.PROC_YM = :P AND NOT EXISTS (SELECT 1 FROM QB_GODSAMNT B WHERE B.GOODS_SEQ = "
                                 "A.GOODS_SEQ AND B.PROC_YM = :N)"),
                  ym);
}

void TFMQBTRGETUJI::UpdateMonth()
{
    TFDConnection* conn = getujiConnection();
    TGetujiMonths months;
    const int closeYm = months.Mos->AsInteger(60, QStringLiteral("PROC_YM"));
    const int closeSt = months.Mos->AsInteger(60, QStringLiteral("ST_YMD"));
    const int closeEd = months.Mos->AsInteger(60, QStringLiteral("ED_YMD"));
    TGetujiLock lock;

    conn->StartTransaction();
    try {
        if (!lock.Lock->LockDummy(1, QLatin1String(kGetujiMenuId), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID))
            throw Exception(QStringLiteral("他のユーザが更新中のため、月次更新処理を行えませんでした。"));
        // A second workstation may have closed the month since the checks:
        // the month read above must still be the first open one.
        const QVariant ymNow =
            conn->ExecSQLScalar(QStringLiteral("SELECT PROC_YM FROM QB_MOSINFO WHERE PROC_IDX = 60"));
        if (ymNow.isNull() || ymNow.toInt() != closeYm)
            throw Exception(QStringLiteral("処理月が変更されています。"));

        getujiProgress(1, QStringLiteral("取引履歴"));
        ShiftTradeSlots(conn);
        getujiProgress(2, QStringLiteral("元帳履歴"));
        if (const auto& f = getujiHooks().MakeMtrireki)
            f(conn, closeSt, closeEd);
        getujiProgress(3, QStringLiteral("処理月"));
        MoveProcessingMonths(conn);
        OpenMonthTotals(conn);
        if (const auto& f = getujiHooks().WriteOperationLog)
            f(getujiEraMonth(closeYm) + QStringLiteral("の締切処理"));
        conn->Commit();
    } catch (...) {
        conn->Rollback();
        getujiProgressEnd();
        throw;
    }
    FUpdated = true;
    getujiProgress(4, QStringLiteral("終了"));
    // Every screen reads the months from the cache.
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
}

int TFMQBTRGETUJI::Execute()
{
    FUpdated = false;
    const TGetujiHooks& hooks = getujiHooks();
    int closeYm = 0, closeEd = 0, nextSt = 0;
    try {
        TGetujiMonths months;
        closeYm = months.Mos->AsInteger(60, QStringLiteral("PROC_YM"));
        closeEd = months.Mos->AsInteger(60, QStringLiteral("ED_YMD"));
        nextSt = months.Mos->AsInteger(61, QStringLiteral("ST_YMD"));

        // Nobody else may work in the company while its months move.
        TGetujiLock lock;
        QString computer, user = TLK_EXEINFO.UserID;
        if (lock.Lock->IsAnyOneLogin(computer, user, true))
            return 1;
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        getujiTell(TGetujiMsgKind::Error, QStringLiteral("月次更新処理に失敗しました。\n") + QString::fromUtf8(E.what()));
        return 1;
    }
    // A month is closed only once it is over.
    if (TLK_EXEINFO.WorkYmd < nextSt) {
        getujiTell(TGetujiMsgKind::Error, QStringLiteral("「本日の日付」が%1より前のため、\n%2の月次更新処理は行えません。")
                                              .arg(getujiEraDate(nextSt), getujiEraMonth(closeYm)));
        return 1;
    }

    // The maker's other products stay out for the whole update.
    TNamedMutex mutex(LinkMutexName());
    if (!mutex.TryAcquire()) {
        if (mutex.HeldByOther()) {
            getujiTell(TGetujiMsgKind::Error, QString::fromUtf8(kGetujiMutexHeld).arg(QStringLiteral("月次更新")),
                       kGetujiMutexHeldCode);
            return 1;
        }
        WriteTraceLog(QStringLiteral("MRLLOCK: the mutex could not be created"), tlkText);
    }

    if (hooks.CheckInvoices && !hooks.CheckInvoices(closeEd)) {
        getujiTell(TGetujiMsgKind::Info, QString::fromUtf8(kGetujiInterrupted));
        return 1;
    }
    // The backup screen is offered first; the update goes on whether or
    // not the user made one (the question that follows still lets him stop).
    if (hooks.Backup ? !hooks.Backup() : (RunBackupScreen(QStringLiteral("BACKUP")), false)) {
        getujiTell(TGetujiMsgKind::Info, QString::fromUtf8(kGetujiInterrupted));
        return 1;
    }
    // Ask first, then write.
    if (!getujiTell(TGetujiMsgKind::Question,
                    QStringLiteral("%1の月次更新処理を行います。\nよろしいですか？").arg(getujiEraMonth(closeYm))))
        return 1;
    if (hooks.LockExchange && !hooks.LockExchange())
        return 1;

    TGetujiLock lock;
    lock.Lock->UpdPSWDLockMenu(QLatin1String(kGetujiLockMark), TLK_EXEINFO.UserID);
    QString failure;
    try {
        UpdateMonth();
    } catch (const Exception& E) {
        WriteErrorLog(this, E);
        failure = E.Message();
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        failure = QString::fromUtf8(E.what());
    }
    lock.Lock->UpdPSWDLockMenu(QString(), TLK_EXEINFO.UserID);
    if (FUpdated && hooks.AfterUpdate)
        hooks.AfterUpdate(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    if (hooks.UnlockExchange)
        hooks.UnlockExchange();
    mutex.Release();

    if (!FUpdated) {
        getujiTell(TGetujiMsgKind::Error, QStringLiteral("月次更新処理に失敗しました。\n") + failure);
        return 1;
    }
    if (!failure.isEmpty()) {
        // Stored, but the months could not be read again (the month module
        // has told so): the screens would work on the old months, so the
        // program ends.
        return 0;
    }
    getujiTell(TGetujiMsgKind::Info, QStringLiteral("%1の月次更新処理が終了しました。").arg(getujiEraMonth(closeYm)));
    // The user may end the program here (the caller closes its window).
    const bool endProgram = hooks.AskEndProgram
                                ? hooks.AskEndProgram()
                                : getujiTell(TGetujiMsgKind::Question, QString::fromUtf8(kGetujiAskEnd));
    return endProgram ? 0 : 1;
}
