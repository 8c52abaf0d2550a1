// TDMQBSTESTM: printing the estimate of the input screen.
#include "documents/estimates/TDMQBSTESTM.h"

#include "core/TDMQB_MASTER.h"
#include "documents/QBOwnCompanyBlock.h"
#include "documents/estimates/QBMkEstmDom.h"
#include "documents/estimates/QBPRESTM.h"
#include "shell/QBPrintState.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssStrUtils.h"

#include <memory>

// Loads the print state of an estimate from the database and sends it to a fixed report form or to
// the designed-layout form. PrtEstm does this for a real slip and TestPrint for a made-up one;
// both choose the form by IS_VRM_FORM. The loaders and both print methods share the public members
// Slip_Rec, Cstm_Rec, Jisha_Rec, Bank_Rec, Style_Rec and the two layout fields, so order matters:
// LoadStyle takes the customer from Slip_Rec, and LoadLayoutKind replaces the layout fields at
// each call. The outcome of the last form run is left in RetKey.
void TDMQBSTESTM::LoadLayoutKind(int Layout_Seq)
{
    // Reset before the read, because the same object loads several layouts in turn: without it, an
    // estimate layout with no row would keep the flags of the cover sheet loaded just before.
    IS_VRM_FORM = false;
    IS_PRT_OVERLAY = 0;
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = Connection();
    q->SQL->SetText(QStringLiteral("SELECT IS_VRM_FORM, IS_PRT_OVERLAY_SOFU FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"));
    q->ParamByName(QStringLiteral("S"))->SetAsInteger(Layout_Seq);
    q->Open();
    // No row: false flag and zero overlay, the designed-layout road.
    if (q->Eof())
        return;
    // Only the value 1 means a fixed form. The overlay value is kept as the number stored, since
    // it is handed on as a number to the designed-layout form.
    IS_VRM_FORM = q->Fields(0)->GetAsInteger() == 1;
    IS_PRT_OVERLAY = q->Fields(1)->GetAsInteger();
}

// Makes three separate reads: style row, control row, customer accounts. Each fills its own part,
// so a missing style row still leaves the e-mail, the web address and the accounts filled.
// Slip_Rec must already hold the slip to be printed, or the accounts of another customer are
// loaded.
void TDMQBSTESTM::LoadStyle(int Est_Seq)
{
    // All three records start blank, so nothing from an earlier print in this object survives when
    // one of the reads finds no row.
    Style_Rec = TEsStyle_Rec{};
    Jisha_Rec = TJisha_Rec{};
    Bank_Rec = TBank_Rec{};
    TFDConnection* C = Connection();
    {
        std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
        q->Connection = C;
        q->SQL->SetText(QStringLiteral("SELECT * FROM QB_ESSTYLE WHERE EST_SEQ = :S"));
        q->ParamByName(QStringLiteral("S"))->SetAsInteger(Est_Seq);
        q->Open();
        if (!q->Eof()) {
            // Columns are read by name because the statement is SELECT *: their order in the table
            // does not matter, but a renamed column must be changed here too.
            auto num = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c))->GetAsInteger(); };
            // A flag is true for exactly 1; a stored 0 or 2 both give false.
            auto flag = [&num](const char* c) { return num(c) == 1; };
            auto text = [&q](const char* c) { return q->FieldByName(QString::fromLatin1(c))->GetAsString(); };
            TEsStyle_Rec& S = Style_Rec;
            S.EST_SEQ = num("EST_SEQ");
            S.LAYOUT_SEQ = num("LAYOUT_SEQ");
            S.IS_EST_PRT_HYOSI = flag("IS_EST_PRT_HYOSI");
            S.HYOSI_LAYOUT_SEQ = num("HYOSI_LAYOUT_SEQ");
            QBSetFixed(S.EST_TITLE1, text("EST_TITLE1"));
            QBSetFixed(S.EST_TITLE2, text("EST_TITLE2"));
            QBSetFixed(S.EST_TITLE3, text("EST_TITLE3"));
            QBSetFixed(S.EST_TITLE4, text("EST_TITLE4"));
            QBSetFixed(S.EST_GOODS_NM_TITLE, text("EST_GOODS_NM_TITLE"));
            S.IS_EST_PRT_TANTO = flag("IS_EST_PRT_TANTO");
            S.IS_EST_ZERO_SUP = flag("IS_EST_ZERO_SUP");
            S.IS_EST_PRT_ZEIKUBUN = flag("IS_EST_PRT_ZEIKUBUN");
            S.IS_EST_PRT_MEISAI_CMTX = flag("IS_EST_PRT_MEISAI_CMTX");
            S.IS_EST_PRT_MEISAI_OTLN = flag("IS_EST_PRT_MEISAI_OTLN");
            S.IS_EST_PRT_UKEWATASI = flag("IS_EST_PRT_UKEWATASI");
            S.IS_EST_PRT_POST_MARK = flag("IS_EST_PRT_POST_MARK");
            S.IS_EST_PRT_SET_GOODS = flag("IS_EST_PRT_SET_GOODS");
            QBSetFixed(S.EST_FONT, text("EST_FONT"));
            S.EST_SURYO_FONT_SIZE = num("EST_SURYO_FONT_SIZE");
            S.EST_MEISAI_OTLN_FONT_SIZE = num("EST_MEISAI_OTLN_FONT_SIZE");
            S.EST_OTH_FONT_SIZE = num("EST_OTH_FONT_SIZE");
            S.IS_EST_TOTAL_ZERO_SUP = flag("IS_EST_TOTAL_ZERO_SUP");
            S.IS_EST_PRT_KEISHO = flag("IS_EST_PRT_KEISHO");
            // The block prints as the style has it: one left empty (for
            // paper that carries its own letterhead) prints empty.
            const TOwnCompanyBlock B{text("EST_JISYA_NM1"),       text("EST_JISYA_NM2"),
                                     text("EST_JISYA_DAIHYO_POST_NM"), text("EST_JISYA_DAIHYO_NM"),
                                     text("EST_JISYA_POSTNO"),    text("EST_JISYA_ADDRESS1"),
                                     text("EST_JISYA_ADDRESS2"),  text("EST_JISYA_PHONENO"),
                                     text("EST_JISYA_FAXNO")};
            // B was filled by position from nine columns, so its initialiser must keep the member
            // order of TOwnCompanyBlock; two entries swapped there would print, for example, a fax
            // number as the phone number.
            TJisha_Rec& J = Jisha_Rec;
            QBSetFixed(J.JIS_NM1, B.Nm1);
            QBSetFixed(J.JIS_NM2, B.Nm2);
            QBSetFixed(J.JIS_ADDRESS1, B.Address1);
            QBSetFixed(J.JIS_ADDRESS2, B.Address2);
            QBSetFixed(J.JIS_TEL, B.PhoneNo);
            QBSetFixed(J.JIS_FAX, B.FaxNo);
            QBSetFixed(J.JIS_POST_NO, B.PostNo);
            QBSetFixed(J.JIS_DAIHYO_POST_NM, B.DaihyoPostNm);
            QBSetFixed(J.JIS_DAIHYO_NM, B.DaihyoNm);
        }
    }
    {
        std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
        q->Connection = C;
        // Stands outside the style row's block and after the reset of Jisha_Rec, so these two
        // values are added to the company block whether or not a style was found. Only the first
        // row is used.
        q->SQL->SetText(QStringLiteral("SELECT EMAIL, URL FROM QB_CTRLINFO"));
        q->Open();
        if (!q->Eof()) {
            QBSetFixed(Jisha_Rec.JIS_EMAIL, q->Fields(0)->GetAsString());
            QBSetFixed(Jisha_Rec.JIS_URL, q->Fields(1)->GetAsString());
        }
    }
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = C;
    // Outer joins keep the customer's row when an account is not set. With inner joins, one
    // missing account would drop the row and with it the other two accounts.
    q->SQL->SetText(QStringLiteral(
        "SELECT B1.BANK_NAME, B1.KND_YOKIN, B1.KOUZA_NO, B1.KOUZA_KANA, B2.BANK_NAME, B2.KND_YOKIN, B2.KOUZA_NO, "
        "B2.KOUZA_KANA, B3.BANK_NAME, B3.KND_YOKIN, B3.KOUZA_NO, B3.KOUZA_KANA FROM QB_TOKUMSTR T "
        "LEFT OUTER JOIN QB_BANKMSTR B1 ON B1.BANK_SEQ = T.BIL_BANK_NO1 "
        "LEFT OUTER JOIN QB_BANKMSTR B2 ON B2.BANK_SEQ = T.BIL_BANK_NO2 "
        "LEFT OUTER JOIN QB_BANKMSTR B3 ON B3.BANK_SEQ = T.BIL_BANK_NO3 WHERE T.CSTM_CD = :CD"));
    // The customer is the one in Slip_Rec at this moment, not a parameter, hence the rule that
    // PrtEstm copies the slip first.
    q->ParamByName(QStringLiteral("CD"))->SetAsInteger(Slip_Rec.CSTM_CD);
    q->Open();
    if (!q->Eof()) {
        // The joined accounts repeat the same column names, so fields are read by index, four to
        // an account: 0-3, 4-7 and 8-11. An account without a match comes back as nulls and
        // becomes empty texts and kind 0. Accounts keep their slot: if only the second is missing,
        // the third stays third.
        auto text = [&q](int i) { return q->Fields(i)->GetIsNull() ? QString() : q->Fields(i)->GetAsString(); };
        auto num = [&q](int i) { return q->Fields(i)->GetIsNull() ? 0 : q->Fields(i)->GetAsInteger(); };
        TBank_Rec& B = Bank_Rec;
        QBSetFixed(B.BANK_NM1, text(0));
        B.KND_YOKIN1 = num(1);
        QBSetFixed(B.KOUZA_NO1, text(2));
        QBSetFixed(B.UKETORI_KANA1, text(3));
        QBSetFixed(B.BANK_NM2, text(4));
        B.KND_YOKIN2 = num(5);
        QBSetFixed(B.KOUZA_NO2, text(6));
        QBSetFixed(B.UKETORI_KANA2, text(7));
        QBSetFixed(B.BANK_NM3, text(8));
        B.KND_YOKIN3 = num(9);
        QBSetFixed(B.KOUZA_NO3, text(10));
        QBSetFixed(B.UKETORI_KANA3, text(11));
    }
}

void TDMQBSTESTM::PrtEstm(TDMQBPRMSLIP* LK_PRMSLIP, int /*IsHyosi*/)
{
    // Cleared first so that the early return below reports "not printed" instead of the result of
    // the previous print.
    RetKey = 0;
    if (!LK_PRMSLIP || LK_PRMSLIP->GetSlipCount() == 0)
        return;
    // Must come before LoadStyle, which looks up the accounts by Slip_Rec.CSTM_CD.
    Slip_Rec = LK_PRMSLIP->GetSlipRec(0);
    // Blanked first, so without DMQB_MASTER the print runs with an empty customer record and not
    // with the customer of the last print.
    Cstm_Rec = TTKRIREKI_Rec{};
    if (DMQB_MASTER) {
        QList<TTKRIREKI_Rec> TOKU_MSTR_List;
        DMQB_MASTER->Make_List_TOKUMSTR_byCD(TOKU_MSTR_List, Slip_Rec.CSTM_CD);
        Cstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_Mst_byCD(TOKU_MSTR_List, Slip_Rec.CSTM_CD);
    }
    LoadStyle(0);
    // Whether a cover sheet comes first is the style's alone.
    if (Style_Rec.IS_EST_PRT_HYOSI) {
        // Sets the layout fields for the cover sheet only; they are loaded again for the estimate
        // itself, whose layout may be of the other kind.
        LoadLayoutKind(Style_Rec.HYOSI_LAYOUT_SEQ);
        if (IS_VRM_FORM) {
            // The pointer's scope ends with this block, so the cover sheet's form is destroyed
            // before the form of the estimate is created.
            std::unique_ptr<TFMQBPRESTMHYOSI> r(TFMQBPR_001::Create<TFMQBPRESTMHYOSI>(this));
            r->SetMenuString(MenuString());
            RetKey = r->Execute(LK_PRMSLIP, QStringLiteral("REAL"));
        } else {
            // The cover sheet of a designed layout never prints its
            // background form.
            std::unique_ptr<TfmQBMkEstmDom> d(new TfmQBMkEstmDom(this));
            d->SetMenuString(MenuString());
            // The closing true marks a cover sheet; the estimate's own call further down passes
            // false in the same place.
            RetKey = d->Execute(0, Style_Rec.HYOSI_LAYOUT_SEQ, Cstm_Rec, Jisha_Rec, Style_Rec, Bank_Rec, LK_PRMSLIP,
                                true);
        }
        // Only a cancel stops here, and RetKey stays 3 for the caller. After any other result the
        // estimate runs and its result replaces this one: a cover sheet with 13 followed by a
        // cancelled estimate ends as 3.
        if (RetKey == 3)
            return;
    }
    // Needed even when a cover sheet was printed, because IS_VRM_FORM and IS_PRT_OVERLAY still
    // describe the cover sheet's layout at this point.
    LoadLayoutKind(Style_Rec.LAYOUT_SEQ);
    if (IS_VRM_FORM) {
        std::unique_ptr<TFMQBPRESTM> r(TFMQBPR_001::Create<TFMQBPRESTM>(this));
        r->SetMenuString(MenuString());
        RetKey = r->Execute(LK_PRMSLIP, QStringLiteral("REAL"));
        return;
    }
    std::unique_ptr<TfmQBMkEstmDom> d(new TfmQBMkEstmDom(this));
    d->SetMenuString(MenuString());
    // Unlike the cover sheet, the estimate passes on the overlay setting of its layout.
    RetKey = d->Execute(IS_PRT_OVERLAY, Style_Rec.LAYOUT_SEQ, Cstm_Rec, Jisha_Rec, Style_Rec, Bank_Rec, LK_PRMSLIP,
                        false);
}

namespace {

// The sample estimate of the test print: four lines of goods, the last
// one with tax included.
void EsFillSample(TDMQBPRMSLIP* M)
{
    TSlip_Rec s{};
    s.EST_SEQ = 0;
    StrToFixed(s.EST_NO, 6, QStringLiteral("123456"));
    s.EST_YMD = 20010331;
    s.DLV_YMD = 20010425;
    s.CSTM_CD = 999999;
    StrToFixed(s.CSTM_NM, 32, QStringLiteral("得意先名□□□□□□□□□□□□"));
    StrToFixed(s.BRANCH_NM, 32, QStringLiteral("事業所名□□□□□□□□□□□□"));
    StrToFixed(s.TANTO_NM, 24, QStringLiteral("担当者□□□□□□□□□"));
    StrToFixed(s.AITE_TANTO, 32, QStringLiteral("先方担当□□□□□□□"));
    s.AITE_KEISHO = 2;
    StrToFixed(s.EST_KENMEI, 32, QStringLiteral("件名□□□□□□□□□□□□□□"));
    StrToFixed(s.DLV_PLACE, 20, QStringLiteral("□□□□□□□□□□"));
    StrToFixed(s.PAY_STYLE, 20, QStringLiteral("□□□□□□□□□□"));
    StrToFixed(s.YUKO_YMD, 20, QStringLiteral("平成13年 4月15日"));
    s.EST_GOKEI_GAK = Currency(61320);
    s.KW_EST_GOKEI_GAK = Currency(1110500);
    s.KW_EST_CMTX_GAK = Currency(500);
    s.SOTO_TRD_GAK = Currency(26400);
    s.SOTO_CMTX_GAK = Currency(1320);
    s.UTI_TRD_GAK = Currency(33600);
    s.UTI_CMTX_GAK = Currency(1600);
    s.EST_CMTX_GAK = Currency(2920);
    // The header goes into the model first; the lines are then added to the list of the record
    // read back from it, not to the local s.
    M->AddSlipRec(s);
    const TSlip_Rec r = M->GetSlipRec(0);
    // Gak is not computed: it has to equal Su * Prc, as in 40 * 840 = 33600. A change to any line
    // also changes the header totals above. Shift is 1 for the lines taxed on top and 4 for the
    // tax-included one.
    const struct {
        const char* Cd;
        int Su, Prc, Gak, Iri, Shift;
    } lines[] = {{"001001", 10, 440, 4400, 100, 1}, {"001002", 20, 440, 8800, 200, 1},
                 {"001003", 30, 440, 13200, 24, 1}, {"001004", 40, 840, 33600, 50, 4}};
    int no = 0;
    for (const auto& l : lines) {
        TMeisai_Rec L{};
        // Counts up before use, so the lines are numbered 1 to 4.
        L.MEISAI_NO = ++no;
        StrToFixed(L.INP_GOODS_CD, 16, QString::fromLatin1(l.Cd));
        StrToFixed(L.GOODS_CD, 16, QString::fromLatin1(l.Cd));
        StrToFixed(L.GOODS_NM, 40, QStringLiteral("商品名□□□□□□□□□□□□□"));
        StrToFixed(L.GOODS_TYPE, 20, QStringLiteral("規格□□□□□□□□"));
        StrToFixed(L.GOODS_UNIT, 6, QStringLiteral("□□□"));
        StrToFixed(L.MEISAI_OTLN, 40, QStringLiteral("行摘要□□□□□□□□□□"));
        L.KND_KAZEI = 1;
        L.CMTX_RIT = Currency(5);
        L.KND_SET_GOODS = 1;
        L.TRD_SU = Currency(l.Su);
        L.TRD_PRC1 = Currency(l.Prc);
        L.TRD_GAK = Currency(l.Gak);
        L.IRI_SU = Currency(l.Iri);
        L.KND_CMTX_SHIFT = l.Shift;
        MeisaiList_Add(r.Meisai_List, L);
    }
}

// The sample customer and its accounts.
void EsFillSampleCustomer(TTKRIREKI_Rec& C, estm::TBank_Rec& B)
{
    // Clears and refills both records, so the accounts that LoadStyle put into Bank_Rec are thrown
    // away. The customer code is the same 999999 as in the sample slip; keep the two equal.
    C = TTKRIREKI_Rec{};
    C.Cstm_CD = 999999;
    QBSetFixed(C.Cstm_Nm, QStringLiteral("得意先名□□□□□□□□□□□□"));
    QBSetFixed(C.CSTM_KANA, QStringLiteral("ﾄｸｲｻｷﾒｲ □□□□□□□□□□□□"));
    QBSetFixed(C.BRANCH_NM, QStringLiteral("営業所名□□□□□□□□□□□□"));
    QBSetFixed(C.BRANCH_KANA, QStringLiteral("ｴｲｷﾞｮｳｼｮ名□□□□□□□□□□□"));
    QBSetFixed(C.CSTM_NM2, QStringLiteral("得意先略称□□□□□"));
    QBSetFixed(C.POSTNO, QStringLiteral("123-4567"));
    QBSetFixed(C.ADDRESS1, QStringLiteral("住所１□□□□□□□□□□□□□□□□□"));
    QBSetFixed(C.ADDRESS2, QStringLiteral("住所２□□□□□□□□□□□□□□□□□"));
    QBSetFixed(C.ADDRESS3, QStringLiteral("住所３□□□□□□□□□□□□□□□□□"));
    QBSetFixed(C.PHONENO, QStringLiteral("********************"));
    QBSetFixed(C.PHONENO2, QStringLiteral("TOKUI***********TEL2"));
    QBSetFixed(C.FAXNO, QStringLiteral("TOKUI************FAX"));
    QBSetFixed(C.DAIHYO_POST_NM, QStringLiteral("得意先代表者肩書"));
    QBSetFixed(C.DAIHYO_NM, QStringLiteral("得意先代表者氏名"));
    QBSetFixed(C.AITE_NM, QStringLiteral("得意先先方担当者氏名□□"));
    QBSetFixed(C.AITE_POST_NM, QStringLiteral("得意先先方担当者肩書"));
    QBSetFixed(C.AITE_TEL1, QStringLiteral("TEL1*****TOKUI TANTO"));
    QBSetFixed(C.AITE_TEL2, QStringLiteral("TEL2*****TOKUI TANTO"));
    QBSetFixed(C.MEMO1, QStringLiteral("得意先メモ１□□□□□□"));
    QBSetFixed(C.MEMO2, QStringLiteral("得意先メモ２□□□□□□"));
    QBSetFixed(C.MEMO3, QStringLiteral("得意先メモ３□□□□□□"));
    QBSetFixed(C.EMAIL, QStringLiteral("tokui@example.jp"));
    QBSetFixed(C.AITE_EMAIL, QStringLiteral("tanto@example.jp"));
    QBSetFixed(C.URL, QStringLiteral("https://www.example.jp/"));
    C.BIL_DAY1 = 99;
    C.BIL_DAY2 = 15;
    C.SIGHT1 = 1;
    C.RCV_PAY_DAY1 = 10;
    C.SIGHT2 = 0;
    C.RCV_PAY_DAY2 = 99;
    C.DRF_SIGHT = 60;
    C.KND_KEISHO = 1;
    B = estm::TBank_Rec{};
    // The three accounts differ in name, kind and number, so a layout that mixes up the slots can
    // be seen on the printed sample.
    QBSetFixed(B.BANK_NM1, QStringLiteral("銀行名１"));
    QBSetFixed(B.BANK_NM2, QStringLiteral("銀行名２"));
    QBSetFixed(B.BANK_NM3, QStringLiteral("銀行名３"));
    B.KND_YOKIN1 = 1;
    B.KND_YOKIN2 = 2;
    B.KND_YOKIN3 = 3;
    QBSetFixed(B.KOUZA_NO1, QStringLiteral("1111-111"));
    QBSetFixed(B.KOUZA_NO2, QStringLiteral("2222-222"));
    QBSetFixed(B.KOUZA_NO3, QStringLiteral("3333-333"));
    QBSetFixed(B.UKETORI_KANA1, QStringLiteral("ｳｹﾄﾘﾆﾝｶﾅｺｳｻﾞﾒｲ1"));
    QBSetFixed(B.UKETORI_KANA2, QStringLiteral("ｳｹﾄﾘﾆﾝｶﾅｺｳｻﾞﾒｲ2"));
    QBSetFixed(B.UKETORI_KANA3, QStringLiteral("ｳｹﾄﾘﾆﾝｶﾅｺｳｻﾞﾒｲ3"));
}

} // namespace

Word TDMQBSTESTM::TestPrint(bool IsHyosi, int Est_Seq, int Layout_Seq)
{
    RetKey = 0;
    // A slip model of its own, so the sample never enters the slip list of an input screen.
    std::unique_ptr<TDMQBPRMSLIP> M(new TDMQBPRMSLIP(this));
    M->Initialize();
    // Takes the layout from the parameter and not from the style's LAYOUT_SEQ, so a layout can be
    // tried with a style that does not point to it.
    LoadLayoutKind(Layout_Seq);
    // Has to run before EsFillSampleCustomer: the other way round, LoadStyle would overwrite the
    // sample accounts. The style and the company block stay the real ones of row Est_Seq.
    LoadStyle(Est_Seq);
    EsFillSample(M.get());
    // From here on the shared print state holds the sample slip and customer; PrtEstm loads its
    // own before it prints.
    Slip_Rec = M->GetSlipRec(0);
    EsFillSampleCustomer(Cstm_Rec, Bank_Rec);
    if (!IS_VRM_FORM) {
        std::unique_ptr<TfmQBMkEstmDom> d(new TfmQBMkEstmDom(this));
        d->SetMenuString(MenuString());
        // The sample run turns logging off in each of the three branches, while PrtEstm leaves the
        // setting alone.
        d->IsNeedLog = false;
        // A preview passes overlay 1 whatever the layout says; a test print on paper follows the
        // layout, so a layout with overlay 0 shows its background in the preview only.
        RetKey = d->Execute(IsPreviewMode() ? 1 : IS_PRT_OVERLAY, Layout_Seq, Cstm_Rec, Jisha_Rec, Style_Rec, Bank_Rec,
                            M.get(), IsHyosi);
    } else if (IsHyosi) {
        // The fixed forms' test print reads the style's work row itself.
        std::unique_ptr<TFMQBPRESTMHYOSI> r(TFMQBPR_001::Create<TFMQBPRESTMHYOSI>(this));
        r->SetIsNeedLog(false);
        r->TestSeq = Est_Seq;
        RetKey = r->Execute(M.get(), QStringLiteral("TEST"));
    } else {
        std::unique_ptr<TFMQBPRESTM> r(TFMQBPR_001::Create<TFMQBPRESTM>(this));
        r->SetIsNeedLog(false);
        // Set before Execute, since the form gets only the model and the mode text as arguments
        // and has no other way here to learn the style row.
        r->TestSeq = Est_Seq;
        RetKey = r->Execute(M.get(), QStringLiteral("TEST"));
    }
    M->ClearSlipList();
    return 13;
}
