#pragma once
// TFMQBAPGeppo1: the condition dialog of the single-key monthly reports
// (order, code range, rank range, zero conditions, quantity decimals) on a
// working copy of the condition record; the record goes back only on OK.
// Through Execute2 it offers "改ページ設定", whose changed setting closes
// the dialog so that the caller opens the right dialog for the new mode.
// TFMQBAPGeppo2 (QBAPGeppo2.h) builds on it for the two-key and page-break
// reports. Refused entries only move the focus; nothing is said.
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class QWidget;
class TLabel;
class TPanel;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TssRadioButton;

class TFMQBAPGeppo1 : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPGeppo1(TComponent* AOwner = nullptr);
    ~TFMQBAPGeppo1() override;

    bool Execute(int LK_Mode, TAPGeppoRec& LK_Find_Rec);
    bool Execute2(int LK_Mode, TAPGeppoRec& LK_Find_Rec, int& LK_TagNo);

    // The page-break setting dialog (tests replace it): answers 13 with a
    // changed TagNo, else 3.
    using TNextPageFunc = std::function<Word(TFMQBAPGeppo1* Dialog, int Mode, int& TagNo)>;
    static void SetNextPageFunc(TNextPageFunc Func);

    int FMode = 101;
    TAPGeppoRec FFindRec{};
    QString FOldValue;
    int FTagNo = 0;
    bool IS_SLNXPage = false;
    bool OldGeppoYes = false;
    bool FConfirmed = false;
    bool FTagChanged = false;

    QGroupBox* gbSort = nullptr;
    TssComboBox* cbxSortMode = nullptr;
    TssRadioButton* rdbAscend = nullptr;
    TssRadioButton* rdbDescend = nullptr;
    QGroupBox* gbRange = nullptr;
    QWidget* pnlRangeStart = nullptr;
    QWidget* pnlRangeEnd = nullptr;
    TLabel* lblStart = nullptr;
    TLabel* lblEnd = nullptr;
    TssEdit* edtCodeStart = nullptr;
    TssEdit* edtCodeEnd = nullptr;
    TPanel* pnlNameStart = nullptr;
    TPanel* pnlNameEnd = nullptr;
    TssButton* btnCodeStart = nullptr;
    TssButton* btnCodeEnd = nullptr;
    QGroupBox* gbRank = nullptr;
    TssEdit* edtRankStart = nullptr;
    TssEdit* edtRankEnd = nullptr;
    QGroupBox* gbJyoken = nullptr;
    TssCheckBox* chkTogetuZero = nullptr;
    TssCheckBox* chkTokiZero = nullptr;
    QGroupBox* gbDecimal = nullptr;
    TssComboBox* cbxDecimal = nullptr;
    TssButton* btnNextPage = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // The sort list of a mode: items and the sort mode of each.
    static QStringList SortItems(int Mode, QList<int>* Modes = nullptr);
    // The window caption of a mode.
    static QString CaptionOf(int Mode);

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void SortModeChange();
    // Leaving a code edit.
    virtual void CodeExit(TssEdit* Edit);
    void OKClick();
    void NextPageClick();

protected:
    // Derived dialogs build on the controls and run the creation themselves.
    TFMQBAPGeppo1(TComponent* AOwner, bool RunCreate);
    // The key kind of the range edits and whether their names are looked up.
    virtual int RangeKeyKind() const;
    virtual bool LooksUpNames() const;
    virtual bool ShowsDecimals() const;
    // Builds and lays the controls out for FMode and the record.
    virtual void Arrange();
    virtual void LoadControls();
    // Checks that may refuse OK (the focus then moves).
    virtual bool CheckCodes();
    virtual void StoreControls();
    // Looks the code of an edit up; answers whether it was found, the name
    // and, for goods, the sequence number.
    bool LookUp(const QString& Code, int Kind, QString& Name, int& GoodsSeq) const;
    TPanel* NameOf(TssEdit* Edit) const;
    bool Run(int Mode, TAPGeppoRec& Rec, bool PageButton, int TagNo);
    int LayoutBottom(int Top);
    QGroupBox* NewGroup(const QString& Caption);
    TssEdit* NewRankEdit(QWidget* Parent, const QString& Name, int X);
    // A code row: its container with the edit, the name panel and the list
    // button laid out by SetCodeRangePanelKind.
    QWidget* NewCodeRow(QWidget* Parent, const QString& Suffix, TssEdit*& Edit, TPanel*& Name, TssButton*& Button);
    void Pick(TssEdit* Edit, int Kind);
};
