// The tab-page frame base: the page colour on in-house page and tab
// controls only, the owner hook before the parent is set, and the
// preparation of the frame's labels, data sources, queries and grids.
#include "masters/QBFRM_001.h"

#include "controls/ssDBGrid.h"
#include "controls/ssPageControl.h"
#include "controls/ssTabControl.h"
#include "util/TDM_001.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The constructor gives the frame one control of each kind the base prepares, and the overridden
// hook only records what it was passed and whether a parent existed yet, so the tests can check
// the order of steps inside Create.
class TFRMSample : public TFRM_001 {
public:
    TFRMSample(TComponent* AOwner, QWidget* AParent) : TFRM_001(AOwner, AParent)
    {
        // White differs from the head panel colour 0xEEEEEE, so a frame that still reads clWhite
        // after Create was left uncoloured.
        SetColor(clWhite); // the designed colour
        lblTitle = new TLabel(this, this);
        lblTitle->SetCaption(QStringLiteral("入金&支払"));
        qryRead = new TFDQuery(this);
        dsRead = new TDataSource(this);
        // Linked here so that the later check for a null DataSet() shows the preparation undid the
        // link.
        dsRead->SetDataSet(qryRead);
        dbgRead = new TssDBGrid(this, this);
    }
    void SetOwnerMode(TComponent* AOwner, QWidget* AParent) override
    {
        HookOwner = AOwner;
        HadParentInHook = parentWidget() != nullptr;
        HookParent = AParent;
    }
    TLabel* lblTitle = nullptr;
    TFDQuery* qryRead = nullptr;
    TDataSource* dsRead = nullptr;
    TssDBGrid* dbgRead = nullptr;
    TComponent* HookOwner = nullptr;
    QWidget* HookParent = nullptr;
    // Starts true so that a hook that never ran fails the test's EXPECT_FALSE instead of passing
    // by default.
    bool HadParentInHook = true;
};

} // namespace

class QBFRM_001Test : public ::testing::Test {
protected:
    // The second company test turns the database switch on. Resetting it after each test keeps the
    // "DB_QB2" expectation independent of the order the tests run in.
    void TearDown() override { ResetDMSubDatabase(); }
};

TEST_F(QBFRM_001Test, PageColourOnlyOnInHouseControls)
{
    TComponent owner;
    auto* pages = new TssPageControl(&owner);
    auto* sheet = new TssTabSheet(&owner, pages);
    sheet->SetPageControl(pages);
    auto* tabs = new TssTabControl(&owner);
    auto* panel = new TPanel(&owner);

    EXPECT_EQ(TFRM_001::Create<TFRMSample>(&owner, sheet)->Color(), GetHeadPanelColor());
    EXPECT_EQ(TFRM_001::Create<TFRMSample>(&owner, tabs)->Color(), GetHeadPanelColor());
    EXPECT_EQ(TFRM_001::Create<TFRMSample>(&owner, panel)->Color(), clWhite);
    // The checks above compare with the function's own result, so this one pins the value itself.
    EXPECT_EQ(GetHeadPanelColor(), TColor(0xEEEEEE));
}

TEST_F(QBFRM_001Test, HookRunsBeforeTheParentAndComponentsArePrepared)
{
    TComponent owner;
    auto* panel = new TPanel(&owner);
    auto* f = TFRM_001::Create<TFRMSample>(&owner, panel);
    EXPECT_EQ(f->HookOwner, &owner);
    EXPECT_EQ(f->HookParent, panel);
    EXPECT_FALSE(f->HadParentInHook);
    EXPECT_EQ(f->parentWidget(), panel);
    EXPECT_EQ(f->Owner(), &owner);

    EXPECT_EQ(f->qryRead->ConnectionName, QStringLiteral("DB_QB2"));
    EXPECT_EQ(f->dsRead->DataSet(), nullptr);
    EXPECT_EQ(f->dbgRead->ImeMode(), TImeMode::imClose);
    EXPECT_EQ(f->lblTitle->textFormat(), Qt::PlainText);
    EXPECT_EQ(f->lblTitle->text(), QStringLiteral("入金&支払"));
}

TEST_F(QBFRM_001Test, SecondCompanyDatabaseForEveryQuery)
{
    // Must come before Create, because the queries already carry their connection name when Create
    // returns.
    SetDMSubDatabase(true);
    TComponent owner;
    auto* panel = new TPanel(&owner);
    auto* f = TFRM_001::Create<TFRMSample>(&owner, panel);
    EXPECT_EQ(f->qryRead->ConnectionName, QStringLiteral("DB_QBSUB"));
}
