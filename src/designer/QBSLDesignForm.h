#pragma once
// TFMQBSLDesignForm "印刷フォーム一覧": the list the designer opens a layout
// from, per document kind (tabs 見積書, 納品書, 請求書), with the renaming of
// the user's own layouts, the display settings of the kind and, in maker
// mode, the style selection. A double click on the hidden label switches
// the maker mode when QB2.INI allows it.
#include "documents/QBXMLCMNREC.h"
#include "shell/TFMWGPR_031.h"

#include <functional>
#include <vector>

class TFmQBDMDesignForm;
class TPanel;
class TssButton;
class TssStringGrid;
class TaaMessageBar;
class TTabControl;
class QTabBar;

// The result of the list: the key of the layout chosen.
struct TLK_SLDesignForm {
    int LayoutSeq = 0;
};

class TFMQBSLDesignForm : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBSLDesignForm(TComponent* AOwner = nullptr);
    ~TFMQBSLDesignForm() override;

    // 13 when a layout was chosen (LK_SLDesignForm.LayoutSeq its key), 3
    // otherwise. The data module remembers the tab and row of a choice.
    Word Execute(TFmQBDMDesignForm* LK_DMQBDesignForm, TLK_SLDesignForm& LK_SLDesignForm);

    // The document kind of tab Index (6, 1, 2).
    static int KindOfTab(int Index);

    QTabBar* tabKind = nullptr;
    TssStringGrid* grdList = nullptr;
    // The hidden switch of the maker mode.
    TPanel* lblVrmMode = nullptr;
    TaaMessageBar* mesBar = nullptr;
    TssButton* btnChangeName = nullptr;
    TssButton* btnDspSetting = nullptr;
    TssButton* btnStyle = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // The rows of the tab shown.
    std::vector<TCstmFormRec> List;
    TCstmFormRec CurrRec;
    int Now_Row[3] = {1, 1, 1};
    Word wRet = 3;

    // The list filled again from the table for the tab shown.
    void Refresh();
    // Selects grid row Row (1 = the first entry).
    void SelectRow(int Row);
    void lblVrmModeDblClick();
    void btnDspSettingClick();

    using TShowModalFunc = std::function<void(TFMQBSLDesignForm* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);
    // The display settings as the list opens them (tests replace it).
    using TDspSettingFunc = std::function<Word(TComponent* Owner, int Kind)>;
    static void SetDspSettingFunc(TDspSettingFunc Func);

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    void TabChanged(int Index);
    void ShowVrmMode();
    void btnChangeNameClick();
    void btnStyleClick();
    void OkClick();

    TFmQBDMDesignForm* FDM = nullptr;
    int FTab = 0;
    bool FFilling = false;
};
