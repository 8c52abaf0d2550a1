#pragma once
// TDMQBSTTeiSaku: the correction and deletion history of one side. Every
// version of a corrected or deleted slip is a head row of its own; the
// versions of one slip share GROUP_DENPYO_ID and KND_UPD_DEL tells each
// version's role. Execute lists the chains whose newest version matches
// the condition (TeiList, one empty separator row between chains) and the
// deleted slips (SakuList).
#include "core/QBMasterRecords.h"
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

class TFDConnection;

// One row of the history.
struct TTeiSaku_Rec {
    int DispKbn = 1; // 1 data row, 0 separator between chains
    int PastFlg = 0; // the chain holds a reversing minus version (3 or 5)
    QString DENPYO_ID;
    QString GROUP_DENPYO_ID;
    int DENPYO_SEQ = 0;
    int KND_DENPYO_INP = 0;
    int TRD_YMD = 0;
    int KND_UPD_DEL = 0;
    int UPD_DEL_YMD = 0;
    QString SLIP_NO;
    QString DispKind;
    int KIND = 0;
    QString BANK_NM;
    QString CSTM_NM;
    QString BRANCH_NM;
    QString DENPYO_OTLN;
    int R_SEQNO = 0;
    int INP_DATE = 0;
    Currency TRD_GAK, SOTO_TRD_GAK, SOTO_CMTX_GAK, UTI_TRD_GAK, UTI_CMTX_GAK, RCV_PAY_GAK, FURIKOMI_GAK;
    int IS_NOHINJI_ARI = 0, IS_SEIKYUJI_ARI = 0, IS_UTIZEI_ARI = 0, IS_HIKAZEI_ARI = 0, KND_REC = 0;
    int Last_TrdYmd = 0;
    QString Last_ID;
};

class TDMQBSTTeiSaku : public TDM_001 {
public:
    explicit TDMQBSTTeiSaku(TComponent* AOwner = nullptr);
    ~TDMQBSTTeiSaku() override;

    // Rebuilds both lists and the counts for a condition.
    void Execute(const TLK_APIPDT& LK_APIPDT);

    // The mark of a role: "削", "前", "逆", "後" or empty.
    static QString MarkOf(int KndUpdDel);
    // The input number and date of a row ("%9d/eemmdd", "000000" for no
    // date); empty without an input number.
    // The printed list leaves a version without an input number blank; the
    // screen shows its number 0 with the date.
    static QString RnoText(const TTeiSaku_Rec& R, bool BlankWithoutNumber = false);
    // The partner, with its branch after "／" when there is one.
    static QString PartnerText(const TTeiSaku_Rec& R);

    TLK_APIPDT FLK_APIPDT;
    QStringList GroupList;
    QStringList PastList;
    QList<TTeiSaku_Rec> TeiList;
    QList<TTeiSaku_Rec> SakuList;
    int GrpCnt = 0;
    int TeiCnt = 0;
    int SakuCnt = 0;

    // The menu id the module acts for (the link check runs under E1_3 and
    // E2_3).
    void SetMenuString(const QString& Value) { FMenuString = Value; }
    TFDConnection* Conn() const;
};
