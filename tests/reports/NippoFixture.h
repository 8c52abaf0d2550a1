/*
 * Fills a test company's tables with direct SQL inserts and runs the report code over them. SetUp
 * puts the user in link group 7 and sets the control flags first, and the master helpers write
 * their link rows for that same group. Slips and month totals are independent inputs: NpSlip feeds
 * the day figures, Month the month figures, and neither updates the other. Rows reads the database
 * anew on each call, so data must be inserted before it; Find and Names then look into the list it
 * returns.
 */
#pragma once
// A company for the daily reports: masters of every key kind in the user's
// access group (link code 7), slips written straight into the slip heads
// and lines, month totals into QB_MOTHAMNT and the stock of warehouses
// and goods of a month. The report day is 15 April 2024, in the open
// processing month 60; March 2024 (month 59) is closed.
#include "reports/QBDMNippo.h"

#include "ReportsFixture.h"
#include "shell/TLK_EXEINFO.h"

// Filled by position, so the order of the fields matters. Gak includes Tax: {101, 50000, 10000,
// 1000, 4000} is reported as a gross of 9000.
struct TNpLine {
    int Type = 101;
    qlonglong Su = 0;
    double Gak = 0;
    double Tax = 0;
    double Arari = 0;
    int GoodsSeq = 0;
    int GoodsGr = 999;
};

// Also filled by position; a void slip has to spell out the fields before Muko, as in {kDay, 1,
// 999999, 999, 999, 1}. The defaults 999999 and 999 are the "none" keys, which the listing moves
// to the others row.
struct TNpHead {
    int Ymd = 20240415;
    int Cstm = 999999;
    int Tanto = 999999;
    int Clss = 999;
    int Cat = 999;
    int Muko = 0;
};

class NippoFixture : public ReportsFixture {
protected:
    static constexpr int kDay = 20240415;
    static constexpr int kYm = 202404;
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // statements below would still run on a company that was not set up.
        if (HasFatalFailure())
            return;
        // Must equal the 7 written into the link rows below.
        TLK_EXEINFO.LinkCd = 7;
        TLK_EXEINFO.WorkYmd = kDay;
        for (const char* m : {"A2_4", "A2_5", "B1_4", "B1_5"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1, IS_USE_CLSS = 1, IS_USE_CAT = 1, IS_USE_GR = 1, "
                            "CAT_NM = :N"),
             {QStringLiteral("地区")});
        // The control row was changed by SQL, past these modules, so they are reloaded after the
        // update. NpSlip later asks DM_MOSINFO for the month of a slip.
        DM_CTRLINFO->Refresh();
        DM_MOSINFO->Refresh();
    }
    // The branch name is the name plus 支店, so a test can tell which of the two a report prints.
    void Partner(bool Sales, int Cd, const QString& Nm, int Tanto = 999999, const QString& Ini = QString())
    {
        Exec(QStringLiteral("INSERT INTO %1 (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD) VALUES (:C, :N, :B, "
                            ":I, :T)")
                 .arg(Sales ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR")),
             {Cd, Nm, Nm + QStringLiteral("支店"), Ini, Tanto});
        Exec(QStringLiteral("INSERT INTO %1 (LINK_CD, CSTM_CD, IS_DSP) VALUES (7, :C, 1)")
                 .arg(Sales ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK")),
             {Cd});
    }
    void Staff(int Cd, const QString& Nm, int Clss = 999)
    {
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:C, :N, :K)"), {Cd, Nm, Clss});
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (7, :C)"), {Cd});
    }
    void Clss(int Cd, const QString& Nm)
    {
        Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (:C, :N)"), {Cd, Nm});
        Exec(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (7, :C)"), {Cd});
    }
    void Group(int Gr, const QString& Nm)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (:G, :N)"), {Gr, Nm});
        Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (7, :G)"), {Gr});
    }
    // Quantities carry four implied decimals: a JiStock of 123450000 prints as 12,345.0. JiStock
    // is stored even when Stock is false, which lets a test see that the report then shows no
    // stock.
    void Goods(int Seq, const QString& Cd, const QString& Nm, int Gr = 999, bool Stock = false, qlonglong JiStock = 0)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, GOODS_UNIT, GOODS_TYPE, "
                            "IS_STOCK_SU, JI_STOCK_SU) VALUES (:S, :C, :N, :G, :U, :T, :K, :J)"),
             {Seq, Cd, Nm, Gr, QStringLiteral("個"), QStringLiteral("規格") + Cd, Stock ? 1 : 0, JiStock});
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (7, :S)"), {Seq});
    }
    // A warehouse of kind Knd and its stock of a goods item in a month.
    void Soko(int Cd, int Knd)
    {
        // Overwrites a warehouse whose code already has a row, where a plain insert would fail on
        // a duplicate key.
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (:C, :N, :K) MATCHING "
                            "(SOKO_CD)"),
             {Cd, QStringLiteral("倉庫%1").arg(Cd), Knd});
    }
    void SokoStock(int GoodsSeq, int Soko, int Ym, qlonglong Su)
    {
        Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (:G, :S, :Y, :U)"),
             {GoodsSeq, Soko, Ym, Su});
    }
    // Both amounts are stored; IS_DSP_STOCK_KOMI decides which one is reported. With 3000 and 3300
    // the flag set to 1 gives 3300.
    void GoodsStockGak(int GoodsSeq, int Ym, double Nuki, double Komi)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, STOCK_GAK_NUKI, STOCK_GAK_KOMI) VALUES (:G, "
                            ":Y, :N, :K)"),
             {GoodsSeq, Ym, Nuki, Komi});
    }
    // A slip of the sales side (Sales) or the purchase side.
    void NpSlip(bool Sales, const QString& Id, const TNpHead& H, const QList<TNpLine>& Lines)
    {
        // The processing month is looked up from the trade day and not passed in, so head and
        // calendar agree.
        const int ym = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(H.Ymd), QStringLiteral("PROC_YM"));
        Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, PROC_YM, TRD_YMD, IS_MUKO, CSTM_CD, TANTO_CD, CLSS_CD, "
                            "CSTM_CAT) VALUES (:I, :Y, :D, :M, :C, :T, :K, :A)")
                 .arg(Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO")),
             {Id, ym, H.Ymd, H.Muko, H.Cstm, H.Tanto, H.Clss, H.Cat});
        int no = 0;
        // Line numbers start at 1 and follow the order of the list.
        for (const TNpLine& l : Lines)
            Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, MEISAI_NO, TRADE_TYPE, TRD_SU, KW_TRD_GAK, KW_CMTX_GAK, "
                                "ARARI_GAK, GOODS_SEQ, GOODS_GR) VALUES (:I, :N, :T, :S, :G, :X, :A, :Q, :R)")
                     .arg(Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI")),
                 {Id, ++no, l.Type, l.Su, l.Gak, l.Tax, l.Arari, l.GoodsSeq, l.GoodsGr});
    }
    // Month totals of a key.
    void Month(int Side, int Ym, int Cstm, int GoodsSeq, double Jun, double Nm = 0, double Ne = 0, double Mo = 0,
               qlonglong JunSu = 0, qlonglong MoSu = 0, double Arari = 0, int Tanto = 999999, int GoodsGr = 999)
    {
        // The values follow the placeholders, not the parameters: JunSu goes before Jun. The
        // caller must keep the amounts consistent, as nothing is computed here: Jun 6500, Ne 500
        // and Mo 3000 with Nm 3500 are reported as a gross of 10000, and JunSu 50000 with MoSu 3
        // as a gross quantity of 50003.
        Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, "
                            "GOODS_GR, PROC_YM, JUN_SU, JUN_GAK, NM_GAK, NE_GAK, MO_GAK, MO_SU, ARARI_GAK) VALUES (:A, "
                            ":B, :C, 999, 999, :E, :F, :G, :H, :I, :J, :K, :L, :M, :N)"),
             {Side, Cstm, Tanto, GoodsSeq, GoodsGr, Ym, JunSu, Jun, Nm, Ne, Mo, MoSu, Arari});
    }
    // The day is set after the defaults so that they cannot replace it. Rows takes its day from
    // this field.
    static TAPNippoRec Cond(int Mode, int Day = kDay)
    {
        TAPNippoRec r;
        InitAPNippoRec(r, Mode);
        r.YYYYMMDD = Day;
        return r;
    }
    // The built and listed rows of a mode.
    TNippoList Rows(int Mode, const TAPNippoRec& C, bool Printed = false)
    {
        TDMNippo dm(nullptr);
        TNippoList l;
        // Builds the rows from the database first; the next call then reshapes the same list in
        // place, adding the others and total rows. Printed changes the wording, for example by
        // dropping the indent of those names.
        QBNippo::BuildNippoList(dm, Mode, C.YYYYMMDD, true, l);
        QBNippo::ListNippoRows(l, Mode, C, Printed, QStringLiteral("地区"));
        return l;
    }
    // The pointer leads into L, so keep the list in a variable while using it. Code is the bare
    // key, "1" and not "000001". Null also means that the row was moved to the others.
    static const TNippoRowRec* Find(const TNippoList& L, const QString& Code)
    {
        for (const TNippoRowRec& r : L)
            if (FixedToStr(r.Code) == Code)
                return &r;
        return nullptr;
    }
    static QStringList Names(const TNippoList& L)
    {
        QStringList n;
        for (const TNippoRowRec& r : L)
            n << FixedToStr(r.Name);
        return n;
    }
};
