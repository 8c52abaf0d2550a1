#pragma once
// TFMQBPRUTIWAKE: the printed account breakdown statement of receivables
// "売掛金（未収入金）の内訳書" (③, （法0302-3）) or payables
// "買掛金（未払金・未払費用）の内訳書" (⑨, （法0302-9）) of one processing
// month, on the ruled form of 26 rows a page (TFMQBPR_051). Its rows are
// the partners of UtiwakeCollectRows with their closing balances, laid out
// by the settings of section "KAMOKUUTIWAKE" (account column, names split
// over two lines, totals, seal boxes, period, print time, page number, a
// diagonal over the empty rows of the last page).
#include "links/QBDMUTIWAKE.h"
#include "report/QBPR_0xx.h"
#include "util/ssList.h"

#include <QString>

// One printed row.
class TMeisaiData : public TObject {
public:
    QString sCSTM_NM_01;
    QString sCSTM_NM_02;
    QString sADDRESS1;
    QString sADDRESS2;
    Currency cTOU_ZAN;
};

// The rows of a statement (owns them) with a cursor.
class TMeisaiArray : public TssArray {
public:
    TMeisaiArray() { SetIsOwner(true); }
    int iCurrentIndex = 0;
    bool bEof = true;
    // Appends a new empty row; its index.
    int AddObject();
    TMeisaiData* Items(int Index) { return static_cast<TMeisaiData*>(GetObject(Index)); }
    TMeisaiData* Current() { return Items(iCurrentIndex); }
    bool Eof() const { return bEof; }
    // Index 0; at the end when empty.
    void First();
    // On to the next row; at the last row it stays there and sets the end.
    void Next();
};

class TFMQBPRUTIWAKE : public TFMQBPR_051 {
public:
    static constexpr int kRowsPerPage = 26;

    explicit TFMQBPRUTIWAKE(TComponent* AOwner = nullptr);
    ~TFMQBPRUTIWAKE() override;

    // Statement LK_CHOHYO ("URIKAKE"/"KAIKAKE") of month LK_READ_YM
    // (yyyymm), LK_TERN_TITLE the fiscal-year text (with "（中間申告）" for an
    // interim return), LK_IS_TYUKAN the interim return: 13 printed (or
    // previewed, or written as PDF), 3 cancelled or failed (the error was
    // shown).
    Word Execute(const QString& LK_CHOHYO, const QString& LK_TERN_TITLE, int LK_READ_YM, bool LK_IS_TYUKAN);

    // The two lines of a partner's name: the first 17 display columns, then
    // the next 20 after the first line's width (a full-width character
    // never split); the rest is not printed.
    static void SplitName(const QString& Name, QString& Line1, QString& Line2);
    // The account column of row Line (1-based on its page) by ItemnmStyle
    // and Itemnm2.
    static QString ItemCaption(const QString& Chohyo, const TUtiwakeIni& Ini, int Line);
    // The period line of the heading (empty: not shown).
    static QString PeriodText(const TUtiwakeIni& Ini, const QString& TernTitle, bool IsTyukan);
    // The print time "R 6. 4.15 (09:05)" of a date and time.
    static QString PrintTimeText(int Ymd, int Hour, int Minute);
    // The print time of a moment: its date and the clock's hours and minutes
    // (the seconds dropped, as a clock shows them).
    static QString PrintTimeText(TDateTime Now);

    QString sCHOHYO;
    QString sTERN_TITLE;
    int iREAD_YM = 0;
    bool bIS_TYUKAN = false;
    Word wResultkey = 3;
    TMeisaiArray MeisaiArray;
    Currency cAll_Total;
    Currency cPage_Total;
    int iLineCnt = 1;
    int iFullCnt = 1;
    bool bPrint_End = false;
    TUtiwakeIni Ini;

    // The printed rows' labels of the form, line 1 and 2 of each column.
    struct TRowLabels {
        TssQRLabel* Item[2];
        TssQRLabel* Name[2];
        TssQRLabel* Address[2];
        TssQRLabel* Balance;
    };
    TRowLabels RowLabels[kRowsPerPage];
    // The diagonal over the empty rows of the last page.
    TssQRShape* qshpYohaku = nullptr;
    TssQRBand* qbndDetail = nullptr;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

    // The number of pages the rows take (one for none).
    int PageCountOfRows() const;

private:
    void MakeRows();
    void SetHeading();
    // Fills the form for page Page (1-based) before it is drawn.
    void FillPage(int Page);
    int FPagesFed = 0;
};
