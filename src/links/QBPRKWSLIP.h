#pragma once
// TFMQBPRKWSLIP: "ＱＢ２データの仕訳リスト", the pending journal entries of a
// journal-making run, each followed by the slip lines behind it. A journal
// takes two lines, a slip line one; every journal starts on an even line
// (an odd number of slip lines is closed by an empty slip row), 56 lines a
// page, and a page that is not full ends with the closing mark.
// The helpers at the top are the heading shared with the trade-kind totals
// (TFMQBPRKWSLIPTRADE).
#include "report/QBPR_0xx.h"

#include <QHash>
#include <QList>
#include <QString>

class TDMQBSTKWSLIP;
struct TKW_SLIP;
struct TKW_DENPYO;

// The check lists' sub-titles, print date ("6.4.5") and time ("( 9:05)"),
// the edition's name applied.
// A yyyymmdd date in an era pattern ("ze.zm.zd", "zm.zd"); empty for no
// date or an impossible one.
QString KwEraText(const QString& Pattern, int Ymd);
QString KwCheckListSubTitle2();
// The print date of a day: era year, month and day without padding.
QString KwCheckListPrintDate(TDateTime Day);
QString KwCheckListPrintTime();
// "（%14.14s ）" of an amount as "#,0".
QString KwCheckListTaxText(double Value);
// The "（注）" note of the lists: empty when every posting rule is on.
bool KwAllTradeKindsPosted(const TDMQBSTKWSLIP& DM);

// The heading every journal list prints (the pending journals' lists and
// the posted journals' list): the two sub-titles, the print date and time.
// Rule shapes of the base are hidden.
class TFMQBPRKWListBase : public TFMQBPR_032 {
public:
    explicit TFMQBPRKWListBase(TComponent* AOwner = nullptr);

    TssQRLabel* qlbSubTitle1 = nullptr;
    TssQRLabel* qlbSubTitle2 = nullptr;
    TssQRLabel* qlbTime = nullptr;

protected:
    // At the start of a print: SubTitle1 (the edition's name applied), the
    // second sub-title, the PC's date and time.
    void FillListHead(const QString& SubTitle1);
};

// One printed record of the journal list.
struct TKwListRow {
    enum Kind { Journal, Slip, EmptySlip, Closing };
    Kind RowKind;
    int Index; // lstSiwak (Journal) or lstDenpyo (Slip) position; -1 else
    bool NewPage; // the row opens a new page
};

class TFMQBPRKWSLIP : public TFMQBPRKWListBase {
public:
    explicit TFMQBPRKWSLIP(TComponent* AOwner = nullptr);
    ~TFMQBPRKWSLIP() override;

    // 121 at once without journal lines, else 13 printed or 3 cancelled.
    Word Execute(TDMQBSTKWSLIP* LK_DM);

    // The record feed over the journal and slip lines of DM.
    static QList<TKwListRow> FeedPlan(const TDMQBSTKWSLIP& DM);
    static constexpr int kLinesPerPage = 56;

    TssQRBand* qbndColHead = nullptr;
    TssQRBand* qbndDetail = nullptr;
    TssQRChildBand* qbndSiwak = nullptr;
    TssQRChildBand* qbndDenpyo = nullptr;
    TssQRLabel* qlbPeriod = nullptr;
    TssQRLabel* qlbNote1 = nullptr;
    TssQRLabel* qlbNote2 = nullptr;

    Word wKey = 3;
    int iSiwRec = 0;
    int iDenRec = 0;
    int iDenGyo = 0;
    int iSiwakNo = 0;
    int iEOF = 0;
    int iGyo = 0;
    bool bSiwak = false;
    bool bDenpyo = false;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

    // The period text "期間：ze.zm.zd ～ ze.zm.zd" (empty without a period).
    static QString PeriodText(int TairyuYmd, int TrdYmd);

private:
    TDMQBSTKWSLIP* FDM = nullptr;
    QList<TKwListRow> FPlan;
    int FRow = -1;
    QHash<QString, TssQRLabel*> FItems;
    TssQRLabel* Item(TssQRControl* Band, const QString& Name, int Left, int Top, int Width, TAlignment A, int Size = 8);
    void Set(const QString& Name, const QString& Text);
    void FillSiwak(const TKW_SLIP& S);
    void FillDenpyo(const TKW_DENPYO& D, const TKW_SLIP* S);
    const TKW_SLIP* JournalOf(int SiwakNo) const;
};
