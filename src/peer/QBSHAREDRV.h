#pragma once
// TFMQBSHAREDRV: "ネットワークドライブの割り当て" of a peer PC. It reads the
// master PC's address and name from the peer set-up medium (QBMSTPC.INI),
// checks that the master's shares "QB2-PG" and "QB2-P2P" answer, maps them
// to the two letters the user chose and records the letters in QB2.INI
// [Control] "MSTPC1" and "MSTDATA1".
#include "shell/TFMWGPR_031.h"

class TaaMessageBar;
class TComboBox;
class TButton;
class TLabel;

class TFMQBSHAREDRV : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBSHAREDRV(TComponent* AOwner = nullptr);
    ~TFMQBSHAREDRV() override;

    // Modal: 13 when the drives were assigned, else 3.
    int Execute();

    TaaMessageBar* mbarMsg = nullptr;
    TComboBox* cbxDrive = nullptr;
    TComboBox* cbxDataDrive = nullptr;
    TButton* btnOk = nullptr;
    TButton* btnCancel = nullptr;
    int wk_Result = 3;

    // The letters offered and the ones proposed (A of the window's fill).
    void FillDriveLists();
    // OK; answers whether the window is to close with 13.
    bool DoOk();

    // OK on the master PC itself: the main program ("QB2DD" of the maker's
    // program registry) must be installed here (else 544) in a folder with
    // a drive letter (else 545); both QB2.INI keys take that drive.
    static bool AssignMasterOwnDrive();

    // QBMSTPC.INI of a medium as far as it is usable: the address must be
    // dotted IPv4 and the name a plain host name (no separators, at most 63
    // characters). False with Why filled otherwise.
    static bool ReadMediumFile(const QString& FileName, QString& Ip, QString& Name, QString* Why = nullptr);
    // A master's folder the medium names under Key (an absolute folder of
    // the master PC holding File), when this PC reaches it; else empty.
    static QString MediumFolder(const QString& FileName, const char* Key, const char* File);

    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    QChar SelectedLetter(TComboBox* Box) const;
};
