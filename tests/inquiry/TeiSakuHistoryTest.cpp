// The correction and deletion history: chains of versions with their
// separators and colours, and the deleted slips.
#include "SlipInquiryFixture.h"

#include "inquiry/QBSTTeiSaku.h"

// Writes slip versions through the fixture's Head and Line, runs the history query once over April
// data and compares the two lists it leaves behind. Version gives the rows of a chain one shared
// group id, which is what the query joins them by. TeiList then holds the corrected chains with a
// blank record between them, SakuList the deleted slips, and TeiCnt and SakuCnt their totals.
class TeiSakuHistory : public SlipInquiryFixture {
protected:
    // A version of chain Group: role, first/last flags, void flag.
    void Version(const QString& Id, const QString& Group, int Role, int Ymd, bool First, bool Last, int InpDate,
                 bool Void)
    {
        Head(true, Id, 2, Ymd,
             {{QStringLiteral("GROUP_DENPYO_ID"), Group}, {QStringLiteral("KND_UPD_DEL"), Role},
              {QStringLiteral("IS_FIRST_DENPYO"), First ? 1 : 0}, {QStringLiteral("IS_LAST_DENPYO"), Last ? 1 : 0},
              {QStringLiteral("IS_MUKO"), Void ? 1 : 0}, {QStringLiteral("INP_DATE"), InpDate},
              {QStringLiteral("TRD_GAK"), 100}});
        Line(true, Id, 1, kSeqKake, 101, 100);
    }
};

TEST_F(TeiSakuHistory, ChainsWithSeparatorsReversalColourAndDeletedSlips)
{
    // Corrected twice.
    Version(QStringLiteral("X1"), QStringLiteral("X1"), 2, 20240405, true, false, 20240405, true);
    Version(QStringLiteral("X2"), QStringLiteral("X1"), 4, 20240405, false, false, 20240407, true);
    // Role 6 closes a chain: it shows as 後, while roles 2 and 4 both show as 前.
    Version(QStringLiteral("X3"), QStringLiteral("X1"), 6, 20240406, false, true, 20240408, false);
    // Corrected after its month was closed: a reversing version.
    Version(QStringLiteral("Y1"), QStringLiteral("Y1"), 2, 20240410, true, false, 20240410, true);
    // The reversing version has role 5 and is not void, unlike the versions marked 前. Its presence
    // sets PastFlg on the whole chain, Y1 and Y3 included.
    Version(QStringLiteral("Y2"), QStringLiteral("Y1"), 5, 20240411, false, false, 20240411, false);
    Version(QStringLiteral("Y3"), QStringLiteral("Y1"), 6, 20240411, false, true, 20240411, false);
    // A plain slip and a deleted one.
    Head(true, QStringLiteral("P1"), 2, 20240412);
    Line(true, QStringLiteral("P1"), 1, kSeqKake, 101, 100);
    Head(true, QStringLiteral("Z1"), 2, 20240413,
         {{QStringLiteral("KND_UPD_DEL"), 1}, {QStringLiteral("IS_MUKO"), 1}, {QStringLiteral("DEL_DATE"), 20240420},
          {QStringLiteral("GROUP_DENPYO_ID"), QStringLiteral("Z1")}});
    Line(true, QStringLiteral("Z1"), 1, kSeqKake, 101, 100);

    TDMQBSTTeiSaku dm(nullptr);
    dm.SetMenuString(QStringLiteral("E1_3"));
    TLK_APIPDT c = Cond();
    c.Is_Dsp_Muko = true;
    c.Is_Need_Cstm = true;
    dm.Execute(c);
    QStringList ids, marks;
    QList<int> past;
    for (const TTeiSaku_Rec& r : dm.TeiList) {
        ids << r.DENPYO_ID;
        marks << TDMQBSTTeiSaku::MarkOf(r.KND_UPD_DEL);
        past << r.PastFlg;
    }
    // P1 must be missing here and in SakuList, as it was neither corrected nor deleted. The empty
    // id is the separator record.
    EXPECT_EQ(ids, (QStringList{"X1", "X2", "X3", "", "Y1", "Y2", "Y3"}));
    EXPECT_EQ(marks, (QStringList{"前", "前", "後", "", "前", "逆", "後"}));
    EXPECT_EQ(past, (QList<int>{0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(dm.TeiList.at(3).DispKbn, 0);
    EXPECT_EQ(dm.TeiList.at(0).UPD_DEL_YMD, 0) << "the first version has no correction date";
    // This is X2's input date; its trade date is 20240405.
    EXPECT_EQ(dm.TeiList.at(1).UPD_DEL_YMD, 20240407);
    EXPECT_EQ(dm.TeiCnt, 2) << "chains, not rows";
    ASSERT_EQ(dm.SakuList.size(), 1);
    EXPECT_EQ(dm.SakuList.at(0).DENPYO_ID, QStringLiteral("Z1"));
    EXPECT_EQ(dm.SakuList.at(0).UPD_DEL_YMD, 20240420);
    EXPECT_EQ(dm.SakuList.at(0).DispKind, QStringLiteral("掛売上"));
    EXPECT_EQ(dm.SakuCnt, 1);
}
