#pragma once
// TFMMCGEPO: the report controller of the other monthly reports. It opens
// a report family by its name and mode - with the print flag the family's
// print dialog, otherwise its inquiry screen - and, for the families that
// drill down, hands the condition the inquiry filled to the slip inquiry
// and opens the inquiry again on the same conditions and cell afterwards.
// It releases itself when the family's screen is done.
//
// Families built: "TORIHIKI" (report by trade class) and "JIGYO" (report
// by business category). A family or screen this program does not carry
// yet is named through OnScreenMissing.
// Also "KAKEKIN" (the receivables and payables balance lists, inquiry).
// Also "YOTEI" (the collection and payment schedules, inquiry and print).
// Also "GODSZAIKO" (the monthly goods stock report, inquiry and print).
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_041.h"

#include <QPoint>
#include <QPointer>
#include <functional>

class TFMCFTori;
class TFMCFJigyo;
class TFMCKKakekin;
class TFMCFYotei;
class TFMCFGoodsZaiko;

class TFMMCGEPO : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMMCGEPO(TComponent* AOwner = nullptr);
    ~TFMMCGEPO() override;

    // Name: the family; Mode: its mode (0, or 100/200 for receivables and
    // payables); IsPrint: the print dialog instead of the inquiry.
    void Execute(const QString& Name, int Mode, bool IsPrint);

    // Called with the family (and print flag) this program lacks.
    std::function<void(const QString& Name, bool IsPrint)> OnScreenMissing;

    // The slip inquiry of a drill-down: Cond as the inquiry filled it;
    // Back runs when the slip inquiry has ended (the report inquiry opens
    // again). Without one the drill-down is named through OnScreenMissing
    // ("SLIPINQUIRY") and the inquiry opens again at once.
    using TSlipInquiryFunc = std::function<void(TFMMCGEPO* Controller, const TLK_APIPDT& Cond, std::function<void()> Back)>;
    static void SetSlipInquiryFunc(TSlipInquiryFunc Func);

    QString FName;
    int FMode = 0;
    bool FIsPrint = false;
    // The last result of an inquiry (Return).
    Word FLastReturn = 0;
    TLK_APIPDT FAPIPDT;
    TAPJigyoRec FAPJigyoRec{};
    QPoint FPoint{1, 2};
    QPointer<TFMCFTori> FTori;
    QPointer<TFMCFJigyo> FJigyo;
    // The balance list ("KAKEKIN", mode 100 or 200): its conditions and the
    // screen open now.
    TAPKakekinRec FAPKakekinRec{};
    QPointer<TFMCKKakekin> FKakekin;
    // The collection and payment schedules ("YOTEI", mode 100 or 200): the
    // inquiry open now.
    QPointer<TFMCFYotei> FYotei;
    // The monthly goods stock report's inquiry open now ("GODSZAIKO").
    QPointer<TFMCFGoodsZaiko> FGoodsZaiko;

private:
    void End();
    void OpenJigyo(bool FromDenpyo);
    void JigyoClosed();
    void OpenKakekin(bool FromDenpyo);
    void KakekinClosed();
    void OpenGoodsZaiko(bool IsPrint);
};
