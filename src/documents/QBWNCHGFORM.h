#pragma once
// TFMQBWNCHGFORM "印刷フォームの指定": for reprints of delivery notes or
// invoices, print everything on the plain-paper form or each document with
// the form it was issued with.
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class QGroupBox;
class TLabel;
class TRadioButton;
class TssButton;
class TPanel;
class TssMemo;

enum class TKndPrt { KplsDlv, KplsBil };
enum class TKndForm { KfIsSameForm, KfIsVRMForm };

class TFMQBWNCHGFORM : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNCHGFORM(TComponent* AOwner = nullptr);
    ~TFMQBWNCHGFORM() override;

    // 13 (LK_KndForm set to the choice) or 3 (unchanged).
    Word Execute(TKndPrt LK_KndPrt, const QStringList& LK_FormList, bool LK_IsPrint, TKndForm& LK_KndForm);

    // String 1108 with both placeholders filled for the document kind.
    static QString AllPlainCaption(TKndPrt Kind);

    QGroupBox* gbxForm = nullptr;
    TRadioButton* rbVRM = nullptr;
    TRadioButton* rbSame = nullptr;
    // The list of forms stands in a lowered frame of its own inside the group.
    TPanel* pnlForms = nullptr;
    TssMemo* memForms = nullptr;
    TLabel* lblHeart = nullptr;
    TLabel* lblHint = nullptr;
    TssButton* btnOk = nullptr;
    TssButton* btnCancel = nullptr;
    Word ReturnKey = 3;

    using TShowModalFunc = std::function<void(TFMQBWNCHGFORM* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);
};
