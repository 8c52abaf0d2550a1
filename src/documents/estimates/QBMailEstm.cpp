/*
 * Turns the first estimate of a slip model into draft text and writes it to a file. Execute checks
 * the model, lets BuildText fill SendMailRec and join its parts, encodes the result once and then
 * either writes the fixed temporary draft and opens it or asks for a path and saves there. The
 * operation log is written only after a successful write. The hooks, when set, stand in for the
 * desktop and the file dialog.
 */
#include "documents/estimates/QBMailEstm.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBTraceLog.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "documents/estimates/QBPRESTM.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <memory>

namespace {

// Returns the first row of a query, keyed by upper-case column name. The map is empty without a
// connection or a row, and callers rely on a missing column then reading as 0 or as empty text.
// Key is bound only when the SQL has a parameter K, so queries without one simply pass 0.
QVariantMap MeRow(const QString& Sql, int Key)
{
    QVariantMap m;
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        return m;
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = C;
    q->SQL->SetText(Sql);
    if (TParam* p = q->FindParam(QStringLiteral("K")))
        p->SetAsInteger(Key);
    q->Open();
    if (q->Eof())
        return m;
    for (int c = 0; c < q->FieldCount(); ++c)
        m.insert(q->Fields(c)->GetFieldName().toUpper(), q->Fields(c)->GetValue());
    return m;
}

// A title without its blanks (half- and full-width), as the draft shows it.
QString MeTitle(const QString& T)
{
    QString t = T.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x3000));
    return t;
}

const QString MeCrLf = QStringLiteral("\r\n");

} // namespace

QString EstimateCustomerKeisyo(int CstmCd)
{
    const QVariantMap cstm = MeRow(QStringLiteral("SELECT KND_KEISHO FROM QB_TOKUMSTR WHERE CSTM_CD = :K"), CstmCd);
    TDMQB_MASTER* DM = DMQB_MASTER;
    // An empty map is tested first, because a missing customer would otherwise read as kind 0 and
    // get that kind's text.
    return cstm.isEmpty() || !DM ? QString() : DM->GetKeisyou(cstm.value(QStringLiteral("KND_KEISHO")).toInt());
}

// A blank or non-numeric setting becomes 0 through toInt and falls to the default. On a remote
// session a stored 1 gives 2, while a stored 2 or 3 is kept.
int EstmEMailKind()
{
    const bool remote = IsCloudEdition() || IsMetaFrame();
    const int stored = ReadSystemIni(QStringLiteral("TFMQBIPESTM"), QStringLiteral("EMailKind")).trimmed().toInt();
    if (stored >= 1 && stored <= 3 && !(remote && stored == 1))
        return stored;
    return remote ? 2 : 1;
}

TMailEstmHooks& MailEstmHooks()
{
    // One instance for the whole process, so a hook set through the returned reference stays in
    // force until it is replaced.
    static TMailEstmHooks h;
    return h;
}

// Control characters are removed, not replaced by a blank: "A", CR, LF, "B" becomes "AB". A tab
// goes too, being below 0x20.
QString MailEstmHeaderValue(const QString& Value, bool Escape)
{
    QString v;
    for (QChar c : Value)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            v += c;
    if (Escape) {
        v.replace(QLatin1String("&"), QLatin1String("%26"));
        v.replace(QLatin1String("?"), QLatin1String("%3F"));
    }
    return v;
}

TMailEstm::TMailEstm() = default;
TMailEstm::~TMailEstm() = default;

// Builds the text from slip 0 and, on the way, refills SendMailRec and the two tax flags, which
// the totals block reads. The model must hold at least one slip; Execute checks that, and that the
// estimate has lines, before calling.
QString TMailEstm::BuildText(TDMQBPRMSLIP* M, int Mode)
{
    const TSlip_Rec E = M->GetSlipRec(0);
    const QVariantMap style = MeRow(QStringLiteral("SELECT * FROM QB_ESSTYLE WHERE EST_SEQ = 0"), 0);
    const QVariantMap ctrl = MeRow(QStringLiteral("SELECT URL, EMAIL, UR_SU_KETA, UR_PRC_KETA FROM QB_CTRLINFO"), 0);
    // Without a style row, or with the column missing, the value reads as 0 and the option is off.
    auto flag = [&style](const char* C) { return style.value(QString::fromLatin1(C)).toInt() == 1; };
    auto text = [&style](const char* C) { return style.value(QString::fromLatin1(C)).toString().trimmed(); };
    // For an amount of 0 the format "#,###" gives empty text and "#,##0" gives "0"; other amounts
    // look the same in both.
    const QString zeroSup = flag("IS_EST_ZERO_SUP") ? QStringLiteral("#,###") : QStringLiteral("#,##0");
    const bool totalSup = flag("IS_EST_TOTAL_ZERO_SUP");
    const QString gokeiFmt = totalSup ? QStringLiteral("#,###") : QStringLiteral("#,##0");
    auto gak = [](const QString& F, Currency V) { return FormatFloat(F, V.ToDouble()); };
    TDMQB_MASTER* DM = DMQB_MASTER;
    const QString keisyo = EstimateCustomerKeisyo(E.CSTM_CD);
    const QString url = ctrl.value(QStringLiteral("URL")).toString().trimmed();
    const QString email = ctrl.value(QStringLiteral("EMAIL")).toString().trimmed();
    const int suKeta = ctrl.value(QStringLiteral("UR_SU_KETA")).toInt();
    const int prcKeta = ctrl.value(QStringLiteral("UR_PRC_KETA")).toInt();

    SendMailRec.From = email;
    SendMailRec.MailTo = FixedToStr(E.AITE_EMAIL).trimmed();
    const QString kenmei = FixedToStr(E.EST_KENMEI).trimmed();
    SendMailRec.Subject = kenmei.isEmpty() ? QStringLiteral("御見積書") : kenmei;

    const QString eq(53, QLatin1Char('=')), dash(53, QLatin1Char('-'));
    // Body before the lines.
    QString n1;
    n1 += QStringLiteral("NO.") + FixedToStr(E.EST_NO) + MeCrLf;
    n1 += EstmEraDate(E.EST_YMD) + MeCrLf + MeCrLf;
    n1 += FixedToStr(E.CSTM_NM);
    const QString branch = FixedToStr(E.BRANCH_NM).trimmed();
    if (!branch.isEmpty())
        n1 += MeCrLf + branch;
    const QString aite = FixedToStr(E.AITE_TANTO).trimmed();
    const QString aiteKeisyo = aite.isEmpty() || !DM ? QString() : DM->GetKeisyou(E.AITE_KEISHO);
    // A contact with an honorific takes it on a line of its own, and the customer's line then
    // carries one only if the style asks for both. In the other case the customer's line ends with
    // the customer's honorific and no contact line is written.
    if (!aite.isEmpty() && !aiteKeisyo.isEmpty()) {
        if (flag("IS_EST_PRT_KEISHO"))
            n1 += QStringLiteral(" ") + keisyo;
        n1 += MeCrLf + aite + QStringLiteral(" ") + aiteKeisyo + MeCrLf;
    } else {
        n1 += QStringLiteral(" ") + keisyo + MeCrLf;
    }
    n1 += MeCrLf + QStringLiteral("下記の通り、お見積り申し上げます。") + MeCrLf + MeCrLf;
    QString title1Naiyo;
    // A delivery date below 1 means no date was entered, so the free text is used in its place. If
    // the result is empty the whole line is left out, unlike the three titles after it, which are
    // written even with empty values.
    if (flag("IS_EST_PRT_UKEWATASI"))
        title1Naiyo = E.DLV_YMD < 1 ? FixedToStr(E.DLV_YMD_STR) : EstmEraDate(E.DLV_YMD);
    // The colon is joined on before MeTitle runs, so the blanks ahead of it disappear as well: "納
    // 期" gives "納期:".
    auto title = [&](const char* C) { return MeTitle(text(C) + QStringLiteral("  :")); };
    if (!title1Naiyo.isEmpty())
        n1 += title("EST_TITLE1") + title1Naiyo + MeCrLf;
    n1 += title("EST_TITLE2") + FixedToStr(E.DLV_PLACE) + MeCrLf;
    n1 += title("EST_TITLE3") + FixedToStr(E.PAY_STYLE) + MeCrLf;
    n1 += title("EST_TITLE4") + FixedToStr(E.YUKO_YMD) + MeCrLf;
    n1 += MeCrLf + eq + MeCrLf;
    // With total suppression on, a zero total keeps its label but drops the currency sign and the
    // closing dash. A total of 12345 is written as "\12,345-".
    if (totalSup && E.EST_GOKEI_GAK == Currency())
        n1 += QStringLiteral("見積金額合計   ") + MeCrLf;
    else
        n1 += QStringLiteral("見積金額合計   \\") + gak(QStringLiteral("#,##0"), E.EST_GOKEI_GAK) + QStringLiteral("-") + MeCrLf;
    n1 += eq + MeCrLf;
    SendMailRec.NoteText1 = n1;

    // One block a line, then the totals.
    SendMailRec.Meisai.clear();
    // The loop only ever raises these flags, so they are cleared here; a second call would
    // otherwise keep the tax kinds of the estimate before.
    isUtiZei = isSotoZei = false;
    const std::vector<TMeisai_Rec> lines = EstmPrintLines(E.Meisai_List, flag("IS_EST_PRT_SET_GOODS"));
    const QString goodsTitle = MeTitle(text("EST_GOODS_NM_TITLE"));
    int no = 0;
    for (const TMeisai_Rec& L : lines) {
        QString b = dash + MeCrLf;
        b += QStringLiteral("(%1)").arg(++no) + MeCrLf;
        b += goodsTitle + QStringLiteral(":") + FixedToStr(L.GOODS_NM) + MeCrLf;
        b += QStringLiteral("商品規格:") + FixedToStr(L.GOODS_TYPE) + MeCrLf;
        // A zero quantity leaves the label with nothing after it, and so does a missing
        // DMQB_MASTER, which supplies the decimals formatting. The unit price below follows the
        // same rule.
        b += QStringLiteral("数量:") + (L.TRD_SU == Currency() || !DM ? QString() : DM->SuryoDisp(suKeta, L.TRD_SU.ToDouble()));
        const QString unit = FixedToStr(L.GOODS_UNIT).trimmed();
        if (!unit.isEmpty())
            b += QStringLiteral("  （") + unit + QStringLiteral("）");
        b += MeCrLf;
        b += QStringLiteral("単価:") + (L.TRD_PRC1 == Currency() || !DM ? QString() : DM->TankaDisp(prcKeta, L.TRD_PRC1.ToDouble()))
             + MeCrLf;
        b += QStringLiteral("金額:") + gak(zeroSup, L.TRD_GAK);
        const QString kind = EstmTaxKindText(L);
        // Only taxable lines (KND_KAZEI 1) set a flag: shifts 1 and 3 count as tax added on top,
        // the remaining shifts as tax included. The flags decide below which tax texts follow the
        // total.
        if (L.KND_KAZEI == 1) {
            if (L.KND_CMTX_SHIFT == 1 || L.KND_CMTX_SHIFT == 3)
                isSotoZei = true;
            else
                isUtiZei = true;
        }
        if (flag("IS_EST_PRT_ZEIKUBUN"))
            b += MeCrLf + QStringLiteral("税区分:") + kind;
        // The rate appears for taxable lines only, with one decimal: 8 is written as "8.0%".
        if (flag("IS_EST_PRT_MEISAI_CMTX") && L.KND_KAZEI == 1)
            b += MeCrLf + QStringLiteral("税率:") + FormatFloat(QStringLiteral("#0.0"), L.CMTX_RIT.ToDouble()) + QStringLiteral("%");
        if (flag("IS_EST_PRT_MEISAI_OTLN"))
            b += MeCrLf + QStringLiteral("備考:") + FixedToStr(L.MEISAI_OTLN);
        b += MeCrLf;
        SendMailRec.Meisai << b;
    }
    // The subtotal leaves out the tax added on top but keeps the included tax. With a total of
    // 2,180, tax of 180 and 80 of that included, it is 2180 - 180 + 80 = 2,080, and the tax line
    // below adds the other 100. The width of 11 pads on the left so that the two amounts line up.
    QString t = dash + MeCrLf + QStringLiteral("合　　計  ")
                + QStringLiteral("%1").arg(gak(gokeiFmt, E.EST_GOKEI_GAK - E.EST_CMTX_GAK + E.UTI_CMTX_GAK), 11);
    if (isUtiZei)
        t += QStringLiteral(" （内税 ") + gak(gokeiFmt, E.UTI_CMTX_GAK) + QStringLiteral("）");
    const Currency soto = E.EST_CMTX_GAK - E.UTI_CMTX_GAK;
    // Written only if some printed line has tax on top and the amount is not zero, so no zero tax
    // line appears.
    if (isSotoZei && soto != Currency())
        t += MeCrLf + QStringLiteral("消費税等  ") + QStringLiteral("%1").arg(gak(gokeiFmt, soto), 11);
    t += MeCrLf + MeCrLf;
    // The totals become the last element of Meisai, so joining the list puts them straight after
    // the line blocks.
    SendMailRec.Meisai << t;

    // The sender's block.
    QString n2 = MeCrLf + eq + MeCrLf;
    for (const char* c : {"EST_JISYA_NM1", "EST_JISYA_NM2"})
        if (!text(c).isEmpty())
            n2 += text(c) + MeCrLf;
    const QString zip = text("EST_JISYA_POSTNO"), add1 = text("EST_JISYA_ADDRESS1"), add2 = text("EST_JISYA_ADDRESS2");
    if (!add1.isEmpty() || !add2.isEmpty()) {
        if (!zip.isEmpty())
            n2 += zip + QStringLiteral("  ");
        if (!add1.isEmpty())
            n2 += add1 + MeCrLf;
        // The second address line is indented to stand under the first: a postal code of 8
        // characters plus its two blanks gives 10 blanks. Without a first line it follows the
        // postal code directly.
        if (!add2.isEmpty()) {
            if (!add1.isEmpty())
                n2 += QString(zip.size() + 2, QLatin1Char(' '));
            n2 += add2 + MeCrLf;
        }
    }
    const QString phone = text("EST_JISYA_PHONENO").isEmpty() ? QString() : QStringLiteral("TEL:") + text("EST_JISYA_PHONENO");
    const QString fax = text("EST_JISYA_FAXNO").isEmpty() ? QString() : QStringLiteral("FAX:") + text("EST_JISYA_FAXNO");
    // The phone number leaves its line open so that the fax number can follow on it. The line is
    // closed after the fax, or by the else branch when there is only a phone number.
    if (!phone.isEmpty())
        n2 += phone + QStringLiteral("  ");
    if (!fax.isEmpty())
        n2 += fax + MeCrLf;
    else if (!phone.isEmpty())
        n2 += MeCrLf;
    if (!url.isEmpty())
        n2 += QStringLiteral("URL:") + url + MeCrLf;
    const QString tanto = FixedToStr(E.TANTO_NM).trimmed();
    if (flag("IS_EST_PRT_TANTO") && !tanto.isEmpty())
        n2 += QStringLiteral("担当:") + tanto + MeCrLf;
    if (!email.isEmpty())
        n2 += QStringLiteral("E-Mail:") + email + MeCrLf;
    n2 += eq;
    SendMailRec.NoteText2 = n2;

    // The header values lose line breaks and other control characters, so
    // that no value can add header lines of its own.
    const bool escape = Mode != 3;
    QString h = QStringLiteral("From:") + MailEstmHeaderValue(SendMailRec.From, escape) + MeCrLf;
    h += QStringLiteral("To:") + MailEstmHeaderValue(SendMailRec.MailTo, escape) + MeCrLf;
    h += QStringLiteral("Subject:") + MailEstmHeaderValue(SendMailRec.Subject, escape) + MeCrLf;
    // The empty line after the headers ends the header part of a mail message; without it the body
    // would be read as further headers. Kind 3 is plain text and just gets two empty lines.
    if (Mode != 3)
        h += QStringLiteral("X-Unsent: 1") + MeCrLf + MeCrLf;
    else
        h += MeCrLf + MeCrLf;
    return h + SendMailRec.NoteText1 + SendMailRec.Meisai.join(QString()) + SendMailRec.NoteText2;
}

// Does nothing without a log manager. Without DMInternalControl the menu number is recorded as 0.
// Execute passes 20 for a draft meant to be opened and 17 for a file saved by the user.
void TMailEstm::WriteMailLog(int Kind)
{
    // Recorded only once the file exists.
    if (TCICManager* mgr = TSingleton::GetCICManager()) {
        const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(FMenuID) : 0;
        mgr->WriteLog(TLK_EXEINFO.UserID, seq, Kind, QStringLiteral("見積書"), GetNow(), 0);
    }
}

Word TMailEstm::Execute(TDMQBPRMSLIP* LK_PRMSLIP, int LK_Mode, const QString& LK_MenuID)
{
    // A kind outside 1 to 3 is treated as 1.
    FMode = LK_Mode >= 1 && LK_Mode <= 3 ? LK_Mode : 1;
    FMenuID = LK_MenuID;
    if (!LK_PRMSLIP || LK_PRMSLIP->GetSlipCount() == 0)
        return 3;
    const TSlip_Rec E = LK_PRMSLIP->GetSlipRec(0);
    if (!E.Meisai_List || E.Meisai_List->Count() == 0)
        return 3;
    // The hourglass while the draft is made; a box or the save dialog takes
    // the ordinary pointer.
    struct TBusy {
        bool On = false;
        void Set(bool V)
        {
            // Override cursors are stacked, so a repeated set would need a second restore.
            // Ignoring a call that changes nothing keeps the two in balance.
            if (V == On)
                return;
            On = V;
            if (V)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        }
        // Restores the pointer on whichever return or exception leaves Execute.
        ~TBusy() { Set(false); }
    } busy;
    busy.Set(true);
    try {
        const QString body = BuildText(LK_PRMSLIP, FMode);
        QStringEncoder enc("windows-31j");
        // Encoded once, ahead of the choice of file, so both branches below write the same bytes.
        const QByteArray bytes = enc.encode(body);
        // The draft is written whole beside the old one and takes its
        // place: a full or read-only disk leaves the old draft as it was.
        auto write = [&bytes](const QString& Path) {
            QString error;
            // The exception skips the log entry and the remembered folder, neither of which may
            // describe a file that was not written.
            if (!WriteFileAtomically(Path, bytes, &error))
                throw Exception(QStringLiteral("ファイルの保存に失敗しました。") + QLatin1Char('\n') + error);
        };
        if (FMode == 1) {
            SendMailRec.EmlFile = QDir(GetTempFolder()).filePath(QStringLiteral("SendEstm.eml"));
            // The name is fixed, so a new draft replaces the last one. That fails while a mail
            // program still holds the old file, so the user is asked to close it before anything
            // is written.
            if (QFileInfo::exists(SendMailRec.EmlFile) && !CanReplaceFile(SendMailRec.EmlFile)) {
                busy.Set(false);
                InfoMessage(QStringLiteral("前回作成したメールを閉じてから、再度「Ｅメール」を実行してください。"));
                return 3;
            }
            write(SendMailRec.EmlFile);
            // The draft goes to the program this computer opens mail with;
            // where there is none, or it did not take the file, the user is
            // told where the draft was saved instead of being left waiting.
            bool opened = false;
            // A hook replaces the desktop entirely; its answer alone decides whether the message
            // about the saved file appears.
            if (MailEstmHooks().Open)
                opened = MailEstmHooks().Open(SendMailRec.EmlFile);
            else
                opened = CanShellOpenKind(QStringLiteral("eml")) && ShellOpen(nullptr, SendMailRec.EmlFile, GetTempFolder());
            // Logged even if nothing opened the draft, because the file exists by now. The result
            // is 13 in that case too.
            WriteMailLog(20);
            busy.Set(false);
            if (!opened)
                InfoMessage(QStringLiteral("このコンピュータにはメールを開くプログラムがありません。\n"
                                           "作成したメールは次のファイルに保存しました。\n")
                            + QDir::toNativeSeparators(SendMailRec.EmlFile));
            return 13;
        }
        const QString filter = FMode == 2 ? QStringLiteral("メール(*.eml)|*.eml")
                                          : QStringLiteral("Text ﾌｧｲﾙ (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*");
        const QString ext = FMode == 2 ? QStringLiteral("eml") : QStringLiteral("txt");
        // The remembered folder, or the user's documents folder.
        const QString folder = GetClientFolder(ReadSystemIni(QStringLiteral("TMailEstm"), QStringLiteral("OUTPATH")));
        // For estimate number 123 the proposed name is "見積123.eml" in kind 2 and "見積123.txt" in
        // kind 3.
        const QString proposed = QDir(folder).filePath(QStringLiteral("見積") + FixedToStr(E.EST_NO) + u'.' + ext);
        busy.Set(false);
        // The dialog adds the extension to a name typed without one before
        // it asks about an existing file, so the file written is the one the
        // user was asked about.
        QString path;
        if (MailEstmHooks().SaveAs) {
            path = MailEstmHooks().SaveAs(filter, proposed);
        } else {
            TQBSaveFileRequest req;
            req.Filter = filter;
            req.DefaultExt = ext;
            req.FileName = proposed;
            req.OverwritePrompt = true;
            if (RunSaveFileDialog(req))
                path = req.FileName;
        }
        // Nothing has been written or logged yet, so a cancelled save leaves no trace. It counts
        // as done in kind 3 and as not done in kind 2.
        if (path.isEmpty())
            return FMode == 3 ? 13 : 3;
        busy.Set(true);
        SendMailRec.EmlFile = path;
        write(path);
        const QString dir = QFileInfo(path).absolutePath();
        WriteMailLog(17);
        // Saving into the documents folder stores an empty entry, so the next proposal again
        // starts from whatever the documents folder then is. Both paths are normalised first, so
        // that a trailing slash does not make them differ.
        const bool docs = QDir::cleanPath(dir) == QDir::cleanPath(GetMyDocumentsFolder());
        WriteSystemIni(QStringLiteral("TMailEstm"), QStringLiteral("OUTPATH"), docs ? QString() : dir + QLatin1Char('/'));
        return 13;
    } catch (const std::exception& Ex) {
        // The pointer is restored before the error box opens, since the box needs the ordinary
        // one.
        busy.Set(false);
        WriteTraceLog(QStringLiteral("MailEstm"), 0);
        ErrorMessage(QString::fromUtf8(Ex.what()), {dbkOk}, dbkOk, 0);
        return 3;
    }
}
