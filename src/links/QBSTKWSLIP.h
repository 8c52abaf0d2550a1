#pragma once
// TDMQBSTKWSLIP: journal making for the accounting product. Selects the
// sales-side and purchase-side slip lines not yet passed to the accounting
// product (or changed after they were passed), groups them into journal
// entries by the posting rule of each slip kind, splits profit-and-loss
// amounts by department, numbers the entries and keeps the lists the
// pending-journal screen, the check lists and the journal files read:
//   lstSiwak  TKW_SLIP    one journal entry
//   lstClss   TKW_CLSS    the department split of an entry (two or more)
//   lstDenpyo TKW_DENPYO  one slip line of an entry
//   lstTrade  TKW_TRADE   the trade summary of one day
// The file makers write the record file (MakeJidosFile, one file a month to
// a removable medium), the link-file pair of the newest generation
// (MakeShiwakeFileKW4) or the pairs of the shared link folder
// (MakeKyoyuRendoSwk); UpdateTables then marks the slips, raises
// LAST_JIDOSIWAKE_NO, records the history row of QB_SLIPFILE and delivers
// the file, all in one transaction, so that a failed or cancelled delivery
// leaves the slips pending and the numbers unused. The delivered files are
// written whole beside their destinations and put in place inside that
// transaction, before it commits: a file that cannot be put in place rolls
// the marking back, and a commit that fails takes the placed files back (a
// file they replaced restored). Slips are thus never marked for a file that
// is not there, and no file is left for slips that stay pending.
//
// The work and build folders are the module's own (below GetWorkFolder's,
// made at creation and removed with the module), so two sessions never
// share one and emptying them touches no other feature's files.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TAtomicFile;
class TCtrlFldRendo;
class TNamedMutex;
class TFDQuery;
class TObj_List;
class TStringList;

// One journal entry.
struct TKW_SLIP {
    int SIWAK_NO;
    int TEMP_NO;
    int KEIJO_YMD;
    char16_t DC_KCD[5];
    char16_t DC_HCD[4];
    char16_t CC_KCD[5];
    char16_t CC_HCD[4];
    Currency TORI_GAKU;
    char16_t WTAX[4];
    Currency ZEI_RITU;
    Currency ZEI_GAKU;
    int JIGYO_KBN;
    int TORI_CD;
    char16_t TORI_NAME[34];
    int ZEI_KBN;
    char16_t TEKIYO[42];
    int BUMON_SU;
    int BUMON_CD;
    int MEISAI_SU;
    char16_t DC_ITEM_NM[25];
    char16_t CC_ITEM_NM[25];
    char16_t DC_KOUZA_NM[43];
    char16_t CC_KOUZA_NM[43];
    int QB_WTAX;
    int QB_CMTXACC;
    int KND_INP;
    int TRADE_TYPE;
    int TRADE_SEQ;
    int DSP_ORDER;
    Currency KW_TRD_GAK;
    Currency KW_CMTX_GAK;
    int KEIZYO_KBN;
    int KWCHANGE_KBN;
    char16_t DENPYO_ID[18];
    int MEISAI_NO;
    int RCV_PAY_YOTEI_YMD;
};

// One department slot of a split.
struct TKW_CLSS_REC {
    int CLSS_CD; // -1 free
    Currency GAKU;
    Currency ZEI;
    Currency NUKI;
};
constexpr int kKwClssSlots = 60;

struct TKW_CLSS {
    int SIWAK_NO;
    TKW_CLSS_REC CLSS_REC[kKwClssSlots];
    int TEMP_NO;
};

// One slip line of an entry.
struct TKW_DENPYO {
    int SIWAK_NO;
    int TEMP_NO;
    char16_t DENPYO_ID[18];
    int MEISAI_NO;
    int QB_MEISAI_NO;
    int TRD_YMD;
    char16_t QB_SLIP_NO[7];
    int CSTM_CD;
    char16_t CSTM_NM[34];
    int CLSS_CD;
    char16_t TRD_NM[13];
    char16_t MEISAI_OTLN[41];
    Currency KW_TRD_GAK;
    Currency KW_CMTX_GAK;
    int QB_WTAX;
    int QB_CMTXACC;
    int KND_INP;
    int KEIZYO_KBN;
};

struct TKW_TRADE_JISSEKI {
    int KENSU;
    Currency TRD_GAK;
    Currency ZEI_GAK;
};

// The trade summary of one day.
struct TKW_TRADE {
    int TRD_YMD;
    TKW_TRADE_JISSEKI UR_GEN[6];
    TKW_TRADE_JISSEKI UR_GEN_KEI;
    TKW_TRADE_JISSEKI UR_KAKE[7];
    TKW_TRADE_JISSEKI UR_KAKE_KEI;
    TKW_TRADE_JISSEKI SI_GEN[6];
    TKW_TRADE_JISSEKI SI_GEN_KEI;
    TKW_TRADE_JISSEKI SI_KAKE[7];
    TKW_TRADE_JISSEKI SI_KAKE_KEI;
    TKW_TRADE_JISSEKI NYUKIN[8];
    TKW_TRADE_JISSEKI NYUKIN_KEI;
    TKW_TRADE_JISSEKI SIHARAI[9];
    TKW_TRADE_JISSEKI SIHARAI_KEI;
};

struct TKW_RENDO {
    int JIDOS_ST_YMD = 0;
    int UNYOU_KBN = 0;
    int QB_LAST_YMD = 0;
    int QB_ST_INP_YMD = 0;
    int QB_ED_INP_YMD = 0;
    int QB_ST_ZEN_YMD = 0;
    int QB_ED_ZEN_YMD = 0;
    int QB_TAIRYU_YMD = -1;
    int QB_KND_UR_CAS = 0;
    int QB_KND_UR_URK = 0;
    int QB_KND_UR_RCV = 0;
    int QB_KND_SI_CAS = 0;
    int QB_KND_SI_KAK = 0;
    int QB_KND_SI_PAY = 0;
    QString QB_INP_TANTO;
    int QB_TRD_YMD = 0;
    int KW_ST_INP_YMD = -1;
    int KW_ED_INP_YMD = -1;
    int KW_ZENGETU_YMD = -1;
    int KND_RENDO_SYSTEM = 0;
    QString FLDER_NAME;
    QString FILE_NAME;
};

struct TKW_TRDYMD {
    int FIRST_YMD = 0;
    int LAST_YMD = 0;
};

struct TSiwakeInfo {
    int MAKE_YMD = 0;
    int MAKE_TIME = 0;
    int SLIP_CNT = 0;
    int CLSS_CNT = 0;
    Currency TOTAL_GAK;
};

struct TSumTrd_Rec {
    int Trd_Seq;
    Currency TRD_GAK;
    Currency ZEI_GAK;
};

// A line of the trade-kind page of the check list.
struct TKW_PRTIMAGE {
    int LineKind; // 0 blank, 1 heading, 2 detail, 3 total, 4 end mark
    int LineNo;
    int LeftSeq;
    char16_t LeftText[17];
    char16_t LeftMark[17];
    int RightSeq;
    char16_t RightText[17];
    char16_t RightMark[17];
};

enum class TCopyType { cpyHD, cpyUsb, cpyKw4, cpyFolder };

// A delivery written whole beside its destination (a temporary file for
// each file it puts in place), put in place by PlaceDelivery. Destroyed or
// cancelled before that, the temporary files go and every destination
// stays as it was.
struct TKwDelivery {
    struct TPart {
        std::unique_ptr<TAtomicFile> File;
        int ErrorCode = 0; // the number of the box when it cannot be put in place
    };
    std::vector<TPart> Parts;
    // The link mutex, held until the file is in place.
    std::unique_ptr<TNamedMutex> Mutex;
    // The work file that the delivery moves (removed once in place), and
    // the one removed when it cannot be put in place.
    QString MovedFile;
    QString RemovedOnFailure;
    // Written once the files are in place (the operation log).
    std::function<void()> AfterPlaced;

    TKwDelivery();
    ~TKwDelivery();
    TKwDelivery(const TKwDelivery&) = delete;
    TKwDelivery& operator=(const TKwDelivery&) = delete;
    void Add(std::unique_ptr<TAtomicFile> File, int ErrorCode);
    void Cancel();
};

// File From written whole beside To, not yet in place (TAtomicFile);
// null when it cannot be read or written.
std::unique_ptr<TAtomicFile> KwStageCopy(const QString& From, const QString& To);

class TDMQBSTKWSLIP : public TDM_001 {
public:
    explicit TDMQBSTKWSLIP(TComponent* AOwner = nullptr);
    ~TDMQBSTKWSLIP() override;

    void DataModuleCreate(TObject* Sender);
    void DataModuleDestroy(TObject* Sender);

    // Builds the lists for the slips dated from RENDO_START_YMD to
    // LK_LastYMD; true when any slip line was selected.
    bool MakeList(int LK_LastYMD);
    // The record file, one a month to a removable medium (see the .cpp).
    bool MakeJidosFile(int piMkYMD);
    // Marks, numbers, records and delivers, in one transaction.
    bool UpdateTables(TCopyType copyType, const QString& srcFilePath, const QString& dstFoler, const QString& dstFileName);
    // The print image list of the trade-kind totals: the lines of one
    // posting date, PrtLinesPerPage a page, with a closing line unless they
    // fill their last page.
    static constexpr int PrtLinesPerPage = 54;
    void Init_PrtIdx_ImgList();
    int Make_SumTrd_List();
    TSumTrd_Rec GetSumRec(int ASeq) const;
    bool MakeShiwakeFileKW4(int LK_YMD);
    bool CheckTairyu(bool LK_ISHDCHECK);
    bool MakeKyoyuRendoSwk(int LK_YMD);
    TKW_TRDYMD GetTrdYMD();
    bool ReMakeRendoFile(int LK_RECNO);

    TObj_List* lstSiwak = nullptr;
    TObj_List* lstClss = nullptr;
    TObj_List* lstDenpyo = nullptr;
    TObj_List* lstTrade = nullptr;
    TObj_List* lstSiwakeNo = nullptr;
    TObj_List* PrtImageList = nullptr;
    TObj_List* SumTradeList = nullptr;
    TKW_RENDO recRendo;
    int Idx_Prt = 0;

    // The work folder (with a trailing "/") and the work record file.
    const QString& WorkPath() const { return stPath; }
    const QString& WorkFile() const { return stFile; }
    // The build folder of the link files (with a trailing "/").
    QString BuildFolder() const;
    // Last date written to a file (0 = nothing written).
    int OkYMD() const { return iOkYMD; }

    // Writes the pair BaseName.slp/.cls of the entries dated StYmd..EdYmd
    // into the build folder; the number of entries written. Shared: the
    // shared folder's lines (ending with the trade type). Raises Exception
    // when a file cannot be written.
    int WritePair(const QString& BaseName, int StYmd, int EdYmd, bool Shared);

    // The department split of the entry at position TempNo (from 1), null
    // when it has none.
    const TKW_CLSS* SplitOf(int TempNo) const;

    // The PC's date and time (yyyymmdd, hhmmss00) the files are stamped
    // with; tests fix them.
    std::function<int()> NowDate;
    std::function<int()> NowTime;
    // The application's date and time (the server's clock in the server
    // edition) the history row of a made file is stamped with; tests fix
    // them.
    std::function<int()> AppDate;
    std::function<int()> AppTime;
    // Called with the name of each delivered file just before it is put in
    // place (unset: nothing); tests take the destination away at that
    // moment, as a medium pulled out or a folder gone would.
    std::function<void(const QString& File)> BeforePlacing;

    // The link's dates and posting rules from the control rows into recRendo.
    void ReadSettings();

private:
    friend struct TKwSlipBuilder;
    friend struct TKwJidosWriter;

    void ClearLists();
    void CollectSide(bool Sales, int LastYMD);
    void SortAndNumber();
    void FillWorkPaths();
    // The pending condition of CheckTairyu/GetTrdYMD and the department-group
    // restriction, for one side.
    QString PendingSql(bool Sales, const QString& Select) const;
    QString RestrictionWhere(bool Sales) const;
    // Packs Files into the pack "<TMP>/<FILE_NAME>.lzh"; false with the
    // message on failure.
    bool PackFiles(const QStringList& Files, const QString& PackName);
    // Write the delivery of each copy type beside its destination (Out);
    // false with the message when it cannot be written. No question.
    bool DeliverKw4(const QString& srcFilePath, const QString& dstFolder, const QString& dstFileName, TKwDelivery& Out);
    bool DeliverFolder(const QString& srcFilePath, TCtrlFldRendo& Claimed, TKwDelivery& Out);
    // Writes SlpFrom and ClsFrom beside Folder's (a local path) Base.slp and
    // Base.cls (Out); false writes nothing (no message).
    bool StageKw4Pair(const QString& SlpFrom, const QString& ClsFrom, const QString& Folder, const QString& Base,
                      TKwDelivery& Out);
    // A file a placed file replaced, with its former bytes (Had false: it
    // was new).
    struct TFormerFile {
        QString File;
        bool Had = false;
        QByteArray Bytes;
    };
    // Puts a written delivery in place, file by file; when one cannot be,
    // those already placed are taken back (a former file restored), the
    // box of its number is shown and the result is false. Replaced, when
    // given, receives what the placed files replaced, for TakeBackFiles.
    bool PlaceDelivery(TKwDelivery& D, std::vector<TFormerFile>* Replaced = nullptr);
    // Puts back what placed files replaced; a new file is removed.
    static void TakeBackFiles(const std::vector<TFormerFile>& Former);
    // Takes the shared folder's lock with this user's names; null when
    // another writer holds it (the box naming the holder shown). Taken
    // before any transaction, released by UnlockFile.
    std::unique_ptr<TCtrlFldRendo> ClaimSharedFolder(const QString& Folder);
    // Writes the pair SlpPath/ClsPath into a claimed folder under the next
    // free name and its registry line (Out); false on failure (messages
    // shown). A set the registry already holds writes nothing.
    bool StageInClaimedFolder(TCtrlFldRendo& fld, const QString& SlpPath, const QString& ClsPath, int StYmd, int EdYmd,
                              int MinNo, int MaxNo, int ErrSlp, int ErrCls, int ErrAdd, TKwDelivery& Out);
    // Claims the folder, writes the pair and puts it in place, runs Record
    // with the client folder while the lock is held (a set the registry
    // already holds is recorded too) and releases the lock. A Record that
    // fails takes the placed set back: the folder holds what it held. The
    // boxes of the run come once the lock is released.
    bool PlaceInSharedFolder(const QString& SlpPath, const QString& ClsPath, const QString& Folder, int StYmd, int EdYmd,
                             int MinNo, int MaxNo, int ErrSlp, int ErrCls, int ErrAdd,
                             const std::function<bool(const QString& ClientFolder)>& Record);
    // The save dialog of the newest generation's pair.
    bool ChooseKw4Target(const QString& Suggested, QString& Folder, QString& Name);
    QString Kw4Folder() const;
    // Asks for a medium for RecordCount records and checks it (its state,
    // its room, the file already on it, with the questions of that check);
    // Drive the chosen letter. AskAgainOnRefusal: a refused medium asks for
    // a drive again. False when cancelled or refused. Asked before any
    // transaction.
    bool ChooseMedium(int RecordCount, const QString& Message, bool AskAgainOnRefusal, QString& Drive);
    // Writes the record file beside Drive's Kw1jidos.mfl under the link
    // mutex (Out; the cloud edition moves it); Log writes the operation
    // log. No question.
    bool WriteToMedium(const QString& srcFilePath, const QString& Drive, bool Log, TKwDelivery& Out);
    // Both of them and the placing, for a re-making, which logs after its
    // history row; Former receives what the medium held, for TakeBackFiles.
    bool CopyToMedium(const QString& srcFilePath, int RecordCount, const QString& Message, QString* UsedDrive,
                      std::vector<TFormerFile>& Former);
    // The drive dialog's text for the period's month.
    QString MediumMessage() const;
    // The medium check of an existing Kw1jidos.mfl.
    bool CheckMedium(const QString& MediumFile);
    void WriteOpLog(const QString& Note);

    // settings
    int iStYMD = 0;
    int iEdYMD = 0;
    int iMkYMD = 0;
    int iOkYMD = 0;
    int iTempNo = 1;
    int iMeisaiNo = 0;
    int iClss = 0;
    int iUrYMD = -1;
    int iSiYMD = -1;
    int iMin_Jido_Siwake_No = 0;
    int iMax_Jido_Siwake_No = 0;
    int iFirst_Keijo_YMD = 0;
    int iLast_Keijo_YMD = 0;
    int iPeriodEdYmd = 0;
    int iFileRecords = 0;
    QString stPath;
    QString stFile;
    QString FBuildPath;
    int KanyoCD = 0;
    TStringList* TokuListKW = nullptr;
    TStringList* SireListKW = nullptr;
    TStringList* ClssListKW = nullptr;
};

// The department-group code of the login for the restriction: LINK_CD of
// the user (TLK_EXEINFO.LinkCd).
int KwLoginLinkCode();
// The data-group restriction of one side's slips (alias D, parameter CD =
// KwLoginLinkCode) under the control row's link setting; empty when data
// groups are not in use. (The posted journals have a rule of their own.)
QString KwLinkRestriction(bool Sales);
