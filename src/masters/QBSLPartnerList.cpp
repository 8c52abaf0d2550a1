/*
 * Lets the user pick one or several partner codes from a modal list, with search, registration and
 * corporate-number actions around it. FCode ties the parts together: a run or an action sets it,
 * and after the rows are read KeptIndex looks it up among them, so it has to be set before
 * LoadRows. Conditions come from the caller's record or the dialog into FCond; SearchConditions
 * and OrderBy turn them and SortName into SQL for the derived list's statement. The id helpers use
 * DMQB_MRL unchecked, so UsesSharedMaster must have answered true before they are called.
 */
#include "masters/QBSLPartnerList.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/QBCorporateInfo.h"
#include "core/QBProgramMutex.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBCFSELTOKU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

using namespace QBSLList;

// A number of 0 and an empty text count as not set, by the same tests SearchConditions makes.
// AP_TAB is not looked at, so a record that only remembers a tab has no condition.
bool TQBSLPartner_AP_Rec::HasCondition() const
{
    return !AP_Kasira.isEmpty() || AP_Code != 0 || AP_ECode != 0 || !AP_Name.isEmpty() || AP_TantoCD != 0
           || !AP_Kana.isEmpty() || AP_CatCd != 0 || !AP_Tel.isEmpty() || !AP_Fax.isEmpty() || !AP_Mail.isEmpty();
}

// Fields() is pure virtual here and cannot be called from this constructor, so the derived list
// hands its field names in as an argument.
TFMQBSLPartnerList::TFMQBSLPartnerList(TComponent* AOwner, const QString& ClassName, const QString& TabName,
                                       const QString& GridName, const QStringList& Fields, const QList<int>& Widths)
    : TFMQBSLListBase(AOwner, TabName, 14), FLayoutSection(ClassName + QLatin1Char('/') + GridName)
{
    // FormShow reads this name back to tell whether the owner is the matching master screen.
    setProperty("QBClassName", ClassName);
    SetTabCaptions(KanaTabCaptions());
    ListGrid = AddListGrid(GridName, Fields, Widths, FLayoutSection, FOrder, SortName, SortFlg,
                           QStringLiteral("CSTM_CD"));
    // A row number or a partner code: six digits at most.
    LimitNumberField(6, true);
    btnTb8->OnClick = [this](TObject*) { RegisterCorporateNumbers(); };
}

// ---- entry points ------------------------------------------------------------

bool TFMQBSLPartnerList::UsesSharedMaster()
{
    // Each pointer is tested before its use, so an absent data module simply means that the link
    // is not used.
    return DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0 && DMQB_MASTER && DMQB_MASTER->GetMRLUseLink();
}

namespace {

// The shared master's partner ids of the list's kind ("T" customers).
bool partnerIDToCode(bool Toku, int ID, int& Code)
{
    return Toku ? DMQB_MRL->TokuIDToCode(ID, Code) : DMQB_MRL->SiireIDToCode(ID, Code);
}

bool partnerCodeToID(bool Toku, int Code, int& ID)
{
    return Toku ? DMQB_MRL->TokuCodeToID(Code, ID) : DMQB_MRL->SiireCodeToID(Code, ID);
}

} // namespace

Word TFMQBSLPartnerList::RunChildMaster(TFMWGPR_001* Master, const std::function<Word()>& Run)
{
    const TAddressViolationErrorControl& control = GetAddressViolationErrorControl(QStringLiteral("SLTOKU/SLSIRE"));
    if (control.FChildControl == 2)
        WatchChildForm(Master);
    Word result = 0;
    try {
        result = Run();
    } catch (...) {
        // An exception skips the disposal below, so the form is freed here whatever the type, and
        // the exception goes on to the caller without the waiting time.
        delete Master;
        throw;
    }
    switch (control.FChildControl) {
    case 1:
        delete Master;
        SleepUpTo(control.FSleepTime);
        break;
    case 2:
        // The waiting time goes into this call, so no SleepUpTo follows as it does for the other
        // types.
        ReleaseChildForm(Master, control.FSleepTime);
        break;
    default:
        Master->Release();
        SleepUpTo(control.FSleepTime);
        break;
    }
    return result;
}

// The code comes from the shared dialog's id, translated, or directly from Local. Without the
// link, a missing or refusing Local ends the method before the tab changes, and the list stays as
// it was.
void TFMQBSLPartnerList::RegisterPartner(const std::function<bool(int& Code)>& Local)
{
    const bool toku = PartnerKind() == QLatin1String("T");
    int code = 0;
    if (UsesSharedMaster()) {
        int id = 0;
        DMQB_MRL->CallRCCstmNew(this, toku ? CSTM_DT_QBT : CSTM_DT_QBS, CompanyCode(), TLK_EXEINFO.TradeName(), id);
        partnerIDToCode(toku, id, code);
    } else if (!Local || !Local(code)) {
        return;
    }
    // The change of tab forgets the current row; the new partner is made
    // current after it.
    ChangeTab(kTabAll);
    FCode = code;
    LoadRows();
}

// The variable id goes into the dialog as the starting partner and is translated back afterwards,
// so the row made current follows the value the dialog leaves in it.
void TFMQBSLPartnerList::EditSharedPartner()
{
    const int code = CurrentCode();
    if (code == 0 || !UsesSharedMaster())
        return;
    const bool toku = PartnerKind() == QLatin1String("T");
    int id = 0;
    partnerCodeToID(toku, code, id);
    // The shared master's dialog pages through the list.
    auto step = [this, toku](int Delta, int& SystemID, bool& IsEnd) {
        // Partners start at grid row 1, below the titles. With three partners and row 3 current, a
        // step of +1 gives 4: IsEnd is set, the row stays, and the id looked up is that of the
        // partner still current.
        const int row = ListGrid->Row() + Delta;
        IsEnd = row < 1 || row > RowCount();
        if (!IsEnd)
            MoveCurrent(row);
        partnerCodeToID(toku, CurrentCode(), SystemID);
    };
    DMQB_MRL->CallRCCstmEdit(this, toku ? CSTM_DT_QBT : CSTM_DT_QBS, CompanyCode(), TLK_EXEINFO.TradeName(), id,
                             [step](int& SystemID, bool& IsEnd) { step(-1, SystemID, IsEnd); },
                             [step](int& SystemID, bool& IsEnd) { step(+1, SystemID, IsEnd); });
    int back = 0;
    partnerIDToCode(toku, id, back);
    ChangeTab(kTabAll);
    FCode = back;
    LoadRows();
}

// FCode carries the code both ways: it goes in as the row to start on, and KeepCode overwrites it.
// Only the result 13 copies it to Code; after any other the caller's value is unchanged.
Word TFMQBSLPartnerList::Run(bool IsRC, const QString& DispKbn, int& Code, const QString& MenuId)
{
    FCode = Code;
    FDkbn = DispKbn;
    const Word r = RunList(false, IsRC, nullptr, false, MenuId);
    if (r == 13)
        Code = FCode;
    return r;
}

Word TFMQBSLPartnerList::RunMulti(bool IsRC, const QString& DispKbn, TStringList* CodeList, bool IsDouble,
                                  const QString& MenuId)
{
    // With 0 KeptIndex answers the first row; the chosen codes travel through CodeList instead.
    FCode = 0;
    FDkbn = DispKbn;
    return RunList(true, IsRC, CodeList, IsDouble, MenuId);
}

void TFMQBSLPartnerList::SetLK_APRecord(const TQBSLPartner_AP_Rec& Value)
{
    FCond = Value;
    TakeRememberedTab(Value.AP_TAB, Value.HasCondition(), 14);
}

TQBSLPartner_AP_Rec TFMQBSLPartnerList::LK_APRecord() const
{
    return RememberedRecord(FCond);
}

// ---- the statement -------------------------------------------------------------

QString TFMQBSLPartnerList::SearchConditions(const QString& Alias, const TBind& Bind) const
{
    // On the other tabs the conditions stay in FCond but add nothing to the statement.
    if (AP_Tab != kTabSearch)
        return {};
    const TQBSLPartner_AP_Rec& c = FCond;
    const QString a = Alias + QLatin1Char('.');
    QString sql;
    auto like = [&](const char* Column, const QString& Text, bool Contains) {
        sql += QStringLiteral(" AND %1%2 LIKE %3 ESCAPE '\\'")
                   .arg(a, QString::fromLatin1(Column), Bind(LikeValue(Text, Contains)));
    };
    auto equals = [&](const char* Column, const char* Op, int Value) {
        sql += QStringLiteral(" AND %1%2 %3 %4").arg(a, QString::fromLatin1(Column), QString::fromLatin1(Op), Bind(Value));
    };
    if (!c.AP_Name.isEmpty())
        like("CSTM_NM", c.AP_Name, true);
    if (!c.AP_Kasira.isEmpty())
        like("INITIAL_WORD", c.AP_Kasira, false);
    if (c.AP_TantoCD != 0)
        equals("TANTO_CD", "=", c.AP_TantoCD);
    // The two codes are inclusive bounds and either may be missing: 100 and 200 keep codes 100 to
    // 200, while 100 and 0 leave the upper end open.
    if (c.AP_Code != 0)
        equals("CSTM_CD", ">=", c.AP_Code);
    if (c.AP_ECode != 0)
        equals("CSTM_CD", "<=", c.AP_ECode);
    if (!c.AP_Kana.isEmpty())
        like("CSTM_KANA", c.AP_Kana, true);
    if (c.AP_CatCd != 0)
        equals("CSTM_CAT", "=", c.AP_CatCd);
    if (!c.AP_Tel.isEmpty()) {
        // The first number is bound in its own statement because C++ does not fix the order in
        // which call arguments are evaluated. The parentheses keep the OR from cutting through the
        // AND conditions around it.
        const QString t1 = Bind(LikeValue(c.AP_Tel, true));
        sql += QStringLiteral(" AND (%1PHONENO LIKE %2 ESCAPE '\\' OR %1PHONENO2 LIKE %3 ESCAPE '\\')")
                   .arg(a, t1, Bind(LikeValue(c.AP_Tel, true)));
    }
    if (!c.AP_Fax.isEmpty())
        like("FAXNO", c.AP_Fax, true);
    if (!c.AP_Mail.isEmpty())
        like("EMAIL", c.AP_Mail, true);
    return sql;
}

// With alias C, SortName CSTM_NM, SortFlg false and no keys from Keys, the result is " ORDER BY
// C.CSTM_NM DESC, C.CSTM_CD DESC". The code as second key gives equal names a fixed order.
QString TFMQBSLPartnerList::OrderBy(const QString& Alias, const std::function<QStringList(const QString&)>& Keys) const
{
    // The sort column is always one of the grid's fields.
    const QString field = Fields().contains(SortName) ? SortName : QStringLiteral("CSTM_CD");
    QStringList keys = Keys ? Keys(field) : QStringList();
    if (keys.isEmpty()) {
        keys << Alias + QLatin1Char('.') + field;
        if (field != QLatin1String("CSTM_CD"))
            keys << Alias + QStringLiteral(".CSTM_CD");
    }
    // The direction is appended to every key, so Keys must return its expressions without one.
    for (QString& k : keys)
        k += SortFlg ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

// ---- the rows ------------------------------------------------------------------

bool TFMQBSLPartnerList::ReadCurrentRows()
{
    ReadRows();
    // The company's own caption of the category column, where the list
    // shows one.
    const int catColumn = int(Fields().indexOf(QStringLiteral("CSTM_CAT_NM")));
    if (DM_CTRLINFO && catColumn >= 0)
        ListGrid->SetCells(FOrder.value(catColumn), 0, DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")));
    return true;
}

int TFMQBSLPartnerList::KeptIndex() const
{
    // Index 0 is also the answer when the code is not among the rows or the list is empty, so it
    // does not prove a match.
    int current = 0;
    if (FCode != 0) {
        for (int i = 0; i < RowCount(); ++i)
            if (RowCode(i) == FCode)
                current = i;
    }
    return current;
}

int TFMQBSLPartnerList::CurrentCode() const
{
    const int i = CurrentIndex();
    return i >= 0 ? RowCode(i) : 0;
}

// ---- choosing --------------------------------------------------------------------

namespace {

// A partner code is typed as up to six digits.
bool IsPartnerCodeText(const QString& Text)
{
    // toInt refuses empty text but would accept a sign, hence the digit test. "000123" passes and
    // means 123; "1234567" is too long.
    bool ok = false;
    Text.toInt(&ok);
    return ok && IsDigitOnly(Text) && Text.size() <= 6;
}

} // namespace

int TFMQBSLPartnerList::TypedRowNumber(const QString& Text) const
{
    return IsPartnerCodeText(Text) ? Text.toInt() : 0;
}

// Codes are compared as numbers, so "000123" finds partner 123. Only the loaded rows are searched,
// and a code outside them gives -1.
int TFMQBSLPartnerList::IndexOfTyped(QString& Text)
{
    if (!IsPartnerCodeText(Text))
        return -1;
    const int n = Text.toInt();
    for (int i = 0; i < RowCount(); ++i)
        if (RowCode(i) == n)
            return i;
    return -1;
}

bool TFMQBSLPartnerList::TakeConditions()
{
    // The dialog works on a copy, so any answer but 13 leaves both FCond and the sort untouched.
    TQBSLPartner_AP_Rec c = FCond;
    if (AskConditions(c) != 13)
        return false;
    FCond = c;
    SortName = FirstConditionField(
        {{!c.AP_Name.isEmpty(), "CSTM_NM"}, {!c.AP_Kasira.isEmpty(), "INITIAL_WORD"}, {c.AP_TantoCD != 0, "TANTO_NM"}},
        "CSTM_CD");
    return true;
}

Word TFMQBSLPartnerList::ReviewList(QStringList& Codes)
{
    TStringList list(Codes);
    Word result = 0;
    {
        TFMQBCFSELTOKU review(this);
        result = review.Execute(&list, PartnerKind());
    }
    // Codes is refilled from the edited list whatever the dialog answered; the caller has to judge
    // by the result.
    Codes.clear();
    for (int i = 0; i < list.Count(); ++i)
        Codes << list.Strings(i);
    return result;
}

// ---- corporate numbers --------------------------------------------------------------

void TFMQBSLPartnerList::RegisterCorporateNumbers()
{
    // A second call while an exchange is still running returns at once.
    if (FIsExecTb8)
        return;
    FIsExecTb8 = true;
    // The current partner is kept by code, not by index, since the reload may place it in another
    // row.
    const int keep = CurrentCode();
    // One fresh folder for this exchange, removed with its files.
    QTemporaryDir tmp(QDir(GetTempFolder()).filePath(QStringLiteral("VRMCNM-XXXXXX")));
    const QList<TCorporateInputLine> lines = CorporateLines();
    // Each step runs only if the one before it succeeded: lines to send, files written, then the
    // search. The master is updated only when the search answers true.
    if (lines.isEmpty()) {
        InfoMessage(QStringLiteral("法人番号が未登録の取引先はありません。"));
    } else if (!tmp.isValid() || !WriteCorporateInputCsv(tmp.path(), lines)) {
        ErrorMessage(QStringLiteral("法人番号検索プログラムの起動に失敗しました。"), {dbkOk}, dbkOk, 1025);
    } else if (RunCorpNumberSearch(this, BuildLaunchParams(QStringLiteral("S3"), tmp.path(), CanOutputMenu(FMenuID)))) {
        if (DMQB_MASTER)
            DMQB_MASTER->UpdateVRMCNMCoporateInfo(tmp.path(), CorporateKind, MenuString());
    }
    // The folder itself goes when tmp is destroyed at the end of the method, so the files are
    // removed here before the reload.
    if (tmp.isValid())
        RemoveCorporateFiles(tmp.path());
    FCode = keep;
    LoadRows();
    FIsExecTb8 = false;
}

// ---- form events ----------------------------------------------------------------------

QString TFMQBSLPartnerList::LayoutSection() const
{
    return FLayoutSection;
}

void TFMQBSLPartnerList::FormShow(TObject* Sender)
{
    TFMQBSLListBase::FormShow(Sender);
    // "番号一括登録" only from the partner's own master screen.
    const bool peer = TLK_EXEINFO.PcRole == 1;
    const QObject* owner = dynamic_cast<QObject*>(Owner());
    // A class name containing "QBSLTOKU", for instance, becomes one with "QBRCTOKU", and the owner
    // must carry exactly that name. A missing owner, or one that is no QObject, leaves the button
    // off.
    const QString master = property("QBClassName").toString().replace(QStringLiteral("QBSL"), QStringLiteral("QBRC"));
    const bool fromMaster = owner && owner->property("QBClassName").toString() == master;
    SetButton(btnTb8, QStringLiteral("番号一括登録"), fromMaster && !peer && FIsCanUpdate);
    if (btnTb8->isEnabled()) {
        QFont f = btnTb8->font();
        f.setPointSizeF(std::max(6.0, f.pointSizeF() - 2));
        btnTb8->setFont(f);
    }
}
