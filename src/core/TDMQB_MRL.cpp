/*
 * Answers most shared-master calls with fixed results and does real work in a few places. The
 * id/code conversions each send one SELECT through mrlLookup, which runs on the open company
 * connection and depends on neither the library nor the link version. GetLinkVersion reads the
 * system ini, the two restore methods reset the link state held by DMQB_MASTER, and GetMrlFunc
 * loads the library without needing a TDMQB_MRL instance. The class has no data members, so its
 * methods need no order of calls; the library handle is kept behind a mutex inside GetMrlFunc.
 */
#include "core/TDMQB_MRL.h"

#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "shell/QBSystemIni.h"

#include <QDir>
#include <QMutex>

TDMQB_MRL* DMQB_MRL = nullptr;

namespace {

// The company connection the data modules use ("DB_QB2", or "DB_QBSUB"
// when the program runs for the second database); nullptr when closed.
TFDConnection* mrlCompanyConnection()
{
    // The name is asked for at each call and no pointer is kept, so a lookup follows a change of
    // the active database.
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    // A connection can be registered and still be closed; both cases count as no connection.
    return conn && conn->Connected() ? conn : nullptr;
}

// One lookup of an id or code column pair; Sql is one of the fixed
// statements below with the parameter :KEY. A key of 0 or below stands for
// "none" (the columns default to 0), so it never matches a row.
bool mrlLookup(const QString& Sql, int Key, int& Result)
{
    // Cleared before the first check, so every false return leaves 0 and not the caller's old
    // value.
    Result = 0;
    if (Key <= 0)
        return false;
    // With no company open, a lookup answers false here instead of raising a database error.
    TFDConnection* conn = mrlCompanyConnection();
    if (!conn)
        return false;
    const QVariant v = conn->ExecSQLScalar(Sql, {Key});
    // MIN over no rows still yields one row holding NULL, so this test is what tells "no match"
    // from a match. A stored 0 is not NULL: it gives true with Result 0.
    if (v.isNull())
        return false;
    Result = v.toInt();
    return true;
}

void mrlResetMasterLinkState()
{
    // A restore may run while no master module exists; there is then no state to reset.
    if (DMQB_MASTER)
        DMQB_MASTER->ResetMRLUseLink();
}

} // namespace

TDMQB_MRL::TDMQB_MRL(TComponent* AOwner) : TComponent(AOwner) {}

TDMQB_MRL::~TDMQB_MRL()
{
    // Only the instance the global points to clears it, so destroying another one leaves DMQB_MRL
    // usable. The constructor does not set the global; whoever creates the instance assigns it.
    if (DMQB_MRL == this)
        DMQB_MRL = nullptr;
}

int TDMQB_MRL::GetLinkVersion() const
{
    bool ok = false;
    // A value that is not a whole number clears ok, and a negative one fails the test below: "2"
    // gives 2, while "abc", "2.5" and "-1" give 0. Callers can therefore compare with 0 alone.
    const int v = ReadSystemIni(QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION")).trimmed().toInt(&ok);
    return ok && v > 0 ? v : 0;
}

bool TDMQB_MRL::IsUseLink(int CompanyCd, TMRL_SystemType System)
{
    Q_UNUSED(CompanyCd);
    Q_UNUSED(System);
    // With a link version the library would be asked; it is not here, so no
    // company uses the shared masters.
    if (GetLinkVersion() <= 0)
        return false;
    return false;
}

bool TDMQB_MRL::IsLinkStart(int CompanyCd, TMRL_SystemType System)
{
    Q_UNUSED(CompanyCd);
    Q_UNUSED(System);
    return false;
}

bool TDMQB_MRL::OpenDB(int CompanyCd)
{
    Q_UNUSED(CompanyCd);
    return true;
}

bool TDMQB_MRL::OpenMRLDB(int ClientCd)
{
    Q_UNUSED(ClientCd);
    return true;
}

// Has no state to release, so it may be called repeatedly or without an OpenDB before it.
void TDMQB_MRL::CloseDB() {}

bool TDMQB_MRL::SetupMRLSubDB(int CompanyCd)
{
    Q_UNUSED(CompanyCd);
    return true;
}

void TDMQB_MRL::DisconnectMRLSubDB() {}

bool TDMQB_MRL::UpdateData(int CompanyCd, TMRL_SystemType System, TMRL_MasterType MasterType)
{
    Q_UNUSED(CompanyCd);
    Q_UNUSED(System);
    Q_UNUSED(MasterType);
    // No statement is run here, so the rows' MRL_UPDATE marks stay as they were.
    return true;
}

bool TDMQB_MRL::DeleteCstmRecList(TStrings* RecIDs, int DataType, int TableKind)
{
    Q_UNUSED(RecIDs);
    Q_UNUSED(DataType);
    Q_UNUSED(TableKind);
    return true;
}

void TDMQB_MRL::CallRCCstm(TComponent* OwnerForm, int DataType, int& LastSystemID, bool CanRC,
                           const QString& KanyoNM, int KanyoCD)
{
    Q_UNUSED(OwnerForm);
    Q_UNUSED(DataType);
    Q_UNUSED(LastSystemID);
    Q_UNUSED(CanRC);
    Q_UNUSED(KanyoNM);
    Q_UNUSED(KanyoCD);
}

int TDMQB_MRL::CallRCCstmEdit(TComponent* OwnerForm, int DataType, int KanyoCD, const QString& KanyoNM,
                              int& SystemID, TMRL_ChangeRecEvent ChangePriorEvent,
                              TMRL_ChangeRecEvent ChangeNextEvent)
{
    Q_UNUSED(OwnerForm);
    Q_UNUSED(DataType);
    Q_UNUSED(KanyoCD);
    Q_UNUSED(KanyoNM);
    Q_UNUSED(ChangePriorEvent);
    Q_UNUSED(ChangeNextEvent);
    // The incoming id goes back as the one shown last. Neither paging callback is called, so the
    // caller's list stays on its row.
    return SystemID;
}

void TDMQB_MRL::CallRCCstmNew(TComponent* OwnerForm, int DataType, int KanyoCD, const QString& KanyoNM,
                              int& LastSystemID)
{
    Q_UNUSED(OwnerForm);
    Q_UNUSED(DataType);
    Q_UNUSED(KanyoCD);
    Q_UNUSED(KanyoNM);
    Q_UNUSED(LastSystemID);
}

void TDMQB_MRL::CallRCStaff(TComponent* OwnerForm, int DataType, int KanyoCD, const QString& KanyoNM, int CanRC,
                            int& LastSystemID)
{
    Q_UNUSED(OwnerForm);
    Q_UNUSED(DataType);
    Q_UNUSED(KanyoCD);
    Q_UNUSED(KanyoNM);
    Q_UNUSED(CanRC);
    Q_UNUSED(LastSystemID);
}

void TDMQB_MRL::CallRCClss(TComponent* OwnerForm, int DataType, int KanyoCD, const QString& KanyoNM, int CanRC,
                           int& LastSystemID)
{
    Q_UNUSED(OwnerForm);
    Q_UNUSED(DataType);
    Q_UNUSED(KanyoCD);
    Q_UNUSED(KanyoNM);
    Q_UNUSED(CanRC);
    Q_UNUSED(LastSystemID);
}

void TDMQB_MRL::CallRCStaffNew(TComponent* OwnerForm, int& SystemID, const QString& KanyoNM, int KanyoCD,
                               int DataType)
{
    Q_UNUSED(OwnerForm);
    Q_UNUSED(SystemID);
    Q_UNUSED(KanyoNM);
    Q_UNUSED(KanyoCD);
    Q_UNUSED(DataType);
}

void TDMQB_MRL::CallRCClssNew(TComponent* OwnerForm, int& SystemID, const QString& KanyoNM, int KanyoCD,
                              int DataType)
{
    Q_UNUSED(OwnerForm);
    Q_UNUSED(SystemID);
    Q_UNUSED(KanyoNM);
    Q_UNUSED(KanyoCD);
    Q_UNUSED(DataType);
}

int TDMQB_MRL::CallRCLinkStart(int KanyoCD, TMRL_SystemType SystemType, TComponent* OwnerForm)
{
    Q_UNUSED(KanyoCD);
    Q_UNUSED(SystemType);
    Q_UNUSED(OwnerForm);
    return 0;
}

// A code of several rows with the same id cannot happen while the shared
// master numbers the ids; should it, the lowest code is taken so that the
// answer does not depend on the engine's row order.
bool TDMQB_MRL::TokuIDToCode(int ID, int& Code)
{
    // With codes 12 and 5 both on id 7, ID 7 gives Code 5.
    return mrlLookup(QStringLiteral("SELECT MIN(CSTM_CD) FROM QB_TOKUMSTR WHERE TOKU_ID = :KEY"), ID, Code);
}

bool TDMQB_MRL::TokuCodeToID(int Code, int& ID)
{
    // Needs no MIN, as the code is the key here and the id the answer. A customer whose TOKU_ID is
    // 0 gives true with ID 0, so a caller that needs a real id must test the value as well.
    return mrlLookup(QStringLiteral("SELECT TOKU_ID FROM QB_TOKUMSTR WHERE CSTM_CD = :KEY"), Code, ID);
}

bool TDMQB_MRL::SiireIDToCode(int ID, int& Code)
{
    return mrlLookup(QStringLiteral("SELECT MIN(CSTM_CD) FROM QB_SIREMSTR WHERE SIIRE_ID = :KEY"), ID, Code);
}

bool TDMQB_MRL::SiireCodeToID(int Code, int& ID)
{
    return mrlLookup(QStringLiteral("SELECT SIIRE_ID FROM QB_SIREMSTR WHERE CSTM_CD = :KEY"), Code, ID);
}

bool TDMQB_MRL::TantoIDToCode(int ID, int& Code)
{
    // Staff and departments are converted from id to code only; there is no reverse lookup for
    // them in this class.
    return mrlLookup(QStringLiteral("SELECT MIN(TANTO_CD) FROM QB_TANTMSTR WHERE TANTO_ID = :KEY"), ID, Code);
}

bool TDMQB_MRL::ClssIDToCode(int ID, int& Code)
{
    return mrlLookup(QStringLiteral("SELECT MIN(CLSS_CD) FROM QB_CLSSMSTR WHERE CLSS_ID = :KEY"), ID, Code);
}

int TDMQB_MRL::GetMRLCSTM_TokuToSireCD(int Code)
{
    Q_UNUSED(Code);
    // 0 cannot be mistaken for a partner, because the lookups above treat codes of 0 or below as
    // none.
    return 0;
}

int TDMQB_MRL::GetMRLCSTM_SireToTokuCD(int Code)
{
    Q_UNUSED(Code);
    return 0;
}

bool TDMQB_MRL::QB_DeleteCategory(int Code)
{
    Q_UNUSED(Code);
    return true;
}

QString TDMQB_MRL::GetDBPath(int CompanyCd)
{
    Q_UNUSED(CompanyCd);
    // Test for empty before joining a file name to it, or the result is a path relative to the
    // current folder.
    return QString();
}

bool TDMQB_MRL::BackUpData(int CompanyCd, TMRL_SystemType System)
{
    Q_UNUSED(CompanyCd);
    Q_UNUSED(System);
    return true;
}

bool TDMQB_MRL::DeleteBackUpData(int CompanyCd, TMRL_SystemType System)
{
    Q_UNUSED(CompanyCd);
    Q_UNUSED(System);
    return true;
}

bool TDMQB_MRL::RestoreData(int CompanyCd, TMRL_SystemType System, TMRL_SystemType OwnerSystem)
{
    Q_UNUSED(CompanyCd);
    Q_UNUSED(System);
    Q_UNUSED(OwnerSystem);
    // Reset before reporting success, so a caller that goes on after true no longer meets the old
    // link state.
    mrlResetMasterLinkState();
    return true;
}

bool TDMQB_MRL::AutoRestoreData(int CompanyCd, TMRL_SystemType System, TMRL_SystemType OwnerSystem)
{
    Q_UNUSED(CompanyCd);
    Q_UNUSED(System);
    Q_UNUSED(OwnerSystem);
    mrlResetMasterLinkState();
    return true;
}

bool TDMQB_MRL::CopyData(const QString& SourceFolder, const QString& TargetFolder)
{
    Q_UNUSED(SourceFolder);
    Q_UNUSED(TargetFolder);
    return true;
}

bool TDMQB_MRL::DeleteData(const QString& Folder)
{
    Q_UNUSED(Folder);
    return true;
}

bool TDMQB_MRL::CheckSimulProc_Start(const QString& ProgramName, TMRL_ReleaseProc ReleaseProc)
{
    Q_UNUSED(ProgramName);
    Q_UNUSED(ReleaseProc);
    // ReleaseProc is never called, so the program keeps its start mutex.
    return true;
}

bool TDMQB_MRL::CheckSimulProc_MRLLink(const QString& ProgramName, int CompanyCd)
{
    Q_UNUSED(ProgramName);
    Q_UNUSED(CompanyCd);
    return true;
}

bool TDMQB_MRL::InitProc()
{
    return true;
}

bool TDMQB_MRL::InitProcSystem()
{
    return true;
}

// ---- the library's functions ------------------------------------------------------

FARPROC GetMrlFunc(int Kind, const QString& Name)
{
    // Guards module: two first calls at the same moment could otherwise both find it null and both
    // load the library.
    static QMutex lock;
    static HMODULE module = nullptr;
    // Tested before the lock and the load, so an unsupported kind or an empty name never brings
    // the library into the process.
    if (Kind != MRL_FUNC_LOOKUP || Name.isEmpty())
        return nullptr;
    const QMutexLocker guard(&lock);
    // Loaded once, and only from the program folder: a library that is not
    // there is looked for again at the next call (it may be installed in
    // the meantime), but never anywhere else.
    if (!module)
        module = LoadLibrary(QDir(ProgramFolder()).filePath(QString::fromLatin1(MrlInfoFileName)));
    // The failure is not remembered; module stays null and the next call tries again.
    if (!module)
        return nullptr;
    // GetProcAddress takes a narrow, case-sensitive name, so Name must match the export's spelling
    // exactly.
    const QByteArray name = Name.toLatin1();
    // This function never frees the module, so it does not invalidate an address it handed out.
    // The caller must cast it to the export's real signature.
    return GetProcAddress(module, name.constData());
}
