#pragma once
// TFMQBCFMOTOTUKIBETU: the first screen of the ledger inquiry from the
// menu. Left: the customers or suppliers, filtered by the kana-row tabs or
// by search conditions; right, under "月 別 計 上 額 一 覧": the debit,
// credit and balance of the current partner month by month, from its
// monthly totals. Choosing a month closes the screen with partner and
// month; the controller opens the ledger for them.
#include "core/QBMasterRecords.h"
#include "masters/QBSLPartnerList.h"
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <QVariant>

class QWheelEvent;
class TPanel;
class TssSplitter;
class TssStringGrid;
class TssTabControl;

// The tab and search conditions kept between two openings of the screen.
using TSearch_Rec = TQBSLPartner_AP_Rec;

// One month of the month list: its debit, credit and balance.
struct TMotoMonthRow {
    int ProcYM = 0;
    Currency Debit;
    Currency Credit;
    Currency Balance;
};

// One partner of the list.
struct TMotoPartnerRow {
    int CSTM_CD = 0;
    QString INITIAL_WORD;
    QString CSTM_NM;
    QString BRANCH_NM;
    int START_YM = 0;
};

class TFMQBCFMOTOTUKIBETU : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFMOTOTUKIBETU(TComponent* AOwner = nullptr);
    ~TFMQBCFMOTOTUKIBETU() override;

    // Shows the screen modeless, positioned on partner piCstmCD.
    void Execute(int piCstmCD, const TLK_APIPDT& pLK_APIPDT);
    // wKey; the chosen partner and the record with the chosen month
    // (partner codes -1, name empty).
    Word Return(int& piCstmCD, TLK_APIPDT& pLK_APIPDT);
    TSearch_Rec LK_APRecord() const;
    void SetLK_APRecord(const TSearch_Rec& Value);

    // ---- controls ----
    TssTabControl* TabToku = nullptr;
    TssStringGrid* dbgToku = nullptr;
    // Between the partner half and the month half.
    TssSplitter* splToku = nullptr;
    TPanel* pnlMotoHead = nullptr;
    TPanel* pnlTokuName = nullptr;
    // The side margins of the month half, left and right of grdMoto.
    TPanel* pnlMotoLeft = nullptr;
    TPanel* pnlMotoRight = nullptr;
    TssStringGrid* grdMoto = nullptr;

    // ---- state ----
    TLK_APIPDT LK_APIPDT;
    int iCstmCD = 0;
    int iFYM = -1;
    int iQBStYM = 0;
    int iStYM = 0;
    int iTouYM = 0;
    // The months of the month list, newest first.
    QList<int> lstProcYM;
    Word wKey = 0;
    bool bData = false;
    bool bToku = false;
    bool bMoto = false;
    QString stTori;
    QString stGuide;
    bool bIsDspGepo = false;
    bool FIsAP = false;
    int AP_Tab = 0;
    TSearch_Rec FCond;
    int FViewStartIdx = 0;
    QList<TMotoPartnerRow> FPartners;
    QList<TMotoMonthRow> FMonths; // the rows of grdMoto, oldest first

    bool IsCustomer() const;
    // The partner statement of the current tab and search, with its values
    // bound as :P0, :P1 ...
    QString BuildPartnerQuery(QVariantList& Params) const;
    // Re-reads the partners and positions on iCstmCD (first row otherwise).
    void LoadPartners();
    // The month list of partner row Index (0-based) of FPartners.
    void LoadMonths(int Index);
    // The monthly amounts of a partner for First..Last (yyyymm), oldest
    // first. A month without a totals row shows 0.
    QList<TMotoMonthRow> ReadMonths(int CstmCD, int FirstYM, int LastYM) const;
    // The partner row that is current, -1 when none.
    int CurrentPartner() const;
    // Chooses the month of grid row Row (1-based).
    void ChooseMonth(int Row);
    // Tab Index (F6: the next one), partner 0, reload.
    void ChangeTab(int Index);
    // F8: the search conditions.
    void OpenSearch();
    void Refresh();
    // The two halves placed by the partner list's width (the splitter's).
    void LayoutHalves();
    // The wheel anywhere on the form: on the list that has the focus.
    void FormMouseWheel(int WheelDelta);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

    // The search-condition dialog (customers "T", suppliers "S"); tests
    // answer it. Default: the partner search dialog.
    using TSearchFunc = std::function<Word(TFMQBCFMOTOTUKIBETU* Screen, const QString& Kbn, TSearch_Rec& Cond)>;
    static void SetSearchFunc(TSearchFunc Func);

protected:
    void wheelEvent(QWheelEvent* e) override;

private:
    void ShowMonths();
    void ShowPartnerName(int Index);
    // The rows that show whose months are listed and which month is
    // chosen, while the other list has the focus: painted in the light 3D
    // colour, every other row in the window colour.
    void MarkShownPartner();
    void MarkMonthRow(bool Mark);
    int FShownPartner = -1;
    int FMarkedPartnerRow = -1;
    // The partner list is being filled and positioned.
    bool FPositioning = false;
    // The month list was entered since its months were built: its cursor
    // may stand elsewhere than where the building put it.
    bool FMonthsEntered = false;
};

// Months from First to Last (yyyymm), inclusive; 0 when First is later.
int MotoMonthCount(int FirstYM, int LastYM);
// The month Count months after YM (yyyymm).
int MotoAddMonths(int YM, int Count);
