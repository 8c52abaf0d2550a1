// The grids on the tabs of a list screen: their stored layouts by grid
// name, the page control down to the guide line, paging kept inside the
// data rows.
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTabGrids.h"
#include "shell/TFMWGPR_011.h"
#include "support/WidgetFixture.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// A small screen with two tabs and a grid of its own on each, four columns on the first and three
// on the second, so that the layouts of the two cannot be confused.
class TTabGridsScreen : public TFMWGPR_011 {
public:
    TTabGridsScreen() : TFMWGPR_011(nullptr)
    {
        Page = MakeTabPages(this, QStringLiteral("pageTest"));
        Tabs[0] = MakeTabPage(this, Page, QStringLiteral("tbsFirst"), QStringLiteral("一"));
        Tabs[1] = MakeTabPage(this, Page, QStringLiteral("tbsSecond"), QStringLiteral("二"));
        First = MakeTabGrid(this, Tabs[0], QStringLiteral("grdFirst"), 4);
        Second = MakeTabGrid(this, Tabs[1], QStringLiteral("grdSecond"), 3);
        // The screen is built directly, so the create step is called by hand, after the pages and
        // grids exist; the destructor calls its counterpart while they are still there.
        DoCreate();
    }
    ~TTabGridsScreen() override { DoDestroy(); }
    TssPageControl* Page = nullptr;
    TssTabSheet* Tabs[2] = {};
    TssStringGrid* First = nullptr;
    TssStringGrid* Second = nullptr;
};

QList<int> Widths(TssStringGrid* G)
{
    QList<int> w;
    for (int c = 0; c < G->ColCount(); ++c)
        w << G->ColWidths(c);
    return w;
}

class QBTabGridsTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QFile::remove(SystemIniFileName());
        Screen = new TTabGridsScreen;
    }
    void TearDown() override
    {
        delete Screen.data();
        QFile::remove(SystemIniFileName());
    }
    QTemporaryDir Dir;
    // The pointer turns null if the screen is destroyed by other means, and the delete in TearDown
    // then does nothing.
    QPointer<TTabGridsScreen> Screen;
};

TEST_F(QBTabGridsTest, EachGridKeepsItsOwnLayout)
{
    EXPECT_EQ(Screen->First->FixedRows(), 1);
    EXPECT_EQ(Screen->First->FixedCols(), 0);
    EXPECT_EQ(Screen->Second->ColCount(), 3);
    EXPECT_EQ(Screen->Tabs[1]->Caption(), QStringLiteral("二"));
    // Widths 40 to 43 and 70 to 72 differ for every column, so a swapped column or grid would
    // show.
    for (int c = 0; c < 4; ++c)
        Screen->First->SetColWidths(c, 40 + c);
    for (int c = 0; c < 3; ++c)
        Screen->Second->SetColWidths(c, 70 + c);
    SaveTabGridLayouts(QStringLiteral("TFMTABTEST"), {Screen->First, Screen->Second});
    EXPECT_EQ(ReadSystemIni(QStringLiteral("TFMTABTEST/grdFirst"), QStringLiteral("COL")), QStringLiteral("0,1,2,3"));
    EXPECT_EQ(ReadSystemIni(QStringLiteral("TFMTABTEST/grdSecond"), QStringLiteral("COL")), QStringLiteral("0,1,2"));

    // A second screen has never seen these widths, so what it shows after loading can only come
    // from the stored settings.
    TTabGridsScreen again;
    LoadTabGridLayouts(QStringLiteral("TFMTABTEST"), {again.First, again.Second});
    EXPECT_EQ(Widths(again.First), (QList<int>{40, 41, 42, 43}));
    EXPECT_EQ(Widths(again.Second), (QList<int>{70, 71, 72}));
}

TEST_F(QBTabGridsTest, TheTabsReachTheGuideLineAndPagingStaysInTheRows)
{
    ShowActive(Screen);
    Screen->resize(900, 600);
    // Pending events are handled first, so that the fitting below works with the new size of 900
    // by 600.
    Process();
    FitTabGrids(Screen, Screen->Page, {Screen->First, Screen->Second});
    // The page ends 4 pixels above the guide line. Its width is 900 - 8 = 892, which leaves 882
    // for the grid.
    EXPECT_EQ(Screen->Page->y() + Screen->Page->height(), Screen->pnlBaseGuide->y() - 4);
    EXPECT_EQ(Screen->Page->width(), 900 - 8);
    EXPECT_EQ(Screen->First->width(), Screen->Page->width() - 10);
    EXPECT_EQ(Screen->Second->height(), Screen->Page->height() - 34);

    TssStringGrid* g = Screen->First;
    // Row 0 is the title, so the data rows run from 1 to 199.
    g->SetRowCount(200);
    g->SetRow(1);
    StepGridRowPage(g, -1);
    EXPECT_EQ(g->Row(), 1) << "never onto the title row";
    StepGridRowPage(g, 1);
    // A page is the number of visible rows but at least one, so paging still moves in a grid too
    // low to show a row. With 12 visible rows it goes from 1 to 13.
    EXPECT_EQ(g->Row(), 1 + std::max(1, g->VisibleRowCount()));
    g->SetRow(199);
    StepGridRowPage(g, 1);
    EXPECT_EQ(g->Row(), 199) << "never past the last row";
}

} // namespace
