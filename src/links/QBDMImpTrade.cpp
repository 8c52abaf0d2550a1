#include "links/QBDMImpTrade.h"

#include "shell/QBTraceLog.h"
#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "controls/ssFileControl.h"
#include "platform/win/Drives.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDUnitBatch.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/win/Folders.h"
#include "shell/QBFolders.h"
#include "shell/QBHeldMessages.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/QBIPBILYOTEIYMD.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBIPSLIP2.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDM_TRADKIND.h"
#include "slips/TFMQBMsgCheckBil.h"
#include "slips/TFMQBMsgCheckBil2.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QWidget>

namespace {

TFDConnection* ImpTradeDb()
{
    return FDManager()->FindConnection(DMConnectionName());
}

const QString kCannotRead = QStringLiteral("他社システムからの取引データ読み込み処理ができません。");

// Line: counted from 1; 0 for a file that holds no slip of a known kind.
QString NotTradeFileText(const QString& FileName, int Line)
{
    return QStringLiteral("指定されたファイルは取引データファイルではありません。\r\n%1\r\n%2行目").arg(FileName).arg(Line);
}

TSlip_Menu MenuOfKind(int Kind)
{
    switch (Kind) {
    case 11: return SMenu_GenUri;
    case 12: return SMenu_KakeUri;
    case 21: return SMenu_GenSiire;
    case 22:
    case 23: return SMenu_KakeSiire;
    case 31: return SMenu_1111Recv;
    case 32: return SMenu_1112Recv;
    case 33: return SMenu_1121Recv;
    case 34: return SMenu_Recv;
    case 35: return SMenu_1124Recv;
    case 41: return SMenu_1111Pay;
    case 42: return SMenu_1112Pay;
    case 43: return SMenu_2111Pay;
    case 44: return SMenu_Pay;
    case 45: return SMenu_2144Pay;
    default: return SMenu_Else;
    }
}

// Work inside the caller's transaction when one is open, else in one of
// its own; a failure is rolled back and written to the trace log.
void WriteInTransaction(TObject* Owner, const std::function<void()>& Work)
{
    TFDConnection* conn = ImpTradeDb();
    const bool own = !conn->InTransaction();
    try {
        if (own)
            conn->StartTransaction();
        Work();
        if (own)
            conn->Commit();
    } catch (const std::exception& e) {
        if (own && conn->InTransaction())
            conn->Rollback();
        WriteErrorLog(Owner, e);
    }
}

bool IsOneSlipPerLine(int Kind)
{
    const TTradeFamily f = TradeFamilyOfKind(Kind);
    return f == tfReceipt || f == tfPayment;
}

} // namespace

TDMQBImpTrade::TDMQBImpTrade(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("DMQBImpTrade"));
    DMPRMSLIP = new TDMQBPRMSLIP(this);
    DMTRADKIND = new TDM_TRADKIND(this);
    DMQB_CmtxInfo = new TDMQB_CmtxInfo(this);
    try {
        DMQB_CmtxInfo->Refresh();
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
    }
    Today = [] {
        const QDate d = QDate::currentDate();
        return d.year() * 10000 + d.month() * 100 + d.day();
    };
}

TDMQBImpTrade::~TDMQBImpTrade()
{
    RemoveCloudCopies();
    for (TSlip_Rec& v : FView)
        SlipRec_FreeLists(v);
    delete QBIPSLIP1;
    delete QBIPSLIP2;
}

int TDMQBImpTrade::CtrlInt(const char* Column)
{
    return DMPRMSLIP->CtrlInteger(QString::fromLatin1(Column));
}

// ---- folder and files --------------------------------------------------------------

void TDMQBImpTrade::Get_ImportFolder(QString& Folder)
{
    Folder.clear();
    TFDConnection* conn = ImpTradeDb();
    const QVariant v = conn->ExecSQLScalar(
        QStringLiteral("SELECT IMPORT_TRD_CSV_PATH FROM QB_PCINFO WHERE COMPUTER_NM = :PC"), {TLK_EXEINFO.ComputerName()});
    Folder = v.isNull() ? QString() : v.toString().trimmed();
    if (Folder.isEmpty()) {
        Folder = ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("ImportTrdCSVFolder")).trimmed();
        if (!Folder.isEmpty())
            WriteInTransaction(this, [&] { Set_ImportFolder(Folder); });
    }
}

QString TDMQBImpTrade::ImportFolder()
{
    QString f;
    Get_ImportFolder(f);
    return f;
}

void TDMQBImpTrade::Set_ImportFolder(const QString& Folder)
{
    ImpTradeDb()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_PCINFO (COMPUTER_NM, IMPORT_TRD_CSV_PATH) VALUES (:PC, :P) "
                                         "MATCHING (COMPUTER_NM)"),
                          {TLK_EXEINFO.ComputerName(), Folder.left(256)});
}

Cardinal TDMQBImpTrade::ImportDriveStatus(const QString& Folder)
{
    if (IsCloudEdition() || IsMetaFrame())
        return 0;
    const QChar letter = DriveLetterOfPath(Folder);
    if (letter.isNull())
        return 0;
    TssFileControl fc;
    return fc.DrvStatus(letter);
}

QString TDMQBImpTrade::LocalImportFolder(const QString& Folder)
{
    return IsDrivePath(Folder) || IsUncPath(Folder) ? ToLocalPath(Folder) : Folder;
}

void TDMQBImpTrade::RemoveCloudCopies()
{
    for (const QString& c : FCloudCopies)
        QFile::remove(c);
    FCloudCopies.clear();
}

int TDMQBImpTrade::MakeFileList()
{
    FList.clear();
    RemoveCloudCopies();
    const QString folder = ImportFolder();
    auto fail = [](const QString& Text, int No) {
        ErrorMessage(Text + QStringLiteral("\r\n") + kCannotRead, {dbkOk}, dbkOk, No);
        return 0;
    };
    if (folder.isEmpty())
        return fail(QStringLiteral("読み込み元フォルダが指定されていません。"), 194);
    if (const Cardinal st = ImportDriveStatus(folder); st != 0) {
        QString text;
        switch (st) {
        case 21: text = QStringLiteral("指定された装置の準備ができていません。"); break;
        case 19: text = QStringLiteral("指定された装置が書き込み禁止です。"); break;
        case 3: text = QStringLiteral("指定された装置が見つかりません。"); break;
        default: text = QStringLiteral("指定された装置の準備ができていません。"); break;
        }
        text += QStringLiteral("\r\n") + kCannotRead + QStringLiteral("\r\n\r\n") + folder;
        if (st != 21 && st != 19 && st != 3)
            text += QStringLiteral("\r\n\r\n(DriveStatus：%1)").arg(st);
        ErrorMessage(text, {dbkOk}, dbkOk, 195);
        return 0;
    }
    const QString local = LocalImportFolder(folder);
    const QFileInfo fi(local);
    if (local.isEmpty() || !fi.exists() || !fi.isDir())
        return fail(QStringLiteral("指定されたフォルダが見つかりません。"), 196);
    if (!CanWriteFolder(local, 0, false))
        return fail(QStringLiteral("指定されたフォルダに対するアクセス権限がありません。"), 197);
    // In the cloud edition the files are read from copies in the user's own
    // work folder, which holds no other ".csv" when the copying starts.
    const bool cloud = IsCloudEdition();
    QString work;
    if (cloud) {
        work = GetWorkFolder(0);
        const QDir wd(work);
        for (const QString& old : wd.entryList(QDir::Files | QDir::Hidden))
            if (old.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
                QFile::remove(wd.filePath(old));
    }
    const QDir dir(local);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        // Only plain files directly in the folder; a link could lead the
        // move outside it.
        if (e.isSymLink() || e.suffix().toUpper() != QLatin1String("CSV"))
            continue;
        if (!cloud) {
            FList << e.absoluteFilePath();
            continue;
        }
        const QString copy = QDir(work).filePath(e.fileName());
        QString why;
        if (work.isEmpty() || !CopyFileAtomically(e.absoluteFilePath(), copy, &why)) {
            FList.clear();
            RemoveCloudCopies();
            QString text = QStringLiteral("ファイル「%1」を作業フォルダに複写できませんでした。").arg(e.fileName());
            if (!why.isEmpty())
                text += QStringLiteral("\r\n(%1)").arg(why);
            return fail(text, 0);
        }
        FCloudCopies << copy;
        FList << copy;
    }
    return int(FList.size());
}

// ---- passes ------------------------------------------------------------------------

void TDMQBImpTrade::ReadSwitches()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    DMPRMSLIP->CloseDataSets();
    IS_READ_UR = CtrlInt("IS_IMPORT_CSV_UR") == 1;
    IS_READ_SI = CtrlInt("IS_IMPORT_CSV_SI") == 1;
    IS_READ_RCV = CtrlInt("IS_IMPORT_CSV_RCV") == 1;
    IS_READ_PAY = CtrlInt("IS_IMPORT_CSV_PAY") == 1;
    UR_KND_INP = CtrlInt("KND_UR_INP") == 2 ? 2 : 1;
    SI_KND_INP = CtrlInt("KND_SI_INP") == 2 ? 2 : 1;
}

bool TDMQBImpTrade::PreCheckCSV(TCount_Rec& Count)
{
    ReadSwitches();
    Count = TCount_Rec{};
    for (const QString& path : FList) {
        int bad = 0;
        const bool read = ForEachTradeCsvLine(path, bad, [&Count](int, const QStringList& f) {
            if (IsBlankTradeLine(f) || f.value(0) != QLatin1String("1"))
                return true;
            const int kind = TradeKindCodeOf(f.value(1));
            const TTradeFamily fam = TradeFamilyOfKind(kind);
            if (fam == tfUnknown)
                return true;
            int* cnt = nullptr;
            int *sd = nullptr, *ed = nullptr;
            switch (fam) {
            case tfSales: cnt = &Count.CntUR, sd = &Count.SD_UR, ed = &Count.ED_UR; break;
            case tfPurchase: cnt = &Count.CntSI, sd = &Count.SD_SI, ed = &Count.ED_SI; break;
            case tfReceipt: cnt = &Count.CntRCV, sd = &Count.SD_RCV, ed = &Count.ED_RCV; break;
            default: cnt = &Count.CntPAY, sd = &Count.SD_PAY, ed = &Count.ED_PAY; break;
            }
            ++*cnt;
            ++Count.CntTotal;
            int ymd = 0;
            if (TradeParseDate(f.value(2), ymd)) {
                if (*sd == 0 || ymd < *sd)
                    *sd = ymd;
                if (ymd > *ed)
                    *ed = ymd;
            }
            return true;
        });
        if (!read) {
            ErrorMessage(NotTradeFileText(QFileInfo(path).fileName(), bad), {dbkOk}, dbkOk, 198);
            return false;
        }
    }
    return true;
}

void TDMQBImpTrade::Execute_ReadCSV(QString& ErrText)
{
    ErrText.clear();
    FErrCode = 0;
    ReadSwitches();
    List_Result.clear();
    FSlips.Clear();
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    DMTRADKIND->Refresh();
    DMTRADKIND->MakeTradeNameList(tnlMode_SNM2);
    DMPRMSLIP->Initialize();
    DMPRMSLIP->Pattern = SPattern_CODE;
    DMPRMSLIP->ClearInfoCaches();
    // The fixed trade kinds of receipts and payments by their class.
    for (QString& s : List_TrdNmRCV)
        s.clear();
    for (QString& s : List_TrdNmPAY)
        s.clear();
    for (int seq = DMTRADKIND->MinSeq(); DMTRADKIND->ListCount() > 0 && seq <= DMTRADKIND->MaxSeq(); ++seq) {
        const int sel = DMTRADKIND->AsInteger(seq, QStringLiteral("KND_SEL_TRADE"));
        const int cls = DMTRADKIND->AsInteger(seq, QStringLiteral("KND_TRADE"));
        if ((sel != 4 && sel != 8) || cls < 0 || cls > 10 || DMTRADKIND->AsInteger(seq, QStringLiteral("TRADE_NO")) != 0)
            continue;
        (sel == 4 ? List_TrdNmRCV : List_TrdNmPAY)[cls] = DMTRADKIND->AsString(seq, QStringLiteral("TRADE_SNM2"));
    }
    List_TokuZan.clear();
    List_SireZan.clear();
    FOrigins.clear();
    FFileKeys.clear();
    for (FFileNo = 0; FFileNo < FList.size(); ++FFileNo) {
        FFileKeys << TradeFileKey(FList[FFileNo]);
        LoadStoredLines();
        if (!ReadOneFile(FList[FFileNo], ErrText))
            break;
    }
    FStoredLines.clear();
    GiveSlipNumbers();
}

// ---- slips stored by an earlier run ------------------------------------------------
//
// A store that stopped half-way (a slip refused, a commit lost, the
// program ended) leaves the file in the import folder with some of its
// slips stored. Each slip stored is recorded with the file's key and the
// line it began on, in the slip's own transaction; reading the same file
// again marks those slips as stored, so they are not stored a second time.
// The records go when the file is archived.

void TDMQBImpTrade::LoadStoredLines()
{
    FStoredLines.clear();
    const QString key = FFileKeys.value(FFileNo);
    if (key.isEmpty())
        return;
    TFDQuery q;
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT PEER_ID FROM QB_PCREADSLIP WHERE PC_ID = :K AND KND_SLIP = :N"));
    q.ParamByName(QStringLiteral("K"))->SetAsString(key);
    q.ParamByName(QStringLiteral("N"))->SetAsInteger(kTradeReadSlipKind);
    q.Open();
    for (; !q.Eof(); q.Next())
        FStoredLines.insert(q.Fields(0)->GetAsString().toInt());
}

void TDMQBImpTrade::RecordStored(int Index)
{
    const TSlipOrigin o = FOrigins.value(Index);
    const QString key = FFileKeys.value(o.File);
    if (key.isEmpty())
        return;
    ImpTradeDb()->ExecSQL(QStringLiteral("INSERT INTO QB_PCREADSLIP (PC_ID, KND_SLIP, PEER_ID, REAL_ID, DATA_SEQ, READ_DATE) "
                                         "VALUES (:K, :N, :L, :R, 0, :D)"),
                          {key, kTradeReadSlipKind, QString::number(o.Line),
                           FixedToStr(DMPRMSLIP->GetSlipRec(0).DENPYO_ID), Today()});
}

void TDMQBImpTrade::ForgetStoredFile(int File)
{
    const QString key = FFileKeys.value(File);
    if (key.isEmpty())
        return;
    // The file is archived: records left behind by a failure only mark
    // slips of a file with the same name and bytes as stored.
    WriteInTransaction(this, [&] {
        ImpTradeDb()->ExecSQL(QStringLiteral("DELETE FROM QB_PCREADSLIP WHERE PC_ID = :K AND KND_SLIP = :N"),
                              {key, kTradeReadSlipKind});
    });
}

bool TDMQBImpTrade::ReadOneFile(const QString& Path, QString& ErrText)
{
    AFileName = QFileInfo(Path).fileName();
    DENPYO_KND = Old_Knd = -1;
    LineCnt = iStLn = 0;
    FErrCode = 0;
    FSlipOpen = FSlipKnown = false;
    bool anyKnown = false;
    int bad = 0;
    // A slip is completed once its last line is read (when the next slip
    // begins, or at the end): an error of the completion names that line.
    int slipLast = 0;
    const auto completeSlip = [&] {
        const int reached = LineCnt;
        LineCnt = slipLast;
        CompleteSlip();
        LineCnt = reached;
    };
    try {
        // Line by line: a file of many slips is never held as lines of
        // fields besides its slips.
        const bool read = ForEachTradeCsvLine(Path, bad, [&](int LineNo, const QStringList& f) {
            LineCnt = LineNo;
            if (IsBlankTradeLine(f)) {
                if (!FSlipOpen)
                    return true;
                FErrCode = 707;
                ErrText = QStringLiteral("以下の行に無効なデータがあります。\r\n") + kCannotRead
                          + QStringLiteral("\r\n　ﾌｧｲﾙ名：%1\r\n　行番号：%2").arg(AFileName).arg(LineCnt);
                if (f.size() > 1)
                    ErrText += QStringLiteral("\r\n　内　容：%1").arg(f.join(QLatin1Char(',')));
                return false;
            }
            const bool starts = f.value(0) == QLatin1String("1") || (FSlipOpen && IsOneSlipPerLine(DENPYO_KND));
            if (!starts && !FSlipOpen)
                return true; // lines before the first slip
            if (starts) {
                if (FSlipOpen) {
                    if (FSlipKnown)
                        completeSlip();
                    FinishResult();
                }
                iStLn = 1;
                BeginSlip(f);
                anyKnown = anyKnown || FSlipKnown;
            }
            if (FSlipKnown)
                InterpretLine(f);
            slipLast = LineNo;
            return true;
        });
        if (!read) {
            ErrText = NotTradeFileText(AFileName, bad);
            FErrCode = 132;
            return false;
        }
        if (FSlipOpen && anyKnown) {
            if (FSlipKnown)
                completeSlip();
            FinishResult();
            FSlipOpen = false;
        } else {
            if (FSlipOpen)
                FinishResult();
            FSlipOpen = false;
            // Without a slip of a known kind the file is no trade file, even
            // when a blank line stopped the slips of unknown kinds.
            LineCnt = 0;
            ErrText = NotTradeFileText(AFileName, LineCnt);
            FErrCode = 132;
        }
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
        if (FSlipOpen)
            FinishResult();
        FSlipOpen = false;
        ErrText = NotTradeFileText(AFileName, LineCnt);
        FErrCode = 132;
    }
    return FErrCode == 0;
}

void TDMQBImpTrade::BeginSlip(const QStringList& F)
{
    Old_Knd = DENPYO_KND;
    DENPYO_KND = TradeKindCodeOf(F.value(1));
    TTrade_Rec r{};
    const TTradeFamily fam = TradeFamilyOfKind(DENPYO_KND);
    if (fam == tfUnknown) {
        r.ERR_NO = 3;
        r.GYO_NO = LineCnt;
    } else {
        const bool on = (fam == tfSales && IS_READ_UR) || (fam == tfPurchase && IS_READ_SI)
                        || (fam == tfReceipt && IS_READ_RCV) || (fam == tfPayment && IS_READ_PAY);
        if (!on) {
            r.ERR_NO = 2;
            r.GYO_NO = LineCnt;
        }
    }
    List_Result << r;
    FOrigins << TSlipOrigin{FFileNo, LineCnt};
    DMPRMSLIP->Menu = MenuOfKind(DENPYO_KND);
    DMPRMSLIP->SetDefaultData();
    FSlipOpen = true;
    FSlipKnown = fam != tfUnknown;
    FSlipLines = 0;
    FCmtxRead = false;
    FCmtxEmpty = true;
    FCmtxValue = Currency();
}

void TDMQBImpTrade::FinishResult()
{
    if (List_Result.isEmpty())
        return;
    TTrade_Rec& r = List_Result.last();
    const int idx = DMPRMSLIP->GetSlipCount() - 1;
    if (idx < 0)
        return;
    const TSlip_Rec s = DMPRMSLIP->GetSlipRec(idx);
    r.INDEX = FSlips.Count();
    r.KND_DENPYO = s.KND_DENPYO_INP;
    r.PR_KBN = TradePrKbnOfSlipKind(s.KND_DENPYO_INP);
    QString disp = TradeKindCaption(DENPYO_KND);
    if ((DENPYO_KND == 34 || DENPYO_KND == 44) && s.Meisai_List && s.Meisai_List->Count() > 0) {
        const TMeisai_Rec l = MeisaiList_Get(s.Meisai_List, s.Meisai_List->Count() - 1);
        disp = DMTRADKIND->AsString(l.TRADE_SEQ, QStringLiteral("TRADE_NM")).left(12);
    }
    StrToFixed(r.DispKind, 12, disp);
    r.IS_DATA_UPDATE = 0;
    StrToFixed(r.FILE_NM, 240, AFileName);
    if (r.ERR_NO != 2 && r.ERR_NO != 3 && FStoredLines.contains(FOrigins.value(List_Result.size() - 1).Line)) {
        // Stored by an earlier run: what the masters now say of its fields
        // no longer matters.
        r.IS_DATA_UPDATE = 1;
        r.ERR_NO = 0;
        r.GYO_NO = 0;
        r.ERR_TYPES.Clear();
    }
    // The slip is held packed from here on; the model takes the next one.
    FSlips.Add(s);
    DMPRMSLIP->ClearSlipList();
}

void TDMQBImpTrade::GiveSlipNumbers()
{
    const int urMode = CtrlInt("KND_UR_SLIPNO");
    const int siMode = CtrlInt("KND_SI_SLIPNO");
    const int edition = TLK_EXEINFO.Edition;
    if ((urMode == 3 && siMode == 3) || (urMode == 1 && siMode == 1 && edition == 4))
        return;
    auto lastOf = [&](int Mode, int Kind) -> qint64 {
        const QString s = (Mode == 2 ? DMPRMSLIP->GetUserLastSlipNo(Kind) : DMPRMSLIP->GetLastSlipNo(Kind)).trimmed();
        bool ok = !s.isEmpty();
        for (QChar c : s)
            ok = ok && c >= u'0' && c <= u'9';
        return ok ? s.toLongLong() : 0;
    };
    qint64 lastUr = lastOf(urMode, 1);
    qint64 lastSi = lastOf(siMode, 2);
    for (const TTrade_Rec& r : List_Result) {
        if (r.ERR_NO != 0 || r.IS_DATA_UPDATE == 1)
            continue;
        const bool ur = r.KND_DENPYO == 1 || r.KND_DENPYO == 2;
        const bool si = r.KND_DENPYO == 5 || r.KND_DENPYO == 6;
        if (!ur && !si)
            continue;
        const int mode = ur ? urMode : siMode;
        qint64& last = ur ? lastUr : lastSi;
        TSlip_Rec s = FSlips.Head(r.INDEX);
        const QString no = FixedToStr(s.SLIP_NO);
        if (no.isEmpty()) {
            if (mode == 2 || (mode == 1 && edition == 2)) {
                last = last >= 999999 ? 1 : last + 1;
                StrToFixed(s.SLIP_NO, 6, QStringLiteral("%1").arg(last, 6, 10, QLatin1Char('0')));
            }
        } else if (no.size() == 6 && std::all_of(no.begin(), no.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            last = no.toLongLong();
        }
        FSlips.Put(r.INDEX, s);
    }
}

// ---- slips and results ---------------------------------------------------------------

int TDMQBImpTrade::GetCount() const
{
    return FSlips.Count();
}

TSlip_Rec TDMQBImpTrade::GetSlipRec(int Index) const
{
    TSlip_Rec& v = FView[FViewNext];
    FViewNext = (FViewNext + 1) % 2;
    FSlips.Get(Index, v);
    return v;
}

TSlip_Rec TDMQBImpTrade::GetSlipHead(int Index) const
{
    return FSlips.Head(Index);
}

void TDMQBImpTrade::UpdateSlipList(int Index, const TSlip_Rec& Rec)
{
    FSlips.Put(Index, Rec);
}

void TDMQBImpTrade::ClearSlipList()
{
    FSlips.Clear();
    DMPRMSLIP->ClearSlipList();
}

void TDMQBImpTrade::LoadIntoModel(int Index)
{
    DMPRMSLIP->ClearSlipList();
    TSlip_Rec s{};
    FSlips.Get(Index, s);
    // The model's list owns the slip's lists from here on.
    DMPRMSLIP->Slip_List->Add(s);
}

void TDMQBImpTrade::PutFromModel(int Index)
{
    FSlips.Put(Index, DMPRMSLIP->GetSlipRec(0));
    DMPRMSLIP->ClearSlipList();
}

void TDMQBImpTrade::UpdateTradeList(int Index, const TTrade_Rec& Rec)
{
    if (Index >= 0 && Index < List_Result.size())
        List_Result[Index] = Rec;
}

void TDMQBImpTrade::GetTradeNM(int TradeSeq, QString& Text) const
{
    Text = DMTRADKIND->AsString(TradeSeq, QStringLiteral("TRADE_NM"));
}

// ---- storing -------------------------------------------------------------------------

bool TDMQBImpTrade::CheckSaikenZandaka(int& Index)
{
    Index = -1;
    DMPRMSLIP->ClearInfoCaches();
    List_TokuZan.clear();
    List_SireZan.clear();
    // A slip stored already is in its partner's balance.
    for (const TTrade_Rec& r : List_Result) {
        const int k = r.KND_DENPYO;
        if ((k != 2 && k != 4 && k != 6 && k != 8) || r.IS_DATA_UPDATE == 1)
            continue;
        const TSlip_Rec s = FSlips.Head(r.INDEX);
        Currency gak = s.TRD_GAK;
        if (k == 4 || k == 8)
            gak = Currency() - gak;
        const bool toku = k == 2 || k == 4;
        QMap<int, Currency>& list = toku ? List_TokuZan : List_SireZan;
        if (!list.contains(s.BIL_CSTM_CD)) {
            const TSlip_Rec p =
                toku ? DMPRMSLIP->GetInfo_TokuByList(s.BIL_CSTM_CD) : DMPRMSLIP->GetInfo_SireByList(s.BIL_CSTM_CD);
            list.insert(s.BIL_CSTM_CD, p.WK_TODAY_ZAN);
        }
        list[s.BIL_CSTM_CD] += gak;
    }
    for (int i = 0; i < List_Result.size(); ++i) {
        const int k = List_Result[i].KND_DENPYO;
        if ((k != 2 && k != 4 && k != 6 && k != 8) || List_Result[i].IS_DATA_UPDATE == 1)
            continue;
        const TSlip_Rec s = FSlips.Head(List_Result[i].INDEX);
        Currency zan = (k == 2 || k == 4 ? List_TokuZan : List_SireZan).value(s.BIL_CSTM_CD);
        if (!DMPRMSLIP->CheckZan(zan)) {
            Index = i;
            return false;
        }
    }
    return true;
}

bool TDMQBImpTrade::CheckErrorBil(const TSlip_Rec& Rec)
{
    if (Rec.KND_DENPYO_INP != 2 && Rec.KND_DENPYO_INP != 4)
        return false;
    return DMPRMSLIP->CheckErrorBil_PUB(Rec);
}

bool TDMQBImpTrade::MsgCheckBil(int Index, TSlip_Rec& Rec)
{
    const bool ur = Rec.KND_DENPYO_INP == 2;
    int no = 0;
    int a = 0;
    if (ur && Rec.TRD_YMD < Rec.BIL_PRT_YOTEI_YMD)
        a = Rec.BIL_PRT_YOTEI_YMD;
    else
        a = DMPRMSLIP->Get_BIL_PRT_YOTEI_YMD(Rec.TRD_YMD, Rec, no);
    const QString mode = ur ? QStringLiteral("UR") : QStringLiteral("NY");
    const int lastPrt = Rec.WKT_BIL_LAST_PRT_YMD;
    int choice = 0;
    int ret = 0;
    if (BilQuestion) {
        ret = BilQuestion(mode, Rec.TRD_YMD, Rec.BIL_CSTM_CD, a < lastPrt ? lastPrt : 0, a, choice);
    } else if (a < lastPrt) {
        std::unique_ptr<TFMQBMsgCheckBil2> d(new TFMQBMsgCheckBil2(nullptr));
        ret = d->Execute1(mode, Rec.TRD_YMD, a, lastPrt, Rec.BIL_CSTM_CD, choice);
    } else {
        std::unique_ptr<TFMQBMsgCheckBil> d(new TFMQBMsgCheckBil(nullptr));
        ret = d->Execute1(mode, Rec.TRD_YMD, Rec.BIL_CSTM_CD, choice);
    }
    if (ret != 13)
        return false;
    if (choice == 1)
        Rec.WK_UPDATE_BLRIREKI = true;
    if (choice == 2 && ur) {
        // The next invoice is the one after the last printed: the closing
        // the slip's date falls in was passed by it, and a receipt date
        // reckoned from that closing would come before the invoice.
        const int bil = DMPRMSLIP->Get_NextBilPrtYoteiYmd(Rec);
        TSlip_Rec probe = Rec;
        probe.BIL_PRT_YOTEI_YMD = bil;
        const int rcv = DMPRMSLIP->Get_RCV_PAY_YOTEI_YMD(bil, probe);
        int newBil = bil, newRcv = rcv;
        int ans = 0;
        if (BilDates) {
            ans = BilDates(newBil, newRcv);
        } else {
            std::unique_ptr<TFMQBIPBILYOTEIYMD> w(new TFMQBIPBILYOTEIYMD(nullptr));
            probe.RCV_PAY_YOTEI_YMD = rcv;
            w->SetBilYMD(bil);
            w->SetRcvPayYMD(rcv);
            ans = w->Execute(DMPRMSLIP, probe, false);
            newBil = w->BilYMD();
            newRcv = w->RcvPayYMD();
        }
        if (ans == 13) {
            Rec.BIL_PRT_YOTEI_YMD = newBil;
            Rec.RCV_PAY_YOTEI_YMD = newRcv;
        } else if (ans == 8) {
            Rec.BIL_PRT_YOTEI_YMD = 0;
            Rec.RCV_PAY_YOTEI_YMD = 0;
        } else if (newBil != bil || newRcv != rcv) {
            Rec.BIL_PRT_YOTEI_YMD = newBil;
            Rec.RCV_PAY_YOTEI_YMD = newRcv;
        }
    }
    // Only dates of the record changed: its lines stay as they are held.
    TSlip_Rec head = Rec;
    head.Meisai_List = nullptr;
    head.Tegata_List = nullptr;
    FSlips.Put(List_Result.value(Index).INDEX, head);
    return true;
}

void TDMQBImpTrade::Set_BeforeUpdate(const TTrade_Rec& Rec)
{
    const bool sales = Rec.KND_DENPYO == 1 || Rec.KND_DENPYO == 2;
    const bool purchase = Rec.KND_DENPYO == 5 || Rec.KND_DENPYO == 6;
    if ((!sales && !purchase) || Rec.INDEX < 0 || Rec.INDEX >= FSlips.Count())
        return;
    LoadIntoModel(Rec.INDEX);
    if (sales) {
        if (!QBIPSLIP1) {
            QBIPSLIP1 = new TFMQBIPSLIP1(nullptr);
            QBIPSLIP1->Init_PUB();
        }
        QBIPSLIP1->BeforeUpdate_PUB(0, DMPRMSLIP);
    } else {
        if (!QBIPSLIP2) {
            QBIPSLIP2 = new TFMQBIPSLIP2(nullptr);
            QBIPSLIP2->Init_PUB();
        }
        QBIPSLIP2->BeforeUpdate_PUB(0, DMPRMSLIP);
    }
    PutFromModel(Rec.INDEX);
}

void TDMQBImpTrade::Set_SlipInfo()
{
    for (int i = 0; i < FSlips.Count(); ++i) {
        LoadIntoModel(i);
        DMPRMSLIP->SetSlipInfo_PUB(QStringLiteral("NEW"));
        PutFromModel(i);
    }
}

int TDMQBImpTrade::CheckReadSlip(int Index)
{
    const TTrade_Rec r = List_Result.value(Index);
    if (r.INDEX < 0 || r.INDEX >= FSlips.Count())
        return -1;
    LoadIntoModel(r.INDEX);
    TErrorTypes errs;
    return DMPRMSLIP->CheckErrorSlipRec(DMPRMSLIP->GetSlipRec(0), errs);
}

int TDMQBImpTrade::Execute_ReadSlip(int Index, QString& LogText)
{
    const int code = CheckReadSlip(Index);
    if (code < 0)
        return code;
    return StoreCheckedSlip(Index, code, LogText);
}

int TDMQBImpTrade::StoreCheckedSlip(int Index, int CheckCode, QString& LogText)
{
    const TTrade_Rec r = List_Result.value(Index);
    if (r.INDEX < 0 || r.INDEX >= FSlips.Count())
        return -1;
    LoadIntoModel(r.INDEX);
    const TSlip_Rec s = DMPRMSLIP->GetSlipRec(0);
    const int code = CheckCode;
    QString name;
    switch (s.KND_DENPYO_INP) {
    case 1:
    case 2: name = QStringLiteral("売上伝票"); break;
    case 4: name = QStringLiteral("入金伝票"); break;
    case 5:
    case 6: name = QStringLiteral("仕入伝票"); break;
    case 8: name = QStringLiteral("支払伝票"); break;
    default: break;
    }
    if (!name.isEmpty() && !LogText.contains(name))
        LogText += (LogText.isEmpty() ? QString() : QStringLiteral("、")) + name;
    if (code != 0 && code != 91)
        return code;
    DMPRMSLIP->FIsNeedLog = false;
    // The record that the slip is stored goes into the slip's transaction:
    // the batch's, or one of its own here.
    TFDConnection* conn = ImpTradeDb();
    const bool own = !conn->InTransaction();
    bool ok = false;
    try {
        if (own)
            conn->StartTransaction();
        // A posting that did not complete (rolled back, or a lock the user
        // would not wait for) is a failure of the import too. Its box waits
        // until the slip's transaction is rolled back (inside the batch,
        // until the batch has committed the slips before it).
        ok = RunHoldingBoxesInUnit(conn, [this] { return DMPRMSLIP->Call_SlipRN(); });
        if (ok)
            RecordStored(Index);
        if (own && ok)
            conn->Commit();
    } catch (...) {
        DMPRMSLIP->FIsNeedLog = true;
        if (own && conn->InTransaction())
            conn->RollbackAll();
        throw;
    }
    DMPRMSLIP->FIsNeedLog = true;
    if (own && conn->InTransaction())
        conn->RollbackAll();
    return ok ? 0 : 999;
}

int TDMQBImpTrade::Execute_ReadSlips(QString& LogText, const std::function<void(int Index, bool Stored)>& Marked)
{
    auto mark = [&](int Index, bool Stored) {
        TTrade_Rec r = List_Result.value(Index);
        r.IS_DATA_UPDATE = Stored ? 1 : 0;
        UpdateTradeList(Index, r);
        if (Marked)
            Marked(Index, Stored);
    };
    int code = 0;
    TFDUnitBatch batch(ImpTradeDb(), [&](const QList<int>& Lost, const QString& Why) {
        // Nothing of the batch stayed: its slips are to be stored again.
        for (int i : Lost)
            mark(i, false);
        WriteErrorLog(this, Exception(Why));
        code = 999;
    }, StoreBatchSize);
    const int n = GetResultCount();
    // The run's slips read the control row and their partners' terms once
    // for the run, afresh now: between the stores of the run only the
    // stores' own numbers change the control row, and its cache follows
    // those (the batch's open transaction, its savepoints). Without it
    // each store would make the next slip read them again.
    struct TStoreRun {
        TDMQBPRMSLIP* M;
        bool Was;
        ~TStoreRun() { M->RunOfStores = Was; }
    } storeRun{DMPRMSLIP, DMPRMSLIP->RunOfStores};
    if (!ImpTradeDb()->InTransaction()) {
        try {
            if (DM_CTRLINFO)
                DM_CTRLINFO->Refresh();
            DMPRMSLIP->ClearInfoCaches();
            DMPRMSLIP->CloseDataSets();
            DMPRMSLIP->RunOfStores = true;
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
    }
    // The checks first, each slip against the masters as they stand before
    // the store: they read the same control row and partners for slip after
    // slip, which every store would make them read again. Storing stops at
    // the first slip refused.
    QList<int> checked(n, 0);
    for (int i = 0; i < n; ++i) {
        if (List_Result.value(i).IS_DATA_UPDATE == 1)
            continue;
        try {
            checked[i] = CheckReadSlip(i);
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
            checked[i] = 999;
        }
        if (checked[i] != 0 && checked[i] != 91)
            break;
    }
    for (int i = 0; i < n && code == 0; ++i) {
        if (List_Result.value(i).IS_DATA_UPDATE == 1)
            continue;
        int slipCode = 0;
        const bool stored = batch.Run(i, [&] {
            try {
                slipCode = checked[i] < 0 ? checked[i] : StoreCheckedSlip(i, checked[i], LogText);
            } catch (const std::exception& e) {
                WriteErrorLog(this, e);
                slipCode = 999;
            }
            return slipCode == 0;
        });
        if (slipCode != 0) {
            code = slipCode;
            break;
        }
        if (stored)
            mark(i, true);
    }
    batch.Commit();
    return code;
}

bool TDMQBImpTrade::MoveCsvFile()
{
    if (FList.isEmpty())
        return true;
    const QString folder = LocalImportFolder(ImportFolder());
    if (folder.isEmpty())
        return false;
    QString withSlash = folder;
    if (!withSlash.endsWith(QLatin1Char('/')))
        withSlash += QLatin1Char('/');
    if (!CanWriteFolder(withSlash, 0, true))
        return false;
    QDir dir(folder);
    // A folder of its own for this move: nothing that already lies in the
    // import folder is ever emptied.
    const QString tmpName = QStringLiteral("Tmp_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // Both hold the company's trade data: the user's alone.
    if (dir.exists(tmpName) || !ForcePrivateFolder(dir.filePath(tmpName)))
        return false;
    const QString tmp = dir.filePath(tmpName);
    const QString archiveName = QStringLiteral("読込済み");
    if (!dir.exists(archiveName) && !ForcePrivateFolder(dir.filePath(archiveName))) {
        QDir(tmp).removeRecursively();
        return false;
    }
    const QString archive = dir.filePath(archiveName);
    const int ymd = Today();
    bool ok = true;
    // Each move copies first and removes its source only after the copy is
    // complete, so a failure leaves every file somewhere whole.
    auto moveFile = [](const QString& From, const QString& To) {
        if (QFile::exists(To))
            return false;
        if (QFile::rename(From, To))
            return true;
        // Across file systems: the copy is whole on the disk, or not there.
        if (!CopyFileAtomically(From, To))
            return false;
        return QFile::remove(From);
    };
    // By name from the import folder: in the cloud edition the list holds
    // the work copies, and the originals are what moves.
    for (int f = 0; f < FList.size(); ++f) {
        const QString name = QFileInfo(FList[f]).fileName();
        const QString path = dir.filePath(name);
        if (!QFileInfo::exists(path))
            continue;
        const QString target = TradeArchiveName(archive, name, ymd);
        if (target.isEmpty()) {
            ok = false;
            break;
        }
        const QString inTmp = QDir(tmp).filePath(target);
        if (!moveFile(path, inTmp)) {
            ok = false;
            break;
        }
        if (!moveFile(inTmp, QDir(archive).filePath(target))) {
            moveFile(inTmp, path); // back where it was
            ok = false;
            break;
        }
        ForgetStoredFile(f);
    }
    QDir(tmp).removeRecursively();
    return ok;
}

bool TDMQBImpTrade::ExecuteDispSlip(int Index, int Kind, TCSVSlip_ChangeEvent OnPrev, TCSVSlip_ChangeEvent OnNext,
                                    TNotifyEvent OnEnd)
{
    if (!MCSLIPDISP) {
        MCSLIPDISP = new TFMQBMCSLIPDISP(this);
    }
    if (Index < 0 || Index >= FSlips.Count())
        return false;
    // The slip shown is the model's only slip; a move to another loads that
    // one in its place.
    auto through = [this](TCSVSlip_ChangeEvent Step) -> TCSVSlip_ChangeEvent {
        if (!Step)
            return Step;
        return [this, Step](int& Idx, int& AKind, bool& IsEOF, bool& IsChange) {
            Step(Idx, AKind, IsEOF, IsChange);
            if (IsEOF || Idx < 0 || Idx >= FSlips.Count())
                return;
            LoadIntoModel(Idx);
            Idx = 0;
        };
    };
    LoadIntoModel(Index);
    MCSLIPDISP->SetMenuString(MenuString());
    // The import screen is modal: the slip shown from it must be too, or it
    // would stand behind it unreachable.
    MCSLIPDISP->ScreensModal = true;
    MCSLIPDISP->ExecuteCSVData(DMPRMSLIP, 0, Kind, through(std::move(OnPrev)), through(std::move(OnNext)), std::move(OnEnd));
    QWidget* s = MCSLIPDISP->ScreenOnShow();
    if (!s || !s->isVisible())
        return false;
    // A screen class made otherwise is turned modal once shown.
    if (!s->isModal()) {
        s->hide();
        s->setWindowModality(Qt::ApplicationModal);
        s->show();
        s->raise();
        s->activateWindow();
    }
    return true;
}

bool TDMQBImpTrade::CheckBank()
{
    TFDQuery q;
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT ITEM_CD, SITM_CD FROM QB_BANKMSTR ORDER BY ITEM_CD, SITM_CD"));
    q.Open();
    int lastItem = -1;
    QString lastSitm;
    bool first = true;
    for (; !q.Eof(); q.Next()) {
        const int item = q.FieldByName(QStringLiteral("ITEM_CD"))->GetAsInteger();
        const QString sitm = q.FieldByName(QStringLiteral("SITM_CD"))->GetAsString();
        if (!first && item == lastItem && sitm == lastSitm)
            return false;
        first = false;
        lastItem = item;
        lastSitm = sitm;
    }
    return true;
}

int TDMQBImpTrade::SlipKindOfCurrent() const
{
    return TradeSlipKindOfKind(DENPYO_KND);
}
