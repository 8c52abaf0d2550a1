/*
 * Loads, compares, stores and deletes one supplier row of QB_SIREMSTR behind the ledger's tab
 * pages. One table pairs each database column with its record field: ReadRec fills FRec through
 * it, and StoredColumns turns a record back into the values to bind. OldRec keeps the loaded
 * state, and IsRecChanged compares the two records in their stored form. StoreRows and DeleteRows
 * write over the connection they are given, so the caller decides where a write begins and ends.
 */
#include "masters/QBRCSIIRE.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssTabControl.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_CTRLINFONumber.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBDMCstm.h"
#include "masters/QBDMSIIRE.h"
#include "masters/QBSLSIIRE.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include "masters/QBRCCSTMKIHONS.h"
#include "masters/QBRCCSTMRENRAKUS.h"
#include "masters/QBRCCSTMKai.h"
#include "masters/QBRCCSTMPAY.h"
#include "masters/QBRCCSTMOPTIONS.h"

#include <memory>

namespace {

const char16_t* const rcsireCaptions[] = {u"基本情報", u"連絡先等", u"買掛･仕入", u"支払約定", u"特記事項"};

// A whole amount is bound as an integer, one with a fraction as a double: 1500 gives the integer
// 1500, 1500.5 the double 1500.5.
QVariant rcsireAmount(Currency v)
{
    if (v.Raw() % Currency::Scale == 0)
        return QVariant::fromValue(static_cast<qlonglong>(v.Raw() / Currency::Scale));
    return v.ToDouble();
}

// Get and Set are plain function pointers, which works because the lambdas in the macros below
// capture nothing. One entry holds both directions, so a column cannot be read into one field and
// stored from another.
struct TSireColumn {
    const char* Column;
    QVariant (*Get)(const TQB_Siire_Rec&);
    void (*Set)(TQB_Siire_Rec&, TField*);
};

// Column and field names often differ (PHONENO goes with TEL1). MAX is used in both directions and
// has to fit the field's character array.
#define TXT(COL, FLD, MAX)                                                                                             \
    TSireColumn{COL, [](const TQB_Siire_Rec& r) -> QVariant { return FixedToStr(r.FLD, MAX); },                       \
                [](TQB_Siire_Rec& r, TField* f) { StrToFixed(r.FLD, MAX, f->GetAsString()); }}
#define INT(COL, FLD)                                                                                                  \
    TSireColumn{COL, [](const TQB_Siire_Rec& r) -> QVariant { return r.FLD; },                                         \
                [](TQB_Siire_Rec& r, TField* f) { r.FLD = f->GetAsInteger(); }}
#define CUR(COL, FLD)                                                                                                  \
    TSireColumn{COL, [](const TQB_Siire_Rec& r) -> QVariant { return rcsireAmount(r.FLD); },                          \
                [](TQB_Siire_Rec& r, TField* f) { r.FLD = f->GetAsCurrency(); }}

// The order counts: StoredColumns writes the leading rcsireWrittenAsIs entries unchanged, while
// the entries from KND_CSTM on serve ReadRec. A new column that is stored as it stands goes before
// KND_CSTM, and the count goes up with it.
const std::vector<TSireColumn>& rcsireColumns()
{
    static const std::vector<TSireColumn> cols{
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
        INT("IS_JAPAN", IS_SIIRE_JAPAN), INT("KND_TRDAMNT_HASU", KND_SIIRE_HASU), TXT("MEMO1", SIIRE_MEMO1, 24),
        TXT("MEMO2", SIIRE_MEMO2, 24), TXT("MEMO3", SIIRE_MEMO3, 24), INT("CLOSE_DAY", PAY_CLOSE),
        INT("RCV_PAY_DAY", PAY_DAY), INT("KND_PAY_HOLIDAY", KND_PAY_HOLIDAY), INT("IS_DRF_RIT", IS_PAY_RATE),
        CUR("PAY_MAX_GAK", PAY_MAX_GAK), INT("PAY_1111_RIT", PAY_1111_RIT), INT("PAY_1112_RIT", PAY_1112_RIT),
        INT("PAY_AUTO_RIT", PAY_AUTO_RIT), INT("PAY_DRFT_RIT", PAY_DRFT_RIT), INT("DRF_SIGHT", PAY_DRFT_DAY),
        INT("IS_PAY_AITE_CHARGE", IS_PAY_AITE_CHARGE), INT("FEECALCKND", FEECALCKND), INT("KND_FURIKOMI", KND_FURIKOMI),
        INT("PAY_OVERPAYSELKND", PAY_OVERPAYSELKND), INT("IS_USE_KAKE", IS_USE_KAKE), INT("IS_USE_GENKIN", IS_USE_GENKIN),
        // Read only: the stored forms below write them.
        INT("KND_CSTM", KND_CSTM), INT("CSTM_CD", QB_SIIRE_CD), INT("TANTO_CD", SI_STAFF_CD), INT("CSTM_CAT", CSTM_CAT),
        CUR("TODAY_ZAN", SI_ZAN), CUR("TODAY_DRF_ZAN", SI_DRFT_ZAN), INT("KND_CMTX_SHIFT", KND_SIIRE_CMTX_SHIFT),
        INT("KND_CMTX_HASU", KND_SIIRE_CMTX_HASU), INT("SIGHT", PAY_SIGHT), INT("KND_PAY1", KND_PAY1),
        INT("KND_PAY2", KND_PAY2), INT("DSP_ORDER", DSP_ORDER)};
    return cols;
}
// Counts the entries from CORPORATE_NO to IS_USE_GENKIN, indexes 0 to 52. One too many would bind
// KND_CSTM twice, as StoredColumns appends it itself; one too few would leave IS_USE_GENKIN
// unsaved.
constexpr int rcsireWrittenAsIs = 53;

#undef TXT
#undef INT
#undef CUR

// The closing-day field of the payment terms.
QWidget* rcsireClosingField(QWidget* Frame)
{
    if (auto* f = dynamic_cast<TFRMRcCstmPay*>(Frame))
        return f->edtSime;
    (void)Frame;
    return nullptr;
}

} // namespace

TFMQBRCSIIRE::TFMQBRCSIIRE(TComponent* AOwner) : TFMQBRCCstmBase(CstmSide(false), AOwner)
{
    SetName(QStringLiteral("FMQBRCSIIRE"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCSIIRE"));
    SetCaption(QStringLiteral("仕入先台帳"));
    // StoreRows uses this without a null test, so it has to exist before the screen can store.
    DMQBDMSIIRE = new TDMQBDMSIIRE(this);
    DoCreate();
}

TFMQBRCSIIRE::~TFMQBRCSIIRE()
{
    DoDestroy();
}

QString TFMQBRCSIIRE::PageCaption(int Index) const
{
    return Index >= 0 && Index < 5 ? QString::fromUtf16(rcsireCaptions[Index]) : QString();
}

QWidget* TFMQBRCSIIRE::PageFrame(int Index) const
{
    return Frames[Index];
}

void TFMQBRCSIIRE::CreatePages()
{
    // The positions are relied on elsewhere: FormShow casts entry 3 and ShowPage and PageF2 cast
    // entry 0 to their page types, and CheckRec uses PAY - 1. Moving a page means changing these
    // places, the captions and TTabSet together.
    Frames.Pages = {
        TFRM_001::Create<TFRMRcKinonS>(this, pnlTab),
        TFRM_001::Create<TFRMRcRenrakuS>(this, pnlTab),
        TFRM_001::Create<TFRMRcCstmKai>(this, pnlTab),
        TFRM_001::Create<TFRMRcCstmPay>(this, pnlTab),
        TFRM_001::Create<TFRMRcOptionS>(this, pnlTab)
    };
    Frames.Prepare();
}

void TFMQBRCSIIRE::FormShow(TObject* Sender)
{
    TFMQBRCCstmBase::FormShow(Sender);
    if (Frames[3])
        static_cast<TFRMRcCstmPay*>(Frames[3])->SetGuideStyle();
}

void TFMQBRCSIIRE::ShowPage(int Index)
{
    if (Index == 0 && Frames[0])
        static_cast<TFRMRcKinonS*>(Frames[0])->SetIsCanOutPut(CanOutputMenu(FMenuID));
    Frames.Show(Index, pnlTab, FRec, Mode() == IsDsp);
}

void TFMQBRCSIIRE::PageF2()
{
    if (TabMain->TabIndex() == 0 && Frames[0])
        static_cast<TFRMRcKinonS*>(Frames[0])->Input_btnF2Click();
}

QString TFMQBRCSIIRE::CstmName(const TLK_SiireRec& LK_Rec)
{
    const QString name = FixedToStr(LK_Rec.CSTM_Rec.CSTM_NM);
    const QString branch = FixedToStr(LK_Rec.CSTM_Rec.BRANCH_NM);
    return branch.isEmpty() ? name : name + QStringLiteral("／") + branch;
}

void TFMQBRCSIIRE::DspCstmName(const QString& AName)
{
    pnlName->SetCaption(AName);
}

QString TFMQBRCSIIRE::RecName() const
{
    return FixedToStr(FRec.CSTM_Rec.CSTM_NM);
}

void TFMQBRCSIIRE::InitRec()
{
    DMRCCstm->MakeInitCstmRec2(FRec);
}

bool TFMQBRCSIIRE::ExistSireCD(int iCode, QString& sSireNa, QString& sEigyoNa, bool DoCheckLinkCD)
{
    TFDQuery q;
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT M.CSTM_CD, M.CSTM_NM, M.BRANCH_NM FROM QB_SIREMSTR M INNER JOIN QB_SIRELINK L"
                                  " ON M.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD WHERE M.CSTM_CD = :CSTM_CD"));
    // The inner join needs a link row for the code asked for. Without the check that code is -1,
    // so the supplier must have a QB_SIRELINK row under -1; a master row without it is not found.
    q.ParamByName(QStringLiteral("LINK_CD"))->AsInteger = DoCheckLinkCD ? TLK_EXEINFO.LinkCd : -1;
    q.ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = iCode;
    q.Open();
    const bool found = !q.Eof();
    sSireNa = found ? q.FieldByName(QStringLiteral("CSTM_NM"))->GetAsString() : QString();
    sEigyoNa = found ? q.FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString() : QString();
    q.Close();
    return found;
}

bool TFMQBRCSIIRE::ExistCode(int Code, bool CheckLink, QString& Name, QString& Branch)
{
    return ExistSireCD(Code, Name, Branch, CheckLink);
}

// Fills FRec in three steps: initial values, the table's columns, then the notes and the names
// looked up from codes. If the row is missing it stops after the first step, so the record holds
// the requested code and nothing of the supplier shown before.
void TFMQBRCSIIRE::ReadRec(int Code)
{
    DMRCCstm->MakeInitCstmRec2(FRec);
    TFDQuery q;
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT * FROM QB_SIREMSTR WHERE CSTM_CD =:PCSTM_CD"));
    q.ParamByName(QStringLiteral("PCSTM_CD"))->AsInteger = Code;
    q.Open();
    if (q.Eof()) {
        FRec.CSTM_Rec.QB_SIIRE_CD = Code;
        return;
    }
    TQB_Siire_Rec& r = FRec.CSTM_Rec;
    for (const TSireColumn& c : rcsireColumns())
        c.Set(r, q.FieldByName(QString::fromLatin1(c.Column)));
    const QString text = q.FieldByName(QStringLiteral("CSTM_TEXT"))->GetAsString();
    q.Close();
    SplitCstmText(text, r.CSTM_TEXT);
    // Rebuilt from the split parts and not copied from the column, so it has the same form as the
    // text StoredColumns produces.
    FRec.CSTMTEXT = JoinCstmText(r.CSTM_TEXT);
    DMRCCstm->ExistTiikiCode(r.CSTM_CAT, FRec.TIIKI_NM, false);
    DMRCCstm->ExistTanCode(r.SI_STAFF_CD, FRec.SI_TANTO_NM, FRec.SI_BUMON_NM, false);
}

void TFMQBRCSIIRE::ApplyControlRow()
{
    FRec.IS_USE_QBTANTO = DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO")) == 1;
    FRec.IS_USE_QBCATEGORY = DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_CAT")) == 1;
    FRec.QB_CATEGORY_NM = DM_CTRLINFO->CatNm();
}

// Both the write and IsRecChanged go through here, so values are compared as they would be stored:
// staff 0 equals staff 999999. TODAY_ZAN and DSP_ORDER are left out, so an ordinary change does
// not pass them on.
QList<QPair<QString, QVariant>> TFMQBRCSIIRE::StoredColumns(const TLK_SiireRec& R) const
{
    const TQB_Siire_Rec& r = R.CSTM_Rec;
    QList<QPair<QString, QVariant>> p;
    const auto& cols = rcsireColumns();
    for (int i = 0; i < rcsireWrittenAsIs; ++i)
        p.append({QString::fromLatin1(cols[i].Column), cols[i].Get(r)});
    // Replaces a negative choice by a default: KND_PAY1 = -1 is stored as 2, while 0 stays 0.
    const auto nonNeg = [](int v, int Else) { return v < 0 ? Else : v; };
    p.append({QStringLiteral("TANTO_CD"), r.SI_STAFF_CD == 0 ? 999999 : r.SI_STAFF_CD});
    p.append({QStringLiteral("CSTM_CAT"), r.CSTM_CAT == 0 ? 999 : r.CSTM_CAT});
    p.append({QStringLiteral("KND_CSTM"), 2});
    p.append({QStringLiteral("DAIHYO_KANA"), QString()});
    p.append({QStringLiteral("IS_DSP"), 1});
    p.append({QStringLiteral("KND_CMTX_SHIFT"), nonNeg(r.KND_SIIRE_CMTX_SHIFT, 0)});
    p.append({QStringLiteral("KND_CMTX_HASU"), nonNeg(r.KND_SIIRE_CMTX_HASU, 0)});
    p.append({QStringLiteral("KND_PAY1"), nonNeg(r.KND_PAY1, 2)});
    p.append({QStringLiteral("KND_PAY2"), nonNeg(r.KND_PAY2, 2)});
    // With sight 0 and a pay day before the closing day, 1 is stored: closing day 20 and pay day
    // 10 give 1, closing day 20 and pay day 25 give 0. A positive sight is kept and a negative one
    // becomes 0.
    const int sight = r.PAY_SIGHT == 0 && r.PAY_DAY < r.PAY_CLOSE ? 1 : (r.PAY_SIGHT < 0 ? 0 : r.PAY_SIGHT);
    p.append({QStringLiteral("SIGHT"), sight});
    // The amount goes in here when KND_PAY2 is 4 and PAY_OVERPAYSELKND is 1, else 0. The column
    // PAY_MAX_GAK keeps the entered amount either way.
    p.append({QStringLiteral("MAX_DRF_GAK"),
              r.KND_PAY2 == 4 && r.PAY_OVERPAYSELKND == 1 ? rcsireAmount(r.PAY_MAX_GAK) : QVariant(0)});
    p.append({QStringLiteral("DRF_RIT"), r.PAY_DRFT_RIT});
    // The notes are taken from CSTMTEXT, not from the parts in CSTM_Rec, which StoreRows refreshes
    // later.
    TQB_Siire_Rec notes;
    SplitCstmText(R.CSTMTEXT, notes.CSTM_TEXT);
    p.append({QStringLiteral("CSTM_TEXT"), JoinCstmText(notes.CSTM_TEXT)});
    return p;
}

// The balances are not among the stored columns, so they are compared on their own; otherwise a
// changed balance would pass as no change.
bool TFMQBRCSIIRE::IsRecChanged() const
{
    TLK_SiireRec a = FRec;
    TLK_SiireRec b = OldRec;
    a.CSTM_Rec.QB_SIIRE_CD = b.CSTM_Rec.QB_SIIRE_CD = 0;
    return StoredColumns(a) != StoredColumns(b) || a.CSTM_Rec.SI_ZAN != b.CSTM_Rec.SI_ZAN
           || a.CSTM_Rec.SI_DRFT_ZAN != b.CSTM_Rec.SI_DRFT_ZAN;
}

bool TFMQBRCSIIRE::CanCorrectBalance()
{
    // Only the start month counts: no invoices on this side.
    const int procYm = DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM"));
    // StoreRows gives a new supplier the current PROC_YM as START_YM, so it qualifies until
    // PROC_YM moves past that month. A valid scalar means that a row was found.
    return CompanyConnection()
        ->ExecSQLScalar(QStringLiteral("SELECT T.CSTM_CD FROM QB_SIREMSTR T WHERE T.START_YM >= :PPROC_YM AND T.CSTM_CD = :PCSTM_CD"),
                        {procYm, iSyuseiCD})
        .isValid();
}

bool TFMQBRCSIIRE::CheckRec()
{
    const TQB_Siire_Rec& r = FRec.CSTM_Rec;
    QString msg;
    if (r.PAY_CLOSE == 0)
        msg = QStringLiteral("支払締日を入力してください。");
    else if (r.PAY_DAY == 0)
        msg = QStringLiteral("支払日を入力してください。");
    if (msg.isEmpty())
        return true;
    Refuse(msg);
    // TTabSet starts with NONE = 0, so PAY is 4 and its page index 3.
    FocusPageField(PageCaption(PAY - 1), rcsireClosingField(Frames[PAY - 1]));
    return false;
}

// The master row is written first; the notes and link rows that follow are keyed by its code.
void TFMQBRCSIIRE::StoreRows(TFDConnection* Conn, bool IsNewEntry)
{
    TQB_Siire_Rec& r = FRec.CSTM_Rec;
    const int code = r.QB_SIIRE_CD;
    auto cols = StoredColumns(FRec);
    if (IsNewEntry) {
        const int id = CtrlInfo_TakeNumber(Conn, QStringLiteral("LAST_SIIRE_ID"));
        cols.append({QStringLiteral("CSTM_CD"), code});
        cols.append({QStringLiteral("SIIRE_ID"), id});
        // The opening balance is also the first current balance: 50000 goes into both columns.
        cols.append({QStringLiteral("START_KAK_ZAN"), rcsireAmount(r.SI_ZAN)});
        cols.append({QStringLiteral("TODAY_ZAN"), rcsireAmount(r.SI_ZAN)});
        cols.append({QStringLiteral("LAST_TRADE_YMD"), 0});
        cols.append({QStringLiteral("DSP_ORDER"), iOrder + 1});
        cols.append({QStringLiteral("DEL_YMD"), 0});
        cols.append({QStringLiteral("START_YM"), DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM"))});
        cols.append({QStringLiteral("TODAY_DRF_ZAN"), 0});
        InsertPartnerRow(Conn, QStringLiteral("QB_SIREMSTR"), cols);
        AdvanceNextCode(Conn, code);
        bool moto = false;
        DMQBDMSIIRE->KaiKakeZanChange(code, r.SI_ZAN, moto);
    } else {
        UpdatePartnerRow(Conn, QStringLiteral("QB_SIREMSTR"), cols, code);
    }
    SplitCstmText(FRec.CSTMTEXT, r.CSTM_TEXT);
    DMRCCstm->UpdateCstmText2(r);
    if (DMQB_MASTER) {
        DMQB_MASTER->InsSIRELINK(code, r.SI_STAFF_CD == 0 ? 999999 : r.SI_STAFF_CD);
        DMQB_MASTER->SetMasterUpdate(false);
    }
}

bool TFMQBRCSIIRE::CanDeletePartner(int Code, int CheckYmd, bool Show)
{
    QString msg;
    return DMQB_MASTER && DMQB_MASTER->CanDeleteSiire(Code, CheckYmd, msg, Show);
}

void TFMQBRCSIIRE::DeleteRows(TFDConnection* Conn, int Code)
{
    DMQB_MASTER->DeleteSiireJisseki(Code);
    DMQB_MASTER->DelSiireInfo(Code);
    const QString sql = QStringLiteral("DELETE FROM QB_SIREMSTR WHERE CSTM_CD =:PCSTM_CD");
    // Exactly one row must go. Any other count, such as 0 when another user has deleted the
    // supplier already, goes to RaiseRowChangedError before the link rows are removed.
    if (Conn->ExecSQL(sql, {Code}) != 1)
        RaiseRowChangedError(sql);
    DMQB_MASTER->DelSIRELINK(Code);
    DMQB_MASTER->SetMasterUpdate(false);
}

Word TFMQBRCSIIRE::OpenPartnerList(int& Code)
{
    std::unique_ptr<TFMQBSLSIIRE> list(TFMWGPR_001::Create<TFMQBSLSIIRE>(this));
    list->LK_IsDspF10 = true;
    // The list works on a copy, so Code keeps its value unless the list ends with 13.
    int code = Code;
    const Word r = list->Execute(false, QStringLiteral("ALL"), code);
    if (r == 13)
        Code = code;
    return r;
}

// The gap goes into both records, so a corrected balance is no unsaved edit: 1000 and 1000 with a
// gap of 200 become 1200 and 1200, and IsRecChanged sees no difference.
void TFMQBRCSIIRE::AddBalance(Currency Gap)
{
    FRec.CSTM_Rec.SI_ZAN += Gap;
    OldRec.CSTM_Rec.SI_ZAN += Gap;
}
