#pragma once
// The numbered intermediate report bases. They only add background ruling
// to a list base (TFMQBPR_051: a complete fixed statement page on the
// A4 base) and have no code of their own; derived reports inherit
// everything else.
#include "report/QBPR_011.h"
#include "report/QBPR_031.h"

#include <vector>

// Ruling of the intermediate bases: report-level shapes placed in design
// pixels at 96 per inch.
struct TQBPRRule {
    TssQRShapeType Kind;
    int Left, Top, Width, Height;
    int PenWidth;
};

// B4 landscape, seven ruled rows of 45 pixels.
class TFMQBPR_012 : public TFMQBPR_011 {
public:
    explicit TFMQBPR_012(TComponent* AOwner = nullptr);
    ~TFMQBPR_012() override;
    std::vector<TssQRShape*> Rules;
};

// B4 landscape, eleven ruled rows of 30 pixels.
class TFMQBPR_013 : public TFMQBPR_011 {
public:
    explicit TFMQBPR_013(TComponent* AOwner = nullptr);
    ~TFMQBPR_013() override;
    std::vector<TssQRShape*> Rules;
};

// B4 landscape, six boxes of 60 pixels; a lower footer.
class TFMQBPR_014 : public TFMQBPR_011 {
public:
    explicit TFMQBPR_014(TComponent* AOwner = nullptr);
    ~TFMQBPR_014() override;
    std::vector<TssQRShape*> Rules;
};

// B4 landscape, fifteen ruled rows of 24 pixels.
class TFMQBPR_015 : public TFMQBPR_011 {
public:
    explicit TFMQBPR_015(TComponent* AOwner = nullptr);
    ~TFMQBPR_015() override;
    std::vector<TssQRShape*> Rules;
};

// B4 landscape, ten ruled rows of 32 pixels; a higher header and footer.
class TFMQBPR_016 : public TFMQBPR_011 {
public:
    explicit TFMQBPR_016(TComponent* AOwner = nullptr);
    ~TFMQBPR_016() override;
    std::vector<TssQRShape*> Rules;
};

// B4 portrait, thirteen ruled rows of 40 pixels.
class TFMQBPR_032 : public TFMQBPR_031 {
public:
    explicit TFMQBPR_032(TComponent* AOwner = nullptr);
    ~TFMQBPR_032() override;
    std::vector<TssQRShape*> Rules;
};

// B4 portrait with a time label under the date.
class TFMQBPR_033 : public TFMQBPR_031 {
public:
    explicit TFMQBPR_033(TComponent* AOwner = nullptr);
    ~TFMQBPR_033() override;
    TssQRLabel* qlblTime;

    // Title: the report, heading and window title; the heading gets the
    // date and the time of day ("( 9:05)", a leading zero as a blank).
    void SetTitleAndPrintTime(const QString& Title);
};

// A complete one-page statement on A4 portrait (10 mm margins): titles,
// approval boxes, the table frame with its headings and 27 rules, row
// numbers, the total row and the foot labels, all on the report.
class TFMQBPR_051 : public TFMQBPR_001 {
public:
    explicit TFMQBPR_051(TComponent* AOwner = nullptr);
    ~TFMQBPR_051() override;
    TssQRLabel* qlblMainTitle;
    TssQRLabel* qlblSyogo;
    TssQRShape* qshpSyogoLine;
    TssQRLabel* qlblFiscalYear;
    TssQRShape* qshpFiscalYearLine;
    TssQRLabel* qlblPageNo;
    TssQRShape* qshpPageNo;
    TssQRLabel* qlblMaru;
    TssQRShape* qshpOuin[6];   // qshpOuin_01 .. qshpOuin_06
    std::vector<TssQRLabel*> OuinCaptions;
    TssQRShape* qshpMain;
    std::vector<TssQRShape*> VertLines;
    // The line under "相手先" over the name and address columns.
    TssQRShape* qshpHeadLine;
    std::vector<TssQRLabel*> Headings;
    TssQRLabel* qlblYen;
    TssQRShape* qshpHorLine[27]; // qshpHorLine_01 .. qshpHorLine_27
    std::vector<TssQRLabel*> RowNumbers;
    TssQRLabel* qlblTotal;
    std::vector<TssQRShape*> CancelStrokes;
    TssQRLabel* qlblTotal_Gaku;
    TssQRLabel* qlblPrintDate;
    TssQRLabel* qlblHou;
    TssQRLabel* qlblVRM;
    TssQRLabel* qlblCode;
};
