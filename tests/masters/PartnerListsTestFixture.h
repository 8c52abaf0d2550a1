#pragma once
// A company database for the partner periphery: the goods fixture's
// modules and message boxes, every right of the partner menus, staff
// 999999 and category 999, and helpers that add customers and suppliers
// with their link rows.
#include "GoodsTestFixture.h"

class PartnerListsDb : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* m : {"H1_1", "H1_2", "H1_3", "H1_5", "H2_1", "H2_2", "H2_3", "Z2_2", "Z2_3", "Z2_4"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
    }
    // A customer (or supplier) with its link row of group -1.
    void AddToku(int Code, const QString& Name, const QString& Initial = QStringLiteral("ｱ"), int IsDsp = 1)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, INITIAL_WORD, BIL_CSTM_CD, TOKU_ID, IS_DSP) VALUES "
                            "(:C, :N, :I, :C2, :ID, :D)"),
             {Code, Name, Initial, Code, Code, IsDsp});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP, IS_TMP_DSP) VALUES (-1, :C, :D, :D2)"),
             {Code, IsDsp, IsDsp});
    }
    void AddSire(int Code, const QString& Name, const QString& Initial = QStringLiteral("ｱ"), int IsDsp = 1)
    {
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, INITIAL_WORD, SIIRE_ID, IS_DSP) VALUES (:C, :N, :I, "
                            ":ID, :D)"),
             {Code, Name, Initial, Code, IsDsp});
        Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP, IS_TMP_DSP) VALUES (-1, :C, :D, :D2)"),
             {Code, IsDsp, IsDsp});
    }
    // Texts of the boxes shown so far.
    QStringList BoxTexts() const
    {
        QStringList out;
        for (const GoodsBox& b : Boxes)
            out << b.Text;
        return out;
    }
};
