// Listing and reading the options of the table.
#include "uci/options.h"

#include "uci/command.h"

namespace drako {

// Finds, prints and checks options against the constant OPTIONS table and keeps no settings of its
// own. For `setoption` the session gets the entry from find_option, lets option_value turn the
// text into a number, and stores the result itself; for `uci` it prints option_line for each
// entry. The returned pointer is into the table, so it stays valid.
const OptionSpec* find_option(const std::string& name) {
    for (const OptionSpec& o : OPTIONS)
        if (lower(o.name) == lower(name)) return &o;
    return nullptr;
}

std::string option_line(const OptionSpec& o) {
    const std::string head = std::string("option name ") + o.name + " type ";
    switch (o.type) {
        case OptionType::Check: return head + "check default " + (o.value ? "true" : "false");
        case OptionType::Spin:
            return head + "spin default " + std::to_string(o.value) + " min " + std::to_string(o.min) +
                   " max " + std::to_string(o.max);
        case OptionType::Button: break;
    }
    return head + "button";
}

// Check values are not case-sensitive.
bool option_value(const OptionSpec& o, const std::string& text, int* value, std::string* error) {
    switch (o.type) {
        case OptionType::Check:
            if (lower(text) == "true" || lower(text) == "false") {
                *value = lower(text) == "true";
                return true;
            }
            *error = std::string(o.name) + " takes true or false";
            return false;
        case OptionType::Spin: {
            long long v;
            // The range is checked before the cast to int: for Hash, 4294967312 is refused here,
            // where a 32-bit int would have wrapped it to 16.
            if (to_number(text, &v) && v >= o.min && v <= o.max) {
                *value = static_cast<int>(v);
                return true;
            }
            *error = std::string(o.name) + " takes a number from " + std::to_string(o.min) + " to " +
                     std::to_string(o.max);
            return false;
        }
        // A button accepts whatever text came with it, none included.
        case OptionType::Button: break;
    }
    *value = 0;
    return true;
}

}  // namespace drako
