// Choosing from a numbered menu or by item id.
#include "dialogue/menu.h"

#include "order/catalogue.h"

namespace dialogue {

namespace {

constexpr std::string_view kInvalidChoice = "Invalid Choice";
constexpr std::string_view kInvalidId = "Please Enter Valid Id";

}  // namespace

std::optional<int32_t> AskChoice(Console& console, std::string_view menu, int32_t choices,
                                 MenuExit exit) {
  const std::optional<int32_t> answer = console.Ask(menu);
  if (!answer) return std::nullopt;
  if (*answer >= 1 && *answer <= choices) return answer;
  if (exit == MenuExit::kLast && *answer == choices + 1) return std::nullopt;
  console.Tell(kInvalidChoice);
  return std::nullopt;
}

std::optional<int32_t> AskItemId(Console& console, std::string_view prompt) {
  const std::optional<int32_t> id = console.Ask(prompt);
  if (!id || order::IsValidId(*id)) return id;
  console.Tell(kInvalidId);
  return std::nullopt;
}

}  // namespace dialogue
