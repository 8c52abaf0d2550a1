-- Whether the newest generation of the accounting product takes the
-- departments' shares of a journal entry with their tax: 1 marks such an
-- entry in the link file and gives each share its amount including tax;
-- 0 (the default) passes the shares without tax only.
ALTER TABLE QB_CTRLINFO ADD IS_KW4_CLSS_CMTX INTEGER DEFAULT 0 NOT NULL;
