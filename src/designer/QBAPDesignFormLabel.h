#pragma once
// TFMQBAPDesignFormLabel "書式設定": the labels selected on the design
// surface, one or several at once: data item or fixed text, the data item
// and the condition of a fixed text, alignment, edges in millimetres,
// automatic widening, font, underline, pitch, prefix and suffix, the edit
// mask of numbers and dates with a sample and its print image, and through
// "詳細設定" the settings every item shares. Values in which the labels
// differ stay blank; only values the user changed are written, into every
// selected label (the kind, data item, fixed text and sample of a single
// label always).
//
// A data item that is missing from the layout's list of data names (a
// layout from another version) is offered as an extra entry and kept as it
// is on OK, never replaced by the error name.
#include "documents/QBXMLCMNREC.h"
#include "shell/TFMWGPR_031.h"

#include <functional>
#include <memory>
#include <vector>

class TFMQBAPDesignFormCommon;
class TFmQBDMDesignForm;
class TLabel;
class TssLabel;
class TPanel;
class TRadioButton;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TaaInputDate;
class TaaMessageBar;

class TFMQBAPDesignFormLabel : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPDesignFormLabel(TComponent* AOwner = nullptr);
    ~TFMQBAPDesignFormLabel() override;

    // 13 after OK (the labels' property objects changed), 3 after cancel.
    // The report's zoom is 100 while the dialog is open.
    Word Execute(TFmQBDMDesignForm* LK_DMQBDesignForm, const std::vector<TPropertyClass*>& LK_Labels);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    int Mark(QWidget* Control) const;

    // ---- the edit mask (shared with the tests) ----
    // The mask of a number: comma, digits always shown, decimals.
    static QString MakeNumberFormat(bool Comma, int ZeroSeisu, int ZeroShosu);
    static void ParseNumberFormat(const QString& Format, bool& Comma, int& ZeroSeisu, int& ZeroShosu);
    // The mask of a date from the four list indexes (表示内容, 年の表示,
    // ゼロの表示, 区切り文字).
    static QString MakeDateFormat(int Items, int Year, int Zero, int Separator);
    static void ParseDateFormat(const QString& Format, int& Items, int& Year, int& Zero, int& Separator);
    // EditStyle from prefix and suffix ("%" doubled; empty for none) and back.
    static QString MakeEditStyle(const QString& Prefix, const QString& Suffix);
    static void SplitEditStyle(const QString& Style, QString& Prefix, QString& Suffix);

    TPanel* pnlKind = nullptr;
    TRadioButton* rabDspData = nullptr;
    TRadioButton* rabFixedLabel = nullptr;
    TssCheckBox* chxLinkData = nullptr;
    TssComboBox* cbxDataName = nullptr;
    TssEdit* edtCaption = nullptr;
    TssComboBox* cbxAlignment = nullptr;
    TssComboBox* cbxLayout = nullptr;
    TssEdit *edtSizeLeft = nullptr, *edtSizeTop = nullptr, *edtSizeRight = nullptr, *edtSizeBottom = nullptr;
    TssCheckBox* chxAutoSize = nullptr;
    TssComboBox* cbxFont = nullptr;
    TLabel* lblFontStyle = nullptr;
    TssCheckBox* chxUnderline = nullptr;
    TssEdit* edtFontPitch = nullptr;
    TaaMessageBar* mesBar = nullptr;
    TssEdit *edtEditStyle1 = nullptr, *edtEditStyle2 = nullptr;
    TLabel* lblSampleData = nullptr;
    TssEdit* edtStrSample = nullptr;
    TssEdit* edtNumSample = nullptr;
    TaaInputDate* ipdSample = nullptr;
    // The print image: alignment, justifying, pitch and layout as printed.
    TssLabel* lblSample = nullptr;
    TssCheckBox* chxDataFormat = nullptr;
    TPanel* pnlNumFormat = nullptr;
    TPanel* pnlDateFormat = nullptr;
    TssCheckBox* chxDspComma = nullptr;
    TssEdit* edtDspZeroSeisu = nullptr;
    TssEdit* edtDspZeroShosu = nullptr;
    TssComboBox* cbxDspItemsDate = nullptr;
    TssComboBox* cbxYearStyle = nullptr;
    TssComboBox* cbxZeroStyle_Date = nullptr;
    TssComboBox* cbxStyleSeparater = nullptr;
    TssButton* btnDetail = nullptr;
    TssCheckBox* chxSameData = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    Word wRet = 3;
    TFmQBDMDesignForm* F_DM = nullptr;
    std::vector<TPropertyClass*> GrabList;
    std::unique_ptr<TPropertyClass> Pre_Info, Now_Info;
    QString OldValue;
    bool IsSameDataType = true;
    bool IsSameParent = true;
    TFMQBAPDesignFormCommon* FMAPCommon = nullptr;

    using TShowModalFunc = std::function<void(TFMQBAPDesignFormLabel* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TImpl;
    std::unique_ptr<TImpl> D;
    friend struct TImpl;
};
