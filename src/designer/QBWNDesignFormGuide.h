#pragma once
// TFMQBWNDesignFormGuide "手順説明": the steps of designing a print form.
// The designer shows it after a layout is opened, unless the user ticked
// "read, do not show again" (kept per company in QBKANYO.INI), and always
// from its guide button.
#include "shell/TFMWGPR_031.h"

#include <functional>

class TssButton;
class TssCheckBox;
class TssMemo;

class TFMQBWNDesignFormGuide : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNDesignFormGuide(TComponent* AOwner = nullptr);
    ~TFMQBWNDesignFormGuide() override;

    // LK_SHOWCHECK: the check box is offered, and the window is skipped
    // when the user ticked it before. Answers 13 when shown, 3 when skipped.
    Word Execute(bool LK_SHOWCHECK);

    // The guide's text, a line per entry.
    static QStringList GuideLines();

    TssMemo* memGuide = nullptr;
    TssCheckBox* ckbNotDsp = nullptr;
    TssButton* btnClose = nullptr;

    using TShowModalFunc = std::function<void(TFMQBWNDesignFormGuide* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

    void FormClose(TObject* Sender, TCloseAction& Action) override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool FShown = false;
};
