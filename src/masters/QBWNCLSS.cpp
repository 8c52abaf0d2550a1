#include "masters/QBWNCLSS.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "shell/QBCommon.h"
#include "shell/TLK_EXEINFO.h"

TFMQBWNCLSS::TFMQBWNCLSS(TComponent* AOwner) : TFMQBWNCodeList(AOwner, QStringLiteral("TFMQBWNCLSS"), QStringLiteral("dbgClss"))
{
    SetName(QStringLiteral("FMQBWNCLSS"));
    SetCaption(ListCaption());
    FormResize(this);
    DoCreate();
}

TFMQBWNCLSS::~TFMQBWNCLSS()
{
    DoDestroy();
}

Word TFMQBWNCLSS::Execute(int& LK_Code)
{
    FCode = LK_Code;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

QList<TFMQBWNCodeList::TColumn> TFMQBWNCLSS::Columns() const
{
    return {{QStringLiteral("CLSS_CD"), QStringLiteral("ｺｰﾄﾞ"), 50, false},
            {QStringLiteral("CLSS_NM"), QStringLiteral("部門名"), 240, false}};
}

QString TFMQBWNCLSS::BuildSelect(QVariantList& Params) const
{
    return QStringLiteral("SELECT C.CLSS_CD, C.CLSS_NM FROM QB_CLSSMSTR C"
                          " JOIN QB_CLSSLINK L ON L.CLSS_CD = C.CLSS_CD AND L.LINK_CD = %1"
                          " WHERE C.CLSS_CD <> 999")
        .arg(Bind(Params, GetMenuLinkCode(MenuString())));
}

QString TFMQBWNCLSS::OwnMenuId() const
{
    return GetProgramVariant() != 0 ? QStringLiteral("C2") : QStringLiteral("H6_2");
}

bool TFMQBWNCLSS::NewEntryPossibleByMRL() const
{
    return DMQB_MRL && DMQB_MASTER && DMQB_MRL->GetLinkVersion() > 0 && DMQB_MASTER->GetMRLUseLink();
}

bool TFMQBWNCLSS::NewEntryByMRL(int& Code)
{
    if (!NewEntryPossibleByMRL())
        return false;
    int id = 0;
    // The shared master files the new entry under the company, by its name
    // and client code.
    DMQB_MRL->CallRCClssNew(this, id, TLK_EXEINFO.TradeName(), CompanyCode(), 0);
    Code = 0;
    if (!DMQB_MRL->ClssIDToCode(id, Code))
        Code = 0;
    return true;
}
