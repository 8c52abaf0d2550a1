#pragma once
// TFMPRNippo: one printed daily report. Every key prints a line pair - the
// day over the processing month that holds it - with its subtotal, others
// and total rows; the goods report by goods group (kind 7, from the batch
// print) prints each group on pages of its own, closed by the group's
// subtotal and numbered from 1. Sixteen line pairs fill a page.
#include "report/QBPR_0xx.h"
#include "report/QBReportConds.h"
#include "reports/QBDMNippo.h"

class TFMPRNippo : public TFMQBPR_012 {
public:
    explicit TFMPRNippo(TComponent* AOwner = nullptr);
    ~TFMPRNippo() override;

    // True when the report was printed, previewed or written, and when
    // there was nothing to print; false when the print was cancelled or
    // refused at its start.
    bool Execute(int LK_Mode, TAPNippoRec LK_APNippoRec, bool LK_FromMenu);
    // Builds the captions and the row list; false when nothing is to print.
    bool BuildReport(int LK_Mode, const TAPNippoRec& LK_APNippoRec, bool LK_FromMenu);
    // The day's rows that the reports of a batch share (not owned; used
    // when they serve the report's side and day).
    void ShareDayRows(TNippoDayRows* Rows) { FDayRows = Rows; }

    int FMode = 101;
    int FDspID = 1;
    bool FFromMenu = false;
    TAPNippoRec FAPNippo{};
    bool FNewPage = false;
    QString FCatNm;
    int FRowNo = 0;
    TNippoList FList;
    TNippoList tmpList;
    TDMNippo* FDMNippo = nullptr;
    bool FIsUseTanto = false;
    bool FIsUseClss = false;
    bool FIsUseGr = false;

    static constexpr int kColumns = 12;
    TssQRBand* ssQRBand1 = nullptr;
    TssQRLabel* qrlNo = nullptr;
    TssQRLabel* qrlCode = nullptr;
    TssQRLabel* qrlName = nullptr;
    TssQRLabel* qrlSubName = nullptr;
    // The caption of a subtotal, others or total row, centred in the row.
    TssQRLabel* qrlRowName = nullptr;
    TssQRLabel* qrlDay0 = nullptr;
    TssQRLabel* qrlMonth0 = nullptr;
    // qrlDay[n - 1] is qrlDay<n> (1..12), qrlMonth[n - 1] qrlMonth<n> (1..10).
    TssQRLabel* qrlDay[kColumns] = {};
    TssQRLabel* qrlMonth[10] = {};
    TssQRLabel* qrlColumn[kColumns] = {};
    TssQRLabel* qrlGyo = nullptr;
    TssQRLabel* qrlCodeHead = nullptr;
    TssQRLabel* qrlNameTop = nullptr;
    TssQRLabel* qrlNameButtom = nullptr;
    TssQRLabel* qrlSortName = nullptr;
    TssQRLabel* qrlKikan = nullptr;
    TssQRLabel* qrlNm = nullptr;
    TssQRLabel* qrlCd = nullptr;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;
    void qrpBaseNeedData(bool& MoreData);
    void ssQRBand1BeforePrint(bool& PrintBand);

    // The texts of one row as printed (public for tests).
    QString CodeText(const TNippoRowRec& Row) const;
    QString SubLineText(const TNippoRowRec& Row) const;

private:
    bool IsGoods() const { return FDspID == 2 || FDspID == 7; }
    void SetCaptions();
    void SetColumns();
    void PrintRow(const TNippoRowRec& Row);
    int FPageRows = 0;
    bool FNameMiddle = false;
    TNippoDayRows* FDayRows = nullptr;
};
