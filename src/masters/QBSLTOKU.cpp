/*
 * Supplies the customer side of the modal partner list, which also serves as the list of billing
 * destinations. Execute and Execute2 settle whether registration is allowed and pass control to
 * the base's Run and RunMulti. BuildCustomerQuery builds the statement from the display kind, tab,
 * conditions and sort; ReadOwnValues then takes the two values a plain partner row lacks, and
 * ShowOwnCells writes the extra column from them. Registration, hiding and printing go through the
 * entries of QBSLTOKUHooks, while the search dialog is opened directly.
 */
#include "masters/QBSLTOKU.h"
#include "masters/QBCstmListCommon.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/QBCorporateInfo.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBCFSELTOKU.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBExport.h"
#include "shell/QBFolders.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBAPTOKUHD.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>

TQBSLTOKUHooks& QBSLTOKUHooks()
{
    static TQBSLTOKUHooks hooks;
    return hooks;
}

using namespace QBSLList;

// Widths and titles match these fields by position. BIL_LAST_PRT_GAK must stay at index 9, because
// ShowOwnCells addresses it by that number.
const QStringList& TFMQBSLTOKU::ColumnFields()
{
    static const QStringList fields{QStringLiteral("CSTM_CD"),       QStringLiteral("INITIAL_WORD"),
                                    QStringLiteral("CSTM_NM"),       QStringLiteral("TANTO_NM"),
                                    QStringLiteral("CSTM_CAT_NM"),   QStringLiteral("BIL_DAY1"),
                                    QStringLiteral("SIGHT1"),        QStringLiteral("TODAY_ZAN"),
                                    QStringLiteral("TODAY_DRF_ZAN"), QStringLiteral("BIL_LAST_PRT_GAK")};
    return fields;
}

TFMQBSLTOKU::TFMQBSLTOKU(TComponent* AOwner)
    : TQBSLPartnerRowList(AOwner, QStringLiteral("TFMQBSLTOKU"), QStringLiteral("TabToku"), QStringLiteral("dbgToku"),
                         ColumnFields(), {58, 26, 286, 90, 60, 28, 60, 110, 110, 110})
{
    SetName(QStringLiteral("FMQBSLTOKU"));
    SetCaption(QStringLiteral("得意先一覧"));
    // These are second names for the base's controls, not controls of their own.
    TabToku = ListTab;
    dbgToku = ListGrid;
    ShowTitles();

    btnTb1->OnClick = [this](TObject*) { RegisterCustomer(); };
    btnTb2->OnClick = [this](TObject*) { EditSharedPartner(); };
    btnTb4->OnClick = [this](TObject*) {
        // After a change the remembered customer may be hidden, so the code is reset before the
        // rows are read again.
        if (QBSLTOKUHooks().HideCustomers && QBSLTOKUHooks().HideCustomers(this) == 13) {
            FCode = 0;
            LoadRows();
        }
    };
    btnTb7->OnClick = [this](TObject*) {
        if (QBSLTOKUHooks().PrintList)
            QBSLTOKUHooks().PrintList(this);
    };
    FormResize(this);
    DoCreate();
}

TFMQBSLTOKU::~TFMQBSLTOKU()
{
    // Counterpart of DoCreate at the end of the constructor. It runs here, while the object is
    // still a complete TFMQBSLTOKU; in a base destructor this class's overrides would be out of
    // reach.
    DoDestroy();
}

// ---- entry points ------------------------------------------------------------

static QString CustomerMenuId()
{
    const TCstmSide& side = CstmSide(true);
    return GetProgramVariant() != 0 ? side.VariantMenuId : side.MasterMenuId;
}

// Registration is not offered while an invoice screen is open.
static bool CustomerIsRC(bool IsRC)
{
    // Without DMQB_MASTER no invoice screen can be asked about, and the caller's wish stands. With
    // one open, a true IsRC becomes false, for single and multiple selection alike.
    return IsRC && !(DMQB_MASTER && DMQB_MASTER->IsMenu_Seikyu());
}

Word TFMQBSLTOKU::Execute(bool LK_IsRC, const QString& LK_DispKbn, int& LK_Code)
{
    return Run(CustomerIsRC(LK_IsRC), LK_DispKbn, LK_Code, CustomerMenuId());
}

Word TFMQBSLTOKU::Execute2(bool LK_IsRC, const QString& LK_DispKbn, bool LK_IsDouble, TStringList* LK_CodeList)
{
    // The flag and the code list change places here: RunMulti takes the list first, unlike this
    // method's own parameters.
    return RunMulti(CustomerIsRC(LK_IsRC), LK_DispKbn, LK_CodeList, LK_IsDouble, CustomerMenuId());
}

// ---- the rows ------------------------------------------------------------------

QString TFMQBSLTOKU::BuildCustomerQuery(QVariantList& Params) const
{
    const TBindFunc bind = ParamBinder(Params);
    // Some columns are selected though the grid has no place for them: ReadOwnValues needs
    // IS_BIL_TARGET and TermColumns names RCV_PAY_DAY1. The outer joins keep customers whose staff
    // member or category is not found.
    QString sql = QStringLiteral(
        "SELECT T.CSTM_CD, T.INITIAL_WORD, T.CSTM_NM, T.BRANCH_NM, T.TANTO_CD, T.CSTM_CAT, T.BIL_DAY1, T.SIGHT1,"
        " T.TODAY_ZAN, T.TODAY_DRF_ZAN, T.BIL_LAST_PRT_GAK, T.RCV_PAY_DAY1, T.BIL_CSTM_CD, TAN.TANTO_NM,"
        " C.CSTM_CAT_NM, T.IS_BIL_TARGET, T.POSTNO, T.ADDRESS1, T.ADDRESS2, T.ADDRESS3, T.CORPORATE_NO"
        " FROM QB_TOKUMSTR T LEFT OUTER JOIN QB_TANTMSTR TAN ON T.TANTO_CD = TAN.TANTO_CD"
        " LEFT OUTER JOIN QB_CATEMSTR C ON T.CSTM_CAT = C.CSTM_CAT"
        " INNER JOIN QB_TOKULINK L ON T.CSTM_CD = L.CSTM_CD AND L.LINK_CD = %1"
        " WHERE T.CSTM_CD <> 999999 AND L.IS_DSP = 1")
                      .arg(bind(GetMenuLinkCode(MenuString())));
    // "OYA" keeps customers billed under their own code: customer 100 with BIL_CSTM_CD 100 stays,
    // customer 101 billed to 100 drops out. "SEI" goes by the IS_BIL_TARGET flag instead. An
    // unknown or empty kind adds no condition.
    if (FDkbn == QLatin1String("OYA"))
        sql += QStringLiteral(" AND (T.CSTM_CD = T.BIL_CSTM_CD)");
    else if (FDkbn == QLatin1String("KAKE"))
        sql += QStringLiteral(" AND (T.IS_USE_KAKE = 1)");
    else if (FDkbn == QLatin1String("GEN"))
        sql += QStringLiteral(" AND (T.IS_USE_GENKIN = 1)");
    else if (FDkbn == QLatin1String("SEI"))
        sql += QStringLiteral(" AND (T.IS_BIL_TARGET = 1)");
    sql += KanaTabCondition(AP_Tab, QStringLiteral("T.INITIAL_WORD"), bind);
    sql += SearchConditions(QStringLiteral("T"), bind);
    // The staff and category keys come from the joined tables, so a customer without a match sorts
    // by a null there. CSTM_CD follows as last key and gives equal rows a fixed order.
    return sql + OrderBy(QStringLiteral("T"), [](const QString& Field) {
               if (Field == QLatin1String("SIGHT1"))
                   return QStringList{QStringLiteral("T.SIGHT1"), QStringLiteral("T.RCV_PAY_DAY1"), QStringLiteral("T.CSTM_CD")};
               if (Field == QLatin1String("TANTO_NM"))
                   return QStringList{QStringLiteral("TAN.TANTO_CD"), QStringLiteral("T.CSTM_CD")};
               if (Field == QLatin1String("CSTM_CAT_NM"))
                   return QStringList{QStringLiteral("C.CSTM_CAT"), QStringLiteral("T.CSTM_CD")};
               return QStringList();
           });
}

QBSLPartnerRows::TTermColumns TFMQBSLTOKU::TermColumns() const
{
    return {QStringLiteral("BIL_DAY1"), QStringLiteral("SIGHT1"), QStringLiteral("RCV_PAY_DAY1")};
}

QStringList TFMQBSLTOKU::Titles() const
{
    return {QStringLiteral("ｺｰﾄﾞ"),       QStringLiteral("頭"),           QStringLiteral("得意先名"),
            QStringLiteral("担当者名"),   QStringLiteral("分類"),         QStringLiteral("締"),
            QStringLiteral("回収"),       QStringLiteral("売掛金残高"),   QStringLiteral("受取手形残高"),
            QStringLiteral("前回請求高")};
}

void TFMQBSLTOKU::ReadOwnValues(TFDQuery& Query, TQBSLTOKURow& Row) const
{
    // Reads by field name, so both names must remain in the select list of BuildCustomerQuery.
    Row.BIL_LAST_PRT_GAK = Query.FieldByName(QStringLiteral("BIL_LAST_PRT_GAK"))->AsFloat();
    Row.IS_BIL_TARGET = Query.FieldByName(QStringLiteral("IS_BIL_TARGET"))->AsInteger();
}

void TFMQBSLTOKU::ShowOwnCells(const TQBSLTOKURow& Row, int GridRow)
{
    // FOrder turns the field's index into its grid column, which differs from 9 once columns are
    // rearranged. A customer not billed itself gets an empty text rather than a zero, which also
    // overwrites whatever the cell held before.
    dbgToku->SetCells(FOrder[9], GridRow, ShowsBalances(Row) ? QBSLPartnerRows::Amount(Row.BIL_LAST_PRT_GAK) : QString());
}

void TFMQBSLTOKU::RegisterCustomer()
{
    RegisterPartner([this](int& Code) {
        // False reports that no customer screen is installed. Otherwise the answer is true
        // whatever key that screen returned, and Code carries its result.
        if (!QBSLTOKUHooks().RegisterCustomer)
            return false;
        QBSLTOKUHooks().RegisterCustomer(this, Code);
        return true;
    });
}

// ---- the screens the list opens ------------------------------------------------------

Word TFMQBSLTOKU::AskConditions(TQBSLPartner_AP_Rec& Conditions)
{
    // The dialog lives for this one call. The conditions are passed field by field, so a field
    // added to the record reaches the dialog only when it is added here too.
    TFMQBAPTOKUHD dialog(this);
    return dialog.execute(QStringLiteral("T"), Conditions.AP_Name, Conditions.AP_Kasira, Conditions.AP_TantoCD,
                          Conditions.AP_Code, Conditions.AP_ECode, Conditions.AP_Kana, Conditions.AP_CatCd,
                          Conditions.AP_Tel, Conditions.AP_Fax, Conditions.AP_Mail);
}

void TFMQBSLTOKU::ShowOwnButtons(bool Peer, bool EBook)
{
    // The caption is set both ways each time, so a form that last showed billing destinations gets
    // its ordinary title back.
    SetCaption(FDkbn == QLatin1String("SEI") ? QStringLiteral("請求先一覧") : QStringLiteral("得意先一覧"));
    const bool shared = UsesSharedMaster();
    const TQBSLTOKUHooks& h = QBSLTOKUHooks();
    // With a shared master the button needs no hook. Without one, an installed hook still allows
    // registering, but the edit button below stays off.
    SetButton(btnTb1, QStringLiteral("登録"),
              (shared || h.RegisterCustomer) && FIsRC && FIsCanUpdate && !Peer && !EBook);
    SetButton(btnTb2, QStringLiteral("修正"), FIsRC && shared && FIsCanUpdate && !Peer && !EBook);
    SetButton(btnTb4, QStringLiteral("非表示設定"), h.HideCustomers && !Peer && CanUseMenu(CstmSide(true).HideMenuId));
    SetButton(btnTb7, QStringLiteral("印刷"), h.PrintList && CanOutputMenu(FMenuID) && !EBook);
}
