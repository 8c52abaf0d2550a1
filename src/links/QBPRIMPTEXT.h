#pragma once
// TFMQBPRIMPTEXT "取り込み結果の確認リスト": the outcome of every row of an
// imported master CSV file, two columns of lines a page: row number,
// status, code and name (with "／" and the branch or type when there is one).
// The lines lie on the master-list ruling: thirty lines a column meet its
// fifteen ruled rows, every other line ruled.
#include "report/QBPR_0xx.h"

#include <QList>
#include <QString>

// One line of the list.
struct TDAITYOREC {
    QString SCode;      // 16 characters at most
    QString Name;       // 32
    QString SubName;    // 32
    QString StrResult;  // 64
};

class TFMQBPRIMPTEXT : public TFMQBPR_015 {
public:
    explicit TFMQBPRIMPTEXT(TComponent* AOwner = nullptr);
    ~TFMQBPRIMPTEXT() override;

    // Prints (or previews, as the preview mark says) the list; 13.
    int Execute(int LK_KNDDAITYO, const QList<TDAITYOREC>& LK_PRLIST);

    static constexpr int kPerColumn = 30;
    int KNDDAITYO = 0;
    QList<TDAITYOREC> PRList;
    int RetKey = 13;
    // The texts of one column of one band: the line (from 1), empty past
    // the last.
    QStringList LineTexts(int Line) const;

    TssQRBand* qrbDetail = nullptr;
    TssQRLabel* qlaNameHead[2] = {};
    TssQRLabel* qlaSubTitle = nullptr;
    TssQRLabel* qlaItem[2][4] = {};
    TssQRLabel* qlaHead[2][4] = {};

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    int FBand = 0;
};
