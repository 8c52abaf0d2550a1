#!/usr/bin/env bash
# The customer prices by customer on a real X server, walked with the
# keyboard: log in as the demo administrator, register a customer and a
# goods item, open "得意先別商品単価(得意先毎)" by its menu number, give the
# customer a price of its own for the goods (the tax-included price is
# derived), store it by leaving the row, leave with F4, open the screen
# again to find the price, and try the reservation of a price revision,
# which asks for the revision date first, once after Enter on the customer
# code and once straight from a code typed without it.
#
#   goods_prices.sh <qbmain> <output folder>
set -uo pipefail
walk=goods_prices
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

# F6 turns the menu pages to the basic information.
menu_forward 7
# A customer (numbered 000001).
open_screen_by_number 1 "得意先台帳" customer-master
key Return
type_text "Price Shoji"; key Return
type_text "PRICE"; key Return
key Return Return
key F4
expect_window "確認" customer-store-question
key Return
expect_window "得意先台帳" customer-stored
key F10
expect_window "業務の選択" menu-after-customer

# A goods item with its first selling price.
store_new_goods "P-0001" "Price pen"

# The customer's own price: customer code, then the new row's goods code
# and tax-excluded price; Enter through the tax-included price stores it.
open_screen_by_number 24 "得意先別商品単価(得意先毎)" prices-open
type_text 1; key Return
expect_field edtTCode 000001
expect_in_field pnlTName "${demo_name[C1]}"
type_text "P-0001"; key Return
expect_in_field sgrToku "Price pen"
type_text 980; key Return
expect_window "得意先別商品単価(得意先毎)" prices-typed
expect_in_field sgrToku 980 sgrToku 1,078
key Return
expect_window "得意先別商品単価(得意先毎)" prices-stored
key F4
expect_window "業務の選択" menu-after-prices

# Again: the price is there; the reservation asks for the revision date,
# and without one it is not entered.
open_screen_by_number 24 "得意先別商品単価(得意先毎)" prices-again
type_text 1; key Return
expect_window "得意先別商品単価(得意先毎)" prices-loaded
expect_field edtTCode 000001
key ctrl+F4
expect_window "単価の改定日" revision-date
key Escape
expect_window "情報" revision-date-required
key Return
expect_window "得意先別商品単価(得意先毎)" prices-normal-mode
key F4
expect_window "業務の選択" menu-before-typed-code

# A code typed without Enter: the reservation checks it and loads the
# customer's rows before it asks for the date.
open_screen_by_number 24 "得意先別商品単価(得意先毎)" prices-typed-code
type_text 1
key ctrl+F4
expect_window "単価の改定日" revision-date-after-typed-code
key Escape
expect_window "情報" revision-date-required-again
key Return
expect_window "得意先別商品単価(得意先毎)" prices-typed-code-loaded
expect_field edtTCode 000001
expect_in_field pnlTName "${demo_name[C1]}"
key F4
expect_window "業務の選択" menu-end
end_qbmain
walk_passed
