#pragma once
// TFMQBAPNYUSYU: "検索条件指定", the condition dialog of the stock slip
// inquiry. The slip kinds and the date order are on the dialog itself;
// the further conditions are on three pages of a tab strip ("伝票情報",
// "明細情報", "　倉庫　"), each a frame that writes the working copy of the
// conditions as its fields are left. OK ("検索実行", F4) checks the whole
// record and answers 115; closing (Esc, F10) answers 3 and leaves the
// caller's conditions as they were.
#include "core/QBMasterRecords.h"
#include "inventory/QBApSlipNSFrame.h"
#include "shell/TFMWGPR_031.h"

#include <QSet>

class TssCheckBox;
class TRadioButton;
class TssTabControl;
class TssButton;
class QGroupBox;

enum class TTabSet { NONE, DENINFO, MEIINFO, SOKOINFO };
using TTabSets = QSet<TTabSet>;

// The dialog's copy of the inquiry period.
// In a namespace of its unit: another unit of the program has a record
// of the same name, and one name with two definitions in one program
// makes their inline members clash.
namespace QBAPNyuSyu {
struct TTabDsp_Rec {
    char16_t sMin_Trd_Ymd[17] = {};
    char16_t sMax_Trd_Ymd[17] = {};
    int iMin_Ymd = 0;
    int iMax_Ymd = 0;
};
} // namespace QBAPNyuSyu
using QBAPNyuSyu::TTabDsp_Rec;

class TFMQBAPNYUSYU : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPNYUSYU(TComponent* AOwner = nullptr);
    ~TFMQBAPNYUSYU() override;

    // 115 after OK (the edited conditions copied into pLK_APNSIPDT), 3
    // after a close (pLK_APNSIPDT unchanged).
    Word Execute(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, TLK_APNSIPDT& pLK_APNSIPDT);

    void GetRec(TLK_APNSIPDT& ARec) const { ARec = LK_APNSIPDT; }
    void SetRec(const TLK_APNSIPDT& ARec) { LK_APNSIPDT = ARec; }
    TTabSet GetTabKind(int AIndex) const;
    int GetTabIndex(const QString& ACaption) const;
    void SetTab(const TTabSets& ATabSets);
    void Display_DispTab();
    // The page of a kind brought forward and shown (focus to Focus, or to
    // the page's first field when null).
    void ShowPage(TTabSet Kind, TWinControl* Focus = nullptr);
    TFRMApSlipNSBase* FrameOf(TTabSet Kind) const;

    // ---- state ----
    TLK_APNSIPDT LK_APNSIPDT;
    Word wKey = 3;
    int OldTabIndex = -1;
    TFRMApSlipNSBase* NowFrame = nullptr;
    TFRMApSlipNSDen* ApSlipNSDenFrame = nullptr;
    TFRMAPSlipNSMei* ApSlipNSMeiFrame = nullptr;
    TFRMAPSlipNSSoko* ApSlipNSSokoFrame = nullptr;
    TTabDsp_Rec TabDspRec;

    // ---- controls ----
    QGroupBox* grpKind = nullptr;
    TssCheckBox* chkSyuko = nullptr;
    TssCheckBox* chkMoSyu = nullptr;
    TssCheckBox* chkNyuko = nullptr;
    TssCheckBox* chkMoNyu = nullptr;
    TssCheckBox* chkSoko = nullptr;
    QGroupBox* grpOrder = nullptr;
    TRadioButton* rbtnZyun1 = nullptr;
    TRadioButton* rbtnZyun2 = nullptr;
    TssTabControl* TabMain = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnClear = nullptr;
    TssButton* btnF10 = nullptr;

    // ---- handlers ----
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void btnOKClick(TObject* Sender);
    void btnF10Click(TObject* Sender);
    void btnClearClick(TObject* Sender);
    void TabMainChange(TObject* Sender);
    void TabMainChanging(TObject* Sender, bool& AllowChange);

private:
    void LoadChecks();
    void RefreshNames();
    void ShowCurrentFrame();
    void NextPage();
    bool FSwallowEnter = false;
};
