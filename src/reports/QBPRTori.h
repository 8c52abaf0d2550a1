#pragma once
// TFMPRTori: the report by trade class printed in the category layout (one
// fixed column per totals category). Single: one class with one tax
// choice (the inquiry's print and preview); batch: every class of the
// chosen groups of one month, the goods classes split into tax groups,
// each class one print job. Get_PrintCount tells the batch's job count
// without printing.
#include "platform/rtl/Currency.h"
#include "report/QBPR_011.h"
#include "report/QBReportConds.h"
#include "reports/QBDMTori.h"

#include <QList>
#include <QStringList>
#include <functional>

class TDMTori;

// One print row: tax-group label, date text and the twelve amounts.
struct TPRToriRec {
    char16_t ZeiNM[21] = {};
    char16_t DateText[11] = {};
    Currency Gak[12];
};

class TFMPRTori : public TFMQBPR_011 {
public:
    explicit TFMPRTori(TComponent* AOwner = nullptr);
    ~TFMPRTori() override;

    // LK_FromMenu: batch print of the groups of the record, else the one
    // class TrhkKbn with its tax choice. False when a print was cancelled.
    bool Execute(bool LK_FromMenu, TAPTori2Rec LK_APTori2Rec);
    // The number of print jobs the batch Execute makes with the record.
    int Get_PrintCount(TAPTori2Rec LK_APTori2Rec);

    // Builds the rows of class Kbn of the current record (Split: batch
    // goods class, one row group per tax group).
    void BuildClass(int Kbn, bool Split);

    // A print job of the built rows; tests may count or redirect it.
    std::function<bool(TFMPRTori* Report)> OnPrintJob;

    // ---- state ----
    bool FFromMenu = false;
    TAPTori2Rec FAPTori2Rec{};
    QStringList Headers;
    QList<int> DateTbl;
    QBTori::TCategory Cat;
    QList<int> BankSeqs;
    QStringList BankHeads;
    bool FIsPrtPayFri = true;
    bool bIsTokui = true;
    QList<TPRToriRec> FList;
    bool FIsPrepare = false;
    int FPrintCount = 0;
    int Kbn() const { return FAPTori2Rec.TrhkKbn; }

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
    QList<TPRToriRec> tmpList;
    int FIndex = 0;
    QString FSingleZeiLabel;
    void AddRows(const QString& Label);
    void DetailBeforePrint(bool& PrintBand);
    bool PrintJob();
};
