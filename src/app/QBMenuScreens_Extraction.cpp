// The extractions to files on the menu: I4_1 customers and I4_2 suppliers
// (TFMQBKRCSTM 100/200), I4_3 goods (TFMQBKRGOODS), I4_4 sales and receipts
// and I4_5 purchases and payments (TFMQBKRDENPYO 100/200).
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBKRCSTM.h"
#include "links/QBKRDENPYO.h"
#include "links/QBKRGOODS.h"

#include <memory>

void RegisterExtractionMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBKRCSTM"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBKRCSTM> f(TFMWGPR_001::Create<TFMQBKRCSTM>(A.Owner));
        f->SetMenuString(A.MenuString);
        f->Execute(A.Args.value(0).toInt());
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBKRGOODS"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBKRGOODS> f(TFMWGPR_001::Create<TFMQBKRGOODS>(A.Owner));
        f->SetMenuString(A.MenuString);
        f->Execute();
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBKRDENPYO"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBKRDENPYO> f(TFMWGPR_001::Create<TFMQBKRDENPYO>(A.Owner));
        f->SetMenuString(A.MenuString);
        f->Execute(A.Args.value(0).toInt());
        return 0;
    });
}
