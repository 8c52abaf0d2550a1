#pragma once
// TFMPRTori2: the report by trade class printed in the trade-kind layout
// (one column per trade kind of the trade-kind table, twelve to a page
// across). Single and batch use as TFMPRTori; in batch the goods classes
// get one grid per tax group, and groups without lines are left out unless
// pages of zeros are asked for.
#include "report/QBPR_011.h"
#include "report/QBReportConds.h"
#include "reports/QBDMTori.h"

#include <QStringList>
#include <QVector>
#include <functional>

class TDMTori;

class TFMPRTori2 : public TFMQBPR_011 {
public:
    explicit TFMPRTori2(TComponent* AOwner = nullptr);
    ~TFMPRTori2() override;

    bool Execute(bool LK_FromMenu, TAPTori2Rec LK_APTori2Rec);
    int Get_PrintCount(TAPTori2Rec LK_APTori2Rec);
    // Builds the grids of class Kbn of the current record (Split: batch
    // goods class).
    void BuildClass(int Kbn, bool Split);
    // Whether the built class has something to print.
    bool HasPrint() const;

    std::function<bool(TFMPRTori2* Report)> OnPrintJob;

    // ---- state ----
    bool FFromMenu = false;
    TAPTori2Rec FAPTori2Rec{};
    QVector<TQBWorkGrid> DataGrid = QVector<TQBWorkGrid>(13);
    QStringList FZeiNMList;
    QList<QBTori::TTaxGroup> FZeiPrtList;
    bool FIsZeroGrid[13] = {};
    int FMaxPageCount[13] = {};
    int FPrintMaxRow = 0;
    bool bIsTokui = true;
    bool FIsPrepare = false;
    int FPrintCount = 0;
    QList<int> DateTbl;
    int Kbn() const { return FAPTori2Rec.TrhkKbn; }

    // One printed line: group, horizontal page (from 1) and grid row.
    struct TLine {
        int Group = 0;
        int Page = 1;
        int Row = 1;
    };
    // The lines of one print pass, in order.
    QList<TLine> PrintLines() const;

    // ---- printables ----
    TssQRBand* qrbColHead = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRLabel* qlaMonth = nullptr;
    TssQRLabel* qlaNote = nullptr;
    TssQRLabel* qlaZei = nullptr;
    TssQRLabel* qlaHeadDate = nullptr;
    TssQRLabel* qlaHead[12] = {};
    TssQRLabel* qlaDay = nullptr;
    TssQRLabel* qlaGak[12] = {};

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    TDMTori* FDM = nullptr;
    QList<TLine> FLines;
    int FIndex = 0;
    void DetailBeforePrint(bool& PrintBand);
    void SetHeadings();
    bool PrintJob();
};
