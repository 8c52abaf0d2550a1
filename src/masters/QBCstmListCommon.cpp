/*
 * Holds the two fixed records that tell the customer side from the supplier side, and small
 * helpers for the screens that work on either. CstmSide chooses the record, and KindWord,
 * MasterTable and LinkTable read single fields of it. The other helpers lean on the shared data
 * modules and the login data, and the pointers to those modules are tested before use.
 */
#include "masters/QBCstmListCommon.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

const TCstmSide& CstmSide(bool IsToku)
{
    // Static locals are built on the first call and live until the program ends, so the returned
    // reference stays valid. The values are positional and must follow the field order of
    // TCstmSide; two swapped texts would still compile.
    static const TCstmSide toku{true,
                                QStringLiteral("得意先"),
                                QStringLiteral("QB_TOKUMSTR"),
                                QStringLiteral("QB_TOKULINK"),
                                QStringLiteral("TOKU_ID"),
                                QStringLiteral("KND_TOKUISAKI_CD"),
                                QStringLiteral("DEF_TOKUISAKI_CD"),
                                QStringLiteral("TFMQBRCTOKU"),
                                QStringLiteral("H1_1"),
                                QStringLiteral("C4"),
                                QStringLiteral("H1_5"),
                                QStringLiteral("Z2_3"),
                                100,
                                QStringLiteral("売掛残高"),
                                493,
                                494,
                                491,
                                492};
    static const TCstmSide siire{false,
                                 QStringLiteral("仕入先"),
                                 QStringLiteral("QB_SIREMSTR"),
                                 QStringLiteral("QB_SIRELINK"),
                                 QStringLiteral("SIIRE_ID"),
                                 QStringLiteral("KND_SHIIRESAKI_CD"),
                                 QStringLiteral("DEF_SHIIRESAKI_CD"),
                                 QStringLiteral("TFMQBRCSIIRE"),
                                 QStringLiteral("H2_1"),
                                 QStringLiteral("C5"),
                                 QStringLiteral("H2_3"),
                                 QStringLiteral("Z2_4"),
                                 200,
                                 QStringLiteral("買掛残高"),
                                 473,
                                 474,
                                 471,
                                 472};
    return IsToku ? toku : siire;
}

namespace QBCstmList {

QString KindWord(bool IsToku)
{
    return CstmSide(IsToku).Word;
}

QString MasterTable(bool IsToku)
{
    return CstmSide(IsToku).MasterTable;
}

QString LinkTable(bool IsToku)
{
    return CstmSide(IsToku).LinkTable;
}

int MrlUpdateValue()
{
    // The tests run left to right, so neither module is touched while its pointer is null; a
    // missing module counts as a link not in use.
    const bool inUse = DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0 && DMQB_MASTER && DMQB_MASTER->GetMRLUseLink();
    return inUse ? 2 : 0;
}

void WriteStoreLog(const QString& MenuId, const QString& Note)
{
    // Without the control module the record is still written, with sequence 0. The exception below
    // lets the caller's transaction roll back, so no store is kept without its log line.
    const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuId) : 0;
    if (!TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, seq, 7, Note, GetNow(), 0))
        throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
}

void ShowStoreError(TObject* Owner, const std::exception& E, int RegNo, int ChgNo)
{
    TellStoreError(Owner, E, TKeyViolations::UniqueOrForeign, RegNo, ChgNo);
}

QString Code6(int Code)
{
    // Pads with zeros on the left: 123 becomes 000123. A longer number is not cut.
    return QStringLiteral("%1").arg(Code, 6, 10, QLatin1Char('0'));
}

} // namespace QBCstmList
