-- Lock rows between workstations (edition 4). A lock is taken by inserting
-- its row: the keys below make a second holder's insert fail with a
-- unique-key violation, which tells it that someone else holds the lock.
-- Texts hold at most 20 characters (the lock records' fixed fields).

-- A menu (or a lock id such as "LOGFLTRPTN") open on a computer for a user.
-- One row per menu and holder: several holders may have one menu open, but
-- the same holder never twice.
CREATE TABLE QB_LOCKMENU (
    MENU_ID     VARCHAR(20) NOT NULL,
    COMPUTER_NM VARCHAR(20) NOT NULL,
    USER_ID     VARCHAR(20) NOT NULL,
    CONSTRAINT PK_QB_LOCKMENU PRIMARY KEY (MENU_ID, COMPUTER_NM, USER_ID)
);

CREATE INDEX IX_QB_LOCKMENU_COMPUTER ON QB_LOCKMENU (COMPUTER_NM);

-- A customer (IS_TOKUISAKI 1) or supplier (0) in use by a menu: one holder
-- per partner.
CREATE TABLE QB_LOCKCSTM (
    IS_TOKUISAKI SMALLINT    NOT NULL,
    CSTM_CD      INTEGER     NOT NULL,
    COMPUTER_NM  VARCHAR(20) NOT NULL,
    USER_ID      VARCHAR(20) NOT NULL,
    MENU_ID      VARCHAR(20) NOT NULL,
    CONSTRAINT PK_QB_LOCKCSTM PRIMARY KEY (IS_TOKUISAKI, CSTM_CD)
);

CREATE INDEX IX_QB_LOCKCSTM_COMPUTER ON QB_LOCKCSTM (COMPUTER_NM);

-- One partner's due-date bucket: one holder per side, partner and date.
CREATE TABLE QB_LOCKAGE (
    IS_TOKUISAKI      SMALLINT    NOT NULL,
    CSTM_CD           INTEGER     NOT NULL,
    RCV_PAY_YOTEI_YMD INTEGER     NOT NULL,
    COMPUTER_NM       VARCHAR(20) NOT NULL,
    USER_ID           VARCHAR(20) NOT NULL,
    MENU_ID           VARCHAR(20) NOT NULL,
    CONSTRAINT PK_QB_LOCKAGE PRIMARY KEY (IS_TOKUISAKI, CSTM_CD, RCV_PAY_YOTEI_YMD)
);

CREATE INDEX IX_QB_LOCKAGE_COMPUTER ON QB_LOCKAGE (COMPUTER_NM);

-- The serialising rows: a writer updates its row inside its transaction, so
-- a second writer's update waits until the first ends. REC_NO 1 slips and
-- stock slips, 2 estimates, 4 ledger histories, 5 the login, 6 partner
-- deletion. The rows exist from the start, so two first writers never race
-- to insert one.
CREATE TABLE QB_LOCKDUMY (
    REC_NO      INTEGER NOT NULL,
    COMPUTER_NM VARCHAR(20),
    USER_ID     VARCHAR(20),
    MENU_ID     VARCHAR(20),
    CONSTRAINT PK_QB_LOCKDUMY PRIMARY KEY (REC_NO)
);

INSERT INTO QB_LOCKDUMY (REC_NO) VALUES (1);
INSERT INTO QB_LOCKDUMY (REC_NO) VALUES (2);
INSERT INTO QB_LOCKDUMY (REC_NO) VALUES (3);
INSERT INTO QB_LOCKDUMY (REC_NO) VALUES (4);
INSERT INTO QB_LOCKDUMY (REC_NO) VALUES (5);
INSERT INTO QB_LOCKDUMY (REC_NO) VALUES (6);
