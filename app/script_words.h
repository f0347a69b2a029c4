// Splitting a scenario script line into words: spaces separate words, double quotes keep spaces
// (with \" \\ and \n escapes inside them), and a word that starts with # starts a comment, so
// "Type#2" stays one word. Leans on engine::Status for the message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"

namespace app {

engine::Status split_script_line(std::string_view line, std::vector<std::string>& words);

// The word written so that split_script_line reads it back: quoted only when it has to be.
std::string script_word(std::string_view word);

}  // namespace app
