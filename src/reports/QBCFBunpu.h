#pragma once
// TFMCFBunpu: the distribution chart ("売上・成長動向 …分布表" or
// "売上・粗利 …分布表") of one subject, the first screen of the customer,
// goods and goods-group strategies. The 4 x 4 matrix counts the items of
// this year and of the year before per cell; entering a cell lists its
// items by this year's sales, selecting a listed item marks its cells of
// both years, choosing it hands it to the controller (key 13). The three
// descendants fix the subject and load its rows.
#include "reports/F_Senryaku.h"
#include "reports/QBBunpuList.h"
#include "reports/QBDMBunpu.h"
#include "shell/TFMWGPR_011.h"

#include <QPoint>
#include <vector>

class TPanel;
class TLabel;
class TssStringGrid;

class TFMCFBunpu : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMCFBunpu(TComponent* AOwner = nullptr);
    ~TFMCFBunpu() override;

    // Shows the screen modeless. With LK_FromMenu the conditions are the
    // remembered ones and the start cell is chosen; otherwise
    // LK_BunpuRec's, and the cell LK_SelPoint with list row LK_SelRow.
    void Execute(TDMBunpu* LK_DMBunpu, bool LK_FromMenu, const TAPBunpuRec& LK_BunpuRec, QPoint LK_SelPoint, int LK_SelRow,
                 bool LK_IsArari);
    // The last key: 13 item chosen, 115 F4, 121 F10, 131 the ranking; for
    // 13 and 131 the outputs are set (LK_Code empty for 131).
    Word Return(QString& LK_Code, TAPBunpuRec& LK_BunpuRec, QPoint& LK_SelPoint, int& LK_SelRow, bool& LK_IsArari);

    TPanel* pnlKikan = nullptr;
    TPanel* pnlMonths = nullptr;
    TPanel* pnlMatrix = nullptr;
    TssStringGrid* sgrBunpu = nullptr;
    TLabel* lblGessyo1 = nullptr;
    TLabel* lblGessyo2 = nullptr;
    TLabel* lblGessyo3 = nullptr;
    TLabel* lblRitsu1 = nullptr;
    TLabel* lblRitsu2 = nullptr;
    TLabel* lblRitsu3 = nullptr;
    TLabel* lblRitsu = nullptr;
    TPanel* pnlRanking = nullptr;
    TssStringGrid* sgrRanking = nullptr;

    // ---- read by the tests and the controller ----
    const std::vector<TBunpuItem>& Items() const { return FList; }
    const QBBunpu::TBunpuMatrix& Matrix() const { return FMatrix; }
    QPoint CurrentCell() const { return FPoint; }
    const TAPMemoriRec& Boundaries(bool Arari) const { return FAPMemoriRec[Arari ? 1 : 0]; }
    bool IsArariView() const { return FMode; }
    int BeginYM() const { return FBeginYM; }
    int EndYM() const { return FEndYM; }
    // The grid cells of the markers of the selected item ((-1, -1): none).
    QPoint UpperMarker() const { return QPoint(FBunpuUpperCol, FBunpuUpperRow); }
    QPoint LowerMarker() const { return QPoint(FBunpuLowerCol, FBunpuLowerRow); }

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    TDMBunpu* FDMBunpu = nullptr;
    QString FTitle;
    int FBeginYM = 0;
    int FEndYM = 0;
    bool FExZero = false;
    int FMonths = 1;
    std::vector<TBunpuItem> FList;

    // Fills FList with the raw rows of the subject.
    virtual void LoadList() = 0;
    // The subject's settings number (100, 300, 500).
    virtual int SettingsNo() const = 0;

private:
    TAPBunpuRec FAPBunpuRec;
    TAPMemoriRec FAPMemoriRec[2];
    bool FMode = false;
    QBBunpu::TBunpuMatrix FMatrix;
    QPoint FPoint{-1, -1};
    int FBunpuUpperCol = -1;
    int FBunpuUpperRow = -1;
    int FBunpuLowerCol = -1;
    int FBunpuLowerRow = -1;
    // The items of the listed cell in list order.
    std::vector<int> FShown;
    Word FRetKey = 0;
    QPoint FSelPoint;
    int FSelRow = 1;
    QString FCode;
    bool FFromMenu = false;
    QPoint FMouse;

    void SetPeriod();
    void ReloadList();
    void Classify();
    void SetViewCaptions();
    void ReadBoundaries();
    void ShowBoundaryLabels();
    void ClearCellList();
    void ShowCellList(int Col, int Row);
    void ShowMarkers(int ListRow);
    void ChooseItem();
    void EnterCellList();
    void SetKeys();
    void SetListKeys(bool ListFocused);
    void DrawMatrixCell(int ACol, int ARow, TRect Rect);
    void SwitchView(bool Arari);
    void RunConditions();
    void RunScale();
    void Rebuild(bool Reload);
};

class TFMCFCstmBunpu : public TFMCFBunpu {
    Q_OBJECT

public:
    explicit TFMCFCstmBunpu(TComponent* AOwner = nullptr);

protected:
    void LoadList() override;
    int SettingsNo() const override { return 100; }
};

class TFMCFGoodsBunpu : public TFMCFBunpu {
    Q_OBJECT

public:
    explicit TFMCFGoodsBunpu(TComponent* AOwner = nullptr);

protected:
    void LoadList() override;
    int SettingsNo() const override { return 300; }
};

class TFMCFGroupBunpu : public TFMCFBunpu {
    Q_OBJECT

public:
    explicit TFMCFGroupBunpu(TComponent* AOwner = nullptr);

protected:
    void LoadList() override;
    int SettingsNo() const override { return 500; }
};
