// TDMQBRNSLIPPost: the statements the sales and purchase postings share.
#include "slips/TDMQBRNSLIPPost.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QHash>

QVariant RnPost_Gak(Currency C) { return C.ToDouble(); }
QVariant RnPost_Su(Currency C) { return qlonglong(C.Raw()); }

TDMQBRNSLIPPost::TDMQBRNSLIPPost(TComponent* AOwner, int IsTokuisaki) : TDM_001(AOwner), FIsTokuisaki(IsTokuisaki)
{
    DataModuleCreate(this);
}

TDMQBRNSLIPPost::~TDMQBRNSLIPPost() = default;

int TDMQBRNSLIPPost::Sign() const { return (Slip_Rec.KND_UPD_DEL == 1 || Slip_Rec.KND_UPD_DEL == 4) ? -1 : 1; }
int TDMQBRNSLIPPost::CountSign() const { return IsNewImage() ? 1 : -1; }
bool TDMQBRNSLIPPost::IsNewImage() const { return Slip_Rec.KND_UPD_DEL == 0 || Slip_Rec.KND_UPD_DEL == 6; }

TFDConnection* TDMQBRNSLIPPost::Connection() const
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        throw Exception(QStringLiteral("Connection [%1] does not exist").arg(DMConnectionName()));
    return C;
}

int TDMQBRNSLIPPost::CtrlInt(const char* Column) const
{
    const QString col = QString::fromLatin1(Column);
    auto it = FCtrlCache.constFind(col);
    if (it != FCtrlCache.constEnd())
        return it.value();
    const int v = Connection()->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_CTRLINFO").arg(col)).toInt();
    FCtrlCache.insert(col, v);
    return v;
}

int TDMQBRNSLIPPost::ProcIdxOf(int Ymd) const { return DM_MOSINFO ? DM_MOSINFO->DateToProcIdx(Ymd) : 0; }
int TDMQBRNSLIPPost::ProcYmOfIdx(int Idx) const
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM")) : 0;
}
int TDMQBRNSLIPPost::ProcYmOf(int Ymd) const { return ProcYmOfIdx(ProcIdxOf(Ymd)); }

bool TDMQBRNSLIPPost::LineByGoods() const { return Slip_Rec.KND_MEISAI_INP == 1 && Meisai_Rec.KND_REC != 5; }

void TDMQBRNSLIPPost::UpdateElseInsert(const QString& Upd, const QVariantList& UpdParams, const QString& Ins,
                                       const QVariantList& InsParams)
{
    if (Connection()->ExecSQL(Upd, UpdParams) == 0)
        Connection()->ExecSQL(Ins, InsParams);
}

void TDMQBRNSLIPPost::UpdCstmTrad(Currency W)
{
    TFDConnection* C = Connection();
    const int s = Sign();
    const int c = CountSign();
    const Currency gak = W * Currency(s);
    const int idx = ProcIdxOf(Slip_Rec.TRD_YMD);
    const int slot = (idx >= 60 && idx <= 62) ? idx - 50 : 0; // 10..12 the open months
    const QVariantList key{FIsTokuisaki, Slip_Rec.CSTM_CD, Meisai_Rec.GOODS_SEQ};
    QString sets = QStringLiteral("TRD_YMD = CASE WHEN TRD_YMD < :Y1 THEN :Y2 ELSE TRD_YMD END, "
                                  "TRD_TTL_GAK = TRD_TTL_GAK + :G, TRD_TTL_CNT = TRD_TTL_CNT + :C");
    QVariantList p{Slip_Rec.TRD_YMD, Slip_Rec.TRD_YMD, RnPost_Gak(gak), c};
    if (slot > 0) {
        sets += QStringLiteral(", TRD_GAK%1 = TRD_GAK%1 + :MG, TRD_CNT%1 = TRD_CNT%1 + :MC").arg(slot);
        p << RnPost_Gak(gak) << c;
    }
    p << key;
    const int n = C->ExecSQL(QStringLiteral("UPDATE QB_CSTMTRAD SET %1 WHERE IS_TOKUISAKI = :K1 AND CSTM_CD = :K2 AND "
                                            "GOODS_SEQ = :K3")
                                 .arg(sets),
                             p);
    if (n > 0 || !IsNewImage())
        return;
    QString cols = QStringLiteral("IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD, TRD_TTL_GAK, TRD_TTL_CNT");
    QString vals = QStringLiteral(":A, :B, :C, :D, :E, :F");
    QVariantList ip{FIsTokuisaki, Slip_Rec.CSTM_CD, Meisai_Rec.GOODS_SEQ, Slip_Rec.TRD_YMD, RnPost_Gak(gak), c};
    if (slot > 0) {
        cols += QStringLiteral(", TRD_GAK%1, TRD_CNT%1").arg(slot);
        vals += QStringLiteral(", :G, :H");
        ip << RnPost_Gak(gak) << c;
    }
    C->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMTRAD (%1) VALUES (%2)").arg(cols, vals), ip);
}

void TDMQBRNSLIPPost::AddSokoAmnt(const char* Col, int GoodsSeq, int SokoCd, int ProcYm, Currency Qty, bool Running)
{
    const QString col = QString::fromLatin1(Col);
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET %1 = %1 + :Q WHERE GOODS_SEQ = :G AND SOKO_CD = :S "
                                         "AND PROC_YM %2 :M")
                              .arg(col, Running ? QStringLiteral(">=") : QStringLiteral("=")),
                          {RnPost_Su(Qty), GoodsSeq, SokoCd, ProcYm});
}

void TDMQBRNSLIPPost::AddSokoMove(const char* Col, int GoodsSeq, int SokoCd, int ProcYm, Currency Qty, int StockYm,
                                  Currency StockQty)
{
    const QString col = QString::fromLatin1(Col);
    if (col == QLatin1String("STOCK_SU")) {
        AddSokoAmnt(Col, GoodsSeq, SokoCd, ProcYm, Qty);
        AddSokoAmnt(Col, GoodsSeq, SokoCd, StockYm, StockQty, true);
        return;
    }
    // One statement over the rows of both: a row outside one of the two
    // ranges adds nothing to that column.
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET %1 = %1 + CASE WHEN PROC_YM = :M THEN CAST(:Q AS BIGINT) "
                                         "ELSE 0 END, STOCK_SU = STOCK_SU + CASE WHEN PROC_YM >= :F THEN CAST(:R AS BIGINT) "
                                         "ELSE 0 END WHERE GOODS_SEQ = :G AND SOKO_CD = :S AND (PROC_YM = :M OR PROC_YM >= :F)")
                              .arg(col),
                          {ProcYm, RnPost_Su(Qty), StockYm, RnPost_Su(StockQty), GoodsSeq, SokoCd});
}

void TDMQBRNSLIPPost::PostSokoMoves(const char* Col, bool Inward)
{
    const Currency s(Sign());
    const int goods = Meisai_Rec.GOODS_SEQ;
    const int firstYm = ProcYmOf(Slip_Rec.TRD_YMD);
    auto post = [&](Currency q, int Fri, int Uke, bool ByLines) {
        const Currency sq = s * q;
        if (Inward)
            AddSokoMove(Col, goods, Uke, Slip_Rec.PROC_YM, sq, firstYm, sq);
        else
            AddSokoMove(Col, goods, Fri, Slip_Rec.PROC_YM, sq, firstYm, -sq);
        if (ByLines && Slip_Rec.AZU_SOKO_CD > 0) {
            // Custody (at the supplier or the customer): the goods move the
            // other way through it.
            if (Inward)
                AddSokoMove("JISOKO_SYU_SU", goods, Fri, Slip_Rec.PROC_YM, sq, firstYm, -sq);
            else
                AddSokoMove("JISOKO_NYU_SU", goods, Uke, Slip_Rec.PROC_YM, sq, firstYm, sq);
        }
    };
    TObj_List* KL = Meisai_Rec.Soko_List;
    if (KL && KL->Count() > 0) {
        for (int j = 0; j < KL->Count(); ++j) {
            Soko_Rec = *static_cast<const TSokoMeisai_Rec*>(KL->ItemPtr(j));
            post(Soko_Rec.TRD_SU, Soko_Rec.FRI_SOKO_CD, Soko_Rec.UKE_SOKO_CD, true);
        }
    } else {
        post(Meisai_Rec.TRD_SU, 999999, 999999, false);
    }
}

bool TDMQBRNSLIPPost::MasterStockPrc(int GoodsSeq, Currency& Nuki, Currency& Komi)
{
    if (CtrlInt("KND_STOCK_PRC") != 1)
        return false;
    TFDQuery G;
    G.Connection = Connection();
    G.SQL->SetText(QStringLiteral("SELECT SI_NUKI_PRC, SI_KOMI_PRC FROM QB_GODSMSTR WHERE GOODS_SEQ = :G"));
    G.ParamByName(QStringLiteral("G"))->SetAsInteger(GoodsSeq);
    G.Open();
    if (!G.Eof()) {
        Nuki = Currency::FromRaw(G.Fields(0)->GetAsLargeInt());
        Komi = Currency::FromRaw(G.Fields(1)->GetAsLargeInt());
    }
    return true;
}

std::vector<TDMQBRNSLIPPost::TStockMonth> TDMQBRNSLIPPost::StockMonths(int GoodsSeq)
{
    std::vector<TStockMonth> months;
    const int first = ProcIdxOf(Slip_Rec.TRD_YMD);
    if (first <= 0 || first > 83)
        return months;
    TFDConnection* C = Connection();
    int last = 83;
    while (last > first && ProcYmOfIdx(last) == 0)
        --last;
    const int fromYm = ProcYmOfIdx(first);
    const int toYm = ProcYmOfIdx(last);
    // The stock the master data module counts (Get_StockSu) comes with
    // each month's row.
    const QString stock = DMQB_MASTER ? QStringLiteral("(SELECT SUM(A.STOCK_SU) FROM %1 AND A.PROC_YM = M.PROC_YM)")
                                            .arg(TDMQB_MASTER::StockSuRowsOf(QStringLiteral("M.GOODS_SEQ")))
                                      : QStringLiteral("0");
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT M.PROC_YM, M.SI_LAST_YMD, M.KND_SI_LAST_CMTX, M.SI_LAST_PRC_NUKI, "
                                  "M.SI_LAST_PRC_KOMI, M.STOCK_GAK_NUKI, M.STOCK_GAK_KOMI, %1 FROM QB_GODSAMNT M WHERE "
                                  "M.GOODS_SEQ = :G AND M.PROC_YM BETWEEN :A AND :B ORDER BY M.PROC_YM")
                       .arg(stock));
    Q.ParamByName(QStringLiteral("G"))->SetAsInteger(GoodsSeq);
    Q.ParamByName(QStringLiteral("A"))->SetAsInteger(fromYm);
    Q.ParamByName(QStringLiteral("B"))->SetAsInteger(toYm);
    Q.Open();
    // The months run without a gap from the trade month: the first month
    // without a row ends them.
    int idx = first;
    for (; !Q.Eof() && idx <= last; Q.Next(), ++idx) {
        TStockMonth m;
        m.Ym = Q.Fields(0)->GetAsInteger();
        if (m.Ym != ProcYmOfIdx(idx))
            break;
        m.LastYmd = Q.Fields(1)->GetAsInteger();
        m.KndCmtx = Q.Fields(2)->GetAsInteger();
        m.Nuki = Currency::FromRaw(Q.Fields(3)->GetAsLargeInt());
        m.Komi = Currency::FromRaw(Q.Fields(4)->GetAsLargeInt());
        m.GakNuki = Q.Fields(5)->GetAsFloat();
        m.GakKomi = Q.Fields(6)->GetAsFloat();
        m.Stock = Currency::FromRaw(Q.Fields(7)->GetAsLargeInt());
        months.push_back(m);
    }
    return months;
}

void TDMQBRNSLIPPost::CalcStockGak(int GoodsSeq, const TLastPriceFunc& LastPrice)
{
    TFDConnection* C = Connection();
    Currency mNuki, mKomi;
    const bool byMaster = MasterStockPrc(GoodsSeq, mNuki, mKomi);
    for (TStockMonth m : StockMonths(GoodsSeq)) {
        const TStockMonth read = m;
        if (LastPrice)
            LastPrice(m.LastYmd, m.KndCmtx, m.Nuki, m.Komi);
        bool ok1 = true, ok2 = true;
        const qint64 gNuki = TDMQBPRMSLIP::Calc_StockGak(m.Stock, byMaster ? mNuki : m.Nuki, ok1);
        const qint64 gKomi = TDMQBPRMSLIP::Calc_StockGak(m.Stock, byMaster ? mKomi : m.Komi, ok2);
        // A value beyond reach refuses the store: no made-up amount is
        // written (the stock postings of every kind agree on this).
        if (!ok1 || !ok2)
            throw Exception(QStringLiteral("在庫金額が計算できる範囲を超えています。"));
        // A month that keeps its values is not written.
        if (m.LastYmd == read.LastYmd && m.KndCmtx == read.KndCmtx && m.Nuki == read.Nuki && m.Komi == read.Komi
            && double(gNuki) == read.GakNuki && double(gKomi) == read.GakKomi)
            continue;
        C->ExecSQL(QStringLiteral("UPDATE QB_GODSAMNT SET SI_LAST_YMD = :A, KND_SI_LAST_CMTX = :B, SI_LAST_PRC_NUKI = :C, "
                                  "SI_LAST_PRC_KOMI = :D, STOCK_GAK_NUKI = :E, STOCK_GAK_KOMI = :F WHERE GOODS_SEQ = :G "
                                  "AND PROC_YM = :M"),
                   {m.LastYmd, m.KndCmtx, RnPost_Su(m.Nuki), RnPost_Su(m.Komi), double(gNuki), double(gKomi), GoodsSeq,
                    m.Ym});
    }
}

void TDMQBRNSLIPPost::AddMothAmnt(Currency JunSu, Currency JunGak, Currency NmGak, Currency NeGak, Currency MoGak,
                                  Currency MoSu, Currency Arari)
{
    const Currency s(Sign());
    const bool byGoods = Slip_Rec.KND_MEISAI_INP == 1;
    const int goods = byGoods ? Meisai_Rec.GOODS_SEQ : 0;
    const int gr = byGoods ? Meisai_Rec.GOODS_GR : 999;
    if (goods == 0) {
        JunSu = Currency();
        MoSu = Currency();
    }
    const QVariantList vals{RnPost_Su(JunSu * s), RnPost_Gak(JunGak * s), RnPost_Gak(NmGak * s), RnPost_Gak(NeGak * s),
                            RnPost_Gak(MoGak * s), RnPost_Su(MoSu * s),  RnPost_Gak(Arari * s)};
    const QVariantList key{FIsTokuisaki,     Slip_Rec.CSTM_CD, Slip_Rec.TANTO_CD, Slip_Rec.CLSS_CD,
                           Slip_Rec.CSTM_CAT, goods,            gr,                Slip_Rec.PROC_YM};
    UpdateElseInsert(QStringLiteral("UPDATE QB_MOTHAMNT SET JUN_SU = JUN_SU + :A, JUN_GAK = JUN_GAK + :B, NM_GAK = NM_GAK + "
                                    ":C, NE_GAK = NE_GAK + :D, MO_GAK = MO_GAK + :E, MO_SU = MO_SU + :F, ARARI_GAK = "
                                    "ARARI_GAK + :G WHERE IS_TOKUISAKI = :K1 AND CSTM_CD = :K2 AND TANTO_CD = :K3 AND "
                                    "CLSS_CD = :K4 AND CSTM_CAT = :K5 AND GOODS_SEQ = :K6 AND GOODS_GR = :K7 AND PROC_YM = :K8"),
                     vals + key,
                     QStringLiteral("INSERT INTO QB_MOTHAMNT (JUN_SU, JUN_GAK, NM_GAK, NE_GAK, MO_GAK, MO_SU, ARARI_GAK, "
                                    "IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, PROC_YM) "
                                    "VALUES (:A, :B, :C, :D, :E, :F, :G, :K1, :K2, :K3, :K4, :K5, :K6, :K7, :K8)"),
                     vals + key);
}

void TDMQBRNSLIPPost::AddDaylCpny(const char* Col, Currency Gak, Currency Arari, bool WithArari)
{
    const QString col = QString::fromLatin1(Col);
    const Currency s(Sign());
    QVariantList v{RnPost_Gak(Gak * s)};
    if (WithArari)
        v << RnPost_Gak(Arari * s);
    const QString setAr = WithArari ? QStringLiteral(", ARARI_GAK = ARARI_GAK + :AR") : QString();
    const QString colAr = WithArari ? QStringLiteral(", ARARI_GAK") : QString();
    const QString valAr = WithArari ? QStringLiteral(", :AR") : QString();
    UpdateElseInsert(QStringLiteral("UPDATE QB_DAYLAMNT SET %1 = %1 + :G%2 WHERE PROC_YMD = :K").arg(col, setAr),
                     v + QVariantList{Slip_Rec.TRD_YMD},
                     QStringLiteral("INSERT INTO QB_DAYLAMNT (%1%2, PROC_YMD) VALUES (:G%3, :K)").arg(col, colAr, valAr),
                     v + QVariantList{Slip_Rec.TRD_YMD});
    UpdateElseInsert(QStringLiteral("UPDATE QB_CPNYAMNT SET %1 = %1 + :G%2 WHERE PROC_YM = :K").arg(col, setAr),
                     v + QVariantList{Slip_Rec.PROC_YM},
                     QStringLiteral("INSERT INTO QB_CPNYAMNT (%1%2, PROC_YM) VALUES (:G%3, :K)").arg(col, colAr, valAr),
                     v + QVariantList{Slip_Rec.PROC_YM});
}

bool TDMQBRNSLIPPost::SlipNoAdvances(const QString& Stored) const
{
    if (!(FMode == QLatin1String("RN") || FMode == QLatin1String("PAST")))
        return false;
    const int u = Slip_Rec.KND_UPD_DEL;
    if (!(u == 0 || u == 3 || u == 5 || u == 6))
        return false;
    const QString no = FixedToStr(Slip_Rec.SLIP_NO);
    if (no.size() != 6)
        return false;
    for (QChar ch : no)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    // A last-number counter only advances: a typed smaller number (or one
    // equal to it) leaves it as it is.
    bool okStored = false;
    const int stored = Stored.trimmed().toInt(&okStored);
    return !okStored || no.toInt() > stored;
}

void TDMQBRNSLIPPost::UpdCtrlRow(const char* SlipNoCol, const char* KndSlipNoCol)
{
    TFDConnection* C = Connection();
    const QString col = QString::fromLatin1(SlipNoCol);
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT LAST_PROC_YMD, %1, LAST_R_SEQNO, %2 FROM QB_CTRLINFO")
                       .arg(col, QString::fromLatin1(KndSlipNoCol)));
    Q.Open();
    if (Q.Eof())
        return;
    int lastYmd = Q.Fields(0)->GetAsInteger();
    QString slipNo = Q.Fields(1)->GetAsString();
    int rSeq = Q.Fields(2)->GetAsInteger();
    const int knd = Q.Fields(3)->GetAsInteger();
    Q.Close();
    lastYmd = std::max(lastYmd, Slip_Rec.TRD_YMD);
    if (knd == 1 && TLK_EXEINFO.PcRole != 1 && SlipNoAdvances(slipNo))
        slipNo = FixedToStr(Slip_Rec.SLIP_NO);
    const int u = Slip_Rec.KND_UPD_DEL;
    if (u == 0 || u == 3 || u == 6)
        rSeq = std::max(rSeq, Slip_Rec.R_SEQNO);
    C->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :A, %1 = :B, LAST_R_SEQNO = :C").arg(col),
               {lastYmd, slipNo, rSeq});
}

void TDMQBRNSLIPPost::UpdUserSlipNo(const char* SlipNoCol, const char* KndSlipNoCol)
{
    TFDConnection* C = Connection();
    const QString col = QString::fromLatin1(SlipNoCol);
    const QString user = FixedToStr(Slip_Rec.INP_ID);
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT %1 FROM QB_PSWDMSTR WHERE USER_ID = :U").arg(col));
    Q.ParamByName(QStringLiteral("U"))->SetAsString(user);
    Q.Open();
    if (Q.Eof())
        return;
    const QString stored = Q.Fields(0)->GetAsString();
    Q.Close();
    // Written only when the number advances.
    if (CtrlInt(KndSlipNoCol) != 2 || !SlipNoAdvances(stored))
        return;
    const QString slipNo = FixedToStr(Slip_Rec.SLIP_NO);
    C->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET %1 = :A WHERE USER_ID = :U").arg(col), {slipNo, user});
}

void TDMQBRNSLIPPost::MarkLedgerReprint(int CstmCd)
{
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_MTRIREKI SET KND_NEED_PRT = 1 WHERE MOTO_SEQ >= :M AND "
                                         "IS_TOKUISAKI = :T AND CSTM_CD = :C"),
                          {Slip_Rec.MOTO_SEQ, FIsTokuisaki, CstmCd});
}

void TDMQBRNSLIPPost::ReadMosFlags(int Idx, int& Geppo, int& Suii)
{
    Geppo = Suii = 0;
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(QStringLiteral("SELECT KND_PRT_GEPPO, KND_PRT_SUII FROM QB_MOSINFO WHERE PROC_IDX = :I"));
    Q.ParamByName(QStringLiteral("I"))->SetAsInteger(Idx);
    Q.Open();
    if (!Q.Eof()) {
        Geppo = Q.Fields(0)->GetAsInteger();
        Suii = Q.Fields(1)->GetAsInteger();
    }
}

void TDMQBRNSLIPPost::UpdGoodsStockSu(const QList<int>& GoodsSeqs)
{
    if (DMQB_MASTER)
        DMQB_MASTER->UpdGODSMSTR_StockSu(GoodsSeqs);
}

void RnPost_AddDistinct(QList<int>& List, int Value)
{
    if (!List.contains(Value))
        List << Value;
}
