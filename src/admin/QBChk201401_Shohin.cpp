/*
 * Searches the goods master for price pairs that show the doubling fault and presents the hits on
 * this form. Execute sets the version label, runs the start dialog, calls CheckGoods behind a wait
 * window and shows the form itself only when something was found. CheckGoods leaves its report in
 * FLines, which fills the memo and is also what SaveResult writes, so a save needs a finished
 * check. Prices stay whole numbers of 1/10000 yen through all tests and become floating point only
 * in FormatPrice.
 */
#include "admin/QBChk201401_Shohin.h"

#include "platform/rtl/AtomicFile.h"
#include "admin/QBChk201401_ShohinStart.h"
#include "controls/ssButtons.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

// The hook lives in a function-local static, so it is built on first use and one setting serves
// both the start dialog and the result screen.
TFMQBChk201401_Shohin::TShowModalFunc& Chk201401ModalFunc()
{
    static TFMQBChk201401_Shohin::TShowModalFunc f;
    return f;
}

// R(Value / Div) * 10000 with halves away from zero, in whole numbers so
// that no binary fraction decides a half (the same as RoundOff at -1 for
// these quotients).
std::int64_t Chk201401RoundYen(std::int64_t Value, std::int64_t Div)
{
    // The sign is taken off first because integer division cuts toward zero; rounding the
    // magnitude makes both signs behave alike. With Div 10000, 15000 gives (15000 + 5000) / 10000
    // = 2 and so 20000, and -15000 gives -20000.
    const std::int64_t a = Value < 0 ? -Value : Value;
    const std::int64_t r = (a + Div / 2) / Div;
    return (Value < 0 ? -r : r) * 10000;
}

// The index is the number of decimals; FormatPrice limits Keta to these five entries before it
// reads the table.
const char* const kChk201401PriceFormats[5] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000", "#,##0.0000"};

// Column names of the eleven pairs: purchase first, then sales 1 to 10.
QString Chk201401NukiColumn(int j)
{
    // Index 0 is the purchase price and 1 to 10 are the sales prices; the SQL text and the reading
    // loop in CheckGoods both take their names from here, so they cannot drift apart.
    return j == 0 ? QStringLiteral("SI_NUKI_PRC") : QStringLiteral("UR_NUKI_PRC%1").arg(j);
}

QString Chk201401KomiColumn(int j)
{
    return j == 0 ? QStringLiteral("SI_KOMI_PRC") : QStringLiteral("UR_KOMI_PRC%1").arg(j);
}

} // namespace

void TFMQBChk201401_Shohin::SetShowModalFunc(TShowModalFunc Func)
{
    Chk201401ModalFunc() = std::move(Func);
}

int TFMQBChk201401_Shohin::RunModal(TFMWGPR_031* Form)
{
    // An empty function means no hook is set, and the form is then shown by its own ShowModal.
    if (Chk201401ModalFunc())
        return Chk201401ModalFunc()(Form);
    return Form->ShowModal();
}

// Builds the controls without captions for the two labels and the form, since those contain the
// version label that Execute sets. The query gets its connection name here but its SQL only in
// CheckGoods.
TFMQBChk201401_Shohin::TFMQBChk201401_Shohin(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBChk201401_Shohin"));
    SetClientSize(720, 480);

    lblMsg = new TLabel(this, this);
    lblMsg->SetName(QStringLiteral("lblMsg"));
    lblMsg->SetBounds(16, 12, 688, 22);

    lblMsg2 = new TLabel(this, this);
    lblMsg2->SetName(QStringLiteral("lblMsg2"));
    lblMsg2->SetBounds(16, 40, 688, 60);
    lblMsg2->setWordWrap(true);

    memoResult = new TCustomMemo(this, this);
    memoResult->SetName(QStringLiteral("memoResult"));
    memoResult->setGeometry(16, 108, 688, 310);
    memoResult->SetReadOnly(true);
    memoResult->SetWordWrap(false);
    memoResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnSave = new TssButton(this, this);
    btnSave->SetName(QStringLiteral("btnSave"));
    btnSave->SetCaption(QStringLiteral("チェック結果の切り出し（読了してﾌﾙﾒﾆｭｰへ）"));
    btnSave->SetBounds(364, 430, 340, 36);
    btnSave->OnClick = [this](TObject* Sender) { btnSaveClick(Sender); };

    qrySelGoods = new TFDQuery(this);
    qrySelGoods->SetName(QStringLiteral("qrySelGoods"));
    qrySelGoods->ConnectionName = DMConnectionName();
}

TFMQBChk201401_Shohin::~TFMQBChk201401_Shohin() = default;

QString TFMQBChk201401_Shohin::PlaceholderGoodsCode()
{
    return QString(16, QChar(0xFF9F));
}

bool TFMQBChk201401_Shohin::IsCandidatePair(std::int64_t Nuki, std::int64_t Komi)
{
    // States the same condition as the WHERE clause in CheckGoods, so a change to one needs the
    // same change in the other. For Nuki 1000000 (100 yen) it accepts Komi from 1990000 to
    // 2010000. The window loses no suspicious pair: the first exact formula strays from twice Nuki
    // by at most 5000, the second by at most 10000. Without the zero test a pair of two empty
    // prices would pass.
    return Komi != 0 && 2 * Nuki - 10000 <= Komi && Komi <= 2 * Nuki + 10000;
}

bool TFMQBChk201401_Shohin::IsSuspiciousPair(std::int64_t Nuki, std::int64_t Komi)
{
    // Below half a yen the rounded part is 0, so an equal pair such as 4000 and 4000 would satisfy
    // the first formula; equal prices are not the doubling looked for.
    if (Komi == Nuki)
        return false;
    // Either direction is enough, because rounding can make them disagree. Nuki 10000 with Komi
    // 30000 fails the first (10000 + 10000 = 20000) but meets the second: 30000 / 20000 rounds to
    // 2, and 30000 - 20000 = 10000.
    return Komi == Nuki + Chk201401RoundYen(Nuki, 10000) || Nuki == Komi - Chk201401RoundYen(Komi, 20000);
}

QString TFMQBChk201401_Shohin::FormatPrice(std::int64_t Value, int Keta)
{
    // A number of decimals outside the table falls back to whole yen instead of reading past its
    // end. With Keta 2, the stored value 1234500 is shown as 123.45.
    if (Keta < 0 || Keta > 4)
        Keta = 0;
    return FormatFloat(QString::fromLatin1(kChk201401PriceFormats[Keta]), double(Value) / 10000.0);
}

int TFMQBChk201401_Shohin::CheckGoods()
{
    // The candidates by the one-yen window around "twice"; the exact test
    // decides below.
    QString sql = QStringLiteral("SELECT GOODS_CD, GOODS_NM, UR_PRICE_KETA, SI_PRICE_KETA");
    // Each of the eleven pairs adds its two columns to the select list and one bracketed condition
    // to the filter, so a row comes back if at least one pair lies in the window.
    QString where;
    for (int j = 0; j <= 10; ++j) {
        const QString n = Chk201401NukiColumn(j);
        const QString k = Chk201401KomiColumn(j);
        sql += QStringLiteral(", ") + n + QStringLiteral(", ") + k;
        if (j > 0)
            where += QStringLiteral(" OR ");
        where += QStringLiteral("(%2 <> 0 AND %2 BETWEEN 2 * %1 - 10000 AND 2 * %1 + 10000)").arg(n, k);
    }
    // The brackets around the joined conditions are needed: AND binds tighter than OR, so without
    // them the placeholder row would be kept out for the first pair only.
    sql += QStringLiteral(" FROM QB_GODSMSTR WHERE GOODS_CD <> :PLACEHOLDER AND (") + where +
           QStringLiteral(") ORDER BY GOODS_CD");

    // Starting from an empty list lets the check run again without keeping the lines of the
    // earlier run.
    FLines.clear();
    FLines << QString(); // the count line, written at the end
    int count = 0;
    qrySelGoods->Close();
    qrySelGoods->SQL->SetText(sql);
    qrySelGoods->ParamByName(QStringLiteral("PLACEHOLDER"))->AsString = PlaceholderGoodsCode();
    qrySelGoods->Open();
    for (; !qrySelGoods->Eof(); qrySelGoods->Next()) {
        // Tells whether this row already has its heading line. It also makes the count one of
        // goods, not of pairs: a row with three suspicious pairs adds four lines but counts once.
        bool found = false;
        for (int j = 0; j <= 10; ++j) {
            // All eleven pairs are tested again, since the filter shows only that some pair is
            // near twice, not which one or whether it passes the exact test.
            const std::int64_t n = qrySelGoods->FieldByName(Chk201401NukiColumn(j))->GetAsLargeInt();
            const std::int64_t k = qrySelGoods->FieldByName(Chk201401KomiColumn(j))->GetAsLargeInt();
            if (!IsSuspiciousPair(n, k))
                continue;
            if (!found) {
                FLines << QStringLiteral("□　コード：%1　商品名：%2")
                              .arg(qrySelGoods->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString(), 16)
                              .arg(qrySelGoods->FieldByName(QStringLiteral("GOODS_NM"))->GetAsString());
                found = true;
            }
            // The purchase price has its own number of decimals, while the ten sales prices share
            // one.
            const int keta =
                qrySelGoods->FieldByName(j == 0 ? QStringLiteral("SI_PRICE_KETA") : QStringLiteral("UR_PRICE_KETA"))
                    ->GetAsInteger();
            // Padding to 15 characters on the left lines the prices up in the memo and in the
            // saved file.
            const QString nt = QStringLiteral("%1").arg(FormatPrice(n, keta), 15);
            const QString kt = QStringLiteral("%1").arg(FormatPrice(k, keta), 15);
            if (j == 0)
                FLines << QStringLiteral("　　仕入単価　　税抜き単価：%1円　税込み単価：%2円").arg(nt, kt);
            else
                FLines << QStringLiteral("　　売上単価%1　税抜き単価：%2円　税込み単価：%3円")
                              .arg(j, 2, 10, QLatin1Char('0'))
                              .arg(nt, kt);
        }
        if (found)
            ++count;
    }
    qrySelGoods->Close();
    // Fills the line reserved at the top, now that the number of goods is known.
    FLines[0] = QStringLiteral("商品単価が正しく更新されていない可能性がある商品は%1件です。").arg(count);
    memoResult->SetText(FLines.join(QLatin1Char('\n')));
    return count;
}

void TFMQBChk201401_Shohin::Execute()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FStrVersion = IsCloudEdition() ? QStringLiteral("[2013年12月版]") : QStringLiteral("[2014年01月版]");
    {
        // The inner block frees the start dialog before the wait window opens. A result other than
        // 13 means the user closed it without starting, and the check ends silently.
        std::unique_ptr<TFMQBChk201401_ShohinStart> start(new TFMQBChk201401_ShohinStart(this, FStrVersion));
        if (start->Execute() != 13)
            return;
    }
    int count = 0;
    ShowWaitMessage(this, QStringLiteral("障害該当チェック"), QStringLiteral("商品単価をチェック中"));
    try {
        // The wait window is closed on both paths. After an error the exception goes on to the
        // caller, so a failed search cannot end in the message that no goods were found.
        count = CheckGoods();
    } catch (...) {
        CloseWaitMessage();
        throw;
    }
    CloseWaitMessage();
    if (count == 0) {
        InfoMessage(QStringLiteral("%1のシステム障害に該当する商品はありませんでした。").arg(FStrVersion));
        return;
    }
    SetCaption(QStringLiteral("%1のシステム障害該当チェックプログラム").arg(FStrVersion));
    lblMsg->SetCaption(QStringLiteral("＜%1のシステム障害該当チェックプログラム＞").arg(FStrVersion));
    lblMsg2->SetCaption(QStringLiteral("商品単価が正しく更新されていない可能性がある商品があります。\n"
                                       "大変お手数ですが、以下の商品の商品情報の商品単価および%1以降で\n"
                                       "入力した売上（仕入）伝票・見積書の商品単価を確認してください。")
                            .arg(FStrVersion));
    // Reached only with hits; the memo was already filled by CheckGoods, and FStrVersion is used
    // again for the suggested file name.
    RunModal(this);
}

bool TFMQBChk201401_Shohin::SaveResult(const QString& FileName)
{
    // Text files of the system are written in its code page with CRLF.
    QByteArray data;
    // The lines come from FLines, not from the memo, with the count line first; the last line ends
    // in CRLF too.
    for (const QString& l : FLines)
        data += StringToAnsi(l) + QByteArrayLiteral("\r\n");
    return WriteFileAtomically(FileName, data);
}

void TFMQBChk201401_Shohin::btnSaveClick(TObject* /*Sender*/)
{
    // The extension is the dialog's own, so a name typed without it is
    // asked about before the file of that name with it is overwritten.
    TQBSaveFileRequest request;
    request.Filter = QStringLiteral("テキスト文書 (*.txt)|*.txt");
    request.DefaultExt = QStringLiteral("txt");
    request.InitialDir = GetClientFolder(QString());
    request.FileName = QStringLiteral("%1のシステム障害の該当商品").arg(FStrVersion);
    request.OverwritePrompt = true;
    if (!RunSaveFileDialog(request))
        return;
    QString name = request.FileName;
    // A name without an extension gets .txt here, while one typed as "result.csv" is kept as it
    // is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".txt");
    if (!SaveResult(name)) {
        // The screen stays open: the result is not lost.
        ErrorMessage(QStringLiteral("ファイル「%1」に書き込めませんでした。").arg(name));
        return;
    }
    // Closes the result screen, and only after the file was written.
    SetModalResult(mrOk);
}
