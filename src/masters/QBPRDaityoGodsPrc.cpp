/*
 * Prints prices by goods and customer, grouped by either side. Execute takes a ready SQL text with
 * its parameters, orders the columns for the mode, loads Rows and starts the report. OnNeedData
 * then moves FIndex through Rows, and dtlMainBeforePrint fills the cells, leaving out the leading
 * group's texts while its key repeats. The grouping compares neighbouring rows, so the query must
 * return rows of one group together.
 */
#include "masters/QBPRDaityoGodsPrc.h"

#include "core/TDMQB_MASTER.h"
#include "masters/QBDMTOKUTAN.h"
#include "shell/QBTextUtils.h"

#include <algorithm>


TFMPRDaityoGodsPrc::TFMPRDaityoGodsPrc(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRDaityoGodsPrc"));
    qrlSort = MakeLabel(PageHeaderBand1, QStringLiteral("qrlSort"), QString(), 541, 112, 294, 16, 10, TAlignment::taCenter);
    qrbColHead = MakeReportBand(TssQRBandType::rbColumnHeader, QStringLiteral("qrbColHead"), 1376, 24);
    dtlMain = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("dtlMain"), 1376, 20);
    const struct {
        const char* Key;
        const char* Caption;
        int Width;
        TAlignment A;
    } cols[] = {
        {"GoodsCD", "商品コード", 150, TAlignment::taLeftJustify}, {"GoodsNM", "商　　品　　名", 260, TAlignment::taLeftJustify}, {"GoodsType", "規　　格", 160, TAlignment::taLeftJustify},
        {"CstmCD", "得意先ｺｰﾄﾞ", 80, TAlignment::taCenter},  {"CstmNM", "得　意　先　名", 300, TAlignment::taLeftJustify},
        {"Nuki", "税抜き単価", 140, TAlignment::taRightJustify},    {"Komi", "税込み単価", 140, TAlignment::taRightJustify},
    };
    // Labels are created at x 0 with just their width; PlaceColumns gives them their position, so
    // it has to run before printing.
    for (const auto& c : cols) {
        const QString k = QString::fromLatin1(c.Key);
        FWidth.insert(k, c.Width);
        FHead.insert(k, MakeLabel(qrbColHead, QStringLiteral("qlh") + k, QString::fromUtf8(c.Caption), 0, 4, c.Width, 14, 9, TAlignment::taCenter));
        FCell.insert(k, MakeLabel(dtlMain, QStringLiteral("qrt") + k, QString(), 0, 2, c.Width, 14, 9, c.A));
    }
    dtlMain->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { dtlMainBeforePrint(PrintBand); };
    // FIndex starts at -1 and is raised before the test, so the first call selects row 0 and an
    // empty list ends the report at once.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        ++FIndex;
        MoreData = FIndex < Rows.size();
    };
}

TFMPRDaityoGodsPrc::~TFMPRDaityoGodsPrc()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

void TFMPRDaityoGodsPrc::FormCreate(TObject* Sender)
{
    TFMQBPR_011::FormCreate(Sender);
    SetCaption(QStringLiteral("得意先別商品単価一覧表"));
    qlaTitle->SetCaption(QStringLiteral("得意先別商品単価一覧表"));
    SetReportTitle(QStringLiteral("得意先別商品単価一覧表"));
}

// Puts the leading group on the left and the prices last. Goods and customer columns take the same
// total width in either order, so the prices stay at 1000 and 1146 in both modes. Heading and cell
// share x and width and must be moved together.
void TFMPRDaityoGodsPrc::PlaceColumns()
{
    const QStringList goods{QStringLiteral("GoodsCD"), QStringLiteral("GoodsNM"), QStringLiteral("GoodsType")};
    const QStringList cstm{QStringLiteral("CstmCD"), QStringLiteral("CstmNM")};
    const QStringList order = (FMode == 2 ? cstm + goods : goods + cstm) + QStringList{QStringLiteral("Nuki"), QStringLiteral("Komi")};
    int x = 20;
    for (const QString& k : order) {
        const int w = FWidth.value(k);
        PlaceAt96(FHead.value(k), x, 4, w, 14);
        PlaceAt96(FCell.value(k), x, 2, w, 14);
        x += w + 6;
    }
}

QList<TDaityoGodsPrc_Rec> TFMPRDaityoGodsPrc::LoadRows(const TQBSqlText& Sql)
{
    QVariantList values;
    // Just the second part of each pair is passed on, in list order, so that order has to suit the
    // SQL text.
    for (const auto& p : Sql.Params)
        values << p.second;
    QList<TDaityoGodsPrc_Rec> out;
    // A column absent from the result reads as 0 or an empty text, so a misspelt or unselected
    // name shows up as blank data, not as an error.
    for (const QVariantMap& m : TokuTan::Select(Sql.Text, values)) {
        TDaityoGodsPrc_Rec r;
        r.CSTM_CD = m.value(QStringLiteral("CSTM_CD")).toInt();
        r.GOODS_SEQ = m.value(QStringLiteral("GOODS_SEQ")).toInt();
        r.KOMI_PRC = m.value(QStringLiteral("KOMI_PRC")).toLongLong();
        r.NUKI_PRC = m.value(QStringLiteral("NUKI_PRC")).toLongLong();
        r.UPD_YMD = m.value(QStringLiteral("UPD_YMD")).toInt();
        r.GOODS_CD = m.value(QStringLiteral("GOODS_CD")).toString();
        r.GOODS_NM = m.value(QStringLiteral("GOODS_NM")).toString();
        r.GOODS_TYPE = m.value(QStringLiteral("GOODS_TYPE")).toString();
        r.UR_PRICE_KETA = m.value(QStringLiteral("UR_PRICE_KETA")).toInt();
        r.CSTM_NM = m.value(QStringLiteral("CSTM_NM")).toString();
        r.BRANCH_NM = m.value(QStringLiteral("BRANCH_NM")).toString();
        out << r;
    }
    return out;
}

QString TFMPRDaityoGodsPrc::CstmName(const TDaityoGodsPrc_Rec& R)
{
    return R.BRANCH_NM.isEmpty() ? R.CSTM_NM : R.CSTM_NM + QStringLiteral("／") + R.BRANCH_NM;
}

QString TFMPRDaityoGodsPrc::PriceText(const TDaityoGodsPrc_Rec& R, qint64 Stored, bool Comma)
{
    // A price of a goods with decimals shows exactly that many, rounded
    // half away from zero; without decimals as many as it has (up to 4).
    qint64 raw = Stored;
    // Limits the digits to the four decimals a stored price has, which also keeps the index into
    // steps within its bounds.
    const int keta = std::clamp(R.UR_PRICE_KETA, 0, 4);
    if (keta > 0 && keta < 4) {
        static const qint64 steps[] = {10000, 1000, 100, 10};
        const qint64 step = steps[keta];
        const qint64 a = raw < 0 ? -raw : raw;
        // Stored prices are in units of 1/10000. With 2 digits the step is 100: 123456 (12.3456)
        // plus 50 is 123506, cut to 123500, or 12.35. Working on the absolute value makes -12.345
        // round to -12.35, the mirror of the positive case.
        const qint64 r = (a + step / 2) / step * step;
        raw = raw < 0 ? -r : r;
    }
    const double v = double(raw) / 10000.0;
    return Comma ? FormatNumberTrim(keta, keta, v) : FormatNumberTrimNoComma(keta, keta, v);
}

bool TFMPRDaityoGodsPrc::Execute(const TQBSqlText& LK_SetSQL, const QString& LK_SortTtl, int LK_Mode)
{
    // Any mode other than 2 counts as 1, so the later tests need to know just these two values.
    FMode = LK_Mode == 2 ? 2 : 1;
    FbfrKey.clear();
    qrlSort->SetCaption(LK_SortTtl);
    PlaceColumns();
    Rows = LoadRows(LK_SetSQL);
    FIndex = -1;
    return PrintReport();
}

void TFMPRDaityoGodsPrc::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    // Both are reset for each run: the index so that row 0 comes first, the key so that the first
    // row shows its group even if the run before ended on the same one.
    FIndex = -1;
    FbfrKey.clear();
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
}

void TFMPRDaityoGodsPrc::dtlMainBeforePrint(bool& PrintBand)
{
    if (FIndex < 0 || FIndex >= Rows.size()) {
        PrintBand = false;
        return;
    }
    const TDaityoGodsPrc_Rec& r = Rows.at(FIndex);
    // Goods are compared by GOODS_SEQ, not by the printed code. The key is never empty, so after a
    // reset the first row can't count as a repeat.
    const QString key = FMode == 1 ? QString::number(r.GOODS_SEQ) : QString::number(r.CSTM_CD);
    const bool repeat = key == FbfrKey;
    // Only the group that leads in the current mode is blanked; the other group and the prices are
    // printed on each row.
    const bool blankGoods = FMode == 1 && repeat;
    const bool blankCstm = FMode == 2 && repeat;
    FCell.value(QStringLiteral("GoodsCD"))->SetCaption(blankGoods ? QString() : r.GOODS_CD);
    FCell.value(QStringLiteral("GoodsNM"))->SetCaption(blankGoods ? QString() : r.GOODS_NM);
    FCell.value(QStringLiteral("GoodsType"))->SetCaption(blankGoods ? QString() : r.GOODS_TYPE);
    FCell.value(QStringLiteral("CstmCD"))
        ->SetCaption(blankCstm ? QString() : QStringLiteral("%1").arg(r.CSTM_CD, 6, 10, QLatin1Char('0')));
    FCell.value(QStringLiteral("CstmNM"))->SetCaption(blankCstm ? QString() : CstmName(r));
    FCell.value(QStringLiteral("Nuki"))->SetCaption(PriceText(r, r.NUKI_PRC, true));
    FCell.value(QStringLiteral("Komi"))->SetCaption(PriceText(r, r.KOMI_PRC, true));
    // Stored after the cells are filled, as the comparison above needs the key of the row before.
    FbfrKey = key;
}
