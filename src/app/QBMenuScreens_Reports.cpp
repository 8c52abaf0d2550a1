// The other monthly reports on the menu: E5_2 the report by trade class,
// E5_3 the report by business category with its drill-down, E8_3 the
// business-category print of every rate, F1_3 the receivables and payables
// balance lists, E3_2/E4_2/E6_2/E7_2 the collection and payment schedules,
// E3_3/E4_3/E6_3/E7_3 collection and payment management,
// E5_1/E8_1 the monthly goods stock report, E8_2 the print of the report
// by trade class, E3_4/E6_4 the unposted consumption tax (after its
// notice), A2_4/B1_4 the daily reports and A2_5/B1_5 their batch print, all
// through the report controller; its drill-downs open the transaction
// inquiry. A2_6/B1_6/C1_6/D1_6: the input monitor print. E3_5/E6_5 the
// trend tables, I3_1 the past results. F6_1: the supplier ranking.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "inquiry/QBMCSLIP.h"
#include "reports/QBMCGEPO.h"
#include "reports/QBMCShireSenryaku.h"
#include "reports/QBMCSuii.h"
#include "reports/QBMSGMIKEIJYO.h"
#include "reports/QBPSSLIP.h"
#include "reports/QBSLJISSEKI.h"
#include "shell/TFMWGPR_001.h"

#include <QPointer>
#include <memory>

namespace {

// A family or screen the program lacks: the menu's guide line names it.
std::function<void(const QString&, bool)> MissingScreenGuide(TFMQBMENU01* Menu, const TQBMenuAction& A)
{
    QPointer<TFMQBMENU01> menu(Menu);
    const QString id = A.Entry ? (A.Entry->MenuId.isEmpty() ? MenuIdOfName(A.Entry->Name) : A.Entry->MenuId) : QString();
    const QString caption = A.Entry ? A.Entry->Caption : QString();
    return [menu, id, caption](const QString& Name, bool) {
        if (!menu)
            return;
        if (Name == QLatin1String("SLIPINQUIRY"))
            menu->ShowNotBuiltGuide(QString(), QStringLiteral("伝票の問合せ"));
        else
            menu->ShowNotBuiltGuide(id, caption);
    };
}

} // namespace

void RegisterReportMenuScreens()
{
    // The report controllers' drill-downs open the transaction inquiry.
    const auto slips = [](TFMWGPR_041* C, const TLK_APIPDT& Cond, std::function<void(Word)> Back) {
        auto* m = TFMWGPR_001::Create<TFMQBMCSLIP>(C);
        m->SetMenuString(C->MenuString());
        m->ExecuteDrill(Cond, std::move(Back));
    };
    TFMMCGEPO::SetSlipInquiryFunc(slips);
    TFMMCSuii::SetSlipInquiryFunc([](TFMWGPR_041* C, const TLK_APIPDT& Cond, int MinYmd, int MaxYmd,
                                     std::function<void(Word)> Back) {
        auto* m = TFMWGPR_001::Create<TFMQBMCSLIP>(C);
        m->SetMenuString(C->MenuString());
        m->ExecuteDrill(Cond, std::move(Back), MinYmd, MaxYmd);
    });
    // E3_5: the trend menu and inquiry; E6_5: the batch print of the trends.
    RegisterMenuScreen(QStringLiteral("TFMMCSuii"), [](TFMQBMENU01*, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMMCSuii>(A.Owner);
        c->SetMenuString(A.MenuString.isEmpty() && A.Entry ? A.Entry->MenuId : A.MenuString);
        c->Execute(A.Args.value(0).toString(), A.Args.value(1).toInt(), A.Args.value(2).toInt() != 0);
        return 0;
    });
    // I3_1: the choice of the past results, modal.
    RegisterMenuScreen(QStringLiteral("TFMQBSLJISSEKI"), [](TFMQBMENU01*, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBSLJISSEKI> m(new TFMQBSLJISSEKI(A.Owner));
        m->SetMenuString(A.MenuString.isEmpty() && A.Entry ? A.Entry->MenuId : A.MenuString);
        m->Execute();
        return 0;
    });
    // E3_4/E6_4: the replacement-print notice before the unposted tax table.
    RegisterMenuScreen(QStringLiteral("TFMQBMSGMIKEIJYO"), [](TFMQBMENU01*, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBMSGMIKEIJYO> m(new TFMQBMSGMIKEIJYO(A.Owner));
        return static_cast<int>(m->Execute());
    });
    // The input monitor print settings, modeless; they free themselves.
    RegisterMenuScreen(QStringLiteral("TFMQBPSSLIP"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = TFMWGPR_001::Create<TFMQBPSSLIP>(A.Owner);
        f->SetMenuString(A.MenuString.isEmpty() && A.Entry ? MenuIdOfName(A.Entry->Name) : A.MenuString);
        f->Execute(A.Args.value(0).toString());
        return 0;
    });
    // F6_1: the supplier ranking and the supplier's purchases graph; the
    // controller releases itself.
    RegisterMenuScreen(QStringLiteral("TFMQBMCShireSenryaku"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCShireSenryaku>(A.Owner);
        c->SetMenuString(A.MenuString.isEmpty() && A.Entry ? A.Entry->MenuId : A.MenuString);
        c->Execute(A.Args.value(0).toString());
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMMCGEPO"), [](TFMQBMENU01* Menu, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMMCGEPO>(A.Owner);
        c->SetMenuString(A.MenuString.isEmpty() && A.Entry ? A.Entry->MenuId : A.MenuString);
        c->OnScreenMissing = MissingScreenGuide(Menu, A);
        c->Execute(A.Args.value(0).toString(), A.Args.value(1).toInt(), A.Args.value(2).toInt() != 0);
        return 0;
    });
}
