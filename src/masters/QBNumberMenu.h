#pragma once
// TFMQBNumberMenu: the small menus of large numbered buttons a user chooses
// from by click or by typing the number below them. Under the buttons stand
// the guide "番号で選択してください。" with the heart picture and the
// two-digit number field, whose panel takes the active-edit colour of the
// user-interface settings while the field has the focus. Enter in the
// number field: 0 ends the menu without a choice, the number of an enabled
// button chooses it, anything else empties the field and keeps the focus
// there.
#include "shell/TFMWGPR_031.h"

#include <QList>
#include <QString>

class TLabel;
class TPanel;
class TssButton;
class TssEdit;

class TFMQBNumberMenu : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBNumberMenu(TComponent* AOwner = nullptr);
    ~TFMQBNumberMenu() override;

    TLabel* imgHeart = nullptr;
    TLabel* lblGuide = nullptr;
    TPanel* pnlMenu = nullptr;
    TssEdit* edtMenu = nullptr;

    // Ends the menu with the choice No (1 the first button), 0 none.
    virtual void Choose(int No) = 0;
    // Enter in the number field.
    void EnterNumber();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

protected:
    // The button of the next choice (numbered from 1 in the order made);
    // a click chooses it.
    TssButton* MakeChoice(const char* Name, const QString& Caption, int X, int Y, int W, int H);
    // The heart at X, Y, the guide beside it (GuideW wide) and the number
    // field's panel at PanelX, PanelW wide.
    void MakeNumberRow(int X, int Y, int GuideW, int PanelX, int PanelW);

private:
    QList<TssButton*> FChoices;
};
