/*
 * Owns the prepared queries of the slip model and hands out rows by key. The constructor gives
 * each component its statement without opening it; a lookup then fills the parameters, opens the
 * component and returns it through AQuery, with the result telling whether a row was found.
 * Components stay open between calls, so asking again for the same key costs no statement, and
 * CloseQueries ends that reuse. During a run of stores, control values and account items come from
 * memory as well. The last part builds the list of goods a partner has traded, using the shared
 * qryWork.
 */
#include "slips/TDMQBPRMSLIP_Query.h"

#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QSet>
#include <QVariant>
#include <exception>
#include <initializer_list>

namespace {

// One key of a lookup: the parameter of the statement, the column that
// holds the key in the row read, and the value asked for.
struct TSlipQKey {
    // Parameter names and column names are separate because they often differ: PRM_CD stands for
    // CSTM_CD in one statement and for TANTO_CD in another. The column must be part of the row
    // read, or the comparison cannot find it.
    const char* Param;
    const char* Column;
    QVariant Value;
};

// The row the component stands on has this key.
bool SlipQSameKey(TFDQuery* Q, std::initializer_list<TSlipQKey> Keys)
{
    // All keys have to match. For a monthly total, the same partner with another PROC_YM counts as
    // a different row and leads to a new open.
    for (const TSlipQKey& k : Keys) {
        TField* f = Q->FieldByName(QString::fromLatin1(k.Column));
        // The type of the value asked for chooses the comparison: text keys are compared exactly
        // as text, so 000012 and 12 differ, and other keys as integers. A NULL column never
        // matches an integer key, not even 0.
        if (k.Value.typeId() == QMetaType::QString) {
            if (f->AsString() != k.Value.toString())
                return false;
        } else if (f->IsNull() || f->AsInteger() != k.Value.toInt()) {
            return false;
        }
    }
    return true;
}

// The columns the goods list screen's history grid may be sorted by; any
// other remembered value counts as empty.
const char* const SlipQDictSortColumns[] = {"GOODS_GR",   "GOODS_CD",    "GOODS_INI",   "GOODS_NM", "GOODS_TYPE",
                                            "GOODS_UNIT", "TRD_TTL_CNT", "TRD_TTL_GAK", "TRD_YMD"};

} // namespace

// The positioning rule shared by the lookups: an open component on a row
// with the same key answers at once (ordered ones from their first row);
// anything else is closed, given the key and opened.
#define SLIPQ_POSITION(Q, Ordered, ...)                                                                          \
    do {                                                                                                         \
        AQuery = (Q);                                                                                            \
        const std::initializer_list<TSlipQKey> keys_ = {__VA_ARGS__};                                            \
        if ((Q)->Active() && !(Q)->IsEmpty()) {                                                                  \
            if (Ordered)                                                                                         \
                (Q)->First();                                                                                    \
            if (SlipQSameKey((Q), keys_))                                                                        \
                return true;                                                                                     \
        }                                                                                                        \
        (Q)->Close();                                                                                            \
        for (const TSlipQKey& k_ : keys_)                                                                        \
            (Q)->ParamByName(QString::fromLatin1(k_.Param))->Value = k_.Value;                                   \
        ++FQueryOpenCount;                                                                                       \
        (Q)->Open();                                                                                             \
        return !(Q)->IsEmpty();                                                                                  \
    } while (false)

// Only statement texts are set here, no query is opened. The parameter names must agree with those
// passed by the lookup methods below, and the statements with an ORDER BY are the ones whose
// lookups rewind to the first row.
TDMQBPRMSLIP_Query::TDMQBPRMSLIP_Query(TComponent* AOwner) : TDM_001(AOwner)
{
    // Joins the fixed parts of a statement. A null Where reads the whole table and a null Order
    // leaves the row order to the database. Values never go through here; they are bound as
    // parameters.
    const auto all = [](const char* Table, const char* Where, const char* Order = nullptr) {
        QString s = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(Table));
        if (Where)
            s += QStringLiteral(" WHERE ") + QLatin1String(Where);
        if (Order)
            s += QStringLiteral(" ORDER BY ") + QLatin1String(Order);
        return s;
    };
    qryCtrl = MakeQuery("qryCtrl", all("QB_CTRLINFO", nullptr));
    qryPswd = MakeQuery("qryPswd", all("QB_PSWDMSTR", "USER_ID = :PRM_ID"));
    qryToku = MakeQuery("qryToku", all("QB_TOKUMSTR", "CSTM_CD = :PRM_CD"));
    qrySire = MakeQuery("qrySire", all("QB_SIREMSTR", "CSTM_CD = :PRM_CD"));
    qryTanto = MakeQuery("qryTanto", all("QB_TANTMSTR", "TANTO_CD = :PRM_CD"));
    qryClss = MakeQuery("qryClss", all("QB_CLSSMSTR", "CLSS_CD = :PRM_CD"));
    qryCategory = MakeQuery("qryCategory", all("QB_CATEMSTR", "CSTM_CAT = :PRM_CAT"));
    qryGoods = MakeQuery("qryGoods", all("QB_GODSMSTR", "GOODS_CD = :PRM_CD"));
    qryGoodsBySeq = MakeQuery("qryGoodsBySeq", all("QB_GODSMSTR", "GOODS_SEQ = :PRM_SEQ"));
    qryGoodsGR = MakeQuery("qryGoodsGR", all("QB_GODSGRUP", "GOODS_GR = :PRM_CODE"));
    // A partner belongs to the group when it has a link row there. Hiding a
    // partner only takes it off the selection lists (and, by the company's
    // switch, off the reports): its code can still be typed into a slip.
    qryTokuLink = MakeQuery("qryTokuLink", all("QB_TOKULINK", "CSTM_CD = :PRM_CD AND LINK_CD = :LINK_CD"));
    // The link tables take two keys, the master's own code and the group. The lookups fill LINK_CD
    // from TLK_EXEINFO.
    qrySireLink = MakeQuery("qrySireLink", all("QB_SIRELINK", "CSTM_CD = :PRM_CD AND LINK_CD = :LINK_CD"));
    qryTantoLink = MakeQuery("qryTantoLink", all("QB_TANTLINK", "TANTO_CD = :PRM_CD AND LINK_CD = :LINK_CD"));
    qryClssLink = MakeQuery("qryClssLink", all("QB_CLSSLINK", "CLSS_CD = :PRM_CD AND LINK_CD = :LINK_CD"));
    qryCateLink = MakeQuery("qryCateLink", all("QB_CATELINK", "CSTM_CAT = :PRM_CAT AND LINK_CD = :LINK_CD"));
    qryGoodsLink = MakeQuery("qryGoodsLink", all("QB_GODSLINK", "GOODS_SEQ = :PRM_SEQ AND LINK_CD = :LINK_CD"));
    qryGoodsGrLink = MakeQuery("qryGoodsGrLink", all("QB_GDGRLINK", "GOODS_GR = :PRM_CODE AND LINK_CD = :LINK_CD"));
    qryTokuAmnt = MakeQuery("qryTokuAmnt", all("QB_TOKUAMNT", "CSTM_CD = :PRM_CD AND PROC_YM = :PRM_YM"));
    qrySireAmnt = MakeQuery("qrySireAmnt", all("QB_SIREAMNT", "CSTM_CD = :PRM_CD AND PROC_YM = :PRM_YM"));
    qryGodsPrce =
        MakeQuery("qryGodsPrce", all("QB_GODSPRCE", "CSTM_CD = :PRM_CSTM_CD AND GOODS_SEQ = :PRM_GOODS_SEQ"));
    qryGodsSet = MakeQuery("qryGodsSet", all("QB_GODSSET", "SET_GOODS_SEQ = :PRM_SET_GOODS_SEQ", "SET_EDA_NO"));
    qryTrade = MakeQuery("qryTrade", all("QB_TRADKIND", "KND_SEL_TRADE = :PRM_KND_SEL_TRADE", "DSP_ORDER"));
    // A narrower list than qryTrade: it drops kinds marked IS_MUKO and those without a positive
    // TRADE_NO. A stored slip may still refer to a dropped kind, which qryTradeBySEQ finds, as it
    // has no such filter.
    qryTradeDsp = MakeQuery(
        "qryTradeDsp",
        all("QB_TRADKIND", "KND_SEL_TRADE = :PRM_KND_SEL_TRADE AND IS_MUKO = 0 AND TRADE_NO > 0", "DSP_ORDER"));
    qryTradeBySEQ = MakeQuery("qryTradeBySEQ", all("QB_TRADKIND", "TRADE_SEQ = :PRM_SEQ"));
    qryTradeALL = MakeQuery("qryTradeALL", all("QB_TRADKIND", nullptr, "TRADE_NO"));
    qryGodsAmnt = MakeQuery("qryGodsAmnt", all("QB_GODSAMNT", "GOODS_SEQ = :PRM_SEQ AND PROC_YM = :PRM_YM"));
    qrySokoAmnt = MakeQuery("qrySokoAmnt",
                            all("QB_SOKOAMNT", "GOODS_SEQ = :PRM_SEQ AND SOKO_CD = :PRM_CD AND PROC_YM = :PRM_YM"));
    // Account items have two codes, and each gets its own component, so a search by ITEM_CD does
    // not move the row found by REAL_CD.
    qryItem = MakeQuery("qryItem", all("QB_ITEMMSTR", "REAL_CD = :PRM_CD"));
    qryItemByItemCD = MakeQuery("qryItemByItemCD", all("QB_ITEMMSTR", "ITEM_CD = :PRM_CD"));
    qryBank = MakeQuery("qryBank", all("QB_BANKMSTR", "BANK_SEQ = :PRM_SEQ"));
    qryCstm = MakeQuery("qryCstm", all("QB_CSTMTRAD", "IS_TOKUISAKI = :PRM_IS_TOKUISAKI AND CSTM_CD = :PRM_CSTM_CD AND "
                                                      "GOODS_SEQ = :PRM_GOODS_SEQ"));
    qryBLRireki = MakeQuery("qryBLRireki",
                            all("QB_BLRIREKI", "BIL_CSTM_CD = :CSTM_CD AND BIL_PRT_YMD = :PRT_YMD AND IS_LAST_BIL = 1"));
    qryEstmByNo = MakeQuery("qryEstmByNo", all("QB_ESDENPYO", "EST_NO = :PRM_NO"));
    qryEstmBySeq = MakeQuery("qryEstmBySeq", all("QB_ESDENPYO", "EST_SEQ = :PRM_NO"));
    qryURDenpyo = MakeQuery("qryURDenpyo", all("QB_URDENPYO", "DENPYO_ID = :PRM_ID"));
    qrySIDenpyo = MakeQuery("qrySIDenpyo", all("QB_SIDENPYO", "DENPYO_ID = :PRM_ID"));
    qryURMeisai = MakeQuery("qryURMeisai", all("QB_URMEISAI", "DENPYO_ID = :PRM_ID", "MEISAI_NO"));
    qrySIMeisai = MakeQuery("qrySIMeisai", all("QB_SIMEISAI", "DENPYO_ID = :PRM_ID", "MEISAI_NO"));
    // Reads the same row as qryEstmBySeq would. As separate components, the two can stand on
    // different estimates at the same time.
    qryESDenpyo = MakeQuery("qryESDenpyo", all("QB_ESDENPYO", "EST_SEQ = :PRM_SEQ"));
    qryESMeisai = MakeQuery("qryESMeisai", all("QB_ESMEISAI", "EST_SEQ = :PRM_SEQ", "MEISAI_NO"));
    qryDrft = MakeQuery("qryDrft", all("QB_DRFTMSTR", "INP_DENPYO_SEQ = :PRM_SEQ AND KND_DRFT = :PRM_KIND", "DRFT_SEQ"));
    qryWKURDen = MakeQuery("qryWKURDen", all("QB_WKURDEN", "DATA_SEQ = :PRM_SEQ AND DENPYO_ID = :PRM_ID"));
    qryWKURMei = MakeQuery("qryWKURMei", all("QB_WKURMEI", "DATA_SEQ = :PRM_SEQ AND DENPYO_ID = :PRM_ID", "MEISAI_NO"));
    qryWKSIDen = MakeQuery("qryWKSIDen", all("QB_WKSIDEN", "DATA_SEQ = :PRM_SEQ AND DENPYO_ID = :PRM_ID"));
    qryWKSIMei = MakeQuery("qryWKSIMei", all("QB_WKSIMEI", "DATA_SEQ = :PRM_SEQ AND DENPYO_ID = :PRM_ID", "MEISAI_NO"));
    qryWKESDen = MakeQuery("qryWKESDen", all("QB_WKESDEN", "DATA_SEQ = :PRM_DATA_SEQ AND EST_SEQ = :PRM_SEQ"));
    qryWKESMei =
        MakeQuery("qryWKESMei", all("QB_WKESMEI", "DATA_SEQ = :PRM_DATA_SEQ AND EST_SEQ = :PRM_SEQ", "MEISAI_NO"));
    // One text serves both components below, which gives two independent positions in the same
    // work table.
    const QString wkDrft =
        all("QB_WKDRFT", "DATA_SEQ = :PRM_DATA_SEQ AND INP_DENPYO_SEQ = :PRM_SEQ AND KND_DRFT = :PRM_KIND", "DRFT_SEQ");
    qryWKDrft = MakeQuery("qryWKDrft", wkDrft);
    qryWKDrft2 = MakeQuery("qryWKDrft2", wkDrft);
    qrySoko = MakeQuery("qrySoko", all("QB_SOKOMSTR", "SOKO_CD = :PRM_CD"));
    // Warehouse lines are ordered by slip line and then by their number within it, so those of one
    // slip line follow each other and can be matched in a single pass.
    qryURSoko = MakeQuery("qryURSoko", all("QB_URSOKO", "DENPYO_ID = :PRM_ID", "MEISAI_NO, SOKO_MEISAI_NO"));
    qrySISoko = MakeQuery("qrySISoko", all("QB_SISOKO", "DENPYO_ID = :PRM_ID", "MEISAI_NO, SOKO_MEISAI_NO"));
    qryNSSoko = MakeQuery("qryNSSoko", all("QB_NSSOKO", "DENPYO_ID = :PRM_ID", "MEISAI_NO, SOKO_MEISAI_NO"));
    qryWKURSoko = MakeQuery("qryWKURSoko", all("QB_WKURSOKO", "DATA_SEQ = :PRM_SEQ AND DENPYO_ID = :PRM_ID",
                                               "MEISAI_NO, SOKO_MEISAI_NO"));
    qryWKSISoko = MakeQuery("qryWKSISoko", all("QB_WKSISOKO", "DATA_SEQ = :PRM_SEQ AND DENPYO_ID = :PRM_ID",
                                               "MEISAI_NO, SOKO_MEISAI_NO"));
    qryWKNSSoko = MakeQuery("qryWKNSSoko", all("QB_WKNSSOKO", "DATA_SEQ = :PRM_SEQ AND DENPYO_ID = :PRM_ID",
                                               "MEISAI_NO, SOKO_MEISAI_NO"));
    qryNSDenpyo = MakeQuery("qryNSDenpyo", all("QB_NSDENPYO", "DENPYO_ID = :PRM_ID"));
    // The stock-movement lines are read in line order like every other line
    // table, so a stored slip comes back as it was entered.
    qryNSMeisai = MakeQuery("qryNSMeisai", all("QB_NSMEISAI", "DENPYO_ID = :PRM_ID", "MEISAI_NO"));
    qryWKNSDen = MakeQuery("qryWKNSDen", all("QB_WKNSDEN", "DATA_SEQ = :PRM_SEQ AND DENPYO_ID = :PRM_ID"));
    qryWKNSMei = MakeQuery("qryWKNSMei", all("QB_WKNSMEI", "DATA_SEQ = :PRM_SEQ AND DENPYO_ID = :PRM_ID", "MEISAI_NO"));
    qryBankHist = MakeQuery("qryBankHist", all("QB_BANKHIST", "BANK_HIST_SEQ = :PSEQ"));
    // Has no fixed statement. Each user closes it, sets its own text and closes it again after
    // reading, so no result may be expected to survive another call.
    qryWork = MakeQuery("qryWork", QString());
    // Takes the highest number as text. For zero-padded numbers of six digits, text order and
    // numeric order agree: 000999 comes before 001000.
    qryMaxEstNo = MakeQuery("qryMaxEstNo", QStringLiteral("SELECT MAX(EST_NO) AS EST_NO FROM QB_ESDENPYO "
                                                          "WHERE EST_NO >= '000000' AND EST_NO <= '999999'"));
    // Besides the key, the state columns and the amount must still have the values asked for, so a
    // bill changed in the meantime yields no row.
    qryGettegata = MakeQuery("qryGettegata", all("QB_DRFTMSTR", "DRFT_SEQ = :PDRFT_SEQ AND KND_STL = :PKND_STL AND "
                                                                "KND_DRW = :PKND_DRW AND DRFT_AMNT = :PDRFT_AMNT"));
}

// The queries were created with this object as their owner, so they are freed along with it and
// need no delete here.
TDMQBPRMSLIP_Query::~TDMQBPRMSLIP_Query() = default;

// Ownership by this object matters twice: it frees the query, and it puts it among the Components
// that CloseQueries walks through. A query made in another way would stay open there.
TFDQuery* TDMQBPRMSLIP_Query::MakeQuery(const char* Name, const QString& Sql)
{
    auto* q = new TFDQuery(this);
    q->SetName(QString::fromLatin1(Name));
    q->ConnectionName = DMConnectionName();
    if (!Sql.isEmpty())
        q->SQL->SetText(Sql);
    return q;
}

// Forces the next lookups to read the database again. Call it when rows may have changed, since a
// lookup with an unchanged key otherwise keeps answering from the row already open.
void TDMQBPRMSLIP_Query::CloseQueries()
{
    // The stores of a run write no account items: what the run looked up
    // stays for its next slips.
    if (!RunOfStores)
        FItemMemo.clear();
    for (int i = 0; i < ComponentCount(); ++i) {
        // The object may own other components too; the cast leaves those alone.
        auto* q = dynamic_cast<TFDQuery*>(Components(i));
        if (q == nullptr)
            continue;
        // An edit or insert still in progress is dropped before closing, so nothing half entered
        // is posted.
        if (q->State() == TDataSetState::dsEdit || q->State() == TDataSetState::dsInsert)
            q->Cancel();
        q->Close();
    }
}

// ---- lookups ----------------------------------------------------------------

bool TDMQBPRMSLIP_Query::CtrlCachedInteger(const QString& Column, int& Value) const
{
    // Answers only during a run of stores and with the control data open. On false, Value is
    // untouched and the caller has to read the column from the control row itself.
    if (!RunOfStores || !DM_CTRLINFO || !DM_CTRLINFO->GetActive())
        return false;
    Value = DM_CTRLINFO->SeenInteger(Column);
    return true;
}

// The text counterpart of CtrlCachedInteger, under the same conditions.
bool TDMQBPRMSLIP_Query::CtrlCachedString(const QString& Column, QString& Value) const
{
    if (!RunOfStores || !DM_CTRLINFO || !DM_CTRLINFO->GetActive())
        return false;
    Value = DM_CTRLINFO->SeenString(Column);
    return true;
}

// Always returns true, since there is no key to miss; the result does not say whether the table
// has a row. The control row stays open until CloseQueries, so later calls cost no statement.
bool TDMQBPRMSLIP_Query::GetQuery_CTRL(TFDQuery*& AQuery)
{
    AQuery = qryCtrl;
    if (!qryCtrl->Active()) {
        ++FQueryOpenCount;
        qryCtrl->Open();
    }
    return true;
}

bool TDMQBPRMSLIP_Query::GetQuery_PSWD(const QString& UserID, TFDQuery*& AQuery)
{
    // When the open row already belongs to this user, the macro returns from here without running
    // a statement. It contains all the returns, so nothing placed after it would run.
    SLIPQ_POSITION(qryPswd, false, {"PRM_ID", "USER_ID", UserID});
}

bool TDMQBPRMSLIP_Query::GetQuery_Toku(int Code, TFDQuery*& AQuery)
{
    // The component is shared by all callers of this lookup. Asking for another customer moves the
    // row under whoever still holds the pointer, so needed values should be taken first.
    SLIPQ_POSITION(qryToku, false, {"PRM_CD", "CSTM_CD", Code});
}

bool TDMQBPRMSLIP_Query::GetQuery_Sire(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qrySire, false, {"PRM_CD", "CSTM_CD", Code});
}

bool TDMQBPRMSLIP_Query::GetQuery_Tanto(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryTanto, false, {"PRM_CD", "TANTO_CD", Code});
}

bool TDMQBPRMSLIP_Query::GetQuery_Clss(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryClss, false, {"PRM_CD", "CLSS_CD", Code});
}

bool TDMQBPRMSLIP_Query::GetQuery_Category(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryCategory, false, {"PRM_CAT", "CSTM_CAT", Code});
}

bool TDMQBPRMSLIP_Query::GetQuery_Goods(const QString& Code, TFDQuery*& AQuery)
{
    // The code is bound as text, so the open row is reused only when the codes are identical
    // character for character.
    SLIPQ_POSITION(qryGoods, false, {"PRM_CD", "GOODS_CD", Code});
}

bool TDMQBPRMSLIP_Query::GetQuery_GoodsBySEQ(int SeqNo, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryGoodsBySeq, false, {"PRM_SEQ", "GOODS_SEQ", SeqNo});
}

bool TDMQBPRMSLIP_Query::GetQuery_GoodsGR(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryGoodsGR, false, {"PRM_CODE", "GOODS_GR", Code});
}

bool TDMQBPRMSLIP_Query::GetQuery_TokuLink(int Code, TFDQuery*& AQuery)
{
    // LinkCd is read at each call. After a change of group the open row no longer matches and the
    // link is looked up again.
    SLIPQ_POSITION(qryTokuLink, false, {"PRM_CD", "CSTM_CD", Code}, {"LINK_CD", "LINK_CD", TLK_EXEINFO.LinkCd});
}

bool TDMQBPRMSLIP_Query::GetQuery_SireLink(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qrySireLink, false, {"PRM_CD", "CSTM_CD", Code}, {"LINK_CD", "LINK_CD", TLK_EXEINFO.LinkCd});
}

bool TDMQBPRMSLIP_Query::GetQuery_TantoLink(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryTantoLink, false, {"PRM_CD", "TANTO_CD", Code}, {"LINK_CD", "LINK_CD", TLK_EXEINFO.LinkCd});
}

bool TDMQBPRMSLIP_Query::GetQuery_ClssLink(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryClssLink, false, {"PRM_CD", "CLSS_CD", Code}, {"LINK_CD", "LINK_CD", TLK_EXEINFO.LinkCd});
}

bool TDMQBPRMSLIP_Query::GetQuery_CateLink(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryCateLink, false, {"PRM_CAT", "CSTM_CAT", Code}, {"LINK_CD", "LINK_CD", TLK_EXEINFO.LinkCd});
}

bool TDMQBPRMSLIP_Query::GetQuery_GoodsLinkBySEQ(int SeqNo, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryGoodsLink, false, {"PRM_SEQ", "GOODS_SEQ", SeqNo}, {"LINK_CD", "LINK_CD", TLK_EXEINFO.LinkCd});
}

bool TDMQBPRMSLIP_Query::GetQuery_GoodsLink(const QString& Code, TFDQuery*& AQuery)
{
    // The link table knows goods by GOODS_SEQ alone, so the code is first translated through the
    // goods master. As a side effect qryGoods then stands on this code.
    TFDQuery* goods = nullptr;
    if (!GetQuery_Goods(Code, goods)) {
        // For an unknown code AQuery still points to the link query, but that may hold the row of
        // some earlier goods. It must not be read when the result is false.
        AQuery = qryGoodsLink;
        return false;
    }
    return GetQuery_GoodsLinkBySEQ(goods->FieldByName(QStringLiteral("GOODS_SEQ"))->AsInteger(), AQuery);
}

bool TDMQBPRMSLIP_Query::GetQuery_GoodsGrLink(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryGoodsGrLink, false, {"PRM_CODE", "GOODS_GR", Code}, {"LINK_CD", "LINK_CD", TLK_EXEINFO.LinkCd});
}

bool TDMQBPRMSLIP_Query::GetQuery_TokuAmnt(int Code, int ProcYM, TFDQuery*& AQuery)
{
    // A miss is not remembered: an open but empty result never counts as a match, so asking again
    // for a month without a row runs the statement again. A row stored in between is therefore
    // found.
    SLIPQ_POSITION(qryTokuAmnt, false, {"PRM_CD", "CSTM_CD", Code}, {"PRM_YM", "PROC_YM", ProcYM});
}

bool TDMQBPRMSLIP_Query::GetQuery_SireAmnt(int Code, int ProcYM, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qrySireAmnt, false, {"PRM_CD", "CSTM_CD", Code}, {"PRM_YM", "PROC_YM", ProcYM});
}

bool TDMQBPRMSLIP_Query::GetQuery_GodsPrce(int Cstm_CD, int SeqNo, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryGodsPrce, false, {"PRM_CSTM_CD", "CSTM_CD", Cstm_CD}, {"PRM_GOODS_SEQ", "GOODS_SEQ", SeqNo});
}

bool TDMQBPRMSLIP_Query::GetQuery_GodsSet(int Goods_SEQ, TFDQuery*& AQuery)
{
    // The true flag goes with the several rows of a set. A caller that has walked to the end
    // leaves the query there, and without the rewind the next caller would compare and read from
    // that place.
    SLIPQ_POSITION(qryGodsSet, true, {"PRM_SET_GOODS_SEQ", "SET_GOODS_SEQ", Goods_SEQ});
}

bool TDMQBPRMSLIP_Query::GetQuery_Trade(int KND_SEL_TRADE, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryTrade, true, {"PRM_KND_SEL_TRADE", "KND_SEL_TRADE", KND_SEL_TRADE});
}

bool TDMQBPRMSLIP_Query::GetQuery_TradeDsp(int KND_SEL_TRADE, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryTradeDsp, true, {"PRM_KND_SEL_TRADE", "KND_SEL_TRADE", KND_SEL_TRADE});
}

bool TDMQBPRMSLIP_Query::GetQuery_TradeBySEQ(int SeqNo, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryTradeBySEQ, false, {"PRM_SEQ", "TRADE_SEQ", SeqNo});
}

bool TDMQBPRMSLIP_Query::GetQuery_TradeALL(TFDQuery*& AQuery)
{
    // There is no key to compare. An open list is handed back on the row where it was left, so a
    // caller that walks through it should go to the first row itself.
    AQuery = qryTradeALL;
    if (qryTradeALL->Active())
        return true;
    ++FQueryOpenCount;
    qryTradeALL->Open();
    return !qryTradeALL->IsEmpty();
}

bool TDMQBPRMSLIP_Query::GetQuery_GodsAmnt(int Goods_SEQ, int ProcYM, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryGodsAmnt, false, {"PRM_SEQ", "GOODS_SEQ", Goods_SEQ}, {"PRM_YM", "PROC_YM", ProcYM});
}

bool TDMQBPRMSLIP_Query::GetQuery_SokoAmnt(int Goods_SEQ, int Soko_CD, int ProcYM, TFDQuery*& AQuery)
{
    // All three keys identify one stock total: the goods, the warehouse and the month. Changing
    // any one of them leads to a new open.
    SLIPQ_POSITION(qrySokoAmnt, false, {"PRM_SEQ", "GOODS_SEQ", Goods_SEQ}, {"PRM_CD", "SOKO_CD", Soko_CD},
                   {"PRM_YM", "PROC_YM", ProcYM});
}

bool TDMQBPRMSLIP_Query::GetQuery_ItemByRealCD(int RealCD, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryItem, false, {"PRM_CD", "REAL_CD", RealCD});
}

// Asks the memo first and the database only for codes not yet seen. Outside a run of stores
// CloseQueries empties the memo; during a run it stays, which saves a query for each line that
// repeats an account.
bool TDMQBPRMSLIP_Query::GetItemByRealCD(int RealCD, int& ItemCD, QString& ItemNM)
{
    auto it = FItemMemo.find(RealCD);
    if (it == FItemMemo.end()) {
        // A code that is not found is remembered too, with Found still false, so it is not
        // searched for again until the memo is cleared.
        TItemMemo m;
        TFDQuery* q = nullptr;
        if (GetQuery_ItemByRealCD(RealCD, q)) {
            m.Found = true;
            m.ItemCD = q->FieldByName(QStringLiteral("ITEM_CD"))->AsInteger();
            m.ItemNM = q->FieldByName(QStringLiteral("ITEM_NM"))->AsString();
        }
        it = FItemMemo.emplace(RealCD, m).first;
    }
    // On a miss ItemCD and ItemNM keep the values the caller put in, so they are valid only after
    // true.
    if (!it->second.Found)
        return false;
    ItemCD = it->second.ItemCD;
    ItemNM = it->second.ItemNM;
    return true;
}

bool TDMQBPRMSLIP_Query::GetQuery_ItemByItemCD(int ItemCD, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryItemByItemCD, false, {"PRM_CD", "ITEM_CD", ItemCD});
}

bool TDMQBPRMSLIP_Query::GetQuery_Bank(int SeqNo, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryBank, false, {"PRM_SEQ", "BANK_SEQ", SeqNo});
}

bool TDMQBPRMSLIP_Query::GetQuery_Cstm(int Is_Tokuisaki, int Cstm_CD, int Goods_Seq, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryCstm, false, {"PRM_IS_TOKUISAKI", "IS_TOKUISAKI", Is_Tokuisaki}, {"PRM_CSTM_CD", "CSTM_CD", Cstm_CD},
                   {"PRM_GOODS_SEQ", "GOODS_SEQ", Goods_Seq});
}

bool TDMQBPRMSLIP_Query::GetQuery_BLRireki(int Cstm_CD, int Bil_YMD, TFDQuery*& AQuery)
{
    AQuery = qryBLRireki;
    // Closed and opened at each call, even for the same customer and date, so the answer reflects
    // the table as it is now. The other keyed lookups would reuse the open row.
    qryBLRireki->Close();
    qryBLRireki->ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = Cstm_CD;
    qryBLRireki->ParamByName(QStringLiteral("PRT_YMD"))->AsInteger = Bil_YMD;
    ++FQueryOpenCount;
    qryBLRireki->Open();
    return !qryBLRireki->IsEmpty();
}

bool TDMQBPRMSLIP_Query::GetQuery_EstmByNo(const QString& ANo, TFDQuery*& AQuery)
{
    // Estimate numbers are text with leading zeros. 000123 has to be asked for in that form, as
    // 123 is another key.
    SLIPQ_POSITION(qryEstmByNo, false, {"PRM_NO", "EST_NO", ANo});
}

bool TDMQBPRMSLIP_Query::GetQuery_EstmBySeq(int ANo, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryEstmBySeq, false, {"PRM_NO", "EST_SEQ", ANo});
}

bool TDMQBPRMSLIP_Query::GetQuery_URDENPYO(const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryURDenpyo, false, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_SIDENPYO(const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qrySIDenpyo, false, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_URMEISAI(const QString& ID, TFDQuery*& AQuery)
{
    // Lines come back in MEISAI_NO order and from the first one, even if an earlier caller stopped
    // in the middle of the same slip.
    SLIPQ_POSITION(qryURMeisai, true, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_SIMEISAI(const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qrySIMeisai, true, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_ESDENPYO(int Est_Seq, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryESDenpyo, false, {"PRM_SEQ", "EST_SEQ", Est_Seq});
}

bool TDMQBPRMSLIP_Query::GetQuery_ESMEISAI(int Est_Seq, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryESMeisai, true, {"PRM_SEQ", "EST_SEQ", Est_Seq});
}

bool TDMQBPRMSLIP_Query::GetQuery_DRFT(int Inp_Seq, int AKind, TFDQuery*& AQuery)
{
    // Two keys, because the same INP_DENPYO_SEQ can be asked for with either kind of bill. A
    // change of kind alone is enough to open again.
    SLIPQ_POSITION(qryDrft, true, {"PRM_SEQ", "INP_DENPYO_SEQ", Inp_Seq}, {"PRM_KIND", "KND_DRFT", AKind});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKURDEN(int Data_Seq, const QString& ID, TFDQuery*& AQuery)
{
    // The work tables need DATA_SEQ as well as the slip id: the same DENPYO_ID under another
    // DATA_SEQ is a different row.
    SLIPQ_POSITION(qryWKURDen, false, {"PRM_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKURMEI(int Data_Seq, const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryWKURMei, true, {"PRM_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKSIDEN(int Data_Seq, const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryWKSIDen, false, {"PRM_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKSIMEI(int Data_Seq, const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryWKSIMei, true, {"PRM_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKESDEN(int Data_Seq, int Est_Seq, TFDQuery*& AQuery)
{
    // Mind the names: for the estimate work tables PRM_SEQ is the estimate and PRM_DATA_SEQ the
    // data set, while in the other slip work tables PRM_SEQ is the data set.
    SLIPQ_POSITION(qryWKESDen, false, {"PRM_DATA_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_SEQ", "EST_SEQ", Est_Seq});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKESMEI(int Data_Seq, int Est_Seq, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryWKESMei, true, {"PRM_DATA_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_SEQ", "EST_SEQ", Est_Seq});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKDRFT(int Data_Seq, int Inp_Seq, int AKind, TFDQuery*& AQuery)
{
    // Only qryWKDrft is positioned here; qryWKDrft2 keeps whatever place it has.
    SLIPQ_POSITION(qryWKDrft, true, {"PRM_DATA_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_SEQ", "INP_DENPYO_SEQ", Inp_Seq},
                   {"PRM_KIND", "KND_DRFT", AKind});
}

bool TDMQBPRMSLIP_Query::GetQuery_Soko(int Code, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qrySoko, false, {"PRM_CD", "SOKO_CD", Code});
}

bool TDMQBPRMSLIP_Query::GetQuery_URSoko(const QString& ID, TFDQuery*& AQuery)
{
    // Returns the warehouse lines of the whole slip, not of one line. The caller separates them by
    // MEISAI_NO.
    SLIPQ_POSITION(qryURSoko, true, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_SISoko(const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qrySISoko, true, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_NSSoko(const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryNSSoko, true, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKURSoko(int Data_Seq, const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryWKURSoko, true, {"PRM_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKSISoko(int Data_Seq, const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryWKSISoko, true, {"PRM_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKNSSoko(int Data_Seq, const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryWKNSSoko, true, {"PRM_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_NSDENPYO(const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryNSDenpyo, false, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_NSMEISAI(const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryNSMeisai, true, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKNSDEN(int Data_Seq, const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryWKNSDen, false, {"PRM_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_WKNSMEI(int Data_Seq, const QString& ID, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryWKNSMei, true, {"PRM_SEQ", "DATA_SEQ", Data_Seq}, {"PRM_ID", "DENPYO_ID", ID});
}

bool TDMQBPRMSLIP_Query::GetQuery_BankHist(int HistSeq, TFDQuery*& AQuery)
{
    SLIPQ_POSITION(qryBankHist, false, {"PSEQ", "BANK_HIST_SEQ", HistSeq});
}

#undef SLIPQ_POSITION

// ---- goods dictionary -------------------------------------------------------

QString TDMQBPRMSLIP_Query::BuildGoodsDictSql()
{
    const QString section = QStringLiteral("TFMQBSLGOODS/dbgRireki");
    // Trimmed and put in upper case to match the column list, so a stored trd_ymd is recognised as
    // TRD_YMD.
    const QString name = ReadSystemIni(section, QStringLiteral("SortName")).trimmed().toUpper();
    const bool desc = ReadSystemIni(section, QStringLiteral("SortFlg")) == QStringLiteral("1");
    // The sort column only from the grid's own columns: a remembered text
    // never reaches the statement.
    QString column;
    // The text that goes into the statement is taken from the fixed list and not from the setting.
    // An unknown or empty name leaves the column empty, and the order then falls back to GOODS_CD.
    for (const char* c : SlipQDictSortColumns)
        if (name == QLatin1String(c))
            column = QString::fromLatin1(c);
    if (column.isEmpty())
        column = QStringLiteral("GOODS_CD");
    // The trade totals and the last trade date come from QB_CSTMTRAD (C), the other columns from
    // the goods master (G). A new sort column has to be assigned to the right side here, or the
    // statement names a column its table does not have.
    const bool fromTrade = column == QLatin1String("TRD_TTL_GAK") || column == QLatin1String("TRD_TTL_CNT") ||
                           column == QLatin1String("TRD_YMD");
    const QString dir = desc ? QStringLiteral(" DESC") : QString();
    QString order;
    // GOODS_CD follows as a second key, so that equal values keep a steady order. A remembered
    // TRD_YMD with SortFlg 1 gives C.TRD_YMD DESC, G.GOODS_CD DESC. GOODS_CD itself needs no
    // second key.
    if (column == QLatin1String("GOODS_CD"))
        order = QStringLiteral("G.GOODS_CD") + dir;
    else
        order = (fromTrade ? QStringLiteral("C.") : QStringLiteral("G.")) + column + dir + QStringLiteral(", G.GOODS_CD") + dir;
    return QStringLiteral("SELECT G.GOODS_SEQ, G.IS_SET_GOODS FROM QB_GODSMSTR G "
                          "INNER JOIN QB_CSTMTRAD C ON C.GOODS_SEQ = G.GOODS_SEQ "
                          "WHERE C.IS_TOKUISAKI = :PRM_KBN AND C.CSTM_CD = :PRM_CD ORDER BY ") +
           order;
}

// Removes from GoodsList the goods that are parts of the sets in SetList. It replaces the text of
// qryWork, so the caller must have finished reading from it, and it leaves errors to the caller.
void TDMQBPRMSLIP_Query::RemoveSetComponents(TStringList* GoodsList, const TStringList* SetList)
{
    // Without sets the marker list would be empty, and IN () is not a valid statement.
    if (SetList->Count() == 0)
        return;
    // One bound parameter per set goods.
    QStringList markers;
    // Two sets give :SET0, :SET1. The binding loop further down has to build the same names from
    // the same indexes.
    for (int i = 0; i < SetList->Count(); ++i)
        markers << QStringLiteral(":SET%1").arg(i);
    qryWork->Close();
    qryWork->SQL->SetText(QStringLiteral("SELECT DISTINCT GOODS_SEQ FROM QB_GODSSET WHERE SET_GOODS_SEQ IN (%1) "
                                         "ORDER BY GOODS_SEQ")
                              .arg(markers.join(QStringLiteral(", "))));
    for (int i = 0; i < SetList->Count(); ++i)
        qryWork->ParamByName(QStringLiteral("SET%1").arg(i))->AsInteger = SetList->Strings(i).toInt();
    qryWork->Open();
    // Kept as decimal text because GoodsList holds the sequence numbers in that form, so both
    // sides compare directly.
    QSet<QString> parts;
    for (qryWork->First(); !qryWork->Eof(); qryWork->Next())
        parts.insert(QString::number(qryWork->FieldByName(QStringLiteral("GOODS_SEQ"))->AsInteger()));
    qryWork->Close();
    // Goes backwards, since a deletion shifts the later entries down and a forward loop would skip
    // the one after it. A set that is itself part of another listed set is removed as well.
    for (int i = GoodsList->Count() - 1; i >= 0; --i)
        if (parts.contains(GoodsList->Strings(i)))
            GoodsList->Delete(i);
}

// Fills GoodsList with GOODS_SEQ values as text, in the order remembered for the history grid.
// Earlier contents are dropped first. Errors are shown to the user and not passed on, so after a
// failure the list holds only what had been added by then.
void TDMQBPRMSLIP_Query::GetGoodsDictList(bool IsTokuisaki, int CstmCD, TStringList* GoodsList)
{
    GoodsList->Clear();
    TStringList setList;
    try {
        qryWork->Close();
        qryWork->SQL->SetText(BuildGoodsDictSql());
        qryWork->ParamByName(QStringLiteral("PRM_KBN"))->AsInteger = IsTokuisaki ? 1 : 0;
        qryWork->ParamByName(QStringLiteral("PRM_CD"))->AsInteger = CstmCD;
        qryWork->Open();
        for (qryWork->First(); !qryWork->Eof(); qryWork->Next()) {
            const QString seq = QString::number(qryWork->FieldByName(QStringLiteral("GOODS_SEQ"))->AsInteger());
            GoodsList->Add(seq);
            // Sets are noted while reading, because qryWork gets another statement before their
            // parts can be looked up.
            if (qryWork->FieldByName(QStringLiteral("IS_SET_GOODS"))->AsInteger() == 1)
                setList.Add(seq);
        }
        qryWork->Close();
        // Only customer lists lose the parts of the sets they contain. For a supplier both sets
        // and parts stay in the list.
        if (IsTokuisaki)
            RemoveSetComponents(GoodsList, &setList);
    } catch (const Exception& e) {
        // Closes the shared query before the message appears, so the failed result is not left
        // open while the user reads it.
        qryWork->Close();
        ErrorMessage(e.Message());
        return;
    } catch (const std::exception& e) {
        qryWork->Close();
        ErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    qryWork->Close();
}
