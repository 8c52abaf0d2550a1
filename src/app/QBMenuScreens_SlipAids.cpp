// The selection lists and small dialogs of goods slip entry. None of them
// has a menu entry of its own: they open from the slip screens and from the
// condition screens of the reports. Here the program wires them to the
// places that open a list by its class name (the code pickers of the
// condition screens) and gives the supplier list its search conditions.
#include "masters/QBSLSIIRE.h"
#include "report/QBReportConds.h"
#include "slips/QBAPTOKUHD.h"
#include "slips/QBSLGOODS.h"
#include "slips/QBSLTOKU.h"

#include <memory>

void RegisterSlipAidScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    // The code pickers of the condition screens: the customer, supplier and
    // goods lists; any other list goes to the picker installed before.
    TQBReportCondsPickFunc before = QBReportCondsPickList;
    QBReportCondsPickList = [before](const QString& ListClass, TComponent* Owner, QString& Code) -> int {
        if (ListClass == QLatin1String("TFMQBSLTOKU")) {
            std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(Owner));
            int code = Code.toInt();
            const int r = l->Execute(false, QStringLiteral("ALL"), code);
            if (r == 13)
                Code = QString::number(code);
            return r;
        }
        if (ListClass == QLatin1String("TFMQBSLSIIRE")) {
            std::unique_ptr<TFMQBSLSIIRE> l(new TFMQBSLSIIRE(Owner));
            int code = Code.toInt();
            const int r = l->Execute(false, QStringLiteral("ALL"), code);
            if (r == 13)
                Code = QString::number(code);
            return r;
        }
        if (ListClass == QLatin1String("TFMQBSLGOODS")) {
            std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(Owner));
            QString code = Code;
            const int r = l->Execute(false, QString(), 0, QString(), QString(), code);
            if (r == 13)
                Code = code;
            return r;
        }
        return before ? before(ListClass, Owner, Code) : 0;
    };

    // The supplier list's search conditions ("S").
    if (!QBSLSIIREHooks().ConditionSearch) {
        QBSLSIIREHooks().ConditionSearch = [](TFMQBSLSIIRE* List, TQBSLSIIRE_AP_Rec& C) -> Word {
            std::unique_ptr<TFMQBAPTOKUHD> d(new TFMQBAPTOKUHD(List));
            return d->execute(QStringLiteral("S"), C.AP_Name, C.AP_Kasira, C.AP_TantoCD, C.AP_Code, C.AP_ECode,
                              C.AP_Kana, C.AP_CatCd, C.AP_Tel, C.AP_Fax, C.AP_Mail);
        };
    }
}
