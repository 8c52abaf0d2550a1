// The print-form designer on the menu: I8_1 印刷フォームのカスタマイズ.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "designer/QBMKDesignForm.h"

#include <memory>

void RegisterDesignerMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBMKDesignForm"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBMKDesignForm> f(new TFMQBMKDesignForm(A.Owner));
        f->Execute();
        return 0;
    });
}
