#pragma once
// TFMQBAPSEIKYUSUMI "請求書問合せ条件の指定": the conditions of the issued
// invoice inquiry - a closing-date range or only the latest invoices, the
// billing customers, the staff, the order and whether cancelled invoices
// are listed.
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class TaaInputDate;
class TDMQBDMSEIKYU;
class TRadioButton;
class TssButton;
class TssCheckBox;
class TStringList;

class TFMQBAPSEIKYUSUMI : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPSEIKYUSUMI(TComponent* AOwner = nullptr);
    ~TFMQBAPSEIKYUSUMI() override;

    void Execute(TDMQBDMSEIKYU* LK_DMSEIKYU);
    // 13 "検索開始", 3 "ｷｬﾝｾﾙ", 0 other.
    Word Return() const { return Retkey; }

    TssCheckBox* ckbLastSeikyu = nullptr;
    TaaInputDate* idFrom = nullptr;
    TaaInputDate* idTo = nullptr;
    TRadioButton* rabAllSei = nullptr;
    TRadioButton* rabSentakuSei = nullptr;
    TssButton* btnIchiranSei = nullptr;
    TRadioButton* rabAllTan = nullptr;
    TRadioButton* rabSentakuTan = nullptr;
    TssButton* btnIchiranTan = nullptr;
    TRadioButton* rabTokuCD = nullptr;
    TRadioButton* rabHead = nullptr;
    TRadioButton* rabTanCD = nullptr;
    TssCheckBox* chxHyozi = nullptr;
    TssButton* btnKensaku = nullptr;
    TssButton* btnCancel = nullptr;

    TDMQBDMSEIKYU* FDM = nullptr;
    int FiStart = 0, FiEnd = 0;
    int FiSelSei = 1, FiSelTan = 1, FiCurr = 1, FiHyozi = 0;
    QStringList FslToku, FslTant;
    int FiEnter = 0;
    // VK_F1 while a date is left backwards with F1, else 0.
    Word FwExit = 0;
    int idateFrom = 0, idateTo = 0;
    Word Retkey = 0;
    bool DspOK = true;

    void btnKensakuClick();
    void LastSeikyuClick();
    void OpenTokuList();
    void OpenTantList();

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The multi-selections (tests replace them).
    using TListFunc = std::function<Word(TComponent* Owner, TStringList* Codes)>;
    static void SetTokuListFunc(TListFunc Func);
    static void SetTantListFunc(TListFunc Func);

private:
    int DateOf(TaaInputDate* D, bool& Valid) const;
    void ShowDate(TaaInputDate* D, int Ymd);
    void DateExit(TaaInputDate* D, bool Start);
};
