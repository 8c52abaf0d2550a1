#include "designer/QBDspLayoutForm.h"

namespace {

TFMQBDspLayoutForm::TShowModalFunc& DspModalFunc()
{
    static TFMQBDspLayoutForm::TShowModalFunc F;
    return F;
}

} // namespace

void TFMQBDspLayoutForm::SetShowModalFunc(TShowModalFunc Func) { DspModalFunc() = std::move(Func); }

TFMQBDspLayoutForm::TFMQBDspLayoutForm(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBDspLayoutForm"));
    SetCaption(QStringLiteral("印刷フォームの表示設定"));
}

TFMQBDspLayoutForm::~TFMQBDspLayoutForm() = default;

Word TFMQBDspLayoutForm::Execute(int LK_KndLayout)
{
    Now_KndLayout = LK_KndLayout;
    return wRet = 0;
}

void TFMQBDspLayoutForm::MoveTop(TDspLayoutList&) {}
void TFMQBDspLayoutForm::MoveUp(TDspLayoutList&) {}
void TFMQBDspLayoutForm::MoveDown(TDspLayoutList&) {}
void TFMQBDspLayoutForm::MoveLast(TDspLayoutList&) {}
void TFMQBDspLayoutForm::MoveSelected(TDspLayoutList&, TDspLayoutList&) {}
void TFMQBDspLayoutForm::MoveAll(TDspLayoutList&, TDspLayoutList&) {}
