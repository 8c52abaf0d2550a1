/*
 * Shows a modal list of category codes and hands the chosen one back through the caller's
 * variable, which stays unchanged unless the list closes with key 13. The overrides supply the
 * columns, query and menu id, and BeforeLoad fetches the category name used in the column heading.
 */
#include "masters/QBWNCATEGORY.h"

#include "core/TDM_CTRLINFO.h"
#include "shell/QBCommon.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

TFMWNCATEGORY::TFMWNCATEGORY(TComponent* AOwner) : TFMQBWNCodeList(AOwner, QStringLiteral("TFMWNCATEGORY"), QStringLiteral("dbgCategory"))
{
    SetName(QStringLiteral("FMWNCATEGORY"));
    BeforeLoad();
    SetCaption(ListCaption());
    FormResize(this);
    DoCreate();
}

TFMWNCATEGORY::~TFMWNCATEGORY()
{
    DoDestroy();
}

Word TFMWNCATEGORY::Execute(int& LK_Code)
{
    FCode = LK_Code;
    // Cleared so that a result left from an earlier showing cannot overwrite LK_Code.
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

void TFMWNCATEGORY::BeforeLoad()
{
    // The company names the category itself; read at every activation.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        FCatName = TrimRightZen(DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")));
    }
    // During construction the window is not yet visible, so the constructor sets the caption
    // itself after this call.
    if (isVisible())
        SetCaption(ListCaption());
}

QList<TFMQBWNCodeList::TColumn> TFMWNCATEGORY::Columns() const
{
    return {{QStringLiteral("CSTM_CAT"), QStringLiteral("ｺｰﾄﾞ"), 50, false},
            {QStringLiteral("CSTM_CAT_NM"), FCatName + QStringLiteral("名"), 240, false}};
}

QString TFMWNCATEGORY::BuildSelect(QVariantList& Params) const
{
    // The inner join drops categories not linked to the current menu's link code; 999 is left out
    // even when linked.
    return QStringLiteral("SELECT C.CSTM_CAT, C.CSTM_CAT_NM FROM QB_CATEMSTR C"
                          " JOIN QB_CATELINK L ON L.CSTM_CAT = C.CSTM_CAT AND L.LINK_CD = %1"
                          " WHERE C.CSTM_CAT <> 999")
        .arg(Bind(Params, GetMenuLinkCode(MenuString())));
}

QString TFMWNCATEGORY::OwnMenuId() const
{
    return GetProgramVariant() != 0 ? QStringLiteral("C1") : QStringLiteral("H6_3");
}
