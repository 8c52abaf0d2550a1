#pragma once
// TDMQB_MRL: the link to the shared-master library MRLINFO.DLL, through
// which the maker's products share customers, suppliers, staff and
// departments, check each other's start and back up and restore the shared
// data. One global, DMQB_MRL, created at program start without owner.
//
// The library is not installed here. Every call that would go to it does
// nothing and succeeds: the checks let the start go on, the backup, restore
// and copy steps report done, the dialogs open nothing and leave the ids
// they were given, and IsUseLink / IsLinkStart answer "not linked".
// GetLinkVersion still reads the installation's setting (QB2.INI [CONTROL]
// "LINK_VERSION"), because the screens decide on it which buttons they
// offer. The id/code conversions are the company database's own columns
// and work with or without the link.
#include "platform/maker/Library.h"
#include "platform/maker/MrlInfo.h"
#include "platform/vcl/Classes.h"
#include "shell/TObj_List.h"

#include <QString>
#include <functional>

// The maker's products as the library knows them; this program is QB.
enum TMRL_SystemType { MRL = 0, KW = 1, QB = 2, YH = 3 };
// Master kinds handed to UpdateData: DB_CSTM = customers and suppliers (the
// rows marked by MRL_UPDATE).
enum TMRL_MasterType { DB_CSTM = 1 };

// Data types of the partner dialogs and deletions: this program's customers
// and suppliers.
constexpr int CSTM_DT_QBT = 2;
constexpr int CSTM_DT_QBS = 3;
// Table kind of DeleteCstmRecList: the system tables.
constexpr int TBL_SYS = 1;

// List of fixed-size records created with the record size; Add copies a
// record in, Clear frees every record (the code lists handed to the
// library's renumbering are lists of two 32-bit integers, size 8).
class TMRL_List : public TObj_List {
public:
    explicit TMRL_List(int RecSize) : TObj_List(RecSize) {}
};

// Paging callback of CallRCCstmEdit: moves the caller's list one row and
// answers the partner id of the row now current and whether the list ran
// past its first (prior) or last (next) row.
using TMRL_ChangeRecEvent = std::function<void(int& SystemID, bool& IsEnd)>;
// Callback of CheckSimulProc_Start: releases this program's start mutex
// (ReleaseProgramMutex) when the library ends the start.
using TMRL_ReleaseProc = std::function<void(const QString& ProgramName)>;

class TDMQB_MRL : public TComponent {
public:
    explicit TDMQB_MRL(TComponent* AOwner = nullptr);
    ~TDMQB_MRL() override;

    // QB2.INI [CONTROL] "LINK_VERSION"; 0 when missing or not a number
    // (no link).
    int GetLinkVersion() const;
    // Whether the company uses the shared masters for the system: false when
    // the link version is 0, and false without the library. This and the
    // new-entry dialogs below are virtual so that a stand-in of the library
    // can answer in their place.
    virtual bool IsUseLink(int CompanyCd, TMRL_SystemType System);
    // Whether the link has been started for the system (QB this program, KW
    // the accounting product): false without the library.
    bool IsLinkStart(int CompanyCd, TMRL_SystemType System);

    // Company data on the shared-master side (OpenDB by company code,
    // OpenMRLDB by client code); SetupMRLSubDB / DisconnectMRLSubDB open and
    // close the side database. Nothing to open here: true.
    bool OpenDB(int CompanyCd);
    bool OpenMRLDB(int ClientCd);
    void CloseDB();
    bool SetupMRLSubDB(int CompanyCd);
    void DisconnectMRLSubDB();

    // Hands the changed masters of the kind to the shared master (the caller
    // suspends the company connection around it); nothing below link version
    // 1 and nothing without the library: true.
    bool UpdateData(int CompanyCd, TMRL_SystemType System, TMRL_MasterType MasterType);
    // Deletes the partners with these record ids (texts) in the shared master
    // (DataType 2 customers, 3 suppliers; TableKind TBL_SYS): true.
    bool DeleteCstmRecList(TStrings* RecIDs, int DataType, int TableKind);

    // ---- the shared master's dialogs: none here; the ids stay as given ----
    // CanRC: the user may change the masters.
    void CallRCCstm(TComponent* OwnerForm, int DataType, int& LastSystemID, bool CanRC, const QString& KanyoNM,
                    int KanyoCD);
    // Answers the partner id shown last (SystemID unchanged).
    int CallRCCstmEdit(TComponent* OwnerForm, int DataType, int KanyoCD, const QString& KanyoNM, int& SystemID,
                       TMRL_ChangeRecEvent ChangePriorEvent, TMRL_ChangeRecEvent ChangeNextEvent);
    // LastSystemID receives the new partner's id: unchanged here.
    void CallRCCstmNew(TComponent* OwnerForm, int DataType, int KanyoCD, const QString& KanyoNM, int& LastSystemID);
    // CanRC: 1 changes allowed, 0 view only.
    void CallRCStaff(TComponent* OwnerForm, int DataType, int KanyoCD, const QString& KanyoNM, int CanRC,
                     int& LastSystemID);
    void CallRCClss(TComponent* OwnerForm, int DataType, int KanyoCD, const QString& KanyoNM, int CanRC,
                    int& LastSystemID);
    // SystemID receives the id of the entry created: unchanged here.
    // KanyoNM and KanyoCD: the company's name and code.
    virtual void CallRCStaffNew(TComponent* OwnerForm, int& SystemID, const QString& KanyoNM, int KanyoCD,
                                int DataType);
    virtual void CallRCClssNew(TComponent* OwnerForm, int& SystemID, const QString& KanyoNM, int KanyoCD,
                               int DataType);
    // The link-start screen; 0: nothing was opened.
    int CallRCLinkStart(int KanyoCD, TMRL_SystemType SystemType, TComponent* OwnerForm);

    // ---- ids and codes of the company database (0 when none) ----
    // Customers (QB_TOKUMSTR.TOKU_ID), suppliers (QB_SIREMSTR.SIIRE_ID),
    // staff (QB_TANTMSTR.TANTO_ID), departments (QB_CLSSMSTR.CLSS_ID). An id
    // or code of 0 or below finds nothing. True when a row was found.
    bool TokuIDToCode(int ID, int& Code);
    bool TokuCodeToID(int Code, int& ID);
    bool SiireIDToCode(int ID, int& Code);
    bool SiireCodeToID(int Code, int& ID);
    bool TantoIDToCode(int ID, int& Code);
    bool ClssIDToCode(int ID, int& Code);
    // The supplier code paired with a customer code in the shared partner
    // table, and the reverse: 0 (no pair) without the library.
    int GetMRLCSTM_TokuToSireCD(int Code);
    int GetMRLCSTM_SireToTokuCD(int Code);
    // Deletes a customer category on the shared-master side: true.
    bool QB_DeleteCategory(int Code);

    // ---- backup and restore of the shared data ----
    // Folder of the company's shared-master data: empty (there is none).
    QString GetDBPath(int CompanyCd);
    bool BackUpData(int CompanyCd, TMRL_SystemType System);
    bool DeleteBackUpData(int CompanyCd, TMRL_SystemType System);
    // Both forget the cached link state of the company connection's master
    // module afterwards (TDMQB_MASTER.ResetMRLUseLink) when it exists.
    bool RestoreData(int CompanyCd, TMRL_SystemType System, TMRL_SystemType OwnerSystem);
    bool AutoRestoreData(int CompanyCd, TMRL_SystemType System, TMRL_SystemType OwnerSystem);
    // Copies the shared data between folders; DeleteData removes it from a
    // folder. Nothing to copy or remove: true.
    bool CopyData(const QString& SourceFolder, const QString& TargetFolder);
    bool DeleteData(const QString& Folder);

    // ---- start checks ----
    // False when another product that uses the shared masters runs (the
    // library shows why); without the library nothing runs beside us: true.
    bool CheckSimulProc_Start(const QString& ProgramName, TMRL_ReleaseProc ReleaseProc);
    bool CheckSimulProc_MRLLink(const QString& ProgramName, int CompanyCd);
    bool InitProc();
    bool InitProcSystem();
};

extern TDMQB_MRL* DMQB_MRL;

// Kind of GetMrlFunc that asks the library's own lookup export.
constexpr int MRL_FUNC_LOOKUP = 8;
// The address of a function of MRLINFO.DLL, which is loaded once from the
// program folder (a fixed folder; nothing else is searched). Kind 8 looks
// the name up among the library's exports. nullptr when the library is not
// there, the kind is another one, or the function is not offered.
FARPROC GetMrlFunc(int Kind, const QString& Name);
