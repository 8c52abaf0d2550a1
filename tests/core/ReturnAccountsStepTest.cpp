// Returns and discounts booked on the very accounts of a sale or purchase
// reached the accounting product as one more sale or purchase. A company
// of the released schema gets such kinds turned round by its conversion,
// with the lines of its slips not yet passed on; lines already passed and
// the minus slips that cancel them keep what went over; kinds of their own
// accounts stay as they are. On the partner's ledger a sales return booked
// on accounts stands on the customer's credit side, a purchase return on
// the supplier's debit side.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ReturnAccountsStep : public ::testing::Test {
protected:
    QTemporaryDir Dir{UserTempFolder() + QStringLiteral("/retacc-XXXXXX")};
    std::unique_ptr<TFDConnection> Conn;

    void Open(int Version)
    {
        ASSERT_TRUE(Dir.isValid());
        Conn = OpenCompanyCopy(Dir.path(), Version, QStringLiteral("QB%1.FDB").arg(Version));
    }
    void Kind(int Seq, int Type, int Sel, int Dc, int Cc, int KndDc)
    {
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, KND_DC, "
                                    "DC_REAL_CD, DC_SITM_CD, CC_REAL_CD, CC_SITM_CD) VALUES (:S, :N, :T, 'K', :K, :KD, :D, 'd', :C, 'c')"),
                     {Seq, Seq % 10, Type, Sel, KndDc, Dc, Cc});
    }
    // A slip of one line of the trade kind Seq, booked on Dc / Cc.
    void Slip(bool Sales, const QString& Id, int KwCnv, int UpdDel, int Seq, int Type, int Dc, int Cc)
    {
        const QString side = Sales ? QStringLiteral("UR") : QStringLiteral("SI");
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_%1DENPYO (DENPYO_ID, KND_DENPYO_INP, KND_KW_CNV, KND_UPD_DEL) VALUES (:I, :K, :C, :U)")
                         .arg(side),
                     {Id, Sales ? 2 : 6, KwCnv, UpdDel});
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_%1MEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, DC_REAL_CD, DC_ITEM_CD, "
                                    "DC_ITEM_NM, DC_SITM_CD, CC_REAL_CD, CC_ITEM_CD, CC_ITEM_NM, CC_SITM_CD) VALUES (:I, 1, :S, :T, "
                                    ":D, :DI, :DN, 'd', :C, :CI, :CN, 'c')")
                         .arg(side),
                     {Id, Seq, Type, Dc, Dc / 10000, QStringLiteral("借%1").arg(Dc / 10000), Cc, Cc / 10000,
                      QStringLiteral("貸%1").arg(Cc / 10000)});
    }
    // "debit/credit/ledger side" of a trade kind.
    QString KindShown(int Seq)
    {
        return Conn->ExecSQLScalar(QStringLiteral("SELECT DC_REAL_CD || TRIM(DC_SITM_CD) || '/' || CC_REAL_CD || TRIM(CC_SITM_CD) || '/' "
                                                 "|| KND_DC FROM QB_TRADKIND WHERE TRADE_SEQ = :S"),
                                  {Seq})
            .toString();
    }
    // "debit item code name sub / credit ..." of a slip's line.
    QString LineShown(bool Sales, const QString& Id)
    {
        return Conn->ExecSQLScalar(QStringLiteral("SELECT DC_REAL_CD || ' ' || DC_ITEM_CD || ' ' || DC_ITEM_NM || ' ' || TRIM(DC_SITM_CD) "
                                                 "|| '/' || CC_REAL_CD || ' ' || CC_ITEM_CD || ' ' || CC_ITEM_NM || ' ' || "
                                                 "TRIM(CC_SITM_CD) FROM QB_%1MEISAI WHERE DENPYO_ID = :I")
                                      .arg(Sales ? QStringLiteral("UR") : QStringLiteral("SI")),
                                  {Id})
            .toString();
    }
};

TEST_F(ReturnAccountsStep, AnOlderCompanysReturnsOnTheSalesAccountsAreTurnedRound)
{
    Open(QB_SCHEMA_BASE_VERSION);
    const int urk = 11220000, uri = 41110000, kak = 21120000, sii = 51110000, other = 41990000;
    Kind(9011, 201, 2, urk, uri, 1);
    Kind(9012, 210, 2, urk, uri, 1);   // a discount on the sale's accounts
    Kind(9013, 220, 2, uri, urk, 2);   // a return already the other way round
    Kind(9014, 220, 2, urk, other, 1); // a return on accounts of its own
    Kind(9021, 601, 6, sii, kak, 0);
    Kind(9022, 620, 6, sii, kak, 0);   // a purchase return on the purchase's accounts
    Kind(9023, 610, 6, 0, 0, 0);       // a discount without accounts
    // pending, already passed, and the minus slip of a passed slip
    Slip(true, QStringLiteral("U1"), 0, 0, 9012, 210, urk, uri);
    Slip(true, QStringLiteral("U2"), 2, 0, 9012, 210, urk, uri);
    Slip(true, QStringLiteral("U3"), 0, 5, 9012, 210, urk, uri);
    Slip(true, QStringLiteral("U4"), 0, 0, 9011, 201, urk, uri);
    Slip(true, QStringLiteral("U5"), 0, 0, 9014, 220, urk, other);
    Slip(false, QStringLiteral("S1"), 0, 0, 9022, 620, sii, kak);
    Slip(false, QStringLiteral("S2"), 1, 0, 9022, 620, sii, kak);

    RunSchemaSteps(*Conn);

    const struct {
        int Seq;
        const char* Shown;
    } kinds[] = {
        {9011, "11220000d/41110000c/1"}, {9012, "41110000c/11220000d/2"}, {9013, "41110000d/11220000c/2"},
        {9014, "11220000d/41990000c/2"}, {9021, "51110000d/21120000c/0"}, {9022, "21120000c/51110000d/1"},
        {9023, "0d/0c/0"}, {2, "0/0/1"}, // the standard cash-sales discount, without accounts
    };
    for (const auto& k : kinds)
        EXPECT_EQ(KindShown(k.Seq), QString::fromUtf8(k.Shown)) << k.Seq;

    const QString saleWay = QStringLiteral("11220000 1122 借1122 d/41110000 4111 貸4111 c");
    const QString turned = QStringLiteral("41110000 4111 貸4111 c/11220000 1122 借1122 d");
    EXPECT_EQ(LineShown(true, QStringLiteral("U1")), turned) << "pending";
    EXPECT_EQ(LineShown(true, QStringLiteral("U2")), saleWay) << "passed on";
    EXPECT_EQ(LineShown(true, QStringLiteral("U3")), saleWay) << "cancels a passed slip";
    EXPECT_EQ(LineShown(true, QStringLiteral("U4")), saleWay) << "a sale";
    EXPECT_EQ(LineShown(true, QStringLiteral("U5")), QStringLiteral("11220000 1122 借1122 d/41990000 4199 貸4199 c"));
    EXPECT_EQ(LineShown(false, QStringLiteral("S1")), QStringLiteral("21120000 2112 貸2112 c/51110000 5111 借5111 d"));
    EXPECT_EQ(LineShown(false, QStringLiteral("S2")), QStringLiteral("51110000 5111 借5111 d/21120000 2112 貸2112 c"))
        << "changed after it was passed: its reversal cancels what went over";
}
