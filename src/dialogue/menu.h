// Choosing from a numbered menu or by item id: the way every step reads such an answer.
#ifndef PIZZA_COUNTER_DIALOGUE_MENU_H_
#define PIZZA_COUNTER_DIALOGUE_MENU_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "order/catalogue.h"

namespace dialogue {

// Whether a menu ends with an "Exit" line numbered one past its choices.
enum class MenuExit { kNone, kLast };

// Writes "Invalid Choice" or "Please Enter Valid Id".
void RefuseChoice(console::Console& console);
void RefuseItemId(console::Console& console);

// Writes `menu` and reads a choice from 1 to `choices`. Gives no choice when no answer comes, for
// the "Exit" line (silently), and for any other answer outside the choices, which gets
// "Invalid Choice". Inline, so that each menu is copied with its length known where it is asked.
inline std::optional<int32_t> AskChoice(console::Console& console, std::string_view menu,
                                        int32_t choices, MenuExit exit) {
  const std::optional<int32_t> answer = console.Ask(menu);
  if (!answer) return std::nullopt;
  if (*answer >= 1 && *answer <= choices) return *answer;  // not `answer`: see Console::Ask
  if (exit == MenuExit::kLast && *answer == choices + 1) return std::nullopt;
  RefuseChoice(console);
  return std::nullopt;
}

// Writes `prompt` and reads an item id. Gives no id when no answer comes, and for an answer
// outside the ids, which gets "Please Enter Valid Id".
inline std::optional<int32_t> AskItemId(console::Console& console, std::string_view prompt) {
  const std::optional<int32_t> id = console.Ask(prompt);
  if (!id) return std::nullopt;
  if (order::IsValidId(*id)) return *id;  // not `id`: see Console::Ask
  RefuseItemId(console);
  return std::nullopt;
}

// The number of lines of a menu text: its heading, one per choice, and its "Exit" line if it
// has one.
constexpr int MenuLines(std::string_view menu) {
  int lines = 0;
  for (char c : menu) lines += c == '\n' ? 1 : 0;
  return lines;
}

}  // namespace dialogue

#endif  // PIZZA_COUNTER_DIALOGUE_MENU_H_
