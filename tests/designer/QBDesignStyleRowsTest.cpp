// The style rows the designer writes for its layouts: the copy of the
// current row with the forced print settings, new keys, the test-print work
// row, the estimate fonts and items, and the current row's positioning.
#include "designer/QBDesignStyleRows.h"

#include "platform/db/FDQuery.h"
#include "platform/vcl/Graphics.h"
#include "support/TDMQB_MASTER_LookupFixture.h"

// Rows works on the fixture's own Rec: the tests change Rec after Rows is made, and the next call
// goes by the new values. Rec therefore has to outlive Rows, which the order of the members and
// TearDown ensure.
class DesignStyleRows : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the connection is used.
        if (HasFatalFailure())
            return;
        Rows = std::make_unique<TDesignStyleRows>(Rec, Conn());
    }
    void TearDown() override
    {
        // Rows works on the connection, so it goes before the base takes the database down. After
        // a failed SetUp it is still null and the reset does nothing.
        Rows.reset();
        LookupMasterDb::TearDown();
    }
    QVariant Col(const QString& Table, const QString& Key, int Seq, const QString& Column)
    {
        // Table, key and column names cannot be bound as parameters and are put into the text;
        // only the key's value is bound.
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :S").arg(Column, Table, Key), {Seq});
    }
    TCstmFormRec Rec;
    std::unique_ptr<TDesignStyleRows> Rows;
};

TEST_F(DesignStyleRows, NewInvoiceStyleRowCopiesAndForces)
{
    // The opened layout 14's style row, with values the copy must keep and
    // values the designer forces.
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET TRD_GR_SEQ = 7, IS_PRT_KOUZA = 0, TANTO_CD = 5, DSP_NM_URI = '',"
                        " DSP_NM_NYU = '回収', KAGAMI_FONT_SIZE = 14 WHERE LAYOUT_SEQ = 14"));
    // This key lies above 900000 and must not count: the next new key has to follow maxBelow, not
    // 900001.
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE) VALUES (900001, 99, 1)"));
    const int maxBelow = Int(QStringLiteral("SELECT MAX(BIL_SEQ) FROM QB_BLSTYLE WHERE BIL_SEQ < 900000"));
    struct Case {
        const char* Name;
        int BilStyle;
        int NewLayout;
        int ExpectTrdGr;
    };
    const Case cases[] = {{"summary form: no trade group", 1, 501, 0}, {"detail form keeps it", 2, 502, 7}};
    // The first inserted row becomes the largest key itself, so the second case expects one more.
    int expectKey = maxBelow + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Rec.KND_LAYOUT = 2;
        Rec.LAYOUT_SEQ = 14;
        Rec.WK_BIL_STYLE = c.BilStyle;
        // Rec stays on layout 14 and names the row to copy from, while stored carries the number
        // of the new layout.
        TCstmFormRec stored = Rec;
        stored.LAYOUT_SEQ = c.NewLayout;
        Rows->InsBLSTYLE(stored);
        const int key = Int(QStringLiteral("SELECT BIL_SEQ FROM QB_BLSTYLE WHERE LAYOUT_SEQ = :L"), {c.NewLayout});
        EXPECT_EQ(key, expectKey++) << "1 + the largest key below 900000";
        auto col = [&](const char* Column) { return Col(QStringLiteral("QB_BLSTYLE"), QStringLiteral("BIL_SEQ"), key, QLatin1String(Column)); };
        EXPECT_EQ(col("KND_BIL_STYLE").toInt(), c.BilStyle);
        EXPECT_EQ(col("TRD_GR_SEQ").toInt(), c.ExpectTrdGr);
        // Forced values replace those of the source row: IS_PRT_KOUZA goes from 0 to 1, TANTO_CD
        // from 5 to 999999 and KAGAMI_FONT_SIZE from 14 to 9.
        EXPECT_EQ(col("IS_PRT_KOUZA").toInt(), 1);
        EXPECT_EQ(col("TANTO_CD").toInt(), 999999);
        EXPECT_EQ(col("KND_NEED_PRT").toInt(), 2);
        EXPECT_EQ(col("KAGAMI_FONT_SIZE").toInt(), 9);
        EXPECT_EQ(col("BIL_FONT").toString(), QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(col("DSP_NM_URI").toString(), QStringLiteral("売上")) << "empty: the default name";
        EXPECT_EQ(col("DSP_NM_NYU").toString(), QStringLiteral("回収")) << "kept";
    }
    EXPECT_EQ(Rows->GetKndBilStyle(502), 2);
    Rec.WK_BIL_STYLE = 3;
    // For layout 0 the style comes from Rec, not from a stored row, so the 3 set just before is
    // returned.
    EXPECT_EQ(Rows->GetKndBilStyle(0), 3);
}

// The test print has one row of its own with key -1, which has to exist already. UpdDVSTYLE
// overwrites it with a copy of the current layout's row plus the forced settings, so the number of
// rows stays the same.
TEST_F(DesignStyleRows, TestPrintWritesTheWorkRowOnly)
{
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET DLV_TITLE1 = '納品書Ｘ', IS_PRT_PRC = 0, OTH_FONT_SIZE = 12 WHERE DENPYO_SEQ = 2"));
    const int rows = Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE"));
    Rec.KND_LAYOUT = 1;
    Rec.LAYOUT_SEQ = 2;
    Rows->UpdDVSTYLE(Rec);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE")), rows);
    auto col = [&](const char* Column) { return Col(QStringLiteral("QB_DVSTYLE"), QStringLiteral("DENPYO_SEQ"), -1, QLatin1String(Column)); };
    EXPECT_EQ(col("DLV_TITLE1").toString(), QStringLiteral("納品書Ｘ"));
    EXPECT_EQ(col("IS_PRT_PRC").toInt(), 1);
    EXPECT_EQ(col("OTH_FONT_SIZE").toInt(), 8);
    // The work row does not take over layout 2, so a search for that layout's row cannot find it.
    EXPECT_EQ(col("LAYOUT_SEQ").toInt(), -1);
    EXPECT_EQ(col("DLV_FONT").toString(), QStringLiteral("ＭＳ ゴシック"));
    // The layout's own row is untouched.
    EXPECT_EQ(Col(QStringLiteral("QB_DVSTYLE"), QStringLiteral("DENPYO_SEQ"), 2, QStringLiteral("OTH_FONT_SIZE")).toInt(), 12);
    // Without a work row nothing is written.
    Exec(QStringLiteral("DELETE FROM QB_DVSTYLE WHERE DENPYO_SEQ = -1"));
    Rows->UpdDVSTYLE(Rec);
    // The one row less is the deleted work row; the call has not made a new one.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE")), rows - 1);
}

TEST_F(DesignStyleRows, ALayoutWithoutStyleRowCopiesTheDefaultRow)
{
    Rec.KND_LAYOUT = 1;
    Rec.LAYOUT_SEQ = 77;  // has no style row
    TCstmFormRec stored = Rec;
    stored.LAYOUT_SEQ = 78;
    Rows->InsDVSTYLE(stored);
    const int key = Int(QStringLiteral("SELECT DENPYO_SEQ FROM QB_DVSTYLE WHERE LAYOUT_SEQ = 78"));
    // The new row gets a positive key of its own and so cannot fall on the work row's -1.
    EXPECT_GT(key, 0);
    EXPECT_EQ(Col(QStringLiteral("QB_DVSTYLE"), QStringLiteral("DENPYO_SEQ"), key, QStringLiteral("DLV_TITLE1")).toString(),
              QStringLiteral("納  品  書"));
}

TEST_F(DesignStyleRows, EstimateRowsFontsAndItems)
{
    // With the table emptied, the two rows below are the only ones: key 0 is the default row and
    // 950000 belongs to layout 31. That makes the next key predictable.
    Exec(QStringLiteral("DELETE FROM QB_ESSTYLE"));
    Exec(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ, EST_FONT, EST_OTH_FONT_SIZE, EST_SURYO_FONT_SIZE,"
                        " EST_MEISAI_OTLN_FONT_SIZE, IS_EST_PRT_UKEWATASI, IS_EST_PRT_TANTO) VALUES (0, 30, '既定書体', 8, 10, 7, 1, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ, EST_FONT, EST_OTH_FONT_SIZE, EST_SURYO_FONT_SIZE,"
                        " EST_MEISAI_OTLN_FONT_SIZE, IS_EST_PRT_UKEWATASI, IS_EST_PRT_TANTO) VALUES (950000, 31, '見積書体', 11, 12, 6, 1, 0)"));
    Rec.KND_LAYOUT = 6;
    Rec.LAYOUT_SEQ = 31;
    TFont f;
    f.Name = QStringLiteral("元の書体");
    f.SetSize(20);
    // Id 2 takes its size from EST_SURYO_FONT_SIZE, 12 here, and id 1 further down takes the 11 of
    // EST_OTH_FONT_SIZE.
    Rows->ApplyEstimateFont(2, f, false);
    EXPECT_EQ(f.Name, QStringLiteral("見積書体"));
    EXPECT_EQ(f.Size(), 12);
    Rows->ApplyEstimateFont(5, f, true);
    EXPECT_EQ(f.Name, QStringLiteral("見積書体"));
    EXPECT_EQ(f.Size(), 12) << "other ids keep their size";
    TFont fixed;
    fixed.Name = QStringLiteral("固定");
    // With true the font keeps its face, but the size is still set.
    Rows->ApplyEstimateFont(1, fixed, true);
    EXPECT_EQ(fixed.Name, QStringLiteral("固定"));
    EXPECT_EQ(fixed.Size(), 11);

    // Items by the style row and the control record, the first refusal wins.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_INP_DLV_YMD = 2, KND_INP_YUKOKIGEN = 1 WHERE REC_NO = 1"));
    // The control record was changed by SQL behind the open dataset, which shows the new values
    // only after a refresh.
    DM_CTRLINFO->Refresh();
    // Layout 31 has IS_EST_PRT_TANTO at 0 while the default row has 1, so the refusal shows that
    // the layout's own row decides.
    EXPECT_FALSE(Rows->EstimateItemKept(QStringLiteral("ES_JIS_TANTO_NM")));
    EXPECT_FALSE(Rows->EstimateItemKept(QStringLiteral("ES_KIJITSU")));
    // KND_INP_DLV_YMD at 2 keeps the _STR item and refuses the plain one; KND_INP_YUKOKIGEN at 1
    // does the reverse.
    EXPECT_TRUE(Rows->EstimateItemKept(QStringLiteral("ES_KIJITSU_STR")));
    EXPECT_TRUE(Rows->EstimateItemKept(QStringLiteral("ES_YUKO")));
    EXPECT_FALSE(Rows->EstimateItemKept(QStringLiteral("ES_YUKO_STR")));
    EXPECT_FALSE(Rows->EstimateItemKept(QStringLiteral("ES_OTLN")));
    EXPECT_TRUE(Rows->EstimateItemKept(QStringLiteral("ES_GOODS_NM")));

    // A new estimate row: 1 + the largest key, no reserved range.
    TCstmFormRec stored = Rec;
    stored.LAYOUT_SEQ = 40;
    Rows->InsESSTYLE(stored);
    EXPECT_EQ(Int(QStringLiteral("SELECT EST_SEQ FROM QB_ESSTYLE WHERE LAYOUT_SEQ = 40")), 950001);
    EXPECT_EQ(Col(QStringLiteral("QB_ESSTYLE"), QStringLiteral("EST_SEQ"), 950001, QStringLiteral("EST_FONT")).toString(),
              QStringLiteral("見積書体"));
    // Forced to 1, although the copied row holds 0.
    EXPECT_EQ(Col(QStringLiteral("QB_ESSTYLE"), QStringLiteral("EST_SEQ"), 950001, QStringLiteral("IS_EST_PRT_TANTO")).toInt(), 1);

    // A cover page takes the default row and its fonts stay.
    Rec.IS_HYOSI = 1;
    TFDQuery* q = nullptr;
    // Layout 31 still has its row 950000, but the cover flag takes precedence and leads to key 0.
    ASSERT_TRUE(Rows->GetQuery_ESSTYLE(31, q));
    EXPECT_EQ(q->FieldByName(QStringLiteral("EST_SEQ"))->GetAsInteger(), 0);
    TFont cover;
    cover.Name = QStringLiteral("表紙");
    Rows->ApplyEstimateFont(1, cover, false);
    EXPECT_EQ(cover.Name, QStringLiteral("表紙"));
}

// An estimate style that names no face or gives no size leaves the layout's
// own font for it, as the delivery-note and invoice styles do.
TEST_F(DesignStyleRows, AnEstimateStyleWithoutFaceOrSizeKeepsTheLayoutsFont)
{
    // Face and size are judged apart: a face with size 0 changes only the face. A face of blanks
    // counts as none, and so does a negative size.
    const struct {
        const char* Face;
        int Size;
        const char* Name;
        int Points;
    } cases[] = {{"", 0, "元の書体", 20}, {"  ", 0, "元の書体", 20}, {"", 11, "元の書体", 11}, {"見積書体", 0, "見積書体", 20},
                 {"見積書体", -3, "見積書体", 20}};
    Rec.KND_LAYOUT = 6;
    int layout = 60;
    for (const auto& c : cases) {
        // Each case gets a layout and key of its own, 61 with 950061 and so on, so no case can
        // read the row of the one before.
        ++layout;
        // %4 fills all three size columns, which is why ids 1 to 3 can share one expected size.
        Exec(QStringLiteral("INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ, EST_FONT, EST_OTH_FONT_SIZE, EST_SURYO_FONT_SIZE,"
                            " EST_MEISAI_OTLN_FONT_SIZE) VALUES (%1, %2, '%3', %4, %4, %4)")
                 .arg(950000 + layout)
                 .arg(layout)
                 .arg(QString::fromUtf8(c.Face))
                 .arg(c.Size));
        Rec.LAYOUT_SEQ = layout;
        for (int id = 1; id <= 3; ++id) {
            // A new font for each id keeps one call's result from passing for the next one's.
            TFont f;
            f.Name = QStringLiteral("元の書体");
            f.SetSize(20);
            Rows->ApplyEstimateFont(id, f, false);
            EXPECT_EQ(f.Name, QString::fromUtf8(c.Name)) << "face '" << c.Face << "' size " << c.Size << " id " << id;
            EXPECT_EQ(f.Size(), c.Points) << "face '" << c.Face << "' size " << c.Size << " id " << id;
        }
    }
}

TEST_F(DesignStyleRows, TheQueryIsReusedOnlyForItsLayout)
{
    TFDQuery* q = nullptr;
    ASSERT_TRUE(Rows->GetQuery_BLSTYLE(14, q));
    EXPECT_EQ(q->FieldByName(QStringLiteral("LAYOUT_SEQ"))->GetAsInteger(), 14);
    // A change made since is seen only once the query is positioned anew.
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET KND_BIL_STYLE = 3 WHERE LAYOUT_SEQ = 14"));
    // The query already stands on layout 14, so GetKndBilStyle answers from the row as read and
    // not with the stored 3.
    EXPECT_EQ(Rows->GetKndBilStyle(14), 2);
    ASSERT_TRUE(Rows->GetQuery_BLSTYLE(0, q));
    EXPECT_EQ(q->FieldByName(QStringLiteral("BIL_SEQ"))->GetAsInteger(), 0);
    EXPECT_EQ(Rows->GetKndBilStyle(14), 2) << "the default row belongs to layout 14 too: still as read";
    // Asking for layout 12 moves the query away from 14, so the next question about 14 reads the
    // table again and finds the 3.
    EXPECT_EQ(Rows->GetKndBilStyle(12), 1);
    EXPECT_EQ(Rows->GetKndBilStyle(14), 3);
    EXPECT_FALSE(Rows->GetQuery_BLSTYLE(12345, q));
}
