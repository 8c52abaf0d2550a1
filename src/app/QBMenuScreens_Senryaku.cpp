// The strategy questions of menu page F built so far: F1_1 the results
// forecast (whole-company estimate graph, forecast rankings, monthly
// estimate graphs) and F1_2 the latest results (whole-company sales graph
// and daily sales graph). Each controller releases itself when its flow
// ends and tells the menu through OnExitForm.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "reports/QBMCGyosekiYosoku.h"
#include "reports/QBMCSaishinGyoseki.h"
#include "shell/TFMWGPR_001.h"

namespace {

void PrepareSenryaku(TFMWGPR_001* C, const TQBMenuAction& A)
{
    QString id = A.MenuString;
    if (id.isEmpty() && A.Entry)
        id = A.Entry->MenuId.isEmpty() ? MenuIdOfName(A.Entry->Name) : A.Entry->MenuId;
    C->SetMenuString(id);
    TakeMenuExitForm(C, A);
}

} // namespace

void RegisterSenryakuMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBMCGyosekiYosoku"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCGyosekiYosoku>(A.Owner);
        PrepareSenryaku(c, A);
        c->Execute(QString());
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBMCSaishinGyoseki"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCSaishinGyoseki>(A.Owner);
        PrepareSenryaku(c, A);
        c->Execute(QString());
        return 0;
    });
}
