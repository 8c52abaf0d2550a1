// TDMQBRNSLIPSI: the purchase posting.
#include "slips/TDMQBRNSLIPSI.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDSQLParams.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssRound.h"

namespace {

// Posts purchase slips of kinds 5 and 6 to stock, prices, supplier balances and the payment plan.
// PostList puts a record into Slip_Rec, and PostSlip runs its lines through Meisai_Rec, where
// Accumulate must come first because the later line steps use its W_Siire. Stock moves, prices and
// monthly sums are gathered over the lines and written after the loop; the slip-level steps then
// use the W_ totals. Kind 6 alone reaches the supplier's payable balance, the due-date buckets and
// the plan rows, and the buckets must be posted before the plan rows are changed. The tests here
// sort trade types into purchases, returns and discounts.
bool RnSi_IsPurchase(int T) { return (T >= 501 && T <= 505) || (T >= 601 && T <= 605); }
bool RnSi_IsReturn(int T) { return (T >= 520 && T <= 522) || (T >= 620 && T <= 622); }
// Types 530, 630 and 690 lie outside all three groups, so code that needs them tests for them by
// number.
bool RnSi_IsDiscount(int T) { return (T >= 510 && T <= 512) || (T >= 610 && T <= 612); }

// Shared by the goods master prices and the month's last price, so that both round their tax part
// the same way.
Currency RnSi_Round(double V) { return Currency(RoundOff(-1, V)); }

} // namespace

// The item size must stay that of TSiTarget, since PostAgeAmnt casts the list's pointers to that
// type. The list belongs to this object and is deleted with it.
TDMQBRNSLIPSI::TDMQBRNSLIPSI(TComponent* AOwner) : TDMQBRNSLIPPost(AOwner, 0)
{
    TargetList = new TObj_List(sizeof(TSiTarget));
}

TDMQBRNSLIPSI::~TDMQBRNSLIPSI() { delete TargetList; }

void TDMQBRNSLIPSI::ExecuteRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("RN");
    PostList(false);
}

// The old records are posted first, then the slips that replace them, each in full.
void TDMQBRNSLIPSI::ExecuteCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("CR");
    PostList(true);
    PostList(false);
}

void TDMQBRNSLIPSI::ExecuteDL(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("DL");
    PostList(false);
}

// Unlike the "CR" run, this one does not go through the old-record list; the slip list alone is
// posted.
void TDMQBRNSLIPSI::ExecutePastCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("PAST");
    PostList(false);
}

// Slip_Rec is replaced on each turn, so whatever a slip needs later must be written or copied
// before PostSlip returns.
void TDMQBRNSLIPSI::PostList(bool OldList)
{
    const int n = OldList ? DMQBPRMSLIP->Get_OldCount() : DMQBPRMSLIP->GetSlipCount();
    for (int i = 0; i < n; ++i) {
        Slip_Rec = OldList ? DMQBPRMSLIP->Get_OldRec(i) : DMQBPRMSLIP->GetSlipRec(i);
        if (Slip_Rec.KND_DENPYO_INP == 5 || Slip_Rec.KND_DENPYO_INP == 6)
            PostSlip();
    }
}

// Splits the current line into net amount and tax and adds them to the slip totals its trade type
// feeds. A line of 1100 with 100 tax, type 601 and KND_CMTX_SHIFT 1 gives W_Siire 1000, adds 1000
// to W_JunSii and W_KakeSouSii and 100 to W_KakeSotoCMTX. W_Siire is set for a type that feeds no
// total as well.
void TDMQBRNSLIPSI::Accumulate()
{
    const TMeisai_Rec& M = Meisai_Rec;
    W_Siire = M.KW_TRD_GAK - M.KW_CMTX_GAK;
    const int t = M.TRADE_TYPE;
    const bool soto = M.KND_CMTX_SHIFT == 1;
    const bool uti = M.KND_CMTX_SHIFT == 2 || M.KND_CMTX_SHIFT == 4;
    // Shift 1 puts the tax into the Soto total, 2 and 4 into the Uti total; with another shift the
    // tax enters neither.
    auto tax = [&](Currency& Soto, Currency& Uti) {
        if (soto)
            Soto += M.KW_CMTX_GAK;
        else if (uti)
            Uti += M.KW_CMTX_GAK;
    };
    // The 5xx types count in the net purchases alone; the W_Kake totals are fed from the 6xx
    // types.
    if ((t >= 501 && t <= 505) || (t >= 510 && t <= 512) || (t >= 520 && t <= 522)) {
        W_JunSii += W_Siire;
    } else if (t >= 601 && t <= 605) {
        W_JunSii += W_Siire;
        W_KakeSouSii += W_Siire;
        tax(W_KakeSotoCMTX, W_KakeUtiCMTX);
    } else if ((t >= 610 && t <= 612) || (t >= 620 && t <= 622)) {
        W_JunSii += W_Siire;
        W_KakeNebiki += W_Siire;
        tax(W_KakeNebikiSotoCMTX, W_KakeNebikiUtiCMTX);
    } else if (t == 630) {
        // Type 630 stays out of W_JunSii, so it does not enter the daily figure made from that
        // total, but it does enter the payable.
        W_KakeSyokakari += W_Siire;
        tax(W_KakeSyokakariSotoCMTX, W_KakeSyokakariUtiCMTX);
    } else if (t == 690) {
        W_JunSii += W_Siire;
        W_KakeSouSii += W_Siire;
        // The tax of type 690 goes to the Soto total whatever its shift is.
        W_KakeSotoCMTX += M.KW_CMTX_GAK;
    }
}

// A line with QB_WTAX 1 or 2 brings its own rate. Otherwise the goods' tax number, 1 to 5, picks
// the rate for the slip's date, and a number outside that range gives 0.
Currency TDMQBRNSLIPSI::PurchaseTaxRate(int SiCmtxNo)
{
    if (Meisai_Rec.QB_WTAX == 1 || Meisai_Rec.QB_WTAX == 2)
        return Meisai_Rec.CMTX_RIT;
    if (SiCmtxNo <= 0 || SiCmtxNo > 5)
        return Currency();
    // The table must be set for this slip's date before it is read, since slips of one run may
    // have different dates.
    DMQBPRMSLIP->SetZeiTable(Slip_Rec.TRD_YMD);
    const Currency r = DMQBPRMSLIP->ZeiTbl[SiCmtxNo];
    // 99.9 or more marks a tax number not in use on that date.
    return r >= Currency(99.9) ? Currency() : r;
}

// Collects the distinct goods of the slip and reads them with one query. It uses Meisai_Rec as its
// loop record, so it has to run before the posting loop, which loads the lines again. Goods not
// found in the master get no entry here.
std::map<int, TDMQBRNSLIPSI::TSiGoods> TDMQBRNSLIPSI::ReadGoods()
{
    std::map<int, TSiGoods> out;
    QVariantList keys;
    TObj_List* ML = Slip_Rec.Meisai_List;
    for (int i = 0; ML && i < ML->Count(); ++i) {
        Meisai_Rec = MeisaiList_Get(ML, i);
        if (LineByGoods() && !keys.contains(Meisai_Rec.GOODS_SEQ))
            keys << Meisai_Rec.GOODS_SEQ;
    }
    // Without keys the IN list would be empty, so the query is not built.
    if (keys.isEmpty())
        return out;
    TFDQuery G;
    G.Connection = Connection();
    G.SQL->SetText(QStringLiteral("SELECT GOODS_SEQ, SI_KOMI_PRC, SI_NUKI_PRC, KND_SI_KAZEI, SI_CMTX_NO FROM QB_GODSMSTR "
                                  "WHERE GOODS_SEQ IN (%1)")
                       .arg(FDInMarkers(QStringLiteral("G"), keys)));
    for (int i = 0; i < keys.size(); ++i)
        G.Params()->Items(i)->SetValue(keys.at(i));
    G.Open();
    for (; !G.Eof(); G.Next()) {
        TSiGoods& g = out[G.Fields(0)->GetAsInteger()];
        g.Found = true;
        // The prices are taken as Currency's raw integer, without passing through a floating-point
        // value.
        g.Komi = Currency::FromRaw(G.Fields(1)->GetAsLargeInt());
        g.Nuki = Currency::FromRaw(G.Fields(2)->GetAsLargeInt());
        g.Kazei = G.Fields(3)->GetAsInteger();
        g.CmtxNo = G.Fields(4)->GetAsInteger();
    }
    return out;
}

// Works in three stages: clear what the last slip left, run the lines, then write the gathered
// rows and the slip-level postings. The totals, TargetList and FLastPrices are members, so leaving
// one uncleared would carry amounts from slip to slip.
void TDMQBRNSLIPSI::PostSlip()
{
    DMQBPRMSLIP->CloseDataSets();
    W_Siire = W_JunSii = Currency();
    W_KakeSouSii = W_KakeNebiki = W_KakeSyokakari = Currency();
    W_KakeSotoCMTX = W_KakeNebikiSotoCMTX = W_KakeSyokakariSotoCMTX = Currency();
    W_KakeUtiCMTX = W_KakeNebikiUtiCMTX = W_KakeSyokakariUtiCMTX = Currency();
    TargetList->Clear();
    FLastPrices.clear();
    const bool history = CtrlInt("IS_DSP_GOODS_RIREKI") == 1;
    const int kndStockPrc = CtrlInt("KND_STOCK_PRC");
    // The goods masters of the slip, read once: a line's purchase price
    // starts from what the line before left, so the prices run through the
    // lines in memory and each changed master is written once after them.
    std::map<int, TSiGoods> goods = ReadGoods();
    QList<int> stocked;
    TObj_List* ML = Slip_Rec.Meisai_List;
    for (int i = 0; ML && i < ML->Count(); ++i) {
        Meisai_Rec = MeisaiList_Get(ML, i);
        Accumulate();
        if (LineByGoods()) {
            const int t = Meisai_Rec.TRADE_TYPE;
            // Indexing makes an entry when the goods were not read; the Found tests below keep
            // such an entry from giving a tax number or a price.
            TSiGoods& g = goods[Meisai_Rec.GOODS_SEQ];
            const Currency r = PurchaseTaxRate(g.Found ? g.CmtxNo : 0);
            const Currency p = Meisai_Rec.TRD_PRC1;
            // The master's price follows the purchase only for a new image of a purchase line with
            // a price, and only when KND_STOCK_PRC is 2.
            if (g.Found && IsNewImage() && RnSi_IsPurchase(t) && p != Currency() && kndStockPrc == 2) {
                if (Meisai_Rec.KND_CMTX_SHIFT == 2) {
                    g.Komi = p;
                    // Shift 2 means the price includes tax, so the tax is taken out of it: 1100 at
                    // 10 percent gives 1100 - 1100 * 10 / 110 = 1000.
                    g.Nuki = p - RnSi_Round(p.ToDouble() * r.ToDouble() / (100.0 + r.ToDouble()));
                } else {
                    g.Nuki = p;
                    // Tax is added on top only for goods with Kazei 1: 1000 at 10 percent gives
                    // 1100. For other goods the price with tax keeps its former value.
                    if (g.Kazei == 1)
                        g.Komi = p + RnSi_Round(p.ToDouble() * r.ToDouble() / 100.0);
                }
                g.Changed = true;
            }
            if (history)
                UpdCstmTrad(W_Siire);
            PostStock(r);
            RnPost_AddDistinct(stocked, Meisai_Rec.GOODS_SEQ);
        }
        PostMothAmnt();
    }
    // The changed goods prices are written with the goods' stock after the
    // slip's rows: nothing in between reads them (they change only where
    // the stock value does not follow the master's prices).
    TRnGoodsPrices prices;
    for (const auto& [seq, g] : goods)
        if (g.Changed)
            prices[seq] = {g.Komi, g.Nuki};
    // The warehouse moves, the stock value with the lines' last prices, the
    // history and the monthly analysis summed by row, once per distinct row.
    FlushSlipRows();
    UpdGoodsStockSu(stocked, {}, std::move(prices));
    PostSupplier();
    // Has to stand before PostAgMeisai: for a removed slip it reads the amounts by due date from
    // the very rows that PostAgMeisai deletes or cancels.
    PostAgeAmnt();
    PostAgMeisai();
    AddDaylCpny("SI_GAK", W_JunSii, Currency(), false);
    PostMosInfo();
    UpdCtrlRow("SI_SLIPNO", "KND_SI_SLIPNO");
    UpdUserSlipNo("SI_SLIPNO", "KND_SI_SLIPNO");
    const int u = Slip_Rec.KND_UPD_DEL;
    if ((u == 1 || u == 4) && Slip_Rec.MOTO_SEQ > 0)
        MarkLedgerReprint(Slip_Rec.CSTM_CD);
}

// Moves warehouse stock for purchases and returns and, for a priced purchase of a new image,
// queues a change of the month's last price. Discounts and the remaining types leave at once.
void TDMQBRNSLIPSI::PostStock(Currency Rate)
{
    const int t = Meisai_Rec.TRADE_TYPE;
    const bool buy = RnSi_IsPurchase(t);
    const bool ret = RnSi_IsReturn(t);
    if (!buy && !ret)
        return;
    // Purchases come into the receiving warehouse, returns leave the
    // issuing one.
    PostSokoMoves(buy ? "SI_SOU_SU" : "SI_MO_SU", buy);
    const int goods = Meisai_Rec.GOODS_SEQ;
    RnPost_AddDistinct(FStockGoods, goods);
    if (!(IsNewImage() && buy && Meisai_Rec.TRD_PRC1 != Currency()))
        return;
    // The month's last purchase price, unless a later purchase set it.
    const Currency p = Meisai_Rec.TRD_PRC1;
    const double r = Rate.ToDouble();
    const bool incl = Meisai_Rec.KND_CMTX_SHIFT == 2;
    const int ymd = Slip_Rec.TRD_YMD;
    // The values are captured by copy because the step is only stored here, and Slip_Rec and
    // Meisai_Rec will hold other data when it runs.
    FLastPrices[goods].push_back([p, r, incl, ymd](int& LastYmd, int& Knd, Currency& Nuki, Currency& Komi) {
        // Only an earlier date gives way. With 20240510 stored, a purchase of 20240509 changes
        // nothing and one of 20240510 replaces the price, so of two lines on the same day the one
        // applied later wins.
        if (ymd < LastYmd)
            return;
        LastYmd = ymd;
        if (incl) {
            Komi = p;
            Nuki = p - RnSi_Round(p.ToDouble() * r / (100.0 + r));
            Knd = 2;
        } else {
            Nuki = p;
            Komi = p + RnSi_Round(p.ToDouble() * r / 100.0);
            Knd = 1;
        }
    });
}

// Sorts the line into the arguments of AddMothAmnt by trade type. Discounts and returns pass the
// amount as it stands and also negated, once in the place they share and once in their own: a
// discount of -300 gives 300 in both. Types 530 and 630 are left out entirely, while an unlisted
// type still makes a call with zeros.
void TDMQBRNSLIPSI::PostMothAmnt()
{
    const int t = Meisai_Rec.TRADE_TYPE;
    if (t == 530 || t == 630)
        return;
    const Currency W = W_Siire;
    const Currency q = Meisai_Rec.TRD_SU;
    const Currency z;
    if (RnSi_IsPurchase(t))
        AddMothAmnt(q, W, z, z, z, z, z);
    else if (RnSi_IsDiscount(t))
        AddMothAmnt(z, W, -W, -W, z, z, z);
    else if (RnSi_IsReturn(t))
        AddMothAmnt(-q, W, -W, z, -W, q, z);
    else if (t == 690)
        AddMothAmnt(z, W, z, z, z, z, z);
    else
        AddMothAmnt(z, z, z, z, z, z, z);
}

// Kind 6 moves the supplier's balance by the signed slip amount; kind 5 runs the same update with
// 0, so that the last trade date can still advance. That date moves forward only, and only for a
// new image.
void TDMQBRNSLIPSI::PostSupplier()
{
    TFDConnection* C = Connection();
    const Currency s(Sign());
    const bool credit = Slip_Rec.KND_DENPYO_INP == 6;
    const QVariant zan = RnPost_Gak(credit ? s * Slip_Rec.TRD_GAK : Currency());
    if (IsNewImage())
        C->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET LAST_TRADE_YMD = CASE WHEN LAST_TRADE_YMD < :Y1 THEN :Y2 ELSE "
                                  "LAST_TRADE_YMD END, TODAY_ZAN = TODAY_ZAN + :Z WHERE CSTM_CD = :C"),
                   {Slip_Rec.TRD_YMD, Slip_Rec.TRD_YMD, zan, Slip_Rec.CSTM_CD});
    else
        C->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET TODAY_ZAN = TODAY_ZAN + :Z WHERE CSTM_CD = :C"),
                   {zan, Slip_Rec.CSTM_CD});
    if (!credit)
        return;
    // The Uti tax is part of the gross purchase amount and is also kept in its own column, while
    // the Soto tax goes to its column alone. Discounts and returns are negated: W_KakeNebiki -500
    // with Uti tax -50 and sign 1 adds 550 to SINM_KAK_GAK.
    C->ExecSQL(QStringLiteral("UPDATE QB_SIREAMNT SET SI_KAK_SOU_GAK = SI_KAK_SOU_GAK + :A, SI_KAK_SOU_UTI_GAK = "
                              "SI_KAK_SOU_UTI_GAK + :B, SI_KAK_SOU_SOTO_GAK = SI_KAK_SOU_SOTO_GAK + :C, SINM_KAK_GAK = "
                              "SINM_KAK_GAK + :D, SINM_KAK_UTI_GAK = SINM_KAK_UTI_GAK + :E, SINM_KAK_SOTO_GAK = "
                              "SINM_KAK_SOTO_GAK + :F WHERE CSTM_CD = :K1 AND PROC_YM = :K2"),
               {RnPost_Gak(s * (W_KakeSouSii + W_KakeUtiCMTX + W_KakeSyokakari + W_KakeSyokakariUtiCMTX)),
                RnPost_Gak(s * (W_KakeUtiCMTX + W_KakeSyokakariUtiCMTX)),
                RnPost_Gak(s * (W_KakeSotoCMTX + W_KakeSyokakariSotoCMTX)),
                RnPost_Gak(s * -(W_KakeNebiki + W_KakeNebikiUtiCMTX)), RnPost_Gak(s * -W_KakeNebikiUtiCMTX),
                RnPost_Gak(s * -W_KakeNebikiSotoCMTX), Slip_Rec.CSTM_CD, Slip_Rec.PROC_YM});
    // Each stored month from the trade date's month onward carries the balance, so the change is
    // added to all of them.
    C->ExecSQL(QStringLiteral("UPDATE QB_SIREAMNT SET KAK_TOU_ZAN = KAK_TOU_ZAN + :G WHERE CSTM_CD = :C AND PROC_YM >= :M"),
               {zan, Slip_Rec.CSTM_CD, ProcYmOf(Slip_Rec.TRD_YMD)});
}

// Adds an amount to the unsettled bucket (IS_KAISHU 0) of a due date. TRD_GAK is raised by the
// amount, but the four parts by way of payment are written as whole new values worked out from the
// stored ones. They must therefore be read again for each bucket just before the update.
void TDMQBRNSLIPSI::AddAgeAmnt(int Ymd, Currency Amount)
{
    TAgeAmnt stored;
    if (DMQB_MASTER)
        DMQB_MASTER->Get_AgeAmnt(false, Slip_Rec.CSTM_CD, Ymd, stored);
    TAgeUtiwake split;
    split.CASH_GAK = stored.CASH_GAK;
    split.YOKIN_GAK = stored.YOKIN_GAK;
    split.WITHDROW_GAK = stored.WITHDROW_GAK;
    split.DRFT_GAK = stored.DRFT_GAK;
    if (DMQB_MASTER)
        split = DMQB_MASTER->Calc_AgeUtiwake(split, Amount, Slip_Rec.WK_RCVPAYINFO, false);
    // Both statements share this list, so their markers must keep one order: month, four parts,
    // amount, then the keys. The month is the date without its day, 20240531 giving 202405.
    const QVariantList p{Ymd / 100,
                         RnPost_Gak(split.CASH_GAK),
                         RnPost_Gak(split.YOKIN_GAK),
                         RnPost_Gak(split.WITHDROW_GAK),
                         RnPost_Gak(split.DRFT_GAK),
                         RnPost_Gak(Amount),
                         0,
                         Slip_Rec.CSTM_CD,
                         0,
                         Ymd};
    // A changed bucket loses any approval it had.
    UpdateElseInsert(QStringLiteral("UPDATE QB_AGEAMNT SET PROC_YM = :A, CASH_GAK = :B, YOKIN_GAK = :C, WITHDROW_GAK = :D, "
                                    "DRFT_GAK = :E, TRD_GAK = TRD_GAK + :F, IS_ADMIT = 0, ADMIT_USER_ID = '', UPD_SEQNO = "
                                    "UPD_SEQNO + 1 WHERE IS_TOKUISAKI = :K1 AND CSTM_CD = :K2 AND IS_KAISHU = :K3 AND "
                                    "PROC_YMD = :K4"),
                     p,
                     QStringLiteral("INSERT INTO QB_AGEAMNT (PROC_YM, CASH_GAK, YOKIN_GAK, WITHDROW_GAK, DRFT_GAK, TRD_GAK, "
                                    "IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD) VALUES (:A, :B, :C, :D, :E, :F, :K1, :K2, "
                                    ":K3, :K4)"),
                     p);
}

// Builds the list of due dates and signed amounts first, then applies it. New images give one
// target and removed ones (1 and 4) one per due date found; kind 2 leaves the list empty and moves
// nothing.
void TDMQBRNSLIPSI::PostAgeAmnt()
{
    if (Slip_Rec.KND_DENPYO_INP != 6)
        return;
    const int u = Slip_Rec.KND_UPD_DEL;
    TargetList->Clear();
    if (u == 0 || u == 3 || u == 5 || u == 6) {
        TSiTarget T;
        T.YOTEI_YMD = Slip_Rec.RCV_PAY_YOTEI_YMD;
        T.GAK = Slip_Rec.TRD_GAK;
        TargetList->Add(&T);
    } else if (u == 1 || u == 4) {
        // What each of the slip's due-date rows holds goes back out of its
        // own bucket: a partly settled purchase may lie under several dates.
        TFDQuery Q;
        Q.Connection = Connection();
        Q.SQL->SetText(QStringLiteral("SELECT YOTEI_YMD, SUM(YOTEI_GAK) FROM QB_AGMEISAI WHERE IS_TOKUISAKI = 0 AND CSTM_CD "
                                      "= :C AND DENPYO_SEQ = :S GROUP BY YOTEI_YMD ORDER BY YOTEI_YMD"));
        Q.ParamByName(QStringLiteral("C"))->SetAsInteger(Slip_Rec.CSTM_CD);
        Q.ParamByName(QStringLiteral("S"))->SetAsInteger(Slip_Rec.DENPYO_SEQ);
        Q.Open();
        for (; !Q.Eof(); Q.Next()) {
            TSiTarget T;
            T.YOTEI_YMD = Q.Fields(0)->GetAsInteger();
            // With 600 planned for 20240531 and 400 for 20240630, the targets are -600 and -400.
            // The sum takes in negative rows too, so a part already cancelled is not taken out
            // twice.
            T.GAK = -Q.Fields(1)->GetAsCurrency();
            TargetList->Add(&T);
        }
        Q.Close();
        // Without plan rows to go by, the whole slip amount is taken out of the due date the slip
        // had before.
        if (TargetList->Count() == 0) {
            TSiTarget T;
            T.YOTEI_YMD = Slip_Rec.WK_OLD_RCV_PAY_YOTEI_YMD;
            T.GAK = -Slip_Rec.TRD_GAK;
            TargetList->Add(&T);
        }
    }
    for (int i = 0; i < TargetList->Count(); ++i) {
        const auto* T = static_cast<const TSiTarget*>(TargetList->ItemPtr(i));
        // No due date: no bucket under date 0, as on the sales side. A
        // purchase of 0 still touches its bucket (made when missing, its
        // approval gone), as its due-date row is written too.
        if (T->YOTEI_YMD >= 1)
            AddAgeAmnt(T->YOTEI_YMD, T->GAK);
    }
}

// Keeps the plan rows of a kind 6 slip: a new image with a due date adds one row, a removed one (1
// and 4) deletes or cancels what is there, and kind 2 changes nothing.
void TDMQBRNSLIPSI::PostAgMeisai()
{
    if (Slip_Rec.KND_DENPYO_INP != 6)
        return;
    TFDConnection* C = Connection();
    const int u = Slip_Rec.KND_UPD_DEL;
    if (u == 0 || u == 3 || u == 5 || u == 6) {
        if (Slip_Rec.RCV_PAY_YOTEI_YMD < 1)
            return;
        C->ExecSQL(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, YOTEI_GAK) "
                                  "VALUES (0, :C, :S, 0, :Y, :G)"),
                   {Slip_Rec.CSTM_CD, Slip_Rec.DENPYO_SEQ, Slip_Rec.RCV_PAY_YOTEI_YMD, RnPost_Gak(Slip_Rec.TRD_GAK)});
        return;
    }
    if (u != 1 && u != 4)
        return;
    // Deletes only rows whose payment fields are all still 0. It must run before the copy below,
    // which is meant to meet just the rows that remain.
    const int n = C->ExecSQL(QStringLiteral("DELETE FROM QB_AGMEISAI WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :C AND DENPYO_SEQ = "
                                            ":S AND FB_SEQ = 0 AND PREV_HORYU_GAK = 0 AND NEBIKI_GAK = 0 AND WARIBIKI_GAK = 0 "
                                            "AND SOSAI_GAK = 0 AND NEXT_HORYU_GAK = 0"),
                             {Slip_Rec.CSTM_CD, Slip_Rec.DENPYO_SEQ});
    (void)n;
    // Rows that payment processing has touched stay and are cancelled by a
    // negative copy each - also beside untouched rows just deleted, so that
    // no part of a partly settled purchase stays in the plan.
    C->ExecSQL(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, YOTEI_GAK) "
                              "SELECT IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, 1, YOTEI_YMD, -YOTEI_GAK FROM QB_AGMEISAI WHERE "
                              "IS_TOKUISAKI = 0 AND DENPYO_SEQ = :S AND CSTM_CD = :C AND PREV_HORYU_GAK = 0 AND IS_MINUS = 0"),
               {Slip_Rec.DENPYO_SEQ, Slip_Rec.CSTM_CD});
}

// Sets the supplier side of the month's report mark: 3 becomes 1, which stands for both sides, and
// an unmarked month becomes 2. A month at 1 or 2 already has this side and is not written again.
// Without DM_MOSINFO no mark is made.
void TDMQBRNSLIPSI::PostMosInfo()
{
    if (!DM_MOSINFO)
        return;
    int g = 0, u = 0;
    ReadMosFlags(ProcIdxOf(Slip_Rec.TRD_YMD), g, u);
    if (g == 1 || g == 2)
        return;
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = :G WHERE PROC_YM = :M"),
                          {g == 3 ? 1 : 2, Slip_Rec.PROC_YM});
    DMQBPRMSLIP->FLG_MosInfo = true;
}
