/*
 * Looks up the highest date and sequence among the slips added to two tables since the last run,
 * and stores them in the company settings. The stored sequences are the starting points of the
 * next run, one for each table. The date is shared by both tables and only moves forward.
 */
#include "peer/QBDMLastSlip.h"

#include "core/TDMMAINDB.h"
#include "core/TDMSUBDB.h"
#include "platform/db/FDConnection.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDate.h"
#include "util/ssWareki.h"

#include <memory>

TDMQBLastSlip::TDMQBLastSlip(TComponent* AOwner) : TDM_001(AOwner) {}

TDMQBLastSlip::~TDMQBLastSlip() = default;

void TDMQBLastSlip::WriteIniLastSlipDate()
{
    if (TLK_EXEINFO.Edition == 4 || !TDMSUBDB::ExistsCompanyWfb())
        return;
    const QString sec = QStringLiteral("TDMQBLastSlip");
    // A missing or non-numeric entry reads as 0, so a first run covers every slip with a sequence
    // above 0.
    const int maxYmd = ReadCompanyIni(sec, QStringLiteral("MaxTrdYMD")).trimmed().toInt();
    const int maxUr = ReadCompanyIni(sec, QStringLiteral("MaxUrDenSeq")).trimmed().toInt();
    const int maxSi = ReadCompanyIni(sec, QStringLiteral("MaxSiDenSeq")).trimmed().toInt();
    std::unique_ptr<TFDConnection> own;
    TFDConnection* conn = nullptr;
    if (DMMAINDB && !DMMAINDB->IsSuspended() && DMMAINDB->dtbMain->Connected()) {
        conn = DMMAINDB->dtbMain;
    } else {
        own.reset(new TFDConnection(nullptr));
        own->Params->SetDatabase(CompanyDatabasePath());
        own->Params->SetCharacterSet(QStringLiteral("UTF8"));
        own->Open();
        conn = own.get();
    }
    // With no new rows, COALESCE turns the NULL of MAX into 0 for both results.
    auto scan = [&](const QString& table, int after, int& ymd, int& seq) {
        // Table names from this unit's two fixed texts only.
        const QVariant y = conn->ExecSQLScalar(
            QStringLiteral("SELECT COALESCE(MAX(TRD_YMD), 0) FROM ") + table + QStringLiteral(" WHERE DENPYO_SEQ > :P1"),
            {after});
        const QVariant s = conn->ExecSQLScalar(
            QStringLiteral("SELECT COALESCE(MAX(DENPYO_SEQ), 0) FROM ") + table + QStringLiteral(" WHERE DENPYO_SEQ > :P2"),
            {after});
        ymd = y.toInt();
        seq = s.toInt();
    };
    int urYmd = 0, urSeq = 0, siYmd = 0, siSeq = 0;
    scan(QStringLiteral("QB_URDENPYO"), maxUr, urYmd, urSeq);
    scan(QStringLiteral("QB_SIDENPYO"), maxSi, siYmd, siSeq);
    // 0 means nothing new. Writing it would make the next run start from the beginning again.
    if (urSeq > 0)
        WriteCompanyIni(sec, QStringLiteral("MaxUrDenSeq"), QString::number(urSeq));
    if (siSeq > 0)
        WriteCompanyIni(sec, QStringLiteral("MaxSiDenSeq"), QString::number(siSeq));
    const int newest = std::max(urYmd, siYmd);
    // With 20240331 stored, new dates 20240305 and 20240402 give 20240402, and both date entries
    // are rewritten. New slips with older dates move only the sequences.
    if (newest > maxYmd) {
        WriteCompanyIni(sec, QStringLiteral("MaxTrdYMD"), QString::number(newest));
        const TssDate d = TssDate::CreateFromSeirekiINT(newest);
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("LastSlipDate"),
                        FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), d.DateTime()));
    }
}
