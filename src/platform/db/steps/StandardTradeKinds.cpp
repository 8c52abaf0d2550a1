// The standard trade kinds of a company, so that slips, receipts, payments
// and estimates can be entered from the first day: cash (selection kind 1)
// and credit (2) sales with the tax line of credit sales, receipts (4), cash
// (5) and credit (6) purchases with the tax line of credit purchases,
// payments (8) and estimates (0).
//
// A company keeps the trade kinds it has: a selection kind that has one
// trade kind at least is left alone, and a sequence number in use is never
// taken. A company made by an older program without them gets the kinds it
// lacks.
#include "platform/db/DbCreate.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"

#include <QSet>
#include <QString>

namespace {

struct TStdTrade {
    int Seq, No, Type, SelKind, Kind;
    const char* Name;
    const char* Short;
    const char* WTax;
    int DC; // 1: a debit of the partner's account
    int Order;
};

// Sales are taxable sales debited to the customer; receipts are credited to
// the customer, payments debited to the supplier.
const TStdTrade kStdTrades[] = {
    {1, 1, 101, 1, 1, "現金売上", "現金売上", "1", 1, 1},
    {2, 2, 110, 1, 2, "値引", "値引", "1", 1, 2},
    {3, 3, 120, 1, 3, "返品", "返品", "1", 1, 3},
    {11, 1, 201, 2, 1, "掛売上", "掛売上", "1", 1, 1},
    {12, 2, 210, 2, 2, "値引", "値引", "1", 1, 2},
    {13, 3, 220, 2, 3, "返品", "返品", "1", 1, 3},
    {290, 0, 290, 2, 1, "売上消費税", "消費税", "1", 1, 9},
    {401, 0, 401, 4, 1, "現金", "現金", "1", 0, 1},
    {402, 0, 402, 4, 2, "振込", "振込", "1", 0, 2},
    {410, 0, 410, 4, 3, "手形", "手形", "1", 0, 3},
    {404, 1, 404, 4, 4, "振込料", "振込料", "1", 0, 1},
    {501, 1, 501, 5, 1, "現金仕入", "仕入", "5", 0, 1},
    {520, 2, 520, 5, 3, "現金仕入返品", "返品", "5", 0, 2},
    {510, 3, 510, 5, 2, "現金仕入値引", "値引", "5", 0, 3},
    {601, 1, 601, 6, 1, "掛仕入", "仕入", "5", 0, 1},
    {620, 2, 620, 6, 3, "掛仕入返品", "返品", "5", 0, 2},
    {610, 3, 610, 6, 2, "掛仕入値引", "値引", "5", 0, 3},
    {630, 4, 630, 6, 4, "仕入諸掛", "諸掛", "5", 0, 4},
    {690, 0, 690, 6, 1, "仕入消費税", "消費税", "5", 0, 9},
    {801, 0, 801, 8, 1, "現金", "現金", "5", 1, 1},
    {802, 0, 802, 8, 2, "振込", "振込", "5", 1, 2},
    {810, 0, 810, 8, 3, "手形", "手形", "5", 1, 3},
    {804, 0, 804, 8, 4, "振込料", "振込料", "5", 1, 4},
    {21, 1, 201, 0, 1, "見積売上", "売上", "1", 0, 1},
    {22, 2, 210, 0, 2, "見積値引", "値引", "1", 0, 2},
    {23, 3, 220, 0, 3, "見積返品", "返品", "1", 0, 3},
    {24, 4, 230, 0, 4, "見積諸掛", "諸掛", "1", 0, 4},
};

} // namespace

void SchemaStep_StandardTradeKinds(TFDConnection& Conn)
{
    // What the company has before the step: kinds are added only to the
    // selection kinds that have none.
    QSet<int> usedSeqs, filledKinds;
    {
        TFDQuery q;
        q.Connection = &Conn;
        q.SQL->SetText(QStringLiteral("SELECT TRADE_SEQ, KND_SEL_TRADE FROM QB_TRADKIND"));
        for (q.Open(); !q.Eof(); q.Next()) {
            usedSeqs.insert(q.FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsInteger());
            filledKinds.insert(q.FieldByName(QStringLiteral("KND_SEL_TRADE"))->GetAsInteger());
        }
    }
    for (const TStdTrade& t : kStdTrades) {
        if (filledKinds.contains(t.SelKind) || usedSeqs.contains(t.Seq))
            continue;
        const QString name = QString::fromUtf8(t.Name);
        const QString shortName = QString::fromUtf8(t.Short);
        Conn.ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, "
                                    "KND_TRADE, TRADE_SNM, TRADE_SNM2, WTAX, KND_DC, DSP_ORDER) "
                                    "VALUES (:S, :N, :T, :NM, :SEL, :K, :SNM, :SNM2, :W, :DC, :O)"),
                     {t.Seq, t.No, t.Type, name, t.SelKind, t.Kind, shortName, shortName, QString::fromUtf8(t.WTax), t.DC,
                      t.Order});
    }
}
