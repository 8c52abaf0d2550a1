#pragma once
// The entry points around the data conversion: the notice before a
// conversion (TFMQBCONVMSG), the 2013-12 notice (TKWQBCONVBR), the index
// statistics (TDMQBOPTABLE) and the migration of a peer data file of the
// older format (TFMQBMCCONVD5ForFB). The conversion steps themselves are
// TDMCONVBRCommon.
#include "util/TDM_001.h"
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <functional>

class TPanel;
class TLabel;
class TssButton;

// ---- TFMQBCONVMSG ---------------------------------------------------------------

// The backup screen in mode "BACKUP" as the notice opens it: answers its
// result (13 finished). Without the hook the backup counts as not done.
// Answers the hook that was set before; empty restores the default.
using TQBConvMsgBackupFunc = std::function<int(TComponent* Owner, const QString& Mode)>;
TQBConvMsgBackupFunc SetQBConvMsgBackupFunc(TQBConvMsgBackupFunc Func);

// The notice before a data conversion: it may take long, must not be
// interrupted, and a backup should come first. Execute(sVersion): 13 go on
// with the conversion, 3 abandon it. "ﾊﾞｯｸｱｯﾌﾟする" opens the backup; only a
// finished backup (13) lets the conversion go on, otherwise the notice
// stays open.
class TFMQBCONVMSG : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBCONVMSG(TComponent* AOwner = nullptr);
    ~TFMQBCONVMSG() override;

    TPanel* pnlMsg = nullptr;
    TLabel* imgIcon = nullptr;
    TLabel* lblMS1 = nullptr;
    // The lines below the first, in order.
    TLabel* lblMS[8] = {};
    TssButton* btnBK = nullptr;
    TssButton* btnGo = nullptr;
    TssButton* btnCL = nullptr;

    Word RetKey = 3;
    QString sVer;

    // sVersion: the program's version text shown in the first line.
    Word Execute(const QString& sVersion);

    void FormShow(TObject* Sender) override;
    void btnGoClick(TObject* Sender);
    void btnCLClick(TObject* Sender);
};

// ---- before a conversion ---------------------------------------------------------

// The start flag of the data conversion: the main program sets it before
// its conversions, the peer program leaves it off. Only with it does a
// conversion of older data ask first.
bool& IsConvertStart();

// Whether a conversion of older data to the program's version sVersion
// may go on: 13 go on, 3 abandon. With the start flag set and no restore
// running (IsNormalRun() 1) it asks with TFMQBCONVMSG. While a restore
// runs it goes on without asking: the user has just chosen the data, and
// the backup the notice offers would write the half-restored company over
// the medium the restore reads from, under the exchange lock the restore
// holds.
Word ConfirmDataConversion(TComponent* Owner, const QString& sVersion);

// Clears the flag that no restore is running (IsNormalRun() 0) and the
// session record's ConvertAllowed for its life and sets them again when it
// ends or Finish is called, also when the restore raises.
class TQBRestoreRunning {
public:
    TQBRestoreRunning();
    ~TQBRestoreRunning();
    TQBRestoreRunning(const TQBRestoreRunning&) = delete;
    TQBRestoreRunning& operator=(const TQBRestoreRunning&) = delete;
    void Finish();

private:
    bool FRunning = true;
};

// ---- TKWQBCONVBR ---------------------------------------------------------------

// The conversion form of the main menu's notices. Notice201312 shows the
// notice about the 2013-12 version; that notice's text is not part of this
// program, so it shows nothing (the menu still clears its flag).
class TKWQBCONVBR : public TComponent {
public:
    explicit TKWQBCONVBR(TComponent* AOwner = nullptr);
    void Notice201312();
};

// ---- TDMQBOPTABLE ---------------------------------------------------------------

class TDMQBOPTABLE : public TDM_001 {
public:
    explicit TDMQBOPTABLE(TComponent* AOwner = nullptr);
    ~TDMQBOPTABLE() override;
    // Recomputes the selectivity statistics of every active index of the
    // company database (the engine's own indexes aside). An index that fails
    // goes to the trace log and the others are still done; answers whether
    // all were done. Never raises.
    bool AllIndexRecompute();
};

// ---- TFMQBMCCONVD5ForFB ---------------------------------------------------------

// Results of TFMQBMCCONVD5ForFB::Execute other than 0.
constexpr int QBCONVD5_NO_DATA_FILE = 1;  // neither file of the set exists
constexpr int QBCONVD5_FAILED = 3;        // the migration failed

// The outside data converter (QBCONVD5.exe): migrates the older-format file
// WibFile into the company-database format as WfbFile; answers success. The
// converter is not installed here: the default answers false. Answers the
// hook set before; empty restores the default.
using TQBConvD5RunFunc = std::function<bool(const QString& WibFile, const QString& WfbFile)>;
TQBConvD5RunFunc SetQBConvD5RunFunc(TQBConvD5RunFunc Func);

class TFMQBMCCONVD5ForFB {
public:
    // pcDataName: the name of a peer data file set (e.g. "QBPC0001") in the
    // company data folder. 0 when its ".WFB" file exists or the ".WIB" file
    // was migrated into one; otherwise after its message
    // QBCONVD5_NO_DATA_FILE ("データファイルが見つかりません。") or
    // QBCONVD5_FAILED ("移行処理に失敗しました。").
    static int Execute(TComponent* AOwner, const QString& pcDataName);
};
