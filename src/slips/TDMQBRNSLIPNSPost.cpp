// TDMQBRNSLIPNSPost and the three stock postings of stock movement slips.
#include "slips/TDMQBRNSLIPNSPost.h"

#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBRNSLIPFRI.h"
#include "slips/TDMQBRNSLIPNYU.h"
#include "slips/TDMQBRNSLIPSYU.h"

// Posts stock movement slips by walking a slip list and turning each line into additive updates of
// counters, stock, stock value and last numbers. The Execute methods set the model and the mode,
// PostList picks the records of the module's own kinds, and PostSlip drives the lines through the
// PostRow of the concrete posting. Slip_Rec, Meisai_Rec and Soko_Rec are the shared cursor: they
// must be set before PostRow runs, as it reads them. Within a line the warehouse rows come first,
// because the stock value is worked out from the stock they leave behind.
TDMQBRNSLIPNSPost::TDMQBRNSLIPNSPost(TComponent* AOwner) : TDMQBRNSLIPPost(AOwner, 1) {}

TDMQBRNSLIPNSPost::~TDMQBRNSLIPNSPost() = default;

void TDMQBRNSLIPNSPost::ExecuteRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("RN");
    PostList(false);
}

// A correction is posted as two passes over the same code. An old record of 10 pieces marked
// KND_UPD_DEL 1 adds -10 through Sign(), the new one of 12 marked 0 adds +12, so the counters move
// by +2.
void TDMQBRNSLIPNSPost::ExecuteCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("CR");
    PostList(true);
    PostList(false);
}

void TDMQBRNSLIPNSPost::ExecuteDL(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("DL");
    PostList(false);
}

void TDMQBRNSLIPNSPost::PostList(bool OldList)
{
    const int n = OldList ? DMQBPRMSLIP->Get_OldCount() : DMQBPRMSLIP->GetSlipCount();
    for (int i = 0; i < n; ++i) {
        Slip_Rec = OldList ? DMQBPRMSLIP->Get_OldRec(i) : DMQBPRMSLIP->GetSlipRec(i);
        // A slip of another kind is passed over whole: neither its lines nor its last number are
        // posted here.
        if (IsOwnKind(Slip_Rec.KND_DENPYO_INP))
            PostSlip();
    }
}

void TDMQBRNSLIPNSPost::PostSlip()
{
    DMQBPRMSLIP->CloseDataSets();
    // The stock starts at the month of the trade date, while the counters go to Slip_Rec.PROC_YM;
    // the two months may differ, so both travel to PostRow.
    const int stockYm = ProcYmOf(Slip_Rec.TRD_YMD);
    const int n = Slip_Rec.Meisai_List ? Slip_Rec.Meisai_List->Count() : 0;
    for (int i = 0; i < n; ++i) {
        Meisai_Rec = MeisaiList_Get(Slip_Rec.Meisai_List, i);
        const int rows = Meisai_Rec.Soko_List ? Meisai_Rec.Soko_List->Count() : 0;
        if (rows == 0) {
            if (PostsLineWithoutRows()) {
                // Emptied so that PostRow cannot pick up the warehouse codes of an earlier line.
                Soko_Rec = TSokoMeisai_Rec{};
                PostRow(false, Meisai_Rec.TRD_SU, stockYm);
            }
        } else {
            for (int r = 0; r < rows; ++r) {
                Soko_Rec = *static_cast<const TSokoMeisai_Rec*>(Meisai_Rec.Soko_List->ItemPtr(r));
                PostRow(true, Soko_Rec.TRD_SU, stockYm);
            }
        }
        // The value follows the stock of every month from the trade month
        // on; exact (64-bit) through the slip model's Calc_StockGak.
        CalcStockValue(Meisai_Rec.GOODS_SEQ);
        if (DMQBPRMSLIP)
            DMQBPRMSLIP->UpdGODSMSTR_StockSu(Meisai_Rec.GOODS_SEQ);
    }
    // Once per slip and outside the line loop, so a slip without lines still posts its number.
    PostNumbers();
}

void TDMQBRNSLIPNSPost::CalcStockValue(int GoodsSeq)
{
    // NUMERIC(18,4): whole yen up to 922,337,203,685,477.
    constexpr qint64 kMaxGak = 922337203685477LL;
    TFDConnection* C = Connection();
    Currency mNuki, mKomi;
    // True means the master's prices are in force, even for a goods without a master row; the
    // prices then stay at zero and the month's own are not used.
    const bool byMaster = MasterStockPrc(GoodsSeq, mNuki, mKomi);
    for (const TStockMonth& m : StockMonths(GoodsSeq)) {
        const Currency nuki = byMaster ? mNuki : m.Nuki;
        const Currency komi = byMaster ? mKomi : m.Komi;
        bool ok1 = true, ok2 = true;
        const qint64 gNuki = TDMQBPRMSLIP::Calc_StockGak(m.Stock, nuki, ok1);
        const qint64 gKomi = TDMQBPRMSLIP::Calc_StockGak(m.Stock, komi, ok2);
        // Checked before the month is written, but earlier months of the goods may already be
        // updated by then. Undoing those is left to the caller's transaction.
        if (!ok1 || !ok2 || gNuki > kMaxGak || gNuki < -kMaxGak || gKomi > kMaxGak || gKomi < -kMaxGak)
            throw Exception(QStringLiteral("在庫金額が計算できる範囲を超えています（商品SEQ %1、%2）。").arg(GoodsSeq).arg(m.Ym));
        // Below 2^53: the double carries the whole yen exactly. A month
        // that keeps its value is not written.
        if (double(gNuki) == m.GakNuki && double(gKomi) == m.GakKomi)
            continue;
        C->ExecSQL(QStringLiteral("UPDATE QB_GODSAMNT SET STOCK_GAK_NUKI = :STOCK_GAK_NUKI, STOCK_GAK_KOMI = "
                                  ":STOCK_GAK_KOMI WHERE GOODS_SEQ = :GOODS_SEQ AND PROC_YM = :PROC_YM"),
                   {double(gNuki), double(gKomi), GoodsSeq, m.Ym});
    }
}

void TDMQBRNSLIPNSPost::PostSlipNo(const char* SlipNoCol, const char* KndCol)
{
    TFDConnection* C = Connection();
    // A column name cannot be bound as a parameter and goes into the text itself, so callers must
    // pass fixed column names.
    const QString col = QString::fromLatin1(SlipNoCol);
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT %1, %2 FROM QB_CTRLINFO").arg(col, QString::fromLatin1(KndCol)));
    Q.Open();
    // Without a control row the numbering kind is unknown, so the user's number is left alone too.
    if (Q.Eof())
        return;
    QString slipNo = Q.Fields(0)->GetAsString();
    const int knd = Q.Fields(1)->GetAsInteger();
    Q.Close();
    // SlipNoAdvances: a new image under "RN" with a six-digit number that
    // lies beyond the stored one (a typed number never moves it back).
    if (knd == 1 && TLK_EXEINFO.PcRole != 1 && SlipNoAdvances(slipNo))
        slipNo = FixedToStr(Slip_Rec.SLIP_NO);
    C->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V").arg(col), {slipNo});
    CtrlInfo_NoteStored(col, slipNo);

    const QString user = FixedToStr(Slip_Rec.INP_ID);
    TFDQuery U;
    U.Connection = C;
    U.SQL->SetText(QStringLiteral("SELECT %1 FROM QB_PSWDMSTR WHERE USER_ID = :U").arg(col));
    U.ParamByName(QStringLiteral("U"))->SetAsString(user);
    U.Open();
    if (U.Eof())
        return;
    QString userNo = U.Fields(0)->GetAsString();
    U.Close();
    // Kind 2 numbers by user, kind 1 above by company. At most one of the two counters moves for a
    // slip; the other is written back as read.
    if (knd == 2 && SlipNoAdvances(userNo))
        userNo = FixedToStr(Slip_Rec.SLIP_NO);
    C->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET %1 = :V WHERE USER_ID = :U").arg(col), {userNo, user});
}

// ---- issues -------------------------------------------------------------

void TDMQBRNSLIPSYU::PostRow(bool WithRow, Currency Q, int StockYm)
{
    const Currency sq = Q * Currency(Sign());
    const int g = Meisai_Rec.GOODS_SEQ;
    // An issue of 5 adds 5 to the counter and takes 5 from the FRI_ warehouse; taken back, sq is
    // -5 and both movements reverse. The other branch brings goods in, so counter and stock share
    // one sign.
    if (Slip_Rec.KND_DENPYO_INP == 12) {
        const int soko = WithRow ? Soko_Rec.FRI_SOKO_CD : NS_NO_SOKO_CD;
        AddSokoMove("TOKU_SYU_SOU_SU", g, soko, Slip_Rec.PROC_YM, sq, StockYm, Currency() - sq);
    } else {
        const int soko = WithRow ? Soko_Rec.UKE_SOKO_CD : NS_NO_SOKO_CD;
        AddSokoMove("TOKU_SYU_MO_SU", g, soko, Slip_Rec.PROC_YM, sq, StockYm, sq);
    }
}

// ---- receipts -----------------------------------------------------------

void TDMQBRNSLIPNYU::PostRow(bool WithRow, Currency Q, int StockYm)
{
    const Currency sq = Q * Currency(Sign());
    const int g = Meisai_Rec.GOODS_SEQ;
    // The mirror of the issues: kind 13 raises the stock of the UKE_ warehouse, the other kind
    // lowers that of the FRI_ warehouse, while both counters grow by sq.
    if (Slip_Rec.KND_DENPYO_INP == 13) {
        const int soko = WithRow ? Soko_Rec.UKE_SOKO_CD : NS_NO_SOKO_CD;
        AddSokoMove("SIRE_NYU_SOU_SU", g, soko, Slip_Rec.PROC_YM, sq, StockYm, sq);
    } else {
        const int soko = WithRow ? Soko_Rec.FRI_SOKO_CD : NS_NO_SOKO_CD;
        AddSokoMove("SIRE_NYU_MO_SU", g, soko, Slip_Rec.PROC_YM, sq, StockYm, Currency() - sq);
    }
}

// ---- transfers ----------------------------------------------------------

void TDMQBRNSLIPFRI::PostRow(bool /*WithRow*/, Currency Q, int StockYm)
{
    const Currency sq = Q * Currency(Sign());
    const int g = Meisai_Rec.GOODS_SEQ;
    // The column for one warehouse is chosen by the kind of the opposite one: the outgoing counter
    // looks at KND_SOKO_UKE, the incoming one at KND_SOKO_FRI.
    AddSokoAmnt(Soko_Rec.KND_SOKO_UKE == 1 ? "JISOKO_SYU_SU" : "TASOKO_SYU_SU", g, Soko_Rec.FRI_SOKO_CD,
                Slip_Rec.PROC_YM, sq);
    AddSokoAmnt(Soko_Rec.KND_SOKO_FRI == 1 ? "JISOKO_NYU_SU" : "TASOKO_NYU_SU", g, Soko_Rec.UKE_SOKO_CD,
                Slip_Rec.PROC_YM, sq);
    // Both stock updates run from the trade month on with opposite signs, so a transfer of 5
    // leaves the sum over the two warehouses unchanged.
    AddSokoAmnt("STOCK_SU", g, Soko_Rec.FRI_SOKO_CD, StockYm, Currency() - sq, true);
    AddSokoAmnt("STOCK_SU", g, Soko_Rec.UKE_SOKO_CD, StockYm, sq, true);
}
