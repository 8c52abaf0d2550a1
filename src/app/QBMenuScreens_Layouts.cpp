// Designed layouts on the menu: H1_4 the print form of each customer.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "documents/QBRCForm.h"

#include <memory>

void RegisterLayoutMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBRCForm"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCForm> f(new TFMQBRCForm(A.Owner));
        f->Execute();
        return 0;
    });
}
