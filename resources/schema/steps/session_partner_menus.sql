-- A partner a workstation holds under several menus at once (a slip typed
-- there while the same workstation's invoice run or store takes it) has a
-- row for each menu: the partner's own row (LOCK_SUB 0), the one the other
-- workstations meet, and one beside it for each further menu, so that each
-- menu gives back only its own and the partner stays held while any holds
-- it. Every row so far is a partner's own.
ALTER TABLE QB_LOCKCSTM
    ADD LOCK_SUB SMALLINT DEFAULT 0 NOT NULL;
