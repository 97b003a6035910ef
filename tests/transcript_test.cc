// Transcripts: the built program run on piped answers, its whole output compared byte for byte
// with text written out by hand, and its exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "program.h"

namespace {

using testing_support::RunProgram;
using testing_support::SystemMessage;
using namespace std::string_literals;

// ---------------------------------------------------------------------------------------------
// What the program writes, as a user sees it.

const std::string kCategory =
    "Enter\n1 - Vegetable Pizzas\n2 - Chicken Pizzas\n3 - Sides\n4 - Exit\n";
const std::string kVeg =
    "Enter\n1 - Negros Hawaiian\n2 - Candoni Spicy Triple\n3 - Double Cheese Hawaiian\n"
    "4 - Kab Farm House\n5 - Exit\n";
const std::string kChicken =
    "Enter\n1 - Cheese and Barbeque Chicken\n2 - Chicken Fiesta\n3 - Chicken Negros\n"
    "4 - Chicken Golden Delight\n5 - Exit\n";
const std::string kSize = "Enter\n1 - Small\n2 - Medium\n3 - Large\n";
const std::string kCrust =
    "Need Special Crusts\n1 - Fresh Crispy Pan\n2 - Cheese Burst\n3 - Wheat thin Crust\n"
    "4 - No Need\n";
const std::string kSides =
    "Enter\n1 - Beans String Vegetable\n2 - Beans String Non Vegetable\n"
    "3 - Spring Roll Vegetable\n4 - Spring Roll Non Vegetable\n5 - Exit\n";
const std::string kPizzaAdded = "Pizza Added to Cart Successfully\n";
const std::string kSideAdded = "Added to Cart Successfully\n";
const std::string kInvalid = "Invalid Choice\n";
const std::string kOps =
    "Enter\n1 - Add Item\n2 - Change Quantity\n3 - View Cart\n4 - Delete from Cart\n"
    " Else any number to Calculate Cost\n";
const std::string kChangeId = "Enter Id to change Quantity\n";
const std::string kDeleteId = "Enter Id to delete from Cart\n";
const std::string kBadId = "Please Enter Valid Id\n";
const std::string kNotFound = "Id Not Found\n";
const std::string kPizzaChange =
    "Enter\n1 - To Change Small Pizza Quantity\n2 -Change Quantity for Medium Pizza\n"
    "3 -Change Quantity for Large Pizza\n4 -Change Quantity for Crust\n5 - Exit\n";
const std::string kPizzaQty = "Enter quantity to change and to delete Enter 0\n";
const std::string kNegative = "Enter Quantity greater than or equal to zero\n";
const std::string kCrustChange =
    "Enter\n1 - To Change Fresh Pan\n2 - Cheese Burst\n3 - Wheat Thin Crust\n4 - Exit\n";
const std::string kSideChange =
    "Enter\n1 - To Change Quantity of Zingy Parcel(Veg)\n"
    "2 - To Change Quantity of Zingy Parcel(Non Veg)\n"
    "3 - To Change Quantity of Taco Mexicana(Veg)\n"
    "4 - To Change Quantity of Taco Mexicana(Non Veg)\n"
    "5 - To Change Quantity of  - Exit\n";
const std::string kSideQty = "Enter quantity\n";
const std::string kChanged = "Quantity Changed Successfully\nRearranged Order is\n";
const std::string kDeleted = "Item Deleted Successfully\nRearranged Order is\n";
const std::string kNotNumber = "Please enter a number\n";
const std::string kOutOfRange = "Number out of range\n";

const std::string kHeader = "---------------------List in Cart-------------------------\n";
std::string Total(const std::string& total) {
  return "-------------------Total Cost : " + total + "-----------------------\n";
}
std::string Listing(const std::string& lines, const std::string& total) {
  return kHeader + lines + Total(total);
}
std::string Final(const std::string& listing) {
  return "Final Order \n" + listing + "Thanks for Shopping with us\n";
}
const std::string kEmpty = Listing("", "0");

const std::string kNegros = "Id : 0\nItem Name : Negros Hawaiian(Vegetable)\n";
const std::string kCandoni = "Id : 1\nItem Name : Candoni Spicy Triple(Vegetable)\n";
const std::string kChickenNegros = "Id : 6\nItem Name : Chicken Negros(Non Vegetable)\n";
const std::string kGolden = "Id : 7\nItem Name : Chicken Golden Delight(Non Vegetable)\n";
const std::string kBeansVeg = "Id : 8\nItem Name : Beans String Vegetable\n";
const std::string kBeansNonVeg = "Id : 9\nItem Name : Beans String Non Vegetable\n";
const std::string kRollVeg = "Id : 10\nItem Name : Spring Roll Vegetable\n";
const std::string kRollNonVeg = "Id : 11\nItem Name : Spring Roll Non Vegetable\n";

// What adding one item writes, whichever item it is: the menus it passes and the confirmation.
const std::string kAddVegPizza = kCategory + kVeg + kSize + kCrust + kPizzaAdded;
const std::string kAddChickenPizza = kCategory + kChicken + kSize + kCrust + kPizzaAdded;
const std::string kAddSide = kCategory + kSides + kSideAdded;

// A small Negros Hawaiian with a Cheese Burst, added by answers "1 1 1 2".
const std::string kNegrosLines =
    kNegros + "Small Size Quantity: 1 -> Cost : 99\nCheese Burst Quantity: 1 -> Cost : 95\n";
const std::string k194 = Listing(kNegrosLines, "194");
// A small Negros Hawaiian without crust, added by answers "1 1 1 4".
const std::string kSmallNegros = kNegros + "Small Size Quantity: 1 -> Cost : 99\n";

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

struct Transcript {
  const char* name;
  std::string input;
  std::string output;
  int status = 0;
  std::string err = "";
};

void PrintTo(const Transcript& t, std::ostream* os) { *os << t.name; }

// ---------------------------------------------------------------------------------------------
// Taking an order: adding, viewing, closing.

const Transcript kOrderCases[] = {
    {"TypicalRun", "1 1 1 2\n3\n9\n", kAddVegPizza + kOps + k194 + kOps + Final(k194)},
    {"ListingOf432", "1 1 1 2\n1 3 3\n1\n3\n3\n0\n",
     kAddVegPizza + kOps + kAddSide + kOps + kAddSide + kOps +
         Final(Listing(kNegrosLines + kRollVeg + "Quantity : 2\nCost : 238\n", "432"))},
    {"EmptyOrder", "4\n0\n", kCategory + kInvalid + kOps + Final(kEmpty)},
    {"CategoryZero", "0\n-1\n", kCategory + kInvalid + kOps + Final(kEmpty)},
    {"OperationFiveCloses", "1 1 1 2\n5\n", kAddVegPizza + kOps + Final(k194)},
    {"ViewTwiceSameListing", "1 1 1 2 3 3 0",
     kAddVegPizza + kOps + k194 + kOps + k194 + kOps + Final(k194)},
    {"LargeChickenNoCrust", "2 4 3 4 0",
     kAddChickenPizza + kOps +
         Final(Listing(kGolden + "Large Size Quantity: 1 -> Cost : 685\n", "685"))},
    {"CrustOutsideMenuAddsNoCrust", "2 4 3 7 0",
     kAddChickenPizza + kOps +
         Final(Listing(kGolden + "Large Size Quantity: 1 -> Cost : 685\n", "685"))},
    {"SamePizzaThriceOneEntry", "1 1 2 1\n1 1 1 2 2\n1 1 1 2 3\n0",
     kAddVegPizza + kOps + kAddVegPizza + kOps + kAddVegPizza + kOps +
         Final(Listing(kNegros + "Medium Size Quantity: 3 -> Cost : 585\n"
                                 "Fresh Pan Quantity: 1 -> Cost : 30\n"
                                 "Wheat Thin Crust Quantity: 1 -> Cost : 40\n"
                                 "Cheese Burst Quantity: 1 -> Cost : 95\n",
                       "750"))},
    {"EverySideAndCrust", "3 1 1 3 2 1 3 3 1 3 4 1 1 4 3 1 0",
     kAddSide + kOps + kAddSide + kOps + kAddSide + kOps + kAddSide + kOps + kAddVegPizza + kOps +
         Final(Listing("Id : 3\nItem Name : Kab Farm House(Vegetable)\n"
                       "Large Size Quantity: 1 -> Cost : 545\n"
                       "Fresh Pan Quantity: 1 -> Cost : 30\n" +
                           kBeansVeg + "Quantity : 1\nCost : 29\n" + kBeansNonVeg +
                           "Quantity : 1\nCost : 35\n" + kRollVeg + "Quantity : 1\nCost : 119\n" +
                           kRollNonVeg + "Quantity : 1\nCost : 129\n",
                       "887"))},
    // Answers outside a pizza, size or side menu are refused at once and change nothing.
    {"PizzaFiveExits", "1 5 0", kCategory + kVeg + kOps + Final(kEmpty)},
    {"PizzaSixRefused", "1 6 0", kCategory + kVeg + kInvalid + kOps + Final(kEmpty)},
    {"ChickenZeroRefused", "2 0 0", kCategory + kChicken + kInvalid + kOps + Final(kEmpty)},
    {"SizeNineRefused", "1 2 9 0", kCategory + kVeg + kSize + kInvalid + kOps + Final(kEmpty)},
    {"SideFiveExits", "3 5 0", kCategory + kSides + kOps + Final(kEmpty)},
    {"SideSevenRefused", "3 7 0", kCategory + kSides + kInvalid + kOps + Final(kEmpty)},
    {"SideZeroRefused", "3 0 0", kCategory + kSides + kInvalid + kOps + Final(kEmpty)},
    {"SizeFourRefused", "1 1 4 0", kCategory + kVeg + kSize + kInvalid + kOps + Final(kEmpty)},
    {"SizeZeroRefused", "1 1 0 0", kCategory + kVeg + kSize + kInvalid + kOps + Final(kEmpty)},
    {"SizeNegativeRefused", "2 1 -1 0",
     kCategory + kChicken + kSize + kInvalid + kOps + Final(kEmpty)},
    {"CrustZeroAddsSizeOnly", "1 1 1 0 0",
     kAddVegPizza + kOps + Final(Listing(kSmallNegros, "99"))},
    {"CrustNegativeAddsSizeOnly", "1 1 1 -2 0",
     kAddVegPizza + kOps + Final(Listing(kSmallNegros, "99"))},
    // Far more output than the program buffers, all of it written between two reads.
    {"ManyViewsPastTheBuffer", "1 1 1 2\n" + Repeat("3\n", 1000) + "0\n",
     kAddVegPizza + Repeat(kOps + k194, 1000) + kOps + Final(k194)},
    // A count at the largest value stays there when one more is added.
    {"AddAtLargestCountStays", "1 1 1 4\n2 0 1 2147483647\n1 1 1 1 4\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kChanged +
         Listing(kNegros + "Small Size Quantity: 2147483647 -> Cost : 212600881053\n",
                 "212600881053") +
         kOps + kAddVegPizza + kOps +
         Final(Listing(kNegros + "Small Size Quantity: 2147483647 -> Cost : 212600881053\n",
                       "212600881053"))},
    {"CostsDoNotWrap", "2 3 3 4\n2 6 3 2147483647\n0",
     kAddChickenPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kChanged +
         Listing(kChickenNegros + "Large Size Quantity: 2147483647 -> Cost : 1471026298195\n",
                 "1471026298195") +
         kOps +
         Final(Listing(kChickenNegros + "Large Size Quantity: 2147483647 -> Cost : 1471026298195\n",
                       "1471026298195"))},
};

// ---------------------------------------------------------------------------------------------
// Changing and deleting.

const Transcript kChangeCases[] = {
    {"ChangeMediumOfPizza", "1 1 1 4\n2 0 2 3\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kChanged +
         Listing(kSmallNegros + "Medium Size Quantity: 3 -> Cost : 585\n", "684") + kOps +
         Final(Listing(kSmallNegros + "Medium Size Quantity: 3 -> Cost : 585\n", "684"))},
    {"ChangeCrustOfPizza", "1 1 1 2\n2 0 4 2 2\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kCrustChange + kChanged +
         Listing(kNegros + "Small Size Quantity: 1 -> Cost : 99\n"
                           "Cheese Burst Quantity: 2 -> Cost : 190\n",
                 "289") +
         kOps +
         Final(Listing(kNegros + "Small Size Quantity: 1 -> Cost : 99\n"
                                 "Cheese Burst Quantity: 2 -> Cost : 190\n",
                       "289"))},
    {"ChangeToSameValueStillConfirms", "1 1 1 2\n2 0 1 1\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kChanged + k194 + kOps +
         Final(k194)},
    {"ChangeOrderedSide", "3 4\n2 11 2 5\n0",
     kAddSide + kOps + kChangeId + kSideChange + kSideQty + kChanged +
         Listing(kRollNonVeg + "Quantity : 5\nCost : 645\n", "645") + kOps +
         Final(Listing(kRollNonVeg + "Quantity : 5\nCost : 645\n", "645"))},
    {"ChangeNeverOrderedSide", "3 5\n2 9 1 3\n0",
     kCategory + kSides + kOps + kChangeId + kSideChange + kSideQty + kChanged +
         Listing(kBeansNonVeg + "Quantity : 3\nCost : 105\n", "105") + kOps +
         Final(Listing(kBeansNonVeg + "Quantity : 3\nCost : 105\n", "105"))},
    {"ChangeSideToZeroDropsIt", "3 3\n2 10 3 0\n0",
     kAddSide + kOps + kChangeId + kSideChange + kSideQty + kChanged + kEmpty + kOps +
         Final(kEmpty)},
    {"ChangeIdTwelve", "1 1 1 2\n2 12\n0",
     kAddVegPizza + kOps + kChangeId + kBadId + kOps + Final(k194)},
    {"ChangeIdMinusOne", "1 1 1 2\n2 -1\n0",
     kAddVegPizza + kOps + kChangeId + kBadId + kOps + Final(k194)},
    {"ChangePizzaNotInCart", "1 1 1 2\n2 5\n0",
     kAddVegPizza + kOps + kChangeId + kNotFound + kOps + Final(k194)},
    {"ChangePizzaFiveExits", "1 1 1 2\n2 0 5\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kOps + Final(k194)},
    {"ChangePizzaSixRefused", "1 1 1 2\n2 0 6\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kInvalid + kOps + Final(k194)},
    {"ChangePizzaNegativeRefused", "1 2 1 4\n2 1 1 -1\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kNegative + kOps +
         Final(Listing(kCandoni + "Small Size Quantity: 1 -> Cost : 155\n", "155"))},
    {"ChangeCrustNegativeRefusedBeforeCrustMenu", "1 1 1 2\n2 0 4 -3\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kNegative + kOps + Final(k194)},
    {"ChangeCrustExit", "1 1 1 2\n2 0 4 7 4\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kCrustChange + kOps +
         Final(k194)},
    {"ChangeCrustRefused", "1 1 1 2\n2 0 4 7 0\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kCrustChange + kInvalid + kOps +
         Final(k194)},
    {"ChangeSideFiveExits", "3 3\n2 10 5\n0",
     kAddSide + kOps + kChangeId + kSideChange + kOps +
         Final(Listing(kRollVeg + "Quantity : 1\nCost : 119\n", "119"))},
    {"ChangeSideZeroRefused", "3 3\n2 10 0\n0",
     kAddSide + kOps + kChangeId + kSideChange + kInvalid + kOps +
         Final(Listing(kRollVeg + "Quantity : 1\nCost : 119\n", "119"))},
    {"ChangeSideNegativeRefused", "3 3\n2 10 3 -2\n1 3 3\n0",
     kAddSide + kOps + kChangeId + kSideChange + kSideQty + kNegative + kOps + kAddSide + kOps +
         Final(Listing(kRollVeg + "Quantity : 2\nCost : 238\n", "238"))},
    {"SizeToZeroDropsPizzaThenNotFound", "1 1 1 4\n2 0 1 0\n2 0\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kChanged + kEmpty + kOps +
         kChangeId + kNotFound + kOps + Final(kEmpty)},
    {"CrustLeftAloneIsCharged", "1 1 1 2\n2 0 1 0\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kChanged +
         Listing(kNegros + "Cheese Burst Quantity: 1 -> Cost : 95\n", "95") + kOps +
         Final(Listing(kNegros + "Cheese Burst Quantity: 1 -> Cost : 95\n", "95"))},
    // An entry left with a crust count only stays in the cart, is charged, and can be changed.
    {"FreshPanOnlyStaysAndChanges", "1 1 1 1\n2 0 1 0\n2 0 4 3 1\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kChanged +
         Listing(kNegros + "Fresh Pan Quantity: 1 -> Cost : 30\n", "30") + kOps + kChangeId +
         kPizzaChange + kPizzaQty + kCrustChange + kChanged +
         Listing(kNegros + "Fresh Pan Quantity: 3 -> Cost : 90\n", "90") + kOps +
         Final(Listing(kNegros + "Fresh Pan Quantity: 3 -> Cost : 90\n", "90"))},
    {"CheeseBurstOnlyStaysAndChanges", "1 1 1 2\n2 0 1 0\n2 0 4 3 2\n0",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kChanged +
         Listing(kNegros + "Cheese Burst Quantity: 1 -> Cost : 95\n", "95") + kOps + kChangeId +
         kPizzaChange + kPizzaQty + kCrustChange + kChanged +
         Listing(kNegros + "Cheese Burst Quantity: 3 -> Cost : 285\n", "285") + kOps +
         Final(Listing(kNegros + "Cheese Burst Quantity: 3 -> Cost : 285\n", "285"))},
    {"WheatThinOnlyStaysAndChanges", "2 4 2 3\n2 7 2 0\n2 7 4 3 3\n0",
     kAddChickenPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kChanged +
         Listing(kGolden + "Wheat Thin Crust Quantity: 1 -> Cost : 40\n", "40") + kOps + kChangeId +
         kPizzaChange + kPizzaQty + kCrustChange + kChanged +
         Listing(kGolden + "Wheat Thin Crust Quantity: 3 -> Cost : 120\n", "120") + kOps +
         Final(Listing(kGolden + "Wheat Thin Crust Quantity: 3 -> Cost : 120\n", "120"))},
    {"DeletePresentPizza", "1 1 1 1\n1 1 1 1 4\n1 1 1 2 4\n4 0\n2 0\n0",
     kAddVegPizza + kOps + kAddVegPizza + kOps + kAddVegPizza + kOps + kDeleteId + kDeleted +
         kEmpty + kOps + kChangeId + kNotFound + kOps + Final(kEmpty)},
    {"DeleteAbsentSide", "1 1 1 2\n4 8\n0",
     kAddVegPizza + kOps + kDeleteId + kDeleted + k194 + kOps + Final(k194)},
    {"DeleteIdTwelve", "1 1 1 2\n4 12\n0",
     kAddVegPizza + kOps + kDeleteId + kBadId + kOps + Final(k194)},
    {"DeleteIdMinusThree", "1 1 1 2\n4 -3\n0",
     kAddVegPizza + kOps + kDeleteId + kBadId + kOps + Final(k194)},
};

// ---------------------------------------------------------------------------------------------
// Answers that are not numbers, and the end of the input.

const std::string kUtf16Error =
    "pizza-counter: read error: the answers are UTF-16 text: save them as plain text (ASCII or "
    "UTF-8)\n";

const Transcript kInputCases[] = {
    {"WordAsksAgainAndSkipsLine", "abc 3\n1 1 1 2\n0\n",
     kCategory + kNotNumber + kAddVegPizza + kOps + Final(k194)},
    {"BadTokens", "1.5\n12abc\n--3\n+\n- 1\n4 0",
     kCategory + kNotNumber + kCategory + kNotNumber + kCategory + kNotNumber + kCategory +
         kNotNumber + kCategory + kNotNumber + kCategory + kInvalid + kOps + Final(kEmpty)},
    {"OutOfRangeAsksAgain", "2147483648 1\n-2147483649\n99999999999999999999999\n1 1 1 2 0",
     kCategory + kOutOfRange + kCategory + kOutOfRange + kCategory + kOutOfRange + kAddVegPizza +
         kOps + Final(k194)},
    {"RangeEdgesAreAnswers", "-2147483648 2147483647 0",
     kCategory + kInvalid + kOps + Final(kEmpty)},
    {"LeadingZerosAndSigns", "001 +1 0001 -0002 +5",
     kAddVegPizza + kOps + Final(Listing(kSmallNegros, "99"))},
    {"SignedAnswers", "+1 +1 +1 +2 -0", kAddVegPizza + kOps + Final(k194)},
    {"CrLfLineEnds", "1\r\n1\r\nx\r\n1\r\n2\r\n3\r\n0\r\n",
     kCategory + kVeg + kSize + kNotNumber + kSize + kCrust + kPizzaAdded + kOps + k194 + kOps +
         Final(k194)},
    {"TabsAndFormFeeds", "1\t1\v1\f2\r3 0", kAddVegPizza + kOps + k194 + kOps + Final(k194)},
    // Only typed at a Windows console does a line starting with Ctrl-Z end the input; piped, it
    // is a word like any other, on every system.
    {"CtrlZPipedIsAWord", "1 1 1 2\n\x1a\r\n3\n0\n",
     kAddVegPizza + kOps + kNotNumber + kOps + k194 + kOps + Final(k194)},
    // A file that Notepad saves "with BOM" bills as without it; one in UTF-16, as Windows
    // PowerShell 5.1 writes with >, is refused as a whole, not read as junk answers.
    {"Utf8ByteOrderMark",
     "\xEF\xBB\xBF"
     "1 1 1 2\r\n0\r\n",
     kAddVegPizza + kOps + Final(k194)},
    {"Utf16LittleEndian",
     "\xFF\xFE"
     "1\0 \0"
     "1\0 \0"
     "1\0 \0"
     "2\0\r\0\n\0"
     "0\0\r\0\n\0"s,
     kCategory + Final(kEmpty), 1, kUtf16Error},
    {"Utf16BigEndian",
     "\xFE\xFF\0"
     "1\0 \0"
     "1\0 \0"
     "1\0 \0"
     "2\0\r\0\n\0"
     "0\0\r\0\n"s,
     kCategory + Final(kEmpty), 1, kUtf16Error},
    {"NoInput", "", kCategory + Final(kEmpty)},
    {"EndAtSizeMenu", "1 1\n", kCategory + kVeg + kSize + Final(kEmpty)},
    {"EndAtCrustMenuKeepsSize", "1 1 2",
     kCategory + kVeg + kSize + kCrust +
         Final(Listing(kNegros + "Medium Size Quantity: 1 -> Cost : 195\n", "195"))},
    {"EndAfterBadToken", "1 1 1 2\nabc", kAddVegPizza + kOps + kNotNumber + kOps + Final(k194)},
    {"EndInChangeStep", "1 1 1 2\n2 0 4 5",
     kAddVegPizza + kOps + kChangeId + kPizzaChange + kPizzaQty + kCrustChange + Final(k194)},
    {"EndInDeleteStep", "1 1 1 2\n4", kAddVegPizza + kOps + kDeleteId + Final(k194)},
    {"EndAtOperationMenu", "1 1 1 2\n", kAddVegPizza + kOps + Final(k194)},
};

// ---------------------------------------------------------------------------------------------
// Hostile input: huge tokens, odd bytes, the largest quantities.

const std::string kLargeGolden =
    kGolden + "Large Size Quantity: 2147483647 -> Cost : 1471026298195\n";
const std::string kLargeNegros =
    kChickenNegros + "Large Size Quantity: 2147483647 -> Cost : 1471026298195\n";

const Transcript kFaultCases[] = {
    {"MillionLetterLine", std::string(1000000, 'x') + "\n1 1 1 2\n0\n",
     kCategory + kNotNumber + kAddVegPizza + kOps + Final(k194)},
    {"MillionDigitLine", std::string(1000000, '9') + " 1\n1 1 1 2\n0\n",
     kCategory + kOutOfRange + kAddVegPizza + kOps + Final(k194)},
    {"MillionZerosThenDigitIsAnAnswer", std::string(1000000, '0') + "3 5 0\n",
     kCategory + kSides + kOps + Final(kEmpty)},
    {"NulAndHighBytes", "\0\xff\n1 1 1 2\n\x80\xc3\xa9 3\n\0"s,
     kCategory + kNotNumber + kAddVegPizza + kOps + kNotNumber + kOps + kNotNumber + kOps +
         Final(k194)},
    {"PlusFiveCloses", "1 1 1 2 +5 3", kAddVegPizza + kOps + Final(k194)},
    {"MinusZeroCloses", "1 1 1 2 -0 3", kAddVegPizza + kOps + Final(k194)},
    {"LargestQuantitiesSumExactly",
     "2 3 3 4\n1 2 4 3 4\n1 3 4\n2 6 3 2147483647\n2 7 3 2147483647\n2 6 4 2147483647 2\n"
     "2 11 1 2147483647\n0\n",
     kAddChickenPizza + kOps + kAddChickenPizza + kOps + kAddSide + kOps +
         // Chicken Negros large set to the largest count.
         kChangeId + kPizzaChange + kPizzaQty + kChanged +
         Listing(kLargeNegros + kGolden + "Large Size Quantity: 1 -> Cost : 685\n" + kRollNonVeg +
                     "Quantity : 1\nCost : 129\n",
                 "1471026299009") +
         kOps +
         // Chicken Golden Delight large too.
         kChangeId + kPizzaChange + kPizzaQty + kChanged +
         Listing(kLargeNegros + kLargeGolden + kRollNonVeg + "Quantity : 1\nCost : 129\n",
                 "2942052596519") +
         kOps +
         // Chicken Negros Cheese Burst.
         kChangeId + kPizzaChange + kPizzaQty + kCrustChange + kChanged +
         Listing(kLargeNegros + "Cheese Burst Quantity: 2147483647 -> Cost : 204010946465\n" +
                     kLargeGolden + kRollNonVeg + "Quantity : 1\nCost : 129\n",
                 "3146063542984") +
         kOps +
         // Spring Roll Non Vegetable.
         kChangeId + kSideChange + kSideQty + kChanged +
         Listing(kLargeNegros + "Cheese Burst Quantity: 2147483647 -> Cost : 204010946465\n" +
                     kLargeGolden + kRollNonVeg + "Quantity : 2147483647\nCost : 277025390463\n",
                 "3423088933318") +
         kOps +
         Final(Listing(kLargeNegros + "Cheese Burst Quantity: 2147483647 -> Cost : 204010946465\n" +
                           kLargeGolden + kRollNonVeg +
                           "Quantity : 2147483647\nCost : 277025390463\n",
                       "3423088933318"))},
};

// ---------------------------------------------------------------------------------------------
// Every price on the bill: each pizza in all three sizes, each with another crust, and each side,
// so that every one of the 24 size prices, the 3 crust prices and the 4 side prices is shown.

// The lines of a pizza ordered once in each size with one crust of each kind.
std::string EveryLine(const std::string& head, const std::string& small, const std::string& medium,
                      const std::string& large) {
  return head + "Small Size Quantity: 1 -> Cost : " + small +
         "\nMedium Size Quantity: 1 -> Cost : " + medium +
         "\nLarge Size Quantity: 1 -> Cost : " + large +
         "\nFresh Pan Quantity: 1 -> Cost : 30\nWheat Thin Crust Quantity: 1 -> Cost : 40\n"
         "Cheese Burst Quantity: 1 -> Cost : 95\n";
}

const std::string kEveryPrice = Listing(
    EveryLine(kNegros, "99", "195", "395") + EveryLine(kCandoni, "155", "295", "445") +
        EveryLine("Id : 2\nItem Name : Double Cheese Hawaiian(Vegetable)\n", "155", "295", "445") +
        EveryLine("Id : 3\nItem Name : Kab Farm House(Vegetable)\n", "195", "365", "545") +
        EveryLine("Id : 4\nItem Name : Cheese and Barbeque Chicken(Non Vegetable)\n", "155", "295",
                  "445") +
        EveryLine("Id : 5\nItem Name : Chicken Fiesta(Non Vegetable)\n", "225", "425", "635") +
        EveryLine(kChickenNegros, "235", "455", "685") + EveryLine(kGolden, "235", "455", "685") +
        kBeansVeg + "Quantity : 1\nCost : 29\n" + kBeansNonVeg + "Quantity : 1\nCost : 35\n" +
        kRollVeg + "Quantity : 1\nCost : 119\n" + kRollNonVeg + "Quantity : 1\nCost : 129\n",
    "10146");

Transcript EveryPrice() {
  Transcript t{"EveryPriceOnTheBill", "", ""};
  const struct {
    const char* category;
    const std::string& menu;
  } kPizzaMenus[] = {{"1", kVeg}, {"2", kChicken}};
  for (const auto& pizzas : kPizzaMenus) {
    for (const char* pizza : {"1", "2", "3", "4"}) {
      // Small with Fresh Pan, medium with Cheese Burst, large with Wheat Thin Crust.
      for (const char* size_and_crust : {"1 1", "2 2", "3 3"}) {
        t.input += std::string(pizzas.category) + " " + pizza + " " + size_and_crust + "\n1\n";
        t.output += kCategory + pizzas.menu + kSize + kCrust + kPizzaAdded + kOps;
      }
    }
  }
  for (const char* side : {"1", "2", "3", "4"}) {
    t.input += std::string("3 ") + side + "\n1\n";
    t.output += kAddSide + kOps;
  }
  // The last "1" of the loop above asks for one more add, which the category "Exit" refuses.
  t.input += "4\n3\n0\n";
  t.output += kCategory + kInvalid + kOps + kEveryPrice + kOps + Final(kEveryPrice);
  return t;
}

const Transcript kPriceCases[] = {EveryPrice()};

class TranscriptTest : public testing::TestWithParam<Transcript> {};

TEST_P(TranscriptTest, WholeOutputAndStatus) {
  const Transcript& t = GetParam();
  const testing_support::Run run = RunProgram(t.input);
  EXPECT_FALSE(run.killed);
  EXPECT_EQ(run.out, t.output);
  EXPECT_EQ(run.err, t.err);
  EXPECT_EQ(run.status, t.status);
}

std::string CaseName(const testing::TestParamInfo<Transcript>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Order, TranscriptTest, testing::ValuesIn(kOrderCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Change, TranscriptTest, testing::ValuesIn(kChangeCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Input, TranscriptTest, testing::ValuesIn(kInputCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Fault, TranscriptTest, testing::ValuesIn(kFaultCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Price, TranscriptTest, testing::ValuesIn(kPriceCases), CaseName);

// ---------------------------------------------------------------------------------------------
// The input cut short after every answer of a long session.

// One answer a token, touching every prompt of every step.
const char* const kLongSession[] = {
    "1", "1",  "1", "2",        // add a small Negros Hawaiian with Cheese Burst
    "1", "2",  "2", "3",        // add a medium Chicken Fiesta with Wheat Thin Crust
    "1", "3",  "4",             // add a Spring Roll Non Vegetable
    "1", "x",  "4",             // a bad answer, then the category "Exit"
    "3",                        // view
    "2", "0",  "2", "3",        // Negros Hawaiian medium to 3
    "2", "5",  "4", "2",  "1",  // Chicken Fiesta Fresh Pan to 2
    "2", "11", "3", "4",        // Spring Roll Non Vegetable to 4
    "2", "1",                   // a pizza not in the cart
    "2", "0",  "1", "-1",       // a refused negative quantity
    "4", "5",                   // delete Chicken Fiesta
    "4", "12",                  // an id out of range
    "1", "3",  "1",             // add a Beans String Vegetable
    "0",                        // close
};

std::string Answers(size_t count) {
  std::string input;
  for (size_t i = 0; i < count; ++i) input += std::string(kLongSession[i]) + "\n";
  return input;
}

TEST(CutInputTest, EveryCutClosesTheOrder) {
  const size_t count = std::size(kLongSession);
  const std::string whole = RunProgram(Answers(count)).out;
  size_t previous = 0;
  for (size_t cut = 0; cut < count; ++cut) {
    SCOPED_TRACE("input cut after " + std::to_string(cut) + " answers");
    const testing_support::Run run = RunProgram(Answers(cut));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const size_t final_at = run.out.rfind("Final Order \n");
    ASSERT_NE(final_at, std::string::npos);
    // Up to the final order, the cut run wrote what the whole run wrote, and more than the
    // run cut one answer earlier: its last text is the prompt the missing answer was due to.
    EXPECT_EQ(whole.compare(0, final_at, run.out, 0, final_at), 0);
    EXPECT_GT(final_at, previous);
    previous = final_at;
    const std::string tail = run.out.substr(final_at);
    EXPECT_EQ(tail.rfind("Final Order \n" + kHeader, 0), 0u);
    EXPECT_TRUE(tail.ends_with("-----------------------\nThanks for Shopping with us\n"));
  }
}

// ---------------------------------------------------------------------------------------------
// Standard streams that are closed, empty, unreadable or full.

using testing_support::Stderr;
using testing_support::Stdin;
using testing_support::Stdout;

struct StreamCase {
  const char* name;
  testing_support::Streams streams;
  std::string out;  // compared when standard output is captured
  std::string err;  // compared when standard error is captured
  int status;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

// The input used when standard input is a file.
const std::string kStreamInput = "1 1 1 2\n3\n0\n";
const std::string kNothingRead = kCategory + Final(kEmpty);

const StreamCase kStreamCases[] = {
    {"EmptyInputIsTheEnd", {Stdin::kDevNull}, kNothingRead, "", 0},
    {"UnreadableInputIsAnError",
     {Stdin::kDirectory},
     kNothingRead,
     "pizza-counter: read error: " + SystemMessage("Is a directory", "Invalid function.") + "\n",
     1},
    {"ClosedInputIsAnError",
     {Stdin::kClosed},
     kNothingRead,
     "pizza-counter: read error: " + SystemMessage("Bad file descriptor", "Invalid function.") +
         "\n",
     1},
    // Its writes fail, and so does its close: one report.
    {"ClosedOutputIsOneWriteError",
     {Stdin::kFile, Stdout::kClosed},
     "",
     "pizza-counter: write error: " + SystemMessage("Bad file descriptor", "Invalid handle.") +
         "\n",
     1},
    {"FullOutputIsAnError",
     {Stdin::kFile, Stdout::kDevFull},
     "",
     "pizza-counter: write error: " + SystemMessage("No space left on device", "Disk full.") + "\n",
     1},
    {"ClosedReaderIsAnError",
     {Stdin::kFile, Stdout::kClosedPipe},
     "",
     "pizza-counter: write error: " + SystemMessage("Broken pipe", "Pipe not connected.") + "\n",
     1},
    // The output takes the first prompt and fails in the middle of the final order.
    {"ReadAndWriteErrorsBothReported",
     {Stdin::kDirectory, Stdout::kSmallFile},
     kNothingRead.substr(0, testing_support::kSmallFileSize),
     "pizza-counter: read error: Is a directory\n"
     "pizza-counter: write error: File too large\n",
     1},
    // The report itself cannot be written: still status 1, and no hang.
    {"ErrorReportFails", {Stdin::kFile, Stdout::kDevFull, Stderr::kClosed}, "", "", 1},
    {"ReadErrorReportFails",
     {Stdin::kDirectory, Stdout::kCapture, Stderr::kClosed},
     kNothingRead,
     "",
     1},
};

class StreamsTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamsTest, OutputErrorAndStatus) {
  const StreamCase& c = GetParam();
  if (c.streams.out == Stdout::kSmallFile) {
    SKIP_FOR_WINDOWS_PROGRAM(
        "a file size limit is a Linux resource limit, whose signal wine leaves fatal");
  }
  const testing_support::Run run = RunProgram(kStreamInput, c.streams);
  EXPECT_FALSE(run.killed);
  if (c.streams.out == Stdout::kCapture || c.streams.out == Stdout::kSmallFile) {
    EXPECT_EQ(run.out, c.out);
  }
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamsTest, testing::ValuesIn(kStreamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stack a run is given. Every big buffer is in static storage, so the program needs only a
// few KiB of its own; but the loader's start-up and the random placement of the stack within its
// first page need some too: at 16 KiB about one run in a hundred crashes. 32 KiB keeps clear of
// that edge, where no run fails. The sanitizers' own frames need more, and under a launcher the
// limit would be the launcher's.
size_t SmallStack() {
#ifdef PIZZA_SANITIZE
  return size_t{64} << 10;
#else
  return testing_support::UnderLauncher() ? size_t{64} << 10 : size_t{32} << 10;
#endif
}

// Streams left non-blocking by whoever set them up, a small stack: the same bytes as a plain run,
// for an order closed by an answer and for one closed by the end of the input (which a read
// that had to wait before must still take for the end). The script lists the cart often enough
// for the output to outgrow a pipe's buffer.
TEST(StreamsTest, NonBlockingStreamsAndSmallStackChangeNothing) {
  std::string script = "1 1 1 2\n";
  for (int i = 0; i < 1000; ++i) script += "3\n";
  const struct {
    const char* name;
    testing_support::Streams streams;
  } kCases[] = {
      {"non-blocking input", {Stdin::kSlowPipe}},
      {"non-blocking output, slow reader", {Stdin::kFile, Stdout::kSlowPipe}},
      {"both", {Stdin::kSlowPipe, Stdout::kSlowPipe}},
      {"32 KiB of stack (64 under the sanitizers or a launcher)",
       {Stdin::kFile, Stdout::kCapture, Stderr::kCapture, SmallStack()}},
  };
  for (const std::string& input : {script + "0\n", script}) {
    SCOPED_TRACE(input.ends_with("0\n") ? "closed by 0" : "closed by the end of the input");
    const testing_support::Run plain = RunProgram(input);
    ASSERT_EQ(plain.status, 0);
    ASSERT_GT(plain.out.size(), size_t{256} << 10);
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.name);
      const testing_support::Run run = RunProgram(input, c.streams, 60);
      EXPECT_FALSE(run.killed);
      EXPECT_EQ(run.out, plain.out);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.status, 0);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Several customers from one file: each run leaves the file just past the answer that closed its
// order (and the one blank after it), so the next run starts with the next customer's answers.

struct CustomersCase {
  const char* name;
  std::vector<std::string> customers;  // each cut where its run is to stop
};

void PrintTo(const CustomersCase& c, std::ostream* os) { *os << c.name; }

// Answers up to a "0" that ends exactly at the end of the first block the program reads, so
// that the blank after it comes with the next read.
std::string ClosedAtTheBlockEnd() {
  const std::string order = "1 1 1 2\n";
  return order + std::string(64 * 1024 - order.size() - 1, ' ') + "0\n";
}

const CustomersCase kCustomersCases[] = {
    {"Two", {"1 1 1 2\n0\n", "3 1\n0\n"}},
    {"Four", {"1 1 1 2\n0\n", "3 1\n3\n9\n", "2 4 3 4\n1 3 2\n0\n", "4\n0\n"}},
    {"ClosedInTheMiddleOfALine", {"1 1 1 2 0 ", "3 1 0 ", "1 2 1 1 0\n"}},
    {"ClosedAfterASkippedLine", {"1 1 1 2\nabc 5\n0\n", "3 1\n0\n"}},
    {"CrLf", {"1 1 1 2\r\n0\r", "\n3 1\r\n0\r", "\n"}},
    {"LastCutShortByTheEnd", {"1 1 1 2\n0\n", "3 1\n2 8 4"}},
    {"PastTheBlock",
     {"1 1 1 2\n" + Repeat("3\n", 40000) + "0\n", "3 1\n" + Repeat("3\n", 40000) + "0\n",
      "1 2 1 1\n0\n"}},
    {"ClosedAtTheBlockEnd", {ClosedAtTheBlockEnd(), "3 1\n0\n"}},
};

class CustomersTest : public testing::TestWithParam<CustomersCase> {};

// Runs the program once per customer on the open file `fd`, whose position is `start`: each run
// writes what that customer's answers alone write, with status 0, and leaves the position just
// past them. Closes `fd`.
void ExpectEachBilledAlone(int fd, const std::vector<std::string>& customers, off_t start) {
  off_t stop = start;
  for (size_t i = 0; i < customers.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "customer " << i + 1);
    const testing_support::Run alone = RunProgram(customers[i]);
    ASSERT_EQ(alone.status, 0) << alone.err;
    const testing_support::Run run =
        RunProgram("", {Stdin::kShared, Stdout::kCapture, Stderr::kCapture, 0, fd}, 60);
    EXPECT_FALSE(run.killed);
    EXPECT_EQ(run.out, alone.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    stop += static_cast<off_t>(customers[i].size());
    EXPECT_EQ(lseek(fd, 0, SEEK_CUR), stop);
  }
  close(fd);
}

TEST_P(CustomersTest, EachRunBillsItsCustomerAlone) {
  const CustomersCase& c = GetParam();
  std::string file;
  for (const std::string& customer : c.customers) file += customer;
  ExpectEachBilledAlone(testing_support::InputFile(file), c.customers, 0);
}

INSTANTIATE_TEST_SUITE_P(Customers, CustomersTest, testing::ValuesIn(kCustomersCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Past 2 GiB of a file (here a sparse one), where a 32-bit position would overflow, the runs
// move it back as anywhere else: a day's file may grow that long.
TEST(CustomersTest, PastTwoGibibytes) {
  const std::vector<std::string> customers = {"1 1 1 2\n0\n", "3 1\n0\n"};
  const off_t start = off_t{1} << 31;
  const int fd = testing_support::InputFile("");
  ASSERT_EQ(ftruncate(fd, start), 0);
  ASSERT_EQ(lseek(fd, start, SEEK_SET), start);
  const std::string file = customers[0] + customers[1];
  ASSERT_EQ(write(fd, file.data(), file.size()), static_cast<ssize_t>(file.size()));
  ASSERT_EQ(lseek(fd, start, SEEK_SET), start);
  ExpectEachBilledAlone(fd, customers, start);
}

// A file whose position was moved back by another reader meanwhile cannot take back what was
// read ahead: the next run would read the wrong answers, so the run fails and says why (one moved
// forward goes unnoticed). Here the position is set back to the start once the run has read its
// first block, while it waits for its output, more than a pipe holds, to be taken.
TEST(CustomersTest, APositionThatCannotMoveBackIsAFailure) {
  const std::string orders = "1 1 1 2\n" + Repeat("3\n", 1000) + "0\n3 1\n0\n";
  const int fd = testing_support::InputFile(orders);
  const testing_support::Run run =
      RunProgram("", {Stdin::kShared, Stdout::kCapture, Stderr::kCapture, 0, fd, [](int input) {
                        for (int i = 0; i < 10000 && lseek(input, 0, SEEK_CUR) == 0; ++i)
                          usleep(1000);
                        lseek(input, 0, SEEK_SET);
                      }});
  close(fd);
  EXPECT_FALSE(run.killed);
  EXPECT_EQ(run.out, RunProgram(orders).out);
  EXPECT_EQ(run.err, "pizza-counter: seek error: " +
                         SystemMessage("Invalid argument", "Negative seek.") + "\n");
  EXPECT_EQ(run.status, 1);
}

// A pipe has no position to move back: what was read ahead is gone with the run, which bills
// its own customer exactly and ends.
TEST(CustomersTest, FromAPipeTheFirstIsBilledExactly) {
  const testing_support::Run alone = RunProgram("1 1 1 2\n0\n");
  const testing_support::Run run = RunProgram("1 1 1 2\n0\n3 1\n0\n", {Stdin::kSlowPipe});
  EXPECT_FALSE(run.killed);
  EXPECT_EQ(run.out, alone.out);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// ---------------------------------------------------------------------------------------------
// Arguments: a usage, a version line, and a refusal before any prompt.

TEST(ArgumentsTest, HelpVersionAndRefusal) {
  const std::string kUsage =
      "Usage: pizza-counter\n"
      "  or:  pizza-counter --help\n"
      "  or:  pizza-counter --version\n"
      "Take one customer's order at a pizza counter: numbered menus go to standard output,\n"
      "whole-number answers come from standard input, and the order ends with the itemised\n"
      "bill at an operation answer other than 1 to 4, or at the end of the input.\n"
      "\n"
      "  -h, --help     display this help and exit\n"
      "      --version  output version information and exit\n"
      "\n"
      "Exit status:\n"
      " 0  if the order is taken and its bill written,\n"
      " 1  if the input cannot be read, or a file of answers cannot be left just past\n"
      "    this order's last one, or the output cannot be written,\n"
      " 2  if the arguments are other than none or one of the options above.\n"
      "\n"
      "See pizza-counter(1).\n";
  const std::string kVersion = "pizza-counter " PIZZA_COUNTER_VERSION
                               "\n"
                               "Copyright (c) 2026 The pizza-counter authors.\n"
                               "License: MIT\n";
  // The argument as a shell would take it back: no byte of it reaches the terminal raw.
  const std::string kRefused = "pizza-counter: unexpected argument ";
  const auto refusal = [&](const std::string& quoted) {
    return kRefused + quoted + "\nTry 'pizza-counter --help' for more information.\n";
  };
  const std::string kLongArgument(10000, 'x');
  const struct {
    std::vector<const char*> arguments;
    std::string out;
    std::string err;
    int status;
  } kCases[] = {
      {{"--help"}, kUsage, "", 0},
      {{"-h"}, kUsage, "", 0},
      {{"--version"}, kVersion, "", 0},
      {{"--verbose"}, "", refusal("'--verbose'"), 2},
      {{"1"}, "", refusal("'1'"), 2},
      {{""}, "", refusal("''"), 2},
      {{"--help", "extra"}, "", refusal("'extra'"), 2},
      {{"-h", "--help"}, "", refusal("'--help'"), 2},
      {{"--version", "extra"}, "", refusal("'extra'"), 2},
      {{"order", "--help"}, "", refusal("'order'"), 2},
      {{"it's"}, "", refusal("\"it's\""), 2},
      {{"two words"}, "", refusal("'two words'"), 2},
      // Longer than the buffer the line is built in.
      {{kLongArgument.c_str()}, "", refusal("'" + kLongArgument + "'"), 2},
      {{"$it's"}, "", refusal("'$it'\\''s'"), 2},
      // An interactive bash expands a `!` inside double quotes.
      {{"it's!x"}, "", refusal("'it'\\''s!x'"), 2},
      {{"wow!"}, "", refusal("'wow!'"), 2},
      {{"it's \"quoted\""}, "", refusal("'it'\\''s \"quoted\"'"), 2},
      {{"\x1b[2J\x1b]0;title\a"}, "", refusal("''$'\\033''[2J'$'\\033'']0;title'$'\\a'"), 2},
      {{"a\nb\r\t"}, "", refusal("'a'$'\\n''b'$'\\r\\t'"), 2},
      // A Windows program gets its arguments in the system's code page, where é is one byte.
      {{"\x7f\x01\xc3\xa9'"},
       "",
       refusal(SystemMessage("''$'\\177\\001\\303\\251'\\'", "''$'\\177\\001\\351'\\'")),
       2},
  };
  for (const auto& c : kCases) {
    const std::vector<const char*> argv = testing_support::ProgramCommand(c.arguments);
    SCOPED_TRACE(c.arguments[0]);
    // Answers are waiting, but none is read and no prompt is written.
    const testing_support::Run run = testing_support::RunCommand(argv.data(), "1 1 1 2\n0\n");
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
    if (c.status != 2 || testing_support::kWindowsProgram) continue;
    // Pasted into an interactive bash (history expansion on), the quoted form gives back the
    // refused argument byte for byte. (The Windows program sees its arguments in another code
    // page.)
    const std::string_view refused =
        c.arguments.size() > 1 && c.arguments[0][0] == '-' ? c.arguments[1] : c.arguments[0];
    const std::string quoted =
        run.err.substr(kRefused.size(), run.err.find('\n') - kRefused.size());
    const char* const bash[] = {"/bin/bash", "--norc", "-i", nullptr};
    const testing_support::Run pasted =
        testing_support::RunCommand(bash, "set -H\nprintf %s " + quoted + "\n");
    EXPECT_EQ(pasted.out, refused) << "pasted: " << quoted << "\nbash said: " << pasted.err;
  }
  // A usage that cannot be written is a write error.
  const testing_support::Run full = testing_support::RunCommand(
      testing_support::ProgramCommand({"--help"}).data(), "", {Stdin::kFile, Stdout::kDevFull});
  EXPECT_EQ(full.err, "pizza-counter: write error: " +
                          SystemMessage("No space left on device", "Disk full.") + "\n");
  EXPECT_EQ(full.status, 1);
}

}  // namespace
