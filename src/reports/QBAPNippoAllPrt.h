#pragma once
// TFMAPNippoAllPrt: "売上日報の一括印刷" / "仕入日報の一括印刷" - the seven
// daily reports of one side for one day: each ticked, with its conditions
// and a preview, printed in their fixed order to the printer or into one
// PDF file. Ticks and conditions are remembered per side and report.
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TaaInputDate;
class TLabel;
class TssButton;
class TssCheckBox;

class TFMAPNippoAllPrt : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPNippoAllPrt(TComponent* AOwner = nullptr);
    ~TFMAPNippoAllPrt() override;

    // Shows the dialog without waiting; true when the last key is 13
    // (false at that moment).
    bool Execute(int LK_Mode);

    // The condition dialog of an entry (tests replace it): true with Rec
    // changed.
    using TCondFunc = std::function<bool(TFMAPNippoAllPrt* Dialog, int Mode, TAPNippoRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);

    int FMode = 100;
    TAPNippoRec FAPRecAry[8]{}; // entries 1..7
    TssCheckBox* chkNippo[8] = {};
    TssButton* btnJoken[8] = {};
    TssButton* btnPreview[8] = {};
    QGroupBox* gbYMD = nullptr;
    TaaInputDate* ipdYMD = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnCancel = nullptr;

    // The settings sections: the ticks of the side, the conditions of a
    // report mode.
    QString TickSection() const;
    static QString ModeSection(int Mode);

    int Day() const;
    bool CheckDay();
    void TickChanged();
    void JokenClick(int No);
    void PreviewClick(int No);
    // Prints the ticked entries; false when a report was cancelled.
    bool PrintClick();
    void PdfClick();
    void WriteTicks();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    bool MayOutput() const;
    void DateExit();
};
