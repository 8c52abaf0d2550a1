#pragma once
// TFMQBMENUIPSLIP1 / TFMQBMENUIPSLIP2: "入力方式の選択", the small dialogs
// in which the user picks how a goods slip starts: from the partner list,
// by code, from the partner's goods dictionary, or (sales with goods lines
// only, the four-method dialog) as a copy of an estimate. The number edit
// takes the method's number; 0 is the full menu. The stock slips' dialog
// (TFMQBMENUIPSLIP3) and the estimates' (TFMQBMENUIPESTM) are the same
// dialog with their own methods.
#include "shell/TFMWGPR_031.h"

#include <QStringList>

class TPanel;
class TLabel;
class TssButton;
class TssEdit;

class TFMQBMENUIPSLIPBase : public TFMWGPR_031 {
    Q_OBJECT

public:
    // One method button a caption, numbered from 1; ClassName names the
    // dialog ("TFMQBMENUIPSLIP1" ...).
    TFMQBMENUIPSLIPBase(TComponent* AOwner, const QString& ClassName, const QStringList& Captions);
    ~TFMQBMENUIPSLIPBase() override;

    // LK_Kind: "U" sales, "S" purchases. 13: LK_MenuNo is the method
    // chosen; 121 the full menu; 0 closed otherwise.
    Word Execute(const QString& LK_Kind, int& LK_MenuNo);

    TPanel* pnlButtons = nullptr;
    TPanel* pnlBottom = nullptr;
    // The picture at the start of the message line.
    TLabel* imgHeart = nullptr;
    TLabel* lblMessage = nullptr;
    TPanel* pnlMenu = nullptr;
    TssEdit* edtMenu = nullptr;
    TssButton* btn001 = nullptr;
    TssButton* btn002 = nullptr;
    TssButton* btn003 = nullptr; // the slips' dialogs only
    TssButton* btn004 = nullptr; // the four-method dialog only
    TssButton* btnF10 = nullptr;

    QString FKind;
    int FMenuNo = 0;
    Word RetKey = 0;

    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    // Enter and F10 in the number edit are the edit's before the base's
    // field moves.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void edtMenuEnter(TObject* Sender);
    void edtMenuExit(TObject* Sender);
    void edtMenuKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnMethodClick(int No);
    void btnF10Click(TObject* Sender);

    int Methods() const { return FMethods; }

protected:
    // The slips' methods: the list, codes, the dictionary and (Methods 4)
    // the copy of an estimate.
    static QStringList SlipMethodCaptions(int Methods);
    // The list and code methods as the stock and estimate dialogs show
    // them.
    static QStringList ListAndCodeCaptions();
    // F10 is the full menu wherever the focus is, not only in the number
    // edit.
    bool FF10Anywhere = false;
    // The methods offered as the dialog is shown: the dictionary method (3)
    // as the company's settings for LK_Kind allow.
    virtual void OfferMethods();

private:
    // The button of method No (1-based), none beyond the methods.
    TssButton* MethodButton(int No) const;
    int FMethods;
};

class TFMQBMENUIPSLIP1 : public TFMQBMENUIPSLIPBase {
    Q_OBJECT

public:
    explicit TFMQBMENUIPSLIP1(TComponent* AOwner = nullptr);
};

class TFMQBMENUIPSLIP2 : public TFMQBMENUIPSLIPBase {
    Q_OBJECT

public:
    explicit TFMQBMENUIPSLIP2(TComponent* AOwner = nullptr);
};
