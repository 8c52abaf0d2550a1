/*
 * Supplies the supplier side of a modal pick list whose common behaviour comes from
 * TQBSLPartnerRowList. The constructor hands the base its columns and wires the buttons; Execute
 * and Execute2 add the menu id and pass control to the base's Run and RunMulti. RowQuery leads to
 * BuildSql, which turns the display kind, kana tab, search conditions and sort into one statement.
 * Foreign screens are reached through the function table of QBSLSIIREHooks, whose entries may be
 * empty and are tested before each call.
 */
#include "masters/QBSLSIIRE.h"
#include "masters/QBCstmListCommon.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "util/TDM_001.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/TLK_EXEINFO.h"

// The table is created on the first call and handed out by reference, so an entry installed once
// serves every list opened later.
TQBSLSIIREHooks& QBSLSIIREHooks()
{
    static TQBSLSIIREHooks hooks;
    return hooks;
}

// The order is a contract: the widths in the constructor and the texts in Titles match these
// fields by position. Index 2, for example, is CSTM_NM, 316 wide, titled "仕入先名".
const QStringList& TFMQBSLSIIRE::ColumnFields()
{
    static const QStringList fields{QStringLiteral("CSTM_CD"),     QStringLiteral("INITIAL_WORD"),
                                    QStringLiteral("CSTM_NM"),     QStringLiteral("TANTO_NM"),
                                    QStringLiteral("CSTM_CAT_NM"), QStringLiteral("CLOSE_DAY"),
                                    QStringLiteral("SIGHT"),       QStringLiteral("TODAY_ZAN"),
                                    QStringLiteral("TODAY_DRF_ZAN")};
    return fields;
}

QStringList TFMQBSLSIIRE::Titles() const
{
    return {QStringLiteral("ｺｰﾄﾞ"),     QStringLiteral("頭"),         QStringLiteral("仕入先名"),
            QStringLiteral("担当者名"), QStringLiteral("分類"),       QStringLiteral("締"),
            QStringLiteral("支払"),     QStringLiteral("買掛金残高"), QStringLiteral("支払手形残高")};
}

void TFMQBSLSIIRE::ShowTitles()
{
    TQBSLPartnerRowList::ShowTitles();
    QBSLList::ShowTitlesInGothic(ListGrid);
}

void TFMQBSLSIIRE::ColumnDragged(TssStringGrid*)
{
    if (isVisible())
        edtNo->setFocus();
}

QBSLPartnerRows::TTermColumns TFMQBSLSIIRE::TermColumns() const
{
    // RCV_PAY_DAY has no grid column of its own, so BuildSql must go on selecting it for this
    // purpose.
    return {QStringLiteral("CLOSE_DAY"), QStringLiteral("SIGHT"), QStringLiteral("RCV_PAY_DAY")};
}

TFMQBSLSIIRE::TFMQBSLSIIRE(TComponent* AOwner)
    : TQBSLPartnerRowList(AOwner, QStringLiteral("TFMQBSLSIIRE"), QStringLiteral("TabSire"), QStringLiteral("dbgSire"),
                         ColumnFields(), {58, 26, 316, 110, 80, 28, 60, 130, 130})
{
    SetName(QStringLiteral("FMQBSLSIIRE"));
    SetCaption(QStringLiteral("仕入先一覧"));
    TabSire = ListTab;
    dbgSire = ListGrid;
    // The supplier list's own limit messages.
    LimitErrorNo = 595;
    KeepsNumberTheLimitRefused = true;
    SelectAllStopErrorNo = 594;
    CorporateKind = 0;
    // Called here because a virtual call from the base constructor would not yet reach this
    // class's override.
    ShowTitles();

    btnTb1->OnClick = [this](TObject*) {
        // The result key of the screen is dropped; what comes back is Code, and false when no
        // screen is installed.
        RegisterPartner([this](int& Code) {
            if (!QBSLSIIREHooks().RegisterSupplier)
                return false;
            QBSLSIIREHooks().RegisterSupplier(this, Code);
            return true;
        });
    };
    btnTb2->OnClick = [this](TObject*) { EditSharedPartner(); };
    btnTb4->OnClick = [this](TObject*) {
        // On 13 the chosen code is dropped before the reload, since that supplier may just have
        // been hidden. Other answers leave the rows as they are.
        if (QBSLSIIREHooks().HideSuppliers && QBSLSIIREHooks().HideSuppliers(this) == 13) {
            FCode = 0;
            LoadRows();
        }
    };
    btnTb7->OnClick = [this](TObject*) {
        if (QBSLSIIREHooks().PrintList)
            QBSLSIIREHooks().PrintList(this);
    };
    FormResize(this);
    DoCreate();
}

TFMQBSLSIIRE::~TFMQBSLSIIRE()
{
    DoDestroy();
}

// ---- entry points ------------------------------------------------------------

QString TFMQBSLSIIRE::MenuId() const
{
    // The argument false picks the supplier side of the settings; the customer list passes true.
    const TCstmSide& side = CstmSide(false);
    return GetProgramVariant() != 0 ? side.VariantMenuId : side.MasterMenuId;
}

Word TFMQBSLSIIRE::Execute(bool LK_IsRC, const QString& LK_DispKbn, int& LK_Code)
{
    return Run(LK_IsRC, LK_DispKbn, LK_Code, MenuId());
}

Word TFMQBSLSIIRE::Execute2(bool LK_IsRC, const QString& LK_DispKbn, TStringList* LK_CodeList, bool LK_IsDouble)
{
    return RunMulti(LK_IsRC, LK_DispKbn, LK_CodeList, LK_IsDouble, MenuId());
}

// ---- the rows ------------------------------------------------------------------

QString TFMQBSLSIIRE::BuildSql(QVariantList& Params) const
{
    const TBindFunc bind = ParamBinder(Params);
    // The left joins keep suppliers without a matching staff member or category. The inner join on
    // QB_SIRELINK drops those without a row for the user's link code. The %1 is filled before
    // further conditions are appended, so their text is not touched by arg.
    QString sql = QStringLiteral(
        "SELECT S.CSTM_CD, S.INITIAL_WORD, S.CSTM_NM, S.BRANCH_NM, S.TANTO_CD, S.CSTM_CAT, S.CLOSE_DAY, S.SIGHT,"
        " S.RCV_PAY_DAY, S.TODAY_ZAN, S.TODAY_DRF_ZAN, S.POSTNO, S.ADDRESS1, S.ADDRESS2, S.ADDRESS3, S.CORPORATE_NO,"
        " T.TANTO_NM, C.CSTM_CAT_NM"
        " FROM QB_SIREMSTR S"
        " LEFT JOIN QB_TANTMSTR T ON T.TANTO_CD = S.TANTO_CD"
        " LEFT JOIN QB_CATEMSTR C ON C.CSTM_CAT = S.CSTM_CAT"
        " JOIN QB_SIRELINK L ON L.CSTM_CD = S.CSTM_CD AND L.LINK_CD = %1"
        " WHERE S.CSTM_CD <> 999999 AND L.IS_DSP = 1").arg(bind(GetMenuLinkCode(MenuString())));
    if (FDkbn == QLatin1String("KAKE"))
        sql += QStringLiteral(" AND S.IS_USE_KAKE = 1");
    else if (FDkbn == QLatin1String("GEN"))
        sql += QStringLiteral(" AND S.IS_USE_GENKIN = 1");

    sql += QBSLList::KanaTabCondition(AP_Tab, QStringLiteral("S.INITIAL_WORD"), bind);
    sql += SearchConditions(QStringLiteral("S"), bind);
    // Staff and category columns sort by code, not by the name shown, and CSTM_CD settles ties.
    // Two suppliers of staff member 5 thus stand in code order. An empty list names no special
    // keys for the column.
    return sql + OrderBy(QStringLiteral("S"), [](const QString& Field) {
               if (Field == QLatin1String("CSTM_CD"))
                   return QStringList{QStringLiteral("S.CSTM_CD")};
               if (Field == QLatin1String("SIGHT"))
                   return QStringList{QStringLiteral("S.SIGHT"), QStringLiteral("S.RCV_PAY_DAY"), QStringLiteral("S.CSTM_CD")};
               if (Field == QLatin1String("TANTO_NM"))
                   return QStringList{QStringLiteral("S.TANTO_CD"), QStringLiteral("S.CSTM_CD")};
               if (Field == QLatin1String("CSTM_CAT_NM"))
                   return QStringList{QStringLiteral("S.CSTM_CAT"), QStringLiteral("S.CSTM_CD")};
               return QStringList();
           });
}

// ---- the screens the list opens ------------------------------------------------------

bool TFMQBSLSIIRE::OffersConditionSearch() const
{
    return bool(QBSLSIIREHooks().ConditionSearch);
}

Word TFMQBSLSIIRE::AskConditions(TQBSLPartner_AP_Rec& Conditions)
{
    // Calling an empty std::function throws, so a missing dialog is answered with 0, which is not
    // the confirming 13.
    return QBSLSIIREHooks().ConditionSearch ? QBSLSIIREHooks().ConditionSearch(this, Conditions) : Word(0);
}

void TFMQBSLSIIRE::ShowOwnButtons(bool Peer, bool EBook)
{
    const TQBSLSIIREHooks& h = QBSLSIIREHooks();
    const bool shared = UsesSharedMaster();
    // A shared master is enough to offer registration without a hook, while editing below requires
    // the shared master. Peer takes away registering, editing and hiding but not printing; EBook
    // takes away registering, editing and printing but not hiding.
    SetButton(btnTb1, QStringLiteral("登録"), (shared || h.RegisterSupplier) && FIsRC && FIsCanUpdate && !Peer && !EBook);
    SetButton(btnTb2, QStringLiteral("修正"), FIsRC && shared && FIsCanUpdate && !Peer && !EBook);
    SetButton(btnTb4, QStringLiteral("非表示設定"), h.HideSuppliers && !Peer && CanUseMenu(CstmSide(false).HideMenuId));
    SetButton(btnTb7, QStringLiteral("印刷"), h.PrintList && CanOutputMenu(FMenuID) && !EBook);
}
