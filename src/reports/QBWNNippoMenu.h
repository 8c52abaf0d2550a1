#pragma once
// TFMWNNippoMenu: "売上日報の選択" / "仕入日報の選択" - the six daily
// reports of one side, chosen by a click or by their number. Entries of
// masters the company does not use are disabled.
#include "reports/QBWNReportMenu.h"

class TFMWNNippoMenu : public TFMWNReportMenu {
    Q_OBJECT

public:
    explicit TFMWNNippoMenu(TComponent* AOwner = nullptr);
    ~TFMWNNippoMenu() override;

    // LK_Mode: the side (100 or 200); LK_SelNo the entry chosen last time
    // (0 none). Shows the window without waiting.
    void Execute(int LK_Mode, int LK_SelNo);
    // The window frees itself on closing; its controller still reads
    // Return before it goes.
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    // Return: 13 after a choice (AMode the report mode, ASelNo the entry),
    // 121 after F10 and after "0", 3 after any other close.

    TssButton* btn[6] = {};
    TPanel* pnlMenuNo = nullptr;
    TssEdit* edtMenu = nullptr;
    TPanel* pnlBottom = nullptr;
};
