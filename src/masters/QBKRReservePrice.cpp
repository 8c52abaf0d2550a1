/*
 * Exports reserved and current selling prices as CSV files, with a line per goods item and price
 * number or per customer and goods pair. Both exports run through Export, which checks the right
 * to output, asks for a file name, lets a builder function produce the lines, writes them and then
 * logs the export. The builders query the database and turn prices, held in ten-thousandths, into
 * text. MenuId, taken from the owning form, decides the permission, the link code that filters the
 * queries and the log entry.
 */
#include "masters/QBKRReservePrice.h"

#include "controls/ssFileDialog.h"
#include "platform/rtl/AtomicFile.h"
#include "shell/QBTraceLog.h"
#include "masters/QBDMTOKUTAN.h"
#include "shell/QBFolders.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TFMWGPR_001.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringEncoder>

namespace ReservePrice {

namespace {
TChooseFileFunc& RsvChooseFunc()
{
    static TChooseFileFunc f;
    return f;
}

// The leading U+2019 makes the code text rather than a number, so a spreadsheet opening the CSV
// keeps the zeros of a code such as 00120.
QString RsvGoodsCode(const QString& Code)
{
    return QString(QChar(0x2019)) + Code;
}

// 999 gives an empty field; the queries below accept it without a row in QB_GODSGRUP. Other codes
// are padded, so 7 becomes 007.
QString RsvGroupCode(int Gr)
{
    return Gr == 999 ? QString() : QStringLiteral("%1").arg(Gr, 3, 10, QLatin1Char('0'));
}

QString RsvHeader(const QStringList& Titles)
{
    QStringList q;
    for (const QString& t : Titles)
        q << QLatin1Char('"') + QString(t).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

QString RsvLine(const QStringList& Fields)
{
    QStringList q;
    for (const QString& f : Fields)
        q << CsvField(f);
    return q.join(QLatin1Char(','));
}

// Keeps a missing price apart from a zero one: null gives an empty field, 0 gives "0".
QString RsvPrice(const QVariant& V)
{
    return V.isNull() ? QString() : FormatPrice(V.toLongLong());
}
} // namespace

void SetChooseFileFunc(TChooseFileFunc Func)
{
    RsvChooseFunc() = std::move(Func);
}

// Raw counts ten-thousandths. 123500 splits into 12 and 3500, and dropping the trailing zeros
// gives "12.35"; 50 is padded to "0050" first and gives "0.005".
QString FormatPrice(qint64 Raw)
{
    const bool neg = Raw < 0;
    // Adding 1 before negating avoids the overflow that negating the smallest qint64 would cause;
    // the 1 is added back as unsigned.
    const quint64 a = neg ? quint64(-(Raw + 1)) + 1 : quint64(Raw);
    QString s = QString::number(a / 10000);
    quint64 frac = a % 10000;
    if (frac) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return neg && (a != 0) ? QLatin1Char('-') + s : s;
}

// Quotes a field holding a quote, comma, space or control character and doubles its quotes, so A"B
// becomes "A""B". An empty text stays empty, without quotes.
QString CsvField(const QString& Text)
{
    bool quote = false;
    for (const QChar c : Text)
        if (c == QLatin1Char('"') || c == QLatin1Char(',') || c == QLatin1Char(' ') || c.unicode() < 0x20 || c.unicode() == 0x7f) {
            quote = true;
            break;
        }
    if (!quote)
        return Text;
    return QLatin1Char('"') + QString(Text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Lines follow the goods code. Six identifying fields come first, then four reserved and four
// current prices; this order must match the titles.
QStringList GoodsLines(int LinkCd)
{
    QStringList lines;
    lines << RsvHeader({QStringLiteral("商品コード"), QStringLiteral("商品名"), QStringLiteral("規格"), QStringLiteral("商品組コード"),
                     QStringLiteral("商品組名"), QStringLiteral("単価No."), QStringLiteral("税抜き単価（予約）"),
                     QStringLiteral("税込み単価（予約）"), QStringLiteral("本体価格（予約）"), QStringLiteral("消費税等（予約）"),
                     QStringLiteral("税抜き単価（現行）"), QStringLiteral("税込み単価（現行）"), QStringLiteral("本体価格（現行）"),
                     QStringLiteral("消費税等（現行）")});
    QStringList cols{QStringLiteral("G.GOODS_SEQ"),     QStringLiteral("G.GOODS_CD"),   QStringLiteral("G.GOODS_NM"),
                     QStringLiteral("G.GOODS_TYPE"),    QStringLiteral("G.GOODS_GR"),   QStringLiteral("GR.GOODS_GR_NM"),
                     QStringLiteral("G.IS_UTIZEI"),     QStringLiteral("G.KND_UR_KAZEI"), QStringLiteral("G.UR_HONTAI_PRC"),
                     QStringLiteral("G.UR_PRC_CMTX")};
    for (int i = 1; i <= 10; ++i)
        cols << QStringLiteral("G.UR_NUKI_PRC%1").arg(i) << QStringLiteral("G.UR_KOMI_PRC%1").arg(i);
    // Goods without a link to LinkCd are left out, as are those whose group has no row, unless the
    // group code is 999.
    const QList<QVariantMap> goods = TokuTan::Select(
        QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM QB_GODSMSTR G LEFT JOIN QB_GODSGRUP GR ON GR.GOODS_GR = G.GOODS_GR"
                           " JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = :LK"
                           " WHERE G.GOODS_SEQ <> 0 AND (GR.GOODS_GR IS NOT NULL OR G.GOODS_GR = 999)"
                           " ORDER BY G.GOODS_CD"),
        {LinkCd});
    // The reservations by goods key and price number (the goods query
    // already gives the order; a map is the merge of the two cursors).
    QHash<int, QHash<int, QVariantMap>> rsv;
    for (const QVariantMap& r : TokuTan::Select(
             QStringLiteral("SELECT U.* FROM QB_GODSRSVU U JOIN QB_GODSLINK L ON L.GOODS_SEQ = U.GOODS_SEQ AND L.LINK_CD = :LK"),
             {LinkCd}))
        rsv[r.value(QStringLiteral("GOODS_SEQ")).toInt()].insert(r.value(QStringLiteral("PRC_NO")).toInt(), r);

    for (const QVariantMap& g : goods) {
        const int seq = g.value(QStringLiteral("GOODS_SEQ")).toInt();
        const bool utizei = g.value(QStringLiteral("IS_UTIZEI")).toInt() == 1;
        const int kazei = g.value(QStringLiteral("KND_UR_KAZEI")).toInt();
        for (int n = 1; n <= (utizei ? 1 : 10); ++n) {
            const qint64 nuki = g.value(QStringLiteral("UR_NUKI_PRC%1").arg(n)).toLongLong();
            const qint64 komi = g.value(QStringLiteral("UR_KOMI_PRC%1").arg(n)).toLongLong();
            QStringList f{RsvGoodsCode(g.value(QStringLiteral("GOODS_CD")).toString()), g.value(QStringLiteral("GOODS_NM")).toString(),
                          g.value(QStringLiteral("GOODS_TYPE")).toString(), RsvGroupCode(g.value(QStringLiteral("GOODS_GR")).toInt()),
                          g.value(QStringLiteral("GOODS_GR_NM")).toString(), QString::number(n)};
            // r and cur share one layout: price without tax, price with tax, body price, tax. What
            // doesn't apply stays empty, which keeps the columns aligned.
            QStringList r{QString(), QString(), QString(), QString()};
            QStringList cur;
            if (kazei != 1)
                cur = {FormatPrice(nuki), QString(), QString(), QString()};
            else if (utizei)
                cur = {QString(), FormatPrice(komi), RsvPrice(g.value(QStringLiteral("UR_HONTAI_PRC"))),
                       RsvPrice(g.value(QStringLiteral("UR_PRC_CMTX")))};
            else
                cur = {FormatPrice(nuki), FormatPrice(komi), QString(), QString()};
            const bool hasRsv = rsv.value(seq).contains(n);
            if (hasRsv) {
                const QVariantMap u = rsv.value(seq).value(n);
                // The price with tax is the sum of the two stored parts: body 1000000 and tax
                // 100000 give "110", "100" and "10".
                if (kazei == 1 && u.value(QStringLiteral("IS_UTIZEI_PRC")).toInt() == 1) {
                    const qint64 body = u.value(QStringLiteral("UR_HONTAI_PRC")).toLongLong();
                    const qint64 tax = u.value(QStringLiteral("UR_PRC_CMTX")).toLongLong();
                    r = {QString(), FormatPrice(body + tax), FormatPrice(body), FormatPrice(tax)};
                } else if (kazei == 1) {
                    // A keep flag of 1 leaves the field empty even if the reservation holds a
                    // price.
                    r[0] = u.value(QStringLiteral("IS_KEEP_NUKI_PRC")).toInt() == 1 ? QString() : RsvPrice(u.value(QStringLiteral("UR_NUKI_PRC")));
                    r[1] = u.value(QStringLiteral("IS_KEEP_KOMI_PRC")).toInt() == 1 ? QString() : RsvPrice(u.value(QStringLiteral("UR_KOMI_PRC")));
                } else {
                    r[0] = RsvPrice(u.value(QStringLiteral("UR_NUKI_PRC")));
                }
            }
            // Price 1 is written even when zero, so an item has at least one line. Higher numbers
            // need a current price or a reservation.
            if (n != 1 && nuki == 0 && komi == 0 && !hasRsv)
                continue;
            lines << RsvLine(f + r + cur);
        }
    }
    return lines;
}

// ByGoods sets both the sort order and which block of columns comes first; the header and the
// lines choose the block order separately and must agree.
QStringList CustomerLines(int LinkCd, bool ByGoods)
{
    const QStringList cstmTitles{QStringLiteral("得意先コード"), QStringLiteral("得意先名")};
    const QStringList goodsTitles{QStringLiteral("商品コード"), QStringLiteral("商品名"), QStringLiteral("規格"),
                                  QStringLiteral("商品組コード"), QStringLiteral("商品組名")};
    const QStringList priceTitles{QStringLiteral("税抜き単価（予約）"), QStringLiteral("税込み単価（予約）"),
                                  QStringLiteral("税抜き単価（現行）"), QStringLiteral("税込み単価（現行）")};
    QStringList lines;
    lines << RsvHeader(ByGoods ? goodsTitles + cstmTitles + priceTitles : cstmTitles + goodsTitles + priceTitles);
    // Every pair with a current price or a reservation; the order is fixed
    // here, the link code bound.
    const QString order = ByGoods ? QStringLiteral("G.GOODS_CD, T.CSTM_CD") : QStringLiteral("T.CSTM_CD, G.GOODS_CD");
    // The UNION lists a pair once even if it has both a current price and a reservation; the left
    // joins to P and R give null for the side that is absent. Goods with IS_UTIZEI 1 are excluded,
    // so body price and tax need no columns here. LinkCd is passed twice, for the customer link
    // and for the goods link.
    const QList<QVariantMap> rows = TokuTan::Select(
        QStringLiteral("SELECT T.CSTM_CD, T.CSTM_NM, G.GOODS_CD, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_GR, GR.GOODS_GR_NM,"
                       " R.NUKI_PRC AS R_NUKI, R.KOMI_PRC AS R_KOMI, R.IS_KEEP_NUKI_PRC AS R_KN, R.IS_KEEP_KOMI_PRC AS R_KK,"
                       " P.NUKI_PRC AS P_NUKI, P.KOMI_PRC AS P_KOMI"
                       " FROM (SELECT CSTM_CD, GOODS_SEQ FROM QB_GODSPRCE UNION SELECT CSTM_CD, GOODS_SEQ FROM QB_GODSRSVT) K"
                       " JOIN QB_TOKUMSTR T ON T.CSTM_CD = K.CSTM_CD"
                       " JOIN QB_TOKULINK TL ON TL.CSTM_CD = T.CSTM_CD AND TL.LINK_CD = :LK1"
                       " JOIN QB_GODSMSTR G ON G.GOODS_SEQ = K.GOODS_SEQ"
                       " JOIN QB_GODSLINK GL ON GL.GOODS_SEQ = G.GOODS_SEQ AND GL.LINK_CD = :LK2"
                       " LEFT JOIN QB_GODSGRUP GR ON GR.GOODS_GR = G.GOODS_GR"
                       " LEFT JOIN QB_GODSPRCE P ON P.CSTM_CD = K.CSTM_CD AND P.GOODS_SEQ = K.GOODS_SEQ"
                       " LEFT JOIN QB_GODSRSVT R ON R.CSTM_CD = K.CSTM_CD AND R.GOODS_SEQ = K.GOODS_SEQ"
                       " WHERE T.CSTM_CD > 0 AND G.IS_UTIZEI <> 1 AND (GR.GOODS_GR IS NOT NULL OR G.GOODS_GR = 999)"
                       " ORDER BY ") +
            order,
        {LinkCd, LinkCd});
    for (const QVariantMap& m : rows) {
        const QStringList c{QStringLiteral("%1").arg(m.value(QStringLiteral("CSTM_CD")).toInt(), 6, 10, QLatin1Char('0')),
                            m.value(QStringLiteral("CSTM_NM")).toString()};
        const QStringList g{RsvGoodsCode(m.value(QStringLiteral("GOODS_CD")).toString()), m.value(QStringLiteral("GOODS_NM")).toString(),
                            m.value(QStringLiteral("GOODS_TYPE")).toString(), RsvGroupCode(m.value(QStringLiteral("GOODS_GR")).toInt()),
                            m.value(QStringLiteral("GOODS_GR_NM")).toString()};
        // Without a reservation the keep flags are null and read as 0, and RsvPrice then turns the
        // null price into an empty field.
        const QStringList p{m.value(QStringLiteral("R_KN")).toInt() == 1 ? QString() : RsvPrice(m.value(QStringLiteral("R_NUKI"))),
                            m.value(QStringLiteral("R_KK")).toInt() == 1 ? QString() : RsvPrice(m.value(QStringLiteral("R_KOMI"))),
                            RsvPrice(m.value(QStringLiteral("P_NUKI"))), RsvPrice(m.value(QStringLiteral("P_KOMI")))};
        lines << RsvLine(ByGoods ? g + c + p : c + g + p);
    }
    return lines;
}

// Encodes to the Japanese Windows code page and ends each line with CR LF, the last one included.
// The whole content is collected in memory before the file is touched.
bool WriteLines(const QString& FileName, const QStringList& Lines, QString& Error)
{
    QStringEncoder enc("windows-31j");
    QByteArray bytes;
    for (const QString& l : Lines) {
        bytes += enc.encode(l);
        bytes += "\r\n";
    }
    return WriteFileAtomically(FileName, bytes, &Error);
}

} // namespace ReservePrice

TFMQBKRReservePrice::TFMQBKRReservePrice(TComponent* AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("FMQBKRReservePrice"));
    // With an owner of another class, MenuId keeps its initial value.
    if (auto* f = dynamic_cast<TFMWGPR_001*>(AOwner))
        MenuId = f->FMenuString;
}

TFMQBKRReservePrice::~TFMQBKRReservePrice() = default;

// Repeats until a name is accepted or the user cancels; a refused overwrite opens the dialog
// again. Chosen is set on success alone.
bool TFMQBKRReservePrice::ChooseFile(const QString& DefaultName, QString& Chosen)
{
    const QString folder = GetExportFolder();
    for (;;) {
        QString name;
        if (ReservePrice::RsvChooseFunc()) {
            if (!ReservePrice::RsvChooseFunc()(folder, DefaultName, name))
                return false;
        } else {
            QFileDialog dlg(nullptr, QString(), folder);
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setNameFilter(QStringLiteral("CSVファイル(*.CSV)"));
            // The dialog's own overwrite question is off because the extension may be added
            // afterwards: for "prices" the file to test is "prices.CSV". The check below asks
            // about that final name.
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
            dlg.selectFile(DefaultName + QStringLiteral(".CSV"));
            ssPrepareQtFileDialog(dlg);
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
                return false;
            name = dlg.selectedFiles().first();
        }
        if (name.isEmpty())
            return false;
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".CSV");
        if (QFileInfo::exists(name) &&
            ConfirmMessage(QStringLiteral("'%1'\nこのファイルは既に存在します。\n上書きしますか？").arg(name), {dbkOk, dbkCancel},
                           dbkOk) != dmrOk)
            continue;
        Chosen = name;
        return true;
    }
}

// Returns true once the file is written, even if the log entry then fails. The permission comes
// first, so a user without it sees no dialog. FileName changes after a successful write, LinesList
// already when the lines are built.
bool TFMQBKRReservePrice::Export(const QString& DefaultName, const std::function<QStringList(int)>& Build)
{
    if (!CanOutputMenu(MenuId)) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    QString name;
    if (!ChooseFile(DefaultName, name))
        return false;
    ShowWaitMessage(Owner(), QStringLiteral("単価改定の予約"), QStringLiteral("切り出し中です。"));
    bool ok = false;
    QString error;
    // Errors from the queries and the write are caught here, so the wait message is closed before
    // the error is shown.
    try {
        LinesList = Build(GetMenuLinkCode(MenuId));
        ok = ReservePrice::WriteLines(name, LinesList, error);
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        error = TokuTan::ErrorText(E);
    }
    CloseWaitMessage();
    // The folder chosen opens the next save dialog also after a failure.
    SaveExportFolder(QDir::toNativeSeparators(QFileInfo(name).absolutePath()));
    if (!ok) {
        ErrorMessage(error.isEmpty() ? QStringLiteral("ファイルを書き込めませんでした。") : error);
        return false;
    }
    FileName = name;
    try {
        TokuTan::WriteLog(MenuId, name, 17);
    } catch (const std::exception& E) {
        // The file is there; a log that failed is traced, not told as a
        // failed export.
        WriteErrorLog(this, E);
    }
    return true;
}

bool TFMQBKRReservePrice::ExecuteForRCPRICE()
{
    return Export(QStringLiteral("【予約】売上単価"), [](int Link) { return ReservePrice::GoodsLines(Link); });
}

// The flag becomes ByGoods: true puts goods first, false customers.
bool TFMQBKRReservePrice::ExecuteForRCTOKUTAN(bool IsFromRCTOKUTANGOODS)
{
    return Export(QStringLiteral("【予約】得意先別商品単価"),
                  [IsFromRCTOKUTANGOODS](int Link) { return ReservePrice::CustomerLines(Link, IsFromRCTOKUTANGOODS); });
}
