/*
 * Builds the goods master extraction as CSV rows and runs the screen that collects its conditions.
 * The screen turns its edits, order buttons and check box into a TKRGoodsCond, and
 * KRBuildGoodsRows turns that into one query, a header line and one line per goods item. The
 * header and the data cells are written by separate code, so both must keep the same sequence and
 * the same test of the Special flag. On the screen, the four code edits share FOldText, which is
 * filled on entry and read on exit to undo an edit. An empty code means an open end of the range,
 * both in the name panels and in the query.
 */
#include "links/QBKRGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssLabel.h"
#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssCSV.h"

#include <QGroupBox>
#include <QHash>

#include <memory>

namespace {

// The goods code no extraction shows: sixteen U+FF9F.
QString KgReservedGoodsCode()
{
    return QString(16, QChar(0xFF9F));
}

// Only 0 to 4 have a text, so 2 gives ２桁 and 0 gives なし; a value outside that range gives an empty
// cell and never indexes past the table.
QString KgKetaText(int K)
{
    static const char16_t* const t[] = {u"なし", u"１桁", u"２桁", u"３桁", u"４桁"};
    return K >= 0 && K <= 4 ? QString::fromUtf16(t[K]) : QString();
}

}  // namespace

// Returns 28 titles, or 46 with Special: 26 fixed ones, then nine net and nine tax-included
// special prices, then the two closing flags. The two flags stay last in both forms, so a new
// column has to be put at the same place here and in the row loop of KRBuildGoodsRows.
QStringList KRGoodsCaptions(bool Special)
{
    QStringList c = {QStringLiteral("商品ｺｰﾄﾞ"),        QStringLiteral("商品頭文字"),       QStringLiteral("商品名"),
                     QStringLiteral("商品規格"),        QStringLiteral("単位"),             QStringLiteral("商品組ｺｰﾄﾞ"),
                     QStringLiteral("仕入先ｺｰﾄﾞ"),      QStringLiteral("売上課税区分"),     QStringLiteral("仕入課税区分"),
                     QStringLiteral("売上消費税率"),    QStringLiteral("仕入消費税率"),     QStringLiteral("事業区分"),
                     QStringLiteral("上限在庫数量"),    QStringLiteral("下限在庫数量"),     QStringLiteral("ＡＢＣランク"),
                     QStringLiteral("登録日"),          QStringLiteral("売上取引区分"),     QStringLiteral("仕入取引区分"),
                     QStringLiteral("売上数量小数桁数"), QStringLiteral("仕入数量小数桁数"), QStringLiteral("売上単価小数桁数"),
                     QStringLiteral("仕入単価小数桁数"), QStringLiteral("仕入税抜単価"),     QStringLiteral("仕入税込単価"),
                     QStringLiteral("売上税抜単価"),    QStringLiteral("売上税込単価")};
    if (Special) {
        static const char16_t* const digits[] = {u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０"};
        for (const char16_t* d : digits)
            c << QStringLiteral("税抜特別単価") + QString::fromUtf16(d);
        for (const char16_t* d : digits)
            c << QStringLiteral("税込特別単価") + QString::fromUtf16(d);
    }
    c << QStringLiteral("課税・非課税売上げに共通する課税仕入れ") << QStringLiteral("電気通信利用役務・特定役務");
    return c;
}

// Writes to Out in strict sequence, the header first and then one line per record, so an empty
// result still leaves the header. Lookups that do not depend on the goods item are prepared before
// the loop. Apart from the tax rate lookup, exceptions are not caught here and pass to the caller,
// possibly after part of Out has been filled.
void KRBuildGoodsRows(const TKRGoodsCond& Cond, TssCSVData& Out)
{
    // Short names of the trade kinds, by (selection kind, number).
    QHash<qint64, QString> tradeSnm;
    {
        std::unique_ptr<TFDQuery> q(new TFDQuery());
        q->ConnectionName = QStringLiteral("DB_QB2");
        q->SQL->SetText(QStringLiteral("SELECT KND_SEL_TRADE, TRADE_NO, TRADE_SNM2 FROM QB_TRADKIND"
                                       " WHERE KND_SEL_TRADE IN (1, 5) ORDER BY KND_SEL_TRADE, TRADE_NO"));
        q->Open();
        // Kind and number are packed into one key, kind times 100000 plus number, so kind 5 with
        // number 12 is stored under 500012. This stays unique while trade numbers are below
        // 100000. Names are cut to 12 characters here, so the loop can use them as they are.
        for (; !q->Eof(); q->Next())
            tradeSnm.insert(qint64(q->Fields(0)->GetAsInteger()) * 100000 + q->Fields(1)->GetAsInteger(),
                            q->Fields(2)->GetAsString().left(12));
    }
    std::unique_ptr<TDMQB_CmtxInfo> cmtx(new TDMQB_CmtxInfo());
    cmtx->Refresh();

    for (const QString& c : KRGoodsCaptions(Cond.Special))
        Out.PutCsvStr(c);
    Out.PutCsvEol();

    // The columns are read by position, so this list must match the enum below entry for entry;
    // adding or moving a column in one place only would shift every later cell.
    QString sql = QStringLiteral(
        "SELECT G.GOODS_CD, G.GOODS_INI, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_UNIT, G.GOODS_GR, G.CSTM_CD, G.KND_UR_KAZEI,"
        " G.IS_UTIZEI, G.KND_SI_KAZEI, G.IS_USE_UR_CMTX_NO, G.UR_CMTX_NO, G.UR_FIX_CMTX_RIT, G.IS_USE_SI_CMTX_NO,"
        " G.SI_CMTX_NO, G.SI_FIX_CMTX_RIT, G.KIND, G.MAX_STOCK_SU, G.HATTYU_STOCK_SU, G.UR_SURYO_KETA, G.SI_SURYO_KETA,"
        " G.ABCRANK, G.INP_YMD, G.UR_TRADE_NO, G.SI_TRADE_NO, G.UR_PRICE_KETA, G.SI_PRICE_KETA, G.SI_NUKI_PRC,"
        " G.SI_KOMI_PRC, G.UR_NUKI_PRC1, G.UR_KOMI_PRC1, G.IS_USE_SPECIAL_PRC, G.IS_USE_WTAX_7SERIES,"
        " G.IS_REVERSE_KAZEI_FUKAZEI");
    // The special prices are read only when they are written.
    if (Cond.Special) {
        // The special prices are appended after all fixed columns, which keeps the fixed positions
        // equal with and without them. The nine net prices come first and the nine tax-included
        // ones follow, the same sequence as in the header.
        for (int i = 2; i <= 10; ++i)
            sql += QStringLiteral(", G.UR_NUKI_PRC%1").arg(i);
        for (int i = 2; i <= 10; ++i)
            sql += QStringLiteral(", G.UR_KOMI_PRC%1").arg(i);
    }
    // The join limits the result to goods linked to the current LINK_CD, and the reserved code is
    // dropped by the query itself, so the row loop needs no test for it.
    sql += QStringLiteral(" FROM QB_GODSMSTR G INNER JOIN QB_GODSLINK L ON (L.GOODS_SEQ = G.GOODS_SEQ)"
                          " WHERE L.LINK_CD = :LINK_CD AND G.GOODS_CD <> :RESERVED");
    const QString grSt = Cond.GrStart.trimmed(), grEd = Cond.GrEnd.trimmed();
    const QString cdSt = Cond.GoodsStart.trimmed(), cdEd = Cond.GoodsEnd.trimmed();
    // A bound that is blank after trimming adds no condition, which leaves that end of the range
    // open. Both bounds are inclusive.
    if (!grSt.isEmpty())
        sql += QStringLiteral(" AND G.GOODS_GR >= :GR_ST");
    if (!grEd.isEmpty())
        sql += QStringLiteral(" AND G.GOODS_GR <= :GR_ED");
    if (!cdSt.isEmpty())
        sql += QStringLiteral(" AND G.GOODS_CD >= :CD_ST");
    if (!cdEd.isEmpty())
        sql += QStringLiteral(" AND G.GOODS_CD <= :CD_ED");
    // Initials and goods groups can repeat, so the goods code is the second sort key and keeps the
    // sequence within equal values stable. Any value other than 1 or 2 sorts by code alone.
    if (Cond.Order == 1)
        sql += QStringLiteral(" ORDER BY G.GOODS_INI, G.GOODS_CD");
    else if (Cond.Order == 2)
        sql += QStringLiteral(" ORDER BY G.GOODS_GR, G.GOODS_CD");
    else
        sql += QStringLiteral(" ORDER BY G.GOODS_CD");

    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = QStringLiteral("DB_QB2");
    q->SQL->SetText(sql);
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    q->ParamByName(QStringLiteral("RESERVED"))->SetAsString(KgReservedGoodsCode());
    // These tests must mirror the ones that built the statement: a parameter exists only if its
    // condition was added. Group bounds are bound as integers, so an entry of 007 is compared as
    // 7.
    if (!grSt.isEmpty())
        q->ParamByName(QStringLiteral("GR_ST"))->SetAsInteger(grSt.toInt());
    if (!grEd.isEmpty())
        q->ParamByName(QStringLiteral("GR_ED"))->SetAsInteger(grEd.toInt());
    if (!cdSt.isEmpty())
        q->ParamByName(QStringLiteral("CD_ST"))->SetAsString(cdSt);
    if (!cdEd.isEmpty())
        q->ParamByName(QStringLiteral("CD_ED"))->SetAsString(cdEd);
    q->Open();

    enum {
        cCd, cIni, cNm, cType, cUnit, cGr, cCstm, cUrKazei, cUtizei, cSiKazei, cUseUr, cUrNo, cUrFix, cUseSi, cSiNo,
        cSiFix, cKind, cMax, cHattyu, cUrSuKeta, cSiSuKeta, cAbc, cInp, cUrTrade, cSiTrade, cUrPrcKeta, cSiPrcKeta,
        cSiNuki, cSiKomi, cUrNuki1, cUrKomi1, cUseSpecial, cWtax7, cReverse, cNuki2
    };
    // The field pointers are collected once after Open and reused for every record; they belong to
    // q and must not outlive it. I, L and S read the current record through them, so their results
    // change with each Next.
    std::vector<TField*> f;
    for (int i = 0; i < q->FieldCount(); ++i)
        f.push_back(q->Fields(i));
    auto I = [&](int c) { return f[c]->GetAsInteger(); };
    auto L = [&](int c) { return f[c]->GetAsLargeInt(); };
    auto S = [&](int c) { return f[c]->GetAsString(); };
    const int today = TLK_EXEINFO.WorkYmd;
    // The rate of a tax number is the same for every goods item on the
    // working date: asked once per number.
    QHash<int, QString> numberRates;
    // T is the tax class, U tells whether a tax number is used, N is that number and X is the
    // fixed rate. A class other than 1 gives a blank cell, and without a tax number the fixed rate
    // is formatted directly. Otherwise the rate valid on the working date is looked up by number.
    auto rate = [&](int T, int U, int N, int X) -> QString {
        if (T != 1)
            return QString();
        if (U != 1)
            return KRRate(X);
        auto it = numberRates.constFind(N);
        if (it != numberRates.constEnd())
            return it.value();
        QString text;
        // A lookup that returns false or throws a std::exception leaves the text blank and lets
        // the extraction go on. The blank is cached too, so the same number is not tried again for
        // later goods.
        try {
            int rit = 0;
            if (cmtx->Check_GoodsCmtxNo(N, today, rit))
                text = KRRate(rit);
        } catch (const std::exception&) {
        }
        numberRates.insert(N, text);
        return text;
    };
    // Index 0 stays empty so that the kind number can be used directly as the index.
    QString kindNames[7];
    for (int k = 1; k <= 6; ++k)
        kindNames[k] = KRKindShortName(k);

    for (; !q->Eof(); q->Next()) {
        const int urKazei = I(cUrKazei), siKazei = I(cSiKazei), utizei = I(cUtizei);
        const int urPrcKeta = I(cUrPrcKeta), siPrcKeta = I(cSiPrcKeta);
        // Both stock limits are shown with the larger of the sales and purchase quantity digits:
        // with 1 and 3, both get 3.
        const int k = std::max(I(cUrSuKeta), I(cSiSuKeta));
        // The code goes out with a leading U+2019 character, so 0012 is written as ’0012; whoever
        // compares this cell with the master has to drop the first character.
        Out.PutCsvStr(QChar(0x2019) + S(cCd));
        Out.PutCsvStr(S(cIni));
        Out.PutCsvStr(S(cNm));
        Out.PutCsvStr(S(cType));
        Out.PutCsvStr(S(cUnit));
        Out.PutCsvStr(KRCode3(I(cGr)));
        Out.PutCsvStr(KRCode6(I(cCstm)));
        // The tax-included flag matters only for class 1, where it chooses between 常に内税 and 外税. A
        // class outside 0 to 2 gives a blank cell here and in the purchase cell below.
        Out.PutCsvStr(urKazei == 0   ? QStringLiteral("非課税")
                      : urKazei == 1 ? (utizei == 1 ? QStringLiteral("常に内税") : QStringLiteral("外税"))
                      : urKazei == 2 ? QStringLiteral("不課税")
                                     : QString());
        Out.PutCsvStr(siKazei == 0   ? QStringLiteral("非課税")
                      : siKazei == 1 ? QStringLiteral("課税")
                      : siKazei == 2 ? QStringLiteral("不課税")
                                     : QString());
        Out.PutCsvStr(rate(urKazei, I(cUseUr), I(cUrNo), I(cUrFix)));
        Out.PutCsvStr(rate(siKazei, I(cUseSi), I(cSiNo), I(cSiFix)));
        const int kind = I(cKind);
        // A kind outside 1 to 6 is not an error: it means the goods item follows the customer's
        // setting.
        Out.PutCsvStr(kind >= 1 && kind <= 6 ? kindNames[kind] : QStringLiteral("得意先に従う"));
        Out.PutCsvStr(KRFormQ(L(cMax), k));
        Out.PutCsvStr(KRFormQ(L(cHattyu), k));
        Out.PutCsvStr(S(cAbc));
        // A zero date stands for no date and is written as a blank cell, not passed to the
        // formatter.
        Out.PutCsvStr(I(cInp) == 0 ? QString() : KRDateText(I(cInp)));
        // The sales side looks up kind 1 and the purchase side kind 5, the two kinds loaded above.
        // A number without an entry gives a blank cell, since value() returns an empty string for
        // a missing key.
        Out.PutCsvStr(tradeSnm.value(qint64(1) * 100000 + I(cUrTrade)));
        Out.PutCsvStr(tradeSnm.value(qint64(5) * 100000 + I(cSiTrade)));
        Out.PutCsvStr(KgKetaText(I(cUrSuKeta)));
        Out.PutCsvStr(KgKetaText(I(cSiSuKeta)));
        Out.PutCsvStr(KgKetaText(urPrcKeta));
        Out.PutCsvStr(KgKetaText(siPrcKeta));
        Out.PutCsvStr(KRFormF(L(cSiNuki), siPrcKeta));
        // A tax-included price is written only if the side is taxable, so classes 0 and 2 leave it
        // blank. The sales net price below is left blank instead when the goods item is flagged as
        // always tax-included.
        Out.PutCsvStr(siKazei != 0 && siKazei != 2 ? KRFormF(L(cSiKomi), siPrcKeta) : QString());
        Out.PutCsvStr(utizei == 1 ? QString() : KRFormF(L(cUrNuki1), urPrcKeta));
        Out.PutCsvStr(urKazei != 0 && urKazei != 2 ? KRFormF(L(cUrKomi1), urPrcKeta) : QString());
        if (Cond.Special) {
            const bool use = I(cUseSpecial) != 0;
            // Offsets 0 to 8 are net prices 2 to 10 and offsets 9 to 17 the tax-included ones;
            // offset 9, for example, reads UR_KOMI_PRC2. When the item does not use special
            // prices, 18 blank cells are still written, because otherwise the two flags after them
            // would slide under the wrong titles.
            for (int i = 0; i < 18; ++i)
                Out.PutCsvStr(use ? KRFormQ(L(cNuki2 + i), urPrcKeta) : QString());
        }
        Out.PutCsvStr(I(cWtax7) == 1 ? QStringLiteral("該当") : QString());
        QString s;
        // The wording depends on which sides are taxable. Sales count only with class 1 and
        // without the tax-included flag, purchases with class 1. With sales class 1, no
        // tax-included flag and purchase class 0, the export text alone is written; if neither
        // side qualifies, the cell stays blank although the flag is set.
        if (I(cReverse) == 1) {
            const bool a = urKazei == 1 && utizei != 1;
            const bool b = siKazei == 1;
            if (a && b)
                s = QStringLiteral("該当（輸出：不課税、輸入：特定課税）");
            else if (a)
                s = QStringLiteral("該当（輸出：不課税）");
            else if (b)
                s = QStringLiteral("該当（輸入：特定課税）");
        }
        Out.PutCsvStr(s);
        Out.PutCsvEol();
    }
}

// ---- the screen ----------------------------------------------------------------------

namespace {

TssEdit* KgGoodsCodeEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(imX_Hankaku);
    e->SetMaxLenMoji(16);
    e->SetBounds(X, Y, 150, 24);
    return e;
}

// Limits the entry to three integer digits without decimals and formats it as 000, so group 7
// appears as 007.
TssEdit* KgGroupCodeEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(3);
    e->SetMaxLenSyosu(0);
    e->SetMaxLenMoji(3);
    e->SetNumSpaceOK(true);
    e->SetNumFormat(QStringLiteral("000"));
    e->SetBounds(X, Y, 50, 24);
    return e;
}

void KgRangeLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int Y)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(12, Y + 3, 40, 18);
}

}  // namespace

// Creates the controls first, wires the events next and calls DoCreate last, when every pointer
// the handlers use is set. The range group boxes share one grid: the start line at 22 and the end
// line at 54 within each box.
TFMQBKRGOODS::TFMQBKRGOODS(TComponent* AOwner) : TFMQBKRBase(AOwner)
{
    SetName(QStringLiteral("FMQBKRGOODS"));
    setProperty("QBClassName", QStringLiteral("TFMQBKRGOODS"));
    SetCaption(QStringLiteral("商品情報の切り出し"));
    const int w = 600;
    auto* grpOrder = new QGroupBox(QStringLiteral("出力順番"), this);
    grpOrder->setGeometry(8, 8, w - 16, 52);
    ragGodsCD = new TssRadioButton(this, grpOrder);
    ragGodsCD->SetName(QStringLiteral("ragGodsCD"));
    ragGodsCD->SetCaption(QStringLiteral("商品コード順"));
    ragGodsCD->SetBounds(16, 22, 150, 24);
    ragHeadChr = new TssRadioButton(this, grpOrder);
    ragHeadChr->SetName(QStringLiteral("ragHeadChr"));
    ragHeadChr->SetCaption(QStringLiteral("頭文字順"));
    ragHeadChr->SetBounds(186, 22, 150, 24);
    ragGodsGr = new TssRadioButton(this, grpOrder);
    ragGodsGr->SetName(QStringLiteral("ragGodsGr"));
    ragGodsGr->SetCaption(QStringLiteral("商品組順"));
    ragGodsGr->SetBounds(356, 22, 150, 24);

    grpGodsGr = new QGroupBox(QStringLiteral("商品組"), this);
    grpGodsGr->setGeometry(8, 66, w - 16, 88);
    KgRangeLabel(this, grpGodsGr, QStringLiteral("開始"), 22);
    edtGodsGrStartCD = KgGroupCodeEdit(this, grpGodsGr, QStringLiteral("edtGodsGrStartCD"), 56, 22);
    pnlGodsGrStartNM = AddNamePanel(grpGodsGr, 112, 22, 380);
    btnGodsGrStart = AddListButton(grpGodsGr, QStringLiteral("btnGodsGrStart"), w - 88, 21);
    KgRangeLabel(this, grpGodsGr, QStringLiteral("終了"), 54);
    edtGodsGrEndCD = KgGroupCodeEdit(this, grpGodsGr, QStringLiteral("edtGodsGrEndCD"), 56, 54);
    pnlGodsGrEndNM = AddNamePanel(grpGodsGr, 112, 54, 380);
    btnGodsGrEnd = AddListButton(grpGodsGr, QStringLiteral("btnGodsGrEnd"), w - 88, 53);

    auto* grpGoods = new QGroupBox(QStringLiteral("商品"), this);
    grpGoods->setGeometry(8, 160, w - 16, 88);
    KgRangeLabel(this, grpGoods, QStringLiteral("開始"), 22);
    edtGodsStartCD = KgGoodsCodeEdit(this, grpGoods, QStringLiteral("edtGodsStartCD"), 56, 22);
    pnlGodsStartNM = AddNamePanel(grpGoods, 212, 22, 190);
    pnlBnssStartNM = AddNamePanel(grpGoods, 404, 22, 100);
    btnGodsStart = AddListButton(grpGoods, QStringLiteral("btnGodsStart"), w - 88, 21);
    KgRangeLabel(this, grpGoods, QStringLiteral("終了"), 54);
    edtGodsEndCD = KgGoodsCodeEdit(this, grpGoods, QStringLiteral("edtGodsEndCD"), 56, 54);
    pnlGodsEndNM = AddNamePanel(grpGoods, 212, 54, 190);
    pnlBnssEndNM = AddNamePanel(grpGoods, 404, 54, 100);
    btnGodsEnd = AddListButton(grpGoods, QStringLiteral("btnGodsEnd"), w - 88, 53);

    auto* grpPrice = new QGroupBox(QStringLiteral("単価"), this);
    grpPrice->setGeometry(8, 254, w - 16, 52);
    chxSpecial = new TssCheckBox(this, grpPrice);
    chxSpecial->SetName(QStringLiteral("chxSpecial"));
    chxSpecial->SetCaption(QStringLiteral("特別単価を切り出す"));
    chxSpecial->SetBounds(16, 22, 200, 24);

    // BuildFooter returns the height it used, from which the client height follows: 312 above the
    // footer, h for it and 8 below. btnClear and btnExport are not created in this class, so their
    // handlers are attached only after this call.
    const int h = BuildFooter(312, w);
    SetClientSize(w, 312 + h + 8);

    // One FOldText serves all four edits because only the focused edit needs its earlier text.
    // Each lambda copies the pointer e, since the loop variable is gone by the time the event
    // fires.
    for (TssEdit* e : {edtGodsGrStartCD, edtGodsGrEndCD, edtGodsStartCD, edtGodsEndCD})
        e->OnEnter = [this, e](TObject*) { FOldText = e->Text(); };
    for (TssEdit* e : {edtGodsGrStartCD, edtGodsGrEndCD})
        e->OnExit = [this, e](TObject*) { ShowGrName(e); };
    for (TssEdit* e : {edtGodsStartCD, edtGodsEndCD})
        e->OnExit = [this, e](TObject*) { ShowGoodsName(e); };
    // The name and FOldText are refreshed only for result 13; with another result the panel keeps
    // its caption. The goods picker below ignores its result and refreshes in every case, which
    // just repeats the same name if the text did not change.
    auto pickGr = [this](TssEdit* E) {
        const int r = PickGoodsGrCodeToEdit(E, this);
        E->SetFocus();
        if (r == 13) {
            FOldText = E->Text();
            ShowGrName(E);
        }
    };
    auto pickGoods = [this](TssEdit* E) {
        PickGoodsCodeToEdit(E, this);
        E->SetFocus();
        FOldText = E->Text();
        ShowGoodsName(E);
    };
    btnGodsGrStart->OnClick = [=, this](TObject*) { pickGr(edtGodsGrStartCD); };
    btnGodsGrEnd->OnClick = [=, this](TObject*) { pickGr(edtGodsGrEndCD); };
    btnGodsStart->OnClick = [=, this](TObject*) { pickGoods(edtGodsStartCD); };
    btnGodsEnd->OnClick = [=, this](TObject*) { pickGoods(edtGodsEndCD); };
    btnClear->OnClick = [this](TObject*) { btnClearClick(); };
    btnExport->OnClick = [this](TObject*) { btntxtClick(); };
    DoCreate();
}

// DoDestroy is called here, the counterpart of DoCreate in the constructor, while the object is
// still a TFMQBKRGOODS; in the base destructor virtual calls would no longer reach this class.
TFMQBKRGOODS::~TFMQBKRGOODS()
{
    DoDestroy();
}

void TFMQBKRGOODS::Execute()
{
    ShowModal();
}

// The base handler runs first, then code order is preset and the panels are filled from the edits,
// so empty edits show the first and last captions. Where goods groups are not in use, the group
// range and the order by group are both disabled, so neither can be chosen.
void TFMQBKRGOODS::FormShow(TObject* Sender)
{
    TFMQBKRBase::FormShow(Sender);
    ragGodsCD->SetChecked(true);
    for (TssEdit* e : {edtGodsGrStartCD, edtGodsGrEndCD})
        ShowGrName(e);
    for (TssEdit* e : {edtGodsStartCD, edtGodsEndCD})
        ShowGoodsName(e);
    if (!IsUseGoodsGr()) {
        DisableGroupBoxInputs(grpGodsGr);
        ragGodsGr->SetEnabled(false);
    }
    ShowFooter();
    ragGodsCD->SetFocus();
}

// F2 without modifiers in one of the four code edits acts as a click on the list button beside it.
// Key is set to 0 and the base handler is skipped, so the key is not handled twice. Everything
// else, F2 on other controls included, goes to the base.
void TFMQBKRGOODS::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F2 && Shift.Empty()) {
        QWidget* f = focusWidget();
        TssButton* b = f == edtGodsGrStartCD ? btnGodsGrStart
            : f == edtGodsGrEndCD            ? btnGodsGrEnd
            : f == edtGodsStartCD            ? btnGodsStart
            : f == edtGodsEndCD              ? btnGodsEnd
                                             : nullptr;
        if (b) {
            Key = 0;
            b->Click();
            return;
        }
    }
    TFMQBKRBase::FormKeyDown(Sender, Key, Shift);
}

// Runs when a group edit is left, and also after a pick and on show. Leaving with F1 as the last
// key puts the text from entry back before the name is looked up, so panel and edit agree. An
// empty code shows the open-end caption; a code without a name clears the panel.
void TFMQBKRGOODS::ShowGrName(TssEdit* E)
{
    TssPanel* l = E == edtGodsGrStartCD ? pnlGodsGrStartNM : pnlGodsGrEndNM;
    if (LastKey() == VK_F1 && E->Text() != FOldText)
        E->SetText(FOldText);
    const QString code = E->Text().trimmed();
    if (code.isEmpty()) {
        l->SetCaption(E == edtGodsGrStartCD ? RangeFirstCaption : RangeLastCaption);
        return;
    }
    QString nm;
    GetGoodsGrNameOrClear(code.toInt(), nm, true);
    l->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
}

// Works like ShowGrName but fills two panels, the name and the type. The code stays a string here,
// since goods codes are not numeric.
void TFMQBKRGOODS::ShowGoodsName(TssEdit* E)
{
    const bool start = E == edtGodsStartCD;
    TssPanel* l = start ? pnlGodsStartNM : pnlGodsEndNM;
    TssPanel* b = start ? pnlBnssStartNM : pnlBnssEndNM;
    if (LastKey() == VK_F1 && E->Text() != FOldText)
        E->SetText(FOldText);
    const QString code = E->Text().trimmed();
    // Cleared before the branches, so neither an empty code nor a failed lookup can leave the type
    // of the previous goods item on screen.
    b->SetCaption(QString());
    if (code.isEmpty()) {
        l->SetCaption(start ? RangeFirstCaption : RangeLastCaption);
        return;
    }
    int seq = 0;
    QString nm, type;
    // A missing master module is treated like an unknown code: the name panel is cleared and
    // nothing is raised.
    if (DMQB_MASTER && DMQB_MASTER->GetName_GODSMSTR(code, seq, nm, type, true)) {
        l->SetCaption(QStringLiteral(" ") + nm);
        b->SetCaption(QStringLiteral(" ") + type);
    } else {
        l->SetCaption(QString());
    }
}

// Resets the four codes and writes the captions directly, without a lookup, as the result for
// empty codes is known. The chosen order and the special price box keep their state.
void TFMQBKRGOODS::btnClearClick()
{
    for (TssEdit* e : {edtGodsGrStartCD, edtGodsGrEndCD, edtGodsStartCD, edtGodsEndCD})
        e->SetText(QString());
    pnlGodsGrStartNM->SetCaption(RangeFirstCaption);
    pnlGodsGrEndNM->SetCaption(RangeLastCaption);
    pnlGodsStartNM->SetCaption(RangeFirstCaption);
    pnlGodsEndNM->SetCaption(RangeLastCaption);
    pnlBnssStartNM->SetCaption(QString());
    pnlBnssEndNM->SetCaption(QString());
}

// Checks run from cheap to costly: both ranges, then the output right, and only then the query. A
// range out of order puts the focus on its start edit. False is returned as soon as a step fails,
// so nothing is exported from rows that were not fully built.
bool TFMQBKRGOODS::btntxtClick()
{
    TKRGoodsCond c;
    c.GrStart = edtGodsGrStartCD->Text().trimmed();
    c.GrEnd = edtGodsGrEndCD->Text().trimmed();
    c.GoodsStart = edtGodsStartCD->Text().trimmed();
    c.GoodsEnd = edtGodsEndCD->Text().trimmed();
    if (!IsRangeInOrder(c.GrStart, c.GrEnd, true)) {
        edtGodsGrStartCD->SetFocus();
        return false;
    }
    if (!IsRangeInOrder(c.GoodsStart, c.GoodsEnd, false)) {
        edtGodsStartCD->SetFocus();
        return false;
    }
    if (!CheckOutputRight())
        return false;
    // These numbers are the ones KRBuildGoodsRows tests: 1 for initials, 2 for goods group and 0
    // for code order, which also applies if no button is checked.
    c.Order = ragHeadChr->Checked() ? 1 : (ragGodsGr->Checked() ? 2 : 0);
    c.Special = chxSpecial->Checked();
    TssCSVData rows;
    // The lambda holds c by reference, so it may only run while this method is active; the rows
    // come back through the second argument.
    if (!BuildRowsWaiting([&c](TssCSVData& R) { KRBuildGoodsRows(c, R); }, rows))
        return false;
    return ExportRows(rows);
}
