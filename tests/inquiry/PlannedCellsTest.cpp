// The compact cells of a planned row answer as the hash of names and texts
// they stand in for: the same steps on both give the same texts; a ledger's
// compact planned row gives back the texts of its cells.
#include "inquiry/QBMotoReports.h"
#include "inquiry/QBPRPlannedRows.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct TCellStep {
    char Op; // 'i' insert, 'r' remove
    const char* Name;
    const char* Text;
};

struct TCellsCase {
    const char* What;
    std::vector<TCellStep> Steps;
};

const char* const kNames[] = {"TRD_YMD", "GOODS_NM", "M_OTLN", "G_FEE", "S_CAP", "NEVER_SET", ""};

} // namespace

TEST(PlannedCells, AnswerAsTheHashTheyStandIn)
{
    const TCellsCase cases[] = {
        {"empty row", {}},
        {"one cell", {{'i', "TRD_YMD", " 6. 4.10"}}},
        {"insert replaces", {{'i', "GOODS_NM", "鉛筆"}, {'i', "M_OTLN", "x"}, {'i', "GOODS_NM", "消しゴム"}}},
        {"replaced by a longer and an empty text",
         {{'i', "GOODS_NM", "a"}, {'i', "GOODS_NM", "ずっと長い商品名です"}, {'i', "G_FEE", ""}}},
        {"removed cell and one removed that was never there",
         {{'i', "M_OTLN", "摘要"}, {'i', "G_FEE", "0"}, {'r', "M_OTLN", ""}, {'r', "S_CAP", ""}}},
        {"removed then set again", {{'i', "M_OTLN", "一"}, {'r', "M_OTLN", ""}, {'i', "M_OTLN", "二"}}},
        {"empty name", {{'i', "", "名前なし"}, {'i', "S_CAP", "【合  計】"}}},
    };
    for (const TCellsCase& c : cases) {
        SCOPED_TRACE(c.What);
        TPlannedCells cells;
        QHash<QString, QString> hash;
        for (const TCellStep& s : c.Steps) {
            const QString name = QString::fromUtf8(s.Name);
            if (s.Op == 'i') {
                cells.insert(name, QString::fromUtf8(s.Text));
                hash.insert(name, QString::fromUtf8(s.Text));
            } else {
                cells.remove(name);
                hash.remove(name);
            }
        }
        cells.squeeze();
        EXPECT_EQ(cells.isEmpty(), hash.isEmpty());
        EXPECT_EQ(cells.size(), hash.size());
        for (const char* n : kNames) {
            const QString name = QString::fromUtf8(n);
            EXPECT_EQ(cells.contains(name), hash.contains(name)) << n;
            EXPECT_EQ(cells.value(name), hash.value(name)) << n;
        }
    }
}

// Rows filled one after another keep their own texts: the numbers of the
// names are shared, the texts are not.
TEST(PlannedCells, RowsKeepTheirOwnTexts)
{
    QList<TPlannedCells> rows;
    for (int i = 0; i < 50; ++i) {
        TPlannedCells r;
        r.insert(QStringLiteral("TRD_YMD"), QString::number(20240400 + i));
        if (i % 3 == 0)
            r.insert(QStringLiteral("ROW_%1").arg(i), QStringLiteral("only in row %1").arg(i));
        r.insert(QStringLiteral("GOODS_NM"), QString(i, QChar(u'商')));
        rows << r;
    }
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.at(i).value(QStringLiteral("TRD_YMD")), QString::number(20240400 + i));
        EXPECT_EQ(rows.at(i).value(QStringLiteral("GOODS_NM")), QString(i, QChar(u'商')));
        EXPECT_EQ(rows.at(i).value(QStringLiteral("ROW_%1").arg(i)),
                  i % 3 == 0 ? QStringLiteral("only in row %1").arg(i) : QString());
        EXPECT_EQ(rows.at(i).value(QStringLiteral("ROW_%1").arg(i + 1)), QString());
    }
}

// A ledger's planned row gives back each cell's text as it was planned,
// empty cells and all, and nothing past its cells.
TEST(MotoPlannedRow, CellsComeBackAsPlanned)
{
    const QStringList cases[] = {
        {},
        {QString()},
        {QStringLiteral("6. 4. 1"), QString(), QStringLiteral("【伝票合計"), QString()},
        {QString(), QString(), QStringLiteral("x")},
        {QString(300, QChar(u'商')), QStringLiteral("1,000"), QString(200, QChar(u'9'))},
    };
    for (const QStringList& cells : cases) {
        const TMotoPlannedRow row(TMotoRow{cells});
        ASSERT_EQ(row.size(), cells.size());
        for (int i = 0; i < cells.size(); ++i)
            EXPECT_EQ(row.at(i), cells.at(i)) << i << " of " << cells.join(u'|').toStdString();
        EXPECT_TRUE(row.at(int(cells.size())).isEmpty());
        EXPECT_TRUE(row.at(-1).isEmpty());
    }
}
