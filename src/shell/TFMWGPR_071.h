#pragma once
// TFMWGPR_071: the base of the main windows (the menu base TFMWGPR_171 and
// the two main menus derive from it). Its creation finds the function keys
// "btnF" + 1..10 that the descendant made and captions the window
// "業務の選択"; its show applies the font and window size the user chose
// (QB2.INI [Control] "Form.Scale", "Font.FsBold") and the window position
// stored under the form's class ("Top", "Left").
#include "shell/TFMWGPR_001.h"

#include <array>

class TButton;

class TFMWGPR_071 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_071(TComponent* AOwner = nullptr);
    ~TFMWGPR_071() override;

    // Function key No (1..10) as found at creation; nullptr when the form
    // has no such button.
    TButton* FunctionKey(int No) const;
    // The scale the last show applied ("1024", "1280" or "1536").
    const QString& FScale() const { return FScaleApplied; }

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // The class section of QB2.INI holding the window position.
    QString PositionSection() const;

protected:
    void moveEvent(QMoveEvent* e) override;

private:
    std::array<TButton*, 10> FFunctionKeys{};
    QString FScaleApplied;
};
