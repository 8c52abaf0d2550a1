/*
 * Runs the customer ledger screen, in which six pages edit one shared record, FRec, beside OldRec,
 * the copy it is compared with. ReadRec fills FRec from QB_TOKUMSTR through a table of columns,
 * and StoredColumns turns it back into the values to write. IsRecChanged and StoreRows both work
 * from StoredColumns, so what counts as a change and what is written stay in step. CheckRec and
 * CheckBeforeStore can refuse a store and put the focus on the field concerned. The balances and
 * the billing target flag stay outside StoredColumns and are handled separately.
 */
#include "masters/QBRCTOKU.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssTabControl.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_CTRLINFONumber.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBDMCstm.h"
#include "masters/QBDMTOKU.h"
#include "masters/QBWNCSTMFORM.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include "masters/QBRCCSTMKIHON.h"
#include "masters/QBRCCSTMRENRAKU.h"
#include "masters/QBRCCSTMUri.h"
#include "masters/QBRCCSTMSEIKYU.h"
#include "masters/QBRCCSTMNYUKIN.h"
#include "masters/QBRCCSTMOPTION.h"

#include <QApplication>
#include <memory>

namespace {

// Tab captions in the order in which CreatePages builds the frames; CheckRec and CheckBeforeStore
// use a caption and a frame of the same index together.
const char16_t* const rctokuCaptions[] = {u"基本情報", u"連絡先等", u"売掛･売上", u"請求書等", u"入金約定", u"特記事項"};

// An amount as a query value: whole amounts go as integers and only those with a fraction as
// doubles, so a large whole amount does not pass through floating point.
QVariant rctokuAmount(Currency v)
{
    // Raw() counts in units of 1/Scale, so a remainder of zero means there is no fraction.
    if (v.Raw() % Currency::Scale == 0)
        return QVariant::fromValue(static_cast<qlonglong>(v.Raw() / Currency::Scale));
    return v.ToDouble();
}

// Wraps FixedToStr so that the table's lambdas can return a QString, which converts to QVariant.
QString rctokuText(const char16_t* F, int Max)
{
    return FixedToStr(F, Max);
}

// The columns every customer store writes, with the record fields they
// come from, in one table for the reading and the store.
struct TTokuColumn {
    // Both the field name looked up in ReadRec's result and the column name written by
    // StoredColumns.
    const char* Column;
    // Gives the record's value in the form handed to the query; StoredColumns calls it for the
    // columns written as they stand.
    QVariant (*Get)(const TQB_Toku_Rec&);
    // Puts the value of an open query's field into the record; ReadRec calls it for each entry of
    // the table, including the read-only ones.
    void (*Set)(TQB_Toku_Rec&, TField*);
};

// A fixed-length text column. MAX is given to both directions, so it has to fit the record field:
// too large a value would reach past the array.
#define TXT(COL, FLD, MAX)                                                                                             \
    TTokuColumn{COL, [](const TQB_Toku_Rec& r) -> QVariant { return rctokuText(r.FLD, MAX); },                        \
                [](TQB_Toku_Rec& r, TField* f) { StrToFixed(r.FLD, MAX, f->GetAsString()); }}
// An integer column, copied unchanged both ways; codes such as 0 or a negative value get their
// stored form in StoredColumns, not here.
#define INT(COL, FLD)                                                                                                  \
    TTokuColumn{COL, [](const TQB_Toku_Rec& r) -> QVariant { return r.FLD; },                                          \
                [](TQB_Toku_Rec& r, TField* f) { r.FLD = f->GetAsInteger(); }}
// A money column: read as Currency, written through rctokuAmount.
#define CUR(COL, FLD)                                                                                                  \
    TTokuColumn{COL, [](const TQB_Toku_Rec& r) -> QVariant { return rctokuAmount(r.FLD); },                           \
                [](TQB_Toku_Rec& r, TField* f) { r.FLD = f->GetAsCurrency(); }}

// Read and written as they stand (the stored forms that differ are set
// after these).
const std::vector<TTokuColumn>& rctokuColumns()
{
    // Built once, on the first call. The position matters: StoredColumns writes the entries before
    // the read-only mark by index, up to rctokuWrittenAsIs. A column added to the first group must
    // raise that constant by one, or the last entry of the group is no longer written. One added
    // to the second group is only read until StoredColumns or StoreRows writes it.
    static const std::vector<TTokuColumn> cols{
        TXT("CORPORATE_NO", CORPORATE_NO, 13), TXT("CSTM_NM", CSTM_NM, 32), TXT("CSTM_NM2", CSTM_NM2, 20),
        TXT("CSTM_KANA", CSTM_KANA, 40), TXT("INITIAL_WORD", CSTM_INITIAL, 2), TXT("BRANCH_NM", BRANCH_NM, 32),
        TXT("BRANCH_KANA", BRANCH_KANA, 40), INT("KND_KEISHO", KND_KEISHO), TXT("UTIWAKE", UTIWAKE, 20),
        INT("START_YMD", START_YMD), INT("INP_YMD", TRADE_YMD), TXT("DAIHYO_POST_NM", BOSS_POSITION_NM, 20),
        TXT("DAIHYO_NM", BOSS_NM, 24), INT("DAIHYO_BIRTH_YMD", BOSS_BIRTH_YMD), INT("IS_MAN", KND_MAN),
        TXT("POSTNO", POST_NO, 10), TXT("ADDRESS1", ADDRESS1, 40), TXT("ADDRESS2", ADDRESS2, 40),
        TXT("ADDRESS3", ADDRESS3, 40), TXT("PHONENO", TEL1, 20), TXT("PHONENO2", TEL2, 20), TXT("FAXNO", FAX, 20),
        TXT("URL", URL, 128), TXT("EMAIL", EMAIL, 128), INT("IS_TEL", IS_TEL), INT("IS_FAX", IS_FAX),
        INT("IS_EMAIL", IS_EMAIL), TXT("AITE_POST_NM", AITE_POSITION_NM, 20), TXT("AITE_NM", AITE_NM, 24),
        TXT("AITE_TEL1", AITE_TEL1, 20), TXT("AITE_TEL2", AITE_TEL2, 20), TXT("AITE_EMAIL", AITE_EMAIL, 128),
        CUR("MAX_SAIKEN_GAK", MAX_SAIKEN_GAK), INT("IS_JAPAN", IS_TOKU_JAPAN), INT("KND_TRDAMNT_HASU", KND_TOKU_HASU),
        INT("IS_USE_PRC_RIT", IS_USE_PRC_RIT), INT("PRC_RIT", PRC_RIT), TXT("MEMO1", TOKU_MEMO1, 24),
        TXT("MEMO2", TOKU_MEMO2, 24), TXT("MEMO3", TOKU_MEMO3, 24), INT("IS_BIL_PRT", IS_BIL_PRT),
        INT("IS_BIL_SOFU_PRT", IS_BIL_SOFU_PRT), INT("IS_BANK_KOBETU", IS_BANK_KOBETU), INT("BIL_BANK_NO1", BIL_BANK_NO1),
        INT("BIL_BANK_NO2", BIL_BANK_NO2), INT("BIL_BANK_NO3", BIL_BANK_NO3),
        INT("IS_FURIKOMI_IRAI_PRT", IS_FURIKOMI_IRAI_PRT), INT("FURIKOMI_IRAI_BANK_SEQ", FURIKOMI_IRAI_BANK_SEQ),
        TXT("FURIKOMI_IRAI_KANA", FURIKOMI_IRAI_KANA, 40), INT("BIL_DAY1", RCV_CLOSE1), INT("RCV_PAY_DAY1", RCV_DAY1),
        INT("BIL_DAY2", RCV_CLOSE2), INT("RCV_PAY_DAY2", RCV_DAY2), INT("IS_DRF_RIT", IS_RCV_RATE),
        CUR("RCV_MAX_GAK", RCV_MAX_GAK), INT("RCV_1111_RIT", RCV_1111_RIT), INT("RCV_1112_RIT", RCV_1112_RIT),
        INT("RCV_AUTO_RIT", RCV_AUTO_RIT), INT("RCV_DRFT_RIT", RCV_DRFT_RIT), INT("DRF_SIGHT", RCV_DRFT_DAY),
        INT("IS_RCV_AITE_CHARGE", IS_RCV_AITE_CHARGE), INT("KND_RCV_HOLIDAY", KND_RCV_HOLIDAY),
        TXT("SAIKEN_KBN", SAIKEN_KBN, 30), INT("DLV_LAYOUT_SEQ", DLV_LAYOUT_SEQ), INT("BIL_LAYOUT_SEQ", BIL_LAYOUT_SEQ),
        INT("IS_USE_KAKE", IS_USE_KAKE), INT("IS_USE_GENKIN", IS_USE_GENKIN),
        // Read only: the stored forms below write them.
        INT("KND_CSTM", KND_CSTM), INT("CSTM_CD", QB_TOKU_CD), INT("TANTO_CD", UR_STAFF_CD), INT("CSTM_CAT", CSTM_CAT),
        CUR("TODAY_ZAN", UR_ZAN), CUR("TODAY_DRF_ZAN", UR_DRFT_ZAN), INT("KND_CMTX_SHIFT", KND_TOKU_CMTX_SHIFT),
        INT("KND_CMTX_HASU", KND_TOKU_CMTX_HASU), INT("KIND", KIND_JIGYO), INT("BIL_CSTM_CD", BIL_CSTM_CD),
        INT("SIGHT1", RCV_SIGHT1), INT("SIGHT2", RCV_SIGHT2), INT("KND_RCV1", KND_RCV1), INT("KND_RCV2", KND_RCV2),
        INT("RCV_OVERPAYSELKND", RCV_OVERPAYSELKND), INT("DSP_ORDER", DSP_ORDER), INT("IS_BIL_TARGET", IS_BIL_TARGET)};
    return cols;
}
// The first columns of the table are written as they stand; the rest are
// read only.
constexpr int rctokuWrittenAsIs = 67;

#undef TXT
#undef INT
#undef CUR

// The collection month as stored. A payment day before the closing day cannot fall in the closing
// month, so a sight of 0 becomes 1: closing day 20 with payment day 10 gives 1, while closing day
// 20 with payment day 31 stays 0.
int rctokuSight(int Sight, int Day, int Close)
{
    if (Sight == 0 && Day < Close)
        return 1;
    // A negative sight is stored as 0, even when the payment day lies before the closing day,
    // because only an exact 0 is raised above.
    return Sight < 0 ? 0 : Sight;
}

} // namespace

// DoCreate comes last and is called from here rather than from the base constructor: only now do
// virtual calls reach this class's overrides, and DMQBDMTOKU already exists for them.
TFMQBRCTOKU::TFMQBRCTOKU(TComponent* AOwner) : TFMQBRCCstmBase(CstmSide(true), AOwner)
{
    SetName(QStringLiteral("FMQBRCTOKU"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCTOKU"));
    SetCaption(QStringLiteral("得意先台帳"));
    btnF5->OnClick = [this](TObject*) { btnF5Click(); };
    DMQBDMTOKU = new TDMQBDMTOKU(this);
    DoCreate();
}

// DoDestroy is called here while the object is still a TFMQBRCTOKU; in the base destructor,
// virtual calls would no longer reach the overrides of this class.
TFMQBRCTOKU::~TFMQBRCTOKU()
{
    DoDestroy();
}

// An index outside 0 to 5 gives an empty caption.
QString TFMQBRCTOKU::PageCaption(int Index) const
{
    return Index >= 0 && Index < 6 ? QString::fromUtf16(rctokuCaptions[Index]) : QString();
}

QWidget* TFMQBRCTOKU::PageFrame(int Index) const
{
    return Frames[Index];
}

// The order is fixed by other code: ShowPage and PageF2 cast frame 0 to TFRMRcKihon and frame 3 to
// TFRMRcSeikyu without a check, and the captions follow the same order. Moving a page means
// changing those places too.
void TFMQBRCTOKU::CreatePages()
{
    Frames.Pages = {
        TFRM_001::Create<TFRMRcKihon>(this, pnlTab),
        TFRM_001::Create<TFRMRcRenraku>(this, pnlTab),
        TFRM_001::Create<TFRMRcCstmUri>(this, pnlTab),
        TFRM_001::Create<TFRMRcSeikyu>(this, pnlTab),
        TFRM_001::Create<TFRMRcNyukin>(this, pnlTab),
        TFRM_001::Create<TFRMRcOption>(this, pnlTab)
    };
    Frames.Prepare();
}

// The first page is told whether the menu right allows output before it is shown. The last
// argument is true while the screen is in display mode.
void TFMQBRCTOKU::ShowPage(int Index)
{
    if (Index == 0 && Frames[0])
        static_cast<TFRMRcKihon*>(Frames[0])->SetIsCanOutPut(CanOutputMenu(FMenuID));
    Frames.Show(Index, pnlTab, FRec, Mode() == IsDsp);
}

// F2 is passed on only by the first page and the invoicing page; on the other tabs it does
// nothing.
void TFMQBRCTOKU::PageF2()
{
    const int idx = TabMain->TabIndex();
    if (idx == 0 && Frames[0])
        static_cast<TFRMRcKihon*>(Frames[0])->Input_btnF2Click();
    if (idx == 3 && Frames[3])
        static_cast<TFRMRcSeikyu*>(Frames[3])->Input_btnF2Click();
    (void)idx;
}

// Name and branch joined by a full-width slash, or the name alone when the branch is empty.
QString TFMQBRCTOKU::CstmName(const TLK_TokuRec& LK_Rec)
{
    const QString name = FixedToStr(LK_Rec.CSTM_Rec.CSTM_NM);
    const QString branch = FixedToStr(LK_Rec.CSTM_Rec.BRANCH_NM);
    return branch.isEmpty() ? name : name + QStringLiteral("／") + branch;
}

void TFMQBRCTOKU::DspCstmName(const QString& AName)
{
    pnlName->SetCaption(AName);
}

QString TFMQBRCTOKU::RecName() const
{
    return FixedToStr(FRec.CSTM_Rec.CSTM_NM);
}

// Looks a customer up by code and returns its name and branch. Both texts are emptied when nothing
// is found, so a caller never keeps the names of an earlier code.
bool TFMQBRCTOKU::ExistTokCode(int iCode, bool bOyako, QString& sTokNa, QString& sEigyoNa, bool DoCheckLinkCD)
{
    TFDQuery q;
    q.ConnectionName = DMConnectionName();
    // With bOyako only a customer that bills itself is found: code 100 with billing code 200 is
    // left out, with billing code 100 it is found.
    q.SQL->SetText(QStringLiteral("SELECT M.CSTM_CD, M.CSTM_NM, M.BRANCH_NM FROM QB_TOKUMSTR M INNER JOIN QB_TOKULINK L"
                                  " ON M.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD WHERE M.CSTM_CD = :CSTM_CD")
                   + (bOyako ? QStringLiteral(" AND M.CSTM_CD = M.BIL_CSTM_CD") : QString()));
    // Without the link check the join still stands, so the customer needs a QB_TOKULINK row under
    // link code -1.
    q.ParamByName(QStringLiteral("LINK_CD"))->AsInteger = DoCheckLinkCD ? TLK_EXEINFO.LinkCd : -1;
    q.ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = iCode;
    q.Open();
    const bool found = !q.Eof();
    sTokNa = found ? q.FieldByName(QStringLiteral("CSTM_NM"))->GetAsString() : QString();
    sEigyoNa = found ? q.FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString() : QString();
    q.Close();
    return found;
}

void TFMQBRCTOKU::InitRec()
{
    DMRCCstm->MakeInitCstmRec(FRec);
}

// Loads a customer into FRec. It starts from the initial record, so nothing of the customer shown
// before remains, whether or not the row is found.
void TFMQBRCTOKU::ReadRec(int Code)
{
    DMRCCstm->MakeInitCstmRec(FRec);
    TFDQuery q;
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT * FROM QB_TOKUMSTR WHERE CSTM_CD =:PCSTM_CD"));
    q.ParamByName(QStringLiteral("PCSTM_CD"))->AsInteger = Code;
    q.Open();
    if (q.Eof()) {
        // Gone meanwhile: the store then reports the change of another client.
        FRec.CSTM_Rec.QB_TOKU_CD = Code;
        return;
    }
    TQB_Toku_Rec& r = FRec.CSTM_Rec;
    // Every entry is read here, the read-only ones too, so each column named in the table must
    // exist in QB_TOKUMSTR.
    for (const TTokuColumn& c : rctokuColumns())
        c.Set(r, q.FieldByName(QString::fromLatin1(c.Column)));
    const QString text = q.FieldByName(QStringLiteral("CSTM_TEXT"))->GetAsString();
    q.Close();
    // The stored notes are split into lines and joined again, giving CSTMTEXT the same form that
    // StoredColumns produces. Otherwise the notes could look changed without an edit.
    SplitCstmText(text, r.CSTM_TEXT);
    FRec.CSTMTEXT = JoinCstmText(r.CSTM_TEXT);
    QString n, b;
    // The names shown beside the codes are not columns of the row and are looked up separately.
    // The billing party is looked up without the user's link group.
    ExistTokCode(r.BIL_CSTM_CD, false, n, b, false);
    FRec.BIL_TOKU_NM = n;
    FRec.BIL_EIGYO_NM = b;
    DMRCCstm->ExistTiikiCode(r.CSTM_CAT, FRec.TIIKI_NM, false);
    DMRCCstm->ExistTanCode(r.UR_STAFF_CD, FRec.UR_TANTO_NM, FRec.UR_BUMON_NM, false);
}

void TFMQBRCTOKU::ApplyControlRow()
{
    FRec.IS_USE_QBTANTO = DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO")) == 1;
    FRec.IS_USE_QBCATEGORY = DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_CAT")) == 1;
    FRec.QB_CATEGORY_NM = DM_CTRLINFO->CatNm();
}

// This flag is not among the values IsRecChanged compares, so setting it in FRec alone does not
// make the record look edited.
void TFMQBRCTOKU::AfterSnapshot()
{
    FRec.IS_PRT_BIL_HIKAE = DM_CTRLINFO->AsInteger(QStringLiteral("IS_PRT_BIL_HIKAE")) == 1 ? 1 : 0;
}

bool TFMQBRCTOKU::ExistCode(int Code, bool CheckLink, QString& Name, QString& Branch)
{
    return ExistTokCode(Code, false, Name, Branch, CheckLink);
}

// A billing code of 0 means that the customer bills itself, and is stored as its own code:
// customer 1200 with 0 is stored as 1200.
int TFMQBRCTOKU::StoredBilling(const TLK_TokuRec& R) const
{
    return R.CSTM_Rec.BIL_CSTM_CD == 0 ? R.CSTM_Rec.QB_TOKU_CD : R.CSTM_Rec.BIL_CSTM_CD;
}

// The values a store writes for both a new and an existing customer. It changes nothing in the
// record, so IsRecChanged can call it on copies. Columns that belong to a new row only, and the
// balances, are added by StoreRows.
QList<QPair<QString, QVariant>> TFMQBRCTOKU::StoredColumns(const TLK_TokuRec& R) const
{
    const TQB_Toku_Rec& r = R.CSTM_Rec;
    QList<QPair<QString, QVariant>> p;
    const auto& cols = rctokuColumns();
    for (int i = 0; i < rctokuWrittenAsIs; ++i)
        p.append({QString::fromLatin1(cols[i].Column), cols[i].Get(r)});
    // A negative value is replaced by the given default, while 0 and above pass unchanged.
    const auto nonNeg = [](int v, int Else) { return v < 0 ? Else : v; };
    p.append({QStringLiteral("BIL_CSTM_CD"), StoredBilling(R)});
    // Staff code 0 is stored as 999999, and category 0 below as 999, so neither column is written
    // as 0.
    p.append({QStringLiteral("TANTO_CD"), r.UR_STAFF_CD == 0 ? 999999 : r.UR_STAFF_CD});
    p.append({QStringLiteral("CSTM_CAT"), r.CSTM_CAT == 0 ? 999 : r.CSTM_CAT});
    // Written as 1 whatever ReadRec found; DAIHYO_KANA and IS_DSP likewise get the same value on
    // every store.
    p.append({QStringLiteral("KND_CSTM"), 1});
    p.append({QStringLiteral("DAIHYO_KANA"), QString()});
    p.append({QStringLiteral("IS_DSP"), 1});
    p.append({QStringLiteral("KND_CMTX_SHIFT"), nonNeg(r.KND_TOKU_CMTX_SHIFT, 0)});
    p.append({QStringLiteral("KND_CMTX_HASU"), nonNeg(r.KND_TOKU_CMTX_HASU, 0)});
    p.append({QStringLiteral("KIND"), nonNeg(r.KIND_JIGYO, 0)});
    // The default here is 2, not 0 as for the kinds above.
    p.append({QStringLiteral("KND_RCV1"), nonNeg(r.KND_RCV1, 2)});
    p.append({QStringLiteral("KND_RCV2"), nonNeg(r.KND_RCV2, 2)});
    p.append({QStringLiteral("RCV_OVERPAYSELKND"), nonNeg(r.RCV_OVERPAYSELKND, 0)});
    p.append({QStringLiteral("SIGHT1"), rctokuSight(r.RCV_SIGHT1, r.RCV_DAY1, r.RCV_CLOSE1)});
    p.append({QStringLiteral("SIGHT2"), rctokuSight(r.RCV_SIGHT2, r.RCV_DAY2, r.RCV_CLOSE2)});
    // The limit counts only when the second collection kind is 4 and the overpayment choice is 1;
    // in any other case 0 is stored. RCV_MAX_GAK itself is still written as entered through the
    // table.
    p.append({QStringLiteral("MAX_DRF_GAK"),
              r.KND_RCV2 == 4 && r.RCV_OVERPAYSELKND == 1 ? rctokuAmount(r.RCV_MAX_GAK) : QVariant(0)});
    p.append({QStringLiteral("DRF_RIT"), r.RCV_DRFT_RIT});
    // The notes as the store writes them: the one text cut into its lines.
    TQB_Toku_Rec notes;
    // Split into a separate record because R is const; StoreRows splits the text into FRec itself
    // later.
    SplitCstmText(R.CSTMTEXT, notes.CSTM_TEXT);
    p.append({QStringLiteral("CSTM_TEXT"), JoinCstmText(notes.CSTM_TEXT)});
    return p;
}

// Compares the stored forms, not the raw fields, so a difference that would write the same value
// is no change: a KIND_JIGYO of -1 and one of 0 both give 0.
bool TFMQBRCTOKU::IsRecChanged() const
{
    // The code is the screen's, not an entry of the record.
    TLK_TokuRec a = FRec;
    TLK_TokuRec b = OldRec;
    a.CSTM_Rec.QB_TOKU_CD = b.CSTM_Rec.QB_TOKU_CD = 0;
    // The two balances are compared by hand because StoredColumns leaves them out.
    return StoredColumns(a) != StoredColumns(b) || a.CSTM_Rec.UR_ZAN != b.CSTM_Rec.UR_ZAN
           || a.CSTM_Rec.UR_DRFT_ZAN != b.CSTM_Rec.UR_DRFT_ZAN;
}

// The balance may be corrected only while the customer's START_YM is not before the current
// PROC_YM and no last bill exists for it with a KND_NEED_PRT other than 2. StoreRows sets START_YM
// from the same PROC_YM, so the answer turns false once processing moves to a later month.
bool TFMQBRCTOKU::CanCorrectBalance()
{
    const int procYm = DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM"));
    return CompanyConnection()
               ->ExecSQLScalar(QStringLiteral("SELECT T.CSTM_CD FROM QB_TOKUMSTR T WHERE T.CSTM_CD = :PCSTM_CD"
                                              " AND T.START_YM >= :PPROC_YM AND NOT EXISTS (SELECT B.BIL_SEQ FROM QB_BLRIREKI B"
                                              " WHERE B.BIL_CSTM_CD = T.CSTM_CD AND B.IS_LAST_BIL = 1 AND B.KND_NEED_PRT <> 2)"),
                               {iSyuseiCD, procYm})
               .isValid();
}

namespace {

// The first closing-day field of the collection terms and the billing
// party's code field of the invoicing page.
QWidget* rctokuClosingField(QWidget* Frame)
{
    if (auto* f = dynamic_cast<TFRMRcNyukin*>(Frame))
        return f->edtSime1;
    (void)Frame;
    return nullptr;
}

QWidget* rctokuBillingField(QWidget* Frame)
{
    if (auto* f = dynamic_cast<TFRMRcSeikyu*>(Frame))
        return f->edtOyaCode;
    (void)Frame;
    return nullptr;
}

} // namespace

// Checks the collection terms. The first closing day and payment day are required, the second
// payment day only when a second closing day is set: closing 20, payment 31 and both second days 0
// passes. Only the first failing rule is reported.
bool TFMQBRCTOKU::CheckRec()
{
    const TQB_Toku_Rec& r = FRec.CSTM_Rec;
    QString msg;
    if (r.RCV_CLOSE1 == 0)
        msg = QStringLiteral("請求締日を入力してください。");
    else if (r.RCV_DAY1 == 0 || (r.RCV_DAY2 == 0 && r.RCV_CLOSE2 != 0))
        msg = QStringLiteral("入金日を入力してください。");
    if (msg.isEmpty())
        return true;
    Refuse(msg);
    // The page constants count from one, the captions and Frames from zero. The focus goes to the
    // first closing day even when a payment day is the one lacking.
    FocusPageField(PageCaption(NYUKIN - 1), rctokuClosingField(Frames[NYUKIN - 1]));
    return false;
}

// Checks the billing party before a store. False means that the store must not go on, with the
// focus then on the billing code.
bool TFMQBRCTOKU::CheckBeforeStore(bool IsNewEntry)
{
    const TQB_Toku_Rec& r = FRec.CSTM_Rec;
    const int code = r.QB_TOKU_CD;
    const int bil = r.BIL_CSTM_CD;
    // Returns false itself, so a refusal can move the focus and leave in one statement.
    const auto backToBilling = [this] {
        FocusPageField(PageCaption(SEIKYU - 1), rctokuBillingField(Frames[SEIKYU - 1]));
        return false;
    };
    if (IsNewEntry) {
        // Only a new customer billed through another one needs checking; 0 and its own code both
        // mean that it bills itself.
        if (bil != 0 && bil != code) {
            // A child customer with an opening balance needs an explicit yes; the default answer
            // is no.
            if (r.UR_ZAN != Currency()) {
                const auto a = ConfirmMessage(
                    QStringLiteral("  当得意先は子得意先と設定されたにもかかわらず、売掛金残高が登録\nされています。この売掛金残高は当得意先の売掛金残高となります。\n\n"
                                   "  このまま当得意先の登録を行いますか？"),
                    {dbkYes, dbkNo}, dbkNo);
                if (a != dmrYes)
                    return backToBilling();
            }
            if (!DMQBDMTOKU->CheckOyako1(code, bil, r.UR_ZAN, false))
                return backToBilling();
        }
        return true;
    }
    const int old = OldRec.CSTM_Rec.BIL_CSTM_CD;
    // The customer was billed through another one before this edit. With code 100, an old billing
    // code of 200 makes this true; 0 or 100 makes it false.
    const bool wasChild = old != 0 && old != code;
    // Billing itself again is no new billing party to check.
    if (bil != old && bil != 0 && bil != code) {
        if (!DMQBDMTOKU->CheckOyako1(code, bil, r.UR_ZAN, wasChild))
            return backToBilling();
    }
    // Going back to billing itself only shows a message and does not hold up the store.
    if (wasChild && (bil == 0 || bil == code))
        DMQBDMTOKU->MessageOyakoCancel();
    return true;
}

// Writes the customer through Conn, as a new row or over the existing one, then its notes and its
// link. The checks have to be done before, as nothing is validated here.
void TFMQBRCTOKU::StoreRows(TFDConnection* Conn, bool IsNewEntry)
{
    TQB_Toku_Rec& r = FRec.CSTM_Rec;
    const int code = r.QB_TOKU_CD;
    auto cols = StoredColumns(FRec);
    // Worked out here and not in StoredColumns, so it takes no part in deciding whether the record
    // was changed.
    cols.append({QStringLiteral("IS_BIL_TARGET"),
                 DMQBDMTOKU->CheckBilTarget(code, StoredBilling(FRec), r.UR_ZAN) ? 1 : 0});
    if (IsNewEntry) {
        // The id is counted on the control row, which also holds a second
        // new customer back until this store ends.
        const int id = CtrlInfo_TakeNumber(Conn, QStringLiteral("LAST_TOKU_ID"));
        cols.append({QStringLiteral("CSTM_CD"), code});
        cols.append({QStringLiteral("TOKU_ID"), id});
        // The opening balance starts three columns at once: the opening balance itself, today's
        // balance and the amount last billed. These are set only for a new row; the update below
        // carries no balance.
        cols.append({QStringLiteral("START_URK_ZAN"), rctokuAmount(r.UR_ZAN)});
        cols.append({QStringLiteral("TODAY_ZAN"), rctokuAmount(r.UR_ZAN)});
        cols.append({QStringLiteral("BIL_LAST_PRT_GAK"), rctokuAmount(r.UR_ZAN)});
        cols.append({QStringLiteral("TODAY_DRF_ZAN"), rctokuAmount(r.UR_DRFT_ZAN)});
        cols.append({QStringLiteral("IS_MAX_SAIKEN_MSG"), 1});
        cols.append({QStringLiteral("BIL_LAST_PRT_YMD"), 0});
        cols.append({QStringLiteral("LAST_TRADE_YMD"), 0});
        cols.append({QStringLiteral("ABCRANK"), QString()});
        // Places the new customer one after iOrder.
        cols.append({QStringLiteral("DSP_ORDER"), iOrder + 1});
        cols.append({QStringLiteral("SPECIAL_PRC_NO"), 0});
        cols.append({QStringLiteral("DEL_YMD"), 0});
        // CanCorrectBalance later compares this month with the current PROC_YM.
        cols.append({QStringLiteral("START_YM"), DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM"))});
        InsertPartnerRow(Conn, QStringLiteral("QB_TOKUMSTR"), cols);
        AdvanceNextCode(Conn, code);
        bool moto = false, sei = false;
        DMQBDMTOKU->TokuiZanChange(code, r.UR_ZAN, moto, sei);
    } else {
        UpdatePartnerRow(Conn, QStringLiteral("QB_TOKUMSTR"), cols, code);
    }
    // UpdateCstmText gets only the inner record, so the edited text must first be cut into that
    // record's lines.
    SplitCstmText(FRec.CSTMTEXT, r.CSTM_TEXT);
    DMRCCstm->UpdateCstmText(r);
    if (DMQB_MASTER) {
        DMQB_MASTER->SetMasterUpdate(false);
        // Uses the same 999999 for no staff as the customer row, so the link and the row agree.
        DMQB_MASTER->InsTOKULINK(code, r.UR_STAFF_CD == 0 ? 999999 : r.UR_STAFF_CD);
    }
    // The layouts are now stored; btnF5Click sets the flag again at the next change.
    bFormChangeFlg = false;
}

// Without DMQB_MASTER the answer is false. DeleteRows relies on that object, so ask here first.
bool TFMQBRCTOKU::CanDeletePartner(int Code, int CheckYmd, bool Show)
{
    QString msg;
    return DMQB_MASTER && DMQB_MASTER->CanDeleteToku(Code, CheckYmd, msg, Show);
}

void TFMQBRCTOKU::DeleteRows(TFDConnection* Conn, int Code)
{
    DMQB_MASTER->DeleteTokuJisseki(Code);
    DMQB_MASTER->DelTokInfo(Code);
    const QString sql = QStringLiteral("DELETE FROM QB_TOKUMSTR WHERE CSTM_CD =:PCSTM_CD");
    // Exactly one row must go; any other count is reported as a row changed meanwhile, with the
    // statement that failed.
    if (Conn->ExecSQL(sql, {Code}) != 1)
        RaiseRowChangedError(sql);
    DMQB_MASTER->DelTOKULINK(Code);
    DMQB_MASTER->SetMasterUpdate(false);
}

// Returns 0 when no customer list has been hooked in, leaving Code as it was.
Word TFMQBRCTOKU::OpenPartnerList(int& Code)
{
    if (!QBRCCstmHooks().CustomerList)
        return 0;
    return QBRCCstmHooks().CustomerList(this, Code);
}

// Adds the gap to both the record and its old copy, so their difference stays the same and
// IsRecChanged does not take the correction for an edit.
void TFMQBRCTOKU::AddBalance(Currency Gap)
{
    FRec.CSTM_Rec.UR_ZAN += Gap;
    OldRec.CSTM_Rec.UR_ZAN += Gap;
}

// The base sets its buttons first; the F5 caption comes after it so that it is the one that
// remains.
void TFMQBRCTOKU::SetNewButtons()
{
    TFMQBRCCstmBase::SetNewButtons();
    SetFunctionText(5, QStringLiteral("印刷ﾌｫｰﾑ"));
}

void TFMQBRCTOKU::SetEditButtons()
{
    TFMQBRCCstmBase::SetEditButtons();
    SetFunctionText(5, QStringLiteral("印刷ﾌｫｰﾑ"));
}

// Lets the user choose the print layouts. The choice goes only into FRec and reaches the database
// with the next store, through StoredColumns.
void TFMQBRCTOKU::btnF5Click()
{
    if (!CanChangeFocus())
        return;
    std::unique_ptr<TFMQBWNCSTMFORM> w(TFMWGPR_001::Create<TFMQBWNCSTMFORM>(this));
    w->DV_LAYOUT_SEQ = FRec.CSTM_Rec.DLV_LAYOUT_SEQ;
    w->BL_LAYOUT_SEQ = FRec.CSTM_Rec.BIL_LAYOUT_SEQ;
    if (w->Execute() == 13) {
        // The comparison must come before the two assignments below, which would make the values
        // equal and leave bFormChangeFlg unset.
        if (w->DV_LAYOUT_SEQ != FRec.CSTM_Rec.DLV_LAYOUT_SEQ || w->BL_LAYOUT_SEQ != FRec.CSTM_Rec.BIL_LAYOUT_SEQ)
            bFormChangeFlg = true;
        FRec.CSTM_Rec.DLV_LAYOUT_SEQ = w->DV_LAYOUT_SEQ;
        FRec.CSTM_Rec.BIL_LAYOUT_SEQ = w->BL_LAYOUT_SEQ;
    }
}

void TFMQBRCTOKU::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMQBRCCstmBase::FormKeyDown(Sender, Key, Shift);
}
