#pragma once
// TFMQBAPSUII: the conditions of one trend report - the period (from the
// start of the fiscal year or the latest twelve months), the code range
// of the key (in a two-key mode the group; from the inquiry exactly one
// group), the order and its direction, the ranking range, the thresholds
// of abnormal ratios and the two zero checks. Wrong entries only move the
// focus back; nothing is said.
#include "report/QBReportConds.h"
#include "reports/QBAPPartnerRange.h"

class QGroupBox;

class TFMQBAPSUII : public TFMAPPartnerRange {
    Q_OBJECT

public:
    explicit TFMQBAPSUII(TComponent* AOwner = nullptr);
    ~TFMQBAPSUII() override;

    // True after OK with the edited record written back; false leaves the
    // record alone.
    bool Execute(int LK_ModeEx, TAPSuiiRec& LK_APRec, bool LK_FromMenu);

    // The caption of a key kind: 担当者, 得意先, 仕入先, 商品, 部門, the
    // category name, 商品組.
    static QString GetMasterName(int LK_MasterKind);
    // The row key of a two-key mode.
    static int GetSubMasterKind(int LK_ModeEx);
    // The name of a code of a key kind in the user's group; false (and an
    // empty name) when there is none.
    static bool KeyName(int KeyKind, const QString& Code, QString& Name);
    // Opens the selection list of a key kind at the edit's code.
    static int PickKeyCode(int KeyKind, TssEdit* Edit, TComponent* Owner);

    QGroupBox* gbKey1 = nullptr;
    TssRadioButton* rbtKisyu = nullptr;
    TssRadioButton* rbtTyokkin = nullptr;
    QGroupBox* gbKey2 = nullptr;
    TLabel* lblStart = nullptr;
    TLabel* lblEnd = nullptr;
    TssEdit* edtCodeStart = nullptr;
    TLabel* pnlCodeStart = nullptr;
    TssButton* btnListStart = nullptr;
    TssEdit* edtCodeEnd = nullptr;
    TLabel* pnlCodeEnd = nullptr;
    TssButton* btnListEnd = nullptr;
    // The guide picture beside lblMsg (two-key modes).
    TLabel* imgMsg = nullptr;
    TLabel* lblMsg = nullptr;
    QGroupBox* gbToku = nullptr;
    // The order box of the base (gbSort, rdbAscend, rdbDescend).
    QGroupBox* gbKey3 = nullptr;
    TssRadioButton* rbAsc = nullptr;
    TssRadioButton* rbDesc = nullptr;
    QGroupBox* gbKey4 = nullptr;
    TssEdit* edtRankingStart = nullptr;
    TssEdit* edtRankingEnd = nullptr;
    QGroupBox* gbKey5 = nullptr;
    TLabel* lblIjyouchi = nullptr;
    TssEdit* edtAbnormalLess = nullptr;
    TLabel* lblLess = nullptr;
    TssEdit* edtAbnormalMore = nullptr;
    TLabel* lblMore = nullptr;
    QGroupBox* gbKey6 = nullptr;
    TssCheckBox* chkTogetuZeroDataVisible = nullptr;
    TssCheckBox* chkTokiZeroDataVisible = nullptr;
    TssButton* btnOK = nullptr;

    int FLK_ModeEx = 151;
    TAPSuiiRec FLK_APRec{};
    bool FLK_FromMenu = false;
    bool FLK_IsOneDimension = true;
    QString CAT_NM;
    bool FIsEmpty = false;
    bool FIsKikanChange = false;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The sort list of the period choice, and the mapping of its items.
    void FillSortModes();
    TSuiiSortMode IndexToSortMode(int Index) const;
    int SortModeToIndex(TSuiiSortMode Mode) const;
    void SetRankingEnabled();
    void rbtShukei();
    // The name caption of a code edit (open bounds named).
    void ShowCodeName(bool IsStart);
    void pnlExit(bool IsStart);
    void btnOKClick();
    // The checks made when the focus leaves a group.
    void gbKey2Exit();
    void gbKey4Exit();
    void gbKey5Exit();

private:
    int KeyKind() const;     // of the code range
    int RowKeyKind() const;  // of the code and initial orders
    bool InitialOffered() const;
    void SetPeriodCaptions();
    void ArrangeLayout();
    void GroupFocusLeft(QWidget* Old, QWidget* Now);
};
