-- The lock rows of the server edition belong to the workstation's session
-- that took them, as the login marks do: ATTACH_ID and ATTACH_TS name its
-- attachment as the engine's monitoring table lists it, DB_USER the engine
-- user it attached as. So the same user's second workstation on the same
-- computer holds rows of its own, and the rows of a workstation that was
-- killed are told by their attachment being gone. Rows written before had
-- no session and cannot be told from a dead one's: they go.
DELETE FROM QB_LOCKMENU;
DELETE FROM QB_LOCKCSTM;
DELETE FROM QB_LOCKAGE;

-- One row per menu and session: the same computer and user may now hold a
-- menu twice, from two workstations.
ALTER TABLE QB_LOCKMENU DROP CONSTRAINT PK_QB_LOCKMENU;

ALTER TABLE QB_LOCKMENU
    ADD ATTACH_ID BIGINT DEFAULT 0 NOT NULL,
    ADD ATTACH_TS TIMESTAMP,
    ADD DB_USER   VARCHAR(63) DEFAULT '' NOT NULL;

ALTER TABLE QB_LOCKCSTM
    ADD ATTACH_ID BIGINT DEFAULT 0 NOT NULL,
    ADD ATTACH_TS TIMESTAMP,
    ADD DB_USER   VARCHAR(63) DEFAULT '' NOT NULL;

ALTER TABLE QB_LOCKAGE
    ADD ATTACH_ID BIGINT DEFAULT 0 NOT NULL,
    ADD ATTACH_TS TIMESTAMP,
    ADD DB_USER   VARCHAR(63) DEFAULT '' NOT NULL;

