#pragma once
// TFMQBIPAZUSOKO: the warehouse that holds the goods of a custody sale (mode
// "T", customer stock warehouses) or a custody purchase (mode "S", supplier
// stock warehouses), entered (Execute_Input) or shown for confirmation
// (Execute_Comfirm). F2 or "一覧" in the code field opens the warehouse list.
#include "shell/TFMWGPR_031.h"

#include <QString>

class TButton;
class TPanel;
class TssEdit;
class TaaMessageBar;

class TFMQBIPAZUSOKO : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPAZUSOKO(TComponent* AOwner = nullptr);
    ~TFMQBIPAZUSOKO() override;

    // 13 OK (the code and name shown are handed back), 3 cancel, 0 closed
    // otherwise. A non-empty name passed in shows the code and name.
    Word Execute_Input(const QString& LK_Mode, int& LK_SokoCD, QString& LK_SokoNM);
    // The warehouse shown read-only; 3 from "確認終了".
    Word Execute_Comfirm(const QString& LK_Mode, int LK_SokoCD, const QString& LK_SokoNM);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TssEdit* edtSokoCD = nullptr;
    TButton* btnSoko = nullptr;
    TPanel* pnlSokoNM = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    TaaMessageBar* msgBar = nullptr;

    Word FRetKey = 0;
    bool FIsInputMode = true;
    QString FMode;
    QString FOldValue;

    // The code is a warehouse of the mode's kind (2 for "T", 3 for "S");
    // Name gets its name.
    bool IsValidSoko(int Code, QString& Name) const;
    // The exit checks of the code field.
    void SokoExit();
    // The warehouse list (F2, "一覧").
    void ShowSokoList();

private:
    void Start(bool Input, const QString& LK_Mode, int LK_SokoCD, const QString& LK_SokoNM);
    void ShowSoko(int Code, const QString& Name);
};
