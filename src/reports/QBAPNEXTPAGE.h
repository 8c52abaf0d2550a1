#pragma once
// TFMQBAPNEXTPAGE: "改ページの設定" of the printed customer (supplier),
// goods and staff monthly reports - whether the report breaks pages by a
// group key and prints a subtotal per group. The setting is a side-relative
// report number: 1, 4 or 9 without a break, 31-35 for the page-break modes.
#include "shell/TFMWGPR_031.h"

#include <QList>

class QGroupBox;
class TssButton;
class TssRadioButton;

class TFMQBAPNEXTPAGE : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPNEXTPAGE(TComponent* AOwner = nullptr);
    ~TFMQBAPNEXTPAGE() override;

    // 13 with the chosen setting written into LK_TagNo when it differs from
    // the one on entry; 3 when unchanged or cancelled.
    Word Execute(int LK_GeppoKND, int& LK_TagNo);

    // The settings offered for a report mode, in item order.
    static QList<int> Settings(int Mode);
    // The item chosen on entry for a setting.
    static int ItemOfSetting(int TagNo);
    // "改ページ設定（…別…月報）" for the mode.
    static QString CaptionOf(int Mode);

    int GeppoKND = 0;
    int OldTagNo = 0;
    Word RetKey = 3;

    QGroupBox* rgpNextPage = nullptr;
    QList<TssRadioButton*> rdbItems;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // The setting of the chosen item.
    int ChosenSetting() const;
    void Accept();
};
