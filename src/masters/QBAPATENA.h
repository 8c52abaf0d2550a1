#pragma once
// TFMAPATENA: "宛名ラベルの印刷", the conditions of the address labels -
// partner kind, all partners or a chosen set, output order - from which the
// style dialog prints.
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class QGroupBox;
class TssButton;
class TssRadioButton;

class TFMAPATENA : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPATENA(TComponent* AOwner = nullptr);
    ~TFMAPATENA() override;

    void Execute(bool LK_TOKU);

    // The partner list in multi-selection mode (tests replace it): Codes in
    // and out; 13 when chosen.
    using TPickFunc = std::function<int(TComponent* Owner, bool IsToku, QStringList& Codes)>;
    static void SetPickFunc(TPickFunc Func);
    // The style dialog (tests replace it).
    using TStyleFunc = std::function<void(TComponent* Owner, bool IsToku, const QStringList& Codes, int Sort)>;
    static void SetStyleFunc(TStyleFunc Func);

    TssRadioButton* rabToku = nullptr;
    TssRadioButton* rabSire = nullptr;
    TssRadioButton* rabAll = nullptr;
    TssRadioButton* rabSelect = nullptr;
    TssButton* btnList = nullptr;
    TssRadioButton* rabSort[4] = {};
    TssButton* btnPrint = nullptr;
    TssButton* btnCancel = nullptr;

    QStringList CodeList;
    void OpenList();
    void PrintClick();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    bool FOpening = false;
};
