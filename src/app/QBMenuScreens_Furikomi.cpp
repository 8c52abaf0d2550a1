// D2_3 総合振込依頼書の作成: the general transfer data made from the
// approved payment plans and handed to the banking-link program.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBCFFurikomiData.h"

#include <memory>

void RegisterFurikomiMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBCFFurikomiData"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBCFFurikomiData> f(new TFMQBCFFurikomiData(A.Owner));
        f->SetMenuString(A.MenuString.isEmpty() ? QStringLiteral("D2_3") : A.MenuString);
        return f->Execute();
    });
}
