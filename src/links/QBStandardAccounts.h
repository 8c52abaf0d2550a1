#pragma once
// The program's standard accounts of the journal link: the account items
// that the journals of the standard trade kinds name (cash and the deposit
// account, bills, receivables and payables, the consumption tax of both
// sides, sales, purchases and the transfer fees), those accounts on the
// trade kinds of sales, purchases, receipts and payments, and the
// receivable and payable codes of the control row. A new company's
// database gets them for the demo company, and the template that the
// account reset reads is a new company's database with them.
class TFDConnection;

// Writes the standard accounts on Conn (inside the caller's transaction).
// An account item is written over by its real code; a trade kind that names
// accounts already keeps them, and so does a control row that has its
// receivable code.
void StoreStandardAccounts(TFDConnection& Conn);

// The real code the standard accounts give the account item ItemCd (0 when
// it is not one of them).
int StandardRealCd(int ItemCd);
