#pragma once
// TssOpenPictureDialog: the picture-file dialog of the form settings: the
// control set's open dialog (its OK and Cancel captions from BtnOK and
// BtnCancel when given) with a preview of the picture under the cursor,
// "(なし)" when there is none.
#include "controls/ssFileDialog.h"

class QLabel;

class TssOpenPictureDialog : public TssOpenDialog {
public:
    explicit TssOpenPictureDialog(TComponent* AOwner = nullptr);

    // The caption of the preview when no picture is shown.
    static QString EmptyPreviewCaption() { return QStringLiteral("(なし)"); }
    // Shows File in Preview scaled into its size; false (the empty caption
    // shown) when it is no picture.
    static bool ShowPreview(QLabel* Preview, const QString& File);

protected:
    void DoShow() override;
};
