// Reading the words of a command line.
#include "uci/command.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace drako {

// Splits text at whitespace and builds the command readers on that: split_command and option_words
// work from the list words returns, while to_number and lower take one string as it is. Nothing is
// kept between calls.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

bool to_number(const std::string& s, long long* v) {
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(s.c_str(), &end, 10);
    // Overflow sets errno, hence the reset above; text without digits leaves end at the start;
    // "12x" leaves it on the x.
    if (errno || end == s.c_str() || *end) return false;
    *v = n;
    return true;
}

// The arguments start after the first word, blanks included.
Command split_command(const std::string& raw) {
    Command c;
    c.line = raw;
    while (!c.line.empty() && (c.line.back() == '\r' || c.line.back() == '\n')) c.line.pop_back();
    const std::vector<std::string> w = words(c.line);
    if (w.empty()) return c;
    c.name = w[0];
    // For "  go depth 8" find passes the leading blanks, so args is " depth 8".
    c.args = c.line.substr(c.line.find(c.name) + c.name.size());
    return c;
}

void option_words(const std::string& args, std::string* name, std::string* value) {
    const std::vector<std::string> w = words(args);
    name->clear();
    value->clear();
    std::size_t i = 0;
    if (i < w.size() && w[i] == "name") i++;
    for (; i < w.size() && w[i] != "value"; i++) *name += (name->empty() ? "" : " ") + w[i];
    // The first i++ steps over "value"; without that word i ends past the list and value stays
    // empty.
    for (i++; i < w.size(); i++) *value += (value->empty() ? "" : " ") + w[i];
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace drako
