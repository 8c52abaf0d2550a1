#pragma once
// TFMPRDaityoTANT: the printed staff list "担当者一覧表": staff code and
// name with the department, in two columns a page, in the order the
// conditions chose.
#include "core/QBMasterRecords.h"
#include "report/QBPR_011.h"

#include <QList>
#include <QString>

struct TDaityoTant_Rec {
    int TANTO_CD = 0;
    QString TANTO_NM;
    int CLSS_CD = 999; // 999 or a missing department: no department
    QString CLSS_NM;
};

class TFMPRDaityoTANT : public TFMQBPR_011 {
public:
    explicit TFMPRDaityoTANT(TComponent* AOwner = nullptr);
    ~TFMPRDaityoTANT() override;

    // LK_SetSQL: the staff rows (values bound); LK_SortTtl: "(担当者コード順)"
    // or "(部門コード順)".
    bool Execute(const TQBSqlText& LK_SetSQL, const QString& LK_SortTtl);

    void LoadRows(const TQBSqlText& LK_SetSQL);
    QList<TDaityoTant_Rec> Rows;

    TssQRLabel* qlaSortTtl = nullptr;
    TssQRBand* qrbColHead = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRLabel* qlaHeadClss = nullptr;
    TssQRLabel* qlaTantoCd = nullptr;
    TssQRLabel* qlaTantoNm = nullptr;
    TssQRLabel* qlaClssCd = nullptr;
    TssQRLabel* qlaClssNm = nullptr;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    int FIndex = -1;
    void DetailBeforePrint();
};
