// TDMQBRNSLIPUR: the sales posting.
#include "slips/TDMQBRNSLIPUR.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBRNSLIP.h"

namespace {

bool RnUr_In(int T, std::initializer_list<int> L)
{
    for (int v : L)
        if (v == T)
            return true;
    return false;
}
// Sale and return types are the two groups of lines that move stock and may teach a customer
// price. Types such as 110, 210 and 290 are in neither group, so they reach the money totals but
// not the warehouses.
bool RnUr_IsSale(int T) { return RnUr_In(T, {101, 102, 103, 201, 202, 203}); }
bool RnUr_IsReturn(int T) { return T == 120 || T == 220; }

} // namespace

TDMQBRNSLIPUR::TDMQBRNSLIPUR(TComponent* AOwner) : TDMQBRNSLIPPost(AOwner, 1) {}
TDMQBRNSLIPUR::~TDMQBRNSLIPUR() = default;

// Posts the slip list alone. The Execute methods differ in which lists they run and in FMode; of
// the modes set here, PostAgeAmnt looks only for PAST.
void TDMQBRNSLIPUR::ExecuteRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("RN");
    PostList(false, false);
}

// The old records run before the slips that replace them, and both go through the same PostSlip.
// What tells them apart there is the record itself, through Sign(), IsNewImage() and KND_UPD_DEL.
void TDMQBRNSLIPUR::ExecuteCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("CR");
    PostList(true, false);
    PostList(false, false);
}

void TDMQBRNSLIPUR::ExecuteDL(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("DL");
    PostList(false, false);
}

void TDMQBRNSLIPUR::ExecutePastCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("PAST");
    PostList(true, true);
    PostList(false, false);
}

// Copies one record at a time into Slip_Rec, which the Post methods read instead of taking a
// parameter, so none of them may run before it is set. Kinds other than 1 and 2 are skipped. With
// ClosingOnly the record reaches just the invoice mark and the due-date bucket, leaving stock,
// history and totals as they were.
void TDMQBRNSLIPUR::PostList(bool OldList, bool ClosingOnly)
{
    const int n = OldList ? DMQBPRMSLIP->Get_OldCount() : DMQBPRMSLIP->GetSlipCount();
    for (int i = 0; i < n; ++i) {
        Slip_Rec = OldList ? DMQBPRMSLIP->Get_OldRec(i) : DMQBPRMSLIP->GetSlipRec(i);
        if (Slip_Rec.KND_DENPYO_INP != 1 && Slip_Rec.KND_DENPYO_INP != 2)
            continue;
        if (ClosingOnly) {
            PostRemovedInvoice();
            PostAgeAmnt();
        } else {
            PostSlip();
        }
    }
}

void TDMQBRNSLIPUR::Accumulate()
{
    const TMeisai_Rec& M = Meisai_Rec;
    // W_Uriage is assigned, not added: it is the net amount of the current line, which PostSlip
    // and PostMothAmnt use right after this call. An amount of 1100 with 100 tax gives 1000. The
    // other accumulators run over the whole slip.
    W_Uriage = M.KW_TRD_GAK - M.KW_CMTX_GAK;
    W_Arari += M.ARARI_GAK;
    const int t = M.TRADE_TYPE;
    // Shift 1 counts the tax as outside the price, shifts 2 and 4 as inside it. With any other
    // shift, the tax helper below adds the line's tax to neither total.
    const bool soto = M.KND_CMTX_SHIFT == 1;
    const bool uti = M.KND_CMTX_SHIFT == 2 || M.KND_CMTX_SHIFT == 4;
    auto tax = [&](Currency& Soto, Currency& Uti) {
        if (soto)
            Soto += M.KW_CMTX_GAK;
        else if (uti)
            Uti += M.KW_CMTX_GAK;
    };
    if (RnUr_In(t, {201, 202, 203})) {
        W_JunUri += W_Uriage;
        W_KakeSouUri += W_Uriage;
        tax(W_KakeSotoCMTX, W_KakeUtiCMTX);
    } else if (t == 210 || t == 220) {
        W_JunUri += W_Uriage;
        W_KakeNebiki += W_Uriage;
        tax(W_KakeNebikiSotoCMTX, W_KakeNebikiUtiCMTX);
    } else if (t == 230) {
        W_KakeSyokakari += W_Uriage;
        tax(W_KakeSyokakariSotoCMTX, W_KakeSyokakariUtiCMTX);
    } else if (t == 290) {
        W_JunUri += W_Uriage;
        W_KakeSouUri += W_Uriage;
        W_KakeSotoCMTX = M.KW_CMTX_GAK;
    } else if (RnUr_In(t, {101, 102, 103, 110, 120})) {
        W_JunUri += W_Uriage;
    }
}

void TDMQBRNSLIPUR::PostSlip()
{
    DMQBPRMSLIP->CloseDataSets();
    // One object posts several slips in a run, so the totals must start from zero here; otherwise
    // the amounts of an earlier slip would be posted again with the next one.
    W_Uriage = W_JunUri = W_Arari = Currency();
    W_KakeSouUri = W_KakeNebiki = W_KakeSyokakari = Currency();
    W_KakeSotoCMTX = W_KakeNebikiSotoCMTX = W_KakeSyokakariSotoCMTX = Currency();
    W_KakeUtiCMTX = W_KakeNebikiUtiCMTX = W_KakeSyokakariUtiCMTX = Currency();
    const bool history = CtrlInt("IS_DSP_GOODS_RIREKI") == 1;
    // What the lines change is summed by distinct row and written after
    // them (FlushSlipRows), the goods rows that follow (last trade date,
    // stock now) once per distinct goods: nothing in between reads them.
    QList<int> traded, stocked;
    TObj_List* ML = Slip_Rec.Meisai_List;
    for (int i = 0; ML && i < ML->Count(); ++i) {
        Meisai_Rec = MeisaiList_Get(ML, i);
        // Must come first in the loop: UpdCstmTrad and PostMothAmnt below take the W_Uriage it
        // sets for this line.
        Accumulate();
        if (LineByGoods()) {
            const int t = Meisai_Rec.TRADE_TYPE;
            // Only a new image of a sale line can move the goods' last trade date. A removed image
            // never puts its goods in this list, so it does not set the date back.
            if (IsNewImage() && RnUr_IsSale(t))
                RnPost_AddDistinct(traded, Meisai_Rec.GOODS_SEQ);
            if (history)
                UpdCstmTrad(W_Uriage);
            PriceAutoRegist();
            PostStock();
            RnPost_AddDistinct(stocked, Meisai_Rec.GOODS_SEQ);
        }
        // Outside the goods test on purpose of the totals: a line that LineByGoods() turns down
        // still counts in the monthly analysis.
        PostMothAmnt();
    }
    FlushSlipRows();
    // The traded goods are among the stocked ones: their rows are written
    // once, stock and last trade date together.
    UpdGoodsStockSu(stocked, traded);
    PostEstimate();
    // The customer, daily and company totals need the accumulators of the whole slip, so these
    // calls can't move up into the line loop.
    PostCustomer();
    AddDaylCpny("UR_GAK", W_JunUri, W_Arari, true);
    PostMosInfo();
    UpdCtrlRow("UR_SLIPNO", "KND_UR_SLIPNO");
    UpdUserSlipNo("UR_SLIPNO", "KND_UR_SLIPNO");
    PostReprints();
    PostRemovedInvoice();
    PostAgeAmnt();
}

// Learns the customer's own price from a new sale or return line when the control row asks for it.
// A zero price is not learned. The steps are: read the stored pair, work out the new pair with and
// without tax, and write only if either one differs.
void TDMQBRNSLIPUR::PriceAutoRegist()
{
    const int t = Meisai_Rec.TRADE_TYPE;
    if (!IsNewImage() || !(RnUr_IsSale(t) || RnUr_IsReturn(t)) || Meisai_Rec.TRD_PRC1 == Currency()
        || CtrlInt("IS_AUTO_CSTMPRC") != 1)
        return;
    TFDConnection* C = Connection();
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT KOMI_PRC, NUKI_PRC, UPD_YMD FROM QB_GODSPRCE WHERE CSTM_CD = :C AND GOODS_SEQ = :G"));
    Q.ParamByName(QStringLiteral("C"))->SetAsInteger(Slip_Rec.CSTM_CD);
    Q.ParamByName(QStringLiteral("G"))->SetAsInteger(Meisai_Rec.GOODS_SEQ);
    Q.Open();
    Currency oKomi, oNuki;
    int oYmd = 0;
    if (!Q.Eof()) {
        // Prices are stored as ten-thousandths, so 1234500 in the column reads as 123.45. Without
        // a row both old prices stay zero and the date stays 0.
        oKomi = Currency::FromRaw(Q.Fields(0)->GetAsLargeInt());
        oNuki = Currency::FromRaw(Q.Fields(1)->GetAsLargeInt());
        oYmd = Q.Fields(2)->GetAsInteger();
    }
    Q.Close();
    const Currency r = Meisai_Rec.CMTX_RIT;
    const bool whole = CtrlInt("IS_INT_PRC_CMTX") == 1;
    const int digits = Meisai_Rec.WKG_UR_PRICE_KETA;
    Currency nNuki, nKomi;
    // With shift 1 or 3 the entered price is without tax, and the tax is added for the other one:
    // 1000 with a tax of 100 stores 1000 and 1100. With other shifts the entered price already
    // holds the tax.
    if (Meisai_Rec.KND_CMTX_SHIFT == 1 || Meisai_Rec.KND_CMTX_SHIFT == 3) {
        nNuki = Meisai_Rec.TRD_PRC1;
        nKomi = nNuki + CalcTaxExclusive(digits, whole, nNuki, r);
    } else {
        nKomi = Meisai_Rec.TRD_PRC1;
        nNuki = oNuki == Currency() ? nKomi - CalcTaxInclusive(digits, whole, nKomi, r) : oNuki;
    }
    if (nNuki == oNuki && nKomi == oKomi)
        return;
    // The date only moves forward. A slip dated 20240401 entered after a price of 20240510 changes
    // the price but keeps 20240510.
    const int ymd = std::max(oYmd, Slip_Rec.TRD_YMD);
    // One parameter list serves both statements because each names the three values first and the
    // two keys last. A column added to one must go to the same place in the other.
    const QVariantList p{RnPost_Su(nKomi), RnPost_Su(nNuki), ymd, Slip_Rec.CSTM_CD, Meisai_Rec.GOODS_SEQ};
    UpdateElseInsert(QStringLiteral("UPDATE QB_GODSPRCE SET KOMI_PRC = :A, NUKI_PRC = :B, UPD_YMD = :C WHERE CSTM_CD = :D "
                                    "AND GOODS_SEQ = :E"),
                     p,
                     QStringLiteral("INSERT INTO QB_GODSPRCE (KOMI_PRC, NUKI_PRC, UPD_YMD, CSTM_CD, GOODS_SEQ) VALUES "
                                    "(:A, :B, :C, :D, :E)"),
                     p);
    if (TDMQBRNSLIP::SlipLogWriter())
        TDMQBRNSLIP::SlipLogWriter()(TLK_EXEINFO.UserID, MenuID, 0, QStringLiteral("得意先別商品単価"), 7);
}

void TDMQBRNSLIPUR::PostStock()
{
    const int t = Meisai_Rec.TRADE_TYPE;
    const bool sale = RnUr_IsSale(t);
    const bool ret = RnUr_IsReturn(t);
    if (!sale && !ret)
        return;
    // Sales leave the issuing warehouse, returns come into the receiving one.
    PostSokoMoves(sale ? "UR_SOU_SU" : "UR_MO_SU", !sale);
    // Its value follows the stock after the slip's lines.
    RnPost_AddDistinct(FStockGoods, Meisai_Rec.GOODS_SEQ);
}

// Types 130 and 230 leave no trace in the monthly analysis. For the others the branch decides
// which slots of AddMothAmnt are filled. A return with quantity 3 and W of -3000 passes -3, -3000,
// 3000, 0, 3000, 3 and the profit; a discount passes no quantity and fills the third and fourth
// slots with the turned amount.
void TDMQBRNSLIPUR::PostMothAmnt()
{
    const int t = Meisai_Rec.TRADE_TYPE;
    if (t == 130 || t == 230)
        return;
    const Currency W = W_Uriage;
    const Currency q = Meisai_Rec.TRD_SU;
    const Currency a = Meisai_Rec.ARARI_GAK;
    const Currency z;
    if (RnUr_IsSale(t))
        AddMothAmnt(q, W, z, z, z, z, a);
    else if (t == 110 || t == 210)
        AddMothAmnt(z, W, -W, -W, z, z, a);
    else if (RnUr_IsReturn(t))
        AddMothAmnt(-q, W, -W, z, -W, q, a);
    else if (t == 290)
        AddMothAmnt(z, W, z, z, z, z, z);
    else
        AddMothAmnt(z, z, z, z, z, z, z);
}

void TDMQBRNSLIPUR::PostEstimate()
{
    if (Slip_Rec.EST_SEQ <= 0)
        return;
    TFDConnection* C = Connection();
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT DLV_YMD, IS_TASSEI, KND_TEMPDATA, KW_EST_GOKEI_GAK, KW_EST_CMTX_GAK, CSTM_CD, "
                                  "TANTO_CD FROM QB_ESDENPYO WHERE EST_SEQ = :S"));
    Q.ParamByName(QStringLiteral("S"))->SetAsInteger(Slip_Rec.EST_SEQ);
    Q.Open();
    // An estimate deleted after the sale was made from it: its own marks
    // are gone, but the sale still counts among the estimates' sales, so
    // that correcting or deleting the sale takes its amount back.
    const bool exists = !Q.Eof();
    const int dlv = exists ? Q.Fields(0)->GetAsInteger() : 0;
    const int tassei = exists ? Q.Fields(1)->GetAsInteger() : 0;
    int temp = exists ? Q.Fields(2)->GetAsInteger() : 0;
    const Currency e = exists ? Q.Fields(3)->GetAsCurrency() - Q.Fields(4)->GetAsCurrency() : Currency();
    const int eCstm = exists ? Q.Fields(5)->GetAsInteger() : 0;
    const int eTanto = exists ? Q.Fields(6)->GetAsInteger() : 0;
    Q.Close();
    const bool tanto = CtrlInt("IS_USE_TANTO") == 1;
    // Adds to one month row, or creates it with the same values as its starting amounts. V holds
    // either an amount and a count or an amount alone, and the size of V picks the markers of the
    // INSERT, so Sets, V and Cols must name the same columns in the same order.
    auto addEst = [&](int Ym, int Knd, int Key, const char* Sets, const QVariantList& V, const char* Cols) {
        UpdateElseInsert(QStringLiteral("UPDATE QB_ESTMAMNT SET %1 WHERE PROC_YM = :K1 AND KND_REC = :K2 AND KEY_CD = :K3")
                             .arg(QString::fromLatin1(Sets)),
                         V + QVariantList{Ym, Knd, Key},
                         QStringLiteral("INSERT INTO QB_ESTMAMNT (%1, PROC_YM, KND_REC, KEY_CD) VALUES (%2, :K1, :K2, :K3)")
                             .arg(QString::fromLatin1(Cols),
                                  V.size() == 2 ? QStringLiteral(":A, :B") : QStringLiteral(":A")),
                         V + QVariantList{Ym, Knd, Key});
    };
    // IS_TASSEI is set to 1 below, so the estimate is moved between months only once, by the first
    // new sale posted from it.
    if (exists && IsNewImage() && tassei == 0) {
        if (temp == 0 && TLK_EXEINFO.PcRole == 1)
            temp = 2;
        int newDlv = 0;
        if (dlv > 0) {
            const int m = ProcYmOf(dlv);
            // Moves the estimate to the month of the sale. If its delivery date falls in 202404
            // and the slip is in 202405, the amount and a count of 1 leave 202404 under the
            // estimate's own customer and enter 202405 under the slip's customer. The staff rows
            // follow when staff are in use.
            if (m != Slip_Rec.PROC_YM) {
                const char* sets = "EST_GAK = EST_GAK + :A, EST_CNT = EST_CNT + :B";
                addEst(m, 1, eCstm, sets, {RnPost_Gak(-e), -1}, "EST_GAK, EST_CNT");
                if (tanto)
                    addEst(m, 2, eTanto, sets, {RnPost_Gak(-e), -1}, "EST_GAK, EST_CNT");
                addEst(Slip_Rec.PROC_YM, 1, Slip_Rec.CSTM_CD, sets, {RnPost_Gak(e), 1}, "EST_GAK, EST_CNT");
                if (tanto)
                    addEst(Slip_Rec.PROC_YM, 2, Slip_Rec.TANTO_CD, sets, {RnPost_Gak(e), 1}, "EST_GAK, EST_CNT");
            }
            // Only an estimate that had a delivery date gets the trade date; one without keeps 0,
            // and so stays out of the month sales below.
            newDlv = Slip_Rec.TRD_YMD;
        }
        C->ExecSQL(QStringLiteral("UPDATE QB_ESDENPYO SET DLV_YMD = :A, IS_TASSEI = 1, KND_TEMPDATA = :B WHERE EST_SEQ = :S"),
                   {newDlv, temp, Slip_Rec.EST_SEQ});
    }
    // A deleted estimate also has dlv 0, so the test on exists is needed to let its sale through
    // to the month sales.
    if (exists && dlv < 1)
        return;
    const Currency g = Currency(Sign()) * (Slip_Rec.KW_TRD_GAK - Slip_Rec.KW_CMTX_GAK);
    addEst(Slip_Rec.PROC_YM, 1, Slip_Rec.CSTM_CD, "EST_UR_GAK = EST_UR_GAK + :A", {RnPost_Gak(g)}, "EST_UR_GAK");
    if (tanto)
        addEst(Slip_Rec.PROC_YM, 2, Slip_Rec.TANTO_CD, "EST_UR_GAK = EST_UR_GAK + :A", {RnPost_Gak(g)}, "EST_UR_GAK");
}

// The trade date belongs to the customer of the slip, the balance to the customer who is billed.
// They are separate updates unless both are the same customer. A cash slip ends after the date,
// since it leaves no balance.
void TDMQBRNSLIPUR::PostCustomer()
{
    TFDConnection* C = Connection();
    const bool credit = Slip_Rec.KND_DENPYO_INP == 2;
    const Currency s(Sign());
    const QVariant gak = RnPost_Gak(s * Slip_Rec.TRD_GAK);
    if (IsNewImage() && credit && Slip_Rec.CSTM_CD == Slip_Rec.BIL_CSTM_CD) {
        // The customer bills itself: its last trade date and balance in one
        // statement.
        C->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET LAST_TRADE_YMD = CASE WHEN LAST_TRADE_YMD < :Y THEN :Y ELSE "
                                  "LAST_TRADE_YMD END, TODAY_ZAN = TODAY_ZAN + :G WHERE CSTM_CD = :C"),
                   {Slip_Rec.TRD_YMD, gak, Slip_Rec.CSTM_CD});
    } else {
        if (IsNewImage())
            C->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET LAST_TRADE_YMD = :Y WHERE CSTM_CD = :C AND LAST_TRADE_YMD < :Y2"),
                       {Slip_Rec.TRD_YMD, Slip_Rec.CSTM_CD, Slip_Rec.TRD_YMD});
        if (!credit)
            return;
        C->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = TODAY_ZAN + :G WHERE CSTM_CD = :C"),
                   {gak, Slip_Rec.BIL_CSTM_CD});
    }
    // The running balance from the trade month on and the month's credit
    // sales in one statement: a month outside one of the two adds nothing
    // there.
    const auto n = [](const char* Col, const char* When) {
        // Builds one SET term that adds its amount only in the months When allows. With a trade
        // date in 202403 and a slip month of 202405, the balance grows in 202403 and later rows,
        // while the sales amounts change in 202405 alone. The CAST fixes the parameter's type
        // beside the plain 0.
        return QStringLiteral("%1 = %1 + CASE WHEN PROC_YM %2 THEN CAST(:%1 AS NUMERIC(18,4)) ELSE 0 END")
            .arg(QString::fromLatin1(Col), QString::fromLatin1(When));
    };
    const QStringList sets{n("URK_TOU_ZAN", ">= :FROM_YM"),      n("UR_URK_SOU_GAK", "= :MONTH_YM"),
                           n("UR_URK_SOU_UTI_GAK", "= :MONTH_YM"), n("UR_URK_SOU_SOTO_GAK", "= :MONTH_YM"),
                           n("URNM_URK_GAK", "= :MONTH_YM"),       n("URNM_URK_UTI_GAK", "= :MONTH_YM"),
                           n("URNM_URK_SOTO_GAK", "= :MONTH_YM")};
    // The values follow the order in which the markers first appear, so reordering the sets list
    // means reordering the values too. The discount totals are negated: a W_KakeNebiki of -500 is
    // written as 500 for a new slip.
    C->ExecSQL(QStringLiteral("UPDATE QB_TOKUAMNT SET %1 WHERE CSTM_CD = :C AND (PROC_YM >= :FROM_YM OR PROC_YM = :MONTH_YM)")
                   .arg(sets.join(QStringLiteral(", "))),
               // FROM_YM, the balance, MONTH_YM, the month's six amounts, the customer
               {ProcYmOf(Slip_Rec.TRD_YMD), gak, Slip_Rec.PROC_YM,
                RnPost_Gak(s * (W_KakeSouUri + W_KakeUtiCMTX + W_KakeSyokakari + W_KakeSyokakariUtiCMTX)),
                RnPost_Gak(s * (W_KakeUtiCMTX + W_KakeSyokakariUtiCMTX)),
                RnPost_Gak(s * (W_KakeSotoCMTX + W_KakeSyokakariSotoCMTX)),
                RnPost_Gak(s * -(W_KakeNebiki + W_KakeNebikiUtiCMTX)), RnPost_Gak(s * -W_KakeNebikiUtiCMTX),
                RnPost_Gak(s * -W_KakeNebikiSotoCMTX), Slip_Rec.BIL_CSTM_CD});
}

void TDMQBRNSLIPUR::PostMosInfo()
{
    if (!DM_MOSINFO)
        return;
    // The marks as stored now (an earlier slip of this store may have set
    // them): one row, not the whole month table.
    int g = 0, u = 0;
    const bool alone = ReadMosFlags(ProcIdxOf(Slip_Rec.TRD_YMD), Slip_Rec.PROC_YM, g, u);
    if ((g == 1 || g == 3) && u == 1)
        return;
    const int readG = g, readU = u;
    // Mark 2 becomes 1 and mark 4 becomes 3, while 0 stays 0. Stored marks of 4 and 2 are thus
    // written as 3 and 1, and the next slip of that month leaves early at the test above.
    if (g == 2)
        g = 1;
    else if (g == 4)
        g = 3;
    if (u == 2)
        u = 1;
    // The month's only row keeps the marks it has: nothing to write, and
    // nothing for the month table in memory to read again.
    if (alone && g == readG && u == readU)
        return;
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = :G, KND_PRT_SUII = :U WHERE PROC_YM = :M"),
                          {g, u, Slip_Rec.PROC_YM});
    DMQBPRMSLIP->FLG_MosInfo = true;
}

void TDMQBRNSLIPUR::PostReprints()
{
    TFDConnection* C = Connection();
    const bool peer = TLK_EXEINFO.PcRole == 1;
    const int u = Slip_Rec.KND_UPD_DEL;
    // A slip planned for an invoice date that is not later than the last printed one falls into an
    // invoice already out. With a last print of 20240531 and a planned date of 20240520, that
    // invoice is marked for printing again; rows marked 2 are left alone.
    if (!peer && (u == 0 || u == 3 || u == 5 || u == 6) && Slip_Rec.BIL_PRT_YOTEI_YMD > 0) {
        const int v = C->ExecSQLScalar(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = :C"),
                                       {Slip_Rec.BIL_CSTM_CD})
                          .toInt();
        if (v >= Slip_Rec.BIL_PRT_YOTEI_YMD && Slip_Rec.WK_UPDATE_BLRIREKI)
            C->ExecSQL(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_CSTM_CD = :C AND BIL_PRT_YMD = :Y "
                                      "AND IS_LAST_BIL = 1 AND KND_NEED_PRT <> 2"),
                       {Slip_Rec.BIL_CSTM_CD, v});
    }
    if (!peer && (u == 1 || u == 4) && Slip_Rec.MOTO_SEQ > 0)
        MarkLedgerReprint(Slip_Rec.BIL_CSTM_CD);
    // Unlike the marks above, this one is also set on a peer PC: the delivery note's history
    // belongs to the slip, not to the billing.
    if ((u == 1 || u == 4) && Slip_Rec.KND_PRT_DLV == 1)
        C->ExecSQL(QStringLiteral("UPDATE QB_DVRIREKI SET IS_TEISEI_SAKUJO = 1 WHERE DENPYO_SEQ = :S"), {Slip_Rec.DENPYO_SEQ});
}

// A removed slip that was already on an invoice marks that invoice for reprint, but only if it is
// the billing customer's latest one. Without DM_MOSINFO the starting date is 0 and so sets no
// limit.
void TDMQBRNSLIPUR::PostRemovedInvoice()
{
    const int u = Slip_Rec.KND_UPD_DEL;
    if (TLK_EXEINFO.PcRole == 1 || !(u == 1 || u == 2 || u == 4) || Slip_Rec.BIL_PRT_YMD <= 0)
        return;
    TFDConnection* C = Connection();
    const int v = C->ExecSQLScalar(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = :C"),
                                   {Slip_Rec.BIL_CSTM_CD})
                      .toInt();
    const int st = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    if (v == Slip_Rec.BIL_PRT_YMD && Slip_Rec.BIL_PRT_YMD >= st
        && DMQBPRMSLIP->CheckKWDateForBillPrtYmd(Slip_Rec, Slip_Rec.BIL_PRT_YMD))
        C->ExecSQL(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_CSTM_CD = :C AND BIL_PRT_YMD = :Y AND "
                                  "IS_LAST_BIL = 1 AND KND_NEED_PRT <> 2"),
                   {Slip_Rec.BIL_CSTM_CD, v});
}

void TDMQBRNSLIPUR::PostAgeAmnt()
{
    if (Slip_Rec.KND_DENPYO_INP != 2)
        return;
    const int u = Slip_Rec.KND_UPD_DEL;
    const bool removed = u == 1 || u == 2 || u == 4;
    // A removed image goes back to the due date it was posted under, which may differ from the
    // date now in the record. Using the present date would leave the old bucket too high and the
    // new one too low.
    const int d = removed ? Slip_Rec.WK_OLD_RCV_PAY_YOTEI_YMD : Slip_Rec.RCV_PAY_YOTEI_YMD;
    if (d < 1)
        return;
    if (FMode == QLatin1String("PAST") && (u == 2 || u == 4) && Slip_Rec.BIL_PRT_YOTEI_YMD > 0)
        return;
    const QVariant g = RnPost_Gak(Currency(removed ? -1 : 1) * Slip_Rec.TRD_GAK);
    // The month key is the date without its day: 20240531 / 100 gives 202405. The values fit both
    // statements because the UPDATE's keys come in the order of the INSERT's last four columns.
    const QVariantList p{d / 100, g, 1, Slip_Rec.BIL_CSTM_CD, 0, d};
    UpdateElseInsert(QStringLiteral("UPDATE QB_AGEAMNT SET PROC_YM = :A, TRD_GAK = TRD_GAK + :B WHERE IS_TOKUISAKI = :K1 "
                                    "AND CSTM_CD = :K2 AND IS_KAISHU = :K3 AND PROC_YMD = :K4"),
                     p,
                     QStringLiteral("INSERT INTO QB_AGEAMNT (PROC_YM, TRD_GAK, IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD) "
                                    "VALUES (:A, :B, :K1, :K2, :K3, :K4)"),
                     p);
}
