#pragma once
// TFMQBCFFurikomiData: "総合振込依頼書の作成" (menu D2_3). Tab 1 lists the
// approved supplier payments whose deposit-transfer part is not yet in
// transfer data, one row per payment date and paying own account; tab 2
// the transfer data made before. Choosing a row writes the work files,
// hands them to the banking-link program, waits for it, reads the returned
// data back and keeps it packed in QB_FBRIREKI, adding the amounts to the
// plans (QB_AGEAMNT.FB_PAY_GAK, QB_AGMEISAI.FB_SEQ).
//
// The work files lie in a per-user folder (never the program folder); the
// returned file and the stored archive are outside input and are checked
// before anything is stored: a file whose suppliers or amounts are not the
// ones written is refused as a whole.
#include "links/QBFurikomiFiles.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>

class TPanel;
class TaaMessageBar;
class TssPageControl;
class TssStringGrid;
class TssTabSheet;

struct Target_Rec {
    int PROC_YMD = 0;
    int CSTM_CD = 0;
};

class TFMQBCFFurikomiData : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFFurikomiData(TComponent* AOwner = nullptr);
    ~TFMQBCFFurikomiData() override;

    // Refuses to open while the own accounts, the supplier accounts or the
    // trade import are open elsewhere; otherwise shows the screen modally.
    int Execute();

    QList<Furikomi_Rec> listYotei;
    QList<Furikomi_Rec> listSumi;
    QList<Target_Rec> listTarget;
    int Idx = 0;

    TssPageControl* pgcMain = nullptr;
    TssTabSheet* pnlYotei = nullptr;
    TssTabSheet* pnlSumi = nullptr;
    TssStringGrid* sgrYotei = nullptr;
    TssStringGrid* sgrSumi = nullptr;
    TaaMessageBar* pnlYoteiMsg = nullptr;
    TaaMessageBar* pnlSumiMsg = nullptr;

    // The names of one making (set when it starts).
    QString sFuriFileName;   // "FURIKOMI<ccc>.DAT"
    QString sCompFileName;   // "HURIKOMI.<ccc>"
    QString sArcFileName;    // "HURIKOMI<ccc>.LZH"
    QString sTmpFolderPath;  // the work folder
    QString sFileFolderPath; // cloud: the client data folder, as reached from here
    QString sFileFolderClient; // cloud: the same folder as the client's own program names it

    // ---- steps ----
    // Loads both lists and refills the current tab; false when a plan of a
    // listed row is locked elsewhere (the screen is then asked to close).
    bool RunActivation();
    bool LoadYotei();
    void LoadSumi();
    void TabChanged();
    // Tab 0 plan rows, 1 made rows; Row from 1.
    void ChooseRow(int Tab, int Row);
    // The making of one chosen row (a copy: the lists are rebuilt whenever
    // the screen becomes active again); true when it was stored.
    bool Making(int Tab, Furikomi_Rec Row);

    // ---- the hand-over ----
    static bool IsBankingLinkReady();
    // The banking-link program is installed (always in the cloud edition,
    // whose program runs on the client).
    static bool IsBankingLinkInstalled();
    // The banking-link program's folder (local form); empty when unknown.
    static QString BankingLinkFolder();
    void SetFileNames();
    bool PrepareWorkFolder();
    bool WriteTransferDataFile(int Tab, const Furikomi_Rec& Row);
    // False, with the message shown, when the file could not be written.
    bool WriteFeeFile(const Furikomi_Rec& Row);
    bool WriteBankGroupFile(const Furikomi_Rec& Row);
    bool HandOverToBankingLink(const Furikomi_Rec& Row);
    bool RunBankingLink(const QString& Folder, const QString& Program, const QString& Parameters);
    bool IsTransferDataMade();
    bool CopyToClientFolder(const QString& Work, const QString& Client);
    bool WriteCloudLinkIni(const QStringList& Arguments);
    bool ReadTransferDataFile(const QString& Folder, TFuriReadBack& Out);
    bool StoreTransferHistory(int Tab, const Furikomi_Rec& Row);

    // The details written for the making under way (supplier and amount),
    // against which the returned file is checked.
    QList<FuriMeisai_Rec> FWritten;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FCloseAsked = false;
    TssStringGrid* CurrentGrid() const;
    TssStringGrid* MakeGrid(TssTabSheet* Page, const QString& Name);
    void FillGrid(TssStringGrid* Grid, const QList<Furikomi_Rec>& List, bool Made);
    void EnableControls(bool On);
    void AskClose();
    // Unpacks the stored archive of a made row into a fresh folder and
    // moves its one member into the work folder as the returned file.
    bool UnpackStored(const QByteArray& Archive);
    int ColumnCount() const;
};
