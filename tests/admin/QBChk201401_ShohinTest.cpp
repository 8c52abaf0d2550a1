// The goods unit-price fault check: the exact test of a price pair, the
// goods it finds in a goods master of sound and damaged rows, the memo
// lines, the run with its start dialog, message and result screen, and the
// saved text file.
#include "admin/QBChk201401_Shohin.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "admin/QBChk201401_ShohinStart.h"

#include "AdmRightsTestSupport.h"
#include "controls/ssButtons.h"
#include "platform/vcl/Memo.h"
#include "util/ssStrUtils.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

TEST(QBChk201401PairTest, ExactTestAndWindow)
{
    const struct {
        std::int64_t N, K;
        bool Candidate, Suspicious;
    } cases[] = {
        {1000000, 2000000, true, true},    // 100 yen -> 200 yen
        {1000000, 2005000, true, false},   // in the window, not the damage
        {1234500, 2464500, true, true},    // R(123.45) = 123
        {1235000, 2475000, true, true},    // R(123.5) = 124: half away from zero
        {1234500, 2469000, true, false},   // plain twice, but not the damage
        {1000000, 0, false, false},        // K = 0 never
        {0, 0, false, false},              // K = N never
        {5000, 5000, true, false},         // K = N, even inside the window
        {1000000, 1100000, false, false},  // a sound tax-inclusive price
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFMQBChk201401_Shohin::IsCandidatePair(c.N, c.K), c.Candidate) << c.N << " " << c.K;
        EXPECT_EQ(TFMQBChk201401_Shohin::IsSuspiciousPair(c.N, c.K), c.Suspicious) << c.N << " " << c.K;
    }
    // The second form: N = K - R(K / 20000) * 10000 (K = 2,010,000: R(100.5)
    // = 101, N = 1,000,000), which the first form misses.
    EXPECT_TRUE(TFMQBChk201401_Shohin::IsSuspiciousPair(1000000, 2010000));
    EXPECT_EQ(TFMQBChk201401_Shohin::FormatPrice(12345000, 0), QStringLiteral("1,235"));
    EXPECT_EQ(TFMQBChk201401_Shohin::FormatPrice(12345678, 4), QStringLiteral("1,234.5678"));
    EXPECT_EQ(TFMQBChk201401_Shohin::FormatPrice(12345000, 2), QStringLiteral("1,234.50"));
}

class QBChk201401Test : public AdmRightsFixture {
protected:
    void SetUp() override
    {
        AdmRightsFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Sound goods, damaged goods and the placeholder goods.
        Goods(1, QStringLiteral("A001"), QStringLiteral("正常品"), {{1, 1000000, 1100000}}, {1000000, 1080000});
        // Damaged purchase price and sales prices 1 and 10 (one heading).
        Goods(2, QStringLiteral("B002"), QStringLiteral("破損品その一"),
              {{1, 1234500, 2464500}, {2, 500000, 550000}, {10, 1000000, 2000000}}, {800000, 1600000}, 2, 0);
        // In the window but not the damage: not listed.
        Goods(3, QStringLiteral("C003"), QStringLiteral("窓の中"), {{1, 1000000, 2005000}}, {0, 0});
        // Only sales price 3 damaged (second form).
        Goods(4, QStringLiteral("D004"), QStringLiteral("破損品その二"), {{3, 1000000, 2010000}}, {0, 0}, 0, 1);
        // The placeholder goods with a damaged-looking pair is never listed.
        Goods(5, TFMQBChk201401_Shohin::PlaceholderGoodsCode(), QStringLiteral("諸口"), {{1, 1000000, 2000000}},
              {0, 0});
    }
    void TearDown() override
    {
        TFMQBChk201401_Shohin::SetShowModalFunc(nullptr);
        ResetQBDialogHooks();
        AdmRightsFixture::TearDown();
    }
    struct Sale {
        int No;
        qint64 N, K;
    };
    void Goods(int Seq, const QString& Cd, const QString& Nm, std::initializer_list<Sale> Sales,
               std::pair<qint64, qint64> Si, int UrKeta = 0, int SiKeta = 0)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, SI_NUKI_PRC, SI_KOMI_PRC, "
                            "UR_PRICE_KETA, SI_PRICE_KETA) VALUES (:S, :C, :N, :SN, :SK, :UK, :SKT)"),
             {Seq, Cd, Nm, Si.first, Si.second, UrKeta, SiKeta});
        for (const Sale& s : Sales)
            Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC%1 = :N, UR_KOMI_PRC%1 = :K WHERE GOODS_SEQ = :S")
                     .arg(s.No),
                 {s.N, s.K, Seq});
    }
};

TEST_F(QBChk201401Test, FindsExactlyTheDamagedGoodsAndListsThem)
{
    std::unique_ptr<TFMQBChk201401_Shohin> f(new TFMQBChk201401_Shohin(nullptr));
    EXPECT_EQ(f->CheckGoods(), 2);
    const QStringList expected = {
        QStringLiteral("商品単価が正しく更新されていない可能性がある商品は2件です。"),
        QStringLiteral("□　コード：            B002　商品名：破損品その一"),
        QStringLiteral("　　仕入単価　　税抜き単価：             80円　税込み単価：            160円"),
        QStringLiteral("　　売上単価01　税抜き単価：         123.45円　税込み単価：         246.45円"),
        QStringLiteral("　　売上単価10　税抜き単価：         100.00円　税込み単価：         200.00円"),
        QStringLiteral("□　コード：            D004　商品名：破損品その二"),
        QStringLiteral("　　売上単価03　税抜き単価：            100円　税込み単価：            201円"),
    };
    EXPECT_EQ(f->ResultLines(), expected) << f->ResultLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->memoResult->Text(), expected.join(QLatin1Char('\n')));
}

TEST_F(QBChk201401Test, RunShowsTheResultAndSavesItAsText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("result"));
    QStringList shown;
    TFMQBChk201401_Shohin::SetShowModalFunc([&](TFMWGPR_031* Form) {
        shown << Form->Caption();
        if (auto* s = dynamic_cast<TFMQBChk201401_ShohinStart*>(Form)) {
            EXPECT_TRUE(s->lblMsg->Caption().startsWith(QStringLiteral("[2014年01月版]のシステム障害")));
            s->btnStart->click();
        } else if (auto* r = dynamic_cast<TFMQBChk201401_Shohin*>(Form)) {
            EXPECT_TRUE(r->lblMsg2->Caption().contains(QStringLiteral("[2014年01月版]以降で")));
            // A cancelled save dialog keeps the screen open.
            QBDialogHooks().SaveFile = [](TQBSaveFileRequest&) { return false; };
            r->btnSave->click();
            EXPECT_EQ(r->ModalResult(), mrNone);
            // The dialog adds the extension itself, so a name typed without
            // it is asked about before that file is overwritten.
            QBDialogHooks().SaveFile = [&](TQBSaveFileRequest& R) {
                EXPECT_EQ(R.FileName, QStringLiteral("[2014年01月版]のシステム障害の該当商品"));
                EXPECT_EQ(R.Filter, QStringLiteral("テキスト文書 (*.txt)|*.txt"));
                EXPECT_EQ(R.DefaultExt, QStringLiteral("txt"));
                EXPECT_TRUE(R.OverwritePrompt);
                EXPECT_EQ(R.InitialDir, GetClientFolder(QString()));
                R.FileName = file;
                return true;
            };
            r->btnSave->click();
            EXPECT_EQ(r->ModalResult(), mrOk);
        }
        return Form->ModalResult();
    });
    std::unique_ptr<TFMQBChk201401_Shohin> f(new TFMQBChk201401_Shohin(nullptr));
    f->Execute();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("[2014年01月版]のシステム障害該当チェックプログラム"),
                                  QStringLiteral("[2014年01月版]のシステム障害該当チェックプログラム")}));
    EXPECT_TRUE(Messages.isEmpty());
    QFile saved(file + QStringLiteral(".txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = AnsiToString(saved.readAll());
    EXPECT_EQ(text, f->ResultLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(QBChk201401Test, WithoutDamagedGoodsOnlyAMessageIsShown)
{
    Exec(QStringLiteral("DELETE FROM QB_GODSMSTR WHERE GOODS_CD IN ('B002', 'D004')"));
    int shows = 0;
    TFMQBChk201401_Shohin::SetShowModalFunc([&](TFMWGPR_031* Form) {
        ++shows;
        if (auto* s = dynamic_cast<TFMQBChk201401_ShohinStart*>(Form))
            s->btnStart->click();
        return Form->ModalResult();
    });
    std::unique_ptr<TFMQBChk201401_Shohin> f(new TFMQBChk201401_Shohin(nullptr));
    f->Execute();
    EXPECT_EQ(shows, 1); // the start dialog only
    EXPECT_EQ(Messages, QStringList{QStringLiteral("[2014年01月版]のシステム障害に該当する商品はありませんでした。")});

    // A start dialog closed without "チェック開始" runs nothing.
    shows = 0;
    Messages.clear();
    TFMQBChk201401_Shohin::SetShowModalFunc([&](TFMWGPR_031*) {
        ++shows;
        return int(mrCancel);
    });
    std::unique_ptr<TFMQBChk201401_Shohin> g(new TFMQBChk201401_Shohin(nullptr));
    g->Execute();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(Messages.isEmpty());
}

} // namespace
