/*
 * Copies the current row of an open query into a fresh TCstmFormRec, column by column by name, and
 * neither moves nor closes the query. The caller has to position it on a row first.
 */
#include "designer/QBDesignLayoutRow.h"

#include "platform/db/FDQuery.h"

TCstmFormRec DesignLayoutRowOf(TFDQuery& Q)
{
    auto num = [&Q](const char* C) { return Q.FieldByName(QString::fromLatin1(C))->GetAsInteger(); };
    // Record members without a column here keep what their declaration gives them.
    TCstmFormRec r;
    r.LAYOUT_SEQ = num("LAYOUT_SEQ");
    r.KND_LAYOUT = num("KND_LAYOUT");
    // Names are at most 40 characters.
    r.LAYOUT_NM = Q.FieldByName(QStringLiteral("LAYOUT_NM"))->GetAsString().left(40);
    r.UPDATE_YMD = num("UPDATE_YMD");
    r.IS_DOT = num("IS_DOT");
    r.IS_VRM_FORM = num("IS_VRM_FORM");
    r.IS_MUKO = num("IS_MUKO");
    r.DSP_ORDER = num("DSP_ORDER");
    r.IS_AVAILABLE = num("IS_AVAILABLE");
    r.CNT_LINES = num("CNT_LINES");
    r.IS_CSTM_FORM = num("IS_CSTM_FORM");
    r.IS_HYOSI = num("IS_HYOSI");
    r.KND_PRT_ORDER = num("KND_PRT_ORDER");
    r.IS_PRT_HIKAE_WITH_SOFU = num("IS_PRT_HIKAE_WITH_SOFU");
    r.IS_COLOR_OVL = num("IS_COLOR_OVL");
    r.OVL_COLOR = num("OVL_COLOR");
    return r;
}
