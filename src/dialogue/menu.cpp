// The refusals of a menu choice and of an item id.
#include "dialogue/menu.h"

namespace dialogue {

namespace {

constexpr std::string_view kInvalidChoice = "Invalid Choice\n";
constexpr std::string_view kInvalidId = "Please Enter Valid Id\n";

}  // namespace

void RefuseChoice(console::Console& console) { console.Write(kInvalidChoice); }

void RefuseItemId(console::Console& console) { console.Write(kInvalidId); }

}  // namespace dialogue
