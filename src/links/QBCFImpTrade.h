#pragma once
// TFMQBCFImpTrade "他社システムからの取引データ読み込み": the slips read from
// the import folder, one row each with its result; Enter shows a slip
// without error in its input form; F4 "一括更新" checks balances and
// invoiced periods, asks, and stores every slip not stored yet, each in its
// own posting, then archives the files. While the screen stands it holds
// the folder's lock file "LOCKINFO.INI", so that no second workstation
// reads the same folder.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <memory>

class TDMQBImpTrade;
class TssIniFile;
class TssStringGrid;

enum TCFImpTrade_Mode { MODE_READ, MODE_DISP };

class TFMQBCFImpTrade : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFImpTrade(TComponent* AOwner = nullptr);
    ~TFMQBCFImpTrade() override;

    int Execute(TDMQBImpTrade* lk_dmimptrade, bool IsModal);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // The first activation: folder, lock, reading pass, list. When the
    // slips read move the working date on, the user is told so.
    void FirstActivate();
    void btnF4Click();
    void StoreAll();
    void ShowSlip();
    void Settings();
    void FillList();
    void SetKeys();
    // Takes the lock of Folder; false (message 131 shown) when another
    // workstation holds it.
    bool TakeLock(const QString& Folder);
    void ReleaseLock();

    TDMQBImpTrade* DMIMPTRADE = nullptr;
    TCFImpTrade_Mode CFMODE = MODE_READ;
    bool READ_FLG = false;
    int SlipCnt = 0;
    QString FldPath;
    std::unique_ptr<TssIniFile> FIniFile;
    bool IsNowActivate = false;
    bool FActivated = false;
    bool FShowingSlip = false;
    int RetKey = 0;
    QList<int> Cols;
    TssStringGrid* sgrSlip = nullptr;

private:
    void AlignColumns();
    int RowOfResult(int Index) const { return Index + 1; }
    int NeighbourRow(int Row, int Dir) const;
};
