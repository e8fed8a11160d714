// The engine's UCI options, one table: each option's type, default, range
// and what it does, as `uci` lists them and `setoption` reads them.
#pragma once

#include <string>

#include "search/strength.h"

namespace drako {

enum class OptionType { Check, Spin, Button };
enum class OptionId { Hash, ClearHash, MultiPV, MoveOverhead, ExactConsoleSearch, LimitStrength, Elo };

struct OptionSpec {
    OptionId id;
    const char* name;
    OptionType type;
    int value, min, max;  // default (0/1 for a check) and range of a spin
    const char* what;
};

inline constexpr OptionSpec OPTIONS[] = {
    {OptionId::Hash, "Hash", OptionType::Spin, 16, 1, 1024,
     "megabytes of the play mode's transposition table; setting it empties the table"},
    {OptionId::ClearHash, "Clear Hash", OptionType::Button, 0, 0, 0,
     "forgets what earlier searches learnt: the next search is a fresh engine's"},
    {OptionId::MultiPV, "MultiPV", OptionType::Spin, 1, 1, 256,
     "the play mode reports this many best root moves each depth, as multipv 1, 2, ..."},
    {OptionId::MoveOverhead, "Move Overhead", OptionType::Spin, 30, 0, 5000,
     "milliseconds kept back from every time limit for the move to reach the GUI"},
    {OptionId::ExactConsoleSearch, "ExactConsoleSearch", OptionType::Check, 0, 0, 1,
     "the console's search instead of the play mode; go depth N is then its computer turn"},
    {OptionId::LimitStrength, "UCI_LimitStrength", OptionType::Check, 0, 0, 1,
     "the play mode plays at the level of UCI_Elo"},
    {OptionId::Elo, "UCI_Elo", OptionType::Spin, PLAY_ELO_MAX, PLAY_ELO_MIN, PLAY_ELO_MAX,
     "the strength level played with UCI_LimitStrength: fewer nodes and a noisier view"},
};

// The option of that name (not case-sensitive); null for none.
const OptionSpec* find_option(const std::string& name);

// The `option name ...` line that `uci` answers with.
std::string option_line(const OptionSpec& o);

// The value given to an option: 0/1 for a check, the number of a spin (within
// its range), 0 for a button; false with the reason in *error.
bool option_value(const OptionSpec& o, const std::string& text, int* value, std::string* error);

}  // namespace drako
