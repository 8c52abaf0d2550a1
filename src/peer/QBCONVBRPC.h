#pragma once
// TKWQBCONVBRPC: brings the database file of a peer data set, open as the
// second company database "DB_QBSUB", up to the data version this program
// writes, by the conversion steps of TDMCONVBRCommon run on that file, and
// records the new version in the file and in the set's copied status file.
// The small wait form is shown only while the steps run.
#include "shell/TFMWGPR_031.h"

#include <QString>

class QProgressBar;
class TPanel;
class TLabel;
class TFDQuery;
class TDMCONVBRCommon;

class TKWQBCONVBRPC : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TKWQBCONVBRPC(TComponent* AOwner = nullptr);
    ~TKWQBCONVBRPC() override;

    TPanel* pnlWait = nullptr;
    TLabel* lblWait = nullptr;
    QProgressBar* pgaWait = nullptr;
    TFDQuery* qryADD = nullptr;
    TFDQuery* qryCnv = nullptr;
    TFDQuery* qryWork = nullptr;
    TFDQuery* qryWork2 = nullptr;

    QString FDBName;
    Word RetKey = 0;
    QString NewVersion;
    QString OldVersion;
    TDMCONVBRCommon* DMCONVBRCommon = nullptr;

    // DBName: the name of the peer data set ("QBPC0001"). 0 when the file
    // is already at the current version or newer (nothing shown), 13 when
    // it was converted, 3 when a step failed (after its message).
    Word Execute(const QString& DBName);

    // The versions the steps lead to, newest first; the progress maximum is
    // 100 times the position of the old version in it.
    static const QStringList& VersionTable();
    static int ProgressMaxOf(const QString& OldVersion);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;

private:
    bool FConverted = false;
    void RunConversion();
};
