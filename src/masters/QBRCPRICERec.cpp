/*
 * Turns a goods row from the database into the record the price grid edits, applies single price
 * changes to that record, and converts it back into the values to store. ReadGoodsRow and FillRec
 * run first, because the Apply functions rely on the tax rates, digit settings and keep flags that
 * FillRec puts in the record. ApplyPrice and ApplyReserved then change one price and recompute the
 * dependent ones. The keep flags tie the two together: while a flag is 1 the reserved price
 * follows the current one. The functions at the end only read the record.
 */
#include "masters/QBRCPRICERec.h"

#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"

namespace QBRCPRICE {

namespace {

// Gives the tax contained in a tax-included price. Callers subtract it to get the body price: 1100
// at 10 percent contains 100, leaving 1000.
Currency PrcTaxIn(Currency Price, Currency Rate, int Keta, bool Whole)
{
    return CalcTaxInclusive(Keta, Whole, Price, Rate);
}

// Gives the tax to be added on top of a tax-excluded price: 1000 at 10 percent gives 100, so the
// caller arrives at 1100.
Currency PrcTaxEx(Currency Price, Currency Rate, int Keta, bool Whole)
{
    return CalcTaxExclusive(Keta, Whole, Price, Rate);
}

// Tests the raw integer, so no rounding can hide a fraction.
bool PrcIsWhole(Currency V)
{
    return V.Raw() % Currency::Scale == 0;
}

// The column already has Currency's raw scaling, so it is taken over as an integer: 1234567
// becomes 123.4567. Reading it as a plain number would make the price 10000 times too large.
Currency PrcColumn(TFDQuery& Q, const QString& Field)
{
    return Currency::FromRaw(Q.FieldByName(Field)->GetAsLargeInt());
}

// Recomputes the keep flags from the prices themselves, so typing the current price as the
// reserved one ends the reservation. Call it after the reserved prices have followed the current
// ones, because that step still needs the old flags. With IS_UTIZEI 1 the NUKI flag stays 1 and
// the body price has its own flag; for other goods IS_KEEP_HONTAI is left alone.
void PrcCompareKeeps(TDisp_Rec& R, bool Prices, bool Body)
{
    const bool utizei = R.IS_UTIZEI == 1;
    if (Prices) {
        R.IS_KEEP_NUKI = utizei ? 1 : int(R.RSV_UR_NUKI_PRC == R.UR_NUKI_PRC);
        R.IS_KEEP_KOMI = int(R.RSV_UR_KOMI_PRC == R.UR_KOMI_PRC);
    }
    if (utizei && (Prices || Body))
        R.IS_KEEP_HONTAI = int(R.RSV_UR_HONTAI_PRC == R.UR_HONTAI_PRC);
}

// The reserved tax and body price of the reserved tax-included price, at
// the revision date's rate.
void PrcReservedFromKomi(TDisp_Rec& R, bool IsInt)
{
    R.RSV_UR_PRC_CMTX = PrcTaxIn(R.RSV_UR_KOMI_PRC, R.RSV_UR_CMTX_RIT, R.UR_PRICE_KETA, IsInt);
    R.RSV_UR_HONTAI_PRC = R.RSV_UR_KOMI_PRC - R.RSV_UR_PRC_CMTX;
    // Only a zero NUKI price is filled in; one already entered stands, even if it does not match
    // the new KOMI price.
    if (R.IS_UTIZEI != 1 && R.RSV_UR_NUKI_PRC == Currency())
        R.RSV_UR_NUKI_PRC = R.RSV_UR_HONTAI_PRC;
}

} // namespace

QString BodyPriceRefusedText()
{
    return QStringLiteral("[基本情報タブ－53 システム制御情報]の[商品単価入力時の消費税等の計算方法]の設定が「小数なし\n"
                          "(小数点第１位を四捨五入)となっているため、単価の消費税等（内税価格－本体価格）に小数が発生する\n"
                          "ような本体価格の入力はできません。");
}

TGoodsRow ReadGoodsRow(TFDQuery& Q)
{
    TGoodsRow r;
    auto i = [&Q](const char* F) { return Q.FieldByName(QString::fromLatin1(F))->GetAsInteger(); };
    auto s = [&Q](const char* F) { return Q.FieldByName(QString::fromLatin1(F))->GetAsString(); };
    r.GOODS_SEQ = i("GOODS_SEQ");
    r.GOODS_CD = s("GOODS_CD");
    r.GOODS_GR = i("GOODS_GR");
    r.GOODS_INI = s("GOODS_INI");
    r.GOODS_NM = s("GOODS_NM");
    r.GOODS_TYPE = s("GOODS_TYPE");
    r.SPECIAL_PRC_OTLN1 = s("SPECIAL_PRC_OTLN1");
    r.IS_UTIZEI = i("IS_UTIZEI");
    r.IS_USE_SPECIAL_PRC = i("IS_USE_SPECIAL_PRC");
    r.UR_PRICE_KETA = i("UR_PRICE_KETA");
    r.SI_PRICE_KETA = i("SI_PRICE_KETA");
    r.KND_UR_KAZEI = i("KND_UR_KAZEI");
    r.KND_SI_KAZEI = i("KND_SI_KAZEI");
    r.IS_USE_UR_CMTX_NO = i("IS_USE_UR_CMTX_NO");
    r.IS_USE_SI_CMTX_NO = i("IS_USE_SI_CMTX_NO");
    r.UR_CMTX_NO = i("UR_CMTX_NO");
    r.SI_CMTX_NO = i("SI_CMTX_NO");
    r.UR_FIX_CMTX_RIT = i("UR_FIX_CMTX_RIT");
    r.SI_FIX_CMTX_RIT = i("SI_FIX_CMTX_RIT");
    r.UR_NUKI_PRC1 = PrcColumn(Q, QStringLiteral("UR_NUKI_PRC1"));
    r.UR_KOMI_PRC1 = PrcColumn(Q, QStringLiteral("UR_KOMI_PRC1"));
    r.UR_HONTAI_PRC = PrcColumn(Q, QStringLiteral("UR_HONTAI_PRC"));
    r.UR_PRC_CMTX = PrcColumn(Q, QStringLiteral("UR_PRC_CMTX"));
    r.SI_NUKI_PRC = PrcColumn(Q, QStringLiteral("SI_NUKI_PRC"));
    r.SI_KOMI_PRC = PrcColumn(Q, QStringLiteral("SI_KOMI_PRC"));
    // A NULL key means there is no reserved row. The RSV fields then stay at their defaults, whose
    // keep flags are 1.
    r.HasRsv = !Q.FieldByName(QStringLiteral("RSV_GOODS_SEQ"))->GetIsNull();
    if (r.HasRsv) {
        r.RSV_IS_KEEP_NUKI_PRC = i("RSV_IS_KEEP_NUKI_PRC");
        r.RSV_IS_KEEP_KOMI_PRC = i("RSV_IS_KEEP_KOMI_PRC");
        r.RSV_IS_UTIZEI_PRC = i("RSV_IS_UTIZEI_PRC");
        // Records whether the column held a value, since NULL and a price of zero both come back
        // as zero. FillRec uses the flag to fall back to the current price.
        auto rsv = [&Q](const char* F, bool& Set) {
            TField* f = Q.FieldByName(QString::fromLatin1(F));
            Set = !f->GetIsNull();
            return Set ? Currency::FromRaw(f->GetAsLargeInt()) : Currency();
        };
        r.RSV_UR_NUKI_PRC = rsv("RSV_UR_NUKI_PRC", r.RsvNukiSet);
        r.RSV_UR_KOMI_PRC = rsv("RSV_UR_KOMI_PRC", r.RsvKomiSet);
        r.RSV_UR_HONTAI_PRC = rsv("RSV_UR_HONTAI_PRC", r.RsvHontaiSet);
        r.RSV_UR_PRC_CMTX = rsv("RSV_UR_PRC_CMTX", r.RsvCmtxSet);
    }
    return r;
}

// Fixed and looked-up rates both arrive in hundredths of a percent, so 800 becomes 8. An untaxed
// side (Kazei other than 1) has rate zero whatever its other settings are.
Currency TaxRate(int Kazei, int UseNo, int FixRit, int CmtxNo, int Ymd, const TRateFunc& Rate)
{
    if (Kazei != 1)
        return Currency();
    if (UseNo != 1)
        return Currency(FixRit) / Currency(100);
    int rit = 0;
    // An unset function is tested first because calling an empty std::function throws. A tax
    // number without a rate counts as zero percent.
    if (!Rate || !Rate(CmtxNo, Ymd, rit))
        return Currency();
    return Currency(rit) / Currency(100);
}

// Builds the record in a fixed order: current prices at the WorkYmd rate, reserved prices at the
// RevisionYmd rate, keep flags, and finally the clearing for display. The later steps read what
// the earlier ones wrote.
TDisp_Rec FillRec(const TGoodsRow& G, int WorkYmd, int RevisionYmd, bool IsInt, const TRateFunc& Rate)
{
    TDisp_Rec r{};
    r.GOODS_SEQ = G.GOODS_SEQ;
    // Texts are cut to the array length less one, which leaves room for the terminator.
    StrToFixed(r.GOODS_CD, 16, G.GOODS_CD.left(16));
    r.GOODS_GR = G.GOODS_GR;
    StrToFixed(r.GOODS_INI, 2, G.GOODS_INI.left(2));
    StrToFixed(r.GOODS_NM, 40, G.GOODS_NM.left(40));
    StrToFixed(r.GOODS_TYPE, 20, G.GOODS_TYPE.left(20));
    StrToFixed(r.SPECIAL_PRC_OTLN, 26, G.SPECIAL_PRC_OTLN1.left(26));
    r.IS_UTIZEI = G.IS_UTIZEI;
    r.IS_USE_SPECIAL_PRC = G.IS_USE_SPECIAL_PRC;
    r.UR_PRICE_KETA = G.UR_PRICE_KETA;
    r.SI_PRICE_KETA = G.SI_PRICE_KETA;
    r.KND_UR_KAZEI = G.KND_UR_KAZEI;
    r.KND_SI_KAZEI = G.KND_SI_KAZEI;
    r.UR_CMTX_RIT = TaxRate(G.KND_UR_KAZEI, G.IS_USE_UR_CMTX_NO, G.UR_FIX_CMTX_RIT, G.UR_CMTX_NO, WorkYmd, Rate);
    r.SI_CMTX_RIT = TaxRate(G.KND_SI_KAZEI, G.IS_USE_SI_CMTX_NO, G.SI_FIX_CMTX_RIT, G.SI_CMTX_NO, WorkYmd, Rate);
    r.UR_NUKI_PRC = G.UR_NUKI_PRC1;
    r.UR_KOMI_PRC = G.UR_KOMI_PRC1;
    r.UR_HONTAI_PRC = G.UR_HONTAI_PRC;
    r.UR_PRC_CMTX = G.UR_PRC_CMTX;
    r.SI_NUKI_PRC = G.SI_NUKI_PRC;
    r.SI_KOMI_PRC = G.SI_KOMI_PRC;
    r.SI_PRC_CMTX_GAK = PrcTaxIn(r.SI_KOMI_PRC, r.SI_CMTX_RIT, r.SI_PRICE_KETA, IsInt);
    r.SI_HONTAI_PRC = r.SI_KOMI_PRC - r.SI_PRC_CMTX_GAK;
    const bool utizei = r.IS_UTIZEI == 1;
    // Without IS_UTIZEI the stored tax and body price are replaced by values derived from the KOMI
    // price. With it they are kept, because the body price can be entered by hand.
    if (!utizei) {
        r.UR_PRC_CMTX = PrcTaxIn(r.UR_KOMI_PRC, r.UR_CMTX_RIT, r.UR_PRICE_KETA, IsInt);
        r.UR_HONTAI_PRC = r.UR_KOMI_PRC - r.UR_PRC_CMTX;
    }
    // The reserved values.
    r.IS_KEEP_KOMI = G.HasRsv ? G.RSV_IS_KEEP_KOMI_PRC : 1;
    r.IS_KEEP_NUKI = G.HasRsv ? G.RSV_IS_KEEP_NUKI_PRC : 1;
    r.RSV_UR_CMTX_RIT = TaxRate(G.KND_UR_KAZEI, G.IS_USE_UR_CMTX_NO, G.UR_FIX_CMTX_RIT, G.UR_CMTX_NO, RevisionYmd, Rate);
    if (r.IS_KEEP_KOMI == 1) {
        r.RSV_UR_KOMI_PRC = r.UR_KOMI_PRC;
        r.RSV_UR_HONTAI_PRC = r.UR_HONTAI_PRC;
        r.RSV_UR_PRC_CMTX = r.UR_PRC_CMTX;
        // The kept KOMI price is split again at the revision date's rate, so tax and body price
        // can differ from the current ones although the price is the same.
        if (!utizei) {
            r.RSV_UR_PRC_CMTX = PrcTaxIn(r.RSV_UR_KOMI_PRC, r.RSV_UR_CMTX_RIT, r.UR_PRICE_KETA, IsInt);
            r.RSV_UR_HONTAI_PRC = r.RSV_UR_KOMI_PRC - r.RSV_UR_PRC_CMTX;
        }
    } else if (G.RSV_IS_UTIZEI_PRC == 1) {
        // Such a row holds body price and tax, and the KOMI price is their sum: 1000 and 100 give
        // 1100. Each missing part is taken from the current price.
        r.RSV_UR_HONTAI_PRC = G.RsvHontaiSet ? G.RSV_UR_HONTAI_PRC : r.UR_HONTAI_PRC;
        r.RSV_UR_PRC_CMTX = G.RsvCmtxSet ? G.RSV_UR_PRC_CMTX : r.UR_PRC_CMTX;
        r.RSV_UR_KOMI_PRC = r.RSV_UR_HONTAI_PRC + r.RSV_UR_PRC_CMTX;
    } else {
        r.RSV_UR_KOMI_PRC = G.RsvKomiSet ? G.RSV_UR_KOMI_PRC : r.UR_KOMI_PRC;
        r.RSV_UR_PRC_CMTX = PrcTaxIn(r.RSV_UR_KOMI_PRC, r.RSV_UR_CMTX_RIT, r.UR_PRICE_KETA, IsInt);
        r.RSV_UR_HONTAI_PRC = r.RSV_UR_KOMI_PRC - r.RSV_UR_PRC_CMTX;
    }
    if (!utizei)
        r.RSV_UR_NUKI_PRC = r.IS_KEEP_NUKI == 1 ? r.UR_NUKI_PRC : G.RSV_UR_NUKI_PRC;
    // The keep flags by comparison.
    if (utizei) {
        r.IS_KEEP_NUKI = 1;
        r.IS_KEEP_KOMI = int(r.RSV_UR_KOMI_PRC == r.UR_KOMI_PRC);
        r.IS_KEEP_HONTAI = int(r.RSV_UR_HONTAI_PRC == r.UR_HONTAI_PRC);
    } else {
        r.IS_KEEP_NUKI = int(r.RSV_UR_NUKI_PRC == r.UR_NUKI_PRC);
        r.IS_KEEP_KOMI = int(r.RSV_UR_KOMI_PRC == r.UR_KOMI_PRC);
        r.IS_KEEP_HONTAI = 1;
    }
    // Cleaned for display.
    if (utizei)
        r.UR_NUKI_PRC = Currency();
    // Clearing has to follow the flag comparison. An untaxed item is stored with its NUKI price in
    // the KOMI column too, so clearing that first would make an unchanged reserved price look
    // different.
    if (r.KND_UR_KAZEI != 1)
        r.UR_KOMI_PRC = Currency();
    if (r.KND_SI_KAZEI != 1)
        r.SI_KOMI_PRC = Currency();
    return r;
}

// An unchanged value returns before anything is recomputed. Otherwise merely passing through a
// cell would overwrite dependent prices that were entered separately.
bool ApplyPrice(TDisp_Rec& R, int Col, Currency V, bool IsInt)
{
    const bool utizei = R.IS_UTIZEI == 1;
    auto followBody = [&R] { R.RSV_UR_PRC_CMTX = R.RSV_UR_KOMI_PRC - R.RSV_UR_HONTAI_PRC; };
    switch (Col) {
    case pcUrNuki:
        if (V == R.UR_NUKI_PRC)
            return true;
        R.UR_NUKI_PRC = V;
        // With 1000 at 10 percent the KOMI price becomes 1100. Tax and body price are then derived
        // back from 1100, so that they always add up to the KOMI price.
        if (R.KND_UR_KAZEI == 1)
            R.UR_KOMI_PRC = V + PrcTaxEx(V, R.UR_CMTX_RIT, R.UR_PRICE_KETA, IsInt);
        else
            R.UR_KOMI_PRC = Currency();
        R.UR_PRC_CMTX = PrcTaxIn(R.UR_KOMI_PRC, R.UR_CMTX_RIT, R.UR_PRICE_KETA, IsInt);
        R.UR_HONTAI_PRC = R.UR_KOMI_PRC - R.UR_PRC_CMTX;
        // The flags still describe the state before this change, so a reserved price follows only
        // if it was equal until now.
        if (R.IS_KEEP_NUKI == 1)
            R.RSV_UR_NUKI_PRC = R.UR_NUKI_PRC;
        if (R.IS_KEEP_KOMI == 1) {
            R.RSV_UR_KOMI_PRC = R.UR_KOMI_PRC;
            R.RSV_UR_HONTAI_PRC = R.UR_HONTAI_PRC;
            followBody();
        }
        PrcCompareKeeps(R, true, false);
        return true;
    case pcUrKomi:
        if (V == R.UR_KOMI_PRC)
            return true;
        R.UR_KOMI_PRC = V;
        R.UR_PRC_CMTX = PrcTaxIn(R.UR_KOMI_PRC, R.UR_CMTX_RIT, R.UR_PRICE_KETA, IsInt);
        R.UR_HONTAI_PRC = R.UR_KOMI_PRC - R.UR_PRC_CMTX;
        // A KOMI price entered first also supplies the missing NUKI price: 1100 at 10 percent
        // gives 1000. An existing NUKI price is not touched.
        if (R.UR_NUKI_PRC == Currency() && !utizei)
            R.UR_NUKI_PRC = R.UR_HONTAI_PRC;
        if (!utizei && R.IS_KEEP_NUKI == 1)
            R.RSV_UR_NUKI_PRC = R.UR_NUKI_PRC;
        if (R.IS_KEEP_KOMI == 1) {
            R.RSV_UR_KOMI_PRC = R.UR_KOMI_PRC;
            if (!utizei) {
                R.RSV_UR_HONTAI_PRC = R.UR_HONTAI_PRC;
                followBody();
            }
        }
        // With IS_UTIZEI 1 the reserved body price follows under its own flag, so a body price
        // reserved separately survives a change of the current KOMI price.
        if (utizei && R.IS_KEEP_HONTAI == 1) {
            R.RSV_UR_HONTAI_PRC = R.UR_HONTAI_PRC;
            followBody();
        }
        PrcCompareKeeps(R, true, false);
        return true;
    case pcUrHontai:
        if (!utizei || V == R.UR_HONTAI_PRC)
            return true;
        // Under whole-number tax the difference must have no fraction: 1100 less 1000.5 leaves
        // 99.5 and is refused. The test stands before the first assignment, so a refusal changes
        // nothing.
        if (IsInt && !PrcIsWhole(R.UR_KOMI_PRC - V))
            return false;
        R.UR_HONTAI_PRC = V;
        R.UR_PRC_CMTX = R.UR_KOMI_PRC - V;
        if (R.IS_KEEP_HONTAI == 1) {
            R.RSV_UR_HONTAI_PRC = V;
            followBody();
        }
        PrcCompareKeeps(R, false, true);
        return true;
    case pcSiNuki:
        if (V == R.SI_NUKI_PRC)
            return true;
        R.SI_NUKI_PRC = V;
        // The purchase side has no reservation, so no flags are involved. Untaxed goods get zero
        // in the three dependent fields, and the storing functions substitute the NUKI price.
        if (R.KND_SI_KAZEI == 1) {
            R.SI_KOMI_PRC = V + PrcTaxEx(V, R.SI_CMTX_RIT, R.SI_PRICE_KETA, IsInt);
            R.SI_PRC_CMTX_GAK = PrcTaxIn(R.SI_KOMI_PRC, R.SI_CMTX_RIT, R.SI_PRICE_KETA, IsInt);
            R.SI_HONTAI_PRC = R.SI_KOMI_PRC - R.SI_PRC_CMTX_GAK;
        } else {
            R.SI_KOMI_PRC = R.SI_HONTAI_PRC = R.SI_PRC_CMTX_GAK = Currency();
        }
        return true;
    // Unlike on the sales side, the NUKI price is not filled in from here, even when it is zero.
    case pcSiKomi:
        if (V == R.SI_KOMI_PRC)
            return true;
        R.SI_KOMI_PRC = V;
        if (R.KND_SI_KAZEI == 1) {
            R.SI_PRC_CMTX_GAK = PrcTaxIn(R.SI_KOMI_PRC, R.SI_CMTX_RIT, R.SI_PRICE_KETA, IsInt);
            R.SI_HONTAI_PRC = R.SI_KOMI_PRC - R.SI_PRC_CMTX_GAK;
        }
        return true;
    default:
        return true;
    }
}

// An empty entry takes the current price as its value and skips the unchanged test, so dependent
// prices are recomputed in any case. The comparison at the end then sets the flag of that price
// back to 1.
bool ApplyReserved(TDisp_Rec& R, int Col, bool Empty, Currency V, bool IsInt)
{
    const bool utizei = R.IS_UTIZEI == 1;
    switch (Col) {
    case pcUrNuki:
        if (utizei)
            return true;
        if (Empty)
            V = R.UR_NUKI_PRC;
        else if (V == R.RSV_UR_NUKI_PRC)
            return true;
        R.RSV_UR_NUKI_PRC = V;
        // Uses the revision date's rate. If the rate goes from 8 to 10 percent, a NUKI price of
        // 1000 gives 1100 against a current 1080, so the KOMI price counts as reserved even though
        // the NUKI price is kept.
        if (R.KND_UR_KAZEI == 1)
            R.RSV_UR_KOMI_PRC = V + PrcTaxEx(V, R.RSV_UR_CMTX_RIT, R.UR_PRICE_KETA, IsInt);
        else
            R.RSV_UR_KOMI_PRC = Currency();
        PrcReservedFromKomi(R, IsInt);
        PrcCompareKeeps(R, true, false);
        return true;
    case pcUrKomi:
        if (Empty)
            V = R.UR_KOMI_PRC;
        else if (V == R.RSV_UR_KOMI_PRC)
            return true;
        R.RSV_UR_KOMI_PRC = V;
        PrcReservedFromKomi(R, IsInt);
        PrcCompareKeeps(R, true, false);
        return true;
    case pcUrHontai:
        if (!utizei)
            return true;
        if (Empty)
            V = R.UR_HONTAI_PRC;
        else if (V == R.RSV_UR_HONTAI_PRC)
            return true;
        // This applies to an empty entry as well: the current body price can be refused if it
        // leaves a fraction against the reserved KOMI price.
        if (IsInt && !PrcIsWhole(R.RSV_UR_KOMI_PRC - V))
            return false;
        R.RSV_UR_HONTAI_PRC = V;
        R.RSV_UR_PRC_CMTX = R.RSV_UR_KOMI_PRC - V;
        PrcCompareKeeps(R, false, true);
        return true;
    default:
        return true;
    }
}

// Compares just the eight prices. Taxes and keep flags are not looked at, so a difference in those
// alone does not count as a change.
bool IsChanged(const TDisp_Rec& R, const TDisp_Rec& O)
{
    return R.UR_NUKI_PRC != O.UR_NUKI_PRC || R.UR_KOMI_PRC != O.UR_KOMI_PRC || R.UR_HONTAI_PRC != O.UR_HONTAI_PRC
           || R.SI_NUKI_PRC != O.SI_NUKI_PRC || R.SI_KOMI_PRC != O.SI_KOMI_PRC || R.RSV_UR_NUKI_PRC != O.RSV_UR_NUKI_PRC
           || R.RSV_UR_KOMI_PRC != O.RSV_UR_KOMI_PRC || R.RSV_UR_HONTAI_PRC != O.RSV_UR_HONTAI_PRC;
}

// With IS_UTIZEI 1 the body price can be reserved alone, so its flag counts and the NUKI flag,
// fixed at 1, does not. For other goods the body price is derived and is left out.
bool IsEmptyReservation(const TDisp_Rec& R)
{
    if (R.IS_UTIZEI == 1)
        return R.IS_KEEP_KOMI == 1 && R.IS_KEEP_HONTAI == 1;
    return R.IS_KEEP_NUKI == 1 && R.IS_KEEP_KOMI == 1;
}

// Reverses the clearing done for display. The body price goes into the NUKI column when IS_UTIZEI
// is 1, and an untaxed item with NUKI 500 gets 500 as its KOMI price instead of zero.
TGodsValues GodsValues(const TDisp_Rec& R)
{
    TGodsValues v;
    v.UR_NUKI_PRC1 = R.IS_UTIZEI == 1 ? R.UR_HONTAI_PRC : R.UR_NUKI_PRC;
    v.UR_KOMI_PRC1 = R.KND_UR_KAZEI == 1 ? R.UR_KOMI_PRC : R.UR_NUKI_PRC;
    v.UR_HONTAI_PRC = R.UR_HONTAI_PRC;
    v.UR_PRC_CMTX = R.UR_PRC_CMTX;
    v.SI_NUKI_PRC = R.SI_NUKI_PRC;
    v.SI_KOMI_PRC = R.KND_SI_KAZEI == 1 ? R.SI_KOMI_PRC : R.SI_NUKI_PRC;
    return v;
}

TStock_Rec StockValues(const TDisp_Rec& R)
{
    TStock_Rec s;
    s.GOODS_SEQ = R.GOODS_SEQ;
    s.SI_NUKI_PRC = R.SI_NUKI_PRC;
    // Same substitution as in GodsValues, so both give the same purchase price.
    s.SI_KOMI_PRC = R.KND_SI_KAZEI == 1 ? R.SI_KOMI_PRC : R.SI_NUKI_PRC;
    return s;
}

// The counterpart of the reserved part of FillRec; a change to the meaning of a flag or column has
// to be made in both.
TRsvValues RsvValues(const TDisp_Rec& R)
{
    TRsvValues v;
    if (R.IS_UTIZEI == 1) {
        v.IS_KEEP_NUKI_PRC = 1;
        // Set to 0 even if the KOMI price is unchanged, because FillRec would otherwise take the
        // current prices and ignore the reserved body price and tax.
        v.IS_KEEP_KOMI_PRC = 0;
        v.IS_UTIZEI_PRC = 1;
        v.UR_HONTAI_PRC = R.RSV_UR_HONTAI_PRC;
        v.UR_PRC_CMTX = R.RSV_UR_PRC_CMTX;
    } else {
        v.IS_KEEP_NUKI_PRC = R.IS_KEEP_NUKI;
        v.IS_KEEP_KOMI_PRC = R.IS_KEEP_KOMI;
        v.IS_UTIZEI_PRC = 0;
        // A kept price is given as zero. The flag beside it makes FillRec use the current price,
        // so the zero is not taken for a reserved price.
        v.UR_NUKI_PRC = R.IS_KEEP_NUKI == 1 ? Currency() : R.RSV_UR_NUKI_PRC;
        v.UR_KOMI_PRC = R.IS_KEEP_KOMI == 1 ? Currency() : R.RSV_UR_KOMI_PRC;
    }
    v.SPECIAL_PRC_OTLN = FixedToStr(R.SPECIAL_PRC_OTLN);
    return v;
}

} // namespace QBRCPRICE
