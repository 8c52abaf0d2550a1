#pragma once
// TDMCheCstmAdrs: reads the addresses of every customer and supplier of the
// user's access group into address rows and stores the changed ones.
#include "util/TDM_001.h"

#include <QList>
#include <QString>

// One partner's address row.
struct TSLCstmAdrsRec {
    int ID = 0;
    int KANYO_CD = 0;
    int QB_CD = 0;
    char16_t CSTM_NM[33] = {};
    char16_t BRANCH_NM[33] = {};
    char16_t YUBIN_NO[11] = {};
    char16_t OLD_ADDRESS1[101] = {};
    char16_t OLD_ADDRESS2[101] = {};
    char16_t OLD_ADDRESS3[101] = {};
    char16_t ADDRESS1[101] = {};
    char16_t ADDRESS2[101] = {};
    char16_t ADDRESS3[101] = {};
    bool IS_TOKUISAKI = true;
    bool IsOverAddress = false;
    bool IsFinishedChg = false;
};

namespace QBCtiReplace {
// Line n (1..3) of the row, as edited or as read.
QString Line(const TSLCstmAdrsRec& R, int N);
QString OldLine(const TSLCstmAdrsRec& R, int N);
void SetLine(TSLCstmAdrsRec& R, int N, const QString& Text);
// The address cell: line 1, CR LF, line 2, CR LF, line 3.
QString CellText(const TSLCstmAdrsRec& R);
// A line longer than 40 display bytes.
bool IsOver(const QString& Line);
// The state worked out from the lines: to correct when a line is too
// long; else changed when a line differs from the line read or the row was
// changed already; else unchanged.
void UpdateState(TSLCstmAdrsRec& R);
} // namespace QBCtiReplace

class TDMCheCstmAdrs : public TDM_001 {
public:
    explicit TDMCheCstmAdrs(TComponent* AOwner = nullptr);
    ~TDMCheCstmAdrs() override;

    // Customers, then suppliers, each in code order, labelled LK_Code.
    void MakeCstmAdrsLst(int LK_Code, QList<TSLCstmAdrsRec>& FList, bool IsDspMsg);
    void MakeCstmAdrsLstQB4(int LK_Code, QList<TSLCstmAdrsRec>& FList, bool IsDspMsg);
    // Stores the changed rows of FList, one transaction per company code,
    // with the operation log.
    // MenuId: the screen's menu (for the log). True when every run
    // committed; a failure is shown and answers False.
    bool UpdCstmCstmMstr(int LK_Code, const QList<TSLCstmAdrsRec>& FList, const QString& MenuId);
    bool UpdCstmCstmMstrQB4(int LK_Code, const QList<TSLCstmAdrsRec>& FList, const QString& MenuId);

private:
    bool Store(int LK_Code, const QList<TSLCstmAdrsRec>& FList, const QString& MenuId, bool Notify);
};
