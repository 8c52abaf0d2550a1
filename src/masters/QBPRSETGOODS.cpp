/*
 * Prints the set-goods list, one detail line per component with the set's own columns on its first
 * line only. The constructor creates fixed labels and registers them in Items by short names,
 * through which Execute and DetailBeforePrint reach them later. Execute loads all rows and starts
 * the print; OnNeedData then moves FIndex and DetailBeforePrint fills the labels from that row.
 * Repeats are found by comparing with the row before, so the statement has to return the
 * components of a set next to each other.
 */
#include "masters/QBPRSETGOODS.h"

#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "report/QBReportConds.h"

namespace {

const auto kSgL = TAlignment::taLeftJustify;
const auto kSgC = TAlignment::taCenter;
const auto kSgR = TAlignment::taRightJustify;
constexpr int kSgWidth = 1360;

} // namespace

TFMQBPRSETGOODS::TFMQBPRSETGOODS(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBPRSETGOODS"));
    qrbColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qrbColHead"), kSgWidth, 58);
    Items.insert(QStringLiteral("Sort"), MakeLabel(qrbColHead, QStringLiteral("qlaSort"), QString(), 16, 0, 300, 14, 9, kSgL));
    // The position in this list becomes the name H0, H1 and so on. Execute hides the group heading
    // as H0, so that entry must stay first.
    const struct {
        const char16_t* Head;
        int X, W;
    } heads[] = {{u"組", 16, 34},          {u"コード", 54, 130},         {u"頭文字", 188, 44},
                 {u"商　　品　　名", 236, 220}, {u"規　　格", 460, 130},      {u"単　位", 594, 50},
                 {u"コード", 700, 130},      {u"頭文字", 834, 44},         {u"商　　品　　名", 882, 200},
                 {u"規　格", 1086, 110},     {u"構成数量", 1200, 100},     {u"単　位", 1304, 50}};
    int i = 0;
    for (const auto& h : heads) {
        Items.insert(QStringLiteral("H%1").arg(i), MakeLabel(qrbColHead, QStringLiteral("qlaH%1").arg(i),
                                                             QString::fromUtf16(h.Head), h.X, 38, h.W, 14, 8, kSgC));
        ++i;
    }
    // This heading spans 650 to 1350 and so also covers the component number, which has no heading
    // of its own in the list above.
    MakeLabel(qrbColHead, QStringLiteral("qlaHKousei"), QStringLiteral("《　　構　　成　　商　　品　　》"), 650, 20, 700, 14,
              8, kSgC);
    MakeShape(qrbColHead, QStringLiteral("qshpHead"), TssQRShapeType::qrsHorLine, 16, 55, kSgWidth - 20, 1);

    qrbDetail = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbDetail"), kSgWidth, 22);
    // The places and widths repeat those of the headings above; a column that is moved or resized
    // has to be changed in both.
    Item(QStringLiteral("PGr"), 16, 34, kSgC);
    Item(QStringLiteral("PCd"), 54, 130, kSgL);
    Item(QStringLiteral("PIni"), 188, 44, kSgC);
    Item(QStringLiteral("PNm"), 236, 220, kSgL);
    Item(QStringLiteral("PType"), 460, 130, kSgL);
    Item(QStringLiteral("PUnit"), 594, 50, kSgC);
    Item(QStringLiteral("Eda"), 650, 40, kSgR);
    Item(QStringLiteral("CCd"), 700, 130, kSgL);
    Item(QStringLiteral("CIni"), 834, 44, kSgC);
    Item(QStringLiteral("CNm"), 882, 200, kSgL);
    Item(QStringLiteral("CType"), 1086, 110, kSgL);
    Item(QStringLiteral("Su"), 1200, 100, kSgR);
    Item(QStringLiteral("CUnit"), 1304, 50, kSgC);
    qrbDetail->BeforePrint = [this](TssQRCustomBand*, bool&) { DetailBeforePrint(); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        // Execute leaves FIndex at -1, so the first request selects row 0; an empty list ends at
        // once.
        ++FIndex;
        MoreData = FIndex < Rows.size();
    };
}

TFMQBPRSETGOODS::~TFMQBPRSETGOODS()
{
    DoDestroy();
    // The handler captures this, so it is taken off before Rows and FIndex go away.
    qrpBase->OnNeedData = nullptr;
}

// Creates a detail label and registers it under Name. It needs qrbDetail, so the band has to be
// made first.
TssQRLabel* TFMQBPRSETGOODS::Item(const QString& Name, int X, int W, TAlignment A)
{
    TssQRLabel* l = MakeLabel(qrbDetail, QStringLiteral("qla") + Name, QString(), X, 4, W, 14, 8, A);
    Items.insert(Name, l);
    return l;
}

// Replaces Rows with the result of the statement, which has to supply all the columns named below.
void TFMQBPRSETGOODS::LoadRows(const TQBSqlText& Sql)
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(Sql.Text);
    for (const auto& p : Sql.Params)
        q.ParamByName(p.first)->Value = p.second;
    q.Open();
    auto i = [&q](const char* F) { return q.FieldByName(QString::fromLatin1(F))->GetAsInteger(); };
    auto s = [&q](const char* F) { return q.FieldByName(QString::fromLatin1(F))->GetAsString(); };
    for (; !q.Eof(); q.Next()) {
        TSetGoodsList_Rec r;
        r.SET_GOODS_SEQ = i("SET_GOODS_SEQ");
        r.SET_EDA_NO = i("SET_EDA_NO");
        r.P_GR = i("P_GR");
        r.C_KETA = i("C_KETA");
        r.P_CD = s("P_CD");
        r.P_INI = s("P_INI");
        r.P_NM = s("P_NM");
        r.P_TYPE = s("P_TYPE");
        r.P_UNIT = s("P_UNIT");
        r.C_CD = s("C_CD");
        r.C_INI = s("C_INI");
        r.C_NM = s("C_NM");
        r.C_TYPE = s("C_TYPE");
        r.C_UNIT = s("C_UNIT");
        // The column holds the raw Currency integer, scaled by 10,000: 25000 is a quantity of 2.5.
        // Reading it as a plain number would give 25000.
        r.GOODS_SU = Currency::FromRaw(q.FieldByName(QStringLiteral("GOODS_SU"))->GetAsLargeInt());
        Rows << r;
    }
    q.Close();
}

// FSortTitle must be set before the call, as its text is copied into the sort label here. The
// group's heading and detail label are switched together by the same flag.
bool TFMQBPRSETGOODS::Execute(const TQBSqlText& sSetSQL)
{
    SetCaption(QStringLiteral("セット商品一覧表"));
    qlaTitle->SetCaption(QStringLiteral("セ ッ ト 商 品 一 覧 表"));
    SetReportTitle(QStringLiteral("セット商品一覧表"));
    Items.value(QStringLiteral("Sort"))->SetCaption(FSortTitle);
    FUseGr = IsUseGoodsGr();
    ShowPrintable(Items.value(QStringLiteral("H0")), FUseGr);
    ShowPrintable(Items.value(QStringLiteral("PGr")), FUseGr);
    LoadRows(sSetSQL);
    FIndex = -1;
    return PrintReport();
}

void TFMQBPRSETGOODS::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // Puts the cursor back for each run, so a print after a preview starts at the first row again.
    FIndex = -1;
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
}

void TFMQBPRSETGOODS::DetailBeforePrint()
{
    if (FIndex < 0 || FIndex >= Rows.size())
        return;
    const TSetGoodsList_Rec& r = Rows.at(FIndex);
    // N must be a name registered in the constructor; the label found is used directly.
    auto set = [this](const char* N, const QString& T) { Items.value(QString::fromLatin1(N))->SetCaption(T); };
    // The set's columns only on its first component (the group also when
    // it is the same as the previous set's).
    const bool sameSet = FIndex > 0 && Rows.at(FIndex - 1).SET_GOODS_SEQ == r.SET_GOODS_SEQ;
    // A set change always clears sameGr, so the first line of a set shows its group even when the
    // set before has the same one. Sets 1, 1, 2 in group 5 print "005", blank, "005". Group 999
    // stays blank.
    const bool sameGr = FIndex > 0 && sameSet && Rows.at(FIndex - 1).P_GR == r.P_GR;
    set("PGr", sameGr || r.P_GR == 999 ? QString() : QStringLiteral("%1").arg(r.P_GR, 3, 10, QLatin1Char('0')));
    set("PCd", sameSet ? QString() : r.P_CD);
    set("PIni", sameSet ? QString() : r.P_INI);
    set("PNm", sameSet ? QString() : r.P_NM);
    set("PType", sameSet ? QString() : r.P_TYPE);
    set("PUnit", sameSet ? QString() : r.P_UNIT);
    set("Eda", QString::number(r.SET_EDA_NO));
    set("CCd", r.C_CD);
    set("CIni", r.C_INI);
    set("CNm", r.C_NM);
    set("CType", r.C_TYPE);
    // Limits the decimals to the four that Currency can hold: 2.5 with C_KETA 2 prints "2.50", and
    // a C_KETA of 7 is treated as 4.
    const int keta = std::clamp(r.C_KETA, 0, 4);
    set("Su", QString::number(r.GOODS_SU.ToDouble(), 'f', keta));
    set("CUnit", r.C_UNIT);
}
