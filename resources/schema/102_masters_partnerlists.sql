-- The hide screen's working columns of the partner link rows: the flag a
-- partner will get when the moves are stored, and the number of the move
-- that put it on the target side (0: not moved).
ALTER TABLE QB_TOKULINK ADD IS_TMP_DSP INTEGER DEFAULT 1 NOT NULL;
ALTER TABLE QB_TOKULINK ADD TMP_CHG_ORDER INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE QB_SIRELINK ADD IS_TMP_DSP INTEGER DEFAULT 1 NOT NULL;
ALTER TABLE QB_SIRELINK ADD TMP_CHG_ORDER INTEGER DEFAULT 0 NOT NULL;

-- What the shared master still has to take over from a partner row (2:
-- changed); 0 when nothing.
ALTER TABLE QB_TOKUMSTR ADD MRL_UPDATE INTEGER DEFAULT 0 NOT NULL;
ALTER TABLE QB_SIREMSTR ADD MRL_UPDATE INTEGER DEFAULT 0 NOT NULL;

-- The address change after municipal mergers and the bulk deletions of
-- customers and suppliers of the tool menu, so that a role can be given
-- them; listed with the auxiliary functions.
INSERT INTO QB_MENUMSTR VALUES (1202, 'Z2_2', '市町村合併に伴う取引先住所変更', 192, 1202, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0);
INSERT INTO QB_MENUMSTR VALUES (1203, 'Z2_3', '得意先の一括削除', 192, 1203, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0);
INSERT INTO QB_MENUMSTR VALUES (1204, 'Z2_4', '仕入先の一括削除', 192, 1204, 6, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0);
