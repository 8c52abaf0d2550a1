#pragma once
// TFMAPSuiiAllPrt: "推移表の印刷" - the 22 trend tables of the sales side
// for one month: each ticked, with its own conditions and a preview,
// printed in their fixed order as one job or into one PDF file. Ticks and
// conditions are remembered in the company settings file; a completed run
// marks the printed months (QB_MOSINFO.KND_PRT_SUII).
#include "report/QBReportConds.h"
#include "reports/QBAPAllPrtBase.h"

#include <functional>

class QGroupBox;
class TLabel;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssPageControl;
class TssTabSheet;

class TFMAPSuiiAllPrt : public TFMAPAllPrtBase {
    Q_OBJECT

public:
    explicit TFMAPSuiiAllPrt(TComponent* AOwner = nullptr);
    ~TFMAPSuiiAllPrt() override;

    // Shows the dialog without waiting (LK_Mode 100).
    void Execute(int LK_Mode);

    // The condition dialog of a table (tests replace it): true with Rec
    // changed.
    using TCondFunc = std::function<bool(TFMAPSuiiAllPrt* Dialog, int Mode, TAPSuiiRec& Rec)>;
    static void SetConditionFunc(TCondFunc Func);

    int FMode = 100;
    Word FRetKey = 0;
    int FViewStartIdx = 60;
    // The records of the tables by tag - 51: FAPTokuUri ... 72: FAPAreaAra.
    TAPSuiiRec FAPSuii[22]{};
    TAPSuiiRec& RecOf(int Tag) { return FAPSuii[Tag - 51]; }
    // Check box, condition and preview button of entry n (1..22, tag n+50).
    TssCheckBox* ckx[23] = {};
    TssButton* btnJoken[23] = {};
    TssButton* btnPrv[23] = {};
    // The pages "売上推移表" (entries 1-11) and "粗利推移表" (12-22).
    TssPageControl* pgcMain = nullptr;
    TssTabSheet* tabUri = nullptr;
    TssTabSheet* tabArari = nullptr;
    QGroupBox* gbUri = nullptr;
    QGroupBox* gbArari = nullptr;
    TLabel* lblKey[2][6] = {};

    QString TickSection() const;
    static QString ModeSection(int Mode);
    int SelectedYM() const override;

    void ckxSuiiClick(int No);
    void cbxKikanChange();
    void btnJokenClick(int No);
    void btnPrvClick(int No);
    // The print run; false when a table was cancelled or failed (a table
    // without rows is skipped).
    bool btnPrintClick();
    void btnSkyPDFClick();
    // Marks the printed months; false on a database error (told).
    bool MarkMonths(int ProcYM);
    // Loads a table's record from its section, code texts in their form.
    void LoadRecord(int No);
    // The stored form of a code text of a table's first or second key.
    static QString FormatSuiiCode(int Tag, bool SecondKey, const QString& Code);

    // Page 0 (sales) or 1 (gross profit), the focus on its first usable
    // table.
    void ShowPage(int Page);
    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

protected:
    int EntryCount() const override { return 22; }
    bool EntryTicked(int No) const override;
    void CopyPeriod() override;
    bool RunEntry(int No, std::int64_t& Seq, QString& Titles) override;
    void AfterRun(int ProcYM) override;
};
