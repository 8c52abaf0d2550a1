#pragma once
// TFMQBRCForm "印刷フォームの設定": which customers print their delivery
// notes (tab "納品書") or invoices (tab "請求書") with which layout. The
// user picks a layout in the combo box and sees the customers that name it;
// a code typed on the new row, or chosen from the customer list (F5),
// moves that customer to the layout; "削除" sends one back to the
// company's own setting (0). Every change is written at once.
//
// Item 0 of the combo is the company's own setting: it lists the customers
// whose column is 0, not those that name the default layout explicitly.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QTabBar;
class TEdit;
class TLabel;
class TssButton;
class TssStringGrid;

class TFMQBRCForm : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBRCForm(TComponent* AOwner = nullptr);
    ~TFMQBRCForm() override;

    // Reads the update right of the menu and shows the screen modally.
    void Execute();

    struct TDisp_Rec {
        int CSTM_CD = 0;
        QString CSTM_NM;
        QString BRANCH_NM;
        QString PHONENO;
        QString FAXNO;
    };

    QTabBar* tabKind = nullptr;
    TLabel* lblForm = nullptr;
    QComboBox* cmbForm = nullptr;
    TssButton* btnStyle = nullptr;
    TssStringGrid* grdCstm = nullptr;
    TEdit* edtCode = nullptr;

    int CurrIndex[2] = {0, 0};
    QList<int> slLaySeq;
    QList<TDisp_Rec> List;
    bool FIsCanUpdate = false;

    // ---- the work (public for the tests) ----
    int Tab() const;
    // The combo from the layouts of the tab.
    void FillCombo();
    // 0 for item 0, else the layout of the item.
    int LayoutInUse() const;
    // The customers of the layout in use, then the new row.
    void FillGrid();
    // The customer of code Code onto the layout in use: true when written
    // and added to the grid.
    bool AddCode(int Code);
    // The customers of the list: added to the grid when not yet on the
    // layout, and every one written.
    void AddCodes(const QList<int>& Codes);
    // Asks, then sends the customer of grid row Row back to the company's
    // own setting; true when it was.
    bool ResetRow(int Row);
    // Writes the customer's column of the tab; false after an error (shown).
    bool WriteLayout(int Cstm, int Layout, bool Log);
    // Grid row of the new (empty) row, -1 without one.
    int NewRow() const;
    // Places the code edit on the current row.
    void PlaceCodeEdit();

    // The customer list (F5); empty: TFMQBSLTOKU in multi-select mode.
    using TSelectFunc = std::function<Word(QList<int>& Codes)>;
    static void SetSelectFunc(TSelectFunc Func);
    // The style screen of tab Tab for Layout; empty: the real screens.
    using TStyleFunc = std::function<void(int Tab, int Layout)>;
    static void SetStyleFunc(TStyleFunc Func);
    // The modal show; empty: ShowModal.
    using TShowModalFunc = std::function<void(TFMQBRCForm* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    // Moves the cursor by a grid key (arrows, paging, Home, End, F2, F3).
    void MoveRow(Word Key);
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    // The combo and the grid entered with the mouse take their keys and
    // messages as when they are reached with the keys.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void SetKeys(bool InGrid);
    void EnterCombo();
    void ComboEntered();
    // A tool button with a caption of its own (the string table has no
    // entry for it).
    void SetToolCaption(int No, const QString& Caption);
    void SwitchTab(int Index);
    void ComboChanged(int Index);
    void EnterCodeEdit();
    void CodeEntered();
    void OpenList();
    void OpenStyle();
    void DeleteRow();
    void ExportGrid();
    void ShowRow(int Row, const TDisp_Rec& R);
    QString CustomerSql(bool OneCode, bool NotOnLayout) const;
    bool FFilling = false;
    QString FOldValue;
};
