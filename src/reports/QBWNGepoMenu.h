#pragma once
// TFMWNGepoMenu: "売上月報の選択" / "仕入月報の選択" - the 23 monthly
// reports of one side in seven titled groups, chosen by a click or by
// their number; entry 23 is the receivables (payables) balance list.
// Entries of masters the company does not use stay visible and do
// nothing.
#include "reports/QBWNReportMenu.h"

class TFMWNGepoMenu : public TFMWNReportMenu {
    Q_OBJECT

public:
    explicit TFMWNGepoMenu(TComponent* AOwner = nullptr);
    ~TFMWNGepoMenu() override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // LK_Mode: the side (100 or 200); LK_SelNo the entry chosen last time
    // (0 none). Shows the window without waiting.
    void Execute(int LK_Mode, int LK_SelNo);
    // Return: 13 after a choice (AMode the report mode, or the side for
    // entry 23; ASelNo the entry), 121 after F10, after "0" and after any
    // other close.

    // Entry n (1..23); entry 23 has tag 0.
    TssButton* Entry(int No) const { return No >= 1 && No <= 23 ? FEntries.at(No - 1) : nullptr; }
    QList<TPanel*> GroupTitles;
    TssEdit* edtNo = nullptr;
    TPanel* pnlNo = nullptr;
    TPanel* pnlBack[2] = {nullptr, nullptr};
    TPanel* pnlBottom = nullptr;

private:
    void Layout();
};
