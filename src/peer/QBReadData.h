#pragma once
// TDMQBReadData: the reading of the data sets that peer PCs leave in the
// company's exchange data folder (QBPC<nnnn>.WFB, a small company-format
// database, with its status file QBPC<nnnn>.INI). A set is copied into the
// company data folder, checked as outside input, brought to this program's
// data version, its master codes renumbered to the company's, and its rows
// copied into the nine work tables of the company database in one
// transaction, each slip and estimate header with the read error number of
// the slip model's checks. Posting the headers is TFMQBMCRDSlip's.
//
// A set is read only when its [QBPC] "IP" is a registered peer PC of
// MSTPC.INI [PC], its file is a database of this program's own schema (no
// tables, triggers, procedures or functions of its own, columns of the
// types the work tables hold) and its values fit the work tables. A new
// slip or estimate that was already posted from the same PC is set aside
// instead of being posted twice.
#include "util/TDM_001.h"
#include "masters/QBSlipRecords.h"

#include <QString>
#include <QStringList>

class QProgressBar;
class TFDQuery;
class TDMQBPRMSLIP;
class TDMSUBDB;
class TFDConnection;

// The work tables of peer data, in the order they are emptied.
extern const char* const kPeerWorkTables[9];

class TDMQBReadData : public TDM_001 {
public:
    explicit TDMQBReadData(TComponent* AOwner = nullptr);
    ~TDMQBReadData() override;

    TFDQuery* qryWKURDenCNT = nullptr;
    TFDQuery* qryWKSIDenCNT = nullptr;
    TFDQuery* qryWKESDenCNT = nullptr;
    TFDQuery* qryWork = nullptr;

    int FEstCnt = 0;
    int FDenCnt = 0;
    QProgressBar* FBar = nullptr;
    int FDBNo = 0;
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;

    // EstCnt: unposted estimate headers; DenCnt: unposted sales and
    // purchase headers (IS_DATA_UPDATE 0). True when either is above 0.
    bool IsExistReadData(int& EstCnt, int& DenCnt);
    // A copied set waits in the company data folder.
    bool IsExistReadDB();
    // A set waits in the exchange data folder.
    bool IsExistQBPC();
    // Copies every QBPC*.* of the exchange data folder into the company
    // data folder (overwriting); the copy's success.
    bool CopyQBPC();
    // The first copied set whose INI file is in the company data folder;
    // false with an empty name when none.
    bool SearchQBPC(QString& DBName);
    // Removes the files of the set that was read from both folders.
    bool DeleteQBPC();
    // The end of a set (the caller holds the exchange lock): its files go,
    // and the peer's status in QB2.LOG becomes 2 once nothing of it waits.
    void TermReadData();
    // Empties the nine work tables in one transaction.
    void DeleteWKDB();
    // Reads the first copied set into the work tables; true with EstCnt
    // estimates and DenCnt slips read. ABar: the caller's progress bar (may
    // be null).
    bool MakeWKDB(int& EstCnt, int& DenCnt, QProgressBar* ABar);
    QString GetReadErrorStr(int ErrorNo);
    int GetReadErrorCD_EST(TFDQuery* AQuery, TErrorTypes& ErrTypes);
    int GetReadErrorCD_DEN(TFDQuery* AQuery, TErrorTypes& ErrTypes);

    // The address of the last set refused because its PC is not
    // registered (empty when none was).
    QString RefusedAddress() const { return FRefusedAddress; }
    // Why the last MakeWKDB refused the set (empty after a success).
    QString LastError() const { return FLastError; }

    // The company data folder and the exchange data folder the module
    // works on.
    static QString DataFolder();
    static QString ExchangeFolder();

private:
    QString FRefusedAddress;
    QString FLastError;
    QString FPeerAddress;
    TDMSUBDB* FSub = nullptr;

    bool ReadSet(const QString& DBName);
    bool RenumberCodes();
    bool FillWorkTables();
    void DeleteCopiedSets();
    void StepBar();
    // A new slip (KndSlip 1 sales, 2 purchases) or estimate (3) of the
    // set's PC was already posted (QB_PCREADSLIP).
    bool PeerAlreadyPosted(TFDConnection* C, int KndSlip, const QString& PeerId);
    void ReadUsers(TFDConnection* C, TFDConnection* S);
};
