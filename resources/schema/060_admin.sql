-- Users and their password history, roles and their menu rights, the menu
-- master, access-scope groups, and the operation log with its process
-- kinds.

-- Users: login data, role, access-scope group, current lock menu and,
-- in the server edition, the stored settings files.
CREATE TABLE QB_PSWDMSTR (
    USER_SEQ               INTEGER DEFAULT 0 NOT NULL,
    USER_ID                VARCHAR(20) DEFAULT '' NOT NULL,
    IS_STOP_LOGIN          INTEGER DEFAULT 0 NOT NULL,
    PSWD_HASH              VARCHAR(255) DEFAULT '' NOT NULL,
    LOGIN_NG_DATE          INTEGER DEFAULT 0 NOT NULL,
    LOGIN_NG_TIME          INTEGER DEFAULT 0 NOT NULL,
    LOGIN_NG_CNT           INTEGER DEFAULT 0 NOT NULL,
    IS_NEED_NEW_PSWD_NEXT  INTEGER DEFAULT 0 NOT NULL,
    IS_NO_LOGIN            INTEGER DEFAULT 0 NOT NULL,
    PSWD_UPD_DATE          INTEGER DEFAULT 0 NOT NULL,
    PSWD_UPD_TIME          INTEGER DEFAULT 0 NOT NULL,
    AUTH_SEQ               INTEGER DEFAULT 0 NOT NULL,
    DSP_ORDER              INTEGER DEFAULT 0 NOT NULL,
    LINK_CD                INTEGER DEFAULT 0 NOT NULL,
    KND_ITIRAN_ENTER       INTEGER DEFAULT 0 NOT NULL,
    KND_ITIRAN_SELECT      INTEGER DEFAULT 0 NOT NULL,
    COMPUTER_NM            VARCHAR(15) DEFAULT '' NOT NULL,
    LOCK_MENU              VARCHAR(20) DEFAULT '' NOT NULL,
    QB2_INI                BLOB SUB_TYPE 0,
    QBKANYO_INI            BLOB SUB_TYPE 0,
    PASS_WORD              VARCHAR(40) DEFAULT '' NOT NULL,
    LAST_COMPUTER_NM       VARCHAR(15) DEFAULT '' NOT NULL,
    WIN_LOGON_NM           VARCHAR(64) DEFAULT '' NOT NULL,
    LOGIN_DATE             INTEGER DEFAULT 0 NOT NULL,
    LOGIN_TIME             INTEGER DEFAULT 0 NOT NULL,
    IS_USE_FOCUS_BACKCOLOR INTEGER DEFAULT 0 NOT NULL,
    FOCUS_BACKCOLOR        INTEGER DEFAULT 0 NOT NULL,
    UR_SLIPNO              VARCHAR(6) DEFAULT '' NOT NULL,
    SI_SLIPNO              VARCHAR(6) DEFAULT '' NOT NULL,
    SYU_SLIPNO             VARCHAR(6) DEFAULT '' NOT NULL,
    NYU_SLIPNO             VARCHAR(6) DEFAULT '' NOT NULL,
    FRI_SLIPNO             VARCHAR(6) DEFAULT '' NOT NULL,
    EST_NO                 VARCHAR(6) DEFAULT '' NOT NULL,
    CONSTRAINT PK_QB_PSWDMSTR PRIMARY KEY (USER_SEQ),
    CONSTRAINT UQ_QB_PSWDMSTR UNIQUE (USER_ID)
);

-- Menu rights of a role: a row lets the role use the menu; the flags add
-- update and output rights.
CREATE TABLE QB_MENUAUTH (
    AUTH_SEQ      INTEGER DEFAULT 0 NOT NULL,
    MENU_ID       VARCHAR(20) DEFAULT '' NOT NULL,
    IS_CAN_UPDATE INTEGER DEFAULT 0 NOT NULL,
    IS_CAN_OUTPUT INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_MENUAUTH PRIMARY KEY (AUTH_SEQ, MENU_ID)
);

-- Access-scope groups and which masters each group limits.
CREATE TABLE QB_LINKMSTR (
    LINK_CD          INTEGER DEFAULT 0 NOT NULL,
    LINK_NM          VARCHAR(40) DEFAULT '' NOT NULL,
    DSP_ORDER        INTEGER DEFAULT 0 NOT NULL,
    IS_LIMIT_TOKU    INTEGER DEFAULT 0 NOT NULL,
    IS_LIMIT_SIRE    INTEGER DEFAULT 0 NOT NULL,
    IS_LIMIT_TANTO   INTEGER DEFAULT 0 NOT NULL,
    IS_LIMIT_CLSS    INTEGER DEFAULT 0 NOT NULL,
    IS_LIMIT_CATE    INTEGER DEFAULT 0 NOT NULL,
    IS_LIMIT_GOODSGR INTEGER DEFAULT 0 NOT NULL,
    IS_LIMIT_GOODS   INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_LINKMSTR PRIMARY KEY (LINK_CD)
);

-- Password history: the hashes of a user's past passwords, HIST_NO 1 the
-- newest; at most 24 remain per user.
CREATE TABLE QB_PSWDHIST (
    USER_SEQ      INTEGER DEFAULT 0 NOT NULL,
    USER_ID       VARCHAR(20) DEFAULT '' NOT NULL,
    HIST_NO       INTEGER DEFAULT 0 NOT NULL,
    PSWD_HASH     VARCHAR(255) DEFAULT '' NOT NULL,
    PSWD_UPD_DATE INTEGER DEFAULT 0 NOT NULL,
    PSWD_UPD_TIME INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_PSWDHIST PRIMARY KEY (USER_SEQ, HIST_NO)
);

-- The built-in administrator's password setting: one row once the password
-- was set; without it the delivered default applies and must be changed at
-- the first login.
CREATE TABLE QB_ADMINPSWD (
    REC_NO        INTEGER DEFAULT 1 NOT NULL,
    PSWD_HASH     VARCHAR(255) DEFAULT '' NOT NULL,
    PSWD_UPD_DATE INTEGER DEFAULT 0 NOT NULL,
    PSWD_UPD_TIME INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_ADMINPSWD PRIMARY KEY (REC_NO)
);

-- Roles. AUTH_SEQ -1 is the built-in all-rights role (cloud edition), -3
-- a placeholder; ordinary roles count from 0.
CREATE TABLE QB_AUTHMSTR (
    AUTH_SEQ  INTEGER DEFAULT 0 NOT NULL,
    AUTH_NM   VARCHAR(40) DEFAULT '' NOT NULL,
    DSP_ORDER INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_AUTHMSTR PRIMARY KEY (AUTH_SEQ)
);

-- Menu master, delivered with the database. A tree of pages (INDENT_CNT 1),
-- groups (3) and the executable menus (6) that carry rights; MENU_NM may
-- hold "%SYSTEM_NM%", and for H6_3 a "%s" for the category name. The
-- IS_DSP_* columns say which system kind shows the menu, the *_MENU_NO
-- columns its number in that edition.
CREATE TABLE QB_MENUMSTR (
    MENU_SEQ        INTEGER DEFAULT 0 NOT NULL,
    MENU_ID         VARCHAR(20) DEFAULT '' NOT NULL,
    MENU_NM         VARCHAR(60) DEFAULT '' NOT NULL,
    PARENT_SEQ      INTEGER DEFAULT 0 NOT NULL,
    DSP_ORDER       INTEGER DEFAULT 0 NOT NULL,
    INDENT_CNT      INTEGER DEFAULT 0 NOT NULL,
    IS_NEED_UPDATE  INTEGER DEFAULT 0 NOT NULL,
    IS_NEED_OUTPUT  INTEGER DEFAULT 0 NOT NULL,
    IS_UPDATE_MENU  INTEGER DEFAULT 1 NOT NULL,
    IS_OUTPUT_MENU  INTEGER DEFAULT 1 NOT NULL,
    KND_DSP_COLOR   INTEGER DEFAULT 0 NOT NULL,
    IS_MUKO         INTEGER DEFAULT 0 NOT NULL,
    IS_DSP_QB2      INTEGER DEFAULT 1 NOT NULL,
    IS_DSP_QB3      INTEGER DEFAULT 1 NOT NULL,
    IS_DSP_QB4      INTEGER DEFAULT 1 NOT NULL,
    IS_DSP_QB3_META INTEGER DEFAULT 1 NOT NULL,
    IS_DSP_QB4_META INTEGER DEFAULT 1 NOT NULL,
    QB2_MENU_NO     INTEGER DEFAULT 0 NOT NULL,
    QB3_MENU_NO     INTEGER DEFAULT 0 NOT NULL,
    QB4_MENU_NO     INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_MENUMSTR PRIMARY KEY (MENU_SEQ),
    CONSTRAINT UQ_QB_MENUMSTR UNIQUE (MENU_ID)
);

-- Operation log: one row per logged operation. LOG_SEQ comes from
-- QB_CTRLINFO.MAX_LOG_SEQ; a replacing write (QB_CTRLINFO.UPD_LOG_SEQ)
-- updates an existing row.
CREATE TABLE QB_LOGINFO (
    LOG_SEQ         BIGINT DEFAULT 0 NOT NULL,
    KND_EXEC_SYSTEM INTEGER DEFAULT 0 NOT NULL,
    PROC_DATE       INTEGER DEFAULT 0 NOT NULL,
    PROC_TIME       INTEGER DEFAULT 0 NOT NULL,
    COMPUTER_NM     VARCHAR(15) DEFAULT '' NOT NULL,
    USER_SEQ        INTEGER DEFAULT 0 NOT NULL,
    USER_ID         VARCHAR(20) DEFAULT '' NOT NULL,
    MENU_SEQ        INTEGER DEFAULT 0 NOT NULL,
    MENU_NO         INTEGER DEFAULT 0 NOT NULL,
    MENU_NM         VARCHAR(80) DEFAULT '' NOT NULL,
    KND_PROC        INTEGER DEFAULT 0 NOT NULL,
    LOG_OTLN        VARCHAR(255) DEFAULT '' NOT NULL,
    CONSTRAINT PK_QB_LOGINFO PRIMARY KEY (LOG_SEQ)
);
CREATE INDEX QB_LOGINFO_PROC_DT ON QB_LOGINFO (PROC_DATE, PROC_TIME);

-- Names of the process kinds of the operation log.
CREATE TABLE QB_PROCKIND (
    KND_PROC INTEGER DEFAULT 0 NOT NULL,
    PROC_NM  VARCHAR(32) DEFAULT '' NOT NULL,
    CONSTRAINT PK_QB_PROCKIND PRIMARY KEY (KND_PROC)
);

-- Last operation of each user id and of each computer.
CREATE TABLE QB_USERLOG (
    USER_ID        VARCHAR(20) DEFAULT '' NOT NULL,
    LAST_PROC_DATE INTEGER DEFAULT 0 NOT NULL,
    LAST_PROC_TIME INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_USERLOG PRIMARY KEY (USER_ID)
);

CREATE TABLE QB_COMPLOG (
    COMPUTER_NM    VARCHAR(15) DEFAULT '' NOT NULL,
    LAST_PROC_DATE INTEGER DEFAULT 0 NOT NULL,
    LAST_PROC_TIME INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_COMPLOG PRIMARY KEY (COMPUTER_NM)
);

INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (1, '開始');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (2, '（ログイン失敗）');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (3, '終了');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (4, '（ロックアウト）');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (5, '（パスワード変更）');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (6, 'メニュー選択・許可');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (7, '入力・更新');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (8, '伝票更新');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (9, '月次更新');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (12, '電子帳簿作成');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (13, '連動データ作成');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (16, '出力(印刷)');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (17, '出力(Ｆ切出し)');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (18, '出力(ＰＶ)');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (19, '出力(ＰＤＦ)');
INSERT INTO QB_PROCKIND (KND_PROC, PROC_NM) VALUES (20, '出力(メール)');

-- The delivered menus, in one block so that a new database does not commit
-- each row on its own. Columns in table order.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    INSERT INTO QB_MENUMSTR VALUES (1, 'MENU_A', '売上･請求', 0, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (2, 'MENU_A1', '見積書', 1, 2, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (3, 'A1_1', '見積書の新規作成', 2, 3, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO QB_MENUMSTR VALUES (4, 'A1_2', '見積書の問合せ・印刷', 2, 4, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2);
    INSERT INTO QB_MENUMSTR VALUES (5, 'A1_3', '見積書様式選択', 2, 5, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3);
    INSERT INTO QB_MENUMSTR VALUES (6, 'MENU_A2', '本日の売上げ', 1, 6, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (7, 'A2_1', '掛売上げ', 6, 7, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 11, 11, 11);
    INSERT INTO QB_MENUMSTR VALUES (8, 'A2_2', '現金売上げ', 6, 8, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 12, 12, 12);
    INSERT INTO QB_MENUMSTR VALUES (9, 'A2_3', '伝票問合せ', 6, 9, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 13, 13, 13);
    INSERT INTO QB_MENUMSTR VALUES (10, 'A2_4', '売上日報の問合せ', 6, 10, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 14, 14, 14);
    INSERT INTO QB_MENUMSTR VALUES (11, 'A2_5', '売上日報の印刷', 6, 11, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 15, 15, 15);
    INSERT INTO QB_MENUMSTR VALUES (12, 'A2_6', '入力モニターの印刷', 6, 12, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 16, 16, 16);
    INSERT INTO QB_MENUMSTR VALUES (13, 'MENU_A3', '納品書', 1, 13, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (14, 'A3_1', '納品書の印刷', 13, 14, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 21, 21, 21);
    INSERT INTO QB_MENUMSTR VALUES (15, 'A3_2', '納品書様式選択', 13, 15, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 22, 22, 22);
    INSERT INTO QB_MENUMSTR VALUES (16, 'MENU_A4', '請求書', 1, 16, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (17, 'A4_1', '請求書の印刷漏れチェック', 16, 17, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 31, 31, 31);
    INSERT INTO QB_MENUMSTR VALUES (18, 'A4_2', '請求内容の事前確認（印刷）', 16, 18, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 32, 32, 32);
    INSERT INTO QB_MENUMSTR VALUES (19, 'A4_3', '請求書の印刷', 16, 19, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 33, 33, 33);
    INSERT INTO QB_MENUMSTR VALUES (20, 'A4_7', '請求書の問合せ・再印刷', 16, 20, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 34, 34, 34);
    INSERT INTO QB_MENUMSTR VALUES (21, 'A4_4', '請求書の確認（参照用）', 16, 21, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 35, 35, 35);
    INSERT INTO QB_MENUMSTR VALUES (22, 'A4_5', '請求書様式選択', 16, 22, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 36, 36, 36);
    INSERT INTO QB_MENUMSTR VALUES (23, 'A4_6', '得意先からの過去請求問合せ', 16, 23, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 40, 40, 40);
    INSERT INTO QB_MENUMSTR VALUES (24, 'MENU_A5', '振込依頼書', 1, 24, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (25, 'A5_1', '振込依頼書の印刷', 24, 25, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 41, 41, 41);
    INSERT INTO QB_MENUMSTR VALUES (26, 'A5_2', '振込依頼書様式選択', 24, 26, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 42, 42, 42);
    INSERT INTO QB_MENUMSTR VALUES (27, 'MENU_B', '仕入･在庫', 0, 27, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (28, 'MENU_B1', '本日の仕入れ', 27, 28, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (29, 'B1_1', '掛仕入れ', 28, 29, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO QB_MENUMSTR VALUES (30, 'B1_2', '現金仕入れ', 28, 30, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2);
    INSERT INTO QB_MENUMSTR VALUES (31, 'B1_3', '伝票問合せ', 28, 31, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3);
    INSERT INTO QB_MENUMSTR VALUES (32, 'B1_4', '仕入日報の問合せ', 28, 32, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 4, 4, 4);
    INSERT INTO QB_MENUMSTR VALUES (33, 'B1_5', '仕入日報の印刷', 28, 33, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 5, 5, 5);
    INSERT INTO QB_MENUMSTR VALUES (34, 'B1_6', '入力モニターの印刷', 28, 34, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 6, 6, 6);
    INSERT INTO QB_MENUMSTR VALUES (35, 'MENU_B4', '入出庫・倉庫間振替', 27, 35, 3, 0, 0, 1, 1, 2, 0, 0, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (36, 'B4_1', '得意先への出庫', 35, 36, 6, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 11, 11);
    INSERT INTO QB_MENUMSTR VALUES (37, 'B4_2', '仕入先からの入庫', 35, 37, 6, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 12, 12);
    INSERT INTO QB_MENUMSTR VALUES (38, 'B4_3', '倉庫間振替', 35, 38, 6, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 13, 13);
    INSERT INTO QB_MENUMSTR VALUES (39, 'B4_4', '入出庫・振替伝票の問合せ', 35, 39, 6, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 14, 14);
    INSERT INTO QB_MENUMSTR VALUES (40, 'MENU_B2', '在庫情報', 27, 40, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (41, 'B2_1', '在庫一覧表の問合せ', 40, 41, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 11, 21, 21);
    INSERT INTO QB_MENUMSTR VALUES (42, 'B2_2', '在庫一覧表の印刷', 40, 42, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 12, 22, 22);
    INSERT INTO QB_MENUMSTR VALUES (43, 'MENU_B3', '商品棚卸し', 27, 43, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (44, 'B3_1', '商品棚卸し表の印刷', 43, 44, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 21, 31, 31);
    INSERT INTO QB_MENUMSTR VALUES (45, 'B3_2', '実地棚卸し数量の入力', 43, 45, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 22, 32, 32);
    INSERT INTO QB_MENUMSTR VALUES (46, 'MENU_C', '売掛入金', 0, 46, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (47, 'MENU_C1', '本日の売掛入金', 46, 47, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (48, 'C1_1', '現金入金', 47, 48, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO QB_MENUMSTR VALUES (49, 'C1_2', '預金入金', 47, 49, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2);
    INSERT INTO QB_MENUMSTR VALUES (50, 'C1_3', '手形受入', 47, 50, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3);
    INSERT INTO QB_MENUMSTR VALUES (51, 'C1_7', '電債受入', 47, 51, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 4, 4, 4);
    INSERT INTO QB_MENUMSTR VALUES (52, 'C1_4', 'その他入金', 47, 52, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 5, 5, 5);
    INSERT INTO QB_MENUMSTR VALUES (53, 'C1_5', '伝票問合せ', 47, 53, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 6, 6, 6);
    INSERT INTO QB_MENUMSTR VALUES (54, 'C1_6', '入力モニターの印刷', 47, 54, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 7, 7, 7);
    INSERT INTO QB_MENUMSTR VALUES (55, 'MENU_C2', '領収書', 46, 55, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (56, 'C2_1', '領収書の印刷', 55, 56, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 11, 11, 11);
    INSERT INTO QB_MENUMSTR VALUES (57, 'C2_2', '領収書様式選択', 55, 57, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 12, 12, 12);
    INSERT INTO QB_MENUMSTR VALUES (58, 'MENU_C3', '受取手形', 46, 58, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (59, 'C3_1', '受取手形の問合せ', 58, 59, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 21, 21, 21);
    INSERT INTO QB_MENUMSTR VALUES (60, 'MENU_D', '買掛支払', 0, 60, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (61, 'MENU_D1', '本日の買掛支払', 60, 61, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (62, 'D1_1', '現金支払', 61, 62, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO QB_MENUMSTR VALUES (63, 'D1_2', '預金支払', 61, 63, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2);
    INSERT INTO QB_MENUMSTR VALUES (64, 'D1_3', '手形振出', 61, 64, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3);
    INSERT INTO QB_MENUMSTR VALUES (65, 'D1_7', '電債振出', 61, 65, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 4, 4, 4);
    INSERT INTO QB_MENUMSTR VALUES (66, 'D1_4', 'その他支払', 61, 66, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 5, 5, 5);
    INSERT INTO QB_MENUMSTR VALUES (67, 'D1_5', '伝票問合せ', 61, 67, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 6, 6, 6);
    INSERT INTO QB_MENUMSTR VALUES (68, 'D1_6', '入力モニターの印刷', 61, 68, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 7, 7, 7);
    INSERT INTO QB_MENUMSTR VALUES (69, 'MENU_D2', '総合振込', 60, 69, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (70, 'D2_1', '支払予定額の確定', 69, 70, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 11, 11, 11);
    INSERT INTO QB_MENUMSTR VALUES (71, 'D2_2', '出納承認処理', 69, 71, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 12, 12, 12);
    INSERT INTO QB_MENUMSTR VALUES (72, 'D2_3', '総合振込依頼書の作成', 69, 72, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 13, 13, 13);
    INSERT INTO QB_MENUMSTR VALUES (73, 'D2_4', '振込元・振込先口座の登録', 69, 73, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 14, 14, 14);
    INSERT INTO QB_MENUMSTR VALUES (74, 'MENU_D3', '支払手形', 60, 74, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (75, 'D3_1', '支払手形の問合せ', 74, 75, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 21, 21, 21);
    INSERT INTO QB_MENUMSTR VALUES (76, 'MENU_E', '元帳･月報', 0, 76, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (77, 'MENU_E1', '得意先元帳', 76, 77, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (78, 'E1_1', '得意先元帳の問合せ', 77, 78, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO QB_MENUMSTR VALUES (79, 'E1_2', '得意先元帳の印刷', 77, 79, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2);
    INSERT INTO QB_MENUMSTR VALUES (80, 'E1_3', '訂正・削除履歴', 77, 80, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3);
    INSERT INTO QB_MENUMSTR VALUES (81, 'MENU_E2', '仕入先元帳', 76, 81, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (82, 'E2_1', '仕入先元帳の問合せ', 81, 82, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 11, 11, 11);
    INSERT INTO QB_MENUMSTR VALUES (83, 'E2_2', '仕入先元帳の印刷', 81, 83, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 12, 12, 12);
    INSERT INTO QB_MENUMSTR VALUES (84, 'E2_3', '訂正・削除履歴', 81, 84, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 13, 13, 13);
    INSERT INTO QB_MENUMSTR VALUES (85, 'MENU_E3', '売上月報等の問合せ', 76, 85, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (86, 'E3_1', '売上月報の問合せ', 85, 86, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 21, 21, 21);
    INSERT INTO QB_MENUMSTR VALUES (87, 'E3_5', '売上・粗利推移表の問合せ', 85, 87, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 22, 22, 22);
    INSERT INTO QB_MENUMSTR VALUES (88, 'E3_2', '入金予定表の問合せ', 85, 88, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 23, 23, 23);
    INSERT INTO QB_MENUMSTR VALUES (89, 'E3_3', '売掛金回収管理表の問合せ', 85, 89, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 24, 24, 24);
    INSERT INTO QB_MENUMSTR VALUES (90, 'E3_4', '未計上消費税等計算表問合せ', 85, 90, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 25, 25, 25);
    INSERT INTO QB_MENUMSTR VALUES (91, 'MENU_E4', '仕入月報等の問合せ', 76, 91, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (92, 'E4_1', '仕入月報の問合せ', 91, 92, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 31, 31, 31);
    INSERT INTO QB_MENUMSTR VALUES (93, 'E4_2', '支払予定表の問合せ', 91, 93, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 32, 32, 32);
    INSERT INTO QB_MENUMSTR VALUES (94, 'E4_3', '買掛金支払管理表の問合せ', 91, 94, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 33, 33, 33);
    INSERT INTO QB_MENUMSTR VALUES (95, 'MENU_E5', 'その他の月報の問合せ', 76, 95, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (96, 'E5_1', '商品在庫月報の問合せ', 95, 96, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 41, 41, 41);
    INSERT INTO QB_MENUMSTR VALUES (97, 'E5_2', '取引区分月報の問合せ', 95, 97, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 42, 42, 42);
    INSERT INTO QB_MENUMSTR VALUES (98, 'E5_3', '事業区分別集計表の問合せ', 95, 98, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 43, 43, 43);
    INSERT INTO QB_MENUMSTR VALUES (99, 'MENU_E6', '売上月報等の印刷', 76, 99, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (100, 'E6_1', '売上月報の印刷', 99, 100, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 51, 51, 51);
    INSERT INTO QB_MENUMSTR VALUES (101, 'E6_5', '売上・粗利推移表の印刷', 99, 101, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 52, 52, 52);
    INSERT INTO QB_MENUMSTR VALUES (102, 'E6_2', '入金予定表の印刷', 99, 102, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 53, 53, 53);
    INSERT INTO QB_MENUMSTR VALUES (103, 'E6_3', '売掛金回収管理表の印刷', 99, 103, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 54, 54, 54);
    INSERT INTO QB_MENUMSTR VALUES (104, 'E6_4', '未計上消費税等計算表の印刷', 99, 104, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 55, 55, 55);
    INSERT INTO QB_MENUMSTR VALUES (105, 'MENU_E7', '仕入月報等の印刷', 76, 105, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (106, 'E7_1', '仕入月報の印刷', 105, 106, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 61, 61, 61);
    INSERT INTO QB_MENUMSTR VALUES (107, 'E7_2', '支払予定表の印刷', 105, 107, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 62, 62, 62);
    INSERT INTO QB_MENUMSTR VALUES (108, 'E7_3', '買掛金支払管理表の印刷', 105, 108, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 63, 63, 63);
    INSERT INTO QB_MENUMSTR VALUES (109, 'MENU_E8', 'その他の月報の印刷', 76, 109, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (110, 'E8_1', '商品在庫月報の印刷', 109, 110, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 71, 71, 71);
    INSERT INTO QB_MENUMSTR VALUES (111, 'E8_2', '取引区分月報の印刷', 109, 111, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 72, 72, 72);
    INSERT INTO QB_MENUMSTR VALUES (112, 'E8_3', '事業区分別集計表の印刷', 109, 112, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 73, 73, 73);
    INSERT INTO QB_MENUMSTR VALUES (113, 'MENU_F', '戦略情報', 0, 113, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (114, 'MENU_F1', 'わが社の最新情報', 113, 114, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (115, 'F1_1', '期末までの業績予測は？', 114, 115, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO QB_MENUMSTR VALUES (116, 'F1_2', 'わが社の最新業績は？', 114, 116, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2);
    INSERT INTO QB_MENUMSTR VALUES (117, 'F1_3', '売掛金の回収状況は？', 114, 117, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3);
    INSERT INTO QB_MENUMSTR VALUES (118, 'MENU_F2', '商品戦略情報', 113, 118, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (119, 'F2_1', '売れ筋(高成長)商品は？', 118, 119, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 11, 11, 11);
    INSERT INTO QB_MENUMSTR VALUES (120, 'F2_2', '稼ぎ頭(高粗利)商品は？', 118, 120, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 12, 12, 12);
    INSERT INTO QB_MENUMSTR VALUES (121, 'F2_3', '不良在庫商品はないか？', 118, 121, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 13, 13, 13);
    INSERT INTO QB_MENUMSTR VALUES (122, 'MENU_F3', '商品組戦略情報', 113, 122, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (123, 'F3_1', '売れ筋(高成長)商品組は？', 122, 123, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 21, 21, 21);
    INSERT INTO QB_MENUMSTR VALUES (124, 'F3_2', '稼ぎ頭(高粗利)商品組は？', 122, 124, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 22, 22, 22);
    INSERT INTO QB_MENUMSTR VALUES (125, 'MENU_F4', '担当者戦略情報', 113, 125, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (126, 'F4_1', '一番頑張った社員はだれ？', 125, 126, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 31, 31, 31);
    INSERT INTO QB_MENUMSTR VALUES (127, 'F4_2', '見積り精度ランキング', 125, 127, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 32, 32, 32);
    INSERT INTO QB_MENUMSTR VALUES (128, 'MENU_F5', '得意先戦略情報', 113, 128, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (129, 'F5_1', '優良(高成長)得意先は？', 128, 129, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 41, 41, 41);
    INSERT INTO QB_MENUMSTR VALUES (130, 'F5_2', '優良(高粗利)得意先は？', 128, 130, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 42, 42, 42);
    INSERT INTO QB_MENUMSTR VALUES (131, 'F5_3', '見積り精度ランキング', 128, 131, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 43, 43, 43);
    INSERT INTO QB_MENUMSTR VALUES (132, 'MENU_F6', '仕入先戦略情報', 113, 132, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (133, 'F6_1', '仕入れの状況はどうか？', 132, 133, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 51, 51, 51);
    INSERT INTO QB_MENUMSTR VALUES (134, 'MENU_F7', 'ターゲット選定リスト', 113, 134, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (135, 'F7_1', '担当者別ターゲット得意先', 134, 135, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 61, 61, 61);
    INSERT INTO QB_MENUMSTR VALUES (136, 'F7_2', '担当者別ターゲット商品', 134, 136, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 62, 62, 62);
    INSERT INTO QB_MENUMSTR VALUES (137, 'F7_3', '得意先順位表', 134, 137, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 63, 63, 63);
    INSERT INTO QB_MENUMSTR VALUES (138, 'F7_4', '商品順位表', 134, 138, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 64, 64, 64);
    INSERT INTO QB_MENUMSTR VALUES (139, 'F7_5', '得意先別商品順位表', 134, 139, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 65, 65, 65);
    INSERT INTO QB_MENUMSTR VALUES (140, 'F7_6', '商品別得意先順位表', 134, 140, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 66, 66, 66);
    INSERT INTO QB_MENUMSTR VALUES (141, 'MENU_G', '電子帳簿', 0, 141, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (142, 'MENU_G1', '得意先元帳', 141, 142, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (143, 'G1_1', '得意先元帳の問合せ', 142, 143, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO QB_MENUMSTR VALUES (144, 'G1_2', '得意先元帳の印刷', 142, 144, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2);
    INSERT INTO QB_MENUMSTR VALUES (145, 'G1_3', '訂正・削除履歴', 142, 145, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3);
    INSERT INTO QB_MENUMSTR VALUES (146, 'MENU_G2', '仕入先元帳', 141, 146, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (147, 'G2_1', '仕入先元帳の問合せ', 146, 147, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 11, 11, 11);
    INSERT INTO QB_MENUMSTR VALUES (148, 'G2_2', '仕入先元帳の印刷', 146, 148, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 12, 12, 12);
    INSERT INTO QB_MENUMSTR VALUES (149, 'G2_3', '訂正・削除履歴', 146, 149, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 13, 13, 13);
    INSERT INTO QB_MENUMSTR VALUES (150, 'MENU_G3', '納品書', 141, 150, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (151, 'G3_1', '納品書の問合せ', 150, 151, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 21, 21, 21);
    INSERT INTO QB_MENUMSTR VALUES (152, 'G3_2', '納品書の再印刷', 150, 152, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 22, 22, 22);
    INSERT INTO QB_MENUMSTR VALUES (153, 'MENU_G4', '請求書', 141, 153, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (154, 'G4_1', '請求書の問合せ', 153, 154, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 31, 31, 31);
    INSERT INTO QB_MENUMSTR VALUES (155, 'G4_2', '請求書の再印刷', 153, 155, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 32, 32, 32);
    INSERT INTO QB_MENUMSTR VALUES (156, 'MENU_G5', '電子帳簿の作成', 141, 156, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (157, 'G5_1', '電子帳簿の作成', 156, 157, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 41, 41, 41);
    INSERT INTO QB_MENUMSTR VALUES (158, 'MENU_H', '基本情報', 0, 158, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (159, 'MENU_H5', '自社情報', 158, 159, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (160, 'H5_1', '自社情報', 159, 160, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 41, 51, 51);
    INSERT INTO QB_MENUMSTR VALUES (161, 'H5_2', '自社銀行口座情報', 159, 161, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 42, 52, 52);
    INSERT INTO QB_MENUMSTR VALUES (162, 'H5_3', 'システム制御情報', 159, 162, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 43, 53, 53);
    INSERT INTO QB_MENUMSTR VALUES (163, 'H5_4', '消費税情報', 159, 163, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 44, 54, 54);
    INSERT INTO QB_MENUMSTR VALUES (164, 'MENU_H6', '担当者･部門･地域', 158, 164, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (165, 'H6_1', '担当者の確認･登録･削除', 164, 165, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 51, 61, 61);
    INSERT INTO QB_MENUMSTR VALUES (166, 'H6_2', '部門の確認･登録･削除', 164, 166, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 52, 62, 62);
    INSERT INTO QB_MENUMSTR VALUES (167, 'H6_3', '%sの確認･登録･削除', 164, 167, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 53, 63, 63);
    INSERT INTO QB_MENUMSTR VALUES (168, 'MENU_H7', '一覧表の印刷', 158, 168, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (169, 'H7_1', '基本情報一覧の印刷', 168, 169, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 61, 71, 71);
    INSERT INTO QB_MENUMSTR VALUES (170, 'MENU_H1', '得意先情報', 158, 170, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (171, 'H1_1', '得意先の確認･登録･削除', 170, 171, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO QB_MENUMSTR VALUES (172, 'H1_2', '宛名ラベルの印刷', 170, 172, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2);
    INSERT INTO QB_MENUMSTR VALUES (173, 'H1_3', '誕生日問合せ', 170, 173, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3);
    INSERT INTO QB_MENUMSTR VALUES (174, 'H1_4', '印刷フォームの設定', 170, 174, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 4, 4, 4);
    INSERT INTO QB_MENUMSTR VALUES (175, 'H1_5', '得意先の非表示設定', 170, 175, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 5, 5, 5);
    INSERT INTO QB_MENUMSTR VALUES (176, 'MENU_H2', '仕入先情報', 158, 176, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (177, 'H2_1', '仕入先の確認･登録･削除', 176, 177, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 11, 11, 11);
    INSERT INTO QB_MENUMSTR VALUES (178, 'H2_2', '宛名ラベルの印刷', 176, 178, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 12, 12, 12);
    INSERT INTO QB_MENUMSTR VALUES (179, 'H2_3', '仕入先の非表示設定', 176, 179, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 15, 15, 15);
    INSERT INTO QB_MENUMSTR VALUES (180, 'MENU_H3', '商品情報', 158, 180, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (181, 'H3_1', '商品の確認･登録･削除', 180, 181, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 21, 21, 21);
    INSERT INTO QB_MENUMSTR VALUES (182, 'H3_2', 'セット商品の確認･登録･削除', 180, 182, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 22, 22, 22);
    INSERT INTO QB_MENUMSTR VALUES (183, 'H3_3', '得意先別商品単価(商品毎)', 180, 183, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 23, 23, 23);
    INSERT INTO QB_MENUMSTR VALUES (184, 'H3_4', '得意先別商品単価(得意先毎)', 180, 184, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 24, 24, 24);
    INSERT INTO QB_MENUMSTR VALUES (185, 'H3_5', '得意先別商品単価一覧表印刷', 180, 185, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 25, 25, 25);
    INSERT INTO QB_MENUMSTR VALUES (186, 'H3_6', '商品単価検討表の印刷', 180, 186, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 26, 26, 26);
    INSERT INTO QB_MENUMSTR VALUES (187, 'H3_7', '商品単価の連続修正', 180, 187, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 27, 27, 27);
    INSERT INTO QB_MENUMSTR VALUES (188, 'MENU_H4', '商品組', 158, 188, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (189, 'H4_1', '商品組の確認･登録･削除', 188, 189, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 31, 31, 31);
    INSERT INTO QB_MENUMSTR VALUES (190, 'MENU_H8', '倉庫', 158, 190, 3, 0, 0, 1, 1, 2, 0, 0, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (191, 'H8_1', '倉庫の確認･登録･削除', 190, 191, 6, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 41, 41);
    INSERT INTO QB_MENUMSTR VALUES (192, 'MENU_I', '補助機能', 0, 192, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (193, 'MENU_I5', '月次更新', 192, 193, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (194, 'I5_1', '月次更新', 193, 194, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 72, 71, 81);
    INSERT INTO QB_MENUMSTR VALUES (195, 'I5_2', 'ﾋﾟｱPCの処理状況確認', 193, 195, 6, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 71, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (196, 'MENU_I6', 'データのバックアップ', 192, 196, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (197, 'I6_1', 'データのバックアップ', 196, 197, 6, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 99, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (198, 'MENU_I1', 'ＫＷ仕訳の確認', 192, 198, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (199, 'I1_1', '滞留仕訳データ一覧', 198, 199, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO QB_MENUMSTR VALUES (200, 'I1_2', '仕訳確認リストの印刷', 198, 200, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2);
    INSERT INTO QB_MENUMSTR VALUES (201, 'I1_3', '仕訳情報の確認', 198, 201, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3);
    INSERT INTO QB_MENUMSTR VALUES (202, 'I1_4', 'ＫＷ計上済み仕訳の問合せ', 198, 202, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 4, 4, 4);
    INSERT INTO QB_MENUMSTR VALUES (203, 'I1_5', '仕訳データ作成履歴の確認', 198, 203, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 5, 5, 5);
    INSERT INTO QB_MENUMSTR VALUES (204, 'MENU_I2', '科目内訳書', 192, 204, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (205, 'I2_1', '科目内訳書の印刷', 204, 205, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 21, 21, 21);
    INSERT INTO QB_MENUMSTR VALUES (206, 'MENU_I3', '実績登録', 192, 206, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (207, 'I3_1', '売上･仕入実績の確認･登録', 206, 207, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 31, 31, 31);
    INSERT INTO QB_MENUMSTR VALUES (208, 'MENU_I4', 'データ切り出し', 192, 208, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (209, 'I4_1', '得意先情報', 208, 209, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 41, 41, 41);
    INSERT INTO QB_MENUMSTR VALUES (210, 'I4_2', '仕入先情報', 208, 210, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 42, 42, 42);
    INSERT INTO QB_MENUMSTR VALUES (211, 'I4_3', '商品情報', 208, 211, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 43, 43, 43);
    INSERT INTO QB_MENUMSTR VALUES (212, 'I4_4', '売上・入金データ', 208, 212, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 44, 44, 44);
    INSERT INTO QB_MENUMSTR VALUES (213, 'I4_5', '仕入・支払データ', 208, 213, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 45, 45, 45);
    INSERT INTO QB_MENUMSTR VALUES (214, 'MENU_I7', '取引データ読み込み', 192, 214, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (215, 'I7_1', 'ﾋﾟｱPCからの取引ﾃﾞｰﾀ読込', 214, 215, 6, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 11, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (216, 'I7_2', '他社ｼｽﾃﾑからの取引ﾃﾞｰﾀ読込', 214, 216, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 12, 11, 11);
    INSERT INTO QB_MENUMSTR VALUES (217, 'MENU_I8', '印刷フォームのカスタマイズ', 192, 217, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (218, 'I8_1', '印刷フォームのカスタマイズ', 217, 218, 6, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 61, 61, 61);
    INSERT INTO QB_MENUMSTR VALUES (219, 'MENU_I9', '基本情報の取り込み', 192, 219, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (220, 'I9_1', '基本情報の切り出し', 219, 220, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 51, 51, 51);
    INSERT INTO QB_MENUMSTR VALUES (221, 'I9_2', '基本情報の取り込み', 219, 221, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 52, 52, 52);
    INSERT INTO QB_MENUMSTR VALUES (222, 'MENU_I10', '担当者ログの確認', 192, 222, 3, 0, 0, 1, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0);
    INSERT INTO QB_MENUMSTR VALUES (223, 'I10_1', '担当者ログの確認', 222, 223, 6, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 71, 71, 71);
    INSERT INTO QB_MENUMSTR VALUES (224, 'I10_2', 'ログの検索パターンの事前登録', 222, 224, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 72, 72, 72);
END^
SET TERM ; ^

-- Log search patterns: a named set of conditions on operation-log records.
-- COMPUTER_NM / LOG_OTLN empty = no computer / note test. The menus and
-- process kinds a pattern allows are rows of QB_LOGFMENU / QB_LOGFPROC.
CREATE TABLE QB_LOGFLTR (
    FLTR_SEQ       INTEGER DEFAULT 0 NOT NULL,
    FLTR_NM        VARCHAR(40),
    IS_SEL_USER_ID INTEGER DEFAULT 0 NOT NULL,
    USER_ID        VARCHAR(20) DEFAULT '' NOT NULL,
    COMPUTER_NM    VARCHAR(64) DEFAULT '' NOT NULL,
    IS_SEL_MENU    INTEGER DEFAULT 0 NOT NULL,
    IS_SEL_PROC    INTEGER DEFAULT 0 NOT NULL,
    LOG_OTLN       VARCHAR(60) DEFAULT '' NOT NULL,
    DSP_ORDER      INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_LOGFLTR PRIMARY KEY (FLTR_SEQ),
    CONSTRAINT UQ_QB_LOGFLTR UNIQUE (FLTR_NM)
);

CREATE TABLE QB_LOGFMENU (
    FLTR_SEQ INTEGER DEFAULT 0 NOT NULL,
    MENU_SEQ INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_LOGFMENU PRIMARY KEY (FLTR_SEQ, MENU_SEQ)
);

CREATE TABLE QB_LOGFPROC (
    FLTR_SEQ INTEGER DEFAULT 0 NOT NULL,
    KND_PROC INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_LOGFPROC PRIMARY KEY (FLTR_SEQ, KND_PROC)
);
