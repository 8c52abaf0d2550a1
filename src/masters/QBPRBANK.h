#pragma once
// TFMQBPRBANK "自社銀行口座情報一覧表": the company's own bank accounts with
// their bank and branch names, two lines per account, 13 accounts a page;
// the last page is filled with empty rows.
#include "masters/QBDMBank.h"
#include "report/QBPR_011.h"

#include <QHash>
#include <QList>
#include <QString>

class TFMQBPRBANK : public TFMQBPR_011 {
public:
    explicit TFMQBPRBANK(TComponent* AOwner = nullptr);
    ~TFMQBPRBANK() override;

    // 0 when the report was produced, 3 when printing was cancelled.
    int Execute();

    static constexpr int kPerPage = 13;
    using TRow = TOwnBankRow;
    QList<TRow> Rows;
    void LoadRows();
    // The captions of one band: an account, or every label empty (-1).
    QHash<QString, QString> BandTexts(int Index) const;

    TssQRBand* qrbColHead = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRShape* qshpLine = nullptr;
    QHash<QString, TssQRLabel*> Items;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    int FBand = 0;
};
