#pragma once
// TFMPRDaityo: the printed lists of goods groups (mode 100), departments
// (200), customer categories (300) and warehouses (400): code and name in
// two columns a page, for warehouses also the kind and the partner whose
// stock a warehouse holds.
#include "core/QBMasterRecords.h"
#include "report/QBPR_011.h"

#include <QList>
#include <QString>

struct TDaityo_Rec {
    int CD = 0;
    QString NM;
    // Warehouses only.
    int KND = 0;
    int CSTM_CD = 0;
    QString TOKU_NM, SIRE_NM;
};

class TFMPRDaityo : public TFMQBPR_011 {
public:
    explicit TFMPRDaityo(TComponent* AOwner = nullptr);
    ~TFMPRDaityo() override;

    // LK_SetSQL: the rows of the condition dialog (its values bound);
    // LK_Mode: 100, 200, 300 or 400; LK_AreaNM: the category name.
    bool Execute(const TQBSqlText& LK_SetSQL, int LK_Mode, const QString& LK_AreaNM);

    // The title word of a mode ("商品組", "部門", the category name,
    // "倉庫"), and the report's heading and document title.
    static QString ModeWord(int Mode, const QString& AreaNM);
    static QString Heading(int Mode, const QString& AreaNM);
    static QString DocumentTitle(int Mode, const QString& AreaNM);
    // The name column's head: each character of the word followed by a
    // full-width blank, then "名" (a single blank for an empty word).
    static QString NameHead(const QString& Word);
    // The texts of a warehouse line: kind, partner code and name.
    static QString KindText(int Knd);

    void LoadRows(const TQBSqlText& LK_SetSQL);
    QList<TDaityo_Rec> Rows;

    TssQRBand* qrbColHead = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRLabel* qlaHeadCode = nullptr;
    TssQRLabel* qlaHeadName = nullptr;
    TssQRLabel* qlaHeadKind = nullptr;
    TssQRLabel* qlaHeadCstm = nullptr;
    TssQRLabel* qlaCode = nullptr;
    TssQRLabel* qlaName = nullptr;
    TssQRLabel* qlaKind = nullptr;
    TssQRLabel* qlaCstmCd = nullptr;
    TssQRLabel* qlaCstmNm = nullptr;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    int FMode = 100;
    int FIndex = -1;
    void DetailBeforePrint();
};
