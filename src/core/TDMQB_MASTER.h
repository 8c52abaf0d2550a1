#pragma once
// TDMQB_MASTER: the shared service module of the company connection -
// rounding, tax tables, names of master rows within the user's access
// group, access-group link rows, deletes that move data to the 999999
// code, stock, banks and due dates, customer history, printers, SQL
// builders and the master-updated flag. One global, DMQB_MASTER, created
// with the connection.
#include "util/TDM_001.h"
#include "platform/db/FDRowCount.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

class TFDConnection;
class TFDQuery;
class TStrings;

class TDMQB_MASTER : public TDM_001 {
public:
    explicit TDMQB_MASTER(TComponent* AOwner = nullptr);
    ~TDMQB_MASTER() override;

    // The connection the module works on (DMConnectionName()).
    TFDConnection* Connection() const;

    // ==== Tax-rate tables,
    // business kinds, tax classifications, the company's rounding, number and
    // date texts, fixed names and the texts of menus and print logs.
    // Definitions: TDMQB_MASTER_Tax.cpp.
    //
    // Tax rates are held as the control row stores them: hundredths of a
    // percent (800 = 8 %), 10000 marking a slot that is not used.

    // ---- messages ------------------------------------------------------
    // Where the texts of this part go that the user is told ("端数処理区分が
    // 正しくありません", "配列が正しく定義されていません"). The default shows
    // an error box; tests install their own. An empty function restores
    // the default.
    using TTaxMessageHook = std::function<void(const QString& Msg)>;
    static void SetTaxMessageHook(TTaxMessageHook Hook);

    // ---- tax-rate tables and business kinds (control row) ---------------
    // True when the NEW_ rate table applies on iToday (yyyymmdd), False for
    // the OLD_ table.
    bool SelectZeirituTable(int iToday);
    // The five rates of the table valid on iToday into aryZei (hundredths of
    // a percent, 10000 unused) and each used rate into List as "%4.1f" + "%".
    // iHigh: the highest index of aryZei; it and the array must hold five
    // slots (iHigh 4); anything else only tells "配列が正しく定義されていません".
    void GetZeiList2(int iToday, TStrings* List, int iHigh, QList<int>& aryZei);
    // The texts of GetZeiList2 alone.
    void GetZeiList(int iToday, TStrings* List);
    // The tax choices of the slip screens and reports: the distinct used
    // rates of both tables ("%4.1f" sorted as text, 0.0 last, then "%"),
    // then "輸  出" (bIsTokui, sales side) or "輸  入", "非課税", "不課税".
    // aryZei (13 slots) gets the rates in percent (8.0) in list order, then
    // -1, -2, -3; iSyokiIndex the list position of rate 1 of the table valid
    // on iToday (0 when that rate is not in use). Another array length only
    // tells "配列が正しく定義されていません".
    void SortZeiList(int iToday, TStrings* ZeiList, QList<Currency>& aryZei, int& iSyokiIndex,
                     bool bIsTokui);
    // The rate line of an invoice from its three tax slots: class 1 the rate
    // as "%4.1f" + "％", 2 "非課税", 3 "不課税", 4 "その他", 5 "免税"; slots
    // of another class give nothing; the slot texts are joined with "、".
    QString GetZeiRituMsg(int iKndCmtx1, int iKndCmtx2, int iKndCmtx3, int iCmtxRit1, int iCmtxRit2,
                          int iCmtxRit3);
    // The company's main business kind on iYMD from the two periods of the
    // control row (an end of 0 or 99999999 is open); 0 when none applies.
    int GetKind(int iYMD);
    // The business kinds of simplified taxation valid on iYMD: 1..5, 1..6
    // from 20150401.
    // (TKindRec: core/QBKindRec.h.)
    void Get_KindArray(int iYMD, struct TKindRec& KindRec);
    // The highest business kind: the last kind valid on 20150401 (6).
    int Get_MaxKind();
    // Names of business kind 1..6; False with the outputs untouched for any
    // other kind. LK_KIND_NM "第１種事業" ..., LK_KIND_SNM1 the middle name
    // ("卸売り分" ...), LK_KIND_SNM2 the short name ("卸売り" ...).
    bool GetName_KINDNAME(int LK_KIND, QString& LK_KIND_NM, QString& LK_KIND_SNM1, QString& LK_KIND_SNM2);
    // The display text of a business kind ("第１種事業" ...), empty for others.
    QString DispJigyoKND(int iKind);
    // Shows the explanation window of business kind 6 modally.
    void ShowMessageJigyoKND6();
    // Code: a tax-classification code of the accounting product as two
    // characters (one-digit codes followed by a blank). True with its name
    // and short name from the string table; False with the outputs untouched.
    bool CheckWtax(const QString& Code, QString& Name, QString& ShortName);
    // Recomputes, for every goods always priced with tax, the tax contained
    // in its price (UR_PRC_CMTX) and the body price (UR_HONTAI_PRC) with the
    // goods' rate on iToday and the company's unit-price tax rule
    // (IS_INT_PRC_CMTX). Runs inside the caller's transaction; database
    // errors go to the caller.
    void ReCalc_UrPrcCmtx(int iToday);

    // ---- the company's rounding ----------------------------------------
    // iKND_Syori: rounding kind 1..6 (0 = take iJisya, the company's kind);
    // IsKiriageEx: the company's IS_KIRIAGE_EX; eSyoriGak: the amount.
    // 1/2/3 truncate / round half away / round up to yen, 4/5/6 the same to
    // tens. Another kind tells "端数処理区分が正しくありません" and gives 0.
    // The result is a double: the rounding helpers work on doubles and the
    // slip model keeps amounts as Currency (four decimals), which a double
    // carries exactly to 15 digits.
    double HasuSyori(int iKND_Syori, int iJisya, bool IsKiriageEx, double eSyoriGak);
    // The (kind, company kind, value, flag) order of some callers would
    // silently swap the flag and the value: refused at compile time.
    double HasuSyori(int iKND_Syori, int iJisya, double eSyoriGak, bool IsKiriageEx) = delete;
    // HasuSyori of the product eValue1 * eValue2.
    double KeisanHasuSyori(int iKND_Syori, int iJisya, bool IsKiriageEx, double eValue1, double eValue2);

    // ---- number texts ----------------------------------------------------
    // Every form: iKeta the number of decimals (0..4; another gives an empty
    // text), then (var form) the text, then the value. A text longer than 12
    // characters loses its thousands separators.
    // SyousuDisp: the value cut toward zero to iKeta decimals, "#,##0" ...
    // "#,##0.0000".
    QString SyousuDisp(int iKeta, double eValue);
    void SyousuDisp(int iKeta, QString& Text, double eValue);
    // JisyaSyousuDisp, SuryoDisp, TankaDisp: at least iKeta and at most four
    // decimals ("#,##0.####", "#,##0.0###", ... "#,##0.0000").
    QString JisyaSyousuDisp(int iKeta, double eValue);
    void JisyaSyousuDisp(int iKeta, QString& Text, double eValue);
    QString SuryoDisp(int iKeta, double eValue);
    void SuryoDisp(int iKeta, QString& Text, double eValue);
    QString TankaDisp(int iKeta, double eValue);
    void TankaDisp(int iKeta, QString& Text, double eValue);

    // ---- date texts (era date without the era name, 'ze"年"zm"月"zd"日"') --
    // The session's working date.
    QString TodayDispYMD();
    // A yyyymmdd date; an invalid date gives an empty text.
    QString LinkDayDispYMD(int iLKYMD);
    void LinkDayDispYMD(int iLKYMD, QString& Text);
    // iYM: a processing month yyyymm; iLast_Prc_YMD: the last processing
    // date, held within the month's ST_YMD .. ED_YMD.
    QString GepoDispYMD(int iYM, int iLast_Prc_YMD);
    // The same within the calendar month: its last day when that is before
    // iLast_Prc_YMD, else iLast_Prc_YMD but not before the first day.
    QString GepoDispYMD2(int iYM, int iLast_Prc_YMD);

    // ---- fixed names ------------------------------------------------------
    QString GetKeisyou(int iKeisyou);
    QString KouzaName(int iKouza);
    QString KouzaNameLong(int iKouza);
    QString KouzaNameSeikyu(int iKouza);
    // The short text of a read-data error number (empty for unknown ones).
    QString GetReadErrorStr(int ErrorNo);

    // ---- menus and print logs --------------------------------------------
    // The caption of a menu id (empty when none). The menu tables come
    // later; until one is installed every caption is empty.
    using TMenuCaptionFunc = std::function<QString(const QString& MenuId)>;
    static void SetMenuCaptionFunc(TMenuCaptionFunc Func);
    // The fixed report titles of a batch print menu ("E6_1", "E7_1",
    // "A2_5", "B1_5", "E6_5") in their order. The built-in sets follow the
    // report title tables; a function installed here answers first, and an
    // empty answer falls back to them.
    using TPrintTitleSetFunc = std::function<QStringList(const QString& MenuId)>;
    static void SetPrintTitleSetFunc(TPrintTitleSetFunc Func);
    // The name of the business that holds a lock: the slip ids give their
    // fixed names, other lock ids are first turned into menu ids, a menu's
    // caption comes in 「」, "ＱＢ" when there is none.
    QString GetMenuName(const QString& MenuId);
    // The operation-log text of a printed report: TitleList the titles
    // printed, MenuId the screen's menu id, Text the result.
    void GetOPLogforPrint(const TStrings* TitleList, const QString& MenuId, QString& Text);

private:
    // The control row's value of a column (0 when no control row is loaded).
    int TaxCtrlInt(const QString& Column) const;
    // Tells a message through the hook.
    static void TaxMessage(const QString& Msg);
    // The built-in title sets of the batch print menus (empty for others).
    QStringList DefaultPrintTitleSet(const QString& MenuId);

public:

    // ==== Names of master
    // rows within the user's access group, the access-group link rows, the
    // deletes that hand a master's data over to its placeholder code (999999,
    // 999, the deleted-goods code) and the stock figures.
    // Definitions: TDMQB_MASTER_Lookup.cpp (names, links, stock) and
    // TDMQB_MASTER_LookupDeletes.cpp (deletes).
    //
    // Access groups: DoCheckLinkCD limits a look-up to the rows that the link
    // tables (QB_TOKULINK ... QB_GDGRLINK) give to the user's group,
    // TLK_EXEINFO.LinkCd. Group -1 holds every row, so a user of group -1 and a
    // look-up without the check see all rows.
    //
    // Writers (Ins*/Del*, the deletes, UpdGODSMSTR_StockSu, AddSokoRec,
    // DelSokoRec) work inside the caller's transaction: they never start, commit
    // or roll back one, and a database error reaches the caller as the engine's
    // exception.

    // ---- names ---------------------------------------------------------
    // True with the names when the row exists (and is visible to the user's
    // group with DoCheckLinkCD); False with every output emptied (0 for
    // numbers).

    // Customer / supplier by code. Arguments: code, out name, out branch
    // name, check the access group.
    bool GetName_TOKUMSTR(int LK_CSTM_CD, QString& LK_CSTM_NM, QString& LK_BRANCH_NM, bool DoCheckLinkCD);
    bool GetName_SIREMSTR(int LK_CSTM_CD, QString& LK_CSTM_NM, QString& LK_BRANCH_NM, bool DoCheckLinkCD);
    // Goods by code: its key (GOODS_SEQ), name and standard (GOODS_TYPE).
    bool GetName_GODSMSTR(const QString& LK_GOODS_CD, int& LK_GOODS_SEQ, QString& LK_GOODS_NM,
                          QString& LK_GOODS_TYPE, bool DoCheckLinkCD);
    // Goods group, staff member, department, customer category (CSTM_CAT_NM).
    bool GetName_GODSGRUP(int LK_GOODS_GR, QString& LK_GOODS_GR_NM, bool DoCheckLinkCD);
    bool GetName_TANTMSTR(int LK_TANTO_CD, QString& LK_TANTO_NM, bool DoCheckLinkCD);
    bool GetName_CLSSMSTR(int LK_CLSS_CD, QString& LK_CLSS_NM, bool DoCheckLinkCD);
    bool GetName_CATEMSTR(int LK_CSTM_CAT, QString& LK_CSTM_CAT_NM, bool DoCheckLinkCD);
    // Warehouse name and kind (KND_SOKO: 1 own, 2 customer stock, 3 supplier
    // stock); warehouses have no access groups.
    bool GetName_SOKOMSTR(int LK_SOKO_CD, QString& LK_SOKO_NM, int& LK_KND_SOKO);
    // Bank (QB_BANKCPNY) and branch (QB_BANKBROF): name and reading.
    bool GetName_BANKCPNY(int LK_BANK_CD, QString& LK_BANK_CO_NM, QString& LK_BANK_CO_KANA);
    bool GetName_BANKBROF(int LK_BANK_CD, int LK_BANK_BO_CD, QString& LK_BANK_BO_NM,
                          QString& LK_BANK_BO_KANA);

    // The stored goods code for a typed one: a code of digits only is tried
    // with 0 to 16 - length leading zeros among the goods of the user's
    // group; the typed code when it is stored itself, else the greatest match
    // (the one with the fewest zeros), else the typed code. AllCDs: every
    // match followed by "," (greatest first), empty without a match.
    QString ChangeAutoGoodsCD(const QString& InpValue, QString& AllCDs);

    // The input-user choice: Items gets "全ての入力担当" and then the user ids
    // of QB_PSWDMSTR in DSP_ORDER (empty ids and role -1 left out; in the
    // cloud edition the roles below -1); Users the user id of each item (""
    // for the first), at most 20 characters. Both are cleared first.
    void MakeInpTanto(TStrings* Items, QStringList& Users);

    // ---- access-group link rows -------------------------------------------
    // Ins*: add the missing rows of a master for group -1, the user's group,
    // every QB_LINKMSTR group that does not limit that master (IS_LIMIT_... 0)
    // and the groups named below; existing rows stay, each group is added
    // once. QB_TOKULINK / QB_SIRELINK rows get IS_DSP 1.

    // Arguments: customer (supplier) code, its staff member (999999 = none);
    // the staff member's QB_TANTLINK groups are added too.
    void InsTOKULINK(int CstmCD, int TantoCD);
    void InsSIRELINK(int CstmCD, int TantoCD);
    // The same with the groups every new customer (supplier) gets before its
    // staff member's (group -1, the user's group and the groups that do not
    // limit customers, suppliers) given as read by TokuLinkGroups
    // (SireLinkGroups): a run that adds many reads them once.
    QList<int> TokuLinkGroups() const;
    QList<int> SireLinkGroups() const;
    void InsTOKULINK(int CstmCD, int TantoCD, QList<int> Groups);
    void InsSIRELINK(int CstmCD, int TantoCD, QList<int> Groups);
    // Arguments: goods key, its goods group; the group's QB_GDGRLINK groups
    // are added too.
    void InsGODSLINK(int GoodsSeq, int GoodsGr);
    // Arguments: staff code, its department; the department's QB_CLSSLINK
    // groups are added too. Every group new to the staff member also gets the
    // staff member's customers and suppliers that it does not see yet.
    void InsTANTLINK(int TantoCD, int ClssCD);
    void InsCLSSLINK(int ClssCD);
    void InsCATELINK(int CstmCat);
    void InsGDGRLINK(int GoodsGr);
    // Delete every link row of the code.
    void DelTOKULINK(int CstmCD);
    void DelSIRELINK(int CstmCD);
    void DelGODSLINK(int GoodsSeq);
    void DelTANTLINK(int TantoCD);
    void DelCLSSLINK(int ClssCD);
    void DelCATELINK(int CstmCat);
    void DelGDGRLINK(int GoodsGr);

    // ---- deletes of masters (never refuse) ------------------------------
    // A deleted goods item (its key): its monthly totals, warehouse and goods
    // stock rows go; slip and estimate lines keep their figures under
    // GOODS_SEQ 0 and the deleted-goods code ("ﾟ" sixteen times).
    void DelGoodsRec(int GoodsSeq);
    // A deleted staff member becomes 999999: monthly totals and estimate
    // totals are added into the 999999 rows (rows of all zeros are not
    // inserted), partners and slips point to 999999.
    void DelTantRec(int TantoCD);
    // Department, customer category, goods group: the same with 999.
    void DelClssRec(int ClssCD);
    void DelCatGorRec(int CstmCat);
    void DelGoodsGRRec(int GoodsGr);

    // ---- deletes of partners ------------------------------------------
    // The refusal texts of CanDeleteToku / CanDeleteSiire with DspMsg go to
    // this function with their error number (778-792). The default shows an
    // error box; tests and the shell install their own; nullptr restores the
    // default.
    using TCanDeleteMsgHook = void (*)(const QString& Msg, int ErrorNo);
    static void SetCanDeleteMsgHook(TCanDeleteMsgHook Hook);
    // Whether a customer may be deleted: no balance and no trade, estimate,
    // unbilled slip, issued invoice or unlinked journal on or after CheckYMD
    // (yyyymmdd; the callers pass ST_YMD of processing month 48). The first
    // failed test (778 ... 787) puts its text into ErrMSG and answers False;
    // with DspMsg the text is shown with its number. True leaves ErrMSG empty.
    bool CanDeleteToku(int CstmCD, int CheckYMD, QString& ErrMSG, bool DspMsg);
    // The supplier counterpart (788 ... 792).
    bool CanDeleteSiire(int CstmCD, int CheckYMD, QString& ErrMSG, bool DspMsg);
    // A deleted customer's figures and slips go to the sundry customer
    // 999999: bills balance, monthly, customer and estimate totals (added,
    // rows of all zeros not inserted), slips, estimates, money slips (not in
    // edition 2), billing customer of slips, received bills.
    void DeleteTokuJisseki(int CstmCD);
    // The supplier counterpart (999999 = the sundry supplier).
    void DeleteSiireJisseki(int CstmCD);
    // The rest of a deleted customer: prices, trade and print histories,
    // collection plans, its invoices (also those that list it as a child
    // customer); customers billed to it bill themselves; customer-stock
    // warehouses lose it (not in edition 2).
    void DelTokInfo(int CstmCD);
    // The rest of a deleted supplier: trade and print histories, payment
    // plans and their lines (their transfer data are marked IS_DEL_SIRE 1
    // first), transfer accounts; its goods get supplier 999999; supplier-stock
    // warehouses lose it (not in edition 2).
    void DelSiireInfo(int CstmCD);

    // ---- stock ---------------------------------------------------------
    // The goods' stock of month ProcYM (yyyymm) over the own warehouses
    // (KND_SOKO 1); QB_SOKOAMNT.STOCK_SU stores quantity x 10000, so the
    // Currency holds the quantity itself. 0 without rows.
    Currency Get_StockSu(int Goods_SEQ, int ProcYM);
    // Get_StockSu of the last open month (processing month 62).
    Currency Get_NowStockSu(int Goods_SEQ);
    // QB_GODSMSTR.JI_STOCK_SU := Get_NowStockSu, in one statement (for a
    // list of goods, one statement for all of them).
    void UpdGODSMSTR_StockSu(int Goods_SEQ);
    void UpdGODSMSTR_StockSu(const QList<int>& Goods_SEQs);
    // The rows Get_StockSu adds up (FROM ... WHERE): the goods' month row
    // (QB_SOKOAMNT A) of each warehouse counted as stock; parameters
    // :GOODS_SEQ and :PROC_YM. A warehouse without a row adds NULL, which
    // SUM leaves out.
    static QString StockSuRows();
    // The same rows for the goods and month of SQL expressions (columns of
    // an outer statement, or markers) in place of the parameters.
    static QString StockSuRowsOf(const QString& GoodsSeq, const QString& ProcYm);
    // A new warehouse: a zero row for every goods item and processing months
    // 59 to 62 (rows already there are kept).
    void AddSokoRec(int SokoCD);
    // A deleted warehouse of kind KndSoko: own stock (1) is added into the
    // collecting warehouse 999999, the rows go, and slips point to 999999
    // (kind 1) or to no warehouse (0; kinds 2 and 3, the held-stock warehouse
    // of sales / purchase slips included).
    void DelSokoRec(int SokoCD, int KndSoko);

private:
    // The company connection; raises when there is none.
    TFDConnection* LkConn() const;
    // Rows of a SELECT; Params go to its ":NAME" markers in order of first
    // appearance.
    QList<QVariantList> LkRows(const QString& Sql, const QVariantList& Params) const;
    // Rows changed (asked of the engine only when read).
    TFDRowCount LkExec(const QString& Sql, const QVariantList& Params) const;
    // -1, the user's group and the QB_LINKMSTR groups whose LimitColumn is 0,
    // each once, in that order. LimitColumn: one of the fixed IS_LIMIT_ names.
    QList<int> LkLinkGroups(const char* LimitColumn) const;
    // Adds to Groups the LINK_CD of Table's rows with KeyColumn = Key.
    void LkAddGroupsOf(QList<int>& Groups, const char* Table, const char* KeyColumn, int Key) const;
    // Inserts the (LINK_CD, KeyColumn) rows of Groups that Table lacks;
    // answers the groups added.
    QList<int> LkInsertLinks(const char* Table, const char* KeyColumn, int Key, const QList<int>& Groups,
                             bool WithIsDsp);
    // The partner-delete tests of CanDeleteToku / CanDeleteSiire.
    bool LkCanDeletePartner(bool IsToku, int CstmCD, int CheckYMD, QString& ErrMSG, bool DspMsg);

public:

    // ==== Banks and due
    // dates, customer history, printers, SQL builders, the master-updated flag
    // and the other services. The records they take are in
    // core/QBMasterRecords.h (the elaborated names below declare them in the
    // global namespace; callers include that header).
    //
    // Writers work inside the caller's transaction unless said otherwise.

    // ---- banks, due dates -------------------------------------------------

    // Appends for every own account (QB_BANKMSTR, BANK_SEQ order) the text
    // bank name padded with blanks to 42 Shift-JIS bytes + " " + deposit kind
    // as printed on invoices + " " + account number to BankList, and BANK_SEQ
    // as text to BankSEQList. The lists are not cleared. True.
    bool GetBankInfo(TStrings* BankList, TStrings* BankSEQList);
    // The account has a name but no history row under its BANK_HIST_SEQ, or
    // its printed data differ from that row.
    bool IsNeedInsBankHist(int LK_BANK_SEQ);
    // Adds a history row (largest BANK_HIST_SEQ + 1, 1 for the first) with
    // the account's data and re-points the account and the QB_BLSTYLE rows
    // that print it. Answers the new number (0 when the account is missing).
    int MaintenanceBankHist(int LK_BANK_SEQ);
    // A supplier's payment terms; all zero when it does not exist.
    struct TRcvPayInfo Get_PayInfo(int LK_CSTM_CD);
    // The new split after adding AGak (may be negative) to AUtiwake by the
    // terms; with IsReCalc the total of AUtiwake plus AGak is split afresh.
    struct TAgeUtiwake Calc_AgeUtiwake(const struct TAgeUtiwake& AUtiwake, Currency AGak,
                                       const struct TRcvPayInfo& APayInfo, bool IsReCalc);
    // The plan row (IS_KAISHU 0) of a partner and due date; all zero and
    // False when there is none.
    bool Get_AgeAmnt(bool IsTokuisaki, int LK_CSTM_CD, int LK_YOTEI_YMD, struct TAgeAmnt& ARec);

    // ---- customer history ---------------------------------------------------
    // Lists hold TTKRIREKI_Rec values (QList in place of the record list).

    // The customer's current history number. When the current record in
    // MSTR_List differs from the customer's latest row in RIREKI_List (or
    // there is none), inserts a QB_TKRIREKI row numbered MAX_TR_SEQ + 1 (the
    // control row's counter advances), IS_LAST 1 (the previous row 0),
    // KND_TEMPDATA 1 on a peer PC, and puts it into RIREKI_List. 0 when CD
    // is not in MSTR_List.
    int GetSeqNo_TKRIREKI_withInsert(QList<struct TTKRIREKI_Rec>& RIREKI_List,
                                     const QList<struct TTKRIREKI_Rec>& MSTR_List, int CD);
    // History rows: all by TR_SEQ, or the latest (IS_LAST 1) by code.
    void Make_List_TKRIREKI(QList<struct TTKRIREKI_Rec>& AList, bool OnlyLast);
    // One customer's rows / the rows of every customer of CDs (the list
    // holds them all: a slip's customer and its billing customer at once).
    void Make_List_TKRIREKI_byCD(QList<struct TTKRIREKI_Rec>& AList, int CD);
    void Make_List_TKRIREKI_byCD(QList<struct TTKRIREKI_Rec>& AList, const QList<int>& CDs);
    // Current records of every customer but 999999 / of one customer / of
    // the customers of CDs.
    void Make_List_TOKUMSTR(QList<struct TTKRIREKI_Rec>& AList);
    void Make_List_TOKUMSTR_byCD(QList<struct TTKRIREKI_Rec>& AList, int CD);
    void Make_List_TOKUMSTR_byCD(QList<struct TTKRIREKI_Rec>& AList, const QList<int>& CDs);
    // A record of such a list by code / by TR_SEQ; an empty record when absent.
    struct TTKRIREKI_Rec GetRec_TKRIREKI_Mst_byCD(const QList<struct TTKRIREKI_Rec>& AList, int CD);
    struct TTKRIREKI_Rec GetRec_TKRIREKI_bySeq(const QList<struct TTKRIREKI_Rec>& AList, int Seq);
    // TR_SEQ of the history row equal to the customer data of the query's
    // current row (columns named as in QB_TKRIREKI); 0 when none.
    int GetSeqNo_TKRIREKI_byQry(TFDQuery* AQuery);
    // Inserts a history row (IS_LAST 0: an older snapshot) from the query's
    // current row and answers its TR_SEQ.
    int Insert_TKRIREKI_fromWK(TFDQuery* AQuery);
    // The prepared insert of one QB_DVRIREKI row, parameters named like the
    // columns; owned by the module.
    TFDQuery* GetQuery_Insert_DVRIREKI();

    // ---- printers -------------------------------------------------------------

    // Fills ARec (COMPUTER_NM set to this computer) for its KND_FORM,
    // LAYOUT_SEQ and WK_REC_NO; a missing row gives zeros and empty names.
    void GetPrinter(struct TPrinter_Rec& ARec);
    // ARequest: the kind, layout and record number asked for.
    void GetPrinter(const struct TPrinter_Rec& ARequest, struct TPrinter_Rec& ARec);
    // Stores ARec where GetPrinter reads it. True on success.
    bool SetPrinter(const struct TPrinter_Rec& ARec);
    // This PC's printer choices out of / back into the company database.
    void Load_AllPrinter(QList<struct TPrinter_Rec>& AList);
    void Save_AllPrinter(const QList<struct TPrinter_Rec>& AList);
    // Copies every column of QB_PRLAYOUT row SrcSeq onto row DstSeq (update)
    // or as a new row (insert); nothing when equal.
    void Copy_PRLAYOUT(int SrcSeq, int DstSeq, bool bUpdate);
    // Copies QB_SLIPFILE row SrcRecNo as NewRecNo, MAKE_YMD/MAKE_TIME now,
    // IS_REMAKE 1, FILE_NM = FileName unless empty; nothing when equal.
    void Copy_SLIPFILE(int SrcRecNo, int NewRecNo, const QString& FileName);
    // The trade name changed: the own names of every QB_PRTSTYLE row.
    void UpdatePRTSTYLE_TradeName(const QString& TradeName);

    // ---- SQL builders -----------------------------------------------------------
    // The builders never put a value into the SQL text: they answer a
    // TQBSqlText whose Text carries :APIPDT_... placeholders and whose
    // Params the caller binds (BindTo) after adding its own text.

    void InitializeLK_APIPDT(struct TLK_APIPDT& ARec);
    // LK_NEED_MEISAI 1 heads, 2 heads with lines M and trade kinds K;
    // LK_SQL_START 1 FROM + WHERE, 2 the WHERE part alone.
    struct TQBSqlText MakeSlipSql(int LK_NEED_MEISAI, int LK_SQL_START, const struct TLK_APIPDT& pLK_APIPDT,
                                  bool DoCheckLinkCD);
    // The same with lines; line conditions on the line itself, no blank items.
    struct TQBSqlText MakeMeisaiSql(int LK_SQL_START, const struct TLK_APIPDT& pLK_APIPDT, bool DoCheckLinkCD);
    // The FROM and WHERE part of the stock slip detail list: heads D, lines
    // M, warehouse breakdown S (left join). When the partner condition of
    // only one side is given, slips of the other side are left out.
    void MakeNsSlipSQL(const struct TLK_APNSIPDT& pLK_APNSIPDT, struct TQBSqlText& AText);
    // Access-plan text appended to the slip query of issued invoices: empty,
    // the engine plans itself.
    QString GetPLAN_SeikyuMeisai();
    // Statements over the fields of an open query: one parameter per field,
    // named like it. Table names must be identifiers; Condition is the
    // caller's fixed text.
    void MakeInsertSQL(TFDQuery* SrcQuery, TFDQuery* DestQuery, const QString& TableName);
    // Src: query whose fields are listed; Dest: gets the INSERT; TableName:
    // the table; slExField: field names left out (case-insensitive).
    void MakeInsertSQL_Ex(TFDQuery* SrcQuery, TFDQuery* DestQuery, const QString& TableName, TStrings* slExField);
    // Condition: the caller's fixed WHERE text appended after the assignments.
    void MakeUpdateSQL(TFDQuery* SrcQuery, TFDQuery* DestQuery, const QString& Condition, const QString& TableName);
    void MakeInsertSQLfromList(TFDQuery* AQuery, const QString& TableName, TStrings* AList);
    void MakeUpdateSQLfromList(TFDQuery* AQuery, const QString& TableName, TStrings* AList, const QString& Condition);
    // The field names of a query (opened and closed for it when closed).
    void MakeList_Field(TFDQuery* AQuery, TStrings* AList);
    // Every field of Src's current row into Dest's same-named parameter.
    void SetParamByQuery(TFDQuery* SrcQuery, TFDQuery* DestQuery);

    // ---- other services ---------------------------------------------------------

    // IS_MASTER_UPDATE := 1 (peer PC: also QBKANYO.INI [QBPC] "STATUS" "1"),
    // then DM_CTRLINFO->Refresh(); a store that notes its own writes to the
    // control row (TDM_CTRLINFO::NoteStored) passes ReRead false and the
    // flag is noted instead. ResetMasterUpdate: := 0.
    void SetMasterUpdate(bool ReRead = true);
    // What follows the mark once a store has set it itself (in the same
    // update as a number it takes, CtrlInfo_TakeNumber): the peer PC's
    // status and the control-row cache, as SetMasterUpdate.
    void NoteMasterUpdate(bool ReRead = true);
    void ResetMasterUpdate();
    // First processing index open to inquiries (at most 37).
    int GetViewStartIdx();
    // Of the month before QB_START_YM: its PROC_YM, or ED_YMD when IsEnd.
    // Each call reads the month and control rows again, unless a run of
    // stores holds the answer (HoldQBYetYMD true): then they are read once,
    // at the first call, and kept until the hold ends.
    int GetQBYetYMD(bool IsEnd);
    void HoldQBYetYMD(bool Hold);
    // The shared-master library is not linked: never in use (cached).
    bool GetMRLUseLink();
    void ResetMRLUseLink();
    bool GetIsUseEMail(const QString& UserID);
    void SetIsUseEMail(bool Value);
    // Edition 4: the user's stored settings files into the local files.
    void TakeINIFile(const QString& UserID);
    struct TEstTitles Get_EstTitles();
    bool Get_IsPrtEstHyosi();
    // The customer's latest invoice is marked for a new print.
    bool IsNeedPrt_Seikyu(int CstmCD);
    // Latest invoices up to Ymd marked for a new print within the user's
    // group (UseLink) or group -1.
    int GetCnt_NeedPrt_Seikyu(int Ymd, bool UseLink);
    // An invoice issuing, inquiry or check screen is open: those screens
    // call EnterMenu_Seikyu when shown and LeaveMenu_Seikyu when closed.
    bool IsMenu_Seikyu() const { return FMenuSeikyuCount > 0; }
    void EnterMenu_Seikyu() { ++FMenuSeikyuCount; }
    void LeaveMenu_Seikyu()
    {
        if (FMenuSeikyuCount > 0)
            --FMenuSeikyuCount;
    }

    // Accounting link. The accounting product is not installed here, so
    // these answer as they do when its link record cannot be read.
    // KanyoCD: the company code as "%3.3d".
    bool SetCtrlRendo(const QString& KanyoCD, struct TWGNRec& ARec);
    void UpdateKWTairyuYMD(const QString& KanyoCD);
    int HdSysLiveChk(const QString& KanyoCD);
    int HdSysLiveChk2(const QString& KanyoCD);
    void GetKWRENDOMRLList(TStrings* TokuList, TStrings* SireList, TStrings* ClssList);
    int GetKWCode(TStrings* AList, bool IsToku, int Code);
    int GetKWClssCode(TStrings* AList, int Code);

    // Stores the corporate-number search results of APath
    // (OutputCorporateInfo.csv) into QB_TOKUMSTR (IsToku 1) or QB_SIREMSTR
    // in one transaction of its own. Only results for partners listed in
    // the folder's InputCorporateInfo.csv are taken over. Messages go
    // through OnOtherMessage.
    bool UpdateVRMCNMCoporateInfo(const QString& APath, int IsToku, const QString& MenuId);

    // Messages of these members (ErrNo 0 = information); when unset they are
    // written to the trace output. Tests and screens replace it.
    std::function<void(int ErrNo, const QString& Text)> OnOtherMessage;
    // The operation log of a store (menu id, process kind, note); optional.
    std::function<void(const QString& MenuId, int ProcKind, const QString& Note)> OnOtherOperationLog;

private:
    int FMenuSeikyuCount = 0;
    int FMRLUseLink = -1; // -1 not asked yet
    bool FYetHeld = false;  // HoldQBYetYMD in force
    bool FYetRead = false;  // the held answer was read
    int FYetYm = 0;
    int FYetEndYmd = 0;
    TFDQuery* FqryInsDVRIREKI = nullptr;
    void OtherMessage(int ErrNo, const QString& Text);
    // A query on the company connection for one statement; the caller frees it.
    TFDQuery* NewOtherQuery(const QString& Sql);

public:
    // ==== The end of a failed writer (TDMQB_MASTER_Error.cpp).
    // Ends a writer whose transaction failed with E: rolls back ADatabase's
    // transaction (the company connection when ADatabase is null), writes E to
    // the trace log (WriteErrorLog) and shows ExceptionTransactionMessage(E) in
    // an error box (QBErrorBox, replaceable for tests). Raises nothing.
    // E: the exception caught; ADatabase: the connection of the transaction.
    void Exception_Transaction(const std::exception& E, TFDConnection* ADatabase = nullptr);
    // The text Exception_Transaction shows: "すでに登録されています。" for a
    // unique- or foreign-key violation, "すでに他のクライアントで修正／削除されて
    // います。" for a row locked, changed or deleted by another client (400,
    // 8708, 10259, 10260), else the exception's own text.
    static QString ExceptionTransactionMessage(const std::exception& E);
};

extern TDMQB_MASTER* DMQB_MASTER;
