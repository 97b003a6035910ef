// The menu as set up and the cart listing, on in-memory output.
#include "order/listing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "order/cart.h"
#include "order/catalogue.h"
#include "support/memory_streams.h"
#include "support/owned_console.h"

namespace {

using order::Cart;

// Lists the cart once through a console of its own and returns the text. Finish comes before the
// text is read because the console buffers its output. The listing is the caller's, so whatever it
// keeps between calls carries over from one List to the next.
std::string List(const Cart& cart, order::Listing& listing) {
  console::MemoryInput in("");
  console::StringOutput out;
  console::OwnedConsole console(in, out);
  order::Order_Dis(cart, listing, console);
  console.Finish();
  return out.text;
}

// The fixed lines are spelled out here and not taken from the code under test, so a change of
// wording in the listing fails these tests.
const std::string kHeader = "---------------------List in Cart-------------------------\n";
std::string Total(const std::string& total) {
  return "-------------------Total Cost : " + total + "-----------------------\n";
}

// Spot checks at the ends of the tables: the first and last names, the last pizza and the last
// side. Sides are priced by position among the sides, so sidesCost[3] belongs to id 11, the ids of
// sides starting at 8.
TEST(CatalogueTest, SetUp) {
  const order::Menu menu = order::SetUpMenu();
  EXPECT_STREQ(menu.itemNames[0], "Negros Hawaiian(Vegetable)");
  EXPECT_STREQ(menu.itemNames[11], "Spring Roll Non Vegetable");
  const order::Cost_of_Pizza& last = menu.costOnSize[7];
  EXPECT_EQ(last.SM_Cost, 235);
  EXPECT_EQ(last.MED_Cost, 455);
  EXPECT_EQ(last.LG_Cost, 685);
  EXPECT_EQ(last.Fresh_Crisp_Pan_Cost, 30);
  EXPECT_EQ(last.Cheese_Bursting_Cost, 95);
  EXPECT_EQ(last.Thin_wheat_crusting_cost, 40);
  EXPECT_EQ(menu.sidesCost[3], 129);
  // Value initialisation zeroes every count, and an entry of zeros must not count as being in the
  // cart.
  const Cart cart{};
  for (int id = 0; id < order::kItemCount; ++id) {
    EXPECT_FALSE(order::IsInCart(cart.pizzaCart[id])) << id;
  }
}

// A crust without any size is enough to put an entry in the cart, while a negative side count is
// not.
TEST(CatalogueTest, PresenceAndAddOne) {
  order::Types_of_Pizza crust_only{};
  crust_only.Thin_wheat_crusting = 1;
  EXPECT_TRUE(order::IsInCart(crust_only));
  order::Types_of_Pizza side{};
  side.others = -4;
  EXPECT_FALSE(order::IsInCart(side));
  // One below the largest int32_t: the first AddOne reaches the limit and the second must stay
  // there, since a signed overflow would be undefined behaviour.
  int32_t count = 2147483646;
  order::AddOne(count);
  EXPECT_EQ(count, 2147483647);
  order::AddOne(count);
  EXPECT_EQ(count, 2147483647);
}

// The listing's key: two records are equal only when every count is, whatever bits differ.
TEST(CatalogueTest, CountsEqualOnlyWhenEveryCountIs) {
  using order::Types_of_Pizza;
  // Mixes small, negative, zero and both extreme values, so that the flips below start from
  // different bit patterns.
  const order::Types_of_Pizza base = {5, -7, 2147483647, 0, 1, -2147483648, 3};
  EXPECT_TRUE(base == base);
  // Pointers to members let one loop change each count in turn. A count added to the record must
  // be added here too, or its part in the comparison goes untested.
  int32_t Types_of_Pizza::*const kCounts[] = {&Types_of_Pizza::Small_Qty,
                                              &Types_of_Pizza::Med_Qty,
                                              &Types_of_Pizza::Lg_Qty,
                                              &Types_of_Pizza::others,
                                              &Types_of_Pizza::Fresh_Crispt_Pan,
                                              &Types_of_Pizza::Cheese_Bursting,
                                              &Types_of_Pizza::Thin_wheat_crusting};
  for (size_t k = 0; k < std::size(kCounts); ++k) {
    // The lowest bit, a middle bit and the sign bit. The last is written as a subtraction because
    // 2147483648 does not fit an int, and a list of mixed types would not compile.
    for (int32_t flip : {1, 1 << 16, -2147483647 - 1}) {
      order::Types_of_Pizza other = base;
      // Flipping one bit always gives a different value: 5 becomes 4 with the lowest bit, and
      // 2147483647 becomes -1 with the sign bit.
      other.*kCounts[k] ^= flip;
      EXPECT_FALSE(base == other) << "count " << k << ", bits " << flip;
      EXPECT_FALSE(other == base) << "count " << k << ", bits " << flip;
    }
  }
}

// One cart and what it must list. `fill` receives an empty cart, `lines` is the text between the
// header and the total line, and `total` is the amount as printed.
struct ListingCase {
  const char* name;
  std::function<void(Cart&)> fill;
  std::string lines;
  std::string total;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListingCase. It makes a failure show the case's name.
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

const ListingCase kListingCases[] = {
    {"Empty", [](Cart&) {}, "", "0"},
    {"PizzaAndSide",
     [](Cart& c) {
       // 99 for the small pizza, 95 for its crust and 2 x 119 for the side make 432.
       c.pizzaCart[0].Small_Qty = 1;
       c.pizzaCart[0].Cheese_Bursting = 1;
       c.pizzaCart[10].others = 2;
     },
     "Id : 0\nItem Name : Negros Hawaiian(Vegetable)\nSmall Size Quantity: 1 -> Cost : 99\n"
     "Cheese Burst Quantity: 1 -> Cost : 95\nId : 10\nItem Name : Spring Roll Vegetable\n"
     "Quantity : 2\nCost : 238\n",
     "432"},
    {"EveryLineInOrder", [](Cart& c) { c.pizzaCart[7] = {1, 2, 3, 0, 4, 5, 6}; },
     "Id : 7\nItem Name : Chicken Golden Delight(Non Vegetable)\n"
     "Small Size Quantity: 1 -> Cost : 235\nMedium Size Quantity: 2 -> Cost : 910\n"
     "Large Size Quantity: 3 -> Cost : 2055\nFresh Pan Quantity: 4 -> Cost : 120\n"
     "Wheat Thin Crust Quantity: 6 -> Cost : 240\nCheese Burst Quantity: 5 -> Cost : 475\n",
     "4035"},
    {"CrustOnlyIsCharged", [](Cart& c) { c.pizzaCart[2].Fresh_Crispt_Pan = 2; },
     "Id : 2\nItem Name : Double Cheese Hawaiian(Vegetable)\nFresh Pan Quantity: 2 -> Cost : 60\n",
     "60"},
    {"SideZeroOrNegativeNotListed",
     [](Cart& c) {
       // Neither entry may add to the total either: it stays at the 129 of the single id 11.
       c.pizzaCart[8].others = 0;
       c.pizzaCart[9].others = -3;
       c.pizzaCart[11].others = 1;
     },
     "Id : 11\nItem Name : Spring Roll Non Vegetable\nQuantity : 1\nCost : 129\n", "129"},
    {"LargestCountsSumIn64Bits",
     [](Cart& c) {
       // Each product alone is past 32 bits: 2147483647 x 685 is 1471026298195.
       c.pizzaCart[6].Lg_Qty = 2147483647;
       c.pizzaCart[6].Cheese_Bursting = 2147483647;
       c.pizzaCart[11].others = 2147483647;
     },
     "Id : 6\nItem Name : Chicken Negros(Non Vegetable)\n"
     "Large Size Quantity: 2147483647 -> Cost : 1471026298195\n"
     "Cheese Burst Quantity: 2147483647 -> Cost : 204010946465\n"
     "Id : 11\nItem Name : Spring Roll Non Vegetable\nQuantity : 2147483647\n"
     "Cost : 277025390463\n",
     "1952062635123"},
    // Every count of a pizza at its largest: the longest entry text there can be.
    {"LongestEntry",
     [](Cart& c) {
       // The fourth count is `others`, left at zero for a pizza. The six unit prices add up to
       // 1060, and 1060 x 2147483647 is the total below.
       c.pizzaCart[4] = {2147483647, 2147483647, 2147483647, 0, 2147483647, 2147483647, 2147483647};
     },
     "Id : 4\nItem Name : Cheese and Barbeque Chicken(Non Vegetable)\n"
     "Small Size Quantity: 2147483647 -> Cost : 332859965285\n"
     "Medium Size Quantity: 2147483647 -> Cost : 633507675865\n"
     "Large Size Quantity: 2147483647 -> Cost : 955630222915\n"
     "Fresh Pan Quantity: 2147483647 -> Cost : 64424509410\n"
     "Wheat Thin Crust Quantity: 2147483647 -> Cost : 85899345880\n"
     "Cheese Burst Quantity: 2147483647 -> Cost : 204010946465\n",
     "2276332665820"},
};

// Holds no state and only carries the parameter. The plain TESTs below can share its name because
// the parameterised suite is registered with a prefix, as Listing/ListingTest.
class ListingTest : public testing::TestWithParam<ListingCase> {};

// The same listing object is used twice on an unchanged cart, so the second call shows that text
// kept from the first is written again correctly.
TEST_P(ListingTest, LinesAndTotal) {
  const order::Menu menu = order::SetUpMenu();
  Cart cart{};
  order::Listing listing(menu);
  GetParam().fill(cart);
  const std::string expected = kHeader + GetParam().lines + Total(GetParam().total);
  EXPECT_EQ(List(cart, listing), expected);
  EXPECT_EQ(List(cart, listing), expected) << "a second listing differs";
}

// The case name becomes the end of the test's name, as in LinesAndTotal/Empty, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Listing, ListingTest, testing::ValuesIn(kListingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name that fills its row is listed whole, in the head formatted once, with every line after it.
TEST(ListingTest, LongestNameListedWhole) {
  // Not const, unlike in the other tests: the name is replaced before the listing is built from
  // the menu, because the heads are formatted only once.
  order::Menu menu = order::SetUpMenu();
  // One character less than the row leaves room for the terminating null, which std::string::copy
  // does not write.
  const std::string name(order::kNameSize - 1, 'N');
  name.copy(menu.itemNames[11], name.size());
  menu.itemNames[11][name.size()] = '\0';
  Cart cart{};
  cart.pizzaCart[11].others = 2147483647;
  order::Listing listing(menu);
  EXPECT_EQ(List(cart, listing), kHeader + "Id : 11\nItem Name : " + name +
                                     "\nQuantity : 2147483647\nCost : 277025390463\n" +
                                     Total("277025390463"));
}

// The listing keeps each entry's text until its counts change: after any history of changes it
// must write what a fresh listing of the same cart writes.
TEST(ListingTest, KeptTextFollowsEveryChange) {
  // The steps build on each other, as the cart is never reset between them, so their order
  // matters. After the fourth, for example, id 3 is gone and only id 9 remains.
  const std::function<void(Cart&)> kSteps[] = {
      [](Cart& c) { c.pizzaCart[3].Med_Qty = 2; },
      [](Cart& c) { c.pizzaCart[3].Med_Qty = 3; },
      [](Cart& c) { c.pizzaCart[9].others = 4; },
      [](Cart& c) { c.pizzaCart[3].Med_Qty = 0; },  // drops out of the cart
      [](Cart& c) { c.pizzaCart[3].Cheese_Bursting = 1; },
      [](Cart& c) { c.pizzaCart[9].others = -1; },
      [](Cart& c) { c.pizzaCart[9].others = 4; },               // back to a count listed before
      [](Cart& c) { c.pizzaCart[3].Thin_wheat_crusting = 1; },  // the last count of the record
      [](Cart& c) { c.pizzaCart[0].Lg_Qty = 5; },  // a new first entry moves all the others
      [](Cart& c) { c.pizzaCart[7].Fresh_Crispt_Pan = 12; },
      [](Cart& c) { c.pizzaCart[3] = order::Types_of_Pizza{}; },
      // Every entry at its longest fills the kept text: moving the entries after a changed one
      // must stay within it, and the heads kept beside it must survive for the next change.
      [](Cart& c) {
        for (order::Types_of_Pizza& entry : c.pizzaCart) {
          // Sets all seven counts in every entry, pizza or side alike. The two steps that follow
          // then shorten the first and the last entry of this full cart.
          entry = {2147483647, 2147483647, 2147483647, 2147483647,
                   2147483647, 2147483647, 2147483647};
        }
      },
      [](Cart& c) { c.pizzaCart[0].Small_Qty = 1; },
      [](Cart& c) { c.pizzaCart[11].others = 1; },
  };
  const order::Menu menu = order::SetUpMenu();
  Cart cart{};
  // Lives through all the steps, so its kept text has the whole history behind it.
  order::Listing listing(menu);
  int step = 0;
  for (const auto& change : kSteps) {
    change(cart);
    // Built anew at each step and so without any earlier text. The literal wording is checked by
    // the cases above; here only agreement between the two matters.
    order::Listing fresh(menu);
    EXPECT_EQ(List(cart, listing), List(cart, fresh)) << "after step " << step;
    ++step;
  }
}

}  // namespace
