-- The login marks of the workstations: one row per session of the program
-- on the company database, so that several workstations logged in as one
-- user (or on one computer) are each seen. ATTACH_ID and ATTACH_TS name the
-- session's attachment as the engine's monitoring table lists it, so that
-- the mark of a workstation that was killed is told from a live one by its
-- attachment being gone. DB_USER is the engine user the session attached
-- as: the monitoring table shows the attachments of another engine user only
-- to a privileged one.
CREATE TABLE QB_LOGINMARK (
    ATTACH_ID    BIGINT NOT NULL,
    ATTACH_TS    TIMESTAMP NOT NULL,
    DB_USER      VARCHAR(63) DEFAULT '' NOT NULL,
    USER_ID      VARCHAR(20) DEFAULT '' NOT NULL,
    COMPUTER_NM  VARCHAR(15) DEFAULT '' NOT NULL,
    WIN_LOGON_NM VARCHAR(64) DEFAULT '' NOT NULL,
    LOGIN_DATE   INTEGER DEFAULT 0 NOT NULL,
    LOGIN_TIME   INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_QB_LOGINMARK PRIMARY KEY (ATTACH_ID)
);

CREATE INDEX IX_QB_LOGINMARK_USER ON QB_LOGINMARK (USER_ID);
CREATE INDEX IX_QB_LOGINMARK_COMPUTER ON QB_LOGINMARK (COMPUTER_NM);
