// Choosing from a numbered menu or by item id.
#include "dialogue/menu.h"

#include "order/catalogue.h"

namespace dialogue {

namespace {

constexpr std::string_view kInvalidChoice = "Invalid Choice\n";
constexpr std::string_view kInvalidId = "Please Enter Valid Id\n";

}  // namespace

std::optional<int32_t> AskChoice(console::Console& console, std::string_view menu, int32_t choices,
                                 MenuExit exit) {
  const std::optional<int32_t> answer = console.Ask(menu);
  if (!answer) return std::nullopt;
  if (*answer >= 1 && *answer <= choices) return answer;
  if (exit == MenuExit::kLast && *answer == choices + 1) return std::nullopt;
  console.Write(kInvalidChoice);
  return std::nullopt;
}

std::optional<int32_t> AskItemId(console::Console& console, std::string_view prompt) {
  const std::optional<int32_t> id = console.Ask(prompt);
  if (!id || order::IsValidId(*id)) return id;
  console.Write(kInvalidId);
  return std::nullopt;
}

}  // namespace dialogue
