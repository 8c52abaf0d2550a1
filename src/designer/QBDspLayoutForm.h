#pragma once
// TFMQBDspLayoutForm "印刷フォームの表示設定": which stored layouts of one
// document kind the system offers ("システムで利用するフォーム", in their
// order) and which it keeps aside ("システムで利用しないフォーム"). OK stores
// IS_AVAILABLE and DSP_ORDER of every row of the kind in one transaction;
// a layout a customer has chosen, the company's normal form and the normal
// estimate cover page cannot be put aside.
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <functional>
#include <vector>

class TPanel;
class TssButton;
class QListWidget;

class TFMQBDspLayoutForm : public TFMWGPR_031 {
    Q_OBJECT

public:
    // One entry of either list.
    struct TDspLayoutRec {
        int LAYOUT_SEQ = 0;
        QString LAYOUT_NM; // at most 40 characters
        bool Selected = false;
    };
    using TDspLayoutList = std::vector<TDspLayoutRec>;

    explicit TFMQBDspLayoutForm(TComponent* AOwner = nullptr);
    ~TFMQBDspLayoutForm() override;

    // 13 after a successful OK, 0 otherwise.
    Word Execute(int LK_KndLayout);

    // The lists as the dialog holds them (tests read them).
    const TDspLayoutList& UsedList() const { return FLeft; }
    const TDspLayoutList& UnusedList() const { return FRight; }

    // The order and move operations on the entries' selection flags (the
    // buttons copy the list boxes' selection in first and refill them
    // afterwards).
    static void MoveTop(TDspLayoutList& L);
    static void MoveUp(TDspLayoutList& L);
    static void MoveDown(TDspLayoutList& L);
    static void MoveLast(TDspLayoutList& L);
    // ">" / "<": the selected entries of From appended to To without
    // selection; in From the entry at the first removed position (or the
    // last one) is selected. ">>" / "<<": every entry.
    static void MoveSelected(TDspLayoutList& From, TDspLayoutList& To);
    static void MoveAll(TDspLayoutList& From, TDspLayoutList& To);

    QListWidget* lstLeft = nullptr;
    QListWidget* lstRight = nullptr;
    TPanel* pnlLeft = nullptr;
    TPanel* pnlRight = nullptr;
    TssButton* btnTop = nullptr;
    TssButton* btnUp = nullptr;
    TssButton* btnDown = nullptr;
    TssButton* btnLast = nullptr;
    TssButton* btnToRight = nullptr;
    TssButton* btnAllToRight = nullptr;
    TssButton* btnToLeft = nullptr;
    TssButton* btnAllToLeft = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    int Now_KndLayout = 0;
    Word wRet = 0;

    // Replaces the modal loop (tests drive the dialog in it); empty: the
    // real loop.
    using TShowModalFunc = std::function<void(TFMQBDspLayoutForm* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

private:
    void ReadRows();
    void ToEntries();
    void FromEntries();
    void Operate(const std::function<void()>& Op, QListWidget* FocusAfter);
    void OkClick();
    bool CheckLists();
    bool Store();

    TDspLayoutList FLeft, FRight;
};
