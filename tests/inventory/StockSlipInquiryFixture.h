/*
 * Fills the test database with six linked stock slips and reads back which of them a search
 * returns. Each slip is a head row, one line row and, for four of them, warehouse rows, all tied
 * together by DENPYO_ID. The seeding runs once per test on top of the base fixture's data; a test
 * may then add slips with the same helpers before it searches. The id readers run the search
 * themselves, so the caller needs only a data module and conditions.
 */
#pragma once
// Stored stock slips for the inquiry, its search data and its detail list,
// on the stock slip company of NyuSyuFixture.h: customer 1 and supplier 2
// visible to the user's link group, customer 3 hidden from it.
//
//   N1  issue 12       customer 1  2024-04-05  lines 2.5 (two warehouse rows)
//   N2  receipt 13     supplier 2  2024-04-10  line 3
//   N3  issue return 11 customer 1 2024-04-12  line 3.5
//   N4  transfer 17    1 -> 2      2024-04-08  line 1
//   N5  issue 12       customer 3  2024-04-06  line 2 from warehouse 1 (hidden partner)
//   N6  receipt ret 14 supplier 2  2024-04-11  line 3, deleted
#include "NyuSyuFixture.h"

#include "inventory/QBSTNyuSyu.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"

class StockSlipInquiryDb : public NyuSyuDb {
protected:
    // Gets a customer row but no QB_TOKULINK row, and that missing link is what hides its slip N5.
    static constexpr int kHidden = 3;

    void SetUp() override
    {
        NyuSyuDb::SetUp();
        // A fatal failure in the base only returns from its own SetUp, so without this check the
        // rows below would go into a half-prepared database.
        if (HasFatalFailure())
            return;
        Row("QB_TOKUMSTR", {{"CSTM_CD", kHidden}, {"CSTM_NM", "見えない得意先"}});
        Row("QB_TOKULINK", {{"CSTM_CD", kToku}, {"LINK_CD", -1}, {"IS_DSP", 1}});
        Row("QB_SIRELINK", {{"CSTM_CD", kSire}, {"LINK_CD", -1}, {"IS_DSP", 1}});
        // The inquiry tests open their controller under this same menu id.
        TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("B4_4"));
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("B4_4"));
        Slip("N1", 12, kToku, 20240405, 0, QStringLiteral("得意先A"), QStringLiteral("本店"));
        Line("N1", 1, 25000);
        // The warehouse rows split the line: 15000 + 10000 = 25000, that is 1.5 + 1 = 2.5.
        Soko("N1", 1, 1, 1, 0, 15000);
        Soko("N1", 1, 2, 2, 0, 10000);
        Slip("N2", 13, kSire, 20240410, 0, QStringLiteral("仕入先B"));
        Line("N2", 1, 30000);
        Soko("N2", 1, 1, 0, 1, 30000);
        Slip("N3", 11, kToku, 20240412, 0, QStringLiteral("得意先A"));
        Line("N3", 1, 35000);
        Slip("N4", 17, 0, 20240408, 0, QString(), QString(), 1, 2);
        Line("N4", 1, 10000);
        Soko("N4", 1, 1, 1, 2, 10000);
        Slip("N5", 12, kHidden, 20240406, 0, QStringLiteral("見えない得意先"));
        Line("N5", 1, 20000);
        Soko("N5", 1, 1, 1, 0, 20000);
        Slip("N6", 14, kSire, 20240411, 1, QStringLiteral("仕入先B"));
        Line("N6", 1, 30000);
    }
    // Muko 1 stores the slip as deleted. PROC_YM is cut from the date: 20240405 / 100 = 202404.
    // Fri and Uke are the from and to warehouses; 0 means none and leaves the name null.
    void Slip(const char* Id, int Kind, int Cstm, int Ymd, int Muko, const QString& Name,
              const QString& Branch = QString(), int Fri = 0, int Uke = 0)
    {
        Row("QB_NSDENPYO", {{"DENPYO_ID", QString::fromLatin1(Id)}, {"DENPYO_SEQ", 1}, {"KND_DENPYO_INP", Kind},
                            {"PROC_YM", Ymd / 100}, {"TRD_YMD", Ymd}, {"CSTM_CD", Cstm}, {"CSTM_NM", Name},
                            {"BRANCH_NM", Branch}, {"IS_MUKO", Muko}, {"SLIP_NO", QString::fromLatin1(Id)},
                            {"TANTO_CD", 999999}, {"TANTO_NM", QStringLiteral("担当")}, {"CLSS_CD", 999},
                            {"CLSS_NM", QStringLiteral("部門")}, {"DENPYO_OTLN", QStringLiteral("摘要") + QString::fromLatin1(Id)},
                            {"FRI_SOKO_CD", Fri}, {"UKE_SOKO_CD", Uke},
                            {"FRI_SOKO_NM", Fri ? QStringLiteral("倉庫%1").arg(Fri) : QString()},
                            {"UKE_SOKO_NM", Uke ? QStringLiteral("倉庫%1").arg(Uke) : QString()}});
    }
    // Su counts in ten-thousandths, so 25000 is 2.5. Goods changes only the codes and the name;
    // GOODS_SEQ stays kGoods.
    void Line(const char* Id, int No, qlonglong Su, const QString& Goods = QStringLiteral("G7"))
    {
        Row("QB_NSMEISAI", {{"DENPYO_ID", QString::fromLatin1(Id)}, {"MEISAI_NO", No}, {"GOODS_SEQ", kGoods},
                            {"GOODS_CD", Goods}, {"INP_GOODS_CD", Goods}, {"GOODS_NM", QStringLiteral("商品") + Goods},
                            {"TRD_SU", Su}});
    }
    // Id and No must match a stored line, and SokoNo tells apart several rows of that line.
    void Soko(const char* Id, int No, int SokoNo, int Fri, int Uke, qlonglong Su)
    {
        Row("QB_NSSOKO", {{"DENPYO_ID", QString::fromLatin1(Id)}, {"MEISAI_NO", No}, {"SOKO_MEISAI_NO", SokoNo},
                          {"FRI_SOKO_CD", Fri}, {"UKE_SOKO_CD", Uke},
                          {"FRI_SOKO_NM", Fri ? QStringLiteral("倉庫%1").arg(Fri) : QString()},
                          {"UKE_SOKO_NM", Uke ? QStringLiteral("倉庫%1").arg(Uke) : QString()}, {"TRD_SU", Su}});
    }
    // Both dates at -1 leave the period open.
    static TLK_APNSIPDT All()
    {
        return NsDefaultConditions(-1, -1);
    }
    // The slip ids of qryDen in their order (no filter).
    static QStringList Ids(TFMQBSTNyuSyu& DM, const TLK_APNSIPDT& C)
    {
        // Searches afresh on each call and leaves the cursor past the last row.
        DM.Execute(C);
        QStringList out;
        for (DM.qryDen->First(); !DM.qryDen->Eof(); DM.qryDen->Next())
            out << DM.qryDen->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString();
        return out;
    }
    // The distinct slip ids of qryDen2 in their order.
    static QStringList Ids2(TFMQBSTNyuSyu& DM, const TLK_APNSIPDT& C)
    {
        DM.Execute2(C);
        QStringList out;
        for (DM.qryDen2->First(); !DM.qryDen2->Eof(); DM.qryDen2->Next()) {
            const QString id = DM.qryDen2->FieldByName(QStringLiteral("D_DENPYO_ID"))->GetAsString();
            // Compares with the previous id only: rows N1, N1, N4 give N1, N4, but an id coming
            // back after another one would be listed twice.
            if (out.isEmpty() || out.last() != id)
                out << id;
        }
        return out;
    }
};
