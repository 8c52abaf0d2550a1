#include "links/QBPayPlanSettle.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBDMRvPayPlan.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <vector>

QString PlanPaymentLineSql(const QString& Alias)
{
    return QStringLiteral("%1.IS_TOKUISAKI = 0 AND %1.IS_MINUS = 1 AND EXISTS (SELECT 1 FROM QB_SIDENPYO D WHERE "
                          "D.DENPYO_SEQ = %1.DENPYO_SEQ AND D.KND_DENPYO_INP = 8)")
        .arg(Alias);
}

QList<qint64> PlanPaymentTakes(const QList<TPlanOpen>& Plans, qint64 Paid)
{
    QList<qint64> takes;
    qint64 left = std::max<qint64>(Paid, 0);
    for (const TPlanOpen& p : Plans) {
        const qint64 t = p.Gak > 0 ? std::min(p.Gak, left) : 0;
        takes << t;
        left -= t;
    }
    return takes;
}

namespace {

// A plan of the supplier that no cashier has fixed yet: unapproved and
// nothing of it in transfer data.
struct TOpenHead {
    int YMD = 0;
    qint64 Gak = 0;
    qint64 PaidLines = 0; // the payment lines' sum on it (0 or less)
    TAgeUtiwake Split;
};

// The lines that stand for payments, as L.
QString PaymentLine()
{
    return PlanPaymentLineSql(QStringLiteral("L"));
}

double Dbl(qint64 V)
{
    return double(V);
}

class TSupplierSettle {
public:
    TSupplierSettle(TFDConnection* Conn, int CstmCD, const QString& MenuId)
        : FConn(Conn), FCstm(CstmCD), FMenu(MenuId)
    {
    }

    // Takes the uncounted payments Paid off the open plans, or gives back
    // what a payment corrected away had taken. Answers the dates whose
    // lock this call took.
    void Run(qint64 Paid, QList<int>& Taken)
    {
        std::vector<TOpenHead> heads = ReadOpenHeads(Taken);
        // A plan that a later correction of its purchase took below zero
        // gives back what payments took off it, up to nothing owed; that
        // much of the payments is uncounted again.
        for (TOpenHead& h : heads)
            if (h.Gak < 0 && h.PaidLines < 0)
                Paid += GiveBack(h, std::min(-h.Gak, -h.PaidLines));
        // Payments corrected away: their amounts go back, latest plan first.
        for (auto it = heads.rbegin(); it != heads.rend() && Paid < 0; ++it)
            if (it->PaidLines < 0)
                Paid += GiveBack(*it, std::min(-Paid, -it->PaidLines));
        // Payment rows without any payment slip are not counted: a take
        // could not be told from the purchases again.
        if (Paid > 0 && PaymentSlipSeq() > 0) {
            QList<TPlanOpen> open;
            for (const TOpenHead& h : heads)
                open << TPlanOpen{h.YMD, h.Gak};
            const QList<qint64> takes = PlanPaymentTakes(open, Paid);
            for (qsizetype i = 0; i < takes.size(); ++i)
                if (takes.at(i) > 0)
                    Take(heads[size_t(i)], takes.at(i));
        }
    }

private:
    std::vector<TOpenHead> ReadOpenHeads(QList<int>& Taken)
    {
        std::vector<TOpenHead> heads;
        TFDQuery q(nullptr);
        q.Connection = FConn;
        q.SQL->SetText(QStringLiteral(
            "SELECT A.PROC_YMD, A.TRD_GAK, A.CASH_GAK, A.YOKIN_GAK, A.WITHDROW_GAK, A.DRFT_GAK, (SELECT COALESCE(SUM("
            "L.YOTEI_GAK), 0) FROM QB_AGMEISAI L WHERE L.CSTM_CD = A.CSTM_CD AND L.YOTEI_YMD = A.PROC_YMD AND %1) AS PAID "
            "FROM QB_AGEAMNT A WHERE A.IS_TOKUISAKI = 0 AND A.CSTM_CD = :C AND A.IS_KAISHU = 0 AND A.IS_ADMIT = 0 AND "
            "A.FB_PAY_GAK = 0 ORDER BY A.PROC_YMD")
                           .arg(PaymentLine()));
        q.ParamByName(QStringLiteral("C"))->AsInteger = FCstm;
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TOpenHead h;
            h.YMD = q.FieldByName(QStringLiteral("PROC_YMD"))->AsInteger;
            h.PaidLines = PlanYenValue(q.FieldByName(QStringLiteral("PAID"))->AsCurrency);
            // What is left to pay: the purchases less what payments took.
            h.Gak = PlanYenValue(q.FieldByName(QStringLiteral("TRD_GAK"))->AsCurrency) + h.PaidLines;
            h.Split.CASH_GAK = q.FieldByName(QStringLiteral("CASH_GAK"))->AsCurrency;
            h.Split.YOKIN_GAK = q.FieldByName(QStringLiteral("YOKIN_GAK"))->AsCurrency;
            h.Split.WITHDROW_GAK = q.FieldByName(QStringLiteral("WITHDROW_GAK"))->AsCurrency;
            h.Split.DRFT_GAK = q.FieldByName(QStringLiteral("DRFT_GAK"))->AsCurrency;
            // A plan another workstation works on stays as it is.
            TLOCK_AGE holder;
            const int lock = TryLockPlanDate(0, FCstm, h.YMD, FMenu, false, holder);
            if (lock == 0)
                continue;
            if (lock == 1)
                Taken << h.YMD;
            heads.push_back(h);
        }
        q.Close();
        return heads;
    }

    // The plan's split after adding Delta (split by the terms). The total
    // stays what the purchases posted: the schedules, the overdue amounts
    // and the management lists sum it against the payment rows.
    void MoveHead(TOpenHead& H, qint64 Delta)
    {
        if (!FTermsRead && DMQB_MASTER) {
            FTerms = DMQB_MASTER->Get_PayInfo(FCstm);
            FTermsRead = true;
        }
        if (DMQB_MASTER)
            H.Split = DMQB_MASTER->Calc_AgeUtiwake(H.Split, Currency(Delta), FTerms, false);
        H.Gak += Delta;
        const int n = FConn->ExecSQL(
            QStringLiteral("UPDATE QB_AGEAMNT SET CASH_GAK = :CA, YOKIN_GAK = :YO, WITHDROW_GAK = :WD, DRFT_GAK = :DR, "
                           "UPD_SEQNO = UPD_SEQNO + 1 WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :C AND IS_KAISHU = 0 AND PROC_YMD "
                           "= :Y AND IS_ADMIT = 0 AND FB_PAY_GAK = 0"),
            {Dbl(PlanYenValue(H.Split.CASH_GAK)), Dbl(PlanYenValue(H.Split.YOKIN_GAK)),
             Dbl(PlanYenValue(H.Split.WITHDROW_GAK)), Dbl(PlanYenValue(H.Split.DRFT_GAK)), FCstm, H.YMD});
        if (n != 1)
            throw Exception(QStringLiteral("すでに他のクライアントで修正／削除されています。"));
    }

    void Take(TOpenHead& H, qint64 X)
    {
        MoveHead(H, -X);
        H.PaidLines -= X;
        const int seq = PaymentSlipSeq();
        const QVariantList k{FCstm, seq, H.YMD};
        if (FConn->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET YOTEI_GAK = YOTEI_GAK - :G, UPD_SEQNO = UPD_SEQNO + 1 "
                                          "WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :C AND DENPYO_SEQ = :S AND IS_MINUS = 1 AND "
                                          "YOTEI_YMD = :Y"),
                           QVariantList{Dbl(X)} + k)
            == 0)
            FConn->ExecSQL(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, "
                                          "YOTEI_GAK) VALUES (0, :C, :S, 1, :Y, :G)"),
                           k + QVariantList{Dbl(-X)});
    }

    qint64 GiveBack(TOpenHead& H, qint64 Y)
    {
        if (Y <= 0)
            return 0;
        MoveHead(H, Y);
        H.PaidLines += Y;
        // The latest payment lines of the date give first.
        TFDQuery q(nullptr);
        q.Connection = FConn;
        q.SQL->SetText(QStringLiteral("SELECT L.DENPYO_SEQ, L.YOTEI_GAK FROM QB_AGMEISAI L WHERE L.CSTM_CD = :C AND "
                                      "L.YOTEI_YMD = :Y AND L.YOTEI_GAK < 0 AND %1 ORDER BY L.DENPYO_SEQ DESC")
                           .arg(PaymentLine()));
        q.ParamByName(QStringLiteral("C"))->AsInteger = FCstm;
        q.ParamByName(QStringLiteral("Y"))->AsInteger = H.YMD;
        q.Open();
        QList<QPair<int, qint64>> lines;
        for (; !q.Eof(); q.Next())
            lines << qMakePair(q.Fields(0)->GetAsInteger(), -PlanYenValue(q.Fields(1)->GetAsCurrency()));
        q.Close();
        qint64 left = Y;
        for (const auto& l : lines) {
            if (left <= 0)
                break;
            const qint64 g = std::min(left, l.second);
            left -= g;
            FConn->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET YOTEI_GAK = YOTEI_GAK + :G, UPD_SEQNO = UPD_SEQNO + 1 "
                                          "WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :C AND DENPYO_SEQ = :S AND IS_MINUS = 1 AND "
                                          "YOTEI_YMD = :Y"),
                           {Dbl(g), FCstm, l.first, H.YMD});
        }
        FConn->ExecSQL(QStringLiteral("DELETE FROM QB_AGMEISAI L WHERE L.CSTM_CD = :C AND L.YOTEI_YMD = :Y AND L.YOTEI_GAK = 0 "
                                      "AND L.PREV_HORYU_GAK = 0 AND L.SOSAI_GAK = 0 AND L.NEBIKI_GAK = 0 AND L.WARIBIKI_GAK = 0 "
                                      "AND L.NEXT_HORYU_GAK = 0 AND L.FB_SEQ = 0 AND %1")
                           .arg(PaymentLine()),
                       {FCstm, H.YMD});
        return Y;
    }

    // The payment slip a taken amount is shown under: the supplier's latest
    // payment, a void one when none is left (0 when it never had one). The
    // line must belong to a payment slip: that is how later runs know the
    // amount was taken.
    int PaymentSlipSeq()
    {
        if (FSeq < 0)
            FSeq = FConn
                       ->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(CASE WHEN IS_MUKO = 0 THEN DENPYO_SEQ END), "
                                                      "MAX(DENPYO_SEQ), 0) FROM QB_SIDENPYO WHERE CSTM_CD = :C AND "
                                                      "KND_DENPYO_INP = 8"),
                                       {FCstm})
                       .toInt();
        return FSeq;
    }

    TFDConnection* FConn;
    int FCstm;
    QString FMenu;
    int FSeq = -1;
    bool FTermsRead = false;
    TRcvPayInfo FTerms;
};

} // namespace

bool SettlePlanPayments(const QString& MenuId)
{
    QList<QPair<int, int>> locked;
    const bool ok = RunPlanWrite(MenuId, false, [&](TFDConnection* Conn) {
        // Suppliers with payments or payment lines: what they paid less what
        // the plans took already is still to count (below 0 when a payment
        // was corrected since and the plans have to get it back).
        TFDQuery q(nullptr);
        q.Connection = Conn;
        q.SQL->SetText(QStringLiteral(
            "SELECT P.CSTM_CD, SUM(P.GAK) FROM (SELECT CSTM_CD, TRD_GAK AS GAK FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND "
            "IS_KAISHU = 1 UNION ALL SELECT L.CSTM_CD, L.YOTEI_GAK FROM QB_AGMEISAI L WHERE %1) P GROUP BY P.CSTM_CD "
            "ORDER BY P.CSTM_CD")
                           .arg(PaymentLine()));
        q.Open();
        QList<QPair<int, qint64>> suppliers;
        for (; !q.Eof(); q.Next())
            suppliers << qMakePair(q.Fields(0)->GetAsInteger(), PlanYenValue(q.Fields(1)->GetAsCurrency()));
        q.Close();
        for (const auto& s : suppliers) {
            QList<int> taken;
            TSupplierSettle(Conn, s.first, MenuId).Run(s.second, taken);
            for (int y : taken)
                locked << qMakePair(s.first, y);
        }
    });
    for (const auto& l : locked)
        UnlockPlanDate(0, l.first, l.second, MenuId);
    return ok;
}
