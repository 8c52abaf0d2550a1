#include "designer/QBAPDesignForm.h"

#include "designer/QBDMDesignForm.h"

struct TFMQBAPDesignForm::TImpl {};

namespace {
TFMQBAPDesignForm::TShowModalFunc& FormModalFunc()
{
    static TFMQBAPDesignForm::TShowModalFunc F;
    return F;
}
TFMQBAPDesignForm::TPictureFunc& PictureFunc()
{
    static TFMQBAPDesignForm::TPictureFunc F;
    return F;
}
TFMQBAPDesignForm::TFontFunc& FontFunc()
{
    static TFMQBAPDesignForm::TFontFunc F;
    return F;
}
TFMQBAPDesignForm::TColorFunc& ColorFunc()
{
    static TFMQBAPDesignForm::TColorFunc F;
    return F;
}
} // namespace

void TFMQBAPDesignForm::SetShowModalFunc(TShowModalFunc Func) { FormModalFunc() = std::move(Func); }
void TFMQBAPDesignForm::SetPictureFunc(TPictureFunc Func) { PictureFunc() = std::move(Func); }
void TFMQBAPDesignForm::SetFontFunc(TFontFunc Func) { FontFunc() = std::move(Func); }
void TFMQBAPDesignForm::SetColorFunc(TColorFunc Func) { ColorFunc() = std::move(Func); }

TFMQBAPDesignForm::TFMQBAPDesignForm(TComponent* AOwner) : TFMWGPR_031(AOwner), D(std::make_unique<TImpl>())
{
    SetName(QStringLiteral("FMQBAPDesignForm"));
    SetCaption(QStringLiteral("フォーム設定"));
    SetClientSize(720, 487);
    DoCreate();
}

TFMQBAPDesignForm::~TFMQBAPDesignForm() { DoDestroy(); }

Word TFMQBAPDesignForm::Execute(TFmQBDMDesignForm* LK_DMDesignForm)
{
    wReturn = 3;
    F_DM = LK_DMDesignForm;
    return wReturn;
}

void TFMQBAPDesignForm::FormShow(TObject* Sender) { TFMWGPR_031::FormShow(Sender); }
void TFMQBAPDesignForm::FormActivate(TObject* Sender) { TFMWGPR_031::FormActivate(Sender); }
void TFMQBAPDesignForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
QWidget* TFMQBAPDesignForm::Control(const QString& Name) const
{
    return findChild<QWidget*>(Name);
}
