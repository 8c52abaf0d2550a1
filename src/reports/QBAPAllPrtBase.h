#pragma once
// TFMAPAllPrtBase: the frame of the batch-print dialogs of the report
// families: the output month ("出力年月") with its note, the buttons
// "SkyPDF", "印刷開始" and "ｷｬﾝｾﾙ", the print run over the ticked entries in
// their fixed order as one job (the print-log sequence and the title list
// handed from one report to the next), the same run into one PDF file, the
// output right of the dialog's menu, and the one transaction that marks the
// printed months. A dialog adds its entries and what a run stores.
#include "shell/TFMWGPR_031.h"

#include <cstdint>
#include <functional>

class QGroupBox;
class TFDConnection;
class TLabel;
class TssButton;
class TssComboBox;

class TFMAPAllPrtBase : public TFMWGPR_031 {
    Q_OBJECT

public:
    ~TFMAPAllPrtBase() override;

    QGroupBox* gbKikan = nullptr;
    TssComboBox* cbxKikan = nullptr;
    TLabel* lblMsg = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnCancel = nullptr;

    // The chosen month (PROC_YM), 0 when none.
    virtual int SelectedYM() const = 0;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

protected:
    // The period group across Width at the top, with the note beside the
    // month; the buttons are made and placed by PlaceButtons, which the
    // dialog calls once its entries stand.
    TFMAPAllPrtBase(TComponent* AOwner, const QString& PeriodNote, int Width);
    // The buttons at Top across Width (PDF left, print and cancel right);
    // the client area ends below them.
    void PlaceButtons(int Top, int Width);

    virtual int EntryCount() const = 0;
    virtual bool EntryTicked(int No) const = 0;
    // The month of the dialog into the entries' conditions.
    virtual void CopyPeriod() = 0;
    // Prints entry No with the sequence and titles the previous report
    // left (taking back its own); false ends the run with nothing stored.
    virtual bool RunEntry(int No, std::int64_t& Seq, QString& Titles) = 0;
    // After every ticked entry printed: the ticks, the month marks, the key.
    virtual void AfterRun(int ProcYM) = 0;

    // The print run: the buttons are disabled while it runs (enabled again
    // however it ends); false when an entry ended it or output is not
    // allowed here.
    bool RunPrint();
    // The same run into one PDF file of as many reports as are ticked.
    void RunPdf();
    // Work runs in one transaction of the company database; a database
    // error rolls back and is told (false).
    bool StoreMarks(const std::function<void(TFDConnection* Conn)>& Work);
    bool MayOutput() const;

private:
    bool FRunning = false;
};
