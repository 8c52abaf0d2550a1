#include "masters/QBWNGOODSGR.h"

#include "shell/QBCommon.h"
#include "shell/TLK_EXEINFO.h"

TFMQBWNGOODSGR::TFMQBWNGOODSGR(TComponent* AOwner)
    : TFMQBWNCodeList(AOwner, QStringLiteral("TFMQBWNGOODSGR"), QStringLiteral("dbgGoodsGr"))
{
    SetName(QStringLiteral("FMQBWNGOODSGR"));
    SetCaption(ListCaption());
    FormResize(this);
    DoCreate();
}

TFMQBWNGOODSGR::~TFMQBWNGOODSGR()
{
    DoDestroy();
}

Word TFMQBWNGOODSGR::Execute(int& LK_Code)
{
    FCode = LK_Code;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

QList<TFMQBWNCodeList::TColumn> TFMQBWNGOODSGR::Columns() const
{
    return {{QStringLiteral("GOODS_GR"), QStringLiteral("ｺｰﾄﾞ"), 50, false},
            {QStringLiteral("GOODS_GR_NM"), QStringLiteral("商品組名"), 240, false}};
}

QString TFMQBWNGOODSGR::BuildSelect(QVariantList& Params) const
{
    return QStringLiteral("SELECT G.GOODS_GR, G.GOODS_GR_NM FROM QB_GODSGRUP G"
                          " JOIN QB_GDGRLINK L ON L.GOODS_GR = G.GOODS_GR AND L.LINK_CD = %1"
                          " WHERE G.GOODS_GR < 999")
        .arg(Bind(Params, GetMenuLinkCode(MenuString())));
}

QString TFMQBWNGOODSGR::OwnMenuId() const
{
    return GetProgramVariant() != 0 ? QStringLiteral("C6") : QStringLiteral("H4_1");
}
