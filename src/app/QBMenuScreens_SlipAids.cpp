// The selection lists and small dialogs of goods slip entry. None of them
// has a menu entry of its own: they open from the slip screens and from the
// condition screens of the reports. Here the program wires them to the
// places that open a list by its class name (the code pickers of the
// condition screens) and gives the supplier list its search conditions.
#include "masters/APDaityoGods.h"
#include "masters/QBAPGOODSHD.h"
#include "masters/QBCFSELGOODS.h"
#include "masters/QBDLGoods.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "masters/QBRCCstmBase.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBRCTOKU.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBWNSoko.h"
#include "platform/vcl/Classes.h"
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_001.h"
#include "masters/QBAPTOKUHD.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"
#include "slips/QBSlipDialogHooks.h"

#include <memory>

namespace {

// The lists and dialogs of slip entry and the masters open one another
// through hooks, so that neither library needs the other's screens.
void ConnectListsAndMasters()
{
    // The goods list: registration in the goods master, its search
    // conditions and the review of the chosen goods.
    QBSLGOODSHooks().RegisterGoods = [](TFMQBSLGOODS* List, QString& Code) -> Word {
        std::unique_ptr<TFMQBRCGOODS> f(TFMWGPR_001::Create<TFMQBRCGOODS>(List));
        Code.clear();
        return f->Execute(false, Code);
    };
    QBSLGOODSHooks().ConditionSearch = [](TFMQBSLGOODS* List, TQBSLGOODS_AP_Rec& C) -> Word {
        std::unique_ptr<TFMQBAPGOODSHD> d(new TFMQBAPGOODSHD(List));
        return d->execute(C.AP_Name, C.AP_Kasira, C.AP_GRCd, C.AP_Code, C.AP_ECode, C.AP_SireCd, C.AP_Type);
    };
    // "印刷": the print conditions of the goods master list.
    QBSLGOODSHooks().PrintList = [](TFMQBSLGOODS* List) -> Word {
        std::unique_ptr<TFMAPDaityoGods> d(new TFMAPDaityoGods(List));
        d->Execute();
        return 0;
    };
    QBSLGOODSHooks().ReviewChosen = [](TFMQBSLGOODS* List, QStringList& SeqList) -> Word {
        TStringList l;
        for (const QString& s : SeqList)
            l.Add(s);
        std::unique_ptr<TFMQBCFSELGOODS> d(new TFMQBCFSELGOODS(List));
        const Word r = d->Execute(&l);
        SeqList.clear();
        for (int i = 0; i < l.Count(); ++i)
            SeqList << l.Strings(i);
        return r;
    };
    // The goods master: its list for a user who may only look, and the
    // goods chosen for the bulk deletion.
    // It shows the prices excluding tax and offers "ﾌﾙﾒﾆｭｰ" (121), and no
    // registration of its own: the list is opened from the goods master.
    QBRCGOODSHooks().SelectGoods = [](TFMQBRCGOODS* Screen, QString& Code) -> Word {
        std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(Screen));
        l->LK_IsDspF10 = true;
        return l->Execute(false, QString(), 0, QStringLiteral("S"), QStringLiteral("NUKI"), Code);
    };
    TFMQBDLGoods::SetSelectGoodsFunc([](TComponent* Owner, TStringList* SeqNoList) -> int {
        std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(Owner));
        // No partner: the goods tab first, with the tax-excluded prices.
        return l->Execute2(true, QString(), 0, QStringLiteral("S"), QStringLiteral("NUKI"), SeqNoList, false);
    });
    // The customer list registers in the customer master; the customer
    // master picks from the customer list.
    QBSLTOKUHooks().RegisterCustomer = [](TFMQBSLTOKU* List, int& Code) -> Word {
        TFMQBRCTOKU* f = TFMWGPR_001::Create<TFMQBRCTOKU>(List);
        Code = 0;
        return List->RunChildMaster(f, [f, &Code] { return f->Execute(false, Code); });
    };
    // Opened from the customer master it offers "ﾌﾙﾒﾆｭｰ" (121) and no
    // registration of its own, as the supplier master's list does.
    QBRCCstmHooks().CustomerList = [](TFMWGPR_011* Owner, int& Code) -> Word {
        std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(Owner));
        l->LK_IsDspF10 = true;
        return l->Execute(false, QStringLiteral("ALL"), Code);
    };
    // The slip dialogs: a line's quantities by warehouse, the goods master
    // and the warehouse list.
    QBSlipDialogHooks().SuryoBySokoCF = [](TComponent* Owner, TColor PanelColor, TkndSuryo Mode,
                                           const TMeisai_Rec& Line, TObj_List* SokoList) -> int {
        std::unique_ptr<TFMQBIPSURYOBYSOKO> f(TFMWGPR_001::Create<TFMQBIPSURYOBYSOKO>(Owner));
        f->PanelColor = PanelColor;
        f->HasPanelColor = true;
        TMeisai_Rec line = Line;
        return f->ExecuteCF(Mode, line, SokoList);
    };
    QBSlipDialogHooks().SuryoBySokoIP = [](TComponent* Owner, TColor PanelColor, TkndSuryo Mode,
                                           const TMeisai_Rec& Line, TObj_List* SokoList, bool New,
                                           bool BaraSu) -> int {
        std::unique_ptr<TFMQBIPSURYOBYSOKO> f(TFMWGPR_001::Create<TFMQBIPSURYOBYSOKO>(Owner));
        f->PanelColor = PanelColor;
        f->HasPanelColor = true;
        f->IsInpIriSu = true;
        f->IsInpBaraSu = BaraSu;
        TMeisai_Rec line = Line;
        return f->ExecuteIP(Mode, line, SokoList, New);
    };
    QBSlipDialogHooks().GoodsMaster = [](TComponent* Owner, bool DspF10, QString& GoodsCD) -> int {
        std::unique_ptr<TFMQBRCGOODS> f(TFMWGPR_001::Create<TFMQBRCGOODS>(Owner));
        return f->Execute2(DspF10, GoodsCD);
    };
    QBSlipDialogHooks().SokoList = [](TComponent* Owner, unsigned Kinds, int& Code) -> int {
        TSokoTypes types;
        if (Kinds & sokoOwn)
            types.Include(stJisha);
        if (Kinds & sokoCustomer)
            types.Include(stTokui);
        if (Kinds & sokoSupplier)
            types.Include(stSire);
        std::unique_ptr<TFMQBWNSoko> l(new TFMQBWNSoko(Owner));
        return l->Execute(types, Code);
    };
}

} // namespace

void RegisterSlipAidScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ConnectListsAndMasters();

    // The code pickers of the condition screens: the customer, supplier and
    // goods lists; any other list goes to the picker installed before.
    TQBReportCondsPickFunc before = QBReportCondsPickList;
    QBReportCondsPickList = [before](const QString& ListClass, TComponent* Owner, QString& Code) -> int {
        // A display kind after "/" narrows the customer list ("OYA": only
        // customers that bill themselves); without one it shows them all.
        if (ListClass == QLatin1String("TFMQBSLTOKU") || ListClass.startsWith(QLatin1String("TFMQBSLTOKU/"))) {
            // "/RC" after the kind: the list as the maintenance screens open it.
            const QString kind = ListClass.section(QLatin1Char('/'), 1, 1);
            const bool rc = ListClass.section(QLatin1Char('/'), 2, 2) == QLatin1String("RC");
            std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(Owner));
            int code = Code.toInt();
            const int r = l->Execute(rc, kind.isEmpty() ? QStringLiteral("ALL") : kind, code);
            if (r == 13)
                Code = QString::number(code);
            return r;
        }
        // "/RC": the list as the maintenance screens open it.
        if (ListClass == QLatin1String("TFMQBSLSIIRE") || ListClass == QLatin1String("TFMQBSLSIIRE/RC")) {
            std::unique_ptr<TFMQBSLSIIRE> l(new TFMQBSLSIIRE(Owner));
            int code = Code.toInt();
            const int r = l->Execute(ListClass.endsWith(QLatin1String("/RC")), QStringLiteral("ALL"), code);
            if (r == 13)
                Code = QString::number(code);
            return r;
        }
        // "/side/tab/prices" after the name opens the list so; without them
        // it has no side and shows the firm's prices; "/RC" after them opens
        // it as the maintenance screens do.
        if (ListClass == QLatin1String("TFMQBSLGOODS") || ListClass.startsWith(QLatin1String("TFMQBSLGOODS/"))) {
            std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(Owner));
            QString code = Code;
            const bool rc = ListClass.section(QLatin1Char('/'), 4, 4) == QLatin1String("RC");
            const int r = l->Execute(rc, ListClass.section(QLatin1Char('/'), 1, 1), 0,
                                     ListClass.section(QLatin1Char('/'), 2, 2), ListClass.section(QLatin1Char('/'), 3, 3),
                                     code);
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
