// The strategy questions of menu page F from F2 to F7: the goods, goods
// group, staff and customer strategies (distribution chart, ranking,
// results inquiry, monthly report and slips), the slow-moving stock, the
// estimate-accuracy rankings and the target lists. Each controller
// releases itself when its flow ends.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "reports/QBMCGoodsStcokSenryaku.h"
#include "reports/QBMCMitumori.h"
#include "reports/QBMCSenryakuFlow.h"
#include "reports/QBMCTARGET.h"
#include "shell/TFMWGPR_001.h"

namespace {

template <class T>
T* NewStrategy(const TQBMenuAction& A)
{
    auto* c = TFMWGPR_001::Create<T>(A.Owner);
    QString id = A.MenuString;
    if (id.isEmpty() && A.Entry)
        id = A.Entry->MenuId.isEmpty() ? MenuIdOfName(A.Entry->Name) : A.Entry->MenuId;
    c->SetMenuString(id);
    TakeMenuExitForm(c, A);
    return c;
}

template <class T>
void RegisterChartFlow(const char* ClassName)
{
    RegisterMenuScreen(QLatin1String(ClassName), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        NewStrategy<T>(A)->Execute(A.Args.value(0).toString(), A.Args.value(1).toBool());
        return 0;
    });
}

template <class T>
void RegisterNamedFlow(const char* ClassName)
{
    RegisterMenuScreen(QLatin1String(ClassName), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        NewStrategy<T>(A)->Execute(A.Args.value(0).toString());
        return 0;
    });
}

} // namespace

void RegisterStrategyMenuScreens()
{
    RegisterChartFlow<TFMMCGoodsSenryaku>("TFMMCGoodsSenryaku");
    RegisterChartFlow<TFMMCGroupSenryaku>("TFMMCGroupSenryaku");
    RegisterChartFlow<TFMMCCstmSenryaku>("TFMMCCstmSenryaku");
    RegisterNamedFlow<TFMMCTantoSenryaku>("TFMMCTantoSenryaku");
    RegisterNamedFlow<TFMQBMCTantoMitumori>("TFMQBMCTantoMitumori");
    RegisterNamedFlow<TFMQBMCTokuisakiMitumori>("TFMQBMCTokuisakiMitumori");
    RegisterMenuScreen(QStringLiteral("TFMQBMCGoodsStcokSenryaku"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        NewStrategy<TFMQBMCGoodsStcokSenryaku>(A)->Execute(A.Args.value(0).toString(), A.Args.value(1).toBool());
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMMCTARGET"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        NewStrategy<TFMMCTARGET>(A)->Execute(A.Args.value(0).toInt());
        return 0;
    });
}
