#include "designer/QBSLDesignForm.h"

#include "designer/QBDMDesignForm.h"

namespace {

TFMQBSLDesignForm::TShowModalFunc& SLModalFunc()
{
    static TFMQBSLDesignForm::TShowModalFunc F;
    return F;
}

TFMQBSLDesignForm::TDspSettingFunc& SLDspFunc()
{
    static TFMQBSLDesignForm::TDspSettingFunc F;
    return F;
}

} // namespace

void TFMQBSLDesignForm::SetShowModalFunc(TShowModalFunc Func) { SLModalFunc() = std::move(Func); }
void TFMQBSLDesignForm::SetDspSettingFunc(TDspSettingFunc Func) { SLDspFunc() = std::move(Func); }

TFMQBSLDesignForm::TFMQBSLDesignForm(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBSLDesignForm"));
    SetCaption(QStringLiteral("印刷フォーム一覧"));
}

TFMQBSLDesignForm::~TFMQBSLDesignForm() = default;

int TFMQBSLDesignForm::KindOfTab(int Index) { return Index == 1 ? 1 : Index == 2 ? 2 : 6; }

Word TFMQBSLDesignForm::Execute(TFmQBDMDesignForm* LK_DMQBDesignForm, TLK_SLDesignForm&)
{
    FDM = LK_DMQBDesignForm;
    return wRet = 3;
}

void TFMQBSLDesignForm::Refresh() {}
void TFMQBSLDesignForm::SelectRow(int) {}
void TFMQBSLDesignForm::lblVrmModeDblClick() {}
void TFMQBSLDesignForm::btnDspSettingClick() {}
