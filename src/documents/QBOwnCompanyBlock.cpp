/*
 * Gathers the block from the login's trade name and the refreshed control record. Without
 * DM_CTRLINFO only Nm1 is filled; Nm2 is left empty in either case.
 */
#include "documents/QBOwnCompanyBlock.h"

#include "core/TDM_CTRLINFO.h"
#include "shell/TLK_EXEINFO.h"

TOwnCompanyBlock ReadOwnCompanyBlock()
{
    TOwnCompanyBlock B;
    B.Nm1 = TLK_EXEINFO.TradeName();
    if (!DM_CTRLINFO)
        return B;
    DM_CTRLINFO->Refresh();
    auto col = [](const char* Name) { return DM_CTRLINFO->AsString(QString::fromLatin1(Name)); };
    B.DaihyoPostNm = col("DAIHYO_POST_NM");
    B.DaihyoNm = col("DAIHYO_NM");
    B.PostNo = col("POSTNO");
    B.Address1 = col("ADDRESS1");
    B.Address2 = col("ADDRESS2");
    B.PhoneNo = col("PHONENO");
    B.FaxNo = col("FAXNO");
    return B;
}
