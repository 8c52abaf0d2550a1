// The goods screens of the menu: "H3_1" (the master-ledger entry of
// TFMQBMCDAITYO with the argument "GOODS") opens the goods master. The
// report condition pickers get the code lists of staff, departments,
// categories and goods groups.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"

#include "masters/QBRCGOODS.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCATEGORY.h"
#include "masters/QBWNCLSS.h"
#include "masters/QBWNGOODSGR.h"
#include "report/QBReportConds.h"
#include "shell/QBCommon.h"
#include "shell/TLK_EXEINFO.h"

#include <QPointer>
#include <memory>

namespace {

// The code lists for the pickers of the report conditions; others go on
// to whatever was installed before.
void InstallCodeListPickers()
{
    const TQBReportCondsPickFunc before = QBReportCondsPickList;
    QBReportCondsPickList = [before](const QString& ListClass, TComponent* Owner, QString& Code) -> int {
        int code = Code.toInt();
        Word r = 0;
        if (ListClass == QLatin1String("TFMQBSLTANT")) {
            TFMQBSLTANT l(Owner);
            r = l.Execute(code);
        } else if (ListClass == QLatin1String("TFMQBWNCLSS")) {
            TFMQBWNCLSS l(Owner);
            r = l.Execute(code);
        } else if (ListClass == QLatin1String("TFMWNCATEGORY")) {
            TFMWNCATEGORY l(Owner);
            r = l.Execute(code);
        } else if (ListClass == QLatin1String("TFMQBWNGOODSGR")) {
            TFMQBWNGOODSGR l(Owner);
            r = l.Execute(code);
        } else {
            return before ? before(ListClass, Owner, Code) : 0;
        }
        if (r == 13)
            Code = QString::number(code);
        return r;
    };
}

} // namespace

void RegisterGoodsScreens()
{
    InstallCodeListPickers();
}

// The goods entry of the master-maintenance class; the partners' opener of
// that class hands its "GOODS" entries here.
int OpenGoodsMasterFromMenu(TFMQBMENU01* Menu, const TQBMenuAction& A)
{
    {
        const QString id = A.Entry ? A.Entry->MenuId : QString();
        const QString caption = A.Entry ? A.Entry->Caption : QString();
        const QString menuId = GetProgramVariant() != 0 ? QStringLiteral("C7") : QStringLiteral("H3_1");
        const bool canUpdate = TLK_EXEINFO.PcRole != 1 && CanUpdateMenu(menuId);
        if (!canUpdate && !QBRCGOODSHooks().SelectGoods) {
            // A read-only user starts from the goods list, which this
            // version lacks.
            if (Menu)
                Menu->ShowNotBuiltGuide(id, caption);
            return 0;
        }
        // With the update right: registration; else the list first, and
        // back to it after F4 (115) until the screen or the list ends.
        QString code;
        for (;;) {
            std::unique_ptr<TFMQBRCGOODS> f(TFMWGPR_001::Create<TFMQBRCGOODS>(A.Owner));
            if (!canUpdate) {
                const Word l = QBRCGOODSHooks().SelectGoods(f.get(), code);
                if (l != 13)
                    return l;
            }
            const Word r = f->Execute(true, code);
            if (canUpdate || r != 115)
                return r;
        }
    }
}
