-- Inventory.
-- The collecting warehouse: movements of lines without a warehouse
-- breakdown, the stock of a deleted own warehouse and the stocktaking of a
-- company that does not keep stock per warehouse are booked to it. Lists
-- show codes 1 to 999998 only.
INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO, CSTM_CD) VALUES (999999, '', 1, 0);
