#pragma once
// TFMAPGeppoAllPrt: "売上月報の一括印刷" / "仕入月報の一括印刷" - the 29
// monthly reports of one side (27 monthly reports and the two balance
// lists) for one month: each ticked, with its conditions and a preview,
// printed in their fixed order as one job or into one PDF file. Ticks,
// conditions, the old-variant switch and the page-break choices are
// remembered in the company settings file; a completed run marks the month
// as printed for the side (QB_MOSINFO.KND_PRT_GEPPO).
#include "report/QBReportConds.h"
#include "reports/QBAPAllPrtBase.h"

#include <functional>

class QGroupBox;
class TLabel;
class TssButton;
class TssCheckBox;
class TssComboBox;

class TFMAPGeppoAllPrt : public TFMAPAllPrtBase {
    Q_OBJECT

public:
    static constexpr int kEntries = 29;

    explicit TFMAPGeppoAllPrt(TComponent* AOwner = nullptr);
    ~TFMAPGeppoAllPrt() override;

    // Shows the dialog without waiting (LK_Mode 100 sales, 200 purchases).
    void Execute(int LK_Mode);

    // The condition dialogs of the monthly entries (tests replace them).
    // Kind: 1 the single-key dialog, 2 the two-key dialog; PageBreak: the
    // dialog is opened with its page-break choice (TagNo may change).
    using TCondFunc =
        std::function<bool(TFMAPGeppoAllPrt* Dialog, int Kind, int Mode, TAPGeppoRec& Rec, bool PageBreak, int& TagNo)>;
    static void SetConditionFunc(TCondFunc Func);
    // The balance-list condition dialog: answers 13 with Rec changed.
    using TKakekinCondFunc = std::function<Word(TFMAPGeppoAllPrt* Dialog, int Mode, TAPKakekinRec& Rec)>;
    static void SetKakekinConditionFunc(TKakekinCondFunc Func);

    int FMode = 100;
    bool OldGeppoYes = false;
    int FViewStartIdx = 60;
    // The monthly condition records by their tag (report mode mod 100: 1..22,
    // 31..35 the old variant and page breaks, 40..44 the new two-key ones).
    TAPGeppoRec FAPGeppo[45]{};
    // The balance lists (entries 28 and 29).
    TAPKakekinRec FAPKakekin1{};
    TAPKakekinRec FAPKakekin2{};
    // Entry n (1..29): its current tag and whether the company uses it.
    int FTag[kEntries + 1] = {};
    bool FUsable[kEntries + 1] = {};
    TssCheckBox* chkGeppo[kEntries + 1] = {};
    TssButton* btnJoken[kEntries + 1] = {};
    TssButton* btnPreview[kEntries + 1] = {};
    TLabel* lblGroup[7] = {};

    // The settings sections and keys.
    QString TickSection() const;
    static QString ModeSection(int Mode);
    QString PageBreakKey(int Entry) const;
    // Caption of an entry or group heading on this side.
    QString SideText(const QString& SalesText) const;
    // The chosen month (PROC_YM), 0 when none.
    int SelectedYM() const override;
    // The month shown first: the first of processing months 60, 61, 62 not
    // yet printed on this side, else today's month, else the last listed.
    int InitialMonthIndex() const;

    void TickChanged(int No);
    void KikanChange();
    void JokenClick(int No);
    void PreviewClick(int No);
    // Prints the ticked entries; false when a report was cancelled or
    // failed (nothing is stored then).
    bool PrintClick();
    void PdfClick();
    void WriteTicks();
    // Marks the month as printed for the side; false on a database error
    // (told to the user).
    bool MarkMonth(int ProcYM);
    // What the month's KND_PRT_GEPPO becomes after this side printed.
    static int NextPrintedState(int Current, bool Sales);

    // Loads the record of an entry's current tag from its mode section.
    void LoadRecord(int No);
    void WriteGeppoRecord(int Mode, const TAPGeppoRec& Rec);
    void WriteKakekinRecord(int Mode, const TAPKakekinRec& Rec);
    static void ReadKakekinRecord(int Mode, TAPKakekinRec& Rec);

    void FormShow(TObject* Sender) override;

protected:
    int EntryCount() const override { return kEntries; }
    bool EntryTicked(int No) const override;
    void CopyPeriod() override { CopyMonth(); }
    // Runs the report of an entry; true when it printed or had nothing.
    bool RunEntry(int No, std::int64_t& Seq, QString& Titles) override;
    void AfterRun(int ProcYM) override;

private:
    void SetEntryTag(int No, int Tag);
    bool AskGeppo(int Kind, int Mode, TAPGeppoRec& Rec, bool PageBreak, int& Tag);
    void CopyMonth();
};
