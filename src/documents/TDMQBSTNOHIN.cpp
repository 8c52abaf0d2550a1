/*
 * Builds, prints, previews and records delivery notes for sales slips. The build methods fill
 * List_Denpyo[0] with one record per note and mark in List_Form the layouts those notes use;
 * ExecutePrint and ExecutePreview then walk the marked layouts, copy the notes of one run into
 * List_Denpyo[1] and hand them to PrintForm. A printed run is written to QB_DVRIREKI when the
 * caller asks for it, and the history methods rebuild a note from that row as it was issued.
 * Members such as iVRM, Knd_Paper, PRT_INFO and iLayoutSeq carry state between the steps, so a
 * build must come before a print.
 */
#include "documents/TDMQBSTNOHIN.h"

#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/QBDLGPRINT2.h"
#include "documents/QBMkNohinDom.h"
#include "documents/QBPRNOHIN.h"
#include "documents/QBPreForm.h"
#include "report/ssqrpreview.h"
#include "documents/QBWNCHGFORM.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBPdfNames.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The document's name in its PDF file and in the file question.
const QString kNohinDocumentName = QStringLiteral("納品書");

// Holds the replacement for the print dialog. The function-local static is created on first use,
// so it can be set from any translation unit without depending on start-up order. While it is
// empty, ShowPrintDialog opens the real dialog.
TDMQBSTNOHIN::TPrintDialogFunc& NohinDialogFunc()
{
    static TDMQBSTNOHIN::TPrintDialogFunc F;
    return F;
}

// Supplies the address written to PC_ID in the issue history. When it is empty, or the machine is
// not in PcRole 1, WriteRireki stores an empty PC_ID.
TDMQBSTNOHIN::TLocalIPFunc& NohinLocalIP()
{
    static TDMQBSTNOHIN::TLocalIPFunc F;
    return F;
}

// Reads a column as text and cuts it to Max UTF-16 units, not bytes. The widths passed in are the
// limits the record fields keep, so a longer value in the table is shortened here without any
// message.
QString NohinStr(TFDQuery* Q, const char* Name, int Max)
{
    return Q->FieldByName(QString::fromLatin1(Name))->GetAsString().left(Max);
}

int NohinInt(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->GetAsInteger();
}

Currency NohinCur(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->GetAsCurrency();
}

// Restores the printer selected before a print run, on every way out.
struct TNohinPrinterKeeper {
    // -1 means no printer was known at the start, and the destructor then leaves the selection
    // alone.
    int Index = -1;
    TNohinPrinterKeeper()
    {
        if (TPrinter* P = Printer())
            Index = P->PrinterIndex();
    }
    ~TNohinPrinterKeeper()
    {
        // A destructor that lets an exception out ends the program, so a failure to restore the
        // printer is dropped here. The index is checked against the present printer list, because
        // the list may have become shorter during the run.
        try {
            SetPrinterReset(true);
            if (TPrinter* P = Printer(); P && Index >= 0 && Index < P->Printers().size())
                P->SetPrinterIndex(Index);
        } catch (...) {
        }
    }
};

} // namespace

// The select list shared by the new-issue builds and the reprints. It ends in a blank and has no
// FROM, so the caller appends its own; that FROM must name the slip table D and the line table M.
// Columns both tables have get an M_ alias for the line's value: TRD_GAK is the amount of the
// slip, M_TRD_GAK the amount of one line.
QString NohinSlipColumns()
{
    return QStringLiteral(
        "SELECT D.DENPYO_ID, D.BEFORE_DENPYO_ID, D.GROUP_DENPYO_ID, D.DENPYO_SEQ, D.TRD_YMD, D.SLIP_NO, D.CSTM_CD, "
        "D.CSTM_NM, D.BRANCH_NM, D.DENPYO_OTLN, D.TRD_GAK, D.SOTO_TRD_GAK, D.SOTO_CMTX_GAK, D.UTI_TRD_GAK, "
        "D.UTI_CMTX_GAK, D.CMTX_GAK, D.KND_CMTX_SHIFT, D.IS_MUKO, D.BIL_CSTM_CD, D.KND_DENPYO_INP, D.IS_PRT_MONI, "
        "D.IS_PRT_NIKKEI, D.IS_PRT_TORIHIKI_MEISAI, D.IS_NOHINJI_ARI, D.IS_SEIKYUJI_ARI, D.IS_UTIZEI_ARI, "
        "D.IS_HIKAZEI_ARI, D.BIL_PRT_YMD, D.BIL_PRT_YOTEI_YMD, D.TANTO_NM, D.KND_CMTXACC, D.R_SEQNO, D.INP_DATE, "
        "D.TANTO_CD, M.DENPYO_ID AS M_DENPYO_ID, M.MEISAI_NO, M.TRADE_TYPE, M.TRADE_SEQ, M.GOODS_CD, M.GOODS_GR, "
        "M.GOODS_SEQ, M.INP_GOODS_CD, M.GOODS_NM, M.GOODS_TYPE, M.GOODS_UNIT, M.TRD_SU, M.IRI_SU, M.TRD_PRC1, "
        "M.KND_CMTX_SHIFT AS M_KND_CMTX_SHIFT, M.TRD_GAK AS M_TRD_GAK, M.CMTX_RIT, M.MEISAI_OTLN, M.KND_KAZEI, "
        "M.WTAX, M.CMTX_GAK AS M_CMTX_GAK, M.KIND, M.KND_SET_GOODS, M.QB_WTAX, M.KND_REC ");
}

// Needs the company database to be connected already: LoadDefaultLayout runs here, and
// Connection() throws without it. The digit settings iUr_Su_Keta and iUr_Prc_Keta are read once,
// so the object keeps the values from its creation; without DM_CTRLINFO they stay at their initial
// values.
TDMQBSTNOHIN::TDMQBSTNOHIN(TComponent* AOwner) : TDM_001(AOwner)
{
    qryStyle = new TFDQuery(this);
    qryRireki = new TFDQuery(this);
    FLock = new TDMQB_LOCK(this);
    DataModuleCreate(this);
    LoadDefaultLayout();
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        iUr_Su_Keta = DM_CTRLINFO->AsInteger(QStringLiteral("UR_SU_KETA"));
        iUr_Prc_Keta = DM_CTRLINFO->AsInteger(QStringLiteral("UR_PRC_KETA"));
    }
}

TDMQBSTNOHIN::~TDMQBSTNOHIN() = default;

void TDMQBSTNOHIN::SetPrintDialogFunc(TPrintDialogFunc Func) { NohinDialogFunc() = std::move(Func); }
// Hands back the function that was set before, so that a caller can put it back afterwards.
TDMQBSTNOHIN::TLocalIPFunc TDMQBSTNOHIN::SetLocalIPAddressFunc(TLocalIPFunc Func)
{
    return std::exchange(NohinLocalIP(), std::move(Func));
}

// Looks the connection up by name on each call instead of keeping a pointer, so a reconnected
// database is found again. It throws rather than answering null, which is why the callers use the
// result without a test.
TFDConnection* TDMQBSTNOHIN::Connection() const
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

// ---- lists --------------------------------------------------------------------

void TDMQBSTNOHIN::ClearDenpyoLists()
{
    // Empties both lists: [0] holds the notes that were built, [1] the notes of the form being
    // printed. Reloading List_Form also drops its IsUsed marks, so this has to run before a build
    // and not after it.
    List_Denpyo[0].clear();
    List_Denpyo[1].clear();
    LoadFormList();
}

// Reads the layouts a note can be printed on, in display order, which is also the order in which
// ExecutePrint runs the forms. Layouts with LAYOUT_SEQ of 0 or below stay out, so a negative
// layout can be reached through the test print but not through this list.
void TDMQBSTNOHIN::LoadFormList()
{
    bEOF = false;
    List_Form.clear();
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(QStringLiteral("SELECT LAYOUT_SEQ, IS_DOT, IS_VRM_FORM, LAYOUT_NM FROM QB_PRLAYOUT "
                                  "WHERE KND_LAYOUT = 1 AND LAYOUT_SEQ > 0 ORDER BY DSP_ORDER, LAYOUT_SEQ"));
    Q.Open();
    for (; !Q.Eof(); Q.Next()) {
        TNohin_Form F;
        F.LayoutSeq = NohinInt(&Q, "LAYOUT_SEQ");
        // The same test as IsFixedForm: not a dot layout, and IS_VRM_FORM set to 1. The two have
        // to agree, because ExecutePrint decides by this flag which forms get a run of their own
        // and CollectFormDenpyo decides by IsFixedForm which notes to leave out of the plain run.
        F.IsVrmForm = NohinInt(&Q, "IS_DOT") == 0 && NohinInt(&Q, "IS_VRM_FORM") == 1;
        F.LayoutNm = NohinStr(&Q, "LAYOUT_NM", 40);
        List_Form.push_back(F);
    }
}

// Reads the layout used when a customer has none of its own. It sits in the QB_DVSTYLE row with
// DENPYO_SEQ 0, which the style queries leave out by asking for DENPYO_SEQ > 0. The builds call
// this again each time, so a default changed in the meantime is picked up.
void TDMQBSTNOHIN::LoadDefaultLayout()
{
    iLayoutNo0 = Connection()
                     ->ExecSQLScalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVSTYLE WHERE (DENPYO_SEQ = 0) AND (MEISAI_NO = 0)"))
                     .toInt();
}

// Marks the layout for the print loops and collects its name once in lstForm, which
// MakeRirekiPrtList shows to the user. A number that is not in List_Form marks nothing.
void TDMQBSTNOHIN::MarkFormUsed(int Layout)
{
    for (auto& F : List_Form)
        if (F.LayoutSeq == Layout) {
            F.IsUsed = true;
            if (!lstForm.contains(F.LayoutNm))
                lstForm << F.LayoutNm;
        }
}

// Loads the initial words of all customers in one query, so that AddDenpyoRec can search the list
// instead of asking the database for each note.
void TDMQBSTNOHIN::OpenInitialWords()
{
    FInitialWords.clear();
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(QStringLiteral("SELECT CSTM_CD, INITIAL_WORD FROM QB_TOKUMSTR"));
    Q.Open();
    for (; !Q.Eof(); Q.Next())
        FInitialWords.append({NohinInt(&Q, "CSTM_CD"), NohinStr(&Q, "INITIAL_WORD", 2)});
}

// Opens the style of a layout, with 0 standing for the default layout. Consecutive notes on the
// same layout reuse the open query. That works because StyleIntoRecord reads the current row and
// does not move on: the query stays on its first row, the style with the lowest DENPYO_SEQ.
void TDMQBSTNOHIN::OpenStyle(int Layout)
{
    const int l = Layout == 0 ? iLayoutNo0 : Layout;
    if (qryStyle->Active() && FStyleLayout == l)
        return;
    qryStyle->Close();
    qryStyle->Connection = Connection();
    qryStyle->SQL->SetText(QStringLiteral("SELECT * FROM QB_DVSTYLE WHERE (DENPYO_SEQ > 0) AND (LAYOUT_SEQ = :D_SEQ) "
                                          "AND (MEISAI_NO = 0) ORDER BY DENPYO_SEQ"));
    qryStyle->ParamByName(QStringLiteral("D_SEQ"))->SetAsInteger(l);
    qryStyle->Open();
    FStyleLayout = l;
}

// Finds the display name of a trade within the name group of the note's style, cut to 12
// characters. It runs one query per detail line, and the group must already be in the record, so
// the style has to be read before the lines are added.
QString TDMQBSTNOHIN::TradeName(int GrSeq, int TradeSeq)
{
    return Connection()
        ->ExecSQLScalar(QStringLiteral("SELECT DSP_NM_MEI FROM QB_TRADNAME WHERE KND_DOC = 1 AND TRD_GR_SEQ = :G "
                                       "AND TRADE_SEQ = :T"),
                        {GrSeq, TradeSeq})
        .toString()
        .left(12);
}

// ---- builds -------------------------------------------------------------------

QString TDMQBSTNOHIN::MakeOrderBy(const TLK_APIPDT& Cond)
{
    // Each choice contains D.DENPYO_ID, and the line number is added last. Both are needed by
    // BuildFromQuery, which takes a change of slip as the start of a new note: the rows of one
    // slip must stand together, its lines in order. A descending date gives "ORDER BY D.TRD_YMD
    // DESC, D.DENPYO_ID , M.MEISAI_NO ", so slips of the same day still rise by their id.
    const QString o = QBFixedText(Cond.Order);
    QString s;
    if (o.isEmpty())
        s = QStringLiteral("D.DENPYO_ID ");
    else if (o == QLatin1String("CSTM_CD") || o == QLatin1String("INITIAL_WORD"))
        s = QStringLiteral("D.CSTM_CD, D.TRD_YMD, D.DENPYO_ID ");
    else if (o == QLatin1String("INP_YMD"))
        s = Cond.Is_Asc ? QStringLiteral("D.DENPYO_ID ASC ") : QStringLiteral("D.DENPYO_ID DESC ");
    else if (o == QLatin1String("TANTO_CD"))
        s = QStringLiteral("D.TANTO_CD, D.CSTM_CD, D.TRD_YMD, D.DENPYO_ID ");
    else if (o == QLatin1String("TRD_YMD"))
        s = Cond.Is_Asc ? QStringLiteral("D.TRD_YMD ASC, D.DENPYO_ID ") : QStringLiteral("D.TRD_YMD DESC, D.DENPYO_ID ");
    else
        s = QStringLiteral("D.DENPYO_ID ");
    return QStringLiteral("ORDER BY ") + s + QStringLiteral(", M.MEISAI_NO ");
}

// Orders by initial word, then customer, date and slip id. The word comes from FInitialWords and
// not from the slip query, so this order cannot be asked of the SQL. Customers without a word
// compare as empty text and come first. Whole records are moved, and their lines go with them.
void TDMQBSTNOHIN::SortByInitialWord(TNohin_DenpyoList& List)
{
    std::stable_sort(List.begin(), List.end(), [](const TNohin_Denpyo& a, const TNohin_Denpyo& b) {
        if (a.Cstm_Word != b.Cstm_Word)
            return a.Cstm_Word < b.Cstm_Word;
        if (a.Cstm_CD != b.Cstm_CD)
            return a.Cstm_CD < b.Cstm_CD;
        if (a.Trd_Ymd != b.Trd_Ymd)
            return a.Trd_Ymd < b.Trd_Ymd;
        return a.Denpyo_Id < b.Denpyo_Id;
    });
}

// Builds the notes of all slips that meet the conditions, without printing them. Answers "EOF"
// when no slip qualifies and "OK" otherwise. The conditions are taken by value, so the changes
// made to them below do not reach the caller.
QString TDMQBSTNOHIN::MakeDenpyoList(TLK_APIPDT LK_APIPDT)
{
    LoadDefaultLayout();
    TK_RIREKI_List.clear();
    TOKU_MSTR_List.clear();
    DMQB_MASTER->Make_List_TKRIREKI(TK_RIREKI_List, true);
    DMQB_MASTER->Make_List_TOKUMSTR(TOKU_MSTR_List);
    ClearDenpyoLists();
    lstForm.clear();
    OpenInitialWords();
    if (TLK_EXEINFO.PcRole == 1)
        LK_APIPDT.Is_QBPC = true;
    // Sales slips only, whatever the caller left in the purchase fields.
    QBSetFixed(LK_APIPDT.Menu, QStringLiteral("UR"));
    LK_APIPDT.Is_Nyukin = false;
    const TQBSqlText w = DMQB_MASTER->MakeSlipSql(2, 1, LK_APIPDT, true);
    TFDQuery Q;
    Q.Connection = Connection();
    // The text from MakeSlipSql follows directly on the column list and is continued with AND, so
    // it has to bring both the FROM and a WHERE. Slips marked IS_MUKO are left out, then the order
    // is added; the parameters are bound after the text is complete.
    Q.SQL->SetText(NohinSlipColumns() + w.Text + QStringLiteral(" AND (D.IS_MUKO = 0) ") + MakeOrderBy(LK_APIPDT));
    w.BindTo(&Q);
    Q.Open();
    if (Q.Eof())
        return QStringLiteral("EOF");
    BuildFromQuery(&Q, true);
    // The SQL sorted these by customer code, as MakeOrderBy treats both orders alike; the real
    // order by initial word is made here.
    if (QBFixedText(LK_APIPDT.Order) == QLatin1String("INITIAL_WORD"))
        SortByInitialWord(List_Denpyo[0]);
    return QStringLiteral("OK");
}

// Builds and prints the note of a single slip and records its issue. The answer tells whether the
// slip was found, not whether it was printed: it stays true when the user cancels the print
// dialog.
bool TDMQBSTNOHIN::MakeDenpyoData(const QString& LK_DenpyoID)
{
    LoadDefaultLayout();
    TK_RIREKI_List.clear();
    TOKU_MSTR_List.clear();
    ClearDenpyoLists();
    lstForm.clear();
    OpenInitialWords();
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(NohinSlipColumns()
                   + QStringLiteral("FROM QB_URDENPYO D, QB_URMEISAI M WHERE D.DENPYO_ID = M.DENPYO_ID AND "
                                    "D.DENPYO_ID = :D_ID ORDER BY M.MEISAI_NO"));
    Q.ParamByName(QStringLiteral("D_ID"))->SetAsString(LK_DenpyoID);
    Q.Open();
    if (Q.Eof())
        return false;
    // Read from the first row while the query still stands on it. The customer records must be
    // loaded before BuildFromQuery, because AddDenpyoRec looks them up in the lists.
    const int cd = NohinInt(&Q, "CSTM_CD");
    const int bil = NohinInt(&Q, "BIL_CSTM_CD");
    // Both customers in one load each: a slip billed to another customer
    // needs the customer's own record too.
    const QList<int> codes = bil != cd ? QList<int>{cd, bil} : QList<int>{cd};
    DMQB_MASTER->Make_List_TKRIREKI_byCD(TK_RIREKI_List, codes);
    DMQB_MASTER->Make_List_TOKUMSTR_byCD(TOKU_MSTR_List, codes);
    BuildFromQuery(&Q, true);
    if (List_Denpyo[0].empty())
        return false;
    // Sets DspProgress to true on the way out, also after an exception. It does not bring back an
    // earlier value: a caller that had it at false finds it true afterwards.
    struct Restore {
        bool& V;
        ~Restore() { V = true; }
    } restore{DspProgress};
    DspProgress = false;
    ExecutePrint(true, false);
    return true;
}

// Turns rows of slip and line into notes with lines. A new note starts whenever DENPYO_SEQ differs
// from the row before: rows 7, 7, 9 give two notes with two lines and one. If the rows of a slip
// were not adjacent, it would be split into several notes. The flag first keeps the starting value
// -1 from being mistaken for a real number.
void TDMQBSTNOHIN::BuildFromQuery(TFDQuery* Q, bool NewIssue)
{
    int seq = -1;
    bool first = true;
    for (; !Q->Eof(); Q->Next()) {
        const int s = NohinInt(Q, "DENPYO_SEQ");
        if (first || s != seq) {
            AddDenpyoRec(Q, NewIssue);
            seq = s;
            first = false;
        }
        AddMeisaiRec(Q);
    }
}

// Copies the style columns into a note. It serves rows of QB_DVSTYLE as well as rows of
// QB_DVRIREKI, since the history stores the style under the same column names. It reads the
// current row and leaves the query where it is.
void TDMQBSTNOHIN::StyleIntoRecord(TNohin_Denpyo& R, TFDQuery* S)
{
    if (!S->Active() || S->Eof())
        return; // a missing style: everything empty or 0
    R.Denpyo_Title1 = NohinStr(S, "DLV_TITLE1", 20);
    R.Denpyo_Title2 = NohinStr(S, "DLV_TITLE2", 20);
    R.Denpyo_Title3 = NohinStr(S, "DLV_TITLE3", 20);
    R.Denpyo_Title4 = NohinStr(S, "DLV_TITLE4", 20);
    R.Knd_Gyo_Su = NohinInt(S, "KND_GYO_SU");
    R.Nohinbi_Title = NohinStr(S, "NOHINBI_TITLE", 20);
    R.Jisya_Nm1 = NohinStr(S, "JISYA_NM1", 60);
    R.Jisya_Nm2 = NohinStr(S, "JISYA_NM2", 60);
    R.Jisya_Daihyo_PostNm = NohinStr(S, "JISYA_DAIHYO_POST_NM", 20);
    R.Jisya_Daihyo_Nm = NohinStr(S, "JISYA_DAIHYO_NM", 24);
    R.Jisya_PostNo = NohinStr(S, "JISYA_POSTNO", 10);
    R.Jisya_Add1 = NohinStr(S, "JISYA_ADDRESS1", 40);
    R.Jisya_Add2 = NohinStr(S, "JISYA_ADDRESS2", 40);
    R.Jisya_TelNo = NohinStr(S, "JISYA_PHONENO", 20);
    R.Jisya_FaxNo = NohinStr(S, "JISYA_FAXNO", 20);
    R.IS_PRT_JISYA_WITH_OVL = NohinInt(S, "IS_PRT_JISYA_WITH_OVL");
    R.Goods_CD_Title = NohinStr(S, "GOODS_NM_TITLE", 20);
    R.Goods_Cd_Keta = NohinInt(S, "GOODS_CD_KETA");
    R.Knd_Dlv_Set = NohinInt(S, "KND_DLV_SET");
    R.Knd_Suryo_Pos = NohinInt(S, "KND_SURYO_POS");
    R.Is_Prt_Bil_Cstm = NohinInt(S, "IS_PRT_BIL_CSTM");
    R.Is_Prt_Post = NohinInt(S, "IS_PRT_POST");
    R.Is_Prt_PhonNo = NohinInt(S, "IS_PRT_PHONENO");
    R.Is_Prt_Tanto = NohinInt(S, "IS_PRT_TANTO");
    R.Is_Prt_Goods_Cd = NohinInt(S, "IS_PRT_GOODS_CD");
    R.Is_Prt_Trade = NohinInt(S, "IS_PRT_TRADE");
    R.Is_Prt_Prc = NohinInt(S, "IS_PRT_PRC");
    R.Is_Prt_Uti_Soto = NohinInt(S, "IS_PRT_UTI_SOTO");
    R.Is_Prt_Set_Goods = NohinInt(S, "IS_PRT_SET_GOODS");
    R.Is_Prt_Meisai_Cmtx = NohinInt(S, "IS_PRT_MEISAI_CMTX");
    R.Is_Prt_Shokei = NohinInt(S, "IS_PRT_SHOKEI");
    R.Is_Zero_Sup = NohinInt(S, "IS_ZERO_SUP");
    R.Is_Prt_Meisai_Otln = NohinInt(S, "IS_PRT_MEISAI_OTLN");
    R.Is_Prt_Shohyo = NohinInt(S, "IS_PRT_SHOHYO");
    R.Is_Prt_Tanto_Inkan = NohinInt(S, "IS_PRT_TANTO_INKAN");
    R.Dlv_Font = NohinStr(S, "DLV_FONT", 32);
    R.Suryo_Font_Size = NohinInt(S, "SURYO_FONT_SIZE");
    R.Meisai_Font_Size = NohinInt(S, "MEISAI_OTLN_FONT_SIZE");
    R.Oth_Font_Size = NohinInt(S, "OTH_FONT_SIZE");
    R.Cmtx_Title = NohinStr(S, "CMTX_TITLE", 28);
    R.Dlv_Msg = NohinStr(S, "DLV_MSG", 90);
    R.TRD_GR_SEQ = NohinInt(S, "TRD_GR_SEQ");
    R.Seikyu_Ikkatu_Msg = NohinStr(S, "SEIKYU_IKKATU_MSG", 90);
    R.R_KND_SP_UNIT = NohinInt(S, "KND_SP_UNIT");
    R.R_MEISAI_NO = NohinInt(S, "MEISAI_NO");
    // These columns are looked for first because the query may be on a style row or on a history
    // row, and FieldByName is to be used here just where the columns exist.
    if (S->FindField(QStringLiteral("IS_TEISEI_SAKUJO"))) {
        R.R_IS_TEISEI_SAKUJO = NohinInt(S, "IS_TEISEI_SAKUJO");
        R.R_UPD_DATE = NohinInt(S, "UPD_DATE");
        R.R_UPD_TIME = NohinInt(S, "UPD_TIME");
    }
}

// Adds a note from the current row, with an empty list of lines. For a new issue the addresses and
// the layout come from today's customer master. For a reprint (NewIssue false) the customer
// records stay empty, and HistoryIntoRecord must follow to fill in what was stored at the time of
// issue.
void TDMQBSTNOHIN::AddDenpyoRec(TFDQuery* Q, bool NewIssue)
{
    TNohin_Denpyo R;
    const int cd = NohinInt(Q, "CSTM_CD");
    const int bil = NohinInt(Q, "BIL_CSTM_CD");
    if (NewIssue) {
        if (DM_CTRLINFO) {
            R.JISYA_URL = DM_CTRLINFO->AsString(QStringLiteral("URL")).left(128);
            R.JISYA_EMAIL = DM_CTRLINFO->AsString(QStringLiteral("EMAIL")).left(128);
        }
        // Both lookups search TOKU_MSTR_List, so the caller has to load that list before a new
        // issue is built.
        R.Cstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_Mst_byCD(TOKU_MSTR_List, cd);
        R.BilCstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_Mst_byCD(TOKU_MSTR_List, bil);
    }
    R.Is_DenTyo = !NewIssue;
    R.Denpyo_Id = NohinStr(Q, "DENPYO_ID", 17);
    R.Denpyo_Seq = NohinInt(Q, "DENPYO_SEQ");
    R.Cstm_CD = cd;
    for (const auto& w : FInitialWords)
        if (w.first == cd) {
            R.Cstm_Word = w.second;
            break;
        }
    R.Cstm_Nm = NohinStr(Q, "CSTM_NM", 32);
    R.Branch_Nm = NohinStr(Q, "BRANCH_NM", 32);
    R.Bil_Cstm_Cd = bil;
    // These copies are taken from BilCstm_Rec as it stands now. On a reprint it is still empty,
    // and HistoryIntoRecord repeats the copy once it has found the stored record.
    const TTKRIREKI_Rec& B = R.BilCstm_Rec;
    R.Bil_Cstm_PostNo = QBFixedText(B.POSTNO);
    R.Bil_Cstm_Address1 = QBFixedText(B.ADDRESS1);
    R.Bil_Cstm_Address2 = QBFixedText(B.ADDRESS2);
    R.Bil_Cstm_Address3 = QBFixedText(B.ADDRESS3);
    R.Bil_Cstm_Nm = QBFixedText(B.Cstm_Nm);
    R.Bil_Branch_Nm = QBFixedText(B.BRANCH_NM);
    R.Bil_Knd_Keisho = B.KND_KEISHO;
    R.Bil_Cstm_TelNo = QBFixedText(B.PHONENO);
    R.Ur_Su_Keta = iUr_Su_Keta;
    R.Ur_Prc_Keta = iUr_Prc_Keta;
    const TTKRIREKI_Rec& C = R.Cstm_Rec;
    R.Cstm_PostNo = QBFixedText(C.POSTNO);
    R.Cstm_Address1 = QBFixedText(C.ADDRESS1);
    R.Cstm_Address2 = QBFixedText(C.ADDRESS2);
    R.Cstm_Address3 = QBFixedText(C.ADDRESS3);
    R.Knd_Keisho = C.KND_KEISHO;
    R.Cstm_TelNo = QBFixedText(C.PHONENO);
    R.Slip_No = NohinStr(Q, "SLIP_NO", 6);
    // The customer's own layout, with 0 for none. OpenStyle puts the default layout in its place
    // for the style, and the same choice is made again below for the form number, so that style
    // and form belong together.
    iLayoutNo1 = C.WK_DLV_LAYOUT_SEQ;
    OpenStyle(iLayoutNo1);
    StyleIntoRecord(R, qryStyle);
    R.Trd_Ymd = NohinInt(Q, "TRD_YMD");
    R.R_SeqNo = NohinInt(Q, "R_SEQNO");
    R.Inp_Date = NohinInt(Q, "INP_DATE");
    R.Tanto_Nm = NohinStr(Q, "TANTO_NM", 24);
    R.Tanto_CD = NohinInt(Q, "TANTO_CD");
    R.Denpyo_Otln = NohinStr(Q, "DENPYO_OTLN", 52);
    R.Trd_Gak = NohinCur(Q, "TRD_GAK");
    R.Soto_Cmtx_Gak = NohinCur(Q, "SOTO_CMTX_GAK");
    R.Uti_Trd_Gak = NohinCur(Q, "UTI_TRD_GAK");
    R.Uti_Cmtx_Gak = NohinCur(Q, "UTI_CMTX_GAK");
    R.Knd_Cmtx_Shift = NohinInt(Q, "KND_CMTX_SHIFT");
    R.Is_Nohinji_Ari = NohinInt(Q, "IS_NOHINJI_ARI");
    R.Is_Seikyuji_Ari = NohinInt(Q, "IS_SEIKYUJI_ARI");
    R.Is_Utizei_Ari = NohinInt(Q, "IS_UTIZEI_ARI");
    R.Is_Hikazei_Ari = NohinInt(Q, "IS_HIKAZEI_ARI");
    R.R_KND_DENPYO_INP = NohinInt(Q, "KND_DENPYO_INP");
    iLayoutNo = iLayoutNo1 != 0 ? iLayoutNo1 : iLayoutNo0;
    R.Denpyo_FormNo = iLayoutNo;
    MarkFormUsed(iLayoutNo);
    // Each note gets a list of its own, and it must exist before AddMeisaiRec adds to it through
    // this pointer. Copies of the note made later share the list: a change to the lines through
    // one copy is seen in the others.
    R.D_MeisaiList = std::make_shared<TNohin_MeisaiList>();
    List_Denpyo[0].push_back(std::move(R));
}

// Adds the current row as a line of the last note in List_Denpyo[0]. The note's style must be in
// place by then, as it decides which set lines are dropped and which group the trade name comes
// from.
void TDMQBSTNOHIN::AddMeisaiRec(TFDQuery* Q)
{
    if (List_Denpyo[0].empty())
        return;
    TNohin_Denpyo& R = List_Denpyo[0].back();
    const Currency prc = NohinCur(Q, "TRD_PRC1");
    const Currency gak = NohinCur(Q, "M_TRD_GAK");
    // With Is_Prt_Set_Goods at 0, lines of KND_SET_GOODS 2 are left off if both price and amount
    // are zero. A line of that kind that carries a price or an amount is kept, so the printed
    // lines still add up to the slip.
    if (R.Is_Prt_Set_Goods == 0 && NohinInt(Q, "KND_SET_GOODS") == 2 && prc == Currency() && gak == Currency())
        return;
    TNohin_Meisai M;
    M.Denpyo_Id = NohinStr(Q, "M_DENPYO_ID", 17);
    M.Trade_Type = NohinInt(Q, "TRADE_TYPE");
    M.DSP_NM = TradeName(R.TRD_GR_SEQ, NohinInt(Q, "TRADE_SEQ"));
    M.Inp_Goods_Cd = NohinStr(Q, "INP_GOODS_CD", 16);
    M.Goods_Nm = NohinStr(Q, "GOODS_NM", 40);
    M.Goods_Type = NohinStr(Q, "GOODS_TYPE", 20);
    M.Goods_Unit = NohinStr(Q, "GOODS_UNIT", 6);
    M.Trd_Su = NohinCur(Q, "TRD_SU");
    M.Trd_Prc1 = prc;
    M.Knd_Cmtx_Shift = NohinInt(Q, "M_KND_CMTX_SHIFT");
    M.Trd_Gak = gak;
    M.Iri_Su = NohinCur(Q, "IRI_SU");
    // The split by Iri_Su is made just when it is not zero. Otherwise the whole quantity counts as
    // loose: a quantity of 12 with Iri_Su 0 gives Case_Su 0 and Bara_Su 12.
    if (M.Iri_Su != Currency()) {
        M.Case_Su = int(Currency::WholeTimes(M.Trd_Su, M.Iri_Su));
        M.Bara_Su = Currency::RestAfterWholeTimes(M.Trd_Su, M.Iri_Su);
    } else {
        M.Case_Su = 0;
        M.Bara_Su = M.Trd_Su;
    }
    M.Cmtx_Rit = NohinCur(Q, "CMTX_RIT");
    M.Meisai_Otln = NohinStr(Q, "MEISAI_OTLN", 40);
    M.Knd_Set_Goods = NohinInt(Q, "KND_SET_GOODS");
    M.Qb_Wtax = NohinInt(Q, "QB_WTAX");
    M.Knd_Rec = NohinInt(Q, "KND_REC");
    R.D_MeisaiList->push_back(M);
}

// Makes one invented note for a test print, styled by the QB_DVSTYLE row whose DENPYO_SEQ is
// Lk_StyleNo. The layout is kept in iTestNo, and ExecutePrint and ExecutePreview read it from
// there when called with LK_IsTest, so this has to run first.
void TDMQBSTNOHIN::MakeTestPrintData(int Lk_LayoutNo, int Lk_StyleNo)
{
    ClearDenpyoLists();
    TFDQuery S;
    S.Connection = Connection();
    S.SQL->SetText(QStringLiteral("SELECT * FROM QB_DVSTYLE WHERE (DENPYO_SEQ = :D_SEQ) AND (MEISAI_NO = 0)"));
    S.ParamByName(QStringLiteral("D_SEQ"))->SetAsInteger(Lk_StyleNo);
    S.Open();
    iTestNo = Lk_LayoutNo;
    TNohin_Denpyo R;
    R.Denpyo_FormNo = Lk_LayoutNo;
    R.Denpyo_Seq = 1;
    R.Denpyo_Id = QStringLiteral("001");
    R.Trd_Ymd = 20010410;
    R.Slip_No = QStringLiteral("000001");
    StyleIntoRecord(R, &S);
    // The digits come from the style row here and not from the company settings as in
    // AddDenpyoRec, so the sample shows the values of the style under test.
    if (!S.Eof()) {
        R.Ur_Su_Keta = NohinInt(&S, "UR_SU_KETA");
        R.Ur_Prc_Keta = NohinInt(&S, "UR_PRC_KETA");
    }
    if (DM_CTRLINFO) {
        R.JISYA_URL = DM_CTRLINFO->AsString(QStringLiteral("URL")).left(128);
        R.JISYA_EMAIL = DM_CTRLINFO->AsString(QStringLiteral("EMAIL")).left(128);
    }
    R.Tanto_Nm = QStringLiteral("自社担当者□□□□□□□");
    R.Cstm_CD = 999999;
    R.Cstm_Nm = QStringLiteral("得意先名□□□□□□□□□□□□");
    R.Cstm_PostNo = QStringLiteral("123-4567");
    R.Cstm_Address1 = QStringLiteral("住所１□□□□□□□□□□□□□□□□□");
    R.Cstm_Address2 = QStringLiteral("住所２□□□□□□□□□□□□□□□□□");
    R.Cstm_Address3 = QStringLiteral("住所３□□□□□□□□□□□□□□□□□");
    R.Knd_Keisho = 1;
    R.Cstm_TelNo = QStringLiteral("********************");
    R.Denpyo_Otln = QStringLiteral("伝票摘要");
    R.Trd_Gak = Currency(R.Knd_Gyo_Su == 1 ? 901000 : R.Knd_Gyo_Su == 2 ? 1021000 : 1041000);
    R.Soto_Cmtx_Gak = Currency(5000);
    R.Uti_Trd_Gak = Currency(95000);
    R.Uti_Cmtx_Gak = Currency(5000);
    R.Knd_Cmtx_Shift = 3;
    R.Is_Nohinji_Ari = 0;
    R.Is_Seikyuji_Ari = 1;
    R.Is_Utizei_Ari = R.Knd_Gyo_Su == 1 ? 0 : 1;
    R.Is_Hikazei_Ari = 1;
    // Set after StyleIntoRecord on purpose of order: it overrides what the style row says, so the
    // sample is printed without this option.
    R.Is_Prt_Bil_Cstm = 0;
    auto fillRec = [](TTKRIREKI_Rec& T, int Cd, const QString& Post) {
        T.Cstm_CD = Cd;
        QBSetFixed(T.Cstm_Nm, QStringLiteral("得意先名□□□□□□□□□□□□"));
        QBSetFixed(T.CSTM_KANA, QStringLiteral("ﾄｸｲｻｷﾒｲ"));
        QBSetFixed(T.CSTM_NM2, QStringLiteral("略称□□□"));
        QBSetFixed(T.POSTNO, Post);
        QBSetFixed(T.ADDRESS1, QStringLiteral("住所１□□□□□□□□□□□□□□□□□"));
        QBSetFixed(T.ADDRESS2, QStringLiteral("住所２□□□□□□□□□□□□□□□□□"));
        QBSetFixed(T.ADDRESS3, QStringLiteral("住所３□□□□□□□□□□□□□□□□□"));
        QBSetFixed(T.PHONENO, QStringLiteral("********************"));
        QBSetFixed(T.FAXNO, QStringLiteral("********************"));
        QBSetFixed(T.DAIHYO_NM, QStringLiteral("代表者名□□□"));
        QBSetFixed(T.AITE_NM, QStringLiteral("担当者名□□□"));
        QBSetFixed(T.MEMO1, QStringLiteral("メモ１"));
        QBSetFixed(T.EMAIL, QStringLiteral("sample@example.jp"));
        QBSetFixed(T.URL, QStringLiteral("http://www.example.jp/"));
    };
    fillRec(R.Cstm_Rec, 999999, QStringLiteral("123-4567"));
    fillRec(R.BilCstm_Rec, 1, QStringLiteral("987-6543"));
    R.BilCstm_Rec.BIL_DAY1 = 99;
    R.BilCstm_Rec.BIL_DAY2 = 15;
    R.BilCstm_Rec.SIGHT1 = 1;
    R.BilCstm_Rec.SIGHT2 = 0;
    R.BilCstm_Rec.RCV_PAY_DAY1 = 10;
    R.BilCstm_Rec.RCV_PAY_DAY2 = 99;
    R.BilCstm_Rec.DRF_SIGHT = 60;
    // Quantities, prices and amounts are whole units here; they are multiplied by Currency::Scale
    // when the line is made, as FromRaw takes the scaled number.
    struct Sample {
        int TradeType, TradeSeq, Digit;
        qint64 Su, Iri, Prc;
        int Shift;
        qint64 Gak;
        int Wtax;
    };
    static const Sample samples[10] = {
        {101, 7, 1, 1000000, 120000, 1000000, 1, 10000, 1},    {102, 8, 2, 1000000, 100000, 10000000, 2, 100000, 1},
        {103, 9, 3, 1000000, 150000, 100000000, 3, 1000000, 3}, {110, 10, 1, 0, 0, 0, 3, -10000, 1},
        {120, 11, 1, 1000000, 200000, 10000000, 1, -100000, 1}, {101, 7, 5, 1000000, 100000, 1000000, 1, 10000, 1},
        {101, 7, 6, 1000000, 0, 1000000, 1, 10000, 1},           {101, 7, 7, 1000000, 1000000, 1000000, 1, 10000, 1},
        {101, 7, 8, 1000000, 100000, 1000000, 1, 10000, 1},      {130, 12, 4, 0, 0, 0, 3, 1000, 5}};
    R.D_MeisaiList = std::make_shared<TNohin_MeisaiList>();
    for (int i = 0; i < 10; ++i) {
        const int line = i + 1;
        // Picks the sample lines by the number-of-lines kind of the style: five lines for 1, eight
        // for 2 and all ten for the rest.
        const bool keep = R.Knd_Gyo_Su == 1 ? (line == 1 || line == 3 || line == 4 || line == 5 || line == 10)
                          : R.Knd_Gyo_Su == 2 ? (line <= 7 || line == 10)
                                              : true;
        if (!keep)
            continue;
        const Sample& s = samples[i];
        TNohin_Meisai M;
        M.Denpyo_Id = QStringLiteral("1");
        M.Trade_Type = s.TradeType;
        M.DSP_NM = TradeName(R.TRD_GR_SEQ, s.TradeSeq);
        // Fifteen zeros and one digit make a 16-character code. A style with Goods_Cd_Keta 9 keeps
        // the last nine characters, so digit 1 becomes 000000001 and the digit that tells the
        // samples apart survives.
        QString code = QString(15, QLatin1Char('0')) + QString::number(s.Digit);
        if (R.Goods_Cd_Keta == 9)
            code = code.right(9);
        M.Inp_Goods_Cd = code;
        M.Goods_Nm = QStringLiteral("商品") + code.leftJustified(R.Goods_Cd_Keta == 9 ? 9 : 16, QLatin1Char(' '));
        M.Trd_Su = Currency::FromRaw(s.Su * Currency::Scale);
        M.Iri_Su = Currency::FromRaw(s.Iri * Currency::Scale);
        M.Trd_Prc1 = Currency::FromRaw(s.Prc * Currency::Scale);
        M.Knd_Cmtx_Shift = s.Shift;
        M.Trd_Gak = Currency::FromRaw(s.Gak * Currency::Scale);
        M.Qb_Wtax = s.Wtax;
        M.Cmtx_Rit = Currency(500);
        M.Knd_Rec = 1;
        if (M.Iri_Su != Currency()) {
            M.Case_Su = int(Currency::WholeTimes(M.Trd_Su, M.Iri_Su));
            M.Bara_Su = Currency::RestAfterWholeTimes(M.Trd_Su, M.Iri_Su);
        } else {
            M.Bara_Su = M.Trd_Su;
        }
        R.D_MeisaiList->push_back(M);
    }
    List_Denpyo[0].push_back(std::move(R));
}

// ---- layouts --------------------------------------------------------------------

void TDMQBSTNOHIN::LoadLayoutInfo(int D_Seq, int M_No, int Layout)
{
    // Finds a layout and its printer settings and leaves them in the members. With D_Seq other
    // than 0 the layout is that of a recorded issue, named by slip and issue number, and Layout is
    // ignored; with D_Seq 0 it is Layout, or the default layout when that is 0 too.
    TFDQuery Q;
    Q.Connection = Connection();
    if (D_Seq != 0) {
        Q.SQL->SetText(QStringLiteral("SELECT R.MEISAI_NO, P.LAYOUT_SEQ, P.LAYOUT_NM, P.IS_COLOR_OVL, P.OVL_COLOR, "
                                      "P.IS_DOT, P.IS_VRM_FORM FROM QB_DVRIREKI R, QB_PRLAYOUT P WHERE "
                                      "R.LAYOUT_SEQ = P.LAYOUT_SEQ AND R.DENPYO_SEQ = :D AND R.MEISAI_NO = :M"));
        Q.ParamByName(QStringLiteral("D"))->SetAsInteger(D_Seq);
        Q.ParamByName(QStringLiteral("M"))->SetAsInteger(M_No);
    } else {
        Q.SQL->SetText(QStringLiteral("SELECT 0 AS MEISAI_NO, P.LAYOUT_SEQ, P.LAYOUT_NM, P.IS_COLOR_OVL, P.OVL_COLOR, "
                                      "P.IS_DOT, P.IS_VRM_FORM FROM QB_PRLAYOUT P WHERE P.LAYOUT_SEQ = :L"));
        Q.ParamByName(QStringLiteral("L"))->SetAsInteger(Layout == 0 ? iLayoutNo0 : Layout);
    }
    Q.Open();
    PRT_INFO = TPRT_INFO();
    if (!Q.Eof()) {
        iMeisaiNo = NohinInt(&Q, "MEISAI_NO");
        iLayoutSeq = NohinInt(&Q, "LAYOUT_SEQ");
        PRT_INFO.stLayoutNm = NohinStr(&Q, "LAYOUT_NM", 40);
        PRT_INFO.IS_COLOR_OVL = NohinInt(&Q, "IS_COLOR_OVL");
        PRT_INFO.OVL_COLOR = NohinInt(&Q, "OVL_COLOR");
        iDot = NohinInt(&Q, "IS_DOT");
        iForm = NohinInt(&Q, "IS_VRM_FORM");
        bEOF = false;
    } else {
        // No such layout: the numbers are cleared so that nothing of the layout loaded before
        // remains. The printer record is then asked for with LAYOUT_SEQ 0.
        iMeisaiNo = iLayoutSeq = iDot = iForm = 0;
        bEOF = true;
    }
    TPrinter_Rec P;
    P.KND_FORM = 1;
    P.LAYOUT_SEQ = iLayoutSeq;
    DMQB_MASTER->GetPrinter(P);
    PRT_INFO.Printer = QBFixedText(P.SOFU_PRINTER);
    PRT_INFO.Is_Prt_Overlay = P.IS_PRT_OVL_SOFU;
    PRT_INFO.Position_X = P.POSITION_X;
    PRT_INFO.Position_Y = P.POSITION_Y;
    PRT_INFO.Stretch_H = P.STRETCH_H;
    PRT_INFO.Stretch_V = P.STRETCH_V;
}

// Not a plain question: it loads the layout and so replaces PRT_INFO, iLayoutSeq, iDot and iForm.
// Code that goes on with those members has to load its own layout again, as PrintForm does at its
// start.
bool TDMQBSTNOHIN::IsFixedForm(int Layout)
{
    LoadLayoutInfo(0, 0, Layout);
    return iDot == 0 && iForm == 1;
}

// Fills List_Denpyo[1] with the notes for one run. Notes made for Layout come as they are; with
// PlainPaper the notes of other layouts join them, except those on fixed forms, which get runs of
// their own. The order of List_Denpyo[0] is kept, and that list is not changed.
void TDMQBSTNOHIN::CollectFormDenpyo(int Layout, bool PlainPaper)
{
    List_Denpyo[1].clear();
    std::unique_ptr<TFDQuery> style3;
    if (iVRM == 0) {
        style3 = std::make_unique<TFDQuery>();
        style3->Connection = Connection();
        style3->SQL->SetText(QStringLiteral("SELECT * FROM QB_DVSTYLE WHERE (DENPYO_SEQ > 0) AND (LAYOUT_SEQ = 3) "
                                            "AND (MEISAI_NO = 0) ORDER BY DENPYO_SEQ"));
        style3->Open();
    }
    // Remembers the answer for each layout, so that IsFixedForm runs its queries once per form and
    // not once per note.
    QMap<int, bool> fixed;
    for (const TNohin_Denpyo& R : List_Denpyo[0]) {
        if (R.Denpyo_FormNo == Layout) {
            List_Denpyo[1].push_back(R);
            continue;
        }
        if (!PlainPaper)
            continue;
        if (!fixed.contains(R.Denpyo_FormNo))
            fixed[R.Denpyo_FormNo] = IsFixedForm(R.Denpyo_FormNo);
        if (fixed[R.Denpyo_FormNo])
            continue;
        // Works on a copy, so the note in List_Denpyo[0] keeps its own style and form number for a
        // later run.
        TNohin_Denpyo C = R;
        if (iVRM == 0 && style3 && !style3->Eof()) {
            // Takes what shapes the page from the style of layout 3: line count, columns shown,
            // two headings and the fonts. Everything not copied stays the note's own, such as its
            // titles, the company's name and address and the messages.
            TNohin_Denpyo S;
            StyleIntoRecord(S, style3.get());
            C.Knd_Gyo_Su = S.Knd_Gyo_Su;
            C.Knd_Suryo_Pos = S.Knd_Suryo_Pos;
            C.Is_Prt_Post = S.Is_Prt_Post;
            C.Is_Prt_PhonNo = S.Is_Prt_PhonNo;
            C.Is_Prt_Tanto = S.Is_Prt_Tanto;
            C.Is_Prt_Goods_Cd = S.Is_Prt_Goods_Cd;
            C.Is_Prt_Trade = S.Is_Prt_Trade;
            C.Is_Prt_Uti_Soto = S.Is_Prt_Uti_Soto;
            C.Is_Prt_Meisai_Cmtx = S.Is_Prt_Meisai_Cmtx;
            C.Is_Prt_Shokei = S.Is_Prt_Shokei;
            C.Is_Prt_Meisai_Otln = S.Is_Prt_Meisai_Otln;
            C.Is_Prt_Shohyo = S.Is_Prt_Shohyo;
            C.Is_Prt_Tanto_Inkan = S.Is_Prt_Tanto_Inkan;
            C.Nohinbi_Title = S.Nohinbi_Title;
            C.Goods_CD_Title = S.Goods_CD_Title;
            C.Dlv_Font = S.Dlv_Font;
            C.Suryo_Font_Size = S.Suryo_Font_Size;
            C.Meisai_Font_Size = S.Meisai_Font_Size;
            C.Oth_Font_Size = S.Oth_Font_Size;
        }
        // The copy now belongs to layout 3. As the history is written from List_Denpyo[1], the
        // issue is recorded under the layout it was really printed on.
        if (iVRM == 0)
            C.Denpyo_FormNo = 3;
        List_Denpyo[1].push_back(C);
    }
}

// ---- printing -------------------------------------------------------------------

int TDMQBSTNOHIN::ShowPrintDialog(int Layout, bool* FileOnly)
{
    // A replacement dialog does not know the choice of a file, so FileOnly is set for it;
    // otherwise the caller would read whatever the variable held.
    if (NohinDialogFunc()) {
        if (FileOnly)
            *FileOnly = false;
        return NohinDialogFunc()(Layout, Knd_Paper);
    }
    return TFMQBDLGPRINT2::Execute(QStringLiteral("納品書"), QStringLiteral("NOHIN"), 1, Layout, Knd_Paper, FileOnly);
}

// Prints or previews a list on one layout and answers 13 when it went through. Fixed forms go to
// the report class, all other layouts to the layout renderer; a layout that was not found has
// iForm 0 and takes the second way.
int TDMQBSTNOHIN::PrintForm(bool LK_IsTest, const TNohin_DenpyoList& List, int Layout, bool Preview)
{
    // Loaded afresh even if the caller has just done so, because CollectFormDenpyo may have left
    // the members on another layout.
    LoadLayoutInfo(0, 0, Layout);
    // A paper chosen for this run overrides the stored overlay setting: 1 prints without the
    // overlay, 2 with it. Any other value leaves the setting of the printer record in force.
    if (Knd_Paper == 1 || Knd_Paper == 2)
        PRT_INFO.Is_Prt_Overlay = Knd_Paper == 2 ? 1 : 0;
    if (iDot != 0 || iForm != 1) {
        // A designed layout: the delivery-note data document on the layout
        // renderer. Blank paper prints the layout's overlay.
        if (List.empty())
            return 3;
        std::unique_ptr<TfmQBMkNohinDom> B(new TfmQBMkNohinDom(nullptr));
        B->SetMenuString(MenuString());
        B->DspProgress = DspProgress;
        // Negative layouts are printed without a log entry; the report below follows the same
        // rule.
        if (Layout < 0)
            B->IsNeedLog = false;
        TQrpInfoRec q;
        q.poPrintBtn = q.poPrintSetupBtn = q.poSaveBtn = q.poLoadBtn = LK_IsTest;
        return B->Execute(Layout, PRT_INFO.Is_Prt_Overlay, List, FPreviewControl, q) == 13 ? 13 : 3;
    }
    std::unique_ptr<TFMQBPRNOHIN> R(TFMQBPR_001::Create<TFMQBPRNOHIN>(Owner()));
    R->SetMenuString(MenuString());
    if (!DspProgress)
        R->Dont_ShowProgress();
    if (Layout < 0)
        R->SetIsNeedLog(false);
    (void)Preview;
    return R->Execute(LK_IsTest, List, FPreviewControl, PRT_INFO);
}

// Answers true when there was nothing to record, so false means that writing the history failed.
bool TDMQBSTNOHIN::RecordIssueIfUpdate(bool LK_UPDATE)
{
    if (!LK_UPDATE || List_Denpyo[1].empty())
        return true;
    return WriteRireki(List_Denpyo[1]);
}

// Prints List_Denpyo[0] form by form, each with a dialog of its own. iVRM decides the grouping:
// with 1 every used layout runs on its own, otherwise layouts that are not fixed forms are printed
// together on layout 3. A test print asks nothing, records nothing and answers 13.
int TDMQBSTNOHIN::ExecutePrint(bool LK_UPDATE, bool LK_IsTest)
{
    TNohinPrinterKeeper keeper;
    if (LK_IsTest) {
        Knd_Paper = bPrtOverlay ? 2 : 1;
        PrintForm(true, List_Denpyo[0], iTestNo, false);
        return 13;
    }
    // The run answers for the last form that ran: a cancelled or failed
    // form stops the forms after it, and the plain-paper step that may
    // still follow gives the answer. A history that could not be written
    // has shown its own error box; the notes were printed all the same.
    int result = 13;
    // One form: its dialog, then the print (or the PDF file), then the
    // record of the issue; false stops the remaining forms.
    auto runForm = [&](int Layout, bool PlainPaper) {
        bool fileOnly = false;
        const int key = ShowPrintDialog(Layout, &fileOnly);
        // Set to 3 until this form has been printed, so that leaving early answers for this form
        // and not for an earlier one that succeeded.
        result = 3;
        if (key != 13 && key != kPrint2PdfKey)
            return false;
        // Collected after the dialog, so a cancelled form costs no work. The order of print and
        // record matters as well: the history is written from List_Denpyo[1], which still holds
        // the notes of this form.
        CollectFormDenpyo(Layout, PlainPaper);
        const bool printed = WritesPdfFile(key, fileOnly) ? PrintFormToPdf(List_Denpyo[1], Layout, fileOnly)
                                                          : PrintForm(false, List_Denpyo[1], Layout, false) == 13;
        if (!printed)
            return false;
        result = 13;
        RecordIssueIfUpdate(LK_UPDATE);
        return true;
    };
    bool plain = false;
    for (const TNohin_Form& F : List_Form) {
        if (!F.IsUsed)
            continue;
        // Puts the form off to the single plain run after the loop. With iVRM 0 and used layouts
        // 3, 5 (not fixed) and 21 (fixed), the loop runs 21, and one run on layout 3 then takes
        // the notes of both 3 and 5. With iVRM 1 there would be three runs.
        if (iVRM != 1 && (!F.IsVrmForm || F.LayoutSeq == 3)) {
            plain = true;
            continue;
        }
        if (!runForm(F.LayoutSeq, false))
            break;
    }
    if (plain)
        runForm(3, true);
    return result;
}

// A file is written for the dialog's PDF key, and also for its normal OK (13) when the dialog said
// that the output goes to a file.
bool TDMQBSTNOHIN::WritesPdfFile(int Key, bool FileOnly)
{
    return Key == kPrint2PdfKey || (Key == 13 && FileOnly);
}

bool TDMQBSTNOHIN::PrintFormToPdf(const TNohin_DenpyoList& List, int Layout, bool FileOnly)
{
    const TPdfQuestionDocument document(FileOnly ? kNohinDocumentName : QString());
    // Recorded as issued only when the file is there.
    return PrintToPdfFile(QStringLiteral("NOHIN"), kNohinDocumentName,
                          [&] { return PrintForm(false, List, Layout, false) == 13; });
}

// Shows the same runs as ExecutePrint but without dialogs and without recording anything, so
// LK_UPDATE has no effect. It answers 13 whatever the single forms answered.
int TDMQBSTNOHIN::ExecutePreview(bool LK_UPDATE, bool LK_IsTest)
{
    (void)LK_UPDATE;
    BeginPreview();
    // Pairs EndPreview with BeginPreview on each way out, including the early return of the test
    // and an exception from a report.
    struct End {
        ~End() { EndPreview(); }
    } end;
    // Paper 2 makes PrintForm show the overlay, so the preview looks like the finished form
    // whatever the printer record says.
    Knd_Paper = 2;
    if (LK_IsTest) {
        PrintForm(true, List_Denpyo[0], iTestNo, true);
        return 13;
    }
    bool plain = false;
    for (const TNohin_Form& F : List_Form) {
        if (!F.IsUsed)
            continue;
        if (iVRM == 0 && (!F.IsVrmForm || F.LayoutSeq == 3)) {
            plain = true;
            continue;
        }
        CollectFormDenpyo(F.LayoutSeq, false);
        PrintForm(false, List_Denpyo[1], F.LayoutSeq, true);
    }
    if (plain) {
        CollectFormDenpyo(3, true);
        PrintForm(false, List_Denpyo[1], 3, true);
    }
    return 13;
}

// ---- recording --------------------------------------------------------------------

bool TDMQBSTNOHIN::PrepareIssue()
{
    // Sets MAX_TR_SEQ to the highest TR_SEQ present, or 0 for an empty table. It commits in a
    // transaction of its own before WriteRireki opens the next one, and the refresh lets
    // DM_CTRLINFO see the new value. The connection is declared outside the try so that the
    // handler can be given it.
    TFDConnection* C = nullptr;
    try {
        C = Connection();
        C->StartTransaction();
        C->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET MAX_TR_SEQ = (SELECT COALESCE(MAX(TR_SEQ), 0) FROM "
                                  "QB_TKRIREKI) WHERE REC_NO = 1"));
        C->Commit();
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        return true;
    } catch (const std::exception& E) {
        DMQB_MASTER->Exception_Transaction(E, C);
        return false;
    }
}

// Records the notes as issued: one QB_DVRIREKI row for each, and the printed mark on its slip. All
// notes of the list share one transaction, so a failure at any of them leaves none recorded.
// Answers true for an empty list.
bool TDMQBSTNOHIN::WriteRireki(const TNohin_DenpyoList& List)
{
    if (List.empty())
        return true;
    if (!PrepareIssue())
        return false;
    TFDConnection* C = nullptr;
    try {
        C = Connection();
        C->StartTransaction();
        // Issue numbers are read and used under the serialising row, so two
        // workstations recording the same slip take turns. While another
        // holds it the transaction is undone and the user asked to try
        // again; giving up leaves the printed notes unrecorded, as not yet
        // issued.
        if (!FLock->TakeDummyOrAsk(C, 1, MenuString().isEmpty() ? QStringLiteral("NOHIN") : MenuString(),
                                   TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID,
                                   QStringLiteral("他のクライアントで納品書の発行を記録中です。再試行しますか？")))
            return false;
        const bool peer = TLK_EXEINFO.PcRole == 1;
        // Read once before the loop, so that all notes of a run carry the same date and time.
        const int updDate = DateToYmd(GetPcDate());
        const int updTime = TimeToHms(GetPcTime());
        for (const TNohin_Denpyo& R : List) {
            // The issue number counts from 0 within a slip. MAX of no rows is null and stays null
            // after + 1, so COALESCE gives 0 for the first issue; with issues 0 and 1 present the
            // next is 2. The rows written earlier in this transaction count as well, so a slip
            // that occurs twice in the list gets two numbers.
            const int meisaiNo =
                C->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(MEISAI_NO) + 1, 0) FROM QB_DVRIREKI WHERE "
                                                "DENPYO_SEQ = :D_SEQ"),
                                 {R.Denpyo_Seq})
                    .toInt();
            int trSeq = 0, bilTrSeq = 0;
            // Notes on layouts 21 to 900000 also keep the numbers of the customer records they
            // were printed with. On other layouts both stay 0, which HistoryIntoRecord takes as no
            // stored record. A customer who is billed directly uses the same number twice, and no
            // second lookup is made.
            if (R.Denpyo_FormNo >= 21 && R.Denpyo_FormNo <= 900000) {
                trSeq = DMQB_MASTER->GetSeqNo_TKRIREKI_withInsert(TK_RIREKI_List, TOKU_MSTR_List, R.Cstm_CD);
                bilTrSeq = R.Bil_Cstm_Cd != R.Cstm_CD
                               ? DMQB_MASTER->GetSeqNo_TKRIREKI_withInsert(TK_RIREKI_List, TOKU_MSTR_List, R.Bil_Cstm_Cd)
                               : trSeq;
            }
            // The note is stored with all it was printed with, so that a later change to the
            // customer or the style does not alter the reprint. Some texts are cut shorter than in
            // the record: NOHINBI_TITLE to 8 characters, CMTX_TITLE to 26, SEIKYU_IKKATU_MSG to 46
            // and DLV_MSG to 80. A style column added to StyleIntoRecord must be added here too,
            // as the reprint reads it from this row.
            const QList<QPair<QString, QVariant>> cols = {
                {QStringLiteral("DENPYO_SEQ"), R.Denpyo_Seq},
                {QStringLiteral("MEISAI_NO"), meisaiNo},
                {QStringLiteral("TRD_YMD"), R.Trd_Ymd},
                {QStringLiteral("IS_TEISEI_SAKUJO"), R.R_IS_TEISEI_SAKUJO},
                {QStringLiteral("CSTM_CD"), R.Cstm_CD},
                {QStringLiteral("CSTM_NM"), R.Cstm_Nm},
                {QStringLiteral("BRANCH_NM"), R.Branch_Nm},
                {QStringLiteral("KND_DENPYO_INP"), R.R_KND_DENPYO_INP},
                {QStringLiteral("SLIP_NO"), R.Slip_No},
                {QStringLiteral("TRD_GAK"), R.Trd_Gak.ToDouble()},
                {QStringLiteral("UPD_DATE"), updDate},
                {QStringLiteral("UPD_TIME"), updTime},
                {QStringLiteral("POSTNO"), R.Cstm_PostNo},
                {QStringLiteral("ADDRESS1"), R.Cstm_Address1},
                {QStringLiteral("ADDRESS2"), R.Cstm_Address2},
                {QStringLiteral("ADDRESS3"), R.Cstm_Address3},
                {QStringLiteral("PHONENO"), R.Cstm_TelNo},
                {QStringLiteral("KND_KEISHO"), R.Knd_Keisho},
                {QStringLiteral("JISYA_NM1"), R.Jisya_Nm1},
                {QStringLiteral("JISYA_NM2"), R.Jisya_Nm2},
                {QStringLiteral("JISYA_DAIHYO_POST_NM"), R.Jisya_Daihyo_PostNm},
                {QStringLiteral("JISYA_DAIHYO_NM"), R.Jisya_Daihyo_Nm},
                {QStringLiteral("JISYA_POSTNO"), R.Jisya_PostNo},
                {QStringLiteral("JISYA_ADDRESS1"), R.Jisya_Add1},
                {QStringLiteral("JISYA_ADDRESS2"), R.Jisya_Add2},
                {QStringLiteral("JISYA_PHONENO"), R.Jisya_TelNo},
                {QStringLiteral("JISYA_FAXNO"), R.Jisya_FaxNo},
                {QStringLiteral("JISYA_TANTO_NM"), R.Tanto_Nm},
                {QStringLiteral("JISYA_URL"), R.JISYA_URL},
                {QStringLiteral("JISYA_EMAIL"), R.JISYA_EMAIL},
                {QStringLiteral("IS_PRT_JISYA_WITH_OVL"), R.IS_PRT_JISYA_WITH_OVL},
                {QStringLiteral("GOODS_CD_KETA"), R.Goods_Cd_Keta},
                {QStringLiteral("UR_SU_KETA"), R.Ur_Su_Keta},
                {QStringLiteral("UR_PRC_KETA"), R.Ur_Prc_Keta},
                {QStringLiteral("KND_GYO_SU"), R.Knd_Gyo_Su},
                {QStringLiteral("KND_DLV_SET"), R.Knd_Dlv_Set},
                {QStringLiteral("KND_SURYO_POS"), R.Knd_Suryo_Pos},
                {QStringLiteral("KND_SP_UNIT"), R.R_KND_SP_UNIT},
                {QStringLiteral("IS_PRT_BIL_CSTM"), R.Is_Prt_Bil_Cstm},
                {QStringLiteral("IS_PRT_POST"), R.Is_Prt_Post},
                {QStringLiteral("IS_PRT_PHONENO"), R.Is_Prt_PhonNo},
                {QStringLiteral("IS_PRT_TANTO"), R.Is_Prt_Tanto},
                {QStringLiteral("IS_PRT_GOODS_CD"), R.Is_Prt_Goods_Cd},
                {QStringLiteral("IS_PRT_TRADE"), R.Is_Prt_Trade},
                {QStringLiteral("IS_PRT_PRC"), R.Is_Prt_Prc},
                {QStringLiteral("IS_PRT_UTI_SOTO"), R.Is_Prt_Uti_Soto},
                {QStringLiteral("IS_PRT_SET_GOODS"), R.Is_Prt_Set_Goods},
                {QStringLiteral("IS_PRT_MEISAI_CMTX"), R.Is_Prt_Meisai_Cmtx},
                {QStringLiteral("IS_PRT_SHOKEI"), R.Is_Prt_Shokei},
                {QStringLiteral("IS_ZERO_SUP"), R.Is_Zero_Sup},
                {QStringLiteral("IS_PRT_MEISAI_OTLN"), R.Is_Prt_Meisai_Otln},
                {QStringLiteral("IS_PRT_SHOHYO"), R.Is_Prt_Shohyo},
                {QStringLiteral("IS_PRT_TANTO_INKAN"), R.Is_Prt_Tanto_Inkan},
                {QStringLiteral("DLV_TITLE1"), R.Denpyo_Title1},
                {QStringLiteral("DLV_TITLE2"), R.Denpyo_Title2},
                {QStringLiteral("DLV_TITLE3"), R.Denpyo_Title3},
                {QStringLiteral("DLV_TITLE4"), R.Denpyo_Title4},
                {QStringLiteral("NOHINBI_TITLE"), R.Nohinbi_Title.left(8)},
                {QStringLiteral("GOODS_NM_TITLE"), R.Goods_CD_Title},
                {QStringLiteral("TRD_GR_SEQ"), R.TRD_GR_SEQ},
                {QStringLiteral("CMTX_TITLE"), R.Cmtx_Title.left(26)},
                {QStringLiteral("SEIKYU_IKKATU_MSG"), R.Seikyu_Ikkatu_Msg.left(46)},
                {QStringLiteral("DLV_MSG"), R.Dlv_Msg.left(80)},
                {QStringLiteral("DLV_FONT"), R.Dlv_Font},
                {QStringLiteral("SURYO_FONT_SIZE"), R.Suryo_Font_Size},
                {QStringLiteral("MEISAI_OTLN_FONT_SIZE"), R.Meisai_Font_Size},
                {QStringLiteral("OTH_FONT_SIZE"), R.Oth_Font_Size},
                {QStringLiteral("LAYOUT_SEQ"), R.Denpyo_FormNo},
                {QStringLiteral("TR_SEQ"), trSeq},
                {QStringLiteral("BIL_TR_SEQ"), bilTrSeq},
                {QStringLiteral("KND_INP_SYSTEM"), peer ? 1 : 0},
                {QStringLiteral("PC_ID"), peer && NohinLocalIP() ? NohinLocalIP()().left(15) : QString()},
                {QStringLiteral("KND_TEMPDATA"), peer ? 1 : 0},
            };
            C->ExecInsert(QStringLiteral("QB_DVRIREKI"), cols);
            // Marks the slip as having had its delivery note printed, in the same transaction as
            // the history row, so the two cannot disagree.
            C->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_PRT_DLV = 1 WHERE DENPYO_ID = :D_ID"), {R.Denpyo_Id});
        }
        // Within the transaction: the peer PCs learn of the change exactly
        // when the history is there; on a peer PC its status tells that it
        // holds data not yet sent.
        DMQB_MASTER->SetMasterUpdate(false);
        C->Commit();
    } catch (const std::exception& E) {
        DMQB_MASTER->Exception_Transaction(E, C);
        return false;
    }
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    return true;
}

// ---- the issue history ------------------------------------------------------------------

QString TDMQBSTNOHIN::RirekiWhere(const TLK_APIPDT& C, int LastDlv, bool Joined)
{
    // Writes the conditions for the history queries. Joined continues an existing WHERE and tests
    // the date of the slip; otherwise the text opens the WHERE itself and tests the date stored
    // with the issue. The optional parameters named here must match those set in BindRireki,
    // condition for condition.
    const QString r = Joined ? QStringLiteral("R.") : QString();
    QString w = Joined ? QStringLiteral(" AND (D.TRD_YMD BETWEEN :ST_TRD_YMD AND :ED_TRD_YMD) ")
                       : QStringLiteral(" WHERE (R.TRD_YMD BETWEEN :ST_TRD_YMD AND :ED_TRD_YMD) ");
    if (C.Cstm_CD != -1)
        w += QStringLiteral(" AND (%1CSTM_CD = :CSTM_CD) ").arg(r);
    if (!C.Is_Dsp_Muko)
        w += QStringLiteral(" AND (R.IS_TEISEI_SAKUJO = :IS_TEISEI_SAKUJO) ");
    // Keeps the latest issue of each slip: of issues 0, 1 and 2 the row with 2 remains.
    if (LastDlv == 1)
        w += QStringLiteral(" AND R.MEISAI_NO = (SELECT MAX(MEISAI_NO) FROM QB_DVRIREKI WHERE DENPYO_SEQ = R.DENPYO_SEQ) ");
    return w;
}

namespace {

// Sets the parameters that RirekiWhere put into the text, under the same conditions. A date of -1
// means no limit and becomes 0 at the start or 99999999 at the end, so the BETWEEN can stay in the
// statement.
void BindRireki(TFDQuery* Q, const TLK_APIPDT& C)
{
    Q->ParamByName(QStringLiteral("ST_TRD_YMD"))->SetAsInteger(C.St_Trd_YMD == -1 ? 0 : C.St_Trd_YMD);
    Q->ParamByName(QStringLiteral("ED_TRD_YMD"))->SetAsInteger(C.Ed_Trd_YMD == -1 ? 99999999 : C.Ed_Trd_YMD);
    if (C.Cstm_CD != -1)
        Q->ParamByName(QStringLiteral("CSTM_CD"))->SetAsInteger(C.Cstm_CD);
    if (!C.Is_Dsp_Muko)
        Q->ParamByName(QStringLiteral("IS_TEISEI_SAKUJO"))->SetAsInteger(0);
}

} // namespace

// Opens the history list and leaves qryRireki open for the caller to read; EndRirekiList closes
// it. The inner join drops issues whose slip no longer exists, while the outer join keeps those
// whose layout has been deleted, with an empty LAYOUT_NM. Answers whether there is a row.
bool TDMQBSTNOHIN::MakeRirekiList(TLK_APIPDT LK_APIPDT)
{
    LoadDefaultLayout();
    qryRireki->Close();
    qryRireki->Connection = Connection();
    qryRireki->SQL->SetText(
        QStringLiteral("SELECT R.*, D.DENPYO_ID, D.TRD_YMD AS D_TRD_YMD, D.SLIP_NO AS D_SLIP_NO, "
                       "D.KND_DENPYO_INP AS D_KND_DENPYO_INP, D.CSTM_NM AS D_CSTM_NM, D.BRANCH_NM AS D_BRANCH_NM, "
                       "D.KW_TRD_GAK, D.DENPYO_OTLN, D.R_SEQNO, D.INP_DATE, D.IS_MUKO, P.LAYOUT_NM "
                       "FROM QB_DVRIREKI R INNER JOIN QB_URDENPYO D ON (R.DENPYO_SEQ = D.DENPYO_SEQ) "
                       "LEFT OUTER JOIN QB_PRLAYOUT P ON (P.LAYOUT_SEQ = R.LAYOUT_SEQ) WHERE (1 = 1) ")
        + RirekiWhere(LK_APIPDT, iLastDlv, true) + QStringLiteral(" ORDER BY D.TRD_YMD, D.DENPYO_SEQ, R.MEISAI_NO "));
    BindRireki(qryRireki, LK_APIPDT);
    qryRireki->Open();
    return !qryRireki->Eof();
}

void TDMQBSTNOHIN::EndRirekiList()
{
    if (qryRireki->Active())
        qryRireki->Close();
}

void TDMQBSTNOHIN::HistoryIntoRecord(TNohin_Denpyo& R, TFDQuery* H)
{
    // The note as it was issued: the style, the addresses, the slip number
    // and the layout of that issue, whatever the masters say today. The
    // staff stays the slip's own: the stored name only documents the issue.
    StyleIntoRecord(R, H);
    R.Is_DenTyo = true;
    R.Denpyo_FormNo = NohinInt(H, "LAYOUT_SEQ");
    R.Slip_No = NohinStr(H, "SLIP_NO", 6);
    R.Cstm_Nm = NohinStr(H, "CSTM_NM", 32);
    R.Branch_Nm = NohinStr(H, "BRANCH_NM", 32);
    R.Cstm_PostNo = NohinStr(H, "POSTNO", 10);
    R.Cstm_Address1 = NohinStr(H, "ADDRESS1", 40);
    R.Cstm_Address2 = NohinStr(H, "ADDRESS2", 40);
    R.Cstm_Address3 = NohinStr(H, "ADDRESS3", 40);
    R.Cstm_TelNo = NohinStr(H, "PHONENO", 20);
    R.Knd_Keisho = NohinInt(H, "KND_KEISHO");
    R.JISYA_URL = NohinStr(H, "JISYA_URL", 128);
    R.JISYA_EMAIL = NohinStr(H, "JISYA_EMAIL", 128);
    R.Ur_Su_Keta = NohinInt(H, "UR_SU_KETA");
    R.Ur_Prc_Keta = NohinInt(H, "UR_PRC_KETA");
    const int tr = NohinInt(H, "TR_SEQ");
    const int btr = NohinInt(H, "BIL_TR_SEQ");
    // A number of 0 means that no customer record was stored with the issue. The record then stays
    // empty, and the note relies on the address columns read above.
    if (tr > 0)
        R.Cstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_bySeq(TK_RIREKI_List, tr);
    if (btr > 0) {
        R.BilCstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_bySeq(TK_RIREKI_List, btr);
        // AddDenpyoRec filled these fields while the billing record was still empty, so they are
        // copied again from the one just found.
        const TTKRIREKI_Rec& B = R.BilCstm_Rec;
        R.Bil_Cstm_PostNo = QBFixedText(B.POSTNO);
        R.Bil_Cstm_Address1 = QBFixedText(B.ADDRESS1);
        R.Bil_Cstm_Address2 = QBFixedText(B.ADDRESS2);
        R.Bil_Cstm_Address3 = QBFixedText(B.ADDRESS3);
        R.Bil_Cstm_Nm = QBFixedText(B.Cstm_Nm);
        R.Bil_Branch_Nm = QBFixedText(B.BRANCH_NM);
        R.Bil_Knd_Keisho = B.KND_KEISHO;
        R.Bil_Cstm_TelNo = QBFixedText(B.PHONENO);
    }
}

// Adds a note for each history row, reading amounts and lines from the slip as it is now and the
// style and addresses from the history. Each row gives one note, so a slip with three issues in H
// appears three times.
void TDMQBSTNOHIN::AddReprints(TFDQuery* H)
{
    for (; !H->Eof(); H->Next()) {
        TFDQuery Q;
        Q.Connection = Connection();
        Q.SQL->SetText(NohinSlipColumns()
                       + QStringLiteral("FROM QB_URDENPYO D, QB_URMEISAI M WHERE D.DENPYO_ID = M.DENPYO_ID AND "
                                        "D.DENPYO_SEQ = :S ORDER BY M.MEISAI_NO"));
        Q.ParamByName(QStringLiteral("S"))->SetAsInteger(NohinInt(H, "DENPYO_SEQ"));
        Q.Open();
        if (Q.Eof())
            continue; // the slip is gone: no kept copy
        // This order is needed. AddDenpyoRec makes the note, HistoryIntoRecord then puts the
        // issued style over today's, and after that the lines are added, because AddMeisaiRec
        // takes the set-line rule and the trade name group from the note. The query is still on
        // its first row, so the loop below does not miss a line.
        AddDenpyoRec(&Q, false);
        HistoryIntoRecord(List_Denpyo[0].back(), H);
        for (; !Q.Eof(); Q.Next())
            AddMeisaiRec(&Q);
    }
}

// Marks the forms again from the finished records. While a reprint is built, AddDenpyoRec marks
// the layout that would be used today, before HistoryIntoRecord sets the issued one; without this
// reset, forms that no note uses would be run.
void TDMQBSTNOHIN::MarkFormsOfRecords()
{
    lstForm.clear();
    for (TNohin_Form& F : List_Form)
        F.IsUsed = false;
    for (const TNohin_Denpyo& R : List_Denpyo[0])
        MarkFormUsed(R.Denpyo_FormNo);
}

// Builds the reprints for the conditions and asks on which form they are to be printed. Answers
// "EOF" when there is nothing to print, also when all the slips found are gone, "CAN" when the
// user cancels and "OK" otherwise.
QString TDMQBSTNOHIN::MakeRirekiPrtList(TLK_APIPDT LK_APIPDT, bool LK_IsPrt)
{
    LoadDefaultLayout();
    TK_RIREKI_List.clear();
    DMQB_MASTER->Make_List_TKRIREKI(TK_RIREKI_List, false);
    ClearDenpyoLists();
    lstForm.clear();
    OpenInitialWords();
    TFDQuery H;
    H.Connection = Connection();
    H.SQL->SetText(QStringLiteral("SELECT R.* FROM QB_DVRIREKI R") + RirekiWhere(LK_APIPDT, iLastDlv, false)
                   + QStringLiteral(" ORDER BY R.TRD_YMD, R.DENPYO_SEQ, R.MEISAI_NO"));
    BindRireki(&H, LK_APIPDT);
    H.Open();
    if (H.Eof())
        return QStringLiteral("EOF");
    AddReprints(&H);
    MarkFormsOfRecords();
    if (List_Denpyo[0].empty())
        return QStringLiteral("EOF");
    TKndForm kind = TKndForm::KfIsSameForm;
    std::unique_ptr<TFMQBWNCHGFORM> f(new TFMQBWNCHGFORM(nullptr));
    if (f->Execute(TKndPrt::KplsDlv, lstForm, LK_IsPrt, kind) != 13)
        return QStringLiteral("CAN");
    // Decides how the print groups the notes: 1 puts each on the layout it was issued on, 0
    // gathers those without a fixed form on layout 3. After a cancel the earlier value stays.
    iVRM = kind == TKndForm::KfIsSameForm ? 1 : 0;
    return QStringLiteral("OK");
}

// Rebuilds a single issue, named by slip and issue number, and sets iVRM so that it appears on its
// own layout. Answers false when the issue or its slip is not there.
bool TDMQBSTNOHIN::MakeRirekiDenpyo(int D_Seq, int M_No)
{
    LoadDefaultLayout();
    TK_RIREKI_List.clear();
    DMQB_MASTER->Make_List_TKRIREKI(TK_RIREKI_List, false);
    ClearDenpyoLists();
    OpenInitialWords();
    TFDQuery H;
    H.Connection = Connection();
    H.SQL->SetText(QStringLiteral("SELECT R.* FROM QB_DVRIREKI R WHERE R.DENPYO_SEQ = :D AND R.MEISAI_NO = :M"));
    H.ParamByName(QStringLiteral("D"))->SetAsInteger(D_Seq);
    H.ParamByName(QStringLiteral("M"))->SetAsInteger(M_No);
    H.Open();
    AddReprints(&H);
    MarkFormsOfRecords();
    iVRM = 1;
    return !List_Denpyo[0].empty();
}

// ---- preview of one issue, with paging through the list ------------------------------

void TDMQBSTNOHIN::CFDbClick(const QList<QPair<int, int>>& Rows, int& Index, TComponent* FormOwner)
{
    // Rows holds pairs of slip and issue number, and Index is moved along as the user pages, so
    // the caller can read from it where the user ended.
    if (Index < 0 || Index >= Rows.size())
        return;
    if (!MakeRirekiDenpyo(Rows[Index].first, Rows[Index].second))
        return; // the slip is gone
    LoadLayoutInfo(Rows[Index].first, Rows[Index].second, 0);
    TNohinPrinterKeeper keeper;
    // The window can be freed while this method is still running; the QPointer then turns null,
    // which the callback and the loop test before they use it.
    QPointer<TFMQBPreForm> pf(new TFMQBPreForm(FormOwner));
    pf->PrinterNM = PRT_INFO.Printer;
    pf->sFormCaption = QStringLiteral("納品書の問合せ");
    bool end = false;
    int motions = 0;
    // The preview shows the overlay; an output for printing takes the
    // paper of the print dialog.
    int paper = 2;
    int lastPaper = 0;
    // A print the dialog answered with a file: written once the window's
    // output has ended, then the window shows the note again.
    bool writeFile = false;
    bool fileOnly = false;
    pf->After_Motion = [&, this](TObject*) {
        // Counted before the test for the window, so that the loop sees that something happened
        // even if the window is gone.
        ++motions;
        if (!pf)
            return;
        const Word code = pf->Return();
        pf->qprv->SetQRPrinter(nullptr);
        // The printer chosen in the window becomes the stored printer of
        // the layout on this computer.
        TPrinter_Rec P;
        P.KND_FORM = 1;
        P.LAYOUT_SEQ = iLayoutSeq;
        DMQB_MASTER->GetPrinter(P);
        // Saved when the window names a printer that differs from the stored one. In the cloud
        // edition one remote printer is left out, so choosing it does not replace the stored
        // printer.
        if (!pf->PrinterNM.isEmpty() && QBFixedText(P.SOFU_PRINTER) != pf->PrinterNM
            && !(IsCloudEdition() && pf->PrinterNM.contains(QStringLiteral("SkyPDF RemotePrint")))) {
            QBSetFixed(P.SOFU_PRINTER, pf->PrinterNM.left(64));
            DMQB_MASTER->SetPrinter(P);
        }
        EndPreview();
        if (code == 42) {
            // Printing: the print dialog first. Its paper is the paper of
            // the output that the window then prints, or that goes into
            // the PDF file; a cancelled dialog prints nothing and the note
            // is shown again.
            const Word key = pf->AskPrintDialog(lastPaper, &fileOnly);
            if (WritesPdfFile(key, fileOnly)) {
                // The window must not print as well: the file is written by the loop after the
                // present output has ended, not from inside this callback.
                pf->bNeedPrint = false;
                writeFile = true;
            } else if (key == 13) {
                paper = lastPaper;
                TPrinter_Rec Q;
                Q.KND_FORM = 1;
                Q.LAYOUT_SEQ = iLayoutSeq;
                DMQB_MASTER->GetPrinter(Q);
                if (!QBFixedText(Q.SOFU_PRINTER).isEmpty())
                    pf->SetPrinterName(QBFixedText(Q.SOFU_PRINTER));
            } else {
                pf->bNeedPrint = false;
            }
            return;
        }
        if (code == 35) {
            end = true;
            return;
        }
        // Code 33 goes one row back and 34 one row on; any other code shows the same row again. At
        // row 0, code 33 gives -1: the message appears and the clamp returns to 0, so the first
        // note is shown again.
        int to = Index + (code == 33 ? -1 : code == 34 ? 1 : 0);
        if (to < 0 || to >= Rows.size()) {
            InfoMessage(QStringLiteral("該当する伝票がありません。"));
            to = std::clamp(to, 0, int(Rows.size()) - 1);
        }
        Index = to;
        // Replaces List_Denpyo[0] while the loop below is still inside PrintForm. If the slip is
        // gone the list is empty, and the loop ends at its next turn.
        MakeRirekiDenpyo(Rows[Index].first, Rows[Index].second);
        LoadLayoutInfo(Rows[Index].first, Rows[Index].second, 0);
    };
    pf->ExecuteDlgPrint(QStringLiteral("納品書（控）"), true, QStringLiteral("納品書（控）"), QStringLiteral("NOHIN"),
                        iLayoutSeq);
    while (!end && pf) {
        if (List_Denpyo[0].empty())
            break;
        const int before = motions;
        BeginPreview();
        FPreviewControl = pf->qprv;
        // A paper other than 2 lasts for one pass: the print action sets it from the dialog, this
        // pass uses it, and 2 is put back at once so that the next display has the overlay again.
        Knd_Paper = paper;
        paper = 2;
        // A copy, and not a reference into List_Denpyo[0]: the callback rebuilds that list during
        // PrintForm when the user pages, and the note being shown would vanish under the report.
        const TNohin_DenpyoList one{List_Denpyo[0].front()};
        PrintForm(false, one, one.front().Denpyo_FormNo, true);
        // Cleared before the file is written below, as PrintForm would otherwise send that output
        // to the preview window.
        FPreviewControl = nullptr;
        EndPreview();
        if (writeFile) {
            writeFile = false;
            Knd_Paper = lastPaper;
            PrintFormToPdf(one, one.front().Denpyo_FormNo, fileOnly);
        }
        // A run that ended without an action of the window (nothing could
        // be shown) ends the loop.
        if (motions == before)
            break;
    }
    // A window the user closed has freed itself (or is about to).
    if (pf && pf->isVisible()) {
        // The callback refers to local variables of this method. It is taken off before closing,
        // so that the window cannot call it after those variables are gone.
        pf->After_Motion = nullptr;
        pf->Close();
    }
}
