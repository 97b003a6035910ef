// What the documents claim without a runnable example: the manual page's ids and prices are the
// program's, the Windows README's answers give the bill lines it shows, and its batch file bills
// two customers from one file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "order/catalogue.h"
#include "program.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

const std::string kManualPage = PIZZA_TEST_DIR "/../doc/pizza-counter.1.in";

// The lines from the one holding `from` to the next one that starts with `to`.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& from,
                                 const std::string& to) {
  auto begin = lines.begin();
  while (begin != lines.end() && begin->find(from) == std::string::npos) ++begin;
  EXPECT_NE(begin, lines.end()) << "no line with \"" << from << "\"";
  if (begin == lines.end()) return {};
  auto end = begin + 1;
  while (end != lines.end() && end->rfind(to, 0) != 0) ++end;
  return {begin, end};
}

// Every line that `row` matches, as its groups.
std::vector<std::smatch> Rows(const std::vector<std::string>& lines, const std::regex& row) {
  std::vector<std::smatch> rows;
  for (const std::string& line : lines) {
    std::smatch match;
    if (std::regex_match(line, match, row)) rows.push_back(match);
  }
  return rows;
}

TEST(DocumentsTest, ManualPageIdsAndPricesAreTheProgramsOwn) {
  const std::vector<std::string> page = Lines(kManualPage);
  const std::vector<std::string> id_table = Section(page, "Items are named by ids", ".fi");
  const std::vector<std::string> prices = Section(page, ".SH PRICES", ".SH");
  const order::Menu menu = order::SetUpMenu();
  // " 0  Negros Hawaiian(Vegetable)": each id with the name the bill shows.
  const auto ids = Rows(id_table, std::regex(R"( ?(\d+)  ([A-Z].*\S))"));
  ASSERT_EQ(ids.size(), size_t{order::kItemCount});
  for (const std::smatch& id : ids) {
    SCOPED_TRACE(id.str(0));
    EXPECT_EQ(menu.itemNames[std::stoi(id.str(1))], id.str(2));
  }
  // " 0  Negros Hawaiian     99     195    395": a pizza's sizes.
  const auto pizzas = Rows(prices, std::regex(R"( (\d)  (\D+?) +(\d+) +(\d+) +(\d+))"));
  ASSERT_EQ(pizzas.size(), size_t{order::kPizzaCount});
  for (const std::smatch& pizza : pizzas) {
    SCOPED_TRACE(pizza.str(0));
    const int id = std::stoi(pizza.str(1));
    EXPECT_EQ(std::string(menu.itemNames[id]).rfind(pizza.str(2) + "(", 0), 0u);
    const order::Cost_of_Pizza& cost = menu.costOnSize[id];
    EXPECT_EQ(pizza.str(3), std::to_string(cost.SM_Cost));
    EXPECT_EQ(pizza.str(4), std::to_string(cost.MED_Cost));
    EXPECT_EQ(pizza.str(5), std::to_string(cost.LG_Cost));
  }
  // " 8  Beans String Vegetable     29": a side.
  const auto sides = Rows(prices, std::regex(R"(( \d|1\d)  (\D+?) +(\d+))"));
  ASSERT_EQ(sides.size(), size_t{order::kSideCount});
  for (const std::smatch& side : sides) {
    SCOPED_TRACE(side.str(0));
    const int id = std::stoi(side.str(1));
    EXPECT_STREQ(menu.itemNames[id], side.str(2).c_str());
    EXPECT_EQ(side.str(3), std::to_string(menu.sidesCost[id - order::kFirstSideId]));
  }
  // The crusts, the same on every pizza.
  const auto crusts =
      Rows(prices, std::regex(R"(Fresh Pan (\d+), Cheese Burst (\d+), Wheat Thin Crust (\d+)\.)"));
  ASSERT_EQ(crusts.size(), 1u);
  for (int id = 0; id < order::kPizzaCount; ++id) {
    const order::Cost_of_Pizza& cost = menu.costOnSize[id];
    EXPECT_EQ(crusts[0].str(1), std::to_string(cost.Fresh_Crisp_Pan_Cost)) << id;
    EXPECT_EQ(crusts[0].str(2), std::to_string(cost.Cheese_Bursting_Cost)) << id;
    EXPECT_EQ(crusts[0].str(3), std::to_string(cost.Thin_wheat_crusting_cost)) << id;
  }
}

// The indented lines after the line that `heading` matches, without their indentation.
std::string Indented(const std::vector<std::string>& lines, const std::string& heading) {
  size_t i = 0;
  while (i < lines.size() && lines[i].find(heading) == std::string::npos) ++i;
  EXPECT_LT(i, lines.size()) << "no line with \"" << heading << "\"";
  std::string block;
  for (++i; i < lines.size() && lines[i].rfind("    ", 0) == 0; ++i)
    block += lines[i].substr(4) + "\n";
  return block;
}

// Run on the program under test: under `make test-windows`, the Windows program under wine,
// where the batch file runs too, by wine's cmd in a folder that holds the program, the batch
// file and an orders.txt of the answers that the README names.
TEST(DocumentsTest, WindowsReadmeExamplesHold) {
  const std::vector<std::string> readme = Lines(PIZZA_TEST_DIR "/../doc/windows.txt");
  const std::string answers = Indented(readme, "is the answers");
  const std::string bill = Indented(readme, "and the bill reads");
  const std::string batch = Indented(readme, "it bills 194, then 29");
  ASSERT_FALSE(answers.empty());
  ASSERT_FALSE(bill.empty());
  ASSERT_NE(batch.find("< orders.txt"), std::string::npos);
  const testing_support::Run run = testing_support::RunProgram(answers);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\n" + bill), std::string::npos) << run.out;
  if (!testing_support::kWindowsProgram) return;

  namespace fs = std::filesystem;
  char folder[] = "/tmp/pizza-counter-batch-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  fs::copy_file(PIZZA_COUNTER_BINARY, fs::path(folder) / "pizza-counter.exe");
  std::ofstream(fs::path(folder) / "orders.txt") << "1 1 1 2\r\n0\r\n3 1\r\n0\r\n";
  std::ofstream(fs::path(folder) / "customers.bat")
      << std::regex_replace(batch, std::regex("\n"), "\r\n");
  const fs::path here = fs::current_path();
  fs::current_path(folder);
  const char* const command[] = {testing_support::kLauncher, "cmd", "/c", "customers.bat", nullptr};
  const testing_support::Run customers = testing_support::RunCommand(command, "", {}, 60);
  fs::current_path(here);
  fs::remove_all(folder);
  EXPECT_EQ(customers.status, 0);
  std::vector<std::string> totals;
  std::istringstream out(customers.out);
  for (std::string line; std::getline(out, line);) {
    if (line.find("Total Cost") != std::string::npos) totals.push_back(line);
  }
  EXPECT_EQ(totals,
            (std::vector<std::string>{"-------------------Total Cost : 194-----------------------",
                                      "-------------------Total Cost : 29-----------------------"}))
      << customers.out;
}

// The PowerShell line that saves answers: what it writes (each string a line, CRLF), as it is
// and behind Notepad's byte order mark, bills the README's order; the same answers in UTF-16,
// as Windows PowerShell's > writes them, are refused with the line that says so.
TEST(DocumentsTest, WindowsReadmeSavedAnswersHold) {
  const std::vector<std::string> readme = Lines(PIZZA_TEST_DIR "/../doc/windows.txt");
  const std::string command = Indented(readme, "For the answers of the example below:");
  ASSERT_NE(command.find("| Set-Content -Encoding ascii answers.txt"), std::string::npos);
  std::string ascii;
  const std::regex quoted("'([^']*)'");
  for (std::sregex_iterator it(command.begin(), command.end(), quoted), end; it != end; ++it)
    ascii += (*it)[1].str() + "\r\n";
  std::string utf16 = "\xFF\xFE";
  for (const char c : ascii) utf16.append({c, '\0'});
  const testing_support::Run plain = testing_support::RunProgram(ascii);
  EXPECT_EQ(plain.status, 0);
  const std::string bill = Indented(readme, "and the bill reads");
  EXPECT_NE(plain.out.find("\n" + bill), std::string::npos) << plain.out;
  const testing_support::Run marked = testing_support::RunProgram("\xEF\xBB\xBF" + ascii);
  EXPECT_EQ(marked.out, plain.out);
  EXPECT_EQ(marked.status, 0);
  const testing_support::Run refused = testing_support::RunProgram(utf16);
  EXPECT_EQ(refused.out, testing_support::RunProgram("").out);
  EXPECT_EQ(refused.err,
            "pizza-counter: read error: the answers are UTF-16 text: save them as plain text "
            "(ASCII or UTF-8)\n");
  EXPECT_EQ(refused.status, 1);
}

}  // namespace
