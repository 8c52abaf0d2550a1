/*
 * Checks the cached control row that DM_CTRLINFO serves to the program. Reads by column name come
 * from the cache, which follows the table through Refresh, through values noted by
 * CtrlInfo_NoteStored and through counters taken by CtrlInfo_TakeNumber. Noted values and taken
 * counters wait for the commit of the transaction around them, and a rollback to a savepoint or of
 * the whole drops them. The tests change QB_CTRLINFO directly through Conn() and compare what the
 * cache says before and after, so the order of write, Refresh and commit matters in each of them.
 */
#include "support/CoreDbFixture.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_CTRLINFONumber.h"
#include "platform/db/FDConnection.h"

#include <QFile>
#include <functional>
#include <QRegularExpression>
#include <gtest/gtest.h>

class ControlRow : public CoreDbFixture {};

TEST_F(ControlRow, NewCompanyDefaults)
{
    // Without a row read, each column below would raise, so the test stops here at once.
    ASSERT_TRUE(DM_CTRLINFO->GetActive());
    struct Case {
        const char* Column;
        int Value;
    };
    const Case cases[] = {
        {"KND_HASU", 1},       {"KND_CMTX_HASU", 1},     {"KND_UR_INP", 1},        {"KND_SI_INP", 1},
        {"UR_SU_KETA", 0},     {"SI_PRC_KETA", 0},       {"OLD_CMTX_RIT1", 10000}, {"NEW_CMTX_RIT5", 10000},
        {"OLD_CMTX_YMD", 0},   {"QB2VERSION", 20161000}, {"KND_UR_SLIPNO", 1},     {"KND_PAY_SLIPNO", 1},
        {"IS_USE_PASS", 0},    {"PSWD_MIN_LEN", 1},      {"CLEAR_LOGIN_NG_MINS", 1},
        // written by the month rows of the fixture
        {"QB_START_YM", kFirstOpenYm},
    };
    // The column name is part of the message, because all the rows of the table fail at this same
    // line.
    for (const Case& c : cases)
        EXPECT_EQ(DM_CTRLINFO->AsInteger(QString::fromLatin1(c.Column)), c.Value) << c.Column;
    EXPECT_EQ(DM_CTRLINFO->CatNm(), QStringLiteral("取引先分類"));
    EXPECT_EQ(DM_CTRLINFO->AsString("UR_SLIPNO"), QString());
    EXPECT_EQ(DM_CTRLINFO->AsCurrency("NEW_CMTX_RIT1"), Currency(10000));
    EXPECT_DOUBLE_EQ(DM_CTRLINFO->AsFloat("OLD_CMTX_RIT2"), 10000.0);
}

TEST_F(ControlRow, ColumnNamesAreCaseInsensitive)
{
    // Lower and mixed case must find the same column as the capitals used elsewhere.
    EXPECT_EQ(DM_CTRLINFO->AsInteger("knd_hasu"), 1);
    EXPECT_EQ(DM_CTRLINFO->AsInteger("Qb2Version"), 20161000);
    EXPECT_EQ(DM_CTRLINFO->AsString("cat_nm"), DM_CTRLINFO->CatNm());
}

TEST_F(ControlRow, ValuesAreCachedUntilRefresh)
{
    // Four kinds of value are changed in one statement (a small number, a text of digits, a rate
    // and a name), so that one Refresh shows each of them coming through.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_HASU = :H, UR_SLIPNO = :NO, NEW_CMTX_RIT1 = :R, "
                                   "CAT_NM = :CAT WHERE REC_NO = 1"),
                    {3, QStringLiteral("000123"), 1000, QStringLiteral("地区")});
    EXPECT_EQ(DM_CTRLINFO->AsInteger("KND_HASU"), 1) << "the cache is read, not the table";
    DM_CTRLINFO->Refresh();
    EXPECT_EQ(DM_CTRLINFO->AsInteger("KND_HASU"), 3);
    EXPECT_EQ(DM_CTRLINFO->AsString("UR_SLIPNO"), QStringLiteral("000123")) << "slip numbers keep their zeros";
    // The same text column read as a number loses its zeros: "000123" gives 123. Code that has to
    // keep the width must use AsString.
    EXPECT_EQ(DM_CTRLINFO->AsInteger("UR_SLIPNO"), 123);
    EXPECT_EQ(DM_CTRLINFO->AsCurrency("NEW_CMTX_RIT1"), Currency(1000));
    // A whole amount turns into text without decimals.
    EXPECT_EQ(DM_CTRLINFO->AsString("NEW_CMTX_RIT1"), QStringLiteral("1000"));
    EXPECT_EQ(DM_CTRLINFO->CatNm(), QStringLiteral("地区"));
}

// A store's own writes reach the cache only when its transaction commits,
// in the type the read gives; a rollback drops them; outside a transaction
// the write has committed and is taken at once. A column the row lacks
// raises.
TEST_F(ControlRow, StoredValuesReachTheCacheOnlyAfterTheCommit)
{
    Conn()->StartTransaction();
    // The name is given in lower case and the value as a 64-bit number, yet it is read back below
    // under the capital name as a plain integer.
    CtrlInfo_NoteStored(QStringLiteral("last_proc_ymd"), qlonglong(20240415));
    CtrlInfo_NoteStored(QStringLiteral("UR_SLIPNO"), QStringLiteral("000321"));
    // The refused name must not spoil the two notes already waiting: both still arrive with the
    // commit.
    EXPECT_THROW(CtrlInfo_NoteStored(QStringLiteral("NO_SUCH_COLUMN"), 1), EDatabaseError);
    EXPECT_EQ(DM_CTRLINFO->AsInteger("LAST_PROC_YMD"), 0) << "nothing before the commit";
    Conn()->Commit();
    EXPECT_EQ(DM_CTRLINFO->AsInteger("LAST_PROC_YMD"), 20240415);
    EXPECT_EQ(DM_CTRLINFO->AsString("UR_SLIPNO"), QStringLiteral("000321"));

    Conn()->StartTransaction();
    CtrlInfo_NoteStored(QStringLiteral("LAST_PROC_YMD"), 20240501);
    Conn()->Rollback();
    // An empty transaction is committed on purpose. Had the rollback left the note of 20240501
    // waiting, this commit would bring it into the cache.
    Conn()->StartTransaction();
    Conn()->Commit();
    EXPECT_EQ(DM_CTRLINFO->AsInteger("LAST_PROC_YMD"), 20240415) << "a rolled-back note never comes back";

    CtrlInfo_NoteStored(QStringLiteral("UR_SLIPNO"), QStringLiteral("000400")); // its own statement committed
    EXPECT_EQ(DM_CTRLINFO->AsString("UR_SLIPNO"), QStringLiteral("000400"));
    // CtrlInfo_NoteStored writes nothing to the table. Reading the row again therefore replaces
    // 20240415 with the 0 that is really stored, so a caller has to write the column itself as
    // well.
    DM_CTRLINFO->Refresh();
    EXPECT_EQ(DM_CTRLINFO->AsInteger("LAST_PROC_YMD"), 0) << "the cache only; the row is the store's to write";
}

// The row read inside a transaction that rolls back is read again after
// it: the cache never keeps what did not stay. A counter taken inside a
// transaction reaches the cache with its commit.
TEST_F(ControlRow, ReadInsideARolledBackTransactionIsReadAgain)
{
    // Inside its own transaction the connection sees its uncommitted 3, and Refresh takes it into
    // the cache. After the rollback no Refresh is called, so the return to 1 has to come from the
    // cache itself.
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_HASU = 3"));
    DM_CTRLINFO->Refresh();
    EXPECT_EQ(DM_CTRLINFO->AsInteger("KND_HASU"), 3);
    Conn()->Rollback();
    EXPECT_EQ(DM_CTRLINFO->AsInteger("KND_HASU"), 1);

    // The counter is read from the table, with NULL taken as 0, so the expected numbers do not
    // depend on what the fixture stored.
    const int last = Conn()->ExecSQLScalar(QStringLiteral("SELECT COALESCE(LAST_TANTO_ID, 0) FROM QB_CTRLINFO")).toInt();
    Conn()->StartTransaction();
    EXPECT_EQ(CtrlInfo_TakeNumber(Conn(), QStringLiteral("LAST_TANTO_ID")), last + 1);
    // The second number builds on the first before anything is committed, so the count goes on in
    // the table and not in the cache, which still says last.
    EXPECT_EQ(CtrlInfo_TakeNumber(Conn(), QStringLiteral("LAST_TANTO_ID")), last + 2);
    EXPECT_EQ(DM_CTRLINFO->AsInteger("LAST_TANTO_ID"), last);
    Conn()->Commit();
    EXPECT_EQ(DM_CTRLINFO->AsInteger("LAST_TANTO_ID"), last + 2);
    // The name has to be a plain column name; anything added to it raises instead of reaching the
    // statement.
    EXPECT_THROW(CtrlInfo_TakeNumber(Conn(), QStringLiteral("LAST_TANTO_ID; DELETE")), std::exception);
}

// Inside a transaction each unit of a batch runs under a savepoint: a
// counter taken by a unit that is undone never reaches the cache, one taken
// by a unit that stays does, whatever the units after it do, and a row read
// inside an undone unit is read again. The cache ends as the row.
TEST_F(ControlRow, NotesOfAnUndoneSavepointGoWithIt)
{
    const QString col = QStringLiteral("LAST_TANTO_ID");
    const int last = Conn()->ExecSQLScalar(QStringLiteral("SELECT COALESCE(LAST_TANTO_ID, 0) FROM QB_CTRLINFO")).toInt();
    auto take = [&] { return CtrlInfo_TakeNumber(Conn(), col); };
    // Runs Work one level deeper. With a transaction already open, StartTransaction sets a
    // savepoint, Commit releases it and Rollback goes back to it. Used without an outer
    // transaction it would commit for real.
    auto unit = [&](bool Keep, const std::function<void()>& Work) {
        Conn()->StartTransaction();
        Work();
        if (Keep)
            Conn()->Commit();
        else
            Conn()->Rollback();
    };
    // The numbers show what stays. The outer take gives last + 1 and the first kept unit last + 2.
    // The next unit takes last + 3 and is undone, so last + 3 is free again.
    Conn()->StartTransaction();
    EXPECT_EQ(take(), last + 1);
    unit(true, [&] { EXPECT_EQ(take(), last + 2); });
    unit(false, [&] { EXPECT_EQ(take(), last + 3); });
    // a unit's own savepoint released into it, then the unit undone
    unit(false, [&] {
        // The inner unit is kept, but only into the unit around it. When that one is undone, both
        // last + 3 and last + 4 go, and the next unit gets last + 3 once more.
        EXPECT_EQ(take(), last + 3);
        unit(true, [&] { EXPECT_EQ(take(), last + 4); });
    });
    // a kept unit's notes stay through a later unit at the same depth
    unit(true, [&] { EXPECT_EQ(take(), last + 3); });
    // Takes nothing and is undone at the depth where the unit before it was kept. Dropping notes
    // by depth alone would lose last + 3 here.
    unit(false, [] {});
    unit(false, [&] {
        // The Refresh inside the unit puts a value into the cache that the undoing then takes
        // away. The notes of the outer transaction have to survive this second reading of the row.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_HASU = 3"));
        DM_CTRLINFO->Refresh();
        EXPECT_EQ(DM_CTRLINFO->AsInteger("KND_HASU"), 3);
    });
    // The outer transaction is still open here, so the cache must not wait for its end to read the
    // row again.
    EXPECT_EQ(DM_CTRLINFO->AsInteger("KND_HASU"), 1) << "read again after the unit was undone";
    Conn()->Commit();
    // The table and the cache are compared with the same number, because a note that was lost or
    // kept wrongly would part them.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT LAST_TANTO_ID FROM QB_CTRLINFO")).toInt(), last + 3);
    EXPECT_EQ(DM_CTRLINFO->AsInteger(col), last + 3);
    EXPECT_EQ(DM_CTRLINFO->AsInteger("KND_HASU"), 1);

    // A transaction whose last unit is undone keeps the notes before it.
    Conn()->StartTransaction();
    // Of the two units, last + 4 is kept and last + 5 undone, so the commit must bring last + 4
    // although it was not the last number handed out.
    unit(true, [&] { EXPECT_EQ(take(), last + 4); });
    unit(false, [&] { EXPECT_EQ(take(), last + 5); });
    Conn()->Commit();
    EXPECT_EQ(DM_CTRLINFO->AsInteger(col), last + 4);
}

TEST_F(ControlRow, NullReadsAsZeroOrEmpty)
{
    // One column each of a small number, a text, a 64-bit counter and a rate is set to NULL, so
    // that each way of reading meets one.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_HASU = NULL, CAT_NM = NULL, MAX_LOG_SEQ = NULL, "
                                   "OLD_CMTX_RIT1 = NULL WHERE REC_NO = 1"));
    DM_CTRLINFO->Refresh();
    EXPECT_EQ(DM_CTRLINFO->AsInteger("KND_HASU"), 0);
    // As text, a NULL number is empty and not "0", so AsString can tell NULL from a stored zero
    // where AsInteger cannot.
    EXPECT_EQ(DM_CTRLINFO->AsString("KND_HASU"), QString());
    EXPECT_EQ(DM_CTRLINFO->CatNm(), QString());
    EXPECT_EQ(DM_CTRLINFO->AsInteger("CAT_NM"), 0);
    EXPECT_EQ(DM_CTRLINFO->AsCurrency("OLD_CMTX_RIT1"), Currency());
    EXPECT_DOUBLE_EQ(DM_CTRLINFO->AsFloat("MAX_LOG_SEQ"), 0.0);
}

TEST_F(ControlRow, UnknownColumnRaises)
{
    EXPECT_THROW(DM_CTRLINFO->AsInteger("NO_SUCH_COLUMN"), EDatabaseError);
    // One letter too many is enough to raise: a misspelt column never reads as zero or empty,
    // which is what a NULL gives.
    EXPECT_THROW(DM_CTRLINFO->AsString("KND_HASUU"), EDatabaseError);
    EXPECT_THROW(DM_CTRLINFO->AsCurrency(QString()), EDatabaseError);
    // Creating a module does not read the row, so even a correct column name raises until it has
    // been read.
    TDM_CTRLINFO unread(nullptr);
    EXPECT_FALSE(unread.GetActive());
    EXPECT_THROW(unread.AsInteger("KND_HASU"), EDatabaseError) << "a module never read answers nothing";
}

TEST_F(ControlRow, MissingRowRaisesAndKeepsTheLastValues)
{
    // The value 2 differs from the default 1, so the last check shows that the values read before
    // were kept and not set back to defaults.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_HASU = 2 WHERE REC_NO = 1"));
    DM_CTRLINFO->Refresh();
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_CTRLINFO"));
    // The failed Refresh must raise before it gives up the old values: the module stays active and
    // goes on answering from them.
    EXPECT_THROW(DM_CTRLINFO->Refresh(), EDatabaseError);
    EXPECT_TRUE(DM_CTRLINFO->GetActive());
    EXPECT_EQ(DM_CTRLINFO->AsInteger("KND_HASU"), 2);
}

TEST_F(ControlRow, TextLengthsAreThoseOfTheEntryFields)
{
    // CAT_NM takes six characters, slip numbers six, the separator two.
    EXPECT_NO_THROW(Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = :V WHERE REC_NO = 1"),
                                    {QStringLiteral("全角六文字だ")}));
    // The limit counts characters, not bytes: the six full-width characters above fit and the
    // seven here do not.
    EXPECT_THROW(Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = :V WHERE REC_NO = 1"),
                                 {QStringLiteral("全角七文字です")}),
                 EDatabaseError);
    EXPECT_THROW(Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET UR_SLIPNO = :V WHERE REC_NO = 1"),
                                 {QStringLiteral("1234567")}),
                 EDatabaseError);
    EXPECT_THROW(Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET BANK_NM_KUGIRI = :V WHERE REC_NO = 1"),
                                 {QStringLiteral("---")}),
                 EDatabaseError);
}

// Every column the services name is in the row: a missing one would raise
// in the screen that reads it.
TEST_F(ControlRow, HasEveryNamedColumn)
{
    // The pieces are joined into one text by the compiler, so each must end with a blank. Without
    // it the last name of one piece and the first of the next would become one unknown column.
    const QString names = QStringLiteral(
        "IS_USE_TANTO IS_USE_CLSS IS_USE_CAT IS_USE_GR CAT_NM IS_USE_LINK IS_SOKO_STOCK IS_USE_AZU_STOCK "
        "IS_USE_FIRM_BANKING IS_USE_PASS IS_USE_CSTM_PRC IS_AUTO_CSTMPRC IS_AUTO_PRC_LIST IS_AUTO_SOSAI "
        "IS_DSP_GOODS_RIREKI IS_DSP_RCV_YOTEI IS_DSP_TOKU_GEPO IS_DSP_SIRE_GEPO IS_DSP_STOCK_KOMI IS_MASTER_UPDATE "
        "QB2VERSION QB_START_YM CONVERT_YMD LAST_PROC_YMD RIREKI_TERM SHINSEI_YMD NEXT_PRC_REVISION_YMD "
        "BANK_NM_KUGIRI KND_PRT_SIZE INKAN1 INKAN2 INKAN3 IS_PRT_INKAN IS_PRT_CLIENT_NM KND_INP_USER_NM URL EMAIL "
        "DAIHYO_POST_NM DAIHYO_NM POSTNO ADDRESS1 ADDRESS2 PHONENO FAXNO CORPORATE_NO DAIHYO_BIRTH_YMD IS_MAN "
        "KND_HASU KND_CMTX_HASU KND_ARARI_HASU IS_KIRIAGE_EX KND_CMTX_SHIFT IS_INT_PRC_CMTX UR_SU_KETA SI_SU_KETA "
        "UR_PRC_KETA SI_PRC_KETA KND_CALC_NYU_SYU_SU KND_STOCK_PRC OLD_CMTX_YMD OLD_CMTX_RIT1 OLD_CMTX_RIT2 "
        "OLD_CMTX_RIT3 OLD_CMTX_RIT4 OLD_CMTX_RIT5 NEW_CMTX_YMD NEW_CMTX_RIT1 NEW_CMTX_RIT2 NEW_CMTX_RIT3 "
        "NEW_CMTX_RIT4 NEW_CMTX_RIT5 RESERVE_YM OLD_MAIN_KIND OLD_KIND_SYMD OLD_KIND_EYMD NEW_MAIN_KIND "
        "NEW_KIND_SYMD NEW_KIND_EYMD LAST_UR_DENPYO_ID LAST_UR_DENPYO_SEQ LAST_SI_DENPYO_ID LAST_SI_DENPYO_SEQ "
        "LAST_NS_DENPYO_ID LAST_NS_DENPYO_SEQ LAST_R_SEQNO UR_SLIPNO SI_SLIPNO RCV_SLIPNO PAY_SLIPNO SYU_SLIPNO "
        "NYU_SLIPNO FRI_SLIPNO KND_UR_SLIPNO KND_SI_SLIPNO KND_RCV_SLIPNO KND_PAY_SLIPNO KND_SYU_SLIPNO "
        "KND_NYU_SLIPNO KND_FRI_SLIPNO EST_NO KND_EST_SLIPNO MAX_BIL_SEQ MAX_TR_SEQ MAX_EST_SEQ MAX_USER_SEQ "
        "MAX_LOG_SEQ UPD_LOG_SEQ LAST_TOKU_ID LAST_SIIRE_ID LAST_TANTO_ID LAST_CLSS_ID KND_TOKUISAKI_CD "
        "KND_SHIIRESAKI_CD DEF_TOKUISAKI_CD DEF_SHIIRESAKI_CD KND_GOODS_CD DEF_GOODS_CD GOODS_CD_KETA "
        "KND_GOODS_TYPE_ZENKAKU KND_UR_INP KND_SI_INP IS_INP_CSTM_NM IS_INP_BRANCH_NM IS_INP_TANTO_CD "
        "IS_INP_CLSS_CD IS_INP_SLIP_NO IS_INP_CMTX_RIT IS_INP_WTAX IS_INP_GOODS_CD IS_INP_GOODS_TYPE IS_INP_UNIT "
        "IS_INP_KIND IS_INP_MEISAI_OTLN IS_INP_DENPYO_OTLN IS_INP_CSTM_NM2 IS_INP_BRANCH_NM2 IS_INP_TANTO_CD2 "
        "IS_INP_CLSS_CD2 IS_INP_SLIP_NO2 IS_INP_CMTX_RIT2 IS_INP_WTAX2 IS_INP_GOODS_CD2 IS_INP_GOODS_TYPE2 "
        "IS_INP_UNIT2 IS_INP_MEISAI_OTLN2 IS_INP_DENPYO_OTLN2 IS_INP_BARA_SU IS_MUST_TANTO_CD IS_MUST_TANTO_CD2 "
        "IS_MUST_CLSS_CD IS_MUST_CLSS_CD2 KND_FIRST_INP_MEISAI KND_FIRST_INP_MEISAI2 IS_CHK_TRADE_SEQ "
        "IS_CHK_KND_KAZEI IS_INP_RCV_CLSS_CD_CASH IS_INP_RCV_CLSS_CD IS_INP_RCV_CLSS_CD_DRFT "
        "IS_INP_RCV_CLSS_CD_DENSAI IS_INP_RCV_CLSS_CD_ETC IS_INP_PAY_CLSS_CD_CASH IS_INP_PAY_CLSS_CD "
        "IS_INP_PAY_CLSS_CD_DRFT IS_INP_PAY_CLSS_CD_DENSAI IS_INP_PAY_CLSS_CD_ETC IS_INP_EST_CSTM_NM "
        "IS_INP_EST_BRANCH_NM IS_INP_EST_AITE_TANTO IS_INP_EST_NO IS_INP_EST_YMD IS_INP_EST_KENMEI "
        "IS_INP_EST_CMTX_RIT IS_INP_EST_WTAX IS_INP_EST_GOODS_CD IS_INP_EST_GOODS_TYPE IS_INP_EST_GOODS_UNIT "
        "IS_INP_EST_MEISAI_OTLN KND_FIRST_INP_EST_MEISAI KND_INP_DLV_YMD KND_INP_YUKOKIGEN KND_ESTM_OTLN "
        "IS_DSP_SAME_GOODS IS_SAIKEN_MSG IS_TAIRYU_MSG IS_PRT_BIL_HIKAE IS_PRT_MT_TOKU IS_PRT_MT_SIRE "
        "RENDO_START_YMD KND_RENDO_SYSTEM KND_RENDO IS_KYOYU_RENDO KND_UR_CAS_SLIP KND_UR_URK_SLIP KND_SI_CAS_SLIP "
        "KND_SI_KAK_SLIP KND_UR_RCV_SLIP KND_SI_PAY_SLIP IS_RENDO_CSTM_CD KND_CSTM_CD_SLIP KND_CLSS_CD_SLIP "
        "KND_RENDO_OTLN KND_DRFT_RENDO KND_RENDO_LINK URK_ITEM_CD KAK_ITEM_CD URK_REAL_CD KAK_REAL_CD "
        "LAST_JIDOSIWAKE_NO KW_TAIRYU_YMD IS_RENDO_LOGIN IS_RENDO_LOGOUT IS_IMPORT_TRD_CSV IS_IMPORT_CSV_UR "
        "IS_IMPORT_CSV_SI IS_IMPORT_CSV_RCV IS_IMPORT_CSV_PAY IS_IMPORT_TRD_LOGIN URK_MOT_START_YMD "
        "KAK_MOT_START_YMD DLV_START_YMD BIL_START_YMD IS_LIMIT_PSWD_CHAR IS_NEED_PSWD_UPPERCASE "
        "IS_NEED_PSWD_LOWERCASE IS_NEED_PSWD_NUMERIC IS_NEED_PSWD_SYMBOL IS_LIMIT_PSWD_MIN_LEN PSWD_MIN_LEN "
        "IS_LIMIT_PSWD_VALID PSWD_VALID_DAYS IS_NOTIFY_PSWD_VALID PSWD_VALID_NOTIFY_DAYS IS_LIMIT_PAST_PSWD_REUSE "
        "PSWD_REUSE_NG_CNT IS_LIMIT_PSWD_RECHG PSWD_RECHG_STOP_DAYS IS_NEED_NEW_PSWD_FIRST IS_USE_LOCKOUT "
        "LOCKOUT_LOGIN_NG_CNT IS_AUTO_CLEAR_LOCKOUT CLEAR_LOCKOUT_MINS IS_AUTO_CLEAR_LOGIN_NG CLEAR_LOGIN_NG_MINS");
    int count = 0;
    for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // AsString reads a column of whatever type, so one call serves for the whole list. EXPECT
        // lets the loop go on, and one run names every missing column.
        EXPECT_NO_THROW(DM_CTRLINFO->AsString(name)) << name.toStdString();
        ++count;
    }
    // Guards the list itself: a name dropped by mistake would otherwise go unnoticed. Adding a
    // column to the list means raising this number.
    EXPECT_EQ(count, 243);
}

// MAX_LOG_SEQ and UPD_LOG_SEQ are 64-bit counters.
TEST_F(ControlRow, LogCountersHoldSixtyFourBits)
{
    // Five thousand million is above 4294967295, the largest unsigned 32-bit value, so a column or
    // a conversion of 32 bits would fail or give another number.
    const qint64 big = Q_INT64_C(5000000000);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET MAX_LOG_SEQ = :S WHERE REC_NO = 1"), {big});
    DM_CTRLINFO->Refresh();
    EXPECT_EQ(DM_CTRLINFO->AsString("MAX_LOG_SEQ"), QStringLiteral("5000000000"));
    // A double holds whole numbers exactly up to 2 to the power of 53, so the counter loses
    // nothing here. AsString has no such limit.
    EXPECT_DOUBLE_EQ(DM_CTRLINFO->AsFloat("MAX_LOG_SEQ"), 5e9);
}
