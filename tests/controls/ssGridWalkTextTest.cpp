// The walk probe reads a string grid as the user sees it where it has the
// focus: the cells of the current row in view.
#include "controls/ssGridWalkText.h"

#include "controls/ssStringGrid.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/WalkProbe.h"
#include "support/WidgetFixture.h"

#include <QTemporaryDir>

class ssGridWalkTextTest : public WidgetFixture {};

TEST_F(ssGridWalkTextTest, TheProbeSaysTheCurrentRowInView)
{
    TForm f(nullptr);
    f.SetClientSize(400, 200);
    auto* g = new TssStringGrid(&f, &f);
    g->SetName(QStringLiteral("sgrSlip"));
    g->SetBounds(0, 0, 400, 200);
    g->SetColCount(4);
    g->SetRowCount(3);
    // A column of keys the screen keeps out of view.
    g->SetColWidths(3, 0);
    const QStringList rows[] = {{"結果", "月日", "伝番", "id"}, {"ＯＫ", "1.10", "000042", "P1"},
                                {"入力不可", "1.10", "", "P2"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            g->SetCells(c, r, rows[r][c]);
    ShowActive(&f);
    g->SetFocus();
    Process();

    InstallGridWalkText();
    QTemporaryDir dir;
    TWalkProbe probe(dir.filePath(QStringLiteral("probe")));
    const auto text = [&probe] {
        const QStringList lines = probe.Status(true).split(QLatin1Char('\n'));
        EXPECT_EQ(lines.filter(QStringLiteral("focus=")).value(0), QStringLiteral("focus=TssStringGrid sgrSlip"));
        return lines.filter(QStringLiteral("text=")).value(0);
    };
    struct Case {
        int Row;
        const char* Text;
    };
    for (const Case& c : {Case{1, "text=ＯＫ\t1.10\t000042"}, Case{2, "text=入力不可\t1.10\t"}}) {
        g->SetRow(c.Row);
        EXPECT_EQ(text(), QString::fromUtf8(c.Text)) << c.Row;
    }
}
