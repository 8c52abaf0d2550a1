/*
 * Fills, checks and updates customer and supplier records for the maintenance screens. The two
 * versions of a method mostly pass their own table, code or share fields to one shared helper, so
 * a change in a helper reaches both sides. Look-ups share qryCmn and the notes updates share
 * qryUpdText, each closed before its SQL text is replaced. The corporate-number exchange writes
 * one partner to a CSV file in a work folder, runs the search program, reads its answer back and
 * copies the flagged fields into the record in memory; storing that record is left to the caller.
 */
#include "masters/QBDMCstm.h"

#include "controls/ssKanaConv.h"
#include "core/QBCorporateInfo.h"
#include "core/INMCheckDigitU.h"
#include "platform/db/FDQuery.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

// ---- the notes -------------------------------------------------------------

void SplitCstmText(const QString& Text, char16_t (&Lines)[kCstmTextLines][kCstmTextWidth + 1])
{
    // Each line starts where the previous one ended, so a full-width
    // character that would cross a line's last column opens the next line
    // instead of being lost between the two.
    int column = 1;
    // Columns count from 1 in display width, not in characters. With a width of 10, nine
    // half-width characters followed by a full-width one give a part of 9, so the next line starts
    // at column 10 with the full-width character.
    for (auto& line : Lines) {
        const QString part = CopyByWidth(Text, column, kCstmTextWidth);
        StrToFixed(line, kCstmTextWidth, part);
        // An empty part means the text has run out. Stepping on by a full width keeps the
        // remaining lines empty, and since they are still written, no earlier notes stay in Lines.
        // Text beyond the last line is dropped.
        column += part.isEmpty() ? kCstmTextWidth : ByteLength(part);
    }
}

QString JoinCstmText(const char16_t (&Lines)[kCstmTextLines][kCstmTextWidth + 1])
{
    // No separator goes between the lines, so the stored text doesn't record where one line ended
    // and the next began.
    QString text;
    for (const auto& line : Lines)
        text += FixedToStr(line);
    return text;
}

// ---- the module --------------------------------------------------------------

TDMQBRcCstm::TDMQBRcCstm(TComponent* AOwner) : TDM_001(AOwner)
{
    // Both queries are owned by the module and are freed with it, which is why the destructor has
    // nothing to do.
    qryCmn = new TFDQuery(this);
    qryCmn->SetName(QStringLiteral("qryCmn"));
    qryUpdText = new TFDQuery(this);
    qryUpdText->SetName(QStringLiteral("qryUpdText"));
    DataModuleCreate(this);
}

TDMQBRcCstm::~TDMQBRcCstm() = default;

namespace {

// The fields both sides default alike.
template <class TRec>
void CstmInitCommon(TRec& r)
{
    // Sets the listed fields and nothing else, so the caller has to clear the record first.
    r.KND_KEISHO = 1;
    r.TRADE_YMD = DateToYmd(GetPcDate());
    r.KND_MAN = 1;
    StrToFixed(r.URL, 128, QStringLiteral("http://"));
    r.DSP_ORDER = 999999;
    r.IS_USE_KAKE = 1;
    r.IS_USE_GENKIN = 1;
}

// Max has to be the length of the field passed in, as the callers do with 32, 40 and 10.
QString CstmTrimmed(const char16_t* Field, int Max)
{
    return TrimRightZen(FixedToStr(Field, Max));
}

} // namespace

void TDMQBRcCstm::MakeInitCstmRec(TLK_TokuRec& Rec)
{
    // Clearing comes first: the defaults below cover part of the record, and anything left from
    // the partner shown before would otherwise end up in the new one.
    Rec = TLK_TokuRec{};
    TQB_Toku_Rec& r = Rec.CSTM_Rec;
    CstmInitCommon(r);
    r.KND_CSTM = 1;
    r.IS_TOKU_JAPAN = 1;
    r.PRC_RIT = 10000;
    r.IS_BIL_PRT = 1;
    r.IS_BIL_SOFU_PRT = 1;
    r.RCV_CLOSE1 = 99;
    r.RCV_SIGHT1 = 1;
    r.RCV_DAY1 = 99;
    r.KND_RCV1 = 2;
    r.KND_RCV2 = 2;
    // Shares are kept in hundredths of a percent, so this is 100 % by deposit. CheckWariai then
    // leaves 0 for bills, and entering a cash share of 30 is refused (100 - 30 - 100 = -30) until
    // the deposit share is lowered.
    r.RCV_1112_RIT = 10000;
    r.IS_RCV_AITE_CHARGE = 1;
    r.IS_BIL_TARGET = 1;

    qryCmn->Close();
    qryCmn->SQL->SetText(QStringLiteral("SELECT BANK_SEQ1, BANK_SEQ2, BANK_SEQ3 FROM QB_BLSTYLE WHERE BIL_SEQ = 0"));
    qryCmn->Open();
    // Without a style row 0 the bank fields keep the values of the cleared record.
    if (!qryCmn->Eof()) {
        // Each account number goes into the partner record and into the copy beside it in the
        // outer record, so the two start out equal.
        r.BIL_BANK_NO1 = Rec.BIL_JISYA_BANK1_SEQ = qryCmn->FieldByName(QStringLiteral("BANK_SEQ1"))->AsInteger;
        r.BIL_BANK_NO2 = Rec.BIL_JISYA_BANK2_SEQ = qryCmn->FieldByName(QStringLiteral("BANK_SEQ2"))->AsInteger;
        r.BIL_BANK_NO3 = Rec.BIL_JISYA_BANK3_SEQ = qryCmn->FieldByName(QStringLiteral("BANK_SEQ3"))->AsInteger;
    }
    qryCmn->Close();
}

void TDMQBRcCstm::MakeInitCstmRec2(TLK_SiireRec& Rec)
{
    // Same order as for a customer, clear and then fill, but no query is needed because the
    // supplier defaults take nothing from the database.
    Rec = TLK_SiireRec{};
    TQB_Siire_Rec& r = Rec.CSTM_Rec;
    CstmInitCommon(r);
    r.KND_CSTM = 2;
    r.IS_SIIRE_JAPAN = 1;
    r.PAY_CLOSE = 99;
    r.PAY_SIGHT = 1;
    r.PAY_DAY = 99;
    r.KND_PAY1 = 2;
    r.KND_PAY2 = 2;
    r.PAY_1112_RIT = 10000;
}

void TDMQBRcCstm::UpdateCstmText(const TQB_Toku_Rec& Rec)
{
    // Touches the one notes column and leaves the rest of the row alone. The row is found by the
    // code in the record, so it has to exist before this call.
    qryUpdText->Close();
    qryUpdText->SQL->SetText(QStringLiteral("UPDATE QB_TOKUMSTR SET CSTM_TEXT = :CSTM_TEXT WHERE CSTM_CD = :CSTM_CD"));
    qryUpdText->ParamByName(QStringLiteral("CSTM_TEXT"))->AsString = JoinCstmText(Rec.CSTM_TEXT);
    qryUpdText->ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = Rec.QB_TOKU_CD;
    qryUpdText->ExecSQL();
}

void TDMQBRcCstm::UpdateCstmText2(const TQB_Siire_Rec& Rec)
{
    qryUpdText->Close();
    qryUpdText->SQL->SetText(QStringLiteral("UPDATE QB_SIREMSTR SET CSTM_TEXT = :CSTM_TEXT WHERE CSTM_CD = :CSTM_CD"));
    qryUpdText->ParamByName(QStringLiteral("CSTM_TEXT"))->AsString = JoinCstmText(Rec.CSTM_TEXT);
    qryUpdText->ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = Rec.QB_SIIRE_CD;
    qryUpdText->ExecSQL();
}

namespace {

// Shares in hundredths of a percent; the check works in whole percent.
bool CstmRestShare(int Kind, int Entered, int Cash, int Deposit, int Auto, int& Rest)
{
    // Rest is set before any exit, so a refused or unknown kind can't leave the caller with an
    // older value.
    Rest = 0;
    int others = 0;
    // Kind names the share being typed. Its stored value is left out of the sum because Entered
    // replaces it; counting both would charge the same share twice.
    switch (Kind) {
    case 1: others = Deposit / 100 + Auto / 100; break;
    case 2: others = Cash / 100 + Auto / 100; break;
    case 3: others = Cash / 100 + Deposit / 100; break;
    default: return true;
    }
    // Entered is already in whole percent while the stored shares are divided by 100. Kind 1 with
    // 30 entered, deposit 5050 and automatic 1000 gives 100 - 30 - (50 + 10) = 10.
    const int rest = 100 - Entered - others;
    if (rest < 0)
        return false;
    Rest = rest;
    return true;
}

} // namespace

bool TDMQBRcCstm::CheckWariai(int /*LK_Mode*/, int LK_KND, int LK_RIT, const TLK_TokuRec& FRec, int& LK_RCV_RIT)
{
    const TQB_Toku_Rec& r = FRec.CSTM_Rec;
    // The stored shares go in the order cash, deposit, automatic. All are plain int, so the
    // compiler would not notice a swap.
    return CstmRestShare(LK_KND, LK_RIT, r.RCV_1111_RIT, r.RCV_1112_RIT, r.RCV_AUTO_RIT, LK_RCV_RIT);
}

bool TDMQBRcCstm::CheckWariai2(int /*LK_Mode*/, int LK_KND, int LK_RIT, const TLK_SiireRec& FRec, int& LK_PAY_RIT)
{
    const TQB_Siire_Rec& r = FRec.CSTM_Rec;
    return CstmRestShare(LK_KND, LK_RIT, r.PAY_1111_RIT, r.PAY_1112_RIT, r.PAY_AUTO_RIT, LK_PAY_RIT);
}

namespace {

bool CstmExistName(TFDQuery* Q, const QString& Table, const QString& Name, const QString& Branch, int& Code)
{
    // A table name cannot be bound as a parameter, so it is put into the text; both callers pass a
    // fixed name. The values typed by the user are bound.
    Q->Close();
    Q->SQL->SetText(QStringLiteral("SELECT CSTM_CD FROM %1 WHERE CSTM_NM = :CSTM_NM AND BRANCH_NM = :BRANCH_NM"
                                   " AND CSTM_CD <> :CSTM_CD ORDER BY CSTM_CD")
                        .arg(Table));
    Q->ParamByName(QStringLiteral("CSTM_NM"))->AsString = Name;
    Q->ParamByName(QStringLiteral("BRANCH_NM"))->AsString = Branch;
    // Code is read here as the partner to leave out and overwritten after the query, so a caller
    // that checks again has to set it again. With partners 5, 12 and 30 of the same name, passing
    // 12 gives back 5, the lowest of the others.
    Q->ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = Code;
    Q->Open();
    Code = Q->Eof() ? 0 : Q->FieldByName(QStringLiteral("CSTM_CD"))->AsInteger;
    Q->Close();
    return Code != 0;
}

} // namespace

bool TDMQBRcCstm::ExistToriName(const QString& sName, const QString& sEigyo, int& iCode)
{
    return CstmExistName(qryCmn, QStringLiteral("QB_TOKUMSTR"), sName, sEigyo, iCode);
}

bool TDMQBRcCstm::ExistToriName2(const QString& sName, const QString& sEigyo, int& iCode)
{
    return CstmExistName(qryCmn, QStringLiteral("QB_SIREMSTR"), sName, sEigyo, iCode);
}

bool TDMQBRcCstm::ExistTanCode(int iCode, QString& sTNM, QString& sBNM, bool DoCheckLinkCD)
{
    sTNM.clear();
    sBNM.clear();
    if (iCode == 999999)
        return false;
    qryCmn->Close();
    // The department is a left join, so a staff member whose department isn't registered is still
    // found. The link table is an inner join: without a row for the wanted group the code counts
    // as not existing.
    qryCmn->SQL->SetText(QStringLiteral("SELECT T.TANTO_NM, C.CLSS_NM FROM QB_TANTMSTR T"
                                        " LEFT JOIN QB_CLSSMSTR C ON C.CLSS_CD = T.CLSS_CD"
                                        " JOIN QB_TANTLINK L ON L.TANTO_CD = T.TANTO_CD"
                                        " WHERE T.TANTO_CD = :TANTO_CD AND L.LINK_CD = :LINK_CD"));
    qryCmn->ParamByName(QStringLiteral("TANTO_CD"))->AsInteger = iCode;
    qryCmn->ParamByName(QStringLiteral("LINK_CD"))->AsInteger = DoCheckLinkCD ? TLK_EXEINFO.LinkCd : -1;
    qryCmn->Open();
    const bool found = !qryCmn->Eof();
    if (found) {
        // The names are filled for a found row alone; otherwise they stay cleared from the top of
        // the method.
        sTNM = QLatin1Char(' ') + qryCmn->FieldByName(QStringLiteral("TANTO_NM"))->AsString;
        sBNM = QLatin1Char(' ') + qryCmn->FieldByName(QStringLiteral("CLSS_NM"))->AsString;
    }
    qryCmn->Close();
    return found;
}

bool TDMQBRcCstm::ExistTiikiCode(int iCode, QString& sNM, bool DoCheckLinkCD)
{
    sNM.clear();
    if (iCode == 999)
        return false;
    qryCmn->Close();
    // A region that is in the master but has no link row for the wanted group is answered as not
    // found.
    qryCmn->SQL->SetText(QStringLiteral("SELECT M.CSTM_CAT_NM FROM QB_CATEMSTR M"
                                        " JOIN QB_CATELINK L ON L.CSTM_CAT = M.CSTM_CAT"
                                        " WHERE M.CSTM_CAT = :CSTM_CAT AND L.LINK_CD = :LINK_CD"));
    qryCmn->ParamByName(QStringLiteral("CSTM_CAT"))->AsInteger = iCode;
    qryCmn->ParamByName(QStringLiteral("LINK_CD"))->AsInteger = DoCheckLinkCD ? TLK_EXEINFO.LinkCd : -1;
    qryCmn->Open();
    const bool found = !qryCmn->Eof();
    if (found)
        sNM = QLatin1Char(' ') + qryCmn->FieldByName(QStringLiteral("CSTM_CAT_NM"))->AsString;
    qryCmn->Close();
    return found;
}

bool TDMQBRcCstm::CheckCorporateNo(const QString& ACorporateNo)
{
    // The length is tested first, so the check-digit routine gets 13 characters. Nothing is
    // trimmed, and an empty number is refused too, so a caller that allows a blank number must not
    // ask here.
    if (ACorporateNo.size() != 13) {
        ErrorMessage(QStringLiteral("法人番号は１３桁で入力してください。"), {dbkOk}, dbkOk, 1029);
        return false;
    }
    if (!TINMCheckDigit::IsValidCorporateNumber(ACorporateNo)) {
        ErrorMessage(QStringLiteral("入力した法人番号に誤りがあります。\n再度入力してください。"), {dbkOk}, dbkOk, 1030);
        return false;
    }
    return true;
}

// ---- the corporate-number exchange ----------------------------------------------

bool TDMQBRcCstm::WriteInputCoporateInfoCsv(const TINPUT_CORPORATENO_Rec& AInputRec, const QString& APath,
                                            const QString& AExecuteMode)
{
    TCorporateInputLine line;
    // The number is handed over for a search by number; in the other mode the line keeps its
    // default and the search rests on name and address.
    if (AExecuteMode == QLatin1String("S1"))
        line.CorporateNo = FixedToStr(AInputRec.CORPORATE_NO);
    line.Code = AInputRec.CSTM_CD;
    line.Name = CstmTrimmed(AInputRec.CSTM_NM, 32);
    // Each address line is trimmed before joining, so the padding of one line doesn't end up in
    // the middle of the address.
    line.Address = CstmTrimmed(AInputRec.ADDRESS1, 40) + CstmTrimmed(AInputRec.ADDRESS2, 40)
                   + CstmTrimmed(AInputRec.ADDRESS3, 40);
    line.PostNo = CstmTrimmed(AInputRec.POST_NO, 10);
    return WriteCorporateInputCsv(APath, {line});
}

void TDMQBRcCstm::ReadOutputCoporateInfoCsv(const QString& APath, TObj_List* AList)
{
    // Cleared before reading, so results of an earlier exchange are gone even when the read
    // raises. AList must have been made for items of the size of TOUTPUT_CORPORATENO_Rec, as
    // SetCorporateInfo does.
    AList->Clear();
    for (const QStringList& row : ReadCorporateResultRows(APath)) {
        const TCorporateOutputLine l = CorporateOutputFromRow(row);
        TOUTPUT_CORPORATENO_Rec r;
        StrToFixed(r.CORPORATE_NO, 13, l.CorporateNo);
        r.CSTM_CD = l.Code;
        StrToFixed(r.CSTM_NM, 32, l.Name);
        StrToFixed(r.POST_NO, 10, l.PostNo);
        StrToFixed(r.ADDRESS, 120, l.Address);
        r.IS_UPD_CORPORATE_NO = l.IsUpdCorporateNo;
        r.IS_UPD_CSTM_NM = l.IsUpdName;
        r.IS_UPD_ADDRESS = l.IsUpdAddress;
        AList->Add(&r);
    }
}

template <class TRec>
bool TDMQBRcCstm::SetCorporateInfo(TRec& Rec, int Code, const QString& Mode, bool CanOutput)
{
    // Serves both record types because their partner fields share these names. The partner code
    // does not, so it comes in as a parameter.
    auto& r = Rec.CSTM_Rec;
    TINPUT_CORPORATENO_Rec in;
    StrToFixed(in.CORPORATE_NO, 13, FixedToStr(r.CORPORATE_NO));
    in.CSTM_CD = Code;
    StrToFixed(in.CSTM_NM, 32, FixedToStr(r.CSTM_NM));
    StrToFixed(in.POST_NO, 10, FixedToStr(r.POST_NO));
    StrToFixed(in.ADDRESS1, 40, FixedToStr(r.ADDRESS1));
    StrToFixed(in.ADDRESS2, 40, FixedToStr(r.ADDRESS2));
    StrToFixed(in.ADDRESS3, 40, FixedToStr(r.ADDRESS3));

    // One fresh folder per exchange, removed with everything in it at the
    // end, whatever happens.
    std::unique_ptr<QTemporaryDir> tmp;
    QString folder;
    if (OnMakeWorkFolder) {
        folder = OnMakeWorkFolder();
    } else {
        tmp = std::make_unique<QTemporaryDir>(QDir(GetTempFolder()).filePath(QStringLiteral("VRMCNM-XXXXXX")));
        if (!tmp->isValid()) {
            ErrorMessage(QStringLiteral("法人番号検索プログラムの起動に失敗しました。"), {dbkOk}, dbkOk, 1025);
            return false;
        }
        folder = tmp->path();
    }
    // Declared after tmp and therefore destroyed before it: the exchange files go while the folder
    // still exists. With a folder from OnMakeWorkFolder, the files are removed but the folder
    // itself is not deleted here.
    struct TRemoveFiles {
        QString Folder;
        ~TRemoveFiles() { RemoveCorporateFiles(Folder); }
    } removeFiles{folder};

    // The program is not started when the input file could not be written. Up to this point the
    // record has only been read, so False leaves it as it was.
    if (!WriteInputCoporateInfoCsv(in, folder, Mode)
        || !RunCorpNumberSearch(Owner(), BuildLaunchParams(Mode, folder, CanOutput)))
        return false;

    TObj_List results(sizeof(TOUTPUT_CORPORATENO_Rec));
    ReadOutputCoporateInfoCsv(folder, &results);
    // No result is a normal end, not a failure; the record stays unchanged.
    if (results.Count() == 0)
        return true;
    TOUTPUT_CORPORATENO_Rec out;
    results.ItemByIndex(0, &out);
    // The program was asked about this partner only.
    if (out.CSTM_CD != Code)
        return true;

    // The three flags are independent: a field not flagged with 1 keeps what the screen had.
    if (out.IS_UPD_CORPORATE_NO == 1)
        StrToFixed(r.CORPORATE_NO, 13, FixedToStr(out.CORPORATE_NO));
    if (out.IS_UPD_CSTM_NM == 1) {
        const QString name = FixedToStr(out.CSTM_NM);
        StrToFixed(r.CSTM_NM, 32, name);
        QString kana;
        if (OnGetFurigana) {
            kana = OnGetFurigana(name);
        } else {
            TssMSIMEConv conv;
            kana = conv.GetFuriganaSKana(name);
        }
        StrToFixed(r.CSTM_KANA, 40, kana);
        // Taken from the stored reading, so the reading has to be set first. Two columns are
        // copied, which keeps a voiced kana whole: ｶﾞｲﾄﾞ gives ｶﾞ.
        StrToFixed(r.CSTM_INITIAL, 2, CopyByWidth(FixedToStr(r.CSTM_KANA), 1, 2));
        InfoMessage(QStringLiteral("複写が完了しました。\nなお、システムで「ﾌﾘｶﾞﾅ」および「頭文字」を自動設定しました。\n"
                                   "正しく設定されていることを確認し、誤っている場合は修正してください。"));
    }
    // The postal code changes together with the address. All three lines are rewritten, so a
    // shorter new address leaves no remains of the old one.
    if (out.IS_UPD_ADDRESS == 1) {
        StrToFixed(r.POST_NO, 10, FixedToStr(out.POST_NO));
        QString a1, a2, a3;
        SplitCorporateAddress(FixedToStr(out.ADDRESS), a1, a2, a3);
        StrToFixed(r.ADDRESS1, 40, a1);
        StrToFixed(r.ADDRESS2, 40, a2);
        StrToFixed(r.ADDRESS3, 40, a3);
    }
    return true;
}

bool TDMQBRcCstm::SetCorporateInfo_Toku(TLK_TokuRec& Rec, const QString& AEXECUTE_MODE, bool AIsCanOutput)
{
    // The template body is defined in this source file, so it is instantiated through this call
    // and the supplier one below.
    return SetCorporateInfo(Rec, Rec.CSTM_Rec.QB_TOKU_CD, AEXECUTE_MODE, AIsCanOutput);
}

bool TDMQBRcCstm::SetCorporateInfo_Sire(TLK_SiireRec& Rec, const QString& AEXECUTE_MODE, bool AIsCanOutput)
{
    return SetCorporateInfo(Rec, Rec.CSTM_Rec.QB_SIIRE_CD, AEXECUTE_MODE, AIsCanOutput);
}
