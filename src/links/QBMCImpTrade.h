#pragma once
// TFMQBMCImpTrade: the trade import's flow from the menu (I7_2) and from
// the start-up check (Z1_4). It lists the files of the import folder,
// counts what they hold and announces it (TFMQBWNImpTrade "お知らせ"), then
// opens the import screen modally with its import module; a start-up
// check with nothing to read ends silently. A second start while one runs
// does nothing.
#include "links/QBDMImpTradeFile.h"
#include "shell/TFMWGPR_031.h"
#include "shell/TFMWGPR_041.h"

#include <functional>

class TDMQBImpTrade;
class TButton;
class TssStringGrid;

class TFMQBWNImpTrade : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNImpTrade(TComponent* AOwner = nullptr);
    ~TFMQBWNImpTrade() override;
    // 13 OK, 3 cancel.
    Word Execute(const TCount_Rec& LK_Rec);
    // The rows the table shows: family and date range.
    static QStringList Rows(const TCount_Rec& Rec);

    TssStringGrid* sgrKind = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    void FormActivate(TObject* Sender) override;

private:
    Word FKey = 3;
};

class TFMQBMCImpTrade : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCImpTrade(TComponent* AOwner = nullptr);
    ~TFMQBMCImpTrade() override;

    // The whole flow; MyButton names the menu button (kept for the caller).
    void Execute(bool IsCheckOnly, const QString& MyButton);
    // File list, counts and the notice: 13 to go on, 3 when there is
    // nothing or the user cancelled.
    int DispInfo();

    TDMQBImpTrade* DMIMPTRADE = nullptr;
    // An import in progress (the cleared click event of the menu button).
    static bool IsRunning();

    // The notice and the screen, replaceable by tests.
    using TNoticeFunc = std::function<int(const TCount_Rec& Rec)>;
    static void SetNoticeFunc(TNoticeFunc Func);
    using TScreenFunc = std::function<int(TDMQBImpTrade* DM, const QString& MenuId)>;
    static void SetScreenFunc(TScreenFunc Func);
};
