/*
 * Loads the link settings from the control row into a TRendoSettings record, tests a proposed
 * change against the slip tables, and writes the new record back. Read gives the stored record;
 * RendoEarliestStartYmd, RendoRefusedRule and RendoSamePcCheck each answer a separate question
 * about a change, and StoreRendoSettings saves it. The store itself tests only the menu
 * permission, so a caller has to run the other checks first. Dates travel as year-month-day
 * integers such as 20240331 and become a QDate only to step by one day.
 */
#include "links/QBRendoSettings.h"

#include "core/QBMasterRecords.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "links/QBInitItem.h"
#include "masters/QBCstmListCommon.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QDate>
#include <algorithm>

namespace {

// The position here is the index into TRendoSettings::Rules, and the markers :R0 to :R5 in
// StoreRendoSettings follow the same order. Reordering one without the others would read a rule
// from one column and store it in another.
const char* const kRendoRuleColumns[6] = {"KND_UR_CAS_SLIP", "KND_UR_URK_SLIP", "KND_UR_RCV_SLIP",
                                          "KND_SI_CAS_SLIP", "KND_SI_KAK_SLIP", "KND_SI_PAY_SLIP"};

TFDConnection* rendoConnection()
{
    return FDManager()->FindConnection(DMConnectionName());
}

// The table name goes into the SQL text because a bind parameter cannot stand for one; the callers
// pass fixed literals. COALESCE turns the null MAX of a table without a matching slip into 0.
int rendoMaxTrdYmd(const char* Table)
{
    return rendoConnection()
        ->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(TRD_YMD), 0) FROM %1 WHERE IS_MUKO <> 1").arg(QLatin1String(Table)))
        .toInt();
}

QString rendoCompanyCode()
{
    return QString::asprintf("%03d", TLK_EXEINFO.CompanyCd);
}

} // namespace

TRendoSettings TRendoSettings::Read()
{
    DM_CTRLINFO->Refresh();
    auto v = [](const char* C) { return DM_CTRLINFO->AsInteger(QString::fromLatin1(C)); };
    TRendoSettings s;
    s.RENDO_START_YMD = v("RENDO_START_YMD");
    // The conditional covers the whole && expression, so edition 4 reads as separate PCs (2) even
    // when the column holds 1.
    s.KND_RENDO = v("KND_RENDO") == 1 && TLK_EXEINFO.Edition != 4 ? 1 : 2;
    s.KND_RENDO_SYSTEM = v("KND_RENDO_SYSTEM");
    for (int i = 0; i < 6; ++i)
        s.Rules[i] = v(kRendoRuleColumns[i]);
    s.IS_RENDO_CSTM_CD = v("IS_RENDO_CSTM_CD");
    s.KND_CSTM_CD_SLIP = v("KND_CSTM_CD_SLIP");
    // A stored value other than 1 or 2, 0 included, is read as 3.
    if (s.KND_CSTM_CD_SLIP != 1 && s.KND_CSTM_CD_SLIP != 2)
        s.KND_CSTM_CD_SLIP = 3;
    s.KND_CLSS_CD_SLIP = v("KND_CLSS_CD_SLIP");
    s.KND_RENDO_OTLN = v("KND_RENDO_OTLN") == 1 ? 1 : 2;
    s.KND_DRFT_RENDO = v("KND_DRFT_RENDO") == 1 ? 1 : 2;
    return s;
}

const char* TRendoSettings::RuleColumn(int Index)
{
    // An index outside 0 to 5 gives an empty string rather than a null pointer.
    return Index >= 0 && Index < 6 ? kRendoRuleColumns[Index] : "";
}

int RendoEarliestStartYmd()
{
    DM_MOSINFO->Refresh();
    int e = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
    const int m = std::max(rendoMaxTrdYmd("QB_URDENPYO"), rendoMaxTrdYmd("QB_SIDENPYO"));
    // A slip dated exactly on the earliest date already pushes the start on by a day. With e
    // 20240201 and m 20240331, m splits into 2024, 3 and 31, and one day later gives 20240401. The
    // test m > 0 keeps a 0 from two empty tables out of QDate, where it would not be a valid date.
    if (m >= e && m > 0) {
        const QDate d = QDate(m / 10000, m / 100 % 100, m % 100).addDays(1);
        e = d.year() * 10000 + d.month() * 100 + d.day();
    }
    return e;
}

bool RendoPendingSlipsBetween(int FromYmd, int ToYmd)
{
    for (const char* t : {"QB_URDENPYO", "QB_SIDENPYO"}) {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IS_MUKO <> 1 AND KND_KW_CNV IN (0, 1) AND TRD_YMD >= :F")
                          .arg(QLatin1String(t));
        // The values are added in the order their markers appear in the SQL, so :T has to come
        // second in both.
        QVariantList p{FromYmd};
        if (ToYmd > 0) {
            sql += QStringLiteral(" AND TRD_YMD <= :T");
            p << ToYmd;
        }
        if (rendoConnection()->ExecSQLScalar(sql, p).toInt() > 0)
            return true;
    }
    return false;
}

// Only the step between 0 and nonzero counts, so a rule going from 1 to 3 passes without a query.
// With Old 1,1,1,1,1,1 and New 1,0,1,1,1,0 the scan stops at index 1, and 1 is returned if slips
// are pending; the change at index 5 is not reported.
int RendoRefusedRule(const TRendoSettings& Old, const TRendoSettings& New, int KwStInpYmd)
{
    int first = -1;
    for (int i = 0; i < 6; ++i)
        if ((Old.Rules[i] == 0) != (New.Rules[i] == 0)) {
            first = i;
            break;
        }
    if (first < 0)
        return -1;
    if (!RendoPendingSlipsBetween(std::max(New.RENDO_START_YMD, KwStInpYmd)))
        return -1;
    return first;
}

// The checks run in a fixed order and stop at the first failure, so one message appears at most.
// The later ones depend on the earlier: the date arithmetic needs the nonzero KwStInpYmd that
// check 455 ensures.
int RendoSamePcCheck(int StartYmd, int KwStInpYmd)
{
    const QString code = rendoCompanyCode();
    const int a = DMQB_MASTER->HdSysLiveChk(code), b = DMQB_MASTER->HdSysLiveChk2(code);
    if (a == 0 && b == 0) {
        ErrorMessage(QStringLiteral("同一のパソコンでＫＷ２が利用されていないため、選択できません。"), {dbkOk}, dbkOk, 453);
        return 453;
    }
    // Reached when at least one of the two results is not 0. A pair of 1 and 0 is refused here,
    // while 2 and 0 goes on, as one result above 1 is enough.
    if (a <= 1 && b <= 1) {
        ErrorMessage(QStringLiteral("ＫＷ２が登録されていないため、\n「同一のパソコンで運用」を選択することはできません。"), {dbkOk},
                     dbkOk, 454);
        return 454;
    }
    if (KwStInpYmd == 0) {
        ErrorMessage(QStringLiteral("関与先コード%1のＫＷ２の立ち上げ支援処理が完了していないため、\n「同一のパソコンで運用」を選択することはできません。")
                         .arg(code),
                     {dbkOk}, dbkOk, 455);
        return 455;
    }
    const QDate d = QDate(KwStInpYmd / 10000, KwStInpYmd / 100 % 100, KwStInpYmd % 100).addDays(-1);
    const int before = d.year() * 10000 + d.month() * 100 + d.day();
    // An input start of 20240401 gives a before of 20240331. If the link starts on 20240401 too,
    // no days lie between the two dates and the query is skipped; if it starts on 20240301,
    // pending slips of March refuse the change.
    if (before >= StartYmd && RendoPendingSlipsBetween(StartYmd, before)) {
        ErrorMessage(QStringLiteral("ＫＷ２に未連動の仕訳があります。\n「仕訳ディスク」を作成してから運用方法を変更してください。"), {dbkOk},
                     dbkOk, 456);
        return 456;
    }
    if (DMQB_MASTER->GetCnt_NeedPrt_Seikyu(before, false) > 0) {
        ErrorMessage(QStringLiteral("請求書の再印刷対象の得意先があります。\n当該得意先の請求締日は、ＫＷ２と連動できない日付になっています。"),
                     {dbkOk}, dbkOk, 457);
        return 457;
    }
    return 0;
}

bool RendoLeavesNewestGeneration(const TRendoSettings& Old, const TRendoSettings& New)
{
    return Old.KND_RENDO_SYSTEM == 4 && New.KND_RENDO_SYSTEM != 4;
}

bool StoreRendoSettings(const TRendoSettings& Old, const TRendoSettings& New, const QString& MenuId)
{
    if (!CanUpdateMenu(MenuId)) {
        WarningMessage(QStringLiteral("更新する権限がありません。"));
        return false;
    }
    TFDConnection* c = rendoConnection();
    // The fixed-folder flag is cleared for generation 4 and for same-PC operation; otherwise the
    // stored flag is left as it is.
    const bool kyoyuOff = New.KND_RENDO_SYSTEM == 4 || New.KND_RENDO == 1;
    try {
        c->StartTransaction();
        if (RendoLeavesNewestGeneration(Old, New)) {
            TDMInitItem init;
            init.Execute();
        }
        QVariantList p{New.RENDO_START_YMD, New.KND_RENDO == 1 ? 1 : 2};
        for (int i = 0; i < 6; ++i)
            p << New.Rules[i];
        p << New.KND_CLSS_CD_SLIP << New.KND_DRFT_RENDO << New.KND_RENDO_SYSTEM << New.KND_CSTM_CD_SLIP << New.IS_RENDO_CSTM_CD
          << New.KND_RENDO_OTLN;
        c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET RENDO_START_YMD = :A, KND_RENDO = :B, KND_UR_CAS_SLIP = :R0,"
                                  " KND_UR_URK_SLIP = :R1, KND_UR_RCV_SLIP = :R2, KND_SI_CAS_SLIP = :R3, KND_SI_KAK_SLIP = :R4,"
                                  " KND_SI_PAY_SLIP = :R5, KND_CLSS_CD_SLIP = :C, KND_DRFT_RENDO = :D, KND_RENDO_SYSTEM = :S,"
                                  " KND_CSTM_CD_SLIP = :K, IS_RENDO_CSTM_CD = :I, KND_RENDO_OTLN = :O"),
                   p);
        if (kyoyuOff)
            c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_KYOYU_RENDO = 0"));
        // Slips whose KND_KW_CNV is neither 0 nor 1 keep the kind they have. Void slips are not
        // filtered out here, unlike in the pending count.
        if (New.KND_CLSS_CD_SLIP != Old.KND_CLSS_CD_SLIP)
            for (const char* t : {"QB_URDENPYO", "QB_SIDENPYO"})
                c->ExecSQL(QStringLiteral("UPDATE %1 SET KND_CLSS_CD_SLIP = :K WHERE KND_KW_CNV IN (0, 1)").arg(QLatin1String(t)),
                           {New.KND_CLSS_CD_SLIP});
        DMQB_MASTER->UpdateKWTairyuYMD(rendoCompanyCode());
        if (TLK_EXEINFO.Edition != 4 && TLK_EXEINFO.PcRole != 1) {
            TWGNRec rec;
            DMQB_MASTER->SetCtrlRendo(rendoCompanyCode(), rec);
        }
        DMQB_MASTER->SetMasterUpdate(false);
        // The log is written before Commit, so an exception from it also leads to the rollback
        // below.
        QBCstmList::WriteStoreLog(MenuId, QString());
        c->Commit();
    } catch (const std::exception& e) {
        c->RollbackAll();
        // Refreshed after the rollback, so that DM_CTRLINFO shows the stored values again and not
        // those of the failed update.
        DM_CTRLINFO->Refresh();
        QBCstmList::ShowStoreError(nullptr, e, 458, 459);
        return false;
    }
    DM_CTRLINFO->Refresh();
    return true;
}
