// The words of a UCI command line: the command, its arguments, numbers and
// the name/value pair of `setoption`.
#pragma once

#include <string>
#include <vector>

namespace drako {

// The blank-separated words of a line.
std::vector<std::string> words(const std::string& s);

// A whole decimal number (no trailing text); false otherwise.
bool to_number(const std::string& s, long long* v);

// A line split into its command (first word) and the rest; the line's end
// (\r, \n) dropped. An empty command for a blank line.
struct Command {
    std::string line;  // without its line end
    std::string name;
    std::string args;
};
Command split_command(const std::string& raw);

// `setoption name N [value V]`: the name and value, each its words joined by
// one blank.
void option_words(const std::string& args, std::string* name, std::string* value);

// A copy in lower case, for names that are not case-sensitive.
std::string lower(std::string s);

}  // namespace drako
