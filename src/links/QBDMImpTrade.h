#pragma once
// TDMQBImpTrade: the import of trade data from other systems' CSV files.
// It lists the ".csv" files of this workstation's import folder, counts
// what they hold for the start-up notice, reads every line of every file
// into slips of its own slip model (each field checked, the faults kept in
// one result record per slip), gives the slips provisional numbers, checks
// partner balances and invoiced periods, stores the slips one by one
// through the slip posting (each in its own transaction, exactly as a slip
// entered on screen) and finally moves the read files into "読込済み".
//
// Files:
//   QBDMImpTrade.cpp        folder, file list, counting and reading passes,
//                           numbering, balance check, storing, moving files
//   QBDMImpTrade_Lines.cpp  the meaning of every field of a line
//   QBDMImpTradeFile.cpp    the file form (QBDMImpTradeFile.h)
//   QBDMImpTradeSlips.cpp   the slips read, held packed until stored
#include "util/TDM_001.h"
#include "links/QBDMImpTradeFile.h"
#include "links/QBDMImpTradeSlips.h"
#include "platform/db/FDUnitBatch.h"
#include "masters/QBSlipRecords.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDMQBPRMSLIP;
class TDM_TRADKIND;
class TDMQB_CmtxInfo;
class TFMQBIPSLIP1;
class TFMQBIPSLIP2;
class TFMQBMCSLIPDISP;

class TDMQBImpTrade : public TDM_001 {
public:
    explicit TDMQBImpTrade(TComponent* AOwner = nullptr);
    ~TDMQBImpTrade() override;

    // ---- folder and files ----
    void Get_ImportFolder(QString& Folder);
    QString ImportFolder();
    // Inside the caller's transaction when one is open.
    void Set_ImportFolder(const QString& Folder);
    int MakeFileList();
    int GetFileCount() const { return int(FList.size()); }
    // The drive status of the folder's drive letter (0 when ready); 0 also
    // for a folder without a letter and in the cloud edition or a
    // terminal-server installation, whose drives are the client's.
    static Cardinal ImportDriveStatus(const QString& Folder);
    // The folder as the file system names it (a drive letter or share
    // through the drive table); empty for a drive that is not there.
    static QString LocalImportFolder(const QString& Folder);
    const QStringList& FileList() const { return FList; }

    // ---- passes ----
    bool PreCheckCSV(TCount_Rec& Count);
    void Execute_ReadCSV(QString& ErrText);
    int FErrCode = 0;

    // ---- slips and results ----
    int GetCount() const;
    // Slip Index; its lists stay valid until the next but one call.
    TSlip_Rec GetSlipRec(int Index) const;
    // Slip Index without its lines and bills (both lists null).
    TSlip_Rec GetSlipHead(int Index) const;
    void UpdateSlipList(int Index, const TSlip_Rec& Rec);
    void ClearSlipList();
    int GetResultCount() const { return int(List_Result.size()); }
    TTrade_Rec GetTradeRec(int Index) const { return List_Result.value(Index); }
    void UpdateTradeList(int Index, const TTrade_Rec& Rec);
    void Get_ErrMsg(const TTrade_Rec& Rec, QString& Text) const { Text = TradeResultText(Rec); }
    void GetTradeNM(int TradeSeq, QString& Text) const;

    // ---- storing ----
    bool CheckSaikenZandaka(int& Index);
    bool CheckErrorBil(const TSlip_Rec& Rec);
    bool MsgCheckBil(int Index, TSlip_Rec& Rec);
    void Set_BeforeUpdate(const TTrade_Rec& Rec);
    void Set_SlipInfo();
    // The slips read are held apart from the slip model, which takes one
    // slip at a time to store or show it: nothing to back up or restore.
    void BackupSlipList() {}
    void RestoreSlipList() {}
    int Execute_ReadSlip(int Index, QString& LogText);
    // Stores every slip of the list not yet stored, in order, as
    // Execute_ReadSlip does one by one, in batches of few commits: each slip
    // under a savepoint of its own, so a slip that fails undoes only itself
    // and the slips before it stay stored. Storing stops at the first slip
    // that fails (its code is the answer, 0 when all were stored). Marked
    // runs with each slip stored (Stored true) and again with false for
    // slips of a batch whose commit then failed: those are unmarked again
    // and the answer is 999.
    int Execute_ReadSlips(QString& LogText, const std::function<void(int Index, bool Stored)>& Marked);
    // Slips committed together by Execute_ReadSlips.
    int StoreBatchSize = TFDUnitBatch::kDefaultSize;
    bool MoveCsvFile();
    // Shows the slip of Index in its input form; OnEnd runs when it closes.
    // False when no form could be shown (OnEnd then never runs).
    bool ExecuteDispSlip(int Index, int Kind, TCSVSlip_ChangeEvent OnPrev, TCSVSlip_ChangeEvent OnNext,
                         TNotifyEvent OnEnd);
    int Call_PRSlip() { return 3; }
    bool CheckBank();

    // The workstation's clock (yyyymmdd) for archive names; tests set it.
    std::function<int()> Today;
    // The invoiced-period windows (tests answer them): mode "UR"/"NY",
    // slip date, billing customer, last print date (0 for the one-date
    // window), proposed date; Choice: 1 replace, 2 bill next time.
    using TBilQuestion = std::function<int(const QString& Mode, int Ymd, int Cstm, int LastPrt, int Yotei, int& Choice)>;
    TBilQuestion BilQuestion;
    // The invoice-date window: in/out invoice and receipt dates; 13, 8 or 3.
    using TBilDates = std::function<int(int& BilYmd, int& RcvYmd)>;
    TBilDates BilDates;

    TDMQBPRMSLIP* DMPRMSLIP = nullptr;
    TDM_TRADKIND* DMTRADKIND = nullptr;
    TDMQB_CmtxInfo* DMQB_CmtxInfo = nullptr;
    TFMQBIPSLIP1* QBIPSLIP1 = nullptr;
    TFMQBIPSLIP2* QBIPSLIP2 = nullptr;
    TFMQBMCSLIPDISP* MCSLIPDISP = nullptr;

    // The entry modes and family switches of the last pass.
    int UR_KND_INP = 1, SI_KND_INP = 1;
    bool IS_READ_UR = false, IS_READ_SI = false, IS_READ_RCV = false, IS_READ_PAY = false;

private:
    QStringList FList;
    QStringList FCloudCopies; // copies in the user's work folder (cloud edition)
    QList<TTrade_Rec> List_Result;
    // The slips read, by the INDEX of their result records.
    TImpTradeSlips FSlips;
    // The slips last handed out by GetSlipRec, with their lists.
    mutable TSlip_Rec FView[2] = {};
    mutable int FViewNext = 0;
    // Slip Index becomes the slip model's only slip; and back.
    void LoadIntoModel(int Index);
    // The check of the slip of result Index before it is stored (-1 for a
    // result without slip); the store of a slip so checked.
    int CheckReadSlip(int Index);
    int StoreCheckedSlip(int Index, int CheckCode, QString& LogText);
    void PutFromModel(int Index);
    QMap<int, Currency> List_TokuZan, List_SireZan;
    QString List_TrdNmRCV[11], List_TrdNmPAY[11]; // names of the fixed kinds by class

    // Reading state.
    int DENPYO_KND = -1, Old_Knd = -1;
    int LineCnt = 0, iStLn = 0;
    QString AFileName;
    bool FSlipOpen = false;      // a slip of this file is in progress
    bool FSlipKnown = false;     // ... and its kind is known
    bool FCmtxRead = false;      // the slip tax column was read and accepted
    bool FCmtxEmpty = true;      // the slip tax column was empty
    Currency FCmtxValue;
    int FSlipLines = 0;

    // Where the slip of each result record began (file of FList, line), so
    // that a store can record it; the key of each file read; the first
    // lines of the slips of the file being read that an earlier run stored.
    struct TSlipOrigin {
        int File = -1;
        int Line = 0;
    };
    QList<TSlipOrigin> FOrigins;
    QStringList FFileKeys;
    QSet<int> FStoredLines;
    int FFileNo = -1;
    void LoadStoredLines();
    void RecordStored(int Index);
    void ForgetStoredFile(int File);

    void ReadSwitches();
    void RemoveCloudCopies();
    bool ReadOneFile(const QString& Path, QString& ErrText);
    void BeginSlip(const QStringList& F);
    void FinishResult();
    void GiveSlipNumbers();
    int CtrlInt(const char* Column);

    // ---- line interpretation (QBDMImpTrade_Lines.cpp) ----
    void InterpretLine(const QStringList& F);
    void CompleteSlip();
    void SetErr(TImpErr_Type E);
    void ReadSlipDate(TSlip_Rec& S, const QStringList& F);
    void ReadGoodsHead(TSlip_Rec& S, const QStringList& F, bool Sales);
    void ReadGoodsLine(TSlip_Rec& S, const QStringList& F, bool Sales);
    void ReadRcvPaySlip(TSlip_Rec& S, const QStringList& F, bool Recv);
    void ReadImportTaxSlip(TSlip_Rec& S, const QStringList& F);
    void AddRcvPayLine(TSlip_Rec& S, const QStringList& F, bool Recv, bool IsFee, Currency Amount);
    bool FindTrade(int SelKind, const QString& Name, TMeisai_Rec& L);
    bool FixedTrade(int SelKind, int KndTrade, int TradeNo, TMeisai_Rec& L);
    void ReadTaxRate(const QStringList& F, int Col, const TSlip_Rec& S, TMeisai_Rec& L);
    void ReadCategory(const QStringList& F, int Col, const TSlip_Rec& S, TMeisai_Rec& L, bool Sales, bool GoodsEntry);
    void ReadQuantities(const QStringList& F, TMeisai_Rec& L, bool Sales);
    void ReadAmount(const QStringList& F, int Col, const TSlip_Rec& S, TMeisai_Rec& L, bool Sales, bool GoodsEntry);
    void ReadBusinessKind(const QStringList& F, int Col, const TSlip_Rec& S, TMeisai_Rec& L);
    void ReadIncludedTax(const QStringList& F, int Col, TMeisai_Rec& L);
    void ReadWarehouse(const QStringList& F, int Col, const TSlip_Rec& S, TMeisai_Rec& L);
    int SlipKindOfCurrent() const;
};
