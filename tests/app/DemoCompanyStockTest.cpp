// The demo company's stock agrees with its own stock setting: a count made
// in the count entry is what the stock list and the monthly goods stock
// report show afterwards, company-wide and per warehouse.
#include "slips/TDMQBPRMSLIP_Fixture.h"

#include "admin/QBDMInternalControl.h"
#include "app/QBDemoMasters.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "shell/QBMessage.h"
#include "inventory/QBDMGoodsZaiko.h"
#include "inventory/QBDMSTOCK.h"
#include "inventory/QBRCTANAOROSI.h"
#include "platform/db/FDQuery.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <map>

namespace {

struct DemoKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// The demo's ball-point pen: code "1", 500 in stock at 70 yen.
constexpr int kPen = 1;

class DemoCompanyStock : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        FOldLock = DMQB_LOCK;
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        Dm = new TDMInternalControl(nullptr);
        DMInternalControl = Dm;
        TSingleton::FreeCICManager();
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { ErrorBoxes << Msg; });
        // The stock screens, the settings (H5_3) and the masters, layouts
        // (I8_1), trade import settings (I7_2) and journal link settings
        // (I1_3) the demo stores.
        for (const char* m : {"B2_1", "B3_2", "E5_1", "H1_1", "H2_1", "H3_1", "H4_1", "H5_3", "H6_1", "H6_2", "H6_3",
                              "H8_1", "I8_1", "I7_2", "I1_3"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
    }
    void TearDown() override
    {
        if (FEntry) {
            if (FEntry->isVisible())
                FEntry->Close();
            DemoKeys::Process();
            delete FEntry.data();
        }
        TFMQBRCTANAOROSI::ConditionsFunc = nullptr;
        SetQBErrorBoxFunc(FOldErrorBox);
        TSingleton::FreeCICManager();
        delete Dm;
        if (DMInternalControl == Dm)
            DMInternalControl = nullptr;
        delete DMQB_LOCK;
        DMQB_LOCK = FOldLock;
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        SlipModelDb::TearDown();
    }

    // The demo's masters on this company, stock kept per warehouse or not.
    void FillDemo(bool PerSoko)
    {
        Ctrl(QStringLiteral("IS_SOKO_STOCK"), PerSoko ? 1 : 0);
        DM_CTRLINFO->Refresh();
        QStringList boxes;
        const TQBMessageDialogHook old = SetMessageDialogHook([&boxes](const TQBMessageRequest& R) {
            boxes << R.Text;
            return R.Buttons.Contains(dbkOk) ? dmrOk : dmrYes;
        });
        const QString why = StoreDemoMasters(&boxes);
        SetMessageDialogHook(old);
        ASSERT_EQ(why, QString());
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
    }

    qlonglong Amnt(const char* Col, int Soko, int Ym)
    {
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND SOKO_CD = :S"
                                           " AND PROC_YM = :Y")
                                .arg(QLatin1String(Col)),
                            {kPen, Soko, Ym})
            .toLongLong();
    }

    // Counts the pen (the first row) at Qty in April 2024 in warehouse Soko
    // (-1 company-wide) and leaves the row.
    void CountPen(int Soko, const QString& Qty, const QString& ShownBefore)
    {
        TFMQBRCTANAOROSI::ConditionsFunc = [Soko](QString&, QString&, QString&, int&, int&, int& ProcYM, int& SokoCd) {
            ProcYM = 202404;
            SokoCd = Soko;
            return Word(13);
        };
        auto* s = new TFMQBRCTANAOROSI(nullptr);
        s->SetMenuString(QStringLiteral("B3_2"));
        FEntry = s;
        s->Execute();
        ASSERT_TRUE(WaitForWindowActive(s));
        DemoKeys::Process();
        DemoKeys::Process();
        ASSERT_EQ(DemoKeys::Focus(), s->edtStockSu);
        EXPECT_EQ(s->sgrTanaorosi->Cells(1, 1), QStringLiteral("1"));
        EXPECT_EQ(s->sgrTanaorosi->Cells(5, 1), ShownBefore) << "the book stock the entry starts from";
        s->edtStockSu->selectAll();
        DemoKeys::Key(Qt::Key_Backspace);
        DemoKeys::Type(Qty);
        DemoKeys::Key(Qt::Key_Down);
        DemoKeys::Process();
        EXPECT_EQ(s->sgrTanaorosi->Row(), 2) << "stored, the cursor on the next row";
        EXPECT_TRUE(ErrorBoxes.isEmpty()) << ErrorBoxes.join(QLatin1Char('|')).toStdString();
    }

    // The stock list of April 2024: code (per warehouse code/warehouse) ->
    // stock in whole units.
    std::map<QString, qlonglong> StockList(bool PerSoko)
    {
        TDMQBDMSTOCK dm(nullptr);
        TFDQuery* q = nullptr;
        dm.Execute(QStringLiteral("GOODS_CD"), QString(), QString(), -1, -1, 1, QString(), 202404, 0, PerSoko ? 2 : 1,
                   -1, -1, false, q);
        std::map<QString, qlonglong> out;
        for (q->First(); !q->Eof(); q->Next()) {
            QString key = q->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString();
            if (PerSoko)
                key += QLatin1Char('/') + q->FieldByName(QStringLiteral("SOKO_CD"))->GetAsString();
            out[key] = q->FieldByName(QStringLiteral("STOCK_SU"))->GetAsLargeInt() / 10000;
        }
        return out;
    }

    // The pen's row of the monthly goods stock report for April 2024.
    bool ReportRow(TCFZaikoRec& Row)
    {
        TDMGoodsZaiko dm;
        InitAPZaikoRec(dm.FindZaikoRec);
        dm.FindZaikoRec.YYYYMM = 202404;
        dm.FindZaikoRec.GroupEnabled = false;
        dm.ThisMonth = 202404;
        dm.LastMonth = 202403;
        if (!dm.MakeZaikoList())
            return false;
        for (const TCFZaikoRec& r : dm.GoodsList)
            if (FixedToStr(r.goods_cd) == QStringLiteral("1")) {
                Row = r;
                return true;
            }
        return false;
    }

    TDMInternalControl* Dm = nullptr;
    TDMQB_LOCK* FOldLock = nullptr;
    TQBErrorBoxFunc FOldErrorBox;
    QStringList ErrorBoxes;
    QPointer<TFMQBRCTANAOROSI> FEntry;
};

// The demo keeps no stock per warehouse: its stock stands in the collecting
// warehouse, where the company-wide count writes, so the count replaces it
// instead of adding to stock kept in another warehouse.
TEST_F(DemoCompanyStock, ACompanyWideCountIsTheStockTheListAndTheReportShow)
{
    ASSERT_NO_FATAL_FAILURE(FillDemo(false));
    EXPECT_EQ(Amnt("STOCK_SU", 999999, 202404), 5000000);
    EXPECT_EQ(Amnt("STOCK_SU", 1, 202404), 0) << "the warehouse keeps a zero row";
    EXPECT_EQ(StockList(false)[QStringLiteral("1")], 500);
    TCFZaikoRec before{};
    ASSERT_TRUE(ReportRow(before)) << "the pen is in the stock report";
    EXPECT_EQ(before.stock_su, Currency(5000000));
    EXPECT_EQ(before.stock_gak, Currency(35000)) << "500 at the purchase price of 70 yen";

    CountPen(-1, QStringLiteral("5"), QStringLiteral("500"));
    EXPECT_EQ(Amnt("STOCK_SU", 999999, 202404), 50000);
    EXPECT_EQ(Amnt("LOSS_SU", 999999, 202404), 4950000);
    EXPECT_EQ(Amnt("STOCK_SU", 999999, 202406), 50000) << "the later open months follow";
    EXPECT_EQ(Amnt("STOCK_SU", 1, 202404), 0);
    EXPECT_EQ(StockList(false)[QStringLiteral("1")], 5);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_SEQ = 1")).toLongLong(),
              50000);
    TCFZaikoRec after{};
    ASSERT_TRUE(ReportRow(after));
    EXPECT_EQ(after.stock_su, Currency(50000));
    EXPECT_EQ(after.loss_su, Currency(4950000));
    EXPECT_EQ(after.stock_gak, Currency(350)) << "revalued at 70 yen";
}

// With stock kept per warehouse the demo's stock stands in its warehouse:
// a count there is what the per-warehouse and company-wide lists show.
TEST_F(DemoCompanyStock, WithStockPerWarehouseTheCountOfTheWarehouseIsItsStock)
{
    ASSERT_NO_FATAL_FAILURE(FillDemo(true));
    EXPECT_EQ(Amnt("STOCK_SU", 1, 202404), 5000000);
    EXPECT_EQ(Amnt("STOCK_SU", 999999, 202404), 0);
    EXPECT_EQ(StockList(true)[QStringLiteral("1/1")], 500);

    CountPen(1, QStringLiteral("7"), QStringLiteral("500"));
    EXPECT_EQ(StockList(true)[QStringLiteral("1/1")], 7);
    EXPECT_EQ(StockList(false)[QStringLiteral("1")], 7);
    TCFZaikoRec after{};
    ASSERT_TRUE(ReportRow(after));
    EXPECT_EQ(after.stock_su, Currency(70000));
}

} // namespace
