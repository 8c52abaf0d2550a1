#pragma once
// TFMQBAPDesignFormCommon "書式設定" (詳細設定): what every kind of item of a
// designed layout shares: the document it prints on, the pages, printing
// only with the form overlay, and for labels the full- or half-width
// conversion. It belongs to a label or shape property dialog, which calls
// it while it loads and stores the selected items: the values of the first
// item are shown, values in which the items differ are marked and left
// blank, and only values the user changed are written into every item.
//
// Each input keeps its change mark in its Tag: 0 untouched, 1 changed by
// the user, -1 the selected items disagree.
#include "documents/QBXMLCMNREC.h"
#include "shell/TFMWGPR_031.h"

#include <functional>
#include <vector>

class TFmQBDMDesignForm;
class TLabel;
class TPanel;
class TssButton;
class TssCheckBox;
class TssComboBox;

class TFMQBAPDesignFormCommon : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPDesignFormCommon(TComponent* AOwner = nullptr);
    ~TFMQBAPDesignFormCommon() override;

    // Keeps the data module and the selected items and offers the open
    // layout's documents.
    void Initialize(TFmQBDMDesignForm* LK_DMQBDesignForm, const std::vector<TPropertyClass*>& LK_Controls);
    // Shows the settings of AClass in every control not marked -1.
    void DspProperty(const TPropertyClass& AClass);
    // Marks -1 each control whose setting differs between the two.
    void CompareProperty(const TPropertyClass& Pre_Info, const TPropertyClass& AClass);
    // Writes every setting marked 1 into AClass.
    void ChangeProperty(TPropertyClass& AClass);
    // The dialog over the owner's working copy; 13 after OK (LK_Class then
    // holds the accepted values), 3 after cancel (the controls and marks as
    // before this visit).
    Word Execute(TPropertyClass& LK_Class);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The change marks of the five inputs.
    int Mark(QWidget* Control) const;

    TPanel* pnlMain = nullptr;
    TPanel* pnlProForLabel = nullptr;
    TPanel* pnlButtons = nullptr;
    TssComboBox* cbxLinkDoc = nullptr;
    TssComboBox* cbxKndPrt = nullptr;
    TssCheckBox* chxApplyOnPlural = nullptr;
    TssCheckBox* chxPrtWithOverlay = nullptr;
    TssComboBox* cbxHenkan = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    Word wRet = 3;
    TFmQBDMDesignForm* F_DM = nullptr;
    std::vector<TPropertyClass*> GrabList;
    int OldValue = -1;

    using TShowModalFunc = std::function<void(TFMQBAPDesignFormCommon* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

private:
    void SetMark(QWidget* Control, int Value);
    void ListEnter(TssComboBox* Combo);
    void ListExit(TssComboBox* Combo);
    bool IsLabelSelection() const;
};
