#pragma once
// TFMWNReportMenu: what the report menu windows of one side (daily and
// monthly reports, "売上…の選択" / "仕入…の選択") share - numbered entries
// chosen by a click or by their number typed into the number field, "0"
// to leave the reports, F10 to go back to the full menu. The window shows
// without waiting; the caller asks Return once it closed.
#include "shell/TFMWGPR_031.h"

#include <QList>

class TPanel;
class TLabel;
class TssButton;
class TssEdit;

class TFMWNReportMenu : public TFMWGPR_031 {
    Q_OBJECT

public:
    ~TFMWNReportMenu() override;

    // 13 after a choice (AMode the side plus the entry's tag, ASelNo the
    // entry's number), 121 after F10 and after "0", the window's own key
    // after any other close.
    Word Return(int& AMode, int& ASelNo) const;

    int FMode = 100;
    int FSelNo = 0;
    bool bZero = false;

    TLabel* lblPrompt = nullptr;
    TLabel* imgHeart = nullptr;
    TssButton* btnF10 = nullptr;

    // A disabled entry does nothing.
    void EntryClick(TssButton* Button);
    void NumberEntered();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormShow(TObject* Sender) override;

protected:
    TFMWNReportMenu(TComponent* AOwner, const QString& Name, const QString& ClassName);

    // The number field (two digits) on Panel, the heart and the prompt
    // beside it; F10 on ButtonParent (the window when nullptr). Positions
    // are the window's.
    TssEdit* MakeNumberField(TPanel* Panel, const QString& EditName, QWidget* ButtonParent = nullptr);
    // The entries in number order (entry n is Entries[n - 1]).
    void SetEntries(const QList<TssButton*>& Entries) { FEntries = Entries; }
    // A run starts: side, entry chosen last, the key any other close answers.
    void StartRun(int LK_Mode, int LK_SelNo, Word OtherCloseKey);
    // The entry chosen last into the number field, and the window shown.
    void ShowWithNumber();

    QList<TssButton*> FEntries;
    TssEdit* FNumber = nullptr;
    Word FKey = 121;
};
