-- The exclusive business a workstation runs (the monthly update, the data
-- import, the print-form display settings, the office support login) is a
-- mark of that workstation's session, kept with its login mark: the same
-- user's other workstation is told apart, and the mark of a workstation
-- that was killed goes with its login mark. The marks of the user rows had
-- no session and cannot be told from a dead one's: they go.
ALTER TABLE QB_LOGINMARK ADD LOCK_MENU VARCHAR(20) DEFAULT '' NOT NULL;

UPDATE QB_PSWDMSTR SET LOCK_MENU = '' WHERE LOCK_MENU <> '';
