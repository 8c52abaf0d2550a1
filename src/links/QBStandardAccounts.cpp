#include "links/QBStandardAccounts.h"

#include "platform/db/FDConnection.h"

#include <QString>
#include <QVariant>

namespace {

struct TStdItem {
    int ItemCd;
    const char16_t* Name;
    int Type; // 11102 ordinary deposit, 11308 / 21112 the purchase-side / sales-side consumption tax
    bool ProfitAndLoss;
};

const TStdItem kItems[] = {
    {1111, u"現金", 0, false},      {1112, u"普通預金", 11102, false}, {1121, u"受取手形", 0, false},
    {1122, u"売掛金", 0, false},    {1191, u"仮払消費税", 11308, false}, {2111, u"支払手形", 0, false},
    {2112, u"買掛金", 0, false},    {2191, u"仮受消費税", 21112, false}, {4111, u"売上高", 0, true},
    {5111, u"仕入高", 0, true},     {7411, u"支払手数料", 0, true},
};

// Balance-sheet accounts keep their code as their real code (the deposit
// account of the company's bank account already has it); the real codes of
// profit-and-loss accounts lie where journal making splits them by
// department.
int stdRealCd(const TStdItem& I)
{
    return I.ProfitAndLoss ? 50000000 + I.ItemCd : I.ItemCd;
}

struct TStdTradeAccounts {
    int TradeType;
    int Dc, Cc; // account codes of the debit and the credit side
};

// The side of the partner's ledger a return or discount stands on: the
// customer's credit (2), the supplier's debit (1); 0 for the other kinds,
// which keep the side they were made with.
int stdLedgerSide(int TradeType)
{
    switch (TradeType) {
    case 110: case 120: case 210: case 220: return 2;
    case 510: case 520: case 610: case 620: return 1;
    default: return 0;
    }
}

// Sales debit the cash or the receivable and credit the sales; receipts
// debit what came in and credit the receivable; purchases and payments the
// other way round. Returns and discounts take the accounts of their sale or
// purchase the other way round: their lines are stored negative and journal
// making posts them with the sign turned, so a sales return debits the
// sales and credits the cash or the receivable, a purchase return debits
// the cash or the payable and credits the purchases.
const TStdTradeAccounts kTradeAccounts[] = {
    {101, 1111, 4111}, {110, 4111, 1111}, {120, 4111, 1111}, {201, 1122, 4111}, {210, 4111, 1122},
    {220, 4111, 1122}, {230, 1122, 4111}, {290, 1122, 2191}, {401, 1111, 1122}, {402, 1112, 1122},
    {410, 1121, 1122}, {404, 7411, 1122}, {501, 5111, 1111}, {510, 1111, 5111}, {520, 1111, 5111},
    {601, 5111, 2112}, {610, 2112, 5111}, {620, 2112, 5111}, {630, 5111, 2112}, {690, 1191, 2112},
    {801, 2112, 1111}, {802, 2112, 1112}, {810, 2112, 2111}, {804, 2112, 7411},
};

} // namespace

int StandardRealCd(int ItemCd)
{
    for (const TStdItem& i : kItems)
        if (i.ItemCd == ItemCd)
            return stdRealCd(i);
    return 0;
}

void StoreStandardAccounts(TFDConnection& Conn)
{
    for (const TStdItem& i : kItems)
        Conn.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM, ITEM_TYPE, DSP_ORDER) "
                                    "VALUES (:R, :I, :N, :T, :O) MATCHING (REAL_CD)"),
                     {stdRealCd(i), i.ItemCd, QString::fromUtf16(i.Name), i.Type, i.ItemCd});
    for (const TStdTradeAccounts& t : kTradeAccounts) {
        const int side = stdLedgerSide(t.TradeType);
        Conn.ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET DC_REAL_CD = :D, CC_REAL_CD = :C%1 WHERE TRADE_TYPE = :T AND "
                                    "KND_SEL_TRADE IN (1, 2, 4, 5, 6, 8) AND DC_REAL_CD = 0 AND CC_REAL_CD = 0")
                         .arg(side ? QStringLiteral(", KND_DC = :K") : QString()),
                     side ? QVariantList{StandardRealCd(t.Dc), StandardRealCd(t.Cc), side, t.TradeType}
                          : QVariantList{StandardRealCd(t.Dc), StandardRealCd(t.Cc), t.TradeType});
    }
    Conn.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET URK_ITEM_CD = :UI, URK_REAL_CD = :UR, KAK_ITEM_CD = :KI, "
                                "KAK_REAL_CD = :KR WHERE COALESCE(URK_ITEM_CD, '') = ''"),
                 {1122, StandardRealCd(1122), 2112, StandardRealCd(2112)});
}
