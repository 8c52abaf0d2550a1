#pragma once
// TFMQBAPDesignForm "フォーム設定": the page set-up and the form-wide
// settings of the layout open in the designer: paper, the heights of the
// three areas, margins, multi-tier printing, the ruler grid, the background
// picture, the detail rows and the band each row shows, the font list, the
// optional detail bands, overlay printing and how the sending copy and the
// file copy print. It works on copies: only OK, after its checks of the
// page geometry, writes into the data module; Cancel changes nothing.
#include "documents/QBMkDataDom.h"
#include "shell/TFMWGPR_031.h"

#include <QFont>

#include <functional>
#include <memory>

class TFmQBDMDesignForm;

class TFMQBAPDesignForm : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPDesignForm(TComponent* AOwner = nullptr);
    ~TFMQBAPDesignForm() override;

    // 13 after a successful OK (the data module holds the new settings),
    // 3 otherwise (the data module untouched).
    Word Execute(TFmQBDMDesignForm* LK_DMDesignForm);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    Word wReturn = 3;
    TFmQBDMDesignForm* F_DM = nullptr;

    // The controls, by their names (the tests find them by name too).
    QWidget* Control(const QString& Name) const;

    // The dialogs the form opens, answered by tests (empty: the platform's
    // own): the picture file (empty: cancelled), the font dialog (given the
    // starting font, answers the chosen one; true: chosen) and the colour
    // dialog (true: chosen).
    using TPictureFunc = std::function<QString()>;
    using TFontFunc = std::function<bool(QFont& Font)>;
    using TColorFunc = std::function<bool(TColor& Color)>;
    static void SetPictureFunc(TPictureFunc Func);
    static void SetFontFunc(TFontFunc Func);
    static void SetColorFunc(TColorFunc Func);
    using TShowModalFunc = std::function<void(TFMQBAPDesignForm* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

    struct TImpl;

private:
    std::unique_ptr<TImpl> D;
    friend struct TImpl;
};
