#pragma once
// TFMQBPRNIKKEIHYO: "取引区分別日計表", the daily totals by trade kind of the
// input monitor. For every day to print one band with the day's figures
// ("日　計") and below it, on the same page, one band with the figures of
// its processing month up to and including that day ("月　計"): sales by
// cash and credit with discounts, returns, charges and tax, the gross
// profit and its rate, the receipts by means, and the same for purchases
// and payments. The slip-inquiry data module builds the day list; the
// report walks it and sums the months. B4 landscape on the list base, one
// day a page.
#include "core/QBMasterRecords.h"
#include "inquiry/QBSTSLIP.h"
#include "report/QBPR_011.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TFMQBPRNIKKEIHYO : public TFMQBPR_011 {
public:
    explicit TFMQBPRNIKKEIHYO(TComponent* AOwner = nullptr);
    ~TFMQBPRNIKKEIHYO() override;

    // 121 when no day is to be printed (nothing printed), 13 after the
    // report was printed, previewed or written as PDF, 3 when cancelled.
    Word Execute(const QString& Lk_Title, const TLK_APIPDT& pLK_APIPDT, TFMQBSTSLIP* LK_FMQBSTSLIP);

    // The gross-profit rate of a band: Ara_Gak x 100 / net sales rounded
    // half away from zero to one decimal, "0.0" without net sales.
    static QString ArariRitText(const TDay_Rec& R);
    // The texts of one half of a band (Sales: the upper half): eight rows
    // (kind rows, tax, total, tax inside, slips) of six cells (cash count
    // and amount, credit count and amount, total count and amount); an
    // empty text where the row has no figure.
    static QList<QStringList> HalfTexts(const TDay_Rec& R, bool Sales);
    // The receipts (Sales) or payments block: nine rows of count and
    // amount, the last the total of the eight means.
    static QList<QStringList> MoneyTexts(const TDay_Rec& R, bool Sales);

    // ---- state ----
    TFMQBSTSLIP* FMQBSTSLIP = nullptr;
    TLK_APIPDT LK_APIPDT;
    QList<TDay_Rec>* lstDay = nullptr;
    TDay_Rec recDay;
    TDay_Rec recMon;
    QString stTitle;
    Word wKey = 13;
    int iCnt = 0;
    int iRec = 0;
    int iProcYM = 0;

    // ---- printables ----
    TssQRBand* qrbDetail = nullptr;
    TssQRLabel* qlblNmClass = nullptr;
    TssQRLabel* qlblCdClass = nullptr;
    TssQRLabel* qlblTanto = nullptr;
    TssQRLabel* qlblKikan = nullptr;
    TssQRLabel* qlblDTitle = nullptr;
    TssQRLabel* qlblEndDate = nullptr;
    TssQRLabel* qlblAraGak = nullptr;
    TssQRLabel* qlblAraRit = nullptr;
    TssQRShape* qshpKugiri = nullptr;
    // The figure labels by half (0 sales, 1 purchases): 8 x 6 cells.
    TssQRLabel* qlblFig[2][8][6] = {};
    // The receipts and payments blocks: 9 x 2 cells.
    TssQRLabel* qlblMoney[2][9][2] = {};

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;
    void qrpBaseNeedData(bool& MoreData);

private:
    bool AtEnd() const;
    void ReadRec();
    // A new processing month clears recMon.
    void CheckMonth();
    // Sums the days not printed up to the next day to print.
    void SkipUnprinted();
    void AddDayToMonth();
    void SetDayLabels();
    void SetMonthLabels();
    void SetLabels(const TDay_Rec& R);
    QString DayText() const;
};
