-- The estimate style in force (row 0 of QB_ESSTYLE): the fixed estimate
-- form with its fixed cover, with the table's defaults, until the user
-- chooses a style of their own. A row that exists stays as it is.
INSERT INTO QB_ESSTYLE (EST_SEQ, LAYOUT_SEQ, HYOSI_LAYOUT_SEQ)
    SELECT 0, 900005, 900006 FROM RDB$DATABASE
    WHERE NOT EXISTS (SELECT 1 FROM QB_ESSTYLE WHERE EST_SEQ = 0);
