/*
 * Moves a supplier's balance through QBMovePartnerBalance, which customers share, and tells
 * whether slips or bills name the supplier; both fetch the company connection on each call.
 */
#include "masters/QBDMSIIRE.h"

#include "masters/QBDMTOKU.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"

namespace {

TFDConnection* dmsiireConnection()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

} // namespace

TDMQBDMSIIRE::TDMQBDMSIIRE(TComponent* AOwner) : TDM_001(AOwner)
{
    DataModuleCreate(this);
}

TDMQBDMSIIRE::~TDMQBDMSIIRE() = default;

void TDMQBDMSIIRE::KaiKakeZanChange(int LK_MstSiire, Currency LK_GapKaizan, bool& LK_IsMotRoleBack)
{
    // False selects the supplier side: rows with IS_TOKUISAKI 0, the slips in QB_SIDENPYO and the
    // totals in QB_SIREAMNT.
    LK_IsMotRoleBack = QBMovePartnerBalance(dmsiireConnection(), false, LK_MstSiire, LK_GapKaizan);
}

bool TDMQBDMSIIRE::Exist_SiDenpyo_Siire(int LK_MstSiire)
{
    TFDConnection* c = dmsiireConnection();
    const QVariantList p{LK_MstSiire};
    // The results are joined with ||, so the first hit spares the remaining queries.
    auto any = [&](const QString& Sql) { return c->ExecSQLScalar(Sql, p).toInt() > 0; };
    return any(QStringLiteral("SELECT COUNT(DENPYO_ID) FROM QB_SIDENPYO WHERE CSTM_CD = :C"))
           || any(QStringLiteral("SELECT COUNT(*) FROM QB_DRFTMSTR WHERE CSTM_CD = :C AND KND_DRFT = 2"))
           || any(QStringLiteral("SELECT COUNT(*) FROM QB_NSDENPYO WHERE CSTM_CD = :C AND KND_DENPYO_INP IN (13, 14)"));
}
