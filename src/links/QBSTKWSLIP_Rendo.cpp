// The tab-separated link files: the pair of the newest generation written
// once for the whole period into a folder the user chooses, the monthly
// pairs of the shared link folder registered under the next free "QB" name,
// and the re-making of any stored file from its history row.
#include "links/QBSTKWSLIP.h"

#include "core/QBProgramMutex.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "links/Ctrl_FldRendo.h"
#include "links/QBMKKWSLIPCSV.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBHeldMessages.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssLha.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {

const QString kRdMakeFailed = QStringLiteral("仕訳データの作成に失敗しました。");
const QString kRdNoFolder = QStringLiteral("仕訳データの作成フォルダを設定していないため、\n仕訳データを作成できません。");

// The connection is looked up by name at each call. ReMakeRendoFile opens its history query under
// the same name, so the query and the transaction around the row's copy belong to one connection.
TFDConnection* rdConnection() { return FDManager()->FindConnection(DMConnectionName()); }

// An amount as plain decimal text: no grouping, decimals only when present.
QString rdAmountText(Currency C)
{
    // The raw value counts ten-thousandths: 1234500 splits into 123 and 4500 and comes out as
    // "123.45".
    const qint64 raw = C.Raw();
    const bool neg = raw < 0;
    // The magnitude is taken in unsigned arithmetic, because negating the lowest qint64 as a
    // signed value would overflow.
    const quint64 a = neg ? quint64(0) - quint64(raw) : quint64(raw);
    QString s = QString::number(a / 10000);
    quint64 frac = a % 10000;
    if (frac) {
        // The padding to four digits keeps the leading zeros of the fraction: raw 10500 leaves
        // 500, which must become "0500" and then "05" to give "1.05" and not "1.5".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        // This stops before the text is empty, since a fraction other than 0 has at least one
        // digit that is not zero.
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    // The sign is added last, so that an amount below one keeps it: raw -5000 gives "-0.5". Zero
    // gets no sign.
    return neg ? QLatin1Char('-') + s : s;
}

// Either kind of separator counts as an ending. An empty text would become a lone backslash, so
// the callers test for an empty folder before they come here.
QString rdWithSlash(QString F)
{
    if (!F.endsWith(QLatin1Char('/')) && !F.endsWith(QLatin1Char('\\')))
        F += QLatin1Char('\\');
    return F;
}


} // namespace

// ---- writing a pair --------------------------------------------------------------------

int TDMQBSTKWSLIP::WritePair(const QString& BaseName, int StYmd, int EdYmd, bool Shared)
{
    // The files go into the build folder under BaseName; delivery to the place the user or the
    // settings name is a later step of the callers.
    const QString folder = BuildFolder();
    // The former pair goes first, so that a failure further down does not leave an earlier
    // making's files under this name.
    for (const QString& ext : {QStringLiteral(".slp"), QStringLiteral(".cls")})
        QFile::remove(folder + BaseName + ext);
    // The departments' shares go with their tax when the accounting product
    // takes them so (the newest generation's setting of the company).
    const bool clssTax = DM_CTRLINFO->AsInteger(QStringLiteral("IS_KW4_CLSS_CMTX")) == 1;
    // With the setting at anything but 1 the customer code is left out, but its empty field is
    // still written and the later columns keep their places.
    const bool noCstm = DM_CTRLINFO->AsInteger(QStringLiteral("IS_RENDO_CSTM_CD")) != 1;
    const QString company = QString::number(KanyoCD);
    // The code page's substitutes go character by character (StringToAnsi),
    // so each file is converted once, whole.
    QString slp, cls;
    // The highest number starts at -1 so that an entry numbered 0 already counts as a new maximum.
    int written = 0, maxTemp = -1;
    for (int i = 0; i < lstSiwak->Count(); ++i) {
        const auto* e = static_cast<const TKW_SLIP*>(lstSiwak->ItemPtr(i));
        // Both ends belong to the period. A start of 0, as MakeShiwakeFileKW4 passes, sets no
        // lower limit for real dates.
        if (e->KEIJO_YMD < StYmd || e->KEIJO_YMD > EdYmd)
            continue;
        // The company's setting alone is not enough: the entry must also carry a tax amount or a
        // tax rate. The result is used twice, as a column of the slip line and to decide whether
        // the department rows show their tax.
        const bool flag = clssTax && (e->ZEI_GAKU != Currency() || e->ZEI_RITU != Currency());
        // These input kinds decide which of the two due-date columns at the end of the line is
        // filled; the other one gets 0.
        const bool purchase = e->KND_INP == 5 || e->KND_INP == 6 || e->KND_INP == 8;
        // Each field ends with a tab.
        QString line;
        line.reserve(320);
        // Both helpers hold the line by reference, so the department rows below can clear it and
        // fill it again with the same helpers.
        auto text = [&line](const QString& V) {
            line += V;
            line += QLatin1Char('\t');
        };
        auto number = [&line](qint64 V) {
            line += QString::number(V);
            line += QLatin1Char('\t');
        };
        // The fields are known by position alone: 34 of them, each closed by its tab. An unused
        // one is written as 0 or as empty text, because leaving it out would shift everything
        // after it.
        text(company);
        number(51);
        number(e->TEMP_NO);
        number(e->KEIJO_YMD);
        number(0);
        text(QString());
        text(FixedToStr(e->WTAX));
        number(e->JIGYO_KBN);
        text(FixedToStr(e->DC_KCD));
        text(FixedToStr(e->DC_HCD));
        text(FixedToStr(e->CC_KCD));
        text(FixedToStr(e->CC_HCD));
        text(QString());
        text(QString());
        text(rdAmountText(e->TORI_GAKU));
        text(rdAmountText(e->ZEI_GAKU));
        number(0);
        text(rdAmountText(e->ZEI_RITU));
        text(noCstm ? QString() : QString::number(e->TORI_CD));
        text(FixedToStr(e->TORI_NAME));
        number(0);
        number(0);
        number(0);
        text(FixedToStr(e->TEKIYO));
        text(QString());
        number(0);
        number(0);
        // A code of -1 stands for no department and gives an empty field, while department 0 is
        // written as "0".
        text(e->BUMON_CD == -1 ? QString() : QString::number(e->BUMON_CD));
        number(e->BUMON_SU);
        number(flag ? 1 : 0);
        number(0);
        number(e->SIWAK_NO);
        // Example: a due date of 20240531 on an entry of input kind 5 gives 20240531 and then 0;
        // on an entry of kind 1 it gives 0 and then 20240531.
        number(purchase ? e->RCV_PAY_YOTEI_YMD : 0);
        number(purchase ? 0 : e->RCV_PAY_YOTEI_YMD);
        // The line already ends with a tab, so the one added here closes an empty 35th field. The
        // trade type follows as the 36th and has no tab after it.
        if (Shared)
            line += QLatin1Char('\t') + QString::number(e->TRADE_TYPE);
        slp += line;
        slp += QStringLiteral("\r\n");
        // An entry with one department or none is complete in its slip line. The rows of a split
        // one are tied to it by the temporary number, and an entry without a split record adds
        // none.
        if (e->BUMON_SU > 1) {
            if (const TKW_CLSS* s = SplitOf(e->TEMP_NO)) {
                // The slots are filled from the front: the first negative code ends the list, and
                // a full record ends at the slot limit.
                for (int k = 0; k < kKwClssSlots && s->CLSS_REC[k].CLSS_CD >= 0; ++k) {
                    const TKW_CLSS_REC& r = s->CLSS_REC[k];
                    line.clear();
                    text(company);
                    number(51);
                    number(e->TEMP_NO);
                    number(k + 1);
                    number(r.CLSS_CD);
                    // The tax share is 0 when the entry's flag is off, in step with the flag
                    // column of the slip line. The amount without tax is given in both cases.
                    text(flag ? rdAmountText(r.GAKU) : QStringLiteral("0"));
                    text(rdAmountText(r.NUKI));
                    cls += line;
                    cls += QStringLiteral("\r\n");
                }
            }
        }
        // The first date and the lowest number come from the first line written, without a
        // comparison, so they rely on the order of lstSiwak.
        if (written == 0) {
            iFirst_Keijo_YMD = e->KEIJO_YMD;
            iMin_Jido_Siwake_No = e->SIWAK_NO;
        }
        iLast_Keijo_YMD = e->KEIJO_YMD;
        // The highest journal number is that of the entry with the highest temporary number, not
        // the largest SIWAK_NO met. Among lines with equal temporary numbers the first one counts.
        if (e->TEMP_NO > maxTemp) {
            maxTemp = e->TEMP_NO;
            iMax_Jido_Siwake_No = e->SIWAK_NO;
        }
        ++written;
    }
    // Both files are written even when they have no content, so a period without entries leaves
    // two empty files. The shared-folder making tells this from the returned count and deletes
    // them.
    for (const auto& [ext, data] : {std::pair{QStringLiteral(".slp"), StringToAnsi(slp)}, std::pair{QStringLiteral(".cls"), StringToAnsi(cls)}}) {
        if (!WriteFileAtomically(folder + BaseName + ext, data))
            throw Exception(kRdMakeFailed);
    }
    // When this is 0 the date and number members were not touched, which is why the callers set
    // them to 0 beforehand.
    return written;
}

// ---- the newest generation -------------------------------------------------------------------

QString TDMQBSTKWSLIP::Kw4Folder() const
{
    // This is the folder MakeShiwakeFileKW4 stored after its last successful making; it serves as
    // the starting folder of the save dialog.
    QString f = ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("KWFILE"));
    // In the cloud edition a stored folder is kept if it lies on the client's side and can be
    // reached now. Something like C:\DATA, or a client drive no longer connected, gives way to the
    // root of the client share. The prefix is compared in upper case, so its spelling does not
    // matter.
    if (IsCloudEdition() && (!f.toUpper().startsWith(QStringLiteral("\\\\TSCLIENT")) || !QFileInfo(ToLocalPath(f)).isDir()))
        f = QStringLiteral("\\\\tsClient\\");
    // Empty stays empty here, as a lone backslash would point the dialog at the root of a drive.
    return f.isEmpty() ? f : rdWithSlash(f);
}

// Folder goes in as the starting place and comes out as the chosen one, with a slash at its end;
// Name comes out without its extension. False means the user cancelled, and after a refused
// overwrite Folder may already have changed by then.
bool TDMQBSTKWSLIP::ChooseKw4Target(const QString& Suggested, QString& Folder, QString& Name)
{
    for (;;) {
        TQBSaveFileRequest r;
        r.Filter = QStringLiteral("KW仕訳連動ﾌｧｲﾙ(*.slp,*.cls)|*.slp;*.cls");
        r.DefaultExt = QStringLiteral("slp");
        r.InitialDir = Folder;
        // Each round proposes the suggested name again, but opens in the folder picked the round
        // before.
        r.FileName = Suggested;
        if (!RunSaveFileDialog(r))
            return false;
        const QFileInfo chosen(ToLocalPath(r.FileName));
        Folder = chosen.absolutePath() + QLatin1Char('/');
        // Only the last extension is cut off: "A.B.slp" gives "A.B". A name such as ".slp" has
        // nothing before the dot and leads back to the dialog.
        Name = chosen.completeBaseName();
        if (Name.isEmpty())
            continue;
        // The user picks one name but two files are written, so the presence of either one asks
        // for consent. No is the preset answer.
        if (QFileInfo::exists(Folder + Name + QStringLiteral(".slp")) || QFileInfo::exists(Folder + Name + QStringLiteral(".cls"))) {
            if (ConfirmMessageW(QStringLiteral("指定されたファイルはすでに存在します。上書きしますか？"), kBtnYesNo, kDefNo) != dmrYes)
                continue;
        }
        return true;
    }
}

bool TDMQBSTKWSLIP::MakeShiwakeFileKW4(int LK_YMD)
{
    QString folder = Kw4Folder(), name;
    // The target is asked for before anything is made, so a cancel leaves the build folder and the
    // members as they were.
    if (!ChooseKw4Target(QStringLiteral("QB%1").arg(NowDate()), folder, name))
        return false;
    iFirst_Keijo_YMD = iLast_Keijo_YMD = iMin_Jido_Siwake_No = iMax_Jido_Siwake_No = 0;
    try {
        // All files directly in the build folder are deleted, whatever their names; subfolders
        // stay.
        QDir build(BuildFolder());
        for (const QFileInfo& f : build.entryInfoList(QDir::Files))
            QFile::remove(f.absoluteFilePath());
        WritePair(name, 0, LK_YMD, false);
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
        ErrorMessage(kRdMakeFailed);
        return false;
    }
    // The date comes from what was written, not from the limit asked for: with LK_YMD 20240430 and
    // a last entry on 20240425 it is 20240425.
    iOkYMD = iLast_Keijo_YMD;
    recRendo.FLDER_NAME = BuildFolder();
    recRendo.FILE_NAME = name;
    // The pack is made before the tables are touched, and a failure at this point leaves both the
    // tables and the chosen folder alone.
    if (!PackFiles({BuildFolder() + name + QStringLiteral(".slp"), BuildFolder() + name + QStringLiteral(".cls")}, name))
        return false;
    if (!UpdateTables(TCopyType::cpyKw4, BuildFolder() + name + QStringLiteral(".slp"), folder, name + QStringLiteral(".slp")))
        return false;
    // The folder is remembered last, so a failed making does not change where the next dialog
    // opens.
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("KWFILE"), ToWindowsPath(folder));
    return true;
}

// ---- the shared link folder -------------------------------------------------------------------

std::unique_ptr<TCtrlFldRendo> TDMQBSTKWSLIP::ClaimSharedFolder(const QString& Folder)
{
    // On success the returned object holds the lock and the caller must release it. Null means
    // that somebody else has the folder and that this was already shown.
    auto fld = std::make_unique<TCtrlFldRendo>(KanyoCD, Folder);
    // A lock held under this user's own name is given up and taken anew below; one held by
    // somebody else ends the attempt.
    if (fld->IsLocked_MySelf()) {
        fld->UnlockFile();
    } else if (fld->IsLocked()) {
        fld->Dsp_LockInfo();
        return nullptr;
    }
    // This can fail although the check above found no lock, because another PC may take the folder
    // between the two calls.
    if (!fld->LockFile()) {
        fld->Dsp_LockInfo();
        return nullptr;
    }
    // The holder's details are written once the lock is ours, so that they do not overwrite those
    // of another holder.
    fld->Write_LockInfo({GetProgramName(), TLK_EXEINFO.UserID, TLK_EXEINFO.ComputerName()});
    return fld;
}

bool TDMQBSTKWSLIP::PlaceInSharedFolder(const QString& SlpPath, const QString& ClsPath, const QString& Folder, int StYmd,
                                        int EdYmd, int MinNo, int MaxNo, int ErrSlp, int ErrCls, int ErrAdd,
                                        const std::function<bool(const QString& ClientFolder)>& Record)
{
    // The lock spans the whole sequence of staging, placing and recording. No other holder can
    // register a set between the choice of a name and the record, nor while a set is being taken
    // back.
    const std::unique_ptr<TCtrlFldRendo> fld = ClaimSharedFolder(Folder);
    if (!fld)
        return false;
    // Released before the held boxes show.
    TQBHeldMessages held;
    // Locals are destroyed in reverse order: this guard, declared after the held messages, unlocks
    // before they show, and the claimed folder, declared before both, still exists when the guard
    // uses it.
    const auto unlock = qScopeGuard([&fld] { fld->UnlockFile(); });
    TKwDelivery delivery;
    std::vector<TFormerFile> placed;
    // Placing starts only after the complete set is staged. The former state of each target is
    // collected in placed, which is what a later take-back works from.
    if (!StageInClaimedFolder(*fld, SlpPath, ClsPath, StYmd, EdYmd, MinNo, MaxNo, ErrSlp, ErrCls, ErrAdd, delivery) ||
        !PlaceDelivery(delivery, &placed))
        return false;
    // A refusal and an exception of Record both undo the placing; the exception then travels on so
    // that the caller can report it.
    try {
        if (Record(fld->Get_MyFolder()))
            return true;
    } catch (...) {
        TakeBackFiles(placed);
        throw;
    }
    TakeBackFiles(placed);
    return false;
}

// The caller must hold the lock of fld. The files are prepared and handed to Out, and it is
// PlaceDelivery that puts them under their names; on failure the message has been given here and
// Out is cancelled.
bool TDMQBSTKWSLIP::StageInClaimedFolder(TCtrlFldRendo& fld, const QString& SlpPath, const QString& ClsPath, int StYmd,
                                         int EdYmd, int MinNo, int MaxNo, int ErrSlp, int ErrCls, int ErrAdd,
                                         TKwDelivery& Out)
{
    // The cloud edition names and registers the set on a working copy of
    // the registry in the user's own work folder, which goes back into the
    // client folder with the pair; elsewhere on the registry itself.
    const bool cloud = IsCloudEdition();
    const QString workCopy = BuildFolder() + QStringLiteral("RENDO.CSV");
    bool ok = false;
    try {
        QString registry = fld.Get_CsvFileName();
        if (cloud) {
            // QFile::copy does not overwrite, so a copy left from an earlier run would make it
            // fail.
            QFile::remove(workCopy);
            if (!QFile::copy(ToLocalPath(registry), workCopy))
                throw Exception(QStringLiteral("連動情報ファイルを読み込めません。\r\n%1").arg(registry));
            registry = workCopy;
        }
        // The record describes the set by system number, period and number range. The system
        // number is the one WritePair puts in the second column of its lines.
        TRendoInfo info;
        info.SystemNo = 51;
        info.TrdYMD_ST = StYmd;
        info.TrdYMD_ED = EdYmd;
        info.SiwakeNo_Min = MinNo;
        info.SiwakeNo_Max = MaxNo;
        info.CreateDate = NowDate();
        info.CreateTime = NowTime();
        if (fld.IsExist_RendoInfoForCloud(info, registry)) {
            // The set is registered already (made before, here or on
            // another PC): the accounting side has it under its registered
            // name, so nothing is copied and the making counts as
            // delivered. A second pair under a new, unregistered name would
            // be read by nobody and taken over by the next making's name.
            // The delivery to the client folder is logged all the same.
            Out.AfterPlaced = [this, Note = fld.Get_MyFolder()] { WriteOpLog(Note); };
            // Out holds no file in this case. The result is still true, so the caller goes on to
            // its history record.
            ok = true;
        } else {
            const QString newName = fld.Get_NewSlpFileNameForCloud(QStringLiteral("QB"), registry);
            // An empty answer means that no name of the range shown in the message is free.
            if (newName.isEmpty()) {
                ErrorMessage(kRdMakeFailed + QStringLiteral("\r\n(QB0001～QB9999)"), {dbkOk}, dbkOk, ErrSlp);
            } else {
                StrToFixed(info.SlpFileName, 8, newName);
                // The extension is left off because both files of the pair share this name.
                const QString dst = ToLocalPath(fld.Get_MyFolder()) + QLatin1Char('/') + newName;
                // Each file written whole beside its name; the registry line
                // last, so that it never names a pair that is not there.
                std::unique_ptr<TAtomicFile> slp, cls, csv;
                // Kept as a function so that it runs after both files are staged. In the cloud
                // edition the line is first added to the working copy, which is then staged as the
                // new client registry; elsewhere the folder object stages the registry itself.
                auto stageRegistry = [&]() -> std::unique_ptr<TAtomicFile> {
                    if (!cloud)
                        return fld.Stage_RendoInfo(info);
                    if (!fld.Add_RendoInfoForCloud(info, workCopy))
                        return nullptr;
                    return KwStageCopy(workCopy, ToLocalPath(fld.Get_CsvFileName()));
                };
                // The chain stops at the first file that cannot be staged and reports it with that
                // file's own error number. Those staged before it are still owned by the local
                // pointers and go with them.
                if (!(slp = KwStageCopy(SlpPath, dst + QStringLiteral(".slp")))) {
                    ErrorMessage(kRdMakeFailed, {dbkOk}, dbkOk, ErrSlp);
                } else if (!(cls = KwStageCopy(ClsPath, dst + QStringLiteral(".cls")))) {
                    ErrorMessage(kRdMakeFailed, {dbkOk}, dbkOk, ErrCls);
                } else if (!(csv = stageRegistry())) {
                    ErrorMessage(kRdMakeFailed, {dbkOk}, dbkOk, ErrAdd);
                } else {
                    // Ownership passes to Out, each file together with the error number to report
                    // if placing it fails.
                    Out.Add(std::move(slp), ErrSlp);
                    Out.Add(std::move(cls), ErrCls);
                    Out.Add(std::move(csv), ErrAdd);
                    // the working copy is moved back: gone once in place
                    if (cloud)
                        Out.MovedFile = workCopy;
                    // logged once both files are in the shared folder
                    Out.AfterPlaced = [this, Note = fld.Get_MyFolder()] { WriteOpLog(Note); };
                    ok = true;
                }
            }
        }
    } catch (const std::exception& e) {
        // a damaged registry of the shared folder: nothing is placed; the
        // box names the client folder's registry, not its working copy
        WriteErrorLog(this, e);
        ErrorMessage(QString::fromUtf8(e.what()).replace(workCopy, fld.Get_CsvFileName()), {dbkOk}, dbkOk, ErrAdd);
        ok = false;
    }
    // The working copy is deleted here unless Out has taken it over. This covers a set already
    // registered, a failed staging and an exception alike.
    if (cloud && Out.MovedFile != workCopy)
        QFile::remove(workCopy);
    if (!ok)
        Out.Cancel();
    return ok;
}

// The period and number range are those WritePair left in the members, so this belongs after it
// and before the members are reset for the next month. Its error numbers differ from those of the
// re-making.
bool TDMQBSTKWSLIP::DeliverFolder(const QString& srcFilePath, TCtrlFldRendo& Claimed, TKwDelivery& Out)
{
    const QFileInfo src(srcFilePath);
    // The second file is expected beside the first: RENDFILE.slp leads to RENDFILE.cls.
    const QString cls = src.absolutePath() + QLatin1Char('/') + src.completeBaseName() + QStringLiteral(".cls");
    return StageInClaimedFolder(Claimed, srcFilePath, cls, iFirst_Keijo_YMD, iLast_Keijo_YMD, iMin_Jido_Siwake_No,
                                iMax_Jido_Siwake_No, 817, 818, 819, Out);
}

bool TDMQBSTKWSLIP::MakeKyoyuRendoSwk(int LK_YMD)
{
    // A negative date means that nothing is pending. Otherwise months are compared, since dividing
    // 20240415 by 100 gives 202404: a limit of 20240405 still goes on, while one in March has
    // nothing to do and counts as success.
    if (recRendo.QB_TAIRYU_YMD < 0 || LK_YMD / 100 < recRendo.QB_TAIRYU_YMD / 100)
        return true;
    try {
        TFMQBMKKWSLIPCSV csv(this);
        // One pair is made per processing month, from the month of the oldest pending date onward.
        // The loop has no end condition of its own; the break at the first month starting after
        // LK_YMD ends it.
        for (int idx = DM_MOSINFO->DateToProcIdx(recRendo.QB_TAIRYU_YMD);; ++idx) {
            const int monthSt = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
            const int monthEd = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
            if (monthSt > LK_YMD)
                break;
            // Any other result ends the whole run. Months finished in earlier rounds stay
            // delivered.
            if (csv.Execute(monthEd, recRendo.KND_RENDO_SYSTEM == 4) != 13)
                return false;
            const QString folder = csv.GetFolderName();
            if (folder.isEmpty()) {
                ErrorMessage(kRdNoFolder + QStringLiteral("\n\n｢滞留仕訳データ一覧｣画面上部の[作成設定]ボタン\nをクリックして、作成フォルダを設定してください。"),
                             {dbkOk}, dbkOk, 806);
                return false;
            }
            const QString build = BuildFolder();
            // What the month before left under this fixed name is cleared, as every month uses the
            // same one.
            for (const QFileInfo& f : QDir(build).entryInfoList({QStringLiteral("RENDFILE.*")}, QDir::Files))
                QFile::remove(f.absoluteFilePath());
            // Reset for each month, so that one without entries does not carry the values of the
            // month before.
            iFirst_Keijo_YMD = iLast_Keijo_YMD = iMin_Jido_Siwake_No = iMax_Jido_Siwake_No = 0;
            // The last month is cut at the limit: a month ending 20240430 with LK_YMD 20240420 is
            // written up to 20240420. The final argument adds the trade type to the lines.
            const int n = WritePair(QStringLiteral("RENDFILE"), monthSt, std::min(monthEd, LK_YMD), true);
            // WritePair leaves two empty files for a month without entries; they are removed and
            // the next month is tried.
            if (n == 0) {
                for (const QFileInfo& f : QDir(build).entryInfoList({QStringLiteral("RENDFILE.*")}, QDir::Files))
                    QFile::remove(f.absoluteFilePath());
                continue;
            }
            const QString target = rdWithSlash(folder);
            // The drive check is left out for the cloud edition and MetaFrame sessions, but the
            // folder check that follows applies everywhere.
            if (!(IsCloudEdition() || IsMetaFrame()) && !CheckRendoDrive(target))
                return false;
            if (!CheckRendoFolder(target))
                return false;
            if (!(IsCloudEdition() || IsMetaFrame())) {
                // The pair's size plus a margin: files of 40000 and 5000 bytes ask for 145000. A
                // volume whose storage information is not valid is not refused.
                const qint64 need = QFileInfo(build + QStringLiteral("RENDFILE.slp")).size() +
                                    QFileInfo(build + QStringLiteral("RENDFILE.cls")).size() + 100000;
                const QStorageInfo st(ToLocalPath(target));
                if (st.isValid() && st.bytesAvailable() < need) {
                    ErrorMessage(QStringLiteral("仕訳データの作成先に、必要な空き容量がありません。\n作成先として設定している、以下のフォルダの空き容量を増やしてください。\n\n%1")
                                     .arg(folder),
                                 {dbkOk}, dbkOk, 808);
                    return false;
                }
            }
            iOkYMD = iLast_Keijo_YMD;
            recRendo.FLDER_NAME = build;
            recRendo.FILE_NAME = QStringLiteral("RENDFILE");
            if (!PackFiles({build + QStringLiteral("RENDFILE.slp"), build + QStringLiteral("RENDFILE.cls")}, recRendo.FILE_NAME))
                return false;
            // The name is left empty, unlike in the KW4 making: in the shared folder
            // StageInClaimedFolder picks the next free one.
            if (!UpdateTables(TCopyType::cpyFolder, build + QStringLiteral("RENDFILE.slp"), target, QString()))
                return false;
        }
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
        ErrorMessage(kRdMakeFailed, {dbkOk}, dbkOk, 810);
        return false;
    }
    return true;
}

// ---- re-making ----------------------------------------------------------------------------------

bool TDMQBSTKWSLIP::ReMakeRendoFile(int LK_RECNO)
{
    // This goes by the current settings, because the stored row and its kind have not been read
    // yet.
    if (recRendo.KND_RENDO_SYSTEM != 4 && DM_CTRLINFO->AsInteger(QStringLiteral("IS_KYOYU_RENDO")) != 1)
        QFile::remove(stFile);
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = DMConnectionName();
    q->SQL->SetText(QStringLiteral("SELECT * FROM QB_SLIPFILE WHERE REC_NO = :PREC_NO"));
    q->ParamByName(QStringLiteral("PREC_NO"))->SetAsInteger(LK_RECNO);
    q->Open();
    // A missing row is not treated as an error: nothing is made and the result is true.
    if (q->IsEmpty())
        return true;
    // The row's shared-folder mark outranks its stored system kind and is turned into 5, the value
    // the branches below test for.
    const int kind = q->FieldByName(QStringLiteral("IS_KYOYU_RENDO"))->GetAsInteger() == 1
                         ? 5
                         : q->FieldByName(QStringLiteral("KND_RENDO_SYSTEM"))->GetAsInteger();
    // The stored name picks the member; it must be a plain name.
    const QString fileNm = q->FieldByName(QStringLiteral("FILE_NM"))->GetAsString();
    // The name becomes part of a path in the temporary folder, so a separator or ".." would lead
    // out of it. An empty name could match no member. Both are reported like a failed extraction.
    if (fileNm.isEmpty() || fileNm.contains(QLatin1Char('/')) || fileNm.contains(QLatin1Char('\\')) ||
        fileNm.contains(QStringLiteral(".."))) {
        ErrorMessage(QStringLiteral("LHA解凍 エラー  %1").arg(-1), {dbkOk}, dbkOk, 614);
        return false;
    }
    const QByteArray blob = q->FieldByName(QStringLiteral("RENDO_FILE"))->GetValue().toByteArray();
    // A re-made shared set is registered with these stored ranges, since nothing on this path
    // fills the members WritePair sets.
    const int stYmd = q->FieldByName(QStringLiteral("START_YMD"))->GetAsInteger();
    const int edYmd = q->FieldByName(QStringLiteral("END_YMD"))->GetAsInteger();
    const int stNo = q->FieldByName(QStringLiteral("ST_JIDO_SIWAKE_NO"))->GetAsInteger();
    const int edNo = q->FieldByName(QStringLiteral("ED_JIDO_SIWAKE_NO"))->GetAsInteger();
    q->Close();

    // A fresh folder for the pack and what it holds.
    QTemporaryDir fresh(stPath + QStringLiteral("remake-XXXXXX"));
    if (!fresh.isValid()) {
        ErrorMessage(kRdMakeFailed);
        return false;
    }
    const QString packPath = fresh.filePath(fileNm + QStringLiteral(".lzh"));
    if (!WriteFileAtomically(packPath, blob)) {
        ErrorMessage(kRdMakeFailed);
        return false;
    }
    QString kw4Folder, kw4Name;
    // The target is asked for before the pack is opened. Cancelling here gives true, unlike in
    // MakeShiwakeFileKW4.
    if (kind == 4) {
        kw4Folder = Kw4Folder();
        if (!ChooseKw4Target(fileNm, kw4Folder, kw4Name))
            return true;
    }
    // The members get a folder of their own, so that the searches below do not meet the pack
    // itself.
    const QString out = fresh.filePath(QStringLiteral("out"));
    ForcePrivateFolder(out);
    int rc = 0;
    try {
        TssLHA32 lha;
        lha.SetArcFileName(packPath);
        lha.SetExtractFolder(out);
        lha.SetExtractMode(LhaReplace);
        rc = lha.Extract(QStringLiteral("*.*"));
    } catch (const std::exception&) {
        // An exception is turned into a code, so that one check reports both ways of failing.
        rc = -1;
    }
    if (rc != 0) {
        ErrorMessage(QStringLiteral("LHA解凍 エラー  %1").arg(rc), {dbkOk}, dbkOk, 614);
        return false;
    }
    // only the row's own members are used
    auto member = [&](const QString& Ext) -> QString {
        for (const QFileInfo& f : QDir(out).entryInfoList(QDir::Files))
            if (f.completeBaseName().compare(fileNm, Qt::CaseInsensitive) == 0 &&
                f.suffix().compare(Ext, Qt::CaseInsensitive) == 0)
                return f.absoluteFilePath();
        return QString();
    };
    TFDConnection* conn = rdConnection();
    // The history row's copy and its log entry, in one transaction; a
    // failure is shown once rolled back: as its own text, or as the making's
    // failure with ErrNo when one is given.
    auto copyRow = [&](const QString& Name, const QString& Note, int ErrNo) {
        conn->StartTransaction();
        try {
            // The new number comes from a generator, which a rollback does not turn back, so a
            // failed copy leaves a gap in the numbers.
            const int newNo = conn->ExecSQLScalar(QStringLiteral("SELECT GEN_ID(GEN_QB_SLIPFILE, 1) FROM RDB$DATABASE")).toInt();
            DMQB_MASTER->Copy_SLIPFILE(LK_RECNO, newNo, Name);
            WriteOpLog(QStringLiteral("再作成／") + Note);
            conn->Commit();
            return true;
        } catch (const std::exception& e) {
            // The rollback comes before any message, so the transaction is not held open while the
            // user reads it. It is skipped when the failure has already ended the transaction.
            if (conn->InTransaction())
                conn->Rollback();
            WriteErrorLog(this, e);
            if (ErrNo != 0)
                ErrorMessage(kRdMakeFailed, {dbkOk}, dbkOk, ErrNo);
            else
                ErrorMessage(QString::fromUtf8(e.what()));
            return false;
        }
    };
    if (kind == 4) {
        const QString slp = member(QStringLiteral("slp")), cls = member(QStringLiteral("cls"));
        if (slp.isEmpty() || cls.isEmpty()) {
            ErrorMessage(QStringLiteral("LHA解凍 エラー  %1").arg(-1), {dbkOk}, dbkOk, 614);
            return false;
        }
        TKwDelivery delivery;
        // Nothing in the chosen folder is replaced until both files have been staged.
        if (!StageKw4Pair(slp, cls, ToLocalPath(kw4Folder), kw4Name, delivery)) {
            ErrorMessage(kRdMakeFailed);
            return false;
        }
        std::vector<TFormerFile> former;
        if (!PlaceDelivery(delivery, &former))
            return false;
        // A pair whose history row could not be recorded is taken back: the
        // folder holds what it held before.
        if (!copyRow(kw4Name, ToWindowsPath(kw4Folder) + kw4Name, 0)) {
            TakeBackFiles(former);
            return false;
        }
        return true;
    }
    if (kind == 5) {
        // Whatever throws on the way to the shared folder (its registry,
        // the history row) ends as the making's failure.
        try {
            TFMQBMKKWSLIPCSV csv(this);
            // The settings are run for the month in which the stored set ends, and the folder name
            // is read from them afterwards.
            csv.Execute(edYmd, false);
            const QString folder = csv.GetFolderName();
            if (folder.isEmpty()) {
                ErrorMessage(kRdNoFolder, {dbkOk}, dbkOk, 807);
                return false;
            }
            const QString target = rdWithSlash(folder);
            if (!(IsCloudEdition() || IsMetaFrame()) && !CheckRendoDrive(target))
                return false;
            if (!CheckRendoFolder(target))
                return false;
            const QString slp = member(QStringLiteral("slp")), cls = member(QStringLiteral("cls"));
            if (slp.isEmpty() || cls.isEmpty()) {
                ErrorMessage(QStringLiteral("LHA解凍 エラー  %1").arg(-1), {dbkOk}, dbkOk, 614);
                return false;
            }
            // The free space is checked in every edition here, while the monthly making leaves the
            // check out for the cloud edition and MetaFrame.
            const QStorageInfo st(ToLocalPath(target));
            if (st.isValid() && st.bytesAvailable() < QFileInfo(slp).size() + QFileInfo(cls).size() + 100000) {
                ErrorMessage(QStringLiteral("仕訳データの作成先に、必要な空き容量がありません。\n作成先として設定している、以下のフォルダの空き容量を増やしてください。\n\n%1")
                                 .arg(folder),
                             {dbkOk}, dbkOk, 809);
                return false;
            }
            // A set whose history row cannot be recorded is taken back.
            return PlaceInSharedFolder(slp, cls, target, stYmd, edYmd, stNo, edNo, 820, 821, 822,
                                       [&](const QString& ClientFolder) { return copyRow(QString(), ClientFolder, 811); });
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
            ErrorMessage(kRdMakeFailed, {dbkOk}, dbkOk, 811);
            return false;
        }
    }
    // kinds 2 and 3: the record file to a medium, with the current codes
    const QString rec = [&] {
        for (const QFileInfo& f : QDir(out).entryInfoList(QDir::Files))
            if (f.fileName().startsWith(QStringLiteral("KW1JIDOS."), Qt::CaseInsensitive))
                return f.absoluteFilePath();
        return QString();
    }();
    if (rec.isEmpty()) {
        ErrorMessage(QStringLiteral("LHA解凍 エラー  %1").arg(-1), {dbkOk}, dbkOk, 614);
        return false;
    }
    QFile::remove(stFile);
    QByteArray journal;
    {
        QFile f(rec);
        if (f.open(QIODevice::ReadOnly))
            journal = f.readAll();
        // The file must consist of whole 170-byte records, at least three of them: 510 bytes pass,
        // 600 do not. A file that could not be opened also ends here, through its error state and
        // its empty content.
        if (f.error() != QFileDevice::NoError || journal.size() < 3 * 170 || journal.size() % 170 != 0) {
            ErrorMessage(QStringLiteral("仕訳データの読み込みに失敗しました。"));
            return false;
        }
    }
    // The file of another company of the office takes the current codes;
    // it is written whole with them, never patched where it lies.
    if (QFileInfo(rec).suffix() != ZeroPadNumber(KanyoCD, 3))
        journal.replace(0, 8, (ZeroPadNumber(TLK_EXEINFO.OfficeCd, 5) + ZeroPadNumber(KanyoCD, 3)).toLatin1());
    // Exchanging the codes keeps the length, as eight characters replace eight: office 12 and
    // company 7 give "00012007". The record count below is therefore that of the stored file.
    if (!WriteFileAtomically(stFile, journal)) {
        ErrorMessage(kRdMakeFailed);
        return false;
    }
    QString drive;
    iPeriodEdYmd = edYmd;
    // The division is exact after the length check above: 850 bytes are 5 records.
    const int records = int(QFileInfo(stFile).size() / 170);
    std::vector<TFormerFile> former;
    // The drive letter comes back through the pointer and goes into the log note below as, for
    // instance, "E:\".
    if (!CopyToMedium(stFile, records, QStringLiteral("選択された") + QStringLiteral("仕訳データを作成します。"), &drive, former))
        return false;
    // A file whose history row could not be recorded is taken back: the
    // medium holds what it held before, and a second try finds no unread
    // file there.
    if (!copyRow(QString(), drive + QStringLiteral(":\\"), 0)) {
        TakeBackFiles(former);
        return false;
    }
    return true;
}
