/*
 * Leads from a kind word to the master screens of customers, suppliers or goods. Execute rejects
 * unknown kinds, then tries the shared master, then the register alone, and last a loop of list
 * and register. OpenList and OpenRegister hide that partner codes are integers while goods codes
 * are text. A function set in Screens takes the place of the real screen or link test.
 */
#include "inquiry/QBMCDAITYO.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBRCSIIRE.h"
#include "masters/QBRCTOKU.h"
#include "masters/QBSLSIIRE.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"

#include <memory>

TFMQBMCDAITYO::TScreens& TFMQBMCDAITYO::Screens()
{
    // One set for all controllers, made on first use; a function put in stays until it is replaced
    // or ResetScreens runs.
    static TScreens s;
    return s;
}

void TFMQBMCDAITYO::ResetScreens()
{
    Screens() = TScreens();
}

TFMQBMCDAITYO::TFMQBMCDAITYO(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCDAITYO"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCDAITYO"));
    DoCreate();
}

TFMQBMCDAITYO::~TFMQBMCDAITYO()
{
    DoDestroy();
}

bool TFMQBMCDAITYO::CanEditMasters() const
{
    return TLK_EXEINFO.PcRole != 1 && CanUpdateMenu(MenuString());
}

Word TFMQBMCDAITYO::OpenList(const QString& Kind, QString& Code)
{
    if (Screens().SelectList)
        return Screens().SelectList(this, Kind, Code);
    if (Kind == QLatin1String("GOODS")) {
        std::unique_ptr<TFMQBSLGOODS> l(TFMWGPR_001::Create<TFMQBSLGOODS>(this));
        l->LK_IsDspF10 = true;
        return l->Execute(false, QString(), 0, QStringLiteral("S"), QStringLiteral("NUKI"), Code);
    }
    // Empty or non-numeric text becomes 0, which stands for no partner.
    int code = Code.toInt();
    Word r = 0;
    if (Kind == QLatin1String("TOKU")) {
        std::unique_ptr<TFMQBSLTOKU> l(TFMWGPR_001::Create<TFMQBSLTOKU>(this));
        l->LK_IsDspF10 = true;
        r = l->Execute(false, QStringLiteral("ALL"), code);
    } else {
        std::unique_ptr<TFMQBSLSIIRE> l(TFMWGPR_001::Create<TFMQBSLSIIRE>(this));
        l->LK_IsDspF10 = true;
        r = l->Execute(false, QStringLiteral("ALL"), code);
    }
    // Code changes only when a partner was chosen, so leaving the list in another way keeps the
    // caller's code.
    if (r == 13)
        Code = QString::number(code);
    return r;
}

Word TFMQBMCDAITYO::OpenRegister(const QString& Kind, QString& Code)
{
    if (Screens().Register)
        return Screens().Register(this, Kind, Code);
    if (Kind == QLatin1String("GOODS")) {
        std::unique_ptr<TFMQBRCGOODS> f(TFMWGPR_001::Create<TFMQBRCGOODS>(this));
        return f->Execute(true, Code);
    }
    int code = Code.toInt();
    Word r = 0;
    if (Kind == QLatin1String("TOKU")) {
        std::unique_ptr<TFMQBRCTOKU> f(TFMWGPR_001::Create<TFMQBRCTOKU>(this));
        r = f->Execute(true, code);
    } else {
        std::unique_ptr<TFMQBRCSIIRE> f(TFMWGPR_001::Create<TFMQBRCSIIRE>(this));
        r = f->Execute(true, code);
    }
    // Unlike the list, the register writes the code back whatever key ended it. The text is
    // rebuilt from the number, so "0007" comes back as "7".
    Code = QString::number(code);
    return r;
}

Word TFMQBMCDAITYO::Execute(const QString& Kind)
{
    const bool toku = Kind == QLatin1String("TOKU");
    const bool siire = Kind == QLatin1String("SIIRE");
    const bool goods = Kind == QLatin1String("GOODS");
    if (!toku && !siire && !goods)
        return 0;
    const bool link = Screens().LinkInUse
                          ? Screens().LinkInUse()
                          : (DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0 && DMQB_MASTER && DMQB_MASTER->GetMRLUseLink());
    // Goods skip this branch even with the link in use and go on to their own screens.
    if (link && !goods) {
        const int type = toku ? CSTM_DT_QBT : CSTM_DT_QBS;
        if (Screens().SharedMaster) {
            Screens().SharedMaster(this, type);
        } else if (DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0) {
            int last = 0;
            DMQB_MRL->CallRCCstm(this, type, last, CanEditMasters(), TLK_EXEINFO.TradeName(), TLK_EXEINFO.CompanyCd);
        }
        return 121;
    }
    // Goods codes are text, so none is the empty string; for partners it is "0".
    QString code = goods ? QString() : QStringLiteral("0");
    if (CanEditMasters())
        return OpenRegister(Kind, code) == 121 ? 121 : 0;
    // Code lives outside the loop, so the list opens again on the item last shown. For example,
    // list 13, register 115, list 13, register 121 returns 121; a list ended with a key other than
    // 13 or 121 returns 0.
    for (;;) {
        const Word l = OpenList(Kind, code);
        if (l != 13)
            return l == 121 ? 121 : 0;
        const Word r = OpenRegister(Kind, code);
        if (r == 115)
            continue;
        return r == 121 ? 121 : 0;
    }
}
