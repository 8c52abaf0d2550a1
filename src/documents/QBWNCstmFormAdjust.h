#pragma once
// TFMQBWNCstmFormAdjust "印字位置の調整": the vertical and horizontal print
// offsets of a form in millimetres (up to three integer digits and one
// decimal, shown as "0.0").
#include "shell/TFMWGPR_031.h"

#include <functional>

class TssButton;
class TssEdit;

class TFMQBWNCstmFormAdjust : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNCstmFormAdjust(TComponent* AOwner = nullptr);
    ~TFMQBWNCstmFormAdjust() override;

    // 13 after OK (both values written back), else 3 (values unchanged).
    Word Execute(double& LK_Left, double& LK_Top);

    // An offset as typed: ok false for anything but [-]ddd[.d].
    static double ParseOffset(const QString& Text, bool& Ok);
    static QString OffsetText(double Value);

    TssEdit* edtTop = nullptr;
    TssEdit* edtleft = nullptr;
    TssButton* btnOk = nullptr;
    TssButton* btnCancel = nullptr;
    Word ReturnKey = 3;

    using TShowModalFunc = std::function<void(TFMQBWNCstmFormAdjust* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);
};
