-- Money received from customers and paid to suppliers settles a balance and
-- bears no consumption tax. The standard trade kinds of cash, transfer and
-- bill receipts and payments were made with the codes of taxable sales and
-- taxable purchases, so every receipt and payment was stored with the tax
-- its amount would contain, and the ledgers printed that tax. They take the
-- code of trade outside taxation ("0"). A kind whose code the company chose
-- otherwise keeps it; the transfer fees stay taxable.
UPDATE QB_TRADKIND SET WTAX = '0'
    WHERE KND_SEL_TRADE = 4 AND TRADE_SEQ IN (401, 402, 410) AND TRADE_TYPE = TRADE_SEQ AND WTAX = '1';
UPDATE QB_TRADKIND SET WTAX = '0'
    WHERE KND_SEL_TRADE = 8 AND TRADE_SEQ IN (801, 802, 810) AND TRADE_TYPE = TRADE_SEQ AND WTAX = '5';
