#pragma once
// TFMCFTanjo: "誕生日問合せ", the customers whose representative has a
// birthday in a month-day range, optionally only those whose average
// monthly sales reach a threshold; F8 prints their address labels. A
// stored birth date that does not exist is shown blank (the list goes on).
#include "masters/QBAPTanjo.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TDMTanjo;
class TLabel;
class TssStringGrid;

// One row of the list.
struct TTanjoRow {
    int CSTM_CD = 0;
    char16_t CSTM_NM[33] = {};
    char16_t BRANCH_NM[33] = {};
    char16_t DAIHYO_POST_NM[21] = {};
    char16_t DAIHYO_NM[25] = {};
    char16_t SEX[3] = {};
    char16_t BIRTH[11] = {};
    int AGE = 0;
};

class TFMCFTanjo : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMCFTanjo(TComponent* AOwner = nullptr);
    ~TFMCFTanjo() override;

    // Shows the screen modeless; it frees itself when closed.
    void Execute();
    Word Return(int LK_Code);

    // The condition dialog (tests replace it): 13 with Rec changed.
    using TCondFunc = std::function<Word(TFMCFTanjo* Screen, TAPTanjoRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);
    // The label style dialog of F8 (tests replace it).
    using TLabelFunc = std::function<void(TFMCFTanjo* Screen, const QStringList& Codes)>;
    static void SetLabelFunc(TLabelFunc Func);

    TLabel* lblTanjo = nullptr;
    TLabel* lblGessyo = nullptr;
    TLabel* lblOkyaku = nullptr;
    TssStringGrid* sgrTanjo = nullptr;

    TAPTanjoRec Cond;
    QList<TTanjoRow> Rows;
    // Reads the list with Cond on the PC's date PcYmd and the working date.
    void BuildList(int PcYmd = 0);
    // Whether month-day Md falls in Cond's range.
    static bool InRange(int Md, int BeginMD, int EndMD);
    // The birth date text and age of a stored birth date on PcYmd; an
    // invalid date gives an empty text and age 0.
    static void BirthText(int BirthYmd, int PcYmd, QString& Text, int& Age);
    // Opens the condition dialog; false after cancel.
    bool AskConditions();
    void PrintLabels();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    TDMTanjo* FDM = nullptr;
    bool FFirst = true;
    Word FRetKey = 0;
    QList<int> FOrder;
    void SetCaptions();
    void ShowRows();
    void ApplyColumnOrder();
    void SetKeys();
};
