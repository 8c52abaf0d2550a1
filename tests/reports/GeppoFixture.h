#pragma once
// A company for the monthly reports: masters of every key kind with their
// link rows in the user's group (link code 7) and month totals written
// straight into QB_MOTHAMNT. The selected month is May 2024 (the second
// month of the term that starts in April); a year earlier is May 2023.
#include "reports/QBDMGepo.h"

#include "ReportsFixture.h"
#include "shell/TLK_EXEINFO.h"

// One row of month totals: the keys and the amounts.
struct TTestMoth {
    int Ym = 202405;
    int Cstm = 999999;
    int Tanto = 999999;
    int Clss = 999;
    int Cat = 999;
    int GoodsSeq = 0;
    int GoodsGr = 999;
    double Jun = 0;
    double Nm = 0;
    double Ne = 0;
    double Arari = 0;
    qlonglong Su = 0; // four-decimal raw quantity
    int Side = 1;
};

class GeppoFixture : public ReportsFixture {
protected:
    static constexpr int kYm = 202405;
    void SetUp() override
    {
        ReportsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.LinkCd = 7;
        for (const char* m : {"F1_3", "E3_1", "E4_1", "E6_1", "E7_1"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
    }
    // A customer (Sales) or supplier; Link: with a link row in group 7.
    void Partner(bool Sales, int Cd, const QString& Nm, int Tanto = 999999, int Cat = 999, bool Link = true,
                 int IsDsp = 1, const QString& Ini = QString())
    {
        Exec(QStringLiteral("INSERT INTO %1 (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD, CSTM_CAT) VALUES (:C, "
                            ":N, :B, :I, :T, :K)")
                 .arg(Sales ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR")),
             {Cd, Nm, QStringLiteral("本店"), Ini, Tanto, Cat});
        if (Link)
            Exec(QStringLiteral("INSERT INTO %1 (LINK_CD, CSTM_CD, IS_DSP) VALUES (7, :C, :D)")
                     .arg(Sales ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK")),
                 {Cd, IsDsp});
    }
    void Goods(int Seq, const QString& Cd, const QString& Nm, int Gr = 999)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, GOODS_UNIT) VALUES (:S, :C, "
                            ":N, :G, :U)"),
             {Seq, Cd, Nm, Gr, QStringLiteral("個")});
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (7, :S)"), {Seq});
    }
    void GoodsGr(int Gr, const QString& Nm)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (:G, :N)"), {Gr, Nm});
        Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (7, :G)"), {Gr});
    }
    void Clss(int Cd, const QString& Nm)
    {
        Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (:C, :N)"), {Cd, Nm});
        Exec(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (7, :C)"), {Cd});
    }
    void Staff(int Cd, const QString& Nm, int Clss = 999)
    {
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:C, :N, :K)"), {Cd, Nm, Clss});
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (7, :C)"), {Cd});
    }
    void Moth(const TTestMoth& M)
    {
        Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, "
                            "GOODS_GR, PROC_YM, JUN_SU, JUN_GAK, NM_GAK, NE_GAK, ARARI_GAK) VALUES (:A, :B, :C, :D, :E, "
                            ":F, :G, :H, :I, :J, :K, :L, :M)"),
             {M.Side, M.Cstm, M.Tanto, M.Clss, M.Cat, M.GoodsSeq, M.GoodsGr, M.Ym, M.Su, M.Jun, M.Nm, M.Ne, M.Arari});
    }
    // A month of sales of a customer only.
    void Sale(int Cstm, double Jun, int Ym = kYm, double Arari = 0)
    {
        TTestMoth m;
        m.Ym = Ym;
        m.Cstm = Cstm;
        m.Jun = Jun;
        m.Arari = Arari;
        Moth(m);
    }
    static TAPGeppoRec Cond(int Mode = 101)
    {
        TAPGeppoRec r{};
        InitAPGeppoRecSort(r, Mode);
        r.LK_YYYYMM = kYm;
        return r;
    }
    // The data module set up as the printed reports do for May 2024.
    void Inputs(TDMGepo& D, int Mode, const TAPGeppoRec& R, bool FromPrtMenu = false, bool FromGamen = false)
    {
        D.GepoMode = Mode;
        D.FIsTokuisaki = Mode < 200 ? 1 : 0;
        D.TokKisyu = 202404;
        D.TokKimatu = kYm;
        D.ZnkKisyu = 202304;
        D.ZnkKimatu = kYm - 100;
        D.FromPrtMenu = FromPrtMenu;
        D.FromGamen = FromGamen;
        D.FGepoFindRec = R;
    }
    // The composition ratio of each figure line ("当月" or "累計") of a
    // laid-out page text: the line's last cell.
    static QStringList ShareCells(const QString& LaidOut)
    {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        static const QRegularExpression digit(QStringLiteral("\\d"));
        QStringList cells;
        for (const QString& line : LaidOut.split(QLatin1Char('\n'))) {
            const QStringList w = line.split(blanks, Qt::SkipEmptyParts);
            if ((w.contains(QStringLiteral("当月")) || w.contains(QStringLiteral("累計"))) && line.contains(digit))
                cells << w.last();
        }
        return cells;
    }
};
