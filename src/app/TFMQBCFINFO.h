#pragma once
// TFMQBCFINFO: the revision notice "改訂のお知らせ" shown at the first
// activation of the main menu (unless the company settings [Control]
// "NotDspMessage" is "1"): one page with the main changes of the version and
// the tick "このメッセージは読了（次回から表示しない）", which writes
// "NotDspMessage" when the window closes.
#include "shell/TFMWGPR_031.h"

class TssPageControl;
class TssTabSheet;
class TssMemo;
class TssCheckBox;
class TssButton;

class TFMQBCFINFO : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBCFINFO(TComponent* AOwner = nullptr);
    ~TFMQBCFINFO() override;

    TssPageControl* pgcInfo = nullptr;
    TssTabSheet* tabInfo = nullptr;
    TssMemo* memNewInfo = nullptr;
    TssCheckBox* ckbNotDsp = nullptr;
    TssButton* btnClose = nullptr;

    // LK_SHOWCHECK: 0 hides the tick (shown from the menu), else shows it.
    void Execute(int LK_SHOWCHECK);

    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The fixed text of the page, line by line.
    static QStringList NoticeLines();

protected:
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
