#pragma once
// QBCPPtoP: the three file transfers of the peer exchange.
//
//   PACK (master PC): the company database is backed up through the
//   database engine's services (a consistent copy while connections stay
//   open), packed with LHA into "QBMST<ccc>.lzh" (one member,
//   "QBMST<ccc>.FBK") and put with a copy of QBKANYO.INI as "QBMST<ccc>.INI"
//   (its [MSTPC] "COMPRESSTIME" is the pack's identity) into the exchange
//   data folder.
//   GET (peer PC): the master pack is copied from the master, checked,
//   restored under a temporary name and only then put in place of the
//   peer's company database; the old database stays until the new one has
//   been opened, and one that still holds unsent slips is never replaced.
//   SEND (peer PC): the slips entered on the peer since the last send go
//   into a fresh small database "QBPC<nnnn>.WFB", handed over with a copy
//   of the peer's QBKANYO.INI as "QBPC<nnnn>.INI", which is written last: a
//   pack is complete exactly when its INI file exists. The rows are marked
//   sent only after that.
//
// Every transfer holds the exchange lock while it touches the master's
// folders, records its progress in QB2.LOG and writes one exchange-log
// line.
#include "util/TDM_001.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TFDConnection;

class TDMCPPtoP : public TDM_001 {
public:
    explicit TDMCPPtoP(TComponent* AOwner = nullptr);
    ~TDMCPPtoP() override;

    // NoCheck: pack even when nothing changed since the last pack.
    bool PackMSTDATA(bool NoCheck);
    // True when installed, or when this PC already has the pack.
    bool GetMSTDATA(bool NoCheck, bool IsPressMenu);
    bool SendMSTDATA();

    // The next pack name: "QBPC" + "%.4d" after the highest of the master's
    // exchange data folder (QBPC0001 for none).
    static QString MakeSendName();
    // The company has its database on this PC ("WGNDT<ccc>.*" in its data
    // folder, or the file its registry entry names).
    static bool HasCompanyDatabase();

    QString sMenu;
    bool bNoCheck = false;
    bool bIsPressMenu = false;
    // "yyyymmddhhnnss" of the transfer, set when QB2.LOG is updated.
    QString sNowDateTime;
    int FEstCnt = 0;
    int FDenCnt = 0;
    int FNohinCnt = 0;
    // The unsent slips the last SEND left behind (dated before the start of
    // processing month 60): "売上 000123 (2020/01/05)" ...
    QStringList FLeftBehind;

    // ---- for the parts that live elsewhere, and for tests ----
    // The company registration of a company new on this PC (GET); answers
    // 13 when registered. Default: the registration screen in mode "REGIST".
    using TRegistFunc = std::function<int(const QString& CompanyName)>;
    static void SetRegistFunc(TRegistFunc Func);
    // Runs after GET put a new company database in place: the program's
    // caches of the old one go (the internal-control manager reloads).
    static std::function<void()> SetInstalledFunc(std::function<void()> Func);
    // The copy of the shared-master data that travels with the master pack
    // when the shared-master link is in use (QB2.INI [CONTROL]
    // "LINK_VERSION" above 0): PACK from the company's shared-master folder
    // into the exchange data folder, GET from the master's exchange data
    // folder into the own one and from there into the company data folder.
    // Answers whether Target holds Source's data. Default: the shared-master
    // library deletes Target's data and copies Source's.
    using TSharedMasterFunc = std::function<bool(const QString& Source, const QString& Target)>;
    static void SetSharedMasterFunc(TSharedMasterFunc Func);
    // The PC clock of the transfers (empty: the PC's).
    static void SetClock(std::function<QDateTime()> Clock);
    // The empty pack database the sends start from (made from the schema
    // once per schema version, in the configuration folder).
    static QString PeerPackTemplate();

private:
    QString Ccc() const;
    QString Now14() const;
    QString CompanyDbPath() const;
    bool CopyExchangeFile(const QString& Source, const QString& Dest, const QString& FailMessage, int ErrorCode);
    void RegisterPeerInLog(const QString& IP);
    void UpdatePeerLog(const QString& IP);
    void ErrorNameHousekeeping();
    bool CheckMasterPackIni(const QString& Path, QString& Why);
    bool InstallMasterPack(const QString& OwnFolder, bool HadConnection);
    // True when the company must not be replaced: Why says why, or is empty
    // when the user declined to drop slips that can never be sent.
    bool OldDatabaseHoldsUnsent(const QString& DbPath, QString& Why);
    void CopyPackTables(TFDConnection* Src, TFDConnection* Dst, int Since, const QString& IP);
    bool MarkSent(TFDConnection* Src, int Since);
    void CollectLeftBehind(TFDConnection* Src, int Since);
    // The slips CollectLeftBehind found, at most 20 named, one a line.
    QString LeftBehindLines() const;
};

// The messages the transfers record for the other PCs while they hold the
// exchange lock.
extern const QString kPackLockMessage;
extern const QString kGetLockMessage;
extern const QString kSendLockMessage;
