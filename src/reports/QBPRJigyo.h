#pragma once
// The printed reports by business category ("事業区分別集計表"), one page
// set per consumption-tax rate: TFMPRJigyo the monthly-report categories
// (one page per rate), TFMPRJigyo2 the trade kinds (ten columns to a page,
// so a rate may take several pages).
#include "report/QBPR_011.h"
#include "report/QBReportConds.h"
#include "reports/QBDMJigyo.h"

#include <QList>
#include <QVector>

class TDMJigyo;

// The rates a report from the menu prints: the rate list of the working
// date, each once, read as numbers.
QList<float> JigyoPrintRates();

class TFMPRJigyo : public TFMQBPR_011 {
public:
    explicit TFMPRJigyo(TComponent* AOwner = nullptr);
    ~TFMPRJigyo() override;

    // LK_FromMenu: every rate of the list (rates without data left out),
    // else the record's rate. True when something was output.
    bool Execute(bool LK_FromMenu, TAPJigyoRec& LK_APJigyoRec);
    // The rates to compute when LK_FromMenu (tests may set them).
    QList<float> Rates;

    bool FFromMenu = false;
    TAPJigyoRec FAPJigyoRec{};
    QBJigyo::TList FList;
    QList<QBJigyo::TList> FLists;
    QList<QBJigyo::TList> FCopyLists;
    QList<double> Zei;

    TssQRBand* qrbColHead = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRLabel* qrlZeiritsu = nullptr;
    TssQRLabel* qrlKikan = nullptr;
    TssQRLabel* qlaCells[11] = {};

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    TDMJigyo* FDM = nullptr;
    int FLine = 0;   // detail line of the whole run
    int FLineCount = 0;
    QList<int> FPageRates; // index into Zei of each printed page
    void DetailBeforePrint(bool& PrintBand);
};

class TFMPRJigyo2 : public TFMQBPR_011 {
public:
    explicit TFMPRJigyo2(TComponent* AOwner = nullptr);
    ~TFMPRJigyo2() override;

    bool Execute(bool LK_FromMenu, TAPJigyoRec& LK_APJigyoRec);
    QList<float> Rates;

    bool FFromMenu = false;
    TAPJigyoRec FAPJigyoRec{};
    QVector<TQBWorkGrid> DataGrid = QVector<TQBWorkGrid>(10);
    int FPageMaxCount[10] = {};
    int FMaxGridPrtCnt = -1;
    QList<double> Zei;

    // One printed page: the rate position and its column page (from 1).
    struct TPage {
        int Rate = 0;
        int Page = 1;
    };
    QList<TPage> PrintPages() const;
    // The heading of slot S (1..10) on column page Page of grid G: one or
    // two lines.
    static QStringList SlotHeading(const TQBWorkGrid& G, int Page, int S);

    TssQRBand* qrbColHead = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRLabel* qrlZeiritsu = nullptr;
    TssQRLabel* qrlKikan = nullptr;
    TssQRLabel* qlaText = nullptr;
    TssQRLabel* qlaHead1[10] = {};
    TssQRLabel* qlaHead2[10] = {};
    TssQRLabel* qlaSlot1[10] = {};
    TssQRLabel* qlaSlot2[10] = {};

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    TDMJigyo* FDM = nullptr;
    QList<TPage> FPages;
    int FLine = 0;
    int FLineCount = 0;
    void DetailBeforePrint(bool& PrintBand);
    void SetHeadings();
};
