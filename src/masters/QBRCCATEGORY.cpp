/*
 * Supplies the code-grid master with what is particular to customer categories: menu id, error
 * numbers, link and reference calls, and the deletion in the shared master. Categories go under
 * the name in FCatNM, which BeforeLoad fetches. DeleteShared runs through a replaceable function
 * that by default suspends the company connection while the other database is open.
 */
#include "masters/QBRCCATEGORY.h"

#include "core/TDMMAINDB.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

namespace {

// The company connection is closed while the shared-master database is
// open, and opened again also when a step failed.
bool CategoryDeleteOnSharedSide(int Code)
{
    // Answers true when the shared link is not in use: with nothing to delete there, DeleteShared
    // must not report an error.
    if (!DMQB_MRL || !DMQB_MASTER || DMQB_MRL->GetLinkVersion() <= 0 || !DMQB_MASTER->GetMRLUseLink())
        return true;
    bool ok = false;
    bool suspended = false;
    try {
        if (DMMAINDB) {
            DMMAINDB->Suspend();
            suspended = true;
        }
        if (DMQB_MRL->OpenMRLDB(TLK_EXEINFO.CompanyCd)) {
            ok = DMQB_MRL->QB_DeleteCategory(Code);
            DMQB_MRL->CloseDB();
        }
    } catch (const std::exception& E) {
        WriteErrorLog(nullptr, E);
        ok = false;
    }
    if (suspended) {
        try {
            // A failed reopening is shown but does not change the answer about the deletion.
            DMMAINDB->Resume();
        } catch (const std::exception& E) {
            WriteErrorLog(nullptr, E);
            QBErrorBox(QString::fromLocal8Bit(E.what()));
        }
    }
    return ok;
}

} // namespace

std::function<bool(int Code)>& TFMQBRCCATEGORY::SharedDeleteFunc()
{
    // Returned by reference, so a function put in its place holds for later deletions in other
    // forms too.
    static std::function<bool(int)> f = CategoryDeleteOnSharedSide;
    return f;
}

TFMQBRCCATEGORY::TFMQBRCCATEGORY(TComponent* AOwner)
    : TFMQBRCCodeGridMaster(AOwner, QStringLiteral("TFMQBRCCATEGORY"), QStringLiteral("sgrCategory"))
{
    // FCatNM is filled first because DisplayWord answers with it.
    BeforeLoad();
    ApplyWords();
    DoCreate();
}

TFMQBRCCATEGORY::~TFMQBRCCATEGORY()
{
    DoDestroy();
}

QString TFMQBRCCATEGORY::MenuIdOf() const
{
    return GetProgramVariant() != 0 ? QStringLiteral("C1") : QStringLiteral("H6_3");
}

int TFMQBRCCATEGORY::ErrNo(int Which) const
{
    return 369 + Which;
}

void TFMQBRCCATEGORY::BeforeLoad()
{
    if (!DM_CTRLINFO)
        return;
    DM_CTRLINFO->Refresh();
    FCatNM = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed();
}

void TFMQBRCCATEGORY::InsLink(int Code)
{
    DMQB_MASTER->InsCATELINK(Code);
}

void TFMQBRCCATEGORY::DelRefs(int Code)
{
    DMQB_MASTER->DelCatGorRec(Code);
}

void TFMQBRCCATEGORY::DelLink(int Code)
{
    DMQB_MASTER->DelCATELINK(Code);
}

void TFMQBRCCATEGORY::DeleteShared(int Code)
{
    // A failure is only reported; nothing here brings the category back.
    if (SharedDeleteFunc() && !SharedDeleteFunc()(Code))
        ErrorMessage(QStringLiteral("%1：%2を共有マスターから削除できませんでした。")
                         .arg(Code, 3, 10, QLatin1Char('0'))
                         .arg(FCatNM));
}
