/*
 * Finds the warehouses that a quantity may be split over and merges them into a list of lines. It
 * also settles the split without asking when just one warehouse comes up. The mode decides the
 * query and which half of a record is filled, the FRI or the UKE fields, so a list has to be
 * refreshed with a mode of the same side. The sole-warehouse check runs the same search on an
 * empty list of its own, and the caller's list changes only when the check succeeds.
 */
#include "masters/QBIPSURYOBYSOKO.h"

#include "core/TDM_MOSINFO.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "masters/QBSlipRecords.h"

#include <QVariant>

// srUri issues while srUriMod receives, and srSire receives while srSireMod issues. The stock
// modes and srFuriFuri fall to false as well.
bool SuryoIsIssueSide(TkndSuryo Mode)
{
    switch (Mode) {
    case srUri:
    case srSireMod:
    case srSyuko:
    case srNyukoMod:
    case srFuriUke:
        return true;
    default:
        return false;
    }
}

bool SuryoIsStockMode(TkndSuryo Mode)
{
    return Mode == srZaikoTouroku || Mode == srZaikoTana;
}

namespace {

// The warehouse kinds a mode offers, as a fixed SQL list.
const char* SuryoKinds(TkndSuryo Mode)
{
    // The text goes into the SQL as it stands, not as a parameter, so it must stay a literal.
    switch (Mode) {
    case srSyuko:
    case srSyukoMod:
        return "1, 2";
    case srNyuko:
    case srNyukoMod:
        return "1, 3";
    case srFuriFuri:
    case srFuriUke:
    case srZaikoTana:
        return "1, 2, 3";
    default:
        return "1";
    }
}

} // namespace

// A null List ends the call quietly, a missing connection throws. DM_MOSINFO is needed by all
// modes except srZaikoTouroku.
void MakeSokoCandidates(TkndSuryo Mode, int GoodsSeq, int CstmCD, int BilCstmCD, TObj_List* List)
{
    if (!List)
        return;
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    if (!conn)
        throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
    TFDQuery q;
    q.Connection = conn;
    // The constant 0 stands in the place of STOCK_SU, so one reading loop serves both queries.
    if (Mode == srZaikoTouroku) {
        q.SQL->SetText(QStringLiteral("SELECT SOKO_CD, SOKO_NM, KND_SOKO, 0 FROM QB_SOKOMSTR ORDER BY SOKO_CD"));
    } else {
        if (!DM_MOSINFO)
            throw Exception(QStringLiteral("TDM_MOSINFO is not created"));
        // The collecting warehouse 999999 is no warehouse to choose.
        QString sql = QStringLiteral("SELECT S.SOKO_CD, S.SOKO_NM, S.KND_SOKO, A.STOCK_SU FROM QB_SOKOAMNT A JOIN QB_SOKOMSTR "
                                     "S ON S.SOKO_CD = A.SOKO_CD WHERE A.GOODS_SEQ = :G AND A.PROC_YM = :M AND S.KND_SOKO "
                                     "IN (%1) AND S.SOKO_CD BETWEEN 1 AND 999998")
                          .arg(QLatin1String(SuryoKinds(Mode)));
        // Both codes are bound even if one is 0; that adds nothing, because 0 is already in the IN
        // list.
        const bool byPartner = CstmCD > 0 || BilCstmCD > 0;
        if (byPartner)
            sql += QStringLiteral(" AND S.CSTM_CD IN (0, :C1, :C2)");
        sql += QStringLiteral(" ORDER BY S.SOKO_CD");
        q.SQL->SetText(sql);
        q.ParamByName(QStringLiteral("G"))->SetAsInteger(GoodsSeq);
        q.ParamByName(QStringLiteral("M"))->SetAsInteger(DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM")));
        if (byPartner) {
            q.ParamByName(QStringLiteral("C1"))->SetAsInteger(CstmCD);
            q.ParamByName(QStringLiteral("C2"))->SetAsInteger(BilCstmCD);
        }
    }
    q.Open();
    const bool issue = SuryoIsIssueSide(Mode);
    while (!q.Eof()) {
        const int cd = q.Fields(0)->GetAsInteger();
        const QString nm = q.Fields(1)->GetAsString();
        const int knd = q.Fields(2)->GetAsInteger();
        const Currency stock = Currency::FromRaw(q.Fields(3)->GetAsLargeInt());
        int found = -1;
        // Lines of warehouses that the query did not return stay in the list untouched.
        for (int i = 0; i < List->Count() && found < 0; ++i) {
            const auto* s = static_cast<const TSokoMeisai_Rec*>(List->ItemPtr(i));
            if ((issue ? s->FRI_SOKO_CD : s->UKE_SOKO_CD) == cd)
                found = i;
        }
        // The zeroed record gives a new line quantity 0; a found line is loaded first, so its
        // entered quantity survives the refresh.
        TSokoMeisai_Rec r{};
        if (found >= 0)
            List->ItemByIndex(found, &r);
        if (issue) {
            r.FRI_SOKO_CD = cd;
            StrToFixed(r.FRI_SOKO_NM, 24, nm);
            r.KND_SOKO_FRI = knd;
        } else {
            r.UKE_SOKO_CD = cd;
            StrToFixed(r.UKE_SOKO_NM, 24, nm);
            r.KND_SOKO_UKE = knd;
        }
        r.WKST_STOCK_SU = stock;
        if (found >= 0)
            List->Update(found, &r);
        else
            List->Add(&r);
        q.Next();
    }
}

bool SuryoTakeSoleWarehouse(TkndSuryo Mode, const TMeisai_Rec& Rec, int CstmCD, int BilCstmCD, TObj_List* List)
{
    if (!List || SuryoIsStockMode(Mode) || Mode == srFuriFuri || Mode == srFuriUke)
        return false;
    TObj_List offered(static_cast<int>(sizeof(TSokoMeisai_Rec)));
    MakeSokoCandidates(Mode, Rec.GOODS_SEQ, CstmCD, BilCstmCD, &offered);
    // None or several on offer: List is still as the caller gave it.
    if (offered.Count() != 1)
        return false;
    TSokoMeisai_Rec r{};
    offered.ItemByIndex(0, &r);
    const bool issue = SuryoIsIssueSide(Mode);
    // The work fields are set here because this line does not pass through the window, which would
    // otherwise fill them.
    r.WK_IS_FRI_MEI = issue;
    r.WK_SOKO_CD = issue ? r.FRI_SOKO_CD : r.UKE_SOKO_CD;
    r.TRD_SU = Rec.TRD_SU;
    List->Clear();
    List->Add(&r);
    return true;
}
